// The editors' save-changes question run as the programs run it: its own
// window and its loop of main-loop passes, the pointer moved and pressed
// through the window messages, one step a pass.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/platform.h"
#include "tests/platform/app_stubs.h"
#include "tests/platform/gl_env.h"
#include "tests/platform/ogl_feedback.h"

namespace save_prompt_test {

namespace {

double g_now = 2000.0;
double fake_clock() { return g_now; }

// What the test does in each pass, after its messages are pumped: a press
// at a place of the prompt window (window-relative, y up), nothing, or the
// program told to close.
struct step {
    enum { PRESS,
           IDLE,
           CLOSE } what;
    float x, y;
};
std::deque<step> g_steps;
int g_passes = 0;
std::vector<int> g_windows;  // the top screen seen in every pass
float g_win_dx = 0.0f, g_win_dy = 0.0f;

void press(float x, float y)
{
    const float px = (mnw.win_x + x + mnw.x_off) * mnw.xy_scale;
    const float py = (float)mnw.y_res_now - (mnw.win_y + y) * mnw.xy_scale;
    const int64_t at = (int64_t(py) << 16) | int64_t(px);
    HOST_post_message(HOST_WM_MOUSEMOVE, 0, at);
    HOST_post_message(HOST_WM_LBUTTONDOWN, 0, at);
    HOST_post_message(HOST_WM_LBUTTONUP, 0, at);
}

// Runs in every pass (the platform calls it after pumping the messages).
void next_step()
{
    g_now += 0.02;
    g_passes++;
    g_windows.push_back(mnw.top_win);
    g_win_dx = mnw.win_dx;
    g_win_dy = mnw.win_dy;
    if (g_passes > 200) {  // a prompt that never answers
        g_done = 1;
        return;
    }
    if (g_steps.empty()) return;
    const step s = g_steps.front();
    g_steps.pop_front();
    if (s.what == step::PRESS) press(s.x, s.y);
    if (s.what == step::CLOSE) g_done = 1;
}

class SavePrompt : public ::testing::Test {
protected:
    // The platform's table as the case found it, put back after it.
    platform_imports_struct kept_imports_ = platform_imports;
    void SetUp() override
    {
        ASSERT_TRUE(ogl_2d_setup());
        MACIBM_align_buffers();
        HOST_set_window_proc(IBM_handlewin);
        HOST_msg m;
        while (HOST_peek_message(&m)) HOST_dispatch_message(&m);
        platform_imports.time_source = fake_clock;
        platform_imports.pass_begin = next_step;
        app_stubs_reset();
        have_done_first_update = 1;
        g_done = 0;
        mnw.top_win = 0;
        mnw.menu_up = -1;
        mnw.prd_FM = mnw.prd_UI = 0.02f;
        mnw.x_off = 0.0f;
        mnw.xy_scale = 1.0f;
        for (int k = 0; k < 5; k++) saved_[k] = stl.text[607 + k];
        stl.text[607] = "Save";
        stl.text[608] = "Discard";
        stl.text[609] = "Cancel";
        stl.text[610] = "Save the changes to";
        stl.text[611] = "?";
        g_steps.clear();
        g_passes = 0;
        g_windows.clear();
    }
    void TearDown() override
    {
        for (int k = 0; k < 5; k++) stl.text[607 + k] = saved_[k];
        platform_imports = kept_imports_;
        app_stubs_reset();
        HOST_set_window_proc(nullptr);
        g_done = 0;
        mnw.top_win = 0;
    }
    std::string saved_[5];
};

// The buttons: Save (80, 60), Discard (80, 25), Cancel (300 - 80, 25).
TEST_F(SavePrompt, EachButtonAnswersAndTheScreenBeforeComesBack)
{
    const struct {
        const char* what;
        int can_cancel;
        std::vector<step> steps;
        int answer;
        int passes;  // passes run before the answer
    } cases[] = {
        {"save", 1, {{step::IDLE, 0, 0}, {step::PRESS, 80, 60}}, 1, 3},
        {"discard", 1, {{step::PRESS, 80, 25}}, 2, 2},
        {"cancel", 1, {{step::PRESS, 220, 25}}, 3, 2},
        // without a cancel its place is dead; the prompt waits for an answer
        {"no cancel", 0, {{step::PRESS, 220, 25}, {step::IDLE, 0, 0}, {step::PRESS, 80, 25}}, 2, 4},
        // a press beside the buttons, then the edge of Save's bar (the first
        // click's release has a pass of its own before the second press)
        {"beside", 1, {{step::PRESS, 150, 100}, {step::PRESS, 80, 69}}, 1, 4},
        // the program closing while the prompt is up: nothing saved on a guess
        {"closing", 0, {{step::CLOSE, 0, 0}}, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_steps.assign(c.steps.begin(), c.steps.end());
        g_passes = 0;
        g_windows.clear();
        g_done = 0;
        mnw.top_win = 5;
        EXPECT_EQ(MACIBM_nuke_alert("tile.env", c.can_cancel), c.answer);
        EXPECT_EQ(g_passes, c.passes);
        for (int w : g_windows) EXPECT_EQ(w, 997) << "the prompt's own window while it asks";
        EXPECT_EQ(g_win_dx, 300.0f);
        EXPECT_EQ(g_win_dy, 166.0f);
        EXPECT_EQ(mnw.top_win, 0) << "the editor's screen again";
        EXPECT_EQ(g_app_updates, 0) << "the editor's frame waits while the prompt is up";
    }
    g_done = 0;
}

TEST_F(SavePrompt, ACancelButtonIsDrawnOnlyWhenOffered)
{
    // Two passes each, answered by Save; the offer of a cancel adds its bar
    // and label.
    size_t prims[2];
    for (int can_cancel = 0; can_cancel < 2; can_cancel++) {
        g_steps = {{step::PRESS, 80, 60}};
        g_passes = 0;
        const std::vector<fb_prim> p =
            fb_capture([&] { EXPECT_EQ(MACIBM_nuke_alert("a.env", can_cancel), 1); });
        EXPECT_EQ(g_passes, 2);
        prims[can_cancel] = p.size();
    }
    EXPECT_GT(prims[0], 0u);
    EXPECT_GT(prims[1], prims[0]);
}

}  // namespace

}  // namespace save_prompt_test
