// Deployable panels and gear legs read back through feedback mode: hinge
// points between chord points, panels turned about their hinge lines (numpy
// Rodrigues rotations, tests/aircraft_draw/parts/hinge_reference.py), both
// windings; struts, tyre arrangements, steering and skid tilt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/aircraft_draw/ad_draw_fixture.h"
#include "tests/support/outside_program.h"

namespace {

// Draws deployable panels and gear legs in feedback mode and looks for expected points among the
// vertices that come back. Panel tests build a pair of wings, call draw_sbrk directly and compare
// with mesh points or with rotations worked out by numpy. Gear tests fill in the leg data by hand,
// draw the whole part and split the result into strut and tyres by drawing order. Aircraft data
// and OpenGL state are global, so the fixtures set up the aircraft before each test, and a test
// that changes culling puts it back.
class PanelDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so nothing below is
        // reached without a context.
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        geo_wing(0, 8, 2, 2.0f, -1.0f, 0.0f, 2.0f, 1.5f, -1.0f);
        geo_wing(0, 9, 2, 2.0f, 1.0f, 0.0f, 2.0f, 1.5f, 1.0f);
        // The mesh is built from the numbers geo_wing stores, so this has to follow both wings.
        load_plane_mesh(0);
    }
    // Read-only view of the mesh for expected values; it refers to the live aircraft and is no
    // copy.
    const veh_struct& v = veh[0];
};

// Weighted sum of two points. The result lies on the line between them only if ra and rb add up to
// one.
std::vector<float> mix(const float* a, const float* b, float ra, float rb)
{
    return {ra * a[0] + rb * b[0], ra * a[1] + rb * b[1], ra * a[2] + rb * b[2]};
}

// numpy's turn of point pt about the line through h along a, by deg.
std::vector<float> turned(const float* pt, const float* h, const float* a, float deg)
{
    char q[256];
    // Nine significant digits bring a float back unchanged. A number takes at most 15 characters,
    // so ten with their spaces need 160 bytes with the terminator.
    std::snprintf(q, sizeof q, "%.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g", pt[0], pt[1], pt[2], h[0], h[1],
                  h[2], a[0], a[1], a[2], deg);
    const auto rows = outside_rows(python_reference("tests/aircraft_draw/parts/hinge_reference.py", {q}));
    // If the script gives no usable row, the point returned is far from the aircraft, so a check
    // that it was drawn fails instead of reading a missing row.
    if (rows.size() != 1 || rows[0].size() != 3) return {1e9f, 1e9f, 1e9f};
    return {float(rows[0][0]), float(rows[0][1]), float(rows[0][2])};
}

TEST_F(PanelDraw, AFractionalChordPointPutsTheHingeBetweenTwoPoints)
{
    // The third argument is the first of the two stations, here 0 and 1. Chord position 4.25 means
    // a quarter of the way from point 4 to point 5, hence weights 0.75 and 0.25; at angle zero the
    // far edge stays on point 5.
    const auto pts = draw_points(fb_capture([] { draw_sbrk(0, 9, 0, 4.25f, +1, 0.0f); }));
    for (int s : {0, 1}) {
        EXPECT_TRUE(draw_has(pts, mix(v.a_xyz[9][s][4], v.a_xyz[9][s][5], 0.75f, 0.25f).data())) << s;
        EXPECT_TRUE(draw_has(pts, v.a_xyz[9][s][5]));
        EXPECT_FALSE(draw_has(pts, v.a_xyz[9][s][4]));
    }
}

TEST_F(PanelDraw, PanelsTurnAboutTheirHingeLinesMirroredOnTheLeft)
{
    struct Case {
        int en;
        float fr;
        int dir;
        int hinge, far;
    };
    // yaw-brake halves, and a slat that hinges at the leading edge
    const Case cases[] = {{9, 5.0f, +1, 5, 6}, {8, 5.0f, +1, 5, 6}, {9, 8.0f, -1, 8, 7}, {9, 11.0f, +1, 0, 12}};
    // The panel runs from chord point fr to the next one in direction dir: 5 with +1 ends at 6, 8
    // with -1 ends at 7. The last row starts at 11 and ends at 12 but turns about point 0.
    for (const Case& c : cases) {
        const float ang = 30.0f;
        const auto pts = draw_points(fb_capture([&] { draw_sbrk(0, c.en, 2, c.fr, c.dir, ang); }));
        float axis[3];
        // The axis runs along the hinge from station 2 to station 3, so it follows the wing's own
        // sweep and taper. It is not of unit length.
        for (int i = 0; i < 3; i++) axis[i] = v.a_xyz[c.en][3][c.hinge][i] - v.a_xyz[c.en][2][c.hinge][i];
        const int near = int(c.fr);
        for (int s : {2, 3}) {
            // Both stations turn about the same line, so the station 2 hinge point serves for
            // each. The factor lat_sign gives the turn its direction for the wing's side.
            const auto want = turned(v.a_xyz[c.en][s][c.far], v.a_xyz[c.en][2][c.hinge], axis, ang * v.lat_sign[c.en]);
            EXPECT_TRUE(draw_has(pts, want.data(), 3e-4f)) << c.en << " " << c.fr << " station " << s;
            // Only a panel hinged at its near edge keeps that edge in place; the slat's near edge,
            // point 11, turns as well.
            if (c.hinge == near) {
                EXPECT_TRUE(draw_has(pts, v.a_xyz[c.en][s][near])) << c.fr;
            }
        }
    }
}

