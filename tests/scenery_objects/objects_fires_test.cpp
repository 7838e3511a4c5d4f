// The forest fire: its layout across the wind, the heights from the
// terrain, the flame billboards in view with their frames, and the smoke of
// the 10-Hz tick.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "records/rec_atm.h"
#include "scenery_objects/scenery_objects.h"
#include "tests/aircraft_draw/ad_draw_fixture.h"
#include "tests/scenery_objects/objects_cover_calls.h"
#include "tests/scenery_objects/objects_fb_world.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

namespace {

constexpr float kPi = 3.14159265f;

class Fires : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        kept_.keep(ren).keep(scn).keep(env).keep(atm).keep(mnw).keep(con).keep(dis_fog_avail);
        kept_puffs_ = vec_puf;
        vec_puf.clear();
        cover_calls = cover_calls_struct{};
        cover_calls.record = true;  // the terrain answers ground_y everywhere
        cover_calls.real = {"fires"};
        cover_calls.ground_y = 120.0f;
        // a view over the whole site, looking north from the south
        ren.x0_cone_ground = -2000.0f, ren.z0_cone_ground = 2000.0f;
        ren.x1_cone_ground = -2000.0f, ren.z1_cone_ground = -2000.0f;
        ren.x2_cone_ground = 2000.0f, ren.z2_cone_ground = -2000.0f;
        ren.x3_cone_ground = 2000.0f, ren.z3_cone_ground = 2000.0f;
        ren.view_xyz[0] = 0.0f, ren.view_xyz[1] = 500.0f, ren.view_xyz[2] = 1000.0f;
        ren.final_psi = 0.0f;
        env.lo_x = env.lo_z = -50000.0f;
        env.hi_x = env.hi_z = 50000.0f;
        atm.vis_ground = 20000.0f;
        dis_fog_avail = 0;
        atm.set_wind_dir_mag[0] = 0.0f;
        mnw.puff10 = 0;
        mnw.totl_time = 0.0f;
        scn.fire_avail = 1;
        for (int i = 0; i < 10; i++) {
            scn.fire_on[i] = 1;
            scn.firexyz[i][0] = scn.firexyz[i][2] = 0.0f;
        }
        scn.firexyz[0][0] = 100.0f, scn.firexyz[0][2] = -200.0f;
    }
    void TearDown() override
    {
        cover_calls = cover_calls_struct{};
        vec_puf = kept_puffs_;
        kept_.put_back();
    }
    // The flames of one call, each as its quad in world metres (feedback
    // hands a quad back as two triangles).
    static std::vector<fbw_prim> flames()
    {
        const std::vector<fbw_prim> tris = fbw_of_kind(fbw_capture(3000.0f, [] { plot_fires(); }), fb_prim::POLYGON);
        std::vector<fbw_prim> quads;
        for (size_t k = 0; k + 1 < tris.size(); k += 2) {
            fbw_prim q = tris[k];
            q.v.insert(q.v.end(), tris[k + 1].v.begin(), tris[k + 1].v.end());
            quads.push_back(q);
        }
        EXPECT_EQ(tris.size() % 2, 0u);
        return quads;
    }
    // Fire i from fire 0 along the line across a wind from `wind` degrees
    // (0 from the north, 90 from the east): the wind's axis in x (east) and
    // z (south) is (sin, -cos), the line across it (cos, sin).
    static void along(int i, float wind, float* len, float* off)
    {
        const float w = wind * kPi / 180.0f;
        const float dx = scn.firexyz[i][0] - scn.firexyz[0][0], dz = scn.firexyz[i][2] - scn.firexyz[0][2];
        *len = dx * std::cos(w) + dz * std::sin(w);
        *off = dx * std::sin(w) - dz * std::cos(w);
    }
    static float apart(int i, int j)
    {
        return std::hypot(scn.firexyz[i][0] - scn.firexyz[j][0], scn.firexyz[i][2] - scn.firexyz[j][2]);
    }
    KeptRecords kept_;
    std::vector<vec_puf_struct> kept_puffs_;
};

TEST_F(Fires, LaidAlongALineAcrossTheWindThatTurnsWithIt)
{
    plot_fires();
    const float base[10] = {0, 50, 150, 200, 250, 300, 350, 400, 450, 0};
    float first_apart[10][10];
    for (int i = 0; i < 10; i++)
        for (int j = 0; j < 10; j++) first_apart[i][j] = apart(i, j);
    EXPECT_FLOAT_EQ(scn.firexyz[0][1], 120.0f);
    // wind from the north: the line runs east
    EXPECT_GT(scn.firexyz[8][0] - scn.firexyz[0][0], 400.0f);

    // every 15 degrees the wind turns, the next call lays the line across
    // it: each fire its distance out along the line and at most 40 m off
    // it, the site as a whole turned, not squeezed
    for (int deg = 0; deg < 360; deg += 15) {
        SCOPED_TRACE(deg);
        atm.set_wind_dir_mag[0] = float(deg);
        plot_fires();
        for (int i = 1; i < 10; i++) {
            float len, off;
            along(i, float(deg), &len, &off);
            EXPECT_NEAR(len, base[i], 40.01f) << i;
            EXPECT_LE(std::fabs(off), 40.01f) << i;
            EXPECT_FLOAT_EQ(scn.firexyz[i][1], 120.0f) << i;
            for (int j = 0; j < i; j++) EXPECT_NEAR(apart(i, j), first_apart[i][j], 0.05f) << i << " from " << j;
        }
        // fire 9 stands on fire 0
        EXPECT_FLOAT_EQ(scn.firexyz[9][0], scn.firexyz[0][0]);
        EXPECT_FLOAT_EQ(scn.firexyz[9][2], scn.firexyz[0][2]);
    }
    atm.set_wind_dir_mag[0] = 90.0f;
    plot_fires();
    EXPECT_GT(scn.firexyz[8][2] - scn.firexyz[0][2], 400.0f) << "from the east: the line runs south";
    // the layout is the run's: a new site takes the same distances
    float len[10], off[10];
    for (int i = 1; i < 10; i++) along(i, 90.0f, &len[i], &off[i]);
    scn.firexyz[0][0] = -500.0f;
    plot_fires();
    for (int i = 1; i < 10; i++) {
        float l, o;
        along(i, 90.0f, &l, &o);
        EXPECT_NEAR(l, len[i], 1e-2f) << i;
        EXPECT_NEAR(o, off[i], 1e-2f) << i;
    }
}

