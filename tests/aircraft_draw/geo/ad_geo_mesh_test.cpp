// The geometry build without OpenGL: which parts and stores are built,
// wing and blade sections with their hinge lines, body meshes, normals and
// paint coordinates, and what unusable designs give.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/aircraft_draw/ad_geo_fixture.h"

namespace {

class GeoMesh : public ::testing::Test {
protected:
    void SetUp() override { geo_fixture(); }
};

bool part_untouched(const veh_struct& v, int part)
{
    return geo_all(&v.a_xyz[part][0][0][0], 20 * 18 * 3, kGeoMark) &&
           geo_all(&v.n_xyz[part][0][0][0], 20 * 18 * 3, kGeoMark) &&
           geo_all(&v.st[part][0][0][0], 20 * 18 * 2, kGeoMark);
}

// Chord-line incidence (degrees) of station st: the leading edge above the
// trailing edge is positive.
float station_incidence(const veh_struct& v, int part, int st)
{
    const float* le = v.a_xyz[part][st][0];
    const float* te = v.a_xyz[part][st][6];
    return std::atan2(le[1] - te[1], te[2] - le[2]) / con.degtorad;
}

TEST_F(GeoMesh, BladesAreBuiltForPropellersRotorsAndThrustPointsOnly)
{
    veh_struct& v = veh[0];
    for (int b = 0; b < 8; b++) geo_wing(0, b, 2, 0.5f, 0.0f, 0.0f, 0.3f, 0.2f, 1.0f);

    // no engines and no thrust points: no blade
    load_plane_mesh(0);
    for (int b = 0; b < 8; b++) EXPECT_TRUE(part_untouched(v, b)) << b;

    // engines: piston, jet, turbine, rocket, tip rockets, turboprop; then
    // two thrust points beyond the engines, one of them typed as a jet
    const int types[8] = {0, 4, 5, 6, 7, 8, 4, 0};
    const bool built[8] = {true, false, false, false, true, true, true, true};
    for (int b = 0; b < 8; b++) v.engn_type[b] = types[b];
    v.num_engines = 6;
    v.num_thrustpoints = 8;
    load_plane_mesh(0);
    for (int b = 0; b < 8; b++) EXPECT_EQ(!part_untouched(v, b), built[b]) << b;
}

TEST_F(GeoMesh, LostOrHiddenPropellerKeepsItsEarlierMesh)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    struct Case {
        const char* what;
        int fail_62;
        float cant;
    } cases[] = {{"separated", 6, 0.0f}, {"hidden at 90", 0, 90.0f}, {"hidden beyond 90", 0, 120.0f}};
    for (const Case& c : cases) {
        geo_fixture();
        geo_wing(0, 0, 2, 0.5f, 0.0f, 0.0f, 0.3f, 0.2f, 1.0f);
        v.num_engines = 1;
        v.hide_prop_at_90_vect = 1;
        // right after a load a lost propeller has no mesh at all
        f.fail_stat[62] = char(c.fail_62);
        f.vert_disc_cant_vector[0] = c.cant;
        load_plane_mesh(0);
        EXPECT_TRUE(part_untouched(v, 0)) << c.what;

        f.fail_stat[62] = 0;
        f.vert_disc_cant_vector[0] = 0.0f;
        load_plane_mesh(0);
        const std::vector<float> before(&v.a_xyz[0][0][0][0], &v.a_xyz[0][0][0][0] + 4 * 14 * 3);
        // a store change rebuilds while the propeller is gone
        f.fail_stat[62] = char(c.fail_62);
        f.vert_disc_cant_vector[0] = c.cant;
        v.Croot[0] = 0.9f;
        load_plane_mesh(0);
        EXPECT_EQ(std::vector<float>(&v.a_xyz[0][0][0][0], &v.a_xyz[0][0][0][0] + 4 * 14 * 3), before) << c.what;
    }
    // below 90 degrees, or without the hiding flag, the disc is built
    v.Croot[0] = 0.5f;
    f.vert_disc_cant_vector[0] = 89.9f;
    load_plane_mesh(0);
    EXPECT_FLOAT_EQ(v.a_xyz[0][0][0][2], -0.125f);
}

