// Tape and drum plotters: the drums' roll-over and inner zeros, the moving
// scale's ticks and labels, the solid tapes' and compass card's windows,
// the speed tape's bands and marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "panel/glass/glass.h"
#include "render/render.h"
#include "tests/panel/panel_test_support.h"

namespace {

TEST(Drums, RollOverAndInnerZeros)
{
    struct Case {
        float val;
        float want[3];  // units, tens, hundreds
    } cases[] = {
        {19.4f, {9.4f, 1.4f, 0}},
        {20.0f, {10, 2, 0}},
        {0.3f, {0.3f, 0, 0}},
        {-123.0f, {3, 2, 1}},
        {123.0f, {3, 2, 1}},
        {199.5f, {9.5f, 9.5f, 1.5f}},
        {100.0f, {10, 10, 1}},
        {NAN, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.val);
        float d[6];
        glass_drum_digits(c.val, d);
        for (int k = 0; k < 3; k++) EXPECT_NEAR(d[k], c.want[k], 1e-4f) << k;
        EXPECT_EQ(d[5], 0.0f);
    }
    // the six lowest digits of a value past the drums
    float d[6];
    glass_drum_digits(1234567.0f, d);
    EXPECT_EQ(d[5], 2.0f);
    EXPECT_EQ(d[0], 7.0f);
}

TEST(Drums, ColumnBlocks)
{
    struct Case {
        int type;
        float x, y;
        int want;
    } cases[] = {
        {99, 1, 18, 0},     // altitude
        {99, -20, -25, 4},  // millibars
        {99, 19, -25, 8},   // inches
        {100, 0, 0, 0},
        {99, 0, 0, 0},  // outside every block: the altitude block
        {99, 0, -25, 0},
        {286, -20, -25, 0},  // not an altimeter
    };
    for (const Case& c : cases) EXPECT_EQ(glass_drum_block(c.type, c.x, c.y), c.want) << c.type << " " << c.x << " " << c.y;
}

TEST(SolidTapes, WindowCentres)
{
    t_bot_tape[2][0] = 8;
    t_top_tape[2][0] = 1016;
    v_bot_tape[2][0] = -4;
    v_top_tape[2][0] = 10;
    EXPECT_FLOAT_EQ(glass_tape_centre(2, 0, -4), 8);
    EXPECT_FLOAT_EQ(glass_tape_centre(2, 0, 3), 512);
    EXPECT_FLOAT_EQ(glass_tape_centre(2, 0, 25), 1016);  // held at the ends
    EXPECT_FLOAT_EQ(glass_tape_centre(2, 0, -40), 8);
    v_top_tape[2][0] = -4;  // one value at both rows: centred
    EXPECT_FLOAT_EQ(glass_tape_centre(2, 0, 100), 512);
    EXPECT_FLOAT_EQ(glass_tape_centre(2, 0, -4), 512);

    // the compass card: 412 at the left edge, -52 at the right
    EXPECT_FLOAT_EQ(glass_card_centre(0, 464, 412), 0);
    EXPECT_FLOAT_EQ(glass_card_centre(0, 464, 90), 322);
    EXPECT_FLOAT_EQ(glass_card_centre(0, 464, -52), 464);
    EXPECT_FLOAT_EQ(glass_card_centre(0, 464, 500), 0);
    EXPECT_FLOAT_EQ(glass_card_centre(0, 464, -100), 464);
    // the glass HSI tape: -35 at the left edge, 395 at the right
    EXPECT_FLOAT_EQ(glass_card_centre(167, 430, 0), 35);
    EXPECT_FLOAT_EQ(glass_card_centre(558, 430, 395), 430);
}

// A slot at (500, 400) with fixture strips; its digit strip (layer 4) of 16
// cells 5 wide.
class Plotters : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        pt_strips(0, 5);
        ins_index = 0;
        mnw.win_x = 500;
        mnw.win_y = 400;
        ins_size = 1;
    }
    static float cell_w() { return PT_FRAME_W * 5 / 16.0f; }

    // The digit cells (layer 0 quads) of a capture whose bottom is at y.
    struct cell {
        int digit, row;
        float x;
    };
    static std::vector<cell> cells(const std::vector<pt_quad>& q, float y)
    {
        std::vector<cell> out;
        for (const pt_quad& p : q) {
            if (p.layer != 0 || !(p.s1 > p.s0) || std::fabs(p.cy - 0.5f * p.h - y) > 0.01f) continue;
            out.push_back({(int)std::lround(p.s0 / (p.s1 - p.s0)), (int)std::lround(p.t0 / (p.t1 - p.t0)),
                           p.cx - 0.5f * p.w});
        }
        return out;
    }
    // The label whose field starts at x0: its digits left to right.
    static std::string label(const std::vector<cell>& c, float x0, int dig)
    {
        std::string s;
        for (const cell& k : c)
            if (k.digit <= 9 && k.x > x0 - 0.5f && k.x < x0 + dig * cell_w() - 0.5f) s += char('0' + k.digit);
        return s;
    }
};

