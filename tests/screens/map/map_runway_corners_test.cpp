// The corners of a runway's paved rectangle, as the scenery loader and the
// map take them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/platform.h"
#include "screens/screens.h"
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
    env.lon_wes = -121.0f;   // reference meridian -119.5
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
    float want[4][2];   // (x, z) of each corner relative to the centre
  } cases[] = {
      // east-west runway on the reference meridian: first end west
      {"heading 90, no pads", 90.0f, 0.0f, {{-1000, -25}, {-1000, 25}, {1000, -25}, {1000, 25}}},
      {"heading 90, 300 ft beyond the first end", 90.0f, 300.0f,
       {{-1000 - 91.44f, -25}, {-1000 - 91.44f, 25}, {1000, -25}, {1000, 25}}},
      {"heading 90, 150 ft and 100 ft", 90.0f, 150.01f,
       {{-1000 - 45.72f, -25}, {-1000 - 45.72f, 25}, {1000 + 30.46f, -25}, {1000 + 30.46f, 25}}},
      {"heading 0", 0.0f, 0.0f, {{-25, 1000}, {25, 1000}, {-25, -1000}, {25, -1000}}},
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
      EXPECT_NEAR(got[k][1], cy, 0.5) << k;   // in the local horizontal plane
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
