// The airport database: headers, rows, the simulator's conversions and
// checks beside the companion programs' as-read values, apt_hash, and the
// writer.
#include <cstring>
#include <sstream>

#include "tests/world/navdb_test_support.h"

namespace {

std::string apt_file(const std::string& version, const std::string& body)
{
    return "I\n" + version + " Test credit\n" + body + "99\n";
}

// A version-715 runway row of the given number, length and width in feet.
std::string rwy_row(const std::string& num, const char* len = "5000", const char* width = "150",
                    const char* tail = "1 0 3 0.25 1")
{
    // After the lighting code 111111, tail holds surface, shoulder, markings, roughness and
    // dis_left, in that order. Each of the two numbers before the width packs two lengths in feet,
    // the whole part for one end and the four decimals for the other: 0.0300 is 0 ft at one end
    // and 300 ft at the far end.
    return std::string("10  47.000000 -122.000000 ") + num + " 160.000 " + len + "   0.0300   0.0000 " +
           width + " 111111 " + tail + "\n";
}

class AptTest : public NavdbTest {
protected:
    // Replaces the Earth airport file and reads it back through the empty path, which makes IO_apt
    // use the planet's own file. The result is IO_apt's own 1 or 0. A test that expects a fatal
    // alert, or wants to rule one out, has to wrap the call in alert_of.
    int read(const std::string& bytes, int mode = 0)
    {
        put(earth("apt.dat"), bytes);
        return IO_apt(mode, "");
    }
};

// The same body follows each head, so a difference in the outcome comes from the header. The tower
// row carries flag 1 throughout, and version 703 must still leave twr_vis at 0.
TEST_F(AptTest, HeadersAndVersions)
{
    // The tower-visible flag exists only in version 715.
    const std::string body = "1 100 1 0 KAAA Alpha\n" + rwy_row("16") + "14 47.1 -122.1 50 1 Tower Viewpoint\n";
    struct Case {
        std::string head;
        int accepted;
        int twr_vis;
    };
    // 7150 passes as 715, so a further digit does not spoil the match. The last head has no line
    // end, so the body runs on from it: "71" and "1 100 1 0 KAAA Alpha" join into a version line
    // that starts with 711, which is refused.
    const Case cases[] = {
        {"I\n715 c\n", 1, 1},
        {"A\n715 c\n", 1, 1},
        {"I\n7150 c\n", 1, 1},
        {"I\r\n\r\n715 c\r\n", 1, 1},
        {"I\n703 c\n", 1, 0},
        {"I\n714 c\n", 0, 0},
        {"X\n715 c\n", 0, 0},
        {"I\n71", 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.head);
        // Mode 2 appends to vec_apt, so airports left over from the case before would upset the
        // sizes checked below.
        clear_databases();
        vec_apt.push_back(zero_apt);  // mode 2 keeps what is held when it refuses the file
        vec_apt[0].rwy.push_back(zero_rwy);
        EXPECT_EQ(read(k.head + body + "99\n", 2), k.accepted);
        // An accepted file adds its one airport behind the held one, giving 2 and putting the new
        // airport at index 1. A refused file must leave the held one alone, giving 1.
        ASSERT_EQ(vec_apt.size(), k.accepted ? 2u : 1u);
        if (k.accepted) {
            EXPECT_EQ(vec_apt[1].twr_vis, k.twr_vis);
        }
    }
    clear_databases();
    // For mode 2 a missing file is an ordinary failure with result 0, while for mode 0 it raises
    // the fatal alert of the next test. Mode 7 also returns 0 and adds nothing.
    EXPECT_EQ(IO_apt(2, dir_ + "/missing.dat"), 0);
    EXPECT_EQ(IO_apt(7, ""), 0);
    EXPECT_TRUE(vec_apt.empty());
}

TEST_F(AptTest, PlanetFileOfAnotherVersionIsFatal)
{
    // The same version 714 that mode 2 turns down with a plain 0 must stop the program in mode 0,
    // because the planet's own airport file is then unusable.
    put(earth("apt.dat"), "I\n714 c\n99\n");
    const auto alert = alert_of([] { IO_apt(0, ""); });
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->c1_, "I am unable to access the airport data file!");
    EXPECT_EQ(alert->c2_, "The path I am looking at is as follows:");
    EXPECT_EQ(alert->c3_, earth("apt.dat"));
    EXPECT_EQ(alert->c4_, "");
    // This 703 is the alert's line_ value and has nothing to do with file version 703, which the
    // reader accepts.
    EXPECT_EQ(alert->line_, 703);

