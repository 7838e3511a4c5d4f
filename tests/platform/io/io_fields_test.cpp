// Typed field I/O: one sequence of calls writes (mode 7) and reads (mode 6)
// a file format, binary or text.
#include <cstring>
#include <functional>

#include "tests/platform/io_test_support.h"

using io_test::ScratchTest;

namespace {

// One record of every field kind, written and read by the same sequence.
struct Record {
    int i;
    unsigned int u;
    float f;
    double d;
    char c;
    // The size has to agree with the 12 that record_io passes to str_io.
    char s[12];
};

// The fields carry no names in the file, so their order here is the format, and one function for
// both directions keeps writer and reader in step. Mode 7 takes the values from r, mode 6 stores
// into it.
void record_io(Record* r, int mode, int apply_float)
{
    int_io(1, &r->i, mode);
    uin_io(1, &r->u, mode);
    flt_io(apply_float, &r->f, mode);
    dob_io(1, &r->d, mode);
    chr_io(1, &r->c, mode);
    str_io(1, r->s, mode, 12);
}

}  // namespace

class IoFields : public ScratchTest {
protected:
    // The bytes that one call writes into a fresh text or binary file.
    template <class F>
    std::string written(bool binary, F&& write)
    {
        const std::string p = path(binary ? "out.bin" : "out.txt");
        ouf.close();
        // Closing a stream that is not open sets its fail bit, so the state is cleared before ouf
        // is used again.
        ouf.clear();
        // The stream is opened directly and not through ouf_open, so the flag is set by hand and
        // must agree with the open mode.
        ouf_is_bin = binary ? 1 : 0;
        ouf.open(p, binary ? std::ios::out | std::ios::binary : std::ios::out);
        ouf.setf(std::ios::fixed, std::ios::floatfield);
        write();
        // Closing writes out the buffer, so read_file sees all the bytes.
        ouf.close();
        return read_file(p);
    }
};

TEST_F(IoFields, TextWriteForms)
{
    struct Case {
        const char* name;
        std::function<void()> write;
        std::string bytes;
    };
    int i1024 = 1024, ineg = -12345, izero = 0;
    unsigned u7 = 7;
    float f002 = 0.02f, fbig = 12345.5f, fneg = -3.25f;
    double dpi = 3.14159265358979;
    char cx = 'x';
    char text[10] = "abc\0def";
    // Integers are right-aligned in 6 columns and floats and doubles in 12, with six decimals:
    // 1024 gets two blanks in front, while 12345.5 fills its field exactly. The first row passes 0
    // as its first argument and the number is written all the same. The text field stops at its
    // first zero, so "def" is not written.
    const Case cases[] = {
        {"int", [&] { int_io(0, &i1024, 7); }, "  1024"},
        {"negative int", [&] { int_io(1, &ineg, 7); }, "-12345"},
        {"zero", [&] { int_io(1, &izero, 7); }, "     0"},
        {"unsigned", [&] { uin_io(1, &u7, 7); }, "     7"},
        {"float", [&] { flt_io(1, &f002, 7); }, "    0.020000"},
        {"wide float", [&] { flt_io(1, &fbig, 7); }, "12345.500000"},
        {"negative float", [&] { flt_io(1, &fneg, 7); }, "   -3.250000"},
        {"double", [&] { dob_io(1, &dpi, 7); }, "    3.141593"},
        {"char", [&] { chr_io(1, &cx, 7); }, "x"},
        {"text field", [&] { str_io(1, text, 7, 10); }, "abc"},
        {"fields run together", [&] { int_io(1, &i1024, 7); flt_io(1, &f002, 7); int_io(1, &i1024, 7); },
         "  1024    0.020000  1024"},
    };
    for (const Case& k : cases) EXPECT_EQ(written(false, k.write), k.bytes) << k.name;
}

