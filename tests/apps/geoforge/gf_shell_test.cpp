// The editor's shell: its first start, menus and keys, the map's pan and
// zoom, the cursor read-out, the map's drawing rules, and the save prompt
// with the tile switch (the prompt recorded instead of shown).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "aviora_paths.h"
#include "records/rec_atm.h"
#include "render/render.h"
#include "screens/screens.h"
#include "tests/apps/geoforge/gf_test_support.h"
#include "tests/platform/gl_env.h"
#include "tests/platform/ink_frame.h"
#include "tests/platform/ogl_feedback.h"

namespace {

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

TEST_F(GfShell, FirstStartWithoutPreferencesAndWithMarsOrAStrangeFile)
{
    // The fixture has already loaded the tile at 45 N, 122 W, so the 33 and -119 expected below
    // can only have been set by start_settings when it finds no file.
    gf::start_settings("no such file.prf");
    EXPECT_EQ(stg.mainW_tab, 0);
    EXPECT_EQ(env.planet, 0);
    EXPECT_EQ(env.lat_sou, 33.0f);
    EXPECT_EQ(env.lon_wes, -119.0f);
    EXPECT_EQ(stg.units, 625);
    EXPECT_EQ(stg.show_polynum + stg.show_texname + stg.show_tex, 3);
    // The Earth grid runs over nodes 0 to 150 and 0 to 200, so 75 and 100 mark its middle.
    EXPECT_EQ(stg.map_i_elev, 75);
    EXPECT_EQ(stg.map_j_elev, 100);
    EXPECT_EQ(atm.wave_height, 999.0f);

    // Mars: the marked node is the middle of its 65 x 65 grid; a file
    // written elsewhere with values out of range comes back held.
    stg.mainW_tab = 9;
    // 7 is not one of the two unit codes, 625 and 626, so it must come back as 625, just as tab 9
    // comes back as 4, the last mode. The two flags set next describe a finished session and must
    // come back as 0.
    stg.units = 7;
    stg.env_dirty = 1;
    stg.has_overlay = 1;
    env.planet = 1;
    env.lat_sou = 12.0f;
    env.lon_wes = 7.0f;
    ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, "mars.prf"), 0);
    gf::start_settings("mars.prf");
    EXPECT_EQ(env.planet, 1);
    EXPECT_EQ(env.lat_sou, 12.0f);
    EXPECT_EQ(stg.map_i_elev, 32);
    EXPECT_EQ(stg.map_j_elev, 32);
    EXPECT_EQ(stg.mainW_tab, 4);
    EXPECT_EQ(stg.units, 625);
    EXPECT_EQ(stg.env_dirty, 0);
    EXPECT_EQ(stg.has_overlay, 0);
    std::filesystem::remove("mars.prf");
}

// ---------------------------------------------------------------------------
// Menus and keys
// ---------------------------------------------------------------------------

