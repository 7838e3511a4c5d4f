// The FMS flight-plan file: the 100 entry lines, the substitutions for
// empty and blank-holding fields, loading with its index reset and look-up,
// files that cannot be dealt with, and the dialog in front of it.
#include "sim/sim.h"
#include "tests/platform/test_support.h"

#include "world/world.h"
#include "tests/support/text_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fms_test {

namespace fs = std::filesystem;

namespace {

// Entries are left with empty strings, not with the "----" and "0" that saving and loading put in.
// A test can therefore tell whether either of them has touched the plan.
void clear_plan()
{
    nav.fms_next_index = 0;
    nav.fms_disp_index = 0;
    std::memset(nav.fms_type, 0, sizeof nav.fms_type);
    std::memset(nav.fms_idstr, 0, sizeof nav.fms_idstr);
    std::memset(nav.fms_index, 0, sizeof nav.fms_index);
    std::memset(nav.fms_altstr, 0, sizeof nav.fms_altstr);
    std::memset(nav.fms_lat, 0, sizeof nav.fms_lat);
    std::memset(nav.fms_lon, 0, sizeof nav.fms_lon);
}

// The type is right-aligned in 6 columns and each coordinate in 14 with six decimals. The file is
// compared byte by byte, so the number of blanks matters.
const std::string empty_line = "     0  ----  0      0.000000      0.000000";

// Each test gets a directory of its own. The list of fixes and the dialog pointer are globals
// shared with other tests, so they are saved in SetUp and put back in TearDown.
class Fms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test name and process number keep tests that run side by side out of each other's
        // files.
        dir_ = fs::absolute("fms_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                            "_" + std::to_string(getpid()))
                   .string();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        clear_plan();
        saved_fix_ = vec_fix;
        // With no fixes loaded a look-up finds nothing, unless a test adds its own.
        vec_fix.clear();
        saved_dialog_ = platform_imports.opensave;
    }
    void TearDown() override
    {
        vec_fix = saved_fix_;
        platform_imports.opensave = saved_dialog_;
        fs::remove_all(dir_);
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void put(const std::string& name, const std::string& text) const
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the loader opens it.
        std::ofstream(path(name), std::ios::binary) << text;
    }
    // The header and the plan indices, then `lines`, then empty lines up to 100.
    std::string plan_file(int next, int disp, std::vector<std::string> lines) const
    {
        std::string s = "I\n3 version\n" + std::to_string(next) + "\n" + std::to_string(disp) + "\n";
        // An item of `lines` is one entry, not necessarily one line of text, since it may hold
        // line breaks itself. Items past the hundredth are dropped.
        for (std::size_t i = 0; i < 100; i++) s += (i < lines.size() ? lines[i] : empty_line) + "\n";
        return s;
    }

    std::string dir_;
    std::vector<vec_fix_struct> saved_fix_;
    int (*saved_dialog_)(int, int, std::string*, std::string*) = nullptr;
};

TEST_F(Fms, EmptyPlanIsAHundredEmptyLines)
{
    // 999 saves and 998 loads, both with 1 for success and 0 for failure.
    ASSERT_EQ(SIM_fms_plan_io(999, path("Plan.FMS")), 1);
    // the extension is written in lower case
    std::string want = "I\n3 version\n     0\n     0\n";
    for (int i = 0; i < 100; i++) want += empty_line + "\n";
    EXPECT_EQ(read_file(path("Plan.fms")), want);
    // the substitutions hold in memory too
    EXPECT_STREQ(nav.fms_idstr[0], "----");
    EXPECT_STREQ(nav.fms_altstr[99], "0");

    clear_plan();
    ASSERT_EQ(SIM_fms_plan_io(998, path("Plan.FMS")), 1);
    int wrong = 0;
    // Counting gives one failure message for the whole plan instead of up to two for each entry.
    for (int i = 0; i < FMS_ENTRIES; i++)
        if (std::strcmp(nav.fms_idstr[i], "----") || std::strcmp(nav.fms_altstr[i], "0")) wrong++;
    EXPECT_EQ(wrong, 0);
}

