// Reading legacy glyphs back from captured quads.
#include "tests/panel/legacy/old_test_support.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "panel/legacy/old_atlas_table.h"

std::vector<ot_glyph> ot_glyphs(const std::vector<fb_prim>& prims, int charset)
{
    const old_atlas_font& f = old_atlas_fonts[charset - 109];
    const char* map = old_glyph_map_text[f.map];
    std::vector<ot_glyph> out;
    for (const fb_box& b : fb_boxes(prims)) {
        const float col = (b.s0 - f.s) / f.ds, row = (b.t0 - f.t) / f.dt;
        char c = '?';
        if (std::fabs(col - std::round(col)) < 1e-3f && std::fabs(row - std::round(row)) < 1e-3f &&
            col >= 0 && col < OLD_GRID_COLUMNS && row >= 0) {
            const int cell = (int)std::round(row) * OLD_GRID_COLUMNS + (int)std::round(col);
            if (cell < (int)std::strlen(map)) c = map[cell];
            if (cell == 0 && f.map == OLD_MAP_GENERAL) c = ' ';
        }
        out.push_back({c, b.x0, b.y0, b.x1, b.y1});
    }
    return out;
}

std::string ot_reading(std::vector<ot_glyph> glyphs)
{
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const ot_glyph& a, const ot_glyph& b) { return a.x0 < b.x0; });
    std::string s;
    for (const ot_glyph& g : glyphs) s += g.c;
    return s;
}
