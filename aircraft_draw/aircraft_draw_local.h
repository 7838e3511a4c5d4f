// The moving-parts update's steps, shared between the files that hold them;
// update_def_angles runs them in its order.
#pragma once

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "flightmodel/flightmodel.h"

// -1 below zero, +1 otherwise (zero counts as positive).
inline float ad_sgn(float v)
{
    return v < 0.0f ? -1.0f : 1.0f;
}

// Gear legs, wheels, doors (ad_gear_thrust.cpp).
void ad_gear_extension(int p);
void ad_gear_geometry(int p);
void ad_gear_doors(int p);
// Nacelle and disc tilts, thrust points and the thrust-vector control terms;
// returns the nacelle tilt the vectoring elements add to their incidence.
float ad_thrust_lines(int p);
void ad_throttle_lag(int p);
void ad_burner_lag(int p);
// Tail-rotor pitch and the differential collective of the other discs.
void ad_blade_pitch(int p);
