// The resolution file and the first-run marker of the preference routine.
#include "platform/platform.h"

#include "tests/platform/io_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class ResolutionFile : public io_test::ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        mnw.top_win = 0;
        set_defaults();
        mnw.x_res_now = mnw.y_res_now = mnw.col_res_now = mnw.set_res_now = -5;
    }
    // What the start-up sets before it reads the file.
    static void set_defaults()
    {
        mnw.x_res_req = 1024;
        mnw.y_res_req = 768;
        mnw.col_res_req = 32;
        mnw.set_res_req = 1;
        mnw.lang = -1;
        mnw.keylist_up = 1;
        mnw.prd_FM = 0.02f;
        mnw.prd_UI = 0.02f;
    }
    static std::string text_file(int version, const std::string& values)
    {
        return "I\n" + std::to_string(version) + " version\n" + values;
    }
    void expect_now_copied()
    {
        EXPECT_EQ(mnw.x_res_now, mnw.x_res_req);
        EXPECT_EQ(mnw.y_res_now, mnw.y_res_req);
        EXPECT_EQ(mnw.col_res_now, mnw.col_res_req);
        EXPECT_EQ(mnw.set_res_now, mnw.set_res_req);
    }
};

TEST_F(ResolutionFile, IsTheHeaderAndOneLineOfFixedWidthFields)
{
    mnw.x_res_req = 1280;
    mnw.y_res_req = 1024;
    mnw.col_res_req = 32;
    mnw.set_res_req = 0;
    mnw.lang = 2;
    mnw.keylist_up = 1;
    mnw.prd_FM = 0.02f;
    mnw.prd_UI = 0.05f;
    ASSERT_NE(handle_prefs(PRF_RESOLUTION, 7, path("res.prf")), 0);
    EXPECT_EQ(io_test::read_file(path("res.prf")),
              "I\n760 version\n"
              "  1280  1024    32     0     2     1    0.020000    0.050000");
    expect_now_copied();

    set_defaults();
    ASSERT_NE(handle_prefs(PRF_RESOLUTION, 6, path("res.prf")), 0);
    EXPECT_EQ(mnw.x_res_req, 1280);
    EXPECT_EQ(mnw.y_res_req, 1024);
    EXPECT_EQ(mnw.set_res_req, 0);
    EXPECT_EQ(mnw.lang, 2);
    EXPECT_EQ(mnw.keylist_up, 1);
    EXPECT_EQ(mnw.prd_FM, 0.02f);
    EXPECT_EQ(mnw.prd_UI, 0.05f);
    expect_now_copied();
}

TEST_F(ResolutionFile, SizesOutsideTheirRangeFallBackOnLoading)
{
    const struct {
        int x, y, x_loaded, y_loaded;
    } cases[] = {
        {800, 600, 1024, 768},
        {1023, 767, 1024, 768},
        {1024, 768, 1024, 768},
        {9999, 9999, 9999, 9999},
        {10000, 10000, 1024, 768},
        {-1280, -1024, 1024, 768},
        {1600, 1200, 1600, 1200},
    };
    for (const auto& c : cases) {
        char line[128];
        std::snprintf(line, sizeof line, "%6d%6d    32     1     0     1    0.020000    0.020000", c.x, c.y);
        make("res.prf", text_file(760, line));
        set_defaults();
        ASSERT_NE(handle_prefs(PRF_RESOLUTION, 6, path("res.prf")), 0) << line;
        EXPECT_EQ(mnw.x_res_req, c.x_loaded) << c.x;
        EXPECT_EQ(mnw.y_res_req, c.y_loaded) << c.y;
        expect_now_copied();
    }
}

// The colour depth is one the rendering window offers (16 or 32 bits) and
// full screen is on or off, whatever the file holds.
TEST_F(ResolutionFile, ColourDepthAndFullScreenAreHeldToWhatTheWindowOffers)
{
    const struct {
        int col, set, col_loaded, set_loaded;
    } cases[] = {
        {16, 0, 16, 0},
        {32, 1, 32, 1},
        {24, 7, 32, 1},
        {-1, -3, 32, 1},
        {9999, 0, 32, 0},
    };
    for (const auto& c : cases) {
        char line[128];
        std::snprintf(line, sizeof line, "  1280   960%6d%6d     0     1    0.020000    0.020000", c.col, c.set);
        make("res.prf", text_file(760, line));
        set_defaults();
        ASSERT_NE(handle_prefs(PRF_RESOLUTION, 6, path("res.prf")), 0) << line;
        EXPECT_EQ(mnw.col_res_req, c.col_loaded) << line;
        EXPECT_EQ(mnw.set_res_req, c.set_loaded) << line;
        EXPECT_EQ(mnw.x_res_req, 1280) << line;
        expect_now_copied();
    }
}

