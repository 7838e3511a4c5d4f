// The glass displays on the twin's panel (run under Xvfb with
// LIBGL_ALWAYS_SOFTWARE=1 after building the program folder), each call
// finished with glFinish, in the slot context the panel pass gives it:
//
// - BM_GlassPFD: the primary flight display, powered, NAV and GPS sources
//   with their boxes, the arc view and a turn.
// - BM_GlassMFD: the multifunction display, and its map alone; map_us is
//   update_EFIS_map's share, beyond_map_us the display's own cost.
// - BM_GlassEfisElement: one EFIS element drawn in the primary display's
//   slot: 175 (speeds and wind, four read-outs and the arrow) or 171 (the
//   altitude tape), the second argument.
//
// - BM_GlassEcamPage: the ECAM's fuel page.
// - BM_GlassHud: the head-up display's 20 elements in the panel view.
// - BM_GlassHits: the synthetic-terrain picture at full visibility (7 nm)
//   over rolling land with lakes, a kilometre a cell.
// - BM_GlassOrbiter: the re-entry glider's three displays (primary,
//   horizontal and vertical situation) one after the other, on an approach.
// - BM_GlassHoops: the path gates over the same land with 20 runway ends
//   within 6 nm (300 gates) and the grid ahead.
//
// Each runs at the slot's own scale (argument 100) and at a tenth of it
// (10): the software renderer's fill falls a hundredfold, so the second
// figure is nearly the routine's own work.
//
// us: microseconds a call; allocs_per_call: heap allocations a call, goal 0.
// Goals: the primary display under 1 ms, the multifunction display beyond
// the map under 0.2 ms, an element under 50 us, an ECAM page under 300 us,
// the head-up display under 1 ms, the synthetic-terrain picture under 2 ms,
// the three orbiter displays under 300 us, the gates under 500 us.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bench/bench_airliner.h"
#include "bench/bench_alloc_count.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "records/rec_atm.h"
#include "records/rec_navdb.h"
#include "records/rec_region.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/platform/gl_env.h"

