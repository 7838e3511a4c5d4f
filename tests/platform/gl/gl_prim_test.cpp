// The 2-D and 3-D drawing primitives: vertices, colours and texture
// coordinates through feedback mode, and pixels where placement matters.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/platform/ogl_feedback.h"

namespace {

class OglPrim : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ogl_2d_setup());
        OGL_assigncolor(7, 1.0f, 0.0f, 0.0f);
        OGL_assigncolor(15, 0.5f, 0.5f, 0.5f);
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        num_texes = 1;
    }
};

// All vertices of a capture in order.
std::vector<fb_vertex> vertices(const std::vector<fb_prim>& prims)
{
    std::vector<fb_vertex> out;
    for (const fb_prim& p : prims) out.insert(out.end(), p.v.begin(), p.v.end());
    return out;
}

// The vertices of a line strip, from its segments.
std::vector<fb_vertex> strip_points(const std::vector<fb_prim>& prims)
{
    std::vector<fb_vertex> out;
    for (const fb_prim& p : prims) {
        if (p.kind != fb_prim::LINE) continue;
        if (out.empty()) out.push_back(p.v[0]);
        out.push_back(p.v[1]);
    }
    return out;
}

// A 3-D set-up in which window coordinates are model coordinates shifted by
// (512, 512): an orthographic box of +-512 on a 1024 x 1024 viewport.
void ortho_3d()
{
    glViewport(0, 0, 1024, 1024);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-512, 512, -512, 512, -512, 512);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
}

// Model coordinates of a feedback vertex in that set-up.
void model_xyz(const fb_vertex& v, float out[3])
{
    out[0] = v.x - 512.0f;
    out[1] = v.y - 512.0f;
    out[2] = -(v.z * 2.0f - 1.0f) * 512.0f;
}

}  // namespace

