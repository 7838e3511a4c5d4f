// Damaged rows of the navaid, fix and airway files: each is read within its
// own line, left out with one message naming the file and the line, and the
// rows around it are read as if it were not there. The scenery editor writes
// the file back as it was.
#include "aviora_paths.h"
#include "tests/world/navdb_test_support.h"

namespace navdb_rows_test {
namespace {

class NavdbRowsTest : public NavdbTest {};

struct damage {
    const char* file;   // "nav.dat", "fix.dat" or "awy.dat"
    const char* what;
    std::string row;    // put on line 4, between two good rows
    const char* says;   // in the message's third line
};

// Line 3 and 5 are good rows; the damaged one is line 4.
std::string navdb_file_with(const damage& k)
{
    const std::string file = k.file;
    if (file == "nav.dat")
        return "I\n740 Made here\n"
               "2   40.000000   -83.000000    900.0      379    25    0.00  AAA Alpha NDB\n" +
               k.row + "\n" +
               "2   40.100000   -83.100000    950.0      382    25    0.00  BUK Buckeye NDB\n"
               "99\n";
    if (file == "fix.dat") return "I\n600 Version\n40.0 -83.0 ALPHA\n" + k.row + "\n40.1 -83.1 BUCKY\n99\n";
    return "I\n640 Version\nAAA 40.0 -83.0 BBB 40.5 -83.5 1 50 180 V1\n" + k.row +
           "\nBBB 40.5 -83.5 CCC 41.0 -84.0 2 180 450 J2\n99\n";
}

const std::string kLong(300000, 'x');

const damage kDamages[] = {
    {"nav.dat", "cut short", "2   40.050000   -83.050000    900.0", "too few values"},
    {"nav.dat", "latitude 999", "2  999.000000   -83.050000    900.0      380    25    0.00  BAD Bad NDB", "off the globe"},
    {"nav.dat", "latitude 95", "2   95.000000   -83.050000    900.0      380    25    0.00  BAD Bad NDB", "off the globe"},
    {"nav.dat", "longitude -181", "2   40.050000  -181.000000    900.0      380    25    0.00  BAD Bad NDB", "off the globe"},
    {"nav.dat", "frequency nan", "2   40.050000   -83.050000    900.0      nan    25    0.00  BAD Bad NDB", "no whole number"},
    {"nav.dat", "latitude nan", "2   nan   -83.050000    900.0      380    25    0.00  BAD Bad NDB", "no number"},
    {"nav.dat", "a row of 300000 characters", "2 40.05 -83.05 900.0 380 25 0.00 BAD " + kLong, "a line of 300037"},
    {"nav.dat", "frequency INT_MIN", "2   40.050000   -83.050000    900.0 -2147483648 25 0.00  BAD Bad NDB", "frequency"},
    {"nav.dat", "type INT_MIN", "-2147483648 40.05 -83.05 900.0 380 25 0.00 BAD Bad NDB", "navaid type"},
    {"nav.dat", "frequency past 32 bits", "2 40.05 -83.05 900.0 99999999999 25 0.00 BAD Bad NDB", "no whole number"},
    {"nav.dat", "elevation 1e39", "2 40.05 -83.05 1e39 380 25 0.00 BAD Bad NDB", "no number"},
    {"nav.dat", "elevation of 40 digits", "2 40.05 -83.05 " + std::string(40, '9') + " 380 25 0.00 BAD Bad NDB",
     "elevation"},
    {"nav.dat", "range 1e6", "2 40.05 -83.05 900.0 380 1000000 0.00 BAD Bad NDB", "range"},
    {"nav.dat", "angle 1e30", "3 40.05 -83.05 900.0 11000 40 " + std::string("1") + std::string(30, '0') + " BAD Bad VOR",
     "angle"},
    {"nav.dat", "a line \"99 \" in the middle", "99 ", "too few values"},
    {"fix.dat", "cut short", "40.05", "too few values"},
    {"fix.dat", "latitude 95", "95.0 -83.05 BADFX", "off the globe"},
    {"fix.dat", "longitude nan", "40.05 nan BADFX", "no number"},
    {"fix.dat", "a row of 300000 characters", "40.05 -83.05 " + kLong, "a line of 300013"},
    {"awy.dat", "cut short", "AAA 40.0 -83.0 BBB 40.5", "too few values"},
    {"awy.dat", "an end at latitude 999", "AAA 40.0 -83.0 BBB 999 -83.5 1 50 180 V9", "off the globe"},
    {"awy.dat", "a level nan", "AAA 40.0 -83.0 BBB 40.5 -83.5 nan 50 180 V9", "no whole number"},
};

// The two good rows around the damaged one, as they would be read alone.
void expect_both_good_rows(const std::string& file)
{
    if (file == "nav.dat") {
        ASSERT_EQ(vec_nav.size(), 2u);
        EXPECT_EQ(vec_nav[0].nav_name, "Alpha NDB");
        EXPECT_EQ(vec_nav[1].nav_name, "Buckeye NDB");
        EXPECT_STREQ(vec_nav[1].nav_id, "BUK");
        EXPECT_EQ(vec_nav[1].frq, 382);
        EXPECT_FLOAT_EQ(vec_nav[1].lat, 40.1f);
        EXPECT_EQ(nav_hash.count(382), 1u);
    } else if (file == "fix.dat") {
        ASSERT_EQ(vec_fix.size(), 2u);
        EXPECT_STREQ(vec_fix[1].fix_name, "BUCKY");
        EXPECT_FLOAT_EQ(vec_fix[1].lon, -83.1f);
    } else {
        ASSERT_EQ(vec_awy.size(), 2u);
        EXPECT_EQ(vec_awy[0].awy_name, "V1");
        EXPECT_EQ(vec_awy[1].awy_name, "J2");
        EXPECT_EQ(vec_awy[1].lohi, 2);
    }
}

int read_db(const std::string& file)
{
    if (file == "nav.dat") return IO_nav(0);
    if (file == "fix.dat") return IO_fix(0);
    return IO_awy(0);
}

TEST_F(NavdbRowsTest, ADamagedRowIsNamedOnceAndTheRowsAroundItAreKept)
{
    for (const damage& k : kDamages) {
        SCOPED_TRACE(std::string(k.file) + ": " + k.what);
        for (int program : {APP_SIMULATOR, APP_SCENERY_EDITOR}) {
            if (program == APP_SCENERY_EDITOR && std::string(k.file) != "nav.dat") continue;
            navdb_program = program;
            env.planet = 1;  // no carrier navaids in front
            clear_databases();
            navdb_take_left_out();
            const std::string bytes = navdb_file_with(k);
            put(mar_path + k.file, bytes);
            ASSERT_FALSE(alert_of([&] { ASSERT_EQ(read_db(k.file), 1); }));
            const auto said = navdb_take_left_out();
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0][0], "A row of a navigation data file makes no sense and was left out!");
            EXPECT_EQ(said[0][1], mar_path + k.file + ", line 4");
            EXPECT_NE(said[0][2].find(k.says), std::string::npos) << said[0][2];
            EXPECT_LE(said[0][3].size(), 80u) << "a long row is shown by its first characters";
            expect_both_good_rows(k.file);
            if (program != APP_SCENERY_EDITOR) continue;
            // saved unedited, the file is what it was: the row left out where it stood
            ASSERT_EQ(IO_nav(1), 1);
            EXPECT_EQ(read_file(mar_path + "nav.dat"), bytes);
            // read again, the same row is named again, once
            ASSERT_FALSE(alert_of([] { ASSERT_EQ(IO_nav(0), 1); }));
            EXPECT_EQ(navdb_take_left_out().size(), 1u);
        }
    }
}

