// The airport beacon and the windsocks read back through feedback, in
// metres about the beacon's foot or the sock's pivot: which airports have a
// beacon, the mast's segments and colours, the light only with the lights
// on and its flash by kind and phase, the sock's direction in calm air, in
// wind and in its sway, and neither outside the view cone.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/platform.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "tests/aircraft_draw/ad_effects_fixture.h"
#include "tests/scenery_objects/objects_fb_world.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

namespace objects_beacons_test {

namespace {

constexpr float kBox = 60.0f;  // m about the point looked at
constexpr float kPi = 3.14159265f;

class Beacons : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep(ren).keep(stg).keep(mnw).keep(atm).keep(msc).keep(env).keep(con).keep(dis_fog_avail);
        kept_.keep(vec_apt).keep(vec_rwy_geo).keep(col_rgb);
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        fx_randrat();
        env.planet = 0;
        env.lat_sou = 34.0f, env.lon_wes = -118.0f;
        con.planet_rad = 6378145.0f;
        stg.drawtexlites = 0;
        ren.zoom_act = 1.0f;
        ren.final_psi = ren.final_the = 0.0f;
        mnw.totl_time = 0.0f;
        mnw.puff2 = 0;
        atm.wind_X_msc = atm.wind_Z_msc = 0.0f;
        vec_apt.assign(4, vec_apt_struct{});
        for (vec_apt_struct& a : vec_apt) a.h = 300.0f;
        vec_rwy_geo.clear();
    }
    void TearDown() override { kept_.put_back(); }

    // A point of airport a's ground in the region frame.
    static void ground(float lat, float lon, float* p)
    {
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, 300.0);
        p[0] = float(x), p[1] = float(y), p[2] = float(z);
    }
    // What `draw` sends, in metres about `at`.
    template <class F>
    static std::vector<fbw_prim> about(const float* at, F draw)
    {
        return fbw_capture(kBox, [&] {
            glTranslatef(-at[0], -at[1], -at[2]);
            draw();
        });
    }
    static std::vector<fbw_prim> beacon(int a, int lites, float* foot = nullptr)
    {
        float f[3];
        ground(vec_apt[std::size_t(a)].bcn_lat, vec_apt[std::size_t(a)].bcn_lon, f);
        if (foot)
            for (int k = 0; k < 3; k++) foot[k] = f[k];
        return about(f, [&] { plot_apt_beacon(a, lites); });
    }
    static void set_beacon(int a, float lat, float lon, int typ = 1)
    {
        vec_apt[std::size_t(a)].bcn_lat = lat;
        vec_apt[std::size_t(a)].bcn_lon = lon;
        vec_apt[std::size_t(a)].bcn_typ = typ;
    }
    KeptRecords kept_;
};

TEST_F(Beacons, OnlyABeaconPlacedPastAHundredthOfADegreeIsDrawn)
{
    struct Case {
        float lat, lon;
        bool drawn;
    } const cases[] = {
        {0.0f, 0.0f, false},
        {0.01f, 0.01f, false},
        {-0.01f, -0.01f, false},
        {0.01f, -0.01f, false},
        {0.011f, 0.0f, true},
        {0.0f, -0.011f, true},
        {-0.011f, 0.0f, true},
        {34.5f, -117.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon);
        set_beacon(0, c.lat, c.lon);
        EXPECT_EQ(!fbw_of_kind(beacon(0, 1), fb_prim::LINE).empty(), c.drawn);
        EXPECT_EQ(!fbw_of_kind(beacon(0, 1), fb_prim::POINT).empty(), c.drawn);
    }
    // indices outside the list draw nothing
    for (int a : {-1, 4, 1000000}) EXPECT_TRUE(fb_capture([&] { plot_apt_beacon(a, 1); }).empty()) << a;
}

