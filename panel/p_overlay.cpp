// Instrument overlays (needles, cards, lamps, switch positions) and needle
// angles on the aircraft's gauge scales.
#include "panel/panel_local.h"

#include "aircraft/aircraft.h"
#include "render/render.h"

#include <GL/gl.h>

#include <cmath>

void plot_ins_overlay(float x, float y, float ang, int val, float num_vals, int lit, int rotated,
                      int layer)
{
    // a frame outside the strip shows its nearest end
    const int last = (int)(num_vals - 1.0f);
    if (val > last) val = last;
    if (val < 0) val = 0;

    if (layer < 1 || layer > 4) {
        const std::string path = (ins_type >= 0 && ins_type < INS_PATHS) ? ins_path[ins_type] : "";
        MACIBM_alert(0, "Trying to do an illegal overlay!", "", "instrument path:", path,
                     ALERT_FATAL);
        return;
    }
    const int t = ins_index + PANEL_OVERLAY_TEX + VEH_INS * (layer - 1);

    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                 OGL_DEPTH_WRITE_OFF);
    OGL_bind(t, 0);
    OGL_setcolorINDEX(lit ? 42 : 0, 1.0f);

    const float s = ins_size;
    float cx = x * s + mnw.win_x;
    float cy = y * s + mnw.win_y;
    const float frame_px = ren.tex_dx_vis[t] / num_vals;
    float w = frame_px * s;
    float h = ren.tex_dy_vis[t] * s;
    float hw = w * 0.5f;
    float hh = h * 0.5f;
    const float sw = (ren.tex_dx_tot[t] > 0.0f) ? frame_px / ren.tex_dx_tot[t] : 0.0f;
    const float s1 = (float)val * sw;
    const float s2 = s1 + sw;
    const float t2 = (ren.tex_dy_tot[t] > 0.0f) ? ren.tex_dy_vis[t] / ren.tex_dy_tot[t] : 0.0f;

    if (!rotated) {
        // unrotated parts stay pixel-exact
        cx = (float)intround(cx);
        cy = (float)intround(cy);
        w = (float)intround(w);
        h = (float)intround(h);
        hw = (float)intround(hw);
        hh = (float)intround(hh);
    }
    glPushMatrix();
    float x1 = cx - hw, y1 = cy - hh;
    if (rotated) {
        glTranslatef(cx, cy, 0.0f);
        glRotatef(-ang, 0.0f, 0.0f, 1.0f);
        x1 = -hw;
        y1 = -hh;
    }
    glBegin(GL_QUADS);
    glTexCoord2f(s1, 0.0f);
    glVertex2f(x1, y1);
    glTexCoord2f(s1, t2);
    glVertex2f(x1, y1 + h);
    glTexCoord2f(s2, t2);
    glVertex2f(x1 + w, y1 + h);
    glTexCoord2f(s2, 0.0f);
    glVertex2f(x1 + w, y1);
    glEnd();
    glPopMatrix();
}

float val_to_ang(int cus_sel, float lo_val_ned, float lo_ang_ned, float hi_val_ned,
                 float hi_ang_ned, int en, float val)
{
    const veh_struct& v = veh[0];
    const bool sel = cus_sel >= 0 && cus_sel < 50;
    float ang;
    if (sel && v.cus_rnd_use[cus_sel] && v.cus_non_lin[cus_sel]) {
        // twice the resolution inside the band around zero
        const float lo = v.cus_rnd_lo_val[cus_sel];
        const float hi = v.cus_rnd_hi_val[cus_sel];
        const float d = v.cus_doub_val[cus_sel];
        const float dob_lo = fltmax2(lo, -d);
        const float dob_hi = fltmin2(hi, d);
        const float inner = dob_hi - dob_lo;
        const float k = (hi_ang_ned - lo_ang_ned) / ((hi - lo - inner) * 0.5f + inner);
        const float dob_lo_ang = lo_ang_ned + (dob_lo - lo) * k * 0.5f;
        const float dob_hi_ang = hi_ang_ned - (hi - dob_hi) * k * 0.5f;
        if (val < dob_lo)
            ang = interp(lo, lo_ang_ned, dob_lo, dob_lo_ang, val, 0);
        else if (val < dob_hi)
            ang = interp(dob_lo, dob_lo_ang, dob_hi, dob_hi_ang, val, 0);
        else
            ang = interp(dob_hi, dob_hi_ang, hi, hi_ang_ned, val, 0);
    } else {
        ang = interp(lo_val_ned, lo_ang_ned, hi_val_ned, hi_ang_ned, val, 0);
    }
    // odd engines (-1 among them) turn the other way on a mirrored scale
    if (sel && v.cus_rnd_mirror[cus_sel] && (en % 2) != 0) ang = 360.0f - ang;
    return ang;
}
