// Rivers, roads, bridges, towers, wires and taxiway lines as they reach
// OpenGL, captured in feedback mode.
#include "records/rec_stg.h"
#include "tests/world/vectors/vectors_test_support.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using VectorsDraw = VectorsTest;

// One straight east-running line of n ground nodes and an end node, edge A
// on z = z0, B 10 m south, x from x0 in steps of 20 m, advance 1 a node.
void line_east(std::vector<vec_lin_struct>& v, float x0, float z0, int n, float end_kind = 0.0f)
{
    // The line gets n + 1 nodes, from x0 to x0 + 20 n. Callers leave end_kind at 0 for roads and
    // pass -999 for rivers and taxiway lines.
    for (int k = 0; k < n; k++) v.push_back(vec_node(x0 + 20.0f * k, z0, x0 + 20.0f * k, z0 + 10.0f, 90.0f, 1.0f, 1.0f));
    v.push_back(vec_node(x0 + 20.0f * n, z0, x0 + 20.0f * n, z0 + 10.0f, 90.0f, 1.0f, end_kind));
}

TEST_F(VectorsDraw, SwitchesAndDrawingPhases)
{
    // A river west, a road, a tower east; taxiway lines north.
    buc_struct& c = cell_at(0.0f, 0.0f);
    // Each kind of line has its own stretch of x, so the vertex searches below can tell them
    // apart. All lie within the 2048 m either side that SetUp's view covers, since feedback
    // returns only what survives clipping.
    line_east(c.vec_river, -900.0f, 0.0f, 2, -999.0f);
    line_east(c.vec_roads, -500.0f, 0.0f, 2);
    c.vec_power.push_back(vec_node(500.0f, 0.0f, 0, 0, 0.0f, 0.0f, -999.0f));
    line_east(c.vec_taxis, -100.0f, -300.0f, 2, -999.0f);
    c.vec_hwy_car.push_back({0, 0.5f, 1.0f});
    struct Case {
        const char* what;
        int drawvectors, drawtlines, drawcars, answer6;
        bool river, road, tower, taxi;
        int cars;
        std::vector<int> phases;
    };
    // Phase 6 governs just the river and the road; a refusal leaves the tower, the car and the
    // taxiway lines. With drawvectors off phase 6 is not even asked, and the car goes too although
    // drawcars is on.
    const Case cases[] = {
        {"everything", 1, 1, 1, 1, true, true, true, true, 1, {6, 7}},
        {"phase 6 refused: no river or road", 1, 1, 1, 0, false, false, true, true, 1, {6, 7}},
        {"lines off, taxiway lines on", 0, 1, 1, 1, false, false, false, true, 0, {7}},
        {"cars off", 1, 0, 0, 1, true, true, true, false, 0, {6, 7}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        stg.drawvectors = k.drawvectors;
        stg.drawtlines = k.drawtlines;
        stg.drawcars = k.drawcars;
        vectors_calls.answer6 = k.answer6;
        // The wrapper appends to this list, so each case has to start with it empty.
        vectors_calls.phases.clear();
        ren.car_size = 0;
        const auto cap = capture([] {
            plot_vectors1();
            plot_vectors2();
        });
        EXPECT_EQ(vectors_calls.phases, k.phases);
        EXPECT_EQ(!verts_in(cap, vec_item::POLYGON, -901, -859).empty(), k.river);
        EXPECT_EQ(!verts_in(cap, vec_item::POLYGON, -501, -459).empty(), k.road);
        EXPECT_EQ(!verts_in(cap, vec_item::POLYGON, 470, 530).empty(), k.tower);
        std::vector<fb_vertex> taxi;
        for (const fb_vertex& v : verts_in(cap, vec_item::POLYGON, -101, -59))
            if (wz(v) < -250.0f) taxi.push_back(v);
        EXPECT_EQ(!taxi.empty(), k.taxi);
        EXPECT_EQ(ren.car_size, k.cars);
    }
}

TEST_F(VectorsDraw, RoadStripsRestartAtLineEndsAndBridgesSwitchTexture)
{
    std::vector<vec_lin_struct>& r = cell_at(0.0f, 0.0f).vec_roads;
    line_east(r, 0.0f, 0.0f, 3);    // nodes 0..3, ends with kind 0
    line_east(r, 200.0f, 0.0f, 2);  // nodes 4..6
    // nodes 7..11: ground, two bridge nodes 15 m up, ground, end
    r.push_back(vec_node(400, 0, 400, 10, 90, 1, 1));
    r.push_back(vec_node(420, 0, 420, 10, 90, 1, 2, 15, 15));
    r.push_back(vec_node(440, 0, 440, 10, 90, 1, 2, 15, 15));
    r.push_back(vec_node(460, 0, 460, 10, 90, 1, 1));
    r.push_back(vec_node(480, 0, 480, 10, 90, 1, 0));
    const auto cap = capture(plot_vectors1);

    // t of each road vertex by its x: the running advance, 0 again after an end node.
    std::map<int, std::set<float>> t_at;
    // Nodes are 20 m apart, so x rounded to a metre identifies the node. The set gathers each t
    // seen there: a strip that ran on past the first end node would show a value other than 0 at x
    // 200.
    for (const fb_vertex& v : verts_in(cap, vec_item::POLYGON, -1, 121)) t_at[int(std::lround(wx(v)))].insert(v.t);
    for (const fb_vertex& v : verts_in(cap, vec_item::POLYGON, 199, 261)) t_at[int(std::lround(wx(v)))].insert(v.t);
    const std::map<int, std::set<float>> want = {
        {0, {0}}, {20, {1}}, {40, {2}}, {60, {3}}, {200, {0}}, {220, {1}}, {240, {2}}};
    EXPECT_EQ(t_at, want);

    // Road texture, bridge texture for the span, road again; nothing else bound on unit 0.
    std::vector<int> binds;
    for (const vec_item& it : cap)
        if (it.kind == vec_item::PASS && it.pass >= VEC_PASS_BIND) {
            // A bind leaves 100000 + 10 x texture + unit: 103640 gives 3640, which is texture 364
            // on unit 0. State tokens stay below 100000 and are passed over.
            const int code = int(it.pass) - VEC_PASS_BIND;
            if (code % 10 == 0) binds.push_back(code / 10);
        }
    const std::vector<int> want_binds = {364, 365, 364, 366, 368};
    std::vector<int> got_binds;
    for (int b : binds)
        if (b >= 364 && b <= 369) got_binds.push_back(b);
    EXPECT_EQ(got_binds, want_binds);

    // The first deck spans 420..440 at 15 m, s 0.25..0.75; sides reach 3 m lower.
    float deck_lo = 1e9f, deck_hi = -1e9f, side_lo = 1e9f;
    std::set<float> deck_s;
    for (const fb_vertex& v : verts_in(cap, vec_item::POLYGON, 419, 441)) {
        if (std::fabs(wy(v) - 15.0f) < 0.01f && v.s > 0.2f && v.s < 0.8f) {
            deck_lo = std::min(deck_lo, wx(v));
            deck_hi = std::max(deck_hi, wx(v));
            deck_s.insert(v.s);
        }
    }
    // From above, heights are read from the depth, which polygon offsets shift. Looking north,
    // height is the window's y instead, so the scene is drawn a second time from the side.
    side_on(440.0f, 10.0f, 0.1f);
    // The x range leaves out the ground nodes at 400 and 460, whose lower heights would otherwise
    // win the minimum.
    for (const vec_item& it : capture(plot_vectors1))
        if (it.kind == vec_item::POLYGON)
            for (const fb_vertex& v : it.v)
                if (wx(v) >= 419.0f && wx(v) <= 441.0f) side_lo = std::min(side_lo, side_y(v));
    EXPECT_NEAR(deck_lo, 420.0f, 0.01f);
    EXPECT_NEAR(deck_hi, 440.0f, 0.01f);
    EXPECT_EQ(deck_s, (std::set<float>{0.25f, 0.75f}));
    EXPECT_NEAR(side_lo, 12.0f, 0.01f);
}

TEST_F(VectorsDraw, OwnCellWithoutDepthTestAndRoadSurfaceUnderAircraft)
{
    // One road across three cells, the aircraft in the middle one.
    std::vector<vec_lin_struct>* cells[3] = {&cell_at(-500, 0).vec_roads, &cell_at(500, 0).vec_roads,
                                             &cell_at(1500, 0).vec_roads};
    line_east(*cells[0], -500.0f, 0.0f, 2);
    line_east(*cells[1], 500.0f, 0.0f, 2);
    line_east(*cells[2], 1500.0f, 0.0f, 2);
    // The aircraft's cell is set apart from its position, so the last case can stand on the road
    // at x 1510 while its cell stays the middle one. That road must then not count.
    flt[0].i = VI;
    flt[0].j = VJ;
    struct Case {
        const char* what;
        double x, z;
        int getting_terrain;
        int want;
    };
    // The roads cover z 0 to 10, so z 5 is on them and z 12 is 2 m off. 7 is the value set before
    // each drawing and must survive wherever no road surface applies.
    const Case cases[] = {
        {"on the road", 510.0, 5.0, 0, 156},
        {"beside it", 510.0, 12.0, 0, 7},
        {"terrain from outside", 510.0, 5.0, 1, 7},
        {"on the road of another cell", 1510.0, 5.0, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.surf_tex = 7;
        flt[0].dob_x = c.x;
        flt[0].dob_z = c.z;
        net.getting_terrain = c.getting_terrain;
        const auto cap = capture(plot_vectors1);
        EXPECT_EQ(env.surf_tex, c.want);
        // Depth test by the road vertices that follow each state call.
        std::map<int, int> depth_at;  // x of a vertex -> depth-test code in force
        // GL state persists, so a vertex belongs to the last state token before it. Later polygons
        // at the same x overwrite earlier ones, which leaves the code of the last one drawn there.
        int depth = 0;
        for (const vec_item& it : cap) {
            if (it.kind == vec_item::PASS && it.pass >= VEC_PASS_STATE && it.pass < VEC_PASS_BIND)
                depth = int(it.pass) - VEC_PASS_STATE;
            if (it.kind == vec_item::POLYGON)
                for (const fb_vertex& v : it.v) depth_at[int(std::lround(wx(v)))] = depth;
        }
        EXPECT_EQ(depth_at[-480], OGL_DEPTH_TEST_ON);
        EXPECT_EQ(depth_at[520], OGL_DEPTH_TEST_OFF);
        EXPECT_EQ(depth_at[1520], OGL_DEPTH_TEST_ON);
    }
}

TEST_F(VectorsDraw, TowersFadeAndThickenWithDistance)
{
    const float nm8 = 8.0f * con.nmtomtrs;
    struct Case {
        const char* what;
        float x;
        float alpha, half;
    };
    // The figures follow alpha = (1 - d / 8 nm) squared and half width = 0.5 + 2.5 x (1 - alpha).
    // At 4 nm that gives 0.25 and 2.375, at 8 nm 0 and 3.
    const Case cases[] = {
        {"at the viewer", 0.0f, 1.0f, 0.5f},
        {"4 nm: alpha a quarter", nm8 / 2, 0.25f, 0.5f + 2.5f * 0.75f},
        {"8 nm", nm8, 0.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // z stays at -0.5, so each case's tower falls in column VJ, and clearing that column for
        // every i removes the one before it.
        for (int i = 0; i < REGN_DIM_I; i++) buc[i][VJ].vec_power.clear();
        cell_at(c.x, -0.5f).vec_power.push_back(vec_node(c.x, -0.5f, 0, 0, 0.0f, 0.0f, -999.0f));
        // Only the camera moves over the tower. ren.view_xyz stays at the origin, so the tower
        // keeps its distance from the viewer.
        top_down(c.x, -0.5f, 0.1f);
        const auto cap = capture(plot_vectors1);
        float zlo = 1e9f, zhi = -1e9f, alpha = -1.0f;
        int polys = 0;
        for (const vec_item& it : cap)
            if (it.kind == vec_item::POLYGON)
                for (const fb_vertex& v : it.v) {
                    zlo = std::min(zlo, wz(v));
                    zhi = std::max(zhi, wz(v));
                    alpha = v.a;
                    polys++;
                }
        ASSERT_GT(polys, 0);
        // Heading 0: the beams' squares span 2 s along z.
        EXPECT_NEAR(zhi - zlo, 2.0f * c.half, 0.01f);
        EXPECT_NEAR(alpha, c.alpha, 0.01f);
    }
}

TEST_F(VectorsDraw, WiresHangBetweenLinkedTowers)
{
    // Tower 0 at (0, -200) heading 10; tower 1 at (300, -200) heading 200,
    // linked to tower 0 of the same cell.
    buc_struct& c = cell_at(0.0f, -200.0f);
    c.vec_power.push_back(vec_node(0, -200, 0, 0, 10.0f, 0, -999.0f));
    vec_lin_struct t1 = vec_node(300, -200, 0, 0, 200.0f, 0, 1.0f);
    // The link names the other tower by cell i, cell j and index within that cell, all held as
    // floats.
    t1.data[9] = float(VI);
    t1.data[10] = float(VJ);
    t1.data[11] = 0.0f;
    c.vec_power.push_back(t1);
    top_down(150.0f, -200.0f, 0.5f);
    struct Case {
        const char* what;
        float li, lj, ln;
        int strips;
    };
    // A damaged link must give no wire at all. NaN needs its own case: ordered comparisons with it
    // are false, and converting it to int is undefined.
    const Case cases[] = {
        {"linked", float(VI), float(VJ), 0, 4},
        {"link outside the grid", 460.0f, float(VJ), 0, 0},
        {"link past the cell's towers", float(VI), float(VJ), 5, 0},
        {"link not a number", std::nanf(""), float(VJ), 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.vec_power[1].data[9] = k.li;
        c.vec_power[1].data[10] = k.lj;
        c.vec_power[1].data[11] = k.ln;
        const auto cap = capture(plot_vectors1);
        std::vector<fb_vertex> line;
        for (const vec_item& it : cap)
            if (it.kind == vec_item::LINE) line.push_back(it.v[0]), line.push_back(it.v[1]);
        // 20 segments a wire.
        EXPECT_EQ(int(line.size()), k.strips * 40);
        // The checks below index into the first wire, which an unlinked tower does not have.
        if (k.strips == 0) continue;
        const float deg = con.degtorad;
        // First wire (-1 x the arm): from tower 1's arm end to tower 0's, whose arm
        // turns by 180 degrees because the headings differ by 190.
        const float ax = 300.0f - 22.0f * std::cos(200.0f * deg), az = -200.0f - 22.0f * std::sin(200.0f * deg);
        const float bx = 0.0f - 22.0f * std::cos(190.0f * deg), bz = -200.0f - 22.0f * std::sin(190.0f * deg);
        EXPECT_NEAR(wx(line.front()), ax, 0.3f);
        EXPECT_NEAR(wz(line.front()), az, 0.3f);
        EXPECT_NEAR(wx(line[39]), bx, 0.3f);
        EXPECT_NEAR(wz(line[39]), bz, 0.3f);
        // Sag: h at the towers, 0.6 h mid-span.
        EXPECT_NEAR(wy(line.front()), 60.0f, 0.05f);
        // Vertices 2k and 2k + 1 bound segment k, so vertex 20 starts segment 10, the middle of
        // the 20.
        EXPECT_NEAR(wy(line[20]), 36.0f, 0.05f);
    }
}

TEST_F(VectorsDraw, TaxiwayLinesRunOnWithinTheirWindow)
{
    line_east(cell_at(0, -300).vec_taxis, 0.0f, -300.0f, 2, -999.0f);
    line_east(cell_at(1000, -300).vec_taxis, 1000.0f, -300.0f, 1, -999.0f);
    line_east(cell_at(5500, -300).vec_taxis, 5500.0f, -300.0f, 1, -999.0f);  // beyond 4000 m
    // The view spans x -1596 to 6596, so the third line would be seen if it were drawn. Its
    // distance from the viewer, still at the origin, is what leaves it out.
    top_down(2500.0f, -300.0f, 8.0f);
    const auto cap = capture(plot_vectors2);
    std::map<int, std::set<float>> t_at;
    for (const vec_item& it : cap)
        if (it.kind == vec_item::POLYGON)
            for (const fb_vertex& v : it.v) t_at[int(std::lround(wx(v) / 10.0f)) * 10].insert(v.t);
    // Unlike on roads, t does not return to 0 after an end node: the first line ends with 2 and
    // the next, in another cell, begins with 3.
    const std::map<int, std::set<float>> want = {
        {0, {0}}, {20, {1}}, {40, {2}}, {1000, {3}}, {1020, {4}}};
    EXPECT_EQ(t_at, want);
}

}  // namespace
