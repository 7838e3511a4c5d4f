// Push buttons, check boxes and radio buttons: hit boxes, the menu gate,
// what a click stores, and what is drawn.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/ogl_feedback.h"

namespace {

class BtnButton : public ::testing::Test {
 protected:
  void SetUp() override {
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
  void TearDown() override {
    mnw.mouse_clicked = 0;
    mnw.menu_up = -1;
  }
  void mouse(float x, float y, int clicked) {
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = clicked;
  }
};

// Texel rows the quads of a capture take, from their lowest t.
std::vector<int> t_rows(const std::vector<fb_prim>& prims) {
  std::vector<int> rows;
  for (const fb_prim& p : prims) {
    float t = 1e9f;
    for (const fb_vertex& v : p.v) t = std::min(t, v.t * 512.0f);
    rows.push_back((int)std::lround(t));
  }
  return rows;
}

TEST_F(BtnButton, PushButtonHitBoxAndMenuGate) {
  const std::string label = "Accept";
  const float half = (str_dx(label) + 21) / 2;
  struct {
    float dx, dy;
    int menu_up;
    int clicked;
    int result;
  } cases[] = {
      {0, 0, -1, 1, 1},
      {0, 10, -1, 1, 1},     // hit box 20 high
      {0, -10, -1, 1, 1},
      {0, 11, -1, 1, 0},     // on the drawn bar, outside the hit box
      {half, 0, -1, 1, 1},   // unrounded half width
      {-half, 0, -1, 1, 1},
      {half + 0.5f, 0, -1, 1, 0},
      {0, 0, 3, 1, 0},       // a menu is down
      {0, 0, 1519, 1, 0},
      {0, 0, -1, 0, 0},      // no click
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " menu " << c.menu_up);
    mnw.menu_up = c.menu_up;
    mouse(300 + c.dx, 200 + c.dy, c.clicked);
    EXPECT_EQ(BTN_action(300, 200, 0, 0, label), c.result);
  }
}

TEST_F(BtnButton, PushButtonPressedLook) {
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

TEST_F(BtnButton, CheckBoxTogglesAndShowsItsMark) {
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

TEST_F(BtnButton, CheckBoxEdgesHelpAndMenuGate) {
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

TEST_F(BtnButton, RadioButtonsStoreTheirTarget) {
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

TEST_F(BtnButton, OverlappingWidgetsBothTakeOneClick) {
  int a = 0, b = 0;
  mouse(100, 100, 1);
  EXPECT_EQ(BTN_bool(100, 100, &a, "", 0), 1);
  EXPECT_EQ(BTN_bool(104, 102, &b, "", 0), 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(mnw.mouse_clicked, 1);
}

}  // namespace
