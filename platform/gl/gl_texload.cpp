// Texture upload: one level from a buffer to OpenGL with the index's wrap,
// anisotropy and filters, and the mip levels built by 2 x 2 averaging.
#include <GL/gl.h>
#include <GL/glext.h>

#include <atomic>
#include <cmath>
#include <string>

#include "platform/shell/shell.h"
#include "platform/gl/gl.h"
#include "platform/gl/gl_drawn.h"
#include "platform/gl/gl_local.h"
#include "platform/hl_inline.h"
#include "platform/hl_thread.h"
#include "platform/hl_types.h"
#include "records/rec_render.h"

namespace {


// Indices whose textures repeat: terrain, runways, clouds, fire, some
// overlays, animated water, roads, trees, objects.
bool is_repeat_index(int i)
{
    return intrange(i, 0, 48) || intrange(i, 50, 175) || intrange(i, 196, 198) || intrange(i, 203, 206) || intrange(i, 208, 211) ||
           i == 216 || i == 217 || i == 219 || i == 220 || i == 223 || intrange(i, 251, 376) || i == 378 ||
           intrange(i, 380, 385) || intrange(i, 400, 410) || intrange(i, 421, 423) || i == 477 || intrange(i, 500, 999);
}

// Indices drawn at a slant (runways, roads): the driver's full anisotropy.
bool is_aniso_index(int i) { return intrange(i, 50, 176) || intrange(i, 364, 376); }

// Sums of the opaque pixels per column over the current 5 rows: R, G, B and
// their count, one array each; each bleeding has its own.
using bleed_sums = int[4][TEX_MAX_DIM];

void bleed_add_row(bleed_sums& col, const unsigned char* a, int dx, int row, int sign)
{
    const unsigned char* p = a + (size_t)row * dx * 4;
    int* __restrict r = col[0];
    int* __restrict g = col[1];
    int* __restrict b = col[2];
    int* __restrict n = col[3];
    for (int x = 0; x < dx; x++) {
        const int m = p[x * 4 + 3] != 0 ? sign : 0;
        r[x] += m * p[x * 4 + 0];
        g[x] += m * p[x * 4 + 1];
        b[x] += m * p[x * 4 + 2];
        n[x] += m;
    }
}

// The largest texture side the main thread last read from its context.
std::atomic<int> max_size_seen{0};

}  // namespace

bool texload_is_mip(int f)
{
    return f == filt_rgb_mip || f == filt_key_mip || f == filt_bright_mip || f == filt_alpha_mip;
}

// A size that halves down to 1 without a remainder (0 passes as well and is
// refused by the size checks).
bool texload_halves_to_one(int v)
{
    int i = v;
    float f = (float)v;
    while (i > 1) {
        i /= 2;
        f /= 2.0f;
    }
    return std::fabs((float)i - f) <= 0.0001f;
}

bool texload_bleeds(int index, int bytes)
{
    return bytes == 4 && index != TEX_BACKGROUND && !intrange(index, 180, 190);
}

// Only opaque pixels are summed and only transparent ones change, so the
// column sums slide down the image unaffected by the changes.
void texload_bleed(unsigned char* a, int dx, int dy)
{
    const size_t n = (size_t)dx * dy;
    bool any = false;
    for (size_t i = 0; i < n && !any; i++) any = a[i * 4 + 3] == 0;
    if (!any) return;

    bleed_sums col;
    static thread_local int pre[4][TEX_MAX_DIM + 1];
    for (int c = 0; c < 4; c++)
        for (int x = 0; x < dx; x++) col[c][x] = 0;
    for (int r = 0; r <= 2 && r < dy; r++) bleed_add_row(col, a, dx, r, 1);

    for (int y = 0; y < dy; y++) {
        if (y > 0) {
            if (y + 2 < dy) bleed_add_row(col, a, dx, y + 2, 1);
            if (y - 3 >= 0) bleed_add_row(col, a, dx, y - 3, -1);
        }
        unsigned char* p = a + (size_t)y * dx * 4;
        bool row_has_gap = false;
        for (int x = 0; x < dx && !row_has_gap; x++) row_has_gap = p[x * 4 + 3] == 0;
        if (!row_has_gap) continue;
        // the row's running sums of the column sums: five columns' sum is one
        // difference
        for (int c = 0; c < 4; c++) {
            int run = 0;
            pre[c][0] = 0;
            for (int x = 0; x < dx; x++) pre[c][x + 1] = run += col[c][x];
        }
        for (int x = 0; x < dx; x++, p += 4) {
            if (p[3] != 0) continue;
            const int x1 = x - 2 < 0 ? 0 : x - 2;
            const int x2 = x + 2 >= dx ? dx - 1 : x + 2;
            const int n = pre[3][x2 + 1] - pre[3][x1];
            if (n == 0) continue;
            p[0] = (unsigned char)((pre[0][x2 + 1] - pre[0][x1]) / n);
            p[1] = (unsigned char)((pre[1][x2 + 1] - pre[1][x1]) / n);
            p[2] = (unsigned char)((pre[2][x2 + 1] - pre[2][x1]) / n);
        }
    }
}

int texload_half(int v)
{
    const int h = v / 2 < 1 ? 1 : v / 2;
    return h > TEX_MAX_DIM ? TEX_MAX_DIM : h;
}

