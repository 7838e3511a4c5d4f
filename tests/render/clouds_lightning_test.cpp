// Lightning: when a strike is tried, when the cloud lets it through, its
// bolts, the fade of its flash and the thunder.
#include <cmath>

#include "scenery_objects/scenery_objects.h"
#include "tests/render/clouds_test_support.h"

namespace {

class CloudLightning : public CloudTest {
protected:
    void SetUp() override
    {
        CloudTest::SetUp();
        if (IsSkipped()) return;
        empty_field();
        // flat ground at sea level under the region
        for (int i = 0; i < REGN_DIM_I; i++)
            for (int j = 0; j < REGN_DIM_J; j++) {
                planexyz[i][j][0] = 100.0f * float(i - 225);
                planexyz[i][j][1] = 0.0f;
                planexyz[i][j][2] = -100.0f * float(j - 200);
            }
        env.lo_x = -22500.0f, env.hi_x = 22500.0f;
        env.lo_z = -20000.0f, env.hi_z = 20000.0f;
        ren.view_xyz[0] = 1000.0f, ren.view_xyz[1] = 500.0f, ren.view_xyz[2] = -3000.0f;
        ren.act_puf_rad = 1000.0f;
        atm.base_h_MSL[0] = 1000.0f;  // strikes start at 2,000 m: level 10
        atm.tstm_set = 1.0f;
        con.sl_T_cel = 15.0f;
        atm.strike_stop_time = 0.0f;
        atm.strike_distance = 40.0f;
        mnw.totl_time = 100.0f;
        mnw.puff1 = 1;
        cloud_at_strike_level(0.9f);
    }

    void TearDown() override
    {
        std::memset(parcel_rho, 0, sizeof parcel_rho);
        CloudTest::TearDown();
    }

    static void cloud_at_strike_level(float rho)
    {
        std::memset(parcel_rho, 0, sizeof parcel_rho);
        for (int i = 0; i < CLD_GRID_X; i++)
            for (int k = 0; k < CLD_GRID_Z; k++) parcel_rho[i][10][k] = rho;
    }

