// The symbol strips of the glass and head-up displays, each frame drawn as
// the symbol its routine places there: the primary flight display's 32
// (bank marks, aircraft symbols, deviation scales and pointers, the
// vertical-speed needle and bugs, rose and arc marks, course, bearing and
// track pointers, heading bugs, read-out boxes, the soft-key highlight), the
// head-up display's 9 (boresight, flight-path markers, guidance cues, bank
// pointer, slip, stall marker, failure picture), the tapes' bugs and marks,
// the trend arrows, the deviation pointers, wind arrows, flap pointers, the
// maps' aircraft symbols and the orbiter's. The head-up ladder carries its
// pitch at both ends of every line of ten degrees.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ins_local.h"

namespace ins {

namespace {

using img::Canvas;
using img::Rgba;

const Rgba kGreen = img::rgb(90, 255, 120);
const Rgba kCyan = img::rgb(90, 230, 255);
const Rgba kMagenta = img::rgb(255, 110, 240);
const Rgba kAmber = img::rgb(255, 200, 80);
const Rgba kRed = img::rgb(255, 90, 80);

// Draws in a frame's own terms: (x, y) from the frame centre, y up, as the
// symbol stands on the screen once its routine has turned it. A frame its
// routine turns a quarter (by 90 degrees, clockwise) is drawn a quarter
// back, so that it stands as drawn here.
struct Pen {
    Canvas& cv;
    float cx, cy;
    bool quarter;

