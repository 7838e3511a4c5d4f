// Bars, frames, the window frame, sub-windows, close boxes, tabs and the
// boxed number field: the slices they cut from the interface image and
// where they land, read back through feedback mode.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/platform/ogl_feedback.h"
#include "tests/platform/test_support.h"

namespace {

// A drawn quad folded to its box (fb_boxes).
using box = fb_box;

// Glyphs are 8 x 11 texel cells of the font rows at the bottom of the image.
bool is_glyph(const box& b) { return b.t1 <= 100.0f && b.x1 - b.x0 == 8.0f && b.y1 - b.y0 == 11.0f; }

std::vector<box> elements_of(const std::vector<box>& all)
{
    std::vector<box> out;
    for (const box& b : all)
        if (!is_glyph(b)) out.push_back(b);
    return out;
}

std::vector<box> glyphs_of(const std::vector<box>& all)
{
    std::vector<box> out;
    for (const box& b : all)
        if (is_glyph(b)) out.push_back(b);
    return out;
}

// Drawing origin of these tests, so that frames reaching below 0 stay in view.
constexpr float OX = 0, OY = 20;

class BtnFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ogl_2d_setup());
        for (int c : {0, 34, 35, 36, 37, 40, 43}) OGL_assigncolor(c, 1.0f, 1.0f, 1.0f);
        OGL_assigncolor(34, 1.0f, 0.0f, 0.0f);
        OGL_assigncolor(35, 0.0f, 1.0f, 0.0f);
        OGL_assigncolor(36, 0.0f, 0.0f, 1.0f);
        OGL_assigncolor(40, 1.0f, 1.0f, 0.0f);
        OGL_assigncolor(9, 0.5f, 0.25f, 0.125f);
        mnw.win_x = OX;
        mnw.win_y = OY;
        mnw.win_dx = 1024;
        mnw.win_dy = 740;
        mnw.top_win = 5;
        mnw.mouse_clicked = 0;
        mnw.menu_up = -1;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.top_win = 0;
        mnw.mouse_clicked = 0;
    }
};

struct slice_t {
    float a, b;    // along the bar, from its start
    float c1, c2;  // texels from the cell's start
};

TEST_F(BtnFrame, HorizontalBarSlices)
{
    struct {
        int style;
        float dx;
        float y_shift;  // style 0 and 1 sit 3 lower
        float s, t, h;  // cell start and height
        std::vector<slice_t> pieces;
    } cases[] = {
        // push button of 21: 22 long, a 2-unit middle piece
        {2, 21, 0, 304, 486, 26, {{0, 10, 0, 10}, {10, 12, 10, 12}, {12, 22, 42, 52}}},
        // field box of 100: 104 long, the last middle piece cut to 22
        {9, 100, 0, 262, 133, 26, {{0, 10, 0, 10}, {10, 41, 10, 41}, {41, 72, 10, 41}, {72, 94, 10, 32}, {94, 104, 41, 51}}},
        // menu strip: lowered by 3, 20 long exactly its ends, one empty middle piece
        {0, 100, -3, 1, 487, 26, {{0, 10, 0, 10}, {10, 90, 10, 90}, {90, 100, 90, 100}}},
        // progress fill of 40: middle pieces of 8, the last cut to 4
        {5, 40, 0, 83, 161, 16, {{0, 10, 0, 10}, {10, 18, 10, 18}, {18, 26, 10, 18}, {26, 30, 10, 14}, {30, 40, 18, 28}}},
    };
    const float xc = 500, yc = 300;
    for (const auto& c : cases) {
        auto got = fb_boxes(fb_capture([&] { BTN_frame1(c.style, xc, yc, c.dx, 9); }));
        got.erase(std::remove_if(got.begin(), got.end(), [](const box& b) { return b.x1 == b.x0; }),
                  got.end());
        const float len = c.pieces.back().b;
        const float x0 = xc - len / 2 + OX;
        std::vector<slice_t> want;
        for (const slice_t& p : c.pieces)
            if (p.b > p.a) want.push_back(p);  // a zero-width piece draws nothing visible
        ASSERT_EQ(got.size(), want.size()) << "style " << c.style;
        for (size_t i = 0; i < want.size(); i++) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << " piece " << i);
            EXPECT_FLOAT_EQ(got[i].x0, x0 + want[i].a);
            EXPECT_FLOAT_EQ(got[i].x1, x0 + want[i].b);
            EXPECT_FLOAT_EQ(got[i].y0, yc + c.y_shift - c.h / 2 + OY);
            EXPECT_FLOAT_EQ(got[i].y1, yc + c.y_shift + c.h / 2 + OY);
            EXPECT_NEAR(got[i].s0, c.s + want[i].c1, 1e-3);
            EXPECT_NEAR(got[i].s1, c.s + want[i].c2, 1e-3);
            EXPECT_NEAR(got[i].t0, c.t, 1e-3);
            EXPECT_NEAR(got[i].t1, c.t + c.h, 1e-3);
            EXPECT_NEAR(got[i].r, 0.5f, 1e-3);
            EXPECT_NEAR(got[i].g, 0.25f, 1e-3);
        }
    }
}

