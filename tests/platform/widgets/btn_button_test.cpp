// Push buttons, file fields, check boxes and radio buttons: hit boxes, the
// menu gate, what a click stores or runs, and what is drawn.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/btn_harness.h"
#include "tests/platform/ogl_feedback.h"

namespace {

class BtnButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ogl_2d_setup());
        OGL_assigncolor(0, 1.0f, 1.0f, 1.0f);
        OGL_assigncolor(43, 0.0f, 1.0f, 0.0f);
        mnw.win_x = mnw.win_y = 0;
        mnw.win_dx = 1024;
        mnw.win_dy = 768;
        mnw.menu_up = -1;
        mnw.mouse_clicked = 0;
        stl.help_message.clear();
    }
    void TearDown() override
    {
        mnw.mouse_clicked = 0;
        mnw.menu_up = -1;
    }
    void mouse(float x, float y, int clicked)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = clicked;
    }
};

// Texel rows the quads of a capture take, from their lowest t.
std::vector<int> t_rows(const std::vector<fb_prim>& prims)
{
    std::vector<int> rows;
    for (const fb_prim& p : prims) {
        float t = 1e9f;
        for (const fb_vertex& v : p.v) t = std::min(t, v.t * 512.0f);
        rows.push_back((int)std::lround(t));
    }
    return rows;
}

TEST_F(BtnButton, PushButtonHitBoxAndMenuGate)
{
    const std::string label = "Accept";
    const float half = (str_dx(label) + 21) / 2;
    struct {
        float dx, dy;
        int menu_up;
        int clicked;
        int result;
    } cases[] = {
        {0, 0, -1, 1, 1},
        {0, 10, -1, 1, 1},  // hit box 20 high
        {0, -10, -1, 1, 1},
        {0, 11, -1, 1, 0},    // on the drawn bar, outside the hit box
        {half, 0, -1, 1, 1},  // unrounded half width
        {-half, 0, -1, 1, 1},
        {half + 0.5f, 0, -1, 1, 0},
        {0, 0, 3, 1, 0},  // a menu is down
        {0, 0, 1519, 1, 0},
        {0, 0, -1, 0, 0},  // no click
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " menu " << c.menu_up);
        mnw.menu_up = c.menu_up;
        mouse(300 + c.dx, 200 + c.dy, c.clicked);
        EXPECT_EQ(BTN_action(300, 200, 0, 0, label), c.result);
    }
}

// The small button of a dense grid takes a click within its box only, so
// that neighbours 40 across and 17 down never share one.
TEST_F(BtnButton, SmallButtonHitBoxIsItsBox)
{
    const float hx = BTN_SMALL_DX / 2, hy = BTN_SMALL_DY / 2;
    struct {
        float dx, dy;
        int menu_up;
        int result;
    } cases[] = {
        {0, 0, -1, 1}, {hx, hy, -1, 1}, {-hx, -hy, -1, 1}, {hx + 0.5f, 0, -1, 0}, {0, hy + 0.5f, -1, 0},  // outside, short of the next cell
        {20, 0, -1, 0},
        {0, -8.5f, -1, 0},  // the gaps to the next cells
        {0, 0, 3, 0},       // a menu is down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " menu " << c.menu_up);
        mnw.menu_up = c.menu_up;
        mouse(300 + c.dx, 200 + c.dy, 1);
        EXPECT_EQ(BTN_small_action(300, 200, 0, "Joy"), c.result);
    }
}

TEST_F(BtnButton, PushButtonPressedLook)
{
    const int up = 486, down = 459;
    // not clicked: the bar only; pressed: the pressed bar over it
    mouse(0, 0, 0);
    auto rows = t_rows(fb_capture([] { BTN_action(300, 200, 0, 1, "Go"); }));
    EXPECT_TRUE(std::count(rows.begin(), rows.end(), up) > 0);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), down), 0);
    rows = t_rows(fb_capture([] { BTN_action(300, 200, 1, 1, "Go"); }));
    EXPECT_GT(std::count(rows.begin(), rows.end(), down), 0);
    const auto pressed_pieces = std::count(rows.begin(), rows.end(), down);

    // clicked with show_press: the pressed look is drawn at once
    mouse(300, 200, 1);
    int r = -1;
    rows = t_rows(fb_capture([&] { r = BTN_action(300, 200, 0, 1, "Go"); }));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), down), pressed_pieces);
    // without show_press, or already pressed, nothing extra
    rows = t_rows(fb_capture([&] { r = BTN_action(300, 200, 0, 0, "Go"); }));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), down), 0);
    rows = t_rows(fb_capture([&] { r = BTN_action(300, 200, 1, 1, "Go"); }));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), down), pressed_pieces);
}