TEST_F(GfShell, CheckMarksFollowTheFields)
{
    // menu is the item chosen and code the item whose mark is read. The rows depend on their
    // order: the fourth leaves 626 ticked, so the fifth can see 625 untick it, and the sixth sees
    // 626 untick 625 in turn.
    struct {
        int menu, code, before, after;
    } cases[] = {
        {616, 616, 1, 0},
        {617, 617, 1, 0},
        {618, 618, 1, 0},
        {626, 626, 0, 1},
        {625, 626, 1, 0},
        {626, 625, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        EXPECT_EQ(GF_menu_checked(0, 0, c.code), c.before);
        APPLICATION_handlemenu(c.menu);
        EXPECT_EQ(GF_menu_checked(0, 0, c.code), c.after);
        if (c.menu >= 616 && c.menu <= 618) {
            APPLICATION_handlekey(0, c.menu == 616 ? 'T' : c.menu == 617 ? 'p'
                                                                         : 'c');
            EXPECT_EQ(GF_menu_checked(0, 0, c.code), c.before) << "its letter toggles it back";
        }
    }
    env.planet = 0;
    // The planet marks come from env.planet alone: 300 is ticked at 0 and 301 at 1. Item 600
    // answers -1, a third result apart from ticked and unticked.
    EXPECT_EQ(GF_menu_checked(1, 0, 300), 1);
    EXPECT_EQ(GF_menu_checked(1, 1, 301), 0);
    env.planet = 1;
    EXPECT_EQ(GF_menu_checked(1, 0, 300), 0);
    EXPECT_EQ(GF_menu_checked(1, 1, 301), 1);
    EXPECT_EQ(GF_menu_checked(2, 0, 600), -1);
}

TEST_F(GfShell, ToolStepsAndTheModesWhereLettersAct)
{
    // Seven steps are taken so that the wrap shows: after 6 comes 1, so stepping does not return
    // to the starting value 0.
    stg.map_mode = 0;
    std::vector<int> seen;
    for (int k = 0; k < 7; k++) {
        APPLICATION_handlemenu(621);
        seen.push_back(stg.map_mode);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 1}));

    for (int mode : {1, 2, 3, 4}) {
        SCOPED_TRACE(mode);
        stg.mainW_tab = mode;
        stg.map_mode = 2;
        APPLICATION_handlekey(0, 'e');
        EXPECT_EQ(stg.map_mode, 2) << "'e' only in the terrain mode";
        const int tex = stg.show_tex;
        APPLICATION_handlekey(0, 't');
        // The letter flips show_tex in modes 1 and 2 and leaves it alone in 3 and 4, so the
        // expected value is worked out from the one read just before the key.
        EXPECT_EQ(stg.show_tex, mode <= 2 ? !tex : tex) << "no letters in the airport and navaid modes";
        // the zoom keys work everywhere
        mnw.map_zoom = 1;
        APPLICATION_handlekey(0, '=');
        EXPECT_FLOAT_EQ(mnw.map_zoom, 1.1f);
    }

    // While the save question holds the screen, menus and keys do nothing.
    stg.mainW_tab = 0;
    // The mode was put back to 0, where letters do act, so only top_win can be what holds them off
    // here. Item 307 is the quit, which would otherwise set g_done.
    mnw.top_win = 997;
    const int tex = stg.show_tex;
    APPLICATION_handlemenu(616);
    APPLICATION_handlekey(0, 't');
    APPLICATION_handlemenu(307);
    EXPECT_EQ(stg.show_tex, tex);
    EXPECT_EQ(g_done, 0);
}

TEST_F(GfShell, TexturePickTakesTheCellUnderTheMouse)
{
    // The pick compares the mouse with plotxyz, which is filled here without drawing a frame. Land
    // use 1003 then gives list entry 3, its offset from 1000.
    project();
    landuse[10][160] = 1003;
    // values naming no class nor slot leave the list where it was
    landuse[20][20] = 97;
    landuse[21][20] = 999;
    landuse[22][20] = 1500;
    struct {
        int i, j;
        int want;
    } cases[] = {{10, 160, 3}, {40, 20, -82}, {100, 199, -82}, {20, 20, 77}, {21, 20, 77}, {22, 20, 77}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.i << "," << c.j);
        // 77 is none of the entries a pick can give in these rows, so finding it afterwards proves
        // that the pick changed nothing. It is set again for each row because an earlier row may
        // have moved the list.
        stg.tex_list_os = stg.map_tex_app = 77;
        // The mean of the opposite corners (i, j) and (i + 1, j + 1) is the middle of the cell
        // whose land use is landuse[i][j], well away from its neighbours. Row (100, 199) tries the
        // last row of cells, as nodes end at j = 200.
        mnw.mx = (plotxyz[c.i][c.j][0] + plotxyz[c.i + 1][c.j + 1][0]) * 0.5f;
        mnw.my = (plotxyz[c.i][c.j][1] + plotxyz[c.i + 1][c.j + 1][1]) * 0.5f;
        stg.mainW_tab = 1;
        APPLICATION_handlemenu(620);
        EXPECT_EQ(stg.tex_list_os, 77) << "terrain mode only";
        stg.mainW_tab = 0;
        APPLICATION_handlekey(0, 'l');
        EXPECT_EQ(stg.tex_list_os, c.want);
        EXPECT_EQ(stg.map_tex_app, c.want);
    }
}

