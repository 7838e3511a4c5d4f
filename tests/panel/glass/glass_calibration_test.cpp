// Instrument calibration files: the aircraft's own copy before the bundled
// one, the header checks, rows, comments and line ends, files found nowhere,
// and damaged files; the tape and counter tables.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "aircraft/aircraft.h"
#include "panel/glass/glass.h"
#include "platform/platform.h"
#include "records/rec_stl.h"

namespace {

const char* const* const kTapes = glass_tape_files;
const glass_counter_file* const kCounters = glass_counter_files;

// Tape k's bundled text: t 10k ... 10k + 100 for values k ... k + 50 (tape
// 6 with its two window rows).
std::string tape_text(int k)
{
    const std::string a = std::to_string(10 * k), b = std::to_string(10 * k + 100), v = std::to_string(k),
                      w = std::to_string(k + 50);
    if (k == 6) return "I\n750 version\nmb, inches\n8 1016 940 1060 -22 millibars\n8 1016 27.8 31.3 22 inches\n";
    return "I\n750 version\nt_bot t_top v_bot v_top\n" + a + " " + b + " " + v + " " + w + "\n";
}

// Counter k's bundled text: column c spans 10c ... 10c + 10 over 0 ... 140 + k.
std::string counter_text(int k, const char* scale = "10 tick\n50 major\n100 numbers\n0.8 scale\n")
{
    std::string s = "I\n750 version\ncolumns\n";
    for (int c = 0; c < kCounters[k].columns; c++)
        s += std::to_string(10 * c) + " " + std::to_string(10 * c + 10) + " 0 " + std::to_string(140 + k) + "\n";
    if (k >= 10 && k <= 13) s += scale;
    return s;
}

class Calibration : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::current_path().string() + "/app/";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        MACIBM_set_paths(dir_, APP_SIMULATOR);
        std::memset(veh[0].path, 0, sizeof veh[0].path);
        std::strcpy(veh[0].path, (dir_ + "Aircraft:Test:plane.acf").c_str());
        alert_trial = 0;
        alert_trial_verdict.clear();
        // the messages as the English text table holds them
        stl.text[1186] = "This instrument calibration file is damaged, so the bundled one is used:";
        stl.text[1187] = "This instrument calibration file is damaged, so the instrument is drawn without it:";
        stl.text[1188] =
            "This instrument calibration file holds a number past the instrument's size, which is held to 1024:";
        for (int k = 0; k < 21; k++) bundled(kTapes[k], tape_text(k));
        for (int k = 0; k < 15; k++) bundled(kCounters[k].path, counter_text(k));
    }
    void TearDown() override { alert_trial = 0; }

    // Writes a file at a ':'-separated path.
    static void put(std::string path, const std::string& text)
    {
        set_dir_chars(&path);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void bundled(const std::string& sub, const std::string& text) const { put(bmp_path + sub, text); }
    void own(const std::string& sub, const std::string& text) const { put(dir_ + "Aircraft:Test:" + sub, text); }

    std::string dir_;
};

const char* kSweep = "cockpit:handles:han_sweep.txt";

TEST_F(Calibration, TheAircraftsOwnCopyOfTheRightVersionComesFirst)
{
    // a copy that is no calibration file of this version is named, and the
    // bundled file serves
    const std::string named = "This instrument calibration file is damaged, so the bundled one is used: " + dir_ +
                              "Aircraft/Test/cockpit/handles/han_sweep.txt";
    struct Case {
        const char* what;
        const char* own;  // nullptr: no copy of its own
        float want[4];
        std::string message;
    } cases[] = {
        {"own copy", "I\n750 version\ncomment\n10 20\n30 40\n", {10, 20, 30, 40}, ""},
        {"own copy marked A", "A\n750 version\ncomment\n10 20\n30 40\n", {10, 20, 30, 40}, ""},
        {"own copy of another version", "I\n740 version\ncomment\n10 20\n30 40\n", {1, 2, 3, 4}, named},
        {"own copy with a bad mark", "X\n750 version\ncomment\n10 20\n30 40\n", {1, 2, 3, 4}, named},
        {"no copy of its own", nullptr, {1, 2, 3, 4}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir_ + "Aircraft");
        bundled(kSweep, "I\n750 version\nthe bundled handle\n1 2 the travel\n3 4 the pointer\n");
        if (c.own) own(kSweep, c.own);
        alert_trial = 1;
        alert_trial_verdict.clear();
        init_tapes_specs();
        EXPECT_EQ(cus_dat_1[58], c.want[0]);
        EXPECT_EQ(cus_dat_2[58], c.want[1]);
        EXPECT_EQ(cus_dat_3[58], c.want[2]);
        EXPECT_EQ(cus_dat_4[58], c.want[3]);
        EXPECT_EQ(cus_dat_5[58], 0.0f);
        EXPECT_EQ(alert_trial_verdict, c.message);
    }
}

