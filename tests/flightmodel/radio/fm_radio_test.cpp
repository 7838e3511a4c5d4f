// Radio navigation: magnetic variation, markers, the NAV, DME and ADF
// receivers with their needles, bearings, DME read-outs and the transponder
// light, on a small navaid database built here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "flightmodel/radio/fm_radio_local.h"
#include "flightmodel/systems/fm_world_local.h"
#include "net/net.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/flightmodel/fm_ground_fixture.h"
#include "tests/flightmodel/fm_radio_fixture.h"
#include "tests/flightmodel/fm_world_calls.h"
#include "world/world.h"
#include "aviora_paths.h"

namespace {

class Radio : public RadioFixture {};

// ---------------------------------------------------------------------------
// Magnetic variation
// ---------------------------------------------------------------------------
TEST_F(Radio, VariationAnchorsInterpolationAndPlanet)
{
    struct anchor {
        double lat, lon;
        float west;
    };
    for (const anchor& a : {anchor{0, 0, 7.5f}, anchor{50, 0, 3.1f}, anchor{45, -75, 14.6f},
                            anchor{40, -100, -7.7f}, anchor{-35, 150, -12.7f}}) {
        SCOPED_TRACE(std::to_string(a.lat) + " " + std::to_string(a.lon));
        EXPECT_EQ(raw_mag_var[int(a.lat + 90) / 5][int(a.lon + 180) / 5], a.west);
        put_aircraft(a.lat, a.lon, 1000.0, 0.0f);
        fmw_mag_var();
        EXPECT_EQ(env.mag_var, a.west);
    }
    // positive west: a bearing read off the compass in New York is larger
    EXPECT_GT(fm_mag_var_at(45.0, -75.0), 0.0f);

    // latitude 87 lies between rows 85 and 90 at t 0.4; 90 is the 85..90 row at t 1
    const int r85 = (85 + 90) / 5, c = (10 + 180) / 5;
    EXPECT_FLOAT_EQ(fm_mag_var_at(87.0, 10.0), raw_mag_var[r85][c] + 0.4f * (raw_mag_var[r85 + 1][c] - raw_mag_var[r85][c]));
    EXPECT_FLOAT_EQ(fm_mag_var_at(90.0, 10.0), raw_mag_var[r85 + 1][c]);
    // halfway between two longitudes on a grid row
    const int r0 = 90 / 5;
    EXPECT_FLOAT_EQ(fm_mag_var_at(0.0, 2.5), 0.5f * (raw_mag_var[r0][36] + raw_mag_var[r0][37]));
    EXPECT_FLOAT_EQ(fm_mag_var_at(-90.0, -180.0), raw_mag_var[0][0]);
    EXPECT_FLOAT_EQ(fm_mag_var_at(0.0, 180.0), raw_mag_var[r0][72]);

    env.mag_var = 5.0f;
    put_aircraft(45.0, -75.0, 1000.0, 0.0f);
    env.planet = 1;
    fmw_mag_var();
    EXPECT_EQ(env.mag_var, 0.0f);
    env.planet = 0;

    // a position that is not a number reads 0, never a table index
    flt[0].dob_lat = std::nan("");
    fmw_mag_var();
    EXPECT_EQ(env.mag_var, 0.0f);
    flt[0].dob_lat = 45.0;
    flt[0].dob_lon = INFINITY;
    fmw_mag_var();
    EXPECT_EQ(env.mag_var, 0.0f);

    // a position beyond the table's ends reads the table's edge, never an
    // extrapolation: latitudes are held, longitudes go round the globe
    const struct {
        double lat, lon, as_lat, as_lon;
    } beyond[] = {{1e30, 10.0, 90.0, 10.0}, {-1e30, 10.0, -90.0, 10.0}, {95.0, -75.0, 90.0, -75.0}, {-90.5, 150.0, -90.0, 150.0}, {45.0, 285.0, 45.0, -75.0}, {45.0, -435.0, 45.0, -75.0}};
    for (const auto& b : beyond) {
        SCOPED_TRACE(std::to_string(b.lat) + " " + std::to_string(b.lon));
        flt[0].dob_lat = b.lat;
        flt[0].dob_lon = b.lon;
        fmw_mag_var();
        EXPECT_FLOAT_EQ(env.mag_var, fm_mag_var_at(b.as_lat, b.as_lon));
        EXPECT_LE(std::fabs(env.mag_var), 180.0f);
    }
}

TEST_F(Radio, VariationTableRangeAndSeam)
{
    for (int r = 0; r < MAG_VAR_ROWS; r++) {
        // -180 and 180 are one meridian
        EXPECT_EQ(raw_mag_var[r][0], raw_mag_var[r][MAG_VAR_COLS - 1]) << r;
        for (int c = 0; c < MAG_VAR_COLS; c++) {
            ASSERT_TRUE(std::isfinite(raw_mag_var[r][c]));
            EXPECT_LE(std::fabs(raw_mag_var[r][c]), 180.0f);
        }
    }
}

// The table follows the main field of the year 2000: west of the agonic line
// in the eastern United States and Canada the compass points west of north
// (positive), on the Pacific coast and in Alaska east (negative).
TEST_F(Radio, VariationSignsAtKnownPlaces)
{
    struct place {
        const char* name;
        double lat, lon;
        float lo, hi;
    };
    for (const place& p : {place{"Boston", 42.4, -71.0, 12.0f, 18.0f}, place{"Washington", 38.9, -77.0, 8.0f, 13.0f},
                           place{"San Francisco", 37.6, -122.4, -17.0f, -12.0f}, place{"Seattle", 47.5, -122.3, -21.0f, -16.0f},
                           place{"Anchorage", 61.2, -150.0, -24.0f, -16.0f}, place{"Sydney", -33.9, 151.2, -15.0f, -10.0f}}) {
        SCOPED_TRACE(p.name);
        const float v = fm_mag_var_at(p.lat, p.lon);
        EXPECT_GE(v, p.lo);
        EXPECT_LE(v, p.hi);
    }
}

// Grid entries away from the anchors and the poles against the coefficients
// decoded and evaluated by an independent script (scipy's Legendre functions,
// numerical gradient of the potential) at the generator's epoch.
TEST_F(Radio, VariationGridMatchesIndependentEvaluation)
{
    const int points[][2] = {{60, -150}, {35, -120}, {-30, 20}, {20, 80}, {-60, -60}, {70, 100}, {10, -40}, {-45, 170}, {55, 40}};
    const std::string in = "magvar_reference_points.txt";
    {
        std::FILE* f = std::fopen(in.c_str(), "w");
        ASSERT_NE(f, nullptr);
        for (const auto& p : points) std::fprintf(f, "%d %d\n", p[0], p[1]);
        std::fclose(f);
    }
    const std::string cmd = std::string("/usr/bin/python3 ") + AVIORA_SOURCE_DIR + "/tests/flightmodel/magvar_reference.py 2000 < " + in;
    std::FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<double> east;
    double d;
    while (std::fscanf(pipe, "%lf", &d) == 1) east.push_back(d);
    pclose(pipe);
    ASSERT_EQ(east.size(), std::size(points));
    for (size_t i = 0; i < east.size(); i++) {
        SCOPED_TRACE(std::to_string(points[i][0]) + " " + std::to_string(points[i][1]));
        EXPECT_NEAR(raw_mag_var[(points[i][0] + 90) / 5][(points[i][1] + 180) / 5], -east[i], 0.5);
    }
}

// ---------------------------------------------------------------------------
// Markers
// ---------------------------------------------------------------------------
TEST_F(Radio, MarkersLightInsideTheirSquaresOnlyAirborne)
{
    const double lat = 41.0, lon = -72.0;
    add_nav(0, make_nav(NAV_OM, lat, lon, 0.0f, 0.01f, 0.0f, "OM"));
    add_nav(0, make_nav(NAV_MM, lat + 0.1, lon, 0.0f, 0.01f, 0.0f, "MM"));
    add_nav(0, make_nav(NAV_IM, lat + 0.2, lon, 0.0f, 0.01f, 0.0f, "IM"));
    vec_nav_struct out = make_nav(NAV_OM, lat + 0.3, lon, 0.0f, 0.01f, 0.0f, "OUT");
    out.inreg = 0;  // outside the loaded region: never lights
    add_nav(0, out);

    struct row {
        double dlat, dlon;
        int onground;
        int om, mm, im;
    };
    const row rows[] = {
        {0.0, 0.0, 0, 1, 0, 0},
        {0.0079, -0.0079, 0, 1, 0, 0},
        {0.0081, 0.0, 0, 0, 0, 0},
        {0.0, -0.0081, 0, 0, 0, 0},
        {0.0, 0.0, 1, 0, 0, 0},
        {0.1039, 0.0039, 0, 0, 1, 0},
        {0.1041, 0.0, 0, 0, 0, 0},
        {0.2019, -0.0019, 0, 0, 0, 1},
        {0.2, 0.0021, 0, 0, 0, 0},
        {0.3, 0.0, 0, 0, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.dlat) + " " + std::to_string(r.dlon));
        put_aircraft(lat + r.dlat, lon + r.dlon, 500.0, 0.0f);
        flt[0].onground_any = r.onground;
        nav.ovr_OM = nav.ovr_MM = nav.ovr_IM = 7;
        fmw_markers();
        EXPECT_EQ(nav.ovr_OM, r.om);
        EXPECT_EQ(nav.ovr_MM, r.mm);
        EXPECT_EQ(nav.ovr_IM, r.im);
    }
}

