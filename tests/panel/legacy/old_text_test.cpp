// The legacy fonts: the glyph step, strings and numbers, read back from
// captured quads.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "panel/legacy/legacy.h"
#include "render/render.h"
#include "tests/panel/legacy/old_test_support.h"

namespace {

class LegacyText : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        ren.cockpit_lite_on = 0;
        mnw.tex_res = 2;
    }
    void TearDown() override { ins_size = 1.0f; }
};

// One glyph at pen (100, 200): its box and the advance.
struct one_glyph {
    fb_box box;
    int advance;
    size_t quads;
};
one_glyph draw_glyph(int n, int charset)
{
    one_glyph g{};
    const auto prims = fb_capture([&] {
        glBegin(GL_QUADS);
        g.advance = OLD_OGL_char(100.0f, 200.0f, n, charset);
        glEnd();
    });
    const auto boxes = fb_boxes(prims);
    g.quads = boxes.size();
    if (!boxes.empty()) g.box = boxes[0];
    return g;
}

}  // namespace

TEST_F(LegacyText, TheLitAtlasNeedsTheCockpitLightAndTextureResolutionTwo)
{
    struct {
        int light, res, near, lin;
    } cases[] = {{0, 2, 470, 472}, {1, 1, 470, 472}, {1, 2, 471, 473}, {1, 3, 471, 473}};
    for (const auto& c : cases) {
        ren.cockpit_lite_on = c.light;
        mnw.tex_res = c.res;
        EXPECT_EQ(near_tex(), c.near) << c.light << " " << c.res;
        EXPECT_EQ(lin_tex(), c.lin) << c.light << " " << c.res;
    }
}

TEST_F(LegacyText, TextStartsOnTheNearestPixelHalvesAwayFromZeroAndTwoLower)
{
    struct {
        float win, x, want_x, y, want_y;
    } cases[] = {
        {0.0f, -3.5f, -4.0f, 100.4f, 98.0f},
        {0.0f, 3.5f, 4.0f, 100.5f, 99.0f},
        {10.25f, 0.25f, 11.0f, -0.6f, 8.0f},
        {0.0f, -0.5f, -1.0f, -2.5f, -5.0f},
    };
    for (const auto& c : cases) {
        mnw.win_x = c.win;
        mnw.win_y = c.win;
        float px, py;
        OLD_text_start(c.x, c.y, &px, &py);
        EXPECT_EQ(px, c.want_x) << c.x;
        EXPECT_EQ(py, c.want_y) << c.y;
    }
}

