// Selector knobs: positions kept in range every frame, fuel-tank orders,
// the shared weapon position, the fire rate, the map-mode knob and the
// knots/Mach button on the panel.
#include "panel/panel.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/panel/controls/ctl_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace ctl_selectors_test {

namespace {

// Points of a knob at (100, 100): its upper-right and lower-left halves.
const ct_mouse UP = ct_press(106, 104);
const ct_mouse DOWN = ct_press(94, 96);

class PanelSelector : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        std::memset(static_cast<void*>(&stg), 0, sizeof stg);
        nav.HSIsel = nav.RMIsel = nav.mode_fdir = nav.EFIS_1_sel = nav.EFIS_2_sel = 0;
        nav.map_range_sel = nav.map_mode = nav.map_mode_is_HSI = 0;
    }
    static void panel_of(int code, int frames = 7)
    {
        pt_slot(0, code, 100.0f, 100.0f);
        pt_strips(0, frames);
    }
    // The frame the slot at (100, 100) shows after one panel frame.
    static int frame(const ct_mouse& m)
    {
        const auto q = ct_at(ct_frame(m), 100, 100, 1);
        return q.size() == 1 ? q[0].frame : -1;
    }
};

// A rotary selector steps once a click by the half clicked, stays at its
// ends, and pulls a value set elsewhere into its positions every frame.
TEST_F(PanelSelector, RotarySelectorsStepWithinTheirPositions)
{
    const struct {
        int code, last;
        std::function<int&()> field;
    } cases[] = {
        {5, 5, []() -> int& { return stg.auto_brake_lvl; }},
        {24, 1, []() -> int& { return nav.HSIsel; }},
        {25, 2, []() -> int& { return nav.HSIsel; }},
        {26, 1, []() -> int& { return nav.RMIsel; }},
        {27, 2, []() -> int& { return nav.RMIsel; }},
        {37, 2, []() -> int& { return nav.mode_fdir; }},
        {403, 2, []() -> int& { return nav.mode_fdir; }},
        {438, 3, []() -> int& { return stg.fire_mode; }},
        {6, 2, []() -> int& { return stg.feather_mode; }},
        {398, 3, []() -> int& { return stg.fuel_tank_xfr; }},
        {416, 1, []() -> int& { return stg.bleed_air_on; }},
        {28, 6, []() -> int& { return nav.map_range_sel; }},
        {488, 4, []() -> int& { return nav.map_mode; }},
    };
    for (const auto& c : cases) {
        pt_fresh_panel();
        panel_of(c.code);
        c.field() = 0;
        EXPECT_EQ(frame(DOWN), 0) << c.code;
        for (int i = 1; i <= c.last + 1; i++) {
            EXPECT_EQ(frame(UP), std::min(i, c.last)) << c.code;
            EXPECT_EQ(frame(ct_hold(106, 104)), std::min(i, c.last)) << c.code << ": held, no step";
        }
        EXPECT_EQ(c.field(), c.last);
        EXPECT_EQ(frame(DOWN), c.last - 1);
        // hovering shows the way it would turn and changes nothing
        EXPECT_EQ(frame(ct_hover(94, 96)), c.last - 1);
        EXPECT_EQ(mnw.cursor_type, 4);
        EXPECT_EQ(frame(ct_hover(106, 104)), c.last - 1);
        EXPECT_EQ(mnw.cursor_type, 5);
        c.field() = c.last + 3;
        EXPECT_EQ(frame(ct_hover(0, 0)), c.last) << c.code << ": pulled back";
        c.field() = -2;
        frame(ct_hover(0, 0));
        EXPECT_EQ(c.field(), 0) << c.code;
    }
    // the two-position HSI source pulls a GPS source set elsewhere to NAV 2
    pt_fresh_panel();
    panel_of(24);
    nav.HSIsel = 2;
    frame(ct_hover(0, 0));
    EXPECT_EQ(nav.HSIsel, 1);
}

// The display selectors split up and down, not by the diagonal.
TEST_F(PanelSelector, DisplaySourceSelectorsStepUpAndDown)
{
    for (int code : {369, 370}) {
        pt_fresh_panel();
        panel_of(code);
        int& field = (code == 369) ? nav.EFIS_1_sel : nav.EFIS_2_sel;
        field = 1;
        EXPECT_EQ(frame(ct_press(90, 104)), 2) << "upper-left: above";
        EXPECT_EQ(mnw.cursor_type, 7);
        EXPECT_EQ(frame(ct_press(110, 96)), 1) << "lower-right: below";
        EXPECT_EQ(mnw.cursor_type, 6);
        EXPECT_EQ(frame(ct_press(110, 100)), 1) << "on the split";
    }
}

