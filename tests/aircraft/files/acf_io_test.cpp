// Reading and writing aircraft files: the header and byte order, what a read
// keeps of the caller's slot, the folder test, short and missing files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/aircraft/acf_test_support.h"
#include "tests/support/text_table.h"

namespace {

using acf_test::file_bytes;
using acf_test::name_slot;
using acf_test::put_bytes;

class AcfFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = acf_test::use_test_folder();
        path_ = dir_ + "Aircraft:Cub.acf";
        file_ = "Aircraft/Cub.acf";
    }

    // Writes a flyable design with a few distinctive values through the writer.
    void write_design(int p)
    {
        acf_test::make_flyable(veh[p]);
        C_to_C("Somebody", veh[p].author);
        C_to_C("C172", veh[p].ICAO);
        veh[p].ICAO_pad[0] = 'x';
        veh[p].Xarm[9] = 7.5f;
        veh[p].in_downwash[16][8][3] = 1;
        veh[p].xchr_overflow[6] = 'z';
        name_slot(p, "Cub.acf", path_);
        ASSERT_EQ(IO_acf(1, p, 0), 1);
    }

    int read(int p, const std::string& path)
    {
        name_slot(p, "Cub.acf", path);
        return IO_acf(0, p, 0);
    }

    static bool same_body(const veh_struct& a, const veh_struct& b)
    {
        return std::memcmp(&a, &b, ACF_BODY_BYTES) == 0;
    }

    std::string dir_, path_, file_;
};

TEST_F(AcfFile, WrittenFileHasHeaderSizeAndZeroMark)
{
    write_design(1);
    const std::vector<unsigned char> b = file_bytes(file_);
    ASSERT_EQ(b.size(), 647101u);
    EXPECT_EQ(std::vector<unsigned char>(b.begin(), b.begin() + 9),
              (std::vector<unsigned char>{0x69, 0xE4, 0x02, 0x00, 0x00, 0, 0, 0, 0}));
}

TEST_F(AcfFile, WriterReportsAFileItCouldNotCreate)
{
    acf_test::make_flyable(veh[1]);
    name_slot(1, "Cub.acf", dir_ + "No such folder:Cub.acf");
    EXPECT_EQ(IO_acf(1, 1, 0), 0);
}

TEST_F(AcfFile, WriteThenReadKeepsTheBody)
{
    write_design(1);
    ASSERT_EQ(read(2, path_), 1);
    // The read derived its settings: written again and read back, nothing moves.
    C_to_C(path_.c_str(), veh[2].path);
    ASSERT_EQ(IO_acf(1, 2, 0), 1);
    ASSERT_EQ(read(3, path_), 1);
    EXPECT_TRUE(same_body(veh[2], veh[3]));
    EXPECT_STREQ(veh[3].author, "Somebody");
    EXPECT_EQ(veh[3].Xarm[9], 7.5f);
    EXPECT_EQ(veh[3].in_downwash[16][8][3], 1);
    EXPECT_EQ(veh[3].ICAO_pad[0], 'x');
    EXPECT_EQ(veh[3].xchr_overflow[6], 'z');
    EXPECT_EQ(veh[3].cockpit_M, -1);
}

