// The lever slider: an absolute-position handle that follows the pointer's
// height while the mouse button is held over its column, drawn with its
// shaft. The engine levers, the flap handles and the collective use it.
#include "panel/instruments/instruments.h"

#include "aircraft/aircraft.h"
#include "panel/panel.h"
#include "records/rec_render.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// The shaft: one frame wide, from the handle's height to halfway between it
// and the middle of the travel, the middle texel row of its frame stretched
// over that length.
void ins_slider_shaft(float x, float y_handle, float y_mid, int frame, float num_hans)
{
    const int t = ins_index + PANEL_OVERLAY_TEX;
    if (ren.tex_dx_tot[t] <= 0.0f || ren.tex_dy_tot[t] <= 0.0f) return;
    const float s = ins_size;
    const float frame_px = ren.tex_dx_vis[t] / num_hans;
    const float hw = frame_px * 0.5f * s;
    const float cx = x * s + mnw.win_x;
    // bottom edge first, so that the quad turns the way every panel quad does
    const float y_h = y_handle * s + mnw.win_y;
    const float y_m = (y_handle + y_mid) * 0.5f * s + mnw.win_y;
    const float y_a = fltmin2(y_h, y_m);
    const float y_b = fltmax2(y_h, y_m);
    const float s1 = (float)frame * frame_px / ren.tex_dx_tot[t];
    const float s2 = s1 + frame_px / ren.tex_dx_tot[t];
    const float row = std::floor(ren.tex_dy_vis[t] * 0.5f);
    const float t1 = row / ren.tex_dy_tot[t];
    const float t2 = (row + 1.0f) / ren.tex_dy_tot[t];

    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                 OGL_DEPTH_WRITE_OFF);
    OGL_bind(t, 0);
    OGL_setcolorINDEX(0, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(s1, t1);
    glVertex2f(cx - hw, y_a);
    glTexCoord2f(s1, t2);
    glVertex2f(cx - hw, y_b);
    glTexCoord2f(s2, t2);
    glVertex2f(cx + hw, y_b);
    glTexCoord2f(s2, t1);
    glVertex2f(cx + hw, y_a);
    glEnd();
}

}  // namespace

void plot_eng_slider(float x, float top_sett, float bot_sett, float top_trav, float bot_trav,
                     float semi_width, int grab_all, float* val, int han, float num_hans)
{
    const float s = ins_size;
    const float dx = mnw.mx - mnw.win_x;
    // heights in slot pixels, so that the handle stays under the pointer on
    // a scaled slot
    const float h = (s != 0.0f) ? (mnw.my - mnw.win_y) / s : 0.0f;
    // a column of no width holds no pointer: the throttles drag themselves
    const bool in_column = semi_width > 0.0f && mnw.menu_up == -1 && flt_abs(dx) <= semi_width * s &&
                           h >= fltmin2(top_trav, bot_trav) - 10.0f && h <= fltmax2(top_trav, bot_trav) + 10.0f;
    if (in_column) mnw.cursor_type = 11;
    if (panel_input_pass && mnw.now_dragging && (grab_all || in_column))
        *val = interp(top_trav, top_sett, bot_trav, bot_sett, h, 0);

    const float y_mid = (top_trav + bot_trav) * 0.5f;
    const float y_val = interp(top_sett, top_trav, bot_sett, bot_trav, *val, 0);
    if (num_hans > 1.0f) ins_slider_shaft(x, y_val, y_mid, han + (num_hans == 6.0f ? 3 : 1), num_hans);
    plot_ins_overlay(x, y_val, 0.0f, han, num_hans, 0, 1, 1);
}
