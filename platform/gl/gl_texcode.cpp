// Texture codes, the image buffers, the argument checks and the size rule
// get_scale.
#include <GL/gl.h>

#include <string>

#include "records/rec_aircraft.h"
#include "platform/shell/shell.h"
#include "platform/gl/gl.h"
#include "platform/gl/gl_local.h"
#include "platform/hl_inline.h"
#include "platform/hl_types.h"
#include "records/rec_render.h"

alignas(16) unsigned char scratch_array_temp[SCRATCH_RAW_BYTES];

namespace {

const char* const msg_size = "Trying to create a texture either less than 1 or greater than 1024!";


// The indices that one further halving reduces: terrain, runways and the
// lower object ranges, the planets, and the custom textures from 1000 up.
bool is_large_index(int index) { return intrange(index, 0, 177) || index == 386 || index == 387 || index >= 1000; }

// The indices always kept at full size.
bool is_full_size_index(int index)
{
    return index == 178 || index == 216 || intrange(index, 228, 250) || intrange(index, 468, 476) ||
           intrange(index, 495, 498) || intrange(index, 7942, 9141);
}

bool is_terrain_index(int index) { return intrange(index, 0, 48) || intrange(index, 7000, 7700); }

// The base scale of the texture-resolution setting.
float res_scale(int tex_res, bool large)
{
    float s = 1.0f;
    switch (tex_res) {
    case 4: s = 1.0f; break;
    case 3: s = 0.5f; break;
    case 2: s = 0.25f; break;
    case 1: s = 0.125f; break;
    case 0: s = 0.0625f; break;
    default: return 1.0f;
    }
    return large ? s * 0.5f : s;
}

}  // namespace

void check_dx(int dx, const std::string& path)
{
    if (!intrange(dx, 1, TEX_MAX_DIM)) MACIBM_alert(0, msg_size, path, "", "", ALERT_FATAL);
}

void check_dy(int dy, const std::string& path)
{
    if (!intrange(dy, 1, TEX_MAX_DIM)) MACIBM_alert(0, msg_size, path, "", "", ALERT_FATAL);
}

void check_type(int type, const std::string& path)
{
    if (!intrange(type, tex_type_paint, tex_type_upload))
        MACIBM_alert(0, "Trying to creata an invalid texture type!", path, "", "", ALERT_FATAL);
}

void check_index(int index, const std::string& path)
{
    if (!intrange(index, 0, TEX_INDEX_LAST))
        MACIBM_alert(0, "Trying to bind too low or high a texture index!", path, "", "", ALERT_FATAL);
}

void check_filter_type(int filter_type, const std::string& path)
{
    if (!intrange(filter_type, filt_alpha_mip, filt_rgb))
        MACIBM_alert(0, "Trying to bind an invalid filter type!", path, "", "", ALERT_FATAL);
}

void check_bytes(int bytes, const std::string& path)
{
    if (!intrange(bytes, 1, 4))
        MACIBM_alert(0, "Trying to bind too low or high a number of bytes!", path, "", "", ALERT_FATAL);
}

void check_rgb_type(int rgb_type, const std::string& path)
{
    if (rgb_type != GL_ALPHA && rgb_type != GL_RGB && rgb_type != GL_RGBA)
        MACIBM_alert(0, "Trying to bind an invalid RGB type!", path, "", "", ALERT_FATAL);
}

int OGL_rgb_bytes(int rgb_type)
{
    switch (rgb_type) {
    case GL_ALPHA: return 1;
    case GL_RGB: return 3;
    case GL_RGBA: return 4;
    default: return 0;
    }
}

float get_scale(const std::string& path, int index, int type, int* dx, int* dy, int* os_x,
                int* os_y, int* full_width)
{
    check_index(index, path);
    check_type(type, path);
    check_dx(*dx, path);
    check_dy(*dy, path);

    // The companion programs keep every image at its own size.
    const bool sim = platform_imports.program == APP_SIMULATOR;
    const bool pow2_type = type == tex_type_upload || type == tex_type_buffer;

    float scale = 1.0f;
    *full_width = TEX_MAX_DIM;

    if (pow2_type) {
        *full_width = *dx;
        if (sim) {
            scale = res_scale(mnw.tex_res, is_large_index(index));
            if (intrange(index, 203, 206) && scale < 1.0f) scale *= 2.0f;
            if (intrange(index, 428, 467)) scale /= 2.0f;
            if (is_full_size_index(index)) scale = 1.0f;

            if (scale < 1.0f / (float)*dx) scale = 1.0f / (float)*dx;
            if (scale < 1.0f / (float)*dy) scale = 1.0f / (float)*dy;
            if (scale > 1.0f) scale = 1.0f;

            // The driver's limit. Without a current context nothing is read, and
            // the 1024 limit of the files is the only one.
            const int maxtexdim = texload_max_size();
            if (maxtexdim >= 1)
                while ((float)*dx * scale > (float)maxtexdim || (float)*dy * scale > (float)maxtexdim)
                    scale *= 0.5f;

            // Terrain textures: power-of-two high, a power-of-two multiple of that wide.
            if (is_terrain_index(index)) {
                bool ok = false;
                for (int k = 0; k <= 9; k++)
                    if (*dx == *dy * (1 << k)) ok = true;
                if (!ok)
                    MACIBM_alert(0, "Wrong size terrain texture!",
                                 "Texture must be power of 2 high, and some integer multipe (including 1) "
                                 "of that wide. 1024 is the maximum dimension in either direction.",
                                 path, "", ALERT_FATAL);
            }
        }
    }

    if (type == tex_type_paint_ins && sim) {
        const int k = index - 7942;
        if (!intrange(k, 0, VEH_INS - 1)) MACIBM_alert(0, "Bad instrument index!", "", "", path, ALERT_FATAL);
        scale = veh[0].ins_size[k];
        // a scale that is no size paints the picture at its own size: at 0 it
        // would be no picture at all, which reads as one that failed to load
        if (!std::isfinite(scale) || scale <= 0.0f) scale = 1.0f;
        *os_x = (int)(veh[0].ins_x[k] - (float)*dx * scale * 0.5f);
        *os_y = (int)(veh[0].ins_y[k] - (float)*dy * scale * 0.5f);
    }

    if (pow2_type) {
        *full_width = (int)((float)*full_width * scale);
        check_dx(*full_width, path);
    }

    *dx = (int)((float)*dx * scale);
    check_dx(*dx, path);
    *dy = (int)((float)*dy * scale);
    check_dy(*dy, path);

    ren.tex_dx_vis[index] = ren.tex_dx_tot[index] = (float)*dx;
    ren.tex_dy_vis[index] = ren.tex_dy_tot[index] = (float)*dy;

    if (pow2_type) {
        for (int p = TEX_MAX_DIM; p >= 1; p /= 2) {
            if (*dx <= p) {
                *full_width = p;
                ren.tex_dx_tot[index] = (float)p;
            }
            if (*dy <= p) ren.tex_dy_tot[index] = (float)p;
        }
    }

    check_dx((int)ren.tex_dx_tot[index], path);
    check_dy((int)ren.tex_dy_tot[index], path);
    check_dx((int)ren.tex_dx_vis[index], path);
    check_dy((int)ren.tex_dy_vis[index], path);
    return scale;
}
