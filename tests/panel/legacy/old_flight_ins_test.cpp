// The legacy radio-navigation indicators and small gauges: what they draw
// and the settings their buttons and knobs write, from the recorded plotter
// calls.
#include <gtest/gtest.h>

#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/legacy/legacy.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/panel/legacy/old_gauge_support.h"

namespace old_flight_ins_test {

extern "C" {
void __real__Z14OLD_update_AOAv();
void __real__Z17OLD_update_rocketiif(int, int, float);
void __real__Z22OLD_update_cabin_pressv();
void __real__Z21OLD_update_water_quanv();
void __real__Z25OLD_update_but_knots_machi(int);
void __real__Z17OLD_update_VOR_GSi(int);
void __real__Z18OLD_update_RMI_ADFv();
void __real__Z19OLD_update_airspeedv();
void __real__Z19OLD_update_altitudev();
void __real__Z14OLD_update_VVIv();
}

namespace {

class LegacyFlightIns : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!og_fresh(0)) GTEST_SKIP() << "no display";
        // A frame of one second makes the movement in one draw equal the rate per second; tests
        // that need a shorter step set their own.
        mnw.prd_FM = 1.0f;
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.menu_up = -1;
        // The pointer is parked far outside the gauge at (200, 300), so a button or knob reacts
        // only in tests that move it there.
        mnw.mx = mnw.my = -1000.0f;
    }
    // The mouse state and the instrument size are globals, so whatever a test leaves in them would
    // otherwise reach the next one.
    void TearDown() override
    {
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        ins_size = 1.0f;
    }
};

// Draws one gauge with its origin at (200, 300). The record is replaced first, so what a test
// reads afterwards comes from this draw alone; any hooks set in panel_calls are lost with it.
void run(int type, const std::function<void()>& body)
{
    ins_type = type;
    mnw.win_x = 200.0f;
    mnw.win_y = 300.0f;
    panel_calls = panel_calls_struct{};
    fb_capture(body);
}

// The pieces of the recorded handle calls, in order.
std::vector<int> handles()
{
    std::vector<int> out;
    for (const pc_call& c : panel_calls.named("OLD_plot_INS_handle")) out.push_back((int)c.args[2]);
    return out;
}

// Offsets are from the gauge origin that run() and capture() use, so the three must keep the same
// (200, 300). The click stays set until a test clears it, so later draws see it too.
void click_at(float x, float y)
{
    mnw.mx = 200.0f + x;
    mnw.my = 300.0f + y;
    mnw.mouse_clicked = 1;
}

void rmi(int type)
{
    run(type, [] { __real__Z18OLD_update_RMI_ADFv(); });
}

float needle(int kind)
{
    // With no needle of this kind the result is NAN, which fails any EXPECT_NEAR or
    // EXPECT_FLOAT_EQ instead of passing as a plausible angle.
    const auto n = og_needles(kind);
    return n.empty() ? NAN : n.back();
}

}  // namespace

// ---------------------------------------------------------------------------
// VOR indicators, ADFs and RMIs
// ---------------------------------------------------------------------------

TEST_F(LegacyFlightIns, VorFlagsNeedlesAndKnob)
{
    nav.ntf[0] = 0;
    nav.nav_type[0] = 3;
    // One dot each way, at 18 degrees a dot: the expected angles are 180 - 18 = 162 and 90 - 18 =
    // 72.
    nav.hdef_dots[0] = 1.0f;
    nav.vdef_dots[0] = -1.0f;
    run(482, [] { __real__Z17OLD_update_VOR_GSi(0); });
    EXPECT_EQ(handles(), (std::vector<int>{2, 4})) << "NAV flag of receiver 0 and the glide-slope flag";
    auto n = og_needles(48);
    ASSERT_EQ(n.size(), 2u);
    EXPECT_FLOAT_EQ(n[0], 162.0f) << "18 degrees a dot";
    EXPECT_FLOAT_EQ(n[1], 72.0f);
    EXPECT_EQ(panel_calls.named("OLD_update_rhe").size(), 1u);

    nav.ntf[1] = 1;
    nav.nav_type[1] = 4;
    // The bad deflection must not reach the plotter: the needle is still drawn, but at a finite
    // angle.
    nav.hdef_dots[1] = NAN;  // from a plug-in
    run(481, [] { __real__Z17OLD_update_VOR_GSi(1); });
    EXPECT_EQ(handles(), (std::vector<int>{1}));
    EXPECT_TRUE(panel_calls.named("OLD_update_rhe").empty()) << "480 and 481 have no knob";
    const auto needles = panel_calls.named("OLD_plot_INS_needle");
    ASSERT_FALSE(needles.empty());
    EXPECT_TRUE(std::isfinite(needles[0].args[0]));
}

