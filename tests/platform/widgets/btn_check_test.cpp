// Check boxes, radio buttons and choice lists, driven pass by pass as the
// main loop drives them; the choice list's pop-up goes through the menu
// bar's click handling.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/platform/btn_harness.h"
#include "tests/platform/test_support.h"

namespace {

class BtnCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(btn_setup());
        active_popup_code = select_popup_code = popup_menu_select = 0;
        for (int i = 0; i < MNW_ITEMS; i++) stl.item_name[MNW_POPUP_MENU][i].clear();
    }
    void TearDown() override
    {
        active_popup_code = select_popup_code = popup_menu_select = 0;
        mnw.menu_up = -1;
    }
};

// ---------------------------------------------------------------------------
// Check boxes and radio buttons
// ---------------------------------------------------------------------------

TEST_F(BtnCheck, CheckBoxBoundToFiveShowsTheMarkAndClicksGiveZeroThenOne)
{
    int v = 5;
    auto widget = [&] { return BTN_bool(200, 300, &v, "sound|on{ play the sounds", 0); };

    btn_frame f = btn_draw(widget);
    EXPECT_EQ(f.result, 0);
    ASSERT_EQ(f.cut_from(139, 157, 178, 196).size(), 1u);  // the box
    const auto mark = f.cut_from(139, 157, 197, 215);
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_EQ(mark[0].color, 43);
    EXPECT_FLOAT_EQ(mark[0].x0, 191);  // centred at (x, y + 4), 18 square
    EXPECT_FLOAT_EQ(mark[0].y0, 295);
    EXPECT_FLOAT_EQ(mark[0].x1, 209);
    EXPECT_FLOAT_EQ(mark[0].y1, 313);
    EXPECT_EQ(f.cut_from(139, 157, 178, 196)[0].color, 0);

    EXPECT_EQ(btn_click(200, 304, widget), 1);
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(btn_draw(widget).cut_from(139, 157, 197, 215).empty());  // no mark at 0
    EXPECT_EQ(btn_click(200, 304, widget), 1);
    EXPECT_EQ(v, 1);
    // Holding the button down is no new click.
    EXPECT_EQ(btn_drag(200, 304, widget), 0);
    EXPECT_EQ(v, 1);
}

TEST_F(BtnCheck, CheckBoxHitBoxIncludesItsEdges)
{
    struct {
        float mx, my;
        bool inside;
    } cases[] = {
        {192, 296, true},
        {208, 296, true},
        {192, 312, true},
        {208, 312, true},
        {200, 304, true},
        {191.9f, 304, false},
        {208.1f, 304, false},
        {200, 295.9f, false},
        {200, 312.1f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << ", " << c.my);
        int v = 0;
        auto widget = [&] { return BTN_bool(200, 300, &v, "|x{ helps", 0); };
        EXPECT_EQ(btn_hover(c.mx, c.my, widget), 0);
        EXPECT_EQ(stl.help_message, c.inside ? "helps" : "");
        EXPECT_EQ(btn_click(c.mx, c.my, widget), c.inside ? 1 : 0);
        EXPECT_EQ(v, c.inside ? 1 : 0);
    }
}

TEST_F(BtnCheck, PulledDownMenuOrOpenPopupGatesCheckBoxes)
{
    for (int up : {3, MNW_POPUP_MENU}) {
        SCOPED_TRACE(up);
        int v = 0;
        auto widget = [&] {
            mnw.menu_up = up;
            return BTN_bool(200, 300, &v, "|x{ helps", 0);
        };
        EXPECT_EQ(btn_click(200, 304, widget), 0);
        EXPECT_EQ(v, 0);
        EXPECT_EQ(stl.help_message, "");
    }
}

