// The particles of ten aircraft of eight engines each in one 40-Hz tick,
// and the user's cockpit cues with the Morse ident in one frame; time and
// heap allocations per tick or frame.
#include <benchmark/benchmark.h>

#include <cstring>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "bench/bench_fm_fixture.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "world/world.h"

namespace {

// Every path busy: mixed engine kinds in cold air (contrails), one smoking
// aircraft, wash over a wet runway with the visible wash on, JATO and a
// water dump.
void effects_fixture()
{
    bench_sea_level_slots();
    env.planet = 0;
    con.lcl_a = 340.0f;
    con.sl_T_cel = -60.0f;
    atm.rway_fric_code = 1;
    scn.vis_math_level = 5;
    stg.jato_on = 1;
    const int kinds[8] = {0, 2, 4, 5, 6, 8, 1, 4};
    for (int p = 0; p < FLT_SLOTS; p++) {
        veh_struct& v = veh[p];
        flt_struct& f = flt[p];
        v.num_engines = v.num_thrustpoints = 8;
        v.face_jet = 1.0f;
        v.exhaust_rat = 1.0f;
        v.jato_thrust = 20000.0f;
        v.jett_is_water = 1;
        f.is_dumping_water = 1;
        f.smoking = p == 3;
        f.cos_psi = f.cos_the = f.cos_phi = 1.0f;
        f.dob_y = 500.0;
        for (int e = 0; e < 8; e++) {
            v.engn_type[e] = kinds[e];
            v.semilen_SEG[e] = 1.5f;
            v.Xarm[e] = float(e) - 3.5f;
            f.ENGN_burning_fuel[e] = 1;
            f.CONT_thro_use[e] = 0.7f;
            f.POINT_thrust[e] = 5000.0f;
            f.POINT_DVinc[e] = 40.0f;
            f.vert_disc_cant_cyclic[e] = 10.0f;
        }
    }
    mnw.puff40 = 1;
}

void BM_EffectsTenAircraft(benchmark::State& state)
{
    effects_fixture();
    for (int p = 0; p < FLT_SLOTS; p++) FM_puff_effects(p);  // placeholders speak once
    const long before = bench_allocations();
    long ticks = 0;
    for (auto _ : state) {
        for (int p = 0; p < FLT_SLOTS; p++) FM_puff_effects(p);
        benchmark::DoNotOptimize(flt[0].dob_y);
        ticks++;
    }
    state.counters["allocs/tick"] = double(bench_allocations() - before) / double(ticks ? ticks : 1);
}
BENCHMARK(BM_EffectsTenAircraft);

// Every cue at work each frame: chatter on a busy frequency, all rate flags
// raised, the inner marker, a Morse ident, callouts and both horns.
// (Radar vectors are left off: the controller takes its request as a text.)
void BM_AuralCues(benchmark::State& state)
{
    bench_sea_level_slots();
    std::memset(static_cast<void*>(&nav), 0, sizeof nav);
    FM_reset_cues_state();
    env.planet = 0;
    mnw.radio_chatter_on = 1;
    msc.radio_busy_fac = 1.0f;
    stl.verbal_timeout = 0.0f;
    fpl.onfile = fpl.activated = 0;
    atc.vectors_in_progress = 0;
    nav.audio_sel = 0;
    nav.nav_type[0] = 3;
    std::memcpy(nav.nav_id[0], "YYYY", 5);
    nav.ovr_IM = 1;
    nav.marker_aud = nav.marker_audio_working = nav.gear_audio_working = 1;
    nav.mode_fdir = 2;
    nav.mode_thro = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
    veh_struct& v = veh[0];
    v.beaconEQ = 1;
    v.warn1_EQ = 1;
    v.has_stallwarn = 1;
    v.warn_gear_EQ = v.gear_retract = 1;
    v.num_engines = 2;
    v.warn_lorot_EQ = 1;
    v.RSC_mingreen_PROP = 30.0f;
    stg.warn_bb = 1;
    stg.BB_sinkrate = 1;
    mnw.puff1 = mnw.puff02 = mnw.puff05 = 1;
    mnw.real_time = 10.0f;
    FM_aural_cues();  // placeholders speak once
    morse.manage();
    const long before = bench_allocations();
    long frames = 0;
    for (auto _ : state) {
        mnw.real_time += 0.02f;
        mnw.totl_time += 0.02f;
        flt[0].y_agl_mtr = float(frames % 400) * 2.0f;  // through the callout heights
        flt[0].stall_warning = (frames / 50) % 2;       // horns on and off
        flt[0].CONT_thro_use[1] = float((frames / 70) % 2);
        nav.mode_hdng = (frames / 90) % 2 ? 11 : 9;  // autopilot in and out
        morse.manage();
        FM_aural_cues();
        benchmark::DoNotOptimize(nav.IM_lit);
        frames++;
    }
    state.counters["allocs/frame"] = double(bench_allocations() - before) / double(frames ? frames : 1);
}
BENCHMARK(BM_AuralCues);

}  // namespace

BENCHMARK_MAIN();
