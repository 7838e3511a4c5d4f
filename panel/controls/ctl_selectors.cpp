// Selector knobs of the switch routine: navigation and display sources,
// map range and mode, autobrake, feathering, bleed air, fuel tanks, the
// weapon selectors with their fire knobs, and the knots/Mach button.
#include "panel/controls/ctl_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"

#include <cmath>

// ---------------------------------------------------------------------------
// Rotary selectors: value + step, pulled into the positions every frame
// ---------------------------------------------------------------------------

int* ctl_rotary_field(int code, int& last, int& vertical)
{
    vertical = 0;
    switch (code) {
    case 5: last = 5; return &stg.auto_brake_lvl;
    case 24: last = 1; return &nav.HSIsel;
    case 25: last = 2; return &nav.HSIsel;
    case 26: last = 1; return &nav.RMIsel;
    case 27: last = 2; return &nav.RMIsel;
    case 37:
    case 403: last = 2; return &nav.mode_fdir;
    case 369:
        last = 2;
        vertical = 1;
        return &nav.EFIS_1_sel;
    case 370:
        last = 2;
        vertical = 1;
        return &nav.EFIS_2_sel;
    case 438: last = 3; return &stg.fire_mode;
    case 6: last = 2; return &stg.feather_mode;
    case 398: last = 3; return &stg.fuel_tank_xfr;
    case 416: last = 1; return &stg.bleed_air_on;
    case 28: last = 6; return &nav.map_range_sel;
    case 488: last = 4; return &nav.map_mode;
    default: return nullptr;
    }
}

namespace {

void ctl_rotary(int code, int* field, int last, int vertical, ctl_call& c)
{
    *field = intlim(*field + ctl_rotary_step(c, vertical), 0, last);
    c.val = *field;
    c.val_max = last;
    // with two tanks the transfer knob's third position is the strip's last
    if (code == 398 && veh[0].num_tanks == 2 && *field == 2) c.val = 3;
}

// ---------------------------------------------------------------------------
// Map-mode knob: inner button flips the HSI map, the ring steps the mode
// ---------------------------------------------------------------------------

void ctl_map_mode_knob(ctl_call& c)
{
    int d = 0;
    if (c.panel_call) {
        const int before = mnw.cursor_type;
        mnw.cursor_type = -1;
        d = (int)but_scroll(0, 0.0f, 0.0f, 5.0f, 2.0f, 2.0f, 0);
        const int inner_cursor = mnw.cursor_type;
        if (inner_cursor == -1) mnw.cursor_type = before;
        if (d == 0) {
            d = (int)but_scroll(0, 0.0f, 0.0f, 15.0f, 1.0f, 1.0f, 0);
            // the ring's box holds the button's: over the button its cursor stays
            if (d == 0 && (inner_cursor == 2 || inner_cursor == 3)) mnw.cursor_type = inner_cursor;
        }
    }
    if (d == 1) {
        nav.map_mode = intwrap(nav.map_mode + 1, 0, 4);
        if (nav.map_mode == 3) nav.map_mode = 4;
    } else if (d == -1) {
        nav.map_mode = intwrap(nav.map_mode - 1, 0, 4);
        if (nav.map_mode == 3) nav.map_mode = 2;
    } else if (d == 2 || d == -2) {
        nav.map_mode_is_HSI = nav.map_mode_is_HSI ? 0 : 1;
    }
    c.val = (nav.map_mode == 4) ? 3 : nav.map_mode;
    c.val_max = 3;
}

// ---------------------------------------------------------------------------
// Fuel-tank selectors: fuel_tank_sel 0 none, 1-3 a tank, 4 the fullest
// ---------------------------------------------------------------------------

// Selector 394 walks 0, 1, 4 (all), 2.
int ctl_fuel_394(int v, int d)
{
    static const int order[4] = {0, 1, 4, 2};
    for (int i = 0; i < 4; i++)
        if (order[i] == v) return order[intlim(i + d, 0, 3)];
    return intlim(v + d, 0, 3);
}

int ctl_fuel_394_frame(int v)
{
    switch (v) {
    case 0: return 0;
    case 1: return 1;
    case 4: return 2;
    default: return 3;
    }
}

bool ctl_fuel_selector(int code, ctl_call& c)
{
    int last;
    switch (code) {
    case 38: last = 1; break;
    case 393: last = 2; break;
    case 394: last = 3; break;
    case 395: last = 3; break;
    case 396: last = 4; break;
    default: return false;
    }
    // a value set elsewhere stays until the knob is turned
    const int d = ctl_rotary_step(c, 0);
    int& v = stg.fuel_tank_sel;
    if (d != 0) {
        if (code == 38)
            v = (d > 0) ? 4 : 0;
        else if (code == 394)
            v = ctl_fuel_394(v, d);
        else
            v = intlim(v + d, 0, last);
    }
    c.val = v;
    if (code == 38 && v == 4) c.val = 1;
    if (code == 394) c.val = ctl_fuel_394_frame(v);
    c.val_max = last;
    return true;
}

// ---------------------------------------------------------------------------
// Weapon selectors: one shared position; all four armed flags follow it
// ---------------------------------------------------------------------------

enum { W_GUN = 1,
       W_ROC = 2,
       W_MIS = 4,
       W_BOM = 8 };

struct ctl_weapon_sel {
    int code;
    int last;
    int arms[4];  // classes armed at positions 1 ... 4
};
const ctl_weapon_sel ctl_weapon_sels[] = {
    {422, 1, {W_GUN | W_ROC | W_MIS | W_BOM}},
    {423, 2, {W_GUN, W_ROC}},
    {424, 2, {W_GUN, W_MIS}},
    {425, 2, {W_GUN, W_BOM}},
    {426, 2, {W_ROC, W_MIS}},
    {427, 2, {W_ROC, W_BOM}},
    {428, 2, {W_MIS, W_BOM}},
    {429, 3, {W_GUN, W_ROC, W_MIS}},
    {430, 3, {W_GUN, W_ROC, W_BOM}},
    {431, 3, {W_GUN, W_MIS, W_BOM}},
    {432, 3, {W_ROC, W_MIS, W_BOM}},
    {433, 4, {W_GUN, W_ROC, W_MIS, W_BOM}},
};

int ctl_weapon_position = 0;  // shared by every weapon selector, for the run

}  // namespace

