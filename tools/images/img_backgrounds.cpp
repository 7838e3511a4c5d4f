// The blank texture and the start-up picture.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "img_core.h"
#include "img_files.h"
#include "img_font.h"
#include "img_parts.h"

namespace img {
namespace {

constexpr float kPi = 3.14159265f;

// The start-up picture is 1024 x 1024: its lower 768 rows fill the screen,
// the rows above show only on screens taller than 4:3. The progress panel
// covers the lower left and the progress bar the bottom edge.
constexpr int kIntro = 1024;
constexpr float kHorizon = 250.0f;

// Sky from the zenith down to a warm glow at the horizon, brightest towards
// the low sun.
Rgba sky(float x, float y, float sun_x, float sun_y)
{
    float h = clampf((y - kHorizon) / (kIntro - kHorizon), 0.0f, 1.0f);
    Rgba zenith = rgb(14, 28, 66), mid = rgb(54, 92, 150), low = rgb(232, 168, 112);
    Rgba c = h > 0.35f ? mix(mid, zenith, (h - 0.35f) / 0.65f) : mix(low, mid, std::pow(h / 0.35f, 0.7f));
    float d = std::hypot((x - sun_x) * 0.8f, y - sun_y);
    float glow = std::exp(-d / 180.0f) * 0.85f + std::exp(-d / 30.0f) * 0.6f;
    return mix(c, rgb(255, 230, 180), clampf(glow, 0.0f, 1.0f));
}

// Height of a ridge line at x: layered tileable noise over the picture's width.
float ridge(const Fbm& f, float x, float base, float amp)
{
    float u = x / kIntro;
    float n = f.at(u, 0.3f);
    float sharp = 1.0f - std::fabs(f.at(u * 1.0f, 0.7f));
    return base + amp * (0.6f * n + 0.4f * sharp);
}

// A light aircraft seen from the side, nose to the right, as a distance
// field in its own frame (x forward, y up, about 200 texels long).
float aircraft(float x, float y)
{
    // Fuselage: a tapered body from the spinner to the tail.
    float body;
    {
        float u = (x + 100.0f) / 200.0f;  // 0 at the tail, 1 at the nose
        if (u < 0 || u > 1) {
            body = std::min(std::hypot(x + 100, y - 4), std::hypot(x - 100, y + 1));
        } else {
            float top = 4 + 16 * std::pow(std::sin(kPi * std::min(1.0f, u * 1.15f) * 0.5f), 0.6f) * (u > 0.8f ? (1.0f - (u - 0.8f) * 2.2f) : 1.0f);
            float bottom = -1 - 12 * std::pow(std::sin(kPi * std::min(1.0f, u * 1.3f) * 0.5f), 0.8f) * (u > 0.85f ? (1.0f - (u - 0.85f) * 3.0f) : 1.0f);
            body = std::max(y - top, bottom - y);
        }
    }
    // Canopy bump, fin, tailplane, wing seen edge-on, spinner, wheels.
    float canopy = sd_box(x, y, 28, 18, 26, 8, 8);
    float fin = sd_polygon(x, y, {-100, 4, -72, 4, -88, 44, -100, 46});
    float tailplane = sd_box(x, y, -84, 4, 20, 2.5f, 2.5f);
    float wing = sd_box(x, y, 20, -2, 44, 3.5f, 3.5f);
    float spinner = sd_circle(x, y, 100, 2, 6);
    float gear = std::min(sd_circle(x, y, 30, -26, 6), sd_circle(x, y, 92, -22, 5));
    float struts = std::min(sd_segment(x, y, 26, -8, 30, -24, 1.8f), sd_segment(x, y, 90, -8, 92, -20, 1.5f));
    float prop = sd_box(x, y, 104, 2, 1.5f, 30, 1.5f);
    float d = std::min(std::min(body, canopy), std::min(fin, tailplane));
    d = std::min(d, std::min(std::min(wing, spinner), std::min(gear, std::min(struts, prop))));
    return d;
}

Canvas intro(const std::string& fonts)
{
    Canvas cv(kIntro, kIntro);
    const float sun_x = 760, sun_y = kHorizon + 40;
    Fbm clouds(3, 6, 71), far_hills(4, 5, 72), near_hills(3, 5, 73), ground_tone(8, 4, 74);
    Lcg dither(75);
    for (int y = 0; y < kIntro; ++y) {
        for (int x = 0; x < kIntro; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            Rgba c = sky(fx, fy, sun_x, sun_y);
            // Thin layers of cloud, lit from below by the sun.
            if (fy > kHorizon + 60) {
                float band = std::exp(-std::pow((fy - 560.0f) / 130.0f, 2.0f));
                float k = smoothstep(0.05f, 0.45f, clouds.at(fx / kIntro, fy / kIntro * 3.0f)) * band;
                Rgba lit = mix(rgb(120, 110, 150), rgb(250, 196, 150), clampf(1.0f - (fy - kHorizon) / 600.0f, 0, 1));
                c = mix(c, lit, k * 0.55f);
            }
            // Two ranges of hills, the far one hazier.
            float far = ridge(far_hills, fx, kHorizon + 10, 55);
            float near = ridge(near_hills, fx, kHorizon - 40, 70);
            if (fy < far) c = mix(rgb(110, 100, 128), c, 0.35f);
            if (fy < near) {
                float depth = clampf((near - fy) / 200.0f, 0, 1);
                c = mix(rgb(62, 58, 80), rgb(22, 24, 36), depth);
                c = scaled(c, 1.0f + 0.08f * ground_tone.at(fx / kIntro, fy / kIntro));
            }
            // A sparkle of stars in the rows above the screen's usual top.
            if (fy > 800 && hash01(static_cast<uint32_t>(y * kIntro + x) * 2654435761u) > 0.9994f) c = mix(c, rgb(255, 255, 255), 0.7f);
            float n = (dither.uniform() - 0.5f) / 255.0f;  // breaks up banding
            c.r += n;
            c.g += n;
            c.b += n;
            c.a = 1.0f;
            cv.at(x, y) = c;
        }
    }
    // The aircraft, climbing away towards the upper right, and its faint trail.
    const float ax = 700, ay = 500, climb = 12.0f * kPi / 180.0f, size = 0.95f;
    const float ca = std::cos(climb), sa = std::sin(climb);
    Rect all = {0, 0, kIntro, kIntro};
    draw(
        cv, all,
        [&](float x, float y) {
            float lx = ((x - ax) * ca + (y - ay) * sa) / size, ly = (-(x - ax) * sa + (y - ay) * ca) / size;
            return sd_segment(lx, ly, -700, 0, -110, 4, 2.0f + std::max(0.0f, (-lx - 110) * 0.012f)) * size;
        },
        [&](float x, float y) {
            float lx = ((x - ax) * ca + (y - ay) * sa) / size;
            return with_alpha(rgb(255, 236, 220), 0.35f * clampf(1.0f + (lx + 110) / 590.0f, 0, 1));
        });
    draw(
        cv, all,
        [&](float x, float y) {
            float lx = ((x - ax) * ca + (y - ay) * sa) / size, ly = (-(x - ax) * sa + (y - ay) * ca) / size;
            return aircraft(lx, ly) * size;
        },
        rgb(18, 20, 30));
    // The title in the upper left, above the progress panel.
    Font title, sub;
    if (title.open(fonts + "/DejaVuSans-Bold.ttf", 84)) {
        title.text(cv, "Aviora", 64, 640, with_alpha(rgb(0, 0, 0), 0.35f));
        title.text(cv, "Aviora", 60, 644, rgb(248, 244, 236));
    }
    if (sub.open(fonts + "/DejaVuSans.ttf", 26)) sub.text(cv, "F L I G H T   S I M U L A T O R", 64, 600, rgb(230, 222, 208));
    return cv;
}

}  // namespace

bool make_backgrounds(const std::string& app, const std::string& fonts)
{
    const std::string dir = app + "/Resources/bitmaps";
    if (!make_dirs(dir)) {
        std::fprintf(stderr, "make_images: cannot make %s\n", dir.c_str());
        return false;
    }
    // Blank: plain white, the texture of surfaces that have no picture.
    Canvas blank(64, 64);
    blank.fill(rgb(255, 255, 255));
    if (!write_bmp(dir + "/blank.bmp", blank)) {
        std::fprintf(stderr, "make_images: cannot write %s/blank.bmp\n", dir.c_str());
        return false;
    }
    if (!write_bmp(dir + "/intro.bmp", intro(fonts))) {
        std::fprintf(stderr, "make_images: cannot write %s/intro.bmp\n", dir.c_str());
        return false;
    }
    return true;
}

bool make_folders(const std::string& app)
{
    for (const char* f : {"Resources/Preferences", "Output/situations", "Output/movies", "Output/logbooks", "Output/FMS plans"}) {
        if (!make_dirs(app + "/" + f)) {
            std::fprintf(stderr, "make_images: cannot make %s/%s\n", app.c_str(), f);
            return false;
        }
    }
    return true;
}

}  // namespace img
