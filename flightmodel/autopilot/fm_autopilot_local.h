// What the autopilot's step shares between its files: the module state that
// persists between frames, and the quantities of one step that the laws,
// the augmentation and the automation read.
#pragma once

// Persists for the whole program; FM_reset_autopilot_state() restores the
// start-up values.
struct ap_module_struct {
    // mode values at the end of the previous step's mode logic; an
    // engagement is a change into a code
    int prev_mode_thro, prev_mode_hdng, prev_mode_alt_, prev_mode_vnav;
    float hdef_old, vdef_old, the_old, kts_old, alp_old, Glo_old;  // for the rates
    float kts_lag;                                                 // kt, the airspeed lagged for its trend
    float hdng_tune, roll_tune, FDIR_tune, OTTO_tune;              // law integrators
    float thro_tune;                                               // the autothrottle's trim, ratio about half
    int FDIR_base_alpha;                                           // the last step's pitch base held the angle of attack
    float vs_lag;                                                  // m/s, the vertical speed lagged for its trend
    float vs_cmd;                                                  // m/s, the rate the vertical-speed hold has reached
    float alpha_prot;                                              // deg, the angle of attack lagged for the stall protection
    float servo_ptch;                                              // the pitch servo's command, ratio of travel
    float psi_dot_des_rad;                                         // desired turn rate of the bank limit, rad/s
    int psi_dot_des_set;                                           // it has been set
    int old_onground_any;                                          // for the touchdown edge
    float old_atidle;                                              // for the idle-braking edge
};

// The quantities of one step, rebuilt every frame.
struct ap_step_struct {
    int s;                     // deviation source slot: 0 NAV 1, 1 NAV 2, 4 GPS
    int dg, ah;                // heading and attitude instrument (0 vacuum, 1 electric)
    float alph_use, beta_use;  // deg, faded out below 10 kt
    float v_req_kts;
    float hdef_rate, vdef_rate, the_dot, kts_rate, alp_dot, Glo_dot;
    float c_rat_antitrq, c_rat_hdng, c_rat_ptch, c_rat_artstab;
    float del_v_kts;  // predicted speed error, kt, positive when fast
    bool director_on, servos_on;
    float cmd_ptch, cmd_roll, cmd_hdng;  // the autopilot's commands, ratio of travel
    bool trim_by_otto;
};

extern ap_module_struct ap_mod;
extern ap_step_struct ap_stp;

// The pieces of the step, in the order update_autopilot runs them.
void AP_autothrottle(int p);
void AP_lateral(int p);
void AP_vertical(int p);
void AP_augment(int p);
void AP_touchdown_config(int p);
void AP_engine_props(int p);
// Opens every aeroplane FADEC's throttle limit, as at program start.
void AP_reset_fadec();

// A gain from the aircraft file that divides: a value <= 0 takes the default
// the aircraft definition gives an aircraft without custom gains.
float AP_gain(float v, float dflt);
