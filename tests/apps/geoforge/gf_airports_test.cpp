// The airport and navaid tabs, and the airports and custom objects on the
// editor's map, on the flat tile 45 N 122 W: the mouse fields set as the
// platform sets them, the panels drawn in a real context, the map read back
// through feedback mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "panel/legacy/legacy.h"
#include "tests/apps/geoforge/gf_test_support.h"
#include "tests/platform/ogl_feedback.h"
#include "tests/platform/test_support.h"

namespace {

class GfAirports : public GfShell {
protected:
    void SetUp() override
    {
        GfShell::SetUp();
        if (!ogl_2d_setup()) GTEST_SKIP() << "no display";
        // the lists' items (the labels stay blank)
        saved_texts_[0] = stl.text[33];
        saved_texts_[1] = stl.text[67];
        saved_texts_[2] = stl.text[82];
        saved_texts_[3] = stl.text[83];
        saved_texts_[4] = stl.text[84];
        saved_texts_[5] = stl.text[88];
        stl.text[33] = "s1-s2-s3-s4-s5-s6-s7-s8-s9-s10-s11-s12-s13";
        stl.text[67] = "land-sea-heli";
        stl.text[82] = "a0-a1-a2-a3";
        stl.text[83] = "b0-b1-b2-b3-b4-b5";
        stl.text[84] = "c0-c1-c2-c3-c4-c5-c6-c7";
        stl.text[88] = "m0-m1-m2-m3";
        mnw.entry_field = 0;
        mnw.search_type = 0;
        project();
        release();
    }
    void TearDown() override
    {
        const int lines[6] = {33, 67, 82, 83, 84, 88};
        for (int k = 0; k < 6; k++) stl.text[lines[k]] = saved_texts_[k];
        release();
        mnw.entry_field = 0;
        GfShell::TearDown();
    }

    // Tab 3 or 4 current with its map rectangle beside the panel.
    static void tab(int mode)
    {
        stg.mainW_tab = mode;
        mnw.map_x1_pix = 336;
        mnw.map_y1_pix = mode == 3 ? 231 : 25;
        project();
    }
    static void mouse(float x, float y, int clicked, int held)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = clicked;
        mnw.now_dragging = held;
        mnw.delay_dragging = 0;
    }
    static void release() { mouse(0, 0, 0, 0); }
    static void frame(void (*mode)()) { mode(); }
    static void click(void (*mode)(), float x, float y)
    {
        mouse(x, y, 1, 1);
        mode();
        release();
    }

    // An airport of the tile with runways of (designator, length, width).
    struct rwy_row {
        const char* num;
        float len, width;
    };
    static vec_apt_struct& add_airport(const char* id, float lat, float lon, std::vector<rwy_row> rwys)
    {
        vec_apt_struct a = zero_apt;
        std::strcpy(a.apt_id, id);
        a.apt_name = id;
        a.apt_type = 1;
        for (const rwy_row& s : rwys) {
            vec_rwy_struct r = zero_rwy;
            r.lat = lat;
            r.lon = lon;
            std::memcpy(r.num_str, s.num, 3);
            r.num_str[3] = 0;
            r.len = s.len;
            r.width = s.width;
            r.code = 222222;
            r.surf_tex = 162;
            a.rwy.push_back(r);
        }
        vec_apt.push_back(a);
        return vec_apt.back();
    }
    static vec_nav_struct& add_nav(int type, float lat, float lon, const char* id, const char* name)
    {
        vec_nav_struct v = zero_nav;
        v.type = type;
        v.lat = lat;
        v.lon = lon;
        std::strcpy(v.nav_id, id);
        v.nav_name = name;
        vec_nav.push_back(v);
        return vec_nav.back();
    }
    // The middle of digit cell k of a number field at (x, y): raise (upper
    // half) or lower.
    static void step_cell(void (*mode)(), float x, float y, int k, bool raise)
    {
        click(mode, x + 10.0f * float(k) + 5.0f, raise ? y + 6.0f : y - 4.0f);
    }
    // The palette colour `index` as OpenGL makes it current.
    static void palette(int index, float rgb[3])
    {
        OGL_setcolorINDEX(index, 1.0f);
        GLfloat c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        rgb[0] = c[0], rgb[1] = c[1], rgb[2] = c[2];
    }
    static bool colour_is(const fb_prim& p, const float rgb[3])
    {
        return fb_near(p.v[0].r, rgb[0], 0.01f) && fb_near(p.v[0].g, rgb[1], 0.01f) && fb_near(p.v[0].b, rgb[2], 0.01f);
    }
    // The map centred on (lat, lon) at `zoom`, as the airport tab shows it.
    static void centre_map(float lat, float lon, float zoom)
    {
        mnw.map_zoom = zoom;
        const float w = mnw.map_x2_pix - mnw.map_x1_pix, h = mnw.map_y2_pix - mnw.map_y1_pix;
        mnw.map_pix_per_meter = std::fmin(w / (env.hi_x - env.lo_x), h / (env.hi_z - env.lo_z)) * zoom;
        mnw.map_os_x = lon - w * 0.5f / (mnw.map_pix_per_meter * std::cos(lat * con.degtorad));
        mnw.map_os_z = lat - h * 0.5f / mnw.map_pix_per_meter;
    }
    static std::vector<fb_prim> draw_airports(const std::vector<int>& apts)
    {
        return fb_capture([&] {
            for (int apt : apts) {
                const vec_rwy_struct& r = vec_apt[std::size_t(apt)].rwy[0];
                gf::plot_build_apt(gf::ret_x_pix(r.lon, r.lat), gf::ret_y_pix(r.lat), 46, apt, 1, 1);
            }
        });
    }

    // Where the tower stands from the first runway's centre: across its
    // centre line (right of its heading) and along it, m.
    static void tower_offsets(const vec_apt_struct& a, double* across, double* along)
    {
        const vec_rwy_struct& r = a.rwy[0];
        const double m = con.planet_deg_mtrs, rad = 3.14159265358979 / 180.0;
        const double north = (double(a.twr_lat) - r.lat) * m;
        const double east = (double(a.twr_lon) - r.lon) * m * std::cos(r.lat * rad);
        const double psi = r.psi_true * rad;
        *along = north * std::cos(psi) + east * std::sin(psi);
        *across = -north * std::sin(psi) + east * std::cos(psi);
    }
    // Beside the runway and clear of it: past its edge by more than a wing,
    // nearer than a field's width, between its ends.
    static void expect_tower_beside(const vec_apt_struct& a)
    {
        double across, along;
        tower_offsets(a, &across, &along);
        const vec_rwy_struct& r = a.rwy[0];
        EXPECT_GT(std::fabs(across), 0.5 * r.width * 0.3048 + 15.0) << "heading " << r.psi_true;
        EXPECT_LT(std::fabs(across), 300.0) << "heading " << r.psi_true;
        EXPECT_LT(std::fabs(along), 0.5 * r.len * 0.3048) << "heading " << r.psi_true;
    }

    std::string saved_texts_[6];
};

// ===========================================================================
// Airports
// ===========================================================================

TEST_F(GfAirports, LightsCodePutsTheFirstEndInTheThousands)
{
    struct {
        int a[2], b[2], c[2];
        int code;
    } cases[] = {
        {{0, 3}, {5, 0}, {7, 0}, 168411},
        {{1, 1}, {1, 1}, {1, 1}, 222222},
        {{0, 0}, {0, 0}, {0, 0}, 111111},
        {{4, 0}, {-1, 0}, {8, 0}, 111},  // kinds out of range add nothing
    };
    for (const auto& t : cases) {
        EXPECT_EQ(gf::lgts_to_code(t.a, t.b, t.c), t.code);
        if (t.code < 111111) continue;
        int a[2], b[2], c[2];
        code_to_lgts(a, b, c, t.code);
        for (int e = 0; e < 2; e++) {
            EXPECT_EQ(a[e], t.a[e]) << t.code;
            EXPECT_EQ(b[e], t.b[e]) << t.code;
            EXPECT_EQ(c[e], t.c[e]) << t.code;
        }
    }
}

TEST_F(GfAirports, DesignatorCharactersLandOnRunwaySymbols)
{
    const char cases[][2] = {{'A', 'C'}, {' ', '0'}, {'B', '9'}, {'D', 'L'}, {'K', 'C'}, {'M', 'R'}, {'Q', 'L'}, {'S', 'x'}, {'W', 'R'}, {'Y', 'x'}, {'x', 'x'}, {'7', '7'}, {'L', 'L'}, {'R', 'R'}, {'C', 'C'}, {'s', 'x'}};
    for (const auto& c : cases) EXPECT_EQ(gf::designator_char(c[0]), c[1]) << "'" << c[0] << "'";
}

