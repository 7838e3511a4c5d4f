// Gear drag, fuselage speedbrakes and the drag chute, and the dump lines of
// the airframe blocks.
#include "records/rec_stg.h"
#include "tests/flightmodel/fm_aero_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

// The number after `label` on its dump line.
float dump_value(const std::string& log, const std::string& label)
{
    const size_t at = log.find(label);
    // A missing label gives NaN, which EXPECT_NEAR never accepts, so a line that was not dumped
    // fails the check instead of reading as zero. Only the first match in the log is read.
    if (at == std::string::npos) return NAN;
    std::istringstream in(log.substr(at + label.size()));
    float v = NAN;
    in >> v;
    return v;
}

// Fits part p with one leg, fully down. A test that wants another deployment has to set it after
// this call, which overwrites it with 1.
void gear(int p, float leg, float r, int type)
{
    veh[0].part_eq[p] = 1;
    veh[0].gear_leglen[p] = leg;
    veh[0].tire_radius[p] = r;
    veh[0].gear_type[p] = type;
    veh[0].gear_deploy[p] = 1.0f;
    veh[0].gear_znodef[p] = 1.0f;
    // This is the lever arm by which the area test turns drag into pitching moment.
    veh[0].gear_ynodef[p] = -1.5f;
}

TEST(GearDrag, StrutTyreAndDoorAreasByGearKind)
{
    const float L = 1.2f, r = 0.3f, Q = 1000.0f;
    struct row {
        int retract, type;
        float deploy;
        float strut, tire, door, strut_cd, door_cd;
    };
    // Fixed gear shows a tenth of its tyre, a smaller strut area with a lower drag coefficient,
    // and no doors. The tyre factor is 1 for type 2, 2 for type 3, 1.2 for type 4, 2.4 for type 5,
    // 2.8 for type 6 and 4 for type 7.
    const row rows[] = {
        {0, 7, 1.0f, 0.5f * L * r, 1.4f * r * r * 0.1f * 4.0f, 0, 0.05f, 0},
        {0, 2, 1.0f, 0.5f * L * r, 1.4f * r * r * 0.1f, 0, 0.05f, 0},
        {1, 2, 1.0f, 0.75f * L * r, 1.4f * r * r, 0.125f * L * r, 0.3f, 0.5f},
        {1, 3, 0.5f, 0.75f * L * r, 1.4f * r * r * 2.0f, 0.125f * L * r, 0.3f, 0.5f},
        {1, 4, 1.0f, 0.75f * L * r, 1.4f * r * r * 1.2f, 0.125f * L * r, 0.3f, 0.5f},
        {1, 5, 1.0f, 0.75f * L * r, 1.4f * r * r * 2.4f, 0.125f * L * r, 0.3f, 0.5f},
        {1, 6, 1.0f, 0.75f * L * r, 1.4f * r * r * 2.8f, 0.125f * L * r, 0.3f, 0.5f},
    };
    for (const row& w : rows) {
        aero_fixture();
        flt[0].Qstatic = Q;
        veh[0].gear_retract = w.retract;
        gear(68, L, r, w.type);
        veh[0].gear_deploy[68] = w.deploy;
        fm_open_log();
        mnw.cyc_out = 1;
        FM_gear_brakes_chute();
        mnw.cyc_out = 0;
        const std::string log = fm_read_log();
        EXPECT_NEAR(dump_value(log, "STRUT area exposed (including actuating struts if retract)="), w.strut, 1e-3f);
        EXPECT_NEAR(dump_value(log, "TIRES area exposed (tire may be largely hidden by fairing)="), w.tire, 1e-3f);
        EXPECT_NEAR(dump_value(log, "DOORS area exposed (all gear doors, 0 for fixed-gear)     ="), w.door, 1e-3f);
        // Deployment scales the force but not the dumped areas. The half-deployed type 3 row still
        // reports 0.27, 0.252 and 0.045 square metres, and its drag is (0.081 + 0.063 + 0.0225) *
        // 1000 * 0.5 = 83.25 N.
        const float drag = (w.strut * w.strut_cd + w.tire * 0.25f + w.door * w.door_cd) * Q * w.deploy;
        EXPECT_NEAR(flt[0].faxil_aero_acf, drag, 1e-3f) << w.retract << " " << w.type;
        EXPECT_NEAR(flt[0].M, drag * -1.5f, 1e-3f);  // acting below the CG
        EXPECT_NE(log.find("Landing gear #1, deployed  "), std::string::npos);
    }
}

