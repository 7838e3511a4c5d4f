// Glass-cockpit displays: what the panel and the rest of the program call.
#pragma once

#include <string>
#include <string_view>

#include "records/rec_nav.h"

// Calibration numbers per instrument type 0 ... 612: rows 1 to 4 of the
// type's calibration file give the pairs 1-2, 3-4, 5-6 and 7-8 (0 when the
// type has no file). Positions are instrument pixels from the slot origin
// before the slot's scale, angles degrees clockwise.
extern float cus_dat_1[613], cus_dat_2[613], cus_dat_3[613], cus_dat_4[613];
extern float cus_dat_5[613], cus_dat_6[613], cus_dat_7[613], cus_dat_8[613];

// Opens calibration file C_sub_path ("cockpit:...:name.txt") on the current
// input stream, the user aircraft's own copy before the bundled one, and
// stands behind its three header lines; 0 when no copy of version 750 opens.
int open_ins_file(const std::string& C_sub_path);
// Reads the tape, horizon and instrument calibration specifications.
void init_tapes_specs();
// Rows 1 ... lines (1 ... 4) of type en's calibration file into its entries.
void init_cus_specs(int en, const std::string& C_sub_path, int lines);

// Tape tables, per tape 0 ... 20 and row 0 ... 1: two texel rows t_bot,
// t_top of the tape's texture and the values v_bot, v_top they show; the
// altimeter's barometric tape (6) has two rows, each with the x of its
// window in misc1_tape. The horizons' tapes (7 ... 20) give the card's
// texels per degree of pitch.
inline constexpr int GLASS_TAPES = 21;
inline constexpr int GLASS_SCROLLS = 15;
inline constexpr int GLASS_SCROLL_COLS = 13;
extern float t_bot_tape[GLASS_TAPES][2], t_top_tape[GLASS_TAPES][2];
extern float v_bot_tape[GLASS_TAPES][2], v_top_tape[GLASS_TAPES][2], misc1_tape[GLASS_TAPES][2];
// Counter tables, per counter 0 ... 14 and digit column 0 ... 12: the
// column's texel x span and the texel rows of the ends of its 14-cell strip
// (drum positions -1.5 ... 12.5). The altimeters' counters (0 ... 5) hold
// three blocks of four columns (altitude, millibars, inches) and counter 5 a
// thirteenth, the combined instrument's airspeed tape.
extern float s_lft_scroll[GLASS_SCROLLS][GLASS_SCROLL_COLS], s_rgt_scroll[GLASS_SCROLLS][GLASS_SCROLL_COLS];
extern float t_bot_scroll[GLASS_SCROLLS][GLASS_SCROLL_COLS], t_top_scroll[GLASS_SCROLLS][GLASS_SCROLL_COLS];
// The moving scales of counters 10 ... 13: tick step, major-tick and label
// moduli, pixels per unit.
extern float sma_tic_scroll[GLASS_SCROLLS], scale_scroll[GLASS_SCROLLS];
extern int big_tic_scroll[GLASS_SCROLLS], num_mod_scroll[GLASS_SCROLLS];
// The bundled files these tables are read from (colon paths below the
// bitmap folder), and each counter's count of digit columns.
struct glass_counter_file {
    const char* path;
    int columns;
};
extern const char* const glass_tape_files[GLASS_TAPES];
extern const glass_counter_file glass_counter_files[GLASS_SCROLLS];

// A see-through moving scale of digit-strip ticks and numbers sliding past
// y_ctr along its axis (dir 0 horizontal with labels wrapped into 0 ... 360,
// 1 vertical never below 0, 2 vertical with negatives), with the speed
// bands and bugs of the speed tapes and the ground and altitude marks of the
// altitude tapes.
void plot_clear_tape(float x_num, float x_tic, float y_ctr, float y_siz, float input, int dig,
                     float sma_tic_mod, int big_tic_mod, int num_mod, float pix_per_unit, int dir,
                     int num_digits);
