// Movie recording's cost per frame on a real context (run under Xvfb), at a
// 1024 x 768 screen: main-loop passes whose frame fills the screen, without
// recording and while recording with every pass adding a frame (the clock
// the pass reads steps 50 ms a call), for the default movie size and a full
// 1024 x 768 movie. Reports milliseconds per pass and frames per second.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "platform/host/host.h"
#include "render/render.h"
#include "tests/platform/gl_env.h"
#include "aviora_paths.h"

// The program's frame: the screen filled in a few colours.
extern "C" {
void __wrap__Z18APPLICATION_updatev()
{
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    for (int i = 0; i < 8; i++) {
        glColor3f(0.1f * i, 0.5f, 1.0f - 0.1f * i);
        glRectf(0.0f, 96.0f * i, 1024.0f, 96.0f * (i + 1));
    }
}
void __wrap__Z21APPLICATION_handlekeyii(int, int) {}
void __wrap__Z22APPLICATION_handlemenui(int) {}
}

namespace {

double fake_clock = 0.0;
double stepping_clock() { return fake_clock += 0.05; }

const std::string& movie_dir()
{
    static const std::string d = [] {
        std::string p = std::filesystem::temp_directory_path().string() + "/aviora-bench-movie-" +
                        std::to_string(getpid());
        std::filesystem::create_directories(p);
        return p;
    }();
    return d;
}

bool setup()
{
    static bool ok = [] {
        if (!gl_test_context(1024, 768)) return false;
        MACIBM_probe_ogl();
        CON_init_tables();
        ren.current_alpha = 1.0f;
        ins_size = 1.0f;
        MACIBM_align_buffers();
        MACIBM_set_paths(std::string(AVIORA_APP_DIR) + "/", APP_SIMULATOR);
        if (!OGL_texbmp(-100, OGL_TEX_INTERFACE, -110, "interface.png")) return false;
        CON_init_interface_colors(scratch_array);
        HOST_set_window_proc(IBM_handlewin);
        mnw.lang = 0;
        MACIBM_startwind(0, "bench");
        have_done_first_update = 1;
        platform_imports.time_source = stepping_clock;
        MOV_init();
        for (int i = 0; i < 10; i++) MACIBM_event_proc();
        return mnw.has_QT_movie != 0;
    }();
    return ok;
}

void run_passes(benchmark::State& state)
{
    for (int i = 0; i < 10; i++) MACIBM_event_proc();
    double total_ms = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        MACIBM_event_proc();
        total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const double frames = (double)std::max<int64_t>(1, state.iterations());
    state.counters["ms_per_pass"] = total_ms / frames;
    state.counters["fps"] = frames / (total_ms / 1000.0);
}

void BM_PassNotRecording(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no OpenGL context, program folder or movie writer (run under Xvfb after a build)");
        return;
    }
    run_passes(state);
}
BENCHMARK(BM_PassNotRecording)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Argument: movie width and height.
void BM_PassRecording(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no OpenGL context, program folder or movie writer (run under Xvfb after a build)");
        return;
    }
    mnw.movie_dx = (int)state.range(0);
    mnw.movie_dy = (int)state.range(1);
    mnw.movie_framerate = 20.0f;
    mnw.movie_take = 0;
    std::filesystem::create_directories(movie_dir());
    stl.movie_entered_path = movie_dir() + "/bench " + std::to_string(mnw.movie_dx);
    MOV_startrecord();
    run_passes(state);
    fake_clock += 2.0f;  // past the first second of the take, which a stop would not end
    MACIBM_event_proc();
    MOV_stoprecord();
    std::filesystem::remove_all(movie_dir());
}
BENCHMARK(BM_PassRecording)
    ->Args({320, 240})
    ->Args({1024, 768})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
BENCHMARK_MAIN();
