// Standard instruments and radios: what their own files share.
#pragma once

#include "panel/instruments/instruments.h"
#include "panel/panel.h"

// The receiver slot an HSI or RMI source selector names: 1 NAV 2, 2 the GPS
// (slot 4), anything else NAV 1.
int ins_nav_sel_slot(int sel);
// One label cell (s1, t1)-(s2, t2), texels of the current slot's needle
// sheet, centred on (x, y) slot pixels on whole pixels, in the instrument
// light.
void plot_ins_overlay_rect(float x, float y, float s1, float t1, float s2, float t2);
