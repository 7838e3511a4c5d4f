// Engine levers and single handles: engines by slot order and their handle
// frames, centre columns, the throttle's reverse gate and automatic-rpm
// lever, linked throttles, speed-brake steps, the thrust-vector range and
// indicator, the collective and degenerate calibrations; all unpowered.
#include "panel/panel.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/panel/flight/fl_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Lever slots stand at x = 100, 160, 220 ... on y = 200; their handles
// travel from 48 below (y1, value at the bottom) to 48 above.
constexpr float Y0 = 200.0f;
float lever_x(int k) { return 100.0f + 60.0f * (float)k; }
// The window height of a share r of the travel from the bottom.
float at_ratio(float r) { return Y0 - 48.0f + 96.0f * r; }

class PanelLevers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        fresh(1);
    }
    static void fresh(int engines)
    {
        pt_fresh_panel();
        std::memset(static_cast<void*>(&stg), 0, sizeof stg);
        fl_power(false);
        veh[0].num_engines = engines;
        veh[0].num_thrustpoints = engines;
        veh[0].throt_max_FWD = 1.0f;
        veh[0].throt_max_REV = 0.5f;
        for (int e = 0; e < FLT_ENGINES; e++) flt[0].CONT_prop_mode[e] = 1;
        for (int c : {47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 458}) {
            cus_dat_1[c] = -48.0f;
            cus_dat_2[c] = 48.0f;
            cus_dat_3[c] = 30.0f;   // indicator at 1
            cus_dat_4[c] = -30.0f;  // and at 0
        }
    }
    // Levers of `code` in slots 0 ... n-1, the family's centre column at
    // their mean x as the aircraft load sets it.
    static void levers(int code, int n, int frames)
    {
        float sum = 0.0f;
        for (int k = 0; k < n; k++) {
            pt_slot(k, code, lever_x(k), Y0);
            pt_strips(k, frames);
            sum += lever_x(k);
        }
        const float mean = sum / (float)n;
        stg.thro_x_ctr = stg.prop_x_ctr = stg.mixt_x_ctr = stg.heat_x_ctr = stg.cowl_x_ctr = mean;
    }
    // The handle quads (frame's own height on layer 1) near slot k.
    static std::vector<pt_quad> handles(const std::vector<pt_quad>& q, int k)
    {
        std::vector<pt_quad> out;
        for (const pt_quad& p : q)
            if (p.layer == 1 && std::fabs(p.cx - lever_x(k)) < 12.0f && std::fabs(p.cy - Y0) < 60.0f)
                out.push_back(p);
        return out;
    }
};

