// Wind layers and the wind at the user aircraft: interpolation between the
// layers, the random drift of the layers, gusts, microbursts and the lag.
#include "sim/sim.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Wind : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (con.fttomtrs == 0.0f) CON_init_tables();
        clear_record(atm);
        wind_burst = burst_struct{};
        wind_gust = gust_struct{};
        wx_acf = wx_acf_struct{};
        mnw.prd_FM = 0.5f;  // weight 2 x 0.5 = 1: no lag unless a test sets one
        mnw.puff1 = 0;
        mnw.totl_time = 0.0f;
        hl_rand_set_state(1);
        kept_.keep(flt[0]).keep(env).keep(veh[0]);
        flt[0] = flt_struct{};
    }
    void TearDown() override
    {
        mnw.prd_FM = 0.0f;
        kept_.put_back();
    }
    KeptRecords kept_;

    static void layers(float a0, float a1, float a2, float s0, float s1, float s2)
    {
        const float a[3] = {a0, a1, a2}, s[3] = {s0, s1, s2};
        for (int i = 0; i < 3; i++) {
            atm.set_wind_alt_mtrs[i] = a[i];
            atm.set_wind_spd_kts[i] = s[i];
        }
    }
};

TEST_F(Wind, LayerValuesAreInterpolatedByAltitude)
{
    layers(1000, 2000, 3000, 10, 20, 40);
    atm.set_wind_dir_mag[0] = 350.0f;
    atm.set_wind_dir_mag[1] = 10.0f;
    atm.set_turb_inc[1] = 4.0f;
    struct {
        float alt, spd;
    } cases[] = {{0, 10}, {1500, 15}, {2000, 20}, {2500, 30}, {5000, 40}};
    for (auto c : cases) {
        float spd, dir, sspd, sdir, turb;
        get_wind(c.alt, &spd, &dir, &sspd, &sdir, &turb);
        EXPECT_FLOAT_EQ(spd, c.spd) << c.alt;
    }
    float spd, dir, sspd, sdir, turb;
    get_wind(1500, &spd, &dir, &sspd, &sdir, &turb);
    EXPECT_FLOAT_EQ(turb, 2.0f);

    // directions turn along the shorter arc, either way across north
    const struct {
        float lo, hi, alt, want;
    } turns[] = {{350, 10, 1500, 0}, {350, 10, 1250, 355}, {10, 350, 1750, 355}, {90, 270, 1500, 180}, {300, 60, 1750, 30}, {180, 200, 1500, 190}, {0, 360, 1500, 0}};
    for (auto t : turns) {
        atm.set_wind_dir_mag[0] = t.lo;
        atm.set_wind_dir_mag[1] = t.hi;
        get_wind(t.alt, &spd, &dir, &sspd, &sdir, &turb);
        EXPECT_GE(dir, 0.0f);
        EXPECT_LT(dir, 360.0f);
        EXPECT_NEAR(std::remainder(dir - t.want, 360.0f), 0.0f, 1e-3f) << t.lo << " " << t.hi << " " << t.alt;
    }
}

