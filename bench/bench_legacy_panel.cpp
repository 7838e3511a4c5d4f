// The legacy 2-D panel (run under Xvfb, Mesa's software renderer,
// LIBGL_ALWAYS_SOFTWARE=1): 150 slots of every legacy instrument family on a
// real context with stand-in atlases, each pass finished with glFinish.
//
// - BM_LegacyPanel150: ms per pass (goal under 3) and heap allocations per
//   pass (goal 0).
// - BM_LegacyControls100: us per slot of 100 switch, knob and lever slots
//   worked under a held mouse button (goal under 5) and heap allocations per
//   pass (goal 0).
// - BM_LegacyHeads10: us per head of ten powered radio, GPS, FMS and
//   autopilot heads (goal under 20) and heap allocations per pass (goal 0).
// - BM_LegacyGpsLookup: ms per identifier lookup of the GPS over 20,000
//   airports (the once-a-second frame, cursor on a character).
// - BM_LegacyEngineGauges: us per gauge of a four-engine round ECAM engine
//   page (eight dials) and eight round engine dials with their scales (goal
//   under 50) and heap allocations per pass (goal 0).
// - BM_LegacyFlightIns: us per instrument of six flight instruments (two
//   VOR indicators, an ADF, a two-needle RMI, the angle-of-attack dial, the
//   cabin-altitude controller) and two clear tapes (angle of attack, g)
//   (goal under 30) and heap allocations per pass (goal 0).
// - BM_LegacyAttitudeHeading: us per instrument of six attitude and heading
//   instruments (the mechanical horizon with its flag, a glass horizon, a
//   directional gyro, an HSI on an ILS, a glass HSI, the heading-bug knob)
//   with both flight directors (goal under 30) and heap allocations per
//   pass (goal 0).
// - BM_LegacyOrbiterPlanet/<code>: us per display of the re-entry glider's
//   primary (188), plan (189) and entry (190) displays on an approach, and
//   of the planet display (477) (goal under 100 for an orbiter display) and
//   heap allocations per pass (goal 0).
// - BM_LegacyEfisMap: us per map of a tall EFIS map over full local lists
//   (300 NDBs, 300 VORs, 300 airports, 1,200 fixes), 100 plan entries and
//   9 other aircraft (goal under 1,000) and heap allocations per pass.
// - BM_LegacyHits: ms per frame of the synthetic-view display (picture,
//   head-up symbols, HSI and read-outs).
// - BM_LegacyHeavySlot/<code>/<scale x 100>: ms per slot of each routine
//   the panel's frame budget counts (the synthetic view, the EFIS maps, the
//   orbiter displays, the engine display, the FMS, the planet) over full
//   local lists, at scales 1, 2 and 4: the figures of the budget's cost
//   table in panel/legacy/old_budget.cpp.
// - BM_LegacyGlyph / BM_InterfaceGlyph: us per glyph of 40-character strings
//   through OLD_OGL_string (atlas charset 110) and through the interface's
//   own OGL_string (goal: the legacy glyph within 1.2 times the other).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "panel/legacy/legacy.h"
#include "records/rec_navdb.h"
#include "records/rec_region.h"
#include "platform/platform.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/platform/ogl_feedback.h"

