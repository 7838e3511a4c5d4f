// The bundled legacy atlases on a real context: each file loads into its
// texture slot texel for texel, and the panel's routines draw the pieces
// the table names from them (a needle, a number, the drum and the compass
// card), read back from the screen.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/legacy_local.h"
#include "panel/legacy/old_atlas_table.h"
#include "platform/gl/gl.h"
#include "platform/hl_consts.h"
#include "render/render.h"
#include "tests/panel/legacy/old_test_support.h"
#include "tests/platform/ink_frame.h"

namespace {

const char* const kFiles[7] = {"panel_test_nearest.bmp", "panel_test_nearest_LIT.bmp", "panel_test_linear.bmp",
                               "panel_test_linear_LIT.bmp", "panel_blend_linear.bmp", "panel_compass_rose.bmp",
                               "panel_HSI_rose.bmp"};

// The file's pixels, RGB, rows from the bottom (a plain 24-bit BMP).
struct FilePixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(int s, int t) const { return &rgb[((size_t)t * w + s) * 3]; }
    bool magenta(int s, int t) const { return at(s, t)[0] == 255 && at(s, t)[1] == 0 && at(s, t)[2] == 255; }
};

FilePixels read_file(int k)
{
    FilePixels out;
    std::ifstream in(std::string(AVIORA_APP_DIR) + "/Resources/bitmaps/legacy custom panels/" + kFiles[k],
                     std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 54) return out;
    auto le32 = [&](size_t o) { return (int)((uint8_t)b[o] | (uint8_t)b[o + 1] << 8 | (uint8_t)b[o + 2] << 16); };
    out.w = le32(18);
    out.h = le32(22);
    const size_t row = ((size_t)out.w * 3 + 3) / 4 * 4;
    if (b.size() < 54 + row * out.h) return FilePixels{};
    out.rgb.resize((size_t)out.w * out.h * 3);
    for (int t = 0; t < out.h; t++)
        for (int s = 0; s < out.w; s++)
            for (int c = 0; c < 3; c++) out.rgb[((size_t)t * out.w + s) * 3 + c] = (uint8_t)b[54 + t * row + s * 3 + 2 - c];
    return out;
}

const FilePixels& file(int k)
{
    static FilePixels cache[7];
    if (cache[k].w == 0) cache[k] = read_file(k);
    return cache[k];
}

class LegacyAtlasFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        saved_app_ = app_path;
        saved_bmp_ = bmp_path;
        app_path = std::string(AVIORA_APP_DIR) + "/";
        bmp_path = app_path + "Resources:bitmaps:";
        mnw.tex_res = 4;
        ren.cockpit_lite_on = 0;
        ren.trans_panel = 0;
        static const int codes[7] = {filt_key, filt_key, filt_key, filt_key, filt_bright, filt_key, filt_key};
        for (int k = 0; k < 7; k++)
            loaded_[k] = OGL_texbmp(tex_type_upload, 470 + k, codes[k], std::string("legacy custom panels:") + kFiles[k]);
    }
    void TearDown() override
    {
        app_path = saved_app_;
        bmp_path = saved_bmp_;
        ins_size = 1.0f;
        mnw.win_x = mnw.win_y = 0.0f;
    }
    std::string saved_app_, saved_bmp_;
    int loaded_[7] = {};
};

