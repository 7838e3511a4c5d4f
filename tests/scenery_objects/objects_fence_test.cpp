// The airport fence read back through feedback on a flat grid of 100 m
// squares: panels where airport ground meets other ground, none inside it,
// over water or off the drawn terrain, the camera's window cut to the drawn
// range and to the grid, the fade with distance, and culling on after.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "platform/platform.h"
#include "scenery_objects/scenery_objects.h"
#include "tests/aircraft_draw/ad_effects_fixture.h"
#include "tests/scenery_objects/objects_fb_world.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

namespace {

constexpr float kCell = 100.0f;  // m between grid points

// A panel by the grid points at its ends, A then B.
struct panel {
    int ai, aj, bi, bj;
    bool operator<(const panel& o) const
    {
        return std::tie(ai, aj, bi, bj) < std::tie(o.ai, o.aj, o.bi, o.bj);
    }
    bool operator==(const panel& o) const { return !(*this < o) && !(o < *this); }
};

class Fence : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep(ren).keep(env).keep(col_rgb).keep(is_apt).keep(ter_inrange).keep(landuse).keep(planexyz);
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        env.planet = 0;
        std::memset(is_apt, 0, sizeof is_apt);
        std::memset(landuse, 0, sizeof landuse);
        std::memset(ter_inrange, 1, sizeof ter_inrange);
        // x east, z south, flat at 0; point (i, j) at (100 i, 0, -100 j)
        for (int i = 0; i < REGN_DIM_I; i++)
            for (int j = 0; j < REGN_DIM_J; j++) {
                planexyz[i][j][0] = kCell * float(i);
                planexyz[i][j][1] = 0.0f;
                planexyz[i][j][2] = -kCell * float(j);
            }
        camera(100, 100);
    }
    void TearDown() override { kept_.put_back(); }

    // The camera over point (i, j), the drawn terrain 20 squares round it.
    static void camera(int i, int j)
    {
        ren.ic_plot = i, ren.jc_plot = j;
        ren.i1_plot = i - 20, ren.i2_plot = i + 20, ren.j1_plot = j - 20, ren.j2_plot = j + 20;
        ren.view_xyz[0] = kCell * float(i) + 50.0f;
        ren.view_xyz[1] = 30.0f;
        ren.view_xyz[2] = -kCell * float(j) - 50.0f;
    }
    // The panels drawn, as grid points, each checked for its shape: 4 m high,
    // the texture 180 times across and once up. They are drawn seen from
    // above at a slant, where none is edge-on, and read back in world metres;
    // a panel may come back as two triangles, its corners told apart by their
    // texture coordinates.
    static std::vector<panel> panels(std::vector<float>* alphas = nullptr)
    {
        const float cx = kCell * float(ren.ic_plot), cz = -kCell * float(ren.jc_plot);
        constexpr float tilt = 30.0f, turn = 25.0f;
        const std::vector<fbw_prim> all = fbw_capture(2000.0f, [&] {
            glRotatef(tilt, 1.0f, 0.0f, 0.0f);
            glRotatef(turn, 0.0f, 1.0f, 0.0f);
            glTranslatef(-cx, 0.0f, -cz);
            plot_fence();
        });
        // the eye's frame back to the world's, about (cx, 0, cz)
        const float d = 3.14159265f / 180.0f;
        const float ct = std::cos(tilt * d), st = std::sin(tilt * d), cp = std::cos(turn * d), sp = std::sin(turn * d);
        auto world = [&](const fbw_vertex& v, float* w) {
            const float x = v.xyz[0], y = ct * v.xyz[1] + st * v.xyz[2], z = -st * v.xyz[1] + ct * v.xyz[2];
            w[0] = cp * x - sp * z + cx;
            w[1] = y;
            w[2] = sp * x + cp * z + cz;
        };
        // corners by (s, t): bottom A, top A, top B, bottom B
        const float corner_st[4][2] = {{0, 0}, {0, 1}, {180, 1}, {180, 0}};
        std::vector<panel> out;
        bool have[4] = {};
        float at[4][3];
        float alpha = 0.0f;
        for (const fbw_prim& q : all) {
            if (q.kind != fb_prim::POLYGON) {
                ADD_FAILURE() << "a fence draws polygons only";
                continue;
            }
            for (const fbw_vertex& v : q.v) {
                int c = 0;
                while (c < 4 && !(std::fabs(v.s - corner_st[c][0]) < 1e-3f && std::fabs(v.t - corner_st[c][1]) < 1e-4f)) c++;
                if (c == 4) {
                    ADD_FAILURE() << "texture corner (" << v.s << ", " << v.t << ")";
                    continue;
                }
                have[c] = true;
                world(v, at[c]);
                if (c == 0) alpha = v.rgba[3];
            }
            if (!(have[0] && have[1] && have[2] && have[3])) continue;
            for (bool& h : have) h = false;
            EXPECT_NEAR(at[1][1] - at[0][1], 4.0f, 0.01f);
            EXPECT_NEAR(at[2][1] - at[3][1], 4.0f, 0.01f);
            EXPECT_NEAR(at[0][0], at[1][0], 0.01f);
            EXPECT_NEAR(at[3][2], at[2][2], 0.01f);
            auto grid = [&](const float* w, int* i, int* j) {
                *i = int(std::lround(w[0] / kCell));
                *j = int(std::lround(-w[2] / kCell));
                EXPECT_NEAR(w[1], 0.0f, 0.01f) << "on the ground";
            };
            panel p;
            grid(at[0], &p.ai, &p.aj);
            grid(at[3], &p.bi, &p.bj);
            out.push_back(p);
            if (alphas) alphas->push_back(alpha);
        }
        return out;
    }
    static std::vector<panel> sorted(std::vector<panel> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
    KeptRecords kept_;
};

