// The autopilot panel: engage buttons forwarded to the key commands, their
// lamps and the annunciators, the lamp test; the selector knobs, the bank
// ring, the snapping of the targets and their digital and drum read-outs.
#include "panel/panel.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/panel/flight/fl_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Points of a knob at (100, 100): its upper-right and lower-left halves and
// its diagonal.
const ct_mouse UP = ct_press(106, 104);
const ct_mouse DOWN = ct_press(94, 96);
const ct_mouse DIAGONAL = ct_press(105, 95);

class PanelAutopilot : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        fresh();
    }
    // A flight screen whose commands 10 ... 20 are bound to the keys 'a' ...
    // 'k', every other command unbound; modes off, targets 0, no power.
    static void fresh()
    {
        pt_fresh_panel();
        std::memset(static_cast<void*>(&stg), 0, sizeof stg);
        std::memset(mnw.key, 0, sizeof mnw.key);
        for (int n = 10; n <= 20; n++) mnw.key[n] = (char)('a' + n - 10);
        mnw.top_win = 0;
        mnw.typing_message = 0;
        mnw.totl_time = 50.0f;
        nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
        nav.loc_is_back = 0;
        nav.auto_test_timeout = -999.0f;
        nav.km_is_mach = 0;
        nav.asi_hold_kts_mac = nav.hdg_hold_mag = nav.alt_hold_ft_dial = nav.vvi_hold_fpm = 0.0f;
        nav.hdg_roll_mode = 0;
        fl_power(false);
    }
    static void slot(int code, int frames = 3)
    {
        pt_slot(0, code, 100.0f, 100.0f);
        pt_strips(0, frames);
    }
    // The lamp frame the slot shows after a frame with that mouse; -1 none.
    static int lamp(const ct_mouse& m) { return fl_frame_at(fl_frame(m), 100, 100); }
};

int& field_of(int f)
{
    switch (f) {
    case 0: return nav.mode_thro;
    case 1: return nav.mode_hdng;
    case 2: return nav.mode_alt_;
    case 3: return nav.mode_hnav;
    case 4: return nav.mode_vnav;
    default: return nav.loc_is_back;
    }
}

// Every engage button, in each of its three styles, forwards its command:
// a click switches its mode on, the next off (HN and VN off from armed or
// captured); BC toggles its flag itself. No lamp power is needed.
TEST_F(PanelAutopilot, EngageButtonsSwitchTheirModesWithoutPower)
{
    const struct {
        int codes[3];
        int field;
        int before, after;
    } cases[] = {
        {{242, 243, 244}, 0, 9, 10},
        {{242, 243, 244}, 0, 10, 9},
        {{245, 246, 247}, 1, 9, 11},
        {{245, 246, 247}, 1, 12, 11},
        {{245, 246, 247}, 1, 11, 9},
        {{399, 400, 401}, 1, 11, 12},
        {{399, 400, 401}, 1, 12, 9},
        {{441, 442, 443}, 2, 9, 13},
        {{257, 258, 259}, 2, 13, 14},
        {{254, 255, 256}, 2, 15, 9},
        {{266, 267, 268}, 2, 9, 16},
        {{269, 270, 271}, 2, 16, 17},
        {{251, 252, 253}, 3, 9, 18},
        {{251, 252, 253}, 3, 18, 9},
        {{251, 252, 253}, 3, 19, 9},
        {{260, 261, 262}, 4, 9, 20},
        {{260, 261, 262}, 4, 20, 9},
        {{260, 261, 262}, 4, 21, 9},
        {{263, 264, 265}, 5, 0, 1},
        {{263, 264, 265}, 5, 1, 0},
        {{263, 264, 265}, 5, 7, 0},
    };
    for (const auto& c : cases) {
        for (int code : c.codes) {
            fresh();
            slot(code);
            field_of(c.field) = c.before;
            const auto q = fl_frame(ct_press(110, 91));
            EXPECT_EQ(field_of(c.field), c.after) << code << " from " << c.before;
            EXPECT_EQ(mnw.cursor_type, 10);
            EXPECT_TRUE(ct_at(q, 100, 100, 1).empty()) << code << ": a lamp without power";
        }
    }
}

