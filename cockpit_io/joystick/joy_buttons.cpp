// What a joystick button does: the 119 button functions, by the code the
// assignment page gave the button. Many replay a key or menu command, so
// that a button does exactly what its key or menu item does.
#include "cockpit_io/joystick/joy_local.h"

#include <algorithm>
#include <cmath>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

namespace {

// The rotor flapping of the previous frame, for the blade-pitch governor.
float flap_old = 0.0f;
// While set, the next fast pass seeds flap_old with the current flapping, so the first rate is
// zero and not a jump up from 0.
bool flap_old_first = true;

int joy_engines() { return intlim(veh[0].num_engines, 0, STG_ENGINES); }

// The command of key slot k, as if its key was pressed.
void joy_key_slot(int k) { platform_imports.handlekey(2, (unsigned char)mnw.key[k]); }

// The cockpit switch of instrument type t, thrown as a command.
void joy_switch(int t) { cockpit_io_imports.update_dashbool(t, 0); }

// Views in which the view buttons turn the view with the arrow keys.
bool joy_arrow_view()
{
    // In these views JOY_press_always repeats arrow keys while a view button is held, and
    // JOY_press_one leaves out its own single key.
    const int v = ren.view_type_act;
    return v == 1519 || v == 1520 || v == 1539;
}

// Engine 0's control through its setter, by `delta`, the others following it.
void joy_lever_step(void (*set)(int, float), const float* ref, float delta)
{
    set(0, ref[0] + delta);
    // ref[0] is read again after engine 0 was set, so the other engines get what its setter left
    // there and not the raw sum.
    for (int e = 1; e < joy_engines(); e++) set(e, ref[0]);
}

float joy_step(float v, float delta, float lo, float hi) { return fltlim(v + delta, lo, hi); }

// Rotor speed held by the rotor trim on thrust point 1: a target from the
// airspeed, the speed five seconds ahead compared with it.
void joy_rotor_speed_governor()
{
    // Runs on each frame function 113 is held, since every call moves the trim only a little way.
    flt_struct& f = flt[0];
    const float v = f.v_ind_kts;
    // The target is 244 up to 80 knots, 172 at 140 and 100 at 200, where both formulas meet; above
    // that it climbs again to 150 at 300 knots and stays there.
    const float t = v < 200.0f ? fltlim(244.0f - 1.2f * (v - 80.0f), 100.0f, 244.0f)
                               : fltlim(100.0f + 0.5f * (v - 200.0f), 100.0f, 150.0f);
    // Adding five seconds of the present acceleration makes the trim ease off before the target is
    // reached, which damps overshoot.
    const float s = (f.POINT_omega_dot[1] * 5.0f + f.POINT_tac_rad[1]) * con.rsctorpm;
    // A predicted speed 5 below target asks for 0.5 more trim, one 5 above for 0.5 less.
    const float w = f.rotr_trim + (t - s) / 10.0f;
    // The trim may move 0.1 per second, so a 0.02 second frame allows 0.002 however large the
    // error is.
    const float d = 0.1f * mnw.prd_FM;
    f.rotr_trim = fltlim(fltlim(w, f.rotr_trim - d, f.rotr_trim + d), 0.0f, 1.0f);
}

// Blade pitch of thrust point 1 held for the rotor speed when slow, for
// a moderate flapping when fast.
void joy_blade_pitch_governor()
{
    flt_struct& f = flt[0];
    // Below 50 knots the pitch follows rotor speed alone; from 50 up the flapping steers it.
    const float v = f.v_ind_kts;
    float p;
    if (v < 50.0f) {
        const float rpm = f.POINT_tac_rad[1] * con.rsctorpm;
        // Gives 7 at 260 rpm or more, 5 at 220 and 3.5 at 190 or less: a slow rotor gets flatter
        // blades.
        p = fltlim(7.0f + 0.05f * (rpm - 260.0f), 3.5f, 7.0f);
    } else {
        // The wanted flapping falls from 4.0 at 50 knots to 3.0 at 150 and stays there.
        const float want = fltlim(4.5f - 0.01f * v, 3.0f, 4.5f);
        const float r = std::hypot(f.cyclic_elev_blad_alph[1], f.cyclic_ailn_blad_alph[1]);
        if (flap_old_first) flap_old = r;
        flap_old_first = false;
        // A frame of zero length gives a rate of 0 and avoids the division.
        const float rate = mnw.prd_FM > 0.0f ? (r - flap_old) / mnw.prd_FM : 0.0f;
        flap_old = r;
        // Subtracting the rate damps the correction: wanted 3.5, measured 3.0 and rising at 0.3
        // per second gives a pitch change of 0.2 per second.
        const float d = fltlim(want - r - rate, -1.0f, 1.0f);
        p = f.POINT_pitch_deg_ref[1] + d * mnw.prd_FM;
    }
    // Six degrees per second matters mainly to the slow branch, which names a pitch outright; the
    // fast branch never asks for more than one.
    const float step = 6.0f * mnw.prd_FM;
    const float ref = f.POINT_pitch_deg_ref[1];
    f.POINT_pitch_deg_ref[1] = fltlim(fltlim(p, ref - step, ref + step), veh[0].min_pitch[1], veh[0].max_pitch[1]);
}

}  // namespace

