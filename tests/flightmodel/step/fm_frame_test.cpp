// The per-aircraft frame step: which motion update runs for which slot,
// attached weapons, geographic position, "SNAP" packets, lights, propeller
// discs and the avionics gate of the cockpit sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_path.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/flightmodel/fm_frame_calls.h"
#include "tests/flightmodel/fm_ground_fixture.h"

namespace {

using calls = std::vector<std::string>;

// Runs PLANE_math_in_flight for one aircraft slot at a time and checks what the step did from
// three traces: the calls recorded in fm_frame_calls, the packets in fm_sends and the fields left
// in flt. Tests set update types, frame flags and supply in the global records before the call.
// Where several cases share a test and look at the recordings, fm_frame_record_start must run
// between them, or calls of the earlier case would be counted again. The last test needs no step
// and checks the table of failure-slot names.
class FrameStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        fm_fixture_aircraft();
        veh[0].num_engines = 0;  // the supply is the battery of engine slot 0
        std::memset(static_cast<void*>(&net), 0, sizeof net);
        std::memset(static_cast<void*>(pat.snap), 0, sizeof pat.snap);
        pat.warn.clear();
        pat.text.clear();
        env.planet = 0;
        env.lat_sou = -1.0f;  // region reference point at 0 N, 1.5 E
        env.lon_wes = 0.0f;
        mnw.replay_mode = 0;
        mnw.paused = 0;
        mnw.top_win = 0;
        mnw.prd_FM = 0.1f;
        mnw.prd_UI = 0.5f;
        // With the frame flags down, snapshots and effects stay silent until a test raises the
        // flag it needs.
        mnw.puff1 = mnw.puff20 = mnw.puff40 = mnw.puff02 = mnw.puff05 = 0;
        for (flt_struct& f : flt) f.q[0] = 1.0f;
        supply(1.0f);
        stg.avionics = 1;
        FM_reset_replay_state();
        fm_frame_record_start();
        fm_sounds.clear();
    }
    // The recording flag is global, so left on it would go on recording in tests outside this
    // fixture.
    void TearDown() override { fm_frame_recording = false; }

    // Switches the battery on and sets its voltage ratio in the user's record. The tests place the
    // limit at 0.1: a ratio of 0.11 is enough, 0.1 is not.
    static void supply(float ratio)
    {
        stg.battery = 1;
        flt[0].ENGN_bat_volt[0] = ratio;
    }
    // The recorded calls among `names` only, in order.
    static calls only(std::initializer_list<const char*> names)
    {
        // Matches by prefix, so "fullsim" finds both "fullsim1 0" and "fullsim2 0". The result
        // follows the order of the recording and not the order of the names, which lets a test
        // check the sequence of calls.
        calls out;
        for (const std::string& c : fm_frame_calls)
            for (const char* n : names)
                if (c.rfind(n, 0) == 0) out.push_back(c);
        return out;
    }
};

