// Gear legs, wheels and doors, thrust lines, throttle and afterburner lags
// and blade pitch of the per-frame moving-parts update.
#include "tests/flightmodel/parts/fm_parts_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double deg = M_PI / 180.0;

class GearThrust : public ::testing::Test {
protected:
    void SetUp() override
    {
        ad_fixture();
        saved_.assign(randrat, randrat + randrat_dim);
    }
    void TearDown() override { std::copy(saved_.begin(), saved_.end(), randrat); }

    // Every leg's random speed factor (0.5 ... 1.5) set to f.
    static void leg_factor(float f) { std::fill(randrat, randrat + randrat_dim, f - 0.5f); }

    std::vector<float> saved_;
};

// A retractable tricycle: nose leg 67, mains 68 (left) and 69.
void tricycle(veh_struct& v)
{
    v.gear_retract = 1;
    const float x[3] = {0.0f, -2.0f, 2.0f}, z[3] = {-5.0f, 1.0f, 1.0f};
    for (int g = 0; g < 3; g++) {
        v.part_eq[67 + g] = 1;
        v.gear_cyctim[67 + g] = 6.0f;
        v.Xarm[67 + g] = x[g];
        v.Yarm[67 + g] = -0.5f;
        v.Zarm[67 + g] = z[g];
        v.gear_leglen[67 + g] = 1.5f;
    }
}

TEST_F(GearThrust, LegsTravelInTheGearTimeAtTheirRandomSpeed)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    tricycle(v);
    // the factor on the travel rate lies in 0.5 ... 1.5: 12 to 4 seconds for a 6-second gear
    const struct {
        float factor;
        int frames;
    } rows[] = {{1.0f, 600}, {0.5f, 1200}, {1.5f, 400}};
    for (const auto& r : rows) {
        leg_factor(r.factor);
        for (int g = 67; g <= 69; g++) v.gear_deploy[g] = 0.0f;
        f.gear_handle = 1;
        ad_frames(0, r.frames / 2);
        EXPECT_NEAR(v.gear_deploy[68], 0.5f, 1e-3f) << r.factor;
        ad_frames(0, r.frames / 2 + 1);
        EXPECT_EQ(v.gear_deploy[68], 1.0f) << r.factor;
        f.gear_handle = 0;
        ad_frames(0, r.frames + 1);
        EXPECT_EQ(v.gear_deploy[69], 0.0f) << r.factor;
    }

    // the factor changes with each second of total time and differs by leg
    std::copy(saved_.begin(), saved_.end(), randrat);
    mnw.totl_time = 31.5f;
    f.gear_handle = 1;
    for (int g = 67; g <= 69; g++) v.gear_deploy[g] = 0.0f;
    update_def_angles(0);
    for (int g = 67; g <= 69; g++)
        EXPECT_FLOAT_EQ(v.gear_deploy[g], 0.01f / 6.0f * (randrat[31 + g] + 0.5f)) << g;
}

// The squat switch: with the handle up, a leg that is down and bears weight
// keeps every leg down; with no weight, or weight on a leg still travelling
// (a belly on its wells), the legs go up.
TEST_F(GearThrust, AWeightedLegThatIsDownKeepsTheGearDown)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    tricycle(v);
    leg_factor(1.0f);
    const struct {
        float deploy, weight_n;
        bool moves;
    } rows[] = {{1.0f, 5000.0f, false}, {1.0f, 0.0f, true}, {0.6f, 5000.0f, true}};
    for (const auto& r : rows) {
        for (int g = 67; g <= 69; g++) v.gear_deploy[g] = r.deploy;
        f.tire_vrt_frc_veh[68] = r.weight_n;
        f.gear_handle = 0;
        ad_frames(0, 10);
        for (int g = 67; g <= 69; g++)
            EXPECT_EQ(v.gear_deploy[g] < r.deploy, r.moves) << r.deploy << " down, " << r.weight_n << " N, leg " << g;
    }
    f.tire_vrt_frc_veh[68] = 0.0f;
}