TEST_F(OglPrim, FrameRectOutlinesThroughPixelCentres)
{
    mnw.win_x = 20.0f;
    mnw.win_y = 30.0f;
    const auto prims = fb_capture([] { OGL_framerect(7, 1.0f, 0, 0, 10, 5); });
    const auto pts = strip_points(prims);
    ASSERT_EQ(pts.size(), 5u);
    const float want[5][2] = {{20.5f, 30.5f}, {20.5f, 34.5f}, {29.5f, 34.5f}, {29.5f, 30.5f}, {20.5f, 30.5f}};
    for (int i = 0; i < 5; i++) {
        EXPECT_FLOAT_EQ(pts[i].x, want[i][0]) << i;
        EXPECT_FLOAT_EQ(pts[i].y, want[i][1]) << i;
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // On the screen: the border pixels of the 10 x 5 block, not the inside.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    OGL_framerect(7, 1.0f, 0, 0, 10, 5);
    unsigned char px[3];
    const int on[][2] = {{20, 32}, {29, 32}, {25, 30}, {25, 34}};
    for (auto& p : on) {
        gl_test_pixel(p[0], p[1], px);
        EXPECT_EQ(px[0], 255) << p[0] << "," << p[1];
    }
    const int off[][2] = {{25, 32}, {19, 32}, {30, 32}, {25, 29}, {25, 35}};
    for (auto& p : off) {
        gl_test_pixel(p[0], p[1], px);
        EXPECT_EQ(px[0], 0) << p[0] << "," << p[1];
    }
}

TEST_F(OglPrim, LinesAndFillsAndTheirBlending)
{
    // a line: pixel centres, blending only below alpha 0.99
    auto prims = fb_capture([] { OGL_line(7, 1.0f, 1, 2, 11, 12); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_FLOAT_EQ(prims[0].v[0].x, 1.5f);
    EXPECT_FLOAT_EQ(prims[0].v[0].y, 2.5f);
    EXPECT_FLOAT_EQ(prims[0].v[1].x, 11.5f);
    EXPECT_FLOAT_EQ(prims[0].v[1].y, 12.5f);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    prims = fb_capture([] { OGL_line(7, 0.5f, 1, 2, 11, 12); });
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_NEAR(prims[0].v[0].a, 0.5f, 1e-3);

    // a fill covers the block itself and always blends
    mnw.win_x = 100.0f;
    prims = fb_capture([] { OGL_fillrect(7, 1.0f, 0, 0, 10, 5); });
    ASSERT_FALSE(prims.empty());
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const fb_vertex& v : vertices(prims)) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    EXPECT_FLOAT_EQ(x0, 100.0f);
    EXPECT_FLOAT_EQ(x1, 110.0f);
    EXPECT_FLOAT_EQ(y0, 0.0f);
    EXPECT_FLOAT_EQ(y1, 5.0f);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    // the gray box: palette 15 at the given alpha, corners as given
    prims = fb_capture([] { OGL_grayrect(1, 2, 30, 40, 0.25f); });
    ASSERT_FALSE(prims.empty());
    EXPECT_NEAR(prims[0].v[0].r, 0.5f, 1e-3);
    EXPECT_NEAR(prims[0].v[0].a, 0.25f, 1e-3);
}

TEST_F(OglPrim, CircleOf73PointsWithoutBlending)
{
    mnw.win_x = 3.0f;
    const auto prims = fb_capture([] { OGL_framecircle(7, 200, 300, 50); });
    const auto pts = strip_points(prims);
    ASSERT_EQ(pts.size(), 73u);
    for (int i = 0; i < 73; i++) {
        const int a = i * 5;
        EXPECT_NEAR(pts[i].x, 203.5f + 50.0f * lookup_sin[a], 1e-3) << a;
        EXPECT_NEAR(pts[i].y, 300.5f + 50.0f * lookup_cos[a], 1e-3) << a;
        EXPECT_NEAR(pts[i].a, 1.0f, 1e-6);
    }
    EXPECT_NEAR(pts[0].y, 350.5f, 1e-3);  // starts at the top
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

TEST_F(OglPrim, TexturedQuadBindsOnlyANamedTexture)
{
    OGL_setstate(1, 1, 3, 4, 9, 11);
    OGL_bind(4701, 0);
    auto quad = [](int tex) {
        return fb_capture([tex] {
            OGL_2dquad(tex, 7, 1.0f, 0, 0, 0.0f, 0.0f, 0, 10, 0.0f, 0.5f, 10, 10, 0.25f, 0.5f, 10, 0,
                       0.25f, 0.0f, 1, 6);
        });
    };
    auto prims = quad(0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 4701);  // tex 0 draws with what unit 0 holds
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    bool saw_corner = false;
    for (const fb_vertex& v : vertices(prims))
        if (v.x == 10.0f && v.y == 10.0f) {
            saw_corner = true;
            EXPECT_NEAR(v.s, 0.25f, 1e-5);
            EXPECT_NEAR(v.t, 0.5f, 1e-5);
        }
    EXPECT_TRUE(saw_corner);
    prims = quad(4702);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 4702);
}

TEST_F(OglPrim, QuadNormals)
{
    struct {
        float p[4][3];
        float n[3];
    } cases[] = {
        // a flat quad in the ground plane
        {{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {0, -1, 0}},
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {0, 1, 0}},
        // upright, facing z, not of unit size
        {{{0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}}, {0, 0, 1}},
        // corners in a line: up
        {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, {0, 1, 0}},
    };
    for (auto& c : cases) {
        glBegin(GL_QUADS);
        OGL_3dquad(c.p[0], c.p[1], c.p[2], c.p[3]);
        glEnd();
        GLfloat n[3];
        glGetFloatv(GL_CURRENT_NORMAL, n);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(n[i], c.n[i], 1e-6) << i;
    }
}

TEST_F(OglPrim, QuadTextureCoordinates)
{
    ortho_3d();
    const float p[4][3] = {{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}};
    auto corners = [](const std::vector<fb_prim>& prims) {
        // texture coordinate per corner, by position
        std::vector<std::pair<float, float>> st(4, {-1.0f, -1.0f});
        for (const fb_vertex& v : vertices(prims)) {
            float m[3];
            model_xyz(v, m);
            for (int i = 0; i < 4; i++)
                if (std::fabs(m[0] - (i >= 2 ? 100.0f : 0.0f)) < 1e-2f &&
                    std::fabs(m[1] - ((i == 1 || i == 2) ? 100.0f : 0.0f)) < 1e-2f)
                    st[i] = {v.s, v.t};
        }
        return st;
    };
    auto st = corners(fb_capture([&] {
        glBegin(GL_QUADS);
        OGL_3dquad(p[0], p[1], p[2], p[3]);
        glEnd();
    }));
    const float fixed[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(st[i].first, fixed[i][0]) << i;
        EXPECT_FLOAT_EQ(st[i].second, fixed[i][1]) << i;
    }
    st = corners(fb_capture([&] {
        glBegin(GL_QUADS);
        OGL_3dquad_st(p[0], p[1], p[2], p[3], 0.1f, 0.2f, 0.3f, 0.4f);
        glEnd();
    }));
    const float given[4][2] = {{0.1f, 0.2f}, {0.1f, 0.4f}, {0.3f, 0.4f}, {0.3f, 0.2f}};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(st[i].first, given[i][0], 1e-6) << i;
        EXPECT_NEAR(st[i].second, given[i][1], 1e-6) << i;
    }
}

TEST_F(OglPrim, QuadTextureFromTheCornersPosition)
{
    ortho_3d();
    // a ground quad; x from -10 to 30 over the range -10 .. 10, z from 0 to 20
    const float p[4][3] = {{-10, 0, 0}, {-10, 0, 20}, {30, 0, 20}, {30, 0, 0}};
    glPushMatrix();
    glRotatef(-90, 1, 0, 0);  // look down on it
    const auto prims = fb_capture([&] {
        glBegin(GL_QUADS);
        OGL_3dquad_range(p[0], p[1], p[2], p[3], -10, 0, 20, 40, 0.0f, 0.5f, 1.0f, 1.0f);
        glEnd();
    });
    glPopMatrix();
    int seen = 0;
    for (const fb_vertex& v : vertices(prims)) {
        // after the turn, model x is window x and model z is window y
        const float x = v.x - 512.0f, z = v.y - 512.0f;
        const float want_s = (x + 10.0f) / 20.0f;  // s2 at xmin + xrange, beyond it more
        const float want_t = 0.5f + 0.5f * z / 40.0f;
        EXPECT_NEAR(v.s, want_s, 1e-5) << x << "," << z;
        EXPECT_NEAR(v.t, want_t, 1e-5) << x << "," << z;
        if (std::fabs(x - 30.0f) < 1e-3f) {
            EXPECT_NEAR(v.s, 2.0f, 1e-5);
        }
        seen++;
    }
    EXPECT_GE(seen, 4);
}

TEST_F(OglPrim, CubeWallsTopAndBottom)
{
    ortho_3d();
    const float dx = 40, dy = 60, dz = 80, s1 = 0.1f, s2 = 0.9f, t1 = 0.2f, t2 = 0.7f;
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    const auto prims = fb_capture([&] { OGL_cube(0, 0, 0, dx, dy, dz, s1, s2, t1, t2, 0); });
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; i++) EXPECT_EQ(before[i], after[i]);

    int top = 0, bottom = 0, walls = 0;
    for (const fb_prim& p : prims) {
        ASSERT_EQ(p.kind, fb_prim::POLYGON);
        float ys[2] = {1e9f, -1e9f};
        for (const fb_vertex& v : p.v) {
            float m[3];
            model_xyz(v, m);
            ys[0] = std::min(ys[0], m[1]);
            ys[1] = std::max(ys[1], m[1]);
            EXPECT_NEAR(std::fabs(m[0]), dx / 2, 1e-2);
            EXPECT_NEAR(std::fabs(m[2]), dz / 2, 1e-2);
            // every top corner has t2, every bottom corner t1
            EXPECT_NEAR(v.t, m[1] > dy / 2 ? t2 : t1, 1e-5);
            EXPECT_TRUE(fb_near(v.s, s1, 1e-5f) || fb_near(v.s, s2, 1e-5f)) << v.s;
        }
        if (ys[1] - ys[0] < 1e-2f) {
            (ys[0] > dy / 2 ? top : bottom)++;
            // the caps stretch one texture row from s1 (at -x) to s2 (at +x)
            for (const fb_vertex& v : p.v) EXPECT_NEAR(v.s, v.x < 512.0f ? s1 : s2, 1e-5);
        } else {
            walls++;
            EXPECT_NEAR(ys[0], 0.0f, 1e-2);
            EXPECT_NEAR(ys[1], dy, 1e-2);
            // going round the walls the texture runs s1 -> s2 -> s1 -> s2 -> s1:
            // corners (-x,-z) and (+x,+z) take s1, the other two s2
            for (const fb_vertex& v : p.v) {
                float m[3];
                model_xyz(v, m);
                EXPECT_NEAR(v.s, (m[0] < 0) == (m[2] < 0) ? s1 : s2, 1e-5) << m[0] << "," << m[2];
            }
        }
    }
    EXPECT_GE(top, 1);
    EXPECT_GE(bottom, 1);
    EXPECT_GE(walls, 4);
}