TEST_F(BtnButton, CheckBoxTogglesAndShowsItsMark)
{
    int v = 5;
    // the mark is drawn for any non-zero value, in colour 43
    mouse(0, 0, 0);
    auto prims = fb_capture([&] { BTN_bool(100, 100, &v, "|on", 0); });
    int marks = 0;
    for (const fb_prim& p : prims)
        if (p.v[0].g == 1.0f && p.v[0].r == 0.0f) marks++;
    EXPECT_GT(marks, 0);

    mouse(100, 100, 1);
    EXPECT_EQ(BTN_bool(100, 100, &v, "|on", 0), 1);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(BTN_bool(100, 100, &v, "|on", 0), 1);
    EXPECT_EQ(v, 1);

    v = 0;
    mouse(0, 0, 0);
    prims = fb_capture([&] { BTN_bool(100, 100, &v, "", 0); });
    ASSERT_EQ(prims.size() >= 1, true);
    for (const fb_prim& p : prims) EXPECT_FALSE(p.v[0].g == 1.0f && p.v[0].r == 0.0f);
}

TEST_F(BtnButton, CheckBoxEdgesHelpAndMenuGate)
{
    struct {
        float mx, my;
        int menu_up;
        int result;
        bool help;
    } cases[] = {
        {92, 96, -1, 1, true},    // lower-left corner, edges count
        {108, 112, -1, 1, true},  // upper-right corner
        {91.9f, 100, -1, 0, false},
        {100, 112.1f, -1, 0, false},
        {100, 95.9f, -1, 0, false},
        {100, 100, 0, 0, false},  // a menu is down: no help, no click
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << "," << c.my);
        stl.help_message = "none";
        mnw.menu_up = c.menu_up;
        int v = 0;
        mouse(c.mx, c.my, 1);
        EXPECT_EQ(BTN_bool(100, 100, &v, "left|right{ the help", 0), c.result);
        EXPECT_EQ(v, c.result);
        EXPECT_EQ(stl.help_message, c.help ? "the help" : "none");
    }
    // hovering shows the help without changing the value
    mnw.menu_up = -1;
    int v = 1;
    mouse(100, 100, 0);
    EXPECT_EQ(BTN_bool(100, 100, &v, "x{ hover help", 0), 0);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(stl.help_message, "hover help");
}

TEST_F(BtnButton, RadioButtonsStoreTheirTarget)
{
    int lang = 0;
    mouse(200, 140, 1);
    // the clicked button stores its value; the others are not hit
    int hits = 0;
    for (int value = 0; value < 7; value++)
        hits += BTN_is_int(200, 180 - 20 * value, &lang, value, "|lang");
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(lang, 2);
    // a click on the selected one returns 1 and changes nothing
    EXPECT_EQ(BTN_is_int(200, 140, &lang, 2, "|German"), 1);
    EXPECT_EQ(lang, 2);
    // a miss changes nothing
    mouse(500, 500, 1);
    EXPECT_EQ(BTN_is_int(200, 140, &lang, 4, "|x"), 0);
    EXPECT_EQ(lang, 2);
    // the radio look: box and mark from the radio cells
    mouse(0, 0, 0);
    auto rows = t_rows(fb_capture([&] { BTN_is_int(200, 140, &lang, 2, ""); }));
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());  // quads may come as triangles
    EXPECT_EQ(rows, (std::vector<int>{123, 142}));
}

TEST_F(BtnButton, OverlappingWidgetsBothTakeOneClick)
{
    int a = 0, b = 0;
    mouse(100, 100, 1);
    EXPECT_EQ(BTN_bool(100, 100, &a, "", 0), 1);
    EXPECT_EQ(BTN_bool(104, 102, &b, "", 0), 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(mnw.mouse_clicked, 1);
}

}  // namespace

// ------------------------------------------------------------ file fields