TEST_F(Fires, FlamesFaceTheCameraWithTheirOwnFrames)
{
    ren.final_psi = 0.0f;
    std::vector<int> offsets;
    for (float t : {0.0f, 0.35f, 1.25f}) {
        SCOPED_TRACE(t);
        mnw.totl_time = t;
        const std::vector<fbw_prim> quads = flames();
        ASSERT_EQ(quads.size(), 10u) << "every burning fire in view";
        const int phase = int(std::floor(10.0f * t)) % 12;
        std::vector<int> frames;
        for (int i = 0; i < 10; i++) {
            const fbw_prim& q = quads[(size_t)i];
            float x_lo = 1e9f, x_hi = -1e9f, y_lo = 1e9f, y_hi = -1e9f, t_lo = 9.0f, t_hi = -9.0f, z = 0.0f;
            for (const fbw_vertex& v : q.v) {
                x_lo = std::min(x_lo, v.xyz[0]), x_hi = std::max(x_hi, v.xyz[0]);
                y_lo = std::min(y_lo, v.xyz[1]), y_hi = std::max(y_hi, v.xyz[1]);
                t_lo = std::min(t_lo, v.t), t_hi = std::max(t_hi, v.t);
                z = v.xyz[2];
            }
            // 70 m wide and 52.5 m high, standing on the ground at the fire
            EXPECT_NEAR(x_hi - x_lo, 70.0f, 0.5f);
            EXPECT_NEAR(y_lo, 120.0f, 0.5f);
            EXPECT_NEAR(y_hi - y_lo, 52.5f, 0.5f);
            EXPECT_NEAR(0.5f * (x_lo + x_hi), scn.firexyz[i][0], 0.5f);
            EXPECT_NEAR(z, scn.firexyz[i][2], 6.0f);  // across the view: one depth
            EXPECT_NEAR(t_hi - t_lo, 0.0833f, 1e-4f);
            const float f = t_lo * 12.0f;
            EXPECT_NEAR(f, std::round(f), 1e-3f);
            frames.push_back(((int(std::round(f)) - phase) % 12 + 12) % 12);
        }
        // each fire keeps its own offset in the cycle, fire 9 too
        if (offsets.empty()) offsets = frames;
        EXPECT_EQ(frames, offsets);
    }
    // the camera turned to the east: the billboards turn with it
    ren.final_psi = 90.0f;
    const std::vector<fbw_prim> quads = flames();
    ASSERT_FALSE(quads.empty());
    float z_lo = 1e9f, z_hi = -1e9f;
    for (const fbw_vertex& v : quads[0].v) z_lo = std::min(z_lo, v.xyz[2]), z_hi = std::max(z_hi, v.xyz[2]);
    EXPECT_NEAR(z_hi - z_lo, 70.0f, 0.5f);
}

TEST_F(Fires, OnlyBurningFiresInViewFlameButTheSiteAlwaysSmokes)
{
    // fires out or behind the camera draw nothing
    for (int i = 0; i < 10; i++) scn.fire_on[i] = i == 3;
    EXPECT_EQ(flames().size(), 1u);
    ren.z0_cone_ground = ren.z3_cone_ground = -3000.0f;  // the view now lies north of the site
    ren.z1_cone_ground = ren.z2_cone_ground = -9000.0f;
    EXPECT_TRUE(flames().empty());

    // one puff per call on the tick, from some fire of the site, burning or not
    for (int i = 0; i < 10; i++) scn.fire_on[i] = 0;
    mnw.puff10 = 1;
    for (int k = 0; k < 2; k++) plot_fires();  // two renders in one frame
    mnw.puff10 = 0;
    plot_fires();
    int puffs = 0;
    for (const vec_puf_struct& p : vec_puf) {
        if (!p.in_play) continue;
        puffs++;
        EXPECT_EQ(p.s_color, 11);
        EXPECT_FLOAT_EQ(p.s_vx, 0.0f);
        EXPECT_FLOAT_EQ(p.s_vz, 0.0f);
        EXPECT_NEAR(p.s_vy, 30.0f, 30.0f * 0.25f);
        EXPECT_FLOAT_EQ(p.s_y, 140.0f);
        bool at_fire = false;
        for (int i = 0; i < 10; i++) at_fire = at_fire || (p.s_x == scn.firexyz[i][0] && p.s_z == scn.firexyz[i][2]);
        EXPECT_TRUE(at_fire);
    }
    EXPECT_EQ(puffs, 2);
}

}  // namespace
