// The autopilot panel's selector knobs and read-outs: speed, heading,
// altitude and vertical-speed targets set by knob, kept on their step grid,
// and shown in digit cells or on rolling drums; the bank-limit ring around
// one heading knob.
#include "panel/flight/flight_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

#include <GL/gl.h>

#include <cmath>

namespace {

enum fl_target { TG_SPEED,
                 TG_HDG,
                 TG_ALT,
                 TG_VVI,
                 TG_NONE };

// The vertical-speed target stays within whole hundreds short of five
// digits, whoever wrote it, so that its read-outs never overflow.
constexpr float FL_VVI_LIM = 9900.0f;

float& fl_target_field(fl_target t)
{
    switch (t) {
    case TG_SPEED: return nav.asi_hold_kts_mac;
    case TG_HDG: return nav.hdg_hold_mag;
    case TG_ALT: return nav.alt_hold_ft_dial;
    default: return nav.vvi_hold_fpm;
    }
}

float fl_grid(fl_target t)
{
    switch (t) {
    case TG_SPEED: return nav.km_is_mach ? 0.01f : 1.0f;
    case TG_HDG: return 1.0f;
    default: return 100.0f;
    }
}

// The target brought back into its range: the heading wrapped, the others
// clamped.
float fl_limit(fl_target t, float v)
{
    switch (t) {
    case TG_SPEED: return fltlim(v, 0.0f, nav.km_is_mach ? 9.99f : 999.0f);
    case TG_HDG: return fltwrap(v, 0.0f, 360.0f);
    case TG_ALT: return fltlim(v, 0.0f, 99900.0f);
    default: return fltlim(v, -FL_VVI_LIM, FL_VVI_LIM);
    }
}

// A selector knob of half-size h at (cx, 0): a click steps, holding past the
// repeat delay turns at the rate, the upper-right half raises the target.
void fl_knob(fl_target t, float cx, float h)
{
    float click = 1.0f, rate = 30.0f;
    switch (t) {
    case TG_SPEED:
        click = nav.km_is_mach ? 0.01f : 1.0f;
        rate = nav.km_is_mach ? 0.1f : 50.0f;
        break;
    case TG_HDG: break;
    case TG_ALT:
        click = 100.0f;
        rate = 2000.0f;
        break;
    default:
        click = 100.0f;
        rate = 1000.0f;
        break;
    }
    float& v = fl_target_field(t);
    v = fl_limit(t, v + but_scroll(0, cx, 0.0f, h, click, rate, 1));
}

// Rounded to the grid, halves away from zero.
float fl_snap(float v, float step)
{
    const double q = (double)v / (double)step;
    return (float)(std::trunc(q + (q < 0.0 ? -0.5 : 0.5)) * (double)step);
}

void fl_snap_targets()
{
    nav.asi_hold_kts_mac = fl_snap(nav.asi_hold_kts_mac, fl_grid(TG_SPEED));
    nav.hdg_hold_mag = fl_snap(nav.hdg_hold_mag, 1.0f);
    nav.alt_hold_ft_dial = fl_snap(nav.alt_hold_ft_dial, 100.0f);
    nav.vvi_hold_fpm = fltlim(fl_snap(nav.vvi_hold_fpm, 100.0f), -FL_VVI_LIM, FL_VVI_LIM);
}

// The bank-limit ring of the heading knob that sits inside it: a press on
// its halves steps the limit once; a press on the inner knob leaves the ring
// out of that frame.
void fl_bank_ring()
{
    if (but_scroll(0, 0.0f, 0.0f, 10.0f, 1.0f, 0.0f, 0) != 0.0f) return;
    const float delta = but_scroll(0, 0.0f, 0.0f, 25.0f, 1.0f, 0.0f, 0);
    if (delta != 0.0f) nav.hdg_roll_mode = intlim(nav.hdg_roll_mode + (int)delta, 0, 6);
    plot_ins_overlay(0.0f, 0.0f, 0.0f, nav.hdg_roll_mode, 7.0f, 0, 0, 1);
}

// The digital read-out of a target from the slot's digit strip (overlay
// layer 4), one row per digit place, in one batch of quads.
void fl_digital(fl_target t, int is_efis)
{
    const float s = ins_size;
    float x_os = 0.0f, y_os = 1.0f;
    if (is_efis) {
        plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 1, 0, 1);
        x_os = 6.0f;
        y_os = 0.0f;
    }
    const int tex = ins_index + PANEL_OVERLAY_TEX + VEH_INS * 3;
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                 OGL_DEPTH_WRITE_OFF);
    OGL_bind(tex, 0);
    OGL_setcolorINDEX(42, 1.0f);

    const float target = fl_target_field(t);
    const bool mach = t == TG_SPEED && nav.km_is_mach;
    const int places = (t == TG_ALT) ? 5 : (t == TG_VVI) ? 4
                                                         : 3;
    const float k = (t == TG_ALT) ? 20.0f : (t == TG_VVI) ? 15.0f
                                                          : 10.0f;
    const float x0 = (float)intround((x_os - k) * s + mnw.win_x);
    const float y0 = (float)intround(y_os * s + mnw.win_y);
    const float w = ren.tex_dx_vis[tex] * inv_num_NUM * s;
    const float rows = (float)places;
    // the product is taken in single precision before it is cut: Mach 0.82
    // reads 82
    const float scaled = std::fabs(target) * (mach ? 100.0f : 1.0f);
    const int n = std::isfinite(scaled) ? (int)fltmin2(scaled, 99999.0f) : 0;

    glBegin(GL_QUADS);
    if (target < 0.0f) NUM_plot_dig_INLOOP(x0 - w, y0, NUM_dash, 0, tex, rows);
    float x = x0;
    int pow10 = 1;
    for (int p = 1; p < places; p++) pow10 *= 10;
    for (int p = places - 1; p >= 0; p--, pow10 /= 10) {
        if (mach && p == 1) {
            NUM_plot_dig_INLOOP(x, y0, NUM_period, 0, tex, rows);
            x += w;
        }
        const int dig = (n / pow10) % 10;
        const int cell = (dig == 0 && n < pow10 * 10) ? NUM_lead_zero : dig;
        NUM_plot_dig_INLOOP(x, y0, cell, p, tex, rows);
        x += w;
    }
    glEnd();
}

