// When the region moves: the shift bands of both planets, one shift per
// call, recentring, the corner wrap across the date line, and the positions
// that are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "tests/world/region_test_support.h"

namespace {

class RegionCheckTest : public RegionTest {
protected:
    void SetUp() override
    {
        RegionTest::SetUp();
        region_calls.load_region = [](int) {};  // only which load is asked for
    }
    std::vector<std::string> loads() const
    {
        std::vector<std::string> out;
        for (const std::string& n : region_calls_names(false))
            if (n.rfind("load_region", 0) == 0) out.push_back(n);
        return out;
    }
};

TEST_F(RegionCheckTest, ShiftsOnceAcrossEachBandAndRecentresFarOff)
{
    struct Case {
        int planet;
        float lat_sou, lon_wes;
        double lat, lon;
        int code;  // 0: no load
        float want_lat_sou, want_lon_wes;
    } cases[] = {
        // Earth: shift below dlat 0.475, above 1.525, below dlon 0.95, above 2.05
        {0, 40, -121, 41.0, -119.5, 0, 40, -121},
        {0, 40, -121, 40.475, -119.5, 0, 40, -121},
        {0, 40, -121, 40.47, -119.5, 5, 39, -121},
        {0, 40, -121, 41.525, -119.5, 0, 40, -121},
        {0, 40, -121, 41.53, -119.5, 4, 41, -121},
        {0, 40, -121, 41.0, -120.05, 0, 40, -121},
        {0, 40, -121, 41.0, -120.06, 2, 40, -122},
        {0, 40, -121, 41.0, -118.95, 0, 40, -121},
        {0, 40, -121, 41.0, -118.94, 3, 40, -120},
        // a diagonal move: south first, the west shift waits for the next call
        {0, 40, -121, 40.47, -120.06, 5, 39, -121},
        // recentred outside -0.525 ... 2.525 / -0.05 ... 3.05, rounded half away from zero
        {0, 40, -121, 39.475, -119.5, 5, 39, -121},
        {0, 40, -121, 39.47, -119.5, 1, 38, -121},
        {0, 40, -121, 42.53, -119.5, 1, 42, -121},
        {0, 40, -121, 41.0, -121.06, 1, 40, -123},
        {0, 40, -121, 41.0, -117.94, 1, 40, -119},
        {0, 40, -121, -33.9, 151.2, 1, -35, 150},
        // Mars: 1.9 / 3.1 / 2.375 / 3.625, recentred outside 0.9 ... 4.1 / 1.375 ... 4.625
        {1, 10, 20, 11.9, 23.0, 0, 10, 20},
        {1, 10, 20, 11.89, 23.0, 5, 9, 20},
        {1, 10, 20, 13.1, 23.0, 0, 10, 20},
        {1, 10, 20, 13.11, 23.0, 4, 11, 20},
        {1, 10, 20, 12.5, 22.37, 2, 10, 19},
        {1, 10, 20, 12.5, 23.63, 3, 10, 21},
        {1, 10, 20, 10.9, 23.0, 5, 9, 20},
        {1, 10, 20, 10.89, 23.0, 1, 8, 20},
        {1, 10, 20, 12.5, 24.63, 1, 10, 22},
        // east across the date line: 179 gives 180, which stays; then -179
        {0, 40, 179, 41.0, -178.94, 3, 40, 180},
        {0, 40, 180, 41.0, -177.9, 3, 40, -179},
        {0, 40, -180, 41.0, -179.06, 2, 40, 179},
    };
    for (const Case& c : cases) {
        region_calls_reset();
        region_calls.load_region = [](int) {};
        env.planet = c.planet;
        env.lat_sou = c.lat_sou;
        env.lon_wes = c.lon_wes;
        check_for_shift(c.lat, c.lon);
        const std::string where = std::to_string(c.lat) + " " + std::to_string(c.lon);
        EXPECT_EQ(flt[0].dob_lat, c.lat) << where;
        EXPECT_EQ(flt[0].dob_lon, c.lon) << where;
        EXPECT_EQ(env.lat_sou, c.want_lat_sou) << where;
        EXPECT_EQ(env.lon_wes, c.want_lon_wes) << where;
        const std::vector<std::string> want =
            c.code ? std::vector<std::string>{"load_region " + std::to_string(c.code)} : std::vector<std::string>{};
        EXPECT_EQ(loads(), want) << where;
    }
}

TEST_F(RegionCheckTest, AfterAShiftThePositionIsInTheMiddleBand)
{
    check_for_shift(40.47, -119.5);
    ASSERT_EQ(env.lat_sou, 39.0f);
    check_for_shift(40.47, -119.5);  // dlat is 1.47 now
    check_for_shift(40.47, -119.5);
    EXPECT_EQ(loads(), std::vector<std::string>{"load_region 5"});
}

// A flight at 3 km along a meridian across a pole, on Earth and on Mars:
// the aircraft moves in the region frame along its great circle (position
// and velocity turned about the planet's centre each step), and each step
// reads its latitude and longitude from that position and moves the region
// as the frame update does, the loads carrying it into each new frame.
// Every reading is within 1 m of where the aircraft truly is, both put on
// the planet's sphere by GeographicLib's CartConvert, and nothing alerts.
TEST_F(RegionCheckTest, AFlightAcrossAPoleKeepsItsPositionOnTheFarSide)
{
    region_calls.on = false;
    struct Case {
        int planet;
        double lat0, lon0;  // start; flying toward the nearer pole
    } cases[] = {{0, -87.0, 10.0}, {0, 87.3, -100.0}, {1, -85.0, 10.0}, {1, 85.0, 179.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.planet) + " " + std::to_string(c.lat0));
        std::remove("Error.out");
        set_planet_specs(c.planet);
        env.planet = c.planet;
        region_calls.load_region = [](int typeshift) { MP_shift_and_clear(typeshift); };
        const int p = c.planet;
        env.lat_sou = float(std::round(c.lat0 - double(lat_secs_os[p])));
        env.lon_wes = float(std::round(c.lon0 - double(lon_secs_os[p])));
        const double R = con.planet_rad, h = 3000.0;
        const double dir = c.lat0 < 0.0 ? -1.0 : 1.0;  // toward the pole

        flt_struct& f = flt[0];
        xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, c.lat0, c.lon0, h);
        double ax, ay, az;
        xdob_xyz_with_latlonel(&ax, &ay, &az, c.lat0 + dir * 0.01, c.lon0, h);
        const double speed = 250.0, dt = 40.0, step = speed * dt / (R + h);  // radians a step
        {
            const double dx = ax - f.dob_x, dy = ay - f.dob_y, dz = az - f.dob_z;
            const double n = std::sqrt(dx * dx + dy * dy + dz * dz);
            f.vx = float(speed * dx / n);
            f.vy = float(speed * dy / n);
            f.vz = float(speed * dz / n);
        }

