// One pass of the main loop: messages, clocks, rate flags and frame periods,
// the program's frame, then menus, help box and cursor over it.
#include "platform/shell/shell.h"

#include <cmath>
#include <csignal>
#include <cstdlib>

#include "platform/widgets/widgets.h"
#include "platform/gl/gl.h"
#include "platform/hl_types.h"
#include "platform/hl_util.h"
#include "platform/host/host.h"


namespace {

// The stepped clock of a whole-program run under test: one step a pass.
double step_clock_step = 0.0;
long step_clock_passes = 0;
double step_clock() { return double(++step_clock_passes) * step_clock_step; }

}  // namespace

void MACIBM_time_source_from_env()
{
    const char* env = std::getenv("AVIORA_FRAME_STEP");
    if (env == nullptr) return;
    char* tail = nullptr;
    const float step = std::strtof(env, &tail);
    if (tail == env || *tail != '\0' || !(step >= 0.001f && step <= 1.0f)) return;
    step_clock_step = (double)step;
    step_clock_passes = 0;
    platform_imports.time_source = step_clock;
}

// Set by the SIGINT/SIGTERM handler of the start-up (shell_init.cpp).
extern volatile std::sig_atomic_t hl_quit_signal;

namespace {

// Rate flags: the flag of mnw and its period in seconds.
struct rate_flag {
    int mnw_struct::*flag;
    float period;
};

const rate_flag rate_flags[] = {
    {&mnw_struct::puff01, 10.0f},
    {&mnw_struct::puff02, 5.0f},
    {&mnw_struct::puff05, 2.0f},
    {&mnw_struct::puff1, 1.0f},
    {&mnw_struct::puff2, 0.5f},
    {&mnw_struct::puff5, 0.2f},
    {&mnw_struct::puff10, 0.1f},
    {&mnw_struct::puff20, 0.05f},
    {&mnw_struct::puff40, 0.025f},
};
constexpr int rate_flag_count = sizeof rate_flags / sizeof rate_flags[0];

// The pass's real time in double, of which mnw.real_time is the float copy:
// periods and flag stamps are differences of it, so a frame of 0.02 s reads
// 0.02 s however long the program has run (a float of the run time steps by
// milliseconds after hours, by a quarter second after a month).
double real_now = 0.0;
// The copy the loop last wrote: a writer of mnw.real_time from outside (a
// plug-in's data reference, a test) sets the clock the flags run on, as it
// did when the field was the only clock.
float real_now_copy = 0.0f;

// Real time at which each rate flag last fired.
double ot[rate_flag_count];

bool start_time_set = false;
double start_time = 0.0;
long cntr_FM = 0;
long cntr_UI = 0;
double last_time_FM = 0.0;
double last_time_UI = 0.0;
double time1 = 0.0;
double time2 = 0.0;
// The mouse position the previous pass saw.
float prev_mx = 999.0f;
float prev_my = 999.0f;
int OS_mouse_showing = 1;

// Windows that run their own modal loops and draw themselves.
bool is_modal_window(int w) { return w >= 996 && w <= 999; }

// x clamped into lo ... hi; a value that is not a number gives lo.
float clamp(float x, float lo, float hi)
{
    if (!(x >= lo)) return lo;
    if (x > hi) return hi;
    return x;
}

void profile(const char* label, int end)
{
    if (mnw.track_cpu) profile_chart(label, end);
}

// One frame-period estimate: retuned on every tenth pass counted in its own
// kind of window, by the fourth root of the ratio of the measured mean
// period of the last ten passes to the estimate; `rate` (when given) takes
// the passes a second measured.
void retune(long* cntr, double* last_time, float* rt_rat, float* prd, float lo, float hi, float* rate = nullptr)
{
    const long k = (*cntr)++;
    if (k % 10 != 0) return;
    const float mean = (float)((real_now - *last_time) * 0.1);
    if (rate && mean > 0.0f && k > 0) *rate = 1.0f / mean;
    *rt_rat = clamp(mean / *prd, 0.5f, 1.5f);
    *prd = clamp(*prd * std::pow(*rt_rat, 0.25f), lo, hi);
    *last_time = real_now;
}

void frame_periods()
{
    if (mnw.top_win == 0) {
        retune(&cntr_FM, &last_time_FM, &mnw.rt_rat_FM, &mnw.prd_FM, 0.001f, 0.08f, &mnw.frame_rate_FM);
        last_time_UI = real_now;
    } else {
        last_time_FM = real_now;
        retune(&cntr_UI, &last_time_UI, &mnw.rt_rat_UI, &mnw.prd_UI, 0.0001f, 9999.9f);
    }
}

void mouse_timing()
{
    const double now = real_now;
    mnw.delay_dragging = (mnw.now_dragging && now - mnw.m_down_time > 0.25) ? 1 : 0;
    if (mnw.mouse_clicked) {
        mnw.now_dragging = 1;
        mnw.m_move_time = now;
        mnw.m_down_time = now;
        mnw.entry_field = -1;
    }
    if (mnw.mouse_lifted) {
        mnw.now_dragging = 0;
        mnw.delay_dragging = 0;
    }
    if (std::fabs(mnw.mx - prev_mx) > 0.5f || std::fabs(mnw.my - prev_my) > 0.5f)
        mnw.m_move_time = now;
    prev_mx = mnw.mx;
    prev_my = mnw.my;
}

// Takes the waiting messages. After a button message the mouse and the keys
// wait for the next pass, and so does a release queued after moves that went
// somewhere: a slow pass then sees what a fast frame sees. A drag keeps its
// grab point and its last step; a press and its release queued together
// give a pass in which the button is down (a map tool or a lever that acts
// while it is held takes a quick click too), then the pass that lets it go;
// two quick clicks stay two steps, and typing right after a click goes where
// the click put it (the field the click opened), not to the screen's command
// keys. A press after typing waits too: the frame takes the typed text into
// its field before the click ends the typing.
void pump_messages()
{
    int button_seen = 0, moved = 0, key_seen = 0;
    HOST_msg m;
    while (HOST_peek_message(&m)) {
        const int press = m.msg == HOST_WM_LBUTTONDOWN || m.msg == HOST_WM_RBUTTONDOWN;
        const int release = m.msg == HOST_WM_LBUTTONUP || m.msg == HOST_WM_RBUTTONUP;
        const int button = press || release;
        const int move = m.msg == HOST_WM_MOUSEMOVE;
        const int key = m.msg == HOST_WM_KEYDOWN || m.msg == HOST_WM_KEYUP;
        if (((move || button || key) && button_seen) || (press && key_seen) ||
            (release && moved && mnw.now_dragging)) {
            HOST_put_back_message(&m);
            return;
        }
        const float mx = mnw.mx, my = mnw.my;
        HOST_dispatch_message(&m);
        if (button) button_seen = 1;
        if (key) key_seen = 1;
        if (move && (mnw.mx != mx || mnw.my != my)) moved = 1;
    }
}

void pulse_colors()
{
    const float p = 0.7f + 0.3f * (float)std::sin(15.0 * real_now);
    OGL_assigncolor(69, p, p, p);
    OGL_assigncolor(70, p, 0.2f * p, 0.2f * p);
    OGL_assigncolor(71, p, p, 0.2f * p);
    OGL_assigncolor(72, 0.2f * p, p, 0.2f * p);
    mnw.pulse_alpha = p;
}

void rate_test()
{
    if (cntr_FM == 5) time1 = real_now;
    if (cntr_FM == 6) {
        time2 = real_now;
        if (time2 - time1 < 0.4f) mnw.framerateOK = 1;
    }
}

void help_box()
{
    if (stl.help_message.empty() || real_now - mnw.m_move_time <= 1.0) return;
    float x, y, w, h;
    MACIBM_help_box((int)stl.help_message.size(), mnw.mx, mnw.my, &x, &y, &w, &h);
    BTN_frame2(BTN_FRAME_HELP, x - 10.0f, y - 10.0f, w + 20.0f, h + 20.0f, std::string());
    OGL_string(40, x + 3.0f, y + h - 10.0f, stl.help_message, w - 6.0f, OGL_FONT_PROP);
}

// Cursor cells of cursor types 2 ... 11: column and row on the interface
// image's cursor grid; types 10 and 11 take the next column while dragging.
struct cursor_cell {
    int column, row;
};
const cursor_cell cursor_cells[10] = {
    {0, 1},
    {1, 1},
    {0, 0},
    {1, 0},
    {2, 1},
    {3, 1},
    {2, 0},
    {3, 0},
    {4, 1},
    {4, 0},
};

void cursor()
{
    if (real_now - mnw.m_move_time > 10.0) mnw.cursor_type = 1;

    if (mnw.cursor_type != 0 && OS_mouse_showing) {
        HOST_show_cursor(0);
        OS_mouse_showing = 0;
    } else if (mnw.cursor_type == 0 && !OS_mouse_showing) {
        HOST_show_cursor(1);
        OS_mouse_showing = 1;
    }

    if (mnw.cursor_type < 2 || mnw.cursor_type > 11) return;
    cursor_cell c = cursor_cells[mnw.cursor_type - 2];
    if (mnw.cursor_type >= 10 && mnw.now_dragging) c.column++;
    const btn_elem e = btn_cursor_cell(c.column, c.row);
    const float s1 = (float)e.s1 / BTN_TEX_DIM, s2 = (float)e.s2 / BTN_TEX_DIM;
    const float t1 = (float)e.t1 / BTN_TEX_DIM, t2 = (float)e.t2 / BTN_TEX_DIM;
    const float x = mnw.mx, y = mnw.my;
    OGL_2dquad(BTN_TEX, 43, 1.0f,
               x - 15.0f, y - 15.0f, s1, t1,
               x - 15.0f, y + 15.0f, s1, t2,
               x + 15.0f, y + 15.0f, s2, t2,
               x + 15.0f, y - 15.0f, s2, t1,
               1, 5);
}

}  // namespace