// A panel slot scaled far past the panel, or to no size at all (a
// hand-edited or damaged file), is held to the panel's range as it is read,
// with one message naming the file for the user's aircraft; a trial read is
// not refused for it and another aircraft's slot is held without a word. An
// empty slot's scale of 0 is no fault.
TEST_F(AcfFile, PanelScalesAreHeldToThePanelsRange)
{
    acf_test::make_flyable(veh[1]);
    veh[1].ins_type[5] = veh[1].ins_type[7] = veh[1].ins_type[9] = veh[1].ins_type[11] = 1;
    veh[1].ins_size[5] = 1.0e6f;
    veh[1].ins_size[7] = -3.0f;
    veh[1].ins_size[9] = 2.5f;
    veh[1].ins_size[11] = 0.0f;
    veh[1].ins_size[13] = 0.0f;  // empty
    name_slot(1, "Cub.acf", path_);
    ASSERT_EQ(IO_acf(1, 1, 0), 1);

    // a trial read keeps its first alert as its verdict: none of this
    alert_trial++;
    alert_trial_verdict.clear();
    read(0, path_);
    alert_trial--;
    EXPECT_EQ(alert_trial_verdict.find("scales an instrument"), std::string::npos) << alert_trial_verdict;
    alert_trial_verdict.clear();
    testing::internal::CaptureStderr();
    ASSERT_EQ(read(0, path_), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FLOAT_EQ(veh[0].ins_size[5], ACF_INS_SIZE_MAX);
    EXPECT_FLOAT_EQ(veh[0].ins_size[7], ACF_INS_SIZE_MIN);
    EXPECT_FLOAT_EQ(veh[0].ins_size[9], 2.5f);
    EXPECT_FLOAT_EQ(veh[0].ins_size[11], ACF_INS_SIZE_MIN);
    EXPECT_FLOAT_EQ(veh[0].ins_size[13], 0.0f);
    const size_t at = said.find("scales an instrument");
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find("scales an instrument", at + 1), std::string::npos) << "one message: " << said;
    EXPECT_NE(said.find("Instrument slot 5 has the scale 1e+06 (and 2 more"), std::string::npos) << said;
    EXPECT_NE(said.find("Cub.acf"), std::string::npos) << said;

    testing::internal::CaptureStderr();
    ASSERT_EQ(read(2, path_), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("scales an instrument"), std::string::npos);
    EXPECT_FLOAT_EQ(veh[2].ins_size[5], ACF_INS_SIZE_MAX);
}

// A slot in use standing where no panel reaches (a hand-edited x of 1e9)
// is told once for the user's file, naming the first such slot, the
// coordinate and how many more; the record keeps the file's numbers, so
// writing the aircraft back changes nothing; slots at the edge of the range,
// and empty ones anywhere, pass without a word.
TEST_F(AcfFile, MisplacedPanelSlotsAreToldAndKept)
{
    const text_table_scope english("english");
    ASSERT_TRUE(english.loaded());
    const struct {
        float x3, y3, x8;
        const char* said;  // nullptr: no message
    } cases[] = {
        {1.0e9f, 0.0f, 0.0f, "Instrument slot 3 stands at x 1e+09."},
        {0.0f, -2.5e4f, 0.0f, "Instrument slot 3 stands at y -25000."},
        {1.0e9f, 0.0f, 3.0e38f, "Instrument slot 3 stands at x 1e+09 (and 1 more slots stand outside every panel)."},
        {ACF_INS_PLACE_MAX, -ACF_INS_PLACE_MAX, 0.0f, nullptr},
    };
    for (const auto& c : cases) {
        acf_test::make_flyable(veh[1]);
        veh[1].ins_type[3] = veh[1].ins_type[8] = 74;
        veh[1].ins_size[3] = veh[1].ins_size[8] = 1.0f;
        veh[1].ins_x[3] = c.x3;
        veh[1].ins_y[3] = c.y3;
        veh[1].ins_x[8] = c.x8;
        veh[1].ins_x[20] = veh[1].ins_y[20] = 1.0e30f;  // an empty slot
        name_slot(1, "Cub.acf", path_);
        ASSERT_EQ(IO_acf(1, 1, 0), 1);

        testing::internal::CaptureStderr();
        ASSERT_EQ(read(0, path_), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        const size_t first = said.find("where no panel can show it");
        if (!c.said) {
            EXPECT_EQ(first, std::string::npos) << said;
            EXPECT_TRUE(acf_ins_placed(0, 3));
            continue;
        }
        ASSERT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find("where no panel can show it", first + 1), std::string::npos) << "one message: " << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find("Cub.acf"), std::string::npos) << said;
        EXPECT_FALSE(acf_ins_placed(0, 3));
        EXPECT_EQ(veh[0].ins_x[3], c.x3);
        EXPECT_EQ(veh[0].ins_y[3], c.y3);
        C_to_C(path_.c_str(), veh[0].path);
        ASSERT_EQ(IO_acf(1, 0, 0), 1);
        ASSERT_EQ(read(2, path_), 1);
        EXPECT_EQ(veh[2].ins_x[3], c.x3) << "the file's numbers were rewritten";
        EXPECT_EQ(veh[2].ins_y[3], c.y3);
        EXPECT_EQ(veh[2].ins_x[8], c.x8);
    }
}

