// The legacy ECAM pages and buttons, the small engine, fuel and temperature
// gauges, and the annunciator lamps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/gauges/gauges.h"
#include "panel/legacy/legacy.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/legacy/old_gauge_support.h"

namespace {

// Calls the old gauge routines one at a time through their __real__ symbols and checks what they
// draw and which simulator state they change. A test sets the globals it needs, such as nav,
// flt[0], veh[0], stg and the mouse in mnw; run() then picks the gauge through ins_type and clears
// the recording, and the assertions read the calls left in panel_calls. The lamp atlas test reads
// real quads from fb_capture instead. State carries over from one run to the next inside a test,
// so the order of steps matters and results must be read before the next run().
class LegacySystems : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip raised in SetUp keeps the test body from running, but TearDown still runs.
        if (!og_fresh(198)) GTEST_SKIP() << "no display";
    }
    void TearDown() override
    {
        // Both are globals that outlive the fixture object, so a test that changed them would
        // otherwise hand the change on to the next one.
        ins_size = 1.0f;
        panel_input_pass = 1;
    }
    // The mouse over the slot point (x, y): clicked this frame, or held.
    void mouse_at(float x, float y, bool click, bool held = false)
    {
        // The point becomes window coordinates with the slot origin of this moment. If a routine
        // moves win_y afterwards, the mouse stays where it is in the window and no longer lies at
        // (x, y) of the slot.
        mnw.mx = mnw.win_x + x;
        mnw.my = mnw.win_y + y;
        mnw.mouse_clicked = click;
        mnw.now_dragging = held;
    }
};

// Replacing the whole panel_calls object drops the earlier calls and any hooks too, so a hook has
// to be installed after this and not before.
void run(const std::function<void()>& routine, int code)
{
    ins_type = code;
    panel_calls = panel_calls_struct{};
    routine();
}

