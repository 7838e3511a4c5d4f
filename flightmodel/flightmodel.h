// The flight model: the flight state of each aircraft slot `flt` and the
// radios, autopilot and display selections `nav`.
#pragma once

#include "platform/platform.h"
#include "flightmodel/fm_snap.h"

constexpr int FLT_SLOTS = 10;   // slot 0 the user's aircraft, 1 ... 9 the others
constexpr int FLT_PARTS = 73;   // 0-7 thrust points, 8-43 lifting surfaces, 44-66 bodies, 67-72 gear
constexpr int FLT_ELS = 10;     // elements per part
constexpr int FLT_BLADES = 4;   // blade (azimuth) positions per thrust point
constexpr int FLT_ENGINES = 8;  // engines and thrust points
constexpr int FLT_TANKS = 3;
constexpr int FLT_FAILS = 170;  // failure slots; a failure acts while its slot holds 6

// The complete dynamic state of one aircraft slot. Aircraft axes x right,
// y up, z aft from the centre of gravity; world axes x east, y up, z south;
// angles in degrees (rates deg/s, with radian copies), SI units elsewhere.
// Numbers and fixed arrays only, so that all ten slots can be zeroed at once.
struct flt_struct {
    // slot use and network
    int update_type;             // 0 full simulation, 1 computer-flown, 2 network peer, 3 plug-in driven
    int ip_from_int;             // address of the peer driving the slot; 0 = slot free
    float last_time_rcvd;        // real time of the last packet for the slot, s

    // controls, surface ratios and trims
    float FC_ptch, FC_roll, FC_hdng;   // -1 ... 1
    float sbrk_rqst;             // speed-brake request, -0.5 ... 1
    float sbrk_rat;
    float swdi_rqst, swdi_rat;   // variable geometry
    float flap_rqst, flap_rat;
    float slat_rqst, slat_rat;
    float vect_rqst, vect_rat;   // thrust vectoring
    int gear_handle;             // 0 up, 1 down
    float ailn_trim, elev_trim, rudd_trim;   // -1 ... 1
    float rotr_trim;             // 0 ... 1
    float stab_def;              // all-moving stabiliser, degrees

    // terrain cell and attitude quaternion
    int i, j;                    // region-grid cell under the aircraft
    float q[4];                  // scalar part first

    // motion: x row (side), y row (normal), z row (axial)
    float vx_air_on_acf;         // relative air at the CG, aircraft axes, m/s
    float vx_acf_axis;           // world velocity in aircraft axes, m/s
    float lift_path_axis;        // aerodynamic lift in flight-path axes, N
    float faxil_prop_acf;        // propulsive sum along z, N, positive aft
    float faxil_aero_acf;
    float faxil_gear_acf;
    float g_nrml;                // load factor along y, g, within +-1000
    float ax;                    // world acceleration east, m/s^2
    float vx;                    // world velocity east, m/s
    float L;                     // roll moment, N m, positive rolling right
    float Pdot;                  // deg/s^2
    float P;                     // roll rate, deg/s
    float Prad;
    float phi;                   // roll, degrees, positive right wing down
    float vy_air_on_acf;
    float vy_acf_axis;
    float drag_path_axis;        // aerodynamic drag in flight-path axes, N
    float fnrml_prop_acf;        // sums along y, N, positive up
    float fnrml_aero_acf;
    float fnrml_gear_acf;
    float g_axil;                // load factor along z, positive when decelerating
    float ay;
    float vy;
    float M;                     // pitch moment, N m, positive nose up
    float Qdot;
    float Q;
    float Qrad;
    float the;                   // pitch, degrees; readers accept -180 ... 180
    float vz_air_on_acf;         // positive in forward flight
    float vz_acf_axis;
    float side_path_axis;        // aerodynamic side force in flight-path axes, N
    float fside_prop_acf;        // sums along x, N, positive right
    float fside_aero_acf;
    float fside_gear_acf;
    float g_side;
    float az;
    float vz;
    float N;                     // yaw moment, N m, positive nose right
    float Rdot;
    float R;
    float Rrad;
    float psi;                   // true heading 0 ... 360 (0 = nose toward -z)

    // air data, path and attitude functions
    float g_total;
    float alpha, beta;           // degrees, positive nose up / nose right
    float h_path, v_path;        // track and climb angle over the world, degrees
    float sin_the, cos_the;
    float V_msc;                 // speed over the world, m/s
    float AV_msc;                // true airspeed, m/s
    float AV_sig_kts;            // equivalent airspeed, kt
    float Qstatic;               // dynamic pressure, N/m^2
    float Mach;
    float sin_psi, cos_psi;
    float Vh_fpm;                // vertical speed, ft/min
    float sin_phi, cos_phi;
    float psi_mag_act;           // magnetic heading, degrees
    float sin_alph, cos_alph;
    float terrain_y_cg;          // surface height under the CG, m
    float y_agl_mtr;             // height above ground, m
    float sin_beta, cos_beta;

