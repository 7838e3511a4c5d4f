/*
 * Stands in for the program parts that the joystick code drives and sets the state its cases start
 * from. The linker's --wrap option sends key, menu, lever, switch, trim, rocket and console calls
 * to the __wrap_ functions here, which append one line a call to joy_log; the lever wrappers also
 * write flt[0]. JoyTest::SetUp saves records, resets globals and empties the log last. The helpers
 * then move a software joystick, a frame runs, and the log shows what was called.
 */
#include "tests/cockpit_io/joystick/joy_test_support.h"

#include <cstdio>
#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim_stg.h"

std::vector<std::string> joy_log;

void joy_log_clear() { joy_log.clear(); }

std::string joy_log_text()
{
    std::string s;
    // No separator goes in while s is still empty, so "menu 3" and "console" give "menu
    // 3;console", and an empty log gives an empty string.
    for (const std::string& l : joy_log) s += (s.empty() ? "" : ";") + l;
    return s;
}

std::string joy_slot(int k) { return "key 2 " + std::to_string(k + 32); }

namespace {
// %g keeps six significant digits and drops trailing zeros, so 0.1f logs as "0.1" and 150.0f as
// "150".
std::string num(float v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}
}  // namespace

// ---- the recorded calls --------------------------------------------------

extern "C" {

// The names are written in mangled form inside extern "C" because --wrap matches symbols: a
// changed parameter list changes the symbol, and the wrapper no longer catches the call.
void __wrap__Z21APPLICATION_handlekeyii(int mode, int key)
{
    joy_log.push_back("key " + std::to_string(mode) + " " + std::to_string(key));
}

void __wrap__Z22APPLICATION_handlemenui(int n) { joy_log.push_back("menu " + std::to_string(n)); }

// The levers follow their setters, so that repeated steps add up.
void __wrap__Z8set_throif(int en, float v)
{
    joy_log.push_back("thro " + std::to_string(en) + " " + num(v));
    flt[0].CONT_thro_ref[en] = v;
}

void __wrap__Z8set_propif(int en, float v)
{
    joy_log.push_back("prop " + std::to_string(en) + " " + num(v));
    flt[0].CONT_prop_rsc[en] = v;
}

void __wrap__Z8set_mixtif(int en, float v)
{
    joy_log.push_back("mixt " + std::to_string(en) + " " + num(v));
    flt[0].CONT_mixt[en] = v;
}

void __wrap__Z15update_dashboolii(int type, int held)
{
    joy_log.push_back("dash " + std::to_string(type) + " " + std::to_string(held));
}

void __wrap__Z12update_trimsii(int code, int held)
{
    joy_log.push_back("trim " + std::to_string(code) + " " + std::to_string(held));
}

void __wrap__Z13update_rocketiif(int p, int type, float time)
{
    joy_log.push_back("rocket " + std::to_string(p) + " " + std::to_string(type) + " " + num(time));
}

void __wrap__Z19update_hardware_outv() { joy_log.push_back("console"); }

}  // extern "C"

// ---- the fixture ----------------------------------------------------------

