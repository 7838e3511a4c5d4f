// Vector layers: chains cut at the cell edges and diagonals, bridges,
// power-line towers and their links, cars, ribbon edges, and the reader's
// limits.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "tests/support/outside_program.h"
#include "tests/world/tile/tile_test_support.h"
#include "world/tile/world_tile_local.h"

namespace {

// Writes small tiles with known chains, reads them with the program and checks the lists left in
// the cells of buc. Chains are given as position codes or as latitude and longitude, and expected
// places are computed from the decoded codes, so rounding in the code does not count as an error.
// Cut points are checked against an outside geometry script, the other results against figures
// worked out in the tests. A test writes its tile before it reads it, and cases that share a test
// set the region up again first.
struct pt2 {
    float x, z;
};

class TileLayersTest : public TileTest {
protected:
    // Region-frame x, z of a vertex: at its latitude and longitude, at the
    // elevation of the flat test terrain.
    static pt2 vertex_at(float lat, float lon)
    {
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, 0.0);
        return {float(x), float(z)};
    }
    // The tile corner is fixed at 40, -121, so codes of another tile would land in the wrong
    // place.
    static pt2 code_at(int32_t code)
    {
        float lat, lon;
        code_to_lat_lon(code, &lat, &lon, 40.0f, -121.0f);
        return vertex_at(lat, lon);
    }
    // Centre of a finished ribbon entry (the mean of its two edge points).
    static pt2 centre(const vec_lin_struct& e) { return {(e.data[0] + e.data[3]) * 0.5f, (e.data[2] + e.data[5]) * 0.5f}; }
    static float dist(pt2 a, pt2 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // i counts cells eastwards and j northwards; fi and fj are the fractions of the way across
    // that cell.
    static int32_t cc(int i, int j, double fi, double fj) { return cell_code(40, -121, i, j, fi, fj); }

    // Every power tower of the region with its cell and place.
    struct tower {
        // r is the tower's index in its own cell's list, the number that a link from another tower
        // must carry.
        int i, j, r;
        const vec_lin_struct* e;
    };
    // The pointers lead into the cells' own vectors, so the list has to be collected anew after a
    // tile is read.
    static std::vector<tower> towers()
    {
        std::vector<tower> out;
        for (int i = 0; i < REGN_DIM_I; i++)
            for (int j = 0; j < REGN_DIM_J; j++)
                for (std::size_t r = 0; r < buc[i][j].vec_power.size(); r++) out.push_back({i, j, int(r), &buc[i][j].vec_power[r]});
        return out;
    }
};

// Outside reference: shapely's crossings of segment s-n with each cell
// (i, j) asked, in one run of the reference.
struct cut_query {
    pt2 s, n;
    int i, j;
};
// Answers come back one row per query in the order asked, which lets callers match them by index.
// A row without numbers becomes an empty list, meaning the segment does not cut that cell.
std::vector<std::vector<pt2>> shapely_cuts(const std::vector<cut_query>& qs)
{
    std::vector<std::string> queries;
    for (const cut_query& q : qs) {
        std::ostringstream f;
        // Nine significant digits carry a float through text unchanged, so ten lose nothing.
        f.precision(10);
        f << q.s.x << " " << q.s.z << " " << q.n.x << " " << q.n.z;
        // The corners go round the cell, south-west, north-west, north-east, south-east. In
        // another order the outline would cross itself.
        for (const float* c : {planexyz[q.i][q.j], planexyz[q.i][q.j + 1], planexyz[q.i + 1][q.j + 1], planexyz[q.i + 1][q.j]})
            f << " " << c[0] << " " << c[2];
        queries.push_back(f.str());
    }
    std::vector<std::vector<pt2>> out;
    for (const std::vector<double>& nums : outside_rows(python_reference("tests/world/tile/tile_cut_reference.py", queries))) {
        std::vector<pt2> row;
        for (std::size_t k = 0; k + 1 < nums.size(); k += 2) row.push_back({float(nums[k]), float(nums[k + 1])});
        out.push_back(row);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Cutting
// ---------------------------------------------------------------------------
TEST_F(TileLayersTest, ASegmentInOneCellGivesItsEndsAndTheDiagonalCrossingSorted)
{
    // The cell is split from its north-west to its south-east corner, roughly where fi + fj is 1.
    // A to B goes from 0.4 to 1.6 and crosses it once; B to C goes from 1.6 to 1.2 and does not.
    const int32_t A = cc(75, 100, 0.2, 0.2), B = cc(75, 100, 0.8, 0.8), C = cc(75, 100, 0.9, 0.3);
    tile_file t = flat_tile(40, -121, 0.0f, 5);
    t.chains[TILE_ROADS] = {{A, B, C}};
    t.chains[TILE_TRAILS] = {{B}};  // one vertex: nothing
    // Three blank vertices make room for the loop below, which fills in the same places as A, B
    // and C, since taxiway chains hold degrees and not codes.
    t.taxi_chains = {{{0, 0}, {0, 0}, {0, 0}}};
    for (int k = 0; k < 3; k++) {
        float lat, lon;
        code_to_lat_lon(std::vector<int32_t>{A, B, C}[std::size_t(k)], &lat, &lon, 40.0f, -121.0f);
        t.taxi_chains[0][std::size_t(k)] = {lat, lon};
    }
    put_tile(ear_path, 40, -121, t);
    read_tile(0, 0);

    const auto& roads = buc[75][100].vec_roads;
    const auto ref = shapely_cuts({{code_at(A), code_at(B), 75, 100}});
    ASSERT_EQ(ref.size(), 1u);
    const std::vector<pt2>& cut = ref[0];
    ASSERT_EQ(cut.size(), 1u);  // the diagonal only
    const pt2 want[] = {code_at(A), cut[0], code_at(B), code_at(C)};
    // Slot 8 is the state of the piece that starts at the entry: 1 on the ground, -999 where the
    // chain ends and no piece follows.
    const float state[] = {1, 1, 1, -999};
    ASSERT_EQ(roads.size(), std::size(want));  // the first segment's end point is gone
    for (std::size_t k = 0; k < roads.size(); k++) {
        EXPECT_NEAR(centre(roads[k]).x, want[k].x, 0.01) << k;
        EXPECT_NEAR(centre(roads[k]).z, want[k].z, 0.01) << k;
        EXPECT_EQ(roads[k].data[8], state[k]) << k;
    }
    // one car per piece
    const auto& cars = buc[75][100].vec_hwy_car;
    // Four points make three pieces, and the closing entry starts none, hence one car fewer than
    // entries.
    ASSERT_EQ(cars.size(), roads.size() - 1);
    for (std::size_t k = 0; k < cars.size(); k++) {
        // r is the index of the road entry at which the car's piece starts.
        EXPECT_EQ(cars[k].r, int(k));
        EXPECT_TRUE(cars[k].dir == -1.1f || cars[k].dir == -0.9f || cars[k].dir == 0.9f || cars[k].dir == 1.1f) << cars[k].dir;
        EXPECT_GE(cars[k].s, 0.01f);
        EXPECT_LE(cars[k].s, 0.99f);
    }

    // taxiway lines are cut at cell edges only
    const auto& taxis = buc[75][100].vec_taxis;
    // The three entries are the vertices themselves. With a diagonal cut, entry 1 would be the
    // crossing, as it is for the road, and not B.
    ASSERT_EQ(taxis.size(), 3u);
    EXPECT_NEAR(centre(taxis[1]).x, code_at(B).x, 0.01);

    int trail_points = 0;
    // Every cell is summed, because a stray point from the one-vertex trail could turn up in any
    // of them.
    for (auto& col : buc)
        for (auto& cell : col) trail_points += int(cell.vec_trail.size());
    EXPECT_EQ(trail_points, 0);
}

TEST_F(TileLayersTest, CutPointsAgreeWithShapelyInEveryCellOfTheBox)
{
    struct Case {
        int i0, j0;
        double fi0, fj0;
        int i1, j1;
        double fi1, fj1;
    } cases[] = {
        {75, 100, 0.3, 0.6, 77, 101, 0.6, 0.2},  // east, a little north
        {80, 110, 0.7, 0.8, 78, 107, 0.2, 0.4},  // south-west
        {90, 50, 0.5, 0.1, 90, 53, 0.45, 0.9},   // almost due north
        {60, 40, 0.1, 0.5, 64, 40, 0.9, 0.55},   // almost due east
    };
    // The grid stays the same for every case: only the lists are compared.
    std::vector<cut_query> queries;
    std::vector<std::vector<pt2>> ours;
    for (const Case& c : cases) {
        region_at(40.0f, -121.0f);
        tile_file t = flat_tile(40, -121, 0.0f, 5);
        const int32_t S = cc(c.i0, c.j0, c.fi0, c.fj0), N = cc(c.i1, c.j1, c.fi1, c.fj1);
        t.chains[TILE_RIVERS] = {{S, N}};
        put_tile(ear_path, 40, -121, t);
        read_tile(0, 0);
        const pt2 s = code_at(S), n = code_at(N);
        // The ends may come in either order, so the box is taken from the smaller to the larger
        // index: the second case covers columns 78 to 80 and rows 107 to 110, 12 cells. Cells of
        // the box that the line misses are asked too and must be empty on both sides.
        for (int i = std::min(c.i0, c.i1); i <= std::max(c.i0, c.i1); i++)
            for (int j = std::min(c.j0, c.j1); j <= std::max(c.j0, c.j1); j++) {
                queries.push_back({s, n, i, j});
                std::vector<pt2> pts;
                for (const vec_lin_struct& e : buc[i][j].vec_river) {
                    const pt2 p = centre(e);
                    // The chain's own two ends are entries as well but not cuts, so points within
                    // 1 cm of them are left out.
                    if (dist(p, s) > 0.01f && dist(p, n) > 0.01f) pts.push_back(p);
                }
                ours.push_back(pts);
            }
    }
    const auto ref = shapely_cuts(queries);
    ASSERT_EQ(ref.size(), queries.size());
    int cuts = 0;
    for (std::size_t q = 0; q < queries.size(); q++) {
        SCOPED_TRACE(std::to_string(queries[q].i) + " " + std::to_string(queries[q].j));
        // The nearest-point match below would not notice a surplus point of ours; the equal count
        // does.
        ASSERT_EQ(ours[q].size(), ref[q].size());
        for (const pt2& r : ref[q]) {
            float best = 1e9f;
            for (const pt2& o : ours[q]) best = std::min(best, dist(o, r));
            EXPECT_LT(best, 0.01f) << r.x << " " << r.z;
            cuts++;
        }
        // from the start outwards
        for (std::size_t k = 1; k < ours[q].size(); k++)
            EXPECT_LT(dist(ours[q][k - 1], queries[q].s), dist(ours[q][k], queries[q].s));
    }
    // Guards against a run in which both sides are empty everywhere and nothing has been compared.
    EXPECT_GT(cuts, 20);
}

TEST_F(TileLayersTest, RoadsBridgeWaterFifteenMetresUp)
{
    tile_file t = flat_tile(40, -121, 0.0f, 5);
    // Node (77, 100) is the south-east corner of cell (76, 100). Cell (75, 100) has its corners on
    // node columns 75 and 76, so it stays dry and its part of the road stays on the ground.
    node_of(t, 77, 100).word = 15;  // cell (76, 100) has a water corner
    t.chains[TILE_ROADS] = {{cc(75, 100, 0.3, 0.5), cc(76, 100, 0.7, 0.5)}};
    t.chains[TILE_POWER] = {{cc(76, 120, 0.3, 0.5), cc(76, 120, 0.4, 0.5)}};
    node_of(t, 77, 120).word = 15;
    put_tile(ear_path, 40, -121, t);
    read_tile(0, 0);
    for (int i : {75, 76}) {
        const auto& L = buc[i][100].vec_roads;
        ASSERT_FALSE(L.empty()) << i;
        for (const vec_lin_struct& e : L) {
            int ci = 0, cj = 0;
            float vx, vy, vz;
            const pt2 p = centre(e);
            // Heights are compared with the terrain under the very point, not with zero. The
            // normal and the cell are also handed back but not used here.
            const float ground = find_local_y(p.x, p.z, &vx, &vy, &vz, &ci, &cj, 0);
            if (i == 76) {
                EXPECT_NEAR(e.data[1], ground + 15.0f, 0.05f);
                // State 2 marks a bridge piece where 1 marks one on the ground; the closing entry
                // has -999 in either case.
                EXPECT_TRUE(e.data[8] == 2.0f || e.data[8] == -999.0f) << e.data[8];
            } else {
                EXPECT_NEAR(e.data[1], ground, 0.05f);
                EXPECT_TRUE(e.data[8] == 1.0f || e.data[8] == -999.0f) << e.data[8];
            }
        }
        // The road runs on from cell 75 into cell 76, yet the list of each cell closes with its
        // own end mark.
        EXPECT_EQ(L.back().data[8], -999.0f);
    }
    // power lines stay on the ground over water
    for (const auto& tw : towers()) EXPECT_LT(tw.e->data[1], 1.0f);
}

// ---------------------------------------------------------------------------
// Power lines
// ---------------------------------------------------------------------------
TEST_F(TileLayersTest, PowerLineTowersAboutEvery500MetresEachLinkedToTheNext)
{
    struct Case {
        const char* what;
        int vertices;           // 1250 m apart, due east
        bool airport;           // the second tower's cell is airport ground
        // A segment is divided evenly: 1250 m makes three spans of 416.7 m. With two segments the
        // tower at 1250 m is shared and counted once, giving 7 and not 8. On airport ground the
        // tower at 416.7 m is left out, and the first links straight to the one at 833.3 m.
        std::vector<float> at;  // tower distances from the first vertex
    } cases[] = {
        {"one segment", 2, false, {0, 416.7f, 833.3f, 1250}},
        {"two segments", 3, false, {0, 416.7f, 833.3f, 1250, 1666.7f, 2083.3f, 2500}},
        {"a tower on an airport", 2, true, {0, 833.3f, 1250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        region_at(40.0f, -121.0f);
        // due east along one latitude: 1250 m is 0.014755 degree of longitude at 40.5 N
        const double lat = 40.5 + 0.3 / 200.0, lon0 = -120.7 + 0.7 / 150.0;
        const double step = 1250.0 / (111319.49 * std::cos(lat * M_PI / 180.0)) * (6378145.0 / 6378137.0);
        std::vector<int32_t> chain;
        for (int v = 0; v < c.vertices; v++) chain.push_back(lat_lon_to_code(lat, lon0 + v * step, 40, -121));
        tile_file t = flat_tile(40, -121, 0.0f, 5);
        t.chains[TILE_POWER] = {chain};
        put_tile(ear_path, 40, -121, t);
        const pt2 s = code_at(chain[0]);
        if (c.airport) {
            int ai = 0, aj = 0;
            float vx, vy, vz;
            const pt2 e = code_at(chain[1]);
            // A third of the way along the 1250 m segment is where the second tower would stand;
            // the call is made for the cell it returns in ai and aj.
            find_local_y(s.x + (e.x - s.x) / 3.0f, s.z + (e.z - s.z) / 3.0f, &vx, &vy, &vz, &ai, &aj, 0);
            // The mark has to be there before the tile is read, because reading places the towers.
            is_apt[ai][aj] = 1;
        }
        read_tile(0, 0);

        std::vector<tower> tw = towers();
        // Towers are collected cell by cell, which is not the order of the chain. The line runs
        // due east, so distance from its first vertex restores that order.
        std::sort(tw.begin(), tw.end(), [&](const tower& a, const tower& b) {
            return dist({a.e->data[0], a.e->data[2]}, s) < dist({b.e->data[0], b.e->data[2]}, s);
        });
        ASSERT_EQ(tw.size(), c.at.size());
        const float total = dist(code_at(chain.back()), s);
        for (std::size_t k = 0; k < tw.size(); k++) {
            SCOPED_TRACE(k);
            const float* d = tw[k].e->data;
            // Both sides are fractions of the whole line, so the rounding of its end codes hardly
            // matters. 416.7 of 1250 is 0.333, and the tolerance of 0.001 is 1.25 m there.
            EXPECT_NEAR(dist({d[0], d[2]}, s) / total, c.at[k] / c.at.back(), 1e-3);
            EXPECT_EQ(d[3], d[0]);
            EXPECT_EQ(d[5], d[2]);
            EXPECT_EQ(d[7], 0.0f);  // no width, no texture length
            if (k + 1 < tw.size()) {
                EXPECT_EQ(d[8], 1.0f);
                // Slots 9 to 11 address the next tower by cell column, cell row and index in that
                // cell's list, stored as floats. The chain can thus be followed from cell to cell.
                EXPECT_EQ(int(d[9]), tw[k + 1].i);
                EXPECT_EQ(int(d[10]), tw[k + 1].j);
                EXPECT_EQ(int(d[11]), tw[k + 1].r);
                EXPECT_NEAR(d[6], 90.0f, 1.0f);  // heading east to the next
            } else {
                EXPECT_EQ(d[8], -999.0f);
            }
        }
    }
}

TEST_F(TileLayersTest, ATowerWhoseNextEntryInItsCellIsBeyond750MetresEndsThere)
{
    // near the equator, where a cell's diagonal is some 900 m
    region_at(0.0f, 0.0f);
    tile_file t = flat_tile(0, 0, 0.0f, 5);
    // the codes nearest the south-west and north-east corners of cell (75, 100)
    t.chains[TILE_POWER] = {{50015001, 50014801}, {50485065, 50485265}};
    put_tile(ear_path, 0, 0, t);
    read_tile(0, 0);
    const auto& L = buc[75][100].vec_power;
    ASSERT_EQ(L.size(), 2u);
    EXPECT_GT(dist({L[0].data[0], L[0].data[2]}, {L[1].data[0], L[1].data[2]}), 750.0f);
    // The entry after it belongs to the other chain. Without the distance limit a line would be
    // drawn between two towers that have nothing to do with each other.
    EXPECT_EQ(L[0].data[8], -999.0f);
    EXPECT_EQ(L[1].data[8], 1.0f);
}

// ---------------------------------------------------------------------------
// Ribbons
// ---------------------------------------------------------------------------
TEST_F(TileLayersTest, RibbonEdgesAreMitredAtATurnAndRiversCarryTheirTexture)
{
    tile_file t = flat_tile(40, -121, 0.0f, 5);
    // fi + fj is 0.3, 0.7 and 0.95 at the three points, so the chain stays on one side of the
    // diagonal and gives exactly three entries.
    const std::vector<int32_t> turn = {cc(75, 100, 0.1, 0.2), cc(75, 100, 0.5, 0.2), cc(75, 100, 0.5, 0.45)};
    t.chains[TILE_ROADS] = {turn};
    t.chains[TILE_RIVERS] = {turn};
    put_tile(ear_path, 40, -121, t);
    read_tile(0, 0);
    const auto& R = buc[75][100].vec_roads;
    ASSERT_EQ(R.size(), 3u);
    struct Want {
        // z grows southwards, so a ribbon heading east has its right edge at the larger z. At the
        // turn each side is 18 / cos 45 = 25.5 m long, 50.9 m in all, which is 36 m along each
        // axis.
        float across_x, across_z;  // right edge minus left edge
        float psi;
    } want[] = {
        {0.0f, 36.0f, 90.0f},  // heading east: 18 m each side, north and south
        {36.0f, 36.0f, 0.0f},  // the turn to north: mitred, 18 / cos 45 each side
        {36.0f, 0.0f, 0.0f},   // heading north
    };
    for (std::size_t k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        // Slots 0 to 2 are the left edge point, 3 to 5 the right one, 6 the heading and 7 the
        // distance along the texture. Slots 9 to 11, the link of a power tower, hold the surface
        // normal of a ribbon.
        const float* d = R[k].data;
        EXPECT_NEAR(d[3] - d[0], want[k].across_x, 0.7f);
        EXPECT_NEAR(d[5] - d[2], want[k].across_z, 0.7f);
        EXPECT_EQ(d[4], d[1]);
        // Folds the heading into -180 to 180, so that 359.8 reads as -0.2 and passes as north.
        EXPECT_NEAR(std::fmod(d[6] + 180.0f, 360.0f) - 180.0f, want[k].psi, 0.7f);
        EXPECT_NEAR(d[10], 1.0f, 1e-4);  // flat ground: the normal points up
    }
    const float seg1 = dist(centre(R[0]), centre(R[1])), seg2 = dist(centre(R[1]), centre(R[2]));
    // The first entry already carries one segment's share. Here seg1 is about 226 m, which gives a
    // road 226 / 18 * 0.25 = 3.1.
    EXPECT_NEAR(R[0].data[7], seg1 / 18.0f * 0.25f, 1e-3);
    const auto& V = buc[75][100].vec_river;
    ASSERT_EQ(V.size(), 3u);
    // Rivers divide by 50 where roads divide by 18, and the value runs on from entry to entry:
    // about 1.13, then 2.26, then 2.95 after the shorter second segment of some 139 m.
    EXPECT_NEAR(V[0].data[7], seg1 / 50.0f * 0.25f, 1e-3);
    EXPECT_NEAR(V[1].data[7], V[0].data[7] + seg1 / 50.0f * 0.25f, 1e-3);
    EXPECT_NEAR(V[2].data[7], V[1].data[7] + seg2 / 50.0f * 0.25f, 1e-3);
}

// ---------------------------------------------------------------------------
// Reading the layers
// ---------------------------------------------------------------------------
TEST_F(TileLayersTest, OlderVersionsHaveFewerLayersAndTheTextureNamesFollowThem)
{
    struct Case {
        int32_t version;
        bool taxis, rivers;
    } cases[] = {{61, false, false}, {631, true, false}, {650, true, true}};
    for (const Case& c : cases) {
        region_at(40.0f, -121.0f);
        // A name left by the case before would let the last check of this one pass without
        // anything having been read.
        for (std::string& s : cus_tex_path) s.clear();
        tile_file t = flat_tile(40, -121, 0.0f, 1001);
        t.version = c.version;
        t.textures = {"Untitled", "rocks"};
        const std::vector<int32_t> chain = {cc(75, 100, 0.2, 0.2), cc(75, 100, 0.4, 0.3)};
        t.chains[TILE_ROADS] = {chain};
        t.chains[TILE_RIVERS] = {chain};
        t.taxi_chains = {{{40.501f, -120.499f}, {40.502f, -120.4985f}}};
        put_tile(ear_path, 40, -121, t);
        read_tile(0, 0);
        EXPECT_EQ(buc[75][100].vec_roads.size(), 2u) << c.version;
        EXPECT_EQ(!buc[75][100].vec_taxis.empty(), c.taxis) << c.version;
        EXPECT_EQ(!buc[75][100].vec_river.empty(), c.rivers) << c.version;
        // Class 1001 means the second name of the tile. "Untitled" takes up no slot, so "rocks"
        // lands in slot 0 and the class becomes 1000.
        EXPECT_EQ(landuse[10][10], 1000) << c.version;
        // The names stand behind the layers in the file, so reading one layer too many or too few
        // for the version would miss them.
        EXPECT_EQ(cus_tex_path[0], cus_path + "rocks.bmp") << c.version;
    }
}

TEST_F(TileLayersTest, AVertexOutsideItsTileIsFatalOnTheEdgeItIsNot)
{
    struct Case {
        // Both ends of the range belong to the tile, while a millionth of a degree beyond is
        // refused, and so is a value that is no number.
        float lat, lon;
        bool fatal;
    } cases[] = {
        {0.0f, 0.0f, false},
        {1.0f, 1.0f, false},
        {-0.000001f, 0.5f, true},
        {0.5f, 1.000001f, true},
        {0.5f, -0.000001f, true},
        {NAN, 0.5f, true},
    };
    for (const Case& c : cases) {
        region_at(0.0f, 0.0f);
        tile_file t = flat_tile(0, 0, 0.0f, 5);
        // The first vertex is good in every case, so the outcome depends on the second alone.
        t.taxi_chains = {{{0.5f, 0.5f}, {c.lat, c.lon}}};
        put_tile(ear_path, 0, 0, t);
        const auto alert = alert_of([&] { read_tile(0, 0); });
        ASSERT_EQ(alert.has_value(), c.fatal) << c.lat << " " << c.lon;
        if (alert) {
            EXPECT_EQ(alert->c1_, "Lat lon out of range for linear segment!");
        }
    }
    // position codes beyond 9999 in a part leave the tile
    region_at(40.0f, -121.0f);
    tile_file t = flat_tile(40, -121, 0.0f, 5);
    // 100000000 splits into 10000 and 0, and 10000 is one more than a part may hold.
    t.chains[TILE_RAILS] = {{cc(75, 100, 0.5, 0.5), 100000000}};
    put_tile(ear_path, 40, -121, t);
    const auto alert = alert_of([&] { read_tile(0, 0); });
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->c1_, "Lat lon out of range for linear segment!");
}

TEST_F(TileLayersTest, ALayerCutShortByTheEndOfTheFileStopsThere)
{
    tile_file t = flat_tile(40, -121, 0.0f, 5);
    t.chains[TILE_ROADS] = {{cc(75, 100, 0.2, 0.2), cc(75, 100, 0.4, 0.3)}};
    std::string b = tile_bytes(t);
    // The 4 bytes are the mark that closes the objects and the 8 are two codes of 4 bytes. The
    // road chain has both vertices but no closing mark.
    b.resize(std::size_t(tile_node_offset(151 * 201)) + 4 + 8);  // objects' 99, two road codes
    put_bytes(ear_path, 40, -121, b);
    EXPECT_FALSE(alert_of([&] { read_tile(0, 0); }).has_value());
    // The vertices read before the end are still cut and stored as a finished chain.
    EXPECT_EQ(buc[75][100].vec_roads.size(), 2u);

    region_at(40.0f, -121.0f);
    tile_file u = flat_tile(40, -121, 0.0f, 5);
    u.taxi_chains = {{{40.501f, -120.499f}, {40.502f, -120.4985f}}};
    std::string c = tile_bytes(u);
    c.resize(std::size_t(tile_node_offset(151 * 201)) + 4 + 16 + 18 + 5);  // inside the taxiway layer
    put_bytes(ear_path, 40, -121, c);
    EXPECT_FALSE(alert_of([&] { read_tile(0, 0); }).has_value());
    // Both vertices stand before the cut, so both are kept.
    EXPECT_EQ(buc[75][100].vec_taxis.size(), 2u);
}

TEST(TileFallout, PushesAValueOutOfTheIntervalToTheNearerEnd)
{
    struct Case {
        // -0.2 is 0.8 from the lower end and 1.2 from the upper, so it goes to -1. The exact
        // middle goes to the upper end, as does a value that is no number; the ends themselves and
        // values outside stay as they are.
        float x, want;
    } cases[] = {{-5.0f, -5.0f}, {5.0f, 5.0f}, {-1.0f, -1.0f}, {-0.2f, -1.0f}, {0.0f, 1.0f}, {0.3f, 1.0f}, {1.0f, 1.0f}, {NAN, 1.0f}};
    for (const Case& c : cases) EXPECT_EQ(fallout(c.x, -1.0f, 1.0f), c.want) << c.x;
}

}  // namespace