TEST_F(PanelDraw, APanelShowsFromBothSides)
{
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Culling removes one winding before feedback. A panel is four triangles, two of each winding,
    // so two must be left whichever winding counts as front.
    for (GLenum face : {GL_CW, GL_CCW}) {
        glFrontFace(face);
        EXPECT_EQ(draw_polys(fb_capture([] { draw_sbrk(0, 9, 0, 5.0f, +1, 20.0f); })), 2);
    }
    // The context outlives the test, so front face and culling go back to what later draws expect.
    glFrontFace(GL_CW);
    glDisable(GL_CULL_FACE);
}

// One gear leg (67) hanging 2 m under its attach point, tyre radius 0.5 m.
class GearDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        veh_struct& v = veh[0];
        // All six legs get the same data, so a test can draw another leg, such as 69, without more
        // setup.
        for (int g = 67; g <= 72; g++) {
            v.Yarm[g] = 1.0f;
            v.gear_ynodef[g] = -1.0f;
            v.gear_type[g] = 2;
            v.tire_radius[g] = 0.5f;
            v.tire_swidth[g] = 0.06f;
        }
        // Legs 69 and 70 stand 4 m behind the others, which gives the skid tilt its base length.
        v.gear_znodef[69] = v.gear_znodef[70] = v.Zarm[69] = v.Zarm[70] = 4.0f;
    }
    std::vector<fb_prim> leg(int g = 67) { return draw_part(0, g); }
};

// The strut is the first sixteen polygons (the eight quads of one strip, as
// triangles).
std::vector<fb_prim> strut_of(const std::vector<fb_prim>& prims)
{
    std::vector<fb_prim> out;
    // Relies on the strut being drawn before the tyres. With fewer than sixteen polygons the list
    // is just shorter, so callers that need them all check the size.
    for (const fb_prim& p : prims)
        if (p.kind == fb_prim::POLYGON && out.size() < 16) out.push_back(p);
    return out;
}

float strut_radius(const std::vector<fb_prim>& prims)
{
    float r = 0.0f;
    // Distance from the vertical line x = z = 0, which is the radius only for an upright leg
    // standing on that line.
    for (const draw_pt& p : draw_points(strut_of(prims))) r = std::max(r, std::hypot(p.x, p.z));
    return r;
}

TEST_F(GearDraw, TheStrutIsAFifthOfTheTyreWithinItsHalfWidthAndASkidKeepsTheRadius)
{
    // The strut radius is the smaller of a fifth of the tyre radius and tire_swidth. With 0.5 m
    // that is min(0.1, 0.06) = 0.06, and once tire_swidth is 0.2 it is 0.1. Type 1 takes the full
    // 0.5.
    EXPECT_NEAR(strut_radius(leg()), 0.06f, 1e-3f);
    veh[0].tire_swidth[67] = 0.2f;
    EXPECT_NEAR(strut_radius(leg()), 0.1f, 1e-3f);
    veh[0].tire_swidth[67] = 0.06f;
    veh[0].gear_type[67] = 1;
    EXPECT_NEAR(strut_radius(leg()), 0.5f, 1e-3f);
    // Sixteen polygons are the strut alone: types 1 and 0 have no tyres.
    EXPECT_EQ(draw_polys(leg()), 16);
    veh[0].gear_type[67] = 0;
    EXPECT_EQ(draw_polys(leg()), 16);
}

TEST_F(GearDraw, TheStrutTakesItsStripOfThePaint)
{
    const auto strut = draw_points(strut_of(leg()));
    // Sixteen triangles of three corners.
    ASSERT_EQ(strut.size(), 48u);
    float s0 = 1, s1 = 0, t0 = 1, t1 = 0;
    for (const draw_pt& p : strut) {
        // The limits start inverted so the first vertex sets them. One texel is about 0.001 here,
        // so the 1e-6 tolerance catches a shift of a single row or column.
        s0 = std::min(s0, p.s), s1 = std::max(s1, p.s), t0 = std::min(t0, p.t), t1 = std::max(t1, p.t);
        // the attach end (y = 1) takes the upper row of texels
        EXPECT_NEAR(p.t, p.y > 0.0f ? 131.0f / 1024.0f : 259.0f / 1024.0f, 1e-6f);
    }
    EXPECT_NEAR(s0, 0.0f, 1e-6f);
    EXPECT_NEAR(s1, 16.0f / 1024.0f, 1e-6f);
}

