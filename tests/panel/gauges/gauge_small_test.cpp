// Small gauges: compass, G-meter, suction, stall light, angle of attack and
// approach indexer, synchroscope, and the rocket buttons.
#include <gtest/gtest.h>

#include <set>

#include "tests/panel/gauges/gauge_test_support.h"

namespace {

// The tests put values into the simulator's global state, pick a gauge through ins_type, draw it
// under fb_capture and check the needles, lamps or cue frames that came out. SetUp builds the slot
// and its power through gt_fresh; the tests then overwrite ins_type and the flight fields, so that
// call has to come first. Tape gauges are checked by the arguments they pass on, recorded in
// panel_calls. Cases in a loop share one aircraft, so the loops set or clear their fields on each
// round.
class GaugeSmall : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!gt_fresh(329)) GTEST_SKIP() << "no display";
        for (const char* n : {"plot_solid_tape_vert", "plot_solid_tape_horz"})
            panel_calls.hooks[n] = [](const pc_call&) {};
        // Well above the 1 m/s still-air limit, so alpha reaches the gauge at full size unless a
        // test lowers the speed.
        flt[0].V_msc = 50.0f;
    }
    template <class F>
    static std::vector<pt_quad> quads(F draw)
    {
        return pt_quads(fb_capture(draw));
    }
};

TEST_F(GaugeSmall, NeedlesOfTheGMeterSuctionAndRoundAoa)
{
    flt_struct& f = flt[0];
    struct Case {
        int type;
        float* field;
        float value;
        float ang;
        void (*draw)();
    } cases[] = {
        {329, &f.g_nrml, 1.0f, -73.0f, update_Gmeter},
        {329, &f.g_nrml, 0.0f, -90.0f, update_Gmeter},
        {329, &f.g_nrml, 3.8f, -25.4f, update_Gmeter},
        {338, &f.vacuum, 1.0f, 45.0f, update_suction},
        {378, &f.alpha, 5.0f, 60.0f, update_AOA},
        {378, &f.alpha, 30.0f, -90.0f, update_AOA},
        {378, &f.alpha, 45.0f, -90.0f, update_AOA},
        {378, &f.alpha, -45.0f, 270.0f, update_AOA},
    };
    // The angle of attack needle stands at 90 - 6 x alpha with alpha held to 30 either way: 5
    // gives 60, 45 stops at -90 and -45 at 270, the same place on the dial once gt_deg has gone
    // over both sides. The G-meter turns 17 degrees per G from -90, so 3.8 gives -25.4.
    for (const Case& c : cases) {
        ins_type = c.type;
        *c.field = c.value;
        const auto n = gt_needles(fb_capture(c.draw));
        ASSERT_EQ(n.size(), 1u) << c.type;
        EXPECT_NEAR(gt_deg(n[0].angle), gt_deg(c.ang), 0.05f) << c.type << " at " << c.value;
        *c.field = 0.0f;
    }
    // in still air the vane reads nothing: alpha x V^2 below 1 m/s
    ins_type = 378;
    f.alpha = 10.0f;
    f.V_msc = 0.5f;
    // 10 x 0.5^2 leaves 2.5 degrees, so the needle stands at 75, where the full 10 would put it at
    // 30.
    EXPECT_NEAR(gt_needles(fb_capture(update_AOA))[0].angle, 90.0f - 6.0f * 2.5f, 0.05f);
}

