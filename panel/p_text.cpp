// Digits and text from an instrument's own strips, so that its characters
// match its art and light with its instrument light.
#include "panel/panel_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_render.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <string>

const float inv_num_NUM = 1.0f / (float)NUM_DIM;
const float inv_num_TEXT = 1.0f / (float)TXT_DIM;

int TEXT_cell(unsigned char c)
{
    if (c == ' ') return 0;
    if (c >= '0' && c <= '9') return 1 + (c - '0');
    if (c >= 'A' && c <= 'Z') return 11 + (c - 'A');
    if (c >= 'a' && c <= 'z') return 11 + (c - 'a');
    switch (c) {
    case '%': return 37;
    case '(': return 38;
    case ')': return 39;
    case '-': return 40;
    case '_': return 41;
    case '+': return 42;
    case '=': return 43;
    case '|': return 44;
    case ':': return 45;
    case '<': return 46;
    case '.': return 47;
    case '>': return 48;
    case ',': return 49;
    case '/': return 50;
    case '`': return 51;
    case '*': return 52;
    default: return -1;
    }
}

void NUM_plot_dig_INLOOP(float x, float y, int input, int dig_from_right, int en, float num_rows)
{
    // a strip that never loaded has no cells to show
    if (en < 0 || en >= REN_TEXES) return;
    if (ren.tex_dx_tot[en] <= 0.0f || ren.tex_dy_tot[en] <= 0.0f || !(num_rows > 0.0f)) return;
    const float s = ins_size;
    const float w = ren.tex_dx_vis[en] * inv_num_NUM * s;
    const float sw = (ren.tex_dx_vis[en] / ren.tex_dx_tot[en]) * inv_num_NUM;
    const float row_px = ren.tex_dy_vis[en] / num_rows;
    const float h = row_px * s;
    const float th = row_px / ren.tex_dy_tot[en];
    const float y0 = y - 6.0f * s;
    const float s1 = (float)input * sw;
    const float t1 = (float)dig_from_right * th;
    OGL_tex_quad(x, y0, w, h, s1, t1, sw, th);
}

void TEXT_plot_string(float x, float y, std::string_view input, float row, float num_rows)
{
    if (input.empty() || !(num_rows > 0.0f)) return;
    const float s = ins_size;
    float px = (float)intround(x * s + mnw.win_x);
    const float py = (float)intround(y * s + mnw.win_y);
    // the orbiter's primary display keeps its text in layer 3
    const int layer = (ins_type == 188) ? 3 : 4;
    const int t = ins_index + PANEL_OVERLAY_TEX + VEH_INS * (layer - 1);

    if (ren.tex_dx_tot[t] <= 0.0f || ren.tex_dy_tot[t] <= 0.0f) {
        panel_missing_picture(layer);
        return;
    }
    const float w = ren.tex_dx_vis[t] * inv_num_TEXT;
    const float sw = w / ren.tex_dx_tot[t];
    const float h = ren.tex_dy_vis[t] / num_rows;
    const float t1 = row * h / ren.tex_dy_tot[t];
    const float t2 = (row + 1.0f) * h / ren.tex_dy_tot[t];

    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                 OGL_DEPTH_WRITE_OFF);
    OGL_bind(t, 0);
    // the tail number is painted on, not lit
    OGL_setcolorINDEX(ins_type == 0 ? 0 : 42, 1.0f);

    const float cw = w * s;
    const float ch = h * s;
    int cell = 0;  // a leading character outside the strip shows blank
    glBegin(GL_QUADS);
    for (const char ch_in : input) {
        const int c = TEXT_cell((unsigned char)ch_in);
        if (c >= 0) cell = c;
        const float s1 = (float)cell * sw;
        glTexCoord2f(s1, t1);
        glVertex2f(px, py);
        glTexCoord2f(s1, t2);
        glVertex2f(px, py + ch);
        glTexCoord2f(s1 + sw, t2);
        glVertex2f(px + cw, py + ch);
        glTexCoord2f(s1 + sw, t1);
        glVertex2f(px + cw, py);
        px += cw;
    }
    glEnd();
}

// ---------------------------------------------------------------------------
// Number read-outs
// ---------------------------------------------------------------------------

