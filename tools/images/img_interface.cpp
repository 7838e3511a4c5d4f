// The interface image: every widget element at its fixed place, the three
// glyph sets, the colour swatches, the mouse cursors and the map symbols.
// Texel positions count s from the left and t from the bottom of the image.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>


#include "platform/gl/gl_font_table.h"

#include "img_core.h"
#include "img_files.h"
#include "img_font.h"
#include "img_parts.h"

namespace img {
namespace {

constexpr int kSize = 512;
constexpr float kPi = 3.14159265f;

// An element rectangle written as its texel ranges "s1-s2, t1-t2"; rows past
// the top of the image are not drawn.
Rect E(int s1, int s2, int t1, int t2) { return {s1, t1, s2, t2 > kSize ? kSize : t2}; }

// ---- the look ----------------------------------------------------------
const Rgba kInk = rgb(10, 12, 16);
const Rgba kWhite = rgb(255, 255, 255);
const Rgba kLine = rgb(96, 110, 130);  // light inner edge
const Rgba kBody = rgb(48, 56, 68);    // window body
const Rgba kPanel = rgb(36, 42, 52);   // panel body
const Rgba kWell = rgb(17, 21, 27);    // field and list wells
const Rgba kButtonTop = rgb(98, 112, 134);
const Rgba kButtonBottom = rgb(62, 72, 88);
const Rgba kAccent = rgb(70, 134, 214);
const Rgba kAccentDark = rgb(40, 86, 150);
const Rgba kGlyph = rgb(226, 232, 240);  // arrows and marks on buttons


// ---- small helpers ------------------------------------------------------

// Shape outlined: the shape grown by `width` in `edge`, then the shape.
void outlined(Canvas& cv, const Rect& clip, const Sdf& shape, const Paint& fill, const Rgba& edge,
              float width)
{
    draw(cv, clip, sdf_grow(shape, width), edge);
    draw(cv, clip, shape, fill);
}

void outlined(Canvas& cv, const Rect& clip, const Sdf& shape, const Rgba& fill, const Rgba& edge, float width)
{
    outlined(
        cv, clip, shape, [fill](float, float) { return fill; }, edge, width);
}

Sdf box(float x1, float y1, float x2, float y2, float radius)
{
    float cx = 0.5f * (x1 + x2), cy = 0.5f * (y1 + y2), hw = 0.5f * (x2 - x1), hh = 0.5f * (y2 - y1);
    return [=](float x, float y) { return sd_box(x, y, cx, cy, hw, hh, radius); };
}

Sdf circle(float cx, float cy, float r)
{
    return [=](float x, float y) { return sd_circle(x, y, cx, cy, r); };
}

Sdf segment(float ax, float ay, float bx, float by, float hw)
{
    return [=](float x, float y) { return sd_segment(x, y, ax, ay, bx, by, hw); };
}

Sdf polygon(std::vector<float> xy)
{
    return [xy](float x, float y) { return sd_polygon(x, y, xy); };
}

Sdf ring(float cx, float cy, float r, float hw)
{
    return [=](float x, float y) { return sd_ring(x, y, cx, cy, r, hw); };
}

// Arc of radius r around (cx, cy) from angle a0 to a1 (radians, counter-
// clockwise, a1 > a0), as a stroke of half-width hw.
Sdf arc(float cx, float cy, float r, float a0, float a1, float hw)
{
    return [=](float x, float y) {
        float a = std::atan2(y - cy, x - cx);
        while (a < a0) a += 2 * kPi;
        if (a <= a1) return std::fabs(std::hypot(x - cx, y - cy) - r) - hw;
        float d0 = std::hypot(x - (cx + r * std::cos(a0)), y - (cy + r * std::sin(a0)));
        float d1 = std::hypot(x - (cx + r * std::cos(a1)), y - (cy + r * std::sin(a1)));
        return std::min(d0, d1) - hw;
    };
}

// Triangle pointing in direction `dir` (radians) with its tip at (tx, ty).
Sdf arrow_head(float tx, float ty, float dir, float length, float half_base)
{
    float ux = std::cos(dir), uy = std::sin(dir);
    float bx = tx - ux * length, by = ty - uy * length;
    return polygon({tx, ty, bx - uy * half_base, by + ux * half_base, bx + uy * half_base, by - ux * half_base});
}

// Ellipse (approximate distance) centred at (cx, cy) with half-axes a, b.
Sdf ellipse(float cx, float cy, float a, float b)
{
    return [=](float x, float y) {
        float nx = (x - cx) / a, ny = (y - cy) / b;
        float k = std::hypot(nx, ny);
        float grad = std::hypot(nx / a, ny / b);
        return grad > 0 ? (k - 1.0f) * k / grad : -std::min(a, b);
    };
}

// A raised face: rounded box with a dark edge and a top-to-bottom gradient,
// a light line along its top inside the edge.
void raised(Canvas& cv, const Rect& clip, float x1, float y1, float x2, float y2, float radius,
            const Rgba& top, const Rgba& bottom)
{
    outlined(cv, clip, box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, radius - 1), vgrad(y1, bottom, y2, top), kInk, 1.0f);
    Sdf inner = box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, radius - 1);
    Sdf lower = box(x1 + 1, y1 + 1, x2 - 1, y2 - 2, radius - 1);
    draw(cv, clip, sdf_subtract(inner, lower), with_alpha(kWhite, 0.22f));
}

