// Terrain border textures: the regional picture and masks of a land-use
// texture, the mask textures cut from the mask pictures, the mask index of a
// cell's corners and the land-bridge test of diagonal transitions.
#include <cctype>
#include <string>

#include "records/rec_render.h"
#include "render/render.h"
#include "world/world.h"

// Turns a land-use texture's stored path into the picture and four mask paths of the smallest
// region folder around a position, and cuts the mask pictures into alpha textures. When a cell's
// corners differ, each texture's corner pattern gives an index from 1 to 14 that picks one of
// those masks. A diagonal pattern is also tested for whether its two corners join up or stay
// apart. With ren_editor nonzero the folder search is skipped and the stored path is used as it
// stands.
int ren_editor = 0;

namespace {

// Sign and number of one field of a region folder name: +1 for '+', -1 for
// anything else; the digits' value, -1 when any of them is not a digit.
int border_field(const std::string& r, int sign_at, int digits)
{
    int v = 0;
    for (int k = 1; k <= digits; k++) {
        const char ch = r[sign_at + k];
        if (ch < '0' || ch > '9') return (r[sign_at] == '+' ? 1 : -1) * -1;
        v = v * 10 + (ch - '0');
    }
    return (r[sign_at] == '+' ? 1 : -1) * v;
}

// "+30+50 -130-100": signs and digits where they belong, a blank between.
bool border_is_region_name(const std::string& r)
{
    // Fifteen characters is the bare name; a longer one passes too, since a listed folder may end
    // in a separator. Passing here means border_field finds only digits.
    if (r.size() < 15 || r[6] != ' ') return false;
    static const int signs[4] = {0, 3, 7, 11};
    static const int digits[4] = {2, 2, 3, 3};
    for (int f = 0; f < 4; f++) {
        if (r[signs[f]] != '+' && r[signs[f]] != '-') return false;
        for (int k = 1; k <= digits[f]; k++)
            if (!std::isdigit(static_cast<unsigned char>(r[signs[f] + k]))) return false;
    }
    return true;
}

}  // namespace

// Overwrites the shared wrk_path and the listing in g_path. With no matching region, or an index
// outside the table, the path stays as it was and only the endings are added.
void border_get_tex_paths(int t, std::string* tex_path, std::string* border_path_1,
                          std::string* border_path_2, std::string* border_path_3,
                          std::string* border_path_4, float lat, float lon)
{
    std::string p = (t >= 0 && t < STL_TEX_PATHS) ? stl.tex_path[t] : std::string();
    if (!ren_editor) {
        std::string p0 = p;
        // Cutting at the whole-world name leaves the prefix that the regional folders share. A
        // path without that name stays whole, and the length test in the loop then rejects every
        // candidate.
        const std::size_t world = p0.find("-90+90 -180+180");
        if (world != std::string::npos) p0.resize(world);
        const std::size_t p0_len = p0.size();
        set_dir_chars(&p0);

        wrk_path = bmp_path + "terrain:";
        set_dir_chars(&wrk_path);
        const int n = opensave_getitems(0);
        // 999 x 999, more than the whole world's 180 x 360 = 64800 square degrees, so the first
        // region that holds the position is taken.
        float best_area = 998001.0f;
        for (int k = 0; k < n; k++) {
            const std::string& full = g_path[k];
            if (full.size() < bmp_path.size()) continue;
            const std::string rest = full.substr(bmp_path.size());
            if (rest.compare(0, p0.size(), p0) != 0) continue;
            const std::string r = rest.substr(p0.size());
            // entries without the region form (the land-use file, the
            // water folders) are never a region
            if (!border_is_region_name(r)) continue;
            // Allows the 15-character name plus one separator, and keeps the replacement below
            // inside the stored path.
            if (r.size() > 16 || p.size() < p0_len + r.size()) continue;
            const int lat1 = border_field(r, 0, 2), lat2 = border_field(r, 3, 2);
            const int lon1 = border_field(r, 7, 3), lon2 = border_field(r, 11, 3);
            const float area = float((lon2 - lon1) * (lat2 - lat1));
            // For "+30+50 -130-100" the area is 30 x 20 = 600, so it beats the world folder. Edges
            // count as inside, and of equal areas the first listed stays.
            if (float(lat1) <= lat && lat <= float(lat2) && float(lon1) <= lon && lon <= float(lon2) &&
                area < best_area) {
                best_area = area;
                // the listing gives the system's separator; the table keeps ':'
                std::string name = r;
                if (!name.empty() && (name.back() == '/' || name.back() == ':')) name.back() = ':';
                p.replace(p0_len, name.size(), name);
            }
        }
    }
    *tex_path = p + ".bmp";
    *border_path_1 = p + "_C1.bmp";
    *border_path_2 = p + "_C2.bmp";
    *border_path_3 = p + "_C3.bmp";
    *border_path_4 = p + "_C4.bmp";
}

