// Drawing core of the image generator: a floating-point RGBA canvas with
// rows counted from the bottom, anti-aliased shapes from signed distances,
// a seeded generator and tileable noise. Everything here is deterministic:
// no clock, no unseeded randomness.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace img {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Colour from 0..255 components.
Rgba rgb(int r, int g, int b, float a = 1.0f);
Rgba mix(const Rgba& x, const Rgba& y, float t);
Rgba scaled(const Rgba& c, float k);  // colour times k, alpha kept
Rgba with_alpha(const Rgba& c, float a);

float clampf(float v, float lo, float hi);
float smoothstep(float e0, float e1, float x);
float lerp(float a, float b, float t);

// Integer texel rectangle, half-open: s1 <= s < s2, t1 <= t < t2.
struct Rect {
    int s1, t1, s2, t2;
    int w() const { return s2 - s1; }
    int h() const { return t2 - t1; }
    float cx() const { return 0.5f * (s1 + s2); }
    float cy() const { return 0.5f * (t1 + t2); }
};

// RGBA image, straight (not premultiplied) alpha, row 0 at the bottom.
class Canvas {
public:
    Canvas(int w, int h);
    int w() const { return w_; }
    int h() const { return h_; }
    Rgba& at(int s, int t) { return px_[static_cast<size_t>(t) * w_ + s]; }
    const Rgba& at(int s, int t) const { return px_[static_cast<size_t>(t) * w_ + s]; }
    void fill(const Rgba& c);
    // Composites c over the texel with the given coverage (0..1).
    void blend(int s, int t, const Rgba& c, float coverage);

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// Sets every texel, opaque, from f(u, v, x, y): u, v the texel centre in
// 0 .. 1, x, y its column and row.
template <typename F>
void each(Canvas& cv, F f)
{
    for (int y = 0; y < cv.h(); ++y) {
        for (int x = 0; x < cv.w(); ++x) {
            Rgba c = f((x + 0.5f) / cv.w(), (y + 0.5f) / cv.h(), x, y);
            c.a = 1.0f;
            cv.at(x, y) = c;
        }
    }
}

// Signed distance in texels at a point (negative inside).
using Sdf = std::function<float(float x, float y)>;
// Colour of a shape at a point.
using Paint = std::function<Rgba(float x, float y)>;

// Paints the shape over every texel of `clip` whose centre lies near it.
// Coverage comes from the distance at the texel centre (one-texel ramp).
void draw(Canvas& cv, const Rect& clip, const Sdf& shape, const Paint& paint);
void draw(Canvas& cv, const Rect& clip, const Sdf& shape, const Rgba& colour);

// Distances of basic shapes.
float sd_box(float x, float y, float cx, float cy, float hw, float hh, float radius);
float sd_circle(float x, float y, float cx, float cy, float r);
float sd_segment(float x, float y, float ax, float ay, float bx, float by, float half_width);
float sd_polygon(float x, float y, const std::vector<float>& xy);  // closed polygon, pairs x, y
float sd_ring(float x, float y, float cx, float cy, float r, float half_width);

// Shape combinators.
Sdf sdf_union(Sdf a, Sdf b);
Sdf sdf_subtract(Sdf a, Sdf b);  // a without b
Sdf sdf_grow(Sdf a, float by);   // outline grown by `by` texels

// Vertical gradient between two colours over t0 (colour c0) to t1 (colour c1).
Paint vgrad(float t0, const Rgba& c0, float t1, const Rgba& c1);

// The project's linear congruential generator: state * 1103515245 + 12345,
// each draw giving bits 16 to 30 of the new state.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    int next();       // 0 .. 32767
    float uniform();  // 0 .. 1 (exclusive of 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return next() % n; }

private:
    uint32_t state_;
};

// Value noise that repeats every `period` lattice cells in x and y. Sample
// coordinates are in lattice cells.
class TileNoise {
public:
    TileNoise(int period, uint32_t seed);
    float at(float x, float y) const;  // -1 .. 1
    int period() const { return period_; }

private:
    int period_;
    std::vector<float> v_;
};

// Sum of octaves of tileable noise over the unit square, repeating at u, v
// in 0 .. 1: octave k has lattice period base << k. Result about -1 .. 1.
class Fbm {
public:
    Fbm(int base_period, int octaves, uint32_t seed, float gain = 0.5f);
    float at(float u, float v) const;

private:
    std::vector<TileNoise> oct_;
    float gain_;
};

// Cellular noise over the unit square, repeating: one jittered point per
// cell of an n x n grid. Gives the nearest and second-nearest distances (in
// units of a cell) and the id of the nearest cell.
class Cells {
public:
    Cells(int n, uint32_t seed, float jitter = 0.8f);
    void at(float u, float v, float* f1, float* f2, int* id) const;
    // As at(), also giving the offset from the nearest point to (u, v), in
    // units of a cell.
    void nearest(float u, float v, float* dx, float* dy, float* f1, float* f2, int* id) const;
    int n() const { return n_; }

private:
    int n_;
    std::vector<float> px_, py_;
};

// Hash of an integer to 0 .. 1, for per-cell variation.
float hash01(uint32_t k);

// Grain of one texel in -1 .. 1, its own for each texel and seed: white
// noise, alike along both axes and repeating with any texture.
float texel_grain(uint32_t seed, int x, int y);

}  // namespace img
