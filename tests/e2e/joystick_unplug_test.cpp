// The pilot's joystick pulled out in flight, end to end through the main
// loop: the frame that finds it gone loses that frame's input and nothing
// else, no message interrupts the flight, the yoke and throttle keys fly on
// from where the stick left the controls, and a joystick plugged in again
// takes them back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"

namespace joystick_unplug_test {

namespace {

constexpr unsigned VK_F1 = HOST_VK_F1;  // all throttles down a step
constexpr unsigned VK_PAD4 = 0x64;      // yoke left a step
constexpr unsigned VK_PAD5 = 0x65;      // yoke roll and pedals centred
constexpr unsigned VK_PAD6 = 0x66;      // yoke right a step
constexpr unsigned VK_PAD8 = 0x68;      // yoke forward a step
constexpr int AX_PTCH = 1, AX_ROLL = 2;
constexpr float DT = 0.02f;

// Frames for t seconds; each checks the flight state and that nothing was
// raised. False at the first that fails.
bool fly(float t)
{
    for (int i = 0; i < int(t / DT); i++) {
        fh_frame(DT);
        if (fh_nan_field() != "" || !fh_alerts.empty()) return false;
    }
    return true;
}

TEST(FirstFlightJoystick, PulledOutInFlightTheKeysFlyOn)
{
    ASSERT_TRUE(fh_start()) << "no window";
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf"));
    ASSERT_TRUE(fh_start_airport(START_LONG_FINAL));
    fh_calm_air();
    const flt_struct& f = flt[0];

    // past the start's first frame, which reads no axis, the stick a little
    // forward and to the left: the yoke follows it
    ASSERT_TRUE(fly(0.1f)) << fh_nan_field() << fh_alerts_text();
    for (float s : {-0.05f, -0.1f}) {
        fh_axis(AX_PTCH, s);
        fh_axis(AX_ROLL, s);
        ASSERT_TRUE(fly(0.5f)) << fh_nan_field() << fh_alerts_text();
    }
    EXPECT_NEAR(mnw.YK_ptch, -0.1f, 0.02f);
    EXPECT_NEAR(mnw.YK_roll, -0.1f, 0.02f);

    // pulled out: the flight goes on, without a message
    ASSERT_TRUE(fh_unplug_stick());
    const float t0 = mnw.totl_time;
    const double x0 = f.dob_x, z0 = f.dob_z;
    for (int i = 0; i < int(2.0f / DT); i++) {
        fh_frame(DT);
        ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
        ASSERT_EQ(fh_alerts_text(), "") << "a message for a joystick pulled out";
        for (int c : {1, 2, 3, 4}) ASSERT_EQ(mnw.assigned[c], 0) << "function " << c << " from a joystick gone";
    }
    EXPECT_NEAR(mnw.totl_time - t0, 2.0f, 0.1f) << "the flight's clock stopped";
    EXPECT_GT(std::hypot(f.dob_x - x0, f.dob_z - z0), 2.0 * 0.8 * veh[0].Vs_kts * 0.514444) << "not flying on";
    EXPECT_GT(f.y_agl_mtr, 30.0f);
    // the controls stay where the stick left them until something else moves them
    EXPECT_NEAR(mnw.YK_ptch, -0.1f, 0.02f);
    EXPECT_NEAR(mnw.YK_roll, -0.1f, 0.02f);

    // the keyboard's yoke: level the pitch, roll to the right, and the
    // aircraft banks to the right
    fh_key(VK_PAD8);
    EXPECT_NEAR(mnw.YK_ptch, -0.15f, 0.02f);
    fh_key(VK_PAD5);
    EXPECT_EQ(mnw.YK_roll, 0.0f);
    for (int k = 0; k < 4; k++) fh_key(VK_PAD6);
    ASSERT_TRUE(fly(0.1f)) << fh_nan_field() << fh_alerts_text();
    EXPECT_NEAR(mnw.YK_roll, 0.2f, 0.02f) << "the keys' yoke taken back by the joystick gone";
    const float phi0 = f.phi;
    ASSERT_TRUE(fly(2.0f)) << fh_nan_field() << fh_alerts_text();
    EXPECT_GT(f.phi - phi0, 5.0f) << "no roll to the right from the keys";
    for (int k = 0; k < 4; k++) fh_key(VK_PAD4);
    EXPECT_NEAR(mnw.YK_roll, 0.0f, 0.02f);
    // and the throttle key
    const float thro = f.CONT_thro_ref[0];
    fh_key(VK_F1);
    EXPECT_LT(f.CONT_thro_ref[0], thro) << "the throttle key does nothing";

    // plugged in again: the stick flies once more
    fh_axis(AX_ROLL, -0.3f);
    ASSERT_TRUE(fly(0.1f)) << fh_nan_field() << fh_alerts_text();
    EXPECT_NEAR(mnw.YK_roll, -0.3f, 0.02f) << "a joystick plugged in again is not read";
    fh_axis(AX_PTCH, 0.0f);
    fh_axis(AX_ROLL, 0.0f);
    ASSERT_TRUE(fly(0.1f)) << fh_nan_field() << fh_alerts_text();
}

}  // namespace

}  // namespace joystick_unplug_test