// The four sides of square (i, j) as panels, clockwise seen from above.
std::vector<panel> square(int i, int j)
{
    return {{i, j + 1, i + 1, j + 1}, {i + 1, j + 1, i + 1, j}, {i + 1, j, i, j}, {i, j, i, j + 1}};
}

TEST_F(Fence, ALoneAirportPointIsFencedOnTheFourSidesOfItsSquare)
{
    is_apt[102][98] = 1;
    EXPECT_EQ(panels(), square(102, 98)) << "north, east, south, west in that order";
    GLboolean cull = GL_FALSE;
    glDisable(GL_CULL_FACE);
    plot_fence();
    glGetBooleanv(GL_CULL_FACE, &cull);
    EXPECT_TRUE(cull) << "culling on after";
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Two airports whose points touch make one fenced area: a 2 x 1 block has
// its outline only, and a point whose neighbours are all airport none.
TEST_F(Fence, TouchingAirportGroundIsFencedOnlyRoundItsOutline)
{
    is_apt[100][100] = is_apt[101][100] = 1;
    const std::vector<panel> want = {{100, 101, 101, 101}, {100, 100, 100, 101}, {101, 101, 102, 101}, {102, 101, 102, 100}, {101, 100, 100, 100}, {102, 100, 101, 100}};
    EXPECT_EQ(sorted(panels()), sorted(want));
    for (int i = 99; i <= 101; i++)
        for (int j = 99; j <= 101; j++) is_apt[i][j] = 1;
    for (const panel& p : panels()) EXPECT_FALSE(p.ai == 100 && p.aj == 100) << "the middle point has no panel";
    EXPECT_EQ(panels().size(), 12u);
}

TEST_F(Fence, WetUndrawnAndNonAirportSquaresGetNone)
{
    is_apt[103][103] = 1;
    struct Case {
        const char* what;
        int li, lj;
        uint16_t use;
        char drawn;
        bool fenced;
    } const cases[] = {
        {"dry, drawn", 103, 103, 1, 1, true},
        {"lake at the far corner", 104, 104, 14, 1, false},
        {"sea at the first corner", 103, 103, 15, 1, false},
        {"sea at the west neighbour only", 102, 103, 15, 1, true},
        {"not drawn this pass", 103, 103, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        landuse[c.li][c.lj] = c.use;
        ter_inrange[103][103] = c.drawn;
        EXPECT_EQ(panels().size(), c.fenced ? 4u : 0u);
        landuse[c.li][c.lj] = 0;
        ter_inrange[103][103] = 1;
    }
    is_apt[103][103] = 0;
    EXPECT_TRUE(panels().empty());
}

// Five squares round the camera's, cut to the drawn terrain's range rather
// than shifted.
TEST_F(Fence, TheWindowIsFiveSquaresRoundTheCameraCutToTheDrawnRange)
{
    struct Case {
        const char* what;
        int i, j;
        bool fenced;
    } const cases[] = {
        {"five east", 105, 100, true},
        {"six east", 106, 100, false},
        {"five south", 100, 95, true},
        {"six north", 100, 106, false},
        {"five west", 95, 100, true},
        {"five north-east", 105, 105, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        is_apt[c.i][c.j] = 1;
        EXPECT_EQ(panels().size(), c.fenced ? 4u : 0u);
        is_apt[c.i][c.j] = 0;
    }
    // the drawn range ends two squares west of the camera
    ren.i1_plot = 98;
    is_apt[97][102] = is_apt[98][100] = is_apt[105][100] = 1;
    EXPECT_EQ(sorted(panels()).size(), 8u);
    for (const panel& p : panels()) EXPECT_GE(std::min(p.ai, p.bi), 98);
}

// A panel's alpha falls by 0.0004 a metre from its first end to the camera,
// held to 0 ... 1; palette 0 is white.
TEST_F(Fence, PanelsFadeWithDistanceToNothingAt2500Metres)
{
    is_apt[102][100] = 1;
    struct Case {
        float x, z;   // the camera, m
        float alpha;  // of the north panel, whose first end is (10200, 0, -10100)
    } const cases[] = {
        {10200.0f, -10100.0f, 1.0f},
        {10200.0f, -9100.0f, 0.6f},
        {10200.0f + 600.0f, -10100.0f + 800.0f, 0.6f},
        {10200.0f, -10100.0f + 2500.0f, 0.0f},
        {10200.0f, -10100.0f + 4000.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        ren.view_xyz[0] = c.x, ren.view_xyz[2] = c.z;
        ren.view_xyz[1] = 900.0f;  // height does not count
        std::vector<float> alphas;
        const std::vector<panel> got = panels(&alphas);
        ASSERT_EQ(got.size(), 4u);
        EXPECT_NEAR(alphas[0], c.alpha, 1e-4f);
    }
}

// On the grid's edges: a neighbour beyond the grid is not airport ground,
// and a square whose far corner lies beyond it is left out; the grid's size
// is the planet's.
TEST_F(Fence, AtTheGridsEdgesNothingIsReadBeyondIt)
{
    camera(3, 3);
    is_apt[0][0] = 1;
    // a point of the top row just before (1, 0) in memory: read as the south
    // neighbour of (1, 0), it would hide that panel
    is_apt[1][0] = 1;
    is_apt[0][REGN_DIM_J - 1] = 1;
    const std::vector<panel> want = {{0, 1, 1, 1}, {1, 0, 0, 0}, {0, 0, 0, 1}, {1, 1, 2, 1}, {2, 1, 2, 0}, {2, 0, 1, 0}};
    EXPECT_EQ(sorted(panels()), sorted(want)) << "the south and west sides along the grid's edges";

    // the last column and row: their squares lie past the grid
    camera(448, 398);
    is_apt[450][398] = is_apt[447][400] = 1;
    EXPECT_TRUE(panels().empty());
    is_apt[449][399] = 1;
    EXPECT_EQ(panels(), square(449, 399));

    // Mars' smaller grid ends at (384, 320)
    std::memset(is_apt, 0, sizeof is_apt);
    env.planet = 1;
    camera(382, 318);
    is_apt[384][318] = is_apt[380][320] = 1;
    EXPECT_TRUE(panels().empty());
    is_apt[383][319] = 1;
    EXPECT_EQ(panels(), square(383, 319));
}

}  // namespace
