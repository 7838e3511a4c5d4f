// Window 8: the special aircraft's files and the tanker and carrier-aircraft
// speed, altitude and heading fields.
#include <gtest/gtest.h>

#include <cstring>

#include "records/rec_stg.h"
#include "tests/screens/scr_harness.h"

namespace scr_win_special_acf_test {

std::string chosen_path;
int dialog_calls = 0;
int dialog_answer(int win, int file_type, std::string* name, std::string* path)
{
    dialog_calls++;
    EXPECT_EQ(win, 998);
    EXPECT_EQ(file_type, 4);
    if (chosen_path.empty()) return 0;  // cancelled
    *path = chosen_path;
    *name = "chosen";
    return 1;
}

class SpecialAircraftWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scr_open(8));
        saved_proc = platform_imports.opensave;
        platform_imports.opensave = dialog_answer;
        chosen_path.clear();
        dialog_calls = 0;
        for (char* p : paths()) std::strcpy(p, "");
        stg.ref_v_ktas = stg.ref_alt_ft = stg.ref_psi_true = 0.0f;
        stg.car_v_ktas = stg.car_alt_ft = stg.car_psi_true = 0.0f;
    }
    void TearDown() override { platform_imports.opensave = saved_proc; }
    static std::vector<char*> paths()
    {
        return {stg.acf_path_shuttle, stg.acf_path_tow, stg.acf_path_ref_airforce, stg.acf_path_ref_navy,
                stg.acf_path_carry};
    }
    int (*saved_proc)(int, int, std::string*, std::string*) = nullptr;
};

TEST(SpecialAircraftName, LastComponentOfThePath)
{
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"Aircraft:Heavy Metal:Tanker:Tanker.acf", "Tanker.acf"},
        {"a\\b.acf", "b.acf"},
        {"Aircraft/Gliders/Swift.acf", "Swift.acf"},
        {"Tanker.acf", "Tanker.acf"},    // no separator: the whole path
        {":Tanker.acf", ":Tanker.acf"},  // a separator at position 0 does not count
        {"Aircraft:", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(acf_shown_name(c.path), c.shown) << c.path;
}

TEST_F(SpecialAircraftWindow, FileRowsShowTheNameAndTakeTheChosenPath)
{
    std::strcpy(stg.acf_path_ref_airforce, "Aircraft:Heavy Metal:Tanker:Tanker.acf");
    std::strcpy(stg.acf_path_shuttle, "Shuttle.acf");
    btn_frame f = scr_draw(manage_acf);
    EXPECT_NE(f.text(300).find("Tanker.acf"), std::string::npos) << f.text(300);
    EXPECT_EQ(f.text(300).find("Heavy"), std::string::npos) << f.text(300);
    EXPECT_NE(f.text(350).find("Shuttle.acf"), std::string::npos) << f.text(350);
    EXPECT_EQ(scr_cut(f, BTN_EL_FILE_ICON).size(), 5u);

    // the navy tanker's file button (left of the name at x 55): the full path
    // replaces the setting, the other rows keep theirs
    chosen_path = "/home/pilot/Aviora/Aircraft/Heavy Metal/Tanker/Navy.acf";
    scr_click(manage_acf, 55.0f - 17.0f, 275.0f + 3.0f);
    EXPECT_EQ(dialog_calls, 1);
    EXPECT_STREQ(stg.acf_path_ref_navy, chosen_path.c_str());
    EXPECT_STREQ(stg.acf_path_ref_airforce, "Aircraft:Heavy Metal:Tanker:Tanker.acf");
    EXPECT_STREQ(stg.acf_path_shuttle, "Shuttle.acf");
    f = scr_draw(manage_acf);
    EXPECT_NE(f.text(275).find("Navy.acf"), std::string::npos) << f.text(275);

    // cancelled: the setting stays
    chosen_path.clear();
    scr_click(manage_acf, 55.0f - 17.0f, 275.0f + 3.0f);
    EXPECT_EQ(dialog_calls, 2);
    EXPECT_STREQ(stg.acf_path_ref_navy, "/home/pilot/Aviora/Aircraft/Heavy Metal/Tanker/Navy.acf");

    // a path longer than the setting holds is cut to its 499 characters
    chosen_path = std::string(700, 'x');
    scr_click(manage_acf, 55.0f - 17.0f, 250.0f + 3.0f);
    EXPECT_EQ(std::strlen(stg.acf_path_carry), 499u);
}

TEST_F(SpecialAircraftWindow, SpeedsAltitudesAndHeadingsHeldInTheirRanges)
{
    // the last digit of each field: x + 10 (digits - 1) ... x + 10 digits
    const struct {
        float x, y;
        int digits;
        float* value;
    } fields[] = {
        {205, 165, 5, &stg.ref_v_ktas},
        {285, 165, 5, &stg.car_v_ktas},
        {195, 115, 6, &stg.ref_alt_ft},
        {275, 115, 6, &stg.car_alt_ft},
        {225, 65, 3, &stg.ref_psi_true},
        {305, 65, 3, &stg.car_psi_true},
    };
    for (const auto& c : fields) {
        SCOPED_TRACE(c.x);
        const float units_x = c.x + 10.0f * (float)c.digits - 5.0f;
        *c.value = 0.0f;
        scr_click(manage_acf, units_x, c.y - 5.0f);  // down from 0
        EXPECT_EQ(*c.value, 0.0f);
        scr_click(manage_acf, units_x, c.y + 6.0f);  // up by one
        EXPECT_EQ(*c.value, 1.0f);
        *c.value = -40.0f;  // from elsewhere: held at 0
        scr_draw(manage_acf);
        EXPECT_EQ(*c.value, 0.0f);
    }
    // a heading clicked up from 360 to 361 is held at 360
    stg.ref_psi_true = 359.0f;
    scr_click(manage_acf, 250.0f, 71.0f);
    EXPECT_EQ(stg.ref_psi_true, 360.0f);
    scr_click(manage_acf, 250.0f, 71.0f);
    EXPECT_EQ(stg.ref_psi_true, 360.0f);
    // a thousands click on the tanker's altitude
    stg.ref_alt_ft = 25000.0f;
    scr_click(manage_acf, 195.0f + 25.0f, 121.0f);
    EXPECT_EQ(stg.ref_alt_ft, 26000.0f);
}

}  // namespace scr_win_special_acf_test