// Successive throttle slots work successive engines, starting again after
// the last; the linear handle of the first of several engines has frame 0,
// of the last frame 2, any other and a single engine's frame 1.
TEST_F(PanelLevers, ThrottleSlotsTakeEnginesAndHandleShapesInSlotOrder)
{
    const struct {
        int engines, slots;
        std::vector<int> frames, engine;
    } cases[] = {
        {2, 2, {0, 2}, {0, 1}},
        {3, 3, {0, 1, 2}, {0, 1, 2}},
        {1, 1, {1}, {0}},
        {2, 3, {0, 2, 0}, {0, 1, 0}},
        {4, 4, {0, 1, 1, 2}, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        fresh(c.engines);
        levers(48, c.slots, 6);
        stg.thro_x_ctr = 0.0f;  // no centre column
        const auto q = fl_frame(ct_hover(0, 0));
        for (int k = 0; k < c.slots; k++) {
            const auto h = handles(q, k);
            ASSERT_EQ(h.size(), 1u) << c.engines << " engines, slot " << k;
            EXPECT_EQ(h[0].frame, c.frames[k]) << c.engines << " engines, slot " << k;
            // its shaft, from the handle at the bottom halfway to the middle
            int shafts = 0;
            for (const pt_quad& p : q) {
                // (24 pixels tall, as tall as a layer-2 frame of the fixture)
                if (std::fabs(p.cx - lever_x(k)) > 1.0f || std::fabs(p.cy - Y0) > 60.0f || p.frame < 3) continue;
                shafts++;
                EXPECT_EQ(p.frame, c.frames[k] + 3);
                EXPECT_NEAR(p.cy, Y0 - 36.0f, 0.5f);
                EXPECT_NEAR(p.h, 24.0f, 0.5f);
                EXPECT_NEAR(p.w, PT_FRAME_W, 0.5f);
            }
            EXPECT_EQ(shafts, 1) << c.engines << " engines, slot " << k;
        }
        // a drag on each slot moves its engine alone
        for (int k = 0; k < c.slots; k++) {
            for (int e = 0; e < FLT_ENGINES; e++) flt[0].CONT_thro_ref[e] = 0.0f;
            fl_frame(ct_press(lever_x(k), at_ratio(0.8f)));
            fl_frame(ct_hover(0, 0));
            for (int e = 0; e < c.engines; e++)
                EXPECT_NEAR(flt[0].CONT_thro_ref[e], e == c.engine[k] ? 0.8f : 0.0f, 1e-4f)
                    << c.engines << " engines, slot " << k << ", engine " << e;
        }
    }
}

// Dragging in a family's centre column moves every lever of the family to
// the pointer's height; dragging one lever moves only its engine.
TEST_F(PanelLevers, TheCentreColumnMovesTheWholeFamily)
{
    const struct {
        int code, frames;
        float* field;
        float top, bottom;
    } cases[] = {
        {48, 6, flt[0].CONT_thro_ref, 1.0f, 0.0f},
        {47, 1, flt[0].CONT_thro_ref, 1.0f, 0.0f},
        {50, 2, flt[0].CONT_prop_rsc, 250.0f, 150.0f},
        {52, 2, flt[0].CONT_mixt, 1.0f, 0.0f},
        {53, 1, flt[0].CONT_heat, 0.0f, 1.0f},
        {55, 2, flt[0].CONT_cowl, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        fresh(3);
        veh[0].RSC_redline_PROP = 250.0f;
        veh[0].RSC_mingreen_PROP = 150.0f;
        // the column at the middle lever, pressed beside it
        levers(c.code, 3, c.frames);
        fl_frame(ct_press(lever_x(1) + 12.0f, at_ratio(0.75f)));
        const float want = c.bottom + 0.75f * (c.top - c.bottom);
        for (int e = 0; e < 3; e++) EXPECT_NEAR(c.field[e], want, 1e-3f) << c.code << " engine " << e;
        EXPECT_EQ(mnw.cursor_type, 11);
        // a lever outside the column: its engine alone
        stg.thro_x_ctr = stg.prop_x_ctr = stg.mixt_x_ctr = stg.heat_x_ctr = stg.cowl_x_ctr = 400.0f;
        fl_frame(ct_press(lever_x(2) + 5.0f, at_ratio(0.25f)));
        const float one = c.bottom + 0.25f * (c.top - c.bottom);
        for (int e = 0; e < 3; e++) EXPECT_NEAR(c.field[e], e == 2 ? one : want, 1e-3f) << c.code << " engine " << e;
        // nothing while a menu is open
        mnw.menu_up = 0;
        fl_frame(ct_press(lever_x(0), at_ratio(0.5f)));
        EXPECT_NEAR(c.field[0], want, 1e-3f) << c.code;
    }
}

// Levers drawn at a smaller scale share one column at the family's panel x,
// its width scaled with them.
TEST_F(PanelLevers, TheCentreColumnStandsAtItsPanelPlaceOnScaledLevers)
{
    fresh(4);
    for (int k = 0; k < 4; k++) {
        pt_slot(k, 48, 100.0f + 24.0f * (float)k, Y0, 0.5f);
        pt_strips(k, 6);
    }
    stg.thro_x_ctr = 136.0f;
    fl_frame(ct_press(136.0f + 7.0f, Y0 + 0.5f * 24.0f));  // three quarters up
    for (int e = 0; e < 4; e++) EXPECT_NEAR(flt[0].CONT_thro_ref[e], 0.75f, 1e-3f) << e;
    for (int e = 0; e < 4; e++) flt[0].CONT_thro_ref[e] = 0.0f;
    // past the column's scaled width, on the second lever: that engine alone
    fl_frame(ct_press(128.0f, Y0 + 0.5f * 24.0f));
    for (int e = 0; e < 4; e++) EXPECT_NEAR(flt[0].CONT_thro_ref[e], e == 1 ? 0.75f : 0.0f, 1e-3f) << e;
}

// A quick press low on a reversible throttle in forward leaves it in
// forward at zero throttle; held past the repeat delay the lever enters
// beta and then reverse; forward again when dragged up.
TEST_F(PanelLevers, TheReverseGateHoldsAQuickPressInForward)
{
    fresh(1);
    veh[0].rev_thrust_EQ = 1;
    veh[0].beta_prop_EQ = 1;  // reverse below 0.2, beta to 0.3
    levers(48, 1, 6);
    stg.thro_x_ctr = 0.0f;
    flt[0].CONT_thro_ref[0] = 0.6f;
    fl_frame(ct_press(lever_x(0), at_ratio(0.05f)));
    EXPECT_EQ(flt[0].CONT_prop_mode[0], 1);
    EXPECT_EQ(flt[0].CONT_thro_ref[0], 0.0f);
    fl_frame(ct_hold(lever_x(0), at_ratio(0.05f)));
    EXPECT_EQ(flt[0].CONT_prop_mode[0], 1) << "still within the delay";
    // the handle stands at the forward band's bottom
    auto h = handles(fl_frame(ct_hold(lever_x(0), at_ratio(0.05f))), 0);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_NEAR(h[0].cy, at_ratio(0.3f), 0.6f);

    fl_frame(ct_long(lever_x(0), at_ratio(0.25f)));
    EXPECT_EQ(flt[0].CONT_prop_mode[0], 2);
    EXPECT_EQ(flt[0].CONT_thro_ref[0], 0.0f);
    fl_frame(ct_long(lever_x(0), at_ratio(0.05f)));
    EXPECT_EQ(flt[0].CONT_prop_mode[0], 3);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], (0.2f - 0.05f) / 0.2f * 0.5f, 1e-4f);
    // out of reverse a quick press goes where it points
    fl_frame(ct_press(lever_x(0), at_ratio(0.65f)));
    EXPECT_EQ(flt[0].CONT_prop_mode[0], 1);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.5f, 1e-4f);
}