// One toggle a press: holding the button, an open menu, a press beside it
// and an unbound command do nothing; BC has no key of its own.
TEST_F(PanelAutopilot, OnlyAFreshPressOnTheButtonActs)
{
    slot(245);
    fl_frame(ct_press(100, 100));
    for (int i = 0; i < 20; i++) fl_frame(ct_long(100, 100));
    EXPECT_EQ(nav.mode_hdng, 11);
    mnw.menu_up = 0;
    fl_frame(ct_press(100, 100));
    EXPECT_EQ(nav.mode_hdng, 11) << "pressed under an open menu";
    mnw.menu_up = -1;
    fl_frame(ct_press(113, 100));
    EXPECT_EQ(nav.mode_hdng, 11) << "pressed beside it";
    mnw.key[11] = 0;
    fl_frame(ct_press(100, 100));
    EXPECT_EQ(nav.mode_hdng, 11) << "unbound";
    // the commands switch only their own modes: BC is left alone
    fresh();
    slot(263);
    nav.loc_is_back = 1;
    for (int n = 10; n <= 20; n++) APPLICATION_handlekey(2, 'a' + n - 10);
    EXPECT_EQ(nav.loc_is_back, 1);
}

// Powered lamps: a button shows frame 1 on (or armed), HN and VN frame 2
// captured; an annunciator lights for its mode, HN and VN when captured.
// The lamp test lights everything, a captured HN or VN button still showing
// frame 2.
TEST_F(PanelAutopilot, LampsShowModesArmedCapturedAndTheLampTest)
{
    const struct {
        int code, field, value;
        int frame, in_test;
    } cases[] = {
        {242, 0, 10, 1, 1},
        {243, 0, 9, 0, 1},
        {247, 1, 11, 1, 1},
        {246, 1, 12, 0, 1},
        {400, 1, 12, 1, 1},
        {442, 2, 13, 1, 1},
        {258, 2, 14, 1, 1},
        {254, 2, 14, 0, 1},
        {268, 2, 16, 1, 1},
        {271, 2, 17, 1, 1},
        {251, 3, 18, 1, 1},
        {252, 3, 19, 2, 2},
        {253, 3, 9, 0, 1},
        {260, 4, 20, 1, 1},
        {261, 4, 21, 2, 2},
        {262, 4, 9, 0, 1},
        {264, 5, 1, 1, 1},
        {265, 5, 0, 0, 1},
        {272, 0, 10, 1, 1},
        {272, 0, 9, 0, 1},
        {273, 1, 11, 1, 1},
        {402, 1, 12, 1, 1},
        {402, 1, 11, 0, 1},
        {444, 2, 13, 1, 1},
        {277, 2, 14, 1, 1},
        {276, 2, 15, 1, 1},
        {280, 2, 16, 1, 1},
        {281, 2, 17, 1, 1},
        {281, 2, 16, 0, 1},
        {275, 3, 19, 1, 1},
        {275, 3, 18, 0, 1},
        {278, 4, 21, 1, 1},
        {278, 4, 20, 0, 1},
        {279, 5, 1, 1, 1},
        {279, 5, 0, 0, 1},
    };
    for (const auto& c : cases) {
        for (int test : {0, 1}) {
            fresh();
            fl_power(true);
            slot(c.code, c.code >= 272 && c.code <= 281 ? 2 : 3);
            if (c.code == 402 || c.code == 444) pt_strips(0, 2);
            field_of(c.field) = c.value;
            if (test) nav.auto_test_timeout = mnw.totl_time + 1.0f;
            const auto q = ct_at(fl_frame(ct_hover(0, 0)), 100, 100, 1, 4);
            ASSERT_EQ(q.size(), 1u) << c.code;
            EXPECT_EQ(q[0].frame, test ? c.in_test : c.frame) << c.code << " at " << c.value << (test ? " in the lamp test" : "");
        }
    }
    // unpowered by the bus or by the avionics switch: no lamp
    for (int off : {0, 1}) {
        fresh();
        fl_power(true);
        if (off) stg.avionics = 0;
        else flt[0].ENGN_bat_volt[0] = 0.1f;
        slot(242);
        nav.mode_thro = 10;
        EXPECT_EQ(lamp(ct_hover(0, 0)), -1) << off;
    }
    // a click shows in its own frame
    fresh();
    fl_power(true);
    slot(251);
    EXPECT_EQ(lamp(ct_press(100, 100)), 1);
}

