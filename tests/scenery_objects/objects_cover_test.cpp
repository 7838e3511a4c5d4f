// The ground-cover pass: its order and distances, and the airports' pass
// with the runway surfaces drawn from their strips.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "render/render_local.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "sim/sim_stg.h"
#include "tests/aircraft_draw/ad_draw_fixture.h"
#include "tests/scenery_objects/objects_cover_calls.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

namespace {

using calls_t = std::vector<std::string>;

// The renderer's night factor at noon in a clear sky of 20 miles, from the
// bundled light colours, with the sun as high as it stands at noon at 34
// degrees north on the given day (33, 56 and 79 degrees in December, March
// and June), and the frame-rate governor's visibility multiplier as it
// stands after slow frames (1: it has not acted; 0.1: its floor). The sky's
// weights come from the renderer's own visibility step. Even the highest
// sun leaves the factor above 0. A visibility and rain other than the clear
// sky's give the factor in that haze.
float renderer_noon_factor(float sun_elevation, float governor = 1.0f, float vis_nm = 20.0f, float rain = 0.0f)
{
    const std::string kept_app = app_path, kept_bmp = bmp_path;
    app_path = std::string(AVIORA_APP_DIR) + "/";
    bmp_path = app_path + "Resources/bitmaps/";
    env.planet = 0;
    init_world_rendering(3);
    app_path = kept_app;
    bmp_path = kept_bmp;
    mnw.locl_time = 12.0f * 3600.0f;
    const float kept_vis = atm.vis_rep, kept_rain = atm.rain_set;
    atm.vis_rep = vis_nm * con.nmtomtrs;
    atm.rain_set = rain;
    atm.vis_frmult = governor;
    // no cloud: the layers' heights where the weather reader puts a layer
    // no report gives, 10,000 ft, so the eye sees the weather's visibility
    for (int k = 0; k < 2; k++) {
        atm.cld_type[k] = 0;
        atm.base_h_MSL[k] = atm.tops_h_MSL[k] = 10000.0f * con.fttomtrs;
    }
    ren.view_ele = 500.0f;
    scene_pass sp{};
    scene_density(&sp);
    scene_visibility(&sp);
    sp.view_sig_earth_rat = sp.view_sig_planet_rat = 1.0f;
    scene_sky_weights(&sp);
    sp.sun_use_rat = 1.0f;
    sp.moon_brt = 1.0f;
    sp.lgt_the_sun_mon_any[0] = sp.lgt_the_sun_mon_any[2] = sun_elevation;
    sp.lgt_psi_sun_mon_any[0] = sp.lgt_psi_sun_mon_any[2] = 180.0f;
    scene_colours(&sp);
    scene_flashes(&sp);
    scene_panel_lighting(sp);
    atm.vis_rep = kept_vis;
    atm.rain_set = kept_rain;
    atm.vis_frmult = 1.0f;
    return ren.lite_rat_on;
}

class CoverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep(ren).keep(stg).keep(scn).keep(env).keep(msc).keep(flt[0]).keep(con).keep(atm).keep(mnw);
        kept_.keep(vec_apt).keep(vec_rwy_geo).keep(apt_lcl_to_wrl).keep(apt_lcl_max);
        cover_calls = cover_calls_struct{};
        cover_calls.record = true;
        ren.ground_is_vis = 1;
    }
    void TearDown() override
    {
        cover_calls = cover_calls_struct{};
        kept_.put_back();
    }
    KeptRecords kept_;
};

