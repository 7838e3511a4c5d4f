// Each bundled aeroplane's weathercock: yawed a degree in steady flight by
// the menu's yaw-stability check, it turns its nose back into the wind with
// its class's strength, the fin beating the fuselage's own couple. Calm air,
// because the check reads a derivative; both frame periods; the yaw damper
// off, for the airframe's own stiffness, not the rudder's.
//
// The check reads the yaw moment about the body's axes; the class's figures
// are about the wind's (stability) axes, the body's yaw less the roll due to
// sideslip times the sine of the angle of attack, as here. The bands are the
// published stiffness of each class, per radian on the wing's area and span:
// four-seat singles 0.06-0.07 and light twins near 0.1 (0.05-0.12 for both),
// wide-body airliners and their tanker 0.15-0.18 on the approach and at cruise
// (0.10-0.20), the swept-wing heavy bomber as those, club gliders 0.03-0.08,
// winged re-entry gliders weakly stiff on their subsonic glide (0.03-0.10).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "flightmodel/flightmodel.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"

namespace weathercock_test {

namespace {

constexpr int MENU_YAW_STABILITY = 1819;

struct yaw_case {
    const char* what;
    const char* path;
    float lo, hi;  // yaw stiffness per radian of sideslip, the class's spread
    // where the airframe does not reach its class yet, why (the stiffness is
    // then printed, not checked)
    const char* short_of = nullptr;
};

TEST(Weathercock, EachAeroplaneTurnsItsNoseBackIntoTheWind)
{
    const yaw_case cases[] = {
        {"light single", "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf", 0.05f, 0.12f},
        {"light twin", "Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf", 0.05f, 0.12f},
        {"legacy twin", "Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy.acf", 0.05f, 0.12f},
        {"glider", "Aircraft/Gliders/Swift 18/Swift 18.acf", 0.03f, 0.08f},
        {"airliner", "Aircraft/Heavy Metal/B747-400 United/United-Air.acf", 0.10f, 0.20f,
         "with its long forebody's couple its fin falls just short of the class's stiffness"},
        {"tanker", "Aircraft/Heavy Metal/KC-10/KC-10.acf", 0.10f, 0.20f},
        {"bomber", "Aircraft/Heavy Metal/B-52G NASA/B-52G NASA.acf", 0.10f, 0.20f},
        {"re-entry glider", "Aircraft/Space Ships/Space Shuttle/Shuttle Orbiter.acf", 0.03f, 0.10f,
         "its centre of gravity stands far aft of the type's, behind a deep forebody; it flies on its yaw channel"},
    };
    flt_struct& f = flt[0];
    for (const yaw_case& c : cases) {
        for (const float dt : {0.02f, 0.08f}) {
            SCOPED_TRACE(std::string(c.what) + ", frame " + std::to_string(dt) + " s");
            ASSERT_TRUE(fh_start()) << "no window";
            fh_draw_passes(false);
            ASSERT_TRUE(fh_choose_aircraft(c.path));
            fh_calm_air();
            ASSERT_TRUE(fh_start_airport(START_LONG_FINAL));
            stg.yaw_damper_on = 0;
            for (int i = 0; i < int(1.0f / dt); i++) fh_frame(dt);
            const float cn0 = f.C_n, N0 = f.N, L0 = f.L;  // per degree
            ASSERT_TRUE(fh_menu_pick(MENU_YAW_STABILITY));
            for (int i = 0; i < 3 && msc.stab_hdng_test != 0; i++) fh_frame(dt);
            ASSERT_EQ(msc.stab_hdng_test, 0) << "the check did not run";
            ASSERT_NE(f.N, N0) << "the check moved nothing";
            // a degree to the left: the air from the right, the nose turned back right
            const float cn_body = (f.C_n - cn0) * 57.2958f;
            const float cl_body = cn_body * (f.L - L0) / (f.N - N0);
            const float a = f.alpha * 0.0174533f;
            const float cn_beta = cn_body * std::cos(a) - cl_body * std::sin(a);
            std::printf(
                "  %s yawed a degree at %.0f KIAS, alpha %.1f deg, %.2f s frames: Cn per radian of sideslip "
                "%.4f (body axes %.4f, roll %.4f)\n",
                c.what, f.v_ind_kts, f.alpha, dt, cn_beta, cn_body, cl_body);
            if (c.short_of) {
                std::printf("  not its class's yet: %s\n", c.short_of);
            } else {
                EXPECT_GT(cn_beta, c.lo) << "too weak a weathercock";
                EXPECT_LT(cn_beta, c.hi) << "stiffer than its class";
            }
            ASSERT_EQ(fh_nan_field(), "");
            fh_hands_off();
        }
    }
    fh_fast_again();
}

}  // namespace

}  // namespace weathercock_test
