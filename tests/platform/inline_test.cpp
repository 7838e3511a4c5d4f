// Header helpers: ranges, limits, wrapping, rounding, interpolation, noise,
// the runway label, frame rotations, map-plane tests and header constants.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "platform/platform.h"
#include "world/world.h"

namespace {

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(InlineRanges, RangesAndLimitsIncludeBothEnds)
{
    EXPECT_EQ(intrange(3, 3, 5), 1);
    EXPECT_EQ(intrange(5, 3, 5), 1);
    EXPECT_EQ(intrange(2, 3, 5), 0);
    EXPECT_EQ(intrange(6, 3, 5), 0);
    EXPECT_EQ(fltrange(-1.0f, -1.0f, 1.0f), 1);
    EXPECT_EQ(fltrange(1.0001f, -1.0f, 1.0f), 0);
    EXPECT_EQ(fltrange(kNaN, -1.0f, 1.0f), 0);
    EXPECT_EQ(intlim(-4, 0, 10), 0);
    EXPECT_EQ(intlim(14, 0, 10), 10);
    EXPECT_EQ(intlim(7, 0, 10), 7);
    EXPECT_EQ(fltlim(-0.5f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(fltlim(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(fltlim(0.25f, 0.0f, 1.0f), 0.25f);
    EXPECT_EQ(flt_box(0, 0, 0, 0, 2, 1), 1);     // corner
    EXPECT_EQ(flt_box(2, 0.5f, 0, 0, 2, 1), 1);  // edge
    EXPECT_EQ(flt_box(2.001f, 0.5f, 0, 0, 2, 1), 0);
    EXPECT_EQ(flt_box(1, -0.001f, 0, 0, 2, 1), 0);
}

TEST(InlineRanges, MaximaAndMinimaReturnTheSecondOfEqualValues)
{
    EXPECT_EQ(intmax2(3, 8), 8);
    EXPECT_EQ(intmax2(8, 3), 8);
    EXPECT_EQ(fltmax2(2.0f, 1.0f), 2.0f);
    EXPECT_EQ(fltmin2(2.0f, 1.0f), 1.0f);
    // +0 and -0 compare equal: the second argument comes back, sign and all.
    EXPECT_TRUE(std::signbit(fltmax2(0.0f, -0.0f)));
    EXPECT_FALSE(std::signbit(fltmax2(-0.0f, 0.0f)));
    EXPECT_TRUE(std::signbit(fltmin2(0.0f, -0.0f)));
    EXPECT_FALSE(std::signbit(fltmin2(-0.0f, 0.0f)));
    EXPECT_EQ(fltmax4(1, 7, -3, 2), 7.0f);
    EXPECT_EQ(fltmin4(1, 7, -3, 2), -3.0f);
    EXPECT_EQ(flt_abs(-2.5f), 2.5f);
    EXPECT_EQ(flt_abs(2.5f), 2.5f);
    EXPECT_EQ(sqr(-3.0f), 9.0f);
}

TEST(InlineWrap, IntegerWrap)
{
    struct cse {
        int in, min, max, want;
    };
    const cse cases[] = {
        {-1, 0, 359, 359},
        {360, 0, 359, 0},
        {5, 3, 2, 5},
        {720, 0, 359, 0},
        {-361, 0, 359, 359},
        {100, 0, 359, 100},
        {0, 0, 359, 0},
        {359, 0, 359, 359},
        {7, 4, 4, 4},
        {-725, -180, 179, -5},
        // Far values and spans that never fit end at once.
        {INT_MAX, 0, 359, INT_MAX % 360},
        {INT_MIN, 0, 9, 2},
        {5, 10, 0, 5},
        {INT_MAX, INT_MIN, INT_MAX, INT_MAX},
    };
    for (const cse& c : cases)
        EXPECT_EQ(intwrap(c.in, c.min, c.max), c.want) << c.in << " " << c.min << " " << c.max;
}

TEST(InlineWrap, FloatAndDoubleWrapKeepBothEnds)
{
    struct cse {
        float in, min, max, want;
    };
    const cse cases[] = {
        {360, 0, 360, 360}, {0, 0, 360, 0}, {-180, -180, 180, -180}, {540, -180, 180, 180}, {-190, -180, 180, 170}, {190, -180, 180, -170}, {-540, -180, 180, -180}, {725, 0, 360, 5}, {-0.5f, 0, 360, 359.5f}, {5, 3, 3, 5},  // zero span
    };
    for (const cse& c : cases) {
        EXPECT_EQ(fltwrap(c.in, c.min, c.max), c.want) << c.in << " " << c.min << " " << c.max;
        EXPECT_EQ(dobwrap(c.in, c.min, c.max), double(c.want)) << c.in << " " << c.min << " " << c.max;
    }
}

TEST(InlineWrap, WrapEndsForInputsThatNeverFit)
{
    // Non-finite input, a reversed range or a non-finite bound: input unchanged.
    EXPECT_EQ(fltwrap(kInf, 0, 360), kInf);
    EXPECT_EQ(fltwrap(-kInf, 0, 360), -kInf);
    EXPECT_TRUE(std::isnan(fltwrap(kNaN, 0, 360)));
    EXPECT_EQ(fltwrap(500, 360, 0), 500.0f);
    EXPECT_EQ(fltwrap(-500, 360, 0), -500.0f);
    EXPECT_EQ(fltwrap(500, -kInf, 0), 500.0f);
    EXPECT_EQ(fltwrap(500, 0, kNaN), 500.0f);
    EXPECT_EQ(dobwrap(std::numeric_limits<double>::infinity(), -180, 180),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(dobwrap(10, 5, -5), 10.0);
    // Values so far out that one span no longer changes them still land in range.
    for (float v : {1e30f, -1e30f, 3.4e38f, 1e9f, -123456789.0f}) {
        const float w = fltwrap(v, -180, 180);
        EXPECT_TRUE(w >= -180.0f && w <= 180.0f) << v << " -> " << w;
    }
    for (double v : {1e300, -1e300, 1e17}) {
        const double w = dobwrap(v, 0, 360);
        EXPECT_TRUE(w >= 0.0 && w <= 360.0) << v << " -> " << w;
    }
    // A far multiple of the span above the range ends on max, below on min,
    // as the stepping does.
    EXPECT_EQ(fltwrap(360.0f * 5000.0f, 0, 360), 360.0f);
    EXPECT_EQ(fltwrap(-360.0f * 5000.0f, 0, 360), 0.0f);
    EXPECT_EQ(dobwrap(360.0 * 5000.0 + 10.0, 0, 360), 10.0);
    EXPECT_EQ(dobwrap(-360.0 * 5000.0 - 10.0, 0, 360), 350.0);
}

TEST(InlineRound, HalfAwayFromZero)
{
    struct cse {
        float in;
        int want;
    };
    const cse cases[] = {{2.5f, 3}, {-2.5f, -3}, {-0.4f, 0}, {0.4f, 0}, {0.49999997f, 0}, {-0.5f, -1}, {1.5f, 2}, {-1.49f, -1}, {0.0f, 0}, {1e6f + 0.5f, 1000001}};
    for (const cse& c : cases) EXPECT_EQ(intround(c.in), c.want) << c.in;
}

TEST(InlineInterp, ClampsUnlessAskedToExtrapolate)
{
    struct cse {
        float x1, y1, x2, y2, x;
        int extrap;
        float want;
    };
    const cse cases[] = {
        {0, 10, 10, 20, 15, 0, 20},
        {0, 10, 10, 20, 15, 1, 25},
        {5, 10, 5, 20, 7, 0, 15},
        {5, 10, 5, 20, 7, 1, 15},
        {0, 10, 10, 20, 5, 0, 15},
        {0, 10, 10, 20, -5, 0, 10},
        {0, 10, 10, 20, -5, 1, 5},
        {0, 20, 10, 10, 15, 0, 10},
        {0, 20, 10, 10, -5, 0, 20},
        {0, 20, 10, 10, 15, 1, 5},
        {10, 20, 0, 10, 2.5f, 0, 12.5f},
    };
    for (const cse& c : cases)
        EXPECT_FLOAT_EQ(interp(c.x1, c.y1, c.x2, c.y2, c.x, c.extrap), c.want)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " at " << c.x << " e" << c.extrap;
}

TEST(InlineNoise, SeededNoiseRepeatsAndHandlesNegativeSeeds)
{
    std::vector<float> saved(randrat, randrat + randrat_dim);
    for (int i = 0; i < randrat_dim; i++) randrat[i] = float(i) / randrat_dim;
    EXPECT_EQ(flt_seedrand(0, 1, 1234), randrat[1234]);
    EXPECT_EQ(flt_seedrand(0, 1, 1234), flt_seedrand(0, 1, 11234));
    EXPECT_FLOAT_EQ(flt_seedrand(10, 20, 5000), 15.0f);
    EXPECT_EQ(flt_seedrand(-3, 3, 0), -3.0f);
    // Negative seeds pick by their non-negative remainder, always inside the table.
    EXPECT_EQ(flt_seedrand(0, 1, -1), randrat[9999]);
    EXPECT_EQ(flt_seedrand(0, 1, -10000), randrat[0]);
    EXPECT_EQ(flt_seedrand(0, 1, INT_MIN), randrat[((INT_MIN % 10000) + 10000) % 10000]);
    std::copy(saved.begin(), saved.end(), randrat);
}

TEST(InlineRunway, LabelOfRunwaysAndHelipads)
{
    struct cse {
        const char* start;
        const char* rwy;
        const char* want;
    };
    const cse cases[] = {
        {"", "09x", "RWY 09 "}, {"", "27L", "RWY 27L"}, {"", "H1", "PAD H1"}, {"", "Hx", "PAD H "}, {"to ", "36", "to RWY 36"}, {"", "x", "RWY  "}, {"", "", "RWY "},  // no designator: the word alone, nothing read outside it
    };
    for (const cse& c : cases) {
        std::string out = c.start;
        rway_to_cs(c.rwy, &out);
        EXPECT_EQ(out, c.want) << "'" << c.rwy << "'";
    }
}

TEST(InlineRotate, BodyFrameTurnsAndTurnsBack)
{
    const float d = float(M_PI / 180.0);
    const float angles[][3] = {{0, 0, 0}, {90, 0, 0}, {30, 20, -45}, {-170, 85, 120}, {200, -60, 179}};
    const float vecs[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {3.5f, -2, 7}};
    for (const auto& a : angles) {
        const float sp = std::sin(a[0] * d), cp = std::cos(a[0] * d);
        const float st = std::sin(a[1] * d), ct = std::cos(a[1] * d);
        const float sr = std::sin(a[2] * d), cr = std::cos(a[2] * d);
        for (const auto& v : vecs) {
            float bx, by, bz, wx, wy, wz;
            wrl_to_any(v[0], v[1], v[2], &bx, &by, &bz, sp, cp, st, ct, sr, cr);
            // A rotation keeps the length.
            EXPECT_NEAR(std::sqrt(bx * bx + by * by + bz * bz),
                        std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 1e-5);
            any_to_wrl(bx, by, bz, &wx, &wy, &wz, sp, cp, st, ct, sr, cr);
            EXPECT_NEAR(wx, v[0], 1e-5) << a[0] << " " << a[1] << " " << a[2];
            EXPECT_NEAR(wy, v[1], 1e-5) << a[0] << " " << a[1] << " " << a[2];
            EXPECT_NEAR(wz, v[2], 1e-5) << a[0] << " " << a[1] << " " << a[2];
        }
    }
    // Heading 90: east lies straight ahead (the body's -z).
    float ox, oy, oz;
    wrl_to_any(1, 0, 0, &ox, &oy, &oz, 1, 0, 0, 1, 0, 1);
    EXPECT_FLOAT_EQ(ox, 0);
    EXPECT_FLOAT_EQ(oy, 0);
    EXPECT_FLOAT_EQ(oz, -1);
    // Pitch 90: world up lies along the body's -z.
    wrl_to_any(0, 1, 0, &ox, &oy, &oz, 0, 1, 1, 0, 0, 1);
    EXPECT_FLOAT_EQ(ox, 0);
    EXPECT_FLOAT_EQ(oy, 0);
    EXPECT_FLOAT_EQ(oz, -1);
    // Roll 90: world up lies along the body's -x.
    wrl_to_any(0, 1, 0, &ox, &oy, &oz, 0, 1, 0, 1, 1, 0);
    EXPECT_FLOAT_EQ(ox, -1);
    EXPECT_FLOAT_EQ(oy, 0);
    EXPECT_FLOAT_EQ(oz, 0);
}

TEST(InlineEdge, SideOfAClockwiseEdge)
{
    struct cse {
        float x1, z1, x2, z2, x, z, dis;
        int want;
    };
    const cse cases[] = {
        // East-running edge: south (+z) of it is inside.
        {0, 0, 10, 0, 5, 1, 0, 1},
        {0, 0, 10, 0, 5, -1, 0, 0},
        {0, 0, 10, 0, 5, -1, 2, 1},
        {0, 0, 10, 0, 5, 0, 0, 0},   // on the edge: strict
        {0, 0, 10, 0, 5, -1, 1, 0},  // exactly dis outside: strict
        // West-running edge: north (-z) of it is inside.
        {10, 0, 0, 0, 5, -1, 0, 1},
        {10, 0, 0, 0, 5, 1, 0, 0},
        // South-running edge (dz > 0): west (-x) of it is inside.
        {10, 0, 10, 10, 9, 5, 0, 1},
        {10, 0, 10, 10, 11, 5, 0, 0},
        {10, 0, 10, 10, 11, 5, 1.5f, 1},
        {10, 0, 10, 10, 10, 5, 0, 0},
        // North-running edge: east of it is inside.
        {0, 10, 0, 0, 1, 5, 0, 1},
        {0, 10, 0, 0, -1, 5, 0, 0},
        // Slanted edges follow the line.
        {0, 0, 10, 20, 4, 10, 0, 1},
        {0, 0, 10, 20, 6, 10, 0, 0},
        {0, 0, 20, 10, 10, 6, 0, 1},
        {0, 0, 20, 10, 10, 4, 0, 0},
        // A degenerate edge passes nothing.
        {3, 3, 3, 3, 3, 3, 100, 0},
    };
    for (const cse& c : cases)
        EXPECT_EQ(inside_cw_reg(c.x1, c.z1, c.x2, c.z2, c.x, c.z, c.dis), c.want)
            << "(" << c.x1 << "," << c.z1 << ")->(" << c.x2 << "," << c.z2 << ") at (" << c.x << ","
            << c.z << ") dis " << c.dis;
    // Four edges of a clockwise square on a north-up map (north side running
    // east, east side running south ...).
    auto in_square = [](float x, float z) {
        return inside_cw_reg(0, -10, 10, -10, x, z, 0) && inside_cw_reg(10, -10, 10, 0, x, z, 0) &&
               inside_cw_reg(10, 0, 0, 0, x, z, 0) && inside_cw_reg(0, 0, 0, -10, x, z, 0);
    };
    EXPECT_TRUE(in_square(5, -5));
    EXPECT_FALSE(in_square(5, 1));
    EXPECT_FALSE(in_square(-1, -5));
    EXPECT_FALSE(in_square(11, -5));
    EXPECT_FALSE(in_square(5, -11));
}

TEST(InlineConstants, DerivedHeaderConstants)
{
    EXPECT_EQ(io_dx, 280.0f);
    EXPECT_EQ(io_cx, 160.0f);
    EXPECT_EQ(io_dy, 220.0f);
    EXPECT_EQ(io_cy, 0.0f);
    EXPECT_EQ(map_border_dx, 134.0f);
    EXPECT_EQ(map_border_dy, 82.0f);
    EXPECT_EQ(max_dis_traff, 46300.0f);
    EXPECT_EQ(sqr_max_dis_lite, float(46300.0f * 46300.0f));
    int days = 0;
    for (int m : days_in_month) days += m;
    EXPECT_EQ(days, 365);
    for (int p = 0; p < 2; p++) {
        EXPECT_EQ(regn_imax[p], lon_secs[p] * file_imax[p]) << p;
        EXPECT_EQ(regn_jmax[p], lat_secs[p] * file_jmax[p]) << p;
        EXPECT_EQ(lon_secs_os[p] * 2, float(lon_secs[p])) << p;
        EXPECT_EQ(lat_secs_os[p] * 2, float(lat_secs[p])) << p;
    }
}

TEST(InlineAircraft, EngineKindsAndWeaponSlots)
{
    // engine type: prop, jet, rocket
    const int kinds[][4] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {2, 1, 0, 0}, {3, 1, 0, 0}, {4, 0, 1, 0}, {5, 0, 1, 0}, {6, 0, 0, 1}, {7, 0, 0, 1}, {8, 1, 0, 0}, {9, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const auto& k : kinds) {
        veh[3].engn_type[5] = k[0];
        EXPECT_EQ(en_is_prop(3, 5), k[1]) << k[0];
        EXPECT_EQ(en_is_jet(3, 5), k[2]) << k[0];
        EXPECT_EQ(en_is_roc(3, 5), k[3]) << k[0];
    }
    veh[3].engn_type[5] = 0;
    for (int w = 0; w < VEH_WPN; w++) veh[2].wpn[w].type = 0;
    EXPECT_EQ(wpn_can_exist(2, 0), 0);
    veh[2].wpn[0].type = 7;
    veh[2].wpn[23].type = 1;
    veh[2].wpn[24].type = 1;  // the record's 25th slot is never a weapon slot
    EXPECT_EQ(wpn_can_exist(2, 0), 1);
    EXPECT_EQ(wpn_can_exist(2, 23), 1);
    EXPECT_EQ(wpn_can_exist(2, 24), 0);
    EXPECT_EQ(wpn_can_exist(2, -1), 0);
    EXPECT_EQ(wpn_can_exist(2, 1000), 0);
    EXPECT_EQ(wpn_can_exist(3, 0), 0);
    for (int w = 0; w < VEH_WPN; w++) veh[2].wpn[w].type = 0;
}

// The loaded region with its south-west corner at (lat_sou, lon_wes).
struct InlineCoords : ::testing::Test {
    con_struct saved_con = con;
    env_struct saved_env = env;
    void region(int planet, float radius, float lat_sou, float lon_wes)
    {
        env.planet = planet;
        env.lat_sou = lat_sou;
        env.lon_wes = lon_wes;
        con.planet_rad = radius;
    }
    void TearDown() override
    {
        con = saved_con;
        env = saved_env;
    }
};

TEST_F(InlineCoords, ReferencePointAndDirections)
{
    region(0, 6378145.0f, 47.0f, -123.0f);  // reference point 48 N, 121.5 W
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, 48.0, -121.5, 0.0);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, 0, 1e-6);
    EXPECT_NEAR(z, 0, 1e-6);
    xdob_xyz_with_latlonel(&x, &y, &z, 48.0, -121.5, 100.0);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, 100, 1e-6);
    EXPECT_NEAR(z, 0, 1e-6);
    // East: x grows, z stays near 0; one thousandth of a degree east is about
    // 6378145 cos(48) pi / 180 / 1000 m.
    xdob_xyz_with_latlonel(&x, &y, &z, 48.0, -121.499, 0.0);
    EXPECT_NEAR(x, 6378145.0 * std::cos(48 * M_PI / 180) * M_PI / 180 / 1000, 0.01);
    EXPECT_NEAR(z, 0, 0.01);
    // North: z falls.
    xdob_xyz_with_latlonel(&x, &y, &z, 48.001, -121.5, 0.0);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(z, -6378145.0 * M_PI / 180 / 1000, 0.01);
    // Mars uses its own reference offsets: 2.5 and 3 degrees from the corner.
    region(1, 3396000.0f, -10.0f, 20.0f);
    xdob_xyz_with_latlonel(&x, &y, &z, -7.5, 23.0, 0.0);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, 0, 1e-6);
    EXPECT_NEAR(z, 0, 1e-6);
}

TEST_F(InlineCoords, RoundTripsWithinTheRegion)
{
    struct reg {
        int planet;
        float radius, lat_sou, lon_wes;
    };
    const reg regions[] = {{0, 6378145.0f, 47, -123}, {0, 6378145.0f, -34, 150}, {0, 6378145.0f, 0, -1}, {0, 6378145.0f, 70, 20}, {1, 3396000.0f, -10, 20}};
    const double offsets[][3] = {{0, 0, 0}, {0.3, -0.7, 1500}, {-0.9, 1.4, 12000}, {0.45, -1.45, -50}, {0.01, 0.02, 35000}};
    for (const reg& g : regions) {
        region(g.planet, g.radius, g.lat_sou, g.lon_wes);
        const double ref_lat = g.lat_sou + lat_secs_os[g.planet];
        const double ref_lon = g.lon_wes + lon_secs_os[g.planet];
        for (const auto& o : offsets) {
            const double lat = ref_lat + o[0], lon = ref_lon + o[1], ele = o[2];
            double x, y, z, la, lo, el;
            xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
            xdob_latlonel_with_xyz(&la, &lo, &el, x, y, z);
            EXPECT_NEAR(la, lat, 1e-9) << g.lat_sou << " " << g.lon_wes;
            EXPECT_NEAR(lo, lon, 1e-9) << g.lat_sou << " " << g.lon_wes;
            EXPECT_NEAR(el, ele, 1e-5) << g.lat_sou << " " << g.lon_wes;
        }
    }
}

TEST_F(InlineCoords, LongitudeSeamIsCrossedTheShortWay)
{
    // Reference longitude 180: points on both sides of the seam.
    region(0, 6378145.0f, 10.0f, 178.5f);
    struct cse {
        double lon;
        bool east;
    };
    const cse cases[] = {{-179.5, true}, {179.5, false}, {-178.6, true}, {178.9, false}};
    for (const cse& c : cases) {
        double x, y, z, la, lo, el;
        xdob_xyz_with_latlonel(&x, &y, &z, 11.2, c.lon, 300.0);
        EXPECT_EQ(x > 0, c.east) << c.lon;
        EXPECT_LT(std::fabs(x), 2.0 * 111320.0) << c.lon;  // within two degrees, not round the world
        xdob_latlonel_with_xyz(&la, &lo, &el, x, y, z);
        EXPECT_NEAR(lo, c.lon, 1e-9);
        EXPECT_NEAR(la, 11.2, 1e-9);
        EXPECT_NEAR(el, 300.0, 1e-5);
    }
    // Reference longitude -180 (corner at -181.5, as the region shift may leave it).
    region(0, 6378145.0f, 10.0f, -181.5f);
    double x, y, z, la, lo, el;
    xdob_xyz_with_latlonel(&x, &y, &z, 11.0, 179.5, 0.0);
    EXPECT_LT(x, 0);
    EXPECT_GT(x, -111320.0);
    xdob_latlonel_with_xyz(&la, &lo, &el, x, y, z);
    EXPECT_NEAR(lo, 179.5, 1e-9);
}

// A region corner far outside the world (as a damaged snapshot or packet
// may leave it) still gives a longitude in range, at once.
TEST_F(InlineCoords, FarRegionCornerStillGivesALongitudeInRange)
{
    const struct {
        float lon_wes;
        double lon;
    } cases[] = {
        {7200.25f, 1.75}, {-3.0e12f, NAN}, {1.0e15f, NAN}};  // NAN: only its range is sure
    for (const auto& c : cases) {
        region(0, 6378145.0f, 10.0f, c.lon_wes);
        double la, lo, el;
        xdob_latlonel_with_xyz(&la, &lo, &el, 0.0, 0.0, 0.0);
        EXPECT_GE(lo, -180.0) << c.lon_wes;
        EXPECT_LE(lo, 180.0) << c.lon_wes;
        if (!std::isnan(c.lon)) {
            EXPECT_NEAR(lo, c.lon, 1e-9) << c.lon_wes;
        }
    }
}

TEST_F(InlineCoords, ArcsineRatiosJustBeyondOneAreClamped)
{
    // The pole seen from a region near it.
    region(0, 6378145.0f, 87.0f, 10.0f);
    double x, y, z, la, lo, el;
    for (double lon : {11.5, 60.0, -100.0}) {
        xdob_xyz_with_latlonel(&x, &y, &z, 90.0, lon, 0.0);
        xdob_latlonel_with_xyz(&la, &lo, &el, x, y, z);
        EXPECT_FALSE(std::isnan(la) || std::isnan(lo) || std::isnan(el)) << lon;
        EXPECT_NEAR(la, 90.0, 1e-6) << lon;
        EXPECT_LE(la, 90.0) << lon;  // never a hair past the pole
        EXPECT_GE(lo, -180.0);
        EXPECT_LE(lo, 180.0);
        EXPECT_NEAR(el, 0.0, 1e-3) << lon;
    }
    // Exactly 90 degrees of longitude from an equatorial reference point.
    region(0, 6378145.0f, -1.0f, -1.5f);
    for (double lon : {90.0, -90.0}) {
        xdob_xyz_with_latlonel(&x, &y, &z, 0.0, lon, 0.0);
        xdob_latlonel_with_xyz(&la, &lo, &el, x, y, z);
        EXPECT_FALSE(std::isnan(lo)) << lon;
        EXPECT_NEAR(lo, lon, 1e-6) << lon;
        EXPECT_NEAR(la, 0.0, 1e-9) << lon;
    }
    // Near a pole, points more than 90 degrees of longitude from the
    // reference keep their longitude.
    region(0, 6378145.0f, 88.0f, -10.0f);
    for (double lon : {100.0, -120.0, 171.5}) {
        xdob_xyz_with_latlonel(&x, &y, &z, 89.99, lon, 250.0);
        xdob_latlonel_with_xyz(&la, &lo, &el, x, y, z);
        EXPECT_NEAR(lo, lon, 1e-7) << lon;
        EXPECT_NEAR(la, 89.99, 1e-9) << lon;
        EXPECT_NEAR(el, 250.0, 1e-5) << lon;
    }
    // Points just off the ends of the frame's axes.
    region(0, 6378145.0f, -1.0f, -1.5f);
    xdob_latlonel_with_xyz(&la, &lo, &el, 6378145.0 * (1 + 1e-12), -6378145.0, 0.0);
    EXPECT_FALSE(std::isnan(lo));
    EXPECT_NEAR(lo, 90.0, 1e-3);
}

}  // namespace
