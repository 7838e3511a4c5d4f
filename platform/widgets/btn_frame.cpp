// Bars, frames, the window frame, sub-windows, close boxes, tabs and the
// boxed number field, stretched out of cells of the interface image.
#include <string>

#include "platform/shell/shell.h"
#include "platform/widgets/widgets.h"
#include "platform/gl/gl.h"
#include "platform/hl_inline.h"
#include "platform/hl_types.h"

namespace {

constexpr float no_wrap = 9999.0f;

// Truncate toward zero.
float trunc0(float v) { return (float)(long)v; }

// A bar cell: the end width at both ends, the cell width and height, the
// cell's first texel and the extra length on each side.
struct bar_style {
    float end, cell, height, s, t, extra;
};

// Bar styles 0 ... 11 (style 6 is the vertical bar, laid along y).
constexpr bar_style bar_styles[12] = {
    {10, 100, 26, 1, 487, 0},    // 0 menu-bar strip
    {20, 100, 26, 102, 487, 0},  // 1 tab strip
    {10, 52, 26, 304, 486, 0},   // 2 push button
    {10, 52, 26, 304, 459, 0},   // 3 pressed push button
    {10, 28, 16, 112, 161, 0},   // 4 progress track
    {10, 28, 16, 83, 161, 0},    // 5 progress fill
    {10, 40, 20, 102, 248, 4},   // 6 vertical scroll track
    {10, 65, 24, 240, 242, 0},   // 7 slider track
    {7, 16, 16, 289, 219, 0},    // 8 slider fill
    {10, 51, 26, 262, 133, 2},   // 9 field box
    {26, 68, 26, 357, 487, 2},   // 10 choice-list box
    {25, 100, 56, 339, 0, 0},    // 11
};

// A frame cell: P x P texels at (s, t), border b, margins around the
// rectangle given, title colour.
struct frame_style {
    float s, t, P, b, side, bottom, top;
    int title_color;
};

constexpr int frame_first = 11;
constexpr frame_style frame_styles[8] = {
    {1, 358, 100, 40, 9, 14, 4, BTN_COL_TITLE_ZAP},  // 11 window with close boxes
    {102, 358, 100, 40, 9, 14, 4, BTN_COL_LABEL},    // 12 window without close boxes
    {203, 358, 100, 40, 9, 14, 4, BTN_COL_LABEL},    // 13 sub-window
    {304, 358, 100, 40, 9, 14, 4, BTN_COL_LABEL},    // 14 help box
    {405, 358, 100, 40, 9, 14, 4, BTN_COL_PANEL},    // 15 panel
    {1, 289, 68, 27.2f, 2, 2, 2, BTN_COL_LABEL},     // 16 list panel
    {70, 315, 42, 16.8f, 8, 13, 2, BTN_COL_LABEL},   // 17 pulled-down menu
    {440, 12, 44, 17.6f, 6, 9, 4, BTN_COL_LABEL},    // 18
};

// The plain greys of bar styles 0 ... 11 and frame styles 11 ... 18 in the
// stand-in picture: dark wells and strips that light texts read on, lighter
// buttons.
constexpr unsigned char bar_plain[12][2] = {
    {40, 110},
    {40, 110},
    {90, 160},
    {60, 200},
    {20, 110},
    {150, 200},
    {20, 110},
    {20, 110},
    {230, 230},
    {20, 110},
    {70, 160},
    {70, 160},
};
constexpr unsigned char frame_plain[8][2] = {
    {50, 120},
    {50, 120},
    {50, 120},
    {50, 120},
    {50, 120},
    {30, 110},
    {45, 120},
    {40, 110},
};

// One textured quad of the interface image: units x1..x2 by y1..y2 from
// texels s1..s2 by t1..t2.
void tex_quad(float x1, float y1, float x2, float y2, float s1, float t1, float s2, float t2,
              int color)
{
    const float k = 1.0f / BTN_TEX_DIM;
    s1 *= k;
    s2 *= k;
    t1 *= k;
    t2 *= k;
    OGL_2dquad(BTN_TEX, color, 1.0f, x1, y1, s1, t1, x1, y2, s1, t2, x2, y2, s2, t2, x2, y1, s2, t1,
               1, OGL_AL_BLEND);
}

// One slice along a stretched length: piece i of n + 2 (i = -1 the start
// end, n + 1 the far end, the rest repeats of the middle section, the last
// cut short). Gives the piece's offsets a..b along the length and its
// texels c1..c2 from the cell's start.
void slice(int i, int n, float len, float end, float cell, float* a, float* b, float* c1,
           float* c2)
{
    const float m = cell - 2.0f * end;
    if (i < 0) {
        *a = 0.0f;
        *b = end;
        *c1 = 0.0f;
        *c2 = end;
    } else if (i > n) {
        *a = len - end;
        *b = len;
        *c1 = cell - end;
        *c2 = cell;
    } else {
        *a = end + m * (float)i;
        *b = *a + m;
        *c1 = end;
        *c2 = end + m;
        if (*b > len - end) {
            *b = len - end;
            float cut = end + (*b - *a);
            if (cut < end) cut = end;
            if (cut > end + m) cut = end + m;
            *c2 = cut;
        }
    }
}

}  // namespace