TEST_F(AcfFile, OtherOperationsAndOutsidePathsLeaveTheSlotAlone)
{
    write_design(1);
    acf_test::make_flyable(veh[4]);
    C_to_C("KEEP", veh[4].tailnum);
    const struct {
        int io_type;
        std::string path;
    } cases[] = {
        {2, path_},
        {-1, path_},
        {0, "/elsewhere/Aircraft/Cub.acf"},
        {0, dir_.substr(0, dir_.size() - 2)},  // a prefix of the program folder
        {0, dir_ + "Aircraft:..:..:Cub.acf"},  // climbs out again
        {0, dir_ + "Aircraft/../../Cub.acf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        name_slot(4, "Cub.acf", c.path);
        EXPECT_EQ(IO_acf(c.io_type, 4, 0), 0);
        EXPECT_STREQ(veh[4].tailnum, "KEEP");
        EXPECT_EQ(veh[4].m_max, 2400.0f);
    }
}

TEST_F(AcfFile, PathTestIgnoresLetterCaseOnly)
{
    std::string upper = app_path;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return char(std::toupper(c)); });
    EXPECT_EQ(path_is_legal((upper + "Aircraft:Cub.acf").c_str()), 1);
    EXPECT_EQ(path_is_legal((dir_ + "Aircraft:x..y:..a.acf").c_str()), 1);
    EXPECT_EQ(path_is_legal((dir_ + "..").c_str()), 0);
    EXPECT_EQ(path_is_legal((dir_ + "Aircraft\\..\\x.acf").c_str()), 0);

    write_design(1);
    EXPECT_EQ(read(2, dir_ + "AIRCRAFT:cub.ACF"), 1);
    EXPECT_EQ(veh[2].Xarm[9], 7.5f);
}

TEST_F(AcfFile, MissingFileLeavesOnlyNamePathAndNoCockpit)
{
    acf_test::make_flyable(veh[5]);
    EXPECT_EQ(read(5, dir_ + "Aircraft:None.acf"), 0);
    EXPECT_STREQ(veh[5].name, "Cub.acf");
    EXPECT_EQ(std::string(veh[5].path), dir_ + "Aircraft:None.acf");
    EXPECT_EQ(veh[5].cockpit_M, -1);
    veh_struct& v = veh[5];
    std::memset(v.name, 0, sizeof v.name);
    std::memset(v.path, 0, sizeof v.path);
    v.cockpit_M = 0;
    const unsigned char* rec = reinterpret_cast<const unsigned char*>(&v);
    EXPECT_TRUE(std::all_of(rec, rec + sizeof(veh_struct), [](unsigned char c) { return c == 0; }));
}

TEST_F(AcfFile, ShortFileLoadsWithAZeroTail)
{
    write_design(1);
    veh[1].part_psi[3] = 7.0f;
    ASSERT_EQ(IO_acf(1, 1, 0), 1);
    std::vector<unsigned char> b = file_bytes(file_);
    b.resize(5 + offsetof(veh_struct, is_hm));
    put_bytes(file_, b);
    ASSERT_EQ(read(2, path_), 1);
    EXPECT_EQ(veh[2].Xarm[9], 7.5f);
    EXPECT_EQ(veh[2].part_psi[3], 0.0f);
    EXPECT_STREQ(veh[2].ICAO, "");
}