// The recorded calls of `name` as (text, x, y) rows for strings and cells.
struct row {
    std::string text;
    float x, y;
    // Positions are compared exactly, without a tolerance, so the expected rows must hold the very
    // floats that the routine passes.
    bool operator==(const row& o) const { return text == o.text && x == o.x && y == o.y; }
};
// Lets a failed comparison print the row as readable text. It sits in the same namespace as row so
// that argument-dependent lookup finds it from inside the test library.
std::ostream& operator<<(std::ostream& os, const row& r)
{
    return os << "{\"" << r.text << "\", " << r.x << ", " << r.y << "}";
}
// Reduces the calls to text and position, in drawing order. Cells carry x and y in their first two
// arguments, while strings have another value in front, which shifts both by one.
std::vector<row> rows(const char* name)
{
    std::vector<row> out;
    const bool cell = std::string(name) == "plot_CC_ecam";
    for (const pc_call& c : panel_calls.named(name))
        out.push_back(cell ? row{og_text(c, 5), c.args[0], c.args[1]} : row{og_text(c, 5), c.args[1], c.args[2]});
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// ECAM
// ---------------------------------------------------------------------------

TEST_F(LegacySystems, EcamIsDarkAndDeafAtATenthOfTheSupply)
{
    nav.mode_ecam = 0;
    og_supply(0.1f);
    mouse_at(0.0f, 0.0f, true);
    // Button 207 stands for page 1, so a click that got through would turn the 0 into a 1.
    run(__real__Z20OLD_update_ECAM_modev, 207);
    EXPECT_EQ(nav.mode_ecam, 0);
    EXPECT_TRUE(panel_calls.calls.empty());
    nav.mode_ecam = 1;
    mouse_at(-60.0f, -70.0f, true);
    // Page 1 is set first so that a click on the page row, which selects page 0, would be noticed.
    run(__real__Z23OLD_update_ECAM_displayv, 194);
    EXPECT_EQ(nav.mode_ecam, 1);
    EXPECT_TRUE(panel_calls.calls.empty());
    EXPECT_EQ(mnw.win_y, 300.0f);

    // Just above the limit of 0.1 the same click is obeyed: the mouse is not set again, and the
    // page goes from 1 to 0.
    og_supply(0.11f);
    run(__real__Z23OLD_update_ECAM_displayv, 194);
    EXPECT_EQ(nav.mode_ecam, 0);  // the page row's engine button
    // The layout with a page row shifts the slot origin up by 15 pixels and leaves it shifted when
    // it returns.
    EXPECT_EQ(mnw.win_y, 315.0f);
}

TEST_F(LegacySystems, APageButtonLightsInTheFrameOfItsClick)
{
    for (int code = 206; code <= 210; code++) {
        // Starts from a page other than the button's own, so that the click has to change
        // something: button 206 selects page 0 and therefore starts from 4, the others start from
        // 0.
        nav.mode_ecam = code == 206 ? 4 : 0;
        mouse_at(9.0f, -10.0f, true);
        run(__real__Z20OLD_update_ECAM_modev, code);
        EXPECT_EQ(nav.mode_ecam, code - 206);
        // One handle call is the lit lamp. It comes in the same run as the click, so the page must
        // change before the lamp is decided.
        EXPECT_EQ(panel_calls.named("OLD_plot_INS_handle").size(), 1u) << code;
    }
    // another page's button stays dark and leaves the page alone
    mouse_at(50.0f, 0.0f, true);
    // The last pass of the loop left page 4 selected, and button 206 belongs to page 0.
    run(__real__Z20OLD_update_ECAM_modev, 206);
    EXPECT_EQ(nav.mode_ecam, 4);
    EXPECT_TRUE(panel_calls.named("OLD_plot_INS_handle").empty());
}

TEST_F(LegacySystems, EngineLayoutsPlaceTheirGaugesPerEngine)
{
    veh[0].num_engines = 2;
    // One expected gauge call. The first five fields are its arguments in calling order, and win_y
    // is the slot origin at the time of the call.
    struct gauge {
        int code;
        float x, y;
        int en, style;
        float win_y;
    };
    struct {
        int layout;
        std::vector<gauge> want;
    } cases[] = {
        // a round layout with a page row: everything 15 pixels up
        {194, {{461, -36, 30, 0, 1, 315}, {296, -36, -35, 0, 1, 315}, {461, 36, 30, 1, 1, 315}, {296, 36, -35, 1, 1, 315}}},
        {198, {{295, -36, 30, 0, 1, 300}, {299, -36, -35, 0, 1, 300}, {295, 36, 30, 1, 1, 300}, {299, 36, -35, 1, 1, 300}}},
        // bars: only the last engine's carry the scale and the caption
        {197, {{309, -40, -10, 0, 2, 300}, {313, 22, -10, 0, 2, 300}, {309, -34, -10, 1, 1, 300}, {313, 28, -10, 1, 1, 300}}},
        {193, {{463, -40, -10, 0, 2, 315}, {463, -34, -10, 1, 1, 315}}},
        {203, {{311, -60, -10, 0, 2, 300}, {309, 0, -10, 0, 2, 300}, {311, -54, -10, 1, 1, 300}, {309, 6, -10, 1, 1, 300}}},
        {205, {}},
    };
    for (const auto& c : cases) {
        // Layouts with a page row leave win_y 15 pixels higher, so without this reset the shift
        // would add up from case to case, 315 and then 330.
        mnw.win_y = 300.0f;
        nav.mode_ecam = 0;
        run(__real__Z23OLD_update_ECAM_displayv, c.layout);
        const auto got = panel_calls.named("OLD_update_eng_asi");
        // Stops here on a wrong count, because the loop below indexes both lists with the same i.
        ASSERT_EQ(got.size(), c.want.size()) << c.layout;
        for (size_t i = 0; i < got.size(); i++) {
            const gauge& w = c.want[i];
            // The order of the calls counts as well as their values. In the bar layouts each
            // further engine stands 6 pixels to the right, for example from -40 to -34, and only
            // the last one gets style 1.
            EXPECT_EQ(got[i].args, (std::vector<float>{(float)w.code, w.x, w.y, (float)w.en, (float)w.style}))
                << c.layout << " " << i;
            EXPECT_EQ(got[i].win_y, w.win_y) << c.layout;
        }
        // another page draws no engine gauges
        nav.mode_ecam = 3;
        run(__real__Z23OLD_update_ECAM_displayv, c.layout);
        EXPECT_TRUE(panel_calls.named("OLD_update_eng_asi").empty()) << c.layout;
    }
}

TEST_F(LegacySystems, TheBoeingBlockShowsTheGearOnlyWhenAllThreeLegsAgree)
{
    veh_struct& v = veh[0];
    // The middle string appears only when the legs agree at an end stop. With legs at 0, 0 and
    // 0.02 it is left out, so a leg that is almost up does not count as up.
    struct {
        float legs[3];
        std::vector<std::string> want;
    } cases[] = {
        {{1.0f, 1.0f, 1.0f}, {"FLAP", "DOWN", "GEAR"}},
        {{0.0f, 0.0f, 0.0f}, {"FLAP", " UP ", "GEAR"}},
        {{1.0f, 0.5f, 1.0f}, {"FLAP", "GEAR"}},
        {{0.0f, 0.0f, 0.02f}, {"FLAP", "GEAR"}},
    };
    for (const auto& c : cases) {
        // Entries 67 to 69 of gear_deploy are the three legs that the block compares.
        for (int k = 0; k < 3; k++) v.gear_deploy[67 + k] = c.legs[k];
        run(__real__Z23OLD_update_ECAM_displayv, 203);
        EXPECT_EQ(og_strings(), c.want) << c.legs[1];
    }
}

TEST_F(LegacySystems, TheFuelPageListsOneFlowRowPerEngine)
{
    flt_struct& f = flt[0];
    nav.mode_ecam = 1;
    f.m_fuel[0] = 1800.0f;
    f.m_fuel[1] = 1800.0f;
    f.V_msc = 50.0f;
    // engines at rest: the flow floor of 0.000001 kg/s keeps endurance and
    // range finite, 3,600 kg / 0.000001 / 3,600 = 1,000,000 hours, flown at
    // 50 m/s
    run(__real__Z23OLD_update_ECAM_displayv, 198);
    const std::vector<row> want = {
        {"FUEL 1:          LB", -65, 48},
        {"FUEL 2:          LB", -65, 38},
        {"FUEL 3:          LB", -65, 28},
        {"FUEL TOT:        LB", -65, 18},
        {"FF #1:           PPH", -65, -2},
        {"ENDURANCE:       HR", -65, -12},
        {"RANGE:           NM", -65, -22},
        {"WEIGHT:          LB", -65, -32},
    };
    EXPECT_EQ(rows("OLD_OGL_string"), want);
    // Each row has one number, drawn in the same order, so an index into the rows serves for the
    // numbers too: 4 is the fuel flow, 5 the endurance and 6 the range.
    const auto n = panel_calls.named("OLD_OGL_number");
    ASSERT_EQ(n.size(), 8u);
    EXPECT_NEAR(n[5].args[3], 1.0e6f, 1.0f) << "engines at rest: the endurance on the flow floor";
    // The tolerance is relative, one part in 100,000, because the range is far too large for a
    // fixed one in float.
    EXPECT_NEAR(n[6].args[3], 1.0e6f * 50.0f * con.msctokts, 1.0e6f * 50.0f * con.msctokts * 1e-5f);
    // the one engine burning 180 kg an hour (0.05 kg/s, 396.8 lb/h): the
    // 3,600 kg last 20 hours
    f.ENGN_FF_kgs[0] = 0.05f;
    run(__real__Z23OLD_update_ECAM_displayv, 198);
    const auto burning = panel_calls.named("OLD_OGL_number");
    ASSERT_EQ(burning.size(), 8u);
    // 0.05 kg/s times 3,600 is 180 kg an hour, or about 396.83 lb.
    EXPECT_NEAR(burning[4].args[3], 396.83f, 0.05f);
    // 3,600 kg / 0.05 kg/s is 72,000 seconds, which is 20 hours.
    EXPECT_NEAR(burning[5].args[3], 20.0f, 1e-3f);
    f.ENGN_FF_kgs[0] = 0.0f;
    // eight engines: the weight row ends at -102
    veh[0].num_engines = 8;
    run(__real__Z23OLD_update_ECAM_displayv, 198);
    ASSERT_FALSE(rows("OLD_OGL_string").empty());
    // Each engine adds a flow row 10 pixels high, so seven more engines push the weight row from
    // -32 down to -102.
    EXPECT_EQ(rows("OLD_OGL_string").back(), (row{"WEIGHT:          LB", -65, -102}));
    // Four fuel rows come first, which puts the flow row of engine #8 at index 4 + 7 = 11.
    EXPECT_EQ(rows("OLD_OGL_string")[11].text, "FF #8:           PPH");
    // none without engines
    veh[0].num_engines = 0;
    run(__real__Z23OLD_update_ECAM_displayv, 198);
    EXPECT_TRUE(panel_calls.calls.empty());
}

TEST_F(LegacySystems, TheFailurePageLeavesOutWhatTheAircraftLacks)
{
    veh_struct& v = veh[0];
    nav.mode_ecam = 4;
    v.num_engines = 2;
    v.is_skid_gear = 1;
    // This one entry must show up in the ANTI-ICE row below and leave its neighbour as it was.
    flt[0].fail_stat[42] = 6;
    run(__real__Z23OLD_update_ECAM_displayv, 198);
    const auto r = rows("OLD_OGL_string");
    // Eight rows in the left column are followed by six in the right one, so the right column
    // starts at index 8.
    ASSERT_EQ(r.size(), 8u + 6u);
    // Rows start at 48 and go down by 10, so index 6 stands at 48 - 60 = -12.
    EXPECT_EQ(r[6], (row{"ANTI-ICE", -68, -12}));
    EXPECT_EQ(panel_calls.named("OLD_OGL_string")[6].args[0], 51.0f);  // failed
    // The row just above is drawn with the other first argument, so the failure marks a single
    // row.
    EXPECT_EQ(panel_calls.named("OLD_OGL_string")[5].args[0], 61.0f);
    EXPECT_EQ(r[8], (row{"ENGINE #1", 2, 48}));
    EXPECT_EQ(r[13], (row{"REVERSE #2", 2, -2}));
}

TEST_F(LegacySystems, TheRotorPagesHoldTheAdvanceRatioOffAZeroTipSpeed)
{
    flt_struct& f = flt[0];
    veh[0].semilen_SEG[1] = 5.0f;
    f.V_msc = 4.0f;
    nav.mode_ecam = 1;
    // The ratio is V_msc over rotor speed times the 5 m blade, with the tip speed kept at least
    // 0.1 away from zero. At 0.01 rad/s the tip speed of 0.05 is raised to 0.1, giving 4 / 0.1 =
    // 40; at -0.01 the sign is kept, giving -40; at 10 rad/s it is simply 4 / 50 = 0.08.
    struct {
        float rotor_rad_s, mu;
    } cases[] = {{0.0f, 40.0f}, {0.01f, 40.0f}, {-0.01f, -40.0f}, {10.0f, 0.08f}};
    for (const auto& c : cases) {
        f.POINT_tac_rad[1] = c.rotor_rad_s;
        run(__real__Z23OLD_update_ECAM_displayv, 204);
        const auto cells = panel_calls.named("plot_CC_ecam");
        ASSERT_EQ(cells.size(), 8u);
        EXPECT_EQ(og_text(cells[1], 5), "Mu                ");
        EXPECT_FLOAT_EQ(cells[1].args[2], c.mu) << c.rotor_rad_s;
        EXPECT_EQ(cells[1].args[0], -70.0f);
        EXPECT_EQ(cells[1].args[1], 30.0f);
    }
    // a page outside 0 ... 4 shows nothing
    nav.mode_ecam = 7;
    run(__real__Z23OLD_update_ECAM_displayv, 204);
    EXPECT_TRUE(panel_calls.calls.empty());
}

// ---------------------------------------------------------------------------
// Small gauges
// ---------------------------------------------------------------------------

TEST_F(LegacySystems, SquareGaugesShowEachEngineAndRestWithoutSupply)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_engines = 2;
    v.max_EGT = 1000.0f;
    f.ENGN_EGT[0] = 500.0f;
    f.ENGN_EGT[1] = 1000.0f;
    // three EGT gauges on a twin: engines 0, 1, 0
    for (int i = 0; i < 3; i++) pt_slot(i, 324, 100.0f * (float)i, 0.0f);
    std::vector<float> seen;
    // Must come before the hook is set, since the assignment would wipe it.
    panel_calls = panel_calls_struct{};
    // Inside the loop the gauge call is only recorded, so the hook passes it on to the real
    // routine with the engine number that the loop chose.
    panel_calls.hooks["OLD_update_mini_eng"] = [&](const pc_call& c) {
        // Remembers where the recording stood, so that only needles drawn by this one gauge are
        // collected.
        const size_t before = panel_calls.calls.size();
        __real__Z19OLD_update_mini_engi((int)c.args[0]);
        for (size_t i = before; i < panel_calls.calls.size(); i++)
            if (panel_calls.calls[i].name == "OLD_plot_INS_needle") seen.push_back(panel_calls.calls[i].args[2]);
    };
    OLD_ins_loop();
    // The scale runs from -30 to 30 degrees: half of max_EGT gives 0, the full value gives 30, and
    // the third gauge starts over at engine 0.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 30.0f, 0.0f}));
    panel_calls.hooks.clear();

    struct {
        int code;
        float supply;
        float value;
        float angle;
    } cases[] = {
        {328, 1.0f, 0.0f, 0.0f},    // ammeter at zero current: upright
        {328, 0.0f, 0.5f, -30.0f},  // unpowered: the left stop
        {325, 1.0f, 1.0f, 30.0f},   // oil quantity, full
        {324, 0.05f, 500.0f, -30.0f},
    };
    for (const auto& c : cases) {
        // All three sources get the same value, and the gauge code decides which of them is read.
        f.ENGN_bat_amp[0] = c.value;
        f.ENGN_OILQ[0] = c.value;
        f.ENGN_EGT[0] = c.value;
        og_supply(c.supply);
        run([] { __real__Z19OLD_update_mini_engi(0); }, c.code);
        // The last case would stand at 0 with full supply, since 500 is half of max_EGT; at 0.05
        // the needle falls to the left stop.
        EXPECT_EQ(og_needles(55), (std::vector<float>{c.angle})) << c.code << " " << c.supply;
        const auto n = panel_calls.named("OLD_plot_INS_needle");
        ASSERT_EQ(n.size(), 1u);
        EXPECT_EQ(n[0].args[1], -40.0f);
    }
}

