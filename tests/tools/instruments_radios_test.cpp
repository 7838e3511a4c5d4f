// The generated art of the radio stack and the navigation indicators: every
// face and layer their routines cut, at usable sizes; every key, knob and
// lamp the routines place lies on its face; the electric HSIs' label cells
// where the routine cuts them; digit and text strips that a reader reads and
// that stand out from the windows they are drawn in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "platform/gl/gl.h"
#include "platform/platform.h"
#include "records/rec_render.h"
#include "tests/tools/instrument_files.h"
#include "tests/tools/png_picture.h"

namespace fs = std::filesystem;

namespace {

// ---- faces and layers ----------------------------------------------------------

// A layer as the routines cut it: frames across, rows down (0: one picture
// high). Layers not listed have no file.
struct Cut {
    int layer, frames, rows;
};
struct Art {
    std::vector<int> codes;
    std::vector<Cut> cuts;
};

const std::vector<Art> kArt = {
    // GA heads: digits only; standby heads: 7 pictures (8 on ADF); DME heads: 6 unit labels
    {{215, 217, 219, 221, 223, 225, 227, 229}, {{4, 16, 5}}},
    {{216, 218, 220, 222, 224, 226}, {{1, 7, 1}, {4, 16, 5}}},
    {{228, 230}, {{1, 8, 1}, {4, 16, 5}}},
    {{236, 238}, {{1, 7, 1}, {2, 6, 1}, {4, 16, 5}}},
    {{231}, {{1, 14, 1}, {2, 1, 1}, {4, 16, 5}}},
    {{474}, {{2, 1, 1}, {4, 16, 5}}},
    {{235, 237}, {{1, 2, 1}, {2, 6, 1}, {4, 16, 5}}},
    {{454}, {{1, 5, 1}, {2, 6, 1}, {4, 16, 5}}},
    {{211}, {{1, 22, 1}}},
    {{212}, {{1, 16, 1}}},
    {{213, 214}, {{2, 3, 1}}},
    {{239, 475}, {{1, 4, 1}, {2, 2, 1}, {4, 16, 4}}},
    {{240}, {{1, 8, 1}, {2, 2, 1}, {4, 16, 4}}},
    {{241}, {{1, 5, 1}, {2, 2, 1}, {4, 16, 4}}},
    {{232, 233}, {{1, 2, 1}, {4, 53, 2}}},
    {{234}, {{1, 4, 1}, {4, 53, 2}}},
    {{374, 390}, {{4, 53, 2}}},
    {{477, 532}, {{1, 1, 1}, {2, 6, 1}, {3, 1, 1}, {4, 1, 1}}},
    {{119}, {{1, 1, 1}, {2, 13, 1}, {3, 1, 1}, {4, 16, 15}}},
    {{583}, {{1, 1, 1}, {2, 13, 1}, {3, 1, 1}, {4, 16, 18}}},
    {{120}, {{1, 2, 1}, {2, 26, 1}, {3, 2, 1}, {4, 16, 9}}},
    {{121}, {{1, 2, 1}, {2, 27, 1}, {3, 2, 1}, {4, 16, 8}}},
    {{131, 132, 480, 481, 482, 483, 544, 545}, {{1, 1, 1}, {2, 6, 1}, {3, 1, 1}}},
    {{133, 136, 139, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 550, 551, 552},
     {{1, 1, 1}, {2, 2, 1}, {3, 1, 1}}},
    {{154, 155, 156}, {{1, 1, 1}, {2, 2, 1}, {3, 1, 1}, {4, 4, 1}}},
};

// The program's own reader takes every picture at its size: nothing above
// 1024 texels, a strip as wide as a whole number of frames, a sheet as high
// as a whole number of rows.
TEST(RadioAndIndicatorArt, EveryFaceAndLayerIsThereAtTheSizesTheRoutinesCut)
{
    mnw.tex_res = 4;
    for (const Art& a : kArt)
        for (int code : a.codes) {
            ASSERT_TRUE(fs::exists(file_of(ins_path[code]))) << code << " " << file_of(ins_path[code]);
            const Picture f = must_read(file_of(ins_path[code]));
            EXPECT_TRUE(f.w > 0 && f.w <= 1024 && f.h > 0 && f.h <= 1024) << code;
            for (int k = 1; k <= 4; ++k) {
                const auto cut = std::find_if(a.cuts.begin(), a.cuts.end(), [&](const Cut& c) { return c.layer == k; });
                const std::string l = layer_of(code, k);
                if (cut == a.cuts.end()) {
                    EXPECT_FALSE(fs::exists(l)) << l << " is not drawn by the routine";
                    continue;
                }
                ASSERT_TRUE(fs::exists(l)) << l;
                const Picture p = must_read(l);
                EXPECT_TRUE(p.w <= 1024 && p.h <= 1024) << l;
                EXPECT_EQ(p.w % cut->frames, 0) << l << " is " << p.w << " wide for " << cut->frames << " frames";
                EXPECT_EQ(p.h % cut->rows, 0) << l << " is " << p.h << " high for " << cut->rows << " rows";
                int fw = 0;
                ASSERT_EQ(load_png_into_scratch(l, 300, tex_type_upload, 4, &fw), 1) << l;
                EXPECT_EQ(ren.tex_dx_vis[300], static_cast<float>(p.w)) << l;
                EXPECT_EQ(ren.tex_dy_vis[300], static_cast<float>(p.h)) << l;
            }
        }
    // text strips: 53 cells of 6 texels, the GPS heads' of 5: their "mag" label
    // (4 cells after the bearing, 40 units left of the distance) ends before
    // the distance begins; the electric HSIs' sheets hold their label cells
    EXPECT_EQ(must_read(layer_of(374, 4)).w, 318);
    for (int code : {232, 233, 234}) {
        const int cells = must_read(layer_of(code, 4)).w / 53;
        EXPECT_LE(4 * cells + 3 * cells, 40) << code << ": \"mag\" clear of the distance";
    }
    for (const auto& [code, w, h] : std::vector<std::tuple<int, int, int>>{
             {119, 208, 128}, {583, 208, 128}, {120, 312, 216}, {121, 324, 216}}) {
        const Picture p = must_read(layer_of(code, 2));
        EXPECT_GE(p.w, w) << code;
        EXPECT_GE(p.h, h) << code;
    }
}

// ---- where the routines place their keys, knobs and lamps ----------------------

// A hot spot: centre and half-size in panel units from the slot centre (the
// face's texels at slot size 1).
struct Spot {
    float x, y, s;
};

std::map<int, std::vector<Spot>> hot_spots()
{
    std::map<int, std::vector<Spot>> m;
    // GA heads: knobs (dual knob, outer ring half-size 15), ADF rockers
    for (int c : {215, 217}) m[c] = {{9, -14, 15}};
    for (int c : {219, 221}) m[c] = {{9, -14, 15}};
    for (int c : {223, 225}) m[c] = {{49, -14, 15}, {-30, -14, 15}};
    for (int c : {227, 229}) m[c] = {{-18, -10, 8}, {0, -10, 8}, {18, -10, 8}};
    // BC heads: knob, mode switch, store, test and flip-flop from the knob (kx, ky)
    auto bc = [](float kx, float ky) {
        return std::vector<Spot>{{kx, ky, 15}, {kx - 35, ky, 10}, {kx - 16, ky + 9, 6}, {kx - 16, ky - 7, 6}, {kx + 11, ky + 41, 6}};
    };
    for (int c : {216, 218, 220, 222}) m[c] = bc(15, -22);
    for (int c : {224, 226}) {
        m[c] = bc(55, -22);
        for (const Spot& s : bc(-24, -22)) m[c].push_back(s);
    }
    for (int c : {228, 230, 236, 238}) m[c] = bc(15, -22);
    m[231] = {{-45, -6, 10}, {-45, -26, 10}, {-18, -6, 10}, {-18, -26, 10}, {9, -6, 10}, {9, -26, 10}, {0, 18, 8}, {54, -18, 15}};
    m[474] = {{-35, 1, 7}, {-35, -11, 7}, {-13, 1, 7}, {-13, -11, 7}, {9, 1, 7}, {9, -11, 7}, {0, 14, 6}, {37, 0, 15}};
    m[235] = {{64, -7, 15}, {32, -1, 6}, {44, -1, 6}};
    m[237] = {{54, 0, 8}, {70, 0, 8}};
    m[454] = {{64, -5, 15}, {18, 4, 6}, {30, 4, 6}, {42, 4, 6}, {24, -6, 6}, {36, -6, 6}};
    // audio panels and marker lamps
    m[211] = {{-61, -4, 8}, {-51, -6, 8}, {-37, 0, 8}, {-17, -6, 8}, {-17, 6, 8}, {10, 6, 8}, {10, -6, 8}, {37, 6, 8}, {37, -6, 8}, {64, 6, 8}, {64, -6, 8}};
    m[212] = {{-78, 2, 8}, {-56, 2, 8}, {-34, 2, 8}, {-12, 2, 8}, {10, 2, 8}, {32, 2, 8}, {54, 2, 8}, {76, 2, 8}};
    for (int c : {213, 214}) m[c] = {{-11, 0, 4}, {0, 0, 4}, {11, 0, 4}};
    // transponders: ident, lamp, selector, then the code entry
    m[239] = {{-68, 8, 8}, {-66, -6, 4}, {62, -2, 10}, {-37, -11, 10}, {-14, -11, 10}, {9, -11, 10}, {32, -11, 10}};
    m[240] = {{0, -13, 8}, {-34, -31, 4}, {-19, -20, 10}, {0, -29, 8}, {28, 22, 10}, {16, -21, 15}};
    m[241] = {{17, -15, 8}, {-16, 21, 4}, {50, -17, 10}};
    m[475] = {{4, -9, 8}, {4, 8, 4}, {27, -5, 10}};
    for (float x : {-30.f, -16.f, -2.f})
        for (float y : {11.f, -4.f, -19.f}) m[241].push_back({x, y, 7});
    for (float x : {-41.f, -27.f, -13.f})
        for (float y : {10.f, 0.f, -10.f}) m[475].push_back({x, y, 5});
    // GPS: kind buttons, selector and cursor
    m[232] = {{64, 12, 8}, {64, -3, 8}, {64, -18, 8}, {64, -33, 8}, {63, 40, 6}, {63, 20, 6}, {53, 30, 6}, {73, 30, 6}};
    m[233] = {{-65, 25, 8}, {-65, 10, 8}, {-65, -5, 8}, {-65, -20, 8}, {-25, -45, 6}, {-5, -45, 6}, {15, -45, 6}, {35, -45, 6}};
    m[234] = {{-50, -16, 8}, {-25, -16, 8}, {-50, -33, 8}, {-25, -33, 8}, {25, -16, 6}, {25, -33, 6}, {0, -16, 6}, {50, -16, 6}};
    // FMS: line-select keys, the two rows, the sign key and the keypad's corners
    m[374] = {{-76, 59, 5}, {76, 39, 5}, {-56, 12, 9}, {36, -6, 9}, {59, -7, 7}, {-60, -26, 7}, {59, -86, 7}};
    m[390] = {{-76, 46, 5}, {76, 26, 5}, {-56, 2, 6}, {36, -10, 6}, {60, -11, 5}, {-59, -25, 5}, {60, -65, 5}};
    // knobs and buttons of the indicators
    for (int c : {131, 132, 482, 483, 544, 545}) m[c] = {{-47, -55, 10}};
    for (int c : {133, 136, 139}) m[c] = {{-46, -54, 10}};
    for (int c : {154, 155, 156}) m[c] = {{-55, -58, 14}, {55, -58, 14}};
    return m;
}

// Every hot spot's centre lies on its face and the face is drawn there, so a
// click at a key's picture is a click on the key.
TEST(RadioAndIndicatorArt, EveryKeyKnobAndLampLiesOnItsFace)
{
    for (const auto& [code, spots] : hot_spots()) {
        const Picture f = must_read(file_of(ins_path[code]));
        ASSERT_GT(f.w, 0) << code;
        for (const Spot& s : spots) {
            const float x = 0.5f * f.w + s.x, y = 0.5f * f.h + s.y;
            ASSERT_TRUE(x >= 0 && x < f.w && y >= 0 && y < f.h)
                << code << ": (" << s.x << ", " << s.y << ") off its " << f.w << " x " << f.h << " face";
            EXPECT_GT(f.alpha(static_cast<int>(x), static_cast<int>(y)), 200) << code << " at " << s.x << ", " << s.y;
            // at least half of the box is face too (a knob in a round dial's corner
            // reaches past its rim)
            int on = 0, all = 0;
            for (float dy = -s.s; dy <= s.s; dy += 1)
                for (float dx = -s.s; dx <= s.s; dx += 1) {
                    const int px = static_cast<int>(x + dx), py = static_cast<int>(y + dy);
                    ++all;
                    on += px >= 0 && px < f.w && py >= 0 && py < f.h && f.alpha(px, py) > 200;
                }
            EXPECT_GE(on * 2, all) << code << " at " << s.x << ", " << s.y;
        }
    }
}

// The transponder shows each code digit as a one-digit number, whose 0 is
// drawn with the leading-zero cell: there that cell shows "0"; the radio
// heads' leading zeros stay blank.
TEST(RadioAndIndicatorArt, TheTransponderLeadingZeroCellShowsZero)
{
    for (int code : {239, 240, 241, 475}) {
        const Picture p = must_read(layer_of(code, 4));
        const int cw = p.w / 16;
        bool same = true;
        for (int t = 0; t < p.h; ++t)
            for (int s = 0; s < cw; ++s)
                same = same && std::equal(p.at(s, t), p.at(s, t) + 4, p.at(14 * cw + s, t));
        EXPECT_TRUE(same) << code;
    }
    const Picture radio = must_read(layer_of(223, 4));
    const int cw = radio.w / 16;
    int ink = 0;
    for (int t = 0; t < radio.h; ++t)
        for (int s = 14 * cw; s < 15 * cw; ++s) ink += radio.alpha(s, t) > 0;
    EXPECT_EQ(ink, 0);
}

// The globe wraps the whole-Earth picture with longitude -180 at its left
// edge and north at the top (texel rows count up from the south); the ball
// has its sky in the upper half.
TEST(RadioAndIndicatorArt, SpherePicturesWrapTheRightWayUp)
{
    const Picture globe = must_read(layer_of(477, 1));
    ASSERT_EQ(globe.w, 2 * globe.h);
    auto at = [&](float lat, float lon) {
        return globe.at(static_cast<int>((lon + 180) / 360 * globe.w), static_cast<int>((lat + 90) / 180 * globe.h));
    };
    const uint8_t* pacific = at(0, -150);
    EXPECT_GT(pacific[2], pacific[0] + 20) << "the mid Pacific is sea";
    const uint8_t* sahara = at(23, 10);
    EXPECT_GT(sahara[0], sahara[2] + 30) << "the Sahara is desert";
    const uint8_t* antarctica = at(-85, 0);
    EXPECT_GT(antarctica[0] + antarctica[1] + antarctica[2], 600) << "the south pole is ice";

    const Picture ball = must_read(layer_of(532, 1));
    const uint8_t* up = ball.at(3, ball.h * 3 / 4);
    const uint8_t* down = ball.at(3, ball.h / 4);
    EXPECT_GT(up[2], up[0]) << "sky above the horizon";
    EXPECT_GT(down[0], down[2]) << "ground below it";
}

// ---- the electric HSIs' label cells ----------------------------------------------

struct Rect {
    int s1, s2, t1, t2;
};

// The cells the read-out block cuts from the needle sheet, texels with t
// counted up from the sheet's bottom row.
const std::map<int, std::vector<Rect>> kLabelCells = {
    {119,
     {{176, 184, 96, 128}, {176, 184, 64, 96}, {192, 200, 96, 128}, {184, 192, 96, 128}, {184, 192, 64, 96}, {200, 208, 96, 128}, {192, 200, 64, 96}, {176, 208, 3, 13}, {176, 208, 13, 23}, {176, 208, 23, 33}, {176, 208, 33, 43}, {176, 208, 43, 53}, {176, 208, 53, 63}}},
    {120,
     {{288, 312, 0, 12}, {288, 312, 12, 24}, {288, 312, 24, 36}, {288, 312, 36, 48}, {288, 312, 48, 60}, {288, 312, 60, 72}, {288, 300, 134, 162}, {288, 300, 162, 188}, {288, 300, 188, 216}, {300, 312, 134, 162}, {300, 312, 162, 188}, {300, 312, 188, 216}}},
    {121,
     {{288, 324, 198, 216}, {288, 324, 180, 198}, {288, 324, 36, 54}, {288, 324, 54, 72}, {288, 324, 72, 90}, {288, 324, 90, 108}, {288, 324, 0, 18}, {288, 324, 18, 36}}},
};

int ink(const Picture& p, const Rect& r)
{
    int n = 0;
    for (int t = r.t1; t < r.t2; ++t)
        for (int s = r.s1; s < r.s2; ++s) n += p.alpha(s, t) > 128;
    return n;
}

TEST(RadioAndIndicatorArt, GlassHsiLabelCellsLieInsideTheirSheetsAndHoldInk)
{
    std::map<int, std::vector<Rect>> cells = kLabelCells;
    cells[583] = cells[119];  // the Sandel display uses 119's cells, texel for texel
    for (const auto& [code, rects] : cells) {
        const Picture p = must_read(layer_of(code, 2));
        for (const Rect& r : rects) {
            ASSERT_TRUE(r.s2 <= p.w && r.t2 <= p.h) << code << " cell " << r.s1 << "-" << r.s2 << " x " << r.t1 << "-"
                                                    << r.t2 << " outside the " << p.w << " x " << p.h << " sheet";
            EXPECT_GE(ink(p, r), 8) << code << " cell " << r.s1 << "-" << r.s2 << " x " << r.t1 << "-" << r.t2;
            // the name stays inside its cell: the texel rows just outside carry
            // nothing of it but what a neighbouring cell draws
            EXPECT_LT(ink(p, r), (r.s2 - r.s1) * (r.t2 - r.t1) * 3 / 4) << code;
        }
    }
    // the needle frames beside the cells stay clear of them: 119's frame 10
    // (the glideslope flag) ends where the labels begin
    const Picture p = must_read(layer_of(119, 2));
    EXPECT_EQ(ink(p, Rect{200, 208, 64, 96}), 0) << "the spare cell of 119 is blank";
}

// Every row a read-out takes holds the digits: the HM display's read-outs
// take rows 0-7, so its sheet has 8 rows, each with its digits in place.
TEST(RadioAndIndicatorArt, GlassHsiDigitSheetsHoldEveryRowTheirReadOutsTake)
{
    for (const auto& [code, rows] : std::vector<std::pair<int, int>>{{119, 15}, {120, 9}, {121, 8}, {583, 18}}) {
        const Picture p = must_read(layer_of(code, 4));
        ASSERT_EQ(p.h % rows, 0) << code;
        const int cw = p.w / 16, ch = p.h / rows;
        for (int r = 0; r < rows; ++r)
            for (int d = 0; d <= 10; ++d) {  // digits and the point
                EXPECT_GE(ink(p, Rect{d * cw, (d + 1) * cw, r * ch, (r + 1) * ch}), 2) << code << " row " << r << " cell " << d;
            }
    }
}

// ---- what a reader reads ---------------------------------------------------------

// Glyph cells composed side by side as a run of text over a black window,
// four times enlarged and written dark on light as a binary PGM for the
// outside reader.
bool write_run(const Picture& strip, int cells_across, int rows, int row, const std::vector<int>& cells,
               const std::string& path)
{
    const int cw = strip.w / cells_across, ch = strip.h / rows, k = 4, m = 16;
    const int w = static_cast<int>(cells.size()) * cw * k + 2 * m, h = ch * k + 2 * m;
    std::vector<uint8_t> g(static_cast<size_t>(w) * h, 255);
    // the run at 1 texel a cell column, then enlarged bilinearly between texel centres
    const int rw = static_cast<int>(cells.size()) * cw;
    std::vector<double> run(static_cast<size_t>(rw) * ch);
    for (size_t i = 0; i < cells.size(); ++i)
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) {
                const uint8_t* c = strip.at(cells[i] * cw + x, row * ch + y);
                run[static_cast<size_t>(y) * rw + static_cast<int>(i) * cw + x] = (c[0] + c[1] + c[2]) / 3.0 * c[3] / 255.0;
            }
    auto at = [&](double s, double t) {
        s = std::clamp(s, 0.0, rw - 1.0);
        t = std::clamp(t, 0.0, ch - 1.0);
        const int s0 = static_cast<int>(s), t0 = static_cast<int>(t);
        const int s1 = std::min(s0 + 1, rw - 1), t1 = std::min(t0 + 1, ch - 1);
        const double fs = s - s0, ft = t - t0;
        auto v = [&](int a, int b) { return run[static_cast<size_t>(b) * rw + a]; };
        return (1 - ft) * ((1 - fs) * v(s0, t0) + fs * v(s1, t0)) + ft * ((1 - fs) * v(s0, t1) + fs * v(s1, t1));
    };
    for (int y = 0; y < ch * k; ++y)
        for (int x = 0; x < rw * k; ++x) {
            const double s = (x + 0.5) / k - 0.5, t = ch - (y + 0.5) / k - 0.5;  // PGM rows run down
            g[static_cast<size_t>(y + m) * w + m + x] = static_cast<uint8_t>(255 - std::lround(at(s, t)));
        }
    std::ofstream out(path, std::ios::binary);
    out << "P5\n"
        << w << " " << h << "\n255\n";
    out.write(reinterpret_cast<const char*>(g.data()), static_cast<std::streamsize>(g.size()));
    return static_cast<bool>(out);
}

