// What the airports' files share: the values the airports' pass prepares
// for the runway drawing, and the runway record helpers.
#pragma once

#include "scenery_objects/scenery_objects.h"

#include <vector>

// Set by the airports' pass from the nearest airport's first runway corner:
// the taxiways' texture origin, the blowing snow's origin (drifted by the
// wind) and the sine and cosine of the wind's direction (true, from).
extern float taxi_dx, taxi_dz;
extern float snow_dx, snow_dz;
extern float sinwindpsi, coswindpsi;

constexpr int SURF_WATER = 177;
constexpr int APT_SEAPLANE_BASE = 16, APT_HELIPORT = 17, APT_RAISED_HELIPORT = 20;

// The record's built strip, or null when it has none (no geometry index
// inside vec_rwy_geo, or an empty strip).
const std::vector<vec_rwy_pol_struct>* apt_rwy_strip(const vec_rwy_struct& r);
// The airport of world index a, or null outside vec_apt.
const vec_apt_struct* apt_at(int a);
// Grass, dirt, gravel, lakebed and the grass and dirt helipads.
inline bool surf_is_natural(int t) { return (t >= 164 && t <= 167) || t == 170 || t == 171; }
// The point (x, y, z) carried to elevation h above the sphere along its
// own vertical: the airport's surface under it, on the Earth's curve.
void apt_point_at_elevation(double x, double y, double z, float h, float out[3]);
// The strip's outline as a clockwise quad: last station side 0, last side
// 1, first side 1, first side 0.
void apt_strip_quad(const std::vector<vec_rwy_pol_struct>& pol, const float* q[4]);
// plot_runway_dynamic's first step: over the strip of runway rwy of
// airport a, the user's aircraft gets its surface, roughness and height,
// and a hooked aircraft rolling on a runway catches a wire.
void rwy_occupancy(int a, int rwy);

// Draws `count` vertices of one primitive kind straight from arrays of
// positions (three floats) and colours (four floats), `stride` bytes from
// one vertex to the next: one draw in place of a call per vertex.
void util_draw_colour_array(unsigned int mode, const float* xyz, const float* rgba, int stride, int count);