void fl_drums(int code)
{
    switch (code) {
    case 286: {
        const float v = nav.asi_hold_kts_mac;
        plot_solid_0_10_vert(0.0f, 0.0f, nav.km_is_mach ? v * 100.0f : v, 4, 0, 1, 0);
        break;
    }
    case 287: plot_solid_0_10_vert(0.0f, 0.0f, (float)intround(nav.hdg_hold_mag), 3, 0, 1, 0); break;
    case 288: plot_solid_0_10_vert(0.0f, 0.0f, nav.alt_hold_ft_dial * 0.01f, 3, 0, 1, 0); break;
    default: {  // 289: a negative rate shows on the thousands drum
        const float v = nav.vvi_hold_fpm;
        const float tens = std::trunc(std::fabs(v * 0.1f)) + (v < 0.0f ? 1000.0f : 0.0f);
        plot_solid_0_10_vert(0.0f, 0.0f, tens, 4, 0, 1, 0);
        break;
    }
    }
}

// The target a digital read-out (290-293 with its knob, 592-595 on a lit
// backing) shows; TG_NONE for other codes.
fl_target fl_digital_of(int code)
{
    if (code >= 290 && code <= 293) return (fl_target)(code - 290);
    if (code >= 592 && code <= 595) return (fl_target)(code - 592);
    return TG_NONE;
}

}  // namespace

float otto_target_limit(int t, float v) { return fl_limit(t >= TG_SPEED && t <= TG_VVI ? (fl_target)t : TG_VVI, v); }

void otto_snap_targets() { fl_snap_targets(); }

void fl_otto_knobs_and_readouts()
{
    const int code = ins_type;
    if (code == 495) fl_bank_ring();

    if (code == 282 || code == 494 || code == 290) fl_knob(TG_SPEED, code == 290 ? 26.0f : 0.0f, 15.0f);
    if (code == 283 || code == 291) fl_knob(TG_HDG, code == 291 ? 26.0f : 0.0f, 15.0f);
    if (code == 495) fl_knob(TG_HDG, 0.0f, 10.0f);
    if (code == 284 || code == 496 || code == 292) fl_knob(TG_ALT, code == 292 ? 26.0f : 0.0f, 15.0f);
    if (code == 285 || code == 497 || code == 293) fl_knob(TG_VVI, code == 293 ? 26.0f : 0.0f, 15.0f);
    // targets moved by a held knob land on the grid when the button is let
    // go; targets written elsewhere are put on it too
    if (!mnw.now_dragging) fl_snap_targets();

    const fl_target digital = fl_digital_of(code);
    if (digital != TG_NONE && stg.avionics != 0 && tot_volt_avail() > 0.1f)
        fl_digital(digital, code >= 592 ? 1 : 0);
    if (code >= 286 && code <= 289) fl_drums(code);
}
