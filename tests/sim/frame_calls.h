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
// Records the devices and plug-ins the simulator starts and stops instead of
// running them; the sound's and the speech's starts answer these.
extern bool frame_calls_see_services;
extern int frame_calls_sound_there;
extern int frame_calls_voice_there;

// How many recorded calls begin with `name`.
int frame_calls_named(const std::string& name);
