// The set-up screens through the main-loop pass (run under Xvfb): the
// milliseconds and heap allocations of one whole frame while each window is
// open, drawn into the whole window as the user sees it. Goal: under 5 ms a
// frame. Each screen adds its window number to the list below.
//
// The simulator starts as the end-to-end flights start it, from a copy of
// the program folder in the working folder.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_alloc_count.h"
#include "platform/platform.h"
#include "tests/e2e/flight_harness.h"

namespace {

bool started()
{
    static const bool ok = [] {
        fh_full_frame(true);
        if (!fh_start()) return false;
        for (int i = 0; i < 10; i++) fh_frame();
        return true;
    }();
    return ok;
}

void BM_ScreenFrame(benchmark::State& state)
{
    const int win = (int)state.range(0);
    if (!started()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    MACIBM_startwind(win, "from APPLICATION_handlemenu");
    for (int i = 0; i < 5; i++) fh_frame();   // the first frames load what they need
    const long allocations = bench_allocations();
    long frames = 0;
    for (auto _ : state) {
        fh_frame();
        frames++;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? (double)(bench_allocations() - allocations) / (double)frames : 0.0;
    state.SetLabel(stl.win_name);
    MACIBM_startwind(0, "from APPLICATION_handlemenu");
    fh_frame();
}
// 1 no window routine: the pass with the background alone, for comparison;
// 15 start options, 8 special aircraft, 10 sound, 21 instructions, 22 planet
BENCHMARK(BM_ScreenFrame)->Arg(1)->Arg(15)->Arg(8)->Arg(10)->Arg(21)->Arg(22)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
