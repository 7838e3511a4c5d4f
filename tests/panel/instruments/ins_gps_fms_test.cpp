// The GPS and FMS heads: what their keys, commands and once-a-second pass
// do to the selection and the plan, and what they print, read back from the
// captured text cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/instruments/instruments.h"
#include "records/rec_navdb.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/panel_test_support.h"

namespace {

// Each test sets the shared globals nav, stg, flt, mnw and the navigation lists to a known state,
// then calls update_GPS with an input code or update_FMS after a placed click. Results are read
// back from those globals and from text that texts() rebuilds out of the captured quads. Fms adds
// key presses and a one-second pass on top of the GpsFms fixture. The GPS cursor is not among the
// things SetUp resets, so tests that move it put it back to 0 before they end. Slot coordinates
// are offsets from OX, OY at scale 1.
constexpr float OX = 500.0f, OY = 400.0f;
constexpr float CELL = 6.0f;  // text cell width of the fixture strip

// One printed text: its first cell's corner in slot pixels and its
// characters (the strip has one case).
struct gf_text {
    float x, y;
    std::string s;
};

// Holds no state of its own: the static helpers work on program globals, which is why SetUp must
// rebuild them for each test and TearDown empties the three lists.
class GpsFms : public ::testing::Test {
protected:
    // Also called directly by the power test to undo a cut supply between rounds, so it has to
    // restore everything from any earlier state and not rely on running once.
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        // Zeroing nav empties every identifier and puts every index at 0. Settings that must not
        // be zero, such as the power flags and the GPS kind, therefore have to follow this line.
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
        std::memset(static_cast<void*>(&stg.generator), 0, sizeof stg.generator);
        stg.battery = 1;
        stg.avionics = 1;
        // Battery voltage, avionics switch and the nav.power entries must all be up, or the GPS
        // ignores input and draws nothing, as the first test shows.
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].V_msc = 0.0f;
        flt[0].dob_lat = 34.0;
        flt[0].dob_lon = -117.0;
        for (int& p : nav.power) p = 1;
        pt_strips(0, 16);
        const int t = pt_tex(0, 4);
        // The strip is 53 cells of 6 pixels, 318 in all. texts() depends on that cell count to
        // turn a texture coordinate back into a character.
        ren.tex_dx_vis[t] = CELL * 53.0f;
        ren.tex_dy_vis[t] = 30.0f;
        ins_index = 0;
        ins_size = 1.0f;
        // With scale 1 and no offsets, a slot point (x, y) lands at (OX + x, OY + y). click() adds
        // this origin and texts() subtracts it, so the three must agree.
        mnw.win_x = OX;
        mnw.win_y = OY;
        mnw.xy_scale = 1.0f;
        mnw.x_off = mnw.y_off = 0.0f;
        // Holds back the once-a-second work, so that a draw or a key press changes nothing by
        // itself until a test sets puff1 to 1.
        mnw.puff1 = 0;
        mnw.prd_FM = 0.02f;
        panel_input_pass = 1;
        // Fills in the radius only when it is still zero, leaving a value that has already been
        // set.
        if (con.planet_rad == 0.0f) con.planet_rad = 6378145.0f;
        lists();
        nav.gps_type = 1;
    }
    void TearDown() override
    {
        vec_apt.clear();
        vec_nav.clear();
        vec_fix.clear();
    }

    // Airports A000 ... A399, navaids with a doubled VOR identifier "DUP"
    // (near and far) and an NDB between, fixes F0 ... F2.
    static void lists()
    {
        // The length of 400 is what the browse test wraps on: one step back from 0 gives 399.
        vec_apt.assign(400, vec_apt_struct{});
        for (int i = 0; i < 400; i++) {
            std::snprintf(vec_apt[i].apt_id, sizeof vec_apt[i].apt_id, "A%03d", i);
            vec_apt[i].apt_name = "Airport " + std::to_string(i);
        }
        // Its 24 characters are more than the 19 the name row shows, which lets a test see the
        // cut.
        vec_apt[1].apt_name = "A name of twenty-five ch";
        // The single airport with a runway. The FMS takes an airport's position from its first
        // runway, so A002 can be found there while A001 cannot.
        vec_apt[2].rwy.push_back(vec_rwy_struct{});
        vec_apt[2].rwy[0].lat = 34.5f;
        vec_apt[2].rwy[0].lon = -117.5f;
        auto navaid = [](int type, const char* id, float lat, float lon, const char* name) {
            vec_nav_struct n{};
            n.type = type;
            std::snprintf(n.nav_id, sizeof n.nav_id, "%s", id);
            n.lat = lat;
            n.lon = lon;
            n.nav_name = name;
            vec_nav.push_back(n);
        };
        vec_nav.clear();
        // The far DUP stands before the near one, so a search that stopped at the first match
        // would give 0 where the tests want 2.
        navaid(3, "DUP", 40.0f, -100.0f, "Far VOR");      // 0
        navaid(2, "NDB", 34.1f, -117.1f, "Only NDB");     // 1
        navaid(3, "DUP", 34.2f, -117.2f, "Near VOR");     // 2
        // A kind that neither VOR nor NDB stepping may stop on: going on from 2, the VOR step has
        // to pass over this entry to reach 4.
        navaid(4, "ILS", 34.0f, -117.0f, "A localizer");  // 3
        navaid(3, "VVV", 34.3f, -117.3f, "Third VOR");    // 4
        vec_fix.assign(3, vec_fix_struct{});
        for (int i = 0; i < 3; i++) {
            std::snprintf(vec_fix[i].fix_name, sizeof vec_fix[i].fix_name, "F%d", i);
            vec_fix[i].lat = 34.0f + 0.1f * (float)i;
            vec_fix[i].lon = -116.0f;
        }
    }

    // The texts one call prints, from the text cells it draws.
    static std::vector<gf_text> texts(const std::function<void()>& f)
    {
        // Cells with no character in the set below stay '?', so an unexpected glyph shows up in a
        // failed comparison instead of vanishing.
        std::string cell_char(53, '?');
        const char* set = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/";
        for (int k = 0; set[k]; k++) cell_char[(size_t)k] = set[k];
        const auto quads = pt_quads(fb_capture(f));
        // Cleared after the call has run, so a click acts in one call and is not repeated by the
        // next. The pointer is also moved far away, so that it rests on no key.
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.mx = mnw.my = -1000.0f;
        std::vector<std::pair<std::pair<float, float>, char>> cells;
        for (const pt_quad& q : quads) {
            // Separates text from the other pictures by size: a text cell is 6 wide and 15 or 30
            // tall, within half a pixel.
            if (std::fabs(q.h - 15.0f) > 0.5f && std::fabs(q.h - 30.0f) > 0.5f) continue;
            if (std::fabs(q.w - CELL) > 0.5f) continue;
            // The left texture edge divided by the cell's width gives the cell number. A quad
            // spanning 1/53 to 2/53 gives 1, which is '0' in the set.
            const int c = (int)std::lround(q.s0 / (q.s1 - q.s0));
            // Quads carry their centre, so half the size is taken off to get the corner. The pair
            // is stored as y first, then x.
            cells.push_back({{q.cy - q.h * 0.5f - OY, q.cx - q.w * 0.5f - OX},
                             (c >= 0 && c < 53) ? cell_char[(size_t)c] : '?'});
        }
        std::vector<gf_text> out;
        for (const auto& c : cells) {
            const float y = c.first.first, x = c.first.second;
            bool joined = false;
            for (gf_text& t : out) {
                // A cell belongs to a text when it starts where that text ends: a text at x = 10
                // with three characters takes a cell at 28. This needs cells drawn left to right,
                // and it fuses two texts that touch, which the ECAM test has to allow for.
                if (std::fabs(t.y - y) < 0.5f && std::fabs(t.x + CELL * (float)t.s.size() - x) < 0.5f) {
                    t.s += c.second;
                    joined = true;
                    break;
                }
            }
            if (!joined) out.push_back({x, y, std::string(1, c.second)});
        }
        return out;
    }
    // The text printed at (x, y) slot pixels; "" when none starts there.
    static std::string text_at(const std::vector<gf_text>& t, float x, float y)
    {
        // The expected corner is rounded to whole pixels before comparing, so callers may pass
        // fractional positions. The first text that fits is returned.
        for (const gf_text& g : t)
            if (std::fabs(g.x - std::round(x)) < 0.6f && std::fabs(g.y - std::round(y)) < 0.6f) return g.s;
        return "";
    }
    // Only sets the mouse state; nothing happens until the next texts() call draws the head, which
    // then clears it. The drag flag goes up together with the click.
    static void click(float x, float y)
    {
        mnw.mx = OX + x;
        mnw.my = OY + y;
        mnw.mouse_clicked = 1;
        mnw.now_dragging = 1;
    }
    // Input 2 moves the cursor on by one, and six tries cover positions 0 to 5. The position must
    // be reachable in the current kind. A failed ASSERT here leaves this helper, not the calling
    // test.
    static void gps_cursor_to(int want)
    {
        for (int k = 0; k < 6 && GPS_cursor() != want; k++) update_GPS(2);
        ASSERT_EQ(GPS_cursor(), want);
    }
    // ins_type chooses which head is drawn. Input 0 draws without giving a command, but still runs
    // the identifier search when puff1 is set.
    static std::vector<gf_text> gps_head(int type)
    {
        ins_type = type;
        return texts([] { update_GPS(0); });
    }
};