TEST_F(GeoMesh, OnlyTheCountedEntriesOfPresentPartsAreWritten)
{
    veh_struct& v = veh[0];
    geo_wing(0, 9, 3, 1.0f, 1.0f, 0.0f, 2.0f, 1.0f, 1.0f);
    geo_body(0, 45, 0.5f, 4.0f);
    geo_body(0, 61, 0.2f, 0.5f);
    v.part_eq[67] = v.part_eq[72] = 1;  // gear legs have no mesh
    flt[0].fail_stat[126 + 10] = 6;     // a wing lost at load
    geo_wing(0, 10, 3, 1.0f, 1.0f, 0.0f, 2.0f, 1.0f, 1.0f);
    v.wpn[3].type = 1;
    v.wpn[24].type = 1;  // never a store slot
    geo_round_body(v.body_X[3], v.body_Y[3], v.body_Z[3], 12, 18, 0.2f, 2.0f, 0.0f);
    geo_round_body(v.body_X[24], v.body_Y[24], v.body_Z[24], 12, 18, 0.2f, 2.0f, 0.0f);
    load_plane_mesh(0);

    for (int part : {10, 67, 72, 8, 44, 62}) EXPECT_TRUE(part_untouched(v, part)) << part;
    // wing: 6 stations of 14 points
    EXPECT_NE(v.a_xyz[9][5][13][0], kGeoMark);
    EXPECT_EQ(v.a_xyz[9][6][0][0], kGeoMark);
    EXPECT_EQ(v.a_xyz[9][0][14][0], kGeoMark);
    EXPECT_EQ(v.st[9][0][14][0], kGeoMark);
    EXPECT_NE(v.ca_xyz[9][4][0], kGeoMark);
    EXPECT_EQ(v.ca_xyz[9][5][0], kGeoMark);  // hinge axes at even stations only
    EXPECT_EQ(v.co_xyz[9][6][0], kGeoMark);
    // misc body: 12 of 18; gear body 8 of 10
    EXPECT_NE(v.n_xyz[45][11][17][1], kGeoMark);
    EXPECT_EQ(v.n_xyz[45][12][0][1], kGeoMark);
    EXPECT_NE(v.st[61][7][9][0], kGeoMark);
    EXPECT_EQ(v.st[61][8][0][0], kGeoMark);
    EXPECT_EQ(v.st[61][0][10][0], kGeoMark);
    // the body is copied as designed
    EXPECT_EQ(v.a_xyz[45][3][4][0], v.body_X[45][3][4]);
    EXPECT_EQ(v.a_xyz[45][3][4][1], v.body_Y[45][3][4]);
    EXPECT_EQ(v.a_xyz[45][3][4][2], v.body_Z[45][3][4]);
    // stores: slot 3 built, slot 24 never
    EXPECT_NE(v.wpn_n_xyz[3][11][17][0], kGeoMark);
    EXPECT_NE(v.wpn_st[3][0][0][0], kGeoMark);
    EXPECT_TRUE(geo_all(&v.wpn_n_xyz[24][0][0][0], 12 * 18 * 3, kGeoMark));
    EXPECT_TRUE(geo_all(&v.wpn_st[24][0][0][0], 12 * 18 * 2, kGeoMark));
    EXPECT_TRUE(geo_all(&v.wpn_st[4][0][0][0], 12 * 18 * 2, kGeoMark));
}

// ---- sections -------------------------------------------------------------------

