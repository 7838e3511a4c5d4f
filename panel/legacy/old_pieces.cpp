// Needles and solid tapes: one quad each from the linear atlas, in the
// current slot's frame.
#include "panel/legacy/legacy.h"

#include <GL/gl.h>

#include "panel/legacy/old_atlas_table.h"
#include "render/render.h"

namespace {
constexpr float OLD_TEX_SCALE = 1.0f / 512.0f;
}

void OLD_plot_INS_needle(float x, float y, float angle, int kind)
{
    if (kind < 0 || kind >= OLD_NEEDLES) return;
    const old_atlas_needle& n = old_atlas_needles[kind];
    const float len = n.t2 - n.t1;
    const float l1 = -len * n.tail * ins_size;
    const float l2 = len * (1.0f - n.tail) * ins_size;
    const float w = (n.s2 - n.s1) * 0.5f * ins_size;
    const float ox = mnw.win_x, oy = mnw.win_y;

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(ox + x * ins_size, oy + y * ins_size, 0.0f);
    glRotatef(-angle, 0.0f, 0.0f, 1.0f);
    // OGL_2dquad adds the slot origin, which the translation already holds
    const float s1 = n.s1 * OLD_TEX_SCALE, s2 = n.s2 * OLD_TEX_SCALE;
    const float t1 = n.t1 * OLD_TEX_SCALE, t2 = n.t2 * OLD_TEX_SCALE;
    OGL_2dquad(lin_tex(), n.glass ? 43 : 0, ren.trans_panel ? 0.4f : 1.0f,
               -w - ox, l1 - oy, s1, t1,
               -w - ox, l2 - oy, s1, t2,
               w - ox, l2 - oy, s2, t2,
               w - ox, l1 - oy, s2, t1, 1, OGL_AL_BLEND);
    glPopMatrix();
}

void OLD_plot_solid_tape(int kind, float x, float y, float val)
{
    if (kind < 0 || kind >= OLD_TAPES) return;
    const old_atlas_tape& k = old_atlas_tapes[kind];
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