TEST_F(GfShell, WetCellsComeDownToTheirLowestCorner)
{
    for (int i = 0; i <= 150; i++)
        for (int j = 0; j <= 200; j++) {
            landuse[i][j] = 1;
            planexyz[i][j][1] = 300.0f;
        }
    // a lake cell (20, 30) among dry land
    planexyz[20][30][1] = 100.0f;
    // With node (20, 30) at 100, these are the other corners of the same cell. Their heights of
    // 102, 101 and 105 must all end at 100, the lowest of the four, and not at an average.
    planexyz[21][30][1] = 102.0f;
    planexyz[20][31][1] = 101.0f;
    planexyz[21][31][1] = 105.0f;
    landuse[20][30] = 15;
    landuse[21][31] = 14;
    // This node lies below its neighbours at 300 but its land use is 1, so it must neither rise
    // nor pull node (81, 81) down with it.
    planexyz[80][80][1] = 250.0f;  // a dry dip
    stg.env_dirty = 0;
    stg.mainW_tab = 2;
    APPLICATION_handlemenu(623);
    EXPECT_EQ(planexyz[21][31][1], 105.0f) << "not in the vector mode";
    stg.mainW_tab = 1;
    APPLICATION_handlekey(0, 'f');
    for (auto c : {std::pair{20, 30}, {21, 30}, {20, 31}, {21, 31}}) EXPECT_EQ(planexyz[c.first][c.second][1], 100.0f);
    EXPECT_EQ(planexyz[81][81][1], 300.0f);
    EXPECT_EQ(planexyz[80][80][1], 250.0f);
    EXPECT_EQ(stg.env_dirty, 0);
}

// ---------------------------------------------------------------------------
// The cursor read-out and the map
// ---------------------------------------------------------------------------

