// The bundled legacy panel pictures: spelled and stored as the aircraft
// loader reads them, every rectangle of the panel's atlas table painted and
// nothing else, the overlaps only those the table itself forces, the blend
// atlas and the roses where the panel looks for them, and the glyph cells
// legible to an outside reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "panel/legacy/old_atlas_table.h"
#include "platform/hl_types.h"
#include "tests/support/outside_program.h"
#include "tests/tools/png_picture.h"
#include "tools/instruments/ins_legacy.h"
#include "tests/support/whole_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDir = fs::path(AVIORA_APP_DIR) / ins::kLegacyFolder;

// A 24-bit BMP as stored: header fields and the pixels, rows from the
// bottom, RGB.
struct Bmp {
    std::string fault;  // empty when the file is a plain bottom-up 24-bit BMP
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(int s, int t) const { return &rgb[(static_cast<size_t>(t) * w + s) * 3]; }
    bool magenta(int s, int t) const { return at(s, t)[0] == 255 && at(s, t)[1] == 0 && at(s, t)[2] == 255; }
};

uint32_t le(const std::string& b, size_t o, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[o + i]);
    return v;
}

Bmp read_bmp(const fs::path& path)
{
    Bmp out;
    const std::string b = read_whole_file(path);
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        out.fault = "not a BMP";
        return out;
    }
    const int32_t h = static_cast<int32_t>(le(b, 22, 4));
    out.w = static_cast<int>(le(b, 18, 4));
    out.h = h;
    const uint32_t offset = le(b, 10, 4), header = le(b, 14, 4), planes = le(b, 26, 2), bits = le(b, 28, 2),
                   compression = le(b, 30, 4);
    if (header != 40 || planes != 1 || bits != 24 || compression != 0 || h <= 0 || offset != 54) {
        out.fault = "header " + std::to_string(header) + " planes " + std::to_string(planes) + " bits " +
                    std::to_string(bits) + " compression " + std::to_string(compression) + " height " +
                    std::to_string(h) + " offset " + std::to_string(offset);
        return out;
    }
    const size_t row = (static_cast<size_t>(out.w) * 3 + 3) / 4 * 4;
    if (b.size() != 54 + row * out.h || le(b, 2, 4) != b.size()) {
        out.fault = "size " + std::to_string(b.size());
        return out;
    }
    out.rgb.resize(static_cast<size_t>(out.w) * out.h * 3);
    for (int t = 0; t < out.h; ++t)
        for (int s = 0; s < out.w; ++s)
            for (int c = 0; c < 3; ++c)  // stored blue, green, red
                out.rgb[(static_cast<size_t>(t) * out.w + s) * 3 + c] = static_cast<uint8_t>(b[54 + t * row + s * 3 + 2 - c]);
    return out;
}

const Bmp& picture(int file)
{
    static std::map<int, Bmp> cache;
    if (!cache.count(file)) cache[file] = read_bmp(kDir / ins::kLegacyFiles[file]);
    return cache[file];
}

// Atlas file of each atlas, day and lit.
int day_file(int atlas) { return atlas == ins::kNearest ? 0 : 2; }

bool painted(const ins::LegacyRect& r)
{
    return r.what != ins::LegacyWhat::big_glyph && !(r.what == ins::LegacyWhat::glyph && r.code == ' ');
}

// ---- files ----------------------------------------------------------------

TEST(LegacyAtlases, FilesAreSpelledAndStoredAsTheLoaderReadsThem)
{
    std::set<std::string> present;
    for (const auto& e : fs::directory_iterator(kDir)) present.insert(e.path().filename().string());
    for (int f = 0; f < 7; ++f) {
        const std::string name = ins::kLegacyFiles[f];
        EXPECT_TRUE(present.count(name)) << name;
        // a PNG of the stem would be read in its place
        EXPECT_FALSE(present.count(name.substr(0, name.size() - 4) + ".png")) << name;
        const Bmp& b = picture(f);
        ASSERT_EQ(b.fault, "") << name;
        const int want = f < 5 ? ins::kLegacyAtlasSize : ins::kLegacyRoseSize;
        EXPECT_EQ(b.w, want) << name;
        EXPECT_EQ(b.h, want) << name;
        EXPECT_EQ(b.w & (b.w - 1), 0) << name << ": not a power of two";
    }
    EXPECT_EQ(present.size(), 7u);
}