TEST_F(GearThrust, AbsentFailedFixedAndInstantLegs)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    tricycle(v);
    leg_factor(1.0f);
    f.gear_handle = 1;
    v.part_eq[68] = 0;  // no such leg
    v.gear_deploy[68] = 0.3f;
    f.fail_stat[69 - 35] = 6;  // jammed
    v.gear_deploy[69] = 0.4f;
    v.gear_cyctim[67] = 0.0f;  // no cycle time in the file: at once
    update_def_angles(0);
    EXPECT_EQ(v.gear_deploy[67], 1.0f);
    EXPECT_EQ(v.gear_deploy[68], 0.3f);
    EXPECT_EQ(v.gear_deploy[69], 0.4f);
    EXPECT_EQ(v.gear_xnodef[68], 0.0f);  // nor is an absent leg placed
    EXPECT_NE(v.gear_ynodef[69], 0.0f);  // a jammed one still is

    v.gear_retract = 0;  // fixed gear keeps its extension
    f.gear_handle = 0;
    ad_frames(0, 10);
    EXPECT_EQ(v.gear_deploy[67], 1.0f);
}

TEST_F(GearThrust, WheelFollowsTheLegsExtension)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    tricycle(v);
    v.gear_retract = 0;
    // main leg 69 folds outboard (lateral 90 retracted), 67 folds forward
    v.gear_latR[69] = 90.0f;
    v.gear_lonR[67] = 90.0f;
    v.gear_axiR[69] = 40.0f;
    v.strut_comp[69] = v.strut_comp[67] = 0.3f;
    v.gearstatdef[69] = 0.1f;
    v.the_eqlbm = 60.0f;
    const struct {
        float g;
        float x69, y69, z69, psi69, the69;
        float z67;
    } rows[] = {
        {1.0f, 2.0f, -0.5f - 1.5f - 0.05f, 1.0f, NAN, -90.0f, -5.0f},  // straight down: no heading
        {0.0f, 2.0f + 1.2f, -0.5f, 1.0f, 90.0f, 0.0f, -5.0f - 1.2f},
        {0.5f, 2.0f + float(1.35 * std::sin(45 * deg)), -0.5f - float(1.35 * std::cos(45 * deg)) - 0.025f, 1.0f,
         90.0f, float(std::atan2(-(1.35 * std::cos(45 * deg) + 0.025), 1.35 * std::sin(45 * deg)) / deg),
         -5.0f - float(1.35 * std::sin(45 * deg))},
    };
    for (const auto& r : rows) {
        for (int g = 67; g <= 69; g++) v.gear_deploy[g] = r.g;
        update_def_angles(0);
        EXPECT_NEAR(v.gear_xnodef[69], r.x69, 1e-5f) << r.g;
        EXPECT_NEAR(v.gear_ynodef[69], r.y69, 1e-5f) << r.g;
        EXPECT_NEAR(v.gear_znodef[69], r.z69, 1e-5f) << r.g;
        if (!std::isnan(r.psi69)) {
            EXPECT_NEAR(f.gear_psi[69], r.psi69, 1e-3f) << r.g;
        }
        EXPECT_NEAR(f.gear_the[69], r.the69, 1e-3f) << r.g;
        EXPECT_NEAR(v.gear_znodef[67], r.z67, 1e-5f) << r.g;
        EXPECT_FLOAT_EQ(v.gear_latN[69], 90.0f * (1.0f - r.g));
        EXPECT_FLOAT_EQ(v.gear_axiN[69], 40.0f * (1.0f - r.g));
        EXPECT_EQ(f.gear_phi[69], 0.0f);
    }
}

TEST_F(GearThrust, DoorsOpenAroundTheLegsTravel)
{
    veh_struct& v = veh[0];
    tricycle(v);
    v.gear_retract = 0;
    for (int d = 0; d < 3; d++) {
        v.gear_door_typ[d] = d + 1;
        v.gear_door_ext_ang[d] = 90.0f;
        v.gear_door_ret_ang[d] = 0.0f;
        v.gear_door_loc[d][0] = -1.8f;  // beside the left main leg
        v.gear_door_loc[d][2] = 1.2f;
    }
    // type 1 opens in the first fifth and stays open, 2 follows the leg,
    // 3 also shuts again in the last fifth
    const struct {
        float g, t1, t2, t3;
    } rows[] = {
        {0.0f, 0, 0, 0},
        {0.1f, 45, 9, 45},
        {0.2f, 90, 18, 90},
        {0.5f, 90, 45, 90},
        {0.8f, 90, 72, 90},
        {0.9f, 90, 81, 45},
        {1.0f, 90, 90, 0},
    };
    for (const auto& r : rows) {
        v.gear_deploy[67] = 0.0f;
        v.gear_deploy[69] = 1.0f;
        v.gear_deploy[68] = r.g;  // the nearest leg drives the doors
        update_def_angles(0);
        EXPECT_NEAR(v.gear_door_ang_now[0], r.t1, 1e-4f) << r.g;
        EXPECT_NEAR(v.gear_door_ang_now[1], r.t2, 1e-4f) << r.g;
        EXPECT_NEAR(v.gear_door_ang_now[2], r.t3, 1e-4f) << r.g;
    }
    // with no leg present every door follows the first leg slot
    for (int g = 67; g <= 69; g++) v.part_eq[g] = 0;
    v.gear_deploy[67] = 0.5f;
    v.gear_door_typ[3] = 7;  // not a door type: left as it is
    v.gear_door_ang_now[3] = 12.0f;
    update_def_angles(0);
    EXPECT_NEAR(v.gear_door_ang_now[1], 45.0f, 1e-4f);
    EXPECT_EQ(v.gear_door_ang_now[3], 12.0f);
}