namespace {

// The dialog the file fields run in these tests: records its calls and
// answers as set up.
struct fake_dialog_t {
    int calls = 0;
    int win = 0, file_type = 0;
    std::string name_in, path_in;
    bool accept = false;
    std::string name_out, path_out;
} fake_dialog;

int fake_opensave(int win, int file_type, std::string* name, std::string* path)
{
    fake_dialog.calls++;
    fake_dialog.win = win;
    fake_dialog.file_type = file_type;
    fake_dialog.name_in = *name;
    fake_dialog.path_in = *path;
    if (!fake_dialog.accept) return 0;
    *name = fake_dialog.name_out;
    *path = fake_dialog.path_out;
    return 1;
}

class BtnFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(btn_setup());
        fake_dialog = fake_dialog_t{};
        saved_ = platform_imports.opensave;
        platform_imports.opensave = fake_opensave;
    }
    void TearDown() override
    {
        platform_imports.opensave = saved_;
        mnw.menu_up = -1;
        mnw.now_dragging = 0;
    }
    int (*saved_)(int, int, std::string*, std::string*) = nullptr;
};

// The name text of the examples starts at (300, 200).
constexpr float FX = 300, FY = 200;

TEST_F(BtnFile, OnlyTheIconRunsTheDialog)
{
    struct {
        float mx, my;
        int result;
    } cases[] = {
        {FX - 17, FY + 2, 1},  // the icon
        {FX - 28, FY - 8, 1},  // its corners count
        {FX - 6, FY + 12, 1},
        {FX - 28.5f, FY, 0},
        {FX - 5.5f, FY, 0},  // the gap before the name
        {FX - 17, FY + 12.5f, 0},
        {FX - 17, FY - 8.5f, 0},
        {FX + 20, FY + 3, 0},   // on the name
        {FX + 250, FY + 3, 0},  // on the field box
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << "," << c.my);
        fake_dialog.calls = 0;
        std::string name = "plane.acf", path = "/a/plane.acf";
        EXPECT_EQ(btn_click(c.mx, c.my,
                            [&] {
                                return BTN_select_file(FX, FY, &name, &path, 4, 998, "craft{ help");
                            }),
                  c.result);
        EXPECT_EQ(fake_dialog.calls, c.result);
        EXPECT_EQ(stl.help_message, c.result ? "help" : "");
    }
}

TEST_F(BtnFile, DialogGetsItsSelectorsAndTheCallersStrings)
{
    std::string name = "jet.acf", path = "/x/jet.acf";
    EXPECT_EQ(btn_click(FX - 17, FY,
                        [&] { return BTN_select_file(FX, FY, &name, &path, 20, 999, ""); }),
              1);
    EXPECT_EQ(fake_dialog.win, 999);
    EXPECT_EQ(fake_dialog.file_type, 20);
    EXPECT_EQ(fake_dialog.name_in, "jet.acf");
    EXPECT_EQ(fake_dialog.path_in, "/x/jet.acf");
}

TEST_F(BtnFile, CancelledDialogStillReturnsOneAndChangesNothing)
{
    std::string name = "jet.acf", path = "/x/jet.acf";
    fake_dialog.accept = false;
    auto field = [&] { return BTN_select_file(FX, FY, &name, &path, 4, 998, ""); };
    EXPECT_EQ(btn_click(FX - 17, FY, field), 1);
    EXPECT_EQ(name, "jet.acf");
    EXPECT_EQ(path, "/x/jet.acf");
    // holding the button afterwards does not run it again
    EXPECT_EQ(btn_drag(FX - 17, FY, field), 0);
    EXPECT_EQ(fake_dialog.calls, 1);
}

TEST_F(BtnFile, AcceptedNameIsDrawnInTheSamePass)
{
    std::string name = "old.acf", path = "/x/old.acf";
    fake_dialog.accept = true;
    fake_dialog.name_out = "New.acf";
    fake_dialog.path_out = "/y/New.acf";
    btn_pass_start();
    btn_mouse_down(FX - 17, FY);
    const btn_frame f =
        btn_capture([&] { return BTN_select_file(FX, FY, &name, &path, 4, 998, ""); });
    EXPECT_EQ(f.result, 1);
    EXPECT_EQ(name, "New.acf");
    EXPECT_EQ(path, "/y/New.acf");
    EXPECT_EQ(f.text(FY), "New.acf");
    for (const btn_box& g : f.glyphs()) EXPECT_EQ(g.color, 38);
}

