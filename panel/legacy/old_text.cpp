// The legacy bitmap fonts: the one glyph step, strings and numbers.
//
// Charsets 100, 101 and 103 draw from the interface's own glyph images
// (100 proportional, 101 the same cells a fixed 6 apart, 103 the two-byte
// grid); 109 to 118 from the legacy atlases (old_atlas_table.h).
#include "panel/legacy/legacy.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "panel/legacy/old_atlas_table.h"
#include "platform/io/io.h"

namespace {

constexpr float OLD_TEX_SCALE = 1.0f / 512.0f;

// ---------------------------------------------------------------------------
// Glyph tables
// ---------------------------------------------------------------------------

// Character -> cell of each grid map (absent characters take cell 0).
struct old_map_cells {
    std::array<std::array<uint8_t, 256>, 4> cell{};
    constexpr old_map_cells()
    {
        for (int m = 0; m < 4; m++) {
            const char* text = old_glyph_map_text[m];
            for (int i = 0; text[i] != 0; i++) cell[m][(unsigned char)text[i]] = (uint8_t)i;
        }
        // the general grid's blank is cell 0 because it is absent, not
        // because it is listed first
        cell[OLD_MAP_GENERAL][' '] = 0;
    }
};
constexpr old_map_cells old_cells{};

static_assert(old_cells.cell[OLD_MAP_GENERAL]['0'] == 1);
static_assert(old_cells.cell[OLD_MAP_GENERAL]['Z'] == 61);
static_assert(old_cells.cell[OLD_MAP_GENERAL]['`'] == 90);
static_assert(old_cells.cell[OLD_MAP_DIGIT_A][':'] == 14);
static_assert(old_cells.cell[OLD_MAP_DIGIT_B]['-'] == 13);

const old_atlas_font* old_font(int charset)
{
    if (charset < 109 || charset > 118) return nullptr;
    return &old_atlas_fonts[charset - 109];
}

// The interface's cells, as its own text routines place them.
constexpr float OLD_UI_CELL_W = 8.0f, OLD_UI_CELL_H = 11.0f;
constexpr float OLD_UI_MONO_S = 168.0f;
constexpr float OLD_KOREAN_CELL = 13.0f;

void old_no_specs()
{
    __MACIBM_alert(0, "Asked for a font that does not set it's specs!", "", "", "", ALERT_FATAL,
                   "OLD_panel", __LINE__);
}

// Glyphs are drawn at their own size, or larger on a slot scaled up.
float old_grow() { return ins_size > 1.0f ? ins_size : 1.0f; }

// Number cell pitch of a charset (0 without specs).
float old_number_pitch(int charset)
{
    switch (charset) {
    case OGL_FONT_PROP:
    case OGL_FONT_MONO6: return 6.0f;
    case OGL_FONT_KOREAN: return 14.0f;
    case 118: return 12.0f;
    default: return old_font(charset) ? 6.0f : 0.0f;
    }
}

// Texels of ink the point glyph of `charset` stands high: the atlases'
// points are two square, the interface image's one.
float old_point_rows(int charset) { return old_font(charset) ? 2.0f : 1.0f; }

// The quad of glyph `c` of atlas font `f` with its cell's lower left corner
// at (x, y) before the font's shift, `grow` screen units a texel; the width
// it covers.
static float old_glyph_quad(const old_atlas_font* f, unsigned char c, float x, float y, float grow)
{
    const int cell = old_cells.cell[f->map][c];
    const float s = (f->s + (float)(cell % OLD_GRID_COLUMNS) * f->ds) * OLD_TEX_SCALE;
    const float t = (f->t + (float)(cell / OLD_GRID_COLUMNS) * f->dt) * OLD_TEX_SCALE;
    const float ds = f->ds * OLD_TEX_SCALE, dt = f->dt * OLD_TEX_SCALE;
    const float w = f->ds * grow, h = f->dt * grow;
    const float qx = x + f->shift;
    OGL_tex_quad(qx, y, w, h, s, t, ds, dt);
    return w;
}

// The decimal point of a number whose units digit's cell starts at
// `cell_x`. The atlases' point is two texels square: on a panel drawn
// smaller than its texels (a window narrower than the panel) it shrank to a
// one-pixel speck and "111.70" read as "11170". Its glyph is drawn large
// enough for its ink to stand at least two pixels square on the screen,
// centred where the glyph at its own size puts its ink, growing downward
// from that ink's top, clear of the digits above.
void old_number_point(float cell_x, float pen_y, float pitch, int charset)
{
    const float g = old_grow(), rows = old_point_rows(charset);
    float qx, qy;
    OGL_number_point(cell_x, pen_y, pitch, g, rows, &qx, &qy);
    const old_atlas_font* f = old_font(charset);
    if (!f) {
        OLD_OGL_char(qx, qy, '.', charset);
        return;
    }
    // the atlas point's ink: the middle of its cell's columns, its rows
    // just over the cell's bottom row
    const float screen = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
    const float big = std::fmax(g, 1.0f / screen);
    const float mid = 0.5f * f->ds, top = rows + 1.0f;
    // and two screen pixels under the digits' baseline, two texels up
    const float ink_x = qx + mid * g, ink_top = std::fmin(qy + top * g, pen_y + 2.0f * g - 2.0f / screen);
    old_glyph_quad(f, '.', ink_x - mid * big, ink_top - top * big, big);
}

// State, colour and texture of a text or number in `charset`.
void old_text_setup(int color, int charset)
{
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(color, 1.0f);
    const int tex = OLD_charset_tex(charset);
    if (tex > 0) OGL_bind(tex, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// The glyph step
// ---------------------------------------------------------------------------

int OLD_charset_tex(int charset)
{
    switch (charset) {
    case OGL_FONT_PROP:
    case OGL_FONT_MONO6: return OGL_TEX_INTERFACE;
    case OGL_FONT_KOREAN: return OGL_TEX_KOREAN;
    default: break;
    }
    const old_atlas_font* f = old_font(charset);
    if (!f) return 0;
    return f->atlas == OLD_ATLAS_LINEAR ? lin_tex() : near_tex();
}

int OLD_OGL_char(float x, float y, int n, int charset)
{
    const float grow = old_grow();
    switch (charset) {
    case OGL_FONT_PROP: {
        const unsigned char c = (unsigned char)n;
        OGL_char(x, y, 0.0f, 0.0f, OLD_UI_CELL_W, OLD_UI_CELL_H, c, OGL_FONT_PROP);
        // a character without a glyph shows, and advances as, the blank
        const int w = OGL_glyph_cell(c) < 0 ? OGL_glyph_width(' ') : OGL_glyph_width(c);
        return (int)((float)w * grow);
    }
    case OGL_FONT_MONO6:
        OGL_char(x, y, OLD_UI_MONO_S, 0.0f, OLD_UI_CELL_W, OLD_UI_CELL_H, (unsigned char)n,
                 OGL_FONT_MONO6);
        return 6;
    case OGL_FONT_KOREAN:
        OGL_char(x, y, 0.0f, 0.0f, OLD_KOREAN_CELL, OLD_KOREAN_CELL, n, OGL_FONT_KOREAN);
        return (int)(OLD_KOREAN_CELL * grow);
    default: break;
    }
    const old_atlas_font* f = old_font(charset);
    if (!f) {
        old_no_specs();
        return 0;
    }
    return (int)old_glyph_quad(f, (unsigned char)n, x, y, grow);
}

// ---------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------

namespace {

constexpr float OLD_NO_WRAP = 9999.0f;
constexpr float OLD_LINE_STEP = 10.0f;
constexpr float OLD_WORD_BYTE = 10.0f;  // estimated width of a byte of the next word

bool old_is_break(unsigned char c) { return c == ' ' || c == '-' || c == '/' || c == ':'; }

}  // namespace

void OLD_OGL_string(int color, float x, float y, std::string_view text, float dx, int charset)
{
    float x0, py;
    OLD_text_start(x, y, &x0, &py);
    float px = x0;
    old_text_setup(color, charset);

    // the text ends at its first zero byte or its end, whichever comes first
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t len = text.size();
    const auto s = [&](size_t i) -> unsigned char { return i < len ? bytes[i] : 0; };
    const bool wrap = dx < OLD_NO_WRAP;
    const bool pairs = charset == OGL_FONT_KOREAN;
    glBegin(GL_QUADS);
    size_t p = 0;
    while (s(p) != 0) {
        // a two-byte character cut short by the end is not drawn, and the
        // walk never steps past the end
        if (pairs && s(p + 1) == 0) break;
        if (s(p) != '\n') {
            const int code = pairs ? ((int)s(p) - 1) * 127 + ((int)s(p + 1) - 1) : (int)s(p);
            px += (float)OLD_OGL_char(px, py, code, charset);
        }
        p += pairs ? 2 : 1;
        if (!wrap) continue;
        size_t q = p;
        while (s(q) != 0 && !old_is_break(s(q))) q++;
        const float word_end = px + OLD_WORD_BYTE * (float)(q - p);
        if (old_is_break(s(p - 1)) && x0 + dx < word_end) {
            px = x0;
            py -= OLD_LINE_STEP;
        }
        if (s(p) == '\n') {
            px = x0;
            py -= OLD_LINE_STEP;
        }
    }
    glEnd();
}

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

void OLD_OGL_number(int color, float x, float y, float value, int dig, int dec, int show_sign,
                    int charset)
{
    OLD_text_start(x, y, &x, &y);
    old_text_setup(color, charset);
    const float pitch = old_number_pitch(charset) * ins_size;
    glBegin(GL_QUADS);

    const bool neg = value < 0.0f;
    const float mag = std::fabs(value);
    const float fnum = mag * (float)std::pow(10.0, (double)dec);

    int dig_req = 1;
    const float need[9] = {9.0f, 99.0f, 999.0f, 9999.0f, 99999.0f, 999999.0f, 9999999.0f,
                           100000000.0f, 1000000000.0f};
    for (int k = 0; k < 9; k++)
        if (fnum > need[k]) dig_req = k + 2;

    // a read-out of zero shows no minus: the sign goes with digits that
    // round to something
    if (show_sign) OLD_OGL_char(x - pitch + 1.0f, y, (neg && fnum >= 0.5f) ? '-' : ' ', charset);

    if (dig_req <= dig && std::isfinite(fnum)) {
        const double inum = (double)fnum + 0.5;
        const int m = dig < 11 ? dig : 11;
        // index from the left of the value's units digit (place 10^dec)
        const int units_at = (dec >= 1 && dec <= 10) ? (dec < m ? m - 1 - dec : 0) : -1;
        const uint64_t whole = inum < 1.8e19 ? (uint64_t)inum : 0;
        for (int i = 0; i < m; i++) {
            const int place = m - 1 - i;
            double p10 = 1.0;
            for (int k = 0; k < place; k++) p10 *= 10.0;
            int d;
            if (inum < 1.8e19)
                d = (int)((whole / (uint64_t)p10) % 10u);
            else
                d = (int)std::fmod(std::floor(inum / p10), 10.0);
            if (i == units_at) {
                const int u = m - dec > 1 ? m - dec : 1;
                old_number_point(x + (float)(u - 1) * pitch, y, pitch, charset);
            }
            OLD_OGL_char(x + (float)i * pitch, y, int_to_chr(d), charset);
        }
    } else {
        int exponent = 2;
        int mantissa = 0;
        if (std::isfinite(mag)) {
            float v = mag;
            while (v >= 999.0f) {
                v /= 10.0f;
                exponent++;
            }
            mantissa = (int)std::round(v);
        } else {
            // nothing sensible to show: zeros throughout
            exponent = -1;
        }
        old_number_point(x, y, pitch, charset);
        OLD_OGL_char(x, y, int_to_chr((mantissa / 100) % 10), charset);
        OLD_OGL_char(x + pitch, y, int_to_chr((mantissa / 10) % 10), charset);
        OLD_OGL_char(x + 2.0f * pitch, y, int_to_chr(mantissa % 10), charset);
        OLD_OGL_char(x + 3.0f * pitch, y, 'x', charset);
        OLD_OGL_char(x + 4.0f * pitch, y, int_to_chr(exponent), charset);
    }
    glEnd();
}

void OLD_OGL_number_point(int color, float x, float y, float value, int dig, int dec, int show_sign, int charset)
{
    if (dec <= 0 || !std::isfinite(value)) {
        OLD_OGL_number(color, x, y, value, dig, dec, show_sign, charset);
        return;
    }
    const float pitch = old_number_pitch(charset) * ins_size;
    const float p10 = (float)std::pow(10.0, (double)dec);
    const float scaled = std::round(std::fabs(value) * p10);
    if (show_sign && value < 0.0f && scaled > 0.0f) OLD_OGL_string(color, x - pitch + 1.0f, y, "-", 9999.0f, charset);
    OLD_OGL_number(color, x, y, std::floor(scaled / p10), dig, 0, 0, charset);
    OLD_OGL_string(color, x + (float)dig * pitch, y, ".", 9999.0f, charset);
    OLD_OGL_number(color, x + (float)(dig + 1) * pitch, y, std::fmod(scaled, p10), dec, 0, 0, charset);
}
