// The generated art of every instrument code: each code's face at its
// path, readable at a size the panel can use; the glass, head-up, orbiter
// and map layers cut into the frames and cells their routines use; the map
// atlases' cells; and the glyphs of the text and digit strips read by an
// outside reader and standing out from the screen they are drawn on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "platform/gl/gl.h"
#include "platform/hl_inscut.h"
#include "platform/platform.h"
#include "records/rec_render.h"
#include "tests/tools/instrument_files.h"
#include "tests/tools/png_picture.h"

namespace instruments_glass_test {

namespace fs = std::filesystem;

namespace {

// ---- every code ---------------------------------------------------------------

TEST(EveryInstrument, AllCodesHaveTheirFaceAndLayersReadAtUsableSizes)
{
    int faces = 0, layers = 0;
    for (int code = 0; code < INS_PATHS; ++code) {
        const std::string face = file_of(ins_path[code]);
        ASSERT_TRUE(fs::exists(face)) << code << " " << face;
        std::vector<std::string> files = {face};
        for (int k = 1; k <= 4; ++k)
            if (fs::exists(layer_of(code, k))) files.push_back(layer_of(code, k));
        for (const std::string& f : files) {
            Picture p = must_read(f);
            ASSERT_GT(p.w, 0) << f;
            EXPECT_LE(p.w, 1024) << f;
            EXPECT_LE(p.h, 1024) << f;
            program_reads(f, p.w, p.h);
        }
        faces++;
        layers += static_cast<int>(files.size()) - 1;
    }
    EXPECT_EQ(faces, INS_PATHS);
    EXPECT_GT(layers, 250);
}

// ---- frames and cells ---------------------------------------------------------

// Opaque texels in a rectangle of u from u0 to u1 and v from v0 to v1
// (texels; v counted from the bottom, as the loader gives it t).
int ink(const Picture& p, int u0, int u1, int v0, int v1)
{
    int n = 0;
    for (int t = v0; t < v1; ++t)
        for (int s = u0; s < u1; ++s) n += p.alpha(s, t) > 128;
    return n;
}


constexpr int kText = INS_CUT_TEXT, kDigits = INS_CUT_DIGITS;

// A text or digit strip: its cells in the top layers (3 and 4); a layer 1
// or 2 of as many frames (an audio panel's sixteen keys) is pictures.
bool strip_of_cells(const ins_cut_struct& c) { return c.layer >= 3 && (c.frames == kText || c.frames == kDigits); }

TEST(GlassArt, LayersSplitIntoTheFramesAndCellsTheRoutinesCut)
{
    // every layer of the routines' table, whichever panel carries it
    for (const ins_cut_struct& c : ins_cuts) {
        if (c.layer == 0) continue;  // a face alone
        const std::string l = layer_of(c.code, c.layer);
        ASSERT_TRUE(fs::exists(l)) << c.code << " layer " << c.layer;
        const Picture p = must_read(l);
        EXPECT_EQ(p.w % c.frames, 0) << l << " is " << p.w << " wide for " << c.frames << " frames";
        EXPECT_EQ(p.h % c.rows, 0) << l << " is " << p.h << " high for " << c.rows << " rows";
        if (c.fw > 0) {
            EXPECT_EQ(p.w, c.frames * c.fw) << l;
        }
        if (c.fh > 0) {
            EXPECT_EQ(p.h, c.rows * c.fh) << l;
        }
        if (c.frames == kText) {
            EXPECT_EQ(p.w, 53 * 6) << l;
        }
        // a strip of 32 frames keeps within 32 texels a frame, the ladder's 25 within 40
        if (c.frames == 32) {
            EXPECT_LE(p.w / 32, 32) << l;
        }
        if (c.frames == 25) {
            EXPECT_LE(p.w / 25, 40) << l;
        }
        // every frame holds something to draw
        for (int f = 0; f < c.frames && !strip_of_cells(c); ++f) {
            int ink = 0;
            const int fw = p.w / c.frames;
            for (int t = 0; t < p.h; ++t)
                for (int s = f * fw; s < (f + 1) * fw; ++s) ink += p.alpha(s, t) > 128;
            EXPECT_GT(ink, 0) << l << " frame " << f << " of " << c.frames;
        }
    }
    // the primary flight display's soft-key highlight reads the symbol
    // strip as 16 frames
    const Picture keys = must_read(layer_of(611, 2));
    EXPECT_EQ(keys.w % 16, 0);
    EXPECT_GT(ink(keys, keys.w * 15 / 16, keys.w, 0, keys.h), 0) << "the highlight";
}

// ---- symbol frames --------------------------------------------------------------------

// The ink of one frame of a strip, texels from the frame's centre (y up).
struct FrameInk {
    std::vector<std::pair<float, float>> xy;
    bool has(float x0, float x1, float y0, float y1) const
    {
        for (const auto& [x, y] : xy)
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1) return true;
        return false;
    }
    float r_min() const
    {
        float r = 1e9f;
        for (const auto& [x, y] : xy) r = std::min(r, std::hypot(x, y));
        return r;
    }
    float r_max() const
    {
        float r = 0;
        for (const auto& [x, y] : xy) r = std::max(r, std::hypot(x, y));
        return r;
    }
    float x_max() const
    {
        float m = 0;
        for (const auto& [x, y] : xy) m = std::max(m, std::fabs(x));
        return m;
    }
    float y_lo() const
    {
        float m = 1e9f;
        for (const auto& [x, y] : xy) m = std::min(m, y);
        return m;
    }
    float y_hi() const
    {
        float m = -1e9f;
        for (const auto& [x, y] : xy) m = std::max(m, y);
        return m;
    }
    // Ink at the mirror image across the vertical axis, as a share.
    double mirrored(const Picture& p, int f, int frames) const
    {
        const int fw = p.w / frames;
        int hit = 0;
        for (const auto& [x, y] : xy) {
            const int s = f * fw + static_cast<int>(std::floor(0.5f * fw - x)), t = static_cast<int>(std::floor(0.5f * p.h + y));
            hit += s >= f * fw && s < (f + 1) * fw && t >= 0 && t < p.h && p.alpha(s, t) > 128;
        }
        return xy.empty() ? 0 : static_cast<double>(hit) / xy.size();
    }
};

FrameInk frame_ink(const Picture& p, int f, int frames)
{
    FrameInk k;
    const int fw = p.w / frames;
    for (int t = 0; t < p.h; ++t)
        for (int s = f * fw; s < (f + 1) * fw; ++s)
            if (p.alpha(s, t) > 128) k.xy.push_back({s - f * fw + 0.5f - 0.5f * fw, t + 0.5f - 0.5f * p.h});
    return k;
}

// Two frames differ in at least `n` texels of ink.
int frames_differ(const Picture& p, int a, int b, int frames)
{
    const int fw = p.w / frames;
    int n = 0;
    for (int t = 0; t < p.h; ++t)
        for (int s = 0; s < fw; ++s) n += (p.alpha(a * fw + s, t) > 128) != (p.alpha(b * fw + s, t) > 128);
    return n;
}

// The primary flight display's symbols, each the shape its routine places:
// bank marks on the bank scale's radius, the aircraft symbol level and
// even, deviation dots 11.5 units a dot, the vertical-speed needle's ink
// inside the screen (its pivot 33 units beyond the screen's edge, the
// bezel's border 5 more) at every angle it reaches, rose and arc marks on
// their radii beyond the labels (30 and 50 units), pointers along their
// turn, bugs at the rim, the boxes open round their read-outs.
TEST(GlassArt, PrimaryDisplaySymbolsAreTheOnesTheirRoutinesName)
{
    const Picture p = must_read(layer_of(611, 2));
    constexpr int n = 32;
    std::vector<FrameInk> k;
    for (int f = 0; f < n; ++f) k.push_back(frame_ink(p, f, n));
    // every symbol its own drawing
    for (int a = 0; a < 30; ++a)
        for (int b = a + 1; b < 30; ++b) EXPECT_GT(frames_differ(p, a, b, n), 4) << "frames " << a << " and " << b;
    // bank marks: upright ticks on one radius, longer at 30 and 60, the 0 and 45 a triangle
    for (int f : {0, 1, 2}) {
        EXPECT_GE(k[f].r_min(), 44.0f) << f;
        EXPECT_LE(k[f].x_max(), 5.0f) << f;
    }
    EXPECT_GT(k[1].y_hi() - k[1].y_lo(), k[0].y_hi() - k[0].y_lo());
    EXPECT_GT(k[2].x_max(), k[1].x_max());
    // the aircraft symbol: level wings either side, even
    EXPECT_GT(k[3].x_max(), 10.0f);
    EXPECT_LT(k[3].y_hi() - k[3].y_lo(), k[3].x_max());
    EXPECT_GT(k[3].mirrored(p, 3, n), 0.9);
    // the deviation scale: dots a dot (11.5 units) apart above and below the middle
    for (int f : {5, 16})
        for (float d : {-23.0f, -11.5f, 11.5f, 23.0f}) EXPECT_TRUE(k[f].has(-3, 3, d - 3, d + 3)) << f << " dot " << d;
    EXPECT_FALSE(k[16].has(-3, 3, -5, 5)) << "no dot in the middle";
    // the deviation pointer: a diamond at the middle
    EXPECT_TRUE(k[6].has(-1, 1, -1, 1));
    EXPECT_LE(k[6].r_max(), 7.0f);
    // the vertical-speed needle: along its turn, inside the screen at 35.28
    // degrees either side of the pivot's level (190 units out, the screen's
    // glass to 152)
    EXPECT_LE(k[8].x_max(), 2.0f);
    EXPECT_GE(k[8].y_lo() * std::cos(35.28f * static_cast<float>(M_PI) / 180.0f), 190.0f - 152.0f);
    EXPECT_GT(k[8].y_hi() - k[8].y_lo(), 10.0f) << "long enough to read";
    EXPECT_GE(k[9].r_min(), 40.0f);
    EXPECT_GT(k[10].xy.size(), k[9].xy.size()) << "the held bug filled";
    // the wind arrow through the middle, its head up
    EXPECT_TRUE(k[11].has(-1, 1, -1, 1));
    // rose marks beyond the rose's labels (radius 30), arc marks beyond the arc's (50)
    for (int f : {12, 13}) {
        EXPECT_GE(k[f].r_min(), 36.0f) << f;
        EXPECT_LE(k[f].r_max(), 50.0f) << f;
    }
    for (int f : {14, 15}) {
        EXPECT_GE(k[f].r_min(), 56.0f) << f;
        EXPECT_LE(k[f].r_max(), 70.0f) << f;
    }
    EXPECT_GT(k[13].xy.size(), k[12].xy.size()) << "the 10-degree mark the longer";
    // the TO/FROM flag ahead of the middle, the course pointer through it
    // with its head ahead, the deviation bar within the dots, the bearing
    // pointer across the rose
    EXPECT_GT(k[17].y_lo(), 10.0f);
    EXPECT_GT(k[18].y_hi(), 35.0f);
    EXPECT_LT(k[18].y_lo(), -35.0f);
    EXPECT_FALSE(k[18].has(-3, 3, -20, 20)) << "the bar's room";
    EXPECT_LE(k[19].x_max(), 2.0f);
    EXPECT_NEAR(k[19].y_hi(), 24.0f, 2.0f);
    EXPECT_GT(k[20].y_hi(), 35.0f);
    EXPECT_LT(k[20].y_lo(), -35.0f);
    // track pointer and heading bugs at the rim, the held ones filled
    EXPECT_GE(k[21].r_min(), 36.0f);
    for (int f : {22, 23}) EXPECT_GE(k[f].r_min(), 44.0f) << f;
    for (int f : {27, 28}) EXPECT_GE(k[f].r_min(), 62.0f) << f;
    EXPECT_GT(k[23].xy.size(), k[22].xy.size());
    EXPECT_GT(k[28].xy.size(), k[27].xy.size());
    // the aircraft at the compass centre
    EXPECT_TRUE(k[24].has(-1, 1, -1, 1));
    EXPECT_LE(k[24].r_max(), 14.0f);
    // the boxes open round their read-outs (turned a quarter into place)
    for (int f : {25, 26}) {
        EXPECT_FALSE(k[f].has(-4, 4, -12, 12)) << f;
        EXPECT_GT(k[f].y_hi(), 12.0f) << f;
    }
    // the soft-key highlight as the 16th of 16
    const Picture& q = p;
    EXPECT_GT(ink(q, q.w * 15 / 16, q.w, 0, q.h), 0);
}

// The head-up display's symbols: the boresight and the flight-path markers
// open at their middle, the markers round, the localizer cue tall and the
// glideslope cue wide, the bank pointer and slip on the bank scale's radius
// of the fixed picture, the failure picture the largest; and the ladder's
// lines of ten degrees numbered at both ends, each line its own number.
TEST(GlassArt, HeadUpSymbolsAndLadderNumbers)
{
    const Picture p = must_read(layer_of(554, 2));
    constexpr int n = 9;
    std::vector<FrameInk> k;
    for (int f = 0; f < n; ++f) k.push_back(frame_ink(p, f, n));
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) EXPECT_GT(frames_differ(p, a, b, n), 10) << a << " " << b;
    // drawn a quarter back (their routine turns them by 90): the screen's
    // horizontal is the frame's vertical
    EXPECT_GT(k[0].y_hi() - k[0].y_lo(), 2 * k[0].x_max()) << "the boresight's wings";
    for (int f : {1, 2}) {
        EXPECT_FALSE(k[f].has(-1.5f, 1.5f, -1.5f, 1.5f) && f == 1) << "the marker's ring is open";
        EXPECT_TRUE(k[f].has(-6, -4, -1, 1) || k[f].has(4, 6, -1, 1)) << f << ": the ring";
    }
    EXPECT_GT(k[3].y_hi() - k[3].y_lo(), 2 * k[3].x_max()) << "the localizer cue stands tall (drawn upright)";
    EXPECT_GT(k[4].y_hi() - k[4].y_lo(), 2 * k[4].x_max()) << "the glideslope cue lies wide (turned a quarter)";
    const Picture w = must_read(layer_of(554, 3));
    int scale_top = 0;
    for (int t = 0; t < w.h; ++t)
        if (w.alpha(w.w / 2, t) > 128) scale_top = std::max(scale_top, t);
    const float scale_r = scale_top + 0.5f - 0.5f * w.h;
    EXPECT_GT(scale_r, 30.0f) << "the bank scale's zero mark above the pivot";
    EXPECT_NEAR(k[5].y_hi(), scale_r - 8.0f, 8.0f) << "the bank pointer under it";
    EXPECT_LT(k[6].y_hi(), k[5].y_lo()) << "the slip under the pointer";
    EXPECT_GT(k[8].xy.size(), 3 * k[5].xy.size()) << "the failure picture";

