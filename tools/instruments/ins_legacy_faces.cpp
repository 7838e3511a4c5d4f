// The legacy test aircraft's own faces: the legacy routines of a few codes
// draw another instrument than the current panel's (a suction gauge, a
// g-meter, a radar altimeter and a stormscope that print no scale at run
// time, an audio panel of two rows of keys, a row of map option keys), and
// some draw past the bundled face. The aircraft's folder carries a face for
// each of them, sized to what its routine draws, its scale where the
// routine's needle reads it and its name where none of the routine's own
// text falls. The panel takes an aircraft's copy before the bundled one.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "../images/img_files.h"
#include "ins_local.h"
#include "platform/hl_types.h"

namespace ins {

namespace {

using img::Canvas;
using img::Rgba;

constexpr const char* kOwnFolder = "Aircraft/Legacy Panels/Meridian Legacy/";

Rgba lf_plate() { return img::rgb(34, 34, 38); }
Rgba lf_name() { return img::rgb(190, 190, 196); }

bool lf_save(const std::string& out, int code, const Canvas& cv)
{
    std::string rel = ins_path[code];
    std::replace(rel.begin(), rel.end(), ':', '/');
    const std::string path = out + "/" + kOwnFolder + rel;
    if (!img::make_dirs(path.substr(0, path.rfind('/'))) || !img::write_png(path, cv)) {
        std::fprintf(stderr, "make_instruments: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// A round dial of size n: scale ticks at the clock angles `angle(v)` for v
// from lo to hi in steps of `step` (every `major`-th long, with its numeral
// `label(v)` inside the ticks), on the black dial of the round face.
template <class Angle, class Label>
void lf_scale(Canvas& cv, Fonts& fonts, float r_tick, float lo, float hi, float step, int major, Angle angle,
              Label label)
{
    const float c = 0.5f * cv.w();
    int k = 0;
    for (float v = lo; v <= hi + 0.5f * step; v += step, ++k) {
        const bool big = k % major == 0;
        const float a = angle(v);
        tick(cv, c, 0.5f * cv.h(), a, r_tick - (big ? 6.0f : 3.5f), r_tick, big ? 1.0f : 0.6f, marking_white());
        if (!big) continue;
        const std::string s = label(v);
        if (s.empty()) continue;
        float x, y;
        polar(c, 0.5f * cv.h(), a, r_tick - 13.5f, &x, &y);
        centred(cv, fonts.small, 9, s, x, y, marking_white());
    }
}

std::string lf_int(float v)
{
    char b[16];
    std::snprintf(b, sizeof b, "%d", static_cast<int>(std::lround(v)));
    return b;
}

// Suction: the needle at 225 degrees a unit from straight down; its tip
// reaches 21 texels. 0 ... 10 inches of mercury (the routine's 0 ... 1); the
// name in the lower right, where the needle never turns.
void lf_suction(Canvas& cv, Fonts& fonts)
{
    round_face(cv);
    const float c = 0.5f * cv.w();
    lf_scale(
        cv, fonts, c - 5.0f, 0.0f, 10.0f, 1.0f, 2, [](float v) { return 0.1f * v * 225.0f - 180.0f; },
        [](float v) { return lf_int(v); });
    centred(cv, fonts.tiny, 7, "SUCTION", c + 16.0f, c - 9.0f, lf_name());
    centred(cv, fonts.tiny, 7, "IN HG", c + 16.0f, c - 17.0f, lf_name());
}

// The round g-meter: 17 degrees a g from nine o'clock at 0 g, -4 ... +10 g;
// the name in the lower right, where the needle never turns.
void lf_gmeter(Canvas& cv, Fonts& fonts)
{
    round_face(cv);
    const float c = 0.5f * cv.w();
    lf_scale(
        cv, fonts, c - 5.0f, -4.0f, 10.0f, 1.0f, 2, [](float g) { return g * 17.0f - 90.0f; },
        [](float g) { return lf_int(g); });
    centred(cv, fonts.small, 9, "G", c + 14.0f, c - 14.0f, lf_name());
    centred(cv, fonts.tiny, 7, "ACCEL", c + 14.0f, c - 24.0f, lf_name());
}

// The linear g-meter: the routine rolls its numbers through a window 24
// texels wide from 51 below the slot to 56 above, and its tape runs on to
// 57 either side; an index on each side at the reading and the name above
// the tape's reach.
void lf_gmeter_linear(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, lf_plate());
    box(cv, cx, cy + 2.5f, 14.0f, 55.5f, 2, face_black());
    polygon(cv, {cx - 19.0f, cy + 3.0f, cx - 14.5f, cy, cx - 19.0f, cy - 3.0f}, marking_white());
    polygon(cv, {cx + 19.0f, cy + 3.0f, cx + 14.5f, cy, cx + 19.0f, cy - 3.0f}, marking_white());
    centred(cv, fonts.small, 9, "G", cx, cy + 65.0f, lf_name());
}

// The angle-of-attack tape: the routine rolls its numbers 13 texels left
// of the slot and its marks from 9 right of it through 58 texels above and
// below; a window for it and the name and unit beyond its reach.
void lf_aoa_tape(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, lf_plate());
    box(cv, cx + 3.0f, cy, 19.0f, 59.5f, 2, face_black());
    centred(cv, fonts.small, 9, "AOA", cx, cy + 63.5f, lf_name());
    centred(cv, fonts.tiny, 7, "DEG", cx, cy - 63.5f, lf_name());
}

// The rotor and engine tachometer: the routine prints its scale's numbers
// on a ring 27 texels from the centre, its marks from 15 out, over -135 ...
// 135 degrees; the name in the open sector below, clear of both.
void lf_rotor_tach(Canvas& cv, Fonts& fonts)
{
    round_face(cv);
    const float c = 0.5f * cv.w();
    centred(cv, fonts.small, 9, "RPM", c, c - 38.0f, lf_name());
}

// The square needle gauges: the routine turns its long needle (51 texels
// from its foot) about a pivot 40 texels below the slot, from -30 degrees
// at the scale's low end to +30 at its high end, seen through a window of
// x -33 ... 33, y -15 ... 15; marks where its tip passes and the numbers
// inside them, the name below the window.
constexpr float kSquarePivot = -40.0f, kSquareTip = 51.0f;

void lf_square(Canvas& cv, Fonts& fonts, const char* const (&marks)[3], const char* name)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, lf_plate());
    box(cv, cx, cy, 33.0f, 15.0f, 1.5f, face_black());
    const float px = cx, py = cy + kSquarePivot;
    for (int k = 0; k <= 4; ++k) {
        const float a = -30.0f + 15.0f * static_cast<float>(k);
        const bool big = k % 2 == 0;
        tick(cv, px, py, a, kSquareTip - (big ? 6.0f : 3.5f), kSquareTip, big ? 1.0f : 0.6f, marking_white());
        if (!big) continue;
        float x, y;
        polar(px, py, a, kSquareTip - 12.5f, &x, &y);
        centred(cv, fonts.tiny, 7, marks[k / 2], x, y, marking_white());
    }
    centred(cv, fonts.tiny, 7, name, cx, cy - 20.5f, lf_name());
}

// The twin fuel gauge: two needles 31 texels long from pivots 34 texels
// left and right of the slot, tank 1's turning from 135 degrees (empty)
// to 45 (full), tank 2's from -135 to -45, seen through x -20 ... 22,
// y -40 ... 40; E and F where each tip stands at its ends, the tanks'
// numbers below and the name above.
void lf_twin_fuel(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, lf_plate());
    box(cv, cx, cy, 22.0f, 40.0f, 1.5f, face_black());
    for (float side : {-1.0f, 1.0f}) {
        const float px = cx + 34.0f * side;
        for (int k = 0; k <= 2; ++k) {
            const float a = -side * (135.0f - 45.0f * static_cast<float>(k));
            tick(cv, px, cy, a, 26.0f, 31.0f, k == 1 ? 0.6f : 1.0f, marking_white());
            if (k == 1) continue;
            float x, y;
            polar(px, cy, a, 22.0f, &x, &y);
            centred(cv, fonts.tiny, 7, k == 0 ? "E" : "F", x, y, marking_white());
        }
        centred(cv, fonts.tiny, 7, side < 0 ? "1" : "2", cx + 8.0f * side, cy - 33.0f, lf_name());
    }
    centred(cv, fonts.tiny, 7, "FUEL", cx, cy + 33.0f, lf_name());
}