void BTN_frame1(int type, float x_center, float y_center, float dx_control, int color)
{
    if (type < 0 || type > 11 || type == BTN_BAR_VSCROLL) {
        __MACIBM_alert(0, "Bad BTN_frame1 call!", "", "", "", ALERT_FATAL, "HL_BTN", __LINE__);
        return;
    }
    const bar_style& st = bar_styles[type];
    if (type == BTN_BAR_MENU || type == BTN_BAR_TABS) y_center -= 3.0f;

    const float len = 2.0f * (float)intround(dx_control / 2.0f) + 2.0f * st.extra;
    const float m = st.cell - 2.0f * st.end;
    const int n = (int)trunc0((len - 2.0f * st.end) / m);
    const float x0 = x_center - len / 2.0f;
    const float y1 = y_center - st.height / 2.0f, y2 = y_center + st.height / 2.0f;

    for (int i = -1; i <= n + 1; i++) {
        float a, b, c1, c2;
        slice(i, n, len, st.end, st.cell, &a, &b, &c1, &c2);
        tex_quad(x0 + a, y1, x0 + b, y2, st.s + c1, st.t, st.s + c2, st.t + st.height, color);
    }
}

void BTN_frame0(int type, float x_center, float y_center, float dy_control)
{
    if (type != BTN_BAR_VSCROLL) {
        __MACIBM_alert(0, "Bad BTN_frame0 call!", "", "", "", ALERT_FATAL, "HL_BTN", __LINE__);
        return;
    }
    if ((float)intround(x_center) != x_center) {
        __MACIBM_alert(0, "BTN_frame0 non-int x_center!", "", "", "", ALERT_FATAL, "HL_BTN",
                       __LINE__);
        return;
    }
    if ((float)intround(y_center) != y_center) {
        __MACIBM_alert(0, "BTN_frame0 non-int y_center!", "", "", "", ALERT_FATAL, "HL_BTN",
                       __LINE__);
        return;
    }
    const bar_style& st = bar_styles[BTN_BAR_VSCROLL];
    const float len = 2.0f * (float)intround(dy_control / 2.0f) + 2.0f * st.extra;
    const float m = st.cell - 2.0f * st.end;
    const int n = (int)trunc0((len - 2.0f * st.end) / m);
    const float y0 = y_center - len / 2.0f;
    const float half = st.height / 2.0f;  // the bar's thickness across

    for (int i = -1; i <= n + 1; i++) {
        float a, b, c1, c2;
        slice(i, n, len, st.end, st.cell, &a, &b, &c1, &c2);
        tex_quad(x_center - half, y0 + a, x_center + half, y0 + b, st.s, st.t + c1,
                 st.s + st.height, st.t + c2, BTN_COL_ELEMENT);
    }
}

