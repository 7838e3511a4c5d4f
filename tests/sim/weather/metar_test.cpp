// The METAR reader: which report is picked from the file, what each word
// gives, and the words that are outside input gone wrong.
#include "tests/sim/weather_fixture.h"

#include <cmath>
#include <cstring>

namespace {

class Metar : public WeatherFixture {
protected:
    // Decodes one report line at elevation 0 with every kept output preset
    // to a marker, so an untouched output is visible.
    static metar_struct decode(const std::string& line, float elev = 0.0f)
    {
        metar_struct m{};
        m.z_time = m.vis = m.temp_SL = m.dewp_SL = -77.0f;
        m.wnd_dir_true = m.wnd_spd_kts = m.wnd_gus = m.baro_inhg = -77.0f;
        METAR_decode(line.c_str(), elev, &m);
        return m;
    }
};

TEST_F(Metar, DecodesAUsReport)
{
    metar_struct m = decode("KXYZ 121853Z 27015G25KT 10SM FEW030 BKN250 12/M05 A2992");
    EXPECT_FLOAT_EQ(m.z_time, 67980.0f);
    EXPECT_FLOAT_EQ(m.wnd_dir_true, 270.0f);
    EXPECT_FLOAT_EQ(m.wnd_spd_kts, 15.0f);
    EXPECT_FLOAT_EQ(m.wnd_gus, 10.0f);
    EXPECT_NEAR(m.vis, 16093.0f, 1.0f);
    EXPECT_EQ(m.cld_type[0], 3);
    EXPECT_EQ(m.cld_type[1], 4);
    EXPECT_NEAR(m.cld_base[0], 3000.0f * 0.3048f, 0.01f);
    EXPECT_NEAR(m.cld_base[1], 25000.0f * 0.3048f, 0.1f);  // not held at 10,000 ft
    EXPECT_NEAR(m.cld_tops[0], m.cld_base[0] + 3000.0f, 0.1f);
    EXPECT_NEAR(m.cld_tops[1], m.cld_base[1] + 3000.0f, 0.1f);
    EXPECT_FLOAT_EQ(m.temp_SL, 12.0f);
    EXPECT_FLOAT_EQ(m.dewp_SL, -5.0f);
    EXPECT_NEAR(m.baro_inhg, 29.92f, 1e-4f);
    EXPECT_EQ(m.obs_vis, 0);
}

TEST_F(Metar, DecodesAnInternationalReportWithWeather)
{
    metar_struct m = decode("METAR EGXX 121850Z 24010KT 9999 -RA BKN012 08/06 Q1013");
    EXPECT_NEAR(m.vis, 27780.0f, 0.5f);
    EXPECT_NEAR(m.baro_inhg, 29.9126f, 1e-3f);
    EXPECT_EQ(m.obs_vis, 1);
    EXPECT_EQ(m.obs_den, 3);
    EXPECT_FLOAT_EQ(m.wnd_gus, 0.0f);
}

TEST_F(Metar, PressuresNoStationReportsLeaveThePressureAlone)
{
    const struct {
        const char* group;
        float want_inhg;  // < 0: left as the caller had it
    } cases[] = {
        {"Q0000", -77.0f},
        {"Q0849", -77.0f},
        {"Q0850", 850.0f * 0.029528745f},
        {"Q1090", 1090.0f * 0.029528745f},
        {"Q1091", -77.0f},
        {"Q9999", -77.0f},
        {"A0000", -77.0f},
        {"A2500", -77.0f},
        {"A3100", 31.0f},
        {"A3300", -77.0f},
    };
    for (const auto& c : cases) {
        const metar_struct m = decode(std::string("KXYZ 121853Z 27015KT 10SM 12/05 ") + c.group);
        EXPECT_NEAR(m.baro_inhg, c.want_inhg, 1e-3f) << c.group;
    }
}

struct vis_case {
    const char* report;
    float want_m;  // < 0: visibility left as the caller had it
};

TEST_F(Metar, VisibilityWords)
{
    const float sm = 1609.344f;
    const vis_case cases[] = {
        {"KXYZ 121853Z 27015KT 1/2SM BR", 0.5f * sm},
        {"KXYZ 121853Z 27015KT 1 1/2SM BR", 1.5f * sm},  // not 1 m, then a fraction
        {"KXYZ 121853Z 27015KT 2 3/4SM", 2.75f * sm},
        {"KXYZ 121853Z 27015KT M1/4SM FG", 0.25f * sm},  // "less than" is a mark, not a digit
        {"KXYZ 121853Z 27015KT P6SM", 6.0f * sm},
        {"KXYZ 121853Z 27015KT 1/16SM", sm / 16.0f},
        {"KXYZ 121853Z 27015KT 15SM", 15.0f * sm},
        {"KXYZ 121853Z 27015KT 0800 FG", 800.0f},   // metres right after the wind
        {"KXYZ 121853Z 27015KT 3/0SM", -1.0f},      // skipped, never a division by zero
        {"KXYZ 121853Z 27015KT RMK 1/2SM", -1.0f},  // after the remarks
        {"KXYZ 121853Z 27015KT 9999", 27780.0f},    // 15 nm
    };
    for (const vis_case& c : cases) {
        metar_struct m = decode(c.report);
        if (c.want_m < 0.0f)
            EXPECT_FLOAT_EQ(m.vis, -77.0f) << c.report;
        else
            EXPECT_NEAR(m.vis, c.want_m, c.want_m * 1e-3f) << c.report;
    }
}

TEST_F(Metar, WordsAfterRemarksAndTrendsChangeNothing)
{
    const char* reports[] = {
        "KXYZ 121853Z RMK AO2 SLP132 T01220050 27015G25KT 12/05 A2992 -TSRA BKN010",
        "KXYZ 121853Z NOSIG 27015G25KT 12/05 Q1020 TS BKN010",
        "KXYZ 121853Z TEMPO 27015G25KT 12/05 A2992 TSRA BKN010",
        "KXYZ 121853Z BECMG 27015G25KT 12/05 A2992 BKN010",
        "KXYZ 121853Z INTER 27015G25KT 12/05 A2992 +TSRA BKN010",
        "KXYZ 121853Z FM1300 27015G25KT 12/05 A2992 BKN010",
    };
    for (const char* r : reports) {
        metar_struct m = decode(r);
        EXPECT_FLOAT_EQ(m.z_time, 67980.0f) << r;
        EXPECT_FLOAT_EQ(m.wnd_spd_kts, -77.0f) << r;
        EXPECT_FLOAT_EQ(m.temp_SL, -77.0f) << r;
        EXPECT_FLOAT_EQ(m.baro_inhg, -77.0f) << r;
        EXPECT_EQ(m.obs_vis, 0) << r;
        EXPECT_EQ(m.cld_type[0], 0) << r;
    }
}

TEST_F(Metar, WindWeatherCloudAndTemperatureWords)
{
    metar_struct m = decode("KXYZ 121853Z 2705KT 3SM -TSRA SCT008 OVC015 BKN020 VV002 M03/M07 A3001", 1000.0f);
    EXPECT_FLOAT_EQ(m.wnd_spd_kts, 5.0f);
    EXPECT_EQ(m.obs_vis, 2);  // the strongest of TS and RA
    EXPECT_EQ(m.obs_den, 3);
    EXPECT_EQ(m.cld_type[0], 3);
    EXPECT_EQ(m.cld_type[1], 5);                                         // only the first two layers
    EXPECT_NEAR(m.cld_base[0], 1000.0f + 800.0f * 0.3048f, 0.01f);       // above the station
    EXPECT_NEAR(m.temp_SL, -3.0f + 1000.0f * 3.28084f * 0.002f, 0.01f);  // reduced to sea level
    EXPECT_FLOAT_EQ(m.dewp_SL, -7.0f);

    m = decode("KXYZ 121853Z 27015KT 10SM -DZ WS020/27045KT 12/05");
    EXPECT_EQ(m.obs_vis, 1);
    EXPECT_EQ(m.obs_den, 1);
    EXPECT_FLOAT_EQ(m.wnd_gus, 30.0f);       // the shear word's speed over the wind
    EXPECT_FLOAT_EQ(m.wnd_dir_true, 270.0f);  // a shear word is not the surface wind
    EXPECT_FLOAT_EQ(m.wnd_spd_kts, 15.0f);

    m = decode("KXYZ 121853Z 27015KT 10SM BKN025CB SKC");  // a cumulonimbus ceiling is a layer
    EXPECT_EQ(m.cld_type[0], 4);
    EXPECT_NEAR(m.cld_base[0], 2500.0f * 0.3048f, 0.01f);
    EXPECT_EQ(m.cld_type[1], 0);

    float seen_lo = 360.0f, seen_hi = 0.0f;
    for (int i = 0; i < 50; i++) {
        m = decode("KXYZ 121853Z VRB03KT");
        EXPECT_GE(m.wnd_dir_true, 0.0f);
        EXPECT_LE(m.wnd_dir_true, 360.0f);
        seen_lo = std::min(seen_lo, m.wnd_dir_true);
        seen_hi = std::max(seen_hi, m.wnd_dir_true);
        EXPECT_FLOAT_EQ(m.wnd_spd_kts, 3.0f);
    }
    EXPECT_GT(seen_hi - seen_lo, 90.0f);  // a fresh random direction each time
}

// Winds in metres a second and kilometres an hour in knots, light weather,
// ceilings of convective cloud, an obscured sky, a visibility bound, CAVOK.
TEST_F(Metar, MetricWindsLightWeatherCeilingsAndBounds)
{
    const float mps = 1.0f / 0.514444f, kmh = 1.0f / 1.852f;
    const struct {
        const char* report;
        float dir, kts, gust_total;  // dir < -50: left as it was
    } winds[] = {
        {"MMTJ 151746Z 27005MPS 9999", 270.0f, 5.0f * mps, 5.0f * mps},
        {"UUEE 151800Z 18010G15MPS CAVOK", 180.0f, 10.0f * mps, 15.0f * mps},
        {"EDDF 151750Z 270100KMH 5000", 270.0f, 100.0f * kmh, 100.0f * kmh},
        {"EDDF 151750Z 27036G54KMH 5000", 270.0f, 36.0f * kmh, 54.0f * kmh},
        {"UUEE 151800Z 27005XPS 9999", -77.0f, -77.0f, 0.0f},    // no unit: nothing
        {"UUEE 151800Z 2705MPS 9999", -77.0f, -77.0f, 0.0f},     // one speed digit
        {"UUEE 151800Z 27005G1MPS 9999", -77.0f, -77.0f, 0.0f},  // one gust digit
        {"UUEE 151800Z 27A05MPS 9999", -77.0f, -77.0f, 0.0f},
    };
    for (const auto& c : winds) {
        const metar_struct m = decode(c.report);
        EXPECT_FLOAT_EQ(m.wnd_dir_true, c.dir) << c.report;
        EXPECT_NEAR(m.wnd_spd_kts, c.kts, 0.01f) << c.report;
        if (c.dir > -50.0f) {
            EXPECT_NEAR(m.wnd_spd_kts + m.wnd_gus, c.gust_total, 0.01f) << c.report;
            EXPECT_NEAR(m.vis, std::strstr(c.report, "5000") ? 5000.0f : 27780.0f, 1.0f) << c.report;
        }
    }
    const metar_struct vrb = decode("UUEE 151800Z VRB02MPS 9999");
    EXPECT_GE(vrb.wnd_dir_true, 0.0f);
    EXPECT_NEAR(vrb.wnd_spd_kts, 2.0f * mps, 0.01f);

    const struct {
        const char* report;
        int light, den;
    } weather[] = {
        {"KXYZ 121853Z 27015KT 10SM -RA", 1, 3},  // the level stays the table's
        {"KXYZ 121853Z 27015KT 10SM -SHRA", 1, 3},
        {"KXYZ 121853Z 27015KT 10SM -RA SN", 0, 3},  // not all light
        {"KXYZ 121853Z 27015KT 10SM +RA", 0, 3},
        {"KXYZ 121853Z 27015KT 10SM DZ", 0, 1},
        {"KXYZ 121853Z 27015KT 10SM BKN030", 0, 0},
    };
    for (const auto& c : weather) {
        const metar_struct m = decode(c.report);
        EXPECT_EQ(m.obs_light, c.light) << c.report;
        EXPECT_EQ(m.obs_den, c.den) << c.report;
    }

    metar_struct m = decode("KBUR 151753Z 00000KT 1/4SM FG VV002 08/08 A2992", 100.0f);
    EXPECT_EQ(m.cld_type[0], 5);  // flown as an overcast at the vertical visibility
    EXPECT_EQ(m.cld_vv[0], 1);
    EXPECT_NEAR(m.cld_base[0], 100.0f + 200.0f * 0.3048f, 0.01f);
    m = decode("KXYZ 121853Z 27015KT 10SM SCT020TCU BKN030CB");
    EXPECT_EQ(m.cld_type[0], 3);
    EXPECT_EQ(m.cld_type[1], 4);
    EXPECT_EQ(m.cld_vv[0] + m.cld_vv[1], 0);
    EXPECT_NEAR(m.cld_base[1], 3000.0f * 0.3048f, 0.01f);
    for (const char* odd : {"KXYZ 121853Z BKN///CB", "KXYZ 121853Z VV///", "KXYZ 121853Z VV02", "KXYZ 121853Z OVC030XX"})
        EXPECT_EQ(decode(odd).cld_type[0], 0) << odd;

    m = decode("KXYZ 121853Z 27015KT P6SM");
    EXPECT_EQ(m.vis_more, 1);
    EXPECT_NEAR(m.vis, 6.0f * 1609.344f, 1.0f);
    EXPECT_EQ(decode("KXYZ 121853Z 27015KT 6SM").vis_more, 0);
    m = decode("KXYZ 121853Z 27015KT CAVOK 12/05");
    EXPECT_NEAR(m.vis, 27780.0f, 1.0f);
    EXPECT_EQ(m.cld_type[0], 0);
}

TEST_F(Metar, MalformedWordsReadAsTheirEnd)
{
    // short words, a lone "KT", byte 0xCA as a separator, a 1000-character word
    std::string junk =
        "KXYZ\xCA"
        "121853Z\xCA"
        "KT G A1 Q M/ /M 1/ SM WS/ 9 " +
        std::string(1000, '7') + " A2992";
    metar_struct m = decode(junk);
    EXPECT_FLOAT_EQ(m.z_time, 67980.0f);
    EXPECT_NEAR(m.baro_inhg, 29.92f, 1e-4f);  // the last word is still read

    // words after the 40th are not looked at
    std::string many = "KXYZ 121853Z";
    for (int i = 0; i < 40; i++) many += " XX";
    many += " A2992";
    EXPECT_FLOAT_EQ(decode(many).baro_inhg, -77.0f);
}

// ---- picking the station from the file --------------------------------------

TEST_F(Metar, PicksTheNearestKnownStationAndTheFirstOfItsReports)
{
    add_station({"KAAA", 40.0f, -75.0f, 0.0f});
    int near = add_station({"KBBB", 40.5f, -75.5f, 100.0f});
    add_station({"KCCC", 41.5f, -73.0f, 0.0f});        // beyond one degree of longitude
    add_station({"KNRW", 40.6f, -75.6f, 0.0f}, true);  // no runway
    write_rwz(
        "2026/12/12 18:50\n"
        "KAAA 121850Z 09005KT 10SM CLR 20/10 A3000\r\n"
        "METAR KBBB 121850Z 18010KT 10SM CLR 21/11 A2990\r"
        "KBBB 121855Z 36030KT 10SM CLR 05/01 A2900\n"
        "SPECI KCCC 121850Z 27020KT 10SM CLR 15/10 A2950\n"
        "KNRW 121850Z 27020KT 10SM CLR 15/10 A2950\n"
        "ZZZZ 121853Z 00000KT\n"
        "KBBB\n"
        "KAAA 121850Z 09005KT 10SM CLR 20/10 A3000");  // no line end: not read
    const size_t keys_before = apt_hash.size();

    float z = 0, vis = 5, t = 15, d = 0, dir = 0, spd = 0, gus = 0, baro = 29.92f;
    int type[2] = {9, 9}, ov = 9, od = 9;
    float base[2] = {1, 1}, tops[2] = {1, 1};
    int r = get_METAR(40.6f, -75.6f, &z, type, base, tops, &vis, &ov, &od, &t, &d, &dir, &spd, &gus, &baro);
    EXPECT_EQ(r, near);
    EXPECT_FLOAT_EQ(dir, 180.0f);  // the first KBBB report
    EXPECT_NEAR(baro, 29.90f, 1e-4f);
    EXPECT_EQ(type[0], 0);  // the layers are always reset
    EXPECT_EQ(ov, 0);
    EXPECT_EQ(apt_hash.size(), keys_before);  // ZZZZ looked up, never added

    // 1.5 degrees from every station: nothing is written
    float z2 = 1, b2 = 2;
    int t2[2] = {9, 9};
    float base2[2] = {1, 1}, tops2[2] = {1, 1};
    EXPECT_EQ(get_METAR(43.0f, -78.0f, &z2, t2, base2, tops2, &vis, &ov, &od, &t, &d, &dir, &spd, &gus, &b2), -1);
    EXPECT_EQ(t2[0], 9);
    EXPECT_FLOAT_EQ(b2, 2.0f);
}

TEST_F(Metar, LongLinesAreCutAndAMissingFileGivesNothing)
{
    float z = 0, vis = 5, t = 15, d = 0, dir = 0, spd = 0, gus = 0, baro = 1;
    int type[2] = {0, 0}, ov = 0, od = 0;
    float base[2] = {1, 1}, tops[2] = {1, 1};
    EXPECT_EQ(get_METAR(40, -75, &z, type, base, tops, &vis, &ov, &od, &t, &d, &dir, &spd, &gus, &baro), -1);

    add_station({"KAAA", 40.0f, -75.0f, 0.0f});
    std::string line = "KAAA 121850Z 09005KT" + std::string(480, ' ') + "A3011";  // A3011 past 499
    write_rwz(line + " 12/05\n");
    EXPECT_EQ(get_METAR(40, -75, &z, type, base, tops, &vis, &ov, &od, &t, &d, &dir, &spd, &gus, &baro), 0);
    EXPECT_FLOAT_EQ(dir, 90.0f);
    EXPECT_FLOAT_EQ(baro, 1.0f);  // cut off with the rest of the line
}

}  // namespace
