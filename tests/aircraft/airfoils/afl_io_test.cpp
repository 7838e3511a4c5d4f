// Airfoil files: the grid, the version-700 writer, the five readers and the
// handling of damaged files.
#include <sys/stat.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "tests/aircraft/afl_test_support.h"

namespace afl_io_test {

namespace {

using namespace afl_test;

// Most tests here drive IO_afl both ways: its first argument picks writing (1) or reading (0), the
// two indices pick a slot of the record, and success returns the file's version number. A record
// comes from blank() and shape(), gets its tables by hand or from gen_cl_cd_cm(), is written, and
// is then compared as bytes or read into a fresh record. Tests of old and damaged files write the
// text themselves. Order matters within a test, since a read uses the file an earlier step left.
class AirfoilFile : public AirfoilTest {};

// getline drops each newline and yields no extra empty element after a final one, so the line
// count is the same with or without that last newline. The writer test therefore checks the file's
// last byte separately.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

TEST(AirfoilRecord, SizeAndGridArePinned)
{
    // The 96 bytes before cl, three tables of 2 x 2 x 721 floats (34608 bytes) and the twenty
    // floats ending in cm4 (80 bytes) add up to 34784. A field added or removed changes this sum.
    EXPECT_EQ(sizeof(airfoil_struct), 34784u);
    EXPECT_EQ(offsetof(airfoil_struct, cl), 96u);
    EXPECT_EQ(offsetof(airfoil_struct, cm4), sizeof(airfoil_struct) - 4);

    // The step is one degree outside +-20 and a tenth inside: 160 rows from -180 to -21, 401 from
    // -20.0 to 20.0 and 160 from 21 to 180, 721 in total. The picks include the rows on both sides
    // of each change of step, where an index slip would show.
    const struct {
        int i;
        float deg;
    } grid[] = {
        {0, -180.0f},
        {159, -21.0f},
        {160, -20.0f},
        {161, -19.9f},
        {360, 0.0f},
        {400, 4.0f},
        {559, 19.9f},
        {560, 20.0f},
        {561, 21.0f},
        {720, 180.0f},
    };
    for (const auto& g : grid) EXPECT_FLOAT_EQ(ret_alpha(g.i), g.deg) << g.i;
}

// The bytes of a written file: header, the parameter line with the drag
// parameters twice, the heading, rows of fixed width.
TEST_F(AirfoilFile, WriteGivesTheExactBytes)
{
    auto a = blank();
    shape(a.get(), 1, 0);
    // Constant tables make the expected row text independent of the curve generator.
    for (int n = 0; n < AFL_ALPHAS; n++) {
        a->cl[1][0][n] = 0.5f;
        a->cd[1][0][n] = 0.01f;
        a->cm[1][0][n] = -0.025f;
    }
    // A table number has five decimals in a field eight wide. This one prints as 123.45679, nine
    // characters, so its row grows by one instead of losing a digit, and the blank before the
    // field still separates it from the angle.
    a->cl[1][0][561] = 123.456789f;  // too wide for its field
    ASSERT_EQ(IO_afl(1, a.get(), 1, 0, path("out.afl")), 700);

    const std::vector<std::string> l = lines_of(read_file(path("out.afl")));
    // Three header lines, the parameter line, the heading and 721 rows make 726. The check must
    // stop the test on failure because the lines below index up to l[725].
    ASSERT_EQ(l.size(), 726u);
    EXPECT_EQ(l[0], "I");
    EXPECT_EQ(l[1], "700 version");
    EXPECT_EQ(l[2], "1234 device type code");
    // Thirty numbers: re_num, t_rat, mach_div, clM, clB, almin and almax, then the twenty shape
    // parameters, with the group 0.2 0.0114 2.3 written a second time right after itself.
    EXPECT_EQ(l[3],
              "1.000000 0.120000 0.750000 0.100000 0.200000 -16.000000 16.000000 10.000000 2.000000 "
              "1.500000 0.200000 1.500000 0.300000 0.006000 0.200000 0.011400 2.300000 0.200000 "
              "0.011400 2.300000 0.300000 0.200000 0.002000 2.000000 -10.000000 10.000000 -0.050000 "
              "-0.060000 -0.070000 -0.100000");
    EXPECT_EQ(l[4], "alpha cl cd cm:");
    EXPECT_EQ(l[5 + 0], "-180.0  0.50000  0.01000 -0.02500");
    EXPECT_EQ(l[5 + 159], " -21.0  0.50000  0.01000 -0.02500");
    EXPECT_EQ(l[5 + 160], " -20.0  0.50000  0.01000 -0.02500");
    EXPECT_EQ(l[5 + 360], "   0.0  0.50000  0.01000 -0.02500");
    EXPECT_EQ(l[5 + 561], "  21.0 123.45679  0.01000 -0.02500");
    EXPECT_EQ(l[5 + 720], " 180.0  0.50000  0.01000 -0.02500");
    EXPECT_EQ(read_file(path("out.afl")).back(), '\n');
}

TEST_F(AirfoilFile, WriteThenReadRestoresTheSlot)
{
    auto a = blank();
    shape(a.get(), 0, 1);
    a->re_num[0][1] = 3.1234567f;  // more decimals than the file keeps
    gen_cl_cd_cm(a.get(), 0, 1);
    ASSERT_EQ(IO_afl(1, a.get(), 0, 1, path("round.afl")), 700);

    // Reading into a second, blank record means the values compared below can only have come from
    // the file.
    auto b = blank();
    ASSERT_EQ(IO_afl(0, b.get(), 0, 1, path("round.afl")), 700);
    // Half a unit of the sixth decimal, plus the float's own rounding.
    const auto half = [](float x) { return 0.5e-6f + std::fabs(x) * FLT_EPSILON; };
    // 3.1234567 goes into the file as 3.123457, about 3e-7 away and within the 5e-7 allowed.
    EXPECT_NEAR(b->re_num[0][1], a->re_num[0][1], half(a->re_num[0][1]));
    // The twenty shape parameters are walked as one array, which relies on them being consecutive
    // floats starting at Llinrange.
    const float* pa = &a->Llinrange;
    const float* pb = &b->Llinrange;
    for (int i = 0; i < 20; i++) EXPECT_NEAR(pb[i], pa[i], half(pa[i])) << "shape parameter " << i;
    EXPECT_NEAR(b->t_rat[0], a->t_rat[0], half(a->t_rat[0]));
    EXPECT_NEAR(b->mach_div[0], a->mach_div[0], half(a->mach_div[0]));
    EXPECT_NEAR(b->clM[0][1], a->clM[0][1], half(a->clM[0][1]));
    EXPECT_NEAR(b->almin[0][1], a->almin[0][1], half(a->almin[0][1]));
    // Half a unit of the fifth decimal, plus the float's own rounding of
    // the decimal read back.
    const auto within = [](float x) { return 5e-6f + std::fabs(x) * FLT_EPSILON; };
    for (int n = 0; n < AFL_ALPHAS; n++) {
        ASSERT_NEAR(b->cl[0][1][n], a->cl[0][1][n], within(a->cl[0][1][n])) << n;
        ASSERT_NEAR(b->cd[0][1][n], a->cd[0][1][n], within(a->cd[0][1][n])) << n;
        ASSERT_NEAR(b->cm[0][1][n], a->cm[0][1][n], within(a->cm[0][1][n])) << n;
    }
    // Nothing outside the slot moved.
    EXPECT_EQ(b->clB[0][0], 0.0f);
    EXPECT_EQ(b->cl[1][1][360], 0.0f);
}

// Each accepted version maps its numbers onto the right fields.
TEST_F(AirfoilFile, OlderVersionsReadTheirOwnLayout)
{
    const std::string head = "1234 device type code\n";
    // 650: no Llinrange, stall angles last; 641: one dropped number after mach_div.
    const std::string p650 =
        "2 0.15 0.7 0.11 0.25 2.1 1.4 0.1 1.6 0.2 0.007 0.3 0.012 2.2 0.3 0.013 2.4 0.35 0.1 0.001 "
        "1.5 -8 8 -0.01 -0.02 -0.03 -0.04 -15 15\n";
    // The 99 is the dropped number. A reader that kept it would put 99 into clM and shift what
    // follows. Without it the line holds the same 29 numbers as p650, so one set of checks serves
    // both versions.
    const std::string p641 =
        "2 0.15 0.7 99 0.11 0.25 2.1 1.4 0.1 1.6 0.2 0.007 0.3 0.012 2.2 0.3 0.013 2.4 0.35 0.1 "
        "0.001 1.5 -8 8 -0.01 -0.02 -0.03 -0.04 -15 15\n";
    for (const auto& [version, params] : {std::pair{650, p650}, std::pair{641, p641}}) {
        write_text(path("old.afl"), "I\n" + std::to_string(version) + " version\n" + head + params + rows());
        auto a = blank();
        // Set to something other than 10 beforehand, so the check below shows that the reader
        // stores 10 itself when the file has no such number.
        a->Llinrange = 3.0f;
        ASSERT_EQ(IO_afl(0, a.get(), 1, 1, path("old.afl")), version);
        EXPECT_EQ(a->Llinrange, 10.0f) << version;
        EXPECT_FLOAT_EQ(a->re_num[1][1], 2.0f);
        EXPECT_FLOAT_EQ(a->mach_div[1], 0.7f);
        EXPECT_FLOAT_EQ(a->clM[1][1], 0.11f);
        EXPECT_FLOAT_EQ(a->Lpow, 2.1f);
        EXPECT_FLOAT_EQ(a->DminCL, 0.3f);  // the second occurrence is kept
        // Dal10 and Dpow differ between the two groups (0.012 and 2.2, then 0.013 and 2.4), so
        // these two checks tell which group was kept.
        EXPECT_FLOAT_EQ(a->Dal10, 0.013f);
        EXPECT_FLOAT_EQ(a->Dpow, 2.4f);
        EXPECT_FLOAT_EQ(a->cm4, -0.04f);
        EXPECT_FLOAT_EQ(a->almin[1][1], -15.0f);
        EXPECT_FLOAT_EQ(a->almax[1][1], 15.0f);
        EXPECT_FLOAT_EQ(a->cd[1][1][720], 0.01f + 0.072f);
    }

    // 613 and 363: a word, 25 numbers, for 613 mach_div on the next line;
    // the tables are generated from the parameters.
    auto want = blank();
    shape(want.get(), 0, 0);
    gen_cl_cd_cm(want.get(), 0, 0);
    for (const int version : {613, 363}) {
        std::string text = "I\n" + std::to_string(version) + " version\n" + head + "NACA-ish " + old_params() +
                           " trailing words\n";
        // Only 613 gets this extra line. Its 0.68 differs from the 0.75 expected for 363, so a
        // reader that skipped the line would be noticed.
        if (version == 613) text += "0.68\n";
        write_text(path("old.afl"), text);
        auto a = blank();
        ASSERT_EQ(IO_afl(0, a.get(), 0, 0, path("old.afl")), version);
        EXPECT_FLOAT_EQ(a->mach_div[0], version == 613 ? 0.68f : 0.75f);
        EXPECT_EQ(a->Llinrange, 10.0f);
        EXPECT_FLOAT_EQ(a->t_rat[0], 0.12f);
        EXPECT_FLOAT_EQ(a->Bloc, 0.3f);
        EXPECT_FLOAT_EQ(a->Ldrop2, 0.3f);
        EXPECT_FLOAT_EQ(a->Lpowstl, 1.5f);
        for (int n = 0; n < AFL_ALPHAS; n++) {
            // Exact equality is intended: the reader has to arrive at the same tables as
            // gen_cl_cd_cm() run directly on the fixture's parameters.
            ASSERT_EQ(a->cl[0][0][n], want->cl[0][0][n]) << version << " row " << n;
            ASSERT_EQ(a->cd[0][0][n], want->cd[0][0][n]) << version << " row " << n;
            ASSERT_EQ(a->cm[0][0][n], want->cm[0][0][n]) << version << " row " << n;
        }
    }
}

TEST_F(AirfoilFile, HeaderVariantsReadAlike)
{
    auto ref = blank();
    shape(ref.get(), 0, 0);
    gen_cl_cd_cm(ref.get(), 0, 0);
    ASSERT_EQ(IO_afl(1, ref.get(), 0, 0, path("ref.afl")), 700);
    const std::string text = read_file(path("ref.afl"));
    std::string crlf;
    // Each newline becomes a carriage return and a newline; other characters are copied as they
    // are.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    // The reference is read back from the file rather than taken from ref, because the file rounds
    // to five or six decimals and ref still holds the unrounded values. Only then can whole
    // records be compared byte by byte.
    auto want = blank();
    ASSERT_EQ(IO_afl(0, want.get(), 0, 0, path("ref.afl")), 700);
    for (const std::string& variant : {"A" + text.substr(1), crlf, "A" + crlf.substr(1)}) {
        write_text(path("variant.afl"), variant);
        auto a = blank();
        ASSERT_EQ(IO_afl(0, a.get(), 0, 0, path("variant.afl")), 700);
        EXPECT_EQ(std::memcmp(a.get(), want.get(), sizeof(airfoil_struct)), 0);
    }
}

TEST_F(AirfoilFile, RowsLoadByPositionNotAngle)
{
    const std::string params =
        "1 0.12 0.75 0.1 0.2 -16 16 10 2 1.5 0.2 1.5 0.3 0.006 0.2 0.0114 2.3 0.2 0.0114 2.3 0.3 0.2 0.002 2 "
        "-10 10 -0.05 -0.06 -0.07 -0.1\n";
    write_text(path("rows.afl"), "I\n700 version\n1234 device type code\n" + params + rows(400));
    auto a = blank();
    ASSERT_EQ(IO_afl(0, a.get(), 0, 0, path("rows.afl")), 700);
    // Row n of this table carries a lift of n / 1000, so 0.4 and 0.401 show that rows 400 and 401
    // each landed at their own place in the file's order.
    EXPECT_FLOAT_EQ(a->cl[0][0][400], 0.4f);
    EXPECT_FLOAT_EQ(a->cl[0][0][401], 0.401f);
}

TEST_F(AirfoilFile, TipLowThenHighKeepsPerSlotAndLastPerTipValues)
{
    auto lo = blank();
    shape(lo.get(), 1, 0);
    lo->re_num[1][0] = 0.5f;
    lo->t_rat[1] = 0.15f;
    lo->mach_div[1] = 0.7f;
    auto hi = blank();
    shape(hi.get(), 1, 1);
    hi->re_num[1][1] = 6.0f;
    hi->t_rat[1] = 0.09f;
    hi->mach_div[1] = 0.8f;
    ASSERT_EQ(IO_afl(1, lo.get(), 1, 0, path("lo.afl")), 700);
    ASSERT_EQ(IO_afl(1, hi.get(), 1, 1, path("hi.afl")), 700);

    // Both files go into the same record. re_num has an entry per slot, so 0.5 and 6.0 both
    // survive; t_rat and mach_div have one entry per tip, so the second read replaces 0.15 with
    // 0.09 and 0.7 with 0.8.
    auto a = blank();
    ASSERT_EQ(IO_afl(0, a.get(), 1, 0, path("lo.afl")), 700);
    ASSERT_EQ(IO_afl(0, a.get(), 1, 1, path("hi.afl")), 700);
    EXPECT_FLOAT_EQ(a->re_num[1][0], 0.5f);
    EXPECT_FLOAT_EQ(a->re_num[1][1], 6.0f);
    EXPECT_FLOAT_EQ(a->t_rat[1], 0.09f);
    EXPECT_FLOAT_EQ(a->mach_div[1], 0.8f);
}

// Files that are not airfoils, or damaged ones: the record never changes,
// and the result tells "not there" from "there but broken".
TEST_F(AirfoilFile, UnreadableFilesLeaveTheRecordAlone)
{
    auto good = blank();
    shape(good.get(), 0, 0);
    gen_cl_cd_cm(good.get(), 0, 0);
    ASSERT_EQ(IO_afl(1, good.get(), 0, 0, path("good.afl")), 700);
    const std::string text = read_file(path("good.afl"));
    // The device line with its newline is 22 characters, so body + 22 starts the parameter line
    // and body + 40 leaves just two numbers of it. The heading with its newline is 16, so heading
    // + 16 starts the first table row.
    const std::size_t body = text.find("1234 device");
    const std::size_t heading = text.find("alpha cl cd cm:");

    // Faults in the mark, version line or device code give AFL_NOT_AIRFOIL or AFL_OTHER_VERSION;
    // faults in the numbers after them give AFL_CORRUPT. Version 7000 makes sure that a number
    // merely beginning with 700 is not accepted.
    const struct {
        const char* what;
        std::string bytes;
        int result;
    } cases[] = {
        {"empty file", "", AFL_NOT_AIRFOIL},
        {"no origin mark", "X" + text.substr(1), AFL_NOT_AIRFOIL},
        {"version 640", "I\n640 version\n" + text.substr(body), AFL_OTHER_VERSION},
        {"version 7000", "I\n7000 version\n" + text.substr(body), AFL_OTHER_VERSION},
        {"no version number", "I\nversion 700\n" + text.substr(body), AFL_NOT_AIRFOIL},
        {"just the mark", "I", AFL_NOT_AIRFOIL},
        {"device code not 1234", "I\n700 version\n1235 device type code\n" + text.substr(text.find('\n', body) + 1),
         AFL_NOT_AIRFOIL},
        {"device code missing", "I\n700 version\ndevice type code\n" + text.substr(text.find('\n', body) + 1),
         AFL_NOT_AIRFOIL},
        {"letter in the parameters", text.substr(0, body + 22) + "1.0 x" + text.substr(body + 30), AFL_CORRUPT},
        {"nan in a row", text.substr(0, heading + 16) + "-180.0 nan 0.1 0.1\n" + text.substr(text.find('\n', heading + 16) + 1),
         AFL_CORRUPT},
        {"file cut in the table", text.substr(0, text.size() / 2), AFL_CORRUPT},
        {"last row short", text.substr(0, text.rfind(' ')), AFL_CORRUPT},
        {"parameters cut", text.substr(0, body + 40), AFL_CORRUPT},
    };
    for (const auto& c : cases) {
        write_text(path("bad.afl"), c.bytes);
        auto a = blank();
        // Nonzero markers in a table and in a shape parameter, so that a reader clearing the
        // record before it fails would be caught as well.
        a->cl[0][0][100] = 7.0f;
        a->Lstall = 9.0f;
        auto before = blank();
        std::memcpy(before.get(), a.get(), sizeof(airfoil_struct));
        EXPECT_EQ(IO_afl(0, a.get(), 0, 0, path("bad.afl")), c.result) << c.what;
        EXPECT_EQ(std::memcmp(a.get(), before.get(), sizeof(airfoil_struct)), 0) << c.what;
    }
    auto a = blank();
    EXPECT_EQ(IO_afl(0, a.get(), 0, 0, path("missing.afl")), 0);
    EXPECT_EQ(IO_afl(0, a.get(), 0, 0, dir_), 0);  // a folder
    // a pipe in a file's place: refused at once, never waited on for a writer
    ASSERT_EQ(mkfifo(path("pipe.afl").c_str(), 0600), 0);
    EXPECT_EQ(IO_afl(0, a.get(), 0, 0, path("pipe.afl")), 0);
}

TEST_F(AirfoilFile, CallsOutsideTheContractDoNothing)
{
    auto a = blank();
    shape(a.get(), 0, 0);
    EXPECT_EQ(IO_afl(2, a.get(), 0, 0, path("x.afl")), 0);
    EXPECT_EQ(IO_afl(1, a.get(), 2, 0, path("x.afl")), 0);
    EXPECT_EQ(IO_afl(0, a.get(), 0, -1, path("x.afl")), 0);
    // The refused calls must return before opening anything: a write to slot 2 may not even leave
    // an empty file.
    EXPECT_FALSE(std::filesystem::exists(path("x.afl")));
    // A path too long for the file layer is simply not there.
    const std::string too_long = dir_ + "/" + std::string(600, 'a') + ".afl";
    EXPECT_EQ(IO_afl(0, a.get(), 0, 0, too_long), 0);
    EXPECT_EQ(IO_afl(1, a.get(), 0, 0, too_long), 0);
}

// A save that does not reach the disk is never reported as done.
TEST_F(AirfoilFile, FailedWritesReturnZero)
{
    auto a = blank();
    shape(a.get(), 0, 0);
    EXPECT_EQ(IO_afl(1, a.get(), 0, 0, path("no-such-folder/x.afl")), 0);
    // On Linux /dev/full opens normally but fails each write for lack of space, so this covers
    // errors that appear only after a successful open, possibly as late as the flush. The folder
    // case above fails at the open itself.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(IO_afl(1, a.get(), 0, 0, "/dev/full"), 0);
    }
    // The shared stream is usable again afterwards.
    EXPECT_EQ(IO_afl(1, a.get(), 0, 0, path("x.afl")), 700);
}

}  // namespace

}  // namespace afl_io_test
