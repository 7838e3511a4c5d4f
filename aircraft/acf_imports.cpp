// The table of routines the aircraft's code calls above it, with the
// do-nothing entries a program that fills none of it runs with.
#include "aircraft/aircraft.h"

namespace {

void no_panel_stg(const acf_panel_stg_t&) {}
void no_slot(int) {}
void no_default_plane(std::string*, std::string*) {}
void nothing() {}
void no_panel_path(int, int, std::string*) {}
const char* no_default_path(int) { return nullptr; }
void no_start_stop(int) {}
int no_manager(int, float, float, long, long) { return 1; }
void no_sound_file(int, const std::string&, const std::string&) {}
void no_geometry(int, int, int, int) {}
void no_plane_name(int, const std::string&, const std::string&) {}

}  // namespace

aircraft_imports_t aircraft_imports = {
    .APPLICATION_acf_panel_stg = no_panel_stg,
    .APPLICATION_acf_slot_loaded = no_slot,
    .APPLICATION_acf_default_plane = no_default_plane,
    .init_tapes_specs = nothing,
    .OLD_panel_budget = nothing,
    .panel_path = no_panel_path,
    .panel_default_path = no_default_path,
    .SOUND_start_stop = no_start_stop,
    .SOUND_fill_buffer = no_sound_file,
    .load_plane_geo = no_geometry,
    .AVPEventHook = no_manager,
    .AVPUpdatePlaneNameAndPath = no_plane_name,
};
