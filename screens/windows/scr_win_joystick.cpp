// Window 14: the controls. Tab 0 is the joystick's axis and button
// assignment page, tab 1 the response curves, artificial stability and the
// self-sizing null zones with a live picture of every input, tab 2 the
// attached flight hardware, the flight console's port and the multi-render
// set-up. Every value is read where it is used, from its next use on.
#include <cmath>
#include <string>
#include <string_view>

#include "cockpit_io/cockpit_io.h"
#include "platform/platform.h"
#include "records/rec_flight.h"
#include "records/rec_net.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "screens/screens.h"

// ===========================================================================
// Calibration scales
// ===========================================================================

void util_cal_scale(int type, float x, float y, float ratx, float raty, std::string_view label)
{
    switch (type) {
    case 0:
        OGL_framerect(40, 1.0f, x - 51.0f, y - 51.0f, 101.0f, 101.0f);
        OGL_fillrect(40, 0.4f, x - 50.0f * ratx, y - 50.0f * raty, 100.0f * ratx, 100.0f * raty);
        break;
    case 1:
        OGL_framerect(40, 1.0f, x - 51.0f, y - 11.0f, 101.0f, 21.0f);
        OGL_fillrect(40, 0.4f, x - 50.0f * ratx, y - 10.0f, 100.0f * ratx, 20.0f);
        break;
    case 2:
        OGL_framerect(40, 1.0f, x - 11.0f, y - 1.0f, 21.0f, 101.0f);
        OGL_fillrect(40, 0.4f, x - 10.0f, y, 20.0f, 100.0f * raty);
        break;
    default: break;
    }
    if (label.empty()) return;
    const float base = type == 1 ? y - 20.0f : y - 10.0f;
    OGL_string(40, x - 0.5f * str_dx(label), base, label, 9999.0f, OGL_FONT_PROP);
}

