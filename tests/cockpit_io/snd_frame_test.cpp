// One frame of the aircraft's continuous sounds: the outside view's distance
// and Doppler factors, engine and propeller levels with the start-up
// detuning, reverser and afterburner, wind, rain and hail switches, rolling,
// starters and the electrical supply.
#include "tests/cockpit_io/snd_calls.h"

#include <algorithm>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "sim/sim_stg.h"
#include "world/world.h"

namespace {

// Level requests reach the device unscaled (master volume 2 × 0.5), so the
// slot's last sent values are the frame's own.
class SoundFrame : public SoundTest {
protected:
    // References to the user aircraft's records, so assigning a new struct in SetUp clears flt[0]
    // and veh[0] in place.
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];

    void SetUp() override
    {
        SoundTest::SetUp();
        CON_init_tables();
        // With sound at 340 m/s and frames 1 s apart, a distance that shrinks by 34 m is a closing
        // speed of a tenth of the speed of sound.
        con.lcl_a = 340.0f;
        f = flt_struct{};
        v = veh_struct{};
        atm.rain_rat_amb = atm.hail_rat_amb = 0.0f;
        atm.rway_fric_code = 0;
        env.surf_tex = 100;
        stg.jato_on = 0;
        for (float& t : stg.start_time) t = 0.0f;
        for (float& p : ren.view_xyz) p = 0.0f;
        mnw.prd_FM = 1.0f;  // the reverser rumble then stays at exactly 1
        for (int s = 0; s <= 45; s++) give_sound(s, 0.5f);
        v.snd_rpm_eng = 2700.0f;
        v.snd_rpm_prp = 2700.0f;
        v.snd_n1 = 100.0f;
        v.snd_kias = 100.0f;
        v.prop_gear_rat[0] = v.prop_gear_rat[1] = 1.0f;
    }

    void engines(int n, int type)
    {
        v.num_engines = v.num_thrustpoints = n;
        for (int e = 0; e < n; e++) v.engn_type[e] = type;
    }

    void start() { SOUND_start_stop(1); }

    // A frame; its time step is prd_FM.
    void frame()
    {
        SOUND_maintain();
        mnw.first_miss_cycle = 0;
    }

    // The space after the number keeps slot 2 from counting the plays of slot 27.
    int plays(int slot) { return (int)snd_calls_of("play " + std::to_string(slot) + " ").size(); }
};

// The first frame leaves the distance that the second is compared with. From 534 to 500 the viewer
// closes 34 m in 1 s, and 34 / 340 raises the pitch to 1.1. A jump from 0 to 500 would give 1 -
// 500 / 340, below zero, and is held at 0.001; 900 to 500 would give about 2.18 and is held at
// 1.999. The volumes fit (1 - d / 1000) squared: 0.25 at 500 and 0 at 1000.
TEST_F(SoundFrame, OutsideTheVolumeFallsWithDistanceAndThePitchFollowsTheClosingSpeed)
{
    struct Case {
        int outside;
        float d0, d1;  // viewer distance in two frames 1 s apart
        float vol, frq;
    } cases[] = {
        {0, 500, 500, 1.0f, 1.0f},
        {1, 500, 500, 0.25f, 1.0f},
        {1, 1000, 1000, 0.0f, 1.0f},
        {1, 534, 500, 0.25f, 1.1f},
        {1, 466, 500, 0.25f, 0.9f},
        {1, 0, 500, 0.25f, 0.001f},
        {1, 900, 500, 0.25f, 1.999f},
        {0, 534, 500, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outside) + " " + std::to_string(c.d0) + "->" + std::to_string(c.d1));
        ren.view_is_external = c.outside;
        ren.view_xyz[0] = c.d0;
        frame();
        ren.view_xyz[0] = c.d1;
        frame();
        EXPECT_NEAR(snd.ext_fac_vol, c.vol, 1e-6);
        EXPECT_NEAR(snd.ext_fac_frq, c.frq, 1e-5);
    }
}