    // position
    double dob_x, dob_y, dob_z;  // world axes from the region's origin, m
    double dob_lat, dob_lon;     // degrees
    double dob_ele;              // above the sea-level sphere, m
    float dat_x, dat_y, dat_z;   // single-precision copies, once per frame
    float dat_lat, dat_lon, dat_ele;

    // indications and gyros
    float v_ind_kts;
    float h_ind_ft;
    float TR_roll_ind_deg, TR_hdng_ind_deg;
    float slip_ind_deg;
    float vvi_ind_fpm;
    float the_ind[2];
    float psi_ind_mag[2];
    float com_ind_mag;
    float phi_ind[2];
    float gyro_force[2];
    float gyro_spin[2];
    float dg_drift[2];

    // rotor disc rates relative to the aircraft, rad/s
    float Q_rotor_rad[FLT_ENGINES];
    float R_rotor_rad[FLT_ENGINES];

    // element aerodynamics; the blade index is 0 for wing parts
    float v_el[FLT_PARTS][FLT_ELS][FLT_BLADES];       // local airspeed, m/s
    float alpha_el[FLT_PARTS][FLT_ELS][FLT_BLADES];   // degrees
    float downwash_deg[FLT_PARTS][FLT_ELS];           // made for the next sub-step
    float del_dir[FLT_PARTS][FLT_ELS][FLT_BLADES];    // local flow turn, degrees
    float CL_grndeffect[FLT_PARTS];                   // 1 ... 2
    float CD_grndeffect[FLT_PARTS];                   // 0 ... 1
    float Q_centroid_loc[FLT_PARTS][FLT_BLADES];
    float Q_centroid_MULT[FLT_PARTS][FLT_BLADES];
    int stalled[FLT_PARTS];
    float nrml_force_path[FLT_PARTS];                 // lift of the part, N
    float axil_force_path[FLT_PARTS];                 // drag of the part, N
    float force_XYZ[FLT_PARTS][FLT_ELS][3];           // side, normal, axial; never cleared

    // tyres (gear parts)
    float tire_trq[FLT_PARTS];
    float tire_vrt_def_veh[FLT_PARTS];
    float tire_vrt_frc_veh[FLT_PARTS];
    float tire_skid_rat[FLT_PARTS];
    float tire_drag_dis[FLT_PARTS];
    float tire_net_thrust[FLT_PARTS];
    float tire_net_power[FLT_PARTS];
    float tire_omega[FLT_PARTS];
    float tire_rotation[FLT_PARTS];   // for parts 0-7 the visual propeller angle
    float term_omega[FLT_PARTS];
    float tire_steer[FLT_PARTS];

    // control-surface deflections and part geometry, degrees
    float ail1_def[FLT_PARTS];
    float ail2_def[FLT_PARTS];
    float spo1_def[FLT_PARTS];
    float spo2_def[FLT_PARTS];
    float yawb_def[FLT_PARTS];
    float elev_def[FLT_PARTS];
    float rudd_def[FLT_PARTS];
    float flap_def[FLT_PARTS];
    float foil_swe_inc[FLT_PARTS];
    float foil_dih_inc[FLT_PARTS];
    float elem_inc_inc[FLT_PARTS][FLT_ELS];
    float sin_act_dihed[FLT_PARTS];
    float cos_act_dihed[FLT_PARTS];
    float sin_act_sweep[FLT_PARTS];
    float cos_act_sweep[FLT_PARTS];
    float gear_psi[FLT_PARTS];
    float gear_the[FLT_PARTS];
    float gear_phi[FLT_PARTS];

    // thrust-point geometry and rotor cyclic, degrees
    float vert_nace_cant_vector[FLT_ENGINES];
    float vert_disc_cant_vector[FLT_ENGINES];
    float vert_disc_cant_cyclic[FLT_ENGINES];   // 0 thrust forward, 90 thrust up
    float side_disc_cant_cyclic[FLT_ENGINES];
    float cyclic_elev_command[FLT_ENGINES];
    float cyclic_ailn_command[FLT_ENGINES];
    float cyclic_elev_blad_alph[FLT_ENGINES];
    float cyclic_ailn_blad_alph[FLT_ENGINES];
    float cyclic_elev_disc_tilt[FLT_ENGINES];
    float cyclic_ailn_disc_tilt[FLT_ENGINES];

