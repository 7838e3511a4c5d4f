// Drawing the clouds, seen from straight above through an orthographic
// projection: the far-to-near walk of the buckets, the order of the flat
// layers, the overcast top, the puffs' fade and flash, and the bolts.
#include <cmath>
#include <vector>

#include "records/rec_atm.h"
#include "tests/render/clouds_test_support.h"

namespace {

constexpr float VIEW_HALF = 60000.0f;  // m from the middle to each edge of the window

class CloudDraw : public CloudTest {
protected:
    void SetUp() override
    {
        CloudTest::SetUp();
        if (IsSkipped()) return;
        empty_field();
        for (int a = 0; a < 3; a++) ren.xyz_lo_cone_sky[a] = -20000.0f, ren.xyz_hi_cone_sky[a] = 20000.0f;
        eye(0.0f, 3000.0f, 0.0f);
        ren.final_psi = ren.final_the = 0.0f;
        ren.view_oct = 1;
        atm.vis_sky = 200000.0f;
    }

    static void eye(float x, float y, float z)
    {
        ren.view_xyz[0] = x, ren.view_xyz[1] = y, ren.view_xyz[2] = z;
        ren.view_ele = y;
    }

    // The field from above, north up; the window's depth falls with height.
    static std::vector<fb_prim> draw_from_above()
    {
        glViewport(0, 0, 512, 512);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-VIEW_HALF, VIEW_HALF, -VIEW_HALF, VIEW_HALF, -1e6, 1e6);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        return fb_capture([] { cloud_plot(); });
    }

    // Field x, z and height of a window point.
    static float field_x(const fb_vertex& v) { return v.x / 512.0f * 2.0f * VIEW_HALF - VIEW_HALF; }
    static float field_z(const fb_vertex& v) { return -(v.y / 512.0f * 2.0f * VIEW_HALF - VIEW_HALF); }
    static float height(const fb_vertex& v) { return (0.5f - v.z) * 2e6f; }

    static fb_vertex centre(const fb_prim& p)
    {
        fb_vertex c{};
        for (const fb_vertex& v : p.v) c.x += v.x, c.y += v.y, c.z += v.z;
        c.x /= float(p.v.size()), c.y /= float(p.v.size()), c.z /= float(p.v.size());
        return c;
    }

    static std::vector<fb_prim> polygons(const std::vector<fb_prim>& prims)
    {
        std::vector<fb_prim> out;
        for (const fb_prim& p : prims)
            if (p.kind == fb_prim::POLYGON) out.push_back(p);
        return out;
    }
};

// The buckets in the order drawn (a quad may come back as two triangles).
std::vector<std::pair<int, int>> walk(const std::vector<fb_prim>& polys)
{
    std::vector<std::pair<int, int>> out;
    for (const fb_prim& p : polys) {
        fb_vertex c{};
        for (const fb_vertex& v : p.v) c.x += v.x / float(p.v.size()), c.y += v.y / float(p.v.size());
        const float x = c.x / 512.0f * 2.0f * VIEW_HALF - VIEW_HALF;
        const float z = -(c.y / 512.0f * 2.0f * VIEW_HALF - VIEW_HALF);
        const std::pair<int, int> b{int(std::floor(x / 11575.0f)), int(std::floor(-z / 11575.0f))};
        if (out.empty() || out.back() != b) out.push_back(b);
    }
    return out;
}