TEST_F(BtnCheck, RadioButtonsStoreTheirTargetAndTheSelectedOneReturnsOneUnchanged)
{
    int v = 2;
    auto one = [&] { return BTN_is_int(100, 100, &v, 1, "|one"); };
    auto two = [&] { return BTN_is_int(100, 120, &v, 2, "|two"); };

    // The radio look: box and mark of the radio cells.
    btn_frame f = btn_draw(two);
    EXPECT_EQ(f.cut_from(83, 101, 123, 141).size(), 1u);
    EXPECT_EQ(f.cut_from(83, 101, 142, 160).size(), 1u);
    EXPECT_TRUE(btn_draw(one).cut_from(83, 101, 142, 160).empty());
    EXPECT_TRUE(f.cut_from(139, 157, 178, 215).empty());

    EXPECT_EQ(btn_click(100, 124, two), 1);  // the selected one
    EXPECT_EQ(v, 2);
    EXPECT_EQ(btn_click(100, 104, one), 1);  // another one
    EXPECT_EQ(v, 1);
    EXPECT_EQ(btn_click(100, 104, two), 0);  // the click is not on it
    EXPECT_EQ(v, 1);
}

// ---------------------------------------------------------------------------
// Choice lists
// ---------------------------------------------------------------------------

// Width of a text as the list measures it.
int width_of(const char* s) { return (int)str_dx(s); }

TEST_F(BtnCheck, ChoiceListClampsItsIndexAtEveryCallAndShowsTheCurrentItem)
{
    struct {
        int sel;
        int stored;
        const char* shown;
    } cases[] = {{-3, 0, "north"}, {9, 3, "west"}, {2, 2, "south"}, {0, 0, "north"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sel);
        int sel = c.sel;
        btn_frame f = btn_draw([&] { return BTN_textlist(300, 200, &sel, "north-east-south-west", ""); });
        EXPECT_EQ(f.result, 0);
        EXPECT_EQ(sel, c.stored);
        EXPECT_EQ(f.text(200), c.shown);
        // Centred on x, in colour 32.
        EXPECT_FLOAT_EQ(f.text_x(200), std::round(300 - str_dx(c.shown) / 2.0f));
        for (const btn_box& g : f.glyphs()) {
            if (std::fabs(g.y0 - 198) < 0.01f) {
                EXPECT_EQ(g.color, 32);
            }
        }
    }
}

TEST_F(BtnCheck, ChoiceListFrameAndLabelsFollowTheWidestItem)
{
    int sel = 0;
    const char* items = "a-wide item-b";
    const int max_dx = width_of("wide item");
    btn_frame f = btn_draw([&] { return BTN_textlist(400, 300, &sel, items, "left|right"); });
    const auto bar = f.cut_from(357, 425, 487, 513);
    ASSERT_FALSE(bar.empty());
    float x0 = 1e9f, x1 = -1e9f;
    for (const btn_box& b : bar) {
        x0 = std::min(x0, b.x0);
        x1 = std::max(x1, b.x1);
        EXPECT_EQ(b.color, 43);
        EXPECT_FLOAT_EQ(b.y0, 292);  // centred at y + 5, 26 high
    }
    const float len = 2.0f * std::round((max_dx + 28) / 2.0f) + 4.0f;
    EXPECT_FLOAT_EQ(x0, 410 - len / 2);
    EXPECT_FLOAT_EQ(x1, 410 + len / 2);
    // The right text starts right of the box; the left text ends left of it,
    // each 3 units clear of the box's art.
    EXPECT_FLOAT_EQ(f.text_x(300), std::round(400 - str_dx("left") - max_dx / 2 - 8));
    EXPECT_LT(400 - max_dx / 2 - 8, x0);
    EXPECT_GT(400 + max_dx / 2 + 28, x1);
    EXPECT_EQ(f.text(300), "leftaright");
    bool right_found = false;
    for (const btn_box& g : f.glyphs())
        if (std::fabs(g.x0 - (400.0f + max_dx / 2 + 28)) < 0.01f) right_found = true;
    EXPECT_TRUE(right_found);
}

