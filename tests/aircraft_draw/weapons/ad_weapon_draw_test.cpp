// Stores, laser beams, projectiles and explosion marks read back in metres:
// the store's body strips, fin columns and dihedrals, its chute, the beam
// along the nose, the projectile sprites, and the mark and smoke of a store
// that came down.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "records/rec_stg.h"
#include "tests/aircraft_draw/ad_effects_fixture.h"
#include "world/world.h"

namespace {

constexpr float kPi = 3.14159265f;

// Weapon slot 0 of aircraft 0: a carried store 3.3 m long and 0.6 m across
// at (1, 2, 0), its paint columns below the fins'.
wpn_struct& store()
{
    veh_struct& v = veh[0];
    wpn_struct& w = v.wpn[0];
    w.type = 5;
    w.x = 1.0f, w.y = 2.0f, w.z = 0.0f;
    for (int s = 0; s < 12; s++)
        for (int k = 0; k < 18; k++) {
            const float a = 2.0f * kPi * float(k) / 18.0f;
            v.body_X[0][s][k] = 0.3f * std::sin(a);
            v.body_Y[0][s][k] = 0.3f * std::cos(a);
            v.body_Z[0][s][k] = 0.3f * float(s) - 1.65f;
            v.wpn_n_xyz[0][s][k][0] = std::sin(a);
            v.wpn_n_xyz[0][s][k][1] = std::cos(a);
            v.wpn_n_xyz[0][s][k][2] = 0.0f;
            v.wpn_st[0][s][k][0] = 0.5f * float(k) / 18.0f;
            v.wpn_st[0][s][k][1] = float(s) / 12.0f;
        }
    return w;
}

// Fin f: semi-span b, chords cr and ct, unswept, at z = 0.
void fin(wpn_struct& w, int f, float b, float cr, float ct, float d0, float d1)
{
    w.mis_fin_semilen[f] = b;
    w.mis_fin_cr[f] = cr;
    w.mis_fin_ct[f] = ct;
    w.mis_fin_dihed[f][0] = d0;
    w.mis_fin_dihed[f][1] = d1;
}

// The polygons whose texture lies in the fins' part of the paint.
std::vector<fb_prim> fin_polys(const std::vector<fb_prim>& prims)
{
    std::vector<fb_prim> out;
    for (const fb_prim& p : prims)
        if (p.kind == fb_prim::POLYGON && p.v[0].s > 0.51f) out.push_back(p);
    return out;
}

class Weapons : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        fx_calls = {};
        vec_bro.clear();
        stg.numacf = 1;
        mnw.puff1 = 0;
        ren.final_psi = ren.final_the = 0.0f;
    }
    void TearDown() override { vec_bro.clear(); }
};

TEST_F(Weapons, TheBodyIsElevenStripsOfItsOutlineWithNormalsAndPaint)
{
    store();
    const auto prims = fb_capture([] { plot_weapon(0, 0); });
    // 11 strips of 36 vertices: 34 triangles each
    EXPECT_EQ(draw_polys(prims), 11 * 34);
    EXPECT_EQ(fin_polys(prims).size(), 0u);
    // placed at the store's position
    const float tail[3] = {1.0f, 2.3f, -1.65f}, nose[3] = {1.0f, 1.7f, 1.65f};
    const auto pts = draw_points(prims);
    EXPECT_TRUE(draw_has(pts, tail, 0.01f));
    EXPECT_TRUE(draw_has(pts, nose, 0.01f));
    GLint t = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &t);
    EXPECT_EQ(t, 7701);
}

// Fin f takes the paint column 263 ... 302 pixels shifted 42 pixels a fin;
// a fin too small to draw leaves the others in their columns.
TEST_F(Weapons, EachFinKeepsItsOwnPaintColumn)
{
    wpn_struct& w = store();
    fin(w, 0, 0.5f, 0.4f, 0.2f, 0, 0);
    fin(w, 1, 0.01f, 0.4f, 0.2f, 0, 0);  // semi-span too small
    fin(w, 2, 0.5f, 0.0f, 0.3f, 0, 0);
    fin(w, 3, 0.5f, 0.01f, 0.01f, 0, 0);  // both chords too small
    w.phi_wrl = 30.0f;                    // seen at an angle, no face edge-on
    w.the_wrl = 20.0f;
    std::set<int> columns;
    for (const fb_box& b : fb_boxes(fin_polys(fb_capture([] { plot_weapon(0, 0); })))) {
        columns.insert(int(std::lround(b.s0)));
        EXPECT_NEAR(b.s1 - b.s0, (0.5898f - 0.5137f) * 512.0f, 0.05f);
    }
    EXPECT_EQ(columns, (std::set<int>{263, 263 + 84}));
}

