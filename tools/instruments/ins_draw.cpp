// Drawing of the instrument faces and their overlay layers. Faces are
// painted into the panel picture at load; the layers are the moving parts.
// Angles are degrees clockwise from 12 o'clock; positions are texels from
// the picture's centre, y up.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "../images/img_files.h"
#include "ins_local.h"
#include "platform/hl_types.h"

namespace ins {

using img::Canvas;
using img::Rect;
using img::Rgba;

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

// ---- shapes and type ----------------------------------------------------------

Rect whole(const Canvas& cv) { return Rect{0, 0, cv.w(), cv.h()}; }


// The point at radius r and clock angle a from (cx, cy).
void polar(float cx, float cy, float a, float r, float* x, float* y)
{
    *x = cx + r * std::sin(a * kPi / 180.0f);
    *y = cy + r * std::cos(a * kPi / 180.0f);
}

void tick(Canvas& cv, float cx, float cy, float a, float r1, float r2, float hw, const Rgba& c)
{
    float x1, y1, x2, y2;
    polar(cx, cy, a, r1, &x1, &y1);
    polar(cx, cy, a, r2, &x2, &y2);
    img::draw(
        cv, whole(cv), [=](float x, float y) { return img::sd_segment(x, y, x1, y1, x2, y2, hw); }, c);
}

void disc(Canvas& cv, float cx, float cy, float r, const Rgba& c)
{
    img::draw(
        cv, whole(cv), [=](float x, float y) { return img::sd_circle(x, y, cx, cy, r); }, c);
}

void ring(Canvas& cv, float cx, float cy, float r, float hw, const Rgba& c)
{
    img::draw(
        cv, whole(cv), [=](float x, float y) { return img::sd_ring(x, y, cx, cy, r, hw); }, c);
}

void box(Canvas& cv, float cx, float cy, float hw, float hh, float radius, const Rgba& c)
{
    img::draw(
        cv, whole(cv), [=](float x, float y) { return img::sd_box(x, y, cx, cy, hw, hh, radius); }, c);
}

void segment(Canvas& cv, float ax, float ay, float bx, float by, float hw, const Rgba& c)
{
    img::draw(
        cv, whole(cv), [=](float x, float y) { return img::sd_segment(x, y, ax, ay, bx, by, hw); }, c);
}

void polygon(Canvas& cv, const std::vector<float>& xy, const Rgba& c)
{
    img::draw(
        cv, whole(cv), [&](float x, float y) { return img::sd_polygon(x, y, xy); }, c);
}

// Text centred on (x, y) (canvas texels); the cap height is about 0.73 em.
void centred(Canvas& cv, img::Font& f, int ppem, const std::string& s, float x, float y, const Rgba& c)
{
    const float w = f.measure(s);
    f.text(cv, s, std::round(x - 0.5f * w), std::round(y - 0.365f * ppem), c);
}

// The round face: bezel ring and black dial.
void round_face(Canvas& cv)
{
    const float c = 0.5f * cv.w(), r = 0.5f * std::min(cv.w(), cv.h());
    disc(cv, c, 0.5f * cv.h(), r - 0.5f, img::rgb(58, 58, 62));
    ring(cv, c, 0.5f * cv.h(), r - 2.5f, 0.8f, img::rgb(96, 96, 102));
    disc(cv, c, 0.5f * cv.h(), r - 4.0f, face_black());
}

void knob(Canvas& cv, float x, float y, float r)
{
    disc(cv, x, y, r, img::rgb(40, 40, 44));
    for (int k = 0; k < 12; ++k) tick(cv, x, y, k * 30.0f, r - 2.5f, r - 0.5f, 0.6f, img::rgb(110, 110, 116));
    disc(cv, x, y, r * 0.45f, img::rgb(70, 70, 76));
}

namespace {

// The half extents of a numeral's box: the run's advance by the digits'
// height (0.73 em).
// A crowded scale sets its numerals condensed (`narrow`).
void numeral_size(Fonts& fonts, const std::string& s, float* hw, float* hh, bool narrow = false)
{
    *hw = 0.5f * (narrow ? fonts.cells : fonts.numerals).measure(s);
    *hh = 0.365f * (narrow ? 11 : 12);
}

// A numeral on a face, recorded with its box for the recognition check.
void numeral(Canvas& cv, Fonts& fonts, int code, const std::string& s, float x, float y, bool narrow = false)
{
    centred(cv, narrow ? fonts.cells : fonts.numerals, narrow ? 11 : 12, s, x, y, marking_white());
    float hw, hh;
    numeral_size(fonts, s, &hw, &hh, narrow);
    labels().push_back(Label{code, s, x - 0.5f * cv.w(), y - 0.5f * cv.h(), hw, hh});
}

// Scale numerals keep this many texels of bare face to the ticks and to
// print above or below them, so that no mark runs into a digit and each
// number reads apart. Side by side the boxes, which hold the glyphs' side
// bearings, keep kSideGap: the ink is then twice as far apart as the digits
// of one numeral.
constexpr float kNumeralGap = 2.5f, kSideGap = 1.0f;

// How far from the dial centre a box of half extents (hw, hh) sits on clock
// angle a when its outermost corner lies on radius r.
float radius_inside(float hw, float hh, float a, float r)
{
    const float b = hw * std::fabs(std::sin(a * kPi / 180.0f)) + hh * std::fabs(std::cos(a * kPi / 180.0f));
    return -b + std::sqrt(b * b + r * r - hw * hw - hh * hh);
}

// A box of print on a dial: centre and half extents, texels.
struct Placed {
    std::string text;
    float x, y, hw, hh;
};

bool apart(const Placed& a, const Placed& b)
{
    return std::fabs(a.x - b.x) >= a.hw + b.hw + kSideGap || std::fabs(a.y - b.y) >= a.hh + b.hh + kNumeralGap;
}

// Lays numeral `s` on clock angle a of the dial centred on (c, c), as far out
// as leaves kNumeralGap inside the ticks' inner ends at r_ticks; leaves it
// out when it would come closer than that to a numeral laid before.
void lay_numeral(Fonts& fonts, std::vector<Placed>& laid, const std::string& s, float c, float a, float r_ticks)
{
    Placed n{s, 0, 0, 0, 0};
    numeral_size(fonts, s, &n.hw, &n.hh);
    polar(c, c, a, radius_inside(n.hw, n.hh, a, r_ticks - kNumeralGap), &n.x, &n.y);
    for (const Placed& p : laid)
        if (!apart(n, p)) return;
    laid.push_back(n);
}

void print_numerals(Canvas& cv, Fonts& fonts, int code, const std::vector<Placed>& laid)
{
    for (const Placed& n : laid) numeral(cv, fonts, code, n.text, n.x, n.y);
}

// Prints a dial's title in small type on the dial centred on (c, c): at the
// spot nearest (c, c + 16) that keeps clear of the numerals, of `keep_clear`
// (windows) and of the needle's hub; where every spot runs into a numeral,
// at the one that runs into the fewest, which are left out.
void dial_title(Canvas& cv, Fonts& fonts, const std::string& s, float c, std::vector<Placed>& numerals,
                const std::vector<Placed>& keep_clear)
{
    const float hw = 0.5f * fonts.small.measure(s), hh = 0.365f * 9, hub = 6;
    Placed best{s, 0, 16, hw, hh};
    size_t best_hits = numerals.size() + 1;
    float best_off = 0;
    for (int y = -20; y <= 24; ++y)
        for (int x = -12; x <= 12; ++x) {
            const Placed t{s, static_cast<float>(x), static_cast<float>(y), hw, hh};
            if (std::fabs(t.y) - hh < hub) continue;
            bool clear = true;
            for (const Placed& k : keep_clear) clear = clear && apart(t, k);
            if (!clear) continue;
            size_t hits = 0;
            for (const Placed& n : numerals) hits += apart(t, Placed{n.text, n.x - c, n.y - c, n.hw, n.hh}) ? 0 : 1;
            const float off = std::fabs(t.x) + 0.5f * std::fabs(t.y - 16);
            if (hits < best_hits || (hits == best_hits && off < best_off)) best = t, best_hits = hits, best_off = off;
        }
    auto hit = [&](const Placed& n) { return !apart(best, Placed{n.text, n.x - c, n.y - c, n.hw, n.hh}); };
    numerals.erase(std::remove_if(numerals.begin(), numerals.end(), hit), numerals.end());
    centred(cv, fonts.small, 9, s, c + best.x, c + best.y, marking_white());
}

// The total-energy variometer: -800 ... 800 ft/min over -218 ... 38 degrees,
// the law its needle turns by, level at 9 o'clock; numerals in hundreds.
void face_vario(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    round_face(cv);
    const float c = 64;
    const Rgba w = marking_white();
    auto ang = [&](float v) { return -90.0f + 128.0f * v / in.hi; };
    for (float v = in.lo; v <= in.hi + 1; v += 100) {
        const bool major = std::fmod(std::fabs(v), 200.0f) < 1.0f;
        tick(cv, c, c, ang(v), major ? 48.f : 53.f, 58.f, major ? 1.1f : 0.7f, w);
    }
    std::vector<Placed> laid;
    for (float v = in.lo; v <= in.hi + 1; v += 200)
        lay_numeral(fonts, laid, std::to_string(static_cast<int>(std::fabs(v) / 100)), c, ang(v), 48 - 1.1f);
    print_numerals(cv, fonts, in.code, laid);
    centred(cv, fonts.small, 9, "UP", c - 14, c + 14, w);
    centred(cv, fonts.small, 9, "DN", c - 14, c - 14, w);
    centred(cv, fonts.small, 9, "TE", c + 16, c + 6, w);
    centred(cv, fonts.small, 9, "100 FPM", c + 16, c - 6, w);
}

// ---- placards ---------------------------------------------------------------

// The name each control carries, in the abbreviations a pilot knows: a top
// line and, where one line would not fit its face, a second one. Two
// controls never share a name; the styles of one control do.
struct PlacardText {
    int code;
    const char* top;
    const char* bottom;
};
const PlacardText kPlacardTexts[] = {
    {10, "HOOK", ""},
    {20, "GEAR", ""},
    {21, "GEAR", ""},
    {23, "GEAR", "DOWN"},
    {29, "BATT", ""},
    {30, "AVION", ""},
    {31, "GEN", ""},
    {33, "FUEL", "PUMP"},
    {47, "THR", ""},
    {48, "THR", ""},
    {49, "PROP", ""},
    {51, "MIX", ""},
    {56, "SPD", "BRK"},
    {60, "COLL", ""},
    {62, "FLAPS", ""},
    {63, "FLAPS", ""},
    {64, "FLAPS", ""},
    {66, "TRIM", ""},
    {67, "TRIM", ""},
    {73, "RTR", "TRIM"},
    {138, "MASTER", "WARN"},
    {244, "A/THR", ""},
    {247, "HDG", ""},
    {253, "NAV", ""},
    {256, "ALT", ""},
    {259, "VS", ""},
    {262, "APR", ""},
    {265, "BC", ""},
    {339, "STALL", ""},
    {342, "CHRONO", ""},
    {355, "MASTER", "CAUT"},
    {494, "SPD", "SEL"},
    {495, "HDG", "SEL"},
    {496, "ALT", "SEL"},
    {497, "VS", "SEL"},
    {290, "SPEED", ""},
    {291, "HEADING", ""},
    {292, "ALTITUDE", ""},
    {293, "V/S", ""},
    {334, "DH", ""},
};

const PlacardText* placard_text(int code)
{
    for (const PlacardText& p : kPlacardTexts)
        if (p.code == code) return &p;
    return nullptr;
}

// Prints one line of a placard centred on (x, y) of an area of aw x ah
// texels whose centre is (ax, ay), and records it.
void placard_line(Canvas& cv, Fonts& fonts, int code, const std::string& s, float x, float y, float ax, float ay,
                  float aw, float ah, const Rgba& c)
{
    centred(cv, fonts.small, 9, s, x, y, c);
    placards().push_back(Placard{code, s, x - ax, y - ay, 0.5f * fonts.small.measure(s), 0.365f * 9, aw, ah});
}

// A placard whose lines lie at y_top and y_bottom of a face or frame; false
// after a message when the control has no name.
bool placard(Canvas& cv, Fonts& fonts, int code, float x, float y_top, float y_bottom, float ax, float ay, float aw,
             float ah, const Rgba& c)
{
    const PlacardText* p = placard_text(code);
    if (!p) {
        std::fprintf(stderr, "make_instruments: control %d has no placard\n", code);
        return false;
    }
    placard_line(cv, fonts, code, p->top, x, y_top, ax, ay, aw, ah, c);
    if (*p->bottom) placard_line(cv, fonts, code, p->bottom, x, y_bottom, ax, ay, aw, ah, c);
    return true;
}

// The two lines of a lamp sit one above the other about its middle; one
// line sits on the middle.
bool lamp_placard(Canvas& cv, Fonts& fonts, int code, float cx, float cy, float fw, float fh, const Rgba& c)
{
    const PlacardText* p = placard_text(code);
    const float half = p && *p->bottom ? 5.0f : 0.0f;
    return placard(cv, fonts, code, cx, cy + half, cy - half, cx, cy, fw, fh, c);
}

// ---- dial faces ------------------------------------------------------------

void face_asi_preset(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    round_face(cv);
    const float c = 64;
    const Rgba w = marking_white();
    // The 200-knot dial serves only the legacy test aircraft. Its needle's
    // law runs on past 200 kt to its stop at 360 degrees: the ticks and the
    // numerals run as far.
    const bool own = in.code == 74;
    float top = in.code == 74 ? 200.f : in.code == 75 ? 300.f
                                    : in.code <= 77   ? 400.f
                                                      : 450.f;
    if (own)
        while (asi_to_ang(in.code, top + 10.0f) < 358.0f) top += 10.0f;
    const float first = in.code == 74 ? 40.f : 60.f;
    const float step = top <= 300 ? 20.f : 50.f;
    // Coloured arcs inside the ticks: flap range, normal range, caution range.
    // The legacy dial's arcs are that aircraft's own speeds, the white flap
    // range inside the green.
    const float vs = own ? legacy_speeds.vs : first, vno = own ? legacy_speeds.vno : top * 0.7f,
                vne = own ? legacy_speeds.vne : top * 0.85f;
    auto arc = [&](float v1, float v2, float r, float hw, const Rgba& col) {
        for (float v = v1; v <= v2; v += 0.25f) tick(cv, c, c, asi_to_ang(in.code, v), r - hw, r + hw, 0.9f, col);
    };
    if (own) arc(legacy_speeds.vso, legacy_speeds.vfe, 49.5f, 1.5f, marking_white());
    arc(vs, vno, 54, 2, img::rgb(40, 170, 60));
    arc(vno, vne, 54, 2, img::rgb(230, 200, 30));
    tick(cv, c, c, asi_to_ang(in.code, vne), 50, 58, 1.3f, img::rgb(220, 40, 30));
    for (float v = first; v <= top + 0.5f; v += 10) {
        const bool major = std::fmod(v, step) < 0.5f || v == first;
        tick(cv, c, c, asi_to_ang(in.code, v), major ? 47.f : 51.f, 58.f, major ? 1.1f : 0.7f, w);
    }
    // Numerals at the first mark and at whole steps above it, wherever they
    // leave room for each other, inside the major ticks (47 out, 2.2 wide).
    std::vector<float> marks{first};
    for (float v = std::ceil((first + 1) / step) * step; v <= top + 0.5f; v += step) marks.push_back(v);
    std::vector<Placed> laid;
    // The legacy routine prints its own unit label over x -10 ... 10, y 21 ...
    // 29: that dial has no title, its numerals are condensed to fit the
    // scale's crowded top, and one that would fall under the label moves
    // along the scale, a few degrees off its tick, to the nearest place
    // clear of it and of the others.
    const Placed label{"", c, c + 25.0f, 10.0f, 4.0f};
    for (float v : marks) {
        const float a = asi_to_ang(in.code, v);
        if (a > 352.0f) continue;
        const std::string s = std::to_string(static_cast<int>(v));
        if (!own) {
            if (a <= 345.0f) lay_numeral(fonts, laid, s, c, a, 47 - 1.1f);
            continue;
        }
        for (float d = 0.0f; d <= 8.0f; d += 1.0f) {
            bool placed = false;
            for (float side : {-1.0f, 1.0f}) {
                Placed n{s, 0, 0, 0, 0};
                numeral_size(fonts, s, &n.hw, &n.hh, true);
                const float at = a + side * d;
                polar(c, c, at, radius_inside(n.hw, n.hh, at, 47 - 1.1f - kNumeralGap), &n.x, &n.y);
                if (!apart(n, label) ||
                    !std::all_of(laid.begin(), laid.end(), [&](const Placed& p) { return apart(n, p); }))
                    continue;
                laid.push_back(n);
                placed = true;
                break;
            }
            if (placed) break;
        }
    }
    std::vector<Placed> window;
    if (in.code == 77 || in.code == 79) {
        window.push_back(Placed{"", 0, in.code == 77 ? -22.f : -20.f, 19, 9});
        box(cv, c, c + window[0].y, window[0].hw, window[0].hh, 1, img::rgb(6, 6, 6));
    }
    if (!own) dial_title(cv, fonts, "KNOTS", c, laid, window);
    for (const Placed& n : laid) numeral(cv, fonts, in.code, n.text, n.x, n.y, own);
}

// Adaptive dials: no printed scale, the run-time scale fills the ring.
void face_blank_ring(Canvas& cv, Fonts& fonts, const Instrument& in, const char* title)
{
    round_face(cv);
    const float c = 0.5f * cv.w();
    centred(cv, fonts.small, 9, title, c, c + 0.22f * cv.h(), marking_white());
    const int dy[] = {-22, -20, -20, -23, -21};
    if (in.code == 81 || in.code == 83 || in.code == 85)
        box(cv, c, c + dy[(in.code - 77) / 2], 19, 9, 1, img::rgb(6, 6, 6));
    disc(cv, c, c, 4, img::rgb(70, 70, 76));
}

void face_attitude(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    round_face(cv);
    (void)fonts;
    if (in.code == 90 || in.code == 460 || in.code == 448 || in.code == 524) knob(cv, 64, 12, 7);
}

void face_altimeter(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    round_face(cv);
    const float c = 64;
    const Rgba w = marking_white();
    for (int k = 0; k < 50; ++k) {
        const bool major = k % 5 == 0;
        tick(cv, c, c, k * 7.2f, major ? 48.f : 53.f, 58.f, major ? 1.1f : 0.7f, w);
    }
    std::vector<Placed> laid;
    for (int n = 0; n < 10; ++n) lay_numeral(fonts, laid, std::to_string(n), c, n * 36.0f, 48 - 1.1f);
    // The barometric counters of the digit altimeters sit low on either side
    // (their drums and masks up to 48 x 20 texels): a numeral they would cut
    // into is left out rather than shown in part.
    struct Window {
        int code;
        float x1, x2, y;
    };
    static const Window kBaroWindows[] = {{97, -18, 19, -21}, {98, -20, 20, -23}, {99, -20, 19, -25}, {526, -15, 12, -15}};
    for (const Window& win : kBaroWindows) {
        if (win.code != in.code) continue;
        for (float x : {win.x1, win.x2}) {
            const Placed cover{"", c + x, c + win.y, 24, 10};
            laid.erase(std::remove_if(laid.begin(), laid.end(), [&](const Placed& n) { return !apart(n, cover); }),
                       laid.end());
        }
    }
    print_numerals(cv, fonts, in.code, laid);
    // The windows are the drums' own (opaque) pictures under their masks,
    // drawn where the routine places them; the face prints none, so an
    // altimeter without setting windows shows none. The GA dial's two windows
    // on the centre line push the title up.
    const float title = in.code == 94 ? 8.0f : 0.0f;
    centred(cv, fonts.small, 9, "ALT", c, c + 20 + title, w);
    centred(cv, fonts.small, 9, "100 FT", c, c + 11 + title, w);
}

// The vertical-speed law: clock angle of the needle.
float vsi_angle(const Instrument& in, float v)
{
    float m1 = 0, a1 = 0, m2 = 2000, a2 = 160, p = 1;
    if (in.code == 125 || in.code == 128) m2 = 5000;
    if (in.code == 123) m1 = 1000, a1 = 70, m2 = 3000, a2 = 150;
    if (in.code == 126 || in.code == 129 || in.code == 529) m1 = 1000, a1 = 60, m2 = 6000, a2 = 170, p = 0.65f;
    const float r = std::fabs(v);
    float mag = r < m1 ? r / m1 * a1 : a1 + (a2 - a1) * std::pow((r - m1) / (m2 - m1), p);
    mag = std::min(mag, a2);
    return (v < 0 ? -mag : mag) - 90.0f;
}

void face_vsi(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    if (in.code == 440) return face_blank_ring(cv, fonts, in, "VS");
    round_face(cv);
    const float c = 64, top = in.hi;
    const Rgba w = marking_white();
    const float minor = top <= 2000 ? 100.f : top <= 3000 ? 100.f
                                                          : 500.f;
    for (float v = -top; v <= top + 1; v += minor) {
        const bool major = std::fmod(std::fabs(v), minor * 5) < 1.0f;
        tick(cv, c, c, vsi_angle(in, v), major ? 48.f : 53.f, 58.f, major ? 1.1f : 0.7f, w);
    }
    std::vector<float> marks;
    if (top == 2000) marks = {0, 500, 1000, 1500, 2000};
    if (top == 3000) marks = {0, 500, 1000, 2000, 3000};
    if (top == 5000) marks = {0, 1000, 2000, 3000, 4000, 5000};
    if (top == 6000) marks = {0, 1000, 2000, 4000, 6000};
    const bool hundreds = top <= 3000;
    std::vector<Placed> laid;
    for (float v : marks) {
        for (float sgn : {1.0f, -1.0f}) {
            if (v == 0 && sgn < 0) continue;
            if (std::fabs(vsi_angle(in, sgn * v) + 90.0f) > 170.0f - 1) continue;  // the ends meet at 3 o'clock
            lay_numeral(fonts, laid, std::to_string(static_cast<int>(v / (hundreds ? 100 : 1000))), c,
                        vsi_angle(in, sgn * v), 48 - 1.1f);
        }
    }
    print_numerals(cv, fonts, in.code, laid);
    centred(cv, fonts.small, 9, "UP", c - 14, c + 14, w);
    centred(cv, fonts.small, 9, "DN", c - 14, c - 14, w);
    centred(cv, fonts.small, 9, hundreds ? "100 FPM" : "1000 FPM", c + 14, c, w);
    if (in.code >= 124 && in.code <= 126) knob(cv, c + 50, c - 53, 10);
}

void face_turn(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    round_face(cv);
    const float c = 64;
    const Rgba w = marking_white();
    // Ball tube: the arc of the ball's path (radius 60, lowest point 36 below the centre).
    const float r = 60, h = -36;
    img::draw(
        cv, whole(cv),
        [=](float x, float y) {
            const float d = img::sd_ring(x, y, c, c + h + r, r, 6.5f);
            return std::max(d, std::fabs(x - c) - 26.0f);
        },
        img::rgb(212, 210, 196));
    segment(cv, c - 7, c + h - 8, c - 7, c + h + 8, 0.6f, img::rgb(20, 20, 20));
    segment(cv, c + 7, c + h - 8, c + 7, c + h + 8, 0.6f, img::rgb(20, 20, 20));
    if (in.code == 101) {
        for (float a : {90.f, 105.f, 255.f, 270.f}) tick(cv, c, c, a, 46, 57, 1.3f, w);
        centred(cv, fonts.numerals, 12, "L", c - 40, c - 28, w);
        centred(cv, fonts.numerals, 12, "R", c + 40, c - 28, w);
        centred(cv, fonts.small, 9, "2 MIN", c, c - 16, w);
    } else {
        for (float a : {0.f, -24.f, 24.f}) tick(cv, c, c, a, 46, 57, 1.3f, w);
        centred(cv, fonts.small, 9, "TURN", c, c + 16, w);
    }
}

void face_slip(Canvas& cv)
{
    box(cv, 48, 16, 47.5f, 15.5f, 4, img::rgb(58, 58, 62));
    img::draw(
        cv, whole(cv),
        [=](float x, float y) {
            const float d = img::sd_ring(x, y, 48, 8 + 200, 200, 7.0f);
            return std::max(d, std::fabs(x - 48) - 42.0f);
        },
        img::rgb(212, 210, 196));
}

// A card drawn over needles (a VOR's course card) is `open`: only its rim,
// ticks and numbers are opaque, the middle shows what lies beneath.
// A head-up display's card is open and green throughout.
void compass_rose(Canvas& cv, Fonts& fonts, float r_out, bool letters, bool open = false, bool hud = false)
{
    const float c = 0.5f * cv.w();
    const Rgba w = hud ? img::rgb(90, 255, 120) : marking_white();
    if (hud) {
        ring(cv, c, c, r_out - 0.5f, 0.6f, w);
    } else if (open) {
        ring(cv, c, c, r_out - 4.5f, 4.5f, face_black());
    } else {
        disc(cv, c, c, r_out, face_black());
    }
    for (int k = 0; k < 72; ++k) {
        const bool major = k % 2 == 0;
        tick(cv, c, c, k * 5.0f, r_out - (major ? 8.f : 5.f), r_out - 1, major ? 0.9f : 0.6f, w);
    }
    static const char* const names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int k = 0; k < 12; ++k) {
        float x, y;
        polar(c, c, k * 30.0f, r_out - 17, &x, &y);
        centred(cv, letters ? fonts.numerals : fonts.small, letters ? 12 : 9, names[k], x, y, w);
    }
}

void face_heading(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    round_face(cv);
    (void)fonts;
    if (in.code == 109) knob(cv, 64 - 49, 64 - 54, 9);
    if (in.code == 109 || in.code == 479) knob(cv, 64 + 49, 64 - 54, 9);
    if (in.face == Face::hsi || in.face == Face::vor || in.face == Face::adf) {
        knob(cv, 64 - 49, 64 - 54, 9);
        if (in.face == Face::hsi) knob(cv, 64 + 49, 64 - 54, 9);
    }
}

void face_compass(Canvas& cv)
{
    box(cv, 48, 24, 47.5f, 23.5f, 6, img::rgb(58, 58, 62));
    box(cv, 48, 24, 38, 16, 3, face_black());
}

// Plates: the name in the bands above and below the switch or knob that
// the overlay draws over the middle.
bool face_plate(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, img::rgb(34, 34, 38));
    if (cv.w() <= 24) {
        knob(cv, 12, 12, 11);
        return true;
    }
    if (in.face == Face::plate_lamp || in.face == Face::master_caution || in.face == Face::gear_light) return true;
    if (in.code == 342) {
        // the chronometer's windows: the time (or date) above the hub and the
        // timer below, each two cells, a colon and two cells from 11 left
        for (float y : {15.0f, -18.0f}) box(cv, cx + 2.0f, cy + y, 15.0f, 8.0f, 1.5f, img::rgb(6, 6, 6));
    }
    if (in.face == Face::gear_handle) {
        // the handle covers 30 above and below the middle: the words stand
        // in the bands outside it
        centred(cv, fonts.small, 9, "UP", cx, cv.h() - 13.0f, marking_white());
        centred(cv, fonts.small, 9, "DN", cx, 8.0f, marking_white());
        return placard(cv, fonts, in.code, cx, cv.h() - 5.0f, 0, cx, cy, cv.w(), cv.h(), marking_white());
    }
    return placard(cv, fonts, in.code, cx, cv.h() - 4.0f, 4.0f, cx, cy, cv.w(), cv.h(), marking_white());
}