// Knobs: a click steps the target by the half pressed, the diagonal does
// nothing; each target keeps its range whenever its knob is drawn; the
// digital read-outs carry their knob to the right.
TEST_F(PanelAutopilot, KnobClicksStepTheTargetsWithinTheirRanges)
{
    const struct {
        int code, mach;
        float nav_struct::*target;
        float before;
        ct_mouse m;
        float after;
    } cases[] = {
        {282, 0, &nav_struct::asi_hold_kts_mac, 250, UP, 251},
        {494, 0, &nav_struct::asi_hold_kts_mac, 250, DOWN, 249},
        {282, 0, &nav_struct::asi_hold_kts_mac, 250, DIAGONAL, 250},
        {282, 0, &nav_struct::asi_hold_kts_mac, 0, DOWN, 0},
        {494, 0, &nav_struct::asi_hold_kts_mac, 999, UP, 999},
        {282, 1, &nav_struct::asi_hold_kts_mac, 0.8f, UP, 0.81f},
        {494, 1, &nav_struct::asi_hold_kts_mac, 9.99f, UP, 9.99f},
        {282, 1, &nav_struct::asi_hold_kts_mac, 0.0f, DOWN, 0.0f},
        {283, 0, &nav_struct::hdg_hold_mag, 0, DOWN, 359},
        {283, 0, &nav_struct::hdg_hold_mag, 359, UP, 360},
        {283, 0, &nav_struct::hdg_hold_mag, 360, UP, 1},
        {283, 0, &nav_struct::hdg_hold_mag, 360, ct_hover(0, 0), 360},
        {284, 0, &nav_struct::alt_hold_ft_dial, 5000, UP, 5100},
        {496, 0, &nav_struct::alt_hold_ft_dial, 0, DOWN, 0},
        {284, 0, &nav_struct::alt_hold_ft_dial, 99900, UP, 99900},
        {285, 0, &nav_struct::vvi_hold_fpm, 0, DOWN, -100},
        {497, 0, &nav_struct::vvi_hold_fpm, 9900, UP, 9900},
        {285, 0, &nav_struct::vvi_hold_fpm, -9900, DOWN, -9900},
        {285, 0, &nav_struct::vvi_hold_fpm, 9800, UP, 9900},
        // the knob of a digital read-out sits 26 pixels to the right
        {290, 0, &nav_struct::asi_hold_kts_mac, 250, ct_press(132, 104), 251},
        {291, 0, &nav_struct::hdg_hold_mag, 10, ct_press(120, 96), 9},
        {292, 0, &nav_struct::alt_hold_ft_dial, 100, ct_press(132, 104), 200},
        {293, 0, &nav_struct::vvi_hold_fpm, 100, ct_press(120, 96), 0},
        {293, 0, &nav_struct::vvi_hold_fpm, 100, UP, 100},
        // another code's knob does not touch this target
        {283, 0, &nav_struct::asi_hold_kts_mac, 250, UP, 250},
    };
    for (const auto& c : cases) {
        fresh();
        slot(c.code, 16);
        nav.km_is_mach = c.mach;
        nav.*c.target = c.before;
        fl_frame(c.m);
        fl_frame(ct_hover(0, 0));
        EXPECT_NEAR(nav.*c.target, c.after, 1e-4f) << c.code << " from " << c.before << " at " << c.m.mx << "," << c.m.my;
    }
    // the halves show which way the knob turns
    fresh();
    slot(282);
    fl_frame(ct_hover(94, 96));
    EXPECT_EQ(mnw.cursor_type, 4);
    fl_frame(ct_hover(106, 104));
    EXPECT_EQ(mnw.cursor_type, 5);
}

