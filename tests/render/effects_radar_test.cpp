// The weather-radar picture: the density levels and their colours, the
// slice height, the texture's size record, and the quad that draws it,
// read back from the texture, through feedback and from the frame buffer.
#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/render/effects_test_support.h"
#include "records/rec_atm.h"

namespace {

// Checks the radar picture by filling parcel_rho by hand and calling the real drawing code.
// Density goes in as parcel_rho[i][level][j], radar_tex_update turns one level of it into texture
// 477, and radar_tex_plot draws that texture. The tests read the result back with glGetTexImage,
// feedback capture or single pixels. Each test starts from an empty density volume and a known
// primary layer, and a change to parcel_rho shows only after another radar_tex_update.
class Radar : public EffectsTest {
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this test
        // the code below would run with no OpenGL context.
        if (IsSkipped()) return;
        MACIBM_align_buffers();
        // The base fixture does not keep parcel_rho. It has to be kept before the memset, or
        // TearDown would put back zeros.
        kept_.keep(parcel_rho);
        std::memset(parcel_rho, 0, sizeof parcel_rho);
        ren.all_bucs_dh = 12192.0f;
        ren.act_puf_rad = 200.0f;
        atm.prim_layer = 0;
        atm.base_h_MSL[0] = 1000.0f, atm.base_h_MSL[1] = 6000.0f;
    }

    // The texture as uploaded, 4 bytes a texel, rows from t = 0.
    static std::vector<uint8_t> texels()
    {
        // glGetTexImage is not told the size of the buffer, so this must cover the whole 256 by
        // 256 RGBA level.
        std::vector<uint8_t> out(256 * 256 * 4);
        OGL_bind(477, 0);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }
    // Column i runs along s and row j along t, so parcel_rho[i][level][j] comes back at texel (i,
    // j). Texel (3, 250) starts at byte (250 * 256 + 3) * 4 = 256012. The pointer looks into t and
    // is valid only while t lives.
    static const uint8_t* texel(const std::vector<uint8_t>& t, int i, int j) { return &t[(j * 256 + i) * 4]; }
};

TEST_F(Radar, DensityLevelsTakeTheRadarColours)
{
    // The height is the layer base of 1000 plus the puff radius of 200 set in SetUp. 1200 * 63 /
    // 12192 is 6.2, cut down to 6.
    const int k = int(1200.0f * 63.0f / 12192.0f);  // the slice of the primary layer's base
    ASSERT_EQ(k, 6);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float rho;
        uint8_t rgba[4];
    } cases[] = {
        {0.0f, {0, 0, 0, 0}},
        {0.39f, {0, 0, 0, 0}},
        {0.4f, {0, 229, 0, 255}},
        {0.54f, {0, 229, 0, 255}},
        {0.56f, {0, 127, 0, 255}},
        {0.71f, {255, 255, 0, 255}},
        {0.86f, {255, 0, 0, 255}},
        {1.0f, {255, 0, 0, 255}},
        {7.0f, {255, 0, 0, 255}},
        {-1.0f, {0, 0, 0, 0}},
        {nan, {0, 0, 0, 0}},
    };
    const int n = int(sizeof cases / sizeof cases[0]);
    // the levels beside the slice are dense everywhere: reading them shows
    for (int i = 0; i < 256; i++)
        for (int j = 0; j < 256; j++) parcel_rho[i][k - 1][j] = parcel_rho[i][k + 1][j] = 1.0f;
    // Each case gets its own column and row: case 0 lands at (3, 250), case 10 at (73, 140). The
    // two steps differ in size and direction, so a swapped or mirrored axis would put the colours
    // in the wrong texels.
    for (int c = 0; c < n; c++) parcel_rho[3 + 7 * c][k][250 - 11 * c] = cases[c].rho;
    radar_tex_update();
    const std::vector<uint8_t> t = texels();
    for (int c = 0; c < n; c++) {
        SCOPED_TRACE(cases[c].rho);
        const uint8_t* px = texel(t, 3 + 7 * c, 250 - 11 * c);
        for (int b = 0; b < 4; b++) EXPECT_EQ(px[b], cases[c].rgba[b]);
    }
    EXPECT_EQ(texel(t, 255, 0)[3], 0) << "empty parcels are clear";
    // 256 * 256 texels at 4 bytes each.
    EXPECT_EQ(ren.tex_vram[477], 262144);
    EXPECT_EQ(ren.tex_dx_tot[477], 256.0f);
    EXPECT_EQ(ren.tex_dy_tot[477], 256.0f);
}