// Rolling digit drums showing |val| at (x, y) of the current slot, with mask
// frame mask_num of num_masks (none when negative); lit: the instrument light.
void plot_solid_0_10_vert(float x, float y, float val, int num_dig, int mask_num, int num_masks,
                          int lit);
// The current slot's vertical moving tape for val at (x, y) with its mask.
void plot_solid_tape_vert(float x, float y, float val, int mask_num, int num_masks);
// The current slot's horizontal moving tape (the compass card).
void plot_solid_tape_horz(float x, float y, float val, int mask_num, int num_masks, int lit);

// The laws the plotters draw by. The texel row of a vertical tape's window
// centre for val (row 0 ... 1 of tape 0 ... 20); the texel column of a
// compass card's window centre on a card `width` texels wide; the six drums
// d[0] (units) ... d[5] of |val| as drum positions -1 ... 12 (a zero below a
// turned drum at 10, the cell after 9); the first counter column an
// instrument's drums at (x, y) use.
float glass_tape_centre(int tape, int row, float val);
float glass_card_centre(int type, float width, float val);
void glass_drum_digits(float val, float d[6]);
int glass_drum_block(int type, float x, float y);

// ---------------------------------------------------------------------------
// Glass HSI, airspeed trend and EFIS elements
// ---------------------------------------------------------------------------

// The glass HSI of the current slot: a heading tape (167, 558) or a compass
// rose, full (169) or as a clipped arc (168, 557, which move the slot origin
// to the rose centre for the rest of the slot).
void update_glass_HSI();
// The airspeed trend bar of the current slot (445, 561).
void update_glass_ASI_trend();

// The laws these draw by, in degrees, knots and seconds.
// The receiver slot an HSI source selects: 2 the GPS (slot 4), 1 NAV 2,
// anything else NAV 1.
int glass_hsi_slot(int hsi_sel);
// An angle brought into -180 ... 180.
float glass_wrap180(float a);
// A direction brought into 0 ... 360 (exactly 360 stays 360).
float glass_wrap360(float a);
// One step of the trend filter: the rate of change of indicated airspeed
// v_ind at time t (kept from the last call when within 1 ms of it), smoothed
// over 0.1 s with frame period prd and faded below 1 m/s of speed v; returns
// the smoothed rate, kt/s.
float glass_trend_step(float v_ind, float t, float prd, float v);
// The filter's memory cleared: its next step takes its first sample and
// shows no rate, so a new flight's trend never starts from the speed the
// last one ended at.
void glass_trend_reset();
// The trend bar's length in instrument pixels for smoothed rate accel.
float glass_trend_length(float accel);

// The wind arrow's turn: 180 plus the wind's direction relative to the true
// heading, faded in over the first 1 m/s of airspeed av.
float glass_wind_arrow(float wind_dir_true, float psi, float av);
// Arrival time of day of a waypoint dist_nm ahead at speed_kts from time of
// day zulu (s), as hours 0 ... 24 and minutes; no distance arrives now, no
// speed in 999 hours.
void glass_eta(float dist_nm, float speed_kts, float zulu, int* hh, int* mm);
// A vertical speed rounded to whole `step` ft/min, half away from zero.
float glass_round_to(float v, float step);

// ---------------------------------------------------------------------------
// Primary and multifunction displays
// ---------------------------------------------------------------------------

// The range step of the primary display in nm (2 ... 200; 1 for no step).
float glass_pfd_range_nm(int sel);
// The vertical-speed needle's turn (degrees) for v ft/min.
float glass_pfd_vs_angle(float v);
// A time to go in minutes as h:mm:ss.
std::string glass_pfd_hms(float minutes);
// One source of the primary display: name, receiver slot, identifier text,
// and what it copies of its receiver (all 0 for an empty entry).
struct glass_pfd_src {
    const char* name;
    int r, type, freq, ntf;
    float obs, brg, dist, time;
    char id[NAV_ID_DIM];
};
void glass_pfd_source(int code, glass_pfd_src* s);

// ---------------------------------------------------------------------------
// Head-up display
// ---------------------------------------------------------------------------

