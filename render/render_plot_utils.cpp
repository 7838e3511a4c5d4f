// Small drawing services: the lit-instrument colour and the person figure.
#include "records/rec_render.h"
#include "render/render.h"

#include <GL/gl.h>

#include <cmath>

void set_lit_ins(int col_type)
{
    switch (col_type) {
    case 0:
        OGL_assigncolor(42, fltmax2(ren.ins_brt, r_manual_lighting), fltmax2(ren.ins_brt, g_manual_lighting),
                        fltmax2(ren.ins_brt, b_manual_lighting));
        break;
    case 1: OGL_assigncolor(42, ren.ins_brt, ren.ins_brt, ren.ins_brt); break;
    case 2: OGL_assigncolor(42, ren.hud_brt, ren.hud_brt, ren.hud_brt); break;
    default: MACIBM_alert(0, "bad col_type!", "", "", "", ALERT_FATAL); break;
    }
}

namespace {

// The person's boxes in its own frame (x to its right, z to its back):
// where each stands, its size, the part of the texture it takes and its
// turn about z. The texture's left three quarters hold legs, body, neck and
// head from the bottom up, its right quarter an arm.
struct person_box {
    float x, y, z, dx, dy, dz, s1, s2, t1, t2;
    float the;   // degrees
    bool waves;  // the turn is the wave's
};
const person_box person_boxes[7] = {
    {0.0f, 1.7f, -0.05f, 0.2f, 0.2f, 0.25f, 0.0f, 0.75f, 0.8f, 1.0f, 0.0f, false},        // head
    {0.0f, 1.6f, 0.0f, 0.15f, 0.1f, 0.15f, 0.0f, 0.75f, 0.75f, 0.8f, 0.0f, false},        // neck
    {0.0f, 0.8f, 0.0f, 0.4f, 0.8f, 0.25f, 0.0f, 0.75f, 0.35f, 0.75f, 0.0f, false},        // body
    {-0.2f, 1.55f, 0.0f, 0.15f, 0.75f, 0.15f, 0.75f, 1.0f, 0.75f, 0.35f, 190.0f, false},  // hanging arm
    {0.2f, 1.55f, 0.0f, 0.15f, 0.75f, 0.15f, 0.75f, 1.0f, 0.75f, 0.35f, 0.0f, true},      // waving arm
    {-0.11f, 0.0f, 0.0f, 0.18f, 0.8f, 0.25f, 0.0f, 0.75f, 0.0f, 0.35f, 0.0f, false},      // legs
    {0.11f, 0.0f, 0.0f, 0.18f, 0.8f, 0.25f, 0.0f, 0.75f, 0.0f, 0.35f, 0.0f, false},
};

constexpr int person_tex = 195;

// A run of persons is open (OGL_people_begin), and its quads have begun.
bool person_run = false;
bool person_run_drawing = false;

// Sine and cosine of a turn of a degrees, as the matrix routines take them.
void person_turn(float a, float* s, float* c)
{
    const double r = double(a) * M_PI / 180.0;
    *s = float(std::sin(r));
    *c = float(std::cos(r));
}

// The person's boxes into the open run of quads, each corner carried into
// the current frame as the matrices of a person drawn alone carry it: the
// box's turn of -the about z, its place, the person's heading psi about -y
// and its feet's place.
void person_quads(float x, float y, float z, float psi, float wave)
{
    float hs, hc;
    person_turn(psi, &hs, &hc);
    for (const person_box& b : person_boxes) {
        float ts, tc;
        person_turn(-(b.waves ? wave : b.the), &ts, &tc);
        ogl_corner corners[OGL_CUBE_CORNERS];
        OGL_cube_corners(b.dx, b.dy, b.dz, b.s1, b.s2, b.t1, b.t2, corners);
        for (const ogl_corner& c : corners) {
            const float nx = c.n[0] * tc - c.n[1] * ts, ny = c.n[0] * ts + c.n[1] * tc, nz = c.n[2];
            const float px = c.xyz[0] * tc - c.xyz[1] * ts + b.x, py = c.xyz[0] * ts + c.xyz[1] * tc + b.y;
            const float pz = c.xyz[2] + b.z;
            glNormal3f(nx * hc - nz * hs, ny, nx * hs + nz * hc);
            glTexCoord2fv(c.st);
            glVertex3f(x + (px * hc - pz * hs), y + py, z + (px * hs + pz * hc));
        }
    }
}

}  // namespace

void OGL_person(float x, float y, float z, float psi, float wave_offset)
{
    const float wave = 45.0f + 30.0f * std::sin(8.0f * (2.0f * wave_offset + mnw.totl_time));
    if (person_run) {
        if (!person_run_drawing) {
            OGL_bind(person_tex, 0);
            glBegin(GL_QUADS);
            person_run_drawing = true;
        }
        person_quads(x, y, z, psi, wave);
        return;
    }
    OGL_bind(person_tex, 0);
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(psi, 0.0f, -1.0f, 0.0f);
    for (const person_box& b : person_boxes)
        OGL_cube(b.x, b.y, b.z, b.dx, b.dy, b.dz, b.s1, b.s2, b.t1, b.t2, b.waves ? wave : b.the);
    glPopMatrix();
}

void OGL_people_begin()
{
    person_run = true;
    person_run_drawing = false;
}

void OGL_people_end()
{
    if (person_run_drawing) glEnd();
    person_run = false;
    person_run_drawing = false;
}