// A target read-out: its name over a dark window that holds every cell the
// routine places (from 22 units left of the origin, where a negative rate's
// dash stands, to 18 right, a Mach number's last digit; from 5 below the
// origin to 8 above), and the knob 26 units right of the origin, clear of the
// window.
bool face_readout_knob(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, img::rgb(34, 34, 38));
    box(cv, cx - 3.0f, cy + 1.5f, 21.5f, 8.0f, 1.5f, img::rgb(6, 6, 6));
    knob(cv, cx + 26.0f, cy, 6.5f);
    return placard(cv, fonts, in.code, cx - 3.0f, cy + 15.0f, 0, cx, cy, cv.w(), cv.h(), marking_white());
}

// Handles: the name above the track and, on two lines, below it too.
bool face_handle(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    box(cv, 16, 64, 15.5f, 63.5f, 3, img::rgb(34, 34, 38));
    box(cv, 16, 64, 2.5f, 50, 2, img::rgb(6, 6, 6));
    for (int k = 0; k <= 4; ++k) segment(cv, 5, 64 - 48 + 24 * k, 10, 64 - 48 + 24 * k, 0.6f, marking_white());
    return placard(cv, fonts, in.code, 16, 122, 4.5f, 16, 64, cv.w(), cv.h(), marking_white());
}

