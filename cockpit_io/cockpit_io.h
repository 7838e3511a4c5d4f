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
// Stops sound slot `index` if it is playing.
void SOUND_stop_buffer(int index);
// Starts speech; 1 when a voice is available.
int SPEECH_init();
// Shows the text and speaks it when a voice is available.
void SPEECH_speakstring(const std::string& text, int flag);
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
// Opens the serial flight-console hardware when it is selected.
void init_hardware_out();

#include "records/rec_atc.h"

// One step of the filed flight plan's state machine.
void handle_plan(int flag);
// The controller's spoken answer to a pilot request.
void controller_respond(const std::string& request);
// The carrier landing-signal officer's calls.
void LSO_respond();

