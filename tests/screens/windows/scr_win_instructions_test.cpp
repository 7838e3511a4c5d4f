// Window 21: five tabs of four paragraphs; the tab chosen last is shown
// again when the window opens.
#include <gtest/gtest.h>

#include "records/rec_stg.h"
#include "tests/screens/scr_harness.h"

namespace {

// Pen heights of the four paragraphs in the 835 x 674 window.
constexpr float para_y[4] = {674 - 92, 674 - 122, 674 - 152, 674 - 182};

std::string paragraphs(const btn_frame& f)
{
    std::string s;
    for (float y : para_y) s += f.text(y) + ";";
    return s;
}

class InstructionsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        stg.insW_tab = 0;
        ASSERT_TRUE(scr_open(21));
    }
    void TearDown() override { stg.insW_tab = 0; }
};

TEST_F(InstructionsWindow, TabClickShowsItsParagraphsAndIsKept)
{
    btn_frame f = scr_draw(manage_ins);
    EXPECT_EQ(paragraphs(f), "T901;T902;T903;T904;");
    EXPECT_FLOAT_EQ(f.text_x(para_y[0]), 30.0f);

    // the third tab, centred at x 62 + 2 x 88, y 674 - 38: its paragraphs in
    // the same frame
    f = scr_click(manage_ins, 238.0f, 636.0f);
    EXPECT_EQ(stg.insW_tab, 2);
    EXPECT_EQ(paragraphs(f), "T909;T910;T911;T912;");
    // the clicked tab is drawn selected at once; from the next frame on it
    // is the only one
    auto selected_x = [](const btn_frame& fr) {
        std::vector<float> on_x;  // tabs in the selected look, 98 units wide
        for (const btn_box& b : scr_cut(fr, BTN_EL_TAB_ON))
            if (b.x1 - b.x0 == 98.0f) on_x.push_back((b.x0 + b.x1) / 2);
        return on_x;
    };
    EXPECT_EQ(selected_x(f).back(), 238.0f);
    EXPECT_EQ(selected_x(scr_draw(manage_ins)), std::vector<float>{238.0f});

    // closed and opened again: the same tab
    MACIBM_startwind(0, "test");
    ASSERT_TRUE(scr_open(21));
    f = scr_draw(manage_ins);
    EXPECT_EQ(paragraphs(f), "T909;T910;T911;T912;");
}

TEST_F(InstructionsWindow, TabOutsideTheFiveShowsTheFirstEntries)
{
    for (int tab : {7, 5, -1}) {
        stg.insW_tab = tab;
        EXPECT_EQ(paragraphs(scr_draw(manage_ins)), "T0;T1;T2;T3;") << tab;
    }
    stg.insW_tab = 4;
    EXPECT_EQ(paragraphs(scr_draw(manage_ins)), "T917;T918;T919;T920;");
}

}  // namespace