    void at(float x, float y, float* ax, float* ay) const
    {
        *ax = quarter ? cx - y : cx + x;
        *ay = quarter ? cy + x : cy + y;
    }
    void seg(float x1, float y1, float x2, float y2, float hw, const Rgba& c) const
    {
        float a, b, d, e;
        at(x1, y1, &a, &b);
        at(x2, y2, &d, &e);
        segment(cv, a, b, d, e, hw, c);
    }
    void poly(std::vector<float> xy, const Rgba& c) const
    {
        for (size_t k = 0; k + 1 < xy.size(); k += 2) at(xy[k], xy[k + 1], &xy[k], &xy[k + 1]);
        polygon(cv, xy, c);
    }
    void dot(float x, float y, float r, const Rgba& c) const
    {
        float a, b;
        at(x, y, &a, &b);
        disc(cv, a, b, r, c);
    }
    void circle(float x, float y, float r, float hw, const Rgba& c) const
    {
        float a, b;
        at(x, y, &a, &b);
        ring(cv, a, b, r, hw, c);
    }
    // The outline of a box hw x hh about (x, y), lines of half width lw.
    void outline(float x, float y, float hw, float hh, float lw, const Rgba& c) const
    {
        seg(x - hw, y - hh, x + hw, y - hh, lw, c);
        seg(x - hw, y + hh, x + hw, y + hh, lw, c);
        seg(x - hw, y - hh, x - hw, y + hh, lw, c);
        seg(x + hw, y - hh, x + hw, y + hh, lw, c);
    }
    void fill(float x, float y, float hw, float hh, const Rgba& c) const
    {
        poly({x - hw, y - hh, x + hw, y - hh, x + hw, y + hh, x - hw, y + hh}, c);
    }
};

// ---- the primary flight display -----------------------------------------------

// Radii about the pivot of each turned symbol, display units: the bank
// scale about the attitude centre, the rose and the arc about the compass
// centre, and the vertical-speed needle about its pivot 33 units outside the
// screen's right edge (its ink starts inside the bezel's 5-unit border at
// every angle it reaches, 35.28 degrees either side). The rose's rim keeps
// the heading bug (rim + 5) below the heading read-out 50 units above the
// compass centre.
constexpr float kBankR = 50, kRoseR = 44, kArcR = 66;
constexpr float kVsiIn = 48, kVsiOut = 62;

void pfd_frame(const Pen& p, int f)
{
    const Rgba w = marking_white();
    switch (f) {
    case 0: p.seg(0, kBankR, 0, kBankR + 4, 0.7f, w); break;               // bank mark, 10 and 20
    case 1: p.seg(0, kBankR, 0, kBankR + 8, 1.0f, w); break;               // bank mark, 30 and 60
    case 2: p.poly({0, kBankR, 4, kBankR + 7, -4, kBankR + 7}, w); break;  // bank mark, 0 and 45
    case 3:                                                                // aircraft symbol
        p.poly({0, 0, 13, -7, 13, -10, 0, -4, -13, -10, -13, -7}, kAmber);
        p.dot(0, 0, 1.6f, kAmber);
        break;
    case 4: p.fill(0, kBankR - 5, 5, 1.5f, w); break;  // slip indicator
    case 5:                                            // deviation scale
        for (float d : {-23.0f, -11.5f, 11.5f, 23.0f}) p.circle(0, d, 2.2f, 0.6f, w);
        p.seg(-4, 0, 4, 0, 0.6f, w);
        break;
    case 6: p.poly({0, 5, 3.5f, 0, 0, -5, -3.5f, 0}, kMagenta); break;  // deviation pointer
    case 7:                                                             // scale without signal
        for (float d : {-23.0f, -11.5f, 11.5f, 23.0f}) p.seg(-2, d - 2, 2, d + 2, 0.6f, img::rgb(150, 150, 156));
        break;
    case 8:  // vertical-speed needle
        p.poly({-1.4f, kVsiIn, 1.4f, kVsiIn, 0.6f, kVsiOut, -0.6f, kVsiOut}, w);
        break;
    case 9:  // its bug
        p.circle(0, kVsiIn - 3, 2.4f, 0.6f, kCyan);
        break;
    case 10: p.dot(0, kVsiIn - 3, 3.0f, kCyan); break;  // the bug held
    case 11:                                            // wind arrow
        p.seg(0, -8, 0, 5, 0.7f, w);
        p.poly({0, 9, 3.5f, 3, -3.5f, 3}, w);
        break;
    case 12: p.seg(0, kRoseR - 3, 0, kRoseR, 0.7f, w); break;  // rose, 5 degrees
    case 13: p.seg(0, kRoseR - 6, 0, kRoseR, 0.9f, w); break;  // rose, 10 degrees
    case 14: p.seg(0, kArcR - 3, 0, kArcR, 0.7f, w); break;    // arc, 5 degrees
    case 15: p.seg(0, kArcR - 6, 0, kArcR, 0.9f, w); break;    // arc, 10 degrees
    case 16:                                                   // course deviation dots
        for (float d : {-23.0f, -11.5f, 11.5f, 23.0f}) p.circle(0, d, 2.0f, 0.6f, w);
        break;
    case 17: p.poly({0, 25, 4, 18, -4, 18}, kMagenta); break;  // TO/FROM flag
    case 18:                                                   // course pointer
        p.seg(0, -kRoseR + 6, 0, -27, 1.0f, kMagenta);
        p.seg(0, 27, 0, kRoseR - 12, 1.0f, kMagenta);
        p.poly({0, kRoseR - 4, 5, kRoseR - 13, -5, kRoseR - 13}, kMagenta);
        break;
    case 19: p.seg(0, -24, 0, 24, 1.1f, kMagenta); break;  // course deviation bar
    case 20:                                               // bearing pointer
        for (float x : {-1.8f, 1.8f}) p.seg(x, -kRoseR + 4, x, kRoseR - 12, 0.5f, kCyan);
        p.poly({0, kRoseR - 4, 4.5f, kRoseR - 12, -4.5f, kRoseR - 12}, kCyan);
        break;
    case 21: p.poly({0, kRoseR - 1, 2.5f, kRoseR - 4.5f, 0, kRoseR - 8, -2.5f, kRoseR - 4.5f}, kGreen); break;  // track
    case 22:                                                                                                    // heading bug, rose
    case 23:
    case 27:  // heading bug, arc
    case 28: {
        const float r = f >= 27 ? kArcR : kRoseR;
        // the rose's bug stands on the rim, its outline's ink (lines of half
        // width 0.5) outside it; the arc's stands on the arc's marks
        const float b0 = f >= 27 ? r : r + 0.5f;
        const std::vector<float> bug = {-6, r + 5, 6, r + 5, 6, b0, 2, b0, 0, r + 3, -2, b0, -6, b0};
        if (f == 23 || f == 28) {
            p.poly(bug, kCyan);
        } else {
            for (size_t k = 0; k + 3 < bug.size(); k += 2) p.seg(bug[k], bug[k + 1], bug[k + 2], bug[k + 3], 0.5f, kCyan);
            p.seg(bug[12], bug[13], bug[0], bug[1], 0.5f, kCyan);
        }
        break;
    }
    case 24:  // aircraft at the compass centre
        p.seg(0, -8, 0, 9, 1.0f, w);
        p.seg(-10, 2, 10, 2, 1.0f, w);
        p.seg(-4, -7, 4, -7, 0.8f, w);
        break;
    case 25: p.outline(0, 0, 16.5f, 6.0f, 0.5f, kCyan); break;  // selected-altitude box
    case 26: p.outline(0, 0, 14.5f, 6.0f, 0.5f, kCyan); break;  // barometric box
    case 29: p.dot(0, 0, 1.0f, img::rgb(60, 60, 64)); break;    // not drawn
    default: break;
    }
}

// ---- the head-up display -------------------------------------------------------

// Turned symbols keep within the 96-texel frame; the bank pointer and slip
// stand on the bank scale of the fixed picture (radius kHudBankR about the
// bank pivot).
constexpr float kHudBankR = 40;

void hud_frame(const Pen& p, int f)
{
    const Rgba& g = kGreen;
    switch (f) {
    case 0:  // boresight: a waterline
        p.seg(-16, 0, -7, 0, 0.8f, g);
        p.seg(-7, 0, -3.5f, -4, 0.8f, g);
        p.seg(-3.5f, -4, 0, 0, 0.8f, g);
        p.seg(0, 0, 3.5f, -4, 0.8f, g);
        p.seg(3.5f, -4, 7, 0, 0.8f, g);
        p.seg(7, 0, 16, 0, 0.8f, g);
        break;
    case 1:  // flight-path marker: a ring with wings and a fin
        p.circle(0, 0, 5, 0.8f, g);
        p.seg(-16, 0, -5, 0, 0.8f, g);
        p.seg(5, 0, 16, 0, 0.8f, g);
        p.seg(0, 5, 0, 11, 0.8f, g);
        break;
    case 2:  // the rearward marker: a ring crossed
        p.circle(0, 0, 5, 0.8f, g);
        p.seg(-3.5f, -3.5f, 3.5f, 3.5f, 0.7f, g);
        p.seg(-3.5f, 3.5f, 3.5f, -3.5f, 0.7f, g);
        p.seg(-12, 0, -5, 0, 0.8f, g);
        p.seg(5, 0, 12, 0, 0.8f, g);
        break;
    case 3:  // localizer cue: a tall diamond, open
        for (float s : {-1.0f, 1.0f}) {
            p.seg(0, 14, s * 3.5f, 0, 0.7f, g);
            p.seg(s * 3.5f, 0, 0, -14, 0.7f, g);
        }
        break;
    case 4:  // glideslope cue: a wide diamond, filled
        p.poly({14, 0, 0, 3.5f, -14, 0, 0, -3.5f}, g);
        break;
    case 5:  // bank pointer under the scale
        p.poly({0, kHudBankR - 1, 4.5f, kHudBankR - 8, -4.5f, kHudBankR - 8}, g);
        break;
    case 6:  // slip below the pointer
        p.fill(0, kHudBankR - 11, 5, 1.5f, g);
        break;
    case 7:  // stall-warning marker: a bracket open downward
        p.seg(-12, 0, 12, 0, 0.8f, g);
        p.seg(-12, 0, -12, -5, 0.8f, g);
        p.seg(12, 0, 12, -5, 0.8f, g);
        break;
    case 8:  // attitude failed: a crossed box
        p.outline(0, 0, 30, 30, 0.9f, kAmber);
        p.seg(-30, -30, 30, 30, 0.9f, kAmber);
        p.seg(-30, 30, 30, -30, 0.9f, kAmber);
        break;
    default: break;
    }
}

// ---- smaller strips ----------------------------------------------------------------

// A frame's symbol, centred; `kind` names it.
enum class Sym {
    readout_box,
    readout_pointer,
    speed_bug,
    vne_mark,
    vso_mark,
    alt_bug,
    ground_mark,
    spare_mark,
    trend_base,
    trend_bar,
    head_down,
    head_up,
    track_mark,
    heading_bug,
    course_mark,
    dev_pointer,
    wind_arrow,
    flap_bar,
    flap_moving,
    flap_settled,
    pointer_up,
    own_aircraft,
    own_aircraft_track,
    predictor,
    trail_dot,
    gauge_pointer,
};

void small_symbol(const Pen& p, Sym k, float hw, float hh)
{
    const Rgba w = marking_white();
    switch (k) {
    case Sym::readout_box: p.outline(0, 0, hw - 1.5f, hh - 3, 0.6f, w); break;
    case Sym::readout_pointer:
        p.outline(2, 0, hw - 3.5f, hh - 4, 0.6f, w);
        p.poly({-hw + 0.5f, 0, -hw + 4.5f, 3, -hw + 4.5f, -3}, w);
        break;
    case Sym::speed_bug:
    case Sym::alt_bug:
        p.poly({-hw + 2, 4, -hw + 8, 4, -hw + 8, -4, -hw + 2, -4, -hw + 5, 0}, k == Sym::speed_bug ? kMagenta : kCyan);
        break;
    case Sym::vne_mark:
        for (int s = 0; s < 4; ++s) p.fill(-hw + 6, hh - 3 - 5.0f * s, 3, 1.2f, s % 2 ? w : kRed);
        break;
    case Sym::vso_mark: p.fill(-hw + 6, 0, 3, hh - 3, kGreen); break;
    case Sym::ground_mark:
        p.seg(-hw + 2, 0, hw - 2, 0, 0.7f, kAmber);
        for (float x = -hw + 4; x < hw - 2; x += 5) p.seg(x, 0, x - 3, -4, 0.5f, kAmber);
        break;
    case Sym::spare_mark: p.seg(-hw + 2, 0, -hw + 10, 0, 0.7f, w); break;
    case Sym::trend_base: p.seg(-hw + 0.5f, 0, hw - 0.5f, 0, 0.8f, kMagenta); break;
    case Sym::trend_bar: p.seg(0, -hh + 1, 0, hh - 1, 0.9f, kMagenta); break;
    case Sym::head_down: p.poly({0, -hh + 1, hw - 0.5f, hh - 4, -hw + 0.5f, hh - 4}, kMagenta); break;
    case Sym::head_up: p.poly({0, hh - 1, hw - 0.5f, -hh + 4, -hw + 0.5f, -hh + 4}, kMagenta); break;
    case Sym::track_mark: p.poly({0, 8, 3, 3, 0, -2, -3, 3}, kGreen); break;
    case Sym::heading_bug: p.poly({-6, hh - 1, 6, hh - 1, 6, hh - 6, 2, hh - 6, 0, hh - 3, -2, hh - 6, -6, hh - 6}, kCyan); break;
    case Sym::course_mark: p.poly({0, -hh + 1, 4, -hh + 8, -4, -hh + 8}, kMagenta); break;
    case Sym::dev_pointer: p.poly({0, hh - 1, hw - 1, 0, 0, -hh + 1, -hw + 1, 0}, kMagenta); break;
    case Sym::wind_arrow:
        p.seg(0, -hh + 1, 0, hh - 5, 0.7f, w);
        p.poly({0, hh - 1, 3.5f, hh - 6, -3.5f, hh - 6}, w);
        break;
    case Sym::flap_bar: p.fill(0, 0, hw - 1, 1.5f, w); break;
    case Sym::flap_moving: p.poly({-hw + 1, 0, hw - 2, hh - 1, hw - 2, -hh + 1}, kAmber); break;
    case Sym::flap_settled: p.poly({-hw + 1, 0, hw - 2, hh - 1, hw - 2, -hh + 1}, kGreen); break;
    case Sym::pointer_up: p.poly({0, hh - 1, hw - 2, hh - 10, -hw + 2, hh - 10}, w); break;
    case Sym::own_aircraft:
    case Sym::own_aircraft_track:
        p.seg(0, -7, 0, 7, 1.0f, w);
        p.seg(-8, 1, 8, 1, 1.0f, w);
        p.seg(-3, -6, 3, -6, 0.8f, w);
        if (k == Sym::own_aircraft_track)
            for (float y = 9; y < hh - 1; y += 3) p.seg(0, y, 0, std::min(y + 1.5f, hh - 1), 0.4f, w);
        break;
    case Sym::predictor: p.circle(0, 0, std::min(hw, hh) * 0.45f, 0.7f, kGreen); break;
    case Sym::trail_dot: p.dot(0, 0, std::min(hw, hh) * 0.2f + 0.3f, kGreen); break;
    case Sym::gauge_pointer: p.poly({-hw + 1, 0, hw - 1, hh - 1, hw - 1, -hh + 1}, w); break;
    }
}

// The symbols of a strip by its code and size; empty when the strip is
// none of them.
std::vector<Sym> small_symbols(const Instrument& in, const Layer& l)
{
    using S = Sym;
    const int c = in.code;
    if (c == 170 || c == 555) return {S::readout_box, S::readout_pointer, S::speed_bug, S::vne_mark, S::vso_mark};
    if (c == 171 || c == 556)
        return {S::readout_box, S::readout_pointer, S::alt_bug, S::ground_mark, S::spare_mark, S::spare_mark};
    if (c == 445 || c == 561) return {S::trend_base, S::trend_bar, S::head_down, S::head_up};
    if (c == 167 || c == 558) return {S::track_mark, S::heading_bug, S::course_mark};
    if (c == 173 || c == 174 || c == 559 || c == 560) return {S::dev_pointer};
    if (c == 175 || c == 588 || c == 567) return {S::wind_arrow};
    if (c == 183) return {S::flap_bar, S::flap_moving, S::flap_settled};
    if (c == 193 || c == 194) return {S::pointer_up, S::pointer_up};
    if (c == 189) return {S::own_aircraft, S::predictor};
    if (c == 190) return {S::own_aircraft, S::predictor, S::trail_dot};
    if (l.frames == 4 && l.w / l.frames == 24)  // the maps' foregrounds: heading or track up, rose or HSI
        return {S::own_aircraft_track, S::own_aircraft, S::own_aircraft_track, S::own_aircraft};
    if (c == 612) return {S::own_aircraft_track, S::own_aircraft};
    if (l.frames == 1) return {S::gauge_pointer};
    return {};
}

// Text set a quarter turned back, so that it reads upright once its frame is
// turned a quarter clockwise: centred on (x, y) of the frame's screen terms.
void quarter_text(Canvas& cv, Fonts& fonts, const std::string& s, float cx, float cy, float x, float y,
                  const Rgba& c)
{
    Canvas t(24, 14);
    centred(t, fonts.small, 9, s, 12, 7, c);
    for (int v = 0; v < t.h(); ++v)
        for (int u = 0; u < t.w(); ++u) {
            const Rgba& px = t.at(u, v);
            if (px.a <= 0.0f) continue;
            const float sx = x + (u + 0.5f - 12), sy = y + (v + 0.5f - 7);
            const int a = static_cast<int>(std::floor(cx - sy)), b = static_cast<int>(std::floor(cy + sx));
            if (a >= 0 && b >= 0 && a < cv.w() && b < cv.h()) cv.at(a, b) = px;
        }
}

}  // namespace

bool draw_named_symbols(Canvas& cv, const Instrument& in, const Layer& l)
{
    const int fw = l.w / l.frames;
    if (in.code == 611 && l.frames == 32) {
        // frames 30 and 31 read together as the 16th of 16: the soft-key
        // highlight, turned a quarter beside its key
        for (int f = 0; f < 30; ++f) {
            const bool quarter = f == 25 || f == 26;
            pfd_frame(Pen{cv, fw * f + 0.5f * fw, 0.5f * l.h, quarter}, f);
        }
        Pen key{cv, fw * 31.0f, 0.5f * l.h, true};
        key.outline(0, 0, 19.0f, 9.0f, 0.9f, kCyan);
        return true;
    }
    if (in.code == 554 && l.frames == 9) {
        // boresight, markers, glideslope cue and stall marker are turned a
        // quarter; the localizer cue, bank pointer and slip stand upright
        for (int f = 0; f < 9; ++f) {
            const bool quarter = f == 0 || f == 1 || f == 2 || f == 4 || f == 7;
            hud_frame(Pen{cv, fw * f + 0.5f * fw, 0.5f * l.h, quarter}, f);
        }
        return true;
    }
    const std::vector<Sym> syms = small_symbols(in, l);
    if (syms.size() != static_cast<size_t>(l.frames)) return false;
    for (int f = 0; f < l.frames; ++f)
        small_symbol(Pen{cv, fw * f + 0.5f * fw, 0.5f * l.h, false}, syms[static_cast<size_t>(f)], 0.5f * fw,
                     0.5f * l.h);
    return true;
}

void draw_ladder_numbers(Canvas& cv, Fonts& fonts, const Layer& l, float half)
{
    const int fw = l.w / l.frames;
    for (int f = 0; f < l.frames; ++f) {
        const int pitch = 60 - 5 * f;
        if (pitch == 0 || pitch % 10 != 0) continue;
        const std::string s = std::to_string(std::abs(pitch));
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        for (float side : {-1.0f, 1.0f})
            quarter_text(cv, fonts, s, cx, cy, side * (half + 12), 0, kGreen);
    }
}

void draw_hud_bank_scale(Canvas& cv)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    for (float a : {-60.f, -45.f, -30.f, -20.f, -10.f, 0.f, 10.f, 20.f, 30.f, 45.f, 60.f}) {
        const float len = a == 0 ? 0 : std::fmod(std::fabs(a), 30.0f) == 0 ? 7
                                                                           : 4;
        if (a == 0) {
            polygon(cv, {cx, cy + kHudBankR + 1, cx + 4, cy + kHudBankR + 7, cx - 4, cy + kHudBankR + 7}, kGreen);
            continue;
        }
        tick(cv, cx, cy, a, kHudBankR + 1, kHudBankR + 1 + len, 0.7f, kGreen);
    }
}

}  // namespace ins
