// The ground-cover pass: its order and distances, and the airports' pass
// with the runway surfaces drawn from their strips.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "sim/sim_stg.h"
#include "tests/aircraft_draw/ad_draw_fixture.h"
#include "tests/scenery_objects/objects_cover_calls.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

namespace {

using calls_t = std::vector<std::string>;

class CoverTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
      kept_.keep(ren).keep(stg).keep(scn).keep(env).keep(msc).keep(flt[0]);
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
        {"roads and taxi lines", 1, 1, 1, 0.0f, {"vectors1", "airports", "vectors2", "phase 8", "ground scenery", "explosions", "phase 9"}, 1852.0f},
        {"taxi lines only", 1, 0, 1, 0.0f, {"vectors1", "airports", "vectors2", "phase 8", "ground scenery", "explosions", "phase 9"}, 1852.0f},
        {"no lines", 1, 0, 0, 0.31f, {"airports", "phase 8", "ground scenery", "explosions", "phase 9"}, max_vis_ter_mtrs[0]},
        {"dusk, at the limit", 1, 1, 0, 0.3f, {"vectors1", "airports", "vectors2", "phase 8", "ground scenery", "explosions", "phase 9"}, 1852.0f},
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
      glOrtho(-100, 100, -100, 700, -1000, 1000);   // north up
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
        {0.0f, -50000.0f, true, true},    // no fog set: everything goes
        {1000.0f, 1800.0f, true, true},   // a 2000 m radius reaches both
        {1000.0f, -2230.0f, true, false}, // the taxiway lies past it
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
    flt[0].dob_x = 0.0, flt[0].dob_y = 2.0, flt[0].dob_z = -250.0;   // over the runway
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
    // water runways are left to their own drawing
    cover_calls.refused_phase = 0;
    vec_apt[0].rwy[0].surf_tex = vec_apt[0].rwy[1].surf_tex = 177;
    EXPECT_TRUE(fb_capture([] { plot_airports(); }).empty());
}

}  // namespace
