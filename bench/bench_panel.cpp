// The 2-D instrument panel (run under Xvfb, Mesa's software renderer,
// LIBGL_ALWAYS_SOFTWARE=1): the simulator starts as the end-to-end flights
// start it, at 1024 x 768, and the panel of the light single and of the
// airliner is drawn as the cockpit view 1500 draws it, each pass finished
// with glFinish.
//
// - ms: milliseconds per panel pass; goal under 3.
// - overlays: overlays drawn per pass.
// - allocs_per_frame: heap allocations per pass; goal 0.
// - BM_Overlay300: one overlay in each of 300 slots, us per overlay and
//   allocations per overlay (goal 0).
// - BM_GpsSearch: us of a GPS head's once-a-second frame (the typed
//   identifier looked up) over 20,000 navaids; goal 500.
// - BM_FmsPass: us of an FMS head's once-a-second frame with 100 entries;
//   goal 100.
// - BM_HsiMechanical, BM_HsiGlass121, BM_Rmi: us per call of a mechanical
//   HSI with its read-outs, a glass HSI 121 with pointers and labels, and a
//   slaved RMI, each in an airliner slot (goal under 100).
// - BM_RadioSteppers: ns per call of the frequency and code steppers (the
//   four kinds in turn, every place, both ways).
// - BM_HorizonGlass, BM_DrumAltimeter99: us per call of the airliner's
//   glass horizon and of a drum altimeter (99) in its altimeter's slot
//   (goal under 50).
// - BM_CalibrationLoad: ms to read the 146 tape, counter and calibration
//   files an aircraft's load reads (goal under 20).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <vector>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "records/rec_navdb.h"
#include "bench/bench_alloc_count.h"
#include "panel/instruments/instruments.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "render/render.h"
#include "tests/e2e/flight_harness.h"
#include "tests/platform/gl_env.h"

