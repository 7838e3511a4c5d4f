// Where the legacy panel's glyphs, needles and tape strips lie in its 512 x 512
// atlas pictures. Plain data only (no includes, no code): the panel draws from
// it and the atlas generator paints the pictures to match it.
//
// Atlas pixels: s counts columns to the right, t rows in upload order (the
// direction panel y grows); a texture coordinate is pixel / 512.
#pragma once

// Which atlas a font or piece lies in.
enum old_atlas_kind {
    OLD_ATLAS_NEAREST = 0,  // textures 470 / 471 (lit)
    OLD_ATLAS_LINEAR = 1    // textures 472 / 473 (lit)
};

// Character maps of the grid fonts: the character at index i of the map's
// text has cell i; a character missing from it takes cell 0 (the blank in
// the general grid, the digit 0 in the digit sets).
enum old_glyph_map {
    OLD_MAP_GENERAL = 0,
    OLD_MAP_DIGIT_A = 1,
    OLD_MAP_DIGIT_B = 2,
    OLD_MAP_DIGIT_C = 3
};

inline constexpr const char* old_glyph_map_text[4] = {
    (" 0123456789AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz"
     "!@#$%^&*()-_+=[]|\\':;<.>,?/`"),
    "0123456789._- :",
    "0123456789:CF-",
    "0123456789.",
};

inline constexpr int OLD_GRID_COLUMNS = 21;

// The atlas fonts, charsets 109 to 118, in that order.
struct old_atlas_font {
    int charset;
    int atlas;          // old_atlas_kind
    float s, t;         // lower-left corner of cell 0
    float ds, dt;       // cell size
    int map;            // old_glyph_map
    float shift;        // the quad sits this far right of the pen
};

inline constexpr int OLD_ATLAS_FONTS = 10;
inline constexpr old_atlas_font old_atlas_fonts[OLD_ATLAS_FONTS] = {
    {109, OLD_ATLAS_NEAREST, 1.0f, 450.0f, 6.0f, 11.0f, OLD_MAP_GENERAL, 0.0f},
    {110, OLD_ATLAS_NEAREST, 1.0f, 387.0f, 6.0f, 11.0f, OLD_MAP_GENERAL, 0.0f},
    {111, OLD_ATLAS_NEAREST, 1.0f, 324.0f, 6.0f, 11.0f, OLD_MAP_GENERAL, 0.0f},
    {112, OLD_ATLAS_NEAREST, 1.0f, 178.0f, 6.0f, 11.0f, OLD_MAP_DIGIT_A, 0.0f},
    {113, OLD_ATLAS_NEAREST, 1.0f, 158.0f, 6.0f, 11.0f, OLD_MAP_DIGIT_A, 0.0f},
    {114, OLD_ATLAS_NEAREST, 1.0f, 261.0f, 6.0f, 11.0f, OLD_MAP_GENERAL, 0.0f},
    {115, OLD_ATLAS_NEAREST, 1.0f, 138.0f, 6.0f, 11.0f, OLD_MAP_DIGIT_B, 0.0f},
    {116, OLD_ATLAS_LINEAR, 25.5f, 148.0f, 6.0f, 11.0f, OLD_MAP_DIGIT_C, -1.0f},
    {117, OLD_ATLAS_LINEAR, 25.5f, 130.0f, 6.0f, 11.0f, OLD_MAP_DIGIT_C, 1.0f},
    {118, OLD_ATLAS_NEAREST, 0.0f, 0.0f, 12.0f, 22.0f, OLD_MAP_GENERAL, 0.0f},
};

// Needles, all in the linear atlas. Columns s1-s2 are the needle's width,
// rows t1 (tail) to t2 (tip) its length; `tail` of the length lies behind
// the pivot. Glass needles are drawn in undimmed white.
struct old_atlas_needle {
    float s1, s2, t1, t2;
    float tail;
    int glass;
};

