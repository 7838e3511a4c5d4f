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
    int atlas;     // old_atlas_kind
    float s, t;    // lower-left corner of cell 0
    float ds, dt;  // cell size
    int map;       // old_glyph_map
    float shift;   // the quad sits this far right of the pen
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
    {0, 6, -5, 5, 0, 271.0f, 9.0f, 5.0f, 246, 252},       // 0 drum digit, 9 rows a unit
    {-20, 20, -5, 5, 1, 164.0f, -0.4f, 20.0f, 231, 241},  // 1 compass card, degrees
    {-40, 40, -11, 3, 1, 41.0f, 1.2f, 40.0f, 242, 256},   // 2 heading strip, degrees
};

// ---------------------------------------------------------------------------
// Handle pieces: the upright pictures a switch, selector, lever knob, trim
// marker, lamp or digit cell shows, chosen by the slot's type code (the
// handle kind) and a state. The first row whose kinds and state range take
// the call gives the piece; a kind or state no row takes draws nothing.
//
// A row's centre is (s0 + ss * state + sk * (kind - lo), t0 + ts * state +
// tk * (kind - lo)); ds, dt are its half sizes. Colours are palette indexes:
// 0 white dimmed with the panel lighting, 43 white, 44 green, 45 light red.
// ---------------------------------------------------------------------------

inline constexpr int OLD_ANY_LO = -2147483647 - 1;
inline constexpr int OLD_ANY_HI = 2147483647;

struct old_atlas_handle {
    int lo, hi;        // handle kinds
    int st_lo, st_hi;  // states taken
    int atlas;         // old_atlas_kind
    int colour;
    float s0, t0;
    float ss, ts;  // centre step per state
    float sk, tk;  // centre step per kind above lo
    float ds, dt;
};