TEST_F(GfAirports, AnEmptyListDrawsNoPanelAndANewAirportIsOneRunwayWhereTheMapLooks)
{
    tab(3);
    const std::vector<fb_prim> none = fb_capture([] { gf::handle_apt(); });
    EXPECT_TRUE(none.empty());
    click(gf::handle_apt, 60, 689);
    EXPECT_TRUE(vec_apt.empty()) << "no add button on an empty list";

    add_airport("KAAA", 45.5f, -121.5f, {{"09 ", 5000, 100}});
    frame(gf::handle_apt);
    gf::adddel_apt(1);
    ASSERT_EQ(vec_apt.size(), 2u);
    EXPECT_EQ(stg.apt_index, 1);
    const vec_apt_struct& a = vec_apt[1];
    EXPECT_STREQ(a.apt_id, "0000");
    EXPECT_EQ(a.apt_name, "Untitled");
    EXPECT_EQ(a.apt_type, 1);
    ASSERT_EQ(a.rwy.size(), 1u);
    const vec_rwy_struct& r = a.rwy[0];
    EXPECT_EQ(std::string(r.num_str), "36") << "a runway, named by its heading";
    EXPECT_EQ(r.len, 2000.0f);
    EXPECT_EQ(r.width, 100.0f);
    EXPECT_EQ(r.surf_tex, 162);
    EXPECT_EQ(code_with_tex(r.surf_tex), 1);
    EXPECT_FLOAT_EQ(r.roughness, 0.25f);
    // where the map looks, on the tile shown: the whole tile's map is wider
    // than the tile, so at the row of the map's middle on the tile's east edge
    EXPECT_NEAR(gf::ret_y_pix(r.lat), 0.5f * (mnw.map_y1_pix + mnw.map_y2_pix), 0.5f);
    EXPECT_NEAR(r.lon, -121.0f, 0.0011f);
    EXPECT_LT(r.lon, -121.0f);

    frame(gf::handle_apt);
    EXPECT_EQ(env.lat_sou, 45.0f) << "the map stays on the tile being edited";
    EXPECT_EQ(std::string(r.num_str), "36");
    EXPECT_EQ(env.lon_wes, -122.0f);
    expect_tower_beside(a);

    click(gf::handle_apt, 60, 689);
    EXPECT_EQ(vec_apt.size(), 3u) << "the add button";
    EXPECT_EQ(stg.apt_dirty, 1);
}

TEST_F(GfAirports, TheLastRunwayStaysAndStartsComeAndGo)
{
    tab(3);
    add_airport("KAAA", 45.5f, -121.5f, {{"09 ", 5000, 100}, {"18 ", 4000, 100}});
    click(gf::handle_apt, 150, 664);
    ASSERT_EQ(vec_apt[0].rwy.size(), 1u);
    click(gf::handle_apt, 150, 664);
    EXPECT_EQ(vec_apt[0].rwy.size(), 1u) << "an airport keeps one runway";

    click(gf::handle_apt, 250, 689);
    click(gf::handle_apt, 250, 689);
    ASSERT_EQ(vec_apt[0].sta.size(), 2u);
    EXPECT_EQ(stg.sta_index, 1);
    EXPECT_EQ(vec_apt[0].sta[1].lat, 45.5f);
    EXPECT_EQ(vec_apt[0].sta[1].lon, -121.5f);
    click(gf::handle_apt, 250, 664);
    click(gf::handle_apt, 250, 664);
    click(gf::handle_apt, 250, 664);
    EXPECT_TRUE(vec_apt[0].sta.empty());

    click(gf::handle_apt, 60, 664);
    EXPECT_TRUE(vec_apt.empty());
}

TEST_F(GfAirports, PackedLengthsShowTwoFieldsAndStoreWhatWasEntered)
{
    float first, second;
    gf::packed_split(150.0300f, &first, &second);
    EXPECT_EQ(first, 150.0f);
    EXPECT_EQ(second, 300.0f);

    tab(3);
    vec_apt_struct& a = add_airport("KAAA", 45.5f, -121.5f, {{"09 ", 5000, 100}});
    a.rwy[0].disp = 150.0300f;
    a.rwy[0].blast = 200.0300f;
    frame(gf::handle_apt);
    EXPECT_FLOAT_EQ(a.rwy[0].disp, 150.03f) << "a frame without input keeps the value";
    EXPECT_FLOAT_EQ(a.rwy[0].blast, 200.03f);

    // first end 150 -> 200: +100, then five times -10
    step_cell(gf::handle_apt, 510, 145, 1, true);
    for (int k = 0; k < 5; k++) step_cell(gf::handle_apt, 510, 145, 2, false);
    // second end 300 -> 0
    for (int k = 0; k < 3; k++) step_cell(gf::handle_apt, 510, 95, 1, false);
    EXPECT_EQ(a.rwy[0].disp, 200.0f);
    EXPECT_FLOAT_EQ(a.rwy[0].blast, 200.03f);
}

TEST_F(GfAirports, RunwaysComeBeforeTaxiwaysLongestFirstAndTaxiwaysKeepOneLightKind)
{
    tab(3);
    vec_apt_struct& a = add_airport("KAAA", 45.5f, -121.5f, {{"A 7", 2000, 100}, {"18 ", 9000, 150}, {"xxx", 5000, 75}});
    const int la[2] = {3, 1}, lb[2] = {2, 4}, lc[2] = {4, 6};
    a.rwy[2].code = gf::lgts_to_code(la, lb, lc);
    stg.rwy_index = 0;
    frame(gf::handle_apt);
    EXPECT_EQ(a.rwy[0].len, 9000.0f);
    EXPECT_EQ(a.rwy[1].len, 2000.0f);
    EXPECT_EQ(std::string(a.rwy[2].num_str), "xxx");
    EXPECT_EQ(stg.rwy_index, 1) << "the selection follows its runway";
    EXPECT_EQ(std::string(a.rwy[1].num_str), "C07") << "the edited designator lands on runway symbols";

    stg.rwy_index = 2;
    frame(gf::handle_apt);
    const int ta[2] = {0, 0}, tb[2] = {2, 2}, tc[2] = {0, 0};
    EXPECT_EQ(a.rwy[2].code, gf::lgts_to_code(ta, tb, tc)) << "a segment: no slope or approach lights, one edge kind";
    EXPECT_EQ(std::string(a.rwy[2].num_str), "xxx") << "a stored 'x' stays";
    EXPECT_EQ(stg.rwy_index, 2);
}

TEST_F(GfAirports, ValuesOutsideTheListsAreKeptUntilAnotherIsPicked)
{
    tab(3);
    vec_apt_struct& a = add_airport("KAAA", 45.5f, -121.5f, {{"09 ", 5000, 100}});
    a.apt_type = 20;
    a.rwy[0].surf_tex = 999;
    a.rwy[0].markings = 7;
    std::strcpy(a.apt_id, "K AB");
    frame(gf::handle_apt);
    EXPECT_EQ(a.apt_type, 20);
    EXPECT_EQ(a.rwy[0].surf_tex, 999);
    EXPECT_EQ(a.rwy[0].markings, 7);
    EXPECT_STREQ(a.apt_id, "K-AB") << "an identifier holds no blank";
}

TEST_F(GfAirports, AnotherAirportScrollsTheRunwayListToTheTop)
{
    tab(3);
    std::vector<rwy_row> many;
    for (int k = 0; k < 20; k++) many.push_back({"09 ", 9000.0f - 100.0f * float(k), 100});
    add_airport("KAAA", 45.5f, -121.5f, many);
    add_airport("KBBB", 45.51f, -121.5f, many);
    frame(gf::handle_apt);
    mouse(105, 30, 0, 1);  // the slider's knob held at the bottom of its track
    gf::handle_apt();
    release();
    click(gf::handle_apt, 40, 191);  // the first row shown
    EXPECT_GT(stg.rwy_index, 0) << "the list had scrolled";

    stg.apt_index = 1;
    click(gf::handle_apt, 40, 191);
    EXPECT_EQ(stg.rwy_index, 0);
}

// ===========================================================================
// The map
// ===========================================================================

TEST_F(GfAirports, BlastPadsLengthenTheDrawnRunwayOnTheirOwnEnds)
{
    vec_apt_struct& a = add_airport("KAAA", 45.5f, -121.5f, {{"36 ", 5000, 100}});
    a.rwy[0].blast = 200.0300f;
    for (float psi : {0.0f, 90.0f}) {
        a.rwy[0].psi_true = psi;
        float lat[4], lon[4], el[4];
        gf::plot_build_rwy(0, 0, lat, lon, el, 0);
        // metres from the centre along the heading (north, or east)
        const float m_per_deg = con.planet_rad * con.degtorad;
        auto along = [&](int k) {
            return psi == 0.0f ? (lat[k] - 45.5f) * m_per_deg
                               : (lon[k] + 121.5f) * m_per_deg * std::cos(45.5f * con.degtorad);
        };
        const float ft = con.fttomtrs;
        EXPECT_NEAR(along(0), -2700.0f * ft, 0.5f) << "the first end's pad, against the heading; psi " << psi;
        EXPECT_NEAR(along(1), -2700.0f * ft, 0.5f) << psi;
        EXPECT_NEAR(along(2), 2800.0f * ft, 0.5f) << psi;
        EXPECT_NEAR(along(3), 2800.0f * ft, 0.5f) << psi;
    }
}

