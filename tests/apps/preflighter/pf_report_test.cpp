// The briefing's texts: the request, the weather paragraphs from a report
// or from the weather as it stands, and the report and departure times.
#include "tests/apps/preflighter/pf_test_support.h"

namespace {

class PfReport : public PfTest {};

// ---------------------------------------------------------------------------
// The request
// ---------------------------------------------------------------------------

TEST_F(PfReport, RequestTimeEnrouteNameAndTail)
{
    struct cse {
        const char* what;
        float lat2, lon1, lon2, vcruise;
        const char* name;
        const char* tail;
        std::string middle;  // the request between the route and the altitude
    };
    const std::string from = " zulu, ";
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
    };
    const char* shown[] = {"untitled", "untitled", "untitled", "untitled", "untitled", "Cub", "my.acf.plane",
                           "Bonanza"};
    int k = 0;
    for (const cse& c : cases) {
        reset_program();
        clear_databases();
        add_airport("KAAA", "Alpha Field", 45.0f, c.lon1);
        add_airport("KBBB", "Bravo Field", c.lat2, c.lon2);
        stg.arr_sel = c.what == std::string("same place") ? 0 : 1;
        stg.Vcruise = c.vcruise;
        stg.alt = 5000.0f;
        std::snprintf(veh[0].name, sizeof veh[0].name, "%s", c.name);
        std::snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "%s", c.tail);
        make_the_report();
        const std::string arr_name = stg.arr_sel == 0 ? "Alpha Field" : "Bravo Field";
        EXPECT_EQ(pf::req, "Hello, this is " + std::string(c.tail) + ", a " + shown[k] +
                               ", planning a flight from Alpha Field to " + arr_name +
                               ". Estimated time of departure will be 0030" + from + c.middle +
                               "5000 feet, and requesting a standard.")
            << c.what;
        k++;
    }
}