// In place: pixel (x, y) of the new level is written at or before the first
// byte of the previous level that it still has to read.
void texload_halve(const unsigned char* src, int dx, int dy, int bytes, unsigned char* dst)
{
    const int ndx = texload_half(dx), ndy = texload_half(dy);
    for (int y = 0; y < ndy; y++) {
        const int y0 = 2 * y;
        const int y1 = dy > 1 ? 2 * y + 1 : 2 * y;
        for (int x = 0; x < ndx; x++) {
            const int x0 = 2 * x;
            const int x1 = dx > 1 ? 2 * x + 1 : 2 * x;
            const unsigned char* p00 = src + ((size_t)y0 * dx + x0) * bytes;
            const unsigned char* p10 = src + ((size_t)y0 * dx + x1) * bytes;
            const unsigned char* p01 = src + ((size_t)y1 * dx + x0) * bytes;
            const unsigned char* p11 = src + ((size_t)y1 * dx + x1) * bytes;
            unsigned char* d = dst + ((size_t)y * ndx + x) * bytes;
            for (int c = 0; c < bytes; c++)
                d[c] = (unsigned char)(((int)p00[c] + p10[c] + p01[c] + p11[c]) >> 2);
        }
    }
}

int texload_max_size()
{
    if (THREAD_IsInited() && !THREAD_IsMainThread()) return max_size_seen.load();
    // Without a current context nothing is read.
    GLint maxtexdim = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxtexdim);
    max_size_seen.store(maxtexdim);
    return maxtexdim;
}

void OGL_load_tex(const std::string& path, int index, int reduction, int filter_type,
                  int rgb_type, unsigned char* array)
{
    texload_level(path, index, reduction, filter_type, rgb_type, array, true);
}

void texload_level(const std::string& path, int index, int reduction, int filter_type, int rgb_type,
                   unsigned char* array, bool bleed)
{  // The index is checked before its size records are read.
    check_index(index, path);
    const int dx = (int)ren.tex_dx_tot[index];
    const int dy = (int)ren.tex_dy_tot[index];
    if (!texload_halves_to_one(dx) || !texload_halves_to_one(dy))
        MACIBM_alert(0, "OGL_load_tex: Trying to read a texture that is not a power of 2!", path, "", "",
                     ALERT_FATAL);

    const int bytes = OGL_rgb_bytes(rgb_type);
    check_filter_type(filter_type, path);
    check_rgb_type(rgb_type, path);
    check_bytes(bytes, path);
    check_dx(dx, path);
    check_dy(dy, path);

    if (bleed && texload_bleeds(index, bytes)) texload_bleed(array, dx, dy);
    if (reduction == 0)
        OGL_drawn_note(index, rgb_type == GL_RGBA && !texload_is_mip(filter_type) ? array : nullptr, dx, dy);

    const int level_bytes = dx * dy * bytes;
    if (reduction == 0)
        ren.tex_vram[index] = level_bytes;
    else
        ren.tex_vram[index] += level_bytes;

    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_bind(index, 0);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, reduction, rgb_type, dx, dy, 0, (GLenum)rgb_type, GL_UNSIGNED_BYTE,
                 array);

    const GLint wrap = is_repeat_index(index) ? GL_REPEAT : (tex_clamp_avail ? GL_CLAMP_TO_EDGE : GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);

    // Without the anisotropy extension the driver reports no largest value.
    if (ren.max_iso >= 1.0f)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        is_aniso_index(index) && !cpu_raster_only ? ren.max_iso : 1.0f);

    GLint min_f = GL_LINEAR, mag_f = GL_LINEAR;
    if (index == TEX_INTERFACE) {
        // A texel a pixel or larger: each texel whole. Drawn smaller (the
        // interface scaled down to a small window) the texels are filtered,
        // so that no one-texel stroke of a letter falls between two pixels.
        mag_f = GL_NEAREST;
    } else if (index == 470 || index == 471) {
        min_f = mag_f = GL_NEAREST;
    } else if (index == TEX_BACKGROUND) {
        min_f = mag_f = (mnw.xy_scale > 1.01f) ? GL_LINEAR : GL_NEAREST;
    } else if (texload_is_mip(filter_type)) {
        min_f = GL_LINEAR_MIPMAP_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag_f);
}

void OGL_mini_me(const std::string& path, int index, int filter_type, int rgb_type,
                 unsigned char* array)
{
    check_index(index, path);
    const int dx_full_size = (int)ren.tex_dx_tot[index];
    const int dy_full_size = (int)ren.tex_dy_tot[index];
    check_filter_type(filter_type, path);
    check_rgb_type(rgb_type, path);
    check_dx(dx_full_size, path);
    check_dy(dy_full_size, path);
    const int bytes = OGL_rgb_bytes(rgb_type);

    int dx = dx_full_size, dy = dy_full_size;
    int reduction = 0;
    while (dx > 1 || dy > 1) {
        reduction++;
        texload_halve(array, dx, dy, bytes, array);
        dx = texload_half(dx);
        dy = texload_half(dy);
        ren.tex_dx_tot[index] = (float)dx;
        ren.tex_dy_tot[index] = (float)dy;
        OGL_load_tex(path, index, reduction, filter_type, rgb_type, array);
    }
    ren.tex_dx_tot[index] = (float)dx_full_size;
    ren.tex_dy_tot[index] = (float)dy_full_size;
}

void OGL_texture_free(int name)
{
    const GLuint tex = GLuint(name);
    glDeleteTextures(1, &tex);
}
