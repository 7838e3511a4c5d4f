// The tables of routines the lower subsystems call up into the higher ones,
// filled with what the simulator's libraries build.
#include "sim/sim_local.h"

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "screens/screens.h"
#include "sim/sim.h"
#include "sim/sim_screens.h"
#include "world/world.h"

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
    SIM_connect_world();
}

void SIM_connect_world()
{
    world_imports.find_local_y = find_local_y;
    world_imports.plot_build_rwy = plot_build_rwy;
    world_imports.water_tex = water_tex;
    world_imports.ret_water_st = ret_water_st;
    world_imports.ret_shadow_st = ret_shadow_st;
    world_imports.init_world_rendering = init_world_rendering;
    world_imports.spawn_puff = spawn_puff;
    world_imports.AVPDoDrawingHook = AVPDoDrawingHook;
    world_imports.get_basic_specs_with_apt_ID = get_basic_specs_with_apt_ID;
    world_imports.SIM_planes_handled = SIM_planes_handled;
    world_imports.SIM_set_radio_busy_fac = SIM_set_radio_busy_fac;
    world_imports.SIM_draw_tex_lites = SIM_draw_tex_lites;
}

void SIM_connect_flightmodel()
{
    flightmodel_imports.init_flt_0 = init_flt_0;
    flightmodel_imports.init_flt_p_other_ai = init_flt_p_other_ai;
    flightmodel_imports.update_dashbool = update_dashbool;
    flightmodel_imports.spawn_vis_wash = spawn_vis_wash;
    flightmodel_imports.sound_play_buffer = SOUND_play_buffer;
    flightmodel_imports.sound_stop_buffer = SOUND_stop_buffer;
    flightmodel_imports.speech_speakstring = SPEECH_speakstring;
    flightmodel_imports.handle_plan = handle_plan;
    flightmodel_imports.controller_respond = controller_respond;
    flightmodel_imports.lso_respond = LSO_respond;
    flightmodel_imports.in_single_fire = in_single_fire;
    flightmodel_imports.in_contin_fire = in_contin_fire;
    flightmodel_imports.net_send = NET_send;
    flightmodel_imports.planes_to_handle = AVPGetNumberPlanesToHandle;
    flightmodel_imports.spawn_puff = spawn_puff;
}
