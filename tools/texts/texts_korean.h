// The Korean menu glyphs: numbering and the glyph image.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace texts {

// Glyph image layout: 13 x 13 cells, 40 to a row, first cell at the bottom
// left, in a 512 x 512 image (cell rows counted upward from the bottom).
constexpr int glyph_cell = 13;
constexpr int glyph_per_row = 40;
constexpr int glyph_image_size = 512;

// Numbers the characters: the blank first, then the others in code-point
// order, skipping numbers whose cell would leave the image or whose two-byte
// code would hold a '[' (the menu bar splits item texts at the last '[').
std::map<char32_t, int> number_glyphs(const std::set<char32_t>& chars);

// Whether a glyph number is one that number_glyphs may hand out.
bool glyph_number_usable(int n);

// The glyph numbers of a Korean label, as the menu file writes them.
std::string glyph_numbers(const std::vector<char32_t>& label, const std::map<char32_t, int>& glyphs);

// Renders the glyphs with the given font and returns the image as a 24-bit
// BMP file: white glyphs on pure magenta (the transparent colour key).
std::vector<unsigned char> glyph_bmp(const std::map<char32_t, int>& glyphs, const std::string& font_path);

}  // namespace texts
