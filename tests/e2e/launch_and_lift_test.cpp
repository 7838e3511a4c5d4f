// Leaving the ground as a pilot with only a keyboard does it, in the
// default weather, at the 0.02 s frame and at a slow machine's 0.08 s: the
// sailplane's winch launch from the Scenarios menu flown on the keyboard
// yoke to the cable's release, and the helicopter lifted into a hover on the
// collective keys with nothing else touched. The bands are the classes'
// published figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_msc.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "world/world.h"

namespace launch_and_lift_test {
namespace {

constexpr float MTOFT = 3.28084f;

// The keyboard yoke (the numeric keypad) and the collective keys.
constexpr unsigned VK_PAD2 = 0x62, VK_PAD3 = 0x63, VK_PAD4 = 0x64, VK_PAD5 = 0x65, VK_PAD6 = 0x66, VK_PAD8 = 0x68;
constexpr unsigned VK_COLL_DOWN = HOST_VK_F1 + 4, VK_COLL_UP = HOST_VK_F1 + 5;


// The key of map command `command` (its letter in the key map), shifted
// for a capital, as the window procedure receives it.
void command_key(int command)
{
    const int c = (unsigned char)mnw.key[command];
    const bool capital = std::isupper(c) != 0;
    if (capital) HOST_set_key_held(HOST_VK_SHIFT, 1);
    fh_key((unsigned)std::toupper(c));
    if (capital) HOST_set_key_held(HOST_VK_SHIFT, 0);
}

// A start in the default weather with no joystick: the keyboard flies it.
// Every frame checks what a flight keeps: no NaN, no alert, no restart.
class GroundAndLaunch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fh_start()) << "no window";
        ASSERT_EQ(fh_alerts_text(), "");
        fh_draw_passes(false);
        fh_unplug_stick();
        std::memcpy(wind_dir, atm.set_wind_dir_mag, sizeof wind_dir);
        std::memcpy(wind_spd, atm.set_wind_spd_kts, sizeof wind_spd);
    }
    void TearDown() override
    {
        default_weather();
        fh_fast_again();
    }
    // the weather the flight started with, for the next case and the next flight
    void default_weather()
    {
        std::memcpy(atm.set_wind_dir_mag, wind_dir, sizeof wind_dir);
        std::memcpy(atm.set_wind_spd_kts, wind_spd, sizeof wind_spd);
    }
    float wind_dir[3] = {}, wind_spd[3] = {};

    void started() { have_last = false; }

    void frame(float dt)
    {
        fh_frame(dt);
        const flt_struct& f = flt[0];
        const float t = mnw.totl_time;
        ASSERT_EQ(fh_nan_field(), "") << "at " << t << " s";
        ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
        if (have_last) {
            const double step = std::hypot(std::hypot(f.dob_x - last_x, f.dob_y - last_y), f.dob_z - last_z);
            ASSERT_LT(step, dt * (f.V_msc + 20.0) + 1.0) << "the flight jumped (restarted) at " << t << " s";
        }
        have_last = true;
        last_x = f.dob_x;
        last_y = f.dob_y;
        last_z = f.dob_z;
    }

    bool have_last = false;
    double last_x = 0.0, last_y = 0.0, last_z = 0.0;
};

// A keyboard pilot's hands on the yoke keys: a look every quarter second
// and at most one press each way, toward the roll input that levels the
// wings and, once a climb attitude is asked for, the pitch input that holds
// it, each within a quarter of travel.
struct key_pilot {
    float next = 0.0f;
    bool hold_pitch = false;
    float pitch_want = 0.0f;  // degrees
    void fly(const flt_struct& f, float t)
    {
        if (t < next) return;
        next = t + 0.25f;
        const float roll = std::clamp(-0.03f * f.phi - 0.01f * f.P, -0.25f, 0.25f);
        if (roll > mnw.YK_roll + 0.025f) fh_key(VK_PAD6);
        if (roll < mnw.YK_roll - 0.025f) fh_key(VK_PAD4);
        if (!hold_pitch) return;
        const float pitch = std::clamp(-0.02f * (f.the - pitch_want) - 0.01f * f.Q, -0.25f, 0.25f);
        if (pitch > mnw.YK_ptch + 0.025f) fh_key(VK_PAD2);
        if (pitch < mnw.YK_ptch - 0.025f) fh_key(VK_PAD8);
    }
};

