// The navigation indicators' faces and layers: the world globe and the
// all-attitude ball, the electric HSIs with their label cells, the VOR
// indicators without knob or with wiper needles, the ADF and RMI
// indicators; and the dispatch of the radio and indicator drawing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../images/img_parts.h"
#include "ins_local.h"

#ifndef AVIORA_EARTH_PICTURE
#define AVIORA_EARTH_PICTURE "/usr/share/xplanet/images/earth.jpg"
#endif

namespace ins {

namespace {

using img::Canvas;
using img::Rgba;

const Rgba kGreen = img::rgb(90, 230, 120), kMagenta = img::rgb(236, 90, 230), kCyan = img::rgb(80, 220, 240),
           kRed = img::rgb(230, 50, 40);

// ---- sphere pictures ---------------------------------------------------------

// The globe: the whole-Earth picture (longitude -180 at its left edge, north
// at the top), each texel the mean of the source texels it covers. Longitude
// 0-360 of the sphere starts at the picture's left edge, which the globe's
// turn by 180 - longitude brings to the aircraft's meridian.
bool layer_globe(Canvas& cv)
{
    static const img::EarthPicture* earth = [] {
        auto* e = new img::EarthPicture;
        std::string err;
        if (!img::read_earth_picture(AVIORA_EARTH_PICTURE, e, &err)) {
            std::fprintf(stderr, "make_instruments: Earth picture: %s (package xplanet-images)\n", err.c_str());
            e->w = 0;
        }
        return e;
    }();
    if (earth->w == 0) return false;
    const int k = std::max(1, earth->w / cv.w());
    for (int t = 0; t < cv.h(); ++t)
        for (int s = 0; s < cv.w(); ++s) {
            float sum[3] = {0, 0, 0};
            for (int j = 0; j < k; ++j) {
                const int row = std::min(earth->h - 1, earth->h - 1 - (t * k + j));
                for (int i = 0; i < k; ++i) {
                    const int col = std::min(earth->w - 1, s * k + i);
                    const unsigned char* p = &earth->rgb[(static_cast<size_t>(row) * earth->w + col) * 3];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            }
            const float n = 255.0f * k * k;
            cv.at(s, t) = {sum[0] / n, sum[1] / n, sum[2] / n, 1.0f};
        }
    return true;
}

// The all-attitude ball: sky above the equator, ground below, a pitch line
// every 10 degrees of latitude with its number, and the headings along the
// horizon. Sphere longitude o shows heading o - 180, the point the ball's turn
// by 180 - heading brings to the front.
void layer_ball(Canvas& cv, Fonts& fonts)
{
    const float W = static_cast<float>(cv.w()), H = static_cast<float>(cv.h());
    const Rgba sky = img::rgb(52, 120, 196), ground = img::rgb(132, 84, 44), w = marking_white();
    for (int t = 0; t < cv.h(); ++t)
        for (int s = 0; s < cv.w(); ++s) cv.at(s, t) = (t + 0.5f) > 0.5f * H ? sky : ground;
    auto row_of = [&](float pitch) { return H * (90.0f + pitch) / 180.0f; };
    segment(cv, 0, row_of(0), W, row_of(0), 1.0f, w);
    for (int p = -80; p <= 80; p += 10) {
        if (p == 0) continue;
        const float y = row_of(static_cast<float>(p));
        for (int h = 0; h < 360; h += 30) {  // short lines at every 30 degrees of heading, numbered
            const float x = W * (h + 180) / 360.0f;
            const float xx = x >= W ? x - W : x;
            segment(cv, xx - 14, y, xx + 14, y, 0.7f, w);
            centred(cv, fonts.small, 9, std::to_string(std::abs(p)), xx + 24, y, w);
        }
    }
    static const char* const names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int k = 0; k < 12; ++k) {
        float x = W * (k * 30 + 180) / 360.0f;
        if (x >= W) x -= W;
        segment(cv, x, row_of(0) - 4, x, row_of(0) + 4, 0.9f, w);
        centred(cv, fonts.small, 9, names[k], x, row_of(0) - 10, w);
    }
}

// ---- electric HSIs ----------------------------------------------------------------

bool multi_mode(const Instrument& in) { return in.code == 120 || in.code == 121; }
// The first frame of the label cells: 11 of 13, 24 of 26 or 27.
int label_frame(const Instrument& in) { return multi_mode(in) ? 24 : 11; }

// Card radius in texels: the rose, and the arc mode's enlarged card of 120
// and 121, whose centre the calibration puts 24 texels low.
float rose_radius(const Instrument& in, bool arc)
{
    if (!multi_mode(in)) return 63;
    return arc ? 100.f : 70.f;
}

void face_glass_hsi(Canvas& cv)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 6, img::rgb(54, 54, 58));
    box(cv, cx, cy, cx - 4, cy - 4, 4, img::rgb(4, 4, 6));
}

