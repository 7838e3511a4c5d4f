// One point light: GL points batched by size, read back as pixels; textured
// sprites read back through feedback: size with distance, the ground glow's
// reach, the switch-on test, the strobe cell and the brightness per seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "tests/aircraft_draw/ad_effects_fixture.h"
#include "tests/support/kept_records.h"

namespace {

// Sprites in the world frame with the camera at `dist` metres along x.
void sprite_context(float dist)
{
    ren.tex_lites = 1;
    ren.zoom_act = 1.0f;
    ren.size_mult = 0.02f;
    ren.x_matrix = dist;
    ren.y_matrix = ren.z_matrix = 0.0f;
    ren.the_matrix = ren.psi_matrix = ren.phi_matrix = 0.0f;
    ren.matrix_is_tilted = 0;
    ren.final_psi = ren.final_the = 0.0f;
    ren.lite_rat_on = 1.0f;
}

class PointLite : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        fx_randrat();
        sprite_context(0.0f);
    }
};

TEST_F(PointLite, TheSpriteGrowsAsTheDistanceToThePointSeven)
{
    struct Case {
        float dist, k, zoom, half;
    };
    const Case cases[] = {
        {100.0f, 4.0f, 1.0f, 4.0f * std::pow(100.0f, 0.7f) * 0.02f},  // about 2.0 m
        {100.0f, 1.0f, 1.0f, 0.5024f},
        {1000.0f, 1.0f, 1.0f, 2.524f},
        {1000.0f, 1.0f, 2.0f, 1.262f},  // zooming in shrinks the sprite
    };
    for (const Case& c : cases) {
        sprite_context(c.dist);
        ren.size_mult = 0.02f / c.zoom;
        const auto s = fx_sprites(fb_capture([&] { util_point_lite_draw(1, 2, 0, 1, 1, 1, 1, c.k, 0, 0, 0); }));
        ASSERT_EQ(s.size(), 1u) << c.dist;
        EXPECT_NEAR(s[0].half, c.half, 0.02f) << c.dist << " " << c.k << " " << c.zoom;
        EXPECT_NEAR(s[0].x, 1.0f, 0.02f);
        EXPECT_NEAR(s[0].y, 2.0f, 0.02f);
        EXPECT_FALSE(s[0].star);
    }
}

TEST_F(PointLite, ALightAtTheCameraHasNoSize)
{
    const auto pts = draw_points(fb_capture([] { util_point_lite_draw(0, 0, 0, 1, 1, 1, 1, 4, 0, 0, 0); }));
    for (const draw_pt& p : pts) {
        EXPECT_NEAR(p.x, 0.0f, 1e-3f);
        EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    }
}

TEST_F(PointLite, BrightnessComesFromTheSeedAndTheStrobeFlagTakesTheStarCell)
{
    for (int seed : {0, 7, 123}) {
        sprite_context(50.0f);
        for (int strobe : {0, 1}) {
            const auto s = fx_sprites(
                fb_capture([&] { util_point_lite_draw(0, 0, 0, 1, 0.5f, 0, 0.8f, 1, seed, 0, 0, strobe); }));
            ASSERT_EQ(s.size(), 1u);
            EXPECT_NEAR(s[0].a, 0.8f * flt_seedrand(0.35f, 1.0f, seed), 2e-3f) << seed;
            EXPECT_NEAR(s[0].g, 0.5f, 2e-3f);
            EXPECT_EQ(s[0].star, strobe == 1);
        }
    }
}

// The glow lies flat 1 m under the light: seen from above it is a 4 m
// square from the glow cell of the image.
TEST_F(PointLite, TheGroundGlowReachesToAbout387Metres)
{
    struct Case {
        float dist;
        int glow;
        bool drawn;
    };
    const Case cases[] = {{380.0f, 1, true}, {390.0f, 1, false}, {10.0f, 0, false}};
    for (const Case& c : cases) {
        sprite_context(c.dist);
        ren.final_the = 90.0f;  // the sprite turned to face the view from above too
        const auto boxes = fb_boxes(fb_capture([&] {
            glPushMatrix();
            glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
            util_point_lite_draw(0, 0, 0, 1, 1, 1, 1, 1, 0, c.glow, 0);
            glPopMatrix();
        }));
        int glows = 0;
        for (const fb_box& b : boxes)
            if (b.s0 >= 0.25f * 512.0f - 0.5f && b.t0 < 1.0f) {
                glows++;
                EXPECT_NEAR((b.x1 - b.x0) * 2.0f * kDrawBox / 1000.0f, 4.0f, 0.02f);
            }
        EXPECT_EQ(glows, c.drawn ? 1 : 0) << c.dist;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST) || !c.drawn);
    }
}