    // ladder: frame f the line of 60 - 5f degrees; its number beyond both ends
    const Picture l = must_read(layer_of(554, 1));
    const int fw = l.w / 25;
    auto ends = [&](int f, int* near, int* far) {
        *near = *far = 0;
        for (int t = 0; t < l.h; ++t)
            for (int s = f * fw; s < (f + 1) * fw; ++s) {
                if (l.alpha(s, t) <= 128) continue;
                const float y = std::fabs(t + 0.5f - 0.5f * l.h);
                (y > 0.38f * l.h ? *far : *near)++;
            }
    };
    for (int f = 0; f < 25; ++f) {
        const int pitch = 60 - 5 * f;
        int near = 0, far = 0;
        ends(f, &near, &far);
        if (pitch != 0 && pitch % 10 == 0) {
            EXPECT_GT(far, 20) << pitch << " degrees: numbered";
        } else if (pitch != 0) {
            EXPECT_EQ(far, 0) << pitch << " degrees: no number";
        }
    }
    // the numbers differ line by line: 10 against 20, 20 against 30
    for (int a : {10, 8})
        EXPECT_GT(frames_differ(l, a, a - 2, 25), 10) << 60 - 5 * a << " and " << 60 - 5 * (a - 2);

    // the round HSI's card is open over the scene, and the read-outs' digits
    // and drums are the display's green (its lit colour is a grey)
    const Picture card = must_read(layer_of(557, 1));
    EXPECT_EQ(ink(card, card.w / 2 - 20, card.w / 2 + 20, card.h / 2 - 20, card.h / 2 + 20), 0);
    for (const auto& [code, layer] : std::vector<std::pair<int, int>>{{554, 4}, {562, 4}, {564, 4}, {566, 4}, {555, 1}}) {
        const Picture d = must_read(layer_of(code, layer));
        int ink_n = 0, green = 0;
        for (int t = 0; t < d.h; ++t)
            for (int s = 0; s < d.w; ++s) {
                const uint8_t* c = d.at(s, t);
                if (c[3] < 200) continue;
                ink_n++;
                green += c[1] > c[0] + 60 && c[1] > c[2] + 60;
            }
        EXPECT_GT(ink_n, 0) << code;
        EXPECT_EQ(green, ink_n) << code << " layer " << layer;
    }
}