TEST_F(Fms, PlanReadsBackWithBlanksAsUnderscores)
{
    // Neither index is zero here, so the zeros checked after loading have to come from the reset
    // and not from the values saved.
    nav.fms_next_index = 4;
    nav.fms_disp_index = 2;
    const struct {
        int type;
        const char* id;
        const char* alt;
        float lat, lon;
        const char* id_back;
    } entries[] = {
        {1, "KSEA", "12000", 47.45f, -122.31f, "KSEA"},
        {11, "MY FIX 2", "", -33.5f, 151.25f, "MY_FIX_2"},
        {13, "", "350", 0.125f, -0.5f, "----"},
        {3, "SEA", "99999", 47.4353f, -122.3098f, "SEA"},
    };
    for (int i = 0; i < 4; i++) {
        nav.fms_type[i] = entries[i].type;
        std::snprintf(nav.fms_idstr[i], 150, "%s", entries[i].id);
        std::snprintf(nav.fms_altstr[i], 6, "%s", entries[i].alt);
        nav.fms_lat[i] = entries[i].lat;
        nav.fms_lon[i] = entries[i].lon;
    }
    ASSERT_EQ(SIM_fms_plan_io(999, path("a.fms")), 1);
    EXPECT_STREQ(nav.fms_idstr[1], "MY_FIX_2");  // changed in memory as well
    const std::string text = read_file(path("a.fms"));
    EXPECT_NE(text.find("\n    11  MY_FIX_2  0    -33.500000    151.250000\n"), std::string::npos);

    // The plan is emptied so that the values checked below can only come from the file.
    clear_plan();
    ASSERT_EQ(SIM_fms_plan_io(998, path("a.fms")), 1);
    EXPECT_EQ(nav.fms_next_index, 0);
    EXPECT_EQ(nav.fms_disp_index, 0);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(nav.fms_type[i], entries[i].type) << i;
        EXPECT_STREQ(nav.fms_idstr[i], entries[i].id_back) << i;
        EXPECT_STREQ(nav.fms_altstr[i], entries[i].alt[0] ? entries[i].alt : "0") << i;
        EXPECT_FLOAT_EQ(nav.fms_lat[i], entries[i].lat) << i;
        EXPECT_FLOAT_EQ(nav.fms_lon[i], entries[i].lon) << i;
    }
}

TEST_F(Fms, LoadingResetsTheIndicesAndLooksEntriesUp)
{
    // Two fixes share one name, so position has to decide. An entry at 49, 8 is one degree from
    // the second fix and gets index 1, and an entry at 11, 10 is next to the first and gets index
    // 0.
    for (auto [lat, lon] : {std::pair{10.0f, 10.0f}, std::pair{50.0f, 8.0f}}) {
        vec_fix_struct f{};
        f.lat = lat;
        f.lon = lon;
        std::snprintf(f.fix_name, sizeof f.fix_name, "ALPHA");
        vec_fix.push_back(f);
    }
    // The word is longer than the 150-byte field, so 149 letters and the closing zero remain. In
    // the same way "123456" is cut to five digits.
    const std::string long_id(200, 'Z');
    put("b.fms", plan_file(7, 3,
                           {"    11  ALPHA  5000     49.000000      8.000000",
                            "    11  NOSUCH  5000     49.000000      8.000000",
                            "    11  " + long_id + "  123456  1.5  2.5",
                            "\t11\tALPHA\n0\n11.0\n10.0"}));
    // 42 is neither the cleared value nor a valid result. Entry 1 has to keep it because its name
    // is unknown, and entry 3 has to lose it, or an index of 0 there would prove nothing.
    nav.fms_index[1] = 42;
    nav.fms_index[3] = 42;
    ASSERT_EQ(SIM_fms_plan_io(998, path("b.fms")), 1);
    EXPECT_EQ(nav.fms_next_index, 0);
    EXPECT_EQ(nav.fms_disp_index, 0);
    EXPECT_EQ(nav.fms_index[0], 1);   // the nearer of the two
    EXPECT_EQ(nav.fms_index[1], 42);  // nothing found: as it was
    EXPECT_EQ(std::string(nav.fms_idstr[2]), std::string(149, 'Z'));
    EXPECT_STREQ(nav.fms_altstr[2], "12345");
    EXPECT_FLOAT_EQ(nav.fms_lat[2], 1.5f);  // the fields after a long word stay in step
    EXPECT_FLOAT_EQ(nav.fms_lon[2], 2.5f);
    EXPECT_EQ(nav.fms_index[3], 0);  // the line layout does not matter
    EXPECT_STREQ(nav.fms_idstr[4], "----");
}