// Linked throttles: every engine takes the throttle of the one moved, in
// every frame; a centre-column drag gives every engine the propeller mode
// of the lever's engine.
TEST_F(PanelLevers, VectoredAircraftLinkAllThrottles)
{
    fresh(3);
    veh[0].vect_EQ = 1;
    levers(48, 1, 6);  // one lever, engine 0
    stg.thro_x_ctr = 0.0f;
    fl_frame(ct_press(lever_x(0), at_ratio(0.6f)));
    for (int e = 0; e < 3; e++) EXPECT_NEAR(flt[0].CONT_thro_ref[e], 0.6f, 1e-4f) << e;
    flt[0].CONT_thro_ref[2] = 0.1f;
    fl_frame(ct_hover(0, 0));
    EXPECT_NEAR(flt[0].CONT_thro_ref[2], 0.6f, 1e-4f) << "held to the lever's engine";

    fresh(3);
    levers(48, 1, 6);
    flt[0].CONT_prop_mode[1] = flt[0].CONT_prop_mode[2] = 2;
    fl_frame(ct_press(lever_x(0) + 10.0f, at_ratio(0.5f)));
    for (int e = 0; e < 3; e++) EXPECT_EQ(flt[0].CONT_prop_mode[e], 1) << e;
    EXPECT_NEAR(flt[0].CONT_thro_ref[1], 0.0f, 1e-6f) << "the column moves the levers it spans";
}

// The single lever with automatic propeller speed sets throttle and
// propeller request together, and its handle, read back from the
// propeller request, stands where the pointer put it.
TEST_F(PanelLevers, TheAutomaticRpmLeverSetsThrottleAndPropellerTogether)
{
    fresh(1);
    veh[0].auto_rpm_EQ = 1;
    veh[0].prop_type[0] = 1;
    veh[0].throt_max_FWD = 1.2f;
    veh[0].auto_omega_idle = 100.0f;
    veh[0].auto_omega_open = 200.0f;
    veh[0].auto_omega_fire = 300.0f;  // full throttle at half the travel
    veh[0].RSC_mingreen_ENGN = veh[0].RSC_mingreen_PROP = 100.0f;
    veh[0].RSC_redline_PROP = 300.0f;
    levers(47, 1, 1);
    stg.thro_x_ctr = 0.0f;
    for (float r : {0.25f, 0.5f, 0.75f}) {
        const auto h = handles(fl_frame(ct_press(lever_x(0), at_ratio(r))), 0);
        EXPECT_NEAR(flt[0].CONT_thro_ref[0], 1.2f * fltmin2(r / 0.5f, 1.0f), 1e-3f) << r;
        EXPECT_NEAR(flt[0].CONT_prop_rsc[0], 100.0f + 200.0f * r, 0.05f) << r;
        ASSERT_EQ(h.size(), 1u);
        EXPECT_NEAR(h[0].cy, at_ratio(r), 0.6f) << r;
    }
}

