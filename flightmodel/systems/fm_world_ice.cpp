// Airframe and carburettor ice of the user's aircraft, once a second:
// accretion in cloud between -15 and 0 deg C, melting otherwise, and the
// heat and boot switches unless the anti-ice system has failed.
#include "flightmodel/systems/fm_world_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int FAIL_ANTI_ICE = 42;

// Stops at zero, so a long warm spell cannot store up negative ice that later accretion would
// first have to work off.
void ice_add(float* amount, float rate)
{
    *amount += rate;
    if (*amount <= 0.0f) *amount = 0.0f;
}

// Outside -5 to 20 deg C, or with the gear fully on the ground, the carburettor ice stays exactly
// as it was.
void ice_carburettors(float T)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (T < -5.0f || T > 20.0f || f.onground_all != 0) return;
    const int n = intlim(v.num_engines, 0, FLT_ENGINES);
    for (int e = 0; e < n; e++) {
        if (v.engn_type[e] != 0) continue;  // only carburetted piston engines
        float& ice = f.ENGN_carb_ice[e];
        const float tac = f.ENGN_tacrad[e];
        // The steps are per call: from clean, 200 calls between idle and mingreen reach 1, while
        // heat clears that in five.
        if (f.CONT_heat[e] < 0.5f) {
            if (tac >= v.RSC_idlespeed_ENGN && tac <= v.RSC_mingreen_ENGN) ice += 0.005f;
            if (tac > v.RSC_mingreen_ENGN) ice -= 0.01f;
        }
        if (f.CONT_heat[e] > 0.5f) ice -= 0.2f;
        ice = fltlim(ice, 0.0f, 1.0f);
    }
}

}  // namespace

void fmw_ice()
{
    flt_struct& f = flt[0];
    const float T = con.lcl_T_cel_total;

    float r = 0.0f;
    if (T >= -15.0f && T <= 0.0f) {
        // Accretion fades with cold: fac is 1 at 0 deg C, 0.5 at -7.5 and 0 at -15.
        const float fac = fltlim(T / 15.0f + 1.0f, 0.0f, 1.0f);
        r = std::sqrt(std::max(atm.level_rat_amb, 0.0f)) * 0.004f * fac;
    }
    // Ice shrinks slowly even in dry cold air, and at +10 deg C it loses 0.001 a call.
    r -= (T > 0.0f) ? 0.0001f * T : 0.0001f;

    // All five places start from the same natural rate; each heater then subtracts 0.01, more than
    // the 0.004 gained at 0 deg C with level_rat_amb at 1.
    float pitot = r, frame = r, prop = r, window = r, inlet = r;
    if (f.fail_stat[FAIL_ANTI_ICE] != 6) {
        const bool all = stg.ice_all != 0;
        if (all || stg.ice_pitot_heat) pitot -= 0.01f;
        if (all || stg.ice_surf_heat || stg.ice_surf_boot) frame -= 0.01f;
        if (all || stg.ice_prop_heat) prop -= 0.01f;
        if (all || stg.ice_window_heat) window -= 0.01f;
        if (all || stg.ice_inlet_heat) inlet -= 0.01f;
    }
    ice_add(&f.pitot_ice, pitot);
    ice_add(&f.frame_ice, frame);
    ice_add(&f.prop_ice, prop);
    ice_add(&f.window_ice, window);
    ice_add(&f.inlet_ice, inlet);

    ice_carburettors(T);
}
