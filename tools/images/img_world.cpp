// World textures: trees and forests, the windshield and sky overlays, moon
// phases, the lights atlas, clouds, fire and flames, roads, the person, the
// parachute and balloons and the other pictures the renderer loads at
// start-up. Pictures whose alpha comes from their brightness are drawn light
// on black; pictures with a colour key use magenta where nothing shows.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "img_core.h"
#include "img_files.h"
#include "img_font.h"
#include "img_objects.h"
#include "img_parts.h"
#include "img_tables.h"

namespace img {

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kBlack = {0, 0, 0, 1};

Rect whole(const Canvas& cv) { return {0, 0, cv.w(), cv.h()}; }

// ---- trees ------------------------------------------------------------------

// One tree seen from the side, standing on the bottom of `r`: conifers as
// stacked cones, broadleaf trees as clustered round crowns.
void tree(Canvas& cv, const Rect& r, int kind, uint32_t seed)
{
    Lcg g(seed);
    const float w = static_cast<float>(r.w()), h = static_cast<float>(r.h());
    const float cx = r.cx(), base = static_cast<float>(r.t1);
    const Rgba trunk = rgb(150, 118, 90);
    float trunk_h = h * (kind % 2 == 0 ? 0.18f : 0.3f);
    draw(
        cv, r, [=](float x, float y) { return sd_box(x, y, cx, base + trunk_h * 0.5f, w * 0.04f, trunk_h * 0.5f, 0); }, trunk);
    // Light colours: the brightness of these pictures is their opacity, and
    // the renderer's lighting darkens them.
    Rgba leaf = mix(rgb(104, 170, 90), rgb(150, 196, 100), g.uniform());
    if (kind % 4 == 3) leaf = mix(rgb(214, 160, 80), rgb(226, 120, 70), g.uniform());  // autumn
    if (kind % 2 == 0) {
        // Conifer: three cones from the trunk up.
        for (int k = 0; k < 3; ++k) {
            float b = base + trunk_h * 0.6f + k * h * 0.24f, top = b + h * (0.5f - 0.08f * k);
            float hw = w * (0.42f - 0.1f * k);
            std::vector<float> poly = {cx - hw, b, cx + hw, b, cx, std::fmin(top, base + h - 1.0f)};
            Rgba c = scaled(leaf, 0.85f + 0.1f * k);
            draw(
                cv, r, [poly](float x, float y) { return sd_polygon(x, y, poly); }, c);
        }
    } else {
        Fbm n(4, 3, seed + 3);
        float rad = w * 0.3f;
        for (int k = 0; k < 6; ++k) {
            float ox = g.range(-0.15f, 0.15f) * w, oy = g.range(0.45f, 0.72f) * h;
            float rr = rad * g.range(0.7f, 1.05f);
            float cyy = std::fmin(base + oy, base + h - rr - 1.0f);
            Paint p = [=](float x, float y) {
                float s = 0.8f + 0.25f * (y - cyy) / rr + 0.15f * n.at((x - r.s1) / w, (y - base) / h);
                return scaled(leaf, clampf(s, 0.5f, 1.3f));
            };
            draw(
                cv, r, [=](float x, float y) { return sd_circle(x, y, cx + ox, cyy, rr); }, p);
        }
    }
}

bool tree_side(const std::string& dir)
{
    using namespace imgtab;
    Canvas cv(kTreeSideSize, kTreeSideSize);
    cv.fill(kBlack);
    const int cell = kTreeSideSize / kTreeCells;
    const int used = static_cast<int>(kTreeUsed * kTreeSideSize);
    for (int row = 0; row < kTreeCells; ++row)
        for (int col = 0; col < kTreeCells; ++col) {
            Rect r{col * cell + 2, row * cell, col * cell + cell - 2, row * cell + used - 1};
            tree(cv, r, row * kTreeCells + col, 500u + 17u * (row * 8 + col));
        }
    return save_bmp(dir + "/tree_side.bmp", cv);
}

// Forest layer L: 2 x 2 pictures of a band of crowns seen from the side.
// Layer 0 is lit by brightness (black shows nothing), the others use the
// colour key.
bool forest(const std::string& dir, int layer)
{
    using namespace imgtab;
    Canvas cv(kForestSize, kForestSize);
    const Rgba bg = layer == 0 ? kBlack : rgb(255, 0, 255);
    cv.fill(bg);
    const int half = kForestSize / 2;
    for (int f = 0; f < 4; ++f) {
        Rect r{(f % 2) * half, (f / 2) * half, (f % 2) * half + half, (f / 2) * half + half - 4};
        Lcg g(900u + 31u * layer + 7u * f);
        for (int k = 0; k < 7; ++k) {
            float x0 = r.s1 + 10 + k * (half - 20) / 6.0f + g.range(-4, 4);
            Rect tr{static_cast<int>(x0 - 18), r.t1, static_cast<int>(x0 + 18), r.t1 + static_cast<int>(g.range(0.6f, 0.95f) * r.h())};
            if (tr.s1 < r.s1) tr.s1 = r.s1;
            if (tr.s2 > r.s2) tr.s2 = r.s2;
            tree(cv, tr, (f + k + layer) % 2 == 0 ? 0 : 1, 1200u + 13u * k + 101u * f + 977u * layer);
        }
    }
    return save_bmp(dir + "/tree1_" + std::to_string(layer) + "_0.bmp", cv);
}

// ---- overlays ---------------------------------------------------------------

bool aurora(const std::string& dir, int k)
{
    Canvas cv(256, 256);
    Fbm folds(4, 4, 300u + k), rays(32, 2, 310u + k);
    const Rgba green = rgb(80, 255, 140), red = rgb(200, 60, 140);
    each(cv, [&](float u, float v, int, int) {
        float curtain = std::exp(-std::pow((v - 0.35f - 0.15f * folds.at(u, 0.1f)) / 0.25f, 2.0f));
        float ray = 0.6f + 0.4f * rays.at(u, 0.3f);
        float edge = std::sin(kPi * u);  // fades at the sheet's ends
        float top = smoothstep(1.0f, 0.5f, v);
        Rgba c = mix(green, red, smoothstep(0.4f, 0.9f, v));
        return scaled(c, clampf(curtain * ray * edge * (0.4f + 0.6f * top), 0.0f, 1.0f));
    });
    return save_bmp(dir + "/aurora_" + std::to_string(k) + ".bmp", cv);
}

// Cracks branching from an impact point, white on black.
bool win_damage(const std::string& dir)
{
    Canvas cv(256, 256);
    cv.fill(kBlack);
    Lcg g(401);
    const Rgba crack = rgb(240, 244, 248);
    const float cx = 140, cy = 120;
    for (int k = 0; k < 14; ++k) {
        float a = 2 * kPi * k / 14 + g.range(-0.2f, 0.2f), x = cx, y = cy;
        for (int s = 0; s < 8; ++s) {
            float len = g.range(8, 22), nx = x + len * std::cos(a), ny = y + len * std::sin(a);
            draw(
                cv, whole(cv), [=](float px, float py) { return sd_segment(px, py, x, y, nx, ny, 0.7f); }, crack);
            x = nx;
            y = ny;
            a += g.range(-0.4f, 0.4f);
        }
    }
    for (float r : {10.0f, 24.0f, 40.0f})
        draw(
            cv, whole(cv), [=](float x, float y) { return sd_ring(x, y, cx, cy, r, 0.5f); }, scaled(crack, 0.7f));
    return save_bmp(dir + "/win_damage.bmp", cv);
}

bool noise_overlay(const std::string& path, uint32_t seed, float level)
{
    Canvas cv(256, 256);
    each(cv, [&](float, float, int x, int y) {
        float n = hash01(seed ^ (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u));
        float v = level * n * n;
        return Rgba{v, v, v, 1};
    });
    return save_bmp(path, cv);
}

// Blowing snow: broad near-white drifts lying along the wind (t), bare
// lanes between them, with thin streaks and flakes over both; tileable. The
// runway draws the picture with its brightness as its cover, so whatever is
// laid down is near white: a grey drift would darken pale concrete as much
// as it lightens it. The drifts cover about three quarters of the picture,
// so that even its average (what a far runway shows) is brighter than
// concrete.
bool snow(const std::string& dir)
{
    Canvas cv(256, 256);
    Fbm drifts(4, 4, 451);
    Fbm streaks(8, 3, 453);
    Fbm grain(16, 2, 454);
    Cells flakes(24, 452, 0.9f);
    each(cv, [&](float u, float v, int, int) {
        float f1, f2;
        int id;
        flakes.at(u, v, &f1, &f2, &id);
        const float flake = (1.0f - smoothstep(0.05f, 0.2f, f1)) * (0.7f + 0.3f * hash01(id));
        // sheared so that each drift runs three times longer along t than across
        float a = 3.0f * u + v;
        a -= std::floor(a);
        const float drift = smoothstep(-0.32f, -0.2f, drifts.at(a, v)) * (0.93f + 0.07f * grain.at(u, v));
        float b = 8.0f * u + v;
        b -= std::floor(b);
        const float streak = 0.85f * smoothstep(0.3f, 0.45f, streaks.at(b, v));
        const float c = clampf(std::max(std::max(drift, streak), flake), 0.0f, 1.0f);
        return Rgba{c, c, c, 1};
    });
    return save_bmp(dir + "/snow.bmp", cv);
}

// Ground detail: a fine grain the terrain lays over the land close to the
// eye, where the land pictures are magnified many times. Grey about 0.5,
// since the terrain doubles it as it modulates (mean grey leaves the land's
// colour as it was); single texels and clumps of a few, alike along both
// axes, so that it reads as soil and grass rather than as streaks; tiles.
bool ground_detail(const std::string& dir)
{
    constexpr int N = 256;
    Canvas cv(N, N);
    Fbm patches(8, 3, 481);
    each(cv, [&](float u, float v, int x, int y) {
        float clump = 0.0f;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) clump += texel_grain(482, (x + dx + N) % N, (y + dy + N) % N);
        const float g = 0.5f + 0.16f * texel_grain(483, x, y) + 0.05f * clump + 0.04f * patches.at(u, v);
        const float c = clampf(g, 0.0f, 1.0f);
        return Rgba{c, c, c, 1};
    });
    // exactly mean grey, so that the layer neither lightens nor darkens
    double sum = 0.0;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) sum += cv.at(x, y).r;
    const float shift = 0.5f - static_cast<float>(sum / (N * N));
    each(cv, [&](float, float, int x, int y) {
        const float c = clampf(cv.at(x, y).r + shift, 0.0f, 1.0f);
        return Rgba{c, c, c, 1};
    });
    return save_bmp(dir + "/ground_detail.bmp", cv);
}

