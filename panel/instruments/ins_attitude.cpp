// Attitude indicators: vacuum and electric gyro horizons with their OFF flags
// and pitch-adjust knobs, glass and EFIS horizons with the flight-director
// bars or ILS cross-pointers, the standby horizons, the all-attitude ball and
// the world globe.
#include "panel/instruments/instruments.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_net.h"
#include "panel/glass/glass.h"
#include "platform/hl_inscut.h"
#include "panel/panel.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

#include <GL/gl.h>

#include <cmath>

namespace {

struct ah_variant {
    int code;
    int vac_ele;  // the gyro shown: 0 vacuum, 1 electric
    bool has_flag, has_knob, is_glass, is_3d;
    int hor_en;  // tape of the pitch scale, -1 none
};

// Looked up by code, and a code without a row ends in a fatal alert. The -1 of 477 gives a pitch
// scale of 0, which does no harm because the globe skips every symbol that uses the scale; 532 is
// also a ball but still needs its tape for the director symbols.
const ah_variant ah_variants[] = {
    {520, 0, false, false, false, false, 7},
    {90, 0, true, true, false, false, 8},
    {521, 0, true, false, false, false, 9},
    {460, 0, true, true, false, false, 10},
    {522, 1, true, false, false, false, 11},
    {448, 1, false, true, false, false, 12},
    {91, 1, false, false, true, false, 13},
    {92, 1, false, false, true, false, 14},
    {93, 1, false, false, true, false, 15},
    {523, 1, false, false, false, false, 16},
    {524, 1, false, true, false, false, 17},
    {166, 1, false, false, true, false, 18},
    {484, 1, false, false, true, false, 19},
    {477, 1, false, false, false, true, -1},
    {532, 1, false, false, false, true, 20},
};

// The lagged flight-director terms and the OFF flag of each gyro: one set
// for the whole run, advanced by every horizon drawn.
float phi_fd = 0.0f, the_fd = 0.0f;
// Indexed by vac_ele, so two horizons on one gyro share a flag and, drawn in the same pass, move
// it twice.
float flag_angle[2] = {0.0f, 0.0f};

// Texture slot of the globe's aircraft icon (the world map's).
constexpr int AH_ICON_TEX = 180;

// k counts from 1. Each layer takes a block of VEH_INS slots, so layer 2 of instrument 5 is
// PANEL_OVERLAY_TEX + VEH_INS + 5. ins_index must already be that of the instrument being drawn.
int ah_layer(int k) { return PANEL_OVERLAY_TEX + VEH_INS * (k - 1) + ins_index; }

// The sphere: 9 strips of 20 degrees of colatitude over the whole longitude.
void ah_sphere(float su, float tv)
{
    for (int a = 0; a < 180; a += 20) {
        glBegin(GL_QUAD_STRIP);
        // Column 360 repeats the position of column 0 but carries the picture's right edge, which
        // closes the seam; the lookup tables therefore need an entry at 360.
        for (int o = 0; o <= 360; o += 20) {
            for (int aa : {a, a + 20}) {
                glTexCoord2f((float)o / 360.0f * su, (float)aa / 180.0f * tv);
                // The radius is 1, with colatitude 0 at the bottom (y -1).
                glVertex3f(lookup_sin[o] * lookup_sin[aa], -lookup_cos[aa], lookup_cos[o] * lookup_sin[aa]);
            }
        }
        glEnd();
    }
}

void ah_draw_sphere(int code, float s, float clip_dx, float clip_dy)
{
    const int l1 = ah_layer(1);
    const flt_struct& f = flt[0];
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_bind(l1, 0);
    OGL_setcolorINDEX(42, 1.0f);
    const float near_dim = 1.0f, clip_dim = 7.0f;
    OGL_viewport(3, -1.0f, -1.0f, 1.0f, 1.0f, mnw.win_x - clip_dx * s, mnw.win_y - clip_dy * s,
                 mnw.win_x + clip_dx * s, mnw.win_y + clip_dy * s, near_dim, clip_dim, 10.0f);
    // The centre lies at the far clipping distance, so only the near half, from 6 to 7 away, is
    // inside the view. That matters because depth testing is off and would not hide the back.
    glTranslatef(0.0f, 0.0f, -clip_dim);
    if (code == 477) {
        glRotatef((float)f.dob_lat, 1.0f, 0.0f, 0.0f);
        glRotatef(180.0f - (float)f.dob_lon, 0.0f, 1.0f, 0.0f);
    } else {
        // OpenGL applies the last rotation issued to the vertices first: heading, then pitch, then
        // roll. Reordering these calls would tilt the ball about the wrong axes.
        glRotatef(f.phi, 0.0f, 0.0f, 1.0f);
        glRotatef(f.the, 1.0f, 0.0f, 0.0f);
        glRotatef(180.0f - f.psi_ind_mag[1], 0.0f, 1.0f, 0.0f);
    }
    // The picture may fill only part of its texture, so coordinates stop at the visible share: 400
    // of 512 texels gives 0.78125. A texture with no size gives 0 instead of a division by zero.
    const float su = ren.tex_dx_tot[l1] > 0.0f ? ren.tex_dx_vis[l1] / ren.tex_dx_tot[l1] : 0.0f;
    const float tv = ren.tex_dy_tot[l1] > 0.0f ? ren.tex_dy_vis[l1] / ren.tex_dy_tot[l1] : 0.0f;
    ah_sphere(su, tv);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    plot_ins_overlay(0.0f, 0.0f, -f.phi_ind[1], 0, 1.0f, 0, 1, 3);
    if (code != 477) return;
    // the aircraft icon keeps its size whatever the slot's scale
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    ins_globe_marker(f.psi_ind_mag[1]);
}

}  // namespace