TEST_F(CloudDraw, TheBucketsAreWalkedFarToNearForEachOctant)
{
    EXPECT_EQ(scene_view_octant(45.0f), 2);
    atm.cld_type[0] = 1;
    // i grows eastward, j northward; rows outer for headings near north or south
    const struct {
        int oct, di, dj;
        bool rows_outer;
    } cases[] = {
        {1, -1, -1, true},
        {2, -1, -1, false},
        {3, -1, 1, false},
        {4, -1, 1, true},
        {5, 1, 1, true},
        {6, 1, 1, false},
        {7, 1, -1, false},
        {8, 1, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oct);
        ren.view_oct = c.oct;
        const auto order = walk(polygons(draw_from_above()));
        ASSERT_GE(order.size(), 16u);
        int groups = 1;
        for (size_t n = 1; n < order.size(); n++) {
            const int outer0 = c.rows_outer ? order[n - 1].second : order[n - 1].first;
            const int outer1 = c.rows_outer ? order[n].second : order[n].first;
            const int inner0 = c.rows_outer ? order[n - 1].first : order[n - 1].second;
            const int inner1 = c.rows_outer ? order[n].first : order[n].second;
            const int d_outer = c.rows_outer ? c.dj : c.di, d_inner = c.rows_outer ? c.di : c.dj;
            if (outer1 == outer0) {
                ASSERT_EQ((inner1 - inner0) * d_inner > 0, true) << n;
            } else {
                ASSERT_EQ((outer1 - outer0) * d_outer > 0, true) << n;
                groups++;
            }
        }
        EXPECT_GE(groups, 4);
    }
}

TEST_F(CloudDraw, TheFlatLayerFartherFromTheEyeIsDrawnFirst)
{
    atm.cld_type[0] = 1, atm.cld_type[1] = 2;  // middles at 1,500 and 5,500 m
    const struct {
        float eye;
        int first, last;
    } cases[] = {{2000.0f, 1, 0}, {5000.0f, 0, 1}, {3500.0f, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eye);
        eye(0.0f, c.eye, 0.0f);
        const auto polys = polygons(draw_from_above());
        ASSERT_FALSE(polys.empty());
        auto layer = [](const fb_prim& p) { return height(centre(p)) > 3500.0f ? 1 : 0; };
        EXPECT_EQ(layer(polys.front()), c.first);
        EXPECT_EQ(layer(polys.back()), c.last);
    }
}

TEST_F(CloudDraw, AnOvercastTopShowsOnlyFromAbove)
{
    atm.cld_type[0] = 5;
    atm.tops_h_MSL[0] = 3000.0f;
    const struct {
        float eye;
        bool sheet;
    } cases[] = {{3500.0f, true}, {3000.0f, false}, {2500.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eye);
        eye(0.0f, c.eye, 0.0f);
        const auto polys = polygons(draw_from_above());
        EXPECT_EQ(!polys.empty(), c.sheet);
        for (const fb_prim& p : polys) EXPECT_NEAR(height(centre(p)), 3000.0f, 200.0f);  // the planet curves down 125 m at 40 km
    }
}

