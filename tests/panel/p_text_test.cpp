// Text and digits from an instrument's own strips: the cell of each
// character, the pen, the scale, the colour, the strip layer and the digit
// cell's corners; the tail number drawn by the panel loop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "panel/panel.h"
#include "tests/panel/panel_test_support.h"

namespace {

constexpr float kCell = 10.0f;  // text cells of the fixture strip
constexpr float kRowH = 12.0f;

class PanelText : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        ins_index = 2;
        ins_type = 101;
        ins_size = 1.0f;
        strip(2, 4, 2);
    }
    void TearDown() override
    {
        ins_size = 1.0f;
        mnw.win_x = mnw.win_y = 0.0f;
    }
    // A text strip of 10-pixel cells and `rows` rows on layer `layer` of `slot`.
    static void strip(int slot, int layer, int rows)
    {
        const int t = pt_tex(slot, layer);
        ren.tex_dx_vis[t] = kCell * TXT_DIM;
        ren.tex_dx_tot[t] = 1024.0f;
        ren.tex_dy_vis[t] = kRowH * rows;
        ren.tex_dy_tot[t] = 32.0f;
    }
    static std::vector<fb_box> print(const char* s, float x, float y, float row = 0, float rows = 2)
    {
        return fb_boxes(fb_capture([&] { TEXT_plot_string(x, y, s, row, rows); }));
    }
    // The strip cell a box shows (fb_boxes gives texels of a 512 image).
    static int cell(const fb_box& b) { return (int)std::lround(b.s0 / 512.0f * 1024.0f / kCell); }
    static std::vector<int> cells(const std::vector<fb_box>& boxes)
    {
        std::vector<int> out;
        for (const fb_box& b : boxes) out.push_back(cell(b));
        return out;
    }
};

TEST_F(PanelText, CharactersTakeTheirStripCells)
{
    struct Case {
        const char* text;
        std::vector<int> cells;
    } cases[] = {
        {"12:30", {2, 3, 45, 4, 1}},
        {"A/B", {11, 50, 12}},
        {"a/b", {11, 50, 12}},
        {"A#", {11, 11}},
        {"#A", {0, 11}},
        {"Z 9", {36, 0, 10}},
        {"%()-_+=|:<.>,/`*", {37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52}},
    };
    for (const Case& c : cases) EXPECT_EQ(cells(print(c.text, 0, 0)), c.cells) << c.text;
    EXPECT_TRUE(print("", 0, 0).empty());
}

TEST_F(PanelText, PenRowScaleAndColour)
{
    OGL_assigncolor(42, 1.0f, 0.0f, 0.0f);
    OGL_assigncolor(0, 0.0f, 0.0f, 1.0f);
    mnw.win_x = 100.0f;
    mnw.win_y = 50.0f;
    ins_size = 2.0f;
    auto b = print("ABC", 5.2f, -3.0f, 1, 2);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].x0, 110.0f);  // 100 + 2 x 5.2, rounded
    EXPECT_EQ(b[0].y0, 44.0f);
    EXPECT_EQ(b[2].x1 - b[0].x0, 60.0f) << "three 10-pixel cells at scale 2";
    EXPECT_EQ(b[0].y1 - b[0].y0, 2.0f * kRowH);
    // row 1 of 2: the upper half of the strip's rows
    EXPECT_NEAR(b[0].t0 / 512.0f, kRowH / 32.0f, 1e-5f);
    EXPECT_NEAR(b[0].t1 / 512.0f, 2.0f * kRowH / 32.0f, 1e-5f);
    EXPECT_NEAR(b[0].r, 1.0f, 0.01f);
    EXPECT_NEAR(b[0].b, 0.0f, 0.01f);
    // the tail number is painted, not lit
    ins_type = 0;
    b = print("A", 0, 0);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(b[0].r, 0.0f, 0.01f);
    EXPECT_NEAR(b[0].b, 1.0f, 0.01f);
}

TEST_F(PanelText, TheOrbiterDisplayKeepsItsTextOnLayerThree)
{
    const int t3 = pt_tex(2, 3);
    ren.tex_dx_vis[t3] = 20.0f * TXT_DIM;  // 20-pixel cells there
    ren.tex_dx_tot[t3] = 2048.0f;
    ren.tex_dy_vis[t3] = 16.0f;
    ren.tex_dy_tot[t3] = 16.0f;
    ins_type = 188;
    auto b = print("A", 0, 0, 0, 1);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].x1 - b[0].x0, 20.0f);
    EXPECT_EQ(b[0].y1 - b[0].y0, 16.0f);
}