// The RGBA texels of a slot as stored, rows in upload order.
std::vector<uint8_t> slot_texels(int index, int* w, int* h)
{
    OGL_bind(index, 0);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, h);
    std::vector<uint8_t> out((size_t)*w * (size_t)*h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// The window's pixels (RGB, rows from the bottom) after `draw` on black.
struct Screen {
    int w = 1024, h = 768;
    std::vector<uint8_t> rgb;
    int bright(int x, int y) const
    {
        const uint8_t* p = &rgb[((size_t)y * w + x) * 3];
        return (p[0] + p[1] + p[2]) / 3;
    }
};

template <typename F>
Screen draw_and_read(F draw)
{
    Screen sc;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw();
    glFinish();
    sc.rgb.resize((size_t)sc.w * sc.h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, sc.w, sc.h, GL_RGB, GL_UNSIGNED_BYTE, sc.rgb.data());
    return sc;
}

// ---- loader round trip ----------------------------------------------------

TEST_F(LegacyAtlasFiles, EachFileLoadsIntoItsSlotTexelForTexel)
{
    for (int k = 0; k < 7; k++) {
        ASSERT_EQ(loaded_[k], 1) << kFiles[k];
        const FilePixels& f = file(k);
        ASSERT_GT(f.w, 0) << kFiles[k];
        int w = 0, h = 0;
        const std::vector<uint8_t> tex = slot_texels(470 + k, &w, &h);
        ASSERT_EQ(w, f.w) << kFiles[k];
        ASSERT_EQ(h, f.h) << kFiles[k];
        int wrong = 0;
        std::string first;
        for (int t = 0; t < h && wrong < 20; t++)
            for (int s = 0; s < w; s++) {
                const uint8_t* x = &tex[((size_t)t * w + s) * 4];
                const uint8_t* p = f.at(s, t);
                const int r = win_gamma[p[0]], g = win_gamma[p[1]], b = win_gamma[p[2]];
                bool ok;
                if (k == 4)  // brightness is opacity (clear texels take their neighbours' colour)
                    ok = std::abs(x[3] - (r + g + b) / 3) <= 1 && (x[3] == 0 || (x[0] == r && x[1] == g && x[2] == b));
                else if (f.magenta(s, t))
                    ok = x[3] == 0;
                else
                    ok = x[0] == r && x[1] == g && x[2] == b && x[3] == 255;
                if (!ok && wrong++ == 0) {
                    char buf[160];
                    std::snprintf(buf, sizeof buf, "(%d, %d): texel %d %d %d %d, file %d %d %d", s, t, x[0], x[1],
                                  x[2], x[3], p[0], p[1], p[2]);
                    first = buf;
                }
            }
        EXPECT_EQ(wrong, 0) << kFiles[k] << ": first " << first;
    }
}

// ---- through the routines -------------------------------------------------

// Needle 35 at its pivot: the direction of its front part (clear of the
// hub and the tail) follows the angle.
TEST_F(LegacyAtlasFiles, NeedlePointsWhereItIsTurned)
{
    const float px = 400.0f, py = 300.0f;
    mnw.win_x = px;
    mnw.win_y = py;
    const old_atlas_needle& n = old_atlas_needles[35];
    const float front = (n.t2 - n.t1) * (1.0f - n.tail);
    for (float angle : {0.0f, 90.0f, -90.0f, 30.0f}) {
        const Screen sc = draw_and_read([&] { OLD_plot_INS_needle(0.0f, 0.0f, angle, 35); });
        double sx = 0, sy = 0;
        int count = 0;
        for (int y = (int)(py - 40); y < (int)(py + 40); y++)
            for (int x = (int)(px - 40); x < (int)(px + 40); x++) {
                const float dx = (float)x + 0.5f - px, dy = (float)y + 0.5f - py;
                const float r = std::sqrt(dx * dx + dy * dy);
                if (r < 0.4f * front || r > front + 2.0f || sc.bright(x, y) < 60) continue;
                sx += dx;
                sy += dy;
                count++;
            }
        ASSERT_GT(count, 10) << angle;
        const double seen = std::atan2(sx, sy) * 180.0 / M_PI;
        EXPECT_NEAR(std::remainder(seen - angle, 360.0), 0.0, 2.0) << angle;
    }
}

// A number in charset 110: each digit's screen block is the generator's
// cell for that digit (nearest filtering, one texel a pixel).
TEST_F(LegacyAtlasFiles, NumberShowsTheGeneratorsDigitCells)
{
    const float value = 1234567890.0f;
    char text[16];
    std::snprintf(text, sizeof text, "%010.0f", (double)value);  // as the float holds it
    const Screen sc = draw_and_read([&] { OLD_OGL_number(43, 100.0f, 200.0f, value, 10, 0, 0, 110); });
    const old_atlas_font& f = old_atlas_fonts[110 - 109];
    const std::string map = old_glyph_map_text[f.map];
    const FilePixels& near = file(0);
    // the pen: the routine's text start, cells 6 apart
    int best = 1 << 30;
    for (int oy = -3; oy <= 3; oy++)
        for (int ox = -3; ox <= 3; ox++) {
            int wrong = 0;
            for (int i = 0; i < 10; i++) {
                const int cell = (int)map.find(text[i]);
                const int s0 = (int)f.s + (cell % OLD_GRID_COLUMNS) * 6, t0 = (int)f.t + (cell / OLD_GRID_COLUMNS) * 11;
                for (int t = 0; t < 11; t++)
                    for (int s = 0; s < 6; s++) {
                        const bool ink = !near.magenta(s0 + s, t0 + t);
                        const bool lit = sc.bright(100 + ox + 6 * i + s, 198 + oy + t) > 100;
                        wrong += ink != lit;
                    }
            }
            best = std::min(best, wrong);
        }
    EXPECT_EQ(best, 0) << text;
}

// A radio head's frequency and a distance, read back from the screen: the
// point is a mark of its own in the gap after its digit's cell, where
// nothing lit joins it to the digits beside it, and every digit keeps its
// cell.
TEST_F(LegacyAtlasFiles, NumberPointsAreSeenApartFromTheirDigits)
{
    struct {
        float v;
        int dig, dec, charset;
    } cases[] = {
        {111.70f, 5, 2, 110},
        {9.35f, 5, 2, 110},
        {118.05f, 5, 2, 114},
        {109.5f, 4, 1, 112},
        {0.5f, 2, 1, 113},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.v) + " in charset " + std::to_string(c.charset));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        OLD_OGL_number(43, 100.0f, 200.0f, c.v, c.dig, c.dec, 0, c.charset);
        const int x = 100 + (int)old_atlas_fonts[c.charset - 109].shift;
        const std::vector<ink_mark> marks = ink_marks(ink_read(x - 12, 190, 6 * c.dig + 24, 20), 100);
        auto cell_x = [&](int k) { return x + (k - 1) * 6; };
        // the atlases' point is two pixels square: under the one-column gap
        // and the next cell's first column
        for (int k = 1; k <= c.dig; k++)
            EXPECT_EQ(ink_points_within(marks, cell_x(k) + 5, cell_x(k) + 7).size(), k == c.dig - c.dec ? 1u : 0u)
                << "the gap after cell " << k;
        for (const ink_mark& m : marks) {
            if (ink_points_within({m}, 0, 100000).size() == 1) continue;
            const int k = (m.x0 - x) / 6 + 1;
            EXPECT_GE(m.x0, cell_x(k)) << "a digit's mark at " << m.x0;
            EXPECT_LE(m.x1, cell_x(k) + 5) << "a digit's mark at " << m.x0;
        }
    }
}