// ---------------------------------------------------------------------------
// Station search
// ---------------------------------------------------------------------------
TEST_F(Radio, SearchBoxAndMargin)
{
    // 4.9 degrees of latitude but 5.1 of longitude away: never considered
    add_nav(11500, make_nav(NAV_VOR, 41.0 + 4.9, -72.5 + 5.1, 0.0f, 900.0f, 0.0f, "FAR"));
    nav.Nfreq[0] = 11500;
    put_aircraft(41.0, -72.5, 1000.0, 0.0f);
    fmw_receivers();
    EXPECT_EQ(nav.nav_type[0], 0);
    // at exactly 5 degrees both ways it is inside the box
    vec_nav[0].lat = 46.0f;
    vec_nav[0].lon = -67.5f;
    fmw_receivers();
    EXPECT_EQ(nav.nav_type[0], NAV_VOR);

    // two stations at 0.30 and 0.45 squared degrees in hash order: the second wins
    clear_db();
    const std::vector<int> order = add_in_hash_order(11500, 2);
    vec_nav[size_t(order[0])] = make_nav(NAV_VOR, 41.0 + std::sqrt(0.30), -72.5, 0.0f, 4.0f, 0.0f, "NEAR");
    vec_nav[size_t(order[1])] = make_nav(NAV_VOR, 41.0 - std::sqrt(0.45), -72.5, 0.0f, 4.0f, 0.0f, "FARR");
    fmw_receivers();
    EXPECT_STREQ(nav.nav_id[0], "FARR");
    EXPECT_EQ(stl.nav_name[0], "FARR name");
    // 0.55 is past the margin: the nearer first stays
    vec_nav[size_t(order[1])].lat = float(41.0 - std::sqrt(0.55));
    fmw_receivers();
    EXPECT_STREQ(nav.nav_id[0], "NEAR");
    // and a station out of its own range is never taken
    vec_nav[size_t(order[0])].sqr_range_deg = 0.29f;
    vec_nav[size_t(order[1])].sqr_range_deg = 0.54f;
    fmw_receivers();
    EXPECT_EQ(nav.nav_type[0], 0);
}

