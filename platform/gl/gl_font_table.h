// The proportional glyph set of the interface image: which 8 x 11 cell holds
// each character and how far the pen advances after it; and the swatches
// from which the start-up reads the interface colours. The drawing code and
// the generator of the interface image read the same tables, so the image
// and the program cannot drift apart. Plain data: no other header needed.
#pragma once

#include <array>
#include <cstdint>

// Character code -> glyph cell (-1: no cell of its own; drawn as the blank).
constexpr std::array<int8_t, 256> hl_make_font_cells()
{
    std::array<int8_t, 256> c{};
    for (int i = 0; i < 256; i++) c[i] = -1;
    c[' '] = 0;
    for (int k = 0; k < 10; k++) c['0' + k] = (int8_t)(1 + k);
    for (int k = 0; k < 26; k++) {
        c['A' + k] = (int8_t)(11 + 2 * k);
        c['a' + k] = (int8_t)(12 + 2 * k);
    }
    const char* rows[3] = {"!@#$%^&*()", "-_+=[]|\\", "':;<.>,?/`"};
    int n = 63;
    for (const char* r : rows)
        for (const char* p = r; *p; p++) c[(unsigned char)*p] = (int8_t)n++;
    return c;
}

// Character code -> advance in units (0: not in the set).
constexpr std::array<uint8_t, 256> hl_make_font_widths()
{
    std::array<uint8_t, 256> w{};
    struct group {
        int width;
        const char* chars;
    };
    const group groups[] = {
        {2, ",."},
        {3, "!:;Iil'`"},
        {4, " ()*[]frt|"},
        {5, "$/?EFJLScjks"},
        {6, "+-0123456789=BKPRZ^_abdeghnopquvxyz\\"},
        {7, "<>ACDGHNTUVXY"},
        {8, "#%&OQmw"},
        {9, "@MW"},
    };
    for (const group& g : groups)
        for (const char* p = g.chars; *p; p++) w[(unsigned char)*p] = (uint8_t)g.width;
    return w;
}

inline constexpr std::array<int8_t, 256> hl_font_cell = hl_make_font_cells();
inline constexpr std::array<uint8_t, 256> hl_font_width = hl_make_font_widths();

// Interface colours, by palette entry: the 6 x 6 texel swatch of the
// interface image centred on (s, t) holds the colour (0 ... 255).
struct hl_swatch {
    int entry, s, t;
    int r, g, b;
};
inline constexpr hl_swatch hl_swatches[] = {
    {28, 319, 155, 34, 39, 48},     // screen background
    {29, 319, 147, 14, 17, 22},     // dark groove
    {30, 319, 139, 110, 166, 236},  // highlight tint
    {31, 319, 131, 92, 104, 122},   // light groove
    {32, 319, 123, 230, 235, 242},  // menu items, current choice
    {34, 319, 115, 255, 255, 255},  // window title with close boxes
    {35, 319, 107, 255, 226, 140},  // selected tab
    {36, 319, 99, 168, 178, 194},   // unselected tab
    {37, 319, 91, 214, 221, 231},   // labels and titles
    {38, 319, 83, 150, 222, 255},   // field contents
    {39, 319, 75, 255, 176, 72},    // warning amber
    {40, 319, 67, 238, 232, 205},   // panel text
    {41, 395, 115, 112, 210, 132},  // go green
};