bool face_trim(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    box(cv, 16, 48, 15.5f, 47.5f, 3, img::rgb(34, 34, 38));
    if (in.code != 66)
        for (int k = 0; k <= 4; ++k) segment(cv, 6, 48 - 32 + 16 * k, 12, 48 - 32 + 16 * k, 0.6f, marking_white());
    return placard(cv, fonts, in.code, 16, 90, 6, 16, 48, cv.w(), cv.h(), marking_white());
}

void face_flap(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    round_face(cv);
    const float c = 48;
    for (int k = 0; k <= 3; ++k) tick(cv, c, c, -60.0f + 40.0f * k, 32, 42, 1.1f, marking_white());
    float x, y;
    polar(c, c, -60, 24, &x, &y);
    numeral(cv, fonts, in.code, "0", x, y);
    polar(c, c, 60, 24, &x, &y);
    numeral(cv, fonts, in.code, "40", x, y);
    centred(cv, fonts.small, 9, "FLAPS", c, c - 16, marking_white());
}

void face_readout(Canvas& cv)
{
    box(cv, 0.5f * cv.w(), 0.5f * cv.h(), 0.5f * cv.w() - 0.5f, 0.5f * cv.h() - 0.5f, 2, img::rgb(34, 34, 38));
    box(cv, 0.5f * cv.w(), 0.5f * cv.h(), 0.5f * cv.w() - 3, 0.5f * cv.h() - 3, 1, img::rgb(6, 6, 6));
}

