// The cloud field: its puff buckets and density parcels, the parcel of a
// point, and the one entry that rebuilds and relights the clouds when the
// weather or the cloud colours have changed enough to show.
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "render/render_local.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

// Indexed by column along x, then by row towards negative z. Puff positions are local to their
// bucket, so the lighting adds column times cld_buc_dx to x and subtracts row times cld_buc_dz
// from z.
puff_buck_struct puff_buck[CLD_BUCKS][CLD_BUCKS];
const puff_struct zero_puff{};
// Points at the puffs of the bucket sorted last, and goes stale if that bucket's array is
// reallocated.
puff_struct* g_puff_ptr = nullptr;

// ---------------------------------------------------------------------------
// The parcel of a point
// ---------------------------------------------------------------------------

// A horizontal offset scaled to 255 parcels a field and wrapped into 0 ... 255.
static int cloud_parcel_wrap(float off, float extent)
{
    // A field without size would divide by zero, so a middle parcel stands in.
    if (extent == 0.0f) return CLD_GRID_X / 2 - 1;
    const float s = off * 255.0f / extent;
    // beyond any region (or no number): no parcel to find, take the first
    if (!(std::fabs(s) < 1.0e9f)) return 0;
    // The limit above keeps this cast within int, since converting a larger float is undefined.
    const int i = (int)s;
    // The remainder keeps the sign of i, so the grid size is added before the second one: s = -3.7
    // gives i = -3 and parcel CLD_GRID_X - 3.
    return ((i % CLD_GRID_X) + CLD_GRID_X) % CLD_GRID_X;
}

// The z extent goes in negated because rows run towards negative z. Both horizontal indices wrap,
// while the height is clamped.
void cloud_parcel_index(float x, float y, float z, int* i, int* j, int* k)
{
    *i = cloud_parcel_wrap(x - ren.cld_buc00_origin_x, ren.all_bucs_dx);
    *k = cloud_parcel_wrap(z - ren.cld_buc00_origin_z, -ren.all_bucs_dz);
    if (ren.all_bucs_dh == 0.0f) {
        *j = CLD_GRID_Y / 2 - 1;
        return;
    }
    // Half the field height gives 31.5 and so level 31. The negated test below also sends a NaN to
    // level 0.
    const float h = y * 63.0f / ren.all_bucs_dh;
    *j = !(h >= 0.0f) ? 0 : (h >= 63.0f ? 63 : (int)h);
}

// ---------------------------------------------------------------------------
// Field geometry, shadow textures, sorting
// ---------------------------------------------------------------------------