TEST_F(GeoMesh, HingePointsFollowTheLastControlSurfaceOfTheElement)
{
    veh_struct& v = veh[0];
    geo_wing(0, 9, 1, 4.0f, 1.0f, 0.5f, 2.0f, 2.0f, 1.0f);
    v.ail1_cratR = v.ail1_cratT = 0.3f;
    v.elev_cratR = v.elev_cratT = 0.35f;
    v.flap_cratR = v.flap_cratT = 0.2f;
    v.ail1_elT[9] = v.elev_elT[9] = v.flap_elT[9] = 1.0f;

    struct Case {
        const char* what;
        int ail1, elev, flap, flap_type;
        float hinge_c;  // chord position from the quarter chord
        bool below;     // the flap turns beneath the wing
    } cases[] = {
        {"no surface", 0, 0, 0, 0, 0.5f, false},
        {"aileron", 1, 0, 0, 0, 0.45f, false},
        {"aileron and flap", 1, 0, 1, 0, 0.55f, false},
        {"aileron and elevator", 1, 1, 0, 0, 0.4f, false},
        {"flap type 5", 0, 0, 1, 5, 0.55f, false},
        {"flap type 1", 0, 0, 1, 1, 0.55f, true},
        {"flap type 3", 0, 0, 1, 3, 0.55f, true},
    };
    const float depth = 2.0f * 0.12f;
    for (const Case& c : cases) {
        v.ail1[9][0] = c.ail1;
        v.elev[9][0] = c.elev;
        v.flap[9][0] = c.flap;
        v.flap_type = c.flap_type;
        load_plane_mesh(0);
        const float hv = 0.5f - (c.hinge_c - 0.2f) * 0.5f / 0.55f;
        for (int st = 0; st < 2; st++) {
            const float* up = v.a_xyz[9][st][5];
            const float* dn = v.a_xyz[9][st][8];
            EXPECT_NEAR(up[2], 0.5f + c.hinge_c * 2.0f, 1e-5f) << c.what;
            EXPECT_NEAR(dn[2], 0.5f + c.hinge_c * 2.0f, 1e-5f) << c.what;
            EXPECT_NEAR(up[1], hv * depth, 1e-5f) << c.what;
            EXPECT_NEAR(dn[1], -hv * depth, 1e-5f) << c.what;
            const float mid_y = c.below ? -2.0f * (up[1] - dn[1]) : 0.0f;
            EXPECT_NEAR(v.co_xyz[9][st][0], up[0], 1e-5f) << c.what;
            EXPECT_NEAR(v.co_xyz[9][st][1], mid_y, 1e-5f) << c.what;
            EXPECT_NEAR(v.co_xyz[9][st][2], up[2], 1e-5f) << c.what;
        }
        if (c.hinge_c == 0.5f) {
            EXPECT_NEAR(v.a_xyz[9][0][5][1], 0.22727f * depth, 1e-5f);
        }
        // the hinge runs along the span, one nominal element long
        EXPECT_NEAR(v.ca_xyz[9][0][0], 1.0f, 1e-5f) << c.what;
        EXPECT_NEAR(v.ca_xyz[9][0][2], 0.0f, 1e-5f) << c.what;
    }
}

TEST_F(GeoMesh, TwistIsSharedAtElementJoints)
{
    veh_struct& v = veh[0];
    struct Case {
        const char* what;
        int els;
        float inc[3];
        float ends[6];  // incidence at stations 0 ... 2 els - 1
    } cases[] = {
        {"one element", 1, {5.0f, 0, 0}, {5.0f, 5.0f}},
        {"three elements", 3, {0.0f, 2.0f, 6.0f}, {-1.0f, 1.0f, 1.0f, 4.0f, 4.0f, 8.0f}},
        {"washout", 2, {4.0f, 0.0f}, {6.0f, 2.0f, 2.0f, -2.0f}},
    };
    for (const Case& c : cases) {
        geo_wing(0, 9, c.els, 1.5f, 1.0f, 0.0f, 2.0f, 1.0f, 1.0f);
        for (int k = 0; k < c.els; k++) v.incidence[9][k] = c.inc[k];
        load_plane_mesh(0);
        for (int st = 0; st < 2 * c.els; st++)
            EXPECT_NEAR(station_incidence(v, 9, st), c.ends[st], 1e-3f) << c.what << " station " << st;
        // neighbouring elements meet in the same section
        for (int k = 1; k < c.els; k++)
            for (int r = 0; r < 14; r++)
                for (int x = 0; x < 3; x++)
                    EXPECT_NEAR(v.a_xyz[9][2 * k - 1][r][x], v.a_xyz[9][2 * k][r][x], 1e-5f) << c.what;
    }
}

