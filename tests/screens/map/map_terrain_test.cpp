// The local map's projection, visible cells and terrain colours, and the
// whole map drawn in feedback mode.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "render/render.h"
#include "screens/map/map_local.h"
#include "tests/platform/btn_harness.h"
#include "tests/screens/map/map_fixture.h"
#include "tests/support/outside_program.h"

// What the textured chart handed the terrain drawing, and the renderer's
// cell range during that call.
struct ter_call_seen {
    int calls = 0;
    float (*xyz)[401][3] = nullptr;
    int dims = 0, all_cells = 0, borders = 0;
    int range[4] = {0, 0, 0, 0};
} ter_seen;

extern "C" {
void __real__Z18terrain_grid_2d_3dPA401_A3_fiii(float (*xyz)[401][3], int dims, int all_cells, int borders);
void __wrap__Z18terrain_grid_2d_3dPA401_A3_fiii(float (*xyz)[401][3], int dims, int all_cells, int borders)
{
    ter_seen.calls++;
    ter_seen.xyz = xyz;
    ter_seen.dims = dims;
    ter_seen.all_cells = all_cells;
    ter_seen.borders = borders;
    ter_seen.range[0] = ren.i1_plot;
    ter_seen.range[1] = ren.j1_plot;
    ter_seen.range[2] = ren.i2_plot;
    ter_seen.range[3] = ren.j2_plot;
    __real__Z18terrain_grid_2d_3dPA401_A3_fiii(xyz, dims, all_cells, borders);
}
}

namespace {

class MapTerrain : public ::testing::Test {
protected:
    void SetUp() override
    {
        map_fixture_grid(0);
        map_fixture_view(16);
        mnw.win_x = 40.0f;
        mnw.win_y = 40.0f;
    }
    void TearDown() override
    {
        map_fixture_grid(0);
        env.planet = 0;
        set_planet_specs(0);
        stg.mapW_tab = 0;
    }
    static void all_wet(int i1, int i2, int j1, int j2)
    {
        for (int i = i1; i <= i2; i++)
            for (int j = j1; j <= j2; j++) landuse[i][j] = 15;
    }
};

TEST_F(MapTerrain, DrawSwitchesByKindAndZoom)
{
    struct Case {
        int kind;
        float zoom;
        bool tex, nav, roa, obj;
    } cases[] = {
        {0, 1.0f, false, true, false, false},
        {1, 50.0f, false, true, false, false},
        {2, 1.5f, false, false, true, false},
        {2, 1.51f, false, true, true, false},
        {2, 4.0f, false, true, true, false},
        {2, 4.01f, false, true, true, true},
        {3, 50.0f, false, false, false, false},
        {4, 4.0f, true, false, true, false},
        {4, 5.0f, true, false, true, true},
        {5, 4.0f, false, false, false, false},
        {5, 4.5f, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.zoom));
        const map_layers m = map_draw_switches(c.kind, c.zoom);
        EXPECT_EQ(m.draw_tex, c.tex);
        EXPECT_EQ(m.draw_nav, c.nav);
        EXPECT_EQ(m.draw_roa, c.roa);
        EXPECT_EQ(m.draw_obj, c.obj);
    }
}