TEST_F(PanelText, DigitCellCorners)
{
    const int t = pt_tex(2, 1);
    ren.tex_dx_vis[t] = 8.0f * NUM_DIM;
    ren.tex_dx_tot[t] = 128.0f;
    ren.tex_dy_vis[t] = 12.0f;
    ren.tex_dy_tot[t] = 16.0f;
    const auto prims = fb_capture([&] {
        OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        glBegin(GL_QUADS);
        NUM_plot_dig_INLOOP(100, 50, NUM_dash, 0, t, 1);
        NUM_plot_dig_INLOOP(108, 50, 3, 0, t, 1);
        glEnd();
    });
    const auto b = fb_boxes(prims);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].x0, 100.0f);
    EXPECT_EQ(b[0].x1, 108.0f);
    EXPECT_EQ(b[0].y0, 44.0f);
    EXPECT_EQ(b[0].y1, 56.0f);
    EXPECT_NEAR(b[0].s0 / 512.0f, 12.0f / 16.0f, 1e-5f);
    EXPECT_NEAR(b[0].s1 / 512.0f, 13.0f / 16.0f, 1e-5f);
    EXPECT_NEAR(b[0].t1 / 512.0f, 12.0f / 16.0f, 1e-5f);
    EXPECT_NEAR(b[1].s0 / 512.0f, 3.0f / 16.0f, 1e-5f);
    // a strip of one row per digit: row 2 of 4 at scale 2
    ins_size = 2.0f;
    const auto r = fb_boxes(fb_capture([&] {
        glBegin(GL_QUADS);
        NUM_plot_dig_INLOOP(100, 50, 7, 2, t, 4);
        glEnd();
    }));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].x1 - r[0].x0, 16.0f);
    EXPECT_EQ(r[0].y0, 38.0f);
    EXPECT_EQ(r[0].y1 - r[0].y0, 6.0f);
    EXPECT_NEAR(r[0].t0 / 512.0f, 6.0f / 16.0f, 1e-5f);
}

TEST_F(PanelText, ThePanelLoopPrintsTheTailNumber)
{
    pt_fresh_panel();
    strip(0, 4, 1);
    std::memset(veh[0].tailnum, 'X', sizeof veh[0].tailnum);  // no terminator: read no further
    std::memcpy(veh[0].tailnum, "N417AV", 7);
    pt_slot(0, 0, 200, 300);
    auto b = fb_boxes(fb_capture([] { APPLICATION_update_panel(); }));
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(cells(b), (std::vector<int>{24, 5, 2, 8, 11, 32}));
    EXPECT_EQ(b[0].x0, 182.0f);
    EXPECT_EQ(b[0].y0, 293.0f);
    std::memset(veh[0].tailnum, 'X', sizeof veh[0].tailnum);
    b = fb_boxes(fb_capture([] { APPLICATION_update_panel(); }));
    EXPECT_EQ(b.size(), sizeof veh[0].tailnum);
}

}  // namespace

// ---------------------------------------------------------------------------
// Number read-outs
// ---------------------------------------------------------------------------

