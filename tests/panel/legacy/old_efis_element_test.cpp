// The legacy EFIS mode selector's six buttons and lamps, and the EFIS
// elements' read-outs, pieces, power and failure rules, from scripted mouse
// frames and the recorded plotter calls.
#include <cmath>
#include <cstring>

#include "panel/legacy/legacy_local.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "tests/panel/legacy/old_gauge_support.h"
#include "tests/panel/legacy/old_heads_fixture.h"

extern "C" {
// Calling the __real_ names runs the gauge routines themselves and not their recording wrappers,
// so the record holds what the gauge calls and not the test's own call.
void __real__Z20OLD_update_EFIS_modev();
void __real__Z23OLD_update_EFIS_elementv();
}

namespace {

// Drives the selector and the elements through the shared heads fixture. A test sets the global
// records, runs one frame, then checks the returned primitives, pieces() or the recorded calls.
class LegacyEfisPanel : public oh::Heads {
protected:
    void SetUp() override
    {
        oh::Heads::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for
        // again before going on.
        if (IsSkipped()) return;
        for (int* f : {&nav.EFIS_wxr, &nav.EFIS_tcas, &nav.EFIS_apt, &nav.EFIS_fix, &nav.EFIS_vor, &nav.EFIS_ndb})
            *f = 0;
        // With no variation a direction is shown as it is set; the tests that need one set their
        // own.
        env.mag_var = 0.0f;
        atm.wind_spd_msc = 0.0f;
        atm.wind_dir_true = 0.0f;
    }
    void TearDown() override
    {
        // The failure states are global and would otherwise carry over into the next test, also
        // when an assertion ends this one early.
        flt[0].fail_stat[7] = flt[0].fail_stat[8] = 0;
        oh::Heads::TearDown();
    }
    // The default mouse position, 300, 300, lies far from the buttons, so a call without arguments
    // only draws the lamps.
    std::vector<fb_prim> selector(float dx = 300, float dy = 300, int click = 0)
    {
        return frame(192, dx, dy, click, [] { __real__Z20OLD_update_EFIS_modev(); });
    }
    std::vector<fb_prim> element(int type)
    {
        return idle(type, [] { __real__Z23OLD_update_EFIS_elementv(); });
    }
    // The recorded numbers drawn at (x, y), as their values.
    static std::vector<float> numbers_at(float x, float y)
    {
        std::vector<float> out;
        // Positions are compared with a small tolerance because they are computed floats. The
        // values come back in drawing order, and an empty result means that nothing was drawn
        // there.
        for (const pc_call& c : panel_calls.named("OLD_OGL_number"))
            if (std::fabs(c.args[1] - x) < 1e-3f && std::fabs(c.args[2] - y) < 1e-3f) out.push_back(c.args[3]);
        return out;
    }
};

// ---------------------------------------------------------------------------
// Mode selector
// ---------------------------------------------------------------------------

TEST_F(LegacyEfisPanel, SelectorButtonsToggleTheirFlagsAtTheEdges)
{
    // The order matches the button numbers in the table below, 0 to 5 from left to right.
    int* const flag[6] = {&nav.EFIS_wxr, &nav.EFIS_tcas, &nav.EFIS_apt, &nav.EFIS_fix, &nav.EFIS_vor, &nav.EFIS_ndb};
    // Button 0 is centred on -51, -2 and reaches 7 to each side with its edges included: -58 and
    // -44 hit, -43 misses, and so do 6 and -10 in height. Button 5, centred on 49, -2, is hit at
    // its corner 56, 5 and missed at 57.
    const struct {
        float x, y;
        int button;  // -1 none
    } clicks[] = {
        {-58, -2, 0},
        {-44, -2, 0},
        {-51, -9, 0},
        {-51, 5, 0},
        {-43, -2, -1},
        {-39, -2, -1},
        {-51, 6, -1},
        {-51, -10, -1},
        {-31, -2, 1},
        {-11, 0, 2},
        {9, 0, 3},
        {29, 0, 4},
        {56, 5, 5},
        {57, 0, -1},
    };
    for (const auto& c : clicks) {
        // The flags carry over from click to click, so each click is judged against the state just
        // before it. The four clicks on button 0 therefore switch on, off, on and off, and the
        // five other flags must stay put.
        int before[6];
        for (int i = 0; i < 6; i++) before[i] = *flag[i];
        selector(c.x, c.y, 1);
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(*flag[i], i == c.button ? 1 - before[i] : before[i]) << "click " << c.x << ", " << c.y << " flag " << i;
    }
    // a value other than 0 or 1 switches off
    nav.EFIS_vor = 2;
    selector(29, 0, 1);
    EXPECT_EQ(nav.EFIS_vor, 0);
    // at scale 2 everything doubles
    ins_size = 2.0f;
    // All flags start at 0 so that the one lamp drawn must be that of the clicked button. Its
    // place, 49, -2 at scale 1, becomes 98, -4.
    for (int* f : flag) *f = 0;
    selector(56, 5, 1);
    EXPECT_EQ(nav.EFIS_ndb, 1);
    EXPECT_EQ(pieces().size(), 1u);
    EXPECT_FLOAT_EQ(pieces()[0].x, 98.0f);
    EXPECT_FLOAT_EQ(pieces()[0].y, -4.0f);
}

TEST_F(LegacyEfisPanel, SelectorLampsShowTheClickAndPowerGatesIt)
{
    // The flag starts at 0, so a lamp in this same frame shows that the click is handled before
    // the lamps are drawn.
    selector(-31, -2, 1);
    ASSERT_EQ(pieces().size(), 1u) << "the lamp in the click's frame";
    EXPECT_FLOAT_EQ(pieces()[0].x, -31.0f);
    EXPECT_FLOAT_EQ(pieces()[0].y, -2.0f);
    // With the flag the click left on, three lamps are lit.
    nav.EFIS_wxr = nav.EFIS_ndb = 1;
    selector();
    EXPECT_EQ(pieces().size(), 3u);
    og_supply(0.1f);
    selector(-31, -2, 1);
    EXPECT_EQ(nav.EFIS_tcas, 1) << "inert at 0.1";
    EXPECT_TRUE(pieces().empty());
    // The supply has to be above 0.1, not equal to it. The flag was left at 1, so a click that
    // works now turns it to 0.
    og_supply(0.1001f);
    selector(-31, -2, 1);
    EXPECT_EQ(nav.EFIS_tcas, 0);
    og_supply(1.0f);
    // With full supply but the avionics off the click must change nothing, so the flag keeps the 0
    // from the step before.
    stg.avionics = 0;
    selector(-31, -2, 1);
    EXPECT_EQ(nav.EFIS_tcas, 0);
    EXPECT_TRUE(panel_calls.calls.empty());
}

// ---------------------------------------------------------------------------
// Elements
// ---------------------------------------------------------------------------

TEST_F(LegacyEfisPanel, ElementsBlankOnTheirFailures)
{
    // These types are drawn by other legacy gauges; the element routine must hand over to the
    // right one exactly once.
    const struct {
        int type;
        const char* routine;
    } handed[] = {{166, "OLD_update_arthoriz"}, {484, "OLD_update_arthoriz"}, {168, "OLD_update_DG_HSI"}, {170, "OLD_update_airspeed"}, {171, "OLD_update_altitude"}, {181, "OLD_update_VVI"}};
    for (const auto& h : handed) {
        element(h.type);
        EXPECT_EQ(panel_calls.named(h.routine).size(), 1u) << h.type;
    }
    // Runs one frame of the element and tells whether it made any recorded call, a handover to
    // another gauge included.
    auto drew = [&](int type) {
        element(type);
        return !panel_calls.calls.empty() || false;
    };
    // flap bar and ground speed draw through the fill and the numbers
    flt[0].flap_rat = 0.5f;
    // The flap bar is judged by the returned primitives, since its fill does not go through a
    // recorded plotter. The flaps are set half way so that there is a bar to draw.
    EXPECT_FALSE(element(183).empty());
    EXPECT_TRUE(drew(179));
    flt[0].fail_stat[8] = 6;
    EXPECT_TRUE(element(183).empty()) << "flaps blank on display 2";
    EXPECT_FALSE(drew(179));
    EXPECT_TRUE(drew(180)) << "Mach stays";
    // One failure is cleared before the other is set, so each is tested alone.
    flt[0].fail_stat[8] = 0;
    flt[0].fail_stat[7] = 6;
    for (int t : {166, 175, 179, 180, 182, 451}) EXPECT_FALSE(drew(t)) << t;
    EXPECT_TRUE(element(183).empty());
    flt[0].fail_stat[7] = 0;
    og_supply(0.1f);
    EXPECT_FALSE(drew(180));
    EXPECT_FALSE(drew(166));
}

TEST_F(LegacyEfisPanel, WindDirectionCourseAndArrivalTime)
{
    // Below 0.01 m/s the direction is scaled down with the speed: 0.005 m/s from 200 shows 100,
    // and no wind shows 0. The variation is added and the sum wrapped, so 0 with -0.5 shows 359.5,
    // while 360 stays 360.
    const struct {
        float spd, dir, var, shown;
    } winds[] = {{0.005f, 200, 0, 100}, {0.01f, 200, 0, 200}, {5, 360, 0, 360}, {5, 0, -0.5f, 359.5f}, {0, 200, 0, 0}};
    for (const auto& w : winds) {
        atm.wind_spd_msc = w.spd;
        atm.wind_dir_true = w.dir;
        env.mag_var = w.var;
        element(175);
        EXPECT_EQ(numbers_at(-28, 0), std::vector<float>{w.shown}) << w.spd << " m/s from " << w.dir;
    }
    // A course below zero is wrapped into the circle: -10 + 360 = 350.
    nav.OBS_mag[1] = -10.0f;
    element(452);
    EXPECT_EQ(numbers_at(4, -4), std::vector<float>{350.0f});

    // 25 nm at 100 kt from 86000 s: 00:08 the next day
    const struct {
        // The first row flies 25 / 100 h = 900 s; 86000 + 900 - 86400 leaves 500 s, which is hour
        // 0 and 8.33 minutes. A distance of zero or less adds no time, even at zero speed.
        float dist, kts, zulu, hours, minutes;
    } arrivals[] = {
        {25, 100, 86000, 0, 500.0f / 60.0f}, {0, 100, 7200, 2, 0}, {-5, 100, 7200, 2, 0}, {0, 0, 3600, 1, 0}, {10, 0, 3600, 16, 0},  // 999 h on: 3600 + 3596400 s wraps to 16:00
    };
    for (const auto& a : arrivals) {
        nav.dme_dist_nm[4] = a.dist;
        flt[0].V_msc = a.kts / con.msctokts;
        mnw.zulu_time = a.zulu;
        element(178);
        const auto h = numbers_at(0, -3), m = numbers_at(18, -3);
        // Both sizes are asserted before the first entries are read, since a missing number would
        // leave an empty vector.
        ASSERT_EQ(h.size(), 1u);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(h[0], a.hours) << a.dist << " nm at " << a.kts << " kt";
        // The hours are whole and compared exactly; the minutes keep their fraction and need room
        // for float rounding.
        EXPECT_NEAR(m[0], a.minutes, 0.02f) << a.dist << " nm at " << a.kts << " kt";
    }
}

TEST_F(LegacyEfisPanel, GearLampAndBearingSources)
{
    // Piece 0 needs all three legs at exactly 0 and piece 1 all three at exactly 1. One leg at
    // 0.01 or 0.99 is enough to show neither.
    const struct {
        float legs[3];
        int piece;  // -1 none
    } gears[] = {{{0, 0, 0}, 0}, {{1, 1, 1}, 1}, {{0.5f, 1, 1}, -1}, {{0.99f, 1, 1}, -1}, {{0.01f, 0, 0}, -1}};
    for (const auto& g : gears) {
        for (int k = 0; k < 3; k++) veh[0].gear_deploy[67 + k] = g.legs[k];
        element(184);
        // The count has to hold before pieces()[0] is read below.
        ASSERT_EQ(pieces().size(), g.piece < 0 ? 0u : 1u) << g.legs[0];
        if (g.piece >= 0) {
            EXPECT_EQ(pieces()[0].state, g.piece);
        }
    }

    std::strcpy(nav.nav_id[0], "ABC");
    std::memset(nav.nav_id[3], 'Z', NAV_ID_DIM);  // no terminator: read to the field's end
    nav.has_dme[0] = 1;
    nav.dme_dist_nm[0] = 12.5f;
    nav.has_dme[3] = 1;
    // Selector value 2 makes element 176 show the identifier and distance of entry 0, value 1
    // shows nothing, and value 0 shows dashes here, with a different first argument.
    nav.EFIS_1_sel = 2;
    element(176);
    EXPECT_EQ(og_strings(), std::vector<std::string>{"ABC"});
    EXPECT_EQ(numbers_at(-12, -15), std::vector<float>{12.5f});
    EXPECT_EQ((int)panel_calls.named("OLD_OGL_string")[0].args[0], 44);
    nav.EFIS_1_sel = 1;
    element(176);
    EXPECT_TRUE(panel_calls.calls.empty());
    nav.EFIS_1_sel = 0;
    element(176);
    EXPECT_EQ(og_strings(), std::vector<std::string>{"---"});
    EXPECT_EQ((int)panel_calls.named("OLD_OGL_string")[0].args[0], 53);
    nav.EFIS_2_sel = 0;
    element(177);
    ASSERT_EQ(og_strings().size(), 1u);
    // Element 177 on selector value 0 reads entry 3, the unterminated one, so the length must stop
    // at the size of the field.
    EXPECT_EQ(og_strings()[0].size(), (size_t)NAV_ID_DIM);
}

}  // namespace
