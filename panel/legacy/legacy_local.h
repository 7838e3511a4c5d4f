// What the legacy panel's own files share: the instrument routines the loop
// hands its slots to, and the atlas pieces they draw with.
#pragma once

#include "panel/legacy/legacy.h"

#include <cmath>

// Whether the frame budget leaves legacy slot n undrawn (OLD_panel_budget).
bool old_slot_left_out(int n);

// Instrument routines; a command of -1 draws the current slot and handles
// its mouse regions.
void OLD_update_rocket(int p, int cmd, float dt);
void OLD_update_but_knots_mach(int auto_call);
void OLD_update_heading_bug();
void OLD_update_airspeed();
void OLD_update_AOA();
void OLD_update_arthoriz();
void OLD_update_altitude();
void OLD_update_DG_HSI();
void OLD_update_VVI();
void OLD_update_VOR_GS(int nav);
void OLD_update_RMI_ADF();
void OLD_update_radalt();
void OLD_update_totenergy();
void OLD_update_timer();
void OLD_update_thermo();
void OLD_update_cabin_press();
void OLD_update_water_quan();
void OLD_update_rad_audiopanel();
void OLD_update_navcomadf(int unit, int is_nav, int is_com, int is_adf, int flip);
void OLD_update_GPS(int input);
void OLD_update_DME();
void OLD_update_xpndr(int input);
void OLD_update_otto();
void OLD_update_stormscope();
void OLD_update_FMS();
void OLD_update_eng_asi(int type, float dx, float dy, int en, int mode);
void OLD_update_mini_eng(int en);
void OLD_update_fuel(int* fen);
void OLD_update_annunciator(int en);
void OLD_update_EFIS_element();
void OLD_update_EFIS_map();
void OLD_update_orb_prim();
void OLD_update_orb_horz();
void OLD_update_orb_vert();
void OLD_update_HITS(int display);
void OLD_update_EFIS_mode();
void OLD_update_ECAM_display();
void OLD_update_ECAM_mode();
void OLD_update_planet();

// The flight-director cues and the aircraft symbol inside an attitude
// indicator: style 0 the mechanical pieces, 1 the glass ones; gyro g; the
// bars rise `pitch_k` units a degree of pitch command; the symbol stands
// `symbol_y` units (unscaled) above the centre. Expects the caller's matrix
// translated to the slot origin on the stack and leaves one there again.
void OLD_update_flite_dir(int style, int g, float pitch_k, float symbol_y);
// Course pointer, deviation bar, TO/FROM arrow and glide slope over a card
// showing heading psi_mag, or the electronic localizer and glide-slope
// elements (173, 174). Another type is a fatal error.
void OLD_update_loc_gls(float psi_mag);

// v held within lo ... hi, NaN taken as lo: a value a plug-in left
// non-finite stays on the instrument's scale.
inline float old_hold(float v, float lo, float hi) { return v == v ? fltlim(v, lo, hi) : lo; }
// A value a plug-in left non-finite reads as 0.
inline float old_finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// The electronic elements show nothing without avionics power, or with
// their display failed.
// Pen rows from a flip-flop NAV or COM head's frequency in use down to its
// standby. The digits' ink is eight rows high and a decimal point two under
// its baseline with a clear row on either side: ten rows apart the point
// in use fell into the standby digits' top.
constexpr float OLD_STANDBY_STEP = 12.0f;

bool old_efis_powered();
// An inverter works: switched on and not failed.
bool old_inverter_ok();

// 1 when the map point (x, y) slot pixels shows on the map window (x1, y1)
// - (x2, y2), edges included; on every map but the small one (331) it must
// also lie strictly inside the quarter wedge opening upwards from the
// window's bottom edge at x = 0.
int OLD_in_efis(float x1, float y1, float x2, float y2, float x, float y);
// The synthetic view's head-up symbols: the runway outlines and approach
// gates in the view's own camera, and the flat tapes, read-outs and marks
// in the box (HUD_x1, HUD_y1) - (HUD_x2, HUD_y2) slot pixels. Nothing at a
// supply ratio of 0.1 or less.
void OLD_plot_cool_hud(int is_HITS);
void OLD_plot_nrml_hud(float HUD_x1, float HUD_y1, float HUD_x2, float HUD_y2, int is_HITS);

// A see-through tape.
void OLD_plot_clear_tape(int disp_color, int pointer_color, float x_num, float x_tic, float yctr,
                         float dely, float delyexc, float input, float step, int modnum,
                         float pix_per_unit, int dir, int colorcode, int font);
