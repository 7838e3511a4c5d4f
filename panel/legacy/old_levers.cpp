// Engine levers, the flap handle and its indicators, and the trim wheels and
// indicators of legacy panels. The reverse gate, the speed-brake stops, the
// collective's rotors, the flap detents and the trim moves are the current
// panel's; the travels, boxes, pieces and wheel turning are the legacy
// panel's own.
#include "panel/legacy/legacy.h"

#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/flight/flight.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"

namespace {

// A box in scaled slot pixels, outlined while the hot spots show, hit with
// its edges and never while a menu is open; x is compared with the pointer
// as it stands when absolute_x is set.
bool old_box(float x1, float y1, float x2, float y2, bool absolute_x = false)
{
    const float ox = absolute_x ? 0.0f : mnw.win_x;
    if (msc.show_hotspots)
        OGL_framerect(52, 0.5f, x1 + ox - mnw.win_x, y1, x2 - x1, y2 - y1);
    if (mnw.menu_up != -1) return false;
    const float dx = mnw.mx - ox, dy = mnw.my - mnw.win_y;
    return x1 <= dx && dx <= x2 && y1 <= dy && dy <= y2;
}

// The panel x of the grab-all box of the lever family of `code`, 0 for none.
int old_family_centre(int code)
{
    float c = 0.0f;
    switch (code) {
    case 47:
    case 48: c = stg.thro_x_ctr; break;
    case 49:
    case 50: c = stg.prop_x_ctr; break;
    case 51:
    case 52: c = stg.mixt_x_ctr; break;
    case 53:
    case 54: c = stg.heat_x_ctr; break;
    case 55: c = stg.cowl_x_ctr; break;
    default: return 0;
    }
    if (!std::isfinite(c) || std::fabs(c) > 1.0e7f) return 0;
    return (int)c;
}

void old_throttle(int en, float top, float bot, float w, int graball)
{
    flt_struct& f = flt[0];
    const float s = ins_size;
    const int old_mode = f.CONT_prop_mode[en];
    const bool in = old_box(-w * s, bot - 10.0f * s, w * s, top + 10.0f * s);
    if (in) mnw.cursor_type = 11;
    const int dragging = ((in && mnw.now_dragging && panel_input_pass) || graball) ? 1 : 0;
    const float mouse_ratio = interp(bot, 0.0f, top, 1.0f, mnw.my - mnw.win_y, 0);
    float handle_ratio = set_thro_prop(mouse_ratio, en, dragging);
    handle_ratio = fl_reverse_gate(en, old_mode, handle_ratio);
    OLD_plot_INS_handle(0.0f, fltlim(bot + handle_ratio * (top - bot), bot, top), 0);
    fl_throttles_follow(en, graball != 0);
}

}  // namespace

void OLD_update_econs(int en, float ins_dely)
{
    const int code = ins_type;
    const int e = intlim(en, 0, FLT_ENGINES - 1);
    const float s = ins_size;
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    float dely = ins_dely;
    float sdim = dely * s * 0.5f - 5.0f;
    float yos = 0.0f, w = 10.0f;
    if (code == 58 || code == 59 || code == 458) {
        // the actual position, drawn before the knob and not held in the travel
        const float top = sdim - 2.0f, bot = 12.0f - sdim;
        const float r = code == 59 ? f.vect_rat : f.swdi_rat;
        OLD_plot_INS_handle(code == 458 ? 11.0f : 19.0f, top + r * (bot - top), 1);
    }
    if (code == 47 || code == 49 || code == 51 || code == 53) {
        dely *= 0.5f;
        sdim = sdim * 0.5f - 2.5f;
        yos = -dely * s * 0.5f;
        w = 16.0f;
    }
    int graball = 0;
    const int centerx = old_family_centre(code);
    if (centerx > 0) {
        const float cx = (float)centerx;
        if (old_box(cx - w * s, yos - sdim - 10.0f * s, cx + w * s, yos + sdim + 10.0f * s, true)) {
            mnw.cursor_type = 11;
            graball = (mnw.now_dragging && panel_input_pass) ? 1 : 0;
        }
    }
    const float top = yos + sdim, bot = yos - sdim;
    switch (code) {
    case 47:
    case 48: old_throttle(e, top, bot, w, graball); break;
    case 49:
    case 50:
        OLD_plot_econ(v.RSC_redline_PROP, v.RSC_mingreen_PROP, &f.CONT_prop_rsc[e], top, bot, w, graball);
        break;
    case 51:
    case 52: OLD_plot_econ(1.0f, 0.0f, &f.CONT_mixt[e], top, bot, w, graball); break;
    case 53:
    case 54: OLD_plot_econ(0.0f, 1.0f, &f.CONT_heat[e], top, bot, w, graball); break;
    case 55: OLD_plot_econ(0.0f, 1.0f, &f.CONT_cowl[e], top, bot, w, graball); break;
    case 56:
    case 57:
        OLD_plot_econ(-0.5f, 1.0f, &f.sbrk_rqst, sdim - 8.0f, 28.0f - sdim, 10.0f, 0);
        fl_speedbrake_limits();
        break;
    case 58:
    case 458: OLD_plot_econ(0.0f, 1.0f, &f.swdi_rqst, sdim - 2.0f, 12.0f - sdim, 10.0f, 0); break;
    case 59: OLD_plot_econ(0.0f, 1.0f, &f.vect_rqst, sdim - 2.0f, 12.0f - sdim, 10.0f, 0); break;
    case 60:
        for (int i = 0; i < FLT_ENGINES; i++)
            if (fl_collective_point(i))
                OLD_plot_econ(v.min_pitch[i], v.max_pitch[i], &f.POINT_pitch_deg_ref[i], sdim, -sdim,
                              10.0f, 0);
        break;
    case 61: OLD_plot_econ(1.0f, 0.0f, &f.disp_rat, sdim, -sdim, 10.0f, 0); break;
    default: break;
    }
}

