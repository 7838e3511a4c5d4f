// What the effects call outside the renderer, as their tests see it: the
// test program is linked with a wrapper round the ground probe
// (tests/CMakeLists.txt).
#pragma once

#include <functional>
#include <vector>

struct effects_probe_call {
    float x, z;
    int i, j;       // the cell hint asked with
    int fullcheck;  // decks and object tops included
};

struct effects_calls_struct {
    std::function<float(float, float)> ground;  // the surface height; unset: the real probe
    std::vector<effects_probe_call> probes;
};
extern effects_calls_struct effects_calls;
