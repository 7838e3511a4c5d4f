// When the region moves: the shift bands of both planets, one shift per
// call, recentring, the corner wrap across the date line, and the positions
// that are refused.
#include <gtest/gtest.h>

#include <limits>

#include "tests/world/region_test_support.h"

namespace {

class RegionCheckTest : public RegionTest {
 protected:
  void SetUp() override
  {
    RegionTest::SetUp();
    region_calls.load_region = [](int) {};   // only which load is asked for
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
    int code;   // 0: no load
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
  check_for_shift(40.47, -119.5);   // dlat is 1.47 now
  check_for_shift(40.47, -119.5);
  EXPECT_EQ(loads(), std::vector<std::string>{"load_region 5"});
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
