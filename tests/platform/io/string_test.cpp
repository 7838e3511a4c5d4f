// Text scanning and conversion: the field scanners on the shared input
// stream, the scanners over mapped bytes, and the converters.
#include <climits>
#include <cstring>
#include <thread>

#include <gmock/gmock.h>

#include "tests/platform/io_test_support.h"

using io_test::ScratchTest;

// ---- converters --------------------------------------------------------------

TEST(StrConvert, CharacterHelpers)
{
    // The three helpers are checked on the same character: value is what chr_to_int gives, so '+'
    // and '-' count as 1 and -1 although they are no digits, and whatever is neither digit nor
    // sign gives 0.
    struct Case {
        char c;
        int is_int;
        int value;
        int dir;
    };
    const Case cases[] = {
        {'0', 1, 0, 0},
        {'9', 1, 9, 0},
        {'5', 1, 5, 0},
        {'+', 0, 1, 0},
        {'-', 0, -1, 0},
        {'a', 0, 0, 0},
        {' ', 0, 0, 0},
        {':', 0, 0, 1},
        {'/', 0, 0, 1},
        {'\\', 0, 0, 1},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(chr_is_int(k.c), k.is_int) << k.c;
        EXPECT_EQ(chr_to_int(k.c), k.value) << k.c;
        EXPECT_EQ(is_a_dir_char(k.c), k.dir) << k.c;
    }
    // Outside 0 to 9 the result is '0' and not a neighbouring character of the code table, as the
    // two calls after the loop show.
    for (int i = 0; i <= 9; i++) EXPECT_EQ(int_to_chr(i), char('0' + i));
    EXPECT_EQ(int_to_chr(10), '0');
    EXPECT_EQ(int_to_chr(-1), '0');
}

TEST(StrConvert, StrToInt)
{
    struct Case {
        const char* text;
        int value;
    };
    // The length decides and not the value: "0123456789" has ten characters and gives -1, while
    // nine digits pass. A sign enters the sum as a digit worth 1 or -1 at its place, so "-5" is
    // -10 + 5 = -5 and "-12" is -100 + 10 + 2 = -88. A result of -1 also stands for empty text and
    // for text with other characters in it.
    const Case cases[] = {
        {"12a", -1},
        {"", -1},
        {"0123456789", -1},
        {"123456789", 123456789},
        {"7", 7},
        {"007", 7},
        {"-5", -5},
        {"-12", -88},
        {"1 2", -1},
        {"+", 1},
    };
    for (const Case& k : cases) EXPECT_EQ(str_to_int(k.text), k.value) << '"' << k.text << '"';
}

TEST(StrConvert, IntToStr)
{
    struct Case {
        int value;
        int min_len;
        const char* text;
    };
    // min_len counts digits without the sign, so -7 with 4 becomes "-0007", and padding stops at
    // ten digits, so 5 with 12 gets nine zeros. INT_MIN has its own case because its positive
    // counterpart does not fit an int.
    const Case cases[] = {
        {7, 3, "007"},
        {-42, 0, "-42"},
        {0, 0, "0"},
        {123, 2, "123"},
        {5, 12, "0000000005"},
        {INT_MAX, 0, "2147483647"},
        {INT_MIN, 0, "-2147483648"},
        {-7, 4, "-0007"},
        {1000000000, 0, "1000000000"},
    };
    for (const Case& k : cases) {
        // The longest result is a sign, ten digits and the terminator, 12 bytes in all. The 'x'
        // filling makes a forgotten terminator show up as extra characters.
        char out[16];
        std::memset(out, 'x', sizeof out);
        int_to_str(k.value, out, k.min_len);
        EXPECT_STREQ(out, k.text) << k.value << " min " << k.min_len;
    }
}

TEST(StrConvert, CToCCopiesAndLeavesTargetAloneOnNull)
{
    char target[CS_DIM];
    std::strcpy(target, "kept");
    // A null source is no error and does not empty the target either; the empty string on the next
    // call does.
    C_to_C(nullptr, target);
    EXPECT_STREQ(target, "kept");

    C_to_C("", target);
    EXPECT_STREQ(target, "");

    // With its terminator this text fills the target to the last byte, the longest case that may
    // pass.
    const std::string longest(CS_DIM - 1, 'q');
    C_to_C(longest.c_str(), target);
    EXPECT_EQ(std::string(target), longest);
    checklen(longest.c_str());  // 499 characters pass
}

