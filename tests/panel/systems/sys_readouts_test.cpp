// The altimeter-setting and DME read-outs: which digit cells of which strip
// rows they show.
#include <gtest/gtest.h>

#include "flightmodel/flightmodel.h"
#include "sim/sim.h"
#include "tests/panel/systems/sys_test_support.h"

namespace {

// Puts known settings and distances into the navigation state, draws one panel pass and checks the
// digits that come out. The digit tests install an instrument in slot 0 for each case and decode
// the pass with sys_cells and sys_text, so text, strip row and screen position are checked
// separately. The drum test reads the recorded drawing calls instead.
class Readouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sys_fresh()) GTEST_SKIP() << "no display";
        // Has to follow sys_fresh, which gives slot 0 a four-frame strip.
        pt_strips(0, 10);  // digit cells 10 px wide
    }
};

TEST_F(Readouts, BarometerShowsTheSettingTruncatedInTheChosenUnit)
{
    // 29.92 and 29.919999 tell truncation from rounding: the second is 2991.9999 hundredths and
    // must read 2991.
    struct Case {
        float hg;
        int metric;
        const char* want;
    } cases[] = {
        {29.92f, 0, "2992"},
        {29.92f, 1, "1013"},
        {29.919999f, 0, "2991"},
        {9.5f, 0, "_950"},
        {29.92f * 3.0f, 0, "8976"},  // past four digits the lowest four
    };
    for (const Case& c : cases) {
        pt_slot(0, 141, 200.0f, 300.0f);
        nav.baro_setting_HG = c.hg;
        con.metric_press = c.metric;
        const auto cells = sys_cells(sys_frame());
        EXPECT_EQ(sys_text(cells), c.want) << c.hg << " metric " << c.metric;
        ASSERT_EQ(cells.size(), 4u);
        for (int i = 0; i < 4; i++) {
            // The leftmost cell, the thousands, comes from row 3 and the units from row 0, so the
            // row is the digit's power of ten.
            EXPECT_EQ(cells[i].row, 3 - i);
            EXPECT_FLOAT_EQ(cells[i].x, 190.0f + 10.0f * (float)i);
        }
    }
    con.metric_press = 0;
    sys_power_off();
    EXPECT_TRUE(sys_cells(sys_frame()).empty()) << "no bus, no digits";
}

TEST_F(Readouts, DmeDigitsShowTenthsBehindAPeriodWithoutPower)
{
    struct Case {
        int code;
        float nav1, nav2;
        const char* want;
    } cases[] = {
        {546, 12.34f, 7.0f, "_12.3"},
        {546, 0.0f, 7.0f, "___._"},
        {546, 999.0f, 7.0f, "999.0"},
        {546, 5.05f, 7.0f, "__5.0"},
        {547, 7.0f, 48.25f, "_48.2"},
    };
    sys_power_off();  // the DME digits take no power
    for (const Case& c : cases) {
        pt_slot(0, c.code, 200.0f, 300.0f);
        nav.dme_dist_nm[0] = c.nav1;
        nav.dme_dist_nm[1] = c.nav2;
        nav.has_dme[0] = nav.has_dme[1] = 0;  // the last distance stays on
        const auto cells = sys_cells(sys_frame());
        EXPECT_EQ(sys_text(cells), c.want) << c.code << " " << c.nav1;
        ASSERT_EQ(cells.size(), 5u);
        // The period shares row 0 with the tenths, hence the two zeros.
        const int rows[5] = {3, 2, 1, 0, 0};
        for (int i = 0; i < 5; i++) {
            EXPECT_EQ(cells[i].row, rows[i]);
            EXPECT_FLOAT_EQ(cells[i].x, 187.0f + 10.0f * (float)i);
        }
    }
}

TEST_F(Readouts, DmeDrumsTurnWithTheUntruncatedTenths)
{
    pt_slot(0, 548, 200.0f, 300.0f);
    pt_slot(1, 549, 400.0f, 300.0f);
    nav.dme_dist_nm[0] = 12.34f;
    nav.dme_dist_nm[1] = 3.0f;
    sys_frame();
    const auto drums = sys_named("plot_solid_0_10_vert");
    ASSERT_EQ(drums.size(), 2u);
    EXPECT_EQ(drums[0].slot, 0);
    // 12.34 nm in tenths; the .4 left over must reach the drum.
    EXPECT_FLOAT_EQ(drums[0].args[2], 123.4f);
    EXPECT_EQ(drums[0].args, (std::vector<float>{0, 0, 123.4f, 4, 0, 1, 0}));
    EXPECT_FLOAT_EQ(drums[1].args[2], 30.0f);
}

}  // namespace
