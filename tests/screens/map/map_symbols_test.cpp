// The map symbols as drawn (feedback mode): atlas cells, navaid symbols and
// labels, the localizer feather, icons with the aircraft's own silhouette
// and the instructor's rings, airports by zoom, and the recorded path.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "records/rec_aircraft.h"
#include "records/rec_flight.h"
#include "records/rec_path.h"
#include "tests/platform/btn_harness.h"
#include "tests/screens/map/map_fixture.h"

namespace {

// Lines and circles are drawn through pixel centres, half a unit up and right.
constexpr float ctr = 0.5f;

// The fixture gives each test a fresh grid, button harness and map view with no navaids or
// airports. Tests append records to the global lists, draw through the harness or raw feedback,
// and compare the captured boxes, lines and text with positions worked out by hand. Window, tab
// and zoom are globals too, so tests that change the window put 16 back at their end.
class MapSymbols : public ::testing::Test {
protected:
    void SetUp() override
    {
        map_fixture_grid(0);
        ASSERT_TRUE(btn_setup(1024.0f, 768.0f, 16));  // after the tables: its own palette
        map_fixture_view(16);
        // The VOR rose is turned by minus the variation, so zero keeps it upright unless a test
        // sets its own value.
        env.mag_var = 0.0f;
        stg.mapW_tab = 2;
        vec_nav.clear();
        vec_apt.clear();
    }
    void TearDown() override
    {
        vec_nav.clear();
        vec_apt.clear();
        // The trial flag is global; clearing it here keeps it from reaching the next test, however
        // this one ended.
        alert_trial = 0;
    }
    // Appends one navaid and returns its index, which plot_nav takes as its last argument. The
    // frequency is an integer whose scale depends on the type: 11370 is labelled 113.70 for a VOR,
    // 375 is labelled 375 for an NDB. The index holds until vec_nav is cleared.
    static int nav(int type, int frq, const char* id, const char* name, float psi = 0.0f)
    {
        vec_nav_struct n = zero_nav;
        n.type = type;
        n.frq = frq;
        n.psi_true = psi;
        // on the region's reference meridian: the local grid's north is true north
        n.lat = env.lat_sou + lat_secs_os[0];
        n.lon = env.lon_wes + lon_secs_os[0];
        // The size limit cuts an identifier that is too long for the array and still ends it with
        // a null.
        std::snprintf(n.nav_id, sizeof n.nav_id, "%s", id);
        n.nav_name = name;
        vec_nav.push_back(n);
        return int(vec_nav.size()) - 1;
    }
    // The vertex of a captured symbol quad with texel (s, t).
    static bool vertex_at_texel(const std::vector<fb_prim>& prims, float s, float t, float* x, float* y)
    {
        // Texture coordinates come back as fractions of a 512-texel atlas, so they are scaled up
        // before the comparison. The first matching polygon vertex wins, and the window origin is
        // taken off so that the result compares directly with the point given to the draw call.
        // Without a match x and y stay untouched, so callers must check the result first.
        for (const fb_prim& p : prims)
            for (const fb_vertex& v : p.v)
                if (p.kind == fb_prim::POLYGON && std::fabs(v.s * 512.0f - s) < 0.01f && std::fabs(v.t * 512.0f - t) < 0.01f) {
                    *x = v.x - mnw.win_x;
                    *y = v.y - mnw.win_y;
                    return true;
                }
        return false;
    }
};

// Checks the cell formula first, then the cell that plot_icon picks for each type. Most rows are
// cells of the same grid: type 6 at (432, 220) is column 3, row 0, since 378 + 3 * 18 = 432. Types
// 100 and 101 are not; they use cells 15 wide and 51 high.
TEST_F(MapSymbols, AtlasCellsAndIconTable)
{
    for (int i = 0; i < 5; i++)
        for (int j = 0; j < 4; j++) {
            // The first index counts along s and the second along t. Cells are 14 by 16 texels at
            // a pitch of 18 both ways, which leaves a gap of 4 texels in s and 2 in t.
            const map_texels st = thing_st(i, j);
            EXPECT_EQ(st.s1, 378.0f + 18.0f * i);
            EXPECT_EQ(st.s2, 392.0f + 18.0f * i);
            EXPECT_EQ(st.t1, 220.0f + 18.0f * j);
            EXPECT_EQ(st.t2, 236.0f + 18.0f * j);
        }
    struct Case {
        int type;
        float s1, t1, s2, t2;
    } cases[] = {
        {2, 432, 256, 446, 272},
        {3, 396, 220, 410, 236},
        {5, 414, 238, 428, 254},
        {6, 432, 220, 446, 236},
        {8, 432, 238, 446, 254},
        {97, 378, 220, 392, 236},
        {98, 378, 238, 392, 254},
        {100, 485, 238, 500, 289},
        {101, 467, 238, 482, 289},
        {102, 450, 256, 464, 272},
        {103, 450, 238, 464, 254},
        {104, 450, 220, 464, 236},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const btn_frame f = btn_draw([&] {
            plot_icon(300.0f, 200.0f, 52, c.type, 0);
            return 0;
        });
        // An assertion rather than an expectation, because boxes[0] is read next.
        ASSERT_EQ(f.boxes.size(), 1u);
        const btn_box& b = f.boxes[0];
        EXPECT_EQ(b.color, 52);
        EXPECT_NEAR(b.s0, c.s1, 1e-3f);
        EXPECT_NEAR(b.t0, c.t1, 1e-3f);
        EXPECT_NEAR(b.s1, c.s2, 1e-3f);
        EXPECT_NEAR(b.t1, c.t2, 1e-3f);
        // upright, one unit per texel, centred on the point
        EXPECT_NEAR(b.x0, 300.0f - (c.s2 - c.s1) / 2, 1e-3f);
        // Type 100 is 15 by 51 texels, so around (300, 200) its box runs from 292.5 to 307.5 and
        // from 174.5 to 225.5.
        EXPECT_NEAR(b.x1, 300.0f + (c.s2 - c.s1) / 2, 1e-3f);
        EXPECT_NEAR(b.y0, 200.0f - (c.t2 - c.t1) / 2, 1e-3f);
        EXPECT_NEAR(b.y1, 200.0f + (c.t2 - c.t1) / 2, 1e-3f);
    }
}

// Type 99 draws the aircraft of the given slot. The box keeps the area of the 30 x 30 icon while
// its sides follow the aircraft's proportions: for 10 by 40 the width is 30 * sqrt(10 / 40) = 15
// and the height 30 * sqrt(40 / 10) = 60, again 900 in area.
TEST_F(MapSymbols, AircraftIconKeepsItsAreaAndProportions)
{
    struct Case {
        const char* what;
        float size_x, size_z, psi;
        float w, h;  // drawn box
    } cases[] = {
        {"four times as long as wide", 10.0f, 40.0f, 0.0f, 15.0f, 60.0f},
        {"turned east", 10.0f, 40.0f, 90.0f, 60.0f, 15.0f},
        {"square", 20.0f, 20.0f, 0.0f, 30.0f, 30.0f},
        // an aircraft without extent gets the plain 30 x 30 icon
        {"no width", 0.0f, 40.0f, 0.0f, 30.0f, 30.0f},
        {"no length", 12.0f, 0.0f, 0.0f, 30.0f, 30.0f},
        {"negative", -5.0f, 10.0f, 0.0f, 30.0f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Slot 2 is not the user's, so no range rings join the icon and the line list must stay
        // empty.
        veh[2].size_x = c.size_x;
        veh[2].size_z = c.size_z;
        flt[2].psi = c.psi;
        const btn_frame f = btn_draw([&] {
            plot_icon(400.0f, 300.0f, 70, 99, 2);
            return 0;
        });
        ASSERT_EQ(f.boxes.size(), 1u);
        const btn_box& b = f.boxes[0];
        EXPECT_NEAR(b.x1 - b.x0, c.w, 1e-3f);
        EXPECT_NEAR(b.y1 - b.y0, c.h, 1e-3f);
        EXPECT_NEAR((b.x0 + b.x1) / 2, 400.0f, 1e-3f);
        EXPECT_NEAR((b.y0 + b.y1) / 2, 300.0f, 1e-3f);
        // The silhouette spans the full width of its texture, unlike the other icons, which are
        // cut from small atlas cells.
        EXPECT_EQ(b.s0, 0.0f);
        EXPECT_EQ(b.s1, 512.0f);
        EXPECT_TRUE(f.lines.empty());
    }
}

TEST_F(MapSymbols, RangeRingsOnlyAroundTheUserInTheInstructorMap)
{
    veh[0].size_x = veh[0].size_z = veh[1].size_x = veh[1].size_z = 10.0f;
    flt[0].psi = flt[1].psi = 0.0f;
    // The radius in pixels of 20 nautical miles at the view's present scale; the inner ring is
    // half of it.
    const float r = 20.0f * con.nmtomtrs * mnw.map_pix_per_meter;
    struct Case {
        int win, slot;
        // Rings need both window 19 and slot 0. The second row changes just the slot, the last two
        // just the window.
        bool rings;
    } cases[] = {{19, 0, true}, {19, 1, false}, {16, 0, false}, {23, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.win) + " slot " + std::to_string(c.slot));
        mnw.top_win = c.win;
        const btn_frame f = btn_draw([&] {
            plot_icon(400.0f, 300.0f, 70, 99, c.slot);
            return 0;
        });
        if (!c.rings) {
            EXPECT_TRUE(f.lines.empty());
            EXPECT_EQ(f.text(), "");
            continue;
        }
        // twelve spokes of 20 nm, 30 degrees apart from north, in colour 61
        std::vector<btn_line> spokes;
        // A spoke is recognised by starting at the aircraft's point. Ring segments start r or r/2
        // away and so are left out.
        for (const btn_line& l : f.lines)
            if (std::fabs(l.x0 - 400.0f - ctr) < 1e-3f && std::fabs(l.y0 - 300.0f - ctr) < 1e-3f) spokes.push_back(l);
        ASSERT_EQ(spokes.size(), 12u);
        // The spokes are compared in drawing order: number 0 ends at y - r, number 3 at x + r.
        // Drawing them in another order would fail here even if the picture looked the same.
        for (int k = 0; k < 12; k++) {
            const float a = float(k * 30) * float(M_PI) / 180.0f;
            EXPECT_NEAR(spokes[std::size_t(k)].x1, 400.0f + ctr + r * std::sin(a), 0.01f) << k;
            EXPECT_NEAR(spokes[std::size_t(k)].y1, 300.0f + ctr - r * std::cos(a), 0.01f) << k;
            EXPECT_EQ(spokes[std::size_t(k)].color, 61);
        }
        // the rings: every other line point lies at r or r/2 from the aircraft
        int on_outer = 0, on_inner = 0;
        // Counts the start points of lines on each circle. Spokes start at distance 0 and add to
        // neither count. More than 36 points per ring shows that it is drawn as a fine polygon and
        // not as a few chords.
        for (const btn_line& l : f.lines) {
            const float d = std::hypot(l.x0 - 400.0f - ctr, l.y0 - 300.0f - ctr);
            on_outer += std::fabs(d - r) < 0.05f;
            on_inner += std::fabs(d - r * 0.5f) < 0.05f;
        }
        EXPECT_GT(on_outer, 36);
        EXPECT_GT(on_inner, 36);
        EXPECT_EQ(f.text(300.0f + r + 2.0f), "20 nm");
        EXPECT_EQ(f.text(300.0f + r * 0.5f + 2.0f), "10 nm");
    }
    mnw.top_win = 16;
}

// The type argument chooses the symbol, not the type stored in the record: the glide slope row
// draws the marker's record and the NDB and DME rows the VOR's. The glide slope stays upright
// although that record has a heading of 240, so the heading turns the marker but not this symbol.
TEST_F(MapSymbols, NavaidSymbolsAndTheirTurn)
{
    env.mag_var = 10.0f;
    const int vor = nav(NAV_VOR, 11370, "SBD", "SAN BERNARDINO");
    const int om = nav(NAV_OM, 0, "", "", 240.0f);
    struct Case {
        const char* what;
        int win, I, type;
        float s1, t1, s2, t2, psi;
    } cases[] = {
        {"VOR rose turned by minus the variation", 16, vor, NAV_VOR, 306, 219, 377, 290, -10.0f},
        {"VOR in window 23: the upright cell", 23, vor, NAV_VOR, 378, 274, 392, 290, 0.0f},
        {"marker turned to its heading", 16, om, NAV_OM, 396, 256, 410, 272, 240.0f},
        {"glide slope", 16, om, NAV_GS, 396, 238, 410, 254, 0.0f},
        {"NDB", 16, vor, NAV_NDB, 378, 256, 392, 272, 0.0f},
        {"DME", 16, vor, NAV_DME, 450, 274, 464, 290, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mnw.top_win = c.win;
        const std::vector<fb_prim> prims = fb_capture([&] { plot_nav(300.0f, 200.0f, 59, c.type, c.I); });
        // corner (s1, t2) of the quad: (x - ds cp + dt sp, y + dt cp + ds sp)
        const float ds = (c.s2 - c.s1) / 2, dt = (c.t2 - c.t1) / 2;
        // Positive angles turn clockwise on the screen. For the rose, ds = dt = 35.5 and the angle
        // is -10 degrees, so its upper left corner goes from (264.5, 235.5) to about (258.87,
        // 228.80).
        const float a = c.psi * float(M_PI) / 180.0f;
        float x, y;
        ASSERT_TRUE(vertex_at_texel(prims, c.s1, c.t2, &x, &y));
        EXPECT_NEAR(x, 300.0f - ds * std::cos(a) + dt * std::sin(a), 0.01f);
        EXPECT_NEAR(y, 200.0f + dt * std::cos(a) + ds * std::sin(a), 0.01f);
        // The opposite corner is the first one mirrored through the point, so the two together fix
        // the centre, the size and the turn.
        ASSERT_TRUE(vertex_at_texel(prims, c.s2, c.t1, &x, &y));
        EXPECT_NEAR(x, 300.0f + ds * std::cos(a) - dt * std::sin(a), 0.01f);
        EXPECT_NEAR(y, 200.0f - dt * std::cos(a) - ds * std::sin(a), 0.01f);
    }
    mnw.top_win = 16;
}

// The first table checks the content and frame of a single label, the block after it how several
// labels share the space around their symbols.
TEST_F(MapSymbols, NavaidLabelBoxes)
{
    const int ndb = nav(NAV_NDB, 375, "BN", "TWELVE CHARS");
    const int vor = nav(NAV_VOR, 11370, "SBD", "SAN BERNARDINO");
    struct Case {
        const char* what;
        int win, tab, I, type;
        float d;
        const char* name;
        float value;
        int digits, decimals;
        bool filled, leader;
    } cases[] = {
        // the names' first 10 characters, cut to the box's width
        {"NDB, 20 below and right, kHz", 16, 0, ndb, NAV_NDB, 20.0f, "TWELVE CH", 375.0f, 3, 0, true, false},
        {"VOR, 40 off, MHz", 16, 2, vor, NAV_VOR, 40.0f, "SAN BERNA", 113.70f, 5, 2, false, false},
        {"airport map: 30 off with a leader", 23, 2, vor, NAV_VOR, 30.0f, "SAN BERNA", 113.70f, 5, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mnw.top_win = c.win;
        stg.mapW_tab = c.tab;
        // The box's anchor lies d to the right of the symbol and d below it, since y grows
        // upwards: with d = 20 it is (320, 380).
        const float x = 300.0f, y = 400.0f, ax = x + c.d, ay = y - c.d;
        const btn_frame f = btn_draw([&] {
            // Taken boxes are remembered between draws. These cases share one point, so without
            // the clearing a later label would find its corner occupied and move.
            map_labels_clear();
            plot_nav(x, y, 59, c.type, c.I);
            return 0;
        });
        EXPECT_EQ(f.text(ay + 1.0f), c.name);
        EXPECT_NEAR(f.text_x(ay + 1.0f), ax - 11.0f, 1.0f);
        // The identifier shares its row with the frequency, so just its own length is compared: a
        // null at index 2 means two letters, as in BN.
        EXPECT_EQ(f.text(ay - 8.0f).substr(0, vec_nav[std::size_t(c.I)].nav_id[2] ? 3 : 2),
                  vec_nav[std::size_t(c.I)].nav_id);
        // the frequency as the mono-spaced number routine draws it at (ax + 19, ay - 8)
        const btn_frame want = btn_draw([&] {
            OGL_number(59, ax + 19.0f, ay - 8.0f, c.value, c.digits, c.decimals, OGL_FONT_MONO6);
            return 0;
        });
        // Without any expected glyphs the count below would match at zero and prove nothing.
        ASSERT_FALSE(want.boxes.empty());
        // Each expected glyph must have exactly one twin in the label. Positions are compared
        // without tolerance, because both pictures should come from the same call with the same
        // arguments.
        int found = 0;
        for (const btn_box& w : want.boxes)
            for (const btn_box& g : f.boxes)
                found += g.x0 == w.x0 && g.y0 == w.y0 && g.s0 == w.s0 && g.t0 == w.t0;
        EXPECT_EQ(found, int(want.boxes.size()));
        // the grey fill on the airway charts and the airport map, under the
        // frame: 63 x 23, the two lines and the frequency's point inside
        bool filled = false;
        // Relative to the anchor the fill runs from -13 to 50 across and from -12 to 11 up. For
        // the NDB, anchored at (320, 380), that is 307 to 370 and 368 to 391.
        for (const btn_box& b : f.boxes)
            filled |= b.color == 49 && std::fabs(b.x0 - (ax - 13.0f)) < 0.01f && std::fabs(b.y0 - (ay - 12.0f)) < 0.01f &&
                      std::fabs(b.x1 - b.x0 - 63.0f) < 0.01f && std::fabs(b.y1 - b.y0 - 23.0f) < 0.01f;
        EXPECT_EQ(filled, c.filled);
        bool leader = false;
        for (const btn_line& l : f.lines)
            leader |= std::fabs(l.x0 - (x + 8.0f + ctr)) < 0.01f && std::fabs(l.y0 - (y - 8.0f + ctr)) < 0.01f &&
                      std::fabs(l.x1 - (ax + ctr)) < 0.01f && std::fabs(l.y1 - (ay + ctr)) < 0.01f;
        EXPECT_EQ(leader, c.leader);
    }

    // Navaids close together (a VOR and its DME, the navaids of a city's
    // airports) take the corners around their symbols where their boxes cover
    // no box of the same picture: below right, above right, below left, above
    // left, and no box when all four are taken.
    {
        mnw.top_win = 16;
        stg.mapW_tab = 0;
        // A box reaches 13 left and 50 right of its anchor, so the left anchor is shifted by a
        // further 37 to mirror the right one: the right box covers x + 27 to x + 90, the left one
        // x - 90 to x - 27.
        const float x = 300.0f, y = 400.0f, d = 40.0f, left = -d - 37.0f;
        const struct {
            const char* name;
            int type;
            float x, y;
            bool shown;
            float ax, ay;  // where its box's anchor goes
        } navaids[] = {
            {"PARADISE", NAV_VOR, x, y, true, x + d, y - d},                   // below right
            {"PARADISE D", NAV_DME, x, y, true, x + d, y + d},                 // its DME above right
            {"HECTOR", NAV_VOR, x + 6.0f, y, true, x + 6.0f + left, y - d},    // beside them below left
            {"FOURTH", NAV_VOR, x, y + 3.0f, true, x + left, y + 3.0f + d},    // above left
            {"BANNING", NAV_NDB, x + 100.0f, y, true, x + 120.0f, y - 20.0f},  // 20 off, free of the others
            {"SIXTH", NAV_VOR, x, y - 3.0f, false, 0.0f, 0.0f},                // every corner taken
        };
        int index[6];
        // The identifiers differ on purpose: a DME that shares the VOR's identifier gets no box,
        // which would leave a corner free and move the labels after it.
        const char* const ids[6] = {"PDZ", "XDM", "HEC", "FTH", "BNG", "SIX"};
        for (int k = 0; k < 6; k++) index[k] = nav(navaids[k].type, 11370, ids[k], navaids[k].name);
        const btn_frame f = btn_draw([&] {
            map_labels_clear();
            // The order of drawing decides who gets which corner, as earlier labels are never
            // moved. HECTOR's right-hand boxes would start at x + 33 and cover those ending at x +
            // 90, so it goes left.
            for (int k = 0; k < 6; k++) plot_nav(navaids[k].x, navaids[k].y, 59, navaids[k].type, index[k]);
            return 0;
        });
        const std::string all = f.text();
        for (const auto& n : navaids) {
            SCOPED_TRACE(n.name);
            EXPECT_EQ(all.find(n.name) != std::string::npos, n.shown) << all;
            if (!n.shown) continue;
            // Finding the name anywhere is not enough, since PARADISE is also the start of
            // PARADISE D; the row at the expected height tells the two apart.
            EXPECT_NE(f.text(n.ay + 1.0f).find(n.name), std::string::npos) << f.text(n.ay + 1.0f);
        }
        // a new picture starts with no box taken
        const btn_frame again = btn_draw([&] {
            map_labels_clear();
            plot_nav(x, y - 3.0f, 59, NAV_VOR, index[5]);
            return 0;
        });
        // The same navaid that found no room above now takes the first corner, below right.
        EXPECT_EQ(again.text(y - 3.0f - d + 1.0f), "SIXTH");

        // a DME beside the VOR of its identifier repeats the VOR's box: none;
        // another DME there takes the next corner
        const int vor = nav(NAV_VOR, 11560, "PDZ", "PARADISE"), dme = nav(NAV_DME, 11560, "PDZ", "PARADISE DME"),
                  other = nav(NAV_DME, 11170, "ISBD", "KSBD 06 DME");
        const btn_frame pair = btn_draw([&] {
            map_labels_clear();
            plot_nav(x, y, 59, NAV_VOR, vor);
            plot_nav(x, y, 59, NAV_DME, dme);
            plot_nav(x, y, 59, NAV_DME, other);
            return 0;
        });
        EXPECT_EQ(pair.text().find("PARADISE D"), std::string::npos) << pair.text();
        EXPECT_NE(pair.text(y + d + 1.0f).find("KSBD 06 D"), std::string::npos) << pair.text();
    }
    mnw.top_win = 16;
}

// The feather's first line is its centre line, and the next two run out to either side of it. Both
// its lengths depend on the window.
TEST_F(MapSymbols, LocalizerFeatherPointsOutAlongTheApproach)
{
    const int loc = nav(NAV_ILS_LOC, 10990, "ISBD", "SAN BERNARDINO ILS", 90.0f);
    mnw.map_zoom = 2.0f;
    for (int win : {16, 23}) {
        SCOPED_TRACE(win);
        mnw.top_win = win;
        const btn_frame f = btn_draw([&] {
            plot_nav(300.0f, 200.0f, 59, NAV_ILS_LOC, loc);
            return 0;
        });
        const float r1 = win == 23 ? 110.0f : 50.0f, r2 = win == 23 ? 120.0f : 60.0f;
        // The first three lines are read by index below, so they must exist.
        ASSERT_GE(f.lines.size(), 5u);
        // runway heading 90: the feather points west, its tip r1 out
        const float ox = f.lines[0].x0, oy = f.lines[0].y0;
        EXPECT_NEAR(ox - 300.0f, ctr, 0.01f);
        EXPECT_NEAR(f.lines[0].x1, ox - r1, 0.01f);
        EXPECT_NEAR(f.lines[0].y1, oy, 0.01f);
        // The side lines lie 4 degrees off the centre line. With r2 = 60 they end about 59.85 out
        // and 4.19 to the side, with r2 = 120 about 119.71 out and 8.37 to the side.
        const float b = 4.0f * float(M_PI) / 180.0f;
        EXPECT_NEAR(f.lines[1].x1, ox - r2 * std::cos(b), 0.01f);
        // The absolute value lets either side be drawn first; the next check then demands that the
        // other line mirrors it.
        EXPECT_NEAR(std::fabs(f.lines[1].y1 - oy), r2 * std::sin(b), 0.01f);
        EXPECT_NEAR(f.lines[2].y1 - oy, -(f.lines[1].y1 - oy), 0.01f);
        // no atlas symbol; the label box only on the airport map
        EXPECT_TRUE(f.elements().empty() || win == 23);
        EXPECT_EQ(f.text().empty(), win != 23);
    }
    mnw.top_win = 16;
}

TEST_F(MapSymbols, UnknownTypesAreFatal)
{
    // Gives index 0 a real record, so that the type is the one thing wrong with the plot_nav
    // calls.
    nav(NAV_NDB, 375, "BN", "X");
    struct Case {
        void (*draw)();
        const char* text;
    } cases[] = {
        {[] { plot_nav(1, 1, 59, 1, 0); }, "Bad plot_nav type!"},
        {[] { plot_nav(1, 1, 59, 13, 0); }, "Bad plot_nav type!"},
        {[] { plot_icon(1, 1, 59, 7, 0); }, "Bad plot_icon type!"},
        {[] { plot_icon(1, 1, 59, 105, 0); }, "Bad plot_icon type!"},
    };
    for (const Case& c : cases) {
        // The trial flag is raised just around the draw, so that the message lands in the verdict
        // string and control returns here. The string is cleared first, or an earlier case's
        // message could satisfy this one.
        alert_trial = 1;
        alert_trial_verdict.clear();
        c.draw();
        alert_trial = 0;
        EXPECT_NE(alert_trial_verdict.find(c.text), std::string::npos) << alert_trial_verdict;
    }
}

TEST_F(MapSymbols, AirportIconOrRunwaysByZoomAndItsName)
{
    vec_apt_struct a = zero_apt;
    a.h = 0.0f;
    a.apt_name = "Testfield";
    vec_rwy_struct r = zero_rwy;
    r.lat = env.lat_sou + lat_secs_os[0];
    r.lon = env.lon_wes + lon_secs_os[0];
    r.psi_true = 0.0f;
    r.len = 1000.0f;
    r.width = 40.0f;
    a.rwy.push_back(r);
    // The same record is reused for a shorter runway crossing the first at its centre. Its
    // position stays unchanged and is read again below as the airport's point.
    r.psi_true = 90.0f;
    r.len = 600.0f;
    a.rwy.push_back(r);
    vec_apt.push_back(a);
    const float x = 400.0f, y = 300.0f;
    const float n = 9.0f;  // characters of the name

    struct Case {
        // The switch from icon to runways lies at zoom 15, with 14.9 just under it. At zoom 4 the
        // name goes too. With runways turned off at zoom 20 neither icon nor quads appear, but the
        // name is still placed by the runway corners.
        float zoom;
        int runways;
        bool icon, quads, name;
    } cases[] = {
        {14.9f, 1, true, false, true},
        {15.0f, 1, false, true, true},
        {4.0f, 1, true, false, false},
        {20.0f, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        mnw.map_zoom = c.zoom;
        // The scale is set along with the zoom by hand: at zoom 1 the grid's z extent fills 686
        // pixels.
        mnw.map_pix_per_meter = c.zoom * 686.0f / (env.hi_z - env.lo_z);
        // the airport's point at (x, y): the view's corner placed accordingly
        double cx, cy, cz;
        xdob_xyz_with_latlonel(&cx, &cy, &cz, r.lat, r.lon, 0.0);
        // The map position formula solved for the view's corner. Runway corners are placed from
        // latitude and longitude, the icon from (x, y), so the two agree only if the view puts the
        // airport there. The z term has the opposite sign because y grows as z falls.
        mnw.map_os_x = float(cx) - (x - mnw.map_x1_pix) / mnw.map_pix_per_meter;
        mnw.map_os_z = float(cz) + (y - mnw.map_y1_pix) / mnw.map_pix_per_meter;
        // A value that no count can have, so that the 2 expected below must come from this draw.
        rwy_wrl = -1;
        const btn_frame f = btn_draw([&] {
            plot_build_apt(x, y, 60, 0, c.runways, 1);
            return 0;
        });
        const std::vector<btn_box> icons = f.cut_from(378, 392, 238, 254);
        EXPECT_EQ(icons.size(), c.icon ? 1u : 0u);
        std::vector<btn_box> quads;
        for (const btn_box& b : f.elements()) {
            // Runway quads are told from icons and letters in the same colour by their negative
            // texel coordinate.
            if (b.color == 60 && b.s1 < 0.0f) quads.push_back(b);
        }
        EXPECT_EQ(quads.size(), c.quads ? 2u : 0u);
        if (!c.icon) {
            EXPECT_EQ(rwy_wrl, 2);
        }
        float want_y = y - 22.0f, want_x = x - 1.5f * n;
        if (!c.icon) {
            // centred on the mean of the point and the eight corners, 10 below the lowest
            const float half_len = 500.0f * mnw.map_pix_per_meter, half_w = 20.0f * mnw.map_pix_per_meter;
            // The lowest point is the south end of the 1000 m runway, 500 m below the centre. Each
            // runway's corners average to x, so the mean is x as well and the name starts at 400 -
            // 13.5 = 386.5.
            want_y = y - half_len - 10.0f;
            want_x = (x + 4.0f * x + 4.0f * x) / 9.0f - 1.5f * n;
            if (c.quads) {
                // The north-south runway was added first, so it is quad 0: 40 m wide across the
                // screen and 1000 m long up it.
                EXPECT_NEAR(quads[0].x1 - quads[0].x0, 2.0f * half_w, 0.05f);
                EXPECT_NEAR(quads[0].y1 - quads[0].y0, 2.0f * half_len, 0.05f);
            }
        }
        if (c.name) {
            EXPECT_EQ(f.text(want_y), "Testfield");
            EXPECT_NEAR(f.text_x(want_y), want_x, 1.0f);
        } else {
            EXPECT_EQ(f.text(), "");
        }
    }
}

TEST_F(MapSymbols, PathStripsOverRecordedRuns)
{
    // Gives each slot its own point, 900 to a row, so that a captured vertex tells which slot it
    // came from.
    auto draw_path = [] {
        return fb_capture([] {
            glLineWidth(1.0f);
            glBegin(GL_LINE_STRIP);
            for (int k = 0; k < PAT_SNAPS; k++) plot_path(k, 50.0f + float(k % 900), 100.0f + float(k / 900));
            glEnd();
        });
    };
    // Starts from an empty recording, as any slot left marked would add segments.
    for (snap_struct& s : pat.snap) s.chr_dat[0] = 0;
    for (int k = 10; k <= 20; k++) pat.snap[k].chr_dat[0] = 1;
    std::vector<fb_prim> got = draw_path();
    // one strip from 11 to 20: its first snapshot's predecessor is unrecorded
    ASSERT_EQ(got.size(), 9u);
    for (int s = 0; s < 9; s++) {
        const fb_vertex& v = got[std::size_t(s)].v[0];
        const int k = 11 + s;
        EXPECT_NEAR(v.x - mnw.win_x, 50.0f + float(k), 1e-3f);
        // Every third slot has the other colour: here 12, 15 and 18.
        EXPECT_EQ(btn_color_index(v.r, v.g, v.b), k % 3 == 0 ? 74 : 73) << k;
    }
    EXPECT_NEAR(got[8].v[1].x - mnw.win_x, 70.0f, 1e-3f);

    // a full ring: one strip over all 6000 slots, the newest joined to the oldest
    for (snap_struct& s : pat.snap) s.chr_dat[0] = 1;
    got = draw_path();
    // Slot 0 is drawn because its predecessor, the last slot, is recorded. If the ring did not
    // wrap, the strip would start at x = 51 and be one segment shorter.
    EXPECT_EQ(got.size(), std::size_t(PAT_SNAPS - 1));
    ASSERT_FALSE(got.empty());
    EXPECT_NEAR(got[0].v[0].x - mnw.win_x, 50.0f, 1e-3f);
    // The recording is global and TearDown does not clear it, so the test empties it itself.
    for (snap_struct& s : pat.snap) s.chr_dat[0] = 0;
}

}  // namespace