bool scratches(const std::string& dir)
{
    Canvas cv(256, 256);
    cv.fill(kBlack);
    Lcg g(461);
    for (int k = 0; k < 60; ++k) {
        float x = g.range(0, 256), y = g.range(0, 256), a = g.range(0, kPi), len = g.range(10, 70);
        float bx = x + len * std::cos(a), by = y + len * std::sin(a), b = g.range(0.25f, 0.6f);
        // Drawn again one tile over in every direction, so the picture repeats.
        for (float ox : {-256.0f, 0.0f, 256.0f})
            for (float oy : {-256.0f, 0.0f, 256.0f})
                draw(
                    cv, whole(cv), [=](float px, float py) { return sd_segment(px, py, x + ox, y + oy, bx + ox, by + oy, 0.3f); },
                    Rgba{b, b, b, 1});
    }
    return save_bmp(dir + "/scratches.bmp", cv);
}

// Frost: feathery cellular pattern, denser towards the edges.
bool ice(const std::string& dir)
{
    Canvas cv(256, 256);
    Cells cells(12, 471, 0.9f);
    Fbm n(8, 4, 472);
    each(cv, [&](float u, float v, int, int) {
        float f1, f2;
        int id;
        cells.at(u, v, &f1, &f2, &id);
        float vein = 1.0f - smoothstep(0.0f, 0.08f, f2 - f1);
        float edge = 1.0f - std::sin(kPi * u) * std::sin(kPi * v);
        float c = clampf(0.35f * edge + 0.5f * vein + 0.15f * n.at(u, v), 0.0f, 1.0f);
        return Rgba{c * 0.95f, c * 0.98f, c, 1};
    });
    return save_bmp(dir + "/ice.bmp", cv);
}

