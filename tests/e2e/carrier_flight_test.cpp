// The ships of the bundled KSBD region end to end: the loader's boats lie on
// its water, and the light single shot off the carrier's catapult: the
// parking brake let off, it runs down the deck, leaves the bow faster than
// it stalls with the launch over, and climbs away. The light single flies,
// its hook down.
#include <gtest/gtest.h>

#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "tests/e2e/flight_harness.h"
#include "world/world.h"

namespace {

constexpr unsigned VK_B = 0x42;   // the brakes on and off

class CarrierFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fh_start()) << "no window";
        ASSERT_TRUE(fh_choose_aircraft("Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf"));
        ASSERT_EQ(fh_alerts_text(), "");
        fh_calm_air();
    }
    void TearDown() override { fh_alerts.clear(); }

    void frame()
    {
        fh_frame();
        ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
        ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    }
};

TEST_F(CarrierFlight, TheRegionsBoatsLieOnItsWater)
{
    for (int n : {0, 1, 3, 4}) {
        EXPECT_TRUE(ret_xz_inreg(env.boat_x[n], env.boat_z[n])) << "boat " << n;
        float vx, vy, vz;
        int i = 0, j = 0;
        find_local_y(env.boat_x[n], env.boat_z[n], &vx, &vy, &vz, &i, &j, 0);
        EXPECT_TRUE(poly_is_wet(i, j)) << "boat " << n << " in cell " << i << " " << j;
    }
}

TEST_F(CarrierFlight, ACatapultLaunchLeavesTheBowAboveStallSpeedAndClimbs)
{
    init_flt_0(4204, 0);
    ASSERT_EQ(fh_alerts_text(), "");
    ASSERT_TRUE(stg.drawboats);
    ASSERT_EQ(stg.cat_waiting, 1);
    const flt_struct& f = flt[0];
    fh_throttle_to(1.0f);
    for (int i = 0; i < 25; i++) {
        frame();
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(stg.cat_waiting, 1) << "held on the catapult";
    if (f.parkbrake > 0.5f) fh_key(VK_B);
    const float stall = veh[0].Vso_kts * con.ktstomsc;
    const double deck_y = env.boat_y[0] + 21.0;
    bool launched = false;
    float left_at = -1.0f, speed_off = 0.0f;
    for (int i = 0; i < 500 && left_at < 0.0f; i++) {
        frame();
        if (HasFatalFailure()) return;
        launched = launched || stg.cat_inprog;
        // keep the wings level and the nose a little up
        fh_axis(1, std::fmax(-1.0f, std::fmin(1.0f, -0.05f * (f.the - 8.0f) - 0.02f * f.Q)));
        fh_axis(2, std::fmax(-1.0f, std::fmin(1.0f, -0.05f * f.phi - 0.02f * f.P)));
        if (launched && !env.over_carr && !stg.cat_inprog) {
            left_at = mnw.totl_time;
            speed_off = f.AV_msc;
        }
    }
    ASSERT_TRUE(launched);
    ASSERT_GE(left_at, 0.0f) << "still on the deck";
    EXPECT_GT(speed_off, stall);
    EXPECT_EQ(stg.cat_inprog, 0);
    for (int i = 0; i < 150; i++) {
        frame();
        if (HasFatalFailure()) return;
        fh_axis(1, std::fmax(-1.0f, std::fmin(1.0f, -0.05f * (f.the - 8.0f) - 0.02f * f.Q)));
        fh_axis(2, std::fmax(-1.0f, std::fmin(1.0f, -0.05f * f.phi - 0.02f * f.P)));
    }
    EXPECT_GT(f.dob_y, deck_y) << "climbing away";
    EXPECT_GT(f.AV_msc, stall);
}

}  // namespace