#define OLD_ANY OLD_ANY_LO, OLD_ANY_HI
#define OLD_ST(n) n, n
inline constexpr old_atlas_handle old_atlas_handles[] = {
    // switch cells: 30 x 30 pictures at s = 15 + 32 n, rows t = 59 and 15
    {1, 1, OLD_ANY, OLD_ATLAS_NEAREST, 0, 15, 59, 0, 0, 0, 0, 15, 15},
    {456, 456, OLD_ANY, OLD_ATLAS_NEAREST, 0, 15, 59, 0, 0, 0, 0, 15, 15},
    {2, 2, OLD_ANY, OLD_ATLAS_NEAREST, 0, 47, 59, 0, 0, 0, 0, 15, 15},
    {3, 3, OLD_ANY, OLD_ATLAS_NEAREST, 0, 79, 59, 0, 0, 0, 0, 15, 15},
    {466, 472, OLD_ANY, OLD_ATLAS_NEAREST, 0, 79, 59, 0, 0, 0, 0, 15, 15},
    {4, 4, OLD_ANY, OLD_ATLAS_NEAREST, 0, 111, 59, 0, 0, 0, 0, 15, 15},
    {7, 16, OLD_ANY, OLD_ATLAS_NEAREST, 0, 143, 59, 0, 0, 32, 0, 15, 15},
    {29, 33, OLD_ANY, OLD_ATLAS_NEAREST, 0, 15, 15, 0, 0, 32, 0, 15, 15},
    {337, 337, OLD_ANY, OLD_ATLAS_NEAREST, 0, 175, 15, 0, 0, 0, 0, 15, 15},
    {397, 397, OLD_ANY, OLD_ATLAS_NEAREST, 0, 175, 15, 0, 0, 0, 0, 15, 15},
    {369, 370, OLD_ANY, OLD_ATLAS_NEAREST, 0, 207, 15, 32, 0, 0, 0, 15, 15},
    {387, 389, OLD_ANY, OLD_ATLAS_NEAREST, 0, 271, 15, 0, 0, 32, 0, 15, 15},
    {411, 411, OLD_ANY, OLD_ATLAS_NEAREST, 0, 367, 15, 0, 0, 0, 0, 15, 15},
    {436, 436, OLD_ANY, OLD_ATLAS_NEAREST, 0, 399, 15, 0, 0, 0, 0, 15, 15},
    {446, 446, OLD_ANY, OLD_ATLAS_NEAREST, 0, 431, 15, 0, 0, 0, 0, 15, 15},
    {17, 17, OLD_ANY, OLD_ATLAS_NEAREST, 0, 463, 15, 0, 0, 0, 0, 15, 15},
    {447, 447, OLD_ANY, OLD_ATLAS_NEAREST, 0, 463, 15, 0, 0, 0, 0, 15, 15},
    {18, 18, OLD_ANY, OLD_ATLAS_NEAREST, 0, 495, 15, 0, 0, 0, 0, 15, 15},
    {450, 450, OLD_ANY, OLD_ATLAS_NEAREST, 0, 495, 15, 0, 0, 0, 0, 15, 15},
    {459, 459, OLD_ANY, OLD_ATLAS_NEAREST, 0, 495, 15, 0, 0, 0, 0, 15, 15},

    // rotary selector: position p at s = 200 + 21 p, t = 318
    {429, 433, OLD_ANY, OLD_ATLAS_NEAREST, 0, 200, 318, 21, 0, 0, 0, 11, 11},
    {438, 439, OLD_ANY, OLD_ATLAS_NEAREST, 0, 200, 318, 21, 0, 0, 0, 11, 11},
    {5, 6, OLD_ANY, OLD_ATLAS_NEAREST, 0, 221, 318, 21, 0, 0, 0, 11, 11},
    {37, 37, OLD_ANY, OLD_ATLAS_NEAREST, 0, 221, 318, 21, 0, 0, 0, 11, 11},
    {403, 403, OLD_ANY, OLD_ATLAS_NEAREST, 0, 221, 318, 21, 0, 0, 0, 11, 11},
    {423, 428, OLD_ANY, OLD_ATLAS_NEAREST, 0, 221, 318, 21, 0, 0, 0, 11, 11},
    {24, 27, OLD_ANY, OLD_ATLAS_NEAREST, 0, 242, 318, 21, 0, 0, 0, 11, 11},
    {28, 28, OLD_ANY, OLD_ATLAS_NEAREST, 0, 179, 318, 21, 0, 0, 0, 11, 11},
    {415, 416, OLD_ANY, OLD_ATLAS_NEAREST, 0, 221, 318, 42, 0, 0, 0, 11, 11},
    {422, 422, OLD_ANY, OLD_ATLAS_NEAREST, 0, 221, 318, 42, 0, 0, 0, 11, 11},
    {38, 38, OLD_ST(0), OLD_ATLAS_NEAREST, 0, 221, 318, 0, 0, 0, 0, 11, 11},
    {38, 38, OLD_ST(4), OLD_ATLAS_NEAREST, 0, 263, 318, 0, 0, 0, 0, 11, 11},
    {38, 38, OLD_ANY, OLD_ATLAS_NEAREST, 0, 200, 318, 0, 0, 0, 0, 11, 11},
    {393, 393, OLD_ST(1), OLD_ATLAS_NEAREST, 0, 221, 318, 0, 0, 0, 0, 11, 11},
    {393, 393, OLD_ST(2), OLD_ATLAS_NEAREST, 0, 263, 318, 0, 0, 0, 0, 11, 11},
    {393, 393, OLD_ANY, OLD_ATLAS_NEAREST, 0, 200, 318, 0, 0, 0, 0, 11, 11},
    {394, 394, OLD_ST(1), OLD_ATLAS_NEAREST, 0, 221, 318, 0, 0, 0, 0, 11, 11},
    {394, 394, OLD_ST(2), OLD_ATLAS_NEAREST, 0, 263, 318, 0, 0, 0, 0, 11, 11},
    {394, 394, OLD_ST(4), OLD_ATLAS_NEAREST, 0, 242, 318, 0, 0, 0, 0, 11, 11},
    {394, 394, OLD_ANY, OLD_ATLAS_NEAREST, 0, 200, 318, 0, 0, 0, 0, 11, 11},
    {395, 395, 1, 3, OLD_ATLAS_NEAREST, 0, 200, 318, 21, 0, 0, 0, 11, 11},
    {398, 398, 1, 3, OLD_ATLAS_NEAREST, 0, 200, 318, 21, 0, 0, 0, 11, 11},
    {395, 395, OLD_ANY, OLD_ATLAS_NEAREST, 0, 200, 318, 0, 0, 0, 0, 11, 11},
    {398, 398, OLD_ANY, OLD_ATLAS_NEAREST, 0, 200, 318, 0, 0, 0, 0, 11, 11},
    {396, 396, 1, 4, OLD_ATLAS_NEAREST, 0, 200, 318, 21, 0, 0, 0, 11, 11},
    {396, 396, OLD_ANY, OLD_ATLAS_NEAREST, 0, 200, 318, 0, 0, 0, 0, 11, 11},

    // engine lever knobs, flap handle and its marker, trim wheels and markers
    {47, 47, OLD_ANY, OLD_ATLAS_LINEAR, 0, 203, 218, 0, 0, 0, 0, 16, 16},
    {49, 49, OLD_ANY, OLD_ATLAS_LINEAR, 0, 235, 218, 0, 0, 0, 0, 16, 16},
    {51, 51, OLD_ANY, OLD_ATLAS_LINEAR, 0, 267, 218, 0, 0, 0, 0, 16, 16},
    {53, 53, OLD_ANY, OLD_ATLAS_LINEAR, 0, 299, 218, 0, 0, 0, 0, 16, 16},
    {55, 55, OLD_ANY, OLD_ATLAS_LINEAR, 0, 331, 218, 0, 0, 0, 0, 16, 16},
    {48, 48, OLD_ANY, OLD_ATLAS_LINEAR, 0, 203, 182, 0, 0, 0, 0, 16, 13},
    {50, 50, OLD_ANY, OLD_ATLAS_LINEAR, 0, 235, 182, 0, 0, 0, 0, 16, 13},
    {52, 52, OLD_ANY, OLD_ATLAS_LINEAR, 0, 267, 182, 0, 0, 0, 0, 16, 13},
    {54, 54, OLD_ANY, OLD_ATLAS_LINEAR, 0, 299, 182, 0, 0, 0, 0, 16, 13},
    {56, 57, OLD_ANY, OLD_ATLAS_LINEAR, 0, 363, 218, 0, 0, 0, 0, 16, 16},
    {60, 61, OLD_ANY, OLD_ATLAS_LINEAR, 0, 331, 182, 0, 0, 32, 0, 16, 13},
    {58, 59, OLD_ST(0), OLD_ATLAS_LINEAR, 0, 395, 218, 0, 0, 0, 0, 15, 16},
    {58, 59, OLD_ST(1), OLD_ATLAS_LINEAR, 0, 430, 153, 0, 0, 0, 0, 6, 6},
    {458, 458, OLD_ST(0), OLD_ATLAS_LINEAR, 0, 395, 218, 0, 0, 0, 0, 15, 16},
    {458, 458, OLD_ST(1), OLD_ATLAS_LINEAR, 0, 430, 153, 0, 0, 0, 0, 6, 6},
    {62, 64, OLD_ANY, OLD_ATLAS_LINEAR, 0, 395, 182, 0, 0, 0, 0, 15, 13},
    {65, 65, OLD_ANY, OLD_ATLAS_LINEAR, 0, 180, 226, 0, 0, 0, 0, 5, 4},
    {66, 66, OLD_ANY, OLD_ATLAS_NEAREST, 0, 507, 413, 0, 64, 0, 0, 5, 30},
    {72, 72, OLD_ANY, OLD_ATLAS_NEAREST, 0, 507, 413, 0, 64, 0, 0, 5, 30},
    {68, 68, OLD_ANY, OLD_ATLAS_NEAREST, 0, 482, 368, 0, 10, 0, 0, 30, 5},
    {70, 70, OLD_ANY, OLD_ATLAS_NEAREST, 0, 482, 368, 0, 10, 0, 0, 30, 5},
    {67, 67, OLD_ANY, OLD_ATLAS_LINEAR, 0, 180, 220, 0, 0, 0, 0, 5, 4},
    {73, 73, OLD_ANY, OLD_ATLAS_LINEAR, 0, 180, 220, 0, 0, 0, 0, 5, 4},
    {69, 69, OLD_ANY, OLD_ATLAS_LINEAR, 0, 180, 213, 0, 0, 0, 0, 5, 4},
    {71, 71, OLD_ANY, OLD_ATLAS_LINEAR, 0, 180, 213, 0, 0, 0, 0, 5, 4},

    // lamps, flags, indicators and digit cells
    {19, 19, OLD_ANY, OLD_ATLAS_NEAREST, 0, 470, 226, 0, 0, 0, 0, 22, 5},
    {20, 20, OLD_ANY, OLD_ATLAS_NEAREST, 0, 145, 338, 0, 0, 0, 0, 15, 30},
    {21, 21, OLD_ANY, OLD_ATLAS_NEAREST, 0, 149, 441, 0, 0, 0, 0, 19, 72},
    // gear lamps: in transit red, down and locked green
    {22, 22, OLD_ST(0), OLD_ATLAS_NEAREST, 45, 164, 364, 0, -7, 0, 0, 4, 4},
    {22, 22, OLD_ST(1), OLD_ATLAS_NEAREST, 44, 164, 364, 0, -7, 0, 0, 4, 4},
    {457, 457, OLD_ANY, OLD_ATLAS_NEAREST, 43, 164, 364, 0, -7, 0, 0, 4, 4},
    {23, 23, OLD_ST(0), OLD_ATLAS_NEAREST, 45, 164, 349, 0, -7, 0, 0, 4, 4},
    {23, 23, OLD_ST(1), OLD_ATLAS_NEAREST, 44, 164, 349, 0, -7, 0, 0, 4, 4},
    {34, 35, OLD_ANY, OLD_ATLAS_NEAREST, 0, 8, 205, 15, 0, 0, 0, 8, 8},
    {91, 93, OLD_ANY, OLD_ATLAS_LINEAR, 0, 15, 81, 0, 0, 0, 0, 7, 7},
    {101, 105, OLD_ANY, OLD_ATLAS_LINEAR, 0, 15, 81, 0, 0, 0, 0, 7, 7},
    {131, 132, OLD_ST(0), OLD_ATLAS_NEAREST, 0, 69, 123, 0, 0, 0, 0, 6, 5},
    {131, 132, OLD_ST(1), OLD_ATLAS_NEAREST, 0, 69, 114, 0, 0, 0, 0, 6, 5},
    {131, 132, OLD_ST(2), OLD_ATLAS_NEAREST, 0, 81, 125, 0, 0, 0, 0, 4, 10},
    {131, 132, OLD_ST(3), OLD_ATLAS_NEAREST, 0, 90, 125, 0, 0, 0, 0, 4, 10},
    {131, 132, OLD_ST(4), OLD_ATLAS_NEAREST, 0, 85, 111, 0, 0, 0, 0, 8, 4},
    {480, 483, OLD_ST(0), OLD_ATLAS_NEAREST, 0, 69, 123, 0, 0, 0, 0, 6, 5},
    {480, 483, OLD_ST(1), OLD_ATLAS_NEAREST, 0, 69, 114, 0, 0, 0, 0, 6, 5},
    {480, 483, OLD_ST(2), OLD_ATLAS_NEAREST, 0, 81, 125, 0, 0, 0, 0, 4, 10},
    {480, 483, OLD_ST(3), OLD_ATLAS_NEAREST, 0, 90, 125, 0, 0, 0, 0, 4, 10},
    {480, 483, OLD_ST(4), OLD_ATLAS_NEAREST, 0, 85, 111, 0, 0, 0, 0, 8, 4},
    {154, 156, OLD_ST(0), OLD_ATLAS_NEAREST, 0, 401, 323, 0, 0, 0, 0, 15, 15},
    {154, 156, OLD_ST(1), OLD_ATLAS_NEAREST, 0, 433, 323, 0, 0, 0, 0, 15, 15},
    {154, 156, OLD_ST(2), OLD_ATLAS_NEAREST, 0, 487, 433, 0, 0, 0, 0, 15, 15},
    {154, 156, OLD_ST(3), OLD_ATLAS_NEAREST, 0, 487, 400, 0, 0, 0, 0, 15, 15},
    {154, 156, OLD_ST(4), OLD_ATLAS_NEAREST, 0, 487, 495, 0, 0, 0, 0, 15, 15},
    {154, 156, OLD_ST(5), OLD_ATLAS_NEAREST, 0, 487, 465, 0, 0, 0, 0, 15, 15},
    {173, 173, OLD_ANY, OLD_ATLAS_NEAREST, 43, 464, 357, 0, 0, 0, 0, 44, 6},
    {174, 174, OLD_ANY, OLD_ATLAS_NEAREST, 43, 502, 307, 0, 0, 0, 0, 6, 44},
    {176, 176, OLD_ANY, OLD_ATLAS_NEAREST, 0, 15, 112, 33, 0, 0, 0, 14, 6},
    {177, 177, OLD_ANY, OLD_ATLAS_NEAREST, 0, 15, 101, 33, 0, 0, 0, 14, 6},
    {184, 184, OLD_ANY, OLD_ATLAS_NEAREST, 43, 12, 124, 27, 0, 0, 0, 12, 5},
    {185, 187, OLD_ST(1), OLD_ATLAS_NEAREST, 43, 419, 267, 0, 0, 0, 0, 29, 10},
    {371, 373, OLD_ST(1), OLD_ATLAS_NEAREST, 43, 419, 267, 0, 0, 0, 0, 29, 10},
    {191, 191, OLD_ST(1), OLD_ATLAS_NEAREST, 43, 419, 267, 0, 0, 0, 0, 29, 10},
    {191, 192, OLD_ANY, OLD_ATLAS_NEAREST, 43, 400, 232, 0, 0, 0, 0, 15, 10},
    {206, 210, OLD_ANY, OLD_ATLAS_NEAREST, 43, 337, 266, 0, 0, 0, 0, 15, 11},
    {211, 211, OLD_ANY, OLD_ATLAS_NEAREST, 43, 145, 238, 32, 0, 0, 0, 15, 8},
    {212, 212, OLD_ANY, OLD_ATLAS_NEAREST, 43, 145, 217, 32, 0, 0, 0, 15, 8},
    {213, 214, OLD_ANY, OLD_ATLAS_NEAREST, 43, 399, 214, 18, 0, 0, 0, 9, 6},
    {231, 231, OLD_ANY_LO, 9, OLD_ATLAS_NEAREST, 0, 145, 265, 32, 0, 0, 0, 15, 8},
    {231, 231, 10, OLD_ANY_HI, OLD_ATLAS_NEAREST, 43, -175, 274, 32, 0, 0, 0, 15, 3},
    {474, 474, OLD_ANY_LO, 9, OLD_ATLAS_NEAREST, 0, 145, 265, 32, 0, 0, 0, 15, 8},
    {474, 474, 10, OLD_ANY_HI, OLD_ATLAS_NEAREST, 43, -175, 274, 32, 0, 0, 0, 15, 3},
    {232, 232, OLD_ANY, OLD_ATLAS_NEAREST, 43, 144, 292, 32, 0, 0, 0, 15, 8},
    {233, 233, OLD_ANY, OLD_ATLAS_NEAREST, 43, 273, 292, 32, 0, 0, 0, 15, 8},
    {234, 234, OLD_ANY, OLD_ATLAS_NEAREST, 43, 369, 279, 0, -8, 0, 0, 15, 4},
    {235, 235, OLD_ST(0), OLD_ATLAS_NEAREST, 0, 436, 233, 0, 0, 0, 0, 10, 8},
    {237, 237, OLD_ST(0), OLD_ATLAS_NEAREST, 0, 436, 233, 0, 0, 0, 0, 10, 8},
    {454, 454, OLD_ST(0), OLD_ATLAS_NEAREST, 0, 436, 233, 0, 0, 0, 0, 10, 8},
    {235, 235, 1, OLD_ANY_HI, OLD_ATLAS_NEAREST, 43, 9, 250, 0, -8, 0, 0, 8, 4},
    {237, 237, 1, OLD_ANY_HI, OLD_ATLAS_NEAREST, 43, 9, 250, 0, -8, 0, 0, 8, 4},
    {454, 454, 1, OLD_ANY_HI, OLD_ATLAS_NEAREST, 43, 9, 250, 0, -8, 0, 0, 8, 4},
    {236, 236, 1, OLD_ANY_HI, OLD_ATLAS_NEAREST, 43, 29, 250, 0, -8, 0, 0, 8, 4},
    {238, 238, 1, OLD_ANY_HI, OLD_ATLAS_NEAREST, 43, 29, 250, 0, -8, 0, 0, 8, 4},
    {239, 239, OLD_ANY, OLD_ATLAS_NEAREST, 0, 241, 338, 16, 0, 0, 0, 8, 8},
    {240, 240, OLD_ANY, OLD_ATLAS_NEAREST, 0, 306, 337, 19, 0, 0, 0, 9, 9},
    {241, 241, OLD_ANY, OLD_ATLAS_NEAREST, 0, 176, 338, 16, 0, 0, 0, 8, 8},
    {475, 475, OLD_ANY, OLD_ATLAS_NEAREST, 0, 320, 322, 10, 0, 0, 0, 5, 5},
    {339, 339, OLD_ANY, OLD_ATLAS_NEAREST, 43, 461, 214, 0, 0, 0, 0, 12, 7},
    {355, 366, OLD_ANY, OLD_ATLAS_NEAREST, 43, 469, 346, 0, 0, 0, -10, 20, 5},
    {367, 367, OLD_ANY, OLD_ATLAS_NEAREST, 43, 399, 355, 0, 0, 0, 0, 20, 5},
    {376, 376, OLD_ANY, OLD_ATLAS_NEAREST, 43, 399, 365, 0, 0, 0, 0, 20, 5},
    {386, 386, OLD_ANY, OLD_ATLAS_NEAREST, 43, 399, 375, 0, 0, 0, 0, 20, 5},
    {437, 437, OLD_ST(0), OLD_ATLAS_NEAREST, 43, 112, 247, 0, 0, 0, 0, 13, 7},
    {437, 437, OLD_ST(1), OLD_ATLAS_NEAREST, 43, 112, 229, 0, 0, 0, 0, 13, 10},
    {437, 437, OLD_ST(2), OLD_ATLAS_NEAREST, 43, 112, 211, 0, 0, 0, 0, 13, 7},
};
#undef OLD_ST
#undef OLD_ANY
inline constexpr int OLD_HANDLES = (int)(sizeof old_atlas_handles / sizeof old_atlas_handles[0]);

