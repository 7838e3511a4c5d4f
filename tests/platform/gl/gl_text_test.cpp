// Bitmap-font text and mono-spaced numbers: what reaches OpenGL, read back
// through feedback mode and decoded into characters and pen positions.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "tests/platform/ink_frame.h"
#include "tests/platform/ogl_feedback.h"
#include "tests/platform/test_support.h"

namespace {

// One glyph quad as it came back: its box on the screen and in the texture.
using glyph = fb_box;

// The character a glyph of sets 100..102 shows ('~' for a cell that no
// character has).
char char_of(const glyph& g, float s_origin)
{
    const int col = (int)std::lround((g.s0 - s_origin) / 8.0f);
    const int row = (int)std::lround(g.t0 / 11.0f);
    const int cell = row * 21 + col;
    for (int c = 0; c < 256; c++)
        if (OGL_glyph_cell((unsigned char)c) == cell) return (char)c;
    return '~';
}

// The glyphs in drawing order as a text.
std::string text_of(const std::vector<glyph>& gs, float s_origin)
{
    std::string s;
    for (const glyph& g : gs) s += char_of(g, s_origin);
    return s;
}

// The glyphs ordered left to right as a text: how a number reads.
std::string reading_of(std::vector<glyph> gs, float s_origin)
{
    std::stable_sort(gs.begin(), gs.end(), [](const glyph& a, const glyph& b) { return a.x0 < b.x0; });
    return text_of(gs, s_origin);
}

constexpr float prop_s = 0.0f;    // first cell of set 100
constexpr float mono_s = 168.0f;  // first cell of sets 101 and 102

std::vector<glyph> number_glyphs(float v, int dig, int dec, int charset, float x = 100,
                                 float y = 200)
{
    std::vector<glyph> gs;
    for (const glyph& g : fb_boxes(fb_capture([&] { OGL_number(1, x, y, v, dig, dec, charset); })))
        if (gs.empty() || !fb_widens(gs.back(), g)) gs.push_back(g);
    return gs;
}

std::string number_text(float v, int dig, int dec, int charset = 101)
{
    return reading_of(number_glyphs(v, dig, dec, charset), mono_s);
}

class OglText : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ogl_2d_setup());
        OGL_assigncolor(3, 0.1f, 0.6f, 0.9f);
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        ins_size = 1.0f;
    }
};

}  // namespace

TEST(OglTextTables, ProportionalWidths)
{
    struct {
        const char* text;
        float width;
    } cases[] = {
        {"Hi!", 13.0f},
        {"", 0.0f},
        {"a\"b", 12.0f},  // a double quote adds nothing
        {"{", 0.0f},
        {"\n\t\r", 0.0f},
        {",.", 4.0f},
        {"@MW", 27.0f},
        {"#%&OQmw", 56.0f},
        {"<>ACDGHNTUVXY", 91.0f},
        {"$/?EFJLScjks", 60.0f},
        {" ()*[]frt|", 40.0f},
        {"!:;Iil'`", 24.0f},
        {"+-0123456789=BKPRZ^_abdeghnopquvxyz\\", 216.0f},
        {"\x7d\x7e\x80\xff", 0.0f},  // codes above 124
    };
    for (auto& c : cases) EXPECT_FLOAT_EQ(str_dx(c.text), c.width) << '"' << c.text << '"';
}

