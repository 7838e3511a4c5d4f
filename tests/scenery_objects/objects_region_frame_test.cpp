// The region frame's single-precision converters: the reference point, the
// planet's curve, the date line and Mars.
#include <gtest/gtest.h>

#include <cmath>

#include "scenery_objects/scenery_objects.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

namespace {

// Each test starts on planet 0 with its region's south-west corner at 34, -118, and may then
// change both records.
class RegionFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept before the lines below write to them, so the copies hold the values from before the
        // test.
        kept_.keep(env).keep(con);
        set_planet_specs(0);
        env.lat_sou = 34.0f;
        env.lon_wes = -118.0f;
    }
    KeptRecords kept_;
};

TEST_F(RegionFrame, TheReferencePointIsTheOrigin)
{
    const struct {
        int planet;
        float lat_sou, lon_wes;
        // The middle's offset from the corner depends on the planet: 1 and 1.5 degrees on planet 0
        // (34 to 35, -118 to -116.5), 2.5 and 3 on planet 1.
        double lat, lon;  // the region's middle
    } cases[] = {{0, 34.0f, -118.0f, 35.0, -116.5}, {1, 10.0f, 20.0f, 12.5, 23.0}, {0, -40.0f, 150.0f, -39.0, 151.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planet);
        set_planet_specs(c.planet);
        env.lat_sou = c.lat_sou, env.lon_wes = c.lon_wes;
        float x, y, z;
        xyz_with_latlonel(&x, &y, &z, c.lat, c.lon, 0.0);
        EXPECT_NEAR(x, 0.0f, 0.01f);
        EXPECT_NEAR(y, 0.0f, 0.01f);
        EXPECT_NEAR(z, 0.0f, 0.01f);
        float lat, lon, ele;
        latlonel_with_xyz(&lat, &lon, &ele, 0.0, 0.0, 0.0);
        EXPECT_NEAR(lat, c.lat, 1e-5);
        // Floats near 116.5 lie about 7.6e-6 apart, so one step of error passes; near 151.5 the
        // step is 1.5e-5, so the result must be exact.
        EXPECT_NEAR(lon, c.lon, 1e-5);
        EXPECT_NEAR(ele, 0.0f, 0.01f);
    }
}

TEST_F(RegionFrame, TheGroundCurvesAwayFromTheTangentPlane)
{
    const double R = con.planet_rad, k = 3.14159265358979 / 180.0;
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, 36.0, -116.5, 0.0);  // a degree north
    EXPECT_NEAR(x, 0.0f, 0.05f);
    // North is negative z. With a radius of 6371 km, one degree gives z near -111.2 km and y near
    // -970 m.
    EXPECT_NEAR(z, -R * std::sin(k), 0.05);
    EXPECT_NEAR(y, -R * (1.0 - std::cos(k)), 0.05);

    // height moves a point along its own radius, away from the middle
    float gx, gy, gz, hx, hy, hz;
    // 100 km east, turned into degrees of longitude at latitude 35.
    xyz_with_latlonel(&gx, &gy, &gz, 35.0, -116.5 + 100000.0 / (R * k * std::cos(35.0 * k)), 0.0);
    xyz_with_latlonel(&hx, &hy, &hz, 35.0, -116.5 + 100000.0 / (R * k * std::cos(35.0 * k)), 1000.0);
    // The radius there leans about 0.9 degrees, so 1000 m of height adds some 15.7 m to x.
    EXPECT_GT(hx, gx + 10.0f);
    EXPECT_NEAR(hy - gy, 1000.0f, 2.0f);
}

TEST_F(RegionFrame, ARegionAcrossTheDateLine)
{
    env.lat_sou = 0.0f;
    env.lon_wes = 179.0f;  // the middle at 180.5 degrees east
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, 1.0, -179.8, 0.0);
    const double R = con.planet_rad, k = 3.14159265358979 / 180.0;
    // -179.8 is 180.2 east, 0.3 degrees west of the middle, hence the negative x.
    EXPECT_NEAR(x, -R * std::cos(k) * std::sin(0.3 * k), 1.0);
    float lat, lon, ele;
    latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
    // The longitude must come back wrapped, not as 180.2.
    EXPECT_NEAR(lon, -179.8f, 1e-4f);
    EXPECT_NEAR(lat, 1.0f, 1e-4f);
}

// Each converter undoes the other to float precision across a region.
TEST_F(RegionFrame, TheConvertersUndoEachOther)
{
    const struct {
        double lat, lon, ele;
    } points[] = {{34.0, -118.0, 0.0}, {36.0, -115.0, 3000.0}, {35.2, -116.9, -50.0}, {34.5, -117.7, 12000.0}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.lat);
        float x, y, z, lat, lon, ele;
        xyz_with_latlonel(&x, &y, &z, p.lat, p.lon, p.ele);
        double dx, dy, dz;
        xdob_xyz_with_latlonel(&dx, &dy, &dz, p.lat, p.lon, p.ele);
        // Exact equality: the float converter must give the double result rounded once.
        EXPECT_EQ(x, float(dx));
        EXPECT_EQ(y, float(dy));
        EXPECT_EQ(z, float(dz));
        latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
        EXPECT_NEAR(lat, p.lat, 1e-5);
        EXPECT_NEAR(lon, p.lon, 1e-5);
        EXPECT_NEAR(ele, p.ele, 0.05);
    }
}

}  // namespace
