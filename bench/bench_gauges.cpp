// Panel gauges (run under Xvfb, Mesa's software renderer,
// LIBGL_ALWAYS_SOFTWARE=1): each iteration draws the gauge 100 times, as a
// panel of many gauges does, and finishes with glFinish; us_per_call is the
// time per gauge.
//
// - BM_RoundN1Scaled: a round N1 gauge with its automatic scale (21 ticks,
//   6 numbers) and needle; goal under 100 us per call.
// - BM_AdaptiveAsi: an adaptive airspeed dial with its speed arcs, scale
//   and two needles.
// - BM_DigitalReadOut: a four-digit engine read-out.
// Each reports allocations per call (goal 0).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "flightmodel/flightmodel.h"
#include "panel/gauges/gauges.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/platform/gl_env.h"

namespace {

bool set_up(int type)
{
    static const bool ok = [] {
        if (!gl_test_context(1024, 768)) return false;
        CON_init_tables();
        gl_test_pixel_space(1024, 768);
        return true;
    }();
    if (!ok) return false;
    for (int k = 0; k < 4; k++) {
        const int t = PANEL_OVERLAY_TEX + VEH_INS * k + 5;
        ren.tex_dx_vis[t] = 256.0f;
        ren.tex_dy_vis[t] = 64.0f;
        ren.tex_dx_tot[t] = 256.0f;
        ren.tex_dy_tot[t] = 64.0f;
    }
    ins_index = 5;
    ins_type = type;
    ins_size = 0.75f;
    mnw.win_x = 400.0f;
    mnw.win_y = 300.0f;
    cus_dat_3[type] = 48.0f;
    cus_dat_4[type] = 36.0f;
    stg.battery = 1;
    stg.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    ren.view_bmp_avail[0] = 0;
    veh[0].num_engines = 2;
    veh[0].engn_type[0] = 4;
    veh[0].asi_is_kts = 1;
    veh[0].Vso_kts = 48;
    veh[0].Vs_kts = 55;
    veh[0].Vfe_kts = 100;
    veh[0].Vno_kts = 129;
    veh[0].Vne_kts = 163;
    veh[0].Vyse_kts = 80;
    veh[0].Mmo = 0.3f;
    flt[0].ENGN_N1_[0] = 85.0f;
    flt[0].v_ind_kts = 120.0f;
    flt[0].ENGN_tacrad[0] = 2430.0f / con.rsctorpm;
    return true;
}

template <class F>
void run(benchmark::State& state, int type, F draw)
{
    if (!set_up(type)) {
        state.SkipWithError("no window (run under Xvfb)");
        return;
    }
    // the renderer builds its pipelines on first use: a few thousand calls
    for (int k = 0; k < 30; k++) {
        for (int i = 0; i < 100; i++) draw();
        glFinish();
    }
    const long allocs = bench_allocations();
    for (auto _ : state) {
        for (int i = 0; i < 100; i++) draw();
        glFinish();
    }
    state.counters["us_per_call"] = benchmark::Counter(
        state.iterations() * 100 * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_call"] =
        (double)(bench_allocations() - allocs) / (double)state.iterations() / 100.0;
}

void BM_RoundN1Scaled(benchmark::State& state)
{
    run(state, 295, [] { update_eng_asi(0, 0); });
}
void BM_AdaptiveAsi(benchmark::State& state)
{
    run(state, 80, [] { update_eng_asi(0, 0); });
}
void BM_DigitalReadOut(benchmark::State& state)
{
    run(state, 464, [] { update_num_eng(0); });
}

}  // namespace

BENCHMARK(BM_RoundN1Scaled);
BENCHMARK(BM_AdaptiveAsi);
BENCHMARK(BM_DigitalReadOut);
BENCHMARK_MAIN();