// Autopilot buttons: a grid of faces, column i at s = 144 + 32 i, each column
// holding pieces j = 0, 1, 2 (one face unlit, another lit red or green by
// state 1 or 2) and j = 3 (one face). Kinds 245-265 take column
// (kind - 242) / 3 and piece 2 - (kind - 242) % 3; 273-279 column kind - 272,
// piece 3; the groups below take the pieces 2, 1, 0, 3 in their order.
struct old_atlas_ap_group {
    int kind[4];
    int column;
};
inline constexpr old_atlas_ap_group old_atlas_ap_groups[] = {
    {{242, 243, 244, 272}, -1},
    {{441, 442, 443, 444}, 0},
    {{266, 267, 268, 280}, 2},
    {{269, 270, 271, 281}, 8},
    {{399, 400, 401, 402}, 11},
};
inline constexpr int OLD_AP_GROUPS = 5;

// The faces, by piece j and state; y_shift is in unscaled panel pixels.
struct old_atlas_ap_face {
    int j, state;  // state -1: any
    float t, ds, dt;
    int colour;
    float y_shift;
};
inline constexpr old_atlas_ap_face old_atlas_ap_faces[] = {
    {3, -1, 201, 15, 4, 43, 0},
    {2, 0, 180, 15, 9, 0, -3},
    {2, 1, 192, 15, 4, 45, 9},
    {2, 2, 192, 15, 4, 44, 9},
    {1, 0, 147, 15, 8, 0, 1},
    {1, 1, 161, 15, 8, 45, 0},
    {1, 2, 161, 15, 8, 44, 0},
    {0, 0, 107, 15, 15, 0, 1},
    {0, 1, 132, 15, 9, 45, 1},
    {0, 2, 132, 15, 9, 44, 1},
};
inline constexpr int OLD_AP_FACES = 10;

