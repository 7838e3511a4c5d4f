// Trim wheels and indicators, and the trim commands of keys and joystick
// buttons: steps by click, hold and key, wheel frames, indicator offsets.
#include "panel/panel.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "sim/sim.h"
#include "tests/panel/flight/fl_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The boxes of a wheel at (100, 100): 15 pixels above, below, left, right.
const float UPPER[2] = {100, 115}, LOWER[2] = {100, 85}, LEFT[2] = {85, 100}, RIGHT[2] = {115, 100};

class PanelTrim : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        veh[0].elev_trim_speedrat = 2.0f;
        veh[0].rudd_trim_speedrat = 3.0f;
        veh[0].ailn_trim_speedrat = 4.0f;
        mnw.totl_time = 100.0f;
    }
    static void panel_of(int code)
    {
        pt_fresh_panel();
        pt_slot(0, code, 100.0f, 100.0f);
        pt_strips(0, 10);
    }
};

// One click on a wheel's box moves its trim by 0.0005 times the trim's
// speed ratio: the lower and right boxes raise it, the upper and left lower
// it; the rotor trim moves 0.2 a second for one frame. The indicators take
// no clicks.
TEST_F(PanelTrim, AClickOnAWheelBoxStepsItsTrimOnce)
{
    const struct {
        int code;
        const float* at;
        float flt_struct::*trim;
        float want;
    } cases[] = {
        {66, LOWER, &flt_struct::elev_trim, 0.0005f * 2.0f},
        {66, UPPER, &flt_struct::elev_trim, -0.0005f * 2.0f},
        {68, RIGHT, &flt_struct::rudd_trim, 0.0005f * 3.0f},
        {68, LEFT, &flt_struct::rudd_trim, -0.0005f * 3.0f},
        {70, RIGHT, &flt_struct::ailn_trim, 0.0005f * 4.0f},
        {70, LEFT, &flt_struct::ailn_trim, -0.0005f * 4.0f},
        {72, LOWER, &flt_struct::rotr_trim, 0.5f + 0.2f * 0.05f},
        {72, UPPER, &flt_struct::rotr_trim, 0.5f - 0.2f * 0.05f},
        {66, LEFT, &flt_struct::elev_trim, 0.0f},   // beside the boxes
        {67, LOWER, &flt_struct::elev_trim, 0.0f},  // an indicator
    };
    for (const auto& c : cases) {
        panel_of(c.code);
        veh[0].elev_trim_speedrat = 2.0f;
        veh[0].rudd_trim_speedrat = 3.0f;
        veh[0].ailn_trim_speedrat = 4.0f;
        flt[0].rotr_trim = 0.5f;
        fl_frame(ct_press(c.at[0], c.at[1]));
        EXPECT_NEAR(flt[0].*c.trim, c.want, 1e-6f) << c.code << " at " << c.at[0] << "," << c.at[1];
        if (c.want != 0.0f) {
            EXPECT_EQ(mnw.cursor_type, 10) << c.code;
        }
    }
}

// Held: nothing more until the repeat delay has passed, then 0.05 times the
// speed ratio a second; the rotor trim 0.2 a second and never past 0 or 1.
TEST_F(PanelTrim, HoldingMovesAtTheRateOnlyAfterTheDelay)
{
    panel_of(66);
    veh[0].elev_trim_speedrat = 2.0f;
    mnw.prd_FM = 0.05f;
    fl_frame(ct_press(LOWER[0], LOWER[1]));
    for (int i = 0; i < 4; i++) fl_frame(ct_hold(LOWER[0], LOWER[1]));
    EXPECT_NEAR(flt[0].elev_trim, 0.001f, 1e-6f);
    for (int i = 0; i < 20; i++) fl_frame(ct_long(LOWER[0], LOWER[1]));
    EXPECT_NEAR(flt[0].elev_trim, 0.001f + 1.0f * 0.05f * 2.0f, 1e-5f) << "one second held";
    // held past the delay but off the boxes
    fl_frame(ct_long(LEFT[0], LEFT[1]));
    EXPECT_NEAR(flt[0].elev_trim, 0.101f, 1e-5f);

    panel_of(72);
    flt[0].rotr_trim = 0.95f;
    for (int i = 0; i < 20; i++) fl_frame(ct_long(LOWER[0], LOWER[1]));
    EXPECT_EQ(flt[0].rotr_trim, 1.0f);
    for (int i = 0; i < 4; i++) fl_frame(ct_long(UPPER[0], UPPER[1]));
    EXPECT_NEAR(flt[0].rotr_trim, 0.96f, 1e-5f);
    flt[0].rotr_trim = 0.01f;
    for (int i = 0; i < 4; i++) fl_frame(ct_long(UPPER[0], UPPER[1]));
    EXPECT_EQ(flt[0].rotr_trim, 0.0f);
}