// The box goes out as one run of quads; lit, smooth or flat, its walls
// must come out as the same triangles with the same colours as a strip of
// walls round the box gives, the caps as before.
TEST_F(OglPrim, CubeInOneDrawSplitAsAStripOfWalls)
{
    ortho_3d();
    glRotatef(30.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(20.0f, 0.0f, 1.0f, 0.0f);
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat from[4] = {0.6f, 0.3f, 0.7f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, from);
    const float dx = 200, dy = 300, dz = 150, s1 = 0.1f, s2 = 0.9f, t1 = 0.2f, t2 = 0.7f, the = 25.0f;
    ogl_corner c[OGL_CUBE_CORNERS];
    OGL_cube_corners(dx, dy, dz, s1, s2, t1, t2, c);
    auto corner = [](const ogl_corner& k) {
        glNormal3fv(k.n);
        glTexCoord2fv(k.st);
        glVertex3fv(k.xyz);
    };
    // the strip runs each edge's top and foot; the last wall's quad holds the
    // edge it ends at first (top) and last (foot)
    auto strip = [&] {
        glPushMatrix();
        glTranslatef(10.0f, -50.0f, 5.0f);
        glRotatef(-the, 0.0f, 0.0f, 1.0f);
        glBegin(GL_QUAD_STRIP);
        for (int e = 0; e < 4; e++) {
            corner(c[4 * e + 1]);
            corner(c[4 * e + 2]);
        }
        corner(c[12]);
        corner(c[15]);
        glEnd();
        glBegin(GL_QUADS);
        for (int k = 16; k < OGL_CUBE_CORNERS; k++) corner(c[k]);
        glEnd();
        glPopMatrix();
    };
    for (GLenum shade : {GL_SMOOTH, GL_FLAT}) {
        SCOPED_TRACE(shade == GL_FLAT ? "flat" : "smooth");
        glShadeModel(shade);
        const auto got = fb_capture([&] { OGL_cube(10.0f, -50.0f, 5.0f, dx, dy, dz, s1, s2, t1, t2, the); });
        const auto want = fb_capture(strip);
        ASSERT_EQ(got.size(), want.size());
        ASSERT_GE(got.size(), 6u);
        for (size_t p = 0; p < got.size(); p++) {
            ASSERT_EQ(got[p].v.size(), want[p].v.size()) << p;
            for (size_t k = 0; k < got[p].v.size(); k++) {
                const fb_vertex &g = got[p].v[k], &w = want[p].v[k];
                EXPECT_TRUE(fb_near(g.x, w.x, 1e-3f) && fb_near(g.y, w.y, 1e-3f) && fb_near(g.z, w.z, 1e-6f))
                    << p << "/" << k;
                EXPECT_TRUE(fb_near(g.r, w.r, 1e-5f) && fb_near(g.g, w.g, 1e-5f) && fb_near(g.b, w.b, 1e-5f))
                    << p << "/" << k;
                EXPECT_TRUE(fb_near(g.s, w.s, 1e-6f) && fb_near(g.t, w.t, 1e-6f)) << p << "/" << k;
            }
        }
    }
    glShadeModel(GL_SMOOTH);
    glPopAttrib();
}

TEST_F(OglPrim, CubeTurnedOnItsSide)
{
    ortho_3d();
    const auto prims = fb_capture([] { OGL_cube(100, 0, 0, 20, 50, 30, 0, 1, 0, 1, 90); });
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const fb_vertex& v : vertices(prims)) {
        float m[3];
        model_xyz(v, m);
        for (int i = 0; i < 3; i++) {
            lo[i] = std::min(lo[i], m[i]);
            hi[i] = std::max(hi[i], m[i]);
        }
    }
    // height 50 now lies along +x from the base point, width 20 along y
    EXPECT_NEAR(lo[0], 100.0f, 1e-2);
    EXPECT_NEAR(hi[0], 150.0f, 1e-2);
    EXPECT_NEAR(lo[1], -10.0f, 1e-2);
    EXPECT_NEAR(hi[1], 10.0f, 1e-2);
    EXPECT_NEAR(lo[2], -15.0f, 1e-2);
    EXPECT_NEAR(hi[2], 15.0f, 1e-2);
}

