// Airspeed, Mach and vertical-speed needles: the preset law, the adaptive
// dials, the maximum-speed needle, the tapes and drums.
#include <gtest/gtest.h>

#include <map>

#include "records/rec_stg.h"
#include "tests/panel/gauges/gauge_test_support.h"

namespace {

// Puts speeds and limits into the globals, lets update_eng_asi draw the gauge that ins_type names,
// and checks the needle angles, drum values and tape values that come out. The fixture starts on
// code 74 and gives the drum and tape routines empty hooks, so their calls are recorded with their
// arguments. needles() captures one drawing and returns its angles keyed by frame, 0 being the
// indicated value, so the globals have to be set before it is called.
class GaugeAsi : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!gt_fresh(74)) GTEST_SKIP() << "no display";
        veh[0].Vso_kts = 48.0f;
        veh[0].Vne_kts = 163.0f;
        con.lcl_a = 340.0f;
        con.lcl_sig = 1.0f;
        // the drums and tapes are only recorded
        for (const char* n : {"plot_solid_0_10_vert", "plot_solid_tape_vert"})
            panel_calls.hooks[n] = [](const pc_call&) {};
    }
    // alert_trial outlives the fixture; left at 1 it would keep later tests in trial mode.
    void TearDown() override { alert_trial = 0; }
    // Needle angles by frame of the current slot's gauge.
    static std::map<int, float> needles()
    {
        std::map<int, float> out;
        // Two needles of one frame would leave one entry, the later one, so size() counts distinct
        // frames.
        for (const pt_quad& q : gt_needles(fb_capture([] { update_eng_asi(0, 0); })))
            out[q.frame] = gt_deg(q.angle);
        return out;
    }
};

