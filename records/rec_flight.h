// The flight state of each aircraft slot `flt`, written by the flight model.
#pragma once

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
    int update_type;       // 0 full simulation, 1 computer-flown, 2 network peer, 3 plug-in driven
    int ip_from_int;       // address of the peer driving the slot; 0 = slot free
    float last_time_rcvd;  // real time of the last packet for the slot, s

    // controls, surface ratios and trims
    float FC_ptch, FC_roll, FC_hdng;  // -1 ... 1
    float sbrk_rqst;                  // speed-brake request, -0.5 ... 1
    float sbrk_rat;
    float swdi_rqst, swdi_rat;  // variable geometry
    float flap_rqst, flap_rat;
    float slat_rqst, slat_rat;
    float vect_rqst, vect_rat;              // thrust vectoring
    int gear_handle;                        // 0 up, 1 down
    float ailn_trim, elev_trim, rudd_trim;  // -1 ... 1
    float rotr_trim;                        // 0 ... 1
    float stab_def;                         // all-moving stabiliser, degrees

    // terrain cell and attitude quaternion
    int i, j;    // region-grid cell under the aircraft
    float q[4];  // scalar part first

    // motion: x row (side), y row (normal), z row (axial)
    float vx_air_on_acf;   // relative air at the CG, aircraft axes, m/s
    float vx_acf_axis;     // world velocity in aircraft axes, m/s
    float lift_path_axis;  // aerodynamic lift in flight-path axes, N
    float faxil_prop_acf;  // propulsive sum along z, N, positive aft
    float faxil_aero_acf;
    float faxil_gear_acf;
    float g_nrml;  // load factor along y, g, within +-1000
    float ax;      // world acceleration east, m/s^2
    float vx;      // world velocity east, m/s
    float L;       // roll moment, N m, positive rolling right
    float Pdot;    // deg/s^2
    float P;       // roll rate, deg/s
    float Prad;
    float phi;  // roll, degrees, positive right wing down
    float vy_air_on_acf;
    float vy_acf_axis;
    float drag_path_axis;  // aerodynamic drag in flight-path axes, N
    float fnrml_prop_acf;  // sums along y, N, positive up
    float fnrml_aero_acf;
    float fnrml_gear_acf;
    float g_axil;  // load factor along z, positive when decelerating
    float ay;
    float vy;
    float M;  // pitch moment, N m, positive nose up
    float Qdot;
    float Q;
    float Qrad;
    float the;            // pitch, degrees; readers accept -180 ... 180
    float vz_air_on_acf;  // positive in forward flight
    float vz_acf_axis;
    float side_path_axis;  // aerodynamic side force in flight-path axes, N
    float fside_prop_acf;  // sums along x, N, positive right
    float fside_aero_acf;
    float fside_gear_acf;
    float g_side;
    float az;
    float vz;
    float N;  // yaw moment, N m, positive nose right
    float Rdot;
    float R;
    float Rrad;
    float psi;  // true heading 0 ... 360 (0 = nose toward -z)

    // air data, path and attitude functions
    float g_total;
    float alpha, beta;     // degrees, positive nose up / nose right
    float h_path, v_path;  // track and climb angle over the world, degrees
    float sin_the, cos_the;
    float V_msc;       // speed over the world, m/s
    float AV_msc;      // true airspeed, m/s
    float AV_sig_kts;  // equivalent airspeed, kt
    float Qstatic;     // dynamic pressure, N/m^2
    float Mach;
    float sin_psi, cos_psi;
    float Vh_fpm;  // vertical speed, ft/min
    float sin_phi, cos_phi;
    float psi_mag_act;  // magnetic heading, degrees
    float sin_alph, cos_alph;
    float terrain_y_cg;  // surface height under the CG, m
    float y_agl_mtr;     // height above ground, m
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
    float v_el[FLT_PARTS][FLT_ELS][FLT_BLADES];      // local airspeed, m/s
    float alpha_el[FLT_PARTS][FLT_ELS][FLT_BLADES];  // degrees
    float downwash_deg[FLT_PARTS][FLT_ELS];          // made for the next sub-step
    float del_dir[FLT_PARTS][FLT_ELS][FLT_BLADES];   // local flow turn, degrees
    float CL_grndeffect[FLT_PARTS];                  // 1 ... 2
    float CD_grndeffect[FLT_PARTS];                  // 0 ... 1
    float Q_centroid_loc[FLT_PARTS][FLT_BLADES];
    float Q_centroid_MULT[FLT_PARTS][FLT_BLADES];
    int stalled[FLT_PARTS];
    float nrml_force_path[FLT_PARTS];        // lift of the part, N
    float axil_force_path[FLT_PARTS];        // drag of the part, N
    float force_XYZ[FLT_PARTS][FLT_ELS][3];  // side, normal, axial; never cleared

    // tyres (gear parts)
    float tire_trq[FLT_PARTS];
    float tire_vrt_def_veh[FLT_PARTS];
    float tire_vrt_frc_veh[FLT_PARTS];
    float tire_skid_rat[FLT_PARTS];
    float tire_drag_dis[FLT_PARTS];
    float tire_net_thrust[FLT_PARTS];
    float tire_net_power[FLT_PARTS];
    float tire_omega[FLT_PARTS];
    float tire_rotation[FLT_PARTS];  // for parts 0-7 the visual propeller angle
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
    float vert_disc_cant_cyclic[FLT_ENGINES];  // 0 thrust forward, 90 thrust up
    float side_disc_cant_cyclic[FLT_ENGINES];
    float cyclic_elev_command[FLT_ENGINES];
    float cyclic_ailn_command[FLT_ENGINES];
    float cyclic_elev_blad_alph[FLT_ENGINES];
    float cyclic_ailn_blad_alph[FLT_ENGINES];
    float cyclic_elev_disc_tilt[FLT_ENGINES];
    float cyclic_ailn_disc_tilt[FLT_ENGINES];

    // engine controls
    float CONT_thro_ref[FLT_ENGINES];
    float CONT_thro_use[FLT_ENGINES];  // 0 ... the forward throttle limit (may exceed 1)
    float CONT_prop_rsc[FLT_ENGINES];  // rad/s
    float CONT_mixt[FLT_ENGINES];
    float CONT_heat[FLT_ENGINES];
    float CONT_cowl[FLT_ENGINES];
    int CONT_ignition[FLT_ENGINES];   // 0 off, 1 or 2 one source, 3 both
    int CONT_prop_mode[FLT_ENGINES];  // 0 feathered, 1 forward, 2 beta, 3 reverse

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
    float ENGN_gen_amp[FLT_ENGINES];   // share 0 ... 1 of the generator's capacity
    float ENGN_bat_amp[FLT_ENGINES];   // normalised bus units, positive charging
    float ENGN_bat_volt[FLT_ENGINES];  // charge ratio 0 flat ... 1 full
    float ENGN_sigma[FLT_ENGINES];
    float ENGN_carb_ice[FLT_ENGINES];
    float ENGN_oil_lube_rat[FLT_ENGINES];
    float ENGN_power[FLT_ENGINES];   // W
    float ENGN_tacrad[FLT_ENGINES];  // rad/s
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
    float POINT_XYZ[FLT_ENGINES][3];  // from the CG, m
    float POINT_DVinc[FLT_ENGINES];   // slipstream increment; a rocket's exhaust speed
    float RING_DVinc[FLT_ENGINES][FLT_ELS];

    // mass, kg and kg m^2
    float m_fixed;
    float m_fuel[FLT_TANKS];
    float m_fuel_total;
    float m_jettison;
    float m_total;
    float Jxx_total;           // about x (pitch)
    float Jyy_total;           // about y (yaw)
    float Jzz_total;           // about z (roll)
    float cgz_ref_to_default;  // CG aft of the reference point, m
    float jett_size;
    float jett_len;

    // failures
    char fail_stat[FLT_FAILS];  // 0-5 how the failure comes, 6 failed
    float fail_tm_v[FLT_FAILS];
    int comp_fail_stat[8];  // bit b of word w: fail_stat[32 w + b] is 6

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
    int lite_map;  // set by the renderer only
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
    float jato_left;  // JATO burn time left, s
    float disp_rat;
    float vacuum;
    int ai_app_mode;
    int rocket_mode;  // button code 380 ... 385
    int is_dumping_water;
    float rocket_timeout;  // total time until which the manoeuvring rocket fires, s
    float prop_ospeed_test_timeout;
    float blown_flap_engage_rat;
    float lift_fan_total_power;  // W
    float pre_rot_total_power;   // W
};

extern flt_struct flt[FLT_SLOTS];

// The name of each failure slot, as its data reference names it below
// "sim/operation/failures/"; "" for slots 86 ... 101, which have none.
extern const char* const fail_slot_name[FLT_FAILS];
