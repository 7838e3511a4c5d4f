// The panel loop: where each slot is placed, which routine draws it with
// which engine, the read-outs it computes itself, the legacy hand-off and
// the faults it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/panel_test_support.h"

namespace {

// Fixture for tests that fill slots with pt_slot, run APPLICATION_update_panel and then read
// panel_calls, where the link-time wrappers leave the name, arguments, slot and placement of the
// routines the loop called. The loop works on globals such as veh, mnw, nav and con, so a test
// with a table of cases calls pt_fresh_panel again before each case.
class PanelLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so the resets below are not reached and the test body
        // does not run, though TearDown still does. The test bodies can ignore the result of their
        // own pt_fresh_panel calls because they run only after this one succeeded.
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        // At 1 the alert leaves its text in alert_trial_verdict instead of ending the program.
        // Starting from 0 means that a test has to ask for this mode itself.
        alert_trial = 0;
        alert_trial_verdict.clear();
    }
    void TearDown() override { alert_trial = 0; }

    // The instrument calls of one pass, the light colour call left out, and
    // the drums and tapes an instrument itself rolls (after its own call).
    static std::vector<pc_call> drawn()
    {
        std::vector<pc_call> out;
        for (const pc_call& c : panel_calls.calls) {
            if (c.name == "set_lit_ins") continue;
            // rfind with position 0 is a starts-with test. A drum is dropped only when the last
            // kept call came from the same slot; a drum that is the first call of its slot stays,
            // because there the loop itself drew the read-out, as for codes 134, 354 and 485.
            if (c.name.rfind("plot_solid_", 0) == 0 && !out.empty() && out.back().slot == c.slot)
                continue;
            out.push_back(c);
        }
        return out;
    }
    // Despite its name, count is the index of the argument to collect, one value per call in call
    // order. An index past the recorded arguments makes at() throw, which fails the test.
    static std::vector<float> first_args(const std::string& name, size_t count)
    {
        std::vector<float> out;
        for (const pc_call& c : panel_calls.named(name)) out.push_back(c.args.at(count));
        return out;
    }
};

TEST_F(PanelLoop, EmptyPanelOnlySetsTheLightAndKeepsTheContext)
{
    // Values other than the defaults, so that a loop that reset the origin to zero instead of
    // restoring it would be caught. ins_size is different: it goes in as 3 and must come out as 1
    // even though no slot is drawn.
    mnw.win_x = 33.0f;
    mnw.win_y = 44.0f;
    ins_size = 3.0f;
    const auto prims = fb_capture([] { APPLICATION_update_panel(); });
    EXPECT_TRUE(prims.empty());
    ASSERT_EQ(panel_calls.calls.size(), 1u);
    EXPECT_EQ(panel_calls.calls[0].name, "set_lit_ins");
    EXPECT_EQ(panel_calls.calls[0].args, std::vector<float>{0.0f});
    EXPECT_EQ(mnw.win_x, 33.0f);
    EXPECT_EQ(mnw.win_y, 44.0f);
    EXPECT_EQ(ins_size, 1.0f);
}

TEST_F(PanelLoop, SlotsArePlacedOnWholePixelsFromThePanelOrigin)
{
    // Halves round away from zero: 10.5 gives 11 and -10.5 gives -11, where rounding to even would
    // give 10 and -10. look_up is taken off the height, so 30 - 20 gives 10, and the origin is
    // added across, so 100 + 5 gives 105.
    struct Case {
        float org_x, ins_x, ins_y, look_up, size;
        float win_x, win_y;
    } cases[] = {
        {0.0f, 10.5f, 0.0f, 0.0f, 1.0f, 11.0f, 0.0f},
        {0.0f, -10.5f, 0.0f, 0.0f, 1.0f, -11.0f, 0.0f},
        {0.0f, 10.4f, 20.6f, 0.0f, 2.0f, 10.0f, 21.0f},  // the scale does not move the origin
        {100.0f, 5.0f, 30.0f, 20.0f, 1.0f, 105.0f, 10.0f},
    };
    for (const Case& c : cases) {
        pt_fresh_panel();
        mnw.win_x = c.org_x;
        mnw.look_up = c.look_up;
        // Slots 7 and 9 leave empty slots before and between them, so the loop must step over gaps
        // instead of stopping at the first one. Codes 101 and 102 reach different routines, which
        // lets each placement be looked up by name.
        pt_slot(7, 101, c.ins_x, c.ins_y, c.size);
        pt_slot(9, 102, 0.0f, 0.0f);
        APPLICATION_update_panel();
        const auto turn = panel_calls.named("update_turn");
        const auto needle = panel_calls.named("update_needle");
        ASSERT_EQ(turn.size(), 1u);
        ASSERT_EQ(needle.size(), 1u);
        EXPECT_EQ(turn[0].slot, 7);
        EXPECT_EQ(turn[0].type, 101);
        EXPECT_EQ(turn[0].size, c.size);
        EXPECT_EQ(turn[0].win_x, c.win_x) << c.ins_x;
        EXPECT_EQ(turn[0].win_y, c.win_y) << c.ins_y;
        // measured from the panel origin, not from the slot before
        EXPECT_EQ(needle[0].win_x, c.org_x);
        EXPECT_EQ(needle[0].win_y, -c.look_up);
        EXPECT_EQ(mnw.win_x, c.org_x);
        EXPECT_EQ(ins_size, 1.0f);
        EXPECT_EQ(ins_index, 9) << "the last slot drawn stays named";
    }
}

