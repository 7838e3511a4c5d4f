// Display mode, interface scale, viewport and scissors, the capability probe
// and its report, the default OpenGL state.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/host/host.h"
#include "render/render.h"
#include "tests/platform/gl_env.h"
#include "tests/platform/test_support.h"

namespace display_test {

namespace {

// One window size with the results expected from it. The offsets are in interface units, not
// pixels, and x_off is the margin on one side.
struct ScaleCase {
    int w, h, companion;
    float scale, x_off, y_off;
};

// Restores the simulator's scale for the tests that follow.
struct CompanionGuard {
    // The flag goes back to 0 and not to a saved value, and being a destructor it also runs if the
    // test body returns early.
    ~CompanionGuard() { display_companion = 0; }
};

}  // namespace

// The expected scale is the smaller of w / 1024 and h / 768, and companion programs cap it at 1.
// The horizontal surplus is split over two margins while the vertical surplus stays in one piece.
// At 1600 x 1024 the scale is min(1.5625, 1.3333), the width is 1600 / 1.3333 = 1200 units, and
// x_off is (1200 - 1024) / 2 = 88. At 1280 x 1024 the height is 1024 / 1.25 = 819.2 units, so
// y_off is the full 51.2.
TEST(InterfaceScale, ScaleOffsetsAndExtents)
{
    CompanionGuard guard;
    const ScaleCase cases[] = {
        {1024, 768, 0, 1.0f, 0.0f, 0.0f},
        {1280, 1024, 0, 1.25f, 0.0f, 51.2f},
        {1600, 1024, 0, 4.0f / 3.0f, 88.0f, 0.0f},
        {1600, 1200, 0, 1.5625f, 0.0f, 0.0f},
        {800, 600, 0, 0.78125f, 0.0f, 0.0f},  // down to fit a smaller window
        {800, 480, 0, 0.625f, 128.0f, 0.0f},
        {800, 600, 1, 0.78125f, 0.0f, 0.0f},  // the companion programs too
        {1920, 1080, 0, 1.40625f, 170.6667f, 0.0f},
        {1280, 1024, 1, 1.0f, 128.0f, 256.0f},  // companion programs: scale 1
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " companion " << c.companion);
        // The scale is worked out from these three globals, so they have to be set before the
        // call.
        display_companion = c.companion;
        mnw.x_res_now = c.w;
        mnw.y_res_now = c.h;
        MACIBM_interface_scale();
        EXPECT_NEAR(mnw.xy_scale, c.scale, 1e-5);
        EXPECT_NEAR(mnw.x_off, c.x_off, 1e-3);
        EXPECT_NEAR(mnw.y_off, c.y_off, 1e-3);
        // The visible range runs from -x_off to 1024 + x_off across, but from 0 to 768 + y_off
        // upwards, because the vertical surplus lies wholly above the design area.
        EXPECT_FLOAT_EQ(mnw.x1_pix, -mnw.x_off);
        EXPECT_FLOAT_EQ(mnw.y1_pix, 0.0f);
        EXPECT_FLOAT_EQ(mnw.x2_pix, mnw.x_off + 1024.0f);
        EXPECT_FLOAT_EQ(mnw.y2_pix, mnw.y_off + 768.0f);
        // The design area and its two margins fill the window width.
        EXPECT_NEAR((1024.0f + mnw.x_off) * mnw.xy_scale + mnw.x_off * mnw.xy_scale, (float)c.w,
                    0.01f);
    }
}

