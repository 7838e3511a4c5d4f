// Bodies: the spanwise load centroid of lifting parts, the streamlined body
// below the speed of sound, panel integration above it, nacelle drag by
// engine type, the slipstream over a body and the fuselage's yaw couple in
// sideslip.
#include "tests/flightmodel/fm_aero_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(Bodies, LoadCentroidAndLiftEffectiveness)
{
    aero_fixture();
    struct row {
        int n, els;
        float loc, mult;
    };
    const row rows[] = {
        {8, 10, 0.5f, 1.0f},              // uniform
        {9, 10, 0.95f, std::sqrt(0.1f)},  // only the last of ten loaded
        {10, 10, 0.05f, 1.0f},            // only the first
        {11, 0, 0.5f, 1.0f},              // no elements
        {12, 4, 0.5f, 1.0f},              // no area
    };
    for (const row& r : rows) {
        aero_surface(r.n, r.els, 5.0f, 1.0f, 0, 0, 0);
        for (int el = 0; el < 10; el++) flt[0].v_el[r.n][el][0] = 40.0f;
    }
    for (int el = 0; el < 9; el++) veh[0].s[9][el] = 0.0f;
    for (int el = 1; el < 10; el++) veh[0].s[10][el] = 0.0f;
    for (int el = 0; el < 10; el++) veh[0].s[12][el] = 0.0f;
    // a propeller's blades each get their own
    veh[0].els[1] = 2;
    veh[0].s[1][0] = veh[0].s[1][1] = 1.0f;
    flt[0].v_el[1][0][2] = 10.0f;
    flt[0].v_el[1][1][2] = 30.0f;
    FM_bodies();
    for (const row& r : rows) {
        EXPECT_NEAR(flt[0].Q_centroid_loc[r.n][0], r.loc, 1e-5f) << r.n;
        EXPECT_NEAR(flt[0].Q_centroid_MULT[r.n][0], r.mult, 1e-5f) << r.n;
    }
    const float w0 = sqr(10.001f), w1 = sqr(30.001f);
    const float loc = (0.5f * w0 + 1.5f * w1) / (2.0f * (w0 + w1));
    EXPECT_NEAR(flt[0].Q_centroid_loc[1][2], loc, 1e-5f);
    EXPECT_NEAR(flt[0].Q_centroid_MULT[1][2], std::sqrt(1.0f - 2.0f * (loc - 0.5f)), 1e-5f);
}

TEST(Bodies, StreamlinedBodyCoefficients)
{
    aero_fixture();
    const float a = con.lcl_a;
    struct row {
        float mach, k;
    };
    const row rows[] = {{0.0f, 0.27f}, {0.5f, 0.27f / std::sqrt(0.75f)}, {0.8f, 0.45f}, {0.9f, 0.27f * (1.0f / 0.6f + 0.025f)}, {0.99f, 0.27f * (1.0f / 0.6f + 2.5f * 0.19f * 0.19f)}};
    for (const row& r : rows) {
        const float V = r.mach * a + (r.mach == 0.0f ? 1.0f : 0.0f);
        const float q = 0.5f * con.lcl_r_met * V * V;
        float lift, side, drag;
        get_body_coeffs(1.0f, 2.0f, 3.0f, 0.02f, V, float(M_PI) / 2, &lift, float(M_PI) / 6, &side, 0.0f, &drag);
        EXPECT_NEAR(lift / (3.0f * q), r.k, 1e-4f) << r.mach;
        EXPECT_NEAR(side / (2.0f * q), 0.5f * r.k, 1e-4f) << r.mach;
        EXPECT_NEAR(drag / (1.0f * q), 0.02f, 1e-6f) << r.mach;  // head-on drag, front area
        get_body_coeffs(1.0f, 2.0f, 3.0f, 0.02f, V, 0.0f, &lift, 0.0f, &side, float(M_PI) / 2, &drag);
        EXPECT_NEAR(drag / (2.5f * q), 0.02f + r.k, 1e-4f) << r.mach;  // cross flow, mean of side and top
    }
    EXPECT_NEAR(0.27f * (1.0f / 0.6f + 0.025f), 0.457f, 1e-3f);
}

// Body p with its centroid at z, reference areas front 1, side 4, top 5.
void simple_body(int p, float z)
{
    veh_struct& v = veh[0];
    v.part_eq[p] = 1;
    v.s[p][0] = 1.0f;
    v.s[p][1] = 4.0f;
    v.s[p][2] = 5.0f;
    v.Z_body_aero[p] = z;
    v.body_r[p] = 0.5f;
}

