// Needles, solid tapes, drum groups and compass cards from the linear atlas,
// in the current slot's frame, and the airspeed dials' needle law.
#include "panel/legacy/legacy.h"

#include <GL/gl.h>

#include <cmath>

#include "panel/gauges/gauges.h"
#include "panel/legacy/old_atlas_table.h"
#include "records/rec_render.h"

namespace {
// Atlas tables hold pixel positions in a 512-pixel texture; this turns them into 0 to 1
// coordinates, so pixel 128 becomes 0.25.
constexpr float OLD_TEX_SCALE = 1.0f / 512.0f;
}

void OLD_plot_INS_needle(float x, float y, float angle, int kind)
{
    // A kind outside the table draws nothing, which also keeps the lookup below within its bounds.
    if (kind < 0 || kind >= OLD_NEEDLES) return;
    const old_atlas_needle& n = old_atlas_needles[kind];
    const float len = n.t2 - n.t1;
    // The tail is the share of the length lying behind the pivot: a length of 80 with a tail of
    // 0.25 runs from -20 to 60, before ins_size.
    const float l1 = -len * n.tail * ins_size;
    const float l2 = len * (1.0f - n.tail) * ins_size;
    const float w = (n.s2 - n.s1) * 0.5f * ins_size;
    const float ox = mnw.win_x, oy = mnw.win_y;

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Callers pass x and y in unscaled instrument units, since ins_size is applied here.
    glTranslatef(ox + x * ins_size, oy + y * ins_size, 0.0f);
    // The sign is opposite to the card's in OLD_plot_DG, so equal positive angles turn needle and
    // card in opposite directions.
    glRotatef(-angle, 0.0f, 0.0f, 1.0f);
    // OGL_2dquad adds the slot origin, which the translation already holds
    const float s1 = n.s1 * OLD_TEX_SCALE, s2 = n.s2 * OLD_TEX_SCALE;
    const float t1 = n.t1 * OLD_TEX_SCALE, t2 = n.t2 * OLD_TEX_SCALE;
    OGL_2dquad(lin_tex(), n.glass ? 43 : 0, ren.trans_panel ? 0.4f : 1.0f,
               -w - ox, l1 - oy, s1, t1,
               -w - ox, l2 - oy, s1, t2,
               w - ox, l2 - oy, s2, t2,
               w - ox, l1 - oy, s2, t1, 1, OGL_AL_BLEND);
    // This restores the matrix for the next piece, but the matrix mode stays GL_MODELVIEW.
    glPopMatrix();
}

void OLD_plot_solid_tape(int kind, float x, float y, float val)
{
    if (kind < 0 || kind >= OLD_TAPES) return;
    const old_atlas_tape& k = old_atlas_tapes[kind];
    // The window stays put while the texture slides behind it: with c0 100, per_unit 10 and half
    // 8, a value of 3 shows pixels 122 to 138.
    const float c = k.c0 + k.per_unit * val;
    float s_lo = k.fix_lo, s_hi = k.fix_hi, t_lo = c - k.half, t_hi = c + k.half;
    if (k.moves_s) {
        s_lo = c - k.half;
        s_hi = c + k.half;
        t_lo = k.fix_lo;
        t_hi = k.fix_hi;
    }
    // a half-pixel shift, kept unrounded
    const float x1 = (x + k.wx1) * ins_size + 0.5f, x2 = (x + k.wx2) * ins_size + 0.5f;
    const float y1 = (y + k.wy1) * ins_size + 0.5f, y2 = (y + k.wy2) * ins_size + 0.5f;
    s_lo *= OLD_TEX_SCALE;
    s_hi *= OLD_TEX_SCALE;
    t_lo *= OLD_TEX_SCALE;
    t_hi *= OLD_TEX_SCALE;
    OGL_2dquad(lin_tex(), 0, 1.0f,
               x1, y1, s_lo, t_lo,
               x1, y2, s_lo, t_hi,
               x2, y2, s_hi, t_hi,
               x2, y1, s_hi, t_lo, 1, OGL_AL_BLEND);
}

