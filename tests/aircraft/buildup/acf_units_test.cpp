// The loaded aircraft's units: the file's imperial fields in SI, the derived
// limits, and positions from the reference point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "flightmodel/flightmodel.h"
#include "tests/aircraft/acf_load_fixture.h"

namespace acf_units_test {

namespace {

using namespace acf_load_fixture;

class AircraftUnits : public ::testing::Test {
protected:
    void SetUp() override
    {
        use_program_folder();
        write_foil("fixture.afl", 16.0f);
        design_ = std::make_unique<veh_struct>();
        // The design stays in the file's units. Loading fills veh[5] instead, so a test can change
        // the design and load again without converting a value twice.
        light_single(*design_);
    }
    // Writes the design and loads it into slot 5.
    const veh_struct& loaded()
    {
        // Each call rewrites the same file and the same slot, so a reference kept from an earlier
        // call shows the newer load. The check below is an EXPECT because a fatal assertion cannot
        // be used in a function that returns a value.
        const std::string path = write_acf(*design_, "Test:units.acf");
        EXPECT_NE(path, "");
        load(5, path);
        return veh[5];
    }
    std::unique_ptr<veh_struct> design_;
};

// What the Debian `units` program says one `from` is in `to`.
double units_says(const char* from, const char* to)
{
    char cmd[200];
    // The -t option prints the bare number, which fscanf can read.
    std::snprintf(cmd, sizeof cmd, "units -t '1 %s' '%s'", from, to);
    FILE* f = popen(cmd, "r");
    if (!f) return NAN;
    double v = NAN;
    // popen can succeed even when the shell finds no such program; the output is then empty and
    // the result stays NAN.
    if (std::fscanf(f, "%lf", &v) != 1) v = NAN;
    pclose(f);
    return v;
}

TEST_F(AircraftUnits, ConversionsAgreeWithTheUnitsProgram)
{
    veh_struct& d = *design_;
    d.Xarm[30] = 1.0f;  // ft, on a part that is not fitted
    // Element areas convert only up to this count, so without it s[30][0] would stay in square
    // feet.
    d.els[30] = 1;
    d.s[30][0] = 1.0f;              // sq ft
    d.m_jettison = 1.0f;            // lb
    d.jato_thrust = 1.0f;           // lbf
    d.power_max = 100.0f;           // hp
    d.blown_flap_add_speed = 1.0f;  // kt
    d.max_press_diff = 1.0f;        // psi
    d.RSC_redline_ENGN = 2700.0f;   // rpm
    const veh_struct& v = loaded();
    // Fields set to 1 come back as the conversion factor itself. Power and red-line were set to
    // 100 and 2700, so they are divided by that first.
    struct Case {
        const char *from, *to;
        double got;
    } cases[] = {
        {"ft", "m", v.Xarm[30]},
        {"ft^2", "m^2", v.s[30][0]},
        {"lb", "kg", v.m_jettison},
        {"lbf", "N", v.jato_thrust},
        {"hp", "W", v.power_max / 100.0},
        {"knot", "m/s", v.blown_flap_add_speed},
        {"psi", "Pa", v.max_press_diff},
        {"rpm", "radian/s", v.RSC_redline_ENGN / 2700.0},
    };
    for (const Case& c : cases) {
        const double want = units_says(c.from, c.to);
        ASSERT_FALSE(std::isnan(want)) << c.from;
        EXPECT_NEAR(c.got / want, 1.0, 0.001) << c.from << " -> " << c.to;
    }
}

TEST_F(AircraftUnits, ReferenceSpeedIsHeldWithin50And250Knots)
{
    // Each pair is Vso and the expected reference speed, 1.3 times Vso held to the limits: 100
    // gives 130 and 40 gives 52, while 20 gives 26 and is raised to 50, and 250 gives 325 and is
    // cut to 250.
    const float kts[][2] = {{20, 50}, {100, 130}, {250, 250}, {40, 52}, {0, 50}};
    for (const auto& k : kts) {
        design_->Vso_kts = k[0];
        EXPECT_NEAR(loaded().V_ref_ms, k[1] * con.ktstomsc, 1e-4f) << k[0];
    }
}

TEST_F(AircraftUnits, DerivedEngineAndGearLimits)
{
    veh_struct& d = *design_;
    d.prop_gear_rat[0] = 2.0f;
    d.prop_gear_rat[1] = 4.0f;  // the first engine's ratio serves every engine
    d.thrust_max = 1000.0f;
    // About 101325 Pa on 0.0000093 square metres is 0.94 N. The divisor is then taken as 1 N, so
    // the expected ratio is the thrust in newtons plus 1, about 4449.
    d.face_jet = 0.0001f;  // sq ft: less than a newton of static pressure
    // The rate becomes a share of the vectoring range per second: 45 / (90 - 0) = 0.5.
    d.vect_rate = 45.0f;
    d.vect_min_disc = 0.0f;
    d.vect_max_disc = 90.0f;
    d.idle_rat[0] = 0.4f;
    d.steer_gear = 67;
    d.nw_cutoff_omega = 10.0f;  // kt
    d.tire_radius[67] = 0.5f;   // ft
    const veh_struct& v = loaded();
    // 2700 rpm through the ratio of 2 is 1350 rpm at the propeller; the second engine's ratio of 4
    // would give 675.
    EXPECT_NEAR(v.RSC_redline_PROP, 2700.0f * con.rpmtorsc / 2.0f, 1e-3f);
    EXPECT_NEAR(v.RSC_idlespeed_PROP, 600.0f * con.rpmtorsc / 2.0f, 1e-3f);
    EXPECT_NEAR(v.RSC_mingreen_PROP, 2000.0f * con.rpmtorsc / 2.0f, 1e-3f);
    EXPECT_NEAR(v.RSC_maxgreen_PROP, 2600.0f * con.rpmtorsc / 2.0f, 1e-3f);
    // Torque is power over angular speed: about 134226 W / 282.7 rad/s = 475 N m.
    EXPECT_NEAR(v.trq_max_eng, 180.0f * con.hptowatt / (2700.0f * con.rpmtorsc), 1e-2f);
    EXPECT_NEAR(v.EPR_max, 1000.0f * con.lbstontn + 1.0f, 1e-2f);
    EXPECT_NEAR(v.vect_rate, 0.5f, 1e-6f);
    EXPECT_NEAR(v.idle_rat[0], 0.3f, 1e-6f);
    // Ground speed over tyre radius gives wheel speed: 5.144 m/s / 0.1524 m is about 33.8 rad/s.
    EXPECT_NEAR(v.nw_cutoff_omega, 10.0f * con.ktstomsc / (0.5f * con.fttomtrs), 1e-3f);
    EXPECT_NEAR(v.tire_mi[67], 2.0f * 2500.0f * 0.5f * con.fttomtrs * std::pow(0.5f * con.fttomtrs, 4.0f), 1e-6f);

    // With a real inlet area the pressure force is the divisor: 4448 N / 18827 N + 1 is about
    // 1.24.
    d.face_jet = 2.0f;
    EXPECT_NEAR(loaded().EPR_max, 1000.0f * con.lbstontn / (con.sl_P_pas * 2.0f * con.sftosmtr) + 1.0f, 1e-4f);
}

TEST_F(AircraftUnits, ZeroRangesGiveZeroNotInfinity)
{
    veh_struct& d = *design_;
    d.vect_rate = 45.0f;
    // Each zero here is a divisor in a derived limit. The exact comparisons with 0 below also fail
    // on an infinity or a NaN.
    d.vect_min_disc = d.vect_max_disc = 30.0f;  // no vectoring range
    d.num_engines = d.num_thrustpoints = 0;     // a glider: no red-line, no gearbox
    d.RSC_idlespeed_ENGN = d.RSC_redline_ENGN = d.RSC_mingreen_ENGN = d.RSC_maxgreen_ENGN = 0.0f;
    d.prop_gear_rat[0] = 0.0f;
    d.steer_gear = 68;  // a steering gear without a tyre
    d.nw_cutoff_omega = 10.0f;
    const veh_struct& v = loaded();
    EXPECT_EQ(v.vect_rate, 0.0f);
    EXPECT_EQ(v.trq_max_eng, 0.0f);
    EXPECT_EQ(v.nw_cutoff_omega, 0.0f);
    EXPECT_EQ(v.RSC_redline_PROP, 0.0f);
    EXPECT_EQ(v.RSC_idlespeed_PROP, 0.0f);
}

TEST_F(AircraftUnits, FuelUseFollowsTheEngineType)
{
    // Engines past num_engines convert too, each by its own type.
    const int types[8] = {1, 3, 8, 2, 4, 5, 7, 9};
    for (int e = 0; e < 8; e++) {
        design_->engn_type[e] = types[e];
        design_->SFC[e] = 0.5f;
    }
    const veh_struct& v = loaded();
    // Pounds per horsepower-hour become kilograms per watt-second for types 1, 2, 3 and 8.
    const float prop = 0.5f * con.lbstokgs * con.watttohp / 3600.0f;
    // Pounds per pound-force-hour become kilograms per newton-second; the pound cancels and leaves
    // a division by g. Type 9 is only taken from hours to seconds.
    const float jet = 0.5f / con.g / 3600.0f;
    const float want[8] = {prop, prop, prop, prop, jet, jet, jet, 0.5f / 3600.0f};
    // Compared as a ratio, because the propeller values are near 8e-8 and an absolute tolerance of
    // 1e-6 would accept even zero.
    for (int e = 0; e < 8; e++) EXPECT_NEAR(v.SFC[e] / want[e], 1.0f, 1e-6f) << "type " << types[e];
}

TEST_F(AircraftUnits, AnglesWrapAndElementsConvertOnlyUpToTheirCount)
{
    veh_struct& d = *design_;
    // Whole turns are taken off or added until the angle lies within 180 either way: 725 loses two
    // turns and gives 5. Both 180 and -180 stay as they are.
    const float sweeps[][2] = {{350, -10}, {-190, 170}, {180, 180}, {-180, -180}, {725, 5}};
    for (int k = 0; k < 5; k++) {
        d.sweep1[30 + k] = sweeps[k][0];
        d.dihed2[30 + k] = sweeps[k][0];
    }
    // A part with no elements keeps its raw numbers, and part 41 converts index 1 but not index 2.
    d.els[40] = 0;
    d.s[40][0] = 5.0f;
    d.mac[40][0] = 2.0f;
    d.els[41] = 2;
    d.s[41][1] = 5.0f;
    d.s[41][2] = 5.0f;
    const veh_struct& v = loaded();
    for (int k = 0; k < 5; k++) {
        EXPECT_FLOAT_EQ(v.sweep1[30 + k], sweeps[k][1]) << sweeps[k][0];
        EXPECT_FLOAT_EQ(v.dihed2[30 + k], sweeps[k][1]) << sweeps[k][0];
    }
    EXPECT_EQ(v.s[40][0], 5.0f);
    EXPECT_EQ(v.mac[40][0], 2.0f);
    EXPECT_FLOAT_EQ(v.s[41][1], 5.0f * con.sftosmtr);
    EXPECT_EQ(v.s[41][2], 5.0f);  // past the part's two elements
}

TEST_F(AircraftUnits, PositionsMoveByTheReferencePointExceptLaterally)
{
    veh_struct& d = *design_;
    // The reference point, in feet. Y loses 2 and Z loses 10 before conversion, so Zarm 12 becomes
    // 2 ft, or 0.6096 m, while X is only converted.
    d.cgY = 2.0f;
    d.cgZ = 10.0f;
    d.Xarm[30] = 3.0f;
    d.Yarm[30] = 5.0f;
    d.Zarm[30] = 12.0f;
    d.pe_xyz[0] = 1.0f;
    d.pe_xyz[1] = 4.0f;
    d.pe_xyz[2] = 6.0f;
    d.gear_door_loc[3][0] = -1.0f;
    d.gear_door_loc[3][1] = 1.0f;
    d.gear_door_loc[3][2] = 11.0f;
    d.x_wpn_att[5] = 7.0f;
    d.y_wpn_att[5] = 0.0f;
    d.z_wpn_att[5] = 9.0f;
    // An offset is not a position, so 3 ft stays 3 ft and is only turned into metres.
    d.exhaust_os_xyz[1] = 3.0f;  // the exhaust offset stays where it is
    d.tow_hook_Z = 25.0f;
    d.tank_Y[1] = 1.0f;
    const veh_struct& v = loaded();
    const float ft = con.fttomtrs;
    // The reference point itself must come out as 0 in Y and Z, since the loaded positions are
    // measured from it.
    struct Case {
        const char* what;
        float got, want;
    } cases[] = {
        {"Xarm", v.Xarm[30], 3 * ft},
        {"Yarm", v.Yarm[30], 3 * ft},
        {"Zarm", v.Zarm[30], 0.6096f},
        {"pe x", v.pe_xyz[0], 1 * ft},
        {"pe y", v.pe_xyz[1], 2 * ft},
        {"pe z", v.pe_xyz[2], -4 * ft},
        {"door x", v.gear_door_loc[3][0], -ft},
        {"door y", v.gear_door_loc[3][1], -ft},
        {"door z", v.gear_door_loc[3][2], ft},
        {"weapon x", v.x_wpn_att[5], 7 * ft},
        {"weapon y", v.y_wpn_att[5], -2 * ft},
        {"weapon z", v.z_wpn_att[5], -ft},
        {"exhaust y", v.exhaust_os_xyz[1], 3 * ft},
        {"tow hook z", v.tow_hook_Z, 15 * ft},
        {"tank y", v.tank_Y[1], -ft},
        {"cgY", v.cgY, 0},
        {"cgZ", v.cgZ, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
}

}  // namespace

}  // namespace acf_units_test
