// The scenery editor's map: one frame of the shaded terrain of an Earth tile
// with hills and a coast, at zoom 1 and at zoom 40 with every node labelled
// (terrain mode), in a real context.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>

#include "apps/geoforge/geoforge.h"
#include "bench/bench_window.h"
#include "world/world.h"

namespace {

bool bench_map_ready()
{
    if (!bench_window_ready()) return false;
    env.planet = 0;
    env.lat_sou = 45.0f;
    env.lon_wes = -122.0f;
    gf::tile_flat();
    for (int i = 0; i <= 150; i++)
        for (int j = 0; j <= 200; j++) {
            planexyz[i][j][1] = i < 40 ? 0.0f : 300.0f + 200.0f * std::sin(float(i) * 0.1f) * std::cos(float(j) * 0.07f);
            landuse[i][j] = i < 40 ? 15 : 1;
        }
    env.lo_x = -122.0f;
    env.hi_x = -121.0f;
    env.lo_z = 45.0f;
    env.hi_z = 46.0f;
    gf::stg_start();
    stg.show_tex = 0;
    stg.mainW_tab = 0;
    mnw.map_x1_pix = 256;
    mnw.map_y1_pix = 25;
    mnw.map_x2_pix = 1009;
    mnw.map_y2_pix = 701;
    gl_test_pixel_space(1024, 768);
    return true;
}

void bench_map_frame(benchmark::State& state, float zoom)
{
    if (!bench_map_ready()) {
        state.SkipWithError("no display");
        return;
    }
    mnw.map_zoom = zoom;
    mnw.map_os_x = -121.5f;
    mnw.map_os_z = 45.5f;
    for (auto _ : state) {
        gf::plot_2d_map(1);
        glFinish();
    }
}

void BM_ShadedZoom1(benchmark::State& state) { bench_map_frame(state, 1.0f); }
void BM_ShadedZoom40Labels(benchmark::State& state) { bench_map_frame(state, 40.0f); }

}  // namespace

BENCHMARK(BM_ShadedZoom1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadedZoom40Labels)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
