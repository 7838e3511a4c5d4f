// The simulation shell: the simulator's settings `stg`, the weather `atm`,
// the miscellany `msc` and the flight-path recorder `pat`.
#pragma once

#include "platform/platform.h"
#include "flightmodel/flightmodel.h"
#include "sim/sim_stg.h"
#include "sim/sim_weather.h"

#include <string>
#include <vector>

// Weather.
struct atm_struct {
    int cld_type[2];
    float tops_h_MSL[2];
    float base_h_MSL[2];
    float vis_sky;           // visibility, nautical miles

    // the weather set-up the preference files keep
    float set_wind_alt_mtrs[3];   // wind layer altitudes, m
    float set_wind_dir_mag[3];    // wind direction (from), degrees magnetic
    float set_wind_spd_kts[3];    // wind speed, kt
    float set_shear_dir[3];       // gust direction spread, degrees
    float set_shear_spd_kts[3];   // gust speed, kt
    float set_turb_inc[3];        // turbulence 0 ... 9
    int download_rwz;             // download the real-weather file
    int use_rwz;                  // use real weather
    float rwz_check_minutes;      // interval between real-weather checks, min
    float rwz_max_vis_nm;         // upper limit of reported visibility, nm
    float rain_set, tstm_set;     // rain and thunderstorm settings 0 ... 1
    float wind_tbl;               // windiness 0 ... 1
    float burst_prob;             // microburst likelihood 0 ... 1
    float vis_rep;                // set visibility, m
    float wave_height, wave_length, wave_speed;   // water waves: m, m, m/s
    int wave_dir;                 // wave direction, degrees
    float wave_length_to_height;
    int meteorite_code;
    int rway_fric_code;           // 0 dry, 1 and 2 wetter runways
    int rway_patchy;
    float therm_prt;              // share of the area with thermals
    float therm_vvi_fpm;          // thermal climb rate, ft/min
    float therm_alt_ft;           // thermal top, ft
    int plot_aurora;
    char weather_seed;            // seed of the cloud-field generator

    // what the environment step derives every frame
    float vis_frmult;             // visibility multiplier of the frame-rate governor
    float vis_ground;             // visibility of the terrain drawing, m
    float rate_change;            // -1 ... 1: positive improves the weather, 0 keeps it
    float dewp_sea_C;             // dew point at sea level, deg C
    float now_wind_spd_kts;       // the layer values at the user aircraft
    float now_wind_dir_mag;
    float now_shear_spd_kts;
    float now_shear_dir_deg;
    float now_turb_inc;
    int prim_layer;               // the cloud layer of the higher type
    float wind_X_msc, wind_Y_msc, wind_Z_msc;   // wind at the aircraft, local m/s, gusts included
    float wind_dir_true;          // where that wind comes from, degrees true
    float wind_spd_msc;           // its horizontal speed, 0 ... 999 m/s
    float level_rat_amb;          // cloud density around the aircraft (lagged)
    float rain_rat_amb, hail_rat_amb, snow_rat_amb;   // precipitation at the aircraft (lagged)
    float strike_stop_time;       // the lightning strike of the renderer
    float strike_distance;
    float strike_alpha;
    float strike_xyz[3][200][3];

    // the real-weather download
    HTTPClient* rwz_download_object;   // owned; the download under way, or null
    int has_rwz;                  // the last reading found a station
    float rwz_next_check_time;    // s of mnw.real_time
    float rwz_percent_downloaded; // 0 ... 100
};

extern atm_struct atm;

// Entries a logbook holds.
constexpr int LOG_ENTRIES = 5000;

// Miscellany: the airport selection and the pilot logbook.
struct msc_struct {
    char apt_id_str[5];
    int loc_apt_wrl;         // index into vec_apt
    int loc_apt_lcl;
    int plt_apt_wrl;
    int lcl_rwy_ram;
    int backwards;
    char log_pilot[40];      // the logbook's file name

