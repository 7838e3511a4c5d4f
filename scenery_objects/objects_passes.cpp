// The sky pass (what flies, in the world frame) and the screen pass (the
// user's own aircraft over the scene in cockpit views), with the weapon-slot
// tests both share with the other aircraft's drawing.
#include "scenery_objects/scenery_objects.h"

#include <GL/gl.h>

#include <cmath>

#include "aircraft_draw/aircraft_draw.h"
#include "aircraft/aircraft.h"
#include "records/rec_stg.h"
#include "world/world.h"

namespace {

constexpr int pas_view_forward = 1500;  // the forward cockpit view
constexpr int pas_view_hud = 1524;      // the view that always shows the head-up display
constexpr float pas_near_dis = 0.1f;    // the screen pass's frustum, m
constexpr float pas_clip_dis = 200.0f;

// The path-guidance hoops show with the head-up display: in the forward
// view with avionics, power and the switch on, or always in the HUD view.
bool pas_hoops_shown()
{
    if (!veh[0].has_HOOPS_HUD) return false;
    if (ren.view_type_act == pas_view_hud) return true;
    return ren.view_type_act == pas_view_forward && stg.avionics && tot_volt_avail() > 0.1f && stg.HUD_on;
}

// Which views show the user's own aircraft over the scene.
bool pas_screen_shown()
{
    const int view = ren.view_type_act;
    if (view == pas_view_forward && veh[0].draw_out_geo_frnt_views) return true;
    const bool side = veh[0].draw_out_geo_side_views != 0;
    if (view >= 1505 && view <= 1513 && side) return true;
    return !ren.view_is_external && side &&
           (std::fabs(ren.off_lat_deg) > 0.01f || std::fabs(ren.off_lat_rat) > 0.01f);
}

}  // namespace

bool wpn_is_attached(int p, int w)
{
    const wpn_struct& s = veh[p].wpn[w];
    return s.type != 0 && !(s.free_flyer != 0 && s.action_mode != 0);
}

bool wpn_is_in_flight(int p, int w)
{
    const wpn_struct& s = veh[p].wpn[w];
    return s.type != 0 && s.free_flyer != 0 && s.action_mode == 1;
}

void APPLICATION_fill_sky()
{
    plot_planes_ext();
    plot_weapons();
    if (ren.ground_is_vis) plot_fence();
    if (scn.vis_math_level == 5) plot_vis_wash();
    if (ren.show_path > 0) scenery_objects_imports.plot_flight_path_3d();
    if (ren.show_path > 3) plot_approach_aid();
    if (scn.vis_math_level > 2) plot_wind_lines();
    plot_tow_lines();
    if (veh[0].jett_is_slung && flt[0].m_jettison > 0.0f) plot_slung_load();
    if (veh[0].chute_area > 0.0f && stg.chute_on) {
        const flt_struct& f = flt[0];
        float at[3];
        any_to_wrl(0.0f, veh[0].chute_Y, veh[0].chute_Z, &at[0], &at[1], &at[2], f.sin_psi, f.cos_psi, f.sin_the,
                   f.cos_the, f.sin_phi, f.cos_phi);
        at[0] += float(f.dob_x), at[1] += float(f.dob_y), at[2] += float(f.dob_z);
        plot_chute(at, stg.chute_vector_wrl, veh[0].chute_area, stg.chute_deploy_rat);
    }
    if (veh[0].has_refuel && veh[1].has_refuel) plot_refuel();
    if (pas_hoops_shown()) scenery_objects_imports.HUD_HOOPS_plot();
}

void APPLICATION_fill_screen()
{
    if (!pas_screen_shown()) return;
    // the aircraft goes over the whole scene
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    OGL_viewport(3, mnw.x1_rat, mnw.y1_rat, mnw.x2_rat, mnw.y2_rat, mnw.x1_pix, mnw.y1_pix, mnw.x2_pix, mnw.y2_pix,
                 pas_near_dis, pas_clip_dis, ren.zoom_act);
    // seen from the pilot's seat, in body axes
    glRotatef(ren.cock_the, -1.0f, 0.0f, 0.0f);
    glRotatef(ren.cock_psi, 0.0f, 1.0f, 0.0f);
    glTranslatef(-veh[0].pe_xyz[0], -veh[0].pe_xyz[1], -veh[0].pe_xyz[2]);
    plot_plane_3D(0, 2);
    // then back to the world frame, as the weapons are placed in it
    const flt_struct& f = flt[0];
    glRotatef(f.phi, 0.0f, 0.0f, 1.0f);
    glRotatef(f.the, -1.0f, 0.0f, 0.0f);
    glRotatef(f.psi, 0.0f, 1.0f, 0.0f);
    glTranslatef(float(-f.dob_x), float(-f.dob_y), float(-f.dob_z));
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    for (int w = 0; w < SCN_DRAWN_WPN_SLOTS; w++)
        if (wpn_is_attached(0, w) || wpn_is_in_flight(0, w)) plot_weapon(0, w);
}
