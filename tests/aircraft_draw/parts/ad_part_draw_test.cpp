// One part drawn in its body frame, read back through feedback mode: wing
// sections closed or cut at the hinge, surfaces turned about their hinge
// lines (checked against numpy's Rodrigues rotation in
// tests/aircraft_draw/parts/hinge_reference.py), front faces, blades, lost flaps,
// deployable panels, the fuselage's inner skin and the texture units.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/aircraft_draw/ad_draw_fixture.h"
#include "tests/support/outside_program.h"

namespace {

// Wing 1 left (8) and right (9), three elements of 1.5 m from x = +-1,
// chord 2 m, built by the geometry build.
class PartDraw : public ::testing::Test {
protected:
    // Also called by hand inside a test to start again from an unchanged wing.
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        geo_wing(0, 8, 3, 1.5f, -1.0f, 0.0f, 2.0f, 2.0f, -1.0f);
        geo_wing(0, 9, 3, 1.5f, 1.0f, 0.0f, 2.0f, 2.0f, 1.0f);
        // The side flag is set before the mesh is built, so the build already sees slot 8 as a
        // left wing.
        veh[0].is_left[8] = 1;
        load_plane_mesh(0);
    }
    const veh_struct& v = veh[0];
    // Writable, unlike v: tests set deflections and failures through it between draws.
    flt_struct& f = flt[0];
};

// Points turned about hinge lines by numpy: one query "P H A deg" a line.
std::vector<std::vector<double>> hinge_turned(const std::vector<std::string>& queries)
{
    // The whole batch goes to one run of the script, with one row expected for each query in the
    // same order. Callers check the row count before they index the result.
    return outside_rows(python_reference("tests/aircraft_draw/parts/hinge_reference.py", queries));
}

std::string hinge_query(const float* p, const float* h, const float* a, float deg)
{
    char buf[256];
    // The order is point, hinge point, axis, angle, as the script reads it. Nine digits keep each
    // float exact, and the longest line fits in 160 bytes.
    std::snprintf(buf, sizeof buf, "%.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g", p[0], p[1], p[2], h[0], h[1],
                  h[2], a[0], a[1], a[2], deg);
    return buf;
}

// Polygons whose window winding is counter-clockwise, and all polygons.
std::pair<int, int> ccw_of(const std::vector<fb_prim>& prims)
{
    int ccw = 0, all = 0;
    for (const fb_prim& p : prims) {
        if (p.kind != fb_prim::POLYGON || p.v.size() < 3) continue;
        // Sum of cross products round the outline, twice the signed area. With y upwards, (0,0),
        // (1,0), (0,1) gives 0 + 1 + 0 = 1, which is positive and so counter-clockwise. A polygon
        // of no area counts in the total only.
        double a = 0.0;
        for (size_t i = 0; i < p.v.size(); i++) {
            const fb_vertex& u = p.v[i];
            const fb_vertex& w = p.v[(i + 1) % p.v.size()];
            a += double(u.x) * w.y - double(w.x) * u.y;
        }
        ccw += a > 0.0 ? 1 : 0;
        all++;
    }
    return {ccw, all};
}