TEST_F(LegacyText, EachCharsetFindsItsCellAndAdvance)
{
    struct {
        const char* what;
        int charset, n;
        float size;
        float s0, t0, s1, t1;  // texels
        float dx, w, h;        // quad: offset from the pen, size
        int advance;
    } cases[] = {
        {"110 digit 0", 110, '0', 1.0f, 7, 387, 13, 398, 0, 6, 11, 6},
        {"110 at 1.5", 110, '0', 1.5f, 7, 387, 13, 398, 0, 9, 16.5f, 9},
        {"110 never shrinks", 110, '0', 0.5f, 7, 387, 13, 398, 0, 6, 11, 6},
        {"110 double quote is the blank", 110, '"', 1.0f, 1, 387, 7, 398, 0, 6, 11, 6},
        {"110 byte 200 is the blank", 110, 200, 1.0f, 1, 387, 7, 398, 0, 6, 11, 6},
        {"110 Z", 110, 'Z', 1.0f, 1 + 19 * 6, 387 + 22, 1 + 20 * 6, 387 + 33, 0, 6, 11, 6},
        {"112 A is digit 0", 112, 'A', 1.0f, 1, 178, 7, 189, 0, 6, 11, 6},
        {"113 blank has a cell", 113, ' ', 1.0f, 79, 158, 85, 169, 0, 6, 11, 6},
        {"115 blank is digit 0", 115, ' ', 1.0f, 1, 138, 7, 149, 0, 6, 11, 6},
        {"115 F", 115, 'F', 1.0f, 73, 138, 79, 149, 0, 6, 11, 6},
        {"116 one pixel left", 116, '5', 1.0f, 55.5f, 148, 61.5f, 159, -1, 6, 11, 6},
        {"117 one pixel right", 117, '.', 1.0f, 85.5f, 130, 91.5f, 141, 1, 6, 11, 6},
        {"118 big cells", 118, 'A', 1.0f, 132, 0, 144, 22, 0, 12, 22, 12},
        {"100 W", 100, 'W', 1.0f, 104, 22, 112, 33, 0, 8, 11, 9},
        {"100 without a glyph", 100, '"', 1.0f, 0, 0, 8, 11, 0, 8, 11, 4},
        {"100 at 1.5", 100, 'A', 1.5f, 88, 0, 96, 11, 0, 12, 16.5f, 10},
        {"101 keeps 6 at size 2", 101, '0', 2.0f, 176, 0, 184, 11, 0, 16, 22, 6},
        {"103 glyph 129", 103, 129, 1.0f, 117, 39, 130, 52, 0, 13, 13, 13},
    };
    for (const auto& c : cases) {
        ins_size = c.size;
        const one_glyph g = draw_glyph(c.n, c.charset);
        ASSERT_EQ(g.quads, 1u) << c.what;
        EXPECT_NEAR(g.box.s0, c.s0, 1e-3f) << c.what;
        EXPECT_NEAR(g.box.t0, c.t0, 1e-3f) << c.what;
        EXPECT_NEAR(g.box.s1, c.s1, 1e-3f) << c.what;
        EXPECT_NEAR(g.box.t1, c.t1, 1e-3f) << c.what;
        EXPECT_NEAR(g.box.x0, 100.0f + c.dx, 1e-3f) << c.what;
        EXPECT_NEAR(g.box.y0, 200.0f, 1e-3f) << c.what;
        EXPECT_NEAR(g.box.x1 - g.box.x0, c.w, 1e-3f) << c.what;
        EXPECT_NEAR(g.box.y1 - g.box.y0, c.h, 1e-3f) << c.what;
        EXPECT_EQ(g.advance, c.advance) << c.what;
    }
}

TEST_F(LegacyText, ACharsetWithoutSpecsIsRefused)
{
    alert_trial = 1;
    for (int charset : {102, 105, 119, 0}) {
        alert_trial_verdict.clear();
        const one_glyph g = draw_glyph('A', charset);
        EXPECT_EQ(g.quads, 0u) << charset;
        EXPECT_EQ(alert_trial_verdict, "Asked for a font that does not set it's specs!") << charset;
    }
    // an empty string draws no glyph and so asks for none
    alert_trial_verdict.clear();
    OLD_OGL_string(0, 0, 0, "", 9999.0f, 105);
    OLD_OGL_string(0, 0, 0, "\n", 200.0f, 105);
    EXPECT_EQ(alert_trial_verdict, "");
    alert_trial = 0;
}

TEST(LegacyTextDeath, ACharsetWithoutSpecsEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::remove("Error.out");
    EXPECT_EXIT(
        {
            if (!pt_fresh_panel()) std::exit(3);
            OLD_OGL_string(0, 0, 0, "A", 9999.0f, 105);
            std::exit(0);
        },
        ::testing::ExitedWithCode(ALERT_FATAL_EXIT_STATUS), "");
    std::ifstream in("Error.out");
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("Asked for a font that does not set it's specs!"), std::string::npos)
        << ss.str();
    EXPECT_NE(ss.str().find("OLD_panel"), std::string::npos) << ss.str();
}

// ---------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------