// A sunken well: dark fill, darker top edge, light bottom edge.
void sunken(Canvas& cv, const Rect& clip, float x1, float y1, float x2, float y2, float radius, const Rgba& fill)
{
    draw(cv, clip, box(x1, y1, x2, y2, radius), kLine);
    draw(cv, clip, box(x1, y1 + 1, x2, y2, radius), kInk);
    draw(cv, clip, box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, radius - 1), fill);
    Sdf inner = box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, radius - 1);
    draw(cv, clip, sdf_subtract(inner, box(x1 + 1, y1 + 1, x2 - 1, y2 - 2, radius - 1)), with_alpha(kInk, 0.6f));
}

// ---- bars (three slices: ends and a repeated middle) ------------------

void bars(Canvas& cv)
{
    // 0: menu-bar strip across the screen; rows past the top repeat row 511.
    {
        Rect r = E(1, 101, 487, 513);
        draw(cv, r, box(1, 487, 101, 512, 0), vgrad(487, rgb(28, 33, 42), 512, rgb(50, 58, 72)));
        draw(cv, r, box(1, 487, 101, 488, 0), kInk);
        draw(cv, r, box(1, 510, 101, 511, 0), with_alpha(kLine, 0.8f));
    }
    // 1: tab strip, a recessed band the tabs stand on.
    {
        Rect r = E(102, 202, 487, 513);
        draw(cv, r, box(102, 488, 202, 512, 4), vgrad(488, rgb(40, 47, 58), 512, rgb(30, 35, 44)));
        draw(cv, r, box(102, 510, 202, 511, 0), kInk);
        draw(cv, r, box(104, 488, 200, 489, 0), with_alpha(kLine, 0.7f));
    }
    // 2 and 3: push button up and pressed.
    raised(cv, E(304, 356, 486, 512), 304, 486, 356, 512, 6, kButtonTop, kButtonBottom);
    {
        Rect r = E(304, 356, 459, 485);
        outlined(cv, r, box(305, 460, 355, 484, 5), vgrad(460, rgb(58, 70, 88), 484, rgb(36, 43, 54)), kAccent, 1.0f);
    }
    // 4: progress track; 5: progress fill that sits inside it.
    sunken(cv, E(112, 140, 161, 177), 112, 162, 140, 176, 6, kWell);
    {
        Rect r = E(83, 111, 161, 177);
        draw(cv, r, box(84, 164, 110, 174, 4.5f), vgrad(164, rgb(44, 96, 176), 174, rgb(120, 178, 244)));
        draw(cv, r, box(86, 170, 108, 172, 1), with_alpha(kWhite, 0.35f));
    }
    // 6: vertical scroll track; ends at t 248-258 and 278-288.
    sunken(cv, E(102, 122, 248, 288), 105, 249, 119, 287, 6, kWell);
    // 7: slider track, a groove from y+1 to y+8 of a bar centred at y.
    {
        Rect r = E(240, 305, 242, 266);
        sunken(cv, r, 241, 254, 304, 263, 4, kWell);
    }
    // 8: slider fill, drawn in the caller's colour at y+5.
    {
        Rect r = E(289, 305, 219, 235);
        draw(cv, r, box(289.5f, 223.5f, 304.5f, 230.5f, 3.0f), vgrad(223, rgb(180, 180, 180), 231, rgb(255, 255, 255)));
    }
    // 9: field box.
    sunken(cv, E(262, 313, 133, 159), 262, 133, 313, 159, 5, kWell);
    // 10: choice-list box with its drop arrow in the right end.
    {
        Rect r = E(357, 425, 487, 513);
        raised(cv, r, 357, 487, 425, 512, 5, rgb(70, 82, 100), rgb(46, 54, 67));
        draw(cv, r, box(400, 490, 401, 509, 0), kInk);
        draw(cv, r, box(401, 490, 402, 509, 0), with_alpha(kLine, 0.6f));
        draw(cv, r, polygon({406, 502, 418, 502, 412, 495}), kGlyph);
    }
    // 11: a broad raised strip.
    raised(cv, E(339, 439, 0, 56), 339, 0, 439, 56, 10, rgb(70, 82, 100), rgb(44, 52, 64));
}

// ---- frames (nine slices; the border is 0.4 of the cell) --------------

// The common frame face inside cell (x, y, P): rounded outline, body, and
// for windows a title band between `band_lo` and the top.
void frame_face(Canvas& cv, int x, int y, int p, float radius, const Rgba& body, const Rgba& edge,
                float band_lo, const Rgba& band_top, const Rgba& band_bottom)
{
    Rect r = {x, y, x + p, y + p};
    float x1 = x + 1, y1 = y + 1, x2 = x + p - 1, y2 = y + p - 1;
    outlined(cv, r, box(x1, y1, x2, y2, radius), body, edge, 1.0f);
    Sdf inner = box(x1, y1, x2, y2, radius);
    draw(cv, r, sdf_subtract(inner, box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, radius - 1)), with_alpha(kLine, 0.5f));
    if (band_lo > 0) {
        float by = y + band_lo;
        Sdf band = [=](float px, float py) { return std::max(inner(px, py) + 1.0f, by - py); };
        draw(cv, r, band, vgrad(by, band_bottom, y2, band_top));
        draw(
            cv, r, [=](float px, float py) { return std::max(inner(px, py) + 1.0f, std::fabs(py - by + 0.5f) - 0.5f); },
            kInk);
    }
}

