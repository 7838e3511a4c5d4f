// Paths written with ':' and spelled in another letter case than the files
// and folders on disk.
#include <sys/stat.h>

#include <string>

#include "tests/platform/io_test_support.h"

using io_test::ScratchTest;

class IoPaths : public ScratchTest {};

TEST_F(IoPaths, ResolveWithoutRegardToCase)
{
    std::filesystem::create_directories(path("Output/FMS plans"));
    make("Output/FMS plans/Route.fms", "x");
    make("METAR.rwz", "y");
    struct Case {
        const char* asked;
        const char* found;
    };
    const Case cases[] = {
        {"Output/FMS plans/Route.fms", "Output/FMS plans/Route.fms"},
        {"output/fms PLANS/route.FMS", "Output/FMS plans/Route.fms"},
        {"metar.rwz", "METAR.rwz"},
        {"OUTPUT/fms plans/new.fms", "Output/FMS plans/new.fms"},  // a new file in the folder that exists
        {"nothing/at/All.txt", "nothing/at/All.txt"},
        {"output//./FMS PLANS/../fms plans/route.fms", "Output//./FMS plans/../FMS plans/Route.fms"},
    };
    for (const Case& k : cases) EXPECT_EQ(IO_resolve_path(path(k.asked)), path(k.found)) << k.asked;

    // Relative paths start from the current folder.
    const std::string here = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    const std::string rel = IO_resolve_path("output/fms plans/ROUTE.FMS");
    ASSERT_EQ(chdir(here.c_str()), 0);
    EXPECT_EQ(rel, "Output/FMS plans/Route.fms");
}

TEST_F(IoPaths, ColonPathInAnotherCaseIsFoundForReading)
{
    std::filesystem::create_directories(path("Instructions/Keys"));
    make("Instructions/Keys/Aviora.txt", "I\n2 version\n17\n");
    ASSERT_EQ(inf_open(dir_ + ":instructions:keys:AVIORA.TXT", 0, 2, 0), 1);
    EXPECT_EQ(int_scan("t"), 17);
}

TEST_F(IoPaths, WritingGoesIntoTheFolderThatExists)
{
    std::filesystem::create_directories(path("Output/Logbooks"));
    ASSERT_EQ(ouf_open(dir_ + ":output:logbooks:Aviora Pilot.txt", 0, 1), 1);
    ouf.close();
    EXPECT_EQ(read_file(path("Output/Logbooks/Aviora Pilot.txt")), "I\n1 version\n");
    EXPECT_FALSE(std::filesystem::exists(path("output")));

    // An existing file of another spelling is replaced, not doubled.
    make("Output/Logbooks/Old.txt", "old");
    ASSERT_EQ(ouf_open(dir_ + ":Output:Logbooks:OLD.TXT", 0, 1), 1);
    ouf.close();
    EXPECT_EQ(read_file(path("Output/Logbooks/Old.txt")), "I\n1 version\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path("Output/Logbooks")),
                            std::filesystem::directory_iterator()),
              2);
}