TEST_F(GeoMesh, TurningDirectionMirrorsBladeTwistButNotSweep)
{
    veh_struct& v = veh[0];
    v.num_engines = 1;
    geo_wing(0, 0, 3, 0.4f, 0.0f, 0.0f, 0.3f, 0.2f, 1.0f);
    const float inc[3] = {30.0f, 20.0f, 12.0f};
    const float sweep[3] = {0.0f, 10.0f, 25.0f};
    for (int k = 0; k < 3; k++) {
        v.incidence[0][k] = inc[k];
        v.bladesweep[0][k] = sweep[k];
    }
    v.prop_dir[0] = 1.0f;
    load_plane_mesh(0);
    const std::vector<float> right(&v.a_xyz[0][0][0][0], &v.a_xyz[0][0][0][0] + 6 * 18 * 3);
    v.prop_dir[0] = -1.0f;
    load_plane_mesh(0);
    for (int st = 0; st < 6; st++)
        for (int r : {0, 6, 7, 13}) {  // the chord line: leading and trailing edges
            const float* l = v.a_xyz[0][st][r];
            const float* rr = &right[(size_t(st) * 18 + size_t(r)) * 3];
            EXPECT_NEAR(l[0], rr[0], 1e-5f) << st << " " << r;
            EXPECT_NEAR(l[1], -rr[1], 1e-5f) << st << " " << r;
            EXPECT_NEAR(l[2], rr[2], 1e-5f) << st << " " << r;
        }
    // the root end: twist -35 degrees, seen along a chord swept by -5 degrees
    const double d2r = 3.14159265358979 / 180.0;
    EXPECT_NEAR(station_incidence(v, 0, 0), -std::atan(std::tan(35.0 * d2r) / std::cos(5.0 * d2r)) / d2r, 1e-3);
    // the swept tip trails: its chord lies back along the sweep
    EXPECT_LT(v.a_xyz[0][5][6][0], v.a_xyz[0][5][0][0]);
}

TEST_F(GeoMesh, HingeAxisOfAPartWithoutNominalSpanIsTheHingeRun)
{
    veh_struct& v = veh[0];
    geo_wing(0, 9, 2, 1.5f, 1.0f, 0.0f, 2.0f, 1.0f, 1.0f);
    v.semilen_SEG[9] = 0.0f;
    load_plane_mesh(0);
    for (int k = 0; k < 2; k++)
        for (int x = 0; x < 3; x++) {
            EXPECT_TRUE(std::isfinite(v.ca_xyz[9][2 * k][x]));
            EXPECT_FLOAT_EQ(v.ca_xyz[9][2 * k][x], v.co_xyz[9][2 * k + 1][x] - v.co_xyz[9][2 * k][x]);
        }
    EXPECT_NEAR(v.ca_xyz[9][0][0], 1.5f, 1e-5f);
}

// ---- paint coordinates ---------------------------------------------------------

