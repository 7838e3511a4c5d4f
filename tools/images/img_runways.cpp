// Runway pictures: the paved markings in asphalt and concrete pairs
// (threshold bars, designators, touchdown zone, aiming point, displaced
// threshold arrows, blast-pad chevrons, centre line, turn pad, plain
// pavement), the markings of unpaved runways over the colour key, the
// helipads, the tyre marks and the taxiway line. Each picture is one piece of
// a runway strip with the runway's direction along t (upwards).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "img_core.h"
#include "img_files.h"
#include "img_font.h"
#include "img_objects.h"
#include "img_parts.h"

namespace img {
namespace {

constexpr int kSize = 256;
const Rgba kPaint = {0.93f, 0.93f, 0.9f, 1};
const Rgba kYellow = {0.92f, 0.76f, 0.16f, 1};
const Rgba kKey = {1, 0, 1, 1};

struct Surface {
    const char* folder;
    Rgba lo, hi;
    uint32_t seed;
};

const Surface kPaved[2] = {{"asphalt", rgb(58, 58, 60), rgb(78, 78, 80), 801}, {"concrete", rgb(150, 148, 142), rgb(176, 174, 168), 802}};

// Pavement: broad patches of wear and a fine grain of stones one to a few
// texels across, alike along and across the runway (white noise and its 3 x 3
// sums) so that it reads as grit rather than streaks, and averages out to the
// patches' colour from afar. Concrete also gets slab joints. Repeats both ways.
// `along` > 1 draws the grain and the joints that many times longer along t,
// for a picture the strip shows over 1 / `along` of a piece: seen there, its
// grit and slabs have the size of the plain pieces' beside it. The patches
// stay as on the plain picture, so the picture's mean colour is the same and
// it still meets its neighbours without a step.
void pavement(Canvas& cv, const Surface& s, int along)
{
    Fbm patch(4, 5, s.seed);
    const int w = cv.w(), h = cv.h(), rows = h / along;
    auto stone = [&](int x, int y) { return texel_grain(s.seed + 1, (x + w) % w, (y + rows) % rows); };
    bool slabs = std::string(s.folder) == "concrete";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int gy = y / along;
            float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            Rgba c = mix(s.lo, s.hi, clampf(0.5f + 0.7f * patch.at(u, v), 0, 1));
            float clump = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) clump += stone(x + dx, gy + dy);
            c = scaled(c, 1.0f + 0.10f * stone(x, gy) + 0.06f * clump / 3.0f);
            if (slabs && (x % 64 == 0 || gy % 64 == 0)) c = scaled(c, 0.8f);
            c.a = 1;
            cv.at(x, y) = c;
        }
}

// How many times shorter than a piece the strip draws a picture: the letter
// and number bands are a quarter piece long, the line between two numbers
// half a piece, every other picture a whole piece.
int squeeze_along(const std::string& name)
{
    if (name == "numbers:rway_semi.bmp") return 2;
    return name.rfind("numbers:", 0) == 0 ? 4 : 1;
}

void box(Canvas& cv, float s1, float t1, float s2, float t2, const Rgba& c)
{
    draw(
        cv, {0, 0, cv.w(), cv.h()}, [=](float x, float y) { return sd_box(x, y, 0.5f * (s1 + s2), 0.5f * (t1 + t2), 0.5f * (s2 - s1), 0.5f * (t2 - t1), 0); }, c);
}

// Centred text filling `height` texels, upright with t upwards.
void label(Font& font, Canvas& cv, const std::string& text, float cx, float cy, const Rgba& c)
{
    float w = font.measure(text);
    font.text(cv, text, cx - 0.5f * w, cy - 0.36f * kSize * 0.7f, c);
}