// Held, a knob adds one click step at the press, nothing more for the first
// quarter second, then its rate; released, the target lands on its grid.
TEST_F(PanelAutopilot, HeldKnobsTurnAtTheirRateAndSnapOnRelease)
{
    slot(282);
    nav.asi_hold_kts_mac = 200.0f;
    mnw.prd_FM = 0.05f;
    fl_frame(UP);
    for (int i = 0; i < 4; i++) fl_frame(ct_hold(106, 104));
    EXPECT_FLOAT_EQ(nav.asi_hold_kts_mac, 201.0f);
    for (int i = 0; i < 40; i++) fl_frame(ct_long(106, 104));
    EXPECT_NEAR(nav.asi_hold_kts_mac, 301.0f, 0.01f) << "two seconds held: about 100 kt";
    mnw.prd_FM = 0.033f;
    fl_frame(ct_long(106, 104));
    EXPECT_NEAR(nav.asi_hold_kts_mac, 302.65f, 0.01f) << "not on the grid while held";
    fl_frame(ct_hover(106, 104));
    EXPECT_EQ(nav.asi_hold_kts_mac, 303.0f);

    fresh();
    slot(284);
    nav.alt_hold_ft_dial = 1000.0f;
    mnw.prd_FM = 0.05f;
    fl_frame(DOWN);
    for (int i = 0; i < 10; i++) fl_frame(ct_long(94, 96));
    EXPECT_NEAR(nav.alt_hold_ft_dial, 0.0f, 1e-3f);
}

// While no button is held, every autopilot slot puts the targets on their
// grid, halves away from zero; the vertical speed stays within whole
// hundreds short of five digits. The speed limit needs a speed knob.
TEST_F(PanelAutopilot, TargetsSnapToTheirGridWhateverWroteThem)
{
    const struct {
        int mach;
        float speed, hdg, alt, vvi;
        float w_speed, w_hdg, w_alt, w_vvi;
    } cases[] = {
        {0, 249.5f, 359.6f, 150.0f, -150.0f, 250.0f, 360.0f, 200.0f, -200.0f},
        {0, 249.4f, 0.4f, 149.0f, 149.0f, 249.0f, 0.0f, 100.0f, 100.0f},
        {1, 0.824f, 10.5f, 35049.0f, 9950.0f, 0.82f, 11.0f, 35000.0f, 9900.0f},
        {1, 0.825f, 360.0f, 0.0f, -9999.0f, 0.83f, 360.0f, 0.0f, -9900.0f},
        {0, 1200.0f, 90.0f, 120000.0f, 12000.0f, 1200.0f, 90.0f, 120000.0f, 9900.0f},
    };
    for (const auto& c : cases) {
        fresh();
        slot(272, 2);  // any autopilot slot: the ATR annunciator
        nav.km_is_mach = c.mach;
        nav.asi_hold_kts_mac = c.speed;
        nav.hdg_hold_mag = c.hdg;
        nav.alt_hold_ft_dial = c.alt;
        nav.vvi_hold_fpm = c.vvi;
        fl_frame(ct_hold(500, 500));
        EXPECT_EQ(nav.hdg_hold_mag, c.hdg) << "not while a button is held";
        fl_frame(ct_hover(500, 500));
        EXPECT_NEAR(nav.asi_hold_kts_mac, c.w_speed, 1e-5f) << c.speed;
        EXPECT_EQ(nav.hdg_hold_mag, c.w_hdg) << c.hdg;
        EXPECT_EQ(nav.alt_hold_ft_dial, c.w_alt) << c.alt;
        EXPECT_EQ(nav.vvi_hold_fpm, c.w_vvi) << c.vvi;
    }
    slot(282);
    fl_frame(ct_hover(500, 500));
    EXPECT_EQ(nav.asi_hold_kts_mac, 999.0f) << "a speed knob drawn limits it";
}

