// The first flight as a user meets it (run under Xvfb; LIBGL_ALWAYS_SOFTWARE=1
// gives Mesa's software renderer; a Release build gives the real figures).
// Each run is a new process of this program running the simulator's own
// start-up and main loop on the real clock, from a copy of the program folder
// whose preferences say that the language was chosen and the first-run
// notice read; its alerts are written to standard error instead of waiting
// for a click.
//
// - startup_ms: from the process's start to the swap of the first frame the
//   3-D world was drawn into; goal under 2000. startup_cpu_ms: the
//   processor time all the process's threads spent until then (on a busy
//   machine, far below startup_ms where the start waited for a processor).
// - fps: frames a second of the first start's own view (default settings and
//   weather), goal 60 or more; fps_heavy: the same view with the heaviest
//   settings (bench_heavy_settings.h).
// - fm_share, world_share, panel_share (and _heavy): the shares of the
//   frame's wall time spent in the flight model (the world step and every
//   aircraft's step), in the world's drawing (the scene without the panel)
//   and in the panel (its picture and its instruments); other_share is the
//   rest (menus, environment, scenery region, buffer swap). While they are
//   measured, each timed drawing part is finished before the clock is read,
//   so that the software renderer's rasterizing counts where its drawing was
//   asked for.
// - sky_ms, clouds_ms, terrain_ms, objects_ms, aircraft_ms, panel_ms (and
//   _heavy): the frame's drawing by pass, milliseconds a frame, each pass
//   finished before and after it is timed; a pass drawn within another
//   (aircraft parked at an airport among the objects) counts only in its own.
// - sky_px, clouds_px, terrain_px, objects_px, aircraft_px, panel_px (and
//   _heavy): the pixels each pass shaded a frame (the fragments that passed
//   the depth test, as the renderer's sample counter gives them), in windows'
//   worth: 1 is as many pixels as the window holds. Counted while the shares
//   are measured; a nested pass counts only in its own, like its time.
// - allocs_per_frame (and _heavy): heap allocations through new a frame in
//   the steady state (while the frame rate is measured); goal 0.
// - peak_rss_mb: the process's peak resident memory over the whole run.
// - cores: the processors this machine offers.
//
// BM_FirstMinute flies the first start's view (default settings, the
// aircraft on its runway) for a minute of the real clock after the first
// drawn frame, through the simulator's own frame driver, every frame drawn:
// - fps_minute: frames a second over that minute; frame_max_ms its
//   slowest frame (from one buffer swap to the next).
// - gov_checks, gov_slow_checks: the frame-rate governor's checks over the
//   minute and how many of them found the frames slow; gov_warned 1 when it
//   raised its slow-frame message by the minute's end (goal 0 for both).
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "bench/bench_alloc_count.h"
#include "bench/bench_child.h"
#include "bench/bench_heavy_settings.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_atm.h"
#include "records/rec_mnw.h"
#include "render/render.h"
#include "sim/sim.h"
#include "sim/sim_screens.h"
#include "tests/support/app_copy.h"

namespace fs = std::filesystem;

struct scene_pass;

