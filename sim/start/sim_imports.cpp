// The tables of routines the lower subsystems call up into the higher ones,
// filled with what the simulator's libraries build.
#include "sim/sim_local.h"

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "cockpit_io/cockpit_io.h"
#include "net/net.h"
#include "panel/glass/glass.h"

void SIM_connect_imports()
{
    aircraft_imports.APPLICATION_acf_panel_stg = APPLICATION_acf_panel_stg;
    aircraft_imports.APPLICATION_acf_slot_loaded = APPLICATION_acf_slot_loaded;
    aircraft_imports.APPLICATION_acf_default_plane = APPLICATION_acf_default_plane;
    aircraft_imports.init_tapes_specs = init_tapes_specs;
    aircraft_imports.panel_path = panel_path;
    aircraft_imports.panel_default_path = panel_default_path;
    aircraft_imports.SOUND_start_stop = SOUND_start_stop;
    aircraft_imports.AVPEventHook = AVPEventHook;
}
