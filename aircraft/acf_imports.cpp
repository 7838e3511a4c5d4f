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

aircraft_imports_t aircraft_imports = {no_panel_stg, no_slot, no_default_plane, nothing, nothing,
                                       no_panel_path, no_default_path, no_start_stop, no_sound_file,
                                       no_geometry, no_manager, no_plane_name};
