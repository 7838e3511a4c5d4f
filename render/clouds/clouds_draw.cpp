// Drawing the clouds into the scene: the repeating bucket field walked far
// to near over the box of the visible sky, the flat layers as one textured
// sheet per bucket, the puffs as camera-facing squares sorted back to
// front and brightened near a lightning flash, then the bolts themselves.
// Distance fades everything in place of fog.
#include "render/render_local.h"

#include <GL/gl.h>

#include <cmath>
#include <utility>

#include "scenery_objects/scenery_objects.h"
#include "records/rec_atm.h"

// Squared horizontal distance of the last puff tested against the strike.
static float sqr_dis = 0.0f;

// Corners of a puff's square, and their texture coordinates, in drawing order.
static const float billboard_dx_geo[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
static const float billboard_dy_geo[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
static const float billboard_st[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};

// Local height of a point (x, h, z) taken round the planet: its latitude and
// longitude at elevation h, back in the region frame.
static float draw_curved_y(float x, float h, float z)
{
    float lat, lon, ele, cx, cy, cz;
    latlonel_with_xyz(&lat, &lon, &ele, x, h, z);
    xyz_with_latlonel(&cx, &cy, &cz, lat, lon, h);
    return cy;
}

// The sphere (centre c, radius r) reaches into the sky box on every axis.
static bool draw_in_sky(const float* c, float r)
{
    for (int a = 0; a < 3; a++)
        if (!(c[a] + r >= ren.xyz_lo_cone_sky[a] && c[a] - r <= ren.xyz_hi_cone_sky[a])) return false;
    return true;
}

namespace {

// What one call works with, computed once.
struct draw_frame {
    float bb_dx[4], bb_dy[4], bb_dz[4];  // the squares' corner offsets, facing the camera
    float bucket_s_size;
    float buc_s_dx, buc_s_dh, buc_s_dz;
    int strike_in_prog;
    float lit_sqr;
    float vis_sqr, vis_sqr_i;
    int near_cld, dist_cld;
    bool open;  // a list of quads is open
};

}  // namespace

// One flat sheet over bucket (i, j) with its corner at origin o (x, y, z).
static void draw_sheet(draw_frame& f, int layer, const float* o, const float* view)
{
    const int type = atm.cld_type[layer];
    int tex;
    float h_cld;
    if (type == 1 || type == 2) {
        tex = type == 1 ? 203 : 204;
        h_cld = 0.5f * (atm.base_h_MSL[layer] + atm.tops_h_MSL[layer]);
    } else if (type == 5 && ren.view_ele > atm.tops_h_MSL[layer]) {
        tex = 205;
        h_cld = atm.tops_h_MSL[layer];
    } else {
        return;
    }
    if (!f.open) {
        OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
        OGL_bind(tex, 0);
        glBegin(GL_QUADS);
        f.open = true;
    }
    const float cx[4] = {0.0f, 0.0f, ren.cld_buc_dx, ren.cld_buc_dx};
    const float cz[4] = {0.0f, -ren.cld_buc_dz, -ren.cld_buc_dz, 0.0f};
    for (int c = 0; c < 4; c++) {
        const float y = draw_curved_y(o[0] + cx[c], h_cld, o[2] + cz[c]) - o[1];
        const float d = sqr(view[0] - cx[c]) + sqr(view[1] - y) + sqr(view[2] - cz[c]);
        const float a = fltlim(1.0f - d * f.vis_sqr_i, 0.0f, 1.0f) * ren.current_alpha;
        if (ren.night_vision_on)
            glColor4f(0.0f, fltlim(r_manual_lighting + g_manual_lighting + b_manual_lighting, 0.0f, 1.0f), 0.0f, a);
        else
            glColor4f(r_manual_lighting, g_manual_lighting, b_manual_lighting, a);
        glTexCoord2fv(billboard_st[c]);
        glVertex3f(o[0] + cx[c], o[1] + y, o[2] + cz[c]);
    }
}

// The puffs of bucket data (bi, bj) placed with their corner at o.
static void draw_puffs(draw_frame& f, int bi, int bj, const float* o, const float* view)
{
    puff_buck_struct& b = puff_buck[bi][bj];
    if (!f.open) {
        OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
        OGL_bind(206, 0);
        glBegin(GL_QUADS);
        f.open = true;
    }
    const float x_strike = atm.strike_xyz[0][0][0] - o[0];
    const float z_strike = atm.strike_xyz[0][0][2] - o[2];
    for (int p = 0; p < b.puff_number; p++) {
        puff_struct& q = b.puff[size_t(b.view_index[size_t(p)])];
        q.dis_sqr_view = sqr(view[0] - q.xyzr[0]) + sqr(view[1] - q.xyzr[1]) + sqr(view[2] - q.xyzr[2]);
        if (!(q.dis_sqr_view < f.vis_sqr)) continue;
        q.rgba[3] = 1.0f - q.dis_sqr_view * f.vis_sqr_i;
        float rgba[4] = {q.rgba[0], q.rgba[1], q.rgba[2], q.rgba[3]};
        if (f.strike_in_prog) {
            sqr_dis = sqr(x_strike - q.xyzr[0]) + sqr(z_strike - q.xyzr[2]);
            if (sqr_dis < f.lit_sqr) {
                const float add = atm.strike_alpha * (1.0f - sqr_dis / f.lit_sqr);
                for (int c = 0; c < 3; c++) rgba[c] = fltlim(rgba[c] + add, 0.0f, 1.0f);
            }
        }
        glColor4fv(rgba);
        const float r = q.xyzr[3];
        for (int k = 0; k < 4; k++) {
            glTexCoord2fv(billboard_st[k]);
            glVertex3f(o[0] + q.xyzr[0] + r * f.bb_dx[k], o[1] + q.xyzr[1] + r * f.bb_dy[k],
                       o[2] + q.xyzr[2] + r * f.bb_dz[k]);
        }
    }
    cloud_sort_puff(1, bi, bj);
}

// The three bolts in four strokes, wide and faint to thin and strong.
static void draw_bolts()
{
    const float* s = atm.strike_xyz[0][0];
    for (int a = 0; a < 3; a++)
        if (!(s[a] + 1000.0f >= ren.xyz_lo_cone_sky[a] && s[a] - 1000.0f <= ren.xyz_hi_cone_sky[a])) return;
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    static const float alpha[4] = {0.05f, 0.15f, 0.3f, 0.6f};
    static const float width[4] = {12.0f, 6.0f, 3.0f, 1.0f};
    for (int stroke = 0; stroke < 4; stroke++) {
        OGL_setcolorINDEX(91, alpha[stroke] * atm.strike_alpha);
        glLineWidth(width[stroke]);
        glBegin(GL_LINES);
        for (const auto& bolt : atm.strike_xyz)
            for (int n = 0; n < 199; n++) {
                glVertex3fv(bolt[n]);
                glVertex3fv(bolt[n + 1]);
            }
        glEnd();
    }
    glLineWidth(1.0f);
}

// The sheets and puffs of the buckets over the sky box, with a margin of
// a bucket, walked far to near for the view's octant.
static void draw_field(draw_frame& f)
{
    const float ox = ren.cld_buc00_origin_x, oz = ren.cld_buc00_origin_z;
    const float bdx = ren.cld_buc_dx, bdz = ren.cld_buc_dz;
    if (!(bdx > 0.0f && bdz > 0.0f)) return;  // the field is not made yet
    const float range[4] = {(ren.xyz_lo_cone_sky[0] - ox) / bdx - 1.0f, (ren.xyz_hi_cone_sky[0] - ox) / bdx + 1.0f,
                            -(ren.xyz_lo_cone_sky[2] - oz) / bdz + 1.0f, -(ren.xyz_hi_cone_sky[2] - oz) / bdz - 1.0f};
    // a sky box that is no number or beyond any region draws no cloud
    for (float r : range)
        if (!(std::fabs(r) < 4000.0f)) return;
    int i1 = intround(range[0]), i2 = intround(range[1]);
    int j1 = intround(range[2]), j2 = intround(range[3]);
    const int oct = ren.view_oct;
    if (oct >= 1 && oct <= 4) std::swap(i1, i2);
    if (oct >= 3 && oct <= 6) std::swap(j1, j2);
    const bool rev_ij_order = oct == 1 || oct == 4 || oct == 5 || oct == 8;
    if (rev_ij_order) std::swap(i1, j1), std::swap(i2, j2);
    const int di = i2 < i1 ? -1 : 1, dj = j2 < j1 ? -1 : 1;

    f.bucket_s_size = std::sqrt(bdx * bdx + ren.cld_buc_dh * ren.cld_buc_dh + bdz * bdz) / 2.0f;
    f.strike_in_prog = atm.strike_alpha > 0.01f;
    f.lit_sqr = sqr(8000.0f * std::sqrt(fltmax2(atm.strike_alpha, 0.0f)));
    f.vis_sqr = atm.vis_sky * atm.vis_sky;
    f.vis_sqr_i = 1.0f / f.vis_sqr;
    f.buc_s_dx = bdx / 2.0f, f.buc_s_dh = ren.cld_buc_dh / 2.0f, f.buc_s_dz = bdz / 2.0f;
    float over_mid[2];
    for (int l = 0; l < 2; l++) over_mid[l] = ren.view_ele - 0.5f * (atm.base_h_MSL[l] + atm.tops_h_MSL[l]);
    f.near_cld = std::fabs(over_mid[0]) < std::fabs(over_mid[1]) ? 0 : 1;
    f.dist_cld = 1 - f.near_cld;

    for (int pass = 0; pass < 3; pass++) {
        // passes 0 and 1 draw one layer's sheets each (one texture) and pass
        // 2 the puffs (one texture): one list of quads a pass
        f.open = false;
        const int layer = pass == 0 ? f.dist_cld : f.near_cld;
        for (int a = i1;; a += di) {
            for (int c = j1;; c += dj) {
                const int i = rev_ij_order ? c : a, j = rev_ij_order ? a : c;
                float o[3] = {float(i) * bdx + ox, 0.0f, oz - float(j) * bdz};
                o[1] = draw_curved_y(o[0] + f.buc_s_dx, 0.0f, o[2] - f.buc_s_dz);
                const float centre[3] = {o[0] + f.buc_s_dx, o[1] + f.buc_s_dh, o[2] - f.buc_s_dz};
                if (draw_in_sky(centre, f.bucket_s_size)) {
                    const int bi = (i + 8000) % CLD_BUCKS, bj = (j + 8000) % CLD_BUCKS;
                    const float view[3] = {ren.view_xyz[0] - o[0], ren.view_xyz[1] - o[1], ren.view_xyz[2] - o[2]};
                    if (pass < 2)
                        draw_sheet(f, layer, o, view);
                    else
                        draw_puffs(f, bi, bj, o, view);
                }
                if (c == j2) break;
            }
            if (a == i2) break;
        }
        if (f.open) glEnd();
    }
}

void cloud_plot()
{
    draw_frame f{};
    const float psi = ren.final_psi * con.degtorad, the = ren.final_the * con.degtorad;
    for (int k = 0; k < 4; k++) {
        const float x = billboard_dx_geo[k];
        const float y = billboard_dy_geo[k] * std::cos(the);
        const float z = billboard_dy_geo[k] * std::sin(the);
        f.bb_dx[k] = x * std::cos(psi) - z * std::sin(psi);
        f.bb_dy[k] = y;
        f.bb_dz[k] = x * std::sin(psi) + z * std::cos(psi);
    }
    glDisable(GL_CULL_FACE);
    draw_field(f);
    glEnable(GL_CULL_FACE);
    if (atm.strike_alpha > 0.0f) draw_bolts();
}
