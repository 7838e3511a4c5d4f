// What the renderer's start-up stages ask of other subsystems, as the load
// tests see it: wrappers (tests/CMakeLists.txt) record the texture loads,
// the aircraft, region and flight reloads and the chatter slots while
// `record` is set, and pass every call through while it is clear.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct render_load_texbmp {
    int type, index, filter;
    std::string path;
    bool at_first_bind = false;  // left to its first bind (OGL_texbmp_defer)
};

struct render_load_calls_struct {
    bool record = false;
    std::vector<render_load_texbmp> loads;  // OGL_texbmp calls
    std::vector<std::string> calls;         // the reloads and chatter, as text
    int planes = 2;                         // AVPGetNumberPlanesToHandle's answer
    // Stands in for the texture loader when set: its answer is the load's
    // (it may fill scratch_array and the size records).
    std::function<int(const render_load_texbmp&)> texbmp;
};

extern render_load_calls_struct render_load_calls;