void cloud_init_once()
{
    // the Earth's bucket size on every planet
    ren.cld_buc_dx = ren.cld_buc_dz = max_vis_ter_mtrs[0] * 2.0f / 8.0f;
    // The field spans twice max_vis_ter_mtrs[0]: a range of 40000 gives buckets of 10000 and a
    // field of 80000.
    ren.all_bucs_dx = ren.all_bucs_dz = 8.0f * ren.cld_buc_dx;
    ren.cld_buc_dh = ren.all_bucs_dh = 40000.0f * con.fttomtrs;

    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    for (int tex = 421; tex <= 423; tex++) {
        ren.tex_vram[tex] = CLD_SHADOW_DIM * CLD_SHADOW_DIM * 3;
        OGL_bind(tex, 0);
        // Storage must exist before shadow_cap2 can copy the back buffer into it, as
        // glCopyTexSubImage2D only replaces texels of a defined image.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, CLD_SHADOW_DIM, CLD_SHADOW_DIM, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     scratch_array);
        // Only level 0 is defined, so the default mipmapped filter would leave the texture
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    // The textures were just overwritten, so a layer shadow captured earlier no longer counts as
    // held.
    shadow_capture_forget();
}

// Reorders index lists and leaves the puffs in place. Stage 0 puts the puff nearest the light
// first, so each one shades those after it; stage 1 puts the farthest from the eye first. The
// squared distances must be filled in beforehand.
void cloud_sort_puff(int stage, int bi, int bj)
{
    puff_buck_struct& b = puff_buck[bi][bj];
    g_puff_ptr = b.puff.data();
    const puff_struct* p = g_puff_ptr;
    if (stage == 0)
        std::sort(b.shad_index.begin(), b.shad_index.end(),
                  [p](int32_t a, int32_t c) { return p[a].dis_sqr_shad < p[c].dis_sqr_shad; });
    else if (stage == 1)
        std::sort(b.view_index.begin(), b.view_index.end(),
                  [p](int32_t a, int32_t c) { return p[a].dis_sqr_view > p[c].dis_sqr_view; });
}

// ---------------------------------------------------------------------------
// The weather-change update
// ---------------------------------------------------------------------------

// The settings the clouds were built from; the -1s make the first call rebuild.
static int ren_inited = 0;
static float ren_sel_cld_num_rat = -1.0f, ren_sel_cld_rad_rat = -1.0f;
static float ren_cld_typ[2] = {0.0f, 0.0f};
static float ren_cld_bas[2] = {0.0f, 0.0f};
static float ren_rain_set = -1.0f, ren_tstm_set = -1.0f;
// No seed of 0 ... 255 equals -1, so this alone forces the first rebuild.
static int ren_seed = -1;
static float ren_cld_drk[3] = {0.0f, 0.0f, 0.0f}, ren_cld_lgt[3] = {0.0f, 0.0f, 0.0f};
static int ren_sha_tex = 0;
static int ren_has_2dc = 0, ren_has_3dc = 0;

// Restores the starting values, so the next cloud_update_vars sets up the field and rebuilds the
// geometry again.
void cloud_forget_settings()
{
    ren_inited = 0;
    ren_sel_cld_num_rat = ren_sel_cld_rad_rat = -1.0f;
    ren_cld_typ[0] = ren_cld_typ[1] = ren_cld_bas[0] = ren_cld_bas[1] = 0.0f;
    ren_rain_set = ren_tstm_set = -1.0f;
    ren_seed = -1;
    for (int c = 0; c < 3; c++) ren_cld_drk[c] = ren_cld_lgt[c] = 0.0f;
    ren_sha_tex = 0;
    ren_has_2dc = ren_has_3dc = 0;
}

// Compares the current settings with the stored ones, stores what changed, then acts on it. Even
// with nothing changed, each call advances the lighting cycle by one step.
void cloud_update_vars()
{
    int has_2dc = 0, has_3dc = 0;
    for (int l = 0; l < 2; l++) {
        const int t = atm.cld_type[l];
        if (t == 1 || t == 2) has_2dc = 1;
        if (t >= 3 && t <= 5) has_3dc = 1;
    }
    // the seed is a byte of 0 ... 255 whatever the sign of the stored char
    const int seed = (unsigned char)atm.weather_seed;

    // Differences are taken from the last build, not the last call, so slow drift adds up: a base
    // rising by 60 twice rebuilds on the second call, at 120.
    const bool new_geo = std::fabs(ren.sel_cld_num_rat - ren_sel_cld_num_rat) > 0.001f ||
                         std::fabs(ren.sel_cld_rad_rat - ren_sel_cld_rad_rat) > 0.001f ||
                         float(atm.cld_type[0]) != ren_cld_typ[0] || float(atm.cld_type[1]) != ren_cld_typ[1] ||
                         std::fabs(atm.base_h_MSL[0] - ren_cld_bas[0]) > 100.0f ||
                         std::fabs(atm.base_h_MSL[1] - ren_cld_bas[1]) > 100.0f ||
                         std::fabs(atm.rain_set - ren_rain_set) > 0.1f ||
                         std::fabs(atm.tstm_set - ren_tstm_set) > 0.1f || seed != ren_seed;
    bool new_col = false;
    for (int c = 0; c < 3; c++)
        if (std::fabs(ren.cld_drk[c] - ren_cld_drk[c]) > 0.1f || std::fabs(ren.cld_lgt[c] - ren_cld_lgt[c]) > 0.1f)
            new_col = true;
    const bool must_init = ren_inited != 1;
    // Without a cloud layer of type 1 to 5 there is nothing to relight in full, though the changed
    // settings are still stored below.
    const bool full_relight = (has_2dc || has_3dc) && (new_geo || new_col || ren_sha_tex != ren.shadow_build_tex);

    ren_inited = 1;
    ren_has_2dc = has_2dc;
    ren_has_3dc = has_3dc;
    if (new_geo) {
        ren_sel_cld_num_rat = ren.sel_cld_num_rat;
        ren_sel_cld_rad_rat = ren.sel_cld_rad_rat;
        ren_cld_typ[0] = float(atm.cld_type[0]);
        ren_cld_typ[1] = float(atm.cld_type[1]);
        ren_cld_bas[0] = atm.base_h_MSL[0];
        ren_cld_bas[1] = atm.base_h_MSL[1];
        ren_rain_set = atm.rain_set;
        ren_tstm_set = atm.tstm_set;
        ren_seed = seed;
    }
    if (new_col)
        for (int c = 0; c < 3; c++) ren_cld_drk[c] = ren.cld_drk[c], ren_cld_lgt[c] = ren.cld_lgt[c];
    ren_sha_tex = ren.shadow_build_tex;

    // The order matters: lighting reads the bucket sizes and copies into the textures set up here,
    // and it must see the rebuilt puffs.
    if (must_init) cloud_init_once();
    if (new_geo) cloud_reset_geo();
    if (full_relight) cloud_reset_colors(has_3dc, 1);
    // After a full relight the stage is back at -1, so this call begins a new cycle at stage 0.
    cloud_reset_colors(has_3dc, 0);
}
