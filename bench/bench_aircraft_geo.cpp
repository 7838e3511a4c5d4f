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
#include "aviora_paths.h"
#include "aircraft_draw/aircraft_draw.h"
#include "platform/gl/gl.h"
#include "sim/sim_stg.h"

namespace {

// -1 no context, 0 not tried, 1 the airliner is loaded in slot 0.
int bench_geo_state = 0;

bool bench_geo_ready()
{
    if (bench_geo_state != 0) return bench_geo_state == 1;
    bench_geo_state = -1;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("aviora_bench_geo_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);   // the logs go here
    MACIBM_set_paths(std::string(AVIORA_APP_DIR) + "/", APP_SIMULATOR);
    MACIBM_align_buffers();
    CON_init_tables();
    mnw.x_res_now = 1024;
    mnw.y_res_now = 768;
    mnw.col_res_now = 32;
    mnw.set_res_now = 0;
    mnw.tex_res = 5;
    MACIBM_interface_scale();
    if (!MACIBM_getcontext()) return false;
    MACIBM_probe_ogl();
    const char* airliner = "Aircraft:Heavy Metal:B747-400 United:United-Air.acf";
    C_to_C(airliner, stg.def_pln_path);
    C_to_C((app_path + airliner).c_str(), veh[0].path);
    if (!load_plane(0)) return false;
    bench_geo_state = 1;
    return true;
}

void BM_AirlinerMeshes(benchmark::State& state)
{
    if (!bench_geo_ready()) {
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
    if (!bench_geo_ready()) {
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
    if (!bench_geo_ready()) {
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