TEST_F(MapTerrain, VisibleCellsFollowTheView)
{
    // zoom 1 with the south-west corner at the lower left: the whole grid
    map_range r = map_project();
    EXPECT_EQ(r.i1, 0);
    EXPECT_EQ(r.j1, 0);
    EXPECT_EQ(r.i2, 449);
    EXPECT_EQ(r.j2, 399);
    EXPECT_NEAR(plotxyz[0][0][0], mnw.win_x + mnw.map_x1_pix, 1e-3f);
    EXPECT_NEAR(plotxyz[0][0][1], mnw.win_y + mnw.map_y1_pix, 1e-3f);
    EXPECT_NEAR(plotxyz[450][400][1], mnw.win_y + mnw.map_y2_pix, 1e-3f);  // the tighter direction fills

    // zoomed in on the middle: one whole cell kept beyond the left and bottom
    // edges, three beyond the right and top
    mnw.map_zoom = 10.0f;
    mnw.map_pix_per_meter *= 10.0f;
    mnw.map_os_x = 1000.0f;
    mnw.map_os_z = 2000.0f;
    r = map_project();
    const float left = mnw.win_x + mnw.map_x1_pix, right = mnw.win_x + mnw.map_x2_pix;
    const float bottom = mnw.win_y + mnw.map_y1_pix, top = mnw.win_y + mnw.map_y2_pix;
    const int j = (r.j1 + r.j2) / 2, i = (r.i1 + r.i2) / 2;
    EXPECT_LT(plotxyz[r.i1 + 1][j][0], left);
    EXPECT_GE(plotxyz[r.i1 + 2][j][0], left);
    EXPECT_GT(plotxyz[r.i2 - 2][j][0], right);
    EXPECT_LE(plotxyz[r.i2 - 3][j][0], right);
    EXPECT_LT(plotxyz[i][r.j1 + 1][1], bottom);
    EXPECT_GE(plotxyz[i][r.j1 + 2][1], bottom);
    EXPECT_GT(plotxyz[i][r.j2 - 2][1], top);
    EXPECT_LE(plotxyz[i][r.j2 - 3][1], top);

    // the region's north-east corner inside the map: the far side at the
    // grid's last cell
    mnw.map_os_x = env.hi_x - 20000.0f;
    mnw.map_os_z = env.lo_z + 20000.0f;
    r = map_project();
    EXPECT_EQ(r.i2, 449);
    EXPECT_EQ(r.j2, 399);
    EXPECT_GT(r.i1, 400);
    EXPECT_GT(r.j1, 350);
}

TEST_F(MapTerrain, MarsGridLeavesTheRestOfTheArraysAlone)
{
    map_fixture_grid(1);
    map_fixture_view(16);
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) plotxyz[i][j][0] = -7.0f;
    const map_range r = map_project();
    EXPECT_EQ(r.i1, 0);
    EXPECT_EQ(r.j1, 0);
    EXPECT_EQ(r.i2, 383);
    EXPECT_EQ(r.j2, 319);
    int touched_outside = 0, untouched_inside = 0;
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) {
            const bool inside = i <= 384 && j <= 320;
            if (!inside && plotxyz[i][j][0] != -7.0f) touched_outside++;
            if (inside && plotxyz[i][j][0] == -7.0f) untouched_inside++;
        }
    EXPECT_EQ(touched_outside, 0);
    EXPECT_EQ(untouched_inside, 0);
}

TEST_F(MapTerrain, WaterLandAndShoreOnTheAirwayCharts)
{
    map_range r = map_project();
    map_paint p = map_cell_paint(0, 100, 100, r);
    EXPECT_EQ(p.how, map_paint::PALETTE);
    EXPECT_EQ(p.palette, 49);  // land

    // a lake of cells 100 ... 110: open water inside, shore at its rim
    all_wet(100, 111, 100, 111);
    EXPECT_EQ(map_cell_paint(1, 105, 105, r).palette, 53);
    EXPECT_EQ(map_cell_paint(1, 100, 105, r).palette, 53);  // its west neighbour touches the lake's vertex
    EXPECT_EQ(map_cell_paint(1, 99, 105, r).palette, 59);
    EXPECT_EQ(map_cell_paint(0, 111, 111, r).palette, 59);
    EXPECT_EQ(map_cell_paint(0, 112, 105, r).palette, 49);

    // the range's first row and column are their own lower neighbours: a wet
    // cell on the range's lower-left edge is open water when the rest of its
    // neighbourhood is wet, whatever lies beyond the range
    r.i1 = r.j1 = 99;
    EXPECT_EQ(map_cell_paint(0, 99, 99, r).palette, 53);
    r.i1 = r.j1 = 0;
    EXPECT_EQ(map_cell_paint(0, 99, 99, r).palette, 59);
}