// On a panel drawn smaller than its texels (a window narrower than the
// panel) a radio head's point still reads: the lowest mark, wholly below
// every digit's ink, at least two pixels wide and two high (its two texels
// at half size were a one-pixel speck).
TEST_F(LegacyAtlasFiles, NumberPointsStayTwoPixelsSquareOnAPanelDrawnSmall)
{
    const float keep = mnw.xy_scale;
    for (float screen : {0.6f, 0.75f, 1.0f}) {
        SCOPED_TRACE(screen);
        mnw.xy_scale = screen;
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glScalef(screen, screen, 1.0f);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        OLD_OGL_number(43, 100.0f, 200.0f, 111.70f, 5, 2, 0, 110);
        glPopMatrix();
        const std::vector<ink_mark> marks = ink_marks(ink_read(20, 60, 200, 200), 100);
        ASSERT_GE(marks.size(), 2u);
        const ink_mark* low = &marks[0];
        for (const ink_mark& m : marks)
            if (m.y0 < low->y0) low = &m;
        for (const ink_mark& m : marks)
            if (&m != low) {
                EXPECT_LE(low->y1, m.y0) << "the point touches the digits' rows";
            }
        EXPECT_GE(low->x1 - low->x0, 2) << "the point's columns";
        EXPECT_GE(low->y1 - low->y0, 2) << "the point's rows";
    }
    mnw.xy_scale = keep;
}

// A two-line head's frequencies, the standby line its step under the one
// in use: each line's point is a mark of its own in the gap after its
// units cell, wholly within its own line's rows, a clear row apart from the
// other line's digits ("111.70" over "111.70" read "11170" twice).
TEST_F(LegacyAtlasFiles, TwoLineHeadPointsStayWithinTheirOwnLine)
{
    for (int charset : {112, 113}) {
        SCOPED_TRACE(charset);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        OLD_OGL_number(43, 100.0f, 200.0f, 111.70f, 5, 2, 0, charset);
        OLD_OGL_number(43, 100.0f, 200.0f - OLD_STANDBY_STEP, 111.70f, 5, 2, 0, charset);
        const int x = 100 + (int)old_atlas_fonts[charset - 109].shift;
        const std::vector<ink_mark> marks = ink_marks(ink_read(x - 12, 176, 60, 44), 100);
        // the lines' digits: marks too large for a point, by the row they start on
        int use_low = 100000, stby_high = -100000;
        std::vector<ink_mark> points;
        for (const ink_mark& m : marks) {
            if (ink_points_within({m}, 0, 100000).size() == 1) {
                points.push_back(m);
                continue;
            }
            if (m.y0 >= 199)
                use_low = std::min(use_low, m.y0);
            else
                stby_high = std::max(stby_high, m.y1);
        }
        ASSERT_LT(stby_high, use_low) << "the lines' digits overlap";
        const int gap_x = x + 2 * 6 + 5;
        ASSERT_EQ(points.size(), 2u) << "a point joined to a digit, or missing";
        for (const ink_mark& m : points) {
            EXPECT_GE(m.x0, gap_x) << "a point off its gap";
            EXPECT_LE(m.x1, gap_x + 2) << "a point off its gap";
        }
        // the one in use: over the standby digits' ink with a clear row
        // between, under its own digits with a clear row
        const ink_mark& use = points[0].y0 > points[1].y0 ? points[0] : points[1];
        EXPECT_GT(use.y0, stby_high) << "the point in use touches the standby digits";
        EXPECT_LT(use.y1, use_low) << "the point in use touches its own digits";
    }
}