TEST_F(BtnFrame, VerticalBarSlices)
{
    // 81 long is drawn 90 long: ends of 10, middle pieces of 20, the last cut to 10
    const auto got = fb_boxes(fb_capture([] { BTN_frame0(6, 100, 100, 81); }));
    const slice_t want[] = {{0, 10, 0, 10}, {10, 30, 10, 30}, {30, 50, 10, 30}, {50, 70, 10, 30}, {70, 80, 10, 20}, {80, 90, 30, 40}};
    ASSERT_EQ(got.size(), 6u);
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(got[i].x0, 90 + OX);
        EXPECT_FLOAT_EQ(got[i].x1, 110 + OX);
        EXPECT_FLOAT_EQ(got[i].y0, 55 + want[i].a + OY);
        EXPECT_FLOAT_EQ(got[i].y1, 55 + want[i].b + OY);
        EXPECT_NEAR(got[i].s0, 102, 1e-3);
        EXPECT_NEAR(got[i].s1, 122, 1e-3);
        EXPECT_NEAR(got[i].t0, 248 + want[i].c1, 1e-3);
        EXPECT_NEAR(got[i].t1, 248 + want[i].c2, 1e-3);
    }
}

// Bounds of a set of boxes.
box bounds(const std::vector<box>& bs)
{
    box u{1e9f, 1e9f, -1e9f, -1e9f, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const box& b : bs) {
        u.x0 = std::min(u.x0, b.x0);
        u.y0 = std::min(u.y0, b.y0);
        u.x1 = std::max(u.x1, b.x1);
        u.y1 = std::max(u.y1, b.y1);
    }
    return u;
}

TEST_F(BtnFrame, NineSliceFrameGrowsByItsMarginsAndCutsTheLastPieces)
{
    const auto all = fb_boxes(fb_capture([] { BTN_frame2(15, 10, 10, 1004, 728, "Panel"); }));
    const auto el = elements_of(all);
    const box u = bounds(el);
    EXPECT_FLOAT_EQ(u.x0, 1 + OX);
    EXPECT_FLOAT_EQ(u.x1, 1023 + OX);
    EXPECT_FLOAT_EQ(u.y0, -4 + OY);
    EXPECT_FLOAT_EQ(u.y1, 742 + OY);
    // 47 + 3 columns by 33 + 3 rows, every piece inside the cell 405..505, 358..458
    EXPECT_EQ(el.size(), 50u * 36u);
    int corner = 0, cut_column = 0;
    for (const box& b : el) {
        EXPECT_GE(b.s0, 405 - 1e-3);
        EXPECT_LE(b.s1, 505 + 1e-3);
        EXPECT_GE(b.t0, 358 - 1e-3);
        EXPECT_LE(b.t1, 458 + 1e-3);
        // one texel per unit everywhere
        EXPECT_NEAR(b.x1 - b.x0, b.s1 - b.s0, 1e-3);
        EXPECT_NEAR(b.y1 - b.y0, b.t1 - b.t0, 1e-3);
        if (b.x0 == 1 + OX && b.y0 == -4 + OY) {
            corner++;
            EXPECT_NEAR(b.s0, 405, 1e-3);
            EXPECT_NEAR(b.s1, 445, 1e-3);
            EXPECT_NEAR(b.t0, 358, 1e-3);
            EXPECT_NEAR(b.t1, 398, 1e-3);
        }
        // the last middle column runs 981..983 with the first two middle texels
        if (b.x0 == 981 + OX) {
            cut_column++;
            EXPECT_FLOAT_EQ(b.x1, 983 + OX);
            EXPECT_NEAR(b.s0, 445, 1e-3);
            EXPECT_NEAR(b.s1, 447, 1e-3);
        }
    }
    EXPECT_EQ(corner, 1);
    EXPECT_EQ(cut_column, 36);

    // the title, centred on the rectangle given, 16 below its top, colour 40
    const auto title = glyphs_of(all);
    ASSERT_EQ(title.size(), 5u);
    EXPECT_FLOAT_EQ(title[0].x0, std::round(10 + 502 - str_dx("Panel") / 2) + OX);
    EXPECT_FLOAT_EQ(title[0].y0, 10 + 728 - 16 - 2 + OY);
    EXPECT_NEAR(title[0].r, 1.0f, 1e-3);
    EXPECT_NEAR(title[0].g, 1.0f, 1e-3);
    EXPECT_NEAR(title[0].b, 0.0f, 1e-3);
}

