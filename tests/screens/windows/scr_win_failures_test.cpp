// Window 7: where each failure row stands, the trigger value's lower limit
// in the frame a mode is picked, the repair button and the skid
// accumulators.
#include <gtest/gtest.h>

#include <cstring>

#include "records/rec_aircraft.h"
#include "records/rec_con.h"
#include "records/rec_flight.h"
#include "records/rec_rel.h"
#include "records/rec_stg.h"
#include "tests/screens/scr_harness.h"

namespace {

class FailuresWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scr_open(7));
        if (con.mtrstoft == 0.0f) CON_init_tables();
        // the seven modes, as the language table lists them
        stl.text[93] = "working-mtbf-time-speed-alt-key-failed";
        flt[0] = flt_struct{};
        veh[0].num_engines = 2;
        rel.real_MTBF_hours = 0.0f;
        stg.relW_tab = 0;
        active_popup_code = select_popup_code = popup_menu_select = 0;
    }
    void TearDown() override
    {
        stl.text[93] = "T93";
        active_popup_code = select_popup_code = popup_menu_select = 0;
    }
    static float row_y(int k) { return 756.0f - 90.0f - 40.0f * (float)k; }
    // Picks `mode` from the pop-up of the row at (x, y) and runs that frame.
    static void pick(float x, float y, int mode)
    {
        select_popup_code = (int)(y * 1024.0f + x);
        popup_menu_select = mode;
        scr_draw(manage_rel);
    }
};

TEST_F(FailuresWindow, RowsStandWhereTheirTabAndColumnPutThem)
{
    const struct {
        int tab;
        float y;
        const char* want;
        const char* not_want;
    } cases[] = {
        {1, row_y(0), "T292", nullptr},
        {1, row_y(8), "T300", nullptr},
        {1, row_y(0), "T980", nullptr},
        {1, row_y(7), "T987", nullptr},
        {2, row_y(0), "T301", nullptr},
        {2, row_y(14), "T315", nullptr},
        {2, row_y(9), "T325", nullptr},
        {2, row_y(7), "T333", nullptr},
        {2, row_y(8), "inverter #1", nullptr},
        {2, row_y(9), "inverter #2", nullptr},
        {5, row_y(0), "T828", nullptr},
        {5, row_y(15), "T863", nullptr},
        {5, row_y(7), "T847", nullptr},
        {5, row_y(11), "T839", nullptr},
        // a twin: two rows of each engine group, at k 0, 1 and 8, 9, each
        // naming its engine
        {3, row_y(0), "T334 #1", nullptr},
        {3, row_y(1), "T334 #2", nullptr},
        {3, row_y(8), "T335 #1", nullptr},
        {3, row_y(9), "T338 #2", nullptr},
        {4, row_y(1), "T336 #2", nullptr},
        {3, row_y(0), "T334", nullptr},
        {3, row_y(1), "T584", nullptr},
        {3, row_y(8), "T335", nullptr},
        {3, row_y(9), "T338", nullptr},
        {3, row_y(2), nullptr, "T334"},
        {3, row_y(10), nullptr, "T338"},
        {4, row_y(1), "T336", nullptr},
        {4, row_y(0), "T520", nullptr},
        {4, row_y(9), "T337", nullptr},
        {4, row_y(8), "T523", nullptr},
        {4, row_y(2), nullptr, "T520"},
        {4, row_y(11), nullptr, "T523"},
    };
    for (int tab = 1; tab <= 5; tab++) {
        stg.relW_tab = tab;
        const btn_frame f = scr_draw(manage_rel);
        for (const auto& c : cases) {
            if (c.tab != tab) continue;
            const std::string line = f.text(c.y);
            SCOPED_TRACE(std::to_string(c.tab) + " " + std::to_string(c.y) + ": " + line);
            if (c.want) {
                EXPECT_NE(line.find(c.want), std::string::npos);
            }
            if (c.not_want) {
                EXPECT_EQ(line.find(c.not_want), std::string::npos);
            }
        }
    }
    // the first column's rows are at x 160: the label ends left of the list
    stg.relW_tab = 1;
    const btn_frame f = scr_draw(manage_rel);
    EXPECT_LT(f.text_x(row_y(0)), 160.0f);

    // tab 0 holds only the mean time and the repair button; the mean time is
    // edited in whole hours
    stg.relW_tab = 0;
    btn_frame g = scr_draw(manage_rel);
    EXPECT_NE(g.text(756.0f / 2).find("T190"), std::string::npos);
    for (int k = 0; k < 16; k++) EXPECT_EQ(g.text(row_y(k)).find("T"), std::string::npos) << k << g.text(row_y(k));
    const float units_x = 1009.0f / 2 - 100.0f + 45.0f;
    scr_click(manage_rel, units_x, 756.0f / 2 + 6.0f);
    EXPECT_EQ(rel.real_MTBF_hours, 1.0f);
}

