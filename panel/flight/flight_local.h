// Flight controls of the panel: what the lever, flap, trim and autopilot
// files share.
#pragma once

#include "panel/flight/flight.h"
#include "panel/glass/glass.h"
#include "panel/panel_local.h"

// Calibration number k (1 ... 4) of the current slot's code: the travel ends
// of a handle in slot pixels, or the needle angles of a round gauge.
inline float fl_cal(int k)
{
    const int c = ins_type;
    if (c < 0 || c >= INS_PATHS) return 0.0f;
    switch (k) {
    case 1: return cus_dat_1[c];
    case 2: return cus_dat_2[c];
    case 3: return cus_dat_3[c];
    default: return cus_dat_4[c];
    }
}

// The autopilot panel's second half for the current slot: the bank ring,
// the selector knobs, the snapping of the targets and their read-outs.
void fl_otto_knobs_and_readouts();