// Ten 2 m segments in one strip, dark red and grey by turns from the foot,
// the three legs of each on a circle narrowing from 2.5 m at the foot to
// 1.15 m under the top.
TEST_F(Beacons, TheMastIsTenSegmentsInTurnsOfRedAndGreyNarrowingUpwards)
{
    set_beacon(0, 34.5f, -117.5f);
    const std::vector<fbw_prim> lines = fbw_of_kind(beacon(0, 0), fb_prim::LINE);
    ASSERT_EQ(lines.size(), 99u) << "one strip of 100 vertices";
    std::vector<fbw_vertex> strip;
    for (const fbw_prim& l : lines) strip.push_back(l.v[0]);
    strip.push_back(lines.back().v[1]);
    float lo = 1e9f, hi = -1e9f;
    for (int k = 0; k < 10; k++) {
        SCOPED_TRACE(testing::Message() << "segment " << k);
        const float* want = col_rgb[k % 2 == 0 ? 5 : 4];
        const float r_legs = 5.0f * (0.5f - 0.3f * 2.0f * float(k) / 20.0f);
        for (int i = 10 * k; i < 10 * k + 10; i++) {
            const fbw_vertex& v = strip[std::size_t(i)];
            EXPECT_NEAR(v.rgba[0], want[0], 1e-3f);
            EXPECT_NEAR(v.rgba[1], want[1], 1e-3f);
            EXPECT_NEAR(v.rgba[2], want[2], 1e-3f);
            EXPECT_TRUE(std::fabs(v.xyz[1] - 2.0f * float(k)) < 0.02f || std::fabs(v.xyz[1] - 2.0f * float(k + 1)) < 0.02f)
                << v.xyz[1];
            EXPECT_NEAR(std::hypot(v.xyz[0], v.xyz[2]), r_legs, 0.02f);
            lo = std::min(lo, v.xyz[1]);
            hi = std::max(hi, v.xyz[1]);
        }
    }
    EXPECT_NEAR(lo, 0.0f, 0.02f);
    EXPECT_NEAR(hi, 20.0f, 0.02f);
    EXPECT_FLOAT_EQ(col_rgb[5][0], 0.4f) << "the foot is dark red";
    EXPECT_FLOAT_EQ(col_rgb[4][1], 0.7f) << "the next segment grey";
}

// The light: by day none; at night one GL point 23 m over the foot, of size
// 4, at the beacon's flash times the fixed brightness of seed 0; as a sprite
// one square, without a glow patch under it.
TEST_F(Beacons, TheLightShowsOnlyWithTheLightsOnAsOneSizeFourLightWithoutGlow)
{
    set_beacon(0, 34.5f, -117.5f);
    mnw.totl_time = kPi / 2.0f;  // the default beacon white at full strength
    EXPECT_TRUE(fbw_of_kind(beacon(0, 0), fb_prim::POINT).empty());
    EXPECT_TRUE(fbw_of_kind(beacon(0, 0), fb_prim::POLYGON).empty());

    const std::vector<fbw_prim> pts = fbw_of_kind(beacon(0, 1), fb_prim::POINT);
    ASSERT_EQ(pts.size(), 1u);
    const fbw_vertex& v = pts[0].v[0];
    EXPECT_NEAR(v.xyz[0], 0.0f, 0.02f);
    EXPECT_NEAR(v.xyz[1], 23.0f, 0.02f);
    EXPECT_NEAR(v.xyz[2], 0.0f, 0.02f);
    EXPECT_FLOAT_EQ(v.rgba[0] * v.rgba[1] * v.rgba[2], 1.0f);
    EXPECT_NEAR(v.rgba[3], flt_seedrand(0.35f, 1.0f, 0), 1e-4f);
    EXPECT_EQ(ren.size_prv, 4.0f);
    GLfloat size = 0.0f;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f) << "the point size is put back";

    // a sprite 100 m from the light: half-size 100^0.7 x 0.02 x 4
    stg.drawtexlites = 1;
    float foot[3];
    ground(34.5f, -117.5f, foot);
    ren.view_xyz[0] = foot[0], ren.view_xyz[1] = foot[1] + 23.0f, ren.view_xyz[2] = foot[2] + 100.0f;
    const std::vector<fbw_prim> quads = fbw_of_kind(beacon(0, 1), fb_prim::POLYGON);
    ASSERT_FALSE(quads.empty());
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const fbw_prim& q : quads)
        for (const fbw_vertex& w : q.v) {
            x0 = std::min(x0, w.xyz[0]), x1 = std::max(x1, w.xyz[0]);
            y0 = std::min(y0, w.xyz[1]), y1 = std::max(y1, w.xyz[1]);
            EXPECT_LE(w.s, 0.25f + 1e-5f) << "the plain light's cell, no glow";
        }
    const float h = std::pow(100.0f, 0.7f) * 0.02f * 4.0f;
    EXPECT_NEAR(x1 - x0, 2.0f * h, 0.02f);
    EXPECT_NEAR(0.5f * (y0 + y1), 23.0f, 0.02f);
}

