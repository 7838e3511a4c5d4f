// What a reader sees of small drawn text: the frame's pixels read back,
// split into separate marks (pixels lit beside each other, diagonals too).
// A decimal point is seen when it is a mark of its own: nothing lit joins
// it to the digits beside it.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "platform/gl/gl.h"
#include "platform/hl_types.h"

// Pixels of the frame from (x0, y0), w by h, as their brightest channel.
struct ink_frame {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<uint8_t> v;
    bool lit(int x, int y, int threshold) const
    {
        if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h) return false;
        return v[(size_t)(y - y0) * (size_t)w + (size_t)(x - x0)] >= threshold;
    }
};

inline ink_frame ink_read(int x0, int y0, int w, int h)
{
    ink_frame f{x0, y0, w, h, {}};
    std::vector<uint8_t> rgb((size_t)w * (size_t)h * 3);
    GLint pack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFinish();
    glReadPixels(x0, y0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
    f.v.resize((size_t)w * (size_t)h);
    for (size_t i = 0; i < f.v.size(); i++) f.v[i] = std::max({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]});
    return f;
}

// The pixels w x h from (x0, y0) of a frame read before (RGB rows frame_w
// pixels wide, bottom row first), as their brightest channel.
inline ink_frame ink_from_rgb(const std::vector<unsigned char>& rgb, int frame_w, int x0, int y0, int w, int h)
{
    ink_frame f{x0, y0, w, h, std::vector<uint8_t>((size_t)w * (size_t)h, 0)};
    const size_t rows = rgb.size() / 3 / (size_t)frame_w;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (x0 + x < 0 || y0 + y < 0 || x0 + x >= frame_w || (size_t)(y0 + y) >= rows) continue;
            const unsigned char* p = &rgb[((size_t)(y0 + y) * (size_t)frame_w + (size_t)(x0 + x)) * 3];
            f.v[(size_t)y * (size_t)w + (size_t)x] = std::max({p[0], p[1], p[2]});
        }
    return f;
}

// One mark: its lit pixels' extent (x1, y1 exclusive) and how many there are.
struct ink_mark {
    int x0, x1, y0, y1, pixels;
};

// The marks of the pixels at or above `threshold` (the brightness at which
// a reader takes a pixel for ink), left to right.
inline std::vector<ink_mark> ink_marks(const ink_frame& f, int threshold = 96)
{
    std::vector<ink_mark> out;
    std::vector<uint8_t> seen(f.v.size(), 0);
    std::vector<std::pair<int, int>> stack;
    for (int y = f.y0; y < f.y0 + f.h; y++)
        for (int x = f.x0; x < f.x0 + f.w; x++) {
            const size_t i = (size_t)(y - f.y0) * (size_t)f.w + (size_t)(x - f.x0);
            if (seen[i] || !f.lit(x, y, threshold)) continue;
            ink_mark m{x, x + 1, y, y + 1, 0};
            seen[i] = 1;
            stack.push_back({x, y});
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                m.pixels++;
                m.x0 = std::min(m.x0, px);
                m.x1 = std::max(m.x1, px + 1);
                m.y0 = std::min(m.y0, py);
                m.y1 = std::max(m.y1, py + 1);
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++) {
                        const int nx = px + dx, ny = py + dy;
                        if (!f.lit(nx, ny, threshold)) continue;
                        const size_t k = (size_t)(ny - f.y0) * (size_t)f.w + (size_t)(nx - f.x0);
                        if (seen[k]) continue;
                        seen[k] = 1;
                        stack.push_back({nx, ny});
                    }
            }
            out.push_back(m);
        }
    std::stable_sort(out.begin(), out.end(), [](const ink_mark& a, const ink_mark& b) { return a.x0 < b.x0; });
    return out;
}

// The marks lying wholly within columns x0 .. x1 (exclusive) that are small
// enough to be a point or a comma, not a digit.
inline std::vector<ink_mark> ink_points_within(const std::vector<ink_mark>& marks, int x0, int x1)
{
    std::vector<ink_mark> out;
    for (const ink_mark& m : marks)
        if (m.x0 >= x0 && m.x1 <= x1 && m.x1 - m.x0 <= 2 && m.y1 - m.y0 <= 3) out.push_back(m);
    return out;
}

// The cells (from 1) of a number read from the frame after which a reader
// sees a point: the number's digits in `cells` cells 6 wide from x, their
// ink from row y up, and in the gap after a cell or under the next cell's
// first column a mark of its own of two pixels or more. The ink is what
// stands out halfway from the darkest to the brightest pixel around
// (ink_threshold), light or dark.
inline int ink_threshold(const ink_frame& f)
{
    int lo = 255, hi = 0;
    for (uint8_t v : f.v) {
        lo = std::min(lo, (int)v);
        hi = std::max(hi, (int)v);
    }
    return (lo + hi + 1) / 2;
}

// The frame with its ink bright: dark text on a light ground (most pixels
// above the threshold) turned over.
inline ink_frame ink_lit(ink_frame f)
{
    const int t = ink_threshold(f);
    size_t light = 0;
    for (uint8_t v : f.v) light += v >= t;
    if (2 * light > f.v.size())
        for (uint8_t& v : f.v) v = (uint8_t)(255 - v);
    return f;
}

inline std::vector<int> ink_number_points(const ink_frame& seen, int x, int y, int cells)
{
    const ink_frame f = ink_lit(seen);
    const std::vector<ink_mark> marks = ink_marks(f, ink_threshold(f));
    std::vector<int> out;
    for (int k = 1; k <= cells; k++)
        for (const ink_mark& m : ink_points_within(marks, x + 6 * k - 1, x + 6 * k + 1))
            if (m.pixels >= 2 && m.y1 <= y) out.push_back(k);
    return out;
}

// The build's bundled interface picture into its texture slot, so that text
// draws with the glyphs a user sees: -1 when the build holds no such
// picture, else what the load gave (1 loaded).
inline int ink_load_bundled_interface()
{
    const std::string app = std::string(AVIORA_APP_DIR) + "/";
    if (!std::filesystem::exists(app + "Resources/bitmaps/interface.png")) return -1;
    const std::string kept_app = app_path, kept_bmp = bmp_path;
    app_path = app;
    bmp_path = app_path + "Resources:bitmaps:";
    const int loaded = OGL_texbmp(-100, OGL_TEX_INTERFACE, -110, "interface.png");
    app_path = kept_app;
    bmp_path = kept_bmp;
    return loaded;
}