void frames(Canvas& cv)
{
    // 11 and 12: window frames; the window's top edge lies 4 below the cell's
    // top, its title 13 below that, so the title band takes the top 24 rows.
    frame_face(cv, 1, 358, 100, 6, kBody, kInk, 75, rgb(66, 108, 168), rgb(40, 70, 116));
    frame_face(cv, 102, 358, 100, 6, kBody, kInk, 75, rgb(76, 86, 102), rgb(54, 62, 75));
    // 13: sub-window, a translucent darker group.
    frame_face(cv, 203, 358, 100, 5, with_alpha(rgb(26, 31, 39), 0.55f), with_alpha(kInk, 0.9f), 0, {}, {});
    // 14: help box.
    frame_face(cv, 304, 358, 100, 4, with_alpha(rgb(22, 28, 42), 0.95f), rgb(200, 170, 96), 0, {}, {});
    // 15: panel.
    frame_face(cv, 405, 358, 100, 5, kPanel, kInk, 0, {}, {});
    // 16: list panel (68-texel cell, margins of 2).
    frame_face(cv, 1, 289, 68, 3, kWell, kInk, 0, {}, {});
    // 17: pulled-down menu (42-texel cell).
    frame_face(cv, 70, 315, 42, 3, rgb(42, 49, 61), kInk, 0, {}, {});
    // 18: a plain opaque frame (44-texel cell).
    frame_face(cv, 440, 12, 44, 4, kPanel, kInk, 0, {}, {});
}

// ---- buttons, marks and small controls ---------------------------------

void close_boxes(Canvas& cv)
{
    for (int pressed = 0; pressed < 2; ++pressed) {
        Rect r = pressed ? E(120, 138, 197, 215) : E(120, 138, 178, 196);
        float cx = r.cx(), cy = r.cy();
        Rgba top = pressed ? rgb(132, 40, 36) : rgb(226, 96, 82);
        Rgba bottom = pressed ? rgb(96, 28, 26) : rgb(164, 52, 46);
        outlined(cv, r, circle(cx, cy, 7.0f), vgrad(cy - 7, bottom, cy + 7, top), kInk, 1.0f);
        Rgba mark = pressed ? rgb(220, 200, 200) : kWhite;
        draw(cv, r, sdf_union(segment(cx - 3, cy - 3, cx + 3, cy + 3, 0.9f), segment(cx - 3, cy + 3, cx + 3, cy - 3, 0.9f)),
             mark);
    }
}

void tabs(Canvas& cv)
{
    for (int sel = 0; sel < 2; ++sel) {
        Rect r = sel ? E(204, 302, 486, 512) : E(204, 302, 459, 485);
        float x1 = 205, x2 = 301, y1 = static_cast<float>(r.t1), y2 = sel ? 511.0f : 484.0f;
        // Slanted sides and rounded top corners; the shape runs on below the
        // cell, so the tab is open at the bottom.
        Sdf body = sdf_grow(polygon({x1 + 1.5f, y1 - 6, x2 - 1.5f, y1 - 6, x2 - 5.5f, y2 - 1.5f, x1 + 5.5f, y2 - 1.5f}), 1.5f);
        Rgba top = sel ? rgb(80, 96, 120) : rgb(48, 56, 68);
        Rgba bottom = sel ? rgb(56, 66, 82) : rgb(36, 42, 52);
        outlined(cv, r, body, vgrad(y1, bottom, y2, top), kInk, 1.0f);
        if (sel) {
            draw(
                cv, r, [=](float x, float y) { return std::max(body(x, y) + 1.0f, y2 - 2.0f - y); }, kAccent);
        } else {
            draw(cv, r, box(x1 - 1, y1, x2 + 1, y1 + 1, 0), kInk);
        }
    }
}

void step_markers(Canvas& cv)
{
    // Lower marker below a field box (its upper half lies under the box).
    Rect lo = E(83, 97, 178, 196);
    outlined(cv, lo, polygon({86, 187, 94, 187, 90, 181}), kGlyph, kInk, 1.0f);
    Rect hi = E(83, 97, 197, 215);
    outlined(cv, hi, polygon({86, 206, 94, 206, 90, 212}), kGlyph, kInk, 1.0f);
}

void vertical_slider(Canvas& cv)
{
    Rect up = E(83, 101, 266, 288);
    raised(cv, up, 83, 266, 101, 288, 4, kButtonTop, kButtonBottom);
    draw(cv, up, polygon({87, 274, 97, 274, 92, 281}), kGlyph);
    Rect down = E(83, 101, 216, 238);
    raised(cv, down, 83, 216, 101, 238, 4, kButtonTop, kButtonBottom);
    draw(cv, down, polygon({87, 230, 97, 230, 92, 223}), kGlyph);
    Rect knob = E(83, 101, 239, 265);
    raised(cv, knob, 84, 240, 100, 264, 5, rgb(160, 174, 196), rgb(100, 114, 136));
    for (int k = -1; k <= 1; ++k) draw(cv, knob, box(88, 252 + 3 * k - 0.5f, 96, 252 + 3 * k + 0.5f, 0), with_alpha(kInk, 0.7f));
}

void horizontal_knob(Canvas& cv)
{
    // Drawn from y-9 to y+13 over a groove from y+1 to y+8.
    Rect r = E(262, 282, 267, 289);
    raised(cv, r, 265, 268, 279, 288, 4, rgb(176, 188, 208), rgb(104, 118, 140));
    for (int k = -1; k <= 1; ++k) draw(cv, r, box(272 + 3 * k - 0.5f, 273, 272 + 3 * k + 0.5f, 283, 0), with_alpha(kInk, 0.6f));
}