TEST(InterfaceScale, ScissorsInInterfaceUnits)
{
    // The boxes below are worked out for this window size: scale 4/3 and a side margin of 88
    // units.
    ASSERT_TRUE(gl_test_context(1600, 1024));
    struct Case {
        float win_x, win_y, x, y, dx, dy;
        GLint box[4];
    };
    // First case: x = (0 + 88) * 4/3 = 117.33, width 100 * 4/3 = 133.33, height 50 * 4/3 = 66.67,
    // giving 117, 133 and 66. Second case: x = (10 + 5 + 88) * 4/3 = 137.33 and y = (20 + 5) * 4/3
    // = 33.33. The margin is added to x but not to y.
    const Case cases[] = {
        {0, 0, 0, 0, 100, 50, {117, 0, 133, 66}},
        // The drawing origin is added; every value truncated toward zero.
        {10, 20, 5, 5, 30, 30, {137, 33, 40, 40}},
    };
    for (const Case& c : cases) {
        mnw.win_x = c.win_x;
        mnw.win_y = c.win_y;
        OGL_scissors(c.x, c.y, c.dx, c.dy);
        EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
        GLint box[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        for (int i = 0; i < 4; i++) EXPECT_EQ(box[i], c.box[i]) << "scissor value " << i;
    }
    // With the origin left at 10, 20 the box drawn below would move away from the pixels that are
    // sampled.
    mnw.win_x = mnw.win_y = 0;

    // Drawing is held inside the box.
    glClearColor(0, 0, 0, 1);
    // glClear obeys the scissor box, and the last case left the test enabled. It has to be off
    // here so that the black reaches the whole window.
    OGL_scissors_end();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    glClear(GL_COLOR_BUFFER_BIT);
    OGL_scissors(0, 0, 100, 50);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    OGL_scissors_end();
    unsigned char px[3];
    // The box starts at column 117 and is 133 wide and 66 high, so its last column is 249 and its
    // last row is 65. The samples sit on both sides of the left, right and top edges; one channel
    // is enough to tell white from black.
    gl_test_pixel(117, 0, px);
    EXPECT_EQ(px[0], 255);
    gl_test_pixel(116, 0, px);
    EXPECT_EQ(px[0], 0);
    gl_test_pixel(249, 65, px);
    EXPECT_EQ(px[0], 255);
    gl_test_pixel(250, 65, px);
    EXPECT_EQ(px[0], 0);
    gl_test_pixel(249, 66, px);
    EXPECT_EQ(px[0], 0);
}

namespace {
// OpenGL returns matrices column by column, so in the tests below elements 0, 5 and 10 are the
// axis scales and 12 and 13 the x and y translation. The viewport comes back as x, y, width,
// height.
void get_matrices(float proj[16], float model[16], GLint vp[4])
{
    glGetFloatv(GL_PROJECTION_MATRIX, proj);
    glGetFloatv(GL_MODELVIEW_MATRIX, model);
    glGetIntegerv(GL_VIEWPORT, vp);
}
void expect_identity(const float m[16])
{
    // In a 4 x 4 array the diagonal is at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
}
}  // namespace

TEST(Viewport, OrthographicOverTheWholeWindow)
{
    ASSERT_TRUE(gl_test_context(1280, 1024));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A leftover translation in the modelview matrix, so that the identity check further down
    // shows the viewport call replaced it.
    glTranslatef(5, 5, 5);
    // With dimension 2 the corners and clip distances are all passed as 0, and the expected
    // extents come from the window size alone. The last argument is the zoom.
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    float p[16], m[16];
    GLint vp[4];
    get_matrices(p, m, vp);
    // 0..1024 by 0..819.2 units.
    EXPECT_FLOAT_EQ(p[0], 2.0f / 1024.0f);
    // The height in units is 1024 / 1.25 = 819.2, so the strip above the 768 design units is part
    // of the projection.
    EXPECT_FLOAT_EQ(p[5], 2.0f / 819.2f);
    EXPECT_FLOAT_EQ(p[12], -1.0f);
    EXPECT_FLOAT_EQ(p[13], -1.0f);
    EXPECT_FLOAT_EQ(p[10], -1.0f);
    expect_identity(m);
    const GLint want_vp[4] = {0, 0, 1280, 1024};
    for (int i = 0; i < 4; i++) EXPECT_EQ(vp[i], want_vp[i]);

    // zoom divides the extents
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2);
    get_matrices(p, m, vp);
    // Zoom 2 halves the width from 1024 to 512 units, which doubles the scale factor.
    EXPECT_FLOAT_EQ(p[0], 2.0f / 512.0f);

    // At 1600 x 1024 the window reaches past the design area on both sides.
    ASSERT_TRUE(gl_test_context(1600, 1024));
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    // The margin is 88 units a side, so the right edge is 1024 + 88 = 1112. Putting both edges
    // through scale and translation checks the two elements together.
    get_matrices(p, m, vp);
    // x = -88 maps to -1 and x = 1112 to +1.
    EXPECT_NEAR(p[0] * -88.0f + p[12], -1.0f, 1e-5);
    EXPECT_NEAR(p[0] * 1112.0f + p[12], 1.0f, 1e-5);
}