// A tilt-rotor: engines 0 (right) and 1 (left) in nacelles that tilt from
// 0 to 90 degrees with the vector ratio.
void tilt_rotor(veh_struct& v)
{
    v.num_engines = v.num_thrustpoints = 2;
    for (int e = 0; e < 2; e++) {
        v.engn_type[e] = 2;
        v.prop_type[e] = 1;
        v.inc_vect[e][0] = 1;
        v.Xarm[e] = e ? -5.0f : 5.0f;
        v.Yarm[e] = 1.5f;
        v.Zarm[e] = 0.5f;
        v.min_pitch[e] = 0.0f;
        v.max_pitch[e] = 20.0f;
    }
    v.vect_max_nace = v.vect_max_disc = 90.0f;
    v.vectarmY = 0.2f;
    v.vectarmZ = 1.0f;
    v.throt_max_FWD = 1.0f;
}

TEST_F(GearThrust, TiltRotorDiscsAndThrustPoints)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    tilt_rotor(v);
    const float s45 = float(std::sin(45 * deg));
    const struct {
        float rat, tilt, y, z;
    } rows[] = {
        {0.0f, 0.0f, 1.7f, 1.5f},   // the pivot arm hangs aft
        {1.0f, 90.0f, 0.5f, 0.7f},  // and swings down when the nacelle stands up
        {0.5f, 45.0f, 1.5f - s45 + 0.2f * s45, 0.5f + s45 + 0.2f * s45},
        {1.5f, 90.0f, 0.5f, 0.7f},  // held within the nacelle's travel
    };
    for (const auto& r : rows) {
        f.vect_rat = r.rat;
        update_def_angles(0);
        for (int e = 0; e < 2; e++) {
            EXPECT_FLOAT_EQ(f.vert_nace_cant_vector[e], r.tilt) << r.rat;
            EXPECT_FLOAT_EQ(f.vert_disc_cant_vector[e], r.tilt) << r.rat;
            EXPECT_FLOAT_EQ(f.vert_disc_cant_cyclic[e], r.tilt) << r.rat;
            EXPECT_EQ(f.POINT_XYZ[e][0], v.Xarm[e]) << r.rat;
            EXPECT_NEAR(f.POINT_XYZ[e][1], r.y, 1e-5f) << r.rat;
            EXPECT_NEAR(f.POINT_XYZ[e][2], r.z, 1e-5f) << r.rat;
        }
    }

    // control terms: roll tilts the discs sideways once they stand up,
    // pitch tilts them while they face forward; the rotor cyclic adds on
    v.phase_roll_tvect_in_at_90 = 1;
    v.phase_ptch_tvect_in_at_00 = 1;
    v.tvec_roll = 10.0f;
    v.tvec_ptch = 5.0f;
    v.side_cant_init[1] = 1.0f;
    f.FC_roll = 1.0f;
    f.FC_ptch = 1.0f;
    f.cyclic_elev_disc_tilt[0] = 2.0f;
    f.cyclic_ailn_disc_tilt[0] = 3.0f;
    f.vect_rat = 1.0f;
    update_def_angles(0);
    EXPECT_NEAR(f.side_disc_cant_cyclic[0], 10.0f + 3.0f, 1e-4f);
    EXPECT_NEAR(f.side_disc_cant_cyclic[1], 10.0f + 1.0f, 1e-4f);
    EXPECT_NEAR(f.vert_disc_cant_cyclic[0], 90.0f + 2.0f, 1e-4f);
    f.vect_rat = 0.0f;
    update_def_angles(0);
    EXPECT_NEAR(f.side_disc_cant_cyclic[0], 3.0f, 1e-4f);
    EXPECT_NEAR(f.vert_disc_cant_cyclic[0], -5.0f + 2.0f, 1e-4f);
    v.prop_type[0] = 6;  // no control terms on this kind
    update_def_angles(0);
    EXPECT_NEAR(f.vert_disc_cant_cyclic[0], 2.0f, 1e-4f);
}

