// The frigate, the jack-up rig and the drilling platform: their models read
// back through feedback (faces, lines, colours, the helipad mapping), their
// decks under the user's aircraft, their lights, and the light texture after
// their lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "records/rec_stg.h"
#include "tests/scenery_objects/objects_fb_world.h"
#include "tests/scenery_objects/objects_ships_fixture.h"

namespace {

// The cover pass's ship steps: the ships move and hold what stands on their
// decks, then are drawn.
void offshore_pass()
{
    ships_step();
    manage_ships();
}

// A capture with lighting made plain: the vertex colours as given, or, with
// `up`, the y of each vertex's normal (a white light straight above on a
// white material).
template <class F>
std::vector<fbw_prim> lit_capture(bool up, float box, F draw)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_CULL_FACE);
    const float none[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1}, above[4] = {0, 1, 0, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, up ? none : white);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    for (int l = 1; l < 8; l++) glDisable(GLenum(GL_LIGHT0 + l));
    glLightfv(GL_LIGHT0, GL_AMBIENT, none);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, up ? white : none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, up ? none : white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    if (up)
        glDisable(GL_COLOR_MATERIAL);
    else
        glEnable(GL_COLOR_MATERIAL);
    std::vector<fbw_prim> out = fbw_capture(box, [&] {
        glLightfv(GL_LIGHT0, GL_POSITION, above);  // in the capture's own frame
        draw();
    });
    glPopAttrib();
    return out;
}

bool at(const fbw_vertex& v, float x, float y, float z, float tol = 0.05f)
{
    return std::fabs(v.xyz[0] - x) < tol && std::fabs(v.xyz[1] - y) < tol && std::fabs(v.xyz[2] - z) < tol;
}

// Faces lying level at height y (every corner within 1 cm).
std::vector<fbw_prim> level_faces(const std::vector<fbw_prim>& polys, float y)
{
    std::vector<fbw_prim> out;
    for (const fbw_prim& p : polys) {
        bool level = true;
        for (const fbw_vertex& v : p.v) level = level && std::fabs(v.xyz[1] - y) < 0.01f;
        if (level) out.push_back(p);
    }
    return out;
}

// The vertices of consecutive line strips of the given vertex counts, from
// the segments feedback returns in order.
std::vector<std::vector<fbw_vertex>> strips(const std::vector<fbw_prim>& lines, const std::vector<int>& counts)
{
    std::vector<std::vector<fbw_vertex>> out;
    std::size_t seg = 0;
    for (int n : counts) {
        std::vector<fbw_vertex> s;
        for (int k = 0; k + 1 < n && seg < lines.size(); k++, seg++) {
            if (k == 0) s.push_back(lines[seg].v[0]);
            s.push_back(lines[seg].v[1]);
        }
        out.push_back(s);
    }
    return out;
}

// The boats in the middle of the synthetic sea, the aircraft at (x, z) from
// boat n's origin along its heading, high above it.
class Offshore : public ::testing::Test {
protected:
    SeaRegion sea;
    void SetUp() override
    {
        sea.set_up();
        if (!sea.gl) GTEST_SKIP() << "no OpenGL context";
        const float where[6][2] = {{-9000, 0}, {1000, -2000}, {0, 0}, {-3000, 2500}, {2500, 3000}, {0, 0}};
        for (int n : {1, 3, 4}) {
            env.boat_x[n] = where[n][0];
            env.boat_z[n] = where[n][1];
            env.boat_y[n] = n == 1 ? 0.0f : -1.5f;
        }
        env.obj_y_top = -9999.0f;
        env.surf_tex = 49;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        ren.night_vision_on = 0;
    }
    void TearDown() override { r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f; }
    static void aircraft_at(int n, float x, float z)
    {
        const float r = env.boat_psi[n] * con.degtorad, s = std::sin(r), c = std::cos(r);
        flt[0].dob_x = double(env.boat_x[n]) + double(x * c - z * s);
        flt[0].dob_z = double(env.boat_z[n]) + double(z * c + x * s);
        flt[0].dob_y = 5000.0;  // the height plays no part
    }
    static void draw(int n)
    {
        if (n == 1) {
            frig_deck_step(env.boat_x[1], env.boat_z[1]);
            draw_a_frig(env.boat_x[1], env.boat_z[1]);
        }
        if (n == 3) {
            orig_deck_step(env.boat_x[3], env.boat_y[3], env.boat_z[3]);
            draw_a_orig(env.boat_x[3], env.boat_y[3], env.boat_z[3]);
        }
        if (n == 4) {
            opla_deck_step(env.boat_x[4], env.boat_y[4], env.boat_z[4]);
            draw_a_opla(env.boat_x[4], env.boat_y[4], env.boat_z[4]);
        }
    }
    // The GL points of one pass's lights, in the boat's frame.
    static std::vector<fbw_prim> lights(int n)
    {
        return fbw_of_kind(fbw_capture(250.0f, [n] { draw(n); }), fb_prim::POINT);
    }
    static float bright(int seed) { return flt_seedrand(0.35f, 1.0f, seed); }
};

