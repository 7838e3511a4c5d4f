// The approach profile strip's choice of landing direction and touchdown
// point, its height scale and the projection of path points onto it; the
// planet map's sphere, easing, mouse point and airport search; the 3-D
// region view's planes and cell range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "records/rec_render.h"
#include "screens/map/map_local.h"
#include "tests/screens/map/map_fixture.h"
#include "tests/screens/map/map_geod.h"

namespace {

vec_rwy_struct runway(const char* num, float psi, float len = 2000.0f, float lat = 0.0f, float lon = 0.0f)
{
    vec_rwy_struct r = zero_rwy;
    std::snprintf(r.num_str, sizeof r.num_str, "%s", num);
    r.psi_true = psi;
    r.len = len;
    r.lat = lat;
    r.lon = lon;
    return r;
}

class MapProfile : public ::testing::Test {
protected:
    void SetUp() override { map_fixture_grid(0); }
    void TearDown() override { vec_apt.clear(); }
};

TEST_F(MapProfile, LandingEndIsTheNearestHeadingFirstOnTies)
{
    struct Case {
        float psi;
        std::vector<float> rwys;
        float h_base;
        int on_left;
    } cases[] = {
        {275.0f, {90.0f}, 270.0f, 1},        // the reverse end, 5 degrees off
        {170.0f, {90.0f}, 90.0f, 0},         // 80 against 100
        {170.0f, {350.0f}, 530.0f, 0},       // past 360: not to the left
        {90.0f, {80.0f, 100.0f}, 80.0f, 0},  // equal: the first runway
        {0.0f, {90.0f}, 90.0f, 0},           // equal within a runway: forward
        {-179.0f, {179.0f}, 179.0f, 0},      // the wrap across north-south
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.psi);
        vec_apt_struct a = zero_apt;
        for (float p : c.rwys) a.rwy.push_back(runway("09", p));
        const map_profile_base b = map_profile_choose(a, c.psi);
        EXPECT_FLOAT_EQ(b.h_base, c.h_base);
        EXPECT_EQ(b.on_left, c.on_left);
    }
}

TEST_F(MapProfile, WithoutUsableRunwaysTheHeadingAndOriginServe)
{
    vec_apt_struct a = zero_apt;
    map_profile_base b = map_profile_choose(a, 200.0f);
    EXPECT_EQ(b.h_base, 200.0f);
    EXPECT_EQ(b.on_left, 1);
    EXPECT_EQ(b.xt, 0.0f);
    EXPECT_EQ(b.yt, 0.0f);
    EXPECT_EQ(b.zt, 0.0f);
    a.rwy.push_back(runway("xxx", 10.0f));
    b = map_profile_choose(a, 100.0f);
    EXPECT_EQ(b.h_base, 100.0f);
    EXPECT_EQ(b.xt, 0.0f);
}

TEST_F(MapProfile, TouchdownLies900FeetBeyondTheThreshold)
{
    // a 6000 ft runway at the region's reference point, landing east and west
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, 0.0, 0.0, 0.0);
    vec_apt_struct a = zero_apt;
    a.h = 120.0f;
    a.rwy.push_back(runway("09", 90.0f, 6000.0f * 0.3048f, (float)lat, (float)lon));
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, a.rwy[0].lat, a.rwy[0].lon, a.h);
    for (float psi : {90.0f, 270.0f}) {
        const map_profile_base b = map_profile_choose(a, psi);
        const float s = psi == 90.0f ? -1.0f : 1.0f;  // before the centre, against the landing direction
        EXPECT_NEAR(b.xt - (float)x, s * 640.08f, 0.05f);
        EXPECT_NEAR(b.zt - (float)z, 0.0f, 0.05f);
        EXPECT_FLOAT_EQ(b.yt, (float)y);
    }
}

TEST_F(MapProfile, TouchdownAgreesWithTheGeodesicReference)
{
    // a 6000 ft runway at the region's reference point (exact in the
    // runway's single-precision degrees), near the equator and at 34 N; the
    // touchdown point GeographicLib finds 640.08 m before the centre against
    // the landing direction must lie within 0.1 m of ours
    struct Case {
        float lat_sou, lon_wes, psi;
    } cases[] = {{0.0f, 0.0f, 90.0f}, {0.0f, 0.0f, 217.0f}, {33.0f, -118.5f, 240.0f}, {33.0f, -118.5f, 13.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat_sou << " " << c.psi);
        env.lat_sou = c.lat_sou;
        env.lon_wes = c.lon_wes;
        const double lat = c.lat_sou + 1.0, lon = c.lon_wes + 1.5;
        vec_apt_struct a = zero_apt;
        a.rwy.push_back(runway("09", c.psi, 6000.0f * 0.3048f, (float)lat, (float)lon));
        const map_profile_base b = map_profile_choose(a, c.psi);
        ASSERT_FLOAT_EQ(b.h_base, c.psi);
        double t_lat, t_lon, t_ele;
        xdob_latlonel_with_xyz(&t_lat, &t_lon, &t_ele, b.xt, b.yt, b.zt);
        double want_lat, want_lon;
        ASSERT_TRUE(geod_direct(lat, lon, c.psi + 180.0, 640.08, &want_lat, &want_lon))
            << "GeodSolve (geographiclib-tools) did not run";
        double azi, s;
        ASSERT_TRUE(geod_inverse(want_lat, want_lon, t_lat, t_lon, &azi, &s));
        EXPECT_LT(s, 0.1);
    }
}

