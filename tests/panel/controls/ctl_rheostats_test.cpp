// Knobs and rheostats: one step a click, the rate once held past the repeat
// delay, direction by the half under the pointer, and each setting's range.
#include "panel/panel.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/controls/ctl_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// Upper-right and lower-left halves of a knob at (100, 100), and its diagonal.
const ct_mouse UP = ct_press(104, 103);
const ct_mouse DOWN = ct_press(96, 97);
const ct_mouse DIAGONAL = ct_press(105, 95);

class PanelKnob : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        alert_trial = 0;
        alert_trial_verdict.clear();
    }
    void TearDown() override { alert_trial = 0; }
    static void knob(int code)
    {
        pt_fresh_panel();
        pt_slot(0, code, 100.0f, 100.0f);
    }
};

TEST_F(PanelKnob, ClicksStepEachSettingWithinItsRange)
{
    const struct {
        int code;
        std::function<float&()> field;
        float before;
        ct_mouse m;
        float after;
    } cases[] = {
        {42, []() -> float& { return nav.OBS_mag[0]; }, 359.0f, UP, 360.0f},
        {503, []() -> float& { return nav.OBS_mag[0]; }, 360.0f, UP, 1.0f},
        {506, []() -> float& { return nav.OBS_mag[0]; }, 0.0f, DOWN, 359.0f},
        {43, []() -> float& { return nav.OBS_mag[1]; }, 90.0f, DOWN, 89.0f},
        {507, []() -> float& { return nav.OBS_mag[1]; }, 90.0f, DIAGONAL, 90.0f},
        // the ADF card and the gyro sync turn the other way
        {44, []() -> float& { return nav.CARD_mag[2]; }, 10.0f, UP, 9.0f},
        {511, []() -> float& { return nav.CARD_mag[2]; }, 0.0f, UP, 359.0f},
        {45, []() -> float& { return nav.CARD_mag[3]; }, 10.0f, DOWN, 11.0f},
        {519, []() -> float& { return flt[0].dg_drift[0]; }, 10.0f, UP, 9.0f},
        {478, []() -> float& { return nav.hdg_hold_mag; }, 0.0f, DOWN, 359.0f},
        {41, []() -> float& { return nav.baro_setting_HG; }, 29.92f, UP, 29.93f},
        {514, []() -> float& { return nav.baro_setting_HG; }, 35.0f, UP, 35.0f},
        {40, []() -> float& { return ren.hud_brt; }, 0.95f, UP, 1.0f},
        {249, []() -> float& { return ren.pan_brt; }, 0.5f, DOWN, 0.4f},
        {502, []() -> float& { return ren.ins_brt; }, 0.15f, DOWN, 0.1f},
        {46, []() -> float& { return nav.radalt_bug_ft; }, 200.0f, UP, 210.0f},
        {516, []() -> float& { return nav.radalt_bug_ft; }, 5.0f, DOWN, 0.0f},
        {517, []() -> float& { return nav.ah_adjust; }, 5.0f, UP, 5.0f},
        {518, []() -> float& { return nav.ah_adjust; }, 0.0f, DOWN, -1.0f},
        // a set range is applied whether or not the knob is touched
        {500, []() -> float& { return ren.ins_brt; }, 0.0f, ct_hover(0, 0), 0.1f},
        {42, []() -> float& { return nav.OBS_mag[0]; }, 725.0f, ct_hover(0, 0), 5.0f},
        {42, []() -> float& { return nav.OBS_mag[0]; }, 720.0f, ct_hover(0, 0), 360.0f},
        {42, []() -> float& { return nav.OBS_mag[0]; }, -360.0f, ct_hover(0, 0), 0.0f},
        {46, []() -> float& { return nav.radalt_bug_ft; }, 9000.0f, ct_hover(0, 0), 2500.0f},
        // pressed outside the knob
        {42, []() -> float& { return nav.OBS_mag[0]; }, 100.0f, ct_press(111, 100), 100.0f},
    };
    for (const auto& c : cases) {
        knob(c.code);
        c.field() = c.before;
        ct_frame(c.m);
        EXPECT_NEAR(c.field(), c.after, 1e-4f) << c.code << " from " << c.before << " at " << c.m.mx;
    }
    // hovering shows the way it would turn
    knob(42);
    ct_frame(ct_hover(96, 97));
    EXPECT_EQ(mnw.cursor_type, 2);
    ct_frame(ct_hover(104, 103));
    EXPECT_EQ(mnw.cursor_type, 3);
    mnw.cursor_type = 0;
    ct_frame(ct_hover(105, 95));
    EXPECT_EQ(mnw.cursor_type, 0) << "the diagonal leaves the cursor";
}