// The bank ring of the heading knob: a press on its halves steps the limit
// once within 0 ... 6; a press on the inner knob turns the heading and
// leaves the ring out of that frame.
TEST_F(PanelAutopilot, BankRingStepsOncePerPressAroundTheHeadingKnob)
{
    const ct_mouse RING_UP = ct_press(118, 112), RING_DOWN = ct_press(82, 88);
    const struct {
        int before;
        ct_mouse m;
        int after;
    } cases[] = {
        {0, RING_UP, 1}, {3, RING_DOWN, 2}, {6, RING_UP, 6}, {0, RING_DOWN, 0}, {2, ct_press(118, 82), 2},  // on the ring's diagonal
        {2, ct_press(130, 100), 2},                                                                         // outside
    };
    for (const auto& c : cases) {
        fresh();
        slot(495, 7);
        nav.hdg_roll_mode = c.before;
        const auto q = fl_frame(c.m);
        EXPECT_EQ(nav.hdg_roll_mode, c.after) << c.before << " at " << c.m.mx << "," << c.m.my;
        EXPECT_EQ(fl_frame_at(q, 100, 100), c.after);
    }
    fresh();
    slot(495, 7);
    fl_frame(RING_UP);
    for (int i = 0; i < 30; i++) fl_frame(ct_long(118, 112));
    EXPECT_EQ(nav.hdg_roll_mode, 1) << "held: one step";

    fresh();
    slot(495, 7);
    nav.hdg_roll_mode = 4;
    nav.hdg_hold_mag = 100.0f;
    auto q = fl_frame(ct_press(104, 103));
    EXPECT_EQ(nav.hdg_hold_mag, 101.0f);
    EXPECT_EQ(nav.hdg_roll_mode, 4);
    EXPECT_TRUE(ct_at(q, 100, 100, 1).empty()) << "the ring is left out of the press frame";
    EXPECT_EQ(mnw.cursor_type, 3);
    q = fl_frame(ct_hold(104, 103));
    EXPECT_EQ(fl_frame_at(q, 100, 100), 4);
    fl_frame(ct_press(96, 97));
    EXPECT_EQ(nav.hdg_hold_mag, 100.0f);
}

// The cells of a digital read-out, left to right: cell number and strip row.
struct cell {
    int c, row;
    bool operator==(const cell& o) const { return c == o.c && row == o.row; }
};
std::ostream& operator<<(std::ostream& o, const cell& c) { return o << c.c << "/" << c.row; }

std::vector<cell> cells_of(const std::vector<pt_quad>& q, float rows)
{
    std::vector<pt_quad> v;
    for (const pt_quad& p : q)
        if (std::fabs(p.h - PT_LAYER_H[4] / rows) < 0.3f && std::fabs(p.w - PT_FRAME_W) < 0.3f) v.push_back(p);
    std::sort(v.begin(), v.end(), [](const pt_quad& a, const pt_quad& b) { return a.cx < b.cx; });
    std::vector<cell> out;
    for (const pt_quad& p : v) out.push_back({p.frame, (int)std::lround(p.t0 / (p.t1 - p.t0))});
    return out;
}