TEST_F(LegacySystems, NeedleThermometersSweepFromMinusFortyToEighty)
{
    // Both scales give half a degree of needle per degree of temperature, with 20 in the middle.
    // For 20 C the Fahrenheit gauge shows 68, so (68 - 20) / 2 = 24; 80 C is 176 F and stops at
    // 30, and -60 C stops at -30.
    struct {
        float celsius, c_angle, f_angle;
    } cases[] = {{-40.0f, -30.0f, -30.0f}, {20.0f, 0.0f, 24.0f}, {80.0f, 30.0f, 30.0f}, {-60.0f, -30.0f, -30.0f}};
    // the thermometer routine hands its needle gauges to the engine-gauge one
    for (int code : {352, 353}) {
        run(__real__Z17OLD_update_thermov, code);
        const auto m = panel_calls.named("OLD_update_mini_eng");
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].args, std::vector<float>{0.0f});
    }
    auto mini = [] { __real__Z19OLD_update_mini_engi(0); };
    og_supply(0.0f);  // no supply test
    for (const auto& c : cases) {
        con.lcl_T_cel = c.celsius;
        run(mini, 352);
        EXPECT_EQ(og_needles(55), (std::vector<float>{c.c_angle})) << c.celsius;
        run(mini, 353);
        ASSERT_EQ(og_needles(55).size(), 1u);
        EXPECT_NEAR(og_needles(55)[0], c.f_angle, 1e-4f) << c.celsius;
    }
}

