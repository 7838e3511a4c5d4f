// The scenery region: MP_shift_and_clear on the Earth grid (451 x 401 nodes,
// 1,446,808 cell lists, about a tenth of the cells holding segments and
// objects again before each pass), MP_make_airports_and_menus for the region
// around the bundled KSBD, and the heap allocations of check_for_shift in a
// frame that moves nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "world/world.h"
#include "bench/bench_alloc_count.h"
#include "bench/bench_ksbd.h"

namespace {

void fill_some_cells()
{
    for (int i = 0; i < REGN_DIM_I; i += 3)
        for (int j = 0; j < REGN_DIM_J; j += 3) {
            buc[i][j].vec_roads.push_back({});
            buc[i][j].vec_ins.push_back({});
        }
}

void BM_MP_shift_and_clear(benchmark::State& state)
{
    const int typeshift = int(state.range(0));
    env.planet = 0;
    env.lat_sou = 40.0f;
    env.lon_wes = -121.0f;
    double total_ms = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        fill_some_cells();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        MP_shift_and_clear(typeshift);
        total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["ms_per_call"] = total_ms / double(std::max<int64_t>(1, state.iterations()));
    state.counters["nodes"] = double(REGN_DIM_I * REGN_DIM_J);
    state.counters["lists"] = double(REGN_DIM_I * REGN_DIM_J * 8);
}
BENCHMARK(BM_MP_shift_and_clear)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_MP_make_airports_and_menus_KSBD(benchmark::State& state)
{
    if (!bench_region_at_ksbd(state)) return;
    IO_fix(0);
    IO_awy(0);
    int local = 0;
    for (auto _ : state) {
        MP_make_airports_and_menus(1);
        local = apt_lcl_max + 1;
    }
    state.counters["local_airports"] = local;
    state.counters["airports"] = double(vec_apt.size());
}
BENCHMARK(BM_MP_make_airports_and_menus_KSBD)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A frame whose position stays inside the middle band: nothing may be
// allocated.
void BM_check_for_shift_steady(benchmark::State& state)
{
    env.planet = 0;
    env.lat_sou = 40.0f;
    env.lon_wes = -121.0f;
    long allocs = 0;
    double lat = 41.0;
    for (auto _ : state) {
        const long before = bench_allocations();
        check_for_shift(lat, -119.5);
        allocs += bench_allocations() - before;
        lat = lat > 41.2 ? 40.8 : lat + 1e-4;
    }
    state.counters["allocs_per_call"] = double(allocs) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_check_for_shift_steady)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv)
{
    CON_init_tables();
    set_planet_specs(0);
    navdb_program = APP_SIMULATOR;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