// Characters of `want` found in order in `got`.
size_t in_order(const std::string& want, const std::string& got)
{
    std::vector<std::vector<size_t>> l(want.size() + 1, std::vector<size_t>(got.size() + 1, 0));
    for (size_t i = 1; i <= want.size(); ++i)
        for (size_t j = 1; j <= got.size(); ++j)
            l[i][j] = want[i - 1] == got[j - 1] ? l[i - 1][j - 1] + 1 : std::max(l[i - 1][j], l[i][j - 1]);
    return l[want.size()][got.size()];
}

std::string read_back(const std::string& pgm, const char* whitelist)
{
    const std::string cmd = "OMP_THREAD_LIMIT=1 tesseract '" + pgm + "' stdout --psm 7 -c tessedit_char_whitelist=" +
                            whitelist + " 2>/dev/null";
    std::string text;
    if (FILE* f = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, f)) text += buf;
        pclose(f);
    }
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
               text.end());
    return text;
}

// The text strips' letters and digits, and the digit sheets' digits, as a
// read-out composes them from cells, read by tesseract (the reference reader).
// Strips of the same art are read once.
TEST(RadioAndIndicatorArt, TesseractReadsTheTextAndDigitStrips)
{
    if (std::system("command -v tesseract > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "tesseract is not installed (Debian package tesseract-ocr; scripts/setup.sh installs it)";
    const fs::path dir = fs::absolute("ocr_radios");
    fs::create_directories(dir);
    struct Strip {
        int code, across, rows;
    };
    const std::vector<Strip> strips = {{232, 53, 2}, {233, 53, 2}, {234, 53, 2}, {374, 53, 2}, {390, 53, 2}, {215, 16, 5}, {231, 16, 5}, {454, 16, 5}, {239, 16, 4}, {241, 16, 4}, {119, 16, 15}, {120, 16, 9}, {121, 16, 8}, {583, 16, 18}};
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const Strip& s : strips) {
        const Picture p = must_read(layer_of(s.code, 4));
        ASSERT_GT(p.w, 0) << s.code;
        for (int row = 0; row < s.rows; ++row) {
            std::string want;
            std::vector<int> cells;
            if (s.across == 53) {
                want = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
                for (char c : want) cells.push_back(c >= 'A' ? 11 + (c - 'A') : 1 + (c - '0'));
            } else {
                want = "0123456789";
                for (int d = 0; d < 10; ++d) cells.push_back(d);
            }
            // one row's texels as the key of its art
            const int ch = p.h / s.rows;
            std::vector<uint8_t> key(p.px.begin() + static_cast<long>(row) * ch * p.w * 4,
                                     p.px.begin() + static_cast<long>(row + 1) * ch * p.w * 4);
            if (seen.count(key)) continue;
            const std::string pgm = (dir / (std::to_string(s.code) + "_" + std::to_string(row) + ".pgm")).string();
            ASSERT_TRUE(write_run(p, s.across, s.rows, row, cells, pgm));
            const std::string got = read_back(pgm, s.across == 53 ? "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" : "0123456789");
            seen[key] = got;
            EXPECT_GE(in_order(want, got) * 100, want.size() * 95)
                << "code " << s.code << " row " << row << ": read '" << got << "' for '" << want << "'";
        }
    }
    EXPECT_GE(seen.size(), 2u);
    fs::remove_all(dir);
}

// WCAG contrast ratio of an sRGB colour.
double luminance(double r, double g, double b)
{
    auto lin = [](double v) {
        v /= 255;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// Read-outs drawn over their faces' windows: the glyphs' cores keep 7:1
// against the window (WCAG 2), composited as the panel blends them.
TEST(RadioAndIndicatorArt, ReadOutGlyphsStandOutFromTheirWindows)
{
    struct ReadOut {
        int code;
        float x, y;  // start of the read-out (cells' lower edge 6 below), panel units
        int layer, across, rows;
    };
    const ReadOut outs[] = {{223, 27, 14, 4, 16, 5}, {216, -23, 26, 4, 16, 5}, {227, -6, 8, 4, 16, 5}, {454, -76, 10, 4, 16, 5}, {231, -54, 19, 4, 16, 5}, {239, -38, 10, 4, 16, 4}, {240, -25, 17, 4, 16, 4}, {241, 27, 12, 4, 16, 4}, {232, -72, 5, 4, 53, 2}, {374, -60, 55, 4, 53, 2}, {119, -48, 59, 4, 16, 15}, {583, -7, 66, 4, 16, 18}};
    for (const ReadOut& o : outs) {
        const Picture face = must_read(file_of(ins_path[o.code])), strip = must_read(layer_of(o.code, o.layer));
        const int cw = strip.w / o.across, ch = strip.h / o.rows;
        // the window behind the read-out's first cell
        const bool text = o.across == 53;
        const int bx = static_cast<int>(face.w / 2 + o.x + cw / 2), by = static_cast<int>(face.h / 2 + o.y + (text ? 5 : -1));
        const uint8_t* back = face.at(bx, by);
        const double lb = luminance(back[0], back[1], back[2]);
        // the brightest texel of each digit cell, composited over the window
        for (int cell = text ? 1 : 0; cell < (text ? 11 : 10); ++cell) {
            double hi = 0;
            for (int t = 0; t < ch; ++t)
                for (int s = cell * cw; s < (cell + 1) * cw; ++s) {
                    const uint8_t* c = strip.at(s, t);
                    const double a = c[3] / 255.0;
                    hi = std::max(hi, luminance(a * c[0] + (1 - a) * back[0], a * c[1] + (1 - a) * back[1],
                                                a * c[2] + (1 - a) * back[2]));
                }
            EXPECT_GE((hi + 0.05) / (lb + 0.05), 7.0) << o.code << " cell " << cell;
        }
    }
}

}  // namespace