// The deployed share of the combiner glass, 0 stowed ... 1 down; moved by
// every HUD_reg_plot call toward the HUD switch.
extern float HUD_deploy_rat;
// The screen offset (interface units) of a direction a degrees from the
// view axis, the angle held within +-89 degrees.
float glass_hud_offset(float a);
// `text` on the current slot's digit strip from (dx, dy), one cell a
// character in row 0 of `rows` (the HUD's heading ticks).
void NUM_plot_chars(float dx, float dy, std::string_view text, int rows);

// ---------------------------------------------------------------------------
// Synthetic-terrain and camera pictures
// ---------------------------------------------------------------------------

// The part of the region grid ahead of a viewer in cell (ir, jr) at whole
// metres (xr, zr), heading psi (degrees, 0 north; 315 and above, and what
// is no heading, count as north): dis metres ahead and to both sides, two
// cells and no metres behind. The cell window i1 ... i2, j1 ... j2 is held
// to the grid, the world bounds x1 ... x2, z1 ... z2 are not.
void HUD_view_dims(int ir, int jr, int xr, int zr, int* i1, int* j1, int* i2, int* j2, float* x1, float* z1,
                   float* x2, float* z2, float psi, float dis);
// The weapon slot the bomb camera follows: the last bomb (type 14 or 21)
// released and flying, else the last one carried; -1 for none.
int glass_hits_bomb();
// The picture's visibility in metres for display type `type`: 7 nm for the
// synthetic terrain, the weather's within 0 ... 7 nm for the cameras; never
// under 2 m.
float glass_hits_visibility(int type);
// How often the runway texture repeats along a runway: its length over its
// width, truncated, at least once.
int glass_hits_runway_repeat(float len, float width);

// What a synthetic-terrain picture shows and how.
struct hits_scene {
    float eye[3];              // world metres
    float phi, the, psi;       // the viewer's roll, pitch and heading, degrees
    int i1, j1, i2, j2;        // the region grid's cells drawn
    float sky_a, sky_c;        // the sky tube's reach and its second profile coordinate
    float sky[3];              // sky and fog colour
    float light[4];            // the sun's ambient and diffuse colour
    float fog_start, fog_end;  // metres
};
// The sky, then the terrain of the grid window lit by the fixed sun and
// fogged, into the perspective viewport the caller has set with the
// modelview reset; leaves the viewer's camera current.
void glass_hits_picture(const hits_scene& sc);
// A drag on the bomb-steering handle (centre 0, -62 slot units, 15 either
// way, unscaled) steers weapon w: 9 units off the centre is full
// deflection; outside it the last deflection stays.
struct wpn_struct;
void glass_hits_steer(wpn_struct& w);

// ---------------------------------------------------------------------------
// ECAM
// ---------------------------------------------------------------------------

// The rotorcraft screen's most urgent warning (1 ... 5, 0 none) for the
// rotor's flapping angle (degrees) and the user aircraft's state, none while
// stg.warning_suppress_timeout has not passed; and its spoken phrase.
int glass_rotor_warning(float flapping);
const char* glass_rotor_phrase(int warning);
// One row of a rotorcraft page: caption, value, digits and decimals.
struct glass_rotor_row {
    const char* label;
    float value;
    int digits, decimals;
};
// The rows of rotorcraft page `page` (0-4) of the user aircraft into `rows`
// (nine at most); how many (0 for no such page). The screens differ only in
// page 0's oil-pressure row, the anemometer's unit and page 4's caption of
// the manifold pressure, which the caller gives.
int glass_rotor_rows(int page, float flapping, float oil_pressure, float airspeed, const char* page4_mpr_label,
                     glass_rotor_row rows[9]);
// The rotor's flapping angle (degrees) of the user aircraft.
float glass_rotor_flapping();

// ---------------------------------------------------------------------------
// Approach gates over the scene
// ---------------------------------------------------------------------------

