// Widget labels: splitting "left|right{?help", breaking long labels into two
// lines and where they are drawn; one element of the interface image.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/ogl_feedback.h"

namespace {

TEST(BtnLabel, SplitsLeftRightAndHelp)
{
    struct {
        const char* label;
        const char* left;
        const char* right;
        const char* help;
    } cases[] = {
        {"planet radius|(km)", "planet radius", "(km)", ""},
        {"|Aurora Borealis visible { Check this to see the Aurora Borealis at night in the "
         "Northerly direction",
         "", "Aurora Borealis visible ",
         "Check this to see the Aurora Borealis at night in the Northerly direction"},
        {"download|% { This is what percentage", "download", "% ", "This is what percentage"},
        {"auto-set multiplayer IP addresses|", "auto-set multiplayer IP addresses", "", ""},
        {"plain", "plain", "", ""},
        {"", "", "", ""},
        {"no right{ help only", "no right", "", "help only"},
        // the last '|' and the last '{' count
        {"a|b|c{ x{ y", "a|b", "c{ x", "y"},
        // a '{' at the very end or followed by one character leaves no help
        {"left|right{", "left", "right", ""},
        {"left|right{ ", "left", "right", ""},
    };
    for (const auto& c : cases) {
        std::string l1 = "junk", l2 = "junk", h = "junk";
        label0to12h(c.label, &l1, &l2, &h);
        EXPECT_EQ(l1, c.left) << c.label;
        EXPECT_EQ(l2, c.right) << c.label;
        EXPECT_EQ(h, c.help) << c.label;
    }
}

TEST(BtnLabel, LongLabelsBreakAtTheSeparatorNearestTheMiddle)
{
    struct {
        const char* label;
        int side;
        const char* line1;
        const char* line2;
        float raise;
    } cases[] = {
        {"planet radius", 0, "planet", "radius", 5},
        {"temperature at sea level", 0, "temperature", "at sea level", 5},
        // the '-' lies farther from the middle than the blank before "IP"
        {"auto-set multiplayer IP addresses", 2, "auto-set multiplayer", "IP addresses", 5},
        {"visibility/range", 2, "visibility", "range", 5},
        // the first of two equally near separators wins: length 14, middle 7,
        // blanks at 6 and 8
        {"abcdef g ijklm", 0, "abcdef", "g ijklm", 5},
        // exactly 12 characters stay whole
        {"twelve chars", 0, "twelve chars", "", 0},
        // one line whatever the length when side is 1 or the label begins with '-'
        {"temperature at sea level", 1, "temperature at sea level", "", 0},
        {"-temperature at sea level", 0, "temperature at sea level", "", 0},
        {"-short", 2, "short", "", 0},
        // no separator: position 0 stays best, no break
        {"thirteenchars", 0, "thirteenchars", "", 0},
        // the only separator is the last character: no break
        {"thirteenchar-", 0, "thirteenchar-", "", 0},
        // a separator at position 0 is no break either
        {" abcdefghijklm", 0, " abcdefghijklm", "", 0},
    };
    for (const auto& c : cases) {
        std::string l1, l2;
        float raise = -1;
        BTN_util_split_label(c.label, c.side, &l1, &l2, &raise);
        EXPECT_EQ(l1, c.line1) << c.label;
        EXPECT_EQ(l2, c.line2) << c.label;
        EXPECT_EQ(raise, c.raise) << c.label;
    }
}

// A drawn quad folded to its box (fb_boxes).
using box = fb_box;

class BtnDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ogl_2d_setup());
        OGL_assigncolor(37, 0.25f, 0.5f, 0.75f);
        OGL_assigncolor(43, 1.0f, 1.0f, 1.0f);
        mnw.win_x = 30.0f;
        mnw.win_y = 20.0f;
    }
    void TearDown() override { mnw.win_x = mnw.win_y = 0.0f; }
};