void OLD_update_flaps()
{
    const int code = ins_type;
    const float s = ins_size;
    flt_struct& f = flt[0];
    switch (code) {
    case 65: OLD_plot_INS_handle(0.0f, interp(0.0f, 30.0f * s, 1.0f, -26.0f * s, f.flap_rat, 1), 0); return;
    case 453: OLD_plot_INS_needle(0.0f, 0.0f, fl_round_angle(0.0f, 135.0f), 51); return;
    case 62:
    case 63:
    case 64: {
        const float sdim = 28.0f * s;
        if (OLD_but_mouse_region(-12.0f, -28.0f, 12.0f, 28.0f, 1))
            f.flap_rqst = interp(-sdim, 1.0f, sdim, 0.0f, mnw.my - mnw.win_y, 0);
        fl_snap_to_detent();
        OLD_plot_INS_handle(0.0f, interp(0.0f, sdim, 1.0f, -sdim, f.flap_rqst, 0), 0);
        return;
    }
    default: return;
    }
}

namespace {

// The turning of a trim wheel, kept for the run: a phase 0 ... 3 whose
// whole part picks the picture shown; the wheel has two, so the third
// phase shows the first again (a wheel never vanishes where it stops).
struct old_wheel {
    float phase_rot, del_rot, time_rot;
};
old_wheel old_wheels[4];

// One click's move of a trim before its rate multiplier: a fiftieth of the
// trim's whole travel, one pixel of its indicator's scale, so that a click
// moves the trim by a step the pilot sees and feels; holding the button
// moves it on at the steady rate.
float old_trim_click(int trim)
{
    const veh_struct& v = veh[0];
    switch (trim) {
    case 0: return 0.02f * (v.min_trim_elev + v.max_trim_elev);
    case 1: return 0.02f * (v.min_trim_rudd + v.max_trim_rudd);
    case 2: return 0.02f * (v.min_trim_ailn + v.max_trim_ailn);
    default: return 0.0f;  // the rotor trim moves at its own rate
    }
}

}  // namespace

void OLD_update_trims(int, int continuous_press)
{
    const int code = ins_type;
    if (code < 66 || code > 73) return;
    const int trim = (code - 66) / 2;
    const float s = ins_size;
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (code % 2 == 1) {
        float x = 0.0f, y = 0.0f;
        switch (code) {
        case 67: x = 7.0f, y = -fl_trim_share(f.elev_trim, v.max_trim_elev, v.min_trim_elev) * 25.0f * s; break;
        case 69: x = fl_trim_share(f.rudd_trim, v.max_trim_rudd, v.min_trim_rudd) * 15.0f * s, y = -6.0f; break;
        case 71: x = fl_trim_share(f.ailn_trim, v.max_trim_ailn, v.min_trim_ailn) * 15.0f * s, y = -6.0f; break;
        default: x = 6.0f, y = 20.0f - 40.0f * f.rotr_trim * s; break;
        }
        OLD_plot_INS_handle(x, y, 0);
        return;
    }
    old_wheel& wh = old_wheels[trim];
    if (panel_input_pass && mnw.totl_time < wh.time_rot)
        wh.phase_rot = fltwrap(wh.phase_rot + wh.del_rot, 0.0f, 3.0f);

    // above and below the centre for the elevator and rotor wheels, left and
    // right of it for the rudder and aileron wheels
    const bool vertical = trim == 0 || trim == 3;
    const int drag = mnw.delay_dragging;
    int dir = 0;
    if (vertical ? OLD_but_mouse_region(-10.0f, 5.0f, 10.0f, 25.0f, drag)
                 : OLD_but_mouse_region(-25.0f, -10.0f, -5.0f, 10.0f, drag))
        dir = -1;
    else if (vertical ? OLD_but_mouse_region(-10.0f, -25.0f, 10.0f, -5.0f, drag)
                      : OLD_but_mouse_region(5.0f, -10.0f, 25.0f, 10.0f, drag))
        dir = 1;
    if (dir != 0) {
        fl_trim_move(trim, dir, continuous_press ? 0.05f * mnw.prd_FM : old_trim_click(trim));
        wh.time_rot = mnw.totl_time + 0.5f;
        wh.del_rot = 5.0f * mnw.prd_FM * (float)(vertical ? -dir : dir);
    }
    OLD_plot_INS_handle(vertical ? -2.0f : 0.0f, vertical ? 0.0f : 2.0f, (int)wh.phase_rot % 2);
}
