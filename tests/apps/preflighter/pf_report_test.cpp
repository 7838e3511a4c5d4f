// The briefing's texts: the request, the weather paragraphs from a report
// or from the weather as it stands, and the report and departure times.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/apps/preflighter/pf_test_support.h"

namespace {

// Each test sets up airports, trip settings and weather, has the briefing composed and compares
// the English text that comes out. PfTest empties the records and seeds the generator before a
// test, so a case states just what differs from a fresh start. make_the_report fills the four
// globals pf::req, pf::dep, pf::enr and pf::arr, while spit_a_field writes one place's paragraph
// into a string the test passes in. Airports must be in the database before either call, and the
// first one added is the departure. Alerts land in pf_alerts, which tests that brief several times
// must empty between rounds.
class PfReport : public PfTest {};

// Whether text is want with "{f}" and "{w}" standing for one filler and its
// wind opener.
bool pf_matches(const std::string& text, const std::string& want)
{
    // The two tables are read with one index, so row f of one goes with row f of the other. A text
    // that mixes "Ah, " with "OK, " fails, although both phrases are in the tables.
    static const char* const fillers[5] = {"Ah, ", "Let's see, ", "Let's see here, ", "OK... ", "Lemme see here... "};
    static const char* const winds[5] = {"Now for the winds... ", "Let's check the winds... ", "OK, ",
                                         "For the winds... ", "Let's see what the wind is doing... "};
    // The draw isn't known to the caller, so each of the five pairs is tried and one exact match
    // of the whole text is enough.
    for (int f = 0; f < 5; f++) {
        std::string w = want;
        // Just the first "{f}" is replaced, and 3 is the length of the token. A wanted text
        // without the token is compared as it stands.
        std::size_t at = w.find("{f}");
        if (at != std::string::npos) w.replace(at, 3, fillers[f]);
        at = w.find("{w}");
        if (at != std::string::npos) w.replace(at, 3, winds[f]);
        if (w == text) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The request
// ---------------------------------------------------------------------------

TEST_F(PfReport, RequestTimeEnrouteNameAndTail)
{
    struct cse {
        const char* what;
        // The departure latitude is fixed at 45 in the loop, so a case gives the other three
        // coordinates.
        float lat2, lon1, lon2, vcruise;
        const char* name;
        const char* tail;
        // It ends in "at " because the altitude follows directly. A case without an estimate is
        // left with that word alone.
        std::string middle;  // the request between the route and the altitude
    };
    const std::string from = " zulu, ";
    // The expected hours are distance over speed plus 0.6: one degree of latitude is 60 nm, at 120
    // kt 0.5 h, giving 1.1. The second case has 236 nm at 100 kt, 2.36 + 0.6 = 2.96, said as 3.0.
    // Across the 180th meridian the longitudes are one degree apart, not 359, and 45 nm at 45 kt
    // gives 1.6. At 1 kt or 0 kt the estimate is left out.
    const cse cases[] = {
        {"1 degree at 120 kt", 46.0f, -122.0f, -122.0f, 120.0f, "untitled.acf", "N123",
         "estimating 1.1 hours enroute at "},
        {"2.96 h rounds to 3.0", 45.0f + 236.0f / 60.0f, -122.0f, -122.0f, 100.0f, "untitled.acf", "N123",
         "estimating 3.0 hours enroute at "},
        {"same place", 45.0f, -122.0f, -122.0f, 120.0f, "untitled.acf", "N123", "estimating 0.6 hours enroute at "},
        {"no aircraft", 46.0f, -122.0f, -122.0f, 1.0f, "untitled.acf", "N123", "at "},
        {"across the 180th meridian", 45.0f, 179.5f, -179.5f, 45.0f, "untitled.acf", "N123",
         "estimating 1.6 hours enroute at "},
        {"empty tail number", 46.0f, -122.0f, -122.0f, 0.0f, "Cub.acf", "", "at "},
        {"extension only at the end", 46.0f, -122.0f, -122.0f, 0.0f, "my.acf.plane", "N9", "at "},
        {"upper-case extension", 46.0f, -122.0f, -122.0f, 0.0f, "Bonanza.ACF", "N9", "at "},
        {"neither tail number nor aircraft", 46.0f, -122.0f, -122.0f, 0.0f, "untitled.acf", "", "at "},
        {"an aircraft named with a vowel", 46.0f, -122.0f, -122.0f, 0.0f, "Airvan.acf", "", "at "},
    };
    // the untitled aircraft of a fresh start is no aircraft named, an empty
    // tail number no call sign
    const char* opening[] = {"Hello, this is N123, planning", "Hello, this is N123, planning",
                             "Hello, this is N123, planning", "Hello, this is N123, planning",
                             "Hello, this is N123, planning", "Hello, this is a Cub, planning",
                             "Hello, this is N9, a my.acf.plane, planning", "Hello, this is N9, a Bonanza, planning",
                             "Hello, I am planning", "Hello, this is an Airvan, planning"};
    // k walks opening in step with cases, so a case that is added, dropped or moved needs the same
    // change in opening.
    int k = 0;
    for (const cse& c : cases) {
        // Both resets are needed in each round: the first empties the texts, the weather and the
        // stored report time, the second makes room for the new pair of airports at indices 0 and
        // 1, which arr_sel counts on.
        reset_program();
        clear_databases();
        add_airport("KAAA", "Alpha Field", 45.0f, c.lon1);
        add_airport("KBBB", "Bravo Field", c.lat2, c.lon2);
        // The name is turned into a std::string because comparing two const char* would compare
        // addresses. Index 0 makes the departure its own destination, a distance of zero.
        stg.arr_sel = c.what == std::string("same place") ? 0 : 1;
        stg.Vcruise = c.vcruise;
        stg.alt = 5000.0f;
        std::snprintf(veh[0].name, sizeof veh[0].name, "%s", c.name);
        std::snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "%s", c.tail);
        make_the_report();
        const std::string arr_name = stg.arr_sel == 0 ? "Alpha Field" : "Bravo Field";
        // With no weather file there is no report time, so the departure is half an hour after
        // zero, 0030. The whole request is compared, which also pins the spaces and commas between
        // its parts.
        EXPECT_EQ(pf::req, std::string(opening[k]) + " a flight from Alpha Field to " + arr_name +
                               ". Estimated time of departure will be 0030" + from + c.middle +
                               "5000 feet, and requesting a standard.")
            << c.what;
        k++;
    }
}

TEST_F(PfReport, AltitudeIsTruncated)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f);
    // Rounding would give 12346, so the fraction .9 tells truncation from rounding.
    stg.alt = 12345.9f;
    make_the_report();
    EXPECT_NE(pf::req.find("at 12345 feet, and requesting a standard."), std::string::npos) << pf::req;
}