// ---------------------------------------------------------------------------
// Frigate
// ---------------------------------------------------------------------------

TEST_F(Offshore, FrigateModelHasItsFacesRiggingDeckAndHullMapping)
{
    const auto all = lit_capture(false, 200.0f, [] { build_a_frig(); });
    const auto quads = fbw_of_kind(all, fb_prim::POLYGON);
    const auto lines = fbw_of_kind(all, fb_prim::LINE);
    // 50 quads, two triangles each; the bow's first one has no area
    EXPECT_GE(quads.size(), 99u);
    EXPECT_LE(quads.size(), 100u);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_TRUE(at(lines[0].v[0], 0, 50, -20) && at(lines[0].v[1], 0, 60, -17.7f));  // the antenna
    for (const fbw_prim& l : lines) EXPECT_NEAR(l.v[0].rgba[0], 0.3f, 2e-3f);        // grey

    // the starboard stations mirror the port ones
    for (int k = 0; k <= 5; k++)
        for (int h = 0; h < 2; h++) {
            EXPECT_EQ(frig_pxyz[12 - k][h][0], -frig_pxyz[k][h][0]) << k;
            EXPECT_EQ(frig_pxyz[12 - k][h][2], frig_pxyz[k][h][2]) << k;
        }

    // the helicopter deck: port s 0, starboard 1, forward t 1, aft 0
    int deck = 0;
    for (const fbw_prim& q : level_faces(quads, BOAT_DECK_Y[1])) {
        bool heli = true;
        for (const fbw_vertex& v : q.v) heli = heli && v.xyz[2] > 39.9f && v.xyz[2] < 70.1f;
        if (!heli) continue;
        deck++;
        for (const fbw_vertex& v : q.v) {
            EXPECT_NEAR(v.s, (v.xyz[0] + 15.0f) / 30.0f, 2e-3f);
            EXPECT_NEAR(v.t, (70.0f - v.xyz[2]) / 30.0f, 2e-3f);
        }
    }
    EXPECT_EQ(deck, 2);
    // hull panels (s 0.5 ... 0.75): t 1 along the deck edge, 0.5 at the keel
    int hull = 0;
    for (const fbw_prim& q : quads) {
        if (q.v[0].s < 0.49f || q.v[0].s > 0.76f) continue;
        hull++;
        for (const fbw_vertex& v : q.v) EXPECT_NEAR(v.t, v.xyz[1] > 0.0f ? 1.0f : 0.5f, 2e-3f);
    }
    EXPECT_EQ(hull, 18);

    // the bow's degenerate quad faces straight up, not along its slope
    // (lit as the foredeck, which faces straight up)
    const auto lit = fbw_of_kind(lit_capture(true, 200.0f, [] { build_a_frig(); }), fb_prim::POLYGON);
    const auto fore = level_faces(lit, 8.0f);
    ASSERT_FALSE(fore.empty());
    const float up = fore[0].v[0].rgba[0];
    ASSERT_GT(up, 0.0f);
    int bow = 0;
    for (const fbw_prim& q : lit) {
        bool stem = false, upper = true;
        for (const fbw_vertex& v : q.v) {
            stem = stem || at(v, 0, 10, -100);
            upper = upper && v.xyz[1] > 7.9f;
        }
        if (!stem || !upper) continue;
        bow++;
        for (const fbw_vertex& v : q.v) EXPECT_NEAR(v.rgba[0] / up, 1.0f, 1e-5f);  // its slope's own: 0.9988
    }
    EXPECT_GE(bow, 1);
}

