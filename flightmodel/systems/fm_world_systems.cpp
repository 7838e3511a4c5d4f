// The user aircraft's simple systems, each frame: fuel dumping, tank limits,
// transfer and total; the power fraction of each engine; hydraulic pressure
// with the ram-air turbine and the bleed-down after a failure; vacuum; and
// the cabin altitude of a pressurised aircraft.
#include "flightmodel/systems/fm_world_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "records/rec_rel.h"
#include "platform/platform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int FAIL_VACUUM = 0;
constexpr int FAIL_HYDRAULIC = 45;

float hyd_fail_time;  // the last totl_time without a hydraulic failure

// num / den, 0 when the aircraft file gives no usable denominator
float sys_ratio(float num, float den) { return den > 0.0f ? num / den : 0.0f; }

bool sys_is_prop_type(int type) { return type == 0 || type == 1 || type == 2 || type == 3 || type == 8; }

// Never negative, so the limit in fmw_fuel keeps its lower bound at or below its upper one.
float sys_tank_cap(int t) { return std::max(veh[0].m_fuel_tot * veh[0].tank_rat[t], 0.0f); }

}  // namespace

void fmw_fuel()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int tanks = intlim(v.num_tanks, 0, FLT_TANKS);

    // an aircraft without tanks has nothing to dump
    if (stg.dumping_fuel && tanks > 0) {
        // The whole fuel capacity would go in 300 seconds, split evenly between tanks: with a
        // capacity of 300, two tanks and a 0.1 s frame, each loses 0.05.
        const float loss = v.m_fuel_tot / float(tanks) * mnw.prd_FM / 300.0f;
        for (int t = 0; t < FLT_TANKS; t++) f.m_fuel[t] -= loss;
    }
    // Has to follow the dump, whose plain subtraction can take a tank below zero.
    for (int t = 0; t < FLT_TANKS; t++) f.m_fuel[t] = fltlim(f.m_fuel[t], 0.0f, sys_tank_cap(t));

    // The selector counts from 1, so 0 becomes -1 and means no transfer.
    const int target = stg.fuel_tank_xfr - 1;
    if (target >= 0 && target < tanks && tot_volt_avail() > 0.1f && f.m_fuel[target] < sys_tank_cap(target)) {
        // Donors are counted before any fuel moves because each gives an equal share: with two of
        // them, each supplies half of the flow.
        int donors = 0;
        for (int t = 0; t < tanks; t++)
            if (t != target && f.m_fuel[t] > 0.0f) donors++;
        if (donors > 0) {
            const float flow = v.m_fuel_tot * 0.001f * mnw.prd_FM;
            f.m_fuel[target] += flow;
            for (int t = 0; t < tanks; t++)
                if (t != target && f.m_fuel[t] > 0.0f) f.m_fuel[t] -= flow / float(donors);
        }
    }

    float total = 0.0f;
    for (int t = 0; t < tanks; t++) total += f.m_fuel[t];
    f.m_fuel_total = total;
}

// Fills every slot, so fmw_hydraulics_vacuum and fmw_annunciators can take the array as it is.
// Ratios are not capped here and can exceed 1.
void fmw_engine_fractions(float frac[FLT_ENGINES])
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int n = intlim(v.num_engines, 0, FLT_ENGINES);
    for (int e = 0; e < FLT_ENGINES; e++) {
        frac[e] = 0.0f;
        if (e >= n) continue;
        // With a collective, all engines report the speed of the one rotor that collective_en
        // names, whatever their own type.
        if (v.has_collective) {
            frac[e] = sys_ratio(f.POINT_tac_rad[intlim(v.collective_en, 0, FLT_ENGINES - 1)], v.RSC_redline_PROP);
        } else if (sys_is_prop_type(v.engn_type[e])) {
            frac[e] = sys_ratio(f.ENGN_tacrad[e], v.RSC_redline_ENGN);
        } else if (v.engn_type[e] == 4 || v.engn_type[e] == 5) {
            frac[e] = f.ENGN_N1_[e] / 100.0f;
        } else if (v.engn_type[e] == 6 || v.engn_type[e] == 7) {
            frac[e] = 1.0f;
        }
    }
}

