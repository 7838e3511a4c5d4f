// The corners of a runway's paved rectangle, as the scenery loader and the
// map take them.
#include <gtest/gtest.h>

#include <cmath>

#include <cstdio>
#include <vector>

#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/platform/ogl_feedback.h"
#include "tests/screens/map/map_geod.h"
#include "world/world.h"

namespace {

class RunwayCorners : public ::testing::Test {
protected:
    void SetUp() override
    {
        CON_init_tables();
        env.planet = 0;
        set_planet_specs(0);
        env.lat_sou = 40.0f;
        env.lon_wes = -121.0f;  // reference meridian -119.5
        vec_apt.clear();
    }
    void TearDown() override { vec_apt.clear(); }

    static void runway(float lat, float lon, float psi, float len, float width, float blast)
    {
        vec_apt_struct a = zero_apt;
        a.h = 100.0f;
        vec_rwy_struct r = zero_rwy;
        r.lat = lat;
        r.lon = lon;
        r.psi_true = psi;
        r.len = len;
        r.width = width;
        r.blast = blast;
        a.rwy.push_back(r);
        vec_apt.clear();
        vec_apt.push_back(a);
    }
    // Corner k in the region frame, metres.
    static void corners(float out[4][3])
    {
        float lat[4], lon[4], ele[4];
        plot_build_rwy(0, 0, lat, lon, ele, 0);
        for (int k = 0; k < 4; k++) {
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, lat[k], lon[k], ele[k]);
            out[k][0] = float(x);
            out[k][1] = float(y);
            out[k][2] = float(z);
        }
    }
};