TEST(OglTextTables, EveryPrintableCharacterHasOneCellAndAWidth)
{
    std::set<int> cells;
    for (int c = 32; c <= 124; c++) {
        if (c == '"' || c == '{') {
            EXPECT_EQ(OGL_glyph_cell((unsigned char)c), -1) << (char)c;
            EXPECT_EQ(OGL_glyph_width((unsigned char)c), 0) << (char)c;
            continue;
        }
        const int cell = OGL_glyph_cell((unsigned char)c);
        EXPECT_TRUE(cell >= 0 && cell <= 90) << (char)c;
        EXPECT_TRUE(cells.insert(cell).second) << "cell " << cell << " twice, at " << (char)c;
        EXPECT_GE(OGL_glyph_width((unsigned char)c), 2) << (char)c;
    }
    EXPECT_EQ(cells.size(), 91u);
    struct {
        char c;
        int cell;
    } fixed[] = {{' ', 0}, {'0', 1}, {'9', 10}, {'A', 11}, {'a', 12}, {'Z', 61}, {'z', 62}, {'!', 63}, {')', 72}, {'-', 73}, {'\\', 80}, {'\'', 81}, {'`', 90}};
    for (auto& f : fixed) EXPECT_EQ(OGL_glyph_cell((unsigned char)f.c), f.cell) << f.c;
    for (int c : {0, 10, 13, 31, 125, 126, 127, 200, 255}) EXPECT_EQ(OGL_glyph_cell((unsigned char)c), -1);
}

TEST_F(OglText, StringGlyphsSitOnThePenWithTheirCells)
{
    mnw.win_x = 10.0f;
    mnw.win_y = 20.0f;
    const auto gs = fb_boxes(fb_capture([] { OGL_string(3, 100.4f, 50.5f, "Hi!", 9999, 100); }));
    ASSERT_EQ(gs.size(), 3u);
    EXPECT_EQ(text_of(gs, prop_s), "Hi!");
    // pen: (110.4, 70.5) rounded to (110, 71), lowered by 2
    const float xs[3] = {110, 117, 120};
    for (int i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(gs[i].x0, xs[i]);
        EXPECT_FLOAT_EQ(gs[i].y0, 69.0f);
        EXPECT_FLOAT_EQ(gs[i].x1 - gs[i].x0, 8.0f);
        EXPECT_FLOAT_EQ(gs[i].y1 - gs[i].y0, 11.0f);
        EXPECT_NEAR(gs[i].s1 - gs[i].s0, 8.0f, 1e-3);
        EXPECT_NEAR(gs[i].t1 - gs[i].t0, 11.0f, 1e-3);
        EXPECT_NEAR(gs[i].r, 0.1f, 1e-3);
        EXPECT_NEAR(gs[i].g, 0.6f, 1e-3);
        EXPECT_NEAR(gs[i].b, 0.9f, 1e-3);
    }
    // 'H' is cell 25: column 4, row 1
    EXPECT_NEAR(gs[0].s0, 32.0f, 1e-3);
    EXPECT_NEAR(gs[0].t0, 11.0f, 1e-3);
    // state of a text run: one texture unit with the interface image, blending
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLint tex = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
    EXPECT_EQ(tex, OGL_TEX_INTERFACE);
}

TEST_F(OglText, FixedAdvanceSets)
{
    struct {
        int charset;
        float pitch;
    } cases[] = {{101, 6.0f}, {102, 10.0f}};
    for (auto& c : cases) {
        const auto gs = fb_boxes(fb_capture([&] { OGL_string(3, 0, 100, "W.i", 9999, c.charset); }));
        ASSERT_EQ(gs.size(), 3u);
        EXPECT_EQ(text_of(gs, mono_s), "W.i");
        for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(gs[i].x0, c.pitch * (float)i) << c.charset;
    }
}

TEST_F(OglText, CharactersWithoutACellShowTheBlank)
{
    struct {
        int charset;
        float s_origin;
        float xs[3];
    } cases[] = {
        {100, prop_s, {0, 6, 6}},   // no advance in the proportional set
        {101, mono_s, {0, 6, 12}},  // the fixed advance in the others
    };
    for (auto& c : cases) {
        const auto gs = fb_boxes(fb_capture([&] { OGL_string(3, 0, 100, "a\"b", 9999, c.charset); }));
        ASSERT_EQ(gs.size(), 3u);
        EXPECT_EQ(text_of(gs, c.s_origin), "a b");
        for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(gs[i].x0, c.xs[i]) << c.charset << " glyph " << i;
    }
}

