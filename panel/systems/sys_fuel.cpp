// Fuel gauges, outside-air thermometers and the water (jettisonable load)
// gauge.
#include "panel/systems/systems_local.h"
#include "panel/systems/systems.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "records/rec_render.h"

// update_fuel rewrites this pair before it draws, so a linear gauge drawn through update_sqr_eng
// finds the ratio and scale of the tank picked for its slot. The values hold only for the gauge
// being drawn; the next fuel gauge overwrites them.
float crt_fuel_rat = 0.0f;
int crt_fuel_en = 18;

namespace {

// Digital thermometers show Celsius when set; the button toggles it for the
// run.
int metric_units = 0;

constexpr int FUEL_DROP_TANK = 23;  // weapon type of a drop tank
constexpr int FUEL_WPN_SCANNED = 24;

// Capacity is the tank's share of the total fuel mass, so n must already be a valid tank index;
// tank 2 gives scale 20.
fuel_tank fuel_aircraft_tank(int n)
{
    const veh_struct& v = veh[0];
    return {v.m_fuel_tot * v.tank_rat[n], flt[0].m_fuel[n], 18 + n};
}

}  // namespace

fuel_tank fuel_pick(int* fen)
{
    const veh_struct& v = veh[0];
    // The clamp keeps a counter of FLT_TANKS or more from being used as a tank index, whatever the
    // aircraft's record says.
    const int num_tanks = intlim(v.num_tanks, 0, FLT_TANKS);
    if (*fen < 0) *fen = 0;
    if (*fen < num_tanks) return fuel_aircraft_tank(*fen);

    // Drop tanks are numbered by order among the weapons, not by slot: with two aircraft tanks, a
    // counter of 3 gives 1, the second drop tank found.
    const int want = *fen - num_tanks;
    int seen = 0;
    for (int i = 0; i < FUEL_WPN_SCANNED; i++) {
        const wpn_struct& w = v.wpn[i];
        if (w.type != FUEL_DROP_TANK) continue;
        if (seen++ != want) continue;
        // A released tank keeps its capacity but counts as empty, so its gauge falls to zero and
        // later gauges keep their tanks.
        const bool released = w.free_flyer && w.action_mode;
        return {w.fuel_warhead_mass_max, released ? 0.0f : w.fuel_warhead_mass_now, 21};
    }
    // seen counts the drop tanks passed over, so zero here means there are none. update_fuel then
    // steps the reset counter, and the next gauge shows tank 1.
    if (seen == 0) {
        *fen = 0;
        return fuel_aircraft_tank(0);
    }
    // The capacity of 1 makes the ratio a plain 0.
    return {1.0f, 0.0f, 21};
}

float fuel_ratio(float now, float cap) { return (cap > 0.0f) ? now / cap : 0.0f; }

float fuel_needle_angle(float rat, int scale)
{
    const veh_struct& v = veh[0];
    if (v.cus_rnd_use[scale])
        return interp(v.cus_rnd_lo_val[scale], v.cus_rnd_lo_ang[scale], v.cus_rnd_hi_val[scale],
                      v.cus_rnd_hi_ang[scale], rat, 0);
    return interp(0.0f, -135.0f, 1.0f, 135.0f, rat, 0);
}

namespace {

// The twin gauge: tanks 0 and 1 on needles swinging in from either side.
void fuel_twin()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const int t3 = ins_index + PANEL_OVERLAY_TEX + VEH_INS * 2;
    const float w = ren.tex_dx_vis[t3] * ins_size;
    const float h = ren.tex_dy_vis[t3] * ins_size;
    // Clips both needles to a box the size of the picture at t3; it must end before the final
    // overlay, which is drawn unclipped.
    OGL_scissors(-0.5f * w, -0.5f * h, w, h);
    const float cap0 = v.m_fuel_tot * v.tank_rat[0];
    const float cap1 = v.m_fuel_tot * v.tank_rat[1];
    // Empty is 135 degrees, half 90 and full 45; the right needle mirrors this with negative
    // angles. A tank of zero capacity stays at 90, which avoids the division.
    const float left = (cap0 == 0.0f) ? 90.0f : fltlim(135.0f - 90.0f * f.m_fuel[0] / cap0, 45.0f, 135.0f);
    const float right =
        (cap1 == 0.0f) ? -90.0f : fltlim(-135.0f + 90.0f * f.m_fuel[1] / cap1, -135.0f, -45.0f);
    plot_ins_overlay(cus_dat_1[349], cus_dat_2[349], left, 0, 2.0f, 0, 1, 2);
    plot_ins_overlay(-cus_dat_1[349], cus_dat_2[349], right, 1, 2.0f, 0, 1, 2);
    OGL_scissors_end();
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 0, 0, 3);
}

}  // namespace

void update_fuel(int* fen)
{
    const int code = ins_type;
    const fuel_tank t = fuel_pick(fen);
    crt_fuel_en = t.scale;
    crt_fuel_rat = fuel_ratio(t.now, t.cap);

    switch (code) {
    case 347: update_sqr_eng(0); break;
    case 348:
        plot_ins_overlay(0.0f, 0.0f, fuel_needle_angle(crt_fuel_rat, crt_fuel_en), 0, 1.0f, 0, 1, 2);
        break;
    // This gauge ignores the picked tank and shows tanks 0 and 1, so the counter moves on by two:
    // from 0, the next gauge shows tank 2.
    case 349: fuel_twin(); break;
    case 350:
        if (tot_volt_avail() > 0.1f) sys_readout(-20.0f, 3.0f, t.now * con.kgstolbs, 6, 0, true);
        break;
    default: break;
    }
    *fen += (code == 349) ? 2 : 1;
}

void update_thermo()
{
    if (ins_type == 352 || ins_type == 353) {
        update_sqr_eng(0);
        return;
    }
    if (ins_type != 351) return;
    const bool held = but_mouse_region(20.0f, -10.0f, 40.0f, 10.0f, 1);
    plot_ins_overlay(30.0f, 0.0f, 0.0f, held ? 3 : 2, 4.0f, 0, 0, 1);
    // The button sits before the voltage check, so the unit can be changed while the display is
    // dark.
    if (but_mouse_region(20.0f, -10.0f, 40.0f, 10.0f, 0)) metric_units = !metric_units;
    if (tot_volt_avail() <= 0.1f) return;
    const float t = metric_units ? con.lcl_T_cel : con.lcl_T_cel * 1.8f + 32.0f;
    sys_readout(-15.0f, 0.0f, t, 3, 0, true);
    plot_ins_overlay(10.0f, 0.0f, 0.0f, metric_units ? 0 : 1, 4.0f, 1, 0, 1);
}

void update_water_quan()
{
    for (int i = 0; i < 10; i++) plot_ins_overlay(0.0f, -26.0f + 6.0f * (float)i, 0.0f, 0, 2.0f, 0, 0, 1);
    if (tot_volt_avail() > 0.1f) {
        const float cap = veh[0].m_jettison;
        // Rounds to the nearest segment: 47 of 100 gives 4.7, so five light up. Zero capacity
        // lights none.
        const int n = (cap > 0.0f) ? intlim(intround(10.0f * flt[0].m_jettison / cap), 0, 10) : 0;
        for (int i = 0; i < n; i++)
            plot_ins_overlay(0.0f, -26.0f + 6.0f * (float)i, 0.0f, 1, 2.0f, 1, 0, 1);
    }
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 1, 0, 3);
}