TEST_F(MapProfile, ScaleStepAndPathPoints)
{
    EXPECT_EQ(map_profile_div_ft(), 500);
    // landing east onto the origin: 4 km west and 500 ft up is 100 units out
    // on the approach side and 22.86 up; the touchdown point itself is (0, 0)
    map_profile_base b{90.0f, 0.0f, 0.0f, 0.0f, 0};
    float along, up;
    map_profile_point(b, -4000.0f, 500.0f * 0.3048f, 0.0f, &along, &up);
    EXPECT_NEAR(along, 100.0f, 1e-3f);
    EXPECT_NEAR(up, 22.86f, 1e-3f);
    map_profile_point(b, 0.0f, 0.0f, 0.0f, &along, &up);
    EXPECT_EQ(along, 0.0f);
    EXPECT_EQ(up, 0.0f);
    // landing north (-z): the approach lies south, +z
    b.h_base = 360.0f;
    map_profile_point(b, 0.0f, 0.0f, 4000.0f, &along, &up);
    EXPECT_NEAR(along, 100.0f, 1e-3f);
}

TEST(MapGlobe, SphereMatchesTheSphericalFormula)
{
    CON_init_tables();
    unsigned s = 99u;
    auto next = [&s] {
        s = s * 1103515245u + 12345u;
        return (double)((s >> 8) & 0xFFFFFF) / (double)0x1000000;
    };
    for (int k = 0; k < 1000; k++) {
        const double lat = -90.0 + 180.0 * next(), lon = -180.0 + 360.0 * next(), r = 0.5 + next();
        float p[3];
        map_globe_point(lat, lon, r, p);
        // textbook form: x toward (0, 0), y north, z toward 90 west
        const double la = lat * M_PI / 180.0, lo = lon * M_PI / 180.0;
        EXPECT_NEAR(p[0], r * std::cos(la) * std::cos(lo), 1e-5);
        EXPECT_NEAR(p[1], r * std::sin(la), 1e-5);
        EXPECT_NEAR(p[2], -r * std::cos(la) * std::sin(lo), 1e-5);
    }
}

TEST(MapGlobe, EasingSeedsOnceThenTurnsTenTimesTheFramePeriod)
{
    CON_init_tables();
    wrl_seeded = false;
    hl_rand_set_state(1);
    map_globe_ease(0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(wrl_seeded);
    EXPECT_GE(wrl_lon_angle, -180.0f);
    EXPECT_LE(wrl_lon_angle, 180.0f);
    EXPECT_GE(wrl_lat_angle, -90.0f);
    EXPECT_LE(wrl_lat_angle, 90.0f);
    // the short way round across 180
    wrl_lon_angle = 170.0f;
    wrl_lat_angle = 0.0f;
    map_globe_ease(-170.0f, 40.0f, 0.05f);
    EXPECT_NEAR(wrl_lon_angle, 180.0f, 1e-4f);
    EXPECT_NEAR(wrl_lat_angle, 20.0f, 1e-4f);
    map_globe_ease(-170.0f, 40.0f, 0.05f);
    EXPECT_NEAR(wrl_lon_angle, -175.0f, 1e-4f);
    EXPECT_NEAR(wrl_lat_angle, 30.0f, 1e-4f);
}

TEST(MapGlobe, MousePointIsLinearNinetyDegreesToEachEdge)
{
    CON_init_tables();
    wrl_lon_angle = 0.0f;
    wrl_lat_angle = 10.0f;
    struct Case {
        float mx, my, lat, lon;
    } cases[] = {{505, 360, 10, -90}, {10, 360, 10, -180}, {1000, 360, 10, 0}, {505, 710, 90, -90}, {505, 10, -80, -90}, {-50, 360, 10, -180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mx);
        float lat, lon;
        map_globe_mouse(c.mx, c.my, 10, 10, 1000, 710, &lat, &lon);
        EXPECT_NEAR(lat, c.lat, 1e-3f);
        EXPECT_NEAR(std::fabs(lon), std::fabs(c.lon), 1e-3f);  // -180 and 180 are one meridian
        if (std::fabs(c.lon) < 179.0f) {
            EXPECT_NEAR(lon, c.lon, 1e-3f);
        }
    }
}

TEST_F(MapProfile, NearestAirportInPlainDegrees)
{
    auto add = [](float lat, float lon, bool runway_too) {
        vec_apt_struct a = zero_apt;
        if (runway_too) a.rwy.push_back(runway("09", 90.0f, 2000.0f, lat, lon));
        vec_apt.push_back(a);
    };
    float d = 0.0f;
    EXPECT_EQ(map_globe_nearest_airport(0.0f, 0.0f, &d), -1);
    add(0.0f, 0.0f, false);    // no runways: no position
    add(10.0f, 179.5f, true);  // across the date line from -179.5
    add(10.0f, 170.0f, true);
    add(11.0f, -178.0f, true);
    add(9.0f, -178.0f, true);  // as near as the one before
    EXPECT_EQ(map_globe_nearest_airport(10.0f, -179.5f, &d), 3);
    EXPECT_NEAR(d, std::sqrt(1.0f + 2.25f), 1e-5f);
    EXPECT_EQ(map_globe_nearest_airport(10.0f, 178.0f, &d), 1);
    EXPECT_NEAR(map_globe_threshold(0), 1.80f, 0.005f);
    EXPECT_NEAR(map_globe_threshold(1), 3.91f, 0.005f);
}

TEST(MapRegion3d, PlanesFollowTheRegionDiagonal)
{
    const map_region_view v = map_region_view_of(-3000.0f, 3000.0f, -4000.0f, 4000.0f);
    EXPECT_FLOAT_EQ(v.clipdis, 15000.0f);
    EXPECT_FLOAT_EQ(v.neardis, 1.5f);
    EXPECT_FLOAT_EQ(v.viewdis, 3750.0f);
}

}  // namespace