// ---- moon --------------------------------------------------------------------

bool moons(const std::string& dir)
{
    using namespace imgtab;
    const int n = kMoonSize;
    const float rad = n * 0.47f, c0 = n * 0.5f;
    Fbm maria(3, 5, 501), craters(16, 3, 502);
    std::vector<float> albedo(static_cast<size_t>(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float u = (x + 0.5f) / n, v = (y + 0.5f) / n;
            albedo[y * n + x] = 0.85f - 0.3f * smoothstep(0.0f, 0.35f, maria.at(u, v)) + 0.08f * craters.at(u, v);
        }
    for (int nn = 1; nn <= kMoonPictures; ++nn) {
        float p = moon_phase(nn);
        // Direction of the sunlight in the picture's frame (x right, z towards
        // the viewer): behind the moon when new, in front when full, from the
        // right while waxing.
        float lx = std::sin(2 * kPi * p), lz = -std::cos(2 * kPi * p);
        Canvas cv(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f - c0) / rad, dy = (y + 0.5f - c0) / rad, d2 = dx * dx + dy * dy;
                float inside = clampf((1.0f - std::sqrt(d2)) * rad + 0.5f, 0.0f, 1.0f);
                float nz = std::sqrt(std::fmax(0.0f, 1.0f - d2));
                float lit = smoothstep(-0.04f, 0.06f, dx * lx + nz * lz);
                float v = inside * albedo[y * n + x] * (0.03f + 0.97f * lit);
                cv.at(x, y) = {v, v, v * 0.96f, 1};
            }
        char name[32];
        std::snprintf(name, sizeof name, "/moon%02d.bmp", nn);
        if (!save_bmp(dir + name, cv)) return false;
    }
    return true;
}

