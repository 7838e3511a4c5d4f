// Network aircraft dead-reckoned between packets, and the replay of the
// recorded flight from the recorder's ring.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft_draw/aircraft_draw.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_path.h"
#include "sim/sim.h"
#include "tests/flightmodel/fm_frame_calls.h"
#include "tests/flightmodel/fm_ground_fixture.h"

namespace {

// ---------------------------------------------------------------------------
// Network aircraft
// ---------------------------------------------------------------------------
class NetAircraft : public ::testing::Test {
protected:
    // The frame period and the screen period differ, 0.1 s against 0.5 s, so the distance moved
    // shows which of them was used. The Euler angles are set beside the quaternion because a
    // paused step is later checked for leaving psi as it was.
    void SetUp() override
    {
        fm_fixture_aircraft();
        mnw.paused = 0;
        mnw.top_win = 0;
        mnw.prd_FM = 0.1f;
        mnw.prd_UI = 0.5f;
        flt_struct& f = flt[4];
        f.update_type = 2;
        init_quaternion(30.0f, 10.0f, -20.0f, f.q);
        f.psi = 30.0f;
        f.the = 10.0f;
        f.phi = -20.0f;
    }
};

// With no window on top the step lasts prd_FM, with one it lasts prd_UI, and a pause stops both.
// Results are compared with exact equality, so the product must be formed in double: velocity and
// period are widened before they are multiplied.
TEST_F(NetAircraft, MovesAlongItsVelocityWithTheScreensPeriod)
{
    struct row {
        int paused, top_win;
        double dt;  // 0: stays
    };
    // double(0.1f) is not the same number as 0.1. The period is stored as a float, and the
    // expected value has to carry the same rounding.
    const row rows[] = {{0, 0, double(0.1f)}, {0, 7, double(0.5f)}, {1, 0, 0.0}, {1, 7, 0.0}};
    for (const row& r : rows) {
        // The trace number packs both settings: 17 is paused with window 7 on top.
        SCOPED_TRACE(r.top_win + 10 * r.paused);
        mnw.paused = r.paused;
        mnw.top_win = r.top_win;
        flt_struct& f = flt[4];
        f.dob_x = 1.0e6;  // a float would lose the millimetres
        f.dob_y = 500.0;
        f.dob_z = -2.0e6;
        f.vx = 0.01f;
        f.vy = -3.0f;
        f.vz = 70.0f;
        // A yaw rate makes psi show whether the attitude was advanced along with the position. The
        // quaternion is not reset between rows, so each row starts from the heading the last one
        // left.
        f.Rrad = 0.5f;
        const float psi = f.psi;
        update_with_net(4);
        EXPECT_EQ(f.dob_x, 1.0e6 + double(0.01f) * r.dt);
        EXPECT_EQ(f.dob_y, 500.0 + double(-3.0f) * r.dt);
        EXPECT_EQ(f.dob_z, -2.0e6 + double(70.0f) * r.dt);
        if (r.dt == 0.0) {
            EXPECT_EQ(f.psi, psi);
        } else {
            EXPECT_NE(f.psi, psi);
        }
    }
}

TEST_F(NetAircraft, TurnsAtItsBodyRates)
{
    struct row {
        float P, Q, R;  // rad/s
        float psi, the, phi;
    };
    // 0.05 rad is about 2.865 degrees.
    const float d = 0.05f * 180.0f / float(M_PI);  // 0.5 rad/s for 0.1 s, degrees
    const row rows[] = {
        {0.0f, 0.0f, 0.5f, 90.0f + d, 0.0f, 0.0f},
        {0.0f, 0.5f, 0.0f, 90.0f, d, 0.0f},
        {0.5f, 0.0f, 0.0f, 90.0f, 0.0f, d},
        {0.0f, 0.0f, -0.5f, 90.0f - d, 0.0f, 0.0f},
    };
    for (const row& r : rows) {
        flt_struct& f = flt[4];
        // Every row starts again from heading 90 and level, so a single body rate maps onto a
        // single Euler angle and the turns do not add up.
        init_quaternion(90.0f, 0.0f, 0.0f, f.q);
        f.Prad = r.P;
        f.Qrad = r.Q;
        f.Rrad = r.R;
        update_with_net(4);
        EXPECT_NEAR(f.psi, r.psi, 1e-3f);
        EXPECT_NEAR(f.the, r.the, 1e-3f);
        EXPECT_NEAR(f.phi, r.phi, 1e-3f);
    }
}

// memcmp demands identical bytes after 50 steps, so even a last-bit change from renormalising the
// quaternion would fail. The 89-degree pitch lies close to where heading and roll become
// indistinct.
TEST_F(NetAircraft, ZeroRatesKeepTheAttitudeExactly)
{
    const float angles[][3] = {{30.0f, 10.0f, -20.0f}, {271.3f, -44.4f, 170.2f}, {0.0f, 89.0f, 0.0f}, {123.456f, 7.89f, -101.1f}};
    for (const auto& a : angles) {
        flt_struct& f = flt[4];
        init_quaternion(a[0], a[1], a[2], f.q);
        float q0[4];
        std::memcpy(q0, f.q, sizeof q0);
        f.Prad = f.Qrad = f.Rrad = 0.0f;
        for (int k = 0; k < 50; k++) update_with_net(4);
        EXPECT_EQ(std::memcmp(q0, f.q, sizeof q0), 0) << a[0];
    }
}

// ---------------------------------------------------------------------------
// Replay
// ---------------------------------------------------------------------------
class Replay : public ::testing::Test {
protected:
    void SetUp() override
    {
        fm_fixture_aircraft();
        env.planet = 0;
        env.lat_sou = -1.0f;
        env.lon_wes = 0.0f;
        mnw.prd_FM = 0.25f;
        // A zeroed entry counts as empty, so each test sees only the snapshots it writes itself.
        std::memset(static_cast<void*>(pat.snap), 0, sizeof pat.snap);
        pat.warn.clear();
        pat.text.clear();
        FM_reset_replay_state();
        fm_frame_record_start();
        fm_sounds.clear();
        flt[0].vx = -1.0f;  // what no restoration writes
    }
    // The flag is global and would otherwise stay set for whichever test runs next.
    void TearDown() override { fm_frame_recording = false; }