TEST(Viewport, PerspectiveIntoAnInterfaceRectangle)
{
    ASSERT_TRUE(gl_test_context(1280, 1024));
    float p[16], m[16];
    GLint vp[4];

    // The design area at 1280 x 1024: the strip above it stays outside.
    OGL_viewport(3, -1, -1, 1, 1, 0, 0, 1024, 768, 1, 1000, 1);
    get_matrices(p, m, vp);
    const GLint want_vp[4] = {0, 0, 1280, 960};
    for (int i = 0; i < 4; i++) EXPECT_EQ(vp[i], want_vp[i]);
    expect_identity(m);

    // Twice as wide as high: vertical extents +-0.5 * near / zoom.
    struct Case {
        float near_clip, zoom;
    };
    for (Case c : {Case{1, 1}, Case{2, 1}, Case{0.5f, 2}}) {
        // 400 x 200 units have an aspect of 2, so the half height is half of the half width. The
        // near distance cancels out of the two scales: with near 0.5 and zoom 2 the half width is
        // 0.25 and p[0] is 2 * 0.5 / 0.5 = 2, the zoom itself, while p[5] is twice that. Near
        // still shows in p[10], the depth term.
        OGL_viewport(3, -1, -1, 1, 1, 0, 0, 400, 200, c.near_clip, 100, c.zoom);
        get_matrices(p, m, vp);
        float l = -c.near_clip / c.zoom, r = c.near_clip / c.zoom;
        float b = -0.5f * c.near_clip / c.zoom, t = 0.5f * c.near_clip / c.zoom;
        EXPECT_NEAR(p[0], 2 * c.near_clip / (r - l), 1e-5);
        EXPECT_NEAR(p[5], 2 * c.near_clip / (t - b), 1e-5);
        // These two terms are zero for a frustum that is symmetric about the view axis, as it is
        // here.
        EXPECT_NEAR(p[8], (r + l) / (r - l), 1e-6);
        EXPECT_NEAR(p[9], (t + b) / (t - b), 1e-6);
        EXPECT_NEAR(p[10], -(100 + c.near_clip) / (100 - c.near_clip), 1e-5);
        EXPECT_EQ(vp[2], 500);  // 400 units at 1.25
        EXPECT_EQ(vp[3], 250);
    }

    // Corners are converted with the margins and truncated.
    ASSERT_TRUE(gl_test_context(1600, 1024));
    // Width and height are truncated from the scaled difference of the corners and not taken
    // between truncated corners. The right edge is (110 + 88) * 4/3 = 264, and 264 - 130 would
    // give 134 where 133 is expected.
    OGL_viewport(3, -1, -1, 1, 1, 10, 10, 110, 60, 1, 100, 1);
    get_matrices(p, m, vp);
    EXPECT_EQ(vp[0], 130);  // (10 + 88) * 4/3 = 130.67
    EXPECT_EQ(vp[1], 13);   // 13.33
    EXPECT_EQ(vp[2], 133);  // 133.33
    EXPECT_EQ(vp[3], 66);   // 66.67
}

TEST(Viewport, OtherDimsLeaveIdentityAndRawCorners)
{
    ASSERT_TRUE(gl_test_context(1024, 768));
    // For a dimension other than 2 or 3, here 5, the projection is left as identity as well. The
    // viewport size is the difference of the corners: 110 - 10 = 100 and 220 - 20 = 200. At 1024 x
    // 768 the scale is 1 without margins, so a unit is a pixel.
    OGL_viewport(5, -1, -1, 1, 1, 10, 20, 110, 220, 1, 100, 1);
    float p[16], m[16];
    GLint vp[4];
    get_matrices(p, m, vp);
    expect_identity(p);
    const GLint want_vp[4] = {10, 20, 100, 200};
    for (int i = 0; i < 4; i++) EXPECT_EQ(vp[i], want_vp[i]);
}

// ---------------------------------------------------------------------------
// Display mode
// ---------------------------------------------------------------------------
TEST(DisplayMode, NoChangeWhenNotAskedInTheModeOrNoModeMatches)
{
    // The mode at the start is the reference for the whole test: two of the cases are built from
    // it, and the desktop has to be back in the same size after each one.
    HOST_mode cur;
    ASSERT_TRUE(HOST_current_mode(&cur));
    struct Case {
        int set_res, w, h, bits;
    };
    const Case cases[] = {
        {0, 1111, 777, 32},           // not asked for: neither change nor restore
        {1, cur.w, cur.h, cur.bits},  // the desktop is in the wanted mode
        {1, 1111, 777, 32},           // no listed mode of that size
        {1, cur.w, cur.h, 8},         // nor of that depth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.set_res << " " << c.w << "x" << c.h << "x" << c.bits);
        mnw.set_res_now = c.set_res;
        mnw.x_res_now = c.w;
        mnw.y_res_now = c.h;
        mnw.col_res_now = c.bits;
        // An argument of 1 asks for the wanted mode and 0 for the way back. Both report success
        // when there is nothing to do, so a request that matches no mode is not an error to the
        // caller.
        EXPECT_EQ(MACIBM_setres(1), 1);
        EXPECT_EQ(HOST_mode_changed(), 0);
        EXPECT_EQ(MACIBM_setres(0), 1);
        HOST_mode now;
        ASSERT_TRUE(HOST_current_mode(&now));
        EXPECT_EQ(now.w, cur.w);
        EXPECT_EQ(now.h, cur.h);
    }
    // Withdraws the mode request so that later tests do not inherit it.
    mnw.set_res_now = 0;
}