TEST_F(LegacySystems, TheDigitalThermometerSwitchesUnitsOnAClick)
{
    con.lcl_T_cel = 20.0f;
    mouse_at(0.0f, 50.0f, false);
    run(__real__Z17OLD_update_thermov, 351);
    EXPECT_EQ(og_strings(), (std::vector<std::string>{"F"}));
    EXPECT_FLOAT_EQ(panel_calls.named("OLD_OGL_number")[0].args[3], 68.0f);
    mouse_at(25.0f, 0.0f, true);
    run(__real__Z17OLD_update_thermov, 351);
    EXPECT_EQ(og_strings(), (std::vector<std::string>{"C"}));
    EXPECT_FLOAT_EQ(panel_calls.named("OLD_OGL_number")[0].args[3], 20.0f);
    // without supply: blank and deaf
    og_supply(0.1f);
    run(__real__Z17OLD_update_thermov, 351);
    EXPECT_TRUE(panel_calls.calls.empty());
    og_supply(1.0f);
    mouse_at(25.0f, 0.0f, true);
    run(__real__Z17OLD_update_thermov, 351);
    // One click takes C back to F. Had the dark frame changed the unit, this click would have
    // ended on C.
    EXPECT_EQ(og_strings(), (std::vector<std::string>{"F"}));
}

