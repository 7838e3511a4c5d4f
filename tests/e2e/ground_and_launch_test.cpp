// On the ground as each class is: the parking brake against the engines'
// run-up, the gear's squat switch, the crash of an airframe meeting the
// ground at speed, the light single's crosswind take-off and its stall with
// the landing flaps. End to end through the main loop, in the first start's
// weather unless calm air is the point, at the 0.02 s frame and a slow
// machine's 0.08 s. The bands are the classes' published figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_msc.h"
#include "sim/sim.h"
#include "sim/sim_stg.h"
#include "tests/e2e/flight_harness.h"
#include "world/world.h"

namespace ground_and_launch_test {

namespace {

constexpr unsigned VK_B = 0x42;  // the brakes on and off
constexpr unsigned VK_G = 0x47;  // the gear up and down
constexpr float KT = 0.514444f;  // m/s per knot
constexpr float DTS[] = {0.02f, 0.08f};

const char* const SINGLE = "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf";
const char* const TWIN = "Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf";

// One flight's start: the first start's weather, the aircraft (null: the
// first start's airliner), on the runway.
void start_on_runway(const char* acf)
{
    ASSERT_TRUE(fh_start()) << "no window";
    fh_draw_passes(false);
    if (acf) {
        ASSERT_TRUE(fh_choose_aircraft(acf)) << acf;
    }
    ASSERT_TRUE(fh_start_airport(START_RUNWAY));
    stg.warn_frame = 0;  // the slow machine's pilot has turned the low-frame-rate notice off
}

void frames(float seconds, float dt)
{
    for (int i = 0; i < int(seconds / dt); i++) {
        fh_frame(dt);
        ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
    }
}

// ---- the parking brake at the run-up's power ----------------------------------------
// Each class's run-up against its brakes: the light single and twin at full
// power on a dry runway (their handbooks' static run-up before a short-field
// take-off); the heavy jets stabilise their engines at about 70% of the
// levers' travel before the take-off thrust is set; the helicopter's rotor
// at full throttle with the collective down; the glider, rocket plane and
// orbiter have nothing that pulls on the ground and stand (the rocket
// plane's motor is lit for the launch only). In 20 s an aircraft that holds
// moves under half a metre (the tyres' give). Then the brake forgotten off
// at idle: the light aircraft creep at a walk on their tyres' rolling
// friction, well under a taxi's 10 kt.
struct BrakeCase {
    const char* name;
    const char* acf;   // null: the first start's airliner
    float runup;       // the throttle its class runs up at
    float idle_kt_hi;  // the most it rolls to at idle in 20 s, brake off (0: not judged)
};
const BrakeCase kBrakes[] = {
    {"Single", SINGLE, 1.0f, 10.0f},
    {"Twin", TWIN, 1.0f, 10.0f},
    {"Airliner", nullptr, 0.7f, 0.0f},
    {"Tanker", "Aircraft/Heavy Metal/KC-10/KC-10.acf", 0.7f, 0.0f},
    {"Carrier", "Aircraft/Heavy Metal/B-52G NASA/B-52G NASA.acf", 0.7f, 0.0f},
    {"Helicopter", "Aircraft/Helicopters/Kestrel Utility/Kestrel Utility.acf", 1.0f, 0.0f},
    {"Glider", "Aircraft/Gliders/Swift 18/Swift 18.acf", 1.0f, 0.0f},
    {"RocketPlane", "Aircraft/Mars Planes/Dust Devil/Dust Devil.acf", 0.0f, 0.0f},
    {"Orbiter", "Aircraft/Space Ships/Space Shuttle/Shuttle Orbiter.acf", 1.0f, 0.0f},
};
void PrintTo(const BrakeCase& c, std::ostream* os) { *os << c.name; }

class GroundBrake : public ::testing::TestWithParam<BrakeCase> {
protected:
    void TearDown() override { fh_hands_off(); }
};

TEST_P(GroundBrake, HoldsTheAircraftAtItsClassRunUpPower)
{
    const BrakeCase& c = GetParam();
    flt_struct& f = flt[0];
    for (const float dt : DTS) {
        SCOPED_TRACE("frame " + std::to_string(dt) + " s");
        start_on_runway(c.acf);
        if (HasFatalFailure()) return;
        if (f.parkbrake < 0.5f) fh_key(VK_B);
        ASSERT_GT(f.parkbrake, 0.99f) << "the brake key did not set the brake";
        frames(3.0f, dt);
        if (HasFatalFailure()) return;
        const double x0 = f.dob_x, z0 = f.dob_z;
        fh_throttle_to(c.runup);
        frames(20.0f, dt);
        if (HasFatalFailure()) return;
        const double held = std::hypot(f.dob_x - x0, f.dob_z - z0);
        std::printf("  %s at %.2f s: %.2f m in 20 s against the brake at throttle %.2f, %.1f kt\n", c.name, dt,
                    held, c.runup, f.V_msc / KT);
        RecordProperty("brake_held_m_" + std::to_string(int(dt * 100)), std::to_string(held));
        EXPECT_LT(held, 0.5) << "the brake let it roll at its run-up power";
        EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
        // the brake forgotten off, the engines at idle: the class's slow
        // creep on its tyres' rolling friction, never a free roll
        start_on_runway(c.acf);
        if (HasFatalFailure()) return;
        if (f.parkbrake > 0.5f) fh_key(VK_B);
        fh_throttle_to(0.0f);
        const double x1 = f.dob_x, z1 = f.dob_z;
        frames(20.0f, dt);
        if (HasFatalFailure()) return;
        const double crept = std::hypot(f.dob_x - x1, f.dob_z - z1);
        std::printf("  %s at %.2f s: %.1f m in 20 s at idle with the brake off, %.1f kt\n", c.name, dt, crept,
                    f.V_msc / KT);
        RecordProperty("idle_crept_m_" + std::to_string(int(dt * 100)), std::to_string(crept));
        if (c.idle_kt_hi > 0.0f) {
            EXPECT_LT(f.V_msc / KT, c.idle_kt_hi) << "rolled free at idle";
        }
    }
    fh_fast_again();
}
INSTANTIATE_TEST_SUITE_P(GroundAndLaunch, GroundBrake, ::testing::ValuesIn(kBrakes),
                         [](const ::testing::TestParamInfo<BrakeCase>& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace ground_and_launch_test