TEST_F(BtnDraw, LabelSidesPlaceTheLines)
{
    // pen positions: the glyph box starts at the rounded pen, 2 below it
    struct {
        int side;
        const char* label;
        float first_x, first_y;    // first glyph of line one, window units
        float second_x, second_y;  // first glyph of line two (-1: none)
    } cases[] = {
        {0, "planet radius", 200 - str_dx("planet"), 105, 200 - str_dx("radius"), 95},
        {2, "planet radius", 200, 105, 200, 95},
        {1, "planet radius", 200, 100, -1, -1},
        {0, "-planet radius", 200 - str_dx("planet radius"), 100, -1, -1},
        {0, "short", 200 - str_dx("short"), 100, -1, -1},
    };
    for (const auto& c : cases) {
        const auto boxes = fb_boxes(fb_capture([&] { BTN_util_draw_label(200, 100, c.side, c.label); }));
        ASSERT_FALSE(boxes.empty()) << c.label;
        EXPECT_FLOAT_EQ(boxes[0].x0, c.first_x + 30) << c.label;
        EXPECT_FLOAT_EQ(boxes[0].y0, c.first_y + 20 - 2) << c.label;
        EXPECT_NEAR(boxes[0].r, 0.25f, 1e-3) << c.label;
        EXPECT_NEAR(boxes[0].b, 0.75f, 1e-3) << c.label;
        const auto second = std::find_if(boxes.begin(), boxes.end(),
                                         [&](const box& b) { return b.y0 != boxes[0].y0; });
        if (c.second_x < 0) {
            EXPECT_TRUE(second == boxes.end()) << c.label;
        } else {
            ASSERT_TRUE(second != boxes.end()) << c.label;
            EXPECT_FLOAT_EQ(second->x0, c.second_x + 30) << c.label;
            EXPECT_FLOAT_EQ(second->y0, c.second_y + 20 - 2) << c.label;
        }
    }
    // the break character itself is not drawn: 6 + 6 glyphs
    EXPECT_EQ(fb_boxes(fb_capture([] { BTN_util_draw_label(200, 100, 0, "planet radius"); })).size(),
              12u);
    EXPECT_TRUE(fb_capture([] { BTN_util_draw_label(200, 100, 0, ""); }).empty());
}

TEST_F(BtnDraw, ElementCutsItsTexelsOneUnitPerTexel)
{
    OGL_assigncolor(43, 0.5f, 0.25f, 1.0f);
    const auto boxes = fb_boxes(fb_capture([] { BTN_util_element(100, 200, 129, 187, 9, 9, 43); }));
    ASSERT_EQ(boxes.size(), 1u);
    const box& b = boxes[0];
    EXPECT_FLOAT_EQ(b.x0, 91 + 30);
    EXPECT_FLOAT_EQ(b.x1, 109 + 30);
    EXPECT_FLOAT_EQ(b.y0, 191 + 20);
    EXPECT_FLOAT_EQ(b.y1, 209 + 20);
    EXPECT_NEAR(b.s0, 120, 1e-3);
    EXPECT_NEAR(b.s1, 138, 1e-3);
    EXPECT_NEAR(b.t0, 178, 1e-3);
    EXPECT_NEAR(b.t1, 196, 1e-3);
    EXPECT_NEAR(b.r, 0.5f, 1e-3);
    EXPECT_NEAR(b.g, 0.25f, 1e-3);

    // the corners go lower-left, upper-left, upper-right, lower-right with
    // matching texels, so the quad faces the viewer and is not culled
    const auto prims = fb_capture([] { BTN_util_element(100, 200, 129, 187, 9, 9, 43); });
    ASSERT_FALSE(prims.empty());
    for (const fb_vertex& v : prims[0].v) {
        EXPECT_NEAR(v.s * 512.0f, v.x < 130 ? 120 : 138, 1e-3);
        EXPECT_NEAR(v.t * 512.0f, v.y < 220 ? 178 : 196, 1e-3);
    }
    // the rectangle form is the same element
    const auto same = fb_boxes(fb_capture([] { BTN_util_element_rect(100, 200, BTN_EL_ZAP_UP, 43); }));
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0].x0, b.x0);
    EXPECT_EQ(same[0].y1, b.y1);
    EXPECT_NEAR(same[0].s0, 120, 1e-3);
    EXPECT_NEAR(same[0].t1, 196, 1e-3);
}

}  // namespace
