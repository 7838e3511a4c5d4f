// Flight controls of the panel: the rules the legacy panel's levers, flap
// handle and trims share with the current panel's.
#pragma once

#include "panel/panel.h"

// The flap request moved onto the nearest of the aircraft's detents (the
// earlier one on a tie), the detent count held within the table.
void fl_snap_to_detent();
// The round flap indicator's needle angle: flap ratios 0 ... 1 on angles
// y1 ... y2, or on the aircraft's own flap scale when it gives one; held
// between the two angles.
float fl_round_angle(float y1, float y2);

// Trims by index: 0 elevator, 1 rudder, 2 aileron, 3 rotor.
// Moves trim `trim` by one action `dir` (-1 or +1): the elevator, rudder and
// aileron trims by del times their rate, unlimited; the rotor trim at 0.2 a
// second within 0 ... 1.
void fl_trim_move(int trim, int dir, float del);
// A trim indicator's share of its travel: the trim over the limit of its
// side; a side whose limit is 0 leaves the indicator centred.
float fl_trim_share(float trim, float max, float min);

// The speed-brake request of a powered aircraft stopped at halves, within
// -0.5 (armed, where the aircraft arms for touchdown) or 0 ... 1.
void fl_speedbrake_limits();
// The throttle's reverse gate: a forward lever of engine e (mode old_mode
// before the drag) that left forward before the repeat delay goes back to
// forward idle. Returns the lever ratio to show.
float fl_reverse_gate(int e, int old_mode, float handle_ratio);
// After engine e's throttle moved: a thrust-vectoring aircraft's engines
// all take its throttle, and a grab of the whole family its mode.
void fl_throttles_follow(int e, bool graball);
// Thrust point i has a collective lever (a rotor).
bool fl_collective_point(int i);

// The autopilot panel's rules every autopilot panel keeps:
// key command n (10 ... 20) sent to the key dispatcher with the key bound to
// it, as its key would; an unbound command sends nothing;
void otto_key_command(int command);
// target t (0 speed, 1 heading, 2 altitude, 3 vertical speed) held in its
// range: knots 0 ... 999 or Mach 0 ... 9.99, the heading wrapped into
// 0 ... 360, the altitude 0 ... 99900 ft, the vertical speed within
// -9900 ... 9900 ft/min;
float otto_target_limit(int t, float v);
// the four targets put on their step grids (halves away from zero).
void otto_snap_targets();
