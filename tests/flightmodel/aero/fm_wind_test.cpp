// The air at a point: the steady wind untouched when nothing stirs it, the
// turbulence strength by height, thermals and ridge lift, and the body-axis
// view from the aircraft.
#include "records/rec_atm.h"
#include "tests/flightmodel/fm_aero_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Deviation of the x wind from the steady wind at one point after one
// updating call from a fresh field.
float turbulence_x_after_one_step(float agl, double ele, float top_layer)
{
    FM_reset_wind_state();
    flt[0].y_agl_mtr = agl;
    flt[0].dob_ele = ele;
    atm.set_wind_alt_mtrs[2] = top_layer;
    float vx, vy, vz;
    ret_wind_spds_wrl(0.0f, 0.0f, 0.0f, &vx, &vy, &vz, 1);
    ret_wind_spds_wrl(13.0f, 7.0f, -21.0f, &vx, &vy, &vz, 0);
    return vx - atm.wind_X_msc;
}

TEST(Wind, SteadyWindEverywhereWhenNothingStirsIt)
{
    aero_fixture();
    atm.wind_X_msc = 3.5f;
    atm.wind_Y_msc = -0.75f;
    atm.wind_Z_msc = -6.25f;
    mnw.puff1 = 1;
    flt[0].y_agl_mtr = 300.0f;
    flt[0].i = 17;
    flt[0].j = 40;
    const float pts[][3] = {{0, 0, 0}, {120.5f, -3, 77}, {-999, 250, 1e4f}, {0.1f, 0.2f, 0.3f}};
    for (int step = 0; step < 5; step++) {
        float vx, vy, vz;
        ret_wind_spds_wrl(0, 0, 0, &vx, &vy, &vz, 1);
        for (const auto& p : pts) {
            ret_wind_spds_wrl(p[0], p[1], p[2], &vx, &vy, &vz, 0);
            EXPECT_EQ(vx, atm.wind_X_msc);
            EXPECT_EQ(vy, atm.wind_Y_msc);
            EXPECT_EQ(vz, atm.wind_Z_msc);
        }
    }
}

TEST(Wind, TurbulenceStrengthByHeightAboveGroundAndAboveTheWeather)
{
    aero_fixture();
    atm.level_rat_amb = 1.0f;
    mnw.puff1 = 0;
    const float full = turbulence_x_after_one_step(20.0f, 1000.0, 3000.0f);
    ASSERT_GT(std::fabs(full), 0.5f);
    struct row {
        float agl;
        double ele;
        float top;
        float ratio;
    };
    const row rows[] = {
        {0.0f, 1000.0, 3000.0f, 0.5f},  // on the ground: half
        {10.0f, 1000.0, 3000.0f, 0.5f},
        {15.0f, 1000.0, 3000.0f, 0.75f},
        {500.0f, 1000.0, 3000.0f, 1.0f},
        {20.0f, 7000.0, 3000.0f, 1.0f},  // 1000 m above 6000 m: still full
        {20.0f, 7450.0, 3000.0f, 0.55f},
        {20.0f, 7900.0, 3000.0f, 0.1f},  // 1900 m above: a tenth
        {20.0f, 12000.0, 3000.0f, 0.1f},
        {20.0f, 9000.0, 8000.0f, 1.0f},  // the top layer above 6000 m counts
        {20.0f, 9900.0, 8000.0f, 0.1f},
    };
    for (const row& r : rows)
        EXPECT_NEAR(turbulence_x_after_one_step(r.agl, r.ele, r.top) / full, r.ratio, 1e-4f)
            << r.agl << " m agl, " << r.ele << " m, top " << r.top;
}

TEST(Wind, RidgeLiftFromWindAgainstASlopeFadesWithHeight)
{
    aero_fixture();
    atm.wind_X_msc = -10.0f;  // from the east
    env.terrain_nrm[0] = 0.5f;
    env.terrain_nrm[1] = 0.866f;
    const struct {
        float agl, vy;
    } rows[] = {{0.0f, 5.0f}, {500.0f, 2.5f}, {1000.0f, 0.0f}, {3000.0f, 0.0f}};
    for (const auto& r : rows) {
        flt[0].y_agl_mtr = r.agl;
        float vx, vy, vz;
        ret_wind_spds_wrl(0, 0, 0, &vx, &vy, &vz, 1);
        EXPECT_NEAR(vy, r.vy, 1e-5f) << r.agl;
    }
    // a slope facing away from the wind sinks the air
    env.terrain_nrm[0] = -0.5f;
    flt[0].y_agl_mtr = 0.0f;
    float vx, vy, vz;
    ret_wind_spds_wrl(0, 0, 0, &vx, &vy, &vz, 1);
    EXPECT_NEAR(vy, -5.0f, 1e-5f);
}

