// Screen switching as the platform does it for every program: the modal
// windows' frames, full-screen frames, the per-screen input state, the
// background buffer and texture, the program's hooks, and the close boxes.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ogl_feedback.h"

namespace {

struct hook_call {
    int old_win, new_win, top_win_then;
    std::string from;
};
std::vector<hook_call> g_calls;

class Screens : public ::testing::Test {
protected:
    // The platform's table as the case found it, put back after it.
    platform_imports_struct kept_imports_ = platform_imports;
    void SetUp() override
    {
        ASSERT_TRUE(ogl_2d_setup(1024, 768));
        MACIBM_align_buffers();
        CON_init_tables();
        display_companion = 0;
        g_calls.clear();
        stl.text[600] = "Alert";
        stl.text[601] = "File";
        stl.win_name = "before";
        MACIBM_startwind(0, "test");
    }
    void TearDown() override
    {
        display_companion = 0;
        platform_imports = kept_imports_;
        gl_test_context(1024, 768);
        MACIBM_startwind(0, "test");
    }
};

TEST_F(Screens, ModalWindowsAreCentredOnTheInterface)
{
    struct {
        int win;
        const char* title;
        float dx, dy, x, y;
    } cases[] = {
        {996, "Alert", 400, 220, 312, 274},
        {997, "File", 300, 166, 362, 301},
        {998, "File", 341, 484, 342, 142},  // 341.5 rounded up
        {999, "File", 341, 484, 342, 142},
    };
    for (int companion : {0, 1}) {
        display_companion = companion;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.win << " companion " << companion);
            MACIBM_startwind(c.win, "test");
            EXPECT_EQ(mnw.top_win, c.win);
            EXPECT_EQ(stl.win_name, c.title);
            EXPECT_EQ(mnw.win_dx, c.dx);
            EXPECT_EQ(mnw.win_dy, c.dy);
            EXPECT_EQ(mnw.win_x, c.x);
            EXPECT_EQ(mnw.win_y, c.y);
        }
    }
}

TEST_F(Screens, FullScreenFramesKeepTheTitle)
{
    struct {
        int w, h, companion, win;
        float x, y;
    } cases[] = {
        {1024, 768, 0, 0, 0, 0},
        {1024, 768, 0, 5, 0, 0},   // no program frame: full screen
        {1280, 1024, 0, 0, 0, 0},  // centring gives -128, -128: raised to 0
        {1280, 1024, 0, -1, 0, 0},
        {1280, 1024, 1, 0, -128, 0},  // the companion programs raise only y
        {1152, 864, 1, 7, -64, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " win " << c.win);
        ASSERT_TRUE(gl_test_context(c.w, c.h));
        display_companion = c.companion;
        stl.win_name = "kept";
        MACIBM_startwind(c.win, "test");
        EXPECT_EQ(mnw.win_dx, (float)c.w);
        EXPECT_EQ(mnw.win_dy, (float)c.h);
        EXPECT_EQ(mnw.win_x, c.x);
        EXPECT_EQ(mnw.win_y, c.y);
        EXPECT_EQ(stl.win_name, "kept");
    }
}

TEST_F(Screens, SwitchingClearsThePerScreenInputState)
{
    for (int win : {0, 5, 996, 0}) {
        mnw.entry_field = 3;
        mnw.menu_up = 7;
        mnw.now_dragging = 1;
        mnw.mouse_clicked = 1;
        mnw.mouse_is_joy = 1;
        mnw.menux1[MNW_POPUP_MENU] = 10;
        mnw.menuy1[MNW_POPUP_MENU] = 20;
        mnw.menux2[MNW_POPUP_MENU] = 30;
        mnw.menuy2[MNW_POPUP_MENU] = 40;
        mnw.menux1[3] = 55;
        mnw.paused = 1;
        plot_init_lights = 0;
        MACIBM_startwind(win, "test");
        EXPECT_EQ(mnw.entry_field, -1);
        EXPECT_EQ(mnw.menu_up, -1);
        EXPECT_EQ(mnw.now_dragging, 0);
        EXPECT_EQ(mnw.mouse_clicked, 0);
        EXPECT_EQ(mnw.mouse_is_joy, 0);
        EXPECT_EQ(mnw.menux1[MNW_POPUP_MENU], -1);
        EXPECT_EQ(mnw.menuy1[MNW_POPUP_MENU], -1);
        EXPECT_EQ(mnw.menux2[MNW_POPUP_MENU], -1);
        EXPECT_EQ(mnw.menuy2[MNW_POPUP_MENU], -1);
        EXPECT_EQ(mnw.menux1[3], 55);  // other menus keep their layout
        EXPECT_EQ(mnw.paused, 1);      // a plain switch does not unpause
        EXPECT_EQ(plot_init_lights, 1);
    }
}

