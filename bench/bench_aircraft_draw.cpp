// Ten default airliners drawn in full (pass 1) 150 to 1500 m ahead of the eye
// in a 1024 x 768 window, finished with glFinish, in milliseconds per frame;
// the goal is under 2 ms. Run under Xvfb (LIBGL_ALWAYS_SOFTWARE=1 gives
// Mesa's software renderer).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "bench/bench_airliner.h"
#include "flightmodel/flightmodel.h"
#include "platform/gl/gl.h"
#include "render/render.h"
#include "sim/sim_stg.h"

namespace {

// The airliner in slot 0, seen from outside by day.
bool bench_draw_ready()
{
    static const bool ready = [] {
        if (!bench_airliner_ready("aviora_bench_draw")) return false;
        update_def_angles(0);
        ren.view_is_external = 1;
        ren.view_type_act = 1518;
        ren.current_alpha = 1.0f;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        return true;
    }();
    return ready;
}

void BM_TenAirlinersPassOne(benchmark::State& state)
{
    if (!bench_draw_ready()) {
        state.SkipWithError("no OpenGL context or no airliner (run under Xvfb)");
        return;
    }
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.5, 0.5, -0.375, 0.375, 1.0, 20000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    flt_struct& f = flt[0];
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < 10; i++) {
            // one slot placed ten times: every copy draws with the loaded paints
            f.dob_x = -200.0 + 40.0 * i;
            f.dob_y = -20.0;
            f.dob_z = -150.0 - 150.0 * i;
            f.psi = 30.0f * float(i);
            plot_plane_3D(0, 1);
        }
        glFinish();
    }
}
BENCHMARK(BM_TenAirlinersPassOne)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