// The VOR indicators' course cards lie over their needles and flags: open
// inside the ring of their numbers.
TEST(GlassArt, VorCardsAreOpenOverTheirNeedles)
{
    for (int code : {131, 132}) {
        const Picture c = must_read(layer_of(code, 1));
        int inside = 0, rim = 0;
        for (int t = 0; t < c.h; ++t)
            for (int s = 0; s < c.w; ++s) {
                const float r = std::hypot(s + 0.5f - 0.5f * c.w, t + 0.5f - 0.5f * c.h);
                if (c.alpha(s, t) <= 128) continue;
                (r < 0.5f * c.w - 28 ? inside : rim)++;
            }
        EXPECT_EQ(inside, 0) << code;
        EXPECT_GT(rim, 200) << code << ": the ring, its marks and numbers";
    }
}

// The primary flight display's text rows fit the spacing its routine sets
// its lines in: rows no higher than the 7 units between a source box's
// lines (and the 8 between TAS and GS); the wind's three digits from 35
// keep their ink short of the bar's cell at 50.
TEST(GlassArt, PrimaryDisplayTextFitsItsLines)
{
    const Picture t = must_read(layer_of(611, 4));
    EXPECT_LE(t.h / 6, 7);
    EXPECT_LE(3 * (t.w / 53) - 1, 50 - 35 + 2);
    // a glyph keeps within its cell: the blank column and row stay clear
    const int cw = t.w / 53, ch = t.h / 6;
    for (int row = 0; row < 6; ++row)
        for (int c = 1; c < 53; ++c) {
            int edge = 0;
            for (int y = 0; y < ch; ++y) edge += t.alpha(c * cw + cw - 1, row * ch + y) > 128;
            EXPECT_EQ(edge, 0) << "row " << row << " cell " << c;
        }
}