    // The path must now come from mar_path. The Earth file written above is still on disk and must
    // not be picked up in its place.
    env.planet = 1;  // no Mars file at all
    const auto missing = alert_of([] { IO_apt(0, ""); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->c3_, mar_path + "apt.dat");
}

TEST_F(AptTest, AirportRowsAndTheirElements)
{
    // The two rows ahead of the first airport are dropped without a message, since the test
    // expects a single message in the end and that one belongs to the long name. The two "xxx"
    // rows share a number on purpose: they are taxiway segments, for which the duplicate check
    // does not apply.
    const std::string body =
        "10 1 2 x 0 0 0 0 0 0 0 0 0 0 0\n"  // before any airport: dropped
        "15 1 2 0 Lost\n"
        "1    500 1 0 KSEAXYZ -Sea Tac  \n" +
        rwy_row("16L") + rwy_row("xxx") + rwy_row("xxx") +
        "15  47.1 -122.1 -90 Gate A\n"
        "15  47.2 -122.2 720 Gate B\n"
        "15  47.3 -122.3 360 Gate C\n"
        "19  47.5 -122.25 1 Windsock\n"
        "18  47.6 -122.6 3 Rotating Beacon\n"
        "14  47.7 -122.7 100 1 Tower Viewpoint\n"
        "50 12345 ATIS\n"
        "54 11870 SEA TWR\n"
        "54 11990 SEA TWR 2\n"
        "17 10 0 1 H1 " +
        std::string(5000, 'N') + "\n" + rwy_row("H1");
    // Takes away messages left by earlier reads, so that the list fetched after this read holds
    // its own messages and nothing else.
    navdb_take_left_out();
    int got = 0;
    // alert_of hands back the alert, not the result of the read, so the result leaves the lambda
    // through the captured variable got.
    ASSERT_FALSE(alert_of([&] { got = read(apt_file("715", body)); }));
    ASSERT_EQ(got, 1);
    // the name of 5000 characters is the one message, naming file and line
    const auto said = navdb_take_left_out();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0][0], "An airport name is too long and was cut!");
    EXPECT_EQ(said[0][1], earth("apt.dat") + ", line 18");
    EXPECT_EQ(said[0][2], "It has 5000 characters; the first 150 are kept.");
    EXPECT_EQ(said[0][3], "Airport: " + std::string(150, 'N'));
    EXPECT_EQ(copyright_apt, "Test credit");
    ASSERT_EQ(vec_apt.size(), 2u);
    const vec_apt_struct& a = vec_apt[0];
    EXPECT_EQ(a.apt_type, 1);
    EXPECT_STREQ(a.apt_id, "KSEAX");                        // cut to five characters
    EXPECT_EQ(a.apt_name, " Sea Tac  ");                    // a leading '-' becomes a blank
    EXPECT_EQ(vec_apt[1].apt_name, std::string(150, 'N'));  // a name of 5000 characters is cut
    // 500 ft times 0.3048 gives 152.4 m. The runway length and width below are converted the same
    // way: 5000 ft to 1524 m and 150 ft to 45.72 m.
    EXPECT_FLOAT_EQ(a.h, 152.4f);                           // feet to metres
    EXPECT_EQ(a.atc_twr, 1);
    ASSERT_EQ(a.rwy.size(), 3u);
    EXPECT_STREQ(a.rwy[0].num_str, "16L");
    EXPECT_FLOAT_EQ(a.rwy[0].len, 1524.0f);
    EXPECT_FLOAT_EQ(a.rwy[0].width, 45.72f);
    // Multiplying the packed number by 0.3048 would mix the two lengths it carries, so the 300 ft
    // held in its decimals would no longer come out right.
    EXPECT_FLOAT_EQ(a.rwy[0].disp, 0.03f);  // packed thresholds stay in feet
    EXPECT_EQ(a.rwy[0].code, 111111);
    // Surface code 1 from the row is held as texture number 162, by the table that
    // SurfaceCodesReadAndWrittenBack checks.
    EXPECT_EQ(a.rwy[0].surf_tex, 162);
    EXPECT_FLOAT_EQ(a.rwy[0].roughness, 0.25f);
    ASSERT_EQ(a.sta.size(), 3u);
    // Headings of starts are brought into range by whole turns: -90 becomes 270, and 720 comes
    // down to 360 and stops there. 360 is left as it is and does not become 0.
    EXPECT_FLOAT_EQ(a.sta[0].psi, 270.0f);
    EXPECT_FLOAT_EQ(a.sta[1].psi, 360.0f);
    EXPECT_FLOAT_EQ(a.sta[2].psi, 360.0f);
    EXPECT_EQ(a.sta[0].sta_name, "Gate A");
    ASSERT_EQ(a.soc.size(), 1u);
    EXPECT_EQ(a.soc[0].lit, 1);
    EXPECT_EQ(a.bcn_typ, 3);
    EXPECT_FLOAT_EQ(a.twr_hgt, 30.48f);
    EXPECT_EQ(a.twr_vis, 1);
    EXPECT_EQ(a.int_AWOS, 12345);
    EXPECT_EQ(a.str_AWOS, "ATIS");
    // Both rows have code 54. The second replaces the number and the text together, so the pair
    // always comes from one row.
    EXPECT_EQ(a.int_tower, 11990);  // a later row of a code wins
    EXPECT_EQ(a.str_tower, "SEA TWR 2");
    // the last airport got its default start at the first runway
    const vec_apt_struct& h = vec_apt[1];
    EXPECT_EQ(h.apt_type, 17);
    ASSERT_EQ(h.sta.size(), 1u);
    EXPECT_EQ(h.sta[0].sta_name, "Default");
    // The position is that of runway H1, but the heading is 0 and not the 160 degrees of the
    // runway row.
    EXPECT_FLOAT_EQ(h.sta[0].lat, 47.0f);
    EXPECT_FLOAT_EQ(h.sta[0].psi, 0.0f);
    // After the read these two hold the index of the last airport, 1 of two, and the index of its
    // last runway, 0 of one.
    EXPECT_EQ(apt_wrl, 1);
    EXPECT_EQ(rwy_wrl, 0);
}