void pan_zoom(Canvas& cv)
{
    Rect pad = E(178, 234, 161, 217);
    float cx = pad.cx(), cy = pad.cy();
    outlined(cv, pad, circle(cx, cy, 26.5f), vgrad(cy - 27, rgb(40, 47, 58), cy + 27, rgb(78, 90, 110)), kInk, 1.0f);
    draw(cv, pad, ring(cx, cy, 25.0f, 0.5f), with_alpha(kLine, 0.6f));
    draw(cv, pad, circle(cx, cy, 9.0f), with_alpha(kInk, 0.35f));
    for (int k = 0; k < 4; ++k) {
        float a = k * kPi / 2;
        float tx = cx + 22 * std::cos(a), ty = cy + 22 * std::sin(a);
        outlined(cv, pad, arrow_head(tx, ty, a, 8, 6), kGlyph, kInk, 0.8f);
    }
    draw(cv, pad, circle(cx, cy, 3.0f), kGlyph);

    for (int in = 0; in < 2; ++in) {
        Rect r = in ? E(241, 271, 106, 124) : E(210, 240, 106, 124);
        raised(cv, r, static_cast<float>(r.s1), 106, static_cast<float>(r.s2), 124, 4, kButtonTop, kButtonBottom);
        float x = r.cx(), y = r.cy();
        draw(cv, r, box(x - 5, y - 1, x + 5, y + 1, 0.5f), kGlyph);
        if (in) draw(cv, r, box(x - 1, y - 5, x + 1, y + 5, 0.5f), kGlyph);
    }
}

void folder_shape(Canvas& cv, const Rect& r, float x1, float y1, float x2, float y2, float line)
{
    float tab_w = (x2 - x1) * 0.42f, tab_h = (y2 - y1) * 0.18f;
    Sdf back = sdf_union(box(x1, y1, x2, y2 - tab_h, 1.5f), box(x1, y2 - tab_h - 2, x1 + tab_w, y2, 1.5f));
    outlined(cv, r, back, vgrad(y1, rgb(196, 146, 58), y2, rgb(232, 190, 96)), kInk, line);
    Sdf front = box(x1, y1, x2, y2 - tab_h - (y2 - y1) * 0.12f, 1.5f);
    draw(cv, r, front, vgrad(y1, rgb(214, 164, 70), y2, rgb(246, 208, 118)));
    draw(cv, r, sdf_subtract(sdf_grow(front, 0.6f), front), with_alpha(kInk, 0.5f));
}

void file_field_icon(Canvas& cv)
{
    Rect r = E(208, 234, 133, 159);
    folder_shape(cv, r, 211, 138, 231, 155, 1.0f);
}

void check_and_radio(Canvas& cv)
{
    Rect box_r = E(139, 157, 178, 196);
    const Rgba rim = rgb(132, 146, 168);
    draw(cv, box_r, box(141, 180, 155, 194, 3), rim);
    draw(cv, box_r, box(142, 181, 154, 193, 2), kWell);
    Rect mark = E(139, 157, 197, 215);
    Sdf tick = sdf_union(segment(143, 206, 146.5f, 202, 1.3f), segment(146.5f, 202, 153.5f, 211, 1.3f));
    draw(cv, mark, tick, kWhite);

    Rect radio = E(83, 101, 123, 141);
    float cx = radio.cx(), cy = radio.cy();
    draw(cv, radio, circle(cx, cy, 7.5f), rim);
    draw(cv, radio, circle(cx, cy, 6.5f), kWell);
    Rect dot = E(83, 101, 142, 160);
    draw(cv, dot, circle(dot.cx(), dot.cy(), 3.6f), kWhite);

    // Menu check boxes, off and on, and the sub-menu arrow.
    for (int on = 0; on < 2; ++on) {
        Rect r = on ? E(100, 118, 197, 215) : E(100, 118, 178, 196);
        float x = r.cx(), y = r.cy();
        draw(cv, r, sdf_subtract(box(x - 5, y - 5, x + 5, y + 5, 1.5f), box(x - 4, y - 4, x + 4, y + 4, 0.5f)),
             rgb(176, 186, 202));
        if (on) {
            Sdf t = sdf_union(segment(x - 3.5f, y + 0.5f, x - 1, y - 2.5f, 1.1f), segment(x - 1, y - 2.5f, x + 4.5f, y + 5, 1.1f));
            draw(cv, r, t, kWhite);
        }
    }
    Rect arrow = E(158, 176, 178, 196);
    draw(cv, arrow, polygon({164, 182, 164, 192, 171, 187}), kGlyph);
}

