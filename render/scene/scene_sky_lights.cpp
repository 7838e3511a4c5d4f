// The lights of the sky, on a sphere around the eye: the stars turned for
// the hour and the aircraft's place on the planet, a meteor now and then,
// the sun with its glow and glare, the moon in its phase, and the aurora's
// four drifting sheets over the northern horizon.
#include "render/render_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "world/world.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr int sky_col = 92;  // palette entry set just before each use
constexpr int white_col = 43;

// Half-sizes of the sun (0) and moon (1) discs.
const float sm_dx[2] = {0.04f * SKY_DIS_TO_SUN, 0.02f * SKY_DIS_TO_SUN};
const float sm_dy[2] = {0.04f * SKY_DIS_TO_SUN, 0.02f * SKY_DIS_TO_SUN};

// The meteor streaking now: start, step per render and age (s). It starts
// burnt out, so that none shows before the first one falls.
struct sky_meteor_state {
    float sx = 0.0f, sy = 0.0f, dx = 0.0f, dy = 0.0f;
    float burn_time = 2.0f;
};
sky_meteor_state meteor;

// The aurora's sheets: half-width, top height, fold position 0 ... 1 and
// brightness 0 ... 1, their rates and accelerations.
struct sky_aurora_state {
    bool set = false;
    float dx[4], dy[4];
    float cx[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float al[4] = {1.0f, 0.0f, 1.0f, 0.0f};
    float vdx[4] = {}, vdy[4] = {}, vcx[4] = {}, val[4] = {};
    float adx[4] = {}, ady[4] = {}, acx[4] = {}, aal[4] = {};
};
sky_aurora_state aurora;

float sky_rand01() { return float(hl_rand()) / float(hl_rand_max); }
float sky_uniform(float lo, float hi) { return lo + (hi - lo) * sky_rand01(); }

// Heading, pitch and roll of the camera measured against the local level
// at the user's aircraft rather than at the region's reference point.
void sky_local_attitude(float* psi, float* the, float* phi)
{
    const float r = 0.5f * con.degtorad;
    const float cf = std::cos(ren.basic_phi * r), sf = std::sin(ren.basic_phi * r);
    const float ct = std::cos(ren.basic_the * r), st = std::sin(ren.basic_the * r);
    const float cp = std::cos(ren.basic_psi * r), sp = std::sin(ren.basic_psi * r);
    const float q_view[4] = {cf * ct * cp + sf * st * sp, sf * ct * cp - cf * st * sp,
                             cf * st * cp + sf * ct * sp, cf * ct * sp - sf * st * cp};
    const int p = env.planet == 1 ? 1 : 0;
    const float lat_ref = env.lat_sou + lat_secs_os[p];
    const float lon_ref = env.lon_wes + lon_secs_os[p];
    float q_shift[4];
    axis_shift_to_quat(lat_ref - float(flt[0].dob_lat), lon_ref - float(flt[0].dob_lon), q_shift);
    for (int k = 1; k < 4; k++) q_shift[k] = -q_shift[k];
    float q[4];
    mul_quat(q_shift, q_view, q);
    quat_to_euler(q, psi, the, phi);
}

// From the eye-centred frame to the frame of the local level at the
// aircraft, turned for its latitude.
void sky_rotate_to_latitude(const float* loc)
{
    glRotatef(-ren.basic_psi, 0.0f, 1.0f, 0.0f);
    glRotatef(-ren.basic_the, -1.0f, 0.0f, 0.0f);
    glRotatef(-ren.basic_phi, 0.0f, 0.0f, 1.0f);
    glRotatef(loc[2], 0.0f, 0.0f, 1.0f);
    glRotatef(loc[1], -1.0f, 0.0f, 0.0f);
    glRotatef(loc[0], 0.0f, 1.0f, 0.0f);
    glRotatef(float(flt[0].dob_lat), 1.0f, 0.0f, 0.0f);
}

// The six star lists turned for the sidereal time: white (green under
// night vision, as the colour helper does it), each class in its strength.
void sky_stars(const scene_pass& sp, const float* loc, float brat_star)
{
    const float boost = sky_star_boost(sp.view_sig_earth_rat);
    glPushMatrix();
    sky_rotate_to_latitude(loc);
    glRotatef(sp.side_time_hrs * 360.0f / 24.0f, 0.0f, 0.0f, 1.0f);
    // the brightest stars as bigger points
    for (int pass = 0; pass < 2; pass++) {
        glPointSize(pass == 0 ? 2.0f : 1.0f);
        glBegin(GL_POINTS);
        for (int k = pass == 0 ? 0 : 1; k < (pass == 0 ? 1 : SKY_STAR_LISTS); k++) {
            const float a = brat_star * sky_star_list_factor(k, boost);
            if (a <= 0.0f || ren.DL_stars[k] == 0) continue;
            OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, a, 1);
            glCallList(GLuint(ren.DL_stars[k]));
        }
        glEnd();
    }
    glPointSize(1.0f);
    glPopMatrix();
}