TEST_F(Radio, SearchKindsAndFailures)
{
    build_fixture_db();
    struct row {
        const char* what;
        int freq;
        float psi;
        int fail;  // failure slot set to 6, or -1
        int type;  // nav_type of NAV 1
        int has_dme;
        const char* id;
    };
    const row rows[] = {
        {"VOR with DME", F_VOR, 0.0f, -1, NAV_VOR, 1, "VDM"},
        {"DME alone", F_DME, 0.0f, -1, NAV_DME, 1, "DMA"},
        {"ILS on approach", F_ILS, 270.0f, -1, NAV_ILS_LOC, 1, "IABC"},
        {"ILS, localizer failed", F_ILS, 270.0f, 15, NAV_DME, 1, "IABC"},
        {"ILS, glide slope failed", F_ILS, 270.0f, 16, NAV_ILS_LOC, 1, "IABC"},
        {"ILS, DME failed", F_ILS, 270.0f, 14, NAV_ILS_LOC, 0, "IABC"},
        {"VOR, every ILS part failed", F_VOR, 0.0f, 15, NAV_VOR, 1, "VDM"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
        if (r.fail >= 0) flt[0].fail_stat[r.fail] = 6;
        nav.Nfreq[0] = nav.Nfreq[1] = nav.Nfreq[5] = r.freq;
        put_aircraft(41.0, -72.2, 600.0, r.psi);  // east of the ILS, heading down the localizer
        fmw_receivers();
        for (int s : {0, 1, 5}) {
            // failure 14 is also the stand-alone DME receiver's own
            const bool dme_off = s == 5 && r.fail == 14;
            EXPECT_EQ(nav.nav_type[s], dme_off ? 0 : r.type) << s;
            EXPECT_EQ(nav.has_dme[s], dme_off ? 0 : r.has_dme) << s;
        }
        EXPECT_STREQ(nav.nav_id[0], r.id);
        EXPECT_EQ(nav.ntf[5], 0);  // the stand-alone DME never flags
    }

    // NAV 2 failed: no signal there while NAV 1 works
    std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
    flt[0].fail_stat[10] = 6;
    nav.Nfreq[0] = nav.Nfreq[1] = F_VOR;
    fmw_receivers();
    EXPECT_EQ(nav.nav_type[0], NAV_VOR);
    EXPECT_EQ(nav.ntf[0], 1);
    EXPECT_EQ(nav.nav_type[1], 0);
    EXPECT_EQ(nav.ntf[1], 0);
}

TEST_F(Radio, GlideSlopeOnlyFromTheApproachSide)
{
    build_fixture_db();
    nav.Nfreq[0] = F_ILS;
    put_aircraft(41.0, -72.2, 600.0, 270.0f);  // on approach, east of the antenna
    fmw_receivers();
    EXPECT_EQ(nav.nav_type[0], NAV_ILS_LOC);
    EXPECT_FLOAT_EQ(nav.slope[0], 3.0f);
    const float x_gls = nav.X_gls[0];

    // beyond the antenna the glide slope is not taken; the type is the localizer's
    nav.X_gls[0] = 12345.0f;
    put_aircraft(41.0, -72.37, 600.0, 270.0f);
    fmw_receivers();
    EXPECT_EQ(nav.nav_type[0], NAV_ILS_LOC);
    EXPECT_EQ(nav.X_gls[0], 12345.0f);
    (void)x_gls;

    // a glide slope filed before a localizer without one: the localizer's type wins
    clear_db();
    const std::vector<int> order = add_in_hash_order(F_LOC2, 2);
    vec_nav[size_t(order[0])] = make_nav(NAV_GS, 41.0, -72.3, 0.0f, 1.0f, 300270.0f, "GS");
    vec_nav[size_t(order[1])] = make_nav(NAV_LOC, 41.0, -72.4, 0.0f, 1.0f, 270.0f, "LOC");
    nav.Nfreq[0] = F_LOC2;
    put_aircraft(41.0, -72.2, 600.0, 270.0f);
    fmw_receivers();
    EXPECT_EQ(nav.nav_type[0], NAV_LOC);
    // the other way round the glide slope makes it an ILS
    std::swap(vec_nav[size_t(order[0])], vec_nav[size_t(order[1])]);
    fmw_receivers();
    EXPECT_EQ(nav.nav_type[0], NAV_ILS_LOC);
}

TEST_F(Radio, OfTwoLocalizersTheOneAheadWins)
{
    clear_db();
    // one runway, a localizer at each end on one frequency
    const std::vector<int> order = add_in_hash_order(F_LOC2, 2);
    for (int first_west : {0, 1}) {
        vec_nav[size_t(order[first_west ? 0 : 1])] = make_nav(NAV_LOC, 41.0, -72.6, 0.0f, 1.0f, 270.0f, "IWST");
        vec_nav[size_t(order[first_west ? 1 : 0])] = make_nav(NAV_LOC, 41.0, -72.4, 0.0f, 1.0f, 90.0f, "IEST");
        nav.Nfreq[0] = F_LOC2;
        for (float psi : {265.0f, 95.0f}) {
            SCOPED_TRACE(std::to_string(first_west) + " " + std::to_string(psi));
            put_aircraft(41.0, -72.5, 600.0, psi);
            fmw_receivers();
            EXPECT_EQ(nav.nav_type[0], NAV_LOC);
            EXPECT_STREQ(nav.nav_id[0], psi > 180.0f ? "IWST" : "IEST");
        }
    }
}

// ---------------------------------------------------------------------------
// Needles
// ---------------------------------------------------------------------------
TEST_F(Radio, NeedleScalesAndToFrom)
{
    build_fixture_db();
    mnw.prd_FM = 1.0f;  // no lag: the needles show their targets
    struct row {
        const char* what;
        int freq;
        float obs;
        double az, dist;  // the aircraft from the localizer or VOR: azimuth (true) and m
        double above;     // glide-path angle above the 3-degree path, degrees; or -90 for sea level
        float psi;
        int ntf;
        float h, v;  // expected dots
    };
    // full scale is 2.5 dots: 3 degrees of localizer, 0.7 of glide path, 5 of VOR
    const row rows[] = {
        {"ILS centred", F_ILS, 0.0f, 90.0, 16000.0, 0.0, 270.0f, 1, 0.0f, 0.0f},
        {"ILS 1 dot, course to the right", F_ILS, 0.0f, 91.2, 16000.0, 0.0, 270.0f, 1, 1.0f, 0.0f},
        {"ILS pinned, course to the left", F_ILS, 0.0f, 86.0, 16000.0, 0.0, 270.0f, 1, -2.5f, 0.0f},
        {"ILS 1 dot high", F_ILS, 0.0f, 90.0, 16000.0, 0.28, 270.0f, 1, 0.0f, 1.0f},
        {"ILS pinned low", F_ILS, 0.0f, 90.0, 16000.0, -90.0, 270.0f, 1, 0.0f, -2.5f},
        // the back course still reads TO, with the lateral sense of the back course
        {"localizer back course", F_ILS, 0.0f, 271.2, 6000.0, 0.0, 90.0f, 1, -1.0f, 0.0f},
        // inbound to the VOR on the 180 radial (OBS 360)
        {"VOR to, on course", F_VOR, 360.0f, 180.0, 20000.0, 0.0, 0.0f, 1, 0.0f, 0.0f},
        {"VOR to, 2 degrees east", F_VOR, 360.0f, 178.0, 20000.0, 0.0, 0.0f, 1, -1.0f, 0.0f},
        // outbound on the 360 radial: FROM, and the needle still points to the course
        {"VOR from, 2 degrees east", F_VOR, 360.0f, 2.0, 20000.0, 0.0, 0.0f, 2, -1.0f, 0.0f},
        {"VOR from, 10 degrees west", F_VOR, 360.0f, 350.0, 20000.0, 0.0, 0.0f, 2, 2.5f, 0.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        nav.Nfreq[0] = r.freq;
        nav.OBS_mag[0] = r.obs;
        const bool ils = r.freq == F_ILS;
        const vec_nav_struct& st = vec_nav[ils ? 3 : 0];
        double lat, lon;
        along(st.lat, st.lon, r.az, r.dist, &lat, &lon);
        double ele = 1000.0;
        if (ils) {
            // height above the glide-slope antenna for the wanted angle
            double x, y, z, gx, gy, gz;
            xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, 0.0);
            xdob_xyz_with_latlonel(&gx, &gy, &gz, 41.0, -72.3, 0.0);
            const double d = std::hypot(x - gx, z - gz);
            ele = r.above < -45.0 ? 0.0 : d * std::tan((3.0 + r.above) * M_PI / 180.0);
        }
        put_aircraft(lat, lon, ele, r.psi);
        fmw_receivers();
        EXPECT_EQ(nav.ntf[0], r.ntf);
        EXPECT_NEAR(nav.hdef_dots[0], r.h, 0.02f);
        EXPECT_NEAR(nav.vdef_dots[0], r.v, 0.02f);
    }
}

TEST_F(Radio, NeedlesRelaxWithoutPowerAndSlotFiveNeverMoves)
{
    build_fixture_db();
    nav.Nfreq[0] = nav.Nfreq[5] = F_VOR;
    nav.OBS_mag[0] = nav.OBS_mag[5] = 360.0f;
    put_aircraft(40.8, -72.4, 1000.0, 0.0f);  // well east of the inbound course: pinned left
    mnw.prd_FM = 1.0f;
    fmw_receivers();
    EXPECT_FLOAT_EQ(nav.hdef_dots[0], -2.5f);
    EXPECT_EQ(nav.hdef_dots[5], 0.0f);
    EXPECT_EQ(nav.ntf[5], 0);

    mnw.prd_FM = 0.25f;
    for (int off = 0; off < 2; off++) {
        SCOPED_TRACE(off ? "avionics switch off" : "no volts");
        nav.hdef_dots[0] = -2.5f;
        if (off) {
            stg.avionics = 0;
        } else {
            fmw_volt = 0.05f;
        }
        fmw_receivers();
        EXPECT_FLOAT_EQ(nav.hdef_dots[0], -2.5f * 0.75f);
        fmw_receivers();
        EXPECT_FLOAT_EQ(nav.hdef_dots[0], -2.5f * 0.75f * 0.75f);
        EXPECT_EQ(nav.ntf[0], 0);
        EXPECT_EQ(nav.nav_type[0], NAV_VOR);  // the station data stay
        EXPECT_STREQ(nav.nav_id[0], "VDM");
        stg.avionics = 1;
        fmw_volt = 1.0f;
    }

    // an outside program drives the needles: they stay where it put them
    net.getting_nav_NC = 1;
    nav.hdef_dots[0] = 1.25f;
    fmw_receivers();
    EXPECT_EQ(nav.hdef_dots[0], 1.25f);
    net.getting_nav_NC = 0;

    // a failed receiver is not run: the needle stays put
    flt[0].fail_stat[9] = 6;
    fmw_receivers();
    EXPECT_EQ(nav.hdef_dots[0], 1.25f);
}

TEST_F(Radio, GlideSlopeAlert)
{
    build_fixture_db();
    mnw.prd_FM = 1.0f;
    veh[0].warn1_EQ = 1;
    stg.warn_bb = 1;
    nav.Nfreq[0] = nav.Nfreq[1] = F_ILS;
    nav.HSIsel = 0;
    const double east_m = 0.1 * 111194.9 * std::cos(41.0 * M_PI / 180.0);
    const double ele_on = std::tan(3.0 * M_PI / 180.0) * east_m;
    const double ele_low = std::tan(1.6 * M_PI / 180.0) * east_m;  // 1.4 degrees low

    auto frame = [&](double ele, float vvi, float agl_ft, int puff) {
        put_aircraft(41.0, -72.2, ele, 270.0f);
        flt[0].vvi_ind_fpm = vvi;
        flt[0].y_agl_mtr = agl_ft / con.mtrstoft;
        mnw.puff05 = puff;
        fmw_receivers();
        fmw_bearings();
    };
    frame(ele_on, -700.0f, 600.0f, 0);  // bearings of the first frame
    EXPECT_EQ(in_the_pipe, 0);
    frame(ele_on, -700.0f, 600.0f, 0);
    EXPECT_EQ(in_the_pipe, 1);

    struct row {
        const char* what;
        double ele;
        float agl_ft;
        int puff;
        bool sounds;
    };
    const row rows[] = {
        {"low", ele_low, 600.0f, 1, true},
        {"low, between the rate flags", ele_low, 600.0f, 0, false},
        {"low under 50 ft", ele_low, 40.0f, 1, false},
        {"low above 1000 ft", ele_low, 1100.0f, 1, false},
        {"on the path", ele_on, 600.0f, 1, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        fm_sounds.clear();
        frame(r.ele, -700.0f, r.agl_ft, r.puff);
        ASSERT_EQ(in_the_pipe, 1);
        ASSERT_EQ(fm_sounds.size(), r.sounds ? 1u : 0u);
        if (r.sounds) {
            EXPECT_EQ(fm_sounds[0].index, 49);
            EXPECT_EQ(fm_sounds[0].pitch, 1.0f);
        }
    }

    // only the receiver on the HSI touches the flag: NAV 2 on a VOR leaves it be
    nav.HSIsel = 1;
    nav.Nfreq[1] = F_VOR;
    frame(ele_on, 1500.0f, 600.0f, 1);
    EXPECT_EQ(in_the_pipe, 1);
    nav.HSIsel = 0;
    frame(ele_on, -700.0f, 600.0f, 0);
    flt[0].onground_any = 1;
    fmw_receivers();
    EXPECT_EQ(in_the_pipe, 0);
    // disarmed by a climb, the ground, or a heading far off the bearing
    frame(ele_on, 1500.0f, 600.0f, 1);
    EXPECT_EQ(in_the_pipe, 0);
    frame(ele_on, -700.0f, 600.0f, 0);
    ASSERT_EQ(in_the_pipe, 1);
    flt[0].psi_ind_mag[0] = 330.0f;
    put_aircraft(41.0, -72.2, ele_on, 270.0f);
    flt[0].psi_ind_mag[0] = 330.0f;
    fmw_receivers();
    EXPECT_EQ(in_the_pipe, 0);
    // not armed while climbing or far out
    frame(ele_on, 0.0f, 600.0f, 0);
    EXPECT_EQ(in_the_pipe, 0);
    // no warning system aboard: nothing
    veh[0].warn1_EQ = 0;
    frame(ele_on, -700.0f, 600.0f, 0);
    EXPECT_EQ(in_the_pipe, 0);
}

// ---------------------------------------------------------------------------
// Bearings
// ---------------------------------------------------------------------------
TEST_F(Radio, BearingsNeedPowerAndTheAdfLeans)
{
    build_fixture_db();
    nav.Nfreq[2] = F_NDB1;
    nav.Nfreq[3] = F_NDB2;
    env.mag_var = 10.0f;
    put_aircraft(41.0, -72.5, 1000.0, 90.0f);
    fmw_receivers();
    fmw_bearings();
    // NDB 1 due north of the aircraft: bearing 0 true, 10 magnetic, 90 left of the nose
    EXPECT_NEAR(nav.act_crs_mag[2], 10.0f, 0.3f);
    EXPECT_NEAR(nav.rel_crs[2], -90.0f, 0.3f);
    // NDB 2 due south
    EXPECT_NEAR(nav.act_crs_mag[3], 190.0f, 0.3f);
    EXPECT_NEAR(nav.rel_crs[3], 90.0f, 0.3f);

    // banked 60 degrees: the abeam bearing stays abeam; a 45-degree one leans
    flt[0].cos_phi = 0.5f;
    fmw_bearings();
    EXPECT_NEAR(nav.rel_crs[2], -90.0f, 0.3f);
    put_aircraft(41.0, -72.5, 1000.0, 45.0f);
    flt[0].cos_phi = 0.5f;
    fmw_receivers();
    fmw_bearings();
    const float lean = std::atan2(std::sin(-45.0f * float(M_PI) / 180.0f) * 0.5f, std::cos(-45.0f * float(M_PI) / 180.0f)) *
                       180.0f / float(M_PI);
    EXPECT_NEAR(nav.rel_crs[2], lean, 0.3f);

    // switched off: frozen, however the aircraft turns
    const float act = nav.act_crs_mag[2], rel = nav.rel_crs[2];
    stg.avionics = 0;
    put_aircraft(41.5, -72.0, 1000.0, 200.0f);
    fmw_receivers();
    fmw_bearings();
    EXPECT_EQ(nav.act_crs_mag[2], act);
    EXPECT_EQ(nav.rel_crs[2], rel);
    stg.avionics = 1;
    fmw_volt = 0.1f;
    fmw_bearings();
    EXPECT_EQ(nav.rel_crs[2], rel);
    fmw_volt = 1.0f;

    // a slot without a signal keeps its bearing
    nav.Nfreq[3] = 999;
    nav.act_crs_mag[3] = 123.0f;
    fmw_receivers();
    fmw_bearings();
    EXPECT_EQ(nav.act_crs_mag[3], 123.0f);
}

// ---------------------------------------------------------------------------
// DME
// ---------------------------------------------------------------------------
TEST_F(Radio, DmeReadouts)
{
    mnw.prd_FM = 0.1f;
    put_aircraft(41.0, -72.5, 1000.0, 0.0f);
    struct row {
        float nm;
        float dist, speed, time;
    };
    for (const row& r : {row{10.0f, 10.0f, 0.0f, 600.0f}, row{20.0f, 20.0f, 0.0f, 999.0f}, row{0.0f, 0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(r.nm);
        for (int s : {0, 1, 2, 3, 5}) {
            nav.has_dme[s] = 1;
            nav.X_dme[s] = float(flt[0].dob_x) + r.nm * con.nmtomtrs;
            nav.Y_dme[s] = float(flt[0].dob_y);
            nav.Z_dme[s] = float(flt[0].dob_z);
            o_dme_dist[s] = r.nm;
        }
        fmw_dme();
        for (int s : {0, 1, 2, 3, 5}) {
            EXPECT_NEAR(nav.dme_dist_nm[s], r.dist, 0.001f) << s;
            EXPECT_NEAR(nav.dme_speed[s], r.speed, 0.5f) << s;
            EXPECT_NEAR(nav.dme_time[s], r.time, 0.5f) << s;
        }
    }

    // a new station winds up from 0 over about a second; the bias comes off
    fm_radio_reset_state();
    nav.has_dme[0] = 1;
    nav.dme_offset[0] = 0.5f;
    nav.X_dme[0] = float(flt[0].dob_x) + 10.5f * con.nmtomtrs;
    fmw_dme();
    EXPECT_NEAR(nav.dme_dist_nm[0], 1.0f, 0.001f);
    EXPECT_NEAR(nav.dme_speed[0], 999.0f, 0.001f);
    for (int i = 0; i < 30; i++) fmw_dme();
    EXPECT_NEAR(nav.dme_dist_nm[0], 10.0f, 0.5f);

    // GPS slot and slots without a DME are left alone
    nav.has_dme[4] = 1;
    nav.dme_dist_nm[4] = 42.0f;
    nav.has_dme[1] = 0;
    nav.dme_dist_nm[1] = 7.0f;
    fmw_dme();
    EXPECT_EQ(nav.dme_dist_nm[4], 42.0f);
    EXPECT_EQ(nav.dme_dist_nm[1], 7.0f);

    // closing at 360 kt reads 360 kt, and the time to go
    mnw.prd_FM = 1.0f;
    o_dme_dist[0] = 10.1f;
    nav.dme_offset[0] = 0.0f;
    nav.X_dme[0] = float(flt[0].dob_x) + 10.0f * con.nmtomtrs;
    fmw_dme();
    EXPECT_NEAR(nav.dme_speed[0], 360.0f, 1.0f);
    EXPECT_NEAR(nav.dme_time[0], 10.0f / 360.0f * 60.0f, 0.05f);
}

// ---------------------------------------------------------------------------
// Transponder
// ---------------------------------------------------------------------------
TEST_F(Radio, TransponderWinks)
{
    mnw.prd_FM = 0.05f;
    stg.tran_mode = 0;
    stg.tran_ID = 1;
    stg.tran_alpha = 1.0f;
    stg.tran_wink_time_left = 0.3f;
    for (int i = 0; i < 200; i++) {
        fmw_transponder();
        ASSERT_EQ(stg.tran_wink_time_left, 0.0f);
    }
    EXPECT_EQ(stg.tran_ID, 1);
    EXPECT_LT(stg.tran_alpha, 1e-6f);

    // on: about one wink a second, each 0 ... 0.5 s, the lamp following
    hl_rand_set_state(7);
    stg.tran_mode = 2;
    int winks = 0;
    float max_alpha = 0.0f;
    float last = stg.tran_wink_time_left;
    for (int i = 0; i < 2000; i++) {  // 100 s
        fmw_transponder();
        if (stg.tran_wink_time_left > last + 0.001f) winks++;
        ASSERT_LE(stg.tran_wink_time_left, 0.5f);
        last = stg.tran_wink_time_left;
        max_alpha = std::max(max_alpha, stg.tran_alpha);
    }
    EXPECT_GT(winks, 70);
    EXPECT_LT(winks, 130);
    EXPECT_GT(max_alpha, 0.3f);
    EXPECT_LE(max_alpha, 1.0f);
    EXPECT_EQ(stg.tran_ID, 0);  // an ident ends with its wink
}

}  // namespace
