// The generated pictures: the interface image with its elements, glyphs,
// swatches and cursors; the start-up picture and the blank texture; the
// land-use table with its terrain textures and border masks; the output
// folders; and that the generator gives the same bytes every time.
#include <gtest/gtest.h>
#include <png.h>

#include "platform/gl/gl_font_table.h"
#include "tests/platform/test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "tests/tools/png_picture.h"

namespace images_test {

namespace fs = std::filesystem;

namespace {

const std::string kApp = AVIORA_APP_DIR;
const std::string kBitmaps = kApp + "/Resources/bitmaps/";
const std::string kGenerator = std::string(AVIORA_BUILD_DIR) + "/tools/images/make_images";

// ---- image readers ---------------------------------------------------------
uint32_t le32(const std::vector<uint8_t>& b, size_t o)
{
    return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (static_cast<uint32_t>(b[o + 3]) << 24);
}

// Reads an uncompressed 24-bit BMP as the programs accept it: "BM", 24 bits,
// no compression, 1 to 1024 pixels each way, rows from byte 54 padded to 4.
bool read_bmp(const std::string& path, Picture* out, std::string* err)
{
    const std::vector<uint8_t> b = read_bytes(path);
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        *err = "not a bitmap";
        return false;
    }
    int32_t w = static_cast<int32_t>(le32(b, 18)), h = static_cast<int32_t>(le32(b, 22));
    int bits = b[28] | (b[29] << 8);
    if (bits != 24 || le32(b, 30) != 0) {
        *err = "not uncompressed 24-bit";
        return false;
    }
    if (w < 1 || w > 1024 || h < 1 || h > 1024) {
        *err = "size out of 1..1024";
        return false;
    }
    size_t row = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
    if (b.size() < 54 + row * h) {
        *err = "file too short for its rows";
        return false;
    }
    out->w = w;
    out->h = h;
    out->px.assign(static_cast<size_t>(w) * h * 4, 255);
    for (int t = 0; t < h; ++t) {
        for (int s = 0; s < w; ++s) {
            const uint8_t* p = &b[54 + t * row + s * 3];
            uint8_t* q = &out->px[(static_cast<size_t>(t) * w + s) * 4];
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    }
    return true;
}

const Picture& interface_image()
{
    static Picture pic;
    static bool loaded = false;
    if (!loaded) {
        std::string err;
        if (!read_png(kBitmaps + "interface.png", &pic, &err)) ADD_FAILURE() << "interface.png: " << err;
        loaded = true;
    }
    return pic;
}

bool any_ink(const Picture& p, int s1, int s2, int t1, int t2)
{
    for (int t = t1; t < std::min(t2, p.h); ++t)
        for (int s = s1; s < s2; ++s)
            if (p.alpha(s, t) > 0) return true;
    return false;
}

bool same_texel(const Picture& p, int s1, int t1, int s2, int t2)
{
    return std::memcmp(p.at(s1, t1), p.at(s2, t2), 4) == 0;
}

// ---- the interface image -------------------------------------------------

TEST(InterfaceImage, IsA512By512RgbaPngWhoseColoursPassTheGammaUnchanged)
{
    Picture p;
    std::string err;
    int gamma = 0;
    ASSERT_TRUE(read_png(kBitmaps + "interface.png", &p, &err, &gamma)) << err;
    EXPECT_EQ(p.w, 512);
    EXPECT_EQ(p.h, 512);
    // A gAMA of 1/2.2 against the readers' screen gamma of 2.2: no correction.
    EXPECT_EQ(gamma, 45455);
}

struct Element {
    const char* name;
    int s1, s2, t1, t2;
};

// Every rectangle the programs cut from the interface image.
const Element kElements[] = {
    {"bar 0 menu strip", 1, 101, 487, 513},
    {"bar 1 tab strip", 102, 202, 487, 513},
    {"bar 2 push button", 304, 356, 486, 512},
    {"bar 3 pressed button", 304, 356, 459, 485},
    {"bar 4 progress track", 112, 140, 161, 177},
    {"bar 5 progress fill", 83, 111, 161, 177},
    {"bar 6 scroll track", 102, 122, 248, 288},
    {"bar 7 slider track", 240, 305, 242, 266},
    {"bar 8 slider fill", 289, 305, 219, 235},
    {"bar 9 field box", 262, 313, 133, 159},
    {"bar 10 choice box", 357, 425, 487, 513},
    {"bar 11", 339, 439, 0, 56},
    {"frame 11", 1, 101, 358, 458},
    {"frame 12", 102, 202, 358, 458},
    {"frame 13", 203, 303, 358, 458},
    {"frame 14", 304, 404, 358, 458},
    {"frame 15", 405, 505, 358, 458},
    {"frame 16", 1, 69, 289, 357},
    {"frame 17", 70, 112, 315, 357},
    {"frame 18", 440, 484, 12, 56},
    {"close box up", 120, 138, 178, 196},
    {"close box pressed", 120, 138, 197, 215},
    {"tab", 204, 302, 459, 485},
    {"tab selected", 204, 302, 486, 512},
    {"step marker lower", 83, 97, 178, 196},
    {"step marker upper", 83, 97, 197, 215},
    {"slider arrow up", 83, 101, 266, 288},
    {"slider knob", 83, 101, 239, 265},
    {"slider arrow down", 83, 101, 216, 238},
    {"horizontal knob", 262, 282, 267, 289},
    {"pan pad", 178, 234, 161, 217},
    {"zoom out", 210, 240, 106, 124},
    {"zoom in", 241, 271, 106, 124},
    {"file-field icon", 208, 234, 133, 159},
    {"check box", 139, 157, 178, 196},
    {"check mark", 139, 157, 197, 215},
    {"radio box", 83, 101, 123, 141},
    {"radio mark", 83, 101, 142, 160},
    {"icon folder", 34, 46, 57, 69},
    {"icon aircraft", 48, 60, 57, 69},
    {"icon airfoil", 62, 74, 57, 69},
    {"icon scenery", 76, 88, 57, 69},
    {"icon weapon", 90, 102, 57, 69},
    {"icon situation", 104, 116, 57, 69},
    {"icon replay", 118, 130, 57, 69},
    {"icon flight plan", 132, 144, 57, 69},
    {"icon object", 146, 158, 57, 69},
    {"menu check off", 100, 118, 178, 196},
    {"menu check on", 100, 118, 197, 215},
    {"submenu arrow", 158, 176, 178, 196},
    {"VOR rose", 306, 377, 219, 290},
    {"carrier", 467, 482, 238, 289},
    {"frigate", 485, 500, 238, 289},
    {"airport start location", 415, 431, 256, 272},
    {"airport tower", 397, 413, 274, 290},
};

TEST(InterfaceImage, EveryElementRectangleHasInk)
{
    const Picture& p = interface_image();
    ASSERT_EQ(p.w, 512);
    for (const Element& e : kElements) EXPECT_TRUE(any_ink(p, e.s1, e.s2, e.t1, e.t2)) << e.name;
    // Cursor cells, columns 0-5 and rows 0-1 of the 32-texel grid.
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 2; ++r)
            EXPECT_TRUE(any_ink(p, 200 + 32 * c, 230 + 32 * c, 293 + 32 * r, 323 + 32 * r)) << "cursor " << c << "," << r;
    // Map symbols on the 18-texel grid from (378, 220).
    const int cells[][2] = {{0, 0}, {1, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {4, 3}, {3, 2}, {2, 1}, {3, 0}, {3, 1}, {4, 2}, {4, 1}, {4, 0}};
    for (const auto& ij : cells)
        EXPECT_TRUE(any_ink(p, 378 + 18 * ij[0], 392 + 18 * ij[0], 220 + 18 * ij[1], 236 + 18 * ij[1]))
            << "map symbol " << ij[0] << "," << ij[1];
}

// The editor turns the start location's mark by its heading: it points up,
// its ink narrowing towards the top.
TEST(InterfaceImage, TheStartLocationMarkPointsUp)
{
    const Picture& p = interface_image();
    ASSERT_EQ(p.w, 512);
    auto ink = [&](int t1, int t2) {
        int n = 0;
        for (int t = t1; t < t2; ++t)
            for (int s = 415; s < 431; ++s) n += p.alpha(s, t) > 128 ? 1 : 0;
        return n;
    };
    EXPECT_GT(ink(258, 262), 2 * ink(266, 270));
    EXPECT_GT(ink(266, 270), 0);
}

// Stretched bars repeat their middle columns: every middle column must equal
// the first one, or the bar shows seams.
TEST(InterfaceImage, BarMiddlesRepeatWithoutSeams)
{
    const Picture& p = interface_image();
    ASSERT_EQ(p.w, 512);
    struct Bar {
        int style, end, cell, height, s, t;
    };
    const Bar bars[] = {{0, 10, 100, 26, 1, 487}, {1, 20, 100, 26, 102, 487}, {2, 10, 52, 26, 304, 486}, {3, 10, 52, 26, 304, 459}, {4, 10, 28, 16, 112, 161}, {5, 10, 28, 16, 83, 161}, {7, 10, 65, 24, 240, 242}, {8, 7, 16, 16, 289, 219}, {9, 10, 51, 26, 262, 133}, {10, 26, 68, 26, 357, 487}, {11, 25, 100, 56, 339, 0}};
    for (const Bar& b : bars) {
        for (int t = b.t; t < std::min(b.t + b.height, 512); ++t)
            for (int s = b.s + b.end + 1; s < b.s + b.cell - b.end; ++s)
                ASSERT_TRUE(same_texel(p, s, t, b.s + b.end, t)) << "bar " << b.style << " at " << s << "," << t;
    }
    // The vertical scroll track repeats its rows 258-278.
    for (int t = 259; t < 278; ++t)
        for (int s = 102; s < 122; ++s) ASSERT_TRUE(same_texel(p, s, t, s, 258)) << "bar 6 at " << s << "," << t;
}

// Frames repeat the middle of their cell both ways.
TEST(InterfaceImage, FrameMiddlesRepeatBothWays)
{
    const Picture& p = interface_image();
    ASSERT_EQ(p.w, 512);
    struct Frame {
        int style, s, t, size;
    };
    const Frame frames[] = {{11, 1, 358, 100}, {12, 102, 358, 100}, {13, 203, 358, 100}, {14, 304, 358, 100}, {15, 405, 358, 100}, {16, 1, 289, 68}, {17, 70, 315, 42}, {18, 440, 12, 44}};
    for (const Frame& f : frames) {
        int b = f.size * 4 / 10;  // the border, 0.4 of the cell, whole texels
        for (int i = 0; i < f.size; ++i) {
            for (int j = b + 1; j < f.size - b; ++j) {
                ASSERT_TRUE(same_texel(p, f.s + j, f.t + i, f.s + b, f.t + i)) << "frame " << f.style << " row " << i;
                ASSERT_TRUE(same_texel(p, f.s + i, f.t + j, f.s + i, f.t + b)) << "frame " << f.style << " column " << i;
            }
        }
    }
}

TEST(InterfaceImage, SwatchesAreOpaqueBlocksOfOneColour)
{
    const Picture& p = interface_image();
    ASSERT_EQ(p.w, 512);
    const int at[][2] = {{319, 155}, {319, 147}, {319, 139}, {319, 131}, {319, 123}, {319, 115}, {319, 107}, {319, 99}, {319, 91}, {319, 83}, {319, 75}, {319, 67}, {395, 115}};
    for (const auto& st : at) {
        EXPECT_EQ(p.alpha(st[0], st[1]), 255) << st[0] << "," << st[1];
        // A texel off in any direction gives the same colour.
        for (int ds = -1; ds <= 1; ++ds)
            for (int dt = -1; dt <= 1; ++dt) EXPECT_TRUE(same_texel(p, st[0] + ds, st[1] + dt, st[0], st[1])) << st[0] << "," << st[1];
    }
    // Entry 33 is the mean of 29 and 32 (the disabled menu text between the
    // groove and the item colour): they must differ for it to show.
    EXPECT_NE(p.grey(319, 147), p.grey(319, 123));
}

// ---- glyphs ----------------------------------------------------------------

int glyph_cell(char c) { return hl_font_cell[static_cast<unsigned char>(c)]; }
int glyph_width(char c) { return hl_font_width[static_cast<unsigned char>(c)]; }

// Columns of a cell (8 x 11 at (s0 + 8 col, 11 row)) that hold any ink.
int ink_right_edge(const Picture& p, int s0, int n)
{
    int right = 0;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 11; ++j)
            if (p.alpha(s0 + (n % 21) * 8 + i, (n / 21) * 11 + j) > 0) right = i + 1;
    return right;
}

TEST(InterfaceImage, GlyphsFitTheirAdvance)
{
    const Picture& p = interface_image();
    ASSERT_EQ(p.w, 512);
    for (int code = 33; code <= 124; ++code) {
        char c = static_cast<char>(code);
        int n = glyph_cell(c);
        if (n < 0) continue;
        int w = glyph_width(c);
        ASSERT_GT(w, 0) << c;
        int prop = ink_right_edge(p, 0, n);
        EXPECT_GT(prop, 0) << "no glyph for '" << c << "'";
        EXPECT_LE(prop, std::min(w, 8)) << "'" << c << "' is wider than its advance " << w;
        int mono = ink_right_edge(p, 168, n);
        EXPECT_GT(mono, 0) << "no fixed-advance glyph for '" << c << "'";
        EXPECT_LE(mono, 6) << "fixed-advance '" << c << "' is wider than 6";
    }
}

TEST(InterfaceImage, BlankAndUnusedCellsAreEmpty)
{
    const Picture& p = interface_image();
    ASSERT_EQ(p.w, 512);
    // Cell 0 (the blank, also drawn for characters without a cell) and the
    // cells after the last character, in both sets.
    for (int s0 : {0, 168}) {
        EXPECT_EQ(ink_right_edge(p, s0, 0), 0) << "set at " << s0;
        for (int n = 91; n < 105; ++n) EXPECT_EQ(ink_right_edge(p, s0, n), 0) << "cell " << n << " of set at " << s0;
    }
}

// ---- start-up picture and blank texture -----------------------------------

TEST(Backgrounds, ReadAsBitmapsOfTheirSize)
{
    struct Case {
        const char* file;
        int w, h;
    };
    for (const Case& c : {Case{"intro.bmp", 1024, 1024}, Case{"blank.bmp", 64, 64}}) {
        Picture p;
        std::string err;
        ASSERT_TRUE(read_bmp(kBitmaps + c.file, &p, &err)) << c.file << ": " << err;
        EXPECT_EQ(p.w, c.w) << c.file;
        EXPECT_EQ(p.h, c.h) << c.file;
    }
    Picture blank;
    std::string err;
    ASSERT_TRUE(read_bmp(kBitmaps + "blank.bmp", &blank, &err));
    for (int t = 0; t < blank.h; ++t)
        for (int s = 0; s < blank.w; ++s) ASSERT_EQ(blank.grey(s, t), 255);
}

// ---- land-use table and terrain textures --------------------------------------

struct LandRow {
    int code;
    std::string name;
};

// Reads the table as the programs do: "I", the version line, five lines
// skipped, then 80 rows of a word, a code and the rest of the line.
std::vector<LandRow> read_land_use(std::string* err)
{
    std::ifstream in(kBitmaps + "terrain/land_use.txt");
    std::string line;
    std::vector<LandRow> rows;
    if (!std::getline(in, line) || line != "I") {
        *err = "no origin mark";
        return rows;
    }
    if (!std::getline(in, line) || std::atoi(line.c_str()) != 3) {
        *err = "not version 3";
        return rows;
    }
    for (int k = 0; k < 5; ++k) std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        std::string word;
        LandRow r{-1, ""};
        if (!(ss >> word >> r.code)) break;
        std::getline(ss, r.name);
        r.name.erase(0, r.name.find_first_not_of(" \t"));
        rows.push_back(r);
    }
    return rows;
}

