// Head-up display: the combiner glass and the symbology drawn over the 3-D
// view from the aircraft's HUD slots (codes 553 ... 572), in the forward
// view with the panel (1500) and the HUD-only view (1524).
#include "panel/glass/glass.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "platform/gl/gl.h"
#include "platform/hl_inscut.h"
#include "platform/shell/shell.h"
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

#include <cmath>

float HUD_deploy_rat = 0.0f;

namespace {

// The altitude from which the head-up drum's hundred thousands turn in: its
// tens roll from 9 to 0 between 99,990 and 100,000 ft, and every place
// above them with it.
constexpr float GH_SIX_PLACES_FT = 99990.0f;

int gh_tex(int k) { return PANEL_OVERLAY_TEX + VEH_INS * (k - 1) + ins_index; }

// Frame f of n of layer k at (x, y), lit; turned by ang when rotated.
void gh_frame(int k, int f, float n, float x = 0.0f, float y = 0.0f, float ang = 0.0f, int rotated = 0)
{
    plot_ins_overlay(x, y, ang, f, n, 1, rotated, k);
}

// ---------------------------------------------------------------------------
// Combiner glass
// ---------------------------------------------------------------------------

// The glass hangs from its top edge; its picture is squeezed into the
// deployed height.
void gh_glass()
{
    const int t = gh_tex(1);
    const float s = ins_size;
    const float w = ren.tex_dx_vis[t], h = ren.tex_dy_vis[t];
    const float s0 = ren.tex_dx_tot[t] > 0.0f ? w / ren.tex_dx_tot[t] : 0.0f;
    const float t0 = ren.tex_dy_tot[t] > 0.0f ? h / ren.tex_dy_tot[t] : 0.0f;
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_bind(t, 0);
    OGL_setcolorINDEX(0, 1.0f);
    const float x1 = mnw.win_x - 0.5f * w * s, x2 = mnw.win_x + 0.5f * w * s;
    const float top = mnw.win_y + 0.5f * h * s;
    const float bot = mnw.win_y + (0.5f - HUD_deploy_rat) * h * s;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(x1, bot);
    glTexCoord2f(0.0f, t0);
    glVertex2f(x1, top);
    glTexCoord2f(s0, t0);
    glVertex2f(x2, top);
    glTexCoord2f(s0, 0.0f);
    glVertex2f(x2, bot);
    glEnd();
}

// ---------------------------------------------------------------------------
// Horizon
// ---------------------------------------------------------------------------

// Lateral guidance shows for the GPS and for any tuned navaid; vertical
// guidance only on an ILS localizer. A source outside 0 ... 2 reads NAV 1.
bool gh_lateral(int src) { return src == 4 || nav.nav_type[src] != 0; }
bool gh_vertical(int src) { return src != 4 && nav.nav_type[src] == 4; }

void gh_horizon()
{
    const flt_struct& f = flt[0];
    if (f.fail_stat[2] == 6) {
        gh_frame(2, 8, 9.0f);
        return;
    }
    const float s = ins_size;
    const float L = mnw.look_down_deg_act;
    const float phi = f.phi_ind[1];
    const float psi_use = f.psi_ind_mag[1] + L * f.sin_phi;
    const float the_use = f.the_ind[1] + L * f.cos_phi;
    const float sinphi = std::sin(phi * con.degtorad), cosphi = std::cos(phi * con.degtorad);
    const float av = fltlim(f.AV_msc, 0.0f, 1.0f);
    const float W = veh[0].stall_warn_aoa - f.alpha * av - L;
    const int clip_dx = (int)(ren.tex_dx_vis[gh_tex(3)] / 2.0f);
    const int clip_dy = (int)(ren.tex_dy_vis[gh_tex(3)] / 2.0f);

    // aircraft-fixed: boresight and the two flight-path markers
    const float vx = f.vx_acf_axis, vy = f.vy_acf_axis, vz = f.vz_acf_axis;
    const float denF = std::fmax(1.0f - vz, 0.0f), denB = std::fmax(vz - 1.0f, 0.0f);
    const float rtd = 1.0f / con.degtorad;
    const float z_ref_y = glass_hud_offset(-L);
    const float alx_F = glass_hud_offset(std::atan2(vx, denF) * rtd);
    const float aly_F = glass_hud_offset(std::atan2(vy, denF) * rtd - L);
    const float alx_B = -glass_hud_offset(std::atan2(vx, denB) * rtd);
    const float aly_B = glass_hud_offset(std::atan2(-vy, denB) * rtd - L);

    // turned with the bank or placed by the calibration
    const float stall_x = -glass_hud_offset(W) * sinphi, stall_y = glass_hud_offset(W) * cosphi;
    const float roll_x = cus_dat_1[554], roll_y = cus_dat_2[554];
    const float slip = glass_hud_offset(f.slip_ind_deg);
    const float slip_x = roll_x - slip * cosphi, slip_y = roll_y - slip * sinphi;
    const int src = glass_hsi_slot(nav.HSIsel);
    const float loc_x = 10.0f * nav.hdef_dots[src], gls_y = -10.0f * nav.vdef_dots[src];

    OGL_scissors(-clip_dx * s, -clip_dy * s, 2.0f * clip_dx * s, 2.0f * clip_dy * s);

    for (int slot = 0; slot < 25; slot++) {
        const float d = glass_hud_offset(60.0f - 5.0f * (float)slot - the_use);
        gh_frame(1, slot, 25.0f, -d * sinphi, d * cosphi, 90.0f - phi, 1);
    }

    // heading marks along the horizon at half the conformal spacing
    const float H = glass_hud_offset(-the_use);
    const float sd = s != 0.0f ? s : 1.0f;
    for (int k = 1; k <= 72; k++) {
        const float psi = 5.0f * (float)k;
        const float G = glass_hud_offset(glass_wrap180(psi - psi_use));
        const float ref_x = 0.5f * G * cosphi - (H + 5.0f) * sinphi;
        const float ref_y = 0.5f * G * sinphi + (H + 5.0f) * cosphi;
        glPushMatrix();
        glTranslatef(mnw.win_x + ref_x * s, mnw.win_y + ref_y * s, 0.0f);
        glRotatef(phi, 0.0f, 0.0f, 1.0f);
        if ((int)psi % 10 == 0)
            NUM_plot_num(-3.0f - mnw.win_x / sd, -mnw.win_y / sd, (float)(int)(psi * 0.1f), 2, 0, 0, 2);
        NUM_plot_chars(-1.0f - mnw.win_x / sd, -mnw.win_y / sd, "|", 2);
        glPopMatrix();
    }

    gh_frame(3, 0, 1.0f);

    gh_frame(2, 0, 9.0f, 0.0f, z_ref_y, 90.0f, 1);
    gh_frame(2, 1, 9.0f, alx_F, aly_F, 90.0f, 1);
    gh_frame(2, 2, 9.0f, alx_B, aly_B, 90.0f, 1);
    if (gh_lateral(src)) gh_frame(2, 3, 9.0f, loc_x, 0.0f, 0.0f, 1);
    if (gh_vertical(src)) gh_frame(2, 4, 9.0f, 0.0f, gls_y, 90.0f, 1);
    gh_frame(2, 5, 9.0f, roll_x, roll_y, -phi, 1);
    gh_frame(2, 6, 9.0f, slip_x, slip_y, -phi, 1);
    gh_frame(2, 7, 9.0f, stall_x, stall_y, 90.0f - phi, 1);

    OGL_scissors_end();
}

// ---------------------------------------------------------------------------
// Tapes, deviation bars, read-outs, lights
// ---------------------------------------------------------------------------

void gh_tape(int type)
{
    const flt_struct& f = flt[0];
    const float s = ins_size;
    const bool spd = type == 555;
    const int row = spd ? 13 : 12;
    const float V = f.v_ind_kts * (veh[0].asi_is_kts ? 1.0f : con.nm_to_sm);
    // a number's place k is drawn from row k of the digit strip: the strip
    // holds a row for each of the number's places (a re-entry runs past
    // 999 kt and 99,999 ft), cut as its picture is made
    const int dig = spd ? 4 : 6;
    // the altitude's drum reads feet on five places, and on six from where
    // its hundred thousands begin to turn in (a re-entry starts above
    // 100,000 ft): five alone dropped the leading 1 of 165,910 ft
    const int drums = spd ? 3 : (std::fabs(f.h_ind_ft) >= GH_SIX_PLACES_FT ? 6 : 5);
    const float x_tic = spd ? 5.0f : -19.0f;
    float x_num = spd ? -7.0f : -12.0f;
    float x_drum = spd ? 24.0f : -40.0f;
    // Neither the numbers' field (dig cells from one cell left of x_num)
    // nor the drum's columns may run through the tick column: each keeps to
    // its own side of it, moved clear when the strip's cells are too wide
    // for the columns as placed.
    const float c = ren.tex_dx_vis[gh_tex(4)] / (float)NUM_DIM;
    const float tic_lo = x_tic, tic_hi = x_tic + c;
    const float f_lo = x_num - c, f_hi = f_lo + (float)dig * c;
    if (f_lo < tic_hi && tic_lo < f_hi) x_num = x_num < x_tic ? tic_lo - (float)(dig - 1) * c : tic_hi + c;
    const float half = 0.5f * (s_rgt_scroll[row][drums - 1] - s_lft_scroll[row][0]);
    if (x_drum - half < tic_hi && tic_lo < x_drum + half) x_drum = x_drum > x_tic ? tic_hi + half : tic_lo - half;
    gh_frame(3, 0, 1.0f);
    plot_clear_tape(x_num, x_tic, 0.0f, ren.tex_dx_tot[gh_tex(3)], spd ? V : f.h_ind_ft, dig, sma_tic_scroll[row],
                    big_tic_scroll[row], num_mod_scroll[row], scale_scroll[row], spd ? 1 : 2,
                    ins_cut_rows(type, 4, dig));
    const float sdy = ren.tex_dy_vis[gh_tex(1)] / 28.0f;
    OGL_scissors(-1024.0f * s, -sdy * s, 2048.0f * s, 2.0f * sdy * s);
    plot_solid_0_10_vert(x_drum, 0.0f, spd ? V : f.h_ind_ft, drums, -1, -1, 1);
    OGL_scissors_end();
}

void gh_deviation(int type)
{
    const int src = glass_hsi_slot(nav.HSIsel);
    if (type == 559 ? !gh_lateral(src) : !gh_vertical(src)) return;
    gh_frame(1, 0, 1.0f);
    if (type == 559)
        gh_frame(2, 0, 1.0f, nav.hdef_dots[src] * ren.tex_dx_vis[gh_tex(1)] * 0.52f / 2.5f, 0.0f, 0.0f, 1);
    else
        gh_frame(2, 0, 1.0f, 0.0f, -nav.vdef_dots[src] * ren.tex_dy_vis[gh_tex(1)] * 0.52f / 2.5f, 0.0f, 1);
}

void gh_readout(int type)
{
    const flt_struct& f = flt[0];
    switch (type) {
    case 562:
        gh_frame(1, 0, 1.0f);
        NUM_plot_num(-10.0f, -4.0f, std::sqrt(f.vx * f.vx + f.vz * f.vz) * con.msctokts, 4, 0, 0, 4);
        break;
    case 563:
        gh_frame(1, 0, 1.0f);
        NUM_plot_num(-20.0f, 1.0f, f.Mach, 5, 3, 0, 5);
        break;
    case 564: {
        const bool mb = con.metric_press != 0;
        gh_frame(1, mb ? 1 : 0, 2.0f);
        NUM_plot_num(-16.0f, -1.0f, nav.baro_setting_HG * (mb ? con.hg_tomil : 100.0f), 4, 0, 0, 4);
        break;
    }
    case 565: {
        const float ft = f.y_agl_mtr * con.mtrstoft;
        gh_frame(1, 0, 1.0f);
        if (ft < 2500.0f) NUM_plot_num(-16.0f, 0.0f, ft, 4, 0, 0, 4);
        break;
    }
    case 566:
        gh_frame(1, 0, 1.0f);
        NUM_plot_num(-14.0f, -1.0f, f.vvi_ind_fpm, 4, 0, 0, 4);
        break;
    case 567:
        gh_frame(1, 0, 1.0f);
        NUM_plot_num(-5.0f, -8.0f, atm.wind_spd_msc * con.msctokts, 2, 0, 0, 2);
        gh_frame(2, 0, 1.0f, 0.0f, 8.0f, (atm.wind_dir_true - f.psi) * fltlim(f.AV_msc, 0.0f, 1.0f), 1);
        break;
    default:  // 568
        gh_frame(1, 0, 1.0f);
        NUM_plot_num(-12.0f, -4.0f, nav.radalt_bug_ft, 4, 0, 0, 4);
        break;
    }
}

void gh_source_annunciator()
{
    const int sel = nav.HSIsel;
    if (sel == 2) {
        gh_frame(1, 4, 5.0f);
        return;
    }
    if (sel != 0 && sel != 1) return;
    gh_frame(1, sel + (nav.nav_type[sel] == 4 ? 2 : 0), 5.0f);
}

}  // namespace