TEST_F(LegacyFlightIns, RmiNeedlesTurnAtALimitedRateOnlyOnTheirSource)
{
    nav.RMIsel = 0;
    nav.nav_type[0] = 3;
    // A frame of no length draws the needle without moving it. The angle is kept between draws, so
    // the test reads where it stands instead of assuming a start.
    mnw.prd_FM = 0.0f;
    rmi(151);
    const float start = needle(16);
    ASSERT_TRUE(std::isfinite(start));
    // The target is 90 degrees ahead, twice what a one-second frame allows, so the needle must
    // stop halfway.
    nav.rel_crs[0] = start + 90.0f;
    mnw.prd_FM = 1.0f;
    rmi(151);
    EXPECT_NEAR(needle(16), std::fmod(start + 45.0f, 360.0f), 0.01f) << "45 degrees a second at most";

    // The needle is still 45 degrees short of its target here, so one that went on following would
    // show a change.
    nav.nav_type[0] = 2;  // not a VOR: the needle holds
    const float held = needle(16);
    rmi(151);
    EXPECT_FLOAT_EQ(needle(16), held);

    // two instruments of one source advance it twice a frame
    nav.nav_type[0] = 3;
    // Each draw of half a second may turn 22.5 degrees, and 151 and 154 share the same needle
    // angle, so the second draw ends 45 degrees on.
    nav.rel_crs[0] = held + 90.0f;
    mnw.prd_FM = 0.5f;
    rmi(151);
    rmi(154);
    EXPECT_NEAR(std::fmod(needle(16) - held + 360.0f, 360.0f), 45.0f, 0.01f);

    nav.RMIsel = 3;
    rmi(151);
    EXPECT_TRUE(panel_calls.named("OLD_plot_INS_needle").empty()) << "no source, no needle";
}

TEST_F(LegacyFlightIns, TwoNeedleRmiButtonsLampsAndDme)
{
    nav.RMI_L_adf = 2;
    nav.RMI_R_adf = 1;
    rmi(156);
    EXPECT_TRUE(og_needles(16).empty()) << "a left selector of 2 shows no left needle";
    EXPECT_EQ(og_needles(17).size(), 1u);
    EXPECT_EQ(handles(), (std::vector<int>{5}));
    // sides whose source is not NAV read dashes in colour 44
    const auto strings = panel_calls.named("OLD_OGL_string");
    ASSERT_EQ(strings.size(), 2u);
    for (const pc_call& c : strings) {
        EXPECT_EQ(og_text(c, 5), "---");
        EXPECT_EQ((int)c.args[0], 44);
    }
    EXPECT_FLOAT_EQ(strings[1].args[1], 44.0f);

    nav.has_dme[0] = 1;
    // The distance is beyond what the read-out shows; 150 must appear as 99.
    nav.dme_dist_nm[0] = 150.0f;
    click_at(-55.0f, -58.0f);
    rmi(156);
    EXPECT_EQ(nav.RMI_L_adf, 0) << "a click on a selector of 2 sets NAV";
    const auto numbers = panel_calls.named("OLD_OGL_number");
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_FLOAT_EQ(numbers[0].args[3], 99.0f);
}