// ---- map atlases ------------------------------------------------------------------

TEST(GlassArt, MapAtlasesHoldEveryGlyphAndSymbolInItsCell)
{
    // the moving maps' layout, on every map of it: glyph g a quarter turn in
    // u 456 .. 462, v 4g .. 4g + 4; symbols in 16-texel cells at u 392 + 16k,
    // v 144 + 16r
    for (int code : {185, 186, 187, 192, 371, 372, 373, 612}) {
        const Picture a = must_read(layer_of(code, 3));
        ASSERT_EQ(a.w, 512) << code;
        ASSERT_EQ(a.h, 512) << code;
        EXPECT_EQ(ink(a, 456, 462, 0, 4), 0) << code << ": the blank glyph is clear";
        for (int g = 1; g <= 52; ++g) EXPECT_GT(ink(a, 456, 462, 4 * g, 4 * g + 4), 0) << code << " glyph " << g;
        const int cells[][2] = {{1, 8}, {0, 5}, {1, 6}, {3, 5}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 7}};
        for (const auto& c : cells)
            EXPECT_GT(ink(a, 392 + 16 * c[0], 408 + 16 * c[0], 144 + 16 * c[1], 160 + 16 * c[1]), 8)
                << code << " symbol cell " << c[0] << ", " << c[1];
        // nothing else in the atlas: a glyph or symbol drawn astray would show
        const int all = ink(a, 0, a.w, 0, a.h);
        int inside = ink(a, 456, 462, 0, 4 * 53);
        for (const auto& c : cells) inside += ink(a, 392 + 16 * c[0], 408 + 16 * c[0], 144 + 16 * c[1], 160 + 16 * c[1]);
        EXPECT_EQ(all, inside) << code;
    }
    // the supplement map's strip: glyph g upright in u 4g .. 4g + 4 over the
    // lower 0.375 of the height; symbol cell c at u 212 + 12c, 24 texels of a
    // total height the texture's
    const Picture s = must_read(layer_of(331, 3));
    ASSERT_LE(s.h, 64);
    const int glyph_top = static_cast<int>(0.375 * s.h);
    for (int g = 1; g <= 52; ++g) EXPECT_GT(ink(s, 4 * g, 4 * g + 4, 0, glyph_top), 0) << "glyph " << g;
    EXPECT_EQ(ink(s, 0, 4, 0, s.h), 0) << "the blank glyph is clear";
    for (int c : {0, 2, 3, 4, 9}) EXPECT_GT(ink(s, 212 + 12 * c, 224 + 12 * c, 0, 24), 8) << "symbol cell " << c;
}