TEST_F(PfReport, AltitudeIsTruncated)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f);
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
        void (*set)();
        std::vector<std::string> want;
    };
    const cse cases[] = {
        {"base 2960 ft",
         [] {
             atm.cld_type[0] = 5;
             atm.base_h_MSL[0] = 2960.0f * con.fttomtrs;
         },
         {" is reporting skies 3000 overcast, "}},
        {"base 2940 ft",
         [] {
             atm.cld_type[0] = 4;
             atm.base_h_MSL[0] = 2940.0f * con.fttomtrs;
         },
         {" is reporting skies 2900 broken, "}},
        {"layer 0 empty, layer 1 overcast",
         [] {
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
        {"1.4 nm", [] { atm.vis_rep = 1.4f * con.nmtomtrs; }, {"visibility 1 miles in haze. "}},
        {"1.6 nm", [] { atm.vis_rep = 1.6f * con.nmtomtrs; }, {"visibility 2 miles"}},
        {"10 nm", [] { atm.vis_rep = 10.0f * con.nmtomtrs; }, {"visibility 10 miles. "}},
        {"heavy at 0 C",
         [] {
             atm.vis_rep = 2.0f * con.nmtomtrs;
             pf::wxr_obsvis = 1;
             pf::wxr_obsden = 3;
         },
         {"visibility 2 miles in heavy  snow. "}},
        {"moderate at 5 C",
         [] {
             atm.vis_rep = 2.0f * con.nmtomtrs;
             con.sl_T_cel = 5.0f;
             pf::wxr_obsvis = 1;
             pf::wxr_obsden = 2;
         },
         {"visibility 2 miles in moderate  rain. ", "Temperature 5 C, dewpoint 1 C. "}},
        {"wind 2 kt",
         [] {
             atm.set_wind_dir_mag[0] = 200.0f;
             atm.set_wind_spd_kts[0] = 2.0f;
         },
         {"Wind light and variable, "}},
        {"wind 355 at 5",
         [] {
             atm.set_wind_dir_mag[0] = 355.0f;
             atm.set_wind_spd_kts[0] = 5.0f;
         },
         {"Wind 360 at 5, "}},
        {"wind 4 at 12 gust 8",
         [] {
             atm.set_wind_dir_mag[0] = 4.0f;
             atm.set_wind_spd_kts[0] = 12.0f;
             atm.set_shear_spd_kts[0] = 8.0f;
         },
         {"Wind 0 at 12 gust 20, "}},
        {"no wind", [] { atm.set_wind_dir_mag[0] = -1.0f; }, {"barometric pressure not reported."}},
        {"29.92 inches", [] { con.sl_P_pas = 29.92f * con.hg_topas; }, {"barometric pressure 2992. "}},
        {"temperature and dewpoint truncated",
         [] {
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
        if (c.what == std::string("no wind")) {
            EXPECT_EQ(s.find("Wind"), std::string::npos) << s;
        }
    }
}

TEST_F(PfReport, NothingKnownReadsNotReported)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f);
    add_airport("KBBB", "Bravo Field", 50.0f, -100.0f);
    stg.arr_sel = 1;
    weather_file("KZZZ 151200Z 27010KT 10SM OVC035 22/12 A2992\n");  // a station not in the database
    make_the_report();
    // the generator's first draws: openers 4, 2, 2, then the departure's filler 3
    EXPECT_EQ(pf::dep,
              "Let's see, for your departure area, Alpha Field is reporting clear skies, visibility not reported. "
              "Let's see here, Temperature 0 C, dewpoint 0 C. OK, Wind calm, barometric pressure not reported.");
    EXPECT_EQ(pf::arr.substr(pf::arr.size() - 33), "barometric pressure not reported.");
    EXPECT_NE(pf::enr.find("Bravo Field is reporting"), std::string::npos) << "the midpoint falls back on the arrival";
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
    weather_file(
        "METAR KAAA 151753Z 35505G15KT 1 1/2SM -RA BR FEW012 OVC035 22/12 A2992 RMK AO2\n"
        "KBBB 151820Z VRB02KT 3SM DZ BKN080 M02/M05 Q1013\n");
    make_the_report();
    // 75 nm (60 north, 45 east) at 120 kt
    EXPECT_EQ(pf::req,
              "Hello, this is N42, a untitled, planning a flight from Alpha Field to Bravo Field. Estimated time "
              "of departure will be 0030 zulu, estimating 1.2 hours enroute at 9000 feet, and requesting a "
              "standard.");
    EXPECT_EQ(pf::dep,
              "Let's see, for your departure area, at 1753 zulu, Alpha Field is reporting skies 1200 scattered, "
              "3500 overcast, visibility 1 miles in light  rain. Let's see here, Temperature 22 C, dewpoint 12 C. "
              "OK, Wind 360 at 5 gust 15, barometric pressure 2992. ");
    EXPECT_EQ(pf::arr,
              "For your destination, hmmm, at 1820 zulu, Bravo Field is reporting skies 8000 broken, visibility 3 "
              "miles in haze. OK... Temperature -2 C, dewpoint -5 C. For the winds... Wind light and variable, "
              "barometric pressure 2991. ");
    // the report's time is the next departure's, half an hour on
    make_the_report();
    EXPECT_NE(pf::req.find("Estimated time of departure will be 1850 zulu, "), std::string::npos) << pf::req;
}

TEST_F(PfReport, StationBasesAndTemperatureAreTheStationsOwn)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f, 5000.0f);
    weather_file("KAAA 151200Z 00000KT 10SM OVC035 22/12 A2992\n");
    std::string s;
    spit_a_field(45.0f, -122.0f, &s, 0);
    EXPECT_NE(s.find("skies 3500 overcast, "), std::string::npos) << s;
    EXPECT_NE(s.find("Temperature 22 C, dewpoint 12 C. "), std::string::npos) << s;
}

TEST_F(PfReport, DrizzleAloneSaysNoPrecipitation)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f);
    for (const char* vis : {"3SM", "9999"}) {
        weather_file(std::string("KAAA 151200Z 00000KT ") + vis + " DZ 10/08 A2992\n");
        std::string s;
        spit_a_field(45.0f, -122.0f, &s, 0);
        EXPECT_EQ(s.find("drizzle"), std::string::npos);
        EXPECT_NE(s.find(std::string(vis) == "3SM" ? "miles in haze. " : "miles. "), std::string::npos) << s;
        EXPECT_EQ(pf::wxr_obsvis, -99);
    }
}

TEST_F(PfReport, FallbackRepeatsTheLastStationUnderItsOwnName)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f, 1000.0f);
    add_airport("KBBB", "Bravo Field", 52.0f, -110.0f, 300.0f);
    stg.arr_sel = 1;
    weather_file("KAAA 151200Z 27015KT 2SM +SN OVC040 M01/M03 A2992\n");
    make_the_report();
    // midpoint and destination: no report near; the departure station's
    // report, named as that station
    for (const std::string* p : {&pf::enr, &pf::arr}) {
        EXPECT_NE(p->find("at 1200 zulu, Alpha Field is reporting skies 4000 overcast, visibility 2 miles in "
                          "heavy  snow. "),
                  std::string::npos)
            << *p;
        EXPECT_EQ(p->find("Bravo Field"), std::string::npos) << *p;
        EXPECT_NE(p->find("Temperature -1 C, dewpoint -3 C. "), std::string::npos) << *p;
        EXPECT_NE(p->find("Wind 270 at 15, barometric pressure 2992. "), std::string::npos) << *p;
    }
}

