// The force display of the user's aircraft read back as lines and points:
// what each level adds, what a lost propeller or wing keeps, the blade
// velocities at the four disc positions, and a wing element's three lines.
#include <gtest/gtest.h>

#include <cmath>

#include "scenery_objects/scenery_objects.h"
#include "tests/aircraft_draw/ad_effects_fixture.h"

namespace {

bool colour_is(const fx_line& l, int index)
{
    return std::fabs(l.r - col_rgb[index][0]) < 2e-3f && std::fabs(l.g - col_rgb[index][1]) < 2e-3f &&
           std::fabs(l.bl - col_rgb[index][2]) < 2e-3f;
}

bool near3(const draw_pt& p, float x, float y, float z, float tol = 2e-2f)
{
    return std::fabs(p.x - x) < tol && std::fabs(p.y - y) < tol && std::fabs(p.z - z) < tol;
}

class Forces : public ::testing::Test {
protected:
    // Two propellers 2 m either side, blades of two 1 m elements; one wing
    // of two elements; every force and blade airspeed set.
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.num_engines = v.num_thrustpoints = 2;
        for (int en = 0; en < 2; en++) {
            v.els[en] = 2;
            v.element_len[en] = 1.0f;
            f.POINT_XYZ[en][0] = en == 0 ? -2.0f : 2.0f;
            f.force_XYZ[en][0][0] = 10.0f;
            f.force_XYZ[en][0][1] = 20.0f;
            f.force_XYZ[en][0][2] = 30.0f;
            for (int el = 0; el < 2; el++)
                for (int b = 0; b < 4; b++) f.v_el[en][el][b] = 10.0f, f.del_dir[en][el][b] = 0.0f;
        }
        geo_wing(0, 8, 2, 1.0f, -1.0f, 0.0f, 1.0f, 1.0f, -1.0f);
        for (int el = 0; el < 2; el++)
            for (int i = 0; i < 3; i++) f.force_XYZ[8][el][i] = 5.0f + float(i);
        scn.vis_scale = 0.05f;
    }
    static std::vector<fb_prim> draw(int level)
    {
        scn.vis_math_level = level;
        return fb_capture([] { ad_plane_forces(); });
    }
};

TEST_F(Forces, EachLevelAddsItsVectors)
{
    struct Case {
        int level, failed_part;
        size_t lines, points;
    };
    const Case cases[] = {
        {0, -1, 0, 0},
        {1, -1, 2, 0},          // one per thrust point
        {2, -1, 2 + 2 * 3, 0},  // three lines per wing element
        {3, -1, 8, 0},
        {4, -1, 8 + 2 * 4 * 2, 2 * 4 * 2},
        {4, 0, 8 + 4 * 2, 4 * 2},  // a separated propeller keeps its force only
        {2, 8, 2, 0},              // a failed wing shows nothing
    };
    for (const Case& c : cases) {
        if (c.failed_part == 0) flt[0].fail_stat[62] = 6;
        if (c.failed_part == 8) flt[0].fail_stat[126 + 8] = 6;
        const auto prims = draw(c.level);
        EXPECT_EQ(fx_lines(prims).size(), c.lines) << c.level << " " << c.failed_part;
        EXPECT_EQ(fx_points(prims).size(), c.points) << c.level << " " << c.failed_part;
        flt[0].fail_stat[62] = flt[0].fail_stat[126 + 8] = 0;
    }
    // never on other aircraft
    scn.vis_math_level = 4;
    veh[1] = veh[0];
    flt[1] = flt[0];
    EXPECT_TRUE(fx_lines(fb_capture([] { plot_plane_3D(1, 0); })).empty());
}

TEST_F(Forces, AThrustPointsForceStartsAtThePointWithoutADot)
{
    const auto prims = draw(1);
    const auto lines = fx_lines(prims);
    ASSERT_EQ(lines.size(), 2u);
    for (const fx_line& l : lines) {
        const float x = l.a.x;
        EXPECT_TRUE(colour_is(l, 44));
        EXPECT_TRUE(near3(l.a, x, 0, 0) && std::fabs(std::fabs(x) - 2.0f) < 0.02f);
        EXPECT_TRUE(near3(l.b, x + 0.5f, 1.0f, 1.5f));
    }
    EXPECT_TRUE(fx_points(prims).empty());
}

// Blade velocities with the flow straight along the blade's path: at the
// four positions the element's middle and three times its airspeed.
TEST_F(Forces, BladeVelocitiesFollowTheFourPositionTable)
{
    veh[0].num_thrustpoints = 1;
    flt[0].POINT_XYZ[0][0] = 0.0f;
    const auto prims = draw(4);
    std::vector<fx_line> vel;
    for (const fx_line& l : fx_lines(prims))
        if (colour_is(l, 49)) vel.push_back(l);
    ASSERT_EQ(vel.size(), 8u);
    const float k = 3.0f * 10.0f * 0.05f;  // three times 10 m/s at the display scale
    struct Want {
        float x, y, vx, vy;
    };
    for (float r : {0.5f, 1.5f}) {
        const Want want[] = {{0, r, k, 0}, {r, 0, 0, -k}, {0, -r, -k, 0}, {-r, 0, 0, k}};
        for (const Want& w : want) {
            bool found = false;
            for (const fx_line& l : vel)
                found = found || (near3(l.a, w.x, w.y, 0) && near3(l.b, w.x + w.vx, w.y + w.vy, 0));
            EXPECT_TRUE(found) << r << " " << w.x << " " << w.y;
        }
    }
    // each velocity has its 3-pixel dot at its base
    const auto dots = fx_points(prims);
    ASSERT_EQ(dots.size(), 8u);
    for (const draw_pt& d : dots) {
        bool at_base = false;
        for (const fx_line& l : vel) at_base = at_base || near3(d, l.a.x, l.a.y, l.a.z);
        EXPECT_TRUE(at_base);
    }
}

TEST_F(Forces, AWingElementShowsLiftThenDragAndSideFromTheLiftsTip)
{
    veh[0].els[8] = 4;
    scn.vis_scale = 0.01f;  // scale = 4 x 0.01 / 4
    struct Case {
        float alpha;
        float lift[3];
    };
    const Case cases[] = {{0.0f, {0, 2, 0}}, {90.0f, {0, 0, -2}}};
    for (const Case& c : cases) {
        flt[0].alpha_el[8][0][0] = c.alpha;
        const auto lines = fx_lines(fb_capture([] { draw_force(1, 1, 1, 100, 200, 300, 8, 0, 0); }));
        ASSERT_EQ(lines.size(), 3u);
        const float tip[3] = {1 + c.lift[0], 1 + c.lift[1], 1 + c.lift[2]};
        EXPECT_TRUE(colour_is(lines[0], 44));
        EXPECT_TRUE(near3(lines[0].a, 1, 1, 1));
        EXPECT_TRUE(near3(lines[0].b, tip[0], tip[1], tip[2])) << c.alpha;
        EXPECT_TRUE(colour_is(lines[1], 51));
        EXPECT_TRUE(colour_is(lines[2], 58));
        for (int i : {1, 2}) EXPECT_TRUE(near3(lines[i].a, tip[0], tip[1], tip[2])) << c.alpha;
        // drag 3 m along the element's z, side force 1 m along x
        EXPECT_NEAR(std::hypot(lines[1].b.y - tip[1], lines[1].b.z - tip[2]), 3.0f, 0.03f);
        EXPECT_TRUE(near3(lines[2].b, tip[0] + 1.0f, tip[1], tip[2]));
    }
}

}  // namespace
