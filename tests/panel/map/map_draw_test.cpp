// The moving map drawn: power and failure, the pictures of each mode, the
// symbol batch with its labels, the route legs, traffic with its alert,
// the pointers and heading read-out, the supplement map and the layer
// buttons.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/map/map_local.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/panel/map/map_test_support.h"
#include "world/world.h"

namespace {

// The fixture map (type 185 at (500, 400)) has its origin, the aircraft
// symbol, at (500, 397): shifted up 47 and down 50 to the rose centre.
constexpr float OX = 500.0f, OY = 397.0f;

class MovingMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!mt_fresh(185)) GTEST_SKIP() << "no display";
    }
    // Puts an airport, an NDB, a VOR and a fix 5 nm out in the local lists.
    static void some_items()
    {
        double la, lo;
        mt_offset_latlon(5, 0, &la, &lo);
        apt_lcl_to_wrl[0] = mt_airport(la, lo, "KAAA");
        apt_lcl_max = 0;
        mt_offset_latlon(5, 90, &la, &lo);
        ndb_lcl_to_wrl[0] = mt_navaid(2, la, lo, "NB");
        ndb_lcl_max = 0;
        mt_offset_latlon(5, 180, &la, &lo);
        vor_lcl_to_wrl[0] = mt_navaid(3, la, lo, "VVV");
        vor_lcl_max = 0;
        mt_offset_latlon(5, 270, &la, &lo);
        fix_lcl_to_wrl[0] = mt_fix(la, lo, "FIXXY");
        fix_lcl_max = 0;
    }
    static void route(int first, int last)
    {
        for (int e = first; e <= last; e++) {
            double la, lo;
            mt_offset_latlon(2.0 + e % 5, 45.0 * (e % 8), &la, &lo);
            nav.fms_lat[e] = (float)la;
            nav.fms_lon[e] = (float)lo;
        }
    }
    static int radar_calls() { return (int)panel_calls.named("radar_tex_plot").size(); }
};

float norm180(float a)
{
    while (a > 180.0f) a -= 360.0f;
    while (a <= -180.0f) a += 360.0f;
    return a;
}

// Frames of the overlay quads of height h, in drawing order.
std::vector<int> frames(const mt_draw& d, float h)
{
    std::vector<int> out;
    for (const pt_quad& q : mt_layer(d, h)) out.push_back(q.frame);
    return out;
}

TEST_F(MovingMap, NothingWithoutAvionicsPowerOrWithTheDisplayFailed)
{
    some_items();
    route(0, 3);
    ASSERT_FALSE(mt_map().boxes.empty());
    const int before = radar_calls();
    struct Case {
        int avionics, battery, fail;
    } cases[] = {{0, 1, 0}, {1, 0, 0}, {1, 1, 6}};
    for (const Case& c : cases) {
        stg.avionics = c.avionics;
        stg.battery = c.battery;
        flt[0].fail_stat[8] = (char)c.fail;
        const mt_draw d = mt_map();
        EXPECT_TRUE(d.boxes.empty() && d.lines.empty()) << c.avionics << c.battery << c.fail;
        EXPECT_FLOAT_EQ(mnw.win_y, 400.0f) << "the slot stays where it is";
    }
    EXPECT_EQ(radar_calls(), before);
    flt[0].fail_stat[8] = 5;  // coming, not yet failed
    stg.avionics = stg.battery = 1;
    EXPECT_FALSE(mt_map().boxes.empty());
}

