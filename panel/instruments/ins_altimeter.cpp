// Altimeters: the three-needle dials with their barometric windows and
// setting knobs, the drum and linear counters, and the altimeter combined
// with an airspeed tape.
#include "panel/instruments/instruments.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "panel/panel_local.h"
#include "platform/hl_inscut.h"
#include "records/rec_render.h"

#include <GL/gl.h>

#include <cmath>

namespace {

struct alt_variant {
    int code;
    float adj_lft, adj_rgt, adj_vrt;  // knobs (0: none) and their height
    float x0_dig, y0_dig;             // altitude counter, drawn above y 5
    int num_alt_dig;
    float y0_bar, x1_bar, x2_bar;  // barometric windows, drawn below y -5
    int num_masks;
    float y_offset;  // the needles' pivot
};

const alt_variant alt_variants[] = {
    {94, -50, 0, -55, 0, 0, 3, 0, 0, 0, 2, 0},
    {95, 0, 50, -53, 0, 0, 3, -27, 0, 0, 1, 0},
    {96, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0},
    {525, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0},
    {97, 0, 50, -55, 1, 19, 3, -21, -18, 19, 3, 0},
    {98, -50, 50, -53, 2, 20, 3, -23, -20, 20, 3, 0},
    {99, -50, 48, -56, 1, 18, 4, -25, -20, 19, 3, 0},
    {526, -35, 35, -42, 0, 12, 3, -15, -15, 12, 3, 0},
    {137, -32, 0, -38, -1, 19, 3, -6, -26, 26, 4, 13},
};

int alt_layer(int k) { return PANEL_OVERLAY_TEX + VEH_INS * (k - 1) + ins_index; }

// The combined instrument's airspeed tape, laid on its side at (0, -22).
void alt_ias_tape()
{
    const float x = 0.0f, y = -22.0f, s = ins_size;
    const float speed = veh[0].asi_is_kts ? flt[0].v_ind_kts : flt[0].v_ind_kts * con.nm_to_sm;
    const float tc = alt_ias_tape_centre(speed);
    const float sdx = std::trunc(ren.tex_dx_vis[alt_layer(3)] / 4.0f * 0.5f);
    const float s1 = s_lft_scroll[5][12], s2 = s_rgt_scroll[5][12];
    const float sdy = std::trunc((s2 - s1) * 0.5f);
    const float t1 = tc - sdx, t2 = tc + sdx;
    const int l1 = alt_layer(1);
    const float ws = ren.tex_dx_tot[l1] > 0.0f ? 1.0f / ren.tex_dx_tot[l1] : 0.0f;
    const float wt = ren.tex_dy_tot[l1] > 0.0f ? 1.0f / ren.tex_dy_tot[l1] : 0.0f;
    OGL_2dquad(l1, 0, 1.0f, (x - sdx) * s, (y - sdy) * s, s2 * ws, t1 * wt, (x - sdx) * s, (y + sdy) * s, s1 * ws,
               t1 * wt, (x + sdx) * s, (y + sdy) * s, s1 * ws, t2 * wt, (x + sdx) * s, (y - sdy) * s, s2 * ws,
               t2 * wt, 1, OGL_AL_BLEND);
    plot_ins_overlay(0.0f, -22.0f, 0.0f, 3, 4.0f, 0, 0, 3);
}

// The three needles as plain bars out of the pivot (0, y), in the order of
// the needle picture's frames (the hundreds' long, the thousands' short
// and broad, the ten-thousands' longest and thinnest), on a round hub:
// drawn where that picture cannot be had, so that the altitude still reads.
// No bar reaches back past the pivot: tails would meet off the dial's
// centre and read as a hub out of place.
void alt_plain_needles(float y, const float ang[3])
{
    const float s = ins_size;
    const ins_cut_struct* c = ins_cut(ins_type, 2);
    const float r = c && c->fh > 0 ? 0.5f * (float)c->fh : 50.0f;
    static const float len[3] = {0.8f, 0.55f, 0.9f}, half_w[3] = {1.5f, 2.5f, 0.75f};
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(43, 1.0f);
    for (int i = 2; i >= 0; i--) {
        glPushMatrix();
        glTranslatef(mnw.win_x, mnw.win_y + y * s, 0.0f);
        glRotatef(-ang[i], 0.0f, 0.0f, 1.0f);
        const float w = half_w[i] * s, tip = len[i] * r * s;
        // wound as the overlays' quads are, the face the panel shows
        glBegin(GL_QUADS);
        glVertex2f(-w, 0.0f);
        glVertex2f(-w, tip);
        glVertex2f(w, tip);
        glVertex2f(w, 0.0f);
        glEnd();
        glPopMatrix();
    }
    // the hub, as broad as the broadest bar, wound as the bars are
    const float hub = half_w[1] * s;
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(mnw.win_x, mnw.win_y + y * s);
    for (int k = 16; k >= 0; k--) {
        const float a = (float)k * (float)(2.0 * M_PI / 16.0);
        glVertex2f(mnw.win_x + hub * std::cos(a), mnw.win_y + y * s + hub * std::sin(a));
    }
    glEnd();
}

}  // namespace

