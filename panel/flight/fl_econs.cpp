// The engine levers and the single handles: throttles with their reverse
// gate, propeller, mixture, carburettor heat and cowl-flap levers with the
// centre column that moves a whole family, speed brakes, sweep, thrust
// vector with its range, collective, displacement and incidence.
#include "panel/flight/flight_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/instruments/instruments.h"
#include "records/rec_msc.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

#include <GL/gl.h>

#include <cmath>

namespace {

int fl_engines() { return intlim(veh[0].num_engines, 0, FLT_ENGINES); }

// The panel x of the centre column of the family of `code`; 0 for the
// single handles.
float fl_family_centre(int code)
{
    switch (code) {
    case 47:
    case 48: return stg.thro_x_ctr;
    case 49:
    case 50: return stg.prop_x_ctr;
    case 51:
    case 52: return stg.mixt_x_ctr;
    case 53:
    case 54: return stg.heat_x_ctr;
    case 55: return stg.cowl_x_ctr;
    default: return 0.0f;
    }
}

// The family's centre column is held this frame: every lever of the family
// follows the pointer.
bool fl_centre_grabbed(int code, float y1, float y2)
{
    const float c = fl_family_centre(code);
    if (!std::isfinite(c) || std::fabs(c) > 1.0e7f) return false;
    const int centerx = (int)c;
    if (centerx <= 0) return false;
    // the column stands at its panel x for every lever of the family, scaled
    // or not: its offset from this slot is in panel pixels, its width scales
    const float s = ins_size;
    const int slot = ins_index;
    const float off = (slot >= 0 && slot < VEH_INS) ? (float)centerx - veh[0].ins_x[slot] : 0.0f;
    const float x1 = off - 15.0f * s;
    const float x2 = off + 15.0f * s;
    if (msc.show_hotspots)
        OGL_framerect(52, 0.5f, x1, (y1 - 10.0f) * s, x2 - x1, (y2 - y1 + 20.0f) * s);
    if (mnw.menu_up != -1) return false;
    const float dx = mnw.mx - mnw.win_x;
    const float dy = mnw.my - mnw.win_y;
    const bool in = x1 <= dx && dx <= x2 && (y1 - 10.0f) * s <= dy && dy <= (y2 + 10.0f) * s;
    if (!in) return false;
    mnw.cursor_type = 11;
    return panel_input_pass && mnw.now_dragging;
}

// The lever position of the automatic-rpm single lever, from its propeller
// request: up to the lever k at which the throttle is full the speed runs
// from idle to open, above it from open to fire.
float fl_auto_rpm_handle(float rsc)
{
    const veh_struct& v = veh[0];
    const float idle = v.auto_omega_idle, open = v.auto_omega_open, fire = v.auto_omega_fire;
    const float span = (fire - idle > 1.0f) ? fire - idle : 1.0f;
    const float k = (open - idle) / span;
    if (rsc < open) {
        if (idle == open) return k * 0.5f;
        return fltlim((rsc - idle) * k / (open - idle), fltmin2(0.0f, k), fltmax2(0.0f, k));
    }
    if (fire == open) return (k + 1.0f) * 0.5f;
    return fltlim(1.0f + (rsc - fire) * (k - 1.0f) / (open - fire), fltmin2(k, 1.0f), fltmax2(k, 1.0f));
}

void fl_throttle(int code, int e, float y1, float y2, bool graball)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int n = fl_engines();

    const bool in_box = in_ins_box(-15.0f, y1, 15.0f, y2);
    if (in_box) mnw.cursor_type = 11;
    const int dragging = ((in_box && mnw.now_dragging && panel_input_pass) || graball) ? 1 : 0;

    const float s = ins_size;
    const float h = (s != 0.0f) ? (mnw.my - mnw.win_y) / s : 0.0f;
    const float mouse_ratio = (y1 != y2) ? fltlim((h - y1) / (y2 - y1), 0.0f, 1.0f) : 0.5f;

    float handle_ratio;
    if (!(v.auto_rpm_EQ && v.prop_type[e] == 1)) {
        const int old_mode = f.CONT_prop_mode[e];
        handle_ratio = set_thro_prop(mouse_ratio, e, dragging);
        handle_ratio = fl_reverse_gate(e, old_mode, handle_ratio);
    } else {
        if (dragging) {
            float thro_01 = 0.0f, prop_01 = 0.0f;
            auto_set_thro_prop(mouse_ratio, &thro_01, &prop_01);
            f.CONT_thro_ref[e] = v.throt_max_FWD * thro_01;
            f.CONT_prop_rsc[e] = v.RSC_mingreen_PROP + prop_01 * (v.RSC_redline_PROP - v.RSC_mingreen_PROP);
        }
        handle_ratio = fl_auto_rpm_handle(f.CONT_prop_rsc[e]);
    }
    fl_throttles_follow(e, graball);
    if (graball && v.auto_rpm_EQ)
        for (int i = 0; i < n; i++) f.CONT_prop_rsc[i] = f.CONT_prop_rsc[e];
    // the handles of the first and last of several engines have shapes of
    // their own
    int han = 0;
    float num_hans = 1.0f;
    if (code == 48) {
        num_hans = 6.0f;
        han = (n > 1 && e == 0) ? 0 : (n > 1 && e == n - 1) ? 2
                                                            : 1;
    }
    float shown = handle_ratio;
    plot_eng_slider(0.0f, 1.0f, 0.0f, y2, y1, 0.0f, 0, &shown, han, num_hans);
}

