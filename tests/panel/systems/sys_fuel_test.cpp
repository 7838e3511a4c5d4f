// Fuel gauges (which tank each shows, drop tanks, empty tanks), the
// thermometers and the water gauge.
#include <gtest/gtest.h>

#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/panel/systems/sys_test_support.h"

namespace {

// Checks the fuel gauges, thermometers and water gauge by loading tank, temperature and water
// values into the shared records and reading the drawn quads or the recorded calls. Fuel gauges
// share one counter within a frame: going through the slots in order they take the built-in tanks,
// then the drop tanks, so what a gauge shows depends on the gauges before it. Tests therefore
// place several gauges and compare the whole row. The Thermometers fixture starts with a digital
// thermometer in slot 0 and can change its unit only by clicking its button.
class FuelGauges : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sys_fresh()) GTEST_SKIP() << "no display";
        veh_struct& v = veh[0];
        v.num_tanks = 2;
        // Capacity is the total times the tank's share, here 600 and 400, so 300 and 100 are the
        // half and the quarter. The round scale runs from -135 empty to 135 full.
        v.m_fuel_tot = 1000.0f;
        v.tank_rat[0] = 0.6f;
        v.tank_rat[1] = 0.4f;
        flt[0].m_fuel[0] = 300.0f;  // half full: 0 degrees
        flt[0].m_fuel[1] = 100.0f;  // a quarter: -67.5
        // the drop tanks' own scale: -90 ... 90
        v.cus_rnd_use[21] = 1;
        // This scale maps a full fraction of 0 to 1, so a drop tank three quarters full reads -90
        // + 0.75 * 180 = 45.
        v.cus_rnd_lo_val[21] = 0.0f;
        v.cus_rnd_hi_val[21] = 1.0f;
        v.cus_rnd_lo_ang[21] = -90.0f;
        v.cus_rnd_hi_ang[21] = 90.0f;
    }
    static void drop_tank(int slot, float max, float now)
    {
        wpn_struct& w = veh[0].wpn[slot];
        w.type = 23;
        w.fuel_warhead_mass_max = max;
        w.fuel_warhead_mass_now = now;
    }
    // The needle angles of the pass's round gauges, slot order.
    static std::vector<float> needles()
    {
        std::vector<float> out;
        for (const pt_quad& q : sys_layer(sys_frame(), 2)) out.push_back(q.angle);
        return out;
    }
    static void expect_angles(const std::vector<float>& got, const std::vector<float>& want,
                              const char* what)
    {
        // Stops the helper before the loop could read past the end of got.
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); i++) EXPECT_NEAR(got[i], want[i], 0.01f) << what << " gauge " << i;
    }
};

TEST_F(FuelGauges, SuccessiveGaugesShowTanksThenDropTanksThenEmpty)
{
    for (int i = 0; i < 4; i++) pt_slot(i, 348, 100.0f + 100.0f * (float)i, 300.0f);
    drop_tank(0, 100.0f, 50.0f);  // not a drop tank: a missile
    // Overrides the type that drop_tank just set, leaving a weapon with fuel values that the
    // search has to pass over.
    veh[0].wpn[0].type = 7;
    drop_tank(5, 200.0f, 150.0f);  // three quarters on its own scale: 45
    // The fourth gauge finds no tank left and reads empty on the drop tanks' scale, hence -90 and
    // not -135.
    expect_angles(needles(), {0.0f, -67.5f, 45.0f, -90.0f}, "one drop tank");

    // A drop tank that has left the aircraft is no longer counted, so the third gauge reads empty
    // too.
    veh[0].wpn[5].free_flyer = veh[0].wpn[5].action_mode = 1;
    expect_angles(needles(), {0.0f, -67.5f, -90.0f, -90.0f}, "released");

    veh[0].wpn[5].type = 0;
    drop_tank(24, 200.0f, 150.0f);  // the last slot is not searched
    // With no drop tank found, the counter wraps round and the third and fourth gauges repeat
    // tanks 0 and 1.
    expect_angles(needles(), {0.0f, -67.5f, 0.0f, -67.5f}, "no drop tank");

    // tanks without capacity read empty
    veh[0].tank_rat[1] = 0.0f;
    drop_tank(2, 0.0f, 0.0f);
    // Zero capacity reads as the bottom of whichever scale applies: -135 for the built-in tank,
    // -90 for the drop tank.
    expect_angles(needles(), {0.0f, -135.0f, -90.0f, -90.0f}, "no capacity");
}