void JoyTest::SetUp()
{
    // Must come before the resets below, or the test values would be what goes back. mnw, net, ren
    // and nav are not handed to kept_, so the next set-up has to set them again.
    if (!kept_now_) kept_.keep(flt).keep(veh).keep(stg);
    kept_now_ = true;
    HOST_joy_quit();
    CON_init_tables();
    std::memset(mnw.joy_raw_dat, 0, sizeof mnw.joy_raw_dat);
    std::memset(mnw.n_button_pressed, 0, sizeof mnw.n_button_pressed);
    std::memset(mnw.o_button_pressed, 0, sizeof mnw.o_button_pressed);
    std::memset(mnw.axis, 0, sizeof mnw.axis);
    std::memset(mnw.assigned, 0, sizeof mnw.assigned);
    std::memset(mnw.joy_AXIS_use, 0, sizeof mnw.joy_AXIS_use);
    std::memset(mnw.joy_BUTN_use, 0, sizeof mnw.joy_BUTN_use);
    std::memset(mnw.joy_rev_axis, 0, sizeof mnw.joy_rev_axis);
    for (int a = 0; a < MNW_JOY_AXES; a++) joy_reset_calibration(a);
    for (int i = 0; i < 3; i++) {
        mnw.joy_null_rat[i] = 0.0f;
        mnw.joy_power_rat[i] = 1.0f;
    }
    // Slot 0 holds character 32 and slot 33 holds 65. joy_slot uses the same offset, so the two
    // must change together.
    for (int k = 0; k < MNW_KEYS; k++) mnw.key[k] = (char)(k + 32);
    mnw.has_joy = mnw.mouse_is_joy = mnw.fire_key_is_down = 0;
    mnw.eq_pfc_yoke = mnw.eq_FLcollec = 0;
    mnw.eq_ped_nobrk = mnw.eq_ped_wibrk = 0;
    mnw.first_miss_cycle = 0;
    mnw.top_win = 0;
    mnw.paused = 0;
    mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = 0.0f;
    mnw.x_res_now = 1024;
    mnw.y_res_now = 768;
    mnw.xy_scale = 1.0f;
    mnw.look_up = 0.0f;
    mnw.prd_FM = 0.1f;
    mnw.totl_time = 100.0f;
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    mnw.timer_running = 0;
    mnw.timr_time = 5.0f;
    stg.joyW_tab = 0;
    stg.ecam_warning = 0;
    stg.warning_suppress_timeout = 0.0f;
    for (int s = 0; s < NET_SLOTS; s++) net.use_ip[s] = 0;
    net.getting_rawjoy = net.getting_astab = net.getting_flightcons = 0;
    ren.view_type_act = 1530;
    ren.mouse_look = 0;
    ren.cockpit_lite_on = 0;

    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.throt_max_FWD = 1.2f;
    v.has_collective = 0;
    // The range of 100 to 200 puts the 150 set in CONT_prop_rsc at (150 - 100) / (200 - 100) =
    // 0.5.
    v.RSC_redline_PROP = 200.0f;
    v.RSC_mingreen_PROP = 100.0f;
    v.vect_EQ = v.varsweepEQ = 0;
    v.disp_rat = 0.0f;
    v.min_pitch[1] = 0.0f;
    v.max_pitch[1] = 20.0f;
    flt_struct& f = flt[0];
    for (int e = 0; e < 8; e++) {
        f.CONT_thro_ref[e] = 0.5f;
        f.CONT_prop_rsc[e] = 150.0f;
        f.CONT_mixt[e] = 0.5f;
        f.CONT_heat[e] = 0.0f;
        f.CONT_ignition[e] = 0;
    }
    f.gear_handle = 1;
    f.parkbrake = 0.0f;
    f.l_brake_add = f.r_brake_add = 0.0f;
    nav.mode_alt_ = 15;
    nav.mode_ecam = 0;
    // Comes last so that calls logged during set-up stay out of the test's comparison.
    joy_log_clear();
}

void JoyTest::TearDown()
{
    HOST_joy_quit();
    kept_.put_back();
    kept_now_ = false;
}

int JoyTest::attach(int axes, int hats, int buttons)
{
    const int h = HOST_joy_attach_virtual(axes, hats, buttons);
    // EXPECT, because an ASSERT macro cannot be used in a function that returns a value; a
    // negative handle still reaches the caller.
    EXPECT_GE(h, 0) << "no software joystick";
    return h;
}

void JoyTest::detach(int handle) { EXPECT_EQ(HOST_joy_detach_virtual(handle), 1); }

void JoyTest::axis(int handle, int a, int value) { EXPECT_EQ(HOST_joy_virtual_axis(handle, a, value), 1); }

void JoyTest::hat(int handle, int h, int centidegrees)
{
    EXPECT_EQ(HOST_joy_virtual_hat(handle, h, centidegrees), 1);
}

void JoyTest::button(int handle, int b, bool down) { EXPECT_EQ(HOST_joy_virtual_button(handle, b, down), 1); }