// Commands by code: a first key-down steps once, repeats and held joystick
// buttons at the rate; the rotor buttons have no speed ratio. A command
// names the wheel it turned as the current code. Other codes move nothing.
TEST_F(PanelTrim, CommandsMoveTheirTrimWithoutThePanel)
{
    const struct {
        int code, held;
        float flt_struct::*trim;
        float want;
        int wheel;
    } cases[] = {
        {24, 0, &flt_struct::elev_trim, 0.0005f * 2.0f, 66},
        {26, 1, &flt_struct::elev_trim, -0.05f * 0.05f * 2.0f, 66},
        {29, 0, &flt_struct::rudd_trim, -0.0005f * 3.0f, 68},
        {31, 1, &flt_struct::rudd_trim, 0.05f * 0.05f * 3.0f, 68},
        {32, 0, &flt_struct::ailn_trim, -0.0005f * 4.0f, 70},
        {34, 0, &flt_struct::ailn_trim, 0.0005f * 4.0f, 70},
        {27, 0, &flt_struct::rotr_trim, 0.5f + 0.01f, 72},
        {28, 1, &flt_struct::rotr_trim, 0.5f - 0.01f, 72},
        {25, 1, &flt_struct::elev_trim, 0.0f, 1},
        {-1, 1, &flt_struct::elev_trim, 0.0f, 1},
    };
    for (const auto& c : cases) {
        pt_fresh_panel();
        veh[0].elev_trim_speedrat = 2.0f;
        veh[0].rudd_trim_speedrat = 3.0f;
        veh[0].ailn_trim_speedrat = 4.0f;
        flt[0].rotr_trim = 0.5f;
        ins_type = 1;
        // a menu blocks the panel's boxes, not the commands
        mnw.menu_up = 2;
        update_trims(c.code, c.held);
        EXPECT_NEAR(flt[0].*c.trim, c.want, 1e-6f) << c.code;
        EXPECT_EQ(ins_type, c.wheel) << c.code;
    }
    panel_of(66);
    mnw.menu_up = 2;
    fl_frame(ct_press(LOWER[0], LOWER[1]));
    EXPECT_EQ(flt[0].elev_trim, 0.0f) << "clicked under an open menu";
}

// The wheel turns while its trim moves, frame 0 ... 9 and round again both
// ways; a key command turns it as a click does, the slot showing the new
// frame when next drawn.
TEST_F(PanelTrim, WheelFramesTurnAndWrapBothWays)
{
    panel_of(66);
    auto shown = [] { return fl_frame_at(fl_frame(ct_hover(0, 0)), 100, 100); };
    // the wheel keeps its turn for the program's run: bring it to just past
    // a frame's start by small turns of the nose-down key
    mnw.prd_FM = 0.001f;
    const int before = shown();
    int now = before;
    for (int i = 0; i < 600 && now == before; i++) {
        update_trims(26, 0);
        now = shown();
    }
    ASSERT_NE(now, before) << "the wheel did not turn";
    // from here a step of 1.05 frames lands well inside a frame each time
    mnw.prd_FM = 0.0525f;
    std::vector<int> seen;
    for (int i = 0; i < 9; i++) {
        fl_frame(ct_press(UPPER[0], UPPER[1]));  // lowering turns the phase up
        seen.push_back(shown());
    }
    for (int i = 0; i < 9; i++) EXPECT_EQ(seen[i], (now + 1 + i) % 10) << "up, step " << i;
    now = seen.back();
    seen.clear();
    for (int i = 0; i < 9; i++) {
        fl_frame(ct_press(LOWER[0], LOWER[1]));
        seen.push_back(shown());
    }
    for (int i = 0; i < 9; i++) EXPECT_EQ(seen[i], (now + 9 - i) % 10) << "down, step " << i;
    // a still wheel stays where it is
    now = shown();
    EXPECT_EQ(shown(), now);

    // the key for the elevator trim's nose-up (command 24) turns it back,
    // half a frame from just past a frame's start
    mnw.prd_FM = 0.025f;
    update_trims(24, 0);
    EXPECT_EQ(shown(), (now + 9) % 10);
}

// Indicators sit at the trim's share of the limit on its side: elevator
// 25 pixels, with the nose-up maximum below; rudder and aileron 15 to the
// side; rotor from 20 above (0) to 20 below (1). A limit of 0 on the
// divided side keeps the indicator centred.
TEST_F(PanelTrim, IndicatorsShowTheTrimOverItsLimit)
{
    const struct {
        int code;
        float trim, max, min;
        float dx, dy;
    } cases[] = {
        {67, 0.3f, 0.3f, 0.2f, 0, -25},
        {67, -0.2f, 0.3f, 0.2f, 0, 25},
        {67, 0.15f, 0.3f, 0.2f, 0, -12.5f},
        {67, 0.0f, 0.3f, 0.2f, 0, 0},
        {69, 0.4f, 0.4f, 0.1f, 15, 0},
        {69, -0.1f, 0.4f, 0.1f, -15, 0},
        {71, 0.2f, 0.2f, 0.5f, 15, 0},
        {71, -0.25f, 0.2f, 0.5f, -7.5f, 0},
        {73, 0.0f, 0, 0, 0, 20},
        {73, 1.0f, 0, 0, 0, -20},
        {73, 0.25f, 0, 0, 0, 10},
        // no range on the side divided by
        {67, 0.0f, 0.0f, 0.0f, 0, 0},
        {67, 0.1f, 0.0f, 0.2f, 0, 0},
        {69, -0.1f, 0.4f, 0.0f, 0, 0},
        {71, 0.0f, 0.0f, 0.0f, 0, 0},
    };
    for (const auto& c : cases) {
        panel_of(c.code);
        veh[0].max_trim_elev = veh[0].max_trim_rudd = veh[0].max_trim_ailn = c.max;
        veh[0].min_trim_elev = veh[0].min_trim_rudd = veh[0].min_trim_ailn = c.min;
        flt[0].elev_trim = flt[0].rudd_trim = flt[0].ailn_trim = flt[0].rotr_trim = c.trim;
        const auto q = ct_at(fl_frame(ct_hover(0, 0)), 100, 100, 1);
        ASSERT_EQ(q.size(), 1u) << c.code << " trim " << c.trim;
        EXPECT_TRUE(std::isfinite(q[0].cx) && std::isfinite(q[0].cy));
        EXPECT_NEAR(q[0].cx - 100.0f, c.dx, 0.51f) << c.code << " trim " << c.trim;
        EXPECT_NEAR(q[0].cy - 100.0f, c.dy, 0.51f) << c.code << " trim " << c.trim;
    }
}

}  // namespace