// The flash table at phases t where sin t is 1, -1, 1/sqrt 2 ... (q1 =
// sin t |sin t|, q2 = sin 2t |sin 2t|).
TEST_F(Beacons, EachKindFlashesItsColoursByTheTable)
{
    const float W[3] = {1, 1, 1}, G[3] = {0, 1, 0}, Y[3] = {1, 1, 0};
    struct Case {
        int typ;
        float t;
        int puff2;
        const float* rgb;
        float a;
    } const cases[] = {
        {1, 0.0f, 0, W, 0.0f},
        {1, kPi / 2, 0, W, 1.0f},
        {1, -kPi / 2, 0, G, 1.0f},
        {1, kPi / 4, 0, W, 0.5f},
        {1, -kPi / 4, 0, G, 0.5f},
        {0, -kPi / 2, 0, G, 1.0f},
        {9, kPi / 4, 0, W, 0.5f},
        {2, -kPi / 4, 0, Y, 0.5f},
        {2, kPi / 4, 0, W, 0.5f},
        {3, kPi / 4, 0, W, 0.5f},
        {3, -kPi / 4, 0, G, 1.0f},
        {3, -3 * kPi / 4, 0, Y, 1.0f},
        {4, kPi / 4, 0, W, 1.0f},
        {4, kPi / 2, 0, W, 0.0f},
        {4, 0.0f, 0, W, 0.0f},
        {4, -kPi / 4, 0, G, 0.5f},
        {5, -kPi / 2, 1, W, 1.0f},
        {5, kPi / 2, 0, W, 0.0f},
        {5, kPi / 4, 1, W, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.typ << " at t " << c.t << " puff " << c.puff2);
        float rgba[4];
        apt_beacon_flash(c.typ, c.t, c.puff2, rgba);
        for (int k = 0; k < 3; k++) EXPECT_EQ(rgba[k], c.rgb[k]) << k;
        EXPECT_NEAR(rgba[3], c.a, 1e-5f);
    }
}