// One frame per card mode: frame 0 the arc card, frame 1 the rose (120, 121);
// 119 and 583 have the rose alone.
void layer_glass_card(Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l)
{
    const int fw = l.w / l.frames;
    for (int f = 0; f < l.frames; ++f) {
        const bool arc = l.frames == 2 && f == 0;
        Canvas rose(fw, l.h);
        const float r = rose_radius(in, arc), c = 0.5f * fw;
        Canvas inner(static_cast<int>(2 * r + 2), static_cast<int>(2 * r + 2));
        draw_compass_rose(inner, fonts, r, false);
        const int o = static_cast<int>(c - 0.5f * inner.w());
        for (int t = 0; t < inner.h(); ++t)
            for (int s = 0; s < inner.w(); ++s) {
                const int x = s + o, y = t + o;
                if (x >= 0 && x < fw && y >= 0 && y < l.h) cv.at(fw * f + x, y) = inner.at(s, t);
            }
    }
}

// A label cell: the rectangle (s1, t1)-(s2, t2) of the needle sheet and
// what it names; cells narrower than their height set the name letter
// under letter.
struct LabelCell {
    int s1, s2, t1, t2;
    const char* text;
};

std::vector<LabelCell> label_cells(int code)
{
    if (code == 119 || code == 583)
        return {{176, 184, 96, 128, "VOR1"}, {176, 184, 64, 96, "LOC1"}, {192, 200, 96, 128, "ADF1"}, {184, 192, 96, 128, "VOR2"}, {184, 192, 64, 96, "LOC2"}, {200, 208, 96, 128, "ADF2"}, {192, 200, 64, 96, "GPS"}, {176, 208, 3, 13, "LOC2"}, {176, 208, 13, 23, "ADF2"}, {176, 208, 23, 33, "VOR2"}, {176, 208, 33, 43, "LOC1"}, {176, 208, 43, 53, "ADF1"}, {176, 208, 53, 63, "VOR1"}};
    if (code == 120)
        return {{288, 312, 0, 12, "LOC2"}, {288, 312, 12, 24, "LOC1"}, {288, 312, 24, 36, "ADF2"}, {288, 312, 36, 48, "ADF1"}, {288, 312, 48, 60, "VOR2"}, {288, 312, 60, 72, "VOR1"}, {288, 300, 134, 162, "LOC"}, {288, 300, 162, 188, "ADF"}, {288, 300, 188, 216, "VOR"}, {300, 312, 134, 162, "LOC"}, {300, 312, 162, 188, "ADF"}, {300, 312, 188, 216, "VOR"}};
    return {{288, 324, 198, 216, "TO"}, {288, 324, 180, 198, "FROM"}, {288, 324, 36, 54, "LOC2"}, {288, 324, 54, 72, "LOC1"}, {288, 324, 72, 90, "VOR2"}, {288, 324, 90, 108, "VOR1"}, {288, 324, 0, 18, "ADF2"}, {288, 324, 18, 36, "ADF1"}};
}