TEST_F(Plotters, HorizontalLabelsWrapIntoACircle)
{
    ins_type = 167;
    // ticks every 10 at y 0, labels every 10 at y 50, 3 digits, 2 px a degree
    auto q = pt_quads(fb_capture([] { plot_clear_tape(50, 0, 0, 50, 365, 3, 10, 30, 10, 2, 0, 6); }));
    auto c = cells(q, 400 + 50 - 6);
    const float cw = cell_w();
    EXPECT_EQ(label(c, 500 + 2 * (370 - 365) - cw, 3), "10");
    EXPECT_EQ(label(c, 500 + 2 * (360 - 365) - cw, 3), "360");
    EXPECT_EQ(label(c, 500 + 2 * (400 - 365) - cw, 3), "40");
    // right-aligned: "10" leaves its first position empty
    for (const cell& k : c)
        if (std::fabs(k.x - (500 + 10 - cw)) < 0.5f) ADD_FAILURE() << "a digit in the empty position";
    q = pt_quads(fb_capture([] { plot_clear_tape(50, 0, 0, 50, 0, 3, 10, 30, 10, 2, 0, 6); }));
    c = cells(q, 400 + 50 - 6);
    EXPECT_EQ(label(c, 500 - 20 - cw, 3), "350");
    // ticks: major (row 0) at multiples of 30 only
    const auto ticks = cells(q, 400 - 6);
    ASSERT_FALSE(ticks.empty());
    for (const cell& t : ticks) {
        EXPECT_EQ(t.digit, NUM_tick);
        const int v = (int)std::lround((t.x - 500) / 2);
        EXPECT_EQ(t.row, v % 30 == 0 ? 0 : 1) << v;
    }
}

TEST_F(Plotters, VerticalTapesBelowZero)
{
    ins_type = 0;
    // 20 ft, ticks and labels every 100, half a pixel a foot
    for (int dir : {1, 2}) {
        SCOPED_TRACE(dir);
        const auto q = pt_quads(fb_capture([dir] { plot_clear_tape(-20, 10, 0, 50, 20, 4, 100, 500, 100, 0.5f, dir, 6); }));
        std::vector<float> tick_y;
        for (const pt_quad& p : q)
            if (p.layer == 0 && std::lround(p.s0 / (p.s1 - p.s0)) == NUM_tick) tick_y.push_back(p.cy - 0.5f * p.h + 6);
        std::sort(tick_y.begin(), tick_y.end());
        const std::vector<float> want = dir == 1 ? std::vector<float>{390, 440} : std::vector<float>{340, 390, 440};
        EXPECT_EQ(tick_y, want);
        if (dir == 2) {
            EXPECT_EQ(label(cells(q, 340 - 6), 500 - 20 - cell_w(), 4), "100");  // -100 shows as 100
        }
    }
}

TEST_F(Plotters, ALabelWiderThanItsFieldOverprints)
{
    ins_type = 0;
    const auto q = pt_quads(fb_capture([] { plot_clear_tape(0, 10, 0, 20, 12345, 4, 5, 0, 5, 1, 1, 6); }));
    const auto c = cells(q, 400 - 6);
    const float x0 = 500 - cell_w();
    std::vector<std::pair<int, float>> got;
    for (const cell& k : c)
        if (k.digit <= 9) got.push_back({k.digit, k.x - x0});
    const float w = cell_w();
    const std::vector<std::pair<int, float>> want = {{1, 0}, {2, 0}, {3, w}, {4, 2 * w}, {5, 3 * w}};
    EXPECT_EQ(got, want);
}

