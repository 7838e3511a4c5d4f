// Lighting the puffs and rendering the cloud shadow. Each puff takes its
// colour from how many puffs lie between it and the light, read from an
// occupancy map seen from the light; the relight is spread over a cycle of
// 100 calls, one hundredth of every bucket a call. The shadow image is drawn
// into the lower-left 512 x 512 pixels of the back buffer and copied into
// its texture; the caller's later drawing covers that area.
#include "records/rec_render.h"
#include "render/render_local.h"

#include <GL/gl.h>

#include <cmath>

int cloud_light_stage = -1;
float shadow_array[CLD_SHADOW_DIM][CLD_SHADOW_DIM];

static constexpr float LIGHT_DIM = float(CLD_SHADOW_DIM);

// The whole capture square, textured (0, 0) ... (1, 1) when tex.
static void light_square(bool tex)
{
    glBegin(GL_QUADS);
    if (tex) glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    if (tex) glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, LIGHT_DIM);
    if (tex) glTexCoord2f(1.0f, 1.0f);
    glVertex2f(LIGHT_DIM, LIGHT_DIM);
    if (tex) glTexCoord2f(1.0f, 0.0f);
    glVertex2f(LIGHT_DIM, 0.0f);
    glEnd();
}

void shadow_cap1(int first_frame)
{
    glViewport(0, 0, CLD_SHADOW_DIM, CLD_SHADOW_DIM);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, LIGHT_DIM, 0.0, LIGHT_DIM, 0.0, 4.0 * std::sqrt(524288.0));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    const bool shadow_is_cirrus = ren.shadow_final_tex == 423;
    if (first_frame || shadow_is_cirrus) {
        OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        OGL_setcolorINDEX(43, 1.0f);
        light_square(false);
    }
    if (!first_frame || shadow_is_cirrus) {
        if (shadow_is_cirrus) {
            // the layer's bitmap in black through its alpha, once over the field
            OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
            OGL_setcolorINDEX(15, 1.0f);
        } else {
            // the image the cycle's earlier stages built
            OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        }
        OGL_bind(ren.shadow_build_tex, 0);
        light_square(true);
    }
}

void shadow_cap2(int final_call)
{
    if (!final_call && ren.shadow_final_tex != 423) {
        OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        OGL_bind(ren.shadow_build_tex, 0);
    } else {
        // lift the black to the shadow's strength
        OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        OGL_setcolorINDEX(43, 1.0f - ren.shadow_alpha);
        light_square(false);
        OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        OGL_bind(ren.shadow_final_tex, 0);
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, CLD_SHADOW_DIM, CLD_SHADOW_DIM);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
}

// The light-view cell of a field point, held on the map.
static int light_cell(float f)
{
    return !(f > 0.0f) ? 0 : (f >= LIGHT_DIM - 1.0f ? CLD_SHADOW_DIM - 1 : (int)f);
}

static int light_bound(int v)
{
    return v < 0 ? 0 : (v > CLD_SHADOW_DIM ? CLD_SHADOW_DIM : v);
}

// ---------------------------------------------------------------------------
// The layer shadow's capture
// ---------------------------------------------------------------------------
// A layer's shadow (the cirrus bitmap lifted to the shadow's strength) is the
// same picture every call while what it is made of stays: it is captured
// again only when that changes, when the shadow textures were made anew, and
// once each relight cycle (should a texture have been reloaded meanwhile).
// The puffs' shadow builds up call by call and is captured every call.

namespace {

struct layer_shadow_key {
    int build_tex, final_tex, night_vision;
    float alpha, current_alpha, lighting[3];
    bool operator==(const layer_shadow_key&) const = default;
};

layer_shadow_key layer_shadow_taken{};
bool layer_shadow_held = false;

layer_shadow_key layer_shadow_now()
{
    return {ren.shadow_build_tex, ren.shadow_final_tex, ren.night_vision_on, ren.shadow_alpha, ren.current_alpha, {r_manual_lighting, g_manual_lighting, b_manual_lighting}};
}

}  // namespace

void shadow_capture_forget() { layer_shadow_held = false; }

int shadow_captures = 0;

// Whether this call must capture the shadow image.
static bool shadow_capture_due(int has_3_d_cld, int full_reset, int first_frame)
{
    if (ren.shadow_final_tex == 0) return false;
    if (ren.shadow_final_tex != 423 || has_3_d_cld) {
        layer_shadow_held = false;
        return true;
    }
    const layer_shadow_key now = layer_shadow_now();
    if (layer_shadow_held && !full_reset && !first_frame && now == layer_shadow_taken) return false;
    layer_shadow_taken = now;
    layer_shadow_held = true;
    return true;
}

