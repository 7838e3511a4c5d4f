// Every set-up window the menu opens, each of its tabs, drawn with the
// bundled text tables of every language of the Latin alphabet over a region
// of the planet's grid. From the captured pass: every text run (glyphs on
// one baseline, each where the last left the pen, measured by the ink of
// its glyph cells in the interface image) lies inside the window, no two
// runs' ink overlaps, a run that begins or ends inside a widget's box (a
// button, a field, a tab, a panel) lies wholly inside it, and no element
// drawn after a run covers part of it. From the frame's pixels, in English
// and in the language whose labels take the most room in the window: drawn
// again with the run's colour changed, the frame changes in the run's first
// and last glyph (nothing drawn later hides them).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "net/net.h"
#include "records/rec_atm.h"
#include "records/rec_con.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/screens/map/map_fixture.h"
#include "tests/screens/scr_harness.h"
#include "world/world.h"

namespace scr_labels_test {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Text runs and widget boxes of a captured pass
// ---------------------------------------------------------------------------

// Glyphs of the mono-spaced sets sit from this texel on (see OGL_strtex).
constexpr float mono_s = 168.0f;

// A glyph's character, read from its cell in either glyph set.
unsigned char glyph_char(const btn_box& g)
{
    const bool mono = g.s0 >= mono_s - 0.01f;
    const int cell = (int)std::lround((g.s0 - (mono ? mono_s : 0.0f)) / 8.0f) + 21 * (int)std::lround(g.t0 / 11.0f);
    if (cell == 0) return ' ';
    for (int c = 33; c < 256; c++)
        if (OGL_glyph_cell((unsigned char)c) == cell) return (unsigned char)c;
    return ' ';
}

// The ink of a glyph cell of the interface image, in units from the cell's
// lower left corner: columns c0 .. c1 and rows r0 .. r1 (c1 < c0 for a
// cell without ink).
struct cell_ink {
    int c0 = 8, c1 = -1, r0 = 11, r1 = -1;
};

// The interface image's alpha, read back from its texture slot once.
const std::vector<unsigned char>& interface_alpha()
{
    static std::vector<unsigned char> alpha;
    if (alpha.empty()) {
        std::vector<unsigned char> rgba(512 * 512 * 4);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        OGL_bind(OGL_TEX_INTERFACE, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindTexture(GL_TEXTURE_2D, (GLuint)bound);
        alpha.resize(512 * 512);
        for (size_t i = 0; i < alpha.size(); i++) alpha[i] = rgba[i * 4 + 3];
    }
    return alpha;
}

cell_ink ink_of(const btn_box& g)
{
    const std::vector<unsigned char>& alpha = interface_alpha();
    cell_ink k;
    const int s0 = (int)std::lround(g.s0), t0 = (int)std::lround(g.t0);
    for (int r = 0; r < 11; r++)
        for (int c = 0; c < 8; c++) {
            const int s = s0 + c, t = t0 + r;
            if (s < 0 || s >= 512 || t < 0 || t >= 512 || alpha[(size_t)t * 512 + (size_t)s] < 96) continue;
            k.c0 = std::min(k.c0, c);
            k.c1 = std::max(k.c1, c);
            k.r0 = std::min(k.r0, r);
            k.r1 = std::max(k.r1, r);
        }
    return k;
}

// One line of text as drawn: glyphs of one colour on one baseline, each at
// the pen where the one before left it. x0 .. x1 by y0 .. y1 is its ink.
struct ink_box {
    float x0, x1, y0, y1;
};
struct run {
    float x0, x1, y0, y1;
    float cell_y;  // bottom of its glyph cells
    size_t drawn;  // place of its last glyph in the pass's drawing order
    int color;
    std::string text;
    std::vector<ink_box> ink;  // each glyph's
};

// Whether glyph b continues the line that glyph a ends.
bool continues(const btn_box& a, unsigned char ca, const btn_box& b)
{
    if (std::fabs(a.y0 - b.y0) > 0.01f || a.color != b.color) return false;
    const float step = b.x0 - a.x0;
    const bool mono = a.s0 >= mono_s - 0.01f;
    if (mono != (b.s0 >= mono_s - 0.01f)) return false;
    if (mono) return std::fabs(step - 6.0f) < 0.01f || std::fabs(step - 10.0f) < 0.01f;
    // a character without a cell of its own shows the blank and takes no room
    if (ca == ' ') return std::fabs(step) < 0.01f || std::fabs(step - (float)OGL_glyph_width(' ')) < 0.01f;
    return std::fabs(step - (float)OGL_glyph_width(ca)) < 0.01f;
}

std::vector<run> runs_of(const btn_frame& f)
{
    std::vector<run> out;
    std::vector<std::pair<btn_box, unsigned char>> line;
    size_t last_drawn = 0;
    auto close = [&] {
        run r{};
        r.x0 = r.y0 = 1e9f;
        r.x1 = r.y1 = -1e9f;
        for (const auto& [g, c] : line) {
            r.text += (char)c;
            const cell_ink k = ink_of(g);
            if (k.c1 < k.c0) continue;
            const ink_box i{g.x0 + (float)k.c0, g.x0 + (float)k.c1 + 1.0f, g.y0 + (float)k.r0, g.y0 + (float)k.r1 + 1.0f};
            r.ink.push_back(i);
            r.x0 = std::min(r.x0, i.x0);
            r.x1 = std::max(r.x1, i.x1);
            r.y0 = std::min(r.y0, i.y0);
            r.y1 = std::max(r.y1, i.y1);
        }
        if (!r.ink.empty()) {
            r.cell_y = line.front().first.y0;
            r.drawn = last_drawn;
            r.color = line.front().first.color;
            while (!r.text.empty() && r.text.back() == ' ') r.text.pop_back();
            r.text.erase(0, r.text.find_first_not_of(' '));
            out.push_back(r);
        }
        line.clear();
    };
    for (const btn_box& g : f.boxes) {
        if (!g.glyph) continue;
        const unsigned char c = glyph_char(g);
        if (!line.empty() && !continues(line.back().first, line.back().second, g)) close();
        line.emplace_back(g, c);
        last_drawn = (size_t)(&g - f.boxes.data());
    }
    close();
    return out;
}

// A widget's box: the quads it draws one after the other, each abutting the
// last (a bar's slices side by side, a frame's slices a column at a time).
struct box {
    float x0, y0, x1, y1;
    size_t drawn;  // place of its first quad in the pass's drawing order
    bool track;    // a slider's track
};

// A slider's track: its cells in the interface image (the kit's bar style
// of the track, texels 240 .. 305 by 242 .. 266).
bool track_cell(const btn_box& q)
{
    const float s0 = std::min(q.s0, q.s1), s1 = std::max(q.s0, q.s1);
    const float t0 = std::min(q.t0, q.t1), t1 = std::max(q.t0, q.t1);
    return s0 > 239.9f && s1 < 305.1f && std::fabs(t0 - 242.0f) < 0.1f && std::fabs(t1 - 266.0f) < 0.1f;
}

std::vector<box> boxes_of(const btn_frame& f, float win_dx, float win_dy)
{
    std::vector<box> out;
    constexpr float eps = 0.01f;
    bool open = false;
    btn_box last{};
    for (const btn_box& q : f.boxes) {
        if (q.glyph) {
            open = false;
            continue;
        }
        if (q.x1 - q.x0 < eps && q.y1 - q.y0 < eps) continue;
        if (open) {
            box& g = out.back();
            const bool stacked = std::fabs(q.x0 - last.x0) < eps && std::fabs(q.x1 - last.x1) < eps &&
                                 std::fabs(q.y0 - last.y1) < eps;
            const bool beside = std::fabs(q.x0 - g.x1) < eps && std::fabs(q.y0 - g.y0) < eps;
            if (q.color == last.color && (stacked || beside)) {
                g.x1 = std::max(g.x1, q.x1);
                g.y1 = std::max(g.y1, q.y1);
                last = q;
                continue;
            }
        }
        out.push_back({q.x0, q.y0, q.x1, q.y1, (size_t)(&q - f.boxes.data()), track_cell(q)});
        last = q;
        open = true;
    }
    // the interface background behind the window is no widget's
    std::erase_if(out, [&](const box& b) {
        return b.x0 < -20.0f || b.y0 < -20.0f || b.x1 > win_dx + 20.0f || b.y1 > win_dy + 20.0f;
    });
    return out;
}

// A run may touch a box's quads by this much (the art's rounded corners).
constexpr float box_margin = 1.0f;
// The art of a small element (an arrow, a knob) fills the middle of its quad.
constexpr float art_margin = 4.0f;
// A label beside a slider's track keeps at least this much clear of it.
constexpr float label_gap = 2.0f;

bool inside(float x, float y, const box& b) { return x > b.x0 && x < b.x1 && y > b.y0 && y < b.y1; }

bool meet(const ink_box& a, const ink_box& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Lines set one under the other at the text's line step of 10 units (a
// label the kit breaks in two, wrapped text): a descender of the upper line
// may touch a capital of the lower.
bool one_label(const run& a, const run& b)
{
    return std::fabs(std::fabs(a.cell_y - b.cell_y) - 10.0f) < 0.01f && std::min(a.y1, b.y1) - std::max(a.y0, b.y0) <= 1.0f;
}

// A point or comma a number field draws between its digit cells.
bool one_number(const run& sep, const run& digits)
{
    return (sep.text == "." || sep.text == ",") && !digits.text.empty() &&
           digits.text.find_first_not_of("0123456789 -+") == std::string::npos && sep.x0 >= digits.x0 &&
           sep.x1 <= digits.x1 + 1.0f;
}

// Such a point is seen only with its own ink clear of every other glyph's
// by a pixel all round: its own number's digits ("34.1" reads "341") and
// those of the rows above and below it ("15.3" over "0.0" reads "0153").
bool point_seen(const run& sep, const std::vector<run>& runs)
{
    for (const ink_box& p : sep.ink) {
        const ink_box around{p.x0 - 1.0f, p.x1 + 1.0f, p.y0 - 1.0f, p.y1 + 1.0f};
        for (const run& o : runs) {
            if (&o == &sep) continue;
            for (const ink_box& d : o.ink)
                if (meet(around, d)) return false;
        }
    }
    return true;
}

std::string where(const run& r)
{
    char s[96];
    std::snprintf(s, sizeof s, " (%.0f..%.0f, %.0f..%.0f)", r.x0, r.x1, r.y0, r.y1);
    return "\"" + r.text + "\"" + s;
}

// Labels of a list set one over the other: two of them parted by no more
// than a label's own two lines read as one.
std::vector<std::string> stacked_labels(const btn_frame& f)
{
    std::vector<std::string> faults;
    const std::vector<run> runs = runs_of(f);
    for (size_t i = 0; i < runs.size(); i++)
        for (size_t k = i + 1; k < runs.size(); k++) {
            const run &r = runs[i], &o = runs[k];
            const float step = std::fabs(r.cell_y - o.cell_y);
            if (step > 10.5f && step < 13.0f && r.x0 < o.x1 && o.x0 < r.x1)
                faults.push_back(where(r) + " and " + where(o) + " stand as close as one label's lines");
        }
    return faults;
}

// The art of the sliders' knobs a pass draws: the ink of each quad cut from
// the knob's cell of the interface image, in window units.
std::vector<ink_box> knob_art(const btn_frame& f)
{
    const btn_elem& e = BTN_EL_HSLIDE_KNOB;
    const std::vector<unsigned char>& alpha = interface_alpha();
    std::vector<ink_box> out;
    for (const btn_box& q : scr_cut(f, e)) {
        const float s_lo = std::min(q.s0, q.s1), t_lo = std::min(q.t0, q.t1);
        const float sx = (q.x1 - q.x0) / (float)(e.s2 - e.s1), sy = (q.y1 - q.y0) / (float)(e.t2 - e.t1);
        ink_box art{1e9f, -1e9f, 1e9f, -1e9f};
        for (int t = e.t1; t < e.t2; t++)
            for (int c = e.s1; c < e.s2; c++) {
                if (alpha[(size_t)t * 512 + (size_t)c] < 96) continue;
                const float x = q.x0 + ((float)c - s_lo) * sx, y = q.y0 + ((float)t - t_lo) * sy;
                art = {std::min(art.x0, x), std::max(art.x1, x + sx), std::min(art.y0, y), std::max(art.y1, y + sy)};
            }
        if (art.x0 < art.x1) out.push_back(art);
    }
    return out;
}

// The faults of one drawn pass of a window win_dx x win_dy.
std::vector<std::string> label_faults(const btn_frame& f, float win_dx, float win_dy)
{
    std::vector<std::string> faults;
    const std::vector<run> runs = runs_of(f);
    const std::vector<box> boxes = boxes_of(f, win_dx, win_dy);
    const std::vector<ink_box> knobs = knob_art(f);
    for (size_t i = 0; i < runs.size(); i++) {
        const run& r = runs[i];
        if (r.x0 < 0.0f || r.x1 > win_dx || r.y0 < 0.0f || r.y1 > win_dy)
            faults.push_back(where(r) + " runs past the window's edge");
        for (size_t k = i + 1; k < runs.size(); k++) {
            const run& o = runs[k];
            if (!meet({r.x0, r.x1, r.y0, r.y1}, {o.x0, o.x1, o.y0, o.y1}) || one_label(r, o)) continue;
            // a number's point is checked on its own, below
            if (one_number(r, o) || one_number(o, r)) continue;
            bool met = false;  // the glyphs' ink, not the gaps between them
            for (const ink_box& a : r.ink)
                for (const ink_box& b : o.ink) met = met || meet(a, b);
            if (met) faults.push_back(where(r) + " and " + where(o) + " overlap");
        }
        // a label beside a slider's track on its rows keeps clear of it
        for (const box& b : boxes) {
            if (!b.track || !(r.y1 > b.y0 + box_margin && r.y0 < b.y1 - box_margin)) continue;
            const float gap = r.x1 <= b.x0 ? b.x0 - r.x1 : r.x0 >= b.x1 ? r.x0 - b.x1 : -1.0f;
            if (gap < 0.0f || gap >= label_gap) continue;
            char s[96];
            std::snprintf(s, sizeof s, " touches the box %.0f..%.0f x %.0f..%.0f", b.x0, b.x1, b.y0, b.y1);
            faults.push_back(where(r) + s);
        }
        // a slider's read-out over its knob: the knob's art under the text,
        // drawn before or after it, hides the letters' feet
        for (const ink_box& k : knobs) {
            bool met = false;
            for (const ink_box& i : r.ink) met = met || meet(i, k);
            if (!met) continue;
            char s[96];
            std::snprintf(s, sizeof s, " stands on a slider's knob at %.0f..%.0f x %.0f..%.0f", k.x0, k.x1, k.y0, k.y1);
            faults.push_back(where(r) + s);
        }
        if ((r.text == "." || r.text == ",") && !point_seen(r, runs))
            faults.push_back(where(r) + ": the point touches a digit of its own row or of the rows beside it");
        const float ym = (r.y0 + r.y1) / 2.0f;
        for (const box& b : boxes) {
            // an element drawn after the run over part of its ink covers it
            if (b.drawn > r.drawn) {
                const ink_box core{b.x0 + art_margin, b.x1 - art_margin, b.y0 + art_margin, b.y1 - art_margin};
                bool under = false, out = false;
                for (const ink_box& i : r.ink) (meet(i, core) ? under : out) = true;
                if (under && out) {
                    char s[96];
                    std::snprintf(s, sizeof s, " is partly covered by %.0f..%.0f x %.0f..%.0f", b.x0, b.x1, b.y0, b.y1);
                    faults.push_back(where(r) + s);
                }
            }
            const box core{b.x0 + box_margin, b.y0 + box_margin, b.x1 - box_margin, b.y1 - box_margin, b.drawn,
                           b.track};
            if (!inside(r.x0, ym, core) && !inside(r.x1, ym, core)) continue;
            auto holds = [&](const box& c) { return r.x0 >= c.x0 && r.x1 <= c.x1 && r.y0 >= c.y0 && r.y1 <= c.y1; };
            if (holds(b)) continue;
            // a box drawn later over this one (a tab over the tab bar) that holds
            // the run whole
            bool held = false;
            for (size_t k = (size_t)(&b - boxes.data()) + 1; k < boxes.size(); k++) held = held || holds(boxes[k]);
            if (held) continue;
            char s[96];
            std::snprintf(s, sizeof s, " is cut by the box %.0f..%.0f x %.0f..%.0f", b.x0, b.x1, b.y0, b.y1);
            faults.push_back(where(r) + s);
        }
    }
    return faults;
}

// ---------------------------------------------------------------------------
// The frame's pixels
// ---------------------------------------------------------------------------

// The test's frame: the largest window at the harness's drawing origin with
// its frame's margins, so that nothing a window draws is clipped.
constexpr int frame_w = 1024 + 2 * (int)BTN_OX, frame_h = 768 + 2 * (int)BTN_OY;

void set_colour(int c, bool other);

// Opens window `win` through the screen switch and makes the frame large
// enough for it.
bool open_window(int win)
{
    // in the language chosen (the harness's set-up starts in English), so
    // that what a language formats its own way is drawn so
    const int lang = mnw.lang;
    if (!scr_open(win)) return false;
    mnw.lang = lang;
    const float x = mnw.win_x, y = mnw.win_y;
    if (!ogl_2d_setup(frame_w, frame_h)) return false;
    // one interface unit a pixel, as in the harness's own frame (scissors)
    mnw.xy_scale = 1.0f;
    mnw.x_off = mnw.y_off = 0.0f;
    mnw.win_x = x;
    mnw.win_y = y;
    for (int c = 0; c < 94; c++) set_colour(c, false);
    return true;
}

// Draws a pass of `routine` with the interface image in place and reads the
// frame into `px`, window units from the drawing origin.
void drawn_pixels(void (*routine)(), std::vector<unsigned char>& px)
{
    btn_pass_start();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scr_pass(routine)();
    glFinish();
    px.resize((size_t)frame_w * (size_t)frame_h * 3);
    GLint pack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, frame_w, frame_h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
}

// The palette colour the harness gives colour c (btn_setup), and another
// far from it.
void set_colour(int c, bool other)
{
    const float k = (float)c / 100.0f;
    if (other)
        OGL_assigncolor(c, 1.0f - k, 0.0f, k);
    else
        OGL_assigncolor(c, k, 0.5f, 1.0f - k);
}

// Pixels in x0..x1 by y0..y1 (window units) that differ between two frames.
int changed_pixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, float x0, float x1,
                   float y0, float y1)
{
    int n = 0;
    const int ox = (int)mnw.win_x, oy = (int)mnw.win_y;
    for (int y = std::max(0, (int)std::floor(y0) + oy); y < std::min(frame_h, (int)std::ceil(y1) + oy); y++)
        for (int x = std::max(0, (int)std::floor(x0) + ox); x < std::min(frame_w, (int)std::ceil(x1) + ox); x++) {
            const size_t i = ((size_t)y * (size_t)frame_w + (size_t)x) * 3;
            if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24) n++;
        }
    return n;
}

// Runs whose first or last glyph the frame does not show: drawn again with
// the run's colour changed, the frame changes nowhere in that glyph's cell
// (something drawn later covers it, or it lies outside the frame).
std::vector<std::string> hidden_runs(const btn_frame& f, void (*routine)())
{
    std::vector<std::string> faults;
    const std::vector<run> runs = runs_of(f);
    // the frames of every window, read into the same two buffers
    static std::vector<unsigned char> base, other;
    drawn_pixels(routine, base);
    std::vector<int> colours;
    for (const run& r : runs)
        if (r.color >= 0 && std::find(colours.begin(), colours.end(), r.color) == colours.end())
            colours.push_back(r.color);
    for (int c : colours) {
        set_colour(c, true);
        drawn_pixels(routine, other);
        set_colour(c, false);
        for (const run& r : runs) {
            if (r.color != c || r.ink.empty()) continue;
            const ink_box& first = r.ink.front();
            const ink_box& last = r.ink.back();
            if (changed_pixels(base, other, first.x0, first.x1, first.y0, first.y1) == 0 ||
                changed_pixels(base, other, last.x0, last.x1, last.y0, last.y1) == 0)
                faults.push_back(where(r) + " does not show whole");
        }
    }
    return faults;
}

// ---------------------------------------------------------------------------
// The bundled text tables
// ---------------------------------------------------------------------------

// Reads the simulator's text table of language `lang` from the program
// folder. False when the folder holds no text tables.
bool load_language(int lang)
{
    const std::string app = std::string(AVIORA_APP_DIR) + "/";
    if (!fs::exists(app + "Resources/text/english/Aviora.txt")) return false;
    app_path = app;
    men_path = app + "Resources:menus:";
    txt_path = app + "Resources:text:";
    bmp_path = app + "Resources:bitmaps:";
    for (std::string& t : stl.text) t.clear();
    mnw.lang = lang;
    MACIBM_load_lang(MACIBM_lang_file_name(APP_SIMULATOR));
    return true;
}

// The languages of the Latin alphabet the bundled tables hold.
constexpr int latin_languages[] = {0, 1, 2, 3, 4, 6};

// Each of those languages' text table, read once: a window is drawn in
// every one of them.
struct language_tables {
    std::vector<std::vector<std::string>> text;
    bool load()
    {
        for (int lang : latin_languages) {
            if (!load_language(lang)) return false;
            text.emplace_back(std::begin(stl.text), std::end(stl.text));
        }
        return true;
    }
    void use(size_t i)
    {
        std::copy(text[i].begin(), text[i].end(), std::begin(stl.text));
        mnw.lang = latin_languages[i];
    }
};

// The room a pass's labels take: the width of every run's ink.
float label_room(const btn_frame& f)
{
    float room = 0.0f;
    for (const run& r : runs_of(f)) room += r.x1 - r.x0;
    return room;
}

// ---------------------------------------------------------------------------
// The windows
// ---------------------------------------------------------------------------

// One window and tab as the menu and a tab click leave it. A scrolled view
// shows only what lies within its scissor: of the text from clip_y0 up to
// clip_y1 (the view's rows), x from clip_x0 to clip_x1 (0, 0, 0, 0 for a
// window without one). What the window draws outside the view is checked
// whole.
struct window_case {
    int win;
    void (*routine)();
    int* tab;  // the window's tab field, null for a window without tabs
    int tab_value;
    float clip_x0, clip_x1, clip_y0, clip_y1;
};

const window_case windows[] = {
    {2, manage_apt, nullptr, 0, 0, 0, 0, 0},
    {3, manage_dat, &stg.datW_tab, 0, 0, 0, 0, 0},
    {3, manage_dat, &stg.datW_tab, 1, 0, 0, 0, 0},
    {3, manage_dat, &stg.datW_tab, 2, 0, 0, 0, 0},
    {3, manage_dat, &stg.datW_tab, 3, 0, 0, 0, 0},
    {4, manage_wxr, &stg.wxrW_tab, 0, 0, 0, 0, 0},
    {4, manage_wxr, &stg.wxrW_tab, 1, 0, 0, 0, 0},
    {4, manage_wxr, &stg.wxrW_tab, 2, 0, 0, 0, 0},
    {5, manage_tim, nullptr, 0, 0, 0, 0, 0},
    {6, manage_wgt, &stg.wgtW_tab, 0, 0, 0, 0, 0},
    {6, manage_wgt, &stg.wgtW_tab, 1, 0, 0, 0, 0},
    {7, manage_rel, &stg.relW_tab, 0, 0, 0, 0, 0},
    {7, manage_rel, &stg.relW_tab, 1, 0, 0, 0, 0},
    {7, manage_rel, &stg.relW_tab, 2, 0, 0, 0, 0},
    {7, manage_rel, &stg.relW_tab, 3, 0, 0, 0, 0},
    {7, manage_rel, &stg.relW_tab, 4, 0, 0, 0, 0},
    {7, manage_rel, &stg.relW_tab, 5, 0, 0, 0, 0},
    {8, manage_acf, nullptr, 0, 0, 0, 0, 0},
    {9, manage_qfl, nullptr, 0, 0, 0, 0, 0},
    {10, manage_snd, nullptr, 0, 0, 0, 0, 0},
    {11, manage_ren, nullptr, 0, 0, 0, 0, 0},
    {12, manage_mov, nullptr, 0, 0, 0, 0, 0},
    {13, manage_fdr, nullptr, 0, 20.0f, 980.0f, 0.0f, 306.0f},  // the recorder's table scrolls
    {14, manage_joy, &stg.joyW_tab, 0, 0, 0, 0, 0},
    {14, manage_joy, &stg.joyW_tab, 1, 0, 0, 0, 0},
    {14, manage_joy, &stg.joyW_tab, 2, 0, 0, 0, 0},
    {15, manage_wrn, nullptr, 0, 0, 0, 0, 0},
    {16, manage_map, &stg.mapW_tab, 0, 0, 0, 0, 0},
    {16, manage_map, &stg.mapW_tab, 1, 0, 0, 0, 0},
    {16, manage_map, &stg.mapW_tab, 2, 0, 0, 0, 0},
    {16, manage_map, &stg.mapW_tab, 3, 0, 0, 0, 0},
    {16, manage_map, &stg.mapW_tab, 4, 0, 0, 0, 0},
    {16, manage_map, &stg.mapW_tab, 5, 0, 0, 0, 0},
    {17, manage_thr, nullptr, 0, 0, 0, 0, 0},
    {18, manage_wrl, nullptr, 0, 0, 0, 0, 0},
    {19, manage_map, &stg.mapW_tab, 0, 0, 0, 0, 0},
    {19, manage_map, &stg.mapW_tab, 3, 0, 0, 0, 0},
    {20, manage_log, nullptr, 0, 0, 0, 0, 0},
    {21, manage_ins, &stg.insW_tab, 0, 0, 0, 0, 0},
    {21, manage_ins, &stg.insW_tab, 1, 0, 0, 0, 0},
    {21, manage_ins, &stg.insW_tab, 2, 0, 0, 0, 0},
    {21, manage_ins, &stg.insW_tab, 3, 0, 0, 0, 0},
    {21, manage_ins, &stg.insW_tab, 4, 0, 0, 0, 0},
    {22, manage_env, nullptr, 0, 0, 0, 0, 0},
    {23, manage_map, &stg.mapW_tab, 0, 0, 0, 0, 0},
    {23, manage_map, &stg.mapW_tab, 4, 0, 0, 0, 0},
    {24, manage_pln, nullptr, 0, 0, 0, 0, 0},
};

// The pass as a scrolled view shows it: glyphs outside its scissor go.
btn_frame clipped(btn_frame f, const window_case& w)
{
    if (w.clip_x1 <= w.clip_x0) return f;
    std::erase_if(f.boxes, [&](const btn_box& b) {
        return b.glyph && b.y0 < w.clip_y1 && (b.x0 < w.clip_x0 || b.x1 > w.clip_x1 || b.y0 < w.clip_y0);
    });
    return f;
}

class SetupLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_texts_.assign(std::begin(stl.text), std::end(stl.text));
        kept_paths_ = {app_path, men_path, txt_path, bmp_path};
        kept_stg_ = stg;
        kept_lang_ = mnw.lang;
        kept_port_ = net_udp_port;
        net_udp_port = 0;  // the network pages open the socket on any free port
        // a region of the planet's grid under the maps, whatever earlier cases
        // left
        kept_extent_ = {env.lo_x, env.hi_x, env.lo_z, env.hi_z};
        map_fixture_grid(0);
        kept_view_ = {mnw.map_zoom, mnw.map_os_x, mnw.map_os_z};
        map_fixture_view();
        // the recorder's table full of the bundled sample's rows, more than
        // its window shows, as the user sees them after reading it
        kept_rows_ = {fdr.f_max, fdr.f_cen};
        {
            const std::string app = app_path;
            app_path = std::string(AVIORA_APP_DIR) + "/";
            auto* const sound = fdr_sound_proc;
            auto* const load = fdr_load_proc;
            fdr_sound_proc = [](int, const std::string&, const std::string&) {};
            fdr_load_proc = [](int) { return 1; };
            fdr.fdr_path = app_path + "Instructions/Sample Circuit.FDR";
            alert_trial = 1;
            fdr_read_file();
            alert_trial = 0;
            fdr_sound_proc = sound;
            fdr_load_proc = load;
            app_path = app;
        }
        fdr.f_cen = 0;
    }
    void TearDown() override
    {
        std::copy(kept_texts_.begin(), kept_texts_.end(), std::begin(stl.text));
        app_path = kept_paths_[0];
        men_path = kept_paths_[1];
        txt_path = kept_paths_[2];
        bmp_path = kept_paths_[3];
        stg = kept_stg_;
        mnw.lang = kept_lang_;
        net_udp_port = kept_port_;
        env.lo_x = kept_extent_[0];
        env.hi_x = kept_extent_[1];
        env.lo_z = kept_extent_[2];
        env.hi_z = kept_extent_[3];
        fdr.f_max = kept_rows_[0];
        fdr.f_cen = kept_rows_[1];
        mnw.map_zoom = kept_view_[0];
        mnw.map_os_x = kept_view_[1];
        mnw.map_os_z = kept_view_[2];
        if (ogl_2d_setup()) MACIBM_startwind(0, "from APPLICATION_handlemenu");
    }
    std::vector<std::string> kept_texts_;
    std::array<std::string, 4> kept_paths_;
    stg_struct kept_stg_;
    int kept_lang_ = 0;
    int kept_port_ = 0;
    std::array<float, 4> kept_extent_{};
    std::array<float, 3> kept_view_{};
    std::array<int, 2> kept_rows_{};
};

