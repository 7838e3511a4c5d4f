// Pieces the ship and offshore-rig models share.
#include <GL/gl.h>

#include "platform/gl/gl.h"
#include "records/rec_env.h"
#include "scenery_objects/objects_ships_local.h"

void ships_call_list(int list)
{
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(43, 1.0f);
    OGL_call_list_binding(list);
}

void ships_rigging(const float (*seg)[2][3], int n)
{
    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(8, 1.0f);
    // Lines have no faces to take a normal from, so this single upward one shades every segment
    // alike, whatever its direction.
    glNormal3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_LINES);
    for (int k = 0; k < n; k++) {
        const float* a = seg[k][0];
        const float* b = seg[k][1];
        OGL_3dline(a[0], a[1], a[2], b[0], b[1], b[2]);
    }
    glEnd();
}

void ships_lattice_bay(float ox, float oz, float y0, float y1, float s)
{
    // The posts form an equilateral triangle of circumradius 5s: 2.5 is 5 cos 60 and 4.33 is 5 sin
    // 60.
    const float r1 = 5.0f * s, r2 = 2.5f * s, r3 = 4.33f * s;
    const float f[2] = {ox, oz + r1}, l[2] = {ox - r3, oz - r2}, r[2] = {ox + r3, oz - r2};
    // Read with top[]: front top, left foot, left top, right foot, right top, front foot, front
    // top, then round the top. Ending at front top lets a bay stacked above join along its own
    // front post, without a stray line.
    const float* post[10] = {f, l, l, r, r, f, f, l, r, f};
    const bool top[10] = {true, false, true, false, true, false, true, true, true, true};
    for (int k = 0; k < 10; k++) glVertex3f(post[k][0], top[k] ? y1 : y0, post[k][1]);
}

void ships_lite_ring(float cx, float y, float cz, float rad, int a0, int step, const float rgb[3], float size,
                     int glow)
{
    // Stopping short of 360 keeps a full ring from doubling its light at 0; step must be positive
    // or the loop never ends.
    for (int a = a0; a < 360; a += step)
        util_point_lite_draw(cx + rad * lookup_sin[a], y, cz + rad * lookup_cos[a], rgb[0], rgb[1], rgb[2], 1.0f,
                             size, a, glow, 1);
}

void ships_rig_deck(int slot, const float (*corner)[2], float xcg, float ycg, float zcg)
{
    // Subtracting in double before narrowing keeps the small offset precise far from the origin.
    const float px = float(flt[0].dob_x - double(xcg)), pz = float(flt[0].dob_z - double(zcg));
    if (!inside_zone_rotated(corner, 4, px, pz, 0.0f, 1.0f)) return;
    // Off the deck nothing is written, so this flag is only ever raised here, and plot_wake reads
    // it to break the aircraft's wake.
    env.over_obs = 1;
    env.obj_y_top = ycg + BOAT_DECK_Y[slot];
    env.surf_tex = 156;
}