TEST_F(PanelSelector, TransferKnobOnTwoTanksShowsItsLastFrameAtTwo)
{
    panel_of(398);
    const struct {
        int tanks, value, frame;
    } cases[] = {{2, 2, 3}, {3, 2, 2}, {2, 1, 1}, {2, 3, 3}, {1, 2, 2}};
    for (const auto& c : cases) {
        veh[0].num_tanks = c.tanks;
        stg.fuel_tank_xfr = c.value;
        EXPECT_EQ(frame(ct_hover(0, 0)), c.frame) << c.tanks << " tanks at " << c.value;
    }
}

// The fuel-tank selectors keep a value set elsewhere until turned; each has
// its own order of positions.
TEST_F(PanelSelector, FuelTankSelectorsFollowTheirOrders)
{
    const struct {
        int code, start;
        std::vector<ct_mouse> clicks;
        std::vector<int> values, frames;
    } cases[] = {
        {394, 0, {UP, UP, UP, UP}, {1, 4, 2, 2}, {1, 2, 3, 3}},
        {394, 2, {DOWN, DOWN, DOWN, DOWN}, {4, 1, 0, 0}, {2, 1, 0, 0}},
        {394, 3, {UP, DOWN, DOWN}, {3, 2, 4}, {3, 3, 2}},  // 3 only moves within 0..3
        {38, 2, {UP, DOWN, UP}, {4, 0, 4}, {1, 0, 1}},
        {393, 0, {UP, UP, UP, DOWN}, {1, 2, 2, 1}, {1, 2, 2, 1}},
        {395, 2, {UP, UP, DOWN}, {3, 3, 2}, {3, 3, 2}},
        {396, 3, {UP, UP, DOWN}, {4, 4, 3}, {4, 4, 3}},
    };
    for (const auto& c : cases) {
        pt_fresh_panel();
        panel_of(c.code);
        stg.fuel_tank_sel = c.start;
        // a value outside the selector's positions stays until it is turned
        frame(ct_hover(106, 104));
        EXPECT_EQ(stg.fuel_tank_sel, c.start) << c.code;
        for (size_t i = 0; i < c.clicks.size(); i++) {
            const int f = frame(c.clicks[i]);
            EXPECT_EQ(stg.fuel_tank_sel, c.values[i]) << c.code << " from " << c.start << " click " << i;
            EXPECT_EQ(f, c.frames[i]) << c.code << " from " << c.start << " click " << i;
        }
    }
    // code 38 shows a value of 2 set elsewhere as its last frame
    pt_fresh_panel();
    panel_of(38);
    stg.fuel_tank_sel = 2;
    EXPECT_EQ(frame(ct_hover(0, 0)), 1);
    EXPECT_EQ(stg.fuel_tank_sel, 2);
}