// Dihedrals of 90 and 90 stand both halves up from the body's axis; 0 and 0
// lay them flat either side.
TEST_F(Weapons, FinDihedralsStandTheHalvesUpOrLayThemFlat)
{
    struct Case {
        float d, psi, the;  // the store turned so that the fin faces the view
        bool up;
    };
    for (const Case& c : {Case{90, 90, 0, true}, Case{0, 0, 90, false}}) {
        wpn_struct& w = store();
        fin(w, 0, 0.5f, 0.4f, 0.4f, c.d, c.d);
        w.x = w.y = w.z = 0.0f;
        w.psi_wrl = c.psi;
        w.the_wrl = c.the;
        const auto polys = fin_polys(fb_capture([] { plot_weapon(0, 0); }));
        ASSERT_EQ(polys.size() >= 4, true) << c.d;
        float lo = 1e9f, hi = -1e9f;
        for (const fb_prim& p : polys)
            for (const fb_vertex& v : p.v) {
                const draw_pt m = draw_metres(v);
                EXPECT_NEAR(m.z, 0.0f, 0.01f);  // in the plane facing the view
                const float across = c.up ? m.y : m.x;
                lo = std::min(lo, across);
                hi = std::max(hi, across);
            }
        EXPECT_NEAR(hi, 0.5f, 0.01f) << c.d;
        EXPECT_NEAR(lo, c.up ? 0.0f : -0.5f, 0.01f) << c.d;
    }
}

TEST_F(Weapons, OnlyAReleasedStoreWithAChuteAreaShowsItsChute)
{
    struct Case {
        int free_flyer, action;
        float area;
        bool chute;
    };
    const Case cases[] = {{1, 1, 2.0f, true}, {1, 0, 2.0f, false}, {0, 1, 2.0f, false}, {1, 1, 0.0f, false}};
    for (const Case& c : cases) {
        fx_calls = {};
        wpn_struct& w = store();
        w.free_flyer = c.free_flyer;
        w.action_mode = c.action;
        w.mis_drag_chute_S = c.area;
        w.chute_vector_wrl[2] = 1.0f;
        fb_capture([] { plot_weapon(0, 0); });
        ASSERT_EQ(fx_calls.chutes.size(), c.chute ? 1u : 0u) << c.free_flyer << c.action << c.area;
        if (!c.chute) continue;
        const fx_chute& ch = fx_calls.chutes[0];
        EXPECT_EQ(ch.xyz[0], 1.0f);
        EXPECT_EQ(ch.xyz[1], 2.0f);
        EXPECT_EQ(ch.vec[2], 1.0f);
        EXPECT_EQ(ch.S, 2.0f);
        EXPECT_EQ(ch.rat, 1.0f);
    }
}

TEST_F(Weapons, ACarriedLaserShinesAlongTheNose)
{
    struct Case {
        int type, free_flyer, action, night;
        bool beam;
    };
    const Case cases[] = {{1, 0, 0, 0, true}, {2, 1, 0, 0, true}, {2, 0, 0, 1, true}, {5, 0, 0, 0, false}, {1, 1, 1, 0, false}};
    for (const Case& c : cases) {
        wpn_struct& w = store();
        w.type = c.type;
        w.free_flyer = c.free_flyer;
        w.action_mode = c.action;
        w.las_range = 5.0f;
        flt[0].sin_psi = 0.8f, flt[0].cos_psi = 0.6f;  // heading 53 degrees, level
        flt[0].sin_the = 0.0f, flt[0].cos_the = 1.0f;
        ren.night_vision_on = c.night;
        const auto lines = fx_lines(fb_capture([] { plot_weapons(); }));
        ren.night_vision_on = 0;
        ASSERT_EQ(lines.size(), c.beam ? 1u : 0u) << c.type;
        if (!c.beam) continue;
        const fx_line& l = lines[0];
        EXPECT_NEAR(l.a.x, 1.0f, 0.02f);
        EXPECT_NEAR(l.a.y, 2.0f, 0.02f);
        EXPECT_NEAR(l.b.x, 1.0f + 4.0f, 0.02f);
        EXPECT_NEAR(l.b.z, -3.0f, 0.02f);
        if (c.night) {
            EXPECT_NEAR(l.r, 0.0f, 2e-3f);
            EXPECT_NEAR(l.bl, 0.0f, 2e-3f);
            EXPECT_GT(l.g, 0.5f);
        } else {
            EXPECT_NEAR(l.r, col_rgb[51][0], 2e-3f);
            EXPECT_NEAR(l.g, col_rgb[51][1], 2e-3f);
        }
    }
}