TEST_F(LegacySystems, FuelGaugesTakeTheNextTanksInSlotOrder)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_tanks = 3;
    v.m_fuel_tot = 300.0f;
    // With a total of 300 kg each tank holds 100 kg, so the loads below are a full, a half and a
    // quarter tank.
    v.tank_rat[0] = v.tank_rat[1] = v.tank_rat[2] = 1.0f / 3.0f;
    f.m_fuel[0] = 100.0f;
    f.m_fuel[1] = 50.0f;
    f.m_fuel[2] = 25.0f;
    // The caller keeps this counter of tanks already shown. Each gauge starts at it and moves it
    // on by the number of tanks it displays.
    int fen = 0;
    // a twin gauge shows tanks 1 and 2, full and half
    run([] {}, 349);
    ins_type = 349;
    __real__Z15OLD_update_fuelPi(&fen);
    const auto twin = og_needles(36);
    ASSERT_EQ(twin.size(), 2u);
    EXPECT_NEAR(twin[0], 45.0f, 1e-3f);
    EXPECT_NEAR(twin[1], -90.0f, 1e-3f);
    EXPECT_EQ(fen, 2);
    // then a round gauge: tank 3, a quarter full
    panel_calls = panel_calls_struct{};
    ins_type = 348;
    __real__Z15OLD_update_fuelPi(&fen);
    // 18 stands for the first tank, so the third is 18 + 2 = 20.
    EXPECT_EQ(crt_fuel_en, 20);
    EXPECT_NEAR(og_needles(51).at(0), -135.0f + 0.25f * 270.0f, 1e-3f);
    EXPECT_EQ(fen, 3);
    // past the last tank without drop tanks: tank 1 again
    panel_calls = panel_calls_struct{};
    __real__Z15OLD_update_fuelPi(&fen);
    EXPECT_EQ(crt_fuel_en, 18);
    EXPECT_EQ(fen, 1);
    // a tank of no capacity reads empty, never full
    v.tank_rat[0] = 0.0f;
    fen = 0;
    panel_calls = panel_calls_struct{};
    __real__Z15OLD_update_fuelPi(&fen);
    EXPECT_EQ(crt_fuel_rat, 0.0f);
    EXPECT_EQ(og_needles(51).at(0), -135.0f);
    // the digital gauge shows pounds while powered
    v.tank_rat[0] = 1.0f / 3.0f;
    ins_type = 350;
    fen = 0;
    panel_calls = panel_calls_struct{};
    __real__Z15OLD_update_fuelPi(&fen);
    ASSERT_EQ(panel_calls.named("OLD_OGL_number").size(), 1u);
    EXPECT_FLOAT_EQ(panel_calls.named("OLD_OGL_number")[0].args[3], 100.0f * con.kgstolbs);
    og_supply(0.1f);
    panel_calls = panel_calls_struct{};
    __real__Z15OLD_update_fuelPi(&fen);
    EXPECT_TRUE(panel_calls.named("OLD_OGL_number").empty());
}

