// The weapon step of one flight-model sub-step with 24 stores on the user
// aircraft (carried ones adding drag, released ones flying with fins, chutes
// and motors) and 1,000 projectiles in the pool, with a gun firing; and the
// once-a-frame integration of the stores. Goal: under 50 us a sub-step and no
// allocation once the pool has grown (the "allocs" counter, per iteration).
#include <benchmark/benchmark.h>

#include <cstring>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "bench/bench_alloc_count.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_env.h"
#include "records/rec_navdb.h"
#include "records/rec_stg.h"
#include "sim/sim_screens.h"
#include "sim/sim_stg.h"

namespace {

void bench_weapons_setup()
{
    std::memset(static_cast<void*>(flt), 0, sizeof flt);
    std::memset(static_cast<void*>(veh), 0, sizeof veh);
    CON_init_tables();
    // no gravity: nothing reaches the ground however long the run
    con.g = 0.0f;
    con.lcl_r_met = 1.2f;
    con.lcl_sig = 1.0f;
    con.lcl_a = 340.0f;
    env.lo_x = env.lo_z = -1.0e9f;
    env.hi_x = env.hi_z = 1.0e9f;
    stg.numacf = 1;
    stg.gun_armed = 1;
    stg.p_targ = 1;
    mnw.prd_FM = 0.01f;
    mnw.totl_time = 1.0f;
    flt[0].dob_y = 3000.0;
    flt[0].cos_psi = flt[0].cos_the = flt[0].cos_phi = 1.0f;
    flt[0].cos_alph = flt[0].cos_beta = 1.0f;
    for (int en = 0; en < 23; en++) {
        wpn_struct& w = veh[0].wpn[en];
        w.type = (en % 3 == 0) ? 9 : 22;
        w.free_flyer = 1;
        w.action_mode = (en % 2 == 0) ? 1 : 0;
        w.total_weapon_mass_max = w.total_weapon_mass_now = 200.0f;
        w.Jxx_unitmass = w.Jyy_unitmass = w.Jzz_unitmass = 1.0f;
        w.s_frn = 0.05f;
        w.s_sid = w.s_top = 0.5f;
        w.mis_drag_co = 0.3f;
        w.mis_drag_chute_S = (en % 4 == 0) ? 1.0f : 0.0f;
        for (int f = 0; f < 2; f++) {
            w.mis_fin_z[f] = 1.0f;
            w.mis_fin_cr[f] = w.mis_fin_ct[f] = 0.2f;
            w.mis_fin_semilen[f] = 0.3f;
            w.mis_fin_dihed[f][1] = 90.0f;
        }
        w.mis_duration[0] = 1.0e6f;
        w.mis_thrust[0] = 1000.0f;
        w.y = 3000.0f;
        w.vz = -200.0f;
        w.vy = -5.0f;
        init_quaternion(0.0f, 0.0f, 0.0f, w.q);
    }
    wpn_struct& gun = veh[0].wpn[23];
    gun.type = 3;
    gun.bul_rounds = 1.0e9f;
    gun.bul_rounds_per_sec = 1.0e4f;
    gun.bul_muzzle_speed = 800.0f;
    gun.bul_area = 0.0005f;
    gun.total_weapon_mass_max = 0.1f;
    vec_bro.assign(1000, vec_bro_struct{});
    for (int k = 0; k < 1000; k++) {
        vec_bro_struct& b = vec_bro[k];
        b.type = 3;
        b.mass = 0.1f;
        b.S = 0.0005f;
        b.y = 3000.0f;
        b.vx = float(k);
        b.vz = -800.0f;
    }
}

void BM_ForceWeaponsSubStep(benchmark::State& state)
{
    SIM_connect_flightmodel();  // the flight model calls up as in the simulator
    bench_weapons_setup();
    start_fire();
    force_weapons();  // the pool grows by the first shots
    long allocs = 0;
    for (auto _ : state) {
        mnw.totl_time += 0.01f;
        // the gun's shot frees one body's place: the pool stays at its size
        vec_bro[vec_bro.size() - 1].type = 0;
        const long before = bench_allocations();
        force_weapons();
        allocs += bench_allocations() - before;
    }
    stop_fire();
    state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    state.counters["pool"] = double(vec_bro.size());
}
BENCHMARK(BM_ForceWeaponsSubStep)->Unit(benchmark::kMicrosecond);

void BM_IntegWeaponsFrame(benchmark::State& state)
{
    SIM_connect_flightmodel();  // the flight model calls up as in the simulator
    bench_weapons_setup();
    mnw.prd_FM = 0.02f;
    long allocs = 0;
    for (auto _ : state) {
        const long before = bench_allocations();
        integ_weapons(0);
        allocs += bench_allocations() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IntegWeaponsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
