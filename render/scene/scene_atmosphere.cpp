// How far the pilot sees in this render: density at the eye, ground and sky
// visibility with the dimming in and near overcast layers, the fog, far and
// near distances, the diagonal field of view and the view octant, and the
// weights of the five pre-painted sky conditions.
#include "net/net.h"
#include "render/render_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "world/world.h"

#include <cmath>

namespace {

constexpr int ATM_OVERCAST = 5;  // cloud type of an overcast layer
constexpr int ATM_STRATUS = 2;   // the thin layer that makes the sky misty

// The primary layer's index, held to the two layers there are.
int atm_prim() { return intlim(atm.prim_layer, 0, 1); }

// The sky visibility the last visibility step left, and what the weather
// alone gave there.
float vis_sky_left = -1.0f, vis_sky_weather = -1.0f;

float atm_dist(const float* a, double x, double y, double z)
{
    const double dx = x - a[0], dy = y - a[1], dz = z - a[2];
    return float(std::sqrt(dx * dx + dy * dy + dz * dz));
}

}  // namespace

void scene_region_scale()
{
    const float lat = (env.lat_sou + lat_secs_os[intlim(env.planet, 0, 1)]) * con.degtorad;
    ren.deg_per_mtr_x = 1.0f / (con.planet_deg_mtrs * std::cos(lat));
    ren.deg_per_mtr_z = 1.0f / con.planet_deg_mtrs;
}

void scene_density(scene_pass* sp)
{
    const int p = intlim(env.planet, 0, 1);
    const float rho = find_standard_rho(env.planet, ren.view_ele);
    sp->view_sig_earth_rat = fltlim(std::sqrt(fltmax2(rho, 0.0f) / 1.225f), 0.0f, 1.0f);
    sp->view_sig_planet_rat =
        con.sl_r_met > 0.0f ? fltlim(std::sqrt(fltmax2(rho, 0.0f) / con.sl_r_met), 0.0f, 1.0f) : 0.0f;

    // the customer build dims only right at the layer
    sp->top_buffer = sp->bot_buffer = mnw.is_veritor ? con.fttomtrs * 25.0f : 182.88f;
    sp->h_vis_tran_1 = 0.3f * max_vis_ter_mtrs[p];
    sp->h_vis_tran_2 = 3.0f * max_vis_ter_mtrs[p];
    // height over the ground near it, elevation in orbit
    sp->dis_from_ground = interp(sp->h_vis_tran_1, ren.view_xyz[1] - ren.local_y_vp, sp->h_vis_tran_2,
                                 ren.view_ele, ren.view_ele, 0);
    for (int i = 0; i < 2; i++) {
        sp->h_fullvis_top[i] = atm.tops_h_MSL[i] + sp->top_buffer;
        sp->h_zerovis_top[i] = atm.tops_h_MSL[i];
        sp->h_zerovis_bot[i] = atm.base_h_MSL[i];
        sp->h_fullvis_bot[i] = atm.base_h_MSL[i] - sp->bot_buffer;
    }
}

void scene_visibility(scene_pass* sp)
{
    const int p = atm_prim();
    const float E = ren.view_ele;
    float weather = interp(sp->h_fullvis_bot[p], atm.vis_rep, sp->h_fullvis_top[p],
                           max_vis_ter_mtrs[intlim(env.planet, 0, 1)], E, 0);
    atm.vis_ground = atm.vis_rep * atm.vis_frmult;
    atm.vis_sky = atm.vis_frmult * weather;

    // inside an overcast layer one sees 100 m, fading to that across the
    // zones below its base and above its top; a second layer dims further
    auto dim = [&](float* vis, int i) {
        if (sp->h_fullvis_bot[i] <= E && E <= sp->h_zerovis_bot[i])
            *vis = interp(sp->h_fullvis_bot[i], *vis, sp->h_zerovis_bot[i], 100.0f, E, 0);
        if (sp->h_zerovis_bot[i] <= E && E <= sp->h_zerovis_top[i]) *vis = 100.0f;
        if (sp->h_zerovis_top[i] <= E && E <= sp->h_fullvis_top[i])
            *vis = interp(sp->h_fullvis_top[i], *vis, sp->h_zerovis_top[i], 100.0f, E, 0);
    };
    for (int i = 0; i < 2; i++) {
        if (atm.cld_type[i] != ATM_OVERCAST) continue;
        dim(&atm.vis_ground, i);
        dim(&atm.vis_sky, i);
        dim(&weather, i);
    }
    vis_sky_left = atm.vis_sky;
    vis_sky_weather = weather;

    ren.ground_is_vis = (sp->dis_from_ground < atm.vis_ground) ? 1 : 0;
    ren.stars_are_vis = 1;
    for (int i = 0; i < 2; i++)
        if (atm.cld_type[i] == ATM_OVERCAST && E < sp->h_zerovis_top[i]) ren.stars_are_vis = 0;
    sp->planet_geo_is_vis = (sp->dis_from_ground > sp->h_vis_tran_1) ? 1 : 0;
}

