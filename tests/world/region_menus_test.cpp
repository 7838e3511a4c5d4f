// The region's flags, local lists, runway geometry calls, radio activity and
// the airport, VOR and NDB menus.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "records/rec_msc.h"
#include "tests/world/region_test_support.h"

namespace {

// Checks MP_make_airports_and_menus on small airport, navaid, fix and airway lists built by hand.
// The call flags what lies in the region, collects the flagged entries in local lists of world
// indices, and from these fills the menus, runway geometry and radio activity. A menu item's code
// is its menu number times 300 plus its row, and submenus are numbered by local airport index. The
// menu tables are global, so the fixture clears them before and after each test.
class RegionMenusTest : public RegionTest {
protected:
    void SetUp() override
    {
        RegionTest::SetUp();
        clear_menu_tables();
        apt_lcl_max = vor_lcl_max = ndb_lcl_max = fix_lcl_max = -1;
    }
    void TearDown() override
    {
        clear_menu_tables();
        RegionTest::TearDown();
    }
    static vec_rwy_struct runway(const char* num, float lat, float lon, float len)
    {
        vec_rwy_struct r = zero_rwy;
        // snprintf cuts a designator that is too long for num_str instead of writing past it.
        std::snprintf(r.num_str, sizeof r.num_str, "%s", num);
        r.lat = lat, r.lon = lon, r.len = len, r.width = 30.0f;
        return r;
    }
    // Returns a reference into vec_apt, valid only until the next airport is added.
    static vec_apt_struct& airport(const std::string& name, std::vector<vec_rwy_struct> rwys)
    {
        vec_apt_struct a = zero_apt;
        a.apt_name = name;
        a.rwy = std::move(rwys);
        vec_apt.push_back(a);
        return vec_apt.back();
    }
    static void navaid(int type, float lat, float lon, const std::string& name)
    {
        vec_nav_struct n = zero_nav;
        n.type = type, n.lat = lat, n.lon = lon, n.nav_name = name;
        vec_nav.push_back(n);
    }
};

// An airport is placed by its first runway, so one whose second runway alone is inside stays out,
// and so does one without runways. An airway counts when either end is inside; one that merely
// passes through does not.
TEST_F(RegionMenusTest, TheRegionBoxIsInclusiveAndSetsEveryFlag)
{
    airport("North-east corner", {runway("09", 42.0f, -118.0f, 1000)});
    // 0.00001 degree is about a metre, and a float near 42 has steps of about 0.000004, so the
    // value stays distinct from the edge.
    airport("A metre north", {runway("09", 42.00001f, -119.0f, 1000)});
    airport("Second runway inside", {runway("09", 39.9f, -119.0f, 1000), runway("27", 41.0f, -119.0f, 1000)});
    airport("No runways", {});
    airport("South-west corner", {runway("09", 40.0f, -121.0f, 1000)});
    vec_fix_struct f = zero_fix;
    f.lat = 41.0f, f.lon = -121.0001f;
    vec_fix.push_back(f);
    f.lon = -120.9f;
    vec_fix.push_back(f);
    vec_awy_struct w = zero_awy;
    const float ends[][4] = {{41, -119, 45, -119}, {45, -119, 41, -119}, {39, -119, 43, -119}};
    for (const auto& e : ends) {
        w.lat[0] = e[0], w.lon[0] = e[1], w.lat[1] = e[2], w.lon[1] = e[3];
        vec_awy.push_back(w);
    }
    navaid(3, 40.0f, -118.0f, "corner VOR");
    navaid(3, 39.99999f, -118.0f, "south of it");

    EXPECT_EQ(MP_make_airports_and_menus(1), 1);
    const int apt_in[] = {1, 0, 0, 0, 1};
    for (int a = 0; a < 5; a++) EXPECT_EQ(vec_apt[a].inreg, apt_in[a]) << vec_apt[a].apt_name;
    // The last index of the local list, so 1 means two airports: world entries 0 and 4.
    EXPECT_EQ(apt_lcl_max, 1);
    EXPECT_EQ(apt_lcl_to_wrl[0], 0);
    EXPECT_EQ(apt_lcl_to_wrl[1], 4);
    EXPECT_EQ(vec_fix[0].inreg, 0);
    EXPECT_EQ(vec_fix[1].inreg, 1);
    EXPECT_EQ(fix_lcl_max, 0);
    EXPECT_EQ(fix_lcl_to_wrl[0], 1);
    EXPECT_EQ(vec_awy[0].inreg, 1);
    EXPECT_EQ(vec_awy[1].inreg, 1);
    EXPECT_EQ(vec_awy[2].inreg, 0) << "crossing with both ends outside";
    EXPECT_EQ(vec_nav[0].inreg, 1);
    EXPECT_EQ(vec_nav[1].inreg, 0);
}

TEST_F(RegionMenusTest, LocalAirportsGetTheirMenusSubmenusGeometryAndRadio)
{
    vec_apt_struct& a = airport("A name thirty characters long", {runway("16", 41, -119, 2000),
                                                                  runway("xxx", 41, -119, 500),
                                                                  runway("34", 41, -119, 1500)});
    // The stations are added through the reference now, before the next airport can move the
    // vector.
    for (const char* s : {"Ramp 1", "Ramp 2"}) {
        vec_sta_struct st = zero_sta;
        st.sta_name = s;
        a.sta.push_back(st);
    }
    // (a is not used past here: the vector grows)
    airport("Outside", {runway("09", 30, -119, 9000)});
    airport("Second", {runway("09", 41.5f, -120, 1000)});

    MP_make_airports_and_menus(1);
    ASSERT_EQ(apt_lcl_max, 1);
    // One for each local airport plus the runway lengths: 4502 / 200000 = 0.02251. The 500 m of
    // the "xxx" segment and the 9000 m of the airport outside are not counted.
    EXPECT_NEAR(msc.radio_busy_fac, (2.0f + 2000.0f + 1500.0f + 1000.0f) / 200000.0f, 1e-7f);

    // a name the menu kit holds whole stays whole
    const int codes[][2] = {{7, 2100}, {8, 2400}, {9, 2700}, {10, 3000}, {11, 3300}};
    for (const auto& c : codes) {
        EXPECT_EQ(stl.item_name[c[0]][0], "A name thirty characters long") << c[0];
        EXPECT_EQ(mnw.item_code[c[0]][0], c[1]) << c[0];
        EXPECT_EQ(stl.item_name[c[0]][1], "Second") << c[0];
        EXPECT_EQ(mnw.item_code[c[0]][1], c[1] + 1) << c[0];
    }
    // ramp starts
    EXPECT_EQ(mnw.menu_prnt[20], 8);
    EXPECT_EQ(stl.item_name[20][1], "Ramp 2");
    EXPECT_EQ(mnw.item_code[20][1], 20 * 300 + 1);
    // runway ends: 16 and its opposite, a gap for the taxiway segment, 34 and its opposite
    for (int base : {320, 620, 920}) {
        EXPECT_EQ(mnw.menu_prnt[base], base == 320 ? 9 : base == 620 ? 10
                                                                     : 11);
        const std::string want[6] = {"RWY 16", "RWY 34", "", "", "RWY 34", "RWY 16"};
        for (int u = 0; u < 6; u++) EXPECT_EQ(stl.item_name[base][u], want[u]) << base << " " << u;
        for (int u : {0, 1, 4, 5}) EXPECT_EQ(mnw.item_code[base][u], base * 300 + u) << base << " " << u;
    }
    // Local airport 1 has submenu 321, so its second row gives 96301.
    EXPECT_EQ(mnw.item_code[320 + 1][1], 321 * 300 + 1);
    EXPECT_GE(mnw.item_code[320][0], 96000);
    // The highest possible code comes from submenu 920 + 299 = 1219, row 299: 1219 * 300 + 299 =
    // 365999.
    EXPECT_LE(mnw.item_code[920 + 1][1], 365999);
    // geometry: three consecutive elements, all built before the first light
    EXPECT_EQ(vec_apt[0].rwy[0].geo_ind, 0);
    EXPECT_EQ(vec_apt[0].rwy[1].geo_ind, 1);
    EXPECT_EQ(vec_apt[0].rwy[2].geo_ind, 2);
    EXPECT_EQ(vec_rwy_geo.size(), 4u);
    std::vector<std::string> runway_calls;
    for (const std::string& n : region_calls_names(false))
        if (n.rfind("set_up_runway", 0) == 0) runway_calls.push_back(n);
    // The arguments are world airport, runway and geometry index. "Second" is local airport 1 but
    // appears as world airport 2, and its geometry continues at 3. Lights are started for an
    // airport once its own geometry is complete, not after that of the whole region.
    EXPECT_EQ(runway_calls, (std::vector<std::string>{"set_up_runway_geo 0 0 0", "set_up_runway_geo 0 1 1",
                                                      "set_up_runway_geo 0 2 2", "set_up_runway_lit 0 0 0",
                                                      "set_up_runway_lit 0 1 1", "set_up_runway_lit 0 2 2",
                                                      "set_up_runway_geo 2 0 3", "set_up_runway_lit 2 0 3"}));

    // A shift that leaves one airport: the second's submenus are hidden and empty.
    env.lat_sou = 41.0f;
    env.lon_wes = -122.0f;
    vec_apt[0].rwy[0].lat = vec_apt[0].rwy[1].lat = vec_apt[0].rwy[2].lat = 41.2f;
    vec_apt[2].rwy[0].lat = 40.0f;
    MP_make_airports_and_menus(4);
    EXPECT_EQ(apt_lcl_max, 0);
    for (int base : {20, 320, 620, 920}) {
        EXPECT_EQ(mnw.menu_prnt[base + 1], -1) << base;
        EXPECT_EQ(mnw.menux1[base + 1], -9999.0f) << base;
        EXPECT_EQ(mnw.menuy2[base + 1], -9999.0f) << base;
        EXPECT_TRUE(stl.item_name[base + 1][0].empty()) << base;
    }
    for (int m = 7; m <= 11; m++) EXPECT_TRUE(stl.item_name[m][1].empty()) << m;
    EXPECT_EQ(vec_rwy_geo.size(), 3u);
}

// The limit applies to the local list, menus, geometry and radio, but not to the flag: airport 349
// is still marked as in the region. The radio sum is 300 airports plus 300 runways of 1 m, 600 in
// all.
TEST_F(RegionMenusTest, OnlyTheFirst300AirportsInDatabaseOrderAreLocal)
{
    for (int k = 0; k < 350; k++) airport("Field " + std::to_string(k), {runway("09", 41, -119, 1)});
    MP_make_airports_and_menus(1);
    EXPECT_EQ(apt_lcl_max, 299);
    EXPECT_EQ(apt_lcl_to_wrl[299], 299);
    EXPECT_EQ(stl.item_name[7][299], "Field 299");
    EXPECT_EQ(vec_apt[349].inreg, 1);
    EXPECT_EQ(vec_rwy_geo.size(), 300u);
    EXPECT_NEAR(msc.radio_busy_fac, 600.0f / 200000.0f, 1e-7f);
}

TEST_F(RegionMenusTest, NoLocalAirportLeavesEmptyListsAndASilentRadio)
{
    airport("Far", {runway("09", 10, 10, 3000)});
    msc.radio_busy_fac = 0.5f;
    // Leftover elements, to show that the geometry is emptied even when no airport is there to
    // rebuild it.
    vec_rwy_geo.resize(3);
    MP_make_airports_and_menus(1);
    EXPECT_EQ(apt_lcl_max, -1);
    EXPECT_TRUE(vec_rwy_geo.empty());
    EXPECT_EQ(msc.radio_busy_fac, 0.0f);

    // and one runway of 400 km saturates it
    airport("Long", {runway("09", 41, -119, 400000)});
    MP_make_airports_and_menus(1);
    EXPECT_EQ(msc.radio_busy_fac, 1.0f);
}

// The six ships occupy world indices 0 to 5, so the first VOR is entry 6 and the first NDB entry
// 7. Although type 12 is among the ships and lies in the region, no ship may appear in either
// local list.
TEST_F(RegionMenusTest, VorAndNdbMenusLeaveTheShipsOut)
{
    for (int t : {4, 6, 12, 4, 6, 12}) navaid(t, 41, -119, "ship");
    navaid(3, 41, -119, "First VOR");
    navaid(2, 41, -119, "First NDB");
    navaid(3, 50, -119, "Far VOR");
    navaid(3, 41.5f, -119.5f, std::string(45, 'v'));
    navaid(5, 41, -119, "A localizer");
    MP_make_airports_and_menus(1);
    EXPECT_EQ(vor_lcl_max, 1);
    EXPECT_EQ(vor_lcl_to_wrl[0], 6);
    EXPECT_EQ(vor_lcl_to_wrl[1], 9);
    EXPECT_EQ(ndb_lcl_max, 0);
    EXPECT_EQ(ndb_lcl_to_wrl[0], 7);
    EXPECT_EQ(stl.item_name[12][0], "First VOR");
    EXPECT_EQ(mnw.item_code[12][1], 3601);
    // The name has 45 letters, of which 39 are kept.
    EXPECT_EQ(stl.item_name[12][1], std::string(39, 'v')) << "cut to what the menu takes";
    EXPECT_EQ(stl.item_name[13][0], "First NDB");
    EXPECT_EQ(mnw.item_code[13][0], 3900);
}

// The runway items read as the runway's sign does: the designator whole,
// a helipad with the way it faces.
TEST_F(RegionMenusTest, RunwayItemsReadAsTheirDesignators)
{
    airport("Letters and pads", {runway("09L", 41, -119, 2000), runway("H1", 41, -119, 20),
                                 runway("H12", 41, -119, 20), runway("36C", 41, -119, 900)});
    MP_make_airports_and_menus(1);
    ASSERT_EQ(apt_lcl_max, 0);
    const std::string want[8] = {"RWY 09L", "RWY 27R", "PAD H1 to North", "PAD H1 to South",
                                 "PAD H1 to North", "PAD H1 to South", "RWY 36C", "RWY 18C"};
    for (int u = 0; u < 8; u++) EXPECT_EQ(stl.item_name[320][u], want[u]) << u;
}

// A menu has 300 rows, enough for 150 runways with two ends each: runway 149 ends on row 2 * 149 +
// 1 = 299. Runways 150 and 151 and stations 300 to 304 find no row and must not spill into the
// next menu's items.
TEST_F(RegionMenusTest, WhatDoesNotFitAMenuIsLeftOut)
{
    vec_apt_struct& a = airport("Big", {});
    for (int r = 0; r < 152; r++) a.rwy.push_back(runway("09", 41, -119, 10));
    for (int u = 0; u < 305; u++) {
        vec_sta_struct st = zero_sta;
        st.sta_name = "Gate " + std::to_string(u) + std::string(40, 'g');
        a.sta.push_back(st);
    }
    MP_make_airports_and_menus(1);
    EXPECT_EQ(stl.item_name[20][299].substr(0, 9), "Gate 299g");
    // "Gate 299" and 40 letters make 48 characters, cut to the 39 that an item holds.
    EXPECT_EQ(stl.item_name[20][299].size(), 39u);
    EXPECT_FALSE(stl.item_name[320][299].empty()) << "runway 149, opposite end";
    // The sum is 1 + 1520 = 1521, which includes the two runways without a menu row.
    EXPECT_NEAR(msc.radio_busy_fac, (1.0f + 152 * 10.0f) / 200000.0f, 1e-7f) << "every runway is counted";
}

}  // namespace