std::string world_path(const std::string& name)
{
    // "-90+90 -180+180:grass" names "terrain/-90+90 -180+180/grass0_000".
    std::string p = name;
    std::replace(p.begin(), p.end(), ':', '/');
    return kBitmaps + "terrain/" + p + "0_000";
}

TEST(LandUse, EightyRowsWaterFirstAndEveryTextureThere)
{
    std::string err;
    std::vector<LandRow> rows = read_land_use(&err);
    ASSERT_TRUE(err.empty()) << err;
    ASSERT_EQ(rows.size(), 80u);
    std::set<int> codes;
    std::vector<std::string> names;
    std::map<std::string, bool> water;
    bool seen_land = false;
    for (const LandRow& r : rows) {
        EXPECT_GE(r.code, 0);
        EXPECT_LE(r.code, 96);
        EXPECT_TRUE(codes.insert(r.code).second) << "class " << r.code << " listed twice";
        if (water.count(r.name)) continue;
        bool wet = r.code == 14 || r.code == 15;
        EXPECT_FALSE(wet && seen_land) << r.name << ": water declared after land";
        seen_land = seen_land || !wet;
        water[r.name] = wet;
        names.push_back(r.name);
    }
    EXPECT_LE(names.size(), 49u);
    EXPECT_TRUE(codes.count(14) && codes.count(15));
    for (const std::string& name : names) {
        Picture p;
        std::string e;
        ASSERT_TRUE(read_bmp(world_path(name) + ".bmp", &p, &e)) << name << ": " << e;
        // Terrain textures: a power-of-two height, a width of that times 2^k.
        bool shape_ok = false;
        for (int k = 0; k <= 9; ++k) shape_ok = shape_ok || p.w == (p.h << k);
        EXPECT_TRUE(shape_ok && (p.h & (p.h - 1)) == 0) << name << " is " << p.w << " x " << p.h;
        if (water[name]) continue;
        for (int c = 1; c <= 4; ++c) {
            Picture m;
            std::string path = world_path(name) + "_C" + std::to_string(c) + ".bmp";
            ASSERT_TRUE(read_bmp(path, &m, &e)) << path << ": " << e;
            EXPECT_TRUE(m.w % 2 == 0 && m.h % 2 == 0) << path;
        }
    }
}