TEST_F(GaugeAsi, PresetLawsTurnTheNeedleByTheirBreakpoints)
{
    struct Case {
        int type;
        float v, ang;
    } cases[] = {
        {74, 40, 30},
        {74, 120, 206},
        {74, 200, 320},
        {74, 250, 360},
        {74, 0, 0},
        {75, 60, 42},
        {75, 140, 172},
        {76, 60, 26},
        {77, 200, 180},
        {78, 0, 0},
        {78, 30, 0},
        {78, 60, 0},
        {79, 60, 0},
        {527, 60, 0},
        {527, 250, 244.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(asi_to_ang(c.type, c.v), c.ang, 0.05f) << c.type << " at " << c.v;
}

TEST_F(GaugeAsi, APresetLawForAnotherCodeIsAFatalError)
{
    // In trial mode the message can be read from alert_trial_verdict and the loop runs on after
    // the fatal error.
    alert_trial = 1;
    for (int code : {80, 440, -1, 999}) {
        // Emptied for each code, or the message of the code before would satisfy the check.
        alert_trial_verdict.clear();
        asi_to_ang(code, 100.0f);
        EXPECT_EQ(alert_trial_verdict.rfind("Bad asi_to_ang ins_type!", 0), 0u) << code;
    }
}

TEST_F(GaugeAsi, NeedlesOfPresetAndAdaptiveDialsInKnotsOrMiles)
{
    struct Case {
        int type, kts;
        float v, ang;
    } cases[] = {
        {74, 1, 120, 206},
        {74, 0, 120, 206},  // 120 mph feeds the same law
        {80, 1, 120, 198},
        {85, 1, 30, 0},
        {85, 1, 180, 330},
        {80, 0, 110, 330.0f * (110 - 40) / (210 - 40)},
    };
    // Without a Mach limit there is no second needle, which the size of 1 below relies on.
    veh[0].Mmo = 0.0f;
    for (const Case& c : cases) {
        ins_type = c.type;
        veh[0].asi_is_kts = c.kts;
        // The input is in knots even for a dial in miles: 120 mph goes in as about 104.3 kt and
        // must read as 120 again.
        flt[0].v_ind_kts = c.kts ? c.v : c.v / con.nm_to_sm;
        const auto n = needles();
        ASSERT_EQ(n.size(), 1u) << c.type;
        EXPECT_NEAR(n.at(0), c.ang, 0.1f) << c.type << " at " << c.v;
    }
}

TEST_F(GaugeAsi, TheMaximumSpeedNeedleNeedsAMachLimit)
{
    flt[0].v_ind_kts = 100.0f;
    veh[0].Mmo = 0.0f;
    EXPECT_EQ(needles().count(1), 0u);
    // low down the Mach limit lies beyond Vne: the needle sits on Vne
    veh[0].Mmo = 0.8f;
    auto n = needles();
    ASSERT_EQ(n.count(1), 1u);
    EXPECT_NEAR(n.at(1), asi_to_ang(74, 163.0f), 0.1f);
    // high up it comes below: Mmo x a x sqrt(sigma) in knots
    con.lcl_a = 300.0f;
    con.lcl_sig = 0.09f;
    ins_type = 80;
    n = needles();
    const float kts = 0.8f * 300.0f * 0.3f * con.msctokts;  // 140 kt
    // The 140 kt lie 110 above the dial's start at 30, and 2.2 degrees a knot make that about 242
    // degrees.
    EXPECT_NEAR(n.at(1), 330.0f * (kts - 30.0f) / 150.0f, 0.1f);
    // the Mach dial reads Mach numbers
    ins_type = 86;
    flt[0].Mach = 0.45f;
    n = needles();
    EXPECT_NEAR(n.at(0), 330.0f * 0.45f / 0.9f, 0.1f);
    EXPECT_NEAR(n.at(1), 330.0f * 0.8f / 0.9f, 0.1f);
}

TEST_F(GaugeAsi, DigitalDialsRollTheirDrumsAndTapesGetTheirValues)
{
    veh[0].asi_is_kts = 0;
    flt[0].v_ind_kts = 100.0f;
    flt[0].Mach = 0.6f;
    // 100 kt are about 115 mph, so a drum fed with unconverted knots would fail the check.
    const float mph = 100.0f * con.nm_to_sm;
    struct Case {
        int type;
        const char* routine;
        float y, v;
    } cases[] = {
        {77, "plot_solid_0_10_vert", -22, mph},
        {79, "plot_solid_0_10_vert", -20, mph},
        {81, "plot_solid_0_10_vert", -20, mph},
        {83, "plot_solid_0_10_vert", -23, mph},
        {85, "plot_solid_0_10_vert", -21, mph},
        {87, "plot_solid_tape_vert", 0, mph},
        {88, "plot_solid_tape_vert", 0, 0.6f},
    };
    for (const Case& c : cases) {
        panel_calls.calls.clear();
        ins_type = c.type;
        fb_capture([] { update_eng_asi(0, 0); });
        const auto calls = panel_calls.named(c.routine);
        ASSERT_EQ(calls.size(), 1u) << c.type;
        EXPECT_EQ(calls[0].args[1], c.y);
        EXPECT_NEAR(calls[0].args[2], c.v, 1e-3f);
        if (c.type < 87) {
            EXPECT_EQ(calls[0].args[3], 3.0f);  // three digits
        }
    }
    for (int plain : {74, 80, 84}) {
        panel_calls.calls.clear();
        ins_type = plain;
        fb_capture([] { update_eng_asi(0, 0); });
        EXPECT_TRUE(panel_calls.named("plot_solid_0_10_vert").empty()) << plain;
    }
}

TEST_F(GaugeAsi, VerticalSpeedNeedleBugAndStop)
{
    ins_type = 440;
    nav.vvi_hold_fpm = 1000.0f;
    struct Case {
        float fpm, ang;
    } cases[] = {{0, 270}, {2000, 70}, {3500, 70}, {-2000, 110}, {-9000, 110}, {500, 310}};
    for (const Case& c : cases) {
        // The dial turns 0.08 degrees per fpm from 270 at rest: 500 gives 310, and 2000 gives 430,
        // which is 70. Anything beyond 2000 either way stays at that stop.
        flt[0].vvi_ind_fpm = c.fpm;
        const auto n = needles();
        ASSERT_EQ(n.size(), 3u);
        EXPECT_NEAR(n.at(0), c.ang, 0.05f) << c.fpm;
        EXPECT_NEAR(n.at(2), 350.0f, 0.05f);  // the hold bug at +1000
        EXPECT_NEAR(n.at(1), 270.0f, 0.05f);  // the fixed part at -90
    }
    // the electronic one: 210 ... 330 degrees, only with avionics power
    ins_type = 584;
    flt[0].vvi_ind_fpm = 1000.0f;
    auto prims = fb_capture([] { update_eng_asi(0, 0); });
    int covers = 0;
    for (const pt_quad& q : pt_quads(prims)) covers += q.layer == 3;
    EXPECT_EQ(covers, 1);
    // This sweep is narrower, 0.03 degrees per fpm around 270, so 1000 fpm add 30 degrees.
    EXPECT_NEAR(needles().at(0), 300.0f, 0.05f);
    stg.avionics = 0;
    EXPECT_TRUE(fb_capture([] { update_eng_asi(0, 0); }).empty());
}

}  // namespace
