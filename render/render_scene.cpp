// One render of the flight window's scene: the camera, the sky and the world
// passes in a fixed order and the windshield, offering the plug-ins their
// drawing phases (the frame, sim/frame/, draws the panel and the overlay
// over it).
#include "render/render_local.h"

#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "net/net_draw_hooks.h"
#include "platform/gl/gl_background.h"
#include "records/rec_atm.h"
#include "records/rec_net.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "world/world.h"

#include <GL/gl.h>

#include <cmath>

#ifndef GL_FOG_DISTANCE_MODE_NV
#define GL_FOG_DISTANCE_MODE_NV 0x855A
#define GL_EYE_RADIAL_NV 0x855B
#endif

unsigned scene_frame_serial = 0;
float scene_fog_end = 0.0f;

bool scene_background_view(int v) { return v == 1500 || (v >= 1505 && v <= 1511) || v == 1520; }
bool scene_panel_view(int v) { return v == 1500 || v == 1520; }

namespace {

// The forward views through the windshield.
bool scene_windshield_view(int v) { return v == 1500 || v == 1524 || v == 1525; }

// The eye-centred frame: the projection's reference orientation, the look
// offsets, the network's sideways mounting and the base attitude.
void scene_view_rotation()
{
    glRotatef(ren.elum_ref_the, -1.0f, 0.0f, 0.0f);
    glRotatef(ren.elum_ref_psi, 0.0f, 1.0f, 0.0f);
    glRotatef(ren.elum_ref_phi, 0.0f, 0.0f, 1.0f);
    glRotatef(ren.cock_the, -1.0f, 0.0f, 0.0f);
    glRotatef(ren.cock_psi, 0.0f, 1.0f, 0.0f);
    glRotatef(ren.cock_phi, 0.0f, 0.0f, 1.0f);
    if (ren.vert1) glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
    if (ren.vert2) glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(ren.basic_phi, 0.0f, 0.0f, 1.0f);
    glRotatef(ren.basic_the, -1.0f, 0.0f, 0.0f);
    glRotatef(ren.basic_psi, 0.0f, 1.0f, 0.0f);
}

// The world frame with light 0, fog and the surface record reset.
void scene_world_setup(const scene_pass& sp)
{
    glTranslatef(-ren.view_xyz[0], -ren.view_xyz[1], -ren.view_xyz[2]);

    glPushMatrix();
    glRotatef(sp.lgt_lat_sun_mon_any[2], 1.0f, 0.0f, 0.0f);
    glRotatef(sp.lgt_azi_sun_mon_any[2], 0.0f, 0.0f, 1.0f);
    glRotatef(sp.lgt_dec_sun_mon_any[2], 1.0f, 0.0f, 0.0f);
    const GLfloat amb[4] = {ren.lgt_amb[0], ren.lgt_amb[1], ren.lgt_amb[2], 1.0f};
    const GLfloat dif[4] = {ren.lgt_dir[0], ren.lgt_dir[1], ren.lgt_dir[2], 1.0f};
    const GLfloat pos[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glPopMatrix();

    ren.fog_rgb[3] = 0.0f;
    glFogfv(GL_FOG_COLOR, ren.fog_rgb);
    glFogf(GL_FOG_START, 0.1f * sp.ogl_fog_dis);
    glFogf(GL_FOG_END, sp.ogl_fog_dis);
    scene_fog_end = sp.ogl_fog_dis;
    if (dis_fog_avail) glFogi(GL_FOG_DISTANCE_MODE_NV, GL_EYE_RADIAL_NV);

    // the passes that follow find the surface under the user's aircraft again
    scene_surface_reset();

    if (sp.planet_geo_is_vis) scene_planet();
}

// With an opaque panel picture over the view, the world is drawn only where
// the picture lets it show through (the windshield): the fill of the rest
// would be covered at once. Not while a plug-in may take over the panel's
// drawing phases, nor with the clip switched off.
bool scene_clip_world()
{
    if (ogl_world_clip_off || ren.wpn_to_track >= 0 || !scene_background_view(ren.view_type_act) ||
        AVPDrawingHooked())
        return false;
    int box[4];
    // at the alpha the panel step draws the picture with
    if (!OGL_background_clip(box, ren.trans_panel ? 0.4f : 1.0f)) return false;
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
    return true;
}

}  // namespace

void scene_surface_reset()
{
    env.roughness = 0.0f;
    env.rwy_wrl_over = -999;
    if (!net.getting_terrain) env.surf_tex = 49;
    env.over_carr = env.over_frig = env.over_obs = 0;
}

void WORLD_scene_per_dome()
{
    scene_pass sp{};
    WORLD_view_per_frame();
    scene_setup_stage(&sp);
    scene_colour_stage(&sp);
    AVPDoDrawingHook(1);

    const float dome_rad = fltmax2(sp.far_dis * std::sqrt(3.0f), 1852.0f);
    OGL_viewport(3, mnw.x1_rat, mnw.y1_rat, mnw.x2_rat, mnw.y2_rat, mnw.x1_pix, mnw.y1_pix, mnw.x2_pix,
                 mnw.y2_pix, sp.near_dis, 1.05f * dome_rad, ren.zoom_act);
    scene_view_rotation();
    const bool clipped = scene_clip_world();
    scene_sky(sp);
    scene_world_setup(sp);

    if (AVPDoDrawingHook(2) && ren.ground_is_vis) terrain_grid_2d_3d(planexyz, 3, 0, 1);
    AVPDoDrawingHook(3);
    APPLICATION_cover_terrain();
    cloud_plot();
    plot_OBJ7();
    APPLICATION_fill_sky();
    plot_puffs();
    if (atm.rain_rat_amb > 0.0f || atm.snow_rat_amb > 0.0f) OGL_rain();
    APPLICATION_fill_screen();
    AVPDoDrawingHook(12);
    if (clipped) glDisable(GL_SCISSOR_TEST);

    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    OGL_windshield_effects(scene_windshield_view(ren.view_type_act) ? 1 : 0, atm.hail_rat_amb, flt[0].window_ice);
}