TEST_F(BtnFrame, FrameStylesTitleColoursAndMargins)
{
    struct {
        int style;
        float side, bottom, top;
        float title_dy;  // below the top of the rectangle given
        float r, g, b;   // title colour
        float s, t;      // cell
    } cases[] = {
        {11, 9, 14, 4, 13, 1, 0, 0, 1, 358},
        {12, 9, 14, 4, 16, 1, 1, 1, 102, 358},
        {13, 9, 14, 4, 16, 1, 1, 1, 203, 358},
        {14, 9, 14, 4, 16, 1, 1, 1, 304, 358},
        {16, 2, 2, 2, 16, 1, 1, 1, 1, 289},
        {17, 8, 13, 2, 16, 1, 1, 1, 70, 315},
        {18, 6, 9, 4, 16, 1, 1, 1, 440, 12},
    };
    mnw.top_win = 0;  // no close boxes
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const auto all = fb_boxes(fb_capture([&] { BTN_frame2(c.style, 100, 100, 300, 200, "T"); }));
        const box u = bounds(elements_of(all));
        EXPECT_FLOAT_EQ(u.x0, 100 - c.side + OX);
        EXPECT_FLOAT_EQ(u.x1, 400 + c.side + OX);
        EXPECT_FLOAT_EQ(u.y0, 100 - c.bottom + OY);
        EXPECT_FLOAT_EQ(u.y1, 300 + c.top + OY);
        const auto el = elements_of(all);
        EXPECT_NEAR(el[0].s0, c.s, 1e-3);
        EXPECT_NEAR(el[0].t0, c.t, 1e-3);
        const auto title = glyphs_of(all);
        ASSERT_EQ(title.size(), 1u);
        EXPECT_FLOAT_EQ(title[0].y0, 300 - c.title_dy - 2 + OY);
        EXPECT_NEAR(title[0].r, c.r, 1e-3);
        EXPECT_NEAR(title[0].g, c.g, 1e-3);
        EXPECT_NEAR(title[0].b, c.b, 1e-3);
    }
    // an empty title draws no glyph
    EXPECT_TRUE(glyphs_of(fb_boxes(fb_capture([] { BTN_frame2(13, 100, 100, 300, 200, ""); }))).empty());
}

// The close boxes among a capture: 18 x 18 elements from the close-box cell.
std::vector<box> zap_fb_boxes(const std::vector<box>& all)
{
    std::vector<box> out;
    for (const box& b : all)
        if (b.x1 - b.x0 == 18 && b.y1 - b.y0 == 18 && std::fabs(b.s0 - 120) < 1e-3) out.push_back(b);
    return out;
}