TEST_F(PartDraw, ControlsAtZeroCloseTheSectionAndADeflectionCutsAtTheHinge)
{
    // the middle element (stations 2, 3) has no caps to share its points
    f.ail1_def[9] = 0.0f;
    // The element has an aileron but no deflection. Its section must then run to the trailing edge
    // points 6 and 7 without using the cut points 5 and 8.
    veh[0].ail1[9][1] = 1;
    auto pts = draw_points(draw_part(0, 9));
    for (int s : {2, 3}) {
        EXPECT_TRUE(draw_has(pts, v.a_xyz[9][s][6]));
        EXPECT_TRUE(draw_has(pts, v.a_xyz[9][s][7]));
        EXPECT_FALSE(draw_has(pts, v.a_xyz[9][s][5]));
        EXPECT_FALSE(draw_has(pts, v.a_xyz[9][s][8]));
    }

    // every element turned, so that no neighbour keeps a trailing edge there
    f.ail1_def[9] = 12.0f;
    veh[0].ail1[9][0] = veh[0].ail1[9][2] = 1;
    pts = draw_points(draw_part(0, 9));
    std::vector<std::string> q;
    for (int s : {2, 3})
        for (int r : {5, 6, 7, 8}) q.push_back(hinge_query(v.a_xyz[9][s][r], v.co_xyz[9][2], v.ca_xyz[9][2], -12.0f));
    const auto want = hinge_turned(q);
    // Without this check, an empty reply from the script would pass the loop below with nothing
    // compared.
    ASSERT_EQ(want.size(), q.size());
    for (const auto& w : want) {
        const float xyz[3] = {float(w[0]), float(w[1]), float(w[2])};
        EXPECT_TRUE(draw_has(pts, xyz, 1e-4f + 2e-4f)) << w[0] << " " << w[1] << " " << w[2];
    }
    // the skin closes across the hinge; the trailing edge left its place
    EXPECT_TRUE(draw_has(pts, v.a_xyz[9][2][5]));
    EXPECT_TRUE(draw_has(pts, v.a_xyz[9][2][8]));
    EXPECT_FALSE(draw_has(pts, v.a_xyz[9][2][6]));
}

TEST_F(PartDraw, AFlapOutranksTheAileronAndTheLeftSideTurnsTheOtherWay)
{
    for (int en : {8, 9}) {
        // Both surfaces claim the same element with different angles, so the drawn position shows
        // which one was used.
        veh[0].ail1[en][1] = veh[0].flap[en][1] = 1;
        f.ail1_def[en] = 12.0f;
        f.flap_def[en] = 20.0f;
    }
    std::vector<std::string> q;
    for (int en : {8, 9})
        q.push_back(hinge_query(v.a_xyz[en][2][6], v.co_xyz[en][2], v.ca_xyz[en][2], 20.0f * v.lat_sign[en]));
    const auto want = hinge_turned(q);
    ASSERT_EQ(want.size(), 2u);
    for (int i = 0; i < 2; i++) {
        const float xyz[3] = {float(want[i][0]), float(want[i][1]), float(want[i][2])};
        EXPECT_TRUE(draw_has(draw_points(draw_part(0, 8 + i)), xyz, 3e-4f)) << "slot " << 8 + i;
    }
}

TEST_F(PartDraw, RightSideIsDrawnCounterClockwiseAndTheFrontFaceComesBackClockwise)
{
    // With culling on, the counts also show that the front face is switched for each side: both
    // wings come back although their windings are opposite.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const auto right = ccw_of(draw_part(0, 9));
    const auto left = ccw_of(draw_part(0, 8));
    // Culling goes off before the assertions, since a failed ASSERT leaves the test at once and
    // would keep it on for later ones.
    glDisable(GL_CULL_FACE);
    ASSERT_GT(right.second, 0);
    ASSERT_GT(left.second, 0);
    EXPECT_EQ(right.first, right.second);
    EXPECT_EQ(left.first, 0);
    // Zero is neither GL_CW nor GL_CCW, so a query that writes nothing cannot pass.
    GLint face = 0;
    glGetIntegerv(GL_FRONT_FACE, &face);
    EXPECT_EQ(face, GL_CW);
}

