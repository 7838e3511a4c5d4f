// The assignment page, drawn into a real OpenGL context and read back
// through feedback mode, its clicks given as the main-loop pass gives them.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "aviora_paths.h"
#include "platform/shell/shell.h"
#include "sim/sim_stg.h"
#include "tests/cockpit_io/joystick/joy_test_support.h"
#include "tests/platform/btn_harness.h"

namespace {

class JoyPage : public JoyTest {
protected:
    void SetUp() override
    {
        JoyTest::SetUp();
        if (!btn_setup(1024, 768, 14)) GTEST_SKIP() << "no OpenGL context";
        active_popup_code = select_popup_code = popup_menu_select = 0;
        stl.text[3] = "none-pitch-roll-yaw-thro-coll-lbrk-rbrk";
        stl.text[6] = "REV";
        stl.text[572] = "LIVE";
        stl.text[589] = "CALIBRATE";
        for (int k = 590; k <= 593; k++) stl.text[k] = "line " + std::to_string(k);
        for (int c = 0; c < 119; c++) stl.text[1000 + c] = "F" + std::to_string(c);
        stl.text[386] = "NO JOYSTICK";
        // a stick of eight axes is attached unless a case pulls it out
        stick_ = attach(8, 0, 0);
        JOY_init();
        JOY_get();
        joy_log_clear();
    }

    int stick_ = -1;