TEST(DisplayMode, ModesCountWholeBytesPerPixel)
{
    HOST_mode m;
    ASSERT_TRUE(HOST_enum_mode(0, &m));
    EXPECT_GT(m.w, 0);
    EXPECT_TRUE(m.bits == 16 || m.bits == 24 || m.bits == 32) << m.bits;
    // Modes are numbered from 0 without gaps, and the first failing index ends the list. After the
    // loop n is the count, which is itself the first index out of range.
    int n = 0;
    while (HOST_enum_mode(n, &m)) n++;
    EXPECT_FALSE(HOST_enum_mode(n, &m));
    EXPECT_FALSE(HOST_enum_mode(-1, &m));
}

// ---------------------------------------------------------------------------
// Capability probe
// ---------------------------------------------------------------------------
TEST(CapabilityProbe, VersionTextGivesOpenGL12)
{
    struct Case {
        const char* version;
        int want;
    };
    const Case cases[] = {
        {"1.1.0", 0},
        {"1.2", 1},
        {"1.2.1 Vendor", 1},
        {"1.3", 1},
        {"1.5.0", 1},
        // every later version has edge clamping too
        {"2.0", 1},
        {"2.1 Mesa", 1},
        {"3.0", 1},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", 1},
        {"10.0", 1},
        {"1.10", 1},
        {"", 0},
        {nullptr, 0},
        {"OpenGL ES 3.2", 0},
        {"1", 0},
        {"1.", 0},
        {".2", 0},
        {"0.9", 0},
    };
    for (const Case& c : cases) {
        // A fresh zeroed result for each case, so that a flag found in one cannot carry over into
        // the next.
        ogl_probe_struct f{};
        OGL_probe_texts(c.version, "", &f);
        EXPECT_EQ(f.found_opengl_12, c.want) << (c.version ? c.version : "(null)");
    }
}