// A big-endian image: every number's bytes reversed, texts stored as they are.
std::vector<unsigned char> big_endian(std::vector<unsigned char> b)
{
    for (int f = 0; f < acf_body_field_count; f++) {
        const acf_field_t& d = acf_body_fields[f];
        if (d.elem_bytes != 4) continue;
        for (int k = 0; k < d.count; k++) std::reverse(&b[5 + d.offset + 4 * k], &b[5 + d.offset + 4 * k + 4]);
    }
    return b;
}

TEST_F(AcfFile, ByteOrderFollowsTheMarkOfTheImageNotOfTheHeader)
{
    write_design(1);
    // Texts filled to the last byte before the terminator come back whole.
    std::string tail(39, 'T'), author(499, 'a');
    C_to_C(tail.c_str(), veh[1].tailnum);
    C_to_C(author.c_str(), veh[1].author);
    C_to_C(author.c_str(), veh[1].wpn_name[23]);
    C_to_C(tail.c_str(), veh[1].Tafl1[72]);
    veh[1].is_hm = 3;
    ASSERT_EQ(IO_acf(1, 1, 0), 1);
    const std::vector<unsigned char> little = file_bytes(file_);
    ASSERT_EQ(read(2, path_), 1);

    // 'a' in the header with a zero is_APL: read as it stands.
    std::vector<unsigned char> b = little;
    b[0] = 'a';
    b[1] = 0, b[2] = 0, b[3] = 0x02, b[4] = 0xE4;
    put_bytes(file_, b);
    ASSERT_EQ(read(3, path_), 1);
    EXPECT_TRUE(same_body(veh[2], veh[3]));

    // 'i' in the header with a non-zero is_APL: reversed.
    b = big_endian(little);
    b[5 + 3] = 1;  // is_APL = 1, big-endian
    put_bytes(file_, b);
    ASSERT_EQ(read(4, path_), 1);
    EXPECT_EQ(veh[4].is_APL, 1);
    veh[4].is_APL = 0;
    EXPECT_TRUE(same_body(veh[2], veh[4]));
    EXPECT_EQ(std::string(veh[4].author, 112), author.substr(0, 112));
    EXPECT_EQ(std::string(veh[4].wpn_name[23]), author);
    EXPECT_EQ(std::string(veh[4].Tafl1[72]), tail);
    EXPECT_EQ(veh[4].is_hm, 3);
}

TEST(AcfReynolds, CloseNumbersMeanOneAirfoilAtEverySpeed)
{
    const struct {
        float lo, hi, want_lo, want_hi;
    } cases[] = {
        {1.0f, 1.005f, 0.0f, 99.9f},
        {1.0f, 1.02f, 1.0f, 1.02f},
        {3.0f, 3.0f, 0.0f, 99.9f},
        {NAN, 1.0f, NAN, 1.0f},
    };
    for (const auto& c : cases) {
        airfoil_struct a{};
        a.re_num[1][0] = c.lo;
        a.re_num[1][1] = c.hi;
        a.re_num[0][0] = 1.0f;
        a.re_num[0][1] = 2.0f;
        acf_settle_reynolds(a);
        EXPECT_EQ(std::isnan(a.re_num[1][0]), std::isnan(c.want_lo));
        if (!std::isnan(c.want_lo)) {
            EXPECT_EQ(a.re_num[1][0], c.want_lo);
        }
        EXPECT_EQ(a.re_num[1][1], c.want_hi);
        EXPECT_EQ(a.re_num[0][0], 1.0f);
        EXPECT_EQ(a.re_num[0][1], 2.0f);
    }
}

TEST(AcfCockpit, ObjectPathReplacesTheExtension)
{
    EXPECT_EQ(acf_cockpit_obj_path("Aircraft:Cub:Cub.acf"), "Aircraft:Cub:Cub_cockpit.obj");
    EXPECT_EQ(acf_cockpit_obj_path("a.ac"), "a.ac_cockpit.obj");
    EXPECT_EQ(acf_cockpit_obj_path("x.acf"), "x_cockpit.obj");
}

}  // namespace