// The quarters of the mask pictures: picture, quarter (qi, qj), and the
// corners of the cell that carry the texture (south-west, north-west,
// north-east, south-east).
struct MaskQuarter {
    int picture, qi, qj;
    bool sw, nw, ne, se;
};
const MaskQuarter kMaskQuarters[] = {
    {3, 0, 0, 1, 0, 0, 1}, {3, 0, 1, 1, 1, 0, 0}, {3, 1, 1, 0, 1, 1, 0}, {3, 1, 0, 0, 0, 1, 1},  // edges
    {2, 0, 0, 0, 0, 1, 0},
    {2, 0, 1, 0, 0, 0, 1},
    {2, 1, 1, 1, 0, 0, 0},
    {2, 1, 0, 0, 1, 0, 0},  // corners
    {1, 0, 0, 1, 1, 0, 1},
    {1, 0, 1, 1, 1, 1, 0},
    {1, 1, 1, 0, 1, 1, 1},
    {1, 1, 0, 1, 0, 1, 1},  // three
    {4, 0, 0, 0, 1, 0, 1},
    {4, 1, 0, 1, 0, 1, 0},  // diagonals
};

// The land textures that have border masks (water has none), each once, in
// the order of the table.
std::vector<std::string> masked_textures(const std::vector<LandRow>& rows)
{
    std::vector<std::string> out;
    std::set<std::string> done;
    for (const LandRow& r : rows)
        if (r.code != 14 && r.code != 15 && done.insert(r.name).second) out.push_back(r.name);
    return out;
}

