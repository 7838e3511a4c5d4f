// The play calls of the flights, counted by slot and told to a case's hook
// before they go on to the sound output.
#include "tests/e2e/flight_sounds.h"

namespace {

constexpr int sound_slots = 1024;
int played[sound_slots];

}  // namespace

void (*fh_sound_hook)(int slot) = nullptr;

int fh_sounds_played(int slot)
{
    return slot >= 0 && slot < sound_slots ? played[slot] : 0;
}

extern "C" {
void __real__Z17SOUND_play_bufferiff(int index, float pitch, float volume);
void __wrap__Z17SOUND_play_bufferiff(int index, float pitch, float volume)
{
    if (index >= 0 && index < sound_slots) played[index]++;
    if (fh_sound_hook) fh_sound_hook(index);
    __real__Z17SOUND_play_bufferiff(index, pitch, volume);
}
}