TEST_F(Offshore, FrigateDeckTurnsWithTheShipAtAnyHeight)
{
    struct Case {
        float psi, dx, dz;  // world offset from the ship
        int over;
    };
    const Case cases[] = {
        {90, -55, 0, 1},
        {90, 0, 55, 0},
        {0, 0, 55, 1},
        {0, 14.9f, 40.1f, 1},
        {0, 0, 39, 0},
        {0, 15.5f, 55, 0},
        {0, 0, 72, 0},
        {210, 27.5f, 55 * -0.8660254f, 1},
    };
    for (const Case& c : cases) {
        env.boat_psi[1] = c.psi;
        env.boat_the[1] = 5.0f, env.boat_phi[1] = -3.0f;
        env.over_frig = 0;
        env.surf_tex = 49;
        flt[0].dob_x = double(env.boat_x[1] + c.dx);
        flt[0].dob_z = double(env.boat_z[1] + c.dz);
        flt[0].dob_y = 3000.0;
        draw(1);
        EXPECT_EQ(env.over_frig, c.over) << c.psi << ": " << c.dx << " " << c.dz;
        EXPECT_EQ(env.surf_tex, c.over ? 156 : 49);
    }
}

TEST_F(Offshore, FrigateLightsAtNightInTwoSizesWithGlow)
{
    EXPECT_TRUE(lights(1).empty());  // by day
    ren.lite_rat_on = flt_seedrand(0.0f, 1.0f, 0) * 0.5f;
    ren.size_prv = 7.0f;
    EXPECT_TRUE(lights(1).empty());  // under the threshold: the batch ends empty
    EXPECT_EQ(ren.size_prv, -999.0f) << "the set-up ran";
    ren.lite_rat_on = 1.0f;
    const auto night = lights(1);
    ASSERT_EQ(night.size(), 40u);
    for (std::size_t i = 0; i < 40; i++) {
        const fbw_vertex& v = night[i].v[0];
        const bool edge = i < 36;
        const int a = edge ? int(i) * 10 : 45 + 90 * int(i - 36);
        const float r = edge ? 14.0f : 16.0f, rad = float(a) * con.degtorad;
        EXPECT_TRUE(at(v, r * std::sin(rad), 8.0f, 55.0f + r * std::cos(rad), 0.6f)) << i;
        EXPECT_NEAR(v.rgba[2], edge ? 0.5f : 1.0f, 1e-3f);
        EXPECT_NEAR(v.rgba[3], bright(a), 1e-3f);
    }
    EXPECT_EQ(ren.size_prv, 2.0f);  // the corner lights' batch came last
    GLfloat size = 0.0f;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f);

    // textured: a glow under every light near the camera, none far off
    stg.drawtexlites = 1;
    env.boat_psi[1] = 0.0f;
    ren.view_xyz[0] = env.boat_x[1], ren.view_xyz[1] = 60.0f, ren.view_xyz[2] = env.boat_z[1] + 200.0f;
    auto polys = [] { return fbw_of_kind(fbw_capture(250.0f, [] { draw(1); }), fb_prim::POLYGON).size(); };
    EXPECT_EQ(polys(), 40u * 4u);  // glow and sprite, two triangles each
    ren.view_xyz[2] = env.boat_z[1] + 1000.0f;
    EXPECT_EQ(polys(), 40u * 2u);
}

