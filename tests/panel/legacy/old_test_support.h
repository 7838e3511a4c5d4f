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

// The glyphs of a capture in `charset` read as words: left to right, split
// where a gap of more than a cell lies between two glyphs of one row, each
// word with the window position of its first glyph. Quads that are no glyph
// of the charset ('?') are left out.
struct ot_word {
    std::string text;
    float x, y;
};
std::vector<ot_word> ot_words(const std::vector<fb_prim>& prims, int charset);
// The word starting nearest (x, y) window pixels (within 3), "" for none.
std::string ot_word_at(const std::vector<ot_word>& words, float x, float y);
