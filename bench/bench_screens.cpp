// The set-up screens through the main-loop pass (run under Xvfb): the
// milliseconds and heap allocations of one whole frame while each window is
// open, drawn into the whole window as the user sees it. Goal: under 5 ms a
// frame. Each screen adds its window number to the list below.
//
// The simulator starts as the end-to-end flights start it, from a copy of
// the program folder in the working folder.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_alloc_count.h"
#include "platform/platform.h"
#include "records/rec_flight.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "screens/screens.h"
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
    for (int i = 0; i < 5; i++) fh_frame();  // the first frames load what they need
    const long frames = bench_count_allocations(state, "allocs_per_frame", [](long) { fh_frame(); });
    // the 3-D region view draws every cell of the region's grid a frame
    if (win == 17) {
        const int p = intlim(env.planet, 0, 1);
        state.counters["cells_per_ms"] = benchmark::Counter((double)frames * regn_imax[p] * regn_jmax[p] / 1000.0,
                                                            benchmark::Counter::kIsRate);
    }
    state.SetLabel(stl.win_name);
    MACIBM_startwind(0, "from APPLICATION_handlemenu");
    fh_frame();
}
// 1 no window routine: the pass with the background alone, for comparison;
// 15 start options, 8 special aircraft, 10 sound, 21 instructions, 22 planet,
// 2 airport, 4 weather (main tab), 5 date and time, 9 quick flight, 16 local
// map, 19 instructor station, 23 airport map, 17 3-D region view, 18 planet
// map
BENCHMARK(BM_ScreenFrame)
    ->Arg(1)
    ->Arg(15)
    ->Arg(8)
    ->Arg(10)
    ->Arg(21)
    ->Arg(22)
    ->Arg(2)
    ->Arg(4)
    ->Arg(5)
    ->Arg(9)
    ->Arg(16)
    ->Arg(19)
    ->Arg(23)
    ->Arg(17)
    ->Arg(18)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A key typed into the airport list's name field: the search from the
// first airport, then the frame of window 2. Milliseconds and allocations
// per key (the frame included).
void BM_AirportNameSearchKey(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    MACIBM_startwind(2, "from APPLICATION_handlemenu");
    for (int i = 0; i < 5; i++) fh_frame();
    const int saved = msc.loc_apt_wrl;
    mnw.entry_field = 0;  // the name field
    bench_count_allocations(state, "allocs_per_key", [](long) {
        g_cs_input[0] = 0;
        fh_win_type("z");  // past every name: the whole list is searched
    });
    state.counters["airports"] = (double)vec_apt.size();
    msc.loc_apt_wrl = saved;
    MACIBM_startwind(0, "from APPLICATION_handlemenu");
    fh_frame();
}
BENCHMARK(BM_AirportNameSearchKey)->Unit(benchmark::kMillisecond)->UseRealTime();