TEST_F(CoverTest, LinesAirportsThenTheObjectPhases)
{
    struct Case {
        const char* name;
        int ground, vectors, tlines;
        float lite;
        calls_t calls;
        float moving;
    } const cases[] = {
        {"roads and taxi lines", 1, 1, 1, 0.0f, {"vectors1", "airports", "vectors2", "phase 8", "ground scenery", "explosions", "ships", "cars", "phase 9"}, 1852.0f},
        {"taxi lines only", 1, 0, 1, 0.0f, {"vectors1", "airports", "vectors2", "phase 8", "ground scenery", "explosions", "ships", "cars", "phase 9"}, 1852.0f},
        {"no lines", 1, 0, 0, 0.31f, {"airports", "phase 8", "ground scenery", "explosions", "ships", "cars", "phase 9"}, max_vis_ter_mtrs[0]},
        {"dusk, at the limit", 1, 1, 0, 0.3f, {"vectors1", "airports", "vectors2", "phase 8", "ground scenery", "explosions", "ships", "cars", "phase 9"}, 1852.0f},
        {"ground not seen", 0, 1, 1, 1.0f, {}, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cover_calls.calls.clear();
        ren.ground_is_vis = c.ground;
        stg.drawvectors = c.vectors, stg.drawtlines = c.tlines;
        ren.lite_rat_on = c.lite;
        ren.car_size = 7;
        scn.sqr_max_dis_moving = scn.sqr_max_dis_parked = -1.0f;
        APPLICATION_cover_terrain();
        EXPECT_EQ(cover_calls.calls, c.calls);
        if (!c.ground) {
            EXPECT_EQ(ren.car_size, 7);
            EXPECT_EQ(scn.sqr_max_dis_moving, -1.0f);
            continue;
        }
        EXPECT_EQ(ren.car_size, 0);
        EXPECT_FLOAT_EQ(scn.sqr_max_dis_moving, c.moving * c.moving);
        EXPECT_FLOAT_EQ(scn.sqr_max_dis_parked, 1852.0f * 1852.0f);
    }
    // a plug-in that takes phase 8 draws the ground's objects itself
    cover_calls.calls.clear();
    cover_calls.refused_phase = 8;
    ren.ground_is_vis = 1;
    stg.drawvectors = stg.drawtlines = 0;
    APPLICATION_cover_terrain();
    EXPECT_EQ(cover_calls.calls, (calls_t{"airports", "phase 8", "phase 9"}));
}

// Fires burn when the site has them, the setting is on, above freezing and
// in dry air; balloons fly on mild, clear days in full daylight.
TEST_F(CoverTest, FiresAndBalloonsOnlyInTheirWeather)
{
    if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
    const float noon = renderer_noon_factor(56.0f);
    ASSERT_GT(noon, 0.0f) << "the renderer's noon";
    struct Case {
        const char* name;
        float temp, rain, lite, vis_nm;
        bool fires, balloons;
    } const cases[] = {
        {"fair", 20.0f, 0.0f, noon, 10.0f, true, true},
        {"fair, the sun at 33 degrees", 20.0f, 0.0f, renderer_noon_factor(33.0f), 10.0f, true, true},
        {"fair, the sun at 79 degrees", 20.0f, 0.0f, renderer_noon_factor(79.0f), 10.0f, true, true},
        {"15 degrees", 15.0f, 0.0f, noon, 10.0f, true, true},
        {"25 degrees", 25.0f, 0.0f, noon, 10.0f, true, true},
        {"25.1 degrees", 25.1f, 0.0f, noon, 10.0f, true, false},
        {"freezing", 0.0f, 0.0f, noon, 10.0f, false, false},
        {"light rain", 20.0f, 0.01f, noon, 10.0f, false, true},
        {"the lights' threshold", 20.0f, 0.0f, REN_LITES_ON_RAT, 10.0f, true, true},
        {"dusk: the lights on", 20.0f, 0.0f, REN_LITES_ON_RAT + 0.01f, 10.0f, true, false},
        {"night", 20.0f, 0.0f, 1.0f, 10.0f, true, false},
        {"five miles", 20.0f, 0.0f, noon, 5.0f, true, false},
    };
    stg.drawvectors = stg.drawtlines = 0;
    stg.drawfires = stg.drawobjects = 1;
    scn.fire_avail = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cover_calls.calls.clear();
        cover_calls.persons.clear();
        con.sl_T_cel = c.temp;
        atm.rain_set = c.rain;
        ren.lite_rat_on = c.lite;
        atm.vis_rep = c.vis_nm * con.nmtomtrs;
        APPLICATION_cover_terrain();
        calls_t want{"airports", "phase 8", "ground scenery", "explosions"};
        if (c.fires) want.push_back("fires");
        want.insert(want.end(), {"ships", "cars", "phase 9"});
        EXPECT_EQ(cover_calls.calls, want);
        EXPECT_EQ(cover_calls.persons.size(), c.balloons ? 16u : 0u);
    }
    // neither without their settings, nor when a plug-in takes phase 8
    con.sl_T_cel = 20.0f, atm.rain_set = 0.0f, ren.lite_rat_on = noon, atm.vis_rep = 20000.0f;
    for (int variant = 0; variant < 3; variant++) {
        stg.drawfires = variant != 0;
        stg.drawobjects = variant != 1;
        scn.fire_avail = 1;
        cover_calls.refused_phase = variant == 2 ? 8 : -1;
        cover_calls.calls.clear();
        cover_calls.persons.clear();
        APPLICATION_cover_terrain();
        const bool fires = std::find(cover_calls.calls.begin(), cover_calls.calls.end(), "fires") != cover_calls.calls.end();
        EXPECT_EQ(fires, variant == 1) << variant;
        EXPECT_EQ(cover_calls.persons.empty(), variant != 0) << variant;
    }
    // no fire site, no fires
    cover_calls.refused_phase = -1;
    stg.drawfires = 1, scn.fire_avail = 0;
    cover_calls.calls.clear();
    APPLICATION_cover_terrain();
    EXPECT_EQ(std::count(cover_calls.calls.begin(), cover_calls.calls.end(), "fires"), 0);
}

