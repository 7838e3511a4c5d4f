// Panel gauges: what their own files share.
#pragma once

#include "panel/gauges/gauges.h"
#include "panel/panel_local.h"

// The automatic scale of d (ticks, numbers, arcs) for the current slot; may
// move d's low end onto a numbered tick, which the needles then use.
void gauge_draw_scale(gauge_desc* d);
// The airspeed, Mach and vertical-speed presentations of d.
void gauge_draw_asi(gauge_desc* d);
// The engine presentations of d: needles, drums, bars, read-outs, rotors.
void gauge_draw_engine(gauge_desc* d);
