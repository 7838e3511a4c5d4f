// Loading a light single into an aircraft slot: the aircraft file, its
// airfoils, the unit conversion and the whole aerodynamic and mass build-up
// (slot 1: no report, panel or sounds); reports milliseconds per load. And
// the measurement of one fuselage from its grid, in microseconds. And the
// user aircraft's cockpit pictures (nine panels, instrument images and
// overlay layers, under Xvfb), in milliseconds.
#include <benchmark/benchmark.h>
#include <png.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "platform/gl/gl.h"
#include "render/render.h"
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


namespace {

// A solid opaque w x h PNG at the ':'-separated path.
bool bench_png(std::string path, int w, int h, unsigned char shade)
{
    for (char& c : path)
        if (c == ':') c = '/';
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<unsigned char> px((size_t)w * h * 4, shade);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    png_image img;
    std::memset(&img, 0, sizeof(img));
    img.version = PNG_IMAGE_VERSION;
    img.width = (png_uint_32)w;
    img.height = (png_uint_32)h;
    img.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&img, path.c_str(), 0, px.data(), 0, nullptr) != 0;
}

// The slot-0 cockpit part of a load: nine 1024 x 768 panels, 40 instruments
// painted into the forward one (the aircraft brings no forward panel of its
// own) and two overlay layers each.
void BM_CockpitPictures(benchmark::State& state)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("aviora_bench_cockpit_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    acf_load_fixture::use_program_folder();
    mnw.x_res_now = 1024;
    mnw.y_res_now = 768;
    mnw.col_res_now = 32;
    mnw.set_res_now = 0;
    mnw.tex_res = 4;
    MACIBM_interface_scale();
    if (!MACIBM_getcontext()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
    } else {
        MACIBM_probe_ogl();
        std::memset(&veh[0], 0, sizeof(veh_struct));
        const std::string acf = app_path + "Aircraft:Bench:bench.acf";
        std::strcpy(veh[0].path, acf.c_str());
        // clang-format off
        const char* views[9] = {"_panel_RF", "_panel_R", "_panel_RB", "_panel_B", "_panel_LB",
                                "_panel_L",  "_panel_LF", "_panel_LIT", nullptr};
        // clang-format on
        bool ok = bench_png(bmp_path + "cockpit:-panels-:Panel_General.png", 1024, 768, 90);
        for (int v = 0; views[v]; v++)
            ok = ok && bench_png(acf.substr(0, acf.size() - 4) + views[v] + ".png", 1024, 768, 60);
        for (int i = 0; i < VEH_INS; i++) veh[0].ins_type[i] = -1;
        for (int i = 0; i < 40; i++) {
            const int type = 1 + i;
            veh[0].ins_type[i] = type;
            veh[0].ins_x[i] = 64.0f + 24.0f * i;
            veh[0].ins_y[i] = 200.0f;
            veh[0].ins_size[i] = 1.0f;
            const std::string img = bmp_path + ins_path[type];
            ok = ok && bench_png(img, 64, 64, 200) &&
                 bench_png(img.substr(0, img.size() - 4) + "-1.png", 64, 64, 150) &&
                 bench_png(img.substr(0, img.size() - 4) + "-2.png", 64, 64, 100);
        }
        if (!ok) state.SkipWithError("could not write the pictures");
        else
            for (auto _ : state) {
                for (int i = 0; i < 40; i++) veh[0].ins_y[i] = 200.0f;
                acf_panel_images();
                benchmark::DoNotOptimize(cockpit_array[8][0]);
            }
    }
    std::filesystem::current_path(here);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CockpitPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