TEST(Bodies, HeadOnDragByBodyAndNacelleKind)
{
    struct row {
        int p, engn_type;
        float prop_radius, cd0;
    };
    const row rows[] = {
        {44, 0, 0.0f, 0.03f},  // fuselage
        {53, 4, 1.0f, 0.0f},   // jet nacelle
        {53, 5, 1.0f, 0.0f},
        {54, 0, 1.0f, 0.06f},  // piston with a propeller larger than the nacelle
        {54, 1, 0.3f, 0.0f},   // ... smaller
        {55, 2, 1.0f, 0.03f},  // turboprop
        {55, 6, 0.0f, 0.03f},  // rocket
        {62, 0, 0.0f, 0.03f},
    };
    for (const row& r : rows) {
        aero_fixture(60.0f, 0.0f);
        veh[0].fuse_cd = 0.03f;
        veh[0].num_engines = veh[0].num_thrustpoints = 0;  // no slipstream
        simple_body(r.p, 1.0f);
        if (r.p >= 53 && r.p <= 60) {
            veh[0].engn_type[r.p - 53] = r.engn_type;
            veh[0].semilen_SEG[r.p - 53] = r.prop_radius;
        }
        FM_bodies();
        const float q = 0.5f * con.lcl_r_met * 60.0f * 60.0f;
        EXPECT_NEAR(flt[0].faxil_aero_acf, r.cd0 * 1.0f * q, 1e-3f) << r.p << " " << r.engn_type;
        EXPECT_NEAR(flt[0].fnrml_aero_acf, 0.0f, 1e-3f);
        EXPECT_NEAR(flt[0].fside_aero_acf, 0.0f, 1e-3f);
    }
    // a nacelle gone with its engine adds nothing
    aero_fixture(60.0f, 0.0f);
    veh[0].fuse_cd = 0.03f;
    simple_body(53, 1.0f);
    flt[0].fail_stat[62] = 6;
    FM_bodies();
    EXPECT_EQ(flt[0].faxil_aero_acf, 0.0f);
}

TEST(Bodies, SlipstreamOverABodyAftOfTheHubWithinTheRadius)
{
    struct row {
        float x, z;
        int prop_type;
        bool washed;
    };
    const row rows[] = {{0.0f, 3.0f, 0, true}, {0.9f, 3.0f, 0, true}, {1.1f, 3.0f, 0, false}, {0.0f, -3.0f, 0, false}, {0.0f, 3.0f, 3, false}, {0.0f, 3.0f, 7, false}};
    for (const row& r : rows) {
        aero_fixture(40.0f, 0.0f);
        veh[0].fuse_cd = 0.03f;
        simple_body(44, r.z);
        veh[0].X_body_aero[44] = r.x;
        veh[0].semilen_SEG[0] = 1.0f;
        veh[0].prop_type[0] = r.prop_type;
        flt[0].POINT_DVinc[0] = 20.0f;
        FM_bodies();
        const float V = r.washed ? 60.0f : 40.0f;
        EXPECT_NEAR(flt[0].faxil_aero_acf, 0.03f * 0.5f * con.lcl_r_met * V * V, 1e-2f) << r.x << " " << r.z;
    }
    // a disc canted straight up blows down on the body: no axial wash, a cross flow
    aero_fixture(40.0f, 0.0f);
    simple_body(44, 3.0f);
    veh[0].semilen_SEG[0] = 1.0f;
    flt[0].POINT_DVinc[0] = 20.0f;
    flt[0].vert_disc_cant_cyclic[0] = 90.0f;
    FM_bodies();
    EXPECT_LT(flt[0].fnrml_aero_acf, -1.0f);
}

// A cylinder of radius r along z from 0 to 10 on body p's grid.
void cylinder(int p, float r)
{
    const int ni = (p == 44) ? 20 : (p <= 60) ? 12
                                              : 8;
    const int nj = (p <= 60) ? 18 : 10;
    for (int i = 0; i < ni; i++)
        for (int j = 0; j < nj; j++) {
            const float a = 2.0f * float(M_PI) * float(j) / float(nj - 1);
            veh[0].body_X[p][i][j] = r * std::sin(a);
            veh[0].body_Y[p][i][j] = r * std::cos(a);
            veh[0].body_Z[p][i][j] = 10.0f * float(i) / float(ni - 1);
        }
}

