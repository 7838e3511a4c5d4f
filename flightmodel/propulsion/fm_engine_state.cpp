// The state of one engine of the user's aircraft over one sub-step: fuel and
// combustion, the air density it works with, manifold pressure, the
// combustion ratios, temperatures, spools and torque, fuel flow, oil, and
// the load the electrical consumers put on its battery.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"

#include <cmath>

namespace {

constexpr float ENG_SL_PAS = 101325.0f;  // standard sea-level pressure, Pa


// ------------------------------------------------------------ combustion

int eng_burning(int en, int type, int got_milk)
{
    // Fuel feed comes first for every type that can burn, then the conditions of its group, and
    // the failure test below overrides them all. An unlisted type never burns.
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    int burning = 0;
    switch (type) {
    case 3:
    case 6:
    case 7: burning = got_milk; break;
    case 0:
    case 1:
        burning = got_milk;
        if (f.CONT_ignition[en] == 0) burning = 0;
        if (f.ENGN_carb_ice[en] > 0.5f) burning = 0;
        // A piston engine must already turn at a quarter of idle speed to fire, so something has
        // to crank it before it can catch.
        if (f.ENGN_tacrad[en] < 0.25f * v.RSC_idlespeed_ENGN) burning = 0;
        if (f.CONT_mixt[en] < f.ENGN_sigma[en] - 0.5f) burning = 0;  // too lean for the air
        break;
    case 2:
    case 8:
    case 4:
    case 5: {
        // a lit turbine keeps burning after the igniter is off
        burning = f.ENGN_burning_fuel[en];
        // The flag stored by the previous sub-step is the flame's memory. Once it drops to 0
        // through lack of fuel, low spool speed or a failure, only the igniter brings it back.
        if (stg.igniter[en]) burning = 1;
        if (!got_milk) burning = 0;
        const float spool = (type == 2 || type == 8) ? f.ENGN_N1_[en] : f.ENGN_N2_[en];
        if (spool < 1.0f) burning = 0;
        break;
    }
    default: break;
    }
    if (f.fail_stat[54 + en] == 6 || f.fail_stat[62 + en] == 6) burning = 0;
    return burning;
}

// Below a density ratio of 0.1 a supercharger or turbo runs out of air.
float eng_boost_fade(float boost)
{
    // The factor is 1 at a ratio of 0.1, so the fade starts without a jump; 0.05 leaves half the
    // boost and 0 leaves none.
    if (con.lcl_sig < 0.1f) boost *= fltlim((con.lcl_sig - 0.1f) * 10.0f + 1.0f, 0.0f, 1.0f);
    return boost;
}

// Gives the density ratio the engine breathes, 1 being sea level. Types 3, 6 and 7 take 1 whatever
// the altitude, and the result is never below 0.
float eng_sigma(int en, int type)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float lcl_sig = con.lcl_sig;
    float sigma = 0.0f;
    switch (type) {
    case 3:
    case 6:
    case 7: sigma = 1.0f; break;
    case 4:
    case 5: {
        const float M = f.Mach;
        // Boost only makes up what the air lacks to 1, up to the fitted maximum. With a maximum
        // worth 0.2, outside air of 0.9 is raised to 1.0, but 0.5 only to 0.7.
        const float boost = eng_boost_fade(fltlim(1.0f - lcl_sig, 0.0f, v.max_boost_pas_jet / ENG_SL_PAS));
        sigma = lcl_sig + boost;
        // Speed costs type 5 density and gains type 4 some, both before the shock factor
        // multiplies the sum. At Mach 1 and sea level the changes are -0.5 and +0.2.
        if (type == 5) sigma -= M * 0.5f * lcl_sig * lcl_sig;
        if (type == 4) sigma += fltlim(M, 0.0f, 1.0f) * 0.2f * lcl_sig;
        // density ratio across a normal shock in the inlet
        if (M > 1.0f) sigma *= 2.4f * M * M / (0.4f * M * M + 2.0f);
        // Being 0.1 Mach over the limit already divides the ratio by 1.5.
        if (M > v.max_mach_eff) sigma /= 1.0f + 5.0f * (M - v.max_mach_eff);
        break;
    }
    case 0:
    case 1:
    case 2:
    case 8: {
        const float ramair_boost = 0.75f * f.Qstatic / ENG_SL_PAS;
        const float turbo_boost = v.max_boost_pas_prop / ENG_SL_PAS + ramair_boost;
        // Ram air is the lower limit, so it counts even where nothing is lacking. With ram 0.02
        // and a fitted boost of 0.3, outside air of 1.0 gives 1.02, 0.8 gives 1.0 and 0.5 gives
        // 0.82.
        const float boost = eng_boost_fade(fltlim(1.0f - lcl_sig, ramair_boost, turbo_boost));
        sigma = lcl_sig + boost;
        if (type == 0) {
            sigma *= 1.0f - 0.1f * f.CONT_heat[en];
            sigma *= 1.0f - f.ENGN_carb_ice[en];
        }
        // Running on one ignition source costs 15 percent; the value 3, both sources, costs
        // nothing.
        if ((type == 0 || type == 1) && (f.CONT_ignition[en] == 1 || f.CONT_ignition[en] == 2))
            sigma *= 0.85f;
        sigma *= fltlim(1.0f - f.inlet_ice, 0.0f, 1.0f);
        break;
    }
    default: break;
    }
    return (sigma > 0.0f) ? sigma : 0.0f;
}

