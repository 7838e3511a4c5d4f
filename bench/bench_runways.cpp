// Runways and lines on the ground: the strips and lights of every local
// airport of the region around the bundled KSBD (one region load), and one
// frame of rivers, roads, trails, railways, towers, wires, cars and taxiway
// lines over a dense generated region of 41 x 41 visible cells, with the
// heap allocations a frame makes. Run under Xvfb for the drawing.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "bench/bench_alloc_count.h"
#include "bench/bench_ksbd.h"
#include "bench/bench_window.h"
#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "world/world.h"

namespace {

// The region load and the marking of airports are done once, untimed; each iteration then rebuilds
// the geometry and lights of all marked airports from an empty list.
void BM_runways_KSBD_region(benchmark::State& state)
{
    CON_init_tables();  // the reader converts feet with them
    set_planet_specs(0);
    if (!bench_region_at_ksbd(state)) return;
    ren.ground_is_vis = 1;
    MP_make_airports_and_menus(1);  // marks the local airports
    // Set on both sides of the call above, so the timed loop starts with 1 whatever that call
    // leaves here.
    ren.ground_is_vis = 1;
    double total_ms = 0.0;
    std::size_t runways = 0, pieces = 0, lights = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Emptied in each pass, so the indices start at 0 again and the totals counted after the
        // loop are those of one region, not of all passes.
        vec_rwy_geo.clear();
        for (int a = 0; a < int(vec_apt.size()); a++) {
            vec_apt_struct& apt = vec_apt[std::size_t(a)];
            if (!apt.inreg) continue;
            for (int k = 0; k < int(apt.rwy.size()); k++) {
                // The index is the list's size before the call, that is the next free place: with
                // 7 entries present, this runway gets 7.
                apt.rwy[std::size_t(k)].geo_ind = int(vec_rwy_geo.size());
                set_up_runway_geo(a, k, apt.rwy[std::size_t(k)].geo_ind);
            }
            // A second loop, so that each runway of the airport has its index and its strip before
            // the first lights are made.
            for (int k = 0; k < int(apt.rwy.size()); k++) set_up_runway_lit(a, k, apt.rwy[std::size_t(k)].geo_ind);
        }
        total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    // Counted after the timed loop from what the last pass left, so the counting costs no measured
    // time.
    runways = vec_rwy_geo.size();
    for (const vec_rwy_geo_struct& g : vec_rwy_geo) {
        pieces += g.vec_rwy_pol.size();
        lights += g.vec_apt_lit.size();
    }
    state.counters["ms_per_region"] = total_ms / double(std::max<int64_t>(1, state.iterations()));
    state.counters["runways"] = double(runways);
    state.counters["pieces"] = double(pieces);
    state.counters["lights"] = double(lights);
}
BENCHMARK(BM_runways_KSBD_region)->Unit(benchmark::kMillisecond)->MinTime(1.0);

bool gl_ready() { return bench_window_ready(); }

// Makes one line point of two ends 18 m apart, the second at right angles to the line when head is
// the line's direction. With x = z = 0 and head = 90 the cosine is about 0 and the sine 1, so the
// second end is (0, y, 18). Elements 9 to 11 start as 0, 1, 0; the towers replace them.
vec_lin_struct node(float x, float z, float head, float adv, float kind, float y = 0.0f)
{
    const float r = head * 0.0174533f;
    return vec_lin_struct{{x, y, z, x + 18.0f * std::cos(r), y, z + 18.0f * std::sin(r), head, adv, kind,
                           0.0f, 1.0f, 0.0f}};
}

// Per visible cell of 1000 m: two roads with a bridge and six cars, a
// trail, a railway, a river, three towers in a linked line and a taxiway line.
void dense_region(int i1, int i2, int j1, int j2)
{
    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++) {
            buc_struct& b = buc[i][j];
            // The same formula as the grid nodes in BM_plot_vectors_frame, and the two must stay
            // equal for the lines to lie in their cells: i = 225, j = 200 gives 0, 0.
            const float x0 = -225000.0f + 1000.0f * i, z0 = 200000.0f - 1000.0f * j;
            // Eleven points 90 m apart end at x0 + 900, inside the 1000 m cell. Points 4 and 5
            // have kind 2 and lie 15 m up as the bridge; the last point has kind 0 and ends the
            // road, so the second road is not joined to the first.
            for (int line = 0; line < 2; line++)
                for (int k = 0; k <= 10; k++)
                    b.vec_roads.push_back(node(x0 + 90.0f * k, z0 - 200.0f - 400.0f * line, 90.0f, 90.0f / 72.0f,
                                               k == 10 ? 0.0f : (k == 4 || k == 5) ? 2.0f
                                                                                   : 1.0f,
                                               (k == 4 || k == 5) ? 15.0f : 0.0f));
            for (int c = 0; c < 6; c++) b.vec_hwy_car.push_back({c, 0.1f * c, c % 2 ? -1.2f : 1.1f});
            // The end mark depends on the list: trails and railways close with kind 0, rivers and
            // taxiway lines with -999.
            for (int k = 0; k <= 10; k++) {
                b.vec_trail.push_back(node(x0 + 90.0f * k, z0 - 100.0f, 90.0f, 1.0f, k == 10 ? 0.0f : 1.0f));
                b.vec_rails.push_back(node(x0 + 90.0f * k, z0 - 700.0f, 90.0f, 1.0f, k == 10 ? 0.0f : 1.0f));
                vec_lin_struct r = node(x0 + 90.0f * k, z0 - 900.0f, 90.0f, float(k), k == 10 ? -999.0f : 1.0f);
                b.vec_river.push_back(r);
                b.vec_taxis.push_back(node(x0 + 90.0f * k, z0 - 500.0f, 90.0f, 1.0f, k == 10 ? -999.0f : 1.0f));
            }
            // Here -999 marks the first tower, not the last. Elements 9 to 11 take the cell and
            // the number of the tower before: tower 2 holds 1, and tower 0 holds -1 as it has
            // none.
            for (int t = 0; t < 3; t++) {
                vec_lin_struct tw = node(x0 + 100.0f + 300.0f * t, z0 - 300.0f, 90.0f, 0.0f, t == 0 ? -999.0f : 1.0f);
                tw.data[9] = float(i);
                tw.data[10] = float(j);
                tw.data[11] = float(t - 1);
                b.vec_power.push_back(tw);
            }
        }
}

