// GPS course guidance: destinations of every kind and bad indices, leg
// starts, the deviation from the great-circle leg, the distance blend and
// its agreement with GeographicLib's geodesic on a sphere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "flightmodel/radio/fm_radio_local.h"
#include "flightmodel/systems/fm_world_local.h"
#include "records/rec_stg.h"
#include "tests/flightmodel/fm_radio_fixture.h"
#include "world/world.h"

namespace {

class Gps : public RadioFixture {
protected:
    // A fix at lat, lon made the GPS destination.
    void go_to_fix(double lat, double lon)
    {
        vec_fix_struct f = zero_fix;
        f.lat = float(lat);
        f.lon = float(lon);
        vec_fix.push_back(f);
        nav.gps_type = 11;
        nav.gps_use_index = int(vec_fix.size()) - 1;
    }
    // The aircraft dist_nm from the point (lat, lon) along azimuth az.
    void put_from(double lat, double lon, double az, double dist_nm, float psi)
    {
        double la, lo;
        along(lat, lon, az, dist_nm * 1852.0, &la, &lo);
        put_aircraft(la, lo, 3000.0, psi);
    }
    static double expected_bearing(float x_nav, float z_nav)
    {
        return std::atan2(double(x_nav) - double(float(flt[0].dob_x)), double(float(flt[0].dob_z)) - double(z_nav)) *
               180.0 / M_PI;
    }
};

TEST_F(Gps, NewDestinationCentresTheNeedle)
{
    env.mag_var = 12.0f;
    put_aircraft(41.0, -72.5, 3000.0, 0.0f);
    go_to_fix(41.5, -72.0);
    nav.hdef_dots[4] = 2.0f;
    fmw_gps();
    EXPECT_EQ(nav.nav_type[4], 22);
    EXPECT_EQ(nav.ntf[4], 1);
    EXPECT_EQ(nav.has_dme[4], 1);
    EXPECT_NEAR(nav.hdef_dots[4], 0.0f, 1e-4f);
    const double brg = std::fmod(expected_bearing(nav.X_nav[4], nav.Z_nav[4]) + 360.0, 360.0);
    EXPECT_NEAR(nav.act_crs_mag[4], brg + 12.0, 1e-3);
    EXPECT_EQ(nav.OBS_mag[4], nav.act_crs_mag[4]);
    EXPECT_EQ(nav.sel_crs_mag[4], nav.OBS_mag[4]);
    // the destination sits at the aircraft's elevation
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, 41.5f, -72.0f, 3000.0);
    EXPECT_FLOAT_EQ(nav.X_nav[4], float(x));
    EXPECT_FLOAT_EQ(nav.Y_nav[4], float(y));
    EXPECT_FLOAT_EQ(nav.Z_nav[4], float(z));

    // flying on, the course stays while the bearing follows the aircraft
    const float course = nav.OBS_mag[4];
    put_aircraft(41.2, -72.0, 3000.0, 0.0f);
    fmw_gps();
    EXPECT_EQ(nav.OBS_mag[4], course);
    EXPECT_GT(std::fabs(nav.act_crs_mag[4] - course), 10.0f);
}

TEST_F(Gps, DeviationFromTheLeg)
{
    // a leg 60 nm due north from 41 N, 72.5 W
    put_aircraft(41.0, -72.5, 3000.0, 0.0f);
    go_to_fix(42.0, -72.5);
    fmw_gps();
    double mid_lat, mid_lon;
    along(41.0, -72.5, 0.0, 30.0 * 1852.0, &mid_lat, &mid_lon);
    struct row {
        double az, nm;  // from the leg's middle
        float dots;
    };
    // four dots a nautical mile, positive with the course to the right
    const row rows[] = {{270.0, 0.25, 1.0f}, {90.0, 0.25, -1.0f}, {270.0, 0.5, 2.0f}, {90.0, 0.625, -2.5f}, {270.0, 3.0, 2.5f}, {90.0, 0.0, 0.0f}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.az) + " " + std::to_string(r.nm));
        put_from(mid_lat, mid_lon, r.az, r.nm, 0.0f);
        fmw_gps();
        EXPECT_NEAR(nav.hdef_dots[4], r.dots, 0.02f);
    }
}