TEST_F(GearThrust, HiddenAndSeparatedEngines)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    tilt_rotor(v);
    // hidden while standing at 90, and back in view when tilted down again
    v.hide_prop_at_90_vect = 1;
    f.vect_rat = 1.0f;
    update_def_angles(0);
    EXPECT_EQ(have_this_part(0, 0, 5), 0);
    f.vect_rat = 0.0f;
    update_def_angles(0);
    EXPECT_EQ(f.vert_disc_cant_vector[0], 0.0f);
    EXPECT_EQ(have_this_part(0, 0, 5), 1);

    // a separated engine keeps its last tilts, but its throttle still lags
    f.fail_stat[62 + 1] = 6;
    f.vect_rat = 0.5f;
    f.CONT_thro_ref[1] = 1.0f;
    v.throt_time_prop = 1.0f;
    update_def_angles(0);
    EXPECT_EQ(f.vert_disc_cant_vector[1], 0.0f);
    EXPECT_FLOAT_EQ(f.vert_disc_cant_vector[0], 45.0f);
    EXPECT_FLOAT_EQ(f.CONT_thro_use[1], 0.01f);
}

TEST_F(GearThrust, ThrottleAndAfterburnerLags)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    tilt_rotor(v);
    v.engn_type[1] = 4;  // a jet
    v.throt_time_prop = 2.0f;
    v.throt_time_jet = 4.0f;
    f.CONT_thro_ref[0] = f.CONT_thro_ref[1] = 1.0f;
    ad_frames(0, 126);  // 63 % of the prop's travel time
    EXPECT_NEAR(f.CONT_thro_use[0], 0.63f, 1e-4f);
    EXPECT_NEAR(f.CONT_thro_use[1], 0.315f, 1e-4f);
    ad_frames(0, 300);
    EXPECT_EQ(f.CONT_thro_use[0], 1.0f);
    EXPECT_EQ(f.CONT_thro_use[1], 1.0f);
    f.CONT_thro_ref[0] = 0.0f;  // down at once
    update_def_angles(0);
    EXPECT_EQ(f.CONT_thro_use[0], 0.0f);

    // differential throttle for yaw with the discs facing forward
    v.diff_thro_hdng = 0.2f;
    f.CONT_thro_ref[0] = 1.0f;
    f.FC_hdng = 1.0f;
    v.throt_time_prop = 0.0f;  // no travel time in the file: at once
    update_def_angles(0);
    EXPECT_FLOAT_EQ(f.CONT_thro_use[0], 0.8f);  // right engine throttles back
    EXPECT_EQ(f.CONT_thro_use[1], 1.0f);        // left one held at the forward limit

    // a plug-in that drives the throttles has them to itself
    net.getting_thro = 1;
    f.CONT_thro_use[0] = 0.3f;
    update_def_angles(0);
    EXPECT_EQ(f.CONT_thro_use[0], 0.3f);
    net.getting_thro = 0;

    // afterburners: two seconds from off to full and back
    f.ENGN_burner_on[1] = 1;
    ad_frames(0, 100);
    EXPECT_NEAR(f.ENGN_burner_rat[1], 0.5f, 1e-5f);
    ad_frames(0, 101);
    EXPECT_EQ(f.ENGN_burner_rat[1], 1.0f);
    EXPECT_EQ(f.ENGN_burner_rat[0], 0.0f);
    f.ENGN_burner_on[1] = 0;
    ad_frames(0, 201);
    EXPECT_EQ(f.ENGN_burner_rat[1], 0.0f);
}

