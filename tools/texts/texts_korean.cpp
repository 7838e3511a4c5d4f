// Korean menu glyphs, rasterised with FreeType into a colour-keyed BMP.
#include "texts_korean.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

#include "texts_src.h"

namespace texts {

namespace {

// Pixel size of the glyphs inside their 13 x 13 cell, and the row (from the
// top of the cell) on which the baseline lies.
constexpr int glyph_px = 12;
constexpr int baseline_row = 10;

void put_le16(std::vector<unsigned char>& v, size_t at, uint16_t x)
{
    v[at] = x & 0xFF;
    v[at + 1] = x >> 8;
}
void put_le32(std::vector<unsigned char>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; i++) v[at + i] = (x >> (8 * i)) & 0xFF;
}

}  // namespace

bool glyph_number_usable(int n)
{
    if (n < 0) return false;
    int col = n % glyph_per_row, row = n / glyph_per_row;
    if ((col + 1) * glyph_cell > glyph_image_size || (row + 1) * glyph_cell > glyph_image_size) return false;
    if (n % 127 + 1 == '[' || n / 127 + 1 == '[') return false;
    // The first byte of a pair must not read as a line end or a tab.
    int b1 = n / 127 + 1;
    return b1 != 9 && b1 != 10 && b1 != 13;
}

std::map<char32_t, int> number_glyphs(const std::set<char32_t>& chars)
{
    std::vector<char32_t> order;
    order.push_back(U' ');
    for (char32_t c : chars)
        if (c != U' ') order.push_back(c);
    const int limit = (glyph_image_size / glyph_cell) * glyph_per_row;
    std::map<char32_t, int> out;
    int n = 0;
    for (char32_t c : order) {
        while (n < limit && !glyph_number_usable(n)) n++;
        if (n >= limit) throw SourceError("too many Korean glyphs for the glyph image");
        out[c] = n++;
    }
    return out;
}

std::string glyph_numbers(const std::vector<char32_t>& label, const std::map<char32_t, int>& glyphs)
{
    std::string out;
    for (char32_t c : label) {
        if (!out.empty()) out += ' ';
        out += std::to_string(glyphs.at(c));
    }
    return out;
}

std::vector<unsigned char> glyph_bmp(const std::map<char32_t, int>& glyphs, const std::string& font_path)
{
    const int W = glyph_image_size, H = glyph_image_size;
    // rgb[t][s]: t counted from the bottom row, as the texture reads it.
    std::vector<unsigned char> rgb(static_cast<size_t>(W) * H * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 255;
        rgb[i + 1] = 0;
        rgb[i + 2] = 255;
    }

    FT_Library lib;
    if (FT_Init_FreeType(&lib)) throw SourceError("FreeType does not start");
    FT_Face face;
    if (FT_New_Face(lib, font_path.c_str(), 0, &face)) {
        FT_Done_FreeType(lib);
        throw SourceError("cannot read the Korean font " + font_path);
    }
    FT_Set_Pixel_Sizes(face, 0, glyph_px);

    for (const auto& [c, n] : glyphs) {
        if (c == U' ') continue;
        FT_UInt gi = FT_Get_Char_Index(face, c);
        if (gi == 0) {
            FT_Done_Face(face);
            FT_Done_FreeType(lib);
            throw SourceError("the Korean font has no glyph for a menu character");
        }
        FT_Load_Glyph(face, gi, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
        const FT_Bitmap& b = face->glyph->bitmap;
        int bw = static_cast<int>(b.width), bh = static_cast<int>(b.rows);
        // Centre the ink across the cell; put the glyph's baseline on the cell's.
        int x0 = (glyph_cell - bw) / 2;
        int y0 = baseline_row - face->glyph->bitmap_top;
        int cs = (n % glyph_per_row) * glyph_cell, ct = (n / glyph_per_row) * glyph_cell;
        for (int y = 0; y < bh; y++) {
            for (int x = 0; x < bw; x++) {
                bool on = (b.buffer[y * b.pitch + x / 8] >> (7 - x % 8)) & 1;
                int cx = x0 + x, cy = y0 + y;
                if (!on || cx < 0 || cx >= glyph_cell || cy < 0 || cy >= glyph_cell) continue;
                int s = cs + cx, t = ct + (glyph_cell - 1 - cy);
                size_t at = (static_cast<size_t>(t) * W + s) * 3;
                rgb[at] = rgb[at + 1] = rgb[at + 2] = 255;
            }
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    // 24-bit uncompressed BMP, bottom row first, pixels as B, G, R.
    const size_t row_bytes = static_cast<size_t>(W) * 3;  // 1536, already a multiple of 4
    const size_t data = 54, size = data + row_bytes * H;
    std::vector<unsigned char> bmp(size, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    put_le32(bmp, 2, static_cast<uint32_t>(size));
    put_le32(bmp, 10, static_cast<uint32_t>(data));
    put_le32(bmp, 14, 40);
    put_le32(bmp, 18, W);
    put_le32(bmp, 22, H);
    put_le16(bmp, 26, 1);
    put_le16(bmp, 28, 24);
    put_le32(bmp, 34, static_cast<uint32_t>(row_bytes * H));
    put_le32(bmp, 38, 2835);
    put_le32(bmp, 42, 2835);
    for (int t = 0; t < H; t++)
        for (int s = 0; s < W; s++) {
            size_t src = (static_cast<size_t>(t) * W + s) * 3, dst = data + t * row_bytes + s * 3;
            bmp[dst] = rgb[src + 2];
            bmp[dst + 1] = rgb[src + 1];
            bmp[dst + 2] = rgb[src];
        }
    return bmp;
}

}  // namespace texts