// ---- lights -------------------------------------------------------------------

void soft_spot(Canvas& cv, const imgtab::Area& a, const Rgba& colour, float core, float halo)
{
    Rect r = area_rect(cv, a);
    float cx = r.cx(), cy = r.cy(), scale = 0.5f * std::fmin(r.w(), r.h());
    for (int y = r.t1; y < r.t2; ++y)
        for (int x = r.s1; x < r.s2; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / scale;
            float k = clampf(std::exp(-d * d / (core * core)) + 0.5f * std::exp(-d / halo), 0.0f, 1.0f);
            k *= 1.0f - smoothstep(0.85f, 1.0f, d);  // nothing at the area's edge
            cv.at(x, y) = scaled(colour, k);
            cv.at(x, y).a = 1;
        }
}

bool lites(const std::string& dir)
{
    using namespace imgtab;
    Canvas cv(kLightsSize, kLightsSize);
    cv.fill(kBlack);
    soft_spot(cv, kLightSprite, {1, 1, 1, 1}, 0.25f, 0.18f);
    soft_spot(cv, kLightSun, {1, 1, 0.96f, 1}, 0.55f, 0.1f);
    soft_spot(cv, kLightStrobe, {1, 1, 1, 1}, 0.15f, 0.35f);
    soft_spot(cv, kLightGlow, {1, 1, 1, 1}, 0.6f, 0.2f);
    // Glare: a bright core with rays.
    Rect g = area_rect(cv, kLightGlare);
    for (int y = g.t1; y < g.t2; ++y)
        for (int x = g.s1; x < g.s2; ++x) {
            float dx = (x + 0.5f - g.cx()) / (0.5f * g.w()), dy = (y + 0.5f - g.cy()) / (0.5f * g.h());
            float d = std::hypot(dx, dy), a = std::atan2(dy, dx);
            float ray = 0.25f * std::pow(std::fabs(std::cos(3 * a)), 40.0f) * std::exp(-d * 2.0f);
            float k = clampf(std::exp(-d * 4.0f) + ray, 0.0f, 1.0f) * (1.0f - smoothstep(0.9f, 1.0f, d));
            cv.at(x, y) = {k, k, k * 0.95f, 1};
        }
    if (!save_bmp(dir + "/lights.bmp", cv)) return false;

    Canvas glow(256, 256);
    each(glow, [](float u, float v, int, int) {
        float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
        float k = clampf(std::exp(-d * 3.5f) * (1.0f - smoothstep(0.85f, 1.0f, d)), 0.0f, 1.0f);
        return Rgba{k, k * 0.92f, k * 0.75f, 1};
    });
    if (!save_bmp(dir + "/sun_glow.bmp", glow)) return false;

    Canvas refl(128, 128);
    each(refl, [](float u, float v, int, int) {
        float d = std::hypot((u - 0.5f) * 2.0f, (v - 0.5f) * 4.0f);
        float k = clampf(std::exp(-d * d * 3.0f), 0.0f, 1.0f) * (1.0f - smoothstep(0.9f, 1.0f, std::hypot(u - 0.5f, v - 0.5f) * 2));
        return Rgba{k, k, k * 0.9f, 1};
    });
    if (!save_bmp(dir + "/sun_reflection.bmp", refl)) return false;

    Canvas land(128, 128);
    each(land, [](float u, float v, int, int) {
        float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
        float k = clampf(1.0f - smoothstep(0.2f, 1.0f, d), 0.0f, 1.0f);
        return Rgba{k, k, k * 0.92f, 1};
    });
    return save_bmp(dir + "/landing_light.bmp", land);
}

