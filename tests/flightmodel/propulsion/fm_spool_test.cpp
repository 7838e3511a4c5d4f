// Spools and shaft torque of the fixture engines: the idle floor, the
// governor, the starter, rockets, jet and gas-generator spools and the
// torque of shaft engines; and engine figures no aircraft should have.
#include "records/rec_stg.h"
#include "tests/flightmodel/fm_engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The fixture starts with one engine of type 0. Tests that need another type, or that loop over
// cases, build the engines again themselves.
class Spool : public ::testing::Test {
protected:
    void SetUp() override { fm_fixture_engines(0); }

    // The shaft torque as a share of the engine's maximum torque.
    static float torque_ratio() { return flt[0].ENGN_TRQ_nm[0] / veh[0].trq_max_eng; }
};

TEST_F(Spool, ThrottleZeroRunsAtTheIdleFloor)
{
    // At redline with full power from the fuel, the torque share of a piston
    // is 1.3 x the effective throttle less 0.15 + 0.15 s of drag; of a
    // fixed-shaft turbine 1.25 x it less 0.01 + 0.24 s.
    struct Case {
        // Idle setting 0 takes 0.8 of the nominal idle throttle and setting 1 takes 1.2, on 0.23
        // for types 0 and 1 and 0.19 for type 8. The throttle then spans what is left above the
        // floor: at half throttle, 0.276 + 0.724 x 0.5 = 0.638.
        int type, idle_speed;
        float thro, want_eff;
    } cases[] = {
        {0, 0, 0.0f, 0.23f * 0.8f},
        {0, 1, 0.0f, 0.23f * 1.2f},
        {1, 1, 0.0f, 0.23f * 1.2f},
        {0, 1, 1.0f, 1.0f},
        {0, 1, 0.5f, 0.23f * 1.2f + (1.0f - 0.23f * 1.2f) * 0.5f},
        {8, 0, 0.0f, 0.19f * 0.8f},
        {8, 1, 0.0f, 0.19f * 1.2f},
        {8, 1, 1.0f, 1.0f},
        // a setting out of the two idle speeds is held to them
        {0, 7, 0.0f, 0.23f * 1.2f},
        {0, -2, 0.0f, 0.23f * 0.8f},
    };
    for (const Case& c : cases) {
        fm_fixture_engines(c.type);
        fm_engine_running(0, 1.0f);
        // The mixture is set to its best so that the fuel gives full power and the torque depends
        // on the throttle alone.
        flt[0].CONT_mixt[0] = fm_best_mixture(1.0f);
        flt[0].CONT_thro_use[0] = c.thro;
        stg.idle_speed[0] = c.idle_speed;
        init_engine_specs(0, 0);
        // The effective throttle is not stored, so it is worked back from the torque. At redline s
        // is 1 and the drag 0.3 or 0.25, which is added back before dividing by the gain.
        const float eff = (c.type == 8) ? (torque_ratio() + 0.25f) / 1.25f : (torque_ratio() + 0.3f) / 1.3f;
        EXPECT_NEAR(eff, c.want_eff, 1e-5f) << "type " << c.type << " idle " << c.idle_speed << " throttle "
                                            << c.thro;
    }
}

TEST_F(Spool, PistonAtRedlineAndFullThrottleDrivesAgainstItsDrag)
{
    fm_engine_running(0, 1.0f);
    flt[0].CONT_mixt[0] = fm_best_mixture(1.0f);
    flt[0].CONT_thro_use[0] = 1.0f;
    init_engine_specs(0, 0);
    // The drive of 1.3 less 0.3 of drag leaves exactly the maximum torque, 500 N m.
    EXPECT_NEAR(flt[0].ENGN_TRQ_nm[0], (1.3f - (0.15f + 0.15f * 1.0f)) * 500.0f, 1e-3f);
    EXPECT_NEAR(flt[0].ENGN_N1_[0], 100.0f, 1e-4f);
    EXPECT_NEAR(flt[0].ENGN_N2_[0], 100.0f, 1e-4f);
}

