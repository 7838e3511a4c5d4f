// The local map's layers over the terrain as drawn (feedback mode): their
// colours by chart kind, which airports, runway lines, navaids, airways,
// ships and fires show where, the scenery lines' strips and alpha, the
// aircraft's colours and the distance scale's steps.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "records/rec_atm.h"
#include "records/rec_flight.h"
#include "records/rec_msc.h"
#include "records/rec_scn.h"
#include "screens/map/map_local.h"
#include "tests/platform/btn_harness.h"
#include "tests/screens/map/map_fixture.h"

namespace {

// Atlas cells (texels) of the symbols counted here.
struct cell {
    // Texel bounds in the order cut_from() takes them: s from s1 to s2, then t from t1 to t2. The
    // symbols sit close together, with only four texels between apt_icon (s up to 392) and gs_cell
    // (s from 396).
    int s1, s2, t1, t2;
};
const cell apt_icon = {378, 392, 238, 254};   // icon 98
const cell obj_icon = {396, 410, 220, 236};   // icon 3
const cell ndb_cell = {378, 392, 256, 272};   // navaid 2
const cell gs_cell = {396, 410, 238, 254};    // glide slope, localizer
const cell mkr_cell = {396, 410, 256, 272};   // markers
const cell fire_icon = {450, 464, 220, 236};  // icon 104

// Symbols cut from cell c (untextured fills keep a texel of their own).
std::vector<btn_box> cut(const btn_frame& f, const cell& c)
{
    std::vector<btn_box> out;
    // The width test is in texels, not pixels: a symbol cut 14 texels wide passes at any drawn
    // size, while a fill spanning one texel or less is dropped.
    for (const btn_box& b : f.cut_from(c.s1, c.s2, c.t1, c.t2))
        if (b.s1 - b.s0 > 1.0f) out.push_back(b);
    return out;
}

// The layers read global records, so each test fills those records, draws one layer into a
// btn_frame and inspects the boxes and lines caught there. SetUp gives every test empty lists and
// window 16, and TearDown clears what the tests put into the globals.
class MapOverlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        map_fixture_grid(0);
        // A failed assertion here ends SetUp, and GoogleTest then skips the test body, so no test
        // draws without a context.
        ASSERT_TRUE(btn_setup(1024.0f, 768.0f, 16));
        map_fixture_view(16);
        env.mag_var = 0.0f;
        vec_apt.clear();
        vec_nav.clear();
        vec_awy.clear();
        // apt_lcl_max is the index of the last entry, not a count, so -1 means an empty list.
        apt_lcl_max = -1;
        msc.plt_apt_wrl = -1;
        stg.numacf = 1;
        stg.cus_acf_to_place = 0;
    }
    void TearDown() override
    {
        vec_apt.clear();
        vec_nav.clear();
        vec_awy.clear();
        // Models, scenery cells, the fire flag and the ships are reset only here, so a test that
        // fills them relies on this to keep them out of the next one.
        vec_mod.clear();
        apt_lcl_max = -1;
        for (auto& col : buc)
            for (auto& b : col) b = buc_struct{};
        scn.fire_avail = 0;
        // Far beyond any region, so ships placed by one test stay invisible in the others.
        for (int s = 0; s < 6; s++) env.boat_x[s] = env.boat_z[s] = 1e9f;
    }
    // Latitude and longitude of local point (x, z).
    static void latlon(float x, float z, float* lat, float* lon)
    {
        double la, lo, el;
        // The conversion works in doubles but the records hold floats, so positions come back
        // slightly rounded; the tests compare pixels with tolerances for this reason.
        xdob_latlonel_with_xyz(&la, &lo, &el, x, 0.0, z);
        *lat = (float)la;
        *lon = (float)lo;
    }
    // An airport of the local list at local (x, z) with one runway per
    // heading (names "09", or "x1" for a taxiway row).
    static int airport(float x, float z, char tower, std::vector<std::pair<const char*, float>> rwys)
    {
        // All runways of the airport share the one point (x, z), so the expected symbol position
        // does not depend on which runway supplies it.
        vec_apt_struct a = zero_apt;
        a.atc_twr = tower;
        a.apt_name = "A";
        for (const auto& r : rwys) {
            vec_rwy_struct w = zero_rwy;
            latlon(x, z, &w.lat, &w.lon);
            std::snprintf(w.num_str, sizeof w.num_str, "%s", r.first);
            w.psi_true = r.second;
            w.len = 1000.0f;
            w.width = 30.0f;
            a.rwy.push_back(w);
        }
        vec_apt.push_back(a);
        const int wrl = (int)vec_apt.size() - 1;
        // The local list holds indices into vec_apt. The returned index is also the one
        // msc.plt_apt_wrl takes to select the airport.
        apt_lcl_to_wrl[++apt_lcl_max] = wrl;
        return wrl;
    }
    // inreg is set by hand and not worked out from the position, so a test can mark a navaid near
    // the middle as outside the region.
    static int navaid(float x, float z, int type, char inreg = 1)
    {
        vec_nav_struct n = zero_nav;
        n.type = type;
        latlon(x, z, &n.lat, &n.lon);
        std::snprintf(n.nav_id, sizeof n.nav_id, "N");
        n.inreg = inreg;
        vec_nav.push_back(n);
        return (int)vec_nav.size() - 1;
    }
    static map_layers layers(int kind)
    {
        // Reads the current zoom, and map_project() then supplies the range of visible cells.
        // Zoom, scale and view corner must therefore be set before this call.
        map_layers m = map_draw_switches(kind, mnw.map_zoom);
        m.range = map_project();
        return m;
    }
    template <class F>
    static btn_frame draw(F f)
    {
        return btn_draw([&] {
            f();
            return 0;
        });
    }
};