// Lights between the block's begin and end go out as one run of quads laid
// along the camera's axes: the same corners, cells, colours and glows as each
// light drawn alone in its own turned frame, with the camera turned every way.
TEST_F(PointLite, ABlockOfLightsDrawsWhatEachLightDrawsAlone)
{
    struct Light {
        float x, y, z;
        int glow, strobe;
        float k;
    };
    const Light lights[] = {{0, 0, 0, 1, 0, 1.0f}, {2, -1, 3, 0, 1, 1.5f}, {-3, 2, -2, 1, 1, 0.5f}, {1, 1, -4, 0, 0, 2.0f}};
    const float cams[][2] = {{0, 0}, {37, 10}, {-120, 25}, {200, -60}, {90, 89}};
    stg.drawtexlites = 1;
    // about 270 m off: near enough for the glows
    ren.view_xyz[0] = -200.0f;
    ren.view_xyz[1] = 100.0f;
    ren.view_xyz[2] = 150.0f;
    for (const auto& cam : cams) {
        ren.final_psi = cam[0];
        ren.final_the = cam[1];
        auto draw_lights = [&] {
            for (const Light& l : lights)
                util_point_lite_draw(l.x, l.y, l.z, 1, 0.5f, 0.25f, 1, l.k, 3, l.glow, 0, l.strobe);
        };
        // the block's set-up, then each light drawn alone
        util_point_lites_begin();
        util_point_lites_end();
        const auto alone = fb_capture(draw_lights);
        const auto block = fb_capture([&] {
            util_point_lites_begin();
            draw_lights();
            util_point_lites_end();
        });
        ASSERT_EQ(alone.size(), 12u) << "four sprites and two glows, each two triangles";
        ASSERT_EQ(block.size(), alone.size()) << cam[0] << " " << cam[1];
        for (size_t i = 0; i < alone.size(); i++) {
            ASSERT_EQ(block[i].v.size(), alone[i].v.size());
            for (size_t j = 0; j < alone[i].v.size(); j++) {
                const fb_vertex &a = alone[i].v[j], &b = block[i].v[j];
                EXPECT_NEAR(b.x, a.x, 0.05f) << cam[0] << " " << cam[1] << " prim " << i;
                EXPECT_NEAR(b.y, a.y, 0.05f) << cam[0] << " " << cam[1] << " prim " << i;
                EXPECT_NEAR(b.z, a.z, 1e-4f) << cam[0] << " " << cam[1] << " prim " << i;
                EXPECT_EQ(b.s, a.s);
                EXPECT_EQ(b.t, a.t);
                EXPECT_EQ(b.a, a.a);
            }
        }
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    stg.drawtexlites = 0;
}

TEST_F(PointLite, TheSwitchOnTestWaitsForTheRunsThreshold)
{
    const float threshold = flt_seedrand(0.0f, 1.0f, 0);
    ASSERT_GT(threshold, 0.0f);
    struct Case {
        float night;
        int test;
        bool drawn;
    };
    const Case cases[] = {{std::nextafter(threshold, 0.0f), 1, false},
                          {threshold, 1, true},
                          {0.0f, 0, true}};
    for (const Case& c : cases) {
        sprite_context(50.0f);
        ren.lite_rat_on = c.night;
        const auto s = fx_sprites(fb_capture([&] { util_point_lite_draw(0, 0, 0, 1, 1, 1, 1, 1, 0, 0, c.test); }));
        EXPECT_EQ(s.size(), c.drawn ? 1u : 0u) << c.night << " " << c.test;
    }
}

// GL points: a light of a new size ends the batch and begins one of its
// size; lights of the size already set go on in the open batch (here the
// batch was opened at 5 pixels while the record says 1, so lights that keep
// the batch show 5 x 5 pixels).
TEST(PointLiteGL, PointsOfOneSizeShareTheirBatch)
{
    if (!ogl_2d_setup(256, 64)) GTEST_SKIP() << "no OpenGL context";
    struct Case {
        std::vector<float> sizes;
        float open_size, record_size;
        std::vector<int> pixels;
    };
    const Case cases[] = {
        {{1, 2, 1, 2}, 1.0f, -999.0f, {1, 4, 1, 4}},
        {{1, 1, 1, 1, 1, 1}, 5.0f, 1.0f, {25, 25, 25, 25, 25, 25}},
        {{3, 3}, 5.0f, -999.0f, {9, 9}},
    };
    for (const Case& c : cases) {
        OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ren.tex_lites = 0;
        ren.size_prv = c.record_size;
        ren.lite_rat_on = 1.0f;
        glPointSize(c.open_size);
        glBegin(GL_POINTS);
        for (size_t i = 0; i < c.sizes.size(); i++)
            util_point_lite_draw(20.5f + 30.0f * float(i), 32.5f, 0, 1, 1, 1, 1, c.sizes[i], 0, 0, 0);
        glEnd();
        glPointSize(1.0f);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        std::vector<unsigned char> px(256 * 64 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 256, 64, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        for (size_t i = 0; i < c.sizes.size(); i++) {
            int lit = 0;
            const int cx = 20 + 30 * int(i);
            for (int y = 24; y < 40; y++)
                for (int x = cx - 8; x < cx + 8; x++) lit += px[(y * 256 + x) * 3] > 0 ? 1 : 0;
            EXPECT_EQ(lit, c.pixels[i]) << "light " << i << " of size " << c.sizes[i];
        }
        EXPECT_EQ(ren.size_prv, c.sizes.back());
    }
}

// Lights of a boat: the set-up takes the boat's place relative to the camera
// and its attitude, tilted unless every angle is exactly 0; the world frame
// keeps the camera alone.
TEST_F(PointLite, TheBoatFrameTakesTheBoatsPlaceAndAttitude)
{
    KeptRecords kept;
    kept.keep(env).keep(stg);
    stg.drawtexlites = 1;
    ren.view_xyz[0] = 10.0f, ren.view_xyz[1] = 20.0f, ren.view_xyz[2] = 30.0f;
    env.boat_x[3] = 100.0f, env.boat_y[3] = 5.0f, env.boat_z[3] = -200.0f;
    struct Case {
        int slot;
        float the, psi, phi;
        int tilted;
    };
    const Case cases[] = {
        {3, 0.0f, 0.0f, 0.0f, 0}, {3, 0.0f, 0.0f, 1e-6f, 1}, {3, 2.0f, 0.0f, 0.0f, 1}, {3, 0.0f, 359.0f, 0.0f, 1}, {-1, 5.0f, 6.0f, 7.0f, 0},  // the world's frame whatever the boat does
    };
    for (const Case& c : cases) {
        env.boat_the[3] = c.the, env.boat_psi[3] = c.psi, env.boat_phi[3] = c.phi;
        util_point_lites_begin(c.slot);
        util_point_lites_end();
        const bool boat = c.slot >= 0;
        EXPECT_EQ(ren.x_matrix, boat ? 90.0f : -10.0f) << c.slot;
        EXPECT_EQ(ren.y_matrix, boat ? -15.0f : -20.0f);
        EXPECT_EQ(ren.z_matrix, boat ? -230.0f : -30.0f);
        EXPECT_EQ(ren.the_matrix, boat ? c.the : 0.0f);
        EXPECT_EQ(ren.psi_matrix, boat ? c.psi : 0.0f);
        EXPECT_EQ(ren.phi_matrix, boat ? c.phi : 0.0f);
        EXPECT_EQ(ren.matrix_is_tilted, c.tilted) << c.the << " " << c.psi << " " << c.phi;
    }
}

// On a rolling, pitching, turned boat a sprite still faces the camera
// square-on, where the boat's frame puts the light.
TEST_F(PointLite, ASpriteOnATiltedBoatFacesTheCamera)
{
    KeptRecords kept;
    kept.keep(env).keep(stg);
    stg.drawtexlites = 1;
    ren.view_xyz[0] = ren.view_xyz[1] = 0.0f, ren.view_xyz[2] = 100.0f;
    env.boat_x[0] = env.boat_y[0] = env.boat_z[0] = 0.0f;
    env.boat_psi[0] = 30.0f, env.boat_the[0] = 4.0f, env.boat_phi[0] = -6.0f;
    const auto prims = fb_capture([] {
        glPushMatrix();
        glRotatef(-env.boat_psi[0], 0.0f, 1.0f, 0.0f);
        glRotatef(-env.boat_the[0], -1.0f, 0.0f, 0.0f);
        glRotatef(-env.boat_phi[0], 0.0f, 0.0f, 1.0f);
        util_point_lites_begin(0);
        util_point_lite_draw(5, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0);
        util_point_lites_end();
        glPopMatrix();
    });
    const auto pts = draw_points(prims);
    ASSERT_EQ(pts.size(), 6u);  // one quad, two triangles
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const draw_pt& p : pts) {
        const float v[3] = {p.x, p.y, p.z};
        for (int i = 0; i < 3; i++) lo[i] = std::min(lo[i], v[i]), hi[i] = std::max(hi[i], v[i]);
    }
    EXPECT_NEAR(hi[2] - lo[2], 0.0f, 1e-3f);           // flat towards the camera
    EXPECT_NEAR(hi[0] - lo[0], hi[1] - lo[1], 1e-3f);  // square
    EXPECT_GT(hi[0] - lo[0], 0.01f);
    // the light's place: (5, 0, 0) turned by the boat's heading, pitch and roll
    GLfloat m[16];
    glPushMatrix();
    glLoadIdentity();
    glRotatef(-env.boat_psi[0], 0.0f, 1.0f, 0.0f);
    glRotatef(-env.boat_the[0], -1.0f, 0.0f, 0.0f);
    glRotatef(-env.boat_phi[0], 0.0f, 0.0f, 1.0f);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
    EXPECT_NEAR(0.5f * (lo[0] + hi[0]), 5.0f * m[0], 1e-3f);
    EXPECT_NEAR(0.5f * (lo[1] + hi[1]), 5.0f * m[1], 1e-3f);
    EXPECT_NEAR(lo[2], 5.0f * m[2], 1e-3f);
}

// GL points between the block's begin and end: gathered by size whatever
// order the sizes come in, more sizes than the block keeps at once and more
// points of one size than it holds, every light shows at its own size.
TEST(PointLiteGL, PointsOfABlockShowAtTheirSizesAndNoneIsLost)
{
    if (!ogl_2d_setup(256, 64)) GTEST_SKIP() << "no OpenGL context";
    struct Case {
        const char* name;
        std::vector<float> sizes;  // one light each, 24 pixels apart
        int grid;                  // or this many one-pixel lights, 2 pixels apart
    };
    const Case cases[] = {
        {"alternating", {1, 2, 1, 3, 2, 1, 3, 2, 1}, 0},
        {"ten sizes", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
        {"many of one size", {}, 2100},
    };
    stg.drawtexlites = 0;
    ren.lite_rat_on = 1.0f;
    ren.current_alpha = 1.0f;
    // the block draws through the fog: none here
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogf(GL_FOG_DENSITY, 0.0f);
    for (const Case& c : cases) {
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);  // a clear leaves the depth alone while its writes are off
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        util_point_lites_begin();
        for (size_t i = 0; i < c.sizes.size(); i++)
            util_point_lite_draw(12.5f + 24.0f * float(i), 32.5f, 0, 1, 1, 1, 1, c.sizes[i], 0, 0, 0);
        for (int i = 0; i < c.grid; i++)
            util_point_lite_draw(1.5f + 2.0f * float(i % 120), 1.5f + 2.0f * float(i / 120), 0, 1, 1, 1, 1, 1, 0, 0, 0);
        util_point_lites_end();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.name;
        GLfloat size = 0.0f;
        glGetFloatv(GL_POINT_SIZE, &size);
        EXPECT_EQ(size, 1.0f) << c.name;
        std::vector<unsigned char> px(256 * 64 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 256, 64, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        int total = 0;
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 256; x++) total += px[(y * 256 + x) * 3] > 0 ? 1 : 0;
        int want = c.grid;
        for (size_t i = 0; i < c.sizes.size(); i++) {
            int lit = 0;
            const int cx = 12 + 24 * int(i);
            for (int y = 20; y < 45; y++)
                for (int x = cx - 11; x < cx + 12; x++) lit += px[(y * 256 + x) * 3] > 0 ? 1 : 0;
            const int side = int(c.sizes[i]);
            EXPECT_EQ(lit, side * side) << c.name << ": light " << i << " of size " << c.sizes[i];
            want += side * side;
        }
        EXPECT_EQ(total, want) << c.name;
    }
}

}  // namespace
