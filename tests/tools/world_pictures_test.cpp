// The generated world pictures as the programs load them: every file of the
// renderer's start-up texture table, the sky and light colour pictures and
// the planets, each read through OGL_texbmp; the atlases sampled by their
// rectangle tables; the water loop; the star catalogue against the bright-star
// list it comes from and against python3-ephem; and the generator's handling
// of missing inputs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/bitmap_test_support.h"
#include "aviora_paths.h"
#include "tests/platform/gl_env.h"
#include "world/world.h"
#include "tools/images/img_tables.h"

namespace world_pictures_test {

namespace fs = std::filesystem;
using namespace imgtab;

namespace {

const std::string kApp = AVIORA_APP_DIR;
const std::string kGenerator = std::string(AVIORA_BUILD_DIR) + "/tools/images/make_images";
const std::string kStarList = "/usr/share/xplanet/stars/BSC";

// ---- loading through the programs' loader ----------------------------------

// A picture as OGL_texbmp leaves it with type -102: RGBA, rows from the
// bottom, 1024 pixels a row.
struct Loaded {
    bool ok = false;
    std::string why;
    int w = 0, h = 0;
    std::vector<unsigned char> px;  // copied out of the scratch buffer, w x h x 4
    const unsigned char* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
    int r(int x, int y) const { return at(x, y)[0]; }
    int g(int x, int y) const { return at(x, y)[1]; }
    int b(int x, int y) const { return at(x, y)[2]; }
    int a(int x, int y) const { return at(x, y)[3]; }
    int sum(int x, int y) const { return r(x, y) + g(x, y) + b(x, y); }
    int xs(float s) const { return std::min(w - 1, std::max(0, static_cast<int>(s * w))); }
    int yt(float t) const { return std::min(h - 1, std::max(0, static_cast<int>(t * h))); }
};

void use_program_folder()
{
    static bool done = false;
    if (done) return;
    app_path = kApp + "/";
    bmp_path = app_path + "Resources:bitmaps:";
    MACIBM_align_buffers();
    CON_init_tables();
    mnw.tex_res = 4;
    done = true;
}

// Reads `name` (':'-separated, under the bitmap folder) with OGL_texbmp as
// the renderer does, with `filter` deciding the alpha, but unscaled and not
// uploaded. A fatal alert of the loader is caught and reported.
Loaded load(const std::string& name, int filter, int slot = 0)
{
    use_program_folder();
    Loaded out;
    int result = 0;
    bmp_test::Alert alert = bmp_test::catch_alert([&] { result = OGL_texbmp(tex_type_native, slot, filter, name); });
    if (alert.raised) {
        out.why = "alert: " + alert.line[0] + " / " + alert.line[1];
        return out;
    }
    if (result != 1) {
        out.why = "not found";
        return out;
    }
    out.w = static_cast<int>(ren.tex_dx_vis[slot]);
    out.h = static_cast<int>(ren.tex_dy_vis[slot]);
    out.px.resize(static_cast<size_t>(out.w) * out.h * 4);
    for (int y = 0; y < out.h; ++y)
        std::copy_n(scratch_array + static_cast<size_t>(y) * TEX_MAX_DIM * 4, static_cast<size_t>(out.w) * 4,
                    &out.px[static_cast<size_t>(y) * out.w * 4]);
    out.ok = true;
    return out;
}

std::string file_of(const std::string& name)
{
    std::string p = kApp + "/Resources/bitmaps/" + name;
    std::replace(p.begin(), p.end(), ':', '/');
    return p;
}

bool power_of_two(int v) { return v > 0 && (v & (v - 1)) == 0; }

// ---- the start-up texture table -------------------------------------------------

struct Entry {
    int slot, filter;
    std::string name;
};

// Every picture the renderer's start-up loads, written out here from its
// table (not taken from the generator).
std::vector<Entry> world_table()
{
    std::vector<Entry> t;
    auto add = [&](int slot, int filter, const std::string& name) { t.push_back({slot, filter, name}); };
    add(379, -112, "world:trees:tree_side.bmp");
    for (int k = 1; k <= 4; ++k) add(211 + k, -110, "world:overlays:aurora_" + std::to_string(k) + ".bmp");
    add(222, -112, "world:overlays:win_damage.bmp");
    add(223, -110, "world:overlays:static.bmp");
    add(220, -112, "world:overlays:snow.bmp");
    add(372, -107, "world:overlays:ground_detail.bmp");
    add(219, -110, "world:overlays:scratches.bmp");
    add(217, -110, "world:overlays:ice.bmp");
    for (int nn = 1; nn <= 23; ++nn) {
        char name[40];
        std::snprintf(name, sizeof name, "world:moon:moon%02d.bmp", nn);
        add(227 + nn, -110, name);
    }
    add(227, -112, "world:lites:sun_reflection.bmp");
    add(226, -112, "world:lites:sun_glow.bmp");
    add(225, -110, "world:lites:lights.bmp");
    add(224, -108, "world:lites:landing_light.bmp");
    for (int n = 1; n <= 9; ++n) add(203, -110, "world:clouds:cld_cirrus_" + std::to_string(n) + ".bmp");
    for (int n = 1; n <= 2; ++n) add(204, -110, "world:clouds:cld_stratus_" + std::to_string(n) + ".bmp");
    add(205, -107, "world:clouds:cld_ocast_1.bmp");
    for (int n = 1; n <= 2; ++n) add(206, -112, "world:clouds:cld_puff_" + std::to_string(n) + ".bmp");
    const char* states[] = {"1 Calm:", "2 Smooth:", "3 Slight:", "4 Moderate:", "5 Rough:", "6 Very Rough:", "7 High:"};
    for (int s = 1; s <= 7; ++s)
        for (int f = 1; f <= 16; ++f) {
            char name[80];
            std::snprintf(name, sizeof name, "terrain:water -90+90 -180+180:%ssea%02d.bmp", states[s - 1], f);
            add(251 + 16 * (s - 1) + (f - 1), -108, name);
        }
    add(380, -112, "world:trees:tree1_0_0.bmp");
    for (int l = 1; l <= 5; ++l) add(380 + l, -111, "world:trees:tree1_" + std::to_string(l) + "_0.bmp");
    std::vector<std::pair<std::string, int>> marks = {
        {"rway_blas.bmp", 50}, {"rway_dis1.bmp", 52}, {"rway_dis2.bmp", 54}, {"rway_dis3.bmp", 56}, {"rway_thr0.bmp", 58}, {"rway_thr1.bmp", 60}, {"rway_thr2.bmp", 62}, {"numbers:rway_L.bmp", 64}, {"numbers:rway_C.bmp", 66}, {"numbers:rway_R.bmp", 68}, {"numbers:rway_space.bmp", 70}, {"numbers:rway_semi.bmp", 144}, {"rway_fdmk.bmp", 146}, {"rway_tdz1.bmp", 148}, {"rway_tdz2.bmp", 150}, {"rway_tdz3.bmp", 152}, {"rway_turn.bmp", 154}, {"rway_pave.bmp", 156}, {"rway_line.bmp", 162}, {"rway_Lat_L_Blast.bmp", 158}, {"rway_Lat_R_Blast.bmp", 160}};
    for (int n = 1; n <= 36; ++n) marks.push_back({"numbers:rway_" + std::to_string(n) + ".bmp", 70 + 2 * n});
    for (const auto& m : marks) {
        add(m.second, -107, "runways:asphalt:" + m.first);
        add(m.second + 1, -107, "runways:concrete:" + m.first);
    }
    const char* unpaved[] = {"grass", "dirt", "grav", "lakebed"};
    for (int k = 0; k < 4; ++k) add(164 + k, -111, std::string("runways:") + unpaved[k] + ":rway_line.bmp");
    for (int k = 0; k < 4; ++k) add(172 + k, -111, std::string("runways:") + unpaved[k] + ":rway_thr1.bmp");
    add(168, -107, "runways:asphalt:helipad.bmp");
    add(169, -107, "runways:concrete:helipad.bmp");
    add(170, -109, "runways:grass:helipad.bmp");
    add(171, -109, "runways:dirt:helipad.bmp");
    add(176, -110, "runways:skids.bmp");
    add(190, -108, "world:buildings:buildings.bmp");
    add(191, -108, "world:buildings:buildings_LIT.bmp");
    add(192, -107, "world:buildings:deck.bmp");
    add(193, -107, "world:buildings:surfaces.bmp");
    add(194, -107, "world:roads:cars.bmp");
    add(195, -107, "world:person.bmp");
    add(196, -108, "world:HITS1.bmp");
    add(197, -108, "world:HITS2.bmp");
    add(198, -108, "world:chute.bmp");
    for (int n = 1; n <= 4; ++n) add(198 + n, -108, "world:balloons:balloon" + std::to_string(n) + ".bmp");
    add(207, -110, "world:fire:fire.bmp");
    add(208, -110, "world:fire:flame_burner_fast.bmp");
    add(209, -110, "world:fire:flame_burner_slow.bmp");
    add(210, -110, "world:fire:flame_rocket_liq.bmp");
    add(211, -110, "world:fire:flame_rocket_sol.bmp");
    add(216, -112, "world:overlays:fence.bmp");
    add(221, -110, "world:overlays:wake.bmp");
    add(363, -108, "world:movie.bmp");
    const char* roads[] = {"highway", "highway_bridge", "trail", "trail_bridge", "railroad", "railroad_bridge"};
    for (int k = 0; k < 6; ++k) add(364 + k, -111, std::string("world:roads:") + roads[k] + ".bmp");
    add(370, -107, "runways:taxiline.bmp");
    add(371, -113, "world:roads:riverbank.bmp");
    // The planets and the colour pictures, loaded at a planet change.
    for (const char* p : {"earth1.bmp", "earth2.bmp", "mars1.bmp", "mars2.bmp"}) add(386, -107, p);
    for (const char* c : {"clean", "misty", "foggy", "hialt", "ocast"}) {
        add(0, -107, std::string("skycolors:Earth:sky_colors_earth_") + c + ".bmp");
        add(0, -107, std::string("skycolors:Earth:light_colors_earth_") + c + ".bmp");
    }
    for (const char* c : {"clean", "hialt"}) {
        add(0, -107, std::string("skycolors:Mars:sky_colors_mars_") + c + ".bmp");
        add(0, -107, std::string("skycolors:Mars:light_colors_mars_") + c + ".bmp");
    }
    return t;
}

TEST(WorldPictures, EveryTablePathIsOnePictureThatTheLoaderReads)
{
    const std::vector<Entry> table = world_table();
    EXPECT_EQ(table.size(), 344u);
    for (const Entry& e : table) {
        const std::string bmp = file_of(e.name), png = bmp.substr(0, bmp.size() - 4) + ".png";
        // Exactly one of the two, spelled exactly: the directory must list the name.
        const bool has_bmp = fs::exists(bmp), has_png = fs::exists(png);
        ASSERT_NE(has_bmp, has_png) << e.name << ": needs exactly one of PNG and BMP";
        const fs::path file = has_bmp ? fs::path(bmp) : fs::path(png);
        bool listed = false;
        for (const auto& d : fs::directory_iterator(file.parent_path())) listed = listed || d.path().filename() == file.filename();
        EXPECT_TRUE(listed) << e.name << ": not in its folder under this exact name";
        Loaded p = load(e.name, e.filter, e.slot);
        ASSERT_TRUE(p.ok) << e.name << ": " << p.why;
        EXPECT_LE(std::max(p.w, p.h), 1024) << e.name;
        EXPECT_TRUE(power_of_two(p.w) && power_of_two(p.h)) << e.name << " is " << p.w << " x " << p.h;
    }
}

// ---- atlases ---------------------------------------------------------------------

int max_alpha(const Loaded& p, int x1, int y1, int x2, int y2)
{
    int m = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) m = std::max(m, p.a(x, y));
    return m;
}

TEST(WorldPictures, TreeAtlasesFillTheirCellsAndKeepTheGapRowsClear)
{
    Loaded side = load("world:trees:tree_side.bmp", -112);
    ASSERT_TRUE(side.ok) << side.why;
    const int cell = side.w / kTreeCells;
    for (int row = 0; row < kTreeCells; ++row)
        for (int col = 0; col < kTreeCells; ++col) {
            const int x = col * cell, y = row * cell;
            // A tree in the used part, nothing in the rows between 0.12 and 0.125
            // that a quad never shows but a filter would blend in.
            EXPECT_GT(max_alpha(side, x, y, x + cell, y + side.yt(kTreeUsed)), 100) << "tree " << row * 8 + col;
            EXPECT_EQ(max_alpha(side, x, y + side.yt(kTreeUsed), x + cell, y + cell), 0) << "tree " << row * 8 + col;
        }
    for (int l = 0; l < kForestLayers; ++l) {
        // Layer 0 takes alpha from brightness, the others from the colour key.
        Loaded f = load("world:trees:tree1_" + std::to_string(l) + "_0.bmp", l == 0 ? -112 : -111);
        ASSERT_TRUE(f.ok) << f.why;
        const int half = f.w / 2;
        for (int k = 0; k < 4; ++k) {
            const int x = (k % 2) * half, y = (k / 2) * half;
            // Crowns: opaque over the key, at least as strong as the single trees
            // where brightness is the opacity.
            EXPECT_GE(max_alpha(f, x, y, x + half, y + half), l == 0 ? 100 : 255) << "layer " << l << " forest " << k;
            // The sky above the crowns shows nothing.
            EXPECT_EQ(max_alpha(f, x, y + half - 2, x + half, y + half), 0) << "layer " << l << " forest " << k;
        }
    }
}

TEST(WorldPictures, LightsAtlasAreasAreBrightInTheMiddleAndClearAtTheirEdges)
{
    Loaded p = load("world:lites:lights.bmp", -110);
    ASSERT_TRUE(p.ok) << p.why;
    for (const Area& a : {kLightSprite, kLightSun, kLightStrobe, kLightGlow, kLightGlare}) {
        const int x1 = p.xs(a.s1), x2 = p.xs(a.s2) - 1, y1 = p.yt(a.t1), y2 = p.yt(a.t2) - 1;
        EXPECT_GT(p.a((x1 + x2 + 1) / 2, (y1 + y2 + 1) / 2), 200) << a.s1 << "," << a.t1;
        for (int x = x1; x <= x2; ++x) {
            EXPECT_LT(p.a(x, y1), 8) << a.s1 << "," << a.t1;
            EXPECT_LT(p.a(x, y2), 8) << a.s1 << "," << a.t1;
        }
        for (int y = y1; y <= y2; ++y) {
            EXPECT_LT(p.a(x1, y), 8) << a.s1 << "," << a.t1;
            EXPECT_LT(p.a(x2, y), 8) << a.s1 << "," << a.t1;
        }
    }
}

// The moon's lit share follows its phase: dark at 23 (new), full at 12,
// lit from the right while waxing (13 .. 22) and from the left while waning.
TEST(WorldPictures, MoonPhasesWaxFromTheRightAndWaneToTheLeft)
{
    std::vector<double> lit(24, 0);
    for (int nn = 1; nn <= kMoonPictures; ++nn) {
        char name[40];
        std::snprintf(name, sizeof name, "world:moon:moon%02d.bmp", nn);
        Loaded p = load(name, -110);
        ASSERT_TRUE(p.ok) << p.why;
        double left = 0, right = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) (x < p.w / 2 ? left : right) += p.a(x, y) > 60 ? 1 : 0;
        lit[nn] = (left + right) / (M_PI * 0.47 * 0.47 * p.w * p.h);
        const float phase = moon_phase(nn);
        const double expected = 0.5 * (1 - std::cos(2 * M_PI * phase));
        EXPECT_NEAR(lit[nn], expected, 0.08) << "moon " << nn;
        if (phase > 0.04f && phase < 0.46f) {
            EXPECT_GT(right, left + 50) << "waxing moon " << nn;
        }
        if (phase > 0.54f && phase < 0.96f) {
            EXPECT_GT(left, right + 50) << "waning moon " << nn;
        }
    }
    EXPECT_LT(lit[23], 0.02);
    EXPECT_GT(lit[12], 0.9);
}

