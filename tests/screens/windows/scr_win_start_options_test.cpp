// Window 15: eleven check boxes in one column, each toggling only its flag.
#include <gtest/gtest.h>

#include "records/rec_stg.h"
#include "tests/screens/scr_harness.h"

namespace {

struct wrn_flag {
    float y;   // the row's y, window units
    int text;  // its label
    int* flag;
};

const wrn_flag wrn_flags[] = {
    {403, 515, &stg.start_ramp},
    {383, 197, &stg.start_running},
    {343, 202, &stg.warn_oV},
    {323, 203, &stg.warn_oG},
    {303, 204, &stg.warn_oVfe},
    {283, 205, &stg.warn_oVle},
    {263, 511, &stg.reset_on_crash},
    {223, 516, &stg.warn_text},
    {203, 206, &stg.warn_frame},
    {163, 514, &mnw.track_net},
    {143, 998, &mnw.track_cpu},
};

class StartOptionsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scr_open(15));
        for (const wrn_flag& f : wrn_flags) *f.flag = 0;
    }
    void TearDown() override
    {
        for (const wrn_flag& f : wrn_flags) *f.flag = 0;
    }
};

TEST_F(StartOptionsWindow, ElevenBoxesInOneColumnWithTheirLabels)
{
    EXPECT_EQ(mnw.win_dx, 374);
    EXPECT_EQ(mnw.win_dy, 452);
    stg.warn_oG = 1;
    const btn_frame f = scr_draw(manage_wrn);
    const std::vector<btn_box> boxes = scr_cut(f, BTN_EL_CHECK_BOX);
    ASSERT_EQ(boxes.size(), std::size(wrn_flags));
    for (std::size_t i = 0; i < boxes.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ((boxes[i].x0 + boxes[i].x1) / 2, 26.0f);
        EXPECT_FLOAT_EQ((boxes[i].y0 + boxes[i].y1) / 2, wrn_flags[i].y + 4.0f);
        EXPECT_NE(f.text(wrn_flags[i].y).find("T" + std::to_string(wrn_flags[i].text)), std::string::npos)
            << f.text(wrn_flags[i].y);
    }
    // only the flag that is on carries a mark
    const std::vector<btn_box> marks = scr_cut(f, BTN_EL_CHECK_MARK);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FLOAT_EQ((marks[0].y0 + marks[0].y1) / 2, 323.0f + 4.0f);
    // the frame's title and close boxes
    EXPECT_NE(f.text().find("T361"), std::string::npos);
    EXPECT_EQ(scr_cut(f, BTN_EL_ZAP_UP).size(), 2u);
}

TEST_F(StartOptionsWindow, EachBoxTogglesOnlyItsFlag)
{
    for (std::size_t i = 0; i < std::size(wrn_flags); i++) {
        SCOPED_TRACE(wrn_flags[i].text);
        for (int expect : {1, 0}) {
            scr_click(manage_wrn, 26.0f, wrn_flags[i].y + 4.0f);
            scr_release(manage_wrn, 26.0f, wrn_flags[i].y + 4.0f);
            for (std::size_t k = 0; k < std::size(wrn_flags); k++)
                EXPECT_EQ(*wrn_flags[k].flag, k == i ? expect : 0) << "flag of row " << k;
        }
    }
    // the ramp and the running engines are independent: both may be on
    scr_click(manage_wrn, 26.0f, 407.0f);
    scr_click(manage_wrn, 26.0f, 387.0f);
    EXPECT_EQ(stg.start_ramp, 1);
    EXPECT_EQ(stg.start_running, 1);
    // a click between two rows, or with a menu pulled down, changes nothing
    scr_click(manage_wrn, 26.0f, 365.0f);
    mnw.menu_up = 3;
    scr_click(manage_wrn, 26.0f, 347.0f);
    mnw.menu_up = -1;
    EXPECT_EQ(stg.warn_oV, 0);
}

}  // namespace