TEST_F(AptTest, CompanionProgramsKeepFeetAndTheRowsAsRead)
{
    // The program number decides how the rows are stored. With the scenery editor, feet stay feet,
    // the leading '-' of the name stays, and no start is made up, so the values can go back to the
    // file unchanged.
    navdb_program = APP_SCENERY_EDITOR;
    // The width of 1.5 shows that fractions of a foot survive the reading. KBBB has no runway row,
    // which is accepted because no other airport follows it.
    const std::string body = "1 500 0 0 KAAA -Name\n" + rwy_row("16", "5000", "1.5") +
                             "14 47.1 -122.1 100 0 Tower Viewpoint\n"
                             "1 0 0 0 KBBB B\n";
    ASSERT_EQ(read(apt_file("715", body)), 1);
    ASSERT_EQ(vec_apt.size(), 2u);
    EXPECT_FLOAT_EQ(vec_apt[0].h, 500.0f);
    EXPECT_EQ(vec_apt[0].apt_name, "-Name");
    EXPECT_FLOAT_EQ(vec_apt[0].rwy[0].len, 5000.0f);
    EXPECT_FLOAT_EQ(vec_apt[0].rwy[0].width, 1.5f);
    EXPECT_FLOAT_EQ(vec_apt[0].twr_hgt, 100.0f);
    EXPECT_TRUE(vec_apt[0].sta.empty());  // no default start
}

TEST_F(AptTest, SurfaceCodesReadAndWrittenBack)
{
    // The index is the surface code and the entry is the texture number. Codes 0, 1 and 14 all
    // give 162, so the way back cannot tell them apart and answers 1 for the three of them. The
    // other codes return unchanged.
    const int tex[15] = {162, 162, 163, 164, 165, 166, 168, 169, 170, 171, 154, 155, 167, 177, 162};
    for (int code = 0; code <= 14; code++) {
        EXPECT_EQ(tex_with_code(code), tex[code]) << code;
        EXPECT_EQ(code_with_tex(tex[code]), code == 0 || code == 14 ? 1 : code) << code;
    }
    // A texture number outside the table gives surface code 0, which is also what the writer puts
    // out for it.
    EXPECT_EQ(code_with_tex(0), 0);
    EXPECT_EQ(code_with_tex(156), 0);
}

// These rows have no surface column. The surface is the millions of the lighting number: 2001234
// splits into surface 2, which is texture 163, and lighting code 1234.
TEST_F(AptTest, OldVersionsCarryTheSurfaceInTheLightingCode)
{
    struct Case {
        const char* version;
        const char* code_and_tail;
        int code;
        int tex;
        int markings;
        int shoulder;
    };
    // 9000000 gives surface 9, texture 171, with no lighting and markings 0 where the other rows
    // get 3. 123456 has no millions, and its texture is then 0, not the 162 that tex_with_code(0)
    // returns. Version 701 has one more column, the shoulder, and its 7 is cut to 2. In the
    // negative case the texture and markings are not compared, since the loop moves on before
    // that.
    const Case cases[] = {
        {"600", "2001234", 1234, 163, 3, 0},
        {"701", "2001234 7", 1234, 163, 3, 2},
        {"600", "9000000", 0, 171, 0, 0},
        {"600", "123456", 123456, 0, 3, 0},
        {"600", "-2000000", -2000000, 0, 3, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.version) + " " + k.code_and_tail);
        clear_databases();
        // a code no runway lights have leaves its rows out, in the companion
        // programs too, which keep them to write back
        const int program = navdb_program;
        // The unread list checked below is filled for the companion programs, so the negative case
        // runs as the scenery editor. The earlier program number is kept and put back on both ways
        // out of the loop body, or the next case would run as the wrong program.
        if (k.code < 0) navdb_program = APP_SCENERY_EDITOR;
        // A version 701 row needs a shoulder value after the lighting code, so the taxiway row
        // gets a 0 there. The 600 rows end at the lighting code.
        const std::string tail = std::string(k.version) == "701" ? " 0" : "";
        const std::string body = std::string("1 0 0 0 KAAA A\n10 1 2 16 0 100 0 0 50 ") + k.code_and_tail +
                                 "\n10 1 2 16 0 100 0 0 50 " + k.code_and_tail + "\n10 1 2 xab 0 100 0 0 50 0" +
                                 tail + "\n";
        ASSERT_EQ(read(apt_file(k.version, body)), 1);
        // Both rows numbered 16 carry the bad code and go to unread with their text. The "xab" row
        // has code 0, so it is the one that remains in rwy.
        if (k.code < 0) {
            ASSERT_EQ(vec_apt[0].rwy.size(), 1u);
            EXPECT_EQ(vec_apt[0].unread.size(), 2u);
            navdb_program = program;
            continue;
        }
        // Two runways numbered 16 at one airport are kept here, although the same thing in a 715
        // file is fatal in the simulator.
        ASSERT_EQ(vec_apt[0].rwy.size(), 3u);  // duplicates are not looked for
        const vec_rwy_struct& r = vec_apt[0].rwy[0];
        EXPECT_EQ(r.code, k.code);
        EXPECT_EQ(r.surf_tex, k.tex);
        EXPECT_EQ(r.markings, k.markings);
        EXPECT_EQ(r.shoulder, k.shoulder);
        // The old rows have no columns for roughness and dis_left, so the reader supplies them:
        // 0.5 for the roughness, and a dis_left of 1 for a numbered runway but 0 for a number that
        // starts with x.
        EXPECT_FLOAT_EQ(r.roughness, 0.5f);
        EXPECT_EQ(r.dis_left, 1);
        EXPECT_EQ(vec_apt[0].rwy[2].dis_left, 0);  // a taxiway segment
        navdb_program = program;
    }
}