namespace {

using bench_clock = std::chrono::steady_clock;

const char* const run_flag = "--first-flight-run";
const char* const minute_flag = "--first-minute-run";

// The stages of a run after its first drawn frame, seconds of wall time
// each: the first view settles, its frame rate is measured, then the shares
// of the frame (the drawing finished at the end of each timed part: the
// software renderer would otherwise rasterize a frame's drawing at the
// buffer swap); the same with the heavy settings, after they settled
// (textures reloaded, clouds rebuilt).
// A minute's run has one stage after its first drawn frame: the minute.
enum stage { starting,
             settling,
             rate,
             shares,
             heavy_settling,
             heavy_rate,
             heavy_shares,
             minute,
             done };
constexpr double stage_seconds[done] = {0.0, 2.0, 4.0, 3.0, 3.0, 4.0, 3.0, 60.0};

double seconds(bench_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// ---- the run (the child process) ----

std::string run_app;      // the program folder the run starts from
bool timing = false;      // the simulator's start has begun
bool minute_run = false;  // the run flies the minute

// What the wrappers add up.
double fm_s = 0.0, scene_s = 0.0, panel_s = 0.0;
long scene_frames = 0;
bool scene_this_pass = false;
bool in_scene = false;  // within the scene's drawing

// The drawing passes timed one by one; the panel's is panel_s.
enum pass_kind { pass_sky,
                 pass_clouds,
                 pass_terrain,
                 pass_objects,
                 pass_aircraft,
                 pass_kinds };
const char* const pass_names[pass_kinds] = {"sky", "clouds", "terrain", "objects", "aircraft"};
double pass_s[pass_kinds] = {};

// ---- shaded pixels, by the renderer's sample counter ----
// One counter runs at a time: a nested pass stops the one around it and
// starts it again when it ends. Kind pass_kinds is the panel.
constexpr int px_kinds = pass_kinds + 1;
double pass_px[px_kinds] = {};
int px_stack[8];
int px_depth = 0;
GLuint px_query = 0;
bool px_ready = false;  // the counter functions were looked up
PFNGLGENQUERIESPROC px_gen = nullptr;
PFNGLBEGINQUERYPROC px_begin_query = nullptr;
PFNGLENDQUERYPROC px_end_query = nullptr;
PFNGLGETQUERYOBJECTUIVPROC px_result = nullptr;

bool px_counting();

bool px_start()
{
    if (!px_ready) {
        px_ready = true;
        px_gen = (PFNGLGENQUERIESPROC)HOST_gl_proc("glGenQueries");
        px_begin_query = (PFNGLBEGINQUERYPROC)HOST_gl_proc("glBeginQuery");
        px_end_query = (PFNGLENDQUERYPROC)HOST_gl_proc("glEndQuery");
        px_result = (PFNGLGETQUERYOBJECTUIVPROC)HOST_gl_proc("glGetQueryObjectuiv");
        if (px_gen && px_begin_query && px_end_query && px_result) px_gen(1, &px_query);
    }
    return px_query != 0;
}

// The running counter (if any) stopped and added to its kind.
void px_stop_top()
{
    if (px_depth == 0) return;
    px_end_query(GL_SAMPLES_PASSED);
    GLuint n = 0;
    px_result(px_query, GL_QUERY_RESULT, &n);
    pass_px[px_stack[px_depth - 1]] += double(n);
}

// Begins counting for `kind`; false when nothing counts (px_leave then
// does nothing either).
bool px_enter(int kind)
{
    if (!px_counting() || px_depth == 8 || !px_start()) return false;
    px_stop_top();
    px_stack[px_depth++] = kind;
    px_begin_query(GL_SAMPLES_PASSED, px_query);
    return true;
}

void px_leave(bool entered)
{
    if (!entered) return;
    px_stop_top();
    if (--px_depth > 0) px_begin_query(GL_SAMPLES_PASSED, px_query);
}

// The passes under way, innermost last: a nested pass's time is taken out
// of the pass around it.
struct pass_level {
    pass_kind kind;
    bench_clock::time_point t0;
    double inner;  // seconds of nested passes
};
pass_level pass_stack[8];
int pass_depth = 0;

bool finish_drawing();

template <class Call>
void timed_pass(pass_kind kind, Call call)
{
    if (!in_scene || pass_depth == 8) {
        call();
        return;
    }
    if (finish_drawing()) glFinish();
    pass_stack[pass_depth++] = {kind, bench_clock::now(), 0.0};
    const bool counted = px_enter(kind);
    call();
    px_leave(counted);
    if (finish_drawing()) glFinish();
    const pass_level lv = pass_stack[--pass_depth];
    const double whole = seconds(bench_clock::now() - lv.t0);
    pass_s[kind] += whole - lv.inner;
    if (pass_depth > 0) pass_stack[pass_depth - 1].inner += whole;
}

struct window_sums {
    bench_clock::time_point t;
    double fm, scene, panel;
    double pass[pass_kinds];
    double px[px_kinds];
    long frames;
    long allocations;
    int gov_checks, gov_slow;
};
window_sums sums_now()
{
    window_sums w{bench_clock::now(), fm_s, scene_s, panel_s, {}, {}, scene_frames, bench_allocations(), 0, 0};
    std::copy(pass_s, pass_s + pass_kinds, w.pass);
    std::copy(pass_px, pass_px + px_kinds, w.px);
    fmw_governor_counts(&w.gov_checks, &w.gov_slow, nullptr);
    return w;
}

stage now_stage = starting;
bench_clock::time_point stage_began, first_frame;
window_sums window_start;
std::map<std::string, double> results;

// The frame rate of one measured window.
void close_rate(const std::string& suffix)
{
    const window_sums end = sums_now();
    const double wall = seconds(end.t - window_start.t);
    const long frames = end.frames - window_start.frames;
    if (wall > 0.0) results["fps" + suffix] = double(frames) / wall;
    if (frames > 0)
        results["allocs_per_frame" + suffix] = double(end.allocations - window_start.allocations) / double(frames);
}

// The shares of the frame in one measured window.
void close_shares(const std::string& suffix)
{
    const window_sums end = sums_now();
    const double wall = seconds(end.t - window_start.t);
    if (wall <= 0.0) return;
    const double fm = end.fm - window_start.fm, scene = end.scene - window_start.scene,
                 panel = end.panel - window_start.panel;
    results["fm_share" + suffix] = fm / wall;
    results["world_share" + suffix] = (scene - panel) / wall;
    results["panel_share" + suffix] = panel / wall;
    results["other_share" + suffix] = (wall - fm - scene) / wall;
    const long frames = end.frames - window_start.frames;
    if (frames <= 0) return;
    for (int k = 0; k < pass_kinds; k++)
        results[std::string(pass_names[k]) + "_ms" + suffix] =
            1000.0 * (end.pass[k] - window_start.pass[k]) / double(frames);
    results["panel_ms" + suffix] = 1000.0 * panel / double(frames);
    const double window_px = double(mnw.x_res_now) * double(mnw.y_res_now);
    if (px_query == 0 || window_px <= 0.0) return;
    for (int k = 0; k < px_kinds; k++)
        results[std::string(k == pass_kinds ? "panel" : pass_names[k]) + "_px" + suffix] =
            (end.px[k] - window_start.px[k]) / window_px / double(frames);
}

// The minute's figures: its frame rate and the governor's verdicts.
double frame_max_s = 0.0;  // the minute's slowest frame so far
bench_clock::time_point last_swap;

void close_minute()
{
    const window_sums end = sums_now();
    const double wall = seconds(end.t - window_start.t);
    if (wall > 0.0) results["fps_minute"] = double(end.frames - window_start.frames) / wall;
    results["frame_max_ms"] = 1000.0 * frame_max_s;
    results["gov_checks"] = end.gov_checks - window_start.gov_checks;
    results["gov_slow_checks"] = end.gov_slow - window_start.gov_slow;
    int warned = 0;
    fmw_governor_counts(nullptr, nullptr, &warned);
    results["gov_warned"] = warned;
}

// The stage after s.
stage next_stage(stage s)
{
    if (minute_run) return s == starting ? minute : done;
    return s == heavy_shares ? done : stage(s + 1);
}

// While the shares are measured, the drawing so far is finished before a
// timed part reads the clock.
bool finish_drawing() { return now_stage == shares || now_stage == heavy_shares; }
bool px_counting() { return finish_drawing(); }

// After each buffer swap: the first drawn frame, then the stages on the
// wall clock; the last one ends the program's main loop.
void after_swap()
{
    const bool drew = scene_this_pass;
    scene_this_pass = false;
    const auto now = bench_clock::now();
    if (now_stage == done) return;
    if (now_stage == minute) frame_max_s = std::max(frame_max_s, seconds(now - last_swap));
    last_swap = now;
    if (now_stage == starting) {
        if (!drew) return;
        first_frame = now;
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        results["startup_cpu_ms"] = 1000.0 * (double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                                              1e-6 * double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec));
    } else {
        // the weather eases the visibility back towards its report
        if (now_stage >= heavy_settling) atm.vis_rep = max_vis_ter_mtrs[0];
        if (seconds(now - stage_began) < stage_seconds[now_stage]) return;
        if (now_stage == rate) close_rate("");
        if (now_stage == shares) close_shares("");
        if (now_stage == heavy_rate) close_rate("_heavy");
        if (now_stage == heavy_shares) close_shares("_heavy");
        if (now_stage == minute) close_minute();
    }
    now_stage = next_stage(now_stage);
    stage_began = now;
    window_start = sums_now();
    if (now_stage == heavy_settling) bench_heavy_settings();
    if (now_stage == done) g_done = 1;
}

// The simulator's own start, as its entry runs it.
void start_simulator()
{
    SIM_connect_services();
    SIM_menu_install();
    SIM_connect_screens();
    init_sim();
}

int run_simulator(const char* app, int out_fd)
{
    run_app = app;
    timing = true;
    MACIBM_run_program(start_simulator);
    if (now_stage != done) return 2;
    results["first_frame_ns"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                           first_frame.time_since_epoch())
                                           .count());
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    results["peak_rss_mb"] = double(ru.ru_maxrss) / 1024.0;
    return bench_child_report(out_fd, results);
}