// ---------------------------------------------------------------------------
// Weather paragraphs from the weather as it stands (no report near)
// ---------------------------------------------------------------------------

TEST_F(PfReport, WeatherWordsFromTheStoredWeather)
{
    struct cse {
        const char* what;
        // A plain function pointer is enough since the lambdas capture nothing and write to
        // globals. It must run after the resets, which would otherwise wipe what it sets.
        void (*set)();
        // Pieces that must each appear somewhere in the paragraph. Their order isn't checked, and
        // words after a piece are left open, as with "visibility about a half-mile".
        std::vector<std::string> want;
    };
    // Whole miles are rounded, 1.4 to 1 and 1.6 to 2, while the short distances up to one mile
    // have wordings of their own. The pressure is inches times 100, so 29.92 reads 2992.
    const cse cases[] = {
        {"base 2960 ft",
         [] {
             // Type 5 is worded as overcast. The base is stored in metres, hence the factor, and
             // is said to the nearest hundred feet: 2960 becomes 3000.
             atm.cld_type[0] = 5;
             atm.base_h_MSL[0] = 2960.0f * con.fttomtrs;
         },
         {" is reporting skies 3000 overcast, "}},
        {"base 2940 ft",
         [] {
             // Together with the case before, this brackets the midpoint 2950: 2940 goes down to
             // 2900.
             atm.cld_type[0] = 4;
             atm.base_h_MSL[0] = 2940.0f * con.fttomtrs;
         },
         {" is reporting skies 2900 broken, "}},
        {"layer 0 empty, layer 1 overcast",
         [] {
             // Layer 0 keeps type 0 from the reset, so this shows that an empty first layer is
             // passed over and doesn't end the list. The visibility is still zero and is said as
             // not reported.
             atm.cld_type[1] = 5;
             atm.base_h_MSL[1] = 8000.0f * con.fttomtrs;
         },
         {"Alpha Field is reporting skies 8000 overcast, visibility not reported. "}},
        {"two layers, one without a word",
         [] {
             atm.cld_type[0] = 1;
             atm.base_h_MSL[0] = 1500.0f * con.fttomtrs;
             atm.cld_type[1] = 2;
             atm.base_h_MSL[1] = 9000.0f * con.fttomtrs;
         },
         {" is reporting skies 1500 scattered, 9000 , "}},
        {"no layers", [] {}, {" is reporting clear skies, "}},
        {"0.25 nm", [] { atm.vis_rep = 0.25f * con.nmtomtrs; }, {"visibility only one-quarter mile in haze. "}},
        {"0.5 nm", [] { atm.vis_rep = 0.5f * con.nmtomtrs; }, {"visibility about a half-mile"}},
        {"0.7 nm", [] { atm.vis_rep = 0.7f * con.nmtomtrs; }, {"visibility three-quarters"}},
        {"1.0 nm", [] { atm.vis_rep = 1.0f * con.nmtomtrs; }, {"visibility one mile"}},
        {"1.4 nm", [] { atm.vis_rep = 1.4f * con.nmtomtrs; }, {"visibility 1 nautical miles in haze. "}},
        {"1.6 nm", [] { atm.vis_rep = 1.6f * con.nmtomtrs; }, {"visibility 2 nautical miles"}},
        {"10 nm", [] { atm.vis_rep = 10.0f * con.nmtomtrs; }, {"visibility 10 nautical miles. "}},
        {"heavy at 0 C",
         [] {
             atm.vis_rep = 2.0f * con.nmtomtrs;
             // With wxr_obsvis at 1, wxr_obsden gives the strength: 3 is heavy here, 2 moderate in
             // the next case. The temperature is still 0 from the reset, which makes it snow.
             pf::wxr_obsvis = 1;
             pf::wxr_obsden = 3;
         },
         {"visibility 2 nautical miles in heavy snow. "}},
        {"moderate at 5 C",
         [] {
             atm.vis_rep = 2.0f * con.nmtomtrs;
             // At 5 C the same kind of weather is rain. The dewpoint comes out 4 degrees lower at
             // this visibility of 2 nm, whereas the last case, with zero visibility, has it equal
             // to the temperature.
             con.sl_T_cel = 5.0f;
             pf::wxr_obsvis = 1;
             pf::wxr_obsden = 2;
         },
         {"visibility 2 nautical miles in moderate rain. ", "Temperature 5 C, dewpoint 1 C. "}},
        {"wind 2 kt",
         [] {
             atm.set_wind_dir_mag[0] = 200.0f;
             // At 2 kt the direction of 200 is dropped from the text altogether.
             atm.set_wind_spd_kts[0] = 2.0f;
         },
         {"Wind light and variable, "}},
        {"wind 355 at 5",
         [] {
             // Directions are rounded to tens, so 355 becomes 360.
             atm.set_wind_dir_mag[0] = 355.0f;
             atm.set_wind_spd_kts[0] = 5.0f;
         },
         {"Wind 360 at 5, "}},
        {"wind 4 at 12 gust 8",
         [] {
             // Rounding down from 4 gives 0 and is left as 0, not turned into 360.
             atm.set_wind_dir_mag[0] = 4.0f;
             atm.set_wind_spd_kts[0] = 12.0f;
             // This is the amount above the steady wind, not the gust itself: 12 + 8 is said as
             // gust 20.
             atm.set_shear_spd_kts[0] = 8.0f;
         },
         {"Wind 0 at 12 gust 20, "}},
        {"no wind", [] { atm.set_wind_dir_mag[0] = -1.0f; }, {"barometric pressure not reported."}},
        {"29.92 inches", [] { con.sl_P_pas = 29.92f * con.hg_topas; }, {"barometric pressure 2992. "}},
        {"temperature and dewpoint truncated",
         [] {
             // Truncation goes toward zero, so -3.7 is said as -3, where rounding would give -4.
             con.sl_T_cel = -3.7f;
             atm.vis_rep = 0.0f;
         },
         {"Temperature -3 C, dewpoint -3 C. "}},
    };
    for (const cse& c : cases) {
        reset_program();
        clear_databases();
        add_airport("KAAA", "Alpha Field", 45.0f, -122.0f);
        c.set();
        std::string s;
        spit_a_field(45.0f, -122.0f, &s, 0);
        for (const std::string& w : c.want) EXPECT_NE(s.find(w), std::string::npos) << c.what << ": " << s;
        // The wanted pieces can prove presence but not absence, so the missing wind phrase of
        // direction -1 needs its own check.
        if (c.what == std::string("no wind")) {
            EXPECT_EQ(s.find("Wind"), std::string::npos) << s;
        }
    }
}