// All weapon selectors share one position; the one drawn last sets all four
// armed flags, every frame.
TEST_F(PanelSelector, WeaponSelectorsShareOnePositionAndRewriteEveryFlag)
{
    struct Armed {
        int gun, roc, mis, bom;
        bool operator==(const Armed& o) const
        {
            return gun == o.gun && roc == o.roc && mis == o.mis && bom == o.bom;
        }
    };
    auto armed = [] { return Armed{stg.gun_armed, stg.roc_armed, stg.mis_armed, stg.bom_armed}; };
    const struct {
        int code, clicks;
        Armed flags;
    } cases[] = {
        {422, 1, {1, 1, 1, 1}},
        {422, 3, {1, 1, 1, 1}},
        {423, 1, {1, 0, 0, 0}},
        {423, 2, {0, 1, 0, 0}},
        {424, 2, {0, 0, 1, 0}},
        {425, 2, {0, 0, 0, 1}},
        {426, 1, {0, 1, 0, 0}},
        {427, 2, {0, 0, 0, 1}},
        {428, 1, {0, 0, 1, 0}},
        {429, 3, {0, 0, 1, 0}},
        {430, 3, {0, 0, 0, 1}},
        {431, 1, {1, 0, 0, 0}},
        {432, 2, {0, 0, 1, 0}},
        {433, 4, {0, 0, 0, 1}},
        {433, 3, {0, 0, 1, 0}},
        {433, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        pt_fresh_panel();
        panel_of(c.code);
        for (int i = 0; i < 5; i++) frame(DOWN);  // to position 0
        for (int i = 0; i < c.clicks; i++) frame(UP);
        EXPECT_TRUE(armed() == c.flags) << c.code << " after " << c.clicks;
        // a flag set by other means is overwritten next frame
        stg.gun_armed = stg.roc_armed = stg.mis_armed = stg.bom_armed = 1;
        frame(ct_hover(0, 0));
        EXPECT_TRUE(armed() == c.flags) << c.code;
    }
    // a four-position selector and the two-position one on one panel: the
    // latter keeps the shared position within 0..1 and decides the flags
    pt_fresh_panel();
    pt_slot(0, 433, 100, 100);
    pt_slot(1, 422, 300, 100);
    pt_strips(0, 5);
    pt_strips(1, 5);
    for (int i = 0; i < 5; i++) frame(DOWN);
    ct_frame(UP);
    const auto q = ct_frame(UP);  // 433 steps to 2, then 422 pulls it to 1
    ASSERT_EQ(ct_at(q, 100, 100, 1).size(), 1u);
    EXPECT_EQ(ct_at(q, 100, 100, 1)[0].frame, 2);
    EXPECT_EQ(ct_at(q, 300, 100, 1)[0].frame, 1);
    EXPECT_TRUE(armed() == (Armed{1, 1, 1, 1}));
    EXPECT_EQ(frame(ct_hover(0, 0)), 1) << "next frame the shared position is 1";
}

TEST_F(PanelSelector, FireRateKnobStepsItsFourPositions)
{
    panel_of(439);
    const struct {
        int stored;
        ct_mouse m;
        int pos;
    } cases[] = {
        {0, UP, 1},
        {1, UP, 2},
        {2, UP, 3},
        {3, UP, 3},
        {3, DOWN, 2},
        {0, DOWN, 0},
        {2, ct_hover(0, 0), 2},
        {-4, ct_hover(0, 0), 0},
        {77, ct_hover(0, 0), 3},
        {10, DOWN, 2},
    };
    for (const auto& c : cases) {
        stg.fire_rate = c.stored;
        EXPECT_EQ(frame(c.m), c.pos) << c.stored;
        EXPECT_EQ(stg.fire_rate, c.pos) << c.stored;
    }
}

// The map-mode ring steps 0, 1, 2, 4 both ways and never rests on 3; its
// inner button flips the HSI map.
TEST_F(PanelSelector, MapModeRingSkipsThreeAndItsButtonFlipsTheHsiMap)
{
    panel_of(415);
    const ct_mouse ring_up = ct_press(110, 108), ring_down = ct_press(90, 92);
    const struct {
        ct_mouse m;
        int mode, hsi, frame, cursor;
    } script[] = {
        {ring_up, 1, 0, 1, 5},
        {ring_up, 2, 0, 2, 5},
        {ring_up, 4, 0, 3, 5},
        {ring_up, 0, 0, 0, 5},
        {ring_down, 4, 0, 3, 4},
        {ring_down, 2, 0, 2, 4},
        {ring_down, 1, 0, 1, 4},
        {ct_press(102, 102), 1, 1, 1, 3},
        {ct_press(98, 97), 1, 0, 1, 2},
        {ct_hover(102, 102), 1, 0, 1, 3},  // over the button its cursor shows
        {ct_hover(112, 110), 1, 0, 1, 5},
    };
    for (const auto& s : script) {
        EXPECT_EQ(frame(s.m), s.frame) << s.m.mx << "," << s.m.my;
        EXPECT_EQ(nav.map_mode, s.mode);
        EXPECT_EQ(nav.map_mode_is_HSI, s.hsi);
        EXPECT_EQ(mnw.cursor_type, s.cursor) << s.m.mx << "," << s.m.my;
    }
    nav.map_mode = 3;
    frame(ring_up);
    EXPECT_EQ(nav.map_mode, 4);
    nav.map_mode = 3;
    frame(ring_down);
    EXPECT_EQ(nav.map_mode, 2);
}

// 250 kt at sea level in the standard atmosphere is 250 / 661.47 Mach
// (ICAO standard atmosphere speed of sound) and back.
TEST_F(PanelSelector, KnotsMachButtonConvertsAgainstTheStandardSpeedOfSound)
{
    panel_of(476);
    con.lcl_a = 340.294f;
    con.lcl_sig = 1.0f;
    con.msctokts = 3600.0f / 1852.0f;
    nav.km_is_mach = 0;
    nav.asi_hold_kts_mac = 250.0f;
    EXPECT_EQ(frame(ct_press(100, 100)), 1);
    EXPECT_EQ(nav.km_is_mach, 1);
    EXPECT_NEAR(nav.asi_hold_kts_mac, 250.0 / 661.47, 2e-5);
    EXPECT_EQ(frame(ct_hold(100, 100)), 1) << "lit while held";
    EXPECT_EQ(nav.km_is_mach, 1) << "holding does not flip it again";
    EXPECT_EQ(frame(ct_hover(100, 100)), 0);
    frame(ct_press(109, 91));
    EXPECT_EQ(nav.km_is_mach, 0);
    EXPECT_NEAR(nav.asi_hold_kts_mac, 250.0f, 1e-3f);
    frame(ct_press(111, 100));  // outside its ±10 box
    EXPECT_EQ(nav.km_is_mach, 0);
}

}  // namespace

}  // namespace ctl_selectors_test
