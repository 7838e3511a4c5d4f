// Bitmap-font text and mono-spaced numbers. A text run or a number is one
// GL_QUADS batch with one state set-up and one texture bind; glyph placement
// is table look-up on whole-unit pen positions.
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/shell/shell.h"
#include "platform/hl_consts.h"
#include "platform/hl_inline.h"
#include "platform/gl/gl_font_table.h"
#include "platform/gl/gl.h"
#include "platform/hl_types.h"

namespace {

// The interface and Korean glyph images are 512 texels across.
constexpr float tex_scale = 1.0f / 512.0f;

// Pen moves of wrapped text.
constexpr float line_step = 10.0f;    // a new line is this much lower
constexpr float eow_per_char = 6.0f;  // estimated width of a character of the next word
constexpr float no_wrap = 9999.0f;    // wrap widths from here on do not wrap

struct charset_t {
    int tex;       // texture slot
    float s, t;    // first cell, texels
    float ds, dt;  // cell size, texels
    int per_row;   // cells per row
    int pitch;     // fixed advance, 0 = proportional
};

constexpr charset_t charsets[4] = {
    {OGL_TEX_INTERFACE, 0.0f, 0.0f, 8.0f, 11.0f, 21, 0},
    {OGL_TEX_INTERFACE, 168.0f, 0.0f, 8.0f, 11.0f, 21, 6},
    {OGL_TEX_INTERFACE, 168.0f, 0.0f, 8.0f, 11.0f, 21, 10},
    {OGL_TEX_KOREAN, 0.0f, 0.0f, 13.0f, 13.0f, 40, 15},
};

constexpr bool charset_ok(int charset) { return charset >= 100 && charset <= 103; }

constexpr const std::array<int8_t, 256>& glyph_cell = hl_font_cell;
constexpr const std::array<uint8_t, 256>& glyph_width = hl_font_width;

// Characters after which a word may move to the next line.
constexpr bool is_break(unsigned char c)
{
    return c == 0 || c == ' ' || c == '-' || c == '/' || c == ':';
}

// The pen at (x, y) relative to the drawing origin, on whole units, lowered
// to the glyph cell's bottom.
inline void place_pen(float x, float y, float* px, float* py)
{
    *px = std::round(x + mnw.win_x);
    *py = std::round(y + mnw.win_y) - 2.0f;
}

// One glyph quad of cell `n`.
inline void glyph_quad(float x, float y, float s_pix, float t_pix, float ds_pix, float dt_pix,
                       int n, int per_row)
{
    const int col = n % per_row, row = n / per_row;
    // Drawn smaller than a texel a pixel the image is filtered, and a sample
    // near the cell's edge would take in the ink of the cell beside it: the
    // cell is read from half a texel inside its right, top and bottom edges
    // (its glyph's ink starts at its left edge, the cell before it ends
    // blank).
    const float inset = mnw.xy_scale < 1.0f ? 0.5f : 0.0f;
    const float s = ((float)col * ds_pix + s_pix) * tex_scale;
    const float t = ((float)row * dt_pix + t_pix + inset) * tex_scale;
    const float ds = (ds_pix - inset) * tex_scale, dt = (dt_pix - 2.0f * inset) * tex_scale;
    float w = ds_pix, h = dt_pix;
    if (inset > 0.0f && mnw.xy_scale > 0.0f) {
        // Each glyph from a pixel's corner: every one filtered alike, so a
        // one-texel point is as bright in one place as in another (between
        // pixels it would fade to nothing).
        const float k = mnw.xy_scale;
        x = std::round((x + mnw.x_off) * k) / k - mnw.x_off;
        y = std::round(y * k) / k;
    }
    if (ins_size > 1.0f) {
        w = ds_pix * ins_size;
        h = dt_pix * ins_size;
    }
    OGL_tex_quad(x, y, w, h, s, t, ds, dt);
}

// The pen's move after character c of the proportional set, with `next`
// the character after it. Drawn smaller than a unit a pixel, a point and the
// point after it stand a unit further apart: two units are under a pixel and
// a half there, and the filtered scale-down runs the two into one ("..."
// reads "..").
inline float prop_advance(unsigned char c, unsigned char next)
{
    const bool scaled_down = mnw.xy_scale > 0.0f && mnw.xy_scale < 1.0f;
    return (float)glyph_width[c] + (scaled_down && c == '.' && next == '.' ? 1.0f : 0.0f);
}

// Cell of character `c` in sets 100..102; a character without a cell shows
// the blank.
inline int cell_of(unsigned char c)
{
    const int n = glyph_cell[c];
    return n < 0 ? 0 : n;
}

// Glyph of a two-byte Korean character.
inline int korean_glyph(unsigned char b1, unsigned char b2)
{
    const int n = ((int)b1 - 1) * 127 + ((int)b2 - 1);
    return n < 0 ? 0 : n;
}

void bad_charset_alert()
{
    __MACIBM_alert(0, "String proc with bad charset!", "", "", "", ALERT_FATAL, "HL_GRAPH", 306);
}

}  // namespace

