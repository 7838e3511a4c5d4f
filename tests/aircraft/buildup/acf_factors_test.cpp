// The finite-wing formulas: factors on the airfoil data, the lift-slope
// ratio and the biplane interference coefficient.
#include <gtest/gtest.h>

#include <cmath>

#include "aircraft/aircraft.h"

namespace {

// Checks three numeric functions of the wing theory against worked values and the relations
// between their results. They take plain numbers and no aircraft slot; the fixture merely makes
// sure that the constant tables are filled.
class FiniteWing : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (con.fttomtrs == 0.0f) CON_init_tables();
    }
};

// The two factors obey cl * al = ls and al = 2 * cl - 1, so ls 0.5 gives cl = (1 + sqrt(5)) / 4 =
// 0.8090 and al 0.6180. Without sweep cm is 6 / (6 + 2) = 0.75.
TEST_F(FiniteWing, FactorsSplitTheLiftSlopeRatio)
{
    struct Case {
        float ls, ar, sweep;
        float cl, al, cm;
    } cases[] = {
        {1.0f, 6, 0, 1.0f, 1.0f, 0.75f},
        {0.5f, 6, 30, 0.8090f, 0.6180f, 0.58199f},
        {0.7247f, 6, 0, 0.9018f, 0.8036f, 0.75f},
        {0.0f, 6, 0, 0.5f, 0.0f, 0.75f},
    };
    for (const Case& c : cases) {
        float cl, al, cm;
        acf_finite_wing_factors(c.ls, c.ar, c.sweep, &cl, &al, &cm);
        EXPECT_NEAR(cl, c.cl, 1e-4f) << c.ls;
        EXPECT_NEAR(al, c.al, 1e-4f) << c.ls;
        EXPECT_NEAR(cm, c.cm, 1e-4f) << c.ls << " " << c.sweep;
        EXPECT_NEAR(cl * al, c.ls, 1e-6f) << c.ls;
        EXPECT_NEAR(al, 2.0f * cl - 1.0f, 1e-6f) << c.ls;
    }
    float cl, al, cm;
    acf_finite_wing_factors(0.5f, 6, 0, &cl, &al, &cm);
    EXPECT_NEAR(15.0f / al, 24.27f, 0.01f);  // the stall angle the part reaches
}

TEST_F(FiniteWing, LiftSlopeRatio)
{
    // The wanted values fit 1 / (1 + 1.824 / (a * b)): 0.8 * 6 = 4.8 gives 0.7247, and a huge
    // second number tends to 1.
    const float cases[][3] = {{0.8f, 6, 0.7247f}, {0.9f, 8, 0.798f}, {1.0f, 1e6f, 1.0f}};
    for (const auto& c : cases) EXPECT_NEAR(acf_lift_slope_ratio(c[0], c[1]), c[2], 5e-4f) << c[0] << " " << c[1];
}

// The classic approximation of the biplane interference coefficient.
TEST_F(FiniteWing, BiplaneCoefficientFollowsTheClassicApproximation)
{
    // The end lies slightly above 0.5 so that rounding in the summed steps does not drop the last
    // point.
    for (float r = 0.05f; r <= 0.5001f; r += 0.01f) {
        const float classic = (1.0f - 0.66f * r) / (1.055f + 3.7f * r);
        EXPECT_NEAR(acf_biplane_sigma(r), classic, 0.03f) << r;
    }
    EXPECT_NEAR(1.0f / (1.0f + acf_biplane_sigma(0.15f)), 0.643f, 0.001f);
    EXPECT_NEAR(1.0f / (1.0f + acf_biplane_sigma(0.5f)), 0.80f, 0.01f);
    // At 0 the classic formula gives 0.948, outside the tolerance above, so this end has its own
    // value.
    EXPECT_NEAR(acf_biplane_sigma(0.0f), 0.9962f, 1e-6f);
}

}  // namespace
