// Number fields: a row of digit cells whose digits are stepped up or down
// by clicks on the upper or lower half of a cell.
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "platform/shell/shell.h"
#include "platform/widgets/widgets.h"
#include "platform/gl/gl.h"
#include "platform/hl_inline.h"
#include "platform/hl_types.h"
#include "platform/hl_util.h"

namespace {

constexpr float cell_dx = 10.0f;
constexpr int clickable_cells = 10;

// The labels of a field of `dig` cells at (x, y). The airfoil editor
// centres the left text over its five-cell fields and puts both texts
// above the field.
void numeric_labels(float x, float y, int dig, const std::string& left, const std::string& right)
{
    float left_x = x - 12.0f, label_y = y;
    if (dig == 5 && platform_imports.program == APP_AIRFOIL_EDITOR) {
        left_x = x + 25.0f + str_dx(left) / 2.0f;
        label_y = y + 27.0f;
    }
    BTN_util_draw_label(left_x, label_y, BTN_SIDE_RIGHT_ALIGN, left);
    BTN_util_draw_label(x + cell_dx * dig + 12.0f, label_y, BTN_SIDE_LEFT_ALIGN, right);
}

// Place value of the leftmost of `dig` cells, `dec` of them after the point.
float leftmost_place(int dig, int dec)
{
    return std::pow(10.0f, (float)(dig - 1)) / std::pow(10.0f, (float)dec);
}

}  // namespace

int BTN_flt_range(float x, float y, float* var, int dig, int dec, float lo, float hi,
                  std::string label0)
{
    std::string left, right, help;
    label0to12h(label0, &left, &right, &help);

    int retval = 0;
    const float mx = mnw.mx, my = mnw.my;
    if (mnw.menu_up == -1 && mx >= x && mx <= x + cell_dx * dig && my >= y - 18.0f &&
        my <= y + 24.0f) {
        if (my >= y - 2.0f && my <= y + 8.0f) stl.help_message = help;
        if (mnw.mouse_clicked) {
            const int cells = dig < clickable_cells ? dig : clickable_cells;
            // Stepped from the decimal the float stands for, in double: float
            // steps of 0.1 add up to 36.499992 where the user stepped to 36.5.
            double place = std::pow(10.0, dig - 1 - dec);
            for (int k = 0; k < cells; k++, place /= 10.0) {
                if (mx < x + cell_dx * k || mx > x + cell_dx * (k + 1)) continue;
                *var = (float)(flt_as_decimal(*var) + (my >= y + 3.0f ? place : -place));
                retval = 1;
            }
        }
    }

    if (*var < lo) *var = lo;
    if (*var > hi) *var = hi;

    BTN_util_draw_boxed_button(x + 5.0f * dig - 1.0f, y + 3.0f, cell_dx * dig + 15.0f, 2.0f, dig);
    numeric_labels(x, y, dig, left, right);
    OGL_number(BTN_COL_FIELD, x + 4.0f, y, *var, dig, dec, OGL_FONT_MONO10);
    return retval;
}

int BTN_flt(float x, float y, float* var, int dig, int dec, int sign, std::string label0)
{
    // The largest number the cells show: all nines.
    const float nines = (float)(10.0 - std::pow(10.0, 1.0 - dig));
    const float hi = leftmost_place(dig, dec) * nines;
    const float lo = sign ? -hi : 0.0f;
    return BTN_flt_range(x, y, var, dig, dec, lo, hi, std::move(label0));
}

int BTN_int_range(float x, float y, int* var, int dig, float lo, float hi, std::string label0)
{
    float value = (float)*var;
    const int retval = BTN_flt_range(x, y, &value, dig, 0, lo, hi, std::move(label0));
    // Limits beyond what an int holds must not make the conversion undefined.
    if (value >= 2147483648.0f)
        *var = INT_MAX;
    else if (value < -2147483648.0f)
        *var = INT_MIN;
    else if (value == value)
        *var = (int)value;
    return retval;
}

void BTN_display_number(float x, float y, float var, int dig, int dec, std::string label0)
{
    std::string left, right, help;
    label0to12h(label0, &left, &right, &help);
    BTN_util_draw_boxed_button(x + 5.0f * dig - 1.0f, y + 3.0f, cell_dx * dig + 15.0f, 0.0f, 0);
    numeric_labels(x, y, dig, left, right);
    OGL_number(BTN_COL_FIELD, x + 4.0f, y, var, dig, dec, OGL_FONT_MONO6);
}

// ---------------------------------------------------------------------------
// The editors' grid-placed fields, one-byte flags and identifier fields
// ---------------------------------------------------------------------------
int BTN_fltij(float i, float j, float* var, int dig, int dec, int sign, std::string label0)
{
    return BTN_flt(75.0f * (i + 1.0f) - cell_dx * (float)dig, 50.0f * j + 25.0f, var, dig, dec, sign,
                   std::move(label0));
}

int BTN_xchr(float x, float y, char* flag, std::string label0)
{
    int value = *flag;
    const int retval = BTN_bool(x, y, &value, std::move(label0), 0);
    *flag = (char)value;
    return retval;
}

void BTN_chars(float x, float y, char* chars, int n, std::string label0)
{
    std::string left, right, help;
    label0to12h(label0, &left, &right, &help);
    BTN_util_draw_boxed_button(x + 5.0f * (float)n + 1.0f, y + 3.0f, cell_dx * (float)n + 11.0f, 2.0f, n);
    BTN_util_draw_label(x - 6.0f, y, BTN_SIDE_RIGHT_ALIGN, left);

    const float mx = mnw.mx, my = mnw.my;
    for (int k = 0; k < n; k++) {
        const float x1 = x + cell_dx * (float)k, x2 = x1 + cell_dx;
        OGL_string(BTN_COL_FIELD, x1 + 3.0f, y, std::string_view(&chars[k], 1), 9999.0f, OGL_FONT_PROP);
        if (mnw.menu_up != -1 || mx < x1 || mx > x2) continue;
        if (my >= y - 2.0f && my <= y + 8.0f) stl.help_message = help;
        if (mnw.mouse_clicked && my >= y - 18.0f && my <= y + 24.0f) {
            char c = chars[k];
            xchr_to_upper(&c);
            chars[k] = code_to_char(intwrap(char_to_code(c) + (my < y + 3.0f ? 1 : -1), 0, 37));
        }
    }
}
