// The panel windows 2, 5 and 9 share with the weather window: the clock and
// the date, the cloud, temperature and visibility column, the airport list
// with its diagram, and the quick-flight aircraft box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

#include "records/rec_aircraft.h"
#include "records/rec_atm.h"
#include "records/rec_con.h"
#include "records/rec_env.h"
#include "records/rec_flight.h"
#include "sim/sim.h"
#include "records/rec_msc.h"
#include "records/rec_navdb.h"
#include "tests/screens/scr_harness.h"
#include "tests/support/text_table.h"
#include "world/world.h"

namespace {

// ===========================================================================
// Clock and date
// ===========================================================================

TEST(PanelClock, HoursAndMinutesOfTheDay)
{
    struct Case {
        float t;
        const char* text;
    } cases[] = {
        {0.0f, "00:00"},
        {86400.0f, "24:00"},
        {7 * 3600.0f + 5 * 60.0f + 59.0f, "07:05"},
        {43199.0f, "11:59"},
        {-30.0f, "00:00"},
        {90000.0f, "24:60"},
    };
    for (const Case& c : cases) EXPECT_EQ(scr_clock_text(c.t), c.text) << c.t;
}

TEST(PanelClock, MonthAndDayOfAYearWithoutLeapDay)
{
    // the C library's calendar of 2001, a common year, as the reference
    for (int day = 0; day < 365; day++) {
        std::time_t t = 978307200 + (std::time_t)day * 86400;  // 2001-01-01 00:00 UTC
        std::tm tm{};
        gmtime_r(&t, &tm);
        int month = -1, mday = -1;
        scr_date_of_day(day, &month, &mday);
        ASSERT_EQ(month, tm.tm_mon) << day;
        ASSERT_EQ(mday, tm.tm_mday) << day;
    }
    struct Case {
        int day, month, mday;
    } cases[] = {{0, 0, 1}, {31, 1, 1}, {58, 1, 28}, {59, 2, 1}, {364, 11, 31}, {365, 0, 1}, {-1, 11, 31}};
    for (const Case& c : cases) {
        int month = -1, mday = -1;
        scr_date_of_day(c.day, &month, &mday);
        EXPECT_EQ(month, c.month) << c.day;
        EXPECT_EQ(mday, c.mday) << c.day;
    }
}

TEST(PanelClock, UtcFromTheLongitudesZoneAndTheOffset)
{
    // zones in half-degree steps against exact rounding of k / 30 halves away
    // from zero (k half-degrees)
    for (int k = -360; k <= 360; k++) {
        const int zone = (k < 0 ? -1 : 1) * ((std::abs(k) + 15) / 30);
        float want = 43200.0f - 3600.0f * (float)zone;
        if (want > 86400.0f) want -= 86400.0f;
        if (want < 0.0f) want += 86400.0f;
        ASSERT_EQ(scr_zulu_time(43200.0f, 0.0f, 0.5 * k), want) << 0.5 * k;
    }
    struct Case {
        float locl, offset;
        double lon;
        float zulu;
    } cases[] = {
        {43200.0f, 0.0f, -7.5, 46800.0f},  // zone -1: UTC an hour later
        {43200.0f, 0.0f, 7.5, 39600.0f},   // zone +1
        {0.0f, 0.0f, 15.0, 82800.0f},      // -3600 wraps
        {86400.0f, 0.0f, 0.0, 86400.0f},   // a day's end stays
        {0.0f, 0.0f, 0.0, 0.0f},
        {86400.0f, 24.0f, 0.0, 86400.0f},
        {3600.0f, 24.0f, 0.0, 3600.0f},
        {0.0f, -24.0f, 0.0, 0.0f},
        {43200.0f, 2.0f, -117.2, 79200.0f},  // zone -8, two hours offset
    };
    for (const Case& c : cases)
        EXPECT_EQ(scr_zulu_time(c.locl, c.offset, c.lon), c.zulu) << c.locl << " " << c.offset << " " << c.lon;
    EXPECT_EQ(scr_zulu_time(NAN, 0.0f, 0.0), 0.0f);
}

// ===========================================================================
// The windows
// ===========================================================================

// Three airports in database order, each with one runway; the first near
// Riverside.
void three_airports()
{
    vec_apt.clear();
    const char* names[3] = {"Aaa", "Kab", "Lac"};
    const char* ids[3] = {"XAAA", "XKAB", "XLAC"};
    for (int i = 0; i < 3; i++) {
        vec_apt_struct a = zero_apt;
        a.apt_type = 1;
        a.apt_name = names[i];
        std::strcpy(a.apt_id, ids[i]);
        a.h = 100.0f * (float)(i + 1);
        vec_rwy_struct r = zero_rwy;
        r.lat = 33.95f + 0.1f * (float)i;
        r.lon = -117.44f;
        r.psi_true = 0.0f;  // north-south: the diagram's tighter side is its height
        r.len = 1500.0f;
        r.width = 30.0f;
        a.rwy.push_back(r);
        vec_apt.push_back(a);
    }
}

class PanelWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        CON_init_tables();
        set_planet_specs(0);
        env.planet = 0;
        stl.text[0].clear();
        scr_texts();
        stl.text[101] = "clear-cirrus-scattered-broken-overcast-stratus";
        three_airports();
        msc.loc_apt_wrl = 0;
        g_cs_input[0] = 0;
        mnw.use_sys_time = 0;
        mnw.sys_offset_hours = 0.0f;
        flt[0].dob_lon = -117.2;
        con.metric_temp = con.metric_press = 0;
    }
    void TearDown() override { vec_apt.clear(); }
};