// A quarter of the reference speed gives half the piston pitch, the square root of 0.25. One
// second after the start engine 0 sounds 0.32 low and engine 1 0.16 low, so the two differ; at 5 s
// engine 1 is back at 1. The volume stays at 0.8 in those cases.
TEST_F(SoundFrame, EnginesAndPropellersSoundByTheirSpeedThrottleAndStartUp)
{
    struct Case {
        const char* what;
        int type, e;
        float miss_time, speed, throttle;  // speed as a share of the reference
        float frq, vol;
    } cases[] = {
        {"piston at reference rpm, idle", 0, 0, 10, 1, 0, 1.0f, 0.8f},
        {"piston at a quarter rpm, full throttle", 0, 0, 10, 0.25f, 1, 0.5f, 0.85f},
        {"twin 1 s after the start, engine 0", 0, 0, 1, 1, 0, 0.68f, 0.8f},
        {"twin 1 s after the start, engine 1", 0, 1, 1, 1, 0, 0.84f, 0.8f},
        {"twin 5 s after the start", 0, 1, 5, 1, 0, 1.0f, 0.8f},
        {"jet at reference N1, full throttle", 4, 0, 10, 1, 1, 1.0f, 1.0f},
        {"rocket", 6, 0, 10, 0.25f, 0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engines(2, c.type);
        mnw.miss_time = c.miss_time;
        for (int e = 0; e < 2; e++) {
            f.ENGN_tacrad[e] = c.speed * v.snd_rpm_eng * con.rpmtorsc;
            f.ENGN_N1_[e] = c.speed * v.snd_n1;
            f.CONT_thro_use[e] = c.throttle;
            f.ENGN_burning_rat[e] = 1.0f;
        }
        start();
        frame();
        EXPECT_NEAR(snd.prev_frq[c.e], c.frq, 1e-5);
        EXPECT_NEAR(snd.prev_vol[c.e], c.vol, 1e-5);
        // Stops the loops so that the next case's start() begins with its own engine type.
        SOUND_start_stop(0);
    }
}

// The shaft turns at half its reference while the engine runs at its full one, so 0.5 in slot 8
// shows that the propeller follows POINT_tac_rad.
TEST_F(SoundFrame, APropellerSoundsByItsShaftSpeedAndAZeroReferenceIsSilence)
{
    engines(1, 0);
    f.POINT_tac_rad[0] = 0.5f * v.snd_rpm_prp * con.rpmtorsc;
    f.ENGN_tacrad[0] = v.snd_rpm_eng * con.rpmtorsc;
    start();
    frame();
    EXPECT_NEAR(snd.prev_frq[8], 0.5f, 1e-5);
    EXPECT_NEAR(snd.prev_vol[8], 0.5f, 1e-5);

    // An aircraft file without sound references: silence, not a division by 0.
    v.snd_rpm_eng = v.snd_rpm_prp = v.snd_kias = 0.0f;
    f.AV_sig_kts = 120.0f;
    frame();
    // The speeds are still above zero, so an unguarded ratio would be infinite. The exact
    // comparison with 0 also fails on NaN.
    for (int slot : {0, 8, 26}) {
        EXPECT_EQ(snd.prev_frq[slot], 0.0f) << slot;
        EXPECT_EQ(snd.prev_vol[slot], 0.0f) << slot;
    }
}

// Slot 25 carries the reverser, slot 24 both afterburner and jato. Reverser and afterburner follow
// the share of engines using them, so one of two gives 0.5, while jato gives 1.
TEST_F(SoundFrame, ReverserRumbleAfterburnerAndJato)
{
    engines(2, 4);
    for (int e = 0; e < 2; e++) {
        f.ENGN_burning_fuel[e] = 1;
        f.ENGN_burning_rat[e] = 1.0f;
        f.ENGN_N1_[e] = 100.0f;
        f.CONT_thro_use[e] = 1.0f;
    }
    f.CONT_prop_mode[0] = 3;  // one of two reversing
    start();
    frame();
    EXPECT_NEAR(snd.prev_vol[25], 0.5f, 1e-5);
    EXPECT_NEAR(snd.prev_frq[25], 0.5f, 1e-5);
    EXPECT_EQ(snd.prev_vol[24], 0.0f);

    f.ENGN_burner_on[1] = 1;
    frame();
    EXPECT_NEAR(snd.prev_frq[24], 0.5f, 1e-6);
    EXPECT_NEAR(snd.prev_vol[24], 0.5f, 1e-6);

    f.ENGN_burner_on[1] = 0;
    stg.jato_on = 1;
    frame();
    EXPECT_EQ(snd.prev_frq[24], 1.0f);
    EXPECT_EQ(snd.prev_vol[24], 1.0f);

    // With time steps below 1 s the rumble wanders, but within 0.5 ... 2.
    mnw.prd_FM = 0.02f;
    // 500 frames of 0.02 s cover 10 s. The reversing share of 0.5 bounds the volume between 0.25
    // and 1. frame() does not move the clock, so the loop does.
    for (int i = 0; i < 500; i++) {
        mnw.totl_time += 0.02f;
        frame();
        ASSERT_GE(snd.prev_vol[25], 0.5f * 0.5f - 1e-6);
        ASSERT_LE(snd.prev_vol[25], 0.5f * 2.0f + 1e-6);
    }
}

// Half the reference airspeed gives pitch 0.5 and volume 0.25, its square. With gear_deploy[67] at
// 1 the pitch grows 1.2 times to 0.6 and the volume 1.44 times to 0.36.
TEST_F(SoundFrame, WindRisesWithTheGearDown)
{
    f.AV_sig_kts = 50.0f;
    start();
    frame();
    EXPECT_NEAR(snd.prev_frq[26], 0.5f, 1e-6);
    EXPECT_NEAR(snd.prev_vol[26], 0.25f, 1e-6);
    v.gear_deploy[67] = 1.0f;
    frame();
    EXPECT_NEAR(snd.prev_frq[26], 0.5f * 1.2f, 1e-6);
    EXPECT_NEAR(snd.prev_vol[26], 0.25f * 1.44f, 1e-6);
}

// A rate of 0.02 switches slot 27 on and 0.01 switches it off, but a change waits for a frame with
// puff10 set. The counts run on from step to step because snd_calls is not cleared in between.
TEST_F(SoundFrame, RainStartsAndStopsOnTheTenHertzFramesOnly)
{
    struct Step {
        float rain;
        int puff10;
        int plays, stops;  // of slot 27 so far
    } steps[] = {
        {0.005f, 1, 0, 0},
        {0.005f, 1, 0, 0},
        {0.02f, 0, 0, 0},
        {0.02f, 1, 1, 0},
        {0.02f, 1, 1, 0},
        {0.01f, 0, 1, 0},
        {0.01f, 1, 1, 1},
    };
    start();
    int k = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(k++);
        atm.rain_rat_amb = s.rain;
        mnw.puff10 = s.puff10;
        frame();
        EXPECT_EQ(plays(27), s.plays);
        EXPECT_EQ((int)snd_calls_of("stop 27").size(), s.stops);
    }
}

