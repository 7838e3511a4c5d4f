// Glyph rasterising through FreeType for the generated images.
#pragma once

#include <string>

#include "img_core.h"

namespace img {

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens a font file at a size in pixels per em; false on failure.
    bool open(const std::string& path, int ppem);

    // Draws character `code` into the cell whose lower-left texel is (s0, t0)
    // and which is cell_w x cell_h texels, with the baseline `baseline` rows
    // above the cell's bottom. The ink is narrowed, when it is wider, to
    // max_ink texels and centred in the first `advance` - 1 columns, so that
    // one blank column separates it from the next glyph. Coverage becomes the
    // alpha of `colour`. Returns false when the font has no outline for it.
    bool cell_glyph(Canvas& cv, unsigned code, int s0, int t0, int cell_w, int cell_h, int baseline,
                    int advance, float max_ink, const Rgba& colour);

    // Draws a text run with its pen starting at (x, baseline_y), clipped to
    // the canvas; returns the pen's advance in texels.
    float text(Canvas& cv, const std::string& s, float x, float baseline_y, const Rgba& colour);
    // Width of a text run in texels.
    float measure(const std::string& s);

private:
    struct Impl;
    Impl* p_;
};

// The interface image's glyph cells (the proportional set from (0, 0), the
// fixed-advance grid from (168, 0)) drawn in white from DejaVu Sans in
// `fonts`; false when the font cannot be opened.
bool interface_glyphs(Canvas& cv, const std::string& fonts);

}  // namespace img