struct winch_case {
    const char* name;
    float wind_kts, wind_from_runway;  // wind speed and its direction from the runway's heading; -1: the default weather
    float dt;
    bool brake_again;  // the brake key pressed twice on the run and twice in the climb
};

// The winch launch from the Scenarios menu, flown as a pilot with a keyboard
// flies it: the brake key lets it go, the keyboard yoke comes back three
// steps, the wings are held level on the roll keys, above 30 m the yoke keys
// hold the full climb's attitude, and once the cable has gone the yoke goes
// forward to glide. A brake pressed on and off again mid-launch is what the
// class does: a wheel brake the winch pulls against, nothing in the air.
// Published figures of the launch: wings within 30 degrees on the run and the
// climb; a full-climb attitude of 30 to 50 degrees (gliding clubs teach 40 to
// 45); a release at a quarter to a half of the cable's length in height; a
// pull within the weak link's rating (about 1.2 times the sailplane's
// weight), so the load factor, highest at the top where the cable pulls
// across the path, stays under the weight's 1 and the link's 1.2 with a
// few tenths for the pilot's pull, and far under the class's 5.3 g.
TEST_F(GroundAndLaunch, WinchLaunchOnTheKeysClimbsLevelToTheRelease)
{
    const winch_case cases[] = {
        {"default weather, 0.02 s", -1.0f, 0.0f, 0.02f, false},
        {"default weather, 0.08 s", -1.0f, 0.0f, 0.08f, false},
        {"10-kt crosswind, 0.02 s", 10.0f, 90.0f, 0.02f, false},
        {"10-kt crosswind, 0.08 s", 10.0f, 90.0f, 0.08f, false},
        {"brake on and off mid-launch, 0.08 s", -1.0f, 0.0f, 0.08f, true},
    };
    for (const winch_case& c : cases) {
        SCOPED_TRACE(c.name);
        const float dt = c.dt;
        ASSERT_TRUE(fh_choose_aircraft("Aircraft/Gliders/Swift 18/Swift 18.acf"));
        APPLICATION_handlemenu(4207);
        started();
        stg.warn_frame = 0;  // the slow machine's pilot has turned the low-frame-rate notice off
        flt_struct& f = flt[0];
        if (c.wind_kts >= 0.0f) {
            for (int k = 0; k < 3; k++) {
                atm.set_wind_spd_kts[k] = c.wind_kts;
                atm.set_wind_dir_mag[k] = std::fmod(f.psi + env.mag_var + c.wind_from_runway + 360.0f, 360.0f);
            }
        }
        frame(dt);
        if (HasFatalFailure()) return;
        ASSERT_EQ(stg.win_waiting, 1) << "the winch start is not hooked up";
        ASSERT_LT(f.y_agl_mtr, 1.0f) << "the winch start is not on the ground";
        const float cable = stg.win_len;
        const float y0 = (float)f.dob_y;
        if (f.parkbrake > 0.5f) command_key(3);
        for (int k = 0; k < 3; k++) fh_key(VK_PAD2);

        key_pilot kp;
        kp.pitch_want = 42.0f;
        float bank_run = 0.0f, bank = 0.0f, pitch = -90.0f, g_max = 0.0f, vvi_max = 0.0f;
        float release_h = -1.0f;
        bool flying = false;
        const float t0 = mnw.totl_time;
        for (int i = 0; i < int(120.0f / dt) && release_h < 0.0f; i++) {
            const float t = mnw.totl_time - t0;
            if (c.brake_again && (std::fabs(t - 3.0f) < 0.5f * dt || std::fabs(t - 4.0f) < 0.5f * dt ||
                                  std::fabs(t - 25.0f) < 0.5f * dt || std::fabs(t - 27.0f) < 0.5f * dt))
                command_key(3);
            kp.hold_pitch = f.y_agl_mtr > 30.0f;
            kp.fly(f, mnw.totl_time);
            frame(dt);
            if (HasFatalFailure()) return;
            if (!f.onground_any && f.y_agl_mtr > 2.0f) flying = true;
            if (!flying && f.AV_sig_kts > 15.0f) bank_run = std::max(bank_run, std::fabs(f.phi));
            if (flying) {
                bank = std::max(bank, std::fabs(f.phi));
                pitch = std::max(pitch, f.the);
                g_max = std::max(g_max, f.g_nrml);
                vvi_max = std::max(vvi_max, f.vy * MTOFT * 60.0f);
            }
            if (!stg.win_inprog) release_h = (float)f.dob_y - y0;
            ASSERT_EQ(stg.win_waiting, 0) << "the launch went back to waiting at " << t << " s";
        }
        std::printf("  %s: bank %.1f deg on the run, %.1f in the climb; pitch %.1f deg; %.0f ft/min; %.2f g; "
                    "released at %.0f m of a %.0f m cable\n",
                    c.name, bank_run, bank, pitch, vvi_max, g_max, release_h, cable);
        ASSERT_TRUE(flying) << "never left the ground";
        ASSERT_GT(release_h, 0.0f) << "still on the cable after two minutes";
        EXPECT_LT(bank_run, 30.0f) << "a wing went down on the ground run";
        EXPECT_LT(bank, 30.0f) << "banked past 30 degrees on the cable";
        EXPECT_GT(pitch, 30.0f) << "never reached a climbing attitude";
        EXPECT_LT(pitch, 50.0f) << "pitched past the full-climb attitude";
        EXPECT_LT(g_max, 2.6f) << "pulled beyond the weak link's rating";
        EXPECT_GT(release_h, 0.25f * cable) << "released low";
        EXPECT_LT(release_h, 0.5f * cable) << "released higher than a winch takes a sailplane";

        // the cable gone, the yoke forward to the glide's attitude: the wings
        // stay level and it glides on
        kp.pitch_want = -3.0f;
        kp.hold_pitch = true;
        float bank_after = 0.0f;
        for (int i = 0; i < int(10.0f / dt); i++) {
            kp.fly(f, mnw.totl_time);
            frame(dt);
            if (HasFatalFailure()) return;
            bank_after = std::max(bank_after, std::fabs(f.phi));
        }
        EXPECT_LT(bank_after, 30.0f) << "rolled off after the release";
        EXPECT_GT(f.y_agl_mtr, 0.8f * release_h) << "dived away after the release";
        EXPECT_FALSE(stg.win_inprog || stg.win_waiting);
        default_weather();
    }
}