TEST_F(Plotters, SpeedTapeBandsAndMarks)
{
    veh[0].Vso_kts = 50;
    veh[0].Vs_kts = 60;
    veh[0].Vno_kts = 120;
    veh[0].Vne_kts = 160;
    veh[0].Vfe_kts = 90;
    nav.asi_hold_kts_mac = 130;
    nav.km_is_mach = 0;
    ins_type = 170;
    veh[0].engn_type[0] = 0;  // a propeller: five bands
    auto prims = fb_capture([] { plot_clear_tape(0, 10, 0, 100, 100, 4, 10, 50, 20, 1, 1, 4); });
    const auto boxes = fb_boxes(prims, fb_fold::place_and_colour);
    struct Band {
        float x1, y0, y1;
        float r, g, b;
    } bands[] = {
        {515, 320, 350, 1, 0, 0},
        {515, 360, 420, 0, 1, 0},
        {515, 420, 460, 1, 1, 0},
        {512, 350, 390, 1, 1, 1},
        {515, 460, 1299, 1, 0, 0},
    };
    for (const Band& b : bands) {
        bool found = false;
        for (const fb_box& x : boxes) {
            // the window's top clips the last band
            if (fb_near(x.x0, 509, 0.01f) && fb_near(x.x1, b.x1, 0.01f) && fb_near(x.y0, b.y0, 0.01f) &&
                fb_near(x.y1, std::min(b.y1, 768.0f), 0.01f))
                found = std::fabs(x.r - b.r) < 0.3f && std::fabs(x.g - b.g) < 0.3f && std::fabs(x.b - b.b) < 0.3f;
        }
        EXPECT_TRUE(found) << b.y0 << " " << b.y1;
    }
    // a jet: the Vso and Vne marks instead, beside the bug
    veh[0].engn_type[0] = 4;
    const auto q = pt_quads(fb_capture([] { plot_clear_tape(0, 10, 0, 100, 100, 4, 10, 50, 20, 1, 1, 4); }));
    std::vector<std::pair<int, float>> marks;
    for (const pt_quad& p : q)
        if (p.layer == 2) marks.push_back({p.frame, p.cy - 400});
    const std::vector<std::pair<int, float>> want = {{4, -50 - 12}, {3, 60 + 12}, {2, 30}};
    ASSERT_EQ(marks.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        EXPECT_EQ(marks[i].first, want[i].first);
        EXPECT_NEAR(marks[i].second, want[i].second, 0.01f);
    }
}

TEST_F(Plotters, BarometricWindowAndDrums)
{
    // tape 6's second row: the inch window in the right half of the texture
    t_bot_tape[6][1] = 8;
    t_top_tape[6][1] = 48;
    v_bot_tape[6][1] = 28;
    v_top_tape[6][1] = 32;
    ins_type = 94;
    auto q = pt_quads(fb_capture([] { plot_solid_tape_vert(22, 0, 29.92f, 1, 2); }));
    ASSERT_GE(q.size(), 2u);
    // layer 1 is 80 x 20 texels in a 512 x 64 texture; layer 3 28 high
    EXPECT_NEAR(q[0].s0 * 512, 40, 0.01f);
    EXPECT_NEAR(q[0].s1 * 512, 80, 0.01f);
    EXPECT_NEAR((q[0].t0 + q[0].t1) * 0.5f * 64, 8 + 1.92f * 10, 0.01f);
    EXPECT_NEAR(q[0].t1 * 64 - q[0].t0 * 64, 28, 0.01f);
    EXPECT_NEAR(q[0].cx, 500 + 22, 0.01f);
    EXPECT_EQ(q[1].layer, 3);
    EXPECT_EQ(q[1].frame, 1);

    // the millibar drums of an HM altimeter: columns 4 ... 7 of counter 3
    for (int c = 0; c < GLASS_SCROLL_COLS; c++) {
        s_lft_scroll[3][c] = 4.0f * c;
        s_rgt_scroll[3][c] = 4.0f * c + 4;
        t_bot_scroll[3][c] = 0;
        t_top_scroll[3][c] = 56;
    }
    ins_type = 99;
    q = pt_quads(fb_capture([] { plot_solid_0_10_vert(-20, -25, 1013.25f, 4, 1, 3, 0); }));
    ASSERT_EQ(q.size(), 5u);
    const float want[4] = {1, 10, 1, 3.25f};  // the inner zero on the cell after 9
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(q[i].s0 * 512, 16 + 4 * i, 0.01f) << i;
        EXPECT_NEAR((q[i].t0 + q[i].t1) * 0.5f * 64, (want[i] + 1.5f) * 4, 0.01f) << i;
    }
    // the columns centred on x
    EXPECT_NEAR((q[0].cx - 0.5f * q[0].w + q[3].cx + 0.5f * q[3].w) * 0.5f, 500 - 20, 0.51f);
    EXPECT_EQ(q[4].layer, 3);
    EXPECT_EQ(q[4].frame, 1);
}

TEST_F(Plotters, ATapeOfNoKindIsFatal)
{
    ins_type = 90;
    alert_trial = 1;
    alert_trial_verdict.clear();
    plot_solid_tape_vert(0, 0, 1, 0, 1);
    alert_trial = 0;
    EXPECT_EQ(alert_trial_verdict.rfind("Bad plot_solid_tape_vert type!", 0), 0u) << alert_trial_verdict;
}

}  // namespace