TEST_F(Wind, LayersDriftTowardRandomLayersOfTheWindiness)
{
    for (int i = 0; i < 3; i++) {
        atm.set_wind_dir_mag[i] = 100.0f + 50.0f * i;
        atm.set_wind_spd_kts[i] = atm.set_shear_spd_kts[i] = atm.set_turb_inc[i] = atm.set_shear_dir[i] = 7.0f;
    }
    // no windiness, full weight: calm layers turned to the lowest layer's direction
    atm.wind_tbl = 0.0f;
    assign_wind_tbl(1.0f);
    for (int i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(atm.set_wind_dir_mag[i], 100.0f);
        EXPECT_FLOAT_EQ(atm.set_wind_spd_kts[i], 0.0f);
        EXPECT_FLOAT_EQ(atm.set_shear_spd_kts[i], 0.0f);
        EXPECT_FLOAT_EQ(atm.set_turb_inc[i], 0.0f);
    }

    // weight 0 changes nothing but still draws fifteen numbers
    const atm_struct before = atm;
    hl_rand_set_state(99);
    assign_wind_tbl(0.0f);
    const uint32_t after_call = hl_rand_get_state();
    hl_rand_set_state(99);
    for (int i = 0; i < 15; i++) hl_rand();
    EXPECT_EQ(after_call, hl_rand_get_state());
    EXPECT_EQ(std::memcmp(before.set_wind_dir_mag, atm.set_wind_dir_mag, sizeof atm.set_wind_dir_mag), 0);

    // full windiness: every value within its limits, directions limited (not wrapped)
    atm.wind_tbl = 1.0f;
    atm.set_wind_dir_mag[0] = 10.0f;
    bool saw_zero = false;
    for (int n = 0; n < 300; n++) {
        assign_wind_tbl(1.0f);
        for (int i = 0; i < 3; i++) {
            EXPECT_GE(atm.set_wind_dir_mag[i], 0.0f);
            EXPECT_LE(atm.set_wind_dir_mag[i], 360.0f);
            EXPECT_LE(atm.set_wind_spd_kts[i], 90.0f);
            EXPECT_LE(atm.set_shear_dir[i], 150.0f);
            EXPECT_LE(atm.set_shear_spd_kts[i], 30.0f);
            EXPECT_LE(atm.set_turb_inc[i], 9.0f);
            saw_zero |= atm.set_wind_dir_mag[i] == 0.0f;
        }
    }
    EXPECT_TRUE(saw_zero);
}

TEST_F(Wind, TheWindAtTheAircraftBlowsFromTheTrueDirection)
{
    layers(1000, 2000, 3000, 20, 20, 20);
    for (float& d : atm.set_wind_dir_mag) d = 90.0f;
    // the variation of the region the flight model found, 10 degrees west
    env.planet = 0;
    env.mag_var = 10.0f;
    SIM_read_aircraft();
    SIM_wind_step();
    EXPECT_NEAR(atm.wind_dir_true, 80.0f, 0.01f);
    EXPECT_LT(atm.wind_X_msc, 0.0f);  // the air moves west
    EXPECT_NEAR(atm.wind_spd_msc, 20.0f * con.ktstomsc, 1e-3f);
    EXPECT_FLOAT_EQ(atm.now_wind_spd_kts, 20.0f);
}

TEST_F(Wind, WithoutGustsTheWindSettlesWithAHalfSecondLag)
{
    layers(1000, 2000, 3000, 20, 20, 20);
    mnw.prd_FM = 0.05f;
    SIM_wind_step();
    const float target = 20.0f * con.ktstomsc;
    EXPECT_NEAR(atm.wind_spd_msc, 0.1f * target, 1e-3f);  // weight 2 x prd_FM
    for (int i = 0; i < 59; i++) SIM_wind_step();
    EXPECT_NEAR(atm.wind_spd_msc, target, 0.01f * target);
}

// A flight placed in the air meets the layers' wind at its own height at
// once, not the lagged wind of where it was before.
TEST_F(Wind, TheSteadyWindIsTheLayersAtTheAircraftAtOnce)
{
    layers(1000, 2000, 3000, 10, 30, 50);
    for (float& d : atm.set_wind_dir_mag) d = 240.0f;
    env.planet = 0;
    env.mag_var = -10.0f;
    mnw.prd_FM = 0.02f;
    struct {
        double ele;
        float kts;
    } cases[] = {{500.0, 10.0f}, {1500.0, 20.0f}, {2500.0, 40.0f}, {4000.0, 50.0f}};
    for (const auto& c : cases) {
        atm.wind_X_msc = 40.0f;  // the wind of the flight before, far off
        atm.wind_Z_msc = -40.0f;
        flt[0].dob_ele = c.ele;
        SIM_read_aircraft();
        SIM_wind_steady();
        const float v = c.kts * con.ktstomsc;
        EXPECT_NEAR(atm.wind_spd_msc, v, 1e-3f) << c.ele;
        EXPECT_NEAR(std::hypot(atm.wind_X_msc, atm.wind_Z_msc), v, 1e-3f) << c.ele;
        EXPECT_NEAR(atm.wind_dir_true, 250.0f, 0.01f) << c.ele;
        // from the west-south-west: the air moves east and north
        EXPECT_GT(atm.wind_X_msc, 0.0f) << c.ele;
        EXPECT_LT(atm.wind_Z_msc, 0.0f) << c.ele;
        // and the next frame's step, without gusts, stays on it
        SIM_wind_step();
        EXPECT_NEAR(atm.wind_spd_msc, v, 1e-3f) << c.ele;
    }
}