TEST_F(Screens, ProgramHooksRunBeforeTheFrameIsSized)
{
    platform_imports.startwind = [](int o, int n, const std::string& from) {
        g_calls.push_back({o, n, mnw.top_win, from});
    };
    platform_imports.screen_frame = [](int win, std::string* title, float* dx, float* dy) {
        if (win != 8) return 0;
        *title = "Eight";
        *dx = 810;
        *dy = 410;
        return 1;
    };
    MACIBM_startwind(8, "select airport from the list");
    MACIBM_startwind(996, "from alert open");
    MACIBM_startwind(8, "from alert close");
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0].old_win, 0);
    EXPECT_EQ(g_calls[0].new_win, 8);
    EXPECT_EQ(g_calls[0].top_win_then, 0);
    EXPECT_EQ(g_calls[0].from, "select airport from the list");
    EXPECT_EQ(g_calls[1].old_win, 8);
    EXPECT_EQ(g_calls[1].new_win, 996);
    EXPECT_EQ(g_calls[2].old_win, 996);
    EXPECT_EQ(stl.win_name, "Eight");
    EXPECT_EQ(mnw.win_x, 107);
    EXPECT_EQ(mnw.win_y, 179);
    // the modal windows are the platform's whatever the program says
    platform_imports.screen_frame = [](int, std::string* title, float* dx, float* dy) {
        *title = "wrong";
        *dx = *dy = 1;
        return 1;
    };
    MACIBM_startwind(996, "test");
    EXPECT_EQ(stl.win_name, "Alert");
    EXPECT_EQ(mnw.win_dx, 400);
}

// Reads back the background texture's texel (x, y).
void back_texel(int x, int y, unsigned char rgba[4])
{
    static std::vector<unsigned char> img(1024 * 1024 * 4);
    glBindTexture(GL_TEXTURE_2D, 480);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    for (int k = 0; k < 4; k++) rgba[k] = img[(y * 1024 + x) * 4 + k];
    num_texes = -1;  // the texture binding changed behind the state cache
}

TEST_F(Screens, BackgroundIsTheInterfaceColourOrTheCockpitPanel)
{
    OGL_assigncolor(28, 0.2f, 0.4f, 0.6f);
    const unsigned char want[4] = {(unsigned char)(0.2f * 255), (unsigned char)(0.4f * 255),
                                   (unsigned char)(0.6f * 255), 255};
    // a set-up screen: the buffer filled everywhere, then uploaded
    std::fill(scratch_array, scratch_array + SCRATCH_BYTES, 7);
    MACIBM_startwind(5, "test");
    for (int i : {0, 4 * 1024 * 512 + 4 * 300, SCRATCH_BYTES - 4})
        for (int k = 0; k < 4; k++) EXPECT_EQ(scratch_array[i + k], want[k]) << i;
    unsigned char t[4];
    back_texel(1000, 1000, t);
    for (int k = 0; k < 4; k++) EXPECT_EQ(t[k], want[k]);
    EXPECT_EQ(ren.tex_dx_tot[480], 1024);
    EXPECT_EQ(ren.tex_dy_tot[480], 1024);

    // the simulator's main screen: the panel image of the view, untouched buffer
    ren.view_type_act = 1508;  // view index 2
    for (int i = 0; i < SCRATCH_BYTES; i += 4) {
        cockpit_array[2][i] = 10;
        cockpit_array[2][i + 1] = 20;
        cockpit_array[2][i + 2] = 30;
        cockpit_array[2][i + 3] = 255;
    }
    mnw.look_up_CTR[2] = 42;
    mnw.look_up_mode = 0;
    std::fill(scratch_array, scratch_array + SCRATCH_BYTES, 7);
    MACIBM_startwind(0, "test");
    EXPECT_EQ(scratch_array[100], 7);
    back_texel(5, 5, t);
    EXPECT_EQ(t[0], 10);
    EXPECT_EQ(t[1], 20);
    EXPECT_EQ(t[2], 30);
    EXPECT_EQ(mnw.look_up_mode, 1);
    EXPECT_EQ(mnw.look_up, 42);

    // the companion programs: the buffer on screen 0 too, the head position alone
    display_companion = 1;
    mnw.look_up = 3;
    mnw.look_up_mode = 0;
    MACIBM_startwind(0, "test");
    EXPECT_EQ(scratch_array[100], want[0]);
    back_texel(5, 5, t);
    EXPECT_EQ(t[0], want[0]);
    EXPECT_EQ(mnw.look_up, 3);
    EXPECT_EQ(mnw.look_up_mode, 0);
    ren.view_type_act = 0;
}

