/*
 * Glyph outlines are loaded from one FreeType face, rendered to grey coverage and blended onto the
 * canvas. cell_glyph() squeezes a character into a fixed cell, while text() places a run along a
 * moving pen; both go through rasterise() and put_coverage(). open() has to succeed first. The
 * face has a single glyph slot that each load overwrites, so an outline is transformed in place
 * and used before the next load.
 */
#include "img_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <vector>

namespace img {

struct Font::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
};

Font::Font() : p_(new Impl) {}

Font::~Font()
{
    // The face goes before its library, because FT_Done_FreeType also destroys the faces it still
    // holds.
    if (p_->face) FT_Done_Face(p_->face);
    if (p_->lib) FT_Done_FreeType(p_->lib);
    delete p_;
}

bool Font::open(const std::string& path, int ppem)
{
    if (!p_->lib && FT_Init_FreeType(&p_->lib) != 0) return false;
    if (p_->face) {
        // The old face is released before the new file is tried, so a file that cannot be opened
        // leaves no face, and drawing then returns false or 0.
        FT_Done_Face(p_->face);
        p_->face = nullptr;
    }
    if (FT_New_Face(p_->lib, path.c_str(), 0, &p_->face) != 0) {
        p_->face = nullptr;
        return false;
    }
    return FT_Set_Pixel_Sizes(p_->face, 0, ppem) == 0;
}

namespace {

// Renders an outline (already placed, 26.6 pixel units, origin at the
// bitmap's lower-left corner) into a coverage buffer of w x h, rows top first.
std::vector<unsigned char> rasterise(FT_Library lib, FT_Outline* outline, int w, int h)
{
    std::vector<unsigned char> buf(static_cast<size_t>(w) * h, 0);
    FT_Bitmap bm{};
    bm.rows = static_cast<unsigned>(h);
    bm.width = static_cast<unsigned>(w);
    // A positive pitch makes FreeType store the top row first, which put_coverage() turns round:
    // with h 11, buffer row 0 lands on t0 + 10.
    bm.pitch = w;
    bm.buffer = buf.data();
    bm.num_grays = 256;
    bm.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Get_Bitmap(lib, outline, &bm);
    return buf;
}

void put_coverage(Canvas& cv, const std::vector<unsigned char>& buf, int w, int h, int s0, int t0,
                  const Rgba& colour)
{
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            unsigned char c = buf[static_cast<size_t>(row) * w + col];
            if (c) cv.blend(s0 + col, t0 + (h - 1 - row), colour, c / 255.0f);
        }
    }
}

}  // namespace

bool Font::cell_glyph(Canvas& cv, unsigned code, int s0, int t0, int cell_w, int cell_h, int baseline,
                      int advance, float max_ink, const Rgba& colour)
{
    FT_Face f = p_->face;
    if (!f || FT_Load_Char(f, code, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
    if (f->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    FT_Outline* ol = &f->glyph->outline;
    if (ol->n_points == 0) return true;  // a blank
    FT_BBox box;
    FT_Outline_Get_CBox(ol, &box);
    float ink = (box.xMax - box.xMin) / 64.0f;
    // An advance of 6 in a cell of 8 leaves room for 5 columns. Ink 7 wide is then scaled by 5/7,
    // while ink 3 wide keeps its size and starts at column 1.
    float room = static_cast<float>(std::min(advance - 1, cell_w));
    float target = std::min(ink, std::min(max_ink, room));
    float sx = ink > 0 ? target / ink : 1.0f;
    // The matrix is 16.16 fixed point, 0x10000 being 1, so the height is unchanged.
    FT_Matrix m = {static_cast<FT_Fixed>(std::lround(sx * 65536.0)), 0, 0, 0x10000};
    FT_Outline_Transform(ol, &m);
    // Left edge on a whole texel, the ink centred in the room before the gap.
    float left = std::floor((room - target) * 0.5f + 0.5f);
    if (left < 0) left = 0;
    // box was measured before the transform, so its left edge needs the same scale before it is
    // subtracted.
    FT_Pos xmin_scaled = static_cast<FT_Pos>(std::lround(box.xMin * sx));
    // Ink that would fall below the cell (the underscore, the bar) is lifted
    // into it; ink above it is lowered.
    FT_Pos rise = baseline * 64;
    // With baseline 2, rise is 128; ink reaching 3 pixels down (yMin -192) raises it to 192. The
    // top is tested afterwards, so ink taller than the cell loses its foot, not its head.
    if (box.yMin + rise < 0) rise = -box.yMin;
    if (box.yMax + rise > cell_h * 64) rise = cell_h * 64 - box.yMax;
    FT_Outline_Translate(ol, static_cast<FT_Pos>(left * 64) - xmin_scaled, rise);
    std::vector<unsigned char> buf = rasterise(p_->lib, ol, cell_w, cell_h);
    put_coverage(cv, buf, cell_w, cell_h, s0, t0, colour);
    return true;
}

float Font::text(Canvas& cv, const std::string& s, float x, float baseline_y, const Rgba& colour)
{
    FT_Face f = p_->face;
    if (!f) return 0;
    float pen = x;
    for (unsigned char ch : s) {
        // A character that fails to load is skipped without moving the pen, and measure() leaves
        // it out too.
        if (FT_Load_Char(f, ch, FT_LOAD_NO_BITMAP) != 0) continue;
        FT_GlyphSlot g = f->glyph;
        if (g->format == FT_GLYPH_FORMAT_OUTLINE && g->outline.n_points > 0) {
            FT_BBox box;
            FT_Outline_Get_CBox(&g->outline, &box);
            // Rasterise into a buffer just covering the glyph, placed on the pen.
            int ox = static_cast<int>(std::floor(pen)) + static_cast<int>(std::floor(box.xMin / 64.0)) - 1;
            int oy = static_cast<int>(std::floor(baseline_y)) + static_cast<int>(std::floor(box.yMin / 64.0)) - 1;
            int w = static_cast<int>(std::ceil(box.xMax / 64.0) - std::floor(box.xMin / 64.0)) + 3;
            int h = static_cast<int>(std::ceil(box.yMax / 64.0) - std::floor(box.yMin / 64.0)) + 3;
            FT_Pos dx = static_cast<FT_Pos>(std::lround((pen - ox) * 64.0));
            FT_Pos dy = static_cast<FT_Pos>(std::lround((baseline_y - oy) * 64.0));
            FT_Outline_Translate(&g->outline, dx, dy);
            std::vector<unsigned char> buf = rasterise(p_->lib, &g->outline, w, h);
            put_coverage(cv, buf, w, h, ox, oy, colour);
        }
        pen += g->advance.x / 64.0f;
    }
    return pen - x;
}

float Font::measure(const std::string& s)
{
    FT_Face f = p_->face;
    if (!f) return 0;
    float w = 0;
    for (unsigned char ch : s) {
        // The load flags match those in text(), so hinting gives the same advances and the width
        // agrees with the drawn run.
        if (FT_Load_Char(f, ch, FT_LOAD_NO_BITMAP) == 0) w += f->glyph->advance.x / 64.0f;
    }
    return w;
}

}  // namespace img
