// Reading legacy glyphs back from captured quads.
#include "tests/panel/legacy/old_test_support.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "panel/legacy/old_atlas_table.h"

// Turns captured quads back into text by reversing the font atlas layout. ot_glyphs maps each
// box's texture corner to a grid cell and its character, with '?' for boxes that are not glyphs of
// the charset; ot_reading joins glyphs from left to right, and ot_words groups them into placed
// words that ot_word_at looks up.
std::vector<ot_glyph> ot_glyphs(const std::vector<fb_prim>& prims, int charset)
{
    const old_atlas_font& f = old_atlas_fonts[charset - 109];
    const char* map = old_glyph_map_text[f.map];
    std::vector<ot_glyph> out;
    for (const fb_box& b : fb_boxes(prims)) {
        const float col = (b.s0 - f.s) / f.ds, row = (b.t0 - f.t) / f.dt;
        char c = '?';
        // A glyph starts exactly on a grid cell; a fraction means the box shows some other part of
        // the atlas.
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

std::vector<ot_word> ot_words(const std::vector<fb_prim>& prims, int charset)
{
    std::vector<ot_glyph> g = ot_glyphs(prims, charset);
    // A foreign box sorted between two letters would split their word.
    g.erase(std::remove_if(g.begin(), g.end(), [](const ot_glyph& a) { return a.c == '?'; }), g.end());
    // a number's point stands a little below its digits' row (in the gap of
    // a 6-pixel step): it belongs to the row it drops from
    for (ot_glyph& p : g) {
        if (p.c != '.' && p.c != ',') continue;
        // A point 2 pixels below its digits would otherwise sort into a row of its own.
        for (const ot_glyph& d : g)
            if (d.c != '.' && d.c != ',' && d.y0 - p.y0 > 0.5f && d.y0 - p.y0 <= 3.5f && std::fabs(d.x0 - p.x0) <= 12.0f) {
                p.y0 = d.y0;
                break;
            }
    }
    // Larger y comes first, so rows run from top to bottom.
    std::stable_sort(g.begin(), g.end(), [](const ot_glyph& a, const ot_glyph& b) {
        if (std::fabs(a.y0 - b.y0) > 1.0f) return a.y0 > b.y0;
        return a.x0 < b.x0;
    });
    std::vector<ot_word> out;
    for (size_t i = 0; i < g.size(); i++) {
        // For a glyph 6 pixels wide the gap may be up to 4 pixels.
        const bool joins = i > 0 && std::fabs(g[i].y0 - g[i - 1].y0) <= 1.0f &&
                           g[i].x0 - g[i - 1].x1 <= 0.5f * (g[i].x1 - g[i].x0) + 1.0f;
        if (joins)
            out.back().text += g[i].c;
        else
            out.push_back({std::string(1, g[i].c), g[i].x0, g[i].y0});
    }
    return out;
}

std::string ot_word_at(const std::vector<ot_word>& words, float x, float y)
{
    for (const ot_word& w : words)
        if (std::fabs(w.x - x) <= 3.0f && std::fabs(w.y - y) <= 1.0f) return w.text;
    return "";
}