TEST_F(BtnCheck, ChoiceListItemsAreSplitAtEverySeparator)
{
    struct {
        const char* list;
        std::vector<std::string> items;
    } cases[] = {
        {"alone", {"alone"}},
        {"", {""}},
        {"a--b", {"a", "", "b"}},
        {" x - y ", {" x ", " y "}},
        {"-", {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        for (int i = 0; i < MNW_ITEMS; i++) stl.item_name[MNW_POPUP_MENU][i] = "old";
        int sel = 0;
        active_popup_code = 200 * 1024 + 300;  // open
        btn_draw([&] { return BTN_textlist(300, 200, &sel, c.list, ""); });
        for (size_t i = 0; i < c.items.size(); i++)
            EXPECT_EQ(stl.item_name[MNW_POPUP_MENU][i], c.items[i]);
        // every other item of the pop-up is emptied
        for (int i = (int)c.items.size(); i < MNW_ITEMS; i++)
            EXPECT_EQ(stl.item_name[MNW_POPUP_MENU][i], "") << i;
    }
}

TEST_F(BtnCheck, HundredItemsWork)
{
    std::string list = "i0";
    for (int i = 1; i < 100; i++) list += "-i" + std::to_string(i);
    int sel = 150;
    btn_frame f = btn_draw([&] { return BTN_textlist(300, 200, &sel, list, ""); });
    EXPECT_EQ(sel, 99);
    EXPECT_EQ(f.text(200), "i99");
}

TEST_F(BtnCheck, ClickOpensThePopupOverTheWidgetWithTheCurrentRowLevelWithIt)
{
    int sel = 1;
    const float x = 300, y = 200;
    auto widget = [&] { return BTN_textlist(x, y, &sel, "alpha-beta-gamma-delta", "|{ pick one"); };
    const int max_dx = std::max({width_of("alpha"), width_of("beta"), width_of("gamma"), width_of("delta")});

    // Hovering the closed list shows its help; nothing opens without a click.
    EXPECT_EQ(btn_hover(x, y, widget), 0);
    EXPECT_EQ(stl.help_message, "pick one");
    EXPECT_EQ(active_popup_code, 0);
    EXPECT_EQ(mnw.menu_up, -1);

    btn_frame f = btn_capture([&] {
        btn_pass_start();
        btn_mouse_down(x + max_dx / 2 + 25, y + 8);  // the box's corner
        return widget();
    });
    EXPECT_EQ(f.result, 0);
    EXPECT_EQ(active_popup_code, (int)(y * 1024 + x));
    EXPECT_EQ(f.text(200), "");  // open: the current item is the menu bar's to draw
    EXPECT_EQ(stl.help_message, "");

    const int m = MNW_POPUP_MENU;
    EXPECT_EQ(mnw.menu_up, m);
    EXPECT_EQ(mnw.menu_prnt[m], -1);
    EXPECT_FLOAT_EQ(mnw.menux1[m], x - max_dx / 2 - 3);
    EXPECT_FLOAT_EQ(mnw.menux2[m], x - max_dx / 2 - 3 + max_dx + 8);
    EXPECT_FLOAT_EQ(mnw.menuy1[m], y - (3 - 1) * 12 - 4);
    EXPECT_FLOAT_EQ(mnw.menuy2[m], y - (3 - 1) * 12 - 4 + 4 * 12 + 2);
    const char* names[] = {"alpha", "beta", "gamma", "delta"};
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stl.item_name[m][i], names[i]);
        EXPECT_EQ(mnw.item_code[m][i], 0);
        EXPECT_FLOAT_EQ(mnw.itemx1[m][i], mnw.menux1[m]);
        EXPECT_FLOAT_EQ(mnw.itemx2[m][i], mnw.menux2[m]);
        EXPECT_FLOAT_EQ(mnw.itemy1[m][i], y - (i - 1) * 12);
        EXPECT_FLOAT_EQ(mnw.itemy2[m][i], y - (i - 1) * 12 + 12);
    }
    EXPECT_EQ(sel, 1);
}

TEST_F(BtnCheck, ChoiceListBoxEdgesOpenIt)
{
    const float x = 300, y = 200;
    const int half = width_of("gamma") / 2;
    struct {
        float mx, my;
        bool opens;
    } cases[] = {
        {x - half - 5, y - 2, true},
        {x + half + 25, y + 8, true},
        {x - half - 5.1f, y, false},
        {x + half + 25.1f, y, false},
        {x, y - 2.1f, false},
        {x, y + 8.1f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << ", " << c.my);
        active_popup_code = 0;
        mnw.menu_up = -1;
        int sel = 0;
        btn_click(c.mx, c.my, [&] { return BTN_textlist(x, y, &sel, "ab-gamma", ""); });
        EXPECT_EQ(active_popup_code, c.opens ? (int)(y * 1024 + x) : 0);
        EXPECT_EQ(mnw.menu_up, c.opens ? MNW_POPUP_MENU : -1);
    }
}