TEST_F(GfShell, CursorReadOutInDegreesMinutesSeconds)
{
    // Each part carries the sign of the value. For -119.0125 the fraction 0.0125 of a degree is 45
    // seconds, giving -119, 0, -45; for 10.5083333 it is 30.5 minutes, giving 10, 30, 30.
    struct {
        float v;
        int d, m, s;
    } cases[] = {{-33.5f, -33, -30, 0}, {45.25f, 45, 15, 0}, {-119.0125f, -119, 0, -45}, {0.0f, 0, 0, 0}, {10.5083333f, 10, 30, 30},
                 // a hair short of a minute or a degree carries, never 60
                 {-117.349999f, -117, -21, 0},
                 {33.9999999f, 34, 0, 0},
                 {-0.0166666f, 0, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        int d, m, s;
        gf::cursor_dms(c.v, &d, &m, &s);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(s, c.s);
    }
}

// The read-out as drawn with the bundled interface image: one minus sign,
// before the degrees, and each part followed by its mark.
TEST_F(GfShell, CursorReadOutShowsOneSignAndTheMarks)
{
    ASSERT_TRUE(ogl_2d_setup());
    // A negative result means that the image is absent and skips the test, while 0 means that it
    // was there but did not load and fails it.
    const int loaded = ink_load_bundled_interface();
    if (loaded < 0) GTEST_SKIP() << "the interface image is not built in " << AVIORA_APP_DIR;
    ASSERT_TRUE(loaded);
    OGL_assigncolor(40, 1.0f, 1.0f, 1.0f);
    // draw_dms puts the sign 325 pixels right of the x it is given, so x0 is -225, off the window,
    // and the text itself lands inside it.
    constexpr int x0 = 100 - 325, y = 200;  // the sign's place at x 100
    struct {
        float v;
        // The sign has to come from the value, not from the whole degrees: -0.0166666 splits into
        // 0 degrees and -1 minute, yet its minus must still stand before the 0.
        bool minus;
    } cases[] = {{-33.5f, true}, {-119.0125f, true}, {-0.0166666f, true}, {45.25f, false}, {0.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        gf::draw_dms((float)x0, (float)y, c.v);
        const std::vector<ink_mark> marks = ink_marks(ink_read(90, y - 10, 110, 30));
        // Counts the marks lying wholly between two offsets from x0; 319 to 330, for example, is
        // 94 to 105 in the window. A mark that crosses either end is not counted.
        auto marks_within = [&](int a, int b) {
            int n = 0;
            for (const ink_mark& m : marks) n += m.x0 >= x0 + a && m.x1 <= x0 + b;
            return n;
        };
        // The same count, limited to marks whose y0 is at least 3 above the text's y, so that only
        // the raised signs after the digits are taken.
        auto mark_above_digits_within = [&](int a, int b) {
            int n = 0;
            for (const ink_mark& m : marks) n += m.x0 >= x0 + a && m.x1 <= x0 + b && m.y0 >= y + 3;
            return n;
        };
        // the sign left of the degrees, and none before the minutes or seconds
        EXPECT_EQ(marks_within(319, 330), c.minus ? 1 : 0);
        EXPECT_EQ(marks_within(353, 360), 0) << "a sign before the minutes";
        EXPECT_EQ(marks_within(377, 384), 0) << "a sign before the seconds";
        // degrees, minutes and seconds marks, high in the gap after their digits
        EXPECT_EQ(mark_above_digits_within(348, 353), 1) << "degrees";
        EXPECT_EQ(mark_above_digits_within(372, 377), 1) << "minutes";
        // The seconds sign is made of two separate strokes, and each counts as a mark of its own.
        EXPECT_EQ(mark_above_digits_within(396, 404), 2) << "seconds";
    }
}

TEST_F(GfShell, PansAndZoomsOverTheTile)
{
    // A coarse step is 0.1 degree divided by the zoom and a fine one 0.01, so PZ_RIGHT at zoom 4
    // moves 0.025 and PZ_FINE_RIGHT at zoom 2 moves 0.005. The shift on screen thus stays the same
    // at each zoom.
    struct {
        int code;
        float zoom;
        float dx, dz;
    } pans[] = {
        {PZ_UP, 1, 0, 0.1f},
        {PZ_DOWN, 1, 0, -0.1f},
        {PZ_LEFT, 1, -0.1f, 0},
        {PZ_RIGHT, 1, 0.1f, 0},
        {PZ_FINE_UP, 1, 0, 0.01f},
        {PZ_FINE_RIGHT, 2, 0.005f, 0},
        {PZ_RIGHT, 4, 0.025f, 0},
    };
    for (const auto& p : pans) {
        SCOPED_TRACE(p.code);
        mnw.map_zoom = p.zoom;
        mnw.map_os_x = -121.5f;
        mnw.map_os_z = 45.5f;
        gf::handle_pan_zoom(p.code);
        EXPECT_NEAR(mnw.map_os_x, -121.5f + p.dx, 1e-5);
        EXPECT_NEAR(mnw.map_os_z, 45.5f + p.dz, 1e-5);
    }

    // Zooming keeps the map's centre.
    mnw.map_zoom = 2;
    mnw.map_os_x = -121.8f;
    mnw.map_os_z = 45.2f;
    project();
    // Half the map's width in pixels, divided by the pixels per degree, leads from the left edge
    // to the centre. Despite its name, map_pix_per_meter counts pixels per degree of latitude, and
    // project has just set it for zoom 2.
    const float cx = mnw.map_os_x + (1009 - 256) * 0.5f / mnw.map_pix_per_meter;
    const float cz = mnw.map_os_z + (701 - 25) * 0.5f / mnw.map_pix_per_meter;
    // Each step starts from the zoom the last one left: 2 becomes 2.2, 2.222, 2.02 and 2 again. It
    // stays above 1 throughout, so the return to the tile's corner does not disturb the centre.
    for (int code : {int(PZ_ZOOM_IN), int(PZ_FINE_ZOOM_IN), int(PZ_ZOOM_OUT), int(PZ_FINE_ZOOM_OUT)}) {
        const float z = mnw.map_zoom;
        APPLICATION_handlemenu(code == PZ_ZOOM_IN ? 610 : code == PZ_FINE_ZOOM_IN ? 613
                                                      : code == PZ_ZOOM_OUT       ? 611
                                                                                  : 614);
        const float f = code == PZ_ZOOM_IN ? 1.1f : code == PZ_FINE_ZOOM_IN ? 1.01f
                                                : code == PZ_ZOOM_OUT       ? 1 / 1.1f
                                                                            : 1 / 1.01f;
        EXPECT_NEAR(mnw.map_zoom, z * f, 1e-4);
        // project is not called again in this loop, so the check also needs the zoom handler
        // itself to bring map_pix_per_meter up to date with the new zoom.
        EXPECT_NEAR(mnw.map_os_x + (1009 - 256) * 0.5f / mnw.map_pix_per_meter, cx, 1e-4);
        EXPECT_NEAR(mnw.map_os_z + (701 - 25) * 0.5f / mnw.map_pix_per_meter, cz, 1e-4);
    }
    mnw.map_zoom = 5001;
    gf::handle_pan_zoom(PZ_ZOOM_IN);
    EXPECT_FLOAT_EQ(mnw.map_zoom, 5001) << "no further in past 5000";
    // Out below 1: the whole tile again from its corner.
    mnw.map_zoom = 1.05f;
    mnw.map_os_x = -121.7f;
    gf::handle_pan_zoom(PZ_ZOOM_OUT);
    EXPECT_FLOAT_EQ(mnw.map_zoom, 1);
    EXPECT_FLOAT_EQ(mnw.map_os_x, -122);
    EXPECT_FLOAT_EQ(mnw.map_os_z, 45);
    // never more than a tile away
    for (int k = 0; k < 40; k++) gf::handle_pan_zoom(PZ_LEFT);
    EXPECT_FLOAT_EQ(mnw.map_os_x, -123);
}

TEST_F(GfShell, MapRulesOfScaleVectorsLabelsAndOverlay)
{
    // The step between drawn nodes shrinks as the zoom grows. The alpha values from zoom 1 to 4
    // lie on a straight line, 0.5 + (2.5 - 1) / 6 = 0.75 at 2.5, and are held at 0.5 below it and
    // at 1 above.
    struct {
        float zoom;
        int step;
        float alpha;
    } cases[] = {{0.3f, 10, 0.5f}, {1, 4, 0.5f}, {2.5f, 2, 0.75f}, {4, 1, 1}, {40, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(gf::map_scale_step(c.zoom), c.step);
        EXPECT_FLOAT_EQ(gf::map_vector_alpha(c.zoom), c.alpha);
    }
    // The limit itself is left out: zoom 30 shows no labels and 31 does. In modes 1 and 2 even
    // zoom 40 shows none.
    struct {
        int mode;
        float zoom;
        int shown;
    } labels[] = {{0, 30, 0}, {0, 31, 1}, {1, 40, 0}, {2, 40, 0}};
    for (const auto& l : labels) {
        stg.mainW_tab = l.mode;
        mnw.map_zoom = l.zoom;
        EXPECT_EQ(gf::map_node_labels_shown(), l.shown) << l.mode << " " << l.zoom;
    }

    // The overlay covers the tile, in the airport mode the map's left edge in
    // the picture's proportions.
    mnw.map_zoom = 1;
    mnw.map_os_x = -122;
    mnw.map_os_z = 45;
    project();
    stg.mainW_tab = 0;
    float x1, y1, x2, y2;
    gf::overlay_rect(&x1, &y1, &x2, &y2);
    EXPECT_FLOAT_EQ(x1, 256);
    EXPECT_FLOAT_EQ(y1, 25);
    // At zoom 1 the tile fills the map's height of 676 pixels. A degree of longitude is narrower
    // by the cosine of the latitude, about 478 pixels at 45 N, so the right edge comes to about
    // 734.
    EXPECT_NEAR(x2, 256 + 676 * std::cos(45 * con.degtorad), 0.01);
    EXPECT_FLOAT_EQ(y2, 701);
    // A picture of 300 x 200 has the ratio 1.5, so the height of 470 pixels gives a width of 705.
    // The right edge at 1041 goes past the map's own edge at 1009 and is not held there.
    ren.tex_dx_vis[495] = 300;
    ren.tex_dy_vis[495] = 200;
    stg.mainW_tab = 3;
    mnw.map_x1_pix = 336;
    mnw.map_y1_pix = 231;
    gf::overlay_rect(&x1, &y1, &x2, &y2);
    EXPECT_FLOAT_EQ(x1, 336);
    EXPECT_FLOAT_EQ(x2, 336 + (701 - 231) * 1.5f);
    EXPECT_FLOAT_EQ(y1, 231);
    EXPECT_FLOAT_EQ(y2, 701);
}

TEST_F(GfShell, PanPadMovesTheEditorsMapNorthUp)
{
    if (!gl_test_context()) GTEST_SKIP() << "no display";
    void (*saved)(int) = platform_imports.handle_pan_zoom;
    // The pad reaches the program through this shared pointer, so the old one is kept and put back
    // at the end; otherwise later tests would run with the editor's handler.
    platform_imports.handle_pan_zoom = gf::handle_pan_zoom;
    mnw.map_zoom = 1;
    mnw.map_os_x = -122;
    mnw.map_os_z = 45;
    mnw.mouse_clicked = 1;
    mnw.mx = 190;
    mnw.my = 671 + 30;  // the pad's top edge
    BTN_pan_zoom(190, 671);
    // The click is 30 pixels above the pad's centre and each pixel is worth 0.004 degree at zoom
    // 1, which makes 0.12 degree.
    EXPECT_NEAR(mnw.map_os_z, 45 + 30 * 0.004f, 1e-5) << "up is north";
    EXPECT_FLOAT_EQ(mnw.map_os_x, -122);
    mnw.mx = 190 + 15;
    mnw.my = 671 - 45;  // zoom in
    BTN_pan_zoom(190, 671);
    EXPECT_FLOAT_EQ(mnw.map_zoom, 1.1f);
    mnw.mouse_clicked = 0;
    platform_imports.handle_pan_zoom = saved;
}

// ---------------------------------------------------------------------------
// The save prompt and the tile switch
// ---------------------------------------------------------------------------

TEST_F(GfShell, QuitAsksAboutEachDirtyFileAndACancelStopsIt)
{
    APPLICATION_handlemenu(307);
    EXPECT_TRUE(prompts.empty()) << "clean: no question";
    EXPECT_EQ(g_done, 1);

    g_done = 0;
    // answers is empty here, so record_prompt returns 3, the cancel. The terrain question comes
    // first, and the airport one is then never reached.
    stg.env_dirty = stg.apt_dirty = 1;
    APPLICATION_handlemenu(307);
    ASSERT_EQ(prompts.size(), 1u) << "the cancel asks nothing more";
    EXPECT_EQ(prompts[0].name, "Terrain file");
    EXPECT_EQ(prompts[0].can_cancel, 1);
    EXPECT_EQ(g_done, 0);

    // Discard the tile, save the airports: the program ends.
    prompts.clear();
    // The answers are used in the order of the questions: 2 discards the terrain and 1 saves the
    // airports. Discarding does not clear env_dirty, so the quit must go by the answer and not by
    // the flag.
    answers = {2, 1};
    APPLICATION_handlemenu(307);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1].name, "Airport file");
    EXPECT_EQ(stg.apt_dirty, 0);
    EXPECT_EQ(stg.env_dirty, 1);
    EXPECT_EQ(g_done, 1);
}

TEST_F(GfShell, AFailedSaveStopsTheQuitAndATileSwitchAsksAgain)
{
    // Latitude 47 lies outside the tile's 45 to 46. The save chosen below therefore fails, which
    // has to leave the flag set and stop the quit without a second question.
    add_object(2, 47.0f, -121.5f, 0.0f);  // off the tile: the tile cannot be saved
    stg.env_dirty = 1;
    answers = {1};
    APPLICATION_handlemenu(307);
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(g_done, 0);
    EXPECT_EQ(stg.env_dirty, 1);
    EXPECT_GE(gf_alerts.size(), 1u) << "the writer said why";

    APPLICATION_handlemenu(303);
    EXPECT_EQ(stg.env_dirty, 1) << "the save menu too leaves it dirty";

    // No cancel on a tile switch: after the failed save the question again.
    prompts.clear();
    // The save fails as before and brings the question back, so a second answer is needed; 2
    // discards the changes and lets the switch go on.
    answers = {1, 2};
    stg.map_tex_app = 5;
    gf::move_to_right_file(46.5f, -121.5f);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].can_cancel, 0);
    EXPECT_EQ(env.lat_sou, 46.0f) << "discarded: the next tile is read";
    EXPECT_EQ(stg.map_tex_app, -49);
    EXPECT_EQ(stg.env_dirty, 0);
}