inline constexpr int OLD_NEEDLES = 69;
inline constexpr float OLD_TAIL_THIRD = 0.3333f;
inline constexpr old_atlas_needle old_atlas_needles[OLD_NEEDLES] = {
    {88, 99, 0, 98, OLD_TAIL_THIRD, 0},      // 0
    {101, 110, 0, 98, OLD_TAIL_THIRD, 0},    // 1
    {112, 121, 0, 98, OLD_TAIL_THIRD, 0},    // 2
    {123, 132, 0, 98, OLD_TAIL_THIRD, 0},    // 3
    {134, 145, 0, 98, OLD_TAIL_THIRD, 0},    // 4
    {147, 158, 0, 98, OLD_TAIL_THIRD, 0},    // 5
    {160, 169, 0, 98, OLD_TAIL_THIRD, 0},    // 6
    {171, 180, 0, 98, OLD_TAIL_THIRD, 0},    // 7
    {182, 191, 0, 98, OLD_TAIL_THIRD, 0},    // 8
    {193, 220, 0, 88, 0.5f, 0},              // 9  turn indicator symbol
    {193, 204, 90, 133, 0.0f, 0},            // 10 turn needle
    {222, 233, 0, 98, OLD_TAIL_THIRD, 0},    // 11
    {235, 244, 0, 98, OLD_TAIL_THIRD, 0},    // 12
    {246, 255, 0, 98, OLD_TAIL_THIRD, 0},    // 13
    {257, 266, 0, 98, OLD_TAIL_THIRD, 0},    // 14
    {367, 373, 84, 135, 0.0f, 1},            // 15
    {268, 283, 0, 98, 0.5f, 0},              // 16
    {285, 300, 0, 98, 0.5f, 0},              // 17
    {302, 317, 0, 98, 0.5f, 0},              // 18
    {438, 451, 146, 161, 0.5f, 0},           // 19
    {438, 451, 129, 144, 0.5f, 1},           // 20
    {453, 466, 146, 161, 0.5f, 0},           // 21
    {453, 466, 129, 144, 0.5f, 1},           // 22
    {468, 481, 146, 161, 0.5f, 0},           // 23
    {468, 481, 129, 144, 0.5f, 1},           // 24
    {483, 496, 146, 161, 0.5f, 0},           // 25
    {484, 497, 129, 144, 0.5f, 1},           // 26
    {498, 511, 146, 161, 0.5f, 0},           // 27
    {499, 512, 129, 144, 0.5f, 1},           // 28
    {381, 438, 0, 121, 0.5f, 0},             // 29
    {447, 504, 0, 121, 0.5f, 1},             // 30
    {440, 445, 0, 121, 0.5f, 0},             // 31
    {506, 512, 0, 121, 0.5f, 1},             // 32
    {410, 420, 169, 241, 0.5f, 0},           // 33
    {421, 430, 169, 241, 0.5f, 1},           // 34
    {319, 326, 0, 47, OLD_TAIL_THIRD, 0},    // 35 hour hand
    {328, 335, 0, 47, OLD_TAIL_THIRD, 0},    // 36 minute hand
    {337, 343, 0, 47, OLD_TAIL_THIRD, 0},    // 37 second hand
    {175, 183, 187, 196, 0.5f, 1},           // 38
    {375, 379, 84, 135, OLD_TAIL_THIRD, 1},  // 39
    {6, 22, 1, 16, 0.5f, 1},                 // 40
    {6, 22, 19, 34, 0.5f, 1},                // 41
    {6, 22, 37, 52, 0.5f, 1},                // 42
    {6, 22, 55, 70, 0.5f, 1},                // 43
    {402, 421, 129, 161, 0.5f, 1},           // 44
    {381, 400, 129, 161, 0.5f, 1},           // 45
    {50, 66, 97, 113, 0.5f, 1},              // 46
    {66, 78, 97, 113, 0.5f, 1},              // 47
    {319, 326, 84, 152, 0.0f, 0},            // 48
    {423, 436, 128, 144, 0.5f, 1},           // 49
    {175, 183, 199, 208, 0.5f, 1},           // 50
    {352, 357, 84, 117, OLD_TAIL_THIRD, 0},  // 51
    {359, 365, 84, 117, OLD_TAIL_THIRD, 0},  // 52 suction gauge
    {206, 213, 90, 133, OLD_TAIL_THIRD, 0},  // 53
    {213, 220, 90, 133, OLD_TAIL_THIRD, 0},  // 54
    {344, 350, 84, 135, 0.0f, 0},            // 55
    {345, 352, 0, 47, 0.0f, 0},              // 56
    {354, 360, 0, 47, 0.0f, 0},              // 57
    {362, 369, 0, 47, 0.0f, 0},              // 58
    {371, 378, 0, 47, OLD_TAIL_THIRD, 0},    // 59 g-meter
    {431, 450, 177, 233, 0.0f, 0},           // 60
    {24, 40, 0, 36, 1.0f, 0},                // 61
    {40, 56, 0, 36, 0.0f, 0},                // 62
    {56, 72, 0, 36, 1.0f, 0},                // 63
    {72, 88, 0, 36, 0.0f, 0},                // 64
    {24, 40, 44, 80, 1.0f, 0},               // 65
    {40, 56, 44, 80, 0.0f, 0},               // 66
    {56, 72, 44, 80, 1.0f, 0},               // 67
    {72, 88, 44, 80, 0.0f, 0},               // 68
};

// Solid tapes, in the linear atlas: a window fixed on the panel (relative to
// the tape's point, unscaled pixels) through which an atlas strip slides.
// The strip's moving axis is centred on `c0 + per_unit * value` and reaches
// `half` either side; its other axis spans fix_lo-fix_hi.
struct old_atlas_tape {
    float wx1, wx2, wy1, wy2;  // window: left, right, bottom, top
    int moves_s;               // 1: the strip slides along s, 0: along t
    float c0, per_unit, half;
    float fix_lo, fix_hi;
};

inline constexpr int OLD_TAPES = 3;
inline constexpr old_atlas_tape old_atlas_tapes[OLD_TAPES] = {
    {0, 6, -5, 5, 0, 271.0f, 9.0f, 5.0f, 246, 252},        // 0 drum digit, 9 rows a unit
    {-20, 20, -5, 5, 1, 164.0f, -0.4f, 20.0f, 231, 241},   // 1 compass card, degrees
    {-40, 40, -11, 3, 1, 41.0f, 1.2f, 40.0f, 242, 256},    // 2 heading strip, degrees
};