TEST_F(Calibration, LayoutOfTheData)
{
    struct Case {
        const char* what;
        const char* text;
        float row1[2];
    } cases[] = {
        {"blank line before the data", "I\n750\ncomment\n\n-5.5 7\n", {-5.5f, 7}},
        {"tabs and text after the row", "I\n750 version\n\n\t12\t 13 the pivot\n", {12, 13}},
        {"CR line ends", "I\r750 version\rcomment\r8 9\r", {8, 9}},
        {"CR LF ends count once", "I\r\n750 version\r\ncomment\r\n8 9\r\n", {8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bundled("cockpit:standard six:turn slip:turn.txt", c.text);
        alert_trial = 1;
        alert_trial_verdict.clear();
        init_tapes_specs();
        EXPECT_EQ(alert_trial_verdict, "");
        EXPECT_EQ(cus_dat_1[101], c.row1[0]);
        EXPECT_EQ(cus_dat_2[101], c.row1[1]);
    }
}

TEST_F(Calibration, EveryLoadStartsFromZero)
{
    bundled("cockpit:standard six:HSIs:HSI_1_GA.txt", "I\n750\n\n1 2\n3 4\n5 6\n7 8\n");
    own("cockpit:fuel:fuel_round_twin_GA.txt", "I\n750\n\n-40 12\n");
    init_tapes_specs();
    const float* all[] = {cus_dat_1, cus_dat_2, cus_dat_3, cus_dat_4, cus_dat_5, cus_dat_6, cus_dat_7, cus_dat_8};
    for (int k = 0; k < 8; k++) EXPECT_EQ(all[k][110], float(k + 1)) << k;
    EXPECT_EQ(cus_dat_1[349], -40.0f);
    // the next aircraft has no copies of its own; a type found nowhere reads 0
    std::filesystem::remove_all(dir_ + "Aircraft");
    init_tapes_specs();
    EXPECT_EQ(cus_dat_1[349], 0.0f);
    EXPECT_EQ(cus_dat_8[110], 8.0f);
    for (int k = 0; k < 8; k++) EXPECT_EQ(all[k][101], 0.0f) << k;
    EXPECT_EQ(open_ins_file("cockpit:standard six:turn slip:turn.txt"), 0);
    EXPECT_FALSE(inf[inf_use].is_open());
}

// A damaged file (cut short, a word for a number) ends nothing: one message
// names it and the bundled file serves, or with the bundled file damaged the
// instrument goes without; a number past any instrument's size (1e30 took
// the scale and needle away) is held to 1024, named once.
TEST_F(Calibration, ADamagedFileIsNamedAndTheBundledOneServes)
{
    const std::string own_path = dir_ + "Aircraft/Test/cockpit/handles/han_sweep.txt";
    const std::string bundled_path = dir_ + "Resources/bitmaps/cockpit/handles/han_sweep.txt";
    const char* kGood = "I\n750\n\n1 2\n3 4\n";
    const std::string damaged_own = "This instrument calibration file is damaged, so the bundled one is used: ";
    const std::string damaged_bundled =
        "This instrument calibration file is damaged, so the instrument is drawn without it: ";
    const std::string held =
        "This instrument calibration file holds a number past the instrument's size, which is "
        "held to 1024: ";
    struct Case {
        const char* what;
        const char* own;  // nullptr: no copy of its own
        const char* bundled;
        float want[4];
        std::string message;
        bool own_folder = false;  // a folder stands under the copy's name
    } cases[] = {
        {"own copy cut short", "I\n750\n\n1 2\n", kGood, {1, 2, 3, 4}, damaged_own + own_path},
        {"own copy with a word", "I\n750\n\n10 twenty\n30 40\n", kGood, {1, 2, 3, 4}, damaged_own + own_path},
        {"own copy past any float", "I\n750\n\n10 1e60\n30 40\n", kGood, {1, 2, 3, 4}, damaged_own + own_path},
        {"bundled file cut short", nullptr, "I\n750\n\n1 2\n", {0, 0, 0, 0}, damaged_bundled + bundled_path},
        // binary garbage where the text belongs, in either folder
        {"own copy of binary garbage", "\x89\x01\xfe\x00\x7f\x10garbage\xff", kGood, {1, 2, 3, 4}, damaged_own + own_path},
        {"bundled file of binary garbage", nullptr, "\x9c\xffZ\x01\x02", {0, 0, 0, 0}, damaged_bundled + bundled_path},
        {"own copy of 1e30", "I\n750\n\n1e30 -1e30\n30 40\n", kGood, {1024, -1024, 30, 40}, held + own_path},
        {"own copy replaced by a folder", nullptr, kGood, {1, 2, 3, 4}, damaged_own + own_path, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir_ + "Aircraft");
        bundled(kSweep, c.bundled);
        if (c.own) own(kSweep, c.own);
        if (c.own_folder) std::filesystem::create_directories(own_path);
        alert_trial = 1;
        alert_trial_verdict.clear();
        init_tapes_specs();
        EXPECT_EQ(alert_trial_verdict, c.message);
        EXPECT_EQ(cus_dat_1[58], c.want[0]);
        EXPECT_EQ(cus_dat_2[58], c.want[1]);
        EXPECT_EQ(cus_dat_3[58], c.want[2]);
        EXPECT_EQ(cus_dat_4[58], c.want[3]);
        EXPECT_FALSE(inf[inf_use].is_open());
    }
}

TEST_F(Calibration, TapesAndCounters)
{
    own(kCounters[10].path, counter_text(10, "5\n10.0 an integer written as a decimal\n20\n1.5\n"));
    alert_trial = 1;
    init_tapes_specs();
    EXPECT_EQ(alert_trial_verdict, "");
    for (int k = 0; k < 21; k++) {
        if (k == 6) continue;
        EXPECT_EQ(t_bot_tape[k][0], 10.0f * k) << k;
        EXPECT_EQ(t_top_tape[k][0], 10.0f * k + 100) << k;
        EXPECT_EQ(v_bot_tape[k][0], float(k)) << k;
        EXPECT_EQ(v_top_tape[k][0], k + 50.0f) << k;
    }
    // the barometric tape's two windows and their places
    EXPECT_EQ(v_bot_tape[6][0], 940.0f);
    EXPECT_EQ(v_top_tape[6][1], 31.3f);
    EXPECT_EQ(misc1_tape[6][0], -22.0f);
    EXPECT_EQ(misc1_tape[6][1], 22.0f);
    for (int k = 0; k < 15; k++) {
        const int last = kCounters[k].columns - 1;
        EXPECT_EQ(s_lft_scroll[k][last], 10.0f * last) << k;
        EXPECT_EQ(s_rgt_scroll[k][last], 10.0f * last + 10) << k;
        EXPECT_EQ(t_top_scroll[k][0], 140.0f + k) << k;
    }
    // the aircraft's own EFIS altitude scale; the others bundled
    EXPECT_EQ(sma_tic_scroll[10], 5.0f);
    EXPECT_EQ(big_tic_scroll[10], 10);
    EXPECT_EQ(num_mod_scroll[10], 20);
    EXPECT_EQ(scale_scroll[10], 1.5f);
    for (int k = 11; k <= 13; k++) {
        EXPECT_EQ(sma_tic_scroll[k], 10.0f);
        EXPECT_EQ(big_tic_scroll[k], 50);
        EXPECT_EQ(num_mod_scroll[k], 100);
        EXPECT_EQ(scale_scroll[k], 0.8f);
    }
    EXPECT_FALSE(inf[inf_use].is_open());
}

// The aircraft's own damaged copy is named and the bundled one serves; a
// damaged bundled tape or counter file is named and its instruments go
// without it; one missing everywhere ends the program, naming it.
TEST_F(Calibration, DamagedTapeAndCounterFiles)
{
    const std::string damaged_own = "This instrument calibration file is damaged, so the bundled one is used: ";
    const std::string damaged_bundled =
        "This instrument calibration file is damaged, so the instrument is drawn without it: ";
    const std::string scan = "File-scanning error! file: ";
    const char* alt = kCounters[10].path;
    struct Case {
        const char* what;
        const char* file;
        const char* own;      // nullptr: no copy of its own
        const char* bundled;  // nullptr: none
        std::string message;
        bool names_bundled = false;
    } cases[] = {
        {"own tape cut short", kTapes[7], "I\n750\n\n1 2 3\n", "", damaged_own},
        {"own tape with nan", kTapes[7], "I\n750\n\n1 2 nan 4\n", "", damaged_own},
        {"own tape with inf", kTapes[7], "I\n750\n\n1 2 3 inf\n", "", damaged_own},
        {"own tape with a word", kTapes[7], "I\n750\n\n1 two 3 4\n", "", damaged_own},
        {"own tape with a value of 1e30", kTapes[7], "I\n750\n\n1 2 3 1e30\n", "", damaged_own},
        {"own barometric tape of 1e30", kTapes[6], "I\n750\n\n8 1016 940 1060 -22\n8 1016 1e30 31.3 22\n", "",
         damaged_own},
        {"own barometric tape of one row", kTapes[6], "I\n750\n\n8 1016 940 1060 -22\n", "", damaged_own},
        {"own counter without its scale", alt, "I\n750\n\n0 1 0 2\n0 1 0 2\n0 1 0 2\n0 1 0 2\n", "",
         damaged_own},
        {"own counter with a tick step of 0", alt,
         "I\n750\n\n0 1 0 2\n0 1 0 2\n0 1 0 2\n0 1 0 2\n0\n5\n10\n1\n", "", damaged_own},
        {"bundled tape missing", kTapes[3], nullptr, nullptr, scan + kTapes[3]},
        {"bundled counter short", kCounters[14].path, nullptr, "I\n750\n\n0 1 0 2\n0 1 0 2\n", damaged_bundled},
        {"bundled barometric tape cut", kTapes[6], nullptr, "I\n750\n\n8 1016 940", damaged_bundled},
        {"bundled tape of another version", kTapes[0], nullptr, "I\n740\n\n1 2 3 4\n", damaged_bundled},
        {"bundled tape of binary garbage", kTapes[7], nullptr, "\x89PNG\r\n\x1a\n\x00\x01", damaged_bundled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir_ + "Aircraft");
        SetUp();
        std::string bundled_path = bmp_path + c.file;
        set_dir_chars(&bundled_path);
        if (c.bundled == nullptr) std::filesystem::remove(bundled_path);
        else if (*c.bundled) bundled(c.file, c.bundled);
        std::string want = c.message;
        if (c.names_bundled) want += bundled_path;
        if (c.own) {
            own(c.file, c.own);
            std::string p = dir_ + "Aircraft:Test:" + c.file;
            set_dir_chars(&p);
            want += p;
        } else if (c.message == damaged_bundled) {
            want += bundled_path;
        }
        alert_trial = 1;
        alert_trial_verdict.clear();
        init_tapes_specs();
        EXPECT_EQ(alert_trial_verdict, want);
        EXPECT_FALSE(inf[inf_use].is_open());
    }
    // a damaged bundled tape leaves its instruments without it, all its numbers 0
    SetUp();
    bundled(kTapes[7], "I\n740\n\n1 2 3 4\n");
    alert_trial = 1;
    init_tapes_specs();
    EXPECT_EQ(t_top_tape[7][0], 0.0f);
    EXPECT_EQ(v_top_tape[7][0], 0.0f);
    EXPECT_EQ(t_top_tape[8][0], 180.0f) << "the next tape reads";
    // the bundled copies served where the aircraft's failed
    SetUp();
    own(kTapes[7], "I\n750\n\n1 2 3\n");
    alert_trial = 1;
    init_tapes_specs();
    EXPECT_EQ(t_bot_tape[7][0], 70.0f);
    EXPECT_EQ(v_top_tape[7][0], 57.0f);
}

}  // namespace
