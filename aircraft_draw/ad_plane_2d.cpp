// An aircraft as a picture inside a rectangle of a set-up screen: its own
// orthographic projection, viewport, scissor, light and fog, the gear down
// and the stores on.
#include <GL/gl.h>

#include "aircraft_draw/aircraft_draw_local.h"
#include "records/rec_render.h"

void plot_plane_2D(float x1, float y1, float x2, float y2, int p)
{
    if (p < 0 || p >= VEH_SLOTS || x2 <= x1 || y2 <= y1) return;
    veh_struct& v = veh[p];
    flt_struct& f = flt[p];

    for (int en = 67; en <= 72; en++) {
        if (!have_this_part(p, en, 5)) continue;
        if (v.gear_retract) v.gear_deploy[en] = 1.0f;
        f.tire_vrt_def_veh[en] = 0.0f;
    }
    update_def_angles(p);

    // the picture's width shows the aircraft's size at the current zoom,
    // whatever the rectangle's height
    f.dob_z = -2.0 * v.size_tot / ren.zoom_act;
    const float dim = v.size_tot / ren.zoom_act;
    const float aspect = (y2 - y1) / (x2 - x1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-dim, dim, -dim * aspect, dim * aspect, -4.0f * dim, 4.0f * dim);

    // the window origin is added before scaling, as the scissor box does, so
    // that viewport and scissor cover the same pixels
    const float left = (mnw.x_off + mnw.win_x + x1) * mnw.xy_scale;
    const float right = (mnw.x_off + mnw.win_x + x2) * mnw.xy_scale;
    const float bottom = (mnw.win_y + y1) * mnw.xy_scale;
    const float top = (mnw.win_y + y2) * mnw.xy_scale;
    glViewport(GLint(left), GLint(bottom), GLsizei(right - left), GLsizei(top - bottom));

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    static const float lgt_amb[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    static const float lgt_dif[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    static const float lgt_dir[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    static const float fog_col[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, lgt_amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lgt_dif);
    glLightfv(GL_LIGHT0, GL_POSITION, lgt_dir);
    glFogfv(GL_FOG_COLOR, fog_col);
    glFogf(GL_FOG_START, 10.0f);
    glFogf(GL_FOG_END, 100000.0f);

    OGL_scissors(x1, y1, x2 - x1, y2 - y1);

    const double lo = f.dob_z - v.size_tot, hi = v.size_tot - f.dob_z;
    f.dob_x = f.dob_x < lo ? lo : (f.dob_x > hi ? hi : f.dob_x);
    f.dob_y = f.dob_y < lo ? lo : (f.dob_y > hi ? hi : f.dob_y);

    // the body offset to the centre of gravity, turned by roll, pitch and
    // heading: the aircraft turns about its centre of gravity
    const float a = -v.cgY * f.sin_phi;
    const float b = -v.cgY * f.cos_phi;
    const float c = b * f.sin_the - v.cgZ * f.cos_the;
    const float cg_os_x = a * f.cos_psi - c * f.sin_psi;
    const float cg_os_y = b * f.cos_the + v.cgZ * f.sin_the;
    const float cg_os_z = c * f.cos_psi + a * f.sin_psi;

    glPushMatrix();
    glTranslatef(cg_os_x, cg_os_y, cg_os_z);
    plot_plane_3D(p, 1);
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(43, 1.0f);
    for (int w = 0; w < 24; w++) {
        if (v.wpn[w].type == 0) continue;
        attach_weapon(p, w);
        plot_weapon(p, w);
    }
    glPopMatrix();
    OGL_scissors_end();
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}