// The corners against an outside reference: the direct geodesic problem on
// the planet's sphere from the runway's centre (GeodSolve, which the set-up
// installs), each corner by its bearing and distance.
TEST_F(GfAirports, RunwayCornersLieWhereTheSphereSaysWithinAMetre)
{
    if (std::system("GeodSolve --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "GeodSolve not installed";
    const struct {
        float lat, lon, psi, len, width, blast;
    } rwys[] = {
        {45.5f, -121.5f, 0.0f, 5000, 100, 0.0f},
        {45.9f, -121.05f, 137.5f, 9000, 150, 200.0300f},
        {45.05f, -121.95f, 271.0f, 3000, 75, 0.0f},
        {45.02f, -121.02f, 45.0f, 12000, 200, 1000.1000f},
    };
    const double R = con.planet_rad;
    std::string input;
    std::vector<std::array<float, 2>> ours;
    char row[200];
    for (const auto& w : rwys) {
        vec_apt_struct& a = add_airport("KAAA", w.lat, w.lon, {{"09 ", w.len, w.width}});
        a.rwy[0].psi_true = w.psi;
        a.rwy[0].blast = w.blast;
        float lat[4], lon[4], el[4];
        gf::plot_build_rwy(int(vec_apt.size()) - 1, 0, lat, lon, el, 0);
        const double ft = con.fttomtrs;
        const double b1 = std::floor(w.blast), b2 = std::round((w.blast - b1) * 10000.0);
        // corners 0, 1 at the first end (behind the centre), 0 and 2 on the left
        const double along[4] = {-(b1 + w.len / 2) * ft, -(b1 + w.len / 2) * ft, (b2 + w.len / 2) * ft,
                                 (b2 + w.len / 2) * ft};
        const double across[4] = {-w.width / 2 * ft, w.width / 2 * ft, -w.width / 2 * ft, w.width / 2 * ft};
        for (int k = 0; k < 4; k++) {
            const double azi = w.psi + std::atan2(across[k], along[k]) * 180.0 / M_PI;
            std::snprintf(row, sizeof row, "%.9f %.9f %.9f %.6f\n", double(w.lat), double(w.lon), azi,
                          std::hypot(along[k], across[k]));
            input += row;
            ours.push_back({lat[k], lon[k]});
        }
    }
    const std::string in_file = ::testing::TempDir() + "gf_corners.txt";
    std::FILE* f = std::fopen(in_file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(input.c_str(), f);
    std::fclose(f);
    std::snprintf(row, sizeof row, "GeodSolve -e %.3f 0 -p 9 < '%s'", R, in_file.c_str());
    std::FILE* p = popen(row, "r");
    ASSERT_NE(p, nullptr);
    for (std::size_t k = 0; k < ours.size(); k++) {
        double lat2 = 0, lon2 = 0, azi2 = 0;
        ASSERT_EQ(std::fscanf(p, "%lf %lf %lf", &lat2, &lon2, &azi2), 3) << "corner " << k;
        const double m_lat = R * M_PI / 180.0, m_lon = m_lat * std::cos(lat2 * M_PI / 180.0);
        const double miss = std::hypot((ours[k][0] - lat2) * m_lat, (ours[k][1] - lon2) * m_lon);
        EXPECT_LT(miss, 1.0) << "runway " << k / 4 << " corner " << k % 4;
    }
    pclose(p);
}

TEST_F(GfAirports, BelowZoom15AnAirportIsItsIconAndName)
{
    add_airport("KAAA", 45.5f, -121.5f, {{"09 ", 5000, 100}, {"18 ", 4000, 100}});
    float c43[3], c46[3];
    palette(43, c43);
    palette(46, c46);
    auto count = [&](const std::vector<fb_prim>& prims, const float rgb[3]) {
        int n = 0;
        for (const fb_box& b : fb_boxes(prims, fb_fold::place_and_colour))
            n += fb_near(b.r, rgb[0], 0.01f) && fb_near(b.g, rgb[1], 0.01f) && fb_near(b.b, rgb[2], 0.01f) ? 1 : 0;
        return n;
    };

    centre_map(45.5f, -121.5f, 3.0f);
    std::vector<fb_prim> prims = draw_airports({0});
    const std::vector<fb_prim> icon = fb_capture([] {
        gf::plot_icon(gf::ret_x_pix(-121.5f, 45.5f), gf::ret_y_pix(45.5f), 46, 98, 0);
    });
    EXPECT_FALSE(icon.empty());
    EXPECT_EQ(prims.size(), icon.size()) << "the icon alone, no name below zoom 4";

    centre_map(45.5f, -121.5f, 14.9f);
    prims = draw_airports({0});
    EXPECT_GT(count(prims, c46), 1) << "the icon and its name";
    EXPECT_EQ(count(prims, c43), 0) << "no runway";

    centre_map(45.5f, -121.5f, 15.0f);
    prims = draw_airports({0});
    EXPECT_GT(count(prims, c43), 0) << "the selected runway";
}

TEST_F(GfAirports, TheSelectedRunwayIndexShowsOnEveryAirportAndTheVectorTabShowsCentreLines)
{
    add_airport("KAAA", 45.5f, -121.5f, {{"09 ", 5000, 100}, {"18 ", 4000, 100}});
    add_airport("KBBB", 45.52f, -121.5f, {{"09 ", 5000, 100}, {"18 ", 4000, 100}});
    centre_map(45.51f, -121.5f, 20.0f);
    float c43[3], c8[3];
    palette(43, c43);
    palette(8, c8);
    stg.rwy_index = 0;
    tab(3);
    // Each runway is one quad (however the feedback splits it): runway 0 of
    // both airports in colour 43, runway 1 of both in the second grey.
    auto tally = [&](const std::vector<int>& apts, int* selected, int* grey) {
        *selected = *grey = 0;
        for (const fb_prim& p : draw_airports(apts)) {
            if (p.kind != fb_prim::POLYGON) continue;
            *selected += colour_is(p, c43) ? 1 : 0;
            const float g[3] = {0.2f, 0.2f, 0.2f};
            *grey += colour_is(p, g) ? 1 : 0;
        }
    };
    int sel1, grey1, sel2, grey2;
    tally({0}, &sel1, &grey1);
    tally({0, 1}, &sel2, &grey2);
    EXPECT_GT(sel1, 0);
    EXPECT_EQ(grey1, sel1);
    EXPECT_EQ(sel2, 2 * sel1);
    EXPECT_EQ(grey2, 2 * sel1);

    stg.mainW_tab = 2;
    int lines = 0;
    for (const fb_prim& p : draw_airports({0, 1})) lines += p.kind == fb_prim::LINE && colour_is(p, c8) ? 1 : 0;
    EXPECT_EQ(lines, 4);
}

// The shaded terrain close up: a level pond blue (colour 17), wet nodes of
// a sloped cell the darker blue (16), land green by height between the
// tile's lowest and highest node; every drawn corner read back.
TEST_F(GfAirports, ShadedTerrainIsBlueWaterAndGreenLandByHeight)
{
    for (int i = 0; i <= 150; i++)
        for (int j = 0; j <= 200; j++) {
            planexyz[i][j][1] = 0.0f;
            landuse[i][j] = 1;
        }
    for (int i = 73; i <= 75; i++)
        for (int j = 100; j <= 102; j++) landuse[i][j] = 15;
    landuse[76][100] = 14;
    planexyz[76][100][1] = 5.0f;
    planexyz[73][99][1] = 200.0f;
    planexyz[72][99][1] = 100.0f;
    stg.show_tex = 0;
    stg.mainW_tab = 1;
    centre_map(planelat[75][100], planelon[75][100], 40.0f);
    const std::vector<fb_prim> prims = fb_capture([] { gf::plot_2d_map(1); });

    float c16[3], c17[3];
    palette(16, c16);
    palette(17, c17);
    auto expected = [&](int qi, int qj, int i, int j, float rgb[3]) {
        float lo = 1e30f, hi = -1e30f;
        for (int a = 0; a < 2; a++)
            for (int b = 0; b < 2; b++) {
                lo = std::fmin(lo, planexyz[qi + a][qj + b][1]);
                hi = std::fmax(hi, planexyz[qi + a][qj + b][1]);
            }
        if (landuse[i][j] == 14 || landuse[i][j] == 15) {
            std::memcpy(rgb, hi - lo <= 0.5f ? c17 : c16, sizeof(float) * 3);
        } else {
            rgb[0] = rgb[2] = 0.0f;
            rgb[1] = 0.5f + 0.5f * planexyz[i][j][1] / 200.0f;
        }
    };
    int checked = 0, level_water = 0, sloped_water = 0, high_land = 0;
    for (const fb_prim& p : prims) {
        if (p.kind != fb_prim::POLYGON) continue;
        float cx = 0, cy = 0;
        for (const fb_vertex& v : p.v) cx += v.x / float(p.v.size()), cy += v.y / float(p.v.size());
        for (int qi = 60; qi < 90; qi++)
            for (int qj = 85; qj < 115; qj++) {
                if (!(cx > plotxyz[qi][qj][0] && cx < plotxyz[qi + 1][qj][0] && cy > plotxyz[qi][qj][1] &&
                      cy < plotxyz[qi][qj + 1][1]))
                    continue;
                for (const fb_vertex& v : p.v)
                    for (int a = 0; a < 2; a++)
                        for (int b = 0; b < 2; b++) {
                            const int i = qi + a, j = qj + b;
                            if (std::fabs(v.x - plotxyz[i][j][0]) > 0.05f || std::fabs(v.y - plotxyz[i][j][1]) > 0.05f) continue;
                            float rgb[3];
                            expected(qi, qj, i, j, rgb);
                            EXPECT_NEAR(v.r, rgb[0], 0.01f) << i << "," << j;
                            EXPECT_NEAR(v.g, rgb[1], 0.01f) << i << "," << j;
                            EXPECT_NEAR(v.b, rgb[2], 0.01f) << i << "," << j;
                            checked++;
                            level_water += rgb[2] == c17[2] && landuse[i][j] == 15 ? 1 : 0;
                            sloped_water += landuse[i][j] == 14 ? 1 : 0;
                            high_land += planexyz[i][j][1] == 200.0f ? 1 : 0;
                        }
            }
    }
    EXPECT_GT(checked, 100);
    EXPECT_GT(level_water, 0);
    EXPECT_GT(sloped_water, 0);
    EXPECT_GT(high_land, 0);
}

// A custom object of a 10 x 20 m quad footprint (x east, z south, 20 m to
// the north) close up: its edges, turned to its heading, replace the icon.
TEST_F(GfAirports, ACustomObjectCloseUpIsItsModelsOutline)
{
    add_object(8, 45.5f, -121.5f, 0.0f, "/a/hut.obj");
    vec_lod_struct lod = zero_lod;
    auto act = [&](int code, float x, float z) {
        vec_act_struct a = zero_act;
        a.act = code;
        a.dat[0] = x;
        a.dat[2] = z;
        lod.vec_act.push_back(a);
    };
    act(OBJ_QUAD, 0, 0);
    act(OBJ_NORMAL, 0, 0);
    act(OBJ_TEX_VRT, 0, 0);
    act(OBJ_TEX_VRT, 10, 0);
    act(OBJ_TEX_VRT, 10, -20);
    act(OBJ_TEX_VRT, 0, -20);
    act(OBJ_END, 0, 0);
    act(OBJ_LIGHT, 0, 0);  // lights have no outline
    act(OBJ_LIGHT_VRT, 50, 50);
    act(OBJ_LIGHT_END, 0, 0);
    vec_mod[0].vec_lod.push_back(lod);
    add_object(8, 45.5f, -121.49f, 0.0f, "/a/empty.obj");  // a model with nothing to outline

    float c58[3], c69[3];
    palette(58, c58);
    palette(69, c69);
    const float m = con.planet_deg_mtrs;
    struct row {
        float zoom, heading;
        int tab, chosen, index;
        int lines;  // 0: the icon
        const float* rgb;
        float far_e, far_n;  // metres east and north of the corner the farthest from the origin
    } rows[] = {
        {29.9f, 0, 1, 0, 0, 0, nullptr, 0, 0},
        {30.0f, 0, 1, -1, 0, 4, c58, 10, 20},
        {40.0f, 90, 1, -1, 0, 4, c58, 20, -10},
        {40.0f, 0, 1, 0, 0, 4, c69, 10, 20},
        {40.0f, 0, 0, 0, 0, 4, c58, 10, 20},      // chosen only counts in the object mode
        {40.0f, 0, 1, -1, -1, 0, nullptr, 0, 0},  // the panel's button icons
        {40.0f, 0, 1, -1, 1, 0, nullptr, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "zoom " << r.zoom << " heading " << r.heading << " index " << r.index);
        centre_map(45.5f, -121.5f, r.zoom);
        stg.mainW_tab = r.tab;
        stg.ins_index = r.chosen;
        buc[0][0].vec_ins[0].xyzpsi[3] = r.heading;
        const int k = r.index < 0 ? 0 : r.index;
        const float x = gf::ret_x_pix(buc[0][0].vec_ins[std::size_t(k)].xyzpsi[0], 45.5f), y = gf::ret_y_pix(45.5f);
        const std::vector<fb_prim> prims = fb_capture([&] { gf::plot_icon(x, y, 37, 8, r.index); });
        int lines = 0, polygons = 0;
        float far = 0, far_x = 0, far_y = 0;
        for (const fb_prim& p : prims) {
            polygons += p.kind == fb_prim::POLYGON ? 1 : 0;
            if (p.kind != fb_prim::LINE) continue;
            lines++;
            EXPECT_TRUE(colour_is(p, r.rgb));
            for (const fb_vertex& v : p.v)
                if (std::hypot(v.x - x, v.y - y) > far) far = std::hypot(v.x - x, v.y - y), far_x = v.x, far_y = v.y;
        }
        EXPECT_EQ(lines, r.lines);
        if (r.lines == 0) {
            EXPECT_GT(polygons, 0) << "the icon";
            continue;
        }
        EXPECT_EQ(polygons, 0);
        const float ppm = mnw.map_pix_per_meter / m;
        EXPECT_NEAR(far_x, x + r.far_e * ppm, 0.5f);
        EXPECT_NEAR(far_y, y + r.far_n * ppm, 0.5f);
    }
}

TEST_F(GfAirports, AClickGrabsTheTowerBeforeAStartOrARunwayAndTheDragMovesIt)
{
    tab(3);
    add_airport("KAAA", 45.3f, -121.3f, {{"09 ", 5000, 100}});
    vec_apt_struct& a = add_airport("KBBB", 45.5f, -121.5f, {{"09 ", 5000, 100}, {"18 ", 4000, 100}});
    a.twr_lat = 45.5f;
    a.twr_lon = -121.5f;
    vec_sta_struct s = zero_sta;
    s.lat = 45.5f;
    s.lon = -121.5f;
    a.sta.push_back(s);
    centre_map(45.5f, -121.5f, 20.0f);
    const float x = gf::ret_x_pix(-121.5f, 45.5f), y = gf::ret_y_pix(45.5f);

    draw_airports({0, 1});  // no drag under way
    mouse(x, y, 1, 1);
    draw_airports({0, 1});
    EXPECT_EQ(stg.apt_index, 1) << "the airport clicked is selected";
    mouse(x + 30.0f, y + 20.0f, 0, 1);
    draw_airports({0, 1});
    release();
    EXPECT_NEAR(a.twr_lat, gf::ret_lat(y + 20.0f), 1e-4f);
    EXPECT_NEAR(a.twr_lon, gf::ret_lon(x + 30.0f, y + 20.0f), 1e-4f);
    EXPECT_EQ(a.sta[0].lat, 45.5f);
    EXPECT_EQ(a.rwy[0].lat, 45.5f);

    // the runway alone under the click: it moves, and becomes the selected one
    const float rx = gf::ret_x_pix(-121.5f, 45.5f), ry = gf::ret_y_pix(45.5f) - 3.0f;
    stg.rwy_index = 0;
    a.sta.clear();
    draw_airports({0, 1});
    mouse(rx, ry, 1, 1);
    draw_airports({0, 1});
    mouse(rx, ry - 10.0f, 0, 1);
    draw_airports({0, 1});
    release();
    EXPECT_NEAR(a.rwy[stg.rwy_index].lat, 45.5f - 10.0f / mnw.map_pix_per_meter, 1e-4f);
}

// ===========================================================================
// Navaids
// ===========================================================================

TEST_F(GfAirports, AGlideSlopeShowsItsHeadingAndAngleWhateverTheSelectorShows)
{
    tab(4);
    add_nav(2, 45.5f, -121.5f, "ABC", "beacon");
    vec_nav_struct& gs = add_nav(6, 45.5f, -121.5f, "IXYZ", "glide");
    gs.psi_true = 300270.0f;
    gs.frq = 11170;
    stg.nav_index = 1;
    mnw.search_type = 7;  // no outer marker: the glide slope stays selected
    frame(gf::handle_nav);
    EXPECT_EQ(gs.psi_true, 300270.0f) << "the packed value is never clamped to a heading";
    EXPECT_EQ(gs.frq, 11170);

    // the angle 3.00 -> 2.50: five steps down of its tenths cell
    for (int k = 0; k < 5; k++) step_cell(gf::handle_nav, 274, 85, 2, false);
    EXPECT_EQ(gs.psi_true, 250270.0f);
    step_cell(gf::handle_nav, 264, 35, 3, true);
    EXPECT_EQ(gs.frq, 11180);
}

TEST_F(GfAirports, NewNavaidsKeepTheOrderByTypeAndStartBlank)
{
    tab(4);
    add_nav(2, 45.5f, -121.5f, "AAA", "a");
    add_nav(3, 45.5f, -121.5f, "BBB", "b");
    add_nav(3, 45.5f, -121.5f, "CCC", "c");
    vec_nav_struct& dme = add_nav(12, 45.5f, -121.5f, "DDD", "d");
    dme.inreg = 1;
    dme.sqr_range_deg = 4.0f;
    dme.frq = 11300;
    stg.nav_index = 0;
    mnw.search_type = 3;
    click(gf::handle_nav, 70, 664);
    ASSERT_EQ(vec_nav.size(), 5u);
    const vec_nav_struct& v = vec_nav[3];
    EXPECT_EQ(v.type, 3);
    EXPECT_EQ(v.nav_name, "Untitled");
    EXPECT_STREQ(v.nav_id, "----");
    EXPECT_NEAR(gf::ret_x_pix(v.lon, v.lat), 0.5f * (mnw.map_x1_pix + mnw.map_x2_pix), 0.5f) << "where the map looks";
    EXPECT_NEAR(gf::ret_y_pix(v.lat), 0.5f * (mnw.map_y1_pix + mnw.map_y2_pix), 0.5f);
    EXPECT_EQ(v.h, 0.0f);
    EXPECT_EQ(stg.nav_index, 3);
    EXPECT_EQ(mnw.entry_field, 2) << "the name field takes the typing";
    EXPECT_EQ(stg.nav_dirty, 1);
    EXPECT_EQ(v.sqr_range_deg, 130.0f) << "a new VOR is received as far as a VOR is";

    // a type the list lacks goes where its type falls, from the blank record
    mnw.entry_field = 0;
    mnw.search_type = 7;
    click(gf::handle_nav, 70, 664);
    ASSERT_EQ(vec_nav.size(), 6u);
    EXPECT_EQ(vec_nav[4].type, 7);
    EXPECT_EQ(vec_nav[4].inreg, 0);
    EXPECT_EQ(vec_nav[4].sqr_range_deg, 0.0f);
    EXPECT_EQ(vec_nav[5].type, 12);
    mnw.entry_field = 0;

    click(gf::handle_nav, 240, 664);
    EXPECT_EQ(vec_nav.size(), 5u);
    EXPECT_EQ(vec_nav[4].type, 12);

    // every kind that is received starts with a range, the markers with none
    const struct {
        int type;
        float range;
    } kinds[] = {{2, 25.0f}, {3, 130.0f}, {4, 18.0f}, {5, 18.0f}, {6, 10.0f}, {7, 0.0f}, {8, 0.0f}, {9, 0.0f}, {12, 130.0f}};
    for (const auto& k : kinds) {
        mnw.entry_field = 0;
        mnw.search_type = k.type;
        click(gf::handle_nav, 70, 664);
        EXPECT_EQ(vec_nav[std::size_t(stg.nav_index)].type, k.type);
        EXPECT_EQ(vec_nav[std::size_t(stg.nav_index)].sqr_range_deg, k.range) << "type " << k.type;
    }
    mnw.entry_field = 0;
}

// What the user adds starts where the map looks, on the tile being edited:
// drawn in the middle of the map, or held just inside the tile when the map
// looks past its edge; the frames after it keep the tile. A DME added while
// the map still looks at a new VOR stands at the VOR's place.
TEST_F(GfAirports, ANewNavaidOrAirportStartsInTheMiddleOfTheMapOnTheShownTile)
{
    add_nav(2, 45.5f, -121.5f, "AAA", "a");
    add_airport("KAAA", 45.5f, -121.5f, {{"09 ", 5000, 100}});
    const struct {
        const char* view;
        float zoom, south, west;  // the map's zoom and its lower left corner
        bool in_the_middle[2];    // tab 4, tab 3 (whose map is wider than the tile at zoom 1)
    } views[] = {
        {"the whole tile", 1.0f, 45.0f, -122.0f, {true, false}},
        {"zoomed in on the north-east", 20.0f, 45.8f, -121.3f, {true, true}},
        {"past the tile's west edge", 20.0f, 45.4f, -122.9f, {false, false}},
        {"past its north-east corner", 20.0f, 46.3f, -120.6f, {false, false}},
    };
    for (const int mode : {4, 3}) {
        for (const auto& w : views) {
            SCOPED_TRACE(::testing::Message() << "tab " << mode << ", " << w.view);
            mnw.map_zoom = w.zoom;
            mnw.map_os_z = w.south;
            mnw.map_os_x = w.west;
            tab(mode);
            mnw.entry_field = 0;
            mnw.search_type = 3;
            if (mode == 4) click(gf::handle_nav, 70, 664);
            if (mode == 3) click(gf::handle_apt, 60, 689);
            const vec_nav_struct& n = vec_nav[std::size_t(stg.nav_index)];
            const float lat = mode == 4 ? n.lat : vec_apt.back().rwy[0].lat;
            const float lon = mode == 4 ? n.lon : vec_apt.back().rwy[0].lon;
            EXPECT_TRUE(lat > 45.0f && lat < 46.0f && lon > -122.0f && lon < -121.0f) << lat << " " << lon;
            const float x = gf::ret_x_pix(lon, lat), y = gf::ret_y_pix(lat);
            const float mid_x = 0.5f * (mnw.map_x1_pix + mnw.map_x2_pix), mid_y = 0.5f * (mnw.map_y1_pix + mnw.map_y2_pix);
            if (w.in_the_middle[mode == 4 ? 0 : 1]) {
                EXPECT_NEAR(x, mid_x, 0.5f);
                EXPECT_NEAR(y, mid_y, 0.5f);
            } else {
                // the nearest point of the tile, a hundred metres inside
                EXPECT_NEAR(lon, fltlim(gf::ret_lon(mid_x, mid_y), -122.0f, -121.0f), 0.0011f);
                EXPECT_NEAR(lat, fltlim(gf::ret_lat(mid_y), 45.0f, 46.0f), 0.0011f);
            }
            for (int k = 0; k < 2; k++) mode == 4 ? gf::handle_nav() : gf::handle_apt();
            EXPECT_EQ(env.lat_sou, 45.0f) << "the tile being edited stays";
            EXPECT_EQ(env.lon_wes, -122.0f);
        }
    }

    // a VOR, then (the map where the VOR brought it, no DME in the list to
    // take the selection) a DME
    tab(4);
    mnw.entry_field = 0;
    mnw.search_type = 3;
    click(gf::handle_nav, 70, 664);
    const std::string vor_name = "vor " + std::to_string(vec_nav.size());
    vec_nav[std::size_t(stg.nav_index)].nav_name = vor_name;
    mnw.entry_field = 0;
    for (int k = 0; k < 2; k++) gf::handle_nav();
    mnw.entry_field = 0;
    mnw.search_type = 12;
    click(gf::handle_nav, 70, 664);
    const vec_nav_struct dme = vec_nav[std::size_t(stg.nav_index)];
    EXPECT_EQ(dme.type, 12);
    const vec_nav_struct* vor = nullptr;
    for (const vec_nav_struct& n : vec_nav)
        if (n.nav_name == vor_name) vor = &n;
    ASSERT_NE(vor, nullptr);
    EXPECT_NEAR(dme.lat, vor->lat, 1e-5f);
    EXPECT_NEAR(dme.lon, vor->lon, 1e-5f);
    mnw.entry_field = 0;
}

TEST_F(GfAirports, AMapClickPicksTheNearestNavaidOnTheTileOfAnyType)
{
    tab(4);
    add_nav(2, 45.5f, -121.5f, "AAA", "a");
    add_nav(3, 45.2f, -121.8f, "BBB", "b");
    add_nav(6, 45.99f, -121.01f, "CCC", "c");
    add_nav(12, 46.001f, -121.001f, "DDD", "off the tile");
    mnw.search_type = 2;
    stg.nav_index = 0;
    // north-east corner of the tile: the DME beyond it is nearer but never picked
    click(gf::handle_nav, gf::ret_x_pix(-121.0f, 46.0f), gf::ret_y_pix(46.0f));
    EXPECT_EQ(stg.nav_index, 2);
    EXPECT_EQ(mnw.search_type, 6) << "the selector follows";
    EXPECT_EQ(vec_nav[2].psi_true, 0.0f);

    stg.nav_index = 0;
    frame(gf::handle_nav);
    click(gf::handle_nav, gf::ret_x_pix(-121.8f, 45.2f), gf::ret_y_pix(45.2f));
    EXPECT_EQ(stg.nav_index, 1);
    EXPECT_EQ(mnw.search_type, 3);
    click(gf::handle_nav, 10, 10);  // beside the map
    EXPECT_EQ(stg.nav_index, 1);
}

TEST_F(GfAirports, AnEmptyNavaidListDrawsNothing)
{
    tab(4);
    mnw.search_type = 3;
    EXPECT_TRUE(fb_capture([] { gf::handle_nav(); }).empty());
    click(gf::handle_nav, 70, 664);
    EXPECT_TRUE(vec_nav.empty());
}

}  // namespace

// The runway's light lists in a window wider than the panel: each list's
// item, read back from the pixels as what its pick adds to the panel drawn
// with every list on its blank item, lies whole inside the panel's 1024
// pixels and clear of the other five, for items as short as a code and as
// long as the longest the languages spell.
TEST_F(GfAirports, TheLightListsStandApartInsideThePanelWhateverTheirItemsWidth)
{
    constexpr int W = 1280, H = 768;
    if (!ogl_2d_setup(W, H)) GTEST_SKIP() << "no display";
    tab(3);
    vec_apt_struct& apt = add_airport("KAAA", 45.5f, -121.5f, {{"09 ", 5000, 100}});
    struct lists {
        const char* slope;
        const char* edge;
        const char* approach;
    };
    const lists cases[] = {
        {"-a1-a2-a3", "-b1-b2-b3-b4-b5", "-c1-c2-c3-c4-c5-c6-c7"},
        {"-Steep four light row-x-x", "-Edge, ends, centre, touchdown-x-x-x-x",
         "-Long rows, bars, red sides-x-x-x-x-x-x"},
        {"-Quattro luci ripide, molto ripide-x-x", "-Bords, extrémités, axe, toucher, encore-x-x-x-x",
         "-Rangées longues, côtés rouges, encore-x-x-x-x-x-x"},
    };
    std::vector<unsigned char> blank(size_t(W) * H * 3), shot(blank.size());
    struct box {
        int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
    };
    // What a list's item adds to the list drawn alone on black, with its
    // blank item and then with the item.
    std::vector<unsigned char> bare(blank.size());
    auto alone = [&](const std::string& list) {
        for (std::vector<unsigned char>* into : {&bare, &shot}) {
            int sel = into == &bare ? 0 : 1;
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            BTN_textlist(300.0f, 400.0f, &sel, list, "");
            glFinish();
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadBuffer(GL_BACK);
            glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, into->data());
        }
        box b;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                const size_t i = (size_t(y) * W + x) * 3;
                if (std::memcmp(&shot[i], &bare[i], 3) == 0) continue;
                b.x1 = std::min(b.x1, x), b.x2 = std::max(b.x2, x);
                b.y1 = std::min(b.y1, y), b.y2 = std::max(b.y2, y);
            }
        return b;
    };
    auto draw = [&](int code, std::vector<unsigned char>& into) {
        apt.rwy[0].code = code;
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        frame(gf::handle_apt);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, into.data());
    };
    for (const lists& c : cases) {
        stl.text[82] = c.slope;
        stl.text[83] = c.edge;
        stl.text[84] = c.approach;
        const char* longest[3] = {c.slope + 1, c.edge + 1, c.approach + 1};
        const int none[2] = {0, 0};
        // the first frame settles the runway's designator, drawn in the list
        draw(gf::lgts_to_code(none, none, none), blank);
        draw(gf::lgts_to_code(none, none, none), blank);
        std::vector<box> boxes;
        for (int s = 0; s < 3; s++)
            for (int e = 0; e < 2; e++) {
                int pick[3][2] = {{0, 0}, {0, 0}, {0, 0}};
                pick[s][e] = 1;
                draw(gf::lgts_to_code(pick[0], pick[1], pick[2]), shot);
                box b;
                for (int y = 0; y < H; y++)
                    for (int x = 0; x < W; x++) {
                        const size_t i = (size_t(y) * W + x) * 3;
                        if (std::memcmp(&shot[i], &blank[i], 3) == 0) continue;
                        b.x1 = std::min(b.x1, x), b.x2 = std::max(b.x2, x);
                        b.y1 = std::min(b.y1, y), b.y2 = std::max(b.y2, y);
                    }
                const std::string item = std::string(longest[s]).substr(0, std::string(longest[s]).find('-'));
                ASSERT_GE(b.x2, 0) << item << " drew nothing";
                EXPECT_LT(b.x2, 1024) << item << " passes the panel's right edge";
                // whole: as wide and as high as the same text drawn alone
                const box whole = alone(stl.text[82 + s]);
                EXPECT_NEAR(b.x2 - b.x1, whole.x2 - whole.x1, 1) << item << " is not drawn whole across";
                EXPECT_NEAR(b.y2 - b.y1, whole.y2 - whole.y1, 1) << item << " is not drawn whole up and down";
                boxes.push_back(b);
            }
        for (size_t i = 0; i < boxes.size(); i++)
            for (size_t j = i + 1; j < boxes.size(); j++) {
                const box &p = boxes[i], &q = boxes[j];
                const bool apart = p.x2 + 2 < q.x1 || q.x2 + 2 < p.x1 || p.y2 + 2 < q.y1 || q.y2 + 2 < p.y1;
                EXPECT_TRUE(apart) << c.edge << ": lists " << i << " and " << j << " overlap: (" << p.x1 << "," << p.y1
                                   << ")-(" << p.x2 << "," << p.y2 << ") and (" << q.x1 << "," << q.y1 << ")-(" << q.x2
                                   << "," << q.y2 << ")";
            }
    }
}