TEST_F(MapTerrain, WetTestAtTheGridsFarEdgeStaysOnTheGrid)
{
    // Mars: the neighbour beyond the last cell takes the last vertex column,
    // not the column after it (which belongs to no Mars grid)
    map_fixture_grid(1);
    map_fixture_view(16);
    const map_range r = map_project();
    ASSERT_EQ(r.i2, 383);
    ASSERT_EQ(r.j2, 319);
    // water up to the last vertex but one; stale water in the column and
    // row just beyond the grid must not make the edge cells open water
    all_wet(370, 383, 300, 319);
    for (int j = 0; j < REGN_DIM_J; j++) landuse[385][j] = 15;
    for (int i = 0; i < REGN_DIM_I; i++) landuse[i][321] = 15;
    EXPECT_EQ(map_cell_paint(0, 383, 310, r).palette, 59);
    EXPECT_EQ(map_cell_paint(0, 375, 319, r).palette, 59);
    EXPECT_EQ(map_cell_paint(0, 382, 310, r).palette, 53);
    EXPECT_EQ(poly_is_wet_held(384, 310, 384, 320), 0);
    EXPECT_EQ(poly_is_wet(384, 310), 1);  // the unheld test reads the column beyond
    EXPECT_EQ(poly_is_wet_held(500, 310, 384, 320), 0);

    // Earth: the last cell's neighbour stays within the arrays
    map_fixture_grid(0);
    map_fixture_view(16);
    const map_range e = map_project();
    all_wet(440, 450, 390, 400);
    EXPECT_EQ(map_cell_paint(0, 449, 399, e).palette, 53);
}

TEST_F(MapTerrain, ElevationBandsGreysAndSpectrum)
{
    // the cell (225, 200) is centred on the reference point, so its height
    // above the sphere is its corners' height
    auto at = [](float h) {
        for (int i = 225; i <= 226; i++)
            for (int j = 200; j <= 201; j++) planexyz[i][j][1] = h;
    };
    const map_range r = map_project();
    struct Band {
        float ft;
        float rgb[3];
    } bands[] = {
        {999.0f, {212, 226, 175}},
        {1000.0f, {188, 205, 154}},
        {2999.0f, {239, 232, 174}},
        {3000.0f, {241, 222, 136}},
        {5000.0f, {233, 198, 102}},
        {7000.0f, {223, 175, 72}},
        {-50.0f, {212, 226, 175}},
    };
    for (const Band& b : bands) {
        SCOPED_TRACE(b.ft);
        at(b.ft * con.fttomtrs);
        EXPECT_EQ(map_cell_ele(225, 200, 226, 201), b.ft * con.fttomtrs);
        const map_paint p = map_cell_paint(2, 225, 200, r);
        ASSERT_EQ(p.how, map_paint::RGB);
        for (int k = 0; k < 3; k++) EXPECT_FLOAT_EQ(p.rgb[k], b.rgb[k] / 255.0f);
    }
    at(0.0f);
    all_wet(225, 226, 200, 201);
    map_paint p = map_cell_paint(2, 225, 200, r);
    EXPECT_FLOAT_EQ(p.rgb[2], 220.0f / 255.0f);
    EXPECT_FLOAT_EQ(map_cell_paint(3, 225, 200, r).rgb[0], 0.1f);
    EXPECT_FLOAT_EQ(map_cell_paint(3, 100, 100, r).rgb[0], 0.7f);
    p = map_cell_paint(5, 225, 200, r);
    ASSERT_EQ(p.how, map_paint::RGB);
    EXPECT_FLOAT_EQ(p.rgb[1], 0.5f);

    // the spectrum over the vertex heights met, widened by 1 m each way
    for (int i = 0; i <= 450; i++)
        for (int j = 0; j <= 400; j++) planexyz[i][j][1] = float(i);  // 0 ... 450 m
    landuse[225][200] = landuse[225][201] = landuse[226][200] = landuse[226][201] = 1;
    const map_range s = map_project();
    EXPECT_EQ(s.min_elev, -1.0f);
    EXPECT_EQ(s.max_elev, 451.0f);
    // near the reference point the sphere's drop is a few centimetres; far
    // out the cell sinks below the lowest vertex and the spectrum's end holds
    p = map_cell_paint(5, 225, 200, s);
    ASSERT_EQ(p.how, map_paint::SPECTRUM);
    EXPECT_NEAR(map_cell_ele(225, 200, 226, 201), 225.5f, 0.01f);
    EXPECT_NEAR(p.t, (225.5f + 1.0f) / 452.0f, 1e-4f);
    const float x = -75000.0f, z = 55000.0f;  // cell (100, 100)
    EXPECT_NEAR(map_cell_ele(100, 100, 101, 101), 100.5f + (x * x + z * z) / (2.0f * con.planet_rad), 0.5f);
    EXPECT_EQ(map_cell_paint(5, 100, 100, s).t, 1.0f);
}