TEST_F(PartDraw, ALostLeftFlapLeavesItsCutAndCapsAndTheRightFlapStays)
{
    for (int en : {8, 9}) {
        // Each element gets the flap, so no plain neighbour draws a trailing edge at a shared
        // station.
        for (int el = 0; el < 3; el++) veh[0].flap[en][el] = 1;
        f.flap_def[en] = 15.0f;
    }
    // Status 6 in entry 28 takes away the flap of slot 8 and leaves slot 9 alone.
    f.fail_stat[28] = 6;
    const auto left_prims = draw_part(0, 8);
    const auto left = draw_points(left_prims);
    // no flap surface at its tip station, the root cap triangle 8-7-5 unturned
    EXPECT_FALSE(draw_has(left, v.a_xyz[8][1][6]));
    EXPECT_TRUE(draw_has(left, v.a_xyz[8][1][5]));
    bool cap = false;
    for (const fb_prim& p : left_prims) {
        if (p.kind != fb_prim::POLYGON || p.v.size() != 3) continue;
        const draw_pt a = draw_metres(p.v[0]), b = draw_metres(p.v[1]), c = draw_metres(p.v[2]);
        const std::vector<draw_pt> tri{a, b, c};
        // The three corners are looked up in any order. The mesh points differ, so finding all
        // three among three vertices means this triangle is the cap.
        cap = cap || (draw_has(tri, v.a_xyz[8][0][8]) && draw_has(tri, v.a_xyz[8][0][7]) &&
                      draw_has(tri, v.a_xyz[8][0][5]));
    }
    EXPECT_TRUE(cap);

    const auto right = draw_points(draw_part(0, 9));
    // Station 1 is the outer end of the first element, whose hinge is stored at index 0. The flap
    // there must still turn by its full 15 degrees.
    const auto want = hinge_turned({hinge_query(v.a_xyz[9][1][6], v.co_xyz[9][0], v.ca_xyz[9][0], 15.0f)});
    ASSERT_EQ(want.size(), 1u);
    const float xyz[3] = {float(want[0][0]), float(want[0][1]), float(want[0][2])};
    EXPECT_TRUE(draw_has(right, xyz, 3e-4f));
}

TEST_F(PartDraw, FlapTypeFiveLeavesARetractedCopy)
{
    for (int el = 0; el < 3; el++) veh[0].flap[9][el] = 1;
    f.flap_def[9] = 25.0f;
    // Shows first that a deflected flap leaves its retracted place empty; otherwise the check
    // after the type change would prove nothing.
    EXPECT_FALSE(draw_has(draw_points(draw_part(0, 9)), v.a_xyz[9][2][6]));
    veh[0].flap_type = 5;
    EXPECT_TRUE(draw_has(draw_points(draw_part(0, 9)), v.a_xyz[9][2][6]));
}

TEST_F(PartDraw, PanelsShowByKindAndThreshold)
{
    // Polygon count of the bare wing, taken before any row sets a flag, as the base for each
    // comparison.
    const int plain = draw_polys(draw_part(0, 9));
    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so the value comes in as a
        // parameter.
        void (*set)(veh_struct&, flt_struct&, float);
        float value;
        int extra_panels;
    };
    // Spoilers show even at zero deflection. The other kinds must be above 0.01: exactly 0.01
    // draws nothing, 0.02 does. A yaw brake counts as two panels, one for each half.
    const Case cases[] = {
        {"spoiler at zero", [](veh_struct& a, flt_struct&, float) { a.spo1[9][1] = 1; }, 0.0f, 1},
        {"second spoiler at zero", [](veh_struct& a, flt_struct&, float) { a.spo2[9][1] = 1; }, 0.0f, 1},
        {"yaw brake at 0.01", [](veh_struct& a, flt_struct& b, float x) { a.yawb[9][1] = 1; b.yawb_def[9] = x; }, 0.01f, 0},
        {"yaw brake above", [](veh_struct& a, flt_struct& b, float x) { a.yawb[9][1] = 1; b.yawb_def[9] = x; }, 0.02f, 2},
        {"speed brake at 0.01", [](veh_struct& a, flt_struct& b, float x) { a.sbrk[9][1] = 1; b.sbrk_rat = x; }, 0.01f, 0},
        {"speed brake above", [](veh_struct& a, flt_struct& b, float x) { a.sbrk[9][1] = 1; b.sbrk_rat = x; }, 0.02f, 1},
        {"slat at 0.01", [](veh_struct& a, flt_struct& b, float x) { a.slat[9][1] = 1; b.slat_rat = x; }, 0.01f, 0},
        {"slat above", [](veh_struct& a, flt_struct& b, float x) { a.slat[9][1] = 1; b.slat_rat = x; }, 0.02f, 1},
    };
    for (const Case& c : cases) {
        // Rebuilds the wing for each row. Otherwise the spoiler flag of the first row would still
        // be set and add its four triangles to the later counts.
        SetUp();
        c.set(veh[0], flt[0], c.value);
        veh[0].sbrk_up = 60.0f;
        // a panel is a strip of four triangles
        EXPECT_EQ(draw_polys(draw_part(0, 9)), plain + 4 * c.extra_panels) << c.name;
    }
}