void eng_manifold_pressure(int en, float prop_rpm_rat)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float temp_rat = (con.sl_T_cel + 273.15f) / 288.15f;
    // Pressure goes as density times absolute temperature, hence the temperature factor on the
    // density ratio.
    const float engine_pressure_ratio = f.ENGN_sigma[en] * temp_rat;
    // an engine without an idle speed counts as running
    const float run_rat =
        (v.RSC_idlespeed_ENGN == 0.0f) ? 1.0f : fltlim(f.ENGN_tacrad[en] / v.RSC_idlespeed_ENGN, 0.0f, 1.0f);
    const float mpr_running = (1.05f - 0.1f * prop_rpm_rat) * (0.3f + 0.7f * f.CONT_thro_use[en]) * v.MP_max *
                              engine_pressure_ratio;
    const float mpr_shut_down = con.lcl_P_pas * con.pasto_hg;
    // Between standstill and idle speed the target slides from the outside pressure to the running
    // value, so a stopped engine's gauge settles at ambient.
    const float mpr_term = interp(0.0f, mpr_shut_down, 1.0f, mpr_running, run_rat, 0);
    f.ENGN_MPR[en] = fm_lag(f.ENGN_MPR[en], mpr_term, 1.0f);
}

// Multipliers for one sub-step, all 0 when nothing burns. The caller scales flow and powr by the
// burning ratio before use, but passes temp on as it is.
struct eng_ratios {
    float flow, powr, temp;
};

eng_ratios eng_combustion(int en, int type, int burning, float prop_rpm_rat)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    eng_ratios c = {0.0f, 0.0f, 0.0f};
    if (!burning) return c;
    const float thro = f.CONT_thro_use[en];
    switch (type) {
    case 3:
    case 6:
    case 7: c = {1.0f, 1.0f, 1.0f}; break;
    case 0:
    case 1: {
        // The mixture for best power follows air density and propeller speed: 0.8 at a density and
        // speed ratio of 1, 0.7 at half speed.
        const float mix_max_powr = f.ENGN_sigma[en] - 0.4f + 0.2f * prop_rpm_rat;
        // This overwrites the mixture control itself, so the offset below becomes 0 and power and
        // flow both come out at 1.
        if (v.drive_by_wire_EQ) f.CONT_mixt[en] = mix_max_powr;
        const float d = f.CONT_mixt[en] - mix_max_powr;
        // Lean of best power the loss grows with the square, rich of it only slowly: 0.3 too lean
        // costs 0.18, 0.3 too rich costs 0.03.
        const float off_powr = (d <= 0.0f) ? 2.0f * d * d : 0.1f * std::fabs(d);
        const float off_temp = 0.4f * std::fabs(d);
        c.flow = fltlim(f.CONT_mixt[en] + 1.0f - mix_max_powr, 0.0f, 2.0f);
        c.powr = fltlim(1.0f - off_powr, 0.0f, 2.0f);
        c.temp = fltlim((0.85f - off_temp) * std::sqrt(fltmax2(0.5f * thro + 0.5f, 0.0f)), 0.0f, 2.0f);
        break;
    }
    case 2:
    case 8:
    case 4:
    case 5: {
        c.flow = c.powr = 1.0f;
        const float min_N2 = (type == 8) ? 8.0f : 10.0f;
        const float n_use = (type == 2) ? f.ENGN_N1_[en] : f.ENGN_N2_[en];
        // a spool below min_N2 runs hot
        const float r = (n_use > 0.0f) ? fltlim(min_N2 / n_use, 0.0f, 2.0f) : 2.0f;
        // The throttle's share may only fill the gap between r and 1, so temp passes 1 only
        // through a slow spool. At a spool speed of 50, min_N2 of 10 and half throttle, r is 0.2,
        // the share 0.2625 and temp 0.4625.
        const float max_temp_rat_from_trq = fltlim(1.0f - r, 0.0f, 1.0f);
        float temp_rat_from_trq = 0.12f + 0.36f * thro - 0.15f * (n_use / 100.0f) * (n_use / 100.0f);
        if (thro > 0.9f) temp_rat_from_trq += 3.4f * (thro - 0.9f);
        c.temp = r + fltlim(temp_rat_from_trq, 0.0f, max_temp_rat_from_trq);
        break;
    }
    default: break;
    }
    return c;
}

