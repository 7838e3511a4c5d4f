// Cockpit audio, controls and hardware: sound, speech, joystick, the serial
// flight console.
#pragma once

#include "platform/platform.h"
#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"

// Sound, speech, the controller and the fire key.
// Plays sound slot `index` once at the frequency ratio and volume given.
void SOUND_play_buffer(int index, float pitch, float volume);
// Stops sound slot `index` if it is playing.
void SOUND_stop_buffer(int index);
// Shows the text and speaks it when a voice is available.
void SPEECH_speakstring(const std::string& text, int flag);
// One step of the filed flight plan's state machine.
void handle_plan(int flag);
// The controller's spoken answer to a pilot request.
void controller_respond(const std::string& request);
// The carrier landing-signal officer's calls.
void LSO_respond();
// The fire key as the weapons poll it. 1 on the first poll after the fire
// key went down: one shot.
int in_single_fire();
// 1 while the fire key or button is held: continuous fire.
int in_contin_fire();

// Starts opening the sound output and the voice on the worker pool (at
// once where the pool is not running), so that they open while the window
// is set up. SOUND_init and SPEECH_init then wait for it and find them open;
// a second call while one runs does nothing.
void SOUND_open_begin();
// Starts the sound device; 1 when there is sound.
int SOUND_init();
// Releases the speech voice and the sound device.
void SOUND_close();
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
// The number of joystick devices open at the last read.
int JOY_devices();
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
// The weapons' polls of the fire key, in_single_fire and in_contin_fire:
// flightmodel/flightmodel.h.
// The serial flight console's frame: its output, and the input it decoded.
void update_hardware_out();
// Decodes one console message: identifier `id` with `value` (the byte that
// followed it on the line). Identifiers it does not know do nothing.
void UTIL_cirrus_bytes(unsigned char id, unsigned char value);

// ---- sound slots 0 ... 221 (cockpit_io/sound/) ----------------------------------
// Loads a WAV file into the slot: folder ("engine:" ...) and file name, or
// for slots 121 ... 220 a path relative to the program folder.
void SOUND_fill_buffer(int slot, const std::string& folder, const std::string& file);
// Why the WAV file at path (any separators) cannot fill a slot, in the words
// its load would log; empty when it can.
std::string SOUND_file_fault(const std::string& path);
// Changes the frequency ratio and volume of a playing slot.
void SOUND_set_frq_vol(int slot, float frq, float vol);
// The playback channel of a slot (0 ... 43).
int snd_to_cha(int slot);
// Starts (1) the user aircraft's looping sounds at volume 0, or stops (0)
// every slot (the aircraft's load calls it through aircraft_imports).
void SOUND_start_stop(int start);

#include "records/rec_atc.h"

// handle_plan, controller_respond, LSO_respond, SOUND_play_buffer,
// SOUND_stop_buffer and SPEECH_speakstring: flightmodel/flightmodel.h.

// ---- ATC phrases (cockpit_io/atc/) -----------------------------------------
// Builders append the words a controller says for one value; get_phonetic
// replaces its string (and leaves it alone for a character without a word).
void get_phonetic(char w, std::string* out);
void app_rand_plane(std::string* input, float z);
void app_freq(std::string* input, int f1, int f2);
void app_squawk(std::string* input);
void app_heading_string(std::string* input, int h, int round_to);
void app_altimeter_string(std::string* input, float baro_inhg);
void app_wind_string(std::string* input, int dir, int wnd_spd, int shr_dir, int shr_spd);
// Begins a transmission: the user's call sign and spelled tail number (us
// nonzero), or an invented registration appended for other traffic.
void start_command_string(std::string* input, int us);
void app_current_rway_string(std::string* input, int apt, int check_rwz);
// The runway ATC uses at airport apt_wrl_use: lined up with a localizer
// within 5 nm, else most into the wind with a bonus for length, else (light
// wind) the first as listed. direction 1 as listed, -1 the reciprocal end.
void get_active_rway(int apt_wrl_use, int* rwy_wrl_use, int* direction, int* ils_loc_found,
                     int* ILS_to_use, int check_rwz);
// Speaks the airport's terminal information from the current weather.
void get_ATIS(int apt);
// Maybe speaks one call to other traffic (or to us); 1 when it vectored us.
int make_random_call(int can_be_us, int can_change_frq);
// 1 when airport apt belongs in the ATC menu's present airport list.
int use_apt(int apt);

// The ATC request menu inside the overlay's box: 0 draws it, 1 acts on the
// line under the mouse.
void plot_atc_options(int key_hit);

// ---- supplied from above ----------------------------------------------------
// What sound, the joysticks, the flight console and ATC call in the
// subsystems above them: one table, filled once by the program at start-up
// with the routines that do the work (each declared in its own folder's
// header). An entry left empty does nothing (no weather report is found,
// the airport lights are off).
struct cockpit_io_imports_struct {
    // The decoded weather report nearest a position, for the ATIS and the
    // runway in use; the station's airport index or -1 (get_METAR, sim/weather/).
    // The wind direction goes in and comes out true.
    int (*get_METAR)(float lat_des, float lon_des, float* z_time, int* cld_type, float* cld_base,
                     float* cld_tops, float* vis, int* obs_vis, int* obs_den, float* temp_SL, float* dewp_SL,
                     float* wnd_dir_true, float* wnd_spd_kts, float* wnd_gus, float* baro_inhg);
    // Whether the airports run their lights (apt_lights_on, scenery_objects/).
    bool (*apt_lights_on)();
    // Starts (or restarts) the user's flight from the console (init_flt_0,
    // sim/start/).
    void (*init_flt_0)(int type_start1, int type_start2);
    // Gives slot p a fresh computer-flown state: the traffic ATC calls up
    // (init_flt_p, sim/start/).
    void (*init_flt_p)(int p, float the, float psi, float phi, float x, float y, float z, float v_msc, int mode);
    // The radio steppers and heads the console's switches work
    // (panel/instruments/: update_GPS, update_XPNDR). The three steppers keep
    // this table's lower case; the panel's routines spell the radio as one
    // capitalised word.
    // Steps a NAV frequency (NAVinc).
    void (*nav_inc)(int* freq, int step, int place);
    // Steps a COM frequency (COMinc).
    void (*com_inc)(int* freq, int step, int place);
    // Steps a digit of the transponder code (XPNinc).
    void (*xpn_inc)(int* code, int step, int place);
    void (*update_GPS)(int input);
    void (*update_XPNDR)(int manual_press);
    // The cockpit switches, trims and attitude rockets the buttons and the
    // console throw (update_dashbool, update_trims, update_rocket, panel/).
    void (*update_dashbool)(int type, int en);
    void (*update_trims)(int code, int held);
    void (*update_rocket)(int p, int type, float time);
};
extern cockpit_io_imports_struct cockpit_io_imports;