int OGL_glyph_cell(unsigned char c) { return glyph_cell[c]; }

int OGL_glyph_width(unsigned char c) { return glyph_width[c]; }

int OGL_strtex(int charset, int color, float* s1_pix, float* t1_pix, float* ds_pix,
               float* dt_pix)
{
    if (!charset_ok(charset)) {
        bad_charset_alert();
        return 0;
    }
    const charset_t& cs = charsets[charset - 100];
    OGL_setstate(1, 1, 3, 5, 9, 11);
    OGL_setcolorINDEX(color, 1.0f);
    OGL_bind(cs.tex, 0);
    *s1_pix = cs.s;
    *t1_pix = cs.t;
    *ds_pix = cs.ds;
    *dt_pix = cs.dt;
    return cs.pitch;
}

void OGL_char(float x, float y, float s_pix, float t_pix, float ds_pix, float dt_pix, int n,
              int charset)
{
    if (charset == OGL_FONT_KOREAN)
        glyph_quad(x, y, s_pix, t_pix, ds_pix, dt_pix, n < 0 ? 0 : n, 40);
    else
        glyph_quad(x, y, s_pix, t_pix, ds_pix, dt_pix, cell_of((unsigned char)n), 21);
}

float str_dx(std::string_view str)
{
    float w = 0.0f;
    for (size_t i = 0; i < str.size(); i++)
        w += prop_advance((unsigned char)str[i], i + 1 < str.size() ? (unsigned char)str[i + 1] : 0);
    return w;
}

void OGL_string(int color, float x, float y, std::string_view input, float dx, int charset)
{
    if (!charset_ok(charset)) {
        bad_charset_alert();
        return;
    }
    float s1, t1, ds, dt;
    const int pitch = OGL_strtex(charset, color, &s1, &t1, &ds, &dt);
    const bool korean = charset == OGL_FONT_KOREAN;
    const int per_row = korean ? 40 : 21;

    float px, py;
    place_pen(x, y, &px, &py);
    const float x_start = px;
    const bool wrap = dx < no_wrap;
    const float x_limit = x_start + dx;

    const unsigned char* s = reinterpret_cast<const unsigned char*>(input.data());
    const size_t len = input.size();

    glBegin(GL_QUADS);
    for (size_t p = 0; p < len; p++) {
        const unsigned char c = s[p];
        if (c != 13 && c != 10 && c != 9) {
            if (korean) {
                const unsigned char c2 = p + 1 < len ? s[p + 1] : 0;
                glyph_quad(px, py, s1, t1, ds, dt, korean_glyph(c, c2), per_row);
            } else {
                glyph_quad(px, py, s1, t1, ds, dt, cell_of(c), per_row);
            }
            px += pitch > 0 ? (float)pitch : prop_advance(c, p + 1 < len ? s[p + 1] : 0);
        }
        if (korean) p++;
        if (wrap) {
            const unsigned char at = p < len ? s[p] : 0;
            bool new_line = at == 10;
            if (is_break(at)) {
                size_t q = p + 1;
                while (q < len && !is_break(s[q])) q++;
                const float x_eow = px + eow_per_char * (float)(q > p + 1 ? q - p - 1 : 0);
                if (x_eow > x_limit) new_line = true;
            }
            if (new_line) {
                px = x_start;
                py -= line_step;
            }
        }
    }
    glEnd();
}

