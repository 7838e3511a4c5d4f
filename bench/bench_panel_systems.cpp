// The panel's system instruments on the default airliner's panel (run under
// Xvfb with LIBGL_ALWAYS_SOFTWARE=1 after building the program folder): its
// annunciators, fuel gauges and radar altimeter alone are drawn, the other
// slots emptied, one panel pass per iteration finished with glFinish.
//
// - us: microseconds per pass.
// - slots: the slots drawn.
// - allocs_per_frame: heap allocations per pass; goal 0.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>

#include "bench/bench_airliner.h"
#include "bench/bench_alloc_count.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/platform/gl_env.h"

namespace {

bool bps_system_code(int code)
{
    return (code >= 334 && code <= 336) || (code >= 347 && code <= 350) ||
           (code >= 355 && code <= 368) || code == 138 || code == 376 || code == 386 ||
           code == 609 || code == 610;
}

void BM_PanelSystemInstruments(benchmark::State& state)
{
    if (!bench_airliner_ready("bench_panel_systems")) {
        state.SkipWithError("no window or no airliner (run under Xvfb after a build)");
        return;
    }
    int slots = 0;
    for (int i = 0; i < VEH_INS; i++) {
        if (bps_system_code(veh[0].ins_type[i]))
            slots++;
        else
            veh[0].ins_type[i] = -1;
    }
    gl_test_pixel_space(1024, 768);
    ren.view_type_act = 1500;
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.menu_up = -1;
    mnw.prd_FM = 0.05f;
    // powered, a caution flashing, a tank low, descending past the DH
    stg.battery = stg.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    stg.ann_code[0] = stg.ann_code[4] = 1;
    nav.radalt_bug_ft = 200.0f;

    const long allocs = bench_allocations();
    long n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene_frame_serial++;
        mnw.totl_time += mnw.prd_FM;
        mnw.puff2 = (n % 10) == 0;
        flt[0].y_agl_mtr = (float)(n % 1000);
        APPLICATION_update_panel();
        glFinish();
        n++;
    }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    if (n == 0) return;
    state.counters["us"] = us / double(n);
    state.counters["slots"] = slots;
    state.counters["allocs_per_frame"] = double(bench_allocations() - allocs) / double(n);
}
BENCHMARK(BM_PanelSystemInstruments)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
