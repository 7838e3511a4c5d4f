// The console decoder's second half: the switch panel, the radio heads, the
// instrument knobs and the autopilot panel.
#include "cockpit_io/console/con_local.h"

#include <cmath>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"

namespace {

void con_key(int slot) { platform_imports.handlekey(2, mnw.key[slot]); }

float con_wrap360(float v)
{
    // fmod keeps the sign, so -1 needs 360 added to become 359, while 360 itself becomes 0.
    v = std::fmod(v, 360.0f);
    return v < 0.0f ? v + 360.0f : v;
}

// Nearest hundred, halves away from zero.
float con_round100(float v) { return std::round(v / 100.0f) * 100.0f; }

// Window w, or back to the flight view when it is open.
void con_window(int w) { MACIBM_startwind(mnw.top_win == w ? 0 : w, "PFC"); }

// ---------------------------------------------------------------------------
// Electrical and engine switches
// ---------------------------------------------------------------------------

void con_electrical(uint8_t id, uint8_t value)
{
    // The switch handles one event, but the parking brake and fuel selector code after it runs for
    // every pair, whatever its identifier.
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int cc = mnw.eq_pfc_centercon;
    switch (id) {
    case 0xDB: stg.battery = 1; break;
    case 0xCB: stg.battery = 0; break;
    case 0xDD: stg.generator[0] = 1; break;
    case 0xCD: stg.generator[0] = 0; break;
    case 0xDE: stg.generator[1] = 1; break;
    case 0xCE: stg.generator[1] = 0; break;
    case 0xDC:
    case 0xCC:
        stg.avionics = id == 0xDC;
        // Switching avionics either way has update_hardware_out send the console's start-up
        // sequence again on its next output turn.
        con_st.panel_inited = 0;
        break;
    case 0x92:
        // The starter and ignition identifiers count only without the centre console.
        if (!cc && (value == 1 || value == 2)) {
            const int e = value - 1;
            // Engine types 0 and 1 get 1 s of starter from now, all others 10 s.
            stg.start_time[e] = mnw.totl_time + (v.engn_type[e] <= 1 && v.engn_type[e] >= 0 ? 1.0f : 10.0f);
        }
        break;
    case 0x98:
    case 0x99:
        if (!cc && value <= 3) f.CONT_ignition[id - 0x98] = value;
        break;
    case 0x9A:
        // One byte carries all the light switches: a value of 5 (bits 1 and 4) turns on the
        // beacon, strobe and landing lights and turns off the nav and taxi lights.
        f.nav_lite = (value & 2) ? 1 : 0;
        f.bea_lite = f.str_lite = (value & 1) ? 1 : 0;
        f.lan_lite = (value & 4) ? 1 : 0;
        f.tax_lite = (value & 8) ? 1 : 0;
        break;
    case 0xD7: stg.ice_pitot_heat = 1; break;
    case 0xC7: stg.ice_pitot_heat = 0; break;
    case 0xD6: stg.fuel_pump[0] = 1; break;
    case 0xC6: stg.fuel_pump[0] = 0; break;
    case 0xD9: stg.fuel_pump[1] = 1; break;
    case 0xC9: stg.fuel_pump[1] = 0; break;
    case 0xD2:
        // The call is made only while gear_handle disagrees with the switch, so repeating the same
        // identifier asks for nothing once the handle agrees.
        if (f.gear_handle) cockpit_io_imports.update_dashbool(20, 0);
        break;
    case 0xC2:
        if (!f.gear_handle) cockpit_io_imports.update_dashbool(20, 0);
        break;
    case 0x90:
        if (value == 1) con_key(62);
        if (value == 2) con_key(63);
        break;
    case 0xD5:
        if (mnw.eq_pfc_brake_tog) {
            // In toggle mode each press flips the brake, so it must be debounced; otherwise a
            // repeated report would undo it.
            if (dif_press()) f.parkbrake = f.parkbrake > 0.5f ? 0.0f : 1.0f;
        } else {
            // Each report pushes the end of the hold 1 s ahead of now, so the brake stays on while
            // reports keep coming.
            con_st.off_time = mnw.totl_time + 1.0f;
        }
        break;
    case 0x91:
    case 0x96:
        if (value == 1 || value == 2) f.CONT_cowl[id == 0x91 ? 0 : 1] = value == 1 ? 0.0f : 1.0f;
        break;
    case 0xB0:
    case 0xB1:
        // dif_press takes the shared stamp when it says yes, so it is asked only once the
        // identifier has matched.
        if (dif_press()) cockpit_io_imports.init_flt_0(608, 601);
        break;
    case 0xB5:
        if (dif_press()) con_key(0);
        break;
    case 0xB3:
        if (dif_press()) con_window(16);
        break;
    case 0xB4:
        if (dif_press()) con_window(4);
        break;
    case 0xB2:
        if (dif_press()) {
            // Window 0 is requested before the menu command is issued.
            MACIBM_startwind(0, "PFC");
            platform_imports.handlemenu(1500);
        }
        break;
    case 0xD4:
    case 0xC4:
        for (int e = 0; e < 8; e++) f.CONT_heat[e] = id == 0xD4 ? 1.0f : 0.0f;
        break;
    default: break;
    }

    // The hold mode's parking brake: on for 1 s after the last press.
    if (!mnw.eq_pfc_brake_tog) f.parkbrake = con_st.off_time > mnw.totl_time ? 1.0f : 0.0f;

    // The fuel selectors.
    static const int sel_pos[4] = {0, 1, 4, 2};
    // Raw positions 0, 1, 2, 3 become 0, 1, 4, 2. Limiting value to 3 keeps the table lookup in
    // range and leaves the higher values of 0x97 alone.
    if (id == 0x93 && value <= 3) con_st.lft_sel = sel_pos[value];
    if (id == 0x97 && value <= 3) con_st.rgt_sel = sel_pos[value];
    const bool left = con_st.lft_sel == 1 || con_st.lft_sel == 4;
    const bool right = con_st.rgt_sel == 2 || con_st.lft_sel == 4;
    // Both sides feeding give 4, one side gives its own number, none gives 0. The start state,
    // left 1 and right 2, therefore yields 4.
    stg.fuel_tank_sel = left && right ? 4 : right ? 2
                                        : left    ? 1
                                                  : 0;
    stg.fuel_tank_xfr = con_st.lft_sel == 2 ? 2 : con_st.rgt_sel == 1 ? 1
                                                                      : 0;
    if (id == 0x97 && value >= 0x10 && value <= 0x12) stg.fuel_tank_xfr = value - 0x10;
}

// ---------------------------------------------------------------------------
// Instrument knobs
// ---------------------------------------------------------------------------

void con_knobs(uint8_t id, uint8_t value)
{
    const bool turned = id == 0xF8 || id == 0xE8;
    const float dir = id == 0xF8 ? -1.0f : 1.0f;  // 0xF8 lowers, 0xE8 raises
    const float big = (value & 0x10) ? 2.0f : 1.0f;
    // Masking with 0xEF removes the fast bit before the range test: 0x13 is knob 3 turned fast,
    // while 0x23 still exceeds 5 and gives -1. Pairs with other identifiers also give -1, so
    // nothing below acts on them.
    const int knob = turned && (value & 0xEF) <= 5 ? (value & 0x0F) : -1;
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];