// ---------------------------------------------------------------------------
// GPS
// ---------------------------------------------------------------------------

TEST_F(GpsFms, GpsWithoutPowerIgnoresEverything)
{
    // Each entry cuts one supply while SetUp has restored the others, proving that each of the
    // three is needed by itself.
    const std::function<void()> cut[] = {
        [] { stg.avionics = 0; },
        [] { flt[0].ENGN_bat_volt[0] = 0.1f; },
        [] { nav.power[4] = 0; },
    };
    for (const auto& c : cut) {
        SetUp();
        c();
        nav.gps_type = 1;
        update_GPS(11);
        update_GPS(-1);
        EXPECT_EQ(nav.gps_type, 1);
        EXPECT_EQ(nav.gps_use_index, 0);
        ins_type = 232;
        EXPECT_TRUE(pt_quads(fb_capture([] { update_GPS(0); })).empty());
    }
}

TEST_F(GpsFms, GpsKindCycleAndKindCommands)
{
    // Each kind remembers its own index. Switching kind writes the identifier found at that index,
    // so airport 7 comes back as "A007" and navaid 2 as "DUP".
    nav.gps_apt_index = 7;
    nav.gps_vor_index = 2;
    nav.gps_ndb_index = 1;
    nav.gps_fix_index = 1;
    struct {
        int from, input, to;
        const char* id;
    } cases[] = {
        {3, 3, 1, "A007"},
        {1, 3, 11, "F1"},
        {11, 3, 2, "NDB"},
        {2, 3, 3, "DUP"},
        {13, 3, 13, ""},
        {1, -3, 1, ""},
        {1, 12, 2, "NDB"},
        {2, 10, 1, "A007"},
        {1, 13, 11, "F1"},
    };
    for (const auto& c : cases) {
        nav.gps_type = c.from;
        // Emptied first, so that an expected "" proves the command wrote nothing, as for kind 13,
        // which is outside the cycle, and for input -3.
        nav.nav_id[4][0] = 0;
        update_GPS(c.input);
        EXPECT_EQ(nav.gps_type, c.to) << c.from << " " << c.input;
        EXPECT_STREQ(nav.nav_id[4], c.id) << c.from << " " << c.input;
    }
}