TEST_F(AptTest, ValuesBroughtIntoRange)
{
    struct Case {
        const char* tail;
        int shoulder;
        int markings;
        float roughness;
        int dis_left;
    };
    // Out-of-range values are moved to the nearest limit and the row is kept. The shoulder runs
    // from 0 to 2, markings from 0 to 3, roughness from 0 to 1, and dis_left is 0 or 1. The first
    // case mostly goes over the top and the second mostly under the bottom, so between them both
    // ends are covered.
    const Case cases[] = {
        {"1 7 -1 1.5 2", 2, 0, 1.0f, 1},
        {"1 -3 9 -0.2 -1", 0, 3, 0.0f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tail);
        clear_databases();
        ASSERT_EQ(read(apt_file("715", "1 0 0 0 KAAA A\n" + rwy_row("16", "5000", "150", k.tail))), 1);
        const vec_rwy_struct& r = vec_apt[0].rwy[0];
        EXPECT_EQ(r.shoulder, k.shoulder);
        EXPECT_EQ(r.markings, k.markings);
        EXPECT_EQ(r.roughness, k.roughness);
        EXPECT_EQ(r.dis_left, k.dis_left);
    }
}

TEST_F(AptTest, FatalChecksOfTheSimulator)
{
    struct Case {
        std::string body;
        std::string line1;
        std::string line4;
        int line;
    };
    // Runway numbers hold three characters, so 16LX is cut to 16L and counts as a duplicate of it.
    // The comparison is made on the stored number, not on the text in the file.
    const Case cases[] = {
        {"1 0 0 0 KAAA Alpha\n" + rwy_row("16L") + rwy_row("16L"), "Oops!", "You better delete the dup runways!", 774},
        {"1 0 0 0 KAAA Alpha\n" + rwy_row("16L") + rwy_row("16LX"), "Oops!", "You better delete the dup runways!", 774},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line1);
        clear_databases();
        put(earth("apt.dat"), apt_file("715", k.body));
        const auto alert = alert_of([] { IO_apt(0, ""); });
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->c1_, k.line1);
        EXPECT_EQ(alert->c4_, k.line4);
        EXPECT_STREQ(alert->file_, "IO_ENV");
        EXPECT_EQ(alert->line_, k.line);
    }
    // an airport without any runway row, another following: the scenery
    // editor, which writes the file back, stops; the simulator leaves that
    // airport out with a message naming it, and reads on
    const std::string garbled = "1 0 0 0 KAAA Alpha\n1X" + rwy_row("16").substr(2) + "1 0 0 0 KBBB Bravo\n" +
                                rwy_row("16");
    clear_databases();
    navdb_program = APP_SCENERY_EDITOR;
    put(earth("apt.dat"), apt_file("715", garbled));
    const auto editor = alert_of([] { IO_apt(0, ""); });
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->c1_, "Airport found with no runways!");
    EXPECT_EQ(editor->c4_, "Alpha");
    EXPECT_EQ(editor->line_, 715);
    navdb_program = APP_SIMULATOR;
    clear_databases();
    // Clears out messages from the earlier reads before the simulator's turn, so that the count of
    // one below is exact.
    navdb_take_left_out();
    put(earth("apt.dat"), apt_file("715", garbled));
    ASSERT_FALSE(alert_of([] { IO_apt(0, ""); }));
    const auto said = navdb_take_left_out();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0][0], "Airport found with no runways!");
    // rfind with position 0 can match at the start only, so this checks that the text begins with
    // the path and leaves the line number after it open.
    EXPECT_EQ(said[0][1].rfind(earth("apt.dat"), 0), 0u) << said[0][1];
    EXPECT_EQ(said[0][3], "Airport: Alpha");
    ASSERT_EQ(vec_apt.size(), 1u);
    EXPECT_STREQ(vec_apt[0].apt_id, "KBBB");
    EXPECT_EQ(apt_hash.count(apt_hash_key("KAAA")), 0u);
    // Bravo gets index 0, not 1. Alpha must be gone from vec_apt before the next airport is
    // numbered, or the hash would point at the wrong entry.
    EXPECT_EQ(apt_hash.at(apt_hash_key("KBBB")), 0);

    // accepted: 16 beside 16L, two taxiway segments, and a last airport
    // without runways (which gets no default start)
    clear_databases();
    // accepted too: the same number at the next airport
    const std::string ok = "1 0 0 0 KAAA Alpha\n" + rwy_row("16") + rwy_row("16L") + rwy_row("xxx") + rwy_row("xxx") +
                           "1 0 0 0 KCCC Charlie\n" + rwy_row("16") + "1 0 0 0 KBBB Bravo\n";
    ASSERT_EQ(read(apt_file("715", ok)), 1);
    EXPECT_EQ(vec_apt[0].rwy.size(), 4u);
    EXPECT_EQ(vec_apt[1].rwy.size(), 1u);
    EXPECT_TRUE(vec_apt[2].sta.empty());
}