    static int page()
    {
        JOY_assign_axis();
        return 0;
    }
};

int count_of(const std::string& text, const std::string& word)
{
    int n = 0;
    for (std::size_t p = text.find(word); p != std::string::npos; p = text.find(word, p + 1)) n++;
    return n;
}

TEST_F(JoyPage, ConsoleYokeLeavesOnlyTheGridAndTheFunctionList)
{
    for (int console : {0, 1}) {
        SCOPED_TRACE(console);
        mnw.eq_pfc_yoke = console;
        mnw.eq_ped_nobrk = 1;
        mnw.eq_ped_wibrk = 1;
        const std::string text = btn_draw(page).text();
        EXPECT_EQ(count_of(text, "CALIBRATE"), console ? 0 : 1);
        EXPECT_EQ(count_of(text, "REV"), console ? 0 : 24);
        EXPECT_EQ(count_of(text, "LIVE"), console ? 0 : 24);
        EXPECT_EQ(count_of(text, "Joy"), 120);
        EXPECT_EQ(count_of(text, "F118"), 1);
        // the equipment tab's pedal flags stand with a console yoke
        EXPECT_EQ(mnw.eq_ped_nobrk, console ? 1 : 0);
        EXPECT_EQ(mnw.eq_ped_wibrk, console ? 1 : 0);
    }
}

// With no device attached the page says so: no calibration prompt, no axis
// rows; the button grid and the function list stay for a console.
TEST_F(JoyPage, WithoutADeviceThePageSaysSoAndShowsNoAxes)
{
    EXPECT_EQ(JOY_devices(), 1);
    EXPECT_EQ(count_of(btn_draw(page).text(), "NO JOYSTICK"), 0);
    detach(stick_);
    JOY_get();
    JOY_get();
    ASSERT_EQ(JOY_devices(), 0);
    const std::string text = btn_draw(page).text();
    EXPECT_EQ(count_of(text, "NO JOYSTICK"), 1);
    EXPECT_EQ(count_of(text, "CALIBRATE"), 0);
    EXPECT_EQ(count_of(text, "LIVE"), 0);
    EXPECT_EQ(count_of(text, "REV"), 0);
    EXPECT_EQ(count_of(text, "Joy"), 120);
    // a click where the button stood asks for nothing
    joy_log_clear();
    btn_click(188, mnw.win_dy - 78, page);
    EXPECT_EQ(joy_log_text(), "");
    // a console yoke needs no joystick and no message either
    mnw.eq_pfc_yoke = 1;
    EXPECT_EQ(count_of(btn_draw(page).text(), "NO JOYSTICK"), 0);
}

TEST_F(JoyPage, PedalFlagsFollowTheAxisFunctions)
{
    struct {
        int a, b;
        int nobrk, wibrk;
    } cases[] = {{6, 3, 0, 1}, {3, 0, 1, 0}, {7, 0, 0, 1}, {3, 7, 0, 1}, {1, 2, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        mnw.joy_AXIS_use[4] = c.a;
        mnw.joy_AXIS_use[9] = c.b;
        btn_draw(page);
        EXPECT_EQ(mnw.eq_ped_nobrk, c.nobrk);
        EXPECT_EQ(mnw.eq_ped_wibrk, c.wibrk);
    }
}

TEST_F(JoyPage, ListPickResetsThatAxisCalibrationOnly)
{
    for (int a = 0; a < MNW_JOY_AXES; a++) {
        mnw.lo_raw_dat[a] = -90;
        mnw.hi_raw_dat[a] = 80;
    }
    // the pop-up list of axis 5 returns a pick of function 4
    const float y = (mnw.win_dy - 110.0f) - 28.0f * 5;
    select_popup_code = (int)(y * 1024.0f + 50.0f);
    popup_menu_select = 4;
    btn_draw(page);
    EXPECT_EQ(mnw.joy_AXIS_use[5], 4);
    for (int a = 0; a < MNW_JOY_AXES; a++) {
        SCOPED_TRACE(a);
        EXPECT_EQ(mnw.lo_raw_dat[a], a == 5 ? JOY_LO_UNSET : -90.0f);
        EXPECT_EQ(mnw.hi_raw_dat[a], a == 5 ? JOY_HI_UNSET : 80.0f);
    }
    // the calibration button resets them all and says how to calibrate
    joy_log_clear();
    btn_click(188, mnw.win_dy - 78, page);
    for (int a = 0; a < MNW_JOY_AXES; a++) EXPECT_EQ(mnw.lo_raw_dat[a], JOY_LO_UNSET);
    EXPECT_EQ(joy_log_text(), "alert 16 line 590");
}

// An axis code the program does not know, as a settings file may hold it,
// shows as no function and stays as read until the user picks one.
TEST_F(JoyPage, UnknownAxisCodeStaysAsReadUntilAFunctionIsPicked)
{
    mnw.joy_AXIS_use[2] = 9999;
    mnw.joy_AXIS_use[3] = -7;
    btn_draw(page);
    EXPECT_EQ(mnw.joy_AXIS_use[2], 9999);
    EXPECT_EQ(mnw.joy_AXIS_use[3], -7);
    EXPECT_EQ(mnw.eq_ped_nobrk + mnw.eq_ped_wibrk, 0);
    const float y = (mnw.win_dy - 110.0f) - 28.0f * 2;
    select_popup_code = (int)(y * 1024.0f + 50.0f);
    popup_menu_select = 4;
    btn_draw(page);
    EXPECT_EQ(mnw.joy_AXIS_use[2], 4);
    EXPECT_EQ(mnw.joy_AXIS_use[3], -7);
}

TEST_F(JoyPage, PressedJoystickButtonIsPickedInTheGrid)
{
    const int h = attach(1, 1, 22);
    JOY_init();
    mnw.top_win = 14;
    mnw.joy_BUTN_use[12] = 38;  // its function acts as well
    mnw.has_joy = 1;
    button(h, 4, true);  // button 8 + 4
    JOY_get();
    btn_draw(page);
    EXPECT_EQ(joy_button_sel(), 12);
    EXPECT_EQ(joy_log_text(), "console;menu 1500");
    // held: no longer a press, the pick stays; a click in the grid picks too
    JOY_get();
    btn_click(350 + 40 * 2, (mnw.win_dy - 80) - 17 * 3, page);
    EXPECT_EQ(joy_button_sel(), 83);
    JOY_get();
    btn_draw(page);
    EXPECT_EQ(joy_button_sel(), 83);
}

// Columns 140 apart, so that the last has room for its labels on one line
// before the window's border.
TEST_F(JoyPage, FunctionListLeavesOneEmptyRowBeforeEachGroup)
{
    // where each function's radio button is drawn, in code order
    const btn_frame f = btn_draw(page);
    std::vector<btn_box> radios = f.cut_from(BTN_EL_RADIO_BOX.s1, BTN_EL_RADIO_BOX.s2, BTN_EL_RADIO_BOX.t1,
                                             BTN_EL_RADIO_BOX.t2);
    ASSERT_EQ(radios.size(), 119u);
    const int firsts[] = {1, 24, 38, 57, 66, 74, 85, 90, 96, 106, 109, 115};
    int k = 0;
    for (int c = 0; c < 119; c++) {
        SCOPED_TRACE(c);
        if (std::find(std::begin(firsts), std::end(firsts), c) != std::end(firsts)) k++;
        const float x = 462.0f + 140.0f * (float)(k / 33);
        const float y = (mnw.win_dy - 82.0f) - 21.0f * (float)(k % 33);
        const btn_box& r = radios[(std::size_t)c];
        EXPECT_FLOAT_EQ((r.x0 + r.x1) / 2, x);
        EXPECT_FLOAT_EQ((r.y0 + r.y1) / 2 - 4, y);
        k++;
    }
    // the last code sits in the fourth column, row 31 (119 codes, 12 gaps)
    EXPECT_FLOAT_EQ((radios[118].x0 + radios[118].x1) / 2, 462.0f + 140.0f * 3);

    // a click on an entry gives the picked button that function
    const float y115 = (mnw.win_dy - 82.0f) - 21.0f * (float)((115 + 12) % 33);
    btn_click(462 + 140 * 3, y115 + 4, page);
    EXPECT_EQ(mnw.joy_BUTN_use[joy_button_sel()], 115);
}

// The page in every language the program ships, from its own text tables,
// in a 1024 x 768 window: each function's label (one line, or two for a long
// one) drawn right of its radio button, ending before the next column's
// buttons, and the last column's inside the window's panel.
TEST_F(JoyPage, FunctionLabelsStayInTheirColumnsAndInsideTheWindow)
{
    ASSERT_EQ(mnw.win_dx, 1024.0f);
    ASSERT_EQ(mnw.win_dy, 768.0f);
    if (!std::filesystem::exists(std::filesystem::path(AVIORA_APP_DIR) / "Resources/text/english/Aviora.txt"))
        GTEST_SKIP() << "the bundled text tables are not built in " << AVIORA_APP_DIR;
    KeptRecords kept;
    kept.keep(stl).keep(mnw).keep(app_path).keep(men_path).keep(txt_path);
    app_path = std::string(AVIORA_APP_DIR) + "/";
    men_path = app_path + "Resources:menus:";
    txt_path = app_path + "Resources:text:";
    mnw.eq_pfc_yoke = 1;  // the list alone right of the button grid
    for (int lang = 0; lang < 7; lang++) {
        SCOPED_TRACE(MACIBM_lang_prefix(lang));
        mnw.lang = lang;
        MACIBM_load_lang(MACIBM_lang_file_name(APP_SIMULATOR));
        ASSERT_FALSE(stl.text[1118].empty());
        const btn_frame f = btn_draw(page);
        const std::vector<btn_box> radios = f.cut_from(BTN_EL_RADIO_BOX.s1, BTN_EL_RADIO_BOX.s2,
                                                       BTN_EL_RADIO_BOX.t1, BTN_EL_RADIO_BOX.t2);
        ASSERT_EQ(radios.size(), 119u);
        // the columns' left edges, left to right
        std::vector<float> lefts;
        for (const btn_box& r : radios)
            if (std::none_of(lefts.begin(), lefts.end(), [&](float x) { return std::fabs(x - r.x0) < 0.5f; }))
                lefts.push_back(r.x0);
        std::sort(lefts.begin(), lefts.end());
        ASSERT_GE(lefts.size(), 2u);
        int glyphs = 0;
        for (const btn_box& g : f.glyphs()) {
            if (g.x0 < lefts[0]) continue;  // the button grid's "Joy"
            glyphs++;
            std::size_t col = 0;
            while (col + 1 < lefts.size() && g.x0 >= lefts[col + 1]) col++;
            const float limit = col + 1 < lefts.size() ? lefts[col + 1] : mnw.win_dx - 10.0f;
            EXPECT_GT(g.x0, lefts[col] + 8.0f) << "'" << g.ch << "' at " << g.x0 << ", " << g.y0;
            EXPECT_LE(g.x1, limit) << "'" << g.ch << "' at " << g.x0 << ", " << g.y0;
            EXPECT_GE(g.y0, 0.0f);
        }
        EXPECT_GT(glyphs, 119 * 3);
    }
}

}  // namespace
