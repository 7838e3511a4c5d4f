// The panel's switches and knobs (run under Xvfb, LIBGL_ALWAYS_SOFTWARE=1):
// a panel of 100 switch, selector, gear-light and knob slots, drawn pass
// after pass with the mouse held on one knob past the repeat delay.
//
// - us_per_frame: microseconds per panel pass, glFinish included.
// - allocs_per_frame: heap allocations per pass; goal 0.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstring>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/platform/gl_env.h"

namespace {

// Codes of the panel, repeated to fill 100 slots: latching and push
// buttons, selectors, gear controls and knobs.
const int kCodes[] = {29, 30, 31, 33, 387, 388, 1, 12, 14, 417, 413, 36, 24, 25, 5, 394, 398, 415, 423,
                      439, 476, 20, 22, 19, 34, 11, 473, 457, 42, 375, 44, 46, 39, 478, 519};

void BM_SwitchesAndKnobs100(benchmark::State& state)
{
    if (!gl_test_context(1024, 768)) {
        state.SkipWithError("no window (run under Xvfb)");
        return;
    }
    gl_test_pixel_space(1024, 768);
    std::memset(static_cast<void*>(&veh[0]), 0, sizeof veh[0]);
    for (int i = 0; i < VEH_INS; i++) veh[0].ins_type[i] = -1;
    veh[0].num_engines = 2;
    veh[0].gear_retract = 1;
    stg.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    const int n_codes = (int)(sizeof kCodes / sizeof kCodes[0]);
    for (int i = 0; i < 100; i++) {
        veh[0].ins_type[i] = kCodes[i % n_codes];
        veh[0].ins_x[i] = (float)(40 + (i % 10) * 96);
        veh[0].ins_y[i] = (float)(40 + (i / 10) * 72);
        veh[0].ins_size[i] = 1.0f;
        for (int k = 0; k < 4; k++) {
            const int t = PANEL_OVERLAY_TEX + VEH_INS * k + i;
            ren.tex_dx_vis[t] = 128.0f;
            ren.tex_dy_vis[t] = 32.0f;
            ren.tex_dx_tot[t] = 128.0f;
            ren.tex_dy_tot[t] = 32.0f;
        }
    }
    ren.view_type_act = 1500;
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.menu_up = -1;
    mnw.prd_FM = 0.02f;
    // held on the knob of slot 28 past the repeat delay
    mnw.mx = 40.0f + 8.0f * 96.0f + 4.0f;
    mnw.my = 40.0f + 2.0f * 72.0f + 3.0f;
    mnw.mouse_clicked = 0;
    mnw.now_dragging = mnw.delay_dragging = 1;

    // a first pass sets up what lives for the run
    scene_frame_serial++;
    APPLICATION_update_panel();
    glFinish();
    const long allocs = bench_allocations();
    for (auto _ : state) {
        scene_frame_serial++;
        mnw.totl_time += mnw.prd_FM;
        APPLICATION_update_panel();
        glFinish();
    }
    state.counters["us_per_frame"] =
        benchmark::Counter(double(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = double(bench_allocations() - allocs) / double(state.iterations());
    mnw.now_dragging = mnw.delay_dragging = 0;
}
BENCHMARK(BM_SwitchesAndKnobs100)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