TEST(WorldPictures, PersonPartsLieWhereTheFigureMapsThem)
{
    Loaded p = load("world:person.bmp", -107);
    ASSERT_TRUE(p.ok) << p.why;
    auto mid = [&](const Area& a) { return p.at(p.xs(0.5f * (a.s1 + a.s2)), p.yt(0.5f * (a.t1 + a.t2))); };
    auto same = [](const unsigned char* x, const unsigned char* y) { return std::equal(x, x + 3, y); };
    EXPECT_FALSE(same(mid(kPersonLegs), mid(kPersonBody)));
    EXPECT_FALSE(same(mid(kPersonBody), mid(kPersonHead)));
    EXPECT_TRUE(same(mid(kPersonArm), mid(kPersonBody))) << "the arm is the shirt's colour";
    EXPECT_TRUE(same(mid(kPersonNeck), mid(kPersonHead))) << "neck and face are skin";
}

// The holes of a glyph (background not reached from the cell's border) and
// where they lie: the row of their centre as a share of the cell's height.
std::vector<double> glyph_holes(const Loaded& p, int x1, int y1, int x2, int y2)
{
    const int w = x2 - x1, h = y2 - y1;
    std::vector<int> seen(static_cast<size_t>(w) * h, 0);
    auto ink = [&](int x, int y) { return p.sum(x1 + x, y1 + y) > 3 * 128; };
    std::vector<std::pair<int, int>> stack;
    auto flood = [&](int x0, int y0, int mark, double* cy, int* count) {
        stack.push_back({x0, y0});
        while (!stack.empty()) {
            auto [x, y] = stack.back();
            stack.pop_back();
            if (x < 0 || y < 0 || x >= w || y >= h || seen[y * w + x] || ink(x, y)) continue;
            seen[y * w + x] = mark;
            *cy += y;
            ++*count;
            stack.push_back({x + 1, y});
            stack.push_back({x - 1, y});
            stack.push_back({x, y + 1});
            stack.push_back({x, y - 1});
        }
    };
    double dummy = 0;
    int n = 0;
    for (int x = 0; x < w; ++x) {
        flood(x, 0, 1, &dummy, &n);
        flood(x, h - 1, 1, &dummy, &n);
    }
    for (int y = 0; y < h; ++y) {
        flood(0, y, 1, &dummy, &n);
        flood(w - 1, y, 1, &dummy, &n);
    }
    std::vector<double> holes;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || ink(x, y)) continue;
            double cy = 0;
            int count = 0;
            flood(x, y, 2, &cy, &count);
            if (count >= 3) holes.push_back(cy / count / h);
        }
    return holes;
}

