// The carrier: its model read back through feedback (faces, normals, the
// deck picture's mapping), the deck, wire and catapult zones, the landing
// aid's ball and the deck lights, and the light texture after the list.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "records/rec_stg.h"
#include "tests/scenery_objects/objects_fb_world.h"
#include "tests/scenery_objects/objects_ships_fixture.h"

namespace {

class Carrier : public ::testing::Test {
protected:
    SeaRegion sea;
    void SetUp() override
    {
        sea.set_up();
        if (!sea.gl) GTEST_SKIP() << "no OpenGL context";
        env.boat_x[0] = 1000.0f, env.boat_z[0] = -2000.0f, env.boat_psi[0] = 0.0f;
        flt[0].V_msc = 15.0f;
        atc.carr_dxyz[0] = 0.0f, atc.carr_dxyz[1] = 0.0f, atc.carr_dxyz[2] = 1000.0f;
    }
    // The aircraft at (x, z) of the carrier's frame as it lies on its heading.
    static void aircraft_at(float x, float z)
    {
        const float r = env.boat_psi[0] * con.degtorad, s = std::sin(r), c = std::cos(r);
        flt[0].dob_x = double(env.boat_x[0]) + double(x * c - z * s);
        flt[0].dob_z = double(env.boat_z[0]) + double(z * c + x * s);
    }
    // The light batches of one pass, drawn as GL points in the carrier's frame.
    static std::vector<fbw_prim> lights()
    {
        return fbw_of_kind(fbw_capture(200.0f, [] { draw_a_carr(env.boat_x[0], env.boat_z[0]); }), fb_prim::POINT);
    }
};

TEST_F(Carrier, TheModelHasItsFacesLinesAndDeckMapping)
{
    const auto all = fbw_capture(200.0f, [] { build_a_carr(); });
    const auto quads = fbw_of_kind(all, fb_prim::POLYGON);
    const auto lines = fbw_of_kind(all, fb_prim::LINE);
    EXPECT_EQ(quads.size(), 100u);  // 50 quads, each two triangles
    EXPECT_EQ(lines.size(), 11u);
    int decks = 0;
    for (const fbw_prim& q : quads) {
        // Newell's normal of the face as drawn, and its centre
        float n[3] = {0, 0, 0}, c[3] = {0, 0, 0};
        const std::size_t m = q.v.size();
        for (std::size_t k = 0; k < m; k++) {
            const float* a = q.v[k].xyz;
            const float* b = q.v[(k + 1) % m].xyz;
            n[0] += (a[1] - b[1]) * (a[2] + b[2]);
            n[1] += (a[2] - b[2]) * (a[0] + b[0]);
            n[2] += (a[0] - b[0]) * (a[1] + b[1]);
            for (int i = 0; i < 3; i++) c[i] += a[i] / float(m);
        }
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        ASSERT_GT(len, 0.0f);
        for (float& v : n) v /= len;
        // the faces run clockwise seen from outside: the right-hand normal points in
        for (float& v : n) v = -v;
        const bool island = c[0] > 19.5f && c[0] < 37.0f && c[2] > -2.0f && c[2] < 24.0f && c[1] > 21.0f;
        const float ax = island ? 28.0f : 0.0f, az = island ? 11.0f : 0.0f;
        const bool up = n[1] > 0.99f;
        const bool out = n[0] * (c[0] - ax) + n[2] * (c[2] - az) > 0.0f;
        EXPECT_TRUE(up || out) << "face at " << c[0] << " " << c[1] << " " << c[2];
        if (up && std::fabs(c[1] - 21.0f) < 0.01f) {
            decks++;
            for (const fbw_vertex& v : q.v) {
                EXPECT_NEAR(v.s, (v.xyz[0] + 35.0f) / 71.0f, 2e-3f);
                EXPECT_NEAR(v.t, (160.0f - v.xyz[2]) / 314.0f, 2e-3f);
            }
        }
    }
    EXPECT_EQ(decks, 8);
}

TEST_F(Carrier, TheDeckZonesTurnWithTheShip)
{
    struct Case {
        float x, z;
        int over;
    };
    const Case cases[] = {
        {0.0f, 100.0f, 1},    // main deck
        {-30.0f, 0.0f, 1},    // port sponson, beyond the main deck
        {-19.5f, -40.0f, 1},  // port sponson
        {-36.0f, 0.0f, 0},    // off its edge
        {30.0f, 50.0f, 1},    // starboard sponson
        {0.0f, 170.0f, 0},    // astern
        {0.0f, -160.0f, 0},   // ahead of the bow
    };
    for (float psi : {0.0f, 137.0f, 300.0f})
        for (const Case& c : cases) {
            env.boat_psi[0] = psi;
            env.boat_the[0] = 10.0f, env.boat_phi[0] = -20.0f;  // attitude plays no part
            env.over_carr = 0;
            env.surf_tex = 49;
            aircraft_at(c.x, c.z);
            flt[0].dob_y = 5000.0;  // nor the height
            carr_deck_step(env.boat_x[0], env.boat_z[0]);
            EXPECT_EQ(env.over_carr, c.over) << psi << ": " << c.x << " " << c.z;
            EXPECT_EQ(env.surf_tex, c.over ? 156 : 49);
        }
    // exactly on the main deck's port edge (heading 0, no rounding): outside
    env.boat_psi[0] = 0.0f;
    env.over_carr = 0;
    aircraft_at(-19.0f, 140.0f);
    carr_deck_step(env.boat_x[0], env.boat_z[0]);
    EXPECT_EQ(env.over_carr, 0);
}

TEST_F(Carrier, TheWireCatchesFastEnoughAndLetsGoRollingBack)
{
    env.boat_psi[0] = 40.0f;
    stg.arrest_gear = 1;
    flt[0].onground_any = 1;
    struct Case {
        float x, z, v, beta;
        int hook, wired;
        float accel;
    };
    const Case cases[] = {
        {0.0f, 100.0f, 40.0f, 0.0f, 1, 1, 3.125f},  // 25 m/s over the deck
        {0.0f, 100.0f, 25.0f, 0.0f, 1, 0, 0.0f},    // 10 m/s: too slow
        {0.0f, 100.0f, 40.0f, 0.0f, 0, 0, 0.0f},    // hook up
        {0.0f, 100.0f, 40.0f, 120.0f, 1, 0, 0.0f},  // going backwards
        {0.0f, 60.0f, 40.0f, 0.0f, 1, 0, 0.0f},     // past the wires
    };
    for (const Case& c : cases) {
        stg.wired = 0;
        stg.trap_accel = 0.0f;
        stg.arrest_gear = c.hook;
        flt[0].beta = c.beta;
        flt[0].V_msc = c.v;
        aircraft_at(c.x, c.z);
        carr_deck_step(env.boat_x[0], env.boat_z[0]);
        EXPECT_EQ(stg.wired, c.wired) << c.z << " " << c.v;
        EXPECT_FLOAT_EQ(stg.trap_accel, c.accel);
    }
    stg.wired = 1;
    flt[0].V_msc = 14.0f;  // 1 m/s backwards over the deck: held
    carr_deck_step(env.boat_x[0], env.boat_z[0]);
    EXPECT_EQ(stg.wired, 1);
    flt[0].V_msc = 12.5f;  // 2.5 m/s backwards: let go
    carr_deck_step(env.boat_x[0], env.boat_z[0]);
    EXPECT_EQ(stg.wired, 0);
}

TEST_F(Carrier, TheCatapultHoldsOnceWithAllWheelsDown)
{
    env.boat_psi[0] = 250.0f;
    aircraft_at(-12.5f, -55.0f);
    flt[0].onground_any = 1;
    flt[0].onground_all = 0;
    flt[0].parkbrake = 0.0f;
    carr_deck_step(env.boat_x[0], env.boat_z[0]);
    EXPECT_EQ(stg.cat_waiting, 0);  // not every wheel down
    flt[0].onground_all = 1;
    flt[0].V_msc = 36.0f;  // 21 m/s over the deck: too fast
    carr_deck_step(env.boat_x[0], env.boat_z[0]);
    EXPECT_EQ(stg.cat_waiting, 0);
    flt[0].V_msc = 16.0f;
    carr_deck_step(env.boat_x[0], env.boat_z[0]);
    EXPECT_EQ(stg.cat_waiting, 1);
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    // waiting already: the brake the pilot lets off stays off
    flt[0].parkbrake = 0.0f;
    carr_deck_step(env.boat_x[0], env.boat_z[0]);
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
    // off the spot nothing holds
    stg.cat_waiting = 0;
    aircraft_at(-20.0f, -55.0f);
    carr_deck_step(env.boat_x[0], env.boat_z[0]);
    EXPECT_EQ(stg.cat_waiting, 0);
}

TEST_F(Carrier, TheBallShowsThePathAngle)
{
    struct Case {
        float deg, offset;
        bool red;
    };
    const Case cases[] = {
        {4.0f, 0.0f, false},
        {3.5f, -1.0f, false},
        {3.01f, -1.98f, false},
        {2.9f, -2.2f, true},
        {2.0f, -4.0f, true},
        {0.5f, -4.0f, true},
        {6.0f, 4.0f, false},
        {20.0f, 4.0f, false},
    };
    for (const Case& c : cases) {
        const float d = 1000.0f;
        const float dxyz[3] = {d * 0.6f, d * std::tan(c.deg * con.degtorad), d * 0.8f};
        float ball[3], rgb[3];
        carr_ball(dxyz, ball, rgb);
        EXPECT_NEAR(ball[1], 23.0f + c.offset, 1e-3f) << c.deg;
        EXPECT_EQ(ball[0], -35.0f);
        EXPECT_EQ(ball[2], 76.0f);
        EXPECT_EQ(rgb[0], 1.0f);
        EXPECT_EQ(rgb[1], c.red ? 0.0f : 1.0f) << c.deg;
        EXPECT_EQ(rgb[2], 0.0f);
    }
    // straight over, under and at the reference point
    struct Pole {
        float dy, y;
    };
    for (const Pole& p : {Pole{50.0f, 27.0f}, Pole{-50.0f, 19.0f}, Pole{0.0f, 23.0f}}) {
        const float dxyz[3] = {0.0f, p.dy, 0.0f};
        float ball[3], rgb[3];
        carr_ball(dxyz, ball, rgb);
        EXPECT_EQ(ball[1], p.y) << p.dy;
        EXPECT_TRUE(std::isfinite(ball[1]));
    }
}

TEST_F(Carrier, DeckLightsAtNightTheAidAlwaysInBatchesBySize)
{
    // by day: the ball (yellow, on the path) and six datum lights
    const float tan4 = std::tan(4.0f * con.degtorad);
    atc.carr_dxyz[0] = 0.0f, atc.carr_dxyz[1] = 1000.0f * tan4, atc.carr_dxyz[2] = 1000.0f;
    auto day = lights();
    ASSERT_EQ(day.size(), 7u);
    EXPECT_NEAR(day[0].v[0].xyz[1], 23.0f, 0.3f);  // level with the datum
    EXPECT_NEAR(day[0].v[0].rgba[0], 1.0f, 1e-3f);
    EXPECT_NEAR(day[0].v[0].rgba[1], 1.0f, 1e-3f);
    for (std::size_t k = 1; k < 7; k++) {
        EXPECT_NEAR(day[k].v[0].xyz[1], 23.0f, 0.3f);
        EXPECT_NEAR(day[k].v[0].rgba[1], 1.0f, 1e-3f);
        EXPECT_NEAR(day[k].v[0].rgba[0], 0.5f, 1e-3f);
        EXPECT_NEAR(std::fabs(day[k].v[0].xyz[0] + 35.0f), 1.5f * float(k <= 3 ? 4 - k : k - 3), 0.3f);
    }
    // a night under the switch-on threshold: still no deck lights
    ren.lite_rat_on = flt_seedrand(0.0f, 1.0f, 0) * 0.5f;
    EXPECT_EQ(lights().size(), 7u);
    // at night: the 63 deck lights first, 1 m over the deck, then the ball, then the datum
    ren.lite_rat_on = 1.0f;
    atc.carr_dxyz[1] = 1000.0f * std::tan(1.0f * con.degtorad);
    auto night = lights();
    ASSERT_EQ(night.size(), 70u);
    for (int i = 0; i < 63; i++) {
        EXPECT_NEAR(night[std::size_t(i)].v[0].xyz[1], 22.0f, 0.3f);
        EXPECT_NEAR(night[std::size_t(i)].v[0].xyz[2], carr_lxyz[i][2], 0.3f);
    }
    const fbw_vertex& ball = night[63].v[0];
    EXPECT_NEAR(ball.xyz[1], 19.0f, 0.3f);  // low: 4 m under the datum, red
    EXPECT_NEAR(ball.rgba[1], 0.0f, 1e-3f);
}

TEST_F(Carrier, SpritesAfterTheListTakeTheLightTexture)
{
    ren.DL_carr = SeaRegion::compile(build_a_carr);
    stg.drawtexlites = 1;
    draw_a_carr(env.boat_x[0], env.boat_z[0]);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 225);
    glDeleteLists(GLuint(ren.DL_carr), 1);
}

}  // namespace
