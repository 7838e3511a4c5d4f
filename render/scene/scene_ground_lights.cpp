// The extra light layers the terrain gets this render: the pool of the
// landing or taxi light at night, the glitter of a low sun on water and the
// shadows of a cloud layer under a high sun; and the dazzle of looking at
// the sun or moon.
#include "render/render_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_render.h"

#include <cmath>

namespace {

constexpr int LIT_OVERCAST = 5;

// The patch the landing light throws on the ground; none when the beam has
// no width or the light sits on (or under) the surface below it.
void lights_landing_patch()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float r = con.degtorad;
    float org[3] = {v.lanlite1_xyz[0], v.lanlite1_xyz[1], v.lanlite1_xyz[2]};
    if (v.has_lanlite2)
        for (int k = 0; k < 3; k++) org[k] = 0.5f * (v.lanlite1_xyz[k] + v.lanlite2_xyz[k]);
    const float veh_light_the = v.lan_lite_the_ref + v.lan_lite_the_off;
    const float veh_light_psi = v.lan_lite_psi_ref + v.lan_lite_psi_off;

    float lx, ly, lz;
    any_to_wrl(org[0], org[1], org[2], &lx, &ly, &lz, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi,
               f.cos_phi);
    const float light_xyz[3] = {lx + float(f.dob_x), ly + float(f.dob_y), lz + float(f.dob_z)};
    float nx, ny, nz;
    int ci = 0, cj = 0;
    const float del_y = light_xyz[1] - find_local_y(light_xyz[0], light_xyz[2], &nx, &ny, &nz, &ci, &cj, 1);

    const float the = f.the + veh_light_the * f.cos_phi - veh_light_psi * f.sin_phi;
    float psi = f.psi + veh_light_psi * f.cos_phi + veh_light_the * f.sin_phi;
    if (v.lan_lite_steers) psi += f.tire_steer[intlim(v.steer_gear, 0, FLT_PARTS - 1)] * f.cos_phi;

    // a beam aimed at or above the horizon still lights the ground ahead
    const float the_near = fltmin2(the - v.lan_lite_width, -1.0f);
    const float the_light = fltmin2(the, -1.0f);
    const float d_n = del_y * std::tan((the_near + 90.0f) * r);
    const float d_c = del_y * std::tan((the_light + 90.0f) * r);
    const float semi_width = std::sqrt(del_y * del_y + d_c * d_c) * std::tan(v.lan_lite_width * r);
    const float semi_length = semi_width / std::cos((the_light + 90.0f) * r);
    if (!(del_y > 0.0f) || !(semi_width > 0.0f) || !(semi_length > 0.0f) || !std::isfinite(semi_width) ||
        !std::isfinite(semi_length))
        return;

    ren.plot_lan_litemap = 1;
    for (int k = 0; k < 3; k++) ren.light_xyz[k] = light_xyz[k];
    const float D = d_n + 0.5f * semi_length;
    const float sin_psi = std::sin(psi * r), cos_psi = std::cos(psi * r);
    ren.light_x_cen = light_xyz[0] + D * sin_psi;
    ren.light_z_cen = light_xyz[2] - D * cos_psi;
    // a level beam spreads wider than it is deep
    const float q = interp(0.0f, 0.35f, -90.0f, 1.0f, the_light, 0);
    ren.light_ds_dx = cos_psi / semi_width * q;
    ren.light_ds_dz = sin_psi / semi_width * q;
    ren.light_dt_dx = sin_psi / semi_length;
    ren.light_dt_dz = -cos_psi / semi_length;
}