// Sign glyphs read upright with t upwards: 6 has its loop low, 9 high, 8
// two, 0 one in the middle; the letters have no holes and L its foot to
// the lower right; the blank cell is empty.
TEST(WorldPictures, SignGlyphsStandUprightInTheirCells)
{
    Loaded p = load("world:buildings:surfaces.bmp", -107);
    ASSERT_TRUE(p.ok) << p.why;
    struct Case {
        int glyph;
        std::vector<double> holes;  // centre heights, 0 bottom .. 1 top; -1 means "somewhere"
    };
    const Case cases[] = {{0, {0.5}}, {6, {0.3}}, {9, {0.7}}, {8, {0.3, 0.7}}, {4, {-1}}, {1, {}}, {10, {}}, {11, {-1}}, {12, {}}, {13, {}}, {14, {}}};
    for (const Case& c : cases) {
        const Area a = glyph_cell(c.glyph);
        std::vector<double> holes = glyph_holes(p, p.xs(a.s1), p.yt(a.t1), p.xs(a.s2), p.yt(a.t2));
        std::sort(holes.begin(), holes.end());
        ASSERT_EQ(holes.size(), c.holes.size()) << "glyph " << c.glyph << " '" << kGlyphChar[c.glyph] << "'";
        for (size_t k = 0; k < holes.size(); ++k)
            if (c.holes[k] >= 0) {
                EXPECT_NEAR(holes[k], c.holes[k], 0.15) << "glyph " << c.glyph;
            }
    }
    // L: ink along the bottom to the right, none at the upper right.
    const Area l = glyph_cell(10);
    const int x1 = p.xs(l.s1), x2 = p.xs(l.s2), y1 = p.yt(l.t1), y2 = p.yt(l.t2);
    int low_right = 0, high_right = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = (x1 + x2) / 2 + 2; x < x2; ++x) (y < (y1 + y2) / 2 - 4 ? low_right : high_right) += p.sum(x, y) > 384;
    EXPECT_GT(low_right, 10);
    EXPECT_EQ(high_right, 0);
    // The blank and the digits' ink.
    const Area blank = glyph_cell(15);
    int ink = 0;
    for (int y = p.yt(blank.t1); y < p.yt(blank.t2); ++y)
        for (int x = p.xs(blank.s1); x < p.xs(blank.s2); ++x) ink += p.sum(x, y) > 384;
    EXPECT_EQ(ink, 0);
}