// The radio heads: the routine prints each frequency from its first
// digit's place, cells of 6 x 11 texels from 2 below it, five digits and
// the point of a NAV or COM frequency, three digits of an ADF's; a black
// window holds each read-out, with a texel and a half to spare.
constexpr float kCellW = 6.0f, kCellH = 11.0f, kCellDrop = 2.0f;

void lf_readout(Canvas& cv, float x, float y, int cells)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    const float w = kCellW * static_cast<float>(cells);
    box(cv, cx + x + 0.5f * w, cy + y - kCellDrop + 0.5f * kCellH, 0.5f * w + 1.5f, 0.5f * kCellH + 1.5f, 1.0f,
        img::rgb(6, 6, 6));
}

// The flip-flop key: a key face with an arrow each way, the press region's
// half size `h` about (x, y).
void lf_flip_flop(Canvas& cv, float x, float y, float h)
{
    const float cx = 0.5f * cv.w() + x, cy = 0.5f * cv.h() + y;
    box(cv, cx, cy, h, h, 1.5f, img::rgb(96, 96, 102));
    box(cv, cx, cy, h - 1.0f, h - 1.0f, 1.0f, img::rgb(70, 70, 76));
    const float a = 0.55f * h;
    polygon(cv, {cx - a, cy + 1.5f, cx - 0.1f * a, cy + 1.5f + 0.5f * a, cx - 0.1f * a, cy + 1.5f - 0.5f * a},
            marking_white());
    polygon(cv, {cx + a, cy - 1.5f, cx + 0.1f * a, cy - 1.5f + 0.5f * a, cx + 0.1f * a, cy - 1.5f - 0.5f * a},
            marking_white());
}

void lf_plate_of(Canvas& cv)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, lf_plate());
}

// The NAV and ADF heads of one read-out (and its standby `standby` rows
// below on the flip-flop heads: twelve under a frequency, whose point needs
// the rows between, ten under an ADF's three digits), as the routine of each code places them: the first
// digit's place, the cells, the tuning knob (or a digit knob under each
// ADF digit) and the flip-flop key's press region.
struct HeadFace {
    int code, w, h;
    const char* name;
    float x, y;
    int cells;
    float standby;
    bool digit_knobs;
    float knob_x, knob_y;
    float key_x, key_y, key_h;
};
constexpr HeadFace kHeads[] = {
    {215, 160, 64, "NAV 1", -16.0f, 8.0f, 6, 0.0f, false, 10.0f, -15.0f, 0, 0, 0},
    {216, 160, 80, "NAV 1", -31.0f, 23.0f, 6, 12.0f, false, 15.0f, -22.0f, 24.0f, 20.0f, 6.0f},
    {218, 160, 80, "NAV 2", -31.0f, 23.0f, 6, 12.0f, false, 15.0f, -22.0f, 24.0f, 20.0f, 6.0f},
    {227, 160, 64, "ADF 1", -10.0f, 2.0f, 3, 0.0f, true, 0, -10.0f, 0, 0, 0},
    {228, 160, 80, "ADF 1", -15.0f, 23.0f, 3, 10.0f, false, 16.0f, -21.0f, 25.0f, 18.0f, 5.0f},
    {229, 160, 64, "ADF 2", -10.0f, 2.0f, 3, 0.0f, true, 0, -10.0f, 0, 0, 0},
};

