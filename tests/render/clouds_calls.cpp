// The wrappers of tests/render/clouds_calls.h: the sounds are recorded and
// not played; the radar picture is counted and made.
#include "tests/render/clouds_calls.h"

cloud_calls_struct cloud_calls;

extern "C" {

void __real__Z16radar_tex_updatev();

void __wrap__Z17SOUND_play_bufferiff(int slot, float pitch, float volume)
{
    cloud_calls.sounds.push_back({slot, pitch, volume});
}

void __wrap__Z16radar_tex_updatev()
{
    cloud_calls.radar_updates++;
    __real__Z16radar_tex_updatev();
}

}  // extern "C"
