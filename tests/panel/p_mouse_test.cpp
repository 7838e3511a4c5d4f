// Mouse regions of a panel slot: the box, buttons clicked or held, knob
// halves and their steps, the cursors, the open menu and the hot-spot
// outlines.
#include <gtest/gtest.h>

#include "panel/panel.h"
#include "records/rec_msc.h"
#include "sim/sim.h"
#include "tests/panel/panel_test_support.h"

namespace {

// Places a fake mouse over a panel slot by writing the shared window state, then checks what the
// hit-test and knob functions return and which cursor they leave behind. The slot's origin is at
// (100, 200), so an offset in the slot lands at the origin plus the offset times the scale. Each
// check first sets the mouse, which also clears the cursor, and then calls the region functions,
// so the cursor read afterwards comes from those calls alone. Scale, origin, outlines and open
// menu are globals that outlive a test and are put back after it.
class PanelMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here leaves SetUp at once and the test body does not run, though TearDown still
        // does.
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        mnw.win_x = 100.0f;
        mnw.win_y = 200.0f;
        ins_size = 1.0f;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        ins_size = 1.0f;
        msc.show_hotspots = 0;
        mnw.menu_up = -1;
    }
    // Must come before the region calls of a check: it zeroes the cursor, and a cursor left from
    // the previous case could hide a missing one.
    static void mouse(float x, float y, int clicked = 0, int dragging = 0, int delayed = 0)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = clicked;
        mnw.now_dragging = dragging;
        mnw.delay_dragging = delayed;
        mnw.cursor_type = 0;
    }
};

TEST_F(PanelMouse, BoxEdgesBelongToTheBoxAndFollowTheScale)
{
    // Edges are inclusive and scale about the origin: at scale 2 the half-width 10 reaches from 80
    // to 120, and the half-height 5 from 190 to 210, so y 211 is out.
    struct Case {
        float scale, x, y;
        bool in;
    } cases[] = {
        {1, 90, 200, true},
        {1, 110, 200, true},
        {1, 89, 200, false},
        {1, 111, 200, false},
        {1, 100, 195, true},
        {1, 100, 205, true},
        {1, 100, 194, false},
        {1, 100, 206, false},
        {2, 80, 200, true},
        {2, 120, 200, true},
        {2, 79, 200, false},
        {2, 121, 200, false},
        {2, 100, 190, true},
        {2, 100, 211, false},
    };
    for (const Case& c : cases) {
        ins_size = c.scale;
        mouse(c.x, c.y, 1, 1);
        EXPECT_EQ(in_ins_box(-10, -5, 10, 5), c.in) << c.scale << " " << c.x << "," << c.y;
        EXPECT_EQ(but_mouse_region(-10, -5, 10, 5, 0), c.in) << c.scale << " " << c.x << "," << c.y;
        EXPECT_EQ(mnw.cursor_type, c.in ? 10 : 0);
    }
}

TEST_F(PanelMouse, AnOpenMenuBlocksHitsAndCursorsButNotTheOutlines)
{
    msc.show_hotspots = 1;
    // Any menu index but the -1 that TearDown restores stands for an open menu here; the mouse is
    // pressed in the middle of the boxes, so only the menu can cause the misses.
    mnw.menu_up = 3;
    mouse(100, 200, 1, 1, 1);
    std::vector<fb_prim> prims = fb_capture([] {
        EXPECT_FALSE(in_ins_box(-10, -5, 10, 5));
        EXPECT_FALSE(but_mouse_region(-10, -5, 10, 5, 0));
        EXPECT_FALSE(but_mouse_region(-10, -5, 10, 5, 1));
        EXPECT_EQ(but_scroll(0, 0, 0, 8, 1, 5, 1), 0.0f);
    });
    EXPECT_EQ(mnw.cursor_type, 0);
    // four outlines, each a closed frame of lines around its box
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    int lines = 0;
    for (const fb_prim& p : prims) {
        if (p.kind != fb_prim::LINE) continue;
        lines++;
        for (const fb_vertex& v : p.v) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
    }
    EXPECT_GE(lines, 4);
    // The boxes reach 10 to each side and set the x limits, while the knob's half-size of 8
    // exceeds their 5 and sets the y limits.
    EXPECT_NEAR(x0, 90.0f, 1.0f);
    EXPECT_NEAR(x1, 110.0f, 1.0f);
    EXPECT_NEAR(y0, 192.0f, 1.0f);  // the knob's square reaches lowest
    EXPECT_NEAR(y1, 208.0f, 1.0f);
    msc.show_hotspots = 0;
    EXPECT_TRUE(fb_capture([] { in_ins_box(-10, -5, 10, 5); }).empty()) << "no outline when hidden";
}