TEST_F(MovingMap, EachModeDrawsItsBackgroundRosePointersAndForeground)
{
    some_items();
    route(0, 2);
    struct Case {
        int mode, hsi;
        std::vector<int> back, rose;
        bool pointers, fore, symbols, route, weather;
    } cases[] = {
        {2, 0, {0}, {0}, true, true, true, true, true},
        {4, 0, {2}, {}, false, false, true, true, true},
        {1, 1, {1}, {1}, true, true, false, false, false},
        {0, 1, {1}, {1}, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        nav.map_mode = c.mode;
        nav.map_mode_is_HSI = c.hsi;
        const int radar = radar_calls();
        const mt_draw d = mt_map();
        const std::string at = "mode " + std::to_string(c.mode) + " HSI " + std::to_string(c.hsi);
        EXPECT_EQ(frames(d, MT_L1_H), c.back) << at;
        EXPECT_EQ(frames(d, MT_L2_H), c.rose) << at;
        EXPECT_EQ(!mt_layer(d, 512.0f).empty(), c.pointers) << at;
        EXPECT_EQ(frames(d, MT_L4_H), c.fore ? std::vector<int>{c.hsi ? 3 : (c.mode == 2 ? 0 : 1)}
                                             : std::vector<int>{})
            << at;
        EXPECT_EQ(mt_sized(d, 6, 12).size(), c.fore ? 3u : 0u) << at << ": heading digits";
        EXPECT_EQ(mt_symbols(d).size(), c.symbols ? 4u : 0u) << at;
        EXPECT_EQ(!d.lines.empty(), c.route) << at;
        EXPECT_EQ(radar_calls() - radar, c.weather ? 1 : 0) << at;
    }

    // the HSI presentation asks nothing of mode 2
    nav.map_mode = 2;
    nav.map_mode_is_HSI = 0;
    const mt_draw plain = mt_map();
    nav.map_mode_is_HSI = 1;
    const mt_draw hsi = mt_map();
    ASSERT_EQ(plain.boxes.size(), hsi.boxes.size());
    for (std::size_t i = 0; i < plain.boxes.size(); i++) {
        EXPECT_EQ(plain.boxes[i].x0, hsi.boxes[i].x0);
        EXPECT_EQ(plain.boxes[i].s0, hsi.boxes[i].s0);
    }
    EXPECT_EQ(plain.lines.size(), hsi.lines.size());

    // the background sits at the slot's centre height, the rose on the aircraft
    const auto back = mt_layer(plain, MT_L1_H);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FLOAT_EQ(back[0].cx, OX);
    EXPECT_FLOAT_EQ(back[0].cy, 447.0f);
}

TEST_F(MovingMap, WeatherPictureFollowsTheCloudGridAndTheRadarMapShowsNothingElse)
{
    ren.cld_buc00_origin_x = -1000.0f;
    ren.cld_buc00_origin_z = -2000.0f;
    ren.all_bucs_dx = 8000.0f;
    ren.all_bucs_dz = 6000.0f;
    flt[0].dob_x = 500.0;
    flt[0].dob_z = 1000.0;
    flt[0].psi = 30.0f;
    nav.map_mode = 0;
    mt_map();
    const auto w = panel_calls.named("radar_tex_plot");
    ASSERT_EQ(w.size(), 1u);
    const float ppm = 200.0f / (40.0f * con.nmtomtrs);
    const std::vector<float> want = {-150, -100, 150, 200, -1500 * ppm, 3000 * ppm,
                                     6500 * ppm, 9000 * ppm, 42, 1, -30};
    ASSERT_EQ(w[0].args.size(), want.size());
    for (std::size_t i = 0; i < want.size(); i++) EXPECT_NEAR(w[0].args[i], want[i], 1e-3f) << i;

    // the radar map: its picture and its overlay 2 turned by the heading
    // against the map, whatever the layer switches hold
    mt_fresh(333);
    some_items();
    route(0, 3);
    nav.EFIS_wxr = 0;
    flt[0].psi = 30.0f;
    const mt_draw d = mt_map();
    EXPECT_EQ(radar_calls(), 1);
    ASSERT_EQ(d.quads.size(), 1u);
    EXPECT_FLOAT_EQ(d.quads[0].h, MT_L2_H);
    EXPECT_NEAR(d.quads[0].angle, 0.0f, 0.01f) << "heading up: the aircraft straight on";
    EXPECT_FLOAT_EQ(d.quads[0].cy, 370.0f);
    EXPECT_TRUE(d.lines.empty());
}

TEST_F(MovingMap, SymbolsAreCulledByTheBoxEdgesIncludedAndLabelledUnderneath)
{
    mt_airport(34, -117, "ABC");
    mt_airport(34, -117, "abc");
    ins_type = 185;
    mnw.win_x = 100.0f;
    mnw.win_y = 200.0f;
    const auto one = [](int n, float dx, float dz) {
        return mt_draw{fb_boxes(fb_capture([&] {
                           glBegin(GL_QUADS);
                           HS_plot_ico(1, n, dx, dz, -10.0f, -10.0f, 10.0f, 10.0f, 40.0f, 1.0f, 0.0f);
                           glEnd();
                       })),
                       {},
                       {}};
    };
    struct Case {
        float dx, dz;
        bool drawn;
    } cases[] = {{10, 0, true}, {-10, 0, true}, {0, 10, true}, {0, -10, true}, {10.01f, 0, false}, {0, -10.01f, false}, {NAN, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(!mt_symbols(one(0, c.dx, c.dz)).empty(), c.drawn) << c.dx << "," << c.dz;

    const mt_draw d = one(0, 0, 0);
    const auto sym = mt_symbols(d, 1, 8);
    ASSERT_EQ(sym.size(), 1u);
    EXPECT_FLOAT_EQ(sym[0].x0, 92.0f);
    EXPECT_FLOAT_EQ(sym[0].y1, 208.0f);
    const auto glyphs = mt_sized(d, 4, 6);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(glyphs[0].x0, 94.0f);
    EXPECT_FLOAT_EQ(glyphs[2].x1, 106.0f);
    EXPECT_FLOAT_EQ(glyphs[0].y0, 189.0f);
    EXPECT_EQ(mt_glyph_text(glyphs), "ABC");
    EXPECT_FLOAT_EQ(glyphs[0].s0, 456.0f) << "the map font's column, not a text strip";
    // lower case: blanks of the same width
    const auto blank = mt_sized(one(1, 0, 0), 4, 6);
    ASSERT_EQ(blank.size(), 3u);
    EXPECT_EQ(mt_glyph_text(blank), "   ");
    EXPECT_FLOAT_EQ(blank[2].x1, 106.0f);

    // the supplement map's font: 4 x 12 cells along the atlas's bottom
    ins_type = 331;
    const auto strip = fb_boxes(fb_capture([] {
        glBegin(GL_QUADS);
        HS_plot_str(50.0f, 60.0f, "A1", 0.0f);
        glEnd();
    }));
    ASSERT_EQ(strip.size(), 2u);
    EXPECT_FLOAT_EQ(strip[0].y1 - strip[0].y0, 12.0f);
    EXPECT_FLOAT_EQ(strip[0].s0, 44.0f);
    EXPECT_FLOAT_EQ(strip[1].s0, 8.0f);
    EXPECT_FLOAT_EQ(strip[1].x0, 54.0f);
}

TEST_F(MovingMap, AnUnknownSymbolKindIsFatal)
{
    alert_trial = 1;
    struct Case {
        int type, kind;
    } cases[] = {{185, 5}, {185, 0}, {331, 25}, {331, 22}};
    for (const Case& c : cases) {
        ins_type = c.type;
        alert_trial_verdict.clear();
        fb_capture([&] {
            glBegin(GL_QUADS);
            HS_plot_ico(c.kind, 0, 0, 0, -10, -10, 10, 10, 40, 1, 0);
            glEnd();
        });
        EXPECT_EQ(alert_trial_verdict.rfind("Bad nav type for map!", 0), 0u) << c.type << " " << c.kind;
        EXPECT_NE(alert_trial_verdict.find(ins_path[c.type]), std::string::npos);
    }
    alert_trial = 0;
}

TEST_F(MovingMap, LocalListsAndTheGpsWaypointAreDrawnByKindAndLayer)
{
    some_items();
    double la, lo;
    mt_offset_latlon(3, 45, &la, &lo);
    apt_lcl_to_wrl[1] = mt_airport(la, lo, "SEA", 16);  // a seaplane base: not drawn
    apt_lcl_to_wrl[2] = 99;                             // out of the database
    apt_lcl_max = 2;
    // the GPS on the local VOR: drawn twice
    nav.gps_type = 3;
    nav.gps_vor_index = vor_lcl_to_wrl[0];
    nav.gps_use_index = 50;  // not what is drawn
    nav.map_range_sel = 1;   // 20 nm: every name shows
    struct Case {
        int k, r;
        std::size_t n;
    } kinds[] = {{1, 8, 1}, {0, 5, 1}, {1, 6, 2}, {3, 5, 1}};
    const mt_draw d = mt_map();
    for (const Case& c : kinds) EXPECT_EQ(mt_symbols(d, c.k, c.r).size(), c.n) << c.k << "," << c.r;
    // the VOR drawn twice names itself once: a label never lies on another
    EXPECT_EQ(mt_glyph_text(mt_sized(d, 4, 6)), "KAAAVVVNBFIXXY");

    // a GPS index out of the database draws nothing; its airport is drawn
    // once, seaplane base or not; each layer switch hides its kind
    nav.gps_vor_index = 12345;
    EXPECT_EQ(mt_symbols(mt_map(), 1, 6).size(), 1u);
    nav.gps_type = 1;
    nav.gps_apt_index = apt_lcl_to_wrl[1];
    EXPECT_EQ(mt_symbols(mt_map(), 1, 8).size(), 2u);
    nav.gps_apt_index = apt_lcl_to_wrl[0];
    EXPECT_EQ(mt_symbols(mt_map(), 1, 8).size(), 1u);
    nav.EFIS_apt = nav.EFIS_fix = 0;
    const mt_draw off = mt_map();
    EXPECT_TRUE(mt_symbols(off, 1, 8).empty());
    EXPECT_TRUE(mt_symbols(off, 3, 5).empty());
    EXPECT_EQ(mt_symbols(off).size(), 2u);

    // the range hides fix names first, then navaid identifiers
    nav.EFIS_apt = nav.EFIS_fix = 1;
    nav.gps_type = 0;
    EXPECT_EQ(mt_glyph_text(mt_sized(mt_map(), 4, 6)), "KAAANBVVVFIXXY");
    nav.map_range_sel = 2;
    EXPECT_EQ(mt_glyph_text(mt_sized(mt_map(), 4, 6)), "KAAANBVVV");
    nav.map_range_sel = 3;
    EXPECT_EQ(mt_glyph_text(mt_sized(mt_map(), 4, 6)), "KAAA");

    // a second airport beside the first: both symbols, the first's name
    // alone where the second's would lie on it
    mt_offset_latlon(5.05, 0, &la, &lo);
    apt_lcl_to_wrl[1] = mt_airport(la, lo, "KBBB");
    apt_lcl_max = 1;
    const mt_draw two = mt_map();
    EXPECT_EQ(mt_symbols(two, 1, 8).size(), 2u);
    EXPECT_EQ(mt_glyph_text(mt_sized(two, 4, 6)), "KAAA");
}

// The legs drawn: their start points, from the map origin, rounded (lines
// are drawn through pixel centres).
std::vector<std::pair<int, int>> leg_starts(const mt_draw& d)
{
    std::vector<std::pair<int, int>> out;
    for (const fb_prim& l : d.lines)
        out.push_back({(int)std::lround(l.v[0].x - 0.5f - OX), (int)std::lround(l.v[0].y - 0.5f - OY)});
    return out;
}

TEST_F(MovingMap, RouteRunsFromTheNextEntryAndSkipsBlankEntries)
{
    nav.map_mode = 0;  // heading up, heading north
    struct Case {
        int first, last, next;
        std::size_t legs;
        bool from_aircraft;
    } cases[] = {
        {0, 4, -5, 5, true},
        {0, 4, 0, 5, true},
        {0, 4, 2, 3, false},
        {98, 99, 150, 1, false},
        {99, 99, 150, 0, false},
        {0, 4, 7, 0, false},
    };
    for (const Case& c : cases) {
        for (int e = 0; e < FMS_ENTRIES; e++) nav.fms_lat[e] = nav.fms_lon[e] = 0.0f;
        route(c.first, c.last);
        nav.fms_next_index = c.next;
        const mt_draw d = mt_map();
        EXPECT_EQ(d.lines.size(), c.legs) << c.first << ".." << c.last << " next " << c.next;
        const auto s = leg_starts(d);
        const bool origin = !s.empty() && s[0] == std::pair<int, int>{0, 0};
        EXPECT_EQ(origin, c.from_aircraft) << c.first << ".." << c.last << " next " << c.next;
    }
    // a blank entry inside the plan: no leg from it, nor to it
    for (int e = 0; e < FMS_ENTRIES; e++) nav.fms_lat[e] = nav.fms_lon[e] = 0.0f;
    route(0, 4);
    nav.fms_lat[2] = nav.fms_lon[2] = 0.0f;
    nav.fms_next_index = 0;
    EXPECT_EQ(mt_map().lines.size(), 3u);

    // legs 1 -> 2, 2 -> 3, 3 -> 4 end where the next begins; a leg points
    // at its entry, north up
    route(0, 4);
    nav.fms_next_index = 2;
    const mt_draw d = mt_map();
    ASSERT_EQ(d.lines.size(), 3u);
    for (int i = 0; i < 2; i++) {
        EXPECT_NEAR(d.lines[i].v[1].x, d.lines[i + 1].v[0].x, 0.01f);
        EXPECT_NEAR(d.lines[i].v[1].y, d.lines[i + 1].v[0].y, 0.01f);
    }
    const float ppm = 200.0f / (40.0f * con.nmtomtrs);
    // entry 2 lies 4 nm out toward 90 degrees
    EXPECT_NEAR(d.lines[0].v[1].x - 0.5f - OX, 4.0f * con.nmtomtrs * ppm, 0.3f);
    EXPECT_NEAR(d.lines[0].v[1].y - 0.5f - OY, 0.0f, 0.3f);
}

TEST_F(MovingMap, TrafficShowsItsClassAndHeightAndAlertsOnceAsItComesClose)
{
    nav.map_mode = 4;
    stg.numacf = 2;
    const auto place = [](float nm, float ft) {
        flt[1].dob_x = flt[0].dob_x;
        flt[1].dob_z = flt[0].dob_z - nm * con.nmtomtrs;
        flt[1].dob_y = flt[0].dob_y + ft / con.mtrstoft;
    };
    const auto sounds = [] { return (int)panel_calls.named("SOUND_play_buffer").size(); };
    place(20, 0);
    mt_map();  // no alert: the memory clears

    struct Case {
        float nm, ft;
        int onground, col;
        const char* label;
        int sounds;
    } cases[] = {
        {3, 300, 0, 1, "3", 0},
        {5, 300, 0, 0, "3", 0},
        {3, 0, 0, 3, "0", 0},
        {5, -1250, 0, 2, "-12", 0},
        {0.5f, -50, 0, 3, "0", 1},
        {0.5f, -50, 0, 3, "0", 0},
        {0.6f, 60, 0, 1, "0", 0},
        {8, 0, 0, 2, "0", 0},
        {0.5f, -50, 1, 3, "0", 0},
        {8, 0, 0, 2, "0", 0},
        {0.5f, 99, 0, 1, "0", 1},
    };
    for (const Case& c : cases) {
        place(c.nm, c.ft);
        flt[0].onground_any = c.onground;
        const int before = sounds();
        const mt_draw d = mt_map();
        const auto sym = mt_symbols(d, -1, 2);
        ASSERT_EQ(sym.size(), 1u) << c.nm << " nm " << c.ft << " ft";
        EXPECT_FLOAT_EQ(sym[0].s0, 392.0f + 16.0f * (float)c.col) << c.nm << " nm " << c.ft << " ft";
        EXPECT_EQ(mt_glyph_text(mt_sized(d, 4, 6)), c.label) << c.nm << " nm " << c.ft << " ft";
        EXPECT_EQ(sounds() - before, c.sounds) << c.nm << " nm " << c.ft << " ft";
    }
    const auto snd = panel_calls.named("SOUND_play_buffer");
    ASSERT_FALSE(snd.empty());
    EXPECT_EQ(snd.back().args, (std::vector<float>{70, 1, 1}));

    // the layer switched off during an alert keeps the memory
    nav.EFIS_tcas = 0;
    place(20, 0);
    EXPECT_TRUE(mt_symbols(mt_map(), -1, 2).empty());
    nav.EFIS_tcas = 1;
    place(0.5f, 0);
    const int before = sounds();
    mt_map();
    EXPECT_EQ(sounds(), before);

    // only the user aircraft handled: the ships still show
    stg.numacf = 1;
    env.boat_x[0] = (float)flt[0].dob_x + 3000.0f;
    env.boat_z[0] = (float)flt[0].dob_z;
    const mt_draw ships = mt_map();
    EXPECT_TRUE(mt_symbols(ships, -1, 2).empty());
    ASSERT_EQ(mt_symbols(ships, 0, 7).size(), 1u);
    EXPECT_TRUE(mt_sized(ships, 4, 6).empty()) << "ships have no label";
}

// The pointer quads (overlay 3 in 36 frames): frame -> angle and centre.
struct ptr {
    int frame;
    float angle, x, y;
};
std::vector<ptr> pointers(const mt_draw& d)
{
    std::vector<ptr> out;
    for (const pt_quad& q : mt_layer(d, 512.0f)) out.push_back({q.frame, norm180(q.angle), q.cx - OX, q.cy - OY});
    return out;
}
const ptr* find(const std::vector<ptr>& p, int frame)
{
    for (const ptr& x : p)
        if (x.frame == frame) return &x;
    return nullptr;
}

TEST_F(MovingMap, CourseDeviationBarMovesAcrossTheCourse)
{
    nav.map_mode = 0;
    flt[0].psi = 90.0f;
    nav.OBS_mag[0] = 0.0f;  // the course 90 degrees left of the map's reference
    nav.hdef_dots[0] = 2.0f;
    nav.nav_type[0] = 3;
    nav.ntf[0] = 1;
    auto p = pointers(mt_map());
    ASSERT_NE(find(p, 1), nullptr);
    EXPECT_NEAR(find(p, 1)->x, 0.0f, 1e-3f);
    EXPECT_NEAR(find(p, 1)->y, 28.0f, 1e-3f);
    EXPECT_NEAR(find(p, 1)->angle, -90.0f, 1e-3f);
    EXPECT_NEAR(find(p, 0)->angle, -90.0f, 1e-3f);
    EXPECT_NEAR(find(p, 2)->angle, 0.0f, 1e-3f);
    EXPECT_NE(find(p, 3), nullptr);
    EXPECT_EQ(find(p, 4), nullptr);

    struct Case {
        int hsisel, nav_type;
        bool bar;
    } cases[] = {{0, 0, false}, {0, 3, true}, {2, 0, true}, {1, 0, false}, {7, 3, false}};
    for (const Case& c : cases) {
        nav.HSIsel = c.hsisel;
        nav.nav_type[0] = nav.nav_type[1] = nav.nav_type[4] = c.nav_type;
        p = pointers(mt_map());
        EXPECT_EQ(find(p, 1) != nullptr, c.bar) << c.hsisel << " " << c.nav_type;
        EXPECT_EQ(find(p, 0) != nullptr, c.hsisel <= 2) << "the course pointer, " << c.hsisel;
    }
    // the HSI presentation has its own frames
    nav.HSIsel = 0;
    nav.map_mode_is_HSI = 1;
    EXPECT_NE(find(pointers(mt_map()), 15), nullptr);
}

TEST_F(MovingMap, BearingPointersFollowTheirSelectorsRelativeToTheNose)
{
    nav.map_mode = 2;  // track up, 10 degrees of drift
    flt[0].psi = 100.0f;
    flt[0].h_path = 110.0f;
    flt[0].V_msc = 50.0f;
    for (int k = 0; k < 4; k++) {
        nav.nav_type[k] = 2;
        nav.X_nav[k] = (float)flt[0].dob_x;  // due north
        nav.Z_nav[k] = (float)flt[0].dob_z - 1000.0f;
    }
    nav.X_nav[1] = (float)flt[0].dob_x + 1000.0f;  // NAV 2's due east
    nav.Z_nav[1] = (float)flt[0].dob_z;
    nav.hdg_hold_mag = 130.0f;
    struct Case {
        int sel1, sel2;
        std::vector<int> shown;
    } cases[] = {{2, 2, {5, 6}}, {0, 0, {7, 8}}, {1, 1, {}}, {2, 0, {5, 8}}};
    for (const Case& c : cases) {
        nav.EFIS_1_sel = c.sel1;
        nav.EFIS_2_sel = c.sel2;
        const auto p = pointers(mt_map());
        std::vector<int> shown;
        for (int f = 5; f <= 8; f++)
            if (find(p, f)) shown.push_back(f);
        EXPECT_EQ(shown, c.shown) << c.sel1 << " " << c.sel2;
        EXPECT_NEAR(find(p, 9)->angle, 20.0f, 1e-3f);
        EXPECT_NE(find(p, 10), nullptr);
        EXPECT_NEAR(find(p, 11)->angle, -10.0f, 1e-3f) << "the heading against the track";
        EXPECT_EQ(find(p, 12), nullptr);
    }
    nav.EFIS_1_sel = nav.EFIS_2_sel = 2;
    const auto p = pointers(mt_map());
    EXPECT_NEAR(find(p, 5)->angle, -100.0f, 1e-3f) << "bearing less the heading, not the track";
    EXPECT_NEAR(find(p, 6)->angle, -10.0f, 1e-3f);

    // heading up: the track pointer shows the drift
    nav.map_mode = 0;
    const auto q = pointers(mt_map());
    EXPECT_NEAR(find(q, 12)->angle, 10.0f, 1e-3f);
    EXPECT_EQ(find(q, 11), nullptr);
}

TEST_F(MovingMap, HeadingReadoutShowsThreeDigitsAboveTheRose)
{
    struct Case {
        float psi, var;
        int d0, d1, d2;
    } cases[] = {{7.6f, 0, 0, 0, 7}, {359.9f, 0, 3, 5, 9}, {350, 10, 3, 6, 0}, {5, 0, 0, 0, 5}};
    nav.map_mode = 0;
    for (const Case& c : cases) {
        flt[0].psi = c.psi;
        env.mag_var = c.var;
        const auto dig = mt_sized(mt_map(), 6, 12);
        ASSERT_EQ(dig.size(), 3u) << c.psi;
        const int want[3] = {c.d0, c.d1, c.d2};
        for (int i = 0; i < 3; i++) {
            EXPECT_FLOAT_EQ(dig[i].x0, OX - 9.0f + 6.0f * (float)i) << c.psi;
            EXPECT_FLOAT_EQ(dig[i].y0, OY + 50.0f - 14.0f) << c.psi;
            EXPECT_FLOAT_EQ(dig[i].s0, 458.0f + 12.0f * (float)i);
            EXPECT_FLOAT_EQ(dig[i].t0, 226.0f + 6.0f * (float)want[i]) << c.psi << " digit " << i;
        }
    }
}

TEST_F(MovingMap, FieldsOutOfTheirRangesIndexNothing)
{
    // values a plug-in may write into the shared map and radio fields
    some_items();
    route(0, 4);
    struct Case {
        int mode, hsi, range, hsisel, sel, gps_type, gps_index, next;
    } cases[] = {
        {-3, 1, 1000, 99, -7, 2, 1 << 30, INT_MIN},
        {99, 0, -5, -1, 99, 3, -2, INT_MAX},
        {10, 1, 7, 3, 2, 11, 1 << 20, 100},
        {8, 0, 0, 2, 0, 1, 9999, -1},
    };
    for (const Case& c : cases) {
        nav.map_mode = c.mode;
        nav.map_mode_is_HSI = c.hsi;
        nav.map_range_sel = c.range;
        nav.HSIsel = c.hsisel;
        nav.EFIS_1_sel = nav.EFIS_2_sel = c.sel;
        nav.gps_type = c.gps_type;
        nav.gps_apt_index = nav.gps_ndb_index = nav.gps_vor_index = nav.gps_fix_index = c.gps_index;
        nav.gps_use_index = 0;
        nav.fms_next_index = c.next;
        const mt_draw d = mt_map();
        EXPECT_FALSE(d.boxes.empty()) << c.mode;
        // the four items of the lists and nothing of the bad GPS indices
        EXPECT_LE(mt_symbols(d).size(), 4u) << c.mode;
    }
    // the supplement map with a mode no button sets
    mt_fresh(331);
    nav.arg_mode = -4;
    EXPECT_FALSE(mt_map().boxes.empty());
    nav.arg_mode = 1000;
    EXPECT_FALSE(mt_map().boxes.empty());
}

}  // namespace
