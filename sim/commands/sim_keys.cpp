// The simulator's keyboard commands: every key, joystick button, console
// switch, network character and plug-in key stroke arrives here as a mode
// and a key. Commands act on the user's aircraft (slot 0) and the shared
// records; many pass on to the menu commands so that a key and its menu
// item do the same thing.
#include <cstring>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "panel/instruments/instruments.h"
#include "panel/panel.h"
#include "records/rec_net.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "screens/screens.h"
#include "sim/sim_local.h"

namespace {

// Modes of a key.
enum { KEY_PLAIN = 0,
       KEY_SPECIAL = 1,
       KEY_ISSUED = 2,
       KEY_CONTROL = 3,
       KEY_LEVER = 4 };

// Special-key codes.
enum {
    SK_TAB = 12288,
    SK_PAD1 = 21248,
    SK_PAD2 = 21504,
    SK_PAD3 = 21760,
    SK_PAD4 = 22016,
    SK_PAD5 = 22272,
    SK_PAD6 = 22528,
    SK_PAD8 = 23296,
    SK_LEFT = 31488,
    SK_RIGHT = 31744,
    SK_DOWN = 32000,
    SK_UP = 32256,
    SK_SHIFT_UP = 50000,
    SK_SHIFT_LEFT = 50001,
    SK_SHIFT_DOWN = 50002,
    SK_SHIFT_RIGHT = 50003,
};

constexpr int ZOOM_IN = 31745, ZOOM_OUT = 31746;
constexpr int AP_OFF = 9;         // autopilot mode code of a mode that is off
constexpr int FAILED = 6;         // a failure slot that has struck
constexpr int FAIL_ENGINE0 = 78;  // failure slot of engine 0

int toggled(int v) { return v == 0 ? 1 : 0; }
char toggled_chr(char v) { return v == 0 ? 1 : 0; }

// The engine slots a command walks: the aircraft's count within the record.
int engine_count() { return intlim(veh[0].num_engines, 0, FLT_ENGINES); }

// ===========================================================================
// Lever keys (mode 4)
// ===========================================================================

float prop_step() { return 0.05f * (veh[0].RSC_redline_PROP - veh[0].RSC_mingreen_PROP); }

void prop_lever(int e, float sign)
{
    const int type = veh[0].prop_type[e];
    if (type == 1 || type == 7)
        set_prop(e, flt[0].CONT_prop_rsc[e] + sign * prop_step());
    else if (type == 2 || type == 3)
        set_ptch(e, flt[0].POINT_pitch_deg_ref[e] + sign * 1.0f);
}

void lever_key(int code)
{
    if (!mnw.eq_FLthroquad) {
        const int n = intlim(veh[0].num_thrustpoints, 0, FLT_ENGINES);
        for (int e = 0; e < n; e++) {
            switch (code) {
            case 50:
            case 51:
                if (have_this_part(0, e, 0))
                    set_thro(e, flt[0].CONT_thro_ref[e] + (code == 50 ? -0.05f : 0.05f));
                break;
            case 54:
            case 55:
                prop_lever(e, code == 54 ? -1.0f : 1.0f);
                break;
            case 58:
            case 59:
                if (have_this_part(0, e, 0))
                    set_mixt(e, flt[0].CONT_mixt[e] + (code == 58 ? -0.05f : 0.05f));
                break;
            default:
                break;
            }
        }
        return;
    }
    // A throttle quadrant: one lever of one of the first four engines per key.
    for (int k = 0; k < 4; k++) {
        if (code == 50 + k) set_thro(k, flt[0].CONT_thro_ref[k] - 0.05f);
        if (code == 62 + k) set_thro(k, flt[0].CONT_thro_ref[k] + 0.05f);
        if (code == 54 + k) set_prop(k, flt[0].CONT_prop_rsc[k] - prop_step());
        if (code == 66 + k) set_prop(k, flt[0].CONT_prop_rsc[k] + prop_step());
        if (code == 58 + k) set_mixt(k, flt[0].CONT_mixt[k] - 0.05f);
        if (code == 70 + k) set_mixt(k, flt[0].CONT_mixt[k] + 0.05f);
    }
}

// ===========================================================================
// Control keys (mode 3)
// ===========================================================================

// Index of c in the eight engine keys of a row, or -1.
int engine_key(const char* row, char c)
{
    for (int e = 0; e < 8; e++)
        if (row[e] == c) return e;
    return -1;
}

void swap_int(int* a, int* b)
{
    const int t = *a;
    *a = *b;
    *b = t;
}

void control_key(char c)
{
    int e = engine_key("12345678", c);
    if (e >= 0) stg.start_time[e] = mnw.totl_time + 0.2f;
    e = engine_key("QWERTYUI", c);
    if (e >= 0) flt[0].CONT_ignition[e] = intlim(flt[0].CONT_ignition[e] - 1, 0, 3);
    e = engine_key("ASDFGHJK", c);
    if (e >= 0) flt[0].CONT_ignition[e] = intlim(flt[0].CONT_ignition[e] + 1, 0, 3);
    e = engine_key("ZXCVBNM,", c);
    if (e >= 0) stg.fuel_pump[e] = toggled(stg.fuel_pump[e]);

    switch (c) {
    case 'O': stg.battery = toggled(stg.battery); break;
    case 'P': stg.avionics = toggled(stg.avionics); break;
    case 'L':
        for (int g = 0; g < STG_ENGINES; g++) stg.generator[g] = toggled(stg.generator[g]);
        break;
    case 'u':
        if (flt[0].gear_handle != 0) update_dashbool(20, 0);
        break;
    case 'd':
        if (flt[0].gear_handle == 0) update_dashbool(20, 0);
        break;
    case 'f': rel.fail_key_hit = 1; break;
    case 'c': update_dashbool(446, 0); break;
    case '\'':
        for (int en = 0; en < engine_count(); en++)
            if (eng_has_fadec(0, en)) stg.fadec_on[en] = toggled(stg.fadec_on[en]);
        break;
    case '?': flt[0].lan_lite = toggled(flt[0].lan_lite); break;
    case 'p': update_GPS(10); break;
    case 'a': update_GPS(11); break;
    case 's': update_GPS(12); break;
    case 'g': update_GPS(13); break;
    case 'h': update_GPS(-1); break;
    case 'j': update_GPS(1); break;
    case 'k': update_GPS(-2); break;
    case 'l': update_GPS(2); break;
    case 'z': update_GPS(-3); break;
    case 'x': update_GPS(3); break;
    case 'v': nav.baro_setting_HG = fltlim(nav.baro_setting_HG - 0.01f, 0.0f, 35.0f); break;
    case 'b': nav.baro_setting_HG = fltlim(nav.baro_setting_HG + 0.01f, 0.0f, 35.0f); break;
    case '9': swap_int(&nav.Nfreq[0], &nav.NfreqSTDBY[0]); break;
    case '0': swap_int(&nav.Nfreq[1], &nav.NfreqSTDBY[1]); break;
    case '_': swap_int(&nav.Cfreq[0], &nav.CfreqSTDBY[0]); break;
    case '=': swap_int(&nav.Cfreq[1], &nav.CfreqSTDBY[1]); break;
    case ' ': MOV_toggle(); break;
    case '-': SIM_screenshot(); break;
    case '{': nav.audio_sel = 0; break;
    case '}': nav.audio_sel = 1; break;
    case '[': nav.audio_sel = 2; break;
    case ']': nav.audio_sel = 3; break;
    case '<': ren.pan_brt = fltlim(ren.pan_brt - 0.1f, 0.0f, 1.0f); break;
    case '>': ren.pan_brt = fltlim(ren.pan_brt + 0.1f, 0.0f, 1.0f); break;
    case '/': APPLICATION_handlemenu(1803); break;
    case 'n': APPLICATION_handlemenu(1819); break;
    case 'm': APPLICATION_handlemenu(1818); break;
    case '.': APPLICATION_handlemenu(1805); break;
    case 'q': APPLICATION_handlemenu(1512); break;
    case 'e': APPLICATION_handlemenu(1513); break;
    case '`': APPLICATION_handlemenu(1532); break;
    default: break;
    }

    // The map tabs: the tab first, then the map opens on it.
    const char* tabs = "wrtyio";
    for (int t = 0; t < 6; t++) {
        if (c != tabs[t]) continue;
        stg.mapW_tab = t;
        APPLICATION_handlemenu(1200);
    }
}

// ===========================================================================
// Special keys (mode 1)
// ===========================================================================

void yoke_step(float* v, float d) { *v = fltlim(*v + d, -1.0f, 1.0f); }

void special_key(int code)
{
    if (code == SK_TAB) {
        stl.show_text_disp = toggled_chr(stl.show_text_disp);
        stl.show_checklist = toggled_chr(stl.show_checklist);
    }
    if (mnw.top_win == 0) {
        switch (code) {
        case SK_PAD5: mnw.YK_roll = mnw.YK_hdng = 0.0f; break;
        case SK_PAD2: yoke_step(&mnw.YK_ptch, 0.05f); break;
        case SK_PAD8: yoke_step(&mnw.YK_ptch, -0.05f); break;
        case SK_PAD4: yoke_step(&mnw.YK_roll, -0.05f); break;
        case SK_PAD6: yoke_step(&mnw.YK_roll, 0.05f); break;
        case SK_PAD1: yoke_step(&mnw.YK_hdng, -0.05f); break;
        case SK_PAD3: yoke_step(&mnw.YK_hdng, 0.05f); break;
        default: break;
        }
    }
    const bool arrow = code == SK_LEFT || code == SK_RIGHT || code == SK_DOWN || code == SK_UP;
    const bool shift_arrow = code >= SK_SHIFT_UP && code <= SK_SHIFT_RIGHT;
    if (arrow && mnw.top_win == 0 && atc.menu_up) {
        if (code == SK_UP) atc.sel_j--;
        if (code == SK_DOWN) atc.sel_j++;
        if (code == SK_LEFT) atc.sel_i--;
        if (code == SK_RIGHT) atc.sel_i++;
    } else if (arrow || shift_arrow) {
        handle_pan_zoom(code);
    }
}

// ===========================================================================
// Fixed keys: blank and Return (modes 0 and 2, flight window)
// ===========================================================================

void release_or_fire()
{
    if (stg.car_inprog)
        stg.car_inprog = 0;
    else if (stg.tow_inprog)
        stg.tow_inprog = 0;
    else if (stg.win_inprog)
        stg.win_inprog = 0;
    else
        start_fire();
}

void clear_chat_line()
{
    net.str_mess_snd[0] = 0;
    g_cs_input[0] = 0;
}

void atc_menu_act()
{
    plot_atc_options(1);
    return_hit = 0;
}

void return_key()
{
    if (has_multiplayer()) {
        // An ATC menu opened before the peers appeared is still answered by
        // Return, so it is never left standing over the view.
        if (!mnw.typing_message && atc.menu_up) {
            atc_menu_act();
            return;
        }
        if (!mnw.typing_message) {
            mnw.typing_message = 1;
        } else {
            mnw.typing_message = 0;
            net.str_mess_snd[NET_MESS_DIM - 1] = 0;
            const int length = (int)strnlen(net.str_mess_snd, NET_MESS_DIM - 1);
            // a line closed with nothing typed says nothing to the peers
            if (length > 0)
                for (int slot = 0; slot <= 8; slot++) NET_send("MESS", net.str_mess_snd, length + 1, slot);
        }
        clear_chat_line();
        return;
    }
    // The peers fell silent while a line was open: this Return only closes
    // the line, so that the keys work again.
    if (mnw.typing_message) {
        mnw.typing_message = 0;
        clear_chat_line();
        return;
    }
    if (!atc.menu_up) {
        atc.menu_up = 1;
        atc.menu_level = 0;
    } else {
        atc_menu_act();
    }
}

// ===========================================================================
// Map commands (modes 0 and 2)
// ===========================================================================

// The autopilot mode `mode` switched by its key: on when another mode is on,
// else off.
void ap_toggle(int* field, int mode) { *field = (*field != mode) ? mode : AP_OFF; }

float deg_wrap(float v) { return fltwrap(v, 0.0f, 360.0f); }

// The approach button: the localizer and the glide slope armed together,
// as every panel's APR arms them: with the glide slope alone armed the
// aircraft flew down the slope on whatever heading it held, never onto the
// runway's line. A course already armed or flown is kept. A second press lets the
// approach go: the glide slope, and the localizer while it is only armed; a
// course the aircraft already flies stays flown.
void approach_toggle()
{
    if (nav.mode_vnav == 20 || nav.mode_vnav == 21) {
        nav.mode_vnav = AP_OFF;
        if (nav.mode_hnav == 18) nav.mode_hnav = AP_OFF;
        return;
    }
    nav.mode_vnav = 20;
    if (nav.mode_hnav != 19) nav.mode_hnav = 18;
}

// Request value of flap detent d.
float flap_request(int d, int last)
{
    const float* dn = veh[0].flap_dn;
    if (dn[0] == dn[last]) return 0.5f;
    return (dn[d] - dn[0]) / (dn[last] - dn[0]);
}

void flap_step(int dir)
{
    const int last = intlim(veh[0].flap_detents, 0, 7);
    int cur = 0;
    float best = 9.9f;
    for (int d = 0; d <= last; d++) {
        const float dist = flt_abs(flap_request(d, last) - flt[0].flap_rqst);
        if (dist < best) {
            best = dist;
            cur = d;
        }
    }
    flt[0].flap_rqst = flap_request(intlim(cur + dir, 0, last), last);
}

// The target aircraft: a slot 1 ... N - 1 of the N handled, stepped and
// wrapped; with no other aircraft the slot stays a valid one as it was.
void target_step(int dir)
{
    const int handled = intlim(AVPGetNumberPlanesToHandle(stg.numacf, 0), 0, FLT_SLOTS);
    if (handled - 1 >= 1)
        stg.p_targ = intwrap(stg.p_targ + dir, 1, handled - 1);
    else
        stg.p_targ = intlim(stg.p_targ, 0, FLT_SLOTS - 1);
}

// The view one step further round to the left (dir -1) or right (+1).
int turned_view(int dir)
{
    static const int left[] = {1505, 1507, 1509, 1511, 1510, 1508, 1506, 1500};
    static const int right[] = {1506, 1508, 1510, 1511, 1509, 1507, 1505, 1500};
    const int* ring = dir < 0 ? left : right;
    for (int i = 0; i < 8; i++)
        if (ren.view_type_act == ring[i]) return ring[(i + 1) % 8];
    return ring[0];
}

void speedbrake_step(float d)
{
    const float lo = veh[0].sbrk_on_td_EQ ? -0.5f : 0.0f;
    flt[0].sbrk_rqst = fltlim(flt[0].sbrk_rqst + d, lo, 1.0f);
}

void map_command(int i)
{
    const int held = mnw.any_key_is_down;
    switch (i) {
    case 1:
        if (veh[0].rev_thrust_EQ) {
            const int m = flt[0].CONT_prop_mode[0] == 3 ? 1 : 3;
            for (int e = 0; e < engine_count(); e++) {
                if (flt[0].fail_stat[FAIL_ENGINE0 + e] == FAILED) continue;
                flt[0].CONT_thro_ref[e] = 0.01f;
                flt[0].CONT_prop_mode[e] = m;
            }
        }
        break;
    case 2: update_dashbool(11, 0); break;
    case 3: flt[0].parkbrake = flt[0].parkbrake < 0.01f ? 0.5f : 0.0f; break;
    case 4: flt[0].parkbrake = flt[0].parkbrake < 0.01f ? 1.0f : 0.0f; break;
    case 5: update_dashbool(20, 0); break;
    case 6: update_XPNDR(1); break;
    case 7: mnw.zulu_time = fltwrap(mnw.zulu_time - 240.0f, 0.0f, 86400.0f); break;
    case 8: mnw.zulu_time = fltwrap(mnw.zulu_time + 240.0f, 0.0f, 86400.0f); break;
    case 9:
        nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = AP_OFF;
        nav.loc_is_back = 0;
        break;
    case 10: ap_toggle(&nav.mode_thro, 10); break;
    case 11:
    case 12: ap_toggle(&nav.mode_hdng, i); break;
    case 13:
    case 14:
    case 15:
    case 16:
    case 17: ap_toggle(&nav.mode_alt_, i); break;
    case 18: nav.mode_hnav = (nav.mode_hnav == 18 || nav.mode_hnav == 19) ? AP_OFF : 18; break;
    case 20: approach_toggle(); break;
    case 22: target_step(-1); break;
    case 23: target_step(1); break;
    case 24: nav.hdg_hold_mag = deg_wrap(nav.hdg_hold_mag - 1.0f); break;
    case 25: nav.hdg_hold_mag = deg_wrap(nav.hdg_hold_mag + 1.0f); break;
    case 26: APPLICATION_handlemenu(1533); break;
    case 27: APPLICATION_handlemenu(1535); break;
    case 28: nav.OBS_mag[0] = deg_wrap(nav.OBS_mag[0] - 1.0f); break;
    case 29: nav.OBS_mag[0] = deg_wrap(nav.OBS_mag[0] + 1.0f); break;
    case 30: nav.OBS_mag[1] = deg_wrap(nav.OBS_mag[1] - 1.0f); break;
    case 31: nav.OBS_mag[1] = deg_wrap(nav.OBS_mag[1] + 1.0f); break;
    case 62: flap_step(-1); break;
    case 63: flap_step(1); break;
    case 64:
    case 65:
        for (int e = 0; e < engine_count(); e++) flt[0].CONT_heat[e] = i == 64 ? 0.0f : 1.0f;
        break;
    case 66: speedbrake_step(-0.5f); break;
    case 67: speedbrake_step(0.5f); break;
    case 68: update_trims(32, held); break;
    case 69: update_trims(34, held); break;
    case 70: update_trims(29, held); break;
    case 71: update_trims(31, held); break;
    case 72: update_trims(26, held); break;
    case 73: update_trims(24, held); break;
    case 74: APPLICATION_handlemenu(1500); break;
    case 75: APPLICATION_handlemenu(1501); break;
    case 76: APPLICATION_handlemenu(turned_view(-1)); break;
    case 77: APPLICATION_handlemenu(turned_view(1)); break;
    case 78: APPLICATION_handlemenu(1511); break;
    case 79: APPLICATION_handlemenu(1515); break;
    case 80: APPLICATION_handlemenu(1516); break;
    case 81: APPLICATION_handlemenu(1518); break;
    case 82: APPLICATION_handlemenu(1519); break;
    case 83: APPLICATION_handlemenu(1520); break;
    case 84: APPLICATION_handlemenu(1521); break;
    case 85: APPLICATION_handlemenu(1525); break;
    case 86: APPLICATION_handlemenu(1524); break;
    case 87: APPLICATION_handlemenu(1530); break;
    case 88: APPLICATION_handlemenu(1531); break;
    case 89: handle_pan_zoom(ZOOM_IN); break;
    case 90: handle_pan_zoom(ZOOM_OUT); break;
    case 91: APPLICATION_handlemenu(1802); break;
    case 92: APPLICATION_handlemenu(1534); break;
    case 93: APPLICATION_handlemenu(1522); break;
    case 94: ren.hud_brt = ren.hud_brt < 0.75f ? 1.0f : 0.5f; break;
    case 95: stg.tran_mode = intlim(stg.tran_mode - 1, 0, STG_TRAN_MODES - 1); break;
    case 96: stg.tran_mode = intlim(stg.tran_mode + 1, 0, STG_TRAN_MODES - 1); break;
    default: break;
    }
    // The radio steppers: megahertz down, up, kilohertz down, up (COM,
    // NAV); digits down and up (ADF, transponder).
    static const int mhz_khz[4][2] = {{-1, 1}, {1, 1}, {-5, 2}, {5, 2}};
    if (i >= 32 && i <= 47) {
        const int r = (i - 32) / 4, k = (i - 32) % 4;
        const int d = mhz_khz[k][0], part = mhz_khz[k][1];
        if (r == 0) COMinc(&nav.Cfreq[0], d, part);
        if (r == 1) NAVinc(&nav.Nfreq[0], d, part);
        if (r == 2) COMinc(&nav.Cfreq[1], d, part);
        if (r == 3) NAVinc(&nav.Nfreq[1], d, part);
    }
    if (i >= 48 && i <= 53) ADFinc(&nav.Nfreq[2], (i - 48) % 2 ? 1 : -1, (i - 48) / 2 + 1);
    if (i >= 54 && i <= 61) XPNinc(&nav.transponder, (i - 54) % 2 ? 1 : -1, (i - 54) / 2 + 1);
}

// The order in which the map commands of the flight window run.
constexpr int flight_order[] = {
    1,
    6,
    2,
    5,
    3,
    4,
    7,
    8,
    22,
    23,
    24,
    25,
    28,
    29,
    30,
    31,
    32,
    33,
    34,
    35,
    36,
    37,
    38,
    39,
    40,
    41,
    42,
    43,
    44,
    45,
    46,
    47,
    48,
    49,
    50,
    51,
    52,
    53,
    54,
    55,
    56,
    57,
    58,
    59,
    60,
    61,
    62,
    63,
    64,
    65,
    66,
    67,
    68,
    69,
    70,
    71,
    72,
    73,
    76,
    77,
    74,
    75,
    78,
    79,
    80,
    81,
    82,
    83,
    84,
    93,
    86,
    85,
    87,
    88,
    26,
    92,
    27,
    91,
    94,
    95,
    96,
    9,
    10,
    11,
    12,
    13,
    14,
    15,
    16,
    17,
    18,
    20,
};

// Whether the character of `key` (its low byte) invokes map command i. A
// zero byte is no key, so a command issued with key 0 runs nothing.
bool key_runs(int key, int i)
{
    const unsigned char k = (unsigned char)(key & 0xFF);
    return k != 0 && (unsigned char)mnw.key[i] == k;
}

}  // namespace

