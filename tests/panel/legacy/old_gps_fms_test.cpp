// The legacy GPS and FMS units over five fixture airports, two navaids and a
// fix: pages, cursor, editing, read-outs, plan keys and the once-a-second
// plan work.
#include "tests/panel/legacy/old_heads_fixture.h"

#include <cmath>

#include "panel/instruments/instruments.h"
#include "records/rec_navdb.h"

namespace old_gps_fms_test {

namespace {

using namespace oh;

auto gps = [] { __real__Z14OLD_update_GPSi(0); };
auto fms = [] { __real__Z14OLD_update_FMSv(); };
void gps_command(int input) { __real__Z14OLD_update_GPSi(input); }

class LegacyGpsFms : public Heads {
protected:
    void SetUp() override
    {
        Heads::SetUp();
        if (IsSkipped()) return;
        kept_apt = vec_apt;
        kept_nav = vec_nav;
        kept_fix = vec_fix;
        vec_apt.clear();
        vec_nav.clear();
        vec_fix.clear();
        // five airports along the meridian, the last two sharing an
        // identifier
        const char* ids[5] = {"KAAA", "KBBB", "KCCC", "KDUP", "KDUP"};
        const char* names[5] = {"Alpha Field", "Bravo Regional Airport Of The Valley", "Charlie", "Dup North",
                                "Dup South"};
        const float lats[5] = {35.0f, 36.0f, 37.0f, 38.0f, 30.0f};
        for (int i = 0; i < 5; i++) {
            vec_apt_struct a{};
            std::strcpy(a.apt_id, ids[i]);
            a.apt_name = names[i];
            vec_rwy_struct r{};
            r.lat = lats[i];
            r.lon = -117.0f;
            a.rwy.push_back(r);
            vec_apt.push_back(a);
        }
        for (int t : {3, 2}) {
            vec_nav_struct n{};
            n.type = t;
            std::strcpy(n.nav_id, t == 3 ? "VVV" : "NNN");
            n.nav_name = t == 3 ? "Victor" : "November";
            n.lat = 35.5f;
            n.lon = -117.0f;
            vec_nav.push_back(n);
        }
        vec_fix_struct f{};
        std::strcpy(f.fix_name, "FIXXY");
        f.lat = 36.5f;
        f.lon = -117.0f;
        vec_fix.push_back(f);
        flt[0].dob_lat = 33.0;
        flt[0].dob_lon = -117.0;
        flt[0].psi = 0.0f;
        flt[0].V_msc = 0.0f;
        // the loaded region, which short legs are measured flat in
        kept_region[0] = env.lat_sou;
        kept_region[1] = env.lon_wes;
        kept_region[2] = env.mag_var;
        env.lat_sou = 33.0f;
        env.lon_wes = -118.0f;
        env.mag_var = 0.0f;
        if (con.planet_rad == 0.0f) con.planet_rad = 6378145.0f;
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            vec_apt = kept_apt;
            vec_nav = kept_nav;
            vec_fix = kept_fix;
            env.lat_sou = kept_region[0];
            env.lon_wes = kept_region[1];
            env.mag_var = kept_region[2];
        }
        Heads::TearDown();
    }
    std::vector<vec_apt_struct> kept_apt;
    std::vector<vec_nav_struct> kept_nav;
    std::vector<vec_fix_struct> kept_fix;
    float kept_region[3] = {};