// Called by joy_buttons once, on the frame a button goes down. A code may also have a case in the
// release and held functions below, which then complete its action.
void JOY_press_one(int code)
{
    flt_struct& f = flt[0];
    const int n_eng = joy_engines();
    switch (code) {
    case 1:
        for (int e = 0; e < n_eng; e++) f.CONT_ignition[e] = std::min(f.CONT_ignition[e] + 1, 3);
        break;
    case 11:
        for (int e = 0; e < n_eng; e++) cockpit_io_imports.update_dashbool(411, e);
        break;
    case 12:
        for (int e = 0; e < n_eng; e++) set_thro(e, veh[0].throt_max_FWD);
        break;
    case 19:
    case 20:
        for (int e = 0; e < n_eng; e++) f.CONT_heat[e] = code == 19 ? 1.0f : 0.0f;
        break;
    case 21:
        for (int e = 0; e < n_eng; e++) f.CONT_heat[e] = f.CONT_heat[e] > 0.5f ? 0.0f : 1.0f;
        break;
    case 22: joy_key_slot(1); break;
    case 23:
        for (int e = 0; e < n_eng; e++) set_mixt(e, 0.0f);
        break;
    case 25: {
        const float lo = -veh[0].min_trim_elev, hi = veh[0].max_trim_elev;
        // Maps takeoff_trim from -1..1 onto lo..hi: with lo -0.5, hi 1.0 and a takeoff trim of 0
        // the result is 0.25.
        f.elev_trim = fltlim(lo + (veh[0].takeoff_trim + 1.0f) * 0.5f * (hi - lo), lo, hi);
        break;
    }
    case 30: f.rudd_trim = 0.0f; break;
    case 33: f.ailn_trim = 0.0f; break;
    case 36: mnw.YK_hdng = 0.0f; break;
    case 38: platform_imports.handlemenu(1500); break;
    case 39: platform_imports.handlemenu(1507); break;
    case 40: platform_imports.handlemenu(1508); break;
    case 41:
    case 42:
        if (!joy_arrow_view()) joy_key_slot(code == 41 ? 76 : 77);
        break;
    case 43:
    case 44:
        // The menu command goes first, so the view test below sees whatever view it leaves active.
        platform_imports.handlemenu(code == 43 ? 1502 : 1503);
        if (!joy_arrow_view()) platform_imports.handlekey(1, code == 43 ? 0x7E00 : 0x7D00);
        break;
    case 45:
    case 46:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
    case 55:
    case 56: {
        // Indexed by code - 45, so the order must match the cases: 45 sends 1525 and 56 sends
        // 1528.
        static const int menus[12] = {1525, 1524, 1515, 1516, 1518, 1519, 1520, 1521, 1533, 1530, 1527, 1528};
        platform_imports.handlemenu(menus[code - 45]);
        break;
    }
    case 57: joy_key_slot(62); break;
    case 58: joy_key_slot(63); break;
    case 59: f.sbrk_rqst = 0.0f; break;
    case 60: f.sbrk_rqst = 1.0f; break;
    case 61: f.sbrk_rqst = f.sbrk_rqst > 0.0f ? 0.0f : 1.0f; break;
    case 66:
        // The key is sent only while the handle is set, and for 67 only while it is clear, so a
        // repeated press does nothing; 68 sends it regardless.
        if (f.gear_handle) joy_key_slot(5);
        break;
    case 67:
        if (!f.gear_handle) joy_key_slot(5);
        break;
    case 68: joy_key_slot(5); break;
    case 69: f.parkbrake = 0.5f; break;
    case 70: f.parkbrake = 1.0f; break;
    case 71: joy_key_slot(4); break;
    case 72: f.l_brake_add = 0.5f; break;
    case 73: f.r_brake_add = 0.5f; break;
    case 74: joy_key_slot(9); break;
    case 75: joy_key_slot(10); break;
    case 76:
    case 77:
    case 78:
    case 79: joy_key_slot(13 + code - 76); break;
    case 80: joy_key_slot(11); break;
    case 81: joy_key_slot(12); break;
    case 82: joy_key_slot(18); break;
    case 83: joy_key_slot(20); break;
    case 84: nav.mode_alt_ = 9; break;
    case 85:
        f.lan_lite = !f.lan_lite;
        // Copied, not toggled, so the two lights agree even if they differed before.
        f.tax_lite = f.lan_lite;
        break;
    case 96: joy_switch(459); break;
    case 97: joy_switch(11); break;
    case 98: joy_switch(12); break;
    case 99: joy_switch(473); break;
    case 100: mnw.fire_key_is_down = 1; break;
    case 101: joy_switch(14); break;
    case 102: mnw.timer_running = !mnw.timer_running; break;
    case 103: mnw.timr_time = 0.0f; break;
    case 104:
    case 105:
        // During a warning the press only holds it off for 30 seconds and the page stays.
        // Otherwise 104 steps forward and 105 back, as adding 4 modulo 5 is one step down: page 0
        // goes to 4.
        if (stg.ecam_warning)
            stg.warning_suppress_timeout = mnw.totl_time + 30.0f;
        else
            nav.mode_ecam = (nav.mode_ecam + (code == 104 ? 1 : 4)) % 5;
        break;
    case 106:
        for (int e = 0; e < n_eng; e++) cockpit_io_imports.update_dashbool(9, e);
        break;
    case 107: joy_switch(7); break;
    case 108: joy_switch(389); break;
    case 109: platform_imports.handlemenu(1531); break;
    case 110: joy_switch(10); break;
    case 111: joy_switch(13); break;
    case 112:
        joy_switch(15);
        // Read after the switch command, so that the level follows the state the command left.
        stg.pre_rotate_level = stg.pre_rotating;
        break;
    case 113:
        // Ends pre-rotation and frees the brake; while held, the rotor speed governor runs, and
        // letting go sets the brake again through JOY_release_always.
        stg.pre_rotate_level = 0;
        stg.pre_rotating = 0;
        f.parkbrake = 0.0f;
        break;
    case 115: joy_key_slot(0); break;
    case 116: rel.fail_key_hit = 1; break;
    case 117: platform_imports.handlekey(2, 13); break;
    case 118: platform_imports.handlekey(3, 96); break;
    default: break;
    }
}

