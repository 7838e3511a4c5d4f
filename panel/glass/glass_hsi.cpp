// The glass HSI (heading tape or compass rose) and the airspeed trend bar,
// shared by the EFIS elements and the head-up display.
#include "panel/glass/glass.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "records/rec_render.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Layers count from 1 and each takes a block of VEH_INS textures, so layer 3 of a slot is
// PANEL_OVERLAY_TEX + 2 * VEH_INS + ins_index. ins_index must be set before the call.
int gh_tex(int k) { return PANEL_OVERLAY_TEX + VEH_INS * (k - 1) + ins_index; }

// The trend filter's memory, shared by every trend element.
float gh_v_o = 0.0f, gh_t_o = 0.0f, gh_del = 0.0f, gh_accel = 0.0f;
bool gh_fresh = true;  // the next step only takes its first sample

// The three-digit heading read-out over the rose, from the slot's digit
// strip (3 rows: hundreds in row 2, tens 1, units 0).
void gh_heading_readout(float H)
{
    const int t4 = gh_tex(4);
    const int t3 = gh_tex(3);
    const float S = ins_size;
    const float cw = ren.tex_dx_vis[t4] / 16.0f;
    const float h3 = ren.tex_dy_vis[t3];
    // Starting one and a half cells left of centre centres the three digits; rounding keeps them
    // on whole pixels.
    const float x0 = (float)intround(-1.5f * cw * S + mnw.win_x);
    const float y0 = (float)intround((h3 / 2.0f - cus_dat_2[ins_type] + 3.0f) * S + mnw.win_y);
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_bind(t4, 0);
    OGL_setcolorINDEX(42, 1.0f);
    const float a = std::fabs(H);
    // NaN, infinite and huge headings read as 0, since casting them to int would be undefined.
    const int N = std::isfinite(a) && a < 1.0e9f ? (int)a : 0;
    int d2 = (N / 100) % 10, d1 = (N / 10) % 10, d0 = N % 10;
    // Places above the number's first digit take the leading-zero glyph: 7 gives two of them and a
    // 7, while 105 keeps its ordinary middle 0.
    if (d2 == 0 && N < 1000) d2 = NUM_lead_zero;
    if (d1 == 0 && N < 100) d1 = NUM_lead_zero;
    if (d0 == 0 && N < 10) d0 = NUM_lead_zero;
    glBegin(GL_QUADS);
    if (H < 0.0f) NUM_plot_dig_INLOOP(x0 - cw * S, y0, NUM_dash, 0, t4, 3.0f);
    NUM_plot_dig_INLOOP(x0, y0, d2, 2, t4, 3.0f);
    NUM_plot_dig_INLOOP(x0 + cw * S, y0, d1, 1, t4, 3.0f);
    NUM_plot_dig_INLOOP(x0 + 2.0f * cw * S, y0, d0, 0, t4, 3.0f);
    glEnd();
}

}  // namespace

int glass_hsi_slot(int hsi_sel)
{
    // The result indexes the nav arrays, where the GPS sits at 4; any selector other than 1 or 2
    // falls back to slot 0.
    if (hsi_sel == 2) return 4;
    return hsi_sel == 1 ? 1 : 0;
}

float glass_wrap180(float a) { return fltwrap(a, -180.0f, 180.0f); }

float glass_wrap360(float a) { return fltwrap(a, 0.0f, 360.0f); }

float glass_trend_step(float v_ind, float t, float prd, float v)
{
    // no time has passed (a second render of the frame, or paused): the
    // trend stands as it was, not smoothed on towards a rate of no interval
    if (gh_fresh || std::fabs(t - gh_t_o) <= 0.001f) {
        // The first sample after a reset only sets the reference time and speed, so no rate is
        // taken against stale values.
        if (gh_fresh) gh_t_o = t;
        gh_fresh = false;
        gh_v_o = v_ind;
        return gh_accel;
    }
    gh_del = (v_ind - gh_v_o) / (t - gh_t_o);
    gh_v_o = v_ind;
    gh_t_o = t;
    // The weight of the new rate follows the frame time: 0.02 s gives 0.2, and from 0.1 s on the
    // old trend is dropped entirely.
    const float k = fltlim(10.0f * prd, 0.0f, 1.0f);
    // Below a speed of 1 this scales the new rate down, so the trend settles to zero at a
    // standstill.
    const float f = fltlim(v, 0.0f, 1.0f);
    gh_accel = (1.0f - k) * gh_accel + k * f * gh_del;
    // A non-finite value would otherwise feed back through the filter and never leave it.
    if (!std::isfinite(gh_accel)) gh_accel = 0.0f;
    return gh_accel;
}

void glass_trend_reset()
{
    // The old speed and time can stay, because gh_fresh makes the next step overwrite both.
    gh_del = gh_accel = 0.0f;
    gh_fresh = true;
}

// Five times the rate, held to 60 either way: 2 kt/s gives 10, and 12 kt/s or more gives the full
// 60.
float glass_trend_length(float accel) { return fltlim(5.0f * accel, -60.0f, 60.0f); }

