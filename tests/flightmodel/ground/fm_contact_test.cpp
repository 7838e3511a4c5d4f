// One contact point on a flat runway top: strut, wheel spin, flat spots,
// the adaptive slip curve, runway condition, castoring, side stiffness,
// thumps and puffs.
#include "records/rec_atm.h"
#include "tests/flightmodel/fm_ground_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class Contact : public ::testing::Test {
protected:
    void SetUp() override
    {
        fm_ground_aircraft();
        fm_set_attitude(0.0f, 0.0f, 0.0f);
        veh[0].m_max = 20000.0f;
        for (int p = 67; p <= 72; p++) {
            veh[0].part_eq[p] = 1;
            veh[0].gear_type[p] = 2;
            veh[0].tire_radius[p] = 0.3f;
            veh[0].tire_mi[p] = 1.0f;
        }
    }
    // Point (0, -1, 0) of the aircraft `depth` below the surface at world
    // (px, pz), moving with (vx, vy, vz); the sums start at 0.
    int touch(int en, float depth, float vx, float vy, float vz, float* steer, float roll = 0.02f,
              float stat = 0.8f, float kine = 0.56f, float k = 1.0e5f, float c = 0.0f)
    {
        flt_struct& f = flt[0];
        f.dob_x = px;
        f.dob_y = 1.0 - depth;
        f.dob_z = pz;
        f.faxil_gear_acf = f.fside_gear_acf = f.fnrml_gear_acf = 0.0f;
        f.L = f.M = f.N = 0.0f;
        return handle_contact_point(0, en, float(f.dob_x), vx, 0.0f, 0.0f, roll, float(f.dob_y), vy, -1.0f, 0.0f,
                                    stat, k, steer, float(f.dob_z), vz, 0.0f, 0.0f, kine, c);
    }
    float px = 10.0f, pz = 20.0f;
    float steer = 0.0f;
};

TEST_F(Contact, StrutPushesAlongTheNormalWithinItsLimits)
{
    struct {
        float depth, vy;
        int contact;
        float fnrml;
    } cases[] = {
        {0.05f, 0.0f, 1, 5000.0f},                     // spring only
        {0.05f, -0.5f, 1, 5000.0f + 0.5f * 2000.0f},   // pressed in: damper adds
        {0.05f, 3.0f, 0, 0.0f},                        // leaving faster than the spring: never pulls
        {20.0f, 0.0f, 1, 4.0f * 9.80665f * 20000.0f},  // deep: four times the maximum weight
        {-0.1f, 0.0f, 0, 0.0f},                        // above the surface
    };
    for (const auto& c : cases) {
        flt[0].term_omega[67] = 5.0f;
        EXPECT_EQ(touch(67, c.depth, 0.0f, c.vy, 0.0f, &steer, 0.02f, 0.8f, 0.56f, 1.0e5f, 2000.0f), c.contact)
            << c.depth << " " << c.vy;
        EXPECT_NEAR(flt[0].fnrml_gear_acf, c.fnrml, 1e-3f * c.fnrml + 1e-3f) << c.depth << " " << c.vy;
        if (!c.contact) {
            EXPECT_EQ(flt[0].term_omega[67], 0.0f);
        }
        EXPECT_NEAR(flt[0].tire_vrt_def_veh[67], fltmax2(c.depth, 0.0f), 1e-5f);
    }
}

TEST_F(Contact, FreeRollingWheelReachesItsRollingSpeedInOneSubStep)
{
    struct {
        float v, mi;
        int reached;  // the friction limit allows the whole spin-up
    } cases[] = {{20.0f, 1.0f, 1}, {5.0f, 1.0f, 1}, {20.0f, 100.0f, 0}};
    for (const auto& c : cases) {
        SetUp();
        veh[0].tire_mi[67] = c.mi;
        const float t = c.v / 0.3f;
        flt[0].tire_omega[67] = 0.98f * t;
        ASSERT_EQ(touch(67, 0.05f, 0.0f, 0.0f, -c.v, &steer), 1);
        EXPECT_NEAR(flt[0].term_omega[67], t, 1e-4f * t) << c.v;
        EXPECT_EQ(flt[0].tire_skid_rat[67], 0.0f) << c.v;
        if (c.reached) {
            EXPECT_NEAR(flt[0].tire_omega[67], t, 1e-4f * t) << c.v;
        } else {
            // the ground torque is held at the friction limit, 5000 N x 0.8 x 0.3 m
            EXPECT_NEAR(flt[0].tire_omega[67], 0.98f * t + 1200.0f / c.mi * mnw.prd_FM, 1e-3f) << c.v;
        }
    }
}

