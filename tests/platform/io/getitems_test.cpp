// The folder listing of the open/save dialog: which entries a file type
// lists, their order, kinds and paths, the 1000-entry limit, missing folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/platform/io_test_support.h"

namespace fs = std::filesystem;

namespace {

// Runs opensave_getitems on real folders and compares the global arrays it fills with the expected
// entries. A test builds its entries with tree(), then list() points the global wrk_path at one
// folder, makes the call and returns a copy of the names. g_file, g_file_type and g_path run in
// parallel, so one index serves all three, and they describe the latest list() call. app_path and
// wrk_path are saved before each test and put back after it.
class Listing : public io_test::ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        saved_app_ = app_path;
        saved_wrk_ = wrk_path;
        // MACIBM_set_paths takes the folder with its closing separator, so it is added here.
        MACIBM_set_paths(dir_ + "/", APP_SIMULATOR);
    }
    void TearDown() override
    {
        app_path = saved_app_;
        wrk_path = saved_wrk_;
        ScratchTest::TearDown();
    }

    // Files (names) and folders (names ending in '/') below the scratch folder.
    void tree(const std::vector<std::string>& entries) const
    {
        for (const std::string& e : entries) {
            // An entry must not be empty, because back() on an empty string is undefined.
            if (e.back() == '/')
                fs::create_directories(path(e));
            else {
                // The parent has to exist before the file can be written; a folder that is already
                // there is no error.
                fs::create_directories(fs::path(path(e)).parent_path());
                io_test::write_file(path(e), "x");
            }
        }
    }

    // Lists folder `rel` of the scratch folder; the names in order.
    std::vector<std::string> list(const std::string& rel, int type) const
    {
        // rel has to end in '/', since a working path without a closing separator ends the
        // program.
        wrk_path = dir_ + "/" + rel;
        const int n = opensave_getitems(type);
        return std::vector<std::string>(g_file, g_file + n);
    }

    std::string saved_app_, saved_wrk_;
};

TEST_F(Listing, FlightPlansSortByteByByteWithFoldersAmongThem)
{
    tree({"plans/b.fms", "plans/A.FMS", "plans/notes.txt", "plans/Old/"});
    // Bytes decide the order: 'A' is 65, 'O' 79 and 'b' 98, so the folder Old lands between the
    // two files. The extension matches in either case, and notes.txt is left out.
    EXPECT_EQ(list("plans/", 9), (std::vector<std::string>{"A.FMS", "Old", "b.fms"}));
    EXPECT_EQ(g_file_type[0], 9);
    EXPECT_EQ(g_file_type[1], 1);
    EXPECT_EQ(g_file_type[2], 9);
    EXPECT_EQ(g_path[0], dir_ + "/plans/A.FMS");
    EXPECT_EQ(g_path[1], dir_ + "/plans/Old/");  // a folder's path ends in the separator
    EXPECT_EQ(g_path[2], dir_ + "/plans/b.fms");
}