TEST_F(Spool, ShaftEngineDragAndPulses)
{
    // Drag is given as a share of the maximum torque. The friction of a dry motor grows with
    // speed, 3 at 3 % of redline and 10 at 50 %, and is scaled by the missing lubrication: half
    // dry at 3 % costs 0.5 x 3 = 1.5.
    struct Case {
        const char* what;
        int type;
        float r, thro, lube, rotation, idle;
        float want;  // torque share
    } cases[] = {
        {"electric motor, zero throttle, turning", 3, 0.5f, 0.0f, 1.0f, 0.0f, 70.0f, -0.01f},
        {"electric motor, full throttle", 3, 0.5f, 1.0f, 1.0f, 0.0f, 70.0f, 1.01f - 0.01f},
        {"piston at rest, pulse at its peak", 0, 0.0f, 0.0f, 1.0f, 90.0f / 6.2831853f, 70.0f, -0.2f},
        {"piston at rest, no idle speed", 1, 0.0f, 0.0f, 1.0f, 90.0f / 6.2831853f, 0.0f, -0.1f},
        {"dry electric motor", 3, 0.5f, 0.0f, 0.0f, 0.0f, 70.0f, -0.01f - 10.0f},
        {"half-dry electric motor", 3, 0.03f, 0.0f, 0.5f, 0.0f, 70.0f, -0.01f - 0.5f * 3.0f},
    };
    for (const Case& c : cases) {
        fm_fixture_engines(c.type);
        // An idle speed of zero halves the pulse of a piston at rest, from 0.2 to 0.1 of the
        // maximum torque.
        veh[0].RSC_idlespeed_ENGN = c.idle;
        flt_struct& f = flt[0];
        f.ENGN_tacrad[0] = c.r * veh[0].RSC_redline_ENGN;
        f.CONT_thro_use[0] = c.thro;
        f.ENGN_oil_lube_rat[0] = c.lube;
        f.ENGN_burning_rat[0] = 1.0f;  // a motor's combustion is always fully up
        // The phase of the pulse is read from tire_rotation, so this has to be set before the
        // call.
        f.tire_rotation[0] = c.rotation;
        init_engine_specs(0, 0);
        EXPECT_NEAR(torque_ratio(), c.want, 1e-5f) << c.what;
    }
}

// The governor corrects the throttle by 5 x the speed error over redline. At 35 rad/s, 35 below
// the idle of 70, it gives 0.625 from a closed throttle; at 308, 28 above the redline of 280, it
// takes 0.5 off a full one.
TEST_F(Spool, DriveByWireGovernsShaftSpeedBetweenIdleAndRedline)
{
    struct Case {
        float tacrad, thro, want_eff;
    } cases[] = {
        {35.0f, 0.0f, 5.0f * 35.0f / 280.0f},          // below idle: more throttle
        {140.0f, 0.4f, 0.4f},                          // in between: as set
        {308.0f, 1.0f, 1.0f - 5.0f * 28.0f / 280.0f},  // above redline: less
    };
    for (const Case& c : cases) {
        fm_fixture_engines(3);
        veh[0].drive_by_wire_EQ = 1;
        flt[0].ENGN_burning_rat[0] = 1.0f;
        flt[0].ENGN_tacrad[0] = c.tacrad;
        flt[0].CONT_thro_use[0] = c.thro;
        init_engine_specs(0, 0);
        // A motor's torque share is 1.01 x the effective throttle less 0.01 of drag, which is
        // undone here.
        EXPECT_NEAR((torque_ratio() + 0.01f) / 1.01f, c.want_eff, 1e-5f) << c.tacrad;
    }
}