TEST_F(GpsFms, GpsCursorWrapsByKind)
{
    struct {
        int kind, from, input, to;
    } cases[] = {
        {1, 4, 2, 0},
        {1, 0, -2, 4},
        {11, 5, 2, 1},
        {11, 1, -2, 5},
        {3, 5, 2, 1},
        {3, 5, -2, 4},
    };
    for (const auto& c : cases) {
        // Position 5 is reached through kind 11, because kind 1 wraps from 4 to 0. The kind under
        // test is set afterwards, which leaves the cursor where that kind would not put it.
        nav.gps_type = c.from == 5 ? 11 : c.kind;
        gps_cursor_to(c.from);
        nav.gps_type = c.kind;
        update_GPS(c.input);
        EXPECT_EQ(GPS_cursor(), c.to) << c.kind << " " << c.from << " " << c.input;
    }
    // The cursor outlives this test and decides what inputs 1 and -1 do: at 0 they step through
    // the list, further on they edit a character.
    nav.gps_type = 1;
    gps_cursor_to(0);
}

TEST_F(GpsFms, GpsEditsIdentifierCharacters)
{
    struct {
        const char* id;
        int pos, input;
        const char* want;
    } cases[] = {
        {" AB", 1, 1, "ZAB"},   // back from blank
        {"ZAB", 1, -1, " AB"},  // on from 'Z'
        {"9AB", 1, -1, "AAB"},
        {"-AB", 1, -1, "0AB"},
        {"-AB", 1, 1, "ZAB"},
        {"AB", 3, -1, "AB1  "},  // the terminator counts as '0'; blank-padded to five
    };
    nav.gps_type = 1;
    // Cursor position n edits character n - 1. Input -1 goes on through blank, 0 to 9, A to Z and
    // back to blank, and input 1 goes the other way. In the last case position 3 falls on the
    // terminator of "AB".
    for (const auto& c : cases) {
        gps_cursor_to(c.pos);
        // Clears the whole buffer, so that characters left by a longer identifier cannot turn up
        // behind the new terminator.
        std::memset(nav.nav_id[4], 0, NAV_ID_DIM);
        std::strcpy(nav.nav_id[4], c.id);
        update_GPS(c.input);
        EXPECT_STREQ(nav.nav_id[4], c.want) << c.id;
    }
    gps_cursor_to(0);
}

TEST_F(GpsFms, GpsBrowseStepsAndHeldAmount)
{
    nav.gps_type = 1;
    gps_cursor_to(0);
    struct {
        int delay;
        float prd;
        int input, from, to;
    } cases[] = {
        {0, 0.02f, -1, 5, 6},
        {0, 0.02f, 1, 0, 399},
        {1, 0.02f, -1, 5, 9},
        {1, 0.001f, -1, 5, 6},
        {1, 5.0f, -1, 5, 205},
        {1, 0.02f, 1, 2, 398},
    };
    // Without a held key the step is one. Held, it grows with prd_FM: 0.02 moves 4 places, 0.001
    // still moves 1, and 5.0 stops at 200, taking 5 to 205. Going back 4 from 2 wraps to 398 in
    // the list of 400.
    for (const auto& c : cases) {
        nav.gps_use_index = c.from;
        mnw.delay_dragging = c.delay;
        mnw.prd_FM = c.prd;
        update_GPS(c.input);
        EXPECT_EQ(nav.gps_use_index, c.to) << c.from << " " << c.prd;
    }
    mnw.delay_dragging = 0;
    // VORs and NDBs step to the next (previous) of their kind, wrapping;
    // with none of the kind the index stays
    struct {
        int kind, from, input, to;
    } nav_cases[] = {
        {3, 0, -1, 2},
        {3, 2, -1, 4},
        {3, 4, -1, 0},
        {3, 0, 1, 4},
        {2, 1, -1, 1},
        {3, 99, -1, 0},
        {13, 3, -1, 3},
    };
    // From 0 the next VOR is 2, since 1 is an NDB. The lone NDB steps to itself. Index 99 lies
    // outside the list and restarts at 0, and kind 13 matches nothing, so its index stays.
    for (const auto& c : nav_cases) {
        nav.gps_type = c.kind;
        nav.gps_use_index = c.from;
        update_GPS(c.input);
        EXPECT_EQ(nav.gps_use_index, c.to) << c.kind << " " << c.from;
    }
}