// With no weather file the paragraphs give the weather the simulator was set
// to; with one, a place without a report near says so, never another
// place's weather.
TEST_F(PfReport, NoReportNearSaysSoAndHowFarTheNearestIs)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f, 1000.0f);
    add_airport("KBBB", "Bravo Field", 52.0f, -110.0f, 300.0f);
    // A destination apart from the departure gives the route a middle of its own to measure from.
    stg.arr_sel = 1;
    weather_file("KZZZ 151200Z 27010KT 10SM OVC035 22/12 A2992\n");  // a station not in the database
    make_the_report();
    // the generator's first draws: openers 4, 2, 2
    EXPECT_EQ(pf::dep,
              "Let's see, for your departure area, I have no weather report near Alpha Field, and the "
              "weather file holds no report from an airport I know.");
    // The whole text is compared, so it rests on the seed and on the order of the draws. One more
    // draw before this paragraph could change the opener and fail the test without any fault in
    // the weather words.
    EXPECT_EQ(pf::enr,
              "On the way, I have no weather report near the middle of your route, and the weather file holds no "
              "report from an airport I know.")
        << "the place measured from is named";

    // The file is replaced between two briefings in one run, so the second has to read it anew.
    // 2SM is about 1.74 nm, said as 2.
    weather_file("KAAA 151200Z 27015KT 2SM +SN FG OVC040 M01/M03 A2992\n");
    make_the_report();
    EXPECT_NE(pf::dep.find("Alpha Field is reporting skies 4000 overcast, visibility 2 nautical miles in heavy "
                           "snow and fog. "),
              std::string::npos)
        << pf::dep;
    // the distances on the sphere, from the places to Alpha Field
    auto nm = [](double la1, double lo1, double la2, double lo2) {
        // Degrees to radians, and by division back again at the end.
        const double r = M_PI / 180.0;
        // The haversine of the angle between the two places. It stays accurate for small angles,
        // where the plain cosine formula loses digits.
        const double h = std::pow(std::sin((la2 - la1) * r / 2), 2) +
                         std::cos(la1 * r) * std::cos(la2 * r) * std::pow(std::sin((lo2 - lo1) * r / 2), 2);
        // The angle is turned back into degrees, and a degree of a great circle is 60 nm.
        return 2.0 * std::asin(std::sqrt(h)) / r * 60.0;
    };
    // each paragraph names the place its distance is measured from
    const struct {
        // A pointer to the global text, so the row shows what the last make_the_report left there.
        // The middle of the route is the mean of the ends: latitude (45 + 52) / 2 = 48.5,
        // longitude (-122 - 110) / 2 = -116.
        const std::string* p;
        const char* from;
        double d;
    } far[] = {{&pf::enr, "the middle of your route", nm(48.5, -116.0, 45.0, -122.0)},
               {&pf::arr, "Bravo Field", nm(52.0, -110.0, 45.0, -122.0)}};
    for (const auto& [p, from, d] : far) {
        // It stops just before the number, so that the position found plus its length is where the
        // distance begins.
        const std::string head =
            std::string("I have no weather report near ") + from + ". The nearest report is from Alpha Field, ";
        const std::size_t at = p->find(head);
        // This must end the test when it fails, since the next line adds to the position and would
        // read outside the text with npos.
        ASSERT_NE(at, std::string::npos) << *p;
        // atof stops at the space after the digits. The tolerance of 1 nm leaves room for a
        // distance said as a whole number.
        EXPECT_NEAR(std::atof(p->c_str() + at + head.size()), d, 1.0) << *p;
        // 21 is the length of the ending, so nothing may follow the distance. Both numbers change
        // together if the wording does.
        EXPECT_EQ(p->substr(p->size() - 21), " nautical miles away.") << *p;
        // These words could come from Alpha Field's report. The far station may be named, but its
        // weather must not be given.
        for (const char* w : {"fog", "snow", "Temperature", "Wind"}) EXPECT_EQ(p->find(w), std::string::npos) << *p;
    }
}

