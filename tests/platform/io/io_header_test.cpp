// Data-file headers: the origin mark and version written by ouf_open and
// checked by inf_open and MAP_check_file, path conversion, and the scanners
// over mapped text.
#include <atomic>
#include <cstring>
#include <thread>

#include "tests/platform/io_test_support.h"

using io_test::ScratchTest;

class IoHeader : public ScratchTest {};

TEST_F(IoHeader, BinaryHeaderBytesAndReadBack)
{
    ASSERT_EQ(ouf_open(path("plane.acf"), 4, 740), 1);
    EXPECT_EQ(ouf_is_bin, 1);
    int payload = 1234;
    ouf.write((const char*)&payload, 4);
    ouf.close();
    // The mark is 'i' (0x69), then come two little-endian ints: 740 is 0x2E4, stored as E4 02 00
    // 00, and 1234 is 0x4D2, stored as D2 04 00 00.
    EXPECT_EQ(read_file(path("plane.acf")), std::string("\x69\xE4\x02\x00\x00\xD2\x04\x00\x00", 9));

    // A stale 1 from an earlier reversed file must be reset by the open, or the payload 1234 would
    // be read with its bytes swapped.
    rev_inf_bin = 1;
    ASSERT_EQ(inf_open(path("plane.acf"), 4, 740, 0), 1);
    EXPECT_EQ(inf_is_bin[0], 1);
    EXPECT_EQ(rev_inf_bin, 0);
    EXPECT_EQ(int_scan("t"), 1234);
}