TEST_F(BtnFrame, WindowFrameCloseBoxesOnlyOnSetUpWindows)
{
    mnw.win_dx = 1024;
    mnw.win_dy = 740;
    stl.win_name = "Date";
    struct {
        int top_win;
        int bar;
        size_t zaps;
    } cases[] = {{5, 1, 2}, {24, 1, 2}, {0, 1, 0}, {996, 1, 0}, {997, 1, 0}, {998, 1, 0}, {999, 1, 0}, {5, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top_win << " bar " << c.bar);
        mnw.top_win = c.top_win;
        const auto all = fb_boxes(fb_capture([&] { BTN_fillwin(c.bar, 15); }));
        const auto zaps = zap_fb_boxes(all);
        ASSERT_EQ(zaps.size(), c.zaps);
        if (c.zaps) {
            EXPECT_FLOAT_EQ(zaps[0].x0, 16 - 9 + OX);
            EXPECT_FLOAT_EQ(zaps[1].x1, 1024 - 16 + 9 + OX);
            EXPECT_FLOAT_EQ(zaps[0].y0, 740 - 10 - 9 + OY);
            EXPECT_NEAR(zaps[0].t0, 178, 1e-3);
        }
        // the window (style 11 or 12) then the panel (style 15) at (10, 10)
        int panel = 0, window = 0;
        for (const box& b : elements_of(all)) {
            if (b.s0 >= 405 - 1e-3 && b.t0 >= 358 - 1e-3) panel++;
            if ((c.bar ? b.s1 <= 101 + 1e-3 : (b.s0 >= 102 - 1e-3 && b.s1 <= 202 + 1e-3)) &&
                b.t0 >= 358 - 1e-3)
                window++;
        }
        EXPECT_GT(panel, 0);
        EXPECT_GT(window, 0);
        // the title colour: 34 with close boxes, 37 without
        const auto title = glyphs_of(all);
        ASSERT_EQ(title.size(), 4u);
        EXPECT_NEAR(title[0].g, c.bar ? 0.0f : 1.0f, 1e-3);
    }

    // fill type 1: the tab strip below the title, 19: nothing
    mnw.top_win = 5;
    const auto tabs = elements_of(fb_boxes(fb_capture([] { BTN_fillwin(1, 1); })));
    const auto strip = std::count_if(tabs.begin(), tabs.end(), [](const box& b) {
        return b.t0 >= 487 - 1e-3 && b.s0 >= 102 - 1e-3 && b.s1 <= 202 + 1e-3;
    });
    EXPECT_GT(strip, 0);
    for (const box& b : tabs)
        if (b.t0 >= 487 - 1e-3 && b.s0 >= 102 - 1e-3 && b.s1 <= 202 + 1e-3) {
            EXPECT_FLOAT_EQ(b.y0, 740 - 50 - 3 - 13 + OY);
        }
    const auto bare = elements_of(fb_boxes(fb_capture([] { BTN_fillwin(1, 19); })));
    for (const box& b : bare) EXPECT_LE(b.s1, 138 + 1e-3);  // window cell and close boxes only
}

TEST_F(BtnFrame, SubWindowDefaultsAndNextPosition)
{
    mnw.win_dx = 1024;
    mnw.win_dy = 768;
    mnw.win_y = 0;
    mnw.top_win = 0;
    float x2 = 0, y2 = 0;
    // the window reaches y 710; drawn at origin 0 its bottom margin goes below 0
    mnw.win_y = OY;
    const auto el = elements_of(fb_boxes(
        fb_capture([&] { BTN_subwin(34, 13, -1, -1, -1, -1, "", &x2, &y2); })));
    EXPECT_FLOAT_EQ(x2, 1024);
    EXPECT_FLOAT_EQ(y2, 716);
    const box u = bounds(el);
    EXPECT_FLOAT_EQ(u.x0, 10 - 9 + OX);
    EXPECT_FLOAT_EQ(u.x1, 1014 + 9 + OX);
    EXPECT_FLOAT_EQ(u.y0, 10 - 14 + OY);
    EXPECT_FLOAT_EQ(u.y1, 706 + 4 + OY);

    // given values are kept
    fb_capture([&] { BTN_subwin(0, 15, 50, 60, 200, 100, "x", &x2, &y2); });
    EXPECT_FLOAT_EQ(x2, 260);
    EXPECT_FLOAT_EQ(y2, 170);
    // no tabs: the default height is win_dy - 28 - y
    fb_capture([&] { BTN_subwin(0, 13, 20, -1, 100, -1, "", &x2, &y2); });
    EXPECT_FLOAT_EQ(y2, 768 - 28 + 10);
}

