// Tape and drum plotters: see-through moving scales of digit-strip ticks,
// windows onto pre-painted tapes and compass cards, and rolling digit drums,
// each drawn in the current slot from its own overlay textures and the
// calibration tables.
#include "panel/glass/glass.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "records/rec_render.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Texture slot of overlay layer k (1 ... 4) of the current slot.
int gt_layer(int k) { return PANEL_OVERLAY_TEX + VEH_INS * (k - 1) + ins_index; }

// A texel position of texture t as a texture coordinate.
float gt_s(int t, float px) { return ren.tex_dx_tot[t] > 0.0f ? px / ren.tex_dx_tot[t] : 0.0f; }
float gt_t(int t, float px) { return ren.tex_dy_tot[t] > 0.0f ? px / ren.tex_dy_tot[t] : 0.0f; }

// Rounded half away from zero.
double gt_round(double a) { return a < 0.0 ? std::ceil(a - 0.5) : std::floor(a + 0.5); }

void gt_panel_state(int tex, int color)
{
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_bind(tex, 0);
    OGL_setcolorINDEX(color, 1.0f);
}

// One textured quad from (x1, y1) to (x2, y2) window units showing texels
// s1 ... s2, t1 ... t2 of texture t, into the open batch.
void gt_quad(int t, float x1, float y1, float x2, float y2, float s1, float s2, float t1, float t2)
{
    const float a = gt_s(t, s1), b = gt_s(t, s2), c = gt_t(t, t1), d = gt_t(t, t2);
    glTexCoord2f(a, c);
    glVertex2f(x1, y1);
    glTexCoord2f(a, d);
    glVertex2f(x1, y2);
    glTexCoord2f(b, d);
    glVertex2f(x2, y2);
    glTexCoord2f(b, c);
    glVertex2f(x2, y1);
}

void gt_bad_type(const char* what)
{
    const std::string path = (ins_type >= 0 && ins_type < INS_PATHS) ? ins_path[ins_type] : "";
    MACIBM_alert(0, what, path, "", "", ALERT_FATAL);
}

// ---------------------------------------------------------------------------
// Moving scale
// ---------------------------------------------------------------------------

// More ticks than any window can hold: a scale that would need them (a tick
// step of nothing, a value past any instrument) draws no ticks.
constexpr double GT_MAX_TICKS = 4096.0;

// The speed bands of a propeller EFIS speed tape, or the Vso and Vne marks,
// and the speed bug.
void gt_speed_marks(float input, float y_ctr, float ppu)
{
    const float S = ins_size;
    const auto pos = [&](float v) { return (v - input) * ppu * S + y_ctr * S; };
    float bug = nav.asi_hold_kts_mac;
    if (nav.km_is_mach) bug = kias_with_mach(bug);
    const veh_struct& v = veh[0];
    const int e = v.engn_type[0];
    const bool prop = e == 0 || e == 1 || e == 2 || e == 3 || e == 8;
    if (ins_type == 170 && prop) {
        const float a = ren.ins_brt;
        const auto band = [&](int color, float from, float to, float width) {
            OGL_fillrect(color, a, 9.0f * S, pos(from), width * S, pos(to) - pos(from));
        };
        band(51, 20.0f, v.Vso_kts, 6.0f);
        band(50, v.Vs_kts, v.Vno_kts, 6.0f);
        band(52, v.Vno_kts, v.Vne_kts, 6.0f);
        band(43, v.Vso_kts, v.Vfe_kts, 3.0f);
        band(51, v.Vne_kts, 999.0f, 6.0f);
    } else {
        const float h = ren.tex_dy_vis[gt_layer(2)];
        plot_ins_overlay(0.0f, pos(v.Vso_kts) / S - h * 0.5f, 0.0f, 4, 5.0f, 1, 1, 2);
        plot_ins_overlay(0.0f, pos(v.Vne_kts) / S + h * 0.5f, 0.0f, 3, 5.0f, 1, 1, 2);
    }
    plot_ins_overlay(0.0f, pos(bug) / S, 0.0f, 2, 5.0f, 1, 1, 2);
}

// The ground mark and the altitude bug of an altitude tape.
void gt_altitude_marks(float input, float y_ctr, float ppu)
{
    const float S = ins_size;
    const float agl = flt[0].y_agl_mtr * con.mtrstoft;
    plot_ins_overlay(0.0f, y_ctr - agl * ppu, 0.0f, 3, 6.0f, 1, 1, 2);
    const float bug = (nav.alt_hold_ft_dial - input) * ppu * S + y_ctr * S;
    plot_ins_overlay(0.0f, bug / S, 0.0f, 2, 6.0f, 1, 1, 2);
}

}  // namespace