    // engine controls
    float CONT_thro_ref[FLT_ENGINES];
    float CONT_thro_use[FLT_ENGINES];   // 0 ... the forward throttle limit (may exceed 1)
    float CONT_prop_rsc[FLT_ENGINES];   // rad/s
    float CONT_mixt[FLT_ENGINES];
    float CONT_heat[FLT_ENGINES];
    float CONT_cowl[FLT_ENGINES];
    int CONT_ignition[FLT_ENGINES];     // 0 off, 1 or 2 one source, 3 both
    int CONT_prop_mode[FLT_ENGINES];    // 0 feathered, 1 forward, 2 beta, 3 reverse

    // engine state; temperatures and oil pressure in the units of the gauge limits
    int ENGN_burning_fuel[FLT_ENGINES];
    float ENGN_burning_rat[FLT_ENGINES];
    int ENGN_burner_on[FLT_ENGINES];
    float ENGN_burner_rat[FLT_ENGINES];
    float ENGN_N1_[FLT_ENGINES];
    float ENGN_N2_[FLT_ENGINES];
    float ENGN_MPR[FLT_ENGINES];
    float ENGN_EPR[FLT_ENGINES];
    float ENGN_TRQ_nm[FLT_ENGINES];
    float ENGN_FF_kgs[FLT_ENGINES];
    float ENGN_ITT[FLT_ENGINES];
    float ENGN_EGT[FLT_ENGINES];
    float ENGN_CHT[FLT_ENGINES];
    float ENGN_OILP[FLT_ENGINES];
    float ENGN_OILT[FLT_ENGINES];
    float ENGN_OILQ[FLT_ENGINES];
    float ENGN_gen_amp[FLT_ENGINES];    // share 0 ... 1 of the generator's capacity
    float ENGN_bat_amp[FLT_ENGINES];    // normalised bus units, positive charging
    float ENGN_bat_volt[FLT_ENGINES];   // charge ratio 0 flat ... 1 full
    float ENGN_sigma[FLT_ENGINES];
    float ENGN_carb_ice[FLT_ENGINES];
    float ENGN_oil_lube_rat[FLT_ENGINES];
    float ENGN_power[FLT_ENGINES];      // W
    float ENGN_tacrad[FLT_ENGINES];     // rad/s
    float ENGN_omegadot[FLT_ENGINES];

    // thrust points
    float POINT_drag_TRQ[FLT_ENGINES];
    float POINT_omega_dot[FLT_ENGINES];
    float POINT_tac_rad[FLT_ENGINES];
    float POINT_thrust[FLT_ENGINES];
    float POINT_prop_eff[FLT_ENGINES];
    float POINT_pitch_deg_ref[FLT_ENGINES];
    float POINT_pitch_deg_use[FLT_ENGINES];
    float POINT_cone_rad[FLT_ENGINES];
    float POINT_side_wash[FLT_ENGINES];
    float POINT_XYZ[FLT_ENGINES][3];    // from the CG, m
    float POINT_DVinc[FLT_ENGINES];     // slipstream increment; a rocket's exhaust speed
    float RING_DVinc[FLT_ENGINES][FLT_ELS];

    // mass, kg and kg m^2
    float m_fixed;
    float m_fuel[FLT_TANKS];
    float m_fuel_total;
    float m_jettison;
    float m_total;
    float Jxx_total;             // about x (pitch)
    float Jyy_total;             // about y (yaw)
    float Jzz_total;             // about z (roll)
    float cgz_ref_to_default;    // CG aft of the reference point, m
    float jett_size;
    float jett_len;

    // failures
    char fail_stat[FLT_FAILS];     // 0-5 how the failure comes, 6 failed
    float fail_tm_v[FLT_FAILS];
    int comp_fail_stat[8];         // bit b of word w: fail_stat[32 w + b] is 6

    // overall coefficients
    float C_m, C_n;
    float cl_overall, cd_overall;
    float l_o_d;

    // ice amounts; no upper limit
    float pitot_ice, prop_ice, inlet_ice, window_ice, frame_ice;

    // limit exceedances
    int over_g, over_vne, over_vfe, over_vle;

    // lights, warnings and effects
    int nav_lite, bea_lite, str_lite, lan_lite, tax_lite;
    int lite_map;                // set by the renderer only
    float bea_alpha;
    int stall_warning;
    int lo_rotor_warning;
    int str_inflash;
    int smoking;

    // ground contact and brakes
    int onground_any, onground_all;
    float parkbrake;
    float l_brake_add, r_brake_add;