// File-type icons, 12 x 12, centred on s = 40, 54, ... 152, t 57-69.
void file_type_icons(Canvas& cv)
{
    const float cy = 63;
    auto rect_at = [](int c) { return E(c - 6, c + 6, 57, 69); };
    // Folder.
    folder_shape(cv, rect_at(40), 35, 58.5f, 45, 67.5f, 0.8f);
    // Aircraft seen from above.
    {
        Rect r = rect_at(54);
        Sdf plane = sdf_union(sdf_union(segment(54, 58, 54, 68, 1.1f), polygon({48.5f, 63.5f, 59.5f, 63.5f, 54, 66.5f})),
                              polygon({51.5f, 58, 56.5f, 58, 54, 60.5f}));
        outlined(cv, r, plane, rgb(170, 214, 255), kInk, 0.7f);
    }
    // Airfoil section.
    {
        Rect r = rect_at(68);
        Sdf foil = [](float x, float y) {
            float u = (x - 62.5f) / 11.0f;  // 0 at the leading edge, 1 at the trailing edge
            if (u < 0 || u > 1) return std::min(std::hypot(x - 62.5f, y - 63.0f), std::hypot(x - 73.5f, y - 63.0f));
            float half = 2.6f * (1.4845f * std::sqrt(u) - 0.63f * u - 1.758f * u * u + 1.4215f * u * u * u - 0.5075f * u * u * u * u);
            float camber = 0.9f * std::sin(kPi * u);
            return std::fabs(y - (63.0f + camber)) - half;
        };
        outlined(cv, r, foil, rgb(236, 240, 246), kInk, 0.7f);
    }
    // Scenery tile: a green square with a river and grid.
    {
        Rect r = rect_at(82);
        Sdf tile = box(76.5f, 57.5f, 87.5f, 68.5f, 1);
        outlined(cv, r, tile, vgrad(57, rgb(74, 140, 70), 69, rgb(120, 180, 96)), kInk, 0.7f);
        draw(
            cv, r, [&](float x, float y) { return std::max(tile(x, y), std::fabs(y - 63 - 2.2f * std::sin((x - 76) * 0.7f)) - 0.8f); },
            rgb(90, 150, 230));
    }
    // Weapon: a missile.
    {
        Rect r = rect_at(96);
        Sdf body = sdf_union(segment(91.5f, 58.5f, 100, 67, 1.2f), polygon({100.5f, 67.5f, 98, 67.5f, 100.5f, 65}));
        Sdf fins = sdf_union(polygon({90.5f, 61.5f, 93, 59.5f, 91, 58}), polygon({94.5f, 57.5f, 92.5f, 60, 91, 58}));
        outlined(cv, r, sdf_union(body, fins), rgb(214, 206, 196), kInk, 0.7f);
        draw(cv, r, circle(100, 67, 1.1f), rgb(230, 80, 60));
    }
    // Situation: a flag on a pole.
    {
        Rect r = rect_at(110);
        draw(cv, r, segment(106, 57.5f, 106, 68.5f, 0.7f), kInk);
        outlined(cv, r, polygon({106.5f, 68, 115, 66, 106.5f, 63}), rgb(255, 160, 60), kInk, 0.6f);
    }
    // Replay: a play triangle in a film frame.
    {
        Rect r = rect_at(124);
        outlined(cv, r, box(118.5f, 58.5f, 129.5f, 67.5f, 1.5f), rgb(120, 100, 170), kInk, 0.7f);
        draw(cv, r, polygon({122, 60.5f, 122, 65.5f, 126.5f, 63}), kWhite);
    }
    // Flight plan: a route through waypoints.
    {
        Rect r = rect_at(138);
        Sdf route = sdf_union(segment(133, 59, 137, 66, 0.8f), segment(137, 66, 143, 60.5f, 0.8f));
        outlined(cv, r, route, rgb(120, 220, 240), kInk, 0.6f);
        for (float p : {133.0f, 137.0f, 143.0f}) {
            float y = p == 133 ? 59.0f : (p == 137 ? 66.0f : 60.5f);
            outlined(cv, r, circle(p, y, 1.5f), kWhite, kInk, 0.6f);
        }
    }
    // Object: a cube.
    {
        Rect r = rect_at(152);
        Sdf front = polygon({147, 58, 154, 58, 154, 65, 147, 65});
        Sdf top = polygon({147, 65, 154, 65, 157, 68, 150, 68});
        Sdf side = polygon({154, 58, 157, 61, 157, 68, 154, 65});
        draw(cv, r, sdf_grow(sdf_union(front, sdf_union(top, side)), 0.7f), kInk);
        draw(cv, r, front, rgb(190, 196, 206));
        draw(cv, r, top, rgb(236, 240, 246));
        draw(cv, r, side, rgb(140, 148, 162));
    }
    (void)cy;
}

// ---- mouse cursors -----------------------------------------------------

// Cell (c, r) of the cursor grid: 30 x 30 texels from (200 + 32c, 293 + 32r).
Rect cursor_cell(int c, int r) { return {200 + 32 * c, 293 + 32 * r, 230 + 32 * c, 323 + 32 * r}; }

// White shape with a dark edge wide enough to show on any background.
void cursor_shape(Canvas& cv, const Rect& r, const Sdf& shape)
{
    draw(cv, r, sdf_grow(shape, 1.6f), with_alpha(kInk, 0.95f));
    draw(cv, r, shape, kWhite);
}

// A turning arrow around the cell centre, clockwise or not, with a sign.
void turn_cursor(Canvas& cv, const Rect& r, float radius, bool clockwise, bool plus)
{
    float cx = r.cx(), cy = r.cy();
    float a0 = kPi * 0.75f, a1 = kPi * 2.25f;  // open at the lower left
    Sdf stroke = arc(cx, cy, radius, a0, a1, 1.3f);
    float end = clockwise ? a0 : a1;
    float dir = end + (clockwise ? -kPi / 2 : kPi / 2);
    float ex = cx + radius * std::cos(end), ey = cy + radius * std::sin(end);
    Sdf head = arrow_head(ex + 3.5f * std::cos(dir), ey + 3.5f * std::sin(dir), dir, 6.5f, 4.5f);
    Sdf sign = box(cx - 3, cy - 0.9f, cx + 3, cy + 0.9f, 0.3f);
    if (plus) sign = sdf_union(sign, box(cx - 0.9f, cy - 3, cx + 0.9f, cy + 3, 0.3f));
    cursor_shape(cv, r, sdf_union(sdf_union(stroke, head), sign));
}