void lf_head(Canvas& cv, Fonts& fonts, const HeadFace& f)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    lf_plate_of(cv);
    lf_readout(cv, f.x, f.y, f.cells);
    if (f.digit_knobs) {
        for (float x : {-18.0f, 0.0f, 18.0f}) knob(cv, cx + x, cy + f.knob_y, 7.0f);
    } else {
        knob(cv, cx + f.knob_x, cy + f.knob_y, 13.0f);
    }
    if (f.standby <= 0.0f) {
        centred(cv, fonts.small, 9, f.name, cx - 50.0f, cy + f.y + 3.5f, lf_name());
        return;
    }
    lf_readout(cv, f.x, f.y - f.standby, f.cells);
    lf_flip_flop(cv, f.key_x, f.key_y, f.key_h);
    centred(cv, fonts.tiny, 7, "USE", cx - 46.0f, cy + f.y + 3.5f, lf_name());
    centred(cv, fonts.tiny, 7, "STBY", cx - 47.0f, cy + f.y + 3.5f - f.standby, lf_name());
    centred(cv, fonts.small, 9, f.name, cx - 50.0f, cy - 22.0f, lf_name());
}

// 231: the combined head: active from (-64, 15), standby from (20, 15),
// the flip-flop key at (0, 18), the six selector keys (columns -45, -18,
// 9, rows -7 and -27, half size 10) and the knob at (54, -18).
void lf_navcomadf(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    lf_plate_of(cv);
    lf_readout(cv, -64.0f, 15.0f, 6);
    lf_readout(cv, 20.0f, 15.0f, 6);
    lf_flip_flop(cv, 0.0f, 18.0f, 8.0f);
    const char* names[3] = {"NAV", "COM", "ADF"};
    const float xs[3] = {-45.0f, -18.0f, 9.0f};
    for (int i = 0; i < 3; ++i)
        for (int row = 0; row < 2; ++row) {
            const float x = cx + xs[i], y = cy + (row == 0 ? -7.0f : -27.0f);
            box(cv, x, y, 9.5f, 9.5f, 1.5f, img::rgb(70, 70, 76));
            centred(cv, fonts.tiny, 7, std::string(names[i]) + (row == 0 ? "1" : "2"), x, y, lf_name());
        }
    knob(cv, cx + 54.0f, cy - 18.0f, 13.0f);
}

// The radar altimeter: 165 degrees over the first 500 ft, 74 over each
// 1,500 ft after, to 2,500 ft; the decision-height knob in the lower
// right; the name in the upper left, beyond the scale's end.
void lf_radalt(Canvas& cv, Fonts& fonts)
{
    round_face(cv);
    const float c = 0.5f * cv.w();
    auto law = [](float h) { return h < 500.0f ? h * 165.0f / 500.0f : 165.0f + (h - 500.0f) * 74.0f / 1500.0f; };
    lf_scale(cv, fonts, c - 5.0f, 0.0f, 500.0f, 50.0f, 2, law, [](float h) { return lf_int(h / 100.0f); });
    lf_scale(cv, fonts, c - 5.0f, 1000.0f, 2500.0f, 500.0f, 1, law,
             [](float h) { return h == 1500.0f ? std::string() : lf_int(h / 100.0f); });
    centred(cv, fonts.tiny, 7, "RAD ALT", c - 20.0f, c + 20.0f, lf_name());
    centred(cv, fonts.tiny, 7, "FT X100", c - 20.0f, c + 11.0f, lf_name());
    knob(cv, c + 44.0f, c - 47.0f, 9.0f);
}

// The stormscope: strikes within 44 texels of the centre (a quarter texel
// a mile), rings every 50 miles, the aircraft in the middle; the name
// below the screen.
void lf_stormscope(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h() + 6.0f;
    box(cv, cx, 0.5f * cv.h(), cx - 0.5f, 0.5f * cv.h() - 0.5f, 4, lf_plate());
    disc(cv, cx, cy, 53.0f, face_black());
    const Rgba ringc = img::rgb(70, 110, 90);
    for (float r : {12.5f, 25.0f, 37.5f}) ring(cv, cx, cy, r, 0.5f, ringc);
    ring(cv, cx, cy, 50.0f, 0.7f, img::rgb(110, 150, 120));
    for (int k = 0; k < 12; ++k) tick(cv, cx, cy, 30.0f * k, 47.0f, 50.0f, 0.6f, img::rgb(110, 150, 120));
    polygon(cv, {cx, cy + 4.0f, cx + 3.0f, cy - 3.0f, cx, cy - 1.5f, cx - 3.0f, cy - 3.0f}, marking_white());
    centred(cv, fonts.tiny, 7, "STORMSCOPE  200 NM", cx, 5.0f, lf_name());
}

