// The texture binds of the drawing under test, seen through a wrapper of
// OGL_bind (the linker sends the calls there, --wrap).
#pragma once

#include <functional>

// While set, every bind (also one the bind cache skips) leaves a
// pass-through mark 10 x texture + unit in the feedback stream.
extern bool terrain_binds_marked;
// Called with each bind's texture and unit before it is made, when set.
extern std::function<void(int, int)> terrain_bind_probe;
