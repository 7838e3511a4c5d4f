// The radar altimeter: the decision-height lamp and call through a descent,
// the needle law, the knob, the digital form and the shared alert flags.
#include <gtest/gtest.h>

#include <cstdlib>

#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/panel/systems/sys_test_support.h"

namespace {

class RadarAltimeter : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sys_fresh()) GTEST_SKIP() << "no display";
        mnw.prd_FM = 0.05f;
    }
    static void height(float ft) { flt[0].y_agl_mtr = ft / con.mtrstoft; }
    // One pass at height ft with the half-second flag set: the lamp quads.
    static std::vector<pt_quad> pass(float ft, int layer = 1)
    {
        height(ft);
        mnw.puff2 = 1;
        auto q = sys_layer(sys_frame(), layer);
        mnw.puff2 = 0;
        return q;
    }
    static int calls() { return (int)sys_named("SOUND_play_buffer").size(); }
    // Leaves the shared alert state high above 2,500 ft with the flash
    // clicked away, whatever earlier tests left.
    static void settle_high(float ox, float oy)
    {
        pass(3000.0f);
        sys_mouse(ox, oy, -41.0f, 42.0f, SYS_CLICK);
        pass(3000.0f);
        sys_calls.clear();
    }
};

// The lamp of a round instrument at (200, 300) over several passes.
std::vector<int> lamp_seen(const std::vector<float>& heights,
                           std::vector<pt_quad> (*pass)(float, int))
{
    std::vector<int> out;
    for (float h : heights) {
        const auto q = pass(h, 1);
        out.push_back(q.empty() ? 0 : 1);
        if (!q.empty()) {
            EXPECT_FLOAT_EQ(q[0].cx, 159.0f);
            EXPECT_FLOAT_EQ(q[0].cy, 342.0f);
        }
    }
    return out;
}

TEST_F(RadarAltimeter, DescentThroughTheDecisionHeightBlinksCallsOnceAndTurnsSteady)
{
    pt_slot(0, 334, 200.0f, 300.0f);
    nav.radalt_bug_ft = 200.0f;
    settle_high(200.0f, 300.0f);
    EXPECT_EQ(lamp_seen({3000, 2800, 2600}, pass), (std::vector<int>{0, 0, 0}));

    // through 2,500 ft: a blink at the half-second ticks
    const auto blink = lamp_seen({2400, 2000, 1500, 1000}, pass);
    EXPECT_EQ(blink[0] + blink[1] + blink[2] + blink[3], 2);
    EXPECT_NE(blink[0], blink[1]);
    EXPECT_NE(blink[1], blink[2]);
    EXPECT_EQ(calls(), 0);

    // through the DH: one call, the lamp steady
    EXPECT_EQ(lamp_seen({199, 150, 100, 0, 0}, pass), (std::vector<int>{1, 1, 1, 1, 1}));
    const auto call = sys_named("SOUND_play_buffer");
    ASSERT_EQ(call.size(), 1u);
    EXPECT_EQ(call[0].args, (std::vector<float>{50, 1, 1}));

    // back above it the blink returns until the lamp is clicked
    const auto again = lamp_seen({300, 400, 500}, pass);
    EXPECT_EQ(again[0] + again[1] + again[2], again[0] ? 2 : 1);
    sys_mouse(200.0f, 300.0f, -51.0f, 32.0f, SYS_CLICK);
    pass(500.0f);
    EXPECT_EQ(lamp_seen({600, 700, 800}, pass), (std::vector<int>{0, 0, 0}));

    // the next crossing calls again
    pass(150.0f);
    EXPECT_EQ(calls(), 2);
}

TEST_F(RadarAltimeter, NeedleAndBugFollowTheDialLaw)
{
    pt_slot(0, 334, 200.0f, 300.0f);
    struct Case {
        float ft, angle;
    } cases[] = {{0, 0}, {250, 82.5f}, {500, 165}, {2000, 239}, {2500, 263.6667f}, {9000, 263.6667f}};
    for (const Case& c : cases) {
        nav.radalt_bug_ft = c.ft;  // the bug follows the same law, within 0 ... 2,500
        const auto q = pass(c.ft, 2);
        ASSERT_EQ(q.size(), 2u);
        EXPECT_EQ(q[0].frame, 0);
        EXPECT_EQ(q[1].frame, 1);
        const float want = c.angle > 180.0f ? c.angle - 360.0f : c.angle;
        EXPECT_NEAR(q[0].angle, want, 0.01f) << c.ft << " ft";
        EXPECT_NEAR(q[1].angle, want, 0.01f) << "bug at " << c.ft << " ft";
    }
    stg.avionics = 0;
    EXPECT_NEAR(pass(2000.0f, 2)[0].angle, 0.0f, 0.01f) << "no power: 0 ft";
}

TEST_F(RadarAltimeter, KnobStepsTenFeetAndRunsWhenHeldWithoutPower)
{
    pt_slot(0, 334, 200.0f, 300.0f);
    sys_power_off();
    struct Case {
        float from, dx, dy;
        sys_press how;
        float want;
    } cases[] = {
        {200, 5, 5, SYS_CLICK, 210}, {200, -5, -5, SYS_CLICK, 190}, {200, 5, -5, SYS_CLICK, 200},  // on the diagonal
        {200, 5, 5, SYS_HOLD, 200},                                                                // not yet past the repeat delay
        {200, 5, 5, SYS_HOLD_LONG, 205},                                                           // 100 ft/s for 0.05 s
        {600, 5, 5, SYS_HOLD_LONG, 625},                                                           // 500 ft/s from 500 ft
        {2490, 5, 5, SYS_HOLD_LONG, 2500},
        {5, -5, -5, SYS_CLICK, 0},
        {3000, 0, 50, SYS_CLICK, 2500},  // clamped untouched
    };
    for (const Case& c : cases) {
        nav.radalt_bug_ft = c.from;
        sys_mouse(200.0f, 300.0f, 43.0f + c.dx, -47.0f + c.dy, c.how);
        sys_frame();
        EXPECT_FLOAT_EQ(nav.radalt_bug_ft, c.want) << c.from << " " << c.dx << "," << c.dy;
    }
}

