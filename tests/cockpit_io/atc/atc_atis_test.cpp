// The terminal information broadcast and the background chatter.
#include "tests/cockpit_io/atc/atc_fixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "records/rec_atm.h"
#include "sim/sim_weather.h"

namespace {

// Checks the exact wording of the airport broadcast and of random controller calls by capturing
// the spoken texts. The broadcast tests set weather, time and field data in shared globals, then
// compare the text from atis(), which swaps the random letter for a fixed one so that whole
// sentences can be compared. The chatter tests draw hundreds or thousands of random calls,
// clearing the text timeout and the capture before each draw, and hold each result against what
// its flags, height or clock position allow.
class AtcAtis : public AtcTest {
protected:
    void SetUp() override
    {
        AtcTest::SetUp();
        vec_nav.clear();
        vec_apt[0].rwy = {atc_rwy("27L", 270.0f, 2000.0f)};
        set_wind(270.0f, 12.0f);
    }
    // The broadcast, with the random information letter put back to "bravo"
    // after checking that both mentions of it agree.
    std::string atis(int apt = 0)
    {
        snd_calls.clear();
        get_ATIS(apt);
        const std::vector<std::string> said = spoken();
        // Anything but exactly one text comes back as a marker with the count, which then shows in
        // the failure message.
        if (said.size() != 1) return "<" + std::to_string(said.size()) + " texts>";
        const std::string& s = said[0];
        // The letter lies between " information " (13 characters) and the next ". ", which is
        // where the 13 in the substr calls comes from.
        const size_t a = s.find(" information "), b = s.find(". ", a == std::string::npos ? 0 : a);
        const std::string tail = " you have ";
        // Searched from the end, because the closing sentence carries the second mention of the
        // letter.
        const size_t c = s.rfind(tail);
        if (a == std::string::npos || b == std::string::npos || c == std::string::npos || s.back() != '.')
            return "<no letter> " + s;
        const std::string letter = s.substr(a + 13, b - a - 13);
        if (s.substr(c + tail.size()) != letter + ".") return "<letters differ> " + s;
        // The middle piece runs from the ". " after the first letter through " you have ", so
        // everything except the two letters is kept as spoken.
        return s.substr(0, a + 13) + "bravo" + s.substr(b, c + tail.size() - b) + "bravo.";
    }
};

TEST_F(AtcAtis, ClearDay)
{
    EXPECT_EQ(atis(),
              "Kingsfield information bravo. 14 hundred zooloo weather. Sky clear visibility 10. "
              "Temperature 15 dewpoint 10. Wind 2 7 0 at 12, altimeter 2992. Arriving and departing "
              "runway 2 7 left. Advise on initial contact you have bravo.");
    // One second before midnight, 86399 s: the hour has to be cut down to 23, as rounding would
    // give 24.
    mnw.zulu_time = 23.0f * 3600.0f + 59.0f * 60.0f + 59.0f;
    EXPECT_NE(atis().find(" 23 hundred zooloo weather. "), std::string::npos);
}

// The field lies at 100 m, so a height spoken over sea level instead of over the field would miss
// every row. Low bases go to the nearest 100 ft (975 and 1049 both give 1000), while 12300 gives
// 12500, a 500 ft step. A layer of type 0 is left out even when it has a height.
TEST_F(AtcAtis, CloudHeightsAboveTheFieldAndCoverage)
{
    vec_apt[0].h = 100.0f;
    struct Case {
        int type0;
        float ft0;
        int type1;
        float ft1;
        const char* sky;
    };
    const Case cases[] = {
        {2, 800.0f, 0, 0.0f, "Sky conditions 800 scattered visibility"},
        {1, 975.0f, 0, 0.0f, "Sky conditions 1000 scattered visibility"},
        {3, 1049.0f, 0, 0.0f, "Sky conditions 1000 scattered visibility"},
        {5, 12300.0f, 0, 0.0f, "Sky conditions 12500 overcast visibility"},
        {4, 3040.0f, 5, 9960.0f, "Sky conditions 3000 broken 10000 overcast visibility"},
        {0, 3000.0f, 4, 5000.0f, "Sky conditions 5000 broken visibility"},
        {7, 2000.0f, 0, 0.0f, "Sky conditions 2000visibility"},
    };
    for (const Case& c : cases) {
        atm.cld_type[0] = c.type0;
        atm.cld_type[1] = c.type1;
        // The table holds feet above the field; the base is stored in metres above sea level,
        // hence the conversion and the added 100.
        atm.base_h_MSL[0] = 100.0f + c.ft0 / con.mtrstoft;
        atm.base_h_MSL[1] = 100.0f + c.ft1 / con.mtrstoft;
        EXPECT_NE(atis().find(std::string("weather. ") + c.sky), std::string::npos) << c.sky << "\n"
                                                                                    << atis();
    }
}

TEST_F(AtcAtis, VisibilityTemperatureAndPrecipitation)
{
    // the float visibility whose nautical miles are exactly 0.9
    float v = 0.9f / con.mtrstonm;
    // Walks one float at a time towards the value whose product is exactly 0.9f, since the plain
    // division may miss it by a rounding step. The limit of 64 steps ends the search if no such
    // float is met, and the assertion below then stops the test.
    for (int i = 0; i < 64 && v * con.mtrstonm != 0.9f; i++)
        v = std::nextafter(v, v * con.mtrstonm > 0.9f ? 0.0f : 1e9f);
    ASSERT_EQ(v * con.mtrstonm, 0.9f);
    atm.vis_rep = v;
    EXPECT_NE(atis().find("Sky clear R V R 5500. Temperature"), std::string::npos) << atis();
    // The very next float above the limit must switch from runway visual range to miles. At the
    // limit itself 0.9 nm is about 5468 ft, spoken as 5500.
    atm.vis_rep = std::nextafter(v, 1e9f);
    EXPECT_NE(atis().find("Sky clear visibility 1. Temperature"), std::string::npos) << atis();

    // 2 degrees less per 1000 ft of field elevation; -0.5 is said as 0
    atm.vis_rep = 10000.0f;
    // Solves for a field elevation of 7750 ft: 7.75 times 2 degrees is 15.5, and 15 - 15.5 = -0.5.
    // The text must not say "-0" or "-1".
    vec_apt[0].h = 15.5f / (2.0f * con.mtrstoft * 0.001f);
    EXPECT_NE(atis().find(". Temperature 0 dewpoint 10. "), std::string::npos) << atis();
}

TEST_F(AtcAtis, RealWeatherReplacesTheSimulatorsAndNamesSnowOrRain)
{
    const std::string saved = app_path;
    // Joining an empty name gives the path its trailing separator. The report file is written to
    // the current folder, so app_path has to point there while the test runs.
    app_path = (std::filesystem::current_path() / "").string();
    apt_hash.clear();
    // Ties the station key to airport index 0, so that the KKGF report belongs to Kingsfield.
    apt_hash[METAR_station_key(vec_apt[0].apt_id)] = 0;
    atm.use_rwz = 1;
    struct Case {
        const char* report;
        const char* part;
    };
    // The wind from 090 turns the field round: its one strip is set up as 27L, so the runway in
    // use becomes the opposite end, 09 right. The M before a temperature means minus, so M01 is
    // spoken as -1.
    const Case cases[] = {
        {"KKGF 140853Z 09020KT 2SM -SN OVC008 M01/M02 A2992", " 8 hundred zooloo weather. Sky conditions 800 overcast"},
        {"KKGF 140853Z 09020KT 2SM -SN OVC008 M01/M02 A2992", "800 overcast visibility 2, snow. Temperature -1"},
        {"KKGF 140853Z 09020KT 2SM RA OVC008 05/02 A3010", ", rain. Temperature 5 dewpoint 2. Wind 0 9 0 at 20, altimeter 3010"},
        {"KKGF 140853Z 09020KT 2SM RA OVC008 05/02 A3010", "runway 0 9 right"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the report is complete on
        // disk before atis() asks for it. Opening it again also drops the previous case's report.
        std::ofstream("metar.rwz", std::ios::binary) << c.report << "\n";
        const std::string s = atis();
        EXPECT_NE(s.find(c.part), std::string::npos) << c.report << "\n"
                                                     << s;
    }
    // The file, the hash and app_path outlast the test body, so they are put back for the tests
    // that follow.
    std::filesystem::remove("metar.rwz");
    apt_hash.clear();
    app_path = saved;
}

// Reports give the wind's true direction, pilots fly a magnetic one: the
// broadcast says the report's wind with the variation (12 degrees east, as
// around Ontario), across north; a report without a wind group leaves the
// weather's own magnetic wind as it was.
TEST_F(AtcAtis, ReportedWindIsSpokenMagneticBesideItsReport)
{
    const std::string saved = app_path;
    app_path = (std::filesystem::current_path() / "").string();
    apt_hash.clear();
    apt_hash[METAR_station_key(vec_apt[0].apt_id)] = 0;
    atm.use_rwz = 1;
    env.mag_var = -12.0f;  // magnetic = true + variation
    // This wind is already magnetic. The last case must speak it as 250; applying the variation to
    // it would give 238, spoken as 240.
    set_wind(250.0f, 12.0f);
    struct Case {
        const char* report;
        const char* wind;
    };
    // Direction plus variation, wrapped into the circle and rounded to 10: 270 - 12 = 258 gives
    // 260, 360 - 12 = 348 gives 350, and 5 - 12 = -7 becomes 353, also 350.
    const Case cases[] = {
        {"KKGF 251853Z 27012KT 10SM CLR 18/06 A3002", "Wind 2 6 0 at 12,"},
        {"KKGF 251853Z 36015KT 10SM CLR 18/06 A3002", "Wind 3 5 0 at 15,"},
        {"KKGF 251853Z 00508KT 10SM CLR 18/06 A3002", "Wind 3 5 0 at 8,"},
        {"KKGF 251853Z 18010KT 10SM CLR 18/06 A3002", "Wind 1 7 0 at 10,"},
        {"KKGF 251853Z 10SM CLR 18/06 A3002", "Wind 2 5 0 at 12,"},
    };
    for (const Case& c : cases) {
        std::ofstream("metar.rwz", std::ios::binary) << c.report << "\n";
        const std::string s = atis();
        EXPECT_NE(s.find(c.wind), std::string::npos) << c.report << "\n" << s;
    }
    std::filesystem::remove("metar.rwz");
    apt_hash.clear();
    app_path = saved;
}

using AtcChatter = AtcTest;

TEST_F(AtcChatter, NothingWhileATextShows)
{
    stl.verbal_timeout = mnw.real_time + 0.5f;
    // Calls are random, so one silent try would prove little; fifty with both flags on must all
    // stay silent.
    for (int i = 0; i < 50; i++) EXPECT_EQ(make_random_call(1, 1), 0);
    EXPECT_TRUE(spoken().empty());
}

TEST_F(AtcChatter, TrafficVectorsOnlyBelowTwentyThousandFeet)
{
    // Exactly on the limit, in metres: 20000 ft itself already counts as too high for traffic
    // vectors.
    flt[0].dob_y = 20000.0 / con.mtrstoft;
    int silent = 0;
    for (int i = 0; i < 400; i++) {
        stl.verbal_timeout = 0.0f;
        snd_calls.clear();
        // The result 1 marks a call to us other than a hand-off, so 0 is expected here although
        // the first argument allows calls to us.
        EXPECT_EQ(make_random_call(1, 0), 0);
        if (spoken().empty()) silent++;
        else EXPECT_EQ(spoken()[0].find("heading"), std::string::npos) << spoken()[0];
    }
    EXPECT_GT(silent, 0);
}

TEST_F(AtcChatter, VectorOffsetsStayClearOfTheNoseAndMatchTheClock)
{
    flt[0].psi_mag_act = 0.0f;
    // the headings (step 10) each clock position can come with; an offset
    // within -19 ... 19 would give 350, 360 or 010
    struct Clock {
        const char* where;
        const char* turn;
        std::vector<std::string> headings;
    };
    // The turn leads away from the traffic: left for 12 and 1 o'clock, right for 10 and 11. With
    // our heading at 0, 330 is an offset of -30 and 020 one of +20.
    const Clock clocks[] = {
        {"12 o-clock.", "left", {"3 2 0", "3 3 0"}},
        {"1 o-clock.", "left", {"3 3 0", "3 4 0"}},
        {"10 o-clock.", "right", {"0 2 0", "0 3 0"}},
        {"11 o-clock.", "right", {"0 3 0", "0 4 0", "0 5 0"}},
    };
    int seen[4] = {};
    for (int i = 0; i < 2000; i++) {
        stl.verbal_timeout = 0.0f;
        snd_calls.clear();
        make_random_call(0, 0);
        const std::vector<std::string> said = spoken();
        const size_t t = said.empty() ? std::string::npos : said[0].find("turn ");
        if (t == std::string::npos) continue;
        // "turn <side> heading d d d vectors around a <type> at your <clock>"
        const std::string& s = said[0];
        // " heading " has 9 characters and "d d d" has 5, so the next phrase must begin 14 after
        // h. This pins the heading to three spoken digits before it is cut out.
        const size_t h = s.find(" heading ", t), v = s.find(" vectors around a ", t), at = s.find(" at your ", t);
        ASSERT_TRUE(h != std::string::npos && v == h + 14 && at != std::string::npos) << s;
        const std::string side = s.substr(t + 5, h - t - 5), heading = s.substr(h + 9, 5), where = s.substr(at + 9);
        bool matched = false;
        for (int k = 0; k < 4; k++) {
            if (where != clocks[k].where) continue;
            matched = true;
            seen[k]++;
            EXPECT_EQ(side, clocks[k].turn) << said[0];
            EXPECT_NE(std::find(clocks[k].headings.begin(), clocks[k].headings.end(), heading),
                      clocks[k].headings.end())
                << said[0];
        }
        // A clock position outside the table, such as 2 o'clock, fails here instead of being
        // passed over.
        EXPECT_TRUE(matched) << said[0];
    }
    // Each row must have come up at least once, otherwise its checks would have passed without
    // being run.
    for (int k = 0; k < 4; k++) EXPECT_GT(seen[k], 0) << clocks[k].where;
}

TEST_F(AtcChatter, HandOffsToUsWaitForTheCheckIn)
{
    struct Case {
        int can_be_us, can_change_frq;
        bool may_be_us;
    };
    const Case cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        // Each case starts from the same random state, so a failure can be repeated.
        hl_rand_set_state(5);
        int to_us = 0, handoffs = 0;
        for (int i = 0; i < 3000; i++) {
            stl.verbal_timeout = 0.0f;
            // A hand-off to us sets this flag, so it is cleared before each draw to show what that
            // one call did.
            atc.waiting_new_frq = 0;
            snd_calls.clear();
            const int r = make_random_call(c.can_be_us, c.can_change_frq);
            const std::vector<std::string> said = spoken();
            if (said.empty()) continue;
            const bool us = said[0].rfind("Kestrel one two three alpha bravo ", 0) == 0;
            if (said[0].find("contact center") != std::string::npos) {
                handoffs++;
                // 118.00 ... 134.95 in steps of 0.05: "1 b c point d e."
                const std::string f = said[0].substr(said[0].find("contact center on ") + 18);
                ASSERT_EQ(f.size(), 16u) << said[0];
                // The digits sit at fixed places: "1 2 4 point 3 5." has 2 at index 2 and 4 at
                // index 4, giving 100 + 20 + 4 = 124.
                const int mhz = 100 + 10 * (f[2] - '0') + (f[4] - '0');
                EXPECT_TRUE(f[0] == '1' && mhz >= 118 && mhz <= 134) << said[0];
                EXPECT_EQ(f.substr(5, 7), " point ") << said[0];
                EXPECT_TRUE(f[12] >= '0' && f[12] <= '9' && (f[14] == '0' || f[14] == '5') && f[15] == '.')
                    << said[0];
                // A hand-off returns 0 even when it is meant for us; the waiting flag, not the
                // result, tells that a check-in is due.
                EXPECT_EQ(r, 0);
                EXPECT_EQ(atc.waiting_new_frq, us ? 1 : 0) << said[0];
                to_us += us;
            } else {
                EXPECT_EQ(atc.waiting_new_frq, 0);
                EXPECT_EQ(r, us ? 1 : 0) << said[0];
                if (!c.can_be_us) {
                    EXPECT_FALSE(us) << said[0];
                }
            }
        }
        EXPECT_GT(handoffs, 0);
        // Hand-offs to us need both flags. With the second one off they still occur, but go to
        // other aircraft.
        EXPECT_EQ(to_us > 0, c.may_be_us) << c.can_be_us << c.can_change_frq;
    }
}

}  // namespace
