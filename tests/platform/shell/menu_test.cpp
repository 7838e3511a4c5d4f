// The self-drawn menu bar: title and pull-down layout, refused menu and item
// numbers, clicks on titles, items, sub-menus and the pop-up list, the hover
// switch, the drawing of the bar and the pull-down (read back through
// OpenGL feedback), and the simulator's check marks.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "records/rec_msc.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/platform/ogl_feedback.h"
#include "tests/platform/test_support.h"
#include "world/world.h"

namespace {

// What the host hooks saw.
std::vector<int> picked;
int pick_result = 1;
int record_pick(int code)
{
    picked.push_back(code);
    return pick_result;
}
int disabled_item = -1;
int enabled_but_one(int, int i) { return i == disabled_item ? 0 : 1; }
// Item 0 checked, item 2 unchecked, the others without a box.
int some_checked(int, int i, int) { return i == 0 ? 1 : i == 2 ? 0
                                                               : -1; }

// Menu 1519 as a choice list sets it up: three rows in a list box.
void popup_list(float x, float y)
{
    mnw.menu_up = MNW_POPUP_MENU;
    mnw.menu_prnt[MNW_POPUP_MENU] = -1;
    mnw.menux1[MNW_POPUP_MENU] = x - 3;
    mnw.menuy1[MNW_POPUP_MENU] = y - 24 - 4;
    mnw.menux2[MNW_POPUP_MENU] = x + 100;
    mnw.menuy2[MNW_POPUP_MENU] = y + 12 + 2;
    const char* rows[3] = {"first", "second", "third"};
    for (int i = 0; i < 3; i++) {
        stl.item_name[MNW_POPUP_MENU][i] = rows[i];
        mnw.item_code[MNW_POPUP_MENU][i] = 0;
        mnw.itemx1[MNW_POPUP_MENU][i] = x - 3;
        mnw.itemx2[MNW_POPUP_MENU][i] = x + 100;
        mnw.itemy1[MNW_POPUP_MENU][i] = y - float(i) * 12;
        mnw.itemy2[MNW_POPUP_MENU][i] = y - float(i) * 12 + 12;
    }
}

class MenuBar : public testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        clear_menu_tables();
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mx = mnw.my = 0.0f;
        mnw.mouse_clicked = 0;
        active_popup_code = select_popup_code = popup_menu_select = 0;
        display_companion = 0;
        picked.clear();
        pick_result = 1;
        disabled_item = -1;
        platform_imports.menu_host_pick = record_pick;
        saved_enabled = platform_imports.menu_enabled;
        saved_checked = platform_imports.menu_checked;
        if (xer.is_open()) xer.close();
        std::remove("Error.out");
    }
    void TearDown() override
    {
        platform_imports.menu_host_pick = saved_pick;
        platform_imports.menu_enabled = saved_enabled;
        platform_imports.menu_checked = saved_checked;
        mnw.menu_up = -1;
        mnw.lang = 0;
        display_companion = 0;
    }

    // "File" with Open, a separator, Save (parent of menu 2), a zero-height
    // row and Quit; "Edit" with Cut; a sub-menu from Save.
    void standard_menus()
    {
        MACIBM_create_menu(0, 0, "File");
        MACIBM_append_menu(0, 0, 101, "Open [Ctrl O]", 0);
        MACIBM_append_menu(0, 1, 0, "-", 0);
        MACIBM_append_menu(0, 2, 102, "Save", 0);
        MACIBM_append_menu(0, 3, 103, "=flat", 0);
        MACIBM_append_menu(0, 4, 104, "Quit", 0);
        MACIBM_create_menu(1, -1, "Edit");
        MACIBM_append_menu(1, 0, 201, "Cut", 0);
        MACIBM_create_menu(2, 0 * 300 + 2, "Save as");
        MACIBM_append_menu(2, 0, 301, "Text", 0);
        MACIBM_append_menu(2, 1, 302, "Picture", 0);
    }
    void click_at(float x, float y)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = 1;
        MACIBM_menu_click();
    }
    static float cx(int m, int i) { return (mnw.itemx1[m][i] + mnw.itemx2[m][i]) / 2; }
    static float cy(int m, int i) { return (mnw.itemy1[m][i] + mnw.itemy2[m][i]) / 2; }

    int (*saved_pick)(int) = platform_imports.menu_host_pick;
    int (*saved_enabled)(int, int) = nullptr;
    int (*saved_checked)(int, int, int) = nullptr;
};

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