TEST_F(OglText, InstrumentScaleEnlargesGlyphsButNotTheAdvance)
{
    ins_size = 2.0f;
    const auto gs = fb_boxes(fb_capture([] { OGL_string(3, 0, 100, "MW", 9999, 100); }));
    ASSERT_EQ(gs.size(), 2u);
    EXPECT_FLOAT_EQ(gs[0].x1 - gs[0].x0, 16.0f);
    EXPECT_FLOAT_EQ(gs[0].y1 - gs[0].y0, 22.0f);
    EXPECT_FLOAT_EQ(gs[1].x0, 9.0f);
    ins_size = 0.5f;  // smaller scales keep the cell size
    const auto small = fb_boxes(fb_capture([] { OGL_string(3, 0, 100, "M", 9999, 100); }));
    ASSERT_EQ(small.size(), 1u);
    EXPECT_FLOAT_EQ(small[0].x1 - small[0].x0, 8.0f);
}

TEST_F(OglText, LineFeedsAndWrapping)
{
    struct {
        const char* text;
        float dx;
        // expected pen (x, y) of each drawn glyph, text starting at (100, 300)
        std::vector<std::pair<float, float>> pens;
    } cases[] = {
        // without wrapping a line feed neither breaks nor advances
        {"ab\ncd", 9999, {{100, 298}, {106, 298}, {112, 298}, {117, 298}}},
        // with wrapping it starts a new line 10 units lower at the left margin
        {"ab\ncd", 100, {{100, 298}, {106, 298}, {100, 288}, {105, 288}}},
        // the word that would pass the width (28 + 4 x 6 > 40) moves down
        {"aaaa bbbb", 40, {{100, 298}, {106, 298}, {112, 298}, {118, 298}, {124, 298}, {100, 288}, {106, 288}, {112, 288}, {118, 288}}},
        // a word ending exactly at the width stays (28 + 2 x 6 = 40) ...
        {"aaaa bb", 40, {{100, 298}, {106, 298}, {112, 298}, {118, 298}, {124, 298}, {128, 298}, {134, 298}}},
        // ... one more character moves it
        {"aaaa bbb", 40, {{100, 298}, {106, 298}, {112, 298}, {118, 298}, {124, 298}, {100, 288}, {106, 288}, {112, 288}}},
        // a word that fits stays
        {"aaaa bbbb", 60, {{100, 298}, {106, 298}, {112, 298}, {118, 298}, {124, 298}, {128, 298}, {134, 298}, {140, 298}, {146, 298}}},
        // '-', '/' and ':' break too and stay on the line they end
        {"ab-cdef", 20, {{100, 298}, {106, 298}, {112, 298}, {100, 288}, {105, 288}, {111, 288}, {117, 288}}},
    };
    for (auto& c : cases) {
        const auto gs = fb_boxes(fb_capture([&] { OGL_string(3, 100, 300, c.text, c.dx, 100); }));
        ASSERT_EQ(gs.size(), c.pens.size()) << c.text << " / " << c.dx;
        for (size_t i = 0; i < gs.size(); i++) {
            EXPECT_FLOAT_EQ(gs[i].x0, c.pens[i].first) << c.text << " / " << c.dx << " glyph " << i;
            EXPECT_FLOAT_EQ(gs[i].y0, c.pens[i].second) << c.text << " / " << c.dx << " glyph " << i;
        }
    }
}