TEST(CapabilityProbe, ExtensionNamesAreFoundAsPlainSubstrings)
{
    struct Case {
        const char* ext;
        // The expected values are filled by position, so their order must follow the fields of
        // ogl_probe_struct. A field inserted in the middle would shift the columns of the table.
        ogl_probe_struct want;  // opengl_12, SGI, ARB, mul, add, fog, compARB, compS3, cross
    };
    const Case cases[] = {
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"GL_SGI_texture_edge_clamp", {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"GL_X GL_SGIS_texture_edge_clamp GL_Y", {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"GL_ARB_texture_edge_clamp", {0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"GL_EXT_texture_edge_clamp", {0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"GL_ARB_multitexture", {0, 0, 0, 1, 0, 0, 0, 0, 0}},
        // the start of a longer name counts too
        {"GL_ARB_multitexture_more", {0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {"GL_ARB_texture_env_add", {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"GL_EXT_texture_env_add", {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"GL_NV_fog_distance", {0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"GL_ARB_texture_compression", {0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {"GL_EXT_texture_compression_s3tc", {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        // a name at the very end of the text
        {"GL_A GL_B GL_NV_fog_distance", {0, 0, 0, 0, 0, 1, 0, 0, 0}},
        // letter case matters; a cut-off name does not count
        {"gl_arb_multitexture GL_NV_fog_distanc", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ogl_probe_struct f{};
        // Version 1.1 is too low to set any flag by itself, so what is found comes from the
        // extension text.
        OGL_probe_texts("1.1", c.ext, &f);
        SCOPED_TRACE(c.ext);
        EXPECT_EQ(f.found_opengl_12, c.want.found_opengl_12);
        EXPECT_EQ(f.found_clamp_SGI, c.want.found_clamp_SGI);
        EXPECT_EQ(f.found_clamp_ARB, c.want.found_clamp_ARB);
        EXPECT_EQ(f.found_mul_tex, c.want.found_mul_tex);
        EXPECT_EQ(f.found_env_add, c.want.found_env_add);
        EXPECT_EQ(f.found_dis_fog, c.want.found_dis_fog);
        EXPECT_EQ(f.found_comp_ARB, c.want.found_comp_ARB);
        EXPECT_EQ(f.found_comp_S3, c.want.found_comp_S3);
        EXPECT_EQ(f.found_env_cross, c.want.found_env_cross);
    }
    ogl_probe_struct f{};
    OGL_probe_texts("1.1", nullptr, &f);
    EXPECT_EQ(f.found_mul_tex, 0);

    // A long extension text is searched to its end.
    std::string longtext(20000, 'x');
    longtext += " GL_EXT_texture_env_add";
    OGL_probe_texts("1.1", longtext.c_str(), &f);
    EXPECT_EQ(f.found_env_add, 1);
}

// The feature counts as present from version 1.4 on, or below that if both the combine and the
// crossbar name are listed. One name alone is not enough.
TEST(CapabilityProbe, CombinersAcrossUnitsBy14OrBothExtensions)
{
    struct Case {
        const char* version;
        const char* ext;
        int want;
    };
    const Case cases[] = {
        {"1.3", "", 0},
        {"1.4", "", 1},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", "", 1},
        {"1.3", "GL_ARB_texture_env_combine", 0},
        {"1.3", "GL_ARB_texture_env_crossbar", 0},
        {"1.3", "GL_ARB_texture_env_combine GL_ARB_texture_env_crossbar", 1},
        {nullptr, nullptr, 0},
    };
    // OGL_set_caps writes the global flag, so its value is kept here and put back after the loop.
    // The checks inside are EXPECT macros, which do not leave the function, so the last line is
    // reached even after a failure.
    const int kept = env_cross_avail;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.version ? c.version : "(null)") << " / " << (c.ext ? c.ext : "(null)"));
        ogl_probe_struct f{};
        OGL_probe_texts(c.version, c.ext, &f);
        EXPECT_EQ(f.found_env_cross, c.want);
        OGL_set_caps(&f);
        EXPECT_EQ(env_cross_avail, c.want);
    }
    env_cross_avail = kept;
}

// How the flags combine: clamping needs the version or either of the clamp results, the additive
// environment needs multitexturing and an env-add name together, and compression is satisfied by
// either of its two names. Distance fog follows its one extension.
TEST(CapabilityProbe, FlagsFromTheResults)
{
    struct Case {
        const char* version;
        const char* ext;
        int clamp, add_env, dis_fog, comp;
    };
    const Case cases[] = {
        {"1.1", "", 0, 0, 0, 0},
        {"1.2", "", 1, 0, 0, 0},
        {"2.0", "", 1, 0, 0, 0},
        {"1.1", "GL_SGIS_texture_edge_clamp", 1, 0, 0, 0},
        {"1.1", "GL_EXT_texture_edge_clamp", 1, 0, 0, 0},
        // multitexturing without an env-add name: no additive environment
        {"1.1", "GL_ARB_multitexture", 0, 0, 0, 0},
        {"1.1", "GL_EXT_texture_env_add", 0, 0, 0, 0},
        {"1.1", "GL_ARB_multitexture GL_EXT_texture_env_add", 0, 1, 0, 0},
        {"1.1", "GL_NV_fog_distance", 0, 0, 1, 0},
        {"1.1", "GL_EXT_texture_compression_s3tc", 0, 0, 0, 1},
        {"1.1", "GL_ARB_texture_compression", 0, 0, 0, 1},
    };
    // The flags of this context, put back afterwards for the tests that upload.
    struct Kept {
        // The initialisers copy the globals at the moment the object is made, so it has to stand
        // before the first OGL_set_caps of the loop.
        int clamp = tex_clamp_avail, add_env = add_env_avail, dis_fog = dis_fog_avail,
            comp = tex_comp_avail;
        ~Kept()
        {
            tex_clamp_avail = clamp;
            add_env_avail = add_env;
            dis_fog_avail = dis_fog;
            tex_comp_avail = comp;
        }
    } kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.version << " / " << c.ext);
        ogl_probe_struct f{};
        OGL_probe_texts(c.version, c.ext, &f);
        OGL_set_caps(&f);
        EXPECT_EQ(tex_clamp_avail, c.clamp);
        EXPECT_EQ(add_env_avail, c.add_env);
        EXPECT_EQ(dis_fog_avail, c.dis_fog);
        EXPECT_EQ(tex_comp_avail, c.comp);
    }
}

// The whole name has to match, including letter case: a trailing space or a word before or after
// makes it a different renderer. A null name gives 0.
TEST(CapabilityProbe, SoftwareRendererOnlyByItsExactName)
{
    struct Case {
        const char* name;
        int want;
    };
    const Case cases[] = {
        {"GENERIC", 1},
        {"GENERIC ", 0},
        {"generic", 0},
        {"Microsoft GENERIC", 0},
        {"GENERIC renderer", 0},
        {"", 0},
        {nullptr, 0},
        {"llvmpipe (LLVM)", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OGL_is_software_renderer(c.name), c.want) << (c.name ? c.name : "(null)");
}

// Looser than the exact test above: a known name may stand inside a longer text, as in "Mesa
// swrast". An llvmpipe name gives 1 here but 0 from OGL_is_software_renderer, so the two functions
// cannot be exchanged.
TEST(CapabilityProbe, RasterizersOnTheProcessorByName)
{
    struct Case {
        const char* name;
        int want;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 14.0.6, 256 bits)", 1},
        {"softpipe", 1},
        {"Mesa swrast", 1},
        {"GENERIC", 1},
        {"Mesa Intel(R) UHD Graphics 620", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OGL_is_cpu_rasterizer(c.name), c.want) << (c.name ? c.name : "(null)");
}

namespace {
// A file that cannot be opened gives an empty list, which the caller notices by the line count.
std::vector<std::string> read_lines(const char* path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string s;
    while (std::getline(in, s)) lines.push_back(s);
    return lines;
}
}  // namespace

TEST(CapabilityProbe, ReportsTheOpenGLSituationInTheErrorLog)
{
    ASSERT_TRUE(gl_test_context());
    // Opening a file stream that is already open fails, and an error flag from earlier use would
    // block the writes, so the log is closed and cleared first.
    if (xer.is_open()) xer.close();
    xer.clear();
    // A folder of its own: other tests of this program write "Error.out" in
    // the shared working folder at the same time.
    std::filesystem::create_directories("probe_log");
    xer.open("probe_log/Error.out", std::ios::out | std::ios::trunc);
    ASSERT_TRUE(xer.is_open());
    // Zeroed so that the value compared with the report further down has to come from this probe.
    ren.max_iso = 0.0f;
    MACIBM_probe_ogl();
    // Closing writes out the buffered text; the file is read back through a separate stream just
    // below.
    xer.close();

    std::vector<std::string> lines = read_lines("probe_log/Error.out");
    const char* labels[] = {
        "OpenGL Vendor    :",
        "OpenGL Render    :",
        "OpenGL Version   :",
        "OpenGL Extensions:",
        "found_opengl_12  :",
        "found_clamp_SGI  :",
        "found_clamp_ARB  :",
        "found_mul_tex    :",
        "found_env_add    :",
        "found_dis_fog    :",
        "num_tex_units    :",
        "max_iso_filtering:",
        "max texture size :",
    };
    // One heading and 13 labelled lines. It is an ASSERT because the loop below indexes up to
    // lines[13].
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "OpenGL Situation:");
    std::string val[13];
    for (int i = 0; i < 13; i++) {
        ASSERT_EQ(lines[i + 1].compare(0, strlen(labels[i]), labels[i]), 0) << lines[i + 1];
        val[i] = lines[i + 1].substr(strlen(labels[i]));
    }
    const char* ext = (const char*)glGetString(GL_EXTENSIONS);
    EXPECT_EQ(val[0], (const char*)glGetString(GL_VENDOR));
    EXPECT_EQ(val[1], (const char*)glGetString(GL_RENDERER));
    EXPECT_EQ(val[2], (const char*)glGetString(GL_VERSION));
    EXPECT_EQ(val[3], ext);
    ogl_probe_struct f{};
    // The same texts go through the parser again, so the report is compared with what the parser
    // finds for this driver. The parser's own rules are covered by the table tests above.
    OGL_probe_texts((const char*)glGetString(GL_VERSION), ext, &f);
    EXPECT_EQ(val[4], std::to_string(f.found_opengl_12));
    EXPECT_EQ(val[4], "1");  // this driver is well past 2.0
    EXPECT_EQ(val[5], std::to_string(f.found_clamp_SGI));
    EXPECT_EQ(val[6], std::to_string(f.found_clamp_ARB));
    EXPECT_EQ(val[7], std::to_string(f.found_mul_tex));
    EXPECT_EQ(val[8], std::to_string(f.found_env_add));
    EXPECT_EQ(val[9], std::to_string(f.found_dis_fog));
    GLint units = 0, size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    EXPECT_EQ(val[10], std::to_string(units));
    EXPECT_EQ(ren.num_tex_units, units);
    // fixed-point, six decimals
    size_t dot = val[11].find('.');
    ASSERT_NE(dot, std::string::npos) << val[11];
    EXPECT_GT(dot, 0u);
    // The point and six digits make 7 characters after the whole part: "16.000000" has its point
    // at 2 and a length of 9.
    EXPECT_EQ(val[11].size(), dot + 7) << val[11];
    EXPECT_EQ(val[11].find_first_not_of("0123456789."), std::string::npos) << val[11];
    EXPECT_FLOAT_EQ(std::stof(val[11]), ren.max_iso);
    EXPECT_EQ(val[12], std::to_string(size));
    EXPECT_EQ(tex_clamp_avail, 1);
    // val[1] is the renderer name from the report, so the flag is checked against the same text
    // that was logged.
    EXPECT_EQ(cpu_raster_only, OGL_is_cpu_rasterizer(val[1].c_str()));
    EXPECT_EQ(cpu_raster_only, 1);  // the tests' driver rasterizes on the processor
    // The probe leaves the flag set, so it is cleared by hand before the next test.
    cpu_raster_only = 0;
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);  // no query error left behind
}

TEST(CapabilityProbe, SetsTheDefaultStateAndTheEntryPoints)
{
    ASSERT_TRUE(gl_test_context());
    // Disturb everything the probe sets.
    const float amb[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, amb);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glAlphaFunc(GL_LESS, 0.5f);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDepthFunc(GL_LESS);
    glFogi(GL_FOG_MODE, GL_EXP);
    glHint(GL_FOG_HINT, GL_FASTEST);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glShadeModel(GL_FLAT);
    glDisable(GL_DITHER);
    glEnable(GL_LOGIC_OP);
    glEnable(GL_STENCIL_TEST);
    glEnable(GL_TEXTURE_1D);
    glEnable(GL_NORMALIZE);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_BACK, GL_EMISSION);
    // Emptied so that the pointers found afterwards were filled in by the probe.
    HL_glActiveTextureARB = nullptr;
    HL_glMultiTexCoord2fARB = nullptr;
    HL_glMultiTexCoord2fvARB = nullptr;

    MACIBM_probe_ogl();

    float a[4];
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, a);
    for (float v : a) EXPECT_EQ(v, 0.0f);
    struct IntState {
        GLenum what;
        GLint want;
    };
    const IntState ints[] = {
        {GL_UNPACK_ALIGNMENT, 1},
        {GL_PACK_ALIGNMENT, 1},
        {GL_ALPHA_TEST_FUNC, GL_GREATER},
        {GL_BLEND_SRC, GL_SRC_ALPHA},
        {GL_BLEND_DST, GL_ONE_MINUS_SRC_ALPHA},
        {GL_DEPTH_FUNC, GL_LEQUAL},
        {GL_FOG_MODE, GL_LINEAR},
        {GL_FOG_HINT, GL_NICEST},
        {GL_FRONT_FACE, GL_CW},
        {GL_CULL_FACE_MODE, GL_BACK},
        {GL_SHADE_MODEL, GL_SMOOTH},
        {GL_COLOR_MATERIAL_FACE, GL_FRONT},
        {GL_COLOR_MATERIAL_PARAMETER, GL_AMBIENT_AND_DIFFUSE},
    };
    for (const IntState& s : ints) {
        // None of the wanted values is -1, so a query that fails and writes nothing shows up as a
        // mismatch.
        GLint v = -1;
        glGetIntegerv(s.what, &v);
        EXPECT_EQ(v, s.want) << "state 0x" << std::hex << s.what;
    }
    float ref = -1;
    // OpenGL keeps the alpha reference within 0 to 1, so -1 can only mean that the query wrote
    // nothing.
    glGetFloatv(GL_ALPHA_TEST_REF, &ref);
    EXPECT_EQ(ref, 0.0f);
    struct OnOff {
        GLenum cap;
        bool on;
    };
    const OnOff caps[] = {
        {GL_CULL_FACE, true},
        {GL_DITHER, true},
        {GL_COLOR_MATERIAL, true},
        {GL_LOGIC_OP, false},
        {GL_STENCIL_TEST, false},
        {GL_TEXTURE_1D, false},
        {GL_NORMALIZE, false},
        {GL_SCISSOR_TEST, false},
    };
    for (const OnOff& c : caps)
        EXPECT_EQ(glIsEnabled(c.cap) == GL_TRUE, c.on) << "cap 0x" << std::hex << c.cap;

    // These are ASSERTs because the calls below go through the pointer, and a null one would crash
    // the test program.
    ASSERT_NE(HL_glActiveTextureARB, nullptr);
    ASSERT_NE(HL_glMultiTexCoord2fARB, nullptr);
    ASSERT_NE(HL_glMultiTexCoord2fvARB, nullptr);
    // Calls by the usual name go through the looked-up entry point.
    glActiveTextureARB(GL_TEXTURE1_ARB);
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &unit);
    EXPECT_EQ(unit, GL_TEXTURE1_ARB);
    // Going back to unit 0 checks the other direction and leaves the usual unit selected for later
    // texture calls.
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &unit);
    EXPECT_EQ(unit, GL_TEXTURE0_ARB);
}

TEST(CapabilityProbe, ContextHasDepthAndDoubleBuffer)
{
    ASSERT_TRUE(gl_test_context());
    EXPECT_NE(mnw.window, nullptr);
    // The device handle and the window handle are expected to be the same value here.
    EXPECT_EQ(active_dc, mnw.window);
    EXPECT_EQ(have_created_ibm_win, 1);
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(depth, 24);
    GLboolean dbl = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &dbl);
    EXPECT_TRUE(dbl);
}

TEST(PresentFrame, SwapsAndLeavesWhiteCurrent)
{
    ASSERT_TRUE(gl_test_context());
    struct Case {
        int night;
        float alpha, light;
        float want[4];
    };
    const Case cases[] = {
        {0, 1.0f, 1.0f, {1, 1, 1, 1}},
        {0, 1.0f, 0.5f, {1, 1, 1, 1}},     // exempt from the panel lighting
        {0, 0.5f, 1.0f, {1, 1, 1, 0.5f}},  // alpha times the fade factor
        {1, 1.0f, 1.0f, {0, 1, 0, 1}},     // night vision: green
    };
    for (const Case& c : cases) {
        ren.night_vision_on = c.night;
        ren.current_alpha = c.alpha;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = c.light;
        // A colour that matches none of the expected ones, so that the values read back must have
        // been set by OGL_sbuf.
        glColor4f(0.2f, 0.3f, 0.4f, 0.1f);
        OGL_sbuf();
        float col[4];
        glGetFloatv(GL_CURRENT_COLOR, col);
        for (int i = 0; i < 4; i++) EXPECT_NEAR(col[i], c.want[i], 1e-5) << "night " << c.night;
    }
    // Night vision, fade and lighting are globals that affect later drawing, so they return to
    // their neutral values.
    ren.night_vision_on = 0;
    ren.current_alpha = 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
}

// What was drawn into the back buffer reaches the screen with the swap; an
// outside tool reads the X server's picture. Other test programs draw on a
// shared server at the same time, so the check runs again in a child on an
// X server of its own.
TEST(PresentFrame, SwapBringsTheFrameToTheScreen)
{
    // The variable tells the two runs apart. The first run lacks it, starts the child and returns
    // with the child's result; the child has it set, skips this block and does the real check,
    // which also stops it from starting children of its own.
    if (!getenv("AVIORA_OWN_X_SERVER")) {
        // The path goes through this process's own id, since "self" would name whichever program
        // opens it, such as the shell or xvfb-run. It stays valid because std::system waits for
        // the child. The filter repeats the full test name, so renaming the test means changing it
        // here too.
        std::string cmd =
            "AVIORA_OWN_X_SERVER=1 xvfb-run -a -s '-screen 0 1280x1024x24' /proc/" +
            std::to_string(getpid()) +
            "/exe --gtest_filter=PresentFrame.SwapBringsTheFrameToTheScreen > own_x.log 2>&1";
        int status = std::system(cmd.c_str());
        EXPECT_EQ(status, 0) << read_file("own_x.log");
        return;
    }
    ASSERT_TRUE(gl_test_context());
    // A scissor box left enabled would limit the clear and could leave the sampled pixel
    // untouched.
    glDisable(GL_SCISSOR_TEST);
    // The two colours differ in all three channels, so the first frame cannot pass for the second.
    // Values of 0 and 255 also come through the conversion to float and back exactly.
    const unsigned char colours[2][3] = {{0, 255, 0}, {255, 0, 255}};
    for (const auto& col : colours) {
        glClearColor(col[0] / 255.0f, col[1] / 255.0f, col[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        OGL_sbuf();
        glFinish();
        std::vector<unsigned char> seen;
        // The X server may show the frame some time after the swap, so the pixel is polled. The
        // waits add up to 400 * 50 ms = 20 seconds at most, besides the time the captures take.
        for (int tries = 0; tries < 400; tries++) {
            // Captures the single pixel at 5, 5 as raw RGB, one byte per channel, so a complete
            // file has 3 bytes.
            ASSERT_EQ(std::system("import -window root -crop 1x1+5+5 -depth 8 rgb:screen_px.rgb"), 0);
            seen = read_bytes("screen_px.rgb");
            if (seen.size() == 3 && seen[0] == col[0] && seen[1] == col[1] && seen[2] == col[2]) break;
            usleep(50000);
        }
        // The size has to be certain before the three elements are indexed.
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0], col[0]);
        EXPECT_EQ(seen[1], col[1]);
        EXPECT_EQ(seen[2], col[2]);
    }
}

}  // namespace display_test