    // A recorded snapshot of the user's aircraft at time t whose east
    // velocity tells which moment was restored.
    static void snap_at(int index, float t, float vx)
    {
        snap_struct& s = pat.snap[index];
        std::memset(static_cast<void*>(&s), 0, sizeof s);
        // A nonzero first byte marks the entry as used; entries left at zero take no part in the
        // time limits or in the bracketing.
        s.chr_dat[0] = 1;
        s.chr_dat[1] = 0;
        s.lcl_tot_time[1] = t;
        s.lat_lon_ele[0] = 0.0;  // the region's reference point
        s.lat_lon_ele[1] = 1.5;
        s.lat_lon_ele[2] = 1000.0;
        s.pln_vel_angs[0] = vx;
    }
    // Snapshots 0 ... 10 at times 10 ... 20 s, vx = 10 x time.
    static void ring_10_to_20()
    {
        // Velocity is linear in time, so an interpolated restore at 15.05 s must read 150.5.
        for (int k = 0; k <= 10; k++) snap_at(k, 10.0f + float(k), 100.0f + 10.0f * float(k));
    }
    // The clock is set before the call, and the replay then moves it by the code's own step, so t
    // is the time before the step.
    static void frame(int code, float t)
    {
        mnw.replay_mode = code;
        mnw.totl_time = t;
        update_with_replay();
    }
    // Returns the slots in the order they were played, and checks on the way that each sound has
    // unit pitch and volume.
    static std::vector<int> sounds()
    {
        std::vector<int> out;
        for (const fm_sound_call& s : fm_sounds) {
            out.push_back(s.index);
            EXPECT_EQ(s.pitch, 1.0f);
            EXPECT_EQ(s.volume, 1.0f);
        }
        return out;
    }
};

TEST_F(Replay, EachCodeMovesTheClockAndRestoresTheBracketedMoment)
{
    struct row {
        int code;
        float steps;  // frame periods the clock moves before the restore
        // 0 means the clock ends at the restored time.
        float after;  // clock at the end of the frame
    };
    // With a period of 0.25 s, code 2 goes back 1.25 s to 13.75 and restores 137.5. Codes 1 and 9
    // still restore 15 s in this frame and only then put the clock on 10 or 20.
    const row rows[] = {{1, 0.0f, 10.0f}, {2, -5.0f, 0}, {3, -1.0f, 0}, {4, -0.2f, 0}, {5, 0.0f, 0}, {6, 0.2f, 0}, {7, 1.0f, 0}, {8, 5.0f, 0}, {9, 0.0f, 20.0f}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.code);
        ring_10_to_20();
        frame(r.code, 15.0f);
        const float t = 15.0f + r.steps * 0.25f;
        EXPECT_NEAR(flt[0].vx, 10.0f * t, 1e-3f);
        EXPECT_FLOAT_EQ(mnw.totl_time, r.after != 0.0f ? r.after : t);
        EXPECT_EQ(mnw.replay_mode, r.code);
        EXPECT_EQ(pat.lotime, 10.0f);
        EXPECT_EQ(pat.hitime, 20.0f);
    }