TEST_F(OglText, KoreanPairsDrawOneGlyphFromTheirTexture)
{
    // bytes (2, 3): glyph 127 + 2 = 129, column 9, row 3 of 13 x 13 cells
    const std::string text = "\x02\x03\x01\x02";
    const auto gs = fb_boxes(fb_capture([&] { OGL_string(3, 10, 100, text, 9999, 103); }));
    ASSERT_EQ(gs.size(), 2u);
    EXPECT_NEAR(gs[0].s0, 9 * 13.0f, 1e-3);
    EXPECT_NEAR(gs[0].t0, 3 * 13.0f, 1e-3);
    EXPECT_FLOAT_EQ(gs[0].x1 - gs[0].x0, 13.0f);
    EXPECT_FLOAT_EQ(gs[0].y1 - gs[0].y0, 13.0f);
    EXPECT_NEAR(gs[1].s0, 13.0f, 1e-3);  // glyph 1
    EXPECT_FLOAT_EQ(gs[1].x0, 25.0f);    // advance 15
    GLint tex = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
    EXPECT_EQ(tex, OGL_TEX_KOREAN);
}

TEST_F(OglText, GrayStringCentresTheTextOnItsBox)
{
    const auto prims = fb_capture([] { gray_string(3, 100, 50, "Hi!"); });
    const auto gs = fb_boxes(prims);
    ASSERT_EQ(gs.size(), 4u);
    // the box, in palette 15 at alpha 0.5
    EXPECT_FLOAT_EQ(gs[0].x0, 91.5f);
    EXPECT_FLOAT_EQ(gs[0].y0, 48.0f);
    EXPECT_FLOAT_EQ(gs[0].x1, 108.5f);
    EXPECT_FLOAT_EQ(gs[0].y1, 58.0f);
    EXPECT_NEAR(gs[0].a, 0.5f, 1e-3);
    // the text from 93.5, which the pen puts at 94
    EXPECT_FLOAT_EQ(gs[1].x0, 94.0f);
    EXPECT_EQ(text_of({gs.begin() + 1, gs.end()}, prop_s), "Hi!");
}

TEST_F(OglText, NumbersInDigitCells)
{
    struct {
        float v;
        int dig, dec, charset;
        const char* reads;
    } cases[] = {
        {3.14159f, 4, 2, 101, "03.14"},
        {1234567.0f, 7, 0, 101, "1,234,567"},
        {-7.0f, 3, 0, 102, "-007"},
        {-0.04f, 2, 0, 101, "00"},  // 0.04 is not above 0.1: no minus
        {-0.04f, 2, 2, 101, "-.04"},
        {9.0f, 1, 0, 101, "9"},
        {0.0f, 3, 1, 101, "00.0"},
        {999.0f, 3, 0, 101, "999"},
        {999.0f, 4, 0, 101, "0,999"},  // the separator belongs to the cells, not the digits
        {1000.0f, 4, 0, 101, "1,000"},
        {2.5f, 1, 0, 101, "3"},  // rounds half up
        // the overflow form d.ddxE in five cells
        {9.6f, 1, 0, 101, "0.10x2"},
        {9.4f, 1, 0, 101, "0.09x2"},   // above 9 needs two cells, even when it rounds to 9
        {99.2f, 2, 0, 101, "0.99x2"},  // the cell test comes before rounding
        {12345.0f, 3, 0, 101, "1.23x4"},
        {25.0f, 1, 0, 101, "0.25x2"},
        {1.5e12f, 3, 0, 101, "1.50x0"},  // exponent 12 shows its last digit
        {-12345.0f, 3, 0, 101, "-1.23x4"},
    };
    for (auto& c : cases)
        EXPECT_EQ(number_text(c.v, c.dig, c.dec, c.charset), c.reads)
            << c.v << " in " << c.dig << " cells, " << c.dec << " decimals";
}

