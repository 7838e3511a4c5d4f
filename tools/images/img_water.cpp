// Water: for each of the seven sea states sixteen frames of a moving sea
// surface. Every wave has a whole number of crests across the tile (so the
// tile repeats) and moves a whole number of wavelengths in sixteen frames
// (so frame 16 runs on into frame 1). Higher states have taller, steeper
// waves and, from the moderate sea up, whitecaps.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "img_core.h"
#include "img_files.h"
#include "img_parts.h"
#include "img_tables.h"

namespace img {
namespace {

constexpr float kPi = 3.14159265f;

struct Wave {
    int kx, ky;  // crests across the tile
    int speed;   // wavelengths moved per loop
    float amp;   // relative height
    float phase;
};

// The wave set: a spread of directions around the wind (along +t), longer
// waves moving faster, as on deep water.
std::vector<Wave> wave_set(uint32_t seed)
{
    Lcg r(seed);
    std::vector<Wave> w;
    const int lengths[] = {2, 3, 4, 5, 6, 8, 10, 12, 16, 20};
    for (int i = 0; i < 10; ++i) {
        int n = lengths[i];
        float dir = r.range(-0.6f, 0.6f);
        int kx = static_cast<int>(std::lround(n * std::sin(dir)));
        int ky = static_cast<int>(std::lround(n * std::cos(dir)));
        if (kx == 0 && ky == 0) ky = 1;
        int speed = n <= 4 ? 2 : 1;
        w.push_back({kx, ky, speed, 1.0f / std::pow(static_cast<float>(n), 1.1f), r.range(0.0f, 2 * kPi)});
    }
    return w;
}

void sea_frame(Canvas& cv, const std::vector<Wave>& waves, const Fbm& ripples, int state, int frame)
{
    const float height = 0.35f + 0.22f * state;  // slope scale
    const float caps = state >= 3 ? 0.12f * (state - 2) : 0.0f;
    const float t = frame / static_cast<float>(imgtab::kSeaFrames);
    const Rgba deep = rgb(22, 58, 84), light = rgb(64, 112, 132), foam = rgb(226, 232, 236);
    const int n = cv.w();
    // cos and sin of each wave's phase split into a part along s and a part
    // along t, joined per texel by the angle-sum rules.
    const size_t nw = waves.size();
    std::vector<float> cu(nw * n), su(nw * n), cvv(nw * n), sv(nw * n);
    for (size_t k = 0; k < nw; ++k)
        for (int i = 0; i < n; ++i) {
            float p = (i + 0.5f) / n;
            float a = 2 * kPi * waves[k].kx * p;
            float b = 2 * kPi * (waves[k].ky * p - waves[k].speed * t) + waves[k].phase;
            cu[k * n + i] = std::cos(a);
            su[k * n + i] = std::sin(a);
            cvv[k * n + i] = std::cos(b);
            sv[k * n + i] = std::sin(b);
        }
    const float sharp = 0.25f * state / 6.0f;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float u = (x + 0.5f) / n, v = (y + 0.5f) / n;
            float h = 0, sx = 0, sy = 0;
            for (size_t k = 0; k < nw; ++k) {
                const Wave& w = waves[k];
                float ca = cu[k * n + x], sa = su[k * n + x], cb = cvv[k * n + y], sb = sv[k * n + y];
                float c = ca * cb - sa * sb, s = sa * cb + ca * sb;
                // Peaked crests: a sharpened cosine.
                h += w.amp * (c + sharp * (2 * c * c - 1));
                float d = -w.amp * s;
                sx += d * w.kx;
                sy += d * w.ky;
            }
            // Ripples drift with the loop: the noise is sampled along a circle in
            // its own period, so it too comes back after sixteen frames.
            float ru = u + 0.25f * std::cos(2 * kPi * t), rv = v + 0.25f * std::sin(2 * kPi * t);
            float rip = ripples.at(ru - std::floor(ru), rv - std::floor(rv));
            float slope = height * 0.12f * (sx + 0.6f * sy) + 0.15f * rip;
            Rgba c = mix(deep, light, clampf(0.5f + slope, 0.0f, 1.0f));
            if (caps > 0.0f) c = mix(c, foam, caps * smoothstep(0.9f, 1.4f, h + 0.3f * rip));
            c.a = 1.0f;
            cv.at(x, y) = c;
        }
    }
}

}  // namespace

bool make_water(const std::string& app)
{
    using namespace imgtab;
    const std::string base = app + "/Resources/bitmaps/terrain/water -90+90 -180+180/";
    for (int s = 0; s < kSeaStates; ++s) {
        const std::string dir = base + kSeaStateFolders[s];
        if (!make_dirs(dir)) {
            std::fprintf(stderr, "make_images: cannot make %s\n", dir.c_str());
            return false;
        }
        // One sea for every state; only the waves' height and the foam grow.
        std::vector<Wave> waves = wave_set(7001u);
        Fbm ripples(8, 3, 7100u);
        for (int f = 0; f < kSeaFrames; ++f) {
            Canvas cv(kSeaSize, kSeaSize);
            sea_frame(cv, waves, ripples, s, f);
            char name[32];
            std::snprintf(name, sizeof name, "/sea%02d.bmp", f + 1);
            if (!write_bmp(dir + name, cv)) {
                std::fprintf(stderr, "make_images: cannot write %s%s\n", dir.c_str(), name);
                return false;
            }
        }
    }
    return true;
}

}  // namespace img