void plot_clear_tape(float x_num, float x_tic, float y_ctr, float y_siz, float input, int dig,
                     float sma_tic_mod, int big_tic_mod, int num_mod, float pix_per_unit, int dir,
                     int num_digits)
{
    const float S = ins_size;
    if (dir == 0)
        OGL_scissors((y_ctr - y_siz + 1.0f) * S, (x_tic - 100.0f) * S, (2.0f * y_siz - 2.0f) * S, 200.0f * S);
    else
        OGL_scissors((x_tic - 100.0f) * S, (y_ctr - y_siz + 1.0f) * S, 200.0f * S, (2.0f * y_siz - 2.0f) * S);

    const int en = gt_layer(4);
    const double p = std::fmax(pix_per_unit * S, 0.01);
    const double m = (y_siz * S + 12.0) / p;
    const double step = sma_tic_mod;
    double lo = gt_round((input - m) / step) * step;
    const double hi = gt_round((input + m) / step) * step;
    if (dir == 1 && lo < 0.0) lo = 0.0;
    const double ticks = (hi - lo) / step;
    const float c = ren.tex_dx_vis[en] / (float)NUM_DIM;
    const float cs = c * S;
    const auto pos = [&](double v) { return (float)((v - input) * pix_per_unit * S + y_ctr * S); };
    // The head-up tapes show their value on a drum in a band across the
    // tape's centre: a number standing in that band, or within half a cell
    // of it, would read as one more place of the drum, so it is left out.
    float gap_lo = 1.0f, gap_hi = -1.0f;
    if (ins_type == 555 || ins_type == 556) {
        const float band = ren.tex_dy_vis[gt_layer(1)] / 28.0f * S;
        const float ch = ren.tex_dy_vis[en] / (float)std::max(num_digits, 1) * S;
        // a number's cell runs from 6 pixels below its mark, one cell high
        gap_lo = y_ctr * S - band - 1.5f * ch + 6.0f * S;
        gap_hi = y_ctr * S + band + 0.5f * ch + 6.0f * S;
    }

    if (step > 0.0 && std::isfinite(ticks) && ticks <= GT_MAX_TICKS && num_digits > 0) {
        gt_panel_state(en, 42);
        glBegin(GL_QUADS);
        float v = (float)lo;
        for (int i = 0; i <= (int)ticks + 1 && v <= (float)hi; i++, v += sma_tic_mod) {
            const long long n = std::llround(std::fabs((double)v));
            const int row = (big_tic_mod > 0 && n % big_tic_mod == 0) ? 0 : 1;
            if (dir == 0)
                NUM_plot_dig_INLOOP(mnw.win_x + pos(v), mnw.win_y + x_tic * S, NUM_tick, row, en,
                                    (float)num_digits);
            else
                NUM_plot_dig_INLOOP(mnw.win_x + x_tic * S, mnw.win_y + pos(v), NUM_tick, row, en,
                                    (float)num_digits);
            if (!(num_mod > 0 && n % num_mod == 0 && std::fabs((double)n - std::fabs((double)v)) < 0.01))
                continue;
            float x0, y0;
            double shown = v;
            if (dir == 0) {
                x0 = mnw.win_x + pos(v) - cs;
                y0 = mnw.win_y + x_num * S;
                while (shown < 0.0) shown += 360.0;
                while (shown > 360.0) shown -= 360.0;
            } else {
                x0 = mnw.win_x + x_num * S - cs;
                y0 = mnw.win_y + pos(v);
                shown = std::fabs(shown);
                if (pos(v) > gap_lo && pos(v) < gap_hi) continue;
            }
            const long long N = std::llround(shown);
            float x = x0;
            long long p10 = 100000;
            for (int k = 5; k >= 1; k--, p10 /= 10) {
                if (N > p10 - 1) NUM_plot_dig_INLOOP(x, y0, (int)((N / p10) % 10), k, en, (float)num_digits);
                if (dig > k) x += cs;
            }
            NUM_plot_dig_INLOOP(x, y0, (int)(N % 10), 0, en, (float)num_digits);
        }
        glEnd();
    }

    if (ins_type == 170 || ins_type == 555) gt_speed_marks(input, y_ctr, pix_per_unit);
    if (ins_type == 171 || ins_type == 556) gt_altitude_marks(input, y_ctr, pix_per_unit);
    OGL_scissors_end();
}

