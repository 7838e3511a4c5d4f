// The flight-model sub-step of the user's aircraft, dump off, the
// integrator around it (per sub-step, with the force build-up emptied and
// with the real one) and nine computer-flown aircraft: time and heap
// allocations. Until aircraft files load, the aircraft is a
// fixture of the default aircraft's size: two propeller engines with the
// default aircraft's two-blade, four-element propellers, a wing,
// stabilisers and a fin, three tanks and two weapon stations. The shafts and
// blade elements alone are timed for one such propeller and for a
// four-blade helicopter rotor with cyclic.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "bench/bench_fm_fixture.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "world/world.h"

// While set, the force build-up does nothing (the link wraps it).
static bool bench_empty_substep = false;

extern "C" {
void __real__Z14set_vel_flighti(int i);
void __wrap__Z14set_vel_flighti(int i)
{
    if (!bench_empty_substep) __real__Z14set_vel_flighti(i);
}
}

namespace {

// Thrust point en: nb blades of els elements out to radius R, chord c, a
// plain lift curve, turning at w rad/s.
void bench_blades(int en, int els, float R, float c, float nb, float w)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.els[en] = els;
    v.element_len[en] = R / float(els);
    v.semilen_JND[en] = R;
    v.num_blades[en] = nb;
    v.prop_dir[en] = 1.0f;
    v.prop_gear_rat[en] = 1.0f;
    v.mi_prop_rpm[en] = 2.0f;
    v.discarea[en] = 3.14159f * R * R;
    for (int el = 0; el < els; el++) {
        v.s[en][el] = v.element_len[en] * c;
        v.mac[en][el] = c;
        v.incidence[en][el] = 20.0f - 4.0f * float(el);
        v.ringarea[en][el] = 3.14159f * v.element_len[en] * v.element_len[en] * float(2 * el + 1);
    }
    v.cl_D_cl0[en] = 0.9f;
    v.cm_D_cm0[en] = 0.8f;
    v.AR[en] = 8.0f;
    v.e[en] = 0.9f;
    airfoil_struct& a = v.afl[en];
    for (int RT = 0; RT < 2; RT++)
        for (int Re = 0; Re < 2; Re++) {
            a.re_num[RT][Re] = Re ? 10.0f : 1.0f;
            for (int i = 0; i < AFL_ALPHAS; i++) {
                const float al = ret_alpha(i);
                a.cl[RT][Re][i] = 0.11f * (al > 12.0f ? 12.0f : (al < -12.0f ? -12.0f : al));
                a.cd[RT][Re][i] = 0.01f;
                a.cm[RT][Re][i] = -0.05f;
            }
        }
    a.t_rat[0] = a.t_rat[1] = 0.12f;
    a.mach_div[0] = a.mach_div[1] = 0.8f;
    for (int b = 0; b < FLT_BLADES; b++) f.Q_centroid_MULT[en][b] = 1.0f;
    f.CL_grndeffect[en] = f.CD_grndeffect[en] = 1.0f;
    f.POINT_tac_rad[en] = f.ENGN_tacrad[en] = w;
    f.POINT_pitch_deg_use[en] = 10.0f;
}