// The four mask pictures of a texture, each read once: masks[p - 1] is
// picture p, paths[p - 1] its file.
struct MaskPictures {
    Picture masks[4];
    std::string paths[4];
};

::testing::AssertionResult read_masks(const std::string& texture, MaskPictures* out)
{
    for (int p = 1; p <= 4; ++p) {
        std::string err;
        out->paths[p - 1] = world_path(texture) + "_C" + std::to_string(p) + ".bmp";
        if (!read_bmp(out->paths[p - 1], &out->masks[p - 1], &err))
            return ::testing::AssertionFailure() << out->paths[p - 1] << ": " << err;
    }
    return ::testing::AssertionSuccess();
}

// Each quarter of a mask picture shows the texture at the corners of a cell
// that carry it, and not at the others.
TEST(LandUse, BorderMasksShowTheTextureAtTheirCorners)
{
    std::string err;
    std::vector<LandRow> rows = read_land_use(&err);
    ASSERT_EQ(rows.size(), 80u) << err;
    for (const std::string& texture : masked_textures(rows)) {
        MaskPictures pictures;
        ASSERT_TRUE(read_masks(texture, &pictures));
        for (const MaskQuarter& q : kMaskQuarters) {
            const Picture& m = pictures.masks[q.picture - 1];
            const std::string& path = pictures.paths[q.picture - 1];
            int hw = m.w / 2, hh = m.h / 2, s0 = q.qi * hw, t0 = q.qj * hh;
            struct Corner {
                int s, t;
                bool on;
                const char* name;
            } corners[] = {{s0 + 1, t0 + 1, q.sw, "SW"}, {s0 + 1, t0 + hh - 2, q.nw, "NW"}, {s0 + hw - 2, t0 + hh - 2, q.ne, "NE"}, {s0 + hw - 2, t0 + 1, q.se, "SE"}};
            for (const Corner& c : corners) {
                int v = m.grey(c.s, c.t);
                if (c.on) {
                    EXPECT_GT(v, 200) << path << " quarter " << q.qi << q.qj << " corner " << c.name;
                } else {
                    EXPECT_LT(v, 55) << path << " quarter " << q.qi << q.qj << " corner " << c.name;
                }
            }
        }
    }
}