TEST_F(GfShell, TileSwitchReloadsOnlyWhenThePointMoves)
{
    struct {
        float dlat;
        bool reload;
    } cases[] = {{0.015f, false}, {0.03f, true}, {0.0f, false}};
    float lat = 45.5f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dlat);
        // Reading a tile leaves map_tex_app at -49, so a 5 that is still there afterwards shows
        // that nothing was read.
        stg.map_tex_app = 5;
        // The moves add up to 45.515, 45.545 and 45.545, all within the tile of 45 N. A reload
        // here comes from the distance moved, not from crossing into another tile.
        lat += c.dlat;
        gf::move_to_right_file(lat, -121.5f);
        EXPECT_EQ(stg.map_tex_app == -49, c.reload) << "the same tile is read again";
    }
    EXPECT_TRUE(prompts.empty());

    // The first call always loads; a dirty tile shows two buttons.
    gf::move_to_right_file_reset();
    stg.env_dirty = 1;
    answers = {2};
    stg.map_tex_app = 5;
    gf::move_to_right_file(lat, -121.5f);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].can_cancel, 0);
    EXPECT_EQ(stg.map_tex_app, -49);
}

TEST_F(GfShell, AirportAndNavaidModesCentreThePointAtZoom20)
{
    for (int mode : {3, 4}) {
        SCOPED_TRACE(mode);
        // With a scale of 0 left over, the centring must work out its own from the new zoom;
        // dividing by the last frame's would give no usable origin.
        mnw.map_pix_per_meter = 0;  // no frame drawn yet
        mnw.map_x1_pix = 336;
        mnw.map_y1_pix = mode == 3 ? 231 : 25;
        stg.mainW_tab = mode;
        // The longitude is -119.9 for mode 3 and -119.8 for mode 4, far enough apart for the
        // second call to count as a move.
        gf::move_to_right_file(46.3f, -120.2f + 0.1f * float(mode));
        EXPECT_EQ(env.lat_sou, 46.0f);
        EXPECT_FLOAT_EQ(mnw.map_zoom, 20);
        project();
        // The middle of the map is x 672.5 in both modes, but y 466 in mode 3 and 363 in mode 4,
        // whose map starts lower down.
        EXPECT_NEAR(gf::ret_x_pix(-120.2f + 0.1f * float(mode), 46.3f), (336 + 1009) * 0.5f, 0.05);
        EXPECT_NEAR(gf::ret_y_pix(46.3f), (mnw.map_y1_pix + 701) * 0.5f, 0.05);
    }
    // Back to terrain: the tile is read again at zoom 1.
    stg.mainW_tab = 0;
    mnw.map_x1_pix = 256;
    mnw.map_y1_pix = 25;
    stg.map_tex_app = 5;
    gf::move_to_right_file(46.5f, -120.5f);
    EXPECT_EQ(stg.map_tex_app, -49);
    EXPECT_FLOAT_EQ(mnw.map_zoom, 1);
    EXPECT_FLOAT_EQ(mnw.map_os_x, -121);
    EXPECT_FLOAT_EQ(mnw.map_os_z, 46);
}

TEST_F(GfShell, PlanetChangeAsksAboutEveryUnsavedFileFirst)
{
    // Only the navaid file is unsaved, so its question must come up although the tile and the
    // airports are clean. No answer is queued, so it is cancelled and the planet must not change.
    stg.nav_dirty = 1;
    APPLICATION_handlemenu(301);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].name, "Navaid file");
    EXPECT_EQ(prompts[0].can_cancel, 1);
    EXPECT_EQ(env.planet, 0) << "cancelled: still on Earth";
}

}  // namespace
