// The flight-model sub-step on the fixture aircraft: angular accelerations
// and their limits, load factors, the small propulsive blocks, the mass
// build-up, gravity and buoyancy, the special cases and the integration.
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "tests/flightmodel/fm_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class SubStep : public ::testing::Test {
protected:
    void SetUp() override { fm_fixture_aircraft(); }

    // Puffers give pure moments through the controls.
    static void puffers(float L, float M, float N)
    {
        stg.puffers_on = 1;
        veh[0].puff_LMN[0] = L;
        veh[0].puff_LMN[1] = M;
        veh[0].puff_LMN[2] = N;
        flt[0].FC_roll = flt[0].FC_ptch = flt[0].FC_hdng = 1.0f;
    }
};

TEST_F(SubStep, WithoutArtificialDampingTheAccelerationIsMomentOverInertia)
{
    puffers(1000.0f, 2000.0f, 3000.0f);
    flt[0].phi = 30.0f;
    flt[0].P = 5.0f;
    set_vel_flight(0);
    const flt_struct& f = flt[0];
    EXPECT_EQ(f.Pdot, f.L / f.Jzz_total * con.radtodeg);
    EXPECT_EQ(f.Qdot, f.M / f.Jxx_total * con.radtodeg);
    EXPECT_EQ(f.Rdot, f.N / f.Jyy_total * con.radtodeg);
    EXPECT_FLOAT_EQ(f.Jzz_total, 1.5f * 1500.0f);
}

TEST_F(SubStep, RollAndPitchDampingHoldTheAttitudeTermAtTenDegrees)
{
    mnw.damp_rat[0] = 1.0f;
    mnw.damp_rat[1] = 1.0f;
    mnw.damp_rat[2] = 0.5f;
    fm_set_attitude(0.0f, -25.0f, 30.0f);
    flt[0].P = 2.0f;
    flt[0].Q = 3.0f;
    flt[0].R = 4.0f;
    set_vel_flight(0);
    EXPECT_FLOAT_EQ(flt[0].Pdot, -(4.0f * 10.0f + 2.0f));
    EXPECT_FLOAT_EQ(flt[0].Qdot, -(6.0f * -10.0f + 3.0f));
    EXPECT_FLOAT_EQ(flt[0].Rdot, -0.5f * 4.0f);
}

TEST_F(SubStep, AngularAccelerationsAndLoadFactorsStopAtTheirLimits)
{
    puffers(1e12f, 1e12f, 1e12f);
    flt[0].FC_ptch = -1.0f;
    set_vel_flight(0);
    EXPECT_EQ(flt[0].Pdot, 10000.0f);
    EXPECT_EQ(flt[0].Qdot, -10000.0f);
    EXPECT_EQ(flt[0].Rdot, 10000.0f);

    // a side force of 2000 g through the CG, level and heading north
    fm_fixture_aircraft();
    flt[0].rocket_mode = 382;
    flt[0].rocket_timeout = mnw.totl_time + 1.0f;
    veh[0].puff_xyz[0] = 2000.0f * 1500.0f * con.g;
    set_vel_flight(0);
    EXPECT_EQ(flt[0].g_side, 1000.0f);
    EXPECT_FLOAT_EQ(flt[0].ax, 1000.0f * con.g);
}

TEST_F(SubStep, ManoeuvringRocketsPushThroughTheCentreOfGravityWhileTheirTimeRuns)
{
    veh[0].puff_xyz[0] = 100.0f;
    veh[0].puff_xyz[1] = 200.0f;
    veh[0].puff_xyz[2] = 300.0f;
    struct row {
        int mode;
        float timeout_after;  // rocket_timeout - totl_time
        float fa, fs, fn;
    };
    const row rows[] = {
        {380, 1.0f, 300, 0, 0},
        {381, 1.0f, -300, 0, 0},
        {382, 1.0f, 0, 100, 0},
        {383, 1.0f, 0, -100, 0},
        {384, 1.0f, 0, 0, 200},
        {385, 1.0f, 0, 0, -200},
        {383, 0.0f, 0, 0, 0},
        {383, -1.0f, 0, 0, 0},
        {379, 1.0f, 0, 0, 0},
    };
    for (const row& r : rows) {
        fm_fixture_aircraft();
        veh[0].puff_xyz[0] = 100.0f;
        veh[0].puff_xyz[1] = 200.0f;
        veh[0].puff_xyz[2] = 300.0f;
        flt[0].rocket_mode = r.mode;
        flt[0].rocket_timeout = mnw.totl_time + r.timeout_after;
        set_vel_flight(0);
        EXPECT_EQ(flt[0].faxil_prop_acf, r.fa) << r.mode << " " << r.timeout_after;
        EXPECT_EQ(flt[0].fside_prop_acf, r.fs) << r.mode << " " << r.timeout_after;
        EXPECT_EQ(flt[0].fnrml_prop_acf, r.fn) << r.mode << " " << r.timeout_after;
        EXPECT_EQ(flt[0].L, 0.0f);
        EXPECT_EQ(flt[0].M, 0.0f);
        EXPECT_EQ(flt[0].N, 0.0f);
    }
}