// ---------------------------------------------------------------------------
// Weather paragraphs from reports
// ---------------------------------------------------------------------------

TEST_F(PfReport, GoldenBriefingFromReports)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f, 1000.0f);
    add_airport("KBBB", "Bravo Field", 46.0f, -121.0f, 200.0f);
    stg.arr_sel = 1;
    stg.alt = 9000.0f;
    stg.Vcruise = 120.0f;
    std::snprintf(veh[0].name, sizeof veh[0].name, "untitled.acf");
    std::snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "N42");
    // The report holds the conversions the golden text rests on: 355 is said as 360, 1 1/2SM is
    // 1.3 nm and said as 1, 1013 hPa is 29.91 inches and said as 2991. DZ without a sign is
    // moderate, -RA light, and the remarks after RMK leave no words.
    weather_file(
        "METAR KAAA 151753Z 35505G15KT 1 1/2SM -RA BR FEW012 OVC035 22/12 A2992 RMK AO2\n"
        "KBBB 151820Z VRB02KT 3SM DZ BKN080 M02/M05 Q1013\n");
    make_the_report();
    // 75 nm (60 north, 45 east) at 120 kt
    EXPECT_EQ(pf::req,
              "Hello, this is N42, planning a flight from Alpha Field to Bravo Field. Estimated time "
              "of departure will be 0030 zulu, estimating 1.2 hours enroute at 9000 feet, and requesting a "
              "standard.");
    EXPECT_EQ(pf::dep,
              "Let's see, for your departure area, at 1753 zulu, Alpha Field is reporting skies 1200 few, 3500 "
              "overcast, visibility 1 nautical miles in light rain and mist. Let's see here, Temperature 22 C, "
              "dewpoint 12 C. "
              "OK, Wind 360 at 5 gust 15, barometric pressure 2992. ");
    EXPECT_EQ(pf::arr,
              "For your destination, hmmm, at 1820 zulu, Bravo Field is reporting skies 8000 broken, visibility 3 "
              "nautical miles in moderate drizzle. OK... Temperature -2 C, dewpoint -5 C. For the winds... Wind "
              "light and variable, "
              "barometric pressure 2991. ");
    // the report's time is the next departure's, half an hour on
    make_the_report();
    // 1850 is the destination's 1820 plus 30 minutes. The departure's 1753 would give 1823, so the
    // time kept is that of the report read last.
    EXPECT_NE(pf::req.find("Estimated time of departure will be 1850 zulu, "), std::string::npos) << pf::req;
}

