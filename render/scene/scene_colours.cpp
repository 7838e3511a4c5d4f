// The colours of this render: light, sun and moon discs, water, clouds, fog
// and the sky texture from the pre-painted tables by the sun's elevation
// (morning and afternoon apart), blended over the five sky conditions; then
// flashes, night vision, moonlight, thick fog and thin air, the panel
// lighting and the cockpit light.
#include "render/render_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_render.h"

#include <cmath>

namespace {

constexpr int FAIL_CLIGHTS = 43;  // cockpit-lights failure
constexpr int FAIL_ESYS = 44;     // electrical-system failure

// The lit custom panel shown last render; set on the first.
int o_lit_cus_panel;
bool o_lit_cus_panel_set;

// The clock, not the sun's azimuth, tells morning from afternoon.
bool colour_morning() { return mnw.locl_time / 3600.0f < 12.0f; }

// A position along the day: the morning half rises to mid, the afternoon
// half runs on from it; above +6 degrees both meet at mid.
void colour_time_pos(int* ind1, int* ind2, float* rat1, float* rat2, float sun_elev, float top, float mid)
{
    const float half = mid - 0.5f;  // first row of the afternoon
    const float pm = fltlim((sun_elev + 10.0f) * (half + 0.99f) / 16.0f, 0.0f, half + 0.99f);
    const float pa = fltlim(half + (6.0f - sun_elev) * (top - half) / 16.0f, half, top);
    const float v = colour_morning() ? fltmin2(pm, mid) : fltmax2(pa, mid);
    *ind1 = int(v);
    *ind2 = *ind1 + 1;
    *rat1 = float(*ind2) - v;
    *rat2 = v - float(*ind1);
}

void colour_add(float* c, const float* d)
{
    for (int k = 0; k < 3; k++) c[k] = fltlim(c[k] + d[k], 0.0f, 1.0f);
}

void colour_scale(float* c, float m)
{
    for (int k = 0; k < 3; k++) c[k] *= m;
}

}  // namespace

void get_time_pixels(int* ind1, int* ind2, float* rat1, float* rat2, float sun_elev)
{
    colour_time_pos(ind1, ind2, rat1, rat2, sun_elev, 510.99f, 255.5f);
}

void get_time_frames(int* ind1, int* ind2, float* rat1, float* rat2, float sun_elev)
{
    colour_time_pos(ind1, ind2, rat1, rat2, sun_elev, 14.99f, 7.5f);
}

void inc_colors(float dr, float dg, float db, int all_colors)
{
    const float d[3] = {dr, dg, db};
    // fog and sky take the tint only in poor visibility
    const float v = interp(0.0f, 1.0f, 7.0f * con.nmtomtrs, 0.0f, scene_weather_vis_sky(), 0);
    colour_add(ren.lgt_amb, d);
    colour_add(ren.lgt_dir, d);
    if (all_colors) {
        colour_add(ren.sun_rgb, d);
        colour_add(ren.mon_rgb, d);
    }
    colour_add(ren.wat_rgb, d);
    if (all_colors) {
        colour_add(ren.cld_drk, d);
        colour_add(ren.cld_lgt, d);
    }
    const float dv[3] = {dr * v, dg * v, db * v};
    colour_add(ren.fog_rgb, dv);
    for (auto& row : ren.sky_256)
        for (auto& texel : row)
            for (int k = 0; k < 3; k++)
                texel[k] = static_cast<unsigned char>(fltlim(texel[k] / 255.0f + dv[k], 0.0f, 1.0f) * 255.0f);
}

