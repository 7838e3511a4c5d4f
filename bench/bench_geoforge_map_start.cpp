// The scenery editor as a user meets it (run under Xvfb; LIBGL_ALWAYS_SOFTWARE=1
// gives Mesa's software renderer; a Release build gives the real figures).
// Each run is a new process of this program running the editor's own
// start-up and main loop on the real clock, from a copy of the program
// folder whose preferences say the language was chosen and that holds no
// editor settings (so it opens as a first start: terrain mode, textured, on
// the tile 33 N 119 W); its alerts go to standard error.
//
// - startup_ms: from the fork of the process to the swap of the first frame
//   that drew the tile's map; goal under 1000.
// - textured_ms: one map of that first start's tile (terrain mode, zoom 1,
//   textured and lit), finished; goal under 16.
// - textured_zoom40_ms: the same at zoom 40 about the tile's centre, every
//   node labelled.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "apps/geoforge/geoforge.h"
#include "bench/bench_child.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "tests/support/app_copy.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

using bench_clock = std::chrono::steady_clock;

const char* const run_flag = "--geoforge-run";
constexpr int FRAMES = 20;

double seconds(bench_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// ---- the run (the child process) ----

std::string run_app;         // the program folder the run starts from
bool drew_map = false;       // this pass drew the tile's map
bool timing_frames = false;  // the map frames are being timed
bool finished = false;
std::map<std::string, double> results;

// Milliseconds of one finished map frame at `zoom` about the tile's centre.
double frame_ms(float zoom)
{
    const float cx = 0.5f * (env.lo_x + env.hi_x), cz = 0.5f * (env.lo_z + env.hi_z);
    mnw.map_zoom = 1.0f;
    mnw.map_os_x = env.lo_x;
    mnw.map_os_z = env.lo_z;
    gf::plot_2d_map(1);  // sets the scale of zoom 1
    if (zoom != 1.0f) {
        const float ppm = mnw.map_pix_per_meter * zoom;
        mnw.map_zoom = zoom;
        mnw.map_os_x = cx - 0.5f * (mnw.map_x2_pix - mnw.map_x1_pix) / (ppm * std::cos(cz * con.degtorad));
        mnw.map_os_z = cz - 0.5f * (mnw.map_y2_pix - mnw.map_y1_pix) / ppm;
    }
    glFinish();
    const auto t0 = bench_clock::now();
    for (int k = 0; k < FRAMES; k++) {
        gf::plot_2d_map(1);
        glFinish();
    }
    return 1000.0 * seconds(bench_clock::now() - t0) / FRAMES;
}

void after_swap()
{
    if (finished || !drew_map) return;
    results["first_frame_ns"] =
        double(std::chrono::duration_cast<std::chrono::nanoseconds>(bench_clock::now().time_since_epoch()).count());
    results["first_start_textured"] = stg.show_tex;
    timing_frames = true;
    results["textured_ms"] = frame_ms(1.0f);
    results["textured_zoom40_ms"] = frame_ms(40.0f);
    timing_frames = false;
    finished = true;
    g_done = 1;
}

void start_editor()
{
    MACIBM_init();
    GF_start();
}

int run_editor(const char* app, int out_fd)
{
    run_app = app;
    MACIBM_run_program(start_editor);
    if (!finished) return 2;
    return bench_child_report(out_fd, results);
}

// ---- the benchmark (the parent) ----

std::string make_app_copy()
{
    const fs::path dir = fs::temp_directory_path() / ("aviora_gf_start_" + std::to_string(getpid()));
    link_app_copy(dir);
    return dir.string();
}

void BM_GeoforgeExecToFirstMap(benchmark::State& state)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    const std::string app = make_app_copy();
    bench_child_starts(
        state, app, APP_SCENERY_EDITOR,
        [&app](bench_clock::time_point* t0) { return bench_child_run(app, "bench_geoforge_map_start", run_flag, t0); },
        "the editor drew no map (run under Xvfb after a build; see run/Error.out)");
    fs::remove_all(app);
}
BENCHMARK(BM_GeoforgeExecToFirstMap)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

extern "C" {
int __real__Z13HOST_exe_pathPci(char* buf, int dim);
void __real__Z17HOST_swap_buffersv();
void __real__ZN2gf11plot_2d_mapEi(int do_borders);
void __real__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int close_to, std::string s1, std::string s2, std::string s3, std::string s4, int type, const char* file,
    int line);

// Alerts of the run are written out; nobody is there to click them away.
void __wrap__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int close_to, std::string s1, std::string s2, std::string s3, std::string s4, int type, const char* file,
    int line)
{
    if (run_app.empty() || alert_trial > 0 || alert_on_worker_thread()) {
        __real__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
            close_to, std::move(s1), std::move(s2), std::move(s3), std::move(s4), type, file, line);
        return;
    }
    std::fprintf(stderr, "alert %d (%s:%d): %s | %s | %s | %s\n", type, file ? file : "", line, s1.c_str(),
                 s2.c_str(), s3.c_str(), s4.c_str());
}

int __wrap__Z13HOST_exe_pathPci(char* buf, int dim)
{
    if (run_app.empty()) return __real__Z13HOST_exe_pathPci(buf, dim);
    const std::string exe = run_app + "/Geoforge";
    if (!buf || dim <= (int)exe.size()) return -1;
    std::memcpy(buf, exe.c_str(), exe.size() + 1);
    return (int)exe.size();
}

void __wrap__Z17HOST_swap_buffersv()
{
    __real__Z17HOST_swap_buffersv();
    if (!run_app.empty()) after_swap();
    drew_map = false;
}

void __wrap__ZN2gf11plot_2d_mapEi(int do_borders)
{
    __real__ZN2gf11plot_2d_mapEi(do_borders);
    if (!timing_frames) drew_map = true;
}
}

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], run_flag) == 0) return run_editor(argv[2], std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