// Speed brakes: steps of 0.5 on a powered aircraft whoever set the request,
// the armed -0.5 only where touchdown arming is fitted, any value on a
// glider; the handle drags from -0.5 at the top to 1 at the bottom.
TEST_F(PanelLevers, SpeedBrakesStepByHalvesWithEngines)
{
    const struct {
        int code, engines, armed;
        float rqst, want;
    } cases[] = {
        {56, 2, 0, 0.24f, 0.0f},
        {56, 2, 0, 0.25f, 0.5f},
        {57, 2, 0, 0.8f, 1.0f},
        {56, 1, 0, -0.5f, 0.0f},
        {56, 1, 1, -0.5f, -0.5f},
        {56, 1, 1, -0.25f, -0.5f},
        {57, 1, 1, -0.2f, 0.0f},
        {56, 1, 0, 1.7f, 1.0f},
        {56, 0, 0, 0.37f, 0.37f},
        {57, 0, 0, -0.3f, 0.0f},
        {56, 0, 1, -0.3f, -0.3f},
        {56, 0, 0, 1.2f, 1.0f},
    };
    for (const auto& c : cases) {
        fresh(c.engines);
        veh[0].sbrk_on_td_EQ = c.armed;
        levers(c.code, 1, 2);
        flt[0].sbrk_rqst = c.rqst;
        fl_frame(ct_hover(0, 0));
        EXPECT_FLOAT_EQ(flt[0].sbrk_rqst, c.want) << c.code << " engines " << c.engines << " from " << c.rqst;
    }
    fresh(0);
    veh[0].sbrk_on_td_EQ = 1;
    levers(56, 1, 2);
    fl_frame(ct_press(lever_x(0), at_ratio(0.5f)));
    EXPECT_NEAR(flt[0].sbrk_rqst, 0.25f, 1e-4f);
    fl_frame(ct_hold(lever_x(0), at_ratio(1.0f)));
    EXPECT_NEAR(flt[0].sbrk_rqst, -0.5f, 1e-4f);
}

// The thrust-vector handle stands at the request, its indicator at the
// achieved ratio; the range limits read in whole degrees with leading
// zeros blanked and a dash before a negative limit.
TEST_F(PanelLevers, ThrustVectorShowsRequestAchievedAndRange)
{
    const struct {
        float lo, hi;
        std::vector<int> lo_cells, hi_cells;  // left to right
    } cases[] = {
        {0.0f, 0.0f, {14, 14, 14}, {14, 14, 14}},
        {-10.7f, 120.0f, {12, 14, 1, 0}, {1, 2, 0}},
        {-0.5f, 9.9f, {12, 14, 14, 14}, {14, 14, 9}},
    };
    for (const auto& c : cases) {
        fresh(1);
        levers(59, 1, 3);
        veh[0].vect_min_disc = c.lo;
        veh[0].vect_max_disc = c.hi;
        flt[0].vect_rqst = 0.25f;
        flt[0].vect_rat = 0.75f;
        const auto q = fl_frame(ct_hover(0, 0));
        // the cells: a third of layer 4's height
        std::vector<pt_quad> lo, hi;
        for (const pt_quad& p : q) {
            if (std::fabs(p.h - PT_LAYER_H[4] / 3.0f) > 0.5f) continue;
            if (std::fabs(p.cy + 6.0f - p.h * 0.5f - (Y0 - 30.0f)) < 0.6f) lo.push_back(p);
            if (std::fabs(p.cy + 6.0f - p.h * 0.5f - (Y0 + 30.0f)) < 0.6f) hi.push_back(p);
        }
        auto cells = [](std::vector<pt_quad> v) {
            std::sort(v.begin(), v.end(), [](const pt_quad& a, const pt_quad& b) { return a.cx < b.cx; });
            std::vector<int> out;
            for (const pt_quad& p : v) out.push_back(p.frame);
            return out;
        };
        EXPECT_EQ(cells(lo), c.lo_cells) << c.lo;
        EXPECT_EQ(cells(hi), c.hi_cells) << c.hi;
        // indicator: frame 2 at x 19 between its heights; handle at x -1
        const auto ind = ct_at(q, lever_x(0) + 19.0f, Y0 - 30.0f + 0.75f * 60.0f, 1, 1.0f);
        ASSERT_EQ(ind.size(), 1u);
        EXPECT_EQ(ind[0].frame, 2);
        const auto han = ct_at(q, lever_x(0) - 1.0f, at_ratio(0.75f), 1, 1.0f);
        ASSERT_EQ(han.size(), 1u) << "the handle: request 0.25 from the top";
        EXPECT_EQ(han[0].frame, 0);
    }
}