namespace {

// |value| times 10^decimals, truncated toward zero; the digit positions of a
// read-out are cut from its low end. Values past what the integer holds
// keep their lowest digits as far as a double has them; NaN reads 0.
uint64_t pt_scaled(float value, int decimals)
{
    double v = std::fabs((double)value);
    for (int i = 0; i < decimals; i++) v *= 10.0;
    if (!(v < 1.0e18)) v = std::isfinite(v) ? std::fmod(v, 1.0e18) : 0.0;
    return (uint64_t)v;
}

// Read-outs hold at most this many digit positions: enough for any value,
// and the text form stays within its 500 characters.
constexpr int PT_MAX_DIGITS = 40;

int pt_clamp_digits(int n) { return n < 0 ? 0 : (n > PT_MAX_DIGITS ? PT_MAX_DIGITS : n); }

// The strip of the current slot's layer 4, set up for a read-out in the
// instrument light (the engine-lever code 59 prints in entry 4); false when
// the strip never loaded.
bool pt_digit_strip(int* tex)
{
    const int t = ins_index + PANEL_OVERLAY_TEX + VEH_INS * 3;
    if (t < 0 || t >= REN_TEXES) return false;
    if (ren.tex_dx_tot[t] <= 0.0f || ren.tex_dy_tot[t] <= 0.0f) {
        panel_missing_picture(4);
        return false;
    }
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                 OGL_DEPTH_WRITE_OFF);
    OGL_bind(t, 0);
    OGL_setcolorINDEX(ins_type == 59 ? 4 : 42, 1.0f);
    *tex = t;
    return true;
}

}  // namespace

void NUM_plot_num(float dx, float dy, float value, int digits, int decimals, int base_row, int rows)
{
    int t;
    if (!pt_digit_strip(&t)) return;
    digits = pt_clamp_digits(digits);
    decimals = pt_clamp_digits(decimals);
    const float x0 = (float)intround(mnw.win_x + dx * ins_size);
    const float y0 = (float)intround(mnw.win_y + dy * ins_size);
    const float c = ren.tex_dx_vis[t] * inv_num_NUM * ins_size;
    const float R = (float)rows;
    const uint64_t n = pt_scaled(value, decimals);
    // positions at or above the number's own length are leading zeros
    int len = 0;
    for (uint64_t m = n; m > 0; m /= 10) len++;

    glBegin(GL_QUADS);
    if (value < 0.0f) NUM_plot_dig_INLOOP(x0 - c, y0, NUM_dash, base_row, t, R);
    float x = x0;
    for (int p = digits - 1; p >= 0; p--) {
        if (decimals > 0 && p == decimals - 1) {
            NUM_plot_dig_INLOOP(x, y0, NUM_period, base_row, t, R);
            x += c;
        }
        uint64_t d = n;
        for (int i = 0; i < p && d > 0; i++) d /= 10;
        const int cell = p >= len ? NUM_lead_zero : (int)(d % 10);
        NUM_plot_dig_INLOOP(x, y0, cell, base_row + p, t, R);
        x += c;
    }
    glEnd();
}

void NUM_plot_number(float x, float y, float value, int dig, int dec, int first_row, int rows)
{
    NUM_plot_num(x, y, value, dig + dec, dec, first_row, rows);
}

int NUM_cell(unsigned char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    switch (c) {
    case '.': return NUM_period;
    case '_': return NUM_underscore;
    case '-': return NUM_dash;
    case ':': return NUM_colon;
    case ' ': return NUM_lead_zero;
    case '|': return NUM_tick;
    default: return -1;
    }
}

void NUM_plot_string(float x, float y, std::string_view text, int rows)
{
    int t;
    if (text.empty() || !pt_digit_strip(&t)) return;
    float px = (float)intround(mnw.win_x + x * ins_size);
    const float py = (float)intround(mnw.win_y + y * ins_size);
    const float c = ren.tex_dx_vis[t] * inv_num_NUM * ins_size;
    glBegin(GL_QUADS);
    for (const char ch : text) {
        const int cell = NUM_cell((unsigned char)ch);
        if (cell >= 0) NUM_plot_dig_INLOOP(px, py, cell, 0, t, (float)rows);
        px += c;
    }
    glEnd();
}

std::string TEXT_format_num(float value, int digits, int decimals)
{
    digits = pt_clamp_digits(digits);
    decimals = pt_clamp_digits(decimals);
    const uint64_t n = pt_scaled(value, decimals);
    std::string s;
    if (value < 0.0f && n > 0) s += '-';
    for (int p = digits - 1; p >= 0; p--) {
        if (decimals > 0 && p == decimals - 1) s += '.';
        uint64_t d = n;
        for (int i = 0; i < p && d > 0; i++) d /= 10;
        s += (char)('0' + (int)(d % 10));
    }
    return s;
}

void TEXT_plot_num(float dx, float dy, float value, int digits, int decimals, int row, int rows)
{
    const std::string s = TEXT_format_num(value, digits, decimals);
    if (!s.empty() && s[0] == '-') {
        // the sign takes the cell before the first digit, so the digits
        // stand where an unsigned number's do
        const int layer = (ins_type == 188) ? 3 : 4;
        const int t = ins_index + PANEL_OVERLAY_TEX + VEH_INS * (layer - 1);
        if (t >= 0 && t < REN_TEXES) dx -= ren.tex_dx_vis[t] * inv_num_TEXT;
    }
    TEXT_plot_string(dx, dy, s, (float)row, (float)rows);
}

void TEXT_plot_number(float x, float y, float value, int dig, int dec)
{
    TEXT_plot_num(x, y, value, dig + dec, dec, 0, 2);
}