const char* engine_title(int code)
{
    switch (code) {
    case 80:
    case 81:
    case 82:
    case 83:
    case 84:
    case 85: return "KNOTS";
    case 86: return "MACH";
    case 295: return "N1 %";
    case 539: return "N2 %";
    case 538: return "EGT";
    case 299: return "FUEL FLOW";
    case 461: return "RPM";
    case 322: return "ROTOR";
    case 334: return "RAD ALT";
    case 348: return "FUEL";
    default: return "";
    }
}

// The round fuel gauge: empty to full over -135 ... 135 degrees, the law the
// panel turns its needle by, ticked in eighths with E, 1/2 and F.
void face_fuel_round(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    round_face(cv);
    const float c = 0.5f * cv.w();
    const Rgba w = marking_white();
    auto ang = [](float rat) { return -135.0f + 270.0f * rat; };
    for (int k = 0; k <= 8; ++k) {
        const bool major = k % 2 == 0;
        tick(cv, c, c, ang(k / 8.0f), major ? 35.f : 38.f, 42.f, major ? 1.1f : 0.7f, w);
    }
    // the empty end in red
    tick(cv, c, c, ang(0.0f), 35, 42, 1.3f, img::rgb(220, 40, 30));
    std::vector<Placed> laid;
    const std::pair<float, const char*> marks[] = {{0.0f, "E"}, {0.5f, "1/2"}, {1.0f, "F"}};
    for (const auto& [rat, text] : marks) lay_numeral(fonts, laid, text, c, ang(rat), 35 - 1.1f);
    dial_title(cv, fonts, engine_title(in.code), c, laid, {});
    print_numerals(cv, fonts, in.code, laid);
}

// Dials and read-outs: the faces that carry no control's name.
// The radar altimeter: 0 ft at 12 o'clock, 500 ft at 165 degrees, then 74
// degrees for each further 1500 ft, as its needle turns; numerals in
// hundreds. The decision-height lamp's window stands at the upper left, its
// knob at the lower right, on the rim beyond the ticks.
float radar_alt_angle(float h) { return h < 500 ? h * 165 / 500 : 165 + (h - 500) * 74 / 1500; }

void face_radar_alt(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    round_face(cv);
    const float c = 0.5f * cv.w();
    const Rgba w = marking_white();
    for (int h = 0; h <= 2500; h += h < 500 ? 50 : 250) {
        const bool major = h < 500 ? h % 100 == 0 : h % 500 == 0;
        tick(cv, c, c, radar_alt_angle(static_cast<float>(h)), major ? 46.f : 50.f, 55.f, major ? 1.1f : 0.7f, w);
    }
    std::vector<Placed> laid;
    for (int h : {0, 100, 200, 300, 400, 500, 1000, 1500, 2000, 2500})
        lay_numeral(fonts, laid, std::to_string(h / 100), c, radar_alt_angle(static_cast<float>(h)), 46 - 1.1f);
    box(cv, c - 41, c + 42, 9, 5, 1, img::rgb(6, 6, 6));
    knob(cv, c + 43, c - 47, 8);
    dial_title(cv, fonts, engine_title(in.code), c, laid, {});
    print_numerals(cv, fonts, in.code, laid);
    disc(cv, c, c, 4, img::rgb(70, 70, 76));
}