// Runway designators read upright from the threshold (t upwards), and the
// other areas of the surfaces atlas are filled: plating, hull, island,
// boards and the windsock's alternating bands.
TEST(WorldPictures, DesignatorsStandUprightAndTheSurfacesAtlasIsFilled)
{
    struct Case {
        const char* name;
        std::vector<double> holes;
    };
    const Case cases[] = {{"6", {0.4}}, {"9", {0.6}}, {"8", {0.4, 0.6}}, {"10", {0.5}}, {"1", {}}, {"L", {}}, {"R", {-1}}};
    for (const Case& c : cases) {
        Loaded p = load(std::string("runways:asphalt:numbers:rway_") + c.name + ".bmp", -107);
        ASSERT_TRUE(p.ok) << c.name << ": " << p.why;
        std::vector<double> holes = glyph_holes(p, 0, 0, p.w, p.h);
        std::sort(holes.begin(), holes.end());
        ASSERT_EQ(holes.size(), c.holes.size()) << "rway_" << c.name;
        for (size_t k = 0; k < holes.size(); ++k) {
            if (c.holes[k] >= 0) {
                EXPECT_NEAR(holes[k], c.holes[k], 0.12) << "rway_" << c.name;
            }
        }
    }
    Loaded p = load("world:buildings:surfaces.bmp", -107);
    ASSERT_TRUE(p.ok) << p.why;
    for (const Area& a : {kSurfacePanelsA, kSurfacePanelsB, kSurfacePanelsC, kSurfaceSpare, kSurfaceLowerHull, kSurfaceIsland}) {
        double mean = 0;
        int n = 0;
        for (int y = p.yt(a.t1); y < p.yt(a.t2); ++y)
            for (int x = p.xs(a.s1); x < p.xs(a.s2); ++x, ++n) mean += p.sum(x, y);
        EXPECT_GT(mean / n, 3 * 60) << a.s1 << "," << a.t1;
    }
    // The windsock: orange and white bands along s.
    const float t = 0.5f * (kSurfaceSock.t1 + kSurfaceSock.t2);
    for (int k = 0; k < 5; ++k) {
        const int x = p.xs(kSurfaceSock.s1 + (k + 0.5f) * 0.2f * (kSurfaceSock.s2 - kSurfaceSock.s1));
        const bool orange = k % 2 == 0;
        EXPECT_EQ(p.b(x, p.yt(t)) < 120, orange) << "sock band " << k;
        EXPECT_GT(p.r(x, p.yt(t)), 200) << "sock band " << k;
    }
}

TEST(WorldPictures, CarrierDeckLightsStandOnPaintedLines)
{
    Loaded p = load("world:buildings:deck.bmp", -107);
    ASSERT_TRUE(p.ok) << p.why;
    int lights = 0;
    for (const DeckLine& l : kDeckLines) {
        for (int i = 0; i < l.count; ++i) {
            const float f = static_cast<float>(i) / l.steps;
            const float x = l.x1 + f * (l.x2 - l.x1), z = l.z1 + f * (l.z2 - l.z1);
            const int px = p.xs(deck_s(x)), py = p.yt(deck_t(z));
            EXPECT_GT(p.sum(px, py), 3 * 190) << "light " << l.first + i << " at x " << x << " z " << z;
            ++lights;
        }
    }
    EXPECT_EQ(lights, 63);
    // Away from the lines the deck is dark.
    EXPECT_LT(p.sum(p.xs(deck_s(20)), p.yt(deck_t(-100))), 3 * 120);
}

// Each vehicle band shows its wheels where the profile's lower outline runs
// along the ground, and body paint above the wheels' tops between them.
TEST(WorldPictures, VehicleWheelsSitWhereTheProfilesTouchTheGround)
{
    Loaded p = load("world:roads:cars.bmp", -107);
    ASSERT_TRUE(p.ok) << p.why;
    ASSERT_EQ(p.h, kCarsH);
    for (int band = 0; band < kCarBands; ++band) {
        const Profile& pr = *car_band_profile(band);
        const int y0 = band * kCarBandPitch;
        int wheels = 0;
        for (int j = 0; j < 9; ++j) {
            if (pr.y_lo[j] != 0.0f || pr.y_lo[j + 1] != 0.0f) continue;
            ++wheels;
            const float s = 0.5f * (pr.z_lo[j] + pr.z_lo[j + 1]);
            // The tyre at the bottom of the band, the hub above it.
            EXPECT_LT(p.sum(p.xs(s) - 3, y0 + 1), 3 * 50) << "band " << band << " wheel at " << s;
            EXPECT_GT(p.sum(p.xs(s), y0 + 4), p.sum(p.xs(s) - 3, y0 + 1) + 150) << "band " << band << " hub at " << s;
        }
        EXPECT_EQ(wheels, 2) << "band " << band;
    }
}

TEST(WorldPictures, FireFramesLoopAndWakeHalvesClearAtTheirEdges)
{
    Loaded fire = load("world:fire:fire.bmp", -110);
    ASSERT_TRUE(fire.ok) << fire.why;
    ASSERT_EQ(fire.h, kFireH);
    // Mean texel difference between frame a and frame b.
    auto step = [&](int a, int b) {
        double d = 0;
        int n = 0;
        const int rows = kFireH / kFireFrames;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < fire.w; ++x) {
                d += std::abs(fire.a(x, (a * kFireH) / kFireFrames + y) - fire.a(x, (b * kFireH) / kFireFrames + y));
                ++n;
            }
        return d / n;
    };
    double most = 0, least = 1e9;
    for (int k = 0; k + 1 < kFireFrames; ++k) {
        most = std::max(most, step(k, k + 1));
        least = std::min(least, step(k, k + 1));
    }
    EXPECT_GT(least, 0.2) << "the flames move";
    EXPECT_LE(step(11, 0), most * 1.2) << "frame 11 runs on into frame 0";
    // Every frame burns from its bottom.
    for (int k = 0; k < kFireFrames; ++k) EXPECT_GT(fire.a(fire.w / 2, (k * kFireH) / kFireFrames + 8), 100) << "frame " << k;

    Loaded wake = load("world:overlays:wake.bmp", -110);
    ASSERT_TRUE(wake.ok) << wake.why;
    int middle = 0;
    for (int y = 0; y < wake.h; ++y) {
        EXPECT_EQ(wake.a(0, y), 0);
        EXPECT_EQ(wake.a(wake.w - 1, y), 0);
        middle = std::max(middle, wake.a(wake.w / 2, y));
    }
    EXPECT_GT(middle, 150);
}

