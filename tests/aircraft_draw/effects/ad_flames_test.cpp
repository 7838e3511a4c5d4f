// Propeller discs and exhaust flames read back in metres: when a disc
// stands in for the blades and how see-through it is, which engines flame
// in which picture and how big, tip-rocket flames around the rotor, and the
// flame's brightness, colour and the state it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "records/rec_stg.h"
#include "tests/aircraft_draw/ad_effects_fixture.h"

namespace {

// One engine of type `type` on thrust point 0 of aircraft p, its blade two
// elements of `el_len` swept by `sweep` degrees.
void engine(int p, int type, float el_len = 1.5f, float sweep = 0.0f)
{
    veh_struct& v = veh[p];
    v.num_engines = v.num_thrustpoints = 1;
    v.engn_type[0] = type;
    v.els[0] = 2;
    v.element_len[0] = el_len;
    v.bladesweep[0][0] = v.bladesweep[0][1] = sweep;
    v.prop_dir[0] = 1.0f;
    flt[p].POINT_pitch_deg_use[0] = 90.0f;
}

GLint bound_texture()
{
    GLint t = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &t);
    return t;
}

// The vertices of a capture with texture s coordinate s (nozzle centres 0,
// nozzle rings 0.1, flame tips 1) and alpha below amax.
std::vector<draw_pt> with_s(const std::vector<fb_prim>& prims, float s, float amax = 2.0f)
{
    std::vector<draw_pt> out;
    for (const fb_prim& p : prims)
        if (p.kind == fb_prim::POLYGON)
            for (const fb_vertex& v : p.v)
                if (std::fabs(v.s - s) < 1e-5f && v.a < amax) out.push_back(draw_metres(v));
    return out;
}

// Distinct places of the given vertices, to the centimetre.
std::set<std::pair<int, int>> places(const std::vector<draw_pt>& pts)
{
    std::set<std::pair<int, int>> out;
    for (const draw_pt& p : pts) out.insert({int(std::lround(p.x * 100.0f)), int(std::lround(p.y * 100.0f))});
    return out;
}

class Flames : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        stg.jato_on = 0;
    }
};

TEST_F(Flames, ADiscTakesTheBladesPlaceAbove15RadPerSecond)
{
    struct Case {
        float tac;
        int p, external, failed, hidden;
        bool disc;
        float alpha;
    };
    const Case cases[] = {
        {15.0f, 0, 1, 0, 0, false, 0},
        {15.01f, 0, 1, 0, 0, true, 1.0f},
        {40.0f, 0, 0, 0, 0, true, 0.5f},  // the user's own, from the cockpit
        {40.0f, 1, 0, 0, 0, true, 1.0f},
        {40.0f, 0, 1, 1, 0, false, 0},  // separated
        {40.0f, 0, 1, 0, 1, false, 0},  // hidden by vectoring past 90 degrees
    };
    for (const Case& c : cases) {
        draw_fixture();
        engine(c.p, 0);
        flt_struct& f = flt[c.p];
        f.POINT_tac_rad[0] = c.tac;
        f.POINT_cone_rad[0] = 0.2f;
        if (c.failed) f.fail_stat[62] = 6;
        if (c.hidden) veh[c.p].hide_prop_at_90_vect = 1, f.vert_disc_cant_vector[0] = 90.0f;
        ren.view_is_external = c.external;
        const auto prims = fb_capture([&] { ad_plane_discs(c.p); });
        if (!c.disc) {
            EXPECT_EQ(draw_polys(prims), 0) << c.tac;
            continue;
        }
        // 37 rim points around the centre: 36 triangles
        ASSERT_EQ(draw_polys(prims), 36) << c.tac;
        EXPECT_EQ(bound_texture(), 218);
        const float R = 3.0f * std::cos(0.2f), rim_z = -3.0f * std::sin(0.2f);
        for (const fb_prim& p : prims) {
            EXPECT_NEAR(p.v[0].a, c.alpha, 2e-3f);
            for (const fb_vertex& v : p.v) {
                const draw_pt m = draw_metres(v);
                const float r = std::hypot(m.x, m.y);
                if (r < 1e-3f) continue;
                EXPECT_NEAR(r, R, 0.02f);
                EXPECT_NEAR(m.z, rim_z, 0.02f);
                // the picture is laid on the disc around its centre
                EXPECT_NEAR(std::hypot(v.s - 0.5f, v.t - 0.5f), 0.5f, 1e-3f);
            }
        }
    }
}

