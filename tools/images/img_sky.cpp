// Sky and light colours: for each sky condition of Earth and Mars a sky
// picture (sixteen time-of-day frames of the sky around the horizon) and a
// light picture (the colours of the scene's lights, one row per time step).
// The colours come from a small analytic model: sunlight reddened by the air
// mass it crosses, a sky that blends from its zenith colour to a paler
// horizon with a glow around the sun, and twilight fading to night.
#include <cmath>
#include <cstdio>
#include <string>

#include "img_core.h"
#include "img_files.h"
#include "img_objects.h"
#include "img_parts.h"
#include "img_tables.h"

namespace img {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDeg = kPi / 180.0f;

struct Air {
    Rgba zenith, horizon;  // clear-day sky colours
    Rgba glow;             // colour of the low sun's glow
    Rgba night;            // sky at night
    float tau[3];          // optical depth of the air per channel (zenith)
    float sky_scale;       // brightness of the day sky
    float sun_scale;       // share of direct sunlight that gets through
    float amb_scale;       // share of ambient light
    float grey;            // how far the sky turns grey (haze, cloud)
    Rgba water;            // colour of deep water in daylight
};

// The top of the table (sun at +6 degrees and above) stands for the whole
// day, so the last degrees stretch towards a high sun.
float effective_elevation(float e)
{
    if (e <= 0.0f) return e;
    float k = std::fmin(e / 6.0f, 1.0f);
    return e * (1.0f + 9.0f * k * k);
}

// Relative air mass along a ray at elevation e (degrees); below the horizon
// it stays at the horizon's value (the disc's setting is handled apart).
float air_mass(float e)
{
    float h = std::fmax(e, 0.0f);
    return 1.0f / (std::sin(h * kDeg) + 0.15f * std::pow(h + 3.885f, -1.253f));
}

// Colour of sunlight after the air: 1 in space.
Rgba sunlight(const Air& a, float e)
{
    float m = air_mass(e);
    float up = smoothstep(-2.5f, 1.5f, e);  // the disc sets behind the horizon
    return {std::exp(-a.tau[0] * m) * up, std::exp(-a.tau[1] * m) * up, std::exp(-a.tau[2] * m) * up, 1.0f};
}

// Brightness of the sky light, 0 at night to 1 by day; the twilight runs
// from -10 degrees up.
float daylight(float e) { return 0.03f + 0.97f * smoothstep(-12.0f, 5.0f, e); }

Rgba add(const Rgba& x, const Rgba& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, 1.0f}; }
Rgba mul(const Rgba& x, const Rgba& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, 1.0f}; }
Rgba clamp01(const Rgba& c) { return {clampf(c.r, 0, 1), clampf(c.g, 0, 1), clampf(c.b, 0, 1), 1.0f}; }
Rgba greyed(const Rgba& c, float k)
{
    float y = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b;
    return mix(c, {y, y, y, 1.0f}, k);
}

// Sky colour seen at elevation h (degrees) and azimuth da from the sun
// (degrees), with the sun at elevation e.
Rgba sky_colour(const Air& a, float e, float h, float da)
{
    float ee = effective_elevation(e);
    float day = daylight(ee);
    float up = std::pow(clampf(h / 90.0f, 0.0f, 1.0f), 0.6f);
    Rgba base = mix(a.horizon, a.zenith, up);
    // Lower sun: the sky's colour goes through the sun's reddened light.
    // Lower sun: the sky takes on the tint of the sun's reddened light.
    Rgba sun = sunlight(a, std::fmax(ee, 0.0f));
    float peak = std::fmax(sun.r, std::fmax(sun.g, sun.b));
    Rgba tint = peak > 0.0f ? scaled(sun, 1.0f / peak) : Rgba{1, 0.5f, 0.3f, 1};
    float w = 0.3f * (1.0f - smoothstep(0.0f, 30.0f, ee));
    base = mix(base, mul(base, tint), w);
    Rgba c = scaled(base, day * a.sky_scale);
    // Glow around the sun, strongest with the sun near the horizon.
    float cosang = std::cos(h * kDeg) * std::cos(e * kDeg) * std::cos(da * kDeg) + std::sin(h * kDeg) * std::sin(e * kDeg);
    float ang = std::acos(clampf(cosang, -1.0f, 1.0f)) / kDeg;
    float low = std::exp(-std::fabs(ee - 0.5f) / 5.0f);
    float glow = low * (0.65f * std::exp(-ang / 35.0f) + 0.25f * std::exp(-h / 12.0f) * std::exp(-std::fabs(da) / 80.0f));
    c = add(c, scaled(a.glow, glow * smoothstep(-10.0f, -2.0f, e)));
    // Night sky under the twilight.
    c = add(c, scaled(a.night, 1.0f - smoothstep(-10.0f, 2.0f, ee)));
    c = greyed(c, a.grey);
    return clamp01(c);
}

struct Light {
    Rgba v[7];
};