// One approach gate d metres before a runway end e (x, y, z, world metres)
// for an aircraft flying true heading h1 (degrees): its two posts' tops and
// feet, left post first (a, b); open at the top.
struct hoops_gate {
    float a_top[3], a_bot[3], b_top[3], b_bot[3];
};
void hoops_gate_at(const float e[3], float h1, float d, hoops_gate* g);
// The share of full brightness of the gate d metres out: 0.5 at the end,
// fading to nothing at 3 nm.
float hoops_gate_alpha(float d);
// The gates of one runway end (15 at most, from 0.1 nm out every 0.2 nm to
// 2.9 nm) into g and their distances into d; none when the end is 6 nm or
// more from the eye (x, z). How many.
inline constexpr int HOOPS_GATES = 15;
int hoops_end_gates(const float e[3], float h1, float eye_x, float eye_z, hoops_gate g[HOOPS_GATES],
                    float d[HOOPS_GATES]);

// ---------------------------------------------------------------------------
// Orbiter entry displays
// ---------------------------------------------------------------------------

// The nominal entry profile, point 0 the farthest from the landing site:
// distance to go (nm), relative velocity (ft/s), altitude (ft) and energy
// height (ft, velocity squared over 64.23 plus altitude).
inline constexpr int ORB_PROFILE_PTS = 8;
extern const float nomin_dis[ORB_PROFILE_PTS], nomin_vel[ORB_PROFILE_PTS], nomin_alt[ORB_PROFILE_PTS];
extern const float nomin_enr[ORB_PROFILE_PTS];
// The vertical display's page (0 ... 6), the aircraft's height above the
// destination, relative velocity and energy height (ft, ft/s, ft), as its
// last drawn frame left them; the distance to go along the approach (nm)
// as the horizontal display last wrote it (0 until it draws).
extern int EFIS_mode;
extern float alt_ft, vel_fs, enr_ft, dis_nm;

// The aircraft's height above the GPS destination (an index inside the
// airport list), its velocity and energy height (ft, ft/s, ft).
void orb_energy_state(float* alt, float* vel, float* enr);

// The page for a distance to go: the last profile point the distance is
// short of, from point 1 to 6; 0 at and beyond 1100 nm (and for no number).
int orb_page(float dis);
// The x offset (display pixels) of distance d on page `page`: the page's
// near point at -47, its far point at 91, the near part widened by a power
// law; short of the near point the law is mirrored, so every distance has a
// place.
float orb_page_x(int page, float d);
// The same on the current page EFIS_mode.
float TAEM_disX(float d);
// The profile table of a page's vertical quantity (velocity, energy or
// altitude) and the aircraft's value of it.
const float* orb_page_table(int page);
float orb_page_value(int page);
// The y offset of value q of a page's quantity: the near point at -78, the
// far one at 78, continued linearly beyond them.
float orb_page_y(int page, float q);
// The ends of page `page`'s nominal line (display pixels): its near
// profile point (x1, y1) and its far one (x2, y2).
void orb_nominal_ends(int page, float* x1, float* y1, float* x2, float* y2);
// The nominal line's height at x (display pixels), the nominal value there
// (velocity on pages 0 ... 2, energy from 3 on) and the aircraft's value
// over it (a nominal of 1 or less counts as 1).
struct orb_nominal {
    float y, value, ratio;
};
orb_nominal orb_nominal_at(int page, float x, float aircraft_value);
// The page's trail interval (s; 0: no trail, pages 5 and 6).
float orb_trail_interval(int page);
// The trail of six earlier places of the aircraft symbol: all set to (x, y)
// when a page with a trail differs from the one it was last drawn on, then
// one slot taken every interval of the page.
struct orb_trail {
    int page = 999;
    float last_time = 0.0f;
    float x[6] = {}, y[6] = {};
    int index = 0;
};
void orb_trail_step(orb_trail& t, int page, float x, float y);