// A file there that does not read, or holds values the window cannot take,
// is named once; what reads and fits is kept.
TEST_F(ResolutionFile, ADamagedFileOrValuesOutOfRangeAreNamedOnce)
{
    const struct {
        const char* what;
        std::string values;
        int result;
        const char* says;  // null: no message
        int x, y, col, lang;
    } cases[] = {
        {"noise of numbers and words", "-5 999999999 7 nan 3 abc", 0, "This settings file is damaged or incomplete",
         1024, 768, 32, -1},
        {"language 7", "  1280  1024    32     1     7     1    0.020000    0.020000", 0,
         "This settings file is damaged or incomplete", 1024, 768, 32, -1},
        {"sizes and depth no window has", "    -5 999999999     7     1     3     1    0.020000    0.020000", 1,
         "Some values of this file were out of range", 1024, 768, 32, 3},
        {"full screen 7", "  1280  1024    32     7     3     1    0.020000    0.020000", 1,
         "One value of this file was out of range", 1280, 1024, 32, 3},
        {"a good file", "  1280  1024    16     1     3     1    0.020000    0.020000", 1, nullptr, 1280, 1024, 16, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        make("res.prf", text_file(760, c.values));
        set_defaults();
        testing::internal::CaptureStderr();
        EXPECT_EQ(handle_prefs(PRF_RESOLUTION, 6, path("res.prf")) != 0, c.result != 0);
        const std::string err = testing::internal::GetCapturedStderr();
        // named, and not counted again in the name of the copy kept aside
        std::size_t named = 0;
        const std::string file = path("res.prf");
        for (std::size_t at = err.find(file); at != std::string::npos; at = err.find(file, at + 1))
            if (err.compare(at + file.size(), 8, ".damaged") != 0) named++;
        EXPECT_EQ(named, c.says ? 1u : 0u) << err;
        if (c.says) {
            EXPECT_NE(err.find(c.says), std::string::npos) << err;
        }
        EXPECT_EQ(mnw.x_res_req, c.x);
        EXPECT_EQ(mnw.y_res_req, c.y);
        EXPECT_EQ(mnw.col_res_req, c.col);
        EXPECT_EQ(mnw.lang, c.lang);
        expect_now_copied();
    }
    // what was read stays the process's (a colour depth of 16 changes how
    // the next tests' windows draw): back to the start-up's values
    set_defaults();
    mnw.x_res_now = mnw.x_res_req;
    mnw.y_res_now = mnw.y_res_req;
    mnw.col_res_now = mnw.col_res_req;
    mnw.set_res_now = mnw.set_res_req;
}

// The quit writes the file anew: one that did not read is first set aside as
// it was, and stays so across the next start; a later damaged one does not
// take its place.
TEST_F(ResolutionFile, ADamagedFileIsSetAsideBeforeTheQuitWritesOverIt)
{
    const std::string noise = text_file(760, "-5 999999999 7 nan 3 abc");
    const std::string cut = text_file(760, "  1280  1024    32     1     7");
    make("res.prf", noise);
    testing::internal::CaptureStderr();
    EXPECT_EQ(handle_prefs(PRF_RESOLUTION, 6, path("res.prf")), 0);  // the start
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("I kept it as:"), std::string::npos) << err;
    EXPECT_NE(err.find(path("res.prf.damaged")), std::string::npos) << err;
    mnw.lang = 0;  // chosen at the start, as for a missing file
    EXPECT_NE(handle_prefs(PRF_RESOLUTION, 7, path("res.prf")), 0);  // the quit
    set_defaults();
    EXPECT_NE(handle_prefs(PRF_RESOLUTION, 6, path("res.prf")), 0);  // the next start
    EXPECT_EQ(io_test::read_file(path("res.prf.damaged")), noise);

    make("res.prf", cut);
    EXPECT_EQ(handle_prefs(PRF_RESOLUTION, 6, path("res.prf")), 0);
    EXPECT_EQ(io_test::read_file(path("res.prf.damaged")), noise);
    EXPECT_EQ(io_test::read_file(path("res.prf.damaged-2")), cut);
    set_defaults();
    expect_now_copied();
}

TEST_F(ResolutionFile, SavingWritesTheValueAndThenKeepsItInRange)
{
    mnw.x_res_req = 800;
    mnw.y_res_req = 10000;
    ASSERT_NE(handle_prefs(PRF_RESOLUTION, 7, path("res.prf")), 0);
    EXPECT_EQ(io_test::read_file(path("res.prf")).substr(14, 12), "   800 10000");
    EXPECT_EQ(mnw.x_res_req, 1024);
    EXPECT_EQ(mnw.y_res_req, 768);
    expect_now_copied();
}