Light light_colours(const Air& a, float e)
{
    float ee = effective_elevation(e);
    float day = daylight(ee);
    Rgba sun = sunlight(a, ee);
    Rgba skyavg = mix(a.horizon, a.zenith, 0.5f);
    Light l;
    Rgba amb = add(scaled(mix(skyavg, {1, 1, 1, 1}, 0.5f), 0.42f * day * a.amb_scale), {0.02f, 0.02f, 0.03f, 1});
    Rgba dir = scaled(sun, 0.92f * a.sun_scale);
    l.v[imgtab::kAmbient] = clamp01(greyed(amb, a.grey * 0.6f));
    l.v[imgtab::kDiffuse] = clamp01(greyed(dir, a.grey * 0.3f));
    // The disc itself stays bright while it shows, reddened near the horizon.
    Rgba disc = sunlight(a, ee);
    float peak = std::fmax(disc.r, std::fmax(disc.g, disc.b));
    l.v[imgtab::kSunDisc] = peak > 0.0f ? clamp01(scaled(disc, smoothstep(-2.5f, 0.5f, e) / peak)) : Rgba{0, 0, 0, 1};
    l.v[imgtab::kMoonDisc] = clamp01(scaled(rgb(236, 236, 226), 0.75f + 0.25f * (1.0f - day)));
    l.v[imgtab::kWater] = clamp01(add(scaled(a.water, 0.12f + 0.88f * day), scaled(sun, 0.08f)));
    Rgba shade = add(scaled(skyavg, 0.55f * day * a.amb_scale), {0.03f, 0.03f, 0.04f, 1});
    l.v[imgtab::kCloudShade] = clamp01(greyed(shade, 0.5f + 0.5f * a.grey));
    l.v[imgtab::kCloudLit] = clamp01(add(scaled(shade, 0.8f), scaled(sun, 0.85f * a.sun_scale + 0.15f)));
    return l;
}

Air air_of(const std::string& name)
{
    Air a;
    a.zenith = rgb(62, 112, 214);
    a.horizon = rgb(184, 206, 232);
    a.glow = rgb(255, 138, 60);
    a.night = rgb(4, 6, 14);
    a.tau[0] = 0.04f;
    a.tau[1] = 0.075f;
    a.tau[2] = 0.15f;
    a.sky_scale = 1.0f;
    a.sun_scale = 1.0f;
    a.amb_scale = 1.0f;
    a.grey = 0.0f;
    a.water = rgb(28, 62, 88);
    if (name == "earth_misty") {
        a.horizon = rgb(196, 204, 214);
        a.tau[0] = 0.08f;
        a.tau[1] = 0.12f;
        a.tau[2] = 0.2f;
        a.grey = 0.35f;
        a.sun_scale = 0.8f;
    } else if (name == "earth_foggy") {
        a.zenith = rgb(176, 180, 186);
        a.horizon = rgb(190, 192, 194);
        a.glow = rgb(200, 170, 140);
        a.grey = 0.85f;
        // haze by day: much of the sunlight comes through scattered, so the
        // world is lit a bright grey, not dimmed towards dusk
        a.sun_scale = 0.7f;
        a.amb_scale = 1.75f;
        a.tau[0] = 0.35f;
        a.tau[1] = 0.40f;
        a.tau[2] = 0.48f;
    } else if (name == "earth_hialt") {
        a.zenith = rgb(16, 36, 118);
        a.horizon = rgb(118, 160, 222);
        a.tau[0] = 0.02f;
        a.tau[1] = 0.035f;
        a.tau[2] = 0.07f;
        a.sky_scale = 0.7f;
        a.amb_scale = 0.6f;
    } else if (name == "earth_ocast") {
        a.zenith = rgb(150, 152, 158);
        a.horizon = rgb(168, 170, 174);
        a.glow = rgb(170, 150, 130);
        a.grey = 0.9f;
        a.sun_scale = 0.25f;
        a.amb_scale = 1.2f;
    } else if (name == "mars_clean" || name == "mars_hialt") {
        // Dust scatters red and lets blue through towards the sun.
        a.zenith = rgb(196, 146, 96);
        a.horizon = rgb(214, 170, 120);
        a.glow = rgb(110, 150, 210);
        a.night = rgb(6, 4, 4);
        a.tau[0] = 0.30f;
        a.tau[1] = 0.40f;
        a.tau[2] = 0.52f;
        a.water = rgb(70, 50, 40);
        if (name == "mars_hialt") {
            a.sky_scale = 0.55f;
            a.amb_scale = 0.55f;
            a.tau[0] = 0.12f;
            a.tau[1] = 0.16f;
            a.tau[2] = 0.22f;
        }
    }
    return a;
}

}  // namespace

bool make_sky(const std::string& app)
{
    using namespace imgtab;
    for (const SkyCondition& c : kSkyConditions) {
        const std::string dir = app + "/Resources/bitmaps/skycolors/" + c.planet;
        if (!make_dirs(dir)) {
            std::fprintf(stderr, "make_images: cannot make %s\n", dir.c_str());
            return false;
        }
        Air a = air_of(c.name);
        Canvas sky(kSkyW, kSkyH);
        for (int f = 0; f < kSkyFrames; ++f) {
            float e = sky_frame_elevation(f);
            for (int y = 0; y < kSkyFrameRows; ++y) {
                float h = (y + 0.5f) * 90.0f / kSkyFrameRows;
                for (int x = 0; x < kSkyW; ++x) {
                    float da = (x - 32) * 360.0f / kSkyW;
                    sky.at(x, kSkyFrameRows * f + y) = sky_colour(a, e, h, da);
                }
            }
        }
        Canvas light(kLightW, kLightH);
        light.fill({0, 0, 0, 1});
        for (int r = 0; r < kLightH; ++r) {
            Light l = light_colours(a, light_row_elevation(r));
            for (int k = 0; k < 7; ++k)
                for (int x = kLightColumns[k] - 2; x <= kLightColumns[k] + 2; ++x) light.at(x, r) = l.v[k];
        }
        if (!save_bmp(dir + "/sky_colors_" + c.name + ".bmp", sky)) return false;
        if (!save_bmp(dir + "/light_colors_" + c.name + ".bmp", light)) return false;
    }
    return true;
}

}  // namespace img
