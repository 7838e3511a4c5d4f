// Our METAR reader against an outside decoder (the Debian package
// libgeo-metar-perl) on a file of varied reports we wrote: wind,
// visibility, temperature, dew point, altimeter and the precipitation or
// thunder of the present weather must agree. Trend groups (BECMG, TEMPO,
// INTER) are forecasts, which neither reader takes as the observation.
#include "tests/sim/weather_fixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "aviora_paths.h"

namespace {

std::vector<std::string> split_bar(const std::string& s)
{
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string f;
    while (std::getline(ss, f, '|')) out.push_back(f);
    return out;
}

TEST(MetarReference, AgreesWithAnOutsideDecoder)
{
    if (con.fttomtrs == 0.0f) CON_init_tables();
    const std::string dir = std::string(AVIORA_SOURCE_DIR) + "/tests/sim/data/";
    std::ifstream in(dir + "metar_reference.txt");
    std::vector<std::string> reports;
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) reports.push_back(l);
    ASSERT_GE(reports.size(), 50u);

    const std::string cmd = "perl '" + dir + "metar_reference.pl' '" + dir + "metar_reference.txt'";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::vector<std::string> ref;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) {
        std::string l(buf);
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        ref.push_back(l);
    }
    ASSERT_EQ(pclose(p), 0) << "the outside decoder (perl, Geo::METAR) did not run";
    ASSERT_EQ(ref.size(), reports.size());

    for (size_t i = 0; i < reports.size(); i++) {
        SCOPED_TRACE(reports[i]);
        std::vector<std::string> r = split_bar(ref[i]);
        ASSERT_EQ(r.size(), 8u) << ref[i];
        metar_struct m{};
        METAR_decode(reports[i].c_str(), 0.0f, &m);

        if (r[0] == "V") {
            EXPECT_GE(m.wnd_dir_true, 0.0f);
            EXPECT_LE(m.wnd_dir_true, 360.0f);
        } else {
            EXPECT_FLOAT_EQ(m.wnd_dir_true, std::stof(r[0]));
        }
        EXPECT_FLOAT_EQ(m.wnd_spd_kts, std::stof(r[1]));
        if (r[2] == "-")
            EXPECT_FLOAT_EQ(m.wnd_gus, 0.0f);
        else
            EXPECT_FLOAT_EQ(m.wnd_spd_kts + m.wnd_gus, std::stof(r[2]));
        // "9999" means 10 km or more; we fly it as 15 nm
        const float vis = r[3] == "9999" ? 15.0f * con.nmtomtrs : std::stof(r[3]);
        EXPECT_NEAR(m.vis, vis, vis * 1e-3f);
        EXPECT_FLOAT_EQ(m.temp_SL, std::stof(r[4]));
        EXPECT_FLOAT_EQ(m.dewp_SL, std::stof(r[5]));
        EXPECT_NEAR(m.baro_inhg, std::stof(r[6]), 0.005f);

        // precipitation (and what comes with thunder) among the outside
        // decoder's weather groups
        bool precip = false, storm = false;
        for (const char* code : {"DZ", "RA", "SG", "SN"}) precip |= r[7].find(code) != std::string::npos;
        for (const char* code : {"GS", "GR", "SQ", "TS"}) storm |= r[7].find(code) != std::string::npos;
        EXPECT_EQ(m.obs_vis, storm ? 2 : (precip ? 1 : 0)) << r[7];
        EXPECT_EQ(m.obs_den > 0, precip || storm) << r[7];
    }
}

}  // namespace
