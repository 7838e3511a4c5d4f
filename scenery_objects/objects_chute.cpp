// A deployed drag chute: riser, shroud lines and a canopy shaped as part of
// a sphere, streaming out over the first half of the deployment and
// inflating over the second.
#include "scenery_objects/scenery_objects.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int chu_dr = 20;          // degrees between meridians and between shroud lines
constexpr int chu_dmax = 4;         // canopy bands 0 ... 4
constexpr int chu_tex = 198;        // the canopy's picture
constexpr int chu_line_colour = 4;  // grey

// Polar angle (whole degrees from the chute's axis) of band edge j.
int chu_band_edge(int j) { return int(std::lround(float(j + 1) * 90.0f / float(chu_dmax + 2))); }

// A point of the canopy sphere (radius rad, centred cz along the axis) at
// polar angle a and meridian t, with its outward normal.
void chu_sphere_vertex(float rad, float cz, int a, int t)
{
    const float n[3] = {lookup_sin[a] * lookup_sin[t], lookup_sin[a] * lookup_cos[t], lookup_cos[a]};
    glNormal3fv(n);
    glVertex3f(rad * n[0], rad * n[1], cz + rad * n[2]);
}

}  // namespace

void plot_chute(float* chute_xyz, float* chute_vec, float S, float rat)
{
    const float R = std::sqrt(S / con.pi);
    const float len = 4.0f * R * std::clamp(2.0f * rat, 0.0f, 1.0f);
    const float rad = R * std::clamp(2.0f * rat - 1.0f, 0.0f, 1.0f);
    const float chute[3] = {chute_xyz[0] + len * chute_vec[0], chute_xyz[1] + len * chute_vec[1],
                            chute_xyz[2] + len * chute_vec[2]};
    const float vx = chute_vec[0], vy = chute_vec[1], vz = chute_vec[2];
    const float psi = std::atan2(-vx, vz) * con.radtodeg;
    const float the = std::atan2(-vy, std::sqrt(vx * vx + vz * vz)) * con.radtodeg;

    glPushMatrix();
    glTranslatef(chute[0], chute[1], chute[2]);
    glRotatef(-psi, 0.0f, 1.0f, 0.0f);
    glRotatef(-the, -1.0f, 0.0f, 0.0f);  // +z now runs along chute_vec

    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_bind(chu_tex, 0);
    glDisable(GL_CULL_FACE);  // the canopy is seen from inside too
    const float cz = len * 0.5f;
    for (int i = 0; i <= chu_dmax; i++) {
        const int a1 = chu_band_edge(i), a2 = chu_band_edge(i + 1);
        glBegin(GL_QUAD_STRIP);
        for (int t = 0; t < 361; t += chu_dr) {
            glTexCoord2f(0.0f, float(t) / 90.0f);
            chu_sphere_vertex(rad, cz, a1, t);
            glTexCoord2f(1.0f, float(t) / 90.0f);
            chu_sphere_vertex(rad, cz, a2, t);
        }
        glEnd();
        if (i != 0) continue;
        // the apex
        glBegin(GL_TRIANGLE_FAN);
        glTexCoord2f(0.5f, 0.5f);
        glNormal3f(0.0f, 0.0f, 1.0f);
        glVertex3f(0.0f, 0.0f, cz + rad * lookup_cos[a1]);
        for (int t = 0; t < 361; t += chu_dr) {
            glTexCoord2f(0.5f + 0.5f * lookup_sin[t], 0.5f + 0.5f * lookup_cos[t]);
            chu_sphere_vertex(rad, cz, a1, t);
        }
        glEnd();
    }
    glEnable(GL_CULL_FACE);

    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(chu_line_colour, 0.6f);
    glBegin(GL_LINES);
    for (int t = 0; t < 361; t += chu_dr) {
        glVertex3f(0.0f, 0.0f, 0.0f);
        glVertex3f(rad * lookup_cos[t], rad * lookup_sin[t], cz);
    }
    glEnd();
    glPopMatrix();

    glBegin(GL_LINES);  // the riser
    glVertex3fv(chute_xyz);
    glVertex3fv(chute);
    glEnd();
}