// Neighbouring cells meet along the same line: along each side of a mask the
// texture shows as the two corners at that side's ends say, the same in every
// mask, so a cell's border blends into its neighbour's without a step.
TEST(LandUse, BorderMasksMeetTheirNeighbours)
{
    std::string err;
    std::vector<LandRow> rows = read_land_use(&err);
    ASSERT_EQ(rows.size(), 80u) << err;
    for (const std::string& texture : masked_textures(rows)) {
        MaskPictures pictures;
        ASSERT_TRUE(read_masks(texture, &pictures));
        // The profile from a carried corner to one not carried: the west side
        // of the south-edge mask, from south-west up to north-west.
        const Picture& c3 = pictures.masks[2];
        int q = c3.w / 2;
        ASSERT_EQ(c3.h / 2, q) << texture << ": masks are square";
        std::vector<int> profile;
        for (int k = 0; k < q; ++k) profile.push_back(c3.grey(0, k));
        for (const MaskQuarter& mq : kMaskQuarters) {
            const Picture& m = pictures.masks[mq.picture - 1];
            const std::string& path = pictures.paths[mq.picture - 1];
            int s0 = mq.qi * q, t0 = mq.qj * q;
            // Sides from one corner to the next: west SW-NW, north NW-NE, east SE-NE, south SW-SE.
            struct Side {
                bool a, b;
                int s, t, ds, dt;
            } sides[] = {{mq.sw, mq.nw, s0, t0, 0, 1},
                         {mq.nw, mq.ne, s0, t0 + q - 1, 1, 0},
                         {mq.se, mq.ne, s0 + q - 1, t0, 0, 1},
                         {mq.sw, mq.se, s0, t0, 1, 0}};
            for (const Side& sd : sides) {
                for (int k = 0; k < q; ++k) {
                    int v = m.grey(sd.s + k * sd.ds, sd.t + k * sd.dt);
                    int want = sd.a && sd.b ? 255 : (!sd.a && !sd.b ? 0 : (sd.a ? profile[k] : profile[q - 1 - k]));
                    ASSERT_NEAR(v, want, 2) << path << " quarter " << mq.qi << mq.qj << " at " << k;
                }
            }
        }
    }
}