// The audio panel of two rows: keys at x -17, 10, 37 and 64 texels from the
// slot, 6 above and below it, each 27 x 11 (the routine lights the pressed
// one over it); the sources' names above and below the key block, the
// rows' numbers and the panel's name left of it.
void lf_audio(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, lf_plate());
    const float xs[4] = {-17.0f, 10.0f, 37.0f, 64.0f};
    for (float x : xs)
        for (float y : {6.0f, -6.0f}) box(cv, cx + x, cy + y, 12.5f, 5.0f, 1.5f, img::rgb(70, 70, 76));
    const char* top[4] = {"COM", "NAV", "ADF", "DME"};
    for (int k = 0; k < 4; ++k) centred(cv, fonts.tiny, 7, top[k], cx + xs[k], cy + 19.0f, lf_name());
    centred(cv, fonts.tiny, 7, "MKR", cx + xs[3], cy - 19.0f, lf_name());
    centred(cv, fonts.tiny, 7, "1", cx - 36.0f, cy + 6.0f, lf_name());
    centred(cv, fonts.tiny, 7, "2", cx - 36.0f, cy - 6.0f, lf_name());
    centred(cv, fonts.tiny, 7, "AUDIO", cx - 60.0f, cy, lf_name());
}

// The digital thermometer: the routine's three digits and unit from 10
// texels left of the slot, 3 below it, in a window; the name above it.
void lf_thermo(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, lf_plate());
    box(cv, cx, cy + 1.0f, 18.0f, 6.5f, 1.5f, face_black());
    centred(cv, fonts.tiny, 7, "OAT", cx, cy + 14.0f, lf_name());
}

// The cabin pressure selector: two rows of three drums from 15 texels left
// of the slot, the cabin altitude's 19 above it and the highest allowed
// altitude's 1 above; each row's name right of its drums, the selector's
// below them.
void lf_cabin_alt(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, lf_plate());
    for (float y : {19.0f, 1.0f}) box(cv, cx - 6.0f, cy + y, 10.5f, 6.0f, 1.0f, face_black());
    centred(cv, fonts.tiny, 7, "CAB", cx + 17.0f, cy + 19.0f, lf_name());
    centred(cv, fonts.tiny, 7, "MAX", cx + 17.0f, cy + 1.0f, lf_name());
    centred(cv, fonts.tiny, 7, "SET ALT", cx, cy - 18.0f, lf_name());
}

// The map options' keys: six keys of 14 texels from 58 left of the slot,
// 20 apart, 9 below it to 5 above (the routine lights the one switched on
// over it); each option's name above its key.
void lf_map_options(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, lf_plate());
    const char* names[6] = {"WXR", "TCAS", "APT", "FIX", "VOR", "NDB"};
    for (int i = 0; i < 6; ++i) {
        const float x = cx - 51.0f + 20.0f * static_cast<float>(i);
        box(cv, x, cy - 2.0f, 7.0f, 7.0f, 1.5f, img::rgb(70, 70, 76));
        centred(cv, fonts.tiny, 7, names[i], x, cy + 13.0f, lf_name());
    }
}

// The bundled face of `code` centred on a plate of w x h texels: the
// routine draws past the bundled face's edge.
bool lf_padded(Canvas& cv, Fonts& fonts, int code)
{
    for (const Instrument& in : table()) {
        if (in.code != code) continue;
        Canvas inner(in.w, in.h);
        if (!draw_face_only(inner, fonts, in)) return false;
        box(cv, 0.5f * cv.w(), 0.5f * cv.h(), 0.5f * cv.w() - 0.5f, 0.5f * cv.h() - 0.5f, 4, lf_plate());
        const int s0 = (cv.w() - in.w) / 2, t0 = (cv.h() - in.h) / 2;
        for (int t = 0; t < in.h; ++t)
            for (int s = 0; s < in.w; ++s) {
                const Rgba& p = inner.at(s, t);
                if (p.a > 0.0f) cv.blend(s0 + s, t0 + t, img::with_alpha(p, 1.0f), p.a);
            }
        return true;
    }
    std::fprintf(stderr, "make_instruments: no bundled face for code %d\n", code);
    return false;
}

// The vernier levers (throttle, propeller, mixture, carburettor heat): the
// routine halves the loop's lever height of 76, so the knob's centre runs
// from 5 texels below the slot down to 33 below, and its 32 x 32 knob
// covers the plate's whole width. The slot shows that travel with the
// words of its two ends beyond the knob's reach and the lever's name in
// the upper part, where nothing moves.
constexpr float kVernierTop = -5.0f, kVernierBottom = -33.0f, kVernierKnobHalf = 16.0f;

struct LeverWords {
    int code;
    const char *name, *name2, *top, *bottom;
};
constexpr LeverWords kVerniers[] = {
    {47, "THR", "", "MAX", "IDLE"},
    {49, "PROP", "", "HIGH", "LOW"},
    {51, "MIX", "", "RICH", "LEAN"},
    {53, "CARB", "HEAT", "COLD", "HOT"},
};