TEST_F(OglText, NumberCellPositions)
{
    {
        // -7 in three cells of 10 from x = 100: '-' at 91, digits at 100, 110, 120
        auto gs = number_glyphs(-7.0f, 3, 0, 102);
        ASSERT_EQ(gs.size(), 4u);
        EXPECT_EQ(text_of(gs, mono_s), "-007");
        const float xs[4] = {91, 100, 110, 120};
        for (int i = 0; i < 4; i++) {
            EXPECT_FLOAT_EQ(gs[i].x0, xs[i]);
            EXPECT_FLOAT_EQ(gs[i].y0, 198.0f);
        }
    }
    {
        // 3.14 in four cells of 6: the point half a cell past the second digit,
        // drawn before the digits; in the one-column gap of a step of 6 it
        // stands below the digits' baseline
        auto gs = number_glyphs(3.14159f, 4, 2, 101);
        ASSERT_EQ(gs.size(), 5u);
        EXPECT_EQ(text_of(gs, mono_s), ".0314");
        EXPECT_FLOAT_EQ(gs[0].x0, 94.0f + 2.5f * 6.0f);
        EXPECT_FLOAT_EQ(gs[0].y0, 196.0f);
        for (int i = 1; i < 5; i++) EXPECT_FLOAT_EQ(gs[i].y0, 198.0f);
        for (int i = 1; i < 5; i++) EXPECT_FLOAT_EQ(gs[i].x0, 100.0f + 6.0f * (float)(i - 1));
    }
    {
        // separators take no cell of their own
        auto gs = number_glyphs(1234567.0f, 7, 0, 101);
        ASSERT_EQ(gs.size(), 9u);
        EXPECT_EQ(text_of(gs, mono_s), ",,1234567");
        EXPECT_FLOAT_EQ(gs[0].x0, 94.0f + 4.5f * 6.0f);
        EXPECT_FLOAT_EQ(gs[1].x0, 94.0f + 1.5f * 6.0f);
        EXPECT_FLOAT_EQ(gs[8].x0, 100.0f + 36.0f);
    }
    {
        // the overflow point stands as the fixed form's does, after the first
        // cell
        auto gs = number_glyphs(12345.0f, 3, 0, 101);
        ASSERT_EQ(gs.size(), 6u);
        EXPECT_EQ(text_of(gs, mono_s), ".123x4");
        EXPECT_FLOAT_EQ(gs[0].x0, 94.0f + 9.0f);
        EXPECT_FLOAT_EQ(gs[0].y0, 196.0f);
        for (int i = 1; i < 6; i++) EXPECT_FLOAT_EQ(gs[i].x0, 100.0f + 6.0f * (float)(i - 1));
    }
}

