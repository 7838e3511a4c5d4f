// The simulation shell: the simulator's settings `stg`, the weather `atm`,
// the miscellany `msc` and the flight-path recorder `pat` (their records:
// records/rec_stg.h, rec_atm.h, rec_msc.h and rec_path.h).
#pragma once

#include "platform/platform.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_msc.h"  // START_AIRPORT ...
#include "sim/sim_stg.h"
#include "sim/sim_weather.h"
#include "sim/sim_prefs.h"

#include <string>
#include <vector>

// The simulator's entry points (the platform reaches them through
// platform_imports, the flight model through flightmodel_imports; the other
// subsystems of the simulator's layer call them by name). Each companion
// program defines the same routines for itself.
// Which of the four programs this is: APP_SIMULATOR.
int APPLICATION_program();
// The frame routine: simulation and drawing of the current screen.
void APPLICATION_update();
// The keyboard dispatcher. key_type 0: a character typed without Control;
// 3: with Control; 1: a special key code; 4: a function key; 2: a command
// of the key map given by its key (the joysticks, the console, the panel).
void APPLICATION_handlekey(int key_type, int key);
// The menu-command dispatcher.
void APPLICATION_handlemenu(int code);
// Start-up: clears, each whole, the settings record `stg` and the records
// and containers of the simulator's own subsystems.
void APPLICATION_clear_records();
// The simulator's blocks of its preference files (see
// platform_imports_struct::prefs_block).
int APPLICATION_prefs_block(int type, int mode);

// Flight starts (sim/start/); the flight model reaches them through
// flightmodel_imports.
// Starts (or restarts) the user's flight: situation type_start1 (608 the
// selected airport, 1200 the position stg.cus_*, a scenario id) and, for
// 608, the start kind type_start2 (600 ramp, 601 runway, 602 short final,
// 603 long final). The aircraft's systems, cockpit, radios, failures, ATC,
// flight plan, clock and recorder start afresh.
void init_flt_0(int type_start1, int type_start2);
// Whether init_flt_0 has a start of those codes (608 with 600 ... 603, 1200,
// a scenario).
bool start_is_known(int type_start1, int type_start2);
// The restart after a crash: the start the user chose last again (a ship
// start on the ship where it is now). A repeat that ends again within 10 s
// of its start starts on the runway instead, with a line in the log.
void init_flt_again();
// Computer-flown traffic: puts the aircraft loaded into slot p (1 ... 9)
// into the sky around the user.
void init_flt_p_other_ai(int p);

// A snapshot read from a situation or replay file may be restored: empty,
// or recorded with a slot 0 ... 9, finite numbers and a local time, position,
// elevation (-12 km ... 500 km) and attitude within the ranges a network
// receiver accepts.
bool snap_is_sound(const snap_struct& s);

// The recorder's tick of the environment step: when the 0.2 s flag mnw.puff5
// is set and recording runs (no replay, not paused, the flight window open or
// an instructor or slave role in use) the user's aircraft goes into the next
// ring slot and the slot after it is marked empty.
void SIM_recorder_tick();

// The menu bar's answers in the simulator: the plug-in host says which items
// are enabled and which commands it takes, the check marks come from the
// host and the simulator's own table. SIM_menu_install (sim/start/sim_imports.cpp)
// puts them, and the reloads of a language change, into the platform's
// table; the simulator calls it once at start-up.
void SIM_menu_install();
int SIM_menu_checked(int m, int i, int code);
// The reloads of a hard language change: stage 0 empties the user's
// aircraft file so that the default aircraft loads, stage 1 reloads the
// whole scenery region and restarts the flight on the runway.
void SIM_lang_reload(int stage);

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
// do not fit this copy's own tables are ignored; commands that open a window
// waiting for the local user (the about box, the file dialogs) and a movie
// recording are refused; screenshots are taken at most one every two
// seconds while the program folder has room for them; starts and planet
// switches share the network's heavy-command rate (net_heavy_due);
// everything else runs as APPLICATION_handlemenu, with its messages and
// alerts written to the log instead of shown. Its answers SIM_NET_REFUSED,
// SIM_NET_TAKEN and SIM_NET_OVER_RATE: net/net.h.
int SIM_handlemenu_from_net(int item);
// Lets the next screenshot a peer asks for through (tests).
void SIM_peer_screenshots_reset();
// File > Screenshot and its key: a screenshot that could not be written
// (a full disk, a read-only folder) is told with its file name.
void SIM_screenshot();

