// What the line drawing asks of the plug-ins and of the drawing state, as
// the vector tests see it: the test program is linked with wrappers around
// the drawing hook, the state call and the texture bind (tests/CMakeLists.txt).
// While `mark` is set, each state call and bind also leaves a pass-through
// token in the feedback buffer, so a capture shows where it came.
#pragma once

#include <vector>

struct vectors_calls_struct {
    bool mark = false;
    std::vector<int> phases;  // drawing phases asked, in order
    int answer6 = 1;          // the plug-ins' answer to phase 6
};

extern vectors_calls_struct vectors_calls;

// Pass-through codes: a state call leaves 1000 + its depth-test code, a bind
// 100000 + 10 x texture + unit.
constexpr int VEC_PASS_STATE = 1000;
constexpr int VEC_PASS_BIND = 100000;
