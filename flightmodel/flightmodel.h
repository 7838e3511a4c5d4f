// The flight model: the flight state of each aircraft slot `flt` and the
// radios, autopilot and display selections `nav`.
#pragma once

#include "platform/platform.h"
#include "flightmodel/fm_snap.h"
#include "world/world.h"

#include "records/rec_flight.h"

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
void FM_wing_elements();      // every element of the present lifting parts, then the downwash
void FM_bodies();             // load centroids of lifting parts, then the bodies
void FM_gear_brakes_chute();  // gear drag, fuselage speedbrakes, drag chute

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
// 1 when aircraft p's FADEC governs its engines at the red line (a rotor
// flown by its collective): its throttles are the governor's, not the
// pilot's. Any other FADEC keeps the pilot's throttle and only limits the
// engine to the red line.
int fadec_holds_redline(int p);
// The most throttle engine e of aircraft p runs on: an aeroplane FADEC's
// limit against passing the red line, else the forward stop.
float fadec_throttle_limit(int p, int e);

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
// The user aircraft's electrical supply, 0 ... 1; instruments count as
// powered above 0.1. With the battery switch on the batteries' charges add
// up; with it off only the generators of turning turbines feed the bus.
float tot_volt_avail();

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

#include "records/rec_nav.h"

#include "records/rec_rel.h"

// The per-frame bookkeeping of the user's flight.
void WORLD_math_in_flight();
// A flight start: the logbook's landing watch starts again from where the
// aircraft now stands, so that being put down on a runway is no landing and
// no trip runs on from the last flight's airport.
void WORLD_logbook_flight_start();
// The part of it a replay still needs: what the receivers work out from the
// aircraft's position alone and the recording does not hold (the GPS's
// distance and course to its destination).
void WORLD_math_in_replay();
// The frame-rate governor's record since the flight began: the checks it
// made (one a second in flight), how many found the frames slow, and 1 once
// it raised its slow-frame message.
void fmw_governor_counts(int* checks, int* slow_checks, int* warned);
// The governor's slow-frame message, once it has become due, shown over the
// frame just drawn; the frame driver calls it after drawing.
void fmw_governor_warn_if_due();
// Magnetic variation (degrees, positive west: magnetic = true + variation)
// at lat, lon on Earth, from the flight model's table; 0 for a position that
// is not a number. env.mag_var is this at the user aircraft.
float fm_mag_var_at(double lat, double lon);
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
// The integration sub-steps of the user's aircraft: two, or more on the
// ground at a long frame.
void update_with_fullsim2(int p);
// The user aircraft's air data and angles for its present position,
// attitude and velocity, as a sub-step leaves them, with the dynamic
// pressure of this airspeed.
void FM_air_data_now();
// Trims the user's aircraft, placed in the air, for level flight at its
// placed position, heading and speed with the column let go: pitch,
// elevator trim and (with engines) the throttle, the engines run up to it.
// False, with the aircraft as it was, for a rotorcraft, an aircraft at rest
// or one that does not answer its pitch and elevator.
bool FM_trim_in_flight();
// The same at the throttle the aircraft was placed with, climbing (or
// descending) on the straight path that speed and power hold: pitch, elevator
// trim and the path's angle; the aircraft left on that path.
bool FM_trim_in_climb();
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
// The autopilot's targets from the flight as it now stands, for a flight
// start: the altitude to the nearest 100 ft (dialled and in use), the
// indicated speed (or Mach), the heading bug on the heading, vertical speed
// 0. A start placed in the air then holds what it flies when a mode is
// pressed, not targets of 0.
void ap_sync_targets_to_flight();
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
    int crt_n;         // next free element while building
    int end_n;         // last element of the ident
    int type_snd[20];  // 0 silence or played, 1 dot, 2 dash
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
// The terrain probe (the world reaches it through world_imports).
// Height (m) of the surface under world (x, z). (vx, vy, vz) get the
// surface's velocity (0 except on a ship deck); *i, *j are the caller's
// grid-cell hint, 0, 0 for none, and return the cell used. fullcheck 0 asks
// for the bare terrain grid; nonzero for what the user's aircraft stands on
// (network terrain, object or runway tops, decks) with the surface bumps.
// Leaves the plane of the probe in env.terrain_ctr and env.terrain_nrm.
float find_local_y(float x, float z, float* vx, float* vy, float* vz, int* i, int* j, int fullcheck);
// The height an aircraft placed at world (x, y, z) takes: y, or the surface
// it would stand on there when y lies below it. Outside the loaded region,
// where no surface is known, y as it is.
double place_above_ground(double x, double y, double z);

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
// Forgets the catapult's offsets of its last call: a new start on the
// catapult takes no rate from the flight before it.
void FM_reset_catapult_state();