// Undoes the functions that last only while held; codes without a case here keep what the press
// did.
void JOY_release_one(int code)
{
    flt_struct& f = flt[0];
    switch (code) {
    case 39:
    case 40: platform_imports.handlemenu(1500); break;
    case 69:
    case 70: f.parkbrake = 0.0f; break;
    case 72: f.l_brake_add = 0.0f; break;
    case 73: f.r_brake_add = 0.0f; break;
    case 84: nav.mode_alt_ = 17; break;
    case 100: mnw.fire_key_is_down = 0; break;
    default: break;
    }
}

// Called each frame for every button that is down, the frame of the press included. Steps are
// scaled by dt, so the speed of a control does not depend on the frame rate.
void JOY_press_always(int code)
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    const float dt = mnw.prd_FM;
    switch (code) {
    case 2:
        // Set two frames ahead and renewed each frame, so it stays in the future while the button
        // is held and lapses soon after release.
        for (int e = 0; e < joy_engines(); e++) stg.start_time[e] = mnw.totl_time + 2.0f * dt;
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
        stg.start_time[code - 3] = mnw.totl_time + 2.0f * dt;
        break;
    case 13:
    case 14: joy_lever_step(set_thro, f.CONT_thro_ref, (code == 13 ? 0.25f : -0.25f) * dt); break;
    case 15:
    case 16: {
        // A quarter of the span from minimum green to redline per second: four seconds from one
        // end to the other.
        const float rate = 0.25f * (v.RSC_redline_PROP - v.RSC_mingreen_PROP);
        joy_lever_step(set_prop, f.CONT_prop_rsc, (code == 15 ? rate : -rate) * dt);
        break;
    }
    case 17:
    case 18: joy_lever_step(set_mixt, f.CONT_mixt, (code == 17 ? 0.25f : -0.25f) * dt); break;
    case 24:
    case 26:
    case 27:
    case 28:
    case 29:
    case 31:
    case 32:
    case 34:
        // The function code itself is passed on, so these numbers must agree with what
        // update_trims expects.
        cockpit_io_imports.update_trims(code, 1);
        break;
    case 35: mnw.YK_hdng = joy_step(mnw.YK_hdng, -0.3f * dt, -1.0f, 1.0f); break;
    case 37: mnw.YK_hdng = joy_step(mnw.YK_hdng, 0.3f * dt, -1.0f, 1.0f); break;
    case 41:
    case 42:
        if (joy_arrow_view()) platform_imports.handlekey(1, code == 41 ? 0x7B00 : 0x7C00);
        break;
    case 43:
    case 44:
        if (joy_arrow_view()) platform_imports.handlekey(1, code == 43 ? 0x7E00 : 0x7D00);
        break;
    case 62:
    case 63: {
        const float sign = code == 62 ? -1.0f : 1.0f;
        // Not exclusive: an aircraft with both vectoring and variable sweep moves both with one
        // button.
        if (v.vect_EQ) f.vect_rqst = joy_step(f.vect_rqst, sign * v.vect_rate * dt, 0.0f, 1.0f);
        if (v.varsweepEQ) f.swdi_rqst = joy_step(f.swdi_rqst, sign * 0.5f * dt, 0.0f, 1.0f);
        break;
    }
    case 64:
    case 65:
        if (v.disp_rat > 0.0f) f.disp_rat = joy_step(f.disp_rat, (code == 64 ? 0.05f : -0.05f) * dt, 0.0f, 1.0f);
        break;
    case 86: v.lan_lite_psi_off = joy_step(v.lan_lite_psi_off, -10.0f * dt, -90.0f, 90.0f); break;
    case 87: v.lan_lite_psi_off = joy_step(v.lan_lite_psi_off, 10.0f * dt, -90.0f, 90.0f); break;
    case 88: v.lan_lite_the_off = joy_step(v.lan_lite_the_off, 10.0f * dt, -90.0f, 90.0f); break;
    case 89: v.lan_lite_the_off = joy_step(v.lan_lite_the_off, -10.0f * dt, -90.0f, 90.0f); break;
    case 90:
    case 91:
    case 92:
    case 93:
    case 94:
    case 95: {
        static const int rockets[6] = {384, 385, 383, 382, 380, 381};
        // Two frames of time per call bridge the gap until the next frame's call while the button
        // is held.
        cockpit_io_imports.update_rocket(0, rockets[code - 90], 2.0f * dt);
        break;
    }
    case 113: joy_rotor_speed_governor(); break;
    default: break;
    }
}

// Called each frame for every button that is up, not just after a release, so assigning one of
// these codes is enough to make it act.
void JOY_release_always(int code)
{
    switch (code) {
    // This pass comes last in joy_buttons, so it overrides a brake release by 69 or 70 in the same
    // frame.
    case 113: flt[0].parkbrake = 1.0f; break;
    case 114:
        if (!mnw.paused) joy_blade_pitch_governor();
        break;
    default: break;
    }
}