class StrFatal : public ScratchTest {};

TEST_F(StrFatal, FiveHundredCharactersAreFatal)
{
    const std::string text(CS_DIM, 'z');
    char target[CS_DIM];
    // The statement runs in a child process, so the test program survives the exit with code 3.
    // The message is matched against the child's stderr, and the log it leaves behind is read by
    // the parent afterwards.
    EXPECT_EXIT(
        {
            enter_scratch();
            C_to_C(text.c_str(), target);
        },
        ::testing::ExitedWithCode(3), "String too long!");
    const std::string log = error_log();
    // Name and line number are part of the expected message text, so a change to either in the
    // alert call has to be made here too.
    EXPECT_NE(log.find("file: hl_string, line: 29\n"), std::string::npos) << log;
    EXPECT_NE(log.find("String too long!\n"
                       "I can not repeat this entire string or I will overflow the alert procedure!\n"
                       "Here is the first part of the string, though:\n" +
                       std::string(CS_DIM - 1, 'z') + "\n"),
              std::string::npos)
        << log;
}

// ---- scanners on the input stream ------------------------------------------

class StrScan : public ScratchTest {};

TEST_F(StrScan, LongLineKeepsDimMinusTwoAndConsumesTheLine)
{
    // Of the 600 characters 498 are kept and the other 102 are dropped with the line end. If they
    // stayed in the stream, the second call would return more x's and not "next".
    open_input(std::string(600, 'x') + "\nnext\n", false);
    char C[500];
    EXPECT_EQ(str_scan(C, 500, 0), 0);
    EXPECT_EQ(std::strlen(C), 498u);
    EXPECT_EQ(std::string(C), std::string(498, 'x'));
    EXPECT_EQ(str_scan(C, 500, 0), 0);
    EXPECT_STREQ(C, "next");
}