TEST_F(LegacyFlightIns, SlavedCardsFreezeWithoutPowerOrInverter)
{
    flt[0].psi_ind_mag[1] = 123.0f;
    stg.inverter[0] = 1;
    flt[0].fail_stat[50] = 0;
    rmi(142);
    EXPECT_FLOAT_EQ(nav.CARD_mag[0], 123.0f);
    // The heading stays at 200 for the rest of the test, so a card still at 123 proves it was
    // held, first for want of an inverter and then, with the inverter back, for want of supply.
    flt[0].psi_ind_mag[1] = 200.0f;
    stg.inverter[0] = stg.inverter[1] = 0;
    rmi(142);
    EXPECT_FLOAT_EQ(nav.CARD_mag[0], 123.0f);
    stg.inverter[0] = 1;
    og_supply(0.05f);
    rmi(142);
    EXPECT_FLOAT_EQ(nav.CARD_mag[0], 123.0f);
}

// ---------------------------------------------------------------------------
// Small gauges
// ---------------------------------------------------------------------------

TEST_F(LegacyFlightIns, AngleOfAttackFadesBelowOneMetrePerSecond)
{
    flt[0].V_msc = 0.5f;
    flt[0].alpha = 10.0f;
    run(89, [] { __real__Z14OLD_update_AOAv(); });
    const auto tape = panel_calls.named("OLD_plot_clear_tape");
    ASSERT_EQ(tape.size(), 1u);
    EXPECT_FLOAT_EQ(tape[0].args[7], 1.25f);
    run(378, [] { __real__Z14OLD_update_AOAv(); });
    // 90 - 6 x 2.5 = 75 degrees, well short of the deflection that the same alpha of 10 would give
    // without the fade.
    EXPECT_FLOAT_EQ(needle(35), 90.0f - 6.0f * 2.5f);
}

TEST_F(LegacyFlightIns, ApproachIndexerLampsAndWindow)
{
    veh[0].Vso_kts = 60.0f;
    veh[0].stall_warn_aoa = 10.0f;  // optimum 6
    flt[0].V_msc = 50.0f;
    // The first four cases move alpha around the optimum at a fixed speed; between two bands two
    // lamps light together. The rest hold alpha at the optimum and try the speed window: with Vso
    // 60, 120 kt (twice Vso) and 12 kt (a fifth of it) still light the lamp, while 121 and 0 leave
    // it dark.
    struct {
        float kias, alpha;
        std::vector<int> lamps;
    } cases[] = {
        {100.0f, 7.0f, {1}},
        {100.0f, 7.5f, {0, 1}},
        {100.0f, 4.5f, {1, 2}},
        {100.0f, 9.0f, {0}},
        {120.0f, 6.0f, {1}},
        {12.0f, 6.0f, {1}},
        {121.0f, 6.0f, {}},
        {0.0f, 6.0f, {}},
    };
    for (const auto& c : cases) {
        flt[0].v_ind_kts = c.kias;
        flt[0].alpha = c.alpha;
        run(437, [] { __real__Z14OLD_update_AOAv(); });
        EXPECT_EQ(handles(), c.lamps) << c.kias << " kt, alpha " << c.alpha;
    }
}

TEST_F(LegacyFlightIns, ThrusterButtonFiresWhileHeld)
{
    flt[0].rocket_mode = 0;
    mnw.mx = 200.0f;
    mnw.my = 300.0f;
    mnw.now_dragging = 1;
    // A second argument of -1 means no command, so the gauge's own code, 382, is fired by the held
    // mouse. The third argument is how long the firing lasts past the current time.
    run(382, [] { __real__Z17OLD_update_rocketiif(0, -1, 0.1f); });
    EXPECT_EQ(flt[0].rocket_mode, 382);
    EXPECT_FLOAT_EQ(flt[0].rocket_timeout, mnw.totl_time + 0.1f);
    mnw.now_dragging = 0;
    // The command's code replaces the one set by run(), which is why ins_type reads 385 afterwards
    // and not 380.
    run(380, [] { __real__Z17OLD_update_rocketiif(0, 385, 0.2f); });
    EXPECT_EQ(flt[0].rocket_mode, 385) << "a command fires without the mouse";
    EXPECT_EQ(ins_type, 385);
}