void fmw_hydraulics_vacuum(const float frac[FLT_ENGINES])
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int n = intlim(v.num_engines, 0, FLT_ENGINES);

    // This value stands when the branch below is skipped: no ff_hydraulic, no engines, or dob_y at
    // 20000 or more.
    rel.hyd_rat = 0.75f;
    if (v.ff_hydraulic && n > 0 && f.dob_y < 20000.0) {
        float h = 0.0f;
        for (int e = 0; e < n; e++) h = std::max(h, 3.0f * frac[e]);
        rel.RAT_on = 0;
        // 3 * frac is under 0.5 when every engine is below a sixth of full power; the turbine then
        // offers airspeed over Vne, and the larger of the two counts.
        if (h < 0.5f) {
            rel.RAT_on = 1;
            h = std::max(h, sys_ratio(f.AV_sig_kts, v.Vne_kts));
        }
        // While the system works, this time follows the clock, so the elapsed time below is zero.
        // On failure it stands still and the difference starts to grow.
        if (f.fail_stat[FAIL_HYDRAULIC] != 6) hyd_fail_time = mnw.totl_time;
        // after a failure the pressure bleeds away over three minutes
        h *= fltlim(1.0f - (mnw.totl_time - hyd_fail_time) / 180.0f, 0.0f, 1.0f);
        // The cap comes after the bleed-down, so a failure shows late at high power: h = 3 stays
        // at 0.9 until 126 seconds have passed, since 3 * (1 - 126/180) = 0.9.
        rel.hyd_rat = fltlim(h, 0.0f, 0.9f);
    }

    f.vacuum = 1.0f;
    // Engine 0 decides for the aircraft: if it is not a propeller type, the vacuum stays at 1.
    if (sys_is_prop_type(v.engn_type[0])) {
        const float sig_root = std::sqrt(std::max(con.lcl_sig, 0.0f));
        f.vacuum = 0.0f;
        for (int e = 0; e < n; e++) {
            if (!sys_is_prop_type(v.engn_type[e])) continue;
            f.vacuum = std::max(std::sqrt(std::max(2.0f * frac[e], 0.0f)), f.vacuum) * sig_root;
        }
        f.vacuum = fltlim(f.vacuum, 0.0f, 1.0f);
    }
    // Comes last so that the failure overrides both the engine-driven and the constant vacuum.
    if (f.fail_stat[FAIL_VACUUM] == 6) f.vacuum = 0.0f;
}

void fmw_cabin()
{
    const flt_struct& f = flt[0];
    // Pressure altitude, at 1000 ft per inch of mercury: a sea-level pressure of 28.92 adds 1000
    // ft.
    const float press_alt =
        float(f.dob_ele) * con.mtrstoft + (29.92f - con.sl_P_pas * con.pasto_hg) * 1000.0f;

    // An unpressurised cabin simply follows the outside air, with no rate limits.
    if (veh[0].max_press_diff <= 0.01f) {
        stg.cabin_vvi_act_fpm = f.Vh_fpm;
        stg.cabin_alt_act_ft = press_alt;
        return;
    }

    // Large enough to take the climb limit away; the descent limit still applies in every case
    // below.
    constexpr float lifted = 9.9e9f;
    float target = stg.cabin_alt_set_ft;
    float climb_limit = stg.cabin_vvi_set_fpm;
    // The cases run from weakest to strongest, each overwriting the one before. Below the set
    // altitude the cabin follows the outside air, so it does not aim higher than the aircraft.
    if (press_alt < stg.cabin_alt_set_ft) {
        target = press_alt;
        climb_limit = lifted;
    }
    if (press_alt > stg.max_allowable_alt_ft) {
        // The cabin target rises foot for foot with the excess: set 8000, allowable 25000 and
        // aircraft at 27000 give 10000.
        target = stg.cabin_alt_set_ft + press_alt - stg.max_allowable_alt_ft;
        climb_limit = lifted;
    }
    if (mnw.totl_time < stg.press_test_timeout) {
        target = float(f.dob_ele) * con.mtrstoft - 100.0f;
        climb_limit = lifted;
    }
    // Tested last because without bleed air nothing can hold pressure, whatever the settings or a
    // running test ask for.
    if (stg.bleed_air_on == 0) {
        target = press_alt;
        climb_limit = lifted;
    }
    // a ten-second approach, descending never faster than the set rate
    const float vvi = (target - stg.cabin_alt_act_ft) * 6.0f;
    // A target 500 ft above the cabin asks for 3000 fpm, which is then cut to climb_limit.
    stg.cabin_vvi_act_fpm = std::min(std::max(vvi, -stg.cabin_vvi_set_fpm), climb_limit);
    stg.cabin_alt_act_ft += stg.cabin_vvi_act_fpm / 60.0f * mnw.prd_FM;
}

void fmw_reset_systems_state() { hyd_fail_time = 0.0f; }