// ---------------------------------------------------------------------------
// Solid tapes
// ---------------------------------------------------------------------------

namespace {

int gt_vert_tape(int type)
{
    switch (type) {
    case 89: return 0;
    case 87: return 1;
    case 330: return 2;
    case 88: return 3;
    case 335: return 4;
    case 130: return 5;
    case 94: return 6;
    default: return -1;
    }
}

}  // namespace

// The texel row of a tape's window centre for val: linear between the
// table's two rows, held at the nearer end beyond them, and halfway between
// them when both rows show one value.
float glass_tape_centre(int tape, int row, float val)
{
    const float tb = t_bot_tape[tape][row], tt = t_top_tape[tape][row];
    const float vb = v_bot_tape[tape][row], vt = v_top_tape[tape][row];
    if (vb == vt) return (tb + tt) * 0.5f;
    const float tc = tb + (val - vb) * (tt - tb) / (vt - vb);
    return fltlim(tc, fltmin2(tb, tt), fltmax2(tb, tt));
}

void plot_solid_tape_vert(float x, float y, float val, int mask_num, int num_masks)
{
    const int tape = gt_vert_tape(ins_type);
    if (tape < 0) {
        gt_bad_type("Bad plot_solid_tape_vert type!");
        return;
    }
    const float S = ins_size;
    const int l1 = gt_layer(1), l3 = gt_layer(3);
    const float W = ren.tex_dx_vis[l1];
    // the table has two rows; the barometric tape's texture holds both side by side
    const int row = intlim(mask_num, 0, 1);
    float s0 = 0.0f, s1 = W;
    if (ins_type == 94) {
        s0 = std::trunc(W * 0.5f * (float)row);
        s1 = W * 0.5f * (float)(row + 1);
    }
    const float w = s1 - s0;
    const float tc = glass_tape_centre(tape, row, val);
    const float hh = std::trunc(ren.tex_dy_vis[l3] * 0.5f);
    const float hw = std::trunc(w * 0.5f);
    const float xl = (x - hw) * S, xr = (x - hw + w) * S, yb = (y - hh) * S, yt = (y + hh) * S;
    OGL_2dquad(l1, 0, 1.0f, xl, yb, gt_s(l1, s0), gt_t(l1, tc - hh), xl, yt, gt_s(l1, s0), gt_t(l1, tc + hh), xr,
               yt, gt_s(l1, s1), gt_t(l1, tc + hh), xr, yb, gt_s(l1, s1), gt_t(l1, tc - hh), 1, OGL_AL_BLEND);
    if (ins_type == 335) {
        // the decision-height bug rides the tape inside its window
        OGL_scissors((x - hw) * S, (y - hh) * S, 2.0f * hw * S, 2.0f * hh * S);
        const float span = t_top_tape[4][0] - t_bot_tape[4][0];
        const float o = (nav.radalt_bug_ft - val) * span / fltmax2(v_top_tape[4][0] - v_bot_tape[4][0], 0.01f);
        plot_ins_overlay(-16.0f, (float)intround(o), 0.0f, 1, 2.0f, 0, 0, 2);
        OGL_scissors_end();
    }
    plot_ins_overlay(x, y, 0.0f, mask_num, (float)num_masks, 0, 0, 3);
}

// The texel column of a compass card's window centre: the glass HSI tape
// spans -35 ... 395 degrees left to right, the other cards 412 ... -52;
// held at the card's ends.
float glass_card_centre(int type, float width, float val)
{
    const float r = (type == 167 || type == 558) ? width * (val + 35.0f) / 430.0f : width * (412.0f - val) / 464.0f;
    return fltlim(r, 0.0f, width);
}

void plot_solid_tape_horz(float x, float y, float val, int mask_num, int num_masks, int lit)
{
    const float S = ins_size;
    const int l1 = gt_layer(1), l3 = gt_layer(3);
    const float W = ren.tex_dx_vis[l1], H = ren.tex_dy_vis[l1];
    const float r = glass_card_centre(ins_type, W, val);
    const float hw = std::trunc(ren.tex_dx_vis[l3] * 0.5f);
    const float hh = std::trunc(H * 0.5f);
    const float xl = (x - hw) * S, xr = (x + hw) * S, yb = (y - hh) * S, yt = (y - hh + H) * S;
    const float sl = gt_s(l1, r - hw), sr = gt_s(l1, r + hw), tb = 0.0f, tt = gt_t(l1, H);
    OGL_2dquad(l1, lit ? 42 : 0, 1.0f, xl, yb, sl, tb, xl, yt, sl, tt, xr, yt, sr, tt, xr, yb, sr, tb, 1,
               OGL_AL_BLEND);
    if (mask_num >= 0) plot_ins_overlay(x, y, 0.0f, mask_num, (float)num_masks, 0, 0, 3);
}

