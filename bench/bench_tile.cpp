// Reading scenery tiles: a six-tile Earth region of generated tiles with
// dense vector layers (a road every five cells each way, railways, rivers,
// taxiway lines, power lines fanning out of shared substations, whose
// coinciding first towers are dropped and their links moved), objects and
// custom textures. Reports ms per tile and per region, and the tower links
// moved.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "render/render.h"
#include "world/tile/world_tile_writer.h"
#include "world/world.h"

namespace {

// Turns a position in grid cells into a tile code. fi counts cells eastward (150 to a degree of
// longitude) and fj northward (200 to a degree of latitude): in the tile at 40, -121, fi = 75 and
// fj = 50 give latitude 40.25 and longitude -120.5.
int32_t bench_code(int lat, int lon, double fi, double fj)
{
    return lat_lon_to_code(lat + fj / 200.0, lon + fi / 150.0, lat, lon);
}

// Builds one tile from formulas without random numbers, so every run reads the same data.
tile_file bench_tile(int lat, int lon)
{
    // Nodes go in row by row from the south, both edges included: 201 rows of 151.
    tile_file t;
    for (int j = 0; j <= 200; j++)
        for (int i = 0; i <= 150; i++) {
            const float ele = float(200.0 + 80.0 * std::sin(i * 0.07) * std::cos(j * 0.05));
            // Integer division makes patches of 20 x 20 cells: node i = 40, j = 60 gives 2 + 3 =
            // 5, so its word is 1.
            const int32_t word = ((i / 20 + j / 20) % 5 == 0) ? 1 : ((i * 7 + j) % 97 == 0) ? 14
                                                                                            : 1000 + (i / 50);
            t.nodes.push_back({bench_code(lat, lon, i, j), ele, word});
        }
    t.textures = {"fields", "forest", "scrub"};
    // The objects lie on a diagonal that stays inside the tile: the last, k = 39, is 0.78 degrees
    // north and 0.585 east of the corner.
    for (int k = 0; k < 40; k++)
        t.objects.push_back({2 + (k % 5 == 3 ? 1 : 0), float(lat + 0.02 * k), float(lon + 0.015 * k), 200.0f + k * 10.0f, ""});

    // roads east-west and north-south, a vertex every two cells
    for (int j = 3; j < 200; j += 5) {
        std::vector<int32_t> chain;
        for (double i = 0.5; i < 150.0; i += 2.0) chain.push_back(bench_code(lat, lon, i, j + 0.3));
        t.chains[TILE_ROADS].push_back(chain);
    }
    for (int i = 2; i < 150; i += 5) {
        std::vector<int32_t> chain;
        for (double j = 0.5; j < 200.0; j += 2.0) chain.push_back(bench_code(lat, lon, i + 0.6, j));
        t.chains[TILE_ROADS].push_back(chain);
    }
    // Offsets and swings are chosen to stay on the grid: the last river reaches at most j = 15 +
    // 162 + 6 = 183, and a railway ends at 138.5 * 1.4 = 193.9.
    for (int k = 0; k < 10; k++) {
        std::vector<int32_t> trail, rail, river;
        for (double s = 0.5; s < 140.0; s += 1.5) {
            trail.push_back(bench_code(lat, lon, s, 10.0 + 18.0 * k + 3.0 * std::sin(s * 0.2)));
            rail.push_back(bench_code(lat, lon, 5.0 + 13.0 * k + 2.0 * std::cos(s * 0.1), s * 1.4));
            river.push_back(bench_code(lat, lon, s, 15.0 + 18.0 * k + 6.0 * std::sin(s * 0.05)));
        }
        t.chains[TILE_TRAILS].push_back(trail);
        t.chains[TILE_RAILS].push_back(rail);
        t.chains[TILE_RIVERS].push_back(river);
    }
    // power lines: eight substations, twelve lines out of each
    for (int s = 0; s < 8; s++) {
        const double ci = 15.0 + 16.0 * s, cj = 20.0 + 20.0 * s;
        // At v = 0 the angle has no effect, so all twelve lines start with the same code; these
        // are the coinciding first towers. Lines reach 24 cells, which from the outer substations
        // would leave the tile, hence the clamps: i = 15 - 24 = -9 becomes 0.1.
        for (int k = 0; k < 12; k++) {
            const double a = k * M_PI / 6.0;
            std::vector<int32_t> chain;
            for (int v = 0; v <= 6; v++)
                chain.push_back(bench_code(lat, lon, std::fmin(149.9, std::fmax(0.1, ci + 4.0 * v * std::cos(a))),
                                           std::fmin(199.9, std::fmax(0.1, cj + 4.0 * v * std::sin(a)))));
            t.chains[TILE_POWER].push_back(chain);
        }
    }
    // Taxi vertices are given as latitude and longitude, not as codes; their 0.0004 degree steps
    // are under a tenth of a cell.
    for (int k = 0; k < 30; k++) {
        std::vector<tile_taxi_vertex> chain;
        for (int v = 0; v < 8; v++) chain.push_back({float(lat + 0.5 + 0.0004 * v), float(lon + 0.3 + 0.001 * k)});
        t.taxi_chains.push_back(chain);
    }
    return t;
}

// The library may call this function several times with growing iteration counts, so each call
// writes its own tiles and removes them at the end.
void BM_read_a_quadrant_region(benchmark::State& state)
{
    CON_init_tables();
    set_planet_specs(0);
    // The process id keeps two simultaneous runs from overwriting or deleting each other's tiles.
    // The final slash is needed because paths are joined as plain strings.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("aviora_bench_tile_" + std::to_string(getpid()))).string() + "/";
    ear_path = folder;
    cus_path = folder + "no packages/";
    std::filesystem::create_directories(cus_path);
    env.lat_sou = 40.0f;
    env.lon_wes = -121.0f;
    env.lo_x = -130000.0f;
    env.hi_x = 130000.0f;
    env.lo_z = -116000.0f;
    env.hi_z = 113000.0f;
    ren.ground_is_vis = 1;
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 3; c++) {
            std::string rel;
            return_latlon_str_ENV(40 + r, -121 + c, &rel);
            std::filesystem::create_directories(std::filesystem::path(folder + rel).parent_path());
            tile_write(folder + rel, bench_tile(40 + r, -121 + c));
        }

    double total_ms = 0.0;
    // The counter keeps running across calls, so only its growth during the loop is reported.
    const int relinked_before = tile_towers_relinked;
    for (auto _ : state) {
        // Clearing what the previous pass loaded stays outside the measured time.
        state.PauseTiming();
        MP_shift_and_clear(1);
        obs_lis.clear();
        for (std::string& s : cus_tex_path) s.clear();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (int r = 0; r < 2; r++)
            for (int c = 0; c < 3; c++) read_a_quadrant(40 + r, r, -121 + c, c, 1);
        total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    // At least 1, so that the divisions below hold even if no pass ran.
    const double runs = double(std::max<int64_t>(1, state.iterations()));
    state.counters["ms_per_region"] = total_ms / runs;
    state.counters["ms_per_tile"] = total_ms / runs / 6.0;
    state.counters["towers_relinked_per_region"] = double(tile_towers_relinked - relinked_before) / runs;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_read_a_quadrant_region)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
