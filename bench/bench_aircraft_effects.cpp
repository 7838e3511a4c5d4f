// Lights, propeller discs and afterburner flames of ten aircraft at night,
// and 1,000 projectile sprites, drawn in a 1024 x 768 window and finished
// with glFinish: milliseconds per frame, the goal under 0.5 ms above the
// cost of clearing and finishing an empty frame (the second benchmark). Each
// aircraft has landing, taxi, beacon, tail, navigation and fin lights, two
// fast propellers and two jets in afterburner; nothing else of it is drawn.
// Needs a display: run under Xvfb.
#include <benchmark/benchmark.h>

#include <cstring>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "bench/bench_window.h"
#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim_stg.h"
#include "world/world.h"

namespace {

constexpr int kPlanes = 10;
constexpr int kProjectiles = 1000;

void wing(veh_struct& v, flt_struct& f, int part, float x, float lat)
{
    v.part_eq[part] = 1;
    v.els[part] = 5;
    v.element_len[part] = 3.0f;
    v.Xarm[part] = x;
    v.lat_sign[part] = lat;
    f.cos_act_sweep[part] = f.cos_act_dihed[part] = 1.0f;
}

void effects_plane()
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.cockpit_M = -1;
    v.has_navlites = v.has_lanlite1 = v.has_lanlite2 = v.has_taxilite = 1;
    v.has_fuserb1 = v.has_fuserb2 = v.has_taillite = 1;
    v.lanlite1_xyz[0] = -3.0f, v.lanlite2_xyz[0] = 3.0f, v.taillite_xyz[2] = 12.0f;
    v.fuserb1_xyz[1] = 1.5f, v.fuserb2_xyz[1] = -1.5f;
    wing(v, f, 8, -1.0f, -1.0f);
    wing(v, f, 9, 1.0f, 1.0f);
    wing(v, f, 18, 0.0f, 1.0f);
    f.cos_act_dihed[18] = 0.0f, f.sin_act_dihed[18] = 1.0f;
    f.lan_lite = f.tax_lite = f.bea_lite = f.nav_lite = 1;
    f.bea_alpha = 0.7f;

    v.num_engines = v.num_thrustpoints = 4;
    v.face_jet = 1.0f;
    v.max_mach_eff = 2.0f;
    for (int en = 0; en < 4; en++) {
        v.engn_type[en] = en < 2 ? 0 : 4;
        v.els[en] = 4;
        v.element_len[en] = 0.4f;
        v.Xarm[en] = -6.0f + 4.0f * float(en);
        f.POINT_XYZ[en][0] = v.Xarm[en];
        f.POINT_tac_rad[en] = 200.0f;
        f.ENGN_burning_fuel[en] = 1;
        f.ENGN_burner_rat[en] = 1.0f;
        f.CONT_thro_use[en] = 1.0f;
        f.ENGN_bat_volt[en] = 1.0f;
    }
    stg.battery = 1;
    for (int p = 1; p < kPlanes; p++) {
        std::memcpy(static_cast<void*>(&veh[p]), &veh[0], sizeof veh[0]);
        flt[p] = flt[0];
    }
}

// What these benchmarks set beyond the shared window.
void gl_ready_extras()
{
    ren.current_alpha = 1.0f;
    ren.zoom_act = 1.0f;
    ren.lite_rat_on = 1.0f;
    ren.view_is_external = 1;
    stg.numacf = kPlanes;
    effects_plane();
    vec_bro.assign(kProjectiles, vec_bro_struct{});
    for (int i = 0; i < kProjectiles; i++) {
        vec_bro[i].type = 3;
        vec_bro[i].x = -300.0f + 0.6f * float(i);
        vec_bro[i].y = 20.0f;
        vec_bro[i].z = -400.0f - 0.3f * float(i);
    }
}

bool gl_ready()
{
    static const bool ready = bench_window_ready() && (gl_ready_extras(), true);
    return ready;
}

void BM_TenAircraftEffectsAndProjectiles(benchmark::State& state)
{
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    bench_window_view(0.5, 20000.0);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int p = 0; p < kPlanes; p++) {
            // the lights pass, then the flames and discs of the full pass
            flt[p].dob_x = -200.0 + 40.0 * p;
            flt[p].dob_z = -150.0 - 150.0 * p;
            flt[p].psi = 30.0f * float(p);
            glPushMatrix();
            glTranslatef(float(flt[p].dob_x), 0.0f, float(flt[p].dob_z));
            glRotatef(-flt[p].psi, 0.0f, 1.0f, 0.0f);
            plot_plane_3D(p, 2);
            glPopMatrix();
        }
        plot_weapons();
        glFinish();
    }
}
BENCHMARK(BM_TenAircraftEffectsAndProjectiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with nothing drawn: what clearing and finishing cost alone.
void BM_ClearAndFinishOnly(benchmark::State& state)
{
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
}
BENCHMARK(BM_ClearAndFinishOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