// The compass cards of the linear atlas (style 2, and 1 for any other).
struct old_atlas_card {
    float s1, s2, t1, t2;
};
inline constexpr old_atlas_card old_atlas_card_1 = {1, 119, 258, 376};
inline constexpr old_atlas_card old_atlas_card_2 = {122, 240, 258, 376};

// The drum group's minus sign, in the linear atlas.
inline constexpr old_atlas_card old_atlas_drum_minus = {81, 84, 124, 129};

// ---------------------------------------------------------------------------
// Rectangles the instrument routines cut directly, in atlas pixels: columns
// s1-s2, rows t1-t2 (upper edges exclusive).
// ---------------------------------------------------------------------------

struct old_atlas_rect {
    int atlas;  // old_atlas_kind
    float s1, s2, t1, t2;
};

// A piece given by its centre and half size.
constexpr old_atlas_rect old_atlas_centred(int atlas, float s, float t, float ds, float dt)
{
    return {atlas, s - ds, s + ds, t - dt, t + dt};
}

// Attitude indicator, glass style: pitch ladder and roll ring of the linear
// atlas, cover of the nearest atlas (it reaches one row past the top).
inline constexpr float OLD_AH_GLASS_PITCH_K = 1.6f;
inline constexpr old_atlas_rect old_ah_glass_pitch = old_atlas_centred(OLD_ATLAS_LINEAR, 448, 384, 64, 64);
inline constexpr old_atlas_rect old_ah_glass_roll = old_atlas_centred(OLD_ATLAS_LINEAR, 192, 448, 64, 64);
inline constexpr old_atlas_rect old_ah_glass_cover = old_atlas_centred(OLD_ATLAS_NEAREST, 406, 449, 64, 64);
// Mechanical style: the octagonal pitch window's square, the roll ring and
// the cover.
inline constexpr float OLD_AH_MECH_PITCH_K = 0.9f;
inline constexpr old_atlas_rect old_ah_mech_pitch = old_atlas_centred(OLD_ATLAS_LINEAR, 320, 384, 64, 64);
inline constexpr old_atlas_rect old_ah_mech_roll = old_atlas_centred(OLD_ATLAS_LINEAR, 64, 448, 64, 64);
inline constexpr old_atlas_rect old_ah_mech_cover = old_atlas_centred(OLD_ATLAS_NEAREST, 254, 430, 84, 81);