// Slow frames make the governor thin the view for speed, never the
// daylight: at noon its floor leaves the night factor where a fast machine
// has it, under the lights' threshold, and the balloons fly.
TEST_F(CoverTest, TheGovernorThinsTheViewNotTheDaylight)
{
    if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
    const float fast = renderer_noon_factor(56.0f, 1.0f);
    for (float governor : {0.5f, 0.1f}) {
        SCOPED_TRACE(governor);
        const float slow = renderer_noon_factor(56.0f, governor);
        EXPECT_NEAR(slow, fast, 1e-6f);
        EXPECT_LT(slow, REN_LITES_ON_RAT);
    }
    stg.drawvectors = stg.drawtlines = 0;
    stg.drawobjects = 1;
    con.sl_T_cel = 20.0f, atm.rain_set = 0.0f;
    atm.vis_rep = 10.0f * con.nmtomtrs;
    ren.lite_rat_on = renderer_noon_factor(56.0f, 0.1f);
    cover_calls.persons.clear();
    APPLICATION_cover_terrain();
    EXPECT_EQ(cover_calls.persons.size(), 16u);
}

// Haze and rain at noon under no cloud hide the distance, not the sun: the
// cockpit keeps its daylight (moderate rain is 0.5 of the weather window's
// rain slider).
TEST_F(CoverTest, TheHazeHidesTheViewNotTheDaylight)
{
    if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
    const float clear = renderer_noon_factor(56.0f);
    struct Case {
        float vis_nm, rain;
    } const cases[] = {{6.1f, 0.5f}, {1.9f, 0.5f}, {0.5f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vis_nm);
        const float hazy = renderer_noon_factor(56.0f, 1.0f, c.vis_nm, c.rain);
        EXPECT_NEAR(hazy, clear, 0.02f);
        EXPECT_LT(hazy, REN_LITES_ON_RAT);
    }
}

// The balloons: placed on the three-mile circle, drifted once a render,
// 100 m over the ground, each with its four people in the basket.
class BalloonTest : public CoverTest {
protected:
    void SetUp() override
    {
        CoverTest::SetUp();
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        stg.drawvectors = stg.drawtlines = 0;
        stg.drawobjects = 1;
        con.sl_T_cel = 20.0f;
        ren.lite_rat_on = renderer_noon_factor(56.0f);
        atm.vis_rep = 10.0f * con.nmtomtrs;
        for (int b = 0; b < SCN_BALLOONS; b++) scn.balloon_x[b] = scn.balloon_z[b] = 0.0f;
        flt[0].dob_x = 1000.0, flt[0].dob_z = -2000.0;
        atm.wind_X_msc = 3.0f, atm.wind_Z_msc = -4.0f;
        mnw.prd_FM = 0.5f;
        cover_calls.ground_y = 250.0f;
    }
    static float from_plane(int b)
    {
        const float dx = scn.balloon_x[b] - float(flt[0].dob_x), dz = scn.balloon_z[b] - float(flt[0].dob_z);
        return std::sqrt(dx * dx + dz * dz);
    }
};