// ---------------------------------------------------------------------------
// Jack-up rig
// ---------------------------------------------------------------------------

TEST_F(Offshore, JackUpModelHasItsFacesAndBandedLattices)
{
    r_manual_lighting = 0.5f;  // the bands take the lighting of the moment they are compiled
    const auto all = lit_capture(false, 200.0f, [] { build_a_opla(); });
    const auto quads = fbw_of_kind(all, fb_prim::POLYGON);
    const auto lines = fbw_of_kind(all, fb_prim::LINE);
    EXPECT_EQ(quads.size(), 40u);              // 20 quads
    ASSERT_EQ(lines.size(), 4u * 209u + 19u);  // 86 bays of ten vertices in five strips
    const auto s = strips(lines, {210, 210, 210, 210, 20});

    // leg 1's bays: grey at the foot, fading into red and white bands
    struct Bay {
        int h;
        float r, g;
    };
    for (const Bay& b : {Bay{0, 0.5f, 0.5f}, Bay{1, 0.55f, 0.55f}, Bay{2, 0.6f, 0.4f}}) {
        const fbw_vertex& v = s[0][std::size_t(10 * b.h + 1)];
        EXPECT_NEAR(v.rgba[0], 0.5f * b.r, 2e-3f) << b.h;
        EXPECT_NEAR(v.rgba[1], b.g, 2e-3f) << b.h;
        EXPECT_NEAR(v.rgba[2], b.g, 2e-3f) << b.h;
    }
    for (int h = 10; h <= 20; h++)
        for (int k = 1; k < 10; k++) {
            const fbw_vertex& v = s[2][std::size_t(10 * h + k)];
            EXPECT_NEAR(v.rgba[0], 0.5f, 2e-3f);
            EXPECT_NEAR(v.rgba[1], h % 2 ? 1.0f : 0.0f, 2e-3f) << h;
        }
    // leg 3's foot posts, the derrick's lowest bay 15 m round and its top
    // 2.5 m, the helideck support under the deck; derrick and support grey
    EXPECT_TRUE(at(s[2][1], 28 - 4.33f, 0, -33 - 2.5f));
    EXPECT_TRUE(at(s[3][0], 0, 66, 15));
    EXPECT_TRUE(at(s[3][209], 0, 166, 2.5f));
    EXPECT_TRUE(at(s[4][19], 0, 59, 70));
    EXPECT_NEAR(s[3][5].rgba[0], 0.35f, 2e-3f);  // palette 4 through the lighting factor
    EXPECT_NEAR(s[3][5].rgba[1], 0.7f, 2e-3f);

    // the helideck's picture: s 0 at x -12, t 1 at z 53
    const auto deck = level_faces(quads, BOAT_DECK_Y[4]);
    ASSERT_EQ(deck.size(), 2u);
    for (const fbw_prim& q : deck)
        for (const fbw_vertex& v : q.v) {
            EXPECT_NEAR(v.s, (v.xyz[0] + 12.0f) / 24.0f, 2e-3f);
            EXPECT_NEAR(v.t, (77.0f - v.xyz[2]) / 24.0f, 2e-3f);
        }
}