// ImageMagick, the outside reader, sees each as a 24-bit BMP of its size.
TEST(LegacyAtlases, AnOutsideReaderSeesTwentyFourBitBmps)
{
    if (std::system("command -v identify > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick is not installed (Debian package imagemagick)";
    for (int f = 0; f < 7; ++f) {
        const std::string got =
            outside_output("identify -format '%m %w %h %z %[channels]' '" + (kDir / ins::kLegacyFiles[f]).string() + "'");
        const int n = f < 5 ? ins::kLegacyAtlasSize : ins::kLegacyRoseSize;
        EXPECT_EQ(got, "BMP3 " + std::to_string(n) + " " + std::to_string(n) + " 8 srgb") << ins::kLegacyFiles[f];
    }
}

// ---- the atlas layout -----------------------------------------------------

TEST(LegacyAtlases, EveryCataloguedRectangleIsPaintedAndNothingElse)
{
    const std::vector<ins::LegacyRect>& rects = ins::legacy_rects();
    ASSERT_GT(rects.size(), 600u);
    for (int atlas : {ins::kNearest, ins::kLinear}) {
        const Bmp& day = picture(day_file(atlas));
        const Bmp& lit = picture(day_file(atlas) + 1);
        ASSERT_EQ(day.fault, "");
        ASSERT_EQ(lit.fault, "");
        std::vector<char> covered(static_cast<size_t>(day.w) * day.h, 0);
        for (const ins::LegacyRect& r : rects) {
            if (r.atlas != atlas || !painted(r)) continue;
            int ink = 0;
            for (int t = std::max(0, r.t1); t < std::min(day.h, r.t2); ++t)
                for (int s = std::max(0, r.s1); s < std::min(day.w, r.s2); ++s) {
                    covered[static_cast<size_t>(t) * day.w + s] = 1;
                    ink += !day.magenta(s, t);
                }
            EXPECT_GT(ink, 0) << r.name << " is empty";
        }
        int stray = 0, first_s = -1, first_t = -1, lit_differs = 0;
        for (int t = 0; t < day.h; ++t)
            for (int s = 0; s < day.w; ++s) {
                if (day.magenta(s, t) != lit.magenta(s, t)) ++lit_differs;
                if (day.magenta(s, t) || covered[static_cast<size_t>(t) * day.w + s]) continue;
                if (stray++ == 0) first_s = s, first_t = t;
            }
        EXPECT_EQ(stray, 0) << "atlas " << atlas << ": texels outside every rectangle, first (" << first_s << ", "
                            << first_t << ")";
        EXPECT_EQ(lit_differs, 0) << "the lit atlas holds the same pieces";
    }
}

// Overlaps of two rectangles of one atlas, by name, and the rectangles that
// run past the atlas's edge.
TEST(LegacyAtlases, OverlapsAreOnlyThoseTheTableForces)
{
    const std::vector<ins::LegacyRect>& rects = ins::legacy_rects();
    std::map<std::string, int> groups;  // overlapping pair, by the kinds of both
    std::set<std::string> past_edge;
    auto group_of = [](const ins::LegacyRect& r) -> std::string {
        if (r.what == ins::LegacyWhat::big_glyph || r.what == ins::LegacyWhat::glyph)
            return "charset " + std::to_string(r.state);
        if (r.what == ins::LegacyWhat::ap_face) return "autopilot column " + std::to_string(r.code);
        if (r.what == ins::LegacyWhat::handle && r.atlas == ins::kNearest && r.t1 == 307 && r.t2 == 329)
            return std::string("selector");
        if (r.what == ins::LegacyWhat::handle) return "handle " + std::to_string(r.code);
        return r.name;
    };
    for (size_t i = 0; i < rects.size(); ++i) {
        const ins::LegacyRect& a = rects[i];
        if (a.s1 < 0 || a.t1 < 0 || a.s2 > 512 || a.t2 > 512) past_edge.insert(a.name);
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const ins::LegacyRect& b = rects[j];
            if (a.atlas != b.atlas || a.s1 >= b.s2 || b.s1 >= a.s2 || a.t1 >= b.t2 || b.t1 >= a.t2) continue;
            std::string ga = group_of(a), gb = group_of(b);
            if (ga == gb) continue;  // the states of one piece
            if (gb < ga) std::swap(ga, gb);
            groups[ga + " / " + gb]++;
        }
    }
    // What the table forces: the big grid of charset 118 over the switch
    // row, the VOR flags and the EFIS element pieces; 1-row borders between
    // neighbouring selector positions, the EFIS element rows, the autopilot's
    // column -1 and the angle-of-attack lamp, the flap markers; the
    // seventh position of selector 28 over the transponder's knob and keys.
    // The map's heading box, the ECAM mode button and the GPS mode lamp lie
    // beside the combined head's cells, each on texels of its own.
    std::set<std::string> forced = {
        "autopilot column -1 / handle 437",
        "handle 176 / handle 177",
        "handle 240 / selector",
        "handle 475 / selector",
        "handle 65 / handle 67",
        "handle 67 / handle 69",
    };
    for (int kind : {1, 2, 3, 4, 7, 8, 9, 10, 29, 30, 31, 32, 33, 337, 369, 131, 176, 177})
        forced.insert("charset 118 / handle " + std::to_string(kind));
    std::string unexpected;
    for (const auto& [pair, n] : groups)
        if (!forced.count(pair)) unexpected += "\n  " + pair + " (" + std::to_string(n) + ")";
    EXPECT_TRUE(unexpected.empty()) << "overlaps the table does not force:" << unexpected;
    EXPECT_EQ(past_edge, (std::set<std::string>{"handle 21 state 0", "tape 2", "glass attitude cover"}));
}

// A needle reads at a glance by its tip: a pointer needle (pivot in its
// first half) is lit white right up to its last rows toward t2, its pointer
// is at least twice as long as the tail behind the pivot and carries most
// of the needle's light, and the tail is dimmer than the pointer. Pieces
// turning about their middle or far end are plain bars, lit end to end.
TEST(LegacyAtlases, NeedlesAreBrightAndPointedAtTheirTip)
{
    const Bmp& lin = picture(day_file(ins::kLinear));
    ASSERT_EQ(lin.fault, "");
    for (int k = 0; k < OLD_NEEDLES; ++k) {
        SCOPED_TRACE("needle " + std::to_string(k));
        const old_atlas_needle& n = old_atlas_needles[k];
        const int t1 = static_cast<int>(n.t1), t2 = std::min(512, static_cast<int>(n.t2));
        const int s1 = static_cast<int>(n.s1), s2 = std::min(512, static_cast<int>(n.s2));
        const float pivot = n.t1 + n.tail * (n.t2 - n.t1);
        int first_lit = -1, last_lit = -1, tip_light = 0;
        double pointer_light = 0, tail_light = 0;
        int pointer_texels = 0, tail_texels = 0;
        for (int t = t1; t < t2; ++t)
            for (int s = s1; s < s2; ++s) {
                if (lin.magenta(s, t)) continue;
                const uint8_t* c = lin.at(s, t);
                const int l = (c[0] + c[1] + c[2]) / 3;
                if (l < 60) continue;
                if (first_lit < 0) first_lit = t;
                last_lit = t;
                if (t + 0.5f > pivot + 2.5f) pointer_light += l, pointer_texels++;
                if (t + 0.5f < pivot - 2.5f) tail_light += l, tail_texels++;
            }
        ASSERT_GE(last_lit, 0) << "nothing drawn";
        for (int t = std::max(t1, last_lit - 2); t <= last_lit; ++t)
            for (int s = s1; s < s2; ++s)
                if (!lin.magenta(s, t)) tip_light = std::max(tip_light, (lin.at(s, t)[0] + lin.at(s, t)[1] + lin.at(s, t)[2]) / 3);
        EXPECT_GE(last_lit, t2 - 3) << "the lit part stops short of the tip";
        EXPECT_GE(tip_light, 220) << "the tip is dark";
        if (n.tail >= 0.5f) {
            EXPECT_LE(first_lit, t1 + 2) << "a bar is lit end to end";
            continue;
        }
        const float pointer_len = static_cast<float>(last_lit + 1) - pivot;
        const float tail_len = pivot - static_cast<float>(first_lit);
        EXPECT_GE(pointer_len, 2.0f * tail_len) << "pointer " << pointer_len << ", tail " << tail_len;
        EXPECT_GT(pointer_light, 2.0 * tail_light) << "the tail carries as much light as the pointer";
        if (tail_texels > 0 && pointer_texels > 0) {
            EXPECT_LT(tail_light / tail_texels, 0.8 * pointer_light / pointer_texels) << "the tail is as bright as the pointer";
        }
    }
}

// The turn indicator's aircraft (piece 9), which the routine turns a
// quarter turn clockwise with the wings level: wings along the piece, as
// long either side of the pivot (no one-ended arrow), the fin standing out
// on the low-s side alone, which the turn brings up.
TEST(LegacyAtlases, TheTurnSymbolIsALevelAircraft)
{
    const Bmp& lin = picture(day_file(ins::kLinear));
    ASSERT_EQ(lin.fault, "");
    const old_atlas_needle& n = old_atlas_needles[9];
    const float mid = 0.5f * (n.t1 + n.t2), cx = 0.5f * (n.s1 + n.s2);
    int below = 0, above = 0, low_s = 0, high_s = 0;
    for (int t = (int)n.t1; t < (int)n.t2; ++t)
        for (int s = (int)n.s1; s < (int)n.s2; ++s) {
            if (lin.magenta(s, t)) continue;
            const uint8_t* c = lin.at(s, t);
            if ((c[0] + c[1] + c[2]) / 3 < 128) continue;
            (t + 0.5f < mid ? below : above)++;
            if (std::fabs(t + 0.5f - mid) > 4.0f) continue;  // the fin's band
            if (s + 0.5f < cx - 4.0f) low_s++;
            if (s + 0.5f > cx + 4.0f) high_s++;
        }
    EXPECT_GT(below, 0);
    EXPECT_NEAR(below, above, 0.1 * (below + above)) << "the wings are as long either side";
    EXPECT_GT(low_s, 4) << "the fin";
    EXPECT_EQ(high_s, 0) << "nothing below the wings";
}

// The blend atlas is opaque only where the panel cuts it; the roses are
// centred with north at the top.
TEST(LegacyAtlases, BlendAtlasAndRosesLieWhereThePanelCutsThem)
{
    const Bmp& blend = picture(4);
    ASSERT_EQ(blend.fault, "");
    const float n = static_cast<float>(blend.w);
    auto inside = [n](const old_blend_rect& r, int s, int t) {
        return s >= r.s1 * n && s < r.s2 * n && t >= r.t1 * n && t < r.t2 * n;
    };
    int shadow = 0, glass = 0, stray = 0;
    for (int t = 0; t < blend.h; ++t)
        for (int s = 0; s < blend.w; ++s) {
            const int v = blend.at(s, t)[0] + blend.at(s, t)[1] + blend.at(s, t)[2];
            if (inside(old_blend_ah_shadow, s, t))
                shadow += v > 0;
            else if (inside(old_blend_compass_glass, s, t))
                glass += v > 0;
            else
                stray += v > 0;
        }
    EXPECT_GT(shadow, 0);
    EXPECT_GT(glass, 0);
    EXPECT_EQ(stray, 0);
    // the shadow is darkest at its rim: opaque there, nearly clear inside
    EXPECT_GT(blend.at(2, 256)[0], 4 * blend.at(256, 256)[0]);

    for (int f : {5, 6}) {
        const Bmp& rose = picture(f);
        ASSERT_EQ(rose.fault, "");
        int s_lo = rose.w, s_hi = -1, t_lo = rose.h, t_hi = -1;
        double north_s = 0, north_t = 0;
        int north = 0;
        for (int t = 0; t < rose.h; ++t)
            for (int s = 0; s < rose.w; ++s) {
                if (rose.magenta(s, t)) continue;
                s_lo = std::min(s_lo, s), s_hi = std::max(s_hi, s), t_lo = std::min(t_lo, t), t_hi = std::max(t_hi, t);
                const uint8_t* p = rose.at(s, t);
                if (p[0] > 200 && p[1] > 150 && p[1] < 230 && p[2] < 120) north_s += s, north_t += t, ++north;
            }
        EXPECT_NEAR(0.5 * (s_lo + s_hi + 1), 0.5 * rose.w, 1.0) << ins::kLegacyFiles[f];
        EXPECT_NEAR(0.5 * (t_lo + t_hi + 1), 0.5 * rose.h, 1.0) << ins::kLegacyFiles[f];
        ASSERT_GT(north, 10) << ins::kLegacyFiles[f] << ": no north mark";
        EXPECT_NEAR(north_s / north, 0.5 * rose.w, 3.0) << ins::kLegacyFiles[f];
        EXPECT_GT(north_t / north, 0.75 * rose.h) << ins::kLegacyFiles[f] << ": north is not at the top";
    }
}

// ---- legibility -----------------------------------------------------------

// The longest common subsequence of two texts.
size_t common(const std::string& a, const std::string& b)
{
    std::vector<std::vector<size_t>> m(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j)
            m[i][j] = a[i - 1] == b[j - 1] ? m[i - 1][j - 1] + 1 : std::max(m[i - 1][j], m[i][j - 1]);
    return m[a.size()][b.size()];
}

// Tesseract reads the digits of charsets 109-115 off 8-times enlargements
// of their cells, ink black on white.
TEST(LegacyAtlases, TesseractReadsTheDigitCells)
{
    if (std::system("command -v tesseract > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "tesseract is not installed (Debian package tesseract-ocr; scripts/setup.sh installs it)";
    const Bmp& near = picture(day_file(ins::kNearest));
    ASSERT_EQ(near.fault, "");
    const fs::path dir = fs::absolute("legacy_ocr");
    fs::create_directories(dir);
    constexpr int kScale = 8, kMargin = 24;
    std::string jobs;
    for (int charset = 109; charset <= 115; ++charset) {
        const old_atlas_font& f = old_atlas_fonts[charset - 109];
        const std::string map = old_glyph_map_text[f.map];
        const int first = static_cast<int>(map.find('0'));
        const int w = 10 * 6 * kScale + 2 * kMargin, h = 11 * kScale + 2 * kMargin;
        std::vector<uint8_t> g(static_cast<size_t>(w) * h, 255);
        for (int d = 0; d < 10; ++d) {
            const int cell = first + d;
            const int s0 = static_cast<int>(f.s) + (cell % OLD_GRID_COLUMNS) * 6;
            const int t0 = static_cast<int>(f.t) + (cell / OLD_GRID_COLUMNS) * 11;
            for (int y = 0; y < 11 * kScale; ++y)
                for (int x = 0; x < 6 * kScale; ++x) {
                    const int s = s0 + x / kScale, t = t0 + 10 - y / kScale;  // image rows from the top
                    if (!near.magenta(s, t)) g[static_cast<size_t>(kMargin + y) * w + kMargin + d * 6 * kScale + x] = 0;
                }
        }
        const std::string file = (dir / ("c" + std::to_string(charset) + ".pgm")).string();
        std::ofstream out(file, std::ios::binary);
        out << "P5\n"
            << w << " " << h << "\n255\n";
        out.write(reinterpret_cast<const char*>(g.data()), static_cast<std::streamsize>(g.size()));
        jobs += file + "\n";
    }
    std::ofstream(dir / "jobs") << jobs;
    const std::string cmd =
        "xargs -P 4 -n 1 sh -c 'OMP_THREAD_LIMIT=1 tesseract \"$0\" \"$0\" --psm 7 "
        "-c tessedit_char_whitelist=0123456789 > /dev/null 2>&1' < '" +
        (dir / "jobs").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    size_t read = 0;
    std::string seen;
    for (int charset = 109; charset <= 115; ++charset) {
        std::ifstream in(dir / ("c" + std::to_string(charset) + ".pgm.txt"));
        std::string text, line;
        while (std::getline(in, line))
            for (char c : line)
                if (c >= '0' && c <= '9') text += c;
        read += common(text, "0123456789");
        seen += " " + std::to_string(charset) + ":" + text;
    }
    EXPECT_GE(read * 10, 70u * 9u) << read << " of 70 digits read;" << seen;
    fs::remove_all(dir);
}

// The dark letters inside a piece's edge, enlarged kScale times on white
// into `file`, as tesseract reads them (psm 7 a line, 8 a word) from the
// characters `allowed`; spaces dropped.
std::string read_dark_letters(const Bmp& atlas, const ins::LegacyRect& r, const fs::path& file, int kScale, int psm,
                              const std::string& allowed)
{
    constexpr int kMargin = 24;
    const int fw = r.s2 - r.s1, fh = r.t2 - r.t1;
    const int w = fw * kScale + 2 * kMargin, h = fh * kScale + 2 * kMargin;
    std::vector<uint8_t> g(static_cast<size_t>(w) * h, 255);
    for (int y = 0; y < fh * kScale; ++y)
        for (int x = 0; x < fw * kScale; ++x) {
            const int s = r.s1 + x / kScale, t = r.t2 - 1 - y / kScale;  // image rows from the top
            const uint8_t* c = atlas.at(s, t);
            const bool rim = s == r.s1 || s == r.s2 - 1 || t == r.t1 || t == r.t2 - 1;
            if (!rim && !atlas.magenta(s, t) && c[0] + c[1] + c[2] < 3 * 100)
                g[static_cast<size_t>(kMargin + y) * w + kMargin + x] = 0;
        }
    std::ofstream out(file, std::ios::binary);
    out << "P5\n"
        << w << " " << h << "\n255\n";
    out.write(reinterpret_cast<const char*>(g.data()), static_cast<std::streamsize>(g.size()));
    out.close();
    const std::string name = file.string();
    const std::string cmd = "OMP_THREAD_LIMIT=1 tesseract '" + name + "' '" + name + "' --psm " + std::to_string(psm) +
                            " -c tessedit_char_whitelist=" + allowed + " > /dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return "(tesseract failed: " + cmd + ")";
    std::ifstream in(name + ".txt");
    std::string text, line;
    while (std::getline(in, line))
        for (char c : line)
            if (c != ' ') text += c;
    return text;
}

// The VOR indicators' flag pieces read as the routine uses them: piece 0
// is the FROM flag, piece 1 the TO flag (a VOR flying to its station showed
// "FR" while the two were painted the other way round).
TEST(LegacyAtlases, TesseractReadsTheToAndFromFlags)
{
    if (std::system("command -v tesseract > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "tesseract is not installed (Debian package tesseract-ocr; scripts/setup.sh installs it)";
    const Bmp& near = picture(day_file(ins::kNearest));
    ASSERT_EQ(near.fault, "");
    const fs::path dir = fs::absolute("legacy_flag_ocr");
    fs::create_directories(dir);
    const char* want[2] = {"FR", "TO"};
    for (int state = 0; state < 2; ++state) {
        const ins::LegacyRect* flag = nullptr;
        for (const ins::LegacyRect& r : ins::legacy_rects())
            if (r.atlas == ins::kNearest && r.what == ins::LegacyWhat::handle && r.code == 131 && r.state == state)
                flag = &r;
        ASSERT_NE(flag, nullptr) << "no flag piece " << state;
        EXPECT_EQ(read_dark_letters(near, *flag, dir / ("flag" + std::to_string(state) + ".pgm"), 8, 8, "FROT"),
                  want[state])
            << "flag piece " << state;
    }
    fs::remove_all(dir);
}

// The fewest letters put in, dropped or changed that turn a into b.
size_t edits(const std::string& a, const std::string& b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

// Each lamp's lit piece reads the words of what lights it: the first test
// aircraft's master caution lamp read "OIL" while the oil pressure was
// sound, and every other annunciator bore another lamp's name. The cells'
// letters are 7 texels high, which tesseract reads with a slip here and
// there: each reading lies nearest its own lamp's words of all the lamps'
// and differs from them in at most two letters.
TEST(LegacyAtlases, TesseractReadsEachLampsLegend)
{
    if (std::system("command -v tesseract > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "tesseract is not installed (Debian package tesseract-ocr; scripts/setup.sh installs it)";
    const Bmp& near = picture(day_file(ins::kNearest));
    ASSERT_EQ(near.fault, "");
    const fs::path dir = fs::absolute("legacy_lamp_ocr");
    fs::create_directories(dir);
    static const struct {
        int code;
        const char* words;  // what lights it, in the lamp's few letters, spaces dropped
    } lamps[] = {
        {355, "CAUT"},
        {356, "APOFF"},
        {357, "VAC"},
        {358, "VOLTS"},
        {359, "FUEL"},
        {360, "FUELP"},
        {361, "OILP"},
        {362, "OILT"},
        {363, "INV"},
        {364, "GEN"},
        {365, "CHIP"},
        {366, "FIRE"},
        {367, "HYD"},
        {376, "ACCEPT"},
        {386, "IGN"},
    };
    for (const auto& lamp : lamps) {
        const ins::LegacyRect* piece = nullptr;
        for (const ins::LegacyRect& r : ins::legacy_rects())
            if (r.atlas == ins::kNearest && r.what == ins::LegacyWhat::handle && r.code == lamp.code) piece = &r;
        ASSERT_NE(piece, nullptr) << "no lit piece of lamp " << lamp.code;
        const std::string read = read_dark_letters(near, *piece, dir / ("lamp" + std::to_string(lamp.code) + ".pgm"),
                                                   5, 7, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        const size_t own = edits(read, lamp.words);
        EXPECT_LE(own, 2u) << "lamp " << lamp.code << " reads \"" << read << "\", not " << lamp.words;
        for (const auto& other : lamps) {
            if (other.code == lamp.code) continue;
            EXPECT_LE(own, edits(read, other.words))
                << "lamp " << lamp.code << " reads \"" << read << "\", nearer " << other.words << " than " << lamp.words;
        }
    }
    fs::remove_all(dir);
}

// ---- the test aircraft's own faces -----------------------------------------
// Face texels are read with y up from the face's centre, which the panel
// puts on the slot's origin.

Picture own_face(int code)
{
    std::string rel = ins_path[code];
    for (char& c : rel)
        if (c == ':') c = '/';
    Picture p;
    const std::string path = std::string(AVIORA_APP_DIR) + "/Aircraft/Legacy Panels/Meridian Legacy/" + rel;
    EXPECT_TRUE(read_png(path, &p)) << path;
    return p;
}

// The rows (from the face's centre) holding a texel darker than `dark` in
// the columns [x0, x1] about the centre; lowest and highest, or 999.
void dark_rows(const Picture& p, int x0, int x1, int dark, int* lo, int* hi)
{
    *lo = 999, *hi = -999;
    for (int t = 0; t < p.h; ++t)
        for (int s = p.w / 2 + x0; s <= p.w / 2 + x1; ++s)
            if (p.alpha(s, t) == 255 && p.grey(s, t) < dark) {
                *lo = std::min(*lo, t - p.h / 2);
                *hi = std::max(*hi, t - p.h / 2);
            }
}

// Bright ink (a word, a lever) in the rows [y0, y1] from the face's centre.
int bright(const Picture& p, int y0, int y1, int x0 = -999, int x1 = 999)
{
    int n = 0;
    for (int t = std::max(0, p.h / 2 + y0); t <= std::min(p.h - 1, p.h / 2 + y1); ++t)
        for (int s = std::max(0, p.w / 2 + x0); s <= std::min(p.w - 1, p.w / 2 + x1); ++s)
            n += p.alpha(s, t) == 255 && p.grey(s, t) > 150;
    return n;
}

// The vernier levers' knob (32 x 32) moves from 5 texels below the slot
// (full) to 33 below (idle) at the panel loop's lever height of 76: the
// face's slot runs between those ends, the end words lie beyond the knob's
// reach and the name above it, where nothing covers it.
TEST(LegacyFaces, VernierLeversShowTheKnobsTravel)
{
    for (int code : {47, 49, 51, 53}) {
        SCOPED_TRACE(code);
        const Picture p = own_face(code);
        ASSERT_GT(p.w, 0);
        int lo, hi;
        dark_rows(p, -1, 1, 20, &lo, &hi);
        EXPECT_GE(lo, -33 - 3);
        EXPECT_LE(lo, -33);
        EXPECT_GE(hi, -5);
        EXPECT_LE(hi, -5 + 3);
        EXPECT_GT(bright(p, -5 + 16 + 1, -5 + 16 + 10), 6) << "the full end's word";
        EXPECT_GT(bright(p, -33 - 16 - 10, -33 - 16 - 1), 6) << "the idle end's word";
        EXPECT_GT(bright(p, -5 + 16 + 14, p.h / 2), 10) << "the lever's name";
        EXPECT_EQ(bright(p, -5 - 16, -33 + 16, -1, 1), 0) << "nothing bright in the knob's way";
    }
}

// A two-position switch at rest shows its lever thrown down on the face,
// "OFF" below the cell and "ON" above it, where either reads;
// the routine's "on" picture, drawn over the slot only while the switch is
// on, fills its whole 30 x 30 cell (so the lever at rest does not show
// through) and shows the lever up.
TEST(LegacyFaces, SwitchesShowOffOnTheFaceAndOnOverIt)
{
    const int codes[] = {1, 2, 3, 4, 7, 8, 9, 10, 29, 31, 32, 33, 411, 447, 450};
    const Bmp& atlas = picture(day_file(ins::kNearest));
    ASSERT_EQ(atlas.fault, "");
    for (int code : codes) {
        SCOPED_TRACE(code);
        const Picture p = own_face(code);
        ASSERT_GT(p.w, 0);
        EXPECT_GT(bright(p, -13, -4, -2, 2), 8) << "the lever below the nut";
        EXPECT_EQ(bright(p, 4, 15, -15, 15), 0) << "nothing above it, under the on picture";
        // each position's word where it shows: "ON" just over the cell, "OFF" below it
        EXPECT_GT(bright(p, 16, 21, -8, 8), 6) << "no ON over the cell";
        EXPECT_GT(bright(p, -p.h / 2, -16, -8, 8), 6) << "no OFF below the cell";
        EXPECT_GT(bright(p, 22, p.h / 2), 6) << "no name over the ON";
        // the piece the panel cuts for the switch on: its first row that takes the kind
        const old_atlas_handle* row = nullptr;
        for (const old_atlas_handle& h : old_atlas_handles)
            if (!row && h.lo <= code && code <= h.hi && h.st_lo <= 0 && 0 <= h.st_hi) row = &h;
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->atlas, OLD_ATLAS_NEAREST);
        ASSERT_EQ(row->ds, 15.0f);
        ASSERT_EQ(row->dt, 15.0f);
        const int cs = static_cast<int>(row->s0 + row->sk * static_cast<float>(code - row->lo));
        const int ct = static_cast<int>(row->t0 + row->tk * static_cast<float>(code - row->lo));
        const struct {
            int s1, t1, s2, t2;
        } cell{cs - 15, ct - 15, cs + 15, ct + 15};
        const auto* on = &cell;
        int clear = 0, up = 0, down = 0;
        const int mid_s = (on->s1 + on->s2) / 2, mid_t = (on->t1 + on->t2) / 2;
        for (int t = on->t1; t < on->t2; ++t)
            for (int s = on->s1; s < on->s2; ++s) {
                clear += atlas.magenta(s, t);
                const uint8_t* c = atlas.at(s, t);
                if (std::abs(s - mid_s) > 2 || c[0] + c[1] + c[2] <= 3 * 150) continue;
                if (t > mid_t + 4) ++up;
                if (t < mid_t - 4) ++down;
            }
        EXPECT_EQ(clear, 0) << "the on picture lets the face show through";
        EXPECT_GT(up, 8);
        EXPECT_EQ(down, 0);
    }
}

// The parking brake likewise: released on the face, a grey handle in the
// 44 x 10 place of the routine's "set" picture, which is opaque and red.
TEST(LegacyFaces, ParkingBrakeShowsReleasedOnTheFaceAndSetOverIt)
{
    const Picture p = own_face(19);
    ASSERT_GT(p.w, 0);
    int handle = 0, red = 0;
    for (int t = -4; t <= 4; ++t)
        for (int s = -21; s <= 21; ++s) {
            const uint8_t* c = p.at(s + p.w / 2, t + p.h / 2);
            handle += p.grey(s + p.w / 2, t + p.h / 2) > 80;
            red += c[0] > c[1] + 60;
        }
    EXPECT_GT(handle, 9 * 43 / 2) << "no released handle";
    EXPECT_EQ(red, 0);
    const Bmp& atlas = picture(day_file(ins::kNearest));
    ASSERT_EQ(atlas.fault, "");
    const old_atlas_handle* row = nullptr;
    for (const old_atlas_handle& h : old_atlas_handles)
        if (!row && h.lo <= 19 && 19 <= h.hi) row = &h;
    ASSERT_NE(row, nullptr);
    int clear = 0, set = 0;
    for (int t = (int)(row->t0 - row->dt); t < (int)(row->t0 + row->dt); ++t)
        for (int s = (int)(row->s0 - row->ds); s < (int)(row->s0 + row->ds); ++s) {
            clear += atlas.magenta(s, t);
            set += atlas.at(s, t)[0] > atlas.at(s, t)[1] + 60;
        }
    EXPECT_EQ(clear, 0);
    EXPECT_GT(set, (int)(row->ds * row->dt));
}

// The rudder and aileron trim wheels turn about an upright axis: their two
// pictures are ribbed across the wheel's long (horizontal) axis, the ribs
// of picture 1 half a pitch on from picture 0; the face is a horizontal
// well for the 60-texel wheel, 2 above the slot, marked L and R over the
// two click regions (5 to 25 texels each side of the slot).
TEST(LegacyFaces, RudderAndAileronTrimsAreHorizontalWheelsThatTurn)
{
    const Bmp& atlas = picture(day_file(ins::kNearest));
    ASSERT_EQ(atlas.fault, "");
    const ins::LegacyRect* pic[2] = {nullptr, nullptr};
    for (const ins::LegacyRect& r : ins::legacy_rects())
        if (r.what == ins::LegacyWhat::handle && r.code == 68 && r.state >= 0 && r.state <= 1) pic[r.state] = &r;
    ASSERT_TRUE(pic[0] && pic[1]);
    ASSERT_EQ(pic[0]->s2 - pic[0]->s1, 60);
    auto grey = [&](const ins::LegacyRect* r, int s, int t) {
        const uint8_t* c = atlas.at(r->s1 + s, r->t1 + t);
        return (c[0] + c[1] + c[2]) / 3;
    };
    int differ = 0, ribs = 0, along = 0;
    const int mid = (pic[0]->t2 - pic[0]->t1) / 2;
    for (int s = 1; s < 60; ++s) {
        differ += std::abs(grey(pic[0], s, mid) - grey(pic[1], s, mid)) > 40;
        ribs += (grey(pic[0], s, mid) > 110) != (grey(pic[0], s - 1, mid) > 110);
    }
    for (int t = 1; t < pic[0]->t2 - pic[0]->t1; ++t) along += std::abs(grey(pic[0], 30, t) - grey(pic[0], 30, t - 1)) > 40;
    EXPECT_GE(ribs, 12) << "ribs across the long axis";
    EXPECT_EQ(along, 0) << "each rib runs straight across the wheel";
    EXPECT_GE(differ, 15) << "the two pictures alike: the wheel is not seen to turn";
    for (int code : {68, 70}) {
        SCOPED_TRACE(code);
        const Picture p = own_face(code);
        ASSERT_GT(p.w, 0);
        EXPECT_GT(p.w, p.h);
        int lo, hi;
        dark_rows(p, -29, 29, 20, &lo, &hi);
        EXPECT_LE(lo, 2 - 5);
        EXPECT_GE(hi, 2 + 5);
        int left = 0, right = 0;
        for (int s = -28; s <= 28; ++s) (s < 0 ? left : right) += bright(p, 9, 22, s, s);
        EXPECT_GT(left, 6) << "the L mark";
        EXPECT_GT(right, 6) << "the R mark";
    }
}

// Where a routine prints its own numbers and marks, its face is bare, and
// the face's name lies beyond that reach: the g-meter tape's numbers roll
// 57 texels either side of the slot (its reading's index, at the slot's
// height, aside); the angle-of-attack tape's numbers from 13 left of the
// slot and its marks to 19 right of it, 58 either side; the rotor
// tachometer's marks from 15 texels out and its numbers on a ring of 27.
// What the routines light or print over the slot: an autopilot button
// 15 texels either side, 12 below to 13 above; a mode lamp 15 either side,
// 4 up and down; an engine read-out's label and number from 24 left to 24
// right, 4 below to 7 above; an ECAM page key's lit piece 15 either side,
// 11 up and down.
bool autopilot_button(float x, float y) { return std::fabs(x) <= 15.0f && y >= -12.0f && y <= 13.0f; }
bool autopilot_lamp(float x, float y) { return std::fabs(x) <= 15.0f && std::fabs(y) <= 4.0f; }
bool engine_readout(float x, float y) { return std::fabs(x) <= 24.0f && y >= -4.0f && y <= 7.0f; }
bool page_key(float x, float y) { return std::fabs(x) <= 15.0f && std::fabs(y) <= 11.0f; }

TEST(LegacyFaces, NamesStayClearOfWhatTheRoutinesPrint)
{
    const struct {
        int code;
        bool (*reach)(float x, float y);
    } cases[] = {
        {330, [](float, float y) { return std::fabs(y) >= 5.0f && std::fabs(y) <= 57.0f; }},
        {89, [](float x, float y) { return x >= -14.0f && x <= 20.0f && std::fabs(y) <= 58.0f; }},
        {322, [](float x, float y) { return std::hypot(x, y) >= 15.0f && std::hypot(x, y) <= 34.0f; }},
        // the autopilot's lit buttons and lamps
        {245, autopilot_button},
        {251, autopilot_button},
        {254, autopilot_button},
        {257, autopilot_button},
        {260, autopilot_button},
        {273, autopilot_lamp},
        {275, autopilot_lamp},
        {276, autopilot_lamp},
        {277, autopilot_lamp},
        {278, autopilot_lamp},
        // the engines' read-outs and the ignition key
        {404, engine_readout},
        {465, engine_readout},
        {34, [](float x, float y) { return std::hypot(x, y) <= 8.0f * 1.4143f; }},
        // the ECAM's page keys
        {206, page_key},
        {207, page_key},
        {208, page_key},
        {209, page_key},
        {210, page_key},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const Picture p = own_face(c.code);
        ASSERT_GT(p.w, 0);
        int under = 0, name = 0;
        for (int t = 0; t < p.h; ++t)
            for (int s = 0; s < p.w; ++s) {
                if (p.alpha(s, t) < 255 || p.grey(s, t) <= 150) continue;
                const float x = static_cast<float>(s - p.w / 2) + 0.5f, y = static_cast<float>(t - p.h / 2) + 0.5f;
                (c.reach(x, y) ? under : name)++;
            }
        EXPECT_EQ(under, 0) << "print where the routine prints";
        EXPECT_GT(name, 10) << "no name";
    }
}

// Controls and screens whose routine draws nothing over them at rest show
// themselves on the face: the volt and starter buttons where they are
// held (12 and 10 texels each way), the weapon's view screen where its
// picture falls (62 either side, 42 below to 52 above) and the spot that
// steers it (15 each way, 62 below), the ignition key's well (under its
// 16 x 16 key). Most of each such area stands out of the plate round the
// face's edge.
TEST(LegacyFaces, ControlsWithoutARestingPictureShowOnTheFace)
{
    const struct {
        int code;
        float x0, x1, y0, y1;
    } areas[] = {{413, -12, 12, -12, 12}, {36, -10, 10, -10, 10}, {435, -62, 62, -42, 52}, {435, -11, 11, -73, -51}, {34, -7, 7, -7, 7}};
    for (const auto& a : areas) {
        SCOPED_TRACE(a.code);
        const Picture p = own_face(a.code);
        ASSERT_GT(p.w, 0);
        const int plate = p.grey(4, 4);
        int apart = 0, all = 0;
        for (int t = (int)a.y0; t < (int)a.y1; ++t)
            for (int s = (int)a.x0; s < (int)a.x1; ++s) {
                all++;
                apart += std::abs(p.grey(s + p.w / 2, t + p.h / 2) - plate) > 15;
            }
        EXPECT_GT(apart, all / 2) << apart << " of " << all << " texels stand out of the plate's grey " << plate;
    }
}

// The tall moving map's screen is the window its routine draws the map
// into, 95 texels either side of the slot and 115 below and above it: the
// compass card the map cuts at the window's edges ends at the screen's.
TEST(LegacyFaces, MapScreenIsTheWindowTheRoutineDrawsIn)
{
    const Picture p = own_face(185);
    ASSERT_GT(p.w, 0);
    int inside = 0, dark_inside = 0, dark_outside = 0;
    for (int t = 0; t < p.h; ++t)
        for (int s = 0; s < p.w; ++s) {
            const float x = static_cast<float>(s - p.w / 2) + 0.5f, y = static_cast<float>(t - p.h / 2) + 0.5f;
            const bool dark = p.alpha(s, t) == 255 && p.grey(s, t) < 12;
            if (std::fabs(x) < 95.0f && std::fabs(y) < 115.0f) {
                inside++;
                dark_inside += dark;
            } else if (std::fabs(x) > 99.0f || std::fabs(y) > 119.0f) {
                dark_outside += dark && !(std::fabs(x - 1.0f) < 16.0f && y > 115.0f && y < 133.0f);  // the track read-out
            }
        }
    EXPECT_GT(dark_inside, inside * 95 / 100) << "the window is not all screen";
    EXPECT_EQ(dark_outside, 0) << "screen beyond the window";
}

// The airspeed dial's unit, which the routine draws from the linear atlas
// over x -10 ... 10, y 21 ... 29 about the dial's centre: the face's
// numerals in those rows stand at least three clear texels from the
// unit's plate and letters, so that "200" and "KTS" read as two words.
TEST(LegacyFaces, AirspeedNumeralsStandApartFromTheUnit)
{
    const Picture face = own_face(74);
    ASSERT_GT(face.w, 0);
    const Bmp& atlas = picture(day_file(ins::kLinear));
    ASSERT_EQ(atlas.fault, "");
    const old_atlas_rect& r = old_asi_label;
    float unit_x0 = 1e9f, unit_x1 = -1e9f;  // the unit's drawn columns, face texels about the centre
    for (int t = (int)r.t1; t < (int)r.t2; ++t)
        for (int s = (int)r.s1; s < (int)r.s2; ++s)
            if (!atlas.magenta(s, t)) {
                const float x = -10.0f + (float)(s - (int)r.s1);
                unit_x0 = std::min(unit_x0, x), unit_x1 = std::max(unit_x1, x + 1.0f);
            }
    ASSERT_LT(unit_x0, unit_x1) << "no unit drawn";
    int inked = 0;
    float gap = 1e9f;
    for (int t = 0; t < face.h; ++t)
        for (int s = 0; s < face.w; ++s) {
            const float x = (float)(s - face.w / 2), y = (float)(t - face.h / 2) + 0.5f;
            if (y < 21.0f || y > 29.0f || face.alpha(s, t) < 255 || face.grey(s, t) <= 150) continue;
            if (x + 1.0f > unit_x0 - 6.0f && x < unit_x1 + 6.0f) inked++;
            gap = std::min(gap, x + 1.0f <= unit_x0 ? unit_x0 - (x + 1.0f) : x >= unit_x1 ? x - unit_x1
                                                                                          : -1.0f);
        }
    EXPECT_GT(inked, 0) << "no numeral beside the unit";
    EXPECT_GE(gap, 3.0f) << "the unit drawn over x " << unit_x0 << " ... " << unit_x1;
}

// The needle gauges without a run-time scale print theirs where the
// routine's needle tip passes: a mark at each end of the needle's sweep
// and a number or letter just inside it. The square gauges turn a needle
// reaching 51 texels from a pivot 40 below the slot over -30 ... 30
// degrees; the twin fuel gauge two needles reaching 31 texels from pivots
// 34 left and right of the slot, over 135 ... 45 and -135 ... -45.
TEST(LegacyFaces, NeedleGaugesPrintTheirScaleOnTheNeedlesArc)
{
    const struct {
        int code;
        float px, py, tip;
        float a[2];
    } cases[] = {
        {412, 0, -40, 51, {-30, 30}}, {347, 0, -40, 51, {-30, 30}}, {324, 0, -40, 51, {-30, 30}}, {349, -34, 0, 31, {135, 45}}, {349, 34, 0, 31, {-135, -45}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const Picture p = own_face(c.code);
        ASSERT_GT(p.w, 0);
        // the brightest texel within 1.5 texels of (x, y) from the face's centre
        auto lit = [&](float x, float y) {
            int best = 0;
            for (int t = (int)std::floor(y - 1.5f); t <= (int)std::ceil(y + 1.5f); ++t)
                for (int s = (int)std::floor(x - 1.5f); s <= (int)std::ceil(x + 1.5f); ++s) {
                    const int S = s + p.w / 2, T = t + p.h / 2;
                    if (S >= 0 && T >= 0 && S < p.w && T < p.h && p.alpha(S, T) == 255) best = std::max(best, p.grey(S, T));
                }
            return best;
        };
        for (float a : c.a) {
            const float sx = std::sin(a * 3.14159265f / 180.0f), sy = std::cos(a * 3.14159265f / 180.0f);
            EXPECT_GT(lit(c.px + (c.tip - 2.0f) * sx, c.py + (c.tip - 2.0f) * sy), 180) << "no mark at " << a;
            int ink = 0;
            for (float r = c.tip - 16.0f; r <= c.tip - 8.0f; r += 1.0f) ink += lit(c.px + r * sx, c.py + r * sy) > 150;
            EXPECT_GT(ink, 1) << "no number inside the mark at " << a;
            // between the ends the face under the needle's tip is dark but for the marks
            const float m = 0.5f * (c.a[0] + c.a[1]) + 0.3f * (a - 0.5f * (c.a[0] + c.a[1]));
            const float mx = std::sin(m * 3.14159265f / 180.0f), my = std::cos(m * 3.14159265f / 180.0f);
            EXPECT_LT(lit(c.px + (c.tip + 4.0f) * mx, c.py + (c.tip + 4.0f) * my), 120) << "past the tip at " << m;
        }
    }
}

// The radio heads print each frequency from its first digit's place in
// cells of 6 x 11 texels from 2 below it: every cell of every read-out
// lies on the dark of a window; the heads with a standby frequency show a
// flip-flop key where its press region lies (216 and 218: half size 6
// about (24, 20); 228: half size 5 about (25, 18); 231: half size 8 about
// (0, 18)); the single heads carry their name left of the read-out.
TEST(LegacyFaces, RadioHeadsHoldEachDigitInAWindowAndShowTheirFlipFlopKey)
{
    const struct {
        int code;
        float x, y;
        int cells;
    } readouts[] = {{215, -16, 8, 6}, {216, -31, 23, 6}, {216, -31, 13, 6}, {218, -31, 23, 6}, {218, -31, 13, 6}, {227, -10, 2, 3}, {228, -15, 23, 3}, {228, -15, 13, 3}, {229, -10, 2, 3}, {231, -64, 15, 6}, {231, 20, 15, 6}};
    for (const auto& r : readouts) {
        SCOPED_TRACE(r.code * 1000 + (int)r.y);
        const Picture p = own_face(r.code);
        ASSERT_GT(p.w, 0);
        int lit = 0;
        for (int t = (int)(r.y - 2); t < (int)(r.y - 2 + 11); ++t)
            for (int s = (int)r.x; s < (int)r.x + 6 * r.cells; ++s) lit += p.grey(s + p.w / 2, t + p.h / 2) > 12;
        EXPECT_EQ(lit, 0) << "read-out cells off the window's dark";
        EXPECT_GT(bright(p, -p.h / 2, p.h / 2, -p.w / 2, -36), 10) << "no name beside the read-out";
    }
    const struct {
        int code;
        float x, y, h;
    } keys[] = {{216, 24, 20, 6}, {218, 24, 20, 6}, {228, 25, 18, 5}, {231, 0, 18, 8}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.code);
        const Picture p = own_face(k.code);
        ASSERT_GT(p.w, 0);
        // the key's face and its arrows stand out of the plate around it
        const int plate = p.grey(p.w / 2 + (int)(k.x + k.h + 3), p.h / 2 + (int)k.y);
        int key = 0, arrows = 0;
        for (int t = (int)(k.y - k.h + 1); t < (int)(k.y + k.h - 1); ++t)
            for (int s = (int)(k.x - k.h + 1); s < (int)(k.x + k.h - 1); ++s) {
                const int g = p.grey(s + p.w / 2, t + p.h / 2);
                key += g > plate + 20;
                arrows += g > 180;
            }
        EXPECT_GT(key, (int)(k.h * k.h)) << "no key face";
        EXPECT_GT(arrows, 4) << "no arrows on the key";
    }
}

}  // namespace