// ---- the altimeters' windows -----------------------------------------------------

// The digit altimeters' barometric counters (their routine's positions, the
// drums 4 columns of 12 texels, the mask 20 high) cover no numeral printed
// on the face, not even in part: 3 and 7 and their neighbours below are
// left out where a counter would cut into them.
TEST(GlassArt, AltimeterNumeralsKeepClearOfTheCounterWindows)
{
    struct Windows {
        int code;
        double x1, x2, y;
    };
    const Windows windows[] = {{97, -18, 19, -21}, {98, -20, 20, -23}, {99, -20, 19, -25}, {526, -15, 12, -15}};
    std::ifstream in(std::string(AVIORA_BUILD_DIR) + "/tools/instruments/face_labels.txt");
    ASSERT_TRUE(in.good());
    std::map<int, int> numerals;
    for (std::string line; std::getline(in, line);) {
        std::istringstream ss(line);
        int code;
        std::string text;
        double x, y, hw, hh;
        if (!(ss >> code >> text >> x >> y >> hw >> hh)) continue;
        for (const Windows& w : windows) {
            if (w.code != code) continue;
            numerals[code]++;
            for (double wx : {w.x1, w.x2})
                EXPECT_TRUE(std::fabs(x - wx) >= hw + 24 || std::fabs(y - w.y) >= hh + 10)
                    << code << " numeral " << text << " at (" << x << ", " << y << ") under the window at " << wx;
        }
    }
    // the upper half of the dial keeps its numerals
    for (const Windows& w : windows) EXPECT_GE(numerals[w.code], 5) << w.code;
}

