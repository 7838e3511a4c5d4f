// The scene's effects (run under Xvfb, Mesa's software renderer,
// LIBGL_ALWAYS_SOFTWARE=1), in a 1024 x 768 window:
//
// - plot_puffs: one pass over 1,000 live puffs in view (stepped and drawn);
//   allocs_per_pass, goal 0; allocs_per_spawn into a freed slot, goal 0.
// - OGL_rain: one pass of rain with the eye inside the view box, all 27
//   tiles of 2,000 drops tested; allocs_per_pass, goal 0.
// - radar_tex_update: one weather-radar picture from the density field;
//   goal under 1 ms.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <vector>

#include "bench/bench_alloc_count.h"
#include "bench/bench_window.h"
#include "platform/platform.h"
#include "records/rec_atm.h"
#include "render/render_local.h"
#include "sim/sim.h"
#include "world/world.h"

namespace {

// What these benchmarks set beyond the shared window.
void gl_ready_extras()
{
    set_planet_specs(0);
    ren.current_alpha = 1.0f;
    mnw.prd_FM = 0.02f;
}

bool gl_ready()
{
    static const bool ready = bench_window_ready() && (gl_ready_extras(), true);
    return ready;
}

// The camera at the origin looking north, the view box round it.
void camera()
{
    ren.final_psi = ren.basic_psi = 0.0f;
    ren.final_the = ren.basic_the = 0.0f;
    ren.sin_final_psi = ren.sin_final_the = 0.0f;
    ren.cos_final_psi = ren.cos_final_the = 1.0f;
    for (int a = 0; a < 3; a++) ren.xyz_lo_cone_sky[a] = -5000.0f, ren.xyz_hi_cone_sky[a] = 5000.0f;
    for (float& v : ren.view_xyz) v = 0.0f;
    bench_window_view(0.5, 10000.0);
}

void BM_PlotPuffs(benchmark::State& state)
{
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    camera();
    vec_puf.clear();
    for (int n = 0; n < 1000; n++)
        spawn_puff(-200.0f + 0.4f * float(n), 10.0f + 0.05f * float(n), -300.0f - 0.3f * float(n), 1.0f, 2.0f, 0.5f,
                   5.0f, n % 2 ? 14 : 0, 1.0f);
    const std::vector<vec_puf_struct> fresh = vec_puf;
    vec_puf = fresh;
    plot_puffs();
    const long allocs = bench_allocations();
    long n = 0;
    for (auto _ : state) {
        vec_puf = fresh;  // the same puffs every pass (no reallocation: same size)
        plot_puffs();
        glFinish();
        n++;
    }
    if (n > 0) state.counters["allocs_per_pass"] = double(bench_allocations() - allocs) / double(n);

    const long before = bench_allocations();
    for (int k = 0; k < 100; k++) {
        vec_puf[size_t(k) * 7].in_play = 0;
        spawn_puff(0.0f, 10.0f, -100.0f, 0.0f, 1.0f, 0.0f, 3.0f, 8, 1.0f);
    }
    state.counters["allocs_per_spawn"] = double(bench_allocations() - before) / 100.0;
    state.counters["puffs"] = double(vec_puf.size());
}
BENCHMARK(BM_PlotPuffs)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Rain27Tiles(benchmark::State& state)
{
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    camera();
    mnw.x_off = 0.0f, mnw.xy_scale = 1.0f;
    mnw.x1_pix = mnw.y1_pix = 0.0f, mnw.x2_pix = 1024.0f, mnw.y2_pix = 768.0f;
    mnw.x1_rat = -0.5f, mnw.x2_rat = 0.5f, mnw.y1_rat = -0.375f, mnw.y2_rat = 0.375f;
    ren.zoom_act = 1.0f;
    atm.rain_rat_amb = 0.6f, atm.snow_rat_amb = 0.0f;
    flt[0].vx = 40.0f;
    OGL_rain();
    const long allocs = bench_allocations();
    long n = 0;
    for (auto _ : state) {
        OGL_rain();
        glFinish();
        n++;
    }
    if (n > 0) state.counters["allocs_per_pass"] = double(bench_allocations() - allocs) / double(n);
}
BENCHMARK(BM_Rain27Tiles)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RadarUpdate(benchmark::State& state)
{
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    ren.all_bucs_dh = 12192.0f;
    atm.prim_layer = 0;
    atm.base_h_MSL[0] = 1500.0f;
    for (int i = 0; i < 256; i++)
        for (int j = 0; j < 256; j++) parcel_rho[i][7][j] = float((i * 7 + j * 13) % 100) / 100.0f;
    for (auto _ : state) {
        radar_tex_update();
        glFinish();
    }
}
BENCHMARK(BM_RadarUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