TEST_F(IoFields, BinaryWriteForms)
{
    // Four different bytes make the order visible: the lowest, 04, comes first in the file. The
    // expected strings are given explicit lengths because several contain zero bytes.
    int i = 0x01020304;
    unsigned u = 0xA0B0C0D0u;
    float f = 1.0f;
    double d = 2.0;
    char c = 'q';
    char text[8] = {'h', 'i', 0, 'X', 'Y', 'Z', 'W', 'V'};
    EXPECT_EQ(written(true, [&] { int_io(1, &i, 7); }), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(written(true, [&] { uin_io(1, &u, 7); }), std::string("\xD0\xC0\xB0\xA0", 4));
    EXPECT_EQ(written(true, [&] { flt_io(1, &f, 7); }), std::string("\x00\x00\x80\x3f", 4));
    EXPECT_EQ(written(true, [&] { dob_io(1, &d, 7); }), std::string("\0\0\0\0\0\0\0\x40", 8));
    EXPECT_EQ(written(true, [&] { chr_io(1, &c, 7); }), "q");
    // The whole field, terminator and the bytes behind it included.
    EXPECT_EQ(written(true, [&] { str_io(1, text, 7, 8); }), std::string(text, 8));
}

TEST_F(IoFields, OtherModesDoNothing)
{
    int i = 5;
    char s[4] = "ab";
    // Neither call may write a byte, so the file stays empty.
    EXPECT_EQ(written(false, [&] { int_io(1, &i, 5); str_io(1, s, 8, 4); }), "");
    open_input("77 word\n", false);
    int_io(1, &i, 0);
    str_io(1, s, 3, 4);
    EXPECT_EQ(i, 5);
    EXPECT_STREQ(s, "ab");
    // Reading 77 now shows that the calls with modes 0 and 3 took nothing from the input either.
    EXPECT_EQ(int_scan("t"), 77);
}

TEST_F(IoFields, RoundTripThroughOneSequence)
{
    for (int ftype : {21, 0}) {
        SCOPED_TRACE(ftype);
        // 12.5 and -0.125 are exact in binary and need no more than six decimals, so they can be
        // compared for equality even after a trip through text.
        Record out{-321, 40000u, 12.5f, -0.125, 'k', "name"};
        ASSERT_EQ(ouf_open(path("record"), ftype, 760), 1);
        record_io(&out, 7, 1);
        // The file must be complete on disk before it is opened for reading.
        ouf.close();

        Record in{0, 0, 99.0f, 0.0, 0, "old"};
        ASSERT_EQ(inf_open(path("record"), ftype, 760, 1), 1);
        record_io(&in, 6, 0);  // the float is consumed but not applied
        EXPECT_EQ(in.i, -321);
        EXPECT_EQ(in.u, 40000u);
        // 99 is the value set before reading; the 12.5 in the file was skipped. Had it not been
        // consumed, the double after it would come out wrong.
        EXPECT_EQ(in.f, 99.0f);
        EXPECT_EQ(in.d, -0.125);
        EXPECT_EQ(in.c, 'k');
        EXPECT_STREQ(in.s, "name");
    }
}

TEST_F(IoFields, ApplyZeroConsumesTheField)
{
    open_input(std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8), true);
    int a = -1, b = -1;
    int_io(0, &a, 6);
    int_io(1, &b, 6);
    EXPECT_EQ(a, -1);
    // The input holds 1 and then 2; b would be 1 if the skipped call had left its four bytes
    // unread.
    EXPECT_EQ(b, 2);

    open_input("  first second\n", false);
    char s1[16] = "keep", s2[16] = "";
    str_io(0, s1, 6, 16);
    str_io(1, s2, 6, 16);
    EXPECT_STREQ(s1, "keep");
    EXPECT_STREQ(s2, "second");
}