void OLD_plot_solid_tape_group(float x, float y, float num, int dig)
{
    const bool neg = num < 0.0f;
    const float a = std::fabs(num);
    // whole drum values from the top, the units with their fraction
    float f[6];
    float rest = a;
    static constexpr float place[5] = {100000.0f, 10000.0f, 1000.0f, 100.0f, 10.0f};
    // For 12345.5 this gives 0, 1, 2, 3, 4 and leaves 5.5 for the units.
    for (int i = 0; i < 5; i++) {
        f[i] = std::floor(rest / place[i]);
        rest -= f[i] * place[i];
    }
    // The carry below must run from right to left to cascade: 199.5 starts as 1, 9, 9.5 and ends
    // as 1.5, 9.5, 9.5, so all three drums roll together.
    f[5] = rest;
    // a drum turns while the one to its right passes from 9 to 10
    for (int i = 5; i > 0; i--)
        if (f[i] > 9.0f) f[i - 1] += f[i] - 9.0f;
    // Places above dig are dropped without a sign of it: 1234 with dig 3 shows 234, its hundreds
    // at x and its units at x + 14.
    for (int k = 6; k >= 1; k--)
        if (dig >= k) OLD_plot_solid_tape(0, x + (float)(dig - k) * 7.0f, y, f[6 - k]);
    // The drums show only the magnitude, so the minus gets its own quad just left of the first
    // drum.
    if (neg) {
        const old_atlas_card& m = old_atlas_drum_minus;
        const float s = ins_size;
        const float s1 = m.s1 * OLD_TEX_SCALE, s2 = m.s2 * OLD_TEX_SCALE;
        const float t1 = m.t1 * OLD_TEX_SCALE, t2 = m.t2 * OLD_TEX_SCALE;
        OGL_2dquad(lin_tex(), 0, 1.0f,
                   (x - 4.0f) * s, (y - 3.0f) * s, s1, t1,
                   (x - 4.0f) * s, (y + 2.0f) * s, s1, t2,
                   (x - 1.0f) * s, (y + 2.0f) * s, s2, t2,
                   (x - 1.0f) * s, (y - 3.0f) * s, s2, t1, 1, OGL_AL_BLEND);
    }
}

float OLD_plot_DG(float angle, int style, int glass)
{
    int tex = lin_tex();
    old_atlas_card c = old_atlas_card_1;
    float tex_w = 512.0f;
    if (style == 2) {
        c = old_atlas_card_2;
    } else if (style == 3 || style == 4) {
        tex = style == 3 ? 475 : 476;
        c = {0.0f, 1.0f, 0.0f, 1.0f};
        // This card's coordinates are already fractions of its own texture, so the division must
        // leave them unchanged.
        tex_w = 1.0f;
    }
    const float s1 = c.s1 / tex_w, s2 = c.s2 / tex_w, t1 = c.t1 / tex_w, t2 = c.t2 / tex_w;
    // the card's half width in the stored texture's pixels, on the slot's scale
    const float rad = (s2 - s1) * ren.tex_dx_tot[tex] * 0.5f * ins_size;
    const float ox = mnw.win_x, oy = mnw.win_y;

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(ox, oy, 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    // OGL_2dquad adds the slot origin, which the translation already holds
    OGL_2dquad(tex, glass ? 43 : 0, 1.0f,
               -rad - ox, -rad - oy, s1, t1,
               -rad - ox, rad - oy, s1, t2,
               rad - ox, rad - oy, s2, t2,
               rad - ox, -rad - oy, s2, t1, 1, OGL_AL_BLEND);
    glPopMatrix();
    // The half width goes back already scaled by ins_size, so callers must not scale it again.
    return rad;
}

float OLD_a_of_v(float vel)
{
    // The law depends on the global ins_type, so call this before anything changes the slot's
    // type.
    if (ins_type < 74 || ins_type > 79) {
        MACIBM_alert(0, "Bad OLD_a_of_v ins_type!", "", "", "", ALERT_FATAL);
        return 0.0f;
    }
    return asi_to_ang(ins_type, vel);
}