TEST_F(Weapons, ProjectilesInThePoolAreSpritesAndAnEmptyPoolStillBindsTheLights)
{
    OGL_bind(5, 0);
    EXPECT_TRUE(fb_capture([] { plot_weapons(); }).empty());
    GLint t = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &t);
    EXPECT_EQ(t, 225);

    vec_bro.resize(3);
    vec_bro[0].type = 3, vec_bro[0].x = 1.0f, vec_bro[0].y = 1.0f;
    vec_bro[1].type = 0, vec_bro[1].x = 5.0f, vec_bro[1].y = 5.0f;  // a free element
    vec_bro[2].type = 4, vec_bro[2].x = -2.0f, vec_bro[2].y = -3.0f;
    const auto s = fx_sprites(fb_capture([] { plot_weapons(); }));
    ASSERT_EQ(s.size(), 2u);
    const float want[2][2] = {{1, 1}, {-2, -3}};
    for (int i = 0; i < 2; i++) {
        EXPECT_NEAR(s[i].x, want[i][0], 0.02f);
        EXPECT_NEAR(s[i].y, want[i][1], 0.02f);
        EXPECT_NEAR(s[i].half, 1.5f, 0.02f);
        EXPECT_TRUE(s[i].cell);
        EXPECT_FALSE(s[i].star);
    }

    // a turned camera still sees squares of 1.5 m: the capture is turned by
    // the camera's own angles
    vec_bro.resize(1);
    vec_bro[0].x = vec_bro[0].y = vec_bro[0].z = 0.0f;
    for (const std::array<float, 2> psi_the : {std::array<float, 2>{30, 20}, std::array<float, 2>{200, -50}}) {
        ren.final_psi = psi_the[0];
        ren.final_the = psi_the[1];
        const auto pts = draw_points(fb_capture([] {
            glPushMatrix();
            glRotatef(-ren.final_the, 1.0f, 0.0f, 0.0f);
            glRotatef(ren.final_psi, 0.0f, 1.0f, 0.0f);
            plot_weapons();
            glPopMatrix();
        }));
        ASSERT_FALSE(pts.empty());
        for (const draw_pt& m : pts) {
            EXPECT_NEAR(std::fabs(m.x), 1.5f, 0.02f) << psi_the[0];
            EXPECT_NEAR(std::fabs(m.y), 1.5f, 0.02f) << psi_the[0];
            EXPECT_NEAR(m.z, 0.0f, 0.02f) << psi_the[0];
        }
    }
}

// Seen from above (the capture turned so that world y runs towards the
// eye): the mark's half-size and place, and the smoke once per puff1.
TEST_F(Weapons, AStoreThatCameDownLeavesAMarkSizedByItsWarhead)
{
    struct Case {
        float mass;
        int action, puff1;
        float y;
        float half;  // < 0: no mark
        size_t puffs;
    };
    const Case cases[] = {
        {500.0f, 2, 1, 0.0f, 7.77f, 1}, {1.0f, 2, 1, 0.0f, 1.0f, 1}, {500.0f, 2, 0, 0.0f, 7.77f, 0}, {500.0f, 1, 1, 0.0f, -1, 0},  // still in flight
        {-5.0f, 2, 1, 0.0f, -1, 0},                                                                                                // a warhead mass without a real size
        {1.0f, 2, 1, 8.0f, 1.0f, 1},                                                                                               // came down by leaving the region: aloft
    };
    for (const Case& c : cases) {
        fx_calls = {};
        wpn_struct& w = store();
        w.x = 0.5f, w.y = c.y, w.z = -1.0f;
        w.free_flyer = 1;
        w.action_mode = c.action;
        w.fuel_warhead_mass_max = c.mass;
        mnw.puff1 = c.puff1;
        const auto prims = fb_capture([] {
            glPushMatrix();
            glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
            plot_explosions();
            glPopMatrix();
        });
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        ASSERT_EQ(fx_calls.puffs.size(), c.puffs) << c.mass;
        if (c.half < 0) {
            EXPECT_EQ(draw_polys(prims), 0) << c.mass;
            continue;
        }
        const auto boxes = fb_boxes(prims);
        ASSERT_EQ(boxes.size(), 1u);
        const float k = 2.0f * kDrawBox / 1000.0f;
        EXPECT_NEAR((boxes[0].x1 - boxes[0].x0) * k / 2.0f, c.half, 0.01f);
        EXPECT_NEAR((boxes[0].y1 - boxes[0].y0) * k / 2.0f, c.half, 0.01f);
        for (const draw_pt& m : draw_points(prims)) EXPECT_NEAR(m.z, c.y, 0.01f);
        EXPECT_NEAR(prims[0].v[0].r + prims[0].v[0].g + prims[0].v[0].b, 0.0f, 1e-3f);
        if (c.puffs) {
            const fx_puff& p = fx_calls.puffs[0];
            EXPECT_EQ(p.x, 0.5f);
            EXPECT_EQ(p.y, c.y);
            EXPECT_EQ(p.vy, 30.0f);
            EXPECT_NEAR(p.size, 0.4f * c.half, 0.01f);
            EXPECT_EQ(p.color, 14);
            EXPECT_EQ(p.alpha, 1.5f);
        }
    }
}

}  // namespace