TEST_F(PartDraw, SmallSweepDihedralAndIncidenceChangesAreNotApplied)
{
    const auto base = draw_points(draw_part(0, 9));
    // All three changes sit right at the limit, one of them negative, and must be left out
    // together.
    f.foil_swe_inc[9] = 0.01f;
    f.foil_dih_inc[9] = -0.01f;
    f.elem_inc_inc[9][1] = 0.01f;
    const auto small = draw_points(draw_part(0, 9));
    ASSERT_EQ(small.size(), base.size());
    for (size_t i = 0; i < base.size(); i++) {
        // Compared exactly, without a tolerance: a change that is skipped takes the same
        // arithmetic and gives the same floats.
        EXPECT_EQ(small[i].x, base[i].x);
        EXPECT_EQ(small[i].z, base[i].z);
    }
    f.foil_swe_inc[9] = 5.0f;
    // Station 5 is the wing tip, where a sweep of 5 moves the trailing edge furthest from its
    // built place.
    EXPECT_FALSE(draw_has(draw_points(draw_part(0, 9)), v.a_xyz[9][5][6]));
}

TEST_F(PartDraw, AZeroHingeAxisDrawsTheSurfaceUnturned)
{
    veh[0].ail1[9][1] = 1;
    f.ail1_def[9] = 10.0f;
    // Cleared after the mesh is built, which would otherwise fill the axis in again. An axis of
    // zero length has no direction, so the surface must stay where it was built despite the 10
    // degree deflection.
    for (int i = 0; i < 3; i++) veh[0].ca_xyz[9][2][i] = 0.0f;
    const auto pts = draw_points(draw_part(0, 9));
    EXPECT_TRUE(draw_has(pts, v.a_xyz[9][2][6]));
    EXPECT_TRUE(draw_has(pts, v.a_xyz[9][3][7]));
}

TEST_F(PartDraw, SlotsWithoutADrawingDrawNothing)
{
    // Slot 61 gets a real mesh and is marked as fitted, so drawing nothing comes from the slot
    // itself and not from missing data.
    draw_hand_grid(0, 61, 8, 10);
    veh[0].part_eq[61] = 1;
    // -1 and 200 check that a slot number out of range is turned away and not used as an index.
    for (int en : {61, 66, 73, -1, 200}) EXPECT_EQ(draw_polys(draw_part(0, en)), 0) << en;
    // Proves that the fixture can draw at all, so the zeros above mean something.
    EXPECT_GT(draw_polys(draw_part(0, 9)), 0);
}

