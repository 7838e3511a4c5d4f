// The tables of routines the lower subsystems call up into the higher ones,
// filled with what the simulator's libraries build.
#include "sim/sim_local.h"

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "panel/glass/glass.h"
#include "panel/instruments/instruments.h"
#include "panel/legacy/legacy.h"
#include "panel/panel.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "screens/screens.h"
#include "sim/sim.h"
#include "sim/sim_screens.h"
#include "world/world.h"
#include "sim/sim_weather.h"

namespace {

// The tables of the eight subsystems of the simulator's own layer, each
// calling only into those above it.
void connect_cockpit_io()
{
    // The routines are stored by bare name, without a call, so nothing runs here and the order of
    // these lines has no effect. What matters is that the table is filled before a cockpit routine
    // calls through it.
    cockpit_io_imports.get_METAR = get_METAR;
    cockpit_io_imports.apt_lights_on = apt_lights_on;
    cockpit_io_imports.init_flt_0 = init_flt_0;
    cockpit_io_imports.init_flt_p = init_flt_p;
    // These three entries are spelled differently from the routines behind them, so a search for
    // nav_inc will not lead to NAVinc.
    cockpit_io_imports.nav_inc = NAVinc;
    cockpit_io_imports.com_inc = COMinc;
    cockpit_io_imports.xpn_inc = XPNinc;
    cockpit_io_imports.update_GPS = update_GPS;
    cockpit_io_imports.update_XPNDR = update_XPNDR;
    cockpit_io_imports.update_dashbool = update_dashbool;
    cockpit_io_imports.update_trims = update_trims;
    cockpit_io_imports.update_rocket = update_rocket;
}

void connect_aircraft_draw()
{
    aircraft_draw_imports.util_point_lite_draw = util_point_lite_draw;
    aircraft_draw_imports.util_camera_axes = util_camera_axes;
    aircraft_draw_imports.plot_chute = plot_chute;
    // The flight model's table gets this same routine. The world library instead gets
    // SIM_planes_handled, which supplies the arguments from the settings record itself.
    aircraft_draw_imports.planes_to_handle = AVPGetNumberPlanesToHandle;
    aircraft_draw_imports.plot_build_obj = plot_build_obj;
}

// init_flt_0 also goes into the cockpit, render, screens and flight model tables, and init_flt_p
// into those of the cockpit and the screens. A change to either signature has to be carried
// through each of these tables.
void connect_net()
{
    net_imports.init_flt_0 = init_flt_0;
    net_imports.start_is_known = start_is_known;
    net_imports.init_flt_p = init_flt_p;
    net_imports.snap_is_sound = snap_is_sound;
    net_imports.handlemenu_from_net = SIM_handlemenu_from_net;
    net_imports.old_ogl_string = OLD_OGL_string;
    net_imports.old_ogl_number = OLD_OGL_number;
    net_imports.plot_build_obj = plot_build_obj;
}

void connect_scenery_objects()
{
    scenery_objects_imports.turn_lite_on = turn_lite_on;
    scenery_objects_imports.turn_lite_off = turn_lite_off;
    scenery_objects_imports.ret_lite_st = ret_lite_st;
    scenery_objects_imports.ret_shadow_st = ret_shadow_st;
    scenery_objects_imports.OGL_person = OGL_person;
    scenery_objects_imports.plot_cus_spec = plot_cus_spec;
    scenery_objects_imports.plot_flight_path_3d = plot_flight_path_3d;
    scenery_objects_imports.HUD_HOOPS_plot = HUD_HOOPS_plot;
    scenery_objects_imports.plot_vectors1 = plot_vectors1;
    scenery_objects_imports.plot_vectors2 = plot_vectors2;
}

void connect_render()
{
    render_imports.init_flt_0 = init_flt_0;
    // The renderer gets a routine rather than a copy of the setting: SIM_draw_tex_lites reads
    // stg.drawtexlites at each call, so a change made after this connection still reaches the
    // drawing.
    render_imports.SIM_draw_tex_lites = SIM_draw_tex_lites;
}

void connect_panel()
{
    panel_imports.save_load_fms_plan = save_load_fms_plan;
}

void connect_screens()
{
    screens_imports.init_flt_0 = init_flt_0;
    screens_imports.init_flt_p = init_flt_p;
    screens_imports.zero_path = zero_path;
    screens_imports.logbook_clear = logbook_clear;
    screens_imports.logbook_write = logbook_write;
    screens_imports.logbook_read = logbook_read;
    screens_imports.assign_wind_tbl = assign_wind_tbl;
}

}  // namespace

