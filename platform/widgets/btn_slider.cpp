// Sliders: the vertical scroll bar with arrow buttons for an index, and the
// horizontal slider for a float value with captions and an optional fill.
#include <string>

#include "platform/widgets/widgets.h"
#include "platform/hl_inline.h"
#include "platform/gl/gl.h"
#include "platform/hl_types.h"

int slider_grabbed = 0;

namespace {

// Half-width of the arrow and track hit boxes of the vertical slider.
constexpr float vert_hit_dx = 11.0f;
// Height of the arrow hit boxes beyond the track's ends.
constexpr float vert_arrow_dy = 20.0f;

// Closest the two ends of a horizontal slider may be.
constexpr float horz_min_span = 0.01f;
// Palette colour that means "no fill".
constexpr int horz_no_fill = 15;

bool inside(float x1, float x2, float y1, float y2)
{
    return mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 && mnw.my <= y2;
}

// Every character a digit, '-' or '+' (the empty text counts as such).
bool is_numeric_text(const std::string& s)
{
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+')) return false;
    return true;
}

}  // namespace

int BTN_vert_slider(float x_center, float lo_y, float hi_y, int lo_ind, int hi_ind,
                    int* center_index)
{
    BTN_frame0(BTN_BAR_VSCROLL, x_center, (lo_y + hi_y) * 0.5f, hi_y - lo_y);
    if (hi_ind <= lo_ind) return 0;

    // The knob shows the index as it was on entry.
    const float y_slider =
        interp((float)lo_ind, hi_y - 10.0f, (float)hi_ind, lo_y + 9.0f, (float)*center_index, 0);

    const float x1 = x_center - vert_hit_dx, x2 = x_center + vert_hit_dx;
    int result = 0;
    if (mnw.mouse_clicked && inside(x1, x2, hi_y, hi_y + vert_arrow_dy)) (*center_index)--;
    if (mnw.mouse_clicked && inside(x1, x2, lo_y - vert_arrow_dy, lo_y)) (*center_index)++;
    if (mnw.now_dragging && inside(x1, x2, lo_y, hi_y)) {
        result = 1;
        *center_index =
            (int)interp(hi_y - 11.0f, (float)lo_ind, lo_y + 11.0f, (float)hi_ind, mnw.my, 0);
    }
    *center_index = intlim(*center_index, lo_ind, hi_ind);

    const int col = result ? BTN_COL_PANEL : BTN_COL_ELEMENT;
    BTN_util_element_rect(x_center, hi_y + 8.0f, BTN_EL_VSLIDE_UP, col);
    BTN_util_element_rect(x_center, y_slider, BTN_EL_VSLIDE_KNOB, col);
    BTN_util_element_rect(x_center, lo_y - 10.0f, BTN_EL_VSLIDE_DOWN, col);
    return result;
}

int BTN_horz_slider(float x, float y, float dx_max, int col, float data1, float data2,
                    float* data, int allow_change, std::string label0, std::string overwrite)
{
    std::string left, right, help;
    label0to12h(label0, &left, &right, &help);

    // Ends closer than the minimum span are moved apart for this call only.
    if (data1 < data2 && data2 < data1 + horz_min_span) data2 = data1 + horz_min_span;
    if (data1 >= data2 && data1 < data2 + horz_min_span) data1 = data2 + horz_min_span;

    BTN_frame1(BTN_BAR_SLIDER, x + dx_max * 0.5f, y, allow_change ? dx_max + 18.0f : dx_max,
               BTN_COL_ELEMENT);
    // the labels clear of the track's rounded ends
    BTN_util_draw_label(x - 9.0f - BTN_LABEL_GAP, y, BTN_SIDE_RIGHT_ALIGN, left);
    BTN_util_draw_label(x + dx_max + 9.0f + BTN_LABEL_GAP, y, BTN_SIDE_LEFT_ALIGN, right);

    if (inside(x, x + dx_max, y - 7.0f, y + 7.0f)) stl.help_message = help;

    // The fill grows from data1, whichever end is larger.
    const float dx = interp(data1, 0.0f, data2, dx_max, *data, 0);

    int result = 0;
    if (allow_change) {
        const float band = slider_grabbed ? 20.0f : 10.0f;
        const float lo = fltmin2(data1, data2), hi = fltmax2(data1, data2);
        const float knob_x = interp(lo, x, hi, x + dx_max, *data, 0);
        BTN_util_element_rect(knob_x, y + 2.0f, BTN_EL_HSLIDE_KNOB, BTN_COL_ELEMENT);
        if (!mnw.now_dragging) slider_grabbed = 0;
        if (mnw.now_dragging && inside(x - 10.0f, x + dx_max + 10.0f, y - band, y + band)) {
            *data = interp(x, lo, x + dx_max, hi, mnw.mx, 0);
            slider_grabbed = 1;
            result = 1;
        }
    }

    if (col != horz_no_fill && dx > 0.0f) {
        int w = (int)dx;
        if (w % 2) w++;
        const float wf = (float)w;
        if (allow_change)
            BTN_frame1(BTN_BAR_SLIDER_FILL, x + wf * 0.5f - 5.0f, y + 5.0f, wf + 10.0f, col);
        else
            BTN_frame1(BTN_BAR_SLIDER_FILL, x + wf * 0.5f + 1.0f, y + 5.0f, wf, col);
    }

    // A number ends at the track's right end; other text is centred over it.
    // Drawn last: the fill's top would eat a descender where it ends under
    // the text.
    const float text_w = str_dx(overwrite);
    const float text_x = is_numeric_text(overwrite) ? x + dx_max - text_w
                                                    : x + dx_max * 0.5f + 5.0f - text_w * 0.5f;
    // Over a knob the text stands higher: the knob's art reaches y + 12, and
    // on the knob's rows the text's feet would sit on it ("moderate" over a
    // knob in mid-track); from y + 14 nothing of the text meets it.
    const float text_y = allow_change ? y + 14.0f : y + 10.0f;
    OGL_string(BTN_COL_LABEL, text_x, text_y, overwrite, 9999.0f, OGL_FONT_PROP);
    return result;
}