void draw_dial_face(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    switch (in.face) {
    case Face::asi_preset: return face_asi_preset(cv, fonts, in);
    case Face::fuel_round: return face_fuel_round(cv, fonts, in);
    case Face::asi_adaptive:
    case Face::mach:
    case Face::engine_round: return face_blank_ring(cv, fonts, in, engine_title(in.code));
    case Face::radar_alt: return face_radar_alt(cv, fonts, in);
    case Face::attitude: return face_attitude(cv, fonts, in);
    case Face::altimeter: return face_altimeter(cv, fonts, in);
    case Face::turn: return face_turn(cv, fonts, in);
    case Face::slip: return face_slip(cv);
    case Face::compass: return face_compass(cv);
    case Face::heading:
    case Face::hsi:
    case Face::vor:
    case Face::adf: return face_heading(cv, fonts, in);
    case Face::vsi: return face_vsi(cv, fonts, in);
    case Face::vario: return face_vario(cv, fonts, in);
    case Face::flap_round: return face_flap(cv, fonts, in);
    case Face::tail_number: return face_readout(cv);
    default: return;
    }
}

// The face of any instrument; false after a message when a control's name
// is missing.
bool draw_face(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    switch (in.face) {
    case Face::plate_switch:
    case Face::plate_lamp:
    case Face::master_caution:
    case Face::gear_handle:
    case Face::gear_light: return face_plate(cv, fonts, in);
    case Face::readout_knob: return face_readout_knob(cv, fonts, in);
    case Face::handle_track: return face_handle(cv, fonts, in);
    case Face::trim: return face_trim(cv, fonts, in);
    case Face::glass:
    case Face::hud:
    case Face::pfd:
    case Face::named_plate:
    case Face::named_dial:
    case Face::named_lever: return draw_glass_face(cv, fonts, in);
    default: draw_dial_face(cv, fonts, in); return true;
    }
}

// ---- overlay layers -----------------------------------------------------

// A needle in a frame whose centre is the pivot, pointing up.
void needle(Canvas& cv, float cx, float cy, float len, float hw, const Rgba& col, bool hub)
{
    polygon(cv, {cx - hw, cy, cx + hw, cy, cx + 0.35f * hw, cy + len - 2, cx, cy + len, cx - 0.35f * hw, cy + len - 2},
            col);
    segment(cv, cx, cy, cx, cy - 0.18f * len, hw * 0.8f, col);
    if (hub) {
        disc(cv, cx, cy, hw + 2.5f, img::rgb(30, 30, 32));
        disc(cv, cx, cy, hw + 0.5f, img::rgb(90, 90, 96));
    }
}

void layer_needles(Canvas& cv, const Instrument& in, const Layer& l)
{
    const int fw = l.w / l.frames;
    const Rgba w = marking_white();
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        const float reach = 0.5f * l.h - 4;
        if (l.h <= 16) {  // a ball or a pointer
            if (in.face == Face::slip) {
                disc(cv, cx, cy, 6.5f, img::rgb(8, 8, 8));
            } else {
                polygon(cv, {cx - 6, cy - 5, cx + 6, cy - 5, cx, cy + 5}, w);
            }
            continue;
        }
        if (in.face == Face::turn) {
            if (f == 1) {
                disc(cv, cx, cy, 6.5f, img::rgb(8, 8, 8));
            } else if (in.code == 101) {
                // Aircraft symbol drawn wings vertical: the routine turns it a quarter turn.
                segment(cv, cx, cy - 40, cx, cy + 40, 2.0f, w);
                segment(cv, cx, cy, cx - 14, cy, 1.5f, w);
                disc(cv, cx, cy, 5, w);
            } else {
                needle(cv, cx, cy, 40, 3, w, true);
            }
            continue;
        }
        if (in.face == Face::hsi) {
            // 0-1 course pointer (one double-width frame), 2 deviation bar, 3 TO,
            // 4 FROM, 5 heading bug, 6 NAV1 light, 7 NAV2 light, 8 glideslope
            // pointer (pointing right: the left one), 9 glideslope flag.
            const Rgba yel = img::rgb(240, 200, 40);
            switch (f) {
            case 0: needle(cv, cx + 0.5f * fw, cy, reach - 4, 3, yel, false); break;
            case 2: segment(cv, cx, cy - 26, cx, cy + 26, 2, yel); break;
            case 3: polygon(cv, {cx - 6, cy + 22, cx + 6, cy + 22, cx, cy + 32}, w); break;
            case 4: polygon(cv, {cx - 6, cy - 22, cx + 6, cy - 22, cx, cy - 32}, w); break;
            case 5: box(cv, cx, cy + reach - 3, 6, 3, 0, img::rgb(240, 120, 40)); break;
            case 6:
            case 7: disc(cv, cx, cy + 46, 4, img::rgb(60, 220, 90)); break;
            case 8: polygon(cv, {cx + 6, cy, cx - 6, cy + 6, cx - 6, cy - 6}, img::rgb(60, 220, 90)); break;
            case 9: box(cv, cx, cy, 6, 10, 1, img::rgb(220, 40, 30)); break;
            default: break;
            }
            continue;
        }
        if (in.face == Face::vor) {
            // 0 deviation bar, 1 glideslope bar (turned a quarter), 2 TO, 3 FROM,
            // 4 glideslope flag, 5 OFF flag; each centred where it is drawn.
            const Rgba red = img::rgb(220, 40, 30);
            switch (f) {
            case 0:
            case 1: segment(cv, cx, cy - 40, cx, cy + 40, 1.8f, w); break;
            case 2: polygon(cv, {cx - 7, cy - 4, cx + 7, cy - 4, cx, cy + 6}, w); break;
            case 3: polygon(cv, {cx - 7, cy + 4, cx + 7, cy + 4, cx, cy - 6}, w); break;
            case 4: box(cv, cx, cy, 6, 4, 1, red); break;
            case 5:
                box(cv, cx, cy, 8, 5, 1, red);
                segment(cv, cx - 6, cy - 3, cx + 6, cy + 3, 1, marking_white());
                break;
            default: break;
            }
            continue;
        }
        if (in.face == Face::adf) {  // 0 the first needle, 1 the second (hollow)
            if (f == 0) needle(cv, cx, cy, reach - 4, 2.5f, img::rgb(240, 200, 40), true);
            if (f == 1) {
                segment(cv, cx - 2.5f, cy - 30, cx - 2.5f, cy + reach - 10, 0.9f, w);
                segment(cv, cx + 2.5f, cy - 30, cx + 2.5f, cy + reach - 10, 0.9f, w);
                polygon(cv, {cx - 5, cy + reach - 10, cx + 5, cy + reach - 10, cx, cy + reach - 2}, w);
            }
            continue;
        }
        if (in.face == Face::heading) {  // heading bug at the rim
            polygon(cv, {cx - 6, cy + reach, cx + 6, cy + reach, cx + 6, cy + reach - 6, cx, cy + reach - 2, cx - 6, cy + reach - 6},
                    img::rgb(240, 120, 40));
            continue;
        }
        if (l.frames == 4) {  // altimeter: 0 hundreds, 1 thousands, 2 ten thousands, 3 reference
            const float len[] = {50, 34, 50, 50};
            const float hw[] = {2.5f, 4.0f, 1.2f, 1.5f};
            if (f == 3) {
                polygon(cv, {cx - 5, cy + 50, cx + 5, cy + 50, cx, cy + 42}, w);
            } else {
                needle(cv, cx, cy, len[f], hw[f], w, f == 0);
            }
            continue;
        }
        if (in.face == Face::radar_alt) {  // 0 the needle, 1 the decision-height bug at the rim
            if (f == 0) needle(cv, cx, cy, reach - 4, 2.5f, w, true);
            if (f == 1) polygon(cv, {cx - 5, cy + reach, cx + 5, cy + reach, cx, cy + reach - 7}, img::rgb(240, 170, 30));
            continue;
        }
        if (in.face == Face::vsi) {  // 0 needle, 1 fixed hub cap, 2 bug
            if (f == 0) needle(cv, cx, cy, reach - 2, 2.5f, w, false);
            if (f == 1) {
                disc(cv, cx, cy, 5.5f, img::rgb(30, 30, 32));
                disc(cv, cx, cy, 3, img::rgb(90, 90, 96));
            }
            if (f == 2) polygon(cv, {cx - 5, cy + reach, cx + 5, cy + reach, cx, cy + reach - 7}, img::rgb(240, 120, 40));
            continue;
        }
        // The chronometer's sweep hand: a pointer round the rim, from 34 out,
        // clear of the two read-out windows about the hub (the routine draws
        // it over them).
        if (in.code == 342 && f == 0) {
            segment(cv, cx, cy + 34, cx, cy + 44, 1.2f, w);
            polygon(cv, {cx - 3, cy + 44, cx + 3, cy + 44, cx, cy + 49}, w);
            continue;
        }
        // Dials: 0 the needle, 1 the maximum-speed needle, 2 a second needle.
        if (f == 0) needle(cv, cx, cy, reach - 2, 2.5f, w, true);
        if (f == 1) {
            for (int k = 0; k < 8; ++k)
                segment(cv, cx, cy + 8 + k * (reach - 10) / 8, cx, cy + 8 + (k + 1) * (reach - 10) / 8, 1.6f,
                        k % 2 ? w : img::rgb(220, 40, 30));
        }
        if (f == 2) needle(cv, cx, cy, reach - 12, 2.0f, img::rgb(200, 200, 200), false);
    }
}