// Neighbouring texels across the wrap of a picture differ no more than
// neighbours inside it (sum over a row and a column of steps).
bool wraps(const Loaded& p)
{
    double edge = 0, inside = 0;
    for (int k = 0; k < std::min(p.w, p.h); ++k) {
        edge += std::abs(p.sum(p.w - 1, k) - p.sum(0, k)) + std::abs(p.sum(k, p.h - 1) - p.sum(k, 0));
        inside += std::abs(p.sum(p.w / 2 - 1, k) - p.sum(p.w / 2, k)) + std::abs(p.sum(k, p.h / 2 - 1) - p.sum(k, p.h / 2));
    }
    return edge <= inside * 1.5 + std::min(p.w, p.h);
}

TEST(WorldPictures, RepeatingOverlaysAndSurfacesTile)
{
    for (const char* name : {"world:overlays:snow.bmp", "world:overlays:scratches.bmp", "world:overlays:static.bmp",
                             "world:overlays:ground_detail.bmp",
                             "world:overlays:ice.bmp", "world:clouds:cld_stratus_1.bmp", "world:clouds:cld_ocast_1.bmp",
                             "runways:asphalt:rway_pave.bmp", "runways:concrete:rway_pave.bmp"}) {
        Loaded p = load(name, -107);
        ASSERT_TRUE(p.ok) << name << ": " << p.why;
        EXPECT_TRUE(wraps(p)) << name;
    }
}

// The ground detail modulates the near land by twice its grey: mid grey on
// average, so the land keeps its colour, with a grain at the texel's own
// scale that steps alike along both axes (no streaks on the ground).
TEST(WorldPictures, GroundDetailIsMidGreyWithAGrainAlikeBothWays)
{
    Loaded p = load("world:overlays:ground_detail.bmp", -107);
    ASSERT_TRUE(p.ok) << p.why;
    double sum = 0.0, along_s = 0.0, along_t = 0.0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            EXPECT_TRUE(p.r(x, y) == p.g(x, y) && p.g(x, y) == p.b(x, y)) << "grey at " << x << ", " << y;
            sum += p.r(x, y);
            along_s += std::abs(p.r((x + 1) % p.w, y) - p.r(x, y));
            along_t += std::abs(p.r(x, (y + 1) % p.h) - p.r(x, y));
        }
    const double n = double(p.w) * p.h;
    EXPECT_NEAR(sum / n, 127.5, 1.0);
    EXPECT_GT(along_s / n, 10.0) << "a grain from texel to texel";
    EXPECT_NEAR(along_s / along_t, 1.0, 0.1);
}

// Cirrus sheets repeat every few kilometres: their pictures tile, and with
// their brightness as their cover they show lighter than the brightest
// upper sky behind them where they cover it.
TEST(WorldPictures, CirrusTilesAndIsLighterThanTheSky)
{
    Loaded sky = load("skycolors:Earth:sky_colors_earth_clean.bmp", -107);
    ASSERT_TRUE(sky.ok) << sky.why;
    double s = 0;  // the brightest upper sky of the day (rows 8 ... 15 of each hour's band)
    for (int y = 0; y < 256; ++y)
        if (y % 16 >= 8) s = std::max(s, sky.sum(32, y) / (3.0 * 255.0));
    ASSERT_GT(s, 0.3);
    for (int n = 1; n <= 9; ++n) {
        const std::string name = "world:clouds:cld_cirrus_" + std::to_string(n) + ".bmp";
        Loaded p = load(name, -110);
        ASSERT_TRUE(p.ok) << name << ": " << p.why;
        EXPECT_TRUE(wraps(p)) << name;
        double shown = 0, behind = 0;
        int covered = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const double a = p.a(x, y) / 255.0, c = p.r(x, y) / 255.0;
                if (a < 0.1) continue;
                shown += a * c + (1 - a) * s;
                behind += s;
                ++covered;
            }
        EXPECT_GT(covered, p.w * p.h / 10) << name << ": a sheet, not a few specks";
        EXPECT_GT(shown, behind) << name;
    }
}

// The runway's blowing snow is drawn with its brightness as its cover: over
// the pavements it must lighten them, texel by texel up close and as its
// average (its smallest mip level) far off; its drifts lie along t (the
// wind) rather than across it.
TEST(WorldPictures, SnowLightensThePavementNearAndFarAndLiesAlongTheWind)
{
    Loaded snow = load("world:overlays:snow.bmp", -112);
    ASSERT_TRUE(snow.ok) << snow.why;
    double mean_c = 0, mean_a = 0;
    for (int y = 0; y < snow.h; ++y)
        for (int x = 0; x < snow.w; ++x) mean_c += snow.r(x, y) / 255.0, mean_a += snow.a(x, y) / 255.0;
    mean_c /= snow.w * snow.h, mean_a /= snow.w * snow.h;
    for (const char* name : {"runways:concrete:rway_pave.bmp", "runways:asphalt:rway_pave.bmp"}) {
        SCOPED_TRACE(name);
        Loaded pave = load(name, -107);
        ASSERT_TRUE(pave.ok) << pave.why;
        double p = 0;
        for (int y = 0; y < pave.h; ++y)
            for (int x = 0; x < pave.w; ++x) p += pave.sum(x, y) / (3.0 * 255.0);
        p /= pave.w * pave.h;
        double near = 0;
        for (int y = 0; y < snow.h; ++y)
            for (int x = 0; x < snow.w; ++x) {
                const double a = snow.a(x, y) / 255.0, c = snow.r(x, y) / 255.0;
                near += a * c + (1 - a) * p;
            }
        near /= snow.w * snow.h;
        EXPECT_GT(near, p + 0.05) << "up close";
        EXPECT_GT(mean_a * mean_c + (1 - mean_a) * p, p + 0.03) << "far off";
    }
    double along = 0, across = 0;
    for (int y = 0; y < snow.h; ++y)
        for (int x = 0; x < snow.w; ++x) {
            along += std::abs(snow.r(x, y) - snow.r(x, (y + 4) % snow.h));
            across += std::abs(snow.r(x, y) - snow.r((x + 4) % snow.w, y));
        }
    EXPECT_LT(along, 0.7 * across);
}

// ---- water ---------------------------------------------------------------------

double mean_difference(const Loaded& a, const Loaded& b)
{
    double d = 0;
    for (size_t i = 0; i < a.px.size(); ++i)
        if (i % 4 != 3) d += std::abs(a.px[i] - b.px[i]);
    return d / (a.px.size() * 3 / 4);
}