// A range limit of the thrust vector as whole degrees: three digit cells
// with leading zeros blanked, a dash before a negative number.
void fl_vect_number(int t, float x0, float y, float val)
{
    const float w = ren.tex_dx_vis[t] * inv_num_NUM * ins_size;
    const float mag = std::fabs(val);
    const int n = std::isfinite(mag) ? (int)fltmin2(mag, 999.0f) : 0;
    if (val < 0.0f) NUM_plot_dig_INLOOP(x0 - w, y, NUM_dash, 0, t, 3.0f);
    int pow10 = 100;
    for (int p = 2; p >= 0; p--, pow10 /= 10) {
        const int dig = (n / pow10) % 10;
        const int cell = (dig == 0 && n < pow10 * 10) ? NUM_lead_zero : dig;
        NUM_plot_dig_INLOOP(x0 + (float)(2 - p) * w, y, cell, p, t, 3.0f);
    }
}

void fl_vect_range(float y3, float y4)
{
    const int t = ins_index + PANEL_OVERLAY_TEX + VEH_INS * 3;
    const float s = ins_size;
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                 OGL_DEPTH_WRITE_OFF);
    OGL_bind(t, 0);
    OGL_setcolorINDEX(4, 1.0f);
    const float x0 = (float)intround(mnw.win_x - 22.0f * s);
    glBegin(GL_QUADS);
    fl_vect_number(t, x0, (float)intround(mnw.win_y + y4 * s), veh[0].vect_min_disc);
    fl_vect_number(t, x0, (float)intround(mnw.win_y + y3 * s), veh[0].vect_max_disc);
    glEnd();
}

}  // namespace

void fl_speedbrake_limits()
{
    float& r = flt[0].sbrk_rqst;
    if (veh[0].num_engines >= 1) r = (float)intround(r * 2.0f) * 0.5f;
    r = fltlim(r, veh[0].sbrk_on_td_EQ ? -0.5f : 0.0f, 1.0f);
}

float fl_reverse_gate(int e, int old_mode, float handle_ratio)
{
    flt_struct& f = flt[0];
    // a quick press cannot leave the forward range; held past the repeat
    // delay the lever goes into beta and reverse
    if (old_mode == 1 && f.CONT_prop_mode[e] != 1 && !mnw.delay_dragging) {
        f.CONT_prop_mode[e] = 1;
        f.CONT_thro_ref[e] = 0.0f;
        return set_thro_prop(0.0f, e, 0);
    }
    return handle_ratio;
}

void fl_throttles_follow(int e, bool graball)
{
    flt_struct& f = flt[0];
    const int n = fl_engines();
    if (veh[0].vect_EQ)
        for (int i = 0; i < n; i++) f.CONT_thro_ref[i] = f.CONT_thro_ref[e];
    if (graball)
        for (int i = 0; i < n; i++) f.CONT_prop_mode[i] = f.CONT_prop_mode[e];
}

bool fl_collective_point(int i)
{
    const veh_struct& v = veh[0];
    return i >= 0 && i < intlim(v.num_thrustpoints, 0, FLT_ENGINES) && v.prop_type[i] == 3;
}

void update_econs(int en)
{
    const int code = ins_type;
    const int e = intlim(en, 0, FLT_ENGINES - 1);
    const float y1 = fl_cal(1), y2 = fl_cal(2), y3 = fl_cal(3), y4 = fl_cal(4);
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int graball = (code >= 47 && code <= 55 && fl_centre_grabbed(code, y1, y2)) ? 1 : 0;

    switch (code) {
    case 47:
    case 48: fl_throttle(code, e, y1, y2, graball != 0); break;
    case 49:
    case 50:
        plot_eng_slider(0.0f, v.RSC_redline_PROP, v.RSC_mingreen_PROP, y2, y1, 15.0f, graball,
                        &f.CONT_prop_rsc[e], 0, code == 49 ? 1.0f : 2.0f);
        break;
    case 51:
    case 52:
        plot_eng_slider(0.0f, 1.0f, 0.0f, y2, y1, 15.0f, graball, &f.CONT_mixt[e], 0,
                        code == 51 ? 1.0f : 2.0f);
        break;
    case 53:
    case 54:
        plot_eng_slider(0.0f, 0.0f, 1.0f, y2, y1, 15.0f, graball, &f.CONT_heat[e], 0,
                        code == 53 ? 1.0f : 2.0f);
        break;
    case 55: plot_eng_slider(0.0f, 0.0f, 1.0f, y2, y1, 15.0f, graball, &f.CONT_cowl[e], 0, 2.0f); break;
    case 56:
    case 57:
        plot_eng_slider(0.0f, -0.5f, 1.0f, y2, y1, 15.0f, 0, &f.sbrk_rqst, 0, 2.0f);
        fl_speedbrake_limits();
        break;
    case 58:
    case 59:
    case 458: {
        if (code == 59) fl_vect_range(y3, y4);
        const float ratio = (code == 59) ? f.vect_rat : f.swdi_rat;
        plot_ins_overlay(code == 458 ? 11.0f : 19.0f, y4 + ratio * (y3 - y4), 0.0f, 2, 3.0f, 0, 0, 1);
        plot_eng_slider(code == 458 ? -10.0f : -1.0f, 0.0f, 1.0f, y2, y1, 15.0f, 0,
                        code == 59 ? &f.vect_rqst : &f.swdi_rqst, 0, 3.0f);
        break;
    }
    case 60: {
        // one collective for every rotor, each within its own pitch range
        for (int i = 0; i < FLT_ENGINES; i++)
            if (fl_collective_point(i))
                plot_eng_slider(0.0f, v.min_pitch[i], v.max_pitch[i], y2, y1, 15.0f, 0,
                                &f.POINT_pitch_deg_ref[i], 0, 2.0f);
        break;
    }
    case 61: plot_eng_slider(0.0f, 1.0f, 0.0f, y2, y1, 15.0f, 0, &f.disp_rat, 0, 2.0f); break;
    default: break;
    }
}
