// A landing-gear leg: its strut from the wheel to the attach point, its gear
// body and its tyres, moving with retraction, tyre compression, steering and
// wheel rolling.
#include <GL/gl.h>

#include <cmath>

#include "aircraft_draw/aircraft_draw_local.h"

namespace {

// Tyre centres (x, z) of each gear type, in units of the tyre's half-width xh
// (x) and of rh, 0.8 x its radius (z).
struct gl_tyres {
    int n;
    float x[6], z[6];
};

const gl_tyres gl_layout[9] = {
    {0, {}, {}},
    {0, {}, {}},  // skid: the strut alone
    {1, {0}, {0}},
    {2, {-1.5f, 1.5f}, {0, 0}},
    {2, {0, 0}, {-1.5f, 1.5f}},
    {4, {-1.5f, 1.5f, -1.5f, 1.5f}, {-1.5f, -1.5f, 1.5f, 1.5f}},
    {6, {-1.5f, 1.5f, -1.5f, 1.5f, -1.5f, 1.5f}, {-2.5f, -2.5f, 0, 0, 2.5f, 2.5f}},
    {4, {-1.5f, 1.5f, -4.5f, 4.5f}, {0, 0, 0, 0}},
    {6, {-2.0f, 2.0f, -2.0f, 2.0f, -4.5f, 4.5f}, {-2.0f, -2.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
};

// A textured eight-sided cylinder of radius rad from the origin along +z to len.
void gl_strut(float rad, float len)
{
    glBegin(GL_QUAD_STRIP);
    for (int a = 0; a <= 360; a += 45) {
        const float sina = lookup_sin[a], cosa = lookup_cos[a];
        const float s_tex = (float(a) / 360.0f) * 16.0f / 1024.0f;
        glNormal3f(-cosa, sina, 0.0f);
        OGL_multi_st(s_tex, 131.0f / 1024.0f);
        glVertex3f(-rad * cosa, rad * sina, len);
        OGL_multi_st(s_tex, 259.0f / 1024.0f);
        glVertex3f(-rad * cosa, rad * sina, 0.0f);
    }
    glEnd();
}

// Pitch of front skid leg g towards rear leg g + 2, degrees; none when the
// two stand at the same longitudinal place.
float gl_skid_tilt(const veh_struct& v, const flt_struct& f, int g)
{
    const float dz = v.gear_znodef[g + 2] - v.gear_znodef[g];
    if (dz == 0.0f) return 0.0f;
    const float dy = v.gear_ynodef[g] + f.tire_vrt_def_veh[g] - v.gear_ynodef[g + 2] - f.tire_vrt_def_veh[g + 2];
    return -con.radtodeg * std::atan(dy / dz);
}

}  // namespace

void ad_gear_leg(int p, int g)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];

    const float dx = v.gear_xnodef[g] - v.Xarm[g];
    const float dy = v.gear_ynodef[g] - v.Yarm[g] + f.tire_vrt_def_veh[g];
    const float dz = v.gear_znodef[g] - v.Zarm[g];
    glTranslatef(v.Xarm[g] + dx, v.Yarm[g] + dy, v.Zarm[g] + dz);

    const float psi = con.radtodeg * std::atan2(-dx, -dz);
    const float the = con.radtodeg * std::atan2(-dy, std::sqrt(dx * dx + dz * dz));
    const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
    const int type = v.gear_type[g];
    float rad = v.tire_radius[g] * (type == 1 ? 1.0f : 0.2f);
    if (type != 1 && rad > v.tire_swidth[g]) rad = v.tire_swidth[g];
    glRotatef(psi, 0.0f, 1.0f, 0.0f);
    glRotatef(the, -1.0f, 0.0f, 0.0f);
    gl_strut(rad, len);
    glRotatef(-the, -1.0f, 0.0f, 0.0f);
    glRotatef(-psi, 0.0f, 1.0f, 0.0f);

    if (v.is_skid_gear && (g == 67 || g == 68)) glRotatef(gl_skid_tilt(v, f, g), -1.0f, 0.0f, 0.0f);

    glRotatef(v.gear_lonE[g] - v.gear_lonN[g], -1.0f, 0.0f, 0.0f);
    glRotatef(v.gear_latN[g] - v.gear_latE[g], 0.0f, 0.0f, 1.0f);
    glRotatef(v.gear_axiN[g], 0.0f, 1.0f, 0.0f);
    glRotatef(f.tire_steer[g], 0.0f, -1.0f, 0.0f);

    const int fair = g - 6;
    if (have_this_part(p, fair, 6)) {
        glPushMatrix();
        glRotatef(v.part_psi[fair], 0.0f, -1.0f, 0.0f);
        glRotatef(v.part_the[fair], 1.0f, 0.0f, 0.0f);
        glRotatef(v.part_phi[fair], 0.0f, 0.0f, -1.0f);
        ad_pieces_begin(p, fair);
        for (int s = 0; s <= 6; s++) ad_piece(p, fair, AD_BODY_STRIP, s, GL_TRIANGLE_STRIP);
        ad_pieces_end();
        glPopMatrix();
    }

    if (type < 2 || type > 8) return;
    const float xh = v.tire_swidth[g], xt = 0.7f * v.tire_swidth[g];
    const float rh = 0.8f * v.tire_radius[g], rt = v.tire_radius[g];
    const gl_tyres& t = gl_layout[type];
    for (int i = 0; i < t.n; i++) OGL_disc(t.x[i] * xh, 0.0f, t.z[i] * rh, xh, xt, rh, rt, 0.0f, f.tire_rotation[g]);
}
