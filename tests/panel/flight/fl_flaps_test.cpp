// The flap handle held on the aircraft's detents, and the flap indicators
// and lights, all without electrical power.
#include "panel/panel.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "sim/sim.h"
#include "tests/panel/flight/fl_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

class PanelFlaps : public ::testing::Test {
protected:
    // The handle quads of a slot at scale `size`: frame 0, a layer-1 height.
    static std::vector<pt_quad> handle(const std::vector<pt_quad>& q, float size)
    {
        std::vector<pt_quad> out;
        for (const pt_quad& p : q)
            if (p.frame == 0 && std::fabs(p.h - PT_LAYER_H[1] * size) < 0.75f) out.push_back(p);
        return out;
    }
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        fl_power(false);
    }
    // Slot 0 of `code` at (100, 100): a handle travelling from 48 above
    // (flaps up) to 48 below (full), or a round gauge from -60 to 60 degrees.
    static void panel_of(int code, std::initializer_list<float> detents, float size = 1.0f)
    {
        pt_fresh_panel();
        fl_power(false);
        pt_slot(0, code, 100.0f, 100.0f, size);
        pt_strips(0, 2);
        cus_dat_1[code] = (code == 453) ? -60.0f : -48.0f;
        cus_dat_2[code] = (code == 453) ? 60.0f : 48.0f;
        int n = 0;
        for (float d : detents) veh[0].flap_dn[n++] = d;
        veh[0].flap_detents = n - 1;
    }
};

// A handle puts the request on the nearest detent (the lower on a tie) and
// keeps it there; without a spread of detents it holds the middle.
TEST_F(PanelFlaps, HandleHoldsTheRequestOnTheNearestDetent)
{
    const struct {
        std::initializer_list<float> detents;
        float rqst, want;
    } cases[] = {
        {{0, 10, 20, 40}, 0.37f, 0.25f},
        {{0, 10, 20, 40}, 0.38f, 0.5f},
        {{0, 10, 20, 40}, 0.125f, 0.0f},
        {{0, 10, 20, 40}, 0.76f, 1.0f},
        {{0, 10, 20, 40}, 1.4f, 1.0f},
        {{0, 10, 20, 40}, -0.3f, 0.0f},
        {{0, 10, 20, 40}, 0.25f, 0.25f},
        // detents measured from the first one's deflection
        {{5, 15, 25}, 0.4f, 0.5f},
        // one detent, or first and last alike: the middle
        {{0}, 0.0f, 0.5f},
        {{30}, 1.0f, 0.5f},
        {{10, 20, 10}, 0.9f, 0.5f},
    };
    for (int code : {62, 63, 64}) {
        for (const auto& c : cases) {
            panel_of(code, c.detents);
            flt[0].flap_rqst = c.rqst;
            fl_frame(ct_hover(0, 0));
            EXPECT_FLOAT_EQ(flt[0].flap_rqst, c.want) << code << " from " << c.rqst;
            // the snap is stable
            for (int k = 0; k < 3; k++) fl_frame(ct_hover(0, 0));
            EXPECT_FLOAT_EQ(flt[0].flap_rqst, c.want) << code << " later";
        }
    }
    // two handles on one panel agree
    panel_of(62, {0, 10, 20, 40});
    pt_slot(1, 64, 300.0f, 100.0f);
    cus_dat_1[64] = -30.0f;
    cus_dat_2[64] = 30.0f;
    flt[0].flap_rqst = 0.62f;
    fl_frame(ct_hover(0, 0));
    EXPECT_FLOAT_EQ(flt[0].flap_rqst, 0.5f);
}

// Dragged, the request follows the pointer's height within the column and
// drops onto a detent at once, while the handle is drawn under the pointer;
// let go, the handle stands at the detent. A scaled slot maps its own
// pixels.
TEST_F(PanelFlaps, DraggingTheHandleSetsTheRequestByHeight)
{
    for (float size : {1.0f, 0.5f}) {
        panel_of(62, {0, 10, 20, 40}, size);
        flt[0].flap_rqst = 0.0f;
        // press 9.6 slot pixels below the middle: 0.6 of the travel
        const float y = 100.0f - 9.6f * size;
        auto q = handle(fl_frame(ct_press(100.0f + 5.0f * size, y)), size);
        EXPECT_FLOAT_EQ(flt[0].flap_rqst, 0.5f) << size;
        EXPECT_EQ(mnw.cursor_type, 11);
        ASSERT_FALSE(q.empty());
        EXPECT_NEAR(q.back().cy, y, 0.6f) << "handle under the pointer, size " << size;
        // dragged up past the top end: flaps up, within the travel
        q = handle(fl_frame(ct_hold(100.0f, 100.0f + 57.0f * size)), size);
        EXPECT_FLOAT_EQ(flt[0].flap_rqst, 0.0f);
        ASSERT_FALSE(q.empty());
        EXPECT_NEAR(q.back().cy, 100.0f + 48.0f * size, 0.6f);
        // to the second detent and let go
        fl_frame(ct_hold(100.0f, 100.0f - 0.0f * size));
        q = handle(fl_frame(ct_hover(100.0f, 100.0f)), size);
        EXPECT_FLOAT_EQ(flt[0].flap_rqst, 0.5f);
        ASSERT_FALSE(q.empty());
        EXPECT_NEAR(q.back().cy, 100.0f, 0.6f);
    }
    // held beside the column, or under an open menu: nothing moves
    panel_of(62, {0, 10, 20, 40});
    flt[0].flap_rqst = 0.0f;
    fl_frame(ct_press(116.0f, 60.0f));
    EXPECT_EQ(flt[0].flap_rqst, 0.0f);
    mnw.menu_up = 1;
    fl_frame(ct_press(100.0f, 60.0f));
    EXPECT_EQ(flt[0].flap_rqst, 0.0f);
}