TEST_F(OglPrim, TyreTextureCoordinates)
{
    ortho_3d();
    num_texes = 1;
    const float xh = 100, xt = 70, rh = 160, rt = 200;
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    const auto prims = fb_capture([&] { OGL_disc(0, 0, 0, xh, xt, rh, rt, 0, 0); });
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; i++) EXPECT_EQ(before[i], after[i]);

    const float odd_s = 2.0f / 155.0f;
    int centres = 0, ring = 0;
    for (const fb_vertex& v : vertices(prims)) {
        float m[3];
        model_xyz(v, m);
        const float r = std::hypot(m[1], m[2]);
        SCOPED_TRACE(testing::Message() << m[0] << "," << m[1] << "," << m[2]);
        if (r < 1e-2f) {
            // the centres of the side discs
            centres++;
            EXPECT_FLOAT_EQ(v.s, 0.0f);
            EXPECT_FLOAT_EQ(v.t, m[0] < 0 ? 0.0f : 0.126953125f);
            continue;
        }
        ring++;
        // the angle from the top, turning towards -z
        float a = std::atan2(-m[2], m[1]) * 180.0f / (float)M_PI;
        if (a < 0) a += 360.0f;
        const int whole = (int)std::lround(a) % 360;
        EXPECT_EQ(whole % 30, 0);
        EXPECT_NEAR(v.s, whole % 60 == 0 ? 0.0f : odd_s, 1e-7);
        // the texture row by edge
        const struct {
            float x, t;
        } edges[4] = {{-xh, 0.029296875f}, {-xt, 0.048828125f}, {xt, 0.078125f}, {xh, 0.09765625f}};
        float want_t = -1;
        for (auto& e : edges)
            if (std::fabs(m[0] - e.x) < 1e-2f) want_t = e.t;
        EXPECT_GE(want_t, 0.0f) << "vertex off the tyre's edges";
        EXPECT_FLOAT_EQ(v.t, want_t);
        EXPECT_NEAR(r, std::fabs(m[0]) > xt + 1 ? rh : rt, 1e-2);
    }
    EXPECT_GE(centres, 2);
    EXPECT_GT(ring, 0);
}