TEST_F(MapTerrain, CellHeightAgreesWithCartConvert)
{
    // four corners 20 m apart at 500 m above the sphere, placed in the region
    // frame by GeographicLib: near the reference point and 100 km off
    const double lat0 = env.lat_sou + lat_secs_os[0], lon0 = env.lon_wes + lon_secs_os[0];
    for (double off : {0.0, 0.9}) {
        SCOPED_TRACE(off);
        std::string in;
        const double d = 0.0001;
        for (int k = 0; k < 4; k++) {
            char line[128];
            std::snprintf(line, sizeof line, "%.9f %.9f 500\n", lat0 + off + (k & 1) * d, lon0 + off + (k >> 1) * d);
            in += line;
        }
        char cmd[512];
        std::snprintf(cmd, sizeof cmd, "printf '%s' | CartConvert -l %.9f %.9f 0 -e %.3f 0 -p 6", in.c_str(), lat0, lon0,
                      double(con.planet_rad));
        const auto rows = outside_rows(outside_output(cmd));
        ASSERT_GE(rows.size(), 4u) << "CartConvert (geographiclib-tools) did not run";
        const int ci[4][2] = {{10, 10}, {10, 11}, {11, 10}, {11, 11}};
        for (int k = 0; k < 4; k++) {
            ASSERT_EQ(rows[std::size_t(k)].size(), 3u);
            // east, north, up -> x east, y up, z south
            planexyz[ci[k][0]][ci[k][1]][0] = float(rows[std::size_t(k)][0]);
            planexyz[ci[k][0]][ci[k][1]][1] = float(rows[std::size_t(k)][2]);
            planexyz[ci[k][0]][ci[k][1]][2] = float(-rows[std::size_t(k)][1]);
        }
        if (off > 0.0) {
            EXPECT_LT(planexyz[10][10][1], -500.0f);  // well below the reference's horizontal plane
        }
        EXPECT_NEAR(map_cell_ele(10, 10, 11, 11), 500.0f, 1.0f);
    }
}

// The whole map drawn under feedback: the terrain's quads at the projected
// vertices in their paint, the clip and light left as the map sets them,
// the renderer's range given back after the textured kind, and nothing at
// all while no region is loaded.
class MapDrawn : public MapTerrain {
protected:
    void SetUp() override
    {
        map_fixture_grid(0);
        ASSERT_TRUE(btn_setup(1024.0f, 768.0f, 16));  // its palette after the tables
        OGL_default_state();
        map_fixture_view(16);
        // the terrain alone: no aircraft or airport over it
        stg.numacf = 0;
        apt_lcl_max = -1;
        // a few cells: zoomed in on the middle
        mnw.map_zoom = 60.0f;
        mnw.map_os_x = -2000.0f;
        mnw.map_os_z = 1500.0f;
    }
};