TEST(GearDrag, RetractedOrAbsentGearAddsAndWritesNothing)
{
    for (int k = 0; k < 3; k++) {
        aero_fixture();
        flt[0].Qstatic = 1000.0f;
        gear(70, 1.0f, 0.3f, 2);
        // A deployment of 0.01 still counts as retracted, so the cut-off is not at exactly zero.
        if (k == 0) veh[0].gear_deploy[70] = 0.01f;
        if (k == 1) veh[0].gear_deploy[70] = 0.0f;
        // The leg is fully down here, so only the absent part can silence it.
        if (k == 2) veh[0].part_eq[70] = 0;
        fm_open_log();
        mnw.cyc_out = 1;
        FM_gear_brakes_chute();
        mnw.cyc_out = 0;
        const std::string log = fm_read_log();
        EXPECT_EQ(flt[0].faxil_aero_acf, 0.0f) << k;
        EXPECT_EQ(log.find("Landing gear #"), std::string::npos) << k;
        // This closing line is written even without gear forces, which proves the dump ran and
        // that the missing gear heading is not just an empty log.
        EXPECT_NE(log.find("After gear forces:"), std::string::npos) << k;
    }
}

TEST(Speedbrakes, DragFromTheAirAtTheBrakesIncludingRotation)
{
    struct row {
        float area, rat, Q;
        float expect;
    };
    // Has to equal the density the fixture gives the air, since the expected forces are worked out
    // from it here.
    const float rho = 1.225f;
    const row rows[] = {
        {2.0f, 1.0f, 0.0f, 2.0f * 1.23f * 2500.0f * rho * 0.5f},
        {2.0f, 0.25f, 0.0f, 0.25f * 2.0f * 1.23f * 2500.0f * rho * 0.5f},
        {2.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 1.0f, 0.0f, 0.0f},
        {2.0f, 1.0f, 0.5f, 2.0f * 1.23f * (2500.0f + 1.0f) * rho * 0.5f},  // pitching: 1 m/s down at 2 m aft
    };
    for (const row& r : rows) {
        aero_fixture(50.0f, 0.0f);
        veh[0].brake_area = r.area;
        // With 0.5 rad/s of pitch rate this arm adds 1 m/s across the 50 m/s flow. That raises
        // 3766.9 N by about 1.5 N, well above the tolerance of 0.01.
        veh[0].brake_Z = 2.0f;
        flt[0].sbrk_rat = r.rat;
        flt[0].Qrad = r.Q;
        fm_open_log();
        mnw.cyc_out = 1;
        FM_gear_brakes_chute();
        mnw.cyc_out = 0;
        const std::string log = fm_read_log();
        EXPECT_NEAR(flt[0].faxil_aero_acf, r.expect, 1e-2f) << r.area << " " << r.rat;
        // Closed brakes or a zero area leave no line in the dump.
        EXPECT_EQ(log.find("speedbrakes adding") != std::string::npos, r.expect > 0.0f);
    }
}

TEST(Chute, OpensInTwoSecondsTrailsAndSagsAndResetsOnRelease)
{
    aero_fixture(0.0f, 0.0f);  // standing still
    veh[0].chute_area = 20.0f;
    veh[0].chute_Z = 5.0f;
    stg.chute_on = 1;
    stg.chute_vector_wrl[0] = 0.0f;
    stg.chute_vector_wrl[1] = 0.0f;
    stg.chute_vector_wrl[2] = 1.0f;
    mnw.prd_FM = 0.01f;
    // Each sub-step opens the chute by 0.01 / 2 = 0.005, so 199 calls reach 0.995 and the 200th
    // completes it.
    for (int k = 0; k < 199; k++) {
        flt[0].faxil_aero_acf = 0.0f;
        FM_gear_brakes_chute();
        EXPECT_EQ(flt[0].faxil_aero_acf, 0.0f);
    }
    EXPECT_LT(stg.chute_deploy_rat, 1.0f);
    FM_gear_brakes_chute();
    EXPECT_NEAR(stg.chute_deploy_rat, 1.0f, 1e-5f);
    // with no air it only sags: the blend is 0.05 dt a sub-step toward (0, -1, 0)
    const float keep = std::pow(1.0f - 0.05f * 0.01f, 200.0f);
    // The 200 sub-steps keep 0.9995^200, about 0.905, of the starting direction, so y ends near
    // -0.095. That pair has a length of about 0.91, so the blend does not renormalise the vector.
    EXPECT_NEAR(stg.chute_vector_wrl[1], -(1.0f - keep), 1e-4f);
    EXPECT_NEAR(stg.chute_vector_wrl[2], keep, 1e-4f);

    // flying, it pulls by its opening from before this sub-step
    aero_fixture(40.0f, 0.0f);
    veh[0].chute_area = 20.0f;
    stg.chute_on = 1;
    stg.chute_deploy_rat = 0.5f;
    FM_gear_brakes_chute();
    // The old opening of 0.5 gives 11760 N, while the updated 0.505 would give about 11878 N. This
    // pins the order: force first, then opening.
    EXPECT_NEAR(flt[0].faxil_aero_acf, 20.0f * 1.2f * 0.5f * 1.225f * 1600.0f * 0.5f, 1e-2f);
    EXPECT_NEAR(stg.chute_deploy_rat, 0.505f, 1e-6f);

    stg.chute_on = 0;
    flt[0].faxil_aero_acf = 0.0f;
    FM_gear_brakes_chute();
    // Release drops the opening to zero in a single sub-step, so the next deployment starts from
    // shut.
    EXPECT_EQ(stg.chute_deploy_rat, 0.0f);
    EXPECT_EQ(flt[0].faxil_aero_acf, 0.0f);
    EXPECT_NE(stg.chute_vector_wrl[2], 0.0f);  // the direction stays where it was
}

