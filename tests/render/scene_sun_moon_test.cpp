// Sun and moon: declination, hour angle and elevation, star time, the
// moon's phase, picture and brightness, the sun's share of the light, and
// the sun's place at noon against an outside ephemeris.
#include "tests/render/scene_test_support.h"

#include "tests/support/outside_program.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

class SceneSunTest : public SceneTest {
protected:
    scene_pass sp{};
    // The sun and moon for the user's aircraft at (lat, lon) on day `date` at
    // `zulu` hours, in air of density factor sig.
    void place(float lat, float lon, int date, float zulu, float sig = 1.0f)
    {
        flt[0].dob_lat = lat;
        flt[0].dob_lon = lon;
        mnw.locl_date_jan1 = date;
        mnw.zulu_time = zulu * 3600.0f;
        sp = scene_pass{};
        sp.view_sig_earth_rat = sig;
        scene_sun_moon(&sp);
    }
};

TEST_F(SceneSunTest, SunAtNoonAndThroughTheYear)
{
    struct Case {
        const char* name;
        float lat;
        int date;
        float declination, elevation, heading;
    } const cases[] = {
        {"equinox, 45 N", 45.0f, 262, 0.0f, 45.0f, 180.0f},
        {"June solstice, 45 N", 45.0f, 172, -23.5f, 68.5f, 180.0f},
        {"December, 45 N", 45.0f, 352, 23.5f, 21.5f, 180.0f},
        {"day 0", 45.0f, 0, 23.27f, 21.73f, 180.0f},
        {"June solstice, 45 S: sun to the north", -45.0f, 172, -23.5f, 21.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.lat, 0.0f, c.date, 12.0f);
        EXPECT_NEAR(sp.declination_deg, c.declination, 0.01f);
        EXPECT_NEAR(sp.lgt_the_sun_mon_any[0], c.elevation, 0.02f);
        EXPECT_NEAR(std::fmod(sp.lgt_psi_sun_mon_any[0] + 360.0f, 360.0f), c.heading, 0.01f);
        EXPECT_NEAR(sp.lgt_azi_sun_mon_any[0], 0.0f, 1e-4f);
        // the ground-shadow vector is the sun's, horizontal part of a unit vector
        const float ce = std::cos(sp.lgt_the_sun_mon_any[0] * con.degtorad);
        EXPECT_NEAR(std::hypot(ren.lgt_dx_by_dy, ren.lgt_dz_by_dy), ce, 1e-5f);
        EXPECT_NEAR(ren.lgt_dz_by_dy, c.heading == 180.0f ? ce : -ce, 1e-4f);
    }
    // day 0: star time from the spring day count
    place(45.0f, 0.0f, 0, 12.0f);
    EXPECT_NEAR(sp.side_time_hrs, 18.41f + sp.hours, 0.01f);
    // local time from the longitude: 90 E at 06:00 zulu is noon there
    place(45.0f, 90.0f, 262, 6.0f);
    EXPECT_NEAR(sp.hours, 12.0f, 1e-4f);
    // 06:00 local: east of north-south; midnight: below the horizon
    place(45.0f, 0.0f, 172, 6.0f);
    EXPECT_GT(sp.lgt_psi_sun_mon_any[0], 0.0f);
    EXPECT_LT(sp.lgt_psi_sun_mon_any[0], 180.0f);
    place(45.0f, 0.0f, 172, 0.0f);
    EXPECT_LT(sp.lgt_the_sun_mon_any[0], 0.0f);
}

