// Window 20: the logbook's rows, dates and totals, the scroll bar, and the
// buttons that open another logbook or start a new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "records/rec_msc.h"
#include "sim/sim.h"
#include "tests/screens/scr_harness.h"

namespace fs = std::filesystem;

namespace scr_win_logbook_test {

std::string dialog_answer;  // empty: cancelled
int dialog_win = 0, dialog_type = 0;

int answer_dialog(int win, int type, std::string* name, std::string* path)
{
    dialog_win = win;
    dialog_type = type;
    if (dialog_answer.empty()) return 0;
    *name = dialog_answer;
    *path = log_path + dialog_answer;
    return 1;
}

// The text of a row, blanks left out: the table is drawn in the
// fixed-advance charset 101, whose cells lie in the grid at texel (168, 0).
std::string row(const btn_frame& f, float y)
{
    constexpr float mono_s = 168.0f;
    std::vector<btn_box> g;
    for (const btn_box& b : f.glyphs())
        if (btn_frame::on_line(b, y)) g.push_back(b);
    std::stable_sort(g.begin(), g.end(), [](const btn_box& a, const btn_box& b) { return a.x0 < b.x0; });
    std::string s;
    for (const btn_box& b : g) {
        char ch = b.ch;
        if (b.s0 >= mono_s - 0.5f) {
            ch = ' ';
            const int cell = (int)std::lround((b.s0 - mono_s) / 8.0f) + 21 * (int)std::lround(b.t0 / 11.0f);
            for (int c = 33; c < 256; c++)
                if (OGL_glyph_cell((unsigned char)c) == cell) ch = (char)c;
        }
        if (ch != ' ') s += ch;
    }
    return s;
}

class LogbookWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scr_open(20));
        saved_app_ = app_path;
        MACIBM_set_paths((fs::current_path() / "").string(), APP_SIMULATOR);
        fs::create_directories(disk(log_path));
        saved_dialog_ = platform_imports.opensave;
        platform_imports.opensave = answer_dialog;
        dialog_answer.clear();
        dialog_win = dialog_type = 0;
        std::strcpy(msc.log_pilot, "pilot_a");
        fill(100);
        scroll_to(0);
    }
    void TearDown() override
    {
        platform_imports.opensave = saved_dialog_;
        if (!saved_app_.empty()) MACIBM_set_paths(saved_app_, APP_SIMULATOR);
    }
    static std::string disk(std::string p)
    {
        for (char& c : p)
            if (c == ':' || c == '\\') c = '/';
        return p;
    }
    // Entries 0 ... n - 1: entry e dated 4 November 2004 plus e days, one
    // landing, half an hour of flight, a tenth at night.
    static void fill(int n)
    {
        msc.log_index = n - 1;
        for (int e = 0; e < n; e++) {
            msc.log_date[e] = 41104 + (e % 20);
            std::strcpy(msc.log_tail[e], "N172SP");
            std::strcpy(msc.log_acft[e], "Cessna");
            std::strcpy(msc.log_depa[e], "KRAL");
            std::strcpy(msc.log_dest[e], "KSBD");
            msc.log_numb_land[e] = 1;
            msc.log_flit_time[e] = 0.5f;
            msc.log_nigt_time[e] = 0.1f;
            msc.log_inst_time[e] = 0.0f;
            msc.log_xcnt_time[e] = 0.5f;
        }
    }
    // The scroll bar dragged so that entry `top` is in the top row.
    static void scroll_to(int top)
    {
        const float lo_y = 20.0f, hi_y = 582.0f;
        const float y = msc.log_index > 0 ? hi_y - 11.0f - (float)top / (float)msc.log_index * (hi_y - lo_y - 22.0f)
                                          : hi_y - 11.0f;
        scr_click(manage_log, 816.0f, y);
        scr_release(manage_log, 816.0f, y);
    }
    std::string saved_app_;
    int (*saved_dialog_)(int, int, std::string*, std::string*) = nullptr;
};