TEST_F(PfReport, StationBasesAndTemperatureAreTheStationsOwn)
{
    // The height of 5000 ft is what makes this telling: a base measured from sea level would read
    // 8500 and not 3500, and a temperature brought to sea level would be well above 22.
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f, 5000.0f);
    weather_file("KAAA 151200Z 00000KT 10SM OVC035 22/12 A2992\n");
    std::string s;
    spit_a_field(45.0f, -122.0f, &s, 0);
    EXPECT_NE(s.find("skies 3500 overcast, "), std::string::npos) << s;
    EXPECT_NE(s.find("Temperature 22 C, dewpoint 12 C. "), std::string::npos) << s;
}

// Each report briefed word for word: what it gives in its own words, what
// it lacks as not reported. "{f}" stands for the filler and "{w}" for the
// wind opener, drawn at random.
TEST_F(PfReport, TheBriefingSaysWhatTheReportSays)
{
    // The report starts after the station and time, which the loop puts in front, and the expected
    // text starts after head in the same way.
    struct cse {
        const char* report;
        const char* said;
    };
    const std::string head = "at 1200 zulu, Alpha Field";
    // Some values are converted on the way: 6SM is 5.2 nm and said as 5, 5 metres a second is 9.7
    // kt and cut to 9, and 1000 hPa is 29.53 inches. Of three cloud layers the first two are
    // given. Slashes and M/M count as not reported, and "22/" loses just the dewpoint.
    const cse cases[] = {
        {"VRB12KT 10SM SKC 22/12 A2992",
         " is reporting clear skies, visibility 10 statute miles or more. {f}Temperature 22 C, dewpoint 12 C. {w}Wind "
         "variable at 12, barometric pressure 2992. "},
        {"VRB12G22KT 9999 NSC 22/12 Q1013",
         " is reporting no significant cloud, visibility 10 km or more, over 5 nautical miles. {f}Temperature "
         "22 C, dewpoint 12 C. {w}Wind variable at 12 gust 22, barometric pressure 2991. "},
        {"27010KT CAVOK 10/08 Q1013",
         " is reporting no cloud below 5000, visibility 10 km or more, over 5 nautical miles. {f}Temperature 10 "
         "C, dewpoint 8 C. {w}Wind 270 at 10, barometric pressure 2991. "},
        {"27010KT 10SM FEW012 SCT020 BKN030 22/12 A2992 WS020/27045KT",
         " is reporting skies 1200 few, 2000 scattered, visibility 10 statute miles or more. {f}Temperature 22 C, "
         "dewpoint 12 C. {w}Wind 270 at 10, wind shear at 2000 feet, 270 at 45, barometric pressure 2992. "},
        {"AUTO /////KT //// // ////// ///// A////",
         " (automated report) is not reporting the sky, visibility not reported, weather not reported. "
         "{f}Temperature not reported. {w}Wind not reported, barometric pressure not reported."},
        {"27010KT 10SM CLR M/M A2992",
         " is reporting clear skies, visibility 10 statute miles or more. {f}Temperature not reported. {w}Wind 270 at "
         "10, barometric pressure 2992. "},
        {"00000KT 6SM BKN040 22/ A2992",
         " is reporting skies 4000 broken, visibility 5 nautical miles. {f}Temperature 22 C, dewpoint not "
         "reported. {w}Wind calm, barometric pressure 2992. "},
        {"00000KT 1/4SM FG VV002 08/08 A2992",
         " is reporting skies 200 obscured, visibility only one-quarter mile in fog. {f}Temperature 8 C, "
         "dewpoint 8 C. {w}Wind calm, barometric pressure 2992. "},
        {"18022G31KT 3/4SM +TSRA BR OVC008 09/08 A2954",
         " is reporting skies 800 overcast, visibility three-quarters in heavy rain with thunderstorm and "
         "mist. {f}Temperature 9 C, dewpoint 8 C. {w}Wind 180 at 22 gust 31, barometric pressure 2954. "},
        {"18010KT 10SM VCTS SCT050CB 25/18 A2990",
         " is reporting skies 5000 scattered, visibility 10 statute miles or more with thunderstorm in the vicinity. "
         "{f}Temperature 25 C, dewpoint 18 C. {w}Wind 180 at 10, barometric pressure 2990. "},
        {"36008KT 1SM -SHSN FZFG OVC005 M02/M03 A2980",
         " is reporting skies 500 overcast, visibility one mile in light snow showers and freezing fog. "
         "{f}Temperature -2 C, dewpoint -3 C. {w}Wind 360 at 8, barometric pressure 2980. "},
        {"00000KT 3SM DZ 10/08 A2992",
         " is not reporting the sky, visibility 3 nautical miles in moderate drizzle. {f}Temperature 10 C, "
         "dewpoint 8 C. {w}Wind calm, barometric pressure 2992. "},
        {"00000KT 3SM SKC 10/08 A2992",
         " is reporting clear skies, visibility 3 nautical miles. {f}Temperature 10 C, dewpoint 8 C. {w}Wind "
         "calm, barometric pressure 2992. "},
        // nothing seen is no report missing; "M" bounds from above; a
        // direction past 360 is no wind
        {"00000KT 0SM FG VV001 08/08 A2992",
         " is reporting skies 100 obscured, visibility zero in fog. {f}Temperature 8 C, dewpoint 8 C. {w}Wind "
         "calm, barometric pressure 2992. "},
        {"00000KT M1/4SM FG VV001 08/08 A2992",
         " is reporting skies 100 obscured, visibility less than one-quarter mile in fog. {f}Temperature 8 C, "
         "dewpoint 8 C. {w}Wind calm, barometric pressure 2992. "},
        {"99999KT 3SM SKC 10/08 A2992",
         " is reporting clear skies, visibility 3 nautical miles. {f}Temperature 10 C, dewpoint 8 C. {w}Wind "
         "not reported, barometric pressure 2992. "},
        {"27005MPS P6SM RA OVC030 12/10 Q1000",
         " is reporting skies 3000 overcast, visibility over 5 nautical miles in moderate rain. {f}Temperature "
         "12 C, dewpoint 10 C. {w}Wind 270 at 9, barometric pressure 2953. "},
    };
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f, 1200.0f);
    for (const cse& c : cases) {
        // The file is overwritten in each round without a reset, so a value carried over from the
        // case before would show in the text. The generator also runs on, which is why the filler
        // can't be written out.
        weather_file("KAAA 151200Z " + std::string(c.report) + "\n");
        std::string s;
        spit_a_field(45.0f, -122.0f, &s, 0);
        EXPECT_TRUE(pf_matches(s, head + c.said)) << c.report << "\n"
                                                  << s << "\n"
                                                  << head + c.said;
    }
}

