// What the ATC files share among themselves.
#pragma once

#include <cstring>
#include <string>

#include "cockpit_io/cockpit_io.h"

// Rounds half away from zero.
int atc_round(float x);
// True when airport apt is in the list and has at least one runway.
bool atc_apt_usable(int apt);

// Appends "turn right/left heading " and h (spoken in steps of `step`); the
// side is the shorter turn from the user's magnetic heading.
void atc_turn_to(std::string* s, int h, int step);
// Bearing (degrees true, 0 north) and distance (m) from the user aircraft to
// the local point (x, z).
float atc_bearing_to(double x, double z);
float atc_distance_to(double x, double z);
// The in-region airport (with runways) whose first runway lies nearest to
// lat/lon; lon_scale 1 compares plain degrees, else cos(lat) scales the
// longitude difference. `skip_water_heli` leaves out seaplane bases and
// heliports. -1 when none qualifies.
int atc_nearest_apt(double lat, double lon, bool lon_scale, bool skip_water_heli);
// Radar vectors and precision-approach calls for a navaid request (ILS,
// LOC, PAR: type_req 5, 6, 7). `response` holds the call sign; returns with
// the answer spoken, or silent when the time for it has not come.
void atc_approach(const std::string& request, int type_req, int nav, std::string response);
