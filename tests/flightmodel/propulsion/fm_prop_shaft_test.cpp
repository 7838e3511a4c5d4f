// Shafts: clutches, the linked transmission, pre-rotators and lift fans,
// the propeller speeds and the drive's reaction on the airframe.
#include <gtest/gtest.h>

#include "records/rec_stg.h"
#include "tests/flightmodel/fm_thrust_fixture.h"

#include <cmath>
#include <string>

namespace {

// One piston engine driving the bladeless propeller of point 0.
void one_engine()
{
    thrust_fixture();
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_engines = v.num_thrustpoints = 1;
    v.engn_type[0] = 0;
    // The transmission loss is a share of this maximum, not of the torque being carried: 0.1 x 500
    // = 50 N m, the figure taken off in the expected results of the clutch tests.
    v.trq_max_eng = 500.0f;
    v.RSC_idlespeed_ENGN = 60.0f;
    v.RSC_redline_ENGN = 300.0f;
    v.mi_engn_rpm[0] = 1.0f;
    v.inertia_rat_prop = 1.0f;
    v.trans_loss = 0.1f;
    // The shaft starts at the engine's own 100 rad/s, so there is no slip until a test sets the
    // two speeds apart. The inertia of 2.0 is what the acceleration checks divide by.
    thrust_point(0, 0, 1.0f, 0.15f, 2.0f, 1.0f, 100.0f);
    f.ENGN_TRQ_nm[0] = 200.0f;
    f.ENGN_tacrad[0] = 100.0f;
    stg.clutch_trq_engag = 1;
    // The clutch starts fully home. A manual one moves so slowly that a single sub-step from zero
    // would pass almost nothing.
    stg.clutch_rat[0] = 1.0f;
}

// One call is one sub-step of 0.01 s with an engine inertia of 1. With the switch open the engine
// keeps its 200 N m and gains 200 x 0.01 = 2 rad/s, while the shaft is left with the loss, -50. On
// overshoot the 1000 N m is cut to 1.5 x 500 = 750; the 250 left over would carry the engine from
// 99.9 to 102.4 rad/s, past the shaft, so it is held at 100.
TEST(Shaft, ClutchPassesTorqueWithinItsLimitsAndIntegratesTheEngine)
{
    // The sign of prop_speed decides the sign of the loss, while w is the speed the engine is
    // coupled to. In the coupling case the slip of 100 - 90 = 10 rad/s adds a third of the maximum
    // torque, 166.67 N m, and the engine pays for it with 1.67 rad/s.
    struct Case {
        const char* what;
        int engn_type, clutch_EQ, has_switch, engaged, linked, shaft_failed;
        float trq, tacrad, N1, prop_speed, w;
        float result, tacrad_after;
    } cases[] = {
        {"held together", 0, 0, 0, 1, 0, 0, 200, 100, 0, 100, 100, 150, 100},
        {"coupling term", 0, 0, 0, 1, 0, 0, 200, 100, 0, 100, 90, 200 + 500.0f / 3 - 50, 100 - 5.0f / 3 * 0.01f * 100},
        {"locks up on overshoot", 0, 0, 0, 1, 0, 0, 1000, 99.9f, 0, 100, 100, 700, 100},
        {"switch open: nothing passes", 0, 0, 0, 0, 0, 0, 200, 100, 0, 100, 100, -50, 102},
        {"shaft failed", 0, 0, 0, 1, 0, 1, 200, 100, 0, 100, 100, -50, 102},
        {"turning backwards flips the loss", 0, 0, 0, 1, 0, 0, 200, 100, 0, -10, 100, 250, 100},
        {"automatic clutch below twice idle", 0, 1, 0, 1, 0, 0, 200, 100, 0, 100, 100, -50, 102},
        {"automatic clutch above twice idle", 0, 1, 0, 0, 0, 0, 200, 130, 0, 100, 130, 150, 130},
        {"turbine clutch at 0.5 % N1", 2, 1, 0, 1, 0, 0, 200, 100, 0.5f, 100, 100, -50, 102},
        {"turbine clutch at 1.5 % N1", 2, 1, 0, 0, 0, 0, 200, 100, 1.5f, 100, 100, 150, 100},
        {"a linked drive only pushes", 0, 0, 0, 1, 1, 0, -100, 100, 0, 100, 100, -50, 99},
    };
    for (const Case& c : cases) {
        one_engine();
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.engn_type[0] = c.engn_type;
        v.prop_clutch_EQ[0] = c.clutch_EQ;
        v.has_clutchswitch = c.has_switch;
        // A linked drive passes no negative torque: the engine's -100 N m slows the engine itself
        // by 1 rad/s, and the shaft sees just the loss.
        v.props_linked = c.linked;
        // The automatic cases set this switch against the expected outcome, which shows that it is
        // not consulted there. With idle at 60 the threshold is 120 rad/s, between the tested 100
        // and 130. The turbine passes torque at 100 rad/s because its clutch goes by N1 instead.
        stg.clutch_trq_engag = c.engaged;
        f.fail_stat[70] = c.shaft_failed ? 6 : 0;
        f.ENGN_TRQ_nm[0] = c.trq;
        f.ENGN_tacrad[0] = c.tacrad;
        f.ENGN_N1_[0] = c.N1;
        f.POINT_tac_rad[0] = c.prop_speed;
        // The call also writes ENGN_tacrad, so it must run exactly once and before the speed is
        // compared.
        EXPECT_NEAR(get_clutch_trq(0, c.w), c.result, 1e-2f) << c.what;
        EXPECT_NEAR(f.ENGN_tacrad[0], c.tacrad_after, 1e-3f) << c.what;
    }
}

TEST(Shaft, AManualClutchTakesFiftySecondsToEngage)
{
    one_engine();
    veh[0].prop_clutch_EQ[0] = 1;
    veh[0].has_clutchswitch = 1;
    stg.clutch_rat[0] = 0.0f;
    // A sub-step moves the clutch by 0.01 / 50 = 0.0002, so 4900 calls bring it to 0.98.
    for (int k = 0; k < 4900; k++) get_clutch_trq(0, 100.0f);
    EXPECT_NEAR(stg.clutch_rat[0], 0.98f, 1e-3f);
    EXPECT_LT(stg.clutch_rat[0], 1.0f);
    // Another 200 calls would add 0.04 and reach 1.02; the exact comparison with 1 shows that the
    // ratio is clamped.
    for (int k = 0; k < 200; k++) get_clutch_trq(0, 100.0f);
    EXPECT_EQ(stg.clutch_rat[0], 1.0f);
    stg.clutch_trq_engag = 0;
    for (int k = 0; k < 100; k++) get_clutch_trq(0, 100.0f);
    EXPECT_NEAR(stg.clutch_rat[0], 0.98f, 1e-3f);
    // half open: half the torque at most
    stg.clutch_rat[0] = 0.5f;
    stg.clutch_trq_engag = 1;
    // The demand lies far above what the clutch can carry, so the result measures the limit. The
    // call first moves the ratio to 0.5002, hence 0.5002 x 750 - 50 = 325.15 N m.
    flt[0].ENGN_TRQ_nm[0] = 2000.0f;
    EXPECT_NEAR(get_clutch_trq(0, 100.0f), 0.5002f * 750.0f - 50.0f, 0.2f);
}

TEST(Shaft, JetsAloneTurnNoShaftAndWriteNoEngineBlock)
{
    thrust_fixture();
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_engines = v.num_thrustpoints = 2;
    v.engn_type[0] = v.engn_type[1] = 4;
    // Torque, drag and speed are all non-zero, so a shaft integrated by mistake would show up as a
    // changed speed or as a moment on the airframe.
    for (int e = 0; e < 2; e++) {
        f.ENGN_TRQ_nm[e] = 300.0f;
        f.POINT_drag_TRQ[e] = 50.0f;
        f.POINT_tac_rad[e] = 10.0f;
    }
    fm_open_log();
    mnw.cyc_out = 1;
    do_all_props();
    mnw.cyc_out = 0;
    const std::string log = fm_read_log();
    EXPECT_EQ(f.L, 0.0f);
    EXPECT_EQ(f.M, 0.0f);
    EXPECT_EQ(f.N, 0.0f);
    EXPECT_EQ(f.POINT_tac_rad[0], 10.0f);
    EXPECT_EQ(f.POINT_drag_TRQ[1], 50.0f);
    EXPECT_EQ(log.find("ENGINE #"), std::string::npos);
}

// The airframe feels the whole driving torque of 200 - 50 = 150 N m, not the 120 N m left to
// accelerate the shaft after 30 N m of drag. The cant angles turn the shaft axis, which moves the
// same reaction from L to N or M.
TEST(Shaft, TheDrivesReactionTurnsTheAirframeAboutTheShaft)
{
    struct Case {
        float vert, side, pdir;
        float L, M, N;  // per unit of driving torque
    } cases[] = {{0, 0, 1, -1, 0, 0}, {0, 0, -1, 1, 0, 0}, {90, 0, 1, 0, 0, 1}, {0, 90, 1, 0, 1, 0}};
    for (const Case& c : cases) {
        one_engine();
        flt_struct& f = flt[0];
        veh[0].prop_dir[0] = c.pdir;
        f.vert_disc_cant_cyclic[0] = c.vert;
        f.side_disc_cant_cyclic[0] = c.side;
        f.POINT_drag_TRQ[0] = 30.0f;
        fm_open_log();
        mnw.cyc_out = 1;
        do_all_props();
        mnw.cyc_out = 0;
        const std::string log = fm_read_log();
        // The driving torque is rebuilt from the result: acceleration times inertia, plus the drag
        // that was overcome, 60 x 2 + 30 = 150.
        const float drive = f.POINT_omega_dot[0] * veh[0].mi_prop_rpm[0] + 30.0f;
        EXPECT_NEAR(drive, 150.0f, 1e-2f);  // engine torque less the transmission loss
        EXPECT_NEAR(f.POINT_tac_rad[0], 100.0f + (150.0f - 30.0f) / 2.0f * mnw.prd_FM, 1e-3f);
        EXPECT_NEAR(f.L, c.L * drive, 1e-2f) << c.vert << " " << c.side;
        EXPECT_NEAR(f.M, c.M * drive, 1e-2f) << c.vert << " " << c.side;
        EXPECT_NEAR(f.N, c.N * drive, 1e-2f) << c.vert << " " << c.side;
        const std::string m3(3, char(0xA5));
        // The heading is padded to 100 characters: 3 marks, 10 of text and 87 marks.
        EXPECT_NE(log.find(m3 + "ENGINE # 1" + std::string(87, char(0xA5)) + "\n"), std::string::npos);
        EXPECT_NE(log.find("   torque  =    200.00 N-m.\n"), std::string::npos);
    }
}

// A propeller's speed times its gear ratio is its speed at the transmission. The three start at
// odds, at 100, 30 x 2 = 60 and 400 x 0.5 = 200 rad/s, and one sub-step must leave them on a
// common speed.
TEST(Shaft, LinkedPropellersLeaveTheSubStepAtTheTransmissionSpeed)
{
    for (int tail_failed = 0; tail_failed <= 1; tail_failed++) {
        one_engine();
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.props_linked = 1;
        v.num_thrustpoints = 3;
        thrust_point(1, 0, 1.0f, 0.15f, 2.0f, 1.0f, 30.0f, 0.0f, 0.0f, 6.0f, 5);
        thrust_point(2, 0, 1.0f, 0.15f, 2.0f, -1.0f, 400.0f);
        v.prop_gear_rat[1] = 2.0f;
        v.prop_gear_rat[2] = 0.5f;
        f.POINT_drag_TRQ[2] = 40.0f;
        // Slot 48 belongs to the tail rotor, point 1 here. Once failed it must stand still instead
        // of following the transmission.
        f.fail_stat[48] = tail_failed ? 6 : 0;
        do_all_props();
        const float W = f.POINT_tac_rad[0] * 1.0f;
        EXPECT_NE(W, 100.0f);
        EXPECT_NEAR(f.POINT_tac_rad[2] * 0.5f, W, 1e-3f);
        if (tail_failed)
            EXPECT_EQ(f.POINT_tac_rad[1], 0.0f);
        else
            EXPECT_NEAR(f.POINT_tac_rad[1] * 2.0f, W, 1e-3f);
    }
}

TEST(Shaft, APreRotatorSpinsARotorUpFromRest)
{
    // The gear ratio of 2 doubles the torque at the rotor: level 0 gives 0.5 x 500 x 2 = 500 N m
    // and level 1 gives 850. A level beyond these two gives nothing.
    struct Case {
        int on, level;
        float share;  // of the engine's maximum torque
    } cases[] = {{1, 0, 0.5f}, {1, 1, 0.85f}, {0, 0, 0.0f}, {1, 2, 0.0f}};
    for (const Case& c : cases) {
        one_engine();
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.props_linked = 1;
        v.has_prerotate = 1;
        v.num_thrustpoints = 2;
        // Propeller and engine are stopped too, so that the rotor starts in a drive at rest. The
        // switched-off case shows that the engine's own 200 N m does not reach the rotor by
        // another way.
        f.POINT_tac_rad[0] = 0.0f;
        f.ENGN_tacrad[0] = 0.0f;
        thrust_rotor(1, 0, 0.0f, 3);
        v.prop_gear_rat[1] = 2.0f;
        stg.pre_rotating = c.on;
        stg.pre_rotate_level = c.level;
        do_all_props();
        EXPECT_NEAR(f.POINT_omega_dot[1] * v.mi_prop_rpm[1], c.share * 500.0f * 2.0f, 1e-2f) << c.on << c.level;
    }
}

TEST(Shaft, ALiftFanTakesItsShareOfJetPowerUpToItsTorqueLimit)
{
    // Torque is power over speed, held to the same limit in both directions. At 20 rad/s, 3000 /
    // 20 = 150 N m stays under the limit of 375; at rest the limit decides.
    struct Case {
        float redline, power, speed;
        float torque;
    } cases[] = {
        {0.0f, 3000.0f, 0.0f, 3000.0f},    // at rest: power over 1 rad/s; redline taken as 1
        {3400.0f, 3000.0f, 0.0f, 375.0f},  // 10000 x 0.25 x 340 / 3400 x 1.5
        {3400.0f, -3000.0f, 0.0f, -375.0f},
        {3400.0f, 3000.0f, 20.0f, 150.0f},
    };
    for (const Case& c : cases) {
        thrust_fixture();
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.num_engines = 1;
        v.num_thrustpoints = 3;
        v.engn_type[0] = 4;
        v.thrust_max = 10000.0f;
        v.lift_fan_rat = 0.25f;
        v.RSC_redline_ENGN = c.redline;
        thrust_point(1, 0, 0.5f, 0.1f, 8.0f, 1.0f, c.speed, 0.0f, 0.0f, 0.0f, 6);
        thrust_point(2, 0, 0.5f, 0.1f, 8.0f, -1.0f, c.speed, 0.0f, 0.0f, 0.0f, 6);
        // The total is shared evenly between the two fans, so twice the case's power gives each
        // its full figure.
        f.lift_fan_total_power = 2.0f * c.power;
        do_all_props();
        for (int i : {1, 2}) {
            // The fans keep their power and torque in the ENGN_ slots of their own point number,
            // although there is just one engine.
            EXPECT_NEAR(f.ENGN_power[i], c.power, 1e-3f);
            EXPECT_NEAR(f.ENGN_TRQ_nm[i], c.torque, 1e-2f) << c.redline << " " << c.power;
            EXPECT_NEAR(f.POINT_omega_dot[i], c.torque / 2.0f, 1e-2f);
        }
    }
}

TEST(Shaft, ShaftFiguresOfZeroNeverDivideByZero)
{
    one_engine();
    veh_struct& v = veh[0];
    v.props_linked = 1;
    v.has_prerotate = 1;
    v.num_thrustpoints = 3;
    thrust_rotor(1, 0, 10.0f, 3);
    thrust_point(2, 0, 0.5f, 0.1f, 8.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 6);
    // Gear ratios and inertias are divisors in the drive. The three points are a propeller, a
    // rotor and a lift fan, so the zeros pass through each kind of shaft.
    for (int i = 0; i < 3; i++) {
        v.prop_gear_rat[i] = 0.0f;
        v.mi_prop_rpm[i] = 0.0f;
    }
    v.mi_engn_rpm[0] = 0.0f;
    v.inertia_rat_prop = 0.0f;
    v.RSC_redline_ENGN = 0.0f;
    stg.pre_rotating = 1;
    // The second pass carries on from the state the unlinked pass left behind. A value that is not
    // finite would persist through the sub-steps, so checking after 100 of them is enough.
    for (int linked = 0; linked <= 1; linked++) {
        v.props_linked = linked;
        for (int k = 0; k < 100; k++) do_all_props();
        const flt_struct& f = flt[0];
        for (int i = 0; i < 3; i++) {
            EXPECT_TRUE(std::isfinite(f.POINT_tac_rad[i])) << i;
            EXPECT_TRUE(std::isfinite(f.ENGN_TRQ_nm[i])) << i;
            EXPECT_TRUE(std::isfinite(f.ENGN_N1_[i])) << i;
        }
        EXPECT_TRUE(std::isfinite(f.ENGN_tacrad[0]));
        EXPECT_TRUE(std::isfinite(f.L) && std::isfinite(f.M) && std::isfinite(f.N));
    }
}

}  // namespace