TEST_F(OglPrim, TyreTurnsWithSteeringAndSpin)
{
    ortho_3d();
    // steered 90 degrees, the axle lies along z
    auto prims = fb_capture([] { OGL_disc(0, 0, 0, 100, 70, 160, 200, 90, 0); });
    float xmax = 0, zmax = 0;
    for (const fb_vertex& v : vertices(prims)) {
        float m[3];
        model_xyz(v, m);
        xmax = std::max(xmax, std::fabs(m[0]));
        zmax = std::max(zmax, std::fabs(m[2]));
    }
    EXPECT_NEAR(xmax, 200.0f, 1.0f);
    EXPECT_NEAR(zmax, 100.0f, 1e-2);
}

TEST_F(OglPrim, MultiTextureCoordinatesForEveryEnabledUnit)
{
    if (ren.num_tex_units < 2) GTEST_SKIP() << "one texture unit";
    auto coord = [](int unit) {
        glActiveTextureARB(GL_TEXTURE0_ARB + unit);
        GLfloat st[4];
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, st);
        glActiveTextureARB(GL_TEXTURE0_ARB);
        return std::pair<float, float>(st[0], st[1]);
    };
    glMultiTexCoord2fARB(GL_TEXTURE0_ARB, 0, 0);
    glMultiTexCoord2fARB(GL_TEXTURE0_ARB + 1, 0, 0);
    num_texes = 1;
    OGL_multi_st(0.25f, 0.5f);
    EXPECT_EQ(coord(0), std::make_pair(0.25f, 0.5f));
    EXPECT_EQ(coord(1), std::make_pair(0.0f, 0.0f));
    num_texes = 2;
    OGL_multi_st(0.75f, 0.125f);
    EXPECT_EQ(coord(0), std::make_pair(0.75f, 0.125f));
    EXPECT_EQ(coord(1), std::make_pair(0.75f, 0.125f));
    num_texes = 0;
    OGL_multi_st(0.5f, 0.5f);
    EXPECT_EQ(coord(0), std::make_pair(0.75f, 0.125f));
}

TEST_F(OglPrim, ThreeDLineVertices)
{
    ortho_3d();
    const auto prims = fb_capture([] {
        glBegin(GL_LINES);
        OGL_3dline(1, 2, 3, -4, -5, -6);
        glEnd();
    });
    ASSERT_EQ(prims.size(), 1u);
    float a[3], b[3];
    model_xyz(prims[0].v[0], a);
    model_xyz(prims[0].v[1], b);
    const float want[6] = {1, 2, 3, -4, -5, -6};
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(a[i], want[i], 1e-2);
        EXPECT_NEAR(b[i], want[i + 3], 1e-2);
    }
}
