// What the rest of the program may ask of the plug-ins' drawing phases
// beyond calling them (AVPDoDrawingHook: net/net.h).
#pragma once

// Whether a plug-in manager takes part in the drawing phases at all.
int AVPDrawingHooked();