        const double arc = 2.0 * (90.0 - std::fabs(c.lat0));  // to the same latitude on the far side
        const int steps = int(arc * M_PI / 180.0 / step);
        std::vector<std::string> ours, truth;
        for (int k = 1; k <= steps; k++) {
            // the great circle through the position and the velocity
            const double P[3] = {f.dob_x, f.dob_y + R, f.dob_z};
            const double V[3] = {f.vx, f.vy, f.vz};
            double K[3] = {P[1] * V[2] - P[2] * V[1], P[2] * V[0] - P[0] * V[2], P[0] * V[1] - P[1] * V[0]};
            const double kn = std::sqrt(K[0] * K[0] + K[1] * K[1] + K[2] * K[2]);
            for (double& e : K) e /= kn;
            auto turn = [&](const double* v, double* out) {
                const double cs = std::cos(step), sn = std::sin(step);
                const double kv = K[0] * v[0] + K[1] * v[1] + K[2] * v[2];
                const double kx[3] = {K[1] * v[2] - K[2] * v[1], K[2] * v[0] - K[0] * v[2], K[0] * v[1] - K[1] * v[0]};
                for (int i = 0; i < 3; i++) out[i] = v[i] * cs + kx[i] * sn + K[i] * kv * (1.0 - cs);
            };
            double P2[3], V2[3];
            turn(P, P2);
            turn(V, V2);
            f.dob_x = P2[0];
            f.dob_y = P2[1] - R;
            f.dob_z = P2[2];
            f.vx = float(V2[0]);
            f.vy = float(V2[1]);
            f.vz = float(V2[2]);

            double lat, lon, ele;
            xdob_latlonel_with_xyz(&lat, &lon, &ele, f.dob_x, f.dob_y, f.dob_z);
            check_for_shift(lat, lon);

            // where it truly is: k steps along the meridian
            double t_lat = c.lat0 + dir * double(k) * step * 180.0 / M_PI, t_lon = c.lon0;
            if (std::fabs(t_lat) > 90.0) {
                t_lat = dir * 180.0 - t_lat;
                t_lon = c.lon0 + 180.0;
            }
            char line[128];
            std::snprintf(line, sizeof line, "%.12f %.12f %.6f", lat, lon, ele);
            ours.push_back(line);
            std::snprintf(line, sizeof line, "%.12f %.12f %.6f", t_lat, t_lon, h);
            truth.push_back(line);
        }
        ASSERT_GT(steps, 50);
        // over the pole: the region ends on the far side
        EXPECT_NEAR(std::fabs(f.dob_lon - c.lon0), 180.0, 1.0);