// The starter's torque is 0.45 of the maximum times the bus voltage ratio, 0.36 at 0.8. The bus
// has to be above 0.1, not at it, and the last two cases sit on either side of that limit.
TEST_F(Spool, TheStarterTurnsOnlyWhileItRunsOnAPoweredBus)
{
    struct Case {
        const char* what;
        float start_in;
        int battery, fail44;
        float bat_volt, want;
    } cases[] = {
        {"running on a charged bus", 5.0f, 1, 0, 0.8f, 0.45f * 0.8f},
        {"starter time over", -1.0f, 1, 0, 0.8f, 0.0f},
        {"battery switch off", 5.0f, 0, 0, 0.8f, 0.0f},
        {"electrical system failed", 5.0f, 1, 6, 0.8f, 0.0f},
        {"bus at 0.1", 5.0f, 1, 0, 0.1f, 0.0f},
        {"bus just above 0.1", 5.0f, 1, 0, 0.11f, 0.45f * 0.11f},
    };
    for (const Case& c : cases) {
        fm_fixture_engines(0);  // at rest, so no drive and no drag
        veh[0].starter_rat = 1.0f;
        // start_time holds the moment the starter stops, so a value already past means that it no
        // longer runs.
        stg.start_time[0] = mnw.totl_time + c.start_in;
        stg.battery = c.battery;
        flt[0].fail_stat[44] = char(c.fail44);
        flt[0].ENGN_bat_volt[0] = c.bat_volt;
        init_engine_specs(0, 0);
        EXPECT_NEAR(torque_ratio(), c.want, 1e-6f) << c.what;
    }

    // a jet's starter winds up its spool from rest
    fm_fixture_engines(4);
    // Without fuel the spool must stay at rest, so the gain after the second call comes from the
    // starter alone: 0.1 / 5 x 0.01 x 75 = 0.015 % N2.
    flt[0].CONT_mixt[0] = 0.0f;
    init_engine_specs(0, 0);
    EXPECT_EQ(flt[0].ENGN_N2_[0], 0.0f);
    stg.start_time[0] = mnw.totl_time + 5.0f;
    init_engine_specs(0, 0);
    EXPECT_NEAR(flt[0].ENGN_N2_[0], 0.1f / 5.0f * 0.01f * 75.0f, 1e-6f);
}

TEST_F(Spool, AJetFanFollowsTheCubeOfItsCore)
{
    for (float n2 : {0.0f, 50.0f, 80.0f, 100.0f}) {
        fm_fixture_engines(5);
        // A sub-step of zero length freezes the core at the value set, and the fan speed follows
        // from it at once: 50 % gives 12.5 and 80 % gives 51.2.
        mnw.prd_FM = 0.0f;
        flt[0].ENGN_N2_[0] = n2;
        init_engine_specs(0, 0);
        EXPECT_NEAR(flt[0].ENGN_N1_[0], std::pow(n2 / 100.0f, 3.0f) * 100.0f, 1e-4f) << n2;
    }
    EXPECT_NEAR(flt[0].ENGN_N1_[0], 100.0f, 1e-4f);
    // A type 4 engine obeys the same cube law.
    fm_fixture_engines(4);
    mnw.prd_FM = 0.0f;
    flt[0].ENGN_N2_[0] = 50.0f;
    init_engine_specs(0, 0);
    EXPECT_NEAR(flt[0].ENGN_N1_[0], 12.5f, 1e-5f);
}

// The airspeed sets a speed the spool is drawn up to, 30 % for type 5, 10 % for type 4 and 50 %
// for type 2 at 200 m/s. At 20 % a type 5 gains 10 x 0.015 / 5 x 0.01 x 75 = 0.0225 %. A spool
// already above that speed gets nothing and is not braked.
TEST_F(Spool, RamAirWindmillsAStoppedSpool)
{
    // the spool's gain from 200 m/s of airspeed over the same spool in still air
    struct Case {
        int type;
        float n1, want_gain;
    } cases[] = {
        {5, 20.0f, (0.15f * 200.0f - 20.0f) * 0.015f / 5.0f * 0.01f * 75.0f},
        {5, 29.0f, (0.15f * 200.0f - 29.0f) * 0.015f / 5.0f * 0.01f * 75.0f},
        {5, 31.0f, 0.0f},
        {4, 5.0f, (0.05f * 200.0f - 5.0f) * 0.015f / 5.0f * 0.01f * 75.0f},
        {4, 20.0f, 0.0f},
        {2, 20.0f, (0.25f * 200.0f - 20.0f) * 0.015f / 5.0f * 0.01f * 75.0f},
        {2, 51.0f, 0.0f},
    };
    for (const Case& c : cases) {
        float n_after[2];
        // Both runs have the same spool-down, so their difference is the effect of the ram air
        // alone.
        for (int k = 0; k < 2; k++) {
            fm_fixture_engines(c.type);
            flt[0].CONT_mixt[0] = 0.0f;  // no fuel
            flt[0].ENGN_N1_[0] = c.n1;
            flt[0].ENGN_N2_[0] = 60.0f;
            flt[0].AV_msc = k ? 200.0f : 0.0f;
            init_engine_specs(0, 0);
            // A type 2 engine takes the gain on N1. The others take it on N2, though it is N1 that
            // is compared with the ram speed.
            n_after[k] = (c.type == 2) ? flt[0].ENGN_N1_[0] : flt[0].ENGN_N2_[0];
        }
        EXPECT_NEAR(n_after[1] - n_after[0], c.want_gain, 3e-5f) << "type " << c.type << " N1 " << c.n1;
    }
}

