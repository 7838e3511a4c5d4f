/*
 * Shapes are drawn by sampling a signed distance at texel centres, turning it into coverage and
 * compositing a colour over the canvas with that weight. The sd_ functions measure single shapes;
 * the sdf_ functions wrap distances in closures that draw() then evaluates. The noise types fill
 * their tables from a seeded Lcg on construction and afterwards just read them, with wrapped
 * lattice indices so that opposite edges meet.
 */
#include "img_core.h"

#include <algorithm>
#include <cmath>

namespace img {

Rgba rgb(int r, int g, int b, float a)
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

Rgba mix(const Rgba& x, const Rgba& y, float t)
{
    return {lerp(x.r, y.r, t), lerp(x.g, y.g, t), lerp(x.b, y.b, t), lerp(x.a, y.a, t)};
}

Rgba scaled(const Rgba& c, float k)
{
    return {clampf(c.r * k, 0, 1), clampf(c.g * k, 0, 1), clampf(c.b * k, 0, 1), c.a};
}

Rgba with_alpha(const Rgba& c, float a) { return {c.r, c.g, c.b, a}; }

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

float smoothstep(float e0, float e1, float x)
{
    float t = clampf((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}

void Canvas::fill(const Rgba& c) { std::fill(px_.begin(), px_.end(), c); }

void Canvas::blend(int s, int t, const Rgba& c, float coverage)
{
    if (s < 0 || t < 0 || s >= w_ || t >= h_) return;
    float sa = clampf(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) return;
    Rgba& d = at(s, t);
    float oa = sa + d.a * (1.0f - sa);
    if (oa <= 0.0f) {
        d = {0, 0, 0, 0};
        return;
    }
    // kd is the share of the old texel that still shows. Half-opaque over half-opaque gives sa
    // 0.5, kd 0.25 and oa 0.75, so the new colour counts two thirds. Dividing by oa keeps the
    // stored colour unpremultiplied.
    float kd = d.a * (1.0f - sa);
    d.r = (c.r * sa + d.r * kd) / oa;
    d.g = (c.g * sa + d.g * kd) / oa;
    d.b = (c.b * sa + d.b * kd) / oa;
    d.a = oa;
}

void draw(Canvas& cv, const Rect& clip, const Sdf& shape, const Paint& paint)
{
    for (int t = clip.t1; t < clip.t2; ++t) {
        for (int s = clip.s1; s < clip.s2; ++s) {
            float x = s + 0.5f, y = t + 0.5f;
            float d = shape(x, y);
            // Coverage is full from half a texel inside and zero from half a texel outside; a
            // distance of 0.2 gives 0.3.
            float cov = clampf(0.5f - d, 0.0f, 1.0f);
            if (cov > 0.0f) cv.blend(s, t, paint(x, y), cov);
        }
    }
}

void draw(Canvas& cv, const Rect& clip, const Sdf& shape, const Rgba& colour)
{
    draw(cv, clip, shape, [colour](float, float) { return colour; });
}

float sd_box(float x, float y, float cx, float cy, float hw, float hh, float radius)
{
    // The box is shrunk by the radius, measured, then grown back, which rounds its corners; the
    // radius should not exceed hw or hh. At the centre with hw 10, hh 5 and radius 2, q is (-8,
    // -3) and the result -5.
    float qx = std::fabs(x - cx) - (hw - radius);
    float qy = std::fabs(y - cy) - (hh - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float sd_circle(float x, float y, float cx, float cy, float r)
{
    return std::hypot(x - cx, y - cy) - r;
}

float sd_segment(float x, float y, float ax, float ay, float bx, float by, float half_width)
{
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float h = len2 > 0 ? clampf((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - dx * h, py - dy * h) - half_width;
}

float sd_polygon(float x, float y, const std::vector<float>& xy)
{
    size_t n = xy.size() / 2;
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last vertex, which closes the outline. With no vertices the
    // body never runs and the result is 1e9, far outside.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        d = std::min(d, sd_segment(x, y, xj, yj, xi, yi, 0.0f));
        // Each edge crossed by a ray towards larger x flips the flag. The strict comparison counts
        // a shared vertex once and skips level edges, so the divisor yj - yi is never zero here.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? -d : d;
}

float sd_ring(float x, float y, float cx, float cy, float r, float half_width)
{
    return std::fabs(std::hypot(x - cx, y - cy) - r) - half_width;
}

Sdf sdf_union(Sdf a, Sdf b)
{
    return [a, b](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Sdf sdf_subtract(Sdf a, Sdf b)
{
    return [a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf sdf_grow(Sdf a, float by)
{
    return [a, by](float x, float y) { return a(x, y) - by; };
}

Paint vgrad(float t0, const Rgba& c0, float t1, const Rgba& c1)
{
    return [=](float, float y) { return mix(c0, c1, clampf((y - t0) / (t1 - t0), 0.0f, 1.0f)); };
}

int Lcg::next()
{
    // Unsigned overflow wraps modulo 2^32, which the sequence relies on. Seed 1 gives state
    // 1103527590 and the draw 16838.
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & 0x7fffu);
}

float Lcg::uniform() { return next() / 32768.0f; }

TileNoise::TileNoise(int period, uint32_t seed) : period_(period), v_(static_cast<size_t>(period) * period)
{
    Lcg r(seed);
    for (float& x : v_) x = r.uniform() * 2.0f - 1.0f;
}

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without creases.
static float quintic(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

static int wrap(int i, int n)
{
    // The remainder takes the sign of i: -1 % 8 is -1, which becomes 7.
    int m = i % n;
    return m < 0 ? m + n : m;
}

float TileNoise::at(float x, float y) const
{
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = quintic(x - fx), ty = quintic(y - fy);
    int x0 = wrap(ix, period_), x1 = wrap(ix + 1, period_);
    int y0 = wrap(iy, period_), y1 = wrap(iy + 1, period_);
    float a = v_[y0 * period_ + x0], b = v_[y0 * period_ + x1];
    float c = v_[y1 * period_ + x0], d = v_[y1 * period_ + x1];
    return lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
}

Fbm::Fbm(int base_period, int octaves, uint32_t seed, float gain) : gain_(gain)
{
    for (int k = 0; k < octaves; ++k) oct_.emplace_back(base_period << k, seed * 7919u + 101u * k + 13u);
}

float Fbm::at(float u, float v) const
{
    float sum = 0, amp = 1, norm = 0;
    for (const TileNoise& n : oct_) {
        // Scaling by the octave's own period puts u = 0 and u = 1 on the same lattice column, so
        // each octave tiles.
        sum += amp * n.at(u * n.period(), v * n.period());
        norm += amp;
        amp *= gain_;
    }
    // With gain 0.5 and three octaves norm is 1.75, which brings the sum back within -1 to 1. At
    // least one octave is needed, or this is 0 / 0.
    return sum / norm;
}

Cells::Cells(int n, uint32_t seed, float jitter) : n_(n), px_(static_cast<size_t>(n) * n), py_(px_.size())
{
    Lcg r(seed);
    for (size_t i = 0; i < px_.size(); ++i) {
        px_[i] = 0.5f + jitter * (r.uniform() - 0.5f);
        py_[i] = 0.5f + jitter * (r.uniform() - 0.5f);
    }
}

void Cells::at(float u, float v, float* f1, float* f2, int* id) const
{
    float dx, dy;
    nearest(u, v, &dx, &dy, f1, f2, id);
}

void Cells::nearest(float u, float v, float* ox, float* oy, float* f1, float* f2, int* id) const
{
    float x = u * n_, y = v * n_;
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float d1 = 1e9f, d2 = 1e9f, bx = 0, by = 0;
    int best = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int cx = ix + dx, cy = iy + dy;
            // The index wraps but the position below uses the unwrapped cell, so distances hold
            // across the seam: with n 8, column 8 reads the point of column 0 and places it beyond
            // 8.
            int k = wrap(cy, n_) * n_ + wrap(cx, n_);
            float ex = x - (cx + px_[k]), ey = y - (cy + py_[k]);
            float d = std::hypot(ex, ey);
            if (d < d1) {
                d2 = d1;
                d1 = d;
                best = k;
                bx = ex;
                by = ey;
            } else if (d < d2) {
                d2 = d;
            }
        }
    }
    *ox = bx;
    *oy = by;
    *f1 = d1;
    *f2 = d2;
    *id = best;
}

float texel_grain(uint32_t seed, int x, int y)
{
    return hash01(seed * 2654435761u ^ (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u)) * 2.0f - 1.0f;
}

float hash01(uint32_t k)
{
    k ^= k >> 16;
    k *= 0x7feb352du;
    k ^= k >> 15;
    k *= 0x846ca68bu;
    k ^= k >> 16;
    // A float holds 24 bits exactly, so the largest result stays below 1.
    return (k & 0xffffffu) / 16777216.0f;
}

}  // namespace img
