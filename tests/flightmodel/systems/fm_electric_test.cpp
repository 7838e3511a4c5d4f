// Batteries and generators of the fixture aircraft: what each generator can
// give, how the generators share the load and recharge, and how the charge
// moves over a sub-step.
#include "records/rec_stg.h"
#include "tests/flightmodel/fm_engine_fixture.h"

#include <gtest/gtest.h>

namespace {

// Two engines of type 4, a jet. Charge and generator output are ratios with 1 as full, and a
// negative battery current means drain.
class Electric : public ::testing::Test {
protected:
    void SetUp() override { fm_fixture_engines(4, 2); }
};

// Availability is N1 / 20 held between 0 and 1, so 10 % gives 0.5 and a negative N1 gives 0. Types
// 6 and 7 give 1 even at rest, but the switch and a failure override every type.
TEST_F(Electric, WhatAGeneratorCanGive)
{
    struct Case {
        const char* what;
        int type;
        float N1;
        int switch_on, failed;
        float want;
    } cases[] = {
        {"10 % N1", 4, 10.0f, 1, 0, 0.5f},
        {"0 % N1", 5, 0.0f, 1, 0, 0.0f},
        {"20 % N1 and up", 2, 20.0f, 1, 0, 1.0f},
        {"windmilling backwards", 8, -5.0f, 1, 0, 0.0f},
        {"rocket at rest", 6, 0.0f, 1, 0, 1.0f},
        {"tip rockets", 7, 0.0f, 1, 0, 1.0f},
        {"switch off", 4, 50.0f, 0, 0, 0.0f},
        {"rocket, switch off", 6, 0.0f, 0, 0, 0.0f},
        {"failed", 4, 50.0f, 1, 6, 0.0f},
        {"rocket, failed", 7, 0.0f, 1, 6, 0.0f},
    };
    for (const Case& c : cases) {
        veh[0].engn_type[1] = c.type;
        flt[0].ENGN_N1_[1] = c.N1;
        stg.generator[1] = c.switch_on;
        // Generator failures start at entry 118, one entry per engine. Using engine 1 and not 0
        // shows that the index is really applied.
        flt[0].fail_stat[118 + 1] = char(c.failed);
        EXPECT_FLOAT_EQ(gen_avail(1), c.want) << c.what;
    }
    // Indexes just outside the eight engine slots give zero.
    EXPECT_EQ(gen_avail(-1), 0.0f);
    EXPECT_EQ(gen_avail(8), 0.0f);
}

TEST_F(Electric, WithGeneratorsOffEachBatteryChangesByItsOwnLoad)
{
    flt_struct& f = flt[0];
    stg.generator[0] = stg.generator[1] = 0;
    // Fast enough for full output, so the zero generator currents come from the switches.
    f.ENGN_N1_[0] = f.ENGN_N1_[1] = 80.0f;
    f.ENGN_bat_volt[0] = 0.9f;
    f.ENGN_bat_volt[1] = 0.5f;
    f.ENGN_bat_amp[0] = -0.3f;
    f.ENGN_bat_amp[1] = -0.6f;
    FM_battery_balance();
    EXPECT_EQ(f.ENGN_gen_amp[0], 0.0f);
    EXPECT_EQ(f.ENGN_gen_amp[1], 0.0f);
    EXPECT_FLOAT_EQ(f.ENGN_bat_amp[0], -0.3f);
    // A load of 1 would empty a full battery in 180 s; 0.3 over one sub-step of 0.01 s takes about
    // 0.000017.
    EXPECT_FLOAT_EQ(f.ENGN_bat_volt[0], 0.9f - 0.3f * 0.01f / 180.0f);
    EXPECT_FLOAT_EQ(f.ENGN_bat_volt[1], 0.5f - 0.6f * 0.01f / 180.0f);
}

// Demand is the load, 0.2 + 0.2, plus 4 times the missing charge, 0 + 0.1, together 0.8. Against a
// supply of 1.5 each generator runs at 0.533 of what it can give, and each battery receives 0.4, a
// net +0.2.
TEST_F(Electric, GeneratorsShareTheDemandAndRechargeEveryBatteryEqually)
{
    flt_struct& f = flt[0];
    // engine 0 offers a whole generator, engine 1 half of one
    f.ENGN_N1_[0] = 90.0f;
    f.ENGN_N1_[1] = 10.0f;
    f.ENGN_bat_volt[0] = 1.0f;
    f.ENGN_bat_volt[1] = 0.9f;
    f.ENGN_bat_amp[0] = -0.2f;
    f.ENGN_bat_amp[1] = -0.2f;
    // A step of one second makes the charge gained, 0.2 / 180, large enough to compare.
    mnw.prd_FM = 1.0f;
    FM_battery_balance();
    const float demand = 0.4f + 4.0f * 0.1f;
    const float r = demand / 1.5f;
    EXPECT_FLOAT_EQ(f.ENGN_gen_amp[0], r);
    EXPECT_FLOAT_EQ(f.ENGN_gen_amp[1], 0.5f * r);
    EXPECT_FLOAT_EQ(f.ENGN_bat_amp[0], -0.2f + demand / 2.0f);
    EXPECT_FLOAT_EQ(f.ENGN_bat_amp[1], -0.2f + demand / 2.0f);
    EXPECT_EQ(f.ENGN_bat_volt[0], 1.0f);  // a full battery stays full
    EXPECT_FLOAT_EQ(f.ENGN_bat_volt[1], 0.9f + 0.2f / 180.0f);

    // more demand than supply: every generator at its whole availability
    f.ENGN_bat_amp[0] = f.ENGN_bat_amp[1] = -3.0f;
    FM_battery_balance();
    EXPECT_EQ(f.ENGN_gen_amp[0], 1.0f);
    EXPECT_EQ(f.ENGN_gen_amp[1], 0.5f);
    // The supply of 1.5 is split evenly, 0.75 to each battery, which leaves both draining at 2.25.
    EXPECT_FLOAT_EQ(f.ENGN_bat_amp[0], -3.0f + 0.75f);
}

TEST_F(Electric, AFullBatteryWithoutLoadStaysFullAndTheGeneratorsRest)
{
    flt_struct& f = flt[0];
    f.ENGN_N1_[0] = f.ENGN_N1_[1] = 90.0f;
    f.ENGN_bat_amp[0] = f.ENGN_bat_amp[1] = 0.0f;
    FM_battery_balance();
    for (int e : {0, 1}) {
        EXPECT_EQ(f.ENGN_gen_amp[e], 0.0f);
        EXPECT_EQ(f.ENGN_bat_amp[e], 0.0f);
        EXPECT_EQ(f.ENGN_bat_volt[e], 1.0f);
    }
}

// Slot 1 keeps its 0.2 in spite of the load, so only slot 0 is touched when there are no engines.
TEST_F(Electric, WithoutEnginesSlotZerosBatteryIsHeldFull)
{
    veh[0].num_engines = 0;
    flt[0].ENGN_bat_volt[0] = 0.2f;
    flt[0].ENGN_bat_volt[1] = 0.2f;
    flt[0].ENGN_bat_amp[1] = -1.0f;
    FM_battery_balance();
    EXPECT_EQ(flt[0].ENGN_bat_volt[0], 1.0f);
    EXPECT_EQ(flt[0].ENGN_bat_volt[1], 0.2f);
    EXPECT_EQ(flt[0].ENGN_gen_amp[1], 0.0f);
}

TEST_F(Electric, SubStepsDrainTheBatteriesByTheConsumersUntilAGeneratorComesOnline)
{
    flt_struct& f = flt[0];
    // two pistons, battery on, landing lights: nothing charges
    fm_fixture_engines(0, 2);
    f.lan_lite = 1;
    for (int k = 0; k < 100; k++) set_vel_flight(k & 1);
    // 100 steps of 0.01 s make one second at a load of 0.051, a loss of about 0.00028 and well
    // above the tolerance of 0.00001.
    const float drained = 1.0f - 100 * (0.001f + 0.05f) * 0.01f / 180.0f;
    EXPECT_NEAR(f.ENGN_bat_volt[0], drained, 1e-5f);
    EXPECT_NEAR(f.ENGN_bat_volt[1], drained, 1e-5f);

    // a turbine's generator covers the load and recharges both
    veh[0].engn_type[1] = 4;
    // Above 20 % N1, so this generator offers its full output.
    f.ENGN_N1_[1] = f.ENGN_N2_[1] = 60.0f;
    for (int k = 0; k < 100; k++) set_vel_flight(k & 1);
    EXPECT_GT(f.ENGN_bat_volt[0], drained);
    EXPECT_GT(f.ENGN_gen_amp[1], 0.0f);
    EXPECT_EQ(f.ENGN_gen_amp[0], 0.0f);  // a piston's N1 here is its shaft's, at rest
}

}  // namespace
