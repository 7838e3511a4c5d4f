// Map symbols and their labels in the map's own small font, as bare quads
// into the batch the map has opened with its symbol atlas bound.
#include "panel/map/map_local.h"

#include "panel/legacy/legacy.h"
#include "records/rec_render.h"
#include "world/world.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Atlas positions are given in 512ths of the texture.
constexpr float MS_U = 1.0f / 512.0f;

// Copies an identifier of a database field of `field` bytes, which need not
// be terminated.
void ms_copy_id(const char* src, std::size_t field, char* out, int dim)
{
    std::size_t n = strnlen(src, field);
    if (n > (std::size_t)(dim - 1)) n = (std::size_t)(dim - 1);
    std::memcpy(out, src, n);
    out[n] = '\0';
}

void ms_quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1)
{
    glTexCoord2f(u0, v0);
    glVertex2f(x0, y0);
    glTexCoord2f(u0, v1);
    glVertex2f(x0, y1);
    glTexCoord2f(u1, v1);
    glVertex2f(x1, y1);
    glTexCoord2f(u1, v0);
    glVertex2f(x1, y0);
}


// The labels drawn in the current map pass; -1 outside a pass. A pass
// that fills the list leaves its further labels out.
struct ms_box {
    float x0, y0, x1, y1;
};
constexpr int MS_TAKEN_DIM = 512;
ms_box ms_taken[MS_TAKEN_DIM];
int ms_taken_n = -1;
float ms_rose_x, ms_rose_y, ms_rose_in, ms_rose_out;

// Whether box b meets the rose's ring: some of it beyond the inner circle
// and some within the outer one.
bool ms_on_rose(const ms_box& b)
{
    if (!(ms_rose_out > 0.0f)) return false;
    const float nx = std::clamp(ms_rose_x, b.x0, b.x1) - ms_rose_x, ny = std::clamp(ms_rose_y, b.y0, b.y1) - ms_rose_y;
    const float fx = std::max(std::fabs(b.x0 - ms_rose_x), std::fabs(b.x1 - ms_rose_x));
    const float fy = std::max(std::fabs(b.y0 - ms_rose_y), std::fabs(b.y1 - ms_rose_y));
    return nx * nx + ny * ny < ms_rose_out * ms_rose_out && fx * fx + fy * fy > ms_rose_in * ms_rose_in;
}

// Whether a label in box b may be drawn in this pass; noted when it may.
bool ms_label_free(const ms_box& b)
{
    if (ms_taken_n < 0) return true;
    if (ms_taken_n >= MS_TAKEN_DIM || ms_on_rose(b)) return false;
    for (int i = 0; i < ms_taken_n; i++) {
        const ms_box& o = ms_taken[i];
        if (b.x0 < o.x1 && o.x0 < b.x1 && b.y0 < o.y1 && o.y0 < b.y1) return false;
    }
    ms_taken[ms_taken_n++] = b;
    return true;
}

void ms_bad_kind()
{
    const std::string path = (ins_type >= 0 && ins_type < INS_PATHS) ? ins_path[ins_type] : "";
    __MACIBM_alert(0, "Bad nav type for map!", "", "", path, ALERT_FATAL, "p_map", __LINE__);
}

}  // namespace

void map_labels_begin(float cx, float cy, float r_in, float r_out)
{
    ms_taken_n = 0;
    ms_rose_x = cx;
    ms_rose_y = cy;
    ms_rose_in = r_in;
    ms_rose_out = r_out;
}

void map_labels_keep_clear(float x0, float y0, float x1, float y1)
{
    if (ms_taken_n < 0 || ms_taken_n >= MS_TAKEN_DIM) return;
    ms_taken[ms_taken_n++] = {x0, y0, x1, y1};
}

void map_labels_end()
{
    ms_taken_n = -1;
    ms_rose_out = 0.0f;
}

int map_glyph(unsigned char c)
{
    // the panel text's cells; the map font has no lower case, and an
    // unknown character draws the blank cell
    if (c >= 'a' && c <= 'z') return 0;
    const int cell = TEXT_cell(c);
    return cell < 0 ? 0 : cell;
}

void map_label(int kind, int n, float map_ran, bool strip, char* out, int dim)
{
    out[0] = '\0';
    if (dim < 2) return;
    switch (kind) {
    case MAP_APT:
        if (n >= 0 && (std::size_t)n < vec_apt.size())
            ms_copy_id(vec_apt[(std::size_t)n].apt_id, sizeof vec_apt[0].apt_id, out, dim);
        return;
    case MAP_NDB:
    case MAP_VOR:
        if ((strip || map_ran < 80.0f) && n >= 0 && (std::size_t)n < vec_nav.size())
            ms_copy_id(vec_nav[(std::size_t)n].nav_id, sizeof vec_nav[0].nav_id, out, dim);
        return;
    case MAP_FIX:
        if ((strip || map_ran < 40.0f) && n >= 0 && (std::size_t)n < vec_fix.size())
            ms_copy_id(vec_fix[(std::size_t)n].fix_name, sizeof vec_fix[0].fix_name, out, dim);
        return;
    case MAP_ACF_ABOVE:
        if (strip) return;  // the supplement map's own aircraft
        [[fallthrough]];
    case MAP_ACF_NEAR_ABOVE:
    case MAP_ACF_BELOW:
    case MAP_ACF_NEAR_BELOW:
        // hundreds of feet, toward zero: 50 ft below reads 0
        std::snprintf(out, (std::size_t)dim, "%d", n / 100);
        return;
    default: return;
    }
}