    if (knob == 0) {
        // One knob has two uses: with a radar altimeter it moves the bug by 5 or 10 ft, otherwise
        // it turns the card by 1 or 2 degrees, in the opposite sense.
        if (v.has_radalt)
            nav.radalt_bug_ft = fltlim(nav.radalt_bug_ft + dir * 5.0f * big, 0.0f, 2500.0f);
        else
            nav.CARD_mag[2] = con_wrap360(nav.CARD_mag[2] - dir * big);
    }
    // A fast turn moves the heading by 3 degrees here, not by the doubled step of the other knobs.
    if (knob == 2) nav.hdg_hold_mag = con_wrap360(nav.hdg_hold_mag + dir * (big > 1.0f ? 3.0f : 1.0f));
    if (knob == 3)
        nav.baro_setting_HG = fltlim(nav.baro_setting_HG + dir * 0.005f * big, 0.0f, 35.0f);

    // At most one of a, b and c is nonzero, since a pair names a single knob.
    const float a = knob == 1 ? dir * big : 0.0f;
    const float b = knob == 4 ? dir * big : 0.0f;
    const float c = knob == 5 ? dir * big : 0.0f;
    // With an HSI, knob 1 sets the first course and knobs 4 and 5 both set the second. Without
    // one, knob 1 shifts the gyro drift, 4 and 5 take one course each, and all the signs are
    // reversed.
    if (v.has_hsi) {
        if (a != 0.0f) nav.OBS_mag[0] = con_wrap360(nav.OBS_mag[0] + a);
        if (b + c != 0.0f) nav.OBS_mag[1] = con_wrap360(nav.OBS_mag[1] + b + c);
    } else {
        if (a != 0.0f) f.dg_drift[0] = con_wrap360(f.dg_drift[0] - a);
        if (b != 0.0f) nav.OBS_mag[0] = con_wrap360(nav.OBS_mag[0] - b);
        if (c != 0.0f) nav.OBS_mag[1] = con_wrap360(nav.OBS_mag[1] - c);
    }
}

