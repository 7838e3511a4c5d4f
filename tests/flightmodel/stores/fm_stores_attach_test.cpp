// Carried stores: where they hang and how they point, from the rack, the
// moving part under it, the gun traverse and the aircraft's pose; checked
// by hand and against direction-cosine matrices built in numpy
// (tests/flightmodel/stores/wpn_attach_reference.py).
#include "tests/flightmodel/stores/fm_stores_fixture.h"
#include "tests/support/outside_program.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Hangs one store in slot 0 of the user aircraft and checks where attach_weapon puts it and which
// way it points. SetUp puts the aircraft at height 0, so the expected positions are just the
// turned offsets. The cases set the rack, the part it rides on or the aircraft's pose, call
// attach_weapon and read the slot back: the _acf angles are relative to the aircraft, the _wrl
// angles and q to the world. Each call works the angles out afresh, which is why the loops can
// reuse one slot.
class WeaponCarriage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ad_wpn_fixture();
        flt[0].dob_y = 0.0;
        veh[0].x_wpn_att[0] = 1.0f;
        veh[0].y_wpn_att[0] = -0.5f;
        veh[0].z_wpn_att[0] = -2.0f;
        wpn_struct& w = veh[0].wpn[0];
        w.type = 22;
        w.y_wpn_att = 0.2f;
    }
};

float angle_diff(float a, float b)
{
    // The remainder lies within -180 to 180, so headings on either side of north compare as close:
    // 359.9 and 0.1 differ by 0.2, not 359.8.
    return std::fabs(std::remainder(a - b, 360.0f));
}

TEST_F(WeaponCarriage, HangsFromItsRackByItsOwnAttachmentPoint)
{
    struct Case {
        float psi;
        float x, y, z, psi_wrl;
    };
    // North is -z and east is +x. The store's own attachment height is taken off the rack's: -0.5
    // - 0.2 = -0.7. Heading east, the 2 m ahead become x = 2 and the 1 m to the right becomes z =
    // 1.
    const Case cases[] = {
        {0.0f, 1.0f, -0.7f, -2.0f, 0.0f},
        {90.0f, 2.0f, -0.7f, 1.0f, 90.0f},
    };
    for (const Case& c : cases) {
        ad_wpn_pose(c.psi, 0.0f, 0.0f);
        flt[0].vx = 3.0f;
        flt[0].vz = -100.0f;
        flt[0].Qrad = 0.2f;
        flt[0].i = 4;
        flt[0].j = 7;
        attach_weapon(0, 0);
        const wpn_struct& w = veh[0].wpn[0];
        EXPECT_NEAR(w.x, c.x, 1e-5f) << c.psi;
        EXPECT_NEAR(w.y, c.y, 1e-5f) << c.psi;
        EXPECT_NEAR(w.z, c.z, 1e-5f) << c.psi;
        EXPECT_NEAR(angle_diff(w.psi_wrl, c.psi_wrl), 0.0f, 1e-3f) << c.psi;
        EXPECT_NEAR(w.the_wrl, 0.0f, 1e-4f);
        EXPECT_NEAR(w.phi_wrl, 0.0f, 1e-4f);
        // the store leaves with the aircraft's motion and cell
        EXPECT_EQ(w.vx, 3.0f);
        EXPECT_EQ(w.vz, -100.0f);
        EXPECT_EQ(w.Qrad, 0.2f);
        EXPECT_EQ(w.i, 4);
        EXPECT_EQ(w.j, 7);
    }
    ad_wpn_pose(0.0f, 0.0f, 0.0f);
    attach_weapon(0, 0);
    const float* q = veh[0].wpn[0].q;
    // Level and facing north is no rotation at all: scalar part first, then three zeros.
    EXPECT_NEAR(q[0], 1.0f, 1e-6f);
    EXPECT_NEAR(q[1], 0.0f, 1e-6f);
    EXPECT_NEAR(q[2], 0.0f, 1e-6f);
    EXPECT_NEAR(q[3], 0.0f, 1e-6f);
}

TEST_F(WeaponCarriage, ArmedGunsTraverseWithTheYoke)
{
    struct Case {
        int type, armed;
        float psi_acf;
    };
    // Full yoke gives the whole traverse, 1.0 x 30 degrees, but only to type 3 with the guns
    // armed. The unarmed row comes after the armed one, so it also shows that an earlier traverse
    // does not linger.
    const Case cases[] = {{3, 1, 30.0f}, {3, 0, 0.0f}, {22, 1, 0.0f}, {4, 1, 0.0f}};
    for (const Case& c : cases) {
        wpn_struct& w = veh[0].wpn[0];
        w.type = c.type;
        w.gun_del_psi_deg_max = 30.0f;
        stg.gun_armed = c.armed;
        mnw.YK_roll = 1.0f;
        attach_weapon(0, 0);
        EXPECT_NEAR(angle_diff(w.psi_acf, c.psi_acf), 0.0f, 1e-3f) << "type " << c.type << " armed " << c.armed;
    }
}