TEST_F(Fms, FilesThatCannotBeDealtWithChangeNothing)
{
    // told in the words of the language chosen
    const struct {
        const char* lang;
        const char* says;
    } languages[] = {
        {"english", "I could not deal with this flight plan file!"},
        {"german", "Mit dieser Flugplandatei konnte nichts angefangen werden!"},
    };
    put("not a plan.fms", "hello\n");
    for (const auto& l : languages) {
        SCOPED_TRACE(l.lang);
        const text_table_scope table(l.lang);
        ASSERT_TRUE(table.loaded());
        std::snprintf(nav.fms_idstr[0], 150, "KEEP");
        for (const std::string& p : {path("missing.fms"), path("not a plan.fms")}) {
            testing::internal::CaptureStderr();
            EXPECT_EQ(SIM_fms_plan_io(998, p), 0) << p;
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find(l.says), std::string::npos) << err;
            EXPECT_NE(err.find(p), std::string::npos) << err;
            EXPECT_STREQ(nav.fms_idstr[0], "KEEP");
            // Entry 1 must still be empty, with no "----" in it. In the second language this also
            // covers the failed save at the end of the first round, which must not leave
            // substitutions behind.
            EXPECT_STREQ(nav.fms_idstr[1], "");
            EXPECT_FALSE(inf[inf_use].is_open());
        }
        testing::internal::CaptureStderr();
        // The folder does not exist, so the file cannot be opened for writing.
        EXPECT_EQ(SIM_fms_plan_io(999, path("no folder/a.fms")), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(l.says), std::string::npos) << err;
    }
    // the save's own failure line is not this one's to translate
    testing::internal::CaptureStderr();
    SIM_fms_plan_io(999, path("no folder/a.fms"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("I could not save the file!"), std::string::npos);
}

