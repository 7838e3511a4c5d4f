// What the tests of the panel's levers, flaps, trims and autopilot share:
// the scripted mouse of the switch tests, with the simulation clock moved on
// a frame period every frame.
#pragma once

#include <vector>

#include "tests/panel/controls/ctl_test_support.h"

// One panel frame with that mouse, totl_time advanced by prd_FM first.
std::vector<pt_quad> fl_frame(const ct_mouse& m);
// The one quad of overlay `layer` within r pixels of (x, y); its frame, or
// -1 when there is none or more than one.
int fl_frame_at(const std::vector<pt_quad>& q, float x, float y, int layer = 1, float r = 4.0f);
// Lamps and read-outs powered (battery on and charged, avionics on), or not.
void fl_power(bool on);
