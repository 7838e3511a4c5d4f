// The flight-model sub-step of the user's aircraft, dump off: time and heap
// allocations per sub-step. Until aircraft files load, the aircraft is a
// fixture of the default aircraft's size: two propeller engines, a wing,
// stabilisers and a fin, three tanks and two weapon stations. Later blocks
// of the sub-step add their own lines here as they are built.
#include <benchmark/benchmark.h>

#include <cstring>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "bench/bench_fm_fixture.h"
#include "flightmodel/flightmodel.h"
#include "sim/sim.h"
#include "world/world.h"

namespace {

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
}

void BM_SetVelFlight(benchmark::State& state)
{
    fixture_aircraft();
    set_vel_flight(0);   // placeholders speak once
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

}  // namespace

BENCHMARK_MAIN();
