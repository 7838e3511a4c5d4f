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

    platform_imports.program = APPLICATION_program();
    platform_imports.update = APPLICATION_update;
    platform_imports.handlekey = APPLICATION_handlekey;
    platform_imports.handlemenu = APPLICATION_handlemenu;
    platform_imports.clear_records = APPLICATION_clear_records;
    platform_imports.prefs_block = APPLICATION_prefs_block;
    platform_imports.border_get_tex_paths = border_get_tex_paths;
    platform_imports.handle_pan_zoom = handle_pan_zoom;
}

void SIM_connect_services()
{
    SIM_connect_flightmodel();
    platform_imports.key_press_hook = AVPKeyPressHook;
    platform_imports.mouse_click_hook = AVPMouseClickHook;
    platform_imports.stop_fire = stop_fire;
    platform_imports.net_interrupt = net_interrupt;
    platform_imports.net_listen = NET_listen;
    platform_imports.play_sound = SOUND_play_buffer;
    platform_imports.cloud_update_vars = cloud_update_vars;
    platform_imports.sound_init = SOUND_init;
    platform_imports.speech_init = SPEECH_init;
    platform_imports.joy_init = JOY_init;
    platform_imports.init_plugins = AVPInitializePlugins;
    platform_imports.save_at_quit = logbook_write;
    platform_imports.shutdown_plugins = AVPShutdownPlugins;
    platform_imports.close_hardware_out = close_hardware_out;
    platform_imports.net_close = NET_close;
    platform_imports.joy_close = JOY_close;
    platform_imports.sound_close = SOUND_close;
}

void SIM_menu_install()
{
    platform_imports.menu_enabled = AVPMenuItemEnabled;
    platform_imports.menu_checked = SIM_menu_checked;
    platform_imports.menu_host_pick = AVPHandleMenu;
    platform_imports.lang_reload = SIM_lang_reload;
}

void SIM_connect_screens()
{
    platform_imports.startwind = SIM_startwind_actions;
    platform_imports.screen_frame = SIM_screen_frame;
    platform_imports.instructor = SIM_instructor_station;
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
    flightmodel_imports.handlekey = APPLICATION_handlekey;
    flightmodel_imports.handlemenu = APPLICATION_handlemenu;
}