// Entry cues. The bank the profile asks for (0 ... 80 degrees) at a profile
// ratio; the side (0 left, 2 right) after `side` at a destination bearing,
// turning right above 92 and back left below 88; the roll pointer's x for
// a commanded bank and the present bank phi.
float orb_bank_cmd(float ratio);
int orb_roll_side(int side, float bearing);
float orb_roll_pointer_x(float cmd, float phi);
// The dynamic pressure read-out (lb/ft^2) "dddd.d", the last four whole
// digits; the destination's angle off the nose as two digits ("00" ... "90")
// and its side word.
void orb_q_text(float q, char out[7]);
void orb_dest_text(float bearing, char out[3]);
const char* orb_dest_side(float bearing);
// The energy pointer's y for energy e above the nominal (ft; 100 ft a pixel
// below, 200 above, held within -4000 ... 8000 ft).
float orb_energy_y(float e);
// The nominal angle of attack (degrees) and deceleration (ft/s^2) at
// relative velocity v (ft/s).
float orb_nominal_alpha(float v);
float orb_nominal_decel(float v);

// A read-out of the primary display: cells of the digit strip with their
// column (-1 ... 3, cells of the strip's width from the field's start) and
// strip row; how many (at most 5). The last three digit places of
// |value| x 10^decimals, a zero above the first digit shown as the
// lead-zero cell, a period before one decimal, the dash left of the field
// when the value is negative.
struct orb_cell {
    int cell, col, row;
};
int orb_readout_cells(float value, int decimals, orb_cell out[5]);
// The primary display's read-out of `value` with the current tape's centre
// (win_x, win_y) as origin.
void plot_orb_readout(float value, int decimals);

// The horizontal display's approach: the runway threshold, the three fixes
// (1 the far side of the turn circle, 2 its back, 3 the final-approach
// point 7 nm out) and the circle's centre, world x and z relative to the
// aircraft, for a runway of true heading psi (radians) and half-length
// half_len about the reference point (px, pz) with the aircraft at (ax, az).
struct orb_approach {
    float td[2], fix[3][2], hac[2];
};
void orb_approach_points(double px, double pz, float psi, float half_len, double ax, double az, orb_approach* a);
// The fixes passed (flags[0 ... 2]) after this frame: within 1 nm of a fix
// passes it and those before it; flags are never cleared here.
void orb_pass_fixes(const orb_approach& a, int flags[3]);
// The next point to fly to (a fix not passed, else the threshold) and the
// distance to go through it and the remaining legs to the threshold (nm).
float orb_dis_to_go(const orb_approach& a, const int flags[3], float next[2]);
// Display pixels per metre for the approach turned into the heading frame
// (threshold, fix 3 and the circle's centre; x right, z negative ahead): the
// path within 115 pixels to either side and 250 ahead, never over 25 a nm.
float orb_horz_scale(const float td_r[2], const float fix3_r[2], const float hac_r[2]);
// The load factor read-out: one digit, the point and one decimal, a minus
// for a negative value that shows a digit.
void orb_gload_text(float g, char out[5]);
// The horizontal display's runway: the seventh of an airport's, or its
// last; -1 for none.
int orb_horz_runway(int runways);
// The approach's runway (also left in rwy_wrl) and its reference point
// (world x, z): the runway's centre for an airport destination, the
// navaid's place for a navaid; the runway always comes from the airport of
// the destination's number. Null, rwy_wrl untouched, when the destination
// or that airport is not in its list or the airport has no runway.
struct vec_rwy_struct;
const vec_rwy_struct* orb_horz_target(double* px, double* pz);
// One frame's step of the displacements (world x, z, m) the aircraft is to
// make in the next 20, 40 and 60 s at its present velocity and
// acceleration, each lagged by a second.
void orb_predict_step(float pred[3][2]);
// A world x, z vector turned heading up: x to the right of the nose, z
// negative ahead.
void orb_heading_up(const float p[2], float out[2]);

// The user aircraft's first three gear legs all up (below 0.01) or all
// down (above 0.99).
void glass_gear_state(bool* up, bool* down);

// The displays, each drawing the current panel slot.
void update_EFIS_element();
void update_HITS();
void update_ECAM_display();
void update_ECAM_mode();
void update_orb_prim();
void update_orb_horz();
void update_orb_vert();
void update_avidyne_PFD();
void update_avidyne_MFD();
