// Internals of the radio navigation (fm_radio_*.cpp): the receivers, the
// world step's radio sections and the state they carry from frame to frame.
#pragma once

#include "flightmodel/flightmodel.h"
#include "flightmodel/radio/fm_geom3.h"

// Magnetic variation in degrees (positive west) on a 5-degree grid: row r is
// latitude -90 + 5 r, column c longitude -180 + 5 c.
constexpr int MAG_VAR_ROWS = 37;
constexpr int MAG_VAR_COLS = 73;
extern const float raw_mag_var[MAG_VAR_ROWS][MAG_VAR_COLS];


// Best station distance accepted so far this frame per slot and kind
// (squared degrees), and whether a localizer course was taken; the
// receiver section resets them before the receivers run.
extern float sqr_minrange_locvor[NAV_SLOTS];
extern float sqr_minrange_slo[NAV_SLOTS];
extern float sqr_minrange_dme[NAV_SLOTS];
extern float sqr_minrange_adf[NAV_SLOTS];
extern int got_any_course[NAV_SLOTS];
// The glide-slope alert is armed (one flag for both NAV receivers).
extern int in_the_pipe;
// Previous frame's DME distance per slot, nm.
extern float o_dme_dist[NAV_SLOTS];

// GPS leg: the values at the last leg start, and the leg's two ends.
extern int gps_o_type, gps_o_indx, gps_o_lat, gps_o_lon;
extern Point3 gps_src, gps_dst;

// Station search and needles of NAV slot 0, 1 or 5; ADF slot 2 or 3.
void handle_nav(int slot);
void handle_adf(int slot);

// Puts the carried radio state back to its program-start values.
void fm_radio_reset_state();