// ---- the glyphs of the strips -------------------------------------------------------

// WCAG relative luminance of an sRGB colour.
double luminance(double r, double g, double b)
{
    auto lin = [](double v) {
        v /= 255;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// The glass the strips are drawn on.
constexpr double kScreen[3] = {8, 10, 12};

// A strip's row: the picture, the cell grid and the row.
struct StripRow {
    int code, layer, cells, rows, row;
};

std::vector<StripRow> strip_rows()
{
    std::vector<StripRow> out;
    for (const ins_cut_struct& c : ins_cuts)
        if (strip_of_cells(c))
            for (int r = 0; r < c.rows; ++r) out.push_back({c.code, c.layer, c.frames, c.rows, r});
    return out;
}

// Grey of a texel over the glass, as luminance-weighted 0 .. 255.
double over_glass(const Picture& p, int s, int t)
{
    const uint8_t* c = p.at(s, t);
    const double a = c[3] / 255.0;
    double rgb[3];
    for (int k = 0; k < 3; ++k) rgb[k] = a * c[k] + (1 - a) * kScreen[k];
    return 255.0 * std::pow(luminance(rgb[0], rgb[1], rgb[2]), 1 / 2.2);
}

// The cells `cells` of one strip row set side by side (a blank cell between
// groups of `group`), four times enlarged, dark type on light, with a
// margin, as a binary PGM.
bool write_line(const Picture& p, const StripRow& r, const std::vector<int>& cells, int group,
                const std::string& path)
{
    const int cw = p.w / r.cells, ch = p.h / r.rows, t0 = r.row * ch, k = 4, m = 16;
    std::vector<int> order;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i && group && i % group == 0) order.push_back(-1);
        order.push_back(cells[i]);
    }
    const int w = static_cast<int>(order.size()) * cw * k + 2 * m, h = ch * k + 2 * m;
    std::vector<uint8_t> g(static_cast<size_t>(w) * h, 255);
    auto grey = [&](int cell, double s, double t) {
        s = std::clamp(s, 0.0, cw - 1.0);
        t = std::clamp(t, 0.0, ch - 1.0);
        const int s0 = static_cast<int>(s), q0 = static_cast<int>(t);
        const int s1 = std::min(s0 + 1, cw - 1), q1 = std::min(q0 + 1, ch - 1);
        const double fs = s - s0, ft = t - q0;
        auto v = [&](int a, int b) { return over_glass(p, cell * cw + a, t0 + b); };
        return (1 - ft) * ((1 - fs) * v(s0, q0) + fs * v(s1, q0)) + ft * ((1 - fs) * v(s0, q1) + fs * v(s1, q1));
    };
    const double bg = 255.0 * std::pow(luminance(kScreen[0], kScreen[1], kScreen[2]), 1 / 2.2);
    for (size_t i = 0; i < order.size(); ++i)
        for (int y = 0; y < ch * k; ++y)
            for (int x = 0; x < cw * k; ++x) {
                const double s = (x + 0.5) / k - 0.5, t = ch - (y + 0.5) / k - 0.5;  // PGM rows run down
                const double v = order[i] < 0 ? bg : grey(order[i], s, t);
                g[static_cast<size_t>(y + m) * w + m + static_cast<int>(i) * cw * k + x] =
                    static_cast<uint8_t>(std::clamp(255.0 - (v - bg) * 255.0 / (255.0 - bg), 0.0, 255.0));
            }
    std::ofstream out(path, std::ios::binary);
    out << "P5\n"
        << w << " " << h << "\n255\n";
    out.write(reinterpret_cast<const char*>(g.data()), static_cast<std::streamsize>(g.size()));
    return static_cast<bool>(out);
}