TEST_F(PanelLoop, SlotsThatCannotBePlacedArePassedOver)
{
    // 3.0e38f is finite and still fits a float, so a plain finiteness check would let it through.
    // As a position it must be refused all the same.
    const float bad[] = {NAN, INFINITY, -INFINITY, 3.0e38f};
    for (float b : bad) {
        for (int field = 0; field < 3; field++) {
            pt_fresh_panel();
            pt_slot(0, 101, 5.0f, 5.0f);
            pt_slot(1, 102, 6.0f, 6.0f);
            if (field == 0) veh[0].ins_x[0] = b;
            if (field == 1) veh[0].ins_y[0] = b;
            // The huge finite value is not tried as a size; for that pair the slot keeps its good
            // size and must be drawn. Of the twelve combinations eleven are therefore passed over
            // and one is not, which is what passed works out below.
            if (field == 2 && !std::isfinite(b)) veh[0].ins_size[0] = b;
            APPLICATION_update_panel();
            const bool passed = field < 2 || !std::isfinite(b);
            EXPECT_EQ(panel_calls.named("update_turn").size(), passed ? 0u : 1u) << b << " " << field;
            // Slot 1 is good in each combination, so a refused slot must not end the pass for
            // those after it.
            EXPECT_EQ(panel_calls.named("update_needle").size(), 1u);
        }
    }
}