TEST_F(GeoMesh, LiftingPartsMapTheirPlanViewIntoTheirRectangle)
{
    veh_struct& v = veh[0];
    geo_wing(0, 8, 2, 3.0f, -1.0f, 0.0f, 2.0f, 1.0f, -1.0f);
    geo_wing(0, 9, 2, 3.0f, 1.0f, 0.0f, 2.0f, 1.0f, 1.0f);
    geo_wing(0, 18, 2, 1.0f, 0.0f, 6.0f, 1.5f, 1.0f, 1.0f);
    geo_wing(0, 20, 1, 1.0f, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    v.num_engines = 1;
    geo_wing(0, 0, 2, 0.5f, 0.0f, 0.0f, 0.3f, 0.3f, 1.0f);
    load_plane_mesh(0);

    // the left and right wing share one painted rectangle
    for (int st = 0; st < 4; st++)
        for (int r = 0; r < 14; r++)
            for (int c = 0; c < 2; c++) EXPECT_EQ(v.st[8][st][r][c], v.st[9][st][r][c]);

    struct Case {
        const char* what;
        int part, st, r;
        float s, t;  // grid pixels over 1024 (s), 1024 or 256 (t)
    } cases[] = {
        {"wing root leading edge", 9, 0, 0, 774.0f / 1024, 0.0f},
        {"wing tip station", 9, 3, 0, (774.0f + 0.125f * 250) / 1024, 393.0f / 1024},
        {"wing root trailing edge", 9, 0, 6, 1.0f, 0.0f},
        {"wing mid-span", 9, 1, 0, (774.0f + 0.0625f * 250) / 1024, 196.5f / 1024},
        {"blade leading edge", 0, 0, 0, 16.0f / 1024, 261.0f / 1024},
        {"blade trailing edge", 0, 3, 6, 0.0f, 389.0f / 1024},
        {"misc wing root", 20, 0, 0, 0.0f, 129.0f / 256},
        {"misc wing tip", 20, 1, 6, 128.0f / 1024, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(v.st[c.part][c.st][c.r][0], c.s, 1e-5f) << c.what;
        EXPECT_NEAR(v.st[c.part][c.st][c.r][1], c.t, 1e-5f) << c.what;
    }
    // a fin's two sides lie 252 pixels apart
    for (int st = 0; st < 4; st++)
        for (int r = 0; r < 7; r++)
            EXPECT_NEAR(v.st[18][st][13 - r][0] - v.st[18][st][r][0], 252.0f / 1024, 1e-5f) << st << " " << r;
}

// A 20-station fuselage of two flat slanted plates: stations 0-11 reach from
// height 0 to 8 with arc twice their height, stations 12-19 stand upright
// from 10 to 18.
void plate_fuselage(veh_struct& v)
{
    v.part_eq[44] = 1;
    for (int s = 0; s < 20; s++)
        for (int r = 0; r < 18; r++) {
            const int k = (r < 9) ? r : 17 - r;
            const float side = (r < 9) ? 1.0f : -1.0f;
            if (s < 12) {
                v.body_Y[44][s][r] = float(8 - k);
                v.body_X[44][s][r] = side * (1.0f + std::sqrt(3.0f) * float(k));
            } else {
                v.body_Y[44][s][r] = float(18 - k);
                v.body_X[44][s][r] = 0.0f;
            }
            v.body_Z[44][s][r] = float(s);
        }
}

TEST_F(GeoMesh, BodiesUnwrapAroundTheirCentreHeight)
{
    veh_struct& v = veh[0];
    plate_fuselage(v);
    load_plane_mesh(0);

    // The centre height is 12/20 of the first twelve stations' mean (4):
    // 2.4. The low plate's arc runs from -4.8 to 11.2, the high plate's from
    // its gap to the centre, 7.6, up to 15.6.
    const float lo = -4.8f, span = 15.6f - lo;
    struct Case {
        const char* what;
        int s, r;
        float raw;
    } cases[] = {
        {"low plate top", 0, 0, 11.2f},
        {"low plate at the centre", 5, 6, 2.0f * (2.0f - 2.4f)},
        {"low plate bottom", 11, 8, lo},
        {"high plate bottom starts at the gap", 12, 8, 7.6f},
        {"high plate top", 19, 0, 15.6f},
    };
    for (const Case& c : cases) {
        const float t = (774.0f + (c.raw - lo) / span * 250.0f) / 1024.0f;
        EXPECT_NEAR(v.st[44][c.s][c.r][1], t, 1e-5f) << c.what;
        // the other side is painted 252 rows above
        EXPECT_NEAR(v.st[44][c.s][17 - c.r][1], t - 252.0f / 1024, 1e-5f) << c.what;
        // along by Z over the whole length
        EXPECT_NEAR(v.st[44][c.s][c.r][0], float(c.s) / 19.0f, 1e-5f) << c.what;
    }
}

TEST_F(GeoMesh, JetNacellesRunAlongTheirTopLine)
{
    veh_struct& v = veh[0];
    // top line: five level steps of 1, then six climbing steps of 2
    auto shape = [&](int part) {
        geo_body(0, part, 0.5f, 11.0f);
        for (int s = 0; s < 12; s++)
            for (int r = 0; r < 18; r++)
                v.body_Y[part][s][r] += (s > 5) ? std::sqrt(3.0f) * float(s - 5) : 0.0f;
    };
    v.num_engines = 2;
    v.engn_type[0] = 4;
    v.engn_type[1] = 0;
    shape(53);
    shape(54);
    load_plane_mesh(0);
    for (int s = 0; s < 12; s++) {
        const float top = (s <= 5) ? float(s) : 5.0f + 2.0f * float(s - 5);
        for (int r : {0, 4, 13}) {
            EXPECT_NEAR(v.st[53][s][r][0], (774.0f + top / 17.0f * 250.0f) / 1024.0f, 1e-5f) << s;
            EXPECT_NEAR(v.st[54][s][r][0], (774.0f + float(s) / 11.0f * 250.0f) / 1024.0f, 1e-5f) << s;
        }
    }
    // a nacelle's other side lies 126 rows above
    EXPECT_NEAR(v.st[53][3][17][1], v.st[53][3][0][1] - 126.0f / 1024, 1e-6f);
}

TEST_F(GeoMesh, GearBodiesLieAcrossTheirRectangleAndStoresInTheirOwnLayout)
{
    veh_struct& v = veh[0];
    geo_body(0, 61, 0.2f, 0.6f);
    geo_body(0, 66, 0.2f, 0.6f);
    v.wpn[5].type = 2;
    geo_round_body(v.body_X[5], v.body_Y[5], v.body_Z[5], 12, 18, 0.3f, 3.0f, -1.0f);
    load_plane_mesh(0);

    // gear body: along in t from row 392 to 520, around in s from 16 to 0
    EXPECT_NEAR(v.st[61][0][0][1], 392.0f / 1024, 1e-6f);
    EXPECT_NEAR(v.st[61][7][0][1], 520.0f / 1024, 1e-6f);
    EXPECT_NEAR(v.st[61][2][0][0], 0.0f, 1e-6f);          // top
    EXPECT_NEAR(v.st[61][2][4][0], 16.0f / 1024, 1e-6f);  // bottom
    EXPECT_NEAR(v.st[61][2][9][0], 0.0f, 1e-6f);          // top again
    for (int s = 0; s < 8; s++)
        for (int r = 0; r < 10; r++) {
            EXPECT_EQ(v.st[66][s][r][0], 0.0f);
            EXPECT_EQ(v.st[66][s][r][1], 0.0f);
        }

    float s_max = 0.0f;
    for (int s = 0; s < 12; s++)
        for (int r = 0; r < 18; r++) {
            const float ss = v.wpn_st[5][s][r][0], t = v.wpn_st[5][s][r][1];
            EXPECT_GE(ss, 0.0f);
            EXPECT_LE(ss, 0.5078125f);
            s_max = std::fmax(s_max, ss);
            if (r < 9) {
                EXPECT_GE(t, 0.515625f);
                EXPECT_LE(t, 1.0f);
            } else {
                EXPECT_GE(t, 0.0f);
                EXPECT_LE(t, 0.484375f);
            }
        }
    EXPECT_EQ(s_max, 0.5078125f);
    EXPECT_FLOAT_EQ(v.wpn_st[5][4][0][1], 1.0f);
    EXPECT_FLOAT_EQ(v.wpn_st[5][4][17][1], 0.484375f);
    EXPECT_FLOAT_EQ(v.wpn_st[5][4][8][1], 0.515625f);
}

// ---- normals ---------------------------------------------------------------------

float dot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

TEST_F(GeoMesh, WingNormalsStopAtTheEdgesAndMirrorWithTheWing)
{
    veh_struct& v = veh[0];
    geo_wing(0, 8, 2, 3.0f, -1.0f, 0.0f, 2.0f, 1.0f, -1.0f);
    geo_wing(0, 9, 2, 3.0f, 1.0f, 0.0f, 2.0f, 1.0f, 1.0f);
    load_plane_mesh(0);

    // each edge point's normal is square to the one difference it uses
    struct Case {
        int r, from, to;
    } cases[] = {{0, 0, 1}, {6, 5, 6}, {7, 7, 8}, {13, 12, 13}, {3, 3, 4}};
    for (const Case& c : cases)
        for (int st = 0; st < 4; st++) {
            const float* a = v.a_xyz[9][st][c.from];
            const float* b = v.a_xyz[9][st][c.to];
            const float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            EXPECT_NEAR(dot(v.n_xyz[9][st][c.r], d), 0.0f, 1e-5f) << c.r << " station " << st;
        }
    // not across the leading edge: point 0 and point 13 differ
    EXPECT_GT(std::fabs(v.n_xyz[9][1][0][1] - v.n_xyz[9][1][13][1]), 0.1f);

    for (int st = 0; st < 4; st++)
        for (int r = 0; r < 14; r++) {
            const float* n = v.n_xyz[9][st][r];
            EXPECT_NEAR(dot(n, n), 1.0f, 1e-5f);
            // mirror image across the centre line
            EXPECT_NEAR(v.n_xyz[8][st][r][0], -n[0], 1e-5f) << st << " " << r;
            EXPECT_NEAR(v.n_xyz[8][st][r][1], n[1], 1e-5f) << st << " " << r;
            EXPECT_NEAR(v.n_xyz[8][st][r][2], n[2], 1e-5f) << st << " " << r;
        }
}

TEST_F(GeoMesh, BodyNormalsOfCollapsedRingsFaceUpAndTheFirstRingIsFlat)
{
    veh_struct& v = veh[0];
    // a cone: radius growing along the body; a body shrunk to a point
    geo_body(0, 45, 1.0f, 6.0f);
    for (int s = 0; s < 12; s++)
        for (int r = 0; r < 18; r++) {
            v.body_X[45][s][r] *= 0.2f + 0.1f * float(s);
            v.body_Y[45][s][r] *= 0.2f + 0.1f * float(s);
        }
    v.part_eq[46] = 1;
    load_plane_mesh(0);

    for (int s = 0; s < 12; s++)
        for (int r = 0; r < 18; r++) {
            const float* n = v.n_xyz[46][s][r];
            EXPECT_EQ(n[0], 0.0f);
            EXPECT_EQ(n[1], 1.0f);
            EXPECT_EQ(n[2], 0.0f);
        }
    // the first ring takes its along difference from ring 1 to ring 1 in X
    // and Y, so its normals lie square to the body's axis even on a cone;
    // the next ring leans with the cone
    for (int r = 1; r < 8; r++) {
        EXPECT_EQ(v.n_xyz[45][0][r][2], 0.0f) << r;
        EXPECT_GT(std::fabs(v.n_xyz[45][1][r][2]), 0.05f) << r;
    }
}

// ---- unusable designs -------------------------------------------------------------

TEST_F(GeoMesh, UnusableDesignsStayInsideTheArraysAndGiveFiniteCoordinates)
{
    veh_struct& v = veh[0];
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    geo_wing(0, 9, 2, 3.0f, 1.0f, 0.0f, 2.0f, 1.0f, 1.0f);
    v.els[9] = 40;                                           // more elements than the record holds
    geo_wing(0, 10, 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);  // no chord, no span
    v.els[11] = -3;
    v.part_eq[11] = 1;
    geo_body(0, 45, 1.0f, 2.0f);
    v.body_X[45][3][2] = inf;
    v.body_Y[45][4][5] = nan;
    v.body_Z[45][0][0] = 3.0e38f;
    v.part_eq[46] = 1;  // all zero: every range empty
    v.wpn[2].type = 1;  // a store without outline
    load_plane_mesh(0);

    // 40 elements build 10: 20 stations
    EXPECT_NE(v.a_xyz[9][19][0][0], kGeoMark);
    EXPECT_TRUE(part_untouched(v, 11));
    for (int part : {9, 10, 46})
        for (int s = 0; s < 20; s++)
            for (int r = 0; r < 14; r++) {
                EXPECT_TRUE(std::isfinite(v.st[part][s][r][0]) && std::isfinite(v.st[part][s][r][1])) << part;
                EXPECT_TRUE(std::isfinite(v.n_xyz[part][s][r][0])) << part;
            }
    for (int s = 0; s < 12; s++)
        for (int r = 0; r < 18; r++) {
            EXPECT_EQ(v.st[46][s][r][0], 522.0f / 1024) << s << " " << r;
            EXPECT_EQ(v.wpn_st[2][s][r][0], 0.0f);
            EXPECT_EQ(v.wpn_st[2][s][r][1], (r < 9) ? 0.515625f : 0.0f);
            for (int x = 0; x < 3; x++) EXPECT_TRUE(std::isfinite(v.n_xyz[45][s][r][x])) << s << " " << r;
        }
}

}  // namespace
