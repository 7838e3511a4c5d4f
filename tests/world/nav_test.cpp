// The navaid database: the carrier navaids, the simulator's conversions
// beside the scenery editor's as-read values, nav_hash, the writer's order
// and rows.
#include <cstring>

#include "tests/world/navdb_test_support.h"

namespace {

class NavTest : public NavdbTest {
protected:
    // Puts the same bytes in the Earth and the Mars folder, so env.planet alone decides which copy
    // IO_nav(0) reads. Returns the reader's own result, 1 when the file was taken and 0 when it
    // was refused.
    int read(const std::string& bytes)
    {
        put(earth("nav.dat"), bytes);
        put(mar_path + "nav.dat", bytes);
        return IO_nav(0);
    }
    // The navaids after the carriers, when there are any.
    const vec_nav_struct& row(int k) const { return vec_nav[std::size_t(k) + first_]; }
    // Stays 0 until a test sets it. On Earth six carrier rows come first, so with 6 here row(0) is
    // vec_nav[6], the file's first row.
    std::size_t first_ = 0;
};

// The angles -10, 370, 360 and 300159.50 each meet a different case of the heading rule, and 11680
// stands on two rows so that one hash key gets two entries.
const char* const kNav740 =
    "I\n740 Nav credit\n"
    "2  47.000000 -122.000000    100.0      362    50    0.00 SEA  Seattle NDB\n"
    "3  47.100000 -122.100000   1000.0    11680    40   -10.00 SEAVOR Seattle VOR\n"
    "4  47.200000 -122.200000    400.0    11090    18   370.00 ISEA Seattle 16L\n"
    "6  47.300000 -122.300000    400.0    11090    10 300159.50 ISEA Seattle 16L GS\n"
    "5  47.400000 -122.400000    400.0    10950    18   360.00 IABC Other LOC\n"
    "7  47.500000 -122.500000    400.0        0     0   160.00 ---- Outer marker\n"
    "8  47.600000 -122.600000    400.0    75000     0   160.00 ---- Middle marker\n"
    "12 47.700000 -122.700000    400.0    11680    40     0.00 SEA  Seattle DME\n"
    "99\n";

TEST_F(NavTest, SimulatorOnEarthAfterTheCarriers)
{
    ASSERT_EQ(read(kNav740), 1);
    EXPECT_EQ(copyright_nav, "Nav credit");
    ASSERT_EQ(vec_nav.size(), 6u + 8u);
    // Two carriers give three rows each, of types 4, 6 and 12, and the three share their carrier's
    // frequency.
    const int types[6] = {4, 6, 12, 4, 6, 12};
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(vec_nav[k].type, types[k]);
        EXPECT_EQ(vec_nav[k].frq, k < 3 ? 10800 : 10810);
        EXPECT_STREQ(vec_nav[k].nav_id, "----");
        EXPECT_EQ(vec_nav[k].nav_name, k < 3 ? "USS Enterprise" : "USS Corvane");
        EXPECT_EQ(vec_nav[k].sqr_range_deg, 1.0f);
    }
    first_ = 6;
    EXPECT_EQ(row(0).frq, 362);
    // The stored value is 1.5 times the square of the range over 40 nm, so 50 nm gives 1.5 * 1.25
    // * 1.25 = 2.34375.
    EXPECT_FLOAT_EQ(row(0).sqr_range_deg, 1.5f * (50.0f / 40.0f) * (50.0f / 40.0f));
    EXPECT_FLOAT_EQ(row(1).sqr_range_deg, 1.5f);  // 40 nm
    EXPECT_FLOAT_EQ(row(1).h, 304.8f);            // feet to metres
    EXPECT_STREQ(row(1).nav_id, "SEAV");          // four characters kept
    EXPECT_EQ(row(1).nav_name, "Seattle VOR");
    EXPECT_FLOAT_EQ(row(1).psi_true, 350.0f);     // -10
    EXPECT_FLOAT_EQ(row(2).psi_true, 10.0f);      // 370
    EXPECT_FLOAT_EQ(row(3).psi_true, 300159.5f);  // a glide slope keeps its packed value
    // 360 stays 360 and does not become 0, although 370 above wraps to 10.
    EXPECT_FLOAT_EQ(row(4).psi_true, 360.0f);
    EXPECT_EQ(row(5).frq, 0);  // markers sit under key 0
    EXPECT_EQ(row(6).frq, 0);
    EXPECT_EQ(nav_wrl, 13);