// A straight arrow through the cell centre pointing along `dir`.
void straight_cursor(Canvas& cv, const Rect& r, float dir)
{
    float cx = r.cx(), cy = r.cy(), ux = std::cos(dir), uy = std::sin(dir);
    Sdf shaft = segment(cx - 9 * ux, cy - 9 * uy, cx + 3 * ux, cy + 3 * uy, 2.2f);
    Sdf head = arrow_head(cx + 11 * ux, cy + 11 * uy, dir, 9, 7);
    cursor_shape(cv, r, sdf_union(shaft, head));
}

// A hand pointing up with the index finger; `pressed` bends it down.
void pointing_hand(Canvas& cv, const Rect& r, bool pressed)
{
    float cx = r.cx(), cy = r.cy();
    Sdf palm = box(cx - 6, cy - 12, cx + 7, cy + 1, 3.5f);
    float tip = pressed ? cy + 6 : cy + 12;
    Sdf index = segment(cx - 3.5f, cy, cx - 3.5f, tip, 2.2f);
    Sdf knuckles = sdf_union(segment(cx + 0.5f, cy, cx + 0.5f, cy + 3, 2.0f), segment(cx + 4.5f, cy - 0.5f, cx + 4.5f, cy + 2, 1.9f));
    Sdf thumb = segment(cx - 6, cy - 5, cx - 10, cy + 0, 2.0f);
    Sdf hand = sdf_union(sdf_union(palm, index), sdf_union(knuckles, thumb));
    cursor_shape(cv, r, hand);
    // Finger creases.
    draw(cv, r, box(cx - 1.3f, cy - 2, cx - 0.7f, cy + 2.5f, 0), with_alpha(kInk, 0.8f));
    draw(cv, r, box(cx + 2.2f, cy - 2, cx + 2.8f, cy + 2, 0), with_alpha(kInk, 0.8f));
    if (pressed) {
        for (float a : {kPi * 0.35f, kPi * 0.5f, kPi * 0.65f}) {
            float x = cx - 3.5f + 7 * std::cos(a), y = tip + 7 * std::sin(a) - 2;
            cursor_shape(cv, r, segment(x - 1.2f * std::cos(a), y - 1.2f * std::sin(a), x + 1.2f * std::cos(a), y + 1.2f * std::sin(a), 0.7f));
        }
    }
}

// An open hand ready to grip, or the closed fist while gripping.
void grip_hand(Canvas& cv, const Rect& r, bool closed)
{
    float cx = r.cx(), cy = r.cy();
    Sdf palm = box(cx - 7, cy - 10, cx + 7, cy + 2, 4);
    Sdf hand = palm;
    for (int k = 0; k < 4; ++k) {
        float x = cx - 5.2f + 3.5f * k;
        float len = closed ? 3.0f : (k == 1 || k == 2 ? 10.0f : 8.0f);
        hand = sdf_union(hand, segment(x, cy + 1, x, cy + 1 + len, 1.7f));
    }
    hand = sdf_union(hand, closed ? segment(cx - 7, cy - 3, cx - 3, cy + 1, 2.0f) : segment(cx - 7, cy - 5, cx - 12, cy + 1, 2.0f));
    cursor_shape(cv, r, hand);
    for (int k = 0; k < 3; ++k) {
        float x = cx - 3.45f + 3.5f * k;
        draw(cv, r, box(x - 0.3f, cy + (closed ? 0.5f : 1.5f), x + 0.3f, cy + (closed ? 4.5f : 8.5f), 0), with_alpha(kInk, 0.8f));
    }
    if (closed) draw(cv, r, box(cx - 6, cy + 0.2f, cx + 6.5f, cy + 0.8f, 0), with_alpha(kInk, 0.8f));
}

void cursors(Canvas& cv)
{
    turn_cursor(cv, cursor_cell(0, 1), 7.0f, false, false);   // 2: small knob decrease
    turn_cursor(cv, cursor_cell(1, 1), 7.0f, true, true);     // 3: small knob increase
    turn_cursor(cv, cursor_cell(0, 0), 10.5f, false, false);  // 4: large knob decrease
    turn_cursor(cv, cursor_cell(1, 0), 10.5f, true, true);    // 5: large knob increase
    straight_cursor(cv, cursor_cell(2, 1), -kPi / 2);         // 6: down
    straight_cursor(cv, cursor_cell(3, 1), kPi / 2);          // 7: up
    straight_cursor(cv, cursor_cell(2, 0), kPi);              // 8: left
    straight_cursor(cv, cursor_cell(3, 0), 0);                // 9: right
    pointing_hand(cv, cursor_cell(4, 1), false);              // 10: button
    pointing_hand(cv, cursor_cell(5, 1), true);               //     while pressed
    grip_hand(cv, cursor_cell(4, 0), false);                  // 11: lever
    grip_hand(cv, cursor_cell(5, 0), true);                   //     while gripped
}

// ---- map symbols -------------------------------------------------------

// Grid cell (i, j): 14 x 16 texels from (378 + 18i, 220 + 18j).
Rect symbol_cell(int i, int j) { return {378 + 18 * i, 220 + 18 * j, 392 + 18 * i, 236 + 18 * j}; }