// A streak across the window's extents, taken as metres in the eye-centred
// frame, for two seconds.
void sky_meteor()
{
    if (mnw.puff01 && sky_meteor_due(atm.meteorite_code)) {
        meteor.sx = sky_uniform(mnw.x1_pix, mnw.x2_pix);
        meteor.dx = sky_uniform(-16.0f, 16.0f);
        meteor.sy = sky_uniform(mnw.y1_pix, mnw.y2_pix);
        meteor.dy = sky_uniform(-16.0f, -4.0f);
        meteor.burn_time = 0.0f;
    }
    if (meteor.burn_time >= 2.0f) return;
    meteor.sx += meteor.dx;
    meteor.sy += meteor.dy;
    meteor.burn_time += mnw.prd_FM;
    // lit by the manual lighting until its last render
    OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, 1.0f, int(std::fabs(meteor.burn_time - 1.0f)));
    glBegin(GL_LINES);
    glVertex3f(meteor.sx, meteor.sy, 0.0f);
    glVertex3f(meteor.sx + meteor.dx, meteor.sy + meteor.dy, 0.0f);
    glEnd();
}

// The sun (i 0) or moon (1) facing the view at its place in the sky.
void sky_disc(const scene_pass& sp, const float* loc, int i, float brat, float vis_nm)
{
    const float azi = sp.lgt_azi_sun_mon_any[i], dec = sp.lgt_dec_sun_mon_any[i];
    const float lat = float(flt[0].dob_lat);
    glPushMatrix();
    sky_rotate_to_latitude(loc);
    glRotatef(azi, 0.0f, 0.0f, 1.0f);
    glRotatef(dec, 1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, SKY_DIS_TO_SUN, 0.0f);
    glRotatef(-dec, 1.0f, 0.0f, 0.0f);
    glRotatef(-azi, 0.0f, 0.0f, 1.0f);
    glRotatef(-lat, 1.0f, 0.0f, 0.0f);
    glRotatef(-ren.final_psi, 0.0f, 1.0f, 0.0f);
    glRotatef(ren.final_the, 1.0f, 0.0f, 0.0f);

    const float* rgb = i == 0 ? ren.sun_rgb : ren.mon_rgb;
    OGL_assigncolor(sky_col, rgb[0], rgb[1], rgb[2]);
    const float magnify = sky_disc_magnify(sp.lgt_the_sun_mon_any[i]);
    const float w = sm_dx[i] * magnify, h = sm_dy[i] * magnify;
    const int tex = i == 0 ? 225 : sp.moon_tex;
    const float s2 = i == 0 ? 0.25f : 1.0f, t1 = i == 0 ? 0.5f : 0.0f;
    OGL_2dquad(tex, sky_col, brat, -w, -h, 0.0f, t1, -w, h, 0.0f, 1.0f, w, h, s2, 1.0f, w, -h, s2, t1, 1,
               OGL_AL_BLEND);

    if (i == 0) {
        const int p = env.planet == 1 ? 1 : 0;
        const float a = sm_dx[0];
        const float sundisc_rat = sp.night_glare_fadeout * sky_glow_factor(vis_nm, max_vis_ter_nm[p]);
        if (sundisc_rat > 0.0f)
            OGL_2dquad(226, white_col, sundisc_rat, -7 * a, -7 * a, 0.0f, 0.0f, -7 * a, 7 * a, 0.0f, 1.0f, 7 * a,
                       7 * a, 1.0f, 1.0f, 7 * a, -7 * a, 1.0f, 0.0f, 1, OGL_AL_BLEND);
        if (ren.glare_rat > 0.01f)
            OGL_2dquad(225, white_col, ren.glare_rat, -5 * a, -5 * a, 0.5f, 0.0f, -5 * a, 5 * a, 0.5f, 1.0f, 5 * a,
                       5 * a, 1.0f, 1.0f, 5 * a, -5 * a, 1.0f, 0.0f, 1, OGL_AL_BLEND);
    }
    glPopMatrix();
}