TEST_F(LegacyFlightIns, CabinKnobsStepClampAndSearch)
{
    stg.cabin_alt_set_ft = 2000.0f;
    stg.max_allowable_alt_ft = 0.0f;
    veh[0].max_press_diff = 50000.0f;
    con.sl_r_met = 1.225f;
    env.planet = 0;
    // With a tenth of a second a frame, the held rate of 250 ft a second adds 25 ft a draw, which
    // can be told from the 10 ft step of a single click.
    mnw.prd_FM = 0.1f;
    auto cabin = [](int type) { run(type, [] { __real__Z22OLD_update_cabin_pressv(); }); };
    click_at(5.0f, -15.0f);  // upper-right half of the knob about (0, -19)
    cabin(418);
    EXPECT_FLOAT_EQ(stg.cabin_alt_set_ft, 2010.0f);
    EXPECT_EQ(mnw.cursor_type, 5);
    EXPECT_GT(stg.max_allowable_alt_ft, 0.0f) << "the allowable altitude moves every frame";
    mnw.mouse_clicked = 0;
    cabin(418);
    EXPECT_FLOAT_EQ(stg.cabin_alt_set_ft, 2010.0f) << "no repeat before the drag delay";
    mnw.delay_dragging = 1;
    cabin(418);
    EXPECT_FLOAT_EQ(stg.cabin_alt_set_ft, 2035.0f) << "250 ft a second once held";
    mnw.delay_dragging = 0;
    // One 10 ft step from here would give 12505, so the result shows the stop at 12500.
    stg.cabin_alt_set_ft = 12495.0f;
    click_at(5.0f, -15.0f);
    cabin(418);
    EXPECT_FLOAT_EQ(stg.cabin_alt_set_ft, 12500.0f);
    EXPECT_EQ(panel_calls.named("OLD_plot_solid_tape_group").size(), 2u);

    // The setting starts on its lower stop and is turned down, then on its upper stop at 2500 and
    // is turned up; neither may move, and the needle stands at the matching end of its scale.
    stg.cabin_vvi_set_fpm = 250.0f;
    click_at(-5.0f, -5.0f);
    cabin(419);
    EXPECT_FLOAT_EQ(stg.cabin_vvi_set_fpm, 250.0f);
    EXPECT_FLOAT_EQ(needle(52), -135.0f);
    stg.cabin_vvi_set_fpm = 2500.0f;
    click_at(5.0f, 5.0f);
    cabin(419);
    EXPECT_FLOAT_EQ(stg.cabin_vvi_set_fpm, 2500.0f);
    EXPECT_FLOAT_EQ(needle(52), 135.0f);

    // the cabin gauges draw the aircraft's altimeter with the cabin's height
    flt[0].h_ind_ft = 5000.0f;
    stg.cabin_alt_act_ft = 3000.0f;
    float seen = 0.0f;
    panel_calls = panel_calls_struct{};
    // The cabin height is put into h_ind_ft only for the length of the altimeter call, so it has
    // to be read from inside that call. The gauge is called directly because run() would wipe this
    // hook.
    panel_calls.hooks["OLD_update_altitude"] = [&](const pc_call&) { seen = flt[0].h_ind_ft; };
    ins_type = 420;
    __real__Z22OLD_update_cabin_pressv();
    EXPECT_FLOAT_EQ(seen, 3000.0f);
    EXPECT_FLOAT_EQ(flt[0].h_ind_ft, 5000.0f);
}

TEST_F(LegacyFlightIns, WaterSegmentsFollowTheLoad)
{
    // Half a load lights five segments and a full one all nine, with overfilling held at nine. A
    // capacity of zero or less, or a load that is not a number, must light none instead of
    // dividing into a bad count.
    struct {
        float load, cap, supply;
        int lit;
    } cases[] = {
        {500.0f, 1000.0f, 1.0f, 5},
        {50.0f, 1000.0f, 1.0f, 0},
        {1000.0f, 1000.0f, 1.0f, 9},
        {5000.0f, 1000.0f, 1.0f, 9},
        {500.0f, 0.0f, 1.0f, 0},
        {500.0f, -1.0f, 1.0f, 0},
        {NAN, 1000.0f, 1.0f, 0},
        {500.0f, 1000.0f, 0.1f, 0},
    };
    for (const auto& c : cases) {
        flt[0].m_jettison = c.load;
        veh[0].m_jettison = c.cap;
        og_supply(c.supply);
        run(449, [] { __real__Z21OLD_update_water_quanv(); });
        const auto lit = handles();
        EXPECT_EQ((int)lit.size(), c.lit) << c.load << " of " << c.cap;
        for (int p : lit) EXPECT_EQ(p, 1);
    }
}

