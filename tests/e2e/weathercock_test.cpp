// The light single's weathercock: yawed a degree in steady flight by the
// menu's yaw-stability check, it turns its nose back into the wind with its
// class's strength, the fin beating the fuselage's own couple. Calm air,
// because the check reads a derivative; both frame periods. The band is
// the published yaw stiffness of the class's four-seat singles, 0.04-0.10
// per radian on the wing's area and span.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "flightmodel/flightmodel.h"
#include "records/rec_msc.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"

namespace weathercock_test {

namespace {

constexpr int MENU_YAW_STABILITY = 1819;

TEST(Weathercock, SingleTurnsItsNoseBackIntoTheWind)
{
    flt_struct& f = flt[0];
    for (const float dt : {0.02f, 0.08f}) {
        SCOPED_TRACE("frame " + std::to_string(dt) + " s");
        ASSERT_TRUE(fh_start()) << "no window";
        fh_draw_passes(false);
        ASSERT_TRUE(fh_choose_aircraft("Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf"));
        fh_calm_air();
        ASSERT_TRUE(fh_start_airport(START_LONG_FINAL));
        for (int i = 0; i < int(1.0f / dt); i++) fh_frame(dt);
        const float before = f.C_n;  // per degree
        ASSERT_TRUE(fh_menu_pick(MENU_YAW_STABILITY));
        for (int i = 0; i < 3 && msc.stab_hdng_test != 0; i++) fh_frame(dt);
        ASSERT_EQ(msc.stab_hdng_test, 0) << "the check did not run";
        // a degree to the left: the air from the right, the nose turned back right
        const float cn_beta = (f.C_n - before) * 57.2958f;
        std::printf("  yawed a degree at %.0f KIAS, %.2f s frames: Cn per radian of sideslip %.4f\n", f.v_ind_kts, dt,
                    cn_beta);
        EXPECT_GT(cn_beta, 0.04f) << "too weak a weathercock";
        EXPECT_LT(cn_beta, 0.10f) << "stiffer than its class";
        ASSERT_EQ(fh_nan_field(), "");
        fh_hands_off();
    }
    fh_fast_again();
}

}  // namespace

}  // namespace weathercock_test