// Four sheets drifting under random pushes and springs towards their rest
// shape, above the northern horizon and fixed to the world's axes.
void sky_aurora(float brat_ab)
{
    const float d = SKY_DIS_TO_SUN;
    const float ave_dx = d, ave_dy = 0.5f * d;
    const float p = mnw.prd_FM;
    if (!aurora.set) {
        for (int k = 0; k < 4; k++) aurora.dx[k] = ave_dx, aurora.dy[k] = ave_dy;
        aurora.set = true;
    }
    glPushMatrix();
    glTranslatef(0.0f, 0.4f * d, -0.7f * d);
    for (int k = 0; k < 4; k++) {
        if (sky_rand01() < p) aurora.adx[k] = sky_uniform(-0.008f * d, 0.008f * d);
        if (sky_rand01() < p) aurora.ady[k] = sky_uniform(-0.004f * d, 0.004f * d);
        if (sky_rand01() < p) aurora.acx[k] = sky_uniform(-0.015f, 0.015f);
        if (sky_rand01() < p) aurora.aal[k] = sky_uniform(-0.015f, 0.015f);

        aurora.vdx[k] -= (aurora.dx[k] - ave_dx) * 0.01f;
        aurora.vdy[k] -= (aurora.dy[k] - ave_dy) * 0.01f;
        aurora.vcx[k] -= (aurora.cx[k] - 0.5f) * 0.01f;
        aurora.val[k] -= (aurora.al[k] - 0.5f) * 0.01f;

        aurora.vdx[k] += p * aurora.adx[k];
        aurora.dx[k] += p * aurora.vdx[k];
        aurora.vdy[k] += p * aurora.ady[k];
        aurora.dy[k] += p * aurora.vdy[k];
        aurora.vcx[k] += p * aurora.acx[k];
        aurora.cx[k] = fltlim(aurora.cx[k] + p * aurora.vcx[k], 0.0f, 1.0f);
        aurora.val[k] += p * aurora.aal[k];
        aurora.al[k] = fltlim(aurora.al[k] + p * aurora.val[k], 0.0f, 1.0f);

        const float dx = aurora.dx[k], dy = aurora.dy[k];
        const float ar_mult = sky_aurora_fade(aurora.cx[k], dx, dy, ave_dy);
        const float sdx = -dx + 2.0f * dx * aurora.cx[k];
        const float alpha = ar_mult * aurora.al[k] * brat_ab * 0.4f;
        OGL_2dquad(212 + k, white_col, alpha, -dx, -ave_dy, 0.0f, 0.0f, -dx, dy, 0.0f, 1.0f, sdx, dy, 0.5f, 1.0f,
                   sdx, -ave_dy, 0.5f, 0.0f, 1, OGL_AL_BLEND);
        OGL_2dquad(212 + k, white_col, alpha, sdx, -ave_dy, 0.5f, 0.0f, sdx, dy, 0.5f, 1.0f, dx, dy, 1.0f, 1.0f,
                   dx, -ave_dy, 1.0f, 0.0f, 1, OGL_AL_BLEND);
    }
    glPopMatrix();
}

bool sky_brighter_than_day(float brat)
{
    return brat > ren.lgt_amb[0] || brat > ren.lgt_amb[1] || brat > ren.lgt_amb[2];
}

}  // namespace

void sky_celestial(const scene_pass& sp, float vis_nm)
{
    float loc[3];  // heading, pitch, roll against the local level
    sky_local_attitude(&loc[0], &loc[1], &loc[2]);
    const sky_brightness b = sky_brightness_factors(vis_nm, ren.lgt_amb, env.planet, ren.night_vision_on);

    if (sky_brighter_than_day(b.star)) {
        OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        sky_stars(sp, loc, b.star);
        sky_meteor();
    }
    // the quad helper draws relative to the 2-D drawing origin, which a
    // screen or the panel may have left elsewhere: here it is the light's own
    // place
    const float win_x = mnw.win_x, win_y = mnw.win_y;
    mnw.win_x = mnw.win_y = 0.0f;
    const float brat_sm[2] = {b.sun, b.moon};
    for (int i = 0; i < 2; i++)
        if (brat_sm[i] > 0.01f) sky_disc(sp, loc, i, brat_sm[i], vis_nm);
    if (atm.plot_aurora && sky_brighter_than_day(b.aurora)) sky_aurora(b.aurora);
    mnw.win_x = win_x;
    mnw.win_y = win_y;
}
