// The wash behind a disc against momentum theory, the dirty-air factor,
// settling with power, and the efficiency and swirl.
#include <gtest/gtest.h>

#include "tests/flightmodel/fm_thrust_fixture.h"

#include <cmath>

namespace {

// Drives three propeller routines with inputs whose answers can be worked by hand and compares the
// results within tolerances. Inputs and some outputs travel through the globals con, mnw, flt and
// veh, so thrust_fixture() runs before each test and a value changed inside a loop carries into
// the next case. get_dv_total hands back the new wash, which the caller must feed in again for the
// next step. prop_dirty_air is reached through a helper that takes knots, while prop_eff_and_swirl
// reads and writes flt alone as far as these checks go.
class Wash : public ::testing::Test {
protected:
    void SetUp() override { thrust_fixture(); }
};

TEST_F(Wash, OneStepOfTheWashLagsTowardsTheMomentumValue)
{
    const float dt = mnw.prd_FM;
    struct Case {
        const char* what;
        float now, t, s, vgeo, rho;
        // One step gives (1 - dt) x now + dt x t / (s x rho x speed), where speed is vgeo plus the
        // present wash: 48 + 2 = 50 m/s in the in-flight case.
        float expect;
    } cases[] = {
        {"nothing stays nothing", 0.0f, 0.0f, 5.0f, 0.0f, 1.225f, 0.0f},
        {"nothing stays nothing in flight", 0.0f, 0.0f, 5.0f, 40.0f, 1.225f, 0.0f},
        {"no thrust decays", 10.0f, 0.0f, 5.0f, 20.0f, 1.225f, 10.0f * (1.0f - dt)},
        {"static start divides by 1 m/s", 0.0f, 1000.0f, 5.0f, 0.0f, 1.225f, dt * 1000.0f / (5.0f * 1.225f)},
        {"reversed, from behind: -0.5 counts as -1", 0.0f, -1000.0f, 5.0f, -0.5f, 1.225f,
         dt * -1000.0f / (5.0f * 1.225f)},
        {"in flight", 2.0f, 1000.0f, 5.0f, 48.0f, 1.225f,
         (1.0f - dt) * 2.0f + dt * 1000.0f / (5.0f * 1.225f * 50.0f)},
        {"vacuum counts as 0.001", 0.0f, 1.0f, 5.0f, 0.0f, 0.0f, dt * 1.0f / (5.0f * 0.001f)},
        {"an area of 0 counts as 0.01", 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, dt * 1.0f / 0.01f},
    };
    for (const Case& c : cases) {
        con.lcl_r_met = c.rho;
        const float got = get_dv_total(c.now, c.t, c.s, c.vgeo);
        // The absolute term keeps a usable tolerance where the expected value is 0.
        EXPECT_NEAR(got, c.expect, 1e-5f * std::fabs(c.expect) + 1e-7f) << c.what;
    }
    // The last case leaves the density at 1.0, so it is put back before the next call.
    con.lcl_r_met = 1.225f;
    EXPECT_LT(get_dv_total(0.0f, -1000.0f, 5.0f, -20.0f), 0.0f) << "a reversed disc blows forwards";
}

// Actuator-disc momentum theory: T = rho A (V + w/2) w for the far-wake
// increase w; at hover the induced velocity is sqrt(T / (2 rho A)).
TEST_F(Wash, SettledWashAgreesWithActuatorDiscTheory)
{
    const float rho = con.lcl_r_met, A = 20.0f;

    const float T_hover = 20000.0f;
    float dv = 0.0f;
    // At rest the steps stop changing when dv = T / (rho A dv), hence dv squared = T / (rho A).
    for (int k = 0; k < 3000; k++) dv = get_dv_total(dv, T_hover, A, 0.0f);
    EXPECT_NEAR(dv, std::sqrt(T_hover / (rho * A)), 1e-3f * dv);
    const float v_hover = std::sqrt(T_hover / (2.0f * rho * A));
    // The exact ratio is 1 / sqrt(2) = 0.7071, so 0.75 lies about 6.1 % high, just inside the 7 %.
    EXPECT_NEAR(0.75f * dv, v_hover, 0.07f * v_hover) << "what the blades meet out of ground effect";

    for (float V : {40.0f, 80.0f}) {
        const float T = 0.01f * rho * A * V * V;  // light loading
        float w = 0.0f;
        for (int k = 0; k < 3000; k++) w = get_dv_total(w, T, A, V);
        // The positive root of the momentum equation. At this loading it is 0.00995 V, against
        // 0.00990 V from the stepped wash, whose divisor holds V + w instead of V + w/2; heavier
        // loading would widen the gap.
        const double far_wake = -V + std::sqrt(double(V) * V + 2.0 * T / (rho * A));
        ASSERT_LT(w, 0.03f * V);
        EXPECT_NEAR(w, far_wake, 0.02 * far_wake) << V;
    }
}

// The hub's inflow for an airflow of `kts` knots through the disc.
float dirty(float vz_kts, float side_kts = 0.0f, int steer = 0, float* air_rand = nullptr)
{
    float d, r;
    prop_dirty_air(0, side_kts * con.ktstomsc, 0.0f, vz_kts * con.ktstomsc, steer, &d, &r);
    if (air_rand) *air_rand = r;
    return d;
}

TEST_F(Wash, DirtyAirFactorRisesAtLowSpeedAndFallsNearTheGround)
{
    thrust_point(0, 4, 5.0f, 0.3f, 2.0f, 1.0f, 30.0f);
    struct Case {
        const char* what;
        float vz_kts, side_kts;
        float expect;
    } cases[] = {
        {"standing", 0.0f, 0.0f, 1.5f},
        {"15 kt", 15.0f, 0.0f, 1.5f},
        {"17.5 kt", 17.5f, 0.0f, 1.375f},
        {"20 kt", 20.0f, 0.0f, 1.25f},
        {"37.5 kt", 37.5f, 0.0f, 1.125f},
        {"100 kt", 100.0f, 0.0f, 1.0f},
        {"55 kt sideways", 0.0f, 55.0f, 0.3f},
        {"20 kt sideways", 0.0f, 20.0f, 1.25f},
    };
    // 17.5 and 37.5 kt lie halfway along straight pieces, 1.5 to 1.25 over 15 to 20 kt and 1.25 to
    // 1.0 over 20 to 55 kt.
    for (const Case& c : cases) EXPECT_NEAR(dirty(c.vz_kts, c.side_kts), c.expect, 1e-4f) << c.what;

    // a disc blowing down, hub 1 m below the body point, over flat ground
    flt[0].vert_disc_cant_cyclic[0] = 90.0f;
    veh[0].Yarm[0] = -1.0f;
    struct Height {
        float dob_y;
        float expect;
    } heights[] = {{1.0f, 1.5f}, {6.0f, 1.125f}, {3.5f, 0.9375f}, {11.0f, 1.5f}, {50.0f, 1.5f}};
    // Between the ground and 10 m of hub height the standing 1.5 is scaled by 0.5 + height / 20:
    // 2.5 m gives 1.5 x 0.625 = 0.9375. A hub at height 0 keeps the full 1.5.
    for (const Height& h : heights) {
        flt[0].dob_y = h.dob_y;
        EXPECT_NEAR(dirty(0.0f), h.expect, 1e-4f) << "height " << h.dob_y - 1.0f;
    }
}

TEST_F(Wash, ASteerableRotorSettlesIntoItsOwnWakeOnlyInTheBand)
{
    thrust_point(0, 4, 5.0f, 0.3f, 2.0f, 1.0f, 30.0f);
    flt[0].POINT_DVinc[0] = 10.0f;
    const float dv_below_kts = 6.0f * con.msctokts;
    struct Case {
        float ratio, side_kts;
        float settle;
    } cases[] = {{1.5f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.5f}, {2.0f, 0.0f, 0.5f}, {0.8f, 0.0f, 0.0f}, {2.2f, 0.0f, 0.0f}, {1.5f, 12.0f, 0.0f}, {-1.5f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        // Negative is a descent along the disc's axis, so the case with ratio -1.5 climbs and must
        // not settle.
        const float vz = -c.ratio * dv_below_kts;
        float r_prop, r_rotor;
        // The same airflow without steering is the baseline, which cancels the low-speed factor
        // from the comparison below.
        const float d_prop = dirty(vz, c.side_kts, 0, &r_prop);
        const float d_rotor = dirty(vz, c.side_kts, 1, &r_rotor);
        EXPECT_EQ(r_prop, 0.0f);
        EXPECT_NEAR(r_rotor, 2.0f * c.settle, 1e-3f) << c.ratio;
        EXPECT_NEAR(d_rotor, d_prop * (2.0f * c.settle + 1.0f), 1e-3f) << c.ratio;
    }
    flt[0].POINT_DVinc[0] = -10.0f;
    float r;
    // 9 m/s is 1.5 x 6, where a positive wash settles most, so the sign of the wash alone brings
    // the zero.
    dirty(-9.0f * con.msctokts, 0.0f, 1, &r);
    EXPECT_EQ(r, 0.0f) << "a reversed wash has no wake to sink into";
}

TEST_F(Wash, EfficiencyAndSwirlFollowThrustAirspeedAndPower)
{
    flt_struct& f = flt[0];
    f.AV_msc = 50.0f;
    struct Case {
        float thrust, power, wash;
        float eff, swirl;
    } cases[] = {
        {1000.0f, 50000.0f, 8.0f, 1.0f, 0.0f},      // efficiency 1: no swirl
        {1000.0f, 40000.0f, 8.0f, 1.25f, 0.0f},     // above 1: none either
        {1000.0f, 62500.0f, 8.0f, 0.8f, 0.4f},      // (1 - 0.8) x 8 / 4
        {1000.0f, 250000.0f, 8.0f, 0.2f, 1.0f},     // at most an eighth of the wash
        {1000.0f, 62500.0f, -8.0f, 0.8f, 0.0f},     // a reversed wash swirls nothing
        {1000.0f, 0.0f, 8.0f, 500000.0f, 0.0f},     // no power counts as 0.1 W
        {1000.0f, -0.05f, 8.0f, -500000.0f, 1.0f},  // a little negative as -0.1 W
    };
    for (const Case& c : cases) {
        f.POINT_thrust[0] = c.thrust;
        f.ENGN_power[0] = c.power;
        f.POINT_DVinc[0] = c.wash;
        // Efficiency is thrust x airspeed / power: 1000 x 50 / 62500 = 0.8. The three inputs must
        // be stored before this call.
        prop_eff_and_swirl(0);
        EXPECT_NEAR(f.POINT_prop_eff[0], c.eff, 1e-4f * std::fabs(c.eff)) << c.power;
        EXPECT_NEAR(f.POINT_side_wash[0], c.swirl, 1e-5f) << c.power;
    }
}

}  // namespace