// ---------------------------------------------------------------------------
// Rolling drums
// ---------------------------------------------------------------------------

void glass_drum_digits(float val, float d[6])
{
    // the drums show the lowest six digits of the magnitude
    double v = std::fabs((double)val);
    if (!std::isfinite(v)) v = 0.0;
    v = std::fmod(v, 1000000.0);
    const long n = (long)v;
    double whole = 0.0;
    long p10 = 100000;
    for (int k = 5; k >= 1; k--, p10 /= 10) {
        d[k] = (float)((n / p10) % 10);
        whole += (double)d[k] * (double)p10;
    }
    d[0] = (float)(v - whole);
    // a drum past 9 turns the next one by as much
    for (int k = 0; k < 5; k++)
        if (d[k] > 9.0f) d[k + 1] += d[k] - 9.0f;
    // a zero below a turned drum sits on the cell after 9
    for (int k = 4; k >= 0; k--)
        if (d[k] == 0.0f && d[k + 1] > 0.0f) d[k] = 10.0f;
}

namespace {

int gt_counter(int type)
{
    switch (type) {
    case 100: return 0;
    case 97: return 1;
    case 98: return 2;
    case 99: return 3;
    case 526: return 4;
    case 137: return 5;
    case 286: return 6;
    case 287: return 7;
    case 289: return 8;
    case 288: return 9;
    case 171: return 10;
    case 170: return 11;
    case 556: return 12;
    case 555: return 13;
    case 418: return 14;
    default: return -1;
    }
}

}  // namespace

int glass_drum_block(int type, float x, float y)
{
    const int k = gt_counter(type);
    if (k < 0 || k > 5) return 0;
    // an altimeter's drums placed outside every block show the altitude block
    int c0 = 0;
    if (y > 5.0f || type == 100) c0 = 0;
    if (y < -5.0f && x < -5.0f) c0 = 4;
    if (y < -5.0f && x > 5.0f) c0 = 8;
    return c0;
}

void plot_solid_0_10_vert(float x, float y, float val, int num_dig, int mask_num, int num_masks, int lit)
{
    num_dig = intlim(num_dig, 1, 6);
    float d[6];
    glass_drum_digits(val, d);

    const int tex = gt_layer(ins_type == 335 ? 4 : 1);
    const int hl = gt_layer((ins_type == 170 || ins_type == 171) ? 2 : 3);
    const float hh = (float)(intround(ren.tex_dy_vis[hl] * 0.5f) - 1);
    const float S = ins_size;

    float sl[6], sr[6], tb[6], tt[6];
    const int k = gt_counter(ins_type);
    const int c0 = glass_drum_block(ins_type, x, y);
    for (int i = 0; i < num_dig; i++) {
        if (k >= 0) {
            const int c = std::min(c0 + i, GLASS_SCROLL_COLS - 1);
            sl[i] = s_lft_scroll[k][c];
            sr[i] = s_rgt_scroll[k][c];
            tb[i] = t_bot_scroll[k][c];
            tt[i] = t_top_scroll[k][c];
        } else {
            const float W = ren.tex_dx_vis[tex];
            sl[i] = (float)i * W / (float)num_dig;
            sr[i] = (float)(i + 1) * W / (float)num_dig;
            tb[i] = 0.0f;
            tt[i] = ren.tex_dy_vis[tex];
        }
    }
    const float L = sl[0], R = sr[num_dig - 1];
    const float xo = (float)intround((x - L - (R - L) * 0.5f) * S + mnw.win_x);
    const float yo = (float)intround(y * S + mnw.win_y);

    gt_panel_state(tex, lit ? 42 : 0);
    glBegin(GL_QUADS);
    for (int i = 0; i < num_dig; i++) {
        const float dk = d[num_dig - 1 - i];
        const float tc = tb[i] + (dk + 1.5f) * (tt[i] - tb[i]) / 14.0f;
        gt_quad(tex, xo + sl[i] * S, yo - hh * S, xo + sr[i] * S, yo + hh * S, sl[i], sr[i], tc - hh, tc + hh);
    }
    glEnd();
    if (mask_num >= 0) plot_ins_overlay(x, y, 0.0f, mask_num, (float)num_masks, lit, 0, 3);
}