// ----------------------------------------------------------- temperatures

void eng_temperatures(int en, float fuel_temp_rat)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    // Departure of the outside air from 59 degrees Fahrenheit: 0 at 15 Celsius, 18 at 25 Celsius.
    const float a = 1.8f * con.lcl_T_cel + 32.0f - 59.0f;

    // The CHT and oil targets are worked out before any lag runs, so they use the EGT and CHT of
    // the previous sub-step. Moving them below the lags would change that.
    float term_CHT = (v.max_EGT != 0.0f) ? f.ENGN_EGT[en] / v.max_EGT * v.max_CHT : 0.0f;
    // Each knot of airflow above the reference speed lowers the target by one degree, and each
    // knot below raises it.
    if (en_is_prop(0, en)) term_CHT -= (f.AV_sig_kts + f.POINT_DVinc[en]) - v.V_ref_ms * con.msctokts;
    term_CHT += con.sl_T_cel - 15.0f;
    // Half-open cowl flaps are neutral; fully open takes 25 off the target and fully closed adds
    // 25.
    term_CHT -= (f.CONT_cowl[en] - 0.5f) * 50.0f;
    const float oil_div = v.max_CHT * fltmax2(con.lcl_sig, 0.01f);
    const float term_OIL = (oil_div != 0.0f) ? v.max_OILT * f.ENGN_CHT[en] / oil_div : 0.0f;

    f.ENGN_EGT[en] = fm_lag(f.ENGN_EGT[en], fuel_temp_rat * v.max_EGT + a, 1.0f);
    f.ENGN_ITT[en] = fm_lag(f.ENGN_ITT[en], fuel_temp_rat * v.max_ITT + con.lcl_T_cel - 15.0f, 1.0f);
    f.ENGN_CHT[en] = fm_lag(f.ENGN_CHT[en], term_CHT + a, 0.01f);
    f.ENGN_OILT[en] = fm_lag(f.ENGN_OILT[en], term_OIL + a, 0.02f);

    // The failure set here puts the fire out in the next sub-step, since eng_burning has already
    // run in this one.
    if (mnw.is_veritor && f.ENGN_ITT[en] > v.max_ITT) f.fail_stat[54 + en] = 6;
}

// -------------------------------------------------------------------- oil

void eng_oil(int en, float prop_rpm_rat)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float pump_rat = 0.0f;
    if (en_is_prop(0, en))
        pump_rat = fm_spow(prop_rpm_rat, 0.5f);
    else if (en_is_jet(0, en))
        pump_rat = fm_spow(f.ENGN_N2_[en] / 100.0f, 0.5f);
    else if (en_is_roc(0, en))
        pump_rat = 1.0f;

    if (f.fail_stat[102 + en] == 6) {
        f.ENGN_OILP[en] = fm_lag(f.ENGN_OILP[en], 0.0f, 1.0f);
        // With the failure set, full lubrication runs out in 240 seconds. Clearing the failure
        // restores it to 1 at once.
        f.ENGN_oil_lube_rat[en] = fltlim(f.ENGN_oil_lube_rat[en] - mnw.prd_FM / 240.0f, 0.0f, 1.0f);
    } else {
        f.ENGN_OILP[en] = fm_lag(f.ENGN_OILP[en], 0.5f * v.max_OILP * pump_rat, 1.0f);
        f.ENGN_oil_lube_rat[en] = 1.0f;
    }
}

