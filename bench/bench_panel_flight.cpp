// The panel's flight controls (run under Xvfb, LIBGL_ALWAYS_SOFTWARE=1): the
// lever, flap, trim and autopilot slots of the default airliner's panel, at
// its places and scales, drawn pass after pass on a powered bus with the
// mouse held on the throttles' centre column past the repeat delay.
//
// - us_per_frame: microseconds per panel pass, glFinish included.
// - allocs_per_frame: heap allocations per pass; goal 0.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstring>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/platform/gl_env.h"

namespace {

struct bf_slot {
    int code;
    float x, y, size;
};
// The airliner's speed brake, four throttles, flap handle and indicator,
// elevator trim wheel and indicator, and its autopilot row.
const bf_slot kSlots[] = {
    {56, 30, 56, 0.75f},
    {48, 54, 56, 0.75f},
    {48, 78, 56, 0.75f},
    {48, 102, 56, 0.75f},
    {48, 126, 56, 0.75f},
    {64, 150, 56, 0.75f},
    {453, 198, 60, 0.75f},
    {66, 246, 60, 0.75f},
    {67, 270, 60, 0.75f},
    {244, 440, 40, 1},
    {247, 484, 40, 1},
    {253, 528, 40, 1},
    {256, 572, 40, 1},
    {259, 616, 40, 1},
    {262, 660, 40, 1},
    {265, 704, 40, 1},
    {494, 760, 40, 1},
    {495, 804, 40, 1},
    {496, 848, 40, 1},
    {497, 892, 40, 1},
};

void BM_FlightControls(benchmark::State& state)
{
    if (!gl_test_context(1024, 768)) {
        state.SkipWithError("no window (run under Xvfb)");
        return;
    }
    gl_test_pixel_space(1024, 768);
    std::memset(static_cast<void*>(&veh[0]), 0, sizeof veh[0]);
    for (int i = 0; i < VEH_INS; i++) veh[0].ins_type[i] = -1;
    veh[0].num_engines = 4;
    veh[0].throt_max_FWD = 1.0f;
    veh[0].throt_max_REV = 0.5f;
    veh[0].rev_thrust_EQ = 1;
    veh[0].flap_detents = 6;
    const float dn[7] = {0, 1, 5, 10, 20, 25, 30};
    for (int i = 0; i < 7; i++) veh[0].flap_dn[i] = dn[i];
    veh[0].elev_trim_speedrat = 1.0f;
    veh[0].max_trim_elev = veh[0].min_trim_elev = 0.3f;
    stg.battery = stg.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    for (int c : {48, 56, 64}) {
        cus_dat_1[c] = -48.0f;
        cus_dat_2[c] = 48.0f;
    }
    cus_dat_1[453] = -60.0f;
    cus_dat_2[453] = 60.0f;
    const int n = (int)(sizeof kSlots / sizeof kSlots[0]);
    float sum_x = 0.0f;
    for (int i = 0; i < n; i++) {
        veh[0].ins_type[i] = kSlots[i].code;
        veh[0].ins_x[i] = kSlots[i].x;
        veh[0].ins_y[i] = kSlots[i].y;
        veh[0].ins_size[i] = kSlots[i].size;
        if (kSlots[i].code == 48) sum_x += kSlots[i].x;
        for (int k = 0; k < 4; k++) {
            const int t = PANEL_OVERLAY_TEX + VEH_INS * k + i;
            ren.tex_dx_vis[t] = 168.0f;
            ren.tex_dy_vis[t] = 16.0f;
            ren.tex_dx_tot[t] = 256.0f;
            ren.tex_dy_tot[t] = 16.0f;
        }
    }
    stg.thro_x_ctr = sum_x / 4.0f;
    ren.view_type_act = 1500;
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.menu_up = -1;
    mnw.prd_FM = 0.02f;
    nav.mode_hdng = 11;
    nav.mode_hnav = 19;
    nav.hdg_roll_mode = 3;
    // held on the throttles' centre column past the repeat delay
    mnw.mx = stg.thro_x_ctr;
    mnw.my = 70.0f;
    mnw.mouse_clicked = 0;
    mnw.now_dragging = mnw.delay_dragging = 1;

    scene_frame_serial++;
    APPLICATION_update_panel();
    glFinish();
    const long allocs = bench_allocations();
    for (auto _ : state) {
        scene_frame_serial++;
        mnw.totl_time += mnw.prd_FM;
        update_trims(24, 1);  // a held trim button turns the wheel
        APPLICATION_update_panel();
        glFinish();
    }
    state.counters["us_per_frame"] =
        benchmark::Counter(double(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = double(bench_allocations() - allocs) / double(state.iterations());
    mnw.now_dragging = mnw.delay_dragging = 0;
}
BENCHMARK(BM_FlightControls)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
