// Digits and text from an instrument's own strips, so that its characters
// match its art and light with its instrument light.
#include "panel/panel_local.h"

#include "aircraft/aircraft.h"
#include "render/render.h"

#include <GL/gl.h>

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
    glTexCoord2f(s1, t1);
    glVertex2f(x, y0);
    glTexCoord2f(s1, t1 + th);
    glVertex2f(x, y0 + h);
    glTexCoord2f(s1 + sw, t1 + th);
    glVertex2f(x + w, y0 + h);
    glTexCoord2f(s1 + sw, t1);
    glVertex2f(x + w, y0);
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

    if (ren.tex_dx_tot[t] <= 0.0f || ren.tex_dy_tot[t] <= 0.0f) return;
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
    int cell = 0;   // a leading character outside the strip shows blank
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