TEST_F(MapDrawn, TerrainQuadsAtTheProjectedVertices)
{
    all_wet(0, 225, 0, 400);  // the western half water
    stg.mapW_tab = 0;
    ren.plot_sun_reflect = ren.plot_lan_litemap = ren.sha_or_lit_or_sun = 1;
    const std::vector<fb_prim> got = fb_capture([] { plot_2d_map(0); });
    EXPECT_FLOAT_EQ(mnw.map_pix_per_meter, 60.0f * 686.0f / (env.hi_z - env.lo_z));
    EXPECT_EQ(ren.plot_sun_reflect + ren.plot_lan_litemap + ren.sha_or_lit_or_sun, 0);

    // a cell wholly inside the window shows as its projected corners, in
    // its paint (lit: each channel scaled alike, so red over green tells the
    // palette entry of btn_setup)
    int cells = 0, land = 0, water = 0, shore = 0;
    for (const fb_prim& p : got) {
        if (p.kind != fb_prim::POLYGON) continue;
        // which cell: its first vertex is one of the cell's corners
        for (int i = 220; i <= 232; i++)
            for (int j = 195; j <= 206; j++) {
                const float* c = plotxyz[i][j];
                const float* o = plotxyz[i + 1][j + 1];
                bool all = true;
                for (const fb_vertex& v : p.v) {
                    const bool on_x = std::fabs(v.x - c[0]) < 0.01f || std::fabs(v.x - o[0]) < 0.01f;
                    const bool on_y = std::fabs(v.y - c[1]) < 0.01f || std::fabs(v.y - o[1]) < 0.01f;
                    all = all && on_x && on_y;
                }
                if (!all) continue;
                cells++;
                const int col = int(std::lround(50.0f * p.v[0].r / p.v[0].g));
                const int want = map_cell_paint(0, i, j, map_range{0, 0, 449, 399, 0, 0}).palette;
                EXPECT_EQ(col, want) << i << "," << j;
                land += col == 49;
                water += col == 53;
                shore += col == 59;
            }
    }
    EXPECT_GT(cells, 20);
    EXPECT_GT(land, 0);
    EXPECT_GT(water, 0);
    EXPECT_GT(shore, 0);
    GLfloat pos[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, pos);
    EXPECT_FLOAT_EQ(pos[0], -0.55f);
    EXPECT_FLOAT_EQ(pos[3], 0.0f);
}

TEST_F(MapDrawn, ChartWaterIsBlueOverGreyLand)
{
    CON_init_tables();  // the program's own palette, not the harness's
    all_wet(0, 225, 0, 400);
    for (int kind : {0, 1}) {
        stg.mapW_tab = kind;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        plot_2d_map(0);
        glFinish();
        struct Case {
            int i, j;
            const char* what;
        };
        // cell 225 touches the dry column 226; cell 227 lies inland
        const Case cases[] = {{222, 200, "open water"}, {225, 201, "shore"}, {227, 200, "land"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " " << c.what);
            const float x = 0.5f * (plotxyz[c.i][c.j][0] + plotxyz[c.i + 1][c.j + 1][0]);
            const float y = 0.5f * (plotxyz[c.i][c.j][1] + plotxyz[c.i + 1][c.j + 1][1]);
            unsigned char px[3];
            gl_test_pixel((int)x, (int)y, px);
            const int r = px[0], g = px[1], b = px[2];
            if (c.i == 227) {
                EXPECT_GT(r, 60);
                EXPECT_LE(std::abs(r - g), 8);
                EXPECT_LE(std::abs(g - b), 8);
            } else {
                EXPECT_GT(b, r + 60);
                EXPECT_GT(b, g + 60);
            }
        }
    }
}

TEST_F(MapDrawn, FixedColoursAreLitLikeThePalette)
{
    // kind 3: two greys, lit by light 0 (ambient 0.5, diffuse 0.5 from the
    // north-west above) on normals straight up
    all_wet(0, 225, 0, 400);
    stg.mapW_tab = 3;
    const std::vector<fb_prim> got = fb_capture([] { plot_2d_map(0); });
    const float lit = 0.5f + 0.5f / std::sqrt(3.0f);
    int dark = 0, light = 0;
    for (const fb_prim& p : got) {
        if (p.kind != fb_prim::POLYGON) continue;
        const fb_vertex& v = p.v[0];
        if (btn_color_index(v.r, v.g, v.b) == 66) continue;  // the scale's digits over the terrain
        EXPECT_FLOAT_EQ(v.r, v.g);
        EXPECT_FLOAT_EQ(v.g, v.b);
        dark += std::fabs(v.r - 0.1f * lit) < 0.01f;
        light += std::fabs(v.r - 0.7f * lit) < 0.01f;
    }
    EXPECT_GT(dark, 0);
    EXPECT_GT(light, 0);
}

