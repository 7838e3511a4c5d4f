// Engine gauge presentations: needles, digit drums, bars with their
// read-outs, and the extra needles of the rotor gauges.
#include "panel/gauges/gauges_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "platform/hl_inscut.h"
#include "records/rec_render.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Draws the engine gauge that a gauge_desc describes. gauge_draw_engine turns the value into an
// angle and a scaled read-out number, draws a digit drum for the codes listed here, and then
// splits by shape. A bar goes to engine_draw_linear and ends there. A dial gets its needle, and
// the rotor gauges 322 and 323 get further needles for the engines or thrust points.
bool engine_has_drum(int c)
{
    switch (c) {
    case 301:
    case 302:
    case 303:
    case 304:
    case 305:
    case 306:
    case 307:
    case 462:
    case 540:
    case 541:
    case 542:
        return true;
    default: return c >= 196 && c <= 205;
    }
}

// A gyroplane's thrust point e is there and turning its rotor.
bool engine_point_works(int e)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    if (f.fail_stat[62 + e] == 6) return false;
    if (v.hide_prop_at_90_vect && f.vert_disc_cant_vector[e] >= 90.0f) return false;
    // Thrust points beyond the engine count have no engine type to test, so they pass once the two
    // checks above are met.
    if (e < v.num_engines) return en_is_prop(0, e) || v.engn_type[e] == 7;
    return true;
}

// The bar, fixed image and digital read-out of a linear gauge.
void engine_draw_linear(const gauge_desc* d, float ang_val, float dig_val)
{
    const float s = ins_size;
    const int t1 = ins_index + PANEL_OVERLAY_TEX;
    const int t3 = ins_index + PANEL_OVERLAY_TEX + VEH_INS * 2;

    // A texture that was not loaded has zero size; skipping it also avoids dividing by zero below.
    if (ren.tex_dx_tot[t1] > 0.0f && ren.tex_dy_tot[t1] > 0.0f) {
        const float hw = ren.tex_dx_vis[t1] * s * 0.5f;
        // The angles serve as heights here. On the standard -50 to 34 range a half-scale value
        // gives -8, so at size 1 the bar spans -50 to -8.
        const float y1 = d->lo_ang_ned * s;
        const float y2 = ang_val * s;
        const float sv = ren.tex_dx_vis[t1] / ren.tex_dx_tot[t1];
        const float tv = ren.tex_dy_vis[t1] / ren.tex_dy_tot[t1];
        // The whole visible image is stretched between the two heights; it is not cropped to the
        // value.
        OGL_2dquad(t1, d->lit_all ? 42 : 0, 1.0f, -hw, y1, 0.0f, 0.0f, -hw, y2, 0.0f, tv, hw, y2,
                   sv, tv, hw, y1, sv, 0.0f, 1, OGL_AL_BLEND);
    }
    plot_ins_overlay(0.0f, -8.0f, 0.0f, 0, 1.0f, d->lit_all, 0, 2);

    // the strip has a row for each place its picture is made for, cut so
    // whatever the read-out's digits; places beyond them are left out
    const int strip_rows = ins_cut_rows(d->type, 3, intlim(d->dig_use, 1, 6));
    const int dig = intlim(d->dig_use, 1, strip_rows);
    const int dec = intlim(d->dec_use, 0, 3);
    if (ren.tex_dx_tot[t3] <= 0.0f || ren.tex_dy_tot[t3] <= 0.0f) return;
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                 OGL_DEPTH_WRITE_OFF);
    OGL_bind(t3, 0);
    OGL_setcolorINDEX(42, 1.0f);
    // Fractions are cut off, so 87.9 shows 87, and negative or NaN values show 0. The upper limit
    // keeps the conversion within the range of an int.
    const int inum = dig_val > 0.0f ? (int)fltmin2(dig_val, 2.0e9f) : 0;
    // The decimal point takes a full cell, so it counts towards the width that is centred.
    const int n = dig + (dec != 0 ? 1 : 0);
    const float dx = ren.tex_dx_vis[t3] / (float)NUM_DIM * s;
    float x = (float)intround(mnw.win_x - (float)n * dx / 2.0f);
    const float y = (float)intround(mnw.win_y + 44.0f * s);
    const float rows = (float)strip_rows;
    glBegin(GL_QUADS);
    auto cell = [&](int input, int row) {
        NUM_plot_dig_INLOOP(x, y, input, row, t3, rows);
        x += dx;
    };
    // Leading zeros are drawn, so 45 in three digits reads 045. The second argument is the strip
    // row, counted from the units place.
    if (dig >= 4) cell((inum / 1000) % 10, 3);
    if (dig >= 3) cell((inum / 100) % 10, 2);
    // The number arrives already shifted by its decimals: 145 with two decimals gets its point
    // after the hundreds and reads 1.45, while 299 with one reads 29.9.
    if (dec == 2) cell(NUM_period, 0);
    if (dig >= 2) cell((inum / 10) % 10, 1);
    if (dec == 1) cell(NUM_period, 0);
    cell(inum % 10, 0);
    glEnd();
}

}  // namespace