// The drum at 3.5 shows the upper half of the 3 below the lower half of
// the 4: every pixel of the window is the linear atlas filtered at the
// texel it shows.
TEST_F(LegacyAtlasFiles, DrumHalfwayShowsHalvesOfBothDigits)
{
    constexpr float z = 4.0f;
    ins_size = z;
    mnw.win_x = 300.0f;
    mnw.win_y = 300.0f;
    const old_atlas_tape& k = old_atlas_tapes[0];
    const FilePixels& lin = file(2);
    auto texel = [&](int s, int t) {
        const uint8_t* p = lin.at(s, t);
        return (win_gamma[p[0]] + win_gamma[p[1]] + win_gamma[p[2]]) / 3.0f;
    };
    // bilinear filtering at (u, v) texels
    auto filtered = [&](float u, float v) {
        const float a = u - 0.5f, b = v - 0.5f;
        const int i = (int)std::floor(a), j = (int)std::floor(b);
        const float fa = a - (float)i, fb = b - (float)j;
        return (1 - fa) * (1 - fb) * texel(i, j) + fa * (1 - fb) * texel(i + 1, j) + (1 - fa) * fb * texel(i, j + 1) +
               fa * fb * texel(i + 1, j + 1);
    };
    const float v = 3.5f, c = k.c0 + k.per_unit * v;
    // the 3 is centred below the window's middle row, the 4 above it
    EXPECT_LT(k.c0 + 3.0f * k.per_unit, c);
    EXPECT_GT(k.c0 + 4.0f * k.per_unit, c);
    const Screen sc = draw_and_read([&] { OLD_plot_solid_tape(0, 0.0f, 0.0f, v); });
    // the window's left and bottom edges, with the routine's half-pixel shift
    const float x_left = 300.0f + k.wx1 * z + 0.5f, y_bottom = 300.0f + k.wy1 * z + 0.5f;
    int worst = 0, ink_low = 0, ink_high = 0, rows = (int)((k.wy2 - k.wy1) * z);
    for (int j = 1; j < rows - 1; j++)
        for (int i = 2; i < (int)((k.wx2 - k.wx1) * z) - 2; i++) {
            const float x = std::floor(x_left) + (float)i + 0.5f, y = std::floor(y_bottom) + (float)j + 0.5f;
            const float u = k.fix_lo + (x - x_left) / z, t = c - k.half + (y - y_bottom) / z;
            const float want = filtered(u, t);
            worst = std::max(worst, (int)std::fabs((float)sc.bright((int)x, (int)y) - want));
            if (want > 128) (t < c ? ink_low : ink_high)++;
        }
    EXPECT_LE(worst, 24);
    EXPECT_GT(ink_low, 10) << "no upper half of the 3";
    EXPECT_GT(ink_high, 10) << "no lower half of the 4";
}

// The compass card at 90 degrees has its E in the middle of the window.
TEST_F(LegacyAtlasFiles, CompassCardAtNinetyCentresTheE)
{
    ins_size = 3.0f;
    mnw.win_x = 500.0f;
    mnw.win_y = 300.0f;
    const old_atlas_tape& k = old_atlas_tapes[1];
    const Screen sc = draw_and_read([&] { OLD_plot_solid_tape(1, 0.0f, 0.0f, 90.0f); });
    // the letters stand below the tick row (the card's top two rows)
    const float x_mid = 500.0f + 0.5f * (k.wx1 + k.wx2) * 3.0f + 0.5f;
    const int y_lo = (int)(300.0f + k.wy1 * 3.0f + 1.0f), y_hi = (int)(300.0f + (k.wy2 - 2.0f) * 3.0f);
    int x_min = 1 << 30, x_max = -1;
    for (int y = y_lo; y < y_hi; y++)
        for (int x = (int)(500.0f + k.wx1 * 3.0f); x < (int)(500.0f + k.wx2 * 3.0f) + 1; x++)
            if (sc.bright(x, y) > 128) x_min = std::min(x_min, x), x_max = std::max(x_max, x);
    ASSERT_GE(x_max, 0) << "no letter in the window";
    EXPECT_LT(x_max - x_min, 8 * 3) << "one letter only";
    EXPECT_NEAR(0.5f * (float)(x_min + x_max + 1), x_mid, 1.0f * 3.0f);
}

}  // namespace
