// The switch routine: push buttons and latching switches by code, thrown by
// the mouse on the panel or by code from keys, joystick, console and
// autopilot.
#include "panel/controls/ctl_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"

#include <string>

// ---------------------------------------------------------------------------
// Mouse regions shared by the branches
// ---------------------------------------------------------------------------

bool ctl_click(const ctl_call& c, float x1, float y1, float x2, float y2)
{
    return c.panel_call && but_mouse_region(x1, y1, x2, y2, 0);
}

bool ctl_held(const ctl_call& c, float x1, float y1, float x2, float y2)
{
    return c.panel_call && but_mouse_region(x1, y1, x2, y2, 1);
}

int ctl_step_box(float x1, float y1, float x2, float y2, float cx, float cy, int vertical)
{
    if (!in_ins_box(x1, y1, x2, y2)) return 0;
    const int press = (panel_input_pass && mnw.mouse_clicked) ? 1 : 0;
    const float dx = mnw.mx - (mnw.win_x + cx * ins_size);
    const float dy = mnw.my - (mnw.win_y + cy * ins_size);
    const float split = vertical ? dy : dx + dy;
    if (split < 0.0f) {
        mnw.cursor_type = vertical ? 6 : 4;
        return -press;
    }
    if (split > 0.0f) {
        mnw.cursor_type = vertical ? 7 : 5;
        return press;
    }
    return 0;
}

int ctl_rotary_step(const ctl_call& c, int vertical)
{
    if (!c.panel_call) return 0;
    return ctl_step_box(-12.0f, -12.0f, 12.0f, 12.0f, 0.0f, 0.0f, vertical);
}

float ctl_until_time() { return mnw.totl_time + 2.0f * mnw.prd_FM; }

// ---------------------------------------------------------------------------
// Momentary buttons and latching switches
// ---------------------------------------------------------------------------

namespace {

// A test or starter button: active while held and two frames beyond.
struct ctl_momentary {
    int code;
    float half;  // held region ±half
};
const ctl_momentary ctl_momentaries[] = {
    {417, 12.0f},
    {455, 12.0f},
    {492, 12.0f},
    {493, 12.0f},
    {413, 12.0f},
    {36, 10.0f},
    {414, 10.0f},
    {377, 12.0f},
    {379, 12.0f},
    {17, 12.0f},
    {18, 12.0f},
};

void ctl_momentary_action(int code, int en)
{
    const bool engine = en >= 0 && en < STG_ENGINES;
    switch (code) {
    case 417: stg.press_test_timeout = ctl_until_time(); break;
    case 455:
    case 492:
    case 493: nav.auto_test_timeout = ctl_until_time(); break;
    case 413:
        if (engine) stg.amm_is_volt_timeout[en] = ctl_until_time();
        break;
    case 36:
        if (engine) stg.start_time[en] = ctl_until_time();
        break;
    case 414: flt[0].prop_ospeed_test_timeout = ctl_until_time(); break;
    case 377: nav.marker_audio_working = 0; break;
    case 379: nav.gear_audio_working = 0; break;
    case 17: flt[0].rudd_trim = 0.0f; break;
    case 18: flt[0].ailn_trim = 0.0f; break;
    default: break;
    }
}

// The flag a latching switch flips; nullptr when the slot's engine has none.
// latch: the code is a latching switch at all.
int* ctl_latch_flag(int code, int en, bool& latch)
{
    const bool engine = en >= 0 && en < STG_ENGINES;
    latch = true;
    switch (code) {
    case 387: return &flt[0].nav_lite;
    case 388: return &flt[0].bea_lite;
    case 436: return &flt[0].str_lite;
    case 1: return &flt[0].lan_lite;
    case 456: return &flt[0].tax_lite;
    case 2: return &stg.HUD_on;
    case 4: return &stg.ice_all;
    case 3: return &stg.ice_pitot_heat;
    case 466: return &stg.ice_auto_ignite;
    case 467: return &stg.ice_inert_sep;
    case 468: return &stg.ice_inlet_heat;
    case 469: return &stg.ice_prop_heat;
    case 470: return &stg.ice_surf_heat;
    case 471: return &stg.ice_surf_boot;
    case 472: return &stg.ice_window_heat;
    case 7: return &stg.yaw_damper_on;
    case 8: return &stg.prop_sync_on;
    case 9: return engine ? &stg.fadec_on[en] : nullptr;
    case 411: return engine ? &stg.idle_speed[en] : nullptr;
    case 10: return &stg.arrest_gear;
    case 13: return &stg.chute_on;
    case 15: return &stg.pre_rotating;
    case 16: return &stg.pre_rotate_level;
    case 29: return &stg.battery;
    case 30: return &stg.avionics;
    case 31: return engine ? &stg.generator[en] : nullptr;
    // two inverters: a third engine's slot has none to throw
    case 32: return (en >= 0 && en < 2) ? &stg.inverter[en] : nullptr;
    case 33: return engine ? &stg.fuel_pump[en] : nullptr;
    case 447: return engine ? &stg.igniter[en] : nullptr;
    case 389: return &stg.art_stab_on;
    case 450: return &stg.puffers_on;
    case 459: return &stg.water_scoop;
    case 446: return &stg.clutch_trq_engag;
    case 533: return &stg.tot_ener_audio;
    case 140: return &stg.HSI_is_arc;
    case 12: return &stg.dumping_fuel;
    default: latch = false; return nullptr;
    }
}

// A panel with fewer of an engine's switches than engines (FADEC,
// generator, fuel pump, igniter, idle speed): its last switch serves the
// engines that have none of their own as well (the switches are handed out
// to the engines in slot order).
void ctl_engine_switch_rest(int code, int en, int on)
{
    int* field = nullptr;
    switch (code) {
    case 9: field = stg.fadec_on; break;
    case 31: field = stg.generator; break;
    case 33: field = stg.fuel_pump; break;
    case 411: field = stg.idle_speed; break;
    case 447: field = stg.igniter; break;
    default: return;
    }
    int switches = 0;
    for (int i = 0; i < VEH_INS; i++)
        if (veh[0].ins_type[i] == code) switches++;
    const int engines = intlim(veh[0].num_engines, 0, STG_ENGINES);
    if (switches == 0 || en != switches - 1) return;
    for (int e = switches; e < engines; e++) field[e] = on;
}

}  // namespace