TEST_F(Contact, LockedTyreDraggedOneHundredMetresBlows)
{
    for (int en : {67, 69}) {
        SetUp();
        veh[0].tire_mi[en] = 1.0e6f;  // too heavy for the ground to spin: locked
        float t = 0.0f;
        int steps = 0;
        while (flt[0].fail_stat[en - 30] != 6 && steps < 1000) {
            flt[0].tire_omega[en] = 0.0f;
            ASSERT_EQ(touch(en, 0.05f, 0.0f, 0.0f, -20.0f, &steer), 1);
            EXPECT_NEAR(flt[0].tire_skid_rat[en], 1.0f, 1e-5f);
            t += mnw.prd_FM;
            steps++;
        }
        EXPECT_NEAR(t, 20.0f * std::log(4.0f / 3.0f), 0.03f) << en;  // about 5.75 s
        EXPECT_EQ(flt[0].fail_stat[37 + (en - 67)], 6);
        for (int other = 37; other <= 42; other++) {
            if (other != 37 + en - 67) {
                EXPECT_EQ(flt[0].fail_stat[other], 0);
            }
        }
    }
}

TEST_F(Contact, SlipCurveSoftensWhileTheSlideReversesAndStiffensWhileSteady)
{
    // a slide of 0.01 m/s sideways: the side force is 5000 N x 0.8 x 0.01 x gain
    auto gain_after = [&](float vx) {
        touch(67, 0.05f, vx, 0.0f, 0.0f, &steer);
        return std::fabs(flt[0].fside_gear_acf) / (5000.0f * 0.8f * 0.01f);
    };
    float g = 2.0f;
    for (int n = 0; n < 30; n++) {
        g = fltmax2(g * 0.9f, 0.2f);
        EXPECT_NEAR(gain_after((n % 2) ? 0.01f : -0.01f), g, 2e-3f * g) << n;
    }
    EXPECT_NEAR(g, 0.2f, 1e-6f);
    for (int n = 0; n < 60; n++) {
        g = fminf(g * 1.1f, 20.0f);
        EXPECT_NEAR(gain_after(0.01f), g, 2e-3f * g) << n;
    }
    EXPECT_NEAR(g, 20.0f, 1e-6f);
}

TEST_F(Contact, RunwayConditionScalesGripInRepeatableRings)
{
    // a body point (fixed slip-curve gain 2) sliding sideways at 0.1 m/s:
    // side force 5000 N x 0.8 x factor x 0.2
    auto factor = [&]() {
        touch(44, 0.05f, 0.1f, 0.0f, 0.0f, &steer);
        return std::fabs(flt[0].fside_gear_acf) / (5000.0f * 0.8f * 0.2f);
    };
    struct {
        int code;
        float temp;
        float factor;
    } cases[] = {{0, 15.0f, 1.0f}, {0, 0.0f, 0.8f}, {1, 15.0f, 0.75f}, {1, -3.0f, 0.45f}, {2, 15.0f, 0.5f}, {2, 0.0f, 0.1f}, {3, 15.0f, 1.0f}};
    for (const auto& c : cases) {
        atm.rway_fric_code = c.code;
        con.lcl_T_cel = c.temp;
        EXPECT_NEAR(factor(), c.factor, 1e-4f) << c.code << " " << c.temp;
    }

    atm.rway_fric_code = 2;
    atm.rway_patchy = 1;
    con.lcl_T_cel = 15.0f;
    int slick = 0, dry = 0;
    for (int n = 0; n < 40; n++) {
        const float rad = 2.0f * float(n) + 1.0f;
        const float want = (flt_seedrand(0.0f, 1.0f, n) < 0.5f) ? 1.0f : 0.5f;
        for (float a : {0.3f, 2.0f, 4.1f}) {
            // the point lies at the CG's x, z
            px = rad * std::cos(a);
            pz = rad * std::sin(a);
            EXPECT_NEAR(factor(), want, 1e-4f) << n << " " << a;
        }
        (want == 1.0f ? dry : slick)++;
    }
    EXPECT_GT(slick, 5);
    EXPECT_GT(dry, 5);
}

TEST_F(Contact, CastoringWheelLinesUpWithItsPath)
{
    veh[0].gear_steers[67] = 1;
    veh[0].nw_steerdeg1 = 0.0f;
    struct {
        float v;      // sideways, to the right
        float steer;  // degrees
    } cases[] = {{0.02f, 18.0f}, {0.05f, 45.0f}, {0.1f, 90.0f}, {0.5f, 90.0f}, {-0.05f, -45.0f}};
    for (const auto& c : cases) {
        steer = 0.0f;
        touch(67, 0.05f, c.v, 0.0f, 0.0f, &steer);
        EXPECT_NEAR(steer, c.steer, 1e-3f) << c.v;
    }
}