TEST_F(FailuresWindow, PickedTriggerStartsWhereItCannotFireAtOnce)
{
    stg.relW_tab = 1;
    flt[0].v_ind_kts = 120.0f;
    flt[0].dob_ele = 1000.0 / con.mtrstoft;
    const float x = 160.0f, y = row_y(3);  // item 3
    const struct {
        int mode;
        float before, after;
    } cases[] = {
        {3, 0.0f, 130.0f},
        {3, 500.0f, 500.0f},
        {4, 0.0f, 1100.0f},
        {1, 0.0f, 1.0f},
        {2, 0.0f, 1.0f},
        {2, 7.0f, 7.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        flt[0].fail_tm_v[3] = c.before;
        pick(x, y, c.mode);
        EXPECT_EQ(flt[0].fail_stat[3], c.mode);
        EXPECT_NEAR(flt[0].fail_tm_v[3], c.after, 1e-2f);
        // the next frame leaves it
        scr_draw(manage_rel);
        EXPECT_NEAR(flt[0].fail_tm_v[3], c.after, 1e-2f);
    }

    // mode 3 at 120 kt: 130, then lowered with the digit clicks down to 0
    flt[0].fail_tm_v[3] = 0.0f;
    pick(x, y, 3);
    ASSERT_EQ(flt[0].fail_tm_v[3], 130.0f);
    const float field = x + 85.0f;
    scr_click(manage_rel, field + 25.0f, y - 5.0f);  // hundreds down
    EXPECT_EQ(flt[0].fail_tm_v[3], 30.0f);
    for (int i = 0; i < 4; i++) scr_click(manage_rel, field + 35.0f, y - 5.0f);  // tens down
    EXPECT_EQ(flt[0].fail_tm_v[3], 0.0f);

    // modes without a value show no field; the failed mode stays as picked
    for (int mode : {0, 5, 6}) {
        pick(x, y, mode);
        EXPECT_EQ(flt[0].fail_stat[3], mode);
        const btn_frame f = scr_draw(manage_rel);
        int markers = 0;
        for (const btn_box& b : scr_cut(f, BTN_EL_STEP_LOW))
            if (b.x0 >= field - 1.0f && b.x1 <= field + 55.0f && b.y1 > y - 20.0f && b.y0 < y + 20.0f) markers++;
        EXPECT_EQ(markers, 0) << mode;
    }
}

TEST_F(FailuresWindow, RepairClearsEveryItemAndTheOverLimitFlags)
{
    for (int tab : {0, 5}) {
        stg.relW_tab = tab;
        for (int i = 0; i < FLT_FAILS; i++) flt[0].fail_stat[i] = (char)(i % 7);
        flt[0].fail_stat[95] = 6;  // an item without a row
        flt[0].over_g = flt[0].over_vne = flt[0].over_vfe = flt[0].over_vle = 1;
        scr_click(manage_rel, 918.0f, 756.0f - 35.0f);
        for (int i = 0; i < FLT_FAILS; i++) EXPECT_EQ(flt[0].fail_stat[i], 0) << i;
        EXPECT_EQ(flt[0].over_g + flt[0].over_vne + flt[0].over_vfe + flt[0].over_vle, 0);
    }
    // the gear legs' skid distances are cleared every frame, nothing else
    for (int p = 60; p < FLT_PARTS; p++) flt[0].tire_drag_dis[p] = 50.0f;
    scr_draw(manage_rel);
    for (int p = 60; p < FLT_PARTS; p++) EXPECT_EQ(flt[0].tire_drag_dis[p], p >= 67 ? 0.0f : 50.0f) << p;
}

}  // namespace
