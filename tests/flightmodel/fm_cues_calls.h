// What the effects and cockpit cues asked of their neighbours beyond the
// sounds and puffs of fm_ground_fixture.h: stopped sounds, ATC calls and
// visible-wash particles (tests/flightmodel/fm_cues_calls.cpp records them
// at link time in place of the real routines).
#pragma once

#include <string>
#include <vector>

struct fm_wash_call {
    float x, y, z, vx, vy, vz, size, size_inc, max_age;
    int engine;
};

// "stop <slot>", "plan <flag>", "respond <text>", "LSO", in order.
extern std::vector<std::string> fm_cue_calls;
extern std::vector<fm_wash_call> fm_washes;