// A line longer than the reader keeps, or of more groups than it reads, is
// briefed as far as it was read and says so, also where only remarks were
// lost.
TEST_F(PfReport, AReportTooLongToReadWholeSaysSo)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f);
    std::string rvr;
    // Each group is 13 characters with its space, 494 in all. With the 30 before them, the
    // temperature starts past character 499 and is also the 44th group, so it lies beyond both
    // limits and must be missing from the text.
    for (int i = 0; i < 38; i++) rvr += "R09L/P6000FT ";
    const std::string said =
        "at 1200 zulu, Alpha Field is reporting clear skies, visibility 10 statute miles or more. "
        "{f}Temperature not reported. {w}Wind 270 at 10, barometric pressure not reported. "
        "The report is longer than I can read whole: what follows its first 499 characters "
        "or 40 groups is not in this briefing.";
    const std::string line = "KAAA 151200Z 27010KT 10SM SKC " + rvr + "22/12 A2992";
    // Guards the test's own input: if the line were shortened to fit, the text expected below
    // would no longer apply.
    ASSERT_GT(line.size(), 499u);
    weather_file(line + "\n");
    std::string s;
    spit_a_field(45.0f, -122.0f, &s, 0);
    EXPECT_TRUE(pf_matches(s, said)) << s;

    // 728 characters, the tail remarks only: still more than was read
    std::string rmk = "KAAA 151200Z 27010KT 10SM SKC 22/12 A2992 RMK";
    while (rmk.size() < 728) rmk += " AO2";
    // The loop adds four characters at a time and overshoots to 729, so the cut brings the line to
    // exactly 728. Temperature and pressure end within the first 41 characters and are still read.
    weather_file(rmk.substr(0, 728) + "\n");
    // The earlier text already holds the sentence looked for next, so leftovers could satisfy the
    // check.
    s.clear();
    spit_a_field(45.0f, -122.0f, &s, 0);
    EXPECT_NE(s.find("The report is longer than I can read whole"), std::string::npos) << s;
    EXPECT_NE(s.find("Temperature 22 C, dewpoint 12 C. "), std::string::npos) << s;
}

// Every paragraph reading a variable wind says so, the departure and the
// destination reading the one same report.
TEST_F(PfReport, AVariableWindIsVariableInEveryParagraph)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f);
    add_airport("KBBB", "Bravo Field", 45.2f, -122.0f);  // the en-route one
    // arr_sel is still 0, so Alpha Field is both departure and destination. The en-route paragraph
    // may not repeat it and takes Bravo Field, 12 nm north, which therefore needs the same wind.
    weather_file("KAAA 151200Z VRB12KT 10SM SKC 22/12 A2992\nKBBB 151200Z VRB12KT 10SM SKC 22/12 A2992\n");
    make_the_report();
    for (const std::string* p : {&pf::dep, &pf::enr, &pf::arr})
        EXPECT_NE(p->find("Wind variable at 12, "), std::string::npos) << *p;
}

