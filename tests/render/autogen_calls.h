// The models and people the ground scenery draws, as its tests see them:
// the test program is linked with wrappers of plot_build_obj and OGL_person
// (tests/CMakeLists.txt). While `record` is clear the calls pass through.
#pragma once

#include <vector>

struct autogen_model_call {
    int model;
    float x, y, z, psi;
    int night;
};
struct autogen_person_call {
    float x, y, z, psi;
};

struct autogen_calls_struct {
    bool record = false;
    std::vector<autogen_model_call> models;
    std::vector<autogen_person_call> people;
};
extern autogen_calls_struct autogen_calls;
