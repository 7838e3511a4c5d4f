// The words of ATC calls: phonetic spelling, headings, frequencies, the
// altimeter, wind reports, call signs and the runway phrase.
#include "tests/cockpit_io/atc/atc_fixture.h"

#include <cmath>

namespace {

using AtcPhrases = AtcTest;

// Runs the phrase builders on tables of inputs and compares the text word for word. The builders
// write through a string pointer: some replace what it holds and others append, so several rows
// start from a non-empty string to tell the two apart. Builders with a random result are called in
// a loop and checked for form instead of exact words. The runway phrase also depends on the shared
// airport, localizer and wind state, which its test sets before each call.
TEST_F(AtcPhrases, PhoneticWordsAndCharactersWithoutOne)
{
    struct Case {
        char c;
        const char* before;
        const char* after;
    };
    // A character with a word replaces the old content, as '0' turns "old" into "zero". One
    // without a word, lower-case letters included, leaves the string untouched.
    const Case cases[] = {
        {'A', "", "alpha"},
        {'9', "", "niner"},
        {'X', "", "x ray"},
        {'0', "old", "zero"},
        {'a', "kept", "kept"},
        {'-', "kept", "kept"},
        {' ', "kept", "kept"},
        {'Z', "x", "zooloo"},
    };
    for (const Case& c : cases) {
        std::string s = c.before;
        get_phonetic(c.c, &s);
        EXPECT_EQ(s, c.after) << "'" << c.c << "'";
    }
}

TEST_F(AtcPhrases, HeadingsWrapRoundAndSayThreeSixtyForNorth)
{
    struct Case {
        int h, step;
        const char* said;
    };
    // Headings are brought into one circle and rounded to the nearest step, halves upward: by tens
    // 274 gives 270 and 275 gives 280. A result of 0 is spoken as 360, so 358 by fives is "3 6 0".
    const Case cases[] = {
        {0, 10, "3 6 0"},
        {358, 5, "3 6 0"},
        {352, 5, "3 5 0"},
        {-5, 1, "3 5 5"},
        {725, 1, "0 0 5"},
        {274, 10, "2 7 0"},
        {275, 10, "2 8 0"},
        {-360, 10, "3 6 0"},
    };
    for (const Case& c : cases) {
        std::string s = "heading ";
        app_heading_string(&s, c.h, c.step);
        EXPECT_EQ(s, std::string("heading ") + c.said) << c.h << " step " << c.step;
    }
}

TEST_F(AtcPhrases, FrequenciesAndSquawkCodes)
{
    struct Case {
        int f1, f2;
        const char* said;
    };
    // The last two rows overflow their leading place: 11 hundreds in 1180 and 15 tens in 150 are
    // both spoken as 0.
    const Case cases[] = {
        {118, 5, "1 1 8 point 0 5"},
        {134, 95, "1 3 4 point 9 5"},
        {1180, 30, "0 8 0 point 3 0"},
        {121, 150, "1 2 1 point 0 0"},
    };
    for (const Case& c : cases) {
        std::string s;
        app_freq(&s, c.f1, c.f2);
        EXPECT_EQ(s, c.said) << c.f1 << " " << c.f2;
    }
    // Codes are random, hence the loop. Seven characters are four digits with blanks between, so
    // the digits sit at even positions, each from 0 to 7.
    for (int i = 0; i < 200; i++) {
        std::string s;
        app_squawk(&s);
        ASSERT_EQ(s.size(), 7u) << s;
        for (int k = 0; k < 4; k++) EXPECT_TRUE(s[2 * k] >= '0' && s[2 * k] <= '7') << s;
    }
}

TEST_F(AtcPhrases, AltimeterInHundredthsOrAreaQnhInMillibars)
{
    std::string s;
    app_altimeter_string(&s, 29.92f);
    EXPECT_EQ(s, "altimeter 2992");

    // the millibar setting against the standard conversion, 33.8639 hPa per inch
    con.metric_press = 1;
    // "area QNH " is nine characters long, so the number starts at index 9. The tolerance of 1 mb
    // leaves room for a whole-number setting.
    for (int hundredths = 2800; hundredths <= 3100; hundredths++) {
        const float inhg = (float)hundredths / 100.0f;
        std::string q;
        app_altimeter_string(&q, inhg);
        ASSERT_EQ(q.rfind("area QNH ", 0), 0u) << q;
        const int mb = std::stoi(q.substr(9));
        EXPECT_LE(std::fabs((float)mb - inhg * 33.8639f), 1.0f) << inhg;
    }
}

TEST_F(AtcPhrases, WindReports)
{
    struct Case {
        int dir, spd, var, gust;
        const char* said;
    };
    // Below 5 kt no direction is given. Variation is a half-width, 270 with 30 giving 240 to 300,
    // and gust is added to the steady speed, 15 with 10 giving 25. Directions go to the nearest
    // ten: 5 is spoken as 010, and its limits 345 and 25 become 350 and 030.
    const Case cases[] = {
        {270, 0, 0, 0, "Wind calm"},
        {270, 3, 0, 1, "Wind light and variable"},
        {270, 4, 30, 0, "Wind light and variable"},
        {90, 5, 0, 0, "Wind 0 9 0 at 5"},
        {270, 15, 10, 5, "Wind 2 7 0 at 15"},  // gust 5 and variation 10 left out
        {270, 15, 30, 10, "Wind shear alert. Wind 2 7 0 at 15 variable 2 4 0 to 3 0 0 gust 25"},
        {5, 20, 20, 0, "Wind 0 1 0 at 20 variable 3 5 0 to 0 3 0"},
    };
    for (const Case& c : cases) {
        std::string s;
        app_wind_string(&s, c.dir, c.spd, c.var, c.gust);
        EXPECT_EQ(s, c.said) << c.dir << "/" << c.spd << " var " << c.var << " gust " << c.gust;
    }
}

TEST_F(AtcPhrases, CallSignsSpellAllButTheFirstCharacter)
{
    struct Case {
        const char* tail;
        const char* said;
    };
    const Case cases[] = {
        {"", "Kestrel "}, {"N", "Kestrel "}, {"N123AB", "Kestrel one two three alpha bravo "}, {"N 1a", "Kestrel one  "},  // blank skipped; a lower-case letter gives an empty word
    };
    for (const Case& c : cases) {
        // strcpy stops at its terminator, so without the clearing the end of "N123AB" would still
        // lie behind "N 1a".
        std::memset(veh[0].tailnum, 0, sizeof(veh[0].tailnum));
        std::strcpy(veh[0].tailnum, c.tail);
        std::string s = "whatever was there";
        start_command_string(&s, 1);
        EXPECT_EQ(s, c.said) << c.tail;
    }
    // other traffic: appended, four words each followed by a blank
    for (int i = 0; i < 100; i++) {
        std::string s = "X ";
        start_command_string(&s, 0);
        ASSERT_EQ(s.rfind("X ", 0), 0u);
        int words = 0;
        // Each word ends in a blank, so counting blanks counts words.
        for (char ch : s.substr(2)) words += ch == ' ';
        // "x ray" carries a blank of its own
        const size_t xr = s.find("x ray");
        EXPECT_EQ(words - (xr == std::string::npos ? 0 : 1), 4) << s;
        EXPECT_EQ(s.back(), ' ');
    }
}

TEST_F(AtcPhrases, AircraftTypesByAltitude)
{
    const char* const jets[] = {"Lear", "Citation", "Boeing", "Airbus"};
    const char* const small[] = {"152", "172", "Warrior", "Archer", "Arrow"};
    // The type is drawn at random, so many draws are needed. 10000 ft itself already belongs to
    // the jets' side.
    for (int i = 0; i < 300; i++) {
        std::string hi, lo;
        app_rand_plane(&hi, 10000.0f);
        app_rand_plane(&lo, 9999.0f);
        for (const char* s : small) EXPECT_EQ(hi.find(s), std::string::npos) << hi;
        for (const char* j : jets) EXPECT_EQ(lo.find(j), std::string::npos) << lo;
    }
}

TEST_F(AtcPhrases, RunwayPhraseNamesTheEndAndTurnsTheSuffixAround)
{
    // With no localizer in the list the wind alone decides which end is in use.
    vec_nav.clear();
    struct Case {
        const char* num;
        float psi;
        float wind_from;
        const char* said;
    };
    const Case cases[] = {
        {"09L", 90.0f, 90.0f, "runway 0 9 left"},
        {"09L", 90.0f, 270.0f, "runway 2 7 right"},
        {"09R", 90.0f, 270.0f, "runway 2 7 left"},
        {"36C", 0.0f, 180.0f, "runway 1 8 center"},
        {"04", 40.0f, 40.0f, "runway 0 4"},
    };
    for (const Case& c : cases) {
        // A single runway leaves only the end open: wind from 270 on 09L gives the reciprocal, 27,
        // and left becomes right.
        vec_apt[0].rwy.assign(1, atc_rwy(c.num, c.psi, 2000.0f));
        set_wind(c.wind_from, 10.0f);
        std::string s;
        app_current_rway_string(&s, 0, 0);
        EXPECT_EQ(s, c.said) << c.num << " wind " << c.wind_from;
    }
}

}  // namespace
