// Instrument overlays (needles, cards, lamps, switch positions) and needle
// angles on the aircraft's gauge scales.
#include "panel/panel_local.h"

#include "aircraft/aircraft.h"
#include "platform/gl/gl_drawn.h"
#include "records/rec_render.h"
#include "records/rec_stl.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

static_assert(PANEL_OVERLAY_TEX == OGL_DRAWN_FIRST && 4 * VEH_INS == OGL_DRAWN_PICTURES,
              "the drawn texels are kept for every overlay layer");

// Texels around the ones that show which a pixel's linear filter may still
// read (with a texel to spare).
static constexpr int ovl_reach = 2;

// Layers instruments draw whose pictures were read in neither folder (a
// needle picture deleted from the program folder, say): each file is noted
// once a run, and shown by panel_show_missing_pictures before the next frame
// draws; the instrument goes without the picture and the flight goes on.
static std::vector<std::string> ovl_named, ovl_pending;
static std::vector<int> ovl_pending_instead;

void panel_missing_picture(int layer)
{
    if (ins_type < 0 || ins_type >= INS_PATHS) return;
    std::string file = ins_path[ins_type];
    if (file.size() <= 4) return;
    file = bmp_path + file.substr(0, file.size() - 4) + "-" + std::to_string(layer) + ".png";
    set_dir_chars(&file);
    if (acf_picture_told(file)) return;  // told when it was read: damaged, not missing
    if (std::find(ovl_named.begin(), ovl_named.end(), file) != ovl_named.end()) return;
    ovl_named.push_back(file);
    ovl_pending.push_back(file);
    // what the instrument shows instead: nothing, or its plain stand-in
    constexpr int text_without = 1183, text_plain = 1132;
    ovl_pending_instead.push_back(acf_ins_plain_needles(ins_type, layer) ? text_plain : text_without);
}

void panel_show_missing_pictures()
{
    if (ovl_pending.empty()) return;
    // the list is emptied first: the message's own event loop may come back here
    const std::vector<std::string> files = std::move(ovl_pending);
    const std::vector<int> instead = std::move(ovl_pending_instead);
    ovl_pending.clear();
    ovl_pending_instead.clear();
    constexpr int text_missing = 1182;
    for (size_t f = 0; f < files.size(); f++)
        MACIBM_alert(0, stl.text[text_missing], files[f], stl.text[instead[f]], "", ALERT_MESSAGE);
}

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
    if (!(ren.tex_dx_tot[t] > 0.0f) || !(ren.tex_dy_tot[t] > 0.0f)) panel_missing_picture(layer);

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
    // Only the part of the frame whose texels show is drawn: a needle or a
    // lamp fills a small share of its square, and the blend would leave
    // every other pixel as it is. u, v: that part, as shares of the frame.
    // In feedback or selection, where no pixel is drawn, the frame is
    // placed whole.
    float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
    float box[4];
    const float c0 = (float)val * frame_px;
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode == GL_RENDER && frame_px > 0.0f && ren.tex_dy_vis[t] > 0.0f &&
        OGL_drawn_box(t, c0, c0 + frame_px, ren.tex_dy_vis[t], ovl_reach, box)) {
        if (!(box[2] > box[0])) return;  // nothing of this frame shows
        u0 = (box[0] - c0) / frame_px;
        u1 = (box[2] - c0) / frame_px;
        v0 = box[1] / ren.tex_dy_vis[t];
        v1 = box[3] / ren.tex_dy_vis[t];
    }

    glPushMatrix();
    float x1 = cx - hw, y1 = cy - hh;
    if (rotated) {
        glTranslatef(cx, cy, 0.0f);
        glRotatef(-ang, 0.0f, 0.0f, 1.0f);
        x1 = -hw;
        y1 = -hh;
    }
    const float xa = x1 + w * u0, xb = x1 + w * u1, ya = y1 + h * v0, yb = y1 + h * v1;
    const float sa = s1 + sw * u0, sb = s1 + sw * u1, ta = t2 * v0, tb = t2 * v1;
    glBegin(GL_QUADS);
    glTexCoord2f(sa, ta);
    glVertex2f(xa, ya);
    glTexCoord2f(sa, tb);
    glVertex2f(xa, yb);
    glTexCoord2f(sb, tb);
    glVertex2f(xb, yb);
    glTexCoord2f(sb, ta);
    glVertex2f(xb, ya);
    glEnd();
    glPopMatrix();
}

float panel_track_step(float hdg, float trk, float share)
{
    return hdg + fltwrap(trk - hdg, -180.0f, 180.0f) * share;
}

float panel_track_blend(float hdg, float trk, float share)
{
    const float t = fltwrap(panel_track_step(hdg, trk, share), 0.0f, 360.0f);
    return t >= 360.0f ? t - 360.0f : t;
}

float panel_track_shown(float hdg, float trk, float v_msc)
{
    return panel_track_blend(hdg, trk, fltlim(v_msc, 0.0f, 1.0f));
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