TEST_F(BalloonTest, PlacedOnTheCircleThenDriftingAboveTheGround)
{
    APPLICATION_cover_terrain();
    for (int b = 0; b < SCN_BALLOONS; b++) {
        SCOPED_TRACE(b);
        // placed at 5,556 m, then one render's drift of 2.5 m
        EXPECT_NEAR(from_plane(b), 5556.0f, 2.6f);
        EXPECT_FLOAT_EQ(scn.balloon_y[b], 350.0f);
        EXPECT_EQ(scn.balloon_i[b], 7);  // the terrain probe's hint kept
    }
    // every render drifts them by wind x frame period
    float x0[SCN_BALLOONS], z0[SCN_BALLOONS];
    for (int b = 0; b < SCN_BALLOONS; b++) {
        scn.balloon_x[b] = float(flt[0].dob_x) + 100.0f * float(b);
        scn.balloon_z[b] = float(flt[0].dob_z);
        x0[b] = scn.balloon_x[b], z0[b] = scn.balloon_z[b];
    }
    APPLICATION_cover_terrain();
    APPLICATION_cover_terrain();
    for (int b = 0; b < SCN_BALLOONS; b++) {
        EXPECT_FLOAT_EQ(scn.balloon_x[b], x0[b] + 3.0f) << b;
        EXPECT_FLOAT_EQ(scn.balloon_z[b], z0[b] - 4.0f) << b;
    }
}

TEST_F(BalloonTest, OnlyThoseBeyondThreeMilesComeBack)
{
    atm.wind_X_msc = atm.wind_Z_msc = 0.0f;
    // balloon 0 at exactly 5,556 m stays; 1 at 5,557 m comes back to the circle
    scn.balloon_x[0] = float(flt[0].dob_x) + 5556.0f, scn.balloon_z[0] = float(flt[0].dob_z);
    scn.balloon_x[1] = float(flt[0].dob_x), scn.balloon_z[1] = float(flt[0].dob_z) + 5557.0f;
    scn.balloon_x[2] = float(flt[0].dob_x) + 10.0f, scn.balloon_z[2] = float(flt[0].dob_z);
    scn.balloon_x[3] = float(flt[0].dob_x), scn.balloon_z[3] = float(flt[0].dob_z) - 9000.0f;
    scn.balloon_i[1] = scn.balloon_j[1] = 0;
    APPLICATION_cover_terrain();
    EXPECT_FLOAT_EQ(scn.balloon_x[0], float(flt[0].dob_x) + 5556.0f);
    EXPECT_FLOAT_EQ(scn.balloon_x[2], float(flt[0].dob_x) + 10.0f);
    for (int b : {1, 3}) {
        EXPECT_NEAR(from_plane(b), 5556.0f, 0.01f) << b;
        EXPECT_NE(scn.balloon_z[b] - float(flt[0].dob_z), b == 1 ? 5557.0f : -9000.0f) << b;
    }
}

TEST_F(BalloonTest, EachCarriesFourPeopleFacingOut)
{
    const std::vector<fb_prim> prims = fb_capture([] { APPLICATION_cover_terrain(); });
    ASSERT_EQ(cover_calls.persons.size(), 16u);
    const cover_person want[4] = {{0.0f, -17.0f, -0.6f, 0.0f, 1.0f},
                                  {0.6f, -17.0f, 0.0f, 90.0f, 2.0f},
                                  {0.0f, -17.0f, 0.6f, 180.0f, 3.0f},
                                  {-0.6f, -17.0f, 0.0f, 270.0f, 4.0f}};
    for (std::size_t k = 0; k < 16; k++) {
        const cover_person& p = cover_calls.persons[k];
        const cover_person& w = want[k % 4];
        EXPECT_EQ(p.x, w.x) << k;
        EXPECT_EQ(p.y, w.y) << k;
        EXPECT_EQ(p.z, w.z) << k;
        EXPECT_EQ(p.psi, w.psi) << k;
        EXPECT_EQ(p.wave, w.wave) << k;
    }
}