TEST_F(IoHeader, TextHeaders)
{
    struct Case {
        int ftype;
        int version;
        const char* credit;
        std::string expected;
    };
    // Types 22 and 23 put their credit where other text files have the word "version". With an
    // empty credit the blank after the number still stands, hence "715 " before the line end.
    const Case cases[] = {
        {9, 3, "", "I\n3 version\n"},
        {0, 760, "", "I\n760 version\n"},
        {22, 715, "Airport data by us", "I\n715 Airport data by us\n"},
        {22, 715, "", "I\n715 \n"},
        {23, 740, "Navaid data by us", "I\n740 Navaid data by us\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        (k.ftype == 23 ? copyright_nav : copyright_apt) = k.credit;
        ASSERT_EQ(ouf_open(path("file.txt"), k.ftype, k.version), 1);
        EXPECT_EQ(ouf_is_bin, 0);
        ouf.close();
        EXPECT_EQ(read_file(path("file.txt")), k.expected);
    }
    // The credits are globals that go into the headers of types 22 and 23, so they are emptied
    // here to keep later tests independent.
    copyright_apt.clear();
    copyright_nav.clear();
}

TEST_F(IoHeader, TextHeaderReadBackStandsOnTheThirdLine)
{
    // LF and CRLF line ends and both text marks, 'I' and 'A', have to lead to the same position,
    // where 42 is next.
    for (const char* bytes : {"I\n3 version\n42\n", "I\r\n3 version\r\n42\r\n", "A\n3 version\n42\n"}) {
        SCOPED_TRACE(bytes);
        make("plan.fms", bytes);
        // Cleared so that "version" can only have come from this open, which leaves the last word
        // of the header in stl_s.
        stl_s.clear();
        rev_inf_bin = 1;
        ASSERT_EQ(inf_open(path("plan.fms"), 9, 3, 0), 1);
        EXPECT_EQ(inf_is_bin[0], 0);
        EXPECT_EQ(stl_s, "version");
        EXPECT_EQ(rev_inf_bin, 1);  // the text marks leave the byte order alone
        EXPECT_EQ(int_scan("t"), 42);
    }
}

TEST_F(IoHeader, ExtensionLowerCaseAndSeparators)
{
    std::filesystem::create_directories(path("sub"));
    // The colons become folder separators and the extension is lowered, while the capital R of the
    // base name is kept.
    ASSERT_EQ(ouf_open(dir_ + ":sub:Route.FMS", 9, 3), 1);
    ouf.close();
    EXPECT_TRUE(std::filesystem::exists(path("sub/Route.fms")));
    EXPECT_FALSE(std::filesystem::exists(path("sub/Route.FMS")));
}

TEST_F(IoHeader, ReversedMarkPassesAndReversesFields)
{
    // After the mark 'a' the ints are big-endian: 00 00 02 E4 is 740 and 00 00 00 05 is 5. Without
    // the reversal the field would read as 0x05000000.
    make("big.acf", std::string("a\x00\x00\x02\xE4\x00\x00\x00\x05", 9));
    ASSERT_EQ(inf_open(path("big.acf"), 4, 740, 0), 1);
    EXPECT_EQ(rev_inf_bin, 1);
    EXPECT_EQ(int_scan("t"), 5);
}

TEST_F(IoHeader, RejectedFilesAreSilent)
{
    make("empty", "");
    make("text_i", "i\n3 version\n");
    // The case of the mark matters: 'I' is refused for a binary type, just as 'i' is refused for a
    // text type.
    make("bin_I", std::string("I\xE4\x02\x00\x00", 5));
    make("plane.acf", std::string("i\xE4\x02\x00\x00", 5));
    make("plan.fms", "I\n4 version\n");
    struct Case {
        const char* name;
        int ftype;
        int version;
    };
    const Case cases[] = {
        {"missing", 0, 0},
        {"empty", 0, 0},
        {"empty", 4, 0},
        {"text_i", 9, 3},
        {"bin_I", 4, 740},
        {"plane.acf", 4, 600},
        {"plan.fms", 9, 3},
    };
    for (const Case& k : cases) {
        // With the last argument 0, a missing file, a bad mark or another version gives a plain 0,
        // and the caller decides what to tell the user.
        EXPECT_EQ(inf_open(path(k.name), k.ftype, k.version, 0), 0) << k.name << " " << k.version;
    }
    EXPECT_FALSE(std::filesystem::exists(path("Error.out")));
}

TEST_F(IoHeader, VersionZeroLeavesTheVersionUnread)
{
    // 0x258 is 600. As version 0 is asked for, the open stops after the mark and the caller scans
    // the number itself. The flag of 1 does no harm, since nothing is compared.
    make("plane.acf", std::string("i\x58\x02\x00\x00", 5));
    ASSERT_EQ(inf_open(path("plane.acf"), 4, 0, 1), 1);
    EXPECT_EQ(int_scan("t"), 600);
    make("plan.fms", "I\n5 anything\n");
    ASSERT_EQ(inf_open(path("plan.fms"), 9, 0, 1), 1);
    EXPECT_EQ(int_scan("t"), 5);
}

TEST_F(IoHeader, WrongVersionWithTheFlagIsFatal)
{
    make("plane.acf", std::string("i\x58\x02\x00\x00", 5));
    const std::string p = path("plane.acf");
    // The open ends the process, so it runs in a child. The log is a file, which lets the parent
    // read it after the child has gone.
    EXPECT_EXIT(
        {
            enter_scratch();
            inf_open(p, 4, 740, 1);
        },
        ::testing::ExitedWithCode(3), "wrong version");
    const std::string log = error_log();
    EXPECT_NE(log.find("The following file is the wrong version for this version of Aviora:\n" + p +
                       "\nThrow that file away.\n"
                       "You may have to re-install Aviora into a new folder, and throw away "
                       "this folder, if you cannot update or delete this file.\n"),
              std::string::npos)
        << log;
}

TEST_F(IoHeader, UnreadableVersionIsAScanningError)
{
    // "abc" is no number, which is a different failure from a wrong version: it is fatal even
    // though the last argument is 0.
    make("plan.fms", "I\nabc version\n");
    const std::string p = path("plan.fms");
    EXPECT_EXIT(
        {
            enter_scratch();
            inf_open(p, 9, 3, 0);
        },
        ::testing::ExitedWithCode(3), "File-scanning error!");
    EXPECT_NE(error_log().find("file:\n" + p + "\n"), std::string::npos);
}

TEST_F(IoHeader, OutputThatCannotBeCreatedIsReported)
{
    // The message goes to stderr and the process carries on, so it is captured here rather than
    // matched by an exit test.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ouf_open(path("no such folder:file.txt"), 0, 1), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("I could not save the file!"), std::string::npos) << err;
    // the advice is this system's own: no slip of the settings record's name
    // into the text, no other system's folders and discs
    for (const char* slip : {"stg.", "Windows", "CD"}) EXPECT_EQ(err.find(slip), std::string::npos) << slip << ": " << err;
    EXPECT_FALSE(std::filesystem::exists(path("Error.out")));
}

TEST_F(IoHeader, SetDirChars)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Colon, backslash and slash all end up as '/'. A drive letter gets no special treatment, so
    // "C:x" becomes "C/x".
    const Case cases[] = {
        {"Output:FMS plans:a.fms", "Output/FMS plans/a.fms"},
        {"/app/Resources:Preferences:x.prf", "/app/Resources/Preferences/x.prf"},
        {"a\\b/c:d", "a/b/c/d"},
        {"C:x", "C/x"},
        {"", ""},
    };
    for (const Case& k : cases) {
        std::string s = k.in;
        set_dir_chars(&s);
        EXPECT_EQ(s, k.out);
    }
}

