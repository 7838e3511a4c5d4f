// What the cloud code calls outside the renderer, as the cloud tests see it:
// the test program is linked with wrappers around these calls
// (tests/CMakeLists.txt).
#pragma once

#include <vector>

struct cloud_sound_call {
    int slot;
    float pitch, volume;
};

struct cloud_calls_struct {
    std::vector<cloud_sound_call> sounds;  // sounds played, in order
    int radar_updates = 0;                 // weather-radar pictures made
};
extern cloud_calls_struct cloud_calls;