void BTN_frame2(int type, float x, float y, float dx, float dy, std::string label0)
{
    // The title sits on the rectangle as given, before it grows.
    const float x_string = x + dx / 2.0f - str_dx(label0) / 2.0f;
    const float y_string = y + dy - (type == BTN_FRAME_ZAP ? 13.0f : 16.0f);

    if (type < frame_first || type > BTN_FRAME_SMALL) {
        __MACIBM_alert(0, "Bad BTN_frame2 call!", "", "", label0, ALERT_FATAL, "HL_BTN", __LINE__);
        return;
    }
    const frame_style& st = frame_styles[type - frame_first];

    x -= st.side;
    dx += 2.0f * st.side;
    y -= st.bottom;
    dy += st.bottom + st.top;

    const float b = st.b;
    const float m = st.P - 2.0f * b;
    const int nx = (int)trunc0((dx - 2.0f * b) / m);
    const int ny = (int)trunc0((dy - 2.0f * b) / m);

    for (int i = -1; i <= nx + 1; i++) {
        float xa, xb, s1, s2;
        slice(i, nx, dx, b, st.P, &xa, &xb, &s1, &s2);
        for (int j = -1; j <= ny + 1; j++) {
            float ya, yb, t1, t2;
            slice(j, ny, dy, b, st.P, &ya, &yb, &t1, &t2);
            tex_quad(x + xa, y + ya, x + xb, y + yb, st.s + s1, st.t + t1, st.s + s2, st.t + t2,
                     BTN_COL_ELEMENT);
        }
    }

    if (!label0.empty())
        OGL_string(st.title_color, x_string, y_string, label0, no_wrap, OGL_FONT_PROP);

    // Set-up windows carry close boxes; the main screen and the modal
    // windows do not.
    if (type == BTN_FRAME_ZAP && mnw.top_win != 0 && !(mnw.top_win >= 996 && mnw.top_win <= 999))
        BTN_zap_boxes(0);
}

void BTN_fillwin(int bar, int fill_type)
{
    BTN_frame2(bar ? BTN_FRAME_ZAP : BTN_FRAME_WINDOW, 0.0f, 0.0f, mnw.win_dx, mnw.win_dy,
               stl.win_name);
    if (fill_type == 1)
        BTN_frame1(BTN_BAR_TABS, mnw.win_dx / 2.0f, mnw.win_dy - 50.0f, mnw.win_dx, BTN_COL_ELEMENT);
    else if (fill_type != BTN_FILL_NONE)
        BTN_frame2(fill_type, 10.0f, 10.0f, mnw.win_dx - 20.0f, mnw.win_dy - 40.0f, "");
}

void BTN_subwin(float tab_dy, int win_type, float x, float y, float dx, float dy,
                std::string str, float* x2, float* y2)
{
    if (x < 0.0f) x = 10.0f;
    if (y < 0.0f) y = 10.0f;
    if (dx < 0.0f) dx = mnw.win_dx - 10.0f - x;
    if (dy < 0.0f) dy = mnw.win_dy - 28.0f - y - tab_dy;
    BTN_frame2(win_type, x, y, dx, dy, str);
    *x2 = x + dx + 10.0f;
    *y2 = y + dy + 10.0f;
}

void BTN_zap_boxes(int pressed)
{
    const btn_elem& e = pressed ? BTN_EL_ZAP_DOWN : BTN_EL_ZAP_UP;
    BTN_util_element_rect(16.0f, mnw.win_dy - 10.0f, e, BTN_COL_ELEMENT);
    BTN_util_element_rect(mnw.win_dx - 16.0f, mnw.win_dy - 10.0f, e, BTN_COL_ELEMENT);
}

int BTN_tab(int tab_this, int row, int* tab_variable, std::string label)
{
    const float x_ref = 62.0f + 88.0f * (float)tab_this;
    const float y_ref = mnw.win_dy - 38.0f - 30.0f * (float)row;

    // The click is taken before drawing, so the new tab shows selected now.
    int hit = 0;
    if (mnw.mouse_clicked && mnw.mx >= x_ref - 50.0f && mnw.mx <= x_ref + 40.0f &&
        mnw.my >= y_ref - 13.0f && mnw.my <= y_ref + 13.0f) {
        *tab_variable = tab_this;
        hit = 1;
    }
    const bool on = *tab_variable == tab_this;
    BTN_util_element_rect(x_ref, y_ref, on ? BTN_EL_TAB_ON : BTN_EL_TAB_OFF, BTN_COL_ELEMENT);
    const btn_tab_layout lay = BTN_tab_lines(label);
    for (int k = 0; k < lay.lines; k++)
        OGL_string(on ? BTN_COL_TAB_ON : BTN_COL_TAB_OFF, x_ref + lay.x, y_ref + lay.y - 10.0f * (float)k,
                   lay.line[k], no_wrap, OGL_FONT_PROP);
    return hit;
}

btn_tab_layout BTN_tab_lines(const std::string& label)
{
    btn_tab_layout lay{{label, std::string()}, 1, -35.0f, -4.0f};
    if (str_dx(label) <= BTN_TAB_ROOM) return lay;
    // the tabs stand closer than a long label: it takes two lines, broken at
    // the last space that lets the first fit (at the first space when none
    // does)
    std::size_t cut = std::string::npos;
    for (std::size_t i = label.find(' '); i != std::string::npos; i = label.find(' ', i + 1)) {
        if (cut != std::string::npos && str_dx(std::string_view(label).substr(0, i)) > BTN_TAB_ROOM) break;
        cut = i;
    }
    if (cut == std::string::npos) return lay;
    lay.line[0] = label.substr(0, cut);
    lay.line[1] = label.substr(cut + 1);
    lay.lines = 2;
    lay.y = 1.0f;
    return lay;
}

