// The moving-parts update's steps, shared between the files that hold them;
// update_def_angles runs them in its order.
#pragma once

#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"

// The attitude's cached sines and cosines from the aircraft's angles
// (fm_parts_deflections.cpp); a recalled attitude sets them too.
void parts_attitude_trig(int p);
// Gear legs, wheels, doors (fm_parts_gear_thrust.cpp).
void parts_gear_extension(int p);
void parts_gear_geometry(int p);
void parts_gear_doors(int p);
// Nacelle and disc tilts, thrust points and the thrust-vector control terms;
// returns the nacelle tilt the vectoring elements add to their incidence.
float parts_thrust_lines(int p);
void parts_throttle_lag(int p);
void parts_burner_lag(int p);
// Tail-rotor pitch and the differential collective of the other discs.
void parts_blade_pitch(int p);