    // special systems
    float jato_left;             // JATO burn time left, s
    float disp_rat;
    float vacuum;
    int ai_app_mode;
    int rocket_mode;             // button code 380 ... 385
    int is_dumping_water;
    float rocket_timeout;        // total time until which the manoeuvring rocket fires, s
    float prop_ospeed_test_timeout;
    float blown_flap_engage_rat;
    float lift_fan_total_power;  // W
    float pre_rot_total_power;   // W
};

extern flt_struct flt[FLT_SLOTS];

// The name of each failure slot, as its data reference names it below
// "sim/operation/failures/"; "" for slots 86 ... 101, which have none.
extern const char* const fail_slot_name[FLT_FAILS];

// ---------------------------------------------------------------------------
// Force and moment accumulators
// ---------------------------------------------------------------------------
// One force component on aircraft slot w at a point given by the two arms
// perpendicular to it (m from the CG): the force goes into the gear or the
// propulsive sum, its moments into L, M, N. Both arms 0: no moment.
void addFagear(int w, float faxil, float x, float y);
void addFsgear(int w, float fside, float y, float z);
void addFngear(int w, float fnrml, float x, float z);
void addFaprop(int w, float faxil, float x, float y);
void addFsprop(int w, float fside, float y, float z);
void addFnprop(int w, float fnrml, float x, float z);

// The same moments into the caller's own variables; no force sum.
void addFaprop_MOMENT_ONLY(float faxil, float x, float y, float* M, float* N);
void addFsprop_MOMENT_ONLY(float fside, float y, float z, float* L, float* N);
void addFnprop_MOMENT_ONLY(float fnrml, float x, float z, float* L, float* M);

// An aerodynamic force in flight-path axes (drag aft, side right, lift up)
// on the user's aircraft at (x, y, z), turned into aircraft axes by its
// alpha and beta. en, el both 0 or more: kept in force_XYZ[en][el] as given.
void addFaero(float faxil_path, float fside_path, float fnrml_path, float x, float y, float z,
              int en, int el);
// The same for a body that is not the aircraft (a weapon), with its own
// angles: the forces are totalled unrotated, the moments as addFaero makes them.
void addFaero_BOMB(float sin_alph, float cos_alph, float sin_beta, float cos_beta,
                   float faxil_path, float x, float fside_path, float y, float fnrml_path, float z,
                   float* faxil_aero, float* L, float* fside_aero, float* M, float* fnrml_aero,
                   float* N);

// Adds a point mass (kg, negative removes one) at (x, y, z) to the user's
// aircraft, with the moments of its inertial load under the current load
// factors; `comment` names it in the one-cycle dump.
void inc_mass_mi(float x, float y, float z, float m, const char* comment);

// Adds to a relative-air vector the flow that the user's aircraft's rotation
// makes at the body point (x, y, z).
void inc_v(float* vx, float* vy, float* vz, float x, float y, float z);

// ---------------------------------------------------------------------------
// Airframe aerodynamics
// ---------------------------------------------------------------------------
// The air's velocity at world point (x, y, z): the steady wind plus
// turbulence, thermal and ridge lift. A nonzero update flag first steps the
// turbulence, thermal and ridge state by one sub-step (one such call per
// sub-step, at the user aircraft's centre of gravity).
void ret_wind_spds_wrl(float x, float y, float z, float* vx, float* vy, float* vz, int update);
// The air's velocity relative to the user aircraft at body point (x, y, z),
// in body axes (positive z: air moving aft); the aircraft's rotation is not
// included. The flag goes on to ret_wind_spds_wrl.
void ret_wind_spds_acf(float x, float y, float z, float* vx, float* vy, float* vz, int update);
// Puts the wind field's state back to its program-start value.
void FM_reset_wind_state();

// Height of part n's ground-effect reference point above the terrain under
// the centre of gravity, m; 0 when the part takes no ground effect.
float ret_ge_hgt_mtrs(int n);

// Coefficients of airfoil slot [RT][Re] of part en at angle of attack alpha
// (deg) for element el, blade position bld; sets the part's stall flag.
void subsonic_co_lookup(float alpha, float* cl, float* cd, float* cm, int en, int RT, int Re, int el,
                        int bld);
// The element's section coefficients below and above the speed of sound,
// with the control increments modcl, modcd, modcm.
void Fco_subsonic(float thickness, float drag_div, float Mach, float modcl, float modcd, float modcm,
                  float* cl, float* cd, float* cm, int en, int el, int bld);
void Fco_supersonic(float trat, float Mach, float modcl, float modcd, float modcm, float* cl, float* cd,
                    float* cm, int en, int el, int bld);
