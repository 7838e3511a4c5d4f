// What the frame driver called, in order: the steps of other subsystems are
// wrapped at link time (tests/CMakeLists.txt) and recorded here.
#pragma once

#include <string>
#include <vector>

extern std::vector<std::string> frame_calls;

// How many recorded calls begin with `name`.
int frame_calls_named(const std::string& name);