void update_glass_HSI()
{
    const flt_struct& f = flt[0];
    const int type = ins_type;
    const float H = f.psi_ind_mag[1];
    const int s = glass_hsi_slot(nav.HSIsel);
    const bool gps = s == 4;
    const float Ts = panel_track_shown(H, f.h_path + env.mag_var, f.V_msc);
    // These differences are not wrapped here. The tape wraps them before placing its marks, and
    // the rose uses them as rotations, where a full turn changes nothing.
    const float b = nav.hdg_hold_mag - H;
    const float t = Ts - H;
    const float c = nav.OBS_mag[s] - H;

    if (type == 167 || type == 558) {
        plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 1, 0, 3);
        plot_solid_tape_horz(0.0f, 0.0f, H, -1, -1, 1);
        const float w3 = ren.tex_dx_vis[gh_tex(3)];
        const float p = ren.tex_dx_vis[gh_tex(1)] / 430.0f;
        // The order must match the cells of layer 2: track, heading bug, course.
        const float marks[3] = {t, b, c};
        for (int cell = 0; cell < 3; cell++) {
            // With p = 2, heading 350 and bug 10, the difference of -340 wraps to 20 and the mark
            // lands 40 to the right. Marks outside the window are left out, not held at its edge.
            const float x = p * glass_wrap180(marks[cell]);
            if (x >= -w3 / 2.0f && x <= w3 / 2.0f) plot_ins_overlay(x, 0.0f, 0.0f, cell, 3.0f, 1, 0, 2);
        }
        return;
    }

    const bool arc = type == 168 || type == 557;
    const int ct = (type >= 0 && type < 613) ? type : 0;
    const float d = nav.hdef_dots[s] * cus_dat_7[ct];
    if (arc) {
        const float S = ins_size;
        const float w3 = ren.tex_dx_vis[gh_tex(3)], h3 = ren.tex_dy_vis[gh_tex(3)];
        OGL_scissors(-w3 / 2.0f * S, -h3 / 2.0f * S, w3 * S, h3 * S);
        // The rose's centre moves away from the slot's, and the backing below is lowered to make
        // up for the vertical shift. The shift is still in place on return, so win_x and win_y
        // must be set again for each slot, as HUD_reg_plot does.
        mnw.win_x += cus_dat_1[ct];
        mnw.win_y += cus_dat_2[ct];
        plot_ins_overlay(0.0f, -cus_dat_2[ct], 0.0f, 0, 1.0f, 1, 0, 3);
    }
    plot_ins_overlay(0.0f, 0.0f, -H, 0, 1.0f, 1, 1, 1);
    plot_ins_overlay(0.0f, 0.0f, c + 90.0f, 2, 9.0f, 1, 1, 2);
    if (nav.ntf[s] == 1) plot_ins_overlay(0.0f, 0.0f, c, 3, 9.0f, 1, 1, 2);
    if (nav.ntf[s] == 2) plot_ins_overlay(0.0f, 0.0f, c, 4, 9.0f, 1, 1, 2);
    plot_ins_overlay(0.0f, 0.0f, t, 7, 9.0f, 1, 1, 2);
    plot_ins_overlay(0.0f, 0.0f, b, 8, 9.0f, 1, 1, 2);
    plot_ins_overlay(0.0f, 0.0f, c, gps ? 5 : 0, 9.0f, 1, 1, 2);
    // A NAV source needs a tuned station before its deviation bar shows; the GPS does not.
    if (gps || nav.nav_type[s] != 0) {
        // The offset is turned with the course so that the bar moves square to it: at c = 90 a
        // deviation d becomes (0, -d).
        const float r = -c * con.degtorad;
        plot_ins_overlay(d * std::cos(r), d * std::sin(r), c, gps ? 6 : 1, 9.0f, 1, 1, 2);
    }
    if (arc)
        OGL_scissors_end();
    else
        plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 1, 0, 3);
    gh_heading_readout(H);
}

void update_glass_ASI_trend()
{
    const flt_struct& f = flt[0];
    // The filter is stepped before the short-bar return below, so it keeps following the speed
    // while nothing is drawn.
    const float accel = glass_trend_step(f.v_ind_kts, mnw.totl_time, mnw.prd_FM, f.V_msc);
    const float S = ins_size;
    const float L = glass_trend_length(accel);
    const float Ls = L * S;
    if (std::fabs(Ls) <= 5.0f) return;
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 4.0f, 1, 0, 1);
    // the head goes where the bar ends at any slot scale (positions passed
    // to the overlay are scaled by it)
    if (Ls < -1.0f) plot_ins_overlay(0.0f, L, 0.0f, 2, 4.0f, 1, 0, 1);
    if (Ls > 1.0f) plot_ins_overlay(0.0f, L, 0.0f, 3, 4.0f, 1, 0, 1);
    const int t1 = gh_tex(1);
    // An eighth of the picture's width each side matches the quarter of the texture sampled from
    // sa to sb.
    const float hw = ren.tex_dx_vis[t1] * S / 8.0f;
    const float tot = ren.tex_dx_tot[t1] > 0.0f ? ren.tex_dx_tot[t1] : 1.0f;
    const float sa = 0.25f * ren.tex_dx_vis[t1] / tot, sb = 0.5f * ren.tex_dx_vis[t1] / tot;
    // A negative Ls reverses the quad's winding, and culling could then drop the bar for one sign
    // of the trend.
    glDisable(GL_CULL_FACE);
    OGL_2dquad(t1, 42, 1.0f, -hw, 0.0f, sa, 0.49f, -hw, Ls, sa, 0.51f, hw, Ls, sb, 0.51f, hw, 0.0f,
               sb, 0.49f, 1, OGL_AL_BLEND);
    glEnable(GL_CULL_FACE);
}