TEST_F(GaugeSmall, TapeGaugesHandTheirValuesOn)
{
    flt_struct& f = flt[0];
    f.g_nrml = 2.5f;
    f.alpha = 4.0f;
    // In still air alpha is scaled by V^2: 4 x 0.25 is the 1.0 that type 89 hands on.
    f.V_msc = 0.5f;
    f.com_ind_mag = 123.0f;
    struct Case {
        int type;
        void (*draw)();
        const char* routine;
        std::vector<float> args;
    } cases[] = {
        {330, update_Gmeter, "plot_solid_tape_vert", {0, 0, 2.5f, 0, 1}},
        {89, update_AOA, "plot_solid_tape_vert", {0, 0, 1.0f, 0, 1}},
        {106, update_compass, "plot_solid_tape_horz", {0, 0, 123, 0, 1, 1}},
        {108, update_compass, "plot_solid_tape_horz", {9, 3, 123, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        panel_calls.calls.clear();
        ins_type = c.type;
        c.draw();
        const auto calls = panel_calls.named(c.routine);
        ASSERT_EQ(calls.size(), 1u) << c.type;
        EXPECT_EQ(calls[0].args, c.args) << c.type;
    }
    // the compass card is lit only with power
    gt_unpowered();
    panel_calls.calls.clear();
    // ins_type is still 108 from the last row; the sixth argument is the light, 1 in that row and
    // 0 here.
    update_compass();
    EXPECT_EQ(panel_calls.named("plot_solid_tape_horz").at(0).args[5], 0.0f);
}

TEST_F(GaugeSmall, StallLightNeedsPowerAndAWarning)
{
    ins_type = 339;
    struct Case {
        int warning;
        bool powered;
        size_t lamps;
    } cases[] = {{1, true, 1}, {0, true, 0}, {1, false, 0}};
    for (const Case& c : cases) {
        // A fresh panel on each round brings the power back after an unpowered row, so
        // gt_unpowered has to follow it.
        gt_fresh(339);
        flt[0].stall_warning = c.warning;
        if (!c.powered) gt_unpowered();
        const auto q = quads(update_stall);
        EXPECT_EQ(q.size(), c.lamps) << c.warning << " " << c.powered;
        if (!q.empty()) {
            EXPECT_EQ(q[0].layer, 1);
            EXPECT_EQ(q[0].angle, 0.0f);
        }
    }
}

TEST_F(GaugeSmall, ApproachIndexerShowsItsCuesAroundTheOptimum)
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    ins_type = 437;
    v.stall_warn_aoa = 15.0f;  // optimum 9
    v.Vso_kts = 50.0f;
    f.v_ind_kts = 60.0f;
    auto frames = [] {
        std::set<int> out;
        for (const pt_quad& q : pt_quads(fb_capture(update_AOA))) {
            EXPECT_EQ(q.layer, 2);
            out.insert(q.frame);
            // high above, on-speed in the middle, low below
            EXPECT_NEAR(q.cy, 300.0f + (q.frame == 2 ? 19.0f : q.frame == 0 ? -19.0f
                                                                            : 0.0f),
                        0.01f);
        }
        return out;
    };
    // Up to 1 degree off the optimum of 9 the middle cue stands alone, at 1.5 and 2 an outer cue
    // joins it, and at 2.5 the outer one is alone: 10 gives {1}, 11 gives {1, 2}, 11.5 gives {2}.
    struct Alpha {
        float alpha;
        std::set<int> frames;
    } alphas[] = {{11.5f, {2}}, {10.5f, {1, 2}}, {10.0f, {1}}, {8.0f, {1}}, {9.0f, {1}}, {7.5f, {0, 1}}, {6.5f, {0}}, {11.0f, {1, 2}}, {7.0f, {0, 1}}};
    for (const Alpha& a : alphas) {
        f.alpha = a.alpha;
        EXPECT_EQ(frames(), a.frames) << a.alpha;
    }
    f.alpha = 9.0f;
    // With Vso at 50 the cues show from 5 to 100 knots, both ends included. At 120 they need
    // retract and handle both set, or a flap request.
    struct Window {
        float kts;
        int retract, handle;
        float flap;
        bool shown;
    } windows[] = {
        {5.0f, 0, 0, 0, true},
        {100.0f, 0, 0, 0, true},
        {4.9f, 0, 0, 0, false},
        {100.1f, 0, 0, 0, false},
        {120.0f, 0, 0, 0, false},
        {120.0f, 1, 1, 0, true},
        {120.0f, 0, 1, 0, false},
        {120.0f, 1, 0, 0, false},
        {120.0f, 0, 0, 0.25f, true},
    };
    for (const Window& w : windows) {
        f.v_ind_kts = w.kts;
        v.gear_retract = w.retract;
        f.gear_handle = w.handle;
        f.flap_rqst = w.flap;
        EXPECT_EQ(!frames().empty(), w.shown) << w.kts << " " << w.retract << w.handle << " " << w.flap;
    }
}

TEST_F(GaugeSmall, SynchroscopeTurnsByTheSpeedDifferenceOnceAFrame)
{
    ins_type = 605;
    struct Case {
        float from, prop0, prop1, to;
    } cases[] = {{359, 10, 13, 2}, {1, 13, 10, 358}, {90, 20, 20, 90}, {10, 0, 5, 15}};
    for (const Case& c : cases) {
        // The new angle is the old one plus prop1 - prop0, wrapped at 360: 359 + 3 gives 2, 1 - 3
        // gives 358.
        gauge_sync_ang = c.from;
        flt[0].POINT_tac_rad[0] = c.prop0;
        flt[0].POINT_tac_rad[1] = c.prop1;
        // The gauge turns when this serial changes; without the step, later rows would stay at
        // their starting angle.
        scene_frame_serial++;
        const auto n = gt_needles(fb_capture(update_engine_sync));
        ASSERT_EQ(n.size(), 1u);
        EXPECT_NEAR(gauge_sync_ang, c.to, 1e-3f) << c.from;
        EXPECT_NEAR(gt_deg(n[0].angle), c.to, 0.05f);
        // a second synchroscope or pass of the same frame shows the same
        fb_capture(update_engine_sync);
        EXPECT_NEAR(gauge_sync_ang, c.to, 1e-3f);
    }
}

TEST_F(GaugeSmall, RocketButtonsFireWhileHeld)
{
    mnw.totl_time = 100.0f;
    ins_type = 383;
    // Offsets from the gauge's centre at (400, 300). The corner at 12, 12 still fires, while 12.5
    // on one axis does not.
    struct Case {
        float mx, my;
        int dragging;
        bool fires;
    } cases[] = {
        {12, 12, 1, true},
        {-12, -12, 1, true},
        {0, 0, 1, true},
        {13, 0, 1, false},
        {0, -12.5f, 1, false},
        {12, 12, 0, false},
    };
    for (const Case& c : cases) {
        flt[0].rocket_mode = 0;
        flt[0].rocket_timeout = 0.0f;
        mnw.mx = 400.0f + c.mx;
        mnw.my = 300.0f + c.my;
        mnw.mouse_clicked = 1;
        mnw.now_dragging = c.dragging;
        // -1 leaves the mode to ins_type, 383 here, and the hold time is added to the clock: 100 +
        // 0.1.
        const auto q = quads([] { update_rocket(0, -1, 0.1f); });
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].layer, 1);
        EXPECT_EQ(q[0].frame, c.fires ? 1 : 0) << c.mx << "," << c.my;
        EXPECT_EQ(flt[0].rocket_mode, c.fires ? 383 : 0);
        EXPECT_FLOAT_EQ(flt[0].rocket_timeout, c.fires ? 100.1f : 0.0f);
    }
    // the joystick's command: another aircraft, nothing drawn
    ins_type = 0;
    EXPECT_TRUE(fb_capture([] { update_rocket(1, 385, 0.2f); }).empty());
    EXPECT_EQ(flt[1].rocket_mode, 385);
    EXPECT_FLOAT_EQ(flt[1].rocket_timeout, 100.2f);
    EXPECT_EQ(ins_type, 385);
    EXPECT_EQ(flt[0].rocket_mode, 0);
}

}  // namespace