// ---------------------------------------------------------------------------
// Radio heads, DME, transponder
// ---------------------------------------------------------------------------

void con_swap(int* a, int* b)
{
    const int t = *a;
    *a = *b;
    *b = t;
}

// Choosing the source that is already selected switches to 99 instead.
void con_audio(int sel) { nav.audio_sel = nav.audio_sel == sel ? 99 : sel; }

// The remainder of a negative number is negative in C++, hence the added 1000: -10 becomes 990,
// and 1005 becomes 5.
int con_wrap999(int v) { return ((v % 1000) + 1000) % 1000; }

void con_radios(uint8_t id, uint8_t value)
{
    const int head = id & 0x0F;
    const bool is_head = (id & 0xF0) == 0xF0 || (id & 0xF0) == 0xE0;
    const int dir = (id & 0xF0) == 0xF0 ? -1 : 1;

    // dif_press stands last so that only a real button event uses up the stamp. Buttons are
    // accepted from both the 0xF0 and the 0xE0 group.
    if (is_head && (head <= 3 || head == 5) && value <= 2 && dif_press()) {
        // Each head owns three consecutive cases: head 2 with value 1 is case 7, the COM2 swap.
        // Head 4 is excluded above, so 12 to 14 do not occur.
        switch (head * 3 + value) {
        case 0: nav.power[0] = !nav.power[0]; break;  // COM1
        case 1: con_swap(&nav.Cfreq[0], &nav.CfreqSTDBY[0]); break;
        case 2: con_audio(10); break;
        case 3: con_st.show_rad1 = !con_st.show_rad1; break;  // NAV1
        case 4: con_swap(&nav.Nfreq[0], &nav.NfreqSTDBY[0]); break;
        case 5: con_audio(0); break;
        case 6: nav.power[1] = !nav.power[1]; break;  // COM2
        case 7: con_swap(&nav.Cfreq[1], &nav.CfreqSTDBY[1]); break;
        case 8: con_audio(11); break;
        case 9: con_st.show_rad2 = !con_st.show_rad2; break;  // NAV2
        case 10: con_swap(&nav.Nfreq[1], &nav.NfreqSTDBY[1]); break;
        case 11: con_audio(1); break;
        case 15: nav.power[2] = !nav.power[2]; break;  // ADF
        case 16: con_swap(&nav.Nfreq[2], &nav.NfreqSTDBY[2]); break;
        case 17: con_audio(2); break;
        default: break;
        }
    }
    // Knob turns are not debounced, because quick clicks within 0.15 s of each other would be
    // lost. Value 3 moves one step in place 1, value 4 five steps in place 2.
    if (is_head && head <= 3 && (value == 3 || value == 4)) {
        const int step = value == 3 ? dir : dir * 5;
        const int place = value == 3 ? 1 : 2;
        if (head == 0) cockpit_io_imports.com_inc(&nav.CfreqSTDBY[0], step, place);
        if (head == 2) cockpit_io_imports.com_inc(&nav.CfreqSTDBY[1], step, place);
        if (head == 1) cockpit_io_imports.nav_inc(&nav.NfreqSTDBY[0], step, place);
        if (head == 3) cockpit_io_imports.nav_inc(&nav.NfreqSTDBY[1], step, place);
    }
    if (is_head && head == 5) {
        if (value == 3 || value == 4) {
            nav.NfreqSTDBY[2] = con_wrap999(nav.NfreqSTDBY[2] + dir * (value == 3 ? 20 : 1));
            // The standby display shows either the timer or the frequency, so tuning brings the
            // frequency back into view.
            con_st.adf_timer_showing = 0;
        }
        if (id == 0xF5 && value >= 5 && value <= 7 && dif_press()) {
            if (value == 5) con_st.adf_ant = !con_st.adf_ant;
            if (value == 6) con_st.adf_bfo = !con_st.adf_bfo;
            if (value == 7) {
                // The same button starts and stops the count. Both bring the timer into view, and
                // the elapsed time is kept.
                con_st.adf_timer_running = !con_st.adf_timer_running;
                con_st.adf_timer_showing = 1;
            }
        }
        // Needs no debounce, since clearing twice gives the same result. A running timer goes on
        // counting from 0.
        if (id == 0xF5 && value == 8) {
            con_st.adf_timer_sec = 0.0f;
            con_st.adf_timer_showing = 1;
        }
    }

    if (id == 0xF4) {
        if (value == 7) nav.DME_mode = 0;
        if (value == 8) nav.DME_mode = 1;
        if (value == 1) nav.DME_mode = 2;
        // Values 5 and 6 switch the DME on and choose NAV radio 0 or 1 as its source; value 0
        // switches it off.
        if (value == 5 || value == 6) {
            nav.power[5] = 1;
            nav.DME_01 = value - 5;
        }
        if (value == 0) nav.power[5] = 0;
    }
    if ((id == 0xF4 || id == 0xE4) && (value == 3 || value == 4))
        cockpit_io_imports.nav_inc(&nav.Nfreq[5], value == 3 ? dir : dir * 5, value == 3 ? 1 : 2);
    if ((id == 0xF4 || id == 0xE4) && value == 9) nav.RMIsel = id == 0xF4 ? 1 : 0;

    if ((id == 0x94 || id == 0xF7) && value <= 4) stg.tran_mode = value;
    // The transponder knobs use values 5 to 8, passed on as digit places 1 to 4. They do not
    // overlap the mode values 0 to 4 above.
    if ((id == 0xF7 || id == 0xE7) && value >= 5 && value <= 8)
        cockpit_io_imports.xpn_inc(&nav.transponder, dir, value - 4);
    if (id == 0xF7 && value == 9) cockpit_io_imports.update_XPNDR(1);
}