TEST_F(GearDraw, TyreArrangementsByTypeLieSymmetricAboutTheCentreLine)
{
    veh[0].gear_type[67] = 2;
    // Polygons of one tyre, taken from the single-tyre type with the strut removed; the other
    // types are counted in this unit.
    const int one = draw_polys(leg()) - 16;
    ASSERT_GT(one, 0);
    const int tyres[9] = {0, 0, 1, 2, 2, 4, 6, 4, 6};
    for (int type = 0; type <= 9; type++) {
        veh[0].gear_type[67] = type;
        const auto prims = leg();
        // Type 9 lies beyond the table and must draw the strut alone, so it is caught before the
        // table is indexed. Type 6, for example, expects six times the single tyre.
        EXPECT_EQ(draw_polys(prims) - 16, one * (type <= 8 ? tyres[type] : 0)) << "type " << type;
        float lo = 0.0f, hi = 0.0f;
        for (const draw_pt& p : draw_points(prims)) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        EXPECT_NEAR(lo, -hi, 1e-3f) << "type " << type;
    }
}

TEST_F(GearDraw, SteeringTurnsTyresNotTheStrut)
{
    veh[0].gear_type[67] = 4;
    const auto straight = leg();
    flt[0].tire_steer[67] = 30.0f;
    const auto steered = leg();
    const auto a = draw_points(straight), b = draw_points(steered);
    // Equal counts let the vertices be compared by index: the first 48 belong to the strut, the
    // rest to the tyres.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < 48; i++) EXPECT_NEAR(a[i].x, b[i].x, 1e-4f);
    // tandem tyres 0.6 m ahead and behind swing sideways
    float wide_a = 0, wide_b = 0;
    for (size_t i = 48; i < a.size(); i++) wide_a = std::max(wide_a, a[i].x), wide_b = std::max(wide_b, b[i].x);
    // A tyre centre 0.6 m from the leg moves 0.6 * sin 30 = 0.3 m sideways, clear of the 0.2 m
    // asked for.
    EXPECT_GT(wide_b, wide_a + 0.2f);
}

// A gear body for leg 67 by hand: one marked point 1 m ahead of the wheel.
TEST_F(GearDraw, SkidLegsTiltTowardsTheRearLegsUnlessLevelWithThem)
{
    veh_struct& v = veh[0];
    // Body 61 is drawn with leg 67 and body 63 with leg 69. Both get the same grid, so one marked
    // point serves for both legs.
    for (int body : {61, 63}) {
        v.part_eq[body] = 1;
        draw_hand_grid(0, body, 8, 10);
        for (int s = 0; s < 8; s++)
            for (int r = 0; r < 10; r++) v.a_xyz[body][s][r][0] *= 0.1f;
    }
    const float mark[3] = {v.a_xyz[61][3][0][0], v.a_xyz[61][3][0][1], v.a_xyz[61][3][0][2]};
    v.is_skid_gear = 1;
    v.gear_type[67] = 1;
    v.gear_ynodef[69] = -2.0f;  // 1 m lower over 4 m
    const float tilt = std::atan(1.0f / 4.0f);
    // turned by the tilt about +x (the leg pitches nose down towards the lower rear leg)
    const float c = std::cos(tilt), s = std::sin(tilt);
    // The body turns about the wheel end at y = -1, so the offset is rotated first and moved
    // afterwards. The tilt is about 14 degrees, with cosine 0.970 and sine 0.243.
    const float want[3] = {mark[0], -1.0f + mark[1] * c - mark[2] * s, mark[1] * s + mark[2] * c};
    EXPECT_TRUE(draw_has(draw_points(leg()), want)) << "tilted";
    const float rear[3] = {mark[0], -2.0f + mark[1], 4.0f + mark[2]};
    EXPECT_TRUE(draw_has(draw_points(leg(69)), rear)) << "rear legs are not tilted";
    const float level[3] = {mark[0], -1.0f + mark[1], mark[2]};
    // The height difference of 1 m stays while the distance becomes zero, so a plain quotient
    // would divide by zero. Zarm[69] is still 4, so the distance must come from gear_znodef.
    v.gear_znodef[69] = v.gear_znodef[67];
    const auto flat = draw_points(leg());
    for (const draw_pt& p : flat) ASSERT_TRUE(std::isfinite(p.y));
    EXPECT_TRUE(draw_has(flat, level)) << "no tilt at zero distance";
}

}  // namespace