TEST_F(BtnFrame, CloseBoxesUpAndPressed)
{
    mnw.win_dx = 400;
    mnw.win_dy = 220;
    for (int pressed : {0, 1}) {
        const auto b = fb_boxes(fb_capture([&] { BTN_zap_boxes(pressed); }));
        ASSERT_EQ(b.size(), 2u);
        EXPECT_FLOAT_EQ(b[0].x0, 7 + OX);
        EXPECT_FLOAT_EQ(b[0].x1, 25 + OX);
        EXPECT_FLOAT_EQ(b[1].x0, 375 + OX);
        EXPECT_FLOAT_EQ(b[1].x1, 393 + OX);
        EXPECT_FLOAT_EQ(b[0].y0, 201 + OY);
        EXPECT_FLOAT_EQ(b[0].y1, 219 + OY);
        EXPECT_NEAR(b[0].s0, 120, 1e-3);
        EXPECT_NEAR(b[0].s1, 138, 1e-3);
        EXPECT_NEAR(b[1].t0, pressed ? 197 : 178, 1e-3);
        EXPECT_NEAR(b[1].t1, pressed ? 215 : 196, 1e-3);
    }
}

TEST_F(BtnFrame, TabsTakeClicksBeforeDrawing)
{
    mnw.win_dx = 1024;
    mnw.win_dy = 768;
    struct {
        float mx, my;
        int clicked;
        int result0, result1;
        int final_tab;
    } cases[] = {
        {101, 730, 1, 1, 1, 1},  // on both: the later call wins
        {12, 717, 1, 1, 0, 0},   // lower-left corner of tab 0
        {99, 743, 1, 1, 0, 0},   // top edge of tab 0, left of tab 1
        {11, 730, 1, 0, 0, 7},   // left of tab 0
        {50, 716, 1, 0, 0, 7},   // below
        {50, 744, 1, 0, 0, 7},   // above
        {190, 730, 1, 0, 1, 1},  // right edge of tab 1
        {50, 730, 0, 0, 0, 7},   // hover only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << "," << c.my);
        mnw.mx = c.mx;
        mnw.my = c.my;
        mnw.mouse_clicked = c.clicked;
        int tab = 7;
        int r0 = -1, r1 = -1;
        const auto all = fb_boxes(fb_capture([&] {
            r0 = BTN_tab(0, 0, &tab, "Zero");
            r1 = BTN_tab(1, 0, &tab, "One");
        }));
        EXPECT_EQ(r0, c.result0);
        EXPECT_EQ(r1, c.result1);
        EXPECT_EQ(tab, c.final_tab);
        // tab elements: 98 x 26 centred on (62 + 88 n, win_dy - 38)
        const auto el = elements_of(all);
        ASSERT_EQ(el.size(), 2u);
        EXPECT_FLOAT_EQ(el[0].x0, 62 - 49 + OX);
        EXPECT_FLOAT_EQ(el[1].x0, 150 - 49 + OX);
        EXPECT_FLOAT_EQ(el[0].y0, 730 - 13 + OY);
        // drawn selected from the value at the time of each call
        if (c.mx == 101) {
            EXPECT_NEAR(el[0].t0, 486, 1e-3);
            EXPECT_NEAR(el[1].t0, 486, 1e-3);
        } else {
            EXPECT_NEAR(el[0].t0, c.final_tab == 0 ? 486 : 459, 1e-3);
            EXPECT_NEAR(el[1].t0, c.final_tab == 1 ? 486 : 459, 1e-3);
        }
        // labels at (x_ref - 35, y_ref - 4): colour 35 selected, 36 not
        const auto text = glyphs_of(all);
        ASSERT_EQ(text.size(), 7u);
        EXPECT_FLOAT_EQ(text[0].x0, 27 + OX);
        EXPECT_FLOAT_EQ(text[0].y0, 726 - 2 + OY);
        EXPECT_NEAR(text[4].g, c.final_tab == 1 ? 1.0f : 0.0f, 1e-3);
    }
    // the second row is 30 lower
    mnw.mx = 62;
    mnw.my = 700;
    mnw.mouse_clicked = 1;
    int tab = 0;
    EXPECT_EQ(BTN_tab(2, 1, &tab, ""), 0);
    mnw.mx = 62 + 176;
    EXPECT_EQ(BTN_tab(2, 1, &tab, ""), 1);
    EXPECT_EQ(tab, 2);
}