TEST_F(SoundFrame, RollingOnPavementAndOnRoughGround)
{
    struct Case {
        int onground, surface;
        float kts;
        float runway, ground;  // ratio = volume of slots 30 and 31
    } cases[] = {
        {1, 100, 90, 1, 0},
        {1, 20, 90, 0, 1},
        {1, 170, 22.5f, 0, 0.5f},
        {1, 100, 0, 0, 0},
        {0, 100, 90, 0, 0},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.surface) + " " + std::to_string(c.kts));
        f.onground_any = c.onground;
        env.surf_tex = c.surface;
        f.V_msc = c.kts / con.msctokts;
        frame();
        EXPECT_NEAR(snd.prev_frq[30], c.runway, 1e-5);
        EXPECT_NEAR(snd.prev_vol[30], c.runway, 1e-5);
        EXPECT_NEAR(snd.prev_frq[31], c.ground, 1e-5);
        EXPECT_NEAR(snd.prev_vol[31], c.ground, 1e-5);
    }
}

// The starter sound holds its channel for 1 s, so a piston starter plays three times in 3 s and a
// jet starter once. With a supply of 0.1 in the first second the piston loses one play; the jet
// still gets its single one at 0.05.
TEST_F(SoundFrame, PistonStartersRepeatJetStartersSoundOnceAndNeedPower)
{
    struct Case {
        int type;
        float volt_first_second;  // supply during the first second
        int plays;                // over three seconds of cranking
    } cases[] = {{0, 1.0f, 3}, {4, 1.0f, 1}, {4, 0.05f, 1}, {0, 0.1f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.volt_first_second));
        // The base set-up, not SoundFrame's: the call list and clocks start afresh while the
        // reference values in veh stay. It resets prd_FM and puff10, so those are set after it.
        SoundTest::SetUp();
        engines(1, c.type);
        give_sound(16, 0.5f);  // holds its channel for 1 s
        stg.start_time[0] = mnw.totl_time + 3.0f;
        mnw.prd_FM = 0.1f;
        mnw.puff10 = 1;
        for (int i = 0; i < 30; i++) {
            snd_volt = i < 10 ? c.volt_first_second : 1.0f;
            frame();
            mnw.real_time += 0.1f;
            mnw.totl_time += 0.1f;
        }
        EXPECT_EQ(plays(16), c.plays);
        SOUND_start_stop(0);
    }
}

// Each engine's loop is followed by its propeller's, eight slots higher, then come the shared
// loops. Rain is set beforehand because slot 27 starts with the others only when it is raining.
TEST_F(SoundFrame, StartStopStartsTheLoopsTheAircraftHasAndStopsEverySlot)
{
    engines(2, 0);
    atm.rain_rat_amb = 0.5f;
    atm.rway_fric_code = 1;
    start();
    std::vector<std::string> plays = snd_calls_of("play");
    EXPECT_EQ(plays, (std::vector<std::string>{"play 0 loop", "play 8 loop", "play 1 loop", "play 9 loop",
                                               "play 25 loop", "play 24 loop", "play 36 loop", "play 26 loop",
                                               "play 27 loop", "play 30 loop", "play 31 loop", "play 33 loop"}));
    // Compares the text from the last space on, so the expected value keeps its leading space.
    for (const std::string& c : snd_calls_of("vol")) EXPECT_EQ(c.substr(c.rfind(' ')), " -5000");
    SOUND_start_stop(0);
    // The prefix has no slot number, so it counts the stops of all slots against the loops
    // started.
    EXPECT_EQ(snd_calls_of("stop").size(), plays.size());
    for (int s = 0; s < SND_SLOTS; s++) EXPECT_EQ(snd.buffer_playing[s], 0) << s;
}

}  // namespace
