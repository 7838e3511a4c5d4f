// Driving a set-up window as the frame driver does: the window is opened by
// the simulator's own screen switch (its size and title from the window
// table), then drawn at a 1:1 interface origin (BTN_OX, BTN_OY) so that the
// widgets' feedback reads in window units. Each pass sets the input the way
// the window procedure and the main-loop pass leave it (btn_harness.h),
// draws the interface background and calls the window's routine once, and
// captures what it drew.
//
//   ASSERT_TRUE(scr_open(15));
//   scr_click(manage_wrn, 26, 407);          // one pass with a mouse-down
//   btn_frame f = scr_draw(manage_wrn);      // a pass with nothing new
//   f.text(403) ...
#pragma once

#include <string>

#include "platform/platform.h"
#include "screens/screens.h"
#include "sim/sim_screens.h"
#include "tests/platform/btn_harness.h"

// Every entry of the text table as "T<n>", so that a drawn text tells which
// entry it is (entries longer than 12 characters would be split in two).
inline void scr_texts()
{
    for (int i = 0; i < STL_TEXTS; i++) stl.text[i] = "T" + std::to_string(i);
}

// Opens window `win` through the screen switch, as the menu does, and
// moves its origin to the harness's. False without an OpenGL context.
inline bool scr_open(int win)
{
    if (!ogl_2d_setup()) return false;
    MACIBM_align_buffers();
    SIM_connect_screens();
    if (stl.text[0].empty()) scr_texts();
    MACIBM_startwind(win, "from APPLICATION_handlemenu");
    const float dx = mnw.win_dx, dy = mnw.win_dy;
    return btn_setup(dx, dy, win);
}

// One pass of the frame driver for an open window: the background, then
// the window's routine.
inline auto scr_pass(void (*routine)())
{
    return [routine] {
        OGL_plot_background();
        routine();
        return 0;
    };
}

// A pass in which the button goes down at (x, y), window units.
inline btn_frame scr_click(void (*routine)(), float x, float y)
{
    btn_pass_start();
    btn_mouse_down(x, y);
    return btn_capture(scr_pass(routine));
}

// A pass with the button held and the mouse at (x, y).
inline btn_frame scr_drag(void (*routine)(), float x, float y)
{
    btn_pass_start();
    btn_mouse_move(x, y);
    mnw.now_dragging = 1;
    return btn_capture(scr_pass(routine));
}

// A pass in which the button comes up at (x, y).
inline btn_frame scr_release(void (*routine)(), float x, float y)
{
    btn_pass_start();
    btn_mouse_up(x, y);
    return btn_capture(scr_pass(routine));
}

// A pass in which `keys` are typed, as btn_type types them.
inline btn_frame scr_type(void (*routine)(), const std::string& keys)
{
    btn_pass_start();
    for (char c : keys) btn_key(c);
    return btn_capture(scr_pass(routine));
}

// A pass with no new input.
inline btn_frame scr_draw(void (*routine)())
{
    btn_pass_start();
    return btn_capture(scr_pass(routine));
}

// The elements of a frame cut from the cell `e` of the interface image
// (check boxes, marks, tabs ...).
inline std::vector<btn_box> scr_cut(const btn_frame& f, const btn_elem& e)
{
    return f.cut_from(e.s1, e.s2, e.t1, e.t2);
}
