// The airfoil editor: its start (201 start-up screens, the settings and the
// last document read) to the first frame drawn, one frame of its screen in
// the normal and in the full view, and the batch re-save of a folder of old
// airfoil files (files per second). Goals: start under 1 s, a frame under
// 16 ms.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "aircraft/aircraft.h"
#include "apps/profilor/profilor.h"
#include "bench/bench_window.h"

namespace {

constexpr int OLD_FILES = 40;

const std::string& bench_folder()
{
    static const std::string dir = [] {
        const std::string d =
            (std::filesystem::temp_directory_path() / ("aviora_bench_pr_" + std::to_string(getpid()))).string() + "/";
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d + "Resources/Preferences");
        std::filesystem::create_directories(d + "Aircraft");
        return d;
    }();
    return dir;
}

// OLD_FILES version 650 files in "Airfoils", written afresh.
void write_old_files()
{
    const std::string folder = bench_folder() + "Airfoils/";
    std::filesystem::create_directories(folder);
    std::string text =
        "I\n650 version\n1234 device type code\n"
        "2 0.15 0.7 0.11 0.25 2.1 1.4 0.1 1.6 0.2 0.007 0.3 0.012 2.2 0.3 0.013 2.4 0.35 0.1 0.001 "
        "1.5 -8 8 -0.01 -0.02 -0.03 -0.04 -15 15\nalpha cl cd cm:\n";
    char row[100];
    for (int n = 0; n < AFL_ALPHAS; n++) {
        std::snprintf(row, sizeof row, "%6.1f %8.5f %8.5f %8.5f\n", double(ret_alpha(n)), 0.001 * n, 0.01, 0.0);
        text += row;
    }
    for (int k = 0; k < OLD_FILES; k++) std::ofstream(folder + "foil" + std::to_string(k) + ".afl") << text;
}

void bench_paths()
{
    app_path = bench_folder();
    gen_path = app_path + "Resources/Preferences/Skyhold 7 Profilor.prf";
}

void BM_ProfilorStartToFirstFrame(benchmark::State& state)
{
    if (!bench_window_ready()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    bench_paths();
    for (auto _ : state) {
        stg = stg_struct{};
        PR_start();
        APPLICATION_update();
        glFinish();
    }
}
BENCHMARK(BM_ProfilorStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ProfilorFrame(benchmark::State& state)
{
    if (!bench_window_ready()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    bench_paths();
    reset_to_default();
    stg.full_range = int(state.range(0));
    mnw.top_win = 0;
    for (auto _ : state) {
        APPLICATION_update();
        glFinish();
    }
    stg.full_range = 0;
}
BENCHMARK(BM_ProfilorFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ProfilorBatchResave(benchmark::State& state)
{
    if (!bench_window_ready()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    bench_paths();
    for (auto _ : state) {
        state.PauseTiming();
        write_old_files();
        stg.airfoil_mod = 0;
        state.ResumeTiming();
        handle_level(bench_folder() + "Airfoils/");  // the walk, without the message before it
    }
    state.counters["files_per_s"] =
        benchmark::Counter(double(OLD_FILES) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProfilorBatchResave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