TEST_F(Offshore, RigHelidecksAreSquareWhateverTheHeading)
{
    struct Case {
        int boat;
        float x, z;
        int over;
    };
    const Case cases[] = {
        {4, 0, 65, 1},
        {4, -11.9f, 53.1f, 1},
        {4, 11.9f, 76.9f, 1},
        {4, 12.1f, 65, 0},
        {4, 0, 40, 0},
        {4, 0, 0, 0},
        {4, 0, 78, 0},  // hull, module roof, beyond
        {3, 0, 90, 1},
        {3, -13.9f, 76.1f, 1},
        {3, 13.9f, 103.9f, 1},
        {3, 0, 60, 0},
        {3, -10, 60, 0},
        {3, 0, 0, 0},
        {3, 14.1f, 90, 0},
        {3, 0, 104.1f, 0},
    };
    for (float psi : {0.0f, 33.0f, 250.0f})
        for (const Case& c : cases) {
            env.boat_psi[c.boat] = psi;  // never turns a rig
            env.over_obs = 0;
            env.obj_y_top = -9999.0f;
            env.surf_tex = 49;
            flt[0].dob_x = double(env.boat_x[c.boat] + c.x);
            flt[0].dob_z = double(env.boat_z[c.boat] + c.z);
            draw(c.boat);
            EXPECT_EQ(env.over_obs, c.over) << c.boat << " " << psi << ": " << c.x << " " << c.z;
            EXPECT_EQ(env.obj_y_top, c.over ? env.boat_y[c.boat] + BOAT_DECK_Y[c.boat] : -9999.0f);
            EXPECT_EQ(env.surf_tex, c.over ? 156 : 49);
        }
    EXPECT_EQ(BOAT_DECK_Y[3], 97.0f);
    EXPECT_EQ(BOAT_DECK_Y[4], 60.0f);
}

// What the aircraft stands on is there wherever the view looks.
TEST_F(Offshore, DecksAreThereWhetherTheirBoatIsInViewOrNot)
{
    for (int n : {1, 3, 4}) {
        SCOPED_TRACE(n);
        const float centre[6] = {0, 55, 0, 90, 65, 0};
        for (bool seen : {true, false}) {
            sea_footprint(20000.0f);
            if (!seen) {  // a view over the far side of the sea
                ren.x0_cone_ground = 8000.0f, ren.x1_cone_ground = 8000.0f;
            }
            env.boat_psi[n] = 0.0f;
            aircraft_at(n, 0.0f, centre[n]);
            env.over_frig = env.over_obs = 0;
            env.surf_tex = 49;
            offshore_pass();
            EXPECT_EQ(n == 1 ? env.over_frig : env.over_obs, 1);
            EXPECT_EQ(env.surf_tex, 156);
        }
    }
}

TEST_F(Offshore, JackUpLightsTheDeckAndTowerTopsTheDerrickThrobbing)
{
    ren.lite_rat_on = flt_seedrand(0.0f, 1.0f, 0) * 0.9f;
    EXPECT_TRUE(lights(4).empty());
    ren.lite_rat_on = 1.0f;
    for (float t : {float(M_PI) / 8.0f, 3.0f * float(M_PI) / 8.0f}) {  // pulse(0) 1, then 0
        mnw.totl_time = t;
        const auto l = lights(4);
        // gathered by size: the 18 edge and 12 tower-top lights, then the 4 corners
        ASSERT_EQ(l.size(), 34u);
        for (int i = 0; i < 18; i++) {
            const float rad = float(20 * i) * con.degtorad;
            EXPECT_TRUE(at(l[std::size_t(i)].v[0], 11 * std::sin(rad), 61, 65 + 11 * std::cos(rad), 0.6f)) << i;
        }
        const float feet[4][3] = {{0, 0, 40}, {-28, 0, -33}, {28, 0, -33}, {0, 61, 0}};
        for (int j = 0; j < 4; j++) {
            const fbw_vertex& v = l[std::size_t(18 + 3 * j)].v[0];
            const float sc = j == 3 ? 0.5f : 1.0f;
            EXPECT_TRUE(at(v, feet[j][0], feet[j][1] + 105, feet[j][2] + 5 * sc, 0.6f)) << j;
            EXPECT_NEAR(v.rgba[3], bright(j), 1e-3f);
            EXPECT_NEAR(v.rgba[0], j == 3 ? pulse(0.0f) : 1.0f, 1e-3f) << j;
            EXPECT_NEAR(v.rgba[1], j == 3 ? 0.0f : 1.0f, 1e-3f);
        }
        for (int k = 0; k < 4; k++) {
            const float rad = float(45 + 90 * k) * con.degtorad;
            EXPECT_TRUE(at(l[std::size_t(30 + k)].v[0], 13 * std::sin(rad), 61, 65 + 13 * std::cos(rad), 0.6f));
        }
    }
    EXPECT_EQ(ren.size_prv, 2.0f);
}

