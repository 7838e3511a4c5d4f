// The bundled legacy panel pictures: the nearest and linear atlases with
// their lit twins, the blend atlas and the two compass roses. Every piece
// lies where the panel's atlas table puts it (ins_legacy_rects.cpp); the
// rest of an atlas is the transparent key colour, magenta.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "../images/img_core.h"
#include "../images/img_files.h"
#include "../images/img_font.h"
#include "ins_legacy.h"
#include "panel/legacy/old_atlas_table.h"

namespace ins {

namespace {

constexpr int kN = kLegacyAtlasSize;
constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------------------
// A picture being painted: drawn texels are opaque, the rest stays clear;
// `glow` marks the texels that light from within.
// ---------------------------------------------------------------------------

struct Sheet {
    img::Canvas cv;
    std::vector<unsigned char> glow;
    int clip_s1 = 0, clip_t1 = 0, clip_s2, clip_t2;  // the piece being painted
    explicit Sheet(int n) : cv(n, n), glow(static_cast<size_t>(n) * n, 0), clip_s2(n), clip_t2(n) {}
};

struct Fonts {
    img::Font cell;   // DejaVu Sans Mono Bold for the 6 x 11 cells
    img::Font small;  // DejaVu Sans Mono for 9-row strips and legends
    img::Font rose;   // DejaVu Sans Mono Bold for the roses
};

img::Rgba lg_white() { return img::rgb(245, 245, 240); }
img::Rgba lg_dark() { return img::rgb(34, 34, 36); }
img::Rgba lg_grey() { return img::rgb(110, 112, 116); }

void lg_put(Sheet& sh, int s, int t, const img::Rgba& c, bool glow)
{
    if (s < sh.clip_s1 || t < sh.clip_t1 || s >= sh.clip_s2 || t >= sh.clip_t2) return;
    sh.cv.at(s, t) = img::with_alpha(c, 1.0f);
    sh.glow[static_cast<size_t>(t) * sh.cv.w() + s] = glow ? 1 : 0;
}

// Paints the texels of rect r whose centres lie inside `shape` (d <= 0):
// `rim` within rim_w of the outline, `fill` inside that.
void lg_shape(Sheet& sh, const LegacyRect& r, const img::Sdf& shape, const img::Rgba& fill, const img::Rgba& rim,
              float rim_w, bool glow)
{
    for (int t = r.t1; t < r.t2; ++t)
        for (int s = r.s1; s < r.s2; ++s) {
            const float d = shape(static_cast<float>(s) + 0.5f, static_cast<float>(t) + 0.5f);
            if (d > 0.0f) continue;
            lg_put(sh, s, t, d > -rim_w ? rim : fill, glow);
        }
}

void lg_fill(Sheet& sh, const LegacyRect& r, const img::Rgba& c, bool glow)
{
    for (int t = r.t1; t < r.t2; ++t)
        for (int s = r.s1; s < r.s2; ++s) lg_put(sh, s, t, c, glow);
}

// One character into the cell with lower-left (s0, t0), w x h texels: the
// glyph's coverage from half up is ink; ink below row `low` is set on it,
// ink above row `high` on that.
void lg_glyph(Sheet& sh, img::Font& font, unsigned code, int s0, int t0, int w, int h, int baseline,
              const img::Rgba& c, bool glow, int low = 0, int high = -1)
{
    if (high < 0) high = h - 1;
    img::Canvas scratch(w, h);
    font.cell_glyph(scratch, code, 0, 0, w, h, baseline, w, static_cast<float>(w - 1), img::rgb(255, 255, 255));
    // a hairline (the underscore) keeps its strongest texels
    float strongest = 0.0f;
    for (int t = 0; t < h; ++t)
        for (int s = 0; s < w; ++s) strongest = std::max(strongest, scratch.at(s, t).a);
    const float ink = std::min(0.5f, 0.75f * strongest);
    for (int t = 0; t < h; ++t)
        for (int s = 0; s < w; ++s)
            if (strongest > 0.0f && scratch.at(s, t).a >= ink) lg_put(sh, s0 + s, t0 + std::clamp(t, low, high), c, glow);
}

// A unit legend's capitals set texel by texel, five rows tall, each letter
// as wide as it needs (an M five texels, so that it stays apart from an H
// and an N) and one clear column between letters; top row first.
struct LegendGlyph {
    char c;
    int w;
    const char* rows;
};
constexpr LegendGlyph kLegendGlyphs[] = {
    {'H', 4, "#..#" "#..#" "####" "#..#" "#..#"},
    {'I', 3, "###" ".#." ".#." ".#." "###"},
    {'K', 4, "#..#" "#.#." "##.." "#.#." "#..#"},
    {'M', 5, "#...#" "##.##" "#.#.#" "#...#" "#...#"},
    {'N', 4, "#..#" "##.#" "#.##" "#..#" "#..#"},
    {'T', 5, "#####" "..#.." "..#.." "..#.." "..#.."},
    {'Z', 4, "####" "...#" ".##." "#..." "####"},
};

const LegendGlyph* lg_legend_glyph(char c)
{
    for (const LegendGlyph& g : kLegendGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

int lg_legend_width(const std::string& word)
{
    int w = 0;
    for (char c : word)
        if (const LegendGlyph* g = lg_legend_glyph(c)) w += g->w + 1;
    return std::max(0, w - 1);
}

// Sets `word` from its left edge s0, its foot on row t0 (t grows upward).
void lg_legend_word(Sheet& sh, const std::string& word, int s0, int t0, const img::Rgba& c, bool glow)
{
    for (char ch : word) {
        const LegendGlyph* g = lg_legend_glyph(ch);
        if (!g) continue;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < g->w; ++col)
                if (g->rows[row * g->w + col] == '#') lg_put(sh, s0 + col, t0 + 4 - row, c, glow);
        s0 += g->w + 1;
    }
}

// A short text centred on (cx, t0 + h / 2), 6 texels a character.
void lg_text(Sheet& sh, img::Font& font, const std::string& text, float cx, int t0, int h, int baseline,
             const img::Rgba& c, bool glow, int pitch = 6)
{
    const int w = pitch * static_cast<int>(text.size());
    int s = static_cast<int>(std::lround(cx - 0.5f * static_cast<float>(w)));
    for (char ch : text) {
        lg_glyph(sh, font, static_cast<unsigned char>(ch), s, t0, pitch, h, baseline, c, glow);
        s += pitch;
    }
}

// ---------------------------------------------------------------------------
// Glyph cells, needles, tapes, cards
// ---------------------------------------------------------------------------

void lg_cell(Sheet& sh, Fonts& f, const LegacyRect& r)
{
    if (r.code == ' ') return;  // the blank cell
    // pure white ink: the palette entry it is drawn in gives its colour.
    // The grid fonts' lines are set ten rows apart in cells of eleven: the
    // ink keeps to rows 1-9, a descender's foot folded up into row 1 and a
    // dot above row 9 down into it, so that between one line's descenders
    // and the next line's capitals a row stays clear. The underscore, a
    // cursor set two rows below a line, stands on row 2, in that clear row
    // under its line and off the capitals of the line below.
    const int h = r.t2 - r.t1;
    const int low = h >= 11 ? (r.code == '_' ? 2 : 1) : 0, high = h >= 11 ? h - 2 : h - 1;
    lg_glyph(sh, f.cell, static_cast<unsigned>(r.code), r.s1, r.t1, r.s2 - r.s1, h, 2, img::rgb(255, 255, 255), true,
             low, high);
}

// A needle as a pilot reads it, the tip toward t2: a white pointer from the
// pivot, full width for most of its length, narrowing to a bright point; a
// short, narrower grey counterweight behind the pivot (at most a third of
// the pointer's length, whatever the piece's room behind the pivot), and a
// grey hub. Pieces that turn about their middle or their far end (a course
// bar, a symbol) are plain white bars.
void lg_needle(Sheet& sh, const LegacyRect& r)
{
    const old_atlas_needle& n = old_atlas_needles[r.code];
    const float cx = 0.5f * (n.s1 + n.s2), hw = 0.5f * (n.s2 - n.s1);
    const float t1 = n.t1, t2 = n.t2, len = t2 - t1;
    const img::Rgba grey = lg_grey();
    if (r.code == 9) {
        // The turn indicator's aircraft, seen from behind: the routine turns
        // the piece a quarter turn clockwise when the wings are level, so the
        // wings lie along the piece and the fin stands out to its low-s side.
        const float mid = 0.5f * (t1 + t2);
        img::Sdf wings = [=](float x, float y) { return img::sd_box(x, y, cx, mid, 1.5f, 0.5f * len - 1.0f, 0.5f); };
        lg_shape(sh, r, wings, lg_white(), lg_white(), 0.0f, false);
        img::Sdf fin = [=](float x, float y) { return img::sd_box(x, y, cx - 4.5f, mid, 4.5f, 1.2f, 0.3f); };
        lg_shape(sh, r, fin, lg_white(), lg_white(), 0.0f, false);
        img::Sdf body = [=](float x, float y) { return img::sd_circle(x, y, cx, mid, 3.0f); };
        lg_shape(sh, r, body, lg_white(), lg_white(), 0.0f, false);
        return;
    }
    if (n.tail >= 0.5f) {
        // a narrow bar; a wide piece (a course pointer) also has an arrow head
        const bool arrow = hw >= 6.0f;
        const float w = arrow ? std::max(1.0f, std::min(0.25f * hw, 3.0f)) : std::max(1.0f, 0.5f * hw);
        img::Sdf bar = [=](float x, float y) { return img::sd_box(x, y, cx, 0.5f * (t1 + t2), w, 0.5f * len - 0.5f, 0.0f); };
        lg_shape(sh, r, bar, lg_white(), lg_white(), 0.0f, false);
        if (arrow) {
            // the half behind the pivot in grey, so that the head is read
            const float mid = t1 + n.tail * len;
            img::Sdf back = [=](float x, float y) { return img::sd_box(x, y, cx, 0.5f * (t1 + mid), w, 0.5f * (mid - t1) - 0.5f, 0.0f); };
            lg_shape(sh, r, back, lg_grey(), lg_grey(), 0.0f, false);
            const float base = t2 - std::min(0.2f * len, 2.0f * hw), head_w = 0.8f * hw;
            img::Sdf head = [=](float x, float y) {
                return img::sd_polygon(x, y, {cx - head_w, base, cx + head_w, base, cx + 0.6f, t2 - 0.2f, cx - 0.6f, t2 - 0.2f});
            };
            lg_shape(sh, r, head, lg_white(), lg_white(), 0.0f, false);
        }
        return;
    }
    const float pivot = t1 + n.tail * len;
    const float reach = t2 - pivot;
    const float w = std::max(1.2f, 0.6f * hw), point_w = 0.6f;
    const float neck = pivot + 0.72f * reach;
    img::Sdf pointer = [=](float x, float y) {
        return img::sd_polygon(x, y, {cx - w, pivot, cx + w, pivot, cx + w, neck, cx + point_w, t2 - 0.2f, cx - point_w, t2 - 0.2f, cx - w, neck});
    };
    lg_shape(sh, r, pointer, lg_white(), lg_white(), 0.0f, false);
    if (pivot > t1 + 0.5f) {
        const float back = std::max(t1 + 0.5f, pivot - std::min(pivot - t1, reach / 3.0f));
        const float tw = std::max(1.0f, 0.45f * w);
        img::Sdf tail = [=](float x, float y) { return img::sd_box(x, y, cx, 0.5f * (back + pivot), tw, 0.5f * (pivot - back), 0.0f); };
        lg_shape(sh, r, tail, grey, grey, 0.0f, false);
    }
    const float hub = std::max(1.5f, 0.8f * hw);
    img::Sdf hub_sdf = [=](float x, float y) { return img::sd_circle(x, y, cx, pivot, hub); };
    lg_shape(sh, r, hub_sdf, grey, grey, 0.0f, false);
}

void lg_tape(Sheet& sh, Fonts& f, const LegacyRect& r)
{
    const img::Rgba bg = img::rgb(28, 28, 30);
    lg_fill(sh, r, bg, false);
    const old_atlas_tape& k = old_atlas_tapes[r.code];
    if (r.code == 0) {
        // drum: 0 ... 9 then 0, nine rows a digit, 0 centred on row c0
        for (int d = -1; d <= 11; ++d) {
            const int t0 = static_cast<int>(k.c0) + 9 * d - 4;
            const unsigned ch = static_cast<unsigned>('0' + (d + 10) % 10);
            if (t0 + 9 <= r.t1 || t0 >= r.t2) continue;
            img::Canvas scratch(6, 9);
            f.small.cell_glyph(scratch, ch, 0, 0, 6, 9, 1, 6, 5.0f, img::rgb(255, 255, 255));
            for (int t = 0; t < 9; ++t)
                for (int s = 0; s < 6; ++s)
                    if (scratch.at(s, t).a >= 0.5f && t0 + t >= r.t1 && t0 + t < r.t2)
                        lg_put(sh, r.s1 + s, t0 + t, lg_white(), false);
        }
        return;
    }
    // compass card (0.4 texel a degree) and heading strip (1.2): ticks along
    // the top, cardinal letters (and on the strip tens of degrees) below them
    const float per = k.per_unit;
    const float h_lo = (static_cast<float>(per > 0 ? r.s1 : r.s2) - k.c0) / per;
    const float h_hi = (static_cast<float>(per > 0 ? r.s2 : r.s1) - k.c0) / per;
    const int step = r.code == 1 ? 10 : 5;
    for (int h = static_cast<int>(std::floor(h_lo / step)) * step; h <= h_hi; h += step) {
        // two texels wide, centred on the mark's own position (a texel edge)
        const int s = static_cast<int>(std::lround(k.c0 + per * static_cast<float>(h)));
        const int len = (h % 10 == 0) ? 2 : 1;
        for (int t = r.t2 - len; t < r.t2; ++t) {
            lg_put(sh, s - 1, t, lg_white(), false);
            lg_put(sh, s, t, lg_white(), false);
        }
    }
    // the card's 12 texels per 30 degrees hold only the cardinal letters
    const int label_step = r.code == 1 ? 90 : 30;
    for (int h = static_cast<int>(std::floor(h_lo / label_step)) * label_step; h <= h_hi + label_step;
         h += label_step) {
        const int hw = ((h % 360) + 360) % 360;
        std::string label;
        if (hw % 90 == 0)
            label = std::string(1, "NESW"[hw / 90]);
        else
            label = std::to_string(hw / 10);
        // 5-texel cells: a letter's ink (4 columns) centred on the mark
        const float x = std::round(k.c0 + per * static_cast<float>(h));
        lg_text(sh, f.small, label, x + 0.5f, r.t1, 9, 1, lg_white(), false, 5);
    }
}

// A compass rose: dark face, ticks every 5 degrees, letters and tens of
// degrees every 30, north toward the top (high t).
void lg_rose(Sheet& sh, img::Font& font, float cx, float cy, float radius, int glyph_w, int glyph_h, bool hsi,
             int s1, int t1, int s2, int t2)
{
    const LegacyRect area{0, s1, t1, s2, t2, LegacyWhat::card, 0, 0, 0, ""};
    lg_shape(
        sh, area, [=](float x, float y) { return img::sd_circle(x, y, cx, cy, radius); }, lg_dark(),
        img::rgb(90, 90, 94), std::max(1.0f, radius * 0.02f), false);
    for (int h = 0; h < 360; h += 5) {
        const float a = static_cast<float>(h) * kPi / 180.0f;
        const float len = radius * (h % 30 == 0 ? 0.16f : h % 10 == 0 ? 0.11f
                                                                      : 0.07f);
        const float ro = radius * 0.94f, ri = ro - len;
        const float hw = std::max(0.5f, radius * (h % 10 == 0 ? 0.012f : 0.008f));
        const float sx = std::sin(a), sy = std::cos(a);
        lg_shape(
            sh, area,
            [=](float x, float y) {
                return img::sd_segment(x, y, cx + ri * sx, cy + ri * sy, cx + ro * sx, cy + ro * sy, hw);
            },
            lg_white(), lg_white(), 0.0f, false);
    }
    for (int h = 0; h < 360; h += 30) {
        std::string label = h % 90 == 0 ? std::string(1, "NESW"[h / 90]) : std::to_string(h / 10);
        if (hsi && h % 90 == 0 && h != 0) label = std::to_string(h / 10);
        const float a = static_cast<float>(h) * kPi / 180.0f;
        const float rl = radius * 0.62f;
        const float lx = cx + rl * std::sin(a), ly = cy + rl * std::cos(a);
        const int w = glyph_w * static_cast<int>(label.size());
        int s = static_cast<int>(std::lround(lx - 0.5f * static_cast<float>(w)));
        const int t0 = static_cast<int>(std::lround(ly - 0.5f * static_cast<float>(glyph_h)));
        for (char ch : label) {
            lg_glyph(sh, font, static_cast<unsigned char>(ch), s, t0, glyph_w, glyph_h, 1,
                     h == 0 ? img::rgb(250, 200, 60) : lg_white(), false);
            s += glyph_w;
        }
    }
    if (hsi) {
        // the HSI's inner ring
        lg_shape(
            sh, area, [=](float x, float y) { return img::sd_ring(x, y, cx, cy, radius * 0.42f, 0.6f); },
            img::rgb(150, 150, 155), img::rgb(150, 150, 155), 0.0f, false);
    }
}

// ---------------------------------------------------------------------------
// Handle pieces and autopilot faces
// ---------------------------------------------------------------------------

img::Rgba lg_lamp(int colour)
{
    switch (colour) {
    case 44: return img::rgb(70, 225, 95);
    case 45: return img::rgb(245, 80, 64);
    default: return img::rgb(240, 236, 220);
    }
}

// The short legend of a lamp or annunciator kind (of the audio panels'
// keys, of the key `state`): the words a pilot reads on that lamp, cut to
// the cell's width.
std::string lg_legend(int kind, int state, int width)
{
    // the audio panels' keys in the routine's order
    static const char* const audio[8] = {"COM1", "COM2", "NAV1", "NAV2", "ADF1", "ADF2", "DME", "MKR"};
    static const struct {
        int kind;
        const char* words;
    } legends[] = {
        {355, "CAUT"},
        {356, "AP OFF"},
        {357, "VAC"},
        {358, "VOLTS"},
        {359, "FUEL"},
        {360, "FUEL P"},
        {361, "OIL P"},
        {362, "OIL T"},
        {363, "INV"},
        {364, "GEN"},
        {365, "CHIP"},
        {366, "FIRE"},
        {367, "HYD"},
        {376, "ACCEPT"},
        {386, "IGN"},
        {339, "STALL"},
        {213, "M"},
        {214, "M"},
    };
    std::string s;
    for (const auto& l : legends)
        if (l.kind == kind) s = l.words;
    if ((kind == 211 || kind == 212) && state >= 0 && state < 8) s = audio[state];
    // the GPS page keys in the routine's order: a lit key keeps its word
    static const char* const pages[4] = {"APT", "VOR", "NDB", "FIX"};
    if ((kind == 232 || kind == 233) && state >= 0 && state < 4) s = pages[state];
    const size_t fit = static_cast<size_t>(width / 6);
    if (s.size() > fit) s.resize(fit);
    return s;
}

void lg_box(Sheet& sh, const LegacyRect& r, const img::Rgba& fill, const img::Rgba& rim, bool glow)
{
    const float cx = 0.5f * static_cast<float>(r.s1 + r.s2), cy = 0.5f * static_cast<float>(r.t1 + r.t2);
    const float hw = 0.5f * static_cast<float>(r.s2 - r.s1), hh = 0.5f * static_cast<float>(r.t2 - r.t1);
    const float round = std::min(2.0f, 0.3f * std::min(hw, hh));
    lg_shape(
        sh, r, [=](float x, float y) { return img::sd_box(x, y, cx, cy, hw, hh, round); }, fill, rim, 1.0f, glow);
}

// A toggle switch thrown up: nut and lever with a ball end, on the whole
// cell in the plate's colour, so that it hides the face's switch at rest
// (thrown down) under it.
void lg_switch(Sheet& sh, const LegacyRect& r)
{
    if (r.code != 337 && r.code != 397) lg_fill(sh, r, img::rgb(34, 34, 38), false);
    const float cx = 0.5f * static_cast<float>(r.s1 + r.s2), cy = 0.5f * static_cast<float>(r.t1 + r.t2);
    const float top = static_cast<float>(r.t2) - 3.5f;
    img::Sdf nut = [=](float x, float y) { return img::sd_circle(x, y, cx, cy, 7.0f); };
    img::Sdf lever = [=](float x, float y) { return img::sd_segment(x, y, cx, cy, cx, top, 2.5f); };
    img::Sdf ball = [=](float x, float y) { return img::sd_circle(x, y, cx, top, 3.2f); };
    lg_shape(sh, r, nut, img::rgb(90, 92, 96), img::rgb(30, 30, 32), 1.0f, false);
    lg_shape(sh, r, img::sdf_union(lever, ball), img::rgb(225, 225, 228), img::rgb(50, 50, 54), 1.0f, false);
}

// A knob with a white pointer, turned `deg` clockwise from straight up.
void lg_knob(Sheet& sh, const LegacyRect& r, float deg)
{
    const float cx = 0.5f * static_cast<float>(r.s1 + r.s2), cy = 0.5f * static_cast<float>(r.t1 + r.t2);
    const float rad = 0.5f * static_cast<float>(std::min(r.s2 - r.s1, r.t2 - r.t1)) - 0.6f;
    const float a = deg * kPi / 180.0f;
    lg_shape(
        sh, r, [=](float x, float y) { return img::sd_circle(x, y, cx, cy, rad); }, img::rgb(52, 52, 56),
        img::rgb(150, 150, 156), 1.0f, false);
    const float ex = cx + (rad - 1.5f) * std::sin(a), ey = cy + (rad - 1.5f) * std::cos(a);
    lg_shape(
        sh, r, [=](float x, float y) { return img::sd_segment(x, y, cx, cy, ex, ey, 1.0f); }, lg_white(),
        lg_white(), 0.0f, false);
}

// A trim wheel seen edge on, a drum turning about the piece's short axis:
// ribs across its long axis, one every 6 texels of its rim, shaded darker
// toward the edges; picture 1 has the ribs half a pitch on from picture 0,
// so the wheel is seen to turn while the routine alternates them.
void lg_wheel(Sheet& sh, const LegacyRect& r)
{
    const bool across = r.s2 - r.s1 > r.t2 - r.t1;
    const float half = 0.5f * static_cast<float>(across ? r.s2 - r.s1 : r.t2 - r.t1);
    const float mid = 0.5f * static_cast<float>(across ? r.s1 + r.s2 : r.t1 + r.t2);
    constexpr float pitch = 6.0f;
    const float shift = 0.5f * pitch * static_cast<float>(r.state % 2);
    for (int t = r.t1; t < r.t2; ++t)
        for (int s = r.s1; s < r.s2; ++s) {
            const float u = std::clamp((static_cast<float>(across ? s : t) + 0.5f - mid) / half, -1.0f, 1.0f);
            const float arc = half * std::asin(u) + shift;  // distance along the rim
            const float shade = 0.45f + 0.55f * std::sqrt(1.0f - u * u);
            const bool rib = std::fmod(arc + 100.0f * pitch, pitch) < 2.0f;
            const float v = rib ? 200.0f : 70.0f;
            const auto c = static_cast<unsigned char>(std::lround(v * shade));
            lg_put(sh, s, t, img::rgb(c, c, static_cast<unsigned char>(std::min(255, c + 4))), false);
        }
}

void lg_handle(Sheet& sh, Fonts& f, const LegacyRect& r)
{
    const int kind = r.code, w = r.s2 - r.s1, h = r.t2 - r.t1;
    const float cx = 0.5f * static_cast<float>(r.s1 + r.s2);
    if (kind == 176 || kind == 177) {
        // the bearing source's name above its identifier, on the plate
        const std::string name = r.state == 0 ? "ADF" : "NAV";
        lg_text(sh, f.small, name, cx, r.t2 - 8, 8, 1, lg_white(), false, 6);
        return;
    }
    if ((kind == 235 || kind == 236) && r.state >= 1 && r.state <= 4) {
        // the DME heads' legends beside their read-outs, lit as the digits:
        // each from the piece's left edge, which meets the read-out's end,
        // so that the piece's right part, which a head's mode switch may
        // overlap, stays clear; a legend that would not fit whole is cut at
        // a letter, never squeezed
        static const char* const units[4] = {"MHZ", "NM", "KT", "MIN"};
        std::string u = units[r.state - 1];
        while (!u.empty() && lg_legend_width(u) > w - 1) u.pop_back();
        lg_legend_word(sh, u, r.s1 + 1, r.t1 + (h - 5) / 2, lg_white(), true);
        return;
    }
    if (r.colour != 0) {
        // lamps, annunciators and lit read-out cells; the gear lamps' cells,
        // which the clutch light shares, white, tinted by the row's colour
        // as they are drawn
        lg_box(sh, r, lg_lamp(kind == 22 || kind == 23 ? 43 : r.colour), img::rgb(60, 58, 50), true);
        const std::string legend = lg_legend(kind, r.state, w - 2);
        if (!legend.empty() && h >= 9)
            lg_text(sh, f.small, legend, cx, (r.t1 + r.t2) / 2 - 4, 9, 1, img::rgb(40, 36, 30), true);
        return;
    }
    if (w == 30 && h == 30 && r.atlas == kNearest && (r.t1 == 0 || r.t1 == 44)) {
        lg_switch(sh, r);
        return;
    }
    if (w == 22 && h == 22 && r.t1 == 307) {
        // rotary selector: position p at 179 + 21 p points 45 degrees a step
        const float p = (cx - 179.0f) / 21.0f;
        lg_knob(sh, r, -135.0f + 45.0f * p);
        return;
    }
    if (r.atlas == kLinear && w >= 30) {
        // lever knobs by colour: throttle, propeller, mixture, the rest grey
        img::Rgba c = lg_grey();
        if (kind == 47 || kind == 48) c = img::rgb(40, 40, 42);
        if (kind == 49 || kind == 50) c = img::rgb(40, 80, 200);
        if (kind == 51 || kind == 52) c = img::rgb(200, 44, 40);
        if (kind == 58 || kind == 59 || kind == 458) c = img::rgb(228, 228, 230);
        lg_box(sh, r, c, img::rgb(200, 200, 205), false);
        return;
    }
    if ((kind >= 154 && kind <= 156) || kind == 240 || kind == 475 || kind == 34 || kind == 35) {
        lg_knob(sh, r, 30.0f * static_cast<float>(r.state));
        return;
    }
    if (kind == 91 || kind == 92 || kind == 93 || (kind >= 101 && kind <= 105)) {
        const float cy = 0.5f * static_cast<float>(r.t1 + r.t2);
        lg_shape(
            sh, r, [=](float x, float y) { return img::sd_circle(x, y, cx, cy, 6.5f); }, img::rgb(20, 20, 22),
            img::rgb(90, 90, 96), 1.0f, false);
        return;
    }
    if (kind == 131 || kind == 132 || (kind >= 480 && kind <= 483)) {
        // flags: FROM (piece 0) and TO (piece 1) white; the glide-slope and
        // NAV flags red and white
        if (r.state <= 1) {
            lg_box(sh, r, lg_white(), img::rgb(60, 60, 60), false);
            lg_text(sh, f.small, r.state == 0 ? "FR" : "TO", cx, r.t1 + 1, 9, 1, img::rgb(20, 20, 20), false);
        } else {
            for (int t = r.t1; t < r.t2; ++t)
                for (int s = r.s1; s < r.s2; ++s)
                    lg_put(sh, s, t, ((s + t) / 3) % 2 ? img::rgb(230, 40, 40) : lg_white(), false);
        }
        return;
    }
    if (kind == 66 || kind == 68 || kind == 70 || kind == 72) {
        lg_wheel(sh, r);
        return;
    }
    if (kind == 19) {
        // the parking brake set: its handle pulled, red, over the whole
        // piece, so that the face's released handle under it does not show
        lg_fill(sh, r, img::rgb(34, 34, 38), false);
        lg_box(sh, r, img::rgb(190, 40, 36), img::rgb(235, 200, 196), false);
        lg_text(sh, f.small, "SET", cx, (r.t1 + r.t2) / 2 - 4, 9, 1, lg_white(), false);
        return;
    }
    if (kind >= 65 && kind <= 73) {
        // trim and flap markers: a white pointer
        lg_fill(sh, r, lg_white(), false);
        return;
    }
    // everything else: a grey plate with a light frame
    lg_box(sh, r, lg_grey(), img::rgb(205, 205, 210), false);
}

void lg_ap(Sheet& sh, Fonts& f, const LegacyRect& r)
{
    static const char* legends[16] = {"YD", "AP", "HDG", "NAV", "APR", "REV", "ALT", "VS",
                                      "SPD", "FD", "ATT", "FLC", "UP", "DN", "TRM", "CWS"};
    const int column = r.code, j = r.state / 10, state = r.state % 10;
    const bool lit = r.colour != 0;
    lg_box(sh, r, lit ? lg_lamp(r.colour) : img::rgb(70, 72, 76), lit ? img::rgb(60, 58, 50) : img::rgb(190, 190, 195),
           lit);
    if (j == 0 && state == 0) {
        std::string s = legends[(column + 1) & 15];
        lg_text(sh, f.small, s, 0.5f * static_cast<float>(r.s1 + r.s2), (r.t1 + r.t2) / 2 - 4, 9, 1, lg_white(), false);
    }
}

// ---------------------------------------------------------------------------
// Pieces the instrument routines cut directly
// ---------------------------------------------------------------------------

void lg_pitch(Sheet& sh, const LegacyRect& r, float per_deg)
{
    const float c = 0.5f * static_cast<float>(r.t1 + r.t2), cx = 0.5f * static_cast<float>(r.s1 + r.s2);
    for (int t = r.t1; t < r.t2; ++t)
        for (int s = r.s1; s < r.s2; ++s)
            lg_put(sh, s, t, static_cast<float>(t) + 0.5f >= c ? img::rgb(70, 140, 215) : img::rgb(140, 92, 44), false);
    for (int deg = -90; deg <= 90; deg += 5) {
        const int t = static_cast<int>(std::lround(c + per_deg * static_cast<float>(deg)));
        if (t < r.t1 || t >= r.t2) continue;
        const int half = deg == 0 ? (r.s2 - r.s1) / 2 : deg % 10 == 0 ? 14
                                                                      : 7;
        if (deg % 10 != 0 && per_deg < 1.0f) continue;
        for (int s = static_cast<int>(cx) - half; s < static_cast<int>(cx) + half; ++s) lg_put(sh, s, t, lg_white(), false);
    }
}

void lg_roll(Sheet& sh, const LegacyRect& r)
{
    const float cx = 0.5f * static_cast<float>(r.s1 + r.s2), cy = 0.5f * static_cast<float>(r.t1 + r.t2);
    lg_shape(
        sh, r, [=](float x, float y) { return img::sd_ring(x, y, cx, cy, 57.5f, 5.5f); }, lg_dark(), lg_dark(),
        0.0f, false);
    for (int deg : {-60, -45, -30, -20, -10, 0, 10, 20, 30, 45, 60}) {
        const float a = static_cast<float>(deg) * kPi / 180.0f;
        const float ro = 62.5f, ri = deg % 30 == 0 ? 53.0f : 56.0f;
        lg_shape(
            sh, r,
            [=](float x, float y) {
                return img::sd_segment(x, y, cx + ri * std::sin(a), cy + ri * std::cos(a), cx + ro * std::sin(a),
                                       cy + ro * std::cos(a), 0.9f);
            },
            lg_white(), lg_white(), 0.0f, false);
    }
}

void lg_cover(Sheet& sh, const LegacyRect& r, float hole)
{
    const float cx = 0.5f * static_cast<float>(r.s1 + r.s2), cy = 0.5f * static_cast<float>(r.t1 + r.t2);
    img::Sdf plate = [=](float x, float y) {
        return img::sd_box(x, y, cx, cy, 0.5f * static_cast<float>(r.s2 - r.s1), 0.5f * static_cast<float>(r.t2 - r.t1), 0);
    };
    img::Sdf hole_sdf = [=](float x, float y) { return img::sd_circle(x, y, cx, cy, hole); };
    lg_shape(sh, r, img::sdf_subtract(plate, hole_sdf), img::rgb(46, 46, 50), img::rgb(46, 46, 50), 0.0f, false);
    // the fixed roll pointer at the top of the hole
    lg_shape(
        sh, r,
        [=](float x, float y) {
            return img::sd_polygon(x, y, {cx - 4.0f, cy + hole + 0.5f, cx + 4.0f, cy + hole + 0.5f, cx, cy + hole - 7.0f});
        },
        img::rgb(250, 200, 60), img::rgb(250, 200, 60), 0.0f, false);
}

void lg_piece(Sheet& sh, Fonts& f, const LegacyRect& r)
{
    const float cx = 0.5f * static_cast<float>(r.s1 + r.s2), cy = 0.5f * static_cast<float>(r.t1 + r.t2);
    const bool glass = r.colour == 43;
    switch (r.code) {
    case kDrumMinus:
        lg_fill(sh, r, img::rgb(28, 28, 30), false);
        for (int s = r.s1; s < r.s2; ++s) lg_put(sh, s, (r.t1 + r.t2) / 2, lg_white(), false);
        return;
    case kPitchGlass: lg_pitch(sh, r, OLD_AH_GLASS_PITCH_K); return;
    case kPitchMech: lg_pitch(sh, r, OLD_AH_MECH_PITCH_K); return;
    case kRollGlass:
    case kRollMech: lg_roll(sh, r); return;
    case kCoverGlass: lg_cover(sh, r, 58.0f); return;
    case kCoverMech: lg_cover(sh, r, 66.0f); return;
    case kFdBars: {
        // the command bars: a V opening downward
        const float top = static_cast<float>(r.t2) - 2.0f, low = static_cast<float>(r.t1) + 2.0f;
        const float hw = 0.5f * static_cast<float>(r.s2 - r.s1) - 2.0f;
        img::Sdf v = img::sdf_union(
            [=](float x, float y) { return img::sd_segment(x, y, cx, top, cx - hw, low, 1.8f); },
            [=](float x, float y) { return img::sd_segment(x, y, cx, top, cx + hw, low, 1.8f); });
        lg_shape(sh, r, v, img::rgb(236, 84, 210), img::rgb(90, 20, 80), 0.8f, glass);
        return;
    }
    case kFdScPlane:
    case kFdPlane: {
        const float hw = 0.5f * static_cast<float>(r.s2 - r.s1) - 1.5f;
        const float wing_t = static_cast<float>(r.t2) - 4.0f;
        img::Sdf wings = img::sdf_union(
            [=](float x, float y) { return img::sd_segment(x, y, cx - hw, wing_t, cx - 8.0f, wing_t, 1.6f); },
            [=](float x, float y) { return img::sd_segment(x, y, cx + 8.0f, wing_t, cx + hw, wing_t, 1.6f); });
        img::Sdf dot = [=](float x, float y) { return img::sd_circle(x, y, cx, wing_t, 2.2f); };
        lg_shape(sh, r, img::sdf_union(wings, dot), img::rgb(250, 196, 40), img::rgb(60, 40, 0), 0.8f, glass);
        return;
    }
    case kTic:
    case kBar: lg_fill(sh, r, lg_white(), r.code == kBar); return;
    case kAsiLabel: {
        // the unit on a plate narrower than the quad the routine draws it
        // in: a numeral the face lays beside the quad keeps a clear gap
        LegacyRect plate = r;
        plate.s1 = r.s1 + 2;
        plate.s2 = r.s2 - 2;
        lg_fill(sh, plate, lg_dark(), false);
        lg_text(sh, f.cell, "KTS", cx, r.t1, 8, 0, lg_white(), false, 5);
        return;
    }
    case kReply:
        lg_shape(
            sh, r, [=](float x, float y) { return img::sd_circle(x, y, cx, cy, 4.0f); }, img::rgb(250, 190, 40),
            img::rgb(120, 80, 10), 0.8f, true);
        return;
    case kNdb:
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * kPi / 4.0f;
            const float dx = cx + 5.0f * std::cos(a), dy = cy + 5.0f * std::sin(a);
            lg_shape(
                sh, r, [=](float x, float y) { return img::sd_circle(x, y, dx, dy, 1.0f); }, lg_white(), lg_white(),
                0.0f, true);
        }
        lg_shape(
            sh, r, [=](float x, float y) { return img::sd_circle(x, y, cx, cy, 1.6f); }, lg_white(), lg_white(),
            0.0f, true);
        return;
    case kVor: {
        std::vector<float> hex;
        for (int k = 0; k < 6; ++k) {
            const float a = static_cast<float>(k) * kPi / 3.0f;
            hex.push_back(cx + 6.0f * std::cos(a));
            hex.push_back(cy + 6.0f * std::sin(a));
        }
        lg_shape(
            sh, r, [=](float x, float y) { return std::fabs(img::sd_polygon(x, y, hex)) - 0.7f; }, lg_white(),
            lg_white(), 0.0f, true);
        return;
    }
    case kFix:
        lg_shape(
            sh, r,
            [=](float x, float y) {
                return std::fabs(img::sd_polygon(x, y, {cx - 6.0f, cy - 5.0f, cx + 6.0f, cy - 5.0f, cx, cy + 6.0f})) -
                       0.7f;
            },
            lg_white(), lg_white(), 0.0f, true);
        return;
    case kAirport:
        lg_shape(
            sh, r,
            [=](float x, float y) {
                return std::min(img::sd_ring(x, y, cx, cy, 5.5f, 0.8f),
                                img::sd_segment(x, y, cx - 4.0f, cy - 4.0f, cx + 4.0f, cy + 4.0f, 0.9f));
            },
            lg_white(), lg_white(), 0.0f, true);
        return;
    case kShip:
        lg_shape(
            sh, r,
            [=](float x, float y) {
                return img::sd_polygon(x, y, {cx - 2.5f, cy - 6.0f, cx + 2.5f, cy - 6.0f, cx + 2.5f, cy + 3.0f, cx, cy + 6.5f, cx - 2.5f, cy + 3.0f});
            },
            lg_white(), img::rgb(90, 90, 96), 0.8f, true);
        return;
    default: return;
    }
}

// ---------------------------------------------------------------------------
// Whole pictures
// ---------------------------------------------------------------------------

// The key colour where nothing is drawn; a drawn texel never writes it.
void lg_finish(const Sheet& sh, bool lit, img::Canvas* out)
{
    const int n = sh.cv.w();
    for (int t = 0; t < n; ++t)
        for (int s = 0; s < n; ++s) {
            img::Rgba c = sh.cv.at(s, t);
            if (c.a < 0.5f) {
                out->at(s, t) = img::rgb(255, 0, 255);
                continue;
            }
            if (lit && !sh.glow[static_cast<size_t>(t) * n + s]) {
                // lit by the panel flood from within: warm and dimmer
                c = {c.r * 0.62f, c.g * 0.5f, c.b * 0.34f, 1.0f};
            }
            c.a = 1.0f;
            if (img::to_byte(c.r) == 255 && img::to_byte(c.g) == 0 && img::to_byte(c.b) == 255) c.b = 250.0f / 255.0f;
            out->at(s, t) = c;
        }
}

bool lg_write_atlas(const std::string& dir, int atlas, Fonts& f)
{
    Sheet sh(kN);
    for (const LegacyRect& r : legacy_rects()) {
        if (r.atlas != atlas) continue;
        sh.clip_s1 = std::max(0, r.s1);
        sh.clip_t1 = std::max(0, r.t1);
        sh.clip_s2 = std::min(kN, r.s2);
        sh.clip_t2 = std::min(kN, r.t2);
        switch (r.what) {
        case LegacyWhat::glyph: lg_cell(sh, f, r); break;
        case LegacyWhat::big_glyph: break;
        case LegacyWhat::needle: lg_needle(sh, r); break;
        case LegacyWhat::tape: lg_tape(sh, f, r); break;
        case LegacyWhat::handle: lg_handle(sh, f, r); break;
        case LegacyWhat::ap_face: lg_ap(sh, f, r); break;
        case LegacyWhat::card:
            lg_rose(sh, f.small, 0.5f * static_cast<float>(r.s1 + r.s2), 0.5f * static_cast<float>(r.t1 + r.t2),
                    0.5f * static_cast<float>(r.s2 - r.s1) - 0.5f, 6, 9, false, r.s1, r.t1, r.s2, r.t2);
            break;
        case LegacyWhat::piece: lg_piece(sh, f, r); break;
        }
    }
    img::Canvas day(kN, kN), lit(kN, kN);
    lg_finish(sh, false, &day);
    lg_finish(sh, true, &lit);
    const int k = atlas == kNearest ? 0 : 2;
    return img::write_bmp(dir + "/" + kLegacyFiles[k], day) && img::write_bmp(dir + "/" + kLegacyFiles[k + 1], lit);
}

// Brightness is opacity: the attitude indicator's shadow, darkest at its
// rim, and the compass window's glass glint; black is clear.
bool lg_write_blend(const std::string& dir)
{
    img::Canvas cv(kN, kN);
    cv.fill(img::rgb(0, 0, 0));
    const float n = static_cast<float>(kN);
    const old_blend_rect& sh = old_blend_ah_shadow;
    for (int t = static_cast<int>(sh.t1 * n); t < static_cast<int>(sh.t2 * n); ++t)
        for (int s = static_cast<int>(sh.s1 * n); s < static_cast<int>(sh.s2 * n); ++s) {
            const float dx = (static_cast<float>(s) + 0.5f) / n - 0.5f, dy = (static_cast<float>(t) + 0.5f) / n - 0.5f;
            const float r = 2.0f * std::sqrt(dx * dx + dy * dy);
            const float v = 0.08f + 0.72f * img::smoothstep(0.55f, 1.0f, r);
            cv.at(s, t) = img::rgb(0, 0, 0);
            cv.at(s, t).r = cv.at(s, t).g = cv.at(s, t).b = v;
        }
    const old_blend_rect& gl = old_blend_compass_glass;
    const float t_mid = 0.5f * (gl.t1 + gl.t2) * n, t_half = 0.5f * (gl.t2 - gl.t1) * n;
    for (int t = static_cast<int>(gl.t1 * n); t < static_cast<int>(gl.t2 * n); ++t)
        for (int s = static_cast<int>(gl.s1 * n); s < static_cast<int>(gl.s2 * n); ++s) {
            const float v = 0.1f + 0.3f * (1.0f - std::fabs(static_cast<float>(t) + 0.5f - t_mid) / t_half);
            cv.at(s, t) = img::rgb(0, 0, 0);
            cv.at(s, t).r = cv.at(s, t).g = cv.at(s, t).b = v;
        }
    return img::write_bmp(dir + "/" + kLegacyFiles[4], cv);
}

bool lg_write_rose(const std::string& dir, int file, bool hsi, img::Font& font)
{
    const int n = kLegacyRoseSize;
    Sheet sh(n);
    const float c = 0.5f * static_cast<float>(n);
    lg_rose(sh, font, c, c, c - 2.0f, 10, 16, hsi, 0, 0, n, n);
    img::Canvas out(n, n);
    lg_finish(sh, false, &out);
    return img::write_bmp(dir + "/" + kLegacyFiles[file], out);
}

}  // namespace

bool write_legacy(const std::string& out, const std::string& font_dir)
{
    Fonts f;
    if (!f.cell.open(font_dir + "/DejaVuSansMono-Bold.ttf", 10) || !f.small.open(font_dir + "/DejaVuSansMono.ttf", 9) ||
        !f.rose.open(font_dir + "/DejaVuSansMono-Bold.ttf", 16)) {
        std::fprintf(stderr, "make_instruments: DejaVu Sans Mono not found in %s\n", font_dir.c_str());
        return false;
    }
    const std::string dir = out + "/" + kLegacyFolder;
    bool ok = img::make_dirs(dir) && lg_write_atlas(dir, kNearest, f) && lg_write_atlas(dir, kLinear, f) &&
              lg_write_blend(dir) && lg_write_rose(dir, 5, false, f.rose) && lg_write_rose(dir, 6, true, f.rose);
    // the legacy-panel twin and its variants carry their own copies of the
    // nearest atlas
    for (const char* copy : kLegacyTwinAtlases) {
        const std::string twin = out + "/" + copy;
        std::error_code ec;
        ok = ok && img::make_dirs(twin.substr(0, twin.find_last_of('/'))) &&
             std::filesystem::copy_file(dir + "/" + kLegacyFiles[0], twin,
                                        std::filesystem::copy_options::overwrite_existing, ec);
    }
    if (!ok) std::fprintf(stderr, "make_instruments: cannot write the legacy panel pictures in %s\n", dir.c_str());
    return ok;
}

}  // namespace ins