TEST(Wind, ThermalInItsCellBetweenTheGroundAndItsTop)
{
    aero_fixture();
    std::vector<float> saved(randrat, randrat + randrat_dim);
    for (int k = 0; k < randrat_dim; k++) randrat[k] = 0.5f;
    randrat[(20 * 30) % randrat_dim] = 0.3f;  // the cell's share
    randrat[20 + 30] = 0.25f;                 // its strength: 0.75
    atm.therm_vvi_fpm = 1000.0f;
    atm.therm_alt_ft = 5000.0f;
    const float H = 5000.0f * con.fttomtrs;
    const float full = 0.75f * 1000.0f * con.fpmtomsc;
    flt[0].i = 20;
    flt[0].j = 30;
    struct row {
        float prt, agl, share;
    };
    const row rows[] = {
        {0.31f, 0.0f, 0.0f},
        {0.31f, 50.0f, 0.5f},
        {0.31f, 100.0f, 1.0f},
        {0.31f, H - 500, 1.0f},
        {0.31f, H, 0.5f},
        {0.31f, H + 500, 0.0f},
        {0.29f, 500.0f, 0.0f},
        {1.0f, 500.0f, 1.0f},
        {0.0f, 500.0f, 0.0f},
    };
    for (const row& r : rows) {
        atm.therm_prt = r.prt;
        flt[0].y_agl_mtr = r.agl;
        float vx, vy, vz;
        ret_wind_spds_wrl(0, 0, 0, &vx, &vy, &vz, 1);
        EXPECT_NEAR(vy, full * r.share, 1e-4f) << r.prt << " " << r.agl;
    }
    // a cell index below zero still picks a table entry
    flt[0].i = -3;
    flt[0].j = 5;
    randrat[randrat_dim - 15] = 0.1f;
    randrat[2] = 0.0f;
    atm.therm_prt = 0.2f;
    flt[0].y_agl_mtr = 500.0f;
    float vx, vy, vz;
    ret_wind_spds_wrl(0, 0, 0, &vx, &vy, &vz, 1);
    EXPECT_NEAR(vy, 0.5f * 1000.0f * con.fpmtomsc, 1e-4f);
    std::copy(saved.begin(), saved.end(), randrat);
}

TEST(Wind, OnlyTheUpdatingCallStepsTheFieldAndResetRestartsIt)
{
    aero_fixture();
    atm.now_turb_inc = 10.0f;
    flt[0].y_agl_mtr = 100.0f;
    float a[3], b[3], c[3];
    ret_wind_spds_wrl(0, 0, 0, &a[0], &a[1], &a[2], 1);
    ret_wind_spds_wrl(5, 5, 5, &a[0], &a[1], &a[2], 0);
    for (int k = 0; k < 3; k++) ret_wind_spds_wrl(5, 5, 5, &b[0], &b[1], &b[2], 0);
    for (int q = 0; q < 3; q++) EXPECT_EQ(a[q], b[q]);
    ret_wind_spds_wrl(0, 0, 0, &c[0], &c[1], &c[2], 1);
    ret_wind_spds_wrl(5, 5, 5, &c[0], &c[1], &c[2], 0);
    EXPECT_NE(c[0], a[0]);
    FM_reset_wind_state();
    ret_wind_spds_wrl(0, 0, 0, &c[0], &c[1], &c[2], 1);
    ret_wind_spds_wrl(5, 5, 5, &c[0], &c[1], &c[2], 0);
    for (int q = 0; q < 3; q++) EXPECT_EQ(c[q], a[q]);
}

TEST(Wind, RelativeAirInBodyAxes)
{
    aero_fixture();
    atm.wind_X_msc = 5.0f;  // toward the east
    struct row {
        float psi, the, phi;
        float vx, vy, vz;  // world velocity of the aircraft
        float ex, ey, ez;  // relative air in body axes
    };
    const row rows[] = {
        {0, 0, 0, 0, 0, -50, 5, 0, 50},    // north with wind from the west: air from the left
        {90, 0, 0, 50, 0, 0, 0, 0, 45},    // east with the wind behind
        {270, 0, 0, -50, 0, 0, 0, 0, 55},  // west into the wind
        {0, 0, 90, 0, 0, -50, 0, 5, 50},   // rolled right: the same air now crosses from below
    };
    for (const row& r : rows) {
        fm_set_attitude(r.psi, r.the, r.phi);
        flt[0].vx = r.vx;
        flt[0].vy = r.vy;
        flt[0].vz = r.vz;
        float x, y, z;
        ret_wind_spds_acf(1.0f, 2.0f, 3.0f, &x, &y, &z, 0);
        EXPECT_NEAR(x, r.ex, 1e-4f) << r.psi << " " << r.phi;
        EXPECT_NEAR(y, r.ey, 1e-4f) << r.psi << " " << r.phi;
        EXPECT_NEAR(z, r.ez, 1e-4f) << r.psi << " " << r.phi;
    }
}

}  // namespace
