// Fixture engines for the engine tests, on the fixture aircraft: one engine
// of a chosen type in slot 0 (a second of the same type in slot 1), with
// round figures, standard sea-level air, full tanks, charged batteries and
// the switches a running aircraft has.
#pragma once

#include "fm_fixture.h"

#include "net/net.h"
#include "records/rec_stg.h"

inline void fm_fixture_engines(int type, int count = 1)
{
    fm_fixture_aircraft();
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];

    v.num_engines = count;
    v.num_thrustpoints = count;
    for (int e = 0; e < 8; e++) {
        v.engn_type[e] = type;
        v.SFC[e] = (type == 4 || type == 5 || type == 6 || type == 7) ? 2.0e-5f : 8.0e-8f;
        v.min_pitch[e] = 10.0f;
        v.max_pitch[e] = 40.0f;
        v.num_blades[e] = 3.0f;
    }
    v.throt_max_FWD = 1.2f;
    v.throt_max_REV = 0.8f;
    v.idle_rat[0] = 0.8f;
    v.idle_rat[1] = 1.2f;
    v.feathered_pitch = 85.0f;
    v.RSC_mingreen_PROP = 150.0f;
    v.RSC_redline_PROP = 250.0f;
    v.RSC_idlespeed_ENGN = 70.0f;
    v.RSC_redline_ENGN = 280.0f;
    v.power_max = 150000.0f;
    v.thrust_max = 20000.0f;
    v.burner_inc = 10000.0f;
    v.trq_max_eng = 500.0f;
    v.trans_loss = 0.1f;
    v.starter_rat = 1.0f;
    v.battery_rat = 1.0f;
    v.spool_time_jet = 5.0f;
    v.fuel_intro_time_prop = 5.0f;
    v.fuel_intro_time_jet = 10.0f;
    v.MP_max = 30.0f;
    v.max_EGT = 1500.0f;
    v.max_ITT = 800.0f;
    v.max_CHT = 500.0f;
    v.max_OILT = 250.0f;
    v.max_OILP = 100.0f;
    v.V_ref_ms = 40.0f;
    v.max_mach_eff = 3.0f;
    v.num_tanks = 3;

    con.lcl_sig = 1.0f;
    con.lcl_P_pas = 101325.0f;
    con.sl_T_cel = 15.0f;
    con.lcl_T_cel = 15.0f;
    mnw.is_veritor = 0;
    mnw.puff1 = 0;
    mnw.totl_time = 100.0f;
    net.getting_ff = 0;

    stg.fuel_tank_sel = 4;
    stg.battery = 1;
    for (int e = 0; e < 8; e++) {
        stg.idle_speed[e] = 1;
        stg.generator[e] = 1;
        stg.start_time[e] = 0.0f;  // starter not running
        f.CONT_ignition[e] = 3;
        f.CONT_mixt[e] = 1.0f;
        f.CONT_prop_mode[e] = 1;
        f.ENGN_oil_lube_rat[e] = 1.0f;
        f.ENGN_bat_volt[e] = 1.0f;
    }
    for (int t = 0; t < 3; t++) f.m_fuel[t] = 100.0f;
}

// Engine e running steadily at shaft speed ratio r of the redline (or, for
// a spool engine, at spool speed n percent), combustion fully up.
inline void fm_engine_running(int e, float r, float n = 80.0f)
{
    flt_struct& f = flt[0];
    f.ENGN_tacrad[e] = r * veh[0].RSC_redline_ENGN;
    f.ENGN_burning_fuel[e] = 1;
    f.ENGN_burning_rat[e] = 1.0f;
    f.ENGN_sigma[e] = 1.0f;
    f.ENGN_N1_[e] = f.ENGN_N2_[e] = n;
}

// The piston mixture that gives best power at sea level and shaft speed
// ratio r.
inline float fm_best_mixture(float r) { return 1.0f - 0.4f + 0.2f * r; }
