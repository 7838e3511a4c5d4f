// The renderer's start-up stages (run under Xvfb for the GL ones):
// - region_arrays_ms: stage 4 on the Earth grid (normals, cell textures,
//   transition layers) without texture loads; goal under 20 ms.
// - star_lists_ms: stage 1 on the bundled "astro.dat"; goal under 10 ms.
// - world_table_ms: stage 2's first pass, the whole world texture table
//   from the bundled pictures (once).
// - per_frame_check_ns: stage 2 as every frame in flight calls it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/gl/gl_texqueue.h"
#include "platform/platform.h"
#include "render/render.h"
#include "tests/platform/ogl_feedback.h"
#include "world/world.h"
#include "aviora_paths.h"

namespace {

bool gl_ready()
{
    static const bool ok = [] {
        if (!ogl_2d_setup(1024, 768)) return false;
        MACIBM_set_paths(std::string(AVIORA_APP_DIR) + "/", APP_SIMULATOR);
        env.planet = 0;
        return true;
    }();
    return ok;
}

void BM_RegionArrays(benchmark::State& state)
{
    env.planet = 0;
    ren.num_land_texes = 0;  // no texture loads
    for (int c = 0; c < REN_LANDUSE_CODES; c++) ren.tex_of_use[c] = c % 40;
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) {
            planexyz[i][j][0] = 1000.0f * float(i);
            planexyz[i][j][1] = 50.0f * float((i * 7 + j * 13) % 11);
            planexyz[i][j][2] = -1000.0f * float(j);
            landuse[i][j] = uint16_t(((i / 3) * 5 + (j / 4) * 3) % 40);
            ter_body_id[i][j] = char((i + j) % 7);
        }
    for (auto _ : state) init_world_rendering(4);
    state.SetLabel("region_arrays_ms per iteration");
}
BENCHMARK(BM_RegionArrays)->Unit(benchmark::kMillisecond);

void BM_StarLists(benchmark::State& state)
{
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    for (auto _ : state) {
        init_world_rendering(1);
        glFinish();
    }
    if (ren.DL_stars[0] == 0) state.SkipWithError("no bundled astro.dat");
    state.SetLabel("star_lists_ms per iteration");
}
BENCHMARK(BM_StarLists)->Unit(benchmark::kMillisecond);

void BM_WorldTable(benchmark::State& state)
{
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    for (auto _ : state) {
        init_world_rendering(2);  // the first pass: the whole table
        OGL_texbmp_flush();
        glFinish();
    }
    state.SetLabel("world_table_ms, the first pass");
}
BENCHMARK(BM_WorldTable)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PerFrameCheck(benchmark::State& state)
{
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    init_world_rendering(2);
    OGL_texbmp_flush();
    for (auto _ : state) {
        init_world_rendering(2);
        OGL_texbmp_flush();
    }
    state.SetLabel("per_frame_check");
}
BENCHMARK(BM_PerFrameCheck)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
