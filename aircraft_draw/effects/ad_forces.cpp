// The force display of the user's aircraft: the force at every thrust
// point, the lift, drag and side force of every wing element, and the
// airspeed its blade elements see at four places around the disc.
#include <GL/gl.h>

#include <cmath>

#include "aircraft_draw/aircraft_draw_local.h"
#include "records/rec_scn.h"

namespace {

// Turns (a, b, d) by the disc's sideways cyclic s, then its vertical cyclic
// c (degrees) into the aircraft frame.
void fv_tilt(float a, float b, float d, float s, float c, float* out)
{
    const float ss = std::sin(s * con.degtorad), cs = std::cos(s * con.degtorad);
    const float sc = std::sin(c * con.degtorad), cc = std::cos(c * con.degtorad);
    const float a1 = a * cs - d * ss;
    const float d1 = d * cs + a * ss;
    out[0] = a1;
    out[1] = b * cc - d1 * sc;
    out[2] = d1 * cc + b * sc;
}

// The airspeed each blade element of thrust point en sees at the four disc
// positions, three times its length, from the element's middle.
void fv_blades(int en)
{
    const flt_struct& f = flt[0];
    const int els = intlim(veh[0].els[en], 0, FLT_ELS);
    for (int bld = 0; bld < 4; bld++)
        for (int el = 0; el < els; el++) {
            const float dir = f.del_dir[en][el][bld] * con.degtorad;
            const float sv = std::sin(dir), cv = std::cos(dir);
            const float v = f.v_el[en][el][bld];
            const float r = get_el_base_loc(0, en, float(el) + 0.5f, 'X');
            float pos[3] = {0.0f, 0.0f, 0.0f}, vel[3] = {0.0f, 0.0f, v * sv};
            switch (bld) {
            case 0: pos[1] = r, vel[0] = v * cv; break;
            case 1: pos[0] = r, vel[1] = -v * cv; break;
            case 2: pos[1] = -r, vel[0] = -v * cv; break;
            default: pos[0] = -r, vel[1] = v * cv; break;
            }
            float at[3], va[3];
            fv_tilt(pos[0], pos[1], pos[2], f.side_disc_cant_cyclic[en], f.vert_disc_cant_cyclic[en], at);
            fv_tilt(vel[0], vel[1], vel[2], f.side_disc_cant_cyclic[en], f.vert_disc_cant_cyclic[en], va);
            draw_force(at[0], at[1], at[2], 3.0f * va[0], 3.0f * va[1], 3.0f * va[2], en, el, 1);
        }
}

}  // namespace

void draw_force(float x, float y, float z, float fx, float fy, float fz, int en, int el, char is_velocity)
{
    if (en < 0 || en >= VEH_PARTS) return;
    const float k = scn.vis_scale;
    if (en < 8) {
        if (is_velocity) {
            OGL_setcolorINDEX(49, 1.0f);
            glPointSize(3.0f);
            glBegin(GL_POINTS);
            glVertex3f(x, y, z);
            glEnd();
            glPointSize(1.0f);
        }
        OGL_setcolorINDEX(is_velocity ? 49 : 44, 1.0f);
        glBegin(GL_LINES);
        OGL_3dline(x, y, z, x + fx * k, y + fy * k, z + fz * k);
        glEnd();
        return;
    }
    if (el < 0 || el >= FLT_ELS) return;
    const float scale = float(veh[0].els[en]) * k / 4.0f;
    const float lift = fy * scale;
    glPushMatrix();
    glTranslatef(x, y, z);
    // into the element's flow: lift up, drag along z
    glRotatef(flt[0].alpha_el[en][el][0], -1.0f, 0.0f, 0.0f);
    glBegin(GL_LINES);
    OGL_setcolorINDEX(44, 1.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, lift, 0.0f);
    OGL_setcolorINDEX(51, 1.0f);
    glVertex3f(0.0f, lift, 0.0f);
    glVertex3f(0.0f, lift, fz * scale);
    OGL_setcolorINDEX(58, 1.0f);
    glVertex3f(0.0f, lift, 0.0f);
    glVertex3f(fx * scale, lift, 0.0f);
    glEnd();
    glPopMatrix();
}

void ad_plane_forces()
{
    const int level = scn.vis_math_level;
    if (level <= 0) return;
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);

    const int n = intlim(v.num_thrustpoints, 0, FLT_ENGINES);
    for (int en = 0; en < n; en++) {
        glPushMatrix();
        glTranslatef(f.POINT_XYZ[en][0], f.POINT_XYZ[en][1], f.POINT_XYZ[en][2]);
        const float* force = f.force_XYZ[en][0];
        draw_force(0.0f, 0.0f, 0.0f, force[0], force[1], force[2], en, 0, 0);
        if (level > 3 && have_this_part(0, en, 6)) fv_blades(en);
        glPopMatrix();
    }

    if (level <= 1) return;
    for (int part = 8; part <= 27; part++) {
        if (!have_this_part(0, part, 6)) continue;
        const int els = intlim(v.els[part], 0, FLT_ELS);
        for (int el = 0; el < els; el++) {
            const float at = float(el) + 0.5f;
            const float* force = f.force_XYZ[part][el];
            draw_force(get_el_base_loc(0, part, at, 'X'), get_el_base_loc(0, part, at, 'Y'),
                       get_el_base_loc(0, part, at, 'Z'), force[0], force[1], force[2], part, el, 0);
        }
    }
}