void lf_vernier(Canvas& cv, Fonts& fonts, const LeverWords& l)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, lf_plate());
    const float mid = cy + 0.5f * (kVernierTop + kVernierBottom), half = 0.5f * (kVernierTop - kVernierBottom);
    box(cv, cx, mid, 2.5f, half + 2.5f, 2, img::rgb(6, 6, 6));
    for (float y : {kVernierTop, kVernierBottom})
        segment(cv, cx - 12.0f, cy + y, cx + 12.0f, cy + y, 0.5f, img::rgb(120, 120, 126));
    centred(cv, fonts.tiny, 7, l.top, cx, cy + kVernierTop + kVernierKnobHalf + 5.0f, lf_name());
    centred(cv, fonts.tiny, 7, l.bottom, cx, cy + kVernierBottom - kVernierKnobHalf - 5.0f, lf_name());
    const float y_name = cv.h() - 9.0f;
    centred(cv, fonts.small, 9, l.name, cx, y_name, marking_white());
    if (*l.name2) centred(cv, fonts.small, 9, l.name2, cx, y_name - 10.0f, marking_white());
}

// The two-position switches: the routine draws its 30 x 30 "on" picture
// over the slot only while the switch is on, so the face shows the switch
// at rest, thrown down, in that cell; "OFF" below the cell and "ON" just
// above it, clear of the picture, so each position reads its word; the
// name at the top.
struct SwitchWords {
    int code;
    const char *name, *name2;
};
constexpr SwitchWords kSwitches[] = {
    {1, "LAND", "LT"},
    {2, "HUD", ""},
    {3, "PITOT", "HEAT"},
    {4, "ANTI", "ICE"},
    {7, "YAW", "DAMP"},
    {8, "PROP", "SYNC"},
    {9, "FADEC", ""},
    {10, "HOOK", ""},
    {29, "BATT", ""},
    {31, "GEN", ""},
    {32, "INV", ""},
    {33, "FUEL", "PUMP"},
    {411, "HIGH", "IDLE"},
    {447, "IGN", ""},
    {450, "RCS", ""},
};

// The cell of the "on" picture reaches 15 texels above the slot; "ON" sits
// just clear of it and the name, in letters of the same height, on a row of
// its own above that, within the 28 of the face.
constexpr float kSwitchOnY = 18.5f, kSwitchNameY = 25.0f;

void lf_switch(Canvas& cv, Fonts& fonts, const SwitchWords& sw)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, lf_plate());
    // the switch at rest: the nut, the lever down to a ball 3.5 above the cell's foot
    const float foot = cy - 15.0f + 3.5f;
    disc(cv, cx, cy, 7.0f, img::rgb(30, 30, 32));
    disc(cv, cx, cy, 6.0f, img::rgb(90, 92, 96));
    segment(cv, cx, cy, cx, foot, 2.5f, img::rgb(50, 50, 54));
    disc(cv, cx, foot, 3.2f, img::rgb(50, 50, 54));
    segment(cv, cx, cy, cx, foot, 1.5f, img::rgb(225, 225, 228));
    disc(cv, cx, foot, 2.2f, img::rgb(225, 225, 228));
    const std::string name = *sw.name2 ? std::string(sw.name) + " " + sw.name2 : std::string(sw.name);
    centred(cv, fonts.tiny, 7, name, cx, cy + kSwitchNameY, marking_white());
    centred(cv, fonts.tiny, 7, "ON", cx, cy + kSwitchOnY, lf_name());
    centred(cv, fonts.tiny, 7, "OFF", cx, cy - 21.5f, lf_name());
}

// The parking brake: the routine draws its 44 x 10 "set" picture over the
// slot only while the brake is set, so the face shows the handle released
// there, grey, with the name above.
void lf_park_brake(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, lf_plate());
    box(cv, cx, cy, 22.0f, 5.0f, 2.0f, img::rgb(150, 150, 156));
    box(cv, cx, cy, 21.0f, 4.0f, 1.5f, img::rgb(96, 96, 102));
    centred(cv, fonts.tiny, 7, "OFF", cx, cy, img::rgb(225, 225, 228));
    centred(cv, fonts.tiny, 7, "PARK BRAKE", cx, cy + 16.0f, marking_white());
}

// The rudder and aileron trim wheels: the routine draws its 60 x 10 wheel
// 2 texels above the slot and trims left for a click from 25 to 5 texels
// left of the slot, right for one from 5 to 25 right of it (10 above and
// below); the face is the wheel's well with "L" and "R" over the two
// halves and the trim's name below.
void lf_trim_wheel(Canvas& cv, Fonts& fonts, const char* name)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, lf_plate());
    box(cv, cx, cy + 2.0f, 31.0f, 7.0f, 2, img::rgb(6, 6, 6));
    for (float side : {-1.0f, 1.0f}) {
        const float x = cx + 15.0f * side, y = cy + 16.0f;
        centred(cv, fonts.small, 9, side < 0 ? "L" : "R", x, y, marking_white());
        polygon(cv, {x + 9.0f * side, y + 3.0f, x + 13.0f * side, y, x + 9.0f * side, y - 3.0f}, marking_white());
    }
    centred(cv, fonts.tiny, 7, name, cx, cy - 15.5f, lf_name());
}

// The autopilot's engage buttons: the routine draws the lit button 15
// texels either side of the slot, from 12 below to 13 above it, so the
// face shows the button's body there and its name above, clear of it.
constexpr float kApButtonHalfW = 15.0f, kApButtonBottom = -12.0f, kApButtonTop = 13.0f;

void lf_ap_button(Canvas& cv, Fonts& fonts, int code)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    lf_plate_of(cv);
    const float mid = 0.5f * (kApButtonTop + kApButtonBottom), half_h = 0.5f * (kApButtonTop - kApButtonBottom);
    box(cv, cx, cy + mid, kApButtonHalfW, half_h, 1.5f, img::rgb(60, 60, 66));
    box(cv, cx, cy + mid, kApButtonHalfW - 1.5f, half_h - 1.5f, 1.0f, img::rgb(46, 46, 50));
    centred(cv, fonts.small, 9, pilot_name(code), cx, cy + kApButtonTop + 4.5f, marking_white());
}