// A report gives only its own words: what it lacks is not reported, never
// the station read before it; a wind in metres a second is given in knots.
TEST_F(PfReport, EachReportStartsFromItsOwnEmptyFields)
{
    add_airport("KLAX", "Los Angeles", 33.9f, -118.4f);
    add_airport("MMTJ", "Tijuana", 32.5f, -117.0f);
    add_airport("KBBB", "Bravo Field", 32.5f, -115.6f);
    stg.arr_sel = 1;
    weather_file(
        "KLAX 151750Z 26012G22KT 6SM -RA BKN012 19/14 A2991\n"
        "MMTJ 151746Z 27005MPS 9999 VV002 22/12 Q1015\n"
        "KBBB 151740Z P6SM\n");
    make_the_report();
    EXPECT_NE(pf::dep.find("Los Angeles is reporting skies 1200 broken, visibility 5 miles in light  rain. "),
              std::string::npos)
        << pf::dep;
    EXPECT_NE(pf::arr.find("at 1746 zulu, Tijuana is reporting skies 200 obscured, visibility 15 miles. "),
              std::string::npos)
        << pf::arr;
    EXPECT_NE(pf::arr.find("Wind 270 at 9, barometric pressure 2997. "), std::string::npos) << pf::arr;
    EXPECT_EQ(pf::arr.find("gust"), std::string::npos) << pf::arr;

    // the report of only a time and a visibility bound
    std::string s;
    spit_a_field(32.5f, -115.6f, &s, 2);
    EXPECT_NE(s.find("at 1740 zulu, Bravo Field is reporting clear skies, visibility over 6 miles. "),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("Temperature 0 C, dewpoint 0 C. "), std::string::npos) << s;
    EXPECT_EQ(s.find("Wind"), std::string::npos) << s;
    EXPECT_TRUE(s.size() > 33 && s.substr(s.size() - 33) == "barometric pressure not reported.") << s;
}

// A weather file that holds no report is named once per briefing.
TEST_F(PfReport, AWeatherFileOfRandomBytesIsNamed)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f);
    std::string junk;
    unsigned v = 12345;
    for (int i = 0; i < 4000; i++) junk += char((v = v * 1103515245u + 12345u) >> 16);
    weather_file(junk);
    make_the_report();
    ASSERT_EQ(pf_alerts.size(), 1u);
    EXPECT_NE(pf_alerts[0].l2.find("metar.rwz"), std::string::npos) << pf_alerts[0].l2;
    EXPECT_NE(pf::dep.find("Alpha Field is reporting"), std::string::npos) << pf::dep;
    pf_alerts.clear();
    weather_file("KAAA 151200Z 27015KT 2SM OVC040 M01/M03 A2992\n");
    make_the_report();
    EXPECT_TRUE(pf_alerts.empty());
}

// ---------------------------------------------------------------------------
// Times
// ---------------------------------------------------------------------------

TEST_F(PfReport, SecondsToHoursAndMinutes)
{
    const std::pair<float, int> cases[] = {{0.0f, 0}, {59.0f, 0}, {3723.0f, 102}, {63180.0f, 1733}, {86399.0f, 2359}, {86400.0f, 0}, {88200.0f, 30}, {-1800.0f, 2330}};
    for (const auto& [s, want] : cases) EXPECT_EQ(sec_to_hrs_min(s), want) << s;
}

TEST_F(PfReport, DepartureTimeWrapsPastMidnight)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f);
    weather_file("KAAA 152345Z 00000KT 10SM 10/08 A2992\n");
    make_the_report();
    EXPECT_NE(pf::dep.find("at 2345 zulu, "), std::string::npos) << pf::dep;
    make_the_report();
    EXPECT_NE(pf::req.find("departure will be 0015 zulu, "), std::string::npos) << pf::req;
}

TEST_F(PfReport, NoTimePhraseWithoutAReportTime)
{
    add_airport("KAAA", "Alpha Field", 45.0f, -122.0f);
    make_the_report();
    EXPECT_EQ(pf::dep.find(" zulu"), std::string::npos) << pf::dep;
}

TEST_F(PfReport, EmptyDatabaseComposesNothing)
{
    pf::req = "kept";
    make_the_report();
    EXPECT_EQ(pf::req, "kept");
    ASSERT_EQ(pf_alerts.size(), 1u);
    EXPECT_EQ(pf_alerts[0].type, ALERT_MESSAGE);
}

}  // namespace