void fixture_aircraft()
{
    bench_sea_level_slots();

    veh_struct& v = veh[0];
    v.num_engines = v.num_thrustpoints = 2;
    v.m_empty = 1500.0f;
    v.Jxx_unitmass = 2.0f;
    v.Jyy_unitmass = 3.0f;
    v.Jzz_unitmass = 1.5f;
    v.blown_flap_min_engag = 1.0f;
    for (int n : {8, 9, 16, 17, 18, 44, 67, 68, 69}) v.part_eq[n] = 1;
    for (int n = 8; n <= 27; n++) {
        v.semilen_SEG[n] = v.semilen_JND[n] = 5.0f;
        v.Croot[n] = 1.6f;
        v.Ctip[n] = 1.2f;
        v.average_MAC[n] = 1.4f;
        flt[0].cos_act_sweep[n] = flt[0].cos_act_dihed[n] = 1.0f;
    }
    v.dihednow[18] = 90.0f;
    v.num_tanks = 3;
    for (int t = 0; t < 3; t++) {
        v.tank_X[t] = float(t - 1);
        flt[0].m_fuel[t] = 100.0f;
    }
    for (int w : {0, 1}) {
        std::strcpy(v.wpn_name[w], "tank");
        v.wpn[w].type = 23;
        v.wpn[w].added_mass = 10.0f;
        v.wpn[w].total_weapon_mass_now = 50.0f;
        v.x_wpn_att[w] = w ? 2.0f : -2.0f;
    }

    flt_struct& f = flt[0];
    f.cos_the = f.cos_psi = f.cos_phi = 1.0f;
    f.cos_alph = f.cos_beta = 1.0f;
    f.V_msc = f.AV_msc = 50.0f;
    f.Qstatic = 0.5f * 1.225f * 2500.0f;
    f.vz = -50.0f;
    f.vz_air_on_acf = 50.0f;
    for (int en : {0, 1}) {
        bench_blades(en, 4, 0.91f, 0.15f, 2.0f, 250.0f);
        f.POINT_XYZ[en][0] = en ? 2.5f : -2.5f;
        v.trq_max_eng = 500.0f;
        v.RSC_redline_ENGN = 280.0f;
        v.mi_engn_rpm[en] = 1.0f;
        v.inertia_rat_prop = 1.0f;
    }
    stg.clutch_trq_engag = 1;
    stg.clutch_rat[0] = stg.clutch_rat[1] = 1.0f;
}

// do_all_props alone, one sub-step per iteration.
void run_props(benchmark::State& state)
{
    do_all_props();
    long subs = 0;
    const long before = bench_allocations();
    for (auto _ : state) {
        do_all_props();
        subs++;
        benchmark::DoNotOptimize(flt[0].POINT_thrust[0]);
    }
    state.counters["allocs/substep"] = double(bench_allocations() - before) / double(subs ? subs : 1);
}

void BM_DoAllProps_DefaultPropeller(benchmark::State& state)
{
    fixture_aircraft();
    veh[0].num_engines = veh[0].num_thrustpoints = 1;
    run_props(state);
}
BENCHMARK(BM_DoAllProps_DefaultPropeller);

void BM_DoAllProps_FourBladeRotor(benchmark::State& state)
{
    fixture_aircraft();
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_engines = v.num_thrustpoints = 1;
    bench_blades(0, 8, 5.0f, 0.3f, 4.0f, 40.0f);
    v.prop_type[0] = 7;
    v.prop_mass[0] = 80.0f;
    v.mi_prop_rpm[0] = 600.0f;
    v.cyclic_def_elev = v.cyclic_def_ailn = 10.0f;
    v.flap_arm = 0.2f;
    f.vert_disc_cant_cyclic[0] = 90.0f;
    f.POINT_XYZ[0][0] = 0.0f;
    f.POINT_XYZ[0][1] = 2.0f;
    f.FC_ptch = 0.2f;
    f.FC_roll = -0.1f;
    run_props(state);
}
BENCHMARK(BM_DoAllProps_FourBladeRotor);

void BM_SetVelFlight(benchmark::State& state)
{
    fixture_aircraft();
    set_vel_flight(0);  // placeholders speak once
    long subs = 0;
    const long before = bench_allocations();
    for (auto _ : state) {
        set_vel_flight(int(subs & 1));
        subs++;
        benchmark::DoNotOptimize(flt[0].vx);
    }
    state.counters["allocs/substep"] = double(bench_allocations() - before) / double(subs ? subs : 1);
}
BENCHMARK(BM_SetVelFlight);

