// Deployable panels of a wing element: spoilers, speed brakes, yaw-brake
// halves and slats, each a strip of the element's skin turned about a hinge
// line along the span.
#include <GL/gl.h>

#include "aircraft_draw/aircraft_draw_local.h"

namespace {

// rat_1 x point r1 + rat_2 x point r2 of station s, position and coordinate,
// emitted.
void sb_mixed(const veh_struct& v, int en, int s, int r1, int r2, float rat_1, float rat_2)
{
    float st[2], xyz[3];
    for (int i = 0; i < 2; i++) st[i] = rat_1 * v.st[en][s][r1][i] + rat_2 * v.st[en][s][r2][i];
    for (int i = 0; i < 3; i++) xyz[i] = rat_1 * v.a_xyz[en][s][r1][i] + rat_2 * v.a_xyz[en][s][r2][i];
    ad_vertex(st, xyz);
}

}  // namespace

void draw_sbrk(int p, int en, int s, float fr_1, int dir, float ang)
{
    if (p < 0 || p >= VEH_SLOTS || en < 0 || en > 43 || s < 0 || s + 1 >= 20) return;
    const int r_1 = int(fr_1);
    const int r_far = r_1 + dir;
    if (r_1 < 0 || r_1 > 12 || r_far < 0 || r_far + dir < 0 || r_far + dir > 13) return;
    const veh_struct& v = veh[p];
    const float rat_2 = fr_1 - float(r_1);
    const float rat_1 = 1.0f - rat_2;

    // a slat hinges at the leading edge
    const int h = (r_1 == 11) ? 0 : r_1;
    float hinge[3], axis[3];
    for (int i = 0; i < 3; i++) {
        hinge[i] = rat_1 * v.a_xyz[en][s][h][i] + rat_2 * v.a_xyz[en][s][h + 1][i];
        axis[i] = rat_1 * (v.a_xyz[en][s + 1][h][i] - v.a_xyz[en][s][h][i]) +
                  rat_2 * (v.a_xyz[en][s + 1][h + 1][i] - v.a_xyz[en][s][h + 1][i]);
    }

    glPushMatrix();
    glTranslatef(hinge[0], hinge[1], hinge[2]);
    ad_rotate(ang * v.lat_sign[en], axis[0], axis[1], axis[2]);
    glTranslatef(-hinge[0], -hinge[1], -hinge[2]);

    // out to the far edge and back over itself: the panel shows from both sides
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3fv(v.n_xyz[en][s][r_1]);
    sb_mixed(v, en, s + 1, r_1, r_far, rat_1, rat_2);
    sb_mixed(v, en, s, r_1, r_far, rat_1, rat_2);
    glNormal3fv(v.n_xyz[en][s][r_far]);
    ad_vertex(v.st[en][s + 1][r_far], v.a_xyz[en][s + 1][r_far]);
    ad_vertex(v.st[en][s][r_far], v.a_xyz[en][s][r_far]);
    glNormal3fv(v.n_xyz[en][s][r_far + dir]);
    sb_mixed(v, en, s + 1, r_1, r_far, rat_1, rat_2);
    sb_mixed(v, en, s, r_1, r_far, rat_1, rat_2);
    glEnd();
    glPopMatrix();
}
