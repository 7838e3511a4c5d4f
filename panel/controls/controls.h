// Switches, selectors and starters of the panel: the rules the legacy
// panel's switches share with the current panel's.
#pragma once

#include "panel/panel.h"

// One call of update_dashbool: how it was called and what it will draw.
struct ctl_call {
    int panel_call;   // 1 from the panel loop; 0 a command by code
    int manual_type;  // the code thrown by a command, -1 from the panel
    int val;          // frame to draw, -1 none
    int val_max;      // last frame of the strip, -1 none
};

// A panel call of the current slot, nothing to draw yet.
inline ctl_call ctl_panel_call() { return ctl_call{1, -1, -1, -1}; }

// The branches by concern; each returns false for a code that is not its
// own. A panel call tests the mouse on the current slot and acts on the
// records; c.val is then the state to show (-1 none).
bool ctl_switch_branch(int code, int en, ctl_call& c);
bool ctl_selector_branch(int code, ctl_call& c);
bool ctl_gear_start_branch(int code, int en, ctl_call& c);

// The step of a selector box (x1, y1)-(x2, y2) around (cx, cy), slot pixels
// scaled by ins_size: -1 or +1 in the press frame of the panel input pass on
// the lower-left or upper-right half (below or above for vertical), else 0.
// Over either half it sets the turning cursor; outside the box, or exactly
// on the dividing line, it changes nothing.
int ctl_step_box(float x1, float y1, float x2, float y2, float cx, float cy, int vertical);

// The setting a rotary selector code turns (nullptr for none), its last
// position and whether it divides its box vertically.
int* ctl_rotary_field(int code, int& last, int& vertical);

// The weapon selector `code` (422 ... 433) turned by `step`: one position
// shared by every weapon selector, held within the code's positions; the
// four armed flags follow it. Returns the position, -1 for another code.
int ctl_weapon_step(int code, int step);

// The autopilot speed target between knots and Mach (nav.km_is_mach),
// keeping the speed it denotes at the present air.
void toggle_knots_mach();

// ---------------------------------------------------------------------------
// The panel timer and clock read-outs both panel kinds share
// ---------------------------------------------------------------------------

// The timer button: a running timer stops, a stopped one at 0 starts, a
// stopped one showing time is cleared (and stays stopped).
void clk_timer_press();
// Whole hours and minutes of t seconds, truncated.
void clk_hours_minutes(float t, int& h, int& m);
// Whole minutes and seconds of the panel timer, truncated.
void clk_timer(int& min, int& sec);