void alt_needle_angles(float h, float n_ang[3])
{
    const veh_struct& v = veh[0];
    const float span = v.cus_rnd_hi_val[3] - v.cus_rnd_lo_val[3];
    // a custom scale of no span reads as the default dial
    if (v.cus_rnd_use[3] && span != 0.0f) {
        const float lo = v.cus_rnd_lo_ang[3], d = v.cus_rnd_hi_ang[3] - lo;
        n_ang[0] = lo + d * h / span;
        n_ang[1] = lo + d * h * 0.1f / span;
        n_ang[2] = lo + d * h * 0.01f / span;
        return;
    }
    n_ang[0] = h * 0.36f;
    n_ang[1] = h * 0.036f;
    n_ang[2] = h * 0.0036f;
}

float alt_ias_tape_centre(float speed) { return fltlim(speed * 0.4f + 24.0f, 24.0f, 244.0f); }

float alt_baro_step(float x, float y)
{
    const float step = but_scroll(0, x, y, 10.0f, 0.005f, 0.05f, 1);
    nav.baro_setting_HG = fltlim(nav.baro_setting_HG + step, 0.0f, 35.0f);
    return step;
}

void update_altitude()
{
    const int code = ins_type;
    const float h = flt[0].h_ind_ft;
    if (code == 100) {
        plot_solid_0_10_vert(0.0f, 0.0f, h / 100.0f, 3, 0, 1, 0);
        return;
    }
    float n_ang[3];
    alt_needle_angles(h, n_ang);
    const alt_variant* v = nullptr;
    for (const alt_variant& a : alt_variants)
        if (a.code == code) v = &a;
    if (!v) {
        MACIBM_alert(0, "Bad altimeter type!", "", "", "", ALERT_FATAL);
        return;
    }
    const float hg = nav.baro_setting_HG;
    if (v->y0_dig > 5.0f)
        plot_solid_0_10_vert(v->x0_dig, v->y0_dig, v->num_alt_dig == 4 ? h * 0.1f : h * 0.01f, v->num_alt_dig, 0,
                             v->num_masks, 0);
    if (v->y0_bar < -5.0f) {
        if (std::fabs(v->x1_bar) < 5.0f)
            plot_solid_0_10_vert(v->x1_bar, v->y0_bar, con.metric_press ? hg * con.hg_tomil : hg * 100.0f, 4, 0,
                                 v->num_masks, 0);
        if (v->x1_bar < -5.0f) plot_solid_0_10_vert(v->x1_bar, v->y0_bar, hg * con.hg_tomil, 4, 1, v->num_masks, 0);
        if (v->x2_bar > 5.0f) plot_solid_0_10_vert(v->x2_bar, v->y0_bar, hg * 100.0f, 4, 2, v->num_masks, 0);
    }
    if (code == 94) {
        // Millibars and inches of mercury in two windows on the centre line,
        // where the calibration file puts them. Each shows the setting's four
        // digits on rolling drums: a scale scrolling behind a window of the
        // dial's size could carry a legible number only every 0.1 inch.
        plot_solid_0_10_vert(misc1_tape[6][0], 0.0f, hg * con.hg_tomil, 4, 0, 2, 0);
        plot_solid_0_10_vert(misc1_tape[6][1], 0.0f, hg * 100.0f, 4, 1, 2, 0);
    }
    if (code == 137) alt_ias_tape();
    const int l2 = alt_layer(2);
    if (ren.tex_dx_tot[l2] > 0.0f && ren.tex_dy_tot[l2] > 0.0f) {
        for (int i = 2; i >= 0; i--) plot_ins_overlay(0.0f, v->y_offset, n_ang[i], i, 4.0f, 0, 1, 2);
    } else {
        panel_missing_picture(2);  // named once, unless its read named it damaged
        alt_plain_needles(v->y_offset, n_ang);
    }
    if (v->adj_lft != 0.0f) alt_baro_step(v->adj_lft, v->adj_vrt);
    if (v->adj_rgt != 0.0f) alt_baro_step(v->adj_rgt, v->adj_vrt);
}