// ---------------------------------------------------------------------------
// Saving what was read
// ---------------------------------------------------------------------------

namespace gf_airports_test {

// The lines of a file.
std::vector<std::string> file_lines(const std::string& path)
{
    std::vector<std::string> out;
    std::istringstream in(read_file(path));
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The lines of a text.
std::vector<std::string> file_lines_of(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace gf_airports_test

// An airport made here goes into the package that holds its tile, with the
// tower the editor gave it; the planet's own file keeps every byte.
TEST_F(GfAirports, ANewAirportIsSavedIntoItsTilesPackageWithItsTower)
{
    namespace fs = std::filesystem;
    const std::string planet_file = ear_path + "apt.dat";
    put(planet_file,
        "I\n715 Test credit\n\n1    100 0 0 KAAA Alpha\n10   45.500000 -121.500000 09  90.000  5000 "
        "   0.0000    0.0000  100   222222  1 0 0 0.25 0\n99\n");
    const std::string before = read_file(planet_file);
    // the tile 45 N 122 W lives in the package "Pack", saved there before
    put(cus_path + "Pack/Earth nav data/+40-130/+45-122.env", tile_bytes(grid_tile()));
    env.planet = 0;
    read_planet_navdb();
    ASSERT_EQ(vec_apt.size(), 1u);
    tab(3);
    frame(gf::handle_apt);
    gf::adddel_apt(1);
    frame(gf::handle_apt);  // the new airport starts on the tile shown
    vec_apt_struct& a = vec_apt.back();
    std::strcpy(a.apt_id, "KNEW");
    a.apt_name = "New Field";
    std::memcpy(a.rwy[0].num_str, "18R", 4);
    a.rwy[0].lat = 45.25f;
    a.rwy[0].lon = -121.75f;
    // saved before another frame: the tower still waits where the airport started
    ASSERT_EQ(gf::save_file(3), 1);

    EXPECT_EQ(read_file(planet_file), before) << "the planet's file keeps every byte";
    const std::string pkg_file = cus_path + "Pack/Earth nav data/apt.dat";
    ASSERT_TRUE(fs::exists(pkg_file));
    // read back by the program's own reader, as the package's airport
    vec_apt.clear();
    ASSERT_NE(IO_apt(0, pkg_file), 0);
    ASSERT_EQ(vec_apt.size(), 1u);
    const vec_apt_struct& b = vec_apt[0];
    EXPECT_STREQ(b.apt_id, "KNEW");
    EXPECT_EQ(b.apt_name, "New Field");
    expect_tower_beside(b);
    // the tower view stands over the field
    EXPECT_EQ(b.twr_hgt, 66.0f);
    EXPECT_NE(read_file(pkg_file).find(" 66 0 Tower Viewpoint\n"), std::string::npos) << read_file(pkg_file);

    // read again with the planet's file: both airports, each from its own file,
    // and a second save changes neither
    read_planet_navdb();
    ASSERT_EQ(vec_apt.size(), 2u);
    const std::string pkg_before = read_file(pkg_file);
    ASSERT_EQ(gf::save_file(3), 1);
    EXPECT_EQ(read_file(planet_file), before);
    EXPECT_EQ(read_file(pkg_file), pkg_before);
}

// Every bundled and packaged airport and navaid file, copied into the
// scratch folder, read, every record of it shown in its tab as a user looks
// through them, and saved: no byte of any file changes, through five loads
// and saves. Then one runway and one navaid edited: only their own rows
// change.
TEST_F(GfAirports, ASaveAfterOnlyLookingChangesNoByteOfTheBundledFiles)
{
    namespace fs = std::filesystem;
    const fs::path app = AVIORA_APP_DIR;
    if (!fs::exists(app / "Resources" / "Earth nav data" / "apt.dat")) GTEST_SKIP() << "no bundled databases";
    struct copied {
        int planet;
        std::string from, to;
    };
    std::vector<copied> files;
    for (const char* name : {"apt.dat", "nav.dat"}) {
        files.push_back({0, (app / "Resources" / "Earth nav data" / name).string(), ear_path + name});
        files.push_back({1, (app / "Resources" / "Mars nav data" / name).string(), mar_path + name});
    }
    for (const auto& pkg : fs::directory_iterator(app / "Custom Scenery")) {
        const fs::path apt = pkg.path() / "Earth nav data" / "apt.dat";
        if (fs::exists(apt))
            files.push_back({0, apt.string(), cus_path + pkg.path().filename().string() + "/Earth nav data/apt.dat"});
    }
    for (const copied& f : files) {
        fs::create_directories(fs::path(f.to).parent_path());
        fs::copy_file(f.from, f.to, fs::copy_options::overwrite_existing);
    }
    for (int planet : {0, 1}) {
        SCOPED_TRACE("planet " + std::to_string(planet));
        env.planet = planet;
        for (int cycle = 0; cycle < 5; cycle++) {
            read_planet_navdb();
            ASSERT_FALSE(vec_apt.empty());
            if (planet == 0) {
                ASSERT_FALSE(vec_nav.empty());
            }
            if (cycle == 0) {
                tab(3);
                for (int k = 0; k < int(vec_apt.size()); k++) {
                    stg.apt_index = k;
                    stg.rwy_index = int(vec_apt[std::size_t(k)].rwy.size()) - 1;
                    frame(gf::handle_apt);
                }
                tab(4);
                for (int k = 0; k < int(vec_nav.size()); k++) {
                    stg.nav_index = k;
                    frame(gf::handle_nav);
                }
            }
            ASSERT_EQ(gf::save_file(3), 1);
            ASSERT_EQ(gf::save_file(4), 1);
            for (const copied& f : files) {
                if (f.planet == planet) {
                    ASSERT_EQ(read_file(f.to), read_file(f.from)) << f.to << ", cycle " << cycle;
                }
            }
        }
    }

    env.planet = 0;
    read_planet_navdb();
    const std::string apt_path = ear_path + "apt.dat", nav_path = ear_path + "nav.dat";
    int edited_apt = -1;
    for (int k = 0; k < int(vec_apt.size()) && edited_apt < 0; k++)
        if (vec_apt[std::size_t(k)].src_file == 0 && vec_apt[std::size_t(k)].rwy.size() > 1) edited_apt = k;
    ASSERT_GE(edited_apt, 0);
    vec_apt[std::size_t(edited_apt)].rwy[1].len += 100.0f;
    vec_nav[3].frq += 5;
    ASSERT_EQ(gf::save_file(3), 1);
    ASSERT_EQ(gf::save_file(4), 1);
    for (const std::string& path : {apt_path, nav_path}) {
        const std::vector<std::string> was = gf_airports_test::file_lines(path == apt_path ? files[0].from : files[2].from);
        const std::vector<std::string> now = gf_airports_test::file_lines(path);
        ASSERT_EQ(was.size(), now.size()) << path;
        int changed = 0;
        for (std::size_t k = 0; k < was.size(); k++) changed += was[k] != now[k];
        EXPECT_EQ(changed, 1) << path << ": only the edited row";
    }
    for (std::size_t k = 1; k < files.size(); k++) {
        if (k != 2) {
            EXPECT_EQ(read_file(files[k].to), read_file(files[k].from)) << files[k].to;
        }
    }
}

// An airport added beside a package's airport, where the map looks, and
// saved: the file of the package holding the tile keeps every byte it had
// and gains only the new airport, with its tower by the runway; the
// planet's file keeps every byte. Moved to 0, 0 the airport goes into the
// planet's file, tower and all.
TEST_F(GfAirports, AnAirportAddedThroughThePanelJoinsItsTilesFileAndEveryOtherByteStays)
{
    namespace fs = std::filesystem;
    const fs::path app = AVIORA_APP_DIR;
    const fs::path pkg_from = app / "Custom Scenery" / "Aviora Riverside" / "Earth nav data";
    if (!fs::exists(app / "Resources" / "Earth nav data" / "apt.dat") || !fs::exists(pkg_from / "apt.dat"))
        GTEST_SKIP() << "no bundled databases";
    const std::string planet_file = ear_path + "apt.dat";
    const std::string pkg_dir = cus_path + "Aviora Riverside/Earth nav data/";
    const std::string pkg_file = pkg_dir + "apt.dat";
    struct trial {
        const char* name;
        bool to_zero;  // the runway's fields set to 0, 0
        bool into_package;
    } trials[] = {
        {"Riverside tile", false, true},
        {"moved to 0, 0", true, false},
    };
    for (const trial& t : trials) {
        SCOPED_TRACE(t.name);
        fs::create_directories(ear_path);
        fs::create_directories(pkg_dir + "+30-120");
        fs::copy_file(app / "Resources" / "Earth nav data" / "apt.dat", planet_file,
                      fs::copy_options::overwrite_existing);
        fs::copy_file(pkg_from / "apt.dat", pkg_file, fs::copy_options::overwrite_existing);
        fs::copy_file(pkg_from / "+30-120" / "+33-118.env", pkg_dir + "+30-120/+33-118.env",
                      fs::copy_options::overwrite_existing);
        const std::string planet_before = read_file(planet_file), pkg_before = read_file(pkg_file);

        env.planet = 0;
        read_planet_navdb();
        int kral = -1;
        for (int k = 0; k < int(vec_apt.size()); k++)
            if (std::strcmp(vec_apt[std::size_t(k)].apt_id, "KRAL") == 0) kral = k;
        ASSERT_GE(kral, 0);
        const std::size_t count = vec_apt.size();
        tab(3);
        stg.apt_index = kral;
        frame(gf::handle_apt);
        click(gf::handle_apt, 60, 689);  // "Add airport"
        ASSERT_EQ(vec_apt.size(), count + 1);
        vec_rwy_struct& r = vec_apt.back().rwy[0];
        // it starts on KRAL's tile, where the map shows KRAL
        ASSERT_EQ(env.lat_sou, 33.0f);
        ASSERT_EQ(env.lon_wes, -118.0f);
        EXPECT_TRUE(r.lat > 33.0f && r.lat < 34.0f && r.lon > -118.0f && r.lon < -117.0f) << r.lat << " " << r.lon;
        if (t.to_zero) r.lat = r.lon = 0.0f;
        frame(gf::handle_apt);
        const vec_apt_struct made = vec_apt.back();
        ASSERT_EQ(gf::save_file(3), 1);

        // the file that got it holds what it held before and the new record
        const std::string& into = t.into_package ? pkg_file : planet_file;
        const std::string& other = t.into_package ? planet_file : pkg_file;
        EXPECT_EQ(read_file(other), t.into_package ? planet_before : pkg_before) << other;
        const std::string now = read_file(into), before = t.into_package ? pkg_before : planet_before;
        const std::size_t at = now.rfind('\n', now.find(" 0 0 0000 Untitled\n"));
        ASSERT_NE(at, std::string::npos) << now.substr(0, 400);
        // the new record closes the list
        const std::size_t end = now.rfind("99\n");
        ASSERT_EQ(end + 3, now.size());
        const std::string record = now.substr(at + 1, end - at - 1);
        EXPECT_EQ(now.substr(0, at) + now.substr(end), before) << "the other records and the header stay as they were";

        // read back: the tower stands by the runway (off the axes, which the
        // file needs), over the field
        vec_apt.clear();
        fs::path solo = fs::path(ear_path) / "solo.dat";
        put(solo.string(), "I\n715 x\n\n" + record + "99\n");
        ASSERT_NE(IO_apt(0, solo.string()), 0) << record;
        ASSERT_EQ(vec_apt.size(), 1u) << record;
        if (t.to_zero) {
            EXPECT_NEAR(vec_apt[0].twr_lat, 0.011f, 1e-5) << record;
            EXPECT_NEAR(vec_apt[0].twr_lon, 0.011f, 1e-5) << record;
        } else {
            EXPECT_NEAR(vec_apt[0].twr_lat, made.twr_lat, 1e-5) << record;
            EXPECT_NEAR(vec_apt[0].twr_lon, made.twr_lon, 1e-5) << record;
            expect_tower_beside(vec_apt[0]);
        }
        EXPECT_EQ(vec_apt[0].twr_hgt, 66.0f) << record;
        fs::remove(solo);
    }
}

// A runway row of the bundled file garbled three ways (cut short, its line
// end lost, a value written twice): the editor names it once with file and
// line, reads every other row as in the clean file and makes nothing of it;
// looked at and saved it changes no byte, and an edit of the airport keeps
// the row as it was read.
TEST_F(GfAirports, AGarbledRunwayRowIsNamedOnceNothingIsMadeOfItAndItGoesBackAsRead)
{
    namespace fs = std::filesystem;
    const fs::path from = fs::path(AVIORA_APP_DIR) / "Resources" / "Earth nav data";
    if (!fs::exists(from / "apt.dat")) GTEST_SKIP() << "no bundled databases";
    fs::create_directories(ear_path);
    fs::copy_file(from / "nav.dat", ear_path + "nav.dat", fs::copy_options::overwrite_existing);
    const std::string path = earth("apt.dat"), clean = read_file(from / "apt.dat");
    put(path, clean);
    env.planet = 0;
    read_planet_navdb();
    const std::vector<vec_apt_struct> was = vec_apt;
    int ksbd = -1;
    for (int k = 0; k < int(was.size()); k++)
        if (std::strcmp(was[std::size_t(k)].apt_id, "KSBD") == 0) ksbd = k;
    ASSERT_GE(ksbd, 0);
    // runway 06, the first row of KSBD, on line 5
    const std::size_t row = clean.find("\n10 ", clean.find(" KSBD ")) + 1, eol = clean.find('\n', row);
    const std::string line = clean.substr(row, eol - row);
    ASSERT_EQ(std::count(clean.begin(), clean.begin() + std::ptrdiff_t(row), '\n'), 4) << line;
    ASSERT_NE(line.find(" 06 "), std::string::npos) << line;
    const std::size_t len_at = line.find(" 10001");
    ASSERT_NE(len_at, std::string::npos) << line;
    struct garbled {
        const char* what;
        std::string bytes;
        std::vector<std::string> lost;  // the runways the row held
    } const cases[] = {
        {"cut short", clean.substr(0, row) + line.substr(0, len_at + 6) + clean.substr(eol), {"06"}},
        {"its line end lost", clean.substr(0, eol) + " " + clean.substr(eol + 1), {"06", "xA"}},
        {"a value twice", clean.substr(0, row) + line.substr(0, len_at) + " 10001" + line.substr(len_at) + clean.substr(eol), {"06"}},
    };
    const std::string left_out = "A row of an airport file makes no sense and was left out!";
    for (const garbled& g : cases) {
        SCOPED_TRACE(g.what);
        put(path, g.bytes);
        gf_alerts.clear();
        read_planet_navdb();
        ASSERT_EQ(count_alerts(left_out), 1);
        for (const gf_alert& m : gf_alerts)
            if (m.l1 == left_out) {
                EXPECT_EQ(m.l2, path + ", line 5");
                EXPECT_EQ(m.l4, "Airport: San Bernardino Intl");
            }
        // the airports of the clean file, none more
        ASSERT_EQ(vec_apt.size(), was.size());
        for (std::size_t k = 0; k < was.size(); k++) EXPECT_STREQ(vec_apt[k].apt_id, was[k].apt_id);
        // KSBD: every other row as the clean file has it
        const vec_apt_struct &a = vec_apt[std::size_t(ksbd)], &c = was[std::size_t(ksbd)];
        std::vector<const vec_rwy_struct*> kept;
        for (const vec_rwy_struct& r : c.rwy)
            if (std::find(g.lost.begin(), g.lost.end(), std::string(r.num_str)) == g.lost.end()) kept.push_back(&r);
        ASSERT_EQ(a.rwy.size(), kept.size());
        for (std::size_t k = 0; k < kept.size(); k++) {
            const vec_rwy_struct &r = a.rwy[k], &q = *kept[k];
            EXPECT_STREQ(r.num_str, q.num_str);
            EXPECT_EQ(r.lat, q.lat);
            EXPECT_EQ(r.lon, q.lon);
            EXPECT_EQ(r.len, q.len) << r.num_str;
            EXPECT_EQ(r.width, q.width) << r.num_str;
            EXPECT_EQ(r.disp, q.disp) << r.num_str;
            EXPECT_EQ(r.code, q.code) << r.num_str;
        }
        EXPECT_EQ(a.twr_hgt, c.twr_hgt);
        EXPECT_EQ(a.twr_lat, c.twr_lat);
        EXPECT_EQ(a.sta.size(), c.sta.size());
        EXPECT_EQ(a.soc.size(), c.soc.size());
        EXPECT_EQ(a.int_tower, c.int_tower);

        // looked through in its tab and saved: not a byte changes
        tab(3);
        stg.apt_dirty = 0;
        stg.apt_index = ksbd;
        for (int k = 0; k < int(a.rwy.size()); k++) {
            stg.rwy_index = k;
            frame(gf::handle_apt);
        }
        EXPECT_EQ(stg.apt_dirty, 0) << "nothing was edited";
        ASSERT_EQ(gf::save_file(3), 1);
        EXPECT_EQ(read_file(path), g.bytes);

        // the tower raised: its row alone changes, the garbled row stays
        vec_apt[std::size_t(ksbd)].twr_hgt += 10.0f;
        ASSERT_EQ(gf::save_file(3), 1);
        const std::vector<std::string> before = gf_airports_test::file_lines_of(g.bytes),
                                       after = gf_airports_test::file_lines_of(read_file(path));
        ASSERT_EQ(before.size(), after.size());
        std::vector<std::string> changed;
        for (std::size_t k = 0; k < before.size(); k++)
            if (before[k] != after[k]) changed.push_back(after[k]);
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0].rfind("14 ", 0), 0u) << changed[0];
        EXPECT_NE(changed[0].find(" 110 1 Tower Viewpoint"), std::string::npos) << changed[0];
    }
}

// A navaid row cut short, between two NDBs: named once with its line, the
// NDB after it read as it stands, and a save after only looking writes the
// file back byte for byte, the cut row where it stood.
TEST_F(GfAirports, AGarbledNavaidRowIsNamedOnceTheNextIsKeptAndBothGoBackAsRead)
{
    put(earth("apt.dat"), "I\n715 Test credit\n1 100 1 0 KAAA Alpha\n"
                          "10  40.000000 -83.000000 16 160.000 5000   0.0000   0.0000 150 111111 1 0 3 0.25 1\n99\n");
    const std::string path = earth("nav.dat");
    const std::string bytes =
        "I\n740 Made here\n"
        "2   40.000000   -83.000000    900.0      379    25    0.00  AAA Alpha NDB\n"
        "2   40.050000   -83.050000    900.0\n"
        "2   40.100000   -83.100000    950.0      382    25    0.00  BUK Buckeye NDB\n"
        "3   40.200000   -83.200000    950.0    11680    40    0.00  CCC Charlie VOR\n"
        "99\n";
    put(path, bytes);
    env.planet = 0;
    gf_alerts.clear();
    read_planet_navdb();
    const std::string left_out = "A row of a navigation data file makes no sense and was left out!";
    ASSERT_EQ(count_alerts(left_out), 1);
    for (const gf_alert& m : gf_alerts) {
        if (m.l1 == left_out) {
            EXPECT_EQ(m.l2, path + ", line 4");
        }
    }
    ASSERT_EQ(vec_nav.size(), 3u);
    EXPECT_EQ(vec_nav[1].nav_name, "Buckeye NDB");
    EXPECT_EQ(vec_nav[1].frq, 382);
    tab(4);
    stg.nav_dirty = 0;
    for (int k = 0; k < int(vec_nav.size()); k++) {
        stg.nav_index = k;
        frame(gf::handle_nav);
    }
    ASSERT_EQ(gf::save_file(4), 1);
    EXPECT_EQ(read_file(path), bytes);
    // the NDB before the cut row deleted with the panel's button: the row
    // stays in the file, now at its head
    stg.nav_index = 0;
    click(gf::handle_nav, 250, 664);
    release();
    ASSERT_EQ(vec_nav.size(), 2u);
    ASSERT_EQ(gf::save_file(4), 1);
    EXPECT_EQ(read_file(path), "I\n740 Made here\n"
                               "2   40.050000   -83.050000    900.0\n"
                               "2   40.100000   -83.100000    950.0      382    25    0.00  BUK Buckeye NDB\n"
                               "3   40.200000   -83.200000    950.0    11680    40    0.00  CCC Charlie VOR\n"
                               "99\n");
}

// A new airport on a tile whose ground rises eastward stands at the
// ground's elevation there; its first runway is a runway named by its
// heading, drawn on the map at once, and its tower stands beside it, clear
// of it, whichever way the runway points; a second runway takes a name of
// its own. Saved into the tile's package and read back, all of it holds.
TEST_F(GfAirports, ANewAirportStandsOnItsGroundWithItsTowerBesideItsRunwayNamedByItsHeading)
{
    tile_file t = grid_tile();
    // 100 m on the west edge, 2 m more each node east
    for (std::size_t k = 0; k < t.nodes.size(); k++) t.nodes[k].ele = 100.0f + 2.0f * float(k % 151);
    put(package_tile("Pack"), tile_bytes(t));
    gf::move_to_right_file_reset();
    gf::move_to_right_file(45.5f, -121.5f);
    ASSERT_EQ(planexyz[150][0][1], 400.0f) << "the package's tile is the one shown";
    add_airport("KAAA", 45.2f, -121.8f, {{"09", 5000, 100}});
    tab(3);
    stg.show_tex = 0;
    stg.apt_index = 0;
    frame(gf::handle_apt);
    // near KAAA, clear of its runway: the editor keeps the tile it shows
    centre_map(45.21f, -121.79f, 20.0f);
    click(gf::handle_apt, 60, 689);  // "Add airport"
    ASSERT_EQ(vec_apt.size(), 2u);
    vec_apt_struct& a = vec_apt[1];
    const vec_rwy_struct& r = a.rwy[0];
    const float ground_m = 100.0f + 2.0f * (r.lon + 122.0f) * 150.0f;
    EXPECT_NEAR(a.h, ground_m / 0.3048f, 1.0f) << "at " << r.lat << ", " << r.lon;
    EXPECT_STREQ(r.num_str, "36");

    // drawn on the map at once, in the colour of the selected runway
    frame(gf::handle_apt);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    gf::plot_2d_map(1);
    glFinish();
    unsigned char px[3];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // on its centre line, north of the tower's mark
    glReadPixels(int(gf::ret_x_pix(r.lon, r.lat)), int(gf::ret_y_pix(r.lat)) + 15, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
    float sel[3];
    palette(43, sel);
    for (int k = 0; k < 3; k++) EXPECT_NEAR(px[k] / 255.0f, sel[k], 2.5f / 255.0f) << "channel " << k;

    for (const float psi : {0.0f, 45.0f, 90.0f, 180.0f, 300.0f}) {
        a.rwy[0].psi_true = psi;
        frame(gf::handle_apt);
        expect_tower_beside(a);
    }
    click(gf::handle_apt, 150, 689);  // "Add runway"
    ASSERT_EQ(a.rwy.size(), 2u);
    const vec_rwy_struct& second = a.rwy[1];
    EXPECT_NE(second.num_str[0], 'x');
    EXPECT_STRNE(second.num_str, a.rwy[0].num_str) << "no airport holds a designator twice";
    std::strcpy(a.apt_id, "KNEW");
    frame(gf::handle_apt);
    const vec_apt_struct made = a;

    ASSERT_EQ(gf::save_file(3), 1);
    const std::string pkg_file = cus_path + "Pack/Earth nav data/apt.dat";
    vec_apt.clear();
    gf_alerts.clear();
    ASSERT_NE(IO_apt(0, pkg_file), 0);
    EXPECT_TRUE(gf_alerts.empty()) << gf_alerts[0].l1;
    ASSERT_EQ(vec_apt.size(), 2u) << "KAAA, made here too, went with it";
    const vec_apt_struct& b = vec_apt[1];
    EXPECT_STREQ(b.apt_id, "KNEW");
    EXPECT_EQ(b.h, made.h);
    ASSERT_EQ(b.rwy.size(), 2u);
    for (std::size_t k = 0; k < 2; k++) EXPECT_STREQ(b.rwy[k].num_str, made.rwy[k].num_str);
    EXPECT_NEAR(b.twr_lat, made.twr_lat, 1e-5);
    EXPECT_NEAR(b.twr_lon, made.twr_lon, 1e-5);
    expect_tower_beside(b);
}

// Clicks that edit nothing (on the map's runway and tower, on the runway
// list, on the airport list) leave every value as it was and File > Quit
// asks nothing; a drag on the map or a stepped field does make it ask.
TEST_F(GfAirports, OnlyAnEditMakesTheAirportFileAskToBeSaved)
{
    tab(3);
    vec_apt_struct& a = add_airport("KAAA", 45.5f, -121.5f, {{"09", 5000, 100}, {"18", 4000, 100}});
    a.twr_lat = 45.502f;
    a.twr_lon = -121.497f;
    centre_map(45.5f, -121.5f, 20.0f);
    stg.apt_index = 0;
    draw_airports({0});  // no drag under way
    frame(gf::handle_apt);
    stg.apt_dirty = 0;
    std::string form0, form;
    apt_form(a, &form0);
    // a frame as the program runs it: the map, then the panel
    auto press = [&](float x, float y, int clicked, int held) {
        mouse(x, y, clicked, held);
        draw_airports({0});
        gf::handle_apt();
    };
    const float rx = gf::ret_x_pix(-121.5f, 45.5f), ry = gf::ret_y_pix(45.5f) - 3.0f;
    const float tx = gf::ret_x_pix(a.twr_lon, a.twr_lat), ty = gf::ret_y_pix(a.twr_lat);
    struct spot {
        const char* what;
        float x, y;
    } const spots[] = {{"the runway on the map", rx, ry},
                       {"the tower on the map", tx, ty},
                       {"the runway list", 40.0f, 180.0f},
                       {"the airport list", 100.0f, 536.0f}};
    for (const spot& p : spots) {
        SCOPED_TRACE(p.what);
        press(p.x, p.y, 1, 1);
        press(p.x, p.y, 0, 1);
        press(p.x, p.y, 0, 0);
        release();
        apt_form(vec_apt[0], &form);
        EXPECT_EQ(form, form0);
        EXPECT_EQ(stg.apt_dirty, 0);
    }
    prompts.clear();
    g_done = 0;
    APPLICATION_handlemenu(307);
    EXPECT_TRUE(prompts.empty()) << "nothing edited: File > Quit asks nothing";
    EXPECT_EQ(g_done, 1);
    g_done = 0;

    // the runway dragged 10 pixels
    press(rx, ry, 1, 1);
    press(rx, ry - 10.0f, 0, 1);
    release();
    EXPECT_EQ(stg.apt_dirty, 1) << "a drag on the map";
    // the length stepped in its field
    stg.apt_dirty = 0;
    step_cell(gf::handle_apt, 360, 95, 0, true);
    EXPECT_EQ(stg.apt_dirty, 1) << "a stepped field";
    prompts.clear();
    answers = {3};
    APPLICATION_handlemenu(307);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].name, "Airport file");
    EXPECT_EQ(g_done, 0);
}