TEST(Bodies, PanelPathFromTheSpeedOfSound)
{
    const float alpha = 4.0f;
    struct row {
        int p;
        float mach, f;
    };
    const row rows[] = {{44, 1.0f, 2.0f / std::sqrt(0.21f)}, {44, 1.05f, 2.0f / std::sqrt(0.21f)}, {50, 2.0f, 2.0f / std::sqrt(3.0f)}, {63, 3.5f, 2.0f / std::sqrt(8.0f)}};
    for (const row& r : rows) {
        const float V = r.mach * 340.3f;  // the fixture's speed of sound
        aero_fixture(V, alpha);
        ASSERT_EQ(con.lcl_a, 340.3f);
        simple_body(r.p, 0.0f);
        cylinder(r.p, 0.8f);
        FM_bodies();
        // every panel of a cylinder meets the air at half the body's angle
        const float a = 0.5f * std::atan2(V * std::sin(alpha * con.degtorad), V * std::cos(alpha * con.degtorad));
        const float q = 0.5f * con.lcl_r_met * V * V;
        const float cv = a * r.f * std::cos(a) * 0.25f;
        const float cd = a * r.f * std::sin(a) + 0.0023f;
        const float lift = flt[0].fnrml_aero_acf * flt[0].cos_alph - flt[0].faxil_aero_acf * flt[0].sin_alph;
        const float drag = flt[0].fnrml_aero_acf * flt[0].sin_alph + flt[0].faxil_aero_acf * flt[0].cos_alph;
        EXPECT_NEAR(lift / (5.0f * q), cv, 1e-4f * cv) << r.p << " " << r.mach;
        EXPECT_NEAR(drag / (1.0f * q), cd, 1e-4f * cd) << r.p << " " << r.mach;
    }
    EXPECT_NEAR(2.0f / std::sqrt(0.21f), 4.364f, 1e-3f);
    // a body drawn without a surface is left out above the speed of sound
    aero_fixture(400.0f, alpha);
    simple_body(45, 0.0f);
    FM_bodies();
    EXPECT_EQ(flt[0].fnrml_aero_acf, 0.0f);
    EXPECT_EQ(flt[0].faxil_aero_acf, 0.0f);
}

// A prolate spheroid 6 m long and 1 m across (fineness 6) on the
// fuselage's grid: one side's points from the top round to the bottom, the
// other side mirroring them.
void spheroid_fuselage()
{
    veh_struct& v = veh[0];
    const int ni = 20, nj = 18, half = nj / 2;
    for (int i = 0; i < ni; i++) {
        const float z = 6.0f * float(i) / float(ni - 1);
        const float r = 0.5f * std::sqrt(std::max(0.0f, 1.0f - sqr((z - 3.0f) / 3.0f)));
        for (int j = 0; j < half; j++) {
            const float a = float(M_PI) * float(j) / float(half - 1);
            v.body_X[44][i][j] = r * std::sin(a);
            v.body_X[44][i][nj - 1 - j] = -r * std::sin(a);
            v.body_Y[44][i][j] = v.body_Y[44][i][nj - 1 - j] = r * std::cos(a);
            v.body_Z[44][i][j] = v.body_Z[44][i][nj - 1 - j] = z;
        }
    }
}

// The fuselage in sideslip turns its nose further out of the wind by the
// couple of its forebody's added mass (Lamb's k2 - k1 of 0.872 at fineness
// 6) and the cross flow's dynamic pressure, sin 2 beta: none head-on or
// side-on, most at 45 degrees; it adds no side force. The load acts from
// the nose to the largest section only, so the couple's volume is half the
// spheroid's 3.14 m^3 plus the largest section (0.785 m^2) times its
// distance ahead of the centre of gravity: with the centre of gravity at
// the nose the forebody's load lies behind it and turns the nose into the
// wind. With the body's centroid on the centre of gravity the cross flow's
// own force turns it nowhere, so the yaw moment is the couple alone.
TEST(Bodies, FuselageInSideslipTurnsItsNoseOutOfTheWind)
{
    const float V = 50.0f;
    const float half = 0.5f * 3.1416f, section = 0.25f * 3.1416f;
    const struct {
        float cg_from_nose, volume;
    } cgs[] = {
        {3.0f, half},                   // amidships
        {0.0f, half - 3.0f * section},  // at the nose
        {6.0f, half + 3.0f * section},  // at the tail
    };
    const float betas[] = {0.0f, 5.0f, -10.0f, 45.0f, 90.0f};
    for (const auto& cg : cgs) {
        for (const float beta_deg : betas) {
            const float b = beta_deg * float(M_PI) / 180.0f;
            float side_plain = 0.0f;
            for (const bool grid : {false, true}) {
                aero_fixture(V, 0.0f);
                veh[0].num_engines = veh[0].num_thrustpoints = 0;
                simple_body(44, 0.0f);
                if (grid) spheroid_fuselage();
                veh[0].Zarm[44] = -cg.cg_from_nose;
                flt_struct& f = flt[0];
                f.vx_air_on_acf = V * std::sin(b);
                f.vz_air_on_acf = V * std::cos(b);
                fm_set_air_angles(0.0f, beta_deg);
                f.N = 0.0f;
                FM_bodies();
                if (!grid) {
                    side_plain = f.fside_aero_acf;
                    continue;
                }
                const float q = 0.5f * con.lcl_r_met * V * V;
                const float couple = q * cg.volume * 0.872f * std::sin(2.0f * b) * std::cos(b);
                EXPECT_NEAR(f.N, couple, 0.05f * q * 3.1416f + 1e-3f) << cg.cg_from_nose << " " << beta_deg;
                if (std::fabs(couple) > 1.0f) {
                    // the nose turned out of the wind, or into it
                    EXPECT_NEAR(f.N / couple, 1.0f, 0.06f) << cg.cg_from_nose << " " << beta_deg;
                }
                EXPECT_NEAR(f.fside_aero_acf, side_plain, 1e-2f) << cg.cg_from_nose << " " << beta_deg;
            }
        }
    }
}

}  // namespace