// ---------------------------------------------------------------------------
// Navigation selectors
// ---------------------------------------------------------------------------

void con_selectors(uint8_t id, uint8_t value)
{
    const bool sel = id == 0xF9 || id == 0xE9;
    const float dir = id == 0xF9 ? -1.0f : 1.0f;
    // Some values of 0xF9 and 0xE9 mean different things with and without the centre console, so
    // the two blocks exclude each other.
    if (sel && !mnw.eq_pfc_centercon) {
        if (id == 0xF9 && value == 1 && dif_press()) nav.HSIsel = (nav.HSIsel + 1) % 3;
        if (id == 0xF9 && value == 7) nav.OBS_mag[4] = nav.sel_crs_mag[4];
        if (value >= 10 && value <= 12) {
            static const int gps_f9[3] = {3, -2, 1};
            // The two directions send the same number with opposite sign: value 11 gives -2 from
            // 0xF9 and 2 from 0xE9.
            cockpit_io_imports.update_GPS(id == 0xF9 ? gps_f9[value - 10] : -gps_f9[value - 10]);
        }
    }
    if (sel && mnw.eq_pfc_centercon) {
        // Coarse and fine speed knobs: 10 and 1 in knots, or 0.1 and 0.01 while the hold value is
        // a Mach number.
        if (value == 11) nav.asi_hold_kts_mac += dir * (nav.km_is_mach ? 0.1f : 10.0f);
        if (value == 12) nav.asi_hold_kts_mac += dir * (nav.km_is_mach ? 0.01f : 1.0f);
        if (id == 0xF9 && value == 10) nav.baro_setting_HG = 29.92f;
    }
    veh[0].has_hdg_set = veh[0].has_vvi_set = veh[0].has_alt_set = 1;
    if (sel && value == 15) {
        // Rounding after the step brings an odd setting onto whole hundreds: 1240 turned up
        // becomes 1340 and then 1300. The altitude in use follows the dial at once.
        nav.alt_hold_ft_dial = con_round100(nav.alt_hold_ft_dial + dir * 100.0f);
        nav.alt_hold_ft_use = nav.alt_hold_ft_dial;
    }
    if (sel && value == 16)
        nav.vvi_hold_fpm = fltlim(con_round100(nav.vvi_hold_fpm + dir * 100.0f), -9900.0f, 9900.0f);
}

