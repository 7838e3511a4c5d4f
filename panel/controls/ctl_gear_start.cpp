// Gear handles and lights, parking brake, ignition keys with their
// starters, jettison, drop-tank release and the clutch-in-transit light.
#include "cockpit_io/cockpit_io.h"
#include "panel/controls/ctl_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"

namespace {

// Gear handle: only retractable gear has one; each throw sounds the gear.
void ctl_gear_handle(int code, ctl_call& c)
{
    if (veh[0].gear_retract == 0) return;
    float hx = 15.0f, hy = 30.0f;
    if (code == 486) hx = 10.0f, hy = 20.0f;
    if (code == 21) hx = 20.0f, hy = 70.0f;
    if (ctl_click(c, -hx, -hy, hx, hy) || c.manual_type == code) {
        flt[0].gear_handle = flt[0].gear_handle ? 0 : 1;
        SOUND_play_buffer(39, 1.0f, 1.0f);
    }
    c.val = flt[0].gear_handle;
    c.val_max = (code == 21) ? 2 : 1;
}

// Gear light of landing gear `part` (67-72), lit only with bus power.
void ctl_gear_light(int code, int part, ctl_call& c)
{
    if (!(tot_volt_avail() > 0.1f)) return;
    if (part < 0 || part >= VEH_PARTS) return;
    const float d = veh[0].gear_deploy[part];
    const bool up = d < 0.01f;
    const bool down = d > 0.99f;
    const int handle = flt[0].gear_handle;
    c.val_max = (code == 530 || code == 531) ? 1 : 2;
    if (code == 530) {
        c.val = (handle == 0 && up) ? 1 : 0;
    } else if (code == 531) {
        c.val = (handle == 1 && down) ? 1 : 0;
    } else if (handle) {
        c.val = down ? 2 : 1;
    } else if (!up) {
        c.val = 1;
    } else {
        // up and locked: dark, unless pressed to test
        c.val = ctl_held(c, -6.0f, -6.0f, 6.0f, 6.0f) ? 2 : -1;
    }
}

void ctl_parking_brake(ctl_call& c)
{
    flt_struct& f = flt[0];
    if (ctl_click(c, -24.0f, -8.0f, 24.0f, 8.0f)) f.parkbrake = (f.parkbrake < 0.1f) ? 1.0f : 0.0f;
    c.val = (f.parkbrake > 0.01f || f.l_brake_add > 0.5f || f.r_brake_add > 0.5f) ? 1 : 0;
    c.val_max = 1;
}

// Ignition key of engine `en`: positions 0-3 turned by clicks, held past
// the repeat delay it cranks the starter.
void ctl_ignition_key(int en, ctl_call& c)
{
    if (en < 0 || en >= FLT_ENGINES) return;
    int& k = flt[0].CONT_ignition[en];
    const int d = ctl_rotary_step(c, 0);
    if (d != 0 && !mnw.delay_dragging) k = intlim(k + d, 0, 3);
    if (ctl_held(c, -12.0f, -12.0f, 12.0f, 12.0f) && mnw.delay_dragging)
        stg.start_time[en] = ctl_until_time();
    // a turbine's key has only off and both
    const int type = veh[0].engn_type[en];
    if (type != 0 && type != 1) {
        if (k == 1) k = 3;
        if (k == 2) k = 0;
    }
    const int cranking = (stg.start_time[en] > mnw.totl_time) ? 1 : 0;
    c.val = k + cranking;
    c.val_max = 4;
}

void ctl_jettison(ctl_call& c)
{
    flt_struct& f = flt[0];
    const bool hit = ctl_click(c, -12.0f, -12.0f, 12.0f, 12.0f) || c.manual_type == 11;
    if (veh[0].jett_is_water) {
        if (hit) f.is_dumping_water = (f.m_jettison > 0.0f) ? 1 : 0;
        c.val = f.is_dumping_water ? 1 : 0;
    } else {
        if (hit) f.m_jettison = 0.0f;
        c.val = (f.m_jettison == 0.0f) ? 1 : 0;
    }
    c.val_max = 2;
}

// The highest-numbered drop tank still attached, -1 for none.
int ctl_attached_drop_tank()
{
    int tank = -1;
    for (int i = 0; i < VEH_WPN_SLOTS; i++) {
        const wpn_struct& w = veh[0].wpn[i];
        if (w.type == 23 && !(w.free_flyer && w.action_mode)) tank = i;
    }
    return tank;
}

void ctl_drop_tank(ctl_call& c)
{
    const int tank = ctl_attached_drop_tank();
    if ((ctl_held(c, -12.0f, -12.0f, 12.0f, 12.0f) || c.manual_type == 473) && tank >= 0)
        veh[0].wpn[tank].action_mode = 1;
    c.val = (tank < 0) ? 1 : 0;
    c.val_max = 1;
}

// Lit while a piston or radial engine's propeller clutch is between
// engaged and free; the last such engine decides.
void ctl_clutch_light(ctl_call& c)
{
    const veh_struct& v = veh[0];
    if (!v.has_clutchswitch) return;
    for (int e = 0; e < STG_ENGINES; e++) {
        if (!v.prop_clutch_EQ[e] || (v.engn_type[e] != 0 && v.engn_type[e] != 1)) continue;
        const float r = stg.clutch_rat[e];
        c.val = (r >= 0.01f && r <= 0.99f) ? 1 : 0;
        c.val_max = 1;
    }
}

}  // namespace

bool ctl_gear_start_branch(int code, int en, ctl_call& c)
{
    switch (code) {
    case 20:
    case 21:
    case 486: ctl_gear_handle(code, c); return true;
    case 22:
    case 23:
    case 487:
    case 530:
    case 531: ctl_gear_light(code, en, c); return true;
    case 19: ctl_parking_brake(c); return true;
    case 34:
    case 35: ctl_ignition_key(en, c); return true;
    case 11: ctl_jettison(c); return true;
    case 473: ctl_drop_tank(c); return true;
    case 457: ctl_clutch_light(c); return true;
    default: return false;
    }
}