// The indicators follow the achieved flaps: the linear pointer from the top
// end (up) to the bottom end (full), the round needle between its two
// angles, or on the aircraft's own flap scale.
TEST_F(PanelFlaps, IndicatorsShowTheAchievedFlaps)
{
    for (float rat : {0.0f, 0.25f, 1.0f}) {
        panel_of(65, {0, 10, 40});
        flt[0].flap_rat = rat;
        const auto q = ct_at(fl_frame(ct_hover(0, 0)), 100, 100, 1, 60);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_NEAR(q[0].cy, 100.0f + 48.0f - rat * 96.0f, 0.6f) << rat;
        EXPECT_NEAR(q[0].cx, 100.0f, 0.6f);
    }
    const struct {
        int use;
        float lo_val, hi_val, lo_ang, hi_ang;
        float rat, want;
    } cases[] = {
        {0, 0, 0, 0, 0, 0.0f, -60.0f},
        {0, 0, 0, 0, 0, 0.5f, 0.0f},
        {0, 0, 0, 0, 0, 1.0f, 60.0f},
        {0, 0, 0, 0, 0, 1.5f, 60.0f},
        {1, 0.0f, 0.5f, 0.0f, 90.0f, 0.25f, 45.0f},
        {1, 0.0f, 0.5f, 0.0f, 90.0f, 0.9f, 90.0f},
        // a scale of no span shows its middle
        {1, 0.3f, 0.3f, 10.0f, 50.0f, 0.9f, 30.0f},
    };
    for (const auto& c : cases) {
        panel_of(453, {0, 10, 40});
        veh[0].cus_rnd_use[22] = c.use;
        veh[0].cus_rnd_lo_val[22] = c.lo_val;
        veh[0].cus_rnd_hi_val[22] = c.hi_val;
        veh[0].cus_rnd_lo_ang[22] = c.lo_ang;
        veh[0].cus_rnd_hi_ang[22] = c.hi_ang;
        flt[0].flap_rat = c.rat;
        const auto q = ct_at(fl_frame(ct_hover(0, 0)), 100, 100, 1, 10);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_NEAR(std::remainder(q[0].angle - c.want, 360.0f), 0.0f, 0.05f) << c.use << " " << c.rat;
    }
}

// Transit while achieved and requested flaps differ by more than 0.001; up,
// approach (detent 1's share of the last deflection) and down within 0.001
// of their positions; a last deflection of 0 leaves approach dark.
TEST_F(PanelFlaps, LightsShowTransitUpApproachAndDown)
{
    const struct {
        int code;
        std::initializer_list<float> detents;
        float rat, rqst;
        int lit;
    } cases[] = {
        {601, {0, 10, 40}, 0.5f, 0.5f, 0},
        {601, {0, 10, 40}, 0.5f, 0.5009f, 0},
        {601, {0, 10, 40}, 0.5f, 0.502f, 1},
        {601, {0, 10, 40}, 0.3f, 0.0f, 1},
        {602, {0, 10, 40}, 0.0f, 0.0f, 1},
        {602, {0, 10, 40}, 0.0009f, 0.0f, 1},
        {602, {0, 10, 40}, 0.002f, 0.0f, 0},
        {603, {0, 10, 40}, 0.25f, 0.25f, 1},
        {603, {0, 10, 40}, 0.2509f, 0.25f, 1},
        {603, {0, 10, 40}, 0.252f, 0.25f, 0},
        // measured from no deflection, not from detent 0
        {603, {5, 10, 40}, 0.25f, 0.25f, 1},
        {603, {5, 10, 40}, 0.142857f, 0.0f, 0},
        {603, {0, 10, 0}, 0.0f, 0.0f, 0},
        {604, {0, 10, 40}, 1.0f, 1.0f, 1},
        {604, {0, 10, 40}, 0.998f, 1.0f, 0},
    };
    for (const auto& c : cases) {
        panel_of(c.code, c.detents);
        flt[0].flap_rat = c.rat;
        flt[0].flap_rqst = c.rqst;
        const auto q = ct_at(fl_frame(ct_hover(0, 0)), 71, 100, 1, 2);
        ASSERT_EQ(q.size(), 1u) << c.code;
        EXPECT_EQ(q[0].frame, c.lit) << c.code << " at " << c.rat << " for " << c.rqst;
    }
}

}  // namespace