// The text of each page (image) of a tesseract TSV run, words joined.
std::map<int, std::string> tsv_pages(const std::string& path)
{
    std::map<int, std::string> pages;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> col;
        std::istringstream ss(line);
        for (std::string c; std::getline(ss, c, '\t');) col.push_back(c);
        if (col.size() < 2) continue;
        std::string& page = pages[std::stoi(col[1])];
        if (col[0] == "5" && col.size() == 12) page += col[11];
    }
    return pages;
}

int edit_distance(const std::string& a, const std::string& b)
{
    std::vector<int> d(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) d[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        int diag = d[0];
        d[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int up = d[j];
            d[j] = std::min({d[j] + 1, d[j - 1] + 1, diag + (a[i - 1] != b[j - 1])});
            diag = up;
        }
    }
    return d[b.size()];
}

// Tesseract, the reference reader, reads "A ... Z 0 ... 9" set from the
// cells of every text strip row and "0 ... 9" from every digit sheet row,
// at four times their size.
TEST(GlassArt, TesseractReadsTheTextAndDigitStrips)
{
    if (std::system("command -v tesseract > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "tesseract is not installed (Debian package tesseract-ocr; scripts/setup.sh installs it)";
    const fs::path dir = fs::absolute("ocr_glass");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<int> letters, numbers;
    for (int k = 11; k <= 36; ++k) letters.push_back(k);  // A .. Z
    for (int k = 1; k <= 10; ++k) letters.push_back(k);   // 0 .. 9
    for (int k = 0; k <= 9; ++k) numbers.push_back(k);
    const std::string want_text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", want_digits = "0123456789";

    // rows that look alike (one code's strip in another code's layer) are read once
    struct Line {
        std::string name, want;
        int run, page;
    };
    std::vector<Line> lines;
    std::map<std::string, int> seen;
    constexpr int kRuns = 4;
    std::vector<std::string> lists[kRuns];
    std::map<std::string, Picture> pictures;
    for (const StripRow& r : strip_rows()) {
        const std::string l = layer_of(r.code, r.layer);
        if (!pictures.count(l)) pictures[l] = must_read(l);
        const Picture& p = pictures[l];
        const int ch = p.h / r.rows;
        std::string key(reinterpret_cast<const char*>(&p.px[static_cast<size_t>(r.row) * ch * p.w * 4]),
                        static_cast<size_t>(ch) * p.w * 4);
        if (seen.count(key)) continue;
        seen[key] = 1;
        const bool text = r.cells == kText;
        const std::string crop = (dir / ("l" + std::to_string(lines.size()) + ".pgm")).string();
        ASSERT_TRUE(write_line(p, r, text ? letters : numbers, text ? 9 : 0, crop));
        const int run = static_cast<int>(lines.size() % kRuns);
        lists[run].push_back(crop);
        lines.push_back({std::to_string(r.code) + " layer " + std::to_string(r.layer) + " row " + std::to_string(r.row),
                         text ? want_text : want_digits, run, static_cast<int>(lists[run].size())});
    }
    ASSERT_GE(lines.size(), 4u);
    std::string jobs;
    for (int r = 0; r < kRuns; ++r) {
        if (lists[r].empty()) continue;
        const std::string list = (dir / ("run" + std::to_string(r))).string();
        std::ofstream out(list);
        for (const std::string& c : lists[r]) out << c << "\n";
        jobs += list + "\n";
    }
    std::ofstream(dir / "jobs") << jobs;
    const std::string cmd =
        "xargs -P 4 -n 1 sh -c 'OMP_THREAD_LIMIT=1 tesseract \"$0\" \"$0\" --psm 7 "
        "-c tessedit_char_whitelist=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 tsv > /dev/null 2>&1' < '" +
        (dir / "jobs").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::map<int, std::string> pages[kRuns];
    for (int r = 0; r < kRuns; ++r)
        if (!lists[r].empty()) pages[r] = tsv_pages((dir / ("run" + std::to_string(r) + ".tsv")).string());
    for (const Line& l : lines) {
        const std::string got = pages[l.run][l.page];
        const int wrong = edit_distance(got, l.want);
        EXPECT_GE(100 * (static_cast<int>(l.want.size()) - wrong), 95 * static_cast<int>(l.want.size()))
            << l.name << " reads '" << got << "'";
    }
    fs::remove_all(dir);
}

// Every glyph of every strip row keeps a contrast of 7:1 to the glass it is
// drawn on (its cell is clear), in the row's own colour.
TEST(GlassArt, GlyphsStandOutFromTheirCells)
{
    std::map<std::string, Picture> pictures;
    const double screen = luminance(kScreen[0], kScreen[1], kScreen[2]);
    for (const StripRow& r : strip_rows()) {
        const std::string l = layer_of(r.code, r.layer);
        if (!pictures.count(l)) pictures[l] = must_read(l);
        const Picture& p = pictures[l];
        const int cw = p.w / r.cells, ch = p.h / r.rows;
        // the printable cells: digits (and letters on a text strip)
        const int last = r.cells == kText ? 36 : 9, first = r.cells == kText ? 1 : 0;
        for (int cell = first; cell <= last; ++cell) {
            double hi = 0;
            for (int t = r.row * ch; t < (r.row + 1) * ch; ++t)
                for (int s = cell * cw; s < (cell + 1) * cw; ++s) {
                    const uint8_t* c = p.at(s, t);
                    if (c[3] > 200) hi = std::max(hi, luminance(c[0], c[1], c[2]));
                }
            EXPECT_GE((hi + 0.05) / (screen + 0.05), 7.0) << l << " row " << r.row << " cell " << cell;
        }
    }
}

}  // namespace

}  // namespace instruments_glass_test
