// 3-D objects: reading a version-700 object file of 5,000 quads into a model
// (one merged quad block, normals, both display lists), and drawing 1,000
// placed built-in objects at night with their lights as points and as
// sprites, per instance and with the heap allocations a frame makes. Needs a
// display: run under Xvfb.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "bench/bench_window.h"
#include "platform/platform.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "world/world.h"
#include "aviora_paths.h"

namespace {

constexpr int kQuads = 5000;
constexpr int kInstances = 1000;

std::string data_dir() { return std::string(AVIORA_BUILD_DIR) + "/bench_objects_data/"; }

// What these benchmarks set beyond the shared window.
void gl_ready_extras()
{
    ren.current_alpha = 1.0f;
    ren.zoom_act = 1.0f;
    ren.lite_rat_on = 1.0f;
    veh[0].cockpit_M = -1;
}

bool gl_ready()
{
    static const bool ready = bench_window_ready() && (gl_ready_extras(), true);
    return ready;
}

// A town of quads: 5,000 unit squares on a 100 x 50 grid.
std::string make_file()
{
    const std::string path = data_dir() + "town.obj";
    if (std::filesystem::exists(path)) return path;
    std::filesystem::create_directories(data_dir());
    FILE* f = std::fopen(path.c_str(), "w");
    std::fprintf(f, "I\n700\nbench\ntown\n");
    for (int q = 0; q < kQuads; q++) {
        const float x = float(q % 100), z = float(q / 100);
        std::fprintf(f, "quad\n%g 0 %g 0 0\n%g 0 %g 0 1\n%g 0 %g 1 1\n%g 0 %g 1 0\n", x, z, x, z - 1, x + 1, z - 1,
                     x + 1, z);
    }
    std::fprintf(f, "end\n");
    std::fclose(f);
    return path;
}

void drop_models()
{
    for (vec_mod_struct& m : vec_mod)
        for (vec_lod_struct& l : m.vec_lod) {
            if (l.dl_day > 0) glDeleteLists(GLuint(l.dl_day), 1);
            if (l.dl_nit > 0) glDeleteLists(GLuint(l.dl_nit), 1);
        }
    vec_mod.clear();
}

void BM_obj_read_5000_quads(benchmark::State& state)
{
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    const std::string path = make_file();
    app_path = data_dir();
    for (auto _ : state) {
        drop_models();
        benchmark::DoNotOptimize(build_obs(0, 0, 0, 0, path, 8, 12));
    }
    glFinish();
    drop_models();
    state.counters["quads_per_s"] =
        benchmark::Counter(double(state.iterations()) * kQuads, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_obj_read_5000_quads)->Unit(benchmark::kMillisecond)->UseRealTime();

// Radio towers, stacks and tall buildings spread over 2 km, drawn at night;
// argument 0 draws the lights as points, 1 as sprites.
void BM_obj_draw_night(benchmark::State& state)
{
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    drop_models();
    const int models[3] = {build_obs(0, 0, 0, 120, "radio tower", 3, 11), build_obs(0, 0, 0, 80, "stacks", 6, 11),
                           build_obs(0, 0, 0, 400, "block", 91, 11)};
    stg.drawtexlites = int(state.range(0));
    ren.tex_lites = int(state.range(0));
    bench_window_view(1.0, 20000.0);
    ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
    auto frame = [&] {
        mnw.totl_time += 0.02f;
        for (int k = 0; k < kInstances; k++) {
            const float x = float(k % 40) * 50.0f - 1000.0f, z = -100.0f - float(k / 40) * 80.0f;
            plot_build_obj(models[k % 3], 0, x, -50.0f, z, float(k % 360), 0, 0, 1, 1, 1);
        }
    };
    frame();  // the driver's first use of each state is not what is measured
    glFinish();
    long allocs = 0;
    for (auto _ : state) {
        const long before = bench_allocations();
        frame();
        allocs += bench_allocations() - before;
        glFinish();
    }
    state.counters["s_per_instance"] = benchmark::Counter(
        double(state.iterations()) * kInstances, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
    drop_models();
}
BENCHMARK(BM_obj_draw_night)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