TEST_F(SubStep, TheLastJatoSliceStillPushesThenTheBottleGoesOut)
{
    veh[0].jato_thrust = 10000.0f;
    veh[0].jato_theta = 30.0f;
    veh[0].jato_Y = -0.5f;
    veh[0].jato_Z = 1.0f;
    stg.jato_on = 1;
    flt[0].jato_left = 0.01f;
    mnw.prd_FM = 0.02f;
    set_vel_flight(0);
    EXPECT_NEAR(flt[0].faxil_prop_acf, -10000.0f * std::cos(30.0f * con.degtorad), 0.01f);
    EXPECT_NEAR(flt[0].fnrml_prop_acf, 5000.0f, 0.01f);
    EXPECT_EQ(stg.jato_on, 0);
    EXPECT_FLOAT_EQ(flt[0].jato_left, -0.01f);

    // out of propellant, nothing more
    set_vel_flight(1);
    EXPECT_EQ(flt[0].faxil_prop_acf, 0.0f);
}

TEST_F(SubStep, PuffersNeedAMomentToGive)
{
    puffers(0.0f, 0.0f, 0.0f);
    set_vel_flight(0);
    EXPECT_EQ(flt[0].L, 0.0f);
    puffers(500.0f, 0.0f, 0.0f);
    flt[0].FC_roll = -0.5f;
    set_vel_flight(0);
    EXPECT_FLOAT_EQ(flt[0].L, -250.0f);
    stg.puffers_on = 0;
    set_vel_flight(0);
    EXPECT_EQ(flt[0].L, 0.0f);
}

TEST_F(SubStep, BlownFlapEngagementFollowsTheFlapAboveItsThreshold)
{
    struct row {
        float min_engag, flap_rat, want;
    };
    const row rows[] = {{0.5f, 0.75f, 0.5f}, {0.5f, 0.5f, 0.0f}, {0.5f, 0.25f, 0.0f}, {0.5f, 1.0f, 1.0f}, {1.0f, 0.3f, 0.5f}, {0.0f, 0.2f, 0.2f}};
    for (const row& r : rows) {
        veh[0].blown_flap_min_engag = r.min_engag;
        flt[0].flap_rat = r.flap_rat;
        set_vel_flight(0);
        EXPECT_FLOAT_EQ(flt[0].blown_flap_engage_rat, r.want) << r.min_engag << " " << r.flap_rat;
    }
}

TEST_F(SubStep, MassCountsIceJettisonJatoWeaponsFuelAndLostEngines)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    f.frame_ice = 0.1f;
    f.m_fixed = 80.0f;
    f.m_jettison = 200.0f;
    v.jato_thrust = 3600.0f;
    v.jato_sfc = con.g;  // 1 kg of propellant per second of burn
    f.jato_left = 5.0f;
    // weapons: carried (hardware and store), released free flyer (hardware only), empty name
    std::strcpy(v.wpn_name[0], "bomb");
    v.wpn[0].type = 1;
    v.wpn[0].added_mass = 10.0f;
    v.wpn[0].total_weapon_mass_now = 90.0f;
    std::strcpy(v.wpn_name[1], "missile");
    v.wpn[1].type = 9;  // an air-to-air missile (types 1 to 4 are guns and lasers, stopped each sub-step)
    v.wpn[1].added_mass = 5.0f;
    v.wpn[1].total_weapon_mass_now = 40.0f;
    v.wpn[1].free_flyer = v.wpn[1].action_mode = 1;
    v.wpn[2].added_mass = 1000.0f;
    // tanks beyond the three the record holds are never read
    v.num_tanks = 7;
    f.m_fuel[0] = f.m_fuel[1] = f.m_fuel[2] = 100.0f;
    v.tank_Z[0] = 1.0f;
    // engine 1 has gone
    v.engn_mass[1] = 150.0f;
    f.fail_stat[62 + 1] = 6;
    // counts from a damaged file stay within the arrays
    v.num_engines = 99;
    v.num_thrustpoints = 99;

    set_vel_flight(0);
    const float want = 1.1f * 1500.0f + 80.0f + 200.0f + 5.0f + 100.0f + 5.0f + 300.0f - 150.0f;
    EXPECT_NEAR(f.m_total, want, 0.01f);
    // the slung load hangs on its line instead
    v.jett_is_slung = 1;
    set_vel_flight(0);
    EXPECT_NEAR(f.m_total, want - 200.0f, 0.01f);
}