// Lift and drag (N, flight-path axes in the element's plane) and section
// moment (N m) of one element; returns its section lift coefficient.
float F_el_force(float modcl, float modcd, float modcm, float* lift, float* drag, float* momt, int en,
                 int el, int bld);

// Adds one control surface's increments of angle of attack (deg) and of cl,
// cd, cm on element el of part en to the four totals.
void set_con_eff(int en, int el, int con_type, float def, float* al_inc_tot, float* cl_inc_tot,
                 float* cd_inc_tot, float* cm_inc_tot, const char* name, int is_end);
// Flap lift ratio at a deflection of def_deg degrees.
float flap_cl_rat(float def_deg);

// Lift, side force and drag (N) of a streamlined body below the speed of
// sound from its front, side and top areas (m^2), zero-sideslip drag
// coefficient, air speed, angle of attack, sideslip and total flow angle (rad).
void get_body_coeffs(float s_front, float s_side, float s_top, float cd0, float V, float alpha,
                     float* lift, float beta, float* side, float gamma, float* drag);

// Blocks of the sub-step, in the order it runs them.
void FM_wing_elements();          // every element of the present lifting parts, then the downwash
void FM_bodies();                 // load centroids of lifting parts, then the bodies
void FM_gear_brakes_chute();      // gear drag, fuselage speedbrakes, drag chute

// ---------------------------------------------------------------------------
// The flight-model sub-step and its one-cycle dump
// ---------------------------------------------------------------------------
// One sub-step (i 0 or 1 within the frame) of the user's aircraft: forces and
// moments, mass, accelerations, integration of rates and world velocities,
// overall coefficients, and the dump blocks when asked for.
void set_vel_flight(int i);
// Clears the sub-step's own carried values (prediction, buffet phases, the
// filtered yaw acceleration) as at program start.
void FM_reset_substep_state();

// Running-total reports of the aerodynamic, propulsive and gear sums with
// the moments, under a caption; written unconditionally (callers test
// mnw.cyc_out).
void aero_forcerep(const char* from_str);
void prop_forcerep(const char* from_str);
void gear_forcerep(const char* from_str);

// ---------------------------------------------------------------------------
// Engines of the user's aircraft
// ---------------------------------------------------------------------------
// Control requests of engine en (0 ... 7) of the user's aircraft, each held
// within the aircraft's limits: throttle (0 ... the forward limit, or the
// reverse limit in reverse mode), propeller speed (rad/s), mixture (0 ... 1),
// blade pitch (degrees, by propeller mode; some hubs move at 45 deg/s).
void set_thro(int en, float val);
void set_prop(int en, float val);
void set_mixt(int en, float val);
void set_ptch(int en, float val);
// The single power lever (0 full reverse ... 1 full forward) of engine en:
// with dragging nonzero sets propeller mode and throttle from flt_dat; always
// returns the lever position of the present mode and throttle.
float set_thro_prop(float flt_dat, int en, int dragging);
// 1 when engine e of aircraft p has FADEC control / when that FADEC runs.
int eng_has_fadec(int p, int e);
int fadec_is_running(int p, int e);

// Brings engine en's state up to date for one sub-step; burn_fuel (sub-step
// 0) lets the once-a-second tank draw happen.
void init_engine_specs(int en, int burn_fuel);
// Fuel flow, kg/s, of engine en at shaft power (W) or thrust (N) pow_thr.
float fuelburn_kgpersec(float pow_thr, int en);
// The output engine en's generator can give, 0 ... 1.
float gen_avail(int en);
// The generators cover the loads and recharge the batteries; each battery's
// charge is integrated over the sub-step.
void FM_battery_balance();

// ---------------------------------------------------------------------------
// Thrust: jets, rockets, propellers, rotors and lift fans of the user's aircraft
// ---------------------------------------------------------------------------
// Thrust, vectoring and force of jet engine e; hands the power it diverts
// to lift fans and rotor pre-rotators on to do_all_props.
void do_a_jet(int e);
// Thrust of rocket engine e at the local air density, N; 0 while it burns
// no fuel.
float get_rocket_thrust(int e);
// Thrust point e's thrust, canted by its vector angles, into the force and
// moment sums (jets and rockets alike).
void apply_point_thrust(int e);
// Shaft dynamics of every propeller, rotor and lift fan (clutches or the
// linked transmission), their reaction torques, then their blade elements.
void do_all_props();
// The clutch of engine e against a propeller side turning at w (rad/s,
// referred to the engine shaft): integrates the engine's speed and returns
// the torque passed on, N m, after the transmission loss.
float get_clutch_trq(int e, float w);
// Blade-element forces and moments of thrust point en (0 ... 7), its rotor
// head and coning, propwash, efficiency and swirl.
void do_a_prop(int en);
// The wash (m/s) behind an area s (m^2) carrying thrust t (N) with the
// geometric axial inflow vgeo (m/s), one sub-step on from dv_total_now.
float get_dv_total(float dv_total_now, float t, float s, float vgeo);
// The factor on the induced velocity of thrust point en with the hub's
// geometric inflow Vx, Vy, Vz (disc axes, m/s), and the settling-with-power
// noise ratio of a steerable disc (0 when it does not settle).
void prop_dirty_air(int en, float Vx, float Vy, float Vz, int steer_disc, float* dirty_fac, float* air_rand);
// Propulsive efficiency of thrust point en from its thrust and shaft power,
// and the swirl behind its disc.
void prop_eff_and_swirl(int en);