    // the pilot logbook: entries 0 ... log_index (-1 none), the last the
    // current flight's
    int log_index;
    int log_date[LOG_ENTRIES];          // (year - 2000) x 10000 + month x 100 + day
    char log_tail[LOG_ENTRIES][7];
    char log_acft[LOG_ENTRIES][40];     // aircraft file name without its extension
    char log_depa[LOG_ENTRIES][5];      // departure airport identifier
    char log_dest[LOG_ENTRIES][5];      // destination airport identifier
    int log_numb_land[LOG_ENTRIES];
    float log_flit_time[LOG_ENTRIES];   // flight time, hours
    float log_nigt_time[LOG_ENTRIES];   // night time, hours
    float log_inst_time[LOG_ENTRIES];   // instrument time, hours
    float log_xcnt_time[LOG_ENTRIES];   // cross-country time, hours
    int show_hotspots;       // draw the panel's click regions
    int ai_flys;             // the computer flies the user's aircraft
    int ai_views;            // the computer picks the views
    float crash_damp_timeout;  // total time until which the flight model damps after a crash, s
    int stab_ptch_test;        // stability test: 0 idle, 2 requested, 1 offset applied
    int stab_hdng_test;
    float radio_busy_fac;      // 0 ... 1: how busy the radio of the loaded region is

    // the airport and runway the computer-flown traffic uses
    int ai_apt_wrl_use;        // index into vec_apt
    int ai_rwy_wrl_use;        // index into its runways
    int ai_directn_use;        // negative: landing in the runway's reverse direction
    int checklist_now;         // checklist line being shown
    int checklist_max;         // checklist lines loaded, at most the last index (199)
};

extern msc_struct msc;

// The flight-path recorder and the lists of a loaded recorder file.
struct warn_struct {
    float time;
    int warn_index;
};

struct text_struct {
    float time;
    std::string text_str;
};

struct mark_struct {
    float time;
    std::string mark_str;
};

struct evnt_struct {
    float time1, time2;
};

// 20 minutes of snapshots, five a second.
constexpr int PAT_SNAPS = 6000;

struct path_struct {
    int got_file;
    float start_time_of_day;
    int cntr_record;
    float lotime;
    float hitime;
    snap_struct snap[PAT_SNAPS];        // the ring; chr_dat[0] == 0 marks an empty slot
    float xyz[PAT_SNAPS][2][3];         // drawing cache: position and the sea-level point beneath, local m
    float psi[PAT_SNAPS];               // drawing cache: track heading, degrees
    float the[PAT_SNAPS];               // drawing cache: track climb angle, degrees
    std::vector<warn_struct> warn;
    std::vector<text_struct> text;
    std::vector<mark_struct> mark;
    std::vector<evnt_struct> evnt;
};

extern path_struct pat;

// A snapshot read from a situation or replay file may be restored: empty,
// or recorded with a slot 0 ... 9, finite numbers and a local time, position
// and attitude within the ranges a network receiver accepts.
bool snap_is_sound(const snap_struct& s);

// The recorder's tick of the environment step: when the 0.2 s flag mnw.puff5
// is set and recording runs (no replay, not paused, the flight window open or
// an instructor or slave role in use) the user's aircraft goes into the next
// ring slot and the slot after it is marked empty.
void SIM_recorder_tick();

// The menu bar's answers in the simulator: the plug-in host says which items
// are enabled and which commands it takes, the check marks come from the
// host and the simulator's own table. SIM_menu_install points the platform's
// menu hooks (and the reloads of a language change) here; the simulator
// calls it once at start-up.
void SIM_menu_install();
int SIM_menu_checked(int m, int i, int code);

// Start-up defaults (needs the OpenGL context): the balloon and vehicle
// display lists, the key map, and the first-start value of every setting,
// which the general preference file then replaces where it keeps one.
void init_gen();

// Reads the key map "Instructions:keys:Aviora.txt" (text, version 2): entry i
// of mnw.key is the first character of the i-th line after the header. No
// file leaves every entry 0; a line that is empty or missing leaves its
// entry 0; a file of another version is fatal.
void SIM_read_key_map();

