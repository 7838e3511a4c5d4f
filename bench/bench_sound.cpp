// One frame of sound: the per-frame levels of a four-engine turboprop with all
// 25 loops sounding (engines, propellers, reverser, afterburner, wind, rain,
// hail, rolling, skid), then OpenAL Soft mixing 1/60 s of them on an output
// that renders on demand; time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include "aircraft/aircraft.h"
#include "aviora_paths.h"
#include "bench/bench_alloc_count.h"
#include "cockpit_io/sound/snd_local.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "records/rec_atm.h"
#include "render/render.h"
#include "sim/sim.h"
#include "world/world.h"

namespace {

constexpr int mix_rate = 44100;
// Room for 1/60 s: 44100 / 60 = 735 frames of two samples each, 1470 values. The render calls
// below ask for the same 735 frames, so the two sizes must change together.
int16_t mix_out[2 * mix_rate / 60];

struct bench_sound_file {
    int slot;
    const char* folder;
    const char* file;
};

// The loops that exist once per aircraft. The engine and propeller loops, slots 0 to 15, are
// filled separately in sound_fixture.
const bench_sound_file loops[] = {
    {24, "engine:", "AFTERBURNER.WAV"},
    {25, "engine:", "REVERSE_THRUST.WAV"},
    {26, "weather:", "wind.wav"},
    {27, "weather:", "rain.wav"},
    {28, "weather:", "hail.wav"},
    {30, "contact:", "ROLL_RUNWAY.WAV"},
    {31, "contact:", "ROLL_GROUND.WAV"},
    {32, "contact:", "skid_dry.wav"},
    {33, "contact:", "skid_wet.wav"},
};

// Returns false only when the loopback output cannot be opened. A sound file that does not load
// shows up later as a lower "loops" counter.
bool sound_fixture()
{
    CON_init_tables();
    // The benchmark runs the body more than once; the output stays open.
    if (!HOST_sound_is_open() && !HOST_sound_open_loopback(mix_rate)) return false;
    mnw.sound_avail = mnw.sound_on = SOUND_init();
    mnw.vol_rat = 1.0f;
    wav_path = std::string(AVIORA_APP_DIR) + "/Resources/sounds/";
    veh_struct& v = veh[0];
    v.num_engines = v.num_thrustpoints = 4;
    v.snd_rpm_eng = v.snd_rpm_prp = 2000.0f;
    v.snd_n1 = 100.0f;
    v.snd_kias = 120.0f;
    v.Vne_kts = 250.0f;
    // All eight engine and eight propeller slots are filled although the aircraft has four
    // engines; with the nine in the table that makes 25 loops.
    for (int e = 0; e < 8; e++) {
        v.engn_type[e] = 2;
        v.prop_gear_rat[e] = 1.0f;
        SOUND_fill_buffer(e, "engine:", "ENGINE_TURBOPROP.wav");
        SOUND_fill_buffer(8 + e, "engine:", "PROPELLER_OF_AIRPLANE.wav");
    }
    for (const bench_sound_file& l : loops) SOUND_fill_buffer(l.slot, l.folder, l.file);
    // This has to follow the fills, because only looping slots whose buffer is loaded are started.
    for (int s = 0; s < SND_SLOTS; s++)
        if (snd.snd_loops[s] && snd.buffer_inited[s]) SOUND_play_buffer(s, 1.0f, 0.5f);
    atm.rain_rat_amb = atm.hail_rat_amb = 0.5f;
    flt_struct& f = flt[0];
    f.onground_any = 1;
    f.V_msc = 40.0f;
    f.AV_sig_kts = 80.0f;
    for (int e = 0; e < 4; e++) {
        f.ENGN_N1_[e] = 90.0f;
        f.CONT_thro_use[e] = 0.8f;
        f.ENGN_burning_rat[e] = 1.0f;
        f.POINT_tac_rad[e] = 200.0f;
    }
    // The simulated frame lasts as long as the sound mixed for it, 1/60 s.
    mnw.prd_FM = 1.0f / 60.0f;
    mnw.miss_time = 10.0f;
    return true;
}

void BM_SoundFrame(benchmark::State& state)
{
    if (!sound_fixture()) {
        state.SkipWithError("no loopback output");
        return;
    }
    int sounding = 0;
    // Counted once before timing, so the counter tells how many loops the fixture really started.
    for (int s = 0; s < SND_SLOTS; s++) sounding += HOST_sound_sounding(s);
    // One full frame runs before the count, so that first-call allocations are left out.
    SOUND_maintain();
    HOST_sound_render(mix_out, mix_rate / 60);
    const long before = bench_allocations();
    long frames = 0;
    for (auto _ : state) {
        mnw.totl_time += mnw.prd_FM;
        // Set on every sixth frame, which at 60 frames a second is ten times a second.
        mnw.puff10 = frames % 6 == 0;
        // N1 climbs from 90.0 to 91.9 over 20 frames and the airspeed from 80 to 109 over 30, so
        // the pair of levels repeats every 60 frames.
        for (int e = 0; e < 4; e++) flt[0].ENGN_N1_[e] = 90.0f + float(frames % 20) * 0.1f;  // levels change
        flt[0].AV_sig_kts = 80.0f + float(frames % 30);
        SOUND_maintain();
        // The output renders only on demand, so the mixing happens inside this call and is part of
        // the measured time.
        HOST_sound_render(mix_out, mix_rate / 60);
        benchmark::DoNotOptimize(mix_out[0]);
        frames++;
    }
    state.counters["loops"] = sounding;
    // The divisor falls back to 1 so that a run without frames does not divide by zero.
    state.counters["allocs/frame"] = double(bench_allocations() - before) / double(frames ? frames : 1);
}
BENCHMARK(BM_SoundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