void gray_string(int color, float x, float y, std::string_view cs)
{
    const float half = str_dx(cs) * 0.5f;
    OGL_grayrect(x - half - 2.0f, y - 2.0f, x + half + 2.0f, y + 8.0f, 0.5f);
    OGL_string(color, x - half, y, cs, no_wrap, OGL_FONT_PROP);
}

namespace {

// Powers of ten for the digit cells.
constexpr std::array<uint64_t, 20> make_p10()
{
    std::array<uint64_t, 20> p{};
    uint64_t v = 1;
    for (int i = 0; i < 20; i++, v *= 10) p[i] = v;
    return p;
}
constexpr std::array<uint64_t, 20> p10 = make_p10();

// The most digits the fixed form can show: every value below 10^19 fits
// the 64-bit digit extraction.
constexpr int max_fixed_digits = 19;

// 10^dec in single precision.
inline float pow10f(int dec)
{
    static constexpr float table[11] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                        1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    if (dec >= 0 && dec <= 10) return table[dec];
    return std::pow(10.0f, (float)dec);
}

// Digits the integer part of `scaled` needs (before rounding): 1 up to 9,
// 2 above 9, 3 above 99 ... up to 10 above 10^9, and on to 20 beyond what
// the fixed form can show.
inline int digits_needed(float scaled)
{
    static constexpr float thresholds[9] = {9.0f, 99.0f, 999.0f,
                                            9999.0f, 99999.0f, 999999.0f,
                                            9999999.0f, 100000000.0f, 1000000000.0f};
    int need = 1;
    for (int i = 0; i < 9; i++)
        if (scaled > thresholds[i]) need = i + 2;
    if (need < 10) return need;
    double d = 1e10;
    while (need < max_fixed_digits + 1 && (double)scaled >= d) {
        need++;
        d *= 10.0;
    }
    return need;
}

// Whether the language's readers take a comma between digits for a
// thousands mark. Where the comma is the decimal mark (French, German,
// Italian, Spanish, Portuguese) "1,200" reads as 1.2, and the mono-spaced
// numbers keep the point for their decimals: such a language sees them
// without thousands marks.
bool number_groups_thousands() { return MACIBM_decimal_mark() == '.'; }

}  // namespace

void OGL_number_point(float cell_x, float pen_y, float pitch, float grow, float point_rows, float* x, float* y)
{
    // Digit cells hold each glyph's ink centred in their first five texel
    // columns, on a baseline two texels up (the image generators' rule), so
    // a point's quad half a step on puts its ink in the middle of the gap
    // after the digit. Where that gap leaves no clear column on either side
    // of the point (a step of 6: one column), the point drops below the
    // digits' baseline until a clear row parts it from them.
    constexpr float digit_ink = 5.0f, clear_gap = 3.0f;
    const float g = grow > 1.0f ? grow : 1.0f;
    *x = cell_x + 0.5f * pitch;
    *y = pitch / g - digit_ink < clear_gap ? pen_y - (point_rows + 1.0f) * g : pen_y;
}