void layer_card(Canvas& cv, Fonts& fonts)
{
    const Rgba sky = img::rgb(52, 120, 196), ground = img::rgb(132, 84, 44), w = marking_white();
    for (int t = 0; t < cv.h(); ++t)
        for (int s = 0; s < cv.w(); ++s) cv.at(s, t) = t >= kCardZero ? sky : ground;
    for (int t = 0; t < cv.h(); ++t)
        for (int s = 0; s < cv.w(); ++s) cv.at(s, t).a = 1;
    const float c = 0.5f * kCardW;
    // Lines run along the middle of the texel row of their pitch.
    segment(cv, 0, kCardZero + 0.5f, kCardW, kCardZero + 0.5f, 0.8f, w);
    for (int p = -85; p <= 85; p += 5) {
        if (p == 0) continue;
        const float y = kCardZero + kCardPixPerDeg * p + 0.5f, half = p % 10 == 0 ? 18.f : 9.f;
        segment(cv, c - half, y, c + half, y, 0.6f, w);
        if (p % 10 == 0) {
            const std::string n = std::to_string(std::abs(p));
            centred(cv, fonts.small, 9, n, c - half - 9, y, w);
            centred(cv, fonts.small, 9, n, c + half + 9, y, w);
        }
    }
}

// Composites `src` over `dst` centred at (cx, cy), turned `ang` degrees
// clockwise, each texel sampled bilinearly from the unturned picture.
void paste_turned(Canvas& dst, const Canvas& src, float cx, float cy, float ang)
{
    const float a = ang * static_cast<float>(M_PI / 180.0), c = std::cos(a), s = std::sin(a);
    const float hw = 0.5f * src.w(), hh = 0.5f * src.h(), reach = std::sqrt(hw * hw + hh * hh) + 1;
    auto texel = [&](int x, int y) {
        return (x < 0 || y < 0 || x >= src.w() || y >= src.h()) ? Rgba{} : src.at(x, y);
    };
    for (int t = std::max(0, static_cast<int>(cy - reach)); t < std::min(dst.h(), static_cast<int>(cy + reach) + 1); ++t)
        for (int u = std::max(0, static_cast<int>(cx - reach)); u < std::min(dst.w(), static_cast<int>(cx + reach) + 1);
             ++u) {
            // back from the turned place into the picture (a clockwise turn undone)
            const float dx = u + 0.5f - cx, dy = t + 0.5f - cy;
            const float sx = dx * c - dy * s + hw - 0.5f, sy = dx * s + dy * c + hh - 0.5f;
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const float fx = sx - x0, fy = sy - y0;
            Rgba m{};
            float wsum = 0;
            for (int k = 0; k < 4; ++k) {
                const Rgba p = texel(x0 + (k & 1), y0 + (k >> 1));
                const float w = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy) * p.a;
                m.r += p.r * w, m.g += p.g * w, m.b += p.b * w;
                wsum += w;
                m.a += ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy) * p.a;
            }
            if (m.a <= 0.0f || wsum <= 0.0f) continue;
            dst.blend(u, t, Rgba{m.r / wsum, m.g / wsum, m.b / wsum, 1.0f}, m.a);
        }
}

// The swinging OFF flag of the mechanical horizons. The routine draws frame
// 5 turned about the frame's centre, which it places half the clip box's
// half-height below the instrument's centre (27.5 texels for the 112-texel
// bezel, whose window has a radius of 50), by +45 degrees when the gyro has
// lost its drive and -45 when it runs. The plate lies so that the first
// turn brings it upright into the window's lower left and the second hides
// it wholly behind the bezel below the window.
constexpr float kFlagPivotY = -27.5f;                  // the pivot, from the instrument centre
constexpr float kFlagInX = -36.0f, kFlagInY = -10.0f;  // the plate shown, from the instrument centre
constexpr float kFlagW = 20.0f, kFlagH = 10.0f;

void off_flag(Canvas& cv, Fonts& fonts, float cx, float cy)
{
    Canvas plate(static_cast<int>(kFlagW) + 2, static_cast<int>(kFlagH) + 2);
    const float pc = 0.5f * plate.w(), pr = 0.5f * plate.h();
    box(plate, pc, pr, 0.5f * kFlagW, 0.5f * kFlagH, 1.5f, img::rgb(220, 40, 30));
    centred(plate, fonts.tiny, 7, "OFF", pc, pr, marking_white());
    // the plate's centre from the pivot when shown, taken back by the turn
    const float vx = kFlagInX, vy = kFlagInY - kFlagPivotY;
    const float k = std::sqrt(0.5f);
    paste_turned(cv, plate, cx + k * (vx - vy), cy + k * (vx + vy), -45.0f);
}

void layer_symbols(Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l)
{
    const int fw = l.w / l.frames;
    const Rgba yel = img::rgb(250, 200, 40), mag = img::rgb(220, 70, 200);
    const bool glass = in.face == Face::glass || in.code == 91 || in.code == 92 || in.code == 93;
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        switch (f) {
        case 0:  // aircraft symbol
            segment(cv, cx - 34, cy, cx - 12, cy, 2, yel);
            segment(cv, cx + 12, cy, cx + 34, cy, 2, yel);
            disc(cv, cx, cy, 3, yel);
            break;
        case 1:  // aircraft symbol of a single-cue director: a flat wedge
            polygon(cv, {cx, cy, cx - 34, cy - 12, cx - 26, cy - 12}, yel);
            polygon(cv, {cx, cy, cx + 34, cy - 12, cx + 26, cy - 12}, yel);
            break;
        case 2:  // single-cue command bars
            polygon(cv, {cx, cy + 2, cx - 40, cy - 12, cx - 40, cy - 8}, mag);
            polygon(cv, {cx, cy + 2, cx + 40, cy - 12, cx + 40, cy - 8}, mag);
            break;
        case 3: segment(cv, cx, cy - 40, cx, cy + 40, 1.5f, mag); break;  // roll bar
        case 4: segment(cv, cx - 40, cy, cx + 40, cy, 1.5f, mag); break;  // pitch bar
        case 5:
            if (glass) {  // the failure picture, drawn centred and upright
                box(cv, cx, cy, 14, 7, 1.5f, img::rgb(220, 40, 30));
                centred(cv, fonts.tiny, 7, "ATT", cx, cy, marking_white());
            } else {
                off_flag(cv, fonts, cx, cy);
            }
            break;
        case 6:  // the slip marker under the bank pointer, moved sideways by the slip
            box(cv, cx, cy + 44, 6, 2, 0.5f, marking_white());
            break;
        default: break;
        }
    }
}

void layer_roll_scale(Canvas& cv)
{
    const float c = 64;
    const Rgba w = marking_white();
    for (float a : {-60.f, -30.f, -20.f, -10.f, 10.f, 20.f, 30.f, 60.f})
        tick(cv, c, c, a, std::fabs(a) == 30 || std::fabs(a) == 60 ? 48.f : 51.f, 56.f, 1.0f, w);
    polygon(cv, {c - 5, c + 56, c + 5, c + 56, c, c + 49}, w);
}