TEST_F(GpsFms, GpsReadouts)
{
    struct {
        float crs, dist, kts;
        const char* brg;
        const char* nm;
        const char* min;
    } cases[] = {
        {360.0f, 12.56f, 0.0f, "360", "0012.5", "753"},
        {359.9f, 10.0f, 0.5f, "359", "0010.0", "600"},
        {-10.0f, 1.0e5f, 120.0f, "350", "9999.0", "999"},
        {90.0f, 60.0f, 120.0f, "090", "0060.0", "030"},
    };
    nav.gps_type = 3;
    nav.gps_use_index = 2;
    // Values are cut, not rounded: 359.9 prints 359 and 12.56 prints 12.5. Speeds below one knot
    // count as one, so 12.56 nm at rest gives 753 minutes. Distance stops at 9999.0 and time at
    // 999, and a bearing of -10 prints as 350.
    for (const auto& c : cases) {
        nav.act_crs_mag[4] = c.crs;
        nav.dme_dist_nm[4] = c.dist;
        // V_msc is not in knots, so the wanted speed is divided by the conversion factor that the
        // head multiplies by.
        flt[0].V_msc = c.kts / con.msctokts;
        const auto t = gps_head(232);
        EXPECT_EQ(text_at(t, -7 - 40, -4 + 9), c.brg);
        EXPECT_EQ(text_at(t, -7 - 40 + 4 * CELL, -4 + 9), "MAG");
        EXPECT_EQ(text_at(t, -7, -4 + 9), c.nm);
        EXPECT_EQ(text_at(t, -7 + 10, -4), c.min);
        EXPECT_EQ(text_at(t, -7 - 65, -4 + 9), "DUP");
        EXPECT_EQ(text_at(t, -7 - 65, -4 + 18), "NEAR VOR");
    }
}

TEST_F(GpsFms, GpsNameRowAndModePictures)
{
    nav.gps_type = 1;
    nav.gps_use_index = 1;
    auto t = gps_head(234);
    // The name is cut at 19 characters and appears in capitals, because the strip has no lower
    // case.
    EXPECT_EQ(text_at(t, 10 - 65, -4 + 18), "A NAME OF TWENTY-FI");
    nav.gps_type = 11;
    nav.gps_use_index = 0;
    t = gps_head(234);
    EXPECT_EQ(text_at(t, 10 - 65, -4 + 18), "");
    EXPECT_EQ(text_at(t, 10 - 65, -4 + 9), "F0");
    nav.gps_use_index = 77;  // outside the list: nothing read
    // Put there beforehand, so that finding it unchanged shows that no identifier was taken from
    // beyond the end of the list.
    std::strcpy(nav.nav_id[4], "KEEP");
    t = gps_head(233);
    EXPECT_EQ(text_at(t, 17 - 65, -6 + 9), "KEEP");
}

TEST_F(GpsFms, GpsIdentifierSearchOnceASecondNearestOfEqual)
{
    nav.gps_type = 3;
    nav.gps_use_index = 4;
    // The cursor is placed on a character, as it is while an identifier is being typed.
    gps_cursor_to(1);
    std::strcpy(nav.nav_id[4], "DUP");
    mnw.puff1 = 0;
    gps_head(232);
    // With puff1 at 0 the typed DUP is drawn but not yet looked up, so the selection stays on
    // navaid 4.
    EXPECT_EQ(nav.gps_use_index, 4);
    mnw.puff1 = 1;
    gps_head(232);
    EXPECT_EQ(nav.gps_use_index, 2);
    EXPECT_EQ(nav.gps_vor_index, 2);
    // An identifier that matches nothing keeps the last selection and also the typed text, so a
    // half-typed entry is not overwritten.
    std::strcpy(nav.nav_id[4], "NONE");
    gps_head(232);
    EXPECT_EQ(nav.gps_use_index, 2);
    EXPECT_STREQ(nav.nav_id[4], "NONE");
    mnw.puff1 = 0;
    nav.gps_type = 1;
    gps_cursor_to(0);
}

// ---------------------------------------------------------------------------
// FMS
// ---------------------------------------------------------------------------

class Fms : public GpsFms {
protected:
    // Presses one key: the click is set, one draw acts on it, and texts() then clears the mouse.
    // The printed text is thrown away.
    static void key(float x, float y)
    {
        ins_type = 374;
        click(x, y);
        texts([] { update_FMS(); });
    }
    // Columns are 17 pixels apart and rows 15, counted from the key at (-60, -26), with j growing
    // downwards.
    static void keypad(int i, int j) { key((float)i * 17 - 60, -26 - (float)j * 15); }
    // Digits 1 to 9 fill columns 0 to 2, so '5' is column 1, row 1. Letters A to T fill columns 3
    // to 7, so 'H' is column 5, row 1; U to Z share row 4. '>' stands for the end key. Other
    // characters, '-' among them, press nothing, so signs need key(59, -7).
    static void type(const char* s)
    {
        for (; *s; s++) {
            const char c = *s;
            if (c >= '1' && c <= '9') keypad((c - '1') % 3, (c - '1') / 3);
            else if (c == '0') keypad(1, 3);
            else if (c >= 'A' && c <= 'T') keypad(3 + (c - 'A') % 5, (c - 'A') / 5);
            else if (c >= 'U') keypad(c == 'U' ? 2 : 3 + (c - 'V'), 4);
            else if (c == '>') keypad(2, 3);
        }
    }
    static int cursor()
    {
        int c = 0;
        FMS_state(&c, nullptr, nullptr, nullptr, nullptr);
        return c;
    }
    // Starts from an emptied plan, and leaves puff1 at 0 so that the key presses after it do not
    // also run the once-a-second pass.
    static void fresh()
    {
        key(-56, 12);  // clear plan
        mnw.puff1 = 0;
    }
    // Runs the once-a-second work exactly once. Putting puff1 back to 0 matters, since otherwise
    // each later key press or draw would run it again.
    static void pass()
    {
        mnw.puff1 = 1;
        ins_type = 374;
        texts([] { update_FMS(); });
        mnw.puff1 = 0;
    }
};