// A flat region of 100 m cells around the origin.
void flat_region()
{
    env.planet = 0;
    env.lat_sou = -1.0f;
    env.lon_wes = -1.5f;
    env.lo_x = -22500.0f;
    env.hi_x = 22500.0f;
    env.hi_z = 20000.0f;
    env.lo_z = -20000.0f;
    for (int i = 0; i < REGN_DIM_I; i++) {
        for (int j = 0; j < REGN_DIM_J; j++) {
            planexyz[i][j][0] = env.lo_x + 100.0f * float(i);
            planexyz[i][j][1] = 0.0f;
            planexyz[i][j][2] = env.hi_z - 100.0f * float(j);
            landuse[i][j] = 1;
        }
    }
    env.over_obs = env.over_carr = env.over_frig = 0;
}

// One frame of the integrator per iteration; the counters give the time per
// sub-step and the allocations per frame.
template <bool EmptyForces>
void BM_UpdateWithFullsim2(benchmark::State& state)
{
    fixture_aircraft();
    flat_region();
    flt_struct& f = flt[0];
    f.q[0] = 1.0f;
    f.dob_y = 500.0;
    f.P = 2.0f;
    f.R = 1.0f;
    bench_empty_substep = EmptyForces;
    update_with_fullsim2(0);  // placeholders speak once
    const long before = bench_allocations();
    for (auto _ : state) {
        update_with_fullsim2(0);
        // stay over the region
        if (std::fabs(f.dob_x) > 10000.0 || std::fabs(f.dob_z) > 10000.0) f.dob_x = f.dob_z = 0.0;
        benchmark::DoNotOptimize(f.q[0]);
    }
    const long allocs = bench_allocations() - before;  // before the counters' own map grows
    bench_empty_substep = false;
    const double frames = double(state.iterations());
    state.counters["allocs/frame"] = double(allocs) / (frames > 0.0 ? frames : 1.0);
    state.counters["substep"] = benchmark::Counter(2.0 * frames, benchmark::Counter::kIsRate |
                                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateWithFullsim2<true>)->Name("BM_UpdateWithFullsim2/forces_empty");
BENCHMARK(BM_UpdateWithFullsim2<false>)->Name("BM_UpdateWithFullsim2/forces_real");

// Nine traffic slots around one runway: circuits, cruise and a tow plane.
void BM_UpdateWithAI(benchmark::State& state)
{
    bench_sea_level_slots();
    flat_region();
    vec_apt.clear();
    vec_apt_struct apt;
    apt.h = 0.0f;
    vec_rwy_struct rwy{};
    rwy.len = 2500.0f;
    rwy.width = 45.0f;
    apt.rwy.push_back(rwy);
    vec_apt.push_back(apt);
    msc.ai_apt_wrl_use = msc.ai_rwy_wrl_use = 0;
    msc.ai_directn_use = 1;
    stg.numacf = 10;
    stg.tow_inprog = 1;
    flt[0].dob_y = 3000.0;
    for (int p = 1; p < FLT_SLOTS; p++) {
        veh[p].V_ref_ms = 40.0f;
        veh[p].h_eqlbm = 1.5f;
        veh[p].num_engines = 2;
        veh[p].engn_type[0] = (p % 2) ? 0 : 5;
        flt_struct& f = flt[p];
        f.update_type = 1;
        f.ai_app_mode = (p == 1) ? 3 : p % 3;
        f.dob_x = 1500.0 * p - 7000.0;
        f.dob_y = 300.0 * p;
        f.dob_z = 3000.0 - 800.0 * p;
        f.psi = 40.0f * float(p);
        f.V_msc = 60.0f;
    }
    update_with_AI(1);  // placeholders speak once
    const long before = bench_allocations();
    long frames = 0;
    for (auto _ : state) {
        for (int p = 1; p < FLT_SLOTS; p++) update_with_AI(p);
        frames++;
        benchmark::DoNotOptimize(flt[9].dob_x);
    }
    state.counters["allocs/frame"] = double(bench_allocations() - before) / double(frames ? frames : 1);
    vec_apt.clear();
}
BENCHMARK(BM_UpdateWithAI);

}  // namespace

BENCHMARK_MAIN();