TEST_F(PanelLoop, FamilyCountersGiveSuccessiveEnginesInSlotOrder)
{
    // Each row puts the same code in three slots, and want lists the engine number each slot is
    // given. On a twin the counter runs 0, 1 and wraps to 0. With engine types 4, 1, 5 the EPR
    // gauge steps over engine 1 and gives 0, 2, 0. With no suitable engine it stays at 0, as it
    // does for codes that take no engine. arg says where the number sits among the routine's
    // arguments: second for update_dashbool, first for the others.
    struct Case {
        const char* what;
        int engines;
        std::vector<int> types;  // engine types
        int code;
        const char* routine;
        size_t arg;
        std::vector<float> want;
    } cases[] = {
        {"N1 on a twin", 2, {4, 4}, 295, "update_eng_asi", 0, {0, 1, 0}},
        {"N1 on a single", 1, {4}, 295, "update_eng_asi", 0, {0, 0, 0}},
        {"N1 without engines", 0, {}, 295, "update_eng_asi", 0, {0, 0, 0}},
        {"EPR passes a piston engine over", 3, {4, 1, 5}, 297, "update_eng_asi", 0, {0, 2, 0}},
        {"EPR with no jet at all", 2, {1, 1}, 297, "update_eng_asi", 0, {0, 0, 0}},
        {"digital torque", 2, {2, 2}, 319, "update_num_eng", 0, {0, 1, 0}},
        {"fuel pumps on a twin", 2, {1, 1}, 33, "update_dashbool", 1, {0, 1, 0}},
        {"fuel pumps without engines", 0, {}, 33, "update_dashbool", 1, {0, 0, 0}},
        {"throttles", 3, {1, 1, 1}, 47, "update_econs", 0, {0, 1, 2}},
        {"speed brake lever takes none", 2, {1, 1}, 56, "update_econs", 0, {0, 0, 0}},
        {"oil temperature boxes", 2, {1, 1}, 327, "update_sqr_eng", 0, {0, 1, 0}},
        {"fire lights", 2, {1, 1}, 366, "update_annunciator", 0, {0, 1, 0}},
        {"master caution takes none", 2, {1, 1}, 355, "update_annunciator", 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pt_fresh_panel();
        veh[0].num_engines = c.engines;
        for (size_t e = 0; e < c.types.size(); e++) veh[0].engn_type[e] = c.types[e];
        // Slots 10, 15 and 20: the counter must advance per instrument drawn, not per slot index.
        for (int s = 0; s < 3; s++) pt_slot(10 + 5 * s, c.code, 0.0f, 0.0f);
        APPLICATION_update_panel();
        EXPECT_EQ(first_args(c.routine, c.arg), c.want);
    }
}

TEST_F(PanelLoop, SharedCountersAndTwoNeedleGauges)
{
    veh[0].num_engines = 2;
    veh[0].engn_type[0] = veh[0].engn_type[1] = 1;
    // one ignition counter for the three starter keys
    pt_slot(0, 34, 0, 0);
    pt_slot(1, 35, 0, 0);
    pt_slot(2, 36, 0, 0);
    // the gear lights count gear parts 67 ... 72, one counter for all five codes
    const int gear[] = {22, 23, 487, 530, 531, 22, 23};
    // Seven lights for six gear parts, so the last one wraps from 72 back to 67 although the codes
    // differ along the way.
    for (int i = 0; i < 7; i++) pt_slot(10 + i, gear[i], 0, 0);
    // oil temperature and pressure: one needle from each counter
    pt_slot(20, 599, 0, 0);
    pt_slot(21, 607, 0, 0);
    APPLICATION_update_panel();
    const auto dash = first_args("update_dashbool", 1);
    // Three starter keys and seven gear lights share update_dashbool. Calls come in slot order, so
    // the first three entries are the keys, wrapping after the second engine, and the rest are the
    // lights.
    ASSERT_EQ(dash.size(), 10u);
    EXPECT_EQ(std::vector<float>(dash.begin(), dash.begin() + 3), (std::vector<float>{0, 1, 0}));
    EXPECT_EQ(std::vector<float>(dash.begin() + 3, dash.end()),
              (std::vector<float>{67, 68, 69, 70, 71, 72, 67}));
    for (const pc_call& c : panel_calls.named("update_dashbool")) EXPECT_EQ(c.args[0], -1.0f);
    const auto asi = panel_calls.named("update_eng_asi");
    // Code 599 draws one needle and 607 two. The first argument is the engine and the second tells
    // the first needle from the second. 599 has already used engine 0 of the oil temperature
    // counter, so 607 gets 1 there, while the oil pressure counter is still at 0.
    ASSERT_EQ(asi.size(), 3u);
    EXPECT_EQ(asi[0].args, (std::vector<float>{0, 0}));  // 599: engine 0
    EXPECT_EQ(asi[1].args, (std::vector<float>{1, 0}));  // 607 first needle: the next oil temperature
    EXPECT_EQ(asi[2].args, (std::vector<float>{0, 1}));  // 607 second needle: the first oil pressure
    EXPECT_EQ(asi[2].slot, 21);
}

TEST_F(PanelLoop, EveryCodeIsDrawnByOneRoutineOrPassedOver)
{
    const std::set<int> passed = {157, 158, 159, 160, 161, 162, 163, 164, 165, 391, 392, 434, 489, 490, 491, 498};
    // A code the loop refused would otherwise end the whole test program; this way its message is
    // kept and the check after the loop reports it.
    alert_trial = 1;
    for (int code = 0; code < INS_PATHS; code++) {
        pt_fresh_panel();
        pt_strips(0, 1);
        pt_slot(0, code, 50, 50);
        const auto prims = fb_capture([] { APPLICATION_update_panel(); });
        const auto calls = drawn();
        // Codes 553 to 572 are passed over as well as those in the set. Code 0 falls into neither
        // branch below: it is run, but its calls are not checked.
        const bool pass = passed.count(code) || (code >= 553 && code <= 572);
        if (pass) {
            EXPECT_TRUE(calls.empty()) << code;
            EXPECT_TRUE(prims.empty()) << code;
        } else if (code != 0) {
            // the engine pairs 607 and 608 draw twice
            EXPECT_EQ(calls.size(), (code == 607 || code == 608) ? 2u : 1u) << code;
            for (const pc_call& c : calls) EXPECT_EQ(c.type, code);
        }
    }
    EXPECT_EQ(alert_trial_verdict, "");
}

TEST_F(PanelLoop, DispatchOfOverlapsRadiosAndArguments)
{
    // The ranges of two routines interleave: 248, 249, 250 and 274 go to update_rhe, which also
    // gets the code as its third argument, while their neighbours 247, 251, 273 and 275 go to
    // update_otto. The argument lists are compared whole, so a missing or extra argument fails
    // too.
    struct Case {
        int code;
        const char* routine;
        std::vector<float> args;
    } cases[] = {
        {248, "update_rhe", {0, 0, 248}},
        {249, "update_rhe", {0, 0, 249}},
        {250, "update_rhe", {0, 0, 250}},
        {274, "update_rhe", {0, 0, 274}},
        {247, "update_otto", {}},
        {251, "update_otto", {}},
        {273, "update_otto", {}},
        {275, "update_otto", {}},
        {215, "update_NAV_COM_ADF", {0, 1, 0, 0, 0, 0}},
        {222, "update_NAV_COM_ADF", {1, 0, 1, 0, 0, 1}},
        {225, "update_NAV_COM_ADF", {1, 1, 1, 0, 0, 0}},
        {227, "update_NAV_COM_ADF", {2, 0, 0, 1, 0, 0}},
        {228, "update_NAV_COM_ADF", {2, 0, 0, 1, 0, 1}},
        {230, "update_NAV_COM_ADF", {3, 0, 0, 1, 0, 1}},
        {231, "update_NAV_COM_ADF", {0, 1, 1, 1, 0, 1}},
        {474, "update_NAV_COM_ADF", {0, 1, 1, 1, 0, 1}},
        {235, "update_NAV_COM_ADF", {5, 0, 0, 0, 1, 0}},
        {238, "update_NAV_COM_ADF", {1, 0, 0, 0, 1, 1}},  // DME_01 1
        {454, "update_NAV_COM_ADF", {1, 0, 0, 0, 1, 0}},  // DME_mode 0
        {131, "update_VOR", {0}},
        {483, "update_VOR", {1}},
        {545, "update_VOR", {1}},
        {66, "update_trims", {-1, 1}},  // held past the repeat delay
        {380, "update_rocket", {0, -1, 0.1f}},
        {232, "update_GPS", {0}},
        {475, "update_XPNDR", {0}},
        {347, "update_fuel", {0}},
        {541, "update_eng_asi", {0, 0}},
        {80, "update_eng_asi", {0, 0}},
    };
    for (const Case& c : cases) {
        pt_fresh_panel();
        // The rows for 238, 454 and 66 rest on these three settings: the DME source and mode
        // account for the leading 1 of the radio calls, and delay_dragging for the trailing 1 of
        // update_trims.
        nav.DME_01 = 1;
        nav.DME_mode = 0;
        mnw.delay_dragging = 1;
        pt_slot(3, c.code, 0, 0);
        APPLICATION_update_panel();
        const auto calls = drawn();
        ASSERT_EQ(calls.size(), 1u) << c.code;
        EXPECT_EQ(calls[0].name, c.routine) << c.code;
        EXPECT_EQ(calls[0].args, c.args) << c.code;
    }
    pt_fresh_panel();
    // The same code 454 that got 1 as its first argument in mode 0 must get 5 in mode 1.
    nav.DME_mode = 1;
    pt_slot(3, 454, 0, 0);
    APPLICATION_update_panel();
    EXPECT_EQ(panel_calls.named("update_NAV_COM_ADF").at(0).args.at(0), 5.0f);
    // a DME source a plug-in or situation left outside 0 ... 1 reads NAV 1
    for (int code : {237, 238, 454})
        for (int src : {-1, 2, 99}) {
            pt_fresh_panel();
            nav.DME_mode = 2;
            nav.DME_01 = src;
            pt_slot(3, code, 0, 0);
            APPLICATION_update_panel();
            EXPECT_EQ(panel_calls.named("update_NAV_COM_ADF").at(0).args.at(0), 0.0f) << code << " " << src;
        }
}

TEST_F(PanelLoop, ReadOutsOnDrums)
{
    // Mach 0.82 is shown as 82, and 29.92 inches of mercury as 2992 or, in metric, as 1013.25. The
    // hobbs row takes 12000 seconds, which is 3.33 hours, and shows tenths of an hour, hence 33.3
    // on four digits with a mask of 1.
    struct Case {
        int code;
        float mach, hobbs, baro;
        int metric;
        std::vector<float> args;  // value, digits, mask, masks, lit (x, y 0)
    } cases[] = {
        {134, 0.82f, 0, 0, 0, {82.0f, 3, 0, 1, 0}},
        {135, 0.82f, 0, 0, 0, {82.0f, 3, 0, 1, 0}},
        {354, 0, 12000.0f, 0, 0, {33.3f, 4, 1, 1, 0}},
        {485, 0, 0, 29.92f, 0, {2992.0f, 4, 0, 1, 0}},
        {485, 0, 0, 29.92f, 1, {1013.25f, 4, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        pt_fresh_panel();
        flt[0].Mach = c.mach;
        mnw.hobs_time = c.hobbs;
        nav.baro_setting_HG = c.baro;
        con.metric_press = c.metric;
        pt_slot(0, c.code, 0, 0);
        APPLICATION_update_panel();
        const auto d = panel_calls.named("plot_solid_0_10_vert");
        ASSERT_EQ(d.size(), 1u) << c.code;
        EXPECT_EQ(d[0].args[0], 0.0f);
        EXPECT_EQ(d[0].args[1], 0.0f);
        // The value is the third recorded argument, after x and y. It is a computed float, so
        // 33.333 must pass for 33.3; the digit count and flags that follow are compared exactly.
        EXPECT_NEAR(d[0].args[2], c.args[0], 0.05f) << c.code;
        for (int k = 1; k < 5; k++) EXPECT_EQ(d[0].args[2 + k], c.args[k]) << c.code << " " << k;
    }
    // The last row leaves the metric setting on, and it lives in a global, so it is put back by
    // hand for whatever runs next.
    con.metric_press = 0;
}

TEST_F(PanelLoop, LegacyPanelsGoWholeToTheLegacyLoop)
{
    veh[0].old_cus_layers = 1;
    pt_slot(0, 101, 10, 10);
    mnw.win_x = 7.0f;
    mnw.win_y = 8.0f;
    APPLICATION_update_panel();
    const auto calls = drawn();
    // One call in all: the 101 in slot 0 must not also reach update_turn, or the instrument would
    // be drawn by both loops.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "OLD_ins_loop");
    EXPECT_EQ(mnw.win_x, 7.0f);
    EXPECT_EQ(mnw.win_y, 8.0f);
    EXPECT_EQ(ins_size, 1.0f);
}

TEST_F(PanelLoop, CodesOutsideTheTableAreNamedInTheAlert)
{
    alert_trial = 1;
    // One code above the table, one below it and one far outside. -1 is not among them because it
    // is the value that marks an empty slot.
    for (int code : {613, -2, 100000}) {
        pt_fresh_panel();
        // Cleared for each code, so a message left by the previous one cannot satisfy the
        // comparison.
        alert_trial_verdict.clear();
        pt_slot(4, code, 0, 0);
        APPLICATION_update_panel();
        EXPECT_EQ(alert_trial_verdict, "Bad instrument type! instrument type " + std::to_string(code));
        EXPECT_TRUE(drawn().empty());
    }
}

// A frame of three renders: every render draws the panel alike, but clicks,
// holds and knob steps act in the frame's first panel pass only.
TEST_F(PanelLoop, InputActsOncePerFrameWhateverTheRenders)
{
    int latched = 0;
    float knob = 0.0f;
    // a latching switch in slot 0 and a knob in slot 1, drawn by fixtures
    panel_calls.hooks["update_dashbool"] = [&](const pc_call&) {
        // Flips on each report of a click, so a second report within a frame would show as a
        // changed switch position.
        if (but_mouse_region(-10, -10, 10, 10, 0)) latched ^= 1;
        plot_ins_overlay(0, 0, 0, latched, 2, 1, 0, 1);
    };
    panel_calls.hooks["update_rhe"] = [&](const pc_call&) {
        // The step from but_scroll is added up, so input taken in all three renders would move the
        // knob by -3 instead of -1 on the first click.
        knob += but_scroll(0, 0, 0, 8, 1.0f, 5.0f, 1);
        plot_ins_overlay(0, 0, knob * 10.0f, 0, 2, 1, 1, 2);
    };
    pt_slot(0, 29, 100, 100);
    pt_slot(1, 39, 300, 100);
    pt_strips(0, 2);
    pt_strips(1, 2);
    ren.elum_renders = 3;
    struct Frame {
        float mx;
        int clicked, dragging, delayed;
        int latched;
        float knob;
    } frames[] = {
        {100, 1, 1, 0, 1, 0.0f},    // click the switch
        {100, 0, 1, 0, 1, 0.0f},    // held: no second toggle
        {100, 1, 1, 0, 0, 0.0f},    // click again
        {297, 1, 1, 0, 0, -1.0f},   // click the knob's lower-left half
        {297, 0, 1, 0, 0, -1.0f},   // held within the delay
        {297, 0, 1, 1, 0, -1.25f},  // past the delay: one step a frame
        {297, 0, 1, 1, 0, -1.5f},
    };
    for (const Frame& f : frames) {
        // The switch at 100, 100 answers within 10 units, so the pointer at 100, 97 is on it. At
        // 297, 97 it is 3 units left of and below the knob's centre at 300, 100 and well clear of
        // the switch.
        mnw.mx = f.mx;
        mnw.my = 97.0f;
        mnw.mouse_clicked = f.clicked;
        mnw.now_dragging = f.dragging;
        mnw.delay_dragging = f.delayed;
        // Raised once per frame and outside the render loop, so the passes below share one serial
        // and count as one frame.
        scene_frame_serial++;
        std::vector<std::vector<pt_quad>> renders;
        for (int r = 0; r < std::max(1, ren.elum_renders); r++)
            renders.push_back(pt_quads(fb_capture([] { APPLICATION_update_panel(); })));
        EXPECT_EQ(latched, f.latched);
        EXPECT_FLOAT_EQ(knob, f.knob);
        ASSERT_EQ(renders[0].size(), 2u);
        EXPECT_EQ(renders[0][0].frame, f.latched);
        EXPECT_NEAR(renders[0][1].angle, f.knob * 10.0f, 0.05f);
        // Needed besides the totals above: three flips of the switch end in the same state as one,
        // so latched alone would not reveal input acting in each render, but the frames drawn
        // would differ.
        for (size_t r = 1; r < renders.size(); r++) {
            ASSERT_EQ(renders[r].size(), renders[0].size());
            for (size_t q = 0; q < renders[0].size(); q++) {
                EXPECT_EQ(renders[r][q].frame, renders[0][q].frame);
                EXPECT_EQ(renders[r][q].cx, renders[0][q].cx);
                EXPECT_EQ(renders[r][q].angle, renders[0][q].angle);
            }
        }
    }
    ren.elum_renders = 0;
    EXPECT_EQ(panel_input_pass, 1) << "outside the loop input acts";
}

// The same alert ends the program (status 3) and leaves its lines in the
// error log.
TEST(PanelLoopDeath, BadInstrumentTypeIsFatal)
{
    // In this style the child process starts the test program afresh and runs this test from its
    // top, so it does not inherit state left by the tests before it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The log of an earlier run could otherwise satisfy the searches at the end.
    std::remove("Error.out");
    // The remaining slots are set to -1 so that slot 0 alone can raise the alert. If the alert
    // returned, std::exit(0) would end the child with a different status and the expectation would
    // fail.
    EXPECT_EXIT(
        {
            for (int i = 0; i < VEH_INS; i++) veh[0].ins_type[i] = -1;
            veh[0].ins_type[0] = 613;
            veh[0].ins_size[0] = 1.0f;
            APPLICATION_update_panel();
            std::exit(0);
        },
        ::testing::ExitedWithCode(ALERT_FATAL_EXIT_STATUS), "");
    // The child wrote this file; the parent shares its working directory and reads it back once
    // the child has ended.
    std::ifstream in("Error.out");
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("Bad instrument type!"), std::string::npos) << ss.str();
    EXPECT_NE(ss.str().find("613"), std::string::npos) << ss.str();
}

}  // namespace
