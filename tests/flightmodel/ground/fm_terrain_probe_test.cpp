// The terrain and deck probe on synthetic regions: triangle choice and
// margins, start cells, points far outside, degenerate cells, decks, tops,
// network terrain and bumps; heights against planes fitted in numpy.
#include "tests/support/outside_program.h"
#include "tests/flightmodel/fm_ground_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>

namespace {

// The same node heights as tests/flightmodel/probe_reference.py.
float ref_height(int i, int j) { return float((37 * i + 91 * j) % 53) * 0.5f + 0.1f * float(i) - 0.05f * float(j); }

// A grid tilted the same way everywhere: rises 0.02 to the east and 0.01 to the north.
float tilted(int i, int j) { return 100.0f + 2.0f * float(i) + 1.0f * float(j); }

class Probe : public ::testing::Test {
protected:
    void SetUp() override
    {
        fm_fixture_aircraft();
        fm_surface_reset();
    }
    float probe(float x, float z, int* i, int* j, int fullcheck = 0)
    {
        return find_local_y(x, z, &vx, &vy, &vz, i, j, fullcheck);
    }
    // Height of the plane through three nodes at (x, z).
    static float plane_at(const float* a, const float* b, const float* c, float x, float z)
    {
        const double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
        const double wx = c[0] - a[0], wy = c[1] - a[1], wz = c[2] - a[2];
        const double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
        return float(a[1] - (nx * (x - a[0]) + nz * (z - a[2])) / ny);
    }
    float vx = 9, vy = 9, vz = 9;
};

TEST_F(Probe, HeightsMatchPlanesFittedThroughTheTriangleCorners)
{
    fm_region(ref_height);
    const std::string out = python_reference("tests/flightmodel/probe_reference.py");
    ASSERT_NE(out, "") << "the reference did not run";

    std::istringstream in(out);
    int n = 0, kept_i = 0, kept_j = 0;
    float x, z, y;
    while (in >> x >> z >> y) {
        int i = 0, j = 0;  // fresh estimate
        EXPECT_NEAR(probe(x, z, &i, &j), y, 0.001f) << x << " " << z;
        // the same point from the previous point's cell: walk and window
        EXPECT_NEAR(probe(x, z, &kept_i, &kept_j), y, 0.001f) << x << " " << z;
        EXPECT_EQ(kept_i, i);
        EXPECT_EQ(kept_j, j);
        EXPECT_FLOAT_EQ(vx, 0.0f);
        n++;
    }
    EXPECT_EQ(n, 1000);
}

TEST_F(Probe, TakesPointsOnTheDiagonalOrJustOutsideSouthWestFirst)
{
    fm_region(ref_height);
    const int ci = 200, cj = 150;
    const float x0 = planexyz[ci][cj][0], z0 = planexyz[ci][cj][2];  // south-west node
    struct {
        float dx, dz;  // from the cell's south-west node, m (z south)
        int i, j;      // cell taken
        int sw;        // its south-west triangle
    } cases[] = {
        {50.0f, -50.0f, ci, cj, 1},   // on the diagonal
        {0.0f, -100.0f, ci, cj, 1},   // the diagonal's north-west end
        {50.5f, -50.0f, ci, cj, 1},   // 0.5 m past the diagonal
        {51.5f, -50.0f, ci, cj, 0},   // 1.5 m past: the north-east triangle
        {-0.5f, -30.0f, ci, cj, 1},   // 0.5 m west of the cell
        {30.0f, 0.5f, ci, cj, 1},     // 0.5 m south of the cell
        {100.5f, -80.0f, ci, cj, 0},  // 0.5 m east of the cell
    };
    for (const auto& c : cases) {
        int i = ci, j = cj;
        const float y = probe(x0 + c.dx, z0 + c.dz, &i, &j);
        EXPECT_EQ(i, c.i) << c.dx << " " << c.dz;
        EXPECT_EQ(j, c.j) << c.dx << " " << c.dz;
        const float* P0 = c.sw ? planexyz[c.i][c.j] : planexyz[c.i + 1][c.j + 1];
        EXPECT_FLOAT_EQ(env.terrain_ctr[0], P0[0]) << c.dx << " " << c.dz;
        EXPECT_FLOAT_EQ(env.terrain_ctr[2], P0[2]) << c.dx << " " << c.dz;
        const float* a = c.sw ? planexyz[ci][cj] : planexyz[ci + 1][cj + 1];
        const float* b = c.sw ? planexyz[ci + 1][cj] : planexyz[ci][cj + 1];
        const float* d = c.sw ? planexyz[ci][cj + 1] : planexyz[ci + 1][cj];
        EXPECT_NEAR(y, plane_at(a, b, d, x0 + c.dx, z0 + c.dz), 1e-3f);
    }
}

TEST_F(Probe, StartCellsAndPointsOutsideTheRegion)
{
    fm_region(ref_height);
    struct {
        float x, z;
        int hint_i, hint_j;
        int i, j;
    } cases[] = {
        {env.hi_x, 0.0f, 0, 0, 449, 200},                            // east edge: last column
        {0.0f, env.lo_z, 0, 0, 225, 399},                            // north edge: last row
        {env.lo_x, env.hi_z, 0, 0, 0, 0},                            // south-west corner
        {env.hi_x + 10000.0f, 50.0f, 0, 0, 449, 199},                // 10 km east
        {-50.0f, env.lo_z - 10000.0f, 0, 0, 224, 399},               // 10 km north
        {env.lo_x - 10000.0f, env.hi_z + 10000.0f, 300, 300, 0, 0},  // 10 km south-west, far hint
        {1234.0f, -520.0f, 5000, -7, 237, 205},                      // a hint outside the grid
    };
    for (const auto& c : cases) {
        int i = c.hint_i, j = c.hint_j;
        const float y = probe(c.x, c.z, &i, &j);
        EXPECT_EQ(i, c.i) << c.x << " " << c.z;
        EXPECT_EQ(j, c.j) << c.x << " " << c.z;
        // the height is the chosen triangle's plane, extended
        const float* P0 = (planexyz[i][j][0] == env.terrain_ctr[0] && planexyz[i][j][2] == env.terrain_ctr[2])
                              ? nullptr
                              : planexyz[i + 1][j + 1];
        const float* a = P0 ? planexyz[i + 1][j + 1] : planexyz[i][j];
        const float* b = P0 ? planexyz[i][j + 1] : planexyz[i + 1][j];
        const float* d = P0 ? planexyz[i + 1][j] : planexyz[i][j + 1];
        EXPECT_NEAR(y, plane_at(a, b, d, c.x, c.z), 1e-4f * (1.0f + std::fabs(y))) << c.x << " " << c.z;
    }
    // 10 km east lies beyond the north-east triangle of the boundary cell
    int i = 0, j = 0;
    probe(env.hi_x + 10000.0f, 50.0f, &i, &j);
    EXPECT_FLOAT_EQ(env.terrain_ctr[0], planexyz[450][200][0]);
}

TEST_F(Probe, DegenerateCellsGiveTheFirstCornerAndKeepTheSurfaceRecord)
{
    // cells of 0.5 m: every triangle is under 1 m^2
    fm_region(tilted, 0.5f);
    const float ctr[3] = {1, 2, 3}, nrm[3] = {0.1f, 0.9f, 0.2f};
    std::memcpy(env.terrain_ctr, ctr, sizeof ctr);
    std::memcpy(env.terrain_nrm, nrm, sizeof nrm);
    int i = 0, j = 0;
    const float y = probe(10.2f, -20.3f, &i, &j);
    EXPECT_FLOAT_EQ(y, planexyz[i][j][1]);  // south-west triangle's first corner
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(env.terrain_ctr[k], ctr[k]);
        EXPECT_EQ(env.terrain_nrm[k], nrm[k]);
    }
}