// ---------------------------------------------------------------------------
// Drilling platform
// ---------------------------------------------------------------------------

TEST_F(Offshore, PlatformModelHasItsBoxesTubesTrussesAndCranes)
{
    const auto all = lit_capture(false, 250.0f, [] { build_a_orig(); });
    const auto polys = fbw_of_kind(all, fb_prim::POLYGON);
    const auto lines = fbw_of_kind(all, fb_prim::LINE);
    // 145 quads, 4 columns of 12 faces and 8 braces of 8, two triangles each
    EXPECT_EQ(polys.size(), 2u * (145u + 48u + 64u));
    ASSERT_EQ(lines.size(), 3u * 79u + 2u * 39u + 4u * 209u + 3u);

    const float tips[3][3] = {{116.20f, 185.14f, 5}, {137.39f, 142.43f, 35}, {-109.95f, 189.95f, 0}};
    const float hoist[3] = {100, 45, 105};
    for (int c = 0; c < 3; c++) {
        for (int k = 0; k < 3; k++) EXPECT_NEAR(orig_crane_tip[c][k], tips[c][k], 0.01f) << c;
        const fbw_prim& h = lines[lines.size() - 3 + std::size_t(c)];
        EXPECT_TRUE(at(h.v[0], tips[c][0] - 1, tips[c][1], tips[c][2]));
        EXPECT_TRUE(at(h.v[1], tips[c][0] - 1, tips[c][1] - hoist[c], tips[c][2]));
        EXPECT_NEAR(h.v[0].rgba[0], 0.1f, 2e-3f);
    }
    const auto s = strips(lines, {80, 80, 80, 40, 40, 210, 210, 210, 210});
    // the trusses stop one bay short of their start corner
    EXPECT_TRUE(at(s[0][0], -70, 65, 70));
    EXPECT_TRUE(at(s[0][79], -56, 85, 70));
    EXPECT_TRUE(at(s[1][2], -52, 65, 65));  // truss 2 sets off towards +x
    EXPECT_TRUE(at(s[4][79 - 40], -12 + 4.8f, 120, 47));
    // crane 1's boom: its first bay's top front post lies 5 m up the boom
    const float e = 40.0f * con.degtorad;
    EXPECT_TRUE(at(s[6][0], 35 + 5 * std::cos(e), 117 + 5 * std::sin(e), 5 + 0.8f * 5, 0.05f));
    EXPECT_NEAR(s[5][1].rgba[0], 0.4f, 2e-3f);  // bay 0 dark red, bay 1 grey
    EXPECT_NEAR(s[5][11].rgba[0], 0.3f, 2e-3f);

    // boxes 23 and 24 are open top and bottom; the helideck has no bottom
    // (only the wider decks' faces lie level at their heights)
    struct Open {
        float y, wider;
    };
    for (const Open& o : {Open{65, 50.5f}, Open{85, 50.5f}, Open{95, 14.5f}})
        for (const fbw_prim& q : level_faces(polys, o.y)) {
            float xmax = 0.0f;
            for (const fbw_vertex& v : q.v) xmax = std::max(xmax, std::fabs(v.xyz[0]));
            EXPECT_GT(xmax, o.wider) << o.y;
        }
    // the helideck's top: the helipad, s 1 at x -14, t 1 at z 104
    const auto deck = level_faces(polys, BOAT_DECK_Y[3]);
    ASSERT_EQ(deck.size(), 2u);
    for (const fbw_prim& q : deck)
        for (const fbw_vertex& v : q.v) {
            EXPECT_NEAR(v.s, (14.0f - v.xyz[0]) / 28.0f, 2e-3f);
            EXPECT_NEAR(v.t, (v.xyz[2] - 76.0f) / 28.0f, 2e-3f);
        }
}