TEST_F(BtnCheck, ListLeftOpenIsClosedWhenItsWindowIsOpenedAgain)
{
    const float x = 300, y = 200;
    int sel = 1;
    auto widget = [&] { return BTN_textlist(x, y, &sel, "alpha-beta-gamma", ""); };
    btn_click(x, y, widget);
    ASSERT_EQ(mnw.menu_up, MNW_POPUP_MENU);

    // The window closes with its list open and is opened again later (the
    // harness's frame put back over what the switch set).
    const int top = mnw.top_win;
    const float wx = mnw.win_x, wy = mnw.win_y, wdx = mnw.win_dx, wdy = mnw.win_dy;
    MACIBM_startwind(0, "test");
    MACIBM_startwind(top, "test");
    mnw.win_x = wx;
    mnw.win_y = wy;
    mnw.win_dx = wdx;
    mnw.win_dy = wdy;

    btn_frame f = btn_draw(widget);
    EXPECT_EQ(mnw.menu_up, -1);
    EXPECT_EQ(f.text(200), "beta");  // the closed list shows its current item
    EXPECT_EQ(sel, 1);
}

// One pass with a mouse-down as the window procedure handles it: the menu
// bar sees the click first, then the screen draws its widgets.
template <class F>
int click_through_menu(float x, float y, F widget)
{
    btn_pass_start();
    btn_mouse_down(x, y);
    MACIBM_menu_click();
    return widget();
}

TEST_F(BtnCheck, PickInThePopupIsAppliedByTheNextCallWhichReturnsOne)
{
    int sel = 0;
    const float x = 300, y = 200;
    auto widget = [&] { return BTN_textlist(x, y, &sel, "alpha-beta-gamma-delta", ""); };
    mnw.top_win = 5;

    EXPECT_EQ(click_through_menu(x, y + 3, widget), 0);  // opens
    ASSERT_EQ(mnw.menu_up, MNW_POPUP_MENU);
    EXPECT_EQ(btn_draw(widget).result, 0);  // stays open
    EXPECT_EQ(mnw.menu_up, MNW_POPUP_MENU);

    // "gamma" is two rows below the current one.
    EXPECT_EQ(click_through_menu(x, y - 24 + 6, widget), 1);
    EXPECT_EQ(sel, 2);
    EXPECT_EQ(select_popup_code, 0);
    EXPECT_EQ(active_popup_code, 0);
    EXPECT_EQ(mnw.menu_up, -1);
    btn_frame f = btn_draw(widget);
    EXPECT_EQ(f.result, 0);
    EXPECT_EQ(f.text(200), "gamma");
    EXPECT_EQ(mnw.menu_up, -1);
}

TEST_F(BtnCheck, PickBeyondTheItemsIsShownAndStoredClamped)
{
    // The pop-up may have been answered for a longer list at this place.
    int sel = 0;
    select_popup_code = 200 * 1024 + 300;
    popup_menu_select = 250;
    auto widget = [&] { return BTN_textlist(300, 200, &sel, "a-b-c-dd", ""); };
    btn_frame f = btn_draw(widget);
    EXPECT_EQ(f.result, 1);
    EXPECT_EQ(f.text(200), "dd");
    EXPECT_EQ(btn_draw(widget).result, 0);
    EXPECT_EQ(sel, 3);
}

TEST_F(BtnCheck, ClickBesideTheOpenPopupShowsItAgainNextFrame)
{
    int sel = 0;
    const float x = 300, y = 200;
    auto widget = [&] { return BTN_textlist(x, y, &sel, "alpha-beta", ""); };
    click_through_menu(x, y, widget);
    ASSERT_EQ(mnw.menu_up, MNW_POPUP_MENU);

    btn_pass_start();
    btn_mouse_down(600, 600);
    MACIBM_menu_click();
    EXPECT_EQ(mnw.menu_up, -1);
    EXPECT_EQ(mnw.mouse_clicked, 1);  // the click still reaches what lies below
    EXPECT_EQ(widget(), 0);
    EXPECT_EQ(mnw.menu_up, MNW_POPUP_MENU);
    EXPECT_EQ(active_popup_code, (int)(y * 1024 + x));
    EXPECT_EQ(sel, 0);
}