// The mode annunciators: the routine lights a lamp 15 texels either side
// of the slot and 4 above and below it; the name stands above the lamp.
void lf_ap_lamp(Canvas& cv, Fonts& fonts, int code)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    lf_plate_of(cv);
    box(cv, cx, cy, 15.0f, 4.0f, 1.0f, img::rgb(6, 6, 6));
    centred(cv, fonts.tiny, 7, pilot_name(code), cx, cy + 11.0f, marking_white());
}

// The engines' digital read-outs: the routine prints its label from 24
// texels left of the slot and the number after it, 4 below to 7 above the
// slot; the face is a window round them with the name above.
void lf_mini_readout(Canvas& cv, Fonts& fonts, int code)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    lf_plate_of(cv);
    box(cv, cx, cy + 1.0f, 27.0f, 8.0f, 1.5f, img::rgb(6, 6, 6));
    centred(cv, fonts.small, 9, pilot_name(code), cx, cy + 14.0f, marking_white());
}

// The volt and starter buttons: held within `half` texels of the slot
// they show the volts on the ammeter or turn the starter, and their
// routines draw nothing; the face is the button.
void lf_push_button(Canvas& cv, Fonts& fonts, int code, float half)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    lf_plate_of(cv);
    box(cv, cx, cy, half, half, 1.5f, img::rgb(96, 96, 102));
    box(cv, cx, cy, half - 1.5f, half - 1.5f, 1.0f, img::rgb(60, 60, 66));
    centred(cv, fonts.small, 9, pilot_name(code), cx, cy + 20.0f, marking_white());
}

// An ECAM page key: the routine lights its 30 x 22 piece over the slot
// while its page is shown; the face is the key's dark well with the page's
// name above it, so that a key whose page is not shown, and one lit, still
// says which page it calls.
void lf_page_button(Canvas& cv, Fonts& fonts, int code)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    lf_plate_of(cv);
    box(cv, cx, cy, 15.5f, 11.5f, 1.5f, img::rgb(96, 96, 102));
    box(cv, cx, cy, 14.0f, 10.0f, 1.0f, img::rgb(30, 30, 34));
    centred(cv, fonts.small, 9, pilot_name(code), cx, cy + 16.5f, marking_white());
}

// The ignition key: the routine turns its 16 x 16 key over the slot 30
// degrees a position, from OFF straight up through R, L and BOTH to START;
// the face names each position beyond the key's reach, the name below.
void lf_ignition_key(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    lf_plate_of(cv);
    disc(cv, cx, cy, 10.0f, img::rgb(8, 8, 10));
    const char* const words[] = {"OFF", "R", "L", "BOTH", "START"};
    for (int k = 0; k < 5; ++k) {
        float x, y;
        polar(cx, cy, 30.0f * static_cast<float>(k), 20.5f, &x, &y);
        centred(cv, fonts.tiny, 7, words[k], x, y, lf_name());
    }
    centred(cv, fonts.small, 9, pilot_name(34), cx, cy - 22.0f, marking_white());
}

// The weapon's view: the routine's picture fills 62 texels either side of
// the slot from 42 below to 52 above it, and the weapon is steered by
// dragging on a spot 62 below the slot (15 each way); the face is the
// screen, the spot's ring and the name above.
void lf_weapon_view(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    lf_plate_of(cv);
    box(cv, cx, cy + 5.0f, 63.5f, 48.5f, 1.5f, img::rgb(70, 70, 76));
    box(cv, cx, cy + 5.0f, 62.0f, 47.0f, 1.0f, img::rgb(6, 6, 6));
    disc(cv, cx, cy - 62.0f, 13.0f, img::rgb(96, 96, 102));
    disc(cv, cx, cy - 62.0f, 11.5f, img::rgb(6, 6, 6));
    segment(cv, cx - 8.0f, cy - 62.0f, cx + 8.0f, cy - 62.0f, 0.7f, lf_name());
    segment(cv, cx, cy - 70.0f, cx, cy - 54.0f, 0.7f, lf_name());
    centred(cv, fonts.small, 9, "WEAPON VIEW", cx, cy + 63.0f, marking_white());
}

// The tall moving map: the routine draws its map into the window 95
// texels either side of the slot, 115 below and above it (the compass
// card cut at its edges), and its track read-out just above the window;
// the face's screen is that window, so the map fills it to its edge.
void lf_map_screen(Canvas& cv)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    lf_plate_of(cv);
    box(cv, cx, cy, 96.5f, 116.5f, 1.5f, img::rgb(70, 70, 76));
    box(cv, cx, cy, 95.0f, 115.0f, 1.0f, img::rgb(6, 6, 6));
    box(cv, cx + 1.0f, cy + 124.0f, 14.0f, 7.0f, 1.0f, img::rgb(6, 6, 6));
}

// The gear lamps: the routine lights its 8 x 8 lamp over the slot; the
// face is the lamp's dark window and, above it, the leg it tells of (the
// nose lamp's code and the main legs' code, one lamp a leg).
void lf_gear_lamp(Canvas& cv, Fonts& fonts, const char* leg)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    lf_plate_of(cv);
    box(cv, cx, cy, 5.5f, 5.5f, 1.0f, img::rgb(6, 6, 6));
    centred(cv, fonts.tiny, 7, leg, cx, cy + 11.0f, marking_white());
}

