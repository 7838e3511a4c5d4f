// The data references, table by table in the order they are registered: one
// row per name. ROW_(name, field, first element) and ARR_(name, field, first
// element, elements) reach a field of the records; WPN_(name, weapon field,
// element) the field of each of the user aircraft's 25 weapon records;
// CMP_(name, selector) a computed value; NIL_(name, elements) a name kept for
// plug-ins built against it, reading 0 and ignoring writes.
#pragma once

#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

// Holds the plug-in data references as lists of macro calls, one list per kind of value, that
// produce nothing until an includer expands a table with its own five row macros. Each table takes
// the same five, used or not, so one set of definitions fits them all, even the empty
// gCustomDoubleItems. Backslashes join a table into one line before comments are stripped, so a //
// note between rows would swallow the rows after it. Several names can share a field:
// override_joystick and net_disables/rawjoy both reach net.getting_rawjoy. Range rows in
// plg_dataref_ranges.h match by exact spelling, so a renamed reference loses its own range there.
#define PLG_TABLE_gIntItems(ROW_, ARR_, WPN_, CMP_, NIL_) \
    ROW_("sim/aircraft/view/acf_asi_kts", veh[0].asi_is_kts, 0) \
    ROW_("sim/aircraft/view/acf_cockpit_type", veh[0].cockpit_type, 0) \
    ROW_("sim/aircraft/view/acf_has_SC_fd", veh[0].has_SC_fd, 0) \
    ROW_("sim/aircraft/view/acf_has_stallwarn", veh[0].has_stallwarn, 0) \
    ROW_("sim/aircraft/view/acf_has_litemap_tex", veh[0].has_litemap_tex_1, 0) \
    ROW_("sim/aircraft/view/acf_has_lanlite1", veh[0].has_lanlite1, 0) \
    ROW_("sim/aircraft/view/acf_has_lanlite2", veh[0].has_lanlite2, 0) \
    ROW_("sim/aircraft/view/acf_has_lanlite3", veh[0].has_taxilite, 0) \
    ROW_("sim/aircraft/view/acf_has_fuserb1", veh[0].has_fuserb1, 0) \
    ROW_("sim/aircraft/view/acf_has_fuserb2", veh[0].has_fuserb2, 0) \
    ROW_("sim/aircraft/view/acf_has_taillite", veh[0].has_taillite, 0) \
    ROW_("sim/aircraft/view/acf_has_navlites", veh[0].has_navlites, 0) \
    ROW_("sim/aircraft/forcefeedback/acf_ff_hydraulic", veh[0].ff_hydraulic, 0) \
    ROW_("sim/aircraft/forcefeedback/acf_ff_stickshaker", veh[0].ff_stickshaker, 0) \
    ROW_("sim/aircraft/engine/acf_num_engines", veh[0].num_engines, 0) \
    ROW_("sim/aircraft/engine/acf_auto_featherEQ", veh[0].auto_feather_EQ, 0) \
    ROW_("sim/aircraft/prop/acf_revthrust_eq", veh[0].rev_thrust_EQ, 0) \
    ROW_("sim/aircraft/parts/acf_varsweepEQ", veh[0].varsweepEQ, 0) \
    ROW_("sim/aircraft/parts/acf_flapEQ", veh[0].flapEQ, 0) \
    ROW_("sim/aircraft/parts/acf_slatEQ", veh[0].slatEQ, 0) \
    ROW_("sim/aircraft/parts/acf_sbrkEQ", veh[0].sbrkEQ, 0) \
    ROW_("sim/aircraft/controls/acf_flap_detents", veh[0].flap_detents, 0) \
    ROW_("sim/aircraft/gear/acf_gear_retract", veh[0].gear_retract, 0) \
    ROW_("sim/aircraft/gear/acf_gear_is_skid", veh[0].is_skid_gear, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_arrestingEQ", veh[0].arresting_EQ, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_antiiceEQ", veh[0].anti_ice_EQ, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_warn1EQ", veh[0].warn1_EQ, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_gearhornEQ", veh[0].warn_gear_EQ, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_autosbrkEQ", veh[0].sbrk_on_td_EQ, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_autofbrkEQ", veh[0].fbrk_on_td_EQ, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_autosweepEQ", veh[0].sweep_with_flaps_EQ, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_autoslatEQ", veh[0].slat_with_stall_EQ, 0) \
    ROW_("sim/aircraft/vtolcontrols/acf_vectEQ", veh[0].vect_EQ, 0) \
    ROW_("sim/aircraft/vtolcontrols/acf_auto_rpm_with_tvec", veh[0].auto_rpm_with_tvec, 0) \
    ROW_("sim/aircraft/artstability/acf_has_clutch", veh[0].has_clutchswitch, 0) \
    ROW_("sim/aircraft/artstability/acf_has_idlespeed", veh[0].has_idlespeed, 0) \
    ROW_("sim/aircraft/overflow/acf_vardihedEQ", veh[0].vardihedEQ, 0) \
    ROW_("sim/aircraft/overflow/acf_phase_tvect_out_at_90", veh[0].phase_ptch_tvect_in_at_90, 0) \
    ROW_("sim/aircraft/overflow/acf_drive_by_wire", veh[0].drive_by_wire_EQ, 0) \
    ROW_("sim/aircraft/overflow/acf_is_glossy", veh[0].is_glossy, 0) \
    ROW_("sim/aircraft/overflow/acf_num_tanks", veh[0].num_tanks, 0) \
    ROW_("sim/aircraft/overflow/acf_has_refuel", veh[0].has_refuel, 0) \
    ROW_("sim/aircraft/overflow/acf_draw_geo_frnt_views", veh[0].draw_out_geo_frnt_views, 0) \
    ROW_("sim/aircraft/overflow/acf_draw_geo_side_views", veh[0].draw_out_geo_side_views, 0) \
    ROW_("sim/aircraft/overflow/acf_jett_is_slung", veh[0].jett_is_slung, 0) \
    ROW_("sim/aircraft/overflow/acf_phase_tvect_out_at_00", veh[0].phase_ptch_tvect_in_at_00, 0) \
    ROW_("sim/aircraft/overflow/acf_auto_trimEQ", veh[0].auto_trim_EQ, 0) \
    ROW_("sim/aircraft/overflow/acf_has_DC_fd", veh[0].has_DC_fd, 0) \
    ROW_("sim/aircraft/overflow/acf_flaps_with_gearEQ", veh[0].flaps_with_gear_EQ, 0) \
    ROW_("sim/aircraft/overflow/acf_rev_on_touchdown", veh[0].revt_on_td_EQ, 0) \
    ROW_("sim/aircraft/overflow/acf_flaps_with_vecEQ", veh[0].flaps_with_vec_EQ, 0) \
    ROW_("sim/aircraft/overflow/acf_blow_all_controls", veh[0].blow_all_controls, 0) \
    ROW_("sim/aircraft/overflow/acf_warn2EQ", veh[0].warn2_EQ, 0) \
    ROW_("sim/aircraft/overflow/acf_num_thrustpoints", veh[0].num_thrustpoints, 0) \
    ROW_("sim/aircraft/overflow/acf_props_linked", veh[0].props_linked, 0) \
    ROW_("sim/aircraft/overflow/acf_has_radar", veh[0].has_radar, 0) \
    ROW_("sim/aircraft/overflow/acf_has_beta", veh[0].beta_prop_EQ, 0) \
    ROW_("sim/aircraft/overflow/acf_hide_prop_at_90_vect", veh[0].hide_prop_at_90_vect, 0) \
    ROW_("sim/cockpit/autopilot/autopilot_mode", nav.mode_fdir, 0) \
    ROW_("sim/cockpit/autopilot/airspeed_mode", nav.mode_thro, 0) \
    ROW_("sim/cockpit/autopilot/heading_mode", nav.mode_hdng, 0) \
    ROW_("sim/cockpit/autopilot/altitude_mode", nav.mode_alt_, 0) \
    ROW_("sim/cockpit/autopilot/backcourse_on", nav.loc_is_back, 0) \
    ROW_("sim/cockpit/autopilot/airspeed_is_mach", nav.km_is_mach, 0) \
    ROW_("sim/cockpit/electrical/battery_on", stg.battery, 0) \
    ROW_("sim/cockpit/electrical/battery_EQ", stg.battery_EQ, 0) \
    ROW_("sim/cockpit/electrical/avionics_on", stg.avionics, 0) \
    ROW_("sim/cockpit/electrical/avionics_EQ", stg.avionics_EQ, 0) \
    ROW_("sim/cockpit/electrical/generator_EQ", stg.generator_EQ, 0) \
    ROW_("sim/cockpit/electrical/HUD_on", stg.HUD_on, 0) \
    ROW_("sim/cockpit/electrical/beacon_lights_on", flt[0].bea_lite, 0) \
    ROW_("sim/cockpit/electrical/landing_lights_on", flt[0].lan_lite, 0) \
    ROW_("sim/cockpit/electrical/nav_lights_on", flt[0].nav_lite, 0) \
    ROW_("sim/cockpit/electrical/strobe_lights_on", flt[0].str_lite, 0) \
    ROW_("sim/cockpit/electrical/taxi_light_on", flt[0].tax_lite, 0) \
    ROW_("sim/cockpit/electrical/cockpit_lights_on", ren.cockpit_lite_on, 0) \
    ROW_("sim/cockpit/electrical/sunglasses_on", ren.sunglasses_on, 0) \
    ROW_("sim/cockpit/electrical/night_vision_on", ren.night_vision_on, 0) \
    ROW_("sim/cockpit/engine/inverter_eq", stg.inverter_EQ, 0) \
    ROW_("sim/cockpit/engine/fuel_pump_EQ", stg.fuelpump_EQ, 0) \
    ROW_("sim/cockpit/engine/fuel_tank_selector", stg.fuel_tank_sel, 0) \
    ROW_("sim/cockpit/engine/fuel_tank_transfer", stg.fuel_tank_xfr, 0) \
    ROW_("sim/cockpit/engine/clutch_engage", stg.clutch_trq_engag, 0) \
    ROW_("sim/cockpit/gps/destination_type", nav.gps_type, 0) \
    ROW_("sim/cockpit/gps/destination_index", nav.gps_use_index, 0) \
    ROW_("sim/cockpit/gps/airport_index", nav.gps_apt_index, 0) \
    ROW_("sim/cockpit/gps/vor_index", nav.gps_vor_index, 0) \
    ROW_("sim/cockpit/gps/ndb_index", nav.gps_ndb_index, 0) \
    ROW_("sim/cockpit/gps/fix_index", nav.gps_fix_index, 0) \
    ROW_("sim/cockpit/misc/outer_marker_lit", nav.OM_lit, 0) \
    ROW_("sim/cockpit/misc/middle_marker_lit", nav.MM_lit, 0) \
    ROW_("sim/cockpit/misc/inner_marker_lit", nav.IM_lit, 0) \
    ROW_("sim/cockpit/pressure/bleed_air_on", stg.bleed_air_on, 0) \
    ROW_("sim/cockpit/pressure/cabin_altitude_set_m_msl", stg.cabin_alt_set_ft, 0) \
    ROW_("sim/cockpit/pressure/cabin_vvi_set_m_msec", stg.cabin_vvi_set_fpm, 0) \
    ROW_("sim/cockpit/pressure/cabin_altitude_actual_m_msl", stg.cabin_alt_act_ft, 0) \
    ROW_("sim/cockpit/pressure/cabin_vvi_actual_m_msec", stg.cabin_vvi_act_fpm, 0) \
    ROW_("sim/cockpit/radios/nav1_freq_hz", nav.Nfreq, 0) \
    ROW_("sim/cockpit/radios/nav2_freq_hz", nav.Nfreq, 1) \
    ROW_("sim/cockpit/radios/com1_freq_hz", nav.Cfreq, 0) \
    ROW_("sim/cockpit/radios/com2_freq_hz", nav.Cfreq, 1) \
    ROW_("sim/cockpit/radios/adf1_freq_hz", nav.Nfreq, 2) \
    ROW_("sim/cockpit/radios/adf2_freq_hz", nav.Nfreq, 3) \
    ROW_("sim/cockpit/radios/dme_freq_hz", nav.Nfreq, 5) \
    ROW_("sim/cockpit/radios/nav1_stdby_freq_hz", nav.NfreqSTDBY, 0) \
    ROW_("sim/cockpit/radios/nav2_stdby_freq_hz", nav.NfreqSTDBY, 1) \
    ROW_("sim/cockpit/radios/com1_stdby_freq_hz", nav.CfreqSTDBY, 0) \
    ROW_("sim/cockpit/radios/com2_stdby_freq_hz", nav.CfreqSTDBY, 1) \
    ROW_("sim/cockpit/radios/adf1_stdby_freq_hz", nav.NfreqSTDBY, 2) \
    ROW_("sim/cockpit/radios/adf2_stdby_freq_hz", nav.NfreqSTDBY, 3) \
    ROW_("sim/cockpit/radios/dme_stdby_freq_hz", nav.NfreqSTDBY, 5) \
    ROW_("sim/cockpit/radios/nav1_fromto", nav.ntf, 0) \
    ROW_("sim/cockpit/radios/nav2_fromto", nav.ntf, 1) \
    ROW_("sim/cockpit/radios/gps_fromto", nav.ntf, 4) \
    ROW_("sim/cockpit/radios/transponder_code", nav.transponder, 0) \
    ROW_("sim/cockpit/radios/transponder_id", stg.tran_ID, 0) \
    ROW_("sim/cockpit/radios/transponder_mode", stg.tran_mode, 0) \
    ROW_("sim/cockpit/radios/nav1_has_dme", nav.has_dme, 0) \
    ROW_("sim/cockpit/radios/nav2_has_dme", nav.has_dme, 1) \
    ROW_("sim/cockpit/radios/adf1_has_dme", nav.has_dme, 2) \
    ROW_("sim/cockpit/radios/adf2_has_dme", nav.has_dme, 3) \
    ROW_("sim/cockpit/radios/gear_audio_working", nav.gear_audio_working, 0) \
    ROW_("sim/cockpit/radios/marker_audio_working", nav.marker_audio_working, 0) \
    ROW_("sim/cockpit/switches/DME_radio_selector", nav.DME_mode, 0) \
    ROW_("sim/cockpit/switches/DME_distance_or_time", nav.DME_01, 0) \
    ROW_("sim/cockpit/switches/HSI_selector", nav.HSIsel, 0) \
    ROW_("sim/cockpit/switches/RMI_selector", nav.RMIsel, 0) \
    ROW_("sim/cockpit/switches/RMI_l_vor_adf_selector", nav.RMI_L_adf, 0) \
    ROW_("sim/cockpit/switches/RMI_r_vor_adf_selector", nav.RMI_R_adf, 0) \
    ROW_("sim/cockpit/switches/EFIS_dme_1_selector", nav.EFIS_1_sel, 0) \
    ROW_("sim/cockpit/switches/EFIS_dme_2_selector", nav.EFIS_2_sel, 0) \
    ROW_("sim/cockpit/switches/marker_panel_out", nav.marker_aud, 0) \
    ROW_("sim/cockpit/switches/audio_panel_out", nav.audio_sel, 0) \
    ROW_("sim/cockpit/switches/pitot_heat_on", stg.ice_pitot_heat, 0) \
    ROW_("sim/cockpit/switches/anti_ice_on", stg.ice_all, 0) \
    ROW_("sim/cockpit/switches/anti_ice_auto_ignite", stg.ice_auto_ignite, 0) \
    ROW_("sim/cockpit/switches/anti_ice_inert_sep", stg.ice_inert_sep, 0) \
    ROW_("sim/cockpit/switches/anti_ice_inlet_heat", stg.ice_inlet_heat, 0) \
    ROW_("sim/cockpit/switches/anti_ice_prop_heat", stg.ice_prop_heat, 0) \
    ROW_("sim/cockpit/switches/anti_ice_surf_heat", stg.ice_surf_heat, 0) \
    ROW_("sim/cockpit/switches/anti_ice_surf_boot", stg.ice_surf_boot, 0) \
    ROW_("sim/cockpit/switches/anti_ice_window_heat", stg.ice_window_heat, 0) \
    ROW_("sim/cockpit/switches/auto_brake_settings", stg.auto_brake_lvl, 0) \
    ROW_("sim/cockpit/switches/auto_feather_mode", stg.feather_mode, 0) \
    ROW_("sim/cockpit/switches/auto_fea_EQ", stg.auto_fea_EQ, 0) \
    ROW_("sim/cockpit/switches/yaw_damper_on", stg.yaw_damper_on, 0) \
    ROW_("sim/cockpit/switches/art_stab_on", stg.art_stab_on, 0) \
    ROW_("sim/cockpit/switches/pre_rotating", stg.pre_rotating, 0) \
    ROW_("sim/cockpit/switches/pre_rotate_level", stg.pre_rotate_level, 0) \
    ROW_("sim/cockpit/switches/parachute_on", stg.chute_on, 0) \
    ROW_("sim/cockpit/switches/jato_on", stg.jato_on, 0) \
    ROW_("sim/cockpit/switches/prop_sync_on", stg.prop_sync_on, 0) \
    ROW_("sim/cockpit/switches/arresting_gear", stg.arrest_gear, 0) \
    ROW_("sim/cockpit/switches/dumping_fuel", stg.dumping_fuel, 0) \
    ROW_("sim/cockpit/switches/EFIS_map_range_selector", nav.map_range_sel, 0) \
    ROW_("sim/cockpit/switches/ECAM_mode", nav.mode_ecam, 0) \
    ROW_("sim/cockpit/switches/gear_handle_status", flt[0].gear_handle, 0) \
    ROW_("sim/cockpit/switches/EFIFS_shows_weather", nav.EFIS_wxr, 0) \
    ROW_("sim/cockpit/switches/EFIS_shows_tcas", nav.EFIS_tcas, 0) \
    ROW_("sim/cockpit/switches/EFIS_shows_airports", nav.EFIS_apt, 0) \
    ROW_("sim/cockpit/switches/EFIS_shows_waypoints", nav.EFIS_fix, 0) \
    ROW_("sim/cockpit/switches/EFIS_shows_VORs", nav.EFIS_vor, 0) \
    ROW_("sim/cockpit/switches/EFIS_shows_NDBs", nav.EFIS_ndb, 0) \
    ROW_("sim/cockpit/switches/argus_mode", nav.arg_mode, 0) \
    ROW_("sim/cockpit/warnings/ECAM_warning_on", stg.ecam_warning, 0) \
    ROW_("sim/cockpit/warnings/annunciators/master_caution", stg.ann_code, 0) \
    ROW_("sim/cockpit/warnings/annunciators/master_warning", stg.ann_code, 1) \
    ROW_("sim/cockpit/warnings/annunciators/master_accept", stg.ann_code, 2) \
    ROW_("sim/cockpit/warnings/annunciators/autopilot_disconnect", stg.ann_code, 3) \
    ROW_("sim/cockpit/warnings/annunciators/low_vacuum", stg.ann_code, 4) \
    ROW_("sim/cockpit/warnings/annunciators/low_voltage", stg.ann_code, 5) \
    ROW_("sim/cockpit/warnings/annunciators/fuel_quantity", stg.ann_code, 6) \
    ROW_("sim/cockpit/warnings/annunciators/hydraulic_pressure", stg.ann_code, 7) \
    ROW_("sim/cockpit/warnings/annunciators/fuel_pressure", stg.ann_code, 10) \
    ROW_("sim/cockpit/warnings/annunciators/oil_pressure", stg.ann_code, 11) \
    ROW_("sim/cockpit/warnings/annunciators/oil_temperature", stg.ann_code, 12) \
    ROW_("sim/cockpit/warnings/annunciators/inverter", stg.ann_code, 13) \
    ROW_("sim/cockpit/warnings/annunciators/generator", stg.ann_code, 14) \
    ROW_("sim/cockpit/warnings/annunciators/chip_detect", stg.ann_code, 15) \
    ROW_("sim/cockpit/warnings/annunciators/engine_fire", stg.ann_code, 16) \
    ROW_("sim/cockpit/warnings/annunciators/auto_ignition", stg.ann_code, 17) \
    ROW_("sim/cockpit/weapons/guns_armed", stg.gun_armed, 0) \
    ROW_("sim/cockpit/weapons/rockets_armed", stg.roc_armed, 0) \
    ROW_("sim/cockpit/weapons/missiles_armed", stg.mis_armed, 0) \
    ROW_("sim/cockpit/weapons/bombs_armed", stg.bom_armed, 0) \
    ROW_("sim/cockpit/weapons/firing_mode", stg.fire_mode, 0) \
    ROW_("sim/cockpit/weapons/firing_rate", stg.fire_rate, 0) \
    ROW_("sim/cockpit/weapons/plane_target_index", stg.p_targ, 0) \
    ROW_("sim/flightmodel/failures/stallwarning", flt[0].stall_warning, 0) \
    ROW_("sim/flightmodel/failures/over_g", flt[0].over_g, 0) \
    ROW_("sim/flightmodel/failures/over_vne", flt[0].over_vne, 0) \
    ROW_("sim/flightmodel/failures/over_vfe", flt[0].over_vfe, 0) \
    ROW_("sim/flightmodel/failures/over_vle", flt[0].over_vle, 0) \
    ROW_("sim/flightmodel/failures/onground_any", flt[0].onground_any, 0) \
    ROW_("sim/flightmodel/failures/onground_all", flt[0].onground_all, 0) \
    ROW_("sim/flightmodel/failures/smoking", flt[0].smoking, 0) \
    ROW_("sim/flightmodel/failures/lo_rotor_warning", flt[0].lo_rotor_warning, 0) \
    ROW_("sim/flightmodel/misc/ai_app_mode", flt[0].ai_app_mode, 0) \
    ROW_("sim/flightmodel/misc/rocket_mode", flt[0].rocket_mode, 0) \
    ROW_("sim/flightmodel/misc/stab_ptch_test", msc.stab_ptch_test, 0) \
    ROW_("sim/flightmodel/misc/stab_hdng_test", msc.stab_hdng_test, 0) \
    ROW_("sim/flightmodel/misc/i", flt[0].i, 0) \
    ROW_("sim/flightmodel/misc/j", flt[0].j, 0) \
    ROW_("sim/flightmodel/ground/surface_texture_type", env.surf_tex, 0) \
    ROW_("sim/graphics/misc/show_panel_click_spots", msc.show_hotspots, 0) \
    ROW_("sim/graphics/misc/use_proportional_fonts", gPropFontsSDK, 0) \
    ROW_("sim/graphics/misc/current_scroll_mode", mnw.look_up_mode, 0) \
    ROW_("sim/graphics/scenery/current_planet", env.planet, 0) \
    ROW_("sim/graphics/scenery/earth_lat_loaded", lat_secs, 0) \
    ROW_("sim/graphics/scenery/earth_lon_loaded", lon_secs, 0) \
    ROW_("sim/graphics/scenery/mars_lat_loaded", lat_secs, 1) \
    ROW_("sim/graphics/scenery/mars_lon_loaded", lon_secs, 1) \
    ROW_("sim/graphics/settings/rendering_res", mnw.tex_res, 0) \
    ROW_("sim/graphics/settings/autogen_level", ren.aglevel, 0) \
    ROW_("sim/graphics/settings/autogen_distance", ren.agdist, 0) \
    ROW_("sim/graphics/settings/draw_aircrafts", stg.numacf, 0) \
    ROW_("sim/graphics/settings/draw_obstacles", stg.drawobjects, 0) \
    ROW_("sim/graphics/settings/draw_textured_lites", stg.drawtexlites, 0) \
    ROW_("sim/graphics/settings/dim_gload", stg.draw_g_load, 0) \
    ROW_("sim/graphics/settings/draw_taxilines", stg.drawtlines, 0) \
    ROW_("sim/graphics/settings/draw_forestfires", stg.drawfires, 0) \
    ROW_("sim/graphics/settings/draw_ships", stg.drawboats, 0) \
    ROW_("sim/graphics/settings/draw_vectors", stg.drawvectors, 0) \
    ROW_("sim/graphics/settings/draw_cars", stg.drawcars, 0) \
    ROW_("sim/graphics/settings/transparent_panel", ren.trans_panel, 0) \
    ROW_("sim/graphics/settings/draw_planes_on_ground", stg.draw_apt_acf, 0) \
    ROW_("sim/graphics/view/view_is_external", ren.view_is_external, 0) \
    ROW_("sim/graphics/view/number_elumens_projections", ren.elum_renders, 0) \
    ROW_("sim/graphics/view/elumens_tex_width", ren.elum_dx, 0) \
    ROW_("sim/graphics/view/elumens_tex_height", ren.elum_dy, 0) \
    ROW_("sim/graphics/view/window_width", mnw.x_res_now, 0) \
    ROW_("sim/graphics/view/window_height", mnw.y_res_now, 0) \
    ROW_("sim/graphics/view/visibility_math_level", scn.vis_math_level, 0) \
    ROW_("sim/joystick/has_joystick", mnw.has_joy, 0) \
    ROW_("sim/joystick/mouse_is_joystick", mnw.mouse_is_joy, 0) \
    ROW_("sim/joystick/eq_ped_nobrk", mnw.eq_ped_nobrk, 0) \
    ROW_("sim/joystick/eq_ped_wibrk", mnw.eq_ped_wibrk, 0) \
    ROW_("sim/joystick/eq_pfc_pedals", mnw.eq_pfc_pedals, 0) \
    ROW_("sim/joystick/fire_key_is_down", mnw.fire_key_is_down, 0) \
    ROW_("sim/joystick/pfc/last_autopilot_button_input", net.last_PFC_auto_button_input, 0) \
    ROW_("sim/joystick/pfc/autopilot_lites", net.PFC_auto_mode_display, 0) \
    ROW_("sim/network/dataout/dump_next_cycle", mnw.cyc_out, 0) \
    ROW_("sim/network/dataout/network_data_rate", net.data_rate, 0) \
    ROW_("sim/network/dataout/dump_parts_props", mnw.Psumm, 0) \
    ROW_("sim/network/dataout/dump_parts_wings", mnw.Psumm, 1) \
    ROW_("sim/network/dataout/dump_parts_vstabs", mnw.Psumm, 2) \
    ROW_("sim/network/misc/opentransport_inited", g_OT_inited, 0) \
    ROW_("sim/operation/failures/ram_air_turbine_on", rel.RAT_on, 0) \
    ROW_("sim/operation/failures/rel_vacuum", flt[0].fail_stat, 0) \
    ROW_("sim/operation/failures/rel_ss_asi", flt[0].fail_stat, 1) \
    ROW_("sim/operation/failures/rel_ss_ahz", flt[0].fail_stat, 2) \
    ROW_("sim/operation/failures/rel_ss_alt", flt[0].fail_stat, 3) \
    ROW_("sim/operation/failures/rel_ss_tsi", flt[0].fail_stat, 4) \
    ROW_("sim/operation/failures/rel_ss_dgy", flt[0].fail_stat, 5) \
    ROW_("sim/operation/failures/rel_ss_vvi", flt[0].fail_stat, 6) \
    ROW_("sim/operation/failures/rel_efis_1", flt[0].fail_stat, 7) \
    ROW_("sim/operation/failures/rel_efis_2", flt[0].fail_stat, 8) \
    ROW_("sim/operation/failures/rel_nav1", flt[0].fail_stat, 9) \
    ROW_("sim/operation/failures/rel_nav2", flt[0].fail_stat, 10) \
    ROW_("sim/operation/failures/rel_adf1", flt[0].fail_stat, 11) \
    ROW_("sim/operation/failures/rel_adf2", flt[0].fail_stat, 12) \
    ROW_("sim/operation/failures/rel_gps", flt[0].fail_stat, 13) \
    ROW_("sim/operation/failures/rel_dme", flt[0].fail_stat, 14) \
    ROW_("sim/operation/failures/rel_loc", flt[0].fail_stat, 15) \
    ROW_("sim/operation/failures/rel_gls", flt[0].fail_stat, 16) \
    ROW_("sim/operation/failures/rel_fc_ail_L", flt[0].fail_stat, 17) \
    ROW_("sim/operation/failures/rel_fc_ail_R", flt[0].fail_stat, 18) \
    ROW_("sim/operation/failures/rel_fc_elv_U", flt[0].fail_stat, 19) \
    ROW_("sim/operation/failures/rel_fc_elv_D", flt[0].fail_stat, 20) \
    ROW_("sim/operation/failures/rel_fc_rud_L", flt[0].fail_stat, 21) \
    ROW_("sim/operation/failures/rel_fc_rud_R", flt[0].fail_stat, 22) \
    ROW_("sim/operation/failures/rel_trim_ail", flt[0].fail_stat, 23) \
    ROW_("sim/operation/failures/rel_trim_elv", flt[0].fail_stat, 24) \
    ROW_("sim/operation/failures/rel_trim_rud", flt[0].fail_stat, 25) \
    ROW_("sim/operation/failures/rel_fc_L_flp", flt[0].fail_stat, 26) \
    ROW_("sim/operation/failures/rel_fc_R_flp", flt[0].fail_stat, 27) \
    ROW_("sim/operation/failures/rel_L_flp_off", flt[0].fail_stat, 28) \
    ROW_("sim/operation/failures/rel_R_flp_off", flt[0].fail_stat, 29) \
    ROW_("sim/operation/failures/rel_fc_slt", flt[0].fail_stat, 30) \
    ROW_("sim/operation/failures/rel_fc_thr", flt[0].fail_stat, 31) \
    ROW_("sim/operation/failures/rel_lagear1", flt[0].fail_stat, 32) \
    ROW_("sim/operation/failures/rel_lagear2", flt[0].fail_stat, 33) \
    ROW_("sim/operation/failures/rel_lagear3", flt[0].fail_stat, 34) \
    ROW_("sim/operation/failures/rel_lagear4", flt[0].fail_stat, 35) \
    ROW_("sim/operation/failures/rel_lagear5", flt[0].fail_stat, 36) \
    ROW_("sim/operation/failures/rel_tire1", flt[0].fail_stat, 37) \
    ROW_("sim/operation/failures/rel_tire2", flt[0].fail_stat, 38) \
    ROW_("sim/operation/failures/rel_tire3", flt[0].fail_stat, 39) \
    ROW_("sim/operation/failures/rel_tire4", flt[0].fail_stat, 40) \
    ROW_("sim/operation/failures/rel_tire5", flt[0].fail_stat, 41) \
    ROW_("sim/operation/failures/rel_antice", flt[0].fail_stat, 42) \
    ROW_("sim/operation/failures/rel_clights", flt[0].fail_stat, 43) \
    ROW_("sim/operation/failures/rel_esys", flt[0].fail_stat, 44) \
    ROW_("sim/operation/failures/rel_hydsys", flt[0].fail_stat, 45) \
    ROW_("sim/operation/failures/rel_stbaug", flt[0].fail_stat, 46) \
    ROW_("sim/operation/failures/rel_otto", flt[0].fail_stat, 47) \
    ROW_("sim/operation/failures/rel_trotor", flt[0].fail_stat, 48) \
    ROW_("sim/operation/failures/rel_feather", flt[0].fail_stat, 49) \
    ROW_("sim/operation/failures/rel_engfai0", flt[0].fail_stat, 54) \
    ROW_("sim/operation/failures/rel_engfai1", flt[0].fail_stat, 55) \
    ROW_("sim/operation/failures/rel_engfai2", flt[0].fail_stat, 56) \
    ROW_("sim/operation/failures/rel_engfai3", flt[0].fail_stat, 57) \
    ROW_("sim/operation/failures/rel_engfai4", flt[0].fail_stat, 58) \
    ROW_("sim/operation/failures/rel_engfai5", flt[0].fail_stat, 59) \
    ROW_("sim/operation/failures/rel_engfai6", flt[0].fail_stat, 60) \
    ROW_("sim/operation/failures/rel_engfai7", flt[0].fail_stat, 61) \
    ROW_("sim/operation/failures/rel_engsep0", flt[0].fail_stat, 62) \
    ROW_("sim/operation/failures/rel_engsep1", flt[0].fail_stat, 63) \
    ROW_("sim/operation/failures/rel_engsep2", flt[0].fail_stat, 64) \
    ROW_("sim/operation/failures/rel_engsep3", flt[0].fail_stat, 65) \
    ROW_("sim/operation/failures/rel_engsep4", flt[0].fail_stat, 66) \
    ROW_("sim/operation/failures/rel_engsep5", flt[0].fail_stat, 67) \
    ROW_("sim/operation/failures/rel_engsep6", flt[0].fail_stat, 68) \
    ROW_("sim/operation/failures/rel_engsep7", flt[0].fail_stat, 69) \
    ROW_("sim/operation/failures/rel_pshaft0", flt[0].fail_stat, 70) \
    ROW_("sim/operation/failures/rel_pshaft1", flt[0].fail_stat, 71) \
    ROW_("sim/operation/failures/rel_pshaft2", flt[0].fail_stat, 72) \
    ROW_("sim/operation/failures/rel_pshaft3", flt[0].fail_stat, 73) \
    ROW_("sim/operation/failures/rel_pshaft4", flt[0].fail_stat, 74) \
    ROW_("sim/operation/failures/rel_pshaft5", flt[0].fail_stat, 75) \
    ROW_("sim/operation/failures/rel_pshaft6", flt[0].fail_stat, 76) \
    ROW_("sim/operation/failures/rel_pshaft7", flt[0].fail_stat, 77) \
    ROW_("sim/operation/failures/rel_revlok0", flt[0].fail_stat, 78) \
    ROW_("sim/operation/failures/rel_revlok1", flt[0].fail_stat, 79) \
    ROW_("sim/operation/failures/rel_revlok2", flt[0].fail_stat, 80) \
    ROW_("sim/operation/failures/rel_revlok3", flt[0].fail_stat, 81) \
    ROW_("sim/operation/failures/rel_revlok4", flt[0].fail_stat, 82) \
    ROW_("sim/operation/failures/rel_revlok5", flt[0].fail_stat, 83) \
    ROW_("sim/operation/failures/rel_revlok6", flt[0].fail_stat, 84) \
    ROW_("sim/operation/failures/rel_revlok7", flt[0].fail_stat, 85) \
    ROW_("sim/operation/failures/rel_oilpmp0", flt[0].fail_stat, 102) \
    ROW_("sim/operation/failures/rel_oilpmp1", flt[0].fail_stat, 103) \
    ROW_("sim/operation/failures/rel_oilpmp2", flt[0].fail_stat, 104) \
    ROW_("sim/operation/failures/rel_oilpmp3", flt[0].fail_stat, 105) \
    ROW_("sim/operation/failures/rel_oilpmp4", flt[0].fail_stat, 106) \
    ROW_("sim/operation/failures/rel_oilpmp5", flt[0].fail_stat, 107) \
    ROW_("sim/operation/failures/rel_oilpmp6", flt[0].fail_stat, 108) \
    ROW_("sim/operation/failures/rel_oilpmp7", flt[0].fail_stat, 109) \
    ROW_("sim/operation/failures/rel_fuepmp0", flt[0].fail_stat, 110) \
    ROW_("sim/operation/failures/rel_fuepmp1", flt[0].fail_stat, 111) \
    ROW_("sim/operation/failures/rel_fuepmp2", flt[0].fail_stat, 112) \
    ROW_("sim/operation/failures/rel_fuepmp3", flt[0].fail_stat, 113) \
    ROW_("sim/operation/failures/rel_fuepmp4", flt[0].fail_stat, 114) \
    ROW_("sim/operation/failures/rel_fuepmp5", flt[0].fail_stat, 115) \
    ROW_("sim/operation/failures/rel_fuepmp6", flt[0].fail_stat, 116) \
    ROW_("sim/operation/failures/rel_fuepmp7", flt[0].fail_stat, 117) \
    ROW_("sim/operation/failures/rel_genera0", flt[0].fail_stat, 118) \
    ROW_("sim/operation/failures/rel_genera1", flt[0].fail_stat, 119) \
    ROW_("sim/operation/failures/rel_genera2", flt[0].fail_stat, 120) \
    ROW_("sim/operation/failures/rel_genera3", flt[0].fail_stat, 121) \
    ROW_("sim/operation/failures/rel_genera4", flt[0].fail_stat, 122) \
    ROW_("sim/operation/failures/rel_genera5", flt[0].fail_stat, 123) \
    ROW_("sim/operation/failures/rel_genera6", flt[0].fail_stat, 124) \
    ROW_("sim/operation/failures/rel_genera7", flt[0].fail_stat, 125) \
    ROW_("sim/operation/failures/rel_invert0", flt[0].fail_stat, 50) \
    ROW_("sim/operation/failures/rel_invert1", flt[0].fail_stat, 51) \
    ROW_("sim/operation/failures/rel_pitot", flt[0].fail_stat, 52) \
    ROW_("sim/operation/failures/rel_static", flt[0].fail_stat, 53) \
    ROW_("sim/operation/failures/rel_fadec_0", flt[0].fail_stat, 126) \
    ROW_("sim/operation/failures/rel_fadec_1", flt[0].fail_stat, 127) \
    ROW_("sim/operation/failures/rel_fadec_2", flt[0].fail_stat, 128) \
    ROW_("sim/operation/failures/rel_fadec_3", flt[0].fail_stat, 129) \
    ROW_("sim/operation/failures/rel_fadec_4", flt[0].fail_stat, 130) \
    ROW_("sim/operation/failures/rel_fadec_5", flt[0].fail_stat, 131) \
    ROW_("sim/operation/failures/rel_fadec_6", flt[0].fail_stat, 132) \
    ROW_("sim/operation/failures/rel_fadec_7", flt[0].fail_stat, 133) \
    ROW_("sim/operation/failures/rel_wing1L", flt[0].fail_stat, 134) \
    ROW_("sim/operation/failures/rel_wing1R", flt[0].fail_stat, 135) \
    ROW_("sim/operation/failures/rel_wing2L", flt[0].fail_stat, 136) \
    ROW_("sim/operation/failures/rel_wing2R", flt[0].fail_stat, 137) \
    ROW_("sim/operation/failures/rel_wing3L", flt[0].fail_stat, 138) \
    ROW_("sim/operation/failures/rel_wing3R", flt[0].fail_stat, 139) \
    ROW_("sim/operation/failures/rel_wing4L", flt[0].fail_stat, 140) \
    ROW_("sim/operation/failures/rel_wing4R", flt[0].fail_stat, 141) \
    ROW_("sim/operation/failures/rel_hstbL", flt[0].fail_stat, 142) \
    ROW_("sim/operation/failures/rel_hstbR", flt[0].fail_stat, 143) \
    ROW_("sim/operation/failures/rel_vstb1", flt[0].fail_stat, 144) \
    ROW_("sim/operation/failures/rel_vstb2", flt[0].fail_stat, 145) \
    ROW_("sim/operation/failures/rel_mwing1", flt[0].fail_stat, 146) \
    ROW_("sim/operation/failures/rel_mwing2", flt[0].fail_stat, 147) \
    ROW_("sim/operation/failures/rel_mwing3", flt[0].fail_stat, 148) \
    ROW_("sim/operation/failures/rel_mwing4", flt[0].fail_stat, 149) \
    ROW_("sim/operation/failures/rel_mwing5", flt[0].fail_stat, 150) \
    ROW_("sim/operation/failures/rel_mwing6", flt[0].fail_stat, 151) \
    ROW_("sim/operation/failures/rel_mwing7", flt[0].fail_stat, 152) \
    ROW_("sim/operation/failures/rel_mwing8", flt[0].fail_stat, 153) \
    ROW_("sim/operation/failures/rel_pyl1a", flt[0].fail_stat, 154) \
    ROW_("sim/operation/failures/rel_pyl2a", flt[0].fail_stat, 155) \
    ROW_("sim/operation/failures/rel_pyl3a", flt[0].fail_stat, 156) \
    ROW_("sim/operation/failures/rel_pyl4a", flt[0].fail_stat, 157) \
    ROW_("sim/operation/failures/rel_pyl5a", flt[0].fail_stat, 158) \
    ROW_("sim/operation/failures/rel_pyl6a", flt[0].fail_stat, 159) \
    ROW_("sim/operation/failures/rel_pyl7a", flt[0].fail_stat, 160) \
    ROW_("sim/operation/failures/rel_pyl8a", flt[0].fail_stat, 161) \
    ROW_("sim/operation/failures/rel_pyl1b", flt[0].fail_stat, 162) \
    ROW_("sim/operation/failures/rel_pyl2b", flt[0].fail_stat, 163) \
    ROW_("sim/operation/failures/rel_pyl3b", flt[0].fail_stat, 164) \
    ROW_("sim/operation/failures/rel_pyl4b", flt[0].fail_stat, 165) \
    ROW_("sim/operation/failures/rel_pyl5b", flt[0].fail_stat, 166) \
    ROW_("sim/operation/failures/rel_pyl6b", flt[0].fail_stat, 167) \
    ROW_("sim/operation/failures/rel_pyl7b", flt[0].fail_stat, 168) \
    ROW_("sim/operation/failures/rel_pyl8b", flt[0].fail_stat, 169) \
    ROW_("sim/operation/misc/debug_network", mnw.track_net, 0) \
    ROW_("sim/operation/override/override_joystick", net.getting_rawjoy, 0) \
    ROW_("sim/operation/override/override_artstab", net.getting_astab, 0) \
    ROW_("sim/operation/override/override_flightcontrol", net.getting_flightcons, 0) \
    ROW_("sim/operation/override/override_gearbrake", net.getting_gearbrake, 0) \
    ROW_("sim/operation/override/override_navneedles", net.getting_nav_NC, 0) \
    ROW_("sim/operation/override/override_adf", net.getting_nav_ADF, 0) \
    ROW_("sim/operation/override/override_dme", net.getting_nav_DME, 0) \
    ROW_("sim/operation/override/override_gps", net.getting_nav_GPS, 0) \
    ROW_("sim/operation/override/override_flightdir", net.getting_FD, 0) \
    ROW_("sim/operation/override/override_camera", net.getting_camera, 0) \
    ROW_("sim/operation/override/override_annunciators", net.getting_annuns, 0) \
    ROW_("sim/operation/override/override_autopilot", net.getting_auto_mode, 0) \
    ROW_("sim/operation/override/override_pfc_autopilot_lites", net.extern_PFC_auto_mode_display, 0) \
    ROW_("sim/operation/override/override_joystick_heading", net.getting_hdng, 0) \
    ROW_("sim/operation/override/override_joystick_pitch", net.getting_ptch, 0) \
    ROW_("sim/operation/override/override_joystick_roll", net.getting_roll, 0) \
    ROW_("sim/operation/override/override_throttles", net.getting_thro, 0) \
    ROW_("sim/operation/override/override_groundplane", net.getting_terrain, 0) \
    ROW_("sim/operation/override/disable_cockpit_object", plg.disable_draw_cockpit_object, 0) \
    ROW_("sim/operation/override/disable_twosided_fuselage", plg.disable_twosided_fuselage, 0) \
    ROW_("sim/operation/prefs/startup_on_ramp", stg.start_ramp, 0) \
    ROW_("sim/operation/prefs/startup_running", stg.start_running, 0) \
    ROW_("sim/operation/prefs/warn_overspeed", stg.warn_oV, 0) \
    ROW_("sim/operation/prefs/warn_overgforce", stg.warn_oG, 0) \
    ROW_("sim/operation/prefs/warn_overspeed_flaps", stg.warn_oVfe, 0) \
    ROW_("sim/operation/prefs/warn_overspeed_gear", stg.warn_oVle, 0) \
    ROW_("sim/operation/prefs/reset_on_crash", stg.reset_on_crash, 0) \
    ROW_("sim/operation/prefs/warn_nonobvious_stuff", stg.warn_text, 0) \
    ROW_("sim/operation/prefs/warn_framerate_low", stg.warn_frame, 0) \
    ROW_("sim/operation/prefs/has_headset_on", mnw.headset_on, 0) \
    ROW_("sim/operation/prefs/text_out", stg.text_out, 0) \
    ROW_("sim/operation/prefs/replay_mode", mnw.replay_mode, 0) \
    ROW_("sim/operation/prefs/warn_bb", stg.warn_bb, 0) \
    ROW_("sim/operation/prefs/auto_coordinate_helos", stg.auto_coord_helos, 0) \
    ROW_("sim/operation/prefs/misc/language", mnw.lang, 0) \
    ROW_("sim/operation/sound/has_sound", mnw.sound_avail, 0) \
    ROW_("sim/operation/sound/has_speech_synth", mnw.voice_avail, 0) \
    ROW_("sim/operation/sound/sound_on", mnw.sound_on, 0) \
    ROW_("sim/operation/sound/speech_on", mnw.voice_on, 0) \
    ROW_("sim/operation/sound/radio_chatter_on", mnw.radio_chatter_on, 0) \
    ROW_("sim/operation/windows/system_window", mnw.window, 0) \
    ROW_("sim/time/timer_is_running_sec", mnw.timer_running, 0) \
    ROW_("sim/time/local_date_days", mnw.locl_date_jan1, 0) \
    ROW_("sim/time/use_system_time", mnw.use_sys_time, 0) \
    ROW_("sim/time/backwards", msc.backwards, 0) \
    ROW_("sim/time/paused", mnw.paused, 0) \
    ROW_("sim/weapons/weapon_count", weapon_count, 0) \
    ROW_("sim/weather/has_real_weather_bool", atm.has_rwz, 0) \
    ROW_("sim/weather/use_real_weather_bool", atm.use_rwz, 0) \
    ROW_("sim/private/net_disables/rawjoy", net.getting_rawjoy, 0) \
    ROW_("sim/private/net_disables/astab", net.getting_astab, 0) \
    ROW_("sim/private/net_disables/flightcon", net.getting_flightcons, 0) \
    ROW_("sim/private/net_disables/gearbrake", net.getting_gearbrake, 0) \
    ROW_("sim/private/net_disables/nav_NC", net.getting_nav_NC, 0) \
    ROW_("sim/private/net_disables/nav_ADF", net.getting_nav_ADF, 0) \
    ROW_("sim/private/net_disables/nav_DME", net.getting_nav_DME, 0) \
    ROW_("sim/private/net_disables/nav_GPS", net.getting_nav_GPS, 0) \
    ROW_("sim/private/net_disables/nav_FD", net.getting_FD, 0) \
    ROW_("sim/private/net_disables/camera", net.getting_camera, 0) \
    ROW_("sim/private/net_disables/annuns", net.getting_annuns, 0) \
    NIL_("sim/private/globals/flightmodel_ptr", 1) \
    /* end */