TEST_F(StrScan, LineEnds)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // Each entry of lines is the result of one call. Were CR and LF counted apart, an empty line
    // would turn up between "ab" and "cd"; the pair that stands alone must still give one.
    // Skipping leading blanks stops at the line end, so a line of blanks reads as empty and does
    // not swallow the next.
    const Case cases[] = {
        {"CR LF is one line end", "ab\r\ncd\r\n\r\nef\r\n", {"ab", "cd", "", "ef"}},
        {"LF", "ab\ncd\n", {"ab", "cd"}},
        {"CR alone", "ab\rcd\r", {"ab", "cd"}},
        {"blanks and tabs only", "  \t \nx\n", {"", "x"}},
        {"leading blanks dropped, inner kept", " \t a b\t c\n", {"a b\t c"}},
        {"last line without line end", "ab\ncd", {"ab", "cd"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        open_input(k.bytes, false);
        char C[64];
        for (const std::string& line : k.lines) {
            str_scan(C, 64, 0);
            EXPECT_EQ(std::string(C), line);
        }
    }
}

TEST_F(StrScan, CrLfSplitAcrossTheReadBuffer)
{
    // The CR lands on each side of the 64 KiB read buffer's end in turn.
    for (std::size_t cr_at : {65534u, 65535u, 65536u, 131071u}) {
        SCOPED_TRACE(cr_at);
        // With the CR at 65535 it is the last byte of the first buffer and its LF the first byte
        // of the second; at 131071 the same happens one buffer later. 65534 keeps the pair
        // together before the end and 65536 after it. A scanner that forgot the CR at the refill
        // would read an empty line before "next".
        open_input(std::string(cr_at, 'a') + "\r\nnext\r\nlast\n", false);
        char C[500];
        str_scan(C, 500, 0);
        EXPECT_EQ(std::string(C), std::string(498, 'a'));
        str_scan(C, 500, 0);
        EXPECT_STREQ(C, "next");
        str_scan(C, 500, 0);
        EXPECT_STREQ(C, "last");
    }
}

TEST_F(StrScan, CommaFieldsAndWords)
{
    open_input("first, second\nthird\n", false);
    char C[64];
    // With 1 as the last argument a comma ends the field as well; the result tells which end it
    // was, 1 for the comma and 0 for the line end. The blank after the comma is dropped as a
    // leading one.
    EXPECT_EQ(str_scan(C, 64, 1), 1);
    EXPECT_STREQ(C, "first");
    EXPECT_EQ(str_scan(C, 64, 1), 0);
    EXPECT_STREQ(C, "second");
    EXPECT_EQ(str_scan(C, 64, 0), 0);
    EXPECT_STREQ(C, "third");

    // The run of separators before "alpha" holds a comma and a line end, and wrd_scan skips them
    // all alike, so words are found across lines.
    open_input(" \t,\r\n alpha beta,gamma\tdelta\nepsilonzeta\n", false);
    const char* words[] = {"alpha", "beta", "gamma", "delta"};
    for (const char* w : words) {
        EXPECT_EQ(wrd_scan(C, 64, 0), 1);
        EXPECT_STREQ(C, w);
    }
    EXPECT_EQ(wrd_scan(C, 5, 0), 1);  // keeps the first four characters
    EXPECT_STREQ(C, "epsi");
    // The cut word was consumed whole: "lonzeta" does not come back as a word of its own.
    EXPECT_EQ(wrd_scan(C, 64, 0), 0);  // nothing left: the stream fails
    EXPECT_STREQ(C, "");

    // With forcelen separators inside the word are skipped and exactly dim
    // characters are read.
    open_input("  ab cd,ef\ngh", false);
    // Here dim counts the characters without the terminator, so the array needs dim + 1 bytes. The
    // second read takes "ef" and "gh" from two lines.
    char F[5];
    EXPECT_EQ(wrd_scan(F, 4, 1), 1);
    EXPECT_STREQ(F, "abcd");
    EXPECT_EQ(wrd_scan(F, 4, 1), 1);
    EXPECT_STREQ(F, "efgh");
}

TEST_F(StrScan, NumbersOnText)
{
    // Line ends count as blanks before a number, so the caller need not know how the numbers are
    // spread over lines.
    open_input("\n\n  42\r\n-7 3.5\t-0.25e2\n+8 12abc\n", false);
    EXPECT_EQ(int_scan("t"), 42);
    EXPECT_EQ(int_scan("t"), -7);
    EXPECT_FLOAT_EQ(flt_scan("t"), 3.5f);
    EXPECT_FLOAT_EQ(flt_scan("t"), -25.0f);
    EXPECT_EQ(int_scan("t"), 8);
    EXPECT_EQ(int_scan("t"), 12);  // stops before the letters
    char C[16];
    str_scan(C, 16, 0);
    EXPECT_STREQ(C, "abc");
    EXPECT_EQ(check_scan("t"), 1);
}

TEST_F(StrScan, NumberAtEndOfFileIsNotAFailure)
{
    open_input("17", false);
    EXPECT_EQ(int_scan("t"), 17);
    // Reading the last digit runs into the end of the file, which sets eof but not fail.
    // check_scan must look at the failure alone, or a file without a final line end would be
    // refused.
    EXPECT_TRUE(inf[0].eof());
    EXPECT_EQ(check_scan("t"), 1);
}

TEST_F(StrScan, BinaryFieldsAndTheReversedMark)
{
    // The length is given because the bytes hold zeros. On a little-endian machine 00 00 00 01
    // reads as 0x01000000 = 16777216 and reversed as 1; 00 00 80 3f is 1.0 as it stands, 3f 80 00
    // 00 only when reversed.
    const std::string bytes("\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x80\x3f\x3f\x80\x00\x00", 16);
    open_input(bytes + "abcdef", true);
    rev_inf_bin = 0;
    EXPECT_EQ(int_scan("b"), 16777216);
    rev_inf_bin = 1;
    EXPECT_EQ(int_scan("b"), 1);
    rev_inf_bin = 0;
    EXPECT_FLOAT_EQ(flt_scan("b"), 1.0f);
    rev_inf_bin = 1;
    EXPECT_FLOAT_EQ(flt_scan("b"), 1.0f);
    // The Z's show that nothing is written past the four bytes, not even a terminator, so the
    // caller must not treat the result as a C string.
    char C[8] = "ZZZZZZZ";
    EXPECT_EQ(str_scan(C, 4, 0), 0);  // dim raw bytes, nothing added
    EXPECT_EQ(std::string(C, 7), "abcdZZZ");
}

TEST_F(StrScan, LinScanSkipsTheRestOfTheLine)
{
    // The CR LF must go with the skipped line, and the number after it is read from the start of
    // its own line.
    open_input("skip this\r\n5\n", false);
    lin_scan("t");
    EXPECT_EQ(int_scan("t"), 5);
}

TEST_F(StrScan, StrScanToEol)
{
    open_input("   rest of line \r\nnext", false);
    std::string s;
    str_scan_to_EOL(&s);
    // Leading blanks are dropped but the one before the CR is kept.
    EXPECT_EQ(s, "rest of line ");
}

TEST_F(StrScan, SeparatorTests)
{
    open_input("x", false);
    struct Case {
        char c;
        int eoln;
        int eowd;
    };
    const Case cases[] = {{'\r', 1, 1}, {'\n', 1, 1}, {'\t', 0, 1}, {' ', 0, 1}, {',', 0, 1}, {'a', 0, 0}, {';', 0, 0}};
    for (const Case& k : cases) {
        EXPECT_EQ(eoln(k.c), k.eoln) << int(k.c);
        EXPECT_EQ(eowd(k.c), k.eowd) << int(k.c);
    }
    // On a failed stream any character counts as an end, so a loop that reads up to a separator
    // stops when the input runs out. 'a' is the proof: it was no separator while the stream was
    // good.
    inf[0].setstate(std::ios::failbit);
    EXPECT_EQ(eoln('a'), 1);
    EXPECT_EQ(eowd('a'), 1);
}

TEST_F(StrScan, TolerantContextsCloseQuietly)
{
    // For these two contexts a failed scan gives 0 and closes the file, and later scans go on
    // giving 0, so the caller has to ask check_scan to tell a failure from a stored 0.
    for (const char* context : {"prefs", "checklist"}) {
        open_input("word", false);
        EXPECT_EQ(int_scan(context), 0);
        EXPECT_FALSE(inf[0].is_open());
        EXPECT_EQ(check_scan(context), 0);  // stays failed
        EXPECT_EQ(int_scan(context), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(path("Error.out")));
}

TEST_F(StrScan, OtherContextsAreFatal)
{
    open_input("", false);
    EXPECT_EXIT(
        {
            enter_scratch();
            int_scan("my data file");
        },
        ::testing::ExitedWithCode(3), "File-scanning error!");
    // The shutdown that follows may add its own lines after the alert's.
    EXPECT_THAT(error_log(), ::testing::StartsWith("file: hl_string, line: 434\nFile-scanning error!\n\nfile:\nmy data file\n"));
}

TEST_F(StrScan, SecondStream)
{
    open_input("1 2\n", false);
    EXPECT_EQ(int_scan("t"), 1);
    // inf_use chooses the stream for opening and for scanning. The first stream keeps its place
    // meanwhile, so after switching back the next number is 2.
    inf_use = 1;
    open_input("9\n", false);
    EXPECT_EQ(int_scan("t"), 9);
    inf_use = 0;
    EXPECT_EQ(int_scan("t"), 2);
}

// ---- scanners over mapped bytes ----------------------------------------------

TEST(StrMapScan, FieldsEndAndReversal)
{
    // The layout by offset: the character at 0, the integer at 1 to 4, the float at 5 to 8, and
    // two spare bytes at 9 and 10 that are too few for another field.
    const unsigned char bytes[] = {'q', 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3f, 0xAA, 0xBB};
    const int c_max = int(sizeof bytes);
    rev_inf_bin = 0;
    int c = 0;
    EXPECT_EQ(BIN_MAP_chr_scan(bytes, &c, c_max), 'q');
    EXPECT_EQ(c, 1);
    EXPECT_EQ(BIN_MAP_int_scan(bytes, &c, c_max), 1);
    EXPECT_EQ(c, 5);
    EXPECT_FLOAT_EQ(BIN_MAP_flt_scan(bytes, &c, c_max), 1.0f);
    EXPECT_EQ(c, 9);
    // Two bytes are left: a 4-byte field there counts as past the end and the
    // position moves to the end, so a reader's loop finishes.
    EXPECT_EQ(BIN_MAP_int_scan(bytes, &c, c_max), 0);
    EXPECT_EQ(c, c_max);
    EXPECT_EQ(BIN_MAP_chr_scan(bytes, &c, c_max), 0);
    EXPECT_EQ(BIN_MAP_flt_scan(bytes, &c, c_max), 0.0f);
    EXPECT_EQ(c, c_max);
    // Three bytes remain from here, one short of a float, so the part that is there is not used.
    c = 8;
    EXPECT_EQ(BIN_MAP_flt_scan(bytes, &c, c_max), 0.0f);
    EXPECT_EQ(c, c_max);

    rev_inf_bin = 1;
    c = 1;
    EXPECT_EQ(BIN_MAP_int_scan(bytes, &c, c_max), 16777216);
    // The mark is a global that the stream scanners read too, so it goes back to 0 before the test
    // ends.
    rev_inf_bin = 0;

    unsigned char four[4] = {1, 2, 3, 4};
    rev_byte_order4(four);
    EXPECT_EQ(four[0], 4);
    EXPECT_EQ(four[1], 3);
    EXPECT_EQ(four[2], 2);
    EXPECT_EQ(four[3], 1);
}

// ---- formats from the text table ----------------------------------------------

TEST(StrFormatFloats, TakesOnlyItsCountOfFloatConversions)
{
    const float v[] = {12.345f, 67.0f, 8.0f};
    struct Case {
        const char* fmt;
        int count;
        const char* out;
    };
    // The numbers are taken in order, one for each float conversion, while %% prints a percent
    // sign and takes none. A format with %s or %n passed straight to printf would read arguments
    // nobody gave; here such conversions come out as text.
    const Case cases[] = {
        {"%.1f megabytes in all.", 1, "12.3 megabytes in all."},
        {"%.0f object textures (%.0f%% of their slots).", 2, "12 object textures (67% of their slots)."},
        {"|Aircraft %.0f", 1, "|Aircraft 12"},
        {"%+08.2f|%-6.1e|%G", 3, "+0012.35|6.7e+01|8"},
        {"%99.99f", 0, "%99.99f"},
        // past the count: printed as it stands
        {"%.0f and %.0f", 1, "12 and %.0f"},
        {"%f", 0, "%f"},
        // conversions that are not of floats, and '*' widths, are text
        {"%s %n %d %x %p %*f %c", 3, "%s %n %d %x %p %*f %c"},
        {"%.0f%s", 2, "12%s"},
        // more than two digits of width or precision: text, not a conversion
        {"%100f %.100f", 2, "%100f %.100f"},
        {"%%f %%%.0f %", 2, "%f %12 %"},
        {"", 3, ""},
    };
    for (const Case& c : cases) {
        char buf[200];
        const int n = str_format_floats(buf, sizeof buf, c.fmt, v, c.count);
        EXPECT_STREQ(buf, c.out) << c.fmt;
        EXPECT_EQ(n, (int)std::strlen(c.out)) << c.fmt;
    }
}

TEST(StrFormatFloats, CutsAtItsBuffer)
{
    const float big[] = {3.0e38f, -1.0f};
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    // The number would be 139 characters long, 39 digits, the point and 99 decimals. The result is
    // the 7 kept in the buffer, not the full length that snprintf would report.
    EXPECT_EQ(str_format_floats(buf, sizeof buf, "%99.99f", big, 1), 7);
    EXPECT_STREQ(buf, "3000000");
    EXPECT_EQ(str_format_floats(buf, sizeof buf, "abc %.1f def", big + 1, 1), 7);
    EXPECT_STREQ(buf, "abc -1.");
    EXPECT_EQ(str_format_floats(buf, 1, "%f", big, 1), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(str_format_floats(buf, 0, "%f", big, 1), 0);  // nothing written
    // no numbers given: every conversion is text
    EXPECT_EQ(str_format_floats(buf, sizeof buf, "%.1f", nullptr, 2), 4);
    EXPECT_STREQ(buf, "%.1f");
    // the widest conversion of the largest float fits before the cut
    char wide[300];
    // 139 characters and the bar make 140, so the bar as last character shows that no inner limit
    // cut the number short.
    const int n = str_format_floats(wide, sizeof wide, "%-99.99f|", big, 1);
    EXPECT_EQ(wide[n - 1], '|');
    EXPECT_EQ(std::string(wide).substr(0, 3), "300");
}