TEST_F(MapOverlay, LayerColoursFollowTheChartKind)
{
    // Chart kind, then the expected palette index for airports, navaids and objects. Kind 2, for
    // example, gives 60, 59 and 64.
    struct Case {
        int kind, apt, nav, obs;
    } cases[] = {{0, 59, 66, 66}, {1, 59, 66, 66}, {2, 60, 59, 64}, {3, 61, 61, 61}, {4, 43, 55, 49}, {5, 66, 66, 66}};
    // The order matters: the boxes come back in list order, so the airport without a tower is
    // apts[0] and the towered one apts[1].
    airport(-3000.0f, 2000.0f, 0, {{"09", 90.0f}});
    airport(3000.0f, 2000.0f, 1, {{"18", 180.0f}});
    navaid(0.0f, -4000.0f, NAV_NDB);
    vec_mod.push_back(zero_mod);
    vec_mod[0].mod_type = 3;
    buc[225][200].vec_ins.push_back({0, {1000.0f, 0.0f, 0.0f, 0.0f}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        mnw.map_zoom = 1.0f;
        const map_layer_colors got = map_colors_of_kind(c.kind);
        EXPECT_EQ(got.apt, c.apt);
        EXPECT_EQ(got.nav, c.nav);
        EXPECT_EQ(got.obs, c.obs);
        const btn_frame f = draw([&] {
            const map_layers m = map_draw_switches(c.kind, mnw.map_zoom);  // no cell range needed
            map_layer_airports(m);
            map_layer_navaids(m);
        });
        const std::vector<btn_box> apts = cut(f, apt_icon);
        ASSERT_EQ(apts.size(), 2u);
        EXPECT_EQ(apts[0].color, c.apt);
        EXPECT_EQ(apts[1].color, 64);  // towered, on every kind
        const std::vector<btn_box> ndb = cut(f, ndb_cell);
        ASSERT_EQ(ndb.size(), 1u);
        EXPECT_EQ(ndb[0].color, c.nav);
        // objects: over the visible cells, at zoom 5 (their own switch)
        mnw.map_zoom = 5.0f;
        // Zoom and scale are separate fields, so the scale has to follow the zoom by hand. The
        // corner set next is the lower left of the view, which puts the object 3000 m right of it
        // and 2000 m above it.
        mnw.map_pix_per_meter *= 5.0f;
        mnw.map_os_x = -2000.0f;
        mnw.map_os_z = 2000.0f;
        const btn_frame o = draw([&] { map_layer_objects(layers(c.kind)); });
        const std::vector<btn_box> objs = cut(o, obj_icon);
        ASSERT_EQ(objs.size(), 1u);
        EXPECT_EQ(objs[0].color, c.obs);
        // Restores the view for the next kind; without it the second pass would multiply the scale
        // by 5 again, to 25 times.
        map_fixture_view(16);
    }
}

TEST_F(MapOverlay, AirportsWithoutAPointAndEmptyListsDrawNothing)
{
    // no airport in the region
    EXPECT_TRUE(draw([] { map_layer_airports(layers(0)); }).boxes.empty());
    // an airport without runways, and a stale index past the database
    airport(0.0f, 0.0f, 0, {});
    apt_lcl_to_wrl[++apt_lcl_max] = 57;
    // The airport without runways is also the selected one, in a window that draws runway lines,
    // so both the symbol and the line path meet an airport with no point.
    msc.plt_apt_wrl = 0;
    mnw.top_win = 23;
    const btn_frame f = draw([] { map_layer_airports(layers(0)); });
    EXPECT_TRUE(f.boxes.empty());
    EXPECT_TRUE(f.lines.empty());
    float x, z;
    // Three ways to have no point: an airport with no runway, an index past the end, and the -1
    // that stands for no airport.
    EXPECT_FALSE(map_airport_point(0, &x, &z));
    EXPECT_FALSE(map_airport_point(57, &x, &z));
    EXPECT_FALSE(map_airport_point(-1, &x, &z));
}

TEST_F(MapOverlay, RunwayLinesOnlyForTheSelectedAirportInTheProfileWindows)
{
    // Three rows but two expected lines: the taxiway row "x1" must not get one. This airport has
    // index 0 and the next one index 1, which the case table uses directly.
    const int sel = airport(0.0f, 0.0f, 1, {{"09", 90.0f}, {"18", 180.0f}, {"x1", 45.0f}});
    airport(5000.0f, 5000.0f, 0, {{"09", 90.0f}});
    const float px = map_px(0.0f), py = map_py(0.0f);
    // Half the length of a runway line in pixels: 10 nm to each side of the runway's point, so the
    // full line is 2 d.
    const float d = 10.0f * con.nmtomtrs * mnw.map_pix_per_meter;
    struct Case {
        int win, selected;
        size_t lines;
    } cases[] = {{16, sel, 0}, {19, sel, 2}, {23, sel, 2}, {23, 1, 1}, {23, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        mnw.top_win = c.win;
        msc.plt_apt_wrl = c.selected;
        const btn_frame f = draw([] { map_layer_airports(layers(2)); });
        ASSERT_EQ(f.lines.size(), c.lines);
        // The checks below fit only the first airport, whose two lines run east and north; for the
        // other one the count is enough.
        if (c.selected != sel || c.lines == 0) continue;
        // 20 nm through the runway's point along its true heading, in the
        // airport colour of the kind (not the tower's), at half alpha
        const btn_line& east = f.lines[0];
        EXPECT_EQ(east.color, 60);
        EXPECT_NEAR(east.alpha, 0.5f, 1e-3f);
        EXPECT_NEAR(std::fabs(east.x1 - east.x0), 2.0f * d, 0.5f);
        // The half pixel with a tolerance of 0.6 accepts a line on the pixel's edge as well as one
        // through its centre.
        EXPECT_NEAR(east.y0, py + 0.5f, 0.6f);
        EXPECT_NEAR((east.x0 + east.x1) * 0.5f, px + 0.5f, 0.6f);
        const btn_line& north = f.lines[1];
        EXPECT_NEAR(std::fabs(north.y1 - north.y0), 2.0f * d, 0.5f);
        EXPECT_NEAR(north.x0, px + 0.5f, 0.6f);
    }
}

TEST_F(MapOverlay, NavaidTypesByWindowAndRegion)
{
    navaid(-8000.0f, 0.0f, NAV_NDB);
    navaid(-4000.0f, 0.0f, NAV_DME);
    navaid(0.0f, 0.0f, NAV_GS);
    navaid(4000.0f, 0.0f, NAV_OM);
    // The inreg flag decides, not the distance: the first NDB is just as far from the middle and
    // is drawn. If this one, or the DME, used the NDB cell too, the count would be 2 and not 1.
    navaid(8000.0f, 0.0f, NAV_NDB, 0);  // outside the region
    struct Case {
        int win;
        size_t gs, mkr;
    } cases[] = {{16, 0, 0}, {19, 0, 0}, {23, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        mnw.top_win = c.win;
        const btn_frame f = draw([] { map_layer_navaids(layers(0)); });
        EXPECT_EQ(cut(f, ndb_cell).size(), 1u);
        EXPECT_EQ(cut(f, gs_cell).size(), c.gs);
        EXPECT_EQ(cut(f, mkr_cell).size(), c.mkr);
    }
}

TEST_F(MapOverlay, AirwaysByKindWithNamePlatesAboveZoomTwo)
{
    // Both ends lie on z = 0. Kind 0 shows the airways with lohi 1 and kind 1 those with lohi 2,
    // while V9 has inreg 0 and appears on neither.
    auto awy = [&](float x0, float x1, const char* name, char lohi, char inreg) {
        vec_awy_struct a = zero_awy;
        latlon(x0, 0.0f, &a.lat[0], &a.lon[0]);
        latlon(x1, 0.0f, &a.lat[1], &a.lon[1]);
        a.awy_name = name;
        a.lohi = lohi;
        a.inreg = inreg;
        vec_awy.push_back(a);
    };
    awy(-10000.0f, 0.0f, "V23", 1, 1);
    awy(0.0f, 10000.0f, "", 1, 1);
    awy(-5000.0f, 5000.0f, "J5", 2, 1);
    awy(-5000.0f, 5000.0f, "V9", 1, 0);
    struct Case {
        int kind;
        float zoom;
        // The zoom limit for plates is exclusive: 2.0 gives none, 2.5 gives one per line.
        size_t lines, plates;
    } cases[] = {{0, 1.0f, 2, 0}, {0, 2.0f, 2, 0}, {0, 2.5f, 2, 2}, {1, 2.5f, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.zoom);
        mnw.map_zoom = c.zoom;
        // At zoom 1 the region's z extent covers 686 pixels, and the scale grows in proportion to
        // the zoom.
        mnw.map_pix_per_meter = c.zoom * 686.0f / (env.hi_z - env.lo_z);
        mnw.map_os_x = -20000.0f;
        mnw.map_os_z = 15000.0f;
        const btn_frame f = draw([&] { map_layer_airways(layers(c.kind)); });
        ASSERT_EQ(f.lines.size(), c.lines);
        for (const btn_line& l : f.lines) {
            EXPECT_EQ(l.color, 64);
            EXPECT_NEAR(l.alpha, 0.2f, 1e-3f);
        }
        // The airway lines have colour 64 too, but they are kept in f.lines, so this picks out the
        // plates alone.
        std::vector<btn_box> plates;
        for (const btn_box& b : f.elements())
            if (b.color == 64) plates.push_back(b);
        ASSERT_EQ(plates.size(), c.plates);
        if (c.kind == 0 && c.plates == 2) {
            EXPECT_NEAR(plates[0].x1 - plates[0].x0, 2.0f * 9.0f + 2.0f, 1e-3f);  // "V23"
            // An airway without a name still gets a plate, 2 pixels wide against 20 for three
            // characters, and adds nothing to the text.
            EXPECT_NEAR(plates[1].x1 - plates[1].x0, 2.0f, 1e-3f);                // no name
            EXPECT_NEAR(plates[0].y1 - plates[0].y0, 9.0f, 1e-3f);
            EXPECT_EQ(f.text(), "V23");
        }
        if (c.kind == 1 && c.plates == 1) {
            EXPECT_EQ(f.text(), "J5");
        }
    }
}

TEST_F(MapOverlay, ShipsInsideTheRegionAndTheFireOnlyWhenDryAndWarm)
{
    for (int s = 0; s < 6; s++) {
        // Each slot has its own x, 1000 m apart, so the positions drawn show which slots were
        // used: the gap at -2000 is slot 2.
        env.boat_x[s] = -1000.0f * (float)s;
        env.boat_z[s] = 0.0f;
    }
    env.boat_x[4] = env.hi_x + 10.0f;  // slot 4 out of the region
    const btn_frame f = draw([] { map_layer_boats(layers(0)); });
    // the carrier, the frigate and slot 3; slots 2 and 5 never, 4 outside
    ASSERT_EQ(f.elements().size(), 3u);
    const float want_x[3] = {map_px(0.0f), map_px(-1000.0f), map_px(-3000.0f)};
    for (int k = 0; k < 3; k++) {
        EXPECT_NEAR((f.elements()[k].x0 + f.elements()[k].x1) * 0.5f, want_x[k], 0.01f) << k;
        EXPECT_EQ(f.elements()[k].color, 43);
    }

    scn.fire_avail = 1;
    scn.firexyz[0][0] = env.hi_x + 5000.0f;  // no region test for the fire
    scn.firexyz[0][2] = 0.0f;
    struct Case {
        float temp, rain;
        // Freezing point itself already counts as too cold: 0 degrees gives no fire even without
        // rain.
        size_t fires;
    } cases[] = {{15.0f, 0.0f, 1}, {0.0f, 0.0f, 0}, {15.0f, 0.2f, 0}};
    for (const Case& c : cases) {
        con.sl_T_cel = c.temp;
        atm.rain_set = c.rain;
        EXPECT_EQ(cut(draw([] { map_layer_fire(layers(0)); }), fire_icon).size(), c.fires) << c.temp << " " << c.rain;
    }
    // Warm and dry again, so only the cleared flag can explain the missing symbol. TearDown leaves
    // temperature and rain alone, so this also restores them for later tests.
    scn.fire_avail = 0;
    con.sl_T_cel = 15.0f;
    atm.rain_set = 0.0f;
    EXPECT_EQ(cut(draw([] { map_layer_fire(layers(0)); }), fire_icon).size(), 0u);
}

TEST_F(MapOverlay, SceneryLinesAsStripsThroughTheMiddlesInTheirColours)
{
    // Builds a box whose middle is (x, z): the x bounds are 10 m to each side and the z bounds 20
    // m. A -999 in data[8] ends the strip at this element.
    auto seg = [](float x, float z, bool last) {
        vec_lin_struct l{};
        l.data[0] = x - 10.0f;
        l.data[3] = x + 10.0f;
        l.data[2] = z - 20.0f;
        l.data[5] = z + 20.0f;
        l.data[8] = last ? -999.0f : 0.0f;
        return l;
    };
    // a road of two strips (3 and 2 vertices), a river of one segment
    buc[225][200].vec_roads = {seg(0, 0, false), seg(600, 0, false), seg(1200, 0, true), seg(0, 500, false),
                               seg(600, 500, true)};
    // Neither element carries the end mark, so the strip ends with the list and gives one segment.
    buc[226][200].vec_river = {seg(0, 1000, false), seg(600, 1000, false)};
    // The cell decides what is drawn: these rails would add a fifth line if cells outside the
    // range were visited.
    buc[0][0].vec_rails = {seg(-10000, 0, false), seg(-9000, 0, false)};  // outside the visible cells
    mnw.map_os_x = -2000.0f;
    mnw.map_os_z = 1500.0f;  // the middle cells at the lower left
    struct Case {
        // The values fit a straight rise of 0.5 + (zoom - 1) / 6 held at 1: zoom 2.5 gives 0.5 +
        // 0.25 = 0.75, and from zoom 4 on the lines are opaque.
        float zoom, alpha;
    } cases[] = {{1.0f, 0.5f}, {2.5f, 0.75f}, {4.0f, 1.0f}, {50.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        mnw.map_zoom = c.zoom;
        mnw.map_pix_per_meter = c.zoom * 686.0f / (env.hi_z - env.lo_z);
        const map_layers m = layers(2);
        ASSERT_GT(m.range.i1, 0);
        const btn_frame f = draw([&] { map_layer_lines(m); });
        ASSERT_EQ(f.lines.size(), 4u);  // 2 + 1 road segments, 1 river segment
        EXPECT_EQ(f.lines[0].color, 43);
        // Roads come before rivers in the frame, so the river segment is the last of the four.
        EXPECT_EQ(f.lines[3].color, 53);
        for (const btn_line& l : f.lines) EXPECT_NEAR(l.alpha, c.alpha, 1e-3f);
        EXPECT_NEAR(f.lines[0].x0, map_px(0.0f), 0.01f);
        EXPECT_NEAR(f.lines[0].y0, map_py(0.0f), 0.01f);
        EXPECT_NEAR(f.lines[1].x1, map_px(1200.0f), 0.01f);
        EXPECT_NEAR(f.lines[2].y0, map_py(500.0f), 0.01f);  // the second strip starts anew
    }
}

TEST_F(MapOverlay, AircraftColoursAndTheScaleSteps)
{
    stg.numacf = 4;
    stg.cus_acf_to_place = 2;
    for (int k = 0; k < 4; k++) {
        flt[k].dob_x = 1000.0f * (float)k;
        flt[k].dob_z = 0.0f;
        flt[k].psi = 0.0f;
    }
    const btn_frame a = draw([] { map_layer_aircraft(layers(0)); });
    ASSERT_EQ(a.elements().size(), 4u);
    // Index 0 is the user's aircraft, index 2 the one chosen for placing, and the other two share
    // the plain colour.
    const int want[4] = {70, 52, 71, 52};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(a.elements()[k].color, want[k]) << k;
        EXPECT_NEAR((a.elements()[k].x0 + a.elements()[k].x1) * 0.5f, map_px(1000.0f * (float)k), 0.01f);
    }
    stg.cus_acf_to_place = 0;  // the user's aircraft keeps its own colour
    EXPECT_EQ(draw([] { map_layer_aircraft(layers(0)); }).elements()[0].color, 70);

    struct Case {
        float zoom;
        // The steps fit 10 / zoom cut to a whole number, but at least 1: 10 / 2.5 is 4, 10 / 5.01
        // falls just under 2 and gives 1, and 40 would give 0 without the lower limit.
        int step;
    } cases[] = {{1.0f, 10}, {2.5f, 4}, {5.0f, 2}, {5.01f, 1}, {10.0f, 1}, {40.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        mnw.map_zoom = c.zoom;
        // the step comes from the zoom, the spacing from the scale: a small
        // scale keeps every tick inside the window
        mnw.map_pix_per_meter = 0.0005f;
        const btn_frame f = draw([] { map_layer_scale(layers(0)); });
        int bottom = 0, left = 0;
        // If no bottom tick is found this stays NaN, and the position check at the end fails
        // instead of passing by chance.
        float first_x = NAN;
        for (const btn_line& l : f.lines) {
            EXPECT_EQ(l.color, 66);
            // Ticks are told from the other lines by being exactly upright and 5 pixels long;
            // those on the left edge are level and 5 pixels long.
            if (std::fabs(l.y1 - l.y0 - 5.0f) < 0.01f && l.x0 == l.x1) {
                if (bottom++ == 0) first_x = l.x0;
            }
            if (std::fabs(l.x1 - l.x0 - 5.0f) < 0.01f && l.y0 == l.y1) left++;
        }
        // Whole division counts the multiples of the step below 180 nm: step 10 gives 17 ticks, at
        // 10 to 170, and step 4 gives 44. The left edge stops below 120 nm, so step 10 gives 11
        // there.
        EXPECT_EQ(bottom, 179 / c.step);
        EXPECT_EQ(left, 119 / c.step);
        // At this scale one nautical mile is 0.926 pixels, so with step 10 the first tick stands
        // at 15.5 + 9.26 = 24.76.
        EXPECT_NEAR(first_x, 15.5f + (float)c.step * con.nmtomtrs * mnw.map_pix_per_meter, 0.02f);
    }
}

}  // namespace
