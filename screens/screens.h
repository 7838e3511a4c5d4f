// The user screens and maps: the set-up screens of the simulator and its
// 2-D map.
#pragma once

// ===========================================================================
// Map commands
// ===========================================================================

// A map or view command by its key code: on the map windows 31745 zooms in
// and 31746 zooms out; in the cockpit views the pan codes step the panel's
// look-up mode.
void handle_pan_zoom(int code);
// ===========================================================================