TEST(WorldPictures, WaterFramesTileLoopAndRoughenWithTheSeaState)
{
    double previous_roughness = -1;
    for (int s = 0; s < kSeaStates; ++s) {
        std::vector<Loaded> frames;
        for (int f = 1; f <= kSeaFrames; ++f) {
            char name[96];
            std::snprintf(name, sizeof name, "terrain:water -90+90 -180+180:%s:sea%02d.bmp", kSeaStateFolders[s], f);
            frames.push_back(load(name, -108));
            ASSERT_TRUE(frames.back().ok) << name << ": " << frames.back().why;
        }
        double most = 0;
        for (int f = 0; f + 1 < kSeaFrames; ++f) most = std::max(most, mean_difference(frames[f], frames[f + 1]));
        EXPECT_GT(most, 0.5) << kSeaStateFolders[s] << ": the sea moves";
        EXPECT_LE(mean_difference(frames[kSeaFrames - 1], frames[0]), most * 1.05) << kSeaStateFolders[s] << ": frame 16 to 1";
        const Loaded& p = frames[0];
        EXPECT_TRUE(wraps(p)) << kSeaStateFolders[s];
        // Roughness: the spread of brightness grows with the state.
        double mean = 0, var = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) mean += p.sum(x, y);
        mean /= p.w * p.h;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) var += (p.sum(x, y) - mean) * (p.sum(x, y) - mean);
        const double rough = std::sqrt(var / (p.w * p.h));
        EXPECT_GT(rough, previous_roughness) << kSeaStateFolders[s];
        previous_roughness = rough;
    }
}

// ---- sky and light colours --------------------------------------------------------

Loaded sky(const char* planet, const char* cond)
{
    return load(std::string("skycolors:") + planet + ":sky_colors_" + cond + ".bmp", -107);
}
Loaded light(const char* planet, const char* cond)
{
    return load(std::string("skycolors:") + planet + ":light_colors_" + cond + ".bmp", -107);
}

// Saturation of a texel: its largest channel minus its smallest.
int chroma(const Loaded& p, int x, int y)
{
    return std::max({p.r(x, y), p.g(x, y), p.b(x, y)}) - std::min({p.r(x, y), p.g(x, y), p.b(x, y)});
}

TEST(SkyColours, LightRisesToNoonAndFallsBackWithNoonNearWhite)
{
    for (const SkyCondition& c : kSkyConditions) {
        Loaded p = light(c.planet, c.name);
        ASSERT_TRUE(p.ok) << c.name << ": " << p.why;
        ASSERT_GE(p.w, 34);
        ASSERT_GE(p.h, 512);
        auto bright = [&](int r) { return p.sum(kLightColumns[kAmbient], r) + p.sum(kLightColumns[kDiffuse], r); };
        for (int r = 1; r <= 256; ++r) ASSERT_GE(bright(r), bright(r - 1) - 2) << c.name << " row " << r;
        for (int r = 257; r < 512; ++r) ASSERT_LE(bright(r), bright(r - 1) + 2) << c.name << " row " << r;
        EXPECT_GT(bright(256), bright(0) + 100) << c.name;
        EXPECT_LT(bright(0), 60) << c.name << ": night at -10 degrees";
        EXPECT_LT(bright(511), 60) << c.name;
    }
    // Clear Earth at noon: direct light close to white.
    Loaded clean = light("Earth", "earth_clean");
    ASSERT_TRUE(clean.ok);
    const int x = kLightColumns[kDiffuse];
    EXPECT_GT(std::min({clean.r(x, 256), clean.g(x, 256), clean.b(x, 256)}), 190);
    EXPECT_LT(chroma(clean, x, 256), 45);
}

TEST(SkyColours, SkiesBlueAboveWarmTowardsTheRisingSunGreyInHazeDarkHigh)
{
    struct Sky {
        const char* planet;
        const char* name;
    };
    auto zenith = [](const Loaded& p) { return p.at(0, 7 * 16 + 15); };
    auto horizon = [](const Loaded& p) { return p.at(0, 7 * 16); };
    auto blueness = [](const unsigned char* c) { return c[2] / (c[0] + c[1] + c[2] + 1.0); };
    Loaded clean = sky("Earth", "earth_clean");
    ASSERT_TRUE(clean.ok) << clean.why;
    EXPECT_EQ(clean.w, kSkyW);
    EXPECT_EQ(clean.h, kSkyH);
    EXPECT_GT(blueness(zenith(clean)), blueness(horizon(clean)) + 0.05);
    // Sunrise frames: the horizon towards the sun (column 32) is warmer than
    // away from it (column 0).
    for (int f : {4, 5, 6}) {
        const int y = 16 * f;
        EXPECT_GT(clean.r(32, y) - clean.b(32, y), clean.r(0, y) - clean.b(0, y) + 30) << "frame " << f;
    }
    // Noon frame: haze and cloud grey the sky, thin air darkens it.
    auto noon_chroma = [&](const Loaded& p) {
        int c = 0;
        for (int y = 7 * 16; y < 8 * 16; ++y) c += chroma(p, 16, y);
        return c;
    };
    auto noon_zenith_bright = [&](const Loaded& p) { return p.sum(16, 7 * 16 + 15); };
    for (const char* grey : {"earth_foggy", "earth_ocast"}) {
        Loaded p = sky("Earth", grey);
        ASSERT_TRUE(p.ok);
        EXPECT_LT(noon_chroma(p), noon_chroma(clean) / 3) << grey;
    }
    Loaded hialt = sky("Earth", "earth_hialt");
    ASSERT_TRUE(hialt.ok);
    EXPECT_LT(noon_zenith_bright(hialt), noon_zenith_bright(clean) - 60);
    Loaded mars_hialt = sky("Mars", "mars_hialt"), mars = sky("Mars", "mars_clean");
    ASSERT_TRUE(mars.ok && mars_hialt.ok);
    EXPECT_LT(noon_zenith_bright(mars_hialt), noon_zenith_bright(mars) - 60);
    // Mars by day: butterscotch, red over green over blue.
    for (int y = 7 * 16; y < 8 * 16; ++y) {
        EXPECT_GT(mars.r(16, y), mars.g(16, y) + 15) << y;
        EXPECT_GT(mars.g(16, y), mars.b(16, y) + 15) << y;
    }
}

// ---- planets ---------------------------------------------------------------------------

