// What the frame driver called, in order: the steps of other subsystems are
// wrapped at link time (tests/CMakeLists.txt) and recorded here.
#pragma once

#include <string>
#include <vector>

extern std::vector<std::string> frame_calls;
// Holds the environment step (it is recorded, not run).
extern bool frame_calls_hold_env;
// Records the services of the simulator's part of the pass (the network's
// read, a sound, the cloud preview) instead of running them.
extern bool frame_calls_see_pass;

// How many recorded calls begin with `name`.
int frame_calls_named(const std::string& name);