TEST_F(Flames, BurnersAndRocketsFlameInTheirPicturesAndSizes)
{
    struct Case {
        int type, burning;
        float burner, mach, thro;
        bool flame;
        int tex;
        float rad, len;
        float face = 0.0f;  // in place of the 4 m2 jet and 1 m2 rocket faces
    };
    const float jet_rad = 2.0f / 3.14159265f;  // a 4 m2 face: sqrt(4) / pi
    const float roc_rad = 1.0f / 3.14159265f;  // a 1 m2 face
    const Case cases[] = {
        {4, 1, 0.0f, 2.0f, 1.0f, false, 0, 0, 0},
        {4, 1, 0.5f, 2.0f, 1.0f, true, 208, jet_rad, jet_rad * 15.0f * 0.75f},
        {5, 1, 1.0f, 1.99f, 1.0f, true, 209, jet_rad, jet_rad * 15.0f},
        {6, 1, 0.0f, 2.0f, 0.25f, true, 210, roc_rad, roc_rad * 30.0f * 0.25f},
        {6, 0, 1.0f, 2.0f, 1.0f, false, 0, 0, 0},         // not burning fuel
        {4, 1, 0.5f, 2.0f, 1.0f, false, 0, 0, 0, -4.0f},  // a face area without a size
        {6, 1, 0.0f, 2.0f, 1.0f, false, 0, 0, 0, -1.0f},
    };
    for (const Case& c : cases) {
        draw_fixture();
        engine(0, c.type);
        veh[0].face_jet = c.face != 0.0f ? c.face : 4.0f;
        veh[0].face_rocket = c.face != 0.0f ? c.face : 1.0f;
        veh[0].max_mach_eff = c.mach;
        flt_struct& f = flt[0];
        f.ENGN_burning_fuel[0] = c.burning;
        f.ENGN_burner_rat[0] = c.burner;
        f.CONT_thro_use[0] = c.thro;
        f.POINT_XYZ[0][0] = 1.0f;
        f.POINT_XYZ[0][1] = 2.0f;
        f.POINT_XYZ[0][2] = -5.0f;
        const auto prims = fb_capture([] { ad_plane_discs(0); });
        if (!c.flame) {
            EXPECT_EQ(draw_polys(prims), 0) << c.type << " " << c.burner;
            continue;
        }
        EXPECT_EQ(bound_texture(), c.tex) << c.type << " " << c.mach;
        ASSERT_EQ(places(with_s(prims, 0.0f)).size(), 1u);
        for (const draw_pt& m : with_s(prims, 0.1f)) {
            EXPECT_NEAR(std::hypot(m.x - 1.0f, m.y - 2.0f), c.rad, 0.02f);
        }
        const auto tips = with_s(prims, 1.0f);
        ASSERT_FALSE(tips.empty());
        for (const draw_pt& m : tips) {
            EXPECT_NEAR(std::hypot(m.x - 1.0f, m.y - 2.0f), 0.4f * c.rad, 0.02f);
            EXPECT_GE(m.z + 5.0f, 0.98f * c.len - 0.02f) << c.type;
            EXPECT_LE(m.z + 5.0f, 1.02f * c.len + 0.02f) << c.type;
        }
    }
}

