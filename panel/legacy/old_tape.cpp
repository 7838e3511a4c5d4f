// The see-through tape of the legacy panels: tics and three-digit labels
// sliding past a fixed index, with an optional ground band behind the labels.
#include "panel/legacy/legacy_local.h"

#include <GL/gl.h>

#include <cmath>

#include "flightmodel/flightmodel.h"

namespace {

// Halves away from zero, held inside what an int holds.
float old_round_away(float x)
{
    const float r = x < 0.0f ? x - 0.5f : x + 0.5f;
    return std::trunc(fltlim(r, -1.0e9f, 1.0e9f));
}

// A tape never shows more tics than this, whatever step a caller passes.
constexpr int OLD_TAPE_MAX_TICS = 512;

void old_tape_label(float x, float y, float shown, int font)
{
    const int inum = (int)(fltlim(shown, 0.0f, 1.0e8f) + 0.5f);
    if (inum <= 999) {
        OLD_OGL_char(x, y, int_to_chr(inum / 100), font);
        OLD_OGL_char(x + 6.0f, y, int_to_chr((inum / 10) % 10), font);
        OLD_OGL_char(x + 12.0f, y, int_to_chr(inum % 10), font);
        return;
    }
    const int h = inum / 100;
    float qx, qy;
    OGL_number_point(x, y, 6.0f, 1.0f, font >= 109 ? 2.0f : 1.0f, &qx, &qy);
    OLD_OGL_char(qx, qy, '.', font);
    OLD_OGL_char(x + 12.0f, y, 'k', font);
    OLD_OGL_char(x, y, int_to_chr((h / 10) % 10), font);
    OLD_OGL_char(x + 6.0f, y, int_to_chr(h % 10), font);
}

}  // namespace

void OLD_plot_clear_tape(int disp_color, int pointer_color, float x_num, float x_tic, float yctr,
                         float dely, float delyexc, float input, float step, int modnum,
                         float pix_per_unit, int dir, int colorcode, int font)
{
    // a value a plug-in left non-finite shows as 0 rather than a tape
    // without end
    if (!std::isfinite(input)) input = 0.0f;
    if (modnum < 1) modnum = 1;

    if (colorcode == 2) {
        const float agl = flt[0].y_agl_mtr * con.mtrstoft;
        float y0 = -agl * 0.01f * pix_per_unit;
        y0 = std::isfinite(y0) ? fltlim(y0, -dely, dely) : -dely;
        if (y0 > -dely) OGL_fillrect(54, 1.0f, x_num - 1.0f, yctr - dely, 19.0f, dely + y0);
        OGL_fillrect(64, 1.0f, x_num - 1.0f, yctr + y0, 19.0f, dely - y0);
    }

    const float reach = (dely + 15.0f) / pix_per_unit;
    float lo = old_round_away((input - reach) / step) * step;
    const float hi = old_round_away((input + reach) / step) * step;
    if (dir == 1 && lo < 0.0f) lo = 0.0f;

    if (dir == 0)
        OGL_scissors(yctr - dely, x_tic - 100.0f, 2.0f * dely, 200.0f);
    else
        OGL_scissors(x_tic - 100.0f, yctr - dely, 200.0f, 2.0f * dely);

    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(disp_color, 1.0f);
    OGL_bind(near_tex(), 0);

    const float ox = mnw.win_x, oy = mnw.win_y;
    const int exc_lo = (int)std::trunc(fltlim(yctr - delyexc - 3.0f, -1.0e6f, 1.0e6f));
    const int exc_hi = (int)std::trunc(fltlim(yctr + delyexc + 3.0f, -1.0e6f, 1.0e6f));
    glBegin(GL_QUADS);
    for (int k = 0; k < OLD_TAPE_MAX_TICS; k++) {
        // each tic from the start, so that a large value cannot stall the walk
        const float ind = lo + (float)k * step;
        if (ind > hi) break;
        const int pixloc =
            (int)std::trunc(fltlim((ind - input) * pix_per_unit + yctr + 0.5f, -1.0e6f, 1.0e6f));
        const float p = (float)pixloc;
        if (dir == 0)
            OLD_OGL_char(ox + p - 3.0f, oy + x_tic - 4.0f, '|', font);
        else
            OLD_OGL_char(ox + x_tic - 3.0f, oy + p - 2.0f, '_', font);
        if (pixloc >= exc_lo && pixloc <= exc_hi) continue;
        const float mag = std::fabs(ind);
        const int idat = (int)(fltlim(mag, 0.0f, 1.0e8f) + 0.5f);
        if (!(std::fabs((float)idat - mag) < 0.01f) || idat % modnum != 0) continue;
        const float x = dir == 0 ? p - 9.0f : x_num;
        const float y = dir == 0 ? x_num : p - 5.0f;
        float shown = mag;
        if (dir == 0) {
            // into 0 ... 360 with 360 itself kept, by whole turns
            shown = ind;
            if (shown > 360.0f) {
                shown = std::fmod(shown, 360.0f);
                if (shown == 0.0f) shown = 360.0f;
            } else if (shown < 0.0f) {
                shown = std::fmod(shown, 360.0f) + 360.0f;
                if (shown >= 360.0f) shown = 0.0f;
            }
        }
        old_tape_label(ox + x, oy + y, shown, font);
    }
    glEnd();
    OGL_scissors_end();

    if (pointer_color >= 0) OGL_line(pointer_color, 1.0f, -12.0f, 0.0f, 12.0f, 0.0f);
}