namespace {

// The decimal point after the digit cell at `cell_x`. Where it drops below
// the digits (the one-column gap of a step of 6) its one texel of ink is
// drawn twice side by side, in the gap and under the next cell's first
// column: a single pixel there is lost to the eye.
void number_point_quads(float cell_x, float pen_y, float pitch, float grow, float s1, float t1, float ds, float dt)
{
    constexpr float point_rows = 1.0f;  // the interface image's point: one texel of ink
    float qx, qy;
    OGL_number_point(cell_x, pen_y, pitch, grow, point_rows, &qx, &qy);
    glyph_quad(qx, qy, s1, t1, ds, dt, cell_of('.'), 21);
    if (qy < pen_y) glyph_quad(qx + (grow > 1.0f ? grow : 1.0f), qy, s1, t1, ds, dt, cell_of('.'), 21);
}

}  // namespace

void OGL_number(int color, float x, float y, float input, int dig, int dec, int charset)
{
    if (charset != OGL_FONT_MONO6 && charset != OGL_FONT_MONO10) {
        __MACIBM_alert(0, "Numbers must be mono-spaced!",
                       "This is because we increment by a constant step size for each digit.", "", "",
                       ALERT_FATAL, "HL_GRAPH", 366);
        return;
    }
    float s1, t1, ds, dt;
    const int ipitch = OGL_strtex(charset, color, &s1, &t1, &ds, &dt);
    const float pitch = (float)ipitch;
    const float grow = ins_size;
    float px, py;
    place_pen(x, y, &px, &py);

    // A value that is not a number, or infinite, shows nothing.
    if (!std::isfinite(input)) return;

    glBegin(GL_QUADS);
    const bool neg = input < 0.0f;
    const float value = std::fabs(input);
    const float scaled = value * pow10f(dec);
    const int dig_req = digits_needed(scaled);

    if (neg && scaled > 0.1f) glyph_quad(px - pitch + 1.0f, py, s1, t1, ds, dt, cell_of('-'), 21);

    const float c0 = px - pitch;
    if (dig_req > dig || dig_req > max_fixed_digits) {
        // d.dd x 10^e in five cells
        float m = value;
        int e = 2;
        while (m >= 999.0f) {
            m = m / 10.0f;
            e++;
        }
        const int w = (int)std::round(m);
        number_point_quads(c0 + pitch, py, pitch, grow, s1, t1, ds, dt);
        const int cells[5] = {
            cell_of((unsigned char)('0' + (w / 100) % 10)),
            cell_of((unsigned char)('0' + (w / 10) % 10)),
            cell_of((unsigned char)('0' + w % 10)),
            cell_of('x'),
            cell_of((unsigned char)(e < 10 ? '0' + e : '0')),
        };
        for (int j = 0; j < 5; j++)
            glyph_quad(c0 + (float)(j + 1) * pitch, py, s1, t1, ds, dt, cells[j], 21);
        glEnd();
        return;
    }

    // the float's own digits: a stepped 36.50001 does not show as 36.500011
    const double r = flt_as_decimal(value) * std::pow(10.0, dec) + 0.5;
    if (dec > 0) number_point_quads(c0 + (float)(dig - dec) * pitch, py, pitch, grow, s1, t1, ds, dt);
    float qx, qy;
    constexpr float comma_rows = 1.0f;  // placed as the point is, its tail reaching one row lower
    const int i = dig - dec;
    for (int sep = 3; number_groups_thousands() && sep < i; sep += 3) {
        OGL_number_point(c0 + (float)(i - sep) * pitch, py, pitch, grow, comma_rows, &qx, &qy);
        glyph_quad(qx, qy, s1, t1, ds, dt, cell_of(','), 21);
    }

    const uint64_t u = (uint64_t)r;
    float cx = c0;
    for (int k = dig; k >= 1; k--) {
        cx += pitch;
        const int digit = k - 1 < (int)p10.size() ? (int)((u / p10[k - 1]) % 10) : 0;
        glyph_quad(cx, py, s1, t1, ds, dt, cell_of((unsigned char)('0' + digit)), 21);
    }
    glEnd();
}
