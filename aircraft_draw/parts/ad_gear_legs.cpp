// A landing-gear leg: its strut from the wheel to the attach point, its gear
// body and its tyres, moving with retraction, tyre compression, steering and
// wheel rolling.
#include <GL/gl.h>

#include <cmath>
#include <cstring>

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

// A textured eight-sided cylinder of radius rad from the origin along +z to
// len, as one quad strip; its coordinate goes to every enabled unit.
constexpr int GL_STRUT_VERTS = 18;

void gl_strut_shape(float rad, float len, OGL_vertex* out)
{
    for (int a = 0; a <= 360; a += 45) {
        const float sina = lookup_sin[a], cosa = lookup_cos[a];
        const float s_tex = (float(a) / 360.0f) * 16.0f / 1024.0f;
        *out++ = OGL_vertex{{-rad * cosa, rad * sina, len}, {-cosa, sina, 0.0f}, {s_tex, 131.0f / 1024.0f}};
        *out++ = OGL_vertex{{-rad * cosa, rad * sina, 0.0f}, {-cosa, sina, 0.0f}, {s_tex, 259.0f / 1024.0f}};
    }
}

// A leg's strut and tyre made once into a buffer, and made again when a size
// they are made from changes (the strut's length follows the tyre's
// compression); steering, rolling and the tyres' places are matrices.
constexpr int GL_LEG_VERTS = GL_STRUT_VERTS + OGL_DISC_VERTS;

struct gl_leg_shape {
    GLuint buffer = 0;
    bool made = false;
    float sizes[6] = {};  // strut radius and length, tyre xh, xt, rh, rt
};

gl_leg_shape gl_shapes[VEH_SLOTS][6];

// The leg's shape in its buffer, made or made again for these sizes.
GLuint gl_leg_buffer(int p, int g, const float (&sizes)[6])
{
    gl_leg_shape& sh = gl_shapes[p][g - 67];
    if (!sh.made || std::memcmp(sh.sizes, sizes, sizeof sizes) != 0) {
        OGL_vertex v[GL_LEG_VERTS];
        gl_strut_shape(sizes[0], sizes[1], v);
        OGL_disc_shape(sizes[2], sizes[3], sizes[4], sizes[5], v + GL_STRUT_VERTS);
        ad_arrays_fill(&sh.buffer, v, GL_LEG_VERTS);
        std::memcpy(sh.sizes, sizes, sizeof sizes);
        sh.made = true;
    }
    return sh.buffer;
}

void gl_strut(int p, int g, const float (&sizes)[6], int units)
{
    if (units == 0) {
        OGL_vertex v[GL_STRUT_VERTS];
        gl_strut_shape(sizes[0], sizes[1], v);
        glBegin(GL_QUAD_STRIP);
        for (const OGL_vertex& o : v) {
            glNormal3fv(o.n);
            OGL_multi_st(o.st[0], o.st[1]);
            glVertex3fv(o.xyz);
        }
        glEnd();
        return;
    }
    ad_arrays_bind(gl_leg_buffer(p, g, sizes), units);
    glDrawArrays(GL_QUAD_STRIP, 0, GL_STRUT_VERTS);
    OGL_vertex last[GL_STRUT_VERTS];
    gl_strut_shape(sizes[0], sizes[1], last);
    ad_arrays_leave(last[GL_STRUT_VERTS - 1], units);
    ad_arrays_unbind(units);
}

// The tyres at (x[i], 0, z[i]), rolled by `rotation`: from the leg's buffer
// the side fans with the coordinate on every unit, the bands on unit 0 alone
// (the others keep the right side's last coordinate, as one by one).
void gl_tyres_from_buffer(int p, int g, const float (&sizes)[6], int units, const float* x, const float* z, int n,
                          float rotation)
{
    const GLint base = GL_STRUT_VERTS;
    const GLint fan_first[2] = {base, base + OGL_DISC_FAN};
    const GLsizei fan_count[2] = {OGL_DISC_FAN, OGL_DISC_FAN};
    const GLint band_first[3] = {base + 2 * OGL_DISC_FAN, base + 2 * OGL_DISC_FAN + OGL_DISC_BAND,
                                 base + 2 * OGL_DISC_FAN + 2 * OGL_DISC_BAND};
    const GLsizei band_count[3] = {OGL_DISC_BAND, OGL_DISC_BAND, OGL_DISC_BAND};
    OGL_vertex d[OGL_DISC_VERTS];
    OGL_disc_shape(sizes[2], sizes[3], sizes[4], sizes[5], d);
    const OGL_vertex& right_last = d[2 * OGL_DISC_FAN - 1];

    ad_arrays_bind(gl_leg_buffer(p, g, sizes), units);
    for (int i = 0; i < n; i++) {
        OGL_disc_place(x[i], 0.0f, z[i], 0.0f, rotation);
        if (i > 0) ad_arrays_upper_units(units, 1);
        ad_arrays_multi(GL_TRIANGLE_FAN, fan_first, fan_count, 2);
        ad_arrays_upper_units(units, 0);
        for (int u = 1; u < units; u++) glMultiTexCoord2fvARB(GL_TEXTURE0_ARB + GLenum(u), right_last.st);
        ad_arrays_multi(GL_QUAD_STRIP, band_first, band_count, 3);
        glPopMatrix();
    }
    ad_arrays_leave(d[OGL_DISC_VERTS - 1], 1);
    ad_arrays_unbind(1);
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
    const float xh = v.tire_swidth[g], xt = 0.7f * v.tire_swidth[g];
    const float rh = 0.8f * v.tire_radius[g], rt = v.tire_radius[g];
    const float sizes[6] = {rad, len, xh, xt, rh, rt};
    const int units = ad_arrays_units();
    glRotatef(psi, 0.0f, 1.0f, 0.0f);
    glRotatef(the, -1.0f, 0.0f, 0.0f);
    gl_strut(p, g, sizes, units);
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
    const gl_tyres& t = gl_layout[type];
    float x[6], z[6];
    for (int i = 0; i < t.n; i++) x[i] = t.x[i] * xh, z[i] = t.z[i] * rh;
    if (units > 0) {
        gl_tyres_from_buffer(p, g, sizes, units, x, z, t.n, f.tire_rotation[g]);
        return;
    }
    for (int i = 0; i < t.n; i++) OGL_disc(x[i], 0.0f, z[i], xh, xt, rh, rt, 0.0f, f.tire_rotation[g]);
}