TEST_F(Fms, CoordinateEntryCursorTidyAndParse)
{
    fresh();
    key(36, -6);  // kind L/L
    std::vector<int> seen;
    for (int k = 0; k < 11; k++) {
        seen.push_back(cursor());
        keypad(0, 0);
    }
    // The text has the form "+47.45 +122.30". Typing skips positions 3, 6 and 11, which hold the
    // first point, the blank and the second point, and after position 13 it wraps to 0.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 4, 5, 7, 8, 9, 10, 12, 13}));
    EXPECT_EQ(cursor(), 0);
    // back stops on the point, the blank and the second point
    std::vector<int> back;
    for (int k = 0; k < 4; k++) keypad(0, 0);  // to 5
    for (int k = 0; k < 3; k++) {
        // This is the back key. Unlike typing it moves one place at a time, so from 5 it also
        // lands on 3, the point.
        keypad(0, 3);
        back.push_back(cursor());
    }
    EXPECT_EQ(back, (std::vector<int>{4, 3, 2}));

    fresh();
    key(36, -6);
    type("74745712230");  // positions 0 and 7 take digits, tidied to '+'
    EXPECT_STREQ(nav.fms_idstr[0], "+47.45 +122.30");
    EXPECT_NEAR(nav.fms_lat[0], 47.45f, 1e-4f);
    EXPECT_NEAR(nav.fms_lon[0], 122.30f, 1e-4f);
    EXPECT_EQ(cursor(), 0);
    key(59, -7);  // the sign key at the cursor: '-', and on
    EXPECT_EQ(nav.fms_idstr[0][0], '-');
    EXPECT_EQ(cursor(), 1);
    type("4745");
    // After the four latitude digits the cursor has jumped the blank and waits on the longitude
    // sign, where the sign key can be pressed at once.
    EXPECT_EQ(cursor(), 7);
    key(59, -7);
    type("12230");
    EXPECT_STREQ(nav.fms_idstr[0], "-47.45 -122.30");
    EXPECT_NEAR(nav.fms_lat[0], -47.45f, 1e-4f);
    EXPECT_NEAR(nav.fms_lon[0], -122.30f, 1e-4f);
}

