// Text entry fields. The keyboard focus is one number, mnw.entry_field; the
// key handler collects the typing in the one buffer g_cs_input, which the
// focused field copies into its own text in every frame.
#include <string>

#include "platform/shell/shell.h"
#include "platform/widgets/widgets.h"
#include "platform/gl/gl.h"
#include "platform/io/io.h"
#include "platform/hl_types.h"

namespace {

// Width of one character cell of a field.
constexpr float cell_dx = 6.0f;

}  // namespace

int BTN_enterstring(float x, float y, std::string* input, int dim, int this_field,
                    std::string label0)
{
    // On the simulator's flight view the field is always live, on a gray box.
    const int use_gray_rect = mnw.top_win == 0 && platform_imports.program == APP_SIMULATOR;
    const int col = use_gray_rect ? BTN_COL_PANEL : BTN_COL_FIELD;
    const float width = cell_dx * (float)dim;

    if (use_gray_rect) {
        OGL_grayrect(x - 2.0f, y - 3.0f, x + width + 2.0f, y + 8.0f, 0.5f);
    } else {
        BTN_frame1(BTN_BAR_FIELD, x + 3.0f * (float)dim - 2.0f, y + 3.0f, width + 10.0f,
                   BTN_COL_ELEMENT);
        // A "left|right" label stands on both sides of the field; a label
        // without the bar stands right of it.
        if (label0.find('|') != std::string::npos) {
            std::string left, right, help;
            label0to12h(label0, &left, &right, &help);
            BTN_util_draw_label(x - 8.0f, y, BTN_SIDE_RIGHT_ALIGN, left);
            BTN_util_draw_label(x + width + 6.0f, y, BTN_SIDE_LEFT_ALIGN, right);
        } else {
            BTN_util_draw_label(x + width + 6.0f, y, BTN_SIDE_LEFT_ALIGN, label0);
        }
    }

    // What is drawn is the text as it stood on entry: typing shows next pass.
    OGL_string(col, x, y, *input, 9999.0f, OGL_FONT_PROP);

    if (mnw.mouse_clicked && mnw.mx >= x && mnw.mx <= x + width && mnw.my >= y &&
        mnw.my <= y + 8.0f && mnw.entry_field != this_field) {
        mnw.entry_field = this_field;
        C_to_C(input->c_str(), g_cs_input);
        return 1;
    }

    if (mnw.entry_field == this_field || use_gray_rect) {
        const float c = x + 1.0f + str_dx(*input);
        OGL_line(col, mnw.pulse_alpha, c, y + 6.0f, c, y - 1.0f);
        // The field keeps dim - 1 characters (the cut stays inside the buffer
        // whatever dim the caller passes).
        int keep = dim - 1;
        if (keep < 0) keep = 0;
        if (keep > CS_DIM - 1) keep = CS_DIM - 1;
        g_cs_input[keep] = 0;
        *input = g_cs_input;
    }
    return 0;
}

int BTN_enterstring(float x, float y, char* chr_input, int dim, int this_field,
                    std::string label0)
{
    std::string text = chr_input;
    const int result = BTN_enterstring(x, y, &text, dim, this_field, std::move(label0));
    C_to_C(text.c_str(), chr_input);
    return result;
}