TEST_F(MenuBar, TitlesRunLeftToRightFromX10)
{
    mnw.y_off = 30.0f;
    MACIBM_create_menu(0, 0, "File");
    MACIBM_create_menu(1, -3, "Edit");
    MACIBM_create_menu(5, 0, "Help");
    EXPECT_EQ(mnw.menux1[0], 10.0f);
    EXPECT_EQ(mnw.menux2[0], 10.0f + str_dx("File") + 20.0f);
    EXPECT_EQ(mnw.menux1[1], mnw.menux2[0]);
    EXPECT_EQ(mnw.menux2[1], mnw.menux1[1] + str_dx("Edit") + 20.0f);
    EXPECT_EQ(mnw.menux1[5], mnw.menux2[1]);
    for (int m : {0, 1, 5}) {
        EXPECT_EQ(mnw.menu_prnt[m], -1);
        EXPECT_EQ(mnw.menuy1[m], 780.0f);
        EXPECT_EQ(mnw.menuy2[m], 798.0f);
    }
    // creating menu 0 again starts the row again
    MACIBM_create_menu(0, 0, "Filing");
    EXPECT_EQ(mnw.menux1[0], 10.0f);
    MACIBM_create_menu(1, 0, "E");
    EXPECT_EQ(mnw.menux1[1], 10.0f + str_dx("Filing") + 20.0f);

    // long titles are cut to 40 characters
    MACIBM_create_menu(3, 0, std::string(45, 'W'));
    EXPECT_EQ(stl.menu_name[3], std::string(40, 'W'));
    EXPECT_EQ(mnw.menux2[3] - mnw.menux1[3], str_dx(std::string(40, 'W')) + 20.0f);

    // Korean titles are two bytes a glyph, 16 units each
    mnw.lang = 5;
    MACIBM_create_menu(0, 0, std::string("\x01\x02\x03\x04\x05\x06\x07", 7));
    EXPECT_EQ(mnw.menux2[0] - mnw.menux1[0], 3.0f * 16.0f + 20.0f);
}

TEST_F(MenuBar, PullDownRowsHangBelowTheTitle)
{
    MACIBM_create_menu(0, 0, "File");
    MACIBM_append_menu(0, 0, 1, "Open", 0);
    MACIBM_append_menu(0, 1, 2, "-", 0);
    MACIBM_append_menu(0, 2, 3, "=zero", 0);
    MACIBM_append_menu(0, 3, 4, "Close the window [Ctrl W]", 0);
    const float x1 = mnw.menux1[0];
    const float w = float(std::string("Close the window [Ctrl W]").size()) * 7.0f + 25.0f;
    struct row {
        int item;
        float y1, y2;
    } rows[] = {
        {0, 738, 750},  // the first row right below the bar title
        {1, 736, 738},  // a separator is 2 high
        {2, 736, 736},  // a '=' row has no height
        {3, 724, 736},
    };
    for (const row& r : rows) {
        EXPECT_EQ(mnw.itemy1[0][r.item], r.y1) << r.item;
        EXPECT_EQ(mnw.itemy2[0][r.item], r.y2) << r.item;
        EXPECT_EQ(mnw.itemx1[0][r.item], x1) << r.item;
        EXPECT_EQ(mnw.itemx2[0][r.item], x1 + w) << r.item;  // every row as wide as the widest
    }

    // the Korean set: rows 14 high, 14 units a byte; names stay plain
    mnw.lang = 5;
    MACIBM_create_menu(1, 0, std::string("\x01\x02", 2));
    MACIBM_append_menu(1, 0, 1, std::string("\x01\x02\x01\x03", 4), 0);
    EXPECT_EQ(mnw.is_korean[1][0], 1);
    EXPECT_EQ(mnw.itemy1[1][0], 750.0f - 14.0f);
    EXPECT_EQ(mnw.itemx2[1][0] - mnw.itemx1[1][0], 4.0f * 14.0f + 25.0f);
    MACIBM_append_menu(1, 1, 2, "KJFK", 1);  // an airport name: plain text
    EXPECT_EQ(mnw.is_korean[1][1], 0);
    EXPECT_EQ(mnw.itemy1[1][0], 750.0f - 12.0f);  // laid out again with the new item's rows
    EXPECT_EQ(mnw.itemy1[1][1], 750.0f - 24.0f);
}

TEST_F(MenuBar, Item60StartsASecondColumn)
{
    MACIBM_create_menu(0, 0, "Airports");
    for (int i = 0; i < 70; i++) MACIBM_append_menu(0, i, 1000 + i, "APT " + std::to_string(i), 0);
    const float w = mnw.itemx2[0][0] - mnw.itemx1[0][0];
    EXPECT_EQ(w, 6.0f * 7.0f + 25.0f);
    EXPECT_EQ(mnw.itemx1[0][59], mnw.itemx1[0][0]);
    EXPECT_EQ(mnw.itemy1[0][59], 750.0f - 60.0f * 12.0f);
    EXPECT_EQ(mnw.itemx1[0][60], mnw.itemx1[0][0] + w);
    EXPECT_EQ(mnw.itemx2[0][60], mnw.itemx2[0][0] + w);
    EXPECT_EQ(mnw.itemy1[0][60], mnw.itemy1[0][0]);
    EXPECT_EQ(mnw.itemy2[0][60], mnw.itemy2[0][0]);
    EXPECT_EQ(mnw.itemx1[0][61], mnw.itemx1[0][60]);
    EXPECT_EQ(mnw.itemy2[0][61], mnw.itemy1[0][60]);
}