TEST_F(Gps, NewLegOnRegionShiftFirstFrameAndAfterRepair)
{
    put_aircraft(41.0, -72.5, 3000.0, 0.0f);
    go_to_fix(42.0, -72.5);
    fmw_gps();
    const float course = nav.OBS_mag[4];
    put_from(41.5, -72.5, 270.0, 0.25, 0.0f);  // a quarter mile left
    fmw_gps();
    ASSERT_NEAR(nav.hdef_dots[4], 1.0f, 0.02f);

    // failed: no signal, nothing updated
    flt[0].fail_stat[13] = 6;
    fmw_receivers();
    nav.OBS_mag[4] = course;
    put_from(41.5, -72.5, 270.0, 0.5, 0.0f);
    fmw_gps();
    EXPECT_EQ(nav.ntf[4], 0);
    EXPECT_EQ(nav.nav_type[4], 0);
    EXPECT_NEAR(nav.hdef_dots[4], 1.0f, 0.02f);
    // repaired: the old leg goes on
    flt[0].fail_stat[13] = 0;
    fmw_receivers();
    fmw_gps();
    EXPECT_EQ(nav.ntf[4], 1);
    EXPECT_EQ(nav.OBS_mag[4], course);
    EXPECT_NEAR(nav.hdef_dots[4], 2.0f, 0.02f);

    // the first frame of a flight starts a new leg from here
    mnw.first_miss_cycle = 1;
    fmw_gps();
    mnw.first_miss_cycle = 0;
    EXPECT_NEAR(nav.hdef_dots[4], 0.0f, 1e-4f);
    EXPECT_NE(nav.OBS_mag[4], course);

    // so does the region moving under the aircraft
    put_from(41.5, -72.5, 270.0, 1.0, 0.0f);
    fmw_gps();
    ASSERT_GT(std::fabs(nav.hdef_dots[4]), 1.0f);
    env.lat_sou = 41.0f;
    put_from(41.5, -72.5, 270.0, 1.0, 0.0f);  // the same place in the new frame
    fmw_gps();
    EXPECT_NEAR(nav.hdef_dots[4], 0.0f, 1e-4f);

    // a plug-in flying the GPS: the slot is left alone
    net.getting_nav_GPS = 1;
    nav.hdef_dots[4] = 1.5f;
    nav.OBS_mag[4] = 7.0f;
    nav.gps_use_index = 99;
    fmw_gps();
    EXPECT_EQ(nav.hdef_dots[4], 1.5f);
    EXPECT_EQ(nav.OBS_mag[4], 7.0f);
}

TEST_F(Gps, SourceAtTheDestinationLeavesTheDeviation)
{
    put_aircraft(double(41.3f), double(-72.1f), 3000.0, 0.0f);
    go_to_fix(41.3, -72.1);
    nav.hdef_dots[4] = 1.7f;
    fmw_gps();
    EXPECT_EQ(nav.hdef_dots[4], 1.7f);
    EXPECT_EQ(nav.ntf[4], 1);
}

TEST_F(Gps, DistanceBlendsFlatAndGreatCircle)
{
    // the great circle counts an arc-minute as a mile; on a planet 1 % larger
    // than that, a fix placed nm miles away along the surface lies nm miles
    // away on the flat plane and nm / 1.01 arc-minutes away on the circle
    con.planet_rad = 6366707.0f * 1.01f;
    for (double nm : {5.0, 15.0, 30.0}) {
        SCOPED_TRACE(nm);
        clear_db();
        put_aircraft(43.0, -70.0, 3000.0, 0.0f);
        double lat, lon;
        along(43.0, -70.0, 60.0, nm * 1852.0, &lat, &lon);
        go_to_fix(lat, lon);
        fmw_gps();
        const double flat = nm, circle = nm / 1.01;
        const double want = nm < 10.0 ? flat : nm > 20.0 ? circle
                                                         : 0.5 * (flat + circle);
        // the great circle is worked in single precision: a few hundredths off
        EXPECT_NEAR(nav.dme_dist_nm[4], want, nm < 10.0 ? 0.01 : 0.04);
    }
}