// What the scenery editor's fields can hold at their ends is read, without
// a message: an editor's save is never refused by the next read.
TEST_F(NavdbRowsTest, ValuesAtTheEditorsFieldLimitsAreRead)
{
    navdb_program = APP_SCENERY_EDITOR;
    put(earth("nav.dat"), "I\n740 Made here\n"
                          "2  -90.000000   180.000000  99999.0    99999   999  999.99   AA Edge NDB\n"
                          "3   90.000000  -180.000000 -40000.0    11800     0 -999.99   BB Edge VOR\n"
                          "6   45.000000     0.000000      0.0    11090    10 9999359.00   CC Edge GS\n"
                          "7   45.000000     0.000000      0.0    75000     0    0.00 Edge OM\n"
                          "99\n");
    ASSERT_FALSE(alert_of([] { ASSERT_EQ(IO_nav(0), 1); }));
    EXPECT_TRUE(navdb_take_left_out().empty());
    ASSERT_EQ(vec_nav.size(), 4u);
    EXPECT_EQ(vec_nav[3].frq, 75000) << "a marker's frequency kept as the file gives it";
    EXPECT_FLOAT_EQ(vec_nav[2].psi_true, 9999359.0f);
}

// A file of many bad rows: the first ten are named each by its own
// message, the rest counted in one; every good row is read.
TEST_F(NavdbRowsTest, PastTenRowsLeftOutTheRestAreCountedInOneMessage)
{
    std::string body = "I\n600 Version\n";
    for (int k = 0; k < 25; k++) body += "95.0 -83.0 BAD\n40.0 -83.0 GOOD\n";
    put(earth("fix.dat"), body + "99\n");
    ASSERT_FALSE(alert_of([] { ASSERT_EQ(IO_fix(0), 1); }));
    EXPECT_EQ(vec_fix.size(), 25u);
    const auto said = navdb_take_left_out();
    ASSERT_EQ(said.size(), 11u);
    EXPECT_EQ(said[9][1], earth("fix.dat") + ", line 21");
    EXPECT_EQ(said[10][0], "Rows of a navigation data file make no sense and were left out!");
    EXPECT_EQ(said[10][1], earth("fix.dat"));
    EXPECT_EQ(said[10][2], "Besides the 10 rows named, 15 more rows of it were left out.");
}