TEST_F(Listing, EachFileTypeListsItsOwnKind)
{
    tree({"f/a.acf", "f/b.AFL", "f/c.wpn", "f/d.obj", "f/e.sit", "f/f.smo", "f/g.txt", "f/h.fms",
          "f/i.wav", "f/j.bmp", "f/k.png", "f/l.env", "f/m.fdr", "f/n.dat", "f/o", "f/sub/",
          "f/tex C1.png", "f/pic-2.bmp", "f/.hidden.fms", "f/.dot/", "f/old.acf/"});
    const struct {
        int type;
        std::vector<std::string> want;
    } cases[] = {
        {0, {"a.acf", "b.AFL", "c.wpn", "d.obj", "e.sit", "f.smo", "g.txt", "h.fms", "i.wav", "j.bmp", "k.png", "l.env", "m.fdr", "n.dat", "o", "old.acf", "pic-2.bmp", "sub", "tex C1.png"}},
        {1, {"sub"}},
        {4, {"a.acf", "old.acf", "sub"}},  // a folder named like an aircraft lists as one
        {2, {"b.AFL", "sub"}},
        {8, {"g.txt", "sub"}},
        {9, {"h.fms", "sub"}},
        {15, {"i.wav", "sub"}},
        {16, {"j.bmp", "k.png", "pic-2.bmp", "sub", "tex C1.png"}},
        {17, {"l.env", "sub"}},
        {20, {"m.fdr", "sub"}},
        {18, {"j.bmp", "k.png", "pic-2.bmp", "sub"}},   // no terrain corner images
        {19, {"j.bmp", "k.png", "sub", "tex C1.png"}},  // no panel part images
    };
    // Type 0 lists 19 of the 21 entries, as the two names that begin with a dot never show. The
    // plain folder sub appears under every type tried here.
    for (const auto& c : cases) EXPECT_EQ(list("f/", c.type), c.want) << "type " << c.type;

    // old.acf is a folder that lists as an aircraft
    const std::vector<std::string> all = list("f/", 0);
    // Listed under type 0, an entry still carries the number of its own kind; "o", having no
    // extension, gets 0.
    const struct {
        const char* name;
        int kind;
    } kinds[] = {{"old.acf", 4}, {"k.png", 16}, {"o", 0}, {"sub", 1}, {"m.fdr", 20}};
    for (const auto& k : kinds) {
        const auto at = std::find(all.begin(), all.end(), k.name);
        // Must stop the test on a missing name, or the next line would index behind the listed
        // entries.
        ASSERT_NE(at, all.end()) << k.name;
        EXPECT_EQ(g_file_type[at - all.begin()], k.kind) << k.name;
    }
}

TEST_F(Listing, PanelImageFolderIsNotOfferedForPanelImages)
{
    tree({"Resources/bitmaps/cockpit/-PANELS-/Panel.png", "Resources/bitmaps/cockpit/gauge.png"});
    EXPECT_EQ(list("Resources/bitmaps/cockpit/-PANELS-/", 19), std::vector<std::string>{});
    // Type 16 finds Panel.png in the same folder, so the empty list above comes from the type and
    // not from a missing file.
    EXPECT_EQ(list("Resources/bitmaps/cockpit/-PANELS-/", 16), std::vector<std::string>{"Panel.png"});
    // The folder -PANELS- itself is left out here as well, though folders normally are listed.
    EXPECT_EQ(list("Resources/bitmaps/cockpit/", 19), std::vector<std::string>{"gauge.png"});
}

TEST_F(Listing, KeepsTheFirstThousandEntries)
{
    fs::create_directories(path("many"));
    for (int i = 0; i < 1005; i++) io_test::write_file(path("many/f" + std::to_string(i) + ".fms"), "x");
    io_test::write_file(path("many/.hidden.fms"), "x");
    const std::vector<std::string> got = list("many/", 9);
    ASSERT_EQ(got.size(), 1000u);
    // A strict rise also rules out duplicates. The order is by bytes, so f10.fms comes before
    // f2.fms.
    for (std::size_t i = 1; i < got.size(); i++) EXPECT_LT(got[i - 1], got[i]);
    // Listing must leave the files beyond the limit on disk.
    int missing = 0;
    for (int i = 0; i < 1005; i++)
        if (!fs::exists(path("many/f" + std::to_string(i) + ".fms"))) missing++;
    EXPECT_EQ(missing, 0);
}

TEST_F(Listing, MissingFolderListsNothing)
{
    EXPECT_EQ(list("nowhere/", 0), std::vector<std::string>{});
    tree({"plans/a.fms"});
    EXPECT_EQ(list("Plans/", 9), std::vector<std::string>{"a.fms"});  // spelt in another case
}

TEST_F(Listing, WorkingPathWithoutSeparatorIsFatal)
{
    // The block runs in a child process, so its change to wrk_path and its exit do not reach the
    // other tests. The empty pattern accepts any output; the message is looked up in the log
    // instead.
    EXPECT_EXIT(
        {
            enter_scratch();
            wrk_path = dir_ + "/plans";
            opensave_getitems(9);
        },
        ::testing::ExitedWithCode(ALERT_FATAL_EXIT_STATUS), "");
    EXPECT_NE(error_log().find("Working path does not appear to be a directory!"), std::string::npos);
}

}  // namespace