// Rows no airport can have are left out, one message each naming the file
// and the line; the rest is read as usual. An airport that loses all its
// runways goes with them.
TEST_F(AptTest, AbsurdRowsLeftOutWithOneMessageEach)
{
    const std::string runway = rwy_row("06");
    // Builds a row for runway 24, while the good runway of the test is 06, so a row that is kept
    // cannot set off the duplicate check.
    auto with = [](const char* psi, const char* len, const char* disp, const char* blast, const char* width) {
        return std::string("10  47.000000 -122.000000 24 ") + psi + " " + len + " " + disp + " " + blast + " " +
               width + " 111111 1 0 3 0.25 1\n";
    };
    // Kept cases stand next to refused ones to show roughly where the limits lie, without fixing
    // them exactly: length 39000 passes and 59999 does not, width 900 passes and 4999 does not.
    // Pads of 0.6000 mean 6000 ft at the far end of a 5000 ft runway and are refused, while
    // 1000.1000 means 1000 ft at each end and fits.
    struct Case {
        const char* what;
        std::string row;
        const char* says;  // null: kept
    } const cases[] = {
        {"blast pads of 99999", with("160.000", "5000", "0.0000", "99999.99999", "150"), "blast pads"},
        {"a stopway past the far end", with("160.000", "5000", "0.0000", "0.6000", "150"), "blast pads"},
        {"pads within the runway", with("160.000", "5000", "0.0000", "1000.1000", "150"), nullptr},
        {"thresholds past the runway", with("160.000", "5000", "6000.0000", "0.0000", "150"), "displaced"},
        {"heading nan", with("nan", "5000", "0.0000", "0.0000", "150"), "heading"},
        {"heading 6752", with("6752", "5000", "0.0000", "0.0000", "150"), "heading"},
        {"heading -1", with("-1", "5000", "0.0000", "0.0000", "150"), "heading"},
        {"heading 360", with("360", "5000", "0.0000", "0.0000", "150"), nullptr},
        {"length 0", with("160.000", "0", "0.0000", "0.0000", "150"), "length"},
        {"length 0.5", with("160.000", "0.5", "0.0000", "0.0000", "150"), "length"},
        {"width 0", with("160.000", "5000", "0.0000", "0.0000", "0"), "width"},
        {"width 1e6", with("160.000", "5000", "0.0000", "0.0000", "1000000"), "width"},
        {"length 59999", with("160.000", "59999", "0.0000", "0.0000", "150"), "length"},
        {"width 4999", with("160.000", "5000", "0.0000", "0.0000", "4999"), "width"},
        {"a dry lake's 39000 by 900", with("160.000", "39000", "0.0000", "0.0000", "900"), nullptr},
        {"at 0, 0", "10  0.000000 0.000000 24 160.000 5000 0.0000 0.0000 150 111111 1 0 3 0.25 1\n", "position"},
        {"lighting 999999", "10  47.000000 -122.000000 24 160.000 5000 0.0000 0.0000 150 999999 1 0 3 0.25 1\n",
         "lighting"},
        {"lighting -1", "10  47.000000 -122.000000 24 160.000 5000 0.0000 0.0000 150 -1 1 0 3 0.25 1\n", "lighting"},
        {"lighting 468468", "10  47.000000 -122.000000 24 160.000 5000 0.0000 0.0000 150 468468 1 0 3 0.25 1\n",
         nullptr},
        {"surface 99", "10  47.000000 -122.000000 24 160.000 5000 0.0000 0.0000 150 245245 99 0 3 0.25 1\n",
         "surface"},
        {"surface 14", "10  47.000000 -122.000000 24 160.000 5000 0.0000 0.0000 150 245245 14 0 3 0.25 1\n",
         nullptr},
        {"latitude 95", "10  95.000000 -122.000000 24 160.000 5000 0.0000 0.0000 150 111111 1 0 3 0.25 1\n", "globe"},
        {"beacon nan nan", "18 nan nan 1 Rotating Beacon\n", "beacon"},
        {"beacon kind 99", "18  47.6 -122.6 99 Rotating Beacon\n", "kind"},
        {"beacon kind 5", "18  47.6 -122.6 5 Rotating Beacon\n", nullptr},
        {"windsock at 95", "19  95.0 -122.25 1 Windsock\n", "windsock"},
        {"windsock at longitude 500", "19  47.5 500 1 Windsock\n", "windsock"},
        {"tower at longitude 500", "14  47.7 500 100 1 Tower Viewpoint\n", "tower"},
        {"tower 1e9 ft high", "14  47.7 -122.7 1000000000 1 Tower Viewpoint\n", "tower viewpoint height"},
        {"tower -50 ft high", "14  47.7 -122.7 -50 1 Tower Viewpoint\n", "tower viewpoint height"},
        {"tower 440 ft high", "14  47.7 -122.7 440 1 Tower Viewpoint\n", nullptr},
        {"start at latitude -91", "15  -91 -122.1 90 Gate A\n", "start"},
        // a runway row garbled: it is read within its line, so that no
        // value of it is taken for a row, nor one of the next row for it
        {"a runway row cut short", "10  47.000000 -122.000000 24 160.000 5000\n", "5 values"},
        {"a runway row with a value twice",
         "10  47.000000 -122.000000 24 160.000 5000 5000 0.0000 0.0000 150 111111 1 0 3 0.25 1\n", "15 values"},
        {"a runway row that lost its line end",
         "10  47.000000 -122.000000 24 160.000 5000 0.0000 0.0000 150 111111 1 0 3 0.25 1 19  47.5 -122.25 1 "
         "Windsock\n",
         "19 values"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clear_databases();
        navdb_take_left_out();
        // line 3 is the airport, 4 its good runway, 5 the row, 6 the next airport
        put(earth("apt.dat"), apt_file("715", "1 0 0 0 KAAA Alpha\n" + runway + k.row + "1 0 0 0 KBBB Bravo\n" + runway));
        ASSERT_FALSE(alert_of([] { IO_apt(0, ""); }));
        const auto said = navdb_take_left_out();
        ASSERT_EQ(vec_apt.size(), 2u);
        const vec_apt_struct& a = vec_apt[0];
        // A kept row that starts with "10 " is a second runway beside 06. A kept beacon or tower
        // row leaves the count at 1.
        const size_t runways = k.row.rfind("10 ", 0) == 0 ? 2u : 1u;
        if (!k.says) {
            EXPECT_TRUE(said.empty());
            EXPECT_EQ(a.rwy.size(), runways);
            continue;
        }
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0][0], "A row of an airport file makes no sense and was left out!");
        EXPECT_EQ(said[0][1], earth("apt.dat") + ", line 5");
        // For garbled runway rows the message counts the values after the row code. A whole row
        // has 14. The row cut short has 5, the one with its length twice has 15, and the one
        // joined to a windsock row has 14 plus 5, which is 19.
        EXPECT_NE(said[0][2].find(k.says), std::string::npos) << said[0][2];
        EXPECT_EQ(said[0][3], "Airport: Alpha");
        // the rest as it was
        EXPECT_EQ(a.rwy.size(), 1u);
        EXPECT_STREQ(a.rwy[0].num_str, "06");
        // A refused row must not leave part of itself behind. A beacon refused for its kind must
        // not set bcn_typ, and the same goes for the windsock and the tower.
        EXPECT_EQ(a.bcn_typ, 0);
        EXPECT_TRUE(a.soc.empty());
        EXPECT_FLOAT_EQ(a.twr_lat, 0.0f);
        EXPECT_EQ(a.sta.size(), 1u) << "the default start only";
        EXPECT_EQ(vec_apt[1].rwy.size(), 1u);
    }

    // the number of a row left out stays free for a good one; an airport
    // whose only runway is left out goes, and the next keeps its key
    clear_databases();
    // Both rows of Alpha are numbered 24. The first is refused for its heading before it can claim
    // the number, so the second raises no duplicate alert. Charlie has just the row of length 0
    // and disappears with it.
    put(earth("apt.dat"),
        apt_file("715", "1 0 0 0 KAAA Alpha\n" + with("nan", "5000", "0.0000", "0.0000", "150") +
                            with("160.000", "5000", "0.0000", "0.0000", "150") + "1 0 0 0 KCCC Charlie\n" +
                            with("160.000", "0", "0.0000", "0.0000", "150") + "1 0 0 0 KBBB Bravo\n" + runway));
    ASSERT_FALSE(alert_of([] { IO_apt(0, ""); }));
    // One message for each of the two rows. Charlie's removal adds no third, unlike an airport
    // that had no runway row from the start.
    EXPECT_EQ(navdb_take_left_out().size(), 2u);
    ASSERT_EQ(vec_apt.size(), 2u);
    EXPECT_STREQ(vec_apt[0].rwy[0].num_str, "24");
    EXPECT_STREQ(vec_apt[1].apt_id, "KBBB");
    EXPECT_EQ(apt_hash.count(apt_hash_key("KCCC")), 0u);
    // Bravo is third in the file but second in vec_apt, and the hash has to follow vec_apt.
    EXPECT_EQ(apt_hash.at(apt_hash_key("KBBB")), 1);

    // the companion programs read with the same checks and name the same
    // rows, invent nothing from them, and keep their text: the file they
    // write back is the one they read, the rows left out where they stood
    clear_databases();
    navdb_program = APP_SCENERY_EDITOR;
    const std::string kept = apt_file("715", "\n 1      0 0 0 KAAA Alpha\n" +
                                                 with("nan", "0", "0.0000", "99999.99999", "0") +
                                                 "10  47.000000 -122.000000 24 160.000 5000\n"
                                                 "18 47.6 -122.6 99 Rotating Beacon\n"
                                                 "\n 1      0 0 0 KBBB Bravo\n" +
                                                 rwy_row("06") + rwy_row("24") + "15 -91 -122.1 90 Gate A\n");
    navdb_take_left_out();
    int got = 0;
    ASSERT_FALSE(alert_of([&] { got = read(kept); }));
    ASSERT_EQ(got, 1);
    const auto said = navdb_take_left_out();
    ASSERT_EQ(said.size(), 4u);
    const char* lines[4] = {", line 5", ", line 6", ", line 7", ", line 12"};
    for (int k = 0; k < 4; k++) EXPECT_EQ(said[std::size_t(k)][1], earth("apt.dat") + lines[k]);
    ASSERT_EQ(vec_apt.size(), 2u) << "nothing is invented from a row left out";
    // Alpha has no runway that could be read and another airport follows, yet the editor raises no
    // alert. That alert is for an airport without runway rows, and here the rows exist in unread.
    EXPECT_TRUE(vec_apt[0].rwy.empty()) << "an airport whose runway rows were left out stays, to be written back";
    EXPECT_EQ(vec_apt[0].bcn_typ, 0);
    EXPECT_EQ(vec_apt[0].unread.size(), 3u);
    ASSERT_EQ(vec_apt[1].rwy.size(), 2u);
    EXPECT_TRUE(vec_apt[1].sta.empty());
    const std::string out = dir_ + "/written.dat";
    ASSERT_EQ(IO_apt(1, out), 1);
    // The runway rows have two blanks after the 10, where a freshly formatted row has three, as
    // WriterRowsByteForByte shows. Equality therefore means that rows nobody changed go out with
    // the text they were read with.
    EXPECT_EQ(read_file(out), kept);
    // an edit changes its own rows only, and writes the rows it could not
    // read where they stood
    std::memcpy(vec_apt[1].rwy[0].num_str, "07", 3);
    vec_apt[0].apt_name = "Alpha Field";
    ASSERT_EQ(IO_apt(1, out), 1);
    const auto lines_of = [](const std::string& text) {
        std::vector<std::string> v;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    };
    const std::vector<std::string> was = lines_of(kept), now = lines_of(read_file(out));
    ASSERT_EQ(was.size(), now.size()) << read_file(out);
    std::vector<int> changed;
    for (std::size_t k = 0; k < was.size(); k++)
        if (was[k] != now[k]) changed.push_back(int(k) + 1);
    EXPECT_EQ(changed, (std::vector<int>{4, 10})) << read_file(out);
    EXPECT_EQ(now[3], " 1      0 0 0 KAAA Alpha Field");
    EXPECT_NE(now[9].find(" 07 "), std::string::npos) << now[9];
}