void layer_bezel(Canvas& cv, const Instrument& in)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    const float r = 0.5f * std::min(cv.w(), cv.h());
    // Everything outside the window is bezel; the window shows what lies below.
    img::draw(
        cv, whole(cv), [=](float x, float y) { return -img::sd_circle(x, y, cx, cy, r - 6); },
        img::rgb(46, 46, 50));
    ring(cv, cx, cy, r - 6, 0.8f, img::rgb(90, 90, 96));
    if (in.face == Face::attitude) {
        polygon(cv, {cx - 4, cy + r - 6, cx + 4, cy + r - 6, cx, cy + r - 13}, img::rgb(250, 200, 40));
    }
    if (in.face == Face::heading || in.face == Face::hsi || in.face == Face::vor || in.face == Face::adf) {
        segment(cv, cx, cy + r - 7, cx, cy + r - 16, 1.3f, img::rgb(250, 140, 40));
        if (in.face != Face::vor) {
            segment(cv, cx, cy - 14, cx, cy + 14, 1.5f, marking_white());
            segment(cv, cx - 14, cy + 3, cx + 14, cy + 3, 1.5f, marking_white());
        }
    }
    if (in.face == Face::slip) {
        for (float dx : {-7.f, 7.f}) segment(cv, cx + dx, 1, cx + dx, cv.h() - 1, 0.6f, img::rgb(20, 20, 20));
    }
}

// The rows of a digit sheet whose leading-zero cell shows "0", one bit a
// row: the routine draws that cell for every zero above a number's first
// digit, the units too when the number is 0. A clock shows every place
// (08:05, a cleared timer 00:00); a speed or wind read-out its units place,
// so that a standstill reads 0 and not nothing (each place has its row).
unsigned zero_rows(const Instrument& in, const Layer& l)
{
    if (l.role == Role::zero_digits || in.code == 342) return ~0u;
    if (in.code == 175) return 1u << 0 | 1u << 2 | 1u << 5;
    if (in.code == 587) return 1u << 5;
    if (in.code == 588) return 1u << 0 | 1u << 2;
    if (in.code == 179) return 1u << 0;
    return 0u;
}