TEST_F(BtnCheck, TwoListsAtOnePositionOpenTogetherAndAnotherListTakesThePopupOver)
{
    int a = 0, b = 1, c = 0;
    auto both = [&] {
        int r = BTN_textlist(300, 200, &a, "p-q", "");
        r += BTN_textlist(300, 200, &b, "p-q", "");
        r += BTN_textlist(300, 100, &c, "r-s", "");
        return r;
    };
    btn_click(300, 203, both);
    EXPECT_EQ(active_popup_code, 200 * 1024 + 300);
    click_through_menu(300, 103, both);  // beside the pop-up, on the third list
    EXPECT_EQ(active_popup_code, 100 * 1024 + 300);
    EXPECT_EQ(mnw.menu_up, MNW_POPUP_MENU);
    EXPECT_FLOAT_EQ(mnw.itemy1[MNW_POPUP_MENU][0], 100);
}

TEST_F(BtnCheck, OpenListNearAnEdgeMovesOneRowAFrameOntoTheScreen)
{
    // Eleven items, current choice 0, 30 units above the bottom: the lowest
    // row starts at 30 - 120; each frame moves the list up a row.
    std::string list = "0";
    for (int i = 1; i <= 10; i++) list += "-" + std::to_string(i);
    int sel = 0;
    const float x = 300, y = 30;
    active_popup_code = (int)(y * 1024 + x);
    int frames = 0;
    int last = -1;
    while (sel != last && frames < 50) {
        last = sel;
        btn_draw([&] { return BTN_textlist(x, y, &sel, list, ""); });
        frames++;
    }
    EXPECT_EQ(sel, 8);  // 30 - (10 - 8) * 12 = 6 is the first lowest row at or above 0
    EXPECT_EQ(frames, 9);
    EXPECT_GE(mnw.itemy1[MNW_POPUP_MENU][10], 0.0f);

    // Taller than the screen: both corrections cancel.
    std::string tall = "0";
    for (int i = 1; i <= 70; i++) tall += "-" + std::to_string(i);
    sel = 35;
    active_popup_code = 384 * 1024 + 300;
    btn_draw([&] { return BTN_textlist(300, 384, &sel, tall, ""); });
    EXPECT_EQ(sel, 35);

    // Reaching past the top: the index goes down.
    sel = 4;
    active_popup_code = 760 * 1024 + 300;
    btn_draw([&] { return BTN_textlist(300, 760, &sel, "a-b-c-d-e", ""); });
    EXPECT_EQ(sel, 3);
}

// ---------------------------------------------------------------------------
// Faults of the item string end the program
// ---------------------------------------------------------------------------

TEST(BtnCheckDeathTest, BadItemStringsAreFatalAlerts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string overflow = "0";
    for (int i = 1; i <= 100; i++) overflow += "-" + std::to_string(i);
    struct {
        std::string list;
        const char* message;
    } cases[] = {
        {"one-t|wo", "Found | char in text string!"},
        {"|", "Found | char in text string!"},
        {overflow, "BTN_text_list overflow!"},
        {std::string(100, '-'), "BTN_text_list overflow!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        std::remove("Error.out");
        EXPECT_EXIT(
            {
                if (xer.is_open()) xer.close();
                int sel = 0;
                BTN_textlist(300, 200, &sel, c.list, "my label");
            },
            testing::ExitedWithCode(3), c.message);
        const std::string log = read_file("Error.out");
        EXPECT_EQ(log.rfind("file: HL_BTN, line: ", 0), 0u) << log;
        EXPECT_NE(log.find(std::string("\n") + c.message + "\n" + c.list + "\n\nmy label\n"),
                  std::string::npos)
            << log;
    }
}

}  // namespace
