// Panel gauges: the description an airspeed, vertical-speed or engine dial
// is drawn from, its automatic scale, and the laws behind the needles.
#pragma once

// What one needle gauge shows and how, built afresh for every draw.
struct gauge_desc {
    int type, en, side;
    int is_ecam, is_asi, is_vvi, is_mach, is_round;
    int lit_all;                   // self-lit electronic display, drawn only with avionics power
    int lit_scale;                 // the scale takes the instrument light
    int draw_scale;                // the gauge draws its own scale
    int cus_sel;                   // quantity, index of the aircraft's custom scales; -1 none
    float lo_val_ned, hi_val_ned;  // values at the ends of the needle's travel
    float lo_ang_ned, hi_ang_ned;  // degrees clockwise; on linear gauges pixel offsets
    float value;
    int dig_use, dec_use;         // read-out digits and how many are decimals
    float dig_scale, dig_offset;  // the read-out shows value * dig_scale + dig_offset
    float xc, yc;                 // needle pivot from the slot origin, unscaled
    float u;                      // airspeed unit: 1 knots, else statute miles per hour
};

// The description of the current slot's ins_type for engine en (side 1: the
// second half of a twin gauge). 0 when the gauge is not drawn now: an ECAM
// gauge off the engine page, an electronic one without avionics power.
int gauge_describe(gauge_desc* d, int en, int side);

// How an automatic scale is spaced.
struct gauge_scale {
    float lo_val_lab, hi_val_lab, lo_ang_lab, hi_ang_lab;
    float range;   // the span the spacing is chosen from
    float step;    // tick spacing
    float modnum;  // spacing of the numbered ticks
    float units;   // a number prints as value / units
};

// The scale of d on a number ring of radius num_rad (scaled pixels); moves
// the low end of d (and of its labels) onto a numbered tick.
void gauge_scale_spacing(gauge_desc* d, float num_rad, gauge_scale* s);
// The label of val: the whole number printed and whether a point stands
// before its last two digits.
int gauge_label(const gauge_scale& s, float val, int* hasdec);
// The tick spacing, numbered-tick spacing and number divisor of the first
// row of the spacing table whose span `range` reaches (step, modnum, units
// of s; the last row below them all).
void gauge_spacing_row(float range, gauge_scale* s);
// A numbered tick: val lies on a whole multiple of modnum.
bool gauge_is_label(float val, float modnum);
// Full-power fuel flow of engine en of the user aircraft, kg/s (0.001 for an
// engine type without one).
float gauge_full_ff(int en);
// Engine torque trq_nm in per cent of the aircraft's limit; an aircraft
// without a torque limit shows the torque itself.
float gauge_torque_pct(float trq_nm);

// The preset airspeed dials' needle angle (degrees) of speed v in the dial's
// unit; a code without a law is a fatal error.
float asi_to_ang(int type, float v);
// The user aircraft's Mmo as an indicated speed in knots at the local
// speed of sound and density, held within 0 ... Vne (a negative density
// ratio has no speed of its own: it reads 0). The airspeed dials' limit
// needle, current and legacy.
float gauge_mmo_kts();

// The digit-strip cells of an engine read-out of `value` with n digits, dec
// of them decimals, left to right (NUM_* cells for the point and blanks;
// a leading dash for a negative value); at most 8 cells.
int gauge_num_cells(float value, int n, int dec, int* cells);

// The square gauges' needle angle between lo_ang and hi_ang; midway when the
// two values are equal.
float gauge_sqr_angle(float val, float loval, float hival, float loang, float hiang);

// The synchroscope disc's angle, turned once a frame.
extern float gauge_sync_ang;

// The fuel ratio and custom scale entry (18 ... 21) the linear fuel gauge
// (347) of the square-gauge routine shows; its fuel routine sets them.
extern float crt_fuel_rat;
extern int crt_fuel_en;

// The gauge routines, each drawing the current panel slot (ins_index,
// ins_type, ins_size at mnw.win_x, win_y): the needle gauges of engine en
// (side 1 the second half of a twin gauge), the digital and square engine
// gauges, and the small gauges of the current ins_type.
void update_eng_asi(int en, int side);
void update_num_eng(int en);
void update_sqr_eng(int en);
void update_compass();
void update_Gmeter();
void update_suction();
void update_stall();
void update_AOA();
void update_engine_sync();