namespace {

long overlays_drawn = 0;

bool start()
{
    static const bool ok = [] {
        fh_full_frame(true);  // timed as the user sees it: the whole window
        if (!fh_start()) return false;
        fh_calm_air();
        fh_frame();
        return true;
    }();
    return ok;
}

// The panel view's 2-D projection: one unit one pixel, origin lower left.
void panel_space()
{
    gl_test_pixel_space(1024, 768);
    ren.view_type_act = 1500;
    mnw.win_x = mnw.win_y = 0.0f;
}

void panel_of(benchmark::State& state, const std::string& acf)
{
    if (!start() || !fh_choose_aircraft(acf)) {
        state.SkipWithError("no window or no aircraft (run under Xvfb after a build)");
        return;
    }
    fh_frame();
    panel_space();
    const long allocs = bench_allocations();
    const long overlays = overlays_drawn;
    long n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene_frame_serial++;
        APPLICATION_update_panel();
        glFinish();
        n++;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (n == 0) return;
    state.counters["ms"] = ms / double(n);
    state.counters["overlays"] = double(overlays_drawn - overlays) / double(n);
    state.counters["allocs_per_frame"] = double(bench_allocations() - allocs) / double(n);
}

void BM_PanelLightSingle(benchmark::State& state)
{
    panel_of(state, "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf");
}
BENCHMARK(BM_PanelLightSingle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PanelAirliner(benchmark::State& state)
{
    panel_of(state, "Aircraft/Heavy Metal/B747-400 United/United-Air.acf");
}
BENCHMARK(BM_PanelAirliner)->Unit(benchmark::kMillisecond)->UseRealTime();

// One heading or navigation instrument drawn again and again in the
// airliner's slot of instrument `slot_code`, shown as `code`: us per call.
void instrument_calls(benchmark::State& state, int slot_code, int code, void (*draw)())
{
    if (!start() || !fh_choose_aircraft("Aircraft/Heavy Metal/B747-400 United/United-Air.acf")) {
        state.SkipWithError("no window or no aircraft (run under Xvfb after a build)");
        return;
    }
    fh_frame();
    panel_space();
    int slot = -1;
    for (int i = 0; i < VEH_INS && slot < 0; i++)
        if (veh[0].ins_type[i] == slot_code) slot = i;
    if (slot < 0) {
        state.SkipWithError("no such slot");
        return;
    }
    ins_index = slot;
    ins_type = code;
    ins_size = veh[0].ins_size[slot];
    mnw.win_x = veh[0].ins_x[slot];
    mnw.win_y = veh[0].ins_y[slot];
    // every read-out, pointer and label on
    stg.avionics = 1;
    nav.nav_type[0] = 3;
    nav.nav_type[1] = 4;
    nav.nav_type[2] = nav.nav_type[3] = 2;
    nav.has_dme[0] = nav.has_dme[1] = 1;
    nav.dme_dist_nm[0] = 12.3f;
    nav.EFIS_1_sel = 0;
    nav.EFIS_2_sel = 2;
    nav.power[2] = nav.power[3] = 1;
    const long allocs = bench_allocations();
    for (auto _ : state) draw();
    glFinish();
    mnw.win_x = mnw.win_y = 0.0f;
    ins_size = 1.0f;
    const double per = double(state.iterations());
    state.counters["us_per_call"] =
        benchmark::Counter(per * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_call"] = double(bench_allocations() - allocs) / per;
}

void BM_HsiMechanical(benchmark::State& state) { instrument_calls(state, 112, 112, update_HSI); }
BENCHMARK(BM_HsiMechanical)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_HsiGlass121(benchmark::State& state) { instrument_calls(state, 112, 121, update_HSI); }
BENCHMARK(BM_HsiGlass121)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Rmi(benchmark::State& state) { instrument_calls(state, 133, 151, update_RMI_ADF); }
BENCHMARK(BM_Rmi)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_HorizonGlass(benchmark::State& state) { instrument_calls(state, 93, 93, update_art_horiz); }
BENCHMARK(BM_HorizonGlass)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DrumAltimeter99(benchmark::State& state) { instrument_calls(state, 96, 99, update_altitude); }
BENCHMARK(BM_DrumAltimeter99)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Every tape, counter and calibration file read again, as an aircraft's
// load reads them (the airliner's own folder looked in first).
void BM_CalibrationLoad(benchmark::State& state)
{
    if (!start() || !fh_choose_aircraft("Aircraft/Heavy Metal/B747-400 United/United-Air.acf")) {
        state.SkipWithError("no window or no aircraft (run under Xvfb after a build)");
        return;
    }
    const long allocs = bench_allocations();
    for (auto _ : state) init_tapes_specs();
    const double per = double(state.iterations());
    state.counters["ms_per_load"] =
        benchmark::Counter(per * 1e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_load"] = double(bench_allocations() - allocs) / per;
}
BENCHMARK(BM_CalibrationLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// The overlay routine alone: a needle in each of 300 slots, turned a little
// further each time.
void BM_Overlay300(benchmark::State& state)
{
    // the overlay needs only a window: without the program folder, a bare one
    if (!start() && !gl_test_context(1024, 768)) {
        state.SkipWithError("no window (run under Xvfb)");
        return;
    }
    panel_space();
    for (int i = 0; i < VEH_INS; i++) {
        const int t = PANEL_OVERLAY_TEX + i;
        ren.tex_dx_vis[t] = 64.0f;
        ren.tex_dy_vis[t] = 64.0f;
        ren.tex_dx_tot[t] = 64.0f;
        ren.tex_dy_tot[t] = 64.0f;
    }
    const long allocs = bench_allocations();
    float ang = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < VEH_INS; i++) {
            ins_index = i;
            mnw.win_x = (float)(40 + (i % 20) * 48);
            mnw.win_y = (float)(40 + (i / 20) * 48);
            plot_ins_overlay(0.0f, 0.0f, ang, 0, 1.0f, 1, 1, 1);
        }
        glFinish();
        ang += 1.0f;
    }
    mnw.win_x = mnw.win_y = 0.0f;
    const double per = double(state.iterations()) * VEH_INS;
    // seconds per overlay, shown in microseconds
    state.counters["us_per_overlay"] =
        benchmark::Counter(per * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_overlay"] = double(bench_allocations() - allocs) / per;
}
BENCHMARK(BM_Overlay300)->Unit(benchmark::kMillisecond)->UseRealTime();

// A powered radio stack and one head in slot 0 with a text strip.
bool radio_head(int type)
{
    if (!start() && !gl_test_context(1024, 768)) return false;
    panel_space();
    stg.avionics = 1;
    stg.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    for (int& p : nav.power) p = 1;
    ins_index = 0;
    ins_type = type;
    ins_size = 1.0f;
    mnw.win_x = mnw.win_y = 300.0f;
    const int t = PANEL_OVERLAY_TEX + VEH_INS * 3;
    ren.tex_dx_vis[t] = ren.tex_dx_tot[t] = 318.0f;
    ren.tex_dy_vis[t] = ren.tex_dy_tot[t] = 30.0f;
    return true;
}

void BM_GpsSearch(benchmark::State& state)
{
    if (!radio_head(232)) {
        state.SkipWithError("no window (run under Xvfb)");
        return;
    }
    const std::vector<vec_nav_struct> kept = vec_nav;
    vec_nav.assign(20000, vec_nav_struct{});
    for (int i = 0; i < 20000; i++) {
        vec_nav[i].type = 2 + i % 2;
        std::snprintf(vec_nav[i].nav_id, sizeof vec_nav[i].nav_id, "%c%c%c", 'A' + i % 26, 'A' + i / 26 % 26,
                      'A' + i / 676 % 26);
        vec_nav[i].lat = (float)(i % 180) - 90.0f;
        vec_nav[i].lon = (float)(i % 360) - 180.0f;
    }
    update_GPS(11);
    while (GPS_cursor() != 1) update_GPS(2);
    std::snprintf(nav.nav_id[4], NAV_ID_DIM, "ZZZ");
    mnw.puff1 = 1;
    for (auto _ : state) {
        scene_frame_serial++;
        update_GPS(0);
        glFinish();
    }
    mnw.puff1 = 0;
    while (GPS_cursor() != 0) update_GPS(2);
    vec_nav = kept;
    state.counters["us"] = benchmark::Counter(double(state.iterations()) * 1e-6,
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GpsSearch)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FmsPass(benchmark::State& state)
{
    if (!radio_head(374)) {
        state.SkipWithError("no window (run under Xvfb)");
        return;
    }
    for (int i = 0; i < FMS_ENTRIES; i++) {
        nav.fms_type[i] = 13;
        std::snprintf(nav.fms_idstr[i], sizeof nav.fms_idstr[i], "+%02d.00 -120.00", 10 + i % 60);
        nav.fms_lat[i] = 10.0f + 0.5f * (float)i;
        nav.fms_lon[i] = -120.0f;
    }
    nav.fms_next_index = 0;
    nav.fms_disp_index = 99;
    mnw.puff1 = 1;
    for (auto _ : state) {
        scene_frame_serial++;
        update_FMS();
        glFinish();
    }
    mnw.puff1 = 0;
    state.counters["us"] = benchmark::Counter(double(state.iterations()) * 1e-6,
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FmsPass)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The steppers the knobs, keys and console call, on values that stay in
// their bands.
void BM_RadioSteppers(benchmark::State& state)
{
    int nav = 11170, com = 12100, adf = 210, xpn = 1200;
    long calls = 0;
    int k = 0;
    for (auto _ : state) {
        const int step = (k & 1) ? 1 : -1;
        const int place = 1 + (k >> 1) % 4;
        NAVinc(&nav, step, 1 + (place & 1));
        COMinc(&com, step, 1 + (place & 1));
        ADFinc(&adf, step, 1 + place % 3);
        XPNinc(&xpn, step, place);
        benchmark::DoNotOptimize(nav + com + adf + xpn);
        calls += 4;
        k++;
    }
    state.counters["ns_per_call"] =
        benchmark::Counter(double(calls) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RadioSteppers);

}  // namespace

extern "C" {
void __real__Z16plot_ins_overlayfffifiii(float, float, float, int, float, int, int, int);
// Counts the overlays the panel draws (bench/CMakeLists.txt).
void __wrap__Z16plot_ins_overlayfffifiii(float x, float y, float ang, int val, float num_vals, int lit,
                                         int rotated, int layer)
{
    overlays_drawn++;
    __real__Z16plot_ins_overlayfffifiii(x, y, ang, val, num_vals, lit, rotated, layer);
}
}

BENCHMARK_MAIN();