TEST(Planets, HalvesJoinAndTheEarthShowsItsDesertAndOcean)
{
    for (const char* planet : {"earth", "mars"}) {
        Loaded west = load(std::string(planet) + "1.bmp", -107), east = load(std::string(planet) + "2.bmp", -107);
        ASSERT_TRUE(west.ok && east.ok) << planet;
        EXPECT_EQ(west.w, kPlanetSize);
        EXPECT_EQ(west.h, kPlanetSize);
        // At 0 and at 180 degrees the step between the halves is like the step
        // between neighbouring columns inside one half.
        double seam = 0, wrap = 0, inside = 0;
        for (int y = 0; y < west.h; ++y) {
            seam += std::abs(west.sum(west.w - 1, y) - east.sum(0, y));
            wrap += std::abs(east.sum(east.w - 1, y) - west.sum(0, y));
            inside += std::abs(west.sum(west.w / 2, y) - west.sum(west.w / 2 + 1, y));
        }
        EXPECT_LE(seam, inside * 2 + west.h) << planet;
        EXPECT_LE(wrap, inside * 2 + west.h) << planet;
    }
    Loaded west = load("earth1.bmp", -107), east = load("earth2.bmp", -107);
    // Texel of a latitude and longitude in the halves (rows from the south).
    auto texel = [&](double lat, double lon) {
        const Loaded& p = lon < 0 ? west : east;
        const int x = static_cast<int>((lon < 0 ? lon + 180 : lon) / 180 * p.w), y = static_cast<int>((lat + 90) / 180 * p.h);
        return std::array<int, 3>{p.r(x, y), p.g(x, y), p.b(x, y)};
    };
    const auto sahara = texel(23, 10), pacific = texel(0, -150);
    EXPECT_GT(sahara[0], sahara[2] + 40) << "Sahara";
    EXPECT_GT(sahara[0], 120) << "Sahara";
    EXPECT_GT(pacific[2], pacific[0] + 20) << "Pacific";
    EXPECT_LT(pacific[0], 60) << "Pacific";
}

// ---- star catalogue --------------------------------------------------------------------

struct CatalogueStar {
    double ra, dec, mag;
};

// Scans a number as the programs' mapped-file scanner does: blanks skipped,
// then every character up to a blank or line end: '-' negative, '.' starts
// the fraction, any other character a digit.
double scan_number(const std::string& line, size_t* pos)
{
    while (*pos < line.size() && line[*pos] == ' ') ++*pos;
    double sign = 1, v = 0;
    int frac = -1;
    for (; *pos < line.size() && line[*pos] != ' '; ++*pos) {
        const char c = line[*pos];
        if (c == '-') sign = -1;
        else if (c == '+') sign = 1;
        else if (c == '.') frac = 0;
        else {
            v = v * 10 + (c - '0');
            if (frac >= 0) ++frac;
        }
    }
    if (*pos < line.size()) ++*pos;
    return sign * v / std::pow(10.0, std::max(frac, 0));
}

// Reads the catalogue by the programs' rules; `closed` tells whether the
// closing line (right ascension over 24 hours) came before "99".
std::vector<CatalogueStar> read_catalogue(const std::string& path, bool* closed, std::string* err)
{
    std::ifstream in(path);
    std::string line;
    std::vector<CatalogueStar> stars;
    *closed = false;
    if (!std::getline(in, line) || (line.empty() || (line[0] != 'I' && line[0] != 'A'))) {
        *err = "no origin line";
        return stars;
    }
    if (!std::getline(in, line) || line.compare(0, 3, "740") != 0) {
        *err = "not version 740";
        return stars;
    }
    bool ended = false;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line == "99") {
            ended = true;
            break;
        }
        size_t pos = 0;
        CatalogueStar s;
        s.ra = scan_number(line, &pos);
        s.dec = scan_number(line, &pos);
        s.mag = scan_number(line, &pos);
        if (s.ra > 24) {
            *closed = true;
            continue;
        }
        if (*closed) *err = "a star after the closing line";
        stars.push_back(s);
    }
    if (!ended) *err = "no end line";
    return stars;
}

TEST(Stars, CatalogueHoldsTheBrightStarListInAscendingMagnitude)
{
    // The source list, counted here.
    std::ifstream src(kStarList);
    ASSERT_TRUE(src) << kStarList;
    std::string line;
    int source_stars = 0, source_bright = 0;
    while (std::getline(src, line)) {
        std::istringstream ss(line);
        double dec, ra, mag;
        if (line.empty() || line[0] == '#' || !(ss >> dec >> ra >> mag)) continue;
        ++source_stars;
        source_bright += mag < 1.5;
    }
    EXPECT_NEAR(source_stars, 9100, 50);
    EXPECT_EQ(source_bright, 22);

    for (const char* planet : {"Earth", "Mars"}) {
        const std::string path = kApp + "/Resources/" + planet + " nav data/astro.dat";
        bool closed = false;
        std::string err;
        std::vector<CatalogueStar> stars = read_catalogue(path, &closed, &err);
        ASSERT_TRUE(err.empty()) << planet << ": " << err;
        EXPECT_TRUE(closed) << planet;
        ASSERT_EQ(static_cast<int>(stars.size()), source_stars) << planet;
        int bright = 0;
        for (size_t k = 0; k < stars.size(); ++k) {
            if (k > 0) {
                ASSERT_GE(stars[k].mag, stars[k - 1].mag) << planet << " star " << k;
            }
            ASSERT_TRUE(stars[k].ra >= 0 && stars[k].ra < 24 && std::fabs(stars[k].dec) <= 90) << planet << " star " << k;
            bright += stars[k].mag < 1.5;
        }
        EXPECT_EQ(bright, 22) << planet;
        // Sirius comes first.
        EXPECT_NEAR(stars[0].ra, 6.7525, 1e-4);
        EXPECT_NEAR(stars[0].dec, -16.72, 0.01);
        EXPECT_NEAR(stars[0].mag, -1.46, 1e-6);
    }
}

TEST(Stars, NamedStarsOfPythonEphemLieWithinATenthOfADegree)
{
    const std::string log = fs::absolute("stars_ephem.log").string();
    const std::string cmd = "/usr/bin/python3 '" + std::string(AVIORA_SOURCE_DIR) + "/tests/tools/stars_ephem.py' '" + kApp +
                            "/Resources/Earth nav data/astro.dat' > '" + log + "' 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string out = read_file(log);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("agree"), std::string::npos) << out;
}

// ---- auto-placed scenery ---------------------------------------------------------------

struct SpecEntry {
    std::string keyword;
    std::vector<double> numbers;  // the four ratios, then the keyword's own numbers
    std::string name;             // object name of "obj" and "ran"
};