void lights_cloud_shadow(float e)
{
    auto mean = [](const float* c) { return (c[0] + c[1] + c[2]) * 0.33f; };
    const float diff = mean(ren.cld_lgt) - mean(ren.cld_drk);
    const float contrast = diff > 0.0f ? std::sqrt(diff) : 0.0f;
    ren.shadow_alpha = fltlim(contrast * interp(5.0f, 0.0f, 15.0f, 1.0f, e, 0), 0.0f, 1.0f);
    if (!(ren.shadow_alpha > 0.01f)) return;
    const int p = intlim(atm.prim_layer, 0, 1);
    switch (atm.cld_type[p]) {
    case 3:
    case 4:
        ren.shadow_build_tex = 421, ren.shadow_final_tex = 422;
        break;
    case 2:
        ren.shadow_build_tex = 204, ren.shadow_final_tex = 423;
        ren.shadow_alpha *= 0.6f;
        break;
    case 1:
        ren.shadow_build_tex = 203, ren.shadow_final_tex = 423;
        ren.shadow_alpha *= 0.8f;
        break;
    default:
        break;
    }
    ren.shad_yc = (atm.base_h_MSL[p] + atm.tops_h_MSL[p]) * 0.5f;
}

}  // namespace

void scene_ground_lights(scene_pass* sp)
{
    ren.plot_lan_litemap = ren.plot_sun_reflect = 0;
    ren.shadow_build_tex = ren.shadow_final_tex = 0;
    const float e = sp->lgt_the_sun_mon_any[0];
    const bool night = e < -2.0f;
    const bool sun_possible = e >= -2.0f && e <= 5.0f;
    const bool sha_possible = e > 5.0f;

    flt[0].lite_map = ((flt[0].lan_lite || flt[0].tax_lite) && tot_volt_avail() > 0.1f) ? 1 : 0;
    if (night && flt[0].lite_map && r_manual_lighting + g_manual_lighting + b_manual_lighting < 0.65f)
        lights_landing_patch();

    if (sun_possible && ren.draw_shadows) {
        // spans 20 nm across the sun's bearing and 60 nm along it
        ren.plot_sun_reflect = 1;
        const float A = 10.0f * con.nmtomtrs, B = 30.0f * con.nmtomtrs;
        const float psi_s = sp->lgt_psi_sun_mon_any[0] * con.degtorad;
        ren.reflect_ds_dx = 0.5f * std::cos(psi_s) / A;
        ren.reflect_ds_dz = 0.5f * std::sin(psi_s) / A;
        ren.reflect_dt_dx = 0.5f * std::sin(psi_s) / B;
        ren.reflect_dt_dz = -0.5f * std::cos(psi_s) / B;
    }

    if (sha_possible && ren.draw_shadows && (atm.cld_type[0] != 0 || atm.cld_type[1] != 0) &&
        atm.cld_type[0] != LIT_OVERCAST && atm.cld_type[1] != LIT_OVERCAST)
        lights_cloud_shadow(e);

    ren.sha_or_lit_or_sun = (ren.shadow_final_tex != 0 || ren.plot_sun_reflect || ren.plot_lan_litemap) ? 1 : 0;
}

void scene_glare(scene_pass* sp)
{
    sp->night_glare_fadeout = interp(4.0f, 1.0f, 2.0f, 0.0f, sp->lgt_the_sun_mon_any[0], 0);
    const float lo_vis_fadeout = interp(10.0f, 1.0f, 5.0f, 0.0f, atm.vis_sky * con.mtrstonm, 0);
    const float dthe = fltwrap(ren.final_the - sp->lgt_the_sun_mon_any[2], -180.0f, 180.0f);
    const float dpsi = fltwrap(ren.final_psi - sp->lgt_psi_sun_mon_any[2], -180.0f, 180.0f);
    const float angle_off = std::sqrt(dthe * dthe + dpsi * dpsi);
    float glare = fltlim((1.0f - 0.05f * angle_off) * (r_manual_lighting + g_manual_lighting + b_manual_lighting) *
                             0.33f * sp->night_glare_fadeout * lo_vis_fadeout,
                         0.0f, 1.0f);
    if (ren.sunglasses_on) glare *= 0.5f;
    const int p = intlim(atm.prim_layer, 0, 1);
    if (atm.cld_type[p] == LIT_OVERCAST && ren.view_ele < atm.tops_h_MSL[p]) glare = 0.0f;
    // no dazzle on a multi-projection display
    if (ren.elum_renders > 0) glare = 0.0f;
    ren.glare_rat = glare;
}