// Flight-director pieces of the linear atlas; `ref` is the row at the
// piece's origin.
struct old_atlas_fd_piece {
    old_atlas_rect r;
    float ref;
};
inline constexpr old_atlas_fd_piece old_fd_mech_bars = {{OLD_ATLAS_LINEAR, 80, 156, 212, 223}, 222};
inline constexpr old_atlas_fd_piece old_fd_mech_sc_plane = {{OLD_ATLAS_LINEAR, 80, 156, 200, 211}, 210};
inline constexpr old_atlas_fd_piece old_fd_mech_plane = {{OLD_ATLAS_LINEAR, 0, 77, 193, 224}, 222};
inline constexpr old_atlas_fd_piece old_fd_glass_bars = {{OLD_ATLAS_LINEAR, 80, 156, 181, 191}, 190};
inline constexpr old_atlas_fd_piece old_fd_glass_sc_plane = {{OLD_ATLAS_LINEAR, 80, 156, 169, 180}, 179};
inline constexpr old_atlas_fd_piece old_fd_glass_plane = {{OLD_ATLAS_LINEAR, 0, 77, 169, 185}, 180};

// The blend atlas (slot 474) is addressed in fractions of its size; its
// brightness is the opacity. The attitude shadow and the compass glass.
struct old_blend_rect {
    float s1, s2, t1, t2;
};
inline constexpr old_blend_rect old_blend_ah_shadow = {0.0f, 1.0f, 0.078125f, 1.0f};
inline constexpr old_blend_rect old_blend_compass_glass = {0.34375f, 0.65625f, 0.0f, 0.078125f};