TEST_F(Screens, CloseBoxesAndReturnCloseSetUpWindows)
{
    // a set-up window of 400 x 300 (program frame)
    platform_imports.screen_frame = [](int win, std::string* title, float* dx, float* dy) {
        if (win < 2 || win > 24) return 0;
        *title = "Set-up";
        *dx = 400;
        *dy = 300;
        return 1;
    };
    struct {
        int win;
        float mx, my;
        int enter;
        int closed;
    } cases[] = {
        {5, 0, 280, 0, 1},    // left box, lower-left corner
        {5, 25, 300, 0, 1},   // left box, upper-right corner
        {5, 26, 300, 0, 0},   // just right of it
        {5, 12, 279, 0, 0},   // just below
        {5, 375, 290, 0, 1},  // right box
        {5, 400, 280, 0, 1},
        {5, 374, 290, 0, 0},
        {5, 200, 100, 1, 1},  // Return closes wherever the mouse is
        {5, 200, 100, 0, 0},
        {24, 0, 300, 0, 1},
        {996, 0, 220, 0, 0},  // modal windows have no close boxes
        {997, 0, 166, 1, 0},
        {999, 0, 484, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.win << " at " << c.mx << "," << c.my);
        MACIBM_startwind(c.win, "test");
        mnw.mx = c.mx;
        mnw.my = c.my;
        mnw.mouse_clicked = 1;
        EXPECT_EQ(MACIBM_close_box_click(c.enter), c.closed);
        EXPECT_EQ(mnw.top_win, c.closed ? 0 : c.win);
        if (c.closed) {
            EXPECT_EQ(mnw.mouse_clicked, 0);
        }
    }
    // the main screen: every click goes on to the menu bar
    MACIBM_startwind(0, "test");
    mnw.mx = 0;
    mnw.my = 768;
    EXPECT_EQ(MACIBM_close_box_click(1), 0);

    // an instructor station goes back to its map screen 19, except from 19
    platform_imports.instructor = [] { return 1; };
    MACIBM_startwind(7, "test");
    EXPECT_EQ(MACIBM_close_box_click(1), 1);
    EXPECT_EQ(mnw.top_win, 19);
    EXPECT_EQ(MACIBM_close_box_click(1), 1);
    EXPECT_EQ(mnw.top_win, 0);
}

TEST_F(Screens, ClosingDrawsTheBoxesPressedFirst)
{
    platform_imports.screen_frame = [](int win, std::string* title, float* dx, float* dy) {
        if (win != 5) return 0;
        *title = "Set-up";
        *dx = 572;
        *dy = 268;
        return 1;
    };
    MACIBM_startwind(5, "test");
    const auto prims = fb_capture([] { MACIBM_close_box_click(1); });
    // the first quads drawn are the two pressed close boxes at the window's
    // top corners (origin 226, 250)
    ASSERT_GE(prims.size(), 2u);
    float x0 = 1e9f, t0 = 1e9f, y0 = 1e9f;
    for (const fb_vertex& v : prims[0].v) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        t0 = std::min(t0, v.t * 512);
    }
    EXPECT_NEAR(x0, 226 + 7, 0.01);
    EXPECT_NEAR(y0, 250 + 268 - 19, 0.01);
    EXPECT_NEAR(t0, 197, 0.01);
    EXPECT_EQ(mnw.top_win, 0);
}

}  // namespace