TEST_F(Wind, AMicroburstRisesAndFallsOverItsDuration)
{
    wind_burst = burst_struct{3, 0, 100.0f, 110.0f, 50.0f * con.ktstomsc, 0.0f};
    atm.burst_prob = 0.0f;
    struct {
        float t, x;
    } cases[] = {{100.0f, 0.0f}, {105.0f, 25.72f}, {110.0f, 0.0f}};
    for (auto c : cases) {
        mnw.totl_time = c.t;
        atm.wind_X_msc = 0.0f;
        SIM_wind_step();
        EXPECT_NEAR(atm.wind_X_msc, c.x, 0.01f) << c.t;
    }
    EXPECT_EQ(wind_burst.type, 3);  // ends only once past its stop time
    mnw.totl_time = 110.01f;
    SIM_wind_step();
    EXPECT_EQ(wind_burst.type, 0);

    // on top: the downdraft follows the same curve
    wind_burst = burst_struct{1, 1, 0.0f, 10.0f, 10.0f, -5.0f};
    mnw.totl_time = 5.0f;
    SIM_wind_step();
    EXPECT_NEAR(atm.wind_Z_msc, 10.0f, 1e-4f);
    EXPECT_NEAR(atm.wind_Y_msc, -5.0f, 1e-4f);
}

// Seconds without a burst per burst started, over a long low flight.
float mean_burst_interval(float prob, float agl)
{
    wind_burst = burst_struct{};
    atm.burst_prob = prob;
    flt[0].y_agl_mtr = agl;
    mnw.prd_FM = 0.05f;
    int starts = 0;
    float quiet = 0.0f;
    for (int f = 0; f < 400000; f++) {
        mnw.totl_time = f * 0.05f;
        const bool was_quiet = wind_burst.type == 0;
        SIM_read_aircraft();
        SIM_wind_step();
        if (was_quiet) {
            quiet += 0.05f;
            if (wind_burst.type != 0) starts++;
        }
    }
    return starts ? quiet / float(starts) : -1.0f;
}

TEST_F(Wind, MicroburstsStartOnlyLowAndAsOftenAsTheLikelihoodSays)
{
    EXPECT_EQ(mean_burst_interval(0.0f, 10.0f), -1.0f);
    EXPECT_EQ(mean_burst_interval(1.0f, 400.0f), -1.0f);
    EXPECT_NEAR(mean_burst_interval(1.0f, 10.0f), 60.0f, 10.0f);
    EXPECT_NEAR(mean_burst_interval(0.5f, 10.0f), 330.0f, 60.0f);

    // a running burst goes on above 300 m
    wind_burst = burst_struct{4, 0, 0.0f, 10.0f, 10.0f, 0.0f};
    flt[0].y_agl_mtr = 1000.0f;
    mnw.totl_time = 5.0f;
    mnw.prd_FM = 0.5f;
    atm.wind_X_msc = 0.0f;
    SIM_read_aircraft();
    SIM_wind_step();
    EXPECT_NEAR(atm.wind_X_msc, -10.0f, 1e-4f);
}

}  // namespace
