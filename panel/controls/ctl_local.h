// Switches, selectors and starters of the panel: what the branches of the
// switch routine share.
#pragma once

#include "panel/controls/controls.h"
#include "panel/panel_local.h"

// The code's mouse regions, tested only in panel calls: a command throws a
// switch without looking at the mouse, and draws no hot-spot outline.
bool ctl_click(const ctl_call& c, float x1, float y1, float x2, float y2);
bool ctl_held(const ctl_call& c, float x1, float y1, float x2, float y2);
// The step of a rotary box of half-size 12: -1 or +1 in the press frame on
// the lower-left or upper-right half (below or above for vertical), else 0.
int ctl_rotary_step(const ctl_call& c, int vertical);
// The until time of a test or starter button held this frame.
float ctl_until_time();