// The simulator's start-up: every subsystem in its fixed order, the
// platform's start-up first.
void init_sim();
// The first-start notice, once per program folder (its marker file in
// eul_path), in the language of the text table.
void SIM_first_run_notice();
// The simulator's part of each main-loop pass (platform_imports.pass_begin,
// pass_end): right after the messages, also before the first paint and in
// the modal windows, the network's datagrams and a mouse-down's click; after
// the picture is shown, the weather screen's cloud preview while nothing is
// dragged.
void SIM_pass_begin();
void SIM_pass_end();
// The simulator's services at the platform's start-up (platform_imports.
// start_services): stage 0 the sound, the speech and the joysticks, each
// announced on the start-up screen, what is there noted in mnw; stage 1 the
// plug-ins of the program folder.
void SIM_start_services(int stage);
// At the platform's shutdown (platform_imports.stop_services): stage 0, on a
// normal end only, the logbook; stage 1 the plug-ins and the cockpit
// hardware's output; stage 2 the network, the joysticks and the sound.
void SIM_stop_services(int stage);
// Fills the tables of the routines the lower subsystems call up into the
// higher ones with the routines the simulator's libraries build: every entry
// of aircraft_imports, world_imports (SIM_connect_world), cockpit_io_imports,
// aircraft_draw_imports, net_imports, scenery_objects_imports, render_imports,
// panel_imports and screens_imports, and of platform_imports the program, its
// entry points, the land-use picture paths and the map's pan and zoom (the
// simulator's services in that table: SIM_connect_services,
// SIM_menu_install, SIM_connect_screens). The simulator runs it once at
// start-up, before anything else (the test, benchmark and fuzz programs
// before main()).
void SIM_connect_imports();
// Fills the world's table of the routines it calls above it (world_imports).
void SIM_connect_world();

// Makes the airport whose identifier begins with msc.apt_id_str the start
// airport, puts the user's aircraft on its first runway and sets the region
// corner env.lat_sou, env.lon_wes around it.
void get_basic_specs_with_apt_ID();
// For the scenery region: the number of aircraft slots the simulator moves
// itself, and where the region's radio activity goes (msc.radio_busy_fac).
int SIM_planes_handled();
void SIM_set_radio_busy_fac(float fac);
// For the object drawing: the lights-as-sprites setting (stg.drawtexlites).
int SIM_draw_tex_lites();
// The next peer address slot after slot i in the cycle 0, 1, ..., 13, 17, 0
// (multiplayer peers, external monitors, the master this copy instructs).
int ret_next_SATE(int i);

// The environment step of every frame: time, weather, wind, atmosphere.
void WORLD_math_all_cases();
// The flight window's drawing, one frame: the frame serial advanced once,
// then max(1, ren.elum_renders) renders, each the 3-D scene (render/), the
// panel (not while the camera follows a weapon), the HUD and the overlay;
// then the panel's end of the frame.
void WORLD_scene_all_cases();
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
// The situation ids of a flight start and the start kinds of an airport
// start (START_AIRPORT ...): records/rec_msc.h.

// init_flt_0, the start of the user's flight: flightmodel/flightmodel.h.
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
// init_flt_p_other_ai: flightmodel/flightmodel.h.

// The ATC request menu plot_atc_options: cockpit_io/cockpit_io.h.
