// The sounds a flight starts, seen as the program starts them: the play
// call is link-wrapped for the end-to-end program (tests/CMakeLists.txt).
#pragma once

// How many times the slot's sound was started in this process.
int fh_sounds_played(int slot);

// Called with the slot just before each sound starts (null: none).
extern void (*fh_sound_hook)(int slot);
