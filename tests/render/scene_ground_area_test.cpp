// The visible-ground area: the level view's wedge, the downward view's
// footprint, the margin and clamp, the eye's ground and the cell window.
#include "records/rec_atm.h"
#include "tests/render/scene_test_support.h"

#include <cmath>

namespace {

// Checks which patch of ground scene_visible_ground picks. look() sets heading and pitch with the
// stored sine and cosine, sp carries the field of view and the vertical distance, and the call
// leaves four corners, a cell window and the eye's ground in ren. cone() gathers the corners so
// that tests can go through them by index; they run near left, far left, far right, near right,
// with x to the east and -z to the north.
struct corners {
    float x[4], z[4];
};

corners cone()
{
    return {{ren.x0_cone_ground, ren.x1_cone_ground, ren.x2_cone_ground, ren.x3_cone_ground},
            {ren.z0_cone_ground, ren.z1_cone_ground, ren.z2_cone_ground, ren.z3_cone_ground}};
}

class SceneGroundTest : public SceneTest {
protected:
    scene_pass sp{};
    void SetUp() override
    {
        SceneTest::SetUp();
        if (IsSkipped()) return;
        sp.FOV_use = 75.0f;
        atm.vis_ground = 10000.0f;
        sp.vis_dis_vert = 10000.0f;
        dis_fog_avail = 0;
    }
    void TearDown() override
    {
        // Cleared for the tests that follow, as the clamp test leaves it at 1.
        dis_fog_avail = 0;
        SceneTest::TearDown();
    }
    void look(float psi, float the)
    {
        ren.final_psi = psi;
        ren.final_the = the;
        ren.sin_final_psi = std::sin(psi * con.degtorad);
        ren.cos_final_psi = std::cos(psi * con.degtorad);
    }
};

TEST_F(SceneGroundTest, LevelViewIsTheWedgeWithItsMargin)
{
    const float r = con.degtorad;
    for (float psi : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(psi);
        look(psi, 0.0f);
        scene_visible_ground(sp);
        const corners c = cone();
        // The sides are longer than the visibility so that the line between the far corners lies
        // 10000 m ahead: G = 12604.7. Facing north, with the margin added, corner 1 is near x =
        // -8380, z = -10707.
        const float G = 10000.0f / std::cos(37.5f * r);
        const float edge[4] = {psi - 37.5f, psi - 37.5f, psi + 37.5f, psi + 37.5f};
        const float reach[4] = {1.0f, G, G, 1.0f};
        const float margin[4] = {-135.0f, -45.0f, 45.0f, 135.0f};
        for (int k = 0; k < 4; k++) {
            const float x = reach[k] * std::sin(edge[k] * r) + 1000.0f * std::sin((psi + margin[k]) * r);
            const float z = -reach[k] * std::cos(edge[k] * r) - 1000.0f * std::cos((psi + margin[k]) * r);
            EXPECT_NEAR(c.x[k], x, 0.05f) << k;
            EXPECT_NEAR(c.z[k], z, 0.05f) << k;
        }
        // the near corners lie about 1000 m behind on the diagonals
        EXPECT_NEAR(std::hypot(c.x[0], c.z[0]), 1000.0f, 2.0f);
        EXPECT_NEAR(std::hypot(c.x[3], c.z[3]), 1000.0f, 2.0f);
    }
}

TEST_F(SceneGroundTest, LookingDownTheFootprintDecides)
{
    look(0.0f, -90.0f);
    sp.vis_dis_vert = 1000.0f;
    scene_visible_ground(sp);
    const corners c = cone();
    const float R = std::sqrt(1024.0f * 1024.0f + 768.0f * 768.0f) / 1024.0f;
    // The diagonal ratio R is 1280 / 1024 = 1.25, so W is about 959 m and H 719 m; with the margin
    // of 707 m on each axis, corner 2 lies near (1666, -1426).
    const float W = std::tan(37.5f * con.degtorad) * 1000.0f * R, H = W * 768.0f / 1024.0f;
    const float S = sqr(std::sin(89.9f * con.degtorad));
    const float m = 1000.0f * std::sqrt(0.5f);
    // heading north: corner 2 ahead right, corner 0 behind left
    EXPECT_NEAR(c.x[2], S * W + m, 0.5f);
    EXPECT_NEAR(c.z[2], -S * H - m, 0.5f);
    EXPECT_NEAR(c.x[0], -S * W - m, 0.5f);
    EXPECT_NEAR(c.z[0], S * H + m, 0.5f);
}

TEST_F(SceneGroundTest, ClampFollowsTheFogMode)
{
    look(30.0f, -90.0f);
    sp.vis_dis_vert = 200000.0f;  // a footprint far beyond the clamp
    const float G = 10000.0f / std::cos(37.5f * con.degtorad);
    for (int fog : {0, 1}) {
        SCOPED_TRACE(fog);
        dis_fog_avail = fog;
        scene_visible_ground(sp);
        const corners c = cone();
        const float L = fog ? 11000.0f : G + 1000.0f;
        if (!fog) {
            EXPECT_NEAR(L, 1.26f * 10000.0f + 1000.0f, 10.0f);
        }
        // The limit holds for x and z separately, so this oversized footprint ends with each
        // corner at L on both axes even at heading 30: 13604.7 m without fog, 11000 m with it.
        for (int k = 0; k < 4; k++) {
            EXPECT_NEAR(std::fabs(c.x[k]), L, 0.01f) << k;
            EXPECT_NEAR(std::fabs(c.z[k]), L, 0.01f) << k;
        }
    }
}

TEST_F(SceneGroundTest, EyeGroundAndCellWindow)
{
    struct Case {
        const char* name;
        float x, z, psi;
        int ic, jc;
        bool lo_i, hi_i;
    } const cases[] = {
        {"middle of the region", 50.0f, -50.0f, 0.0f, 225, 200, false, false},
        {"near the west edge, looking west", -22450.0f, 0.0f, 270.0f, 0, 200, true, false},
        {"near the east edge, looking east", 22450.0f, 0.0f, 90.0f, 449, 200, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ren.view_xyz[0] = c.x;
        ren.view_xyz[2] = c.z;
        ren.view_xyz[1] = 300.0f;
        look(c.psi, 0.0f);
        // Zeroed so that a window left by the case before cannot pass the checks.
        ren.ic_plot = ren.jc_plot = ren.i1_plot = ren.i2_plot = ren.j1_plot = ren.j2_plot = 0;
        scene_visible_ground(sp);
        // The rows fit 100 m cells with 225 of them west of x = 0: -22450 lies at 0.5, in cell 0,
        // and 22450 at 449.5, in cell 449. j counts northward, so z = -50 lies at 200.5.
        EXPECT_EQ(ren.ic_plot, c.ic);
        EXPECT_EQ(ren.jc_plot, c.jc);
        EXPECT_NEAR(ren.local_y_vp, 0.0f, 0.1f);
        // the sphere falls away under a level plane
        EXPECT_NEAR(ren.view_ele, 300.0f + (c.x * c.x + c.z * c.z) / (2.0f * con.planet_rad), 1.0f);
        EXPECT_LE(ren.i1_plot, ren.ic_plot);
        EXPECT_GE(ren.i2_plot, ren.ic_plot);
        EXPECT_LE(ren.j1_plot, ren.jc_plot);
        EXPECT_GE(ren.j2_plot, ren.jc_plot);
        EXPECT_GE(ren.i1_plot, 0);
        EXPECT_LE(ren.i2_plot, regn_imax[0] - 1);
        EXPECT_GE(ren.j1_plot, 0);
        EXPECT_LE(ren.j2_plot, regn_jmax[0] - 1);
        if (c.lo_i) {
            EXPECT_EQ(ren.i1_plot, 0);
        }
        if (c.hi_i) {
            EXPECT_EQ(ren.i2_plot, regn_imax[0] - 1);
        }
    }
}

TEST_F(SceneGroundTest, FarOrbitViewPutsTheEyeInSpace)
{
    for (int view : {1519, 1520, 1539, 1518}) {
        SCOPED_TRACE(view);
        ren.view_type_act = view;
        ren.circ_dist = 1.0e7f;
        scene_visible_ground(sp);
        // A float at 1e7 moves in steps of 1, so the 0.1 tolerance asks for exactly the orbit
        // distance. View 1518 keeps the ground at 0 despite the same circ_dist.
        EXPECT_NEAR(ren.local_y_vp, view == 1518 ? 0.0f : -1.0e7f, 0.1f);
    }
    // and the next render's atmosphere sees the eye in orbit
    ren.view_type_act = 1519;
    // The loop ended on 1518 with the eye near the ground, so an orbit view runs once more;
    // atmosphere() then works from the place this call stored.
    scene_visible_ground(sp);
    EXPECT_EQ(atmosphere().planet_geo_is_vis, 1);
}

}  // namespace