TEST_F(PanelWindows, Window5ShowsTheClockTheDateAndSetsUtc)
{
    ASSERT_TRUE(scr_open(5));
    EXPECT_EQ(mnw.win_dx, 572);
    EXPECT_EQ(mnw.win_dy, 268);
    mnw.locl_time = 86400.0f;
    mnw.locl_date_jan1 = 31;
    scr_draw(manage_tim);
    // zone -8: UTC is 8 hours on, 86400 + 28800 past the day's end
    EXPECT_EQ(mnw.zulu_time, 28800.0f);
    const btn_frame f = scr_draw(manage_tim);
    // the clock's marks in the language's words
    const struct {
        const char* lang;
        const char* locl;
        const char* zulu;
    } clocks[] = {{"english", "24:00 locl", "08:00 zulu"}, {"german", "24:00 OZ", "08:00 UTC"}};
    for (const auto& c : clocks) {
        const text_table_scope table(c.lang);
        ASSERT_TRUE(table.loaded()) << c.lang;
        const btn_frame t = scr_draw(manage_tim);
        EXPECT_NE(t.text(155).find(c.locl), std::string::npos) << t.text(155);
        EXPECT_NE(t.text(155).find(c.zulu), std::string::npos) << t.text(155);
    }
    // the date panel names the second month
    EXPECT_NE(f.text(35).find("T711"), std::string::npos) << f.text(35);
    EXPECT_EQ(f.text(35).find("T710"), std::string::npos) << f.text(35);
    EXPECT_EQ(mnw.locl_date_jan1, 31);

    // the time slider dragged to its middle: noon, UTC eight hours on
    scr_drag(manage_tim, 36 + 250, 200);
    scr_release(manage_tim, 36 + 250, 200);
    EXPECT_NEAR(mnw.locl_time, 43200.0f, 1.0f);
    EXPECT_NEAR(mnw.zulu_time, 72000.0f, 1.0f);
    // the date slider to its right end: day 364, 31 December, which the
    // midnight step of the flight keeps in the same year
    scr_drag(manage_tim, 36 + 510, 80);
    scr_release(manage_tim, 36 + 510, 80);
    EXPECT_EQ(mnw.locl_date_jan1, 364);
    const btn_frame dec = scr_draw(manage_tim);
    EXPECT_NE(dec.text(35).find("T721"), std::string::npos) << dec.text(35);
    SIM_date_change(500.0f, 501.0f);
    EXPECT_EQ(mnw.locl_date_jan1, 364);
    SIM_date_change(86399.9f, 0.05f);
    EXPECT_EQ(mnw.locl_date_jan1, 0);
}

