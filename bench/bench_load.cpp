// Loading a light single into an aircraft slot: the aircraft file, its
// airfoils, the unit conversion and the whole aerodynamic and mass build-up
// (slot 1: no report, panel or sounds); reports milliseconds per load. And
// the measurement of one fuselage from its grid, in microseconds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "tests/aircraft/acf_load_fixture.h"

namespace {

void BM_LoadPlane(benchmark::State& state)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("aviora_bench_load_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    acf_load_fixture::use_program_folder();
    acf_load_fixture::write_foil("fixture.afl", 16.0f);
    auto design = std::make_unique<veh_struct>();
    acf_load_fixture::light_single(*design);
    const std::string path = acf_load_fixture::write_acf(*design, "General Aviation:Single:single.acf");
    if (path.empty()) {
        state.SkipWithError("could not write");
    } else {
        const long allocs0 = bench_allocations();
        for (auto _ : state) {
            if (!acf_load_fixture::load(1, path)) state.SkipWithError("the default aircraft was loaded");
        }
        state.counters["allocs/load"] =
            double(bench_allocations() - allocs0) / double(state.iterations() ? state.iterations() : 1);
    }
    std::filesystem::current_path(here);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadPlane)->Unit(benchmark::kMillisecond);

// One fuselage of 20 stations of 18 points measured from its grid (slot 1:
// no report).
void BM_BodyMeasure(benchmark::State& state)
{
    CON_init_tables();
    std::memset(&veh[1], 0, sizeof(veh_struct));
    acf_load_fixture::round_body(veh[1], 44, 20, 1.0f, 10.0f);
    for (auto _ : state) {
        float frn = 0, sid = 0, top = 0, x = 0, y = 0, z = 0, wet = 0, jxx = 0, jyy = 0, jzz = 0;
        get_MI_S_body(1, 44, 0, 0.0f, 0.0f, 0.0f, &frn, &sid, &top, &x, &y, &z, &wet, &jxx, &jyy, &jzz);
        benchmark::DoNotOptimize(wet);
    }
}
BENCHMARK(BM_BodyMeasure)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
