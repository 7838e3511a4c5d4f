// Clocks of the panel: analogue clocks, the chronometer and the
// clock-timers, all showing the simulator's one elapsed timer.
#include "panel/controls/ctl_local.h"

#include "aircraft/aircraft.h"

#include <cmath>

namespace {

// ---------------------------------------------------------------------------
// State kept for the run
// ---------------------------------------------------------------------------

int clk_time_is_GMT = 0;        // the chronometer shows UTC
float clk_date_timeout = 0.0f;  // the chronometer shows the date until this total time
int clk_mode = 1;               // clock-timers: 0 UTC, 1 local, 2 date, 3 timer

// ---------------------------------------------------------------------------
// Digits
// ---------------------------------------------------------------------------

// Left number, colon and right number of one row: two digits each, a
// leading zero blank, digit k from the right on strip row k of 2.
void clk_row(float x_left, float x_colon, float x_right, float y, int left, int right)
{
    NUM_plot_num(x_left, y, (float)left, 2, 0, 0, 2);
    NUM_plot_string(x_colon, y, ":", 2);
    NUM_plot_num(x_right, y, (float)right, 2, 0, 0, 2);
}

// ---------------------------------------------------------------------------
// What the rows show
// ---------------------------------------------------------------------------

bool clk_powered() { return tot_volt_avail() > 0.1f; }

// A push button of half-size h at (x, y): tested, then its image drawn as
// it stands after this frame's change.
bool clk_button(float x, float y, float h, int held)
{
    return but_mouse_region(x - h, y - h, x + h, y + h, held);
}

}  // namespace

void clk_hours_minutes(float t, int& h, int& m)
{
    const float hours = std::trunc(t / 3600.0f);
    h = (int)hours;
    m = (int)std::trunc(t / 60.0f - hours * 60.0f);
}

void clk_timer(int& min, int& sec)
{
    const int s = (int)std::trunc(mnw.timr_time);
    min = s / 60;
    sec = s % 60;
}

void clk_timer_press()
{
    if (mnw.timer_running)
        mnw.timer_running = 0;
    else if (mnw.timr_time == 0.0f)
        mnw.timer_running = 1;
    else
        mnw.timr_time = 0.0f;
}

void clk_month_day(int day, int& month, int& dom)
{
    int m = 0;
    month_of_day(day, &m, &dom);
    month = m + 1;
}

// ---------------------------------------------------------------------------
// Analogue clocks
// ---------------------------------------------------------------------------

void update_clock()
{
    const float t = mnw.locl_time;
    const float h = t / 3600.0f;
    const float m = t / 60.0f - std::trunc(h) * 60.0f;
    const float s = t - std::trunc(h) * 3600.0f - std::trunc(m) * 60.0f;
    plot_ins_overlay(0.0f, 0.0f, h * 360.0f / 12.0f, 2, 3.0f, 0, 1, 2);
    plot_ins_overlay(0.0f, 0.0f, m * 360.0f / 60.0f, 1, 3.0f, 0, 1, 2);
    plot_ins_overlay(0.0f, 0.0f, s * 360.0f / 60.0f, 0, 3.0f, 0, 1, 2);
}

// ---------------------------------------------------------------------------
// Chronometer: time or date above, the timer below, a sweep hand
// ---------------------------------------------------------------------------

void update_HM_chrono()
{
    const bool reset = clk_button(-37.0f, 34.0f, 12.0f, 1);
    if (reset) mnw.timr_time = 0.0f;
    plot_ins_overlay(-37.0f, 34.0f, 0.0f, reset ? 5 : 4, 8.0f, 0, 0, 1);

    const bool date = clk_button(37.0f, 34.0f, 12.0f, 1);
    if (date) clk_date_timeout = mnw.totl_time + 3.0f;
    plot_ins_overlay(37.0f, 34.0f, 0.0f, date ? 7 : 6, 8.0f, 0, 0, 1);

    if (clk_button(-34.0f, -40.0f, 12.0f, 0)) mnw.timer_running = mnw.timer_running ? 0 : 1;
    plot_ins_overlay(-34.0f, -40.0f, 0.0f, mnw.timer_running ? 1 : 0, 8.0f, 0, 0, 1);

    if (clk_button(34.0f, -40.0f, 12.0f, 0)) clk_time_is_GMT = clk_time_is_GMT ? 0 : 1;
    plot_ins_overlay(34.0f, -40.0f, 0.0f, clk_time_is_GMT ? 3 : 2, 8.0f, 0, 0, 1);

    int low_l, low_r, up_l, up_r;
    clk_timer(low_l, low_r);
    if (mnw.totl_time < clk_date_timeout)
        clk_month_day(mnw.locl_date_jan1, up_l, up_r);
    else
        clk_hours_minutes(clk_time_is_GMT ? mnw.zulu_time : mnw.locl_time, up_l, up_r);

    if (clk_powered()) {
        clk_row(-11.0f, -1.0f, 3.0f, 15.0f, up_l, up_r);
        clk_row(-11.0f, -1.0f, 3.0f, -18.0f, low_l, low_r);
    }
    plot_ins_overlay(0.0f, 0.0f, mnw.timr_time / 60.0f * 360.0f, 0, 3.0f, 0, 1, 2);
}

// ---------------------------------------------------------------------------
// Clock-timers: a mode button and a start/stop/reset button
// ---------------------------------------------------------------------------

void update_timer()
{
    const int code = ins_type;
    float y_buttons = -15.0f, dx_buttons = 16.0f, y_text = 6.0f;
    if (code == 344) y_buttons = -11.0f, dx_buttons = 13.0f, y_text = 6.0f;
    if (code == 345) y_buttons = -22.0f, dx_buttons = 15.0f, y_text = 9.0f;
    if (code == 346) y_buttons = -22.0f, dx_buttons = 12.0f, y_text = 5.0f;

    const bool mode_click = clk_button(-dx_buttons, y_buttons, 8.0f, 0);
    const bool timer_click = clk_button(dx_buttons, y_buttons, 8.0f, 0);
    const bool mode_held = clk_button(-dx_buttons, y_buttons, 8.0f, 1);
    const bool timer_held = clk_button(dx_buttons, y_buttons, 8.0f, 1);
    plot_ins_overlay(-dx_buttons, y_buttons, 0.0f, mode_held ? 1 : 0, 4.0f, 0, 0, 1);
    plot_ins_overlay(dx_buttons, y_buttons, 0.0f, timer_held ? 3 : 2, 4.0f, 0, 0, 1);

    if (mode_click) {
        clk_mode = intwrap(clk_mode + 1, 0, 3);
        // only the UTC clock-timer has a UTC mode of its own
        if (code != 346 && clk_mode == 0) clk_mode = 1;
    }
    if (timer_click) {
        clk_mode = 3;
        clk_timer_press();
    }

    int left = 0, right = 0;
    switch (clk_mode) {
    case 0: clk_hours_minutes(mnw.zulu_time, left, right); break;
    case 1: clk_hours_minutes(mnw.locl_time, left, right); break;
    case 2: clk_month_day(mnw.locl_date_jan1, left, right); break;
    default: clk_timer(left, right); break;
    }

    if (!clk_powered()) return;
    if (code == 345) plot_ins_overlay(0.0f, 2.0f, 0.0f, clk_mode - 1, 3.0f, 0, 0, 3);
    if (code == 346) plot_ins_overlay(0.0f, -5.0f, 0.0f, clk_mode, 4.0f, 0, 0, 3);
    clk_row(-14.0f, -2.0f, 3.0f, y_text, left, right);
}
