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
#include "aviora_paths.h"
#include "flightmodel/flightmodel.h"
#include "platform/gl/gl.h"
#include "render/render.h"
#include "sim/sim_stg.h"

namespace {

// -1 no context, 0 not tried, 1 the airliner is loaded in slot 0.
int bench_draw_state = 0;

bool bench_draw_ready()
{
    if (bench_draw_state != 0) return bench_draw_state == 1;
    bench_draw_state = -1;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("aviora_bench_draw_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);   // the logs go here
    MACIBM_set_paths(std::string(AVIORA_APP_DIR) + "/", APP_SIMULATOR);
    MACIBM_align_buffers();
    CON_init_tables();
    mnw.x_res_now = 1024;
    mnw.y_res_now = 768;
    mnw.col_res_now = 32;
    mnw.set_res_now = 0;
    mnw.tex_res = 5;
    MACIBM_interface_scale();
    if (!MACIBM_getcontext()) return false;
    MACIBM_probe_ogl();
    const char* airliner = "Aircraft:Heavy Metal:B747-400 United:United-Air.acf";
    C_to_C(airliner, stg.def_pln_path);
    C_to_C((app_path + airliner).c_str(), veh[0].path);
    if (!load_plane(0)) return false;
    update_def_angles(0);
    ren.view_is_external = 1;
    ren.view_type_act = 1518;
    ren.current_alpha = 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    bench_draw_state = 1;
    return true;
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