TEST_F(FuelGauges, TwinTakesTwoTanksAndTheBarGetsItsTank)
{
    veh[0].num_tanks = 3;
    veh[0].tank_rat[0] = veh[0].tank_rat[1] = veh[0].tank_rat[2] = 1.0f / 3.0f;
    veh[0].m_fuel_tot = 900.0f;
    flt[0].m_fuel[0] = 150.0f;  // left needle 135 - 45 = 90
    flt[0].m_fuel[1] = 75.0f;   // right needle -135 + 22.5
    flt[0].m_fuel[2] = 123.4f;
    // The needle offset for this instrument: the first pivot is at 200 + 20, the second is
    // mirrored to 200 - 20, and both are at 300 - 5.
    cus_dat_1[349] = 20.0f;
    cus_dat_2[349] = -5.0f;
    pt_slot(0, 349, 200.0f, 300.0f);
    pt_slot(1, 350, 400.0f, 300.0f);
    pt_slot(2, 347, 600.0f, 300.0f);
    pt_strips(1, 10);
    const auto q = sys_frame();
    const auto n = sys_layer(q, 2);
    ASSERT_EQ(n.size(), 2u);
    EXPECT_NEAR(n[0].angle, 90.0f, 0.01f);
    EXPECT_NEAR(n[0].cx, 220.0f, 0.01f);
    EXPECT_NEAR(n[0].cy, 295.0f, 0.01f);
    EXPECT_NEAR(n[1].angle, -112.5f, 0.01f);
    EXPECT_NEAR(n[1].cx, 180.0f, 0.01f);
    EXPECT_EQ(sys_layer(q, 3).size(), 1u) << "the cover";
    // the read-out after the twin shows tank 2 in pounds
    EXPECT_EQ(sys_text(sys_cells(q)), "___272");
    // the bar after it: the counter stands at 3, past the tanks, and with no
    // drop tank it starts again at tank 0
    const auto bar = sys_named("update_sqr_eng");
    ASSERT_EQ(bar.size(), 1u);
    // Tank 0 again, as a fraction of its capacity of 300.
    EXPECT_EQ(bar[0].args, (std::vector<float>{0, 150.0f / 300.0f, 18}));

    // a tank of no capacity puts the twin's needles at their rest
    veh[0].tank_rat[0] = veh[0].tank_rat[1] = 0.0f;
    const auto rest = sys_layer(sys_frame(), 2);
    ASSERT_EQ(rest.size(), 2u);
    // The rest positions, 90 and -90, differ from the empty ones, which would be 135 and -135.
    EXPECT_NEAR(rest[0].angle, 90.0f, 0.01f);
    EXPECT_NEAR(rest[1].angle, -90.0f, 0.01f);
    // Cleared so that the count below covers only the frame drawn without power, in which the
    // bar's routine is still called.
    sys_calls.clear();
    sys_power_off();
    EXPECT_TRUE(sys_cells(sys_frame()).empty()) << "no bus, no read-out";
    EXPECT_EQ(sys_named("update_sqr_eng").size(), 1u);
}

// Shares a powered digital thermometer in slot 0 between the tests, with helpers that read its
// unit letter and button from the drawn quads and set the unit through the mouse.
class Thermometers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sys_fresh()) GTEST_SKIP() << "no display";
        pt_slot(0, 351, 200.0f, 300.0f);
        pt_strips(0, 10);  // digit cells 10 px, overlay frames 40 / 4
    }
    // The unit letter's frame (0 C, 1 F), -1 when none is drawn; the
    // button's frame in *button.
    static int letter(const std::vector<pt_quad>& q, int* button = nullptr)
    {
        int out = -1;
        for (const pt_quad& p : sys_layer(q, 1)) {
            // Letter and button are in the same layer and are told apart by their centres, 10 and
            // 30 pixels right of the slot.
            if (p.cx == 210.0f) out = p.frame;
            // Left untouched when no button is drawn, so callers set it to -1 first.
            if (p.cx == 230.0f && button) *button = p.frame;
        }
        return out;
    }
    static void celsius(bool on)
    {
        // Clicks only when the shown unit differs, since a click toggles. This needs power:
        // without a letter the unit would be taken for Fahrenheit.
        if ((letter(sys_frame()) == 0) == on) return;
        sys_mouse(200.0f, 300.0f, 30.0f, 0.0f, SYS_CLICK);
        // This frame takes in the click, so the caller's next frame shows the new unit.
        sys_frame();
    }
};