TEST_F(LegacyText, StringsWrapAtSeparatorsAndLineFeeds)
{
    mnw.win_x = 50.0f;
    mnw.win_y = 300.0f;
    const float x0 = 60.0f, y0 = 318.0f;  // (10, 20) in the slot, 2 lower
    struct pen {
        char c;
        float x, y;
    };
    struct {
        const char* what;
        std::string text;
        float dx;
        std::vector<pen> want;
    } cases[] = {
        {"line feed without wrapping", "A\nB", 9999.0f, {{'A', x0, y0}, {'B', x0 + 6, y0}}},
        {"line feed with wrapping", "A\nB", 200.0f, {{'A', x0, y0}, {'B', x0, y0 - 10}}},
        {"a leading line feed breaks nothing", "\nA", 200.0f, {{'A', x0, y0}}},
        {"the word that would pass the width moves down",
         "ABC DEFGH",
         50.0f,
         {{'A', x0, y0}, {'B', x0 + 6, y0}, {'C', x0 + 12, y0}, {' ', x0 + 18, y0}, {'D', x0, y0 - 10}, {'E', x0 + 6, y0 - 10}, {'F', x0 + 12, y0 - 10}, {'G', x0 + 18, y0 - 10}, {'H', x0 + 24, y0 - 10}}},
        {"a word that fits stays", "AB CD", 60.0f, {{'A', x0, y0}, {'B', x0 + 6, y0}, {' ', x0 + 12, y0}, {'C', x0 + 18, y0}, {'D', x0 + 24, y0}}},
        {"just below 9999 wraps", "A\nB", 9998.9f, {{'A', x0, y0}, {'B', x0, y0 - 10}}},
        {"a zero ends the string", std::string("A\0B", 3), 9999.0f, {{'A', x0, y0}}},
    };
    for (const auto& c : cases) {
        const auto got = ot_glyphs(fb_capture([&] { OLD_OGL_string(3, 10.0f, 20.0f, c.text, c.dx, 110); }), 110);
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_EQ(got[i].c, c.want[i].c) << c.what << " " << i;
            EXPECT_EQ(got[i].x0, c.want[i].x) << c.what << " " << i;
            EXPECT_EQ(got[i].y0, c.want[i].y) << c.what << " " << i;
        }
    }
}

TEST_F(LegacyText, TwoByteTextStopsAtItsEnd)
{
    mnw.win_x = mnw.win_y = 100.0f;
    struct {
        std::string bytes;
        size_t glyphs;
    } cases[] = {
        {"\x02\x03", 1},
        {"\x02\x03\x05", 1},  // the cut pair is not drawn
        {"\x02\x03\n", 1},    // nor a line feed's stray pair
        {"\n", 0},
        {"\x02\x03\x02\x04", 2},
    };
    for (const auto& c : cases) {
        const auto boxes = fb_boxes(fb_capture([&] { OLD_OGL_string(0, 0, 0, c.bytes, 200.0f, 103); }));
        ASSERT_EQ(boxes.size(), c.glyphs) << c.bytes.size();
        if (c.glyphs > 0) {
            EXPECT_NEAR(boxes[0].s0, 117.0f, 1e-3f);
            EXPECT_NEAR(boxes[0].t0, 39.0f, 1e-3f);
        }
        if (c.glyphs > 1) {
            EXPECT_EQ(boxes[1].x0 - boxes[0].x0, 13.0f);
        }
    }
}

TEST_F(LegacyText, AnyBytesDrawWithoutHarm)
{
    std::string all;
    for (int b = 1; b < 256; b++) all += (char)b;
    for (int charset : {100, 101, 103, 109, 112, 115, 116, 118}) {
        SCOPED_TRACE(charset);
        const auto boxes = fb_boxes(fb_capture([&] { OLD_OGL_string(0, 0, 0, all, 120.0f, charset); }));
        ASSERT_FALSE(boxes.empty());
        // glyph cells of the atlas, each a glyph's size
        // (charset 103's two-byte grid lies on a picture of its own, measured
        // here in the 512-texel units of the atlases: only its sizes are checked)
        for (const fb_box& b : boxes) {
            if (charset != 103) {
                EXPECT_GE(b.s0, 0.0f);
                EXPECT_LE(b.s1, 512.0f);
                EXPECT_GE(b.t0, 0.0f);
                EXPECT_LE(b.t1, 512.0f);
            }
            EXPECT_GT(b.s1, b.s0);
            EXPECT_LE(b.y1 - b.y0, 40.0f) << "a glyph taller than any cell";
            EXPECT_LE(b.x1 - b.x0, 40.0f) << "a glyph wider than any cell";
        }
    }
}

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

