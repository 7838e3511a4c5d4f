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
// The track shown for heading psi and track trk at speed v (m/s): the
// heading at rest, the track from 1 m/s, between them a share v of the short
// way round; within 0 ... 360.
float glass_track_shown(float psi, float trk, float v);
// An angle brought into -180 ... 180.
float glass_wrap180(float a);
// A direction brought into 0 ... 360 (exactly 360 stays 360).
float glass_wrap360(float a);
// One step of the trend filter: the rate of change of indicated airspeed
// v_ind at time t (kept from the last call when within 1 ms of it), smoothed
// over 0.1 s with frame period prd and faded below 1 m/s of speed v; returns
// the smoothed rate, kt/s.
float glass_trend_step(float v_ind, float t, float prd, float v);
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
    float eye[3];                // world metres
    float phi, the, psi;         // the viewer's roll, pitch and heading, degrees
    int i1, j1, i2, j2;          // the region grid's cells drawn
    float sky_a, sky_c;          // the sky tube's reach and its second profile coordinate
    float sky[3];                // sky and fog colour
    float light[4];              // the sun's ambient and diffuse colour
    float fog_start, fog_end;    // metres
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
