// The panel's system instruments: what their files share.
#pragma once

#include "panel/panel_local.h"
#include "panel/systems/systems.h"

// A read-out of n digit cells from the current slot's layer-4 digit strip
// (n rows: the leftmost digit from row n - 1, the units from row 0), the
// first cell's left edge at (x, y) slot pixels, in the instrument light.
// |value| times 10^decimals is truncated, or rounded half away from zero
// when `rounded`; leading zeros show the blank cell, a negative value a dash
// one cell to the left, and one decimal a period before the last digit.
void sys_readout(float x, float y, float value, int n, int decimals, bool rounded);

// Powered for the instruments that need the avionics switch as well as the
// bus.
bool sys_avionics_powered();
