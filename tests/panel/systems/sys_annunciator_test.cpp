// Annunciator lights: which engine each slot shows, the master caution's
// flash and acknowledgement, the lamp test and the power cut.
#include <gtest/gtest.h>

#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/panel/systems/sys_test_support.h"

namespace {

class Annunciators : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sys_fresh()) GTEST_SKIP() << "no display";
        stg.master_caution_working = stg.master_warning_working = stg.master_accept__working = 1;
        stg.annunciator_test_timeout = -1.0f;
    }
    // The frame (0 dark, 1 lit) of each light drawn in one pass, slot order.
    static std::vector<int> lamps()
    {
        std::vector<int> out;
        for (const pt_quad& q : sys_layer(sys_frame(), 1)) out.push_back(q.frame);
        return out;
    }
};

TEST_F(Annunciators, PerEngineSlotsTakeSuccessiveEnginesAndStartAgain)
{
    veh[0].num_engines = 4;
    for (int i = 0; i < 5; i++) pt_slot(i, 360, 100.0f + 40.0f * (float)i, 300.0f);
    pt_slot(5, 366, 400.0f, 300.0f);  // one light per code: engine 0
    stg.ann_code[10] = (1 << 1) | (1 << 3);
    stg.ann_code[16] = 1 << 0;
    EXPECT_EQ(lamps(), (std::vector<int>{0, 1, 0, 1, 0, 1}));
    stg.ann_code[10] = 1 << 0;
    stg.ann_code[16] = 1 << 2;
    EXPECT_EQ(lamps(), (std::vector<int>{1, 0, 0, 0, 1, 0}));
}

TEST_F(Annunciators, SingleLightsShowTheirOwnEntry)
{
    const int codes[] = {355, 138, 376, 356, 357, 358, 359, 367, 609, 610, 386};
    const int entries[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17};
    for (int i = 0; i < 11; i++) pt_slot(i, codes[i], 50.0f + 40.0f * (float)i, 300.0f);
    mnw.totl_time = 0.4f;  // the master caution's lit phase
    for (int i = 0; i < 11; i++) {
        std::fill(std::begin(stg.ann_code), std::end(stg.ann_code), 0);
        stg.ann_code[entries[i]] = 1;
        std::vector<int> want(11, 0);
        want[i] = 1;
        EXPECT_EQ(lamps(), want) << "entry " << entries[i];
    }
}

TEST_F(Annunciators, MasterCautionFlashesAndStaysDarkOnceAcknowledged)
{
    pt_slot(0, 355, 200.0f, 300.0f);
    pt_slot(1, 357, 300.0f, 300.0f);
    stg.ann_code[0] = 1;  // the world step: low vacuum, caution armed
    stg.ann_code[4] = 1;
    struct Case {
        float t;
        int lit;
    } cases[] = {{0.0f, 0}, {0.4f, 1}, {0.8f, 0}, {1.2f, 1}, {1.6f, 0}};
    for (const Case& c : cases) {
        mnw.totl_time = c.t;
        EXPECT_EQ(lamps(), (std::vector<int>{c.lit, 1})) << "at " << c.t << " s";
    }

    // a click beside the lamp does nothing; on it, it acknowledges
    mnw.totl_time = 0.4f;
    sys_mouse(200.0f, 300.0f, 16.0f, 0.0f, SYS_CLICK);
    lamps();
    EXPECT_EQ(stg.master_caution_working, 1);
    sys_mouse(200.0f, 300.0f, -15.0f, 15.0f, SYS_CLICK);
    lamps();
    EXPECT_EQ(stg.master_caution_working, 0);
    EXPECT_EQ(stg.master_warning_working, 1);

    // acknowledged, the world step leaves entry 0 dark while cautions come
    // and go; the panel follows the entry, not the conditions
    stg.ann_code[0] = 0;
    stg.ann_code[5] = 1;
    EXPECT_EQ(lamps(), (std::vector<int>{0, 1}));
}

TEST_F(Annunciators, LampTestLastsWhileHeldAndTwoFramesAfter)
{
    pt_slot(0, 368, 200.0f, 300.0f);
    mnw.prd_FM = 0.05f;
    mnw.totl_time = 10.0f;
    EXPECT_EQ(lamps(), (std::vector<int>{0}));
    EXPECT_LT(stg.annunciator_test_timeout, mnw.totl_time);

    for (int k = 0; k < 3; k++) {
        sys_mouse(200.0f, 300.0f, 10.0f, -10.0f, SYS_HOLD);
        EXPECT_EQ(lamps(), (std::vector<int>{1})) << "pressed";
        EXPECT_FLOAT_EQ(stg.annunciator_test_timeout, mnw.totl_time + 0.1f);
        mnw.totl_time += mnw.prd_FM;
    }
    // released: the test is over once two frame periods have passed
    const float released = mnw.totl_time - mnw.prd_FM;
    EXPECT_EQ(lamps(), (std::vector<int>{0}));
    EXPECT_GT(stg.annunciator_test_timeout, mnw.totl_time) << "one frame after";
    EXPECT_LE(stg.annunciator_test_timeout, released + 2.0f * mnw.prd_FM + 1e-4f);
    EXPECT_LE(stg.annunciator_test_timeout, mnw.totl_time + mnw.prd_FM + 1e-4f);

    // while the test runs every entry holds every engine's bit
    veh[0].num_engines = 8;
    for (int i = 1; i <= 8; i++) pt_slot(i, 363, 200.0f + 30.0f * (float)i, 200.0f);
    std::fill(std::begin(stg.ann_code), std::end(stg.ann_code), 511);
    EXPECT_EQ(lamps(), (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(Annunciators, WithoutPowerNothingIsDrawnAndClicksAreDead)
{
    pt_slot(0, 355, 200.0f, 300.0f);
    pt_slot(1, 368, 300.0f, 300.0f);
    pt_slot(2, 361, 400.0f, 300.0f);
    std::fill(std::begin(stg.ann_code), std::end(stg.ann_code), 1);
    sys_power_off();
    sys_mouse(200.0f, 300.0f, 0.0f, 0.0f, SYS_CLICK);
    EXPECT_TRUE(sys_frame().empty());
    EXPECT_EQ(stg.master_caution_working, 1);
    sys_mouse(300.0f, 300.0f, 0.0f, 0.0f, SYS_HOLD);
    EXPECT_TRUE(sys_frame().empty());
    EXPECT_LT(stg.annunciator_test_timeout, 0.0f);
}

}  // namespace
