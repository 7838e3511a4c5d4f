// What the legacy panel tests share: glyphs read back from captured quads.
#pragma once

#include <string>
#include <vector>

#include "tests/panel/panel_test_support.h"

// A glyph read back from a capture: the character of its atlas cell in an
// atlas charset, and its quad's box in window pixels.
struct ot_glyph {
    char c;
    float x0, y0, x1, y1;
};

// The quads of a capture, in drawing order, read as glyphs of `charset`
// (109 ... 118); a quad outside the charset's grid reads as '?'.
std::vector<ot_glyph> ot_glyphs(const std::vector<fb_prim>& prims, int charset);
// The glyphs' characters left to right (by the quads' left edges).
std::string ot_reading(std::vector<ot_glyph> glyphs);