namespace {

// A number drawn at (0, 0) of a slot at (100, 100) in charset 110, read back.
std::vector<ot_glyph> number_glyphs(float v, int dig, int dec, int sign, int charset = 110)
{
    mnw.win_x = 100.0f;
    mnw.win_y = 100.0f;
    return ot_glyphs(fb_capture([&] { OLD_OGL_number(3, 0, 0, v, dig, dec, sign, charset); }), charset);
}

}  // namespace

TEST_F(LegacyText, NumbersReadAsTheirDigits)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct {
        float v;
        int dig, dec, sign;
        const char* reading;
    } cases[] = {
        {0.0f, 3, 0, 0, "000"},
        {42.0f, 5, 0, 0, "00042"},
        {123.45f, 5, 2, 0, "123.45"},
        {2.5f, 3, 1, 0, "02.5"},
        {0.996f, 3, 2, 0, "1.00"},
        {0.005f, 2, 3, 0, "0.5"},  // the point sits on the first cell
        {9.6f, 1, 0, 0, "0.10x2"},
        {1234.0f, 3, 0, 0, "1.23x3"},
        {999.4f, 2, 0, 0, "1.00x3"},
        {998.6f, 2, 0, 0, "9.99x2"},
        {5.0f, 0, 0, 0, "0.05x2"},
        {-5.0f, 2, 0, 1, "-05"},
        {-5.0f, 2, 0, 0, "05"},
        {-0.04f, 1, 0, 1, " 0"},
        {-0.3f, 1, 0, 1, " 0"},  // a read-out of zero shows no minus
        {-0.6f, 1, 0, 1, "-1"},
        {-0.0f, 1, 0, 1, " 0"},
        {1.0e10f, 10, 0, 0, "0000000000"},
        {12345.0f, 14, 0, 0, "00000012345"},
        {7.0f, 3, 12, 0, "0.07x2"},
        {std::nanf(""), 3, 0, 0, "0.00x0"},
        {inf, 6, 1, 0, "0.00x0"},
        {-inf, 2, 0, 1, "-0.00x0"},
        {1.0e30f, 3, 0, 0, "1.00x0"},  // exponent 32 has no digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(ot_reading(number_glyphs(c.v, c.dig, c.dec, c.sign)), c.reading)
            << c.v << " " << c.dig << " " << c.dec;
}

// The point set in a cell of its own: the whole places, the point and the
// decimals each a cell on from the last and all on the digits' line, as
// the Mach number (0.019 read as "00019" with its point under the digits),
// the angle of attack and the GPS distance show them; a minus only on
// digits other than 0.
TEST_F(LegacyText, PointInACellOfItsOwnOnTheDigitsLine)
{
    struct {
        float v;
        int dig, dec, sign;
        const char* reading;
    } cases[] = {
        {0.019f, 1, 3, 0, "0.019"}, {43.3f, 2, 1, 1, "43.3"},  {-43.34f, 2, 1, 1, "-43.3"},
        {-0.3f, 2, 1, 1, "-00.3"},  {-0.04f, 2, 1, 1, "00.0"}, {12.96f, 3, 1, 0, "013.0"},
        {0.85f, 1, 2, 0, "0.85"},   {7.0f, 3, 0, 0, "007"},
    };
    for (const auto& c : cases) {
        mnw.win_x = 100.0f;
        mnw.win_y = 100.0f;
        const auto g = ot_glyphs(fb_capture([&] { OLD_OGL_number_point(3, 0, 0, c.v, c.dig, c.dec, c.sign, 110); }), 110);
        SCOPED_TRACE(c.reading);
        EXPECT_EQ(ot_reading(g), c.reading);
        std::vector<ot_glyph> cells;
        for (const ot_glyph& a : g)
            if (a.c != '-') cells.push_back(a);
        std::stable_sort(cells.begin(), cells.end(), [](const ot_glyph& a, const ot_glyph& b) { return a.x0 < b.x0; });
        for (size_t k = 0; k < cells.size(); k++) {
            EXPECT_EQ(cells[k].y0, cells[0].y0) << "cell " << k << " off the digits' line";
            EXPECT_EQ(cells[k].x0, cells[0].x0 + 6.0f * (float)k) << "cell " << k;
        }
    }
}

