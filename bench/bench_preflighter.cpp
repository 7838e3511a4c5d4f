// The briefing program: its start (the airport database of 5,000 airports,
// the weather file of 5,000 reports found) to the first frame drawn, one
// frame of its screen, and one composition of the four paragraphs (three
// readings of the weather file). Goals: start under 1 s, a frame under 16 ms.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "apps/preflighter/preflighter.h"
#include "bench/bench_window.h"
#include "world/world.h"

namespace {

constexpr int AIRPORTS = 5000;

// A scratch program folder: apt.dat with AIRPORTS airports on a grid over
// North America (identifiers A000 ... E999), one report for each.
const std::string& bench_folder()
{
    static const std::string dir = [] {
        const std::string d =
            (std::filesystem::temp_directory_path() / ("aviora_bench_pf_" + std::to_string(getpid()))).string() + "/";
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d + "Resources/Earth nav data");
        std::ofstream apt(d + "Resources/Earth nav data/apt.dat");
        std::ofstream wx(d + "metar.rwz");
        apt << "I\n715 Bench credit\n";
        char line[256];
        for (int k = 0; k < AIRPORTS; k++) {
            const double lat = 25.0 + (k / 100) * 0.5, lon = -125.0 + (k % 100) * 0.6;
            std::snprintf(line, sizeof line,
                          "1 %d 0 0 %c%03d Bench Field %d\n10 %.6f %.6f 16x 160.000 5000 0.03 0.0 150 111111 1 0 3 "
                          "0.25 1\n",
                          k % 3000, char('A' + k / 1000), k % 1000, k, lat, lon);
            apt << line;
            std::snprintf(line, sizeof line, "%c%03d 15%02d%02dZ %03d%02dG%02dKT %dSM -RA BKN0%02d OVC%03d %02d/%02d A29%02d\n",
                          char('A' + k / 1000), k % 1000, k % 24, k % 60, (k * 10) % 360, 5 + k % 20, 25 + k % 10, 1 + k % 10, 10 + k % 80,
                          100 + k % 150, k % 30, k % 20, k % 100);
            wx << line;
        }
        apt << "99\n";
        return d;
    }();
    return dir;
}

void bench_paths()
{
    app_path = bench_folder();
    ear_path = app_path + "Resources/Earth nav data/";
    gen_path = app_path + "Resources/Preferences/Skyhold 7 Aviora.prf";
}

void BM_PreflighterStartToFirstFrame(benchmark::State& state)
{
    if (!bench_window_ready()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    bench_paths();
    for (auto _ : state) {
        vec_apt.clear();
        apt_hash.clear();
        stg = stg_struct{};
        PF_start();
        APPLICATION_update();
        glFinish();
    }
    if (vec_apt.size() != std::size_t(AIRPORTS) || !pf::have_weather) state.SkipWithError("start-up incomplete");
}
BENCHMARK(BM_PreflighterStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PreflighterFrame(benchmark::State& state)
{
    if (!bench_window_ready()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    bench_paths();
    if (vec_apt.empty()) PF_start();
    stg.arr_sel = AIRPORTS / 2;
    make_the_report();
    for (auto _ : state) {
        APPLICATION_update();
        glFinish();
    }
}
BENCHMARK(BM_PreflighterFrame)->Unit(benchmark::kMillisecond);

void BM_PreflighterComposition(benchmark::State& state)
{
    bench_paths();
    if (vec_apt.empty()) PF_start();
    stg.dep_sel = 10;
    stg.arr_sel = AIRPORTS - 10;
    for (auto _ : state) make_the_report();
    if (pf::arr.empty()) state.SkipWithError("nothing composed");
}
BENCHMARK(BM_PreflighterComposition)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
