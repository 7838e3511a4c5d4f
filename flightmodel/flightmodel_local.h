// Internals shared by the flight model's own files: the blocks the sub-step
// calls in its fixed order and the one-cycle dump's writers.
#pragma once

#include "flightmodel/flightmodel.h"

// ---------------------------------------------------------------------------
// Blocks of the sub-step (built by their own pieces of work)
// ---------------------------------------------------------------------------
// Brings engine e's state up to date; once_per_frame on sub-step 0 only.
void init_engine_specs(int e, int once_per_frame);
// Thrust, vectoring and force of jet engine e.
void do_a_jet(int e);
// Thrust of rocket engine e, N.
float get_rocket_thrust(int e);
// Shaft dynamics and blade elements of every propeller, rotor and lift fan.
void do_all_props();

// The middle blocks, in the order the sub-step runs them.
void FM_battery_balance();        // batteries and generators; no forces
void FM_lines();                  // tow or winch line and slung load
// (the wing elements, bodies and drag devices: flightmodel.h)
void FM_ground_contact();         // gear, contact points, floats, wire, catapult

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
