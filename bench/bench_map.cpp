// The moving map (run under Xvfb, Mesa's software renderer,
// LIBGL_ALWAYS_SOFTWARE=1): one EFIS map at 40 nm over full local lists
// (300 airports, 300 NDBs, 300 VORs, 1,200 fixes spread over the loaded
// region), a 100-entry plan and 9 other aircraft, finished with glFinish.
//
// - BM_FullMap: us_per_map, goal under 1,000; allocs_per_map, goal 0.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstddef>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/platform/gl_env.h"
#include "world/world.h"

// the panel's map routine (its own header is the panel's)
void update_EFIS_map();

namespace {

// A spread of n points over the region: lat 33 ... 35, lon -119 ... -116.
void spread(int i, int n, float* lat, float* lon)
{
    // Both coordinates stay inside the region, since each fraction is below 1. Latitude climbs
    // steadily while the factor 37 scatters longitude, so the points do not lie on one diagonal:
    // for n = 300, i = 1 gives longitude -119 + 3 * 37 / 300 = -118.63. 37 shares no factor with
    // the counts used here, so no longitude step repeats.
    const float f = (float)i / (float)n;
    *lat = 33.0f + 2.0f * f;
    *lon = -119.0f + 3.0f * (float)((i * 37) % n) / (float)n;
}

// An identifier of a letter and the digits of i that fit the field.
void bench_id(char* out, std::size_t dim, char letter, int i)
{
    out[0] = letter;
    std::size_t n = dim - 1;
    out[n] = '\0';
    // Digits are filled from the right and the high ones that do not fit are dropped: with dim 5,
    // letter K and i = 1234 the result is "K234". dim must be at least 2, because k is unsigned
    // and would wrap below zero.
    for (std::size_t k = n - 1; k >= 1; k--, i /= 10) out[k] = (char)('0' + i % 10);
}

bool set_up()
{
    // The context and tables are made once per process. Everything after this block runs again on
    // each call, which undoes what an earlier variant changed.
    static const bool ok = [] {
        if (!gl_test_context(1024, 768)) return false;
        CON_init_tables();
        gl_test_pixel_space(1024, 768);
        return true;
    }();
    if (!ok) return false;
    set_planet_specs(0);
    env.planet = 0;
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    const int sizes[4][2] = {{900, 300}, {400, 200}, {512, 512}, {400, 100}};
    for (int k = 0; k < 4; k++) {
        // The 5 here must equal ins_index below. Only the sizes of these four textures are set; no
        // image is loaded for them.
        const int t = PANEL_OVERLAY_TEX + VEH_INS * k + 5;
        ren.tex_dx_vis[t] = ren.tex_dx_tot[t] = (float)sizes[k][0];
        ren.tex_dy_vis[t] = ren.tex_dy_tot[t] = (float)sizes[k][1];
    }
    ins_index = 5;
    ins_type = 185;
    ins_size = 1.0f;
    stg.battery = 1;
    stg.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    nav.map_mode = 2;
    nav.map_range_sel = 2;
    nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
    nav.EFIS_1_sel = nav.EFIS_2_sel = 2;

    vec_apt.assign(300, vec_apt_struct{});
    vec_nav.assign(600, vec_nav_struct{});
    vec_fix.assign(1200, vec_fix_struct{});
    for (int i = 0; i < 300; i++) {
        vec_apt_struct& a = vec_apt[(std::size_t)i];
        a.apt_type = 1;
        bench_id(a.apt_id, sizeof a.apt_id, 'K', i);
        a.rwy.resize(1);
        spread(i, 300, &a.rwy[0].lat, &a.rwy[0].lon);
        apt_lcl_to_wrl[i] = i;
        // Navaids alternate between the two kinds: airport 7 goes with entries 14 (type 2, in the
        // NDB list) and 15 (type 3, in the VOR list).
        for (int k = 0; k < 2; k++) {
            vec_nav_struct& n = vec_nav[(std::size_t)(2 * i + k)];
            n.type = k ? 3 : 2;
            bench_id(n.nav_id, sizeof n.nav_id, 'N', i);
            spread(2 * i + k, 600, &n.lat, &n.lon);
        }
        ndb_lcl_to_wrl[i] = 2 * i;
        vor_lcl_to_wrl[i] = 2 * i + 1;
    }
    for (int i = 0; i < 1200; i++) {
        vec_fix_struct& f = vec_fix[(std::size_t)i];
        bench_id(f.fix_name, sizeof f.fix_name, 'F', i);
        spread(i, 1200, &f.lat, &f.lon);
        fix_lcl_to_wrl[i] = i;
    }
    // These hold the last valid index, not a count, so 300 entries give 299 and an empty list is
    // -1.
    apt_lcl_max = vor_lcl_max = ndb_lcl_max = 299;
    fix_lcl_max = 1199;
    nav.fms_next_index = 0;
    for (int e = 0; e < FMS_ENTRIES; e++) spread(e, FMS_ENTRIES, &nav.fms_lat[e], &nav.fms_lon[e]);

    // The middle of the region, so the lists surround the aircraft. The same point is stored as
    // latitude and longitude and as x, y, z, and the two must agree.
    flt[0].dob_lat = 34.0;
    flt[0].dob_lon = -117.5;
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, 34.0, -117.5, 1000.0);
    flt[0].dob_x = x;
    flt[0].dob_y = y;
    flt[0].dob_z = z;
    flt[0].dob_ele = 1000.0;
    flt[0].psi = 40.0f;
    flt[0].h_path = 45.0f;
    flt[0].V_msc = 60.0f;
    // The count includes the user's aircraft in slot 0, so slots 1 to 9 are the traffic.
    stg.numacf = 10;
    for (int p = 1; p < 10; p++) {
        flt[p].dob_x = x + 2000.0 * p;
        flt[p].dob_y = y + 100.0 * (p - 5);
        flt[p].dob_z = z - 3000.0 * p;
    }
    return true;
}

