// Rotary knobs and rheostats of legacy panels: the current panel's knobs,
// except that the flood-light rheostat clicks in twentieths and the HUD
// rheostat goes straight to either end.
#include "panel/legacy/legacy.h"

void OLD_update_rhe()
{
    switch (ins_type) {
    case 39: update_rhe_steps(0.0f, 0.0f, 39, 0.05f, -1.0f); return;
    case 40: update_rhe_steps(0.0f, 0.0f, 40, 100.0f, 100.0f); return;
    case 41 ... 46:
    case 375: update_rhe(0.0f, 0.0f, ins_type); return;
    default: return;
    }
}