// Items left empty (a runway list that skips runways no one can choose)
// take no room: the next item stands right under the last one with a text,
// and a list that begins with empty items begins at its place all the same.
TEST_F(MenuBar, EmptyItemsTakeNoRoom)
{
    MACIBM_create_menu(0, 0, "Start");
    MACIBM_append_menu(0, 0, 1, "Ramp", 0);
    MACIBM_append_menu(0, 1, 2, "Airport", 0);
    MACIBM_create_menu(1, 0 * 300 + 1, "");
    for (int i : {0, 1, 4, 5, 8}) MACIBM_append_menu(1, i, 10 + i, "RWY " + std::to_string(i), 0);
    const float top = mnw.menuy1[1];
    EXPECT_EQ(mnw.itemy1[1][0], top);
    EXPECT_EQ(mnw.itemy1[1][1], top - 12.0f);
    EXPECT_EQ(mnw.itemy1[1][4], top - 24.0f);
    EXPECT_EQ(mnw.itemy2[1][4], top - 12.0f);
    EXPECT_EQ(mnw.itemy1[1][5], top - 36.0f);
    EXPECT_EQ(mnw.itemy1[1][8], top - 48.0f);
    for (int i : {4, 5, 8}) EXPECT_EQ(mnw.itemx1[1][i], mnw.itemx1[1][0]) << i;

    MACIBM_create_menu(2, 0 * 300 + 1, "");
    for (int i : {2, 3}) MACIBM_append_menu(2, i, 20 + i, "RWY " + std::to_string(i), 0);
    EXPECT_EQ(mnw.itemy1[2][2], mnw.menuy1[2]);
    EXPECT_EQ(mnw.itemx1[2][2], mnw.menux1[2]);
    EXPECT_EQ(mnw.itemy1[2][3], mnw.menuy1[2] - 12.0f);
}

TEST_F(MenuBar, PullDownIsKeptInsideTheRightAndBottomEdges)
{
    // titles far enough right that a wide pull-down runs past x = 1019
    int m = 0;
    do MACIBM_create_menu(m, 0, std::string(40, 'M'));
    while (mnw.menux1[m++] < 850.0f);
    const int last = m - 1;
    MACIBM_append_menu(last, 0, 1, std::string(30, 'x'), 0);
    MACIBM_append_menu(last, 1, 2, "short", 0);
    const float w = 30.0f * 7.0f + 25.0f;
    EXPECT_EQ(mnw.itemx2[last][0], 1019.0f);
    EXPECT_EQ(mnw.itemx1[last][0], 1019.0f - w);
    EXPECT_EQ(mnw.itemx2[last][1], 1019.0f);
    EXPECT_EQ(mnw.itemy1[last][0], 738.0f);  // not moved up or down

    // a sub-menu from a low item runs below y = 5 and is moved up
    MACIBM_create_menu(0, 0, "Long");
    for (int i = 0; i < 55; i++) MACIBM_append_menu(0, i, i, "item", 0);
    EXPECT_EQ(mnw.itemy1[0][54], 90.0f);
    MACIBM_create_menu(1, 0 * 300 + 54, "Sub");
    EXPECT_EQ(mnw.menu_prnt[1], 0);
    EXPECT_EQ(mnw.menuy1[1], 90.0f);
    EXPECT_EQ(mnw.menux1[1], mnw.itemx1[0][54]);
    MACIBM_append_menu(1, 0, 1, "first", 0);
    EXPECT_EQ(mnw.itemy1[1][0], 90.0f);  // beside the parent item
    EXPECT_EQ(mnw.itemy2[1][0], 102.0f);
    for (int i = 1; i < 20; i++) MACIBM_append_menu(1, i, i, "more", 0);
    // unmoved the lowest row would start at 90 - 19 * 12 = -138
    EXPECT_EQ(mnw.itemy1[1][19], 5.0f);
    EXPECT_EQ(mnw.itemy1[1][0], 90.0f + 143.0f);
    EXPECT_EQ(mnw.itemy2[1][0] - mnw.itemy1[1][0], 12.0f);
}

