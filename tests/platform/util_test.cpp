// Numeric, text and timing helpers; runway, identifier and tile-path helpers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include "platform/platform.h"
#include "tests/platform/test_support.h"
#include "render/render.h"
#include "world/world.h"

namespace {

const float inf_f = std::numeric_limits<float>::infinity();
const float nan_f = std::numeric_limits<float>::quiet_NaN();

TEST(CheckNan, BelievableRangeIsOpenAndRejectsNonNumbers)
{
    struct Case {
        float x;
        int want;
    } cases[] = {
        {1.0e10f, 1},
        {9.9e9f, 0},
        {-1.0e10f, 1},
        {-9.9e9f, 0},
        {inf_f, 1},
        {-inf_f, 1},
        {nan_f, 1},
        {0.0f, 0},
        {-0.0f, 0},
        {1.0e-30f, 0},
        {std::nextafter(1.0e10f, 0.0f), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(check_nan(c.x), c.want) << c.x;
}

TEST(DecNeeded, StrictDoubleThresholdsOnTheFloatValue)
{
    struct Case {
        float x;
        int want;
    } cases[] = {
        {10000.0f, 0},
        {5000.0f, 1},
        {-150.0f, 2},
        {10.0f, 3},
        {9.9f, 4},
        {0.0f, 4},
        {nan_f, 4},
        {-inf_f, 0},
        // as floats 9999.9, 999.9 and 99.9 lie just above their double thresholds
        {9999.9f, 0},
        {999.9f, 1},
        {99.9f, 2},
        {-9.91f, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(dec_needed(c.x), c.want) << c.x;
}

TEST(KnobCode, TableAndItsInverse)
{
    EXPECT_EQ(code_to_char(0), ' ');
    EXPECT_EQ(code_to_char(1), '0');
    EXPECT_EQ(code_to_char(10), '9');
    EXPECT_EQ(code_to_char(11), 'A');
    EXPECT_EQ(code_to_char(36), 'Z');
    EXPECT_EQ(code_to_char(37), '-');
    EXPECT_EQ(code_to_char(38), '0');
    EXPECT_EQ(code_to_char(-1), '0');
    for (int code = 0; code <= 37; code++) EXPECT_EQ(char_to_code(code_to_char(code)), code);
    EXPECT_EQ(char_to_code('a'), 1);
    EXPECT_EQ(char_to_code('-'), 37);
    EXPECT_EQ(char_to_code(' '), 0);
    EXPECT_EQ(char_to_code('\0'), 1);
    EXPECT_EQ(char_to_code((char)0xC4), 1);
}

TEST(CaseChange, OnlyAsciiLettersChange)
{
    for (int i = 0; i < 256; i++) {
        char up = (char)i, low = (char)i;
        xchr_to_upper(&up);
        xchr_to_lower(&low);
        const bool is_low = i >= 'a' && i <= 'z';
        const bool is_up = i >= 'A' && i <= 'Z';
        EXPECT_EQ(up, is_low ? (char)(i - 32) : (char)i) << i;
        EXPECT_EQ(low, is_up ? (char)(i + 32) : (char)i) << i;
    }
}

TEST(Pythag, RoundsOnceFromDoublePrecision)
{
    EXPECT_EQ(pythag(3.0f, 4.0f), 5.0f);
    EXPECT_EQ(pythag(2.0f, 3.0f, 6.0f), 7.0f);
    EXPECT_EQ(pythag(-3.0f, -4.0f), 5.0f);
    // squares beyond float range still give the right length
    EXPECT_FLOAT_EQ(pythag(3.0e20f, 4.0e20f), 5.0e20f);
    EXPECT_FLOAT_EQ(pythag(1.0e30f, 1.0e30f, 1.0e30f), 1.0e30f * std::sqrt(3.0f));
    // tiny values whose float squares would vanish
    EXPECT_FLOAT_EQ(pythag(3.0e-30f, 4.0e-30f), 5.0e-30f);
    const double a = 0.1f, b = 0.7f, c = 1.3f;
    EXPECT_EQ(pythag(0.1f, 0.7f, 1.3f), (float)std::sqrt(a * a + b * b + c * c));
}

TEST(TimeSec, CountsFromProcessStartAndNeverGoesBack)
{
    const float t0 = time_sec();
    EXPECT_GE(t0, 0.0f);
    EXPECT_LT(t0, 3600.0f);  // seconds since this process started, not since boot
    float last = t0;
    for (int i = 0; i < 1000; i++) {
        const float t = time_sec();
        EXPECT_GE(t, last);
        last = t;
    }
}


TEST(CodeToLgts, DigitsOfEachEndGiveTheLightValues)
{
    struct Case {
        int code;
        int end0[3];
        int end1[3];
    } cases[] = {
        {423251, {3, 1, 2}, {1, 4, 0}},
        {0, {1, 1, 1}, {1, 1, 1}},
        {468468, {3, 5, 7}, {3, 5, 7}},
        {111111, {0, 0, 0}, {0, 0, 0}},
        // a zero digit leaves its value at 1
        {101, {1, 1, 1}, {0, 1, 0}},
        // digits past the table: hundreds 5, tens 7, units 9 all give 0
        {579, {1, 1, 1}, {0, 0, 0}},
        // a negative part leaves all three at 1
        {-423251, {1, 1, 1}, {1, 1, 1}},
        {-5, {1, 1, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        int l1[2] = {-9, -9}, l2[2] = {-9, -9}, l3[2] = {-9, -9};
        code_to_lgts(l1, l2, l3, c.code);
        EXPECT_EQ(l1[0], c.end0[0]) << c.code;
        EXPECT_EQ(l2[0], c.end0[1]) << c.code;
        EXPECT_EQ(l3[0], c.end0[2]) << c.code;
        EXPECT_EQ(l1[1], c.end1[0]) << c.code;
        EXPECT_EQ(l2[1], c.end1[1]) << c.code;
        EXPECT_EQ(l3[1], c.end1[2]) << c.code;
    }
}

TEST(TilePath, TenDegreeFolderThenTileName)
{
    struct Case {
        int lat, lon;
        const char* want;
    } cases[] = {
        {47, -122, "+40-130/+47-122.env"},
        {45, -122, "+40-130/+45-122.env"},
        {-1, -1, "-10-010/-01-001.env"},
        {0, 0, "+00+000/+00+000.env"},
        {-33, 151, "-40+150/-33+151.env"},
        {-90, -180, "-90-180/-90-180.env"},
        {89, 179, "+80+170/+89+179.env"},
        {-10, -10, "-10-010/-10-010.env"},
    };
    for (const Case& c : cases) {
        std::string path = "old";
        return_latlon_str_ENV(c.lat, c.lon, &path);
        EXPECT_EQ(path, c.want) << c.lat << " " << c.lon;
        EXPECT_EQ(path.size(), 19u);
    }
    // out-of-range corners keep the 19 characters
    std::string path;
    return_latlon_str_ENV(100, -2000, &path);
    EXPECT_EQ(path.size(), 19u);
    return_latlon_str_ENV(-2147483647 - 1, 2147483647, &path);
    EXPECT_EQ(path.size(), 19u);
}

// Saves and restores the records the region and path helpers read.
class RegionTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved_env_ = env;
        saved_top_win_ = mnw.top_win;
        saved_totl_time_ = mnw.totl_time;
        saved_scene_ = stl.custom_scene_path;
        saved_cus_ = cus_path;
        saved_degtorad_ = con.degtorad;
        con.degtorad = 0.017453292519943278f;
        env.planet = 0;
        env.lat_sou = 40.0f;
        env.lon_wes = -80.0f;
    }
    void TearDown() override
    {
        env = saved_env_;
        mnw.top_win = saved_top_win_;
        mnw.totl_time = saved_totl_time_;
        stl.custom_scene_path = saved_scene_;
        cus_path = saved_cus_;
        con.degtorad = saved_degtorad_;
    }
    env_struct saved_env_;
    int saved_top_win_;
    float saved_totl_time_;
    std::string saved_scene_, saved_cus_;
    float saved_degtorad_;
};

TEST_F(RegionTest, LatLonTestSpansHalfTheRegionFromItsSouthWestCorner)
{
    struct Case {
        int planet;
        float lat, lon;
        int want;
    } cases[] = {
        {0, 41.0f, -78.5f, 1},
        {0, 41.5f, -79.0f, 0},
        {0, 40.5f, -78.0f, 0},
        {0, 40.0f, -80.0f, 1},
        {0, 39.99f, -79.0f, 0},
        {0, 40.5f, -80.01f, 0},
        {0, nan_f, -79.0f, 0},
        {0, 40.5f, nan_f, 0},
        // Mars: 2.5 by 3 degrees
        {1, 42.5f, -77.0f, 1},
        {1, 42.6f, -77.0f, 0},
        {1, 41.0f, -76.9f, 0},
    };
    for (const Case& c : cases) {
        env.planet = c.planet;
        EXPECT_EQ(ret_latlon_inreg(c.lat, c.lon), c.want) << c.planet << " " << c.lat << " " << c.lon;
    }
}

TEST_F(RegionTest, LocalTestIncludesTheBounds)
{
    env.lo_x = -1000.0f;
    env.hi_x = 2000.0f;
    env.lo_z = -500.0f;
    env.hi_z = 700.0f;
    struct Case {
        float x, z;
        int want;
    } cases[] = {
        {2000.0f, 0.0f, 1},
        {0.0f, -500.0f, 1},
        {-1000.0f, 700.0f, 1},
        {2000.1f, 0.0f, 0},
        {0.0f, -500.1f, 0},
        {0.0f, 701.0f, 0},
        {-1001.0f, 0.0f, 0},
        {nan_f, 0.0f, 0},
        {0.0f, nan_f, 0},
        {inf_f, 0.0f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ret_xz_inreg(c.x, c.z), c.want) << c.x << " " << c.z;
}

TEST_F(RegionTest, GridNorthCorrectionFromTheCentreMeridian)
{
    EXPECT_NEAR(z_north_os(30.0f, -79.5f), 1.0f * 0.5f, 1e-6f);
    EXPECT_NEAR(z_north_os(-30.0f, -77.5f), -1.0f * -0.5f, 1e-6f);
    EXPECT_EQ(z_north_os(0.0f, -70.0f), 0.0f);
    EXPECT_EQ(z_north_os(41.0f, -78.5f), 0.0f);  // on the centre meridian
    env.planet = 1;
    EXPECT_NEAR(z_north_os(90.0f, -80.0f), 3.0f, 1e-6f);
}

TEST_F(RegionTest, PulseStaysBetweenZeroAndOneWithPeriodHalfPi)
{
    mnw.totl_time = 0.0f;
    EXPECT_EQ(pulse(0.0f), 0.5f);
    EXPECT_NEAR(pulse(3.14159265f / 8.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(pulse(3.0f * 3.14159265f / 8.0f), 0.0f, 1e-6f);
    for (float t = 0.0f; t < 100.0f; t += 0.37f) {
        mnw.totl_time = t;
        const float p = pulse(0.25f);
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
        mnw.totl_time = t + 3.14159265f / 2.0f;
        EXPECT_NEAR(pulse(0.25f), p, 1e-4f);
    }
}

TEST_F(RegionTest, LanduseTextureAndCustomScenery)
{
    const int saved_last = ren.tex_of_use[96], saved_first = ren.tex_of_use[0];
    ren.tex_of_use[96] = 123;
    ren.tex_of_use[0] = 77;
    EXPECT_EQ(landuse_to_tex(96), 123);
    EXPECT_EQ(landuse_to_tex(0), 77);
    EXPECT_EQ(landuse_to_tex(97), 97);
    EXPECT_EQ(landuse_to_tex(1000 + 5), 1005);
    ren.tex_of_use[96] = saved_last;
    ren.tex_of_use[0] = saved_first;

    stl.custom_scene_path = "";
    EXPECT_EQ(has_cus_scene(), 0);
    stl.custom_scene_path = "/app/Custom Scenery:Alps:";
    EXPECT_EQ(has_cus_scene(), 1);
}

TEST_F(RegionTest, CustomFilePathsBothWays)
{
    cus_path = "/app/Custom Scenery:";
    stl.custom_scene_path = "/app/Custom Scenery:Alps:";
    struct Case {
        int type;
        const char* name;
        const char* full;
    } cases[] = {
        {5, "tower", "/app/Custom Scenery:Alps:custom objects:tower.obj"},
        {18, "rock", "/app/Custom Scenery:Alps:custom terrain textures:rock.bmp"},
        {5, "sub:barn", "/app/Custom Scenery:Alps:custom objects:sub:barn.obj"},
    };
    for (const Case& c : cases) {
        std::string rel = c.name, abs = "old";
        rel_abs_custom_file_path(c.type, &rel, &abs, 1);
        EXPECT_EQ(abs, c.full);
        rel = "old";
        rel_abs_custom_file_path(c.type, &rel, &abs, 0);
        EXPECT_EQ(rel, c.name);
    }

    // with no package being read the prefix is the custom-scenery folder and
    // the type is not tested
    stl.custom_scene_path = "";
    std::string rel = "thing", abs;
    rel_abs_custom_file_path(5, &rel, &abs, 1);
    EXPECT_EQ(abs, "/app/Custom Scenery:thing.obj");
    rel_abs_custom_file_path(7, &rel, &abs, 1);
    EXPECT_EQ(abs, "/app/Custom Scenery:thing");

    // a full path shorter than the prefix gives an empty name
    abs = "short.obj";
    rel_abs_custom_file_path(5, &rel, &abs, 0);
    EXPECT_EQ(rel, "");
    abs = "abc";
    rel_abs_custom_file_path(5, &rel, &abs, 0);
    EXPECT_EQ(rel, "");
}

// The profile's frame totals on a clock the case steps: a loaded machine
// gives the same figures as a quick one, a month into the run as at its start.
double profile_now = 0.0;
double profile_test_clock() { return profile_now; }

TEST_F(RegionTest, ProfileMarksGoToTheErrorLogOnlyInTheFlightWindow)
{
    ASSERT_FALSE(xer.is_open());
    profile_clock = profile_test_clock;
    profile_now = 30.0 * 86400.0 + 100.0;
    // An end mark with the log closed: whatever frame an earlier case left
    // open ends now, so the first frame below is timed from here.
    mnw.top_win = 0;
    profile_chart("end", 1);
    std::remove("profile.out");
    xer.open("profile.out");
    xer << std::fixed;
    mnw.top_win = 5;
    profile_chart("init", 0);
    profile_chart("end", 1);
    xer.flush();
    std::ifstream first("profile.out");
    EXPECT_EQ(first.peek(), std::char_traits<char>::eof());

    mnw.top_win = 0;
    profile_chart("init", 0);
    profile_chart("fill", 0);
    profile_chart("end", 1);
    profile_now += 0.25;  // a frame of a quarter second
    profile_chart("world", 0);
    profile_chart("end", 1);
    profile_now += 0.02;  // and one of a fiftieth
    profile_chart("end", 1);
    xer << 1.5f;  // the log's own number format is left as it was
    xer.close();
    profile_clock = time_sec;
    // every number, with the blanks that pad it, becomes '#'
    std::string shape;
    const std::string text = read_file("profile.out");
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = i;
        while (j < text.size() && text[j] == ' ') j++;
        if (j < text.size() && std::isdigit((unsigned char)text[j])) {
            while (j < text.size() && (std::isdigit((unsigned char)text[j]) || text[j] == '.')) j++;
            shape += '#';
            i = j;
        } else {
            shape += text[i++];
        }
    }
    EXPECT_EQ(shape, "init#   fill#   end#   TOT:# sec\nworld#   end#   TOT:# sec\nend#   TOT:# sec\n#") << text;
    EXPECT_EQ(text.substr(text.size() - 8), "1.500000");  // the log's format is kept
    // the window's frame counts from the closed log's end mark, the next one
    // from the first frame's
    EXPECT_EQ(text.find("TOT: 0.00 sec\n"), text.find("TOT: ")) << text;
    EXPECT_NE(text.find("TOT: 0.25 sec\n"), std::string::npos) << text;
    EXPECT_NE(text.find("TOT: 0.02 sec\n"), std::string::npos) << text;
}

// Databases with a few airports, fixes and navaids.
class DatabaseTest : public RegionTest {
protected:
    void SetUp() override
    {
        RegionTest::SetUp();
        saved_apt_.swap(vec_apt);
        saved_fix_.swap(vec_fix);
        saved_nav_.swap(vec_nav);
    }
    void TearDown() override
    {
        saved_apt_.swap(vec_apt);
        saved_fix_.swap(vec_fix);
        saved_nav_.swap(vec_nav);
        RegionTest::TearDown();
    }
    static void add_apt(const char* id, std::initializer_list<const char*> rwys, float lat = 0.0f,
                        float lon = 0.0f)
    {
        vec_apt_struct a = zero_apt;
        std::memset(a.apt_id, 0, sizeof a.apt_id);
        std::memcpy(a.apt_id, id, std::min(std::strlen(id), sizeof a.apt_id));
        for (const char* r : rwys) {
            vec_rwy_struct w = {};
            std::memcpy(w.num_str, r, std::min(std::strlen(r), sizeof w.num_str));
            w.lat = lat;
            w.lon = lon;
            a.rwy.push_back(w);
        }
        vec_apt.push_back(a);
    }
    std::vector<vec_apt_struct> saved_apt_;
    std::vector<vec_fix_struct> saved_fix_;
    std::vector<vec_nav_struct> saved_nav_;
};

TEST_F(DatabaseTest, RunwayDesignatorsOfBothEnds)
{
    struct Case {
        const char* num;
        const char* end;
        const char* opposite;
    } cases[] = {
        {"01x", "0 1 x", "1 9 x"},
        {"18L", "1 8 L", "3 6 R"},
        {"27C", "2 7 C", "0 9 C"},
        {"09L", "0 9 L", "2 7 R"},
        {"36x", "3 6 x", "1 8 x"},
        {"18x", "1 8 x", "3 6 x"},
        {"27R", "2 7 R", "0 9 L"},
        {"H1x", "H 1 to North", "H 1 to South"},
        // a pad named with two characters keeps its number and the blank
        {"H1", "H 1 to North", "H 1 to South"},
        {"H7", "H 7 to North", "H 7 to South"},
        {"H12", "H 1 to North", "H 1 to South"},
        {"H", "H to North", "H to South"},
        {"xAB", "x A B", "x A B"},
        // another suffix adds no character to the opposite end
        {"09S", "0 9 S", "2 7 "},
        // no designator at all: the number counts as -1
        {"", "", "1 7 "},
    };
    for (const Case& c : cases) add_apt("TEST", {c.num});
    for (std::size_t i = 0; i < std::size(cases); i++) {
        std::string end = "old", opposite = "old";
        get_rway_strings((int)i, 0, &end, &opposite);
        EXPECT_EQ(end, cases[i].end) << cases[i].num;
        EXPECT_EQ(opposite, cases[i].opposite) << cases[i].num;
    }

    // a runway that does not exist gives empty strings
    std::string end = "old", opposite = "old";
    get_rway_strings(0, 1, &end, &opposite);
    EXPECT_EQ(end, "");
    EXPECT_EQ(opposite, "");
    get_rway_strings((int)vec_apt.size(), 0, &end, &opposite);
    get_rway_strings(-1, 0, &end, &opposite);
    EXPECT_EQ(end, "");
}

TEST_F(DatabaseTest, AirportSearchTakesTheNearestOfEqualIdentifiers)
{
    add_apt("KSEA", {"16L"}, 47.45f, -122.31f);
    add_apt("KSEA", {"09x"}, 40.0f, -80.0f);
    add_apt("NORW", {}, 40.0f, -80.0f);      // no runway: no position
    add_apt("ABC ", {"01x"}, 10.0f, 10.0f);  // identifier with a blank
    add_apt("ABC", {"01x"}, 10.0f, 10.0f);
    add_apt("TWIN", {"01x"}, 1.0f, 0.0f);
    add_apt("TWIN", {"01x"}, -1.0f, 0.0f);  // as near as the first

    struct Case {
        const char* id;
        float lat, lon;
        int found, index;
    } cases[] = {
        {"KSEA", 40.5f, -80.0f, 1, 1},
        {"KSEA", 47.0f, -122.0f, 1, 0},
        {"ksea", 47.0f, -122.0f, 0, -5},  // case matters
        {"NORW", 40.0f, -80.0f, 0, -5},
        {"ABC ", 0.0f, 0.0f, 1, 4},   // three letters and a blank lose the blank
        {"AB  ", 0.0f, 0.0f, 0, -5},  // two letters and two blanks: "AB"
        {"ABC X", 0.0f, 0.0f, 1, 3},  // loses only the fifth letter, keeps the blank
        {"TWIN", 0.0f, 0.0f, 1, 5},   // equally near: the first in order
        // typed over a field of five blanks, the field's blanks trail the word
        {"KSEA ", 47.0f, -122.0f, 1, 0},
        {"ABC  ", 0.0f, 0.0f, 1, 4},
        {"     ", 0.0f, 0.0f, 0, -5},
        {"NONE", 0.0f, 0.0f, 0, -5},
    };
    for (const Case& c : cases) {
        int index = -5;
        EXPECT_EQ(get_index_from_id(c.id, 1, &index, c.lat, c.lon), c.found) << c.id;
        EXPECT_EQ(index, c.index) << c.id;
    }
}

TEST_F(DatabaseTest, FixNavaidAndLatLonSearches)
{
    vec_fix_struct f = {};
    std::strcpy(f.fix_name, "ALPHA");
    f.lat = 50.0f;
    vec_fix.push_back(f);
    f.lat = 10.0f;
    vec_fix.push_back(f);
    std::memcpy(f.fix_name, "BRAVOX", 6);  // fills the field to its last byte
    vec_fix.push_back(f);

    vec_nav_struct n = zero_nav;
    std::strcpy(n.nav_id, "SEA");
    n.type = NAV_VOR;
    n.lat = 47.0f;
    vec_nav.push_back(n);
    n.type = NAV_NDB;
    n.lat = 47.0f;
    vec_nav.push_back(n);
    n.type = NAV_VOR;
    n.lat = 20.0f;
    vec_nav.push_back(n);

    int index = -1;
    EXPECT_EQ(get_index_from_id("ALPHA", 11, &index, 12.0f, 0.0f), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(get_index_from_id("BRAVOX", 11, &index, 0.0f, 0.0f), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(get_index_from_id("SEA", NAV_NDB, &index, 0.0f, 0.0f), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(get_index_from_id("SEA", NAV_VOR, &index, 0.0f, 0.0f), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(get_index_from_id("SEA", NAV_VOR, &index, 46.0f, 0.0f), 1);
    EXPECT_EQ(index, 0);
    index = 9;
    EXPECT_EQ(get_index_from_id("SEA", NAV_DME, &index, 0.0f, 0.0f), 0);
    EXPECT_EQ(get_index_from_id("ALPHA", 1, &index, 0.0f, 0.0f), 0);
    EXPECT_EQ(index, 9);

    // a flight-plan entry by latitude and longitude needs no search
    for (const char* id : {"", "ANY", "ALPHA", "N47W122"}) {
        index = 9;
        EXPECT_EQ(get_index_from_id(id, 13, &index, 0.0f, 0.0f), 1);
        EXPECT_EQ(index, 0);
    }
}

class RegionDeathTest : public RegionTest {};

TEST_F(RegionDeathTest, UnknownCustomFileTypeWithAPackageIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::remove("Error.out");
    stl.custom_scene_path = "/app/Custom Scenery:Alps:";
    std::string rel = "x", abs;
    EXPECT_EXIT(
        {
            if (xer.is_open()) xer.close();
            rel_abs_custom_file_path(7, &rel, &abs, 1);
        },
        testing::ExitedWithCode(3), "Bad get_custom_file type!");
    // The shutdown that follows may add its own lines after the alert's.
    EXPECT_THAT(read_file("Error.out"), ::testing::StartsWith("file: HL_MATH_FUN, line: 247\nBad get_custom_file type!\n\n\n\n"));
}

}  // namespace