// ---------------------------------------------------------------------------
// Motion by update type
// ---------------------------------------------------------------------------
TEST_F(FrameStep, EachUpdateTypeRunsItsOwnMotion)
{
    struct row {
        const char* what;
        int p, type, replay;
        calls expect;
        bool moves;  // dead-reckoned along vx
    };
    // Covers update types 0 to 3, live and in a replay where the replay matters. A replay takes
    // away the full simulation and the AI step but leaves def_angles, while a network aircraft is
    // dead-reckoned in both cases.
    const row rows[] = {
        {"network aircraft", 3, 2, 0, {"def_angles 3"}, true},
        {"network aircraft in replay", 5, 2, 7, {"def_angles 5"}, true},
        {"user live", 0, 0, 0, {"fullsim1 0", "def_angles 0", "fullsim2 0"}, false},
        {"user in replay", 0, 0, 7, {"def_angles 0"}, false},
        {"traffic live", 4, 1, 0, {"AI 4", "def_angles 4"}, false},
        {"traffic in replay", 4, 1, 7, {"def_angles 4"}, false},
        {"plug-in driven", 6, 3, 0, {"def_angles 6"}, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        fm_frame_record_start();
        flt_struct& f = flt[r.p];
        f.update_type = r.type;
        f.vx = 10.0f;
        f.dob_x = 0.0;
        mnw.replay_mode = r.replay;
        // Cleared so that the value a replay leaves behind can be told from an untouched one.
        pat.lotime = 0.0f;
        PLANE_math_in_flight(r.p);
        EXPECT_EQ(only({"fullsim", "AI", "def_angles"}), r.expect);
        // Both factors are widened before multiplying, because the comparison is exact and a
        // product rounded in float could differ in the last digits. The distance is 10 x 0.1,
        // about one metre.
        EXPECT_EQ(f.dob_x, r.moves ? double(f.vx) * double(mnw.prd_FM) : 0.0);
        // the replay ran exactly for the user's aircraft in a replay (the
        // empty ring leaves its start time at "none")
        const bool replayed = r.type == 0 && r.replay != 0;
        EXPECT_EQ(pat.lotime, replayed ? 999999.9f : 0.0f);
    }
}

TEST_F(FrameStep, OtherAircraftCarryTheirWeaponsUntilReleasedFreeFlyersLeave)
{
    struct wpn_case {
        int type, free_flyer, action_mode;
    };
    // Slot 0 is empty, and slot 4 has both free_flyer and action_mode set, which marks a released
    // weapon that flies by itself. Either flag alone leaves the weapon attached, so slots 1 to 3
    // are carried along.
    const wpn_case w[] = {{0, 0, 0}, {5, 0, 0}, {5, 1, 0}, {5, 0, 1}, {5, 1, 1}};
    for (int p : {0, 2}) {
        for (int k = 0; k < 5; k++) {
            veh[p].wpn[k].type = w[k].type;
            veh[p].wpn[k].free_flyer = w[k].free_flyer;
            veh[p].wpn[k].action_mode = w[k].action_mode;
        }
        veh[p].wpn[23].type = 1;
        veh[p].wpn[24].type = 1;  // past the usable slots
        // Both aircraft get the same type, so the different outcome for slot 0 comes from its
        // being the user's slot and not from the update type.
        flt[p].update_type = 1;
    }
    PLANE_math_in_flight(2);
    // Slot 23 is the last one served; the weapon in slot 24 must be passed over although its type
    // is set.
    EXPECT_EQ(only({"attach"}), (calls{"attach 2 1", "attach 2 2", "attach 2 3", "attach 2 23"}));
    fm_frame_record_start();
    PLANE_math_in_flight(0);
    EXPECT_TRUE(only({"attach"}).empty()) << "the user's weapons move with its integrator";
}

// ---------------------------------------------------------------------------
// Geographic position
// ---------------------------------------------------------------------------
TEST_F(FrameStep, LongitudeComesOutWithinTheHalfCircleAndFloatsCopyTheDoubles)
{
    struct row {
        float lon_wes;  // the reference lies 1.5 degrees east of it
        double x;
        double expect_lon;
    };
    const double R = con.planet_rad;
    const double deg = 180.0 / M_PI;
    // The angle at the planet's centre between the reference point and a point 200 km along the
    // tangent plane, about 1.8 degrees for an earth-sized radius.
    const double d = std::asin(200000.0 / std::sqrt(R * R + 200000.0 * 200000.0)) * deg;
    // In the first row the reference sits at 178.5 + 1.5 = 180, so 1.8 degrees further east must
    // read about -178.2 and not 181.8. The second row mirrors this at -180, and the third needs no
    // wrap.
    const row rows[] = {
        {178.5f, 200000.0, 180.0 + d - 360.0},     // east across the antimeridian
        {-181.5f, -200000.0, -180.0 - d + 360.0},  // west across it
        {10.0f, 200000.0, 11.5 + d},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.lon_wes);
        env.lon_wes = r.lon_wes;
        flt_struct& f = flt[1];
        // Type 3 has no motion of its own here, so the position set below reaches the conversion
        // unchanged.
        f.update_type = 3;
        f.dob_x = r.x;
        f.dob_y = 0.0;
        f.dob_z = 0.0;
        PLANE_math_in_flight(1);
        EXPECT_GE(f.dob_lon, -180.0);
        EXPECT_LE(f.dob_lon, 180.0);
        EXPECT_NEAR(f.dob_lon, r.expect_lon, 1e-9);
        EXPECT_NEAR(f.dob_lat, 0.0, 1e-9);
        // The point lies on a flat plane touching the sphere, so its height above the sphere grows
        // with distance: roughly x squared over 2R, some 3100 m at 200 km.
        EXPECT_NEAR(f.dob_ele, std::sqrt(R * R + r.x * r.x) - R, 1e-6);
        // Exact comparison is right here: the float fields must be the plain conversions of the
        // final doubles, so copies taken before the longitude was wrapped would fail.
        EXPECT_EQ(f.dat_x, float(f.dob_x));
        EXPECT_EQ(f.dat_y, float(f.dob_y));
        EXPECT_EQ(f.dat_z, float(f.dob_z));
        EXPECT_EQ(f.dat_lat, float(f.dob_lat));
        EXPECT_EQ(f.dat_lon, float(f.dob_lon));
        EXPECT_EQ(f.dat_ele, float(f.dob_ele));
    }
}