void gauge_draw_engine(gauge_desc* d)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const int c = d->type;
    // The engine is a parameter because the gyroplane needles below pass their own index, not the
    // gauge's.
    auto ang_of = [&](int en, float val) {
        return val_to_ang(d->cus_sel, d->lo_val_ned, d->lo_ang_ned, d->hi_val_ned, d->hi_ang_ned,
                          en, val);
    };
    const float ang_val = ang_of(d->en, d->value);
    const float dig_val = d->value * d->dig_scale + d->dig_offset;

    if (engine_has_drum(c)) plot_solid_0_10_vert(0.0f, -23.0f, dig_val, d->dig_use, 0, 1, d->lit_all);

    if (d->is_round) {
        plot_ins_overlay(d->xc, d->yc, ang_val, 0, 1.0f, d->lit_all, 1, 2);
    } else {
        // Bars and their read-outs vanish without voltage; the round needles have no such test
        // here.
        if (tot_volt_avail() > 0.1f) engine_draw_linear(d, ang_val, dig_val);
        return;
    }

    const float rpm = con.rsctorpm;
    if (c == 322) {
        plot_ins_overlay(0.0f, 0.0f, ang_val, 0, 1.0f, d->lit_all, 1, 2);
        // Dividing by the gear ratio puts each engine on the rotor's speed: 2700 rpm through a
        // ratio of 6 stands at 450, so matched needles mean engine and rotor turn together.
        const float gear = v.prop_gear_rat[d->en];
        const int n = intlim(v.num_engines, 0, FLT_ENGINES);
        for (int e = 0; e < n; e++) {
            // an engine without a gear ratio turns the rotor one to one
            const float w = f.ENGN_tacrad[e] * rpm / (gear != 0.0f ? gear : 1.0f);
            plot_ins_overlay(0.0f, 0.0f, ang_of(d->en, w), 0, 1.0f, d->lit_all, 1, 2);
        }
    } else if (c == 323) {
        plot_ins_overlay(0.0f, 0.0f, ang_val, 0, 1.0f, d->lit_all, 1, 2);
        const int n = intlim(v.num_thrustpoints, 0, FLT_ENGINES);
        for (int e = 0; e < n; e++) {
            // Points that have failed or are tilted away are skipped, and then only propeller
            // types 3 and 7 get a needle.
            if (!engine_point_works(e)) continue;
            if (v.prop_type[e] != 3 && v.prop_type[e] != 7) continue;
            plot_ins_overlay(0.0f, 0.0f, ang_of(e, f.POINT_tac_rad[1] * rpm * 10.0f), 0, 1.0f,
                             d->lit_all, 1, 2);
        }
    }
}