bool ctl_switch_branch(int code, int en, ctl_call& c)
{
    const bool command = c.manual_type == code;
    for (const ctl_momentary& m : ctl_momentaries) {
        if (m.code != code) continue;
        const bool hit = ctl_held(c, -m.half, -m.half, m.half, m.half) || command;
        if (hit) ctl_momentary_action(code, en);
        c.val = hit ? 1 : 0;
        c.val_max = 1;
        return true;
    }
    bool latch = false;
    int* flag = ctl_latch_flag(code, en, latch);
    if (latch) {
        const bool hit = ctl_click(c, -12.0f, -12.0f, 12.0f, 12.0f) || command;
        if (flag && hit) {
            *flag = *flag ? 0 : 1;
            ctl_engine_switch_rest(code, en, *flag);
        }
        const int on = flag ? (*flag ? 1 : 0) : 0;
        if (code == 12) {
            // the fuel-dump strip's middle frame is never shown
            c.val = on ? 2 : 0;
            c.val_max = 2;
        } else {
            c.val = on;
            c.val_max = 1;
        }
        return true;
    }
    if (code == 14) {
        // a burning JATO cannot be switched off
        if (ctl_click(c, -12.0f, -12.0f, 12.0f, 12.0f) || command)
            stg.jato_on = (flt[0].jato_left > 0.01f) ? 1 : 0;
        c.val = (flt[0].jato_left < veh[0].jato_dur) ? 2 : 0;
        c.val_max = 2;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The routine
// ---------------------------------------------------------------------------

void update_dashbool(int manual_type, int en)
{
    ctl_call c{};
    c.panel_call = (manual_type == -1) ? 1 : 0;
    c.manual_type = manual_type;
    c.val = -1;
    c.val_max = -1;
    // a command acts on its own code, which the slot context keeps afterwards
    if (!c.panel_call) ins_type = manual_type;
    const int code = ins_type;

    if (!ctl_switch_branch(code, en, c) && !ctl_selector_branch(code, c) &&
        !ctl_gear_start_branch(code, en, c)) {
        const std::string path = (code >= 0 && code < INS_PATHS) ? ins_path[(size_t)code]
                                                                 : "instrument type " + std::to_string(code);
        MACIBM_alert(0, "Bad update_dashbool type!", "", "", path, ALERT_FATAL);
        return;
    }
    if (c.panel_call && c.val >= 0 && c.val_max >= 0)
        plot_ins_overlay(0.0f, 0.0f, 0.0f, c.val, (float)(c.val_max + 1), 0, 0, 1);
}