// ---- runway pavement -----------------------------------------------------------

// Figures of a texture's grain, on its grey: the mean, the spread of each
// texel about its 3 x 3 neighbourhood (its local contrast), the mean square
// step to the next texel along s and along t, and the correlation of the
// local-contrast picture with itself one and two texels along each axis; and
// the mean square step across the picture's wrap each way. `along` rows make
// one texel along t: a picture the strip shows over 1 / `along` of a piece is
// measured as it is seen there. Texels that `skip` marks are left out.
struct GrainFigures {
    double mean = 0, local = 0, step_s = 0, step_t = 0, corr_s[2] = {0, 0}, corr_t[2] = {0, 0};
    double wrap_s = 0, wrap_t = 0;
};

GrainFigures grain_figures(const Picture& p, int along, const std::vector<bool>& skip)
{
    auto at = [&p](int s, int t) { return static_cast<size_t>((t + p.h) % p.h) * p.w + (s + p.w) % p.w; };
    auto g = [&](int s, int t) { return static_cast<double>(p.grey((s + p.w) % p.w, (t + p.h) % p.h)); };
    auto off = [&](int s, int t) { return skip[at(s, t)]; };
    // The local contrast, where the whole neighbourhood is pavement.
    std::vector<double> hp(static_cast<size_t>(p.w) * p.h);
    std::vector<bool> hp_ok(hp.size(), false);
    GrainFigures f;
    double n = 0, ns = 0, nt = 0, nws = 0, nwt = 0;
    auto sq = [](double v) { return v * v; };
    for (int t = 0; t < p.h; ++t)
        for (int s = 0; s < p.w; ++s) {
            if (off(s, t)) continue;
            double box = 0;
            bool whole = true;
            for (int dt = -1; dt <= 1; ++dt)
                for (int ds = -1; ds <= 1; ++ds) {
                    box += g(s + ds, t + dt * along);
                    whole = whole && !off(s + ds, t + dt * along);
                }
            if (whole) {
                hp[at(s, t)] = g(s, t) - box / 9;
                hp_ok[at(s, t)] = true;
            }
            f.mean += g(s, t);
            ++n;
            if (!off(s + 1, t)) f.step_s += sq(g(s + 1, t) - g(s, t)), ++ns;
            if (!off(s, t + along)) f.step_t += sq(g(s, t + along) - g(s, t)), ++nt;
            if (s == p.w - 1 && !off(0, t)) f.wrap_s += sq(g(0, t) - g(s, t)), ++nws;
            if (t == p.h - 1 && !off(s, 0)) f.wrap_t += sq(g(s, 0) - g(s, t)), ++nwt;
        }
    f.mean /= n;
    f.step_s /= ns;
    f.step_t /= nt;
    f.wrap_s /= nws;
    f.wrap_t /= nwt;
    double var = 0, nv = 0;
    for (size_t k = 0; k < hp.size(); ++k)
        if (hp_ok[k]) var += hp[k] * hp[k], ++nv;
    var /= nv;
    f.local = std::sqrt(var);
    for (int lag = 1; lag <= 2; ++lag) {
        double cs = 0, ct = 0, ncs = 0, nct = 0;
        for (int t = 0; t < p.h; ++t)
            for (int s = 0; s < p.w; ++s) {
                if (!hp_ok[at(s, t)]) continue;
                if (hp_ok[at(s + lag, t)]) cs += hp[at(s, t)] * hp[at(s + lag, t)], ++ncs;
                if (hp_ok[at(s, t + lag * along)]) ct += hp[at(s, t)] * hp[at(s, t + lag * along)], ++nct;
            }
        f.corr_s[lag - 1] = cs / ncs / var;
        f.corr_t[lag - 1] = ct / nct / var;
    }
    return f;
}