TEST_F(IoHeader, LongPathIsFatal)
{
    // Exactly CS_DIM characters is already too long, so a path has to be shorter than that.
    std::string p(CS_DIM, 'a');
    EXPECT_EXIT(
        {
            enter_scratch();
            set_dir_chars(&p);
        },
        ::testing::ExitedWithCode(3), "String too long!");
}

TEST(IoHeaderTypes, BinaryTypes)
{
    // The range runs past both ends of the listed types, so negative and high numbers are shown to
    // count as text.
    for (int t = -1; t <= 30; t++) {
        const bool bin = t == 3 || t == 4 || t == 11 || t == 12 || t == 13 || t == 16 || t == 17 || t == 21;
        EXPECT_EQ(ftype_is_bin(t), bin ? 1 : 0) << t;
    }
}

// ---- mapped files --------------------------------------------------------------

class IoMapHeader : public ScratchTest {
protected:
    // The mapping lives only for this call. The offsets left in c_use and c_max stay valid, but no
    // pointer into the view may be kept.
    int check(const std::string& bytes, int ftype, const char* version, int* c_use, int* c_max)
    {
        const std::string p = make("mapped", bytes);
        unsigned char* add = nullptr;
        VMappedFile file(p.c_str(), &add);
        return MAP_check_file(ftype, &file, add, c_use, c_max, version);
    }
};

TEST_F(IoMapHeader, NotSkyholdAcceptsAnyNonEmptyFile)
{
    // Starting from -1 shows that both outputs are written, even for an empty file that is
    // refused.
    int c_use = -1, c_max = -1;
    EXPECT_EQ(check("BM\x01\x02xyz", 16, "NOT SKYHOLD", &c_use, &c_max), 1);
    EXPECT_EQ(c_use, 0);
    EXPECT_EQ(c_max, 7);
    EXPECT_EQ(check("", 16, "NOT SKYHOLD", &c_use, &c_max), 0);
    EXPECT_EQ(c_use, 0);
    EXPECT_EQ(c_max, 0);

    VMappedFile none(nullptr, nullptr);
    EXPECT_EQ(MAP_check_file(16, &none, nullptr, &c_use, &c_max, "NOT SKYHOLD"), 0);
}

TEST_F(IoMapHeader, BinaryVersions)
{
    struct Case {
        std::string bytes;
        const char* version;
        int ok;
        int rev;
    };
    // 0x28A is 650. A rev of -1 means the flag must stay untouched, as with an unknown mark or
    // fewer than five bytes. A good mark sets the flag even if the version then fails to match.
    const Case cases[] = {
        {std::string("i\x8a\x02\x00\x00\x01", 6), "650", 1, 0},
        {std::string("a\x00\x00\x02\x8a\x01", 6), "650", 1, 1},
        {std::string("i\x8a\x02\x00\x00", 5), "631", 0, 0},
        {std::string("x\x8a\x02\x00\x00", 5), "650", 0, -1},
        {std::string("i\x8a\x02\x00", 4), "650", 0, -1},
        {std::string("i\x8a\x02\x00\x00", 5), "6a0", 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.version);
        // 7 is neither of the flag's two values, so it reveals whether the check wrote to it.
        rev_inf_bin = 7;
        int c_use = -1, c_max = -1;
        EXPECT_EQ(check(k.bytes, 17, k.version, &c_use, &c_max), k.ok);
        EXPECT_EQ(c_max, int(k.bytes.size()));
        if (k.ok) {
            // One mark byte and four version bytes are used up, so the body starts at offset 5.
            EXPECT_EQ(c_use, 5);
        }
        EXPECT_EQ(rev_inf_bin, k.rev < 0 ? 7 : k.rev);
    }
    rev_inf_bin = 0;
}