// ---- the benchmark (the parent process) ----

// A copy of the program folder: links to the bundled files, its own
// Output folder.
std::string make_app_copy()
{
    const fs::path dir = fs::temp_directory_path() / ("aviora_first_frame_" + std::to_string(getpid()));
    link_app_copy(dir);
    fs::remove_all(dir / "Output");
    fs::create_directories(dir / "Output");
    return dir.string();
}

// One run in a new process started at t0; its figures, empty when it drew
// nothing within two minutes or ended without them. Sets peak memory from
// the process's own accounting too.
std::map<std::string, double> one_run(const std::string& app, bench_clock::time_point* t0,
                                      const char* flag = run_flag)
{
    long peak_kb = 0;
    std::map<std::string, double> figures = bench_child_run(app, "bench_first_frame", flag, t0, &peak_kb);
    if (!figures.empty()) figures["peak_rss_mb"] = std::max(figures["peak_rss_mb"], double(peak_kb) / 1024.0);
    return figures;
}

void BM_FirstFlight(benchmark::State& state)
{
    setenv("ALSOFT_DRIVERS", "null", 0);  // heard by nobody
    const std::string app = make_app_copy();
    bench_child_starts(
        state, app, APP_SIMULATOR, [&app](bench_clock::time_point* t0) { return one_run(app, t0); },
        "the simulator drew no flight (run under Xvfb after a build; see run/Error.out)");
    state.counters["cores"] = double(std::thread::hardware_concurrency());
    fs::remove_all(app);
}
BENCHMARK(BM_FirstFlight)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FirstMinute(benchmark::State& state)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    const std::string app = make_app_copy();
    bench_child_starts(
        state, app, APP_SIMULATOR,
        [&app](bench_clock::time_point* t0) { return one_run(app, t0, minute_flag); },
        "the simulator flew no minute (run under Xvfb after a build; see run/Error.out)");
    fs::remove_all(app);
}
BENCHMARK(BM_FirstMinute)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

