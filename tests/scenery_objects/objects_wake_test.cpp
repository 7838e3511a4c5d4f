// Wakes: the points laid per spacing with their side offsets, widths and
// drift, the fade with age, the dropped wake after a jump, the aircraft's
// wake only on water and broken over a deck, the gap from the newest to
// the oldest point, the pause, and the view cut.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/scenery_objects/objects_fb_world.h"
#include "tests/scenery_objects/objects_ships_fixture.h"

namespace {

// Components of a wake point: x, z, drift x, z, half-width z, x, age.
enum { X,
       Z,
       VX,
       VZ,
       HZ,
       HX,
       AGE };

class Wake : public ::testing::Test {
protected:
    SeaRegion sea;
    void SetUp() override
    {
        sea.set_up();
        if (!sea.gl) GTEST_SKIP() << "no OpenGL context";
        mnw.prd_FM = 0.0f;
    }
    // The aircraft afloat on open water at (x, z).
    static void afloat(float x, float z)
    {
        flt[0].dob_x = x, flt[0].dob_z = z;
        flt[0].onground_any = 1;
        flt[0].i = sea_cell_i(x), flt[0].j = sea_cell_j(z);
    }
    static std::vector<fbw_prim> drawn(int s, float x, float z, float v, float psi)
    {
        return fbw_of_kind(fbw_capture(20000.0f, [&] { plot_wake(s, x, 0.0f, z, v, psi); }), fb_prim::POLYGON);
    }
};

TEST_F(Wake, PointsAreLaidEverySpacingWithTheirWidthsAndDrift)
{
    struct Case {
        int s;
        float seglen, side_w, cntr_w, v;
    };
    const Case cases[] = {{0, 75.0f, 30.0f, 40.0f, 15.0f}, {1, 50.0f, 20.0f, 25.0f, 10.0f}, {2, 4.0f, 2.0f, 3.0f, 2.0f}};
    for (const Case& c : cases) {
        afloat(0.0f, 0.0f);
        // within one spacing of the last point: nothing laid
        plot_wake(c.s, 0.0f, 0.0f, -c.seglen * 0.99f, c.v, 90.0f);
        EXPECT_EQ(scn.e_base[c.s], 0) << c.s;
        // heading east: the right-hand side is south (+z)
        afloat(10.0f, -c.seglen * 1.01f);
        plot_wake(c.s, 10.0f, 0.0f, -c.seglen * 1.01f, c.v, 90.0f);
        ASSERT_EQ(scn.e_base[c.s], 1) << c.s;
        EXPECT_EQ(scn.connect[c.s][1], 1);
        EXPECT_EQ(scn.xlast[c.s], 10.0f);
        const float(*p)[7] = scn.cp[c.s][1];
        const float off = 0.3f * c.seglen, drift = 0.25f * c.v;
        EXPECT_NEAR(p[0][Z], -c.seglen * 1.01f + off, 1e-3f);
        EXPECT_NEAR(p[2][Z], -c.seglen * 1.01f - off, 1e-3f);
        EXPECT_NEAR(p[1][X], 10.0f, 1e-4f);
        EXPECT_NEAR(p[0][VZ], -drift, 1e-4f);  // towards the track
        EXPECT_NEAR(p[2][VZ], drift, 1e-4f);
        EXPECT_NEAR(p[0][HZ], c.side_w, 1e-4f);
        EXPECT_NEAR(p[1][HZ], c.cntr_w, 1e-4f);
        EXPECT_NEAR(p[1][HX], 0.0f, 1e-4f);
        EXPECT_EQ(p[0][AGE], 0.0f);
    }
}

TEST_F(Wake, SegmentsFadeWithTheAgeOfTheirOlderEnd)
{
    struct Case {
        int s;
        float v, duration;
    };
    // the fade takes 30 spacings' time: the carrier's 150 s, the aircraft's at 1 m/s 120 s
    for (const Case& c : {Case{0, 15.0f, 150.0f}, Case{2, 1.0f, 120.0f}}) {
        std::memset(static_cast<void*>(&scn), 0, sizeof scn);
        afloat(0.0f, 0.0f);
        scn.e_base[c.s] = 1;
        scn.connect[c.s][0] = scn.connect[c.s][1] = 1;
        for (int k = 0; k < 3; k++) {
            scn.cp[c.s][0][k][AGE] = 0.25f * c.duration;  // alpha 1 - sqrt(1/4)
            scn.cp[c.s][0][k][HX] = scn.cp[c.s][1][k][HX] = 1.0f;
            scn.cp[c.s][1][k][Z] = 10.0f;
        }
        const auto quads = drawn(c.s, 0.0f, 0.0f, c.v, 0.0f);
        ASSERT_EQ(quads.size(), 6u) << c.s;  // one segment, three ribbons, two triangles each
        for (const fbw_prim& q : quads) EXPECT_NEAR(q.v[0].rgba[3], 0.5f, 1e-3f) << c.s;
        for (int k = 0; k < 3; k++) scn.cp[c.s][0][k][AGE] = c.duration;
        for (const fbw_prim& q : drawn(c.s, 0.0f, 0.0f, c.v, 0.0f)) EXPECT_NEAR(q.v[0].rgba[3], 0.0f, 1e-3f);
    }
}

TEST_F(Wake, RibbonsRunBetweenNeighboursButNotFromNewestToOldest)
{
    for (int e = 0; e < 30; e++) {
        scn.connect[0][e] = 1;
        for (int k = 0; k < 3; k++) {
            scn.cp[0][e][k][X] = float(k) * 100.0f;
            scn.cp[0][e][k][Z] = float(e) * 75.0f;
            scn.cp[0][e][k][HX] = 10.0f;
        }
    }
    scn.e_base[0] = 29;
    const auto quads = drawn(0, 0.0f, 0.0f, 15.0f, 0.0f);
    EXPECT_EQ(quads.size(), 3u * 29u * 2u);
    // no triangle spans the whole ring from z = 0 to z = 2175
    for (const fbw_prim& q : quads)
        for (const fbw_vertex& v : q.v)
            for (const fbw_vertex& w : q.v) EXPECT_LE(std::fabs(v.xyz[2] - w.xyz[2]), 75.5f);
    // the right ribbon's texture runs from column 1 to 0.5
    bool right = false;
    for (const fbw_prim& q : quads)
        for (const fbw_vertex& v : q.v)
            if (std::fabs(v.xyz[0] + 10.0f) < 0.1f && std::fabs(v.s - 1.0f) < 1e-3f) right = true;
    EXPECT_TRUE(right);
}

TEST_F(Wake, AJumpDropsTheWakeAndAPauseHoldsItStill)
{
    scn.xlast[0] = scn.zlast[0] = 0.0f;
    scn.e_base[0] = 3;
    for (int e = 0; e < 4; e++) scn.connect[0][e] = 1;
    scn.cp[0][2][0][VX] = scn.cp[0][2][1][VX] = 2.0f;
    mnw.prd_FM = 0.5f;
    mnw.paused = 1;
    plot_wake(0, 0.0f, 0.0f, 70.0f, 15.0f, 0.0f);  // within a spacing
    EXPECT_EQ(scn.cp[0][2][0][X], 0.0f);
    EXPECT_EQ(scn.cp[0][2][0][AGE], 0.0f);
    mnw.paused = 0;
    plot_wake(0, 0.0f, 0.0f, 70.0f, 15.0f, 0.0f);
    EXPECT_EQ(scn.cp[0][2][0][X], 1.0f);
    EXPECT_EQ(scn.cp[0][2][1][X], 0.0f);  // the centre does not drift
    EXPECT_EQ(scn.cp[0][2][1][AGE], 0.5f);
    EXPECT_EQ(scn.connect[0][1], 1);
    // ten spacings and a bit away: the old wake goes, a new point starts one
    plot_wake(0, 0.0f, 0.0f, 751.0f, 15.0f, 0.0f);
    EXPECT_EQ(scn.connect[0][1], 0);
    EXPECT_EQ(scn.connect[0][2], 0);
    EXPECT_EQ(scn.e_base[0], 4);
    EXPECT_EQ(scn.connect[0][4], 1);
}

TEST_F(Wake, TheAircraftLeavesAWakeOnlyAfloatAndNoneOverADeck)
{
    struct Case {
        int on_ground, land, over_carr;
        int laid, joined;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 1},  // afloat on the sea
        {0, 0, 0, 0, 0},  // in the air
        {1, 1, 0, 0, 0},  // on land
        {1, 0, 1, 1, 0},  // on a deck over the sea: laid, but unjoined
    };
    for (const Case& c : cases) {
        std::memset(static_cast<void*>(&scn), 0, sizeof scn);
        afloat(0.0f, -10.0f);
        flt[0].onground_any = c.on_ground;
        env.over_carr = c.over_carr;
        const int i = flt[0].i, j = flt[0].j;
        const uint16_t was[4] = {landuse[i][j], landuse[i][j + 1], landuse[i + 1][j], landuse[i + 1][j + 1]};
        if (c.land) landuse[i][j] = landuse[i][j + 1] = landuse[i + 1][j] = landuse[i + 1][j + 1] = 1;
        plot_wake(2, 0.0f, 0.0f, -10.0f, 3.0f, 0.0f);
        EXPECT_EQ(scn.e_base[2], c.laid) << c.on_ground << c.land << c.over_carr;
        EXPECT_EQ(scn.connect[2][1], c.joined);
        landuse[i][j] = was[0], landuse[i][j + 1] = was[1], landuse[i + 1][j] = was[2], landuse[i + 1][j + 1] = was[3];
    }
}

TEST_F(Wake, AnOwnerFarOutsideTheViewDrawsNothing)
{
    scn.e_base[0] = 1;
    scn.connect[0][0] = scn.connect[0][1] = 1;
    for (int k = 0; k < 3; k++) {
        scn.cp[0][0][k][HX] = scn.cp[0][1][k][HX] = 5.0f;
        scn.cp[0][1][k][Z] = 75.0f;
    }
    sea_footprint(1000.0f);
    scn.xlast[0] = 2900.0f;
    EXPECT_GT(drawn(0, 2900.0f, 0.0f, 15.0f, 0.0f).size(), 0u);  // 1900 m out: within the margin
    scn.xlast[0] = 3100.0f;
    EXPECT_EQ(drawn(0, 3100.0f, 0.0f, 15.0f, 0.0f).size(), 0u);
}

}  // namespace