TEST_F(SetupLabels, EveryWindowShowsEveryLabelWhole)
{
    ASSERT_TRUE(ogl_2d_setup());
    language_tables tables;
    if (!tables.load()) GTEST_SKIP() << "the bundled text tables are not built in " << AVIORA_APP_DIR;
    ASSERT_TRUE(OGL_texbmp(-100, OGL_TEX_INTERFACE, -110, "interface.png"));
    for (const window_case& w : windows) {
        // the pass as the window draws it in language i
        auto pass = [&](size_t i) {
            tables.use(i);
            if (w.tab) *w.tab = w.tab_value;
            if (!open_window(w.win)) return btn_frame{};
            scr_draw(w.routine);  // a first pass settles what a window works out on opening
            btn_frame f = clipped(scr_draw(w.routine), w);
            // a pass too big for the capture comes back empty (and leaves the
            // buffer larger): drawn again, it must be seen
            if (f.boxes.empty()) f = clipped(scr_draw(w.routine), w);
            return f;
        };
        // the layout in every language; the pixels (slow to read) in English
        // and in the language whose labels take the most room in this window
        size_t widest = 0;
        float widest_room = -1.0f;
        for (size_t i = 0; i < std::size(latin_languages); i++) {
            SCOPED_TRACE("language " + std::to_string(latin_languages[i]) + ", window " + std::to_string(w.win) +
                         ", tab " + std::to_string(w.tab_value));
            const btn_frame f = pass(i);
            ASSERT_FALSE(f.boxes.empty()) << "nothing captured";
            for (const std::string& fault : label_faults(f, mnw.win_dx, mnw.win_dy)) ADD_FAILURE() << fault;
            if (i == 0) {
                for (const std::string& fault : hidden_runs(f, w.routine)) ADD_FAILURE() << fault;
            } else if (label_room(f) > widest_room) {
                widest_room = label_room(f);
                widest = i;
            }
        }
        SCOPED_TRACE("language " + std::to_string(latin_languages[widest]) + ", window " + std::to_string(w.win) +
                     ", tab " + std::to_string(w.tab_value));
        const btn_frame f = pass(widest);
        for (const std::string& fault : hidden_runs(f, w.routine)) ADD_FAILURE() << fault;
    }
    // the joystick's function list, four columns of short rows, in every
    // language of the Latin alphabet
    for (size_t i = 0; i < std::size(latin_languages); i++) {
        SCOPED_TRACE("language " + std::to_string(latin_languages[i]) + ", the joystick's function list");
        tables.use(i);
        stg.joyW_tab = 0;
        ASSERT_TRUE(open_window(14));
        scr_draw(manage_joy);
        const btn_frame f = scr_draw(manage_joy);
        for (const std::string& fault : label_faults(f, mnw.win_dx, mnw.win_dy)) ADD_FAILURE() << fault;
        for (const std::string& fault : stacked_labels(f)) ADD_FAILURE() << fault;
    }
}