void run(benchmark::State& state, int variant)
{
    if (!set_up()) {
        state.SkipWithError("no window (run under Xvfb)");
        return;
    }
    // Each variant takes one part away, so its cost is the difference from the full map. This has
    // to follow set_up(), which would put the part back.
    if (variant == 1) apt_lcl_max = vor_lcl_max = ndb_lcl_max = fix_lcl_max = -1;
    if (variant == 2) nav.fms_next_index = 200;
    if (variant == 3) stg.numacf = 1;
    const auto one = [] {
        // Set before every draw, so that each one starts from the same position whatever the last
        // call left there.
        mnw.win_x = 400.0f;
        mnw.win_y = 300.0f;
        update_EFIS_map();
    };
    // Allocations and driver work of the first draws stay out of the figures, and glFinish keeps
    // queued drawing from running into the first timed pass.
    for (int k = 0; k < 20; k++) one();
    glFinish();
    const long allocs = bench_allocations();
    for (auto _ : state) {
        one();
        // Without this the loop would time little more than the queueing of GL commands.
        glFinish();
    }
    // The rate is inverted to give time per map: 1,000 maps in 0.8 s is 0.001 / 0.8 = 0.00125, and
    // its inverse is 800 microseconds.
    state.counters["us_per_map"] = benchmark::Counter(
        state.iterations() * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_map"] =
        (double)(bench_allocations() - allocs) / (double)state.iterations();
}

void BM_FullMap(benchmark::State& state) { run(state, 0); }
void BM_NoLists(benchmark::State& state) { run(state, 1); }
void BM_NoRoute(benchmark::State& state) { run(state, 2); }
void BM_NoTraffic(benchmark::State& state) { run(state, 3); }

}  // namespace

BENCHMARK(BM_FullMap);
BENCHMARK(BM_NoLists);
BENCHMARK(BM_NoRoute);
BENCHMARK(BM_NoTraffic);
BENCHMARK_MAIN();
