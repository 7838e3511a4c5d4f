// What a render asks of the plug-ins and calls in its passes, as the render
// tests see it: the test program is linked with wrappers around these calls
// (tests/CMakeLists.txt). While `record` is clear the wrappers pass every
// call through unchanged.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

struct render_viewport_call {
    int dims;
    float x1_rat, y1_rat, x2_rat, y2_rat;
    float near_clip, far_clip, zoom;
};

struct render_calls_struct {
    bool record = false;
    std::vector<int> phases;            // drawing phases offered, in order
    std::map<int, int> answers;         // the plug-ins' answer by phase (1 when absent)
    std::function<void(int)> at_phase;  // runs when a phase is offered
    std::vector<std::string> passes;    // the passes called, in order
    std::vector<render_viewport_call> viewports;
    std::vector<int> frontview;                      // is_frontview of each windshield call
    std::vector<std::string> spoken;                 // texts spoken
    std::vector<int> atc;                            // plot_atc_options arguments
    std::vector<int> data_rows;                      // in_out_dat mode 7 rows
    std::vector<std::vector<std::string>> messages;  // the four lines of each message shown
    // what the camera hook does: its answer, and what it writes
    int camera_answer = 1;
    std::function<void(float*, float*, float*, float*, float*, float*, float*)> camera;
    // the lighting factors and fade factor when phases 13 and 15 are offered
    float lit_at_15[3] = {-1.0f, -1.0f, -1.0f};
    float alpha_at_15 = -1.0f;

    int count(int phase) const;
    bool called(const std::string& pass) const;
};

extern render_calls_struct render_calls;

// Starts recording afresh: clears what was recorded and the answers.
void render_calls_reset();

// A fatal alert raised while recording, thrown so that the test sees it.
struct render_fatal {
    std::string line1;
    std::string line2, line3;
};