TEST_F(LegacyText, NumberCellsPointsAndSignSitWhereTheyShould)
{
    // 123.45: the point half a cell into the units digit, below the
    // digits' baseline (the one-column gap of a 6-pixel step) by its own two
    // rows and one clear row, drawn just before it
    auto g = number_glyphs(123.45f, 5, 2, 0);
    ASSERT_EQ(g.size(), 6u);
    const float x = 100.0f, y = 98.0f;
    EXPECT_EQ(g[2].c, '.');
    EXPECT_EQ(g[2].x0, x + 2.5f * 6.0f);
    EXPECT_EQ(g[2].y0, y - 3.0f);
    EXPECT_EQ(g[3].c, '3');
    EXPECT_EQ(g[3].x0, x + 12.0f);
    EXPECT_EQ(g[3].y0, y);

    // the sign cell one pitch left, one pixel back; at size 2 the pitch
    // doubles but the offsets stay
    for (float size : {1.0f, 2.0f}) {
        ins_size = size;
        g = number_glyphs(-5.0f, 2, 0, 1);
        ASSERT_EQ(g.size(), 3u);
        EXPECT_EQ(g[0].c, '-');
        EXPECT_EQ(g[0].x0, x - 6.0f * size + 1.0f);
        EXPECT_EQ(g[2].x0, x + 6.0f * size);
    }
    ins_size = 1.0f;

    // the scientific point after the first cell, as the plain form's
    g = number_glyphs(9.6f, 1, 0, 0);
    ASSERT_EQ(g.size(), 6u);
    EXPECT_EQ(g[0].c, '.');
    EXPECT_EQ(g[0].x0, x + 3.0f);
    EXPECT_EQ(g[0].y0, y - 3.0f);

    // pitches of the wide charsets
    const auto wide = fb_boxes(fb_capture([] { OLD_OGL_number(3, 0, 0, 12.0f, 2, 0, 0, 118); }));
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[1].x0 - wide[0].x0, 12.0f);
    const auto korean = fb_boxes(fb_capture([] { OLD_OGL_number(3, 0, 0, 12.0f, 2, 0, 0, 103); }));
    ASSERT_EQ(korean.size(), 2u);
    EXPECT_EQ(korean[1].x0 - korean[0].x0, 14.0f);
    // charset 103 takes the digit's byte value as its glyph: '1' is 49
    EXPECT_NEAR(korean[0].s0, 9 * 13.0f, 1e-3f);
    EXPECT_NEAR(korean[0].t0, 13.0f, 1e-3f);
}

// The plain form agrees with the C library's fixed formatting of the same
// value (values that round on a tie in single precision left out).
TEST_F(LegacyText, PlainNumbersMatchTheCLibrary)
{
    std::mt19937 gen(20240116u);
    std::uniform_int_distribution<int> dig_d(1, 6);
    std::uniform_real_distribution<double> frac_d(-0.4, 0.4);
    int checked = 0;
    for (int i = 0; i < 1000; i++) {
        const int dig = dig_d(gen);
        const int dec = std::uniform_int_distribution<int>(0, std::min(3, dig - 1))(gen);
        double top = 1.0;
        for (int k = 0; k < dig; k++) top *= 10.0;
        const double k = std::floor(std::uniform_real_distribution<double>(0.0, top - 1.0)(gen));
        double p = 1.0;
        for (int j = 0; j < dec; j++) p *= 10.0;
        const float v = (float)((k + frac_d(gen)) / p);
        if (v < 0.0f) continue;
        char want[32];
        std::snprintf(want, sizeof want, "%0*.*f", dig + (dec > 0 ? 1 : 0), dec, (double)v);
        EXPECT_EQ(ot_reading(number_glyphs(v, dig, dec, 0)), want) << v << " " << dig << " " << dec;
        checked++;
    }
    EXPECT_GT(checked, 900);
}