// Entries of the FMS flight plan.
constexpr int FMS_ENTRIES = 100;

// Receiver slots of the radio arrays: 0 NAV 1, 1 NAV 2, 2 ADF 1, 3 ADF 2,
// 4 GPS, 5 the stand-alone DME; COM arrays use 0 and 1.
constexpr int NAV_SLOTS = 6;
constexpr int NAV_ID_DIM = 500;

// The cockpit's radios, displays and autopilot for the user's aircraft.
// NAV, DME and COM frequencies in hundredths of a MHz (11170 = 111.70),
// ADF frequencies in kHz; every autopilot mode field holds 9 for off.
struct nav_struct {
    // radios and what they receive this frame
    int power[NAV_SLOTS];                  // each slot's radio switched on
    int Nfreq[NAV_SLOTS];                  // tuned frequency
    int NfreqSTDBY[NAV_SLOTS];
    int Cfreq[NAV_SLOTS];                  // COM 1 and 2
    int CfreqSTDBY[NAV_SLOTS];
    char nav_id[NAV_SLOTS][NAV_ID_DIM];    // identifier of the station received
    int nav_type[NAV_SLOTS];               // 0 none, 2 NDB, 3 VOR, 4, 5 localizer, 12 DME, 22 GPS
    int has_dme[NAV_SLOTS];                // a DME is received on the frequency
    float X_nav[NAV_SLOTS], Y_nav[NAV_SLOTS], Z_nav[NAV_SLOTS];   // station, local m
    float X_gls[NAV_SLOTS], Y_gls[NAV_SLOTS];                     // glide-slope antenna, local m
    float h_gs[NAV_SLOTS];                 // glide-slope antenna above sea level, m
    float Z_gls[NAV_SLOTS];
    float X_dme[NAV_SLOTS], Y_dme[NAV_SLOTS], Z_dme[NAV_SLOTS];   // DME station, local m
    float slope[NAV_SLOTS];                // glide-path angle, degrees
    float OBS_mag[NAV_SLOTS];              // course selector; slot 4 the GPS course
    float CARD_mag[NAV_SLOTS];             // rotatable compass card
    float sel_crs_mag[NAV_SLOTS];          // course the deviations are measured against
    float act_crs_mag[NAV_SLOTS];          // bearing to the station, 0 ... 360
    float rel_crs[NAV_SLOTS];              // bearing relative to the nose, -180 ... 180
    int ntf[NAV_SLOTS];                    // to/from flag: 0 no signal, 1 TO, 2 FROM
    float hdef_dots[NAV_SLOTS];            // course deviation, -2.5 ... 2.5, positive: course to the right
    float vdef_dots[NAV_SLOTS];            // glide-path deviation, positive: above the path
    float dme_offset[NAV_SLOTS];           // DME bias, nm
    float dme_dist_nm[NAV_SLOTS];          // read-outs, 0 ... 999
    float dme_speed[NAV_SLOTS];            // kt
    float dme_time[NAV_SLOTS];             // min

    // FMS flight plan
    int fms_next_index;                    // entry flown to next
    int fms_disp_index;                    // entry shown on the instrument's page
    int fms_type[FMS_ENTRIES];             // in the codes of gps_type; 0 empty
    char fms_idstr[FMS_ENTRIES][150];      // identifier; five blanks when empty
    int fms_index[FMS_ENTRIES];            // index in the airport, navaid or fix list
    char fms_altstr[FMS_ENTRIES][6];       // altitude as typed
    float fms_lat[FMS_ENTRIES];            // degrees
    float fms_lon[FMS_ENTRIES];