// ===========================================================================
// Runways
// ===========================================================================

// Airport 0 with a runway northwards from the origin, 40 m wide, one piece
// every 100 m, and a taxiway segment beside it; the view from above, north
// up, back faces culled.
class RunwayTest : public CoverTest {
protected:
    void SetUp() override
    {
        CoverTest::SetUp();
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-100, 100, -100, 700, -1000, 1000);  // north up
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        glEnable(GL_CULL_FACE);
        ren.plot_lan_litemap = 0;
        vec_apt.assign(1, vec_apt_struct{});
        vec_apt[0].apt_type = 1;
        vec_apt[0].inreg = 1;
        vec_apt[0].rwy.assign(2, vec_rwy_struct{});
        vec_rwy_geo.assign(2, vec_rwy_geo_struct{});
        strip(0, "06x", 162, {60, 72, 156, 156, 72, 60, 60}, 0.0f);
        strip(1, "xxx", 162, {162, 162}, 50.0f);
        apt_lcl_to_wrl[0] = 0;
        apt_lcl_max = 0;
        msc.loc_apt_wrl = 0;
        apt_sweep_reset();
    }
    static void strip(int rw, const char* num, int surf, const std::vector<int>& tex, float x)
    {
        vec_rwy_struct& r = vec_apt[0].rwy[std::size_t(rw)];
        std::memcpy(r.num_str, num, 4);
        r.surf_tex = surf;
        r.geo_ind = rw;
        r.roughness = 0.25f;
        std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(rw)].vec_rwy_pol;
        pol.clear();
        for (std::size_t k = 0; k < tex.size(); k++) {
            vec_rwy_pol_struct p{};
            p.tex = tex[k];
            const float z = -100.0f * float(k);
            p.xyz[0][0] = x - 20.0f, p.xyz[0][2] = z;
            p.xyz[1][0] = x + 20.0f, p.xyz[1][2] = z;
            pol.push_back(p);
        }
    }
    // A feedback vertex back in metres: x east, z south.
    static float east(const fb_vertex& v) { return v.x / 1000.0f * 200.0f - 100.0f; }
    static float south(const fb_vertex& v) { return -(v.y / 1000.0f * 800.0f - 100.0f); }
};

TEST_F(RunwayTest, PiecesTurnAtTheFirstTextureChangePastTheMiddle)
{
    const std::vector<fb_prim> prims = fb_capture([] { plot_runway_static(0, 0, 0, 1); });
    // pieces 0 ... 6 at every 100 m; bands 0 ... 3 read from the near end
    // (t = piece + 1, s 1 on the right), bands 4 and 5 turned (t = 9 -
    // piece, s 1 on the left)
    std::vector<int> bands(6, 0);
    for (const fb_prim& p : prims) {
        ASSERT_EQ(p.kind, fb_prim::POLYGON);
        float zmin = 1e9f, zmax = -1e9f;
        for (const fb_vertex& v : p.v) zmin = std::min(zmin, south(v)), zmax = std::max(zmax, south(v));
        const int band = int(std::lround(-(zmin + zmax) * 0.5f / 100.0f - 0.5f));
        ASSERT_GE(band, 0);
        ASSERT_LT(band, 6);
        bands[std::size_t(band)]++;
        const bool turned = band >= 4;
        for (const fb_vertex& v : p.v) {
            const int piece = int(std::lround(-south(v) / 100.0f));
            const bool right = east(v) > 0.0f;
            EXPECT_NEAR(v.s, (right != turned) ? 1.0f : 0.0f, 1e-4f) << "band " << band << " piece " << piece;
            EXPECT_NEAR(v.t, turned ? float(9 - piece) : float(piece + 1), 1e-4f) << "band " << band << " piece " << piece;
        }
    }
    for (int b = 0; b < 6; b++) EXPECT_GT(bands[std::size_t(b)], 0) << "band " << b << " drawn, facing up";
}

