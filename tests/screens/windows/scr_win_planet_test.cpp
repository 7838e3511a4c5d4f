// Window 22: the planet's constants, the Earth and Mars buttons and the
// gravity that follows from mu and the radius.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/screens/scr_harness.h"
#include "world/world.h"

namespace {

class PlanetWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scr_open(22));
        set_planet_specs(0);
    }
    void TearDown() override
    {
        set_planet_specs(0);
        env.planet = 0;
    }
    // a click on the centre of a button
    static void press(float y) { scr_click(manage_env, 300.0f, y); }
};

TEST_F(PlanetWindow, EarthAndMarsStandards)
{
    EXPECT_EQ(mnw.win_dx, 1020);
    EXPECT_EQ(mnw.win_dy, 766);
    press(315.0f);  // Mars
    EXPECT_EQ(env.planet, 1);
    scr_draw(manage_env);
    EXPECT_FLOAT_EQ(con.planet_mu, 4.2845e13f);
    EXPECT_EQ(con.planet_rad, 3396200.0f);
    EXPECT_EQ(con.sl_T_cel, -60.0f);
    EXPECT_EQ(con.sl_P_pas, 920.0f);
    EXPECT_FLOAT_EQ(con.sl_r_met, 0.01505f);
    EXPECT_NEAR(con.lcl_g, 3.7146f, 1e-4f);

    // Earth: the gravity of the new planet from the next frame on
    scr_click(manage_env, 300.0f, 365.0f);
    EXPECT_EQ(env.planet, 0);
    EXPECT_NEAR(con.lcl_g, 3.7146f, 1e-4f);
    // the fields show the stored values in their units
    EXPECT_NEAR(con.planet_mu / 1e14f, 3.98601f, 1e-5f);
    EXPECT_EQ(con.planet_rad, 6378145.0f);
    EXPECT_EQ(con.sl_r_met, 1.225f);
    EXPECT_EQ(con.sl_T_cel, 15.0f);
    EXPECT_EQ(con.sl_P_pas, 101325.0f);
    EXPECT_EQ(con.planet_rho_water, 1000.0f);
    scr_draw(manage_env);
    EXPECT_NEAR(con.lcl_g, 9.7983f, 1e-4f);
}

TEST_F(PlanetWindow, ScaledFieldsKeepTheirStoredValues)
{
    // the radius keeps its metres and mu its digits frame after frame
    const float mu = con.planet_mu;
    for (int i = 0; i < 5; i++) scr_draw(manage_env);
    EXPECT_EQ(con.planet_rad, 6378145.0f);
    EXPECT_EQ(con.planet_mu, mu);

    // the radius's thousands digit (third of six from x 100): plus 1000 km
    scr_click(manage_env, 125.0f, 321.0f);
    EXPECT_NEAR(con.planet_rad, 7378145.0f, 1.0f);
    scr_click(manage_env, 125.0f, 311.0f);
    EXPECT_NEAR(con.planet_rad, 6378145.0f, 1.0f);

    // Mars's temperature stays -60; a pressure never goes below 1 Pa
    press(315.0f);
    for (int i = 0; i < 3; i++) scr_draw(manage_env);
    EXPECT_EQ(con.sl_T_cel, -60.0f);
    con.sl_P_pas = -5.0f;
    scr_draw(manage_env);
    EXPECT_EQ(con.sl_P_pas, 1.0f);
}

TEST_F(PlanetWindow, GravityIsADisplay)
{
    scr_draw(manage_env);
    const float g = con.lcl_g;
    scr_click(manage_env, 250.0f + 5.0f, 271.0f);  // G's first digit up
    EXPECT_GT(con.lcl_g, g + 100.0f);
    scr_draw(manage_env);
    EXPECT_FLOAT_EQ(con.lcl_g, g);
}

TEST_F(PlanetWindow, RadiusHoldsAtLeastOneKilometre)
{
    con.planet_rad = 0.0f;
    scr_draw(manage_env);
    EXPECT_EQ(con.planet_rad, 1000.0f);
    EXPECT_TRUE(std::isfinite(con.lcl_g));
    // 398601 m/s^2 at 1 km, shown at the field's largest
    EXPECT_NEAR(con.lcl_g, 9999.9999f, 1e-3f);
    // clicked down from 1 km: still 1 km
    scr_click(manage_env, 155.0f, 311.0f);
    EXPECT_EQ(con.planet_rad, 1000.0f);
    con.planet_rad = NAN;
    scr_draw(manage_env);
    EXPECT_EQ(con.planet_rad, 1000.0f);
}

// No field takes a value the world cannot fly in: nothing that divides
// reaches 0 and the air stays above absolute zero, whatever was clicked or
// left by the preferences.
TEST_F(PlanetWindow, EveryFieldIsHeldWhereTheWorldWorks)
{
    const struct {
        const char* what;
        float* value;
        float field_y;  // the field's base line, for a click down on its first digit
        float lo, hi;
    } fields[] = {
        {"mu", &con.planet_mu, 365.0f, 1.0e9f, 1.0e20f},
        {"viscosity", &con.planet_mu_air, 265.0f, 1.0e-7f, 10.0f},
        {"water", &con.planet_rho_water, 215.0f, 1.0f, 9999.0f},
        {"temperature", &con.sl_T_cel, 165.0f, -250.0f, 250.0f},
        {"pressure", &con.sl_P_pas, 115.0f, 1.0f, 1.0e8f},
        {"air density", &con.sl_r_met, 65.0f, 1.0e-4f, 1.0e4f},
    };
    for (const auto& f : fields) {
        for (float bad : {0.0f, -1.0e6f, 1.0e30f, NAN}) {
            set_planet_specs(0);
            *f.value = bad;
            scr_draw(manage_env);
            EXPECT_GE(*f.value, f.lo) << f.what << " from " << bad;
            EXPECT_LE(*f.value, f.hi) << f.what << " from " << bad;
        }
        // many clicks down on the first digit, as a user would
        set_planet_specs(0);
        for (int i = 0; i < 12; i++) scr_click(manage_env, 105.0f, f.field_y - 4.0f);
        EXPECT_GE(*f.value, f.lo) << f.what;
    }
    EXPECT_GT(con.sl_T_cel + 273.15f, 0.0f);
    scr_draw(manage_env);
    EXPECT_TRUE(std::isfinite(con.lcl_g));
    EXPECT_GT(con.lcl_g, 0.0f);
}

}  // namespace
