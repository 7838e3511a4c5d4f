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
// Opens the serial flight-console port when console hardware is selected
// and the port is not open yet: 1 when it is open or none is wanted, 0 when
// it could not be opened (logged once; the program runs on without it).
int init_hardware_out();

// ---------------------------------------------------------------------------
// Joysticks: axes, buttons, the assignment page, the fire key
// ---------------------------------------------------------------------------

// The flight axes' response curve for pitch (i 0), roll (1) or yaw (2): the
// null zone, then the sensitivity's power law; x and the result -1 ... 1.
float JOY_curve(float x, int i);
// What a joystick button of function `code` (0 ... 118) does on the frame it
// goes down, on the frame it comes up, on every frame it is down and on
// every frame it is up. Any other code does nothing.
void JOY_press_one(int code);
void JOY_release_one(int code);
void JOY_press_always(int code);
void JOY_release_always(int code);
// Draws and handles the axis and button assignment tab of the joystick
// window for one frame.
void JOY_assign_axis();
// The fire key or fire button went down (start) or up (stop).
void start_fire();
// 1 on the first poll after the fire key went down: one shot.
int in_single_fire();
// 1 while the fire key or button is held: continuous fire.
int in_contin_fire();
// The serial flight console's frame: its output, and the input it decoded.
void update_hardware_out();
// Decodes one console message: identifier `id` with `value` (the byte that
// followed it on the line). Identifiers it does not know do nothing.
void UTIL_cirrus_bytes(unsigned char id, unsigned char value);

// Air traffic control: the user's call sign and the ATC menu.
struct atc_struct {
    char callsign_for_us[500];
    int menu_up, menu_level;
    int sel_i, sel_j;

    // radar vectors for an approach request
    int vectors_in_progress;     // 1 while the controller vectors for command_string
    char command_string[500];    // the request being vectored
};

extern atc_struct atc;

// One step of the filed flight plan's state machine.
void handle_plan(int flag);
// The controller's spoken answer to a pilot request.
void controller_respond(const std::string& request);
// The carrier landing-signal officer's calls.
void LSO_respond();

// The filed flight plan.
struct fpl_struct {
    int onfile, activated;
    int ifr, vfr;
    int mr, mrs;
    char dep_id_str[5], arr_id_str[5];
    int init_alt, cruise_alt;
};

extern fpl_struct fpl;
