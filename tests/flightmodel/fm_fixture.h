// A small fixture aircraft for the flight-model tests: a two-engine light
// twin of fixed mass, level and still, on a planet of Earth's size, with the
// unit factors set and no dump asked for.
#pragma once

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "world/world.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

inline void fm_fixture_aircraft()
{
    std::memset(static_cast<void*>(flt), 0, sizeof flt);
    std::memset(static_cast<void*>(veh), 0, sizeof veh);
    std::memset(static_cast<void*>(&stg), 0, sizeof stg);
    msc.crash_damp_timeout = 0.0f;
    msc.stab_ptch_test = msc.stab_hdng_test = 0;
    env.tow_line_alph = env.tow_line_beta = 0.0f;
    CON_init_tables();
    con.planet_rad = 6378145.0f;
    con.lcl_g = con.g;
    con.lcl_sig = 1.0f;
    con.lcl_r_met = 1.225f;
    con.lcl_a = 340.3f;
    mnw.prd_FM = 0.01f;
    mnw.totl_time = 100.0f;
    mnw.cyc_out = 0;
    mnw.damp_rat[0] = mnw.damp_rat[1] = mnw.damp_rat[2] = 0.0f;
    FM_reset_substep_state();

    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.num_thrustpoints = 2;
    v.engn_type[0] = v.engn_type[1] = 0;
    v.m_empty = 1500.0f;
    v.Jxx_unitmass = 2.0f;
    v.Jyy_unitmass = 3.0f;
    v.Jzz_unitmass = 1.5f;
    v.blown_flap_min_engag = 1.0f;
    for (int n : {8, 9}) {  // one wing, two halves
        v.part_eq[n] = 1;
        v.semilen_SEG[n] = 5.0f;
        v.semilen_JND[n] = 5.0f;
        v.Croot[n] = 1.6f;
        v.Ctip[n] = 1.2f;
        v.average_MAC[n] = 1.4f;
        flt[0].cos_act_sweep[n] = 1.0f;
        flt[0].cos_act_dihed[n] = 1.0f;
    }
    v.Xarm[8] = -0.6f;
    v.Xarm[9] = 0.6f;

    flt_struct& f = flt[0];
    f.cos_the = f.cos_psi = f.cos_phi = 1.0f;
    f.cos_alph = f.cos_beta = 1.0f;
    f.m_total = 1500.0f;
    f.V_msc = 50.0f;
}

// Sets alpha and beta (degrees) with their sines and cosines.
inline void fm_set_air_angles(float alpha, float beta)
{
    flt_struct& f = flt[0];
    f.alpha = alpha;
    f.beta = beta;
    f.sin_alph = std::sin(alpha * con.degtorad);
    f.cos_alph = std::cos(alpha * con.degtorad);
    f.sin_beta = std::sin(beta * con.degtorad);
    f.cos_beta = std::cos(beta * con.degtorad);
}

// Sets heading, pitch and roll (degrees) with their sines and cosines.
inline void fm_set_attitude(float psi, float the, float phi)
{
    flt_struct& f = flt[0];
    f.psi = psi;
    f.the = the;
    f.phi = phi;
    f.sin_psi = std::sin(psi * con.degtorad);
    f.cos_psi = std::cos(psi * con.degtorad);
    f.sin_the = std::sin(the * con.degtorad);
    f.cos_the = std::cos(the * con.degtorad);
    f.sin_phi = std::sin(phi * con.degtorad);
    f.cos_phi = std::cos(phi * con.degtorad);
}

// Points the log stream at a fresh "Aviora.out" in the test's folder.
inline void fm_open_log()
{
    if (cyc.is_open()) cyc.close();
    cyc.clear();
    cyc.open("Aviora.out", std::ios::out | std::ios::trunc | std::ios::binary);
    cyc.setf(std::ios::fixed, std::ios::floatfield);
}

// Closes the log stream and returns what was written.
inline std::string fm_read_log()
{
    cyc.close();
    std::ifstream in("Aviora.out", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
