// Standard instruments and radios: what their own files share.
#pragma once

#include "panel/instruments/instruments.h"
#include "panel/panel.h"

// Powered for the instruments that need the avionics switch as well as the
// bus: the switch on and a supply ratio above 0.1.
bool ins_avionics_powered();

// The dual concentric knob of a radio or transponder head centred on
// (cx, cy) slot pixels: the inner knob (half-size 5) gives -2 / +2 on a
// click, the outer ring (half-size 15) around it -1 / +1, the upper-right
// half of either up; 0 otherwise. Over the inner knob its own cursor stays.
int ins_dual_knob(float cx, float cy);
// A click rocker of half-size h at (cx, cy): -1 on a click in its lower-left
// half, +1 in its upper-right half, 0 on the diagonal, without a click or
// outside; a held button does not repeat.
int ins_click_rocker(float cx, float cy, float h);

// The receiver slot an HSI or RMI source selector names: 1 NAV 2, 2 the GPS
// (slot 4), anything else NAV 1.
int ins_nav_sel_slot(int sel);
// One label cell (s1, t1)-(s2, t2), texels of the current slot's needle
// sheet, centred on (x, y) slot pixels on whole pixels, in the instrument
// light.
void plot_ins_overlay_rect(float x, float y, float s1, float t1, float s2, float t2);