TEST(AirframeDump, ElementAndBodyBlocksInTheOneCycleDump)
{
    aero_fixture(50.0f, 3.0f);
    // The dump takes a part's name from entry 820 plus its part number.
    stl.text[820 + 9] = "wing 1 right";
    stl.text[820 + 44] = "fuselage";
    aero_surface(9, 2, 5.0f, 1.5f, 0.5f, 0.0f, 0.0f);
    veh[0].part_eq[44] = 1;
    veh[0].s[44][0] = 1.0f;
    veh[0].fuse_cd = 0.03f;
    fm_open_log();
    mnw.cyc_out = 1;
    FM_wing_elements();
    FM_bodies();
    flt[0].dob_y = 2.5;
    // The result is dropped; the call is made for the height line it writes, so it has to come
    // before cyc_out is cleared.
    ret_ge_hgt_mtrs(9);
    mnw.cyc_out = 0;
    const std::string log = fm_read_log();
    // Titles count elements from one, so this is the outer of the two. The fill is the single byte
    // 0xA5, 3 times before and 74 times after, and must match exactly.
    const std::string title = std::string(3, char(0xA5)) + "wing 1 right ELEMENT # 2" + std::string(74, char(0xA5)) + "\n";
    EXPECT_NE(log.find(title), std::string::npos);
    // The half starts at 0.5 m and is 5 m long, so the middle of its second element is at 0.5 +
    // 0.75 * 5 = 4.25 m.
    EXPECT_NE(log.find("   element x=   4.25 m, pos right from CG\n"), std::string::npos);
    EXPECT_NE(log.find("   Incidence-change is   0.00 deg, taking us to an alpha of    3.00 deg.\n"), std::string::npos);
    EXPECT_NE(log.find("   FINAL LOCAL-VELOCITY COEFFICIENTS: cl="), std::string::npos);
    EXPECT_NE(log.find("   force=coeff*S*V*V*rho/2\n"), std::string::npos);
    EXPECT_NE(log.find("(on right side) for aft="), std::string::npos);
    EXPECT_NE(log.find("After element:"), std::string::npos);
    EXPECT_NE(log.find("\nfuselage:\n\n   lat arm of centroid                     =   0.00 m pos right.\n"), std::string::npos);
    EXPECT_NE(log.find("   body front   area                       =   1.000 square meters.\n"), std::string::npos);
    EXPECT_NE(log.find("After body forces:"), std::string::npos);
    EXPECT_NE(log.find("\nwing 1 right height above ground in meters=   2.50.\n"), std::string::npos);
    float lift, side, drag;
    const float a = 3.0f * con.degtorad;
    // Repeats the body's own inputs, with the angle in radians, so this checks that the dump
    // reports what the function returns, not that the drag itself is right. Lift and side are not
    // compared.
    get_body_coeffs(1.0f, 0.0f, 0.0f, 0.03f, 50.0f, a, &lift, 0.0f, &side, a, &drag);
    EXPECT_NEAR(dump_value(log, "   body drag force="), drag, 1e-2f);
}

}  // namespace