TEST_F(RadarAltimeter, DigitalFormShowsTheHeightBelowItsRangeAndAlwaysTheDh)
{
    pt_slot(0, 336, 200.0f, 300.0f);
    pt_strips(0, 10);
    nav.radalt_bug_ft = 200.0f;
    struct Case {
        float ft;
        const char* want;
    } cases[] = {{1234.5f, "1235_200"}, {0, "_____200"}, {2499.4f, "2499_200"}, {2500, "_200"}, {4000, "_200"}};
    for (const Case& c : cases) {
        height(c.ft);
        const auto cells = sys_cells(sys_frame());
        EXPECT_EQ(sys_text(cells), c.want) << c.ft << " ft";
        if (cells.size() == 8u) {
            EXPECT_FLOAT_EQ(cells[0].x, 174.0f);
        }
        ASSERT_GE(cells.size(), 4u);
        EXPECT_FLOAT_EQ(cells[cells.size() - 4].x, 224.0f);
    }
    stg.avionics = 0;
    EXPECT_TRUE(sys_frame().empty());
}

TEST_F(RadarAltimeter, ZeroDhNeverCallsAndTwoInstrumentsCallOnce)
{
    pt_slot(0, 334, 200.0f, 300.0f);
    nav.radalt_bug_ft = 0.0f;
    settle_high(200.0f, 300.0f);
    for (float h : {2000.0f, 100.0f, 0.0f, 0.0f}) pass(h);
    EXPECT_EQ(calls(), 0);
    sys_mouse(200.0f, 300.0f, -41.0f, 42.0f, SYS_CLICK);
    pass(0.0f);
    EXPECT_EQ(lamp_seen({0, 0, 0}, pass), (std::vector<int>{0, 0, 0})) << "never steady";

    // a tape instrument beside the dial shares the flags
    pt_slot(1, 335, 500.0f, 300.0f);
    nav.radalt_bug_ft = 200.0f;
    for (float h : {1000.0f, 300.0f, 150.0f, 100.0f}) pass(h);
    EXPECT_EQ(calls(), 1);
    const auto tape = sys_named("plot_solid_tape_vert");
    ASSERT_FALSE(tape.empty());
    EXPECT_EQ(tape.back().args, (std::vector<float>{-2, 6, 100.0f, 0, 2}));
    const auto drum = sys_named("plot_solid_0_10_vert");
    ASSERT_FALSE(drum.empty());
    EXPECT_EQ(drum.back().args, (std::vector<float>{-8, -42, 200, 3, 1, 2, 0}));
    // its lamp, steady below the DH: layer 2, frame 0 at (-2, 51)
    const auto lamp = sys_layer(sys_frame(), 2);
    bool seen = false;
    for (const pt_quad& q : lamp)
        if (q.cx == 498.0f && q.cy == 351.0f && q.frame == 0) seen = true;
    EXPECT_TRUE(seen);
    height(9000.0f);
    sys_frame();
    EXPECT_FLOAT_EQ(sys_named("plot_solid_tape_vert").back().args[2], 2600.0f) << "its range";
}

TEST_F(RadarAltimeter, BlinkTurnsOncePerTickWithTwoInstrumentsAndRepeatedRenders)
{
    pt_slot(0, 334, 200.0f, 300.0f);
    pt_slot(1, 334, 500.0f, 300.0f);
    nav.radalt_bug_ft = 200.0f;
    settle_high(200.0f, 300.0f);
    pass(2000.0f);  // through 2,500 ft: flashing
    std::vector<int> seen;
    for (int k = 0; k < 4; k++) {
        const auto q = pass(2000.0f);
        EXPECT_TRUE(q.size() == 0u || q.size() == 2u) << "both lamps alike";
        seen.push_back(q.empty() ? 0 : 1);
        // the same frame rendered again keeps its phase
        height(2000.0f);
        mnw.puff2 = 1;
        const auto again = fb_capture([] { APPLICATION_update_panel(); });
        mnw.puff2 = 0;
        EXPECT_EQ(sys_layer(pt_quads(again), 1).size(), q.size());
    }
    EXPECT_EQ(seen[0] + seen[1] + seen[2] + seen[3], 2);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[2], seen[3]);
}

TEST_F(RadarAltimeter, AfterStartTheLampBlinksUntilFirstClicked)
{
    // the alert state is the program's: a fresh process shows its start
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto child = [] {
        pt_slot(0, 334, 200.0f, 300.0f);
        nav.radalt_bug_ft = 200.0f;
        const auto before = lamp_seen({3000, 3000, 3000, 3000}, pass);
        sys_mouse(200.0f, 300.0f, -41.0f, 42.0f, SYS_CLICK);
        pass(3000.0f);
        const auto after = lamp_seen({3000, 3000}, pass);
        const bool ok = before == std::vector<int>{1, 0, 1, 0} && after == std::vector<int>{0, 0};
        std::exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
