// The standard atmosphere against the U.S. Standard Atmosphere 1976 and its
// own edge cases on Earth and Mars.
#include "world/world.h"

#include <gtest/gtest.h>

namespace {

class Atmosphere : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (con.fttomtrs == 0.0f) CON_init_tables();
        env.planet = 0;
        con.sl_T_cel = 15.0f;
        con.sl_P_pas = 101325.0f;
    }
    void TearDown() override { env.planet = 0; }
};

// U.S. Standard Atmosphere 1976, published figures.
struct std_point {
    float alt_m;
    float rho;  // kg/m^3
    float tol;  // relative
};

TEST_F(Atmosphere, DensityAgreesWithTheStandardAtmosphere1976)
{
    const std_point table[] = {
        {0.0f, 1.2250f, 0.005f},
        {3048.0f, 0.9046f, 0.005f},  // 10,000 ft
        {6096.0f, 0.6527f, 0.005f},
        {9144.0f, 0.4590f, 0.005f},   // 20,000 and 30,000 ft
        {12192.0f, 0.3016f, 0.005f},  // 40,000 ft
        {2000.0f, 1.0066f, 0.02f},
        {5000.0f, 0.7364f, 0.02f},  // between the rows
        {8000.0f, 0.5258f, 0.02f},
    };
    for (const std_point& p : table)
        EXPECT_NEAR(find_standard_rho(0, p.alt_m), p.rho, p.rho * p.tol) << p.alt_m << " m";
}

TEST_F(Atmosphere, TemperatureAgreesWithTheStandardAtmosphere1976)
{
    const struct {
        float alt_m, t_cel;
    } table[] = {
        {2000.0f, 2.00f}, {5000.0f, -17.47f}, {8000.0f, -36.93f}, {11000.0f, -56.38f}, {20000.0f, -56.50f}};
    for (auto p : table) EXPECT_NEAR(find_temp_cel(p.alt_m), p.t_cel, 0.5f) << p.alt_m << " m";
}

TEST_F(Atmosphere, TableEdgesAndPlanets)
{
    EXPECT_NEAR(find_standard_rho(0, 0.0f), 0.0023769f * 515.3788f, 1e-5f);
    EXPECT_FLOAT_EQ(find_temp_cel(0.0f), 15.0f);
    EXPECT_FLOAT_EQ(find_current_rho_rat(), 1.0f);

    // linear between rows, not exponential
    EXPECT_NEAR(find_standard_rho(0, 5000.0f * 0.3048f), 0.5f * (0.0023769f + 0.001756f) * 515.3788f, 1e-5f);
    EXPECT_FLOAT_EQ(find_standard_rho(0, 395001.0f * 0.3048f), 0.0f);
    EXPECT_FLOAT_EQ(find_standard_rho(0, -100.0f), 0.0023769f * 515.3788f);
    EXPECT_FLOAT_EQ(find_temp_cel(100000.0f), -92.5f);
    EXPECT_GT(find_temp_cel(-1000.0f), 15.0f);  // the lowest lapse rate carries on below sea level

    EXPECT_FLOAT_EQ(find_standard_rho(1, -30000.0f), 0.074f);
    EXPECT_FLOAT_EQ(find_standard_rho(1, 60000.0f), 0.0f);
    env.planet = 1;
    con.sl_T_cel = -60.15f;
    con.sl_P_pas = 920.0f;
    // the table's -60.15 deg C and the reference 213.15 K differ by 0.15 K
    EXPECT_NEAR(find_current_rho_rat(), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(find_temp_cel(45000.0f), -131.15f);
}

TEST_F(Atmosphere, AWarmerSeaLevelShiftsEveryTemperatureAndLowersTheDensityRatio)
{
    float before[4];
    const float alts[4] = {0.0f, 5000.0f, 15000.0f, 60000.0f};
    for (int i = 0; i < 4; i++) before[i] = find_temp_cel(alts[i]);
    con.sl_T_cel = 25.0f;
    for (int i = 0; i < 4; i++) EXPECT_NEAR(find_temp_cel(alts[i]), before[i] + 10.0f, 1e-4f) << alts[i];
    EXPECT_NEAR(find_current_rho_rat(), 288.15f / 298.15f, 1e-6f);
}

}  // namespace