TEST_F(IoMapHeader, TextVersionsAndCredits)
{
    copyright_apt = "old";
    int c_use = 0, c_max = 0;
    const std::string apt = "I\r\n715 Credit text here\r\n1 first line\n";
    EXPECT_EQ(check(apt, 22, "715", &c_use, &c_max), 1);
    EXPECT_EQ(copyright_apt, "Credit text here");
    EXPECT_EQ(c_use, int(apt.find("1 first")));

    // The version is compared as a prefix: "7150" passes for "715", and the rest of that token is
    // skipped before the credit is taken.
    EXPECT_EQ(check("A\n7150 more\nx", 22, "715", &c_use, &c_max), 1);
    EXPECT_EQ(copyright_apt, "more");

    EXPECT_EQ(check("I\n740 Navaids\n", 23, "740", &c_use, &c_max), 1);
    EXPECT_EQ(copyright_nav, "Navaids");

    const std::string obj = "I\n700 version\nVERTEX\n";
    EXPECT_EQ(check(obj, 0, "700", &c_use, &c_max), 1);
    EXPECT_EQ(c_use, int(obj.find("VERTEX")));

    EXPECT_EQ(check("I\n703 x\n", 22, "715", &c_use, &c_max), 0);
    EXPECT_EQ(check("i\n715 x\n", 22, "715", &c_use, &c_max), 0);
    EXPECT_EQ(check("I\n71", 22, "715", &c_use, &c_max), 0);
    // None of the three refused headers replaced the credit taken from the last good one.
    EXPECT_EQ(copyright_apt, "more");
    copyright_apt.clear();
    copyright_nav.clear();
}

TEST_F(IoMapHeader, ByteOrderFlagBelongsToTheThread)
{
    const std::string p = make("big.env", std::string("a\x00\x00\x02\x8a", 5));
    rev_inf_bin = 0;
    // It stays -1 if the check fails in the worker, which keeps a failure apart from a flag of 0.
    std::atomic<int> worker_flag{-1};
    std::thread worker([&] {
        unsigned char* add = nullptr;
        VMappedFile file(p.c_str(), &add);
        int c_use, c_max;
        if (MAP_check_file(17, &file, add, &c_use, &c_max, "650") == 1) worker_flag = rev_inf_bin;
    });
    worker.join();
    EXPECT_EQ(worker_flag.load(), 1);
    EXPECT_EQ(rev_inf_bin, 0);
}

TEST(IoMapText, LineHelpers)
{
    // Offsets used below: "word" starts at 2, the blank is at 6, CR at 11, LF at 12, "line" at 13,
    // LF at 21, NUL at 22 and 'x' at 23.
    const unsigned char text[] = "  word next\r\nline two\n\0x";
    const int c_max = int(sizeof text) - 1;

    int c = 0;
    std::string got;
    TXT_MAP_str_scan_space(text, &c, c_max, &got);
    EXPECT_EQ(got, "word");
    EXPECT_EQ(c, 6);
    TXT_MAP_str_scan_eoln(text, &c, c_max, &got);
    EXPECT_EQ(got, "next");
    EXPECT_EQ(c, 13);  // past CR and LF
    TXT_MAP_str_scan_eoln(text, &c, c_max, nullptr);
    EXPECT_EQ(text[c], 'x');  // the LF and the NUL both end lines

    struct Case {
        int start;
        int end;
    };
    // Adjacent end characters are passed as one run, 11 to 13 and 21 to 23. From offset 2, inside
    // a word, the position does not move.
    const Case cases[] = {{11, 13}, {2, 2}, {21, 23}};
    for (const Case& k : cases) {
        int pos = k.start;
        TXT_MAP_finish_line(text, &pos, c_max);
        EXPECT_EQ(pos, k.end) << k.start;
    }
    EXPECT_EQ(TXT_MAP_eoln(text, 11), 1);
    EXPECT_EQ(TXT_MAP_eoln(text, 22), 1);
    EXPECT_EQ(TXT_MAP_eoln(text, 0), 0);

    // At the end of the text neither the string nor the position may change.
    c = c_max;
    got = "untouched";
    TXT_MAP_str_scan_eoln(text, &c, c_max, &got);
    EXPECT_EQ(got, "untouched");
    EXPECT_EQ(c, c_max);
}