// 6 weights and fuel (tab 0), 7 failures (the engine tab of a full
// column), 24 flight plan
void BM_ScreenTab(benchmark::State& state)
{
    const int win = (int)state.range(0), tab = (int)state.range(1);
    int* const field = win == 6 ? &stg.wgtW_tab : &stg.relW_tab;
    const int saved = *field;
    *field = tab;
    BM_ScreenFrame(state);
    *field = saved;
}
BENCHMARK(BM_ScreenTab)
    ->Args({6, 0})
    ->Args({6, 1})
    ->Args({7, 2})
    ->Args({7, 3})
    ->ArgNames({"win", "tab"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ScreenFrame)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

// The logbook window over a full logbook: 5000 entries summed every frame,
// 52 of them drawn.
void BM_LogbookWindow(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    auto saved = std::make_unique<msc_struct>(msc);
    msc.log_index = LOG_ENTRIES - 1;
    for (int e = 0; e < LOG_ENTRIES; e++) {
        msc.log_date[e] = 41104;
        std::snprintf(msc.log_tail[e], sizeof msc.log_tail[e], "N%d", e % 1000);
        std::snprintf(msc.log_acft[e], sizeof msc.log_acft[e], "Swift 18");
        std::snprintf(msc.log_depa[e], sizeof msc.log_depa[e], "KRAL");
        std::snprintf(msc.log_dest[e], sizeof msc.log_dest[e], "KSBD");
        msc.log_numb_land[e] = 1;
        msc.log_flit_time[e] = msc.log_xcnt_time[e] = 1.2f;
    }
    BM_ScreenFrame(state);
    msc = *saved;
}
BENCHMARK(BM_LogbookWindow)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rendering options window walks every texture slot a frame for its
// video-memory estimate.
BENCHMARK(BM_ScreenFrame)->Arg(11)->Unit(benchmark::kMillisecond)->UseRealTime();

// The joystick window, each of its three tabs (0 assignment, 1 response and
// the live picture, 2 equipment).
void BM_JoystickWindow(benchmark::State& state)
{
    stg.joyW_tab = (int)state.range(1);
    BM_ScreenFrame(state);
    stg.joyW_tab = 0;
}
BENCHMARK(BM_JoystickWindow)->Args({14, 0})->Args({14, 1})->Args({14, 2})->Unit(benchmark::kMillisecond)->UseRealTime();

// The recorder window with the bundled sample loaded: 37 rows (the heading
// and 36 data rows), each recalled from its snapshot and drawn in 95 cells.
void BM_RecorderWindow(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    fdr.fdr_path = app_path + "Instructions/Sample Circuit.FDR";
    fdr_read_file();
    if (fdr.f_max < 36) {
        state.SkipWithError("the sample recorder file did not read");
        return;
    }
    fdr.f_cen = 0;
    BM_ScreenFrame(state);
}
BENCHMARK(BM_RecorderWindow)->Arg(13)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading a recorder file of 6000 DATA rows (the recorder's limit); the
// aircraft load and the sounds are left out. Reported in rows a second.
void no_sound(int, const std::string&, const std::string&) {}
int no_load(int) { return 1; }
void BM_RecorderFileRead(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    const std::string path = app_path + "bench_6000.FDR";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "I\n1 version\nTIME,18:54:32\n";
        for (int r = 0; r < 6000; r++) {
            out << "DATA," << r * 0.2 << ",15," << -117.2 - r * 1e-5 << "," << 34.09 + r * 1e-5 << ",1200,40";
            for (int c = 6; c < 95; c++) out << "," << (c % 7) * 0.125;
            out << "\n";
        }
    }
    auto* saved_sound = fdr_sound_proc;
    auto* saved_load = fdr_load_proc;
    fdr_sound_proc = no_sound;
    fdr_load_proc = no_load;
    fdr.fdr_path = path;
    long rows = 0;
    for (auto _ : state) {
        fdr_read_file();
        rows += fdr.f_max + 1;
    }
    fdr_sound_proc = saved_sound;
    fdr_load_proc = saved_load;
    state.counters["rows_per_s"] = benchmark::Counter((double)rows, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecorderFileRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// The runway corners of every runway of the region's airports (the map's
// and the scenery loader's geometry), drawing off: nanoseconds and heap
// allocations per runway. Goal: under 2 us, no allocation.
void BM_RunwayCorners(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    float lat[4], lon[4], ele[4];
    long runways = 0;
    const long allocations = bench_allocations();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int a = 0; a <= apt_lcl_max; a++) {
            const int apt = apt_lcl_to_wrl[a];
            const int n = int(vec_apt[std::size_t(apt)].rwy.size());
            for (int r = 0; r < n; r++) plot_build_rwy(apt, r, lat, lon, ele, 0);
            runways += n;
        }
        benchmark::DoNotOptimize(lat[0]);
    }
    state.counters["runways_per_pass"] = double(runways) / double(std::max<int64_t>(1, state.iterations()));
    state.counters["allocs_per_runway"] = runways > 0 ? double(bench_allocations() - allocations) / double(runways) : 0.0;
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    state.counters["ns_per_runway"] = runways > 0 ? ns / double(runways) : 0.0;
}
BENCHMARK(BM_RunwayCorners)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The local map of the loaded region around the start airport: one whole
// map (projection, visible cells, terrain and its layers) per frame in the
// map rectangle of window 16, for each chart kind at zoom 1 and 10,
// finished with glFinish. Milliseconds and allocations per frame.
void BM_LocalMapTerrain(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    const int kind = int(state.range(0));
    const float zoom = float(state.range(1));
    MACIBM_startwind(16, "from APPLICATION_handlemenu");
    const int saved_tab = stg.mapW_tab;
    stg.mapW_tab = kind;
    mnw.map_x1_pix = 15.0f;
    mnw.map_y1_pix = 15.0f;
    mnw.map_x2_pix = mnw.win_dx - 119.0f;
    mnw.map_y2_pix = mnw.win_dy - 67.0f;
    mnw.map_zoom = zoom;
    plot_2d_map(0);  // the scale of this zoom
    // centred on the user's aircraft, as the window follows it
    mnw.map_os_x = flt[0].dob_x - (mnw.map_x2_pix - mnw.map_x1_pix) * 0.5f / mnw.map_pix_per_meter;
    mnw.map_os_z = flt[0].dob_z + (mnw.map_y2_pix - mnw.map_y1_pix) * 0.5f / mnw.map_pix_per_meter;
    if (zoom <= 1.0f) {
        mnw.map_os_x = env.lo_x;
        mnw.map_os_z = env.hi_z;
    }
    plot_2d_map(0);
    glFinish();
    bench_count_allocations(state, "allocs_per_frame", [](long) {
        plot_2d_map(0);
        glFinish();
    });
    stg.mapW_tab = saved_tab;
    MACIBM_startwind(0, "from APPLICATION_handlemenu");
    fh_frame();
}
BENCHMARK(BM_LocalMapTerrain)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 10}})
    ->ArgNames({"kind", "zoom"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Window 16 through the main-loop pass, each chart kind at zoom 1, 5 and
// 50; step 1 pans and zooms before every frame (right and in, then left and
// out, so the view stays), as the arrow keys and the zoom buttons do.
void BM_MapWindow(benchmark::State& state)
{
    if (!started()) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    const int kind = int(state.range(0));
    const float zoom = float(state.range(1));
    const bool step = state.range(2) != 0;
    const int saved_tab = stg.mapW_tab;
    stg.mapW_tab = kind;
    MACIBM_startwind(16, "from APPLICATION_handlemenu");
    mnw.map_zoom = zoom;
    for (int i = 0; i < 5; i++) fh_frame();
    bench_count_allocations(state, "allocs_per_frame", [step](long frame) {
        if (step) {
            handle_pan_zoom(frame % 2 ? PZ_LEFT : PZ_RIGHT);
            handle_pan_zoom(frame % 2 ? PZ_ZOOM_OUT : PZ_ZOOM_IN);
        }
        fh_frame();
    });
    stg.mapW_tab = saved_tab;
    MACIBM_startwind(0, "from APPLICATION_handlemenu");
    fh_frame();
}
BENCHMARK(BM_MapWindow)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 5, 50}, {0}})
    ->Args({0, 5, 1})
    ->Args({2, 5, 1})
    ->ArgNames({"kind", "zoom", "step"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