    // the jumps act from the next frame on, and the code stays
    frame(1, 15.0f);
    // Called directly, since frame() would overwrite the clock that the jump has just set.
    update_with_replay();
    EXPECT_NEAR(flt[0].vx, 100.0f, 1e-3f);
    EXPECT_EQ(mnw.replay_mode, 1);
    frame(9, 15.0f);
    update_with_replay();
    EXPECT_NEAR(flt[0].vx, 200.0f, 1e-3f);
    EXPECT_EQ(mnw.replay_mode, 9);
}

TEST_F(Replay, RunningPastEitherEndStopsAtThatEnd)
{
    struct row {
        int code;
        float t, held;
    };
    const row rows[] = {{8, 19.9f, 20.0f}, {7, 20.0f, 20.0f}, {2, 10.1f, 10.0f}, {3, 10.0f, 10.0f}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.code);
        ring_10_to_20();
        frame(r.code, r.t);
        EXPECT_EQ(mnw.replay_mode, 5);
        EXPECT_EQ(mnw.totl_time, r.held);
    }
}

// Both pairs bracket 12 s. The first gives 100; the second spans no time, so its fraction cannot
// be divided out and one half is used, giving 200, which replaces the first result.
TEST_F(Replay, EqualTimesRestoreHalfWayAndTheLastBracketingPairStands)
{
    snap_at(0, 10.0f, 0.0f);
    snap_at(1, 12.0f, 100.0f);
    snap_at(2, 12.0f, 300.0f);
    frame(5, 12.0f);
    EXPECT_NEAR(flt[0].vx, 200.0f, 1e-3f);
    EXPECT_EQ(mnw.replay_mode, 5);
}

TEST_F(Replay, TheRingSeamNeverBrackets)
{
    // newest at index 0, oldest after it; indices 5998 and 5999 wrap into 0
    snap_at(5998, 30.0f, 300.0f);
    // Time falls from 32 to 20 between indices 0 and 1, so that pair cannot enclose 25.05. Nothing
    // is restored and the replay stops, but the clock is not clamped because it lies within 20 ...
    // 32.
    snap_at(5999, 31.0f, 310.0f);
    snap_at(0, 32.0f, 320.0f);
    snap_at(1, 20.0f, 200.0f);
    snap_at(2, 21.0f, 210.0f);
    frame(6, 25.0f);
    EXPECT_EQ(flt[0].vx, -1.0f);
    EXPECT_EQ(mnw.replay_mode, 5);
    EXPECT_FLOAT_EQ(mnw.totl_time, 25.05f);
    EXPECT_EQ(pat.lotime, 20.0f);
    EXPECT_EQ(pat.hitime, 32.0f);

    frame(6, 31.5f);  // the pair across the end of the array is an ordinary one
    // The clock moves to 31.55, between index 5999 at 31 s and index 0 at 32 s.
    EXPECT_NEAR(flt[0].vx, 315.5f, 1e-3f);
    EXPECT_EQ(mnw.replay_mode, 6);
}

