// The fix and airway databases.
#include "tests/world/navdb_test_support.h"

namespace {

class FixAwyTest : public NavdbTest {};

TEST_F(FixAwyTest, Fixes)
{
    put(earth("fix.dat"), "I\n600 Version\n 47.5 -122.25 ALPHA\n-33.125   151.5   LONGNAME  \n1 2\n0 0\r\n99");
    ASSERT_EQ(IO_fix(0), 1);
    ASSERT_EQ(vec_fix.size(), 4u);
    EXPECT_FLOAT_EQ(vec_fix[0].lat, 47.5f);
    EXPECT_FLOAT_EQ(vec_fix[0].lon, -122.25f);
    EXPECT_STREQ(vec_fix[0].fix_name, "ALPHA");
    EXPECT_STREQ(vec_fix[1].fix_name, "LONGN");  // cut to five characters
    // a row without a name is read within its line: no name, and the next
    // row is a fix of its own
    EXPECT_FLOAT_EQ(vec_fix[2].lon, 2.0f);
    EXPECT_STREQ(vec_fix[2].fix_name, "");
    EXPECT_FLOAT_EQ(vec_fix[3].lat, 0.0f);
    // a last "99" without a line end ends the file as the end line does
    put(earth("fix.dat"), "I\n600 Version\n1 2 A\n99");
    ASSERT_EQ(IO_fix(0), 1);
    ASSERT_EQ(vec_fix.size(), 1u);
    EXPECT_STREQ(vec_fix[0].fix_name, "A");
    EXPECT_TRUE(navdb_take_left_out().empty());
}

TEST_F(FixAwyTest, Airways)
{
    put(earth("awy.dat"),
        "I\n640 Version\nABC 47.5 -122.25 DEF 48.0 -121.0 2 180 450 V2-J5\n"
        "GHI 1 2 JKL 3 4 1 0 0 V4\n99\n");
    ASSERT_EQ(IO_awy(0), 1);
    ASSERT_EQ(vec_awy.size(), 2u);
    EXPECT_FLOAT_EQ(vec_awy[0].lat[0], 47.5f);
    EXPECT_FLOAT_EQ(vec_awy[0].lon[0], -122.25f);
    EXPECT_FLOAT_EQ(vec_awy[0].lat[1], 48.0f);
    EXPECT_FLOAT_EQ(vec_awy[0].lon[1], -121.0f);
    EXPECT_EQ(vec_awy[0].lohi, 2);
    EXPECT_EQ(vec_awy[0].awy_name, "V2-J5");
    EXPECT_EQ(vec_awy[1].lohi, 1);
    EXPECT_EQ(vec_awy[0].inreg, 0);

    put(earth("awy.dat"), "I\n640 Version\nGHI 1 2 JKL 3 4 258 0 0 V4\nMNO 1 2 PQR 3 4 1 0 0\n99");
    ASSERT_EQ(IO_awy(0), 1);
    ASSERT_EQ(vec_awy.size(), 2u);
    EXPECT_EQ(vec_awy[0].lohi, 2);  // the low 8 bits of 258
    EXPECT_EQ(vec_awy[1].awy_name, "") << "a row without its name keeps none";
    EXPECT_TRUE(navdb_take_left_out().empty());
}

TEST_F(FixAwyTest, VersionsAreNotInterchangeable)
{
    put(earth("fix.dat"), "I\n640 Version\n1 2 A\n99\n");
    put(earth("awy.dat"), "I\n600 Version\nA 1 2 B 3 4 1 0 0 N\n99\n");
    vec_fix.push_back(zero_fix);
    vec_awy.push_back(zero_awy);
    EXPECT_EQ(IO_fix(0), 0);
    EXPECT_EQ(IO_awy(0), 0);
    EXPECT_TRUE(vec_fix.empty());
    EXPECT_TRUE(vec_awy.empty());
    std::filesystem::remove(earth("fix.dat"));
    EXPECT_EQ(IO_fix(0), 0);
    EXPECT_EQ(IO_fix(1), 1);
    EXPECT_EQ(IO_awy(3), 1);
}

}  // namespace
