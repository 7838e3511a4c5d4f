// Driving the widget kit as the main-loop pass does: the test sets the mouse
// and key fields of mnw the way the window procedure and the pass set them,
// then calls the widget once, as the open screen's frame routine would, and
// reads back what it drew through feedback mode. Keys go through the real
// window procedure and key translation; the mouse fields are set directly
// (the click dispatch of the window procedure would close windows and menus,
// which is not the widgets' business).
//
//   ASSERT_TRUE(btn_setup());
//   int v = 0;
//   auto widget = [&] { return BTN_bool(100, 100, &v, "|on", 0); };
//   EXPECT_EQ(btn_click(100, 104, widget), 1);   // one pass with a mouse-down
//   EXPECT_EQ(btn_drag(100, 120, widget), 0);    // the next pass, button held
//   btn_frame f = btn_draw(widget);              // a pass with nothing new
//   f.result, f.boxes, f.text() ...
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/platform.h"
#include "tests/platform/ogl_feedback.h"

// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

// A 1:1 interface context (one unit one pixel, the drawing origin at
// (BTN_OX, BTN_OY) so that widgets reaching a little below or left of their
// window's corner stay in view) and a quiet mnw: a set-up window (top_win
// `top_win`) of win_dx x win_dy, no menu pulled down, the mouse up at (0, 0),
// no text field with the entry, English keys, the typing buffer and the help
// text empty. The palette colours the kit draws
// with are given distinct values (colour c has red c / 100, green 0.5 and
// blue 1 - c / 100), so that a drawn colour tells its palette index.
inline constexpr float BTN_OX = 40.0f, BTN_OY = 40.0f;
inline bool btn_setup(float win_dx = 944.0f, float win_dy = 688.0f, int top_win = 5)
{
    if (!ogl_2d_setup()) return false;
    for (int c = 0; c < 94; c++)
        OGL_assigncolor(c, (float)c / 100.0f, 0.5f, 1.0f - (float)c / 100.0f);
    mnw.win_x = BTN_OX;
    mnw.win_y = BTN_OY;
    mnw.win_dx = win_dx;
    mnw.win_dy = win_dy;
    mnw.top_win = top_win;
    mnw.menu_up = -1;
    mnw.mx = mnw.my = 0.0f;
    mnw.mouse_clicked = mnw.mouse_lifted = mnw.now_dragging = mnw.delay_dragging = 0;
    mnw.key_hit = 0;
    mnw.entry_field = -1;
    mnw.typing_message = 0;
    mnw.lang = 0;
    mnw.pulse_alpha = 1.0f;
    return_hit = 0;
    g_cs_input[0] = 0;
    stl.help_message.clear();
    return true;
}

// Palette index of a colour drawn after btn_setup (-1 when it is none).
inline int btn_color_index(float r, float g, float b)
{
    if (std::fabs(g - 0.5f) > 0.01f) return -1;
    const int c = (int)std::lround(r * 100.0f);
    if (std::fabs(b - (1.0f - (float)c / 100.0f)) > 0.01f) return -1;
    return c;
}

// ---------------------------------------------------------------------------
// Input of one pass, as the window procedure and the pass leave it in mnw
// ---------------------------------------------------------------------------

// Start of a pass: the per-pass inputs are cleared.
inline void btn_pass_start()
{
    return_hit = 0;
    mnw.mouse_clicked = 0;
    mnw.mouse_lifted = 0;
    mnw.key_hit = 0;
    stl.help_message.clear();
}

// The mouse moves to (x, y).
inline void btn_mouse_move(float x, float y)
{
    mnw.mx = x;
    mnw.my = y;
}

// The button goes down at (x, y): the click of this pass; the drag starts and
// any text entry ends.
inline void btn_mouse_down(float x, float y)
{
    btn_mouse_move(x, y);
    mnw.mouse_clicked = 1;
    mnw.now_dragging = 1;
    mnw.entry_field = -1;
}