// The buffers hold what the calls vertex by vertex send: every primitive of a
// wing in several states, a pylon and a fuselage with its inner skin comes
// back the same, lit colour and coordinate included; a mesh changed after a
// draw is drawn changed.
TEST_F(PartDraw, BuffersDrawWhatTheCallsVertexByVertexDraw)
{
    geo_wing(0, 28, 2, 1.0f, 2.0f, 0.5f, 1.0f, 1.0f, 1.0f);
    geo_body(0, 44, 1.5f, 8.0f);
    load_plane_mesh(0);
    // Aileron, spoiler and flap sit on different elements, so one wing goes through each of these
    // drawing paths in a single draw.
    veh[0].ail1[9][0] = veh[0].flap[9][2] = veh[0].spo1[9][1] = 1;
    veh[0].flap_type = 5;
    // Lighting is on so that the colours read back depend on the normals, which bare positions
    // would not check.
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_ON);
    glColor3f(0.8f, 0.6f, 0.4f);
    struct State {
        float ail, flap, spo, inc;
    };
    // Draws the same part from the buffers and then call by call. The switch is left on, so the
    // draws that follow use the buffers again.
    auto both = [&](int part) {
        ad_mesh_arrays_use(1);
        const auto arrays = draw_part(0, part);
        ad_mesh_arrays_use(0);
        const auto calls = draw_part(0, part);
        ad_mesh_arrays_use(1);
        return std::make_pair(arrays, calls);
    };
    // The states are plain, aileron alone, flap with spoiler, and a mix with 3 of incidence, which
    // is well above the limit below which it is skipped.
    for (const State& st : {State{0, 0, 0, 0}, State{12, 0, 0, 0}, State{0, 25, 8, 0}, State{-5, 10, 0, 3}}) {
        f.ail1_def[9] = st.ail;
        f.flap_def[9] = st.flap;
        f.spo1_def[9] = st.spo;
        f.elem_inc_inc[9][1] = st.inc;
        const auto r = both(9);
        // Two empty lists would compare as equal, so something must have been drawn first.
        EXPECT_GT(draw_polys(r.first), 0);
        EXPECT_TRUE(draw_same(r.first, r.second)) << st.ail << " " << st.flap << " " << st.spo << " " << st.inc;
    }
    for (int part : {28, 44}) {
        const auto r = both(part);
        EXPECT_GT(draw_polys(r.first), 0) << part;
        EXPECT_TRUE(draw_same(r.first, r.second)) << part;
    }

    // every way the mesh is written is seen at the next draw: the geometry
    // build, a write by hand that says so, and a dihedral set on its own
    // (which the caps' normals follow)
    veh[0].body_Y[44][3][4] += 0.5f;
    load_plane_mesh(0);
    // Copied after the rebuild, because the build replaces the mesh point with one made from
    // body_Y.
    const float built[3] = {v.a_xyz[44][3][4][0], v.a_xyz[44][3][4][1], v.a_xyz[44][3][4][2]};
    EXPECT_TRUE(draw_has(draw_points(draw_part(0, 44)), built));
    veh[0].a_xyz[44][3][4][1] += 0.5f;
    // A direct write to a_xyz goes past the build, so this call is what makes the next draw pick
    // it up.
    ad_mesh_changed(0);
    const float moved[3] = {v.a_xyz[44][3][4][0], v.a_xyz[44][3][4][1], v.a_xyz[44][3][4][2]};
    EXPECT_TRUE(draw_has(draw_points(draw_part(0, 44)), moved));
    // Set with neither a rebuild nor ad_mesh_changed: the buffered draw has to notice the new
    // dihedral by itself to match the calls.
    veh[0].dihed1[28] = 7.0f;
    const auto r = both(28);
    EXPECT_TRUE(draw_same(r.first, r.second)) << "a new dihedral";
    // Lighting goes off again, as the state is shared with the tests that follow.
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_ON);
}

// Blades of propeller 0 by hand: two stations a blade.
class BladeDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        veh[0].els[0] = 1;
        draw_hand_grid(0, 0, 2, 14);
        veh[0].num_blades[0] = 1.0f;
        veh[0].prop_dir[0] = 1.0f;
        // Below the limit of 15 radians a second, so the blade shows unless a test raises the
        // speed.
        flt[0].POINT_tac_rad[0] = 10.0f;
    }
};