#define PLG_TABLE_gFloatItems(ROW_, ARR_, WPN_, CMP_, NIL_) \
    ROW_("sim/aircraft/view/acf_size_x", veh[0].size_x, 0) \
    ROW_("sim/aircraft/view/acf_size_z", veh[0].size_z, 0) \
    ROW_("sim/aircraft/view/acf_peX", veh[0].pe_xyz, 0) \
    ROW_("sim/aircraft/view/acf_peY", veh[0].pe_xyz, 1) \
    ROW_("sim/aircraft/view/acf_peZ", veh[0].pe_xyz, 2) \
    ROW_("sim/aircraft/view/acf_Vso", veh[0].Vso_kts, 0) \
    ROW_("sim/aircraft/view/acf_Vs", veh[0].Vs_kts, 0) \
    ROW_("sim/aircraft/view/acf_Vfe", veh[0].Vfe_kts, 0) \
    ROW_("sim/aircraft/view/acf_Vno", veh[0].Vno_kts, 0) \
    ROW_("sim/aircraft/view/acf_Vne", veh[0].Vne_kts, 0) \
    ROW_("sim/aircraft/view/acf_Mmo", veh[0].Mmo, 0) \
    ROW_("sim/aircraft/view/acf_Gneg", veh[0].Gneg, 0) \
    ROW_("sim/aircraft/view/acf_Gpos", veh[0].Gpos, 0) \
    ROW_("sim/aircraft/view/acf_est_Vs", veh[0].V_ref_ms, 0) \
    ROW_("sim/aircraft/view/acf_yawstringx", veh[0].yawstring_x, 0) \
    ROW_("sim/aircraft/view/acf_yawstringy", veh[0].yawstring_y, 0) \
    ROW_("sim/aircraft/view/acf_HUD_cntrx", veh[0].HUD_ctr_x, 0) \
    ROW_("sim/aircraft/view/acf_HUD_cntry", veh[0].HUD_ctr_y, 0) \
    ROW_("sim/aircraft/view/acf_HUD_delx", veh[0].HUD_del_x, 0) \
    ROW_("sim/aircraft/view/acf_HUD_dely", veh[0].HUD_del_y, 0) \
    ROW_("sim/aircraft/view/acf_lanlite1X", veh[0].lanlite1_xyz, 0) \
    ROW_("sim/aircraft/view/acf_lanlite1Y", veh[0].lanlite1_xyz, 1) \
    ROW_("sim/aircraft/view/acf_lanlite1Z", veh[0].lanlite1_xyz, 2) \
    ROW_("sim/aircraft/view/acf_lanlite_the", veh[0].lan_lite_the_ref, 0) \
    ROW_("sim/aircraft/view/acf_lanlite2X", veh[0].lanlite2_xyz, 0) \
    ROW_("sim/aircraft/view/acf_lanlite2Y", veh[0].lanlite2_xyz, 1) \
    ROW_("sim/aircraft/view/acf_lanlite2Z", veh[0].lanlite2_xyz, 2) \
    ROW_("sim/aircraft/view/acf_lanlite3X", veh[0].lanlite3_xyz, 0) \
    ROW_("sim/aircraft/view/acf_lanlite3Y", veh[0].lanlite3_xyz, 1) \
    ROW_("sim/aircraft/view/acf_lanlite3Z", veh[0].lanlite3_xyz, 2) \
    ROW_("sim/aircraft/view/acf_fuserb1X", veh[0].fuserb1_xyz, 0) \
    ROW_("sim/aircraft/view/acf_fuserb1Y", veh[0].fuserb1_xyz, 1) \
    ROW_("sim/aircraft/view/acf_fuserb1Z", veh[0].fuserb1_xyz, 2) \
    ROW_("sim/aircraft/view/acf_fuserb2X", veh[0].fuserb2_xyz, 0) \
    ROW_("sim/aircraft/view/acf_fuserb2Y", veh[0].fuserb2_xyz, 1) \
    ROW_("sim/aircraft/view/acf_fuserb2Z", veh[0].fuserb2_xyz, 2) \
    ROW_("sim/aircraft/view/acf_tailliteX", veh[0].taillite_xyz, 0) \
    ROW_("sim/aircraft/view/acf_tailliteY", veh[0].taillite_xyz, 1) \
    ROW_("sim/aircraft/view/acf_tailliteZ", veh[0].taillite_xyz, 2) \
    ROW_("sim/aircraft/engine/acf_throtmax_FWD", veh[0].throt_max_FWD, 0) \
    ROW_("sim/aircraft/engine/acf_throtmax_REV", veh[0].throt_max_REV, 0) \
    ROW_("sim/aircraft/engine/acf_RSC_idlespeed_eng", veh[0].RSC_idlespeed_ENGN, 0) \
    ROW_("sim/aircraft/engine/acf_RSC_redline_eng", veh[0].RSC_redline_ENGN, 0) \
    ROW_("sim/aircraft/engine/acf_RSC_mingreen_eng", veh[0].RSC_mingreen_ENGN, 0) \
    ROW_("sim/aircraft/engine/acf_RSC_maxgreen_eng", veh[0].RSC_maxgreen_ENGN, 0) \
    ROW_("sim/aircraft/engine/acf_pmax", veh[0].power_max, 0) \
    ROW_("sim/aircraft/engine/acf_tmax", veh[0].thrust_max, 0) \
    ROW_("sim/aircraft/engine/acf_burnerinc", veh[0].burner_inc, 0) \
    ROW_("sim/aircraft/engine/acf_critalt", veh[0].crit_alt_prop, 0) \
    ROW_("sim/aircraft/engine/acf_mpmax", veh[0].MP_max, 0) \
    ROW_("sim/aircraft/engine/acf_gear_rat", veh[0].prop_gear_rat, 0) \
    ROW_("sim/aircraft/engine/acf_face_jet", veh[0].face_jet, 0) \
    ROW_("sim/aircraft/engine/acf_face_rocket", veh[0].face_rocket, 0) \
    ROW_("sim/aircraft/engine/acf_spooltime_jet", veh[0].throt_time_jet, 0) \
    ROW_("sim/aircraft/engine/acf_max_mach_eff", veh[0].max_mach_eff, 0) \
    ROW_("sim/aircraft/engine/acf_fmax_sl", veh[0].rock_max_sl, 0) \
    ROW_("sim/aircraft/engine/acf_fmax_opt", veh[0].rock_max_opt, 0) \
    ROW_("sim/aircraft/engine/acf_fmax_vac", veh[0].rock_max_vac, 0) \
    ROW_("sim/aircraft/engine/acf_h_opt", veh[0].rock_h_opt, 0) \
    ROW_("sim/aircraft/engine/aacf_tip_mach_des_50", veh[0].tip_mach_des_50, 0) \
    ROW_("sim/aircraft/engine/aacf_tip_mach_des_100", veh[0].tip_mach_des_100, 0) \
    ROW_("sim/aircraft/engine/aacf_rotor_mi_rat", veh[0].rotor_mi_rat, 0) \
    ROW_("sim/aircraft/engine/aacf_tip_weight", veh[0].tip_weight, 0) \
    ROW_("sim/aircraft/prop/acf_reversed_pitch", veh[0].reversed_pitch, 0) \
    ROW_("sim/aircraft/bodies/acf_fuse_cd", veh[0].fuse_cd, 0) \
    ROW_("sim/aircraft/controls/acf_ail1_crat", veh[0].ail1_cratR, 0) \
    ROW_("sim/aircraft/controls/acf_ail1_up", veh[0].ail1_up, 0) \
    ROW_("sim/aircraft/controls/acf_ail1_dn", veh[0].ail1_dn, 0) \
    ROW_("sim/aircraft/controls/acf_RSC_idlespeed_prp", veh[0].RSC_idlespeed_PROP, 0) \
    ROW_("sim/aircraft/controls/acf_RSC_redline_prp", veh[0].RSC_redline_PROP, 0) \
    ROW_("sim/aircraft/controls/acf_ail2_crat", veh[0].ail2_cratR, 0) \
    ROW_("sim/aircraft/controls/acf_ail2_up", veh[0].ail2_up, 0) \
    ROW_("sim/aircraft/controls/acf_ail2_dn", veh[0].ail2_dn, 0) \
    ROW_("sim/aircraft/controls/acf_RSC_mingreen_prp", veh[0].RSC_mingreen_PROP, 0) \
    ROW_("sim/aircraft/controls/acf_RSC_maxgreen_prp", veh[0].RSC_maxgreen_PROP, 0) \
    ROW_("sim/aircraft/controls/acf_elev_crat", veh[0].elev_cratR, 0) \
    ROW_("sim/aircraft/controls/acf_elev_up", veh[0].elev_up, 0) \
    ROW_("sim/aircraft/controls/acf_elev_dn", veh[0].elev_dn, 0) \
    ROW_("sim/aircraft/controls/acf_trq_max_eng", veh[0].trq_max_eng, 0) \
    ROW_("sim/aircraft/controls/acf_trq_max_prp", veh[0].trq_max_eng, 0) \
    ROW_("sim/aircraft/controls/acf_rudd_crat", veh[0].rudd_cratR, 0) \
    ROW_("sim/aircraft/controls/acf_rudd_lr", veh[0].rudd_lr, 0) \
    ROW_("sim/aircraft/controls/acf_splr_crat", veh[0].spo1_cratR, 0) \
    ROW_("sim/aircraft/controls/acf_splr_up", veh[0].spo1_up, 0) \
    ROW_("sim/aircraft/controls/acf_sbrk_crat", veh[0].sbrk_cratR, 0) \
    ROW_("sim/aircraft/controls/acf_sbrk_up", veh[0].sbrk_up, 0) \
    ROW_("sim/aircraft/controls/acf_flap_crat", veh[0].flap_cratR, 0) \
    ROW_("sim/aircraft/controls/acf_hstb_trim_up", veh[0].hstb_trim_up, 0) \
    ROW_("sim/aircraft/controls/acf_hstb_trim_dn", veh[0].hstb_trim_dn, 0) \
    ROW_("sim/aircraft/controls/acf_flap_type", veh[0].flap_type, 0) \
    ROW_("sim/aircraft/controls/acf_con_smooth", veh[0].con_smooth, 0) \
    ROW_("sim/aircraft/controls/acf_flap_cl", veh[0].flap_cl, 0) \
    ROW_("sim/aircraft/controls/acf_flap_cd", veh[0].flap_cd, 0) \
    ROW_("sim/aircraft/controls/acf_flap_cm", veh[0].flap_cm, 0) \
    ROW_("sim/aircraft/controls/acf_flap_deftime", veh[0].flap_deftime, 0) \
    ROW_("sim/aircraft/controls/acf_slat_inc", veh[0].slat_inc, 0) \
    ROW_("sim/aircraft/controls/acf_blown_flap_add_speed", veh[0].blown_flap_add_speed, 0) \
    ROW_("sim/aircraft/controls/acf_blown_flap_throt_red", veh[0].blown_flap_throt_red, 0) \
    ROW_("sim/aircraft/controls/acf_blown_flap_min_engag", veh[0].blown_flap_min_engag, 0) \
    ROW_("sim/aircraft/gear/acf_nw_steerdeg1", veh[0].nw_steerdeg1, 0) \
    ROW_("sim/aircraft/gear/acf_nw_steerdeg2", veh[0].nw_steerdeg2, 0) \
    ROW_("sim/aircraft/gear/acf_nw_cutoff_speed", veh[0].nw_cutoff_omega, 0) \
    ROW_("sim/aircraft/gear/acf_water_rud_longarm", veh[0].water_rud_longarm, 0) \
    ROW_("sim/aircraft/gear/acf_water_rud_area", veh[0].water_rud_area, 0) \
    ROW_("sim/aircraft/gear/acf_water_rud_maxdef", veh[0].water_rud_maxdef, 0) \
    ROW_("sim/aircraft/gear/acf_h_eqlbm", veh[0].h_eqlbm, 0) \
    ROW_("sim/aircraft/gear/acf_the_eqlbm", veh[0].the_eqlbm, 0) \
    ROW_("sim/aircraft/weight/acf_cgY", veh[0].cgY, 0) \
    ROW_("sim/aircraft/weight/acf_cgZ", veh[0].cgZ, 0) \
    ROW_("sim/aircraft/weight/acf_Jxx_unitmass", veh[0].Jxx_unitmass, 0) \
    ROW_("sim/aircraft/weight/acf_Jyy_unitmass", veh[0].Jyy_unitmass, 0) \
    ROW_("sim/aircraft/weight/acf_Jzz_unitmass", veh[0].Jzz_unitmass, 0) \
    ROW_("sim/aircraft/weight/acf_m_empty", veh[0].m_empty, 0) \
    ROW_("sim/aircraft/weight/acf_m_displaced", veh[0].m_displaced, 0) \
    ROW_("sim/aircraft/weight/acf_m_max", veh[0].m_max, 0) \
    ROW_("sim/aircraft/weight/acf_m_fuel_tot", veh[0].m_fuel_tot, 0) \
    ROW_("sim/aircraft/weight/acf_m_jettison", veh[0].m_jettison, 0) \
    ROW_("sim/aircraft/weight/acf_m_displaced_y", veh[0].m_displaced_y, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_jato_theta", veh[0].jato_theta, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_jato_thrust", veh[0].jato_thrust, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_jato_dur", veh[0].jato_dur, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_jato_sfc", veh[0].jato_sfc, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_jato_Y", veh[0].jato_Y, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_jato_Z", veh[0].jato_Z, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_brake_area", veh[0].brake_area, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_brake_Y", veh[0].brake_Y, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_brake_Z", veh[0].brake_Z, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_chute_area", veh[0].chute_area, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_chute_Y", veh[0].chute_Y, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_chute_Z", veh[0].chute_Z, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_ail1pitch", veh[0].ail1_pitch, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_ail1flaps", veh[0].ail1_flaps, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_ail2pitch", veh[0].ail2_pitch, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_ail2flaps", veh[0].ail2_flaps, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_stabroll", veh[0].stab_roll, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_stabhdng", veh[0].stab_hdng, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_ail2vmax", veh[0].ail2_vmax, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_tvec_ptch", veh[0].tvec_ptch, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_tvec_roll", veh[0].tvec_roll, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_tvec_hdng", veh[0].tvec_hdng, 0) \
    ROW_("sim/aircraft/specialcontrols/acf_diff_thro_with_hdng", veh[0].diff_thro_hdng, 0) \
    ROW_("sim/aircraft/vtolcontrols/acf_vectarmZ", veh[0].vectarmZ, 0) \
    ROW_("sim/aircraft/vtolcontrols/acf_cyclic_elev", veh[0].cyclic_def_elev, 0) \
    ROW_("sim/aircraft/vtolcontrols/acf_cyclic_ailn", veh[0].cyclic_def_ailn, 0) \
    ROW_("sim/aircraft/vtolcontrols/acf_delta3", veh[0].delta3, 0) \
    ROW_("sim/aircraft/vtolcontrols/acf_puffL", veh[0].puff_LMN, 0) \
    ROW_("sim/aircraft/vtolcontrols/acf_puffM", veh[0].puff_LMN, 1) \
    ROW_("sim/aircraft/vtolcontrols/acf_puffN", veh[0].puff_LMN, 2) \
    ROW_("sim/aircraft/vtolcontrols/acf_tail_with_coll", veh[0].tail_with_coll, 0) \
    ROW_("sim/aircraft/vtolcontrols/acf_diff_coll_with_roll", veh[0].diff_coll_with_roll, 0) \
    ROW_("sim/aircraft/vtolcontrols/acf_diff_coll_with_hdng", veh[0].diff_coll_with_hdng, 0) \
    ROW_("sim/aircraft/vtolcontrols/acf_diff_cycl_with_hdng_lon", veh[0].diff_cycl_with_hdng_lon, 0) \
    ROW_("sim/aircraft/vtolcontrols/acf_rotor_trim_max_fwd", veh[0].rotor_trim_max_fwd, 0) \
    ROW_("sim/aircraft/vtolcontrols/acf_rotor_trim_max_aft", veh[0].rotor_trim_max_aft, 0) \
    ROW_("sim/aircraft/artstability/acf_AShiV", veh[0].AShi_the_V, 0) \
    ROW_("sim/aircraft/artstability/acf_ASloV", veh[0].ASlo_the_V, 0) \
    ROW_("sim/aircraft/artstability/acf_ASmaxp_lo", veh[0].ASlo_max_thedot, 0) \
    ROW_("sim/aircraft/artstability/acf_ASp_lo_rate", veh[0].ASlo_thedot_k, 0) \
    ROW_("sim/aircraft/artstability/acf_ASmaxp_hi", veh[0].AShi_max_alpha, 0) \
    ROW_("sim/aircraft/artstability/acf_ASp_hi_pos", veh[0].AShi_alpha_k, 0) \
    ROW_("sim/aircraft/artstability/acf_ASmaxh_lo", veh[0].ASlo_max_psidot, 0) \
    ROW_("sim/aircraft/artstability/acf_ASh_lo_rate", veh[0].ASlo_psidot_k, 0) \
    ROW_("sim/aircraft/artstability/acf_ASmaxh_hi", veh[0].AShi_max_beta, 0) \
    ROW_("sim/aircraft/artstability/acf_ASh_hi_pos", veh[0].AShi_beta_k, 0) \
    ROW_("sim/aircraft/artstability/acf_ASmaxr_lo", veh[0].ASlo_max_phidot, 0) \
    ROW_("sim/aircraft/artstability/acf_ASr_lo_rate", veh[0].ASlo_phidot_k, 0) \
    ROW_("sim/aircraft/artstability/acf_ASmaxr_hi", veh[0].AShi_max_phidot, 0) \
    ROW_("sim/aircraft/artstability/acf_ASr_hi_rate", veh[0].AShi_phidot_k, 0) \
    ROW_("sim/aircraft/overflow/acf_gear_door_size", veh[0].gear_door_size, 0) \
    ROW_("sim/aircraft/overflow/acf_stab_delinc_to_Vne", veh[0].stab_delinc_to_Vne, 0) \
    ROW_("sim/aircraft/overflow/acf_Vmca", veh[0].Vmca_kts, 0) \
    ROW_("sim/aircraft/overflow/acf_Vyse", veh[0].Vyse_kts, 0) \
    ROW_("sim/aircraft/overflow/acf_flap_arm", veh[0].flap_arm, 0) \
    ROW_("sim/aircraft/overflow/acf_cgZ_fwd", veh[0].cgZ_fwd, 0) \
    ROW_("sim/aircraft/overflow/acf_cgZ_aft", veh[0].cgZ_aft, 0) \
    ROW_("sim/aircraft/overflow/acf_refuel_X", veh[0].refuel_xyz, 0) \
    ROW_("sim/aircraft/overflow/acf_refuel_Y", veh[0].refuel_xyz, 1) \
    ROW_("sim/aircraft/overflow/acf_refuel_Z", veh[0].refuel_xyz, 2) \
    ROW_("sim/aircraft/overflow/jett_X", veh[0].jett_xyz, 0) \
    ROW_("sim/aircraft/overflow/jett_Y", veh[0].jett_xyz, 1) \
    ROW_("sim/aircraft/overflow/jett_Z", veh[0].jett_xyz, 2) \
    ROW_("sim/aircraft/overflow/acf_puffX", veh[0].puff_xyz, 0) \
    ROW_("sim/aircraft/overflow/acf_puffY", veh[0].puff_xyz, 1) \
    ROW_("sim/aircraft/overflow/acf_puffZ", veh[0].puff_xyz, 2) \
    ROW_("sim/aircraft/overflow/acf_Vle", veh[0].Vle_kts, 0) \
    ROW_("sim/aircraft/overflow/acf_ASp_hi_rate", veh[0].AShi_alphadot_k, 0) \
    ROW_("sim/aircraft/overflow/acf_ASh_hi_rate", veh[0].AShi_betadot_k, 0) \
    ROW_("sim/aircraft/overflow/acf_spooltime_prop", veh[0].inertia_rat_prop, 0) \
    ROW_("sim/aircraft/overflow/acf_elevflaps", veh[0].elev_with_flap_rat, 0) \
    ROW_("sim/aircraft/overflow/acf_tank_X", veh[0].tank_X, 0) \
    ROW_("sim/aircraft/overflow/acf_tank_Y", veh[0].tank_Y, 0) \
    ROW_("sim/aircraft/overflow/acf_tank_Z", veh[0].tank_Z, 0) \
    ROW_("sim/aircraft/overflow/acf_tank_rat", veh[0].tank_rat, 0) \
    ROW_("sim/aircraft/overflow/acf_stall_warn_alpha", veh[0].stall_warn_aoa, 0) \
    ROW_("sim/aircraft/overflow/acf_mass_shift", veh[0].mass_shift, 0) \
    ROW_("sim/aircraft/overflow/acf_mass_shift_dx", veh[0].mass_shift_dx, 0) \
    ROW_("sim/aircraft/overflow/acf_mass_shift_dz", veh[0].mass_shift_dz, 0) \
    ROW_("sim/aircraft/overflow/acf_feathered_pitch", veh[0].feathered_pitch, 0) \
    ROW_("sim/aircraft/overflow/acf_ASmaxg_hi", veh[0].AShi_max_G, 0) \
    ROW_("sim/aircraft/overflow/acf_ASg_hi_pos", veh[0].AShi_G_k, 0) \
    ROW_("sim/aircraft/overflow/acf_ASg_hi_rate", veh[0].AShi_Gdot_k, 0) \
    ROW_("sim/aircraft/overflow/acf_wing_tilt_ptch", veh[0].wing_tilt_ptch, 0) \
    ROW_("sim/aircraft/overflow/acf_wing_tilt_roll", veh[0].wing_tilt_roll, 0) \
    ROW_("sim/aircraft/overflow/acf_max_press_diff", veh[0].max_press_diff, 0) \
    ROW_("sim/aircraft/overflow/acf_diff_coll_with_ptch", veh[0].diff_coll_with_ptch, 0) \
    ROW_("sim/aircraft/overflow/acf_flap_roll", veh[0].flap_roll, 0) \
    ROW_("sim/aircraft/overflow/acf_flap_ptch", veh[0].flap_ptch, 0) \
    ROW_("sim/aircraft/overflow/acf_lift_fan_rat", veh[0].lift_fan_rat, 0) \
    ROW_("sim/aircraft/overflow/acf_diff_cycl_with_hdng_lat", veh[0].diff_cycl_with_hdng_lat, 0) \
    ROW_("sim/aircraft/overflow/acf_roll_co", veh[0].roll_co, 0) \
    ROW_("sim/aircraft/overflow/acf_brake_co", veh[0].brake_co, 0) \
    ROW_("sim/aircraft/overflow/acf_tow_hook_Y", veh[0].tow_hook_Y, 0) \
    ROW_("sim/aircraft/overflow/acf_tow_hook_Z", veh[0].tow_hook_Z, 0) \
    ROW_("sim/aircraft/overflow/acf_win_hook_Y", veh[0].win_hook_Y, 0) \
    ROW_("sim/aircraft/overflow/acf_win_hook_Z", veh[0].win_hook_Z, 0) \
    ROW_("sim/aircraft/overflow/acf_nosewheel_k", veh[0].nw_side_k, 0) \
    ROW_("sim/aircraft/overflow/acf_vectarmY", veh[0].vectarmY, 0) \
    ROW_("sim/airfoils/afl_Lpow", veh[0].afl[0].Lpow, 0) \
    ROW_("sim/airfoils/afl_Lstall", veh[0].afl[0].Lstall, 0) \
    ROW_("sim/airfoils/afl_Ldrop1", veh[0].afl[0].Ldrop1, 0) \
    ROW_("sim/airfoils/afl_Lpowstl", veh[0].afl[0].Lpowstl, 0) \
    ROW_("sim/airfoils/afl_Ldrop2", veh[0].afl[0].Ldrop2, 0) \
    ROW_("sim/airfoils/afl_Dmin", veh[0].afl[0].Dmin, 0) \
    ROW_("sim/airfoils/afl_DminCL", veh[0].afl[0].DminCL, 0) \
    ROW_("sim/airfoils/afl_Dal10", veh[0].afl[0].Dal10, 0) \
    ROW_("sim/airfoils/afl_Dpow", veh[0].afl[0].Dpow, 0) \
    ROW_("sim/airfoils/afl_Bloc", veh[0].afl[0].Bloc, 0) \
    ROW_("sim/airfoils/afl_Bwidth", veh[0].afl[0].Bwidth, 0) \
    ROW_("sim/airfoils/afl_Bdepth", veh[0].afl[0].Bdepth, 0) \
    ROW_("sim/airfoils/afl_Bpower", veh[0].afl[0].Bpower, 0) \
    ROW_("sim/airfoils/afl_cmal2", veh[0].afl[0].cmal2, 0) \
    ROW_("sim/airfoils/afl_cmal3", veh[0].afl[0].cmal3, 0) \
    ROW_("sim/airfoils/afl_cm1", veh[0].afl[0].cm1, 0) \
    ROW_("sim/airfoils/afl_cm2", veh[0].afl[0].cm2, 0) \
    ROW_("sim/airfoils/afl_cm3", veh[0].afl[0].cm3, 0) \
    ROW_("sim/airfoils/afl_cm4", veh[0].afl[0].cm4, 0) \
    ROW_("sim/airfoils/afl_almin", veh[0].afl[0].almin[0], 0) \
    ROW_("sim/airfoils/afl_almax", veh[0].afl[0].almax[0], 0) \
    ROW_("sim/cockpit/autopilot/altitude", nav.alt_hold_ft_dial, 0) \
    ROW_("sim/cockpit/autopilot/current_altitude", nav.alt_hold_ft_use, 0) \
    ROW_("sim/cockpit/autopilot/vertical_velocity", nav.vvi_hold_fpm, 0) \
    ROW_("sim/cockpit/autopilot/airspeed", nav.asi_hold_kts_mac, 0) \
    ROW_("sim/cockpit/autopilot/heading_mag", nav.hdg_hold_mag, 0) \
    ROW_("sim/cockpit/autopilot/flight_director_pitch", nav.fd_ptch, 0) \
    ROW_("sim/cockpit/autopilot/flight_director_roll", nav.fd_roll, 0) \
    ROW_("sim/cockpit/electrical/HUD_brightness", ren.hud_brt, 0) \
    ROW_("sim/cockpit/electrical/cockpit_lights", ren.pan_brt, 0) \
    ROW_("sim/cockpit/electrical/instrument_brightness", ren.ins_brt, 0) \
    NIL_("sim/cockpit/electrical/ah_bar", 1) \
    ROW_("sim/cockpit/gyros/the_vac_ind_deg", flt[0].the_ind, 0) \
    ROW_("sim/cockpit/gyros/psi_vac_ind_degm", flt[0].psi_ind_mag, 0) \
    ROW_("sim/cockpit/gyros/phi_vac_ind_deg", flt[0].phi_ind, 0) \
    ROW_("sim/cockpit/gyros/the_ele_ind_deg", flt[0].the_ind, 1) \
    ROW_("sim/cockpit/gyros/psi_ele_ind_degm", flt[0].psi_ind_mag, 1) \
    ROW_("sim/cockpit/gyros/phi_ele_ind_deg", flt[0].phi_ind, 1) \
    ROW_("sim/cockpit/gyros/dg_drift_vac_deg", flt[0].dg_drift, 0) \
    ROW_("sim/cockpit/gyros/dg_drift_ele_deg", flt[0].dg_drift, 1) \
    ROW_("sim/cockpit/misc/has_radar", veh[0].has_radar, 0) \
    ROW_("sim/cockpit/misc/barometer_setting", nav.baro_setting_HG, 0) \
    ROW_("sim/cockpit/misc/radio_altimeter_minimum", nav.radalt_bug_ft, 0) \
    ROW_("sim/cockpit/misc/show_path", ren.show_path, 0) \
    ROW_("sim/cockpit/misc/vacuum", flt[0].vacuum, 0) \
    ROW_("sim/cockpit/misc/ah_adjust", nav.ah_adjust, 0) \
    ROW_("sim/cockpit/pressure/pressure_test_timeout", stg.press_test_timeout, 0) \
    ROW_("sim/cockpit/pressure/max_allowable_altitude", stg.max_allowable_alt_ft, 0) \
    ROW_("sim/cockpit/radios/nav1_obs_degm", nav.OBS_mag, 0) \
    ROW_("sim/cockpit/radios/nav2_obs_degm", nav.OBS_mag, 1) \
    ROW_("sim/cockpit/radios/nav1_dir_degt", nav.rel_crs, 0) \
    ROW_("sim/cockpit/radios/nav2_dir_degt", nav.rel_crs, 1) \
    ROW_("sim/cockpit/radios/adf1_dir_degt", nav.rel_crs, 2) \
    ROW_("sim/cockpit/radios/adf2_dir_degt", nav.rel_crs, 3) \
    ROW_("sim/cockpit/radios/gps_dir_degt", nav.rel_crs, 4) \
    ROW_("sim/cockpit/radios/dme_dir_degt", nav.rel_crs, 5) \
    ROW_("sim/cockpit/radios/nav1_hdef_dot", nav.hdef_dots, 0) \
    ROW_("sim/cockpit/radios/nav2_hdef_dot", nav.hdef_dots, 1) \
    ROW_("sim/cockpit/radios/gps_hdef_dot", nav.hdef_dots, 4) \
    ROW_("sim/cockpit/radios/nav1_vdef_dot", nav.vdef_dots, 0) \
    ROW_("sim/cockpit/radios/nav2_vdef_dot", nav.vdef_dots, 1) \
    ROW_("sim/cockpit/radios/gps_vdef_dot", nav.vdef_dots, 4) \
    ROW_("sim/cockpit/radios/nav1_dme_dist_m", nav.dme_dist_nm, 0) \
    ROW_("sim/cockpit/radios/nav2_dme_dist_m", nav.dme_dist_nm, 1) \
    ROW_("sim/cockpit/radios/adf1_dme_dist_m", nav.dme_dist_nm, 2) \
    ROW_("sim/cockpit/radios/adf2_dme_dist_m", nav.dme_dist_nm, 3) \
    ROW_("sim/cockpit/radios/gps_dme_dist_m", nav.dme_dist_nm, 4) \
    ROW_("sim/cockpit/radios/standalone_dme_dist_m", nav.dme_dist_nm, 5) \
    ROW_("sim/cockpit/radios/nav1_dme_speed_kts", nav.dme_speed, 0) \
    ROW_("sim/cockpit/radios/nav2_dme_speed_kts", nav.dme_speed, 1) \
    ROW_("sim/cockpit/radios/adf1_dme_speed_kts", nav.dme_speed, 2) \
    ROW_("sim/cockpit/radios/adf2_dme_speed_kts", nav.dme_speed, 3) \
    ROW_("sim/cockpit/radios/gps_dme_speed_kts", nav.dme_speed, 4) \
    ROW_("sim/cockpit/radios/standalone_dme_speed_kts", nav.dme_speed, 5) \
    ROW_("sim/cockpit/radios/nav1_dme_time_secs", nav.dme_time, 0) \
    ROW_("sim/cockpit/radios/nav2_dme_time_secs", nav.dme_time, 1) \
    ROW_("sim/cockpit/radios/adf1_dme_time_secs", nav.dme_time, 2) \
    ROW_("sim/cockpit/radios/adf2_dme_time_secs", nav.dme_time, 3) \
    ROW_("sim/cockpit/radios/gps_dme_time_secs", nav.dme_time, 4) \
    ROW_("sim/cockpit/radios/standalone_dme_time_secs", nav.dme_time, 5) \
    ROW_("sim/cockpit/radios/nav1_course_degm", nav.sel_crs_mag, 0) \
    ROW_("sim/cockpit/radios/nav2_course_degm", nav.sel_crs_mag, 1) \
    ROW_("sim/cockpit/radios/gps_course_degtm", nav.sel_crs_mag, 4) \
    ROW_("sim/cockpit/radios/nav1_slope_degt", nav.slope, 0) \
    ROW_("sim/cockpit/radios/nav2_slope_degt", nav.slope, 1) \
    ROW_("sim/cockpit/radios/transponder_brightness", stg.tran_alpha, 0) \
    ROW_("sim/cockpit/radios/nav1_cardinal_dir", nav.CARD_mag, 0) \
    ROW_("sim/cockpit/radios/nav2_cardinal_dir", nav.CARD_mag, 1) \
    ROW_("sim/cockpit/radios/adf1_cardinal_dir", nav.CARD_mag, 2) \
    ROW_("sim/cockpit/radios/adf2_cardinal_dir", nav.CARD_mag, 3) \
    ROW_("sim/cockpit/radios/obs_mag", nav.OBS_mag, 0) \
    ROW_("sim/cockpit/warnings/warning_suppression_timeout", stg.warning_suppress_timeout, 0) \
    ROW_("sim/cockpit/warnings/master_caution_timeout", stg.master_caution_timeout, 0) \
    ROW_("sim/cockpit/warnings/master_caution_on", stg.master_caution_working, 0) \
    ROW_("sim/cockpit/warnings/master_accept_on", stg.master_accept__working, 0) \
    ROW_("sim/cockpit/warnings/annunciator_test_timeout", stg.annunciator_test_timeout, 0) \
    ROW_("sim/flightmodel/controls/sbrkrat", flt[0].sbrk_rat, 0) \
    ROW_("sim/flightmodel/controls/flaprqst", flt[0].flap_rqst, 0) \
    ROW_("sim/flightmodel/controls/slatrqst", flt[0].slat_rqst, 0) \
    ROW_("sim/flightmodel/controls/ail_trim", flt[0].ailn_trim, 0) \
    ROW_("sim/flightmodel/controls/dist", mnw.dis_travelled, 0) \
    ROW_("sim/flightmodel/controls/elv_trim", flt[0].elev_trim, 0) \
    ROW_("sim/flightmodel/controls/flaprat", flt[0].flap_rat, 0) \
    ROW_("sim/flightmodel/controls/l_brake_add", flt[0].l_brake_add, 0) \
    ROW_("sim/flightmodel/controls/r_brake_add", flt[0].r_brake_add, 0) \
    ROW_("sim/flightmodel/controls/lail1def", flt[0].ail1_def, 9) \
    ROW_("sim/flightmodel/controls/lail2def", flt[0].ail2_def, 8) \
    ROW_("sim/flightmodel/controls/rail1def", flt[0].ail1_def, 10) \
    ROW_("sim/flightmodel/controls/rail2def", flt[0].ail2_def, 11) \
    ROW_("sim/flightmodel/controls/ldruddef", flt[0].rudd_def, 8) \
    ROW_("sim/flightmodel/controls/rdruddef", flt[0].rudd_def, 9) \
    ROW_("sim/flightmodel/controls/lsplrdef", flt[0].spo1_def, 8) \
    ROW_("sim/flightmodel/controls/rsplrdef", flt[0].spo1_def, 9) \
    ROW_("sim/flightmodel/controls/sbrkrqst", flt[0].sbrk_rqst, 0) \
    ROW_("sim/flightmodel/controls/vectrqst", flt[0].vect_rqst, 0) \
    ROW_("sim/flightmodel/controls/swdi", flt[0].swdi_rat, 0) \
    ROW_("sim/flightmodel/controls/swdirqst", flt[0].swdi_rqst, 0) \
    ROW_("sim/flightmodel/controls/slatrat", flt[0].slat_rat, 0) \
    ROW_("sim/flightmodel/controls/parkbrake", flt[0].parkbrake, 0) \
    ROW_("sim/flightmodel/controls/rot_trim", flt[0].rotr_trim, 0) \
    ROW_("sim/flightmodel/controls/rud_trim", flt[0].rudd_trim, 0) \
    ROW_("sim/flightmodel/failures/frm_ice", flt[0].frame_ice, 0) \
    ROW_("sim/flightmodel/failures/pitot_ice", flt[0].pitot_ice, 0) \
    ROW_("sim/flightmodel/failures/prop_ice", flt[0].prop_ice, 0) \
    ROW_("sim/flightmodel/failures/inlet_ice", flt[0].inlet_ice, 0) \
    ROW_("sim/flightmodel/failures/window_ice", flt[0].window_ice, 0) \
    ROW_("sim/flightmodel/forces/fnrml_aero", flt[0].fnrml_aero_acf, 0) \
    ROW_("sim/flightmodel/forces/faxil_aero", flt[0].faxil_aero_acf, 0) \
    ROW_("sim/flightmodel/forces/fside_aero", flt[0].fside_aero_acf, 0) \
    ROW_("sim/flightmodel/forces/fnrml_prop", flt[0].fnrml_prop_acf, 0) \
    ROW_("sim/flightmodel/forces/faxil_prop", flt[0].faxil_prop_acf, 0) \
    ROW_("sim/flightmodel/forces/fside_prop", flt[0].fside_prop_acf, 0) \
    ROW_("sim/flightmodel/forces/g_nrml", flt[0].g_nrml, 0) \
    ROW_("sim/flightmodel/forces/g_axil", flt[0].g_axil, 0) \
    ROW_("sim/flightmodel/forces/g_side", flt[0].g_side, 0) \
    ROW_("sim/flightmodel/forces/faxil_gear", flt[0].faxil_gear_acf, 0) \
    ROW_("sim/flightmodel/forces/fside_gear", flt[0].fside_gear_acf, 0) \
    ROW_("sim/flightmodel/forces/fnrml_gear", flt[0].fnrml_gear_acf, 0) \
    ROW_("sim/flightmodel/forces/vx_air_on_acf", flt[0].vx_air_on_acf, 0) \
    ROW_("sim/flightmodel/forces/vy_air_on_acf", flt[0].vy_air_on_acf, 0) \
    ROW_("sim/flightmodel/forces/vz_air_on_acf", flt[0].vz_air_on_acf, 0) \
    ROW_("sim/flightmodel/forces/vx_acf_axis", flt[0].vx_acf_axis, 0) \
    ROW_("sim/flightmodel/forces/vy_acf_axis", flt[0].vy_acf_axis, 0) \
    ROW_("sim/flightmodel/forces/vz_acf_axis", flt[0].vz_acf_axis, 0) \
    ROW_("sim/flightmodel/forces/vs", flt[0].vz, 0) \
    ROW_("sim/flightmodel/forces/ve", flt[0].vx, 0) \
    ROW_("sim/flightmodel/misc/ett_size", flt[0].jett_size, 0) \
    ROW_("sim/flightmodel/misc/jett_len", flt[0].jett_len, 0) \
    ROW_("sim/flightmodel/misc/g_total", flt[0].g_total, 0) \
    ROW_("sim/flightmodel/misc/nosewheel_speed", flt[0].tire_omega, 67) \
    ROW_("sim/flightmodel/misc/wing_tilt_ptch", veh[0].wing_tilt_ptch, 0) \
    ROW_("sim/flightmodel/misc/wing_tilt_roll", veh[0].wing_tilt_roll, 0) \
    ROW_("sim/flightmodel/misc/jato_left", flt[0].jato_left, 0) \
    ROW_("sim/flightmodel/misc/displace_rat", flt[0].disp_rat, 0) \
    ROW_("sim/flightmodel/misc/h_ind", flt[0].h_ind_ft, 0) \
    ROW_("sim/flightmodel/misc/machno", flt[0].Mach, 0) \
    ROW_("sim/flightmodel/misc/Qstatic", flt[0].Qstatic, 0) \
    ROW_("sim/flightmodel/misc/turnrate_roll", flt[0].TR_roll_ind_deg, 0) \
    ROW_("sim/flightmodel/misc/turnrate_noroll", flt[0].TR_hdng_ind_deg, 0) \
    ROW_("sim/flightmodel/misc/slip", flt[0].slip_ind_deg, 0) \
    ROW_("sim/flightmodel/misc/rocket_timeout", flt[0].rocket_timeout, 0) \
    ROW_("sim/flightmodel/misc/prop_ospeed_test_timeout", flt[0].prop_ospeed_test_timeout, 0) \
    ROW_("sim/flightmodel/misc/blown_flap_engage_rat", flt[0].blown_flap_engage_rat, 0) \
    ROW_("sim/flightmodel/misc/lift_fan_total_power", flt[0].lift_fan_total_power, 0) \
    ROW_("sim/flightmodel/misc/cgz_ref_to_default", flt[0].cgz_ref_to_default, 0) \
    ROW_("sim/flightmodel/movingparts/gear1def", veh[0].gear_deploy, 67) \
    ROW_("sim/flightmodel/movingparts/gear2def", veh[0].gear_deploy, 68) \
    ROW_("sim/flightmodel/movingparts/gear3def", veh[0].gear_deploy, 69) \
    ROW_("sim/flightmodel/movingparts/gear4def", veh[0].gear_deploy, 70) \
    ROW_("sim/flightmodel/movingparts/gear5def", veh[0].gear_deploy, 71) \
    ROW_("sim/flightmodel/movingparts/wing_sweep1", veh[0].sweepnow, 20) \
    ROW_("sim/flightmodel/movingparts/wing_sweep2", veh[0].sweepnow, 22) \
    ROW_("sim/flightmodel/movingparts/wing_sweep3", veh[0].sweepnow, 24) \
    ROW_("sim/flightmodel/movingparts/tvect", veh[0].sweepnow, 26) \
    ROW_("sim/flightmodel/position/lat_ref", env.lat_sou, 0) \
    ROW_("sim/flightmodel/position/lon_ref", env.lon_wes, 0) \
    ROW_("sim/flightmodel/position/theta", flt[0].the, 0) \
    ROW_("sim/flightmodel/position/phi", flt[0].phi, 0) \
    ROW_("sim/flightmodel/position/psi", flt[0].psi, 0) \
    ROW_("sim/flightmodel/position/magpsi", flt[0].psi_mag_act, 0) \
    ROW_("sim/flightmodel/position/local_vx", flt[0].vx, 0) \
    ROW_("sim/flightmodel/position/local_vy", flt[0].vy, 0) \
    ROW_("sim/flightmodel/position/local_vz", flt[0].vz, 0) \
    ROW_("sim/flightmodel/position/local_ax", flt[0].ax, 0) \
    ROW_("sim/flightmodel/position/local_ay", flt[0].ay, 0) \
    ROW_("sim/flightmodel/position/local_az", flt[0].az, 0) \
    ROW_("sim/flightmodel/position/alpha", flt[0].alpha, 0) \
    ROW_("sim/flightmodel/position/beta", flt[0].beta, 0) \
    ROW_("sim/flightmodel/position/vpath", flt[0].v_path, 0) \
    ROW_("sim/flightmodel/position/hpath", flt[0].h_path, 0) \
    ROW_("sim/flightmodel/position/groundspeed", flt[0].V_msc, 0) \
    ROW_("sim/flightmodel/position/indicated_airspeed", flt[0].v_ind_kts, 0) \
    ROW_("sim/flightmodel/position/true_airspeed", flt[0].AV_msc, 0) \
    ROW_("sim/flightmodel/position/magnetic_variation", env.mag_var, 0) \
    ROW_("sim/flightmodel/position/M", flt[0].M, 0) \
    ROW_("sim/flightmodel/position/N", flt[0].N, 0) \
    ROW_("sim/flightmodel/position/L", flt[0].L, 0) \
    ROW_("sim/flightmodel/position/P", flt[0].P, 0) \
    ROW_("sim/flightmodel/position/Q", flt[0].Q, 0) \
    ROW_("sim/flightmodel/position/R", flt[0].R, 0) \
    ROW_("sim/flightmodel/position/P_dot", flt[0].Pdot, 0) \
    ROW_("sim/flightmodel/position/Q_dot", flt[0].Qdot, 0) \
    ROW_("sim/flightmodel/position/R_dot", flt[0].Rdot, 0) \
    ROW_("sim/flightmodel/position/Prad", flt[0].Prad, 0) \
    ROW_("sim/flightmodel/position/Qrad", flt[0].Qrad, 0) \
    ROW_("sim/flightmodel/position/Rrad", flt[0].Rrad, 0) \
    ROW_("sim/flightmodel/position/vh_ind_fpm", flt[0].vvi_ind_fpm, 0) \
    ROW_("sim/flightmodel/position/y_agl", flt[0].y_agl_mtr, 0) \
    ROW_("sim/flightmodel/weight/m_fixed", flt[0].m_fixed, 0) \
    ROW_("sim/flightmodel/weight/m_total", flt[0].m_total, 0) \
    ROW_("sim/flightmodel/weight/m_fuel1", flt[0].m_fuel, 0) \
    ROW_("sim/flightmodel/weight/m_fuel2", flt[0].m_fuel, 1) \
    ROW_("sim/flightmodel/weight/m_fuel3", flt[0].m_fuel, 2) \
    ROW_("sim/flightmodel/weight/m_jettison", flt[0].m_jettison, 0) \
    ROW_("sim/graphics/misc/cockpit_light_level_r", r_manual_lighting, 0) \
    ROW_("sim/graphics/misc/cockpit_light_level_g", g_manual_lighting, 0) \
    ROW_("sim/graphics/misc/cockpit_light_level_b", b_manual_lighting, 0) \
    ROW_("sim/graphics/misc/default_scroll_pos", mnw.look_up_CTR, 0) \
    ROW_("sim/graphics/scenery/percent_lights_on", ren.lite_rat_on, 0) \
    ROW_("sim/graphics/scenery/airport_light_level", ren.apt_lite_rat, 0) \
    ROW_("sim/graphics/view/view_x", ren.view_xyz, 0) \
    ROW_("sim/graphics/view/view_y", ren.view_xyz, 1) \
    ROW_("sim/graphics/view/view_z", ren.view_xyz, 2) \
    ROW_("sim/graphics/view/view_latitude_deg", ren.view_lat, 0) \
    ROW_("sim/graphics/view/view_longitude_deg", ren.view_lon, 0) \
    ROW_("sim/graphics/view/view_elevation_m_msl", ren.view_ele, 0) \
    ROW_("sim/graphics/view/view_pitch", ren.final_the, 0) \
    ROW_("sim/graphics/view/view_roll", ren.final_phi, 0) \
    ROW_("sim/graphics/view/view_heading", ren.final_psi, 0) \
    ROW_("sim/graphics/view/view_zoom", ren.zoom_act, 0) \
    ROW_("sim/graphics/view/field_of_view_deg", ren.FOV, 0) \
    ROW_("sim/graphics/view/field_of_view_vertical_deg", ren.off_vrt_deg, 0) \
    ROW_("sim/graphics/view/field_of_view_horizontal_deg", ren.off_lat_deg, 0) \
    ROW_("sim/graphics/view/field_of_view_vertical_ratio", ren.off_vrt_rat, 0) \
    ROW_("sim/graphics/view/field_of_view_horizontal_ratio", ren.off_lat_rat, 0) \
    ROW_("sim/graphics/view/field_of_view_roll_deg", ren.off_phi_deg, 0) \
    ROW_("sim/graphics/view/elumens_ref_psi", ren.elum_ref_psi, 0) \
    ROW_("sim/graphics/view/elumens_ref_the", ren.elum_ref_the, 0) \
    ROW_("sim/graphics/view/elumens_ref_phi", ren.elum_ref_phi, 0) \
    ROW_("sim/graphics/view/visibility_effective_m", atm.vis_sky, 0) \
    ROW_("sim/graphics/view/visibility_terrain_m", atm.vis_ground, 0) \
    ROW_("sim/graphics/view/visibility_framerate_ratio", atm.vis_frmult, 0) \
    ROW_("sim/graphics/view/visibility_scale", scn.vis_scale, 0) \
    ROW_("sim/joystick/yolk_pitch_ratio", mnw.YK_ptch, 0) \
    ROW_("sim/joystick/yolk_roll_ratio", mnw.YK_roll, 0) \
    ROW_("sim/joystick/yolk_heading_ratio", mnw.YK_hdng, 0) \
    ROW_("sim/joystick/artstab_pitch_ratio", mnw.AS_ptch, 0) \
    ROW_("sim/joystick/artstab_roll_ratio", mnw.AS_roll, 0) \
    ROW_("sim/joystick/artstab_heading_ratio", mnw.AS_hdng, 0) \
    ROW_("sim/joystick/FC_hdng", flt[0].FC_hdng, 0) \
    ROW_("sim/joystick/FC_ptch", flt[0].FC_ptch, 0) \
    ROW_("sim/joystick/FC_roll", flt[0].FC_roll, 0) \
    ROW_("sim/joystick/joystick_pitch_nullzone", mnw.joy_null_rat, 0) \
    ROW_("sim/joystick/joystick_roll_nullzone", mnw.joy_null_rat, 1) \
    ROW_("sim/joystick/joystick_heading_nullzone", mnw.joy_null_rat, 2) \
    ROW_("sim/joystick/joystick_pitch_sensitivity", mnw.joy_power_rat, 0) \
    ROW_("sim/joystick/joystick_roll_sensitivity", mnw.joy_power_rat, 1) \
    ROW_("sim/joystick/joystick_heading_sensitivity", mnw.joy_power_rat, 2) \
    ROW_("sim/multiplayer/position/plane1_the", flt[1].the, 0) \
    ROW_("sim/multiplayer/position/plane2_the", flt[2].the, 0) \
    ROW_("sim/multiplayer/position/plane3_the", flt[3].the, 0) \
    ROW_("sim/multiplayer/position/plane4_the", flt[4].the, 0) \
    ROW_("sim/multiplayer/position/plane5_the", flt[5].the, 0) \
    ROW_("sim/multiplayer/position/plane6_the", flt[6].the, 0) \
    ROW_("sim/multiplayer/position/plane7_the", flt[7].the, 0) \
    ROW_("sim/multiplayer/position/plane8_the", flt[8].the, 0) \
    ROW_("sim/multiplayer/position/plane9_the", flt[9].the, 0) \
    ROW_("sim/multiplayer/position/plane1_phi", flt[1].phi, 0) \
    ROW_("sim/multiplayer/position/plane2_phi", flt[2].phi, 0) \
    ROW_("sim/multiplayer/position/plane3_phi", flt[3].phi, 0) \
    ROW_("sim/multiplayer/position/plane4_phi", flt[4].phi, 0) \
    ROW_("sim/multiplayer/position/plane5_phi", flt[5].phi, 0) \
    ROW_("sim/multiplayer/position/plane6_phi", flt[6].phi, 0) \
    ROW_("sim/multiplayer/position/plane7_phi", flt[7].phi, 0) \
    ROW_("sim/multiplayer/position/plane8_phi", flt[8].phi, 0) \
    ROW_("sim/multiplayer/position/plane9_phi", flt[9].phi, 0) \
    ROW_("sim/multiplayer/position/plane1_psi", flt[1].psi, 0) \
    ROW_("sim/multiplayer/position/plane2_psi", flt[2].psi, 0) \
    ROW_("sim/multiplayer/position/plane3_psi", flt[3].psi, 0) \
    ROW_("sim/multiplayer/position/plane4_psi", flt[4].psi, 0) \
    ROW_("sim/multiplayer/position/plane5_psi", flt[5].psi, 0) \
    ROW_("sim/multiplayer/position/plane6_psi", flt[6].psi, 0) \
    ROW_("sim/multiplayer/position/plane7_psi", flt[7].psi, 0) \
    ROW_("sim/multiplayer/position/plane8_psi", flt[8].psi, 0) \
    ROW_("sim/multiplayer/position/plane9_psi", flt[9].psi, 0) \
    ROW_("sim/multiplayer/position/plane1_flap_ratio", flt[1].flap_rat, 0) \
    ROW_("sim/multiplayer/position/plane2_flap_ratio", flt[2].flap_rat, 0) \
    ROW_("sim/multiplayer/position/plane3_flap_ratio", flt[3].flap_rat, 0) \
    ROW_("sim/multiplayer/position/plane4_flap_ratio", flt[4].flap_rat, 0) \
    ROW_("sim/multiplayer/position/plane5_flap_ratio", flt[5].flap_rat, 0) \
    ROW_("sim/multiplayer/position/plane6_flap_ratio", flt[6].flap_rat, 0) \
    ROW_("sim/multiplayer/position/plane7_flap_ratio", flt[7].flap_rat, 0) \
    ROW_("sim/multiplayer/position/plane8_flap_ratio", flt[8].flap_rat, 0) \
    ROW_("sim/multiplayer/position/plane9_flap_ratio", flt[9].flap_rat, 0) \
    ROW_("sim/multiplayer/position/plane1_spoiler_ratio", veh[1].spo1_up, 0) \
    ROW_("sim/multiplayer/position/plane2_spoiler_ratio", veh[2].spo1_up, 0) \
    ROW_("sim/multiplayer/position/plane3_spoiler_ratio", veh[3].spo1_up, 0) \
    ROW_("sim/multiplayer/position/plane4_spoiler_ratio", veh[4].spo1_up, 0) \
    ROW_("sim/multiplayer/position/plane5_spoiler_ratio", veh[5].spo1_up, 0) \
    ROW_("sim/multiplayer/position/plane6_spoiler_ratio", veh[6].spo1_up, 0) \
    ROW_("sim/multiplayer/position/plane7_spoiler_ratio", veh[7].spo1_up, 0) \
    ROW_("sim/multiplayer/position/plane8_spoiler_ratio", veh[8].spo1_up, 0) \
    ROW_("sim/multiplayer/position/plane9_spoiler_ratio", veh[9].spo1_up, 0) \
    ROW_("sim/multiplayer/position/plane1_speedbrake_ratio", flt[1].sbrk_rat, 0) \
    ROW_("sim/multiplayer/position/plane2_speedbrake_ratio", flt[2].sbrk_rat, 0) \
    ROW_("sim/multiplayer/position/plane3_speedbrake_ratio", flt[3].sbrk_rat, 0) \
    ROW_("sim/multiplayer/position/plane4_speedbrake_ratio", flt[4].sbrk_rat, 0) \
    ROW_("sim/multiplayer/position/plane5_speedbrake_ratio", flt[5].sbrk_rat, 0) \
    ROW_("sim/multiplayer/position/plane6_speedbrake_ratio", flt[6].sbrk_rat, 0) \
    ROW_("sim/multiplayer/position/plane7_speedbrake_ratio", flt[7].sbrk_rat, 0) \
    ROW_("sim/multiplayer/position/plane8_speedbrake_ratio", flt[8].sbrk_rat, 0) \
    ROW_("sim/multiplayer/position/plane9_speedbrake_ratio", flt[9].sbrk_rat, 0) \
    ROW_("sim/multiplayer/position/plane1_slat_ratio", flt[1].slat_rat, 0) \
    ROW_("sim/multiplayer/position/plane2_slat_ratio", flt[2].slat_rat, 0) \
    ROW_("sim/multiplayer/position/plane3_slat_ratio", flt[3].slat_rat, 0) \
    ROW_("sim/multiplayer/position/plane4_slat_ratio", flt[4].slat_rat, 0) \
    ROW_("sim/multiplayer/position/plane5_slat_ratio", flt[5].slat_rat, 0) \
    ROW_("sim/multiplayer/position/plane6_slat_ratio", flt[6].slat_rat, 0) \
    ROW_("sim/multiplayer/position/plane7_slat_ratio", flt[7].slat_rat, 0) \
    ROW_("sim/multiplayer/position/plane8_slat_ratio", flt[8].slat_rat, 0) \
    ROW_("sim/multiplayer/position/plane9_slat_ratio", flt[9].slat_rat, 0) \
    ROW_("sim/multiplayer/position/plane1_wing_sweep", flt[1].swdi_rat, 0) \
    ROW_("sim/multiplayer/position/plane2_wing_sweep", flt[2].swdi_rat, 0) \
    ROW_("sim/multiplayer/position/plane3_wing_sweep", flt[3].swdi_rat, 0) \
    ROW_("sim/multiplayer/position/plane4_wing_sweep", flt[4].swdi_rat, 0) \
    ROW_("sim/multiplayer/position/plane5_wing_sweep", flt[5].swdi_rat, 0) \
    ROW_("sim/multiplayer/position/plane6_wing_sweep", flt[6].swdi_rat, 0) \
    ROW_("sim/multiplayer/position/plane7_wing_sweep", flt[7].swdi_rat, 0) \
    ROW_("sim/multiplayer/position/plane8_wing_sweep", flt[8].swdi_rat, 0) \
    ROW_("sim/multiplayer/position/plane9_wing_sweep", flt[9].swdi_rat, 0) \
    ROW_("sim/multiplayer/position/plane1_yolk_pitch", flt[1].FC_ptch, 0) \
    ROW_("sim/multiplayer/position/plane2_yolk_pitch", flt[2].FC_ptch, 0) \
    ROW_("sim/multiplayer/position/plane3_yolk_pitch", flt[3].FC_ptch, 0) \
    ROW_("sim/multiplayer/position/plane4_yolk_pitch", flt[4].FC_ptch, 0) \
    ROW_("sim/multiplayer/position/plane5_yolk_pitch", flt[5].FC_ptch, 0) \
    ROW_("sim/multiplayer/position/plane6_yolk_pitch", flt[6].FC_ptch, 0) \
    ROW_("sim/multiplayer/position/plane7_yolk_pitch", flt[7].FC_ptch, 0) \
    ROW_("sim/multiplayer/position/plane8_yolk_pitch", flt[8].FC_ptch, 0) \
    ROW_("sim/multiplayer/position/plane9_yolk_pitch", flt[9].FC_ptch, 0) \
    ROW_("sim/multiplayer/position/plane1_yolk_roll", flt[1].FC_roll, 0) \
    ROW_("sim/multiplayer/position/plane2_yolk_roll", flt[2].FC_roll, 0) \
    ROW_("sim/multiplayer/position/plane3_yolk_roll", flt[3].FC_roll, 0) \
    ROW_("sim/multiplayer/position/plane4_yolk_roll", flt[4].FC_roll, 0) \
    ROW_("sim/multiplayer/position/plane5_yolk_roll", flt[5].FC_roll, 0) \
    ROW_("sim/multiplayer/position/plane6_yolk_roll", flt[6].FC_roll, 0) \
    ROW_("sim/multiplayer/position/plane7_yolk_roll", flt[7].FC_roll, 0) \
    ROW_("sim/multiplayer/position/plane8_yolk_roll", flt[8].FC_roll, 0) \
    ROW_("sim/multiplayer/position/plane9_yolk_roll", flt[9].FC_roll, 0) \
    ROW_("sim/multiplayer/position/plane1_yolk_yaw", flt[1].FC_hdng, 0) \
    ROW_("sim/multiplayer/position/plane2_yolk_yaw", flt[2].FC_hdng, 0) \
    ROW_("sim/multiplayer/position/plane3_yolk_yaw", flt[3].FC_hdng, 0) \
    ROW_("sim/multiplayer/position/plane4_yolk_yaw", flt[4].FC_hdng, 0) \
    ROW_("sim/multiplayer/position/plane5_yolk_yaw", flt[5].FC_hdng, 0) \
    ROW_("sim/multiplayer/position/plane6_yolk_yaw", flt[6].FC_hdng, 0) \
    ROW_("sim/multiplayer/position/plane7_yolk_yaw", flt[7].FC_hdng, 0) \
    ROW_("sim/multiplayer/position/plane8_yolk_yaw", flt[8].FC_hdng, 0) \
    ROW_("sim/multiplayer/position/plane9_yolk_yaw", flt[9].FC_hdng, 0) \
    ROW_("sim/multiplayer/position/plane1_v_x", flt[1].vx, 0) \
    ROW_("sim/multiplayer/position/plane2_v_x", flt[2].vx, 0) \
    ROW_("sim/multiplayer/position/plane3_v_x", flt[3].vx, 0) \
    ROW_("sim/multiplayer/position/plane4_v_x", flt[4].vx, 0) \
    ROW_("sim/multiplayer/position/plane5_v_x", flt[5].vx, 0) \
    ROW_("sim/multiplayer/position/plane6_v_x", flt[6].vx, 0) \
    ROW_("sim/multiplayer/position/plane7_v_x", flt[7].vx, 0) \
    ROW_("sim/multiplayer/position/plane8_v_x", flt[8].vx, 0) \
    ROW_("sim/multiplayer/position/plane9_v_x", flt[9].vx, 0) \
    ROW_("sim/multiplayer/position/plane1_v_y", flt[1].vy, 0) \
    ROW_("sim/multiplayer/position/plane2_v_y", flt[2].vy, 0) \
    ROW_("sim/multiplayer/position/plane3_v_y", flt[3].vy, 0) \
    ROW_("sim/multiplayer/position/plane4_v_y", flt[4].vy, 0) \
    ROW_("sim/multiplayer/position/plane5_v_y", flt[5].vy, 0) \
    ROW_("sim/multiplayer/position/plane6_v_y", flt[6].vy, 0) \
    ROW_("sim/multiplayer/position/plane7_v_y", flt[7].vy, 0) \
    ROW_("sim/multiplayer/position/plane8_v_y", flt[8].vy, 0) \
    ROW_("sim/multiplayer/position/plane9_v_y", flt[9].vy, 0) \
    ROW_("sim/multiplayer/position/plane1_v_z", flt[1].vz, 0) \
    ROW_("sim/multiplayer/position/plane2_v_z", flt[2].vz, 0) \
    ROW_("sim/multiplayer/position/plane3_v_z", flt[3].vz, 0) \
    ROW_("sim/multiplayer/position/plane4_v_z", flt[4].vz, 0) \
    ROW_("sim/multiplayer/position/plane5_v_z", flt[5].vz, 0) \
    ROW_("sim/multiplayer/position/plane6_v_z", flt[6].vz, 0) \
    ROW_("sim/multiplayer/position/plane7_v_z", flt[7].vz, 0) \
    ROW_("sim/multiplayer/position/plane8_v_z", flt[8].vz, 0) \
    ROW_("sim/multiplayer/position/plane9_v_z", flt[9].vz, 0) \
    ROW_("sim/network/misc/network_time_sec", mnw.real_time, 0) \
    ROW_("sim/physics/earth_mu", con.planet_mu, 0) \
    ROW_("sim/physics/earth_radius_m", con.planet_rad, 0) \
    ROW_("sim/physics/earth_temp_c", con.sl_T_cel, 0) \
    ROW_("sim/physics/earth_pressure_p", con.sl_P_pas, 0) \
    ROW_("sim/physics/rho_sea_level", con.sl_r_met, 0) \
    ROW_("sim/physics/mu_air", con.planet_mu_air, 0) \
    ROW_("sim/physics/g_sealevel", con.lcl_g, 0) \
    ROW_("sim/physics/pi", con.pi, 0) \
    ROW_("sim/physics/double_pi", con.pim2, 0) \
    ROW_("sim/physics/half_pi", con.pid2, 0) \
    ROW_("sim/physics/R", con.R, 0) \
    ROW_("sim/physics/rho_water", con.planet_rho_water, 0) \
    ROW_("sim/physics/speed_light_m_sec", con.c, 0) \
    ROW_("sim/operation/failures/hydraulic_pressure_ratio", rel.hyd_rat, 0) \
    ROW_("sim/operation/failures/mean_time_between_failure_hrs", rel.real_MTBF_hours, 0) \
    ROW_("sim/operation/misc/frame_rate_period", mnw.prd_FM, 0) \
    ROW_("sim/operation/misc/time_ratio", mnw.rt_rat_FM, 0) \
    ROW_("sim/operation/prefs/realweather/check_real_weather_time_sec", atm.rwz_check_minutes, 0) \
    ROW_("sim/operation/prefs/realweather/real_weather_max_vis_nm", atm.rwz_max_vis_nm, 0) \
    ROW_("sim/operation/sound/master_sound_volume", mnw.vol_rat, 0) \
    ROW_("sim/time/total_running_time_sec", mnw.totl_time, 0) \
    ROW_("sim/time/total_flight_time_sec", mnw.miss_time, 0) \
    ROW_("sim/time/timer_elapsed_time_sec", mnw.timr_time, 0) \
    ROW_("sim/time/local_time_sec", mnw.locl_time, 0) \
    ROW_("sim/time/zulu_time_sec", mnw.zulu_time, 0) \
    ROW_("sim/weather/cloud_base_msl_m[0]", atm.base_h_MSL, 0) \
    ROW_("sim/weather/cloud_base_msl_m[1]", atm.base_h_MSL, 1) \
    ROW_("sim/weather/cloud_tops_msl_m[0]", atm.tops_h_MSL, 0) \
    ROW_("sim/weather/cloud_tops_msl_m[1]", atm.tops_h_MSL, 1) \
    ROW_("sim/weather/visibility_reported_m", atm.vis_rep, 0) \
    ROW_("sim/weather/rain_percent", atm.rain_set, 0) \
    ROW_("sim/weather/thunderstorm_percent", atm.tstm_set, 0) \
    ROW_("sim/weather/wind_turbulence_percent", atm.wind_tbl, 0) \
    ROW_("sim/weather/microburst_probability", atm.burst_prob, 0) \
    ROW_("sim/weather/rate_change_percent", atm.rate_change, 0) \
    ROW_("sim/weather/sigma", con.lcl_sig, 0) \
    ROW_("sim/weather/rho", con.lcl_r_met, 0) \
    ROW_("sim/weather/gravity_mss", con.lcl_g, 0) \
    ROW_("sim/weather/speed_sound_ms", con.lcl_a, 0) \
    ROW_("sim/weather/wind_altitude_msl_m[0]", atm.set_wind_alt_mtrs, 0) \
    ROW_("sim/weather/wind_altitude_msl_m[1]", atm.set_wind_alt_mtrs, 1) \
    ROW_("sim/weather/wind_altitude_msl_m[2]", atm.set_wind_alt_mtrs, 2) \
    ROW_("sim/weather/wind_speed_kt[0]", atm.set_wind_spd_kts, 0) \
    ROW_("sim/weather/wind_speed_kt[1]", atm.set_wind_spd_kts, 1) \
    ROW_("sim/weather/wind_speed_kt[2]", atm.set_wind_spd_kts, 2) \
    ROW_("sim/weather/shear_direction_degt[0]", atm.set_shear_dir, 0) \
    ROW_("sim/weather/shear_direction_degt[1]", atm.set_shear_dir, 1) \
    ROW_("sim/weather/shear_direction_degt[2]", atm.set_shear_dir, 2) \
    ROW_("sim/weather/shear_speed_kt[0]", atm.set_shear_spd_kts, 0) \
    ROW_("sim/weather/shear_speed_kt[1]", atm.set_shear_spd_kts, 1) \
    ROW_("sim/weather/shear_speed_kt[2]", atm.set_shear_spd_kts, 2) \
    ROW_("sim/weather/turbulence[0]", atm.set_turb_inc, 0) \
    ROW_("sim/weather/turbulence[1]", atm.set_turb_inc, 1) \
    ROW_("sim/weather/turbulence[2]", atm.set_turb_inc, 2) \
    ROW_("sim/weather/wave_amplitude", atm.wave_height, 0) \
    ROW_("sim/weather/wave_length", atm.wave_length, 0) \
    ROW_("sim/weather/wave_speed", atm.wave_speed, 0) \
    ROW_("sim/weather/wave_dir", atm.wave_dir, 0) \
    ROW_("sim/weather/temperature_sealevel_c", con.sl_T_cel, 0) \
    ROW_("sim/weather/dewpoi_sealevel_c", atm.dewp_sea_C, 0) \
    ROW_("sim/weather/temperature_ambient_c", con.lcl_T_cel, 0) \
    ROW_("sim/weather/temperature_le_c", con.lcl_T_cel_total, 0) \
    ROW_("sim/weather/thermal_percent", atm.therm_prt, 0) \
    ROW_("sim/weather/thermal_rate_ms", atm.therm_vvi_fpm, 0) \
    ROW_("sim/weather/thermal_altitude_msl_m", atm.therm_alt_ft, 0) \
    ROW_("sim/weather/meteorite_density", atm.meteorite_code, 0) \
    ROW_("sim/weather/runway_friction", atm.rway_fric_code, 0) \
    ROW_("sim/weather/wind_direction_degt", atm.wind_dir_true, 0) \
    ROW_("sim/weather/wind_speed_kt", atm.wind_spd_msc, 0) \
    ROW_("sim/private/camera/x", ren.view_xyz, 0) \
    ROW_("sim/private/camera/y", ren.view_xyz, 1) \
    ROW_("sim/private/camera/z", ren.view_xyz, 2) \
    ROW_("sim/private/camera/the", ren.basic_the, 0) \
    ROW_("sim/private/camera/phi", ren.basic_phi, 0) \
    ROW_("sim/private/camera/psi", ren.basic_psi, 0) \
    /* end */