TEST_F(Probe, PointsThatAreNotNumbersGetTheHintCornerAndKeepTheSurfaceRecord)
{
    fm_region(ref_height);
    env.terrain_ctr[1] = 77.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {nan, inf, -inf}) {
        int i = 12, j = 34;
        EXPECT_FLOAT_EQ(probe(bad, 5.0f, &i, &j), ref_height(12, 34));
        EXPECT_FLOAT_EQ(probe(5.0f, bad, &i, &j, 1), ref_height(12, 34));
        EXPECT_EQ(i, 12);
        EXPECT_EQ(j, 34);
        int i0 = 0, j0 = 0;
        EXPECT_FLOAT_EQ(probe(bad, bad, &i0, &j0), ref_height(0, 0));
        EXPECT_EQ(env.terrain_ctr[1], 77.0f);
    }
}

TEST_F(Probe, TerrainNormalHoldsTheNegatedSlopes)
{
    fm_region(tilted);  // rises 0.02 per m east and 0.01 per m north (z falls)
    int i = 0, j = 0;
    probe(333.0f, 444.0f, &i, &j);
    EXPECT_NEAR(env.terrain_nrm[0], -0.02f, 1e-6f);
    EXPECT_NEAR(env.terrain_nrm[2], 0.01f, 1e-6f);
    EXPECT_NEAR(env.terrain_nrm[1], std::sqrt(1.0f - 0.0004f - 0.0001f), 1e-6f);
    // steeper than 45 degrees: the y component turns negative
    fm_region([](int i2, int) { return 150.0f * float(i2); });
    i = j = 0;
    probe(333.0f, 444.0f, &i, &j);
    EXPECT_NEAR(env.terrain_nrm[0], -1.5f, 1e-5f);
    EXPECT_NEAR(env.terrain_nrm[1], -std::sqrt(1.25f), 1e-5f);
}