// An edit changes its navaid's row only: the rows left out, before the
// first navaid and after another, stay where they stood.
TEST_F(NavdbRowsTest, TheEditorWritesRowsLeftOutInPlaceAfterAnEdit)
{
    navdb_program = APP_SCENERY_EDITOR;
    const std::string bad = "2   95.000000   -83.050000    900.0      380    25    0.00  BAD Bad NDB";
    put(earth("nav.dat"), "I\n740 Made here\n" + bad +
                              "\n2   40.000000   -83.000000    900.0      379    25    0.00  AAA Alpha NDB\n" + bad +
                              "\n2   40.125000   -83.125000    950.0      382    25    0.00  BUK Buckeye NDB\n99\n");
    ASSERT_FALSE(alert_of([] { ASSERT_EQ(IO_nav(0), 1); }));
    EXPECT_EQ(navdb_take_left_out().size(), 2u);
    ASSERT_EQ(vec_nav.size(), 2u);
    vec_nav[1].frq = 383;
    ASSERT_EQ(IO_nav(1), 1);
    EXPECT_EQ(read_file(earth("nav.dat")),
              "I\n740 Made here\n" + bad + "\n2   40.000000   -83.000000    900.0      379    25    0.00  AAA Alpha NDB\n" +
                  bad + "\n2   40.125000   -83.125000    950.0      383    25    0.00  BUK Buckeye NDB\n99\n");
}

// The bundled files hold no row the readers leave out: every row of each
// is read.
TEST_F(NavdbRowsTest, TheBundledFilesAreReadWhole)
{
    namespace fs = std::filesystem;
    const fs::path app = AVIORA_APP_DIR;
    if (!fs::exists(app / "Resources" / "Earth nav data" / "nav.dat")) GTEST_SKIP() << "no bundled databases";
    for (int planet : {0, 1}) {
        const fs::path from = app / "Resources" / (planet == 0 ? "Earth nav data" : "Mars nav data");
        env.planet = planet;
        navdb_take_left_out();
        for (const char* name : {"nav.dat", "fix.dat", "awy.dat"}) {
            SCOPED_TRACE(from / name);
            if (!fs::exists(from / name)) continue;
            fs::copy_file(from / name, (planet == 0 ? ear_path : mar_path) + name, fs::copy_options::overwrite_existing);
            // the rows between the header and the end line
            std::ifstream in(from / name);
            std::size_t rows = 0, line = 0;
            for (std::string l; std::getline(in, l); line++)
                if (line >= 2 && !l.empty() && l != "99") rows++;
            ASSERT_FALSE(alert_of([&] { ASSERT_EQ(read_db(name), 1); }));
            const std::size_t read = std::string(name) == "nav.dat"   ? vec_nav.size() - (planet == 0 ? 6u : 0u)
                                     : std::string(name) == "fix.dat" ? vec_fix.size()
                                                                      : vec_awy.size();
            EXPECT_EQ(read, rows);
            const auto said = navdb_take_left_out();
            EXPECT_TRUE(said.empty()) << said[0][1] << ": " << said[0][2] << " " << said[0][3];
        }
    }
}

}  // namespace
}  // namespace navdb_rows_test