TEST_F(PanelWindows, Window2NameAndIdentifierSearch)
{
    ASSERT_TRUE(scr_open(2));
    struct Case {
        int field;  // 0 the name field, 1 the identifier field
        const char* keys;
        int selected;
    } cases[] = {
        {0, "k", 1},
        {0, "z", 1},
        {0, "a", 0},
        {0, "L", 2},
        {1, "xkab", 1},
        {1, "zzzz", 0},
        {1, "XLACQ", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        msc.loc_apt_wrl = 1;
        // a click on the field chooses it and empties the text
        scr_click(manage_apt, c.field == 0 ? 20.0f + 116.0f : 20.0f + 260.0f, 180.0f - 128.0f);
        EXPECT_EQ(mnw.entry_field, c.field);
        EXPECT_STREQ(g_cs_input, "");
        scr_type(manage_apt, c.keys);
        EXPECT_EQ(msc.loc_apt_wrl, c.selected);
    }
    // a click on a row beyond either end of the list keeps an airport
    // selected (rows 10 units apart, the selection's row at 180)
    struct Row {
        int from;
        float y;
        int selected;
    } rows[] = {{1, 180 - 80, 2}, {1, 180 + 80, 0}, {0, 180 - 20, 2}, {2, 180 + 10, 1}};
    for (const Row& r : rows) {
        msc.loc_apt_wrl = r.from;
        scr_click(manage_apt, 100, r.y);
        EXPECT_EQ(msc.loc_apt_wrl, r.selected) << r.from << " " << r.y;
    }
}

TEST_F(PanelWindows, Window2DiagramFillsItsTighterSideAndRestoresTheView)
{
    ASSERT_TRUE(scr_open(2));
    env.lat_sou = 30.0f;
    env.lon_wes = -100.0f;
    mnw.map_zoom = 7.0f;
    for (int a = 0; a < 3; a++) {
        SCOPED_TRACE(a);
        msc.loc_apt_wrl = a;
        mnw.map_pix_per_meter = 0.25f;
        mnw.map_os_x = 1234.0f;
        mnw.map_os_z = -567.0f;
        mnw.map_x1_pix = 15.0f;
        mnw.map_y1_pix = 700.0f;
        const btn_frame f = scr_draw(manage_apt);
        // the local map's transform as it was: the map opens where it was left
        EXPECT_EQ(mnw.map_zoom, 7.0f);
        EXPECT_EQ(mnw.map_pix_per_meter, 0.25f);
        EXPECT_EQ(mnw.map_os_x, 1234.0f);
        EXPECT_EQ(mnw.map_os_z, -567.0f);
        EXPECT_EQ(mnw.map_x1_pix, 15.0f);
        EXPECT_EQ(mnw.map_y1_pix, 700.0f);
        EXPECT_EQ(env.lat_sou, 30.0f);
        EXPECT_EQ(env.lon_wes, -100.0f);
        // the runway, a quad in colour 40 (its texture coordinate is what the
        // text before it left), centred in the 290-unit box at (331, 10) and
        // 90 % of its height
        int quads = 0;
        for (const btn_box& b : f.elements()) {
            if (b.color != 40) continue;
            quads++;
            EXPECT_NEAR(b.y1 - b.y0, 0.9f * 290.0f, 0.6f);
            EXPECT_NEAR((b.y0 + b.y1) / 2.0f, 155.0f, 0.6f);
            EXPECT_NEAR((b.x0 + b.x1) / 2.0f, 476.0f, 0.6f);
            EXPECT_LT(b.x1 - b.x0, 20.0f);
        }
        EXPECT_GE(quads, 1);  // a quad may come back as two triangles
        EXPECT_NE(f.text(285).find(vec_apt[(size_t)a].apt_name), std::string::npos);
    }
}

TEST_F(PanelWindows, NoAirportsOrNoRunwaysDrawNoDiagramAndGiveElevationZero)
{
    ASSERT_TRUE(scr_open(2));
    env.lat_sou = 30.0f;
    mnw.map_zoom = 7.0f;
    vec_apt[1].rwy.clear();
    msc.loc_apt_wrl = 1;
    EXPECT_EQ(scr_selected_field_elev(), 0.0f);
    btn_frame f = scr_draw(manage_apt);
    for (const btn_box& b : f.elements()) EXPECT_NE(b.color, 40);
    EXPECT_EQ(mnw.map_zoom, 7.0f);
    EXPECT_EQ(env.lat_sou, 30.0f);
    msc.loc_apt_wrl = 2;
    EXPECT_EQ(scr_selected_field_elev(), 300.0f);

    vec_apt.clear();
    msc.loc_apt_wrl = 0;
    EXPECT_EQ(scr_selected_field_elev(), 0.0f);
    scr_draw(manage_apt);
    scr_type(manage_apt, "k");
    util_any_apt_plot(0, 0, 0, 100, 100);
    util_any_apt_plot(-1, 0, 0, 100, 100);
    EXPECT_EQ(env.lat_sou, 30.0f);
}

TEST_F(PanelWindows, Window9BoxTurnsTheAircraftAndPutsItBack)
{
    struct Spin {
        float t, deg;
    } spins[] = {{0.0f, 0.0f}, {1.0f, 30.0f}, {12.0f, 360.0f}, {12.5f, 15.0f}, {13.0f, 30.0f}, {24.0f, 360.0f}};
    for (const Spin& s : spins) EXPECT_FLOAT_EQ(scr_box_spin(s.t), s.deg) << s.t;

    ASSERT_TRUE(scr_open(9));
    EXPECT_EQ(mnw.win_dx, 977);
    std::strcpy(veh[0].author, "AUTHOR");
    std::strcpy(veh[0].descrip, "DESCRIPTION");
    std::strcpy(veh[0].ICAO, "C172");
    std::strcpy(veh[0].path, "Aircraft/One.acf");  // one line, above the ICAO code
    flt[0].dob_x = 1234.5;
    flt[0].dob_y = 300.25;
    flt[0].dob_z = -987.0;
    flt[0].the = 3.0f;
    flt[0].psi = 271.0f;
    flt[0].phi = -4.0f;
    // n = real time / 4 rounded half away: odd shows the author, even the
    // description, both under their captions
    struct Turn {
        float t;
        bool author;
    } turns[] = {{1.9f, false}, {2.0f, true}, {4.0f, true}, {5.9f, true}, {6.0f, false}, {8.0f, false}};
    for (const Turn& c : turns) {
        SCOPED_TRACE(c.t);
        mnw.real_time = c.t;
        const btn_frame f = scr_draw(manage_qfl);
        const std::string top = f.text(428 - 15), below = f.text(428 - 25);
        EXPECT_NE(top.find(c.author ? "T247" : "T248"), std::string::npos) << top;
        EXPECT_NE(below.find(c.author ? "AUTHOR" : "DESCRIPTION"), std::string::npos) << below;
        EXPECT_NE(f.text(166 + 12).find("C172"), std::string::npos) << f.text(166 + 12);
        EXPECT_NE(f.text(166 + 25).find("Aircraft/One.acf"), std::string::npos) << f.text(166 + 25);
        EXPECT_EQ(flt[0].dob_x, 1234.5);
        EXPECT_EQ(flt[0].dob_y, 300.25);
        EXPECT_EQ(flt[0].dob_z, -987.0);
        EXPECT_EQ(flt[0].the, 3.0f);
        EXPECT_EQ(flt[0].psi, 271.0f);
        EXPECT_EQ(flt[0].phi, -4.0f);
    }

    // a path longer than the line keeps its end on that one line: nothing of
    // it reaches the ICAO code's line below
    std::string deep = "Aircraft";
    for (int i = 0; i < 20; i++) deep += "/Folder" + std::to_string(i);
    deep += "/Long Named Aircraft.acf";
    std::snprintf(veh[0].path, sizeof veh[0].path, "%s", deep.c_str());
    const btn_frame f = scr_draw(manage_qfl);
    const std::string path_line = f.text(166 + 25);
    EXPECT_NE(path_line.find("/Long Named Aircraft.acf"), std::string::npos) << path_line;
    EXPECT_EQ(path_line.find("Aircraft/Folder0/"), std::string::npos) << path_line;
    EXPECT_EQ(f.text(166 + 12).find("Folder"), std::string::npos) << f.text(166 + 12);
    float x1 = -1e9f;
    for (const btn_box& g : f.glyphs())
        if (std::fabs(g.y0 - (166.0f + 25.0f)) < 4.0f) x1 = std::max(x1, g.x1);
    EXPECT_LE(x1, 667.0f + 10.0f + 275.0f + 1.0f);

    // the path's glyph cells stand clear of the code's cells below by a
    // pixel row or more at 800 x 600, where a unit is 800 / 1024 of a pixel
    std::strcpy(veh[0].path, "../Aircraft/One.acf");
    std::strcpy(veh[0].ICAO, "AV44");
    const btn_frame two = scr_draw(manage_qfl);
    float path_bottom = 1e9f, code_top = -1e9f;
    for (const btn_box& g : two.glyphs()) {
        if (g.x0 < 667.0f || g.x1 > 957.0f || g.ch == ' ') continue;
        if (std::fabs(g.y0 - (166.0f + 25.0f - 2.0f)) < 1.0f) path_bottom = std::min(path_bottom, g.y0);
        if (std::fabs(g.y0 - (166.0f + 12.0f - 2.0f)) < 1.0f) code_top = std::max(code_top, g.y1);
    }
    ASSERT_LT(path_bottom, 1e9f) << two.text(166 + 25);
    ASSERT_GT(code_top, -1e9f) << two.text(166 + 12);
    EXPECT_GE((path_bottom - code_top) * 800.0f / 1024.0f, 1.0f) << "path cells from " << path_bottom
                                                                 << ", code cells to " << code_top;
}

// ===========================================================================
// The weather column (window 9 shows it where window 4 does)
// ===========================================================================

class PanelWeather : public PanelWindows {
protected:
    void SetUp() override
    {
        PanelWindows::SetUp();
        ASSERT_TRUE(scr_open(9));
        atm.rain_set = atm.tstm_set = 0.0f;
        atm.vis_rep = 10000.0f;
    }
    // one layer in feet
    static void layer(int i, int type, float base_ft, float tops_ft)
    {
        atm.cld_type[i] = type;
        atm.base_h_MSL[i] = base_ft * con.fttomtrs;
        atm.tops_h_MSL[i] = tops_ft * con.fttomtrs;
    }
    static float ft(float m) { return m * con.mtrstoft; }
    // a click on digit cell k of the 5-digit field at x (y its base line),
    // up or down
    static void step(float x, float y, int k, bool up)
    {
        scr_click(manage_qfl, x + 10.0f * (float)k + 5.0f, up ? y + 6.0f : y - 4.0f);
    }
    // a pick in the pop-up list of layer i's type
    static void pick_type(int i, int type)
    {
        active_popup_code = 0;
        select_popup_code = (int)((550.0f + 110.0f * (float)i) * 1024.0f + 262.0f);
        popup_menu_select = type;
        scr_draw(manage_qfl);
    }
};

TEST_F(PanelWeather, TopsCarryTheBaseExceptForType5)
{
    layer(0, 3, 2000.0f, 5000.0f);
    layer(1, 0, 20000.0f, 21000.0f);
    for (int k = 0; k < 4; k++) step(125, 550, 1, true);
    EXPECT_NEAR(ft(atm.tops_h_MSL[0]), 9000.0f, 0.05f);
    EXPECT_NEAR(ft(atm.base_h_MSL[0]), 6000.0f, 0.05f);

    layer(0, 5, 2000.0f, 5000.0f);
    step(125, 550, 1, true);
    EXPECT_NEAR(ft(atm.tops_h_MSL[0]), 6000.0f, 0.05f);
    EXPECT_NEAR(ft(atm.base_h_MSL[0]), 2000.0f, 0.05f);
    step(125, 550, 1, false);
    step(125, 550, 1, false);
    EXPECT_NEAR(ft(atm.tops_h_MSL[0]), 4000.0f, 0.05f);
    EXPECT_NEAR(ft(atm.base_h_MSL[0]), 1000.0f, 0.05f);

    // a light upper layer hangs at its tops
    step(125, 660, 1, true);
    EXPECT_NEAR(ft(atm.tops_h_MSL[1]), 22000.0f, 0.05f);
    EXPECT_EQ(atm.base_h_MSL[1], atm.tops_h_MSL[1]);

    // nothing clicked: the metres stay as they are, frame after frame
    const float base = atm.base_h_MSL[0] = 1234.567f;
    for (int i = 0; i < 5; i++) scr_draw(manage_qfl);
    EXPECT_EQ(atm.base_h_MSL[0], base);
}

TEST_F(PanelWeather, BaseAboveTheSelectedAirport)
{
    layer(0, 1, 2000.0f, 2000.0f);
    // airport 1 lies 200 m high: 656.2 ft. The field shows 1343.8; its
    // hundreds up makes the base 1443.8 ft above it
    msc.loc_apt_wrl = 1;
    step(235, 500, 2, true);
    EXPECT_NEAR(ft(atm.base_h_MSL[0]), 2100.0f, 0.05f);
    // the same click with airport 0 (100 m) selected
    msc.loc_apt_wrl = 0;
    step(235, 500, 2, true);
    EXPECT_NEAR(ft(atm.base_h_MSL[0]), 2200.0f, 0.05f);
    // with no runway at the airport it counts from sea level
    vec_apt[0].rwy.clear();
    step(235, 500, 1, false);
    EXPECT_NEAR(ft(atm.base_h_MSL[0]), 1200.0f, 0.05f);
}

TEST_F(PanelWeather, TypesRainAndStormsHoldEachOther)
{
    // light types on both layers clear the rain and storms at once
    layer(0, 3, 2000.0f, 5000.0f);
    layer(1, 2, 20000.0f, 20000.0f);
    atm.rain_set = 0.5f;
    atm.tstm_set = 0.3f;
    pick_type(0, 1);
    EXPECT_EQ(atm.cld_type[0], 1);
    EXPECT_EQ(atm.rain_set, 0.0f);
    EXPECT_EQ(atm.tstm_set, 0.0f);

    // with a heavy layer: rain dragged below the storms takes them down,
    // storms dragged above the rain take it up
    pick_type(1, 4);
    atm.rain_set = 0.6f;
    atm.tstm_set = 0.5f;
    scr_drag(manage_qfl, 100 + 0.3f * 220, 240);
    scr_release(manage_qfl, 100 + 0.3f * 220, 240);
    EXPECT_NEAR(atm.rain_set, 0.3f, 1e-5f);
    EXPECT_NEAR(atm.tstm_set, 0.3f, 1e-5f);
    scr_drag(manage_qfl, 100 + 0.7f * 220, 190);
    scr_release(manage_qfl, 100 + 0.7f * 220, 190);
    EXPECT_NEAR(atm.tstm_set, 0.7f, 1e-5f);
    EXPECT_NEAR(atm.rain_set, 0.7f, 1e-5f);
}

TEST_F(PanelWeather, VisibilityTextAndTheSlidersEnd)
{
    struct Label {
        float nm;
        const char* text;
    } labels[] = {{0.04f, ".0T217"}, {0.5f, ".5T218"}, {1.0f, "1.0T219"}, {8.55f, "8.5T223"}, {12.34f, "12.3T224"}, {4.99f, "4.9T221"}, {6.0f, "6.0T222"}, {2.5f, "2.5T220"}};
    for (const Label& l : labels) EXPECT_EQ(scr_vis_label(l.nm), l.text) << l.nm;
    // the window shows it over the slider, clear of its knob
    atm.vis_rep = 8.55f * con.nmtomtrs;
    EXPECT_NE(scr_draw(manage_qfl).text(304).find("8.5T223"), std::string::npos);

    for (int planet : {0, 1}) {
        env.planet = planet;
        scr_drag(manage_qfl, 330, 290);
        scr_release(manage_qfl, 330, 290);
        EXPECT_NEAR(atm.vis_rep * con.mtrstonm, planet ? 60.0f : 25.0f, 1e-3f) << planet;
    }
    env.planet = 0;
}

}  // namespace