// Airport 3's beacon at the run's time t - 3 flashes as one at t: the
// airport's index shifts the phase.
TEST_F(Beacons, TheAirportsIndexShiftsThePhase)
{
    set_beacon(3, 34.5f, -117.5f, 2);
    struct Case {
        float t;
        float r, b, a;
    } const cases[] = {{kPi / 2, 1, 1, 1.0f}, {-kPi / 2, 1, 0, 1.0f}, {kPi / 4, 1, 1, 0.5f}, {-3 * kPi / 4, 1, 0, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        mnw.totl_time = c.t - 3.0f;
        const std::vector<fbw_prim> pts = fbw_of_kind(beacon(3, 1), fb_prim::POINT);
        ASSERT_EQ(pts.size(), 1u);
        EXPECT_EQ(pts[0].v[0].rgba[0], c.r);
        EXPECT_EQ(pts[0].v[0].rgba[2], c.b);
        EXPECT_NEAR(pts[0].v[0].rgba[3], c.a * flt_seedrand(0.35f, 1.0f, 0), 2e-3f);
    }
}

// ---- windsocks -----------------------------------------------------------

struct sock_pose {
    int polys = 0;
    float axis[3] = {0, 0, 0};  // unit vector from the pole end to the tail
    float near_ctr[3] = {0, 0, 0};
    bool pole = false;  // the pole from the ground up to the pivot
};

// The sock of airport 0 as drawn, about its pivot 5 m over the ground.
sock_pose sock_drawn(const float* pivot)
{
    std::vector<fbw_prim> all =
        fbw_capture(kBox, [&] {
            glTranslatef(-pivot[0], -pivot[1], -pivot[2]);
            plot_windsocks(0);
        });
    sock_pose p;
    float lo[2][3], hi[2][3];
    for (int r = 0; r < 2; r++)
        for (int k = 0; k < 3; k++) lo[r][k] = 1e9f, hi[r][k] = -1e9f;
    for (const fbw_prim& q : all) {
        if (q.kind == fb_prim::LINE) {
            const float a = q.v[0].xyz[1], b = q.v[1].xyz[1];
            p.pole = p.pole || (std::fabs(std::min(a, b) + 5.0f) < 0.02f && std::fabs(std::max(a, b)) < 0.02f &&
                                std::fabs(q.v[0].xyz[0]) < 0.02f && std::fabs(q.v[1].xyz[2]) < 0.02f);
            continue;
        }
        if (q.kind != fb_prim::POLYGON) continue;
        p.polys++;
        for (const fbw_vertex& v : q.v) {
            const int r = v.s > 0.9f ? 1 : 0;  // s 0.75 at the pole end, 1 at the tail
            for (int k = 0; k < 3; k++) lo[r][k] = std::min(lo[r][k], v.xyz[k]), hi[r][k] = std::max(hi[r][k], v.xyz[k]);
        }
    }
    if (!p.polys) return p;
    float d = 0.0f;
    for (int k = 0; k < 3; k++) {
        p.near_ctr[k] = 0.5f * (lo[0][k] + hi[0][k]);
        p.axis[k] = 0.5f * (lo[1][k] + hi[1][k]) - p.near_ctr[k];
        d += p.axis[k] * p.axis[k];
    }
    d = std::sqrt(d);
    EXPECT_NEAR(d, 3.0f, 0.02f) << "the rings 3 m apart";
    for (float& a : p.axis) a /= d;
    return p;
}

// Wind (wx, wz) in m/s, x east and z south; the sock's axis by its heading
// (degrees clockwise from north) and its elevation (degrees up).
TEST_F(Beacons, TheSockPointsDownwindHangsInCalmAirAndStandsLevelFromTenMetresASecond)
{
    vec_apt[0].soc.push_back({34.5f, -117.5f, 0});
    float pivot[3];
    ground(34.5f, -117.5f, pivot);
    pivot[1] += 5.0f;
    struct Case {
        const char* what;
        float wx, wz, time;
        float hdg, elev;  // hdg ignored when hanging
    } const cases[] = {
        {"calm: hangs straight down", 0.0f, 0.0f, 0.3f, 0.0f, -90.0f},
        {"10 m/s from the north: level, to the south", 0.0f, 10.0f, 0.0f, 180.0f, 0.0f},
        {"20 m/s from the north: still level", 0.0f, 20.0f, 0.0f, 180.0f, 0.0f},
        {"5 m/s from the west: half way down, to the east", 5.0f, 0.0f, 0.0f, 90.0f, -45.0f},
        {"10 m/s from the south-east, to the north-west", -7.0710678f, -7.0710678f, 0.0f, 315.0f, 0.0f},
        {"at the sway's peak: 5 degrees round and up", 0.0f, 10.0f, kPi / 4, 175.0f, 5.0f},
        {"at the sway's trough: 5 degrees back and down", 0.0f, 10.0f, -kPi / 4, 185.0f, -5.0f},
        {"2.5 m/s swaying: 1.25 degrees round and up", 2.5f, 0.0f, kPi / 4, 88.75f, -66.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        atm.wind_X_msc = c.wx, atm.wind_Z_msc = c.wz;
        mnw.totl_time = c.time;
        const sock_pose p = sock_drawn(pivot);
        ASSERT_EQ(p.polys > 0, true);
        EXPECT_TRUE(p.pole);
        const float elev = std::asin(fltlim(p.axis[1], -1.0f, 1.0f)) * 180.0f / kPi;
        EXPECT_NEAR(elev, c.elev, 0.05f);
        if (c.elev > -89.0f) {
            const float hdg = std::fmod(std::atan2(p.axis[0], -p.axis[2]) * 180.0f / kPi + 360.0f, 360.0f);
            EXPECT_NEAR(hdg, c.hdg, 0.05f);
        }
        for (int k = 0; k < 3; k++) EXPECT_NEAR(p.near_ctr[k], 0.5f * p.axis[k], 0.02f) << "0.5 m out from the pivot";
    }
}

// A lit sock glows in its own light, an unlit one is lit by the scene; both
// faces show while it is drawn, and culling is back on after.
TEST_F(Beacons, ALitSockIsDrawnWithoutLightingAndCullingComesBackOn)
{
    for (char lit : {char(1), char(0)}) {
        SCOPED_TRACE(int(lit));
        vec_apt[0].soc.assign(1, {34.5f, -117.5f, lit});
        glDisable(GL_CULL_FACE);
        plot_windsocks(0);
        EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, lit == 0);
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    // every sock of the airport, each about its own pivot
    vec_apt[0].soc.push_back({34.51f, -117.5f, 0});
    vec_apt[0].soc.push_back({34.52f, -117.5f, 0});
    float pivot[3];
    ground(34.5f, -117.5f, pivot);
    const std::vector<fbw_prim> all = fbw_capture(3000.0f, [&] {
        glTranslatef(-pivot[0], -pivot[1], -pivot[2]);
        plot_windsocks(0);
    });
    std::vector<float> poles;
    for (const fbw_prim& q : all)
        if (q.kind == fb_prim::LINE) poles.push_back(q.v[0].xyz[2]);
    ASSERT_EQ(poles.size(), 3u) << "three poles";
    EXPECT_NEAR(poles[0], 0.0f, 0.5f);
    EXPECT_NEAR(poles[1], -1112.0f, 5.0f) << "a hundredth of a degree north";
    EXPECT_NEAR(poles[2], -2224.0f, 5.0f);
}

// The beacon and socks of an airport stand while one of its runways is in
// the view cone, and not otherwise, even at the nearest airport; a
// taxiway in view does not count.
TEST_F(Beacons, AnAirportOutsideTheViewConeGetsNeitherBeaconNorSock)
{
    set_beacon(0, 34.5f, -117.5f);
    vec_apt[0].soc.push_back({34.5f, -117.5f, 1});
    float c[3];
    ground(34.5f, -117.5f, c);
    // a 1000 m strip beside the beacon, running north
    vec_rwy_geo.assign(1, vec_rwy_geo_struct{});
    vec_rwy_pol_struct s0{}, s1{};
    s0.xyz[0][0] = c[0] - 20.0f, s0.xyz[1][0] = c[0] + 20.0f, s0.xyz[0][2] = s0.xyz[1][2] = c[2] + 500.0f;
    s1.xyz[0][0] = c[0] - 20.0f, s1.xyz[1][0] = c[0] + 20.0f, s1.xyz[0][2] = s1.xyz[1][2] = c[2] - 500.0f;
    vec_rwy_geo[0].vec_rwy_pol = {s0, s1};
    vec_apt[0].rwy.assign(1, vec_rwy_struct{});
    vec_apt[0].rwy[0].geo_ind = 0;
    vec_apt[0].rwy[0].len = 1000.0f;
    vec_apt[0].rwy[0].num_str[0] = '0';
    msc.loc_apt_wrl = 0;
    env.lo_x = env.lo_z = -1e6f;
    env.hi_x = env.hi_z = 1e6f;
    atm.vis_ground = 20000.0f;
    dis_fog_avail = 0;
    // a footprint 10 km across, its near edge `off` metres east of the strip
    auto footprint = [&](float off) {
        const float x = c[0] + off;
        ren.x0_cone_ground = x, ren.z0_cone_ground = c[2] + 5000.0f;
        ren.x1_cone_ground = x, ren.z1_cone_ground = c[2] - 5000.0f;
        ren.x2_cone_ground = x + 10000.0f, ren.z2_cone_ground = c[2] - 5000.0f;
        ren.x3_cone_ground = x + 10000.0f, ren.z3_cone_ground = c[2] + 5000.0f;
    };
    auto drawn = [&] {
        return fbw_capture(kBox, [&] {
                   glTranslatef(-c[0], -c[1], -c[2]);
                   plot_apt_beacon_socks(0, 1);
               })
            .size();
    };
    struct Case {
        const char* what;
        float off;
        char kind;
        bool drawn;
    } const cases[] = {
        {"the runway inside", -100.0f, '0', true},
        {"outside, within the margin of 550 m", 500.0f, '0', true},
        {"outside by more than the margin", 600.0f, '0', false},
        {"a taxiway inside", -100.0f, 'x', false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        footprint(k.off);
        vec_apt[0].rwy[0].num_str[0] = k.kind;
        EXPECT_EQ(drawn() > 0, k.drawn);
        EXPECT_EQ(apt_in_view_cone(0), k.drawn);
    }
    EXPECT_FALSE(apt_in_view_cone(-1));
    EXPECT_FALSE(apt_in_view_cone(4));
}

}  // namespace

}  // namespace objects_beacons_test
