// The user's cockpit aural cues: radio chatter timing, ATC and carrier calls,
// the ground-proximity voice and height callouts, marker lamps and tones,
// the autopilot-disconnect tone, the stall and gear horns, the low-rotor
// warning, and the horns' state across a loss of avionics power.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/flightmodel/fm_cues_calls.h"
#include "tests/flightmodel/fm_frame_calls.h"
#include "tests/flightmodel/fm_ground_fixture.h"
#include "world/world.h"

namespace {

using slots = std::vector<int>;
using calls = std::vector<std::string>;

// Drives FM_aural_cues one frame at a time and checks what it plays, stops or calls. A test sets
// the aircraft, panel and clock globals, runs a frame and reads two logs: fm_sounds for the sounds
// started, by slot, and fm_cue_calls for the other calls as text. The cue code remembers things
// between frames, such as the last height and whether a horn sounds, so the order of frames
// matters. Table tests call SetUp again for each row to start from a known state; derived fixtures
// add the equipment their cue needs.
class Cues : public ::testing::Test {
protected:
    void SetUp() override
    {
        fm_fixture_aircraft();
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
        std::memset(static_cast<void*>(&atc), 0, sizeof atc);
        std::memset(static_cast<void*>(&fpl), 0, sizeof fpl);
        // as a flight start leaves them: the marker tones and the gear horn armed
        nav.marker_audio_working = nav.gear_audio_working = 1;
        // Has to come after nav is zeroed, as do the armed flags above, or the memset would wipe
        // them.
        for (int* m : {&nav.mode_thro, &nav.mode_hdng, &nav.mode_alt_, &nav.mode_hnav, &nav.mode_vnav}) *m = 9;
        env.planet = 0;
        stl.verbal_timeout = 0.0f;
        msc.radio_busy_fac = 0.0f;
        mnw.radio_chatter_on = 0;
        mnw.eq_pfc_centercon = mnw.eq_pfc_switches = 0;
        mnw.puff1 = mnw.puff02 = mnw.puff05 = mnw.puff40 = 0;
        mnw.real_time = 0.0f;
        mnw.totl_time = 0.0f;
        // Drops what the cue code remembers from earlier frames. Without it a second SetUp in the
        // same test would inherit the last row's heights and horns.
        FM_reset_cues_state();
        clear();
    }
    static void clear()
    {
        // Both logs go together, so that a later check sees only what happened since this point.
        fm_sounds.clear();
        fm_cue_calls.clear();
    }
    static slots played()
    {
        // Keeps the order of play and any repeats, so comparing with a list also checks sequence
        // and count.
        slots s;
        for (const fm_sound_call& c : fm_sounds) s.push_back(c.index);
        return s;
    }
};

// ---------------------------------------------------------------------------
// Radio chatter
// ---------------------------------------------------------------------------
class Chatter : public Cues {
protected:
    void SetUp() override
    {
        Cues::SetUp();
        mnw.radio_chatter_on = 1;
        nav.audio_sel = 10;
    }
    // Frames every 0.05 s of real time from 0 to `until`; the times at
    // which chatter played.
    static std::vector<float> listen(float until)
    {
        std::vector<float> times;
        // Time is worked out from the frame number rather than added up, so rounding does not
        // build up over 1500 s, which is 30000 frames.
        for (int n = 0; float(n) * 0.05f <= until; n++) {
            mnw.real_time = float(n) * 0.05f;
            // The log is not cleared between frames; the entries beyond the old size are the ones
            // this frame added, and each gets the frame's time.
            const size_t before = fm_sounds.size();
            FM_aural_cues();
            for (size_t k = before; k < fm_sounds.size(); k++) {
                EXPECT_GE(fm_sounds[k].index, 71);
                EXPECT_LE(fm_sounds[k].index, 120);
                times.push_back(mnw.real_time);
            }
        }
        return times;
    }
};

TEST_F(Chatter, FirstBetween5And30SecondsThenAsBusyAsTheFrequency)
{
    struct row {
        float busy;
        float lo, hi;  // wait between sounds, s
        float listen_s;
    };
    // The wait limits run in a straight line between the quiet and the busy frequency. At 0.5 they
    // are halfway: (1 + 30) / 2 = 15.5 s and (4 + 120) / 2 = 62 s. The listening times leave ample
    // room for five sounds: at busy 0 the slowest case needs about 30 + 4 * 120 = 510 s of the
    // 1500.
    const row rows[] = {{1.0f, 1.0f, 4.0f, 120.0f}, {0.0f, 30.0f, 120.0f, 1500.0f}, {0.5f, 15.5f, 62.0f, 600.0f}};
    for (const row& r : rows) {
        for (uint32_t seed : {1u, 7u, 12345u, 0xdeadbeefu}) {
            SCOPED_TRACE(testing::Message() << "busy " << r.busy << " seed " << seed);
            SetUp();
            msc.radio_busy_fac = r.busy;
            nav.audio_sel = seed % 2 ? 10 : 11;
            // Fixing the seed after SetUp makes each pair of row and seed repeatable on its own,
            // whatever ran before it.
            hl_rand_set_state(seed);
            const std::vector<float> t = listen(r.listen_s);
            ASSERT_GE(t.size(), 5u);
            EXPECT_GE(t[0], 5.0f);
            // A sound can start only on a frame, so it may come up to 0.05 s after its wait is
            // over. The upper limits here and below allow for that.
            EXPECT_LE(t[0], 30.05f);
            for (size_t k = 1; k < t.size(); k++) {
                EXPECT_GE(t[k] - t[k - 1], r.lo);
                EXPECT_LE(t[k] - t[k - 1], r.hi + 0.051f);
            }
        }
    }
}

TEST_F(Chatter, NeverWhileSomethingElseHasTheFrequency)
{
    struct row {
        const char* what;
        void (*set)();
    };
    // Each row spoils one condition of an otherwise busy frequency. Functions are used instead of
    // values because each row touches a different global.
    const row rows[] = {
        {"chatter switched off", [] { mnw.radio_chatter_on = 0; }},
        {"listening to NAV 1", [] { nav.audio_sel = 0; }},
        {"listening to ADF 2", [] { nav.audio_sel = 3; }},
        {"on Mars", [] { env.planet = 1; }},
        {"a message showing", [] { stl.verbal_timeout = 1e6f; }},
        {"a flight plan on file", [] { fpl.onfile = 1; }},
        {"a flight plan activated", [] { fpl.activated = 1; }},
        {"ATC vectors", [] { atc.vectors_in_progress = 1; }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        msc.radio_busy_fac = 1.0f;
        // Applied after SetUp, which would otherwise undo it. At busy 1 the first sound is due
        // within about 30 s and the others at most about 4 s apart, so 200 s of silence cannot be
        // chance.
        r.set();
        EXPECT_TRUE(listen(200.0f).empty());
    }
}

// ---------------------------------------------------------------------------
// ATC and carrier calls
// ---------------------------------------------------------------------------
TEST_F(Cues, AtcAndCarrierCallsAtTheirRates)
{
    struct row {
        const char* what;
        int puff1, puff02, onfile, activated, vectors;
        calls expect;
    };
    // The plan call needs the puff1 flag with a plan both filed and activated; the vectors call
    // needs puff1 and vectors in progress; LSO depends on puff02 alone. When several are due in
    // one frame, their order is checked too.
    const row rows[] = {
        {"no rate flag", 0, 0, 1, 1, 1, {}},
        {"plan filed and activated", 1, 0, 1, 1, 0, {"plan 0"}},
        {"plan filed only", 1, 0, 1, 0, 0, {}},
        {"plan activated only", 1, 0, 0, 1, 0, {}},
        {"vectors", 1, 0, 0, 0, 1, {"respond request ILS IBFI"}},
        {"plan and vectors", 1, 0, 1, 1, 1, {"plan 0", "respond request ILS IBFI"}},
        {"five-second flag", 0, 1, 0, 0, 0, {"LSO"}},
        {"both flags", 1, 1, 1, 1, 1, {"plan 0", "respond request ILS IBFI", "LSO"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        // The expected reply carries this text, and SetUp zeroes atc, so it has to be written
        // again for every row.
        std::strcpy(atc.command_string, "request ILS IBFI");
        mnw.puff1 = r.puff1;
        mnw.puff02 = r.puff02;
        fpl.onfile = r.onfile;
        fpl.activated = r.activated;
        atc.vectors_in_progress = r.vectors;
        FM_aural_cues();
        EXPECT_EQ(fm_cue_calls, r.expect);
    }
}

// ---------------------------------------------------------------------------
// Ground-proximity voice and callouts
// ---------------------------------------------------------------------------
class Callouts : public Cues {
protected:
    void SetUp() override
    {
        Cues::SetUp();
        veh[0].warn1_EQ = 1;
        stg.warn_bb = 1;
        veh[0].h_eqlbm = 1.5f;
    }
    // One 2-s check at h feet above the gear's resting height; the slots played.
    static slots check(float h_ft, int on_ground = 0, int puff05 = 1)
    {
        clear();
        // Turns feet above the resting height into metres above ground: 900 ft is about 274.3 m,
        // plus the 1.5 m of h_eqlbm gives 275.8 m.
        flt[0].y_agl_mtr = h_ft / con.mtrstoft + veh[0].h_eqlbm;
        flt[0].onground_all = on_ground;
        mnw.puff05 = puff05;
        FM_aural_cues();
        return played();
    }
};

TEST_F(Callouts, EachHeightOnceOnTheWayDown)
{
    struct step {
        float h_ft;
        int on_ground, puff05;
        slots expect;
    };
    struct row {
        const char* what;
        std::vector<step> steps;
    };
    // A callout belongs to passing its height downwards between two checks. From 1200 to 900 ft
    // gives slot 53, and staying at 900 gives nothing more until a climb above that height arms it
    // again. A drop past two heights plays both, the higher first. In the last row the 900 ft
    // frame without the flag is not remembered, so the next check still compares with 1200 ft.
    const row rows[] = {
        {"1200 to 900 ft, stay, climb, descend again",
         {{1200, 0, 1, {}}, {900, 0, 1, {53}}, {900, 0, 1, {}}, {950, 0, 1, {}}, {1100, 0, 1, {}}, {900, 0, 1, {53}}}},
        {"500 and 400 in one check", {{1200, 0, 1, {}}, {600, 0, 1, {53}}, {350, 0, 1, {54, 55}}}},
        {"the first check low calls every height above",
         {{45, 0, 1, {53, 54, 55, 56, 57, 58, 59}}, {5, 0, 1, {60, 61, 62, 63}}}},
        {"on the ground nothing, but the heights are followed",
         {{1200, 0, 1, {}}, {900, 1, 1, {}}, {900, 0, 1, {}}, {1100, 1, 1, {}}, {900, 0, 1, {53}}}},
        {"only at the 2-s checks", {{1200, 0, 1, {}}, {900, 0, 0, {}}, {900, 0, 1, {53}}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // After the reset no earlier height is known, which is why a first check at 45 ft counts
        // as a descent past everything above it.
        SetUp();
        for (size_t k = 0; k < r.steps.size(); k++) {
            SCOPED_TRACE(k);
            const step& s = r.steps[k];
            EXPECT_EQ(check(s.h_ft, s.on_ground, s.puff05), s.expect);
        }
    }
}

TEST_F(Callouts, VoicePriorityAndEquipment)
{
    struct row {
        const char* what;
        int warn1, warn2, warn_bb, pullup, sink, gear;
        slots expect;
    };
    // Only one voice message plays per check, even with all three conditions raised. Either of the
    // two equipment flags is enough, as the gear row with warn2 alone shows.
    const row rows[] = {
        {"pull up first", 1, 0, 1, 1, 1, 1, {47}},
        {"then sink rate", 1, 0, 1, 0, 1, 1, {46}},
        {"then gear", 0, 1, 1, 0, 0, 1, {48}},
        {"nothing raised", 1, 1, 1, 0, 0, 0, {}},
        {"voice switched off", 1, 0, 0, 1, 1, 1, {}},
        {"no warning equipment", 0, 0, 1, 1, 1, 1, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        veh[0].warn1_EQ = r.warn1;
        veh[0].warn2_EQ = r.warn2;
        stg.warn_bb = r.warn_bb;
        stg.BB_pullup = r.pullup;
        stg.BB_sinkrate = r.sink;
        stg.BB_gear = r.gear;
        // 5000 ft is above the callout heights, so whatever plays can only be the voice message.
        EXPECT_EQ(check(5000.0f), r.expect);
    }
}

TEST_F(Callouts, NoCalloutsWithoutTheEquipment)
{
    veh[0].warn1_EQ = 0;
    EXPECT_EQ(check(1200), slots{});
    // This low check is what gives the next one its meaning: had 50 ft been remembered, going to
    // 900 ft would be a climb and stay silent.
    EXPECT_EQ(check(50), slots{});
    // the heights were not followed meanwhile: the first check with the
    // equipment calls what lies above
    veh[0].warn1_EQ = 1;
    EXPECT_EQ(check(900), (slots{53}));
}

// ---------------------------------------------------------------------------
// Marker beacons
// ---------------------------------------------------------------------------
class Markers : public Cues {
protected:
    void SetUp() override
    {
        Cues::SetUp();
        nav.marker_aud = 1;
        nav.marker_audio_working = 1;
    }
    // One frame at simulated time t; the slots played.
    static slots frame(float t)
    {
        clear();
        mnw.totl_time = t;
        FM_aural_cues();
        return played();
    }
};

TEST_F(Markers, LampPatternsAndTonesOverEachMarker)
{
    struct row {
        const char* what;
        int om, mm, im;
        const char* om_lamp;  // phases 0 ... 8
        const char* mm_lamp;
        const char* im_lamp;
        slots tones;  // in one 0.9-s cycle
    };
    // Character k of a lamp string is the lamp at phase k, each phase lasting 0.1 s. Each run of
    // 1s is one flash and brings one tone as it starts. The middle marker has a short flash from
    // phase 0 with tone 67 and a long one from phase 3 with tone 68.
    const row rows[] = {
        {"outer", 1, 0, 0, "111110000", "000000000", "000000000", {66}},
        {"middle", 0, 1, 0, "000000000", "110111110", "000000000", {67, 68}},
        {"inner", 0, 0, 1, "000000000", "000000000", "110110110", {69, 69, 69}},
        {"none", 0, 0, 0, "000000000", "000000000", "000000000", {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        nav.ovr_OM = r.om;
        nav.ovr_MM = r.mm;
        nav.ovr_IM = r.im;
        for (int cycle = 0; cycle < 3; cycle++) {
            std::string om, mm, im;
            slots tones;
            for (int ph = 0; ph < 9; ph++) {
                // tenths of a second, just off the rounding edge
                for (float within : {-0.04f, 0.0f, 0.04f}) {
                    // Ten whole cycles are added, which moves the clock to 9.0 s without changing
                    // the phase. Cycle 1, phase 2 is 1.1 + 9.0 = 10.1 s; the samples at 10.06 and
                    // 10.14 s still round to tenth 101, and 101 mod 9 is 2.
                    const slots s = frame(float(cycle * 9 + ph) * 0.1f + 10.0f * 0.9f + within);
                    tones.insert(tones.end(), s.begin(), s.end());
                }
                // Read once per phase, after its last sample, while tones are gathered from all
                // three; a tone repeated within a flash would therefore show up as an extra entry.
                om += char('0' + nav.OM_lit);
                mm += char('0' + nav.MM_lit);
                im += char('0' + nav.IM_lit);
            }
            EXPECT_EQ(om, r.om_lamp);
            EXPECT_EQ(mm, r.mm_lamp);
            EXPECT_EQ(im, r.im_lamp);
            EXPECT_EQ(tones, r.tones);
        }
    }
}

TEST_F(Markers, InnerMarkerFlashesThreeTimesInEachCycle)
{
    nav.ovr_IM = 1;
    std::vector<float> on, off, tones;
    int was = 0;
    for (int n = 0; n < 180; n++) {  // 1.8 s in frames of 0.01 s
        // The odd 0.003 s keeps the frames off the rounding edges. The window opens at tenth 200
        // and closes at tenth 218, both phase 2 of the cycle and dark, so it holds two full cycles
        // with six whole flashes.
        const float t = 20.003f + float(n) * 0.01f;
        const slots s = frame(t);
        if (!s.empty()) tones.push_back(t);
        if (nav.IM_lit && !was) on.push_back(t);
        if (!nav.IM_lit && was) off.push_back(t);
        // Remembering the last frame's lamp turns its level into edges: lit now but not before is
        // a start, the reverse an end.
        was = nav.IM_lit;
    }
    ASSERT_EQ(on.size(), 6u);
    // The same times exactly: a tone has to fall in the very frame in which the lamp comes on.
    EXPECT_EQ(tones, on);
    // Edges are seen only at frames of 0.01 s, so a measured gap can be off by one frame; the rest
    // of the tolerance is for rounding.
    for (size_t k = 0; k + 1 < on.size(); k++) EXPECT_NEAR(on[k + 1] - on[k], 0.3f, 0.0101f);
    // the window starts dark, so each flash ends after its own start
    ASSERT_EQ(off.size(), 6u);
    for (size_t k = 0; k < on.size(); k++) EXPECT_NEAR(off[k] - on[k], 0.2f, 0.0101f);
}

TEST_F(Markers, TonesNeedTheAudioSwitchAndComeBackAfterASilence)
{
    nav.ovr_OM = 1;
    nav.marker_aud = 0;
    EXPECT_EQ(frame(0.0f), slots{});
    EXPECT_EQ(nav.OM_lit, 1);  // the lamp lights all the same

    // silenced from the panel over the marker: stays silent while over it
    nav.marker_aud = 1;
    // At 0.7 s the outer lamp is in a dark phase. This matters because 0.9 s is phase 0 again,
    // where a new flash would bring a tone if it were not silenced.
    frame(0.7f);
    nav.marker_audio_working = 0;
    EXPECT_EQ(frame(0.9f), slots{});
    EXPECT_EQ(nav.marker_audio_working, 0);
    // Dark again at phase 6, so that 1.8 s starts another flash and tests the silence a second
    // time.
    frame(1.5f);
    EXPECT_EQ(frame(1.8f), slots{});

    // over no marker the silence is lifted, and the next marker sounds
    nav.ovr_OM = 0;
    frame(2.0f);
    EXPECT_EQ(nav.marker_audio_working, 1);
    nav.ovr_MM = 1;
    // 2.7 s is three whole cycles, hence phase 0, where the middle marker starts its first flash
    // and tone.
    EXPECT_EQ(frame(2.7f), slots{67});
}

// ---------------------------------------------------------------------------
// Autopilot disconnect, horns, low rotor
// ---------------------------------------------------------------------------
TEST_F(Cues, AutopilotDisconnectTone)
{
    struct row {
        const char* what;
        int centercon, switches;
        slots tone;
    };
    const row rows[] = {
        {"no flight console", 0, 0, {52}},
        {"console centre console", 1, 0, {}},
        {"console switch panel", 0, 1, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        mnw.eq_pfc_centercon = r.centercon;
        mnw.eq_pfc_switches = r.switches;
        // A value that cannot be mistaken for the time of a disconnect, so the 41.0 below must
        // have been written by the cue code.
        nav.auto_disc_timeout = -1.0f;
        nav.mode_fdir = 2;
        nav.mode_hdng = 11;
        mnw.totl_time = 40.0f;
        // This frame lets the cue code see the autopilot engaged; the tone comes from the change
        // in the next frame, not from the state itself.
        FM_aural_cues();
        EXPECT_EQ(played(), slots{});
        // the flight director alone does not fly the aircraft
        nav.mode_fdir = 1;
        mnw.totl_time = 41.0f;
        FM_aural_cues();
        EXPECT_EQ(played(), r.tone);
        // The time of the disconnect is noted even in the rows where a console keeps the tone
        // silent.
        EXPECT_EQ(nav.auto_disc_timeout, 41.0f);
        clear();
        mnw.totl_time = 42.0f;
        FM_aural_cues();
        EXPECT_EQ(played(), slots{});
        // Still 41 and not 42: the disconnect is handled once, not in each frame that follows it.
        EXPECT_EQ(nav.auto_disc_timeout, 41.0f);
    }
}

TEST_F(Cues, StallHornStartsAndStopsOnEdges)
{
    veh[0].has_stallwarn = 1;
    // Only changes act: the horn starts when the warning goes from 0 to 1 and is stopped when it
    // goes back. The last frame shows that it can start again after a stop.
    const struct {
        int warning;
        slots start;
        calls stop;
    } frames[] = {
        {0, {}, {}},
        {1, {34}, {}},
        {1, {}, {}},
        {1, {}, {}},
        {0, {}, {"stop 34"}},
        {0, {}, {}},
        {1, {34}, {}},
    };
    for (size_t k = 0; k < std::size(frames); k++) {
        SCOPED_TRACE(k);
        clear();
        flt[0].stall_warning = frames[k].warning;
        FM_aural_cues();
        EXPECT_EQ(played(), frames[k].start);
        EXPECT_EQ(fm_cue_calls, frames[k].stop);
    }
    // an aircraft without a stall horn stays silent
    SetUp();
    flt[0].stall_warning = 1;
    FM_aural_cues();
    EXPECT_EQ(played(), slots{});
}

class GearHorn : public Cues {
protected:
    void SetUp() override
    {
        Cues::SetUp();
        veh_struct& v = veh[0];
        // With both throttles at 0.8 and flaps up, an equipped aircraft with its gear handle up is
        // silent. Tests start from here and add one cause at a time.
        v.num_engines = 2;
        v.warn_gear_EQ = 1;
        v.gear_retract = 1;
        flt[0].gear_handle = 0;
        flt[0].CONT_thro_use[0] = flt[0].CONT_thro_use[1] = 0.8f;
        flt[0].flap_rqst = 0.0f;
    }
};

TEST_F(GearHorn, WhenItSounds)
{
    struct row {
        const char* what;
        float thro0, thro1, flaps;
        int handle, equipped, retract;
        bool horn;
    };
    // Either cause is enough, one throttle at zero or the flaps past their limit, but only with
    // the handle up, a horn fitted and gear that retracts. The limits are sharp: a throttle of
    // 0.01 is already silent, and flaps at 0.67 are silent where 0.68 sounds.
    const row rows[] = {
        {"both throttles up, flaps up", 0.8f, 0.8f, 0.0f, 0, 1, 1, false},
        {"one throttle of the twin at idle", 0.8f, 0.0f, 0.0f, 0, 1, 1, true},
        {"throttle just above idle", 0.8f, 0.01f, 0.0f, 0, 1, 1, false},
        {"flaps beyond two thirds", 0.8f, 0.8f, 0.68f, 0, 1, 1, true},
        {"flaps at 0.67", 0.8f, 0.8f, 0.67f, 0, 1, 1, false},
        {"gear handle down", 0.0f, 0.0f, 1.0f, 1, 1, 1, false},
        {"no gear horn fitted", 0.0f, 0.0f, 1.0f, 0, 0, 1, false},
        {"fixed gear", 0.0f, 0.0f, 1.0f, 0, 1, 0, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        flt[0].CONT_thro_use[0] = r.thro0;
        flt[0].CONT_thro_use[1] = r.thro1;
        flt[0].flap_rqst = r.flaps;
        flt[0].gear_handle = r.handle;
        veh[0].warn_gear_EQ = r.equipped;
        veh[0].gear_retract = r.retract;
        FM_aural_cues();
        EXPECT_EQ(played(), r.horn ? slots{35} : slots{});
    }
}

TEST_F(GearHorn, PanelSilenceHoldsUntilTheCauseHasGone)
{
    flt_struct& f = flt[0];
    f.CONT_thro_use[1] = 0.0f;
    FM_aural_cues();
    EXPECT_EQ(played(), slots{35});

    clear();
    nav.gear_audio_working = 0;  // silenced from the panel
    // The panel only clears the flag; the cue code notices it in its next frame and stops the horn
    // there.
    FM_aural_cues();
    EXPECT_EQ(fm_cue_calls, calls{"stop 35"});
    // flaps out as well: still silent
    clear();
    f.flap_rqst = 1.0f;
    FM_aural_cues();
    // The first cause goes while the second, the flaps, remains. The silence has to last until no
    // cause is left, not just until the one that started the horn has gone.
    f.CONT_thro_use[1] = 0.8f;
    FM_aural_cues();
    EXPECT_EQ(played(), slots{});
    EXPECT_EQ(nav.gear_audio_working, 0);

    // throttles up and flaps back to two thirds: the horn is armed again
    f.flap_rqst = 0.6f;
    // No cause is left now, so this frame sets the flag again without sounding anything; the next
    // idle throttle then starts the horn afresh.
    FM_aural_cues();
    EXPECT_EQ(nav.gear_audio_working, 1);
    EXPECT_EQ(played(), slots{});
    f.CONT_thro_use[0] = 0.0f;
    FM_aural_cues();
    EXPECT_EQ(played(), slots{35});
}

TEST_F(Cues, LowRotorWarningEveryFiveSeconds)
{
    struct row {
        const char* what;
        int equipped, puff02;
        float rotor;
        int warning;  // -1: left as it was
        slots tone;
    };
    const row rows[] = {
        {"below minimum green", 1, 1, 20.0f, 1, {52}},
        {"at minimum green", 1, 1, 30.0f, 0, {}},
        {"between the five-second flags", 1, 0, 20.0f, -1, {}},
        {"no warning fitted", 0, 1, 20.0f, -1, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        veh[0].warn_lorot_EQ = r.equipped;
        veh[0].RSC_mingreen_PROP = 30.0f;
        flt[0].POINT_tac_rad[0] = r.rotor;
        // 7 is neither of the results 0 and 1, so finding it afterwards proves that the warning
        // was not written in that frame.
        flt[0].lo_rotor_warning = 7;
        mnw.puff02 = r.puff02;
        FM_aural_cues();
        EXPECT_EQ(flt[0].lo_rotor_warning, r.warning < 0 ? 7 : r.warning);
        slots s = played();
        EXPECT_EQ(s, r.tone);
    }
}

// Through the frame step: without avionics power nothing runs, so a horn
// that was sounding keeps sounding until power returns and the next edge
// stops it.
TEST_F(Cues, HornKeepsSoundingWhileTheAvionicsAreOff)
{
    fm_frame_recording = false;
    std::memset(static_cast<void*>(&morse), 0, sizeof morse);
    std::memset(static_cast<void*>(&net), 0, sizeof net);
    mnw.puff20 = 0;
    mnw.replay_mode = 0;
    veh[0].num_engines = 0;
    veh[0].has_stallwarn = 1;
    stg.battery = 1;
    // With the battery switch on, the supply comes from the battery charges, and slot 0 counts
    // even with no engines. This one value therefore sets the supply ratio for the frame step.
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].update_type = 3;  // moved by a plug-in: the frame step adds no motion
    flt[0].q[0] = 1.0f;
    stg.avionics = 1;
    flt[0].stall_warning = 1;
    PLANE_math_in_flight(0);
    EXPECT_EQ(played(), slots{34});

    struct step {
        int avionics;
        float supply;
        calls expect;
    };
    // Power is missing in two different ways, first with the avionics switch off and a full
    // battery, then with the switch on and a supply of only 0.05. Neither frame may stop the horn;
    // the third, with both present, does.
    const step steps[] = {{0, 1.0f, {}}, {1, 0.05f, {}}, {1, 1.0f, {"stop 34"}}};
    // The warning ends before the first unpowered frame, so the change happens while nobody is
    // looking. The stop still comes later because the cue code compares with what it last saw
    // itself.
    flt[0].stall_warning = 0;
    for (const step& s : steps) {
        SCOPED_TRACE(testing::Message() << "avionics " << s.avionics << " supply " << s.supply);
        clear();
        stg.avionics = s.avionics;
        flt[0].ENGN_bat_volt[0] = s.supply;
        PLANE_math_in_flight(0);
        EXPECT_EQ(fm_cue_calls, s.expect);
    }
}

}  // namespace