namespace {

// ===========================================================================
// Tab 1: response, stability and the live picture
// ===========================================================================

constexpr float joy_null_cx = 126.0f, joy_null_cy = 334.0f;
constexpr float joy_null_max = 0.2f;  // the widest null zone the page sizes

struct joy_slider {
    float x, y;
    int text;
    float* value;
    bool complement;  // the slider shows 1 - value: right is no damping
};

const joy_slider joy_sliders[] = {
    {30.0f, 620.0f, 164, &mnw.joy_power_rat[0], false},
    {30.0f, 580.0f, 165, &mnw.joy_power_rat[1], false},
    {30.0f, 540.0f, 166, &mnw.joy_power_rat[2], false},
    {330.0f, 620.0f, 163, &mnw.damp_rat[0], true},
    {330.0f, 580.0f, 117, &mnw.damp_rat[1], true},
    {330.0f, 540.0f, 198, &mnw.damp_rat[2], true},
};

struct joy_bar {
    float x;
    int func;
    const char* label;
};

// The first bar of each set of five drives all engines, the other four
// engines 1 to 4; the brakes stand either side of the stick box.
const joy_bar joy_bars[] = {
    {56, 6, "l-brk"},
    {196, 7, "r-brk"},
    {226, 4, "thro"},
    {256, 15, "thro"},
    {286, 16, "thro"},
    {316, 17, "thro"},
    {346, 18, "thro"},
    {376, 8, "prop"},
    {406, 19, "prop"},
    {436, 20, "prop"},
    {466, 21, "prop"},
    {496, 22, "prop"},
    {526, 5, "coll"},
    {556, 9, "mixt"},
    {586, 23, "mixt"},
    {616, 24, "mixt"},
    {646, 25, "mixt"},
    {676, 26, "mixt"},
    {706, 10, "heat"},
    {736, 11, "vect"},
    {766, 12, "swee"},
    {796, 13, "sbrk"},
    {826, 14, "disp"},
};

// The zones jump to the largest deflection seen (at most 0.2) and shrink by
// 1 - prd_UI a frame, so with the stick left alone they settle at its own
// jitter. The inputs are read without the zone while this tab is shown.
void joy_size_null_zones()
{
    for (int k = 0; k < 3; k++) mnw.joy_null_rat[k] *= 1.0f - mnw.prd_UI;
    for (int k = 0; k < 3; k++) {
        const float a = std::fabs(mnw.axis[k + 1]);
        if (a > mnw.joy_null_rat[k]) mnw.joy_null_rat[k] = a < joy_null_max ? a : joy_null_max;
    }
}

// The console's controls replace the joystick's in the picture.
void joy_show_console_inputs()
{
    if (mnw.eq_pfc_yoke) {
        mnw.axis[1] = mnw.YK_ptch;
        mnw.axis[2] = mnw.YK_roll;
        mnw.axis[3] = mnw.YK_hdng;
    }
    if (mnw.eq_pfc_pedals) {
        mnw.axis[6] = flt[0].l_brake_add;
        mnw.axis[7] = flt[0].r_brake_add;
    }
    if (mnw.eq_pfc_throt != 0) {
        const float green = veh[0].RSC_mingreen_PROP, red = veh[0].RSC_redline_PROP;
        for (int i = 0; i < 4; i++) {
            mnw.axis[15 + i] = flt[0].CONT_thro_ref[i] / veh[0].throt_max_FWD;
            mnw.axis[19 + i] = red != green ? (flt[0].CONT_prop_rsc[i] - green) / (red - green) : 0.5f;
            mnw.axis[23 + i] = flt[0].CONT_mixt[i];
        }
        mnw.axis[10] = flt[0].CONT_heat[0];
    }
}

void joy_tab_response()
{
    BTN_subwin(34.0f, BTN_FRAME_PANEL, 10.0f, 10.0f, mnw.win_dx - 20.0f, 216.0f, "", &wx1, &wy1);
    BTN_subwin(34.0f, BTN_FRAME_PANEL, 10.0f, 236.0f, mnw.win_dx - 20.0f, 170.0f, stl.text[403], &wx1,
               &wy1);
    BTN_subwin(34.0f, BTN_FRAME_SUB, 10.0f, 416.0f, mnw.win_dx - 20.0f, -1.0f, stl.text[403], &wx1,
               &wy1);

    for (const joy_slider& s : joy_sliders) {
        if (s.complement) *s.value = 1.0f - *s.value;
        BTN_horz_slider(s.x, s.y, 160.0f, 44, 0.0f, 1.0f, s.value, 1, stl.text[s.text], "");
        if (s.complement) *s.value = 1.0f - *s.value;
    }
    BTN_bool(800.0f, 660.0f, &stg.auto_coord_helos, stl.text[162], 0);

    // Without a stick or a console there is no input to picture and no zone
    // to size: the page says so where the picture stands.
    const bool console = mnw.eq_pfc_yoke || mnw.eq_pfc_pedals || mnw.eq_pfc_throt != 0;
    if (JOY_devices() == 0 && !console) {
        OGL_string(40, 20.0f, 380.0f, stl.text[386], 500.0f, OGL_FONT_PROP);
        if (!mnw.framerateOK) OGL_string(40, 20.0f, 210.0f, stl.text[280], 300.0f, OGL_FONT_PROP);
        return;
    }

    joy_size_null_zones();
    joy_show_console_inputs();

    util_cal_scale(0, joy_null_cx, joy_null_cy, mnw.joy_null_rat[1], mnw.joy_null_rat[0], "");
    util_cal_scale(1, joy_null_cx, joy_null_cy - 70.0f, mnw.joy_null_rat[2], 0.0f, " ailn-elev-rudd");
    OGL_framerect(40, 1.0f, joy_null_cx + 50.0f * mnw.axis[2] - 1.0f,
                  joy_null_cy - 50.0f * mnw.axis[1] - 1.0f, 3.0f, 3.0f);
    OGL_framerect(40, 1.0f, joy_null_cx + 50.0f * mnw.axis[3] - 1.0f, joy_null_cy - 71.0f, 3.0f, 3.0f);

    for (const joy_bar& b : joy_bars) util_cal_scale(2, b.x, 284.0f, 0.0f, mnw.axis[b.func], b.label);

    OGL_string(40, 20.0f, 210.0f, stl.text[mnw.framerateOK ? 279 : 280], 300.0f, OGL_FONT_PROP);
}

// ===========================================================================
// Tab 2: equipment, the console's port and multi-render
// ===========================================================================

// The console choice whose port would not open: it is not tried again until
// the port or a console box changes, so a missing port is reported once
// instead of every second. -1 when nothing failed.
int joy_failed_choice = -1;

int joy_console_choice()
{
    return (net.ser_com & 1) | (mnw.eq_pfc_yoke ? 2 : 0) | (mnw.eq_pfc_pedals ? 4 : 0) |
           (mnw.eq_pfc_centercon ? 8 : 0) | (mnw.eq_pfc_switches ? 16 : 0) |
           ((mnw.eq_pfc_throt & 0xFF) << 5);
}

void joy_reopen_console()
{
    const int choice = joy_console_choice();
    if (choice == joy_failed_choice) return;
    if (init_hardware_out()) {
        joy_failed_choice = -1;
        return;
    }
    joy_failed_choice = choice;
    MACIBM_alert(14, "The flight console's port could not be opened.",
                 net.ser_com ? "COM2" : "COM1", "The reason is written to Error.out.",
                 "Change the port or the console boxes to try again.", ALERT_MESSAGE);
}

struct joy_box {
    int text;
    int* flag;
};

const joy_box joy_boxes_hw[] = {
    {150, &mnw.eq_FLcollec},
    {151, &mnw.eq_FLradios},
    {152, &mnw.eq_FLthroquad},
    {153, &mnw.eq_VRFseat},
    {155, &mnw.eq_rcjoy},
    {156, &mnw.eq_eDimensional},
};

void joy_tab_equipment()
{
    BTN_subwin(34.0f, BTN_FRAME_SUB, 10.0f, 10.0f, 480.0f, -1.0f, "", &wx1, &wy1);
    BTN_subwin(34.0f, BTN_FRAME_SUB, 500.0f, 10.0f, -1.0f, -1.0f, "", &wx1, &wy1);

    if (mnw.puff1) close_hardware_out();

    constexpr float x = 160.0f;
    float y = 690.0f;
    for (const joy_box& b : joy_boxes_hw) {
        y -= 30.0f;
        BTN_bool(x, y, b.flag, stl.text[b.text], 0);
    }
    y -= 38.0f;
    BTN_bool(x, y, &mnw.eq_pfc_yoke, stl.text[160], 0);
    y -= 38.0f;
    BTN_bool(x, y, &mnw.eq_pfc_pedals, stl.text[161], 0);
    y -= 38.0f;
    BTN_bool(x, y, &mnw.eq_pfc_centercon, stl.text[13], 0);
    BTN_textlist(250.0f, y, &net.ser_com, stl.text[167], stl.text[168]);
    y -= 38.0f;
    BTN_bool(x, y, &mnw.eq_pfc_switches, stl.text[612], 0);
    y -= 38.0f;
    BTN_bool(x, y, &mnw.eq_pfc_brake_tog, stl.text[12], 0);
    y -= 38.0f;
    BTN_textlist(x, y, &mnw.eq_pfc_throt, stl.text[159], stl.text[157]);

    // The console's pedals have toe brakes.
    if (mnw.eq_pfc_pedals) {
        mnw.eq_ped_nobrk = 0;
        mnw.eq_ped_wibrk = 1;
    }

    if (mnw.puff1) joy_reopen_console();

    BTN_int_range(180.0f, 85.0f, &ren.elum_renders, 1, 0.0f, 4.0f, stl.text[621]);
    BTN_int_range(300.0f, 85.0f, &ren.elum_dx, 4, 1.0f, 1024.0f, stl.text[622]);
    // clear of the width field, so that the "x" between them stands on no digit
    BTN_int_range(370.0f, 85.0f, &ren.elum_dy, 4, 1.0f, 1024.0f, stl.text[623]);
    BTN_flt_range(150.0f, 35.0f, &ren.elum_ref_psi, 3, 0, -180.0f, 180.0f, stl.text[624]);
    BTN_flt_range(200.0f, 35.0f, &ren.elum_ref_the, 3, 0, -180.0f, 180.0f, "");
    BTN_flt_range(250.0f, 35.0f, &ren.elum_ref_phi, 3, 0, -180.0f, 180.0f, stl.text[625]);
}

}  // namespace

// ===========================================================================
// The window
// ===========================================================================

void manage_joy()
{
    BTN_fillwin(1, BTN_BAR_TABS);
    BTN_tab(0, 0, &stg.joyW_tab, stl.text[374]);
    BTN_tab(1, 0, &stg.joyW_tab, stl.text[375]);
    BTN_tab(2, 0, &stg.joyW_tab, stl.text[376]);

    switch (stg.joyW_tab) {
    case 0: JOY_assign_axis(); break;
    case 1: joy_tab_response(); break;
    case 2: joy_tab_equipment(); break;
    default: break;
    }
}
