// The user aircraft's integrator: the half-frame sub-steps, network-driven
// and carried flight, the first-frame ground clamp, stability tests, stall
// and ground-proximity warnings, the tow, winch and sling lines, and the
// attitude against Eigen's rotations. The force build-up is a double here
// that only turns the body rates into radians
// (tests/flightmodel/fm_integ_calls.cpp).
#include <gtest/gtest.h>

#include <Eigen/Geometry>

#include <cmath>
#include <cstring>
#include <functional>

#include "aircraft_draw/aircraft_draw.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "tests/flightmodel/fm_ground_fixture.h"
#include "tests/flightmodel/fm_integ_calls.h"

namespace {

// Slot 0 is the user's aircraft, and slot 1 serves as carrier or tow plane. Tests that loop over
// rows call SetUp again for each row, so whatever a row changes must be put back here or by the
// row itself.
class Integrator : public ::testing::Test {
protected:
    // Each test starts 500 m above flat ground, level and heading north at 50 m/s; north is -z and
    // up is +y. The frame is 0.01 s, which gives sub-steps of 0.005 s.
    void SetUp() override
    {
        fm_fixture_aircraft();
        fm_region([](int, int) { return 0.0f; });
        fm_surface_reset();
        env.over_obs = 1;  // a flat top at 0 m, without the terrain's bumps
        FM_reset_wind_state();
        FM_reset_instrument_state();
        atm.wind_X_msc = atm.wind_Y_msc = atm.wind_Z_msc = 0.0f;
        atm.level_rat_amb = atm.now_turb_inc = atm.therm_prt = 0.0f;
        env.planet = 0;
        env.lat_sou = -1.0f;  // reference point 0 N, 0 E
        env.lon_wes = -1.5f;
        env.mag_var = 0.0f;
        net.getting_loc_0 = 0;
        mnw.prd_FM = 0.01f;
        mnw.first_miss_cycle = 0;
        mnw.puff05 = 0;
        mnw.dis_travelled = 0.0f;
        stg.car_inprog = stg.tow_waiting = stg.tow_inprog = stg.win_waiting = stg.win_inprog = 0;
        stg.warn_bb = 0;
        stg.BB_pullup = stg.BB_sinkrate = stg.BB_gear = 0;
        flt_struct& f = flt[0];
        f.dob_lat = f.dob_lon = 0.0;
        f.dob_y = 500.0;
        f.vz = -50.0f;
        attitude(0, 0.0f, 0.0f, 0.0f);
        attitude(1, 0.0f, 0.0f, 0.0f);
        // The recorded sub-steps start afresh with each SetUp, which the tests that count
        // fm_substeps rely on.
        fm_integ_stubs_start();
    }
    // The switch is global, so leaving it on would carry the force double into tests outside this
    // fixture.
    void TearDown() override { fm_integ_stubs = false; }