TEST_F(Radar, TheSliceIsTheLevelOfThePrimaryLayersBase)
{
    // The level expected is (base + 200) * 63 / dh, held within 0 to 63. A base of 20000 gives 104
    // and ends at 63, a base of -5000 gives -24 and ends at 0. With no volume height there is
    // nothing to divide by, and level 31 is expected.
    struct Case {
        const char* what;
        int layer;
        float base, dh;
        int level;
    } cases[] = {
        {"first layer", 0, 1000.0f, 12192.0f, 6},
        {"second layer", 1, 6000.0f, 12192.0f, int(6200.0f * 63.0f / 12192.0f)},
        {"no height", 0, 1000.0f, 0.0f, 31},
        {"above the volume", 0, 20000.0f, 12192.0f, 63},
        {"below the volume", 0, -5000.0f, 12192.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(parcel_rho, 0, sizeof parcel_rho);
        atm.prim_layer = c.layer;
        atm.base_h_MSL[c.layer] = c.base;
        ren.all_bucs_dh = c.dh;
        // Only the expected level is dense enough for red. The other 63 hold 0.5, which shows as
        // green (0, 229, 0), so red 255 with green 0 proves that exactly this level was read.
        for (int l = 0; l < 64; l++) parcel_rho[9][l][17] = l == c.level ? 1.0f : 0.5f;
        radar_tex_update();
        const std::vector<uint8_t> t = texels();
        EXPECT_EQ(texel(t, 9, 17)[0], 255);
        EXPECT_EQ(texel(t, 9, 17)[1], 0);
    }
}

TEST_F(Radar, ThePictureIsOneQuadReachingAPeriodBackTurnedAboutTheDrawingOrigin)
{
    flat_2d();
    mnw.win_x = 256.0f, mnw.win_y = 256.0f;
    struct Case {
        float psi;
        // Heading 90 pairs with a sine of -1, a clockwise turn: the corner (50, 60) lands at
        // window (256 + 60, 256 - 50) = (316, 206).
        float cos_p, sin_p;
    } cases[] = {{0.0f, 1.0f, 0.0f}, {90.0f, 0.0f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.psi);
        // Feedback returns vertices before the scissor test acts, so the corners come back whole
        // whatever the clip rectangle is.
        const std::vector<fb_prim> drawn = of_kind(
            fb_capture([&] { radar_tex_plot(-200, -200, 200, 200, -50, -40, 50, 60, 51, 0.7f, c.psi); }),
            fb_prim::POLYGON);
        ASSERT_FALSE(drawn.empty());
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the clip is lifted again";
        // The span -50 to 50 is one period of 100. The quad starts a period earlier, at -150, so s
        // runs from -1 there through 0 at -50 to 1 at 50. In y the same holds for -140, -40 and
        // 60.
        const struct {
            float x, y, s, t;
        } corners[4] = {{-150, -140, -1, -1}, {-150, 60, -1, 1}, {50, 60, 1, 1}, {50, -140, 1, -1}};
        int found = 0;
        for (const auto& k : corners) {
            const float wx = 256.0f + k.x * c.cos_p - k.y * c.sin_p;
            const float wy = 256.0f + k.x * c.sin_p + k.y * c.cos_p;
            // The driver may report the quad as one polygon or as triangles sharing corners. The
            // flag counts each corner once however many vertices fall on it.
            bool hit = false;
            for (const fb_prim& p : drawn)
                for (const fb_vertex& v : p.v)
                    if (fb_near(v.x, wx, 0.01f) && fb_near(v.y, wy, 0.01f)) {
                        hit = true;
                        EXPECT_NEAR(v.s, k.s, 1e-5f);
                        EXPECT_NEAR(v.t, k.t, 1e-5f);
                        EXPECT_NEAR(v.r, col_rgb[51][0], 1e-5f);
                        EXPECT_NEAR(v.g, col_rgb[51][1], 1e-5f);
                        EXPECT_NEAR(v.a, 0.7f, 1e-5f);
                    }
            found += hit;
        }
        EXPECT_EQ(found, 4);
    }
}

TEST_F(Radar, TheWeatherWindowShowsTheSliceOnceInsideItsFrame)
{
    // dense in the slice's lower left quarter only
    const int k = 6;
    for (int i = 0; i < 128; i++)
        for (int j = 0; j < 128; j++) parcel_rho[i][k][j] = 1.0f;
    radar_tex_update();
    flat_2d();
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.x_off = 0.0f, mnw.xy_scale = 1.0f;  // one interface unit a pixel
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The span of 256 pixels matches the 256 texels, so pixel (150, 150) shows texel (50, 50),
    // which is dense, and (300, 150) shows texel (200, 50), which is empty.
    radar_tex_plot(100, 100, 356, 356, 100, 100, 356, 356, 43, 1.0f, 0.0f);
    struct Case {
        int x, y;
        bool red;
    } cases[] = {{150, 150, true}, {200, 220, true}, {300, 150, false}, {150, 300, false}, {300, 300, false}, {60, 60, false}, {40, 150, false}, {150, 400, false}};
    for (const Case& c : cases) {
        unsigned char rgb[3];
        gl_test_pixel(c.x, c.y, rgb);
        EXPECT_EQ(rgb[0], c.red ? 255 : 0) << c.x << ", " << c.y;
        EXPECT_EQ(rgb[1], 0) << c.x << ", " << c.y;
    }

    // a span wider than the frame: the quad reaches past it and is cut there
    glClear(GL_COLOR_BUFFER_BIT);
    // The quad now starts at 200 - 256 = -56. Pixel (40, 40) lies 160 below the span's start,
    // which wraps to texel 96 and is dense, so only the clip at 100 keeps it black.
    radar_tex_plot(100, 100, 356, 356, 200, 200, 456, 456, 43, 1.0f, 0.0f);
    unsigned char rgb[3];
    gl_test_pixel(250, 250, rgb);
    EXPECT_EQ(rgb[0], 255);
    gl_test_pixel(40, 40, rgb);
    EXPECT_EQ(rgb[0], 0) << "a period back, outside the frame";
    // glClear obeys the scissor box, so the test must be off for the clear to reach the whole
    // window.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    radar_tex_plot(0, 0, 512, 512, 200, 200, 456, 456, 43, 1.0f, 0.0f);
    gl_test_pixel(40, 40, rgb);
    EXPECT_EQ(rgb[0], 255) << "the same point inside a wider frame";
}

}  // namespace
