// Legacy panel: what the rest of the program calls.
#pragma once

#include "panel/panel.h"

// The whole panel of an aircraft with legacy panel bitmaps; leaves ins_size 1.
void OLD_ins_loop();

// At the user aircraft's load: walks its legacy panel's slots in order and
// keeps each while the heavy routines' cost of the slots kept stays within
// a frame's budget; a slot that would pass it is not drawn, and one message
// names the file, the first slot left out and how many. A panel of the
// current kind leaves nothing out.
void OLD_panel_budget();
// What a slot of `code` at `scale` takes of a frame, in ms (0 for the
// routines too light to count), and the frame's budget for them.
float OLD_slot_cost_ms(int code, float scale);
float OLD_frame_budget_ms();

// The components of (a, b) turned by deg degrees: a cos - b sin, and
// a sin + b cos.
float rx3d(float a, float b, float deg);
float rz3d(float a, float b, float deg);

// ---------------------------------------------------------------------------
// The slot frame: atlases, hit tests, text start
// ---------------------------------------------------------------------------

// Texture slots of the legacy atlases; the lit pictures are used while the
// cockpit light is on and the texture resolution is 2 or more.
int near_tex();
int lin_tex();

// The hit tests of the current slot's boxes, as the current panel's.
inline int OLD_in_ins_box(float x1, float y1, float x2, float y2)
{
    return in_ins_box(x1, y1, x2, y2) ? 1 : 0;
}
inline int OLD_but_mouse_region(float x1, float y1, float x2, float y2, int constant_drag)
{
    return but_mouse_region(x1, y1, x2, y2, constant_drag) ? 1 : 0;
}
// The knob and rocker test of the current slot, as the current panel's.
inline float OLD_but_scroll(int but_typ, float x, float y, float s, float rate1, float rate2, int keep_going)
{
    return but_scroll(but_typ, x, y, s, rate1, rate2, keep_going);
}

// The pen of a text or number at (x, y) slot pixels: the slot origin added,
// rounded half away from zero, and lowered 2 pixels to the glyph's foot.
void OLD_text_start(float x, float y, float* px, float* py);

// ---------------------------------------------------------------------------
// Fonts (OLD_OGL_string and OLD_OGL_number: panel/panel.h)
// ---------------------------------------------------------------------------

// One glyph quad of character n in legacy charset `charset` (100, 101, 103,
// 109 ... 118; for 103 n is the glyph number) with its lower-left corner at
// (x, y) window pixels, into the caller's open quad batch with the charset's
// texture bound. Returns the advance. A charset without specs is a fatal
// alert.
int OLD_OGL_char(float x, float y, int n, int charset);
// The texture a legacy charset draws from, 0 for a charset without specs.
int OLD_charset_tex(int charset);

// ---------------------------------------------------------------------------
// Needles and solid tapes of the linear atlas
// ---------------------------------------------------------------------------

// Needle `kind` (0 ... 68; others draw nothing) pivoting at (x, y) slot
// pixels, turned `angle` degrees clockwise from straight up.
void OLD_plot_INS_needle(float x, float y, float angle, int kind);
// Solid tape `kind` (0 drum digit, 1 compass card, 2 heading strip; others
// draw nothing) with its window at (x, y) slot pixels, showing `val`.
void OLD_plot_solid_tape(int kind, float x, float y, float val);

// ---------------------------------------------------------------------------
// Handle pieces, drums, lever knobs, compass cards
// ---------------------------------------------------------------------------

// The upright handle picture of the handle kind in ins_type at `state`,
// centred at (x, y) slot pixels, unscaled (a kind or state without a
// picture draws nothing).
void OLD_plot_INS_handle(float x, float y, int state);
// `dig` rolling drum digits of `num` (with a minus sign when negative), the
// leftmost drum's left edge at x, centred on y (unscaled slot pixels).
void OLD_plot_solid_tape_group(float x, float y, float num, int dig);
// An engine-lever knob of the slot's kind at *val on a travel from top_trav
// (at top_setting) to bot_trav (at bot_setting), scaled slot pixels; a drag
// inside its box, half width w unscaled, or any drag with graball, writes
// *val. 1 when *val was written.
int OLD_plot_econ(float top_setting, float bot_setting, float* val, float top_trav,
                  float bot_trav, float w, int graball);
// A compass card of `style` (1 or 2 the atlas cards, 3 the compass rose,
// 4 the HSI rose) turned `angle` degrees about the slot origin; glass draws
// it undimmed. Returns its half size in slot pixels.
float OLD_plot_DG(float angle, int style, int glass);
// The needle angle of the round airspeed dial of slot type ins_type (74 to
// 79) at vel knots; another type is a fatal error.
float OLD_a_of_v(float vel);

// ---------------------------------------------------------------------------
// Switches, knobs, levers, flaps and trims; a command of -1 draws the
// current slot and handles its mouse regions.
// ---------------------------------------------------------------------------

void OLD_update_dashbool(int cmd, int en);
void OLD_update_rhe();
void OLD_update_econs(int en, float ins_dely);
void OLD_update_flaps();
void OLD_update_trims(int joy_button, int continuous_press);

// ---------------------------------------------------------------------------
// Module constants
// ---------------------------------------------------------------------------

// Layout codes of the legacy ECAM display.
inline constexpr int ECAM_rcplin = 193;
inline constexpr int ECAM_rcprnd = 194;
inline constexpr int ECAM_trblin = 195;
inline constexpr int ECAM_trbrnd = 196;
inline constexpr int ECAM_n1_lin = 197;
inline constexpr int ECAM_n1_rnd = 198;
inline constexpr int ECAM_eprlin = 199;
inline constexpr int ECAM_eprrnd = 200;
inline constexpr int ECAM_roclin = 201;
inline constexpr int ECAM_rocrnd = 202;
inline constexpr int ECAM_boeing = 203;
inline constexpr int ECAM_vambry_OLD = 204;
inline constexpr int ECAM_custom = 205;

// The orbiter's legacy displays: the distance to go the plan display left
// (nm, 0 until it draws), the page of the entry display, and the height
// above the destination, velocity and energy height it last worked out
// (ft, ft/s, ft). The profile and its pages are the current displays'.
extern float OLD_dis_nm;
extern int OLD_EFIS_mode;
extern float OLD_alt_ft, OLD_vel_fs, OLD_enr_ft;
// The x place (display units) of distance d nm on page OLD_EFIS_mode.
float OLD_TAEM_disX(float d);

// The indicated airspeed the airspeed trend saw last.
extern float old_v_ind;
