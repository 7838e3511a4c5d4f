// What the ship and offshore-rig models share: the list replay, the
// lattice towers, rings of deck lights and the rigs' helideck report.
#pragma once

#include "scenery_objects/scenery_objects.h"

// Replays a model's display list in the models' drawing state (fog, one
// texture unit, lit, opaque, depth on, white) and forgets unit 0's bind,
// which the list changed behind the cache.
void ships_call_list(int list);

// Grey rigging lines (from, to), untextured and lit from above.
void ships_rigging(const float (*seg)[2][3], int n);

// One bay of a triangular lattice tower into an open GL_LINE_STRIP: posts
// at front (ox, oz + 5s), left (ox - 4.33s, oz - 2.5s) and right
// (ox + 4.33s, oz - 2.5s) from y0 to y1, a diagonal up each face and the
// top triangle; ten vertices, the first continuing the bay below.
void ships_lattice_bay(float ox, float oz, float y0, float y1, float s);

// Lights on a circle of radius rad round (cx, cz) at height y, at whole
// degrees a = a0, a0 + step, ... below 360 (sin a along x, cos a along z),
// each seeded with a, under the switch-on test.
void ships_lite_ring(float cx, float y, float cz, float rad, int a0, int step, const float rgb[3], float size,
                     int glow);

// A rig's helideck (corners clockwise seen from above, never turned): the
// user's aircraft over it, at any height, stands on a paved deck
// BOAT_DECK_Y[slot] over the rig at (xcg, ycg, zcg).
void ships_rig_deck(int slot, const float (*corner)[2], float xcg, float ycg, float zcg);