namespace {
unsigned char targ_array[1024 * 1024];
}

// Expects the picture in scratch_array as four bytes per pixel, full_dx pixels to a row. Several
// quarters are cut from one read, so the buffer must survive between calls.
void border_make_texture(int tex, int full_dx, int semi_dx, int semi_dy, int i_os, int j_os,
                         const std::string& path)
{
    // The 512 limit keeps the copy inside targ_array, and full_dx of at least two quarters keeps
    // offsets 0 and 1 within a row.
    if (semi_dx <= 0 || semi_dy <= 0 || semi_dx > 512 || semi_dy > 512 || full_dx < 2 * semi_dx ||
        full_dx > TEX_MAX_DIM || tex < 0 || tex >= REN_TEXES)
        return;
    // With full_dx 256, semi_dx 128 and offsets 1, 0, the first texel comes from byte 128 * 4 + 3
    // = 515, the fourth channel of pixel 128.
    const int x0 = i_os * semi_dx, y0 = j_os * semi_dy;
    for (int y = 0; y < semi_dy; y++)
        for (int x = 0; x < semi_dx; x++)
            targ_array[y * semi_dx + x] = scratch_array[((y0 + y) * full_dx + (x0 + x)) * 4 + 3];
    ren.tex_dx_tot[tex] = float(semi_dx);
    ren.tex_dy_tot[tex] = float(semi_dy);
    OGL_load_tex(path, tex, 0, filt_key_mip, GL_ALPHA, targ_array);
    OGL_mini_me(path, tex, filt_key_mip, GL_ALPHA, targ_array);
}

// Indices 1 to 4 are two adjacent corners, 5 to 8 one corner, 9 to 12 three, 13 and 14 the
// diagonals; the loader fills its mask slots in this order. Corners 3, 3, 5, 3 with t = 3 set bits
// 1 + 2 + 8 = 11, giving index 9.
int border_which_index(int t0, int t1, int t2, int t3, int t)
{
    // corner flags as bits 0..3 -> mask index
    static const int index_of[16] = {
        0,   // none
        7,   // 0
        8,   // 1
        2,   // 0 1
        5,   // 2
        14,  // 0 2
        3,   // 1 2
        10,  // 0 1 2
        6,   // 3
        1,   // 0 3
        13,  // 1 3
        9,   // 0 1 3
        4,   // 2 3
        12,  // 0 2 3
        11,  // 1 2 3
        0,   // all
    };
    const int bits = (t0 == t ? 1 : 0) | (t1 == t ? 2 : 0) | (t2 == t ? 4 : 0) | (t3 == t ? 8 : 0);
    return index_of[bits];
}

// On false, the caller splits the diagonal into two single-corner layers, 13 into 8 and 6, 14 into
// 7 and 5.
bool border_is_land_bridge(int i, int j, int which_border)
{
    if (which_border != 13 && which_border != 14) return false;
    if (i < 0 || j < 0 || i >= REGN_DIM_I || j >= REGN_DIM_J) return false;
    const int b = ter_body_id[i][j];
    if (which_border == 13 && (b == 2 || b == 6)) return true;
    if (which_border == 14 && (b == 1 || b == 5)) return true;
    // Bodies 0 and 4 leave the diagonal open, so the surrounding water decides; other values
    // refuse it.
    if (b != 0 && b != 4) return false;
    const int planet = (env.planet == 1) ? 1 : 0;
    float water = 0.0f;
    for (int ii = (i - 1 > 0 ? i - 1 : 0); ii <= (i + 1 < regn_imax[planet] ? i + 1 : regn_imax[planet]); ii++)
        for (int jj = (j - 1 > 0 ? j - 1 : 0); jj <= (j + 1 < regn_jmax[planet] ? j + 1 : regn_jmax[planet]); jj++)
            if (landuse[ii][jj] == 14 || landuse[ii][jj] == 15) water += 1.0f / 9.0f;
    // Takes five water points of nine (0.56); four give 0.44. The weight stays 1/9 at the grid's
    // edge, so a grid corner with its four points never qualifies.
    return water > 0.5f;
}