// Fills the aircraft table and part of the platform table directly, then the remaining tables
// through the helpers above and SIM_connect_world. The flight model's table and the platform's
// hooks, menu and screen entries are left to SIM_connect_services, SIM_menu_install and
// SIM_connect_screens, so a program that needs those must call them as well.
void SIM_connect_imports()
{
    aircraft_imports.APPLICATION_acf_panel_stg = APPLICATION_acf_panel_stg;
    aircraft_imports.APPLICATION_acf_slot_loaded = APPLICATION_acf_slot_loaded;
    aircraft_imports.APPLICATION_acf_default_plane = APPLICATION_acf_default_plane;
    aircraft_imports.init_tapes_specs = init_tapes_specs;
    aircraft_imports.OLD_panel_budget = OLD_panel_budget;
    aircraft_imports.panel_path = panel_path;
    aircraft_imports.panel_default_path = panel_default_path;
    aircraft_imports.SOUND_start_stop = SOUND_start_stop;
    aircraft_imports.AVPEventHook = AVPEventHook;
    aircraft_imports.SOUND_fill_buffer = SOUND_fill_buffer;
    aircraft_imports.load_plane_geo = load_plane_geo;
    aircraft_imports.AVPUpdatePlaneNameAndPath = AVPUpdatePlaneNameAndPath;

    // The one entry here that comes from a call: APPLICATION_program runs now and its result is
    // stored, whereas the entries below hold routines to be called later.
    platform_imports.program = APPLICATION_program();
    platform_imports.update = APPLICATION_update;
    platform_imports.handlekey = APPLICATION_handlekey;
    platform_imports.handlemenu = APPLICATION_handlemenu;
    platform_imports.clear_records = APPLICATION_clear_records;
    platform_imports.prefs_block = APPLICATION_prefs_block;
    platform_imports.border_get_tex_paths = border_get_tex_paths;
    platform_imports.handle_pan_zoom = handle_pan_zoom;

    connect_cockpit_io();
    connect_aircraft_draw();
    connect_net();
    connect_scenery_objects();
    connect_render();
    connect_panel();
    connect_screens();
    SIM_connect_world();
}

// Has external linkage, unlike the connect helpers above, so a caller can fill the world table by
// itself. Calling it again through SIM_connect_imports only stores the same values a second time.
void SIM_connect_world()
{
    world_imports.find_local_y = find_local_y;
    world_imports.init_world_rendering = init_world_rendering;
    world_imports.spawn_puff = spawn_puff;
    world_imports.get_basic_specs_with_apt_ID = get_basic_specs_with_apt_ID;
    // The count is worked out from stg.numacf when the world library asks, not when the table is
    // filled, so aircraft slots loaded later are included.
    world_imports.SIM_planes_handled = SIM_planes_handled;
    world_imports.SIM_set_radio_busy_fac = SIM_set_radio_busy_fac;
    world_imports.obj_compile_lists = obj_compile_lists;
    world_imports.planet_build_globe = planet_build_globe;
    world_imports.planet_build_sphere = planet_build_sphere;
}

// Connects the flight model first, then adds the hooks and service routines to platform_imports.
// It writes other members than SIM_connect_imports does, so neither call undoes the other.
void SIM_connect_services()
{
    SIM_connect_flightmodel();
    platform_imports.key_press_hook = AVPKeyPressHook;
    platform_imports.mouse_click_hook = AVPMouseClickHook;
    platform_imports.stop_fire = stop_fire;
    platform_imports.pass_begin = SIM_pass_begin;
    platform_imports.pass_end = SIM_pass_end;
    platform_imports.start_services = SIM_start_services;
    platform_imports.stop_services = SIM_stop_services;
}

// Sets only the menu and language members of platform_imports. A program without the simulator's
// menu can leave this call out and keep the other entries.
void SIM_menu_install()
{
    platform_imports.menu_enabled = AVPMenuItemEnabled;
    platform_imports.menu_checked = SIM_menu_checked;
    platform_imports.menu_host_pick = AVPHandleMenu;
    platform_imports.lang_reload = SIM_lang_reload;
}

// Kept apart from SIM_connect_imports in the same way as the menu entries: these three members
// stay as they were until this is called.
void SIM_connect_screens()
{
    platform_imports.startwind = SIM_startwind_actions;
    platform_imports.screen_frame = SIM_screen_frame;
    platform_imports.instructor = SIM_instructor_station;
}

// Reached through SIM_connect_services, but callable alone by a program that needs the flight
// model without the platform hooks.
void SIM_connect_flightmodel()
{
    flightmodel_imports.init_flt_0 = init_flt_0;
    flightmodel_imports.init_flt_again = init_flt_again;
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
}
