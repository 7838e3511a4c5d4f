// Blade-element propellers: thrust and forces in axial and inclined flow,
// the gyroscopic terms, lift fans, tip rockets and blade strikes.
#include <gtest/gtest.h>

#include "tests/flightmodel/fm_thrust_fixture.h"

#include <cmath>
#include <string>

namespace {

// Tests that loop over cases call thrust_fixture() again themselves, so that wash, speeds and
// failures of one case do not reach the next.
class Prop : public ::testing::Test {
protected:
    void SetUp() override { thrust_fixture(); }
};

// Blade incidence that meets air arriving at V with angle of attack `pitch`
// at every element (the blade's own wash aside).
void twist_for(int en, float V)
{
    // This reads the element layout and shaft speed, so it must follow thrust_point(). At 40 m/s
    // and 200 rad/s, an element centred at 0.875 m moves at 175 m/s and gets atan(40 / 175) = 12.9
    // degrees; one at 0.125 m gets 58 degrees.
    const veh_struct& v = veh[0];
    for (int el = 0; el < v.els[en]; el++) {
        const float r = (float(el) + 0.5f) * v.element_len[en];
        veh[0].incidence[en][el] = std::atan2(V, flt[0].POINT_tac_rad[en] * r) * con.radtodeg;
    }
}

TEST_F(Prop, WithoutElementsOnlyTheWashDecaysAndTheGyroscopicTermsAct)
{
    struct Case {
        float pdir, P, Q, R;
        float L, M, N;
    } cases[] = {
        // I w = 2 x 200; a yaw rate pitches by -N_gyro x prop_dir
        {1.0f, 0.0f, 0.0f, 0.2f, 0.0f, 80.0f, -80.0f},
        {-1.0f, 0.0f, 0.0f, 0.2f, 0.0f, -80.0f, -80.0f},
        {1.0f, 0.0f, 0.1f, 0.0f, 0.0f, -40.0f, -40.0f},
        {-1.0f, 0.0f, 0.1f, 0.0f, 0.0f, -40.0f, 40.0f},
        {1.0f, 0.3f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // a roll rate about the shaft: none
    };
    for (const Case& c : cases) {
        thrust_fixture();
        thrust_point(0, 0, 1.0f, 0.15f, 2.0f, c.pdir, 200.0f);
        flt_struct& f = flt[0];
        // With no thrust to sustain it, the wash fades with a time constant of one second: a
        // sub-step of 0.01 s takes 8 m/s to 7.92.
        f.POINT_DVinc[0] = 8.0f;
        f.Prad = c.P;
        f.Qrad = c.Q;
        f.Rrad = c.R;
        do_a_prop(0);
        EXPECT_EQ(f.POINT_thrust[0], 0.0f);
        EXPECT_EQ(f.POINT_drag_TRQ[0], 0.0f);
        EXPECT_EQ(f.force_XYZ[0][0][2], 0.0f);
        EXPECT_FLOAT_EQ(f.POINT_DVinc[0], 8.0f * (1.0f - mnw.prd_FM));
        EXPECT_NEAR(f.L, c.L, 1e-3f) << c.pdir << " " << c.P << c.Q << c.R;
        EXPECT_NEAR(f.M, c.M, 1e-3f) << c.pdir << " " << c.P << c.Q << c.R;
        EXPECT_NEAR(f.N, c.N, 1e-3f) << c.pdir << " " << c.P << c.Q << c.R;
    }
}

// Without rotation the blade sees the 30 m/s from ahead and nothing across it, so the flow angle
// is a full -90 degrees and the local speed equals the airspeed at all four positions.
TEST_F(Prop, AStoppedShaftMeetsOnlyTheAirFromAhead)
{
    thrust_fixture(30.0f);
    thrust_point(0, 3, 1.0f, 0.15f, 2.0f, 1.0f, 0.0f);
    do_a_prop(0);
    for (int el = 0; el < 3; el++)
        for (int bld = 0; bld < 4; bld++) {
            EXPECT_FLOAT_EQ(flt[0].del_dir[0][el][bld], -90.0f) << el << " " << bld;
            EXPECT_NEAR(flt[0].v_el[0][el][bld], 30.0f, 1e-4f) << el << " " << bld;
        }
}

TEST_F(Prop, InAxialFlowTheThrustActsAlongTheShaftAtTheHub)
{
    thrust_fixture(40.0f);
    // The hub sits off the centre of gravity, at 1.0 to the right and 0.5 up, so that the moments
    // reveal the lever arms the thrust is given.
    thrust_point(0, 4, 1.0f, 0.15f, 2.0f, 1.0f, 200.0f, 1.0f, 0.5f, -2.0f);
    twist_for(0, 40.0f);
    do_a_prop(0);
    const flt_struct& f = flt[0];
    const float T = f.POINT_thrust[0];
    // The tolerances below are fractions of T, so the test stops here if there is no real thrust
    // to scale them.
    ASSERT_GT(T, 100.0f);
    EXPECT_GT(f.POINT_drag_TRQ[0], 0.0f);
    EXPECT_NEAR(f.force_XYZ[0][0][0], 0.0f, 1e-4f * T);
    EXPECT_NEAR(f.force_XYZ[0][0][1], 0.0f, 1e-4f * T);
    // Forward is negative z, so a pull ahead appears as -T.
    EXPECT_NEAR(f.force_XYZ[0][0][2], -T, 1e-4f * T);
    EXPECT_FLOAT_EQ(f.faxil_prop_acf, f.force_XYZ[0][0][2]);
    EXPECT_NEAR(f.L, 0.0f, 1e-4f * T);
    EXPECT_NEAR(f.M, -0.5f * T, 1e-4f * T);  // thrust forward above the CG: nose down
    EXPECT_NEAR(f.N, -1.0f * T, 1e-4f * T);  // right of the CG: nose left
    for (int el = 0; el < 4; el++) EXPECT_GT(f.RING_DVinc[0][el], 0.0f);
    EXPECT_GT(f.POINT_DVinc[0], 0.0f);
}

// Both runs have the same air and blades and differ in the sense of rotation alone. The results
// are copied out because the fixture is built anew for the second run.
TEST_F(Prop, TheSenseOfRotationMirrorsTheAsymmetryButNotTheThrust)
{
    float thrust[2], yaw[2], pitch[2], normal[2];
    for (int k = 0; k < 2; k++) {
        thrust_fixture(40.0f, 10.0f);
        thrust_point(0, 4, 1.0f, 0.15f, 2.0f, k ? -1.0f : 1.0f, 200.0f);
        twist_for(0, 40.0f);
        do_a_prop(0);
        thrust[k] = flt[0].POINT_thrust[0];
        yaw[k] = flt[0].N;
        pitch[k] = flt[0].M;
        normal[k] = flt[0].fnrml_prop_acf;
    }
    EXPECT_NEAR(thrust[1], thrust[0], 1e-5f * thrust[0]);
    // the blade going down meets the rising air faster: its side pulls more
    EXPECT_GT(std::fabs(yaw[0]), 1e-3f * thrust[0]);
    // Reversing the blades moves the stronger side across the disc, so the yaw changes sign while
    // the pitching moment stays as it was.
    EXPECT_NEAR(yaw[1], -yaw[0], 1e-4f * thrust[0]);
    EXPECT_NEAR(pitch[1], pitch[0], 1e-4f * thrust[0]);
    // the in-plane drag force follows the airflow, whichever way the blades turn
    EXPECT_GT(normal[0], 0.0f);
    EXPECT_NEAR(normal[1], normal[0], 1e-4f * thrust[0]);
}

// Wash is built towards thrust / (area x density x inflow speed) with a one-second lag, so the
// first sub-step gives dt times that. The stowed fan counts no geometric inflow and the speed is
// held at 1 m/s, the deployed one has 30 m/s; their wash per unit of thrust therefore differs
// thirtyfold.
TEST_F(Prop, AStowedLiftFanTakesNoGeometricInflowButItsElementsFeelTheWind)
{
    float wash_per_thrust[2], del_dir[2];
    for (int k = 0; k < 2; k++) {
        thrust_fixture(30.0f);
        thrust_point(0, 3, 1.0f, 0.15f, 4.0f, 1.0f, 200.0f, 0.0f, 0.0f, 0.0f, 6);
        twist_for(0, 30.0f);
        flt[0].vect_rat = k ? 1.0f : 0.005f;
        do_a_prop(0);
        // Dividing by the thrust leaves the inflow speed as the one thing that differs between the
        // runs.
        wash_per_thrust[k] = flt[0].POINT_DVinc[0] / flt[0].POINT_thrust[0];
        del_dir[k] = flt[0].del_dir[0][1][2];
    }
    const float A = veh[0].discarea[0], rho = con.lcl_r_met, dt = mnw.prd_FM;
    EXPECT_NEAR(wash_per_thrust[0], dt / (A * rho * 1.0f), 1e-3f * wash_per_thrust[0]);
    EXPECT_NEAR(wash_per_thrust[1], dt / (A * rho * 30.0f), 1e-3f * wash_per_thrust[1]);
    EXPECT_LT(del_dir[0], -5.0f);
    // The flow angle at the blades is the same whether stowed or not: the stowing enters the
    // disc's inflow, not the air the elements meet.
    EXPECT_FLOAT_EQ(del_dir[0], del_dir[1]);
}

// The run without rockets is the baseline: subtracting it cancels the air loads and leaves the
// rockets' share. With 2 x 1000 N at a pitch of 5 degrees that is 174.3 N of thrust and, on an arm
// of 2.5 m, -4981 N m of drag torque, negative because it drives the rotor on.
TEST_F(Prop, TipRocketsPushAndDriveOnTheOutermostElementOnly)
{
    float thrust[2], torque[2], ring[2][3];
    for (int k = 0; k < 2; k++) {
        thrust_fixture();
        thrust_point(0, 3, 3.0f, 0.2f, 2.0f, 1.0f, 20.0f);
        veh_struct& v = veh[0];
        v.engn_type[0] = k ? 7 : 0;
        // With the three maxima equal, the rocket thrust stays at 1000 N whatever the air
        // pressure.
        v.rock_max_sl = v.rock_max_opt = v.rock_max_vac = 1000.0f;
        flt[0].ENGN_burning_fuel[0] = 1;
        flt[0].CONT_thro_use[0] = 1.0f;
        do_a_prop(0);
        thrust[k] = flt[0].POINT_thrust[0];
        torque[k] = flt[0].POINT_drag_TRQ[0];
        for (int el = 0; el < 3; el++) ring[k][el] = flt[0].RING_DVinc[0][el];
    }
    const float th = 5.0f * con.degtorad;  // the blade pitch the rockets are mounted at
    const float r_last = 2.5f;             // centre of the outer element
    EXPECT_NEAR(thrust[1] - thrust[0], 2.0f * 1000.0f * std::sin(th), 1e-2f);
    EXPECT_NEAR(torque[1] - torque[0], -2.0f * 1000.0f * std::cos(th) * r_last, 1e-1f);
    // The inner rings must match exactly, since the rocket thrust enters the wash of the outer
    // ring alone.
    EXPECT_EQ(ring[1][0], ring[0][0]);
    EXPECT_EQ(ring[1][1], ring[0][1]);
    EXPECT_GT(ring[1][2], ring[0][2]);
}

// The carrier and object cases have water underneath as well, so they show that a deck or an
// object overrides it. The hub is 0.5 m up and the blade centre reaches 1 m down, so it dips 0.5 m
// below the surface; from 1.5 m it clears it by as much.
TEST_F(Prop, ABladeBelowTheGroundStrikesUnlessOnlyOpenWaterIsThere)
{
    struct Case {
        const char* what;
        int prop_type, wet, carrier, object;
        float height;
        int slot;  // -1 no strike
    } cases[] = {
        {"propeller on land", 0, 0, 0, 0, 0.5f, 56},
        {"tail rotor on land", 5, 0, 0, 0, 0.5f, 48},
        {"over open water", 0, 1, 0, 0, 0.5f, -1},
        {"over water on the carrier", 0, 1, 1, 0, 0.5f, 56},
        {"over water on an object", 0, 1, 0, 1, 0.5f, 56},
        {"clear of the ground", 0, 0, 0, 0, 1.5f, -1},
    };
    for (const Case& c : cases) {
        thrust_fixture();
        // Point 2 is used so that the failure slot shows its index: a propeller fails slot 54 + 2
        // = 56, while a tail rotor has slot 48 of its own.
        thrust_point(2, 1, 2.0f, 0.2f, 2.0f, 1.0f, 100.0f, 0.0f, 0.0f, 0.0f, c.prop_type);
        flt_struct& f = flt[0];
        f.ENGN_tacrad[2] = 100.0f;
        f.dob_y = c.height;  // the blade's centre reaches 1 m below the hub
        for (int i = 0; i < 2; i++)
            for (int j = 0; j < 2; j++) landuse[i][j] = c.wet ? 14 : 1;
        env.over_carr = c.carrier;
        env.over_obs = c.object;
        do_a_prop(2);
        // The whole failure table is searched, so a strike booked in a wrong slot is noticed too.
        int failed = -1;
        for (int s = 0; s < FLT_FAILS; s++)
            if (f.fail_stat[s] == 6) failed = s;
        EXPECT_EQ(failed, c.slot) << c.what;
        if (c.slot >= 0) {
            // A strike stops the propeller and the engine with it, in the same sub-step.
            EXPECT_EQ(f.POINT_tac_rad[2], 0.0f) << c.what;
            EXPECT_EQ(f.ENGN_tacrad[2], 0.0f) << c.what;
            // 6 o'clock struck: the 9 o'clock position after it sees a stopped blade
            EXPECT_GT(f.v_el[2][0][2], 50.0f) << c.what;
            EXPECT_LT(f.v_el[2][0][3], 1.0f) << c.what;
        } else {
            EXPECT_EQ(f.POINT_tac_rad[2], 100.0f) << c.what;
        }
    }
}

TEST_F(Prop, TheDumpShowsTheDiscItsRingsAndItsMoments)
{
    for (float pdir : {1.0f, -1.0f}) {
        thrust_fixture(30.0f);
        thrust_point(1, 2, 1.0f, 0.15f, 2.0f, pdir, 200.0f, 1.5f, 0.25f, -2.0f);
        // The pivot's Z differs from the hub's -2.00, so the dump cannot print one in place of the
        // other unnoticed.
        veh[0].Zarm[1] = 3.25f;
        fm_open_log();
        mnw.cyc_out = 1;
        do_a_prop(1);
        mnw.cyc_out = 0;
        const std::string log = fm_read_log();
        // A bar is 100 marks wide, and headings are padded to that width: 3 + 11 + 86 for the
        // propeller's and 3 + 78 + 19 for an element's. The cast to char matters because 0xA5 does
        // not fit a signed char.
        const std::string bar = std::string(100, char(0xA5)) + "\n", m3(3, char(0xA5));
        const std::string sense = pdir > 0.0f ? "clockwise" : "counter-clockwise";
        const std::string lines[] = {
            "\n" + bar + bar + m3 + "Propeller 2" + std::string(86, char(0xA5)) + "\n" + bar + bar +
                "   The prop is turning " + sense + " at  200.00 rad per sec.\n\n",
            "   X location of the pivot-point of the thrust vector  :   1.50 m.\n",
            "   Z location of the pivot-point of the thrust vector  :   3.25 m.\n\n",
            "   Z location of the prop hub                          :  -2.00 m.\n",
            "   flt[0].vz_air_on_acf                                :  30.00 m/s.\n",
            "   Dirty air factor                                    : 1.0000\n",
            "   Geometric Vz (air into the disc, pure geo)          :  30.00 m/s.\n",
            "   Total 'mixed' propwash INCREASE in speed behind prop:   0.00 m/s, pos in from ahead.\n",
            m3 + "Propeller 2 BLADES ALL 4 LOCATIONS (12/3/6/9 O-CLOCK), RADIAL ELEMENT  2 of  2" +
                std::string(19, char(0xA5)) + "\n" + bar + "\n",
            "Before torque applications:",
            "   L_prop_gyro=",
            "After torque applications:",
        };
        size_t at = 0;
        // The search resumes where the last line was found, which checks the order as well as the
        // presence. After a miss the position stays put, so the remaining lines are still tested.
        for (const std::string& l : lines) {
            const size_t found = log.find(l, at);
            EXPECT_NE(found, std::string::npos) << l;
            if (found != std::string::npos) at = found;
        }
        size_t start = 0;
        while (start < log.size()) {
            const size_t end = log.find('\n', start);
            // On a last line without a newline, end is npos; the length is then huge and substr()
            // cuts it at the end of the text.
            const std::string line = log.substr(start, end - start);
            if (line.find(char(0xA5)) != std::string::npos) {
                EXPECT_EQ(line.size(), 100u) << line;
            }
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
}

TEST_F(Prop, PropulsionFiguresOfZeroNeverDivideByZero)
{
    thrust_fixture(20.0f);
    thrust_point(0, 3, 1.0f, 0.15f, 2.0f, 1.0f, 0.0f);
    veh_struct& v = veh[0];
    // Inertia, disc area, ring areas and blade length are zeroed on a stopped shaft, and the
    // engine power behind the efficiency is zero as well.
    v.mi_prop_rpm[0] = 0.0f;
    v.discarea[0] = 0.0f;
    v.semilen_JND[0] = 0.0f;
    for (int el = 0; el < 3; el++) v.ringarea[0][el] = 0.0f;
    // A yaw rate keeps the gyroscopic terms at work, so that they too meet the zero inertia.
    flt[0].Rrad = 0.5f;
    flt[0].ENGN_power[0] = 0.0f;
    // Wash from one sub-step feeds the next, so repeated calls let a bad value spread to the
    // figures checked.
    for (int k = 0; k < 50; k++) do_a_prop(0);
    const flt_struct& f = flt[0];
    for (float x : {f.POINT_thrust[0], f.POINT_DVinc[0], f.RING_DVinc[0][0], f.POINT_prop_eff[0], f.L, f.M, f.N,
                    f.POINT_side_wash[0]})
        EXPECT_TRUE(std::isfinite(x));
}

}  // namespace
