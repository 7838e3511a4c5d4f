// The geometry build of the default airliner (loaded once as the user's
// aircraft) at texture resolution 5, in milliseconds: the meshes alone
// (sections, bodies, normals, paint coordinates); the whole build with the
// image files out of reach, so that no image is decoded (meshes, shadow
// raster, blur and upload; the goal is under 10 ms); and the whole build
// with the bundled images decoded and uploaded. Run under Xvfb.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "aircraft/aircraft.h"
#include "bench/bench_airliner.h"
#include "aircraft_draw/aircraft_draw.h"
#include "platform/gl/gl.h"
#include "sim/sim_stg.h"

namespace {

void BM_AirlinerMeshes(benchmark::State& state)
{
    if (!bench_airliner_ready("aviora_bench_geo")) {
        state.SkipWithError("no OpenGL context or no airliner (run under Xvfb)");
        return;
    }
    for (auto _ : state) {
        load_plane_mesh(0);
        benchmark::DoNotOptimize(veh[0].st[44][0][0][0]);
    }
}
BENCHMARK(BM_AirlinerMeshes)->Unit(benchmark::kMillisecond);

void BM_AirlinerGeoNoDecoding(benchmark::State& state)
{
    if (!bench_airliner_ready("aviora_bench_geo")) {
        state.SkipWithError("no OpenGL context or no airliner (run under Xvfb)");
        return;
    }
    // an aircraft path and a bitmap folder where no image lies
    char path[sizeof veh[0].path];
    std::memcpy(path, veh[0].path, sizeof path);
    const std::string bmp = bmp_path;
    C_to_C((app_path + "no such folder:plane.acf").c_str(), veh[0].path);
    bmp_path = app_path + "no such folder:";
    for (auto _ : state) {
        load_plane_geo(1, 0, 0, 0);
        benchmark::DoNotOptimize(veh[0].size_tot);
    }
    bmp_path = bmp;
    std::memcpy(veh[0].path, path, sizeof path);
}
BENCHMARK(BM_AirlinerGeoNoDecoding)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AirlinerGeoWithImages(benchmark::State& state)
{
    if (!bench_airliner_ready("aviora_bench_geo")) {
        state.SkipWithError("no OpenGL context or no airliner (run under Xvfb)");
        return;
    }
    for (auto _ : state) {
        load_plane_geo(1, 0, 0, 0);
        benchmark::DoNotOptimize(veh[0].size_tot);
    }
}
BENCHMARK(BM_AirlinerGeoWithImages)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