void BM_plot_vectors_frame(benchmark::State& state)
{
    if (!gl_ready()) {
        state.SkipWithError("no OpenGL context (run under Xvfb)");
        return;
    }
    CON_init_tables();
    set_planet_specs(0);
    env.lo_x = -225000.0f;
    env.hi_x = 225000.0f;
    env.lo_z = -200000.0f;
    env.hi_z = 200000.0f;
    // Flat ground at height 0 with nodes 1000 m apart; z falls as j rises, so the last node in j
    // lies at the env.lo_z set above.
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) {
            planexyz[i][j][0] = -225000.0f + 1000.0f * float(i);
            planexyz[i][j][1] = 0.0f;
            planexyz[i][j][2] = 200000.0f - 1000.0f * float(j);
        }
    // Both ends are included, so 205 to 245 and 180 to 220 give 41 cells each way, centred on cell
    // 225, 200 at the origin, where the aircraft is put below.
    ren.i1_plot = 205;
    ren.i2_plot = 245;
    ren.j1_plot = 180;
    ren.j2_plot = 220;
    for (int i = ren.i1_plot; i <= ren.i2_plot; i++)
        for (int j = ren.j1_plot; j <= ren.j2_plot; j++) ter_inrange[i][j] = 1;
    dense_region(ren.i1_plot, ren.i2_plot, ren.j1_plot, ren.j2_plot);
    ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
    ren.current_alpha = 1.0f;
    stg.drawvectors = stg.drawtlines = stg.drawcars = 1;
    // Compared as a square, so the limit itself is 1852 m.
    scn.sqr_max_dis_moving = 1852.0f * 1852.0f;
    mnw.prd_FM = 0.02f;
    flt[0].i = 225;
    flt[0].j = 200;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The 4 to 3 shape fits the window's proportions, and the far plane at 60000 lies well beyond
    // the farthest drawn corner, about 30 km away.
    glFrustum(-1, 1, -0.75, 0.75, 1, 60000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The calls act on a point in reverse order: it is first lowered by 300, then turned, which
    // puts the eye 300 m up, looking 30 degrees down towards negative z.
    glRotatef(30.0f, 1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, -300.0f, 0.0f);

    // One frame first, so the car list has grown to its size.
    ren.car_size = 0;
    plot_vectors1();
    plot_vectors2();
    glFinish();
    long allocs = 0;
    for (auto _ : state) {
        const long a0 = bench_allocations();
        // Reset before each frame, so the cars counter after the loop holds one frame's number.
        ren.car_size = 0;
        plot_vectors1();
        plot_vectors2();
        // Read before glFinish, so allocations made while waiting for the drawing are left out,
        // though the wait itself is timed.
        allocs += bench_allocations() - a0;
        glFinish();
    }
    state.counters["allocs_per_frame"] = double(allocs) / double(std::max<int64_t>(1, state.iterations()));
    // Written by hand; it has to follow the plot range set above.
    state.counters["cells"] = 41.0 * 41.0;
    state.counters["cars"] = double(ren.car_size);
}
// Wall time, because drawing may run on other threads whose work the main thread's CPU time would
// miss.
BENCHMARK(BM_plot_vectors_frame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