int ctl_weapon_step(int code, int step)
{
    for (const ctl_weapon_sel& w : ctl_weapon_sels) {
        if (w.code != code) continue;
        int& sel = ctl_weapon_position;
        sel = intlim(sel + step, 0, w.last);
        const int arms = (sel > 0) ? w.arms[sel - 1] : 0;
        stg.gun_armed = (arms & W_GUN) ? 1 : 0;
        stg.roc_armed = (arms & W_ROC) ? 1 : 0;
        stg.mis_armed = (arms & W_MIS) ? 1 : 0;
        stg.bom_armed = (arms & W_BOM) ? 1 : 0;
        return sel;
    }
    return -1;
}

namespace {

bool ctl_weapon_selector(int code, ctl_call& c)
{
    for (const ctl_weapon_sel& w : ctl_weapon_sels) {
        if (w.code != code) continue;
        c.val = ctl_weapon_step(code, ctl_rotary_step(c, 0));
        c.val_max = w.last;
        return true;
    }
    return false;
}

// Fire-rate knob: the setting is the knob's position 0-3 (1, 0.5, 0.2 and
// 0.1 s between ripple releases); a stored value outside it is held first.
void ctl_fire_rate(ctl_call& c)
{
    const int pos = intlim(intlim(stg.fire_rate, 0, 3) + ctl_rotary_step(c, 0), 0, 3);
    stg.fire_rate = pos;
    c.val = pos;
    c.val_max = 3;
}

}  // namespace

// ---------------------------------------------------------------------------
// Knots/Mach button of the autopilot's speed hold
// ---------------------------------------------------------------------------

// Indicated knots per Mach at the present air: the speed of sound in knots,
// brought to indicated speed by the root of the density ratio.
static float knots_per_mach()
{
    return con.lcl_a * con.msctokts * fltlim(std::sqrt(fltmax2(con.lcl_sig, 0.0f)), 0.01f, 1.0f);
}

void toggle_knots_mach()
{
    const float k = knots_per_mach();
    nav.km_is_mach = nav.km_is_mach ? 0 : 1;
    // no air to measure against (before the first atmosphere step): the
    // unit flips and the number stays
    if (!(k > 0.0f)) return;
    if (nav.km_is_mach)
        nav.asi_hold_kts_mac /= k;
    else
        nav.asi_hold_kts_mac *= k;
}

namespace {

void ctl_knots_mach(ctl_call& c)
{
    c.val = ctl_held(c, -10.0f, -10.0f, 10.0f, 10.0f) ? 1 : 0;
    c.val_max = 1;
    if (ctl_click(c, -10.0f, -10.0f, 10.0f, 10.0f) || c.manual_type == 476) toggle_knots_mach();
}

}  // namespace

bool ctl_selector_branch(int code, ctl_call& c)
{
    int last = 0;
    int vertical = 0;
    if (int* field = ctl_rotary_field(code, last, vertical)) {
        ctl_rotary(code, field, last, vertical, c);
        return true;
    }
    switch (code) {
    case 415: ctl_map_mode_knob(c); return true;
    case 439: ctl_fire_rate(c); return true;
    case 476: ctl_knots_mach(c); return true;
    default: return ctl_fuel_selector(code, c) || ctl_weapon_selector(code, c);
    }
}
