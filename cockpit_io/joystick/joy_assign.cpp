// The first tab of the joystick window: each raw axis's function, direction
// and live value against its learnt range, the calibration restart, and the
// function of each button, picked by a click in the grid or by pressing it.
#include "cockpit_io/joystick/joy_local.h"

#include <algorithm>
#include <string>

namespace {

// The button whose function the list shows; kept while the window is closed.
int button_sel = 0;

// Function codes that start a group of the list, one empty row above each.
bool joy_starts_group(int c)
{
    static const int firsts[] = {1, 24, 38, 57, 66, 74, 85, 90, 96, 106, 109, 115};
    for (int f : firsts)
        if (c == f) return true;
    return false;
}

void joy_axis_rows()
{
    mnw.eq_ped_nobrk = 0;
    mnw.eq_ped_wibrk = 0;
    for (int i = 0; i < MNW_JOY_AXES; i++) {
        const float y = (mnw.win_dy - 110.0f) - 28.0f * (float)i;
        // a code the program does not know shows as no function and stays
        // as the settings file gave it until the user picks another
        int& use = mnw.joy_AXIS_use[i];
        int pick = (use > 0 && use < MNW_AXIS_FUNCS) ? use : 0;
        if (BTN_textlist(50.0f, y, &pick, stl.text[3], "")) {
            use = pick;
            joy_reset_calibration(i);
        }
        const int code = use;
        BTN_horz_slider(110.0f, y, 156.0f, code == 0 ? 56 : 44, mnw.lo_raw_dat[i], mnw.hi_raw_dat[i],
                        &mnw.joy_raw_dat[i], 0, stl.text[572], "");
        BTN_bool(275.0f, y, &mnw.joy_rev_axis[i], stl.text[6], 0);
        if (code == 3) mnw.eq_ped_nobrk = 1;
        if (code == 6 || code == 7) mnw.eq_ped_wibrk = 1;
    }
    // pedals with toe brakes win over pedals without
    if (mnw.eq_ped_wibrk) mnw.eq_ped_nobrk = 0;
}

}  // namespace

int joy_button_sel() { return button_sel; }

void JOY_assign_axis()
{
    // Without a device there is nothing to calibrate and no axis to show:
    // the page says so where the axis rows stand.
    if (!mnw.eq_pfc_yoke && JOY_devices() == 0) {
        OGL_string(40, 50.0f, mnw.win_dy - 110.0f, stl.text[386], 280.0f, OGL_FONT_PROP);
    } else if (!mnw.eq_pfc_yoke) {
        if (BTN_action(188.0f, mnw.win_dy - 78.0f, 0, 1, stl.text[589])) {
            for (int a = 0; a < MNW_JOY_AXES; a++) joy_reset_calibration(a);
            MACIBM_alert(mnw.top_win, stl.text[590], stl.text[591], stl.text[592], stl.text[593], 16);
        }
        joy_axis_rows();
    }

    for (int b = 0; b < MNW_JOY_BUTTONS; b++) {
        const float x = 350.0f + 40.0f * (float)(b / 40);
        const float y = (mnw.win_dy - 80.0f) - 17.0f * (float)(b % 40);
        if (BTN_small_action(x, y, b == button_sel, "Joy")) button_sel = b;
        if (mnw.n_button_pressed[b] && !mnw.o_button_pressed[b]) button_sel = b;
    }

    // The function list: four columns of 33 rows, 21 units apart, the first
    // row clear of the tab bar. A label that fits its column stays on one
    // line: two labels broken in two lines (20 units of ink each) one over
    // the other would touch.
    constexpr float column_dx = 140.0f;
    int k = 0;
    for (int c = 0; c < 119; c++) {
        if (joy_starts_group(c)) k++;
        const float x = 462.0f + column_dx * (float)(k / 33);
        const float y = (mnw.win_dy - 82.0f) - 21.0f * (float)(k % 33);
        std::string label = stl.text[1000 + c], left, right, help;
        label0to12h(label, &left, &right, &help);
        // from the box to the next column's, or to the window's right border
        const float room = std::min(column_dx - 26.0f, mnw.win_dx - 14.0f - (x + 12.0f));
        if (left.empty() && !right.empty() && right[0] != '-' && str_dx(right) <= room)
            label = "|-" + label.substr(1);
        BTN_is_int(x, y, &mnw.joy_BUTN_use[button_sel], c, label);
        k++;
    }
}