    // Angles are in degrees. The angles, their sines and cosines and the quaternion describe one
    // attitude in three forms, so they are set together; changing only one would leave the
    // integrator and body_point working from different attitudes.
    static void attitude(int p, float psi, float the, float phi)
    {
        flt_struct& f = flt[p];
        const float d = con.degtorad;
        f.psi = psi;
        f.the = the;
        f.phi = phi;
        f.sin_psi = std::sin(psi * d);
        f.cos_psi = std::cos(psi * d);
        f.sin_the = std::sin(the * d);
        f.cos_the = std::cos(the * d);
        f.sin_phi = std::sin(phi * d);
        f.cos_phi = std::cos(phi * d);
        init_quaternion(psi, the, phi, f.q);
    }
    // Turns a body-axis offset into a world point with the slot's stored sines and cosines, then
    // adds its position. Call it after the update, so that it uses the attitude and position the
    // frame ended with.
    static void body_point(int p, float x, float y, float z, float* out)
    {
        const flt_struct& f = flt[p];
        any_to_wrl(x, y, z, &out[0], &out[1], &out[2], f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi,
                   f.cos_phi);
        out[0] += float(f.dob_x);
        out[1] += float(f.dob_y);
        out[2] += float(f.dob_z);
    }
};

TEST_F(Integrator, TwoHalfFrameSubStepsThenTheWholePeriodAgain)
{
    flt_struct& f = flt[0];
    // This differs on purpose from the 50 m/s in vz, so the test can tell a stored airspeed from a
    // fresh one.
    f.AV_msc = 40.0f;  // the previous sub-step's true airspeed
    f.dob_x = 100000.25;
    mnw.cyc_out = 1;
    update_with_fullsim2(0);

    ASSERT_EQ(fm_substeps.size(), 2u);
    EXPECT_EQ(fm_substeps[0].step, 0);
    EXPECT_EQ(fm_substeps[1].step, 1);
    EXPECT_EQ(fm_substeps[0].prd_FM, 0.005f);
    EXPECT_EQ(fm_substeps[1].prd_FM, 0.005f);
    // The period is halved only while the sub-steps run; code that reads it afterwards must find
    // the whole frame again.
    EXPECT_EQ(mnw.prd_FM, 0.01f);
    // the dynamic pressure of sub-step 1 comes from sub-step 0's airspeed
    // (still 40 m/s then); sub-step 0 made 50 m/s of it for the next
    EXPECT_FLOAT_EQ(fm_substeps[1].Qstatic, 0.5f * 1.225f * 1600.0f);
    // Sub-step 1 saw 980 Pa, from 40 m/s, while 1531.25 Pa, from 50 m/s, is left at the end. The
    // pressure therefore trails the airspeed by one sub-step.
    EXPECT_FLOAT_EQ(f.Qstatic, 0.5f * 1.225f * 2500.0f);
    EXPECT_FLOAT_EQ(f.AV_msc, 50.0f);
    EXPECT_EQ(mnw.cyc_out, 0);
    // the position moves in double precision by 0.5 m over the frame
    EXPECT_DOUBLE_EQ(f.dob_z, -0.5);
    EXPECT_DOUBLE_EQ(f.dob_x, 100000.25);
    EXPECT_FLOAT_EQ(mnw.dis_travelled, 0.5f);
    EXPECT_FLOAT_EQ(f.y_agl_mtr, 500.0f);
    EXPECT_NEAR(f.alpha, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(f.vz_acf_axis, -50.0f);
}

TEST_F(Integrator, NetworkDrivenAttitudeAndPositionStayWhileAirDataRefresh)
{
    flt_struct& f = flt[0];
    attitude(0, 30.0f, 5.0f, -10.0f);
    net.getting_loc_0 = 1;
    env.mag_var = 12.0f;
    // Nonzero body rates and velocity would turn and move the aircraft if the integrator ran, so
    // unchanged values show that it held back.
    f.P = 20.0f;
    f.Q = -5.0f;
    f.R = 3.0f;
    f.vx = 30.0f;
    f.vz = -40.0f;
    f.dob_x = 10.0;
    // The comparison is exact, so even renormalising the quaternion would be noticed.
    const float q0[4] = {f.q[0], f.q[1], f.q[2], f.q[3]};
    update_with_fullsim2(0);
    for (int k = 0; k < 4; k++) EXPECT_EQ(f.q[k], q0[k]);
    EXPECT_EQ(f.dob_x, 10.0);
    EXPECT_EQ(f.dob_y, 500.0);
    EXPECT_EQ(f.dob_z, 0.0);
    EXPECT_FLOAT_EQ(f.V_msc, 50.0f);
    // Magnetic heading is the true heading plus the variation: 30 + 12 = 42 degrees.
    EXPECT_FLOAT_EQ(f.psi_mag_act, 42.0f);
    // The track comes from the velocity, not the heading: 30 m/s east and 40 m/s north give about
    // 36.9 degrees, against a heading of 30.
    EXPECT_FLOAT_EQ(f.h_path, std::atan2(30.0f, 40.0f) * con.radtodeg);
    EXPECT_FLOAT_EQ(f.sin_phi, std::sin(-10.0f * con.degtorad));
}

TEST_F(Integrator, CarriedFlightPutsTheAttachmentPointOnTheCarriers)
{
    flt_struct& f = flt[0];
    attitude(1, 30.0f, 5.0f, 10.0f);
    flt[1].dob_x = 100.0;
    flt[1].dob_y = -50.0;  // below the ground: no clamp in a carried flight
    flt[1].dob_z = -50.0;
    // The carrier's point lies 1 m below and 0.5 m behind its origin, the user's 1.5 m above and
    // 0.2 m ahead of its own. The user therefore ends about 2.5 m lower than the carrier.
    veh[1].jett_xyz[1] = -1.0f;
    veh[1].jett_xyz[2] = 0.5f;
    veh[0].jett_xyz[1] = 1.5f;
    veh[0].jett_xyz[2] = -0.2f;
    veh[0].h_eqlbm = 2.0f;
    stg.car_inprog = 1;
    // This flag would otherwise lift the aircraft to its resting height, so it is set to show that
    // carried flight goes first.
    mnw.first_miss_cycle = 1;
    // An attitude far from the carrier's, so that matching angles can only have been taken over
    // from it.
    attitude(0, 200.0f, -20.0f, 45.0f);
    update_with_fullsim2(0);

    EXPECT_NEAR(f.psi, 30.0f, 1e-3f);
    EXPECT_NEAR(f.the, 5.0f, 1e-3f);
    EXPECT_NEAR(f.phi, 10.0f, 1e-3f);
    float mine[3], carrier[3];
    body_point(0, 0.0f, 1.5f, -0.2f, mine);
    body_point(1, 0.0f, -1.0f, 0.5f, carrier);
    for (int k = 0; k < 3; k++) EXPECT_NEAR(mine[k], carrier[k], 1e-3f) << k;
    EXPECT_LT(f.dob_y, -50.0);
}

TEST_F(Integrator, FirstFrameLiftsAnAircraftBelowItsRestingHeight)
{
    struct row {
        const char* name;
        double y;
        float vy;
        int first;
        double want;
    };
    // ground 0, resting height 1.2 m
    const row rows[] = {
        {"below, sinking: lifted in both sub-steps", 0.5, -10.0f, 1, 1.2f},
        {"exactly on it", 1.2f, 0.0f, 1, 1.2f},
        {"above keeps its single-precision height", 100.123456789, 0.0f, 1, 100.123456789f},
        {"later frames leave it", 0.5, -10.0f, 0, 0.5 + 2.0 * double(-10.0f * 0.005f)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        veh[0].h_eqlbm = 1.2f;
        flt[0].dob_y = r.y;
        flt[0].vy = r.vy;
        mnw.first_miss_cycle = r.first;
        update_with_fullsim2(0);
        // The tolerance is tight enough to tell single from double precision: near 100 m floats
        // lie about 7.6e-6 m apart, and rounding shifts the third row's height by about 2e-6 m.
        EXPECT_NEAR(flt[0].dob_y, r.want, 1e-8);
    }
}

TEST_F(Integrator, AStabilityTestDisturbsTheAttitudeOnce)
{
    struct row {
        // The flags are globals that SetUp does not clear, so each row points at its own and
        // zeroes it when done.
        int* flag;
        float the, psi;
    };
    const row rows[] = {{&msc.stab_ptch_test, 4.0f, 90.0f}, {&msc.stab_hdng_test, 3.0f, 89.0f}};
    for (const row& r : rows) {
        SetUp();
        attitude(0, 90.0f, 3.0f, 0.0f);
        *r.flag = 2;
        update_with_fullsim2(0);
        // A value of 2 asks for the disturbance and 1 says it has been given. The pitch test adds
        // one degree, 3 to 4, and the heading test takes one off, 90 to 89. The change is one
        // degree although the frame has two sub-steps.
        EXPECT_EQ(*r.flag, 1);
        EXPECT_NEAR(flt[0].the, r.the, 1e-4f);
        EXPECT_NEAR(flt[0].psi, r.psi, 1e-4f);
        // The flag is now 1, so a second frame must not disturb the attitude again.
        update_with_fullsim2(0);
        EXPECT_NEAR(flt[0].the, r.the, 1e-4f);
        EXPECT_NEAR(flt[0].psi, r.psi, 1e-4f);
        *r.flag = 0;
    }
}

TEST_F(Integrator, StallWarningNeedsBothLimitsPassedStrictly)
{
    flt_struct& f = flt[0];
    // A first frame yields the angle of attack that the limits below are built around. The loop
    // does not call SetUp, because the rows need this same angle to persist.
    update_with_fullsim2(0);
    const float alpha = f.alpha;
    struct row {
        float v_ind, aoa;
        int want;
    };
    // stall speed 60 kt: a quarter of it is 15 kt
    const row rows[] = {
        {15.1f, alpha - 0.5f, 1},
        {15.0f, alpha - 0.5f, 0},
        {15.1f, alpha, 0},
        {200.0f, alpha + 0.5f, 0},
    };
    for (const row& r : rows) {
        veh[0].Vs_kts = 60.0f;
        veh[0].stall_warn_aoa = r.aoa;
        f.fail_stat[1] = 6;  // a failed indicator holds the speed under test
        f.v_ind_kts = r.v_ind;
        update_with_fullsim2(0);
        // The third row sets its limit equal to alpha, so it tests the strict comparison only
        // while alpha stays the same to the last bit.
        EXPECT_EQ(f.alpha, alpha);
        EXPECT_EQ(f.stall_warning, r.want) << r.v_ind << " kt, warning at " << r.aoa;
    }
}

TEST_F(Integrator, GroundProximityWarningsEveryTwoSecondsBelow2500Feet)
{
    // the height in feet exactly as the warning computes it
    const auto metres_for_feet = [](float ft) {
        // Dividing and multiplying back can miss the wanted height by a rounding error. The loops
        // step one float at a time, first up until the product is no longer short, then down until
        // it is no longer over.
        float y = ft / con.mtrstoft;
        while (y * con.mtrstoft < ft) y = std::nextafter(y, 1e9f);
        while (y * con.mtrstoft > ft) y = std::nextafter(y, -1e9f);
        return y;
    };
    struct row {
        const char* name;
        int warn1, warn2;
        float h_ft, vs_fpm;
        int gear, flag05;
        int pullup, sink, gear_warn;
    };
    // At 1000 ft the first equipment warns of sink rate below -2600 fpm and pull up below -3700;
    // the second does so below -5000 and -7000. That is why -3710 gives a pull up with the first
    // alone and nothing once the second is fitted. A pull up replaces the sink rate warning, so
    // the two are not expected together after a check.
    const row rows[] = {
        {"1: pull up below -2.2 h - 1500", 1, 0, 1000.0f, -3710.0f, 0, 1, 1, 0, 0},
        {"1: sink rate below -1.6 h - 1000", 1, 0, 1000.0f, -3000.0f, 0, 1, 0, 1, 0},
        {"1: gentle descent", 1, 0, 1000.0f, -2500.0f, 0, 1, 0, 0, 0},
        {"2 overrides 1", 1, 1, 1000.0f, -3710.0f, 0, 1, 0, 0, 0},
        {"2: sink rate below -4 h - 1000", 0, 1, 1000.0f, -5100.0f, 0, 1, 0, 1, 0},
        {"2: pull up below -5.5 h - 1500", 0, 1, 1000.0f, -7100.0f, 0, 1, 1, 0, 0},
        {"gear up low and descending", 1, 0, 400.0f, -100.0f, 0, 1, 0, 0, 1},
        {"gear down", 1, 0, 400.0f, -100.0f, 1, 1, 0, 0, 0},
        {"gear up above 500 ft", 1, 0, 501.0f, -100.0f, 0, 1, 0, 0, 0},
        {"exactly 2500 ft: cleared, not evaluated", 1, 0, 2500.0f, -99999.0f, 0, 1, 0, 0, 0},
        {"just below 2500 ft", 1, 0, 2499.0f, -99999.0f, 0, 1, 1, 0, 0},
        {"no equipment: held", 0, 0, 1000.0f, -3710.0f, 0, 1, 1, 1, 1},
        {"between the checks: held", 1, 0, 1000.0f, -1.0f, 0, 0, 1, 1, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        flt_struct& f = flt[0];
        veh[0].warn1_EQ = r.warn1;
        veh[0].warn2_EQ = r.warn2;
        veh[0].Vfe_kts = 100.0f;
        stg.warn_bb = 1;
        // The flags start at 1 so that a cleared warning can be told from a held one.
        stg.BB_pullup = stg.BB_sinkrate = stg.BB_gear = 1;
        mnw.puff05 = r.flag05;
        net.getting_loc_0 = 1;  // the height stays where it is put
        f.dob_y = metres_for_feet(r.h_ft);
        if (r.h_ft == 2500.0f) {
            // Not every height in feet has a float in metres that converts back exactly, so the
            // boundary row first proves that it sits on the boundary.
            ASSERT_EQ(float(f.dob_y) * con.mtrstoft, 2500.0f);
        }
        f.vz = -30.0f;
        f.vy = r.vs_fpm / con.msctofpm;
        f.gear_handle = r.gear;
        f.fail_stat[1] = 6;
        f.v_ind_kts = 80.0f;
        update_with_fullsim2(0);
        EXPECT_EQ(stg.BB_pullup, r.pullup);
        EXPECT_EQ(stg.BB_sinkrate, r.sink);
        EXPECT_EQ(stg.BB_gear, r.gear_warn);
    }
}

TEST_F(Integrator, TowAndWinchLinesRunFromTheHooks)
{
    struct row {
        const char* name;
        int tow_waiting, tow_inprog, win_waiting, win_inprog;
        bool winch_hook, winch_end;
    };
    // A tow line runs from the user's tow hook to the winch hook of slot 1. A winch line runs from
    // the user's own winch hook to the fixed point in stg.winxyz, and it takes precedence when
    // both are active.
    const row rows[] = {
        {"tow waiting", 1, 0, 0, 0, false, false},
        {"on tow", 0, 1, 0, 0, false, false},
        {"winch", 0, 0, 0, 1, true, true},
        {"tow and winch: the winch wins", 1, 1, 1, 1, true, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        // Both aircraft are tilted and turned, so a hook offset added without rotation would miss
        // by far more than the 1 mm tolerance.
        attitude(0, 30.0f, 10.0f, 5.0f);
        attitude(1, 20.0f, 2.0f, -3.0f);
        flt[1].dob_x = 10.0;
        flt[1].dob_y = 520.0;
        flt[1].dob_z = -60.0;
        veh[0].tow_hook_Y = -0.5f;
        veh[0].tow_hook_Z = -2.0f;
        veh[0].win_hook_Y = -0.8f;
        veh[0].win_hook_Z = 0.3f;
        veh[1].win_hook_Y = 0.4f;
        veh[1].win_hook_Z = 4.0f;
        stg.winxyz[0] = 1000.0f;
        stg.winxyz[1] = 3.0f;
        stg.winxyz[2] = -2000.0f;
        stg.tow_waiting = r.tow_waiting;
        stg.tow_inprog = r.tow_inprog;
        stg.win_waiting = r.win_waiting;
        stg.win_inprog = r.win_inprog;
        update_with_fullsim2(0);
        // The expected ends are worked out after the update, because the user's hook moves with
        // the aircraft during the frame.
        float hook[3], far_end[3];
        if (r.winch_hook)
            body_point(0, 0.0f, -0.8f, 0.3f, hook);
        else
            body_point(0, 0.0f, -0.5f, -2.0f, hook);
        if (r.winch_end)
            std::memcpy(far_end, stg.winxyz, sizeof far_end);
        else
            body_point(1, 0.0f, 0.4f, 4.0f, far_end);
        for (int k = 0; k < 3; k++) {
            EXPECT_NEAR(env.tow_line[0][k], hook[k], 1e-3f) << k;
            EXPECT_NEAR(env.tow_line[1][k], far_end[k], 1e-3f) << k;
        }
    }
}

TEST_F(Integrator, ASlingLoadSwingsAndAnEmptySlingHangsAtItsLength)
{
    flt_struct& f = flt[0];
    veh[0].jett_is_slung = 1;
    veh[0].jett_xyz[1] = -1.0f;
    f.jett_len = 15.0f;
    f.vx = 3.0f;

    // 0.01 kg counts as no load
    f.m_jettison = 0.01f;
    update_with_fullsim2(0);
    EXPECT_FLOAT_EQ(env.jet_line[1][0], float(f.dob_x));
    // The empty end hangs 15 m straight below the aircraft's origin, not below the attachment
    // point 1 m under it. It also takes on the aircraft's velocity.
    EXPECT_FLOAT_EQ(env.jet_line[1][1], float(f.dob_y) - 15.0f);
    EXPECT_FLOAT_EQ(env.jet_line[1][2], float(f.dob_z));
    EXPECT_FLOAT_EQ(env.jet_vel[0], 3.0f);
    EXPECT_FLOAT_EQ(env.jet_vel[2], -50.0f);

    // with a load its end moves with its own velocity over the whole frame
    f.m_jettison = 200.0f;
    // The load gets 2 m/s while the aircraft does 3 m/s, so the 0.02 m moved in 0.01 s shows whose
    // velocity was used. Moving over one half-frame alone would give 0.01 m.
    env.jet_vel[0] = 2.0f;
    const float x1 = env.jet_line[1][0];
    update_with_fullsim2(0);
    EXPECT_FLOAT_EQ(env.jet_line[1][0], x1 + 2.0f * 0.01f);
    float attach[3];
    body_point(0, 0.0f, -1.0f, 0.0f, attach);
    for (int k = 0; k < 3; k++) EXPECT_NEAR(env.jet_line[0][k], attach[k], 1e-4f);
}

TEST_F(Integrator, OnlyTheUsersSlotIsAccepted)
{
    // The fatal exit happens in a child process, so the test run itself carries on; both the exit
    // status and the message must match.
    EXPECT_EXIT(update_with_fullsim2(2), ::testing::ExitedWithCode(ALERT_FATAL_EXIT_STATUS),
                "I cannot do a update_with_fullsim2 with p!=0!");
}

// Eigen's rotation of heading, pitch and roll (degrees) over forward, right,
// down body axes into north, east, down.
Eigen::Quaterniond eigen_attitude(double psi, double the, double phi)
{
    const double d = M_PI / 180.0;
    // Read from left to right, each turn is about the axes already turned by the ones before it:
    // heading, then pitch, then roll.
    return Eigen::AngleAxisd(psi * d, Eigen::Vector3d::UnitZ()) *
           Eigen::AngleAxisd(the * d, Eigen::Vector3d::UnitY()) *
           Eigen::AngleAxisd(phi * d, Eigen::Vector3d::UnitX());
}

TEST_F(Integrator, ConstantBodyRatesTurnTheAttitudeAsEigensComposition)
{
    struct row {
        float psi, the, phi;
        float P, Q, R;  // deg/s
    };
    const row rows[] = {
        {30.0f, 10.0f, -20.0f, 20.0f, -7.0f, 5.0f},
        {0.0f, 0.0f, 0.0f, 90.0f, 0.0f, 0.0f},  // five full rolls
        {270.0f, 60.0f, 170.0f, -3.0f, 40.0f, -12.0f},
    };
    for (const row& r : rows) {
        SetUp();
        flt_struct& f = flt[0];
        attitude(0, r.psi, r.the, r.phi);
        f.P = r.P;
        f.Q = r.Q;
        f.R = r.R;
        f.vz = 0.0f;
        // Set after SetUp, which puts 0.01 s back. Now 500 frames of 0.04 s make 20 s in 1000
        // sub-steps of 0.02 s, and 90 deg/s adds up to 1800 degrees, or five rolls.
        mnw.prd_FM = 0.04f;
        for (int frame = 0; frame < 500; frame++) update_with_fullsim2(0);
        ASSERT_EQ(fm_substeps.size(), 1000u);

        Eigen::Quaterniond q = eigen_attitude(r.psi, r.the, r.phi);
        const double h = 0.02;
        // One sub-step's turn is built from the rates times 0.02 s as small heading, pitch and
        // roll angles. It multiplies from the right because the rates are about the body's own
        // axes.
        const Eigen::Quaterniond dq = eigen_attitude(r.R * h, r.Q * h, r.P * h);
        for (int k = 0; k < 1000; k++) q = q * dq;
        q.normalize();
        // A quaternion and its negative are the same rotation. The sign of their dot product picks
        // the matching one before the components are compared.
        const double sign = (q.w() * f.q[0] + q.x() * f.q[1] + q.y() * f.q[2] + q.z() * f.q[3] < 0.0) ? -1.0 : 1.0;
        EXPECT_NEAR(sign * f.q[0], q.w(), 1e-5) << r.P << " " << r.Q << " " << r.R;
        EXPECT_NEAR(sign * f.q[1], q.x(), 1e-5);
        EXPECT_NEAR(sign * f.q[2], q.y(), 1e-5);
        EXPECT_NEAR(sign * f.q[3], q.z(), 1e-5);
    }
}

TEST_F(Integrator, QuaternionToAnglesAgreesWithEigen)
{
    struct row {
        double psi, the, phi;
    };
    const row rows[] = {
        {0.0, 0.0, 0.0},
        {30.0, 10.0, -20.0},
        {359.9, -45.0, 179.5},
        {135.0, 89.5, 30.0},
        {200.0, -89.5, -60.0},
        {90.0, 0.0, -179.9},
        {45.0, 170.0, 0.0},
        {10.0, -100.0, 20.0},
    };
    for (const row& r : rows) {
        const Eigen::Quaterniond e = eigen_attitude(r.psi, r.the, r.phi);
        // quat_to_euler takes the scalar part first.
        float q[4] = {float(e.w()), float(e.x()), float(e.y()), float(e.z())};
        float psi, the, phi;
        quat_to_euler(q, &psi, &the, &phi);
        // Heading lies in 0 up to but not including 360, pitch within 90 either way, and roll
        // above -180 up to 180. The rows with pitch 170 and -100 must therefore come back under
        // other names: 45, 170, 0 is the same attitude as 225, 10, 180.
        EXPECT_GE(psi, 0.0f);
        EXPECT_LT(psi, 360.0f);
        EXPECT_LE(std::fabs(the), 90.0f);
        EXPECT_GT(phi, -180.0f);
        EXPECT_LE(phi, 180.0f);
        // the same rotation, whichever of the two angle sets names it
        const Eigen::Matrix3d want = e.toRotationMatrix();
        const Eigen::Matrix3d got = eigen_attitude(psi, the, phi).toRotationMatrix();
        EXPECT_LT((want - got).cwiseAbs().maxCoeff(), 1e-5) << r.psi << " " << r.the << " " << r.phi;
        // away from the vertical, Eigen's own yaw, pitch and roll
        if (std::fabs(r.the) < 80.0) {
            // Eigen returns yaw, pitch and roll in radians and may choose the other angle set, so
            // its result is also compared as a matrix. The rows at 89.5 degrees are left out
            // because yaw and roll nearly merge there.
            const Eigen::Vector3d ypr = want.eulerAngles(2, 1, 0) * (180.0 / M_PI);
            const Eigen::Matrix3d eig = eigen_attitude(ypr[0], ypr[1], ypr[2]).toRotationMatrix();
            EXPECT_LT((eig - got).cwiseAbs().maxCoeff(), 1e-5);
        }
    }
}

}  // namespace