TEST_F(BtnFrame, BoxedNumberFieldMarkers)
{
    const auto el = fb_boxes(fb_capture([] { BTN_util_draw_boxed_button(500, 300, 100, 2, 5); }));
    std::vector<float> low, high;
    for (const box& b : el) {
        if (b.x1 - b.x0 != 14) continue;
        EXPECT_NEAR(b.s0, 83, 1e-3);
        EXPECT_NEAR(b.s1, 97, 1e-3);
        const float xc = (b.x0 + b.x1) / 2 - OX, yc = (b.y0 + b.y1) / 2 - OY;
        if (yc == 287) {
            low.push_back(xc);
            EXPECT_NEAR(b.t0, 178, 1e-3);
        } else {
            EXPECT_EQ(yc, 315);
            high.push_back(xc);
            EXPECT_NEAR(b.t0, 197, 1e-3);
        }
    }
    const std::vector<float> want = {482, 492, 502, 512, 522};
    EXPECT_EQ(low, want);
    EXPECT_EQ(high, want);
    // no digits: the bare field box
    const auto bare = fb_boxes(fb_capture([] { BTN_util_draw_boxed_button(500, 300, 100, 2, 0); }));
    EXPECT_EQ(bare.size(), 5u);
}

TEST(BtnFrameDeathTest, UnknownStylesAreFatalAlertsNamingTheKit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct {
        void (*draw)();
        const char* first_line;
        const char* fourth_line;
    } cases[] = {
        {[] { BTN_frame1(6, 10, 10, 50, 0); }, "Bad BTN_frame1 call!", ""},
        {[] { BTN_frame1(12, 10, 10, 50, 0); }, "Bad BTN_frame1 call!", ""},
        {[] { BTN_frame1(-1, 10, 10, 50, 0); }, "Bad BTN_frame1 call!", ""},
        {[] { BTN_frame0(5, 10, 10, 50); }, "Bad BTN_frame0 call!", ""},
        {[] { BTN_frame0(6, 10.5f, 10, 50); }, "BTN_frame0 non-int x_center!", ""},
        {[] { BTN_frame0(6, 10, 100.5f, 50); }, "BTN_frame0 non-int y_center!", ""},
        {[] { BTN_frame2(10, 0, 0, 50, 50, "Sound"); }, "Bad BTN_frame2 call!", "Sound"},
        {[] { BTN_frame2(19, 0, 0, 50, 50, "Sound"); }, "Bad BTN_frame2 call!", "Sound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_line);
        std::remove("Error.out");
        EXPECT_EXIT(
            {
                if (xer.is_open()) xer.close();
                c.draw();
            },
            testing::ExitedWithCode(3), c.first_line);
        const std::string log = read_file("Error.out");
        EXPECT_EQ(log.rfind("file: HL_BTN, line: ", 0), 0u) << log;
        EXPECT_NE(log.find(std::string("\n") + c.first_line + "\n\n\n" + c.fourth_line + "\n"),
                  std::string::npos)
            << log;
    }
}

}  // namespace

// A tab's label: one line where it fits the tab's room, else two lines
// broken at a space, each within the room; a single long word stays whole.
TEST_F(BtnFrame, TabLabelTakesTwoLinesWhenTooWideForItsTab)
{
    const struct {
        const char* label;
        int lines;
    } cases[] = {{"Weapons", 1}, {"Weight and fuel", 2}, {"Gewicht, Treibstoff", 2}, {"a b c d e f g h i j k l m", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const btn_tab_layout lay = BTN_tab_lines(c.label);
        ASSERT_EQ(lay.lines, c.lines);
        std::string joined = lay.line[0];
        if (lay.lines == 2) joined += " " + lay.line[1];
        EXPECT_EQ(joined, c.label);
        for (int k = 0; k < lay.lines; k++) EXPECT_LE(str_dx(lay.line[k]), BTN_TAB_ROOM) << lay.line[k];
    }
    EXPECT_EQ(BTN_tab_lines("Ausrüstungsgegenstände").lines, 1);
}