    // map and display selections
    int map_mode;
    int map_mode_is_HSI;
    int map_range_sel;
    int arg_mode;
    int EFIS_wxr, EFIS_tcas, EFIS_apt, EFIS_fix, EFIS_vor, EFIS_ndb;
    int transponder;                       // code as a decimal number
    float radalt_bug_ft;                   // radio-altimeter bug
    float ah_adjust;                       // horizon reference, degrees
    float baro_setting_HG;                 // altimeter setting, inches of mercury
    int DME_mode;                          // DME display mode
    int DME_01;                            // the DME follows NAV 1 (0) or NAV 2 (1)
    int HSIsel;                            // HSI and autopilot deviation source: 0 NAV 1, 1 NAV 2, 2 GPS
    int RMIsel;
    int RMI_L_adf, RMI_R_adf;              // RMI needles: 1 ADF, 0 VOR
    int EFIS_1_sel, EFIS_2_sel;
    int audio_sel;                         // audio panel selection
    int marker_aud;                        // marker beacon audio on
    int ovr_OM, ovr_MM, ovr_IM;            // over the outer, middle, inner marker this frame
    int OM_lit, MM_lit, IM_lit;            // marker lamps
    int marker_audio_working, gear_audio_working;

    // GPS destination
    int gps_type;                          // 1 airport, 2 NDB, 3 VOR, 11 fix, 13 flight-plan entry
    int gps_use_index;
    int gps_apt_index, gps_vor_index, gps_ndb_index, gps_fix_index;

    // autopilot: modes (9 = off) and targets
    int mode_fdir;                         // 0 off, 1 flight director, 2 with the servos
    int mode_ecam;                         // ECAM page 0 ... 4, 4 the failure page
    int mode_thro;                         // 10 autothrottle
    int mode_hdng;                         // 11 heading hold, 12 wing leveller
    int mode_alt_;                         // 13 speed by pitch, 14 vertical speed, 15 altitude, 16 level change, 17 pitch
    int mode_hnav;                         // 18 armed, 19 captured
    int mode_vnav;                         // 20 armed, 21 captured
    float asi_hold_kts_mac;                // speed bug, kt (Mach with km_is_mach)
    float hdg_hold_mag;                    // heading bug, degrees magnetic
    float vvi_hold_fpm;                    // vertical-speed target, ft/min
    float alt_hold_ft_dial;                // altitude preselector, ft
    float alt_hold_ft_use;                 // altitude held, ft
    float syn_hold_deg;                    // pitch held, degrees
    int loc_is_back;                       // back course: the laws reverse their sense
    int km_is_mach;                        // the speed bug holds Mach
    int hdg_roll_mode;                     // bank limit: 0 automatic, 1 ... 6 = 5 ... 30 degrees
    float auto_test_timeout;               // s of total time; -999 idle
    float auto_disc_timeout;
    int otto_ah_vac_ele, otto_dg_vac_ele;  // autopilot's attitude and heading gyro: 0 vacuum, 1 electric
    float fd_ptch, fd_roll;                // flight-director commands, degrees

    // glass primary flight display
    int avi_lft_hil, avi_rgt_hil, avi_alt_hil;
    int avi_src[3];
    int avi_hsi_mode;
    int avi_map_range_sel;
};

extern nav_struct nav;

// Reliability and the hydraulic system's state.
struct rel_struct {
    float real_MTBF_hours;       // mean time between failures
    int fail_key_hit;            // the failure key was pressed

    // hydraulics, written by the systems step
    float hyd_rat;               // hydraulic pressure ratio, 0 ... 1
    int RAT_on;                  // the ram-air turbine is deployed
};

extern rel_struct rel;

// The per-frame bookkeeping of the user's flight.
void WORLD_math_in_flight();
// Steps aircraft slot p for one frame: the motion its update type selects,
// deflections, attached weapons, geographic position, "SNAP" packets,
// effects, lights and propeller discs; for slot 0 with avionics power also
// the Morse ident and the aural cues.
void PLANE_math_in_flight(int p);
// Dead-reckons network aircraft p between packets along its last velocity
// and body rates; nothing while paused.
void update_with_net(int p);
// Plays the recorded flight back into slot 0: moves the clock by the replay
// code, restores the aircraft between the two snapshots that bracket it and,
// in forward play, replays the recorded warnings and texts.
void update_with_replay();
// Forgets the replay time of the previous call, as at program start.
void FM_reset_replay_state();
// Controls and autopilot of the user's aircraft (p must be 0).
void update_with_fullsim1(int p);
// The two integration sub-steps of the user's aircraft.
void update_with_fullsim2(int p);
// Kinematic flight of computer-flown aircraft p.
void update_with_AI(int p);
// Forgets when the computer pilot of the user's aircraft last chose a
// heading and an altitude, as at program start.
void FM_reset_control_state();
// The autopilot and flight director of aircraft p, at the end of its
// control step.
void update_autopilot(int p);
// Forgets the autopilot's previous modes, rate references and integrators,
// as at program start.
void FM_reset_autopilot_state();
// The user aircraft's flight instruments for one sub-step; ends with both
// gyros. manage_gyro(g): gyro 0 (vacuum) or 1 (electric).
void update_flight_instruments();
void manage_gyro(int g);
// Forgets the pitot and static references, the altimeter's held reading and
// the gyros' tumble offsets, as at program start.
void FM_reset_instrument_state();
// The gyros' present tumble offsets, pitch and roll, degrees, two each.
void FM_gyro_tumble_offsets(float* the_err, float* phi_err);

