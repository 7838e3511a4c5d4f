// Internals shared by the files of sim/.
#pragma once

#include "aircraft/aircraft.h"
#include "sim/sim.h"

// ---------------------------------------------------------------------------
// The flight start's scenario steps (sim_scenario.cpp)
// ---------------------------------------------------------------------------
// Where the flight that is ending was, read before its state is wiped.
struct start_prev_t {
    double x, z;         // local m
    double lat, lon;     // degrees
    float terrain_y_cg;  // ground under it, local m
};

// Scenario ids.
inline constexpr int SCEN_GRASS = 4200, SCEN_DIRT = 4201, SCEN_GRAVEL = 4202, SCEN_HELIPAD = 4203;
inline constexpr int SCEN_CATAPULT = 4204, SCEN_OPEN_WATER = 4205;
inline constexpr int SCEN_AEROTOW = 4206, SCEN_WINCH = 4207;
inline constexpr int SCEN_FORMATION = 4500, SCEN_REFUEL_AIRFORCE = 4501, SCEN_REFUEL_NAVY = 4502;
inline constexpr int SCEN_CARRIED_DROP = 4503;
inline constexpr int SCEN_BUILDING_PAD = 4800, SCEN_CARRIER_APPROACH = 4801;
inline constexpr int SCEN_FRIGATE_APPROACH = 4802, SCEN_BOAT3_APPROACH = 4803;
inline constexpr int SCEN_BOAT4_APPROACH = 4804, SCEN_FOREST_FIRE = 4805;
inline constexpr int SCEN_REENTRY_FIRST = 4807, SCEN_REENTRY_LAST = 4810;

// Whether id is a scenario start of the menu.
bool scen_is_start(int id);
// Ships and fires are drawn from now on when the scenario needs them.
void scen_display_switches(int id);
// Loads the scenario's second aircraft into slot 1 (not while a multiplayer
// peer is active) or the re-entry glider into slot 0, after its alert.
void scen_load_aircraft(int id);
// The scenarios that are runway starts underneath (aerotow, winch, nearest
// surface kind) set their flags and become (608, 601); the carried drop
// starts riding under aircraft 1.
void scen_convert(int* type_start1, int* type_start2, const start_prev_t& prev);
// Places aircraft 1 for formation, carried-drop and refuelling starts
// around the flight that is ending (not while a multiplayer peer is active).
void scen_second_aircraft(int id, const start_prev_t& prev);
// Places the user's aircraft (flt[0], just wiped) for the scenarios that
// start away from an airport; one that finds no place shows its alert and
// becomes (608, 601).
void scen_place(int* type_start1, int* type_start2, const start_prev_t& prev);

// ---------------------------------------------------------------------------
// The reset of systems and cockpit at a flight start (sim_reset.cpp)
// ---------------------------------------------------------------------------
// on_ground: the aircraft stands on the ground or a deck; running: engines
// and systems run (0 only for a cold start on the ground).
// The simulator's side of reading and loading an aircraft (sim_acf_panel.cpp,
// sim_acf_load.cpp): the panel's settings into the settings record, the slot
// count, the default aircraft.
void APPLICATION_acf_panel_stg(const acf_panel_stg_t& s);
void APPLICATION_acf_slot_loaded(int p);
void APPLICATION_acf_default_plane(std::string* rel_path, std::string* file);
void SIM_reset_systems(int type_start1, int type_start2, int on_ground, int running);
// The ATC call sign of an aircraft file name: the name without its
// four-character extension, up to its first blank; empty for a name shorter
// than the extension. `out` holds 500 characters.
void SIM_callsign_with_name(const char* name, char* out);

// ---------------------------------------------------------------------------
// Services of other subsystems that the key and menu commands call
// ---------------------------------------------------------------------------
// The fire key is pressed.
void start_fire();
// With 1: acts on the selected line of the ATC menu.
void plot_atc_options(int key_hit);
