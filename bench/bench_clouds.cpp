// The clouds (run under Xvfb, Mesa's software renderer,
// LIBGL_ALWAYS_SOFTWARE=1), with a broken layer at 1,500 m and the default
// puff settings:
//
// - build_ms: one rebuild of the cloud field (density field and puffs);
//   goal under 300 ms. puffs: the puffs it places.
// - frame: one stage of the relight cycle with the shadow capture, then the
//   clouds drawn from 1,000 m looking north-east with 40 km visibility, in a
//   1024 x 768 window; allocs_per_frame once the buckets have grown, goal 0.
// - the same for the default weather's cirrus sheet, its shadow image
//   re-made whole every frame.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "bench/bench_alloc_count.h"
#include "bench/bench_window.h"
#include "platform/platform.h"
#include "records/rec_atm.h"
#include "render/render_local.h"
#include "sim/sim.h"
#include "world/world.h"

namespace {

bool gl_ready() { return bench_window_ready(); }

void broken_layer()
{
    static bool made = false;
    if (made) return;
    made = true;
    set_planet_specs(0);
    env.lat_sou = 34.0f;
    env.lon_wes = -118.0f;
    CON_init_randrat();
    ren.current_alpha = 1.0f;
    ren.sel_cld_num_rat = ren.sel_cld_rad_rat = 1.0f;
    atm.cld_type[0] = 4, atm.cld_type[1] = 0;
    atm.base_h_MSL[0] = 1500.0f, atm.tops_h_MSL[0] = 3000.0f;
    atm.base_h_MSL[1] = atm.tops_h_MSL[1] = 10000.0f;
    atm.weather_seed = 7;
    atm.vis_sky = 40000.0f;
    for (int c = 0; c < 3; c++) ren.cld_drk[c] = 0.3f, ren.cld_lgt[c] = 0.95f;
    ren.sin_azi_any = 0.3f, ren.cos_azi_any = 0.954f;
    ren.sin_dec_any = 0.1f, ren.cos_dec_any = 0.995f;
    ren.shadow_build_tex = 421, ren.shadow_final_tex = 422;
    ren.shadow_alpha = 0.5f;
    cloud_init_once();
}

int puff_count()
{
    int n = 0;
    for (const auto& col : puff_buck)
        for (const puff_buck_struct& b : col) n += b.puff_number;
    return n;
}

void BM_CloudBuild(benchmark::State& state)
{
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    broken_layer();
    for (auto _ : state) cloud_reset_geo();
    state.counters["puffs"] = puff_count();
}
BENCHMARK(BM_CloudBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame's cloud work, after a first cycle of 100 frames has grown
// whatever the frames need.
void stage_and_draw(benchmark::State& state)
{
    ren.view_xyz[0] = 2000.0f, ren.view_xyz[1] = 1000.0f, ren.view_xyz[2] = -3000.0f;
    ren.view_ele = 1000.0f;
    ren.final_psi = 45.0f, ren.final_the = 0.0f;
    ren.view_oct = 2;
    for (int a = 0; a < 3; a++) ren.xyz_lo_cone_sky[a] = -40000.0f, ren.xyz_hi_cone_sky[a] = 40000.0f;
    ren.xyz_lo_cone_sky[1] = 0.0f, ren.xyz_hi_cone_sky[1] = 12000.0f;
    auto frame = [] {
        cloud_reset_colors(atm.cld_type[0] >= 3, 0);
        bench_window_view(0.5, 50000.0);
        glRotatef(45.0f, 0.0f, 1.0f, 0.0f);
        glTranslatef(-ren.view_xyz[0], -ren.view_xyz[1], -ren.view_xyz[2]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        cloud_plot();
        glFinish();
    };
    // a first cycle grows whatever the frames need
    for (int k = 0; k < 100; k++) frame();
    const long allocs = bench_allocations();
    long n = 0;
    for (auto _ : state) {
        frame();
        n++;
    }
    if (n > 0) state.counters["allocs_per_frame"] = double(bench_allocations() - allocs) / double(n);
    state.counters["puffs"] = puff_count();
}

void BM_CloudStageAndDraw(benchmark::State& state)
{
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    broken_layer();
    atm.cld_type[0] = 4;
    ren.shadow_build_tex = 421, ren.shadow_final_tex = 422;
    cloud_reset_geo();
    cloud_reset_colors(1, 1);
    stage_and_draw(state);
}
BENCHMARK(BM_CloudStageAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The default weather's cirrus sheet with its shadow re-made every frame.
void BM_CirrusStageAndDraw(benchmark::State& state)
{
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    broken_layer();
    atm.cld_type[0] = 1;
    ren.shadow_build_tex = 203, ren.shadow_final_tex = 423;
    cloud_reset_geo();
    cloud_reset_colors(0, 1);
    stage_and_draw(state);
}
BENCHMARK(BM_CirrusStageAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