// Restoring takes two snapshots. With none, the limits keep their inverted starting values and the
// clock is not clamped to them, so it stays at 15.25.
TEST_F(Replay, AnEmptyOrSingleSnapshotRecordingOnlyStopsTheReplay)
{
    frame(7, 15.0f);
    EXPECT_EQ(mnw.replay_mode, 5);
    EXPECT_EQ(mnw.totl_time, 15.25f);
    EXPECT_EQ(pat.lotime, 999999.9f);
    EXPECT_EQ(pat.hitime, -999999.9f);
    EXPECT_EQ(flt[0].vx, -1.0f);

    snap_at(17, 40.0f, 400.0f);
    frame(7, 40.0f);
    EXPECT_EQ(mnw.replay_mode, 5);
    EXPECT_EQ(flt[0].vx, -1.0f);
    EXPECT_EQ(pat.lotime, 40.0f);
    EXPECT_EQ(pat.hitime, 40.0f);
}

// The window runs from the previous frame's time to the present one, in either order. The slot is
// 121 plus the warning's position in the list, not its second field, which is 0 for all four here.
// Code 7 from 15.0 covers 15.0 ... 15.25 and plays positions 1 and 2, slots 122 and 123.
TEST_F(Replay, WarningsAndTextsPlayOnlyInForwardPlayWithinTheFramesWindow)
{
    for (float t : {14.9f, 15.0f, 15.25f, 15.5f}) pat.warn.push_back({t, 0});
    pat.text.push_back({15.25f, "Gear down"});
    struct row {
        const char* what;
        float prev, t;
        int code;
        std::vector<int> slots;
        std::vector<std::string> spoken;
    };
    const row rows[] = {
        {"forwards, both ends included", 15.0f, 15.0f, 7, {122, 123}, {"Gear down"}},
        {"slow forwards", 15.0f, 15.0f, 6, {122}, {}},
        {"window the other way round", 16.0f, 15.0f, 7, {123, 124}, {"Gear down"}},
        {"fast forwards", 15.0f, 15.0f, 8, {}, {}},
        {"backwards", 15.5f, 15.5f, 3, {}, {}},
        {"fast backwards", 15.5f, 15.5f, 2, {}, {}},
        {"stopped", 15.25f, 15.25f, 5, {}, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        ring_10_to_20();
        // Code 5 leaves the clock alone and plays nothing, so this frame only sets the start of
        // the window.
        frame(5, r.prev);  // the previous frame's time
        fm_sounds.clear();
        fm_frame_record_start();
        frame(r.code, r.t);
        EXPECT_EQ(sounds(), r.slots);
        EXPECT_EQ(fm_spoken, r.spoken);
    }
}

TEST_F(Replay, WarningsPastTheSoundRangeShareItsLastSlot)
{
    // Only positions 5, 99 and 100 upwards fall within the window 15.0 ... 15.25; the others lie
    // far before it at 1 s.
    for (int k = 0; k < 150; k++) pat.warn.push_back({k == 5 || k == 99 || k >= 100 ? 15.1f : 1.0f, k});
    ring_10_to_20();
    frame(5, 15.0f);
    frame(7, 15.0f);
    // 121 + 5 is 126 and 121 + 99 is 220, the last slot. The 50 later warnings each play 220 again
    // and are not merged into one sound.
    std::vector<int> expect = {126, 220};
    for (int k = 100; k < 150; k++) expect.push_back(220);
    EXPECT_EQ(sounds(), expect);
}

}  // namespace