    EXPECT_EQ(nav_hash.size(), vec_nav.size());
    // Collects the vec_nav indices filed under one frequency, sorted so that the checks do not
    // depend on the order in which the hash returns equal keys.
    auto at = [](int frq) {
        std::vector<int> v;
        auto range = nav_hash.equal_range(frq);
        for (auto it = range.first; it != range.second; ++it) v.push_back(it->second);
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(at(10800), (std::vector<int>{0, 1, 2}));
    // The VOR is the file's second row and the DME its eighth, which puts them at 7 and 13 behind
    // the six carrier rows.
    EXPECT_EQ(at(11680), (std::vector<int>{7, 13}));
    EXPECT_EQ(at(0), (std::vector<int>{11, 12}));
}

TEST_F(NavTest, MarsAndTheSceneryEditor)
{
    env.planet = 1;
    ASSERT_EQ(read(kNav740), 1);
    ASSERT_EQ(vec_nav.size(), 8u);  // no carriers on Mars
    EXPECT_EQ(vec_nav[0].type, 2);

    env.planet = 0;
    // The first read also put these rows in the Earth folder, so IO_nav is called directly. The
    // editor keeps nautical miles, feet and a marker's frequency as the file gives them.
    navdb_program = APP_SCENERY_EDITOR;
    ASSERT_EQ(IO_nav(0), 1);
    ASSERT_EQ(vec_nav.size(), 8u);  // never in the editor
    EXPECT_FLOAT_EQ(vec_nav[1].sqr_range_deg, 40.0f);
    EXPECT_FLOAT_EQ(vec_nav[1].h, 1000.0f);
    EXPECT_EQ(vec_nav[6].frq, 75000);

    // a missing Mars file leaves nothing
    env.planet = 1;
    navdb_program = -1;
    std::filesystem::remove(mar_path + "nav.dat");
    EXPECT_EQ(IO_nav(0), 0);
    // The editor's eight rows were still in vec_nav before this call, so the reader has to empty
    // the list even when it finds no file.
    EXPECT_TRUE(vec_nav.empty());
    // 5 is neither the read (0) nor the write (1), and it returns 1 although the file is missing.
    EXPECT_EQ(IO_nav(5), 1);
}

TEST_F(NavTest, HeadersVersionsAndTheLastLine)
{
    struct Case {
        std::string text;
        int result;
        std::size_t rows;
        float range;
    };
    // Rows under version 600 have one number fewer, so their range stays 0 while angle, id and
    // name must still land in the right fields.
    const Case cases[] = {
        {"I\n7400 x\n3 1 2 100 11000 40 5 ABC Name\n99\n", 1, 1, 1.5f},
        {"I\n600 x\n3 1 2 100 11000 5 ABC Name\n99\n", 1, 1, 0.0f},  // no range: never received
        {"I\n741 x\n3 1 2 100 11000 40 5 ABC Name\n99\n", 0, 0, 0.0f},
        {"", 0, 0, 0.0f},
        {"I\n740 x\n3 1 2 100 11000 40 5 ABC Name\n99", 1, 1, 1.5f},  // "99" without a line end ends it too
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        ASSERT_EQ(read(k.text), k.result);
        // A refused file still leaves the six carriers. The count also shows that each read starts
        // afresh, or carriers would pile up from case to case.
        ASSERT_EQ(vec_nav.size(), 6u + k.rows);
        if (k.rows == 0) continue;
        EXPECT_FLOAT_EQ(vec_nav[6].sqr_range_deg, k.range);
        EXPECT_FLOAT_EQ(vec_nav[6].psi_true, 5.0f);
        EXPECT_EQ(vec_nav[6].nav_name, "Name");
    }
    EXPECT_TRUE(navdb_take_left_out().empty());
}

TEST_F(NavTest, WriterSortsByTypeThenNameAndDropsOtherTypes)
{
    navdb_program = APP_SCENERY_EDITOR;
    copyright_nav = "Made here";
    auto add = [](int type, const char* id, const char* name, int frq) {
        vec_nav.push_back(zero_nav);
        vec_nav_struct& n = vec_nav.back();
        n.type = type;
        std::strcpy(n.nav_id, id);
        n.nav_name = name;
        n.frq = frq;
        n.lat = 47.5f;
        n.lon = -122.25f;
        n.h = 433.0f;
        n.sqr_range_deg = 40.0f;
        n.psi_true = 18.5f;
    };
    // Added out of order on purpose. Types 99 and 1 must vanish, leaving six of the eight rows,
    // and the byte 0xC3 must compare as 195, since as a negative char it would sort before the
    // letters.
    add(3, "BBB", "bravo", 11500);
    add(2, "ZZ", "zulu", 362);
    add(99, "", "", 0);
    add(3, "AAA", "Alpha", 11400);
    add(3, "AAB", "alpha", 11410);
    add(3, "NON", "\xC3\xA9lan", 11420);  // a byte above 127 sorts after ASCII
    add(12, "DME", "dme", 11400);
    add(1, "ONE", "unlisted", 1);
    ASSERT_EQ(IO_nav(1), 1);
    EXPECT_EQ(read_file(earth("nav.dat")),
              "I\n740 Made here\n"
              "2   47.500000  -122.250000    433.0      362    40   18.50   ZZ zulu\n"
              "3   47.500000  -122.250000    433.0    11400    40   18.50  AAA Alpha\n"
              "3   47.500000  -122.250000    433.0    11410    40   18.50  AAB alpha\n"
              "3   47.500000  -122.250000    433.0    11500    40   18.50  BBB bravo\n"
              "3   47.500000  -122.250000    433.0    11420    40   18.50  NON \xC3\xA9lan\n"
              "12   47.500000  -122.250000    433.0    11400    40   18.50  DME dme\n"
              "99\n");
    // the editor reads back what it wrote
    ASSERT_EQ(IO_nav(0), 1);
    ASSERT_EQ(vec_nav.size(), 6u);
    EXPECT_EQ(vec_nav[5].type, 12);
    EXPECT_FLOAT_EQ(vec_nav[5].sqr_range_deg, 40.0f);

    // a save that cannot be created returns 0 and keeps the file
    const std::string old_bytes = read_file(earth("nav.dat"));
    // A directory under this name keeps the writer from creating its new file there, so the save
    // fails before nav.dat is touched.
    std::filesystem::create_directories(earth("nav.dat.new"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(IO_nav(1), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(read_file(earth("nav.dat")), old_bytes);
}

}  // namespace