// ---------------------------------------------------------------------------
// Network snapshots
// ---------------------------------------------------------------------------
TEST_F(FrameStep, SnapshotsGoToThePeersThatTakeThatAircraftAtItsRate)
{
    struct row {
        const char* what;
        std::vector<int> peers;  // used and resolved
        int p;
        int puff20, puff1;
        std::vector<int> to;  // peer slots sent to, in order
    };
    // The user's aircraft goes out on puff20 and other aircraft on puff1. The two mixed rows probe
    // the edges of the peer ranges: 0 and 8 take the user's aircraft alone, 9, 13 and 18 take
    // traffic as well, and 14 and 19 take nothing.
    const row rows[] = {
        {"player peer, user at 20 Hz", {3}, 0, 1, 0, {3}},
        {"player peer, user off its rate", {3}, 0, 0, 1, {}},
        {"player peer never gets traffic", {3}, 2, 1, 1, {}},
        {"monitor gets the user at 20 Hz", {10}, 0, 1, 0, {10}},
        {"monitor gets traffic once a second", {10}, 2, 0, 1, {10}},
        {"traffic off its rate", {10}, 2, 1, 0, {}},
        {"instructor station gets traffic", {18}, 1, 0, 1, {18}},
        {"own roles get nothing", {14, 15, 16, 17}, 0, 1, 1, {}},
        {"own roles get nothing, traffic", {14, 15, 16, 17}, 1, 1, 1, {}},
        {"all at once", {0, 8, 9, 13, 14, 18, 19}, 0, 1, 0, {0, 8, 9, 13, 18}},
        {"all at once, traffic", {0, 8, 9, 13, 14, 18, 19}, 7, 0, 1, {9, 13, 18}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Wipes the peers of the row before, which would otherwise still receive packets.
        std::memset(static_cast<void*>(&net), 0, sizeof net);
        for (int k : r.peers) net.use_ip[k] = net.got_ip[k] = 1;
        mnw.puff20 = r.puff20;
        mnw.puff1 = r.puff1;
        flt[r.p].update_type = 3;
        fm_frame_record_start();
        PLANE_math_in_flight(r.p);
        std::vector<int> to;
        for (const fm_send_call& s : fm_sends) {
            to.push_back(s.slot);
            EXPECT_EQ(s.label, "SNAP");
            EXPECT_EQ(s.length, 260);
            EXPECT_EQ(s.aircraft, r.p);
        }
        // Compares the whole list, so a peer served twice or out of slot order fails too.
        EXPECT_EQ(to, r.to);
    }
}

TEST_F(FrameStep, UnresolvedOrUnusedPeersGetNothing)
{
    // Both rates are up, so nothing but the state of the peers can hold a packet back.
    mnw.puff20 = mnw.puff1 = 1;
    net.use_ip[3] = 1;   // configured, address not resolved
    net.got_ip[10] = 1;  // resolved, not in use
    PLANE_math_in_flight(0);
    EXPECT_TRUE(fm_sends.empty());
}

// ---------------------------------------------------------------------------
// Lights
// ---------------------------------------------------------------------------
TEST_F(FrameStep, StrobeFlashesOnceASecondPerSlotAndBeaconPulsesOnlyWithSupply)
{
    struct row {
        const char* what;
        float t;
        int p;
        float supply;
        int fail44;
        int flash;
        bool beacon;
    };
    // The rows fit one rule: 15 x t + p, rounded with halves away from zero, must be a multiple of
    // 15. Slot 1 at t = 14/15 gives 14 + 1 = 15 and flashes; slot 8 at t = 0.5 gives 15.5, rounds
    // to 16 and stays dark. Each slot therefore flashes a fifteenth of a second before the one
    // below it.
    const row rows[] = {
        {"whole second", 1.0f, 0, 1.0f, 0, 1, true},
        {"one fifteenth later", 1.0f, 1, 1.0f, 0, 0, true},
        {"slot 1 one fifteenth earlier", 1.0f - 1.0f / 15.0f, 1, 1.0f, 0, 1, true},
        {"half rounds up", 0.5f, 7, 1.0f, 0, 1, true},        // 14.5 -> 15
        {"past the half", 0.5f, 8, 1.0f, 0, 0, true},         // 15.5 -> 16
        {"half away from zero", -1.5f, 8, 1.0f, 0, 1, true},  // -14.5 -> -15
        {"supply just enough", 2.0f, 0, 0.11f, 0, 1, true},
        {"supply exactly 0.1", 2.0f, 0, 0.1f, 0, 0, false},
        {"bus failed", 2.0f, 0, 1.0f, 6, 0, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        mnw.totl_time = r.t;
        supply(r.supply);
        flt[0].fail_stat[44] = char(r.fail44);
        flt_struct& f = flt[r.p];
        f.update_type = 3;
        f.str_lite = f.bea_lite = 1;
        // Values the step does not produce, so a field it forgot to write would show up.
        f.str_inflash = -1;
        f.bea_alpha = -1.0f;
        PLANE_math_in_flight(r.p);
        EXPECT_EQ(f.str_inflash, r.flash);
        // The sine is shifted and halved to stay between 0 and 1, and each slot runs 1.5 s ahead
        // of the one before, so beacons do not pulse together. For slot 0 at t = 2 this is 0.5 +
        // 0.5 x sin 8, about 0.995.
        EXPECT_FLOAT_EQ(f.bea_alpha, r.beacon ? 0.5f + 0.5f * std::sin(4.0f * (r.t + 1.5f * float(r.p))) : 0.0f);

        f.str_lite = f.bea_lite = 0;  // switched off: dark whatever the time
        PLANE_math_in_flight(r.p);
        EXPECT_EQ(f.str_inflash, 0);
        EXPECT_EQ(f.bea_alpha, 0.0f);
    }
}

// ---------------------------------------------------------------------------
// Propeller discs
// ---------------------------------------------------------------------------
TEST_F(FrameStep, DiscsOfPropellerAndRotorEnginesTurnSlowlyWhenFast)
{
    struct row {
        int engn_type;
        float tac_rad;
        float dir;
        float expect;  // from 10 degrees after one 0.1-s frame
    };
    const float slow = 14.0f * 180.0f / float(M_PI) * 0.1f;  // about 80.2 degrees
    // Up to 14 rad/s the disc turns at its true speed; at 15 and above it moves a fixed 18 degrees
    // in this frame, whether the speed is 15 or 1000. Direction 1 lowers the angle: 10 - 18 = -8
    // wraps to 352, and direction -1 gives 28. Types 4, 5 and 6 leave the angle at 10.
    const row rows[] = {
        {0, 15.0f, 1.0f, 352.0f},
        {1, 14.0f, 1.0f, 370.0f - slow},
        {2, 100.0f, -1.0f, 28.0f},
        {3, 14.0f, -1.0f, 10.0f + slow},
        {8, 1000.0f, 1.0f, 352.0f},
        {7, 15.0f, -1.0f, 28.0f},
        {4, 50.0f, 1.0f, 10.0f},
        {5, 50.0f, 1.0f, 10.0f},
        {6, 50.0f, 1.0f, 10.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.engn_type);
        flt_struct& f = flt[2];
        f.update_type = 3;
        // The same values go into every engine slot, so a loop in the step that stops short leaves
        // a 10 behind and fails.
        for (int e = 0; e < FLT_ENGINES; e++) {
            veh[2].engn_type[e] = r.engn_type;
            veh[2].prop_dir[e] = r.dir;
            f.POINT_tac_rad[e] = r.tac_rad;
            f.tire_rotation[e] = 10.0f;
        }
        PLANE_math_in_flight(2);
        for (int e = 0; e < FLT_ENGINES; e++) EXPECT_NEAR(f.tire_rotation[e], r.expect, 1e-3f) << e;
        // Forty more frames carry even the slow discs through two full turns (40 x 18 = 720
        // degrees), which checks that the wrap holds over time and not just once.
        for (int k = 0; k < 40; k++) PLANE_math_in_flight(2);
        EXPECT_GE(f.tire_rotation[0], 0.0f);
        EXPECT_LE(f.tire_rotation[0], 360.0f);
    }
}

// ---------------------------------------------------------------------------
// Cockpit sounds behind the avionics switch
// ---------------------------------------------------------------------------
TEST_F(FrameStep, WithoutAvionicsNoIdentOrCueWhileLightsEffectsAndSnapshotsGoOn)
{
    struct row {
        const char* what;
        int p, avionics;
        float supply;
        bool sounds;
    };
    // The sounds need three things together: the user's slot, the avionics switch and a supply
    // above 0.1. Three of the rows take away one of them.
    const row rows[] = {
        {"user, avionics on", 0, 1, 1.0f, true},
        {"user, avionics off", 0, 0, 1.0f, false},
        {"user, supply 0.1", 0, 1, 0.1f, false},
        {"traffic", 1, 1, 1.0f, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        stg.avionics = r.avionics;
        supply(r.supply);
        // Slot 10 accepts both the user's aircraft and traffic, so one packet is due in each row.
        net.use_ip[10] = net.got_ip[10] = 1;
        mnw.puff20 = mnw.puff1 = mnw.puff40 = 1;
        // Moves the clock so that 15 x t + p comes to 15 for the slot under test, the moment of
        // its strobe flash.
        mnw.totl_time = 1.0f - float(r.p) / 15.0f;  // the slot's flash
        flt_struct& f = flt[r.p];
        f.update_type = 3;
        f.str_lite = 1;
        fm_frame_record_start();
        PLANE_math_in_flight(r.p);
        const std::string p = std::to_string(r.p);
        if (r.sounds)
            EXPECT_EQ(only({"effects", "morse", "cues"}), (calls{"effects 0", "morse", "cues"}));
        else
            EXPECT_EQ(only({"effects", "morse", "cues"}), calls{"effects " + p});
        // Both rate flags are up, yet the user's aircraft must go out once, not once per flag.
        EXPECT_EQ(fm_sends.size(), 1u);
        // The strobe depends on the supply and not on the avionics switch, so it stays dark in the
        // third row but flashes in the second.
        EXPECT_EQ(f.str_inflash, r.supply > 0.1f ? 1 : 0);
    }
}

TEST_F(FrameStep, EffectsOnlyInFramesOfTheFortyHertzFlag)
{
    flt[0].update_type = 3;
    PLANE_math_in_flight(0);
    // SetUp left puff40 at 0, so this first step must skip the effects.
    EXPECT_TRUE(only({"effects"}).empty());
    mnw.puff40 = 1;
    PLANE_math_in_flight(0);
    EXPECT_EQ(only({"effects"}), calls{"effects 0"});
}

// ---------------------------------------------------------------------------
// Failure-slot names
// ---------------------------------------------------------------------------
TEST(FailureSlots, EachSlotCarriesItsDataReferenceName)
{
    struct row {
        int slot;
        const char* name;
    };
    // Mostly the ends of the name groups, where a missing or doubled entry would shift what
    // follows. Groups with one entry per engine or pylon are eight wide: rel_pyl1a at 154 puts
    // rel_pyl8a at 161 and rel_pyl1b at 162.
    const row rows[] = {
        {0, "rel_vacuum"},
        {6, "rel_ss_vvi"},
        {9, "rel_nav1"},
        {16, "rel_gls"},
        {22, "rel_fc_rud_R"},
        {31, "rel_fc_thr"},
        {32, "rel_lagear1"},
        {41, "rel_tire5"},
        {44, "rel_esys"},
        {47, "rel_otto"},
        {50, "rel_invert0"},
        {53, "rel_static"},
        {54, "rel_engfai0"},
        {69, "rel_engsep7"},
        {70, "rel_pshaft0"},
        {85, "rel_revlok7"},
        {86, ""},
        {101, ""},
        {102, "rel_oilpmp0"},
        {117, "rel_fuepmp7"},
        {118, "rel_genera0"},
        {133, "rel_fadec_7"},
        {134, "rel_wing1L"},
        {143, "rel_hstbR"},
        {145, "rel_vstb2"},
        {146, "rel_mwing1"},
        {153, "rel_mwing8"},
        {154, "rel_pyl1a"},
        {161, "rel_pyl8a"},
        {162, "rel_pyl1b"},
        {169, "rel_pyl8b"},
    };
    for (const row& r : rows) EXPECT_STREQ(fail_slot_name[r.slot], r.name) << r.slot;
    // every slot outside 86 ... 101 has a name of its own
    for (int k = 0; k < FLT_FAILS; k++) {
        // ASSERT stops the test at a null entry, because the next line reads the first character
        // through the pointer.
        ASSERT_NE(fail_slot_name[k], nullptr) << k;
        // Checks both directions: a blank name outside the range fails, and so does a name inside
        // it.
        EXPECT_EQ(fail_slot_name[k][0] == 0, k >= 86 && k <= 101) << k;
        // Comparing with lower slots alone meets each pair once. Blank entries are skipped as k
        // because they are equal to one another by design.
        for (int m = 0; m < k; m++) {
            if (fail_slot_name[k][0]) {
                EXPECT_STRNE(fail_slot_name[k], fail_slot_name[m]) << k << " " << m;
            }
        }
    }
}

}  // namespace