void BTN_util_draw_boxed_button(float x_center, float y_center, float dx_control, float box_os,
                                int num_boxes)
{
    BTN_frame1(BTN_BAR_FIELD, x_center, y_center, dx_control, BTN_COL_ELEMENT);
    for (int i = 0; i < num_boxes; i++) {
        const float xm = x_center + box_os + 5.0f + 10.0f * (float)i - 5.0f * (float)num_boxes;
        BTN_util_element_rect(xm, y_center - 13.0f, BTN_EL_STEP_LOW, BTN_COL_ELEMENT);
        BTN_util_element_rect(xm, y_center + 15.0f, BTN_EL_STEP_HIGH, BTN_COL_ELEMENT);
    }
}

int BTN_plain_cells(btn_plain_cell* out, int max)
{
    int n = 0;
    auto add = [&](btn_elem r, unsigned char body, unsigned char edge) {
        if (n < max) out[n++] = {r, body, edge};
    };
    for (int i = 0; i < 12; i++) {
        const bar_style& b = bar_styles[i];
        add({(int)b.s, (int)(b.s + b.cell), (int)b.t, (int)(b.t + b.height)}, bar_plain[i][0], bar_plain[i][1]);
    }
    for (int i = 0; i < 8; i++) {
        const frame_style& f = frame_styles[i];
        add({(int)f.s, (int)(f.s + f.P), (int)f.t, (int)(f.t + f.P)}, frame_plain[i][0], frame_plain[i][1]);
    }
    // close boxes light, so that they show on every frame; marks a plain
    // light square over their box
    const btn_plain_cell elements[] = {
        {BTN_EL_ZAP_UP, 200, 250},
        {BTN_EL_ZAP_DOWN, 140, 250},
        {BTN_EL_TAB_OFF, 50, 110},
        {BTN_EL_TAB_ON, 90, 170},
        {BTN_EL_STEP_LOW, 150, 150},
        {BTN_EL_STEP_HIGH, 150, 150},
        {BTN_EL_VSLIDE_UP, 90, 160},
        {BTN_EL_VSLIDE_KNOB, 150, 220},
        {BTN_EL_VSLIDE_DOWN, 90, 160},
        {BTN_EL_HSLIDE_KNOB, 150, 220},
        {BTN_EL_PAN_PAD, 70, 160},
        {BTN_EL_ZOOM_OUT, 90, 160},
        {BTN_EL_ZOOM_IN, 90, 160},
        {BTN_EL_FILE_ICON, 90, 160},
        {BTN_EL_CHECK_BOX, 20, 130},
        {BTN_EL_CHECK_MARK, 230, 230},
        {BTN_EL_RADIO_BOX, 20, 130},
        {BTN_EL_RADIO_MARK, 230, 230},
        {BTN_EL_MENU_CHECK_ON, 230, 230},
        {BTN_EL_MENU_ARROW, 230, 230},
    };
    for (const btn_plain_cell& e : elements) add(e.r, e.body, e.edge);
    // an unticked menu item's box: its hollow frame, one texel wide
    constexpr btn_elem menu_box = {104, 114, 182, 192};
    add({menu_box.s1, menu_box.s2, menu_box.t1, menu_box.t1 + 1}, 200, 200);
    add({menu_box.s1, menu_box.s2, menu_box.t2 - 1, menu_box.t2}, 200, 200);
    add({menu_box.s1, menu_box.s1 + 1, menu_box.t1, menu_box.t2}, 200, 200);
    add({menu_box.s2 - 1, menu_box.s2, menu_box.t1, menu_box.t2}, 200, 200);
    // the pointers: a light square on the point each one is drawn about
    for (int column = 0; column < 6; column++)
        for (int row = 0; row < 2; row++) {
            const btn_elem c = btn_cursor_cell(column, row);
            add({c.s1 + 11, c.s1 + 19, c.t1 + 11, c.t1 + 19}, 230, 20);
        }
    // the file-type icons: plain light squares
    for (int i = 0; i < 9; i++) add(btn_file_icon(i), 160, 60);
    return n;
}