// One collective moves every rotor, each within its own pitch range; a
// sweep or displacement handle writes its own request; flat calibrations
// put a dragged handle at the middle of its range.
TEST_F(PanelLevers, CollectiveAndSingleHandlesFollowThePointer)
{
    fresh(3);
    veh[0].prop_type[0] = veh[0].prop_type[2] = 3;
    veh[0].min_pitch[0] = 0.0f;
    veh[0].max_pitch[0] = 10.0f;
    veh[0].min_pitch[2] = 4.0f;
    veh[0].max_pitch[2] = 20.0f;
    veh[0].min_pitch[1] = 0.0f;
    veh[0].max_pitch[1] = 30.0f;
    flt[0].POINT_pitch_deg_ref[1] = 7.0f;
    levers(60, 1, 2);
    fl_frame(ct_press(lever_x(0), at_ratio(0.25f)));
    EXPECT_NEAR(flt[0].POINT_pitch_deg_ref[0], 7.5f, 1e-3f);
    EXPECT_NEAR(flt[0].POINT_pitch_deg_ref[2], 16.0f, 1e-3f);
    EXPECT_EQ(flt[0].POINT_pitch_deg_ref[1], 7.0f) << "not a rotor";
    fl_frame(ct_hold(lever_x(0), at_ratio(1.1f)));  // past the end, within the column
    EXPECT_NEAR(flt[0].POINT_pitch_deg_ref[0], 0.0f, 1e-3f);
    EXPECT_NEAR(flt[0].POINT_pitch_deg_ref[2], 4.0f, 1e-3f);

    const struct {
        int code;
        float* field;
        float at_bottom, at_top;
    } cases[] = {
        {58, &flt[0].swdi_rqst, 1.0f, 0.0f},
        {458, &flt[0].swdi_rqst, 1.0f, 0.0f},
        {61, &flt[0].disp_rat, 0.0f, 1.0f},
        {59, &flt[0].vect_rqst, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        fresh(1);
        levers(c.code, 1, 3);
        fl_frame(ct_press(lever_x(0) + 14.0f, at_ratio(0.2f)));
        EXPECT_NEAR(*c.field, c.at_bottom + 0.2f * (c.at_top - c.at_bottom), 1e-4f) << c.code;
        // a flat calibration: the middle while dragged
        cus_dat_1[c.code] = cus_dat_2[c.code] = 0.0f;
        fl_frame(ct_hold(lever_x(0), Y0 + 3.0f));
        EXPECT_NEAR(*c.field, 0.5f, 1e-4f) << c.code;
    }
    // and the throttle reads a flat travel as half-way
    fresh(1);
    levers(47, 1, 1);
    stg.thro_x_ctr = 0.0f;
    cus_dat_1[47] = cus_dat_2[47] = 5.0f;
    fl_frame(ct_press(lever_x(0), Y0 + 5.0f));
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], 0.5f, 1e-4f);
    EXPECT_TRUE(std::isfinite(flt[0].CONT_thro_ref[0]));
}

// A travel given top end first (the collective, raised for pitch) takes the
// pointer as one given bottom first does, over its whole length and a
// little past either end; the height maps to the setting the same way.
TEST_F(PanelLevers, LeverTakesThePointerWhicheverEndItsTravelStartsAt)
{
    const struct {
        float first, second;  // the travel's two heights, slot pixels
        float ratio;          // the pointer's share of the travel from the bottom
        float want;           // pitch, degrees, on a 0 ... 10 rotor
    } rows[] = {
        {48.0f, -48.0f, 0.9f, 9.0f},
        {48.0f, -48.0f, 1.05f, 10.0f},
        {48.0f, -48.0f, 0.25f, 2.5f},
        {48.0f, -48.0f, -0.05f, 0.0f},
        {-48.0f, 48.0f, 0.25f, 7.5f},
        {-48.0f, 48.0f, 1.05f, 0.0f},
    };
    for (const auto& r : rows) {
        fresh(1);
        veh[0].prop_type[0] = 3;
        veh[0].min_pitch[0] = 0.0f;
        veh[0].max_pitch[0] = 10.0f;
        flt[0].POINT_pitch_deg_ref[0] = 5.0f;
        levers(60, 1, 2);
        cus_dat_1[60] = r.first;
        cus_dat_2[60] = r.second;
        fl_frame(ct_press(lever_x(0), at_ratio(r.ratio)));
        EXPECT_NEAR(flt[0].POINT_pitch_deg_ref[0], r.want, 1e-3f)
            << "travel " << r.first << " to " << r.second << ", pointer at " << r.ratio;
    }
}

}  // namespace