namespace {

const char* const bg_twin = "Aircraft:General Aviation:Meridian Twin:Meridian Twin.acf";

// The twin loaded, powered, and slot `code`'s context set; -1 without.
int bg_slot(const char* tag, int code)
{
    if (!bench_aircraft_ready(tag, bg_twin)) return -1;
    int slot = -1;
    for (int i = 0; i < VEH_INS && slot < 0; i++)
        if (veh[0].ins_type[i] == code) slot = i;
    if (slot < 0) return -1;
    gl_test_pixel_space(1024, 768);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    ren.view_type_act = 1500;
    mnw.menu_up = -1;
    mnw.prd_FM = 0.05f;
    mnw.mx = mnw.my = -1000.0f;
    stg.battery = stg.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    ins_index = slot;
    ins_type = code;
    ins_size = veh[0].ins_size[slot];
    return slot;
}

// The slot scale of the run, percent of the slot's own.
float bg_scale = 1.0f;

void bg_origin(int slot)
{
    // centred in the window, where the whole display is drawn
    mnw.win_x = 512.0f;
    mnw.win_y = 384.0f;
    ins_index = slot;
    ins_size = veh[0].ins_size[slot] * bg_scale;
}

template <class F>
void bg_run(benchmark::State& state, int slot, F call, const char* counter)
{
    const long allocs = bench_allocations();
    long n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mnw.totl_time += mnw.prd_FM;
        bg_origin(slot);
        call();
        glFinish();
        n++;
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    if (n == 0) return;
    state.counters[counter] = us / double(n);
    state.counters["allocs_per_call"] = double(bench_allocations() - allocs) / double(n);
}

void BM_GlassPFD(benchmark::State& state)
{
    bg_scale = (float)state.range(0) / 100.0f;
    const int slot = bg_slot("bench_glass", 611);
    if (slot < 0) {
        state.SkipWithError("no window, no twin or no display (run under Xvfb after a build)");
        return;
    }
    nav.avi_src[0] = 2;
    nav.avi_src[1] = 1;
    nav.avi_src[2] = 4;
    nav.avi_hsi_mode = 1;
    nav.nav_type[0] = 4;
    nav.nav_type[1] = 3;
    nav.nav_type[4] = 22;
    std::strcpy(nav.nav_id[4], "KLAX");
    flt[0].TR_roll_ind_deg = 20.0f;
    flt[0].vvi_ind_fpm = 2500.0f;
    ins_type = 611;
    bg_run(
        state, slot, [] { update_avidyne_PFD(); }, "us");
}
BENCHMARK(BM_GlassPFD)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GlassMFD(benchmark::State& state)
{
    bg_scale = (float)state.range(0) / 100.0f;
    const int slot = bg_slot("bench_glass", 612);
    if (slot < 0) {
        state.SkipWithError("no window, no twin or no display (run under Xvfb after a build)");
        return;
    }
    ins_type = 612;
    // the map alone, over a fixed run before the timed one
    const int runs = 200;
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < runs; k++) {
        mnw.totl_time += mnw.prd_FM;
        bg_origin(slot);
        update_EFIS_map();
        glFinish();
    }
    const double map_us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / runs;
    bg_run(
        state, slot, [] { update_avidyne_MFD(); }, "us");
    state.counters["map_us"] = map_us;
    state.counters["beyond_map_us"] = state.counters["us"] - map_us;
}
BENCHMARK(BM_GlassMFD)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GlassEfisElement(benchmark::State& state)
{
    bg_scale = (float)state.range(0) / 100.0f;
    const int slot = bg_slot("bench_glass", 611);
    if (slot < 0) {
        state.SkipWithError("no window, no twin or no display (run under Xvfb after a build)");
        return;
    }
    ins_type = (int)state.range(1);
    flt[0].AV_msc = 60.0f;
    flt[0].vx = 50.0f;
    atm.wind_dir_true = 270.0f;
    atm.wind_spd_msc = 8.0f;
    bg_run(
        state, slot, [] { update_EFIS_element(); }, "us");
}
BENCHMARK(BM_GlassEfisElement)
    ->ArgsProduct({{100, 10}, {175, 171}})
    ->ArgNames({"scale", "element"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The ECAM's fuel page (two tanks, two engines), drawn from the primary
// display's slot and its strips.
void BM_GlassEcamPage(benchmark::State& state)
{
    bg_scale = (float)state.range(0) / 100.0f;
    const int slot = bg_slot("bench_glass", 611);
    if (slot < 0) {
        state.SkipWithError("no window, no twin or no display (run under Xvfb after a build)");
        return;
    }
    ins_type = 193;
    nav.mode_ecam = 1;
    flt[0].m_fuel[0] = flt[0].m_fuel[1] = 300.0f;
    flt[0].ENGN_FF_kgs[0] = flt[0].ENGN_FF_kgs[1] = 0.02f;
    bg_run(
        state, slot, [] { update_ECAM_display(); }, "us");
}
BENCHMARK(BM_GlassEcamPage)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The head-up display's 20 elements, the glass first, in the HUD-only view,
// each drawn from the primary display's slot and its strips.
void BM_GlassHud(benchmark::State& state)
{
    bg_scale = (float)state.range(0) / 100.0f;
    const int slot = bg_slot("bench_glass", 611);
    if (slot < 0) {
        state.SkipWithError("no window, no twin or no display (run under Xvfb after a build)");
        return;
    }
    const int own = veh[0].ins_type[slot];
    const float size = veh[0].ins_size[slot];
    veh[0].ins_size[slot] = size * bg_scale;
    ren.view_type_act = 1500;
    stg.HUD_on = 1;
    HUD_deploy_rat = 1.0f;
    nav.nav_type[0] = 4;
    flt[0].the_ind[1] = 3.0f;
    flt[0].phi_ind[1] = 10.0f;
    set_lit_ins(2);
    bg_run(
        state, slot, [slot] {
            for (int code = 553; code <= 572; code++) {
                veh[0].ins_type[slot] = code;
                HUD_reg_plot(slot);
            }
        },
        "us");
    veh[0].ins_type[slot] = own;
    veh[0].ins_size[slot] = size;
}
BENCHMARK(BM_GlassHud)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Rolling land a kilometre a cell with a lake every few kilometres, the
// aircraft over the middle at 500 m heading north-east; no airports.
void bg_terrain()
{
    env.planet = 0;
    env.lo_x = -225000.0f, env.hi_x = 225000.0f;
    env.lo_z = -200000.0f, env.hi_z = 200000.0f;
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) {
            const float h = 150.0f * std::sin(0.3f * (float)i) * std::cos(0.2f * (float)j);
            planexyz[i][j][0] = 1000.0f * (float)(i - 225);
            planexyz[i][j][1] = h;
            planexyz[i][j][2] = -1000.0f * (float)(j - 200);
            planenrml[i][j][0] = planenrml[i][j][2] = 0.0f;
            planenrml[i][j][1] = 1.0f;
            landuse[i][j] = h < -120.0f ? 14 : 3;
        }
    apt_lcl_max = -1;
    flt[0].i = 225, flt[0].j = 200;
    flt[0].dob_x = flt[0].dob_z = 0.0;
    flt[0].psi = 45.0f;
    flt[0].the = -5.0f;
    ren.view_xyz[0] = ren.view_xyz[2] = 0.0f;
    ren.view_xyz[1] = 500.0f;
    ren.ins_brt = 1.0f;
}

// The primary display's slot over the rolling land, or the run skipped.
int bg_land_slot(benchmark::State& state)
{
    const int slot = bg_slot("bench_glass", 611);
    if (slot < 0) {
        state.SkipWithError("no window, no twin or no display (run under Xvfb after a build)");
        return -1;
    }
    bg_terrain();
    return slot;
}

void BM_GlassHits(benchmark::State& state)
{
    bg_scale = (float)state.range(0) / 100.0f;
    const int slot = bg_land_slot(state);
    if (slot < 0) return;
    ins_type = 191;
    bg_run(
        state, slot, [] { update_HITS(); }, "us");
}
BENCHMARK(BM_GlassHits)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One airport of ten parallel runways 3 km long, 2 km apart, about the
// region's origin, appended to the airport list; its list index.
int bg_airport()
{
    vec_apt_struct a{};
    a.h = 0.0f;
    std::snprintf(a.apt_id, sizeof a.apt_id, "BNCH");
    for (int r = 0; r < 10; r++) {
        vec_rwy_struct rw{};
        std::snprintf(rw.num_str, sizeof rw.num_str, "36");
        rw.psi_true = 0.0f;
        rw.len = 3000.0f;
        rw.width = 45.0f;
        rw.geo_ind = (int)vec_rwy_geo.size();
        const float x = -9000.0f + 2000.0f * (float)r;
        vec_rwy_geo_struct g;
        g.vec_rwy_pol.resize(2);
        const float p[2][2][3] = {{{x - 22.0f, 0.0f, 1500.0f}, {x + 22.0f, 0.0f, 1500.0f}},
                                  {{x - 22.0f, 0.0f, -1500.0f}, {x + 22.0f, 0.0f, -1500.0f}}};
        std::memcpy(g.vec_rwy_pol[0].xyz, p[0], sizeof p[0]);
        std::memcpy(g.vec_rwy_pol[1].xyz, p[1], sizeof p[1]);
        vec_rwy_geo.push_back(g);
        a.rwy.push_back(rw);
    }
    vec_apt.push_back(a);
    return (int)vec_apt.size() - 1;
}

void BM_GlassOrbiter(benchmark::State& state)
{
    bg_scale = (float)state.range(0) / 100.0f;
    const int slot = bg_land_slot(state);
    if (slot < 0) return;
    static int apt = -1;
    if (apt < 0) apt = bg_airport();
    nav.gps_type = 1;
    nav.gps_use_index = apt;
    // 40 nm out at 30,000 ft, 600 kt
    flt[0].dob_x = 0.0;
    flt[0].dob_z = 40.0 * con.nmtomtrs;
    flt[0].dob_y = 9144.0;
    flt[0].V_msc = 300.0f;
    flt[0].vz = -300.0f;
    flt[0].psi = 0.0f;
    flt[0].cos_psi = 1.0f;
    flt[0].sin_psi = 0.0f;
    flt[0].g_nrml = 1.0f;
    flt[0].alpha = 8.0f;
    bg_run(
        state, slot, [] {
            ins_type = 188;
            update_orb_prim();
            ins_type = 189;
            update_orb_horz();
            ins_type = 190;
            update_orb_vert();
        },
        "us");
}
BENCHMARK(BM_GlassOrbiter)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GlassHoops(benchmark::State& state)
{
    const int slot = bg_land_slot(state);
    if (slot < 0) return;
    static int apt = -1;
    if (apt < 0) apt = bg_airport();
    apt_lcl_to_wrl[0] = apt;
    apt_lcl_max = 0;
    ren.ic_plot = 225, ren.jc_plot = 200;
    ren.view_type_act = 1524;
    ren.hud_brt = 1.0f;
    flt[0].dob_z = 2.0 * con.nmtomtrs;
    ren.view_xyz[2] = 2.0f * con.nmtomtrs;
    bg_run(
        state, slot, [] { HUD_HOOPS_plot(); }, "us");
    apt_lcl_max = -1;
}
BENCHMARK(BM_GlassHoops)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
