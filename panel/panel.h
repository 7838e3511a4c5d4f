// Instrument panel framework: what the rest of the program asks of it.
#pragma once

#include "platform/platform.h"
#include "flightmodel/flightmodel.h"

#include <string>
#include <string_view>

// The cockpit switches.
// The switches, buttons, selectors, gear handles and lights, starter keys
// and weapon selectors. type -1: the panel loop's current slot, worked by
// the mouse and drawn; else throws switch `type` as a command (as a click
// would, nothing drawn). en: the engine of a per-engine switch, or the gear
// part (67-72) of a gear light; 0 where the switch has none.
void update_dashbool(int type, int en);

// The switches update_dashbool: flightmodel/flightmodel.h; the electrical
// supply tot_volt_avail is the flight model's own.

// The knob or rheostat `type` centred on (x, y) slot pixels of the current
// slot: a click turns it one step, holding it past the repeat delay at its
// rate, the upper-right half up; the setting is kept in its range. The
// panel loop calls it for knob slots, the standard instruments for the
// knobs built into them.
void update_rhe(float x, float y, int type);
// The same knob turned by its own click step and rate, or by `click` and
// `rate` where these are 0 or more.
void update_rhe_steps(float x, float y, int type, float click, float rate);

// The moving map of the current slot (the EFIS maps and the
// multifunction display's), under the avionics power.
void update_EFIS_map();

// Moves the trim of trim command `code` (24, 26 elevator; 27, 28 rotor; 29,
// 31 rudder; 32, 34 aileron); held for a button or key that is kept down.
void update_trims(int code, int held);
// Fires attitude rocket `type` (380 ... 385) of aircraft p for `time` seconds.
void update_rocket(int p, int type, float time);
// The user aircraft's 2-D instrument panel with its mouse regions, in the
// 2-D projection.
void APPLICATION_update_panel();
// At the end of each rendered frame: stops the variometer's tones when no
// variometer was drawn in it (another view, another aircraft).
void panel_frame_done();
// The head-up-display element of panel slot `slot` of the user aircraft;
// nothing for a slot the panel loops leave out for its place.
void HUD_reg_plot(int slot);
// The head-up display's path-guidance hoops in the 3-D scene.
void HUD_HOOPS_plot();
// The same runway outlines and gates alone, for a display that draws its
// own terrain picture in its own view: no grid, no clip to the glass.
void HUD_HOOPS_runways();
// The legacy bitmap fonts: text and numbers in palette colour `color` with
// character set `charset` (as OGL_string and OGL_number; numbers may show
// their sign).
void OLD_OGL_string(int color, float x, float y, std::string_view text, float dx, int charset);
void OLD_OGL_number(int color, float x, float y, float value, int dig, int dec, int show_sign,
                    int charset);
// The same number with its point in a cell of its own on the digits' line,
// after `dig` whole places and before `dec` decimals (OLD_OGL_number sets
// its point under the digits, where a small one reads as none: "M=00019");
// rounded to the decimals, a minus only on digits other than 0.
void OLD_OGL_number_point(int color, float x, float y, float value, int dig, int dec, int show_sign, int charset);

// A slot position (panel pixels) that can be drawn at: finite and within
// what a whole pixel number holds. Slots placed elsewhere are passed over.
bool pan_placeable(float p);
// Month (1 ... 12) and day of the month of the year's day `day` (0 for
// 1 January), in the calendar months the shell counts its days by.
void clk_month_day(int day, int& month, int& dom);

// 1 while panel input may act: in the first panel pass of a frame, and
// outside the panel loop. Later renders of the same frame draw the panel
// again but take no clicks, holds or knob steps.
extern int panel_input_pass;
// Whether the last panel input pass took the click, panel_took_click:
// records/rec_mnw.h (set here, read by the joysticks' mouse-yoke toggle).

// ---------------------------------------------------------------------------
// Mouse regions of the current slot, in slot pixels from its origin, scaled
// by ins_size. Each outlines its box when the hot spots are shown.
// ---------------------------------------------------------------------------

// The mouse lies in the box (edges included) and no menu is open.
bool in_ins_box(float x1, float y1, float x2, float y2);
// The box is clicked this frame (constant_drag 0) or held (non-zero);
// hovering sets the button cursor (11 over the lever and flap handles).
bool but_mouse_region(float x1, float y1, float x2, float y2, int constant_drag);
// The step a knob or rocker of half-size s centred on (x, y) gives this
// frame: rate1 for a click, rate2 a second while held past the repeat delay
// (when keep_going allows); negative on the lower/left half. but_typ 0
// splits the box diagonally, 1 up and down, 2 left and right.
float but_scroll(int but_typ, float x, float y, float s, float rate1, float rate2, int keep_going);

// ---------------------------------------------------------------------------
// Overlays and needle angles
// ---------------------------------------------------------------------------

// Texture slot of overlay layer 1 of panel slot 0; layer k of slot i is
// PANEL_OVERLAY_TEX + 300 (k - 1) + i.
inline constexpr int PANEL_OVERLAY_TEX = 7942;