TEST_F(AptTest, HashKeyIsTheFirstFourBytesAndTheFirstAirportKeepsIt)
{
    // The first character goes into the lowest byte, the next into the one above it. A shorter
    // name leaves the upper bytes 0, so "AB" has a key of its own and an empty name gives 0.
    EXPECT_EQ(apt_hash_key("KSEA"), int32_t('K' | 'S' << 8 | 'E' << 16 | 'A' << 24));
    EXPECT_EQ(apt_hash_key("AB"), int32_t('A' | 'B' << 8));
    EXPECT_EQ(apt_hash_key(""), 0);
    // ABCDE and ABCDX agree in their first four characters, so three airports make two keys. The
    // value under a key is the index in vec_apt: 0 for First, which came before Second, and 2 for
    // Short.
    const std::string body = "1 0 0 0 ABCDE First\n" + rwy_row("1") + "1 0 0 0 ABCDX Second\n" + rwy_row("1") +
                             "1 0 0 0 AB Short\n" + rwy_row("1");
    ASSERT_EQ(read(apt_file("715", body)), 1);
    ASSERT_EQ(apt_hash.size(), 2u);
    EXPECT_EQ(apt_hash.at(apt_hash_key("ABCD")), 0);
    EXPECT_EQ(apt_hash.at(apt_hash_key("AB")), 2);
    // a second file appends and only inserts keys not yet present
    put("more.dat", apt_file("715", "1 0 0 0 ABCD Third\n" + rwy_row("1") + "1 0 0 0 WXYZ Fourth\n" + rwy_row("1")));
    ASSERT_EQ(IO_apt(2, dir_ + "/more.dat"), 1);
    EXPECT_EQ(vec_apt.size(), 5u);
    EXPECT_EQ(apt_hash.at(apt_hash_key("ABCD")), 0);
    EXPECT_EQ(apt_hash.at(apt_hash_key("WXYZ")), 4);
}