// Digital read-outs: one row of the strip per digit place, leading zeros
// blanked, a point for Mach, a dash before a negative rate; the first cell
// at its place left of the slot; nothing without avionics power, the lit
// backing of the glass read-outs included.
TEST_F(PanelAutopilot, DigitalReadoutsSpellTheTargets)
{
    const int L = NUM_lead_zero, P = NUM_period, D = NUM_dash;
    const struct {
        int code, mach;
        float value;
        std::vector<cell> want;
        float first_x;  // left edge of the first digit
    } cases[] = {
        {290, 0, 250.0f, {{2, 2}, {5, 1}, {0, 0}}, 90.0f},
        {290, 1, 0.82f, {{L, 2}, {P, 0}, {8, 1}, {2, 0}}, 90.0f},
        {592, 0, 5.0f, {{L, 2}, {L, 1}, {5, 0}}, 96.0f},
        {291, 0, 360.0f, {{3, 2}, {6, 1}, {0, 0}}, 90.0f},
        {593, 0, 7.0f, {{L, 2}, {L, 1}, {7, 0}}, 96.0f},
        {292, 0, 0.0f, {{L, 4}, {L, 3}, {L, 2}, {L, 1}, {L, 0}}, 80.0f},
        {594, 0, 35000.0f, {{3, 4}, {5, 3}, {0, 2}, {0, 1}, {0, 0}}, 86.0f},
        {293, 0, -500.0f, {{D, 0}, {L, 3}, {5, 2}, {0, 1}, {0, 0}}, 85.0f},
        {595, 0, 9900.0f, {{9, 3}, {9, 2}, {0, 1}, {0, 0}}, 91.0f},
    };
    for (const auto& c : cases) {
        fresh();
        fl_power(true);
        // the lit backing is as wide as the whole strip: clear of the edge
        pt_slot(0, c.code, 300.0f, 100.0f);
        pt_strips(0, 16);
        nav.km_is_mach = c.mach;
        const float rows = (float)(c.code % 2 == 0 ? (c.code == 292 || c.code == 594 ? 5 : 3)
                                                   : (c.code == 293 || c.code == 595 ? 4 : 3));
        float nav_struct::*t = &nav_struct::asi_hold_kts_mac;
        switch ((c.code - 290) % 302 % 4) {
        case 1: t = &nav_struct::hdg_hold_mag; break;
        case 2: t = &nav_struct::alt_hold_ft_dial; break;
        case 3: t = &nav_struct::vvi_hold_fpm; break;
        default: break;
        }
        nav.*t = c.value;
        const auto q = fl_frame(ct_hover(0, 0));
        const auto got = cells_of(q, rows);
        EXPECT_EQ(got, c.want) << c.code << " showing " << c.value;
        const bool negative = c.value < 0.0f;
        if (got.size() == c.want.size()) {
            std::vector<pt_quad> v;
            for (const pt_quad& p : q)
                if (std::fabs(p.h - PT_LAYER_H[4] / rows) < 0.3f) v.push_back(p);
            float left = 1e9f;
            for (const pt_quad& p : v) left = std::min(left, p.cx - p.w * 0.5f);
            EXPECT_NEAR(left + (negative ? PT_FRAME_W : 0.0f), c.first_x + 200.0f, 0.01f) << c.code;
        }
        // the glass read-outs sit on their lit backing
        const auto backing = ct_at(q, 300, 100, 1, 1);
        EXPECT_EQ(backing.size(), c.code >= 592 ? 1u : 0u) << c.code;
        // without avionics nothing of them is drawn
        stg.avionics = 0;
        const auto dark = fl_frame(ct_hover(0, 0));
        EXPECT_TRUE(cells_of(dark, rows).empty()) << c.code;
        EXPECT_TRUE(ct_at(dark, 300, 100, 1, 1).empty()) << c.code;
    }
}

// The drums show their targets powered or not: speed (Mach in hundredths),
// heading to the whole degree, altitude in hundreds, vertical speed in tens
// with a negative rate on the thousands drum. The knobs act unpowered.
TEST_F(PanelAutopilot, DrumReadoutsAndKnobsWorkWithoutPower)
{
    const struct {
        int code, mach;
        float value, shown;
        int digits;
    } cases[] = {
        {286, 0, 250.0f, 250.0f, 4},
        {286, 1, 0.82f, 82.0f, 4},
        {287, 0, 359.6f, 360.0f, 3},
        {288, 0, 35000.0f, 350.0f, 3},
        {289, 0, 1500.0f, 150.0f, 4},
        {289, 0, -1500.0f, 1150.0f, 4},
        {289, 0, -9900.0f, 1990.0f, 4},
    };
    for (const auto& c : cases) {
        fresh();
        slot(c.code);
        nav.km_is_mach = c.mach;
        // clang-format off
        float nav_struct::*t = c.code == 286 ? &nav_struct::asi_hold_kts_mac
                               // clang-format on
                               : c.code == 287 ? &nav_struct::hdg_hold_mag
                               : c.code == 288 ? &nav_struct::alt_hold_ft_dial
                                               : &nav_struct::vvi_hold_fpm;
        nav.*t = c.value;
        fl_frame(ct_hold(0, 0));  // held: the target is not snapped first
        const auto d = panel_calls.named("plot_solid_0_10_vert");
        ASSERT_EQ(d.size(), 1u) << c.code;
        EXPECT_NEAR(d[0].args[2], c.shown, 1e-3f) << c.code;
        EXPECT_EQ(d[0].args[3], (float)c.digits);
        EXPECT_EQ(d[0].args[4], 0.0f);
        EXPECT_EQ(d[0].args[5], 1.0f);
        EXPECT_EQ(d[0].args[6], 0.0f);
    }
    fresh();
    slot(292, 16);
    nav.alt_hold_ft_dial = 1000.0f;
    fl_frame(ct_press(132, 104));
    EXPECT_EQ(nav.alt_hold_ft_dial, 1100.0f);
}

}  // namespace