#define PLG_TABLE_gDoubleItems(ROW_, ARR_, WPN_, CMP_, NIL_) \
    ROW_("sim/flightmodel/position/local_x", flt[0].dob_x, 0) \
    ROW_("sim/flightmodel/position/local_y", flt[0].dob_y, 0) \
    ROW_("sim/flightmodel/position/local_z", flt[0].dob_z, 0) \
    ROW_("sim/flightmodel/position/latitude", flt[0].dob_lat, 0) \
    ROW_("sim/flightmodel/position/longitude", flt[0].dob_lon, 0) \
    ROW_("sim/flightmodel/position/elevation", flt[0].dob_ele, 0) \
    ROW_("sim/multiplayer/position/plane1_x", flt[1].dob_x, 0) \
    ROW_("sim/multiplayer/position/plane2_x", flt[2].dob_x, 0) \
    ROW_("sim/multiplayer/position/plane3_x", flt[3].dob_x, 0) \
    ROW_("sim/multiplayer/position/plane4_x", flt[4].dob_x, 0) \
    ROW_("sim/multiplayer/position/plane5_x", flt[5].dob_x, 0) \
    ROW_("sim/multiplayer/position/plane6_x", flt[6].dob_x, 0) \
    ROW_("sim/multiplayer/position/plane7_x", flt[7].dob_x, 0) \
    ROW_("sim/multiplayer/position/plane8_x", flt[8].dob_x, 0) \
    ROW_("sim/multiplayer/position/plane9_x", flt[9].dob_x, 0) \
    ROW_("sim/multiplayer/position/plane1_y", flt[1].dob_y, 0) \
    ROW_("sim/multiplayer/position/plane2_y", flt[2].dob_y, 0) \
    ROW_("sim/multiplayer/position/plane3_y", flt[3].dob_y, 0) \
    ROW_("sim/multiplayer/position/plane4_y", flt[4].dob_y, 0) \
    ROW_("sim/multiplayer/position/plane5_y", flt[5].dob_y, 0) \
    ROW_("sim/multiplayer/position/plane6_y", flt[6].dob_y, 0) \
    ROW_("sim/multiplayer/position/plane7_y", flt[7].dob_y, 0) \
    ROW_("sim/multiplayer/position/plane8_y", flt[8].dob_y, 0) \
    ROW_("sim/multiplayer/position/plane9_y", flt[9].dob_y, 0) \
    ROW_("sim/multiplayer/position/plane1_z", flt[1].dob_z, 0) \
    ROW_("sim/multiplayer/position/plane2_z", flt[2].dob_z, 0) \
    ROW_("sim/multiplayer/position/plane3_z", flt[3].dob_z, 0) \
    ROW_("sim/multiplayer/position/plane4_z", flt[4].dob_z, 0) \
    ROW_("sim/multiplayer/position/plane5_z", flt[5].dob_z, 0) \
    ROW_("sim/multiplayer/position/plane6_z", flt[6].dob_z, 0) \
    ROW_("sim/multiplayer/position/plane7_z", flt[7].dob_z, 0) \
    ROW_("sim/multiplayer/position/plane8_z", flt[8].dob_z, 0) \
    ROW_("sim/multiplayer/position/plane9_z", flt[9].dob_z, 0) \
    ROW_("sim/multiplayer/position/plane1_lat", flt[1].dob_lat, 0) \
    ROW_("sim/multiplayer/position/plane2_lat", flt[2].dob_lat, 0) \
    ROW_("sim/multiplayer/position/plane3_lat", flt[3].dob_lat, 0) \
    ROW_("sim/multiplayer/position/plane4_lat", flt[4].dob_lat, 0) \
    ROW_("sim/multiplayer/position/plane5_lat", flt[5].dob_lat, 0) \
    ROW_("sim/multiplayer/position/plane6_lat", flt[6].dob_lat, 0) \
    ROW_("sim/multiplayer/position/plane7_lat", flt[7].dob_lat, 0) \
    ROW_("sim/multiplayer/position/plane8_lat", flt[8].dob_lat, 0) \
    ROW_("sim/multiplayer/position/plane9_lat", flt[9].dob_lat, 0) \
    ROW_("sim/multiplayer/position/plane1_lon", flt[1].dob_lon, 0) \
    ROW_("sim/multiplayer/position/plane2_lon", flt[2].dob_lon, 0) \
    ROW_("sim/multiplayer/position/plane3_lon", flt[3].dob_lon, 0) \
    ROW_("sim/multiplayer/position/plane4_lon", flt[4].dob_lon, 0) \
    ROW_("sim/multiplayer/position/plane5_lon", flt[5].dob_lon, 0) \
    ROW_("sim/multiplayer/position/plane6_lon", flt[6].dob_lon, 0) \
    ROW_("sim/multiplayer/position/plane7_lon", flt[7].dob_lon, 0) \
    ROW_("sim/multiplayer/position/plane8_lon", flt[8].dob_lon, 0) \
    ROW_("sim/multiplayer/position/plane9_lon", flt[9].dob_lon, 0) \
    ROW_("sim/multiplayer/position/plane1_el", flt[1].dob_ele, 0) \
    ROW_("sim/multiplayer/position/plane2_el", flt[2].dob_ele, 0) \
    ROW_("sim/multiplayer/position/plane3_el", flt[3].dob_ele, 0) \
    ROW_("sim/multiplayer/position/plane4_el", flt[4].dob_ele, 0) \
    ROW_("sim/multiplayer/position/plane5_el", flt[5].dob_ele, 0) \
    ROW_("sim/multiplayer/position/plane6_el", flt[6].dob_ele, 0) \
    ROW_("sim/multiplayer/position/plane7_el", flt[7].dob_ele, 0) \
    ROW_("sim/multiplayer/position/plane8_el", flt[8].dob_ele, 0) \
    ROW_("sim/multiplayer/position/plane9_el", flt[9].dob_ele, 0) \
    /* end */