// Drawn with the bundled interface image and read back from the frame: each
// point and separator is a mark of its own that nothing lit joins to the
// digits beside it, in the gap after its digit's cell, and every digit
// keeps its own cell.
TEST_F(OglText, NumberPointsAreSeenApartFromTheirDigits)
{
    const int loaded = ink_load_bundled_interface();
    if (loaded < 0) GTEST_SKIP() << "the interface image is not built in " << AVIORA_APP_DIR;
    ASSERT_TRUE(loaded);
    OGL_assigncolor(5, 1.0f, 1.0f, 1.0f);
    struct {
        float v;
        int dig, dec, charset;
        std::vector<int> after;  // the cells (from 1) a point or separator follows
        int cells;               // digit cells drawn
        int lang = 0;
    } cases[] = {
        {34.1f, 3, 1, 101, {2}, 3},    // a weight
        {3.0f, 2, 1, 101, {1}, 2},     // hours
        {119.45f, 5, 2, 101, {3}, 5},  // a frequency
        {3.89f, 4, 2, 101, {2}, 4},    // the replay's seconds
        {1234567.0f, 7, 0, 101, {1, 4}, 7},
        {16777216.0f, 12, 2, 101, {1, 4, 7, 10}, 12},
        {12345.0f, 3, 0, 101, {1}, 5},  // the overflow form 1.23x4
        {3.14159f, 4, 2, 102, {2}, 4},
        {-0.25f, 3, 2, 102, {1}, 3},
        // German reads a comma between digits as the decimal mark: no
        // thousands marks, the point kept
        {1234567.0f, 7, 0, 101, {}, 7, 2},
        {1200.0f, 5, 1, 102, {4}, 5, 2},
    };
    constexpr int x = 100, y = 200, digit_ink = 5;
    const int kept_lang = mnw.lang;
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.v) + " in " + std::to_string(c.dig) + " cells, " + std::to_string(c.dec) +
                     " decimals, set " + std::to_string(c.charset));
        const int pitch = c.charset == 101 ? 6 : 10;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        mnw.lang = c.lang;
        // the same number in the rows above and below, as a table sets them:
        // a point must stand clear of their digits too ("15.3" over "15.3"
        // must not read "0153"). Set 102 keeps its points on the baseline and
        // takes rows 10 apart; set 101 drops them below it, so its rows need
        // 12 (a table of 101 rows 10 apart gives each point a cell of its own)
        const int row = c.charset == 101 ? 12 : 10;
        for (int dy : {-row, 0, row}) OGL_number(5, (float)x, (float)(y + dy), c.v, c.dig, c.dec, c.charset);
        mnw.lang = kept_lang;
        const ink_frame f = ink_read(x - 2 * pitch, y - 8 - row, (c.cells + 3) * pitch, 24 + 2 * row);
        std::vector<ink_mark> marks = ink_marks(f);
        // the middle row's marks (a mark joined to a neighbour's digits
        // reaches past them and is no point)
        std::erase_if(marks, [&](const ink_mark& m) { return m.y0 < y - 5 || m.y1 > y + 10; });
        auto cell_x = [&](int k) { return x + (k - 1) * pitch; };
        int points = 0;
        for (int k = 1; k <= c.cells; k++) {
            const bool wanted = std::find(c.after.begin(), c.after.end(), k) != c.after.end();
            // the gap and the next cell's first column, where a point below
            // the digits of a one-column gap reaches
            const std::vector<ink_mark> seen = ink_points_within(marks, cell_x(k) + digit_ink, cell_x(k) + pitch + 1);
            EXPECT_EQ(seen.size(), wanted ? 1u : 0u) << "the gap after cell " << k;
            // a lone pixel under a one-column gap is lost to the eye
            if (pitch - digit_ink == 1) {
                for (const ink_mark& m : seen) EXPECT_GE(m.pixels, 2) << "the mark after cell " << k;
            }
            points += (int)seen.size();
        }
        EXPECT_EQ(points, (int)c.after.size());
        // the digits' ink stays in their cells' first columns (a minus sign
        // left of the first cell aside)
        for (const ink_mark& m : marks) {
            if (m.x1 <= x || ink_points_within({m}, 0, 100000).size() == 1) continue;
            const int k = (m.x0 - x) / pitch + 1;
            EXPECT_GE(m.x0, cell_x(k)) << "a digit's mark at " << m.x0;
            EXPECT_LE(m.x1, cell_x(k) + digit_ink) << "a digit's mark at " << m.x0;
        }
    }
}

TEST_F(OglText, LongNumbersKeepEveryDigit)
{
    struct {
        float v;
        int dig, dec;
        const char* reads;
    } cases[] = {
        // beyond 2^31
        {3.0e9f, 10, 0, "3,000,000,000"},
        {4294967296.0f, 10, 0, "4,294,967,296"},
        // more than eleven cells and more than ten digits
        {1099511627776.0f, 13, 0, "1,099,511,627,776"},
        {1099511627776.0f, 14, 0, "01,099,511,627,776"},
        {1099511627776.0f, 11, 0, "1.10x0"},  // thirteen digits do not fit eleven cells
        {1.0e10f, 11, 0, "10,000,000,000"},
        {1.0e10f, 10, 0, "1.00x0"},
        {16777216.0f, 12, 2, "0,016,777,216.00"},
        {1.0e20f, 25, 0, "1.00x0"},  // beyond the 64-bit digits: overflow form
    };
    for (auto& c : cases)
        EXPECT_EQ(number_text(c.v, c.dig, c.dec), c.reads) << c.v << " in " << c.dig << " cells";
}

