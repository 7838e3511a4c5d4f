// Aircraft drawing and weapons: what the flight model calls of it.
#pragma once

#include "platform/platform.h"

// The forces of every weapon slot of the user's aircraft; those still
// carried go into the aircraft's aerodynamic sums.
void force_weapons();
// Puts weapon slot w of aircraft p back onto the aircraft at its present
// position, velocity and attitude.
void attach_weapon(int p, int w);
// Recomputes aircraft p's control-surface, gear and element deflection
// angles from its flight state.
void update_def_angles(int p);