void scene_distances(scene_pass* sp)
{
    // the fog reaches out toward the limb as the eye climbs to orbit
    const float R = con.planet_rad;
    sp->dis_to_limb = std::sqrt(sqr(R + sp->dis_from_ground) + sqr(R));
    sp->orbit_vis_model = sqr(interp(sp->h_vis_tran_1, 0.0f, sp->h_vis_tran_2, 1.0f, sp->dis_from_ground, 0));
    sp->ogl_fog_dis = interp(0.0f, atm.vis_ground, 1.0f, sp->dis_to_limb, sp->orbit_vis_model, 0) *
                      std::cos(0.25f * ren.off_lat_rat);
    sp->far_dis = fltmax2(sp->ogl_fog_dis, fltmax2(atm.vis_ground, atm.vis_sky));

    // near enough not to cut into the aircraft around the eye
    float near = 0.25f * sp->dis_from_ground;
    const int n_acf = intlim(AVPGetNumberPlanesToHandle(stg.numacf, 0), 0, FLT_SLOTS);
    for (int n = ren.view_is_external ? 0 : 1; n < n_acf; n++)
        near = fltmin2(near, atm_dist(ren.view_xyz, flt[n].dob_x, flt[n].dob_y, flt[n].dob_z) -
                                 1.25f * veh[0].size_tot);
    const int w = ren.wpn_to_track;
    if (w >= 0 && w < int(std::size(veh[0].wpn))) {
        const wpn_struct& wp = veh[0].wpn[w];
        near = fltmin2(near, atm_dist(ren.view_xyz, wp.x, wp.y, wp.z) - 10.0f);
    }
    sp->near_dis = fltlim(near, 1.0f, interp(sp->h_vis_tran_1, 50.0f, sp->h_vis_tran_2, 500.0f, ren.view_ele, 0));
}

int scene_view_octant(float psi)
{
    int oct = 1;
    for (float edge : {45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f})
        if (!(psi < edge)) oct++;
    return oct;
}

void scene_view_fov(scene_pass* sp)
{
    const float xr = float(mnw.x_res_now), yr = float(mnw.y_res_now);
    sp->FOV_use = xr > 0.0f ? fltlim(ren.FOV * std::sqrt(xr * xr + yr * yr) / xr, 0.0f, 180.0f) : ren.FOV;
    sp->vis_dis_vert = fltlim(atm.vis_ground, 0.0f, sp->dis_from_ground + 100.0f);
    ren.view_oct = scene_view_octant(ren.final_psi);
}

float scene_weather_vis_sky()
{
    // a sky visibility set since (a plug-in, a test) is taken as it stands
    return atm.vis_sky == vis_sky_left ? vis_sky_weather : atm.vis_sky;
}

void scene_sky_weights(scene_pass* sp)
{
    const float clean = 1.0f;
    const float hialt = interp(0.25f, 1.0f, 0.5f, 0.0f, sp->view_sig_earth_rat, 0);
    const float foggy = interp(5.0f, 1.0f, 10.0f, 0.0f, scene_weather_vis_sky() * con.mtrstonm, 0);
    float misty = 0.0f, ocast = 0.0f;
    for (int i = 0; i < 2; i++)
        if (atm.cld_type[i] == ATM_STRATUS)
            misty = interp(atm.tops_h_MSL[i] + 100.0f, 0.0f, atm.base_h_MSL[i] - 100.0f, 1.0f, ren.view_ele, 0);
    for (int i = 0; i < 2; i++)
        if (atm.cld_type[i] == ATM_OVERCAST)
            ocast = interp(sp->h_fullvis_top[i], 0.0f, sp->h_zerovis_top[i], 1.0f, ren.view_ele, 0);

    // overcast over fog over mist over thin air over clean
    sp->rat_clean_set = clean * (1.0f - foggy) * (1.0f - ocast) * (1.0f - misty) * (1.0f - hialt);
    sp->rat_hialt_set = hialt * (1.0f - foggy) * (1.0f - ocast) * (1.0f - misty);
    sp->rat_misty_set = misty * (1.0f - foggy) * (1.0f - ocast);
    sp->rat_foggy_set = foggy * (1.0f - ocast);
    sp->rat_ocast_set = ocast;

    const float shade[5] = {clean * (1.0f - ocast) * (1.0f - misty) * (1.0f - hialt), misty * (1.0f - ocast), 0.0f,
                            hialt * (1.0f - ocast) * (1.0f - misty), ocast};
    for (int c = 0; c < 5; c++) sp->rat_shade_set[c] = shade[c];
}