// ---------------------------------------------------------------------------
// Autopilot panel
// ---------------------------------------------------------------------------

int con_auto_code(uint8_t id, uint8_t value)
{
    if (id == 0xF6) {
        static const int f6[10] = {1, 4, 6, 8, 9, 10, 11, 12, 13, 14};
        return value <= 9 ? f6[value] : 0;
    }
    // These are the releases of three 0xF6 buttons: values 1, 2 and 9 give 4, 6 and 14 when
    // pressed and 5, 7 and 15 here. con_auto_action uses each couple to set and clear a held
    // state.
    if (id == 0xE6) return value == 1 ? 5 : value == 2 ? 7
                                        : value == 9   ? 15
                                                       : 0;
    if (id == 0xF9) {
        switch (value) {
        case 13: return 2;
        case 14: return 3;
        case 0: return 16;
        // Without the centre console con_selectors uses the same pair to step HSIsel and takes the
        // dif_press stamp first, so code 17 gets through only when the centre console is present.
        case 1: return 17;
        case 7: return 18;
        case 9: return 19;
        case 8: return 20;
        default: return 0;
        }
    }
    if (id == 0x9C) {
        int code = 0;
        // Later tests override earlier ones: bit 4 beats bit 8, and a change of bit 1 beats both.
        // A value of 5 with the throttle switch previously off gives 23, not 22.
        if (value & 8) code = 21;
        if (value & 4) code = 22;
        // Set directly from the switch position, so it follows every report and does not pass
        // through the debounce.
        stg.ice_all = (value & 2) ? 1 : 0;
        const int on = value & 1;
        // The autothrottle bit is reported as a level. Comparing it with the last one yields a
        // code only when it changes.
        if (on && !con_st.old_auto_throt) code = 23;
        if (!on && con_st.old_auto_throt) code = 24;
        con_st.old_auto_throt = on;
        return code;
    }
    return 0;
}