// The helicopter lifted on the collective keys alone: a press a second
// from flat pitch until the skids leave the ground, then nothing. A pilot on
// the keys has no pedals: the first ten seconds off the ground keep the
// heading within a few degrees and the attitude within a hover's. Then the
// rudder keys turn it and the centring key stops the turn, and the
// collective keys held sixty times take the lever to each stop and the
// helicopter where the class goes there, the flight going on.
TEST_F(GroundAndLaunch, HelicopterLiftedOnTheKeysHoldsItsHeading)
{
    for (const float dt : {0.02f, 0.08f}) {
        SCOPED_TRACE("frame " + std::to_string(dt) + " s");
        ASSERT_TRUE(fh_choose_aircraft("Aircraft/Helicopters/Kestrel Utility/Kestrel Utility.acf"));
        started();
        stg.warn_frame = 0;
        flt_struct& f = flt[0];
        const float agl0 = f.y_agl_mtr;
        if (f.parkbrake > 0.5f) command_key(3);
        auto fly = [&](float seconds) {
            for (int i = 0; i < int(seconds / dt); i++) {
                frame(dt);
                if (::testing::Test::HasFatalFailure()) return;
            }
        };
        fly(5.0f);
        if (HasFatalFailure()) return;
        int presses = 0;
        while (presses < 40 && !(f.onground_any == 0 && f.y_agl_mtr > agl0 + 0.3f)) {
            fh_key(VK_COLL_UP);
            presses++;
            fly(1.0f);
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(f.onground_any, 0) << "no lift-off on the keys";
        const float psi0 = f.psi;
        float turn = 0.0f, pitch = 0.0f, bank = 0.0f;
        for (int i = 0; i < int(10.0f / dt); i++) {
            frame(dt);
            if (HasFatalFailure()) return;
            turn = std::max(turn, std::fabs(fltwrap(f.psi - psi0, -180.0f, 180.0f)));
            pitch = std::max(pitch, std::fabs(f.the));
            bank = std::max(bank, std::fabs(f.phi));
        }
        std::printf("  frame %.2f s: lifted after %d presses; in 10 s turned %.1f deg, pitch %.1f, bank %.1f, "
                    "%.1f m up\n",
                    dt, presses, turn, pitch, bank, f.y_agl_mtr - agl0);
        EXPECT_LT(turn, 5.0f) << "turned off its heading on the keys";
        EXPECT_LT(pitch, 10.0f);
        EXPECT_LT(bank, 10.0f);
        EXPECT_GT(f.y_agl_mtr, agl0) << "back on the ground";

        // the rudder keys turn it and the centring key stops the turn
        const float psi1 = f.psi;
        for (int k = 0; k < 3; k++) fh_key(VK_PAD3);
        fly(4.0f);
        if (HasFatalFailure()) return;
        const float turned = fltwrap(f.psi - psi1, -180.0f, 180.0f);
        fh_key(VK_PAD5);
        fly(3.0f);
        if (HasFatalFailure()) return;
        const float psi2 = f.psi;
        fly(2.0f);
        if (HasFatalFailure()) return;
        std::printf("  right rudder keys: %.1f deg in 4 s; centred: %.1f deg in the next 2 s\n", turned,
                    fltwrap(f.psi - psi2, -180.0f, 180.0f));
        EXPECT_GT(turned, 5.0f) << "the right rudder keys did not turn it right";
        EXPECT_LT(std::fabs(fltwrap(f.psi - psi2, -180.0f, 180.0f)), 3.0f) << "still turning with the rudder keys centred";

        // the collective keys held: sixty presses at the keyboard's repeat,
        // up and then down
        const veh_struct& v = veh[0];
        for (int k = 0; k < 60; k++) {
            fh_key(VK_COLL_UP);
            frame(dt);
            if (HasFatalFailure()) return;
        }
        EXPECT_NEAR(f.POINT_pitch_deg_ref[0], v.max_pitch[0], 0.01f) << "the collective past its stop";
        fly(3.0f);
        if (HasFatalFailure()) return;
        EXPECT_GT(f.vy, 2.0f) << "no climb at the collective's top stop";
        for (int k = 0; k < 60; k++) {
            fh_key(VK_COLL_DOWN);
            frame(dt);
            if (HasFatalFailure()) return;
        }
        EXPECT_NEAR(f.POINT_pitch_deg_ref[0], v.min_pitch[0], 0.01f) << "the collective past its stop";
        fly(2.0f);
        if (HasFatalFailure()) return;
        EXPECT_LT(f.vy, 0.0f) << "no sink at flat pitch";
        EXPECT_GT(f.ENGN_tacrad[0], 0.0f) << "the engine stopped";
    }
}

}  // namespace
}  // namespace launch_and_lift_test