// The pitch the moving part under the rack gives the store.
TEST_F(WeaponCarriage, RidesOnTheMovingPartUnderItsRack)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.sbrk_up = 60.0f;
    f.sbrk_rat = 0.5f;
    f.slat_rat = 1.0f;
    f.stab_def = 4.0f;
    f.flap_def[9] = 25.0f;
    f.ail1_def[9] = 10.0f;
    f.elev_def[9] = 7.0f;
    struct Case {
        int code, part;
        float the;
    };
    // The speedbrake gives 60 x 0.5 = 30 degrees, negated. For the wing-type codes part 1 reads
    // element 9 of the deflection arrays: the flap keeps its sign, aileron and elevator are turned
    // round.
    const Case cases[] = {
        {10, 0, -30.0f},
        {2, 0, -120.0f},
        {11, 0, 4.0f},
        {1, 1, 25.0f},
        {3, 1, -10.0f},
        {5, 1, -7.0f},
        // a rack naming no wing-type part rides on the airframe
        {1, -9, 0.0f},
        {1, 36, 0.0f},
        {0, 1, 0.0f},
        {40, 1, 0.0f},
    };
    for (const Case& c : cases) {
        v.wpn_att_con[0] = c.code;
        v.wpn_att_prt[0] = c.part;
        EXPECT_FLOAT_EQ(wpn_att_the(0, 0), c.the) << "code " << c.code << " part " << c.part;
        attach_weapon(0, 0);
        // past the vertical the nose comes over: -120 is -60 facing aft
        const float the = (c.the < -90.0f) ? -180.0f - c.the : c.the;
        EXPECT_NEAR(v.wpn[0].the_acf, the, 1e-3f) << "code " << c.code;
    }
    // a gear leg gives all three angles
    v.wpn_att_con[0] = 14;
    f.gear_the[69] = 12.0f;
    f.gear_psi[69] = 20.0f;
    f.gear_phi[69] = 5.0f;
    // The neighbouring leg gets other angles, so that an index one too low would show.
    f.gear_the[68] = f.gear_psi[68] = 50.0f;
    attach_weapon(0, 0);
    EXPECT_NEAR(v.wpn[0].psi_acf, 20.0f, 1e-3f);
    EXPECT_NEAR(v.wpn[0].the_acf, 12.0f, 1e-3f);
    EXPECT_NEAR(v.wpn[0].phi_acf, 5.0f, 1e-3f);
}

TEST_F(WeaponCarriage, RackHeadingsAreWrappedIntoOneTurn)
{
    for (float psi : {350.0f, -10.0f}) {
        veh[0].psi_wpn_att[0] = psi;
        attach_weapon(0, 0);
        // A plain comparison on purpose: angle_diff would take -10 for 350 and hide a missing
        // wrap.
        EXPECT_NEAR(veh[0].wpn[0].psi_acf, 350.0f, 1e-3f) << psi;
    }
}

TEST_F(WeaponCarriage, MatchesDirectionCosineMatrices)
{
    const auto rows = outside_rows(python_reference("tests/flightmodel/stores/wpn_attach_reference.py"));
    int cases = 0;
    veh_struct& v = veh[0];
    wpn_struct& w = v.wpn[0];
    v.wpn_att_con[0] = 14;  // rides on leg 69
    for (const auto& r : rows) {
        // Columns: 0-2 aircraft angles, 3-5 its position, 6-11 rack offset and angles, 12-14 leg
        // angles, 15-17 the store's own point, 18-23 the expected position and world angles. Lines
        // of another length are passed over.
        if (r.size() != 24) continue;
        ad_wpn_pose(float(r[0]), float(r[1]), float(r[2]));
        flt[0].dob_x = r[3];
        flt[0].dob_y = r[4];
        flt[0].dob_z = r[5];
        v.x_wpn_att[0] = float(r[6]);
        v.y_wpn_att[0] = float(r[7]);
        v.z_wpn_att[0] = float(r[8]);
        v.psi_wpn_att[0] = float(r[9]);
        v.the_wpn_att[0] = float(r[10]);
        v.phi_wpn_att[0] = float(r[11]);
        flt[0].gear_psi[69] = float(r[12]);
        flt[0].gear_the[69] = float(r[13]);
        flt[0].gear_phi[69] = float(r[14]);
        w.x_wpn_att = float(r[15]);
        w.y_wpn_att = float(r[16]);
        w.z_wpn_att = float(r[17]);
        attach_weapon(0, 0);
        EXPECT_NEAR(w.x, r[18], 1e-4) << "case " << cases;
        EXPECT_NEAR(w.y, r[19], 1e-4) << "case " << cases;
        EXPECT_NEAR(w.z, r[20], 1e-4) << "case " << cases;
        EXPECT_LT(angle_diff(w.psi_wrl, float(r[21])), 1e-3f) << "case " << cases;
        // Pitch does not wrap, so it is compared directly, unlike heading and bank.
        EXPECT_NEAR(w.the_wrl, r[22], 1e-3) << "case " << cases;
        EXPECT_LT(angle_diff(w.phi_wrl, float(r[23])), 1e-3f) << "case " << cases;
        // the quaternion turns the nose the same way
        float psi = 0.0f, the = 0.0f, phi = 0.0f, q[4] = {w.q[0], w.q[1], w.q[2], w.q[3]};
        quat_to_euler(q, &psi, &the, &phi);
        EXPECT_LT(angle_diff(psi, w.psi_wrl), 1e-3f);
        EXPECT_NEAR(the, w.the_wrl, 1e-3f);
        cases++;
    }
    // Without this count a script that printed nothing, or rows of the wrong length, would let the
    // case pass.
    EXPECT_EQ(cases, 20);
}

}  // namespace
