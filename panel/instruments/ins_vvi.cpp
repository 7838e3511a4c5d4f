// Vertical-speed indicators: the round dials with the autopilot's target bug
// and its knob, the linear tape, and the EFIS vertical-speed scale.
#include "panel/instruments/instruments.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "records/rec_render.h"

#include <cmath>

namespace {

// Turns vertical speed into needle and bug angles and draws them on a round dial, a tape or the
// EFIS scale, as the instrument code selects. Needle and bug go through the same angle law, so
// they line up when the speed equals the held target. The round dials take their law from a table
// of codes, and the rows that allow it also have a knob that changes the target.
struct vvi_variant {
    int code;
    float vvi_max1, ang_max1, vvi_max2, ang_max2, pow2;
    bool can_set;
};

const vvi_variant vvi_variants[] = {
    {122, 0, 0, 2000, 160, 1.0f, false},
    {124, 0, 0, 2000, 160, 1.0f, true},
    {127, 0, 0, 2000, 160, 1.0f, false},
    {125, 0, 0, 5000, 160, 1.0f, true},
    {128, 0, 0, 5000, 160, 1.0f, false},
    {123, 1000, 70, 3000, 150, 1.0f, false},
    {126, 1000, 60, 6000, 170, 0.65f, true},
    {129, 1000, 60, 6000, 170, 0.65f, false},
    {529, 1000, 60, 6000, 170, 0.65f, false},
};

const vvi_variant* vvi_find(int code)
{
    for (const vvi_variant& v : vvi_variants)
        if (v.code == code) return &v;
    return nullptr;
}

// The EFIS scale's full-scale angle.
constexpr float VVI_ANG_MAX = 63.0f;

// A bug sliding along its line stops short of the tangent's pole.
constexpr float VVI_BUG_ANG_MAX = 89.0f;

int vvi_layer(int k) { return PANEL_OVERLAY_TEX + VEH_INS * (k - 1) + ins_index; }

// The EFIS scale: needle and bug about their pivots, or the bug sliding on
// its own line when its reference point lies off the needle's pivot.
void vvi_efis()
{
    const float x_need = cus_dat_1[172], y_need = cus_dat_2[172];
    const float x_auto = cus_dat_3[172], y_auto = cus_dat_4[172];
    const float dx3 = ren.tex_dx_vis[vvi_layer(3)], dy3 = ren.tex_dy_vis[vvi_layer(3)];
    const float s = ins_size;
    const float ang_real = vvi_efis_angle(flt[0].vvi_ind_fpm);
    const float ang_otto = vvi_efis_angle(nav.vvi_hold_fpm);
    // Half a pixel of difference in either axis selects the sliding bug.
    const bool lin_bug = std::fabs(x_need - x_auto) > 0.5f || std::fabs(y_need - y_auto) > 0.5f;
    // The sliding bug can run far off the scale, so drawing is clipped to layer 3's size until the
    // matching end call below.
    if (lin_bug) OGL_scissors(-dx3 * 0.5f * s, -dy3 * 0.5f * s, dx3 * s, dy3 * s);
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 1, 0, 1);
    plot_ins_overlay(x_need, y_need, ang_real - 90.0f, 0, 2.0f, 1, 1, 2);
    if (lin_bug) {
        const float a = fltlim(ang_otto, -VVI_BUG_ANG_MAX, VVI_BUG_ANG_MAX) * (float)(M_PI / 180.0);
        // With the pivot 40 pixels right of the reference point, a 45-degree angle lifts the bug
        // 40 pixels.
        plot_ins_overlay(x_auto, y_auto + (x_need - x_auto) * std::tan(a), 0.0f, 1, 2.0f, 1, 1, 2);
    } else {
        plot_ins_overlay(x_auto, y_auto, ang_otto - 90.0f, 1, 2.0f, 1, 1, 2);
    }
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 1, 0, 3);
    if (lin_bug) OGL_scissors_end();
}

}  // namespace

float vvi_round_angle(int code, float v)
{
    const vvi_variant* c = vvi_find(code);
    if (!c) return 0.0f;
    const float r = std::fabs(v);
    float mag;
    // A first limit of 0 never passes this test, which also keeps the division from zero. Code 126
    // at 3500 fpm takes the other branch: 60 + 110 * 0.5^0.65, about 130 degrees.
    if (r < c->vvi_max1)
        mag = r / c->vvi_max1 * c->ang_max1;
    else
        mag = c->ang_max1 + (c->ang_max2 - c->ang_max1) *
                                std::pow((r - c->vvi_max1) / (c->vvi_max2 - c->vvi_max1), c->pow2);
    return fltlim(v < 0.0f ? -mag : mag, -c->ang_max2, c->ang_max2);
}

float vvi_efis_angle(float v)
{
    const veh_struct& a = veh[0];
    if (a.cus_rnd_use[2])
        return val_to_ang(2, a.cus_rnd_lo_val[2], a.cus_rnd_lo_ang[2], a.cus_rnd_hi_val[2], a.cus_rnd_hi_ang[2], 0, v);
    // Degrees per fpm fall from 0.1 near zero to 0.021 at 3000 fpm, spreading out the low speeds:
    // 187.5 fpm gives p = 0.5, k = 0.0605 and about 11 degrees. Past 3000 the limits hold k at
    // 0.021 and the angle at 63.
    const float p = std::pow(std::fabs(v) / 3000.0f, 0.25f);
    const float q = VVI_ANG_MAX / 3000.0f;
    const float k = fltlim(0.1f + (q - 0.1f) * p, q, 0.1f);
    return fltlim(v * k, -VVI_ANG_MAX, VVI_ANG_MAX);
}

void vvi_bug_step(float x, float y)
{
    const float step = but_scroll(0, x, y, 15.0f, 100.0f, 1000.0f, 1);
    if (step != 0.0f) nav.vvi_hold_fpm = fltlim(nav.vvi_hold_fpm + step, -9900.0f, 9900.0f);
}

void update_VVI()
{
    const int code = ins_type;
    // The tape and the EFIS scale have no table row, so they must leave before the lookup, whose
    // failure raises a fatal alert.
    if (code == 130) {
        plot_solid_tape_vert(0.0f, 0.0f, flt[0].vvi_ind_fpm, 0, 1);
        return;
    }
    if (code == 172) {
        vvi_efis();
        return;
    }
    const vvi_variant* v = vvi_find(code);
    if (!v) {
        MACIBM_alert(0, "Bad VVI type!", "", "", "", ALERT_FATAL);
        return;
    }
    const float ang_real = vvi_round_angle(code, flt[0].vvi_ind_fpm);
    const float ang_otto = vvi_round_angle(code, nav.vvi_hold_fpm);
    plot_ins_overlay(0.0f, 0.0f, ang_real - 90.0f, 0, 3.0f, 0, 1, 2);
    plot_ins_overlay(0.0f, 0.0f, ang_otto - 90.0f, 2, 3.0f, 0, 1, 2);
    plot_ins_overlay(0.0f, 0.0f, -90.0f, 1, 3.0f, 0, 1, 2);
    // The knob is read after the bug is drawn, so a new target shows on the next frame.
    if (v->can_set) vvi_bug_step(50.0f, -53.0f);
}
