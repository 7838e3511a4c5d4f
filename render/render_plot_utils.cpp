// Small drawing services: the lit-instrument colour and the person figure.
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

void OGL_person(float x, float y, float z, float psi, float wave_offset)
{
    OGL_bind(195, 0);
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(psi, 0.0f, -1.0f, 0.0f);
    // the texture's left three quarters hold legs, body, neck and head from
    // the bottom up, its right quarter an arm
    const float wave = 45.0f + 30.0f * std::sin(8.0f * (2.0f * wave_offset + mnw.totl_time));
    OGL_cube(0.0f, 1.7f, -0.05f, 0.2f, 0.2f, 0.25f, 0.0f, 0.75f, 0.8f, 1.0f, 0.0f);     // head
    OGL_cube(0.0f, 1.6f, 0.0f, 0.15f, 0.1f, 0.15f, 0.0f, 0.75f, 0.75f, 0.8f, 0.0f);     // neck
    OGL_cube(0.0f, 0.8f, 0.0f, 0.4f, 0.8f, 0.25f, 0.0f, 0.75f, 0.35f, 0.75f, 0.0f);     // body
    OGL_cube(-0.2f, 1.55f, 0.0f, 0.15f, 0.75f, 0.15f, 0.75f, 1.0f, 0.75f, 0.35f, 190.0f);   // hanging arm
    OGL_cube(0.2f, 1.55f, 0.0f, 0.15f, 0.75f, 0.15f, 0.75f, 1.0f, 0.75f, 0.35f, wave);      // waving arm
    OGL_cube(-0.11f, 0.0f, 0.0f, 0.18f, 0.8f, 0.25f, 0.0f, 0.75f, 0.0f, 0.35f, 0.0f);   // legs
    OGL_cube(0.11f, 0.0f, 0.0f, 0.18f, 0.8f, 0.25f, 0.0f, 0.75f, 0.0f, 0.35f, 0.0f);
    glPopMatrix();
}