TEST_F(MenuBar, MenuAndItemNumbersOutOfRangeAreRefused)
{
    struct row {
        const char* what;
        void (*call)();
        const char* first_line;
        const char* fourth_line;
    } rows[] = {
        {"menu 1520", [] { MACIBM_append_menu(1520, 0, 1, "a", 0); },
         "Menu index out of range in append_menu!", "a"},
        {"menu -1", [] { MACIBM_append_menu(-1, 0, 1, "b", 0); },
         "Menu index out of range in append_menu!", "b"},
        {"item 300", [] { MACIBM_append_menu(0, 300, 1, "c", 0); },
         "Item index out of range in append_menu!", "c"},
        {"item -1", [] { MACIBM_append_menu(0, -1, 1, "d", 0); },
         "Item index out of range in append_menu!", "d"},
        {"40 characters", [] { MACIBM_append_menu(0, 0, 1, std::string(40, 'e'), 0); },
         "Menu name too long in append_menu!", "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee"},
        {"title of menu 1520", [] { MACIBM_create_menu(1520, 0, "f"); },
         "Menu index out of range in create_menu!", "f"},
        {"title of menu -5", [] { MACIBM_create_menu(-5, 0, "g"); },
         "Menu index out of range in create_menu!", "g"},
        {"parent menu 1520", [] { MACIBM_create_menu(3, 1520 * 300 + 1, "h"); },
         "Parent menu out of range in create_menu!", "h"},
    };
    for (const row& r : rows) {
        std::remove("Error.out");
        EXPECT_EXIT(r.call(), testing::ExitedWithCode(3), r.first_line) << r.what;
        const std::string log = read_file("Error.out");
        EXPECT_EQ(log.rfind("file: Hl_MNW, line: ", 0), 0u) << r.what << "\n"
                                                            << log;
        EXPECT_NE(log.find(std::string("\n") + r.first_line + "\n\n\n" + r.fourth_line + "\n"),
                  std::string::npos)
            << r.what << "\n"
            << log;
    }
    // the largest numbers and a 39-character text are taken
    MACIBM_create_menu(1519, 0, "last");
    MACIBM_append_menu(1519, 299, 7, std::string(39, 'z'), 0);
    EXPECT_EQ(stl.item_name[1519][299], std::string(39, 'z'));
    EXPECT_EQ(mnw.item_code[1519][299], 7);
}

// ---------------------------------------------------------------------------
// Clicks
// ---------------------------------------------------------------------------

TEST_F(MenuBar, TitleClicksOpenAndCloseAndUseTheClick)
{
    standard_menus();
    // the title rectangle's edges belong to it
    click_at(mnw.menux2[1], mnw.menuy1[1]);
    EXPECT_EQ(mnw.menu_up, 1);
    EXPECT_EQ(mnw.mouse_clicked, 0);
    click_at(mnw.menux1[0], mnw.menuy2[0]);
    EXPECT_EQ(mnw.menu_up, 0);
    click_at(mnw.menux1[0] + 5, mnw.menuy1[0] + 5);
    EXPECT_EQ(mnw.menu_up, -1);
    EXPECT_EQ(mnw.mouse_clicked, 0);
    EXPECT_TRUE(picked.empty());

    // outside the flight window the titles do not react
    mnw.top_win = 5;
    click_at(mnw.menux1[0] + 5, mnw.menuy1[0] + 5);
    EXPECT_EQ(mnw.menu_up, -1);
    EXPECT_EQ(mnw.mouse_clicked, 1);
}

TEST_F(MenuBar, ItemClicksIssueTheirCodeThroughTheHost)
{
    MACIBM_create_menu(0, 0, "Edit");
    const char* names[] = {"Cut", "-", "Copy", "=note", "Paste"};
    for (int i = 0; i < 5; i++) MACIBM_append_menu(0, i, 201 + i, names[i], 0);
    struct row {
        const char* what;
        float x, y;
        int host_answer;
        std::vector<int> codes;
        int still_clicked;
    } rows[] = {
        {"Cut", cx(0, 0), cy(0, 0), 1, {201}, 0},
        {"Cut's lower edge", cx(0, 0), mnw.itemy1[0][0], 1, {201}, 0},
        {"Cut's right edge", mnw.itemx2[0][0], cy(0, 0), 1, {201}, 0},
        {"Paste taken by a plug-in", cx(0, 4), cy(0, 4), 0, {205}, 0},
        {"inside the separator", cx(0, 1), mnw.itemy1[0][1] + 1, 1, {}, 1},
        // a zero-height row is never chosen: its line belongs to Copy
        {"on the zero-height row", cx(0, 3), mnw.itemy1[0][3], 1, {203}, 0},
        {"beside the pull-down", 600.0f, 300.0f, 1, {}, 1},
    };
    for (const row& r : rows) {
        picked.clear();
        pick_result = r.host_answer;
        mnw.menu_up = 0;
        click_at(r.x, r.y);
        EXPECT_EQ(picked, r.codes) << r.what;
        EXPECT_EQ(mnw.menu_up, -1) << r.what;
        EXPECT_EQ(mnw.mouse_clicked, r.still_clicked) << r.what;
    }

    // a disabled item still issues its code
    platform_imports.menu_enabled = enabled_but_one;
    disabled_item = 4;
    picked.clear();
    mnw.menu_up = 0;
    click_at(cx(0, 4), cy(0, 4));
    EXPECT_EQ(picked, std::vector<int>{205});
}

TEST_F(MenuBar, ParentItemOpensItsSubMenu)
{
    standard_menus();
    mnw.menu_up = 0;
    click_at(cx(0, 2), cy(0, 2));
    EXPECT_EQ(mnw.menu_up, 2);
    EXPECT_EQ(mnw.mouse_clicked, 0);
    EXPECT_TRUE(picked.empty());
    click_at(cx(2, 1), cy(2, 1));
    EXPECT_EQ(picked, std::vector<int>{302});
    EXPECT_EQ(mnw.menu_up, -1);
}