// Tic pieces of the clear tapes, the airspeed dials' label, the solid bar's
// one texel and the transponder's reply light.
inline constexpr old_atlas_rect old_tic_piece_a = {OLD_ATLAS_LINEAR, 330, 333, 98, 108};
inline constexpr old_atlas_rect old_tic_piece_b = {OLD_ATLAS_LINEAR, 338, 341, 98, 108};
inline constexpr old_atlas_rect old_asi_label = {OLD_ATLAS_LINEAR, 26, 46, 114, 122};
inline constexpr old_atlas_rect old_bar_texel = {OLD_ATLAS_NEAREST, 85, 86, 103, 104};
inline constexpr old_atlas_rect old_reply_light = {OLD_ATLAS_NEAREST, 160, 168, 325, 333};

// Moving-map symbols (14 x 14 from their lower-left corner) and the ship.
inline constexpr float OLD_MAP_SYMBOL = 14.0f;
inline constexpr old_atlas_rect old_map_ndb = {OLD_ATLAS_NEAREST, 56, 70, 231, 245};
inline constexpr old_atlas_rect old_map_vor = {OLD_ATLAS_NEAREST, 41, 55, 215, 229};
inline constexpr old_atlas_rect old_map_fix = {OLD_ATLAS_NEAREST, 41, 55, 231, 245};
inline constexpr old_atlas_rect old_map_airport = {OLD_ATLAS_NEAREST, 56, 70, 215, 229};
inline constexpr old_atlas_rect old_map_ship = {OLD_ATLAS_LINEAR, 7, 21, 91, 105};