// A report gives only its own words: what it lacks is not reported, never
// the station read before it; a wind in metres a second is given in knots.
TEST_F(PfReport, EachReportStartsFromItsOwnEmptyFields)
{
    add_airport("KLAX", "Los Angeles", 33.9f, -118.4f);
    add_airport("MMTJ", "Tijuana", 32.5f, -117.0f);
    add_airport("KBBB", "Bravo Field", 32.5f, -115.6f);
    stg.arr_sel = 1;
    // Each station lacks something the one before it has: Tijuana has no gust, and Bravo Field has
    // a time and a visibility alone. A field left over from the previous line would thus be heard
    // in the wrong paragraph.
    weather_file(
        "KLAX 151750Z 26012G22KT 6SM -RA BKN012 19/14 A2991\n"
        "MMTJ 151746Z 27005MPS 9999 VV002 22/12 Q1015\n"
        "KBBB 151740Z P6SM\n");
    make_the_report();
    EXPECT_NE(pf::dep.find("Los Angeles is reporting skies 1200 broken, visibility 5 nautical miles in light rain. "),
              std::string::npos)
        << pf::dep;
    EXPECT_NE(pf::arr.find("at 1746 zulu, Tijuana is reporting skies 200 obscured, visibility 10 km or more, over 5 "
                           "nautical miles. "),
              std::string::npos)
        << pf::arr;
    // 5 metres a second is 9.7 kt, cut to 9, and 1015 hPa is 29.97 inches.
    EXPECT_NE(pf::arr.find("Wind 270 at 9, barometric pressure 2997. "), std::string::npos) << pf::arr;
    EXPECT_EQ(pf::arr.find("gust"), std::string::npos) << pf::arr;

    // the report of only a time and a visibility bound
    std::string s;
    spit_a_field(32.5f, -115.6f, &s, 2);
    EXPECT_NE(s.find("at 1740 zulu, Bravo Field is not reporting the sky, visibility over 5 nautical miles. "),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("Temperature not reported. "), std::string::npos) << s;
    // A temperature in figures is followed by " C, ", so its absence shows that no number was made
    // up.
    EXPECT_EQ(s.find(" C, "), std::string::npos) << s;
    EXPECT_NE(s.find("Wind not reported, "), std::string::npos) << s;
    // 33 is the length of the ending. The size is tested first because substr throws when the
    // subtraction wraps below zero.
    EXPECT_TRUE(s.size() > 33 && s.substr(s.size() - 33) == "barometric pressure not reported.") << s;
}

// A weather file that holds no report is named once per briefing.
TEST_F(PfReport, AWeatherFileOfRandomBytesIsNamed)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f);
    std::string junk;
    unsigned v = 12345;
    // A fixed start value gives the same 4000 bytes in each run. The unsigned product wraps by
    // definition, and the shift takes the higher bits, as the lowest ones of such a generator
    // repeat quickly.
    for (int i = 0; i < 4000; i++) junk += char((v = v * 1103515245u + 12345u) >> 16);
    weather_file(junk);
    make_the_report();
    // Three paragraphs ask for weather, yet there must be a single alert. The check ends the test
    // on failure because the next line reads the first element.
    ASSERT_EQ(pf_alerts.size(), 1u);
    EXPECT_NE(pf_alerts[0].l2.find("metar.rwz"), std::string::npos) << pf_alerts[0].l2;
    EXPECT_NE(pf::dep.find("I have no weather report near Alpha Field"), std::string::npos) << pf::dep;
    // Without this the alert of the first briefing would still be there and the final check would
    // fail.
    pf_alerts.clear();
    weather_file("KAAA 151200Z 27015KT 2SM OVC040 M01/M03 A2992\n");
    make_the_report();
    EXPECT_TRUE(pf_alerts.empty());
}

// After a briefing from a good weather file, one that is empty, of noise or a
// folder in its place is named once, and every paragraph says it has no
// report: never the earlier station's weather or time, never the weather
// as it stands.
TEST_F(PfReport, AnEmptyOrUnreadableWeatherFileBriefsNoReportEverywhere)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f);
    add_airport("KBBB", "Bravo Field", 52.0f, -110.0f, 300.0f);
    stg.arr_sel = 1;
    const std::string file = app_path + "metar.rwz";
    const struct {
        const char* what;
        // std::function and not a function pointer, because these lambdas capture the path and the
        // fixture.
        std::function<void()> put;
        const char* why;  // in the message, or "" for a file holding no report
    } cases[] = {
        {"empty", [&] { weather_file(""); }, ""},
        {"one blank line", [&] { weather_file("\n"); }, ""},
        {"a folder", [&] { std::filesystem::create_directory(file); }, "It is a folder, not a file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before may have left a folder under this name, where the file can't be
        // written. remove_all takes away either.
        std::filesystem::remove_all(file);
        // A good report comes first so that there is a station, a time and weather that could
        // wrongly live on in the second briefing.
        weather_file("KAAA 151753Z 27015KT 2SM OVC040 M01/M03 A2992\n");
        make_the_report();
        ASSERT_NE(pf::dep.find("Alpha Field is reporting"), std::string::npos) << pf::dep;
        ASSERT_TRUE(pf_alerts.empty());
        // The name must be free, or create_directory could not put a folder there.
        std::filesystem::remove(file);
        c.put();
        make_the_report();  // returns: nothing thrown
        ASSERT_EQ(pf_alerts.size(), 1u);
        EXPECT_EQ(pf_alerts[0].l2, file);
        EXPECT_EQ(pf_alerts[0].l3, c.why);
        // The request is left out on purpose, since it has a departure time with " zulu" even
        // without a report.
        for (const std::string* p : {&pf::dep, &pf::enr, &pf::arr}) {
            EXPECT_NE(p->find("I have no weather report near "), std::string::npos) << *p;
            EXPECT_EQ(p->find("is reporting"), std::string::npos) << *p;
            EXPECT_EQ(p->find(" zulu"), std::string::npos) << *p;
        }
        pf_alerts.clear();
    }
    std::filesystem::remove_all(file);
}

