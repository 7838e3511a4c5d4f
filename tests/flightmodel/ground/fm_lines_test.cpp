// Tow rope, winch cable and slung load through the sub-step; the test
// stands in for the integrator that moves the line ends once per frame.
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "tests/flightmodel/fm_ground_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Lines : public ::testing::Test {
protected:
    void SetUp() override
    {
        fm_ground_aircraft();
        fm_set_attitude(0.0f, 0.0f, 0.0f);
        env.over_obs = 0;
        flt[0].dob_y = 100.0;  // in the air: only the lines push
    }
    void hook(float x, float y, float z) { set_point(env.tow_line[0], x, y, z); }
    void far_end(float x, float y, float z) { set_point(env.tow_line[1], x, y, z); }
    static void set_point(float* p, float x, float y, float z)
    {
        p[0] = x;
        p[1] = y;
        p[2] = z;
    }
};

TEST(LineGeometry, LengthAndAngleBelowTheHorizon)
{
    struct {
        float x2, y2, z2;
        float len, ang;
    } cases[] = {
        {3.0f, 0.0f, 4.0f, 5.0f, 0.0f},
        {0.0f, -10.0f, 10.0f, std::sqrt(200.0f), 45.0f},
        {0.0f, 5.0f, 0.0f, 5.0f, -90.0f},
        {0.0f, -5.0f, 0.0f, 5.0f, 90.0f},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    CON_init_tables();
    for (const auto& c : cases) {
        float dx, dy, dz, len, ang;
        line_getlenang(1.0f, 1.0f + c.x2, 2.0f, 2.0f + c.y2, 3.0f, 3.0f + c.z2, &dx, &dy, &dz, &len, &ang);
        EXPECT_FLOAT_EQ(dx, c.x2);
        EXPECT_FLOAT_EQ(dy, c.y2);
        EXPECT_FLOAT_EQ(dz, c.z2);
        EXPECT_NEAR(len, c.len, 1e-5f);
        EXPECT_NEAR(ang, c.ang, 1e-4f);
    }
}

TEST_F(Lines, AerotowRopeIsASpringAndDamperThatNeverPushes)
{
    stg.tow_inprog = 1;
    struct {
        float gap, own_v, tug_v;
        float ten;
    } cases[] = {
        {50.0f, 30.0f, 30.0f, 1.0f},            // shorter than 55 m: 1 N
        {60.0f, 30.0f, 30.0f, 5.0f * 1500.0f},  // 5 m stretch
        {60.0f, 31.0f, 30.0f, 4.0f * 1500.0f},  // closing on the tug at 1 m/s
        {56.0f, 33.0f, 30.0f, 1.0f},
    };
    for (const auto& c : cases) {
        hook(0.0f, 100.0f, 0.0f);
        far_end(0.0f, 100.0f, -c.gap);  // the tug ahead
        flt[0].V_msc = c.own_v;
        flt[1].V_msc = c.tug_v;
        flt[0].m_total = 1500.0f;
        set_vel_flight(0);
        EXPECT_NEAR(flt[0].faxil_prop_acf, -c.ten, 1e-3f * c.ten) << c.gap << " " << c.own_v;
        EXPECT_NEAR(env.tow_line_alph, 0.0f, 1e-4f);
        EXPECT_NEAR(env.tow_line_beta, 0.0f, 1e-4f);
    }
}

TEST_F(Lines, WinchReelsInAtFortyFiveKnotsLessTheHeadwind)
{
    const float kt = con.ktstomsc;
    struct {
        float wind_kts, angle;
        float rate_kts;  // 0: released
    } cases[] = {{0.0f, 20.0f, 45.0f}, {10.0f, 20.0f, 35.0f}, {0.0f, 50.0f, 22.5f}, {0.0f, 61.0f, 0.0f}};
    for (const auto& c : cases) {
        SetUp();
        stg.win_inprog = 1;
        stg.win_len = 2000.0f;
        atm.wind_spd_msc = c.wind_kts * kt;
        atm.wind_dir_true = 0.0f;  // from the north, on the nose
        const float D = 1000.0f, h = D * std::tan(c.angle * con.degtorad);
        hook(0.0f, h, 0.0f);
        far_end(0.0f, 0.0f, -D);
        float before = stg.win_len;
        for (int step = 0; step < 500 && stg.win_inprog; step++) {
            before = stg.win_len;
            set_vel_flight(0);
        }
        if (c.rate_kts > 0.0f) {
            // full pull after 5 s
            EXPECT_NEAR((before - stg.win_len) / mnw.prd_FM, c.rate_kts * kt, 0.05f) << c.wind_kts << " " << c.angle;
            EXPECT_EQ(stg.win_inprog, 1);
            EXPECT_LT(flt[0].faxil_prop_acf, 0.0f);
        } else {
            // let go in the first sub-step, which still pulls
            EXPECT_EQ(stg.win_inprog, 0);
            EXPECT_NE(flt[0].fnrml_prop_acf, 0.0f);
            set_vel_flight(0);
            EXPECT_EQ(flt[0].fnrml_prop_acf, 0.0f);
        }
    }
    // the ramp starts again after a sub-step without a winch launch
    SetUp();
    stg.win_inprog = 1;
    stg.win_len = 10.0f;  // short, for a fine difference, and slack
    hook(0.0f, 100.0f, 0.0f);
    far_end(0.0f, 95.0f, -5.0f);
    set_vel_flight(0);
    stg.win_inprog = 0;
    set_vel_flight(0);
    stg.win_inprog = 1;
    const float before = stg.win_len;
    set_vel_flight(0);
    EXPECT_NEAR((before - stg.win_len) / mnw.prd_FM, 45.0f * kt * 0.2f * mnw.prd_FM, 2e-3f);
}

// The winch never pulls harder than the sailplane's weak link holds: a
// single-seater of 500 kg flies on a link of 500 to 750 daN. A stretch the
// link holds pulls as the spring does; a snatch is held at the link, the
// drum paying out, so the next sub-step pulls no harder.
TEST_F(Lines, WinchEasesItsPullAtTheWeakLinksRating)
{
    struct {
        float stretch;  // m
        bool at_link;
    } cases[] = {{2.0f, false}, {20.0f, true}, {300.0f, true}};
    for (const auto& c : cases) {
        SetUp();
        veh[0].m_max = 500.0f;
        flt[0].m_total = 450.0f;
        flt[0].V_msc = 0.0f;
        stg.win_inprog = 1;
        hook(0.0f, 100.0f, 0.0f);
        far_end(0.0f, 100.0f, -1000.0f);
        stg.win_len = 1000.0f - c.stretch;
        set_vel_flight(0);
        const float pull = -flt[0].faxil_prop_acf;
        if (c.at_link) {
            EXPECT_GT(pull, 500.0f * 10.0f) << c.stretch;
            EXPECT_LT(pull, 750.0f * 10.0f) << c.stretch;
            EXPECT_GT(stg.win_len, 1000.0f - c.stretch) << "the drum held a pull beyond the link";
        } else {
            // the spring's pull (and the drum's first reeling in)
            EXPECT_NEAR(pull, c.stretch * 450.0f, 0.05f * c.stretch * 450.0f);
            EXPECT_LT(pull, 500.0f * 10.0f);
        }
        for (int step = 0; step < 50 && c.at_link; step++) {
            set_vel_flight(0);
            EXPECT_NEAR(-flt[0].faxil_prop_acf, pull, 1.0f) << c.stretch << " at sub-step " << step;
        }
        EXPECT_EQ(stg.win_inprog, 1);
    }
}

class Sling : public Lines {
protected:
    void SetUp() override
    {
        Lines::SetUp();
        veh[0].jett_is_slung = 1;
        veh[0].jett_xyz[1] = -1.0f;
        flt[0].m_jettison = 500.0f;
        flt[0].jett_len = 10.0f;
        set_point(env.jet_line[0], 0.0f, 99.0f, 0.0f);
    }
    void load_below(float d) { set_point(env.jet_line[1], 0.0f, 99.0f - d, 0.0f); }
};

TEST_F(Sling, HangingLoadStretchesItsLineUntilTheTensionIsItsWeight)
{
    con.lcl_g = 3.71f;  // a lighter planet
    const float s = 0.2f * con.lcl_g / con.g;
    load_below(10.0f + s);
    set_vel_flight(0);
    set_vel_flight(0);
    EXPECT_NEAR(flt[0].fnrml_prop_acf, -500.0f * con.lcl_g, 1e-3f * 500.0f * con.lcl_g);
    EXPECT_NEAR(env.jet_vel[1], 0.0f, 1e-4f);
    EXPECT_NEAR(flt[0].jett_size, std::sqrt(1.5f * 500.0f / (2000.0f * con.lbstokgs)), 1e-5f);

    // at its rest length the line holds with the least tension
    SetUp();
    load_below(10.0f);
    set_vel_flight(0);
    EXPECT_NEAR(flt[0].fnrml_prop_acf, -1.0f, 1e-4f);
}

TEST_F(Sling, SnatchIsCappedAndTheFirstSubStepIsUndamped)
{
    // first sub-step: 0.1 m of stretch and no rate term, however far the
    // line seems to have moved since no load hung
    load_below(10.1f);
    set_vel_flight(0);
    EXPECT_NEAR(flt[0].fnrml_prop_acf, -0.1f * 500.0f * con.g * 5.0f, 0.5f);
    // the line then stretches 0.1 m in one sub-step: 10 m/s
    load_below(10.2f);
    set_vel_flight(0);
    EXPECT_NEAR(flt[0].fnrml_prop_acf, -5.0f * 500.0f * con.g, 0.5f);
    // released: the next load starts undamped again
    flt[0].m_jettison = 0.0f;
    set_vel_flight(0);
    flt[0].m_jettison = 500.0f;
    load_below(10.1f);
    set_vel_flight(0);
    EXPECT_NEAR(flt[0].fnrml_prop_acf, -0.1f * 500.0f * con.g * 5.0f, 0.5f);
}

TEST_F(Sling, GroundedLoadRestsHalfItsSizeUpAndSlidesToAStop)
{
    flt[0].terrain_y_cg = 0.0f;
    flt[0].dob_y = 50.0;
    set_point(env.jet_line[0], 0.0f, 49.0f, 0.0f);
    flt[0].jett_len = 100.0f;  // slack
    set_point(env.jet_line[1], 0.0f, -0.3f, 0.0f);
    env.jet_vel[0] = 3.0f;
    env.jet_vel[1] = -1.0f;
    const float dt = mnw.prd_FM;
    for (int step = 0; step < 1000; step++) {
        set_vel_flight(0);
        for (int c = 0; c < 3; c++) env.jet_line[1][c] += env.jet_vel[c] * dt;
    }
    const float half = 0.5f * flt[0].jett_size;
    // held up each time it sinks below; gravity takes it down by one step between
    EXPECT_NEAR(env.jet_line[1][1], half, 2e-3f);
    EXPECT_LT(std::fabs(env.jet_vel[0]), 0.01f);
    // about 0.4 m braking from 3 to 1 m/s at one g, then the faded friction
    EXPECT_GT(env.jet_line[1][0], 0.3f);
    EXPECT_LT(env.jet_line[1][0], 1.5f);
}

TEST_F(Sling, LoadAtItsAttachmentStaysFinite)
{
    load_below(0.0f);
    set_vel_flight(0);
    set_vel_flight(0);
    for (int c = 0; c < 3; c++) EXPECT_TRUE(std::isfinite(env.jet_vel[c]));
    EXPECT_TRUE(std::isfinite(flt[0].fnrml_prop_acf));
}

}  // namespace