namespace {

// One code of each legacy family, those the loop draws itself among them.
constexpr int family_codes[] = {
    // clang-format off
    0,   1,   9,   22,  36,  39,  47,  55,  56,  62,  66,  74,  89,  90,  94,  101, 102, 104,
    // clang-format on
    106, 107, 108, 109, 122, 131, 132, 133, 166, 185, 188, 189, 190, 191, 192, 193, 206, 211,
    213, 215, 231, 232, 235, 239, 242, 294, 322, 324, 329, 330, 334, 337, 338, 339, 340, 342,
    343, 347, 351, 354, 355, 360, 368, 374, 377, 379, 380, 404, 418, 435, 445, 449, 476, 477,
    478};

void stand_in_texture(int tex)
{
    std::vector<unsigned char> texels(512 * 512 * 4);
    for (size_t i = 0; i < texels.size(); i += 4) {
        const unsigned v = (unsigned)((i / 4) * 2654435761u >> 24);
        texels[i] = texels[i + 1] = texels[i + 2] = 255;
        texels[i + 3] = (unsigned char)(v & 0x80 ? 255 : 0);
    }
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 512, 512, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool setup()
{
    static const bool ok = [] {
        if (!ogl_2d_setup(1024, 768)) return false;
        for (int tex : {OGL_TEX_INTERFACE, 470, 471, 472, 473, 474}) stand_in_texture(tex);
        std::memset(static_cast<void*>(&veh[0]), 0, sizeof veh[0]);
        veh[0].num_engines = 2;
        veh[0].old_cus_layers = 1;
        std::strcpy(veh[0].tailnum, "N172SP");
        for (int i = 0; i < VEH_INS; i++) veh[0].ins_type[i] = -1;
        const int families = (int)(sizeof family_codes / sizeof family_codes[0]);
        for (int i = 0; i < 150; i++) {
            veh[0].ins_type[i] = family_codes[i % families];
            veh[0].ins_x[i] = 60.0f + 70.0f * (float)(i % 14);
            veh[0].ins_y[i] = 60.0f + 70.0f * (float)(i / 14);
            veh[0].ins_size[i] = 1.0f;
        }
        mnw.menu_up = -1;
        mnw.prd_FM = 0.05f;
        mnw.locl_time = 49530.0f;
        flt[0].vacuum = 0.8f;
        flt[0].g_nrml = 1.0f;
        return true;
    }();
    return ok;
}

// Times the legacy loop's passes, `step` run before each: under `name` the
// time of a pass in microseconds divided by `per` (1000 gives
// milliseconds a pass), and the heap allocations a pass.
template <class Step>
void time_passes(benchmark::State& state, const char* name, double per, Step step)
{
    OLD_ins_loop();  // the placeholders' one-time notes out of the way
    const long allocs = bench_allocations();
    long n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        step();
        OLD_ins_loop();
        glFinish();
        n++;
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    const long allocated = bench_allocations() - allocs;
    if (n == 0) return;
    state.counters[name] = us / double(n) / per;
    state.counters["allocs_per_frame"] = double(allocated) / double(n);
}

void BM_LegacyPanel150(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    time_passes(state, "ms", 1000.0, [] { flt[0].v_ind_kts += 0.1f; });
}
BENCHMARK(BM_LegacyPanel150)->Unit(benchmark::kMillisecond)->UseRealTime();

// Switches, selectors, keys, lights, knobs, levers, flap handle and trims.
// clang-format off
constexpr int control_codes[] = {1,  2,   9,   11,  14,  17,  19,  20,  22,  24,  29,  31,  34,
                                 38, 369, 394, 415, 423, 439, 457, 473, 39,  40,  42,  44,  46,
                                 47, 48,  49,  52,  55,  56,  58,  59,  60,  61,  458, 62,  65,
                                 453, 66, 67,  68,  71,  72};
// clang-format on

void BM_LegacyControls100(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    veh_struct& v = veh[0];
    int kept[VEH_INS];
    std::memcpy(kept, v.ins_type, sizeof kept);
    for (int i = 0; i < VEH_INS; i++) v.ins_type[i] = -1;
    const int codes = (int)(sizeof control_codes / sizeof control_codes[0]);
    for (int i = 0; i < 100; i++) v.ins_type[i] = control_codes[i % codes];
    v.gear_retract = 1;
    v.flap_detents = 3;
    for (int i = 0; i <= 3; i++) v.flap_dn[i] = 10.0f * (float)i;
    // the button held over the middle of the panel, past the repeat delay
    mnw.mx = 500.0f;
    mnw.my = 400.0f;
    mnw.now_dragging = mnw.delay_dragging = 1;
    time_passes(state, "us_per_slot", 100.0, [] {});
    mnw.now_dragging = mnw.delay_dragging = 0;
    std::memcpy(v.ins_type, kept, sizeof kept);
}
BENCHMARK(BM_LegacyControls100)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Four-engine round ECAM page (198) and eight round dials (N1, propeller
// rpm, EPR, fuel flow) of the four engines, all drawing their scales.
void BM_LegacyEngineGauges(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    veh_struct kept = v;
    for (int i = 0; i < VEH_INS; i++) v.ins_type[i] = -1;
    v.num_engines = 4;
    v.RSC_redline_PROP = v.RSC_redline_ENGN = 280.0f;
    v.RSC_mingreen_PROP = 180.0f;
    v.RSC_maxgreen_PROP = 260.0f;
    v.thrust_max = 100000.0f;
    v.face_jet = 1.0f;
    for (int e = 0; e < 4; e++) {
        v.engn_type[e] = 4;
        v.SFC[e] = 1.0e-5f;
        f.ENGN_N1_[e] = 60.0f + 5.0f * (float)e;
        f.ENGN_EPR[e] = 1.3f;
        f.ENGN_FF_kgs[e] = 0.5f;
        f.ENGN_bat_volt[e] = 1.0f;
    }
    stg.battery = 1;
    nav.mode_ecam = 0;
    const int codes[9] = {198, 295, 295, 294, 294, 297, 297, 299, 299};
    for (int i = 0; i < 9; i++) {
        v.ins_type[i] = codes[i];
        v.ins_x[i] = i == 0 ? 500.0f : 80.0f + 110.0f * (float)(i - 1);
        v.ins_y[i] = i == 0 ? 500.0f : 150.0f;
        v.ins_size[i] = 1.0f;
    }
    const int gauges = 8 + 2 * 4;
    time_passes(state, "us_per_gauge", gauges, [&f] { f.ENGN_N1_[0] += 0.01f; });
    v = kept;
}
BENCHMARK(BM_LegacyEngineGauges)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The user aircraft as it was, back when this goes out of scope.
struct kept_aircraft {
    veh_struct v = veh[0];
    ~kept_aircraft() { veh[0] = v; }
};

// Times the slots of `codes` alone on the panel, in a row from x0, dx
// apart, `step` run before each pass: us per instrument and heap
// allocations per pass.
template <class Step>
void time_row(benchmark::State& state, const int* codes, int count, float x0, float dx, Step step)
{
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_INS; i++) v.ins_type[i] = -1;
    for (int i = 0; i < count; i++) {
        v.ins_type[i] = codes[i];
        v.ins_x[i] = x0 + dx * (float)i;
        v.ins_y[i] = 300.0f;
        v.ins_size[i] = 1.0f;
    }
    time_passes(state, "us_per_instrument", double(count), step);
}

// Six flight instruments and two clear tapes of the legacy panel.
void BM_LegacyFlightIns(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    const kept_aircraft kept;
    flt_struct& f = flt[0];
    f.ENGN_bat_volt[0] = 1.0f;
    stg.battery = 1;
    stg.inverter[0] = 1;
    f.V_msc = 60.0f;
    f.alpha = 4.0f;
    f.g_nrml = 1.2f;
    for (int r = 0; r < 4; r++) {
        nav.nav_type[r] = 3;
        nav.rel_crs[r] = 40.0f + 30.0f * (float)r;
        nav.ntf[r] = 1;
    }
    nav.RMI_L_adf = 0;
    nav.RMI_R_adf = 1;
    const int codes[8] = {131, 482, 133, 156, 378, 418, 89, 330};
    time_row(state, codes, 8, 80.0f, 120.0f, [&] { f.alpha += 0.001f; });
}
BENCHMARK(BM_LegacyFlightIns)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The attitude and heading instruments, powered, the director on and an
// ILS tuned, while the aircraft banks and turns.
void BM_LegacyAttitudeHeading(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    const kept_aircraft kept;
    flt_struct& f = flt[0];
    veh[0].has_SC_fd = veh[0].has_DC_fd = 1;
    f.ENGN_bat_volt[0] = 1.0f;
    stg.battery = stg.avionics = 1;
    stg.inverter[0] = 1;
    f.gyro_force[0] = f.gyro_force[1] = 1.0f;
    nav.mode_fdir = 1;
    nav.mode_hdng = 11;
    nav.mode_alt_ = 15;
    nav.fd_roll = 10.0f;
    nav.fd_ptch = 3.0f;
    nav.nav_type[0] = 4;
    nav.ntf[0] = 1;
    nav.hdef_dots[0] = 0.5f;
    nav.vdef_dots[0] = -0.3f;
    nav.has_dme[0] = 1;
    mnw.mx = mnw.my = -1000.0f;
    const int codes[6] = {460, 91, 109, 110, 119, 478};
    time_row(state, codes, 6, 100.0f, 160.0f, [&] {
        for (int g = 0; g < 2; g++) {
            f.phi_ind[g] = std::fmod(f.phi_ind[g] + 0.1f, 60.0f);
            f.the_ind[g] = std::fmod(f.the_ind[g] + 0.03f, 20.0f);
        }
        for (float& p : f.psi_ind_mag) p = std::fmod(p + 0.2f, 360.0f);
    });
    nav.mode_fdir = 0;
}
BENCHMARK(BM_LegacyAttitudeHeading)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One display of the re-entry glider or the planet display alone on the
// panel, on an approach to an airport of seven runways, moving along it.
void BM_LegacyOrbiterPlanet(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    const kept_aircraft kept;
    const std::vector<vec_apt_struct> kept_apt = vec_apt;
    vec_apt.clear();
    vec_apt_struct a{};
    a.h = 300.0f;
    for (int r = 0; r < 7; r++) {
        vec_rwy_struct w{};
        w.lat = 34.0f;
        w.lon = -117.0f;
        w.psi_true = 60.0f * (float)r;
        w.len = 3000.0f;
        a.rwy.push_back(w);
    }
    vec_apt.push_back(a);
    nav.gps_type = 1;
    nav.gps_use_index = 0;
    flt_struct& f = flt[0];
    f.ENGN_bat_volt[0] = 1.0f;
    stg.battery = stg.avionics = 1;
    f.dob_x = 40000.0;
    f.dob_z = 60000.0;
    f.dob_y = 30000.0;
    f.V_msc = 2000.0f;
    f.vx = -600.0f;
    f.vz = -900.0f;
    f.cos_psi = 0.8f;
    f.sin_psi = -0.6f;
    mnw.mx = mnw.my = -1000.0f;
    OLD_dis_nm = 300.0f;
    const int code = (int)state.range(0);
    time_row(state, &code, 1, 400.0f, 0.0f, [&] {
        f.dob_x -= 12.0;
        f.dob_z -= 18.0;
        f.psi = std::fmod(f.psi + 0.2f, 360.0f);
        f.dob_lat = std::fmod(f.dob_lat + 0.01, 80.0);
    });
    vec_apt = kept_apt;
}
BENCHMARK(BM_LegacyOrbiterPlanet)->Arg(188)->Arg(189)->Arg(190)->Arg(477)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Ten heads: audio panel, NAV, NAV/COM with standby, ADF with standby, the
// combined head, GPS, DME, transponder, an autopilot knob window and the FMS.
constexpr int head_codes[10] = {211, 215, 224, 228, 231, 232, 235, 239, 291, 374};

// The heads powered, on a panel of their own; their previous panel back
// when done.
struct heads_panel {
    int kept[VEH_INS];
    heads_panel()
    {
        std::memcpy(kept, veh[0].ins_type, sizeof kept);
        for (int i = 0; i < VEH_INS; i++) veh[0].ins_type[i] = -1;
        for (int i = 0; i < 10; i++) veh[0].ins_type[i] = head_codes[i];
        stg.battery = stg.avionics = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        stg.tran_mode = 1;
        stg.tran_alpha = 1.0f;
        nav.Nfreq[0] = 10800;
        nav.has_dme[5] = 1;
        nav.DME_mode = 1;
        nav.gps_type = 1;
    }
    ~heads_panel() { std::memcpy(veh[0].ins_type, kept, sizeof kept); }
};

void BM_LegacyHeads10(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    heads_panel panel;
    mnw.mx = mnw.my = -1000.0f;
    time_passes(state, "us_per_head", 10.0, [] {});
}
BENCHMARK(BM_LegacyHeads10)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LegacyGpsLookup(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    heads_panel panel;
    const std::vector<vec_apt_struct> kept_apt = vec_apt;
    vec_apt.assign(20000, vec_apt_struct{});
    for (int i = 0; i < 20000; i++) {
        // "K" and four digits: 20,000 identifiers of the five characters
        const unsigned k = (unsigned)i % 10000u;
        vec_apt[i].apt_id[0] = i < 10000 ? 'K' : 'P';
        for (int d = 0; d < 4; d++) vec_apt[i].apt_id[4 - d] = (char)('0' + (k / (d == 0 ? 1u : d == 1 ? 10u
                                                                                            : d == 2   ? 100u
                                                                                                       : 1000u)) %
                                                                                10u);
        vec_apt[i].apt_id[5] = 0;
        vec_rwy_struct r{};
        r.lat = 30.0f + (float)(i % 200) * 0.1f;
        r.lon = -120.0f + (float)(i / 200) * 0.1f;
        vec_apt[i].rwy.push_back(r);
    }
    // the GPS alone on the panel; a click on its cursor-right key puts the
    // cursor on the identifier's first character, on one that exists once
    for (int i = 0; i < VEH_INS; i++) veh[0].ins_type[i] = -1;
    veh[0].ins_type[0] = 232;
    const float ox = mnw.win_x + veh[0].ins_x[0], oy = mnw.win_y + veh[0].ins_y[0] - mnw.look_up;
    mnw.mx = ox + 73.0f;
    mnw.my = oy + 30.0f;
    mnw.mouse_clicked = 1;
    OLD_ins_loop();
    mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = -1000.0f;
    std::strcpy(nav.nav_id[4], "K1234");
    mnw.puff1 = 1;
    long n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        OLD_ins_loop();
        n++;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    mnw.puff1 = 0;
    vec_apt = kept_apt;
    if (n == 0) return;
    state.counters["ms_per_lookup"] = ms / double(n);
    state.counters["found"] = nav.gps_use_index == 1234 ? 1.0 : 0.0;
}
BENCHMARK(BM_LegacyGpsLookup)->Unit(benchmark::kMillisecond)->UseRealTime();

// The local lists full, spread over a region about the aircraft (3 degrees
// round it).
struct full_lists {
    std::vector<vec_nav_struct> navs = vec_nav;
    std::vector<vec_fix_struct> fixes = vec_fix;
    std::vector<vec_apt_struct> apts = vec_apt;
    full_lists()
    {
        vec_nav.assign(600, vec_nav_struct{});
        vec_fix.assign(FIX_LCL_DIM, vec_fix_struct{});
        vec_apt.assign(APT_LCL_DIM, vec_apt_struct{});
        auto place = [](int i, int n, auto* lat, auto* lon) {
            const double a = 6.2831853 * i / n, r = 3.0 * (i % 7 + 1) / 7.0;
            *lat = 34.0 + r * std::cos(a);
            *lon = -117.0 + r * std::sin(a);
        };
        for (int i = 0; i < 600; i++) {
            place(i, 600, &vec_nav[i].lat, &vec_nav[i].lon);
            std::snprintf(vec_nav[i].nav_id, sizeof vec_nav[i].nav_id, "N%03u", (unsigned)i % 1000u);
            (i < 300 ? ndb_lcl_to_wrl[i] : vor_lcl_to_wrl[i - 300]) = i;
        }
        for (int i = 0; i < FIX_LCL_DIM; i++) {
            place(i, FIX_LCL_DIM, &vec_fix[i].lat, &vec_fix[i].lon);
            std::snprintf(vec_fix[i].fix_name, sizeof vec_fix[i].fix_name, "F%04u", (unsigned)i % 10000u);
            fix_lcl_to_wrl[i] = i;
        }
        for (int i = 0; i < APT_LCL_DIM; i++) {
            vec_apt[i].rwy.resize(1);
            place(i, APT_LCL_DIM, &vec_apt[i].rwy[0].lat, &vec_apt[i].rwy[0].lon);
            std::snprintf(vec_apt[i].apt_id, sizeof vec_apt[i].apt_id, "A%03u", (unsigned)i % 1000u);
            apt_lcl_to_wrl[i] = i;
        }
        // the region's reference point at 34 N, 117 W, the aircraft on it
        con.planet_deg_mtrs = con.nmtomtrs * 60.0f;
        env.planet = 0;
        env.lat_sou = 34.0f - lat_secs_os[0];
        env.lon_wes = -117.0f - lon_secs_os[0];
        flt[0].dob_x = flt[0].dob_z = 0.0;
        ndb_lcl_max = vor_lcl_max = apt_lcl_max = 299;
        fix_lcl_max = FIX_LCL_DIM - 1;
        for (int e = 0; e < FMS_ENTRIES; e++) {
            nav.fms_lat[e] = 34.0f + 0.01f * (float)e;
            nav.fms_lon[e] = -117.0f + 0.005f * (float)e;
        }
    }
    ~full_lists()
    {
        vec_nav = navs;
        vec_fix = fixes;
        vec_apt = apts;
        ndb_lcl_max = vor_lcl_max = apt_lcl_max = fix_lcl_max = -1;
        for (int e = 0; e < FMS_ENTRIES; e++) nav.fms_lat[e] = nav.fms_lon[e] = 0.0f;
    }
};

void efis_powered()
{
    flt[0].ENGN_bat_volt[0] = 1.0f;
    stg.battery = stg.avionics = 1;
    flt[0].fail_stat[7] = flt[0].fail_stat[8] = 0;
}

// One tall EFIS map over full lists, the route and nine other aircraft.
void BM_LegacyEfisMap(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    const kept_aircraft kept;
    const full_lists lists;
    efis_powered();
    nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
    nav.EFIS_wxr = 0;
    nav.map_mode_is_HSI = 0;
    nav.map_range_sel = 0;
    nav.fms_next_index = 0;
    stg.numacf = 10;
    flt[0].dob_lat = 34.0;
    flt[0].dob_lon = -117.0;
    for (int p = 1; p < 10; p++) {
        flt[p].dob_x = flt[0].dob_x + 500.0 * p;
        flt[p].dob_z = flt[0].dob_z - 800.0 * p;
        flt[p].dob_y = flt[0].dob_y + 30.0 * p;
    }
    const int codes[1] = {185};
    time_row(state, codes, 1, 400.0f, 0.0f, [&] { flt[0].psi = std::fmod(flt[0].psi + 0.5f, 360.0f); });
}
BENCHMARK(BM_LegacyEfisMap)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The synthetic-view display's picture page over full lists.
void BM_LegacyHits(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    const kept_aircraft kept;
    const full_lists lists;
    efis_powered();
    const int codes[1] = {191};
    time_row(state, codes, 1, 400.0f, 0.0f, [&] { flt[0].psi = std::fmod(flt[0].psi + 0.5f, 360.0f); });
}
BENCHMARK(BM_LegacyHits)->Unit(benchmark::kMillisecond)->UseRealTime();

// One slot of a routine the frame budget counts, at a scale.
void BM_LegacyHeavySlot(benchmark::State& state)
{
    if (!setup()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    const kept_aircraft kept;
    const full_lists lists;
    efis_powered();
    nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
    nav.EFIS_wxr = 1;  // the radar picture: the map's fill
    nav.map_range_sel = 0;
    const int codes[1] = {(int)state.range(0)};
    const float scale = (float)state.range(1) / 100.0f;
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_INS; i++) v.ins_type[i] = -1;
    v.ins_type[0] = codes[0];
    v.ins_x[0] = 512.0f;
    v.ins_y[0] = 384.0f;
    v.ins_size[0] = scale;
    time_passes(state, "ms_per_slot", 1000.0, [&] { flt[0].psi = std::fmod(flt[0].psi + 0.5f, 360.0f); });
}
BENCHMARK(BM_LegacyHeavySlot)
    ->ArgsProduct({{191, 185, 188, 189, 190, 193, 374, 477}, {100, 200, 400}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

const std::string& text40()
{
    static const std::string s = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    return s;
}

template <class F>
void per_glyph(benchmark::State& state, F draw)
{
    if (!setup()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    long glyphs = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int k = 0; k < 100; k++) draw((float)(k % 20) * 30.0f);
        glFinish();
        glyphs += 100 * (long)text40().size();
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    if (glyphs > 0) state.counters["us_per_glyph"] = us / double(glyphs);
}

void BM_LegacyGlyph(benchmark::State& state)
{
    per_glyph(state, [](float y) { OLD_OGL_string(3, 10.0f, y, text40(), 9999.0f, 110); });
}
BENCHMARK(BM_LegacyGlyph)->UseRealTime();

void BM_InterfaceGlyph(benchmark::State& state)
{
    per_glyph(state, [](float y) { OGL_string(3, 10.0f, y, text40(), 9999.0f, OGL_FONT_MONO6); });
}
BENCHMARK(BM_InterfaceGlyph)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
