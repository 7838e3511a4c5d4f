// Wakes: a ring of foam points laid behind a moving ship or the user's
// floating aircraft, each with a centre and two side points that drift
// apart, drawn as three fading ribbons on the water.
#include <GL/gl.h>

#include <cmath>

#include "scenery_objects/scenery_objects.h"
#include "world/world.h"

namespace {

// Per wake slot (0 the carrier, 1 the frigate, 2 the user's aircraft):
// spacing of the points, half-widths of the side and centre ribbons (m).
constexpr int wk_slots = 3;
constexpr float wk_seglen[wk_slots] = {75.0f, 50.0f, 4.0f};
constexpr float wk_side_w[wk_slots] = {30.0f, 20.0f, 2.0f};
constexpr float wk_cntr_w[wk_slots] = {40.0f, 25.0f, 3.0f};
constexpr int wk_aircraft = 2;
constexpr int wk_points = 30;  // a ring

// Components of a point: position, drift velocity, half-width vector (z
// part, then x part), age.
enum { WK_X,
       WK_Z,
       WK_VX,
       WK_VZ,
       WK_HZ,
       WK_HX,
       WK_AGE };

// A jump of more than this many spacings drops the wake.
constexpr float wk_jump_spacings = 10.0f;
constexpr float wk_cull_margin = 2000.0f;

void wk_lay(int s, float x, float z, float v, float psi)
{
    const float seg = wk_seglen[s];
    const float offset = 0.3f * seg, delpos = 0.25f * v;
    scn.xlast[s] = x;
    scn.zlast[s] = z;
    const int e = (scn.e_base[s] + 1) % wk_points;
    scn.e_base[s] = e;
    // (c, n) points to the owner's right
    const float rad = psi * con.degtorad, c = std::cos(rad), n = std::sin(rad);
    const float side[3] = {offset, 0.0f, -offset};
    const float width[3] = {wk_side_w[s], wk_cntr_w[s], wk_side_w[s]};
    for (int k = 0; k < 3; k++) {
        float* p = scn.cp[s][e][k];
        p[WK_X] = x + side[k] * c;
        p[WK_Z] = z + side[k] * n;
        // the side points drift across the track and on apart
        if (k != 1) {
            p[WK_VX] = (k == 0 ? -delpos : delpos) * c;
            p[WK_VZ] = (k == 0 ? -delpos : delpos) * n;
        }
        p[WK_HZ] = width[k] * n;
        p[WK_HX] = width[k] * c;
        p[WK_AGE] = 0.0f;
    }
    scn.connect[s][e] = 1;
}

void wk_drift_and_age(int s, float dt)
{
    for (int e = 0; e < wk_points; e++)
        for (int k = 0; k < 3; k++) {
            float* p = scn.cp[s][e][k];
            if (k != 1) {
                p[WK_X] += p[WK_VX] * dt;
                p[WK_Z] += p[WK_VZ] * dt;
            }
            p[WK_AGE] += dt;
        }
}

void wk_draw(int s, float y, float duration)
{
    // texture columns of the right, centre and left ribbons
    static const float cols[3][2] = {{1.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 1.0f}};
    for (int k = 0; k < 3; k++) {
        const float s1 = cols[k][0], s2 = cols[k][1];
        for (int e = 0; e < wk_points; e++) {
            // the newest point is not joined to the oldest
            if (e == scn.e_base[s] || !scn.connect[s][e]) continue;
            const float* p = scn.cp[s][e][k];
            const float* q = scn.cp[s][(e + 1) % wk_points][k];
            const float f = fltlim(1.0f - std::sqrt(p[WK_AGE] / duration), 0.0f, 1.0f);
            OGL_setcolorINDEX(0, f);
            glTexCoord2f(s1, 0.0f);
            glVertex3f(p[WK_X] - p[WK_HX], y, p[WK_Z] - p[WK_HZ]);
            glTexCoord2f(s1, 1.0f);
            glVertex3f(q[WK_X] - q[WK_HX], y, q[WK_Z] - q[WK_HZ]);
            glTexCoord2f(s2, 1.0f);
            glVertex3f(q[WK_X] + q[WK_HX], y, q[WK_Z] + q[WK_HZ]);
            glTexCoord2f(s2, 0.0f);
            glVertex3f(p[WK_X] + p[WK_HX], y, p[WK_Z] + p[WK_HZ]);
        }
    }
}

}  // namespace

void plot_wake(int s, float x, float y, float z, float v, float psi)
{
    if (s < 0 || s >= wk_slots) return;
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    const float seg = wk_seglen[s];
    const float duration = 30.0f * seg / v;

    const float dx = x - scn.xlast[s], dz = z - scn.zlast[s];
    const float dist = std::sqrt(dx * dx + dz * dz);
    if (dist > wk_jump_spacings * seg)
        for (int e = 0; e < wk_points; e++) scn.connect[s][e] = 0;

    // the aircraft leaves a wake only while it floats on water
    const bool aircraft = s == wk_aircraft;
    const bool lays = !aircraft || (flt[0].onground_any && poly_is_wet(flt[0].i, flt[0].j));
    if (lays && dist > seg) wk_lay(s, x, z, v, psi);
    // ... and none from the air or over a deck
    if (aircraft && (!flt[0].onground_any || env.over_carr || env.over_frig || env.over_obs))
        scn.connect[s][scn.e_base[s]] = 0;

    if (!mnw.paused) wk_drift_and_age(s, mnw.prd_FM);

    OGL_bind(221, 0);
    cone_ground_set(wk_cull_margin);
    glBegin(GL_QUADS);
    if (cone_ground_in(x, z)) wk_draw(s, y, duration);
    glEnd();
}