// Sets no blending or depth state, so the caller must do that first. The heading is negated
// because OpenGL turns anticlockwise for positive angles: 90 points the icon to the right.
void ins_globe_marker(float hdg)
{
    OGL_bind(AH_ICON_TEX, 0);
    OGL_setcolorINDEX(10, 1.0f);
    glPushMatrix();
    glTranslatef(mnw.win_x, mnw.win_y, 0.0f);
    glRotatef(-hdg, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-10.0f, -10.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-10.0f, 10.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(10.0f, 10.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(10.0f, -10.0f);
    glEnd();
    glPopMatrix();
}

// Divides the distance between the tape's two calibrated rows by their difference in pitch: rows
// at 200 and 100 reading 20 and -20 give 2.5 pixels per degree.
float ah_pitch_pix_per_deg(int hor_en)
{
    if (hor_en < 0 || hor_en >= GLASS_TAPES) return 0.0f;
    const float dv = v_top_tape[hor_en][0] - v_bot_tape[hor_en][0];
    // a scale whose two rows show one pitch has no travel per degree
    if (dv == 0.0f) return 0.0f;
    return (t_top_tape[hor_en][0] - t_bot_tape[hor_en][0]) / dv;
}

// Pitch slides the card along its own banked vertical, not the panel's. With theta 10 and k 2 the
// offset is (0, -20) at no bank and (20, 0) at 90 degrees.
void ah_card_offset(float phi, float theta, float k, float* hx, float* hy)
{
    const float r = phi * (float)(M_PI / 180.0);
    *hx = theta * k * std::sin(r);
    *hy = -theta * k * std::cos(r);
}

void ah_fd_terms(float phi, float theta, float* roll, float* pitch)
{
    const bool fd = nav.mode_fdir > 0;
    if (!fd) {
        // the bars park out of sight
        *roll = veh[0].has_DC_fd ? -30.0f : 0.0f;
        *pitch = -30.0f;
        return;
    }
    // Each term is the command less the present attitude, so a commanded roll of 20 at a bank of 5
    // gives 15. An axis with no active mode gives 0, which centres its bar, unless the director
    // comes over the network.
    const bool net_fd = net.getting_FD != 0;
    *roll = ((nav.mode_hdng != 9 || nav.mode_hnav == 19) || net_fd) ? fltlim(nav.fd_roll - phi, -45.0f, 45.0f) : 0.0f;
    *pitch = ((nav.mode_alt_ != 9 || nav.mode_vnav == 21) || net_fd) ? fltlim(nav.fd_ptch - theta, -20.0f, 20.0f)
                                                                     : 0.0f;
}

// h is the share of the gap closed in this step: from 0 towards 10 with h 0.05 gives 0.5. Above 1
// it overshoots the target.
float ah_lag(float state, float target, float h) { return state * (1.0f - h) + target * h; }

void update_art_horiz()
{
    const int code = ins_type;
    const ah_variant* v = nullptr;
    for (const ah_variant& a : ah_variants)
        if (a.code == code) v = &a;
    if (!v) {
        const std::string path = (code >= 0 && code < INS_PATHS) ? ins_path[code] : "";
        MACIBM_alert(0, "Bad AH type!", "", "", path, ALERT_FATAL);
        return;
    }
    const int g = v->vac_ele;
    const int lit = v->is_glass ? 1 : 0;
    // the symbol strip's frames, as the picture generator writes them
    const int frames = ins_cut_frames(code, 2, 6);
    const float slots = (float)frames;
    const flt_struct& f = flt[0];

    // These returns come before the scissors are opened, so none is left active. Without power, or
    // with fail_stat[7] at 6, not even the bezel is drawn; with fail_stat[2] at 6 only frame 5
    // appears.
    if (v->is_glass) {
        if (!stg.avionics || !(tot_volt_avail() > 0.1f)) return;
        if (f.fail_stat[7] == 6) return;
        if (f.fail_stat[2] == 6) {
            plot_ins_overlay(0.0f, 0.0f, 0.0f, 5, slots, 1, 0, 2);
            return;
        }
    }

    const float s = ins_size;
    const float k = ah_pitch_pix_per_deg(v->hor_en);
    // Half the bezel picture's visible size less one pixel, cut to a whole number: 201 gives 99.
    // The cross-pointers, flag and knob are placed from it too.
    const float clip_dx = std::trunc(ren.tex_dx_vis[ah_layer(4)] * 0.5f - 1.0f);
    const float clip_dy = std::trunc(ren.tex_dy_vis[ah_layer(4)] * 0.5f - 1.0f);
    // Stays in force until OGL_scissors_end below, so a return added in between must end it first.
    OGL_scissors(-clip_dx * s, -clip_dy * s, 2.0f * clip_dx * s, 2.0f * clip_dy * s);

    const float phi = f.phi_ind[g], theta = f.the_ind[g];
    bool globe = false;
    if (v->is_3d) {
        ah_draw_sphere(code, s, clip_dx, clip_dy);
        globe = code == 477;
    } else {
        float hx, hy;
        ah_card_offset(phi, theta, k, &hx, &hy);
        plot_ins_overlay(hx, hy, -phi, 0, 1.0f, lit, 1, 1);
        plot_ins_overlay(0.0f, 0.0f, -phi, 0, 1.0f, lit, 1, 3);
    }

    if (!globe) {
        const float r = phi * (float)(M_PI / 180.0);
        // Only a strip of seven frames has a slip mark. It shifts along the banked horizon, at the
        // same pixels per degree as pitch.
        if (frames == 7)
            plot_ins_overlay(-f.slip_ind_deg * k * std::cos(r), -f.slip_ind_deg * k * std::sin(r), -phi, 6, slots,
                             lit, 1, 2);
        if (code == 484) {
            // cross-pointers of the HSI's source instead of director bars
            const int w = intlim(nav.HSIsel, 0, 5);
            if (w == 2 || nav.nav_type[w] != 0) {
                const float d = (w == 2) ? nav.hdef_dots[4] : nav.hdef_dots[w];
                // 2.5 dots reach half of clip_dx: with clip_dx 100, one dot moves the pointer 20
                // pixels.
                plot_ins_overlay(clip_dx * d * 0.5f / 2.5f, 0.0f, 0.0f, 3, slots, 1, 1, 2);
            }
            if (w != 2 && nav.nav_type[w] == 4)
                plot_ins_overlay(0.0f, clip_dy * (-nav.vdef_dots[w]) * 0.5f / 2.5f, 0.0f, 4, slots, 1, 1, 2);
        } else {
            float roll, pitch;
            ah_fd_terms(phi, theta, &roll, &pitch);
            // The lag runs with the director off as well, so the bars glide to their parked place
            // and back instead of jumping.
            const float h = mnw.prd_FM * 0.5f;
            phi_fd = ah_lag(phi_fd, roll, h);
            the_fd = ah_lag(the_fd, pitch, h);
            // The single cue shows both terms in one symbol, turned by roll and raised by pitch;
            // the dual cue gives each its own bar, with roll turned into sideways travel by the
            // pitch scale.
            if (veh[0].has_SC_fd) plot_ins_overlay(0.0f, the_fd * k, phi_fd, 2, slots, lit, 1, 2);
            if (veh[0].has_DC_fd) {
                plot_ins_overlay(phi_fd * k, 0.0f, 0.0f, 3, slots, lit, 1, 2);
                plot_ins_overlay(0.0f, the_fd * k, 0.0f, 4, slots, lit, 1, 2);
            }
        }
        plot_ins_overlay(0.0f, nav.ah_adjust, 0.0f, veh[0].has_SC_fd ? 1 : 0, slots, lit, 0, 2);
        if (v->has_flag) {
            // The flag heads for 45 while gyro_force is under 0.25 and for -45 otherwise, easing
            // over as the gyro spins up or runs down.
            const float target = (f.gyro_force[g] < 0.25f) ? 45.0f : -45.0f;
            flag_angle[g] = ah_lag(flag_angle[g], target, mnw.prd_FM);
            plot_ins_overlay(0.0f, -0.5f * clip_dy, flag_angle[g], 5, slots, lit, 1, 2);
        }
    }

    // Ended before the bezel is drawn, as the bezel is larger than the window and would be cut
    // off.
    OGL_scissors_end();
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, lit, 0, 4);

    if (v->has_knob) {
        if (code == 524) update_rhe(clip_dx, -1.05f * clip_dy, 517);
        else update_rhe(0.8f * clip_dx, -0.8f * clip_dy, 517);
    }
}