    // The GPS cursor, moved left until it reads `to` (0 ... 5).
    static void cursor_to(int to)
    {
        for (int k = 0; k < 7 && cursor() != to; k++) gps_command(-2);
    }
    // Where the face of type 232 draws its cursor: 0 browse, else the
    // character, -1 none.
    static int cursor()
    {
        ins_type = 232;
        mnw.mx = mnw.my = 0.0f;
        const auto prims = fb_capture(gps);
        const float bx = -7, by = -4;
        if (word(prims, 111, bx - 65, by + 18) == "_") return 0;
        for (int k = 1; k <= 5; k++)
            if (word(prims, 111, bx - 65 + 6.0f * (float)(k - 1), by + 8) == "_") return k;
        return -1;
    }
};

// ---------------------------------------------------------------------------
// GPS
// ---------------------------------------------------------------------------

TEST_F(LegacyGpsFms, GpsPagesCycleAndCursorWraps)
{
    nav.gps_type = 1;
    const int order[5] = {11, 2, 3, 1, 11};
    for (int want : order) {
        gps_command(3);
        EXPECT_EQ(nav.gps_type, want);
    }
    nav.gps_type = 13;
    gps_command(3);
    EXPECT_EQ(nav.gps_type, 13);
    // a page key restores its page's last choice
    nav.gps_vor_index = 0;
    click(232, 64, -4, gps);
    EXPECT_EQ(nav.gps_type, 3);
    EXPECT_STREQ(nav.nav_id[4], "VVV");

    // fix page: 1 ... 5; the others 0 ... 4
    nav.gps_type = 1;
    cursor_to(0);
    ASSERT_EQ(cursor(), 0);
    gps_command(-2);
    EXPECT_EQ(cursor(), 4);
    gps_command(2);
    EXPECT_EQ(cursor(), 0);
    nav.gps_type = 11;
    cursor_to(1);
    ASSERT_EQ(cursor(), 1);
    gps_command(-2);
    EXPECT_EQ(cursor(), 5);
    gps_command(2);
    EXPECT_EQ(cursor(), 1);
    // the cursor regions of the BC face at (15, -45) and (35, -45)
    click(233, 35, -45, gps);
    EXPECT_EQ(cursor(), 2);
    nav.gps_type = 1;
    cursor_to(0);

    // browsing wraps over the airports
    nav.gps_use_index = 4;
    gps_command(-1);
    EXPECT_EQ(nav.gps_use_index, 0);
    gps_command(1);
    EXPECT_EQ(nav.gps_use_index, 4);
    idle(232, gps);
    EXPECT_STREQ(nav.nav_id[4], "KDUP");
    EXPECT_EQ(nav.gps_apt_index, 4);
    // unpowered: nothing drawn, no command
    power(false, true);
    gps_command(10);
    EXPECT_EQ(nav.gps_type, 1);
    nav.gps_type = 3;
    gps_command(10);
    EXPECT_EQ(nav.gps_type, 3);
    EXPECT_TRUE(idle(232, gps).empty());
}

TEST_F(LegacyGpsFms, GpsEditingAndTheNearestOfEqualIdentifiers)
{
    nav.gps_type = 1;
    nav.gps_use_index = 0;
    cursor_to(0);
    idle(232, gps);
    ASSERT_STREQ(nav.nav_id[4], "KAAA");
    // type KDUP into the identifier: the nearer of the two is chosen on the
    // second's tick
    std::strcpy(nav.nav_id[4], "KDUP");
    gps_command(2);
    ASSERT_EQ(cursor(), 1);
    idle(232, gps);
    EXPECT_EQ(nav.gps_use_index, 0);  // only on the once-a-second tick
    mnw.puff1 = 1;
    idle(232, gps);
    EXPECT_EQ(nav.gps_use_index, 4);  // 30 N is nearer to 33 N than 38 N
    // an identifier that exists nowhere keeps the choice
    std::strcpy(nav.nav_id[4], "ZZZZ");
    idle(232, gps);
    EXPECT_EQ(nav.gps_use_index, 4);
    mnw.puff1 = 0;

    // editing past the end: five characters, blank-padded and terminated
    cursor_to(4);
    ASSERT_EQ(cursor(), 4);
    std::memset(nav.nav_id[4], 'Q', NAV_ID_DIM - 1);
    std::strcpy(nav.nav_id[4], "AB");
    gps_command(-1);
    EXPECT_STREQ(nav.nav_id[4], "AB 1 ");
    // a held step runs about 200 codes a second
    cursor_to(1);
    std::strcpy(nav.nav_id[4], "A");
    ASSERT_EQ(cursor(), 1);
    mnw.delay_dragging = 1;
    mnw.prd_FM = 0.05f;
    gps_command(-1);
    mnw.delay_dragging = 0;
    EXPECT_EQ(char_to_code(nav.nav_id[4][0]), (char_to_code('A') + 10) % 37);
    cursor_to(0);
}

TEST_F(LegacyGpsFms, GpsReadOutsLampsAndNames)
{
    nav.gps_type = 1;
    nav.gps_use_index = 1;
    cursor_to(0);
    nav.sel_crs_mag[4] = -10.0f;
    nav.dme_dist_nm[4] = 30.0f;
    nav.hdef_dots[4] = -4.0f;
    flt[0].V_msc = 0.2f;  // under a knot: counted as one
    const float bx = -7, by = -4;
    auto prims = idle(232, gps);
    // the units follow their numbers cell to cell
    EXPECT_EQ(word(prims, 111, bx - 36, by + 10), "350mag");
    // the distance's point in a cell of its own on the digits' line: a
    // point without a cell drops under them, onto the line below
    EXPECT_EQ(word(prims, 111, bx + 6, by + 10), "030.0nm");
    {
        float digit_y = NAN, point_y = NAN;
        for (const ot_glyph& g : ot_glyphs(prims, 111)) {
            if (std::fabs(g.x0 - (OX + bx + 18)) < 0.5f && g.c == '0') digit_y = g.y0;
            if (g.c == '.' && g.x0 > OX + bx + 6 && g.x0 < OX + bx + 36) point_y = g.y0;
        }
        EXPECT_FLOAT_EQ(point_y, digit_y) << "the point off the digits' line";
    }
    EXPECT_EQ(word(prims, 111, bx + 6, by), "999min");
    EXPECT_EQ(word(prims, 111, bx - 66, by + 20), std::string("Bravo Regional Airport Of The Valley").substr(0, 19));
    int pointers = 0;
    for (const ot_glyph& g : ot_glyphs(prims, 111))
        if (g.c == 'o' && std::fabs(g.x0 - (OX + bx - 25)) < 0.5f && std::fabs(g.y0 - (OY + by - 12)) < 0.5f) pointers++;
    EXPECT_EQ(pointers, 1);
    ASSERT_EQ(pieces().size(), 1u);
    EXPECT_EQ(pieces()[0].state, 0);
    EXPECT_FLOAT_EQ(pieces()[0].x, 64);
    EXPECT_FLOAT_EQ(pieces()[0].y, 11);
    // the HM face: its lamp at (-40, 28) for every page, no deviation scale
    nav.gps_type = 2;
    nav.gps_use_index = 1;
    prims = idle(234, gps);
    ASSERT_EQ(pieces().size(), 1u);
    EXPECT_EQ(pieces()[0].state, 2);
    EXPECT_FLOAT_EQ(pieces()[0].x, -40);
    EXPECT_EQ(word(prims, 114, 10 - 66, -3 + 20), "November");
    EXPECT_EQ(word(prims, 114, 10 - 66, -3 + 10), "NNN");
    // a user-defined fix: its own name line, no lamp, its identifier and
    // index kept
    nav.gps_type = 13;
    nav.gps_use_index = 77;
    std::strcpy(nav.nav_id[4], "+47.45");
    prims = idle(232, gps);
    EXPECT_TRUE(pieces().empty());
    EXPECT_EQ(word(prims, 111, bx - 66, by + 20), "User-Defined Fix");
    EXPECT_EQ(word(prims, 111, bx - 66, by + 10), "+47.45350mag");
    EXPECT_EQ(nav.gps_use_index, 77);
    // a choice outside the list names nothing
    nav.gps_type = 1;
    nav.gps_use_index = 9;
    nav.gps_apt_index = 9;
    prims = idle(232, gps);
    EXPECT_EQ(word(prims, 111, bx - 66, by + 20), "");
}

// ---------------------------------------------------------------------------
// FMS
// ---------------------------------------------------------------------------

// The once-a-second frame of the large unit.
void tick()
{
    ins_type = 374;
    mnw.mx = mnw.my = 0.0f;
    mnw.puff1 = 1;
    fb_capture(fms);
    mnw.puff1 = 0;
}

// The distance to go the large unit shows: six cells, the last the tenths.
float shown_nm(const std::vector<fb_prim>& prims)
{
    // drawn over the blanks of the row's label: the glyphs other than blanks
    // from its first cell on
    std::string w;
    for (const ot_glyph& g : ot_glyphs(prims, 114)) {
        if (g.c == ' ' || g.c == '?' || std::fabs(g.y0 - (OY + 26.0f)) > 0.5f) continue;
        if (g.x0 >= OX - 36.5f && g.x0 < OX - 36.0f + 6.0f * 7.0f) w += g.c;
    }
    if (w.empty()) return -1.0f;
    return w.find('.') == std::string::npos ? std::stof(w) / 10.0f : std::stof(w);
}

// Plan entry i at (lat, lon), kind 13 so that it keeps its position.
void plan_entry(int i, float lat, float lon, const char* alt = "")
{
    nav.fms_type[i] = 13;
    nav.fms_lat[i] = lat;
    nav.fms_lon[i] = lon;
    std::strcpy(nav.fms_altstr[i], alt);
}

TEST_F(LegacyGpsFms, FmsMeasuresAndPassesOnTheSecondOnly)
{
    // active 1: entry 1 ahead, entry 2 blank, entry 3 beyond
    plan_entry(1, 35.0f, -117.0f);
    plan_entry(3, 36.0f, -117.0f);
    nav.fms_next_index = 1;
    nav.fms_disp_index = 3;
    const float leg1 = fms_leg_nm((float)flt[0].dob_lat, -117.0f, 35.0f, -117.0f);
    ASSERT_GT(leg1, 100.0f);
    // showing entry 3 (after the blank): entry 1's leg only, none of its own
    for (int disp : {3, 1}) {
        nav.fms_disp_index = disp;
        tick();
        nav.fms_disp_index = disp;
        EXPECT_NEAR(shown_nm(idle(374, fms)), leg1, 0.11f) << disp;
    }
    // not before the once-a-second tick
    flt[0].dob_lat = 34.0;
    idle(374, fms);
    EXPECT_NEAR(shown_nm(idle(374, fms)), leg1, 0.11f);
    flt[0].dob_lat = 33.0;

    // entry 1 behind and near: passed on the tick, to the blank entry 2,
    // which is not passed, nor is 3
    flt[0].dob_lat = 35.05;
    idle(374, fms);
    EXPECT_EQ(nav.fms_next_index, 1);
    tick();
    EXPECT_EQ(nav.fms_next_index, 2);
    EXPECT_EQ(nav.fms_disp_index, 2);  // the screen follows the active entry
    // entry 99 is never measured nor passed
    std::memset(static_cast<void*>(nav.fms_type), 0, sizeof nav.fms_type);
    std::memset(static_cast<void*>(nav.fms_lat), 0, sizeof nav.fms_lat);
    std::memset(static_cast<void*>(nav.fms_lon), 0, sizeof nav.fms_lon);
    plan_entry(99, 35.0f, -117.0f);
    nav.fms_next_index = 99;
    flt[0].dob_lat = 35.01;
    tick();
    EXPECT_EQ(nav.fms_next_index, 99);
    EXPECT_EQ(nav.fms_disp_index, 99);
    EXPECT_EQ(shown_nm(idle(374, fms)), 0.0f);
}

TEST_F(LegacyGpsFms, FmsPassingHandsTheAltitudeToTheHolds)
{
    // passing entry 0 hands entry 1's altitude to both holds while the
    // autopilot flies the GPS course in LNAV
    struct {
        const char* alt;
        int hsi, hnav;
        float want;
    } cases[] = {{"12000", 2, 19, 12000.0f}, {"", 2, 19, 3000.0f}, {"12000", 1, 19, 3000.0f}, {"12000", 2, 18, 3000.0f}};
    for (const auto& c : cases) {
        plan_entry(0, 34.02f, -117.0f);
        plan_entry(1, 36.0f, -117.0f, c.alt);
        nav.fms_next_index = 0;
        nav.HSIsel = c.hsi;
        nav.mode_hnav = c.hnav;
        nav.alt_hold_ft_use = nav.alt_hold_ft_dial = 3000.0f;
        flt[0].dob_lat = 34.05;  // entry 0 just behind
        tick();
        EXPECT_EQ(nav.fms_next_index, 1) << c.alt;
        EXPECT_EQ(nav.alt_hold_ft_use, c.want) << c.alt << " " << c.hsi << " " << c.hnav;
        EXPECT_EQ(nav.alt_hold_ft_dial, c.want);
    }
    // unpowered: no tick work
    power(false, true);
    nav.fms_next_index = 0;
    mnw.puff1 = 1;
    EXPECT_TRUE(idle(374, fms).empty());
    mnw.puff1 = 0;
    EXPECT_EQ(nav.fms_next_index, 0);
}

// One FMS key of the large unit, clicked.
struct fms_at {
    float x, y;
};
fms_at keypad(int c, int r) { return {(float)c * 17.0f - 60.0f, -26.0f - (float)r * 15.0f}; }

TEST_F(LegacyGpsFms, FmsKeysEditCoordinatesAndCursor)
{
    auto press = [&](fms_at k) { return click(374, k.x, k.y, fms); };
    nav.fms_disp_index = 4;
    press({-76, 59});  // line select: identifier field, position 0
    press({36, -6});   // lower row: kind 13, put in order at once
    EXPECT_EQ(nav.fms_type[4], 13);
    EXPECT_STREQ(nav.fms_idstr[4], "+00.00 +000.00");
    // keys 0, 4, 7, 4, 5: the sign position takes the 0, then becomes '+'
    for (fms_at k : {keypad(1, 3), keypad(0, 1), keypad(0, 2), keypad(0, 1), keypad(1, 1)}) press(k);
    EXPECT_NEAR(nav.fms_lat[4], 47.45f, 1e-4f);
    EXPECT_STREQ(nav.fms_idstr[4], "+47.45 +000.00");

    // the last cursor positions: 3 for an airport identifier, 4 for a fix
    // or the altitude, 13 for coordinates; the cursor wraps past the last
    struct {
        int kind;
        float select_y;
        int last;
    } cases[] = {{1, 59, 3}, {11, 59, 4}, {1, 39, 4}, {13, 59, 13}};
    for (const auto& c : cases) {
        nav.fms_type[4] = c.kind;
        press({76, c.select_y});
        int seen = 0;
        // the coordinate text's 11 places, and a turn past the last
        for (int k = 0; k < 13; k++) {
            // the screen is drawn before the key acts: the cursor it came to
            const auto prims = press(keypad(3, 0));  // 'A'
            for (int p = 0; p <= 13; p++) {
                const float y = c.select_y == 39 ? 36 : 56;
                const float x = 6.0f * (float)p - (c.select_y == 39 ? 18.0f : 36.0f);
                if (word(prims, 114, x, y) == "_") seen = std::max(seen, p);
            }
        }
        EXPECT_EQ(seen, c.last) << c.kind << " " << c.select_y;
    }
    // the altitude field takes digits only
    nav.fms_type[4] = 1;
    std::memset(nav.fms_altstr[4], 0, sizeof nav.fms_altstr[4]);
    press({-76, 39});
    for (fms_at k : {keypad(0, 0), keypad(3, 0), keypad(1, 3)}) press(k);
    EXPECT_STREQ(nav.fms_altstr[4], "1");
    EXPECT_EQ(nav.fms_altstr[4][2], '0');
}

TEST_F(LegacyGpsFms, FmsLooksUpAndNamesTheEntry)
{
    auto press = [&](fms_at k) { return click(374, k.x, k.y, fms); };
    nav.fms_disp_index = 0;
    press({-56, -6});  // airport
    press({-76, 59});
    // K, D, U, P
    for (fms_at k : {keypad(3, 2), keypad(6, 0), keypad(2, 4), keypad(3, 3)}) press(k);
    EXPECT_STREQ(nav.fms_idstr[0], "KDUP");
    EXPECT_EQ(nav.fms_index[0], 4);  // the nearer one
    EXPECT_FLOAT_EQ(nav.fms_lat[0], 30.0f);
    // entry 0 is the GPS target
    EXPECT_STREQ(nav.nav_id[4], "KDUP");
    EXPECT_EQ(nav.gps_type, 1);
    EXPECT_EQ(nav.gps_use_index, 4);
    auto prims = idle(374, fms);
    EXPECT_EQ(word(prims, 114, -60, 48), "Dup South");
    EXPECT_EQ(word(prims, 114, -60, 58), "APT");
    // an index outside the list names nothing
    nav.fms_index[0] = 50;
    prims = idle(374, fms);
    EXPECT_EQ(word(prims, 114, -60, 48), "");
    // the clear-entry key leaves five blanks
    press({13, 12});
    EXPECT_STREQ(nav.fms_idstr[0], "     ");
    EXPECT_EQ(nav.fms_type[0], 0);
}

}  // namespace

}  // namespace old_gps_fms_test
