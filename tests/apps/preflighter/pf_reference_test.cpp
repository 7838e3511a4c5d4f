// The weather paragraphs against an outside decoder of the same reports
// (tests/apps/preflighter/metar_reference.pl, Debian's libgeo-metar-perl),
// and the station each paragraph names against the airport file's positions.
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/apps/preflighter/pf_test_support.h"
#include "tests/support/outside_program.h"

namespace {

class PfReference : public PfTest {};

struct station {
    const char* id;
    const char* name;
    double lat, lon;
    const char* report;
    const char* own;  // words the outside decoder does not give, or nullptr
};

// Stations spread so that some places have two candidates within 1 degree;
// light, moderate and heavy weather, a thunderstorm, fog, mist and haze, a
// vertical visibility, a cumulonimbus ceiling, a variable wind, winds in
// metres a second, CAVOK and a visibility bound among them.
const station stations[] = {
    {"KSBD", "San Bernardino", 34.095, -117.235, "KSBD 151753Z VRB08G18KT 10SM SCT045 24/M10 A2990", nullptr},
    {"KLAX", "Los Angeles", 33.943, -118.408, "KLAX 151750Z 26012KT 1 1/2SM HZ BKN012 19/14 A2991", nullptr},
    {"KSEA", "Seattle Tacoma", 47.449, -122.309, "METAR KSEA 151753Z 18022G31KT 3/4SM +TSRA BR OVC008 09/08 A2954 RMK",
     nullptr},
    {"KPDX", "Portland", 45.589, -122.597, "KPDX 151755Z 09004KT 4SM BR SCT015 M03/M05 Q1021", nullptr},
    {"KDEN", "Denver", 39.862, -104.673, "KDEN 151753Z 35035G45KT 2SM -SN BKN020 M12/M16 A3012", nullptr},
    {"KBOS", "Boston Logan", 42.363, -71.006, "KBOS 151754Z 31010KT 7SM RA FEW250 05/M02 A3001", nullptr},
    {"MMTJ", "Tijuana", 32.541, -116.970, "MMTJ 151746Z 27005MPS 9999 -RA BKN030CB 22/12 Q1015", nullptr},
    {"KLAS", "Las Vegas", 36.080, -115.152, "KLAS 151756Z 24010KT P6SM -SN SCT100 M01/M03 A3001", nullptr},
    {"UUEE", "Sheremetyevo", 55.973, 37.415, "UUEE 151800Z 18010G15MPS CAVOK M05/M10 Q1020",
     "is reporting no cloud below 5000, visibility 10 km or more, over 5 nautical miles. "},
    {"KACV", "Arcata", 40.978, -124.109, "KACV 151753Z 00000KT 1/4SM FG VV002 08/08 A2992", "skies 200 obscured, "},
};

std::string apt_dat()
{
    std::string s = "I\n715 Test credit\n";
    char buf[256];
    for (const station& st : stations) {
        std::snprintf(buf, sizeof buf, "1 100 0 0 %s %s\n10 %.6f %.6f 16x 160.000 5000 0.03 0.0 150 111111 1 0 3 0.25 1\n",
                      st.id, st.name, st.lat, st.lon);
        s += buf;
    }
    return s + "99\n";
}

// The whole number after `key` in text, or -9999.
int number_after(const std::string& text, const std::string& key)
{
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return -9999;
    return std::atoi(text.c_str() + at + key.size());
}

TEST_F(PfReference, ParagraphsAgreeWithTheOutsideDecoder)
{
    put(earth("apt.dat"), apt_dat());
    ASSERT_NE(IO_apt(0, ""), 0);
    std::string reports;
    for (const station& st : stations) reports += std::string(st.report) + "\n";
    weather_file(reports);
    put("reports.txt", reports);
    const std::string ref = outside_output(std::string("/usr/bin/perl ") + AVIORA_SOURCE_DIR +
                                           "/tests/apps/preflighter/metar_reference.pl < '" + dir_ + "/reports.txt'");
    std::istringstream lines(ref);
    // places near each station and between them
    for (const station& st : stations) {
        std::string site, dir;
        double kts = 0, gust = 0, vis_sm = 0, t = 0, d = 0, alt = 0;
        int more = 0;
        std::string wx, sky;
        ASSERT_TRUE(bool(lines >> site >> dir >> kts >> gust >> vis_sm >> t >> d >> alt >> more >> wx >> sky)) << ref;
        ASSERT_EQ(site, st.id);
        const float lat = float(st.lat) + 0.3f, lon = float(st.lon) - 0.4f;
        std::string p;
        hl_rand_set_state(1);
        spit_a_field(lat, lon, &p, 0);

        // the station nearest within 1 degree, from the airport file's positions
        const station* best = nullptr;
        double best_d = 1e9;
        for (const station& c : stations) {
            const double dl = lat - c.lat, dn = lon - c.lon;
            if (std::fabs(dl) >= 1.0 || std::fabs(dn) >= 1.0) continue;
            if (dl * dl + dn * dn < best_d) best_d = dl * dl + dn * dn, best = &c;
        }
        ASSERT_NE(best, nullptr);
        EXPECT_NE(p.find(std::string(" zulu, ") + best->name + " is reporting"), std::string::npos) << p;
        if (best != &st) continue;  // its paragraph reads the other station's report

        EXPECT_EQ(number_after(p, "Temperature "), int(t)) << p;
        EXPECT_EQ(number_after(p, " C, dewpoint "), int(d)) << p;
        if (kts >= 5) {
            if (dir == "vrb")
                EXPECT_NE(p.find("Wind variable at "), std::string::npos) << p;
            else
                EXPECT_EQ(number_after(p, "Wind "), intround(std::stof(dir) / 10.0f) * 10) << p;
            EXPECT_EQ(number_after(p, " at "), int(kts)) << p;
            EXPECT_EQ(number_after(p, " gust "), gust > 0 ? int(gust) : -9999) << p;
        } else {
            EXPECT_NE(p.find(kts < 2 ? "Wind calm, " : "Wind light and variable, "), std::string::npos) << p;
        }
        SCOPED_TRACE(st.report);
        const float nm = float(vis_sm) * con.sm_to_nm;
        if (more == 2) {
            EXPECT_NE(p.find("visibility 10 km or more, over 5 nautical miles"), std::string::npos) << p;
        } else if (more) {
            EXPECT_NE(p.find("visibility over " + std::to_string(int(nm)) + " nautical miles"), std::string::npos)
                << p;
        } else if (vis_sm >= 10.0) {
            // the most a statute-mile report gives: 10 or more
            EXPECT_NE(p.find("visibility 10 statute miles or more"), std::string::npos) << p;
        } else if (nm >= 1.1f) {
            EXPECT_EQ(number_after(p, "visibility "), intround(nm)) << p;
            EXPECT_NE(p.find(" nautical miles"), std::string::npos) << p;
        } else {
            EXPECT_EQ(p.find("visibility 0"), std::string::npos) << p;
        }
        EXPECT_EQ(number_after(p, "barometric pressure "), intround(float(alt) * 100.0f)) << p;

        // The weather as the outside decoder words it: every word of each
        // group in the paragraph's weather, and a precipitation without a
        // sign moderate.
        const std::size_t v0 = p.find("visibility "), v1 = p.find(". ", v0);
        const std::string said = p.substr(v0, v1 - v0);
        if (wx == "-") {
            EXPECT_EQ(said.find(" in "), std::string::npos) << p;
            EXPECT_EQ(said.find(" with "), std::string::npos) << p;
        } else {
            std::istringstream groups(wx);
            std::string g;
            while (std::getline(groups, g, ',')) {
                if (g == "No_significant_weather") continue;  // CAVOK: the station's own words
                std::istringstream words(g);
                std::string w;
                bool signed_level = false, precip = false;
                while (std::getline(words, w, '_')) {
                    if (w == "shower(s)") w = "showers";
                    if (w == "light" || w == "heavy") signed_level = true;
                    if (w == "rain" || w == "snow" || w == "drizzle") precip = true;
                    EXPECT_NE(said.find(w), std::string::npos) << w << " of " << g << ": " << p;
                }
                if (precip && !signed_level) {
                    EXPECT_NE(said.find("moderate "), std::string::npos) << g << ": " << p;
                }
            }
        }
        // The first cloud layer, a cumulonimbus one included.
        if (std::strstr(st.report, "CAVOK")) {
            // no cloud below 5000 ft, which the outside decoder calls a clear sky: the own words
        } else if (sky == "clear") {
            EXPECT_NE(p.find(" is reporting clear skies, "), std::string::npos) << p;
        } else if (sky != "-") {
            const std::size_t colon = sky.find(':');
            EXPECT_NE(p.find(" is reporting skies " + sky.substr(colon + 1) + " " + sky.substr(0, colon) + ", "),
                      std::string::npos)
                << p;
        }
        if (st.own) {
            EXPECT_NE(p.find(st.own), std::string::npos) << p;
        }
    }
}

}  // namespace