TEST_F(MenuBar, PopUpPickAnswersTheChoiceList)
{
    standard_menus();
    mnw.top_win = 5;
    popup_list(200, 300);
    active_popup_code = 77;
    click_at(250, 300 - 24 + 6);
    EXPECT_EQ(popup_menu_select, 2);
    EXPECT_EQ(select_popup_code, 77);
    EXPECT_EQ(active_popup_code, 0);
    EXPECT_EQ(mnw.menu_up, -1);
    EXPECT_EQ(mnw.mouse_clicked, 0);
    EXPECT_EQ(picked, std::vector<int>{0});

    // a click beside the list closes it and passes on
    popup_list(200, 300);
    active_popup_code = 78;
    select_popup_code = 0;
    click_at(500, 300);
    EXPECT_EQ(mnw.menu_up, -1);
    EXPECT_EQ(mnw.mouse_clicked, 1);
    EXPECT_EQ(active_popup_code, 78);
    EXPECT_EQ(select_popup_code, 0);

    // in the flight window too; the bar titles come first
    mnw.top_win = 0;
    popup_list(200, 300);
    click_at(250, 300 + 6);
    EXPECT_EQ(popup_menu_select, 0);
}

TEST_F(MenuBar, AnOpenMenuNumberOutOfRangeIsNeverUsed)
{
    standard_menus();
    for (int bad : {1520, 99999, -7}) {
        mnw.menu_up = bad;
        click_at(600, 300);
        EXPECT_EQ(mnw.menu_up, bad < 0 ? bad : -1) << bad;
        mnw.menu_up = bad;
        MACIBM_menu_hover();  // must not look anything up
    }
    EXPECT_TRUE(picked.empty());
    mnw.menu_up = -1;
}

