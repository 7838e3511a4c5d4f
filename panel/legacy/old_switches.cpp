// Switches, buttons, selectors and lights of legacy panels. The switch
// fields, the gear handle and lights, the parking brake, jettison, JATO and
// the weapon selectors act by the current panel's rules; the legacy panel
// draws its own pieces over its bitmap.
#include "panel/legacy/legacy.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/controls/controls.h"
#include "records/rec_stg.h"

namespace {

bool old_engine(int en) { return en >= 0 && en < STG_ENGINES; }

// The end time of a function that runs two frame periods beyond its button.
float old_two_frames() { return mnw.totl_time + 2.0f * mnw.prd_FM; }

bool old_is_plain_switch(int code)
{
    switch (code) {
    case 1 ... 4:
    case 7 ... 10:
    case 12:
    case 13:
    case 15:
    case 16:
    case 29 ... 33:
    case 387 ... 389:
    case 411:
    case 436:
    case 446:
    case 447:
    case 450:
    case 456:
    case 459:
    case 466 ... 472:
        return true;
    default:
        return false;
    }
}

// A step selector: the range it keeps and whether it wraps round.
struct old_selector {
    int code, lo, hi;
    int wraps;
};
constexpr old_selector old_selectors[] = {
    {5, -1, 4, 0},
    {6, 0, 2, 0},
    {24, 0, 1, 1},
    {25, 0, 2, 1},
    {26, 0, 1, 1},
    {27, 0, 2, 1},
    {28, 0, 6, 0},
    {37, 0, 2, 1},
    {369, 0, 2, 1},
    {370, 0, 2, 1},
    {398, 0, 3, 0},
    {403, 0, 2, 1},
    {416, 0, 1, 0},
    {438, 0, 3, 0},
};

bool old_step_selector(int code)
{
    for (const old_selector& s : old_selectors) {
        if (s.code != code) continue;
        int last = 0, vertical = 0;
        int* field = ctl_rotary_field(code, last, vertical);
        if (!field) return true;
        const bool efis = code == 369 || code == 370;
        const int step = efis ? ctl_step_box(-8.0f, -13.0f, 16.0f, 11.0f, 4.0f, -1.0f, 0)
                              : ctl_step_box(-12.0f, -12.0f, 12.0f, 12.0f, 0.0f, 0.0f, 0);
        *field = s.wraps ? intwrap(*field + step, s.lo, s.hi) : intlim(*field + step, s.lo, s.hi);
        if (!efis)
            OLD_plot_INS_handle(0.0f, 0.0f, *field);
        else if (*field != 0)
            OLD_plot_INS_handle(4.0f, -1.0f, *field - 1);
        return true;
    }
    return false;
}

int old_knob_step() { return ctl_step_box(-12.0f, -12.0f, 12.0f, 12.0f, 0.0f, 0.0f, 0); }

void old_fuel_selector(int code)
{
    const int dir = old_knob_step();
    const int max_tank = code == 393 ? 2 : code == 395 ? 3
                                                       : 4;
    int& v = stg.fuel_tank_sel;
    v = intlim(v + dir, 0, max_tank);
    if (code == 38 && dir != 0) {
        v = dir < 0 ? 0 : 4;
    } else if (code == 394 && dir > 0) {
        if (v == 2) v = 4;
        else if (v == 4 || v == 3) v = 2;
    } else if (code == 394 && dir < 0) {
        if (v == 1) v = 4;
        else if (v == 3) v = 1;
    }
    OLD_plot_INS_handle(0.0f, 0.0f, v);
}

// The ignition key of engine en: clicks turn it, held past the repeat delay
// with power on it cranks the starter.
void old_ignition_key(int en)
{
    if (!old_engine(en)) return;
    int& k = flt[0].CONT_ignition[en];
    const int del = old_knob_step();
    if (del != 0 && !mnw.delay_dragging) k = intlim(k + del, 0, 3);
    if (OLD_but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 1) && mnw.delay_dragging &&
        tot_volt_avail() > 0.1f)
        stg.start_time[en] = old_two_frames();
    // a turbine's key has only off and both
    const int type = veh[0].engn_type[en];
    if (type != 0 && type != 1) {
        if (k == 1) k = 3;
        if (k == 2) k = 0;
    }
    OLD_plot_INS_handle(0.0f, 0.0f, k + (stg.start_time[en] > mnw.totl_time ? 1 : 0));
}

