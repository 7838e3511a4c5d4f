// The ground scenery of one render (plot_cus_spec) over a dense generated
// region at night: every cell of the grid drawn and of one land texture that
// carries 4 objects, 24 trees, 4 forest patches, 12 lights, 6 parked cars
// and a road loop of 4 cars, seen from 300 m at 1024 x 768. Arguments: the
// density level and the distance in cells (the default 2 / 6, and 5 / 20).
// Reports milliseconds per pass, the cars listed and the heap allocations
// of a pass once the car list has grown (goal 0). Needs a display: run
// under Xvfb.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "bench/bench_alloc_count.h"
#include "bench/bench_window.h"
#include "platform/platform.h"
#include "records/rec_scn.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "world/world.h"

namespace {

constexpr int kSlot = 3;

// What these benchmarks set beyond the shared window.
void context_extras()
{
    CON_init_randrat();
    ren.current_alpha = 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
}

bool context()
{
    static const bool ready = bench_window_ready() && (context_extras(), true);
    return ready;
}

ag_obj_struct entry(float x, float z, float ran, float chance)
{
    ag_obj_struct e = zero_ag_obj;
    e.rat_x = x, e.rat_z = z, e.ran_xz = ran, e.chance = chance;
    return e;
}

// The region: 500 m cells over gently rolling ground, all of texture kSlot.
void make_region()
{
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) {
            planexyz[i][j][0] = 500.0f * float(i);
            planexyz[i][j][1] = 100.0f + float((i * 7 + j * 3) % 11) * 5.0f;
            planexyz[i][j][2] = -500.0f * float(j);
            ter_inrange[i][j] = 1;
            is_apt[i][j] = 0;
            landuse[i][j] = 1;
            PLOT_planetex[i][j] = kSlot;
        }
    ren.tex_of_use[1] = kSlot;
    // one airport cell in sight, for the figures at its edges
    is_apt[225][200] = 1;

    init_tex_specs();
    const int house = build_obs(0, 0, 0, 12, "block", 91, 11);
    for (int k = 0; k < 4; k++) {
        ag_obj_struct e = entry(0.2f + 0.2f * float(k), 0.15f, 0.05f, 0.8f);
        e.index1 = e.index2 = house;
        e.psi = 90.0f * float(k);
        ag[kSlot][0].obj.push_back(e);
    }
    for (int k = 0; k < 24; k++) {
        ag_obj_struct e = entry(0.1f + 0.032f * float(k), 0.6f, 0.08f, 0.7f);
        e.tre_type = k % 64;
        ag[kSlot][1].obj.push_back(e);
    }
    for (int k = 0; k < 4; k++) {
        ag_obj_struct e = entry(0.25f + 0.5f * float(k % 2), 0.25f + 0.5f * float(k / 2), 0.1f, 0.5f);
        e.tre_type = k;
        ag[kSlot][2].obj.push_back(e);
    }
    for (int k = 0; k < 12; k++) {
        ag_obj_struct e = entry(0.1f + 0.07f * float(k), 0.3f, 0.0f, 0.9f);
        e.y = 5.0f;
        e.r = 1.0f, e.g = 0.9f, e.b = 0.6f;
        ag[kSlot][3].obj.push_back(e);
    }
    for (int k = 0; k < 6; k++) {
        ag_obj_struct e = entry(0.2f + 0.1f * float(k), 0.2f, 0.02f, 0.6f);
        e.psi = 90.0f;
        ag[kSlot][4].obj.push_back(e);
    }
    const float loop[4][2] = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}};
    for (int k = 0; k < 4; k++) {
        ag_obj_struct e = entry(loop[k][0], loop[k][1], 0.02f, 1.0f);
        e.nex_road = (k + 1) % 4;
        e.act_road = k;
        e.act_ratio = 0.5f;
        ag[kSlot][5].obj.push_back(e);
    }
}

void view()
{
    ren.ic_plot = 225, ren.jc_plot = 200;
    ren.i1_plot = 200, ren.i2_plot = 250, ren.j1_plot = 175, ren.j2_plot = 225;
    ren.view_xyz[0] = 225.5f * 500.0f;
    ren.view_xyz[1] = 450.0f;
    ren.view_xyz[2] = -200.5f * 500.0f;
    ren.local_y_vp = 150.0f;
    ren.zoom_act = 1.0f;
    ren.final_psi = ren.final_the = 0.0f;
    ren.lite_rat_on = 1.0f;
    ren.shadow_final_tex = 0;
    stg.drawobjects = 1;
    stg.drawtexlites = 0;
    env.planet = 0;
    scn.sqr_max_dis_parked = 1852.0f * 1852.0f;
    scn.sqr_max_dis_moving = 20000.0f * 20000.0f;
    mnw.prd_FM = 0.02f;
    bench_window_view(1.0, 40000.0);
    glRotatef(20.0f, 1.0f, 0.0f, 0.0f);
    glTranslatef(-ren.view_xyz[0], -ren.view_xyz[1], -ren.view_xyz[2]);
}

void BM_plot_cus_spec(benchmark::State& state)
{
    if (!context()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    static const bool made = (make_region(), true);
    (void)made;
    ren.aglevel = int(state.range(0));
    ren.agdist = int(state.range(1));
    view();
    auto pass = [] {
        ren.car_size = 0;
        plot_cus_spec();
    };
    pass();  // the car list grows and the driver sees each state once
    glFinish();
    long allocs = 0;
    for (auto _ : state) {
        const long before = bench_allocations();
        pass();
        allocs += bench_allocations() - before;
        glFinish();
    }
    state.counters["cars"] = double(ren.car_size);
    state.counters["allocs_per_pass"] = double(allocs) / double(state.iterations());
}
BENCHMARK(BM_plot_cus_spec)->Args({2, 6})->Args({5, 20})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