// The weather column's visibility read-out writes its tenths after the
// decimal mark the language's readers use.
TEST_F(SetupLabels, TheVisibilityReadOutTakesTheLanguagesDecimalMark)
{
    ASSERT_TRUE(ogl_2d_setup());
    language_tables tables;
    if (!tables.load()) GTEST_SKIP() << "the bundled text tables are not built in " << AVIORA_APP_DIR;
    ASSERT_TRUE(OGL_texbmp(-100, OGL_TEX_INTERFACE, -110, "interface.png"));
    const float kept_vis = atm.vis_rep;
    atm.vis_rep = 8.55f * con.nmtomtrs;
    // the languages in the order latin_languages gives them
    const char* const seen[] = {"8.5", "8,5", "8,5", "8,5", "8,5", "8,5"};
    for (size_t i = 0; i < std::size(latin_languages); i++) {
        SCOPED_TRACE("language " + std::to_string(latin_languages[i]));
        tables.use(i);
        ASSERT_TRUE(open_window(9));
        // a pass too big for the capture comes back cut short (and leaves the
        // buffer larger): drawn again until its text is seen
        btn_frame f = scr_draw(manage_qfl);
        for (int k = 0; k < 4 && runs_of(f).empty(); k++) f = scr_draw(manage_qfl);
        std::string row;  // every run's text, read from its glyph cells
        for (const run& r : runs_of(f)) row += r.text + " ";
        EXPECT_NE(row.find(seen[i]), std::string::npos) << row;
        EXPECT_EQ(row.find(i == 0 ? "8,5" : "8.5"), std::string::npos) << row;
    }
    atm.vis_rep = kept_vis;
}

}  // namespace scr_labels_test