TEST_F(MenuBar, HoverSwitchesBetweenBarTitles)
{
    standard_menus();
    mnw.mx = (mnw.menux1[1] + mnw.menux2[1]) / 2;
    mnw.my = 760;
    MACIBM_menu_hover();  // nothing open: nothing happens
    EXPECT_EQ(mnw.menu_up, -1);

    mnw.menu_up = 0;
    mnw.mouse_clicked = 0;
    MACIBM_menu_hover();
    EXPECT_EQ(mnw.menu_up, 1);
    MACIBM_menu_hover();  // already open: stays
    EXPECT_EQ(mnw.menu_up, 1);

    // the sub-menu of File is open and the mouse goes back to File
    mnw.menu_up = 2;
    mnw.mx = (mnw.menux1[0] + mnw.menux2[0]) / 2;
    MACIBM_menu_hover();
    EXPECT_EQ(mnw.menu_up, 0);

    // in a set-up window a bar title under the mouse closes the pop-up list
    mnw.top_win = 5;
    mnw.win_dx = 300;
    mnw.win_dy = 200;
    popup_list(400, 300);
    active_popup_code = 12;
    MACIBM_menu_hover();
    EXPECT_EQ(mnw.menu_up, -1);
    EXPECT_EQ(active_popup_code, 12);  // the list opens it again at its next call
    EXPECT_EQ(mnw.top_win, 5);
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

// A box of the capture. The captures here are folded by place and colour,
// so that a box drawn over another in another colour is kept apart.
using box = fb_box;

bool has_color(const box& b, int color, float alpha = 1.0f)
{
    return fb_near(b.r, col_rgb[color][0], 2e-3f) && fb_near(b.g, col_rgb[color][1], 2e-3f) &&
           fb_near(b.b, col_rgb[color][2], 2e-3f) && fb_near(b.a, alpha, 2e-3f);
}

// The glyph boxes of one text row (pen y = round(y) - 2), left to right.
std::vector<box> row_glyphs(const std::vector<box>& all, float y, int color)
{
    std::vector<box> out;
    for (const box& b : all)
        if (has_color(b, color) && fb_near(b.y0, std::round(y) - 2.0f, 0.01f)) out.push_back(b);
    std::sort(out.begin(), out.end(), [](const box& a, const box& b) { return a.x0 < b.x0; });
    return out;
}

// The element drawn centred at (xc, yc) from the texel rectangle given.
bool has_element(const std::vector<box>& all, float xc, float yc, float s1, float s2, float t1,
                 float t2)
{
    for (const box& b : all)
        if (fb_near(b.x0, xc - 9, 0.01f) && fb_near(b.x1, xc + 9, 0.01f) && fb_near(b.y0, yc - 9, 0.01f) &&
            fb_near(b.y1, yc + 9, 0.01f) && fb_near(b.s0, s1, 0.01f) && fb_near(b.s1, s2, 0.01f) &&
            fb_near(b.t0, t1, 0.01f) && fb_near(b.t1, t2, 0.01f))
            return true;
    return false;
}

// A filled box of colour 30 at a quarter alpha over the rectangle given.
bool has_tint(const std::vector<box>& all, float x1, float y1, float x2, float y2)
{
    for (const box& b : all)
        if (has_color(b, 30, 0.25f) && fb_near(b.x0, x1, 0.01f) && fb_near(b.y0, y1, 0.01f) &&
            fb_near(b.x1, x2, 0.01f) && fb_near(b.y1, y2, 0.01f))
            return true;
    return false;
}

class MenuDraw : public MenuBar {
protected:
    void SetUp() override
    {
        MenuBar::SetUp();
        ASSERT_TRUE(ogl_2d_setup());
        // interface colours told apart from each other and from white
        OGL_assigncolor(29, 0.1f, 0.2f, 0.3f);
        OGL_assigncolor(30, 0.9f, 0.1f, 0.1f);
        OGL_assigncolor(31, 0.7f, 0.7f, 0.2f);
        OGL_assigncolor(32, 0.2f, 0.8f, 0.2f);
        OGL_assigncolor(33, 0.5f, 0.5f, 0.5f);
        standard_menus();
    }
    std::vector<box> draw()
    {
        return fb_boxes(fb_capture([] { MACIBM_draw_menus(); }), fb_fold::place_and_colour);
    }
    bool title_drawn(const std::vector<box>& all, int m)
    {
        const std::vector<box> g = row_glyphs(all, mnw.menuy1[m] + 6, 32);
        for (const box& b : g)
            if (fb_near(b.x0, std::round(mnw.menux1[m] + 10), 0.01f)) return true;
        return false;
    }
};

TEST_F(MenuDraw, BarShowsWhenTheMouseIsAtTheTopOfTheFlightWindow)
{
    struct row {
        const char* what;
        int top_win;
        int menu_up;
        float my;
        int companion;
        bool bar;
    } rows[] = {
        {"flight window, mouse low", 0, -1, 700, 0, false},
        {"flight window, mouse on the line", 0, -1, 750, 0, false},
        {"flight window, mouse above", 0, -1, 751, 0, true},
        {"set-up window, mouse above", 5, -1, 760, 0, false},
        {"menu open, mouse low", 0, 1, 100, 0, true},
        {"pop-up open in a set-up window", 5, MNW_POPUP_MENU, 760, 0, false},
        {"companion program, mouse low", 0, -1, 100, 1, true},
        {"companion program, set-up window", 5, -1, 760, 1, false},
    };
    for (const row& r : rows) {
        mnw.top_win = r.top_win;
        mnw.menu_up = r.menu_up;
        if (r.menu_up == MNW_POPUP_MENU) popup_list(300, 300);
        mnw.mx = 900;
        mnw.my = r.my;
        display_companion = r.companion;
        const std::vector<box> all = draw();
        EXPECT_EQ(title_drawn(all, 0) && title_drawn(all, 1), r.bar) << r.what;
        EXPECT_FALSE(title_drawn(all, 2)) << r.what;  // a sub-menu has no bar title
        if (!r.bar && r.menu_up == -1) {
            EXPECT_TRUE(all.empty()) << r.what;
        }
        display_companion = 0;
    }
}

TEST_F(MenuDraw, PullDownPanelTextsAndHighlight)
{
    mnw.menu_up = 0;
    mnw.mx = cx(0, 0);
    mnw.my = mnw.itemy1[0][0];  // the lowest line of Open
    std::vector<box> all = draw();

    // the title and the item under the mouse are tinted
    EXPECT_TRUE(has_tint(all, mnw.menux1[0], mnw.menuy1[0], mnw.menux2[0], mnw.menuy2[0]));
    EXPECT_TRUE(has_tint(all, mnw.itemx1[0][0], mnw.itemy1[0][0], mnw.itemx2[0][0], mnw.itemy2[0][0]));
    EXPECT_EQ(m_x1, mnw.itemx1[0][0]);
    EXPECT_EQ(m_x2, mnw.itemx2[0][0]);
    EXPECT_EQ(m_y1, mnw.itemy1[0][4]);
    EXPECT_EQ(m_y2, mnw.itemy2[0][0]);

    // "Open" at the left, "[Ctrl O]" right-aligned 10 units from the right edge
    const std::vector<box> open = row_glyphs(all, mnw.itemy1[0][0] + 3, 32);
    ASSERT_EQ(open.size(), std::string("Open [Ctrl O]").size());
    EXPECT_EQ(open[0].x0, std::round(mnw.itemx1[0][0] + 18));
    EXPECT_EQ(open[5].x0, std::round(mnw.itemx2[0][0] - str_dx("[Ctrl O]") - 10));
    // the zero-height row's text is drawn where it lies
    EXPECT_EQ(row_glyphs(all, mnw.itemy1[0][3] + 3, 32).size() >= 5, true);

    // the top line of a row is not part of its highlight
    mnw.my = mnw.itemy2[0][4];
    all = draw();
    EXPECT_FALSE(has_tint(all, mnw.itemx1[0][4], mnw.itemy1[0][4], mnw.itemx2[0][4], mnw.itemy2[0][4]));
    mnw.my = mnw.itemy2[0][4] - 1;
    all = draw();
    EXPECT_TRUE(has_tint(all, mnw.itemx1[0][4], mnw.itemy1[0][4], mnw.itemx2[0][4], mnw.itemy2[0][4]));

    // a separator is never highlighted, nor is a zero-height row
    mnw.my = mnw.itemy1[0][1] + 1;
    all = draw();
    int tints = 0;
    for (const box& b : all) tints += has_color(b, 30, 0.25f) ? 1 : 0;
    EXPECT_EQ(tints, 1);  // the title only
    mnw.my = mnw.itemy1[0][3];
    all = draw();
    for (const box& b : all) EXPECT_FALSE(has_color(b, 30, 0.25f) && b.y0 == b.y1);
}

TEST_F(MenuDraw, DisabledItemIsGreyAndNotHighlighted)
{
    platform_imports.menu_enabled = enabled_but_one;
    disabled_item = 4;
    mnw.menu_up = 0;
    mnw.mx = cx(0, 4);
    mnw.my = cy(0, 4);
    const std::vector<box> all = draw();
    EXPECT_FALSE(has_tint(all, mnw.itemx1[0][4], mnw.itemy1[0][4], mnw.itemx2[0][4], mnw.itemy2[0][4]));
    EXPECT_EQ(row_glyphs(all, mnw.itemy1[0][4] + 3, 33).size(), 4u);
    EXPECT_EQ(row_glyphs(all, mnw.itemy1[0][4] + 3, 32).size(), 0u);
    EXPECT_EQ(row_glyphs(all, mnw.itemy1[0][0] + 3, 32).size(), 13u);
}

TEST_F(MenuDraw, SeparatorCheckMarksAndSubMenuArrow)
{
    platform_imports.menu_checked = some_checked;
    mnw.menu_up = 0;
    mnw.mx = 900;
    mnw.my = 100;
    const std::vector<fb_prim> prims = fb_capture([] { MACIBM_draw_menus(); });
    const std::vector<box> all = fb_boxes(prims, fb_fold::place_and_colour);

    // the separator: two lines, 29 above 31
    const float x1 = mnw.itemx1[0][1], x2 = mnw.itemx2[0][1], y = mnw.itemy1[0][1];
    int found = 0;
    for (const fb_prim& p : prims) {
        if (p.kind != fb_prim::LINE) continue;
        const float ly = p.v[0].y - 0.5f;
        const bool across = fb_near(std::min(p.v[0].x, p.v[1].x) - 0.5f, x1, 0.01f) &&
                            fb_near(std::max(p.v[0].x, p.v[1].x) - 0.5f, x2 - 1, 0.01f);
        if (!across) continue;
        if (fb_near(ly, y + 1, 0.01f) && fb_near(p.v[0].r, col_rgb[29][0], 2e-3f)) found |= 1;
        if (fb_near(ly, y, 0.01f) && fb_near(p.v[0].r, col_rgb[31][0], 2e-3f)) found |= 2;
    }
    EXPECT_EQ(found, 3);

    // item 0 checked, item 2 unchecked, no box for the others
    EXPECT_TRUE(has_element(all, mnw.itemx1[0][0] + 8, mnw.itemy1[0][0] + 6, 100, 118, 197, 215));
    EXPECT_TRUE(has_element(all, mnw.itemx1[0][2] + 8, mnw.itemy1[0][2] + 6, 100, 118, 178, 196));
    EXPECT_FALSE(has_element(all, mnw.itemx1[0][4] + 8, mnw.itemy1[0][4] + 6, 100, 118, 178, 196));
    EXPECT_FALSE(has_element(all, mnw.itemx1[0][4] + 8, mnw.itemy1[0][4] + 6, 100, 118, 197, 215));
    // the arrow at the right end of Save, the parent of menu 2
    EXPECT_TRUE(has_element(all, mnw.menux2[2] - 8, mnw.menuy1[2] + 6, 158, 176, 178, 196));
}

TEST_F(MenuDraw, SecondColumnIsSeparatedByAGroove)
{
    MACIBM_create_menu(3, 0, "Airports");
    for (int i = 0; i < 65; i++) MACIBM_append_menu(3, i, i, "APT" + std::to_string(i), 0);
    mnw.menu_up = 3;
    mnw.mx = 0;
    mnw.my = 0;
    const std::vector<fb_prim> prims = fb_capture([] { MACIBM_draw_menus(); });
    EXPECT_EQ(m_x2 - m_x1, 2 * (mnw.itemx2[3][0] - mnw.itemx1[3][0]));
    EXPECT_EQ(m_y1, mnw.itemy1[3][59]);
    const float gx = mnw.itemx1[3][60];
    int found = 0;
    for (const fb_prim& p : prims) {
        if (p.kind != fb_prim::LINE) continue;
        const float lx = p.v[0].x - 0.5f;
        const float lo = std::min(p.v[0].y, p.v[1].y) - 0.5f, hi = std::max(p.v[0].y, p.v[1].y) - 0.5f;
        if (!fb_near(lo, m_y1 - 1, 0.01f) || !fb_near(hi, m_y2, 0.01f)) continue;
        if (fb_near(lx, gx - 1, 0.01f) && fb_near(p.v[0].r, col_rgb[29][0], 2e-3f)) found |= 1;
        if (fb_near(lx, gx, 0.01f) && fb_near(p.v[0].r, col_rgb[31][0], 2e-3f)) found |= 2;
    }
    EXPECT_EQ(found, 3);
}

TEST_F(MenuDraw, KoreanTextsAreGlyphPairsAndNeverSplit)
{
    mnw.lang = 5;
    stl.menu_name[1].clear();  // the English titles are gone
    stl.menu_name[2].clear();
    MACIBM_create_menu(0, 0, std::string("\x01\x0d\x03\x2f", 4));
    // the second byte of the first glyph is '[' and must not split the text
    MACIBM_append_menu(0, 0, 1, std::string("\x01\x5b\x01\x02", 4), 0);
    MACIBM_append_menu(0, 1, 2, "KJFK [x]", 1);  // a plain name is split as usual
    mnw.menu_up = 0;
    mnw.mx = 900;
    mnw.my = 100;
    const std::vector<box> all = draw();
    const std::vector<box> title = row_glyphs(all, mnw.menuy1[0] + 6, 32);
    ASSERT_EQ(title.size(), 2u);
    EXPECT_EQ(title[0].x0, std::round(mnw.menux1[0] + 10));
    const std::vector<box> korean = row_glyphs(all, mnw.itemy1[0][0] + 3, 32);
    ASSERT_EQ(korean.size(), 2u);
    EXPECT_EQ(korean[0].x0, std::round(mnw.itemx1[0][0] + 18));
    EXPECT_EQ(korean[1].x0 - korean[0].x0, 15.0f);  // one glyph's advance: drawn as one run
    const std::vector<box> plain = row_glyphs(all, mnw.itemy1[0][1] + 3, 32);
    ASSERT_EQ(plain.size(), 8u);
    EXPECT_EQ(plain[5].x0, std::round(mnw.itemx2[0][1] - str_dx("[x]") - 10));
}

TEST_F(MenuDraw, PopUpRowsUseTheNarrowMargin)
{
    mnw.top_win = 5;
    popup_list(300, 300);
    mnw.mx = 310;
    mnw.my = 300 - 12 + 4;
    const std::vector<box> all = draw();
    const std::vector<box> second = row_glyphs(all, 300 - 12 + 3, 32);
    ASSERT_EQ(second.size(), 6u);
    EXPECT_EQ(second[0].x0, std::round(300 - 3 + 3));
    EXPECT_TRUE(has_tint(all, 297, 288, 400, 300));       // the row under the mouse
    EXPECT_TRUE(has_tint(all, 297, 300 - 28, 400, 314));  // the list's box
    EXPECT_FALSE(title_drawn(all, 0));
}

// ---------------------------------------------------------------------------
// The simulator's check marks
// ---------------------------------------------------------------------------

TEST(SimMenuMarks, ChecksFollowTheSimulatorsState)
{
    env.planet = 1;
    ren.view_type_act = 1503;
    ren.trans_panel = 1;
    ren.show_path = 0;
    flt[0].smoking = 7;
    mnw.replay_mode = 0;
    msc.show_hotspots = 1;
    msc.ai_flys = 0;
    struct row {
        int code, checked;
    } rows[] = {
        {616, 0},
        {617, 1},
        {1539, 0},
        {1807, 1},
        {1815, 0},
        {1500, 0},
        {1503, 1},
        {1525, 0},
        {1530, 1},
        {1531, 1},
        {1534, 0},
        {1535, 0},
        {100, -1},
        {1526, -1},
        {1536, -1},
    };
    for (const row& r : rows) EXPECT_EQ(SIM_menu_checked(0, 0, r.code), r.checked) << r.code;
    env.planet = 0;
    ren.view_type_act = 1539;
    ren.show_path = 2;
    mnw.replay_mode = 3;
    EXPECT_EQ(SIM_menu_checked(0, 0, 616), 1);
    EXPECT_EQ(SIM_menu_checked(0, 0, 1539), 1);
    EXPECT_EQ(SIM_menu_checked(0, 0, 1503), 0);
    EXPECT_EQ(SIM_menu_checked(0, 0, 1535), 1);
    EXPECT_EQ(SIM_menu_checked(0, 0, 1534), 1);
    env.planet = 0;
    ren.view_type_act = 0;
    ren.trans_panel = 0;
    ren.show_path = 0;
    flt[0].smoking = 0;
    mnw.replay_mode = 0;
    msc.show_hotspots = 0;
}

}  // namespace