// ---- clouds -------------------------------------------------------------------

bool clouds(const std::string& dir)
{
    // Streak directions on whole steps of the picture, so that the streaked
    // noise still repeats at the picture's edges.
    static const int streak[9][2] = {{1, 0}, {1, 1}, {0, 1}, {1, -1}, {2, 1}, {1, 2}, {2, -1}, {1, -2}, {3, 1}};
    for (int k = 1; k <= 9; ++k) {
        Canvas cv(256, 256);
        Fbm wisps(2 + k % 3, 6, 600u + k);
        const float p = static_cast<float>(streak[k - 1][0]), q = static_cast<float>(streak[k - 1][1]);
        each(cv, [&](float u, float v, int, int) {
            // Streaks: noise stretched along a direction that differs per picture.
            float a = p * u + q * v, b = -q * u + p * v;
            float n = wisps.at(a - std::floor(a), (b * 4.0f) - std::floor(b * 4.0f));
            // Brightness is the picture's cover too: the wisps rise steeply to near
            // white, so that they show lighter than the sky behind them.
            float c = smoothstep(0.05f, 0.2f, n) * 0.97f;
            return Rgba{c, c, c, 1};
        });
        if (!save_bmp(dir + "/cld_cirrus_" + std::to_string(k) + ".bmp", cv)) return false;
    }
    for (int k = 1; k <= 2; ++k) {
        Canvas cv(256, 256);
        Fbm sheet(3, 6, 620u + k);
        each(cv, [&](float u, float v, int, int) {
            float c = clampf(0.55f + 0.6f * sheet.at(u, v), 0.0f, 1.0f);
            return Rgba{c, c, c, 1};
        });
        if (!save_bmp(dir + "/cld_stratus_" + std::to_string(k) + ".bmp", cv)) return false;
    }
    {
        Canvas cv(256, 256);
        Fbm top(4, 6, 630);
        each(cv, [&](float u, float v, int, int) {
            float c = clampf(0.82f + 0.16f * top.at(u, v), 0.0f, 1.0f);
            return Rgba{c, c, c * 1.02f, 1};
        });
        if (!save_bmp(dir + "/cld_ocast_1.bmp", cv)) return false;
    }
    for (int k = 1; k <= 2; ++k) {
        Canvas cv(128, 128);
        Fbm puff(4, 5, 640u + k);
        each(cv, [&](float u, float v, int, int) {
            float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f + 0.25f * puff.at(u, v);
            float c = clampf(1.0f - smoothstep(0.3f, 0.95f, d), 0.0f, 1.0f);
            return Rgba{c, c, c, 1};
        });
        if (!save_bmp(dir + "/cld_puff_" + std::to_string(k) + ".bmp", cv)) return false;
    }
    return true;
}