// A head-up display's cells are printed in its green, which its lit colour
// (a grey of the display's brightness) keeps green against the sky.
void layer_cells(Canvas& cv, Fonts& fonts, const Layer& l, bool hud = false, unsigned zeros = 0u)
{
    const Rgba w = hud ? img::rgb(90, 255, 120) : marking_white();
    if (l.role == Role::text) {
        static const char cells[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/`*";
        const int ch = l.h / l.rows, cw = l.w / 53;
        // The underscore (a cursor under a line of text) keeps off the
        // cell's bottom texel row: lines set a row closer than the cell is
        // high share that row with the top of the next line's capitals.
        for (int r = 0; r < l.rows; ++r)
            for (int k = 0; k < 53; ++k) {
                const int low = cells[k] == '_' ? 1 : 0;
                fonts.cells.cell_glyph(cv, static_cast<unsigned char>(cells[k]), cw * k, ch * r + low, cw, ch - low,
                                       2 - low, cw, cw - 1.0f, w);
            }
        return;
    }
    const int cw = l.w / 16, ch = l.h / l.rows;
    static const char cells[] = "0123456789._-:0'";
    if (cw <= 4) {
        // cells too narrow for an outline font: each glyph set texel by
        // texel, 3 x 5, one row above the cell's foot
        static const char* const glyphs[16] = {
            "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
            "111100111001111", "111100111101111", "111001001010010", "111101111101111", "111101111001001",
            "000000000000010", "000000000000111", "000000111000000", "000010000010000", "111101101101111",
            "010010000000000"};
        for (int r = 0; r < l.rows; ++r)
            for (int k = 0; k < 16; ++k) {
                if (k == 14 && !(zeros >> r & 1u)) continue;
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 3; ++col)
                        if (glyphs[k][3 * row + col] == '1') cv.at(cw * k + col, ch * r + 5 - row) = w;
            }
        return;
    }
    for (int r = 0; r < l.rows; ++r)
        for (int k = 0; k < 16; ++k) {
            // in place of a leading zero: blank, except in the rows that show it
            if (k == 14 && !(zeros >> r & 1u)) continue;
            // the ink keeps off the cell's top texel row: a slot drawn smaller
            // than its art filters the row below a cell into the cell's foot,
            // where the tops of the next row's digits read as an underscore
            fonts.cells.cell_glyph(cv, static_cast<unsigned char>(cells[k]), cw * k, ch * r, cw, ch - 1, 2, cw, cw - 1,
                                   w);
            // a colon in cells 6 wide stands between two numbers a cell and
            // 2 texels apart (the chronometer's "08:01"): one texel wide in
            // its third column, it keeps a clear texel to either number
            if (k == 13 && cw == 6)
                for (int t = ch * r; t < ch * (r + 1); ++t) cv.at(cw * k + 3, t) = img::rgb(0, 0, 0, 0.0f);
        }
}

// A head-up display's drum is its digits alone, in its green, on the clear glass.
void layer_drum(Canvas& cv, Fonts& fonts, const Layer& l, bool hud = false)
{
    for (int t = 0; t < cv.h() && !hud; ++t)
        for (int s = 0; s < cv.w(); ++s) cv.at(s, t) = img::rgb(10, 10, 10);
    const bool small = l.h == 14 * kBaroDrumCell;
    const int cw = small ? kBaroDrumCol : kDrumCol, ch = small ? kBaroDrumCell : kDrumCell;
    img::Font& font = small ? fonts.small : fonts.cells;
    const int cols = l.w / cw;
    // Cell k shows the digit k - 1 (mod 10): the strip runs from -1.5 to 12.5.
    for (int c = 0; c < cols; ++c)
        for (int k = 0; k < 14; ++k)
            font.cell_glyph(cv, static_cast<unsigned>('0' + (k + 9) % 10), c * cw, k * ch, cw, ch, 3, cw,
                            cw - 2, hud ? img::rgb(90, 255, 120) : marking_white());
}

void layer_masks(Canvas& cv, const Layer& l)
{
    const int fw = l.w / l.frames;
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        // A frame around the window and a shade at its top and bottom edges.
        img::draw(
            cv, whole(cv),
            [=](float x, float y) {
                return std::max(img::sd_box(x, y, cx, cy, 0.5f * fw - 0.5f, 0.5f * l.h - 0.5f, 1),
                                -img::sd_box(x, y, cx, cy, 0.5f * fw - 3, 0.5f * l.h - 3, 1));
            },
            img::rgb(50, 50, 54));
    }
}

bool layer_plates(Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l)
{
    const int fw = l.w / l.frames;
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        if (l.role == Role::lamps) {
            Rgba lit = in.face == Face::master_caution ? img::rgb(255, 60, 40) : img::rgb(90, 230, 110);
            if (in.face == Face::gear_light) lit = f == 1 ? img::rgb(255, 60, 40) : img::rgb(90, 230, 110);
            // frame 0 is the lamp dark, unless the lamp has only its lit frame
            const bool on = f > 0 || l.frames == 1;
            // the radar altimeter's decision-height lamp is amber
            const bool dh = in.face == Face::radar_alt;
            if (dh) lit = img::rgb(255, 170, 30);
            const Rgba base = on ? lit : img::rgb(40, 40, 40);
            box(cv, cx, cy, 0.5f * fw - 1, 0.5f * l.h - 1, 2, base);
            // every frame carries the name; it is recorded once
            const size_t recorded = placards().size();
            if (!lamp_placard(cv, fonts, in.code, cx, cy, static_cast<float>(fw), static_cast<float>(l.h),
                              on ? img::rgb(10, 10, 10) : img::rgb(200, 200, 200)))
                return false;
            if (f > 0) placards().resize(recorded);
        } else if (l.role == Role::switches) {
            // a toggle's first frame is the lever down (off); a gear handle's
            // is the handle up (the gear up), its others the handle down, and
            // its knob stops short of the UP and DN words of the tall faces
            const bool gear = ins_path[in.code].find("gear_handle") != std::string::npos;
            const float dir = (f == 0) == gear ? 1.f : -1.f;
            float reach = 0.5f * l.h - 6;
            if (in.face == Face::gear_handle) reach = std::min(reach, 25.0f);
            disc(cv, cx, cy, 5, img::rgb(120, 120, 126));
            segment(cv, cx, cy, cx, cy + dir * reach, 3, img::rgb(200, 200, 206));
            disc(cv, cx, cy + dir * reach, 4.5f, img::rgb(230, 230, 236));
        }
    }
    return true;
}

// Knob caps, or handles followed by their shafts (one shaft per handle shape).
void layer_knob(Canvas& cv, const Instrument& in, const Layer& l)
{
    const int fw = l.w / l.frames;
    const int handles = l.frames == 6 ? 3 : 1;
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        if (in.face == Face::handle_track) {
            if (f >= handles) {  // the shaft
                segment(cv, cx, 1, cx, l.h - 1, 2.5f, img::rgb(150, 150, 156));
                continue;
            }
            Rgba col = img::rgb(30, 30, 30);
            const std::string p = ins_path[in.code];
            if (p.find("mixture") != std::string::npos) col = img::rgb(200, 40, 30);
            if (p.find("prop") != std::string::npos) col = img::rgb(40, 80, 200);
            if (p.find("flap") != std::string::npos) col = img::rgb(220, 220, 220);
            // the handle shapes of a multi-engine quadrant: outer ones rounder
            box(cv, cx, cy, 0.5f * fw - 1, 0.5f * l.h - 1, f == 1 ? 3.f : 6.f, col);
            segment(cv, cx - 8, cy, cx + 8, cy, 0.6f, img::rgb(140, 140, 140));
        } else {
            // a ring of settings turns its pointer from 9 to 3 o'clock
            const float a = l.frames > 1 ? -90.0f + 180.0f * f / (l.frames - 1) : 0.0f;
            knob(cv, cx, cy, 0.5f * std::min(fw, l.h) - 1);
            tick(cv, cx, cy, a, 2, 0.5f * std::min(fw, l.h) - 3, 1, marking_white());
        }
    }
}

// A trim wheel seen edge-on: ribs across it that move a tenth of their
// pitch from one frame to the next.
void layer_wheel(Canvas& cv, const Layer& l)
{
    const int fw = l.w / l.frames;
    const float pitch = 8;
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        box(cv, cx, cy, 0.5f * fw - 2, 0.5f * l.h - 1, 3, img::rgb(44, 44, 48));
        for (float y = 3 + pitch * f / l.frames; y < l.h - 3; y += pitch)
            segment(cv, cx - 0.5f * fw + 4, y, cx + 0.5f * fw - 4, y, 0.9f, img::rgb(120, 120, 126));
    }
}

// The magnetic compass card as a tape: heading h at texel column
// W (412 - h) / 464, so the numbers fall to the right as on the real card.
void layer_compass_tape(Canvas& cv, Fonts& fonts)
{
    const float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
    box(cv, 0.5f * W, 0.5f * H, 0.5f * W, 0.5f * H, 0, face_black());
    static const char* const names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int h = -50; h <= 410; h += 5) {
        const float x = W * (kCompassLeftDeg - h) / kCompassSpanDeg;
        const bool major = h % 10 == 0;
        segment(cv, x, H - 1, x, H - (major ? 9.f : 5.f), major ? 0.9f : 0.6f, marking_white());
        if (h % 30 == 0) centred(cv, fonts.small, 9, names[((h % 360) + 360) % 360 / 30], x, 10, marking_white());
    }
}

bool save(const std::string& out, const std::string& rel, const Canvas& cv)
{
    const std::string path = out + "/" + rel;
    if (!img::make_dirs(path.substr(0, path.rfind('/'))) || !img::write_png(path, cv)) {
        std::fprintf(stderr, "make_instruments: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool draw_face_only(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    return draw_radio_or_indicator_face(cv, fonts, in) || draw_face(cv, fonts, in);
}

// Shared with the radio and indicator drawing.
void draw_compass_rose(Canvas& cv, Fonts& fonts, float r_out, bool letters)
{
    compass_rose(cv, fonts, r_out, letters);
}

bool draw_instrument(const std::string& out, const Instrument& in_face, Fonts& fonts)
{
    const std::string face_file = file_of(ins_path[in_face.code]);
    Canvas face(in_face.w, in_face.h);
    const bool drawn = draw_radio_or_indicator_face(face, fonts, in_face) || draw_face(face, fonts, in_face);
    if (!drawn || !save(out, face_file, face)) return false;
    static const char* const tails[4] = {"-1.png", "-2.png", "-3.png", "-4.png"};
    const Instrument in = layer_look(in_face);
    for (size_t k = 0; k < in.layers.size(); ++k) {
        const Layer& l = in.layers[k];
        if (l.role == Role::none) continue;
        Canvas cv(l.w, l.h);
        switch (l.role) {
        case Role::needles: layer_needles(cv, in, l); break;
        case Role::card: layer_card(cv, fonts); break;
        case Role::symbols: layer_symbols(cv, fonts, in, l); break;
        case Role::roll_scale: layer_roll_scale(cv); break;
        case Role::bezel: layer_bezel(cv, in); break;
        case Role::compass_card:
            if (in.face == Face::compass) {
                layer_compass_tape(cv, fonts);
            } else {
                compass_rose(cv, fonts, 0.5f * l.w - 1, in.face != Face::hsi, in.face == Face::vor || in.face == Face::glass,
                             in.face == Face::hud);
            }
            break;
        case Role::digits:
        case Role::text:
        case Role::scale_strip:
            layer_cells(cv, fonts, l.role == Role::scale_strip ? Layer{Role::digits, 1, l.w, l.h, l.rows} : l,
                        in.face == Face::hud, zero_rows(in, l));
            break;
        case Role::drum: layer_drum(cv, fonts, l, in.face == Face::hud); break;
        case Role::masks: layer_masks(cv, l); break;
        case Role::lamps:
        case Role::switches:
            if (!layer_plates(cv, fonts, in, l)) return false;
            break;
        case Role::knob: layer_knob(cv, in, l); break;
        case Role::wheel: layer_wheel(cv, l); break;
        case Role::zero_digits: layer_cells(cv, fonts, l, in.face == Face::hud, zero_rows(in, l)); break;
        case Role::ladder:
        case Role::glyphs:
        case Role::window:
        case Role::screen:
        case Role::atlas:
        case Role::atlas_strip:
        case Role::text_rows: draw_glass_layer(cv, fonts, in, l); break;
        case Role::none: break;
        default:
            if (!draw_radio_or_indicator_layer(cv, fonts, in_face, l, static_cast<int>(k) + 1)) return false;
            break;
        }
        if (!save(out, with_tail(face_file, tails[k]), cv)) return false;
    }
    return true;
}

// The words a pilot reads on the named faces of the codes the bundled and
// the legacy test panels carry; a face whose code has none prints no name
// (a picture's file name is no pilot's word).
constexpr std::pair<int, const char*> kPilotNames[] = {
    {5, "AUTO BRAKE"},
    {19, "PARK BRAKE"},
    {22, "GEAR LT"},
    {24, "HSI SRC"},
    {25, "HSI SRC"},
    {28, "MAP RANGE"},
    {34, "IGNITION"},
    {36, "START"},
    {37, "FD MODE"},
    {38, "FUEL TANK"},
    {39, "FLOOD"},
    {55, "COWL FLAPS"},
    {58, "SWEEP"},
    {72, "ROTOR TRIM"},
    {206, "ENG"},
    {207, "FUEL"},
    {208, "F/CTL"},
    {209, "HYD"},
    {210, "FAIL"},
    {245, "HDG"},
    {251, "NAV"},
    {254, "ALT"},
    {257, "VS"},
    {260, "APR"},
    {273, "HDG HOLD"},
    {275, "NAV HOLD"},
    {276, "ALT HOLD"},
    {277, "VS HOLD"},
    {278, "APR HOLD"},
    {294, "RPM"},
    {324, "EGT"},
    {340, "CLOCK"},
    {343, "TIMER"},
    {354, "HOBBS"},
    {360, "FUEL PRESS"},
    {367, "HYD PRESS"},
    {368, "TEST"},
    {369, "BRG PTR"},
    {377, "MKR MUTE"},
    {379, "HORN MUTE"},
    {380, "RCS LONG"},
    {386, "AUTO IGN"},
    {404, "PROP RPM"},
    {413, "VOLTS"},
    {429, "WPN SEL"},
    {438, "FIRE MODE"},
    {449, "WATER"},
    {465, "ENG RPM"},
    {476, "KTS MACH"},
};

const char* pilot_name(int code)
{
    for (const auto& [c, name] : kPilotNames)
        if (c == code) return name;
    return nullptr;
}

}  // namespace ins