TEST_F(AptTest, LineEndsAndShortRows)
{
    // CR LF reads like LF: the LF left after a number reads as a row code 0.
    std::string lf = "1 10 0 0 KAAA Alpha\n" + rwy_row("16") + "19 1 2 1 Windsock\n";
    std::string crlf;
    // Puts a CR before each LF, in the header and the end line as well. The last value of the
    // runway row, dis_left, then stands right before a CR and must still be read as 1.
    for (char ch : apt_file("715", lf)) {
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    ASSERT_EQ(read(crlf), 1);
    ASSERT_EQ(vec_apt.size(), 1u);
    EXPECT_EQ(vec_apt[0].rwy.size(), 1u);
    EXPECT_EQ(vec_apt[0].rwy[0].dis_left, 1);
    EXPECT_EQ(vec_apt[0].soc.size(), 1u);

    // "99" after a blank does not end the reading; rows after an end line are
    // never read; a last airport file without a line end stops at its end.
    clear_databases();
    // Runway 17 comes after the indented 99 and is read, and runway 18 comes after the real end
    // line and is not, which makes two.
    ASSERT_EQ(read("I\n715 c\n1 0 0 0 KAAA A\n" + rwy_row("16") + " 99\n" + rwy_row("17") + "99\n" + rwy_row("18")), 1);
    EXPECT_EQ(vec_apt[0].rwy.size(), 2u);
    clear_databases();
    // The file stops in the middle of a row, with no text, line end or end line. The frequency
    // read up to that point must still be stored.
    ASSERT_EQ(read("I\n715 c\n1 0 0 0 KAAA A\n" + rwy_row("16") + "54 11870"), 1);
    EXPECT_EQ(vec_apt[0].int_tower, 11870);
}

TEST_F(AptTest, WriterRowsByteForByte)
{
    copyright_apt = "Made here";
    vec_apt.push_back(zero_apt);
    // a refers into vec_apt and r below into a.rwy, so neither vector may grow while its reference
    // is in use.
    vec_apt_struct& a = vec_apt.back();
    a.apt_type = 1;
    a.h = 433.0f;
    a.atc_twr = 5;  // flags other than 0 and 1 are written as 1
    std::strcpy(a.apt_id, "KSEA");
    a.apt_name = "Seattle";
    a.rwy.push_back(zero_rwy);
    vec_rwy_struct& r = a.rwy.back();
    r.lat = 47.5f;
    r.lon = -122.25f;
    std::strcpy(r.num_str, "16L");
    r.psi_true = 160.5f;
    r.len = 9000;
    // Carries 250 ft for one end and 300 ft for the other. The writer needs four decimals for it,
    // 250.0300, or the second length would be lost.
    r.disp = 250.03f;
    r.width = 150;
    r.code = 111111;
    r.surf_tex = 999;  // outside the table: surface code 0
    r.markings = 3;
    r.roughness = 0.25f;
    r.dis_left = 1;
    a.sta.push_back({47.25f, -122.5f, 90.0f, "Ramp"});
    a.soc.push_back({47.5f, -122.25f, 1});
    // A latitude this close to 0 counts as no viewpoint at all, even though the longitude is set.
    a.twr_lat = 0.005f;  // no viewpoint: not written
    a.twr_lon = -122.0f;
    // A float cannot hold 47.1 exactly, so six decimals print it as 47.099998, and the longitude
    // as -122.099998. The expected text has these digits for that reason.
    a.bcn_lat = 47.1f;
    a.bcn_lon = -122.1f;
    a.bcn_typ = 1;
    a.int_ground = 12190;
    a.str_ground = "GND";
    a.int_tower = 0;  // no frequency: not written
    a.str_tower = "TWR";
    ASSERT_EQ(IO_apt(1, ""), 1);
    // Also fixes the order within an airport: runways, starts, windsocks, beacon, then
    // frequencies. The height, length and width go out as the numbers held, with no conversion.
    EXPECT_EQ(read_file(earth("apt.dat")),
              "I\n715 Made here\n"
              "\n"
              " 1    433 1 0 KSEA Seattle\n"
              "10   47.500000  -122.250000 16L 160.500  9000  250.0300    0.0000  150   111111  0 0 3 0.25 1\n"
              "15   47.250000  -122.500000  90.00 Ramp\n"
              "19   47.500000  -122.250000 1 Windsock\n"
              "18   47.099998  -122.099998 1 Rotating Beacon\n"
              "53 12190 GND\n"
              "99\n");
    // The writer builds the file under this name beside the old one, so after a successful save
    // nothing may be left there.
    EXPECT_FALSE(std::filesystem::exists(earth("apt.dat.new")));

    vec_apt.clear();
    // With no airports the file is just the header and the end line. The blank line belongs to an
    // airport and is missing here.
    ASSERT_EQ(IO_apt(1, dir_ + "/empty.dat"), 1);
    EXPECT_EQ(read_file(dir_ + "/empty.dat"), "I\n715 Made here\n99\n");
}

TEST_F(AptTest, WrittenFileReadsBackAndAFailedSaveKeepsTheOldFile)
{
    // The editor holds feet in memory and writes the same numbers, so the values before and after
    // can be compared directly.
    navdb_program = APP_SCENERY_EDITOR;
    const std::string body = "1 500 1 1 KAAA Alpha field\n" + rwy_row("16L") + rwy_row("xxx", "300", "40", "13 2 0 0.50 0") +
                             "15 47.1 -122.1 90 Gate\n19 47.5 -122.25 0 Windsock\n14 47.7 -122.7 100 1 Tower Viewpoint\n"
                             "51 12280 CTAF\n16 0 0 0 SEA Seaplane\n" +
                             rwy_row("W1");
    ASSERT_EQ(read(apt_file("715", body)), 1);
    // A full copy, because clear_databases empties vec_apt before the second read.
    const std::vector<vec_apt_struct> before = vec_apt;
    ASSERT_EQ(IO_apt(1, ""), 1);
    clear_databases();
    ASSERT_EQ(IO_apt(0, ""), 1);
    ASSERT_EQ(vec_apt.size(), before.size());
    for (std::size_t i = 0; i < before.size(); i++) {
        EXPECT_STREQ(vec_apt[i].apt_id, before[i].apt_id);
        EXPECT_EQ(vec_apt[i].apt_name, before[i].apt_name);
        EXPECT_EQ(vec_apt[i].h, before[i].h);
        ASSERT_EQ(vec_apt[i].rwy.size(), before[i].rwy.size());
        for (std::size_t k = 0; k < before[i].rwy.size(); k++) {
            EXPECT_STREQ(vec_apt[i].rwy[k].num_str, before[i].rwy[k].num_str);
            // Surface 13 of the taxiway row is held as texture 177 and has to be turned back into
            // 13 on the way out, so this checks both directions of the table.
            EXPECT_EQ(vec_apt[i].rwy[k].surf_tex, before[i].rwy[k].surf_tex);
            EXPECT_EQ(vec_apt[i].rwy[k].code, before[i].rwy[k].code);
            EXPECT_FLOAT_EQ(vec_apt[i].rwy[k].disp, before[i].rwy[k].disp);
        }
        EXPECT_EQ(vec_apt[i].sta.size(), before[i].sta.size());
        EXPECT_EQ(vec_apt[i].soc.size(), before[i].soc.size());
        EXPECT_EQ(vec_apt[i].twr_vis, before[i].twr_vis);
        EXPECT_EQ(vec_apt[i].int_unicom, before[i].int_unicom);
    }

    // the new file cannot be created beside the old one: the old one stays
    const std::string old_bytes = read_file(earth("apt.dat"));
    // A directory with the name of the new file prevents a file of that name from being opened,
    // which makes the save fail before the old file is touched.
    std::filesystem::create_directories(earth("apt.dat.new"));
    // Catches what the failed save prints to stderr, to keep the test log quiet. The text is
    // dropped and not checked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(IO_apt(1, ""), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(read_file(earth("apt.dat")), old_bytes);
}

}  // namespace