// Tip rockets flame at the blade tips, R = the blades' length times the
// cosines of their sweep, one per blade around the rotor.
TEST_F(Flames, TipRocketsFlameAtEveryBladeTip)
{
    struct Case {
        float blades, tac;
        int flames;
        bool spaced;  // at the rotor angle plus equal steps
    };
    const Case cases[] = {
        {3.0f, 10.0f, 3, true}, {2.5f, 10.0f, 3, true}, {3.0f, 20.0f, 3, false}, {0.5f, 10.0f, 0, false}, {NAN, 10.0f, 0, false}, {1e9f, 10.0f, 1, false},  // a bounded number of flames, all at one place
    };
    const float R = 2.0f * std::cos(30.0f * 3.14159265f / 180.0f);
    for (const Case& c : cases) {
        draw_fixture();
        engine(0, 7, 1.0f, 30.0f);
        veh[0].num_blades[0] = c.blades;
        veh[0].face_rocket = 0.01f;
        flt_struct& f = flt[0];
        f.ENGN_burning_fuel[0] = 1;
        f.CONT_thro_use[0] = 0.0625f;  // brightness 0.25: dimmer than the disc
        f.POINT_tac_rad[0] = c.tac;
        f.tire_rotation[0] = 10.0f;
        const auto centres = places(with_s(fb_capture([] { ad_plane_discs(0); }), 0.0f, 0.5f));
        ASSERT_EQ(int(centres.size()), c.flames) << c.blades;
        for (const auto& pl : centres) EXPECT_NEAR(std::hypot(pl.first, pl.second) / 100.0f, R, 0.02f);
        if (!c.spaced) continue;
        const float step = 360.0f / c.blades;
        for (int k = 0; k < c.flames; k++) {
            const float a = (10.0f + step * float(k)) * 3.14159265f / 180.0f;
            const std::pair<int, int> want{int(std::lround(R * std::cos(a) * 100.0f)),
                                           int(std::lround(R * std::sin(a) * 100.0f))};
            bool found = false;
            for (const auto& pl : centres)
                found = found || (std::abs(pl.first - want.first) <= 1 && std::abs(pl.second - want.second) <= 1);
            EXPECT_TRUE(found) << c.blades << " blade " << k;
        }
    }
}

TEST_F(Flames, BrightnessColourAndTheStateAFlameLeaves)
{
    struct Case {
        float brt;
        int night;
        float r, g, b, amin, amax;
    };
    const Case cases[] = {
        {2.0f, 0, 1, 1, 1, 1.0f, 1.0f},  // 1.6 ... 2.4, limited to 1
        {0.0f, 0, 1, 1, 1, 0.0f, 0.0f},
        {0.5f, 0, 1, 1, 1, 0.4f, 0.6f},
        {2.0f, 1, 0, 1, 0, 1.0f, 1.0f},  // green in night vision
    };
    for (const Case& c : cases) {
        draw_fixture();
        ren.night_vision_on = c.night;
        glDisable(GL_CULL_FACE);
        const auto prims =
            fb_capture([&] { draw_flame(209, 0, -1, 0, 0, 0, 0, 0, 0, 2.0f, 0.5f, c.brt); });
        ASSERT_GT(draw_polys(prims), 0);
        for (const fb_prim& p : prims)
            for (const fb_vertex& v : p.v) {
                EXPECT_NEAR(v.r, c.r, 2e-3f);
                EXPECT_NEAR(v.g, c.g, 2e-3f);
                EXPECT_NEAR(v.b, c.b, 2e-3f);
                EXPECT_GE(v.a, c.amin - 2e-3f) << c.brt;
                EXPECT_LE(v.a, c.amax + 2e-3f) << c.brt;
            }
        GLboolean depth_writes = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_writes);
        EXPECT_FALSE(depth_writes);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    }
    ren.night_vision_on = 0;
}

// The JATO bottle flames on the user's aircraft only, on its centre line,
// whatever the engines are; it never goes out to a blade tip.
TEST_F(Flames, TheJatoFlameShowsOnTheUsersAircraftOnly)
{
    for (int p : {0, 1}) {
        draw_fixture();
        engine(p, 7, 1.0f, 0.0f);  // a tip-rocket rotor on engine 0 too
        veh[p].num_blades[0] = 2.0f;
        veh[p].jato_Y = 1.0f;
        veh[p].jato_Z = -2.0f;
        veh[p].jato_thrust = 10000.0f;  // 1 m long, 0.1 m across
        stg.jato_on = 1;
        const auto prims = fb_capture([&] { ad_plane_discs(p); });
        if (p != 0) {
            EXPECT_EQ(draw_polys(prims), 0);
            continue;
        }
        EXPECT_EQ(bound_texture(), 211);
        const auto centres = places(with_s(prims, 0.0f));
        ASSERT_EQ(centres.size(), 1u);
        EXPECT_EQ(*centres.begin(), std::make_pair(0, 100));
        for (const draw_pt& m : with_s(prims, 0.1f)) EXPECT_NEAR(std::hypot(m.x, m.y - 1.0f), 0.1f, 0.01f);
        for (const draw_pt& m : with_s(prims, 1.0f)) EXPECT_NEAR(m.z, -2.0f + 1.0f, 0.03f);
    }
}

}  // namespace
