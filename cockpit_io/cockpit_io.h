// Cockpit audio, controls and hardware: sound, speech, joystick, the serial
// flight console.
#pragma once

#include "platform/platform.h"

// Starts the sound device; 1 when there is sound.
int SOUND_init();
// Releases the speech voice and the sound device.
void SOUND_close();
// Plays sound slot `index` once at the frequency ratio and volume given.
void SOUND_play_buffer(int index, float pitch, float volume);
// Starts speech; 1 when a voice is available.
int SPEECH_init();
// Finds the joystick devices.
void JOY_init();
// Releases the joystick devices.
void JOY_close();
// The fire key is no longer held.
void stop_fire();
// Closes the serial flight-console port if it is open.
void close_hardware_out();
// This frame's levels and pitches of the looping sounds.
void SOUND_maintain();
// Reads the joysticks.
void JOY_get();