void HS_plot_str(float x, float y, const char* input, float row)
{
    const bool strip = ins_type == MAP_ARGUS;
    for (const char* c = input; *c; c++) {
        const float g = (float)map_glyph((unsigned char)*c);
        if (strip) {
            ms_quad(x, y, x + 4.0f, y + 12.0f, 4.0f * g * MS_U, 0.0f, (4.0f * g + 4.0f) * MS_U,
                    0.375f);
        } else {
            // the glyphs lie a quarter turn round in a column of the atlas
            const float ul = (456.0f + 6.0f * row) * MS_U, ur = (462.0f + 6.0f * row) * MS_U;
            const float vl = 4.0f * g * MS_U, vh = (4.0f * g + 4.0f) * MS_U;
            glTexCoord2f(ur, vl);
            glVertex2f(x, y);
            glTexCoord2f(ul, vl);
            glVertex2f(x, y + 6.0f);
            glTexCoord2f(ul, vh);
            glVertex2f(x + 4.0f, y + 6.0f);
            glTexCoord2f(ur, vh);
            glVertex2f(x + 4.0f, y);
        }
        x += 4.0f;
    }
}

void HS_plot_ico(int ico_typ, int n, float dx_mtr, float dz_mtr, float mapx1, float mapy1,
                 float mapx2, float mapy2, float map_ran, float pix_per_meter, float psi_map)
{
    // the box test comes first: culled items cost no text
    const float x = rx3d(dx_mtr, dz_mtr, -psi_map) * pix_per_meter;
    if (!(x >= mapx1 && x <= mapx2)) return;
    const float y = -rz3d(dx_mtr, dz_mtr, -psi_map) * pix_per_meter;
    if (!(y >= mapy1 && y <= mapy2)) return;
    const float px = (float)intround(x + mnw.win_x);
    const float py = (float)intround(y + mnw.win_y);

    const bool strip = ins_type == MAP_ARGUS;
    int cell = -1, col = 0, row = 0;
    switch (ico_typ) {
    case MAP_APT: cell = 2, col = 1, row = 8; break;
    case MAP_NDB: cell = 4, col = 0, row = 5; break;
    case MAP_VOR: cell = 3, col = 1, row = 6; break;
    case MAP_FIX: cell = 9, col = 3, row = 5; break;
    case MAP_ACF_ABOVE: cell = 0, col = 0, row = 2; break;
    case MAP_ACF_NEAR_ABOVE: col = 1, row = 2; break;
    case MAP_ACF_BELOW: col = 2, row = 2; break;
    case MAP_ACF_NEAR_BELOW: col = 3, row = 2; break;
    case MAP_SHIP: col = 0, row = 7; break;
    default: ms_bad_kind(); return;
    }
    if (strip) {
        if (cell < 0) {
            ms_bad_kind();
            return;
        }
        const int t = map_tex(3);
        const float vh = (ren.tex_dy_tot[t] > 0.0f) ? 24.0f / ren.tex_dy_tot[t] : 0.0f;
        ms_quad(px - 6.0f, py - 12.0f, px + 6.0f, py + 12.0f, (212.0f + 12.0f * cell) * MS_U, 0.0f,
                (224.0f + 12.0f * cell) * MS_U, vh);
    } else {
        ms_quad(px - 8.0f, py - 8.0f, px + 8.0f, py + 8.0f, (392.0f + 16.0f * col) * MS_U,
                (144.0f + 16.0f * row) * MS_U, (408.0f + 16.0f * col) * MS_U,
                (160.0f + 16.0f * row) * MS_U);
    }

    char label[16];
    map_label(ico_typ, n, map_ran, strip, label, (int)sizeof label);
    if (!label[0]) return;
    const float lx = px - 2.0f * (float)std::strlen(label), ly = py - 11.0f;
    const bool traffic = ico_typ >= MAP_ACF_ABOVE && ico_typ <= MAP_ACF_NEAR_BELOW;
    // the supplement map's labels stand in a strip of their own
    if (!strip && !traffic && !ms_label_free({lx, ly, lx + 4.0f * (float)std::strlen(label), ly + 6.0f})) return;
    HS_plot_str(lx, ly, label, 0.0f);
}