TEST_F(IoFields, TextWordReader)
{
    open_input(" \t,\r\nabcdefg next a,b", false);
    char w[16];
    // Size 5 leaves room for four letters and the terminator. Blank, tab, comma and line ends
    // before the word are skipped.
    str_io(1, w, 6, 5);
    EXPECT_STREQ(w, "abcd");  // the rest of the word and its separator are consumed
    str_io(1, w, 6, 16);
    EXPECT_STREQ(w, "next");
    str_io(1, w, 6, 16);
    EXPECT_STREQ(w, "a");
    str_io(1, w, 6, 16);
    EXPECT_STREQ(w, "b");
    str_io(1, w, 6, 16);  // nothing left: an empty word, no alert
    EXPECT_STREQ(w, "");
}

TEST_F(IoFields, BinaryReadsHonourTheReversedMark)
{
    // A file written on a machine of the other byte order.
    const std::string bytes = std::string("a\x00\x00\x02\xF8", 5) + std::string("\x00\x00\x01\x00", 4) +
                              std::string("\xA0\xB0\xC0\xD0", 4) + std::string("\x3f\x80\x00\x00", 4) +
                              std::string("\x40\0\0\0\0\0\0\0", 8) + "z";
    // After the 'a' come the bytes 00 00 02 F8, which is 760 with the high byte first, the same
    // number that inf_open is given below. The fields start behind these five bytes.
    make("big.prf", bytes);
    ASSERT_EQ(inf_open(path("big.prf"), 21, 760, 1), 1);
    ASSERT_EQ(rev_inf_bin, 1);
    int i = 0;
    unsigned u = 0;
    float f = 0;
    double d = 0;
    char c = 0;
    int_io(1, &i, 6);
    uin_io(1, &u, 6);
    flt_io(1, &f, 6);
    dob_io(1, &d, 6);
    chr_io(1, &c, 6);
    // Without the swap the bytes 00 00 01 00 would read as 65536.
    EXPECT_EQ(i, 256);
    EXPECT_EQ(u, 0xA0B0C0D0u);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, 2.0);
    EXPECT_EQ(c, 'z');
}

TEST_F(IoFields, ShortBinaryReadKeepsTheTarget)
{
    open_input(std::string("\x05\x00", 2), true);
    int i = 42;
    int_io(1, &i, 6);
    // Two of the four bytes are there, and the partial value 5 must not reach the target. The same
    // rule is tried below with six of eight bytes for a double and three of eight for text.
    EXPECT_EQ(i, 42);

    open_input(std::string("\x05\x00\x00\x00\x00\x00", 6), true);
    double d = 4.5;
    dob_io(1, &d, 6);
    EXPECT_EQ(d, 4.5);

    open_input("abc", true);
    char s[8] = "old";
    str_io(1, s, 6, 8);
    EXPECT_STREQ(s, "old");
}

TEST_F(IoFields, BinaryTextFieldWithoutTerminatorIsCut)
{
    open_input(std::string("abcdefgh") + std::string("xy\0zzzzz", 8), true);
    char s[8];
    // The '#' filling shows that the last byte is really written as zero by the call.
    std::memset(s, '#', sizeof s);
    str_io(1, s, 6, 8);
    EXPECT_EQ(std::string(s, 8), std::string("abcdefg\0", 8));
    str_io(1, s, 6, 8);
    // Getting "xy" proves that the first read consumed all 8 bytes, including the 'h' it replaced
    // by the terminator.
    EXPECT_STREQ(s, "xy");
}

TEST_F(IoFields, FailedTextNumberIsFatal)
{
    open_input("not-a-number", false);
    int i = 0;
    // The call ends the process, so it runs in a child; the exit status must be 3 and the message
    // must appear on the child's error output.
    EXPECT_EXIT(
        {
            enter_scratch();
            int_io(1, &i, 6);
        },
        ::testing::ExitedWithCode(3), "File-scanning error!");
    // The log is searched rather than compared whole, so other text may surround the message.
    EXPECT_NE(error_log().find("File-scanning error!\n\nfile:\nio\n"), std::string::npos) << error_log();
}