extern "C" {
int __real__Z13HOST_exe_pathPci(char* buf, int dim);
void __real__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int close_to, std::string s1, std::string s2, std::string s3, std::string s4, int type, const char* file,
    int line);
void __real__Z17HOST_swap_buffersv();
void __real__Z21WORLD_scene_all_casesv();
void __real__Z24APPLICATION_update_panelv();
void __real__Z19OGL_plot_backgroundv();
void __real__Z20WORLD_math_in_flightv();
void __real__Z20PLANE_math_in_flighti(int p);
void __real__Z9scene_skyRK10scene_pass(const scene_pass& sp);
void __real__Z10cloud_plotv();
void __real__Z18terrain_grid_2d_3dPA401_A3_fiii(float (*xyz)[401][3], int dims, int all_cells, int borders);
void __real__Z25APPLICATION_cover_terrainv();
void __real__Z9plot_OBJ7v();
void __real__Z13plot_plane_3Dii(int p, int ren_type);

// The run's program file stands in its copy of the program folder.
int __wrap__Z13HOST_exe_pathPci(char* buf, int dim)
{
    if (run_app.empty()) return __real__Z13HOST_exe_pathPci(buf, dim);
    const std::string exe = run_app + "/Aviora";
    if (!buf || dim <= (int)exe.size()) return -1;
    std::memcpy(buf, exe.c_str(), exe.size() + 1);
    return (int)exe.size();
}