// ---- fire and flames -------------------------------------------------------------

// Flame brightness at x (-1 .. 1 across) and y (0 at the base, 1 at the top)
// at loop time p (0 .. 1): the noise is sampled along a circle, so the loop
// closes.
float flame(const Fbm& n, float x, float y, float p, float width)
{
    float nu = 0.5f + 0.2f * std::cos(2 * kPi * p) + 0.3f * x, nv = 0.5f + 0.2f * std::sin(2 * kPi * p) + 0.6f * y;
    float wob = n.at(nu - std::floor(nu), nv - std::floor(nv));
    float w = width * (1.0f - y) * (1.0f - 0.4f * y) + 0.1f * wob;
    float ax = std::fabs(x + 0.2f * wob * y);
    float body = 1.0f - smoothstep(w * 0.5f, w, ax);
    float core = 1.0f - smoothstep(0.0f, w * 0.6f, ax);
    float fade = 1.0f - smoothstep(0.35f, 1.0f, y + 0.3f * wob);
    return clampf(body * fade * (0.45f + 0.35f * core + 0.2f * wob), 0.0f, 1.0f);
}

Rgba fire_colour(float k)
{
    return {clampf(k * 1.5f, 0, 1), clampf(k * k * 1.1f, 0, 1), clampf(k * k * k * 0.6f, 0, 1), 1};
}

bool fire(const std::string& dir)
{
    using namespace imgtab;
    Canvas cv(kFireW, kFireH);
    Fbm n(4, 4, 701);
    for (int y = 0; y < kFireH; ++y) {
        float tt = (y + 0.5f) / kFireH * kFireFrames;
        int frame = static_cast<int>(tt);
        float fy = (tt - frame) / 0.9996f;  // the programs show 0.0833 of 1/12
        for (int x = 0; x < kFireW; ++x) {
            float fx = (x + 0.5f) / kFireW * 2.0f - 1.0f;
            float k = flame(n, fx, fy, frame / static_cast<float>(kFireFrames), 0.8f);
            cv.at(x, y) = fire_colour(k);
        }
    }
    if (!save_bmp(dir + "/fire.bmp", cv)) return false;
    struct Flame {
        const char* name;
        Rgba tint;
        float width;
    };
    const Flame flames[] = {{"flame_burner_fast", rgb(120, 170, 255), 0.35f},
                            {"flame_burner_slow", rgb(255, 180, 90), 0.5f},
                            {"flame_rocket_liq", rgb(255, 230, 200), 0.3f},
                            {"flame_rocket_sol", rgb(255, 200, 120), 0.45f}};
    uint32_t seed = 710;
    for (const Flame& f : flames) {
        Canvas c(128, 256);
        Fbm fn(4, 4, ++seed);
        each(c, [&](float u, float v, int, int) {
            float k = flame(fn, u * 2.0f - 1.0f, v, 0.0f, f.width);
            return scaled(mix(f.tint, {1, 1, 1, 1}, k * k), k);
        });
        if (!save_bmp(dir + "/" + f.name + ".bmp", c)) return false;
    }
    return true;
}

// ---- roads ---------------------------------------------------------------------

// A road strip running along t: pavement across s with edges in the colour
// key, lane markings, repeating along t.
bool road(const std::string& path, const Rgba& surface, float half_width, int lanes, bool rails, bool bridge, uint32_t seed)
{
    Canvas cv(128, 256);
    Fbm grain(8, 3, seed);
    const Rgba key = rgb(255, 0, 255), white = rgb(230, 230, 220), rail = rgb(150, 150, 156), tie = rgb(92, 70, 52);
    each(cv, [&](float u, float v, int, int) {
        float x = u - 0.5f;
        if (std::fabs(x) > half_width) return key;
        Rgba c = scaled(surface, 1.0f + 0.08f * grain.at(u, v));
        if (bridge && std::fabs(x) > half_width - 0.04f) return rgb(170, 170, 166);  // parapets
        if (rails) {
            if (std::fmod(v * 16.0f, 1.0f) < 0.35f && std::fabs(x) < half_width - 0.05f) c = tie;
            for (float r : {-0.12f, 0.12f})
                if (std::fabs(x - r) < 0.015f) c = rail;
            return c;
        }
        if (lanes > 1 && std::fabs(x) < 0.012f && std::fmod(v * 4.0f, 1.0f) < 0.5f) c = white;
        if (lanes > 1 && std::fabs(std::fabs(x) - (half_width - 0.03f)) < 0.01f) c = white;
        return c;
    });
    return save_bmp(path, cv);
}

