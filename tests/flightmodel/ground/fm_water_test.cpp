// The sea surface and one keel point in the water.
#include "records/rec_atm.h"
#include "tests/flightmodel/fm_ground_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Water : public ::testing::Test {
protected:
    void SetUp() override
    {
        fm_ground_aircraft();
        fm_set_attitude(0.0f, 0.0f, 0.0f);
    }
};

TEST_F(Water, WaveHeightFollowsTheTravellingSine)
{
    struct {
        float height, length, speed;
        int dir;
        float t, x, z;
        float rise;  // above the still level y
    } cases[] = {
        {0.03f, 100.0f, 10.0f, 0, 0.0f, 0.0f, 25.0f, 0.0f},  // under 0.1 ft: flat
        {0.031f, 100.0f, 10.0f, 0, 0.0f, 0.0f, 25.0f, 0.0155f},
        {2.0f, 100.0f, 10.0f, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {2.0f, 100.0f, 10.0f, 0, 0.0f, 0.0f, 25.0f, 1.0f},  // a crest
        {2.0f, 100.0f, 10.0f, 0, 2.5f, 0.0f, 50.0f, 1.0f},  // that crest 2.5 s later
        {2.0f, 100.0f, 10.0f, 0, 2.5f, 0.0f, 25.0f, 0.0f},
        {2.0f, 100.0f, 10.0f, 90, 0.0f, -25.0f, 0.0f, 1.0f},   // from the east: crests along x
        {2.0f, 100.0f, 10.0f, 450, 0.0f, -25.0f, 0.0f, 1.0f},  // a direction past 360 wraps
        {2.0f, 100.0f, 10.0f, -270, 0.0f, -25.0f, 0.0f, 1.0f},
        {2.0f, 0.0f, 10.0f, 0, 0.0f, 0.0f, 25.0f, 0.0f},  // no length: a flat sea
        {2.0f, -50.0f, 10.0f, 0, 0.0f, 0.0f, 25.0f, 0.0f},
    };
    for (const auto& c : cases) {
        atm.wave_height = c.height;
        atm.wave_length = c.length;
        atm.wave_speed = c.speed;
        atm.wave_dir = c.dir;
        mnw.totl_time = c.t;
        EXPECT_NEAR(wave_h(c.x, 3.0f, c.z), 3.0f + c.rise, 1e-4f) << c.height << " " << c.dir << " " << c.t;
    }
}

// One 1 m x 1 m panel of body 44 around ring point 9 of section 0, the
// point at the CG's position, `drop` metres of bottom slope over its length.
void panel(float drop)
{
    veh_struct& v = veh[0];
    v.body_X[44][0][8] = v.body_X[44][1][8] = 1.0f;
    v.body_X[44][0][10] = v.body_X[44][1][10] = -1.0f;
    v.body_Z[44][0][9] = 0.0f;
    v.body_Z[44][1][9] = 1.0f;
    v.body_Y[44][0][9] = 0.0f;
    v.body_Y[44][1][9] = drop;
}

TEST_F(Water, KeelPointForces)
{
    const float g = con.g;
    struct {
        float drop, depth, vx, vy, vz;
        int in;
        float side, nrml, axial;  // aircraft axes, N
        int still;                // no horizontal motion: the drag's heading is arbitrary
    } cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1, 0.0f, 0.0f, 0.0f, 1},                // at the surface: no buoyancy
        {0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 1, 0.0f, 0.1f * 1000.0f * g, 0.0f, 1},  // level, at rest
        {0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 1, 0.0f, -4000.0f, 3.2f, 1},            // rising: damped (and drag)
        {0.0f, -0.01f, 0.0f, 2.0f, 0.0f, 0, 0.0f, 0.0f, 0.0f, 1},              // above the water
        // a bottom sloping up aft by 0.5 m over 1 m, ahead at 10 m/s: planing lift, drag, no side force
        {-0.5f, 0.0f, 0.0f, 0.0f, -10.0f, 1, 0.0f, 25000.0f, (0.0016f + 0.0125f) * 50000.0f, 0},
        // the same sideways (to the east): side-area drag across, no side force
        {-0.5f, 0.0f, 10.0f, 0.0f, 0.0f, 1, -(0.0016f + 0.0125f + 0.125f) * 50000.0f, 25000.0f, 0.0f, 0},
        // deep and falling fast: each component held at the weight
        {0.0f, 30.0f, 0.0f, -20.0f, 0.0f, 1, 0.0f, 5000.0f * g, 320.0f, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        panel(c.drop);
        flt_struct& f = flt[0];
        f.m_total = 5000.0f;
        f.terrain_y_cg = 0.0f;
        f.dob_y = -c.depth;
        f.vx = c.vx;
        f.vy = c.vy;
        f.vz = c.vz;
        EXPECT_EQ(handle_float_point(44, 0, 9, 0.0f, 0.0f, 0.0f), c.in) << c.drop << " " << c.depth;
        const float tol = 1e-3f * (1.0f + std::fabs(c.nrml) + std::fabs(c.side) + std::fabs(c.axial));
        EXPECT_NEAR(f.fside_gear_acf, c.side, tol) << c.drop << " " << c.depth << " " << c.vx;
        EXPECT_NEAR(f.fnrml_gear_acf, c.nrml, tol) << c.drop << " " << c.depth << " " << c.vy;
        const float axial = c.still ? std::fabs(f.faxil_gear_acf) : f.faxil_gear_acf;
        EXPECT_NEAR(axial, c.axial, tol) << c.drop << " " << c.depth << " " << c.vz;
    }
    // indexes past the body grid add nothing
    for (int bad : {-1, 0, 17, 18}) EXPECT_EQ(handle_float_point(44, 0, bad, 0.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(handle_float_point(44, 19, 9, 0.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(handle_float_point(73, 0, 9, 0.0f, 0.0f, 0.0f), 0);
}

TEST_F(Water, SprayRisesInPuffFramesFromFastPanels)
{
    panel(-0.5f);
    veh[0].size_tot = 10.0f;
    flt[0].m_total = 5000.0f;
    flt[0].vz = -10.0f;
    for (int flag : {0, 1}) {
        fm_puffs.clear();
        mnw.puff10 = flag;
        handle_float_point(44, 0, 9, 0.0f, 0.0f, 0.0f);
        ASSERT_EQ(fm_puffs.size(), size_t(flag));
    }
    const float size = 0.5f * std::sqrt(0.25f + 1.0f + 1.0f) * std::sqrt(0.06f);
    EXPECT_NEAR(fm_puffs[0].size, size, 1e-5f);
    EXPECT_EQ(fm_puffs[0].color, 22);
    EXPECT_EQ(fm_puffs[0].alpha, 1.0f);
    // a large aircraft's small panel throws none
    veh[0].size_tot = 100.0f;
    fm_puffs.clear();
    handle_float_point(44, 0, 9, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(fm_puffs.empty());
}

}  // namespace