// Written out, not shown: an alert would stop the run until a click. A
// trial read's alerts are the program's own verdict and go to it.
void __wrap__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int close_to, std::string s1, std::string s2, std::string s3, std::string s4, int type, const char* file,
    int line)
{
    if (alert_trial > 0 || alert_on_worker_thread()) {
        __real__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
            close_to, std::move(s1), std::move(s2), std::move(s3), std::move(s4), type, file, line);
        return;
    }
    std::fprintf(stderr, "alert %d (%s:%d): %s | %s | %s | %s\n", type, file ? file : "", line, s1.c_str(),
                 s2.c_str(), s3.c_str(), s4.c_str());
}

void __wrap__Z17HOST_swap_buffersv()
{
    __real__Z17HOST_swap_buffersv();
    if (timing) after_swap();
}

void __wrap__Z21WORLD_scene_all_casesv()
{
    if (finish_drawing()) glFinish();
    const auto t0 = bench_clock::now();
    in_scene = true;
    __real__Z21WORLD_scene_all_casesv();
    in_scene = false;
    if (finish_drawing()) glFinish();
    scene_s += seconds(bench_clock::now() - t0);
    scene_frames++;
    scene_this_pass = true;
}

// The panel picture behind the 3-D view belongs to the panel's share.
void __wrap__Z19OGL_plot_backgroundv()
{
    if (!in_scene) {
        __real__Z19OGL_plot_backgroundv();
        return;
    }
    if (finish_drawing()) glFinish();
    const auto t0 = bench_clock::now();
    const bool counted = px_enter(pass_kinds);
    __real__Z19OGL_plot_backgroundv();
    px_leave(counted);
    if (finish_drawing()) glFinish();
    panel_s += seconds(bench_clock::now() - t0);
}

void __wrap__Z24APPLICATION_update_panelv()
{
    if (finish_drawing()) glFinish();
    const auto t0 = bench_clock::now();
    const bool counted = px_enter(pass_kinds);
    __real__Z24APPLICATION_update_panelv();
    px_leave(counted);
    if (finish_drawing()) glFinish();
    panel_s += seconds(bench_clock::now() - t0);
}

void __wrap__Z9scene_skyRK10scene_pass(const scene_pass& sp)
{
    timed_pass(pass_sky, [&sp] { __real__Z9scene_skyRK10scene_pass(sp); });
}

void __wrap__Z10cloud_plotv()
{
    timed_pass(pass_clouds, [] { __real__Z10cloud_plotv(); });
}

void __wrap__Z18terrain_grid_2d_3dPA401_A3_fiii(float (*xyz)[401][3], int dims, int all_cells, int borders)
{
    timed_pass(pass_terrain, [=] { __real__Z18terrain_grid_2d_3dPA401_A3_fiii(xyz, dims, all_cells, borders); });
}

// The ground's objects: scenery, airports and the network's objects.
void __wrap__Z25APPLICATION_cover_terrainv()
{
    timed_pass(pass_objects, [] { __real__Z25APPLICATION_cover_terrainv(); });
}

void __wrap__Z9plot_OBJ7v()
{
    timed_pass(pass_objects, [] { __real__Z9plot_OBJ7v(); });
}

void __wrap__Z13plot_plane_3Dii(int p, int ren_type)
{
    timed_pass(pass_aircraft, [=] { __real__Z13plot_plane_3Dii(p, ren_type); });
}

void __wrap__Z20WORLD_math_in_flightv()
{
    const auto t0 = bench_clock::now();
    __real__Z20WORLD_math_in_flightv();
    fm_s += seconds(bench_clock::now() - t0);
}

void __wrap__Z20PLANE_math_in_flighti(int p)
{
    const auto t0 = bench_clock::now();
    __real__Z20PLANE_math_in_flighti(p);
    fm_s += seconds(bench_clock::now() - t0);
}
}

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], run_flag) == 0) return run_simulator(argv[2], std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], minute_flag) == 0) {
        minute_run = true;
        return run_simulator(argv[2], std::atoi(argv[3]));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