TEST_F(Thermometers, DigitalShowsCelsiusOrFahrenheitWithADash)
{
    // Values are converted and then rounded: -5 C is 23 F, and 21.6 C shows as 22. Leading zeros
    // are blanked through to the units, so 0 shows three lead-zero cells.
    struct Case {
        float cel;
        bool metric;
        const char* want;
        int unit;
    } cases[] = {
        {-5.0f, true, "-__5", 0},
        {0.0f, true, "___", 0},
        {-5.0f, false, "_23", 1},
        {21.6f, true, "_22", 0},
        {-40.0f, false, "-_40", 1},
        {100.0f, false, "212", 1},
    };
    for (const Case& c : cases) {
        con.lcl_T_cel = c.cel;
        celsius(c.metric);
        const auto q = sys_frame();
        const auto cells = sys_cells(q);
        EXPECT_EQ(sys_text(cells), c.want) << c.cel << (c.metric ? " C" : " F");
        EXPECT_EQ(letter(q), c.unit);
        // Guards the back() and cells[0] reads that follow.
        ASSERT_FALSE(cells.empty());
        EXPECT_FLOAT_EQ(cells.back().x, 205.0f) << "units in the third cell from -15";
        if (c.want[0] == '-') {
            EXPECT_EQ(cells[0].row, 0);
            EXPECT_FLOAT_EQ(cells[0].x, 175.0f) << "the dash a cell left of the first digit";
        }
    }
}

TEST_F(Thermometers, ButtonTogglesOnAClickAndShowsItsHoldWithoutPower)
{
    int button = -1;
    // The starting unit is read rather than assumed; the checks below only compare against it or
    // its opposite.
    const int unit = letter(sys_frame(), &button);
    EXPECT_EQ(button, 2);
    sys_mouse(200.0f, 300.0f, 21.0f, -9.0f, SYS_CLICK);
    EXPECT_EQ(letter(sys_frame()), 1 - unit);
    sys_mouse(200.0f, 300.0f, 41.0f, 0.0f, SYS_CLICK);  // beside it
    EXPECT_EQ(letter(sys_frame()), 1 - unit);

    sys_power_off();
    sys_mouse(200.0f, 300.0f, 30.0f, 0.0f, SYS_HOLD);
    button = -1;
    const auto q = sys_frame();
    EXPECT_EQ(letter(q, &button), -1);
    // Frame 2 is the released button and frame 3 the pressed one.
    EXPECT_EQ(button, 3);
    EXPECT_TRUE(sys_cells(q).empty());
    sys_mouse(200.0f, 300.0f, 30.0f, 0.0f, SYS_CLICK);
    sys_frame();
    stg.battery = 1;
    // One toggle brings back the starting unit, which also shows that the hold before it did not
    // count as a click.
    EXPECT_EQ(letter(sys_frame()), unit) << "the click works without power";

    pt_slot(0, 352, 200.0f, 300.0f);
    pt_slot(1, 353, 300.0f, 300.0f);
    sys_calls.clear();
    sys_frame();
    EXPECT_EQ(sys_named("update_sqr_eng").size(), 2u) << "the linear ones are square gauges";
}

TEST_F(Thermometers, WaterGaugeLightsItsSegmentsFromTheBottom)
{
    pt_slot(0, 449, 200.0f, 300.0f);
    veh[0].m_jettison = 1000.0f;
    // Ten segments share the capacity of 1000 and the count is rounded: 450 is 4.5 and lights 5,
    // 449 lights 4, and 1500 is capped at 10.
    struct Case {
        float load;
        int lit;
    } cases[] = {{450.0f, 5}, {449.0f, 4}, {0.0f, 0}, {1000.0f, 10}, {1500.0f, 10}};
    for (const Case& c : cases) {
        flt[0].m_jettison = c.load;
        const auto q = sys_frame();
        const auto seg = sys_layer(q, 1);
        // The ten dark segments are drawn first and the lit ones over them, so the lit quads start
        // at index 10.
        ASSERT_EQ(seg.size(), 10u + (size_t)c.lit) << c.load;
        for (int i = 0; i < 10; i++) {
            EXPECT_EQ(seg[i].frame, 0);
            EXPECT_FLOAT_EQ(seg[i].cy, 274.0f + 6.0f * (float)i);
        }
        for (int i = 0; i < c.lit; i++) {
            EXPECT_EQ(seg[10 + i].frame, 1);
            EXPECT_FLOAT_EQ(seg[10 + i].cy, 274.0f + 6.0f * (float)i);
        }
        EXPECT_EQ(sys_layer(q, 3).size(), 1u);
    }
    // Without capacity, or below without power, the dark segments are still drawn and none is lit.
    veh[0].m_jettison = 0.0f;
    EXPECT_EQ(sys_layer(sys_frame(), 1).size(), 10u) << "no capacity";
    veh[0].m_jettison = 1000.0f;
    sys_power_off();
    EXPECT_EQ(sys_layer(sys_frame(), 1).size(), 10u) << "no bus";
}

}  // namespace