// Nothing there is a first start, silent; a file there that is not one of
// this version's (another version's, noise, numbers with no header) is named
// and kept aside before the quit writes over it: the language chooser and
// the defaults stand in, as for a first start.
TEST_F(ResolutionFile, MissingOrNotItsOwnKeepsTheDefaultsAndStillCopiesThem)
{
    std::string noise(64, '\0');
    unsigned seed = 7;
    for (char& c : noise) c = char((seed = seed * 1103515245u + 12345u) >> 16);
    const struct {
        const char* what;
        std::string bytes;  // empty: no file
    } cases[] = {
        {"no file", ""},
        {"version 740", text_file(740, "  1280  1024    16     0     3     0    0.010000    0.010000")},
        {"binary header", std::string("i\xf8\x02\x00\x00", 5)},
        {"random bytes", noise},
        {"numbers and words with no header", "-5 999999999 7 nan 3 abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path("res.prf.damaged"));
        if (!c.bytes.empty()) make("res.prf", c.bytes);
        set_defaults();
        mnw.x_res_now = mnw.y_res_now = mnw.col_res_now = mnw.set_res_now = -5;
        testing::internal::CaptureStderr();
        EXPECT_EQ(handle_prefs(PRF_RESOLUTION, 6, path(c.bytes.empty() ? "none.prf" : "res.prf")), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(mnw.x_res_req, 1024);
        EXPECT_EQ(mnw.y_res_req, 768);
        EXPECT_EQ(mnw.col_res_req, 32);
        EXPECT_EQ(mnw.lang, -1);
        EXPECT_EQ(mnw.prd_FM, 0.02f);
        expect_now_copied();
        if (c.bytes.empty()) {
            EXPECT_EQ(err, "");
            EXPECT_EQ(prf_refused, 0);
            continue;
        }
        EXPECT_EQ(prf_refused, 1);
        EXPECT_NE(err.find("This settings file is damaged or incomplete, so I did not load it:"), std::string::npos)
            << err;
        EXPECT_NE(err.find(path("res.prf")), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(path("res.prf")));
        EXPECT_EQ(io_test::read_file(path("res.prf.damaged")), c.bytes);
    }
}

// Every start reads this file: a damaged one counts as not there (the
// defaults and the language chooser), never a fatal alert at each start.
TEST_F(ResolutionFile, DamagedFileCountsAsNotThere)
{
    const struct {
        const char* what;
        std::string values;
    } cases[] = {
        {"cut after two fields", "  1280   1024"},
        {"a word for a number", "  1280  wide    32     1     0     1    0.020000    0.020000"},
        {"language 7", "  1280  1024    32     1     7     1    0.020000    0.020000"},
        {"language -2", "  1280  1024    32     1    -2     1    0.020000    0.020000"},
        {"frame period 0", "  1280  1024    32     1     2     1    0.000000    0.020000"},
        {"frame period negative", "  1280  1024    32     1     2     1    0.020000   -0.020000"},
    };
    for (const auto& c : cases) {
        make("res.prf", text_file(760, c.values));
        set_defaults();
        EXPECT_EQ(handle_prefs(PRF_RESOLUTION, 6, path("res.prf")), 0) << c.what;
        EXPECT_EQ(mnw.x_res_req, 1024) << c.what;
        EXPECT_EQ(mnw.lang, -1) << c.what;
        EXPECT_EQ(mnw.prd_UI, 0.02f) << c.what;
        expect_now_copied();
    }
    // a header whose version is no number, or that ends before it
    for (const char* bytes : {"I\n\xff\xff version\n  1280  1024", "I\n", "I\n   76"}) {
        make("res.prf", bytes);
        set_defaults();
        EXPECT_EQ(handle_prefs(PRF_RESOLUTION, 6, path("res.prf")), 0) << bytes;
        EXPECT_EQ(mnw.x_res_req, 1024) << bytes;
        EXPECT_EQ(mnw.lang, -1) << bytes;
        expect_now_copied();
    }
}

TEST_F(ResolutionFile, OtherModesNeitherReadNorWrite)
{
    for (int mode : {0, 5, 8}) {
        mnw.x_res_req = 1600;
        EXPECT_EQ(handle_prefs(PRF_RESOLUTION, mode, path("res.prf")), 0) << mode;
        EXPECT_FALSE(std::filesystem::exists(path("res.prf"))) << mode;
        EXPECT_EQ(mnw.x_res_req, 1600) << mode;
    }
}

TEST_F(ResolutionFile, AFileThatCannotBeCreatedIsReported)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(handle_prefs(PRF_RESOLUTION, 7, path("missing folder/res.prf")), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not save"), std::string::npos);
}

using MarkerFile = io_test::ScratchTest;

TEST_F(MarkerFile, HoldsTheHeaderAloneAndLoadsOnlyAtVersion1)
{
    ASSERT_NE(handle_prefs(PRF_MARKER, 7, path("eula.prf")), 0);
    EXPECT_EQ(io_test::read_file(path("eula.prf")), "I\n1 version\n");
    EXPECT_NE(handle_prefs(PRF_MARKER, 6, path("eula.prf")), 0);

    const struct {
        const char* what;
        std::string bytes;
        int opened;
    } cases[] = {
        {"version 1 with CR LF", "I\r\n1 version\r\n", 1},
        {"version 760", "I\n760 version\n", 0},
        {"version 2", "I\n2 version\n", 0},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        make("marker.prf", c.bytes);
        EXPECT_EQ(handle_prefs(PRF_MARKER, 6, path("marker.prf")) != 0, c.opened != 0) << c.what;
    }
    EXPECT_EQ(handle_prefs(PRF_MARKER, 6, path("none.prf")), 0);
}

}  // namespace