TEST_F(Spool, AJetSettlesNearFullSpeedAndWindsDownWithoutFuel)
{
    fm_fixture_engines(4);
    fm_engine_running(0, 0.0f, 60.0f);
    flt[0].CONT_thro_use[0] = 1.0f;
    // Sixty seconds of sub-steps let the spool settle, with the second argument alternating
    // between 0 and 1.
    for (int k = 0; k < 6000; k++) init_engine_specs(0, k & 1);
    EXPECT_NEAR(flt[0].ENGN_N2_[0], 100.0f, 1.0f);

    flt[0].CONT_mixt[0] = 0.0f;
    for (int k = 0; k < 3000; k++) init_engine_specs(0, 0);
    EXPECT_EQ(flt[0].ENGN_burning_fuel[0], 0);
    EXPECT_LT(flt[0].ENGN_N2_[0], 50.0f);
    // Winding down must end at zero at the lowest, without an undershoot into negative speed.
    EXPECT_GE(flt[0].ENGN_N2_[0], 0.0f);
}

// The torque share falls with shaft speed as 1.51 - 0.5 r^3 - 0.01, where the 0.01 of drag is
// absent at rest. At half speed that is 1.4375, and at redline exactly 1. Thin air scales the
// whole: 500 x 0.7 = 350 N m at redline.
TEST_F(Spool, FreeTurbineTorqueFromGasGeneratorAndShaft)
{
    const float s = 0.7f;  // thin air, no boost
    struct Case {
        float r, want;
    } cases[] = {
        {0.0f, 1.51f},  // propeller stopped
        {0.5f, 1.51f - 0.5f * 0.125f - 0.01f},
        {1.0f, 1.0f},  // redline: the maximum torque
    };
    for (const Case& c : cases) {
        fm_fixture_engines(2);
        con.lcl_sig = s;
        mnw.prd_FM = 0.0f;  // the gas generator holds its speed
        flt[0].ENGN_N1_[0] = 100.0f;
        flt[0].ENGN_tacrad[0] = c.r * veh[0].RSC_redline_ENGN;
        init_engine_specs(0, 0);
        EXPECT_NEAR(flt[0].ENGN_TRQ_nm[0], c.want * 500.0f * s, 1e-3f) << c.r;
        // N2 is the shaft's own speed in percent of redline, while N1 stays with the gas
        // generator.
        EXPECT_NEAR(flt[0].ENGN_N2_[0], 100.0f * c.r, 1e-4f) << c.r;
        EXPECT_EQ(flt[0].ENGN_N1_[0], 100.0f);
    }
}

// The spool figures follow the square root of the throttle: 0.25 gives 50 %. The torque is preset
// to an odd value to show that it is left untouched.
TEST_F(Spool, RocketsFollowTheThrottle)
{
    for (int type : {6, 7}) {
        fm_fixture_engines(type);
        flt[0].ENGN_burning_rat[0] = 1.0f;
        flt[0].CONT_thro_use[0] = 0.25f;
        flt[0].ENGN_TRQ_nm[0] = 123.0f;
        init_engine_specs(0, 0);
        EXPECT_NEAR(flt[0].ENGN_N1_[0], 50.0f, 1e-4f) << type;
        EXPECT_NEAR(flt[0].ENGN_N2_[0], 50.0f, 1e-4f) << type;
        EXPECT_EQ(flt[0].ENGN_TRQ_nm[0], 123.0f) << type;  // no shaft of its own
    }
}