// Three puffs at 3, 5 and exactly 10 km from the eye with the sky visible to
// 10 km: fades of 0.91 and 0.75, the third not drawn but its distance kept
// and sorted; a strike brightens puffs within its reach, horizontally.
TEST_F(CloudDraw, PuffsFadeWithDistanceAndLightUpNearAStrike)
{
    atm.cld_type[0] = 4;
    atm.vis_sky = 10000.0f;
    con.planet_rad = 1e9f;  // a planet so large that the field lies flat: distances come out exact
    eye(2000.0f, 3000.0f, -2000.0f);
    const float base[3] = {0.1f, 0.2f, 0.3f};
    add_puff(0, 0, 2000.0f, 3000.0f, -5000.0f, 300.0f);   // 3 km north
    add_puff(0, 0, 7000.0f, 3000.0f, -2000.0f, 300.0f);   // 5 km east
    add_puff(0, 0, 8000.0f, 3000.0f, -10000.0f, 300.0f);  // 10 km
    puff_struct& c3 = puff_buck[0][0].puff[0];
    puff_struct& a5 = puff_buck[0][0].puff[1];
    puff_struct& b10 = puff_buck[0][0].puff[2];
    for (puff_struct* p : {&c3, &a5, &b10})
        for (int k = 0; k < 3; k++) p->rgba[k] = base[k];

    const struct {
        float alpha;
        float strike[3];
        float a5_add, c3_add;
    } cases[] = {
        {0.0f, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
        {1.0f, {7000.0f, 0.0f, 2000.0f}, 0.75f, 0.0f},                      // 4 km from the east puff, 8.6 km from the other
        {1.0f, {2000.0f, -1000.0f, -5000.0f}, 1.0f - 34.0f / 64.0f, 1.0f},  // right under the north puff
        {0.25f, {7000.0f, 0.0f, -2000.0f}, 0.25f, 0.0f},                    // reach 4 km
        {0.005f, {7000.0f, 0.0f, -2000.0f}, 0.0f, 0.0f},                    // too faint to light anything
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alpha << " at " << c.strike[0] << " " << c.strike[2]);
        atm.strike_alpha = c.alpha;
        for (int k = 0; k < 3; k++) atm.strike_xyz[0][0][k] = c.strike[k];
        puff_buck[0][0].view_index = {0, 1, 2};
        const auto first = polygons(draw_from_above());
        EXPECT_EQ(b10.dis_sqr_view, 1e8f);
        EXPECT_FLOAT_EQ(a5.rgba[3], 0.75f);
        EXPECT_FLOAT_EQ(c3.rgba[3], 0.91f);
        EXPECT_EQ(puff_buck[0][0].view_index, (std::vector<int32_t>{2, 1, 0}));
        EXPECT_EQ(a5.rgba[0], base[0]);  // the stored colour stays
        // drawn in the order of the frame before: the north puff first
        ASSERT_FALSE(first.empty());
        EXPECT_NEAR(first.front().v[0].a, 0.91f, 1e-4f);
        EXPECT_NEAR(first.back().v[0].a, 0.75f, 1e-4f);
        for (const fb_prim& p : first) {
            const bool east = std::fabs(p.v[0].a - 0.75f) < 1e-4f;
            const float add = east ? c.a5_add : c.c3_add;
            EXPECT_NEAR(p.v[0].r, std::fmin(base[0] + add, 1.0f), 1e-4f);
            EXPECT_NEAR(p.v[0].b, std::fmin(base[2] + add, 1.0f), 1e-4f);
        }
        // the next frame takes the order this one sorted: farthest first
        const auto second = polygons(draw_from_above());
        ASSERT_FALSE(second.empty());
        EXPECT_NEAR(second.front().v[0].a, 0.75f, 1e-4f);
        EXPECT_NEAR(second.back().v[0].a, 0.91f, 1e-4f);
    }
}

// Without cloud layers only the bolts are drawn: three bolts of 199
// segments in four strokes, faint and wide to strong and thin.
TEST_F(CloudDraw, BoltsAreFourStrokesFromWideAndFaintToThinAndStrong)
{
    const float bolt_x[3] = {256.5f, 100.5f, 400.5f};
    for (int k = 0; k < 3; k++)
        for (int n = 0; n < 200; n++) {
            atm.strike_xyz[k][n][0] = bolt_x[k];
            atm.strike_xyz[k][n][1] = 480.0f - 2.0f * float(n);
            atm.strike_xyz[k][n][2] = 0.0f;
        }
    for (int a = 0; a < 3; a++) ren.xyz_lo_cone_sky[a] = -1e5f, ren.xyz_hi_cone_sky[a] = 1e5f;
    atm.strike_alpha = 1.0f;
    gl_test_pixel_space(512, 512);
    const auto prims = fb_capture([] { cloud_plot(); });
    ASSERT_EQ(prims.size(), 4u * 3u * 199u);
    const float alpha[4] = {0.05f, 0.15f, 0.3f, 0.6f};
    for (size_t n = 0; n < prims.size(); n++) {
        ASSERT_EQ(prims[n].kind, fb_prim::LINE);
        ASSERT_NEAR(prims[n].v[0].a, alpha[n / (3 * 199)], 1e-4f) << n;
        ASSERT_NEAR(prims[n].v[0].b, 0.9f, 1e-3f);
    }

    // the strokes' widths 12, 6, 3 and 1 pixels, blended over black
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    cloud_plot();
    GLfloat width = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
    const struct {
        int offset;
        float expect;
    } across[] = {{0, 0.7739f}, {2, 0.1925f}, {-2, 0.1925f}, {4, 0.05f}, {-4, 0.05f}, {8, 0.0f}, {-8, 0.0f}};
    for (const auto& c : across) {
        unsigned char px[3];
        gl_test_pixel(256 + c.offset, 251, px);
        EXPECT_NEAR(px[0], 255.0f * c.expect, 3.0f) << c.offset;
    }
}

}  // namespace