void con_auto_action(int code)
{
    const veh_struct& v = veh[0];
    switch (code) {
    case 8:
        // Without a flight director this button does nothing. Otherwise it turns mode 0 to 1, and
        // 1 or 2 to 0; higher modes are left alone.
        if (v.has_SC_fd || v.has_DC_fd) {
            if (nav.mode_fdir == 0) {
                nav.mode_fdir = 1;
            } else if (nav.mode_fdir == 1 || nav.mode_fdir == 2) {
                nav.mode_fdir = 0;
                con_key(9);
            }
        }
        break;
    case 1:
        // The first press goes straight from 0 to 2; after that it alternates between 2 and 1.
        if (nav.mode_fdir == 0 || nav.mode_fdir == 1) nav.mode_fdir = 2;
        else if (nav.mode_fdir == 2) nav.mode_fdir = 1;
        break;
    case 2: nav.mode_alt_ = 14; break;
    case 3:
        nav.alt_hold_ft_use = nav.alt_hold_ft_dial;
        nav.mode_alt_ = 15;
        break;
    case 9:
        // Takes the altitude indicated now as the target before the key is sent, leaving the dial
        // unchanged.
        nav.alt_hold_ft_use = flt[0].h_ind_ft;
        con_key(15);
        break;
    case 10: con_key(11); break;
    case 11: con_key(18); break;
    case 12: con_key(20); break;
    case 13: nav.loc_is_back = !nav.loc_is_back; break;
    case 4: con_st.dn_trimming = 1; break;
    case 5: con_st.dn_trimming = 0; break;
    case 6: con_st.up_trimming = 1; break;
    case 7: con_st.up_trimming = 0; break;
    case 14: con_st.but_testing = 1; break;
    case 15: con_st.but_testing = 0; break;
    case 17:
        // Pushes each engine to full forward throttle, bounded by both the engine count and eight
        // slots.
        for (int e = 0; e < v.num_engines && e < 8; e++) set_thro(e, v.throt_max_FWD);
        break;
    case 21:
        // Leaves only mode 10; any other throttle mode stays as it is.
        if (nav.mode_thro == 10) nav.mode_thro = 9;
        break;
    case 22: stg.yaw_damper_on = !stg.yaw_damper_on; break;
    case 23: nav.mode_thro = 10; break;
    case 24: nav.mode_thro = 9; break;
    default: break;
    }
}

void con_autopilot(uint8_t id, uint8_t value)
{
    // Counts decoded pairs, not time, so the repeat rate of held trim buttons below depends on how
    // much the console sends.
    con_st.call = (con_st.call + 1) % 10000;
    const int code = con_auto_code(id, value);
    if (code && dif_press()) {
        // The hundreds rise with each accepted press, so the same button twice gives two different
        // numbers: code 8 after 108 records 208. Past 900 the hundreds restart at 0. Codes with no
        // action of their own are recorded too.
        int rec = net.last_PFC_auto_button_input / 100 * 100 + 100;
        if (rec >= 1000) rec = 0;
        net.last_PFC_auto_button_input = rec + code;
        con_auto_action(code);
    }

    // While the test button is held, every pair moves the timeout on, so the test ends 1 s after
    // the last pair decoded before release.
    if (con_st.but_testing) nav.auto_test_timeout = mnw.totl_time + 1.0f;
    // The press itself adds 100 ft at once, and holding adds another 100 ft whenever the pair
    // counter is a multiple of 30. If both apply to one pair, only one step is made.
    if ((con_st.up_trimming && con_st.call % 30 == 0) || code == 6) {
        nav.alt_hold_ft_dial += 100.0f;
        nav.alt_hold_ft_use = nav.alt_hold_ft_dial;
    }
    if ((con_st.dn_trimming && con_st.call % 30 == 0) || code == 4) {
        nav.alt_hold_ft_dial -= 100.0f;
        nav.alt_hold_ft_use = nav.alt_hold_ft_dial;
    }
}

}  // namespace

int dif_press()
{
    // A refused press leaves the stamp alone, so repeated reports cannot lock a control out: after
    // a press at 10.00 s, one at 10.10 is refused and one at 10.16 accepted.
    if (mnw.real_time - con_st.press_time > 0.15f) {
        con_st.press_time = mnw.real_time;
        return 1;
    }
    return 0;
}

void con_switches(uint8_t id, uint8_t value)
{
    // Every handler sees every pair, and the order counts: an earlier one that takes the dif_press
    // stamp blocks the later ones for the same pair.
    con_electrical(id, value);
    con_knobs(id, value);
    con_radios(id, value);
    con_selectors(id, value);
    con_autopilot(id, value);
}