// Frame `val` of the `num_vals` frames of the current slot's overlay layer
// (1 ... 4), centred on (x, y) in slot pixels; turned clockwise by ang
// degrees when rotated, else placed on whole pixels. lit: the instrument
// light, else the unlit panel colour.
void plot_ins_overlay(float x, float y, float ang, int val, float num_vals, int lit, int rotated,
                      int layer);
// One message for the overlay pictures the instruments drew since the last
// call that were read in neither folder (each file named once a run); the
// frame driver calls it before a frame draws.
void panel_show_missing_pictures();
// The needle angle of val on a gauge reading lo_val_ned ... hi_val_ned over
// lo_ang_ned ... hi_ang_ned, unless the aircraft gives quantity cus_sel a
// non-linear scale of its own; gauges of odd engines turn the other way on
// a mirrored scale.
float val_to_ang(int cus_sel, float lo_val_ned, float lo_ang_ned, float hi_val_ned,
                 float hi_ang_ned, int en, float val);

// The heading stepped toward the track by `share` (0 ... 1) of their
// difference taken the short way round; not wrapped (a read-out that wraps
// it itself keeps 360 apart from 0).
float panel_track_step(float hdg, float trk, float share);
// The track an instrument shows at low speed: that step in 0 ... 360 (360
// itself shows as 0).
float panel_track_blend(float hdg, float trk, float share);
// The mechanical and glass HSIs' track: the heading at rest, the track from
// 1 m/s up, blended between.
float panel_track_shown(float hdg, float trk, float v_msc);

// ---------------------------------------------------------------------------
// Digit and text strips
// ---------------------------------------------------------------------------

inline constexpr int NUM_DIM = 16;  // cells of a digit strip
inline constexpr int TXT_DIM = 53;  // cells of a text strip
extern const float inv_num_NUM, inv_num_TEXT;

// Digit-strip cells beyond the digits 0 ... 9.
enum {
    NUM_period = 10,
    NUM_underscore = 11,
    NUM_dash = 12,
    NUM_colon = 13,
    NUM_lead_zero = 14,
    NUM_tick = 15
};

// One cell of the digit strip in texture slot en into the caller's open
// quad batch: x, y in window pixels (y 6 scaled pixels above the cell's
// bottom), row dig_from_right of num_rows.
void NUM_plot_dig_INLOOP(float x, float y, int input, int dig_from_right, int en, float num_rows);
// `input` from the current slot's text strip (layer 4; layer 3 on the
// orbiter display 188), pen at (x, y) slot pixels, strip row `row` of
// num_rows.
void TEXT_plot_string(float x, float y, std::string_view input, float row, float num_rows);

// A number read-out from the current slot's digit strip (layer 4, 16 cells a
// row, `rows` rows), its first cell at (dx, dy) slot pixels placed on whole
// pixels, in the instrument light. |value| times 10^decimals is truncated
// toward zero and shown in `digits` positions, the lowest ones (12345 in four
// positions shows 2345); a zero above the number's first digit shows the
// blank cell, so a value truncating to 0 shows blanks only; position p (0 the
// last) comes from row base_row + p; with decimals a period cell of its own
// goes before the last `decimals` positions; a negative value adds the dash
// cell one cell left of the first position, whatever it truncates to.
void NUM_plot_num(float dx, float dy, float value, int digits, int decimals, int base_row, int rows);
// The same read-out counted as the radio heads and HSIs count it: `dig`
// integer digits and `dec` decimals (NUM_plot_num with dig + dec positions).
void NUM_plot_number(float x, float y, float value, int dig, int dec, int first_row, int rows);
// `text` on the digit strip, row 0 of `rows`, one cell a character: digits,
// '.', '_', '-', ':', ' ' (blank), '|' (tick); any other character leaves its
// cell empty.
void NUM_plot_string(float x, float y, std::string_view text, int rows);
// The digit-strip cell of a character of NUM_plot_string, -1 for none.
int NUM_cell(unsigned char c);
// The fixed-width text of a number: |value| times 10^decimals truncated,
// `digits` positions with leading zeros (higher digits dropped), "." before
// the last `decimals`, a leading "-" when the value is negative and shows a
// digit other than 0.
std::string TEXT_format_num(float value, int digits, int decimals);
// That text on the current slot's text strip (TEXT_plot_string, row `row` of
// `rows`); a signed text starts one cell to the left so that its digits stand
// where an unsigned one's do.
void TEXT_plot_num(float dx, float dy, float value, int digits, int decimals, int row, int rows);
// The same counted in `dig` integer digits and `dec` decimals, on row 0 of 2.
void TEXT_plot_number(float x, float y, float value, int dig, int dec);

// ---- supplied from above ----------------------------------------------------
// What the panel calls in the subsystems above it: one table, filled once by
// the program at start-up with the routines that do the work (each declared
// in its own folder's header). An entry left empty does nothing.
struct panel_imports_struct {
    // The FMS flight plan in a file of the program's own dialog: 998 loads,
    // 999 saves (save_load_fms_plan, sim/files/).
    void (*save_load_fms_plan)(int opr);
};
extern panel_imports_struct panel_imports;