float glass_hud_offset(float a)
{
    const float t = std::tan(fltlim(a, -89.0f, 89.0f) * con.degtorad);
    return (512.0f + mnw.x_off) * t * ren.zoom_act * 90.0f / ren.FOV;
}

void NUM_plot_chars(float dx, float dy, std::string_view text, int rows)
{
    NUM_plot_string(dx, dy, text, rows);
}

void HUD_reg_plot(int n)
{
    // a slot standing where no panel reaches is left out, as the panel loops
    // leave it out
    if (n < 0 || n >= VEH_INS || !acf_ins_placed(0, n)) return;
    HUD_deploy_rat = (1.0f - mnw.prd_FM) * HUD_deploy_rat + mnw.prd_FM * (stg.HUD_on ? 1.0f : 0.0f);

    const int view = ren.view_type_act;
    const bool plot_frame = view == 1500;
    const bool plot_elems = (view == 1500 && HUD_deploy_rat > 0.999f && stg.avionics != 0 &&
                             tot_volt_avail() > 0.1f && stg.HUD_on != 0) ||
                            view == 1524;

    ins_index = n;
    ins_type = veh[0].ins_type[n];
    ins_size = veh[0].ins_size[n];
    if (view == 1524) {
        mnw.win_x = veh[0].ins_x[n] + 512.0f - veh[0].HUD_ctr_x;
        mnw.win_y = veh[0].ins_y[n] + (float)mnw.y_res_now * 0.5f / mnw.xy_scale - veh[0].HUD_ctr_y[0];
    } else {
        mnw.win_x = veh[0].ins_x[n];
        mnw.win_y = veh[0].ins_y[n] - mnw.look_up;
    }

    if (ins_type == 553 ? !plot_frame : !plot_elems) return;

    switch (ins_type) {
    case 553: gh_glass(); break;
    case 554: gh_horizon(); break;
    case 555:
    case 556: gh_tape(ins_type); break;
    case 557:
    case 558: update_glass_HSI(); break;
    case 559:
    case 560: gh_deviation(ins_type); break;
    case 561: update_glass_ASI_trend(); break;
    case 562:
    case 563:
    case 564:
    case 565:
    case 566:
    case 567:
    case 568: gh_readout(ins_type); break;
    case 569:
        if (nav.OM_lit) gh_frame(1, 0, 1.0f);
        break;
    case 570:
        if (nav.MM_lit) gh_frame(1, 0, 1.0f);
        break;
    case 571:
        if (nav.IM_lit) gh_frame(1, 0, 1.0f);
        break;
    case 572: gh_source_annunciator(); break;
    default: MACIBM_alert(0, "Bad HUD element type!", "", "", "", ALERT_FATAL); break;
    }
}