TEST_F(BtnFile, NoMenuGate)
{
    mnw.menu_up = 4;
    std::string name, path;
    EXPECT_EQ(btn_click(FX - 17, FY,
                        [&] { return BTN_select_file(FX, FY, &name, &path, 4, 998, ""); }),
              1);
    EXPECT_EQ(fake_dialog.calls, 1);
}

TEST_F(BtnFile, DrawsLabelIconBoxNameAndRightText)
{
    std::string name = "cub.acf", path;
    const btn_frame f =
        btn_draw([&] { return BTN_select_file(FX, FY, &name, &path, 4, 998, "craft|(open)"); });
    // the icon, 26 x 26 around (x - 17, y + 3)
    const auto icon = f.cut_from(208, 234, 133, 159);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_FLOAT_EQ(icon[0].x0, FX - 30);
    EXPECT_FLOAT_EQ(icon[0].x1, FX - 4);
    EXPECT_FLOAT_EQ(icon[0].y0, FY - 10);
    EXPECT_FLOAT_EQ(icon[0].y1, FY + 16);
    // the field box: style 9 around (x + 142, y + 3), 304 long
    float x0 = 1e9f, x1 = -1e9f;
    for (const btn_box& b : f.cut_from(262, 313, 133, 159)) {
        x0 = std::min(x0, b.x0);
        x1 = std::max(x1, b.x1);
    }
    EXPECT_FLOAT_EQ(x0, FX + 142 - 152);
    EXPECT_FLOAT_EQ(x1, FX + 142 + 152);
    // left text ending at x - 28, the name at x, the right text at x + 300
    EXPECT_EQ(f.text(FY), "craftcub.acf(open)");
    float name_x = 1e9f, right_x = 1e9f, left_x1 = -1e9f;
    for (const btn_box& g : f.glyphs()) {
        if (g.color == 38) name_x = std::min(name_x, g.x0);
        if (g.color == 37 && g.x0 > FX) right_x = std::min(right_x, g.x0);
        if (g.color == 37 && g.x0 < FX) left_x1 = std::max(left_x1, g.x0);
    }
    EXPECT_FLOAT_EQ(name_x, FX);
    EXPECT_FLOAT_EQ(right_x, FX + 300);
    // the label ends a gap before the icon's box at x - 28
    EXPECT_FLOAT_EQ(left_x1, FX - 28 - BTN_LABEL_GAP - (float)OGL_glyph_width('t'));
}

TEST_F(BtnFile, CharacterBufferForm)
{
    char file[CS_DIM], path[CS_DIM];
    strcpy(file, "a.acf");
    strcpy(path, "/p/a.acf");
    auto field = [&] { return BTN_select_file(FX, FY, file, path, 4, 998, ""); };
    // accepted: both buffers take the dialog's strings; an empty path stores
    // an empty buffer
    fake_dialog.accept = true;
    fake_dialog.name_out = "b.acf";
    fake_dialog.path_out = "";
    EXPECT_EQ(btn_click(FX - 17, FY, field), 1);
    EXPECT_EQ(fake_dialog.name_in, "a.acf");
    EXPECT_EQ(fake_dialog.path_in, "/p/a.acf");
    EXPECT_STREQ(file, "b.acf");
    EXPECT_STREQ(path, "");
    // cancelled: the buffers keep their text
    fake_dialog.accept = false;
    strcpy(path, "/p/b.acf");
    EXPECT_EQ(btn_click(FX - 17, FY, field), 1);
    EXPECT_STREQ(file, "b.acf");
    EXPECT_STREQ(path, "/p/b.acf");
}

TEST_F(BtnFile, OverlongPathFromTheDialogIsFatalInTheBufferForm)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char file[CS_DIM], path[CS_DIM];
    strcpy(file, "a");
    strcpy(path, "b");
    fake_dialog.accept = true;
    fake_dialog.name_out = "ok";
    fake_dialog.path_out = std::string(500, 'p');
    EXPECT_EXIT(
        {
            if (xer.is_open()) xer.close();
            btn_click(FX - 17, FY, [&] { return BTN_select_file(FX, FY, file, path, 4, 998, ""); });
        },
        ::testing::ExitedWithCode(ALERT_FATAL_EXIT_STATUS), "String too long!");
}

}  // namespace
