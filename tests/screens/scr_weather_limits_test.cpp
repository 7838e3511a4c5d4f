// What the cloud types allow of rain and thunderstorm, and the least
// thickness of a layer, as the weather screens and the environment step
// call them.
#include <gtest/gtest.h>

#include <vector>

#include "records/rec_atm.h"
#include "screens/screens.h"

namespace {

struct Weather {
    int lower, upper;
    float rain, tstm;
};

void set_weather(const Weather& w)
{
    atm.cld_type[0] = w.lower;
    atm.cld_type[1] = w.upper;
    atm.rain_set = w.rain;
    atm.tstm_set = w.tstm;
}

TEST(CloudRules, RaisingModeWalksTheLowerLayerUpUntilALayerIsHeavy)
{
    struct Case {
        Weather start;
        std::vector<int> lower_after_each_call;
    } cases[] = {
        {{0, 0, 0.5f, 0.5f}, {2, 4, 4}},
        {{0, 0, 0.5f, 0.0f}, {1, 2, 3, 3}},
        {{1, 3, 0.9f, 0.0f}, {1, 1}},  // the upper layer is heavy
        {{5, 0, 1.5f, 0.0f}, {5, 5}},  // above 1: held at the last type
        {{4, 0, 1.5f, 1.5f}, {5, 5}},
        {{-3, 0, 0.5f, 0.5f}, {1, 3, 3}},  // each step within 0 ... 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.lower);
        set_weather(c.start);
        for (int want : c.lower_after_each_call) {
            limit_cloud_typ_rat(0);
            EXPECT_EQ(atm.cld_type[0], want);
        }
        // the precipitation is never touched in this mode
        EXPECT_EQ(atm.rain_set, c.start.rain);
        EXPECT_EQ(atm.tstm_set, c.start.tstm);
        EXPECT_EQ(atm.cld_type[1], c.start.upper);
    }
}

TEST(CloudRules, LoweringModeFitsRainAndStormsToTheClouds)
{
    struct Case {
        Weather start;
        float rain, tstm;
    } cases[] = {
        {{0, 2, 0.5f, 0.3f}, 0.0f, 0.0f},  // no heavy layer: both cleared
        {{4, 0, 0.5f, 0.3f}, 0.5f, 0.3f},  // a heavy layer keeps them
        {{0, 5, 1.4f, 1.2f}, 1.0f, 1.0f},  // capped at 1
        {{3, 0, 1.0f, 0.0f}, 1.0f, 0.0f},  // equal to the limit: unchanged
        {{6, 0, 0.5f, 0.5f}, 0.0f, 0.0f},  // an unknown type is not heavy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.lower * 10 + c.start.upper);
        set_weather(c.start);
        limit_cloud_typ_rat(1);
        EXPECT_EQ(atm.rain_set, c.rain);
        EXPECT_EQ(atm.tstm_set, c.tstm);
        EXPECT_EQ(atm.cld_type[0], c.start.lower);
        EXPECT_EQ(atm.cld_type[1], c.start.upper);
    }
}

TEST(CloudRules, OnlyHeavyTypesHaveALeastThickness)
{
    for (int layer = 0; layer < 2; layer++)
        for (int t = -1; t <= 7; t++) {
            atm.cld_type[0] = atm.cld_type[1] = 0;
            atm.cld_type[layer] = t;
            EXPECT_EQ(ret_min_layer_thick_mtrs(layer), t >= 3 && t <= 5 ? 914.4f : 0.0f) << layer << " " << t;
            EXPECT_EQ(ret_min_layer_thick_mtrs(1 - layer), 0.0f);
        }
}

}  // namespace