// The states a handle kind whose piece moves with its state shows, for the
// atlas painter: kinds lo-hi, states st_lo-st_hi; a kind may take several
// runs (the combined heads light six buttons, the large one each with its
// strip above: the cells past them lie on other pieces' places).
struct old_atlas_states {
    int lo, hi, st_lo, st_hi;
};
inline constexpr old_atlas_states old_atlas_handle_states[] = {
    {5, 5, -1, 4},
    {6, 6, 0, 2},
    {24, 27, 0, 2},
    {28, 28, 0, 6},
    {37, 37, 0, 2},
    {369, 370, 0, 1},
    {403, 403, 0, 2},
    {415, 416, 0, 1},
    {422, 422, 0, 2},
    {423, 428, 0, 4},
    {429, 433, 0, 4},
    {438, 439, 0, 3},
    {395, 395, 1, 3},
    {396, 396, 1, 4},
    {398, 398, 1, 3},
    {66, 66, 0, 1},
    {72, 72, 0, 1},
    {68, 68, 0, 1},
    {70, 70, 0, 1},
    {22, 23, 0, 1},
    {457, 457, 0, 1},
    {34, 35, 0, 4},
    {131, 132, 0, 4},
    {480, 483, 0, 4},
    {154, 156, 0, 5},
    {176, 177, 0, 1},
    {184, 184, 0, 1},
    {185, 187, 1, 1},
    {371, 373, 1, 1},
    {191, 191, 0, 1},
    {211, 212, 0, 7},
    {213, 214, 0, 2},
    {231, 231, 0, 5},
    {231, 231, 10, 15},
    {474, 474, 0, 5},
    {232, 233, 0, 3},
    {234, 234, 0, 0},
    {235, 235, 0, 4},
    {237, 237, 0, 4},
    {454, 454, 0, 4},
    {236, 236, 1, 4},
    {238, 238, 1, 4},
    {239, 239, 0, 3},
    {240, 240, 0, 3},
    {241, 241, 0, 3},
    {475, 475, 0, 3},
    {437, 437, 0, 2},
    {38, 38, 0, 4},
    {393, 394, 0, 4},
};
