// Switches, selectors and starters of the panel: what the branches of the
// switch routine share.
#pragma once

#include "panel/panel_local.h"

// One call of update_dashbool: how it was called and what it will draw.
struct ctl_call {
    int panel_call;    // 1 from the panel loop; 0 a command by code
    int manual_type;   // the code thrown by a command, -1 from the panel
    int val;           // frame to draw, -1 none
    int val_max;       // last frame of the strip, -1 none
};

// The code's mouse regions, tested only in panel calls: a command throws a
// switch without looking at the mouse, and draws no hot-spot outline.
bool ctl_click(const ctl_call& c, float x1, float y1, float x2, float y2);
bool ctl_held(const ctl_call& c, float x1, float y1, float x2, float y2);
// The step of a rotary box of half-size 12: -1 or +1 in the press frame on
// the lower-left or upper-right half (below or above for vertical), else 0.
int ctl_rotary_step(const ctl_call& c, int vertical);
// The until time of a test or starter button held this frame.
float ctl_until_time();

// The branches by concern; each returns false for a code that is not its own.
bool ctl_switch_branch(int code, int en, ctl_call& c);
bool ctl_selector_branch(int code, ctl_call& c);
bool ctl_gear_start_branch(int code, int en, ctl_call& c);