// --------------------------------------------------------- battery load

void eng_battery_load(int en, int starter_runs)
{
    flt_struct& f = flt[0];
    f.ENGN_bat_amp[en] = 0.0f;
    // The current was zeroed first, so a battery without voltage reports no load instead of its
    // last value.
    if (!(tot_volt_avail() > 0.1f) || !(f.ENGN_bat_volt[en] > 0.0f)) return;

    // every battery carries the whole consumer load of the aircraft
    float load = 0.001f;  // base load
    if (stg.avionics) load += 0.001f;
    if (stg.ice_all) load += 0.02f;
    if (stg.ice_pitot_heat) load += 0.02f;
    if (stg.ice_auto_ignite) load += 0.05f;
    if (stg.ice_inlet_heat) load += 0.05f;
    if (stg.ice_prop_heat) load += 0.05f;
    if (stg.ice_surf_heat) load += 0.05f;
    if (stg.ice_window_heat) load += 0.05f;
    if (stg.inverter[0] || stg.inverter[1]) load += 0.005f;
    if (f.nav_lite) load += 0.005f;
    if (f.bea_lite) load += 0.005f;
    if (f.str_lite) load += 0.05f;
    if (f.lan_lite) load += 0.05f;
    if (f.tax_lite) load += 0.05f;
    if (starter_runs) load += 0.75f;
    // Discharge is negative. Base load, avionics and starter add up to 0.752, which at a
    // battery_rat of 0.5 gives -1.504; the floor of 0.01 prevents division by zero.
    f.ENGN_bat_amp[en] -= load / fltmax2(veh[0].battery_rat, 0.01f);
}

}  // namespace

// Runs one engine through one sub-step, and the order matters: fuel feed decides burning, burning
// and density decide the ratios, and these drive temperatures, torque and flow. An engine number
// out of range does nothing.
void init_engine_specs(int en, int burn_fuel)
{
    if (en < 0 || en >= FLT_ENGINES) return;
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int type = v.engn_type[en];

    const float prop_rpm_rat = f.ENGN_tacrad[en] / fltmax2(v.RSC_redline_ENGN, 1.0f);

    // the starter switches a zero ignition to both sources
    const int starter_runs = mnw.totl_time < stg.start_time[en];
    // This has to come before eng_burning, which refuses to burn types 0 and 1 with the ignition
    // at 0.
    if (starter_runs && f.CONT_ignition[en] == 0) f.CONT_ignition[en] = 3;

    const int got_milk = fm_fuel_feed(en, burn_fuel);

    // eng_sigma runs later, so the mixture test in here compares with the density ratio of the
    // previous sub-step.
    const int burning = eng_burning(en, type, got_milk);
    f.ENGN_burning_fuel[en] = burning;
    if (!burning) {
        // Losing the flame drops the ratio at once, so a relight builds up from 0 again.
        f.ENGN_burning_rat[en] = 0.0f;
    } else {
        // the loader puts 5 s and 10 s in place of an intro time of 0
        const int prop = en_is_prop(0, en);
        float intro = prop ? v.fuel_intro_time_prop : v.fuel_intro_time_jet;
        if (!(intro > 0.0f)) intro = prop ? 5.0f : 10.0f;
        f.ENGN_burning_rat[en] = fltlim(f.ENGN_burning_rat[en] + mnw.prd_FM / intro, 0.0f, 1.0f);
    }

    f.ENGN_sigma[en] = eng_sigma(en, type);
    if (type == 0 || type == 1) eng_manifold_pressure(en, prop_rpm_rat);

    eng_ratios c = eng_combustion(en, type, burning, prop_rpm_rat);
    eng_temperatures(en, c.temp);
    c.flow *= f.ENGN_burning_rat[en];
    // Power also scales with density: half built up at a density ratio of 0.8 with best mixture
    // gives 0.4. Fuel flow above takes only the build-up.
    c.powr = f.ENGN_burning_rat[en] * f.ENGN_sigma[en] * c.powr;

    fm_spool_torque(en, prop_rpm_rat, c.powr);
    fm_fuel_flow(en, got_milk, c.flow);
    eng_oil(en, prop_rpm_rat);
    eng_battery_load(en, starter_runs);
}