// ---------------------------------------------------------------------------
// Annunciators
// ---------------------------------------------------------------------------

TEST_F(LegacySystems, AnnunciatorsAreDarkAndDeafAtATenthOfTheSupply)
{
    // 511 has the nine lowest bits set, so the lamps are asked to light for any of the engines
    // used here.
    for (int& c : stg.ann_code) c = 511;
    stg.master_caution_working = 1;
    stg.annunciator_test_timeout = 0.0f;
    og_supply(0.1f);
    // Clicked and held at once, so that both the master lamps and the test button would react if
    // they listened.
    mouse_at(0.0f, 0.0f, true, true);
    for (int code : {355, 360, 376, 386}) {
        run([] { __real__Z22OLD_update_annunciatori(0); }, code);
        EXPECT_TRUE(panel_calls.calls.empty()) << code;
    }
    run([] { __real__Z22OLD_update_annunciatori(-1); }, 368);
    EXPECT_EQ(stg.annunciator_test_timeout, 0.0f);
    EXPECT_EQ(stg.master_caution_working, 1);
}

TEST_F(LegacySystems, TheTestButtonRunsTheTestWhileHeld)
{
    mouse_at(5.0f, -5.0f, false, true);
    run([] { __real__Z22OLD_update_annunciatori(-1); }, 368);
    EXPECT_FLOAT_EQ(stg.annunciator_test_timeout, 100.1f);
    EXPECT_TRUE(panel_calls.named("OLD_plot_INS_handle").empty());
    // while it runs every lamp of every engine is lit
    for (int& c : stg.ann_code) c = 511;
    // 368 is missing from the list because it is the test button itself and not a lamp.
    for (int code : {355, 356, 357, 358, 359, 360, 361, 362, 363, 364, 365, 366, 367, 376, 386})
        for (int en = 0; en < 8; en++) {
            run([en] { __real__Z22OLD_update_annunciatori(en); }, code);
            EXPECT_EQ(panel_calls.named("OLD_plot_INS_handle").size(), 1u) << code << " " << en;
        }
}

