// Window 17: the loaded scenery region as a shaded 3-D model seen from
// outside, with the recorded flight path in it. The viewer circles the
// region's centre with the renderer's circling-view angles.
#include <GL/gl.h>

#include <cmath>

#include "platform/platform.h"
#include "records/rec_region.h"
#include "records/rec_render.h"
#include "render/render.h"
#include "screens/map/map_local.h"
#include "world/world.h"

namespace {

constexpr int thr_text_color = 40;

}  // namespace

map_region_view map_region_view_of(float lo_x, float hi_x, float lo_z, float hi_z)
{
    map_region_view v;
    v.clipdis = 1.5f * std::sqrt(sqr(hi_x - lo_x) + sqr(hi_z - lo_z));
    v.neardis = v.clipdis * 0.0001f;
    v.viewdis = v.clipdis * 0.25f;
    return v;
}

void map_region_terrain(int planet)
{
    const int p = intlim(planet, 0, 1);
    const int i1 = ren.i1_plot, j1 = ren.j1_plot, i2 = ren.i2_plot, j2 = ren.j2_plot;
    // The outside view's ground layers (the cloud layer's shadow, the landing
    // light's patch, the sun's glitter) are laid out about the aircraft and
    // repeat every few kilometres: over the whole region they would cover the
    // model in a lattice of dark bands. The model is lit by its own light only.
    const int layers = ren.sha_or_lit_or_sun, shadow = ren.shadow_final_tex, lite = ren.plot_lan_litemap,
              sun = ren.plot_sun_reflect;
    ren.sha_or_lit_or_sun = 0;
    ren.shadow_final_tex = 0;
    ren.plot_lan_litemap = 0;
    ren.plot_sun_reflect = 0;
    ren.i1_plot = 0;
    ren.j1_plot = 0;
    ren.i2_plot = regn_imax[p] - 1;
    ren.j2_plot = regn_jmax[p] - 1;
    terrain_grid_2d_3d(planexyz, 3, 1, 0);
    ren.i1_plot = i1;
    ren.j1_plot = j1;
    ren.i2_plot = i2;
    ren.j2_plot = j2;
    ren.sha_or_lit_or_sun = layers;
    ren.shadow_final_tex = shadow;
    ren.plot_lan_litemap = lite;
    ren.plot_sun_reflect = sun;
}

void manage_thr()
{
    BTN_fillwin(1, 15);
    const float x1 = 10.0f, y1 = 10.0f, x2 = mnw.win_dx - 10.0f, y2 = mnw.win_dy - 30.0f;
    const map_region_view v = map_region_view_of(env.lo_x, env.hi_x, env.lo_z, env.hi_z);

    const unsigned char* c = ren.raw_sky_256[0][8][32][8];
    float sky[3] = {(float)c[0] / 255.0f, (float)c[1] / 255.0f, (float)c[2] / 255.0f};
    float fill[3] = {sky[0], sky[1], sky[2]};
    if (ren.night_vision_on) {
        fill[0] = fill[2] = 0.0f;
        fill[1] = fltlim(sky[0] + sky[1] + sky[2], 0.0f, 1.0f);
    }
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    glColor4f(fill[0], fill[1], fill[2], ren.current_alpha);
    glBegin(GL_QUADS);
    glVertex2f(mnw.win_x + x1, mnw.win_y + y1);
    glVertex2f(mnw.win_x + x2, mnw.win_y + y1);
    glVertex2f(mnw.win_x + x2, mnw.win_y + y2);
    glVertex2f(mnw.win_x + x1, mnw.win_y + y2);
    glEnd();

    OGL_viewport(3, -1.0f, -1.0f, 1.0f, 1.0f, mnw.win_x + x1, mnw.win_y + y1, mnw.win_x + x2, mnw.win_y + y2,
                 v.neardis, v.clipdis, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -v.viewdis);
    glRotatef(ren.circ_the_rad * con.radtodeg, 1.0f, 0.0f, 0.0f);
    glRotatef(ren.circ_psi_rad * con.radtodeg, 0.0f, 1.0f, 0.0f);

    const float fog_rgba[4] = {sky[0], sky[1], sky[2], 1.0f};
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fog_rgba);
    glFogf(GL_FOG_START, v.clipdis * 0.2f);
    glFogf(GL_FOG_END, v.clipdis);
    const float half[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const float dir[4] = {-0.55f, 0.55f, -0.55f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, half);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, half);
    glLightfv(GL_LIGHT0, GL_POSITION, dir);

    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    glClear(GL_DEPTH_BUFFER_BIT);
    map_region_terrain(env.planet);
    plot_flight_path_3d();

    glLoadIdentity();
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_string(thr_text_color, 20.0f, 20.0f, stl.text[288], 9999.0f, OGL_FONT_PROP);
}
