// The simulator's settings and cockpit-state record `stg`. Linked into the
// simulator only; each companion program has its own record of this name.
#pragma once

#include "records/rec_stg_mark.h"

constexpr int STG_ENGINES = 8;
constexpr int STG_ANNUNCIATORS = 18;
constexpr int STG_PATH_DIM = 500;
constexpr int STG_TRAN_MODES = 5;  // transponder modes 0 ... 4
// The fuel-tank selector's positions 0 ... this, as every writer holds it.
constexpr int STG_FUEL_TANK_SEL_MAX = 4;

struct stg_struct {
    // screen tabs
    int datW_tab;
    int joyW_tab;
    int wxrW_tab;
    int wgtW_tab;
    int relW_tab;
    int mapW_tab;
    int insW_tab;

    // default aircraft and special aircraft
    char def_pln_path[STG_PATH_DIM];
    char def_pln_file[STG_PATH_DIM];
    char def_apt_idst[STG_PATH_DIM];
    char acf_path_shuttle[STG_PATH_DIM];
    char acf_path_tow[STG_PATH_DIM];
    char acf_path_ref_airforce[STG_PATH_DIM];
    char acf_path_ref_navy[STG_PATH_DIM];
    char acf_path_carry[STG_PATH_DIM];
    float ref_v_ktas, ref_alt_ft, ref_psi_true;
    float car_v_ktas, car_alt_ft, car_psi_true;

    // engine and electrical switches
    int igniter[STG_ENGINES];
    float start_time[STG_ENGINES];
    int idle_speed[STG_ENGINES];
    int fadec_on[STG_ENGINES];
    int generator[STG_ENGINES];
    int generator_EQ;
    int inverter[2];
    int inverter_EQ;
    int fuel_pump[STG_ENGINES];
    int fuelpump_EQ;
    int battery;
    int battery_EQ;
    int avionics;
    int avionics_EQ;
    float clutch_rat[STG_ENGINES];
    float amm_is_volt_timeout[STG_ENGINES];

    // anti-ice switches
    int ice_all;
    int ice_pitot_heat;
    int ice_auto_ignite;
    int ice_inert_sep;
    int ice_inlet_heat;
    int ice_prop_heat;
    int ice_surf_heat;
    int ice_surf_boot;
    int ice_window_heat;

    // systems switches
    int HUD_on;
    int auto_brake_lvl;
    int feather_mode;
    int auto_fea_EQ;  // the user's panel carries the auto-feather switch
    int yaw_damper_on;
    int art_stab_on;
    int pre_rotating;
    int pre_rotate_level;
    int clutch_trq_engag;
    float chute_vector_wrl[3];
    float chute_deploy_rat;
    int chute_on;
    int jato_on;
    int prop_sync_on;
    int arrest_gear;
    int puffers_on;
    int water_scoop;
    int dumping_fuel;
    int tot_ener_audio;
    int HSI_is_arc;

    // warnings and annunciators
    int ecam_warning;
    float warning_suppress_timeout;
    float annunciator_test_timeout;
    float master_caution_timeout, master_warning_timeout, master_accept__timeout;
    int master_caution_working, master_warning_working, master_accept__working;
    int ann_code[STG_ANNUNCIATORS];
    int BB_pullup, BB_sinkrate, BB_gear;

    // scene and traffic options
    int numacf;
    int drawtexlites;
    int draw_g_load;
    int drawtlines;
    int drawfires;
    int drawboats;
    int drawobjects;
    int drawvectors;
    int drawcars;
    int draw_apt_acf;

    // start and warning options
    int start_ramp;
    int start_running;
    int warn_oV, warn_oG, warn_oVfe, warn_oVle;
    int reset_on_crash;
    int warn_text;
    int warn_frame;
    int text_out;
    int warn_bb;

    // fuel and weapons
    int fuel_tank_sel;
    int fuel_tank_xfr;
    int gun_armed, roc_armed, mis_armed, bom_armed;
    int fire_mode;
    int fire_rate;
    int p_targ;

    // custom start location
    int cus_acf_to_place;
    float cus_lat, cus_lon;
    float cus_alt;
    float cus_psi;
    float cus_v;
    int wired;

    // transponder
    int tran_ID;
    int tran_mode;
    float tran_wink_time_left;
    float tran_alpha;

    // engine lever positions
    float thro_x_ctr, prop_x_ctr, mixt_x_ctr, heat_x_ctr, cowl_x_ctr;

    // pressurisation
    int bleed_air_on;
    float cabin_alt_set_ft;
    float cabin_vvi_set_fpm;
    float cabin_alt_act_ft;
    float cabin_vvi_act_fpm;
    float press_test_timeout;
    float max_allowable_alt_ft;

    // carrier, tow and winch launches
    float trap_accel;
    int cat_waiting;
    int cat_inprog;
    int tow_waiting, tow_inprog;
    int win_waiting, win_inprog;
    int car_inprog;
    float winxyz[3];
    float win_len;
    float cat_start_time;
    int auto_coord_helos;
};

extern stg_struct stg;

// Every object that includes this header names the record's size.
STG_SIZE_SEEN(stg_struct);