TEST_F(LegacyFlightIns, KnotsMachKeepsTheSpeed)
{
    nav.km_is_mach = 0;
    nav.asi_hold_kts_mac = 250.0f;
    // With no density the ratio would be zero and the Mach conversion would divide by it; the
    // floor of 0.01 keeps the result finite, though very large.
    con.lcl_sig = 0.0f;  // r held at 0.01
    // An argument of 1 acts at once as a command, while 0 acts only on a click. Switching there
    // and back must return the original 250 kt.
    run(476, [] { __real__Z25OLD_update_but_knots_machi(1); });
    EXPECT_EQ(nav.km_is_mach, 1);
    EXPECT_NEAR(nav.asi_hold_kts_mac, 250.0f / (con.lcl_a * con.msctokts * 0.01f), 1e-4f);
    run(476, [] { __real__Z25OLD_update_but_knots_machi(0); });
    EXPECT_EQ(nav.km_is_mach, 1) << "a panel call waits for a click";
    click_at(0.0f, 0.0f);
    run(476, [] { __real__Z25OLD_update_but_knots_machi(0); });
    EXPECT_EQ(nav.km_is_mach, 0);
    EXPECT_NEAR(nav.asi_hold_kts_mac, 250.0f, 1e-3f);
}

// ---------------------------------------------------------------------------
// Air data
// ---------------------------------------------------------------------------

namespace {

// The 4 by 5 speed and ground marks of a capture.
int marks(const std::vector<fb_prim>& prims)
{
    int n = 0;
    for (const fb_box& b : fb_boxes(prims)) n += std::fabs(b.x1 - b.x0 - 4.0f) < 0.01f && std::fabs(b.y1 - b.y0 - 5.0f) < 0.01f;
    return n;
}

// Like run(), but hands back the drawn shapes for marks() to count. The body is a plain function
// pointer, so lambdas passed here cannot capture anything.
std::vector<fb_prim> capture(int type, void (*body)())
{
    ins_type = type;
    mnw.win_x = 200.0f;
    mnw.win_y = 300.0f;
    panel_calls = panel_calls_struct{};
    return fb_capture(body);
}

}  // namespace

TEST_F(LegacyFlightIns, VerticalSpeedNeedleLaws)
{
    stg.avionics = 1;
    // Angles are counted from the level-flight position, and the plotted needle stands 90 degrees
    // less. The 999 and 1000 fpm cases sit on both sides of a change in the law and must nearly
    // meet, 9000 fpm rests on the stop at 160, and NAN reads as level.
    struct {
        int code;
        float fpm, angle;
        int piece;
    } cases[] = {
        {126, 2000.0f, 60.0f + 110.0f * std::pow(0.2f, 0.65f), 13},
        {172, 2000.0f, 30.0f + 40.0f * std::pow(0.2f, 0.65f), 15},
        {122, -2000.0f, -160.0f, 11},
        {122, 9000.0f, 160.0f, 11},
        {123, 1000.0f, 70.0f, 11},
        {123, -1000.0f, -70.0f, 11},
        {123, 999.0f, 70.0f * 0.999f, 11},
        {122, NAN, 0.0f, 11},
    };
    for (const auto& c : cases) {
        flt[0].vvi_ind_fpm = c.fpm;
        capture(c.code, [] { __real__Z14OLD_update_VVIv(); });
        EXPECT_NEAR(needle(c.piece), c.angle - 90.0f, 0.05f) << c.code << " at " << c.fpm;
    }
    // These check the table's own formulas: 0.2 to the power 0.65 is about 0.351, giving 60 + 38.6
    // = 98.6 and 30 + 14.1 = 44.1.
    EXPECT_NEAR(98.6f, cases[0].angle, 0.05f);
    EXPECT_NEAR(44.1f, cases[1].angle, 0.05f);
    stg.avionics = 0;
    capture(172, [] { __real__Z14OLD_update_VVIv(); });
    EXPECT_TRUE(panel_calls.calls.empty()) << "the electronic element is dark without avionics";
}