// River bank: the alpha (read from red) falls from the water's edge across s.
bool riverbank(const std::string& path)
{
    Canvas cv(64, 256);
    Fbm n(4, 4, 751);
    each(cv, [&](float u, float v, int, int) {
        float k = clampf(1.0f - smoothstep(0.1f, 0.9f, u + 0.15f * n.at(u, v)), 0.0f, 1.0f);
        return Rgba{k, k, k, 1};
    });
    return save_bmp(path, cv);
}

// ---- person, chute, balloons ------------------------------------------------------

bool person(const std::string& path)
{
    using namespace imgtab;
    Canvas cv(kPersonSize, kPersonSize);
    const Rgba trousers = rgb(48, 60, 96), shirt = rgb(210, 120, 40), skin = rgb(222, 176, 140), hair = rgb(70, 50, 34);
    auto paint = [&](const Area& a, const Rgba& c) {
        Rect r = area_rect(cv, a);
        for (int y = r.t1; y < r.t2; ++y)
            for (int x = r.s1; x < r.s2; ++x) cv.at(x, y) = c;
    };
    paint(kPersonLegs, trousers);
    paint(kPersonBody, shirt);
    paint(kPersonNeck, skin);
    paint(kPersonHead, skin);
    paint(kPersonArm, shirt);
    // Shoes, belt, hair and a face on the head's front quarter.
    Rect legs = area_rect(cv, kPersonLegs), head = area_rect(cv, kPersonHead), arm = area_rect(cv, kPersonArm);
    for (int x = legs.s1; x < legs.s2; ++x) {
        for (int y = legs.t1; y < legs.t1 + 3; ++y) cv.at(x, y) = rgb(30, 26, 24);
        cv.at(x, legs.t2 - 1) = rgb(40, 30, 20);
        for (int y = head.t2 - 4; y < head.t2; ++y) cv.at(x, y) = hair;
    }
    for (int x = arm.s1; x < arm.s2; ++x)
        for (int y = arm.t1; y < arm.t1 + 4; ++y) cv.at(x, y) = skin;  // the hand
    cv.at(head.s1 + 4, head.t1 + 7) = rgb(40, 40, 60);
    cv.at(head.s1 + 8, head.t1 + 7) = rgb(40, 40, 60);
    return save_bmp(path, cv);
}

// Canopy gores around s, from the apex (t = 1) to the skirt (t = 0).
bool gores(const std::string& path, const std::vector<Rgba>& colours, int count, uint32_t seed)
{
    Canvas cv(256, 256);
    Fbm n(8, 3, seed);
    each(cv, [&](float u, float v, int, int) {
        int g = static_cast<int>(u * count) % count;
        Rgba c = colours[g % colours.size()];
        float seam = std::fabs(std::fmod(u * count, 1.0f) - 0.5f) > 0.47f ? 0.8f : 1.0f;
        float band = std::fabs(std::fmod(v * 6.0f, 1.0f) - 0.5f) > 0.48f ? 0.85f : 1.0f;
        return scaled(c, seam * band * (1.0f + 0.04f * n.at(u, v)));
    });
    return save_bmp(path, cv);
}

// Highway-in-the-sky boxes: a bright frame with a soft inside.
bool hits(const std::string& path, const Rgba& c)
{
    Canvas cv(128, 128);
    each(cv, [&](float u, float v, int, int) {
        float d = std::fmin(std::fmin(u, 1 - u), std::fmin(v, 1 - v));
        return scaled(c, d < 0.06f ? 1.0f : 0.1f);
    });
    return save_bmp(path, cv);
}

