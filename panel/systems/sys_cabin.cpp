// Cabin pressurisation: the altitude and rate selectors with the search for
// the highest altitude the cabin can be held at, and the cabin gauges.
#include "panel/systems/systems_local.h"
#include "panel/systems/systems.h"

#include "aircraft/aircraft.h"
#include "panel/glass/glass.h"
#include "records/rec_stg.h"
#include "world/world.h"

#include <cmath>

namespace {

constexpr float CAB_STD_PA = 101325.0f;

// Cabin rate: 170 degrees at 4,000 ft/min on a 0.6 power law, level at -90.
float cab_vvi_angle(float v)
{
    const float sgn = (v > 0.0f) ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
    const float a = fltlim(170.0f * sgn * std::pow(flt_abs(v) / 4000.0f, 0.6f), -155.0f, 155.0f);
    return a - 90.0f;
}

// Combined gauge: the power law has no value below 0 ft, where the needle
// rests at 0.
float cab_combo_angle(float alt_ft)
{
    if (!(alt_ft > 0.0f)) return 0.0f;
    const float k = alt_ft / 1000.0f;
    return 10.0f * std::pow(k, 1.1f - 0.004f * k);
}

}  // namespace

// One step of the search: the maximum altitude moves towards the standard
// altitude whose outside density still holds the selected cabin against the
// fuselage's pressure differential.
void cab_max_alt_step()
{
    const float rho_set = find_standard_rho(env.planet, stg.cabin_alt_set_ft * con.fttomtrs);
    const float p_in = rho_set / con.sl_r_met * CAB_STD_PA;
    const float rho_out = con.sl_r_met * (p_in - veh[0].max_press_diff) / CAB_STD_PA;
    const float rho_max = find_standard_rho(env.planet, stg.max_allowable_alt_ft * con.fttomtrs);
    stg.max_allowable_alt_ft =
        fltlim(stg.max_allowable_alt_ft + (rho_max - rho_out) * 5000.0f, 0.0f, 100000.0f);
}

void update_cabin_press()
{
    const float alt = stg.cabin_alt_act_ft;
    switch (ins_type) {
    case 418:
        stg.cabin_alt_set_ft += but_scroll(0, 0.0f, -19.0f, 15.0f, 50.0f, 500.0f, 1);
        stg.cabin_alt_set_ft = fltlim(stg.cabin_alt_set_ft, 0.0f, 12500.0f);
        cab_max_alt_step();
        plot_solid_0_10_vert(4.0f, 20.0f, stg.cabin_alt_set_ft * 0.01f, 3, 0, 2, 0);
        plot_solid_0_10_vert(4.0f, 2.0f, stg.max_allowable_alt_ft * 0.01f, 3, 1, 2, 0);
        break;
    case 419:
        stg.cabin_vvi_set_fpm += but_scroll(0, 0.0f, 0.0f, 25.0f, 0.0f, 1000.0f, 1);
        stg.cabin_vvi_set_fpm = fltlim(stg.cabin_vvi_set_fpm, 250.0f, 2500.0f);
        plot_ins_overlay(0.0f, 0.0f, (stg.cabin_vvi_set_fpm - 250.0f) * 0.12f - 135.0f, 0, 1.0f,
                         0, 1, 2);
        break;
    case 420:
        // one turn per 10,000 ft and per 1,000 ft, taken within the turn so
        // that high altitudes keep their precision
        plot_ins_overlay(0.0f, 0.0f, std::fmod(alt, 10000.0f) * 0.036f, 1, 2.0f, 0, 1, 2);
        plot_ins_overlay(0.0f, 0.0f, std::fmod(alt, 1000.0f) * 0.36f, 0, 2.0f, 0, 1, 2);
        plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 0, 0, 3);
        break;
    case 421:
        plot_ins_overlay(0.0f, 0.0f, cab_vvi_angle(stg.cabin_vvi_act_fpm), 0, 1.0f, 0, 1, 2);
        plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 0, 0, 3);
        break;
    case 499:
        plot_ins_overlay(0.0f, 0.0f, cab_combo_angle(alt), 0, 2.0f, 0, 1, 2);
        plot_ins_overlay(0.0f, 0.0f, fltlim(stg.cabin_alt_set_ft * 0.033f, 0.0f, 330.0f), 1, 2.0f,
                         0, 1, 2);
        break;
    default: break;
    }
}