// The plain pavement has a grain of grit at the scale of a texel or two that
// is alike along and across the runway: no streaks or planks one way, no
// smooth blur, and its mean still the surface's colour. The letter, number
// and divider bands are a quarter or half piece long but show their whole
// picture: seen there, their pavement has the plain pieces' grain, mean and
// wrap too. Their marks (found on the asphalt picture, where the paint is far
// brighter than any pavement, with two texels around) are left out.
TEST(RunwayPictures, PavementGrainIsFineAndAlikeAlongAndAcross)
{
    struct Surface {
        const char* folder;
        double mean_lo, mean_hi;
    } surfaces[] = {{"asphalt", 46, 55}, {"concrete", 137, 148}};
    struct Band {
        const char* picture;
        int along;  // how many times the strip squeezes it along the runway
    } bands[] = {{"rway_pave.bmp", 1},
                 {"numbers/rway_space.bmp", 4},
                 {"numbers/rway_L.bmp", 4},
                 {"numbers/rway_18.bmp", 4},
                 {"numbers/rway_semi.bmp", 2}};
    auto read = [](const std::string& folder, const std::string& picture, Picture* p) {
        std::string err;
        const std::string path = kBitmaps + "runways/" + folder + "/" + picture;
        EXPECT_TRUE(read_bmp(path, p, &err)) << path << ": " << err;
        return p->w == 256 && p->h == 256;
    };
    for (const Band& b : bands) {
        Picture mark;
        ASSERT_TRUE(read("asphalt", b.picture, &mark));
        std::vector<bool> skip(static_cast<size_t>(mark.w) * mark.h, false);
        for (int t = 0; t < mark.h; ++t)
            for (int s = 0; s < mark.w; ++s) {
                if (mark.grey(s, t) < 110) continue;
                for (int dt = -2; dt <= 2; ++dt)
                    for (int ds = -2; ds <= 2; ++ds)
                        skip[static_cast<size_t>((t + dt + mark.h) % mark.h) * mark.w + (s + ds + mark.w) % mark.w] = true;
            }
        for (const Surface& c : surfaces) {
            Picture p, pave;
            ASSERT_TRUE(read(c.folder, b.picture, &p));
            ASSERT_TRUE(read(c.folder, "rway_pave.bmp", &pave));
            const GrainFigures f = grain_figures(p, b.along, skip);
            const GrainFigures plain = grain_figures(pave, 1, skip);
            SCOPED_TRACE(::testing::Message() << c.folder << "/" << b.picture << ": mean " << f.mean << " (plain " << plain.mean
                                              << "), local contrast " << f.local << " (" << plain.local << "), steps " << f.step_s
                                              << " / " << f.step_t << " (" << plain.step_s << " / " << plain.step_t
                                              << "), correlation s " << f.corr_s[0] << " " << f.corr_s[1] << ", t " << f.corr_t[0]
                                              << " " << f.corr_t[1] << ", wrap " << f.wrap_s << " / " << f.wrap_t);
            EXPECT_GT(f.mean, c.mean_lo);
            EXPECT_LT(f.mean, c.mean_hi);
            EXPECT_GT(f.local, 2.5) << "no grain at the texel's scale";
            EXPECT_LT(f.local, 12.0) << "grain louder than the surface";
            EXPECT_NEAR(f.step_s / f.step_t, 1.0, 0.15) << "the grain runs one way";
            for (int k = 0; k < 2; ++k) EXPECT_NEAR(f.corr_s[k], f.corr_t[k], 0.08) << "lag " << k + 1;
            // Against the plain pavement over the same texels (concrete has a slab
            // joint on its wrap, so a seam is measured against the plain one's).
            EXPECT_LT(f.wrap_s, 1.5 * plain.wrap_s) << "a seam where the picture repeats across";
            EXPECT_LT(f.wrap_t, 1.5 * plain.wrap_t) << "a seam where the picture repeats along";
            EXPECT_NEAR(f.mean, plain.mean, 1.0) << "the band's colour is not the pavement's";
            EXPECT_NEAR(f.local / plain.local, 1.0, 0.15);
            EXPECT_NEAR(f.step_t / plain.step_t, 1.0, 0.15) << "the grain along is not the plain pieces'";
            for (int k = 0; k < 2; ++k) EXPECT_NEAR(f.corr_t[k], plain.corr_t[k], 0.08) << "lag " << k + 1;
        }
    }
}