// The box between the two levers of a kind, which moves both: a grip as
// wide as a lever's knob over the levers' common travel (10 texels past
// either end of it), "BOTH" on it, and the engines' numbers at the top
// beside the lever each names (engine 1's lever on the left).
void lf_both_levers(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    lf_plate_of(cv);
    const float top = kVernierTop + 10.0f, bottom = kVernierBottom - 10.0f;
    box(cv, cx, cy + 0.5f * (top + bottom), 13.5f, 0.5f * (top - bottom), 1.5f, img::rgb(70, 70, 76));
    box(cv, cx, cy + 0.5f * (top + bottom), 12.0f, 0.5f * (top - bottom) - 1.5f, 1.0f, img::rgb(46, 46, 50));
    centred(cv, fonts.tiny, 7, "BOTH", cx, cy + 0.5f * (top + bottom), lf_name());
    const float y_name = cv.h() - 9.0f;
    centred(cv, fonts.small, 9, "1", cx - 11.0f, y_name, marking_white());
    centred(cv, fonts.small, 9, "2", cx + 11.0f, y_name, marking_white());
    polygon(cv, {cx - 4.0f, y_name + 3.0f, cx - 7.0f, y_name, cx - 4.0f, y_name - 3.0f}, marking_white());
    polygon(cv, {cx + 4.0f, y_name + 3.0f, cx + 7.0f, y_name, cx + 4.0f, y_name - 3.0f}, marking_white());
}

// The elevator trim indicator: the routine's marker stands 7 texels right
// of the slot and moves 25 texels down at full nose-up trim and 25 up at
// full nose-down; a scale over that travel, its ends named, the name below.
void lf_elev_trim_ind(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    lf_plate_of(cv);
    box(cv, cx + 7.0f, cy, 4.0f, 28.0f, 1.0f, img::rgb(6, 6, 6));
    for (int k = -2; k <= 2; ++k) {
        const float y = cy + 12.5f * static_cast<float>(k);
        segment(cv, cx - 2.0f, y, cx + 2.5f, y, k == 0 ? 0.9f : 0.6f, marking_white());
    }
    centred(cv, fonts.tiny, 7, "DN", cx - 9.0f, cy + 25.0f, lf_name());
    centred(cv, fonts.tiny, 7, "UP", cx - 9.0f, cy - 25.0f, lf_name());
    centred(cv, fonts.tiny, 7, "TRIM", cx, cy + 37.0f, marking_white());
}

// The chronometer: the routine prints the date (month, day) from 12
// texels left of the slot 36 above it and the time (hours, minutes) 48
// below, clear of the hands' 31-texel reach; a window round each row, the
// hours' ticks inside the hands' reach and the name at the top.
void lf_chrono(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    lf_plate_of(cv);
    disc(cv, cx, cy, 33.0f, face_black());
    for (int k = 0; k < 12; ++k)
        tick(cv, cx, cy, 30.0f * static_cast<float>(k), k % 3 == 0 ? 26.0f : 28.5f, 32.0f, k % 3 == 0 ? 1.0f : 0.6f,
             marking_white());
    for (float y : {36.0f, -48.0f})
        box(cv, cx + 1.0f, cy + y - kCellDrop + 0.5f * kCellH, 14.5f, 0.5f * kCellH + 1.5f, 1.0f,
            img::rgb(6, 6, 6));
    centred(cv, fonts.tiny, 7, "CHRONO", cx, cy + 51.0f, marking_white());
}

}  // namespace

LegacySpeeds legacy_speeds{};

bool read_legacy_speeds(const std::string& acd)
{
    FILE* f = std::fopen(acd.c_str(), "r");
    if (!f) {
        std::fprintf(stderr, "make_instruments: cannot read %s\n", acd.c_str());
        return false;
    }
    struct Key {
        const char* name;
        float* to;
        bool seen;
    } keys[] = {{"Vso_kts", &legacy_speeds.vso, false},
                {"Vs_kts", &legacy_speeds.vs, false},
                {"Vfe_kts", &legacy_speeds.vfe, false},
                {"Vno_kts", &legacy_speeds.vno, false},
                {"Vne_kts", &legacy_speeds.vne, false},
                {"max_EGT", &legacy_speeds.max_egt, false}};
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        char key[64];
        float v;
        if (std::sscanf(line, "%63s %f", key, &v) != 2) continue;
        for (Key& k : keys)
            if (std::strcmp(key, k.name) == 0 && std::isfinite(v) && v > 0.0f) *k.to = v, k.seen = true;
    }
    std::fclose(f);
    for (const Key& k : keys)
        if (!k.seen) {
            std::fprintf(stderr, "make_instruments: %s holds no %s\n", acd.c_str(), k.name);
            return false;
        }
    return true;
}

