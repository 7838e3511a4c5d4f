// The runway ATC names: a nearby localizer first, else the wind with a bonus
// for length, else the first runway as listed.
#include "tests/cockpit_io/atc/atc_fixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "sim/sim_weather.h"

namespace {

using AtcRunway = AtcTest;

// Gives get_active_rway a set of runways, localizers and a wind, then checks the choice it returns
// through pointers. A runway comes back as its index in the airport's list with a direction, 1 for
// the end as listed and -1 for the reciprocal, along with a flag and index for the localizer used.
// Airport, navigation and weather data are globals, so each row fills them before the call. The
// tests cover the ranking itself, the range limit of localizers, true against magnetic wind, and
// airports with nothing to choose from.
struct RunwayCase {
    const char* what;
    std::vector<vec_rwy_struct> rwys;
    std::vector<vec_nav_struct> navs;
    float wind_from, wind_kts;
    int rwy, dir, ils;
};

TEST_F(AtcRunway, ChoiceByLocalizerWindAndLength)
{
    const float lat = 40.0f, lon = -100.0f;
    // Without a localizer the score is the angle off the wind less one for every 100 m of length,
    // cut to a whole number, and the lowest wins. At 10 degrees off, 950 m gives 0.5 and 1050 m
    // gives -0.5; both become 0 and the earlier runway stays. 500 m at 10 degrees off gives 5 and
    // 4000 m at 20 degrees off gives -20, so length wins. A localizer is given up when the tail
    // wind along its course exceeds 5 kt: 6 kt at 60 degrees is 6 x 0.5 = 3 kt and it stands.
    const RunwayCase cases[] = {
        {"5.0 kt is light: first as listed",
         {atc_rwy("36", 0.0f, 2000.0f), atc_rwy("27", 270.0f, 3000.0f)},
         {},
         270.0f,
         5.0f,
         0,
         1,
         0},
        {"5.1 kt from 090 takes 09/27 listed 270 reciprocally",
         {atc_rwy("27", 270.0f, 2000.0f)},
         {},
         90.0f,
         5.1f,
         0,
         -1,
         0},
        {"stronger wind picks the runway into it",
         {atc_rwy("36", 0.0f, 2000.0f), atc_rwy("27", 270.0f, 2000.0f)},
         {},
         265.0f,
         15.0f,
         1,
         1,
         0},
        {"a localizer 4.9 nm away overrides even calm",
         {atc_rwy("09", 90.0f, 2000.0f), atc_rwy("18", 180.0f, 1500.0f)},
         {atc_nav(NAV_LOC, lat + 4.9f / 60.0f, lon, 180.0f, "LOC")},
         90.0f,
         0.0f,
         1,
         1,
         1},
        {"the localizer course beats the wind",
         {atc_rwy("09", 90.0f, 2000.0f), atc_rwy("18", 180.0f, 1500.0f)},
         {atc_nav(NAV_ILS_LOC, lat, lon + 0.01f, 0.0f, "ILS")},
         90.0f,
         25.0f,
         1,
         -1,
         1},
        // two parallels and one localizer on the first's listed end, as at
        // a field whose only ILS serves the runway the prevailing wind does
        // not: 15 kt down that runway land the other way
        {"a 15-kt tail wind down the localizer's runway takes the other end",
         {atc_rwy("08L", 76.5f, 3718.0f), atc_rwy("08R", 76.5f, 3109.0f)},
         {atc_nav(NAV_ILS_LOC, lat + 0.005f, lon + 0.03f, 76.5f, "IONT")},
         256.5f,
         15.0f,
         0,
         -1,
         0},
        {"5 kt of tail wind still takes the localizer",
         {atc_rwy("08L", 76.5f, 3718.0f), atc_rwy("08R", 76.5f, 3109.0f)},
         {atc_nav(NAV_ILS_LOC, lat + 0.005f, lon + 0.03f, 76.5f, "IONT")},
         256.5f,
         5.0f,
         0,
         1,
         1},
        {"a tail wind of 6 kt across 60 degrees is 3 kt: the localizer stands",
         {atc_rwy("08L", 76.5f, 3718.0f), atc_rwy("08R", 76.5f, 3109.0f)},
         {atc_nav(NAV_ILS_LOC, lat + 0.005f, lon + 0.03f, 76.5f, "IONT")},
         196.5f,
         6.0f,
         0,
         1,
         1},
        {"glide slopes and VORs are no localizers",
         {atc_rwy("09", 90.0f, 2000.0f), atc_rwy("18", 180.0f, 1500.0f)},
         {atc_nav(NAV_GS, lat, lon, 180.0f, "GS"), atc_nav(NAV_VOR, lat, lon, 180.0f, "VOR")},
         90.0f,
         0.0f,
         0,
         1,
         0},
        {"equal truncated scores keep the earlier runway (950 m vs 1050 m, 10 deg off)",
         {atc_rwy("08", 80.0f, 950.0f), atc_rwy("10", 100.0f, 1050.0f)},
         {},
         90.0f,
         10.0f,
         0,
         1,
         0},
        {"the same two listed the other way round",
         {atc_rwy("10", 100.0f, 1050.0f), atc_rwy("08", 80.0f, 950.0f)},
         {},
         90.0f,
         10.0f,
         0,
         1,
         0},
        {"length wins 100 m per degree",
         {atc_rwy("08", 80.0f, 500.0f), atc_rwy("11", 110.0f, 4000.0f)},
         {},
         90.0f,
         10.0f,
         1,
         1,
         0},
        {"a taxiway segment is never chosen",
         {atc_rwy("xxx", 90.0f, 4000.0f), atc_rwy("36", 0.0f, 1000.0f)},
         {},
         90.0f,
         20.0f,
         1,
         1,
         0},
        {"only taxiway segments keep the defaults",
         {atc_rwy("xxx", 90.0f, 4000.0f)},
         {},
         90.0f,
         20.0f,
         0,
         1,
         0},
    };
    for (const RunwayCase& c : cases) {
        vec_apt[0].rwy = c.rwys;
        // The runways are put at the point from which the localizers are offset; otherwise a
        // distance such as 4.9 / 60 degrees would not be 4.9 nm.
        for (vec_rwy_struct& r : vec_apt[0].rwy) r.lat = lat, r.lon = lon;
        vec_nav = c.navs;
        set_wind(c.wind_from, c.wind_kts);
        // No row expects -7, so a result that was not written shows up.
        int rwy = -7, dir = -7, ils = -7, ils_nav = -7;
        get_active_rway(0, &rwy, &dir, &ils, &ils_nav, 0);
        EXPECT_EQ(rwy, c.rwy) << c.what;
        EXPECT_EQ(dir, c.dir) << c.what;
        EXPECT_EQ(ils, c.ils) << c.what;
        // The index means something only when a localizer was used. Rows that expect one list a
        // single localizer, hence index 0.
        if (c.ils) {
            EXPECT_EQ(ils_nav, 0) << c.what;
        }
    }
}

TEST_F(AtcRunway, LocalizerExactlyFiveMilesOutIsNotConsidered)
{
    // Placing the runways at 0, 0 keeps the distance free of rounding from a subtraction. The
    // assertion below makes sure that it comes out as exactly 5 in float, since the limit itself
    // is being tested.
    vec_apt[0].rwy = {atc_rwy("09", 90.0f, 2000.0f, 0.0f, 0.0f), atc_rwy("18", 180.0f, 2000.0f, 0.0f, 0.0f)};
    const float at5 = 5.0f / 60.0f;
    ASSERT_EQ(std::sqrt(at5 * at5) * 60.0f, 5.0f);
    vec_nav = {atc_nav(NAV_LOC, at5, 0.0f, 180.0f, "LOC")};
    set_wind(0.0f, 0.0f);
    int rwy, dir, ils, nav = -1;
    get_active_rway(0, &rwy, &dir, &ils, &nav, 0);
    EXPECT_EQ(ils, 0);
    EXPECT_EQ(nav, -1);  // written only when one is found
    EXPECT_EQ(rwy, 0);

    // among two in range the one most into the wind wins, the first of equals
    vec_nav = {atc_nav(NAV_LOC, 0.01f, 0.0f, 0.0f, "A"), atc_nav(NAV_LOC, 0.01f, 0.0f, 180.0f, "B"),
               atc_nav(NAV_ILS_LOC, 0.01f, 0.0f, 180.0f, "C")};
    // Course 0 is 170 degrees off this wind, and the two courses of 180 are 10 off, so B wins as
    // the earlier of equals. At 3 kt the wind is too light to rank runways, yet it still ranks
    // localizers.
    set_wind(170.0f, 3.0f);
    get_active_rway(0, &rwy, &dir, &ils, &nav, 0);
    EXPECT_EQ(ils, 1);
    EXPECT_EQ(nav, 1);
    EXPECT_EQ(rwy, 1);
}

// The runways' and localizers' headings are true. A report's wind is true
// as it stands; the weather's own is magnetic (15 degrees east of true
// here). A wind from 305 true lies 35 degrees off runway 27 and 55 off 36;
// read as magnetic it would be 320 true and take 36.
TEST_F(AtcRunway, ReportedWindIsTrueAndTheWeathersOwnMagnetic)
{
    const std::string saved = app_path;
    // Joining with an empty name leaves a separator at the end, so a file name can be appended
    // directly. The report written below is then found in the working directory.
    app_path = (std::filesystem::current_path() / "").string();
    apt_hash.clear();
    // Ties the station key of the airport's identifier to index 0, so that a report for that
    // station finds this airport.
    apt_hash[METAR_station_key(vec_apt[0].apt_id)] = 0;
    env.mag_var = -15.0f;  // magnetic = true + variation
    struct Case {
        const char* what;
        const char* report;  // nullptr: no real weather
        float own_mag;       // the weather's own wind, magnetic
        std::vector<vec_nav_struct> navs;
        int rwy, ils, ils_nav;
    };
    // Own winds are chosen to contradict the reports: 350 magnetic is 5 true and would take 36,
    // where the report from 305 takes 27. For the report without a wind group, 290 converted once
    // is 305 and takes 27; converted twice it would be 320 and take 36.
    const Case cases[] = {
        {"a report from 305 true takes 27", "KKGF 251853Z 30520KT 10SM CLR 18/06 A3002", 350.0f, {}, 1, 0, -1},
        {"a report from 325 true takes 36", "KKGF 251853Z 32520KT 10SM CLR 18/06 A3002", 290.0f, {}, 0, 0, -1},
        {"own wind from 290 magnetic (305 true) takes 27", nullptr, 290.0f, {}, 1, 0, -1},
        {"own wind from 310 magnetic (325 true) takes 36", nullptr, 310.0f, {}, 0, 0, -1},
        {"a report without a wind group keeps the own wind, once converted",
         "KKGF 251853Z 10SM CLR 18/06 A3002", 290.0f, {}, 1, 0, -1},
        {"of two localizers the one into a reported wind from 305 true",
         "KKGF 251853Z 30520KT 10SM CLR 18/06 A3002",
         350.0f,
         {atc_nav(NAV_ILS_LOC, 40.01f, -100.0f, 0.0f, "I-36"), atc_nav(NAV_ILS_LOC, 40.0f, -99.99f, 270.0f, "I-27")},
         1,
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vec_apt[0].rwy = {atc_rwy("36", 0.0f, 2000.0f), atc_rwy("27", 270.0f, 2000.0f)};
        vec_nav = c.navs;
        set_wind(c.own_mag, 20.0f);
        atm.use_rwz = c.report != nullptr;
        // The stream is a temporary that closes at the end of this statement, so the report is
        // completely written before the runway is asked for.
        if (c.report) std::ofstream("metar.rwz", std::ios::binary) << c.report << "\n";
        int rwy = -7, dir = -7, ils = -7, ils_nav = -1;
        get_active_rway(0, &rwy, &dir, &ils, &ils_nav, 1);
        EXPECT_EQ(rwy, c.rwy);
        EXPECT_EQ(dir, 1);
        EXPECT_EQ(ils, c.ils);
        EXPECT_EQ(ils_nav, c.ils_nav);
        // Removed after every row, so that no report is left for the next one.
        std::filesystem::remove("metar.rwz");
    }
    // The station table and the path are globals that outlive this test, so they are put back.
    apt_hash.clear();
    app_path = saved;
}

TEST_F(AtcRunway, AirportsWithoutRunwaysGetTheDefaults)
{
    vec_apt[1].rwy.clear();
    set_wind(90.0f, 30.0f);
    // Airport 1 has had its runways taken away, and -1 and 99 lie outside the list. Even a 30 kt
    // wind must leave the defaults. The localizer index is not checked, because it is written only
    // when one is found.
    for (int apt : {1, -1, 99}) {
        int rwy = -7, dir = -7, ils = -7, nav = -7;
        get_active_rway(apt, &rwy, &dir, &ils, &nav, 1);
        EXPECT_EQ(rwy, 0) << apt;
        EXPECT_EQ(dir, 1) << apt;
        EXPECT_EQ(ils, 0) << apt;
        std::string s;
        app_current_rway_string(&s, apt, 1);  // no crash, no runway number
        EXPECT_EQ(s, "runway ") << apt;
    }
}

}  // namespace
