// What the tests of the panel's switches, knobs and clocks share: a mouse
// scripted frame by frame over panel slots, and the sounds the switches play.
#pragma once

#include <vector>

#include "tests/panel/panel_test_support.h"

// The mouse of one frame, window pixels.
struct ct_mouse {
    float mx, my;
    int clicked, dragging, delayed;
};
// Pointer at (x, y): pressed this frame, held, held past the repeat delay,
// or just over it.
inline ct_mouse ct_press(float x, float y) { return {x, y, 1, 1, 0}; }
inline ct_mouse ct_hold(float x, float y) { return {x, y, 0, 1, 0}; }
inline ct_mouse ct_long(float x, float y) { return {x, y, 0, 1, 1}; }
inline ct_mouse ct_hover(float x, float y) { return {x, y, 0, 0, 0}; }

// One panel frame with that mouse (the frame's first pass, so input acts);
// the overlay quads it drew.
std::vector<pt_quad> ct_frame(const ct_mouse& m);

// The quads of overlay layer `layer` drawn centred within r pixels of (x, y).
std::vector<pt_quad> ct_at(const std::vector<pt_quad>& q, float x, float y, int layer, float r = 40.0f);

// The sounds played since the panel was made fresh (slot numbers).
std::vector<int> ct_sounds();