void APPLICATION_handlekey(int mode, int key)
{
    if (mode < KEY_PLAIN || mode > KEY_LEVER) return;
    if (mode == KEY_LEVER) {
        lever_key(key);
        return;
    }
    if (mode == KEY_CONTROL) {
        control_key((char)(key & 0xFF));
        return;
    }
    if (mode == KEY_SPECIAL) special_key(key);

    const int chr = key & 0xFF;
    // Escape closes the ATC menu, whatever else is open.
    if (chr == 27 && mode == KEY_PLAIN && mnw.top_win == 0 && atc.menu_up) {
        atc.menu_up = 0;
        return;
    }
    if (mnw.typing_message && chr != 13) return;
    if (mode != KEY_PLAIN && mode != KEY_ISSUED) return;

    if (key_runs(key, 89)) map_command(89);
    if (key_runs(key, 90)) map_command(90);
    if ((mnw.top_win == 0 || mnw.top_win == 19) && key_runs(key, 0)) mnw.paused = toggled(mnw.paused);
    if (mnw.top_win != 0) return;

    if (chr == ' ' && !mnw.typing_message) release_or_fire();
    if (chr == 13) return_key();
    // A Return that opened or sent a chat line runs no map command with it.
    if (mnw.typing_message) return;
    for (int i : flight_order)
        if (key_runs(key, i)) map_command(i);
}