    // Horizontal distance of bolt 0's start from the eye, nm.
    static float strike_nm()
    {
        return std::hypot(atm.strike_xyz[0][0][0] - ren.view_xyz[0], atm.strike_xyz[0][0][2] - ren.view_xyz[2]) /
               con.nmtomtrs;
    }
};

TEST_F(CloudLightning, StrikesComeOnlyFromAStormAboveFreezingOnTheSecondsTick)
{
    const struct {
        const char* what;
        float tstm, sl_T;
        int puff1;
        bool strike;
    } cases[] = {
        {"storm", 1.0f, 15.0f, 1, true},
        {"no storm", 0.0f, 15.0f, 1, false},
        {"freezing sea level", 1.0f, 0.0f, 1, false},
        {"frozen sea level", 1.0f, -5.0f, 1, false},
        {"between ticks", 1.0f, 15.0f, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        atm.tstm_set = c.tstm, con.sl_T_cel = c.sl_T, mnw.puff1 = c.puff1;
        atm.strike_stop_time = 0.0f, atm.strike_distance = 40.0f, atm.strike_alpha = 0.0f;
        cloud_calls.sounds.clear();
        mnw.totl_time += 10.0f;
        scene_lightning();
        EXPECT_EQ(atm.strike_alpha > 0.0f, c.strike);
        EXPECT_EQ(atm.strike_stop_time > mnw.totl_time, c.strike);
        if (!c.strike) {
            EXPECT_EQ(atm.strike_distance, 40.0f);
            EXPECT_TRUE(cloud_calls.sounds.empty());
        }
    }
}

// Over thin cloud a candidate is tried and dropped: only its distance stays.
TEST_F(CloudLightning, ThinCloudLetsNoStrikeThrough)
{
    cloud_at_strike_level(0.2f);
    atm.strike_xyz[1][5][1] = 1234.0f;
    for (int n = 0; n < 5; n++) {
        mnw.totl_time += 1.0f;
        scene_lightning();
        EXPECT_NE(atm.strike_distance, 40.0f);
        EXPECT_GE(atm.strike_distance, 0.01f);
        EXPECT_LE(atm.strike_distance, 40.0f);
        EXPECT_EQ(atm.strike_alpha, 0.0f);
        EXPECT_EQ(atm.strike_stop_time, 0.0f);
    }
    EXPECT_EQ(atm.strike_xyz[1][5][1], 1234.0f);
    EXPECT_TRUE(cloud_calls.sounds.empty());
}

TEST_F(CloudLightning, BoltsBranchAndFallFromTheCloudToTheGround)
{
    scene_lightning();
    ASSERT_GT(atm.strike_alpha, 0.0f);
    EXPECT_NEAR(strike_nm(), atm.strike_distance, 1e-3f);
    EXPECT_EQ(atm.strike_xyz[0][0][1], 2000.0f);
    for (int k = 1; k < 3; k++)
        for (int c = 0; c < 3; c++) EXPECT_EQ(atm.strike_xyz[k][0][c], atm.strike_xyz[k - 1][133][c]) << k;
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        const float* s = atm.strike_xyz[k][0];
        // from the start point's height round the planet down to flat ground
        float lat, lon, ele, x, y_top, z;
        latlonel_with_xyz(&lat, &lon, &ele, s[0], s[1], s[2]);
        xyz_with_latlonel(&x, &y_top, &z, lat, lon, s[1]);
        const float y_step = y_top / 200.0f;
        ASSERT_GT(y_step, 0.0f);
        for (int n = 1; n < 200; n++) {
            const float* a = atm.strike_xyz[k][n - 1];
            const float* b = atm.strike_xyz[k][n];
            ASSERT_GE(a[1] - b[1], 0.5f * y_step - 1e-2f) << n;
            ASSERT_LE(a[1] - b[1], 1.5f * y_step + 1e-2f) << n;
            ASSERT_LE(std::fabs(b[0] - a[0]), 0.5f * y_step + 1e-2f) << n;
            ASSERT_LE(std::fabs(b[2] - a[2]), 0.5f * y_step + 1e-2f) << n;
        }
    }
}

// A flash of 0.3 s: full for 0.1 s, then fading over its last 0.2 s; while
// the clock stands still it holds, and no new strike comes.
TEST_F(CloudLightning, AFlashHoldsThenFadesOverItsLastFifthOfASecond)
{
    atm.strike_stop_time = 10.3f;
    const struct {
        float t, alpha;
    } cases[] = {{10.0f, 1.0f}, {10.1f, 1.0f}, {10.2f, 0.5f}, {10.2f, 0.5f}, {10.29f, 0.05f}, {10.3f, 0.0f}, {10.5f, 0.0f}};
    mnw.puff1 = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        mnw.totl_time = c.t;
        scene_lightning();
        EXPECT_NEAR(atm.strike_alpha, c.alpha, 1e-4f);
    }
    // a strike is tried only once the flash is over
    mnw.puff1 = 1;
    atm.strike_stop_time = 20.0f;
    mnw.totl_time = 19.9f;
    atm.strike_distance = 40.0f;
    scene_lightning();
    EXPECT_EQ(atm.strike_distance, 40.0f);
    EXPECT_EQ(atm.strike_stop_time, 20.0f);
}

// Thunder plays with the flash at frequency ratio and volume 5 / distance,
// both 1 within 5 nm, the ratio never below 0.3; nothing past 16.7 nm.
TEST_F(CloudLightning, ThunderFallsInPitchAndLoudnessWithDistance)
{
    hl_rand_set_state(20261214u);
    int near = 0, middle = 0, silent = 0;
    for (int n = 0; n < 80; n++) {
        mnw.totl_time += 1.0f;
        cloud_calls.sounds.clear();
        scene_lightning();
        ASSERT_GT(atm.strike_alpha, 0.0f);
        const float d = atm.strike_distance, q = 5.0f / d;
        SCOPED_TRACE(d);
        if (q <= 0.3f) {
            EXPECT_TRUE(cloud_calls.sounds.empty());
            silent += d > 19.0f && d < 21.0f;
            continue;
        }
        ASSERT_EQ(cloud_calls.sounds.size(), 1u);
        const cloud_sound_call s = cloud_calls.sounds[0];
        EXPECT_EQ(s.slot, 29);
        EXPECT_FLOAT_EQ(s.pitch, std::fmin(std::fmax(q, 0.3f), 1.0f));
        EXPECT_FLOAT_EQ(s.volume, std::fmin(q, 1.0f));
        if (d < 5.0f) {
            EXPECT_EQ(s.pitch, 1.0f);
            EXPECT_EQ(s.volume, 1.0f);
            near += d > 1.0f && d < 3.0f;
        }
        if (d > 9.0f && d < 11.0f) {
            EXPECT_NEAR(s.volume, 0.5f, 0.06f);
            middle++;
        }
    }
    // strikes about 2, 10 and 20 nm away among them
    EXPECT_GT(near, 0);
    EXPECT_GT(middle, 0);
    EXPECT_GT(silent, 0);
}

}  // namespace