TEST_F(Gps, DestinationsOfEveryKindAndBadIndices)
{
    vec_nav.push_back(make_nav(NAV_VOR, 41.1, -72.1, 0.0f, 1.0f, 0.0f, "V"));
    vec_fix.push_back(zero_fix);
    vec_fix[0].lat = 41.2f;
    vec_fix[0].lon = -72.2f;
    vec_apt.push_back(zero_apt);
    vec_apt[0].rwy.push_back(zero_rwy);
    vec_apt[0].rwy[0].lat = 41.3f;
    vec_apt[0].rwy[0].lon = -72.3f;
    vec_apt.push_back(zero_apt);  // an airport without runways
    nav.fms_lat[5] = 41.4f;
    nav.fms_lon[5] = -72.4f;
    struct row {
        int type, index, fms;
        float lat, lon;
    };
    const row rows[] = {
        {3, 0, 0, 41.1f, -72.1f},
        {2, 0, 0, 41.1f, -72.1f},
        {11, 0, 0, 41.2f, -72.2f},
        {1, 0, 0, 41.3f, -72.3f},
        {13, 9, 5, 41.4f, -72.4f},
        {3, 1, 0, 0.0f, 0.0f},
        {2, -1, 0, 0.0f, 0.0f},
        {11, 1, 0, 0.0f, 0.0f},
        {1, 1, 0, 0.0f, 0.0f},
        {1, 2, 0, 0.0f, 0.0f},
        {1, -5, 0, 0.0f, 0.0f},
        {13, 0, 100, 0.0f, 0.0f},
        {13, 0, -1, 0.0f, 0.0f},
        {7, 0, 0, 0.0f, 0.0f},
        {-1, 0, 0, 0.0f, 0.0f},
        {3, 2147483647, 0, 0.0f, 0.0f},
    };
    put_aircraft(41.0, -72.5, 3000.0, 0.0f);
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + " " + std::to_string(r.index) + " " + std::to_string(r.fms));
        nav.gps_type = r.type;
        nav.gps_use_index = r.index;
        nav.fms_disp_index = r.fms;
        fmw_gps();
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, r.lat, r.lon, 3000.0);
        EXPECT_FLOAT_EQ(nav.X_nav[4], float(x));
        EXPECT_FLOAT_EQ(nav.Z_nav[4], float(z));
        EXPECT_TRUE(std::isfinite(nav.hdef_dots[4]));
        EXPECT_TRUE(std::isfinite(nav.dme_dist_nm[4]));
    }
}

TEST_F(Gps, PoweredBearingReplacesTheGpsBearing)
{
    env.mag_var = 10.0f;
    put_aircraft(41.0, -72.5, 3000.0, 0.0f);
    go_to_fix(41.3, -72.55);  // a little west of north: about 353 true
    fmw_receivers();
    fmw_gps();
    const float gps = nav.act_crs_mag[4];
    EXPECT_GT(gps, 360.0f);  // the variation is added after the wrap
    stg.avionics = 0;
    fmw_bearings();
    EXPECT_EQ(nav.act_crs_mag[4], gps);
    stg.avionics = 1;
    fmw_bearings();
    EXPECT_NEAR(nav.act_crs_mag[4], gps - 360.0f, 1e-3f);
    EXPECT_NEAR(nav.rel_crs[4], gps - 360.0f - 10.0f, 1e-3f);
}

// The great-circle distance against GeographicLib's geodesic on a sphere of
// 6366707 m, where an arc-minute is a nautical mile.
TEST_F(Gps, DistanceAgreesWithGeodSolve)
{
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> lat_d(-70.0, 70.0), lon_d(-180.0, 180.0), az_d(0.0, 360.0),
        nm_d(30.0, 300.0);
    struct pair {
        double lat1, lon1, lat2, lon2;
        float gps;
    };
    std::vector<pair> pairs;
    for (int i = 0; i < 20; i++) {
        pair p{};
        p.lat1 = lat_d(rng);
        p.lon1 = lon_d(rng);
        env.lat_sou = float(std::floor(p.lat1));
        env.lon_wes = float(std::floor(p.lon1));
        double lat2, lon2;
        const double sphere = 6366707.0;
        const double dist = nm_d(rng) * 1852.0 * double(con.planet_rad) / sphere;
        along(p.lat1, p.lon1, az_d(rng), dist, &lat2, &lon2);
        if (lon2 > 180.0) lon2 -= 360.0;
        if (lon2 < -180.0) lon2 += 360.0;
        p.lat2 = double(float(lat2));
        p.lon2 = double(float(lon2));
        clear_db();
        put_aircraft(p.lat1, p.lon1, 3000.0, 0.0f);
        go_to_fix(p.lat2, p.lon2);
        fmw_gps();
        p.gps = nav.dme_dist_nm[4];
        pairs.push_back(p);
    }
    {
        std::ofstream in("geod_pairs.txt");
        in.precision(12);
        for (const pair& p : pairs) in << double(float(p.lat1)) << ' ' << double(float(p.lon1)) << ' ' << p.lat2 << ' ' << p.lon2 << '\n';
    }
    FILE* out = popen("/usr/bin/GeodSolve -i -e 6366707 0 -p 6 < geod_pairs.txt", "r");
    ASSERT_NE(out, nullptr);
    for (const pair& p : pairs) {
        double azi1, azi2, s12;
        ASSERT_EQ(std::fscanf(out, "%lf %lf %lf", &azi1, &azi2, &s12), 3);
        SCOPED_TRACE(std::to_string(p.lat1) + " " + std::to_string(p.lon1));
        EXPECT_NEAR(p.gps, s12 / 1852.0, 0.1);
    }
    EXPECT_EQ(pclose(out), 0);
}

}  // namespace
