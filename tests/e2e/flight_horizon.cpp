// The sky-ground edge of a grabbed frame and the straight line through it.
#include "tests/e2e/flight_horizon.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "tests/e2e/flight_screen.h"

namespace {

const unsigned char* pixel(const std::vector<unsigned char>& px, int x, int y)
{
    return &px[((std::size_t)y * FH_SCREEN_W + (std::size_t)x) * 3];
}

float median(std::vector<float> v)
{
    if (v.empty()) return 0.0f;
    std::nth_element(v.begin(), v.begin() + (std::ptrdiff_t)(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct Line {
    double a = 0.0, b = 0.0;  // y = a + b x
};

Line fit(const std::vector<float>& xs, const std::vector<float>& ys)
{
    const double n = (double)xs.size();
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < xs.size(); i++) {
        sx += xs[i];
        sy += ys[i];
        sxx += (double)xs[i] * xs[i];
        sxy += (double)xs[i] * ys[i];
    }
    Line l;
    const double d = n * sxx - sx * sx;
    if (n < 2 || d == 0.0) return l;
    l.b = (n * sxy - sx * sy) / d;
    l.a = (sy - l.b * sx) / n;
    return l;
}

}  // namespace

FhHorizon fh_horizon(const std::vector<unsigned char>& px, int x0, int x1)
{
    FhHorizon h{NAN, 0, NAN, NAN, NAN};
    x0 = std::clamp(x0, 0, FH_SCREEN_W);
    x1 = std::clamp(x1, x0, FH_SCREEN_W);
    if (px.size() < (std::size_t)FH_SCREEN_W * FH_SCREEN_H * 3 || x1 - x0 < 2) return h;

    // the sky's colour along the top row, the ground's along the bottom
    float sky[3], ground[3], d[3];
    for (int c = 0; c < 3; c++) {
        std::vector<float> top, foot;
        for (int x = x0; x < x1; x++) {
            top.push_back(pixel(px, x, FH_SCREEN_H - 1)[c]);
            foot.push_back(pixel(px, x, 0)[c]);
        }
        sky[c] = median(top);
        ground[c] = median(foot);
        d[c] = sky[c] - ground[c];
    }
    const float d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (d2 < 20.0f * 20.0f) return h;  // no contrast to find an edge in
    // how far a pixel's colour lies from the ground's toward the sky's: 0 ... 1
    auto skyness = [&](int x, int y) {
        const unsigned char* p = pixel(px, x, y);
        return ((p[0] - ground[0]) * d[0] + (p[1] - ground[1]) * d[1] + (p[2] - ground[2]) * d[2]) / d2;
    };

    std::vector<float> xs, ys;
    for (int x = x0; x < x1; x++) {
        // down from the top to the first row that is ground and stays ground
        for (int y = FH_SCREEN_H - 2; y >= 3; y--) {
            bool ground_rows = true;
            for (int k = 0; k < 4 && ground_rows; k++) ground_rows = skyness(x, y - k) < 0.5f;
            if (!ground_rows) continue;
            // where the colour crossed halfway, between this row and the one above
            const float lo = skyness(x, y), hi = skyness(x, y + 1);
            const float t = hi > lo ? (hi - 0.5f) / (hi - lo) : 0.0f;
            xs.push_back((float)x + 0.5f);
            ys.push_back((float)(y + 1) + 0.5f - std::clamp(t, 0.0f, 1.0f));
            break;
        }
    }
    if (xs.size() < 2) return h;

    // a first line that a share of wrong edges does not pull: the median
    // slope between columns half the width apart, through the median offset
    Line l;
    {
        std::vector<float> slopes, offsets;
        const std::size_t half = xs.size() / 2;
        for (std::size_t i = 0; i + half < xs.size(); i++)
            slopes.push_back((ys[i + half] - ys[i]) / (xs[i + half] - xs[i]));
        l.b = median(slopes);
        for (std::size_t i = 0; i < xs.size(); i++) offsets.push_back(ys[i] - (float)l.b * xs[i]);
        l.a = median(offsets);
    }
    // off that line by more than three times the typical distance (and more
    // than two pixels): not the horizon's edge
    std::vector<float> dev;
    for (std::size_t i = 0; i < xs.size(); i++) dev.push_back((float)std::fabs(ys[i] - (l.a + l.b * xs[i])));
    const float keep = std::max(2.0f, 3.0f * median(dev));
    std::vector<float> kx, ky;
    for (std::size_t i = 0; i < xs.size(); i++)
        if (dev[i] <= keep) {
            kx.push_back(xs[i]);
            ky.push_back(ys[i]);
        }
    if (kx.size() < 2) return h;
    l = fit(kx, ky);
    double ss = 0;
    for (std::size_t i = 0; i < kx.size(); i++) {
        const double d = ky[i] - (l.a + l.b * kx[i]);
        ss += d * d;
    }
    h.tilt_deg = (float)(std::atan(l.b) * 180.0 / M_PI);
    h.columns = (int)kx.size();
    h.rms_px = (float)std::sqrt(ss / (double)kx.size());
    h.a = (float)l.a;
    h.b = (float)l.b;
    return h;
}