TEST_F(LegacyFlightIns, ElectronicAirspeedAndAltitude)
{
    stg.avionics = 1;
    // At 100 kt Vso is 30 kt away and Vs 31, so the single mark expected there pins the reach of
    // the tape to the knot.
    veh[0].Vso_kts = 130.0f;
    veh[0].Vs_kts = 69.0f;
    veh[0].Vno_kts = 0.0f;
    veh[0].Vne_kts = 400.0f;
    struct {
        float kias, shown;
        int marks;
    } speeds[] = {{100.0f, 100.0f, 1}, {-5.0f, 0.0f, 1}, {1500.0f, 999.0f, 0}, {NAN, 0.0f, 1}};
    for (const auto& c : speeds) {
        flt[0].v_ind_kts = c.kias;
        const auto prims = capture(170, [] { __real__Z19OLD_update_airspeedv(); });
        const auto n = panel_calls.named("OLD_OGL_number");
        ASSERT_EQ(n.size(), 1u);
        EXPECT_FLOAT_EQ(n[0].args[3], c.shown) << c.kias;
        EXPECT_EQ(marks(prims), c.marks) << c.kias;
    }

    // The read-out goes in tens, and -15 becomes -20 rather than being cut to -10. The ground mark
    // is still drawn at 600 ft above ground and gone at 601; for code 100 the same edge lies
    // between 560 and 561.
    struct {
        float h, agl, shown;
        int marks;
    } heights[] = {{-15.0f, 600.0f, -20.0f, 1}, {14.0f, 601.0f, 10.0f, 0}};
    for (const auto& c : heights) {
        flt[0].h_ind_ft = c.h;
        flt[0].y_agl_mtr = c.agl / con.mtrstoft;
        const auto prims = capture(171, [] { __real__Z19OLD_update_altitudev(); });
        const auto n = panel_calls.named("OLD_OGL_number");
        ASSERT_EQ(n.size(), 2u);
        EXPECT_FLOAT_EQ(n[0].args[3], c.shown) << c.h;
        EXPECT_EQ(marks(prims), c.marks) << c.agl;
    }
    flt[0].y_agl_mtr = 560.0f / con.mtrstoft;
    EXPECT_EQ(marks(capture(100, [] { __real__Z19OLD_update_altitudev(); })), 1);
    flt[0].y_agl_mtr = 561.0f / con.mtrstoft;
    EXPECT_EQ(marks(capture(100, [] { __real__Z19OLD_update_altitudev(); })), 0);
}

TEST_F(LegacyFlightIns, AltimeterNeedlesAndPressureKnob)
{
    flt[0].h_ind_ft = 1500.0f;
    nav.baro_setting_HG = 29.92f;
    click_at(-45.0f, -50.0f);  // upper-right half of the left knob
    capture(94, [] { __real__Z19OLD_update_altitudev(); });
    // 1500 ft is 0.15 of a 10000 ft turn, 54 degrees, and one and a half 1000 ft turns; the
    // plotter gets 540, not wrapped to 180.
    EXPECT_NEAR(needle(4), 54.0f, 1e-3f);
    EXPECT_NEAR(needle(3), 540.0f, 1e-3f);
    EXPECT_NEAR(nav.baro_setting_HG, 29.93f, 1e-4f);

    // The click from the first draw is still set over the same spot, so a knob on this gauge would
    // have moved the setting to 29.94.
    capture(420, [] { __real__Z19OLD_update_altitudev(); });
    EXPECT_NEAR(nav.baro_setting_HG, 29.93f, 1e-4f) << "the cabin altimeter has no knob";
    EXPECT_TRUE(og_needles(3).empty());
    EXPECT_EQ(og_needles(4).size(), 1u) << "thousand-foot needle only";
    EXPECT_TRUE(panel_calls.named("OLD_plot_solid_tape_group").empty());
}

}  // namespace old_flight_ins_test