bool movie(const std::string& path)
{
    Canvas cv(256, 256);
    each(cv, [](float u, float v, int, int) {
        float k = 0.25f + 0.1f * std::sin(u * 20.0f) * std::sin(v * 20.0f);
        return Rgba{k, k, k * 1.1f, 1};
    });
    return save_bmp(path, cv);
}

}  // namespace

Rect area_rect(const Canvas& cv, const imgtab::Area& a)
{
    return {static_cast<int>(std::lround(a.s1 * cv.w())), static_cast<int>(std::lround(a.t1 * cv.h())),
            static_cast<int>(std::lround(a.s2 * cv.w())), static_cast<int>(std::lround(a.t2 * cv.h()))};
}

bool save_bmp(const std::string& path, const Canvas& cv)
{
    if (write_bmp(path, cv)) return true;
    std::fprintf(stderr, "make_images: cannot write %s\n", path.c_str());
    return false;
}

bool make_world_pictures(const std::string& app, const std::string& fonts)
{
    const std::string w = app + "/Resources/bitmaps/world";
    for (const char* sub : {"", "/trees", "/overlays", "/moon", "/lites", "/clouds", "/buildings", "/roads", "/balloons", "/fire"}) {
        if (!make_dirs(w + sub)) {
            std::fprintf(stderr, "make_images: cannot make %s%s\n", w.c_str(), sub);
            return false;
        }
    }
    bool ok = tree_side(w + "/trees");
    for (int l = 0; ok && l < imgtab::kForestLayers; ++l) ok = forest(w + "/trees", l);
    for (int k = 1; ok && k <= 4; ++k) ok = aurora(w + "/overlays", k);
    ok = ok && win_damage(w + "/overlays") && noise_overlay(w + "/overlays/static.bmp", 431, 0.9f) && snow(w + "/overlays") &&
         ground_detail(w + "/overlays") && scratches(w + "/overlays") && ice(w + "/overlays") && moons(w + "/moon") && lites(w + "/lites") && clouds(w + "/clouds") &&
         fire(w + "/fire") && person(w + "/person.bmp") && hits(w + "/HITS1.bmp", rgb(60, 230, 90)) &&
         hits(w + "/HITS2.bmp", rgb(230, 80, 230)) && movie(w + "/movie.bmp");
    ok = ok && road(w + "/roads/highway.bmp", rgb(96, 96, 100), 0.45f, 2, false, false, 760) &&
         road(w + "/roads/highway_bridge.bmp", rgb(120, 120, 124), 0.48f, 2, false, true, 761) &&
         road(w + "/roads/trail.bmp", rgb(150, 126, 96), 0.3f, 1, false, false, 762) &&
         road(w + "/roads/trail_bridge.bmp", rgb(130, 106, 80), 0.34f, 1, false, true, 763) &&
         road(w + "/roads/railroad.bmp", rgb(120, 110, 100), 0.35f, 1, true, false, 764) &&
         road(w + "/roads/railroad_bridge.bmp", rgb(110, 104, 96), 0.4f, 1, true, true, 765) &&
         riverbank(w + "/roads/riverbank.bmp");
    ok = ok && gores(w + "/chute.bmp", {rgb(230, 230, 230), rgb(220, 90, 40)}, 16, 770);
    const std::vector<Rgba> balloons[4] = {{rgb(220, 40, 40), rgb(250, 220, 60)},
                                           {rgb(40, 90, 200), rgb(240, 240, 240)},
                                           {rgb(40, 160, 80), rgb(250, 160, 40), rgb(240, 240, 240)},
                                           {rgb(140, 60, 170), rgb(250, 200, 40)}};
    for (int k = 0; ok && k < 4; ++k)
        ok = gores(w + "/balloons/balloon" + std::to_string(k + 1) + ".bmp", balloons[k], 12, 780u + k);
    ok = ok && make_object_pictures(app, fonts);
    return ok;
}

}  // namespace img