// ---------------------------------------------------------------------------
// Times
// ---------------------------------------------------------------------------

TEST_F(PfReport, SecondsToHoursAndMinutes)
{
    // The result is hours times 100 plus minutes, with seconds dropped: 3723 s is 1 h 2 min 3 s,
    // so 102. Times wrap into one day both ways, 88200 s being 24:30 and read as 30, and -1800 s
    // as 2330.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {59.0f, 0}, {3723.0f, 102}, {63180.0f, 1733}, {86399.0f, 2359}, {86400.0f, 0}, {88200.0f, 30}, {-1800.0f, 2330}};
    for (const auto& [s, want] : cases) EXPECT_EQ(sec_to_hrs_min(s), want) << s;
}

TEST_F(PfReport, DepartureTimeWrapsPastMidnight)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f);
    weather_file("KAAA 152345Z 00000KT 10SM 10/08 A2992\n");
    make_the_report();
    EXPECT_NE(pf::dep.find("at 2345 zulu, "), std::string::npos) << pf::dep;
    // The second briefing is needed because the request uses the report time kept from the one
    // before. 2345 plus 30 minutes passes midnight and becomes 0015.
    make_the_report();
    EXPECT_NE(pf::req.find("departure will be 0015 zulu, "), std::string::npos) << pf::req;
}

TEST_F(PfReport, NoTimePhraseWithoutAReportTime)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f);
    make_the_report();
    // Without a report the stored time is zero, which must not be said as "at 0000 zulu".
    EXPECT_EQ(pf::dep.find(" zulu"), std::string::npos) << pf::dep;
}

TEST_F(PfReport, EmptyDatabaseComposesNothing)
{
    // A marker in place of an empty text tells "left alone" from "cleared": with no airports the
    // call must raise its alert and return before it touches the request.
    pf::req = "kept";
    make_the_report();
    EXPECT_EQ(pf::req, "kept");
    ASSERT_EQ(pf_alerts.size(), 1u);
    EXPECT_EQ(pf_alerts[0].type, ALERT_MESSAGE);
}

}  // namespace

// The en-route paragraph never gives again the report of the departure or
// the destination: it takes the next station near the route's middle, or
// says that the two given are the only ones near.
TEST_F(PfReport, TheEnRouteParagraphGivesAStationTheOthersDoNot)
{
    // The middle of the route is near 34.125, -117.98. Departure and destination both lie about 19
    // nm from it and Charlie Field about 28 nm, so simply taking the nearest station would repeat
    // one of the two.
    add_airport("KAAA", "Alpha Field", 34.05f, -117.60f);  // departure
    add_airport("KBBB", "Bravo Field", 34.20f, -118.36f);  // destination
    add_airport("KCCC", "Charlie Field", 34.60f, -118.00f);
    stg.arr_sel = 1;
    // The reports are made to be told apart: fog occurs in the departure's alone and 2990 in the
    // destination's alone, which the last loop relies on.
    const std::string a = "KAAA 200150Z 27005KT 1/2SM FG OVC002 10/10 A2992\n";
    const std::string b = "KBBB 200150Z 27010KT 10SM CLR 20/10 A2990\n";
    const std::string c = "KCCC 200150Z 09007KT 5SM HZ SCT050 25/05 A2980\n";
    struct cse {
        const char* name;
        std::string file;
        const char* enr_says;
    } cases[] = {
        {"a third station near the middle", a + b + c, "Charlie Field is reporting"},
        {"only the two briefed",
         a + b,
         "The only reports near the middle of your route are the ones I gave for your departure and destination."},
    };
    for (const cse& k : cases) {
        SCOPED_TRACE(k.name);
        weather_file(k.file);
        make_the_report();
        EXPECT_NE(pf::dep.find("Alpha Field is reporting"), std::string::npos) << pf::dep;
        EXPECT_NE(pf::arr.find("Bravo Field is reporting"), std::string::npos) << pf::arr;
        EXPECT_NE(pf::enr.find(k.enr_says), std::string::npos) << pf::enr;
        // Names and weather are both looked for, so a repeated report is noticed even if it were
        // given under another station's name.
        for (const char* other : {"Alpha Field", "Bravo Field", "fog", "2990"})
            EXPECT_EQ(pf::enr.find(other), std::string::npos) << other << ": " << pf::enr;
    }
}
