// The electrical supply ratio of the user's aircraft from its battery
// switch, batteries, generator switches and turbine speeds.
#include "flightmodel/flightmodel.h"

#include "aircraft/aircraft.h"
#include "records/rec_stg.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Engine {
    int type;
    float bat_volt, N1;
    int generator;
};

float supply(int num_engines, int battery, int fail44, std::initializer_list<Engine> engines)
{
    std::memset(static_cast<void*>(&flt[0]), 0, sizeof flt[0]);
    std::memset(static_cast<void*>(&veh[0]), 0, sizeof veh[0]);
    std::memset(static_cast<void*>(&stg), 0, sizeof stg);
    veh[0].num_engines = num_engines;
    stg.battery = battery;
    flt[0].fail_stat[44] = char(fail44);
    int e = 0;
    for (const Engine& en : engines) {
        veh[0].engn_type[e] = en.type;
        flt[0].ENGN_bat_volt[e] = en.bat_volt;
        flt[0].ENGN_N1_[e] = en.N1;
        stg.generator[e] = en.generator;
        e++;
    }
    return tot_volt_avail();
}

TEST(BusPower, SupplyRatioFromBatteriesOrTurbineGenerators)
{
    // battery on: the charges add up, held to 1; generators do not count
    EXPECT_FLOAT_EQ(supply(2, 1, 0, {{0, 0.6f, 0, 1}, {0, 0.7f, 0, 1}}), 1.0f);
    EXPECT_FLOAT_EQ(supply(2, 1, 0, {{4, 0.2f, 0, 1}, {4, 0.3f, 90, 1}}), 0.5f);
    // battery off: turbines whose generator is on, N1 / 15 each
    EXPECT_FLOAT_EQ(supply(1, 0, 0, {{4, 1.0f, 7.5f, 1}}), 0.5f);
    EXPECT_FLOAT_EQ(supply(3, 0, 0, {{2, 1, 3, 1}, {5, 1, 3, 1}, {8, 1, 3, 1}}), 0.6f);
    EXPECT_FLOAT_EQ(supply(1, 0, 0, {{4, 1.0f, 30.0f, 1}}), 1.0f);
    EXPECT_FLOAT_EQ(supply(1, 0, 0, {{4, 1.0f, 7.5f, 0}}), 0.0f);
    for (int type : {0, 1, 3, 6, 7}) EXPECT_EQ(supply(1, 0, 0, {{type, 1.0f, 90.0f, 1}}), 0.0f) << type;
    // failed electrical system: nothing, whatever the switches
    EXPECT_EQ(supply(2, 1, 6, {{0, 1, 0, 1}, {4, 1, 90, 1}}), 0.0f);
    EXPECT_EQ(supply(2, 0, 6, {{4, 1, 90, 1}, {4, 1, 90, 1}}), 0.0f);
}

TEST(BusPower, EngineCountsOutsideTheSlotsStayInside)
{
    // an aircraft without engines still has engine slot 0's battery
    EXPECT_FLOAT_EQ(supply(0, 1, 0, {{0, 0.4f, 0, 0}}), 0.4f);
    EXPECT_FLOAT_EQ(supply(-5, 1, 0, {{0, 0.4f, 0, 0}, {0, 0.4f, 0, 0}}), 0.4f);
    // a count past the eight slots looks at the eight only
    const Engine e = {0, 0.05f, 0.0f, 0};
    EXPECT_FLOAT_EQ(supply(1000, 1, 0, {e, e, e, e, e, e, e, e}), 0.4f);
}

}  // namespace