TEST_F(SceneSunTest, MoonPhasePictureAndBrightness)
{
    struct Case {
        int date;
        float phase;
        int tex;
        float brt;
    } const cases[] = {
        {0, 0.0f, 250, 0.5f},
        {14, 0.474f, 239, 0.974f},
        {15, 0.508f, 238, 0.992f},
        {29, 0.982f, 228, 0.518f},
        {30, 0.016f, 249, 0.516f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        place(34.0f, -118.0f, c.date, 20.0f);
        EXPECT_NEAR(sp.PhaseFraction, c.phase, 1e-3f);
        EXPECT_EQ(sp.moon_tex, c.tex);
        EXPECT_NEAR(sp.moon_brt, c.brt, 1e-3f);
    }
    // new moon: the moon stands at the sun
    place(34.0f, -118.0f, 0, 20.0f);
    EXPECT_NEAR(sp.lgt_azi_sun_mon_any[1], sp.lgt_azi_sun_mon_any[0], 1e-3f);
    EXPECT_NEAR(sp.lgt_psi_sun_mon_any[1], sp.lgt_psi_sun_mon_any[0], 1e-3f);
    EXPECT_NEAR(sp.lgt_the_sun_mon_any[1], sp.lgt_the_sun_mon_any[0], 1e-3f);
    // the moon's hour angle runs ahead of the sun's by the phase
    place(34.0f, 0.0f, 15, 12.0f);
    EXPECT_NEAR(std::fabs(fltwrap(sp.lgt_azi_sun_mon_any[1] - sp.lgt_azi_sun_mon_any[0] - sp.PhaseFraction * 360.0f,
                                  -180.0f, 180.0f)),
                0.0f, 1e-2f);
}

TEST_F(SceneSunTest, SunShareOfTheLight)
{
    struct Case {
        const char* name;
        float elevation, sig, sun;
    } const cases[] = {
        {"sun up", 10.0f, 1.0f, 1.0f},
        {"-10: still full", -10.0f, 1.0f, 1.0f},
        {"-12 at sea level", -12.0f, 1.0f, 0.6f},
        {"-12 above the atmosphere", -12.0f, 0.0f, 1.0f},
        {"-20: the moon alone", -20.0f, 1.0f, 0.0f},
    };
    // at the equator on the equinox the sun's elevation is 90 - 15 x |hours - 12|
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float h = 12.0f - (90.0f - c.elevation) / 15.0f;
        place(0.0f, 0.0f, 262, h, c.sig);
        ASSERT_NEAR(sp.lgt_the_sun_mon_any[0], c.elevation, 0.01f);
        EXPECT_NEAR(sp.sun_use_rat, c.sun, 1e-3f);
        EXPECT_NEAR(sp.moon_use_rat, 1.0f - c.sun, 1e-3f);
        for (float* a : {sp.lgt_lat_sun_mon_any, sp.lgt_azi_sun_mon_any, sp.lgt_dec_sun_mon_any,
                         sp.lgt_psi_sun_mon_any, sp.lgt_the_sun_mon_any})
            EXPECT_NEAR(a[2], a[0] * sp.sun_use_rat + a[1] * sp.moon_use_rat, 1e-3f);
        EXPECT_NEAR(ren.sin_dec_any, std::sin(sp.lgt_dec_sun_mon_any[2] * con.degtorad), 1e-6f);
        EXPECT_NEAR(ren.cos_azi_any, std::cos(sp.lgt_azi_sun_mon_any[2] * con.degtorad), 1e-6f);
    }
}

// The sun's elevation at local noon within 2 degrees of an ephemeris on the
// 1st and 15th of each month; its heading due south north of the tropics,
// due north at 45 S.
TEST_F(SceneSunTest, NoonSunAgreesWithAnEphemeris)
{
    const float lats[] = {0.0f, 34.0f, 60.0f, -45.0f};
    std::vector<std::string> queries;
    std::vector<int> days;
    std::vector<float> qlat;
    for (int m = 1; m <= 12; m++)
        for (int d : {1, 15}) {
            std::tm t{};
            t.tm_year = 2026 - 1900, t.tm_mon = m - 1, t.tm_mday = d, t.tm_hour = 12;
            std::mktime(&t);
            for (float lat : lats) {
                char q[64];
                std::snprintf(q, sizeof q, "noon 2026 %d %d %g", m, d, double(lat));
                queries.push_back(q);
                days.push_back(t.tm_yday);
                qlat.push_back(lat);
            }
        }
    const auto rows = outside_rows(python_reference("tests/render/sun_reference.py", queries));
    ASSERT_EQ(rows.size(), queries.size()) << "ephem reference did not run";
    for (std::size_t i = 0; i < rows.size(); i++) {
        SCOPED_TRACE(queries[i]);
        ASSERT_EQ(rows[i].size(), 2u);
        place(qlat[i], 0.0f, days[i], 12.0f);
        EXPECT_NEAR(sp.lgt_the_sun_mon_any[0], rows[i][0], 2.0);
        if (qlat[i] == 34.0f || qlat[i] == 60.0f) {
            EXPECT_NEAR(sp.lgt_psi_sun_mon_any[0], 180.0f, 0.01f);
        }
        if (qlat[i] == -45.0f) {
            EXPECT_NEAR(std::fabs(fltwrap(sp.lgt_psi_sun_mon_any[0], -180.0f, 180.0f)), 0.0f, 0.01f);
        }
        if (qlat[i] != 0.0f) {
            const float off = fltwrap(float(rows[i][1]) - sp.lgt_psi_sun_mon_any[0], -180.0f, 180.0f);
            EXPECT_NEAR(std::fabs(off), 0.0f, 0.01f);
        }
    }
}

}  // namespace