void MACIBM_help_box(int chars, float mx, float my, float* x, float* y, float* w, float* h)
{
    *w = 400.0f;
    *h = clamp(10.0f * (float)(chars / 50) + 20.0f, 60.0f, 200.0f);
    // Left of the mouse; where that leaves the interface, right of it, so the
    // box stands beside what it explains and never over it.
    const float left = 10.0f - mnw.win_x;
    const float from = mx - *w >= left ? mx - *w : mx + 20.0f;
    *x = clamp(from, left, 1014.0f - mnw.win_x - *w);
    *y = clamp(my, 10.0f - mnw.win_y, 748.0f - mnw.win_y - *h);
}

void MACIBM_event_proc()
{
    if (mnw.real_time != real_now_copy) real_now = mnw.real_time;
    for (int i = 0; i < rate_flag_count; i++) {
        int& flag = mnw.*rate_flags[i].flag;
        flag = 0;
        if (real_now > ot[i] + (double)rate_flags[i].period) {
            flag = 1;
            ot[i] = real_now;
        }
    }
    profile("init", 0);

    return_hit = 0;
    mnw.mouse_clicked = 0;
    mnw.mouse_double = 0;
    mnw.mouse_lifted = 0;
    mnw.key_hit = 0;
    stl.help_message.clear();

    if (mnw.top_win == -1) mnw.top_win = 0;

    pump_messages();
    if (hl_quit_signal) g_done = 1;

    platform_imports.pass_begin();

    if (!have_done_first_update) return;
    profile("event", 0);

    const double now = platform_imports.time_source();
    if (!start_time_set) {
        start_time = now;
        start_time_set = true;
    }
    real_now = now - start_time;
    mnw.real_time = real_now_copy = (float)real_now;

    frame_periods();
    mouse_timing();
    pulse_colors();
    rate_test();

    mnw.cursor_type = 0;
    MACIBM_menu_hover();
    profile("menu", 0);

    if (!is_modal_window(mnw.top_win)) {
        platform_imports.update();
        mnw.first_miss_cycle = 0;
    }
    profile("fill", 0);

    MACIBM_draw_menus();
    help_box();
    profile("help", 0);

    cursor();
    OGL_sbuf();
    if (mnw.movie_in_prog) MOV_addframe();
    platform_imports.pass_end();
    profile("end", 1);
}
