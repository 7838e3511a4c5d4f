// What stands beside an airport's runways: the rotating beacon, a 20 m
// lattice mast with its flashing light on top, and the windsocks, turned
// downwind, drooping in light air and swaying.
#include <GL/gl.h>

#include <cmath>
#include <cstddef>

#include "scenery_objects/scenery_objects.h"
#include "world/world.h"
#include "records/rec_atm.h"

namespace {

// The mast's palette entries, alternating from the foot: dark red, grey;
// the windsock pole's dark grey.
constexpr int BCN_MAST_RED = 5, BCN_MAST_GREY = 4, SOC_POLE_GREY = 8;
// The light stands this far above the mast's foot (m), the sock's pivot
// this far above the ground.
constexpr float BCN_LIGHT_UP = 23.0f, SOC_PIVOT_UP = 5.0f;

bool bcn_apt_ok(int apt_wrl) { return apt_wrl >= 0 && std::size_t(apt_wrl) < vec_apt.size(); }

// A point of the airport at its elevation, in the region frame.
void bcn_place(float lat, float lon, float h, float* x, float* y, float* z)
{
    double dx, dy, dz;
    xdob_xyz_with_latlonel(&dx, &dy, &dz, lat, lon, h);
    *x = float(dx);
    *y = float(dy);
    *z = float(dz);
}

// Ten 2 m segments, each three legs at the corners of a triangle that
// narrows upwards, the braces across and the ring at its top, in one strip.
void bcn_mast(float x, float y, float z)
{
    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < 10; k++) {
        const float sy = y + 2.0f * float(k), ty = sy + 2.0f;
        const float f = 0.5f - 0.3f * (sy - y) / 20.0f;
        const float r1 = 5.0f * f, r2 = 2.5f * f, r3 = 4.33f * f;
        OGL_setcolorINDEX(k % 2 == 0 ? BCN_MAST_RED : BCN_MAST_GREY, 1.0f);
        glVertex3f(x, ty, z + r1);
        glVertex3f(x - r3, sy, z - r2);
        glVertex3f(x - r3, ty, z - r2);
        glVertex3f(x + r3, sy, z - r2);
        glVertex3f(x + r3, ty, z - r2);
        glVertex3f(x, sy, z + r1);
        glVertex3f(x, ty, z + r1);
        glVertex3f(x - r3, ty, z - r2);
        glVertex3f(x + r3, ty, z - r2);
        glVertex3f(x, ty, z + r1);
    }
    glEnd();
}

}  // namespace

void apt_beacon_flash(int bcn_typ, float t, int puff2, float rgba[4])
{
    const float s1 = std::sin(t), s2 = std::sin(2.0f * t);
    const float q1 = s1 * std::fabs(s1), q2 = s2 * std::fabs(s2);
    // white by default; the other half of the turn green unless the kind
    // says otherwise
    float r = 1.0f, b = 1.0f, a = std::fabs(q1);
    if (q1 < 0.0f) r = b = 0.0f;
    switch (bcn_typ) {
    case 2:
        if (q1 < 0.0f) r = 1.0f;  // yellow
        break;
    case 3:
        if (q1 < 0.0f) {
            r = q2 > 0.0f ? 1.0f : 0.0f;
            a = std::fabs(q2);
        }
        break;
    case 4:
        if (q1 >= 0.0f) a = std::fabs(q2);
        break;
    case 5:
        r = b = 1.0f;
        a = puff2 ? 1.0f : 0.0f;
        break;
    default: break;
    }
    rgba[0] = r;
    rgba[1] = 1.0f;
    rgba[2] = b;
    rgba[3] = a;
}

void plot_apt_beacon(int apt_wrl, int plot_lites)
{
    if (!bcn_apt_ok(apt_wrl)) return;
    const vec_apt_struct& apt = vec_apt[std::size_t(apt_wrl)];
    if (!(std::fabs(apt.bcn_lat) > 0.01f || std::fabs(apt.bcn_lon) > 0.01f)) return;
    float x, y, z;
    bcn_place(apt.bcn_lat, apt.bcn_lon, apt.h, &x, &y, &z);
    bcn_mast(x, y, z);
    if (!plot_lites) return;
    // the airport's index shifts the phase: neighbouring beacons do not
    // flash together
    float c[4];
    apt_beacon_flash(apt.bcn_typ, float(apt_wrl) + mnw.totl_time, mnw.puff2, c);
    util_point_lites_begin();
    util_point_lite_draw(x, y + BCN_LIGHT_UP, z, c[0], c[1], c[2], c[3], 4.0f, 0, 0, 0);
    util_point_lites_end();
}

void plot_windsocks(int apt_wrl)
{
    if (!bcn_apt_ok(apt_wrl)) return;
    const vec_apt_struct& apt = vec_apt[std::size_t(apt_wrl)];
    if (apt.soc.empty()) return;
    const float wx = atm.wind_X_msc, wz = atm.wind_Z_msc;
    const float v = std::sqrt(wx * wx + wz * wz);
    const float sway = 0.5f * v * std::sin(2.0f * mnw.totl_time);
    // hanging straight down in calm air, level from 10 m/s
    const float droop = fltlim(9.0f * v - 90.0f, -90.0f, 0.0f);
    const float downwind = std::atan2(wx, wz) * con.radtodeg;

    for (const vec_soc_struct& s : apt.soc) {
        float x, y, z;
        bcn_place(s.lat, s.lon, apt.h, &x, &y, &z);
        glPushMatrix();
        glTranslatef(x, y + SOC_PIVOT_UP, z);

        OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
        OGL_setcolorINDEX(SOC_POLE_GREY, 1.0f);
        glBegin(GL_LINES);
        glVertex3f(0.0f, -SOC_PIVOT_UP, 0.0f);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glEnd();

        // a lit sock glows in its own light
        OGL_setstate(OGL_FOG_ON, 1, s.lit ? OGL_LIT_OFF : OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON,
                     OGL_DEPTH_WRITE_ON);
        OGL_bind(193, 0);
        glRotatef(downwind + sway, 0.0f, 1.0f, 0.0f);
        glRotatef(sway + droop, -1.0f, 0.0f, 0.0f);
        glRotatef(sway, 0.0f, 0.0f, 1.0f);

        // an open eight-sided cone 3 m long, seen from inside too
        glDisable(GL_CULL_FACE);
        glBegin(GL_QUAD_STRIP);
        for (int a = 0; a <= 360; a += 45) {
            const float sa = lookup_sin[a], ca = lookup_cos[a], t = float(a) / 1440.0f + 0.25f;
            glNormal3f(sa, ca, 0.0f);
            glTexCoord2f(0.75f, t);
            glVertex3f(0.8f * sa, 0.8f * ca, 0.5f);
            glTexCoord2f(1.0f, t);
            glVertex3f(0.3f * sa, 0.3f * ca, 3.5f);
        }
        glEnd();
        glEnable(GL_CULL_FACE);
        glPopMatrix();
    }
}

void plot_apt_beacon_socks(int apt_wrl, int plot_lites)
{
    if (!apt_in_view_cone(apt_wrl)) return;
    plot_apt_beacon(apt_wrl, plot_lites);
    plot_windsocks(apt_wrl);
}
