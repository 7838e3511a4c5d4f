// Internals shared by the flight model's own files: the blocks the sub-step
// calls in its fixed order and the one-cycle dump's writers.
#pragma once

#include "flightmodel/flightmodel.h"

#include <cmath>

// ---------------------------------------------------------------------------
// Blocks of the sub-step (built by their own pieces of work)
// ---------------------------------------------------------------------------
// Thrust, vectoring and force of jet engine e.
void do_a_jet(int e);
// Thrust of rocket engine e, N.
float get_rocket_thrust(int e);
// Shaft dynamics and blade elements of every propeller, rotor and lift fan.
void do_all_props();

// The middle blocks, in the order the sub-step runs them.
// (the engine state and the battery balance: flightmodel.h)
void FM_lines();                  // tow or winch line and slung load
// (the wing elements, bodies and drag devices: flightmodel.h)
void FM_ground_contact();         // gear, contact points, floats, wire, catapult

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
// One step of a first-order lag of rate k (1/s) over the sub-step period.
inline float fm_lag(float old, float target, float k)
{
    const float kt = k * mnw.prd_FM;
    return (1.0f - kt) * old + kt * target;
}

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
void FM_reset_lines_state();