// The keyboard command whose key-map entry is the character `key` (its low
// byte), the lowest-numbered one when several share it, or -1. An entry 0
// is a command without a key: key 0 matches no command.
int SIM_key_command(int key);

// A menu command that a peer sent ("MENU"): airport and navaid starts that
// do not fit this copy's own tables are ignored; everything else runs as
// APPLICATION_handlemenu.
void SIM_handlemenu_from_net(int item);

// The simulator's start-up: every subsystem in its fixed order, the
// platform's start-up first.
void init_sim();

// Makes the airport whose identifier begins with msc.apt_id_str the start
// airport, puts the user's aircraft on its first runway and sets the region
// corner env.lat_sou, env.lon_wes around it.
void get_basic_specs_with_apt_ID();
// For the scenery region: the number of aircraft slots the simulator moves
// itself, and where the region's radio activity goes (msc.radio_busy_fac).
int SIM_planes_handled();
void SIM_set_radio_busy_fac(float fac);
// The next peer address slot after slot i in the cycle 0, 1, ..., 13, 17, 0
// (multiplayer peers, external monitors, the master this copy instructs).
int ret_next_SATE(int i);

// The environment step of every frame: time, weather, wind, atmosphere.
void WORLD_math_all_cases();
// The pilot logbook, the text file msc.log_pilot in the logbook folder.
// Starts the entry of a new flight: the next index, unless the current entry
// has 0.05 hours of flight time or less, which is then used again; at the
// last slot (4999) it says so and keeps using it. The entry takes today's
// date, the user aircraft's tail number and file name and the current
// airport as departure and destination.
void logbook_entry();
// Empties the logbook in memory (the file name stays) and starts entry 0.
void logbook_clear();
// Writes the logbook: the header (version 1), one line an entry, "99".
void logbook_write();
// Replaces the logbook in memory with its file; no file, an empty logbook.
void logbook_read();
// The movie-recording window (window 12), one frame.
void manage_mov();

// ---------------------------------------------------------------------------
// Flight starts
// ---------------------------------------------------------------------------
// Situation ids of a flight start and the start kinds of an airport start.
inline constexpr int START_AIRPORT = 608;
inline constexpr int START_POSITION = 1200;
inline constexpr int START_RAMP = 600;
inline constexpr int START_RUNWAY = 601;
inline constexpr int START_SHORT_FINAL = 602;
inline constexpr int START_LONG_FINAL = 603;

// Starts (or restarts) the user's flight: situation type_start1 (608 the
// selected airport, 1200 the position stg.cus_*, a scenario id) and, for
// 608, the start kind type_start2 (600 ramp, 601 runway, 602 short final,
// 603 long final). The aircraft's systems, cockpit, radios, failures, ATC,
// flight plan, clock and recorder start afresh.
void init_flt_0(int type_start1, int type_start2);
// Gives slot p a fresh computer-flown state at (x, y, z) local m with
// pitch `the`, heading `psi`, roll `phi` (degrees), speed v_msc along the
// heading and traffic mode `mode` (0 cruise, 1 approach, 3 held in place).
void init_flt_p(int p, float the, float psi, float phi, float x, float y, float z, float v_msc,
                int mode);
// Empties the flight-path recorder for a new flight; a loaded file's flag
// and the drawing tracks stay.
void zero_path();

// The FMS flight plan of nav in a file of the program's own dialog: opr 998
// loads a plan (both plan indices then 0, each entry looked up in the
// navigation data), 999 saves it (empty identifiers as "----", empty
// altitudes as "0", blanks in identifiers as '_', in memory too).
void save_load_fms_plan(int opr);
// The same on the file at path, without the dialog. 1 when the file was
// read or written; 0 after the alert that it could not be.
int SIM_fms_plan_io(int opr, const std::string& path);

// Computer-flown traffic: loads an aircraft from the aircraft folder into
// slot p (1 ... 9), parked far away, and puts it into the sky around the user.
void get_random_plane(int p);
void init_flt_p_other_ai(int p);

// The ATC request menu inside the overlay's box: 0 draws it, 1 acts on the
// line under the mouse.
void plot_atc_options(int key_hit);