// The button comes up at (x, y).
inline void btn_mouse_up(float x, float y)
{
    btn_mouse_move(x, y);
    mnw.mouse_lifted = 1;
    mnw.now_dragging = 0;
    mnw.delay_dragging = 0;
}

// Virtual-key code and Shift state that type the character c on the
// keyboard the key translation assumes; 8 is Backspace, 9 Tab, 13 Return.
inline void btn_key_code(char c, unsigned* vk, bool* shift)
{
    *shift = false;
    if (c >= 'a' && c <= 'z') {
        *vk = (unsigned)(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
        *vk = (unsigned)c;
        *shift = true;
    } else if ((c >= '0' && c <= '9') || c == ' ' || c == 8 || c == 9 || c == 13) {
        *vk = (unsigned)c;
    } else {
        static const struct {
            char c;
            unsigned vk;
            bool shift;
        } keys[] = {{'-', 0xBD, false}, {'_', 0xBD, true}, {'=', 0xBB, false}, {'+', 0xBB, true}, {'[', 0xDB, false}, {']', 0xDD, false}, {';', 0xBA, false}, {':', 0xBA, true}, {',', 0xBC, false}, {'.', 0xBE, false}, {'/', 0xBF, false}, {'?', 0xBF, true}, {'!', '1', true}, {'@', '2', true}, {'#', '3', true}, {'(', '9', true}, {')', '0', true}};
        *vk = ' ';
        for (const auto& k : keys)
            if (k.c == c) {
                *vk = k.vk;
                *shift = k.shift;
            }
    }
}

// A key goes down, by the character it types, through the window procedure
// and its key translation: with a text field in entry, '+', '=', '-', '_'
// and Tab end the entry and are not typed, Backspace (8) takes off the last
// character, Return (13) raises return_hit, every other key is appended to
// g_cs_input.
inline void btn_key(char c)
{
    unsigned vk = 0;
    bool shift = false;
    btn_key_code(c, &vk, &shift);
    HOST_set_key_held(HOST_VK_SHIFT, shift ? 1 : 0);
    HOST_set_key_held(HOST_VK_CONTROL, 0);
    IBM_handlewin(mnw.window, HOST_WM_KEYDOWN, vk, 0);
    HOST_set_key_held(HOST_VK_SHIFT, 0);
}

// ---------------------------------------------------------------------------
// Whole passes: the input, then one call of the widget, as the frame routine
// calls it. Each returns the widget's result.
// ---------------------------------------------------------------------------

// A pass in which the button goes down at (x, y).
template <class F>
int btn_click(float x, float y, F widget)
{
    btn_pass_start();
    btn_mouse_down(x, y);
    return widget();
}

// A pass in which the button is held with the mouse at (x, y).
template <class F>
int btn_drag(float x, float y, F widget)
{
    btn_pass_start();
    btn_mouse_move(x, y);
    mnw.now_dragging = 1;
    return widget();
}

// A pass in which the button comes up at (x, y).
template <class F>
int btn_release(float x, float y, F widget)
{
    btn_pass_start();
    btn_mouse_up(x, y);
    return widget();
}

// A pass with the button up and the mouse resting at (x, y).
template <class F>
int btn_hover(float x, float y, F widget)
{
    btn_pass_start();
    btn_mouse_move(x, y);
    mnw.now_dragging = 0;
    return widget();
}

// A pass in which the keys of `keys` are typed, one after the other.
template <class F>
int btn_type(const std::string& keys, F widget)
{
    btn_pass_start();
    for (char c : keys) btn_key(c);
    return widget();
}

// ---------------------------------------------------------------------------
// What a widget drew
// ---------------------------------------------------------------------------

// One drawn quad folded to its box (a quad may come back as two triangles),
// in window-relative units (the drawing origin taken off) and
// interface-image texels, with its palette colour.
struct btn_box {
    float x0, y0, x1, y1;  // window units
    float s0, t0, s1, t1;  // texels
    int color;             // palette index (btn_color_index), -1 unknown
    float alpha;
    bool glyph;  // an 8 x 11 cell of the font rows
    char ch;     // the glyph's character (blank when unknown)
};

// A drawn line, in window-relative units.
struct btn_line {
    float x0, y0, x1, y1;
    int color;
    float alpha;
};

// Character of a font cell at texel (s, t) of the interface image.
inline char btn_glyph_char(float s, float t)
{
    const int cell = (int)std::lround(s / 8.0f) + 21 * (int)std::lround(t / 11.0f);
    for (int c = 33; c < 256; c++)
        if (OGL_glyph_cell((unsigned char)c) == cell) return (char)c;
    return ' ';
}

// Bottom of the glyph cells of text whose pen is at height y.
inline float btn_glyph_y(float y) { return std::round(y + mnw.win_y) - 2.0f - mnw.win_y; }

// Whether a glyph at texel (s, t) is a point or a comma of the number sets.
inline bool btn_glyph_is_point(float s, float t)
{
    if (s < 167.5f) return false;
    const int cell = (int)std::lround((s - 168.0f) / 8.0f) + 21 * (int)std::lround(t / 11.0f);
    return cell == OGL_glyph_cell('.') || cell == OGL_glyph_cell(',');
}

struct btn_frame {
    int result = 0;
    std::vector<btn_box> boxes;  // in drawing order
    std::vector<btn_line> lines;

    // Boxes that are interface elements (not glyphs).
    std::vector<btn_box> elements() const
    {
        std::vector<btn_box> out;
        for (const btn_box& b : boxes)
            if (!b.glyph) out.push_back(b);
        return out;
    }
    // Glyphs in drawing order.
    std::vector<btn_box> glyphs() const
    {
        std::vector<btn_box> out;
        for (const btn_box& b : boxes)
            if (b.glyph) out.push_back(b);
        return out;
    }
    // The elements cut from the rectangle s1..s2 x t1..t2 of the image.
    std::vector<btn_box> cut_from(int s1, int s2, int t1, int t2) const
    {
        std::vector<btn_box> out;
        for (const btn_box& b : elements())
            if (b.s0 >= s1 - 1e-3f && b.s1 <= s2 + 1e-3f && b.t0 >= t1 - 1e-3f && b.t1 <= t2 + 1e-3f)
                out.push_back(b);
        return out;
    }
    // The text drawn with its pen at height y (the glyph cells start 2 units
    // lower, on the whole unit), or all text when y is NaN, top line first,
    // each line left to right. A glyph drawn as the blank cell reads as ' '.
    std::string text(float y = NAN) const
    {
        std::vector<btn_box> g;
        for (const btn_box& b : glyphs())
            if (std::isnan(y) || on_line(b, y)) {
                g.push_back(b);
                if (!std::isnan(y)) g.back().y0 = btn_glyph_y(y);
            }
        // a number's point counts on the line it drops from (all text: on the
        // line of the glyph drawn after it)
        if (std::isnan(y))
            for (size_t k = g.size(); k-- > 1;)
                if (btn_glyph_is_point(g[k - 1].s0, g[k - 1].t0) && g[k].s0 >= 167.5f &&
                    std::fabs(g[k].y0 - g[k - 1].y0 - point_drop) < 0.01f)
                    g[k - 1].y0 = g[k].y0;
        std::stable_sort(g.begin(), g.end(), [](const btn_box& a, const btn_box& b) {
            return a.y0 > b.y0 + 0.01f || (std::fabs(a.y0 - b.y0) <= 0.01f && a.x0 < b.x0);
        });
        std::string s;
        for (const btn_box& b : g) s += b.ch;
        return s;
    }
    // A number's point or separator stands this far below its digits' cells
    // (in the one-column gap of the 6-unit digits).
    static constexpr float point_drop = 2.0f;
    // Whether glyph b belongs to the text drawn with its pen at height y.
    static bool on_line(const btn_box& b, float y)
    {
        const float base = btn_glyph_y(y);
        return std::fabs(b.y0 - base) < 0.01f ||
               (std::fabs(b.y0 - (base - point_drop)) < 0.01f && btn_glyph_is_point(b.s0, b.t0));
    }
    // Left edge of the text drawn with its pen at height y (NaN when none).
    float text_x(float y) const
    {
        float x = NAN;
        for (const btn_box& b : glyphs())
            if (std::fabs(b.y0 - btn_glyph_y(y)) < 0.01f && (std::isnan(x) || b.x0 < x)) x = b.x0;
        return x;
    }
};

// Folds captured primitives into boxes and lines.
inline btn_frame btn_fold(const std::vector<fb_prim>& prims)
{
    btn_frame f;
    f.boxes.reserve(prims.size());
    for (const fb_prim& p : prims) {
        if (p.kind == fb_prim::LINE) {
            f.lines.push_back({p.v[0].x - mnw.win_x, p.v[0].y - mnw.win_y, p.v[1].x - mnw.win_x,
                               p.v[1].y - mnw.win_y,
                               btn_color_index(p.v[0].r, p.v[0].g, p.v[0].b), p.v[0].a});
            continue;
        }
        if (p.kind != fb_prim::POLYGON) continue;
        btn_box q{1e9f, 1e9f, -1e9f, -1e9f, 1e9f, 1e9f, -1e9f, -1e9f,
                  btn_color_index(p.v[0].r, p.v[0].g, p.v[0].b), p.v[0].a, false, ' '};
        for (const fb_vertex& v : p.v) {
            q.x0 = std::min(q.x0, v.x - mnw.win_x);
            q.y0 = std::min(q.y0, v.y - mnw.win_y);
            q.x1 = std::max(q.x1, v.x - mnw.win_x);
            q.y1 = std::max(q.y1, v.y - mnw.win_y);
            q.s0 = std::min(q.s0, v.s * 512.0f);
            q.t0 = std::min(q.t0, v.t * 512.0f);
            q.s1 = std::max(q.s1, v.s * 512.0f);
            q.t1 = std::max(q.t1, v.t * 512.0f);
        }
        if (!f.boxes.empty()) {
            // the second triangle of the same quad
            const btn_box& l = f.boxes.back();
            if (l.x0 == q.x0 && l.y0 == q.y0 && l.x1 == q.x1 && l.y1 == q.y1 && l.s0 == q.s0 &&
                l.t0 == q.t0 && l.s1 == q.s1 && l.t1 == q.t1)
                continue;
        }
        q.glyph = q.t1 <= 100.0f && std::fabs(q.x1 - q.x0 - 8.0f) < 1e-3f &&
                  std::fabs(q.y1 - q.y0 - 11.0f) < 1e-3f;
        if (q.glyph) q.ch = btn_glyph_char(q.s0, q.t0);
        if (q.glyph && !f.boxes.empty() && f.boxes.back().glyph && fb_widens(f.boxes.back(), q)) continue;
        f.boxes.push_back(q);
    }
    return f;
}

// Captures the drawing of one call made under the input already set (after
// btn_pass_start and btn_mouse_... or btn_key). Feedback gives an untextured
// shape the current texture coordinate, whatever an earlier drawing left:
// it starts outside the image, so that such a shape never reads as cut from
// a piece of it.
template <class F>
btn_frame btn_capture(F widget)
{
    int r = 0;
    btn_frame f = btn_fold(fb_capture([&] {
        glTexCoord2f(-1.0f, -1.0f);
        r = widget();
    }));
    f.result = r;
    return f;
}

// A pass with no new input: calls the widget once and captures its drawing.
template <class F>
btn_frame btn_draw(F widget)
{
    btn_pass_start();
    return btn_capture(widget);
}