// Reads a texture spec file by the programs' rules: the header "I" and
// version 1, then words; "com" skips its line, "end" stops, entry keywords
// (any letter case) take their numbers and, for objects, the rest of the
// line as a name; other words are ignored. Any fault is returned in *err.
std::vector<SpecEntry> read_spec(const std::string& path, std::string* err)
{
    std::ifstream in(path);
    std::string line;
    std::vector<SpecEntry> out;
    if (!std::getline(in, line) || line.empty() || (line[0] != 'I' && line[0] != 'A')) {
        *err = "no origin mark";
        return out;
    }
    if (!std::getline(in, line) || std::atoi(line.c_str()) != 1) {
        *err = "not version 1";
        return out;
    }
    const std::vector<std::pair<std::string, int>> own = {{"obj", 1}, {"tre", 1}, {"for", 1}, {"lit", 4}, {"car", 1}, {"roa", 0}, {"ret", 0}};
    while (std::getline(in, line)) {
        for (char& c : line)
            if (c == ',' || c == '\t') c = ' ';
        std::istringstream ss(line);
        std::string word;
        while (ss >> word) {
            std::string kw = word;
            for (char& c : kw) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (kw == "com") break;
            if (kw == "end") return out;
            if (kw == "ran") {
                SpecEntry e{kw, {}, ""};
                std::getline(ss, e.name);
                e.name.erase(0, e.name.find_first_not_of(' '));
                out.push_back(e);
                break;
            }
            int extra = -1;
            for (const auto& k : own)
                if (k.first == kw) extra = k.second;
            if (extra < 0) continue;  // not a keyword: ignored
            SpecEntry e{kw, {}, ""};
            for (int k = 0; k < 4 + extra; ++k) {
                double v;
                if (!(ss >> v)) {
                    *err = "short line: " + line;
                    return out;
                }
                e.numbers.push_back(v);
            }
            if (kw == "obj") {
                std::getline(ss, e.name);
                e.name.erase(0, e.name.find_first_not_of(' '));
            }
            out.push_back(e);
            break;  // the rest of the line is a remark
        }
    }
    *err = "no end";
    return out;
}

// The placement files beside the land-use textures read cleanly: ratios and
// their scatter inside the cell, tree and forest types inside their atlases,
// light colours in tenths, road loops closed, and every object loading.
TEST(Autogen, SpecFilesReadCleanlyAndTheirObjectsBuild)
{
    ASSERT_TRUE(gl_test_context());
    use_program_folder();
    aut_path = app_path + "Custom Scenery:AutoGen:";
    const std::string folder = kApp + "/Resources/bitmaps/terrain/-90+90 -180+180";
    int files = 0;
    std::vector<std::string> kinds;
    for (const auto& d : fs::directory_iterator(folder)) {
        if (d.path().extension() != ".txt") continue;
        ++files;
        const std::string path = d.path().string();
        // Beside a texture of the same name.
        EXPECT_TRUE(fs::exists(path.substr(0, path.size() - 4) + ".bmp")) << path;
        std::string err;
        std::vector<SpecEntry> entries = read_spec(path, &err);
        ASSERT_TRUE(err.empty()) << path << ": " << err;
        bool open_loop = false, last_obj = false;
        for (const SpecEntry& e : entries) {
            kinds.push_back(e.keyword);
            if (e.keyword != "ran") {
                const double x = e.numbers[0], z = e.numbers[1], r = e.numbers[2], c = e.numbers[3];
                for (double v : {x, z, r, c, x + r, z + r, x - r, z - r}) EXPECT_TRUE(v >= 0 && v <= 1) << path << ": " << e.keyword;
            }
            if (e.keyword == "tre") {
                EXPECT_TRUE(e.numbers[4] >= 0 && e.numbers[4] < 64) << path;
            }
            if (e.keyword == "for") {
                EXPECT_TRUE(e.numbers[4] >= 0 && e.numbers[4] < 4) << path;
            }
            if (e.keyword == "lit") {
                for (int k = 5; k < 8; ++k) EXPECT_TRUE(e.numbers[k] >= 0 && e.numbers[k] <= 10) << path;
            }
            if (e.keyword == "ran") {
                EXPECT_TRUE(last_obj) << path << ": a \"ran\" line completes an \"obj\" line";
            }
            last_obj = e.keyword == "obj";
            if (e.keyword == "roa") open_loop = true;
            if (e.keyword == "ret") open_loop = false;
            if (e.keyword == "obj" || e.keyword == "ran") {
                const std::string obj = aut_path + "custom objects:" + e.name + ".obj";
                int model = -1;
                bmp_test::Alert alert = bmp_test::catch_alert([&] { model = build_obs(0, 0, 0, 0, obj, 8, 11); });
                ASSERT_FALSE(alert.raised) << obj << ": " << alert.line[0] << " / " << alert.line[1];
                ASSERT_GE(model, 0) << obj;
                ASSERT_FALSE(vec_mod[model].vec_lod.empty()) << obj;
                // Read past its header into its commands: the level of detail it gives.
                EXPECT_FLOAT_EQ(vec_mod[model].vec_lod[0].dis_far_sqr, 2500.0f * 2500.0f) << obj;
                EXPECT_NE(vec_mod[model].tex1, TEX_BLANK) << obj << ": its texture";
            }
        }
        EXPECT_FALSE(open_loop) << path << ": a road loop without its closing \"ret\"";
    }
    EXPECT_GE(files, 6);
    for (const char* k : {"obj", "ran", "tre", "for", "lit", "car", "roa", "ret"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), k), kinds.end()) << "no \"" << k << "\" anywhere";
}

// ---- inputs -----------------------------------------------------------------------------

// A missing input stops the generator before it writes anything: the
// program folder is not made and no staging folder is left behind.
TEST(Generator, AMissingInputFailsClearlyAndWritesNothing)
{
    ASSERT_TRUE(fs::exists(kGenerator));
    struct Case {
        std::string args, part, says;
    };
    const Case cases[] = {{"--stars /nonexistent/BSC", "stars", "star list"},
                          {"--earth /nonexistent/earth.jpg", "planets", "Earth picture"},
                          {"--fonts /nonexistent", "runways", "font"},
                          {"--earth '" + kStarList + "'", "planets", "Earth picture"}};  // not a JPEG
    for (const Case& c : cases) {
        const fs::path out = fs::absolute("images_missing_input");
        fs::remove_all(out);
        const std::string log = fs::absolute("images_missing_input.log").string();
        const std::string cmd = "'" + kGenerator + "' " + c.args + " '" + out.string() + "' " + c.part + " > '" + log + "' 2>&1";
        const int status = std::system(cmd.c_str());
        const std::string said = read_file(log);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.args << ": " << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << c.args << ": " << said;
        EXPECT_FALSE(fs::exists(out)) << c.args;
        EXPECT_FALSE(fs::exists(out.string() + ".make_images")) << c.args;
    }
    // The whole run reports its time.
    const fs::path out = fs::absolute("images_timed");
    fs::remove_all(out);
    const std::string log = fs::absolute("images_timed.log").string();
    ASSERT_EQ(std::system(("'" + kGenerator + "' '" + out.string() + "' sky stars > '" + log + "'").c_str()), 0);
    EXPECT_NE(read_file(log).find("make_images: 16 files in "), std::string::npos) << read_file(log);
    fs::remove_all(out);
}

}  // namespace

}  // namespace world_pictures_test