// Lit once for each piston engine whose propeller clutch is between engaged
// and free.
void old_clutch_light()
{
    const veh_struct& v = veh[0];
    if (!v.has_clutchswitch) return;
    for (int e = 0; e < STG_ENGINES; e++) {
        if (!v.prop_clutch_EQ[e] || (v.engn_type[e] != 0 && v.engn_type[e] != 1)) continue;
        const float r = stg.clutch_rat[e];
        if (r >= 0.01f && r <= 0.99f) OLD_plot_INS_handle(1.0f, 3.0f, 0);
    }
}

// Every drop tank not yet released goes.
void old_release_tanks()
{
    for (int w = 0; w < VEH_WPN_SLOTS; w++) {
        if (!wpn_can_exist(0, w)) continue;
        wpn_struct& t = veh[0].wpn[w];
        if (t.type == 23 && !(t.free_flyer && t.action_mode)) t.action_mode = 1;
    }
}

bool old_button(int code, int en)
{
    flt_struct& f = flt[0];
    ctl_call c = ctl_panel_call();
    switch (code) {
    case 11:
        ctl_gear_start_branch(code, en, c);
        if ((veh[0].jett_is_water && f.is_dumping_water) || f.m_jettison == 0.0f)
            OLD_plot_INS_handle(0.0f, 0.0f, 0);
        return true;
    case 14:
        ctl_switch_branch(code, en, c);
        if (veh[0].jato_dur - f.jato_left > 0.01f) OLD_plot_INS_handle(0.0f, 0.0f, 0);
        return true;
    case 17:
    case 18:
        if (OLD_but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 0)) {
            (code == 17 ? f.rudd_trim : f.ailn_trim) = 0.0f;
            OLD_plot_INS_handle(0.0f, 0.0f, 0);
        }
        return true;
    case 413:
        if (OLD_but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 1) && old_engine(en))
            stg.amm_is_volt_timeout[en] = mnw.totl_time + 0.1f;
        return true;
    case 414:
        if (OLD_but_mouse_region(-10.0f, -10.0f, 10.0f, 10.0f, 1))
            f.prop_ospeed_test_timeout = old_two_frames();
        return true;
    case 417:
        if (OLD_but_mouse_region(-8.0f, -13.0f, 16.0f, 11.0f, 0))
            stg.press_test_timeout = mnw.totl_time + 0.2f;
        return true;
    case 455:
        if (OLD_but_mouse_region(-8.0f, -13.0f, 16.0f, 11.0f, 1))
            nav.auto_test_timeout = mnw.totl_time + 0.2f;
        return true;
    case 473:
        if (OLD_but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 1)) old_release_tanks();
        return true;
    default:
        return false;
    }
}

}  // namespace

void OLD_update_dashbool(int, int en)
{
    const int code = ins_type;
    ctl_call c = ctl_panel_call();
    if (old_is_plain_switch(code)) {
        ctl_switch_branch(code, en, c);
        if (c.val > 0) OLD_plot_INS_handle(0.0f, 0.0f, 0);
        return;
    }
    if (old_button(code, en) || old_step_selector(code)) return;
    switch (code) {
    case 19:
    case 20:
    case 21:
        // parking brake set, gear handle down (fixed gear has none)
        ctl_gear_start_branch(code, en, c);
        if (c.val > 0) OLD_plot_INS_handle(0.0f, 0.0f, 0);
        return;
    case 22:
    case 23:
        // in transit 0, down and locked (or the lamp test) 1
        ctl_gear_start_branch(code, en, c);
        if (c.val > 0) OLD_plot_INS_handle(0.0f, 0.0f, c.val - 1);
        return;
    case 457: old_clutch_light(); return;
    case 34:
    case 35: old_ignition_key(en); return;
    case 38:
    case 393 ... 396: old_fuel_selector(code); return;
    case 415: {
        int& v = nav.map_mode_is_HSI;
        v = intlim(v - old_knob_step(), 0, 1);
        OLD_plot_INS_handle(0.0f, 0.0f, v == 0 ? 1 : 0);
        return;
    }
    case 422 ... 433: OLD_plot_INS_handle(0.0f, 0.0f, ctl_weapon_step(code, old_knob_step())); return;
    case 439:
        // the fire rate is kept as the knob position
        stg.fire_rate = intlim(stg.fire_rate + old_knob_step(), 0, 3);
        OLD_plot_INS_handle(0.0f, 0.0f, stg.fire_rate);
        return;
    default: return;
    }
}
