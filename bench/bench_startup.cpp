// The simulator's start-up and its frame driver (run under Xvfb):
//  - StartupToFirstFlightFrame starts the real program from a copy of the
//    program folder whose preferences skip the language choice and the
//    first-run notice and turn CPU tracking on, and times process start to
//    the first flight frame's line in "Error.out";
//  - FrameDriver is APPLICATION_update's own cost per frame in the flight
//    window with every routine of later work empty: failures tested once a
//    second, the network schedule every frame with no peer.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/bench_alloc_count.h"
#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/platform/gl_env.h"
#include "tests/support/app_copy.h"
#include "aviora_paths.h"

namespace fs = std::filesystem;

namespace {

// A copy of the program folder: links to the bundled files, real
// preference files written here.
std::string make_app_copy()
{
    const fs::path dir = fs::temp_directory_path() / ("aviora_bench_" + std::to_string(getpid()));
    link_app_copy(dir);
    fs::remove(dir / "Aviora");
    fs::copy_file(fs::path(AVIORA_APP_DIR) / "Aviora", dir / "Aviora");
    fs::remove_all(dir / "Resources" / "Preferences");
    fs::create_directories(dir / "Resources" / "Preferences");

    MACIBM_set_paths(dir.string() + "/", APP_SIMULATOR);
    mnw.x_res_req = 1024;
    mnw.y_res_req = 768;
    mnw.col_res_req = 32;
    mnw.set_res_req = 1;
    mnw.lang = 0;
    mnw.keylist_up = 1;
    mnw.prd_FM = mnw.prd_UI = 0.02f;
    handle_prefs(PRF_RESOLUTION, 7, res_path);
    handle_prefs(PRF_MARKER, 7, eul_path);
    if (gl_test_context(1024, 768)) {
        CON_init_tables();
        init_gen();
    }
    mnw.track_cpu = 1;
    handle_prefs(PRF_GENERAL, 7, gen_path);
    return dir.string();
}

bool first_frame_logged(const std::string& log)
{
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    return s.str().find("TOT:") != std::string::npos;
}

void StartupToFirstFlightFrame(benchmark::State& state)
{
    const std::string app = make_app_copy();
    const std::string run = app + "/run";
    for (auto _ : state) {
        fs::remove_all(run);
        fs::create_directories(run);
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(run.c_str()) != 0) _exit(90);
            const std::string exe = app + "/Aviora";
            execl(exe.c_str(), exe.c_str(), (char*)nullptr);
            _exit(91);
        }
        bool seen = false;
        for (int i = 0; i < 60000 && !seen; i++) {
            seen = first_frame_logged(run + "/Error.out");
            if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto t1 = std::chrono::steady_clock::now();
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!seen) {
            state.SkipWithError("no flight frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    fs::remove_all(app);
}
BENCHMARK(StartupToFirstFlightFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void FrameDriver(benchmark::State& state)
{
    clear_record(flt);
    mnw.top_win = 0;
    mnw.paused = 0;
    mnw.track_cpu = 0;
    mnw.prd_FM = 0.02f;
    mnw.puff20 = 1;
    stg.numacf = 1;
    rel.real_MTBF_hours = 1000.0f;
    long frames = 0;
    for (int i = 0; i < 100; i++) APPLICATION_update();  // placeholders say their line once
    const long before = bench_allocations();
    for (auto _ : state) {
        mnw.puff1 = (frames % 50) == 0;
        APPLICATION_update();
        frames++;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter((double)(bench_allocations() - before) / (double)(frames ? frames : 1));
}
BENCHMARK(FrameDriver)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
