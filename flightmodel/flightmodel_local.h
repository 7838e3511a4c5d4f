// Internals shared by the flight model's own files: the blocks the sub-step
// calls in its fixed order and the one-cycle dump's writers.
#pragma once

#include "flightmodel/flightmodel.h"

#include <cmath>

// ---------------------------------------------------------------------------
// Blocks of the sub-step (built by their own pieces of work)
// ---------------------------------------------------------------------------
// (jets, rockets, propellers and rotors: flightmodel.h)

// The middle blocks, in the order the sub-step runs them.
// (the engine state and the battery balance: flightmodel.h)
void FM_lines();  // tow or winch line and slung load
// (the wing elements, bodies and drag devices: flightmodel.h)
void FM_ground_contact();  // gear, contact points, floats, wire, catapult

// The pilot's input that steers on the ground (nose or tail wheel, water
// rudder, differential brakes): the yaw input (pedals, a joystick's twist,
// the rudder keys), or the roll input of a stick or yoke that has no yaw
// axis. The keys and the mouse yoke stay where they are left, so their roll
// never steers: a tap of roll on the runway would turn the aircraft off it.
// `remote` lets the network's control inputs and the computer pilot count as
// pedals.
float FM_ground_steer_input(bool remote);

// ---------------------------------------------------------------------------
// Steps of the engine state update (fm_engine_state.cpp calls them in order)
// ---------------------------------------------------------------------------
// Whether fuel reaches engine en (1) or not (0); on sub-step 0 of a frame
// with the one-second flag the feeding tank gives one second of fuel flow.
int fm_fuel_feed(int en, int burn_fuel);
// Moves engine en's fuel flow towards what its power or thrust burns.
void fm_fuel_flow(int en, int got_milk, float fuel_flow_rat);
// Spool speeds N1 and N2 and the shaft torque of engine en.
void fm_spool_torque(int en, float prop_rpm_rat, float fuel_powr_rat);

// sgn(x) |x|^p, 0 for x = 0.
inline float fm_spow(float x, float p)
{
    if (x > 0.0f) return std::pow(x, p);
    if (x < 0.0f) return -std::pow(-x, p);
    return 0.0f;
}
// -1 below zero, +1 otherwise (zero counts as positive).
inline float fm_sgn(float v)
{
    return v < 0.0f ? -1.0f : 1.0f;
}
// One step of a first-order lag of rate k (1/s) over the sub-step period.
inline float fm_lag(float old, float target, float k)
{
    const float kt = k * mnw.prd_FM;
    return (1.0f - kt) * old + kt * target;
}

// ---------------------------------------------------------------------------
// Propellers and rotors: what one do_a_prop call shares between its steps
// (fm_prop.cpp runs them; fm_rotor.cpp and fm_wash.cpp hold the rotor head
// and the inflow)
// ---------------------------------------------------------------------------
struct prop_call {
    int en;
    int apply_cyclic_def, apply_disc_tilt, steer_disc, cw;
    float prop_dir;
    float cs, ss, cv, sv;       // side and vertical cant
    float xd[3], yd[3], zd[3];  // disc axes in body axes
    float Vx, Vy, Vz;           // geometric hub inflow, disc axes, m/s
    float k;                    // share of cyclic and disc-tilt authority
    // moments of the element forces: about the hub in disc axes, at the hub
    // about the CG, and of their shaft part at each element about the CG
    float L_PRP_on_HUB_prp_coord, M_PRP_on_HUB_prp_coord, N_PRP_on_HUB_prp_coord;
    float L_HUB_on_COG_acf_coord, M_HUB_on_COG_acf_coord, N_HUB_on_COG_acf_coord;
    float L_PRP_on_COG_acf_coord, M_PRP_on_COG_acf_coord, N_PRP_on_COG_acf_coord;
};

// The rotating inertia of thrust point en, kg m^2, never below 0.01.
float prop_inertia(int en);

// Cyclic commands and blade angles of a steerable rotor, before its elements.
void rotor_cyclic_setup(prop_call& c);
// Where the force of blade position bld at radius r acts (disc axes): a
// steerable disc answers a quarter turn later.
void rotor_point_of_application(const prop_call& c, int bld, float r, float* px, float* py);
// Disc tilt, mast bumping, hinge offset and the blade forces at the hub.
void rotor_head(prop_call& c);
// Blade coning of rotors; 0 on every other point.
void rotor_coning(int en);

// ---------------------------------------------------------------------------
// One-cycle dump (log stream cyc)
// ---------------------------------------------------------------------------
// The predicted air data shown in the header, deg and rad/s.
struct fm_prediction {
    float A_use, B_use, P_use, Q_use, R_use;
};

// Dump text pieces: a bar of 100 marks, a title line, a number of width w
// with p decimals (the precision stays), and label + number + unit.
void cyc_marks(int n);
void cyc_bar();
void cyc_title(const char* title);
void cyc_num(double v, int w, int p);
void cyc_line(const char* label, double v, int w, int p, const char* unit);

void FM_dump_header(const fm_prediction& pr);
void FM_dump_rocket(int e);
void FM_dump_mass(const char* comment, float m);
void FM_dump_grand_totals();
// The stability-derivative report for the tests set to 1, with the
// reference geometry and coefficients of this sub-step.
void FM_dump_stability(float S_ref, float C_ref, float B_ref);

// ---- dump lines and carried state of the ground, water and line blocks
// Three marks, the title, `marks_after` marks and a line end.
void FM_cyc_title(const char* title, int marks_after);
// The label, the value in w characters with p decimals, the unit text.
void FM_cyc_line(const char* label, double v, int w, int p, const char* unit);
// n marks.
void FM_cyc_marks(int n);
void FM_reset_contact_state();
// The load the airframe bore against the ground in the last sub-step, N: its
// bodies' contact points and the legs not down and locked (not the wing tips).
float FM_ground_airframe_load();
// The speed along the ground's normal at the contacts of the last sub-step,
// m/s (negative into the ground; the most negative of them, 0 without one):
// a sink onto a slope is measured across the slope.
float FM_ground_sink_into();
void FM_reset_lines_state();
