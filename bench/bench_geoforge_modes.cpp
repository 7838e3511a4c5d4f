// The scenery editor's editing frames in a real context: a terrain-mode
// frame painting a 10 x 10 block of a custom texture under a held button
// (with the renderer's per-frame editor stage, as the shell runs it), and an
// object-mode frame over a tile of 5,000 objects with the move tool held,
// each also without the map, which shows what the tab itself costs; and an
// airport-mode frame over 300 airports of 10 runways at zoom 20.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <filesystem>
#include <string>

#include "apps/geoforge/geoforge.h"
#include "bench/bench_window.h"
#include "render/render.h"
#include "world/world.h"

namespace {

bool bench_modes_ready()
{
    if (!bench_window_ready()) return false;
    env.planet = 0;
    env.lat_sou = 45.0f;
    env.lon_wes = -122.0f;
    gf::tile_flat();
    env.lo_x = -122.0f;
    env.hi_x = -121.0f;
    env.lo_z = 45.0f;
    env.hi_z = 46.0f;
    gf::stg_start();
    stg.show_tex = 0;
    mnw.map_x1_pix = 256;
    mnw.map_y1_pix = 25;
    mnw.map_x2_pix = 1009;
    mnw.map_y2_pix = 701;
    mnw.map_zoom = 1.0f;
    mnw.map_os_x = -122.0f;
    mnw.map_os_z = 45.0f;
    mnw.menu_up = -1;
    gl_test_pixel_space(1024, 768);
    return true;
}

// The mouse held (not on its first frame) at the middle of the tile.
void hold_mid_tile()
{
    mnw.mx = 256.0f + 0.5f * 676.0f * 0.7009f;
    mnw.my = 25.0f + 0.5f * 676.0f;
    mnw.mouse_clicked = 0;
    mnw.now_dragging = 1;
    mnw.delay_dragging = 1;
}

void terrain_paint(benchmark::State& state, bool with_map)
{
    if (!bench_modes_ready()) {
        state.SkipWithError("no display");
        return;
    }
    stg.mainW_tab = 0;
    stg.map_mode = 6;
    stg.map_tex_app = 7;
    gf::plot_2d_map(1);
    // "10x10", then a press that picks the node under the cursor
    mnw.mx = 392.0f, mnw.my = 10.0f, mnw.mouse_clicked = 1;
    gf::handle_env();
    hold_mid_tile();
    mnw.mouse_clicked = 1;
    mnw.delay_dragging = 0;
    gf::handle_env();
    hold_mid_tile();
    for (auto _ : state) {
        if (with_map) {
            init_world_rendering_editor(4);
            gf::plot_2d_map(1);
        }
        gf::handle_env();
        glFinish();
    }
    mnw.now_dragging = mnw.delay_dragging = 0;
}

void objects_5000(benchmark::State& state, bool with_map)
{
    if (!bench_modes_ready()) {
        state.SkipWithError("no display");
        return;
    }
    stg.mainW_tab = 1;
    stg.obj_mode = -1;
    vec_mod.clear();
    buc[0][0].vec_ins.clear();
    for (int k = 0; k < 5000; k++)
        build_obs(-122.0f + float(k % 71) / 71.0f, 45.0f + float(k / 71) / 71.0f, 100.0f, 0.0f,
                  std::string(1, char('0' + (k % 2 ? 2 : 3))), k % 2 ? 2 : 3, 10);
    stg.ins_index = 2500;
    hold_mid_tile();
    for (auto _ : state) {
        if (with_map) {
            init_world_rendering_editor(4);
            gf::plot_2d_map(1);
        }
        gf::handle_obs();
        glFinish();
    }
    mnw.now_dragging = mnw.delay_dragging = 0;
}

// An airport-tab frame at zoom 20 with 300 local airports of 10 runways
// each: the map (every runway's corners converted and drawn) and the panel.
void airports_300(benchmark::State& state)
{
    if (!bench_modes_ready()) {
        state.SkipWithError("no display");
        return;
    }
    vec_apt.clear();
    for (int k = 0; k < APT_LCL_DIM; k++) {
        vec_apt_struct a = zero_apt;
        a.apt_name = "Airport " + std::to_string(k);
        a.apt_type = 1;
        const float lat = 45.05f + 0.9f * float(k / 17) / 17.0f, lon = -121.95f + 0.9f * float(k % 17) / 17.0f;
        for (int r = 0; r < 10; r++) {
            vec_rwy_struct w = zero_rwy;
            w.lat = lat + 0.002f * float(r);
            w.lon = lon;
            w.psi_true = 18.0f * float(r);
            w.len = 9000.0f - 500.0f * float(r);
            w.width = 150.0f;
            w.code = 222222;
            w.surf_tex = 162;
            w.num_str[0] = char('0' + (r + 1) / 10);
            w.num_str[1] = char('0' + (r + 1) % 10);
            w.num_str[2] = ' ';
            a.rwy.push_back(w);
        }
        vec_sta_struct s = zero_sta;
        s.lat = lat;
        s.lon = lon;
        a.sta.push_back(s);
        vec_apt.push_back(a);
    }
    // empty scenery folders: the selected airport's tile is the flat one
    const std::string scratch = (std::filesystem::temp_directory_path() / "bench_gf_airports").string();
    std::filesystem::create_directories(scratch + "/Custom Scenery");
    std::filesystem::create_directories(scratch + "/Resources/Earth nav data");
    cus_path = scratch + "/Custom Scenery/";
    ear_path = scratch + "/Resources/Earth nav data/";
    wrk_path = cus_path;
    stg.apt_index = 150;
    gf::setup_for_mode(3);
    mnw.map_x1_pix = 336;
    mnw.map_y1_pix = 231;
    gf::move_to_right_file_reset();
    gf::handle_apt();  // the tile of the selected airport, centred at zoom 20
    for (int k = 0; k < APT_LCL_DIM; k++) apt_lcl_to_wrl[k] = k;
    apt_lcl_max = APT_LCL_DIM - 1;
    mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
    for (auto _ : state) {
        gf::plot_2d_map(1);
        gf::handle_apt();
        glFinish();
    }
    vec_apt.clear();
    std::filesystem::remove_all(scratch);
}

void BM_TerrainPaint10x10(benchmark::State& state) { terrain_paint(state, true); }
void BM_TerrainPaint10x10TabOnly(benchmark::State& state) { terrain_paint(state, false); }
void BM_Objects5000(benchmark::State& state) { objects_5000(state, true); }
void BM_Objects5000TabOnly(benchmark::State& state) { objects_5000(state, false); }
void BM_Airports300x10(benchmark::State& state) { airports_300(state); }

}  // namespace

BENCHMARK(BM_TerrainPaint10x10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerrainPaint10x10TabOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Objects5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Objects5000TabOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Airports300x10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