TEST_F(LegacySystems, EngineLampsReadTheirEnginesBit)
{
    // Bit n belongs to engine n. The value 0b10 therefore lights code 360 for engine 1 and leaves
    // it dark for engines 0 and 2.
    stg.ann_code[10] = 0b10;  // fuel pressure of engine 1
    stg.ann_code[17] = 0b1;   // auto-ignition of engine 0
    struct {
        int code, en;
        bool lit;
    } cases[] = {{360, 0, false}, {360, 1, true}, {360, 2, false}, {386, 0, true}, {386, 1, false}, {361, 1, false}};
    for (const auto& c : cases) {
        run([&] { __real__Z22OLD_update_annunciatori(c.en); }, c.code);
        EXPECT_EQ(panel_calls.named("OLD_plot_INS_handle").size(), c.lit ? 1u : 0u) << c.code << " " << c.en;
    }
}

TEST_F(LegacySystems, LampPiecesStepTenAtlasPixelsDown)
{
    for (int& c : stg.ann_code) c = 511;
    for (int k = 0; k <= 11; k++) {
        ins_type = 355 + k;
        const auto boxes = fb_boxes(fb_capture([] { __real__Z22OLD_update_annunciatori(0); }));
        ASSERT_FALSE(boxes.empty()) << k;
        // The middle of the box is compared, so it does not matter which edge has the larger t.
        // Code 355 sits at 346 and code 366 at 346 - 110 = 236.
        EXPECT_NEAR(0.5f * (boxes[0].t0 + boxes[0].t1), 346.0f - 10.0f * (float)k, 0.01f) << k;
        EXPECT_NEAR(0.5f * (boxes[0].s0 + boxes[0].s1), 469.0f, 0.01f) << k;
    }
}

TEST_F(LegacySystems, AMasterClickCancelsItYetTheLampDrawsThatFrame)
{
    // Bit 0 in both entries lights the two master lamps for engine 0, the index passed below.
    stg.ann_code[0] = stg.ann_code[2] = 1;
    struct {
        int code;
        int* working;
    } cases[] = {{355, &stg.master_caution_working}, {376, &stg.master_accept__working}};
    for (const auto& c : cases) {
        *c.working = 1;
        mouse_at(14.0f, -14.0f, false);
        run([] { __real__Z22OLD_update_annunciatori(0); }, c.code);
        // Hovering without a click must leave the flag alone.
        EXPECT_EQ(*c.working, 1);
        mouse_at(14.0f, -14.0f, true);
        run([] { __real__Z22OLD_update_annunciatori(0); }, c.code);
        EXPECT_EQ(*c.working, 0) << c.code;
        EXPECT_EQ(panel_calls.named("OLD_plot_INS_handle").size(), 1u) << c.code;
    }
}
