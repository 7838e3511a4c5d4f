// The rotor head: cyclic commands and blade angles, disc tilt and mast
// bumping, the quarter-turn lag of the blade forces, and coning.
#include <gtest/gtest.h>

#include "tests/flightmodel/fm_thrust_fixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class Rotor : public ::testing::Test {
protected:
    void SetUp() override { thrust_fixture(); }
};

float deg_atan(float x) { return std::atan(x) * 180.0f / float(M_PI); }
float tan_deg(float d) { return std::tan(d * float(M_PI) / 180.0f); }

// The blade angle is the commanded cyclic less the tilt the disc has already reached, so full
// forward gives 10 degrees on a level disc and 0 once the disc stands at 10. A delta-3 of 30
// degrees couples half the tangent into the other axis, sin 30 = 0.5: 10 degrees of pitch bring
// 5.04 of roll, and 8 of roll bring -4.02 of pitch.
TEST_F(Rotor, CyclicCommandsBecomeTheBladeAnglesTheDiscHasNotFollowed)
{
    struct Case {
        const char* what;
        float ptch, roll, hdng, delta3, elev_tilt, vector, trim, zarm;
        int vect_EQ;
        float elev_blade, ailn_blade;
    } cases[] = {
        {"centred, disc followed", 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {"full forward", 1, 0, 0, 0, 0, 0, 0, 1, 0, 10, 0},
        {"full forward, disc followed", 1, 0, 0, 0, 10, 0, 0, 1, 0, 0, 0},
        {"delta-3 couples roll", 1, 0, 0, 30, 0, 0, 0, 1, 0, 10, deg_atan(0.5f * tan_deg(10))},
        {"delta-3 couples pitch", 0, 1, 0, 30, 0, 0, 0, 1, 0, -deg_atan(0.5f * tan_deg(8)), 8},
        {"yaw on a rotor behind", 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 3},
        {"yaw on a rotor ahead", 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -3},
        {"tilt-rotor forward: trim only", 1, 1, 0, 0, 0, 0, 0.5f, 1, 1, 2, 0},
        {"tilt-rotor up", 1, 0, 0, 0, 0, 90, 0, 1, 1, 10, 0},
    };
    for (const Case& c : cases) {
        thrust_fixture();
        // The rotor has no blade elements, so no air load disturbs the head.
        thrust_rotor(0, 0, 30.0f);
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.cyclic_def_elev = 10.0f;
        v.cyclic_def_ailn = 8.0f;
        v.diff_cycl_with_hdng_lat = 3.0f;
        v.rotor_trim_max_fwd = 2.0f;
        v.rotor_trim_max_aft = 4.0f;
        v.delta3 = c.delta3;
        v.vect_EQ = c.vect_EQ;
        // The sign of Zarm decides which way the pedals deflect the lateral cyclic: the same full
        // input gives 3 degrees on one side of zero and -3 on the other.
        v.Zarm[0] = c.zarm;
        f.FC_ptch = c.ptch;
        f.FC_roll = c.roll;
        f.FC_hdng = c.hdng;
        // With the tilt-rotor's thrust line forward, stick inputs are ignored and the trim
        // remains: 0.5 x the aft limit of 4 gives 2 degrees. At a vector of 90 the stick has its
        // full 10 again.
        f.rotr_trim = c.trim;
        f.cyclic_elev_disc_tilt[0] = c.elev_tilt;
        f.vert_disc_cant_vector[0] = c.vector;
        do_a_prop(0);
        EXPECT_NEAR(f.cyclic_elev_blad_alph[0], c.elev_blade, 1e-4f) << c.what;
        EXPECT_NEAR(f.cyclic_ailn_blad_alph[0], c.ailn_blade, 1e-4f) << c.what;
    }
}

TEST_F(Rotor, TheHubMomentReachesTheAirframeOnlyWhenTiltedDirectlyOrAgainstAStop)
{
    struct Case {
        const char* what;
        float cyc_elev, cyc_ailn, tilt_elev, tilt_ailn;
        float elev_tilt_before, Q_before, R_before;
        float L, M;
    } cases[] = {
        // N = -R I w = -6 rolls (the disc is canted up), M = -Q I w; bladeless,
        // so no restoring term
        {"disc tilt", 0, 0, 4, 5, 0, 0.05f, 0.1f, -6.0f, -3.0f},
        {"cyclic within its stops", 10, 8, 0, 0, 0, 0.05f, 0.1f, 0.0f, 0.0f},
        {"cyclic beyond its pitch stop, pushing out", 10, 8, 0, 0, 25, -1.0f, 0.0f, 0.0f, 60.0f},
        {"cyclic beyond its stop, pushing back", 10, 8, 0, 0, 25, 0.5f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        thrust_fixture();
        thrust_rotor(0, 0, 30.0f);
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.cyclic_def_elev = c.cyc_elev;
        v.cyclic_def_ailn = c.cyc_ailn;
        v.disc_tilt_elev = c.tilt_elev;
        v.disc_tilt_ailn = c.tilt_ailn;
        // The tilt of 25 lies beyond the stop at 20, where the disc must be brought back to. A Q
        // of 0.5 would give -30, which pushes it back, so none of it reaches the airframe.
        f.cyclic_elev_disc_tilt[0] = c.elev_tilt_before;
        f.Q_rotor_rad[0] = c.Q_before;
        f.R_rotor_rad[0] = c.R_before;
        f.FC_roll = 1.0f;
        // Half aft stick on a 4-degree range asks for -2 degrees, and full roll on a 5-degree
        // range for 5.
        f.FC_ptch = -0.5f;
        do_a_prop(0);
        EXPECT_NEAR(f.L, c.L, 1e-3f) << c.what;
        EXPECT_NEAR(f.M, c.M, 1e-3f) << c.what;
        EXPECT_NEAR(f.N, 0.0f, 1e-3f) << c.what;
        if (c.tilt_ailn > 0.0f) {
            // the commanded tilt within the one sub-step
            EXPECT_NEAR(f.cyclic_ailn_disc_tilt[0], 5.0f, 1e-3f);
            EXPECT_NEAR(f.cyclic_elev_disc_tilt[0], -2.0f, 1e-3f);
        } else {
            EXPECT_LE(f.cyclic_elev_disc_tilt[0], 20.0f) << c.what;
        }
    }
}

TEST_F(Rotor, TheDumpFollowsTheRotorHeadStepByStep)
{
    for (int cyclic = 0; cyclic <= 1; cyclic++) {
        thrust_fixture();
        thrust_rotor(0, 1, 30.0f);
        veh[0].cyclic_def_elev = cyclic ? 10.0f : 0.0f;
        veh[0].disc_tilt_elev = cyclic ? 0.0f : 5.0f;
        // This rate gives the -6.00 looked for in the dump: 0.1 x 60.
        flt[0].R_rotor_rad[0] = 0.1f;
        fm_open_log();
        mnw.cyc_out = 1;
        do_a_prop(0);
        mnw.cyc_out = 0;
        const std::string log = fm_read_log();
        std::vector<std::string> steps = {"Before torque applications:", "M_PRP_on_HUB_prp_coord=",
                                          "\nN_PRP_on_HUB_prp_coord=     -6.00\n\n", "After mast-bumping:"};
        // The centrifugal section belongs to the cyclic head; a directly tilted disc must go from
        // mast-bumping straight to the hub moments.
        if (cyclic) steps.insert(steps.end(), {"L_f_centrifugal=", "\nN_f_centrifugal=", "After centrifugal force:"});
        steps.insert(steps.end(), {"L_HUB_on_COG_acf_coord=", "\nN_HUB_on_COG_acf_coord=", "After torque applications:"});
        size_t at = 0;
        for (const std::string& st : steps) {
            // Searching on from the last hit makes the sequence of steps part of the check.
            const size_t found = log.find(st, at);
            EXPECT_NE(found, std::string::npos) << st << " " << cyclic;
            if (found != std::string::npos) at = found;
        }
        EXPECT_EQ(log.find("L_f_centrifugal=") != std::string::npos, cyclic == 1);
        EXPECT_EQ(log.find("L_prop_gyro="), std::string::npos) << "a rotor head, not a propeller";
    }
}

TEST_F(Rotor, TheHingeOffsetPassesTheCentrifugalMomentOfATiltedDisc)
{
    thrust_rotor(0, 1, 30.0f);
    veh[0].s[0][0] = 0.0f;  // blades that carry no air load
    veh[0].cyclic_def_elev = veh[0].cyclic_def_ailn = 10.0f;
    veh[0].flap_arm = 0.2f;
    flt[0].cyclic_elev_disc_tilt[0] = 4.0f;
    flt[0].cyclic_ailn_disc_tilt[0] = -3.0f;
    do_a_prop(0);
    const flt_struct& f = flt[0];
    // Speed squared, radius, blade mass and hinge offset multiply to 18000 N m, the two factors of
    // 0.7071 making one half. A tilt of 4 degrees would pass 1256 N m of it and -3 degrees -942.
    const float fc = 30.0f * 30.0f * 5.0f * 0.7071f * 40.0f * 0.7071f * 0.2f;
    // The tilt is read after the call, because the head may have moved the disc within the
    // sub-step.
    EXPECT_NEAR(f.M, fc * std::sin(f.cyclic_elev_disc_tilt[0] * con.degtorad), 1e-2f);
    EXPECT_NEAR(f.L, fc * std::sin(f.cyclic_ailn_disc_tilt[0] * con.degtorad), 1e-2f);
    // The sign checks are needed as well: had the disc gone level, both sides of the comparisons
    // above would be zero and still agree.
    EXPECT_GT(f.M, 0.0f);
    EXPECT_LT(f.L, 0.0f);
}

// A steerable disc answers a quarter turn late: seen through the position
// at which a blade strikes the ground (the aircraft rolled right, only the
// right edge of the disc low), after which the blade stands.
TEST_F(Rotor, ABladeForceActsAQuarterTurnOnInTheSenseOfRotation)
{
    struct Case {
        const char* what;
        float cyclic, pdir;
        int first_stopped;
    } cases[] = {
        {"plain clockwise: 3 o'clock is right", 0.0f, 1.0f, 2},
        {"plain counter-clockwise: 3 o'clock is right", 0.0f, -1.0f, 2},
        {"steerable clockwise: 12 o'clock acts at 3", 10.0f, 1.0f, 1},
        {"steerable counter-clockwise: 6 o'clock acts at 3", 10.0f, -1.0f, 3},
    };
    for (const Case& c : cases) {
        thrust_fixture();
        thrust_rotor(0, 1, 100.0f);
        veh[0].prop_dir[0] = c.pdir;
        veh[0].cyclic_def_elev = c.cyclic;
        // The roll puts one edge of the disc into the ground, so exactly one position can strike.
        fm_set_attitude(0.0f, 0.0f, 30.0f);
        flt[0].dob_y = 0.0f;
        flt[0].terrain_y_cg = 1.0f;  // right edge 0.48 m, the rest above 1.7 m
        do_a_prop(0);
        // The positions run 12, 3, 6 and 9 o'clock, and those worked out after the strike see a
        // stopped blade. The lowest stopped index is therefore one past the striking position: 2
        // means that 3 o'clock struck. The value 4 stands for no strike.
        int stopped = 4;
        for (int bld = 3; bld >= 0; bld--)
            if (flt[0].v_el[0][0][bld] < 1.0f) stopped = bld;
        EXPECT_EQ(stopped, c.first_stopped) << c.what;
        EXPECT_EQ(flt[0].fail_stat[54], 6) << c.what;
    }
}

// Heavy blades droop to -8 degrees at rest and massless ones rise to 8; types 0 and 5 do not cone.
TEST_F(Rotor, AtRestTheBladesConeToTheLimitWithAOneSecondLag)
{
    struct Case {
        int prop_type;
        float mass;
        float target_deg;
    } cases[] = {{7, 40.0f, -8.0f}, {3, 0.0f, 8.0f}, {0, 40.0f, 0.0f}, {5, 40.0f, 0.0f}};
    for (const Case& c : cases) {
        thrust_fixture();
        thrust_rotor(0, 0, 0.0f, c.prop_type);
        veh[0].prop_mass[0] = c.mass;
        // The types that do not cone start at 0.1 rad and must be at zero after one call, without
        // the lag.
        flt[0].POINT_cone_rad[0] = (c.prop_type == 3 || c.prop_type == 7) ? 0.0f : 0.1f;
        do_a_prop(0);
        const float target = c.target_deg * con.degtorad;
        EXPECT_NEAR(flt[0].POINT_cone_rad[0], mnw.prd_FM * target, 1e-6f) << c.prop_type;
        // A thousand sub-steps make ten seconds, which leaves 0.99^1000, about 0.00004, of the way
        // to go, well within the tolerance.
        for (int k = 0; k < 999; k++) do_a_prop(0);
        EXPECT_NEAR(flt[0].POINT_cone_rad[0], target, 1e-3f * 8.0f * con.degtorad) << c.prop_type;
    }
}

}  // namespace