// The checked open takes only a plain file no longer than its format's most;
// a folder, a device or a pipe in the file's place is refused with a reason
// before anything is read (a pipe with no writer would block the read).
TEST_F(IoPaths, TheCheckedOpenTakesOnlyAPlainFileWithinItsSize)
{
    make("good.txt", "twelve bytes");
    make("empty.txt", "");
    std::filesystem::create_directories(path("folder.txt"));
    ASSERT_EQ(mkfifo(path("pipe.txt").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::size_t most;
        int got;
        const char* text;  // what is read, or a word of the reason
    };
    const Case cases[] = {
        {path("good.txt"), 12, IO_FILE_OK, "twelve bytes"},
        {path("empty.txt"), 12, IO_FILE_OK, ""},
        {path("good.txt"), 11, IO_FILE_REFUSED, "more than a file of its kind can be"},
        {path("folder.txt"), 100, IO_FILE_REFUSED, "It is a folder, not a file."},
        {path("pipe.txt"), 100, IO_FILE_REFUSED, "It is a device or a pipe, not a file."},
        {"/dev/zero", 100, IO_FILE_REFUSED, "It is a device or a pipe, not a file."},
        {path("none.txt"), 100, IO_FILE_MISSING, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string text = "before", why = "before";
        EXPECT_EQ(IO_read_checked(c.path, c.most, &text, &why), c.got);
        if (c.got == IO_FILE_OK) {
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(why, "");
        } else {
            EXPECT_EQ(text, "");
            EXPECT_NE(why.find(c.text), std::string::npos) << why;
        }
        // the stream and the mapping (of no size limit) refuse what is no file
        const bool plain = c.got != IO_FILE_MISSING && std::string(c.text).find("not a file") == std::string::npos;
        VInStream in;
        in.open(c.path, std::ios::binary);
        EXPECT_EQ(in.is_open(), plain);
        unsigned char* at = nullptr;
        VMappedFile map(c.path.c_str(), &at);
        EXPECT_EQ(at != nullptr, plain && c.path != path("empty.txt"));
    }
}

// A save refuses a folder, a device or a pipe in its file's place at once,
// naming it and why, and leaves it as it stands: opening a pipe to write
// would wait for a reader for ever (a settings file made a pipe froze the
// quit). In the quit's saves it is one message.
TEST_F(IoPaths, ASaveRefusesWhatIsNoFileInItsPlaceAtOnce)
{
    std::filesystem::create_directories(path("folder.prf"));
    ASSERT_EQ(mkfifo(path("pipe.prf").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", path("null.prf"));
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"folder.prf", "It is a folder, not a file."},
        {"pipe.prf", "It is a device or a pipe, not a file."},
        {"null.prf", "It is a device or a pipe, not a file."},
    };
    alarm(60);  // a save that blocks ends the test, not the run
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(ouf_open(path(c.name), PRF_FILE_TYPE_TEXT, 1), 0);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("something that is not a file stands in its place"), std::string::npos) << err;
        EXPECT_NE(err.find(path(c.name)), std::string::npos) << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
        EXPECT_FALSE(ouf.is_open());
        // the stream itself, opened by a writer of its own
        VOutStream out;
        out.open(path(c.name), std::ios::out | std::ios::trunc);
        EXPECT_FALSE(out.is_open());
        EXPECT_FALSE(out.commit());

        // among the quit's saves, one message for it and a file beside it
        io_gather_unsaved++;
        EXPECT_NE(handle_prefs(PRF_RESOLUTION, IO_MODE_WRITE, path("res.prf")), 0);
        EXPECT_EQ(handle_prefs(PRF_RESOLUTION, IO_MODE_WRITE, path(c.name)), 0);
        io_gather_unsaved--;
        testing::internal::CaptureStderr();
        IO_tell_gathered_unsaved();
        err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(path(c.name)), std::string::npos) << err;
        EXPECT_EQ(err.find(path("res.prf")), std::string::npos) << err;
        ouf.clear();
    }
    alarm(0);
    struct stat st;
    ASSERT_EQ(stat(path("pipe.prf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(std::filesystem::is_directory(path("folder.prf")));
}

// A damaged file copied aside stays where it was, byte for byte; the copy
// never goes over another file or follows a link; nothing there, or a
// folder, gives no copy.
TEST_F(IoPaths, ADamagedFileCopiedAsideStaysInPlace)
{
    const std::string bytes = std::string("I\n1 version\n2 x\0\xff", 17) + std::string(200000, 'y');
    make("log.txt", bytes);
    EXPECT_EQ(IO_copy_aside(path("log.txt")), path("log.txt.damaged"));
    EXPECT_EQ(io_test::read_file(path("log.txt")), bytes);
    EXPECT_EQ(io_test::read_file(path("log.txt.damaged")), bytes);

    // a second copy takes the next name; a link at that name is left alone
    make("other.txt", "another file");
    std::filesystem::create_symlink(path("other.txt"), path("log.txt.damaged-2"));
    make("log.txt", "a later damage");
    EXPECT_EQ(IO_copy_aside(path("log.txt")), path("log.txt.damaged-3"));
    EXPECT_EQ(io_test::read_file(path("log.txt.damaged-3")), "a later damage");
    EXPECT_EQ(io_test::read_file(path("log.txt.damaged")), bytes);
    EXPECT_EQ(io_test::read_file(path("other.txt")), "another file");

    EXPECT_EQ(IO_copy_aside(path("none.txt")), "");
    std::filesystem::create_directory(path("folder.txt"));
    EXPECT_EQ(IO_copy_aside(path("folder.txt")), "");
    EXPECT_FALSE(std::filesystem::exists(path("folder.txt.damaged")));
}