TEST_F(RunwayCorners, CornerOrderBlastPadsAndHeading)
{
    struct Case {
        const char* what;
        float psi, blast;
        float want[4][2];  // (x, z) of each corner relative to the centre
    } cases[] = {
        // east-west runway on the reference meridian: first end west
        {"heading 90, no pads", 90.0f, 0.0f, {{-1000, -25}, {-1000, 25}, {1000, -25}, {1000, 25}}},
        {"heading 90, 300 ft beyond the first end", 90.0f, 300.0f, {{-1000 - 91.44f, -25}, {-1000 - 91.44f, 25}, {1000, -25}, {1000, 25}}},
        {"heading 90, 150 ft and 100 ft", 90.0f, 150.01f, {{-1000 - 45.72f, -25}, {-1000 - 45.72f, 25}, {1000 + 30.46f, -25}, {1000 + 30.46f, 25}}},
        {"heading 0", 0.0f, 0.0f, {{-25, 1000}, {25, 1000}, {-25, -1000}, {25, -1000}}},
        // a negative or unreadable pad length is no pad
        {"heading 90, negative pads", 90.0f, -300.5f, {{-1000, -25}, {-1000, 25}, {1000, -25}, {1000, 25}}},
        {"heading 90, pads not a number", 90.0f, NAN, {{-1000, -25}, {-1000, 25}, {1000, -25}, {1000, 25}}},
        {"heading 90, infinite pads", 90.0f, INFINITY, {{-1000, -25}, {-1000, 25}, {1000, -25}, {1000, 25}}},
        {"heading 180: the same points renumbered", 180.0f, 0.0f, {{25, -1000}, {-25, -1000}, {25, 1000}, {-25, 1000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runway(41.0f, -119.5f, c.psi, 2000.0f, 50.0f, c.blast);
        double cx, cy, cz;
        xdob_xyz_with_latlonel(&cx, &cy, &cz, 41.0, -119.5, 100.0);
        float got[4][3];
        corners(got);
        // the corners come back as single-precision latitudes and longitudes,
        // good to some 0.4 m
        for (int k = 0; k < 4; k++) {
            EXPECT_NEAR(got[k][0] - cx, c.want[k][0], 0.5) << k;
            EXPECT_NEAR(got[k][2] - cz, c.want[k][1], 0.5) << k;
            EXPECT_NEAR(got[k][1], cy, 0.5) << k;  // in the local horizontal plane
        }
    }
}

TEST_F(RunwayCorners, AwayFromTheReferenceMeridianTheGridNorthCorrectionTurnsTheRunway)
{
    runway(41.0f, -120.5f, 0.0f, 3000.0f, 0.0f, 0.0f);
    float got[4][3];
    corners(got);
    const float along[2] = {got[0][0] - got[2][0], got[0][2] - got[2][2]};
    const float turn = std::atan2(-along[0], along[1]) * 180.0f / float(M_PI);
    // the grid north differs from true north by the longitude offset times sin(latitude)
    EXPECT_NEAR(turn, (-119.5f + 120.5f) * std::sin(41.0f * float(M_PI) / 180.0f), 0.02f);

    ymin = 1e9f;
    xsum = 0.0f;
    vrts = 0.0f;
    float lat[4], lon[4], ele[4];
    plot_build_rwy(0, 0, lat, lon, ele, 0);
    EXPECT_EQ(vrts, 4.0f);
    EXPECT_LT(ymin, 1e9f);
}

}  // namespace

namespace {

// The corners as the map draws them: vertices 2, 3, 1, 0 at the map
// position of each corner, window origin added.
TEST_F(RunwayCorners, MapVerticesGoOnceRoundTheRectangle)
{
    ASSERT_TRUE(ogl_2d_setup());
    mnw.win_x = 40.0f;
    mnw.win_y = 30.0f;
    mnw.map_x1_pix = 15.0f;
    mnw.map_y1_pix = 15.0f;
    mnw.map_pix_per_meter = 0.05f;
    runway(41.0f, -119.5f, 90.0f, 2000.0f, 50.0f, 0.0f);
    double cx, cy, cz;
    xdob_xyz_with_latlonel(&cx, &cy, &cz, 41.0, -119.5, 100.0);
    mnw.map_os_x = float(cx) - 3000.0f;
    mnw.map_os_z = float(cz) + 3000.0f;
    // (x, z) of corners 0 ... 3 relative to the centre
    const float off[4][2] = {{-1000, -25}, {-1000, 25}, {1000, -25}, {1000, 25}};
    float lat[4], lon[4], ele[4];
    for (int draw : {1, 0}) {
        SCOPED_TRACE(draw);
        ymin = 1e9f;
        xsum = 0.0f;
        vrts = 0.0f;
        const std::vector<fb_prim> got = fb_capture([&] {
            glBegin(GL_LINE_STRIP);
            plot_build_rwy(0, 0, lat, lon, ele, draw);
            glEnd();
        });
        float px[4], py[4];
        for (int k = 0; k < 4; k++) {
            px[k] = mnw.win_x + mnw.map_x1_pix + (float(cx) + off[k][0] - mnw.map_os_x) * mnw.map_pix_per_meter;
            py[k] = mnw.win_y + mnw.map_y1_pix - (float(cz) + off[k][1] - mnw.map_os_z) * mnw.map_pix_per_meter;
        }
        // the accumulators change either way
        EXPECT_EQ(vrts, 4.0f);
        EXPECT_NEAR(xsum, px[0] + px[1] + px[2] + px[3] - 4.0f * mnw.win_x, 0.2f);
        EXPECT_NEAR(ymin, std::fmin(py[1], py[3]) - mnw.win_y, 0.05f);
        if (!draw) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 3u);
        const int order[4] = {2, 3, 1, 0};
        for (int s = 0; s < 3; s++)
            for (int e = 0; e < 2; e++) {
                const int k = order[s + e];
                EXPECT_NEAR(got[std::size_t(s)].v[std::size_t(e)].x, px[k], 0.05f) << s << e;
                EXPECT_NEAR(got[std::size_t(s)].v[std::size_t(e)].y, py[k], 0.05f) << s << e;
            }
    }
}

TEST_F(RunwayCorners, CornersAgreeWithTheGeodesicReference)
{
    // the region's reference point at (1, 1.5), where single-precision
    // degrees hold about a centimetre
    env.lat_sou = 0.0f;
    env.lon_wes = 0.0f;
    const double ref_lat = 1.0, ref_lon = 1.5;
    struct Case {
        const char* what;
        double from_ref_azi, from_ref_m;  // the runway's centre, seen from the reference point
        float psi;
        double tol_m;
    } cases[] = {
        {"3 km at the reference point, heading 90", 0.0, 0.0, 90.0f, 0.1},
        {"3 km at the reference point, heading 30", 0.0, 0.0, 30.0f, 0.1},
        {"50 km north, pointing away", 0.0, 50000.0, 0.0f, 1.0},
        {"50 km east, pointing away", 90.0, 50000.0, 90.0f, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double lat = ref_lat, lon = ref_lon;
        if (c.from_ref_m > 0.0) {
            ASSERT_TRUE(geod_direct(ref_lat, ref_lon, c.from_ref_azi, c.from_ref_m, &lat, &lon))
                << "GeodSolve (geographiclib-tools) did not run";
        }
        runway(float(lat), float(lon), c.psi, 3000.0f, 0.0f, 0.0f);
        vec_apt[0].h = 0.0f;
        float clat[4], clon[4], cele[4];
        plot_build_rwy(0, 0, clat, clon, cele, 0);
        // corners 0 and 1 at the first end (behind the heading), 2 and 3 ahead
        double cx, cy, cz;
        xdob_xyz_with_latlonel(&cx, &cy, &cz, vec_apt[0].rwy[0].lat, vec_apt[0].rwy[0].lon, 0.0);
        const double dc = std::hypot(cx, cz);
        for (int k = 0; k < 4; k++) {
            double want_lat, want_lon;
            ASSERT_TRUE(geod_direct(vec_apt[0].rwy[0].lat, vec_apt[0].rwy[0].lon, c.psi + (k < 2 ? 180.0 : 0.0), 1500.0,
                                    &want_lat, &want_lon));
            EXPECT_LT(geod_apart(want_lat, want_lon, clat[k], clon[k]), c.tol_m) << k;
            // the corners lie in the region's horizontal plane: higher than the
            // centre by (Dk^2 - Dc^2) / 2R
            double kx, ky, kz;
            xdob_xyz_with_latlonel(&kx, &ky, &kz, clat[k], clon[k], cele[k]);
            const double dk = std::hypot(kx, kz);
            EXPECT_NEAR(cele[k], (dk * dk - dc * dc) / (2.0 * con.planet_rad), 0.5) << k;
        }
        if (c.from_ref_m > 0.0) {
            EXPECT_GT(std::fmax(cele[2], cele[3]), 11.0f);  // some 12 m at the far end
        }
    }
}

}  // namespace