// A comma between digits is a thousands mark where the language reads it
// so (English, Korean) and nowhere else; the decimal point is the one every
// number the program writes keeps.
TEST_F(OglText, ThousandsMarksFollowTheLanguage)
{
    const int kept_lang = mnw.lang;
    struct {
        float v;
        int dig, dec;
        const char* english;        // and Korean
        const char* comma_decimal;  // French, German, Italian, Spanish, Portuguese
    } cases[] = {
        {1234567.0f, 7, 0, "1,234,567", "1234567"},
        {1200.0f, 5, 1, "1,200.0", "1200.0"},
        {803.0f, 4, 0, "0,803", "0803"},
        {34.1f, 3, 1, "34.1", "34.1"},
        {12345.0f, 3, 0, "1.23x4", "1.23x4"},
    };
    for (int lang = 0; lang < LANG_COUNT; lang++) {
        mnw.lang = lang;
        const bool groups = lang == 0 || lang == LANG_KOREAN;
        for (auto& c : cases)
            EXPECT_EQ(number_text(c.v, c.dig, c.dec, 102), groups ? c.english : c.comma_decimal)
                << "language " << lang << ": " << c.v;
    }
    mnw.lang = kept_lang;
}

TEST_F(OglText, NonFiniteNumbersDrawNothing)
{
    for (float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()})
        EXPECT_TRUE(number_glyphs(v, 4, 0, 101).empty()) << v;
}

TEST_F(OglText, StringTexReportsTheSets)
{
    struct {
        int charset, pitch, tex;
        float s, t, ds, dt;
    } cases[] = {
        {100, 0, 468, 0, 0, 8, 11},
        {101, 6, 468, 168, 0, 8, 11},
        {102, 10, 468, 168, 0, 8, 11},
        {103, 15, 469, 0, 0, 13, 13},
    };
    for (auto& c : cases) {
        float s = -1, t = -1, ds = -1, dt = -1;
        EXPECT_EQ(OGL_strtex(c.charset, 3, &s, &t, &ds, &dt), c.pitch);
        EXPECT_FLOAT_EQ(s, c.s);
        EXPECT_FLOAT_EQ(t, c.t);
        EXPECT_FLOAT_EQ(ds, c.ds);
        EXPECT_FLOAT_EQ(dt, c.dt);
        GLint tex = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
        EXPECT_EQ(tex, c.tex);
    }
}

// The fatal alerts of the text routines name the drawing module and its line.
TEST(OglTextDeath, NumbersOnlyInFixedAdvanceSetsAndStringsOnlyInKnownSets)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    float s, t, ds, dt;
    const struct {
        const char* what;
        std::function<void()> call;
        const char* message;
        const char* position;
    } cases[] = {
        {"number in set 100", [] { OGL_number(1, 0, 0, 1.0f, 3, 0, 100); }, "Numbers must be mono-spaced!",
         "file: HL_GRAPH, line: 366\n"},
        {"number in set 103", [] { OGL_number(1, 0, 0, 1.0f, 3, 0, 103); }, "Numbers must be mono-spaced!",
         "file: HL_GRAPH, line: 366\n"},
        {"string in set 104", [] { OGL_string(1, 0, 0, "x", 9999, 104); }, "String proc with bad charset!",
         "file: HL_GRAPH, line: 306\n"},
        {"glyph of set 99", [&] { OGL_strtex(99, 1, &s, &t, &ds, &dt); }, "String proc with bad charset!",
         "file: HL_GRAPH, line: 306\n"},
    };
    for (const auto& c : cases) {
        std::remove("Error.out");
        EXPECT_EXIT(c.call(), ::testing::ExitedWithCode(3), c.message) << c.what;
        EXPECT_NE(read_file("Error.out").find(c.position), std::string::npos) << c.what;
    }
}