TEST_F(GearThrust, TailRotorPitchAndDifferentialCollective)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    // main rotor 0 (collective 0 ... 10), tail rotor 1 (-5 ... 15)
    v.num_engines = v.num_thrustpoints = 2;
    v.prop_type[0] = 3;
    v.prop_type[1] = 5;
    v.max_pitch[0] = 10.0f;
    v.min_pitch[1] = -5.0f;
    v.max_pitch[1] = 15.0f;
    v.tail_with_coll = 2.0f;
    f.POINT_pitch_deg_ref[0] = 5.0f;
    const struct {
        float hdng, dir, main_max, ref;
    } rows[] = {
        {-1, -1, 10, 0.5f * 2 - 5},  // pedal one way: the low end for this turning sense
        {-1, 1, 10, 0.5f * 2 + 15},  // the high end for the other
        {1, -1, 10, 0.5f * 2 + 15},
        {0, -1, 10, 0.5f * 2 + 5},
        {-1, -1, 0, 0.5f * 2 - 5},     // a main rotor without range counts as half collective
        {-1, -1, 2.5f, 1.0f * 2 - 5},  // and a collective beyond the range as full
    };
    for (const auto& r : rows) {
        f.FC_hdng = r.hdng;
        v.prop_dir[1] = r.dir;
        v.max_pitch[0] = r.main_max;
        update_def_angles(0);
        EXPECT_FLOAT_EQ(f.POINT_pitch_deg_ref[1], r.ref) << r.hdng << " " << r.dir << " " << r.main_max;
        EXPECT_FLOAT_EQ(f.POINT_pitch_deg_use[1], r.ref) << r.hdng << " " << r.dir << " " << r.main_max;
        EXPECT_EQ(f.POINT_pitch_deg_use[0], 5.0f);
    }
    // no main rotor: the pedals alone
    v.prop_type[0] = 1;
    f.FC_hdng = -1.0f;
    update_def_angles(0);
    EXPECT_FLOAT_EQ(f.POINT_pitch_deg_ref[1], -5.0f);

    // tilt-rotor: roll and pitch by differential collective with the discs up,
    // yaw with them forward
    ad_fixture();
    tilt_rotor(veh[0]);
    veh[0].diff_coll_with_roll = 3.0f;
    veh[0].diff_coll_with_hdng = 2.0f;
    veh[0].diff_coll_with_ptch = 1.0f;
    f.POINT_pitch_deg_ref[0] = f.POINT_pitch_deg_ref[1] = 10.0f;
    f.FC_roll = f.FC_hdng = f.FC_ptch = 1.0f;
    f.vect_rat = 1.0f;
    update_def_angles(0);
    EXPECT_NEAR(f.POINT_pitch_deg_use[0], 10.0f - 3.0f - 1.0f, 1e-5f);
    EXPECT_NEAR(f.POINT_pitch_deg_use[1], 10.0f + 3.0f - 1.0f, 1e-5f);
    f.vect_rat = 0.0f;
    update_def_angles(0);
    EXPECT_NEAR(f.POINT_pitch_deg_use[0], 10.0f - 2.0f, 1e-5f);
    EXPECT_NEAR(f.POINT_pitch_deg_use[1], 10.0f + 2.0f, 1e-5f);
    EXPECT_EQ(f.POINT_pitch_deg_ref[0], 10.0f);
}

TEST_F(GearThrust, CountsAndSlotsFromTheFileStayInsideTheArrays)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    ad_fixture_surfaces(v);
    v.els[9] = 50;
    v.inc_ail1[9][9] = 1;
    v.num_engines = 99;
    v.num_thrustpoints = 99;
    v.flap_detents = 99;
    v.flap_dn[7] = 30.0f;
    f.flap_rat = 1.0f;
    f.FC_roll = 1.0f;
    ad_frames(0, 2);
    EXPECT_FLOAT_EQ(f.flap_def[9], 30.0f);  // the last detent there is
    EXPECT_FLOAT_EQ(f.elem_inc_inc[9][9], -20.0f);
    v.num_engines = v.num_thrustpoints = -4;
    v.flap_detents = -1;
    v.els[9] = -3;
    update_def_angles(0);
    EXPECT_EQ(f.flap_def[9], 0.0f);

    // design values that would divide by zero give a plain result
    v.els[9] = 4;
    v.Vne_kts = 0.0f;
    v.stab_delinc_to_Vne = 2.0f;
    v.min_trim_elev = 0.0f;
    v.inc_trim[17][0] = 1;
    f.elev_trim = -1.0f;
    f.v_ind_kts = 100.0f;
    update_def_angles(0);
    EXPECT_EQ(f.elem_inc_inc[17][0], 0.0f);

    // slots outside the ten do nothing
    flt[9].FC_roll = 1.0f;
    for (int p : {-1, 10, 1000}) update_def_angles(p);
    EXPECT_EQ(flt[9].ail1_def[9], 0.0f);
}

}  // namespace