// ---- output folders ------------------------------------------------------------

TEST(Folders, TheProgramsOutputFoldersExist)
{
    for (const char* f : {"Resources/Preferences", "Output/situations", "Output/movies", "Output/logbooks", "Output/FMS plans"})
        EXPECT_TRUE(fs::is_directory(kApp + "/" + f)) << f;
}

// ---- determinism -------------------------------------------------------------

// The build ran the generator once already: a second run here gives the
// same bytes, file for file.
TEST(Generator, ASecondRunGivesTheBuildsBytes)
{
    ASSERT_TRUE(fs::exists(kGenerator)) << kGenerator;
    const fs::path a = fs::absolute("images_run_a");
    fs::remove_all(a);
    const std::string cmd = "'" + kGenerator + "' '" + a.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(a)) {
        if (!e.is_regular_file()) continue;
        fs::path rel = fs::relative(e.path(), a);
        EXPECT_EQ(read_bytes(e.path()), read_bytes(fs::path(kApp) / rel)) << rel << " differs from the build's";
        ++files;
    }
    EXPECT_GT(files, 100u);
    fs::remove_all(a);
}

TEST(Generator, RefusesAnUnknownPart)
{
    ASSERT_TRUE(fs::exists(kGenerator));
    std::string cmd = "'" + kGenerator + "' '" + fs::absolute("images_run_c").string() + "' nonsense 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    fs::remove_all("images_run_c");
}

}  // namespace

}  // namespace images_test