TEST_F(Probe, DecksTopsAndNetworkTerrainUnderTheFullCheck)
{
    fm_region([](int, int) { return 0.0f; });
    env.roughness = 0.0f;

    // the carrier steaming on 090, pitched and rolled a little, no rates
    env.over_carr = 1;
    env.boat_x[0] = 500.0f;
    env.boat_y[0] = 0.0f;
    env.boat_z[0] = -300.0f;
    env.boat_psi[0] = 90.0f;
    env.boat_the[0] = 2.0f;
    env.boat_phi[0] = 3.0f;
    const float dtr = con.degtorad;
    const float nx = std::sin(3 * dtr) * std::cos(90 * dtr) - std::sin(2 * dtr) * std::sin(90 * dtr);
    const float nz = std::sin(3 * dtr) * std::sin(90 * dtr) + std::sin(2 * dtr) * std::cos(90 * dtr);
    const float deck_x = 500.0f + 21.0f * nx, deck_z = -300.0f + 21.0f * nz;
    int i = 0, j = 0;
    float y = probe(deck_x, deck_z, &i, &j, 1);
    EXPECT_NEAR(y, 21.0f * std::cos(3 * dtr) * std::cos(2 * dtr), 1e-4f);
    EXPECT_NEAR(vx, 15.0f, 1e-4f);
    EXPECT_NEAR(vy, 0.0f, 1e-4f);
    EXPECT_NEAR(vz, 0.0f, 1e-4f);

    // without the full check: the sea below, still
    i = j = 0;
    y = probe(deck_x, deck_z, &i, &j, 0);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_EQ(vx, 0.0f);
    EXPECT_EQ(vz, 0.0f);

    // the frigate, yawing at 2 deg/s, heading 0: the deck moves with the turn
    env.over_carr = 0;
    env.over_frig = 1;
    env.boat_x[1] = 0.0f;
    env.boat_z[1] = 0.0f;
    env.boat_psi[1] = 0.0f;
    env.boat_vpsi[1] = 2.0f;
    i = j = 0;
    y = probe(0.0f, -10.0f, &i, &j, 1);  // 10 m ahead of the deck point
    EXPECT_NEAR(y, 7.0f, 1e-5f);
    EXPECT_NEAR(vx, 2.0f * dtr * 10.0f, 1e-4f);
    EXPECT_NEAR(vz, -10.0f, 1e-4f);
    // rolling at 3 deg/s instead: 5 m to starboard the deck rises and falls
    // with the roll, and the deck point 7 m up swings sideways
    env.boat_vpsi[1] = 0.0f;
    env.boat_vphi[1] = 3.0f;
    i = j = 0;
    probe(5.0f, 0.0f, &i, &j, 1);
    EXPECT_NEAR(vx, 7.0f * 3.0f * dtr, 1e-5f);
    EXPECT_NEAR(vy, -5.0f * 3.0f * dtr, 1e-5f);
    EXPECT_NEAR(vz, -10.0f, 1e-4f);

    // a runway or object top: flat, no bumps
    env.over_frig = 0;
    env.over_obs = 1;
    env.obj_y_top = 123.5f;
    env.surf_tex = 164;
    env.roughness = 1.0f;
    for (float x : {0.0f, 3.3f, 17.1f}) {
        i = j = 0;
        EXPECT_FLOAT_EQ(probe(x, x * 2.0f, &i, &j, 1), 123.5f);
        EXPECT_EQ(env.terrain_nrm[1], 1.0f);
    }

    // network terrain: the plane as sent, the cell still walked
    env.over_obs = 0;
    env.surf_tex = 156;  // no bumps of its own
    env.roughness = 0.0f;
    net.getting_terrain = 1;
    env.terrain_ctr[0] = 0.0f;
    env.terrain_ctr[1] = 50.0f;
    env.terrain_ctr[2] = 0.0f;
    env.terrain_nrm[0] = -0.1f;
    env.terrain_nrm[1] = 0.99f;
    env.terrain_nrm[2] = 0.0f;
    i = j = 0;
    EXPECT_NEAR(probe(100.0f, 777.0f, &i, &j, 1), 60.0f, 1e-4f);
    EXPECT_EQ(i, 226);
    EXPECT_EQ(j, 192);
}