#define PLG_TABLE_gFloatArrayItems(ROW_, ARR_, WPN_, CMP_, NIL_) \
    ARR_("sim/aircraft/panel/acf_ins_size", veh[0].ins_size, 0, 200) \
    ARR_("sim/aircraft/panel/acf_ins_x", veh[0].ins_x, 0, 200) \
    ARR_("sim/aircraft/panel/acf_ins_y", veh[0].ins_y, 0, 200) \
    ARR_("sim/aircraft/prop/acf_prop_gear_rat", veh[0].prop_gear_rat, 0, 8) \
    ARR_("sim/aircraft/prop/acf_prop_dir", veh[0].prop_dir, 0, 8) \
    ARR_("sim/aircraft/prop/acf_num_blades", veh[0].num_blades, 0, 8) \
    ARR_("sim/aircraft/prop/acf_SFC", veh[0].SFC, 0, 8) \
    ARR_("sim/aircraft/prop/acf_min_pitch", veh[0].min_pitch, 0, 8) \
    ARR_("sim/aircraft/prop/acf_max_pitch", veh[0].max_pitch, 0, 8) \
    ARR_("sim/aircraft/prop/acf_sidecant", veh[0].side_cant_init, 0, 8) \
    ARR_("sim/aircraft/prop/acf_vertcant", veh[0].vert_cant_init, 0, 8) \
    ARR_("sim/aircraft/prop/acf_prop_mass", veh[0].prop_mass, 0, 8) \
    ARR_("sim/aircraft/prop/acf_miprop_rpm", veh[0].mi_prop_rpm, 0, 8) \
    ARR_("sim/aircraft/prop/acf_discarea", veh[0].discarea, 0, 8) \
    ARR_("sim/aircraft/prop/acf_ringarea", veh[0].ringarea, 0, 80) \
    ARR_("sim/aircraft/prop/acf_bladesweep", veh[0].bladesweep, 0, 80) \
    ARR_("sim/aircraft/prop/acf_des_rpm_prp", veh[0].des_rpm_prp, 0, 8) \
    ARR_("sim/aircraft/prop/acf_des_kts_prp", veh[0].des_kts_prp, 0, 8) \
    ARR_("sim/aircraft/prop/acf_des_kts_acf", veh[0].des_kts_acf, 0, 8) \
    ARR_("sim/aircraft/parts/acf_Xarm", veh[0].Xarm, 0, 73) \
    ARR_("sim/aircraft/parts/acf_Yarm", veh[0].Yarm, 0, 73) \
    ARR_("sim/aircraft/parts/acf_Zarm", veh[0].Zarm, 0, 73) \
    ARR_("sim/aircraft/parts/acf_X_body_aero", veh[0].X_body_aero, 0, 73) \
    ARR_("sim/aircraft/parts/acf_Y_body_aero", veh[0].Y_body_aero, 0, 73) \
    ARR_("sim/aircraft/parts/acf_Z_body_aero", veh[0].Z_body_aero, 0, 73) \
    ARR_("sim/aircraft/parts/acf_Croot", veh[0].Croot, 0, 73) \
    ARR_("sim/aircraft/parts/acf_Ctip", veh[0].Ctip, 0, 73) \
    ARR_("sim/aircraft/parts/acf_dihed1", veh[0].dihed1, 0, 73) \
    ARR_("sim/aircraft/parts/acf_sweep1", veh[0].sweep1, 0, 73) \
    ARR_("sim/aircraft/parts/acf_sweep2", veh[0].sweep2, 0, 73) \
    ARR_("sim/aircraft/parts/acf_sweepnow", veh[0].sweepnow, 0, 73) \
    ARR_("sim/aircraft/parts/acf_semilen_SEG", veh[0].semilen_SEG, 0, 73) \
    ARR_("sim/aircraft/parts/acf_semilen_JND", veh[0].semilen_JND, 0, 73) \
    ARR_("sim/aircraft/parts/acf_e", veh[0].e, 0, 73) \
    ARR_("sim/aircraft/parts/acf_AR", veh[0].AR, 0, 73) \
    ARR_("sim/aircraft/parts/acf_al_D_al0", veh[0].al_D_al0, 0, 73) \
    ARR_("sim/aircraft/parts/acf_cl_D_cl0", veh[0].cl_D_cl0, 0, 73) \
    ARR_("sim/aircraft/parts/acf_cm_D_cm0", veh[0].cm_D_cm0, 0, 73) \
    ARR_("sim/aircraft/parts/acf_delta_fac", veh[0].delta_fac, 0, 73) \
    ARR_("sim/aircraft/parts/acf_spec_wash", veh[0].spec_wash, 0, 73) \
    ARR_("sim/aircraft/parts/acf_alpha_max", veh[0].alpha_max, 0, 73) \
    ARR_("sim/aircraft/parts/acf_slat_effect", veh[0].slat_effect, 0, 73) \
    ARR_("sim/aircraft/parts/acf_s", veh[0].s, 0, 730) \
    ARR_("sim/aircraft/parts/acf_mac", veh[0].mac, 0, 730) \
    ARR_("sim/aircraft/parts/acf_anginc", veh[0].incidence, 0, 730) \
    ARR_("sim/aircraft/parts/acf_body_r", veh[0].body_r, 0, 73) \
    ARR_("sim/aircraft/parts/acf_body_X", veh[0].body_X, 0, 26280) \
    ARR_("sim/aircraft/parts/acf_body_Y", veh[0].body_Y, 0, 26280) \
    ARR_("sim/aircraft/parts/acf_body_Z", veh[0].body_Z, 0, 26280) \
    ARR_("sim/aircraft/parts/acf_gear_latE", veh[0].gear_latE, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gear_lonE", veh[0].gear_lonE, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gear_axiE", veh[0].gear_axiE, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gear_latR", veh[0].gear_latR, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gear_lonR", veh[0].gear_lonR, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gear_axiR", veh[0].gear_axiR, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gear_latN", veh[0].gear_latN, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gear_lonN", veh[0].gear_lonN, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gear_axiN", veh[0].gear_axiN, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gear_leglen", veh[0].gear_leglen, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gear_tirrad", veh[0].tire_radius, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gearcon", veh[0].gearcon, 0, 73) \
    ARR_("sim/aircraft/parts/acf_geardmp", veh[0].geardmp, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gearstatdef", veh[0].gearstatdef, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gear_deploy", veh[0].gear_deploy, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gear_xnodef", veh[0].gear_xnodef, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gear_ynodef", veh[0].gear_ynodef, 0, 73) \
    ARR_("sim/aircraft/parts/acf_gear_znodef", veh[0].gear_znodef, 0, 73) \
    ARR_("sim/aircraft/controls/acf_flap_dn", veh[0].flap_dn, 0, 8) \
    ARR_("sim/aircraft/gear/acf_gear_door_loc", veh[0].gear_door_loc, 0, 30) \
    ARR_("sim/aircraft/gear/acf_gear_door_geo", veh[0].gear_door_geo, 0, 120) \
    ARR_("sim/aircraft/gear/acf_gear_door_axi_rot", veh[0].gear_door_axi_rot, 0, 10) \
    ARR_("sim/aircraft/gear/acf_gear_door_ext_ang", veh[0].gear_door_ext_ang, 0, 10) \
    ARR_("sim/aircraft/gear/acf_gear_door_ret_ang", veh[0].gear_door_ret_ang, 0, 10) \
    ARR_("sim/aircraft/gear/acf_gear_door_ang_now", veh[0].gear_door_ang_now, 0, 10) \
    ARR_("sim/aircraft/overflow/acf_element_len", veh[0].element_len, 0, 73) \
    ARR_("sim/aircraft/overflow/acf_gear_cyc_time", veh[0].gear_cyctim, 0, 73) \
    ARR_("sim/aircraft/overflow/acf_dihed2", veh[0].dihed2, 0, 73) \
    ARR_("sim/aircraft/overflow/acf_dihednow", veh[0].dihednow, 0, 73) \
    ARR_("sim/aircraft/overflow/acf_eng_mass", veh[0].engn_mass, 0, 8) \
    ARR_("sim/aircraft/overflow/acf_Xwpn_att", veh[0].x_wpn_att, 0, 24) \
    ARR_("sim/aircraft/overflow/acf_Ywpn_att", veh[0].y_wpn_att, 0, 24) \
    ARR_("sim/aircraft/overflow/acf_Zwpn_att", veh[0].z_wpn_att, 0, 24) \
    ARR_("sim/aircraft/overflow/acf_cus_rnd_lo_val", veh[0].cus_rnd_lo_val, 0, 50) \
    ARR_("sim/aircraft/overflow/acf_cus_rnd_hi_val", veh[0].cus_rnd_hi_val, 0, 50) \
    ARR_("sim/aircraft/overflow/acf_cus_rnd_lo_ang", veh[0].cus_rnd_lo_ang, 0, 50) \
    ARR_("sim/aircraft/overflow/acf_cus_rnd_hi_ang", veh[0].cus_rnd_hi_ang, 0, 50) \
    ARR_("sim/aircraft/overflow/acf_cus_dig_offset", veh[0].cus_dig_offset, 0, 50) \
    ARR_("sim/aircraft/overflow/acf_cus_dig_scale", veh[0].cus_dig_scale, 0, 50) \
    ARR_("sim/airfoils/afl_clB", veh[0].afl[0].clB, 0, 292) \
    ARR_("sim/airfoils/afl_almin_array", veh[0].afl[0].almin, 0, 292) \
    ARR_("sim/airfoils/afl_almax_array", veh[0].afl[0].almax, 0, 292) \
    ARR_("sim/airfoils/afl_re_num", veh[0].afl[0].re_num, 0, 292) \
    ARR_("sim/airfoils/afl_t_rat", veh[0].afl[0].t_rat, 0, 146) \
    ARR_("sim/airfoils/afl_mach_div", veh[0].afl[0].mach_div, 0, 146) \
    ARR_("sim/airfoils/afl_clM", veh[0].afl[0].clM, 0, 292) \
    ARR_("sim/airfoils/afl_cl", veh[0].afl[0].cl, 0, 210532) \
    ARR_("sim/airfoils/afl_cd", veh[0].afl[0].cd, 0, 210532) \
    ARR_("sim/airfoils/afl_cm", veh[0].afl[0].cm, 0, 210532) \
    ARR_("sim/cockpit/engine/starter_duration", stg.start_time, 0, 8) \
    ARR_("sim/flightmodel/controls/ail1_def", flt[0].ail1_def, 0, 73) \
    ARR_("sim/flightmodel/controls/ail2_def", flt[0].ail2_def, 0, 73) \
    ARR_("sim/flightmodel/controls/splr_def", flt[0].spo1_def, 0, 73) \
    ARR_("sim/flightmodel/controls/yawb_def", flt[0].yawb_def, 0, 73) \
    ARR_("sim/flightmodel/controls/rudd_def", flt[0].rudd_def, 0, 73) \
    ARR_("sim/flightmodel/cyclic/cyclic_ailn_blad_alph", flt[0].cyclic_ailn_blad_alph, 0, 8) \
    ARR_("sim/flightmodel/cyclic/cyclic_ailn_disc_tilt", flt[0].cyclic_ailn_disc_tilt, 0, 8) \
    ARR_("sim/flightmodel/cyclic/cyclic_elev_blad_alph", flt[0].cyclic_elev_blad_alph, 0, 8) \
    ARR_("sim/flightmodel/cyclic/cyclic_elev_disc_tilt", flt[0].cyclic_elev_disc_tilt, 0, 8) \
    ARR_("sim/flightmodel/cyclic/cyclic_elev_command", flt[0].cyclic_elev_command, 0, 8) \
    ARR_("sim/flightmodel/cyclic/cyclic_ailn_command", flt[0].cyclic_ailn_command, 0, 8) \
    ARR_("sim/flightmodel/cyclic/sidecant", flt[0].side_disc_cant_cyclic, 0, 8) \
    ARR_("sim/flightmodel/cyclic/vertcant", flt[0].vert_disc_cant_cyclic, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_N2_", flt[0].ENGN_N2_, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_EGT_c", flt[0].ENGN_EGT, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_ITT_c", flt[0].ENGN_ITT, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_CHT_c", flt[0].ENGN_CHT, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_bat_amp", flt[0].ENGN_bat_amp, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_bat_volt", flt[0].ENGN_bat_volt, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_cowl", flt[0].CONT_cowl, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_EPR", flt[0].ENGN_EPR, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_FF_", flt[0].ENGN_FF_kgs, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_gen_amp", flt[0].ENGN_gen_amp, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_heat", flt[0].CONT_heat, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_mixt", flt[0].CONT_mixt, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_MPR", flt[0].ENGN_MPR, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_N1_", flt[0].ENGN_N1_, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_oil_press_psi", flt[0].ENGN_OILP, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_oil_temp_c", flt[0].ENGN_OILT, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_power", flt[0].ENGN_power, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_prop", flt[0].CONT_prop_rsc, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_sigma", flt[0].ENGN_sigma, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_thro", flt[0].CONT_thro_ref, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_thro_use", flt[0].CONT_thro_use, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_TRQ", flt[0].ENGN_TRQ_nm, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_burnrat", flt[0].ENGN_burner_rat, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_oil_quan", flt[0].ENGN_OILQ, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_oil_lube_rat", flt[0].ENGN_oil_lube_rat, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_crbice", flt[0].ENGN_carb_ice, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_tacrad", flt[0].ENGN_tacrad, 0, 8) \
    ARR_("sim/flightmodel/engine/POINT_pitch_deg", flt[0].POINT_pitch_deg_ref, 0, 8) \
    ARR_("sim/flightmodel/engine/POINT_prop_eff", flt[0].POINT_prop_eff, 0, 8) \
    ARR_("sim/flightmodel/engine/POINT_tacrad", flt[0].POINT_tac_rad, 0, 8) \
    ARR_("sim/flightmodel/engine/POINT_thrust", flt[0].POINT_thrust, 0, 8) \
    ARR_("sim/flightmodel/engine/POINT_drag_TRQ", flt[0].POINT_drag_TRQ, 0, 8) \
    ARR_("sim/flightmodel/engine/POINT_omegadot", flt[0].POINT_omega_dot, 0, 8) \
    ARR_("sim/flightmodel/engine/POINT_cone_rad", flt[0].POINT_cone_rad, 0, 8) \
    ARR_("sim/flightmodel/engine/POINT_side_wash", flt[0].POINT_side_wash, 0, 8) \
    ARR_("sim/flightmodel/engine/POINT_XYZ", flt[0].POINT_XYZ, 0, 24) \
    ARR_("sim/flightmodel/forces/Q_rotor_rad", flt[0].Q_rotor_rad, 0, 8) \
    ARR_("sim/flightmodel/forces/R_rotor_rad", flt[0].R_rotor_rad, 0, 8) \
    ARR_("sim/flightmodel/jetwash/DVinc", flt[0].POINT_DVinc, 0, 8) \
    ARR_("sim/flightmodel/jetwash/ringDVinc", flt[0].RING_DVinc, 0, 80) \
    ARR_("sim/flightmodel/misc/Q_centroid_MULT", flt[0].Q_centroid_MULT, 0, 228) \
    ARR_("sim/flightmodel/ground/plugin_ground_center", env.terrain_ctr, 0, 3) \
    ARR_("sim/flightmodel/ground/plugin_ground_slope_normal", env.terrain_nrm, 0, 3) \
    ARR_("sim/flightmodel/parts/v_el", flt[0].v_el, 0, 2920) \
    ARR_("sim/flightmodel/parts/alpha_el", flt[0].alpha_el, 0, 2920) \
    ARR_("sim/flightmodel/parts/downwash_deg", flt[0].downwash_deg, 0, 730) \
    ARR_("sim/flightmodel/parts/del_dir", flt[0].del_dir, 0, 2920) \
    ARR_("sim/flightmodel/parts/CL_grndeffect", flt[0].CL_grndeffect, 0, 73) \
    ARR_("sim/flightmodel/parts/CD_grndeffect", flt[0].CD_grndeffect, 0, 73) \
    ARR_("sim/flightmodel/parts/Q_centroid_loc", flt[0].Q_centroid_loc, 0, 292) \
    ARR_("sim/flightmodel/parts/Q_centroid_MULT", flt[0].Q_centroid_MULT, 0, 292) \
    ARR_("sim/flightmodel/parts/stalled", flt[0].stalled, 0, 73) \
    ARR_("sim/flightmodel/parts/tire_drag_dis", flt[0].tire_drag_dis, 0, 73) \
    ARR_("sim/flightmodel/parts/tire_speed_term", flt[0].term_omega, 0, 73) \
    ARR_("sim/flightmodel/parts/tire_speed_now", flt[0].tire_omega, 0, 73) \
    ARR_("sim/flightmodel/parts/tire_prop_rot", flt[0].tire_rotation, 0, 73) \
    ARR_("sim/flightmodel/parts/nrml_force", flt[0].nrml_force_path, 0, 73) \
    ARR_("sim/flightmodel/parts/axil_force", flt[0].axil_force_path, 0, 73) \
    ARR_("sim/flightmodel/parts/force_XYZ", flt[0].force_XYZ, 0, 2190) \
    ARR_("sim/flightmodel/parts/flap_def", flt[0].flap_def, 0, 73) \
    ARR_("sim/flightmodel/parts/elev_cont_def", flt[0].elev_def, 0, 73) \
    ARR_("sim/flightmodel/parts/elev_trim_def", flt[0].elev_def, 0, 73) \
    ARR_("sim/flightmodel/parts/rudd_cont_def", flt[0].rudd_def, 0, 73) \
    ARR_("sim/flightmodel/parts/foil_swe", flt[0].foil_swe_inc, 0, 73) \
    ARR_("sim/flightmodel/parts/foil_dih", flt[0].foil_dih_inc, 0, 73) \
    ARR_("sim/flightmodel/parts/foil_inc", flt[0].foil_swe_inc, 0, 73) \
    ARR_("sim/flightmodel/parts/elem_inc", flt[0].elem_inc_inc, 0, 730) \
    ARR_("sim/flightmodel/position/q", flt[0].q, 0, 4) \
    ARR_("sim/graphics/colors/background_rgb", col_rgb, 28, 3) \
    ARR_("sim/graphics/colors/menu_dark_rgb", col_rgb, 29, 3) \
    ARR_("sim/graphics/colors/menu_hilite_rgb", col_rgb, 30, 3) \
    ARR_("sim/graphics/colors/menu_lite_rgb", col_rgb, 31, 3) \
    ARR_("sim/graphics/colors/menu_text_rgb", col_rgb, 32, 3) \
    ARR_("sim/graphics/colors/menu_text_disabled_rgb", col_rgb, 33, 3) \
    ARR_("sim/graphics/colors/subtitle_text_rgb", col_rgb, 34, 3) \
    ARR_("sim/graphics/colors/tab_front_rgb", col_rgb, 35, 3) \
    ARR_("sim/graphics/colors/tab_back_rgb", col_rgb, 36, 3) \
    ARR_("sim/graphics/colors/caption_text_rgb", col_rgb, 37, 3) \
    ARR_("sim/graphics/colors/list_text_rgb", col_rgb, 38, 3) \
    ARR_("sim/graphics/colors/glass_text_rgb", col_rgb, 40, 3) \
    ARR_("sim/graphics/colors/plane_path1_3d_rgb", col_rgb, 73, 3) \
    ARR_("sim/graphics/colors/plane_path2_3d_rgb", col_rgb, 74, 3) \
    ARR_("sim/joystick/joystick_axis_values", mnw.joy_raw_dat, 0, 15) \
    ARR_("sim/joystick/joystick_axis_minimum", mnw.lo_raw_dat, 0, 15) \
    ARR_("sim/joystick/joystick_axis_maximum", mnw.hi_raw_dat, 0, 15) \
    ARR_("sim/multiplayer/position/plane1_gear_deploy", veh[1].gear_deploy, 67, 6) \
    ARR_("sim/multiplayer/position/plane2_gear_deploy", veh[2].gear_deploy, 67, 6) \
    ARR_("sim/multiplayer/position/plane3_gear_deploy", veh[3].gear_deploy, 67, 6) \
    ARR_("sim/multiplayer/position/plane4_gear_deploy", veh[4].gear_deploy, 67, 6) \
    ARR_("sim/multiplayer/position/plane5_gear_deploy", veh[5].gear_deploy, 67, 6) \
    ARR_("sim/multiplayer/position/plane6_gear_deploy", veh[6].gear_deploy, 67, 6) \
    ARR_("sim/multiplayer/position/plane7_gear_deploy", veh[7].gear_deploy, 67, 6) \
    ARR_("sim/multiplayer/position/plane8_gear_deploy", veh[8].gear_deploy, 67, 6) \
    ARR_("sim/multiplayer/position/plane9_gear_deploy", veh[9].gear_deploy, 67, 6) \
    ARR_("sim/multiplayer/position/plane1_throttle", flt[1].CONT_thro_ref, 0, 8) \
    ARR_("sim/multiplayer/position/plane2_throttle", flt[2].CONT_thro_ref, 0, 8) \
    ARR_("sim/multiplayer/position/plane3_throttle", flt[3].CONT_thro_ref, 0, 8) \
    ARR_("sim/multiplayer/position/plane4_throttle", flt[4].CONT_thro_ref, 0, 8) \
    ARR_("sim/multiplayer/position/plane5_throttle", flt[5].CONT_thro_ref, 0, 8) \
    ARR_("sim/multiplayer/position/plane6_throttle", flt[6].CONT_thro_ref, 0, 8) \
    ARR_("sim/multiplayer/position/plane7_throttle", flt[7].CONT_thro_ref, 0, 8) \
    ARR_("sim/multiplayer/position/plane8_throttle", flt[8].CONT_thro_ref, 0, 8) \
    ARR_("sim/multiplayer/position/plane9_throttle", flt[9].CONT_thro_ref, 0, 8) \
    ARR_("sim/operation/failures/oil_power_thrust_ratio", flt[0].ENGN_oil_lube_rat, 0, 8) \
    /* end */

