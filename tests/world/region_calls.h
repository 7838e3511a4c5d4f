// What the region code calls in its neighbours, as the world tests see it:
// the test program is linked with recording wrappers around the tile
// reader, the pending-object list, the runway geometry, the renderer's
// stage, the plug-in event, the worker pool and the region's own stages.
// Each wrapper records the call and then runs the real routine, unless the
// test has put a stand-in in its place.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct region_obs_call {
    float x, z, psi, dh;
    std::string path;
    int typ, manage;
};

struct region_calls_struct {
    std::mutex lock;
    bool on = false;                   // record at all
    std::vector<std::string> names;    // "read_a_quadrant 40 0 -121 0 1", ...
    std::vector<region_obs_call> obs;  // every MPSP_manage_obs_lis call
    int texbmp_loads = 0;              // OGL_texbmp calls into the custom slots
    int announce_loads = 0;            // writes "custom textures loaded: N" at this count

    // stand-ins; empty runs the real routine
    std::function<void(int)> load_region;
    std::function<void(int, int, int, int, int)> read_a_quadrant;
    std::function<int(int, int, int, float, float)> in_runway;
};

extern region_calls_struct region_calls;

// Starts recording afresh with no stand-ins.
void region_calls_reset();
// The recorded names, without their arguments when bare is set.
std::vector<std::string> region_calls_names(bool bare);
// Index of the first recorded name that begins with prefix, or -1.
int region_calls_find(const std::string& prefix);