TEST_F(Probe, TerrainBumpsFollowTheSurfaceCode)
{
    fm_region([](int, int) { return 0.0f; });
    auto base = [](float x, float z) { return std::cos(z) + std::sin(x) + std::sin(4 * x) + std::cos(4 * z); };
    struct {
        int tex;
        float amp;  // of the pattern cos z + sin x + sin 4x + cos 4z
    } cases[] = {{49, 0.025f}, {12, 0.025f}, {164, 0.01f}, {170, 0.01f}, {156, 0.0f}};
    float most = 0.0f;
    for (const auto& c : cases) {
        env.surf_tex = c.tex;
        for (int k = 0; k < 200; k++) {
            const float x = 0.37f * float(k), z = -0.53f * float(k);
            int i = 0, j = 0;
            const float y = probe(x, z, &i, &j, 1);
            EXPECT_NEAR(y, c.amp * base(x, z), 1e-5f) << c.tex;
            if (c.tex == 49) most = fltmax2(most, std::fabs(y));
            i = j = 0;
            EXPECT_EQ(probe(x, z, &i, &j, 0), 0.0f);  // never without the full check
        }
    }
    EXPECT_LE(most, 0.1f);
    EXPECT_GT(most, 0.07f);
    // dirt, gravel and lakebed runways carry their own patterns
    env.surf_tex = 166;
    int i = 0, j = 0;
    EXPECT_NEAR(probe(1.0f, 2.0f, &i, &j, 1), 0.02f * (std::cos(8.0f) + std::sin(4.0f)), 1e-5f);
    env.surf_tex = 167;
    EXPECT_NEAR(probe(1.0f, 2.0f, &i, &j, 1), 0.005f * (std::cos(8.0f) + std::sin(4.0f)), 1e-5f);
}

}  // namespace
