// Jet thrust with its diverted shares, reverser and vector; rocket thrust
// for the air's density, and the sub-step's rocket block.
#include <gtest/gtest.h>

#include "records/rec_stg.h"
#include "tests/flightmodel/fm_engine_fixture.h"
#include "tests/flightmodel/fm_thrust_fixture.h"

#include <cmath>
#include <string>

namespace {

// One jet, engine 0: 10 kN, a 4 kN afterburner, a face of 0.5 m^2.
void one_jet()
{
    // Has to run first, as the lines below override parts of what it sets up.
    thrust_fixture(40.0f);
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_engines = v.num_thrustpoints = 1;
    v.engn_type[0] = 4;
    v.throt_max_FWD = 1.0f;
    v.thrust_max = 10000.0f;
    v.burner_inc = 4000.0f;
    v.face_jet = 0.5f;
    con.lcl_P_pas = 101325.0f;
    f.ENGN_sigma[0] = 1.0f;
    // Set by hand to a round figure, not derived from V_msc (40 m/s at 1.225 kg/m^3 would give
    // 980). The face's drag is then 0.3 * 1000 * 0.5 = 150 N.
    f.Qstatic = 1000.0f;
    f.V_msc = 40.0f;
    f.CONT_prop_mode[0] = 1;
}

TEST(Jet, ThrustRisesWithTheCubeOfN1FromTheDragOfTheFace)
{
    // Thrust starts at minus the drag and climbs to the full value with (N1 / 100)^3. At N1 50
    // without drag that is 10000 * 0.125 = 1250; at the 110 limit it is -150 + 10150 * 1.331,
    // about 13360. Density scales the full value, the afterburner adds its 4000 on top, and
    // reverse turns half of the sum around.
    struct Case {
        const char* what;
        float N1, sigma, throt_max, Q;
        int burner, mode;
        float thrust;
    } cases[] = {
        {"idle: the face's drag", 0, 1, 1, 1000, 0, 1, -150},
        {"idle at rest", 0, 1, 1, 0, 0, 1, 0},
        {"a negative N1 counts as 0", -5, 1, 1, 1000, 0, 1, -150},
        {"full", 100, 1, 1, 1000, 0, 1, 10000},
        {"thinner air", 100, 0.8f, 1, 1000, 0, 1, 8000},
        {"beyond full, held at 110", 120, 1, 1.1f, 1000, 0, 1, -150 + 10150 * 1.331f},
        {"afterburner", 100, 1, 1, 1000, 1, 1, 14000},
        {"reverse with afterburner", 100, 1, 1, 1000, 1, 3, -0.5f * (10000 + 4000)},
        {"half", 50, 1, 1, 0, 0, 1, 1250},
    };
    for (const Case& c : cases) {
        one_jet();
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        // Also sets the N1 limit: 1.1 holds an N1 of 120 at 110.
        v.throt_max_FWD = c.throt_max;
        f.ENGN_N1_[0] = c.N1;
        f.ENGN_sigma[0] = c.sigma;
        f.Qstatic = c.Q;
        f.ENGN_burner_on[0] = c.burner;
        f.CONT_prop_mode[0] = c.mode;
        do_a_jet(0);
        EXPECT_NEAR(f.POINT_thrust[0], c.thrust, 1e-3f * std::fabs(c.thrust) + 1e-3f) << c.what;
        // The limits at 0 and at the top apply to the calculation only, so -5 and 120 must still
        // be stored afterwards.
        EXPECT_EQ(f.ENGN_N1_[0], c.N1) << "the stored N1 stays";
        // Forward is negative z, so a positive thrust gives a negative force here and in
        // faxil_prop_acf. This holds as long as the thrust is not canted.
        EXPECT_NEAR(f.force_XYZ[0][0][2], -f.POINT_thrust[0], 1e-3f);
        EXPECT_NEAR(f.faxil_prop_acf, -f.POINT_thrust[0], 1e-3f);
    }
}

TEST(Jet, LiftFansBlownFlapsAndPreRotationTakeTheirSharesButNotTheAfterburner)
{
    // Two fans of 0.25 at 90 degrees take half of the 10000 N, the pre-rotator takes 0.75 even
    // without a rotor, and the flaps take 0.2 * 0.5 = 0.1, but only if they add speed. The 4000 N
    // of the afterburner is added whole, so the fan case ends at 9000 N.
    struct Case {
        const char* what;
        int fans, pre_rotating;
        float vector, engage, add_speed;
        float kept;  // share of the dry thrust left
    } cases[] = {
        {"two lift fans at 90 degrees", 2, 0, 90, 0, 0, 0.5f},
        {"two lift fans at 0 degrees", 2, 0, 0, 0, 0, 1.0f},
        {"pre-rotator on, no rotor to take it", 0, 1, 0, 0, 0, 0.25f},
        {"blown flaps half engaged", 0, 0, 0, 0.5f, 10, 0.9f},
        {"flaps that blow nothing", 0, 0, 0, 0.5f, 0, 1.0f},
    };
    for (const Case& c : cases) {
        one_jet();
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.num_thrustpoints = 1 + c.fans;
        // Thrust points from 1 up with prop_type 6 are the lift fans; each of them takes
        // lift_fan_rat.
        for (int i = 1; i <= c.fans; i++) v.prop_type[i] = 6;
        v.lift_fan_rat = 0.25f;
        v.blown_flap_throt_red = 0.2f;
        v.blown_flap_add_speed = c.add_speed;
        f.blown_flap_engage_rat = c.engage;
        f.vert_disc_cant_vector[0] = c.vector;
        stg.pre_rotating = c.pre_rotating;
        f.ENGN_N1_[0] = 100.0f;
        f.ENGN_burner_on[0] = 1;
        do_a_jet(0);
        EXPECT_NEAR(f.POINT_thrust[0], c.kept * 10000.0f + 4000.0f, 0.5f) << c.what;
        // The jet speed at which density * face * u^2 equals the dry thrust, about 127.8 m/s. Each
        // diverted share becomes power as share * thrust * u * 0.75, some 479 kW for the fans and
        // 719 kW for the pre-rotator.
        const float u = std::sqrt(10000.0f / (0.5f * 1.225f));
        const float lf = (c.fans && c.vector == 90) ? 0.5f : 0.0f;
        EXPECT_NEAR(f.lift_fan_total_power, 10000.0f * lf * u * 0.75f, 1.0f) << c.what;
        EXPECT_NEAR(f.pre_rot_total_power, 10000.0f * 0.75f * c.pre_rotating * u * 0.75f, 1.0f) << c.what;
    }
    // stg is global, so the switch is put back for the tests that follow.
    stg.pre_rotating = 0;
}

TEST(Jet, ExhaustWashPowerPressureRatioAndVector)
{
    one_jet();
    flt_struct& f = flt[0];
    f.ENGN_N1_[0] = 100.0f;
    // A known old wash lets the test tell old from new: power uses the 20 m/s, giving 200 kW,
    // before the wash is updated.
    f.POINT_DVinc[0] = 20.0f;
    f.vert_disc_cant_cyclic[0] = 30.0f;
    f.side_disc_cant_cyclic[0] = 10.0f;
    f.POINT_XYZ[0][0] = 2.0f;
    do_a_jet(0);
    const float T = 10000.0f, dt = mnw.prd_FM;
    EXPECT_NEAR(f.ENGN_power[0], T * 20.0f, 1.0f) << "the previous sub-step's wash";
    EXPECT_NEAR(f.ENGN_EPR[0], T / 0.5f / 101325.0f + 1.0f, 1e-5f);
    // The wash moves by the fraction dt towards thrust / (face * density * speed), where 60 is the
    // 40 m/s of flight plus the old wash of 20. The target is about 272 m/s.
    EXPECT_NEAR(f.POINT_DVinc[0], (1.0f - dt) * 20.0f + dt * T / (0.5f * 1.225f * 60.0f), 1e-3f);
    // The sideways angle splits off first and the upward one divides the rest: about 1736 N
    // sideways, 4924 N on y and -8529 N on z.
    const float s = 10.0f * con.degtorad, c = 30.0f * con.degtorad;
    EXPECT_NEAR(f.force_XYZ[0][0][0], T * std::sin(s), 1e-2f);
    EXPECT_NEAR(f.force_XYZ[0][0][1], T * std::cos(s) * std::sin(c), 1e-2f);
    EXPECT_NEAR(f.force_XYZ[0][0][2], -T * std::cos(s) * std::cos(c), 1e-2f);
    // The z force acts on an arm of x = 2, so the yawing moment is about -17057 N m.
    EXPECT_NEAR(f.N, -T * std::cos(s) * std::cos(c) * 2.0f, 1e-1f) << "pushing from the right";

    // at rest the wash divides by 1 m/s; in vacuum the density counts as 0.001
    one_jet();
    f.ENGN_N1_[0] = 100.0f;
    f.V_msc = 0.0f;
    f.Qstatic = 0.0f;
    con.lcl_r_met = 0.0f;
    con.lcl_P_pas = 0.0f;
    // A face of zero counts as 0.01 m^2. Together with the density floor the divisor is 0.01 *
    // 0.001 * 1, which keeps the wash finite though huge.
    veh[0].face_jet = 0.0f;
    do_a_jet(0);
    EXPECT_NEAR(f.POINT_DVinc[0], dt * T / (0.01f * 0.001f * 1.0f), 1e-4f * dt * T / (0.01f * 0.001f));
    // Zero pressure would divide here as well; the test asks only for a finite result, not for a
    // particular value.
    EXPECT_TRUE(std::isfinite(f.ENGN_EPR[0]));
    EXPECT_TRUE(std::isfinite(f.pre_rot_total_power));
}

TEST(Jet, TheJetBlockOfTheDump)
{
    one_jet();
    flt[0].ENGN_N1_[0] = 100.0f;
    fm_open_log();
    // Output is switched on for this one call, after the log is open, so the log holds the block
    // of this jet.
    mnw.cyc_out = 1;
    do_a_jet(0);
    mnw.cyc_out = 0;
    const std::string log = fm_read_log();
    const std::string m3(3, char(0xA5));
    // The title row is as wide as the rulers: 3 + 14 characters of title + 83 = 100. Engine 0 is
    // printed as number 1.
    EXPECT_NE(log.find("\n" + std::string(100, char(0xA5)) + "\n" + m3 + "JET ENGINE # 1" +
                       std::string(83, char(0xA5)) + "\n" + std::string(100, char(0xA5)) + "\n"),
              std::string::npos);
    // The padding is part of the match, so a changed field width fails as well as a changed
    // number.
    EXPECT_NE(log.find("   total_thrust         =  10000.00\n   thrust               =  10000.00 N.\n"),
              std::string::npos);
    EXPECT_NE(log.find("   f-axil= -10000.00 N.\n"), std::string::npos);
    EXPECT_NE(log.find("After jet engine:"), std::string::npos);
}

// The line through (1.225, sea level) and (rho_opt, opt) above rho_opt,
// through (0, vacuum) and (rho_opt, opt) below it.
TEST(Rocket, ThrustFollowsTheDensityBetweenVacuumOptimumAndSeaLevel)
{
    thrust_fixture();
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.rock_h_opt = 10000.0f;
    v.rock_max_sl = 800.0f;
    v.rock_max_opt = 1000.0f;
    v.rock_max_vac = 1100.0f;
    f.ENGN_burning_fuel[0] = 1;
    f.CONT_thro_use[0] = 1.0f;
    // Used to place the cases at and around the optimum; the next test compares the optimum itself
    // with a published figure.
    const float ro = find_standard_rho(0, 10000.0f);
    // Half way up is 1100 + 0.5 * (1000 - 1100) = 1050. Above 1.225 the line is not held at 800
    // but goes on falling, to roughly 757 N at 1.4. Throttle scales the result linearly, and an
    // engine that is not burning gives 0 whatever the density.
    struct Case {
        const char* what;
        float rho, throttle;
        int burning;
        float thrust;
    } cases[] = {
        {"at the optimum", ro, 1, 1, 1000},
        {"in vacuum", 0, 1, 1, 1100},
        {"at sea level", 1.225f, 1, 1, 800},
        {"denser: the sea-level line continued", 1.4f, 1, 1, 800 + (1.4f - 1.225f) * (1000 - 800) / (ro - 1.225f)},
        {"half way up", 0.5f * ro, 1, 1, 1050},
        {"half throttle", 1.225f, 0.5f, 1, 400},
        {"not burning", 1.225f, 1, 0, 0},
    };
    for (const Case& c : cases) {
        con.lcl_r_met = c.rho;
        f.CONT_thro_use[0] = c.throttle;
        f.ENGN_burning_fuel[0] = c.burning;
        EXPECT_NEAR(get_rocket_thrust(0), c.thrust, 1e-2f) << c.what;
    }
    // The density is global and the cases leave it at other values, so sea level is restored.
    con.lcl_r_met = 1.225f;
}

// U.S. Standard Atmosphere 1976: 0.4135 kg/m^3 at 10,000 m.
TEST(Rocket, TheOptimumDensityIsTheStandardAtmospheres)
{
    thrust_fixture();
    veh_struct& v = veh[0];
    v.rock_h_opt = 10000.0f;
    v.rock_max_sl = v.rock_max_opt = 1000.0f;
    // With no vacuum thrust the lower line passes through zero, so thrust = 1000 * density /
    // optimum density. That can be solved for the optimum, which the function does not return.
    v.rock_max_vac = 0.0f;
    flt[0].ENGN_burning_fuel[0] = 1;
    flt[0].CONT_thro_use[0] = 1.0f;
    // Must lie below the optimum density, or the sea-level line would apply. About 24.2 N is
    // expected here.
    con.lcl_r_met = 0.01f;
    const float rho_opt = 1000.0f * 0.01f / get_rocket_thrust(0);
    EXPECT_NEAR(rho_opt, 0.4135f, 0.02f * 0.4135f);
    con.lcl_r_met = 1.225f;
}

TEST(Rocket, TheSubStepTakesTheExhaustSpeedFromTheFuelFlow)
{
    // Exhaust speed is thrust / flow, with a flow smaller than 0.01 replaced by 0.01 of the same
    // sign and zero counted as positive. A flow of 2 gives 2000 m/s, and 0.005 gives 400000
    // instead of 800000.
    struct Case {
        float flow, divisor;
    } cases[] = {{0.0f, 0.01f}, {-0.005f, -0.01f}, {0.005f, 0.01f}, {2.0f, 2.0f}};
    for (const Case& c : cases) {
        fm_fixture_engines(6);
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        // Three equal figures make the thrust independent of density: 5000 * 0.8 = 4000 N.
        v.rock_max_sl = v.rock_max_opt = v.rock_max_vac = 5000.0f;
        v.rock_h_opt = 10000.0f;
        f.CONT_thro_use[0] = 0.8f;
        net.getting_ff = 1;  // the flow stays as set
        f.ENGN_FF_kgs[0] = c.flow;
        set_vel_flight(1);
        // Cleared before the checks, so a failed ASSERT cannot leave the flag set for later tests.
        net.getting_ff = 0;
        ASSERT_EQ(f.ENGN_burning_fuel[0], 1);
        EXPECT_NEAR(f.POINT_thrust[0], 4000.0f, 1e-2f);
        EXPECT_NEAR(f.POINT_DVinc[0], 4000.0f / c.divisor, 1e-2f) << c.flow;
        // Power is thrust times exhaust speed, 8 MW at a flow of 2. It turns negative with a
        // negative flow, hence the absolute value in the tolerance.
        EXPECT_NEAR(f.ENGN_power[0], 4000.0f * 4000.0f / c.divisor, 1e-3f * 4000.0f * 4000.0f / std::fabs(c.divisor));
    }
}

TEST(Rocket, ATipRocketRotorBurnsOneRocketsFuelPerBlade)
{
    float flow[2];
    const float blades[2] = {1.0f, 3.0f};
    for (int k = 0; k < 2; k++) {
        fm_fixture_engines(7);
        veh_struct& v = veh[0];
        v.rock_max_sl = v.rock_max_opt = v.rock_max_vac = 500.0f;
        v.num_blades[0] = blades[k];
        flt[0].CONT_thro_use[0] = 1.0f;
        // The flow lags behind its target, so it takes several steps to build up. Both runs take
        // the same number, which makes their flows comparable.
        for (int s = 0; s < 20; s++) init_engine_specs(0, 0);
        flow[k] = flt[0].ENGN_FF_kgs[0];
    }
    // Without this, two zero flows would pass the ratio check below.
    ASSERT_GT(flow[0], 0.0f);
    EXPECT_NEAR(flow[1], 3.0f * flow[0], 1e-4f * flow[1]);
}

}  // namespace