TEST_F(PanelMouse, ClickButtonsActInThePressFrameHeldButtonsEveryFrame)
{
    // press frame, held frames, held past the delay, released
    struct Frame {
        // With last argument 0 a region answers to the click flag, with 1 to the dragging flag,
        // whether or not the delay has passed.
        int clicked, dragging, delayed;
        bool click, held;
    } frames[] = {
        {1, 1, 0, true, true},
        {0, 1, 0, false, true},
        {0, 1, 1, false, true},
        {0, 0, 0, false, false},
    };
    for (const Frame& f : frames) {
        mouse(100, 200, f.clicked, f.dragging, f.delayed);
        EXPECT_EQ(but_mouse_region(-10, -5, 10, 5, 0), f.click);
        EXPECT_EQ(but_mouse_region(-10, -5, 10, 5, 1), f.held);
    }
}

TEST_F(PanelMouse, HoverCursorTellsLeversFromButtons)
{
    // 46 and 65 lie just outside the lever range 47 to 64, whose ends are included. The cursor is
    // set on hover although the region reports no hit.
    for (int type : {1, 46, 47, 55, 64, 65, 300}) {
        ins_type = type;
        mouse(100, 200);
        EXPECT_FALSE(but_mouse_region(-10, -5, 10, 5, 0));
        EXPECT_EQ(mnw.cursor_type, (type >= 47 && type <= 64) ? 11 : 10) << type;
    }
}

TEST_F(PanelMouse, KnobStepsAndCursors)
{
    // Mode 0 splits the square along the falling diagonal: (-3, -2) sums below zero and steps
    // down, (3, -3) sums to zero and gives neither step nor cursor. Mode 1 goes by the sign of dy
    // alone, mode 2 by that of dx.
    struct Case {
        const char* what;
        int mode;
        float s;
        float dx, dy;  // mouse from the knob's centre
        int clicked, dragging, delayed, keep_going;
        float step;
        int cursor;
    } cases[] = {
        {"click lower left", 0, 8, -3, -2, 1, 1, 0, 1, -1.0f, 2},
        {"click upper right", 0, 8, 3, 2, 1, 1, 0, 1, 1.0f, 3},
        {"held within the delay", 0, 8, -3, -2, 0, 1, 0, 1, 0.0f, 2},
        {"held past the delay", 0, 8, -3, -2, 0, 1, 1, 1, -0.25f, 2},
        {"held past the delay, no repeat", 0, 8, -3, -2, 0, 1, 1, 0, 0.0f, 2},
        {"hover", 0, 8, 3, 2, 0, 0, 0, 1, 0.0f, 3},
        {"large knob lower left", 0, 11, -3, -2, 0, 0, 0, 1, 0.0f, 4},
        {"large knob upper right", 0, 11, 3, 2, 0, 0, 0, 1, 0.0f, 5},
        {"knob of half-size 10 is small", 0, 10, 3, 2, 0, 0, 0, 1, 0.0f, 3},
        {"on the diagonal", 0, 8, 3, -3, 1, 1, 0, 1, 0.0f, 0},
        {"rocker down", 1, 8, 5, -1, 1, 1, 0, 1, -1.0f, 6},
        {"rocker up", 1, 8, -5, 1, 1, 1, 0, 1, 1.0f, 7},
        {"rocker split", 1, 8, 5, 0, 1, 1, 0, 1, 0.0f, 0},
        {"left", 2, 8, -1, 5, 1, 1, 0, 1, -1.0f, 8},
        {"right", 2, 8, 1, -5, 1, 1, 0, 1, 1.0f, 9},
        {"left-right split", 2, 8, 0, 5, 1, 1, 0, 1, 0.0f, 0},
        {"unknown mode", 3, 8, 3, 2, 1, 1, 0, 1, 0.0f, 0},
        {"outside", 0, 8, 9, 0, 1, 1, 0, 1, 0.0f, 0},
    };
    for (const Case& c : cases) {
        // the knob at (4, 6) of the slot
        mouse(100 + 4 + c.dx, 200 + 6 + c.dy, c.clicked, c.dragging, c.delayed);
        // A held knob moves by rate times this period: 5.0 x 0.05 gives the 0.25 expected past the
        // delay, while a click takes the whole step of 1.0.
        mnw.prd_FM = 0.05f;
        EXPECT_FLOAT_EQ(but_scroll(c.mode, 4, 6, c.s, 1.0f, 5.0f, c.keep_going), c.step) << c.what;
        EXPECT_EQ(mnw.cursor_type, c.cursor) << c.what;
    }
}

}  // namespace