void scene_colours(scene_pass* sp)
{
    const float e = sp->lgt_the_sun_mon_any[0];
    get_time_pixels(&sp->p_ind1, &sp->p_ind2, &sp->p_rat1, &sp->p_rat2, e);
    get_time_frames(&sp->f_ind1, &sp->f_ind2, &sp->f_rat1, &sp->f_rat2, e);

    // columns of the horizon row in the view direction
    sp->del_psi_from_sun = fltwrap(ren.final_psi - sp->lgt_psi_sun_mon_any[0], -180.0f, 180.0f);
    float x = (sp->del_psi_from_sun / 360.0f + 0.5f) * 64.0f;
    if (x >= 64.0f) x -= 64.0f;
    if (x < 0.0f) x += 64.0f;
    const int a = intlim(int(std::floor(x)), 0, 63), b = (a + 1) % 64;
    const float w = x - float(a);

    const float rat[5] = {sp->rat_clean_set, sp->rat_misty_set, sp->rat_foggy_set, sp->rat_hialt_set,
                          sp->rat_ocast_set};
    float p1[5], p2[5], f1[5], f2[5];
    for (int c = 0; c < 5; c++) {
        p1[c] = sp->p_rat1 * rat[c], p2[c] = sp->p_rat2 * rat[c];
        f1[c] = sp->f_rat1 * rat[c], f2[c] = sp->f_rat2 * rat[c];
    }
    const int r1 = sp->p_ind1, r2 = sp->p_ind2;
    const float L = sp->sun_use_rat + sp->moon_use_rat * sp->moon_brt;
    const float moon_amb = sp->moon_use_rat * sp->moon_brt;
    auto blend = [&](const float(*t)[512][3], float* out) {
        for (int k = 0; k < 3; k++) {
            float sum = 0.0f;
            for (int c = 0; c < 5; c++) sum += p1[c] * t[c][r1][k] + p2[c] * t[c][r2][k];
            out[k] = fltlim(sum, 0.0f, 1.0f);
        }
    };
    // the light of the given condition weights (rows r1 and r2 of the tables)
    auto light = [&](const float* wt, float* amb_out, float* dir_out) {
        for (int k = 0; k < 3; k++) {
            float amb = 0.0f, dir = 0.0f;
            for (int c = 0; c < 5; c++) {
                const float q1 = sp->p_rat1 * wt[c], q2 = sp->p_rat2 * wt[c];
                amb += q1 * ren.raw_sun_amb[c][r1][k] * L + q2 * ren.raw_sun_amb[c][r2][k] * L;
                // the moon lights with the sun's ambient table
                dir += q1 * (ren.raw_sun_dir[c][r1][k] * sp->sun_use_rat + ren.raw_sun_amb[c][r1][k] * moon_amb) +
                       q2 * (ren.raw_sun_dir[c][r2][k] * sp->sun_use_rat + ren.raw_sun_amb[c][r2][k] * moon_amb);
            }
            amb_out[k] = fltlim(amb, 0.0f, 1.0f);
            dir_out[k] = fltlim(dir, 0.0f, 1.0f);
        }
    };
    light(rat, ren.lgt_amb, ren.lgt_dir);
    light(sp->rat_shade_set, sp->panel_amb, sp->panel_dir);
    blend(ren.raw_sun_rgb, ren.sun_rgb);
    blend(ren.raw_mon_rgb, ren.mon_rgb);
    blend(ren.raw_wat_rgb, ren.wat_rgb);
    blend(ren.raw_cld_drk, ren.cld_drk);
    blend(ren.raw_cld_lgt, ren.cld_lgt);

    // the fog takes the sky's horizon row where the camera looks
    const int g1 = sp->f_ind1, g2 = sp->f_ind2;
    for (int k = 0; k < 3; k++) {
        float sum = 0.0f;
        for (int c = 0; c < 5; c++)
            sum += f1[c] * (ren.raw_sky_256[c][g1][a][0][k] * (1.0f - w) + ren.raw_sky_256[c][g1][b][0][k] * w) +
                   f2[c] * (ren.raw_sky_256[c][g2][a][0][k] * (1.0f - w) + ren.raw_sky_256[c][g2][b][0][k] * w);
        ren.fog_rgb[k] = fltlim(sum / 255.0f, 0.0f, 1.0f);
    }

    // moonlight dims what the light falls on, not the discs or the sky
    const float m = interp(0.0f, 1.0f, 1.0f, sp->moon_brt, sp->moon_use_rat, 0);
    colour_scale(ren.wat_rgb, m);
    colour_scale(ren.cld_drk, m);
    colour_scale(ren.cld_lgt, m);
    colour_scale(ren.fog_rgb, m);

    // thick fog turns the sky into the fog colour; thin air darkens it from
    // the top down
    sp->rat_socked_set = interp(1.0f, 1.0f, 5.0f, 0.0f, scene_weather_vis_sky() * con.mtrstonm, 0);
    sp->sig_rat_top = interp(0.35f, 1.0f, 0.0f, 0.0f, sp->view_sig_planet_rat, 0);
    sp->sig_rat_bot = interp(0.15f, 1.0f, 0.0f, 0.0f, sp->view_sig_planet_rat, 0);
    for (int c = 0; c < 5; c++) {
        f1[c] *= 1.0f - sp->rat_socked_set;
        f2[c] *= 1.0f - sp->rat_socked_set;
    }
    const float f0_sock = sp->rat_socked_set;
    const float fog255[3] = {255.0f * f0_sock * ren.fog_rgb[0], 255.0f * f0_sock * ren.fog_rgb[1],
                             255.0f * f0_sock * ren.fog_rgb[2]};
    // the sky texture is the heaviest part: only the conditions in use
    // count (a weight of 0 adds nothing to the sum)
    int used[5], n_used = 0;
    for (int c = 0; c < 5; c++)
        if (f1[c] != 0.0f || f2[c] != 0.0f) used[n_used++] = c;
    for (int j = 0; j < 16; j++) {
        const float s_j = sp->sig_rat_bot + (sp->sig_rat_top - sp->sig_rat_bot) * float(j) / 15.0f;
        for (int i = 0; i < 64; i++)
            for (int k = 0; k < 3; k++) {
                float sum = 0.0f;
                for (int u = 0; u < n_used; u++) {
                    const int c = used[u];
                    sum += f1[c] * ren.raw_sky_256[c][g1][i][j][k] + f2[c] * ren.raw_sky_256[c][g2][i][j][k];
                }
                ren.sky_256[j][i][k] = static_cast<unsigned char>(fltlim(s_j * (sum + fog255[k]), 0.0f, 255.0f));
            }
    }

    sp->amb_lite = (ren.lgt_amb[0] + ren.lgt_amb[1] + ren.lgt_amb[2] + ren.lgt_dir[0] + ren.lgt_dir[1] +
                    ren.lgt_dir[2]) /
                   6.0f;
}