// The faces and their sizes; the panel lays each slot out by its face.
bool write_legacy_faces(const std::string& out, Fonts& fonts)
{
    struct Own {
        int code, w, h;
        void (*draw)(Canvas&, Fonts&);
    };
    static const Own own[] = {
        {338, 80, 80, lf_suction},
        {329, 96, 96, lf_gmeter},
        {330, 40, 144, lf_gmeter_linear},
        {89, 48, 136, lf_aoa_tape},
        {231, 160, 80, lf_navcomadf},
        {19, 48, 56, lf_park_brake},
        {322, 96, 96, lf_rotor_tach},
        {334, 120, 120, lf_radalt},
        {332, 112, 128, lf_stormscope},
        {211, 160, 56, lf_audio},
        {351, 48, 40, lf_thermo},
        {418, 64, 64, lf_cabin_alt},
        {192, 144, 40, lf_map_options},
    };
    for (const Own& o : own) {
        Canvas cv(o.w, o.h);
        o.draw(cv, fonts);
        if (!lf_save(out, o.code, cv)) return false;
    }
    for (const HeadFace& f : kHeads) {
        Canvas cv(f.w, f.h);
        lf_head(cv, fonts, f);
        if (!lf_save(out, f.code, cv)) return false;
    }
    const std::string egt_half = lf_int(0.5f * legacy_speeds.max_egt), egt_top = lf_int(legacy_speeds.max_egt);
    const struct {
        int code;
        const char* marks[3];
        const char* name;
    } squares[] = {{412, {"0", "50", "100"}, "BATT %"},
                   {347, {"E", "1/2", "F"}, "FUEL"},
                   {324, {"0", egt_half.c_str(), egt_top.c_str()}, "EGT"}};
    for (const auto& q : squares) {
        Canvas cv(72, 52);
        lf_square(cv, fonts, q.marks, q.name);
        if (!lf_save(out, q.code, cv)) return false;
    }
    {
        Canvas cv(48, 88);
        lf_twin_fuel(cv, fonts);
        if (!lf_save(out, 349, cv)) return false;
    }
    for (const LeverWords& l : kVerniers) {
        Canvas cv(32, 128);
        lf_vernier(cv, fonts, l);
        if (!lf_save(out, l.code, cv)) return false;
    }
    const struct {
        int code;
        const char* leg;
    } lamps[] = {{22, "NOSE"}, {23, "MAIN"}};
    for (const auto& l : lamps) {
        Canvas cv(48, 32);
        lf_gear_lamp(cv, fonts, l.leg);
        if (!lf_save(out, l.code, cv)) return false;
    }
    for (const Instrument& in : table()) {
        if (in.code != 240) continue;
        Canvas cv(in.w, in.h);
        draw_legacy_xpndr_face(cv, fonts, in.code);
        if (!lf_save(out, in.code, cv)) return false;
    }
    {
        Canvas both(32, 128), trim(32, 80), chrono(112, 112);
        lf_both_levers(both, fonts);
        lf_elev_trim_ind(trim, fonts);
        lf_chrono(chrono, fonts);
        if (!lf_save(out, 157, both) || !lf_save(out, 67, trim) || !lf_save(out, 342, chrono)) return false;
    }
    const struct {
        int code;
        const char* name;
    } wheels[] = {{68, "RUDDER TRIM"}, {70, "AILERON TRIM"}};
    for (const auto& wh : wheels) {
        Canvas cv(64, 48);
        lf_trim_wheel(cv, fonts, wh.name);
        if (!lf_save(out, wh.code, cv)) return false;
    }
    // the switches keep the bundled faces' sizes, so the panels' layouts hold
    for (const SwitchWords& sw : kSwitches) {
        int w = 48, h = 56;
        for (const Instrument& in : table())
            if (in.code == sw.code) w = in.w, h = in.h;
        Canvas cv(w, h);
        lf_switch(cv, fonts, sw);
        if (!lf_save(out, sw.code, cv)) return false;
    }
    // the autopilot: its buttons and lamps sized to what the routine lights,
    // so each group sits close together; the target read-outs narrowed to
    // the routine's window and knob
    for (int code : {245, 251, 254, 257, 260}) {
        Canvas cv(40, 44);
        lf_ap_button(cv, fonts, code);
        if (!lf_save(out, code, cv)) return false;
    }
    for (int code : {273, 275, 276, 277, 278}) {
        Canvas cv(40, 40);
        lf_ap_lamp(cv, fonts, code);
        if (!lf_save(out, code, cv)) return false;
    }
    for (const Instrument& in : table()) {
        if (in.code != 292 && in.code != 293) continue;
        Instrument narrow = in;
        narrow.w = 76;
        Canvas cv(narrow.w, narrow.h);
        if (!draw_face_only(cv, fonts, narrow) || !lf_save(out, in.code, cv)) return false;
    }
    {
        Canvas cv(264, 272);
        lf_map_screen(cv);
        if (!lf_save(out, 185, cv)) return false;
    }
    for (int code = 206; code <= 210; code++) {
        Canvas cv(48, 44);
        lf_page_button(cv, fonts, code);
        if (!lf_save(out, code, cv)) return false;
    }
    for (int code : {404, 465}) {
        Canvas cv(64, 40);
        lf_mini_readout(cv, fonts, code);
        if (!lf_save(out, code, cv)) return false;
    }
    {
        Canvas volts(48, 56), starter(48, 56), key(60, 56), view(136, 156);
        lf_push_button(volts, fonts, 413, 12.0f);
        lf_push_button(starter, fonts, 36, 10.0f);
        lf_ignition_key(key, fonts);
        lf_weapon_view(view, fonts);
        if (!lf_save(out, 413, volts) || !lf_save(out, 36, starter) || !lf_save(out, 34, key) ||
            !lf_save(out, 435, view))
            return false;
    }
    // codes whose routine draws past the bundled face: the plate's size
    static const int padded[][3] = {
        {58, 56, 128},
        {74, 136, 136},
        {90, 176, 168},
        {109, 136, 144},
        {188, 240, 304},
        {191, 240, 328},
        {477, 200, 200},
    };
    for (const auto& p : padded) {
        Canvas cv(p[1], p[2]);
        if (!lf_padded(cv, fonts, p[0]) || !lf_save(out, p[0], cv)) return false;
    }
    return true;
}

}  // namespace ins
