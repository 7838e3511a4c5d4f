// What the kept commands of a drawn instance do every frame: night lights as
// points or camera-facing sprites, the moving image of movie quads and smoke
// puffs (the hard-roof test is the world's, world_obj_cmds.cpp).
#include <cmath>

#include "records/rec_render.h"
#include "platform/platform.h"
#include "render/render_local.h"
#include "world/world.h"

static constexpr int TEX_LITE_SPRITE = 225;
static constexpr int TEX_MOVIE = 363;
static constexpr int PUFF_BLACK = 14;
static constexpr int PUFF_WHITE = 11;

// Corner of the movie quad being drawn, 0 ... 3; runs on across quads and
// models, so every movie quad has exactly four vertices.
static int corner = -1;

// Rounded half away from zero, then the remainder of the division by m with
// the sign of the dividend; exact for any float (no integer overflow).
static double eff_round_mod(double v, double m) { return std::fmod(std::round(v), m); }

void OBJ_lights_frame(float x, float y, float z, float psi, int nite)
{
    if (nite == 0 || !ren.tex_lites) return;
    ren.x_matrix = x - ren.view_xyz[0];
    ren.y_matrix = y - ren.view_xyz[1];
    ren.z_matrix = z - ren.view_xyz[2];
    ren.the_matrix = 0.0f;
    ren.matrix_is_tilted = std::fabs(psi) > 0.0f ? 1 : 0;
    ren.psi_matrix = psi;
    ren.phi_matrix = 0.0f;
}

// The colour of light vertex d of the instance at (x, z); false when it is
// dark at this moment.
static bool eff_light_colour(const float* d, float x, float z, float* r, float* g, float* b)
{
    *r = d[3];
    *g = d[4];
    *b = d[5];
    const double t = mnw.totl_time;
    if (*r < 0.0f) {  // flashing
        if (eff_round_mod(t * 10.0 + z, 10.0) != 0.0) return false;
        *r = -*r;
        *g = -*g;
        *b = -*b;
    } else if (*r > 1.0f) {
        if (std::fabs(*r - 9.9f) < 0.01f) {  // pulsing red
            *r = pulse(x);
            *g = *b = 0.0f;
        } else if (std::fabs(*r - 9.8f) < 0.01f) {  // strobe
            if (eff_round_mod(t * 10.0 + x, 10.0) != 0.0) return false;
            *r = *g = *b = 1.0f;
        } else if (std::fabs(*r - 9.7f) < 0.01f) {  // traffic light
            const double k = std::fmod(std::trunc(t + x), 10.0);
            *r = k < 4.0 ? 0.0f : 1.0f;
            *g = k < 6.0 ? 1.0f : 0.0f;
            *b = 0.0f;
        }
    }
    return true;
}