// ---------------------------------------------------------------------------
// Moving parts: actuators, control-surface deflections, wing sweep and
// incidence, gear legs and doors, thrust lines, throttle lags
// ---------------------------------------------------------------------------
// Recomputes aircraft p's control-surface, gear and element deflection
// angles from its flight state.
void update_def_angles(int p);
// Chord of control surface kind `control` (0 aileron 1, 1 aileron 2,
// 2 spoiler 1, 3 spoiler 2, 4 yaw brake, 5 elevator, 6 rudder, 7 flap,
// 8 speed brake) at span position el (element units) of part en of aircraft
// p, over the wing chord there; 0 for any other kind.
float control_crat(int p, int en, float el, int control);

// ---------------------------------------------------------------------------
// Stores: carriage, release, the flight of released stores and the gun and
// rocket projectiles
// ---------------------------------------------------------------------------
// The forces of every weapon slot of the user's aircraft; those still
// carried go into the aircraft's aerodynamic sums.
void force_weapons();
// Puts weapon slot w of aircraft p back onto the aircraft at its present
// position, velocity and attitude.
void attach_weapon(int p, int w);
// Moves the released weapons of aircraft p through one frame of mnw.prd_FM.
void integ_weapons(int p);
// The pitch (degrees) that the moving part under the rack of weapon slot en
// of aircraft p gives the store.
float wpn_att_the(int p, int en);

// ---- supplied from above ----------------------------------------------------
// What the flight model calls in the subsystems above it: one table, filled
// once by the program at start-up with the routines that do the work (each
// declared in its own folder's header). An entry left empty does nothing
// (the queries answer "not pressed" and numacf).
struct flightmodel_imports_struct {
    // Starts (or restarts) the user's flight (init_flt_0, sim/start/).
    void (*init_flt_0)(int type_start1, int type_start2);
    // Restarts after a crash with the start the user chose last
    // (init_flt_again, sim/start/).
    void (*init_flt_again)();
    // Puts the computer-flown aircraft of slot p into the sky around the
    // user (init_flt_p_other_ai, sim/start/).
    void (*init_flt_p_other_ai)(int p);
    // Throws a cockpit switch as a command (update_dashbool, panel/).
    void (*update_dashbool)(int type, int en);
    // Adds one engine-wash particle (spawn_vis_wash, scenery_objects/).
    void (*spawn_vis_wash)(float x, float y, float z, float vx, float vy, float vz, float size, float size_inc,
                           float max_age, int engine);
    // Sound, speech, ATC and the fire key (cockpit_io/: handle_plan,
    // controller_respond, in_single_fire, in_contin_fire). An entry spelt
    // otherwise than its routine names what the flight model asks, in this
    // table's lower case, without the prefix of the folder that answers.
    // Plays a sound slot once (SOUND_play_buffer).
    void (*sound_play_buffer)(int index, float pitch, float volume);
    // Stops a sound slot (SOUND_stop_buffer).
    void (*sound_stop_buffer)(int index);
    // Shows a text and speaks it (SPEECH_speakstring).
    void (*speech_speakstring)(const std::string& text, int flag);
    void (*handle_plan)(int flag);
    void (*controller_respond)(const std::string& request);
    // The landing-signal officer's calls (LSO_respond), spelt as its
    // neighbour controller_respond.
    void (*lso_respond)();
    int (*in_single_fire)();
    int (*in_contin_fire)();
    // The network and the plug-in host (net/).
    // Sends a datagram to an address slot (NET_send, in this table's lower
    // case).
    void (*net_send)(const char* label, char* data, int length, int slot);
    // The slots the simulator moves itself (AVPGetNumberPlanesToHandle):
    // named for what the flight model asks, not for the plug-in host that
    // answers.
    int (*planes_to_handle)(int numacf, int flag);
};
extern flightmodel_imports_struct flightmodel_imports;