void cloud_reset_colors(int has_3_d_cld, int full_reset)
{
    cloud_light_stage = intwrap(cloud_light_stage + 1, 0, 99);
    int first_frame = cloud_light_stage == 0, last_frame = cloud_light_stage == 99;
    if (full_reset) {
        cloud_light_stage = -1;
        first_frame = last_frame = 1;
    }
    const int stage = cloud_light_stage;
    const bool capture = shadow_capture_due(has_3_d_cld, full_reset, first_frame);
    shadow_captures += capture ? 1 : 0;
    if (capture) {
        shadow_cap1(first_frame);
        OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        OGL_setcolorINDEX(66, 1.0f);
        OGL_bind(206, 0);
        glBegin(GL_QUADS);
    }
    if (has_3_d_cld) {
        for (auto& col : puff_buck)
            for (puff_buck_struct& b : col) {
                if (full_reset) {
                    b.p1 = 0, b.p2 = b.puff_number;
                } else {
                    b.p1 = intlim((int)(stage * b.puff_number / 100), 0, b.puff_number);
                    b.p2 = intlim((int)((stage + 1) * b.puff_number / 100), 0, b.puff_number);
                }
            }
        if (first_frame)
            for (auto& row : shadow_array)
                for (float& s : row) s = 255.0f;

        const float sa = ren.sin_azi_any, ca = ren.cos_azi_any, sd = ren.sin_dec_any, cd = ren.cos_dec_any;
        const float d = std::sqrt(ren.cld_buc_dx * ren.cld_buc_dx + ren.cld_buc_dz * ren.cld_buc_dz);
        const float sunx = -sa * d * 100.0f, suny = ca * cd * d * 100.0f, sunz = ca * sd * d * 100.0f;
        const float pix_per_meter_x = LIGHT_DIM / (8.0f * ren.cld_buc_dx);
        const float pix_per_meter_z = -LIGHT_DIM / (8.0f * ren.cld_buc_dz);
        const float pix_per_meter_r = LIGHT_DIM / (8.0f * d);

        for (int bi = 0; bi < CLD_BUCKS; bi++)
            for (int row = 0; row < CLD_BUCKS; row++) {
                puff_buck_struct& b = puff_buck[bi][row];
                const float os_x = float(bi) * ren.cld_buc_dx, os_z = -float(row) * ren.cld_buc_dz;
                for (int p = b.p1; p < b.p2; p++) {
                    puff_struct& q = b.puff[size_t(b.shad_index[size_t(p)])];
                    q.dis_sqr_shad = sqr(q.xyzr[0] - sunx) + sqr(q.xyzr[1] - suny) + sqr(q.xyzr[2] - sunz);
                }
                cloud_sort_puff(0, bi, row);
                for (int p = b.p1; p < b.p2; p++) {
                    puff_struct& q = b.puff[size_t(b.shad_index[size_t(p)])];
                    const float x_geo = q.xyzr[0] + os_x, y_geo = q.xyzr[1], z_geo = q.xyzr[2] + os_z;
                    const float f_puff_size = q.xyzr[3] * pix_per_meter_r;
                    const int i_puff_size = (int)f_puff_size;
                    if (capture) {
                        // the puff's silhouette in black, straight down
                        const float cx = x_geo * pix_per_meter_x, cy = z_geo * pix_per_meter_z;
                        glTexCoord2f(0.0f, 0.0f);
                        glVertex2f(cx - f_puff_size, cy - f_puff_size);
                        glTexCoord2f(0.0f, 1.0f);
                        glVertex2f(cx - f_puff_size, cy + f_puff_size);
                        glTexCoord2f(1.0f, 1.0f);
                        glVertex2f(cx + f_puff_size, cy + f_puff_size);
                        glTexCoord2f(1.0f, 0.0f);
                        glVertex2f(cx + f_puff_size, cy - f_puff_size);
                    }
                    const int u = light_cell((x_geo * ca + (y_geo * cd + z_geo * sd) * sa) * pix_per_meter_x);
                    const int v = light_cell((z_geo * cd - y_geo * sd) * pix_per_meter_z);
                    const float s = shadow_array[u][v];
                    for (int c = 0; c < 3; c++) {
                        const float lo = ren.cld_drk[c], hi = ren.cld_lgt[c];
                        const float col = hi + (s - 255.0f) * (lo - hi) / -255.0f;
                        q.rgba[c] = fltlim(col, fltmin2(lo, hi), fltmax2(lo, hi));
                    }
                    // what lies behind this puff along the light is in its shade
                    const int x1 = light_bound(u - i_puff_size), x2 = light_bound(u + i_puff_size);
                    const int y1 = light_bound(v - i_puff_size), y2 = light_bound(v + i_puff_size);
                    for (int x = x1; x < x2; x++)
                        for (int y = y1; y < y2; y++) shadow_array[x][y] *= 0.65f;
                }
            }
    }
    if (capture) {
        glEnd();
        shadow_cap2(last_frame);
    }
}