TEST_F(LogbookWindow, RowsFromTheTopEntryAndTotalsOverAll)
{
    btn_frame f = scr_draw(manage_log);
    EXPECT_EQ(row(f, 540.0f).rfind("04-11-04N172SPCessnaKRALKSBD0100.500.100.000.5", 0), 0u)
        << row(f, 540.0f);
    // 52 rows, the last at y 30
    int rows = 0;
    for (int r = 0; r < 60; r++)
        if (!row(f, 540.0f - 10.0f * (float)r).empty()) rows++;
    EXPECT_EQ(rows, 52 + 1);                                             // and the totals at y 20
    EXPECT_EQ(row(f, 30.0f).rfind("04-11-15", 0), 0u) << row(f, 30.0f);  // entry 51
    // the totals of all 100 entries (numbers show their leading zeros)
    EXPECT_NE(row(f, 20.0f).find("100050.0010.0000.0050.0"), std::string::npos) << row(f, 20.0f);

    // scrolled to entry 10: its row on top, the totals the same
    scroll_to(10);
    f = scr_draw(manage_log);
    EXPECT_EQ(row(f, 540.0f).rfind("04-11-14", 0), 0u) << row(f, 540.0f);
    EXPECT_NE(row(f, 20.0f).find("100050.0010.0000.0050.0"), std::string::npos) << row(f, 20.0f);

    // only the current entry (a shorter logbook than the one scrolled): one
    // row and totals equal to it
    fill(1);
    f = scr_draw(manage_log);
    EXPECT_FALSE(row(f, 540.0f).empty());
    EXPECT_TRUE(row(f, 530.0f).empty());
    EXPECT_NE(row(f, 20.0f).find("001000.5000.1000.0000.5"), std::string::npos) << row(f, 20.0f);
    // the landings total is a count: no thousands separator in its leading zeros
    EXPECT_EQ(row(f, 20.0f).find(','), std::string::npos) << row(f, 20.0f);
}

TEST_F(LogbookWindow, OpenSavesTheCurrentLogbookFirstNewDoesNot)
{
    const std::string a = disk(log_path) + "pilot_a", b = disk(log_path) + "pilot_b", c = disk(log_path) + "pilot_c";
    for (const std::string& p : {a, b, c}) fs::remove(p);

    // cancelled: nothing changes, nothing written
    scr_click(manage_log, 80.0f, 600.0f);
    EXPECT_EQ(dialog_win, 998);
    EXPECT_EQ(dialog_type, 8);
    scr_click(manage_log, 202.0f, 600.0f);
    EXPECT_EQ(dialog_win, 999);
    EXPECT_STREQ(msc.log_pilot, "pilot_a");
    EXPECT_EQ(msc.log_index, 99);
    EXPECT_FALSE(fs::exists(a));

    // a name the record cannot hold whole is refused with a message
    dialog_answer = std::string(40, 'n');
    alert_trial = 1;
    alert_trial_verdict.clear();
    scr_click(manage_log, 80.0f, 600.0f);
    alert_trial = 0;
    EXPECT_NE(alert_trial_verdict.find("39 characters"), std::string::npos) << alert_trial_verdict;
    EXPECT_STREQ(msc.log_pilot, "pilot_a");
    EXPECT_EQ(msc.log_index, 99);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(disk(log_path) + dialog_answer));
    dialog_answer = std::string(39, 'n');
    alert_trial = 1;
    alert_trial_verdict.clear();
    scr_click(manage_log, 202.0f, 600.0f);
    alert_trial = 0;
    EXPECT_TRUE(alert_trial_verdict.empty()) << alert_trial_verdict;
    EXPECT_STREQ(msc.log_pilot, dialog_answer.c_str());
    std::strcpy(msc.log_pilot, "pilot_a");
    fill(100);

    // open: pilot_a written, then pilot_b (no file yet) read in its place
    dialog_answer = "pilot_b";
    scr_click(manage_log, 80.0f, 600.0f);
    EXPECT_TRUE(fs::exists(a));
    EXPECT_STREQ(msc.log_pilot, "pilot_b");
    EXPECT_LT(msc.log_index, 1);
    // and opening pilot_a again brings its 100 entries back
    dialog_answer = "pilot_a";
    scr_click(manage_log, 80.0f, 600.0f);
    EXPECT_STREQ(msc.log_pilot, "pilot_a");
    EXPECT_EQ(msc.log_index, 99);

    // new: pilot_a is not written again, the arrays are emptied
    fs::remove(a);
    dialog_answer = "pilot_c";
    scr_click(manage_log, 202.0f, 600.0f);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_STREQ(msc.log_pilot, "pilot_c");
    EXPECT_EQ(msc.log_index, 0);
}

}  // namespace scr_win_logbook_test