TEST_F(BladeDraw, BladesShowUpToFifteenRadiansASecondByTheirCount)
{
    // With one blade set by the fixture, this is the polygon count of a single blade.
    const int one = draw_polys(draw_part(0, 0));
    ASSERT_GT(one, 0);
    struct Case {
        float blades, tac;
        int copies;
    };
    // The limit of 15 is itself still drawn. A fractional count rounds up, so 2.5 blades give
    // three copies, and a count of zero draws none.
    const Case cases[] = {{1.0f, 15.0f, 1}, {1.0f, 15.01f, 0}, {0.0f, 5.0f, 0}, {2.5f, 5.0f, 3}, {4.0f, 5.0f, 4}};
    for (const Case& c : cases) {
        veh[0].num_blades[0] = c.blades;
        flt[0].POINT_tac_rad[0] = c.tac;
        EXPECT_EQ(draw_polys(draw_part(0, 0)), one * c.copies) << c.blades << " at " << c.tac;
    }
}

TEST_F(BladeDraw, CoordinatesReachEveryEnabledUnitExceptOnBlades)
{
    // Needs a second texture unit and the entry point that sends coordinates to it.
    if (ren.num_tex_units < 2 || !glMultiTexCoord2fvARB) GTEST_SKIP() << "one texture unit";
    OGL_setstate(OGL_FOG_OFF, 2, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_ON);
    ASSERT_EQ(num_texes, 2);
    // Reads the current coordinate of unit 1, which keeps the last value sent, then selects unit 0
    // again so that the query does not redirect later calls.
    auto unit1 = [] {
        float st[4] = {0, 0, 0, 0};
        glActiveTextureARB(GL_TEXTURE1_ARB);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, st);
        glActiveTextureARB(GL_TEXTURE0_ARB);
        return std::pair<float, float>(st[0], st[1]);
    };
    // A marker value: if it is still there after the draw, the blade sent nothing to unit 1.
    glMultiTexCoord2fARB(GL_TEXTURE1_ARB, 7.0f, 7.0f);
    draw_part(0, 0);
    EXPECT_EQ(unit1(), std::make_pair(7.0f, 7.0f));

    // a body: the last vertex drawn is (s 10, r 17)
    draw_hand_grid(0, 45, 12, 18);
    veh[0].part_eq[45] = 1;
    draw_part(0, 45);
    EXPECT_EQ(unit1(), std::make_pair(veh[0].st[45][10][17][0], veh[0].st[45][10][17][1]));
    // Back to a single unit, so later draws do not send coordinates to the second one.
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_ON);
}

TEST(FuselageDraw, TheInnerSkinFollowsTheViewRulesAndThePlugInSwitch)
{
    if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
    draw_hand_grid(0, 44, 20, 18);
    veh[0].part_eq[44] = 1;
    struct Case {
        int disable, external, view, frnt, side;
        bool inner;
    };
    // The disable switch wins over everything. Otherwise an external view always shows the inner
    // skin, view 1500 needs the front flag and view 1501 the side flag. View 1520 shows none even
    // with the side flag set.
    const Case cases[] = {
        {1, 1, 1518, 1, 1, false},
        {0, 1, 1518, 0, 0, true},
        {0, 0, 1500, 1, 0, true},
        {0, 0, 1520, 0, 1, false},
        {0, 0, 1501, 0, 1, true},
        {0, 0, 1501, 1, 0, false},
        {0, 0, 1500, 0, 0, false},
    };
    // With the inner skin switched off, the count is that of the outer skin alone.
    plg.disable_twosided_fuselage = 1;
    const int outer = draw_polys(draw_part(0, 44));
    ASSERT_GT(outer, 0);
    for (const Case& c : cases) {
        plg.disable_twosided_fuselage = c.disable;
        ren.view_is_external = c.external;
        ren.view_type_act = c.view;
        veh[0].draw_in_geo_frnt_views = c.frnt;
        veh[0].draw_in_geo_side_views = c.side;
        // The inner skin has as many polygons as the outer one, so showing it doubles the count.
        EXPECT_EQ(draw_polys(draw_part(0, 44)), c.inner ? 2 * outer : outer)
            << c.disable << c.external << " " << c.view << c.frnt << c.side;
    }
    // The switch is global and would otherwise keep the value of the last row.
    plg.disable_twosided_fuselage = 0;
}

}  // namespace