void OBJ_run_light(int M, int L, int C, float x, float z, int nite)
{
    if (nite == 0) return;
    const vec_act_struct& c = vec_mod[M].vec_lod[L].vec_act[C];
    if (c.act == OBJ_LIGHT) {
        ren.tex_lites = render_imports.SIM_draw_tex_lites() ? 1 : 0;
        if (ren.tex_lites) {
            OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
            OGL_bind(TEX_LITE_SPRITE, 0);
        } else {
            OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
            glBegin(GL_POINTS);
        }
        ren.size_prv = -999.0f;
        ren.size_mult = 0.02f / (ren.zoom_act > 0.0f ? ren.zoom_act : 1.0f);
        return;
    }
    if (c.act == OBJ_LIGHT_END) {
        if (!ren.tex_lites) {
            glEnd();
            glPointSize(1.0f);
        }
        return;
    }

    float r, g, b;
    if (!eff_light_colour(c.dat, x, z, &r, &g, &b)) return;
    // All lights of a model switch on together; the share of models lit
    // follows the time of day.
    if (M >= 0 && flt_seedrand(0.0f, 1.0f, M) > ren.lite_rat_on) return;
    OGL_setcolorRGBA(r, g, b, flt_seedrand(0.35f, 1.0f, M + C), 1);

    const float vx = c.dat[0], vy = c.dat[1], vz = c.dat[2];
    if (!ren.tex_lites) {
        if (ren.size_prv != 2.0f) {
            ren.size_prv = 2.0f;
            glEnd();
            glPointSize(2.0f);
            glBegin(GL_POINTS);
        }
        glVertex3f(vx, vy, vz);
        return;
    }
    const float d2 = sqr(ren.x_matrix + vx) + sqr(ren.y_matrix + vy) + sqr(ren.z_matrix + vz);
    const float h = std::pow(d2, 0.35f) * ren.size_mult * 2.0f;
    glPushMatrix();
    glTranslatef(vx, vy, vz);
    if (ren.matrix_is_tilted) {
        glRotatef(ren.phi_matrix, 0.0f, 0.0f, 1.0f);
        glRotatef(ren.the_matrix, -1.0f, 0.0f, 0.0f);
        glRotatef(ren.psi_matrix, 0.0f, 1.0f, 0.0f);
    }
    glRotatef(-ren.final_psi, 0.0f, 1.0f, 0.0f);
    glRotatef(-ren.final_the, -1.0f, 0.0f, 0.0f);
    // The light's area of the sprite image: the lower-left quarter width,
    // half height.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-h, -h, 0.0f);
    glTexCoord2f(0.0f, 0.5f);
    glVertex3f(-h, h, 0.0f);
    glTexCoord2f(0.25f, 0.5f);
    glVertex3f(h, h, 0.0f);
    glTexCoord2f(0.25f, 0.0f);
    glVertex3f(h, -h, 0.0f);
    glEnd();
    glPopMatrix();
}

void OBJ_run_movie(int M, int L, int C, int nite)
{
    const vec_act_struct& c = vec_mod[M].vec_lod[L].vec_act[C];
    if (c.act == OBJ_QUAD_MOVIE) {
        if (nite == 0) {
            OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_TEST, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
        } else {
            OGL_setstate(OGL_FOG_ON, 2, OGL_LIT_ON, OGL_AL_TEST, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
            OGL_bind(TEX_MOVIE, 1);
        }
        glBegin(GL_QUADS);
        return;
    }
    if (c.act == OBJ_MOVIE_END) {
        glEnd();
        return;
    }
    const float s = c.dat[3], t = c.dat[4];
    if (nite == 0 || !HL_glMultiTexCoord2fARB) {
        glTexCoord2f(s, t);
        glVertex3f(c.dat[0], c.dat[1], c.dat[2]);
        return;
    }
    // 35 frames of 204 x 146 pixels, 5 to a row, at 3 frames a second; each
    // 40-step cycle holds the last frame for its final 6 steps.
    int f = int(eff_round_mod(double(mnw.totl_time) * 3.0, 40.0));
    if (f < 0) f = 0;
    if (f > 34) f = 34;
    const float s0 = float(f % 5) * 204.0f / 1024.0f;
    const float t0 = float(f / 5) * 146.0f / 1024.0f;
    const float s1 = s0 + 0.19921875f;
    const float t1 = t0 + 0.142578125f;
    corner = (corner + 1) % 4;
    // Frame corners in drawing order: (s1, t1), (s1, t0), (s0, t0), (s0, t1).
    const float fs = corner < 2 ? s1 : s0;
    const float ft = (corner == 1 || corner == 2) ? t0 : t1;
    HL_glMultiTexCoord2fARB(GL_TEXTURE0_ARB, s, t);
    HL_glMultiTexCoord2fARB(GL_TEXTURE0_ARB + 1, fs, ft);
    glVertex3f(c.dat[0], c.dat[1], c.dat[2]);
}

void poly_puff(int M, int L, int C, float x, float y, float z, float psi)
{
    const vec_act_struct& c = vec_mod[M].vec_lod[L].vec_act[C];
    const float xo = c.dat[0], yo = c.dat[1], zo = c.dat[2], size = c.dat[3];
    const float a = psi * con.degtorad;
    const float ca = std::cos(a), sa = std::sin(a);
    spawn_puff(x + xo * ca - zo * sa, y + yo, z + zo * ca + xo * sa, 0.0f, size, 0.0f, size,
               c.act == OBJ_SMOKE_BLACK ? PUFF_BLACK : PUFF_WHITE, 1.0f);
}