TEST_F(Contact, SteerableWheelSideForceIsLimitedByItsStiffness)
{
    veh[0].gear_steers[67] = 1;
    veh[0].nw_steerdeg1 = 30.0f;
    struct {
        float side_k, beta;
        float most;  // largest side force, N; 0: no stiffness limit
    } cases[] = {{1000.0f, 2.0f, 2000.0f}, {1000.0f, -2.0f, 2000.0f}, {500.0f, 3.0f, 1500.0f}, {0.0f, 2.0f, 0.0f}};
    for (const auto& c : cases) {
        SetUp();
        veh[0].gear_steers[67] = 1;
        veh[0].nw_steerdeg1 = 30.0f;
        veh[0].nw_side_k = c.side_k;
        const float b = c.beta * con.degtorad;
        steer = 0.0f;
        flt[0].tire_omega[67] = 10.0f * std::cos(b) / 0.3f;
        touch(67, 0.2f, -10.0f * std::sin(b), 0.0f, -10.0f * std::cos(b), &steer);
        if (c.most > 0.0f)
            EXPECT_NEAR(std::fabs(flt[0].fside_gear_acf), c.most, 0.5f) << c.side_k << " " << c.beta;
        else
            EXPECT_GT(std::fabs(flt[0].fside_gear_acf), 5000.0f);
    }
}

TEST_F(Contact, ThumpsPlayOnTheReboundByItsSpeed)
{
    struct {
        float vy;  // upward, m/s
        std::vector<int> slots;
    } cases[] = {{0.5f, {}}, {1.5f, {41}}, {2.5f, {42}}, {3.5f, {43}}, {4.0f, {43}}, {4.5f, {44}}, {-3.5f, {}}};
    for (const auto& c : cases) {
        fm_sounds.clear();
        ASSERT_EQ(touch(67, 0.1f, 0.0f, c.vy, 0.0f, &steer, 0.02f, 0.8f, 0.56f, 1.0e6f, 1000.0f), 1);
        std::vector<int> got;
        for (const auto& s : fm_sounds) {
            got.push_back(s.index);
            EXPECT_EQ(s.pitch, 1.0f);
            EXPECT_EQ(s.volume, 1.0f);
        }
        EXPECT_EQ(got, c.slots) << c.vy;
    }
}

TEST_F(Contact, SkiddingTyreSmokesAndWetOrDustyGroundThrowsPuffs)
{
    struct {
        float skid;  // locked tyre's speed over the surface, m/s
        int code, tex, flag;
        float rat;  // 0: no puff
        int color;
    } cases[] = {
        {2.0f, 0, 156, 1, 0.32863f, 7},  // 0.3 sqrt(1.2): dry ground
        {0.8f, 0, 156, 1, 0.0f, 0},
        {0.5f, 0, 156, 1, 0.0f, 0},
        {2.0f, 0, 156, 0, 0.0f, 0},       // not a puff frame
        {2.0f, 1, 156, 1, 0.42426f, 22},  // 0.3 sqrt(2): a wet runway
        {2.0f, 0, 49, 1, 0.42426f, 7},
    };
    veh[0].tire_mi[67] = 1.0e6f;  // locked
    for (const auto& c : cases) {
        fm_puffs.clear();
        atm.rway_fric_code = c.code;
        env.surf_tex = c.tex;
        mnw.puff20 = c.flag;
        flt[0].tire_omega[67] = 0.0f;
        touch(67, 0.05f, 0.0f, 0.0f, -c.skid, &steer);
        if (c.rat == 0.0f) {
            EXPECT_TRUE(fm_puffs.empty()) << c.skid << " " << c.code << " " << c.tex;
            continue;
        }
        ASSERT_EQ(fm_puffs.size(), 1u) << c.skid << " " << c.code << " " << c.tex;
        const fm_puff_call& p = fm_puffs[0];
        EXPECT_NEAR(p.alpha, c.rat, 1e-4f);
        EXPECT_EQ(p.color, c.color);
        EXPECT_NEAR(p.size, 0.3f * c.rat, 1e-4f);
        EXPECT_NEAR(p.vz, -c.skid, 1e-5f);  // the locked tread adds nothing
        EXPECT_NEAR(p.x, px, 1e-4f);
    }
}

}  // namespace