// The course knob of the HSI's source turns the course the selector picks,
// GPS being course 4; a source outside the selector's positions (a plug-in
// may set one) turns nothing.
TEST_F(PanelKnob, HsiCourseKnobTurnsTheSelectedSource)
{
    const struct {
        int sel, turned;
    } cases[] = {{0, 0}, {1, 1}, {2, 4}, {3, -1}, {-1, -1}, {7, -1}};
    for (int code : {375, 505, 508}) {
        for (const auto& c : cases) {
            knob(code);
            nav.HSIsel = c.sel;
            for (float& o : nav.OBS_mag) o = 100.0f;
            ct_frame(UP);
            for (int i = 0; i < NAV_SLOTS; i++)
                EXPECT_EQ(nav.OBS_mag[i], i == c.turned ? 101.0f : 100.0f)
                    << code << " source " << c.sel << " course " << i;
        }
    }
}

// Held: nothing more until the repeat delay, then the rate per second of
// frame time; the decision height speeds up from 500 ft and stops at 2500.
TEST_F(PanelKnob, HeldKnobsTurnAtTheirRateAfterTheDelay)
{
    knob(46);
    nav.radalt_bug_ft = 490.0f;
    mnw.prd_FM = 0.05f;
    ct_frame(ct_long(104, 103));
    EXPECT_NEAR(nav.radalt_bug_ft, 495.0f, 1e-3f);  // 100 ft/s
    ct_frame(ct_long(104, 103));
    EXPECT_NEAR(nav.radalt_bug_ft, 500.0f, 1e-3f);
    ct_frame(ct_long(104, 103));
    EXPECT_NEAR(nav.radalt_bug_ft, 525.0f, 1e-3f);  // 500 ft/s from 500 up
    for (int i = 0; i < 400; i++) ct_frame(ct_long(104, 103));
    EXPECT_EQ(nav.radalt_bug_ft, 2500.0f);

    // a click steps once; held within the delay it adds nothing
    knob(42);
    nav.OBS_mag[0] = 10.0f;
    ct_frame(UP);
    for (int i = 0; i < 4; i++) ct_frame(ct_hold(104, 103));
    EXPECT_FLOAT_EQ(nav.OBS_mag[0], 11.0f);
    ct_frame(ct_long(104, 103));
    EXPECT_NEAR(nav.OBS_mag[0], 12.5f, 1e-4f);  // 30°/s

    // pressed outside and moved on: no click step, the rate once delayed
    knob(42);
    nav.OBS_mag[0] = 10.0f;
    ct_frame(ct_press(130, 130));
    ct_frame(ct_hold(104, 103));
    EXPECT_FLOAT_EQ(nav.OBS_mag[0], 10.0f);
    ct_frame(ct_long(96, 97));
    EXPECT_NEAR(nav.OBS_mag[0], 8.5f, 1e-4f);
}

// Knobs built into instruments sit at their own place in the slot, scaled
// with it.
TEST_F(PanelKnob, InstrumentKnobsSitAtTheirOwnPlace)
{
    pt_fresh_panel();
    mnw.win_x = 100.0f;
    mnw.win_y = 100.0f;
    for (float size : {1.0f, 2.0f}) {
        ins_size = size;
        const float kx = 100.0f - 47.0f * size, ky = 100.0f - 55.0f * size;
        nav.OBS_mag[1] = 50.0f;
        const struct {
            float x, y;
            int clicked;
            float after;
        } cases[] = {
            {kx + 4, ky + 3, 1, 51.0f},  // upper-right of the knob
            {kx - 4, ky - 3, 1, 50.0f},
            {100, 100, 1, 50.0f},  // the slot's centre is not the knob
            {kx + 9.5f * size, ky, 1, 51.0f},
            {kx + 10.5f * size, ky, 1, 51.0f},  // beyond the 20-pixel square
        };
        for (const auto& c : cases) {
            mnw.mx = c.x;
            mnw.my = c.y;
            mnw.mouse_clicked = mnw.now_dragging = c.clicked;
            mnw.delay_dragging = 0;
            update_rhe(-47.0f, -55.0f, 43);
            EXPECT_FLOAT_EQ(nav.OBS_mag[1], c.after) << size << ": " << c.x << "," << c.y;
        }
    }
    ins_size = 1.0f;
    mnw.win_x = mnw.win_y = 0.0f;
}

TEST_F(PanelKnob, CodesWithoutAKnobAreFatal)
{
    alert_trial = 1;
    ins_type = 131;
    nav.OBS_mag[0] = 7.0f;
    mnw.mx = mnw.my = 3.0f;
    mnw.mouse_clicked = 1;
    update_rhe(0.0f, 0.0f, 47);
    EXPECT_EQ(alert_trial_verdict, "Bad update_rhe type! " + ins_path[131]);
    EXPECT_EQ(nav.OBS_mag[0], 7.0f);
}

TEST(PanelKnobDeath, CodeWithoutAKnobEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            update_rhe(0.0f, 0.0f, 29);
            std::exit(0);
        },
        ::testing::ExitedWithCode(ALERT_FATAL_EXIT_STATUS), "");
}

}  // namespace