// The markings drawn over a paved surface, by name.
void marking(Canvas& cv, const std::string& name, Font& font)
{
    const float n = kSize;
    if (name == "rway_blas.bmp") {  // chevrons pointing at the threshold (up)
        for (int k = 0; k < 3; ++k) {
            float y = n * (0.15f + 0.3f * k);
            for (int side : {-1, 1})
                draw(
                    cv, {0, 0, cv.w(), cv.h()}, [=](float x, float yy) { return sd_segment(x, yy, n * 0.5f, y + n * 0.2f, n * 0.5f + side * n * 0.45f, y, n * 0.03f); }, kYellow);
        }
    } else if (name.rfind("rway_dis", 0) == 0) {  // displaced threshold: centre arrows
        box(cv, n * 0.47f, 0, n * 0.53f, n * 0.7f, kPaint);
        std::vector<float> head = {n * 0.4f, n * 0.7f, n * 0.6f, n * 0.7f, n * 0.5f, n * 0.92f};
        draw(
            cv, {0, 0, cv.w(), cv.h()}, [head](float x, float y) { return sd_polygon(x, y, head); }, kPaint);
        if (name == "rway_dis1.bmp") box(cv, 0, n * 0.96f, n, n, kPaint);  // the bar at the threshold
    } else if (name.rfind("rway_thr", 0) == 0) {                           // threshold bars along the runway
        int bars = name == "rway_thr0.bmp" ? 4 : (name == "rway_thr1.bmp" ? 6 : 8);
        float pitch = n / bars;
        for (int k = 0; k < bars; ++k) box(cv, k * pitch + pitch * 0.2f, n * 0.05f, k * pitch + pitch * 0.8f, n * 0.95f, kPaint);
    } else if (name == "rway_fdmk.bmp") {  // aiming point: two broad stripes
        box(cv, n * 0.1f, n * 0.05f, n * 0.35f, n * 0.95f, kPaint);
        box(cv, n * 0.65f, n * 0.05f, n * 0.9f, n * 0.95f, kPaint);
    } else if (name.rfind("rway_tdz", 0) == 0) {  // touchdown zone: 3, 2 or 1 pairs
        int pairs = 3 - (name[8] - '1');
        for (int side : {0, 1})
            for (int k = 0; k < pairs; ++k) {
                float x0 = side == 0 ? n * (0.05f + 0.13f * k) : n * (0.95f - 0.13f * k - 0.08f);
                box(cv, x0, n * 0.2f, x0 + n * 0.08f, n * 0.8f, kPaint);
            }
    } else if (name == "rway_turn.bmp") {  // turn pad: a yellow curve
        draw(
            cv, {0, 0, cv.w(), cv.h()}, [n](float x, float y) { return std::fabs(std::hypot(x - n, y) - n * 0.5f) - n * 0.02f; }, kYellow);
    } else if (name == "rway_line.bmp") {  // centre line: a dash
        box(cv, n * 0.48f, n * 0.1f, n * 0.52f, n * 0.6f, kPaint);
    } else if (name == "rway_Lat_L_Blast.bmp" || name == "rway_Lat_R_Blast.bmp") {  // side stripes of a blast pad
        bool left = name == "rway_Lat_L_Blast.bmp";
        for (int k = 0; k < 4; ++k) {
            float y = n * (0.1f + 0.25f * k);
            draw(
                cv, {0, 0, cv.w(), cv.h()}, [=](float x, float yy) { return sd_segment(x, yy, left ? n : 0.0f, y, left ? 0.0f : n, y + n * 0.18f, n * 0.03f); }, kYellow);
        }
    } else if (name.rfind("numbers:rway_", 0) == 0) {  // designators
        std::string what = name.substr(13, name.size() - 13 - 4);
        if (what == "space") return;
        if (what == "semi") {  // the dividing line between two designators
            box(cv, n * 0.47f, n * 0.1f, n * 0.53f, n * 0.9f, kPaint);
            return;
        }
        label(font, cv, what, n * 0.5f, n * 0.5f, kPaint);
    }
}

// An unpaved runway's marking over the colour key: white stones or flags.
void unpaved_marking(Canvas& cv, bool threshold)
{
    cv.fill(kKey);
    const float n = kSize;
    if (threshold) {
        for (int k = 0; k < 6; ++k) box(cv, n * (0.05f + 0.16f * k), n * 0.3f, n * (0.05f + 0.16f * k + 0.08f), n * 0.7f, kPaint);
    } else {
        box(cv, n * 0.46f, n * 0.1f, n * 0.54f, n * 0.4f, kPaint);
        box(cv, n * 0.46f, n * 0.6f, n * 0.54f, n * 0.9f, kPaint);
    }
}

void helipad(Canvas& cv)
{
    const float n = kSize, c = n * 0.5f;
    draw(
        cv, {0, 0, cv.w(), cv.h()}, [=](float x, float y) { return sd_ring(x, y, c, c, n * 0.42f, n * 0.025f); }, kPaint);
    for (float side : {-1.0f, 1.0f}) box(cv, c + side * n * 0.16f - n * 0.035f, c - n * 0.2f, c + side * n * 0.16f + n * 0.035f, c + n * 0.2f, kPaint);
    box(cv, c - n * 0.16f, c - n * 0.03f, c + n * 0.16f, c + n * 0.03f, kPaint);
}

}  // namespace