void scene_flashes(scene_pass* sp)
{
    float lightning = 0.0f;
    if (atm.strike_alpha > 0.0f)
        lightning = interp(40.0f, 0.0f, 0.0f, atm.strike_alpha * sp->view_sig_planet_rat, atm.strike_distance, 0);
    float strobe = 0.0f;  // the strobe lights up the cloud the aircraft is in
    if (flt[0].str_inflash) strobe = interp(con.nmtomtrs, 0.0f, 0.0f, sp->view_sig_planet_rat, atm.vis_sky, 0);
    // flashes show only in a dark scene
    sp->rat_lite = fltlim(lightning + strobe, 0.0f, 1.0f) * interp(0.5f, 0.0f, 0.0f, 1.0f, sp->amb_lite, 0);
    const float flash[3] = {sp->rat_lite, sp->rat_lite, sp->rat_lite}, tint[3] = {-10.0f, 10.0f, -10.0f};
    inc_colors(flash[0], flash[1], flash[2], 0);
    if (ren.night_vision_on) inc_colors(tint[0], tint[1], tint[2], 1);
    // the cockpit's light takes the same flash and tint
    for (float* c : {sp->panel_amb, sp->panel_dir}) {
        colour_add(c, flash);
        if (ren.night_vision_on) colour_add(c, tint);
    }
}

void scene_panel_lighting(const scene_pass& sp)
{
    // haze dims the world the eye sees, not the light in the cockpit
    r_manual_lighting = (sp.panel_amb[0] + sp.panel_dir[0]) * 0.5f;
    g_manual_lighting = (sp.panel_amb[1] + sp.panel_dir[1]) * 0.5f;
    b_manual_lighting = (sp.panel_amb[2] + sp.panel_dir[2]) * 0.5f;
    // a flash does not switch the night lights
    if (sp.rat_lite < 0.01f)
        ren.lite_rat_on =
            interp(0.65f, 0.0f, 0.4f, 1.0f, (r_manual_lighting + g_manual_lighting + b_manual_lighting) * 0.33f, 0);

    ren.cockpit_lite_on = (ren.lite_rat_on > REN_LITES_ON_RAT && flt[0].fail_stat[FAIL_CLIGHTS] != 6 &&
                           flt[0].fail_stat[FAIL_ESYS] != 6 && tot_volt_avail() > 0.1f)
                              ? 1
                              : 0;

    const int lit_cus_panel = (ren.cockpit_lite_on && ren.view_bmp_avail[8]) ? 1 : 0;
    if (!o_lit_cus_panel_set) {
        o_lit_cus_panel = lit_cus_panel;
        o_lit_cus_panel_set = true;
    }
    if (lit_cus_panel != o_lit_cus_panel) MACIBM_update_back_texes();
    o_lit_cus_panel = lit_cus_panel;
}

void scene_light_split(const scene_pass& sp)
{
    // thinner air: less scattered light, harder direct light
    const float amb_rat = interp(1.0f, 0.4f, 0.0f, 0.0f, sp.view_sig_earth_rat, 0);
    const float dif_rat = interp(1.0f, 0.6f, 0.0f, 1.0f, sp.view_sig_earth_rat, 0);
    const float g = fltlim(1.0f - ren.glare_rat, 0.0f, 1.0f);
    colour_scale(ren.lgt_amb, amb_rat * g);
    colour_scale(ren.lgt_dir, dif_rat * g);
}