        auto geocentric = [&](const std::vector<std::string>& pts) {
            std::ofstream("cart_in.txt") << [&] {
                std::string all;
                for (const std::string& q : pts) all += q + "\n";
                return all;
            }();
            char cmd[160];
            std::snprintf(cmd, sizeof cmd, "CartConvert -e %.3f 0 -p 6 < cart_in.txt", R);
            return outside_rows(outside_output(cmd));
        };
        const auto a = geocentric(ours), b = geocentric(truth);
        ASSERT_EQ(a.size(), ours.size()) << "CartConvert (geographiclib-tools) did not run";
        ASSERT_EQ(b.size(), truth.size());
        double worst = 0.0;
        size_t worst_k = 0;
        for (size_t k = 0; k < a.size(); k++) {
            ASSERT_EQ(a[k].size(), 3u);
            const double d = std::hypot(a[k][0] - b[k][0], a[k][1] - b[k][1], a[k][2] - b[k][2]);
            if (d > worst) worst = d, worst_k = k;
        }
        EXPECT_LT(worst, 1.0) << ours[worst_k] << " vs " << truth[worst_k];
        EXPECT_FALSE(std::ifstream("Error.out").good()) << "an alert was raised";
    }
    set_planet_specs(0);
    env.planet = 0;
}

// A position read a hair past a pole (rounding) is the pole: a custom start
// at latitude 90 flies on.
TEST_F(RegionCheckTest, ALatitudeAHairPastAPoleIsThePole)
{
    env.lat_sou = 88.0f;
    env.lon_wes = 8.0f;
    double x, y, z, lat, lon, ele;
    xdob_xyz_with_latlonel(&x, &y, &z, 90.0, 10.0, 500.0);
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
    EXPECT_LE(lat, 90.0);
    EXPECT_NEAR(lat, 90.0, 1e-9);
    EXPECT_NEAR(ele, 500.0, 1e-6);
    check_for_shift(90.000000000000085, 10.0);
    EXPECT_EQ(flt[0].dob_lat, 90.0);
    EXPECT_EQ(env.lat_sou, 88.0f);  // against the pole, the region goes no further north

    // near a pole the longitude is read whole: not from an arcsine
    env.lon_wes = -10.0f;
    xdob_xyz_with_latlonel(&x, &y, &z, 89.99, 100.0, 0.0);
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
    EXPECT_NEAR(lat, 89.99, 1e-9);
    EXPECT_NEAR(lon, 100.0, 1e-7);
}

TEST(RegionCheckDeathTest, PositionsOffThePlanetOrNotNumbersAreFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double lat, lon;
    } cases[] = {{95.0, 0.0}, {-90.01, 0.0}, {0.0, -181.0}, {0.0, 180.01}, {nan, 0.0}, {0.0, nan}};
    for (const auto& c : cases) {
        std::remove("Error.out");
        EXPECT_EXIT(check_for_shift(c.lat, c.lon), ::testing::ExitedWithCode(3),
                    "Out of range lat/lon call to check_for_shift!")
            << c.lat << " " << c.lon;
        EXPECT_NE(read_file("Error.out").find("Out of range lat/lon call to check_for_shift!"), std::string::npos);
    }
}

}  // namespace