// Symbols are white with a thin dark edge, so that the caller's tint shows.
void symbol(Canvas& cv, const Rect& r, const Sdf& shape)
{
    draw(cv, r, sdf_grow(shape, 0.9f), with_alpha(kInk, 0.85f));
    draw(cv, r, shape, kWhite);
}

void map_symbols(Canvas& cv)
{
    {  // (0,0) fix: a hollow triangle
        Rect r = symbol_cell(0, 0);
        float x = r.cx(), y = r.cy();
        std::vector<float> tri = {x - 5.5f, y - 4, x + 5.5f, y - 4, x, y + 5.5f};
        Sdf p = polygon(tri);
        symbol(cv, r, [p](float px, float py) { return std::fabs(p(px, py)) - 0.8f; });
    }
    {  // (1,0) scenery object: an obstacle mark
        Rect r = symbol_cell(1, 0);
        float x = r.cx(), y = r.cy();
        symbol(cv, r, sdf_union(sdf_union(segment(x - 4.5f, y - 5, x, y + 5, 0.8f), segment(x, y + 5, x + 4.5f, y - 5, 0.8f)), circle(x, y - 3.5f, 1.3f)));
    }
    {  // (0,1) airport: ring with ticks and a runway
        Rect r = symbol_cell(0, 1);
        float x = r.cx(), y = r.cy();
        Sdf s = ring(x, y, 4.5f, 0.8f);
        for (int k = 0; k < 4; ++k) {
            float a = k * kPi / 2 + kPi / 4;
            s = sdf_union(s, segment(x + 5 * std::cos(a), y + 5 * std::sin(a), x + 6.5f * std::cos(a), y + 6.5f * std::sin(a), 0.7f));
        }
        s = sdf_union(s, segment(x - 2.2f, y - 2.2f, x + 2.2f, y + 2.2f, 0.9f));
        symbol(cv, r, s);
    }
    {  // (0,2) NDB: centre dot in a ring of dots
        Rect r = symbol_cell(0, 2);
        float x = r.cx(), y = r.cy();
        Sdf s = circle(x, y, 1.6f);
        for (int k = 0; k < 10; ++k) {
            float a = k * 2 * kPi / 10;
            s = sdf_union(s, circle(x + 5 * std::cos(a), y + 5 * std::sin(a), 0.8f));
        }
        symbol(cv, r, s);
    }
    {  // (0,3) VOR: hexagon with centre dot
        Rect r = symbol_cell(0, 3);
        float x = r.cx(), y = r.cy();
        std::vector<float> hex;
        for (int k = 0; k < 6; ++k) {
            hex.push_back(x + 5.5f * std::cos(k * kPi / 3));
            hex.push_back(y + 5.5f * std::sin(k * kPi / 3));
        }
        Sdf p = polygon(hex);
        symbol(cv, r, sdf_union([p](float px, float py) { return std::fabs(p(px, py)) - 0.8f; }, circle(x, y, 1.3f)));
    }
    {  // (1,1) glide slope: a double chevron
        Rect r = symbol_cell(1, 1);
        float x = r.cx(), y = r.cy();
        Sdf s = sdf_union(segment(x - 5, y - 1, x, y + 4, 0.8f), segment(x, y + 4, x + 5, y - 1, 0.8f));
        s = sdf_union(s, sdf_union(segment(x - 5, y - 5, x, y, 0.8f), segment(x, y, x + 5, y - 5, 0.8f)));
        symbol(cv, r, s);
    }
    {  // (1,2) marker beacon: a lens across the course
        Rect r = symbol_cell(1, 2);
        Sdf e = ellipse(r.cx(), r.cy(), 5.8f, 3.0f);
        symbol(cv, r, [e](float px, float py) { return std::fabs(e(px, py)) - 0.8f; });
    }
    {  // (4,3) DME: square with a dot
        Rect r = symbol_cell(4, 3);
        float x = r.cx(), y = r.cy();
        Sdf sq = box(x - 5, y - 5, x + 5, y + 5, 0.5f);
        symbol(cv, r, sdf_union([sq](float px, float py) { return std::fabs(sq(px, py)) - 0.8f; }, circle(x, y, 1.3f)));
    }
    {  // (3,2) object: a building
        Rect r = symbol_cell(3, 2);
        float x = r.cx(), y = r.cy();
        symbol(cv, r, sdf_union(box(x - 4.5f, y - 5, x + 4.5f, y + 1.5f, 0.3f), polygon({x - 5.5f, y + 1, x + 5.5f, y + 1, x, y + 5.5f})));
    }
    {  // (2,1) object: a mast
        Rect r = symbol_cell(2, 1);
        float x = r.cx(), y = r.cy();
        symbol(cv, r, sdf_union(segment(x, y - 5, x, y + 6, 0.8f), sdf_union(segment(x - 4, y - 6, x, y + 1, 0.7f), segment(x + 4, y - 6, x, y + 1, 0.7f))));
    }
    {  // (3,0) object: a tree
        Rect r = symbol_cell(3, 0);
        float x = r.cx(), y = r.cy();
        symbol(cv, r, sdf_union(circle(x, y + 1.5f, 4.2f), box(x - 0.8f, y - 6, x + 0.8f, y, 0)));
    }
    {  // (3,1) object: a diamond
        Rect r = symbol_cell(3, 1);
        float x = r.cx(), y = r.cy();
        symbol(cv, r, polygon({x, y - 5.5f, x + 5, y, x, y + 5.5f, x - 5, y}));
    }
    {  // (4,2) and (4,1) boats seen from above
        Rect r = symbol_cell(4, 2);
        symbol(cv, r, ellipse(r.cx(), r.cy(), 2.3f, 6.5f));
        Rect q = symbol_cell(4, 1);
        Sdf hull = sdf_union(ellipse(q.cx(), q.cy() + 1, 3.2f, 6.3f), box(q.cx() - 3.2f, q.cy() - 6.5f, q.cx() + 3.2f, q.cy(), 1.5f));
        symbol(cv, q, hull);
        draw(cv, q, box(q.cx() - 1.2f, q.cy() - 2, q.cx() + 1.2f, q.cy() + 1, 0.3f), with_alpha(kInk, 0.6f));
    }
    {  // (4,0) fire: a flame
        Rect r = symbol_cell(4, 0);
        float x = r.cx(), y = r.cy();
        Sdf flame = [=](float px, float py) {
            float v = (py - (y - 6)) / 12.0f;  // 0 at the foot, 1 at the tip
            float half = 4.6f * std::sqrt(std::max(0.0f, v)) * (1.0f - v) * 1.6f;
            float axis = x + 1.2f * std::sin(v * 5.0f);
            float d = std::fabs(px - axis) - half;
            return std::max(d, std::max(-v * 12.0f, (v - 1.0f) * 12.0f));
        };
        draw(cv, r, sdf_grow(flame, 0.9f), with_alpha(kInk, 0.85f));
        draw(cv, r, flame, vgrad(y - 6, kWhite, y + 6, rgb(255, 236, 200)));
    }
    {  // airport start location, centre (423, 264): an arrow pointing up
        Rect r = E(415, 431, 256, 272);
        symbol(cv, r, polygon({423, 270.5f, 429, 257.5f, 423, 261, 417, 257.5f}));
    }
    {  // airport tower, centre (405, 282): a cab on a stem
        Rect r = E(397, 413, 274, 290);
        symbol(cv, r, sdf_union(box(399.5f, 283, 410.5f, 288.5f, 0.8f), box(403, 275.5f, 407, 283.5f, 0.3f)));
    }
    {  // VOR compass rose, s 306-377, t 219-290
        Rect r = E(306, 377, 219, 290);
        float cx = r.cx(), cy = r.cy();
        Sdf rose = ring(cx, cy, 33.0f, 0.7f);
        for (int deg = 0; deg < 360; deg += 5) {
            float a = kPi / 2 - deg * kPi / 180;
            float in = deg % 30 == 0 ? 27.0f : (deg % 10 == 0 ? 29.0f : 31.0f);
            rose = sdf_union(rose, segment(cx + in * std::cos(a), cy + in * std::sin(a), cx + 33 * std::cos(a), cy + 33 * std::sin(a),
                                           deg % 10 == 0 ? 0.6f : 0.45f));
        }
        rose = sdf_union(rose, polygon({cx, cy + 26, cx - 3.5f, cy + 19, cx + 3.5f, cy + 19}));  // north
        symbol(cv, r, rose);
    }
    {  // aircraft carrier, s 467-482, t 238-289, bow up
        Rect r = E(467, 482, 238, 289);
        float x = r.cx();
        Sdf hull = polygon({x - 5, 240, x + 5, 240, x + 6.5f, 276, x + 3, 287, x - 4, 287, x - 6.5f, 276});
        symbol(cv, r, hull);
        draw(cv, r, box(x + 3, 258, x + 5.5f, 270, 0.5f), with_alpha(kInk, 0.7f));          // island
        draw(cv, r, segment(x - 3.5f, 244, x + 1.5f, 278, 0.45f), with_alpha(kInk, 0.5f));  // angled deck line
    }
    {  // frigate, s 485-500, t 238-289, bow up
        Rect r = E(485, 500, 238, 289);
        float x = r.cx();
        Sdf hull = [=](float px, float py) {
            float v = (py - 240.0f) / 48.0f;
            float half = v < 0.65f ? 5.2f : 5.2f * std::sqrt(std::max(0.0f, (1.0f - v) / 0.35f));
            return std::max(std::fabs(px - x) - half, std::max(240.0f - py, py - 288.0f));
        };
        symbol(cv, r, hull);
        draw(cv, r, box(x - 2.5f, 252, x + 2.5f, 272, 1), with_alpha(kInk, 0.55f));
    }
}

void swatches(Canvas& cv)
{
    for (const hl_swatch& sw : hl_swatches) {
        for (int t = sw.t - 3; t < sw.t + 3; ++t)
            for (int s = sw.s - 3; s < sw.s + 3; ++s) cv.at(s, t) = rgb(sw.r, sw.g, sw.b);
    }
}

}  // namespace

bool make_interface(const std::string& app, const std::string& fonts)
{
    Canvas cv(kSize, kSize);
    cv.fill({0, 0, 0, 0});
    bars(cv);
    frames(cv);
    close_boxes(cv);
    tabs(cv);
    step_markers(cv);
    vertical_slider(cv);
    horizontal_knob(cv);
    pan_zoom(cv);
    file_field_icon(cv);
    check_and_radio(cv);
    file_type_icons(cv);
    cursors(cv);
    map_symbols(cv);
    if (!interface_glyphs(cv, fonts)) return false;
    swatches(cv);
    std::string dir = app + "/Resources/bitmaps";
    std::string path = dir + "/interface.png";
    if (!make_dirs(dir) || !write_png(path, cv)) {
        std::fprintf(stderr, "make_images: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace img