TEST_F(MapDrawn, TexturedKindDrawsTheVisibleCellsAndGivesTheRangeBack)
{
    stg.mapW_tab = 4;
    ren.i1_plot = 3;
    ren.j1_plot = 4;
    ren.i2_plot = 5;
    ren.j2_plot = 6;
    for (int borders : {0, 1}) {
        ter_seen = {};
        fb_capture([&] { plot_2d_map(borders); });
        // the visible cells, top-down, every one of them, during the call only
        const map_range r = map_project();
        ASSERT_EQ(ter_seen.calls, 1);
        EXPECT_EQ(ter_seen.xyz, plotxyz);
        EXPECT_EQ(ter_seen.dims, 2);
        EXPECT_EQ(ter_seen.all_cells, 1);
        EXPECT_EQ(ter_seen.borders, borders);
        EXPECT_EQ(ter_seen.range[0], r.i1);
        EXPECT_EQ(ter_seen.range[1], r.j1);
        EXPECT_EQ(ter_seen.range[2], r.i2);
        EXPECT_EQ(ter_seen.range[3], r.j2);
    }
    EXPECT_EQ(ren.i1_plot, 3);
    EXPECT_EQ(ren.j1_plot, 4);
    EXPECT_EQ(ren.i2_plot, 5);
    EXPECT_EQ(ren.j2_plot, 6);
}

TEST_F(MapDrawn, NoRegionNoMap)
{
    for (int kind = 0; kind <= 5; kind++) {
        SCOPED_TRACE(kind);
        stg.mapW_tab = kind;
        env.hi_x = env.lo_x;
        mnw.map_pix_per_meter = 0.25f;
        ren.plot_sun_reflect = 1;
        const std::vector<fb_prim> got = fb_capture([] { plot_2d_map(0); });
        EXPECT_TRUE(got.empty());
        EXPECT_EQ(mnw.map_pix_per_meter, 0.25f);
        EXPECT_EQ(ren.plot_sun_reflect, 0);
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    }
}

}  // namespace

// Window 17 draws every cell of the region in 3-D, Mars's smaller grid
// too, and gives the renderer's cell range back.
TEST_F(MapDrawn, RegionViewDrawsTheWholeGridOfEachPlanet)
{
    struct Case {
        int planet, i2, j2;
    } cases[] = {{0, 449, 399}, {1, 383, 319}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planet);
        map_fixture_grid(c.planet);
        mnw.win_dx = 1020.0f;
        mnw.win_dy = 760.0f;
        ren.i1_plot = 3;
        ren.j1_plot = 4;
        ren.i2_plot = 5;
        ren.j2_plot = 6;
        ter_seen = {};
        manage_thr();
        ASSERT_EQ(ter_seen.calls, 1);
        EXPECT_EQ(ter_seen.xyz, planexyz);
        EXPECT_EQ(ter_seen.dims, 3);
        EXPECT_EQ(ter_seen.all_cells, 1);
        EXPECT_EQ(ter_seen.borders, 0);
        EXPECT_EQ(ter_seen.range[0], 0);
        EXPECT_EQ(ter_seen.range[1], 0);
        EXPECT_EQ(ter_seen.range[2], c.i2);
        EXPECT_EQ(ter_seen.range[3], c.j2);
        EXPECT_EQ(ren.i1_plot, 3);
        EXPECT_EQ(ren.j1_plot, 4);
        EXPECT_EQ(ren.i2_plot, 5);
        EXPECT_EQ(ren.j2_plot, 6);
    }
}