// Gathers the results of one engine and fails on the first that is infinite or not a number. The
// index must be within the engine arrays, as it is not checked here.
bool engine_finite(int e)
{
    const flt_struct& f = flt[0];
    // clang-format off
    const float vals[] = {f.ENGN_burning_rat[e], f.ENGN_sigma[e], f.ENGN_MPR[e],   f.ENGN_EGT[e],
                          f.ENGN_ITT[e],         f.ENGN_CHT[e],   f.ENGN_OILT[e],  f.ENGN_OILP[e],
                          f.ENGN_oil_lube_rat[e], f.ENGN_N1_[e],  f.ENGN_N2_[e],   f.ENGN_TRQ_nm[e],
                          f.ENGN_FF_kgs[e],      f.ENGN_bat_amp[e], f.ENGN_bat_volt[e], f.ENGN_gen_amp[e],
                          // clang-format on
                          f.CONT_mixt[e]};
    for (float x : vals)
        if (!std::isfinite(x)) return false;
    return true;
}

TEST_F(Spool, FiguresNoAircraftShouldHaveNeverDivideByZeroNorReachOutside)
{
    // The last entry is a placeholder that the loop replaces with the unknown type under test, so
    // the known types run beside it.
    const int types[8] = {0, 1, 2, 3, 4, 5, 8, -3};
    for (int unknown : {9, -1, 1000}) {
        fm_fixture_engines(0, 8);
        veh_struct& v = veh[0];
        for (int e = 0; e < 8; e++) v.engn_type[e] = types[e];
        v.engn_type[7] = unknown;
        // Forty engines are claimed where the arrays are used for eight, so loops over the count
        // must stop at the arrays' end.
        v.num_engines = 40;
        v.RSC_redline_ENGN = 0.0f;
        v.RSC_idlespeed_ENGN = 0.0f;
        v.drive_by_wire_EQ = 1;
        v.spool_time_jet = 0.0f;
        v.fuel_intro_time_prop = v.fuel_intro_time_jet = 0.0f;
        v.battery_rat = 0.0f;
        v.max_EGT = v.max_CHT = 0.0f;
        v.thrust_max = 5000.0f;
        // The burner's increase cancels the thrust exactly, 5000 - 5000, so a ratio to their sum
        // would divide by zero.
        v.burner_inc = -5000.0f;
        for (int e = 0; e < 8; e++) {
            // These settings lie far outside the two valid idle speeds on both sides.
            stg.idle_speed[e] = (e & 1) ? 99 : -99;
            stg.start_time[e] = mnw.totl_time + 1.0f;
            flt[0].CONT_prop_mode[e] = 99;
            flt[0].ENGN_burner_on[e] = 1;
            flt[0].ENGN_tacrad[e] = (e & 1) ? 0.0f : 3.0f;
        }
        // Slots 2 and 4 hold types 2 and 4, which are lit here with their spools at rest.
        stg.igniter[2] = stg.igniter[4] = 1;
        flt[0].ENGN_N1_[2] = flt[0].ENGN_N2_[4] = 0.0f;
        for (int k = 0; k < 200; k++) set_vel_flight(k & 1);
        for (int e = 0; e < 8; e++) EXPECT_TRUE(engine_finite(e)) << "engine " << e << " unknown " << unknown;
        // The eight engines have indices 0 to 7, so these are just below, just above and far
        // beyond them. There is no result to compare; the calls must simply return without
        // touching memory outside.
        for (int en : {-1, 8, 64}) init_engine_specs(en, 1);
        EXPECT_EQ(gen_avail(8), 0.0f);
        EXPECT_EQ(gen_avail(-1), 0.0f);
        EXPECT_EQ(fuelburn_kgpersec(1.0f, -1), 0.0f);
    }
}

}  // namespace
