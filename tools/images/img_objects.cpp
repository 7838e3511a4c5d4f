// Pictures of the scenery objects: the buildings with their lit windows, the
// surfaces atlas (plating, decks, hulls, the carrier island, sign glyphs and
// boards, windsock fabric), the carrier's flight deck, the vehicles' side
// views, the airport fence and the foam of wakes.
#include <cmath>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "img_core.h"
#include "img_files.h"
#include "img_font.h"
#include "img_objects.h"
#include "img_tables.h"

namespace img {
namespace {

using namespace imgtab;

const Rgba kBlack = {0, 0, 0, 1};
const Rgba kWhite = {0.94f, 0.94f, 0.92f, 1};

void fill_rect(Canvas& cv, const Rect& r, const std::function<Rgba(float, float, int, int)>& f)
{
    for (int y = r.t1; y < r.t2; ++y)
        for (int x = r.s1; x < r.s2; ++x) {
            Rgba c = f((x + 0.5f - r.s1) / r.w(), (y + 0.5f - r.t1) / r.h(), x, y);
            c.a = 1;
            cv.at(x, y) = c;
        }
}

// ---- surfaces ------------------------------------------------------------------

// Plating: grey panels with seams and a little weathering.
Rgba plating(const Fbm& n, float u, float v, const Rgba& base, int cols, int rows)
{
    float fu = u * cols, fv = v * rows;
    bool seam = fu - std::floor(fu) < 0.04f || fv - std::floor(fv) < 0.04f;
    return scaled(base, (seam ? 0.8f : 1.0f) * (1.0f + 0.06f * n.at(u, v)));
}

// Draws character c white on black, upright, filling the cell.
void glyph(Canvas& cv, Font& font, const Rect& r, char c)
{
    fill_rect(cv, r, [](float, float, int, int) { return kBlack; });
    if (c == ' ') return;
    std::string s(1, c);
    float w = font.measure(s);
    Canvas cell(r.w(), r.h());
    cell.fill({0, 0, 0, 0});
    font.text(cell, s, 0.5f * (r.w() - w), 0.14f * r.h(), kWhite);
    for (int y = 0; y < r.h(); ++y)
        for (int x = 0; x < r.w(); ++x) {
            const Rgba& p = cell.at(x, y);
            cv.at(r.s1 + x, r.t1 + y) = mix(kBlack, kWhite, p.a);
        }
}

bool surfaces(const std::string& path, const std::string& fonts)
{
    Canvas cv(kSurfacesSize, kSurfacesSize);
    cv.fill(kBlack);
    Fbm n(8, 4, 1501);
    const Rgba grey = rgb(132, 136, 140), deck = rgb(72, 74, 76), yellow = rgb(200, 170, 60);
    fill_rect(cv, area_rect(cv, kSurfacePanelsB), [&](float u, float v, int, int) {
        Rgba c = plating(n, u, v, grey, 4, 8);
        float fv = v * 8 - std::floor(v * 8);
        float fu = u * 16 - std::floor(u * 16);
        if (std::hypot(fu - 0.5f, (fv - 0.55f) * 2) < 0.22f) c = rgb(40, 48, 58);  // portholes / windows
        return c;
    });
    fill_rect(cv, area_rect(cv, kSurfacePanelsA), [&](float u, float v, int x, int y) {
        float g = hash01(static_cast<uint32_t>(x) * 7919u + static_cast<uint32_t>(y) * 104729u);
        return scaled(deck, 0.92f + 0.16f * g + 0.05f * n.at(u, v));
    });
    fill_rect(cv, area_rect(cv, kSurfacePanelsC), [&](float u, float v, int, int) {
        float band = std::fmod(v * 8.0f, 1.0f) < 0.5f ? 1.0f : 0.85f;
        return scaled(mix(yellow, grey, 0.35f), band * (1.0f + 0.05f * n.at(u, v)));
    });
    fill_rect(cv, area_rect(cv, kSurfaceSpare), [&](float u, float v, int, int) { return plating(n, u, v, rgb(160, 162, 164), 2, 4); });
    // Lower hull: grey topsides over a black boot-top and red below the water.
    fill_rect(cv, area_rect(cv, kSurfaceLowerHull), [&](float u, float v, int, int) {
        Rgba c = v > 0.55f ? grey : (v > 0.47f ? rgb(30, 30, 32) : rgb(140, 44, 36));
        return plating(n, u, v, c, 4, 4);
    });
    // Island, from its foot (bottom) to the mast platform: plating with a row
    // of bridge windows high up and smaller windows below.
    fill_rect(cv, area_rect(cv, kSurfaceIsland), [&](float u, float v, int, int) {
        Rgba c = plating(n, u, v, rgb(140, 144, 148), 6, 10);
        float fu = u * 12 - std::floor(u * 12);
        if (v > 0.8f && v < 0.88f && fu > 0.15f && fu < 0.85f) c = rgb(30, 44, 60);
        if (v > 0.3f && v < 0.34f && fu > 0.35f && fu < 0.65f) c = rgb(40, 50, 62);
        if (v > 0.55f && v < 0.59f && fu > 0.35f && fu < 0.65f) c = rgb(40, 50, 62);
        return c;
    });
    // Sign boards: a black face with a thin yellow rim.
    fill_rect(cv, area_rect(cv, kSurfaceBoard), [&](float u, float v, int, int) {
        float d = std::fmin(std::fmin(u, 1 - u), std::fmin(v, 1 - v));
        return d < 0.04f ? yellow : rgb(18, 18, 18);
    });
    // Windsock: orange and white bands from the pole end outwards.
    fill_rect(cv, area_rect(cv, kSurfaceSock), [&](float u, float v, int, int) {
        int band = static_cast<int>(u * 5.0f);
        return scaled(band % 2 == 0 ? rgb(240, 110, 30) : rgb(240, 240, 236), 1.0f + 0.05f * n.at(u, v));
    });
    Font font;
    const Rect cell0 = area_rect(cv, glyph_cell(0));
    if (!font.open(fonts + "/DejaVuSans-Bold.ttf", static_cast<int>(cell0.h() * 0.9f))) {
        std::fprintf(stderr, "make_images: cannot open %s/DejaVuSans-Bold.ttf\n", fonts.c_str());
        return false;
    }
    for (int v = 0; v < kGlyphs; ++v) glyph(cv, font, area_rect(cv, glyph_cell(v)), kGlyphChar[v]);
    return save_bmp(path, cv);
}

// ---- carrier deck ---------------------------------------------------------------

float deck_line_distance(const DeckLine& l, float x, float z)
{
    return sd_segment(x, z, l.x1, l.z1, l.x2, l.z2, 0.0f);
}

bool deck(const std::string& path)
{
    Canvas cv(kDeckW, kDeckH);
    Fbm n(4, 5, 1601);
    const Rgba surface = rgb(70, 72, 74), yellow = rgb(210, 180, 60);
    for (int y = 0; y < kDeckH; ++y)
        for (int xx = 0; xx < kDeckW; ++xx) {
            float s = (xx + 0.5f) / kDeckW, t = (y + 0.5f) / kDeckH;
            float x = s * 71.0f - 35.0f, z = 160.0f - t * 314.0f;  // deck metres
            float g = hash01(static_cast<uint32_t>(xx) * 7919u + static_cast<uint32_t>(y) * 104729u);
            Rgba c = scaled(surface, 0.93f + 0.1f * g + 0.08f * n.at(s, t * 0.25f));
            // Tyre marks darken the landing area.
            float dc = deck_line_distance(kDeckLines[1], x, z);
            if (dc < 6.0f) c = scaled(c, 0.85f + 0.15f * dc / 6.0f);
            // Catapult tracks on the bow, a foul line and the elevators.
            if (z < -60.0f && (std::fabs(x - 5.0f) < 0.3f || std::fabs(x + 8.0f) < 0.3f)) c = rgb(40, 40, 42);
            if (std::fabs(z - 40.0f + 0.14f * (x + 10.0f)) < 0.4f && x > -30 && x < 20) c = yellow;
            if ((std::fabs(std::fabs(x - 22.0f) - 7.0f) < 0.25f && z > 20 && z < 34) || (std::fabs(std::fabs(z - 27.0f) - 7.0f) < 0.25f && std::fabs(x - 22.0f) < 7.0f))
                c = yellow;
            // The landing area's edge lines and centre line, solid paint.
            for (int k = 0; k < 3; ++k) {
                float d = deck_line_distance(kDeckLines[k], x, z);
                float half = k == 1 ? 0.45f : 0.6f;
                if (d < half) c = k == 1 ? mix(kWhite, yellow, 0.25f) : kWhite;
            }
            c.a = 1;
            cv.at(xx, y) = c;
        }
    return save_bmp(path, cv);
}

// ---- vehicles --------------------------------------------------------------------

float outline(const float* z, const float* y, float at)
{
    if (at <= z[0]) return y[0];
    for (int j = 0; j < 9; ++j)
        if (at <= z[j + 1]) {
            float span = z[j + 1] - z[j];
            return span > 0 ? lerp(y[j], y[j + 1], (at - z[j]) / span) : y[j + 1];
        }
    return y[9];
}

bool cars(const std::string& path)
{
    Canvas cv(kCarsW, kCarsH);
    cv.fill(rgb(60, 60, 62));
    const Rgba paint[kCarBands] = {rgb(180, 30, 30), rgb(30, 70, 160), rgb(220, 220, 216), rgb(40, 110, 60),
                                   rgb(235, 235, 235), rgb(200, 24, 20), rgb(60, 130, 50)};
    const Rgba glass = rgb(50, 66, 84), tyre = rgb(22, 22, 22), hub = rgb(170, 170, 170);
    for (int b = 0; b < kCarBands; ++b) {
        const Profile& p = *car_band_profile(b);
        const int t0 = b * kCarBandPitch;
        for (int r = 0; r < kCarBandRows; ++r)
            for (int x = 0; x < kCarsW; ++x) {
                float s = (x + 0.5f) / kCarsW, h = (r + 0.5f) / kCarBandRows;
                float lo = outline(p.z_lo, p.y_lo, s), hi = outline(p.z_hi, p.y_hi, s);
                Rgba c = paint[b];
                if (h > hi) c = rgb(60, 60, 62);
                // Windows in the upper part of the cab.
                if (b <= 4 && h < hi - 0.06f && h > 0.62f && s > p.z_hi[2] + 0.02f && s < p.z_hi[7] - 0.02f) c = glass;
                if (b == 5 && h > 0.6f && h < 0.92f && s > 0.08f && s < 0.29f) c = glass;
                if (b == 6 && h > 0.72f && h < 0.96f && s > 0.57f && s < 0.78f) c = glass;
                if (b == 4 && h > 0.3f && h < 0.45f) c = rgb(20, 20, 24);  // the police stripe
                if (b == 5 && h > 0.4f && h < 0.46f) c = rgb(240, 240, 240);
                if (h < lo) c = rgb(30, 30, 30);
                cv.at(x, t0 + r) = c;
            }
        // Wheels where the lower outline runs along the ground.
        for (int j = 0; j < 9; ++j) {
            if (p.y_lo[j] != 0.0f || p.y_lo[j + 1] != 0.0f) continue;
            float zc = 0.5f * (p.z_lo[j] + p.z_lo[j + 1]) * kCarsW;
            float rx = std::fmax(0.5f * (p.z_lo[j + 1] - p.z_lo[j]) * kCarsW * 1.5f, 4.0f);
            float ry = std::fmax(outline(p.z_lo, p.y_lo, p.z_lo[j] - 0.01f), 0.15f) * kCarBandRows;
            Rect band{0, t0, kCarsW, t0 + kCarBandRows};
            draw(
                cv, band, [=](float x, float y) { return (std::hypot((x - zc) / rx, (y - t0 - ry) / ry) - 1.0f) * std::fmin(rx, ry); }, tyre);
            draw(
                cv, band, [=](float x, float y) { return (std::hypot((x - zc) / rx, (y - t0 - ry) / ry) - 0.45f) * std::fmin(rx, ry); }, hub);
        }
    }
    return save_bmp(path, cv);
}

// ---- buildings -------------------------------------------------------------------

// Facades in a 4 x 4 atlas: walls with rows of windows. The lit version keeps
// only the windows, some of them lit.
bool buildings(const std::string& dir)
{
    Canvas day(512, 512), night(512, 512);
    Fbm n(8, 4, 1701);
    const Rgba walls[4] = {rgb(180, 170, 150), rgb(150, 120, 100), rgb(200, 200, 196), rgb(120, 126, 134)};
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            int cell = (y / 128) * 4 + x / 128;
            float u = (x % 128 + 0.5f) / 128, v = (y % 128 + 0.5f) / 128;
            int cols = 3 + cell % 4, rows = 4 + cell % 3;
            float fu = u * cols - std::floor(u * cols), fv = v * rows - std::floor(v * rows);
            bool window = fu > 0.25f && fu < 0.75f && fv > 0.3f && fv < 0.8f;
            Rgba wall = scaled(walls[cell % 4], 1.0f + 0.06f * n.at(u, v));
            day.at(x, y) = window ? rgb(50, 62, 76) : wall;
            int wx = static_cast<int>(u * cols), wy = static_cast<int>(v * rows);
            bool lit = window && hash01(static_cast<uint32_t>(cell * 1000 + wy * 31 + wx)) < 0.45f;
            night.at(x, y) = lit ? rgb(250, 220, 150) : kBlack;
        }
    return save_bmp(dir + "/buildings.bmp", day) && save_bmp(dir + "/buildings_LIT.bmp", night);
}

// ---- fence and wake ----------------------------------------------------------------

// Chain-link mesh, light wire on black (black shows nothing); the texture
// repeats along s many times per panel and once from the ground up.
bool fence(const std::string& path)
{
    Canvas cv(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float u = (x + 0.5f) / 64, v = (y + 0.5f) / 64;
            float d1 = std::fabs(std::fmod(u * 2 + v * 8, 1.0f) - 0.5f), d2 = std::fabs(std::fmod(u * 2 - v * 8 + 8, 1.0f) - 0.5f);
            float wire = std::fmax(smoothstep(0.42f, 0.5f, d1), smoothstep(0.42f, 0.5f, d2));
            if (v > 0.96f || v < 0.03f) wire = 1.0f;  // top and bottom rails
            float k = 0.75f * wire;
            cv.at(x, y) = {k, k, k, 1};
        }
    return save_bmp(path, cv);
}

// Foam of a wake: across s two halves, each clear at its outer edge (s = 0,
// s = 1) and whitest at the middle; along t it repeats.
bool wake(const std::string& path)
{
    Canvas cv(128, 256);
    Fbm n(4, 5, 1801);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 128; ++x) {
            float s = (x + 0.5f) / 128, t = (y + 0.5f) / 256;
            float across = 1.0f - std::fabs(s - 0.5f) * 2.0f;  // 1 in the middle, 0 at the edges
            float k = smoothstep(0.0f, 0.6f, across) * clampf(0.65f + 0.6f * n.at(s, t), 0.0f, 1.0f);
            if (x == 0 || x == 127) k = 0.0f;
            cv.at(x, y) = {k, k, k, 1};
        }
    return save_bmp(path, cv);
}

}  // namespace

bool make_object_pictures(const std::string& app, const std::string& fonts)
{
    const std::string w = app + "/Resources/bitmaps/world";
    return buildings(w + "/buildings") && surfaces(w + "/buildings/surfaces.bmp", fonts) && deck(w + "/buildings/deck.bmp") &&
           cars(w + "/roads/cars.bmp") && fence(w + "/overlays/fence.bmp") && wake(w + "/overlays/wake.bmp");
}

}  // namespace img