bool make_runways(const std::string& app, const std::string& fonts)
{
    const std::string base = app + "/Resources/bitmaps/runways";
    Font font;
    if (!font.open(fonts + "/DejaVuSansCondensed-Bold.ttf", static_cast<int>(kSize * 0.7f))) {
        std::fprintf(stderr, "make_images: cannot open %s/DejaVuSansCondensed-Bold.ttf\n", fonts.c_str());
        return false;
    }
    std::vector<std::string> names = {"rway_blas.bmp", "rway_dis1.bmp", "rway_dis2.bmp", "rway_dis3.bmp", "rway_thr0.bmp",
                                      "rway_thr1.bmp", "rway_thr2.bmp", "numbers:rway_L.bmp", "numbers:rway_C.bmp",
                                      "numbers:rway_R.bmp", "numbers:rway_space.bmp"};
    for (int k = 1; k <= 36; ++k) names.push_back("numbers:rway_" + std::to_string(k) + ".bmp");
    for (const char* s : {"numbers:rway_semi.bmp", "rway_fdmk.bmp", "rway_tdz1.bmp", "rway_tdz2.bmp", "rway_tdz3.bmp", "rway_turn.bmp",
                          "rway_pave.bmp", "rway_line.bmp", "rway_Lat_L_Blast.bmp", "rway_Lat_R_Blast.bmp"})
        names.push_back(s);
    for (const Surface& s : kPaved) {
        const std::string dir = base + "/" + s.folder;
        if (!make_dirs(dir + "/numbers")) return false;
        Canvas plain(kSize, kSize), half(kSize, kSize), quarter(kSize, kSize);
        pavement(plain, s, 1);
        pavement(half, s, 2);
        pavement(quarter, s, 4);
        for (const std::string& name : names) {
            const int along = squeeze_along(name);
            Canvas cv = along == 4 ? quarter : (along == 2 ? half : plain);
            marking(cv, name, font);
            std::string rel = name;
            for (char& c : rel)
                if (c == ':') c = '/';
            if (!save_bmp(dir + "/" + rel, cv)) return false;
        }
        Canvas pad = plain;
        helipad(pad);
        if (!save_bmp(dir + "/helipad.bmp", pad)) return false;
    }
    for (const char* folder : {"grass", "dirt", "grav", "lakebed"}) {
        const std::string dir = base + "/" + folder;
        if (!make_dirs(dir)) return false;
        Canvas line(kSize, kSize), thr(kSize, kSize);
        unpaved_marking(line, false);
        unpaved_marking(thr, true);
        if (!save_bmp(dir + "/rway_line.bmp", line) || !save_bmp(dir + "/rway_thr1.bmp", thr)) return false;
    }
    for (const char* folder : {"grass", "dirt"}) {
        Canvas pad(kSize, kSize);
        pad.fill(kKey);
        helipad(pad);
        if (!save_bmp(base + "/" + folder + "/helipad.bmp", pad)) return false;
    }
    // Tyre marks: dark streaks along t, white elsewhere.
    Canvas skids(kSize, kSize);
    skids.fill({1, 1, 1, 1});
    Lcg g(820);
    Fbm wear(4, 4, 821);
    for (int k = 0; k < 24; ++k) {
        float x = g.range(0.25f, 0.75f) * kSize, len = g.range(0.2f, 0.6f) * kSize, y = g.range(0, kSize - len);
        float dark = g.range(0.2f, 0.5f), drift = g.range(-3, 3);
        draw(
            skids, {0, 0, kSize, kSize}, [=](float px, float py) { return sd_segment(px, py, x, y, x + drift, y + len, 3.0f); },
            Rgba{dark, dark, dark, 0.7f});
    }
    if (!save_bmp(base + "/skids.bmp", skids)) return false;
    Canvas taxi(64, 256);
    for (int y = 0; y < taxi.h(); ++y)
        for (int x = 0; x < taxi.w(); ++x) {
            bool line = std::abs(x - 32) < 3;
            float k = 0.3f + 0.03f * wear.at((x + 0.5f) / 64, (y + 0.5f) / 256);
            taxi.at(x, y) = line ? kYellow : Rgba{k, k, k * 1.02f, 1};
        }
    return save_bmp(base + "/taxiline.bmp", taxi);
}

}  // namespace img
