// The main-loop pass's own cost per frame, on a real context (run under
// Xvfb): the program's frame routine is empty, the simulator's menu bar is
// drawn (the mouse at the top of the window), with and without a pull-down
// open. Reports milliseconds per pass and the heap allocations one pass
// makes (there should be none; Mesa's software renderer allocates through
// new itself when it meets a new kind of drawing, hence the warm-up).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/bench_alloc_count.h"
#include "platform/platform.h"
#include "platform/host/host.h"
#include "render/render.h"
#include "tests/platform/gl_env.h"
#include "aviora_paths.h"

// The program's part is empty: the pass alone is measured.
extern "C" {
void __wrap__Z18APPLICATION_updatev() {}
void __wrap__Z21APPLICATION_handlekeyii(int, int) {}
void __wrap__Z22APPLICATION_handlemenui(int) {}
}

namespace {

bool setup()
{
    static bool ok = [] {
        if (!gl_test_context(1024, 768)) return false;
        MACIBM_probe_ogl();
        CON_init_tables();
        ren.current_alpha = 1.0f;
        ins_size = 1.0f;
        MACIBM_set_paths(std::string(AVIORA_APP_DIR) + "/", APP_SIMULATOR);
        if (!OGL_texbmp(-100, OGL_TEX_INTERFACE, -110, "interface.png")) return false;
        CON_init_interface_colors(scratch_array);
        HOST_set_window_proc(IBM_handlewin);
        mnw.lang = 0;
        MACIBM_startwind(0, "bench");
        MACIBM_setupforlang(0);
        have_done_first_update = 1;
        // Mouse at the top of the window, where the simulator shows its bar.
        IBM_handlewin(nullptr, HOST_WM_MOUSEMOVE, 0, (5 << 16) | 300);
        for (int i = 0; i < 10; i++) MACIBM_event_proc();  // first-use work done
        return true;
    }();
    return ok;
}

void run_passes(benchmark::State& state)
{
    // The driver compiles what a new kind of drawing needs on first use (with
    // its own heap allocations): that is not the pass's.
    for (int i = 0; i < 30; i++) MACIBM_event_proc();
    long allocs = 0;
    double total_ms = 0;
    for (auto _ : state) {
        const long before = bench_allocations();
        const auto t0 = std::chrono::steady_clock::now();
        MACIBM_event_proc();
        total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        allocs += bench_allocations() - before;
    }
    const double frames = (double)std::max<int64_t>(1, state.iterations());
    state.counters["ms_per_pass"] = total_ms / frames;
    state.counters["allocs_per_pass"] = (double)allocs / frames;
}

void BM_PassWithMenuBar(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no OpenGL context or program folder (run under Xvfb after a build)");
        return;
    }
    mnw.top_win = 0;
    mnw.menu_up = -1;
    run_passes(state);
}
BENCHMARK(BM_PassWithMenuBar)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_PassWithPullDownOpen(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no OpenGL context or program folder (run under Xvfb after a build)");
        return;
    }
    mnw.top_win = 0;
    mnw.menu_up = 0;
    run_passes(state);
    mnw.menu_up = -1;
}
BENCHMARK(BM_PassWithPullDownOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