TEST_F(Offshore, PlatformLightsInOneBatchTheOddBoxesAndCranesFlashing)
{
    ren.lite_rat_on = 1.0f;
    std::vector<fbw_prim> at_time[2];
    const float times[2] = {0.3f, 1.1f};
    for (int k = 0; k < 2; k++) {
        mnw.totl_time = times[k];
        at_time[k] = lights(3);
        ASSERT_EQ(at_time[k].size(), 353u);
    }
    EXPECT_EQ(ren.size_prv, 1.0f);  // one size, one batch
    GLfloat size = 0.0f;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f);
    for (int k = 0; k < 2; k++) {
        mnw.totl_time = times[k];
        const auto& l = at_time[k];
        // the helideck ring, steady
        for (int i = 0; i < 18; i++) {
            const fbw_vertex& v = l[std::size_t(i)].v[0];
            const float rad = float(20 * i) * con.degtorad;
            EXPECT_TRUE(at(v, 12 * std::sin(rad), 98, 90 + 12 * std::cos(rad), 0.6f)) << i;
            EXPECT_NEAR(v.rgba[2], 0.5f, 1e-3f);
            EXPECT_NEAR(v.rgba[3], bright(20 * i), 1e-3f);
        }
        // the lower-deck ring starts at its corner, upper light first
        EXPECT_TRUE(at(l[18].v[0], -72, 83, 72, 0.6f));
        EXPECT_TRUE(at(l[19].v[0], -72, 67, 72, 0.6f));
        EXPECT_TRUE(at(l[21].v[0], -72, 67, 72 - 14.4f, 0.6f));
        // box corners: the odd boxes flash red each at its own phase
        for (int i = 0; i < 23; i++) {
            const fbw_vertex& v = l[std::size_t(258 + 4 * i)].v[0];
            EXPECT_NEAR(v.rgba[0], i % 2 ? pulse(2.0f * float(i)) : 1.0f, 1e-3f) << i;
            EXPECT_NEAR(v.rgba[1], i % 2 ? 0.0f : 1.0f, 1e-3f) << i;
            EXPECT_NEAR(v.rgba[3], bright(i), 1e-3f);
        }
        // the crane tips together
        for (int c = 0; c < 3; c++) {
            const fbw_vertex& v = l[std::size_t(350 + c)].v[0];
            EXPECT_TRUE(at(v, orig_crane_tip[c][0], orig_crane_tip[c][1], orig_crane_tip[c][2], 0.6f));
            EXPECT_NEAR(v.rgba[3], bright(0) * pulse(23.0f), 1e-3f);
        }
    }
    EXPECT_GT(std::fabs(at_time[0][262].v[0].rgba[0] - at_time[1][262].v[0].rgba[0]), 0.1f) << "box 1 flashes";
    ren.lite_rat_on = 0.0f;
    EXPECT_TRUE(lights(3).empty());
}

// ---------------------------------------------------------------------------
// All three
// ---------------------------------------------------------------------------

TEST_F(Offshore, AfterTheirListsUnitZeroHoldsTheListsLastPictureAndLightsTheirs)
{
    struct Case {
        int boat;
        void (*build)();
        int* list;
        int last;
    };
    const Case cases[] = {{1, build_a_frig, &ren.DL_frig, 168}, {4, build_a_opla, &ren.DL_opla, 193}, {3, build_a_orig, &ren.DL_orig, 168}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boat);
        *c.list = SeaRegion::compile(c.build);
        GLint bound = 0;
        ren.lite_rat_on = 0.0f;
        draw(c.boat);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, c.last);
        OGL_bind(225, 0);  // the cache no longer claims 225
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 225);
        stg.drawtexlites = 1;
        ren.lite_rat_on = 1.0f;
        draw(c.boat);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 225);
        stg.drawtexlites = 0;
        glDeleteLists(GLuint(*c.list), 1);
        *c.list = 0;
    }
}

}  // namespace