TEST_F(SubStep, AnEngineHeavierThanTheAircraftCannotPutNaNIntoTheRates)
{
    veh[0].engn_mass[0] = 5000.0f;
    flt[0].fail_stat[62] = 6;
    puffers(1000.0f, 1000.0f, 1000.0f);
    set_vel_flight(0);
    EXPECT_EQ(flt[0].m_total, 0.01f);
    EXPECT_GE(flt[0].Jxx_total, 0.01f);
    EXPECT_GE(flt[0].Jyy_total, 0.01f);
    EXPECT_GE(flt[0].Jzz_total, 0.01f);
    for (float v : {flt[0].P, flt[0].Q, flt[0].R, flt[0].vx, flt[0].vy, flt[0].vz, flt[0].g_total})
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(SubStep, GravityPullsTowardThePlanetCentreAndBuoyancyLiftsStraightUp)
{
    set_vel_flight(0);
    EXPECT_FLOAT_EQ(flt[0].ay, -con.g);
    EXPECT_EQ(flt[0].ax, 0.0f);
    EXPECT_EQ(flt[0].az, 0.0f);
    EXPECT_NEAR(flt[0].g_total, 0.0f, 1e-6f);

    // a quarter of the way round to the east and north: equal shares
    fm_fixture_aircraft();
    flt[0].dob_x = con.planet_rad;
    flt[0].dob_z = -double(con.planet_rad);
    set_vel_flight(0);
    const float share = con.g / std::sqrt(3.0f);
    EXPECT_NEAR(flt[0].ax, -share, 1e-5f);
    EXPECT_NEAR(flt[0].ay, -share, 1e-5f);
    EXPECT_NEAR(flt[0].az, share, 1e-5f);

    // displaced air equal to the mass floats the aircraft; nose up, the lift
    // above the CG pitches it down
    fm_fixture_aircraft();
    veh[0].m_displaced = 1500.0f;
    veh[0].m_displaced_y = 2.0f;
    flt[0].disp_rat = 1.0f;
    fm_set_attitude(0.0f, 10.0f, 0.0f);
    set_vel_flight(0);
    EXPECT_NEAR(flt[0].ay, 0.0f, 1e-5f);
    EXPECT_NEAR(flt[0].M, -1500.0f * con.g * std::sin(10.0f * con.degtorad) * 2.0f, 0.01f);
}

TEST_F(SubStep, ACarriedAircraftMovesWithItsCarrierAndDoesNotTurn)
{
    stg.car_inprog = 1;
    flt[1].vx = 10.0f;
    flt[1].vy = -2.0f;
    flt[1].vz = -80.0f;
    flt[0].P = flt[0].Q = flt[0].R = 5.0f;
    puffers(1e5f, 1e5f, 1e5f);
    set_vel_flight(0);
    const flt_struct& f = flt[0];
    EXPECT_EQ(f.vx, 10.0f);
    EXPECT_EQ(f.vy, -2.0f);
    EXPECT_EQ(f.vz, -80.0f);
    for (float v : {f.P, f.Q, f.R, f.Prad, f.Qrad, f.Rrad, f.Pdot, f.Qdot, f.Rdot, f.ax, f.ay, f.az})
        EXPECT_EQ(v, 0.0f);
}

TEST_F(SubStep, BuffetBehindTheTugDrawsSixRandomNumbersRollPitchYaw)
{
    stg.tow_inprog = 1;
    // the rope 50 m ahead to the tug, dropping at `deg`: the tow-line block
    // reads the vertical angle of the line's pull from it
    auto rope = [](float deg) {
        env.tow_line[0][0] = env.tow_line[0][1] = env.tow_line[0][2] = 0.0f;
        env.tow_line[1][0] = 0.0f;
        env.tow_line[1][1] = -50.0f * std::tan(deg * con.degtorad);
        env.tow_line[1][2] = -50.0f;
    };
    rope(1.0f);  // within 4 degrees of the tug's line
    hl_rand_set_state(12345u);
    set_vel_flight(0);

    hl_rand_set_state(12345u);
    float want[3];
    for (float& w : want) {
        const float r1 = float(hl_rand());
        float phase = mnw.prd_FM * (1.0f + 3.0f * r1 / 32767.0f);
        const float r2 = float(hl_rand());
        w = std::sin(10.0f * phase) * (50.0f + 50.0f * r2 / 32767.0f);
    }
    const uint32_t after_six = hl_rand_get_state();
    EXPECT_FLOAT_EQ(flt[0].Pdot, want[0]);
    EXPECT_FLOAT_EQ(flt[0].Qdot, want[1]);
    EXPECT_FLOAT_EQ(flt[0].Rdot, want[2]);

    // out of the tug's wake (or on the ground) there is no buffet and no draw
    hl_rand_set_state(after_six);
    rope(4.05f);
    set_vel_flight(0);
    EXPECT_EQ(flt[0].Pdot, 0.0f);
    EXPECT_EQ(hl_rand_get_state(), after_six);
}

TEST_F(SubStep, IntegrationThenCrashAndChuteDamping)
{
    puffers(0.0f, 0.0f, 0.0f);
    flt[0].P = 10.0f;
    flt[0].vz = -50.0f;
    mnw.prd_FM = 0.02f;
    set_vel_flight(0);
    EXPECT_FLOAT_EQ(flt[0].P, 10.0f);
    EXPECT_FLOAT_EQ(flt[0].Prad, 10.0f * con.degtorad);
    EXPECT_FLOAT_EQ(flt[0].vy, -con.g * 0.02f);

    msc.crash_damp_timeout = mnw.totl_time + 1.0f;
    set_vel_flight(0);
    EXPECT_FLOAT_EQ(flt[0].P, 10.0f * 0.9f);
    EXPECT_FLOAT_EQ(flt[0].vz, -50.0f * 0.9f);

    msc.crash_damp_timeout = 0.0f;
    veh[0].chute_area = 10.0f;
    stg.chute_on = 1;
    stg.chute_deploy_rat = 1.0f;
    set_vel_flight(0);
    EXPECT_FLOAT_EQ(flt[0].P, 9.0f * (1.0f - 0.1f * 0.02f));
}

TEST_F(SubStep, OverallCoefficientsFromTheFlatWingsOrZeroWithoutDivisor)
{
    // the fixture's wing: two halves of 5 m with chords 1.6 and 1.2
    flt[0].Qstatic = 1000.0f;
    stg.puffers_on = 1;
    veh[0].puff_LMN[1] = 2800.0f;
    flt[0].FC_ptch = 1.0f;
    set_vel_flight(0);
    EXPECT_NEAR(flt[0].C_m, 2800.0 / (14.0 * 1.4 * 1000.0), 1e-6);

    struct row {
        const char* what;
        int wing;
        float qstatic;
    };
    for (const row& r : {row{"no wing", 0, 1000.0f}, row{"no dynamic pressure", 1, 0.0f}}) {
        fm_fixture_aircraft();
        veh[0].part_eq[8] = veh[0].part_eq[9] = r.wing;
        flt[0].Qstatic = r.qstatic;
        puffers(100.0f, 100.0f, 100.0f);
        set_vel_flight(0);
        EXPECT_EQ(flt[0].C_m, 0.0f) << r.what;
        EXPECT_EQ(flt[0].C_n, 0.0f) << r.what;
        EXPECT_EQ(flt[0].cl_overall, 0.0f) << r.what;
        EXPECT_EQ(flt[0].cd_overall, 0.0f) << r.what;
        EXPECT_EQ(flt[0].l_o_d, 0.0f) << r.what;  // no drag either
    }
}

}  // namespace
