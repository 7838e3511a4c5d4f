// Power lines: towers that fade and thicken with distance, and sagging wires
// between linked towers.
#include "render/render_local.h"

#include <GL/gl.h>

#include <cmath>

#include "world/world.h"
#include "records/rec_render.h"
#include "platform/platform.h"

// Tower dimensions, m: leg half-spread at the base and the top, cross-arm
// half-length, base level below the node, cross-arm height.
static constexpr float w1 = 18.0f, w2 = 8.0f, w3 = 22.0f, d = -10.0f, h = 60.0f;

// One square beam from bottom centre b to top centre t, half-side s: its four
// side faces. The cross arm runs along x, so its square stands in y, z.
static void vec_beam(const float* b, const float* t, float s, bool arm)
{
    float cb[4][3], ct[4][3];
    static const float sq[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    for (int k = 0; k < 4; k++) {
        for (int e = 0; e < 2; e++) {
            const float* c = e == 0 ? b : t;
            float* o = e == 0 ? cb[k] : ct[k];
            if (arm) {
                o[0] = c[0];
                o[1] = c[1] - sq[k][0] * s;
                o[2] = c[2] + sq[k][1] * s;
            } else {
                o[0] = c[0] + sq[k][0] * s;
                o[1] = c[1];
                o[2] = c[2] + sq[k][1] * s;
            }
        }
    }
    static const float nrm_leg[4][3] = {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}};
    static const float nrm_arm[4][3] = {{0, 0, 1}, {0, 1, 0}, {0, 0, -1}, {0, -1, 0}};
    // Face k lies between corner k - 1 and corner k (face 0: corners 3 and 0).
    for (int k = 0; k < 4; k++) {
        const int a = (k + 3) % 4, c = k;
        glNormal3fv(arm ? nrm_arm[k] : nrm_leg[k]);
        glTexCoord2f(0.0f, 0.5f);
        glVertex3fv(cb[a]);
        glTexCoord2f(0.25f, 0.5f);
        glVertex3fv(cb[c]);
        glTexCoord2f(0.25f, 1.0f);
        glVertex3fv(ct[c]);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3fv(ct[a]);
    }
}

static void vec_tower_geo(float s)
{
    const float beams[5][2][3] = {
        {{-w1, d, 0}, {-w2, h, 0}}, {{w1, d, 0}, {w2, h, 0}}, {{-w3, h, 0}, {w3, h, 0}}, {{-w1, d, 0}, {w2, h, 0}}, {{w1, d, 0}, {-w2, h, 0}}};
    glBegin(GL_QUADS);
    for (int k = 0; k < 5; k++) vec_beam(beams[k][0], beams[k][1], s, k == 2);
    glEnd();
}

static void vec_wires(const vec_lin_struct& n, const vec_lin_struct& m, float dis, float max_line)
{
    const float psi_this = n.data[6] * con.degtorad;
    float psi_link = m.data[6] * con.degtorad;
    // Towers facing opposite ways still hang each wire on the same side.
    if (std::fabs(psi_link - psi_this) > con.pi * 0.5f) psi_link += con.pi;
    const float arm_this[2] = {w3 * std::cos(psi_this), w3 * std::sin(psi_this)};
    const float arm_link[2] = {w3 * std::cos(psi_link), w3 * std::sin(psi_link)};
    const float ratio = interp(0.0f, 1.0f, max_line, 0.0f, dis, 0);
    OGL_setcolorINDEX(15, ratio * ratio * 0.3f);
    static const float attach[4] = {-1.0f, -0.7f, 0.7f, 1.0f};
    for (float k : attach) {
        const float ax = n.data[0] + k * arm_this[0], az = n.data[2] + k * arm_this[1];
        const float bx = m.data[0] + k * arm_link[0], bz = m.data[2] + k * arm_link[1];
        glBegin(GL_LINE_STRIP);
        for (int step = 0; step <= 20; step++) {
            const float f = float(step) * 0.05f;
            const float sag = (2.0f * f - 1.0f) * (2.0f * f - 1.0f) * 0.4f + 0.6f;
            glVertex3f(ax + (bx - ax) * f, n.data[1] + (m.data[1] - n.data[1]) * f + sag * h,
                       az + (bz - az) * f);
        }
        glEnd();
    }
}

void vec_draw_towers(vec_box box)
{
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_bind(193, 0);
    const float max_towr = 8.0f * con.nmtomtrs;
    const float max_line = 2.0f * con.nmtomtrs;
    const float vx = ren.view_xyz[0], vz = ren.view_xyz[2];
    vec_box w = vec_window(vx, vz, max_towr);
    w.i1 = intmax2(w.i1, box.i1);
    w.i2 = w.i2 < box.i2 ? w.i2 : box.i2;
    w.j1 = intmax2(w.j1, box.j1);
    w.j2 = w.j2 < box.j2 ? w.j2 : box.j2;

    for (int i = w.i1; i <= w.i2; i++)
        for (int j = w.j1; j <= w.j2; j++) {
            if (!ter_inrange[i][j]) continue;
            for (const vec_lin_struct& n : buc[i][j].vec_power) {
                const float dis = pythag(n.data[0] - vx, n.data[2] - vz);
                const float ratio = interp(0.0f, 1.0f, max_towr, 0.0f, dis, 0);
                const float alpha = ratio * ratio;
                OGL_setcolorINDEX(0, alpha);
                // A far tower fades out and grows thicker, so it never flickers.
                const float s = 0.5f + 2.5f * (1.0f - alpha);
                glPushMatrix();
                glTranslatef(n.data[0], n.data[1], n.data[2]);
                glRotatef(n.data[6], 0.0f, -1.0f, 0.0f);
                vec_tower_geo(s);
                glPopMatrix();
                if (!(n.data[8] > 0.0f)) continue;
                if (!(std::fabs(n.data[0] - vx) < max_line && std::fabs(n.data[2] - vz) < max_line))
                    continue;
                const vec_lin_struct* m = vec_linked_tower(n);
                if (m) vec_wires(n, *m, dis, max_line);
            }
        }
}
