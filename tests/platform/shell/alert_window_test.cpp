// The alert window 996 once OpenGL runs: its loop of main-loop passes, the
// button and Return, the language chooser, the window it returns to, and
// alerts raised while it is open. Input reaches the passes the way a peer's
// packets do: through the program's part of the pass, right after the pump.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/ogl_feedback.h"
#include "tests/platform/test_support.h"

namespace {

// What each main-loop pass does to the input, by pass number.
std::vector<std::function<void()>> g_script;
int g_pass = 0;

void run_script()
{
    if (g_pass < (int)g_script.size() && g_script[g_pass]) g_script[g_pass]();
    g_pass++;
    if (g_pass > 50) g_done = 1;  // a runaway loop ends the test
}

// Window-relative mouse position and a click for this pass.
void click(float x, float y)
{
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = 1;
}

class AlertWindow : public ::testing::Test {
protected:
    // The platform's table as the case found it, put back after it.
    platform_imports_struct kept_imports_ = platform_imports;
    void SetUp() override
    {
        ASSERT_TRUE(ogl_2d_setup(1024, 768));
        MACIBM_align_buffers();
        // the boxes are drawn as with no interface image, whatever an
        // earlier case of this process uploaded there
        const GLuint interface_tex = 468;
        glDeleteTextures(1, &interface_tex);
        OGL_bind(-1, 0);
        g_OGL_inited = 1;
        have_done_first_update = 1;
        platform_imports.pass_begin = run_script;
        g_script.clear();
        g_pass = 0;
        g_done = 0;
        return_hit = 0;
        stl.text[600] = "Attention";
        stl.text[602] = "OK";
        mnw.lang = 0;
        MACIBM_startwind(0, "test");
    }
    void TearDown() override
    {
        g_OGL_inited = 0;
        platform_imports = kept_imports_;
        g_done = 0;
        return_hit = 0;
        MACIBM_startwind(0, "test");
    }
};

TEST_F(AlertWindow, ReturnDismissesAndGivesTheMouseBack)
{
    mnw.mx = 123;
    mnw.my = 45;
    g_script = {nullptr, [] {
                    EXPECT_EQ(mnw.top_win, ALERT_WINDOW);
                    mnw.mx = 300;
                    mnw.my = 10;
                    return_hit = 1;
                }};
    __MACIBM_alert(0, "one", "two", "", "", ALERT_MESSAGE, "t", 1);
    EXPECT_EQ(g_pass, 2);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(mnw.mx, 123);
    EXPECT_EQ(mnw.my, 45);
    EXPECT_EQ(return_hit, 0);
    EXPECT_EQ(g_done, 0);
}

TEST_F(AlertWindow, ButtonDismissesToTheWindowNamed)
{
    // the window is 400 x 220 centred: origin (312, 274); the button at (200, 18)
    g_script = {[] {
        EXPECT_EQ(mnw.win_x, 312);
        EXPECT_EQ(mnw.win_y, 274);
        EXPECT_EQ(mnw.win_dx, 400);
        EXPECT_EQ(mnw.win_dy, 220);
        EXPECT_EQ(stl.win_name, "Attention");
        click(200 + 8, 18 + 10);
    }};
    __MACIBM_alert(5, "x", "", "", "", 14, "t", 1);
    EXPECT_EQ(g_pass, 1);
    EXPECT_EQ(mnw.top_win, 5);
    // a click beside the button does nothing
    g_script = {[] { click(200, 29); }, [] { click(20, 100); }, [] { return_hit = 1; }};
    g_pass = 0;
    __MACIBM_alert(0, "x", "", "", "", ALERT_MESSAGE, "t", 1);
    EXPECT_EQ(g_pass, 3);
    EXPECT_EQ(mnw.top_win, 0);
}

// The pointer rests where the alert's button comes up (a notice after a
// click at that spot): a press there, with no move before it, dismisses it.
TEST_F(AlertWindow, ButtonTakesAClickUnderARestingPointer)
{
    HOST_set_window_proc(IBM_handlewin);
    const float scale = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
    // the button's middle: window origin (312, 274) plus (208, 28)
    const int px = (int)((312.0f + 208.0f + mnw.x_off) * scale);
    const int py = (int)((float)mnw.y_res_now - (274.0f + 28.0f) * scale);
    ASSERT_TRUE(HOST_push_mouse_move(px, py));
    MACIBM_event_proc();
    g_script = {[&] {
                    HOST_push_mouse_button(1, 1, px, py, 1);
                    HOST_push_mouse_button(0, 1, px, py, 1);
                },
                nullptr, nullptr, nullptr, [] { return_hit = 1; }};
    g_pass = 0;
    __MACIBM_alert(0, "x", "", "", "", ALERT_MESSAGE, "t", 1);
    EXPECT_EQ(g_pass, 2) << "taken in the pass after the press, not by the later Return";
    EXPECT_EQ(mnw.top_win, 0);
    HOST_set_window_proc(nullptr);
}

// Over the flying screen a message keeps the frame it interrupts behind
// its box; over any other screen the box stands on the interface's colour.
// Inside, the box looks alike over both: its lines never lie on the world.
TEST_F(AlertWindow, WhatLiesBehindTheBox)
{
    const float world[3] = {0.2f, 0.6f, 0.3f};
    const struct {
        const char* what;
        int over;
        bool shows_world;
    } rows[] = {{"over the flying screen", 0, true}, {"over a setup screen", 5, false}};
    // a spot inside the box, right of its line and above its button, for each row
    std::vector<std::vector<int>> inside_seen;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        MACIBM_startwind(r.over, "test");
        glClearColor(world[0], world[1], world[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // a corner of the window and a spot just left of the box, at its height
        unsigned char corner[3] = {}, beside[3] = {}, inside[3] = {};
        g_script = {[&] {
            glReadBuffer(GL_BACK);
            glReadPixels(4, 4, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, corner);
            glReadPixels(250, 384, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, beside);
            glReadPixels(612, 384, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, inside);
            return_hit = 1;
        }};
        g_pass = 0;
        __MACIBM_alert(r.over, "x", "", "", "", ALERT_MESSAGE, "t", 1);
        for (int k = 0; k < 3; k++) {
            const float want = r.shows_world ? world[k] : col_rgb[28][k];
            EXPECT_NEAR(corner[k], want * 255.0f, 2.0f) << "channel " << k;
            EXPECT_NEAR(beside[k], want * 255.0f, 2.0f) << "channel " << k;
        }
        inside_seen.push_back({inside[0], inside[1], inside[2]});
        EXPECT_FALSE(std::abs(inside[0] - world[0] * 255.0f) <= 2.0f && std::abs(inside[1] - world[1] * 255.0f) <= 2.0f &&
                     std::abs(inside[2] - world[2] * 255.0f) <= 2.0f)
            << "the world shows through the box";
    }
    EXPECT_EQ(inside_seen[0], inside_seen[1]);
    MACIBM_startwind(0, "test");
}

TEST_F(AlertWindow, LanguageChooserSetsLang)
{
    // radio buttons at x 175, y 180 (English) ... 60 (Portuguese)
    g_script = {[] {
                    EXPECT_EQ(stl.win_name, "Language:");
                    click(175, 140 + 4);  // German
                },
                [] { EXPECT_EQ(mnw.lang, 2); },
                [] { click(200, 18); }};  // Accept
    __MACIBM_alert(-1, "", "", "", "", ALERT_LANGUAGE, "t", 1);
    EXPECT_EQ(mnw.lang, 2);
    EXPECT_EQ(g_pass, 3);
    EXPECT_EQ(mnw.top_win, -1);

    g_script = {[] { click(175, 60); }, [] { return_hit = 1; }};
    g_pass = 0;
    __MACIBM_alert(0, "", "", "", "", ALERT_LANGUAGE, "t", 1);
    EXPECT_EQ(mnw.lang, 6);
}

TEST_F(AlertWindow, WhatTheWindowShows)
{
    g_script = {[] { return_hit = 1; }};
    // the message: the four lines (wrapped to 380) at 185, 145, 105 and 65
    const auto msg = fb_capture([] {
        __MACIBM_alert(0, "abc", "", "de", "f", ALERT_MESSAGE, "t", 1);
    });
    int at[4] = {0, 0, 0, 0};
    for (const fb_prim& p : msg) {
        float y0 = 1e9f, y1 = -1e9f;
        for (const fb_vertex& v : p.v) {
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        if (std::fabs(y1 - y0 - 11.0f) > 0.01f) continue;
        for (int i = 0; i < 4; i++)
            if (std::fabs(y0 - (274 + 185 - 40 * i - 2)) < 0.01f) at[i]++;
    }
    // the same count of polygons for every glyph (two turns were drawn, and a
    // quad may come back as two triangles)
    const int k = at[3];
    EXPECT_GT(k, 0);
    EXPECT_EQ(at[0], 3 * k);
    EXPECT_EQ(at[1], 0);
    EXPECT_EQ(at[2], 2 * k);

    // the language chooser: seven radio boxes in a column at x 175
    g_script = {[] { return_hit = 1; }};
    g_pass = 0;
    const auto lang = fb_capture([] { __MACIBM_alert(0, "", "", "", "", ALERT_LANGUAGE, "t", 1); });
    std::vector<float> box_y;
    for (const fb_prim& p : lang) {
        float s0 = 1e9f, t0 = 1e9f, x0 = 1e9f, y0 = 1e9f;
        for (const fb_vertex& v : p.v) {
            s0 = std::min(s0, v.s * 512);
            t0 = std::min(t0, v.t * 512);
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
        }
        if (std::fabs(s0 - 83) < 1e-3 && std::fabs(t0 - 123) < 1e-3) {
            EXPECT_NEAR(x0, 312 + 175 - 9, 0.01);
            const float y = (float)std::lround(y0);
            if ((box_y.empty() || box_y.back() != y) && box_y.size() < 7) box_y.push_back(y);
        }
    }
    const std::vector<float> want = {274 + 180 + 4 - 9, 274 + 160 + 4 - 9, 274 + 140 + 4 - 9,
                                     274 + 120 + 4 - 9, 274 + 100 + 4 - 9, 274 + 80 + 4 - 9,
                                     274 + 60 + 4 - 9};
    EXPECT_EQ(box_y, want);
}

// The window's pixels as the first pass left them.
std::vector<unsigned char> g_shown;
void grab_shown()
{
    g_shown.assign(1024 * 768 * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, g_shown.data());
    return_hit = 1;
}

std::vector<unsigned char> shown_with(const std::string lines[4])
{
    g_script = {grab_shown};
    g_pass = 0;
    __MACIBM_alert(0, lines[0], lines[1], lines[2], lines[3], ALERT_MESSAGE, "t", 1);
    return g_shown;
}

// A line too long for the box, a path without a blank in it above all (the
// refusal of a too-long string shows one), is broken into rows that stay
// inside the box, above its button: every pixel the text changes lies in
// the window, the rows reach down to the last line's place.
TEST_F(AlertWindow, LongLinesAreWrappedInsideTheBox)
{
    const std::string blank[4] = {"", "", "", ""};
    const std::vector<unsigned char> empty = shown_with(blank);
    struct message {
        const char* what;
        std::string lines[4];
    };
    const message messages[] = {
        {"a string too long",
         {"String too long!", "I can not repeat this entire string or I will overflow the alert procedure!",
          "Here is the first part of the string, though:", "/home/pilot/Aviora/" + std::string(480, 'W')}},
        {"four long lines",
         {std::string(300, 'M'), std::string(300, 'M'), std::string(300, 'M'), std::string(300, 'M')}},
        {"words", {"", "", "", std::string(60, ' ') + "a few words that run on well past the edge of the box at its right"}},
    };
    const int x0 = 312, x1 = 312 + 400, y0 = 274, y1 = 274 + 220;
    for (const message& m : messages) {
        SCOPED_TRACE(m.what);
        const std::vector<unsigned char> shown = shown_with(m.lines);
        ASSERT_EQ(shown.size(), empty.size());
        int changed = 0, outside = 0, low = 1024;
        for (int y = 0; y < 768; y++)
            for (int x = 0; x < 1024; x++) {
                const size_t at = ((size_t)y * 1024 + x) * 3;
                if (shown[at] == empty[at] && shown[at + 1] == empty[at + 1] && shown[at + 2] == empty[at + 2]) continue;
                changed++;
                if (x < x0 + 5 || x >= x1 - 5 || y < y0 + 30 || y >= y1) outside++;
                low = std::min(low, y - y0);
            }
        EXPECT_GT(changed, 0);
        EXPECT_EQ(outside, 0) << "text drawn past the box's edge";
        if (m.lines[3].size() > 400) {
            EXPECT_LT(low, 65) << "the last line's rows are not all shown";
        }
    }
}

TEST_F(AlertWindow, AlertsRaisedInsideTheLoopAreDropped)
{
    static bool returned = false;
    returned = false;
    g_script = {[] {
                    __MACIBM_alert(0, "inner", "", "", "", ALERT_MESSAGE, "t", 2);
                    returned = true;
                },
                [] { return_hit = 1; }};
    __MACIBM_alert(0, "outer", "", "", "", ALERT_MESSAGE, "t", 1);
    EXPECT_TRUE(returned);
    EXPECT_EQ(g_pass, 2);
    EXPECT_EQ(mnw.top_win, 0);
}

TEST_F(AlertWindow, ClosingTheProgramEndsTheAlert)
{
    g_script = {[] { g_done = 1; }};
    __MACIBM_alert(0, "x", "", "", "", ALERT_MESSAGE, "t", 1);
    EXPECT_EQ(g_pass, 1);
    EXPECT_EQ(mnw.top_win, 0);
}

// A message raised while the program ends (a save at quit that failed) with
// the window still up waits there for its answer: the request to end that is
// under way does not answer it, the button, Return or a new request to end
// (the window closed again) does; the end then goes on and the message is in
// the error log too.
TEST_F(AlertWindow, AMessageWhileEndingWaitsForItsAnswer)
{
    const struct {
        const char* how;
        std::function<void()> answer;
    } cases[] = {
        {"Return", [] { return_hit = 1; }},
        {"button", [] { click(mnw.win_dx / 2.0f, 18.0f); }},
        {"closed again", [] { g_done = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (xer.is_open()) xer.close();
        std::remove("Error.out");
        g_pass = 0;
        int shown = 0;
        g_script.assign(6, [&] { shown += mnw.top_win == ALERT_WINDOW; });
        g_script[5] = c.answer;
        g_done = 1;
        __MACIBM_alert(0, "I could not save this file:", "/x/settings.prf", "", "", ALERT_MESSAGE, "t", 1);
        EXPECT_EQ(shown, 5) << "the message did not wait";
        EXPECT_EQ(g_pass, 6);
        EXPECT_EQ(g_done, 1) << "the end goes on";
        EXPECT_NE(mnw.top_win, ALERT_WINDOW);
        EXPECT_LOG_BEGINS("While ending: I could not save this file: /x/settings.prf\n");
    }
    g_done = 0;
}

// A fatal alert in the window, dismissed by Return in the second pass.
void fatal_in_window()
{
    if (xer.is_open()) xer.close();
    g_script = {nullptr, [] { return_hit = 1; }};
    __MACIBM_alert(0, "broken", "", "", "four", ALERT_FATAL, "hl_here", 31);
}

TEST_F(AlertWindow, FatalInTheWindowEndsAfterTheButton)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::remove("Error.out");
    EXPECT_EXIT(fatal_in_window(), testing::ExitedWithCode(3), "");
    EXPECT_LOG_BEGINS("file: hl_here, line: 31\nbroken\n\n\nfour\n");
}

}  // namespace