void draw_label(Canvas& cv, Fonts& fonts, const LabelCell& c)
{
    const float w = static_cast<float>(c.s2 - c.s1), h = static_cast<float>(c.t2 - c.t1);
    const float cx = 0.5f * (c.s1 + c.s2), cy = 0.5f * (c.t1 + c.t2);
    const Rgba ink = marking_white();
    if (w >= h) {
        if (h >= 18) centred(cv, fonts.small, 9, c.text, cx, cy, ink);
        else centred(cv, fonts.tiny, 7, c.text, cx, cy, ink);
        return;
    }
    const std::string s = c.text;
    const float step = h / static_cast<float>(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        centred(cv, fonts.tiny, 7, std::string(1, s[i]), cx, c.t2 - (i + 0.5f) * step, ink);
}

// The needle sheet, frames counted from the card mode's first frame
// (0, or 12 for the rose of 120 and 121): +0 course pointer, +1 deviation
// bar, +2 deviation scale, +3 TO, +4 FROM, +5 and +6 bearing pointers,
// +8 heading bug, +9 glideslope pointer, +10 glideslope flag (119, 583) or
// scale (120, 121), +11 track marker (120, 121). Frame 7 is the wind arrow
// in every mode. The label cells fill the last frames.
void layer_glass_needles(Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l)
{
    const int fw = l.w / l.frames;
    const bool multi = multi_mode(in);
    for (int f = 0; f < label_frame(in); ++f) {
        const bool rose_half = multi && f >= 12;
        const int k = rose_half ? f - 12 : f;
        if (rose_half && k == 7) continue;  // the wind arrow has one frame, 7
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        const float r = rose_radius(in, multi && !rose_half);
        const float len = r - 8;
        switch (k) {
        case 0:
            segment(cv, cx, cy + 24, cx, cy + len - 8, 1.6f, kMagenta);
            polygon(cv, {cx - 4.5f, cy + len - 9, cx + 4.5f, cy + len - 9, cx, cy + len}, kMagenta);
            segment(cv, cx, cy - 24, cx, cy - len, 1.6f, kMagenta);
            break;
        case 1: segment(cv, cx, cy - 21, cx, cy + 21, 1.6f, kMagenta); break;
        case 2:
            for (float d : {-20.f, -10.f, 10.f, 20.f}) ring(cv, cx, cy + d, 2.2f, 0.7f, marking_white());
            break;
        case 3: polygon(cv, {cx - 4, cy + 26, cx + 4, cy + 26, cx, cy + 33}, marking_white()); break;
        case 4: polygon(cv, {cx - 4, cy - 26, cx + 4, cy - 26, cx, cy - 33}, marking_white()); break;
        case 5:
            segment(cv, cx, cy - len, cx, cy + len - 6, 0.8f, kCyan);
            polygon(cv, {cx - 4, cy + len - 7, cx + 4, cy + len - 7, cx, cy + len}, kCyan);
            break;
        case 6:
            for (float dx : {-2.f, 2.f}) segment(cv, cx + dx, cy - len, cx + dx, cy + len - 7, 0.6f, kCyan);
            polygon(cv, {cx - 4.5f, cy + len - 7, cx + 4.5f, cy + len - 7, cx, cy + len}, kCyan);
            break;
        case 7:  // the wind arrow, pointing with the wind
            segment(cv, cx, cy - 9, cx, cy + 5, 1.0f, marking_white());
            polygon(cv, {cx - 4, cy + 4, cx + 4, cy + 4, cx, cy + 10}, marking_white());
            break;
        case 8:
            polygon(cv, {cx - 5, cy + r, cx + 5, cy + r, cx + 5, cy + r - 5, cx, cy + r - 1, cx - 5, cy + r - 5},
                    kMagenta);
            break;
        case 9: polygon(cv, {cx + 5, cy, cx - 4, cy + 5, cx - 4, cy - 5}, kMagenta); break;
        case 10:
            if (multi) {
                for (float d : {-20.f, -10.f, 10.f, 20.f}) ring(cv, cx, cy + d, 2.2f, 0.7f, marking_white());
                segment(cv, cx - 4, cy, cx + 4, cy, 0.8f, marking_white());
            } else {
                box(cv, cx, cy, 4.5f, 9, 1, kRed);
                segment(cv, cx, cy - 6, cx, cy + 6, 0.8f, marking_white());
            }
            break;
        case 11:
            polygon(cv, {cx, cy + r - 2, cx + 3.5f, cy + r - 8, cx, cy + r - 14, cx - 3.5f, cy + r - 8}, kGreen);
            break;
        default: break;
        }
    }
    for (const LabelCell& c : label_cells(in.code)) draw_label(cv, fonts, c);
}

// The screen's frame, clear inside, with the lubber mark at the top.
void layer_glass_bezel(Canvas& cv, const Layer& l)
{
    const int fw = l.w / l.frames;
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h, hw = 0.5f * fw, hh = 0.5f * l.h;
        img::draw(
            cv, img::Rect{fw * f, 0, fw * (f + 1), l.h},
            [=](float x, float y) {
                return std::max(img::sd_box(x, y, cx, cy, hw - 0.5f, hh - 0.5f, 4),
                                -img::sd_box(x, y, cx, cy, hw - 5, hh - 5, 4));
            },
            img::rgb(48, 48, 52));
        polygon(cv, {cx - 5, cy + hh - 5, cx + 5, cy + hh - 5, cx, cy + hh - 13}, marking_white());
    }
}