TEST_F(RunwayTest, TaxiwaysTakeTheWorldFixedMapping)
{
    // the mapping's origin is the nearest airport's first edge point, set
    // by the airports' pass
    cover_calls.real_airports = true;
    plot_airports();
    const std::vector<fb_prim> prims = fb_capture([] { plot_runway_static(0, 1, 1, 1); });
    ASSERT_FALSE(prims.empty());
    for (const fb_prim& p : prims)
        for (const fb_vertex& v : p.v) {
            EXPECT_NEAR(v.s, (east(v) + 20.0f) * 0.05f, 2e-3f);
            EXPECT_NEAR(v.t, south(v) * 0.05f, 2e-3f);
        }
}

// Past twice the fog's end (the fog runs along the view axis) a runway is
// not sent; nearer, or before a render has set its fog, it is. The runway
// runs from z 0 to -600 at x -20 ... 20, the taxiway at x 30 ... 70 from z 0
// to -100.
TEST_F(RunwayTest, RunwaysFarPastTheFogAreNotSent)
{
    cover_calls.real_airports = true;
    struct Case {
        float fog_end, eye_x;
        bool runway_sent, taxiway_sent;
    } const cases[] = {
        {0.0f, -50000.0f, true, true},     // no fog set: everything goes
        {1000.0f, 1800.0f, true, true},    // a 2000 m radius reaches both
        {1000.0f, -2230.0f, true, false},  // the taxiway lies past it
        {1000.0f, -2400.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fog end " << c.fog_end << " eye x " << c.eye_x);
        scene_fog_end = c.fog_end;
        ren.view_xyz[0] = c.eye_x, ren.view_xyz[1] = 0.0f, ren.view_xyz[2] = -300.0f;
        bool runway = false, taxiway = false;
        for (const fb_prim& p : fb_capture([] { plot_airports(); }))
            for (const fb_vertex& v : p.v) (east(v) > 25.0f ? taxiway : runway) = true;
        EXPECT_EQ(runway, c.runway_sent);
        EXPECT_EQ(taxiway, c.taxiway_sent);
    }
    scene_fog_end = 0.0f;
}

TEST_F(RunwayTest, AirportsPassDrawsAndFindsTheSurfaceUnlessAPluginTakesIt)
{
    cover_calls.real_airports = true;
    flt[0].dob_x = 0.0, flt[0].dob_y = 2.0, flt[0].dob_z = -250.0;  // over the runway
    for (int refused : {0, 4}) {
        SCOPED_TRACE(refused);
        cover_calls.calls.clear();
        cover_calls.refused_phase = refused;
        env.over_obs = 0;
        env.rwy_wrl_over = -999;
        const std::vector<fb_prim> prims = fb_capture([] { plot_airports(); });
        EXPECT_EQ(cover_calls.calls, (calls_t{"phase 4", "phase 5"}));
        EXPECT_EQ(env.over_obs, refused ? 0 : 1);
        EXPECT_EQ(env.rwy_wrl_over, refused ? -999 : 0);
        EXPECT_EQ(prims.empty(), refused == 4);
    }
    // water runways get no surface, only their buoys along side 0 (x -20
    // and 30), a metre round
    cover_calls.refused_phase = 0;
    vec_apt[0].rwy[0].surf_tex = vec_apt[0].rwy[1].surf_tex = 177;
    const std::vector<fb_prim> water = fb_capture([] { plot_airports(); });
    EXPECT_FALSE(water.empty());
    for (const fb_prim& p : water)
        for (const fb_vertex& v : p.v) EXPECT_LT(std::min(std::fabs(east(v) + 20.0f), std::fabs(east(v) - 30.0f)), 1.1f);
}

}  // namespace