// The exhaust, wash, JATO and water-dump particles of aircraft p; the frame
// step calls it in the frames of the 40-Hz flag.
void FM_puff_effects(int p);
// The user's cockpit aural cues in their order: radio chatter, ATC and
// carrier calls, ground-proximity voice and callouts, markers, autopilot
// disconnect, stall and gear horns, low rotor.
void FM_aural_cues();
// Forgets what the aural cues remembered (chatter time, callout heights,
// marker lamps, autopilot and horn states), as at program start.
void FM_reset_cues_state();

// The Morse ident of the station the pilot listens to; at most 20 elements.
class mors_class {
public:
    int crt_n;                   // next free element while building
    int end_n;                   // last element of the ident
    int type_snd[20];            // 0 silence or played, 1 dot, 2 dash
    // real time each element starts, s; one more than the elements, as a
    // full ident's last gap still writes the start of its successor
    float time_snd[21];

    // Builds the next ident when due and plays the elements whose time came.
    void manage();
};

extern mors_class morse;

// True while the autopilot servos are engaged and some autopilot mode is on.
bool otto_running();
// Indicated airspeed (kt) of Mach number mach in the present atmosphere.
float kias_with_mach(float mach);
// The single power lever of the user's aircraft: from the lever ratio
// (0 ... 1) the throttle ratio and the propeller-speed ratio, both 0 ... 1.
// The outputs may be the very variable the lever came from.
void auto_set_thro_prop(float lever, float* thro, float* prop);

// ---------------------------------------------------------------------------
// Terrain and deck probe, ground, deck and water contact, lines
// ---------------------------------------------------------------------------
// Height (m) of the surface under world (x, z). (vx, vy, vz) get the
// surface's velocity (0 except on a ship deck); *i, *j are the caller's
// grid-cell hint, 0, 0 for none, and return the cell used. fullcheck 0 asks
// for the bare terrain grid; nonzero for what the user's aircraft stands on
// (network terrain, object or runway tops, decks) with the surface bumps.
// Leaves the plane of the probe in env.terrain_ctr and env.terrain_nrm.
float find_local_y(float x, float z, float* vx, float* vy, float* vz, int* i, int* j, int fullcheck);

// Force of the surface on one point of aircraft w (a tyre or skid for parts
// 67 ... 72, a wing tip or body point otherwise) into the gear sums; for
// tyres also wheel spin, skid, deflection, flat spots, puffs and thumps.
// 1 when the point is in contact (or held there by the catapult).
int handle_contact_point(int w, int en, float x_glo_ctr, float vx_glo_ctr, float x_veh, float vx_veh,
                         float fco_roll, float y_glo_ctr, float vy_glo_ctr, float y_veh, float vy_veh,
                         float fco_stat, float spr_con, float* tire_steer, float z_glo_ctr,
                         float vz_glo_ctr, float z_veh, float vz_veh, float fco_kine, float spr_dmp);

// Height of the sea surface at world (x, z) for the still-water level y.
float wave_h(float x, float y, float z);
// Water force on keel point (x_acf, y_acf, z_acf) of body en between
// sections s and s + 1 at ring point r of the user's aircraft; 1 when the
// point is at or below the water surface.
int handle_float_point(int en, int s, int r, float x_acf, float y_acf, float z_acf);

// The line from point 1 to point 2: vector, length and the angle of the
// line below the horizontal seen from point 1, degrees.
void line_getlenang(float x1, float x2, float y1, float y2, float z1, float z2, float* dx, float* dy,
                    float* dz, float* len, float* ang);
// Tension ten along (dx, dy, dz) of length len pulling the user's aircraft
// at body point (x, y, z): the body-axis force goes out and into the
// propulsive sums.
void line_getforces(float ten, float len, float x, float y, float z, float dx, float dy, float dz,
                    float* fxt, float* fyt, float* fzt);

// Clears what the contact, ground, water and line code carries between
// sub-steps, as at program start.
void FM_reset_ground_state();