// ---- VOR, ADF and RMI indicators ---------------------------------------------

void face_nav_dial(Canvas& cv, const Instrument& in)
{
    round_face(cv);
    const float c = 0.5f * cv.w();
    if (in.face == Face::vor_wiper) knob(cv, c - 47, c - 55, 9);
    if (in.code >= 154 && in.code <= 156)
        for (float dx : {-55.f, 55.f}) {
            disc(cv, c + dx, c - 58, 13, img::rgb(70, 70, 76));
            disc(cv, c + dx, c - 58, 11, img::rgb(28, 28, 30));
        }
}

// The wiper VOR's sheet: 0 glideslope needle, 1 course needle, each hanging
// down from its pivot at the frame centre; 2 TO, 3 FROM, 4 glideslope flag,
// 5 OFF flag.
void layer_wiper_needles(Canvas& cv, const Layer& l)
{
    const int fw = l.w / l.frames;
    const Rgba w = marking_white();
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        switch (f) {
        case 0:
        case 1:
            segment(cv, cx, cy, cx, cy - 76, 1.4f, w);
            disc(cv, cx, cy, 3.5f, img::rgb(90, 90, 96));
            break;
        case 2: polygon(cv, {cx - 7, cy - 4, cx + 7, cy - 4, cx, cy + 6}, w); break;
        case 3: polygon(cv, {cx - 7, cy + 4, cx + 7, cy + 4, cx, cy - 6}, w); break;
        case 4: box(cv, cx, cy, 6, 4, 1, kRed); break;
        case 5:
            box(cv, cx, cy, 8, 5, 1, kRed);
            segment(cv, cx - 6, cy - 3, cx + 6, cy + 3, 1, w);
            break;
        default: break;
        }
    }
}

// RMI_NADF12's source buttons: left NAV, left ADF, right NAV, right ADF;
// each names the source and shows its needle's form (left single, right double).
void layer_rmi_buttons(Canvas& cv, Fonts& fonts, const Layer& l)
{
    const int fw = l.w / l.frames;
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        disc(cv, cx, cy, 0.5f * fw - 1.5f, img::rgb(150, 150, 158));
        disc(cv, cx, cy, 0.5f * fw - 3.5f, img::rgb(34, 34, 38));
        centred(cv, fonts.tiny, 7, f % 2 ? "ADF" : "NAV", cx, cy - 4, marking_white());
        const Rgba mark = f < 2 ? img::rgb(240, 200, 40) : marking_white();
        if (f < 2) {
            segment(cv, cx, cy + 2, cx, cy + 9, 1.0f, mark);
        } else {
            for (float dx : {-1.5f, 1.5f}) segment(cv, cx + dx, cy + 2, cx + dx, cy + 9, 0.6f, mark);
        }
    }
}

}  // namespace

// ---- dispatch ------------------------------------------------------------------------

bool draw_radio_or_indicator_face(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    switch (in.face) {
    case Face::glass_hsi: face_glass_hsi(cv); return true;
    case Face::vor_wiper:
    case Face::vor_plain:
    case Face::rmi: face_nav_dial(cv, in); return true;
    default: return draw_radio_face(cv, fonts, in);
    }
}

bool draw_radio_or_indicator_layer(Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l, int layer)
{
    switch (l.role) {
    case Role::sphere:
        if (in.code == 477) return layer_globe(cv);
        layer_ball(cv, fonts);
        return true;
    case Role::glass_card: layer_glass_card(cv, fonts, in, l); return true;
    case Role::glass_needles: layer_glass_needles(cv, fonts, in, l); return true;
    case Role::glass_bezel: layer_glass_bezel(cv, l); return true;
    case Role::wiper_needles: layer_wiper_needles(cv, l); return true;
    case Role::pieces:
        if (in.face == Face::rmi) {
            layer_rmi_buttons(cv, fonts, l);
            return true;
        }
        return draw_radio_pieces(cv, fonts, in, l, layer);
    default:
        std::fprintf(stderr, "make_instruments: no drawing for layer %d of code %d\n", layer, in.code);
        return false;
    }
}

Instrument layer_look(const Instrument& in)
{
    Instrument look = in;
    if (in.face == Face::vor_plain || in.face == Face::vor_wiper) look.face = Face::vor;
    if (in.face == Face::rmi) look.face = Face::adf;
    return look;
}

}  // namespace ins