// A coordinate text past 90 degrees of latitude or 180 of longitude is kept
// for the pilot to mend, but gives the entry no position: no leg is flown
// to it and the plan's file keeps nothing its reader refuses; the name line
// says why.
TEST_F(Fms, CoordinatesOffThePlanetAreRefusedWithTheTextKept)
{
    // Eleven keys fill the eleven places that can be typed. The leading 0 and the sixth key land
    // on the two sign places, where a digit becomes '+'. The limits themselves are accepted: 90.00
    // and 180.00 pass, 90.01 and 180.01 do not.
    struct Case {
        const char* typed;  // the sign key where '-' stands
        const char* text;
        bool refused;
        float lat, lon;
    } cases[] = {
        {"09500020000", "+95.00 +200.00", true, 0, 0},
        {"09000018000", "+90.00 +180.00", false, 90, 180},
        {"-9001-18000", "-90.01 -180.00", true, 0, 0},
        {"04745-18001", "+47.45 -180.01", true, 0, 0},
        {"-8999-17999", "-89.99 -179.99", false, -89.99f, -179.99f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fresh();
        key(36, -6);  // kind L/L
        for (const char* p = c.typed; *p; p++) {
            if (*p == '-') {
                key(59, -7);
            } else {
                const char d[2] = {*p, 0};
                type(d);
            }
        }
        EXPECT_STREQ(nav.fms_idstr[0], c.text) << "the text stays as typed";
        EXPECT_EQ(fms_entry_refused(0), c.refused);
        EXPECT_NEAR(nav.fms_lat[0], c.lat, 1e-4f);
        EXPECT_NEAR(nav.fms_lon[0], c.lon, 1e-4f);
        const auto t = texts([] { update_FMS(); });
        const std::string name = text_at(t, -60, 45);
        EXPECT_NE(name.find(c.refused ? "OUT OF RANGE" : "---LAT ----LON"), std::string::npos) << name;
        // no leg to a refused entry: nothing to go
        flt[0].dob_lat = 34.0;
        flt[0].dob_lon = -117.0;
        pass();
        // Starts at a value the distance cannot have, so a 0 afterwards must have come from
        // FMS_state.
        float dis = -1;
        FMS_state(nullptr, nullptr, &dis, nullptr, nullptr);
        if (c.refused) EXPECT_EQ(dis, 0.0f);
        else EXPECT_GT(dis, 100.0f);
    }
}

TEST_F(Fms, IdentifierEntryFindsNearestAndTargetsEntryZero)
{
    fresh();
    key(-33, -6);  // VOR
    type("DUP");
    EXPECT_EQ(nav.fms_index[0], 2);
    EXPECT_NEAR(nav.fms_lat[0], 34.2f, 1e-5f);
    // Finding a station for entry 0 also passes its kind, index and identifier to the GPS.
    EXPECT_EQ(nav.gps_type, 3);
    EXPECT_EQ(nav.gps_use_index, 2);
    EXPECT_STREQ(nav.nav_id[4], "DUP");
    // an airport without runways is not found and keeps its position; one
    // with a runway gives its first runway's
    key(-10, 12);  // next: entry 1
    key(-56, -6);
    // Marker values: if the search for A001 wrote a position or an index, these would change.
    nav.fms_lat[1] = 1.5f;
    nav.fms_index[1] = 7;
    type("A001");
    EXPECT_EQ(nav.fms_index[1], 7);
    EXPECT_EQ(nav.fms_lat[1], 1.5f);
    key(-10, 12);  // entry 2
    key(-56, -6);
    type("A002");
    EXPECT_EQ(nav.fms_index[2], 2);
    EXPECT_EQ(nav.fms_lat[2], 34.5f);
    // clear entry leaves five blanks; the end key cuts the typed text
    key(-33, 12);  // back to entry 1
    key(13, 12);
    EXPECT_STREQ(nav.fms_idstr[1], "     ");
    EXPECT_EQ(nav.fms_type[1], 0);
    key(-33, -6);
    // The two letters overwrite the first two of the five blanks left by clearing, which is why
    // the text still has five characters.
    type("VV");
    EXPECT_STREQ(nav.fms_idstr[1], "VV   ");
    type("V");
    EXPECT_STREQ(nav.fms_idstr[1], "VVV  ");
    EXPECT_EQ(nav.fms_index[1], 4) << "found with the emptied entry's blanks behind it";
    EXPECT_NEAR(nav.fms_lat[1], 34.3f, 1e-5f);
    // The end key cuts the text at the cursor, dropping the trailing blanks, and the station
    // already found stays.
    type(">");
    EXPECT_STREQ(nav.fms_idstr[1], "VVV");
    EXPECT_EQ(nav.fms_index[1], 4);
}

TEST_F(Fms, ALongIdentifierStaysOnTheFace)
{
    // a plan file may hold an identifier as long as the entry's buffer
    fresh();
    nav.fms_type[0] = 11;
    // Fills all but the last byte, which is still zero and ends the text.
    std::memset(nav.fms_idstr[0], 'Z', sizeof nav.fms_idstr[0] - 1);
    const auto t = texts([] { update_FMS(); });
    // The identifier starts four cells to the right of the name line. That line is 19 cells long,
    // so 15 characters are left.
    EXPECT_EQ(text_at(t, -60 + 4 * CELL, 55), std::string(15, 'Z')) << "ends where the name line ends";
    EXPECT_EQ(text_at(t, -60, 45), std::string(19, 'Z'));
}

TEST_F(Fms, AltitudeEntryStaysInItsText)
{
    fresh();
    key(-56, -6);
    key(-76, 39);  // altitude line
    type("1234567");
    // The first five digits give 12345, then 6 and 7 wrap round and overwrite the 1 and the 2.
    EXPECT_STREQ(nav.fms_altstr[0], "67345");  // five places, wrapping
    for (int k = 0; k < 12; k++) key(59, -7);  // the sign key cannot carry it out
    EXPECT_LE(cursor(), 4);
    type("99999999");
    // Place 5 holds the terminator. Eight digits are more than the five places, so a cursor that
    // ran on would have overwritten it.
    EXPECT_EQ(nav.fms_altstr[0][5], 0);
}

TEST_F(Fms, PreviousNextClearActivate)
{
    fresh();
    key(-33, 12);
    EXPECT_EQ(nav.fms_disp_index, 0);
    // More presses than there are entries, so the index has to stop at 99 instead of wrapping or
    // running past the plan.
    for (int k = 0; k < 101; k++) key(-10, 12);
    EXPECT_EQ(nav.fms_disp_index, 99);
    auto t = texts([] { update_FMS(); });
    EXPECT_EQ(text_at(t, -60 + 13 * CELL, 65), "00");
    nav.fms_disp_index = 3;
    nav.fms_type[3] = 11;
    nav.fms_index[3] = 2;
    std::strcpy(nav.fms_idstr[3], "F2");
    std::strcpy(nav.nav_id[4], "OLD");
    key(36, 12);  // activate
    EXPECT_EQ(nav.fms_next_index, 3);
    EXPECT_EQ(nav.gps_type, 11);
    EXPECT_EQ(nav.gps_use_index, 2);
    // Activating passes on the kind and the index but leaves the identifier, unlike
    // get_targ_for_index, which replaces it.
    EXPECT_STREQ(nav.nav_id[4], "OLD");
}

TEST_F(Fms, LegLengthFlatToGreatCircleAgainstTheOutsideReference)
{
    // GeodSolve -i -e 6366707 0 (a sphere on which a mile is an arc-minute)
    struct {
        float lat1, lon1, lat2, lon2;
        double metres;
    } legs[] = {
        {34.10f, -117.24f, 34.50f, -117.24f, 44448.000},
        {34.10f, -117.24f, 34.60f, -116.70f, 74438.668},
        {34.10f, -117.24f, 35.50f, -115.00f, 256846.972},
        {47.45f, -122.30f, 49.00f, -123.20f, 184669.786},
        {60.00f, 10.00f, 61.50f, 14.00f, 273692.091},
        {-33.90f, 151.10f, -36.50f, 149.00f, 346140.161},
        {0.00f, 179.80f, 1.00f, -179.00f, 173569.787},
    };
    for (const auto& l : legs) {
        // Converts metres to nautical miles: 44448 / 1852 is 24, which matches the first leg's 0.4
        // degrees of latitude at 60 nm a degree. The half-percent tolerance grows with the leg.
        // The last leg crosses the 180 degree meridian and must come out as 1.2 degrees of
        // longitude, not nearly a full circle.
        const double want = l.metres / 1852.0;
        EXPECT_NEAR(fms_leg_nm(l.lat1, l.lon1, l.lat2, l.lon2), want, want * 0.005) << l.lat1 << " " << l.lon1;
    }
    // short legs are flat, between 10 and 20 nm a blend within the two (in
    // the loaded region, as in flight)
    env.lat_sou = 33.0f;
    env.lon_wes = -118.0f;
    const float d5 = fms_leg_nm(34.0f, -117.0f, 34.0f + 5.0f / 60.0f, -117.0f);
    EXPECT_NEAR(d5, 5.0f, 0.05f);
    const float d15 = fms_leg_nm(34.0f, -117.0f, 34.25f, -117.0f);
    EXPECT_NEAR(d15, 15.0f, 0.2f);
    // These globals are not reset by SetUp, so they are put back here for the tests that follow.
    env.lat_sou = env.lon_wes = 0.0f;
}

TEST_F(Fms, PassingHandsOnTargetAndAltitude)
{
    fresh();
    // aircraft at 34.0 -117.0 heading north; entries 0 and 1 behind within
    // 10 nm, entry 2 far ahead
    const float lat[3] = {33.95f, 33.9f, 35.0f};
    // At 60 nm a degree, entries 0 and 1 lie 3 and 6 nm south of the aircraft and entry 2 lies 60
    // nm north. With the heading at north, the first two count as passed.
    for (int i = 0; i < 3; i++) {
        nav.fms_type[i] = 13;
        std::snprintf(nav.fms_idstr[i], 150, "E%d", i);
        nav.fms_lat[i] = lat[i];
        nav.fms_lon[i] = -117.0f;
    }
    std::strcpy(nav.fms_altstr[1], "");
    std::strcpy(nav.fms_altstr[2], "9000");
    flt[0].psi = 0.0f;
    env.mag_var = 0.0f;
    flt[0].V_msc = 100.0f;
    nav.HSIsel = 2;
    nav.mode_hnav = 19;
    nav.alt_hold_ft_use = nav.alt_hold_ft_dial = 3000.0f;
    pass();
    EXPECT_EQ(nav.fms_next_index, 2);  // two entries in one pass
    EXPECT_STREQ(nav.nav_id[4], "E2");
    EXPECT_EQ(nav.alt_hold_ft_use, 9000.0f);
    EXPECT_EQ(nav.alt_hold_ft_dial, 9000.0f);
    // The shown entry moves along with the active one.
    EXPECT_EQ(nav.fms_disp_index, 2);

    // without LNAV, or with an empty or malformed altitude, nothing is handed
    // over; a signed altitude keeps its sign
    struct {
        int hsi, hnav;
        const char* alt;
        float want;
    } cases[] = {
        {2, 19, "", 3000.0f},
        {1, 19, "9000", 3000.0f},
        {2, 18, "9000", 3000.0f},
        {2, 19, "5000", 5000.0f},
        {2, 19, "-", 3000.0f},
        {2, 19, "-200", -200.0f},
        {2, 19, "+500", 500.0f},
        {2, 19, "5-0", 3000.0f},
    };
    // Each round makes entry 0 active again. It is still behind, so the pass hands over to entry
    // 1, now 90 nm ahead, and stops there. The target moves on in every case; what varies is
    // whether the altitude goes with it. "5-0" is rejected whole and not read as 5.
    for (const auto& c : cases) {
        // entry 0 behind, entry 1 far ahead with the altitude of the case
        nav.fms_next_index = 0;
        nav.fms_lat[1] = 35.5f;
        std::strcpy(nav.fms_altstr[1], c.alt);
        nav.HSIsel = c.hsi;
        nav.mode_hnav = c.hnav;
        // Reset each round, so that 3000 in the result means nothing was handed over and not that
        // an earlier value remained.
        nav.alt_hold_ft_use = nav.alt_hold_ft_dial = 3000.0f;
        pass();
        EXPECT_EQ(nav.fms_next_index, 1);
        EXPECT_EQ(nav.alt_hold_ft_use, c.want) << c.alt << " " << c.hsi << " " << c.hnav;
    }
}

TEST_F(Fms, DistanceTimeAndBlankEntries)
{
    fresh();
    // entry 0 60 nm ahead, entry 1 blank, entry 2 60 nm beyond entry 0
    nav.fms_type[0] = nav.fms_type[1] = nav.fms_type[2] = 13;
    nav.fms_lat[0] = 35.0f;
    nav.fms_lon[0] = -117.0f;
    nav.fms_lat[2] = 36.0f;
    nav.fms_lon[2] = -117.0f;
    flt[0].psi = 0.0f;
    flt[0].V_msc = 0.0f;
    nav.fms_disp_index = 2;
    pass();
    float dis = 0;
    int h = 0, m = 0;
    FMS_state(nullptr, nullptr, &dis, &h, &m);
    EXPECT_NEAR(dis, 120.0f, 0.5f);  // the blank entry is skipped, not flown to
    // At rest there is no finite time to go, and the readout stands at its upper end of 99:59.
    EXPECT_EQ(h, 99);
    EXPECT_EQ(m, 59);
    flt[0].V_msc = 120.0f / con.msctokts;
    nav.fms_disp_index = 2;
    pass();
    FMS_state(nullptr, nullptr, &dis, &h, &m);
    // 120 nm at 120 knots takes an hour. Hours and minutes are added up so that 0:59 and 1:00 both
    // pass.
    EXPECT_NEAR(h * 60 + m, 60, 1);
    auto t = texts([] { update_FMS(); });
    EXPECT_EQ(text_at(t, -60, 25), "DIS");
    EXPECT_EQ(text_at(t, -60 + 19 * CELL, 25).size(), 5u);  // hh:mm
    // an entry before the active one: nothing to go
    nav.fms_next_index = 2;
    nav.fms_disp_index = 0;
    pass();
    // A pass can move the shown entry, as in the hand-over test, so it is set again before the
    // second pass.
    nav.fms_disp_index = 0;
    pass();
    FMS_state(nullptr, nullptr, &dis, &h, &m);
    EXPECT_EQ(dis, 0.0f);
    t = texts([] { update_FMS(); });
    EXPECT_EQ(text_at(t, -60 + 4 * CELL, 25), "00000.0");
    EXPECT_EQ(text_at(t, -60 + 19 * CELL, 25), "00:00");
}

// ---------------------------------------------------------------------------
// Utilities
// ---------------------------------------------------------------------------

TEST_F(GpsFms, PlanEntryBecomesGpsTarget)
{
    nav.fms_type[7] = 11;
    nav.fms_index[7] = 42;
    std::strcpy(nav.nav_id[4], "OLD");
    get_targ_for_index(7);
    // The entry's identifier is copied even when empty, so the old target's text does not stay
    // beside the new kind and index.
    EXPECT_STREQ(nav.nav_id[4], "");
    EXPECT_EQ(nav.gps_type, 11);
    EXPECT_EQ(nav.gps_use_index, 42);
    std::memset(nav.fms_idstr[8], 'X', sizeof nav.fms_idstr[8]);  // no terminator
    get_targ_for_index(8);
    // The copy must stop at the end of the entry's buffer and add its own terminator. nav_id
    // therefore has to be at least one byte longer than an fms_idstr entry.
    EXPECT_EQ(std::strlen(nav.nav_id[4]), sizeof nav.fms_idstr[8]);
}

TEST_F(GpsFms, EcamCellPrintsTruncatedFixedDigits)
{
    ins_type = 500;
    struct {
        float val;
        int dig, dec;
        const char* want;
        float shift;
    } cases[] = {
        {42.56f, 4, 1, "042.5", 0},
        {99.7f, 3, 0, "099", 0},
        {12345.0f, 4, 0, "2345", 0},
        {0.256f, 4, 2, "00.25", 0},
        {-0.04f, 4, 1, "000.0", 0},
        {-3.56f, 4, 1, "-003.5", -CELL},
    };
    // dig counts all digits and dec those after the point, so 42.56 with 4 and 1 prints 042.5.
    // Numbers too long lose their leading digits (12345 prints 2345), and -0.04, which cuts to
    // zero, prints without a sign.
    for (const auto& c : cases) {
        const auto t = texts([&] { plot_CC_ecam(-50, 10, "Oil Pressure      ", c.val, c.dig, c.dec); });
        // The number starts after the label's 18 cells and a one-cell gap, and moves right one
        // cell for each digit fewer than four, so numbers end in one column. With three digits
        // that is -50 + 108 + 6 + 6 = 70. A minus sign takes the cell before it.
        const float xn = -50 + 6 * 18 + 6 + 6 * (float)(4 - c.dig) + c.shift;
        // The sign fills the gap, so texts() joins label and number into one text. The comparison
        // is exact because these are whole numbers.
        if (xn == -50 + 6 * 18) {
            // the sign right after the label's last cell
            EXPECT_EQ(text_at(t, -50, 10), std::string("OIL PRESSURE      ") + c.want);
        } else {
            EXPECT_EQ(text_at(t, -50, 10), "OIL PRESSURE      ");
            EXPECT_EQ(text_at(t, xn, 10), c.want) << c.val;
        }
    }
}

TEST_F(GpsFms, LeverSliderFollowsThePointerWithinItsEnds)
{
    pt_strips(0, 6);
    // settings -0.5 at the top (40) to 1.0 at the bottom (-40)
    struct {
        float top_trav, bot_trav, y;
        int drag;
        float want;
    } cases[] = {
        {40, -40, 20, 1, -0.125f},  // a quarter down
        {40, -40, 48, 1, -0.5f},    // above the top
        {40, -40, -48, 1, 1.0f},    // below the bottom
        {0, 0, 5, 1, 0.25f},        // ends together: the mean
        {40, -40, 20, 0, 0.7f},     // no drag: nothing written
    };
    // The pointer's share of the travel is applied to the range: at y = 20 it is (40 - 20) / 80 =
    // 0.25, and -0.5 + 0.25 * 1.5 = -0.125. Past either end it is held to that end's setting. The
    // lever cursor appears even without a drag.
    for (const auto& c : cases) {
        float val = 0.7f;
        mnw.mx = OX + 3;
        mnw.my = OY + c.y;
        mnw.now_dragging = c.drag;
        mnw.cursor_type = 0;
        plot_eng_slider(-10, -0.5f, 1.0f, c.top_trav, c.bot_trav, 15, 0, &val, 2, 6);
        EXPECT_NEAR(val, c.want, 1e-5f) << c.y;
        EXPECT_EQ(mnw.cursor_type, 11) << c.y;
    }
    // outside the column: nothing written, no lever cursor
    float val = 0.7f;
    mnw.mx = OX + 20;
    mnw.my = OY;
    mnw.now_dragging = 1;
    mnw.cursor_type = 0;
    plot_eng_slider(-10, -0.5f, 1.0f, 40, -40, 15, 0, &val, 2, 6);
    EXPECT_EQ(val, 0.7f);
    EXPECT_NE(mnw.cursor_type, 11);
    // six pictures, handle 2: the shaft from picture 5; one picture: no shaft
    mnw.now_dragging = 0;
    // Moves the pointer off the column, so that drawing the pictures cannot change val.
    mnw.mx = mnw.my = -1000.0f;
    val = 1.0f;
    auto frames = [&](int han, float num) {
        std::vector<int> f;
        for (const pt_quad& q : pt_quads(fb_capture([&] { plot_eng_slider(-10, -0.5f, 1.0f, 40, -40, 15, 0, &val, han, num); })))
            f.push_back(q.frame);
        // Sorted because the test cares which pictures are drawn, not in what order.
        std::sort(f.begin(), f.end());
        return f;
    };
    EXPECT_EQ(frames(2, 6), (std::vector<int>{2, 5}));
    pt_strips(0, 1);
    EXPECT_EQ(frames(0, 1), (std::vector<int>{0}));
}

}  // namespace
