// The per-aircraft frame step: one replay frame over a full 6000-snapshot
// ring, and the bookkeeping of ten slots whose motion updates do nothing;
// time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <cstring>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_path.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "sim/sim_screens.h"
#include "world/world.h"

namespace {

void fixture()
{
    std::memset(static_cast<void*>(flt), 0, sizeof flt);
    std::memset(static_cast<void*>(veh), 0, sizeof veh);
    CON_init_tables();
    con.planet_rad = 6378145.0f;
    env.planet = 0;
    env.lat_sou = 46.0f;
    env.lon_wes = -124.0f;
    mnw.prd_FM = 0.02f;
    mnw.replay_mode = 0;
    for (int p = 0; p < FLT_SLOTS; p++) {
        flt[p].dob_lat = 47.0;
        flt[p].dob_lon = -122.5;
        flt[p].dob_ele = 500.0;
        flt[p].vz = -50.0f;
        flt[p].psi = 90.0f;
    }
}

void BM_ReplayFrame(benchmark::State& state)
{
    SIM_connect_flightmodel();  // the flight model calls up as in the simulator
    fixture();
    for (int i = 0; i < PAT_SNAPS; i++) {
        mnw.totl_time = float(i) * 0.2f;
        flt[0].psi = float(i % 360);
        snap_save(&pat.snap[i], 0);
    }
    mnw.replay_mode = 7;
    mnw.totl_time = 0.0f;
    update_with_replay();  // placeholders speak once
    const long before = bench_allocations();
    long frames = 0;
    for (auto _ : state) {
        if (mnw.replay_mode != 7) {  // ran off the end: play it again
            mnw.replay_mode = 7;
            mnw.totl_time = 0.0f;
        }
        update_with_replay();
        benchmark::DoNotOptimize(flt[0].vz);
        frames++;
    }
    state.counters["allocs/frame"] = double(bench_allocations() - before) / double(frames ? frames : 1);
}
BENCHMARK(BM_ReplayFrame);

// Ten plug-in driven slots (no motion update) with lights, propellers and
// the snapshot and effect flags raised every frame.
void BM_FrameBookkeeping(benchmark::State& state)
{
    SIM_connect_flightmodel();  // the flight model calls up as in the simulator
    fixture();
    stg.battery = 1;
    stg.avionics = 1;
    for (int p = 0; p < FLT_SLOTS; p++) {
        flt[p].update_type = 3;
        flt[p].str_lite = flt[p].bea_lite = 1;
        veh[p].num_engines = 2;
        veh[p].prop_dir[0] = veh[p].prop_dir[1] = 1.0f;
        flt[p].POINT_tac_rad[0] = 200.0f;
        flt[p].POINT_tac_rad[1] = 10.0f;
    }
    flt[0].ENGN_bat_volt[0] = 1.0f;
    mnw.puff1 = mnw.puff20 = mnw.puff40 = 1;
    for (int p = FLT_SLOTS - 1; p >= 0; p--) PLANE_math_in_flight(p);  // placeholders speak once
    const long before = bench_allocations();
    long frames = 0;
    for (auto _ : state) {
        mnw.totl_time += mnw.prd_FM;
        for (int p = FLT_SLOTS - 1; p >= 0; p--) PLANE_math_in_flight(p);
        benchmark::DoNotOptimize(flt[0].tire_rotation[0]);
        frames++;
    }
    state.counters["allocs/frame"] = double(bench_allocations() - before) / double(frames ? frames : 1);
}
BENCHMARK(BM_FrameBookkeeping);

}  // namespace

BENCHMARK_MAIN();