namespace {

// A digit strip of 8-pixel cells and 6-pixel rows on layer 4 of slot 2,
// filling its texture across.
class PanelReadouts : public PanelText {
protected:
    void SetUp() override
    {
        PanelText::SetUp();
        if (IsSkipped()) return;
        digits(5);
        mnw.win_x = mnw.win_y = 100.0f;  // on the screen, where the capture keeps it
    }
    static void digits(int rows)
    {
        const int t = pt_tex(2, 4);
        ren.tex_dx_vis[t] = 8.0f * NUM_DIM;
        ren.tex_dx_tot[t] = 128.0f;
        ren.tex_dy_vis[t] = 6.0f * (float)rows;
        ren.tex_dy_tot[t] = 64.0f;
    }
    struct Cell {
        int cell, row;
        float x;
    };
    static std::vector<Cell> read(const std::vector<fb_box>& b)
    {
        std::vector<Cell> out;
        for (const fb_box& x : b)
            out.push_back({(int)std::lround(x.s0 / 512.0f * NUM_DIM), (int)std::lround(x.t0 / 512.0f * 64.0f / 6.0f),
                           x.x0});
        return out;
    }
    // Digits as themselves, '.' the period, '-' the dash, '_' the blank cell,
    // 'u' the underscore.
    static std::string text(const std::vector<Cell>& c)
    {
        std::string s;
        for (const Cell& x : c) {
            if (x.cell >= 0 && x.cell <= 9) s += (char)('0' + x.cell);
            else if (x.cell == NUM_period) s += '.';
            else if (x.cell == NUM_dash) s += '-';
            else if (x.cell == NUM_lead_zero) s += '_';
            else if (x.cell == NUM_underscore) s += 'u';
            else if (x.cell == NUM_colon) s += ':';
            else if (x.cell == NUM_tick) s += '|';
            else s += '?';
        }
        return s;
    }
    template <class F>
    static std::vector<Cell> capture(F f)
    {
        return read(fb_boxes(fb_capture(f)));
    }
};

TEST_F(PanelReadouts, DigitsTruncateBlankTheirLeadingZerosAndKeepTheLowest)
{
    struct Case {
        float value;
        int digits, decimals;
        const char* want;
    } cases[] = {
        {12345.0f, 4, 0, "2345"},
        {10005.0f, 4, 0, "0005"},
        {42.0f, 4, 0, "__42"},
        {0.0f, 3, 0, "___"},
        {-0.4f, 3, 0, "-___"},
        {-1230.0f, 5, 0, "-_1230"},
        {0.5f, 5, 1, "____.5"},
        {0.0f, 5, 1, "____._"},
        {12.34f, 3, 1, "12.3"},
        {128.151f, 5, 2, "128.15"},
        {7.0f, 5, 2, "__7.00"},
        {0.05f, 3, 2, "_._5"},
        {999.99f, 3, 0, "999"},
        {std::nanf(""), 3, 0, "___"},
        {3.0e38f, 2, 0, "??"},
    };
    for (const Case& c : cases) {
        const auto cells = capture([&] { NUM_plot_num(0, 0, c.value, c.digits, c.decimals, 0, 5); });
        const std::string got = text(cells);
        if (std::string(c.want) == "??") {
            EXPECT_EQ(got.size(), 2u) << "a huge value still fills its cells";
            continue;
        }
        EXPECT_EQ(got, c.want) << c.value << " in " << c.digits << "." << c.decimals;
    }
}

TEST_F(PanelReadouts, RowsPlacesScaleAndTheDashBeforeTheFirstCell)
{
    mnw.win_x = 100.0f;
    mnw.win_y = 50.0f;
    ins_size = 2.0f;
    // -12.5 in four positions with one decimal, rows from 1 of 5
    const auto c = capture([] { NUM_plot_num(5.2f, -3.0f, -12.5f, 4, 1, 1, 5); });
    ASSERT_EQ(text(c), "-_12.5");
    const int rows[6] = {1, 4, 3, 2, 1, 1};  // dash and period in the base row
    const float x0 = 110.0f;                 // 100 + 2 x 5.2, rounded
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(c[i].row, rows[i]) << i;
        EXPECT_EQ(c[i].x, x0 + 16.0f * (float)(i - 1)) << "16-pixel cells at scale 2, the dash one before";
    }
    // the radio heads' count: integer digits and decimals
    const auto f = capture([] { NUM_plot_number(0, 0, 12815 * 0.01f + 0.001f, 3, 2, 0, 5); });
    EXPECT_EQ(text(f), "128.15");
    // the engine-lever code prints in entry 4, the others in the instrument light
    OGL_assigncolor(42, 1.0f, 0.0f, 0.0f);
    OGL_assigncolor(4, 0.0f, 0.0f, 1.0f);
    auto lit = fb_boxes(fb_capture([] { NUM_plot_num(0, 0, 5, 1, 0, 0, 5); }));
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_NEAR(lit[0].r, 1.0f, 0.01f);
    ins_type = 59;
    lit = fb_boxes(fb_capture([] { NUM_plot_num(0, 0, 5, 1, 0, 0, 5); }));
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_NEAR(lit[0].b, 1.0f, 0.01f);
    // no strip, nothing drawn
    ren.tex_dx_tot[pt_tex(2, 4)] = 0.0f;
    EXPECT_TRUE(capture([] { NUM_plot_num(0, 0, 5, 3, 0, 0, 5); }).empty());
}

TEST_F(PanelReadouts, StringsTakeTheirDigitCells)
{
    const auto c = capture([] { NUM_plot_string(0, 0, "1_-: .|x9", 5); });
    EXPECT_EQ(text(c), "1u-:_.|9") << "a character without a cell draws nothing";
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c.back().x - c.front().x, 8.0f * 8.0f) << "but keeps its place";
    for (const Cell& x : c) EXPECT_EQ(x.row, 0);
}

TEST_F(PanelReadouts, NumbersAsText)
{
    struct Case {
        float value;
        int digits, decimals;
        const char* want;
    } cases[] = {
        {987.6f, 6, 0, "000987"},
        {12.34f, 3, 1, "12.3"},
        {-5.0f, 6, 0, "-000005"},
        {1234567, 6, 0, "234567"},
        {-0.4f, 3, 0, "000"},
        {29.92f, 4, 2, "29.92"},
        {0.0f, 0, 0, ""},
        {std::nanf(""), 2, 0, "00"},
    };
    for (const Case& c : cases) EXPECT_EQ(TEXT_format_num(c.value, c.digits, c.decimals), c.want) << c.value;
    EXPECT_EQ(TEXT_format_num(1, 10000, 0).size(), 40u) << "the text stays short";

    // a signed number starts a cell early, so that its digits stay in place
    strip(2, 4, 2);
    const auto plain = fb_boxes(fb_capture([] { TEXT_plot_num(30, 0, 5, 2, 0, 0, 2); }));
    const auto signed_ = fb_boxes(fb_capture([] { TEXT_plot_num(30, 0, -5, 2, 0, 0, 2); }));
    ASSERT_EQ(plain.size(), 2u);
    ASSERT_EQ(signed_.size(), 3u);
    EXPECT_EQ(signed_[1].x0, plain[0].x0);
    EXPECT_EQ(cell(signed_[0]), 40) << "the minus";
    // the radio heads' form: integer digits and decimals, row 0 of 2
    const auto n = fb_boxes(fb_capture([] { TEXT_plot_number(0, 0, 29.92f, 2, 2); }));
    EXPECT_EQ(cells(n), (std::vector<int>{3, 10, 47, 10, 3}));
}

}  // namespace