TEST_F(Fms, ADamagedPlanIsRefusedAndThePlanKept)
{
    const std::string head = "I\n3 version\n0\n0\n";
    std::string whole = head;
    for (int i = 0; i < FMS_ENTRIES; i++) whole += "     1  KSEA  0  1.0  2.0\n";
    // The entry number counts from 0, and the replacement has to bring its own line break.
    auto with_line = [&](int n, const std::string& line) {
        std::string t = head;
        for (int i = 0; i < FMS_ENTRIES; i++) t += i == n ? line : "     1  KSEA  0  1.0  2.0\n";
        return t;
    };
    // Each case spoils one thing in a plan that is otherwise good. An entry line is 26 bytes long,
    // so 11 * 26 bytes after the four header lines leave 15 lines. For version 4 the last four
    // bytes of the header, the two indices, are kept and only the version line differs.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut to 15 lines", whole.substr(0, head.size() + 11 * 26)},
        {"a word for a type", with_line(3, "   abc  KSEA  0  1.0  2.0\n")},
        {"a kind no head knows", with_line(5, "    99  KSEA  0  1.0  2.0\n")},
        {"a negative kind", with_line(5, "    -1  KSEA  0  1.0  2.0\n")},
        {"nan for a latitude", with_line(7, "     1  KSEA  0  nan  2.0\n")},
        {"latitude 1e30", with_line(0, "     1  KSEA  0  1e30  2.0\n")},
        {"longitude -181", with_line(99, "     1  KSEA  0  1.0  -181\n")},
        {"version 4", "I\n4 version\n" + whole.substr(head.size() - 4)},
    };
    // told in the words of the language chosen
    const struct {
        const char* lang;
        const char* says;
        const char* stays;
    } languages[] = {
        {"english", "This flight plan file is damaged, so I did not load it:", "The plan you had stays as it was."},
        {"german", "Diese Flugplandatei ist beschaedigt, daher wurde sie nicht geladen:",
         "Der bisherige Plan bleibt, wie er war."},
    };
    for (const auto& l : languages)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + l.lang);
            const text_table_scope table(l.lang);
            ASSERT_TRUE(table.loaded());
            std::snprintf(nav.fms_idstr[0], 150, "KEEP");
            nav.fms_lat[0] = 12.0f;
            // A successful load sets this index to 0, so the 3 shows whether a refused one got as
            // far as the reset.
            nav.fms_next_index = 3;
            put("bad.fms", c.text);
            testing::internal::CaptureStderr();
            EXPECT_EQ(SIM_fms_plan_io(998, path("bad.fms")), 0);
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find(path("bad.fms")), std::string::npos) << err;
            // a plan of another version is told so, in its own words
            const bool other_version = c.text.rfind("I\n3 version\n", 0) != 0;
            // The damage message has to appear exactly when the version line is the expected one,
            // so the check runs both ways.
            EXPECT_EQ(err.find(l.says) != std::string::npos, !other_version) << err;
            EXPECT_EQ(err.find(l.stays) != std::string::npos, !other_version) << err;
            EXPECT_EQ(err.find("File-scanning error!"), std::string::npos) << err;
            EXPECT_STREQ(nav.fms_idstr[0], "KEEP");
            EXPECT_FLOAT_EQ(nav.fms_lat[0], 12.0f);
            EXPECT_EQ(nav.fms_next_index, 3);
            EXPECT_FALSE(inf[inf_use].is_open());
            EXPECT_EQ(read_file(path("bad.fms")), c.text);
        }
    // the whole plan still loads afterwards
    put("good.fms", whole);
    // A refused file must not leave anything that blocks the next load. Entry 99 is checked
    // because it is the last one read.
    EXPECT_EQ(SIM_fms_plan_io(998, path("good.fms")), 1);
    EXPECT_FLOAT_EQ(nav.fms_lat[99], 1.0f);
}

// The dialog the plan asks for the file with.
struct dialog_call {
    int open_save = 0, file_type = 0;
    std::string file, path;
};
dialog_call g_call;
std::string g_answer;  // the path the user chooses; empty: cancel

int fake_dialog(int open_save, int file_type, std::string* file, std::string* path)
{
    // The proposed names are copied before the answer overwrites *path, so the test can see what
    // the caller offered.
    g_call = {open_save, file_type, *file, *path};
    if (g_answer.empty()) return 0;
    *path = g_answer;
    return 1;
}

TEST_F(Fms, TheDialogChoosesTheFile)
{
    platform_imports.opensave = fake_dialog;
    g_answer.clear();
    save_load_fms_plan(999);
    EXPECT_EQ(g_call.open_save, 999);
    EXPECT_EQ(g_call.file_type, 9);
    EXPECT_EQ(g_call.file, "Unitled.FMS");
    EXPECT_EQ(g_call.path, "Unitled.FMS");
    // Saving replaces empty identifiers, so an identifier that is still empty shows that the save
    // was not started.
    EXPECT_STREQ(nav.fms_idstr[0], "");  // cancelled: not even the substitutions
    EXPECT_TRUE(fs::is_empty(dir_));

    g_answer = path("chosen.fms");
    // One entry that is not empty marks the plan, so the later load can be seen to have read the
    // file just written.
    nav.fms_type[5] = 11;
    save_load_fms_plan(999);
    ASSERT_TRUE(fs::exists(path("chosen.fms")));
    clear_plan();
    nav.fms_next_index = 9;
    save_load_fms_plan(998);
    EXPECT_EQ(g_call.open_save, 998);
    EXPECT_EQ(nav.fms_type[5], 11);
    EXPECT_EQ(nav.fms_next_index, 0);
}

}  // namespace

}  // namespace fms_test