#define PLG_TABLE_gIntArrayItems(ROW_, ARR_, WPN_, CMP_, NIL_) \
    NIL_("sim/aircraft/acf_struct", 10) \
    ARR_("sim/aircraft/panel/acf_ins_type", veh[0].ins_type, 0, 200) \
    ARR_("sim/aircraft/prop/acf_en_type", veh[0].engn_type, 0, 8) \
    ARR_("sim/aircraft/prop/acf_prop_type", veh[0].prop_type, 0, 8) \
    ARR_("sim/aircraft/prop/acf_part_eq", veh[0].part_eq, 0, 73) \
    ARR_("sim/aircraft/parts/acf_els", veh[0].els, 0, 73) \
    ARR_("sim/aircraft/parts/acf_ail1", veh[0].ail1, 0, 730) \
    ARR_("sim/aircraft/parts/acf_ail2", veh[0].ail2, 0, 730) \
    ARR_("sim/aircraft/parts/acf_splr", veh[0].spo1, 0, 730) \
    ARR_("sim/aircraft/parts/acf_flap", veh[0].flap, 0, 730) \
    ARR_("sim/aircraft/parts/acf_slat", veh[0].slat, 0, 730) \
    ARR_("sim/aircraft/parts/acf_sbrk", veh[0].sbrk, 0, 730) \
    ARR_("sim/aircraft/parts/acf_drud", veh[0].yawb, 0, 730) \
    ARR_("sim/aircraft/parts/acf_elev", veh[0].elev, 0, 730) \
    ARR_("sim/aircraft/parts/acf_rudd", veh[0].rudd, 0, 730) \
    ARR_("sim/aircraft/parts/acf_in_downwash", veh[0].in_downwash, 0, 53290) \
    ARR_("sim/aircraft/parts/acf_gear_type", veh[0].gear_type, 0, 73) \
    ARR_("sim/aircraft/gear/acf_gear_door_typ", veh[0].gear_door_typ, 0, 10) \
    ARR_("sim/aircraft/overflow/acf_cus_rnd_use", veh[0].cus_rnd_use, 0, 50) \
    ARR_("sim/aircraft/overflow/acf_cus_rnd_mirror", veh[0].cus_rnd_mirror, 0, 50) \
    ARR_("sim/aircraft/overflow/acf_cus_rnd_label", veh[0].cus_rnd_label, 0, 50) \
    ARR_("sim/aircraft/overflow/acf_cus_dig_use", veh[0].cus_dig_use, 0, 50) \
    ARR_("sim/aircraft/overflow/acf_cus_dig_dig", veh[0].cus_dig_dig, 0, 50) \
    ARR_("sim/aircraft/overflow/acf_cus_dig_dec", veh[0].cus_dig_dec, 0, 50) \
    ARR_("sim/aircraft/overflow/acf_inc_ail", veh[0].inc_ail1, 0, 730) \
    ARR_("sim/aircraft/overflow/acf_inc_ail2", veh[0].inc_ail2, 0, 730) \
    ARR_("sim/aircraft/overflow/acf_inc_vec", veh[0].inc_vect, 0, 730) \
    ARR_("sim/cockpit/electrical/generator_on", stg.generator, 0, 8) \
    ARR_("sim/cockpit/engine/inverter_on", stg.inverter, 0, 1) \
    ARR_("sim/cockpit/engine/fuel_pump_on", stg.fuel_pump, 0, 8) \
    ARR_("sim/cockpit/engine/fadec_on", stg.fadec_on, 0, 8) \
    ARR_("sim/cockpit/engine/idle_speed", stg.idle_speed, 0, 8) \
    ARR_("sim/cockpit/engine/ignition_on", flt[0].CONT_ignition, 0, 8) \
    ARR_("sim/cockpit/engine/igniters_on", stg.igniter, 0, 8) \
    ARR_("sim/cockpit/radios/nav_type", nav.nav_type, 0, 6) \
    ARR_("sim/flightmodel/engine/ENGN_running", flt[0].ENGN_burning_fuel, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_burning", flt[0].ENGN_burner_on, 0, 8) \
    ARR_("sim/flightmodel/engine/ENGN_propmode", flt[0].CONT_prop_mode, 0, 8) \
    ARR_("sim/joystick/joystick_axis_assignments", mnw.joy_AXIS_use, 0, 15) \
    ARR_("sim/joystick/joystick_button_assignments", mnw.joy_BUTN_use, 0, 64) \
    ARR_("sim/joystick/joystick_axis_reverse", mnw.joy_rev_axis, 0, 15) \
    ARR_("sim/joystick/joystick_button_values", mnw.n_button_pressed, 0, 64) \
    ARR_("sim/network/dataout/data_to_internet", mnw.Binet, 0, 200) \
    ARR_("sim/network/dataout/data_to_disk", mnw.Bdisk, 0, 200) \
    ARR_("sim/network/dataout/data_to_graph", mnw.Bgraf, 0, 200) \
    ARR_("sim/network/dataout/data_to_screen", mnw.Breal, 0, 200) \
    ARR_("sim/operation/failures/failures", flt[0].fail_stat, 0, 137) \
    ARR_("sim/operation/failures/comp_fail_stat", flt[0].comp_fail_stat, 0, 8) \
    ARR_("sim/operation/override/override_planepath", net.getting_loc_0, 0, 8) \
    ARR_("sim/operation/prefs/has_view_bitmap", ren.view_bmp_avail, 0, 9) \
    NIL_("sim/weapons/wpn_struct", 25) \
    /* end */

#define PLG_TABLE_gByteArrayItems(ROW_, ARR_, WPN_, CMP_, NIL_) \
    ARR_("sim/aircraft/view/acf_tailnum", veh[0].tailnum, 0, 40) \
    ARR_("sim/aircraft/view/acf_author", veh[0].author, 0, 500) \
    ARR_("sim/aircraft/view/acf_descrip", veh[0].descrip, 0, 500) \
    ARR_("sim/aircraft/parts/acf_Rafl0", veh[0].Rafl0, 0, 2920) \
    ARR_("sim/aircraft/parts/acf_Rafl1", veh[0].Rafl1, 0, 2920) \
    ARR_("sim/aircraft/parts/acf_Tafl0", veh[0].Tafl0, 0, 2920) \
    ARR_("sim/aircraft/parts/acf_Tafl1", veh[0].Tafl1, 0, 2920) \
    ARR_("sim/aircraft/overflow/acf_gear_steers", veh[0].gear_steers, 0, 73) \
    ARR_("sim/aircraft/overflow/wpn_name", veh[0].wpn_name, 0, 12000) \
    ARR_("sim/version/sim_build_string", gBuildInfoStringSim, 0, 256) \
    ARR_("sim/version/avpm_build_string", gBuildInfoStringAVPM, 0, 256) \
    /* end */

#define PLG_TABLE_gOffsetFloatItems(ROW_, ARR_, WPN_, CMP_, NIL_) \
    WPN_("sim/weapons/type", type, 0) \
    WPN_("sim/weapons/x_wpn_att", x_wpn_att, 0) \
    WPN_("sim/weapons/y_wpn_att", y_wpn_att, 0) \
    WPN_("sim/weapons/z_wpn_att", z_wpn_att, 0) \
    WPN_("sim/weapons/cgY", cgY, 0) \
    WPN_("sim/weapons/cgZ", cgZ, 0) \
    WPN_("sim/weapons/las_range", las_range, 0) \
    WPN_("sim/weapons/conv_range", conv_range, 0) \
    WPN_("sim/weapons/bul_rounds_per_sec", bul_rounds_per_sec, 0) \
    WPN_("sim/weapons/bul_rounds", bul_rounds, 0) \
    WPN_("sim/weapons/bul_muzzle_speed", bul_muzzle_speed, 0) \
    WPN_("sim/weapons/bul_area", bul_area, 0) \
    WPN_("sim/weapons/added_mass", added_mass, 0) \
    WPN_("sim/weapons/total_weapon_mass_max", total_weapon_mass_max, 0) \
    WPN_("sim/weapons/fuel_warhead_mass_max", fuel_warhead_mass_max, 0) \
    WPN_("sim/weapons/mis_drag_co", mis_drag_co, 0) \
    WPN_("sim/weapons/mis_drag_chute_S", mis_drag_chute_S, 0) \
    WPN_("sim/weapons/mis_cone_width", mis_cone_width, 0) \
    WPN_("sim/weapons/mis_crat_per_deg_bore", mis_crat_per_deg_bore, 0) \
    WPN_("sim/weapons/mis_crat_per_degpersec_bore", mis_crat_per_degpersec_bore, 0) \
    WPN_("sim/weapons/mis_crat_per_degpersec", mis_crat_per_degpersec, 0) \
    WPN_("sim/weapons/gun_del_psi_deg_max", gun_del_psi_deg_max, 0) \
    WPN_("sim/weapons/gun_del_the_deg_max", gun_del_the_deg_max, 0) \
    WPN_("sim/weapons/gun_del_psi_deg_now", psi_con, 0) \
    WPN_("sim/weapons/gun_del_the_deg_now", the_con, 0) \
    WPN_("sim/weapons/s_frn", s_frn, 0) \
    WPN_("sim/weapons/s_sid", s_sid, 0) \
    WPN_("sim/weapons/s_top", s_top, 0) \
    WPN_("sim/weapons/X_body_aero", X_body_aero, 0) \
    WPN_("sim/weapons/Y_body_aero", Y_body_aero, 0) \
    WPN_("sim/weapons/Z_body_aero", Z_body_aero, 0) \
    WPN_("sim/weapons/Jxx_unitmass", Jxx_unitmass, 0) \
    WPN_("sim/weapons/Jyy_unitmass", Jyy_unitmass, 0) \
    WPN_("sim/weapons/Jzz_unitmass", Jzz_unitmass, 0) \
    WPN_("sim/weapons/targ_lat", targ_lat, 0) \
    WPN_("sim/weapons/targ_lon", targ_lon, 0) \
    WPN_("sim/weapons/targ_h", targ_h, 0) \
    WPN_("sim/weapons/del_psi", del_psi, 0) \
    WPN_("sim/weapons/del_the", del_the, 0) \
    WPN_("sim/weapons/rudd_rat", rudd_rat, 0) \
    WPN_("sim/weapons/elev_rat", elev_rat, 0) \
    WPN_("sim/weapons/V_msc", V_msc, 0) \
    WPN_("sim/weapons/AV_msc", AV_msc, 0) \
    WPN_("sim/weapons/dist_targ", dist_targ, 0) \
    WPN_("sim/weapons/dist_point", dist_point, 0) \
    WPN_("sim/weapons/time_point", time_point, 0) \
    WPN_("sim/weapons/fx_axis", fx_axis, 0) \
    WPN_("sim/weapons/fy_axis", fy_axis, 0) \
    WPN_("sim/weapons/fz_axis", fz_axis, 0) \
    WPN_("sim/weapons/vx", vx, 0) \
    WPN_("sim/weapons/vy", vy, 0) \
    WPN_("sim/weapons/vz", vz, 0) \
    WPN_("sim/weapons/x", x, 0) \
    WPN_("sim/weapons/y", y, 0) \
    WPN_("sim/weapons/z", z, 0) \
    WPN_("sim/weapons/L", L, 0) \
    WPN_("sim/weapons/M", M, 0) \
    WPN_("sim/weapons/N", N, 0) \
    WPN_("sim/weapons/Prad", Prad, 0) \
    WPN_("sim/weapons/Qrad", Qrad, 0) \
    WPN_("sim/weapons/Rrad", Rrad, 0) \
    WPN_("sim/weapons/the", the_acf, 0) \
    WPN_("sim/weapons/psi", psi_acf, 0) \
    WPN_("sim/weapons/phi", phi_acf, 0) \
    WPN_("sim/weapons/the_con", the_con, 0) \
    WPN_("sim/weapons/psi_con", psi_con, 0) \
    WPN_("sim/weapons/phi_con", phi_con, 0) \
    WPN_("sim/weapons/next_bull_time", next_bull_time, 0) \
    WPN_("sim/weapons/total_weapon_mass_now", total_weapon_mass_now, 0) \
    WPN_("sim/weapons/fuel_warhead_mass_now", fuel_warhead_mass_now, 0) \
    WPN_("sim/weapons/impact_time", impact_time, 0) \
    WPN_("sim/weapons/mis_thrust1", mis_thrust, 0) \
    WPN_("sim/weapons/mis_thrust2", mis_thrust, 1) \
    WPN_("sim/weapons/mis_thrust3", mis_thrust, 2) \
    WPN_("sim/weapons/mis_duration1", mis_duration, 0) \
    WPN_("sim/weapons/mis_duration2", mis_duration, 1) \
    WPN_("sim/weapons/mis_duration3", mis_duration, 2) \
    WPN_("sim/weapons/q1", q, 0) \
    WPN_("sim/weapons/q2", q, 1) \
    WPN_("sim/weapons/q3", q, 2) \
    WPN_("sim/weapons/q4", q, 3) \
    /* end */

#define PLG_TABLE_gOffsetIntItems(ROW_, ARR_, WPN_, CMP_, NIL_) \
    WPN_("sim/weapons/free_flyer", free_flyer, 0) \
    WPN_("sim/weapons/action_mode", action_mode, 0) \
    WPN_("sim/weapons/warhead_type", warhead_type, 0) \
    WPN_("sim/weapons/i", i, 0) \
    WPN_("sim/weapons/j", j, 0) \
    WPN_("sim/weapons/target_index", target_index, 0) \
    /* end */

#define PLG_TABLE_gCustomIntItems(ROW_, ARR_, WPN_, CMP_, NIL_) \
    CMP_("sim/cockpit/autopilot/autopilot_state", 2) \
    CMP_("sim/cockpit/radios/transponder_light", 9) \
    CMP_("sim/cockpit/switches/EFIS_map_mode", 10) \
    CMP_("sim/graphics/view/view_type", 19) \
    CMP_("sim/weather/cloud_type[0]", 20) \
    CMP_("sim/weather/cloud_type[1]", 21) \
    CMP_("sim/private/net_disables/ai_loc[1]", 1000001) \
    CMP_("sim/private/net_disables/ai_loc[2]", 1000002) \
    CMP_("sim/private/net_disables/ai_loc[3]", 1000003) \
    CMP_("sim/private/net_disables/ai_loc[4]", 1000004) \
    CMP_("sim/private/net_disables/ai_loc[5]", 1000005) \
    CMP_("sim/private/net_disables/ai_loc[6]", 1000006) \
    CMP_("sim/private/net_disables/ai_loc[7]", 1000007) \
    CMP_("sim/private/net_disables/ai_loc[8]", 1000008) \
    CMP_("sim/private/net_disables/ai_loc[9]", 1000009) \
    /* end */

#define PLG_TABLE_gCustomFloatItems(ROW_, ARR_, WPN_, CMP_, NIL_) \
    CMP_("sim/cockpit/autopilot/heading", 1) \
    CMP_("sim/cockpit/gps/course", 3) \
    CMP_("sim/cockpit/radios/nav1_obs_degt", 4) \
    CMP_("sim/cockpit/radios/nav2_obs_degt", 5) \
    CMP_("sim/cockpit/radios/nav1_course_degt", 6) \
    CMP_("sim/cockpit/radios/nav2_course_degt", 7) \
    CMP_("sim/cockpit/radios/gps_course_degt", 8) \
    CMP_("sim/flightmodel/engine/ENGN_thro_override", 16) \
    CMP_("sim/flightmodel/position/vh_ind", 17) \
    CMP_("sim/graphics/misc/current_scroll_pos", 18) \
    CMP_("sim/weather/barometer_sealevel_inhg", 22) \
    CMP_("sim/weather/barometer_current_inhg", 23) \
    CMP_("sim/weather/wind_direction_degt[0]", 24) \
    CMP_("sim/weather/wind_direction_degt[1]", 25) \
    CMP_("sim/weather/wind_direction_degt[2]", 26) \
    /* end */

#define PLG_TABLE_gCustomDoubleItems(ROW_, ARR_, WPN_, CMP_, NIL_) \
    /* end */

#define PLG_TABLE_gCustomFloatArrayItems(ROW_, ARR_, WPN_, CMP_, NIL_) \
    CMP_("sim/flightmodel/engine/ENGN_EGT", 11) \
    CMP_("sim/flightmodel/engine/ENGN_ITT", 12) \
    CMP_("sim/flightmodel/engine/ENGN_CHT", 13) \
    CMP_("sim/flightmodel/engine/ENGN_oil_press", 14) \
    CMP_("sim/flightmodel/engine/ENGN_oil_temp", 15) \
    /* end */
