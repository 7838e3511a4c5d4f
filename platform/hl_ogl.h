// OpenGL drawing core: the state cache and the colour helpers, bitmap-font
// text and mono-spaced numbers, and the 2-D and 3-D primitives. Everything
// here runs on the main thread, on the program window's context.
#pragma once

#include <GL/gl.h>

#include <string_view>

// ---------------------------------------------------------------------------
// State cache and colour
// ---------------------------------------------------------------------------

// Codes of OGL_setstate, by argument.
enum {
  OGL_FOG_ON = 0, OGL_FOG_OFF = 1,                  // fog
  OGL_LIT_ON = 2, OGL_LIT_OFF = 3,                  // lighting and light 0
  OGL_AL_NONE = 4,                                  // no blending, no alpha test
  OGL_AL_BLEND = 5,                                 // blending only
  OGL_AL_TEST = 6,                                  // alpha test only
  OGL_AL_BOTH = 7,                                  // both (other values: leave both)
  OGL_DEPTH_TEST_ON = 8, OGL_DEPTH_TEST_OFF = 9,    // depth test
  OGL_DEPTH_WRITE_ON = 10, OGL_DEPTH_WRITE_OFF = 11 // depth writes
};

// Palette entries up to this one follow the panel-lighting factors.
inline constexpr int OGL_LIT_PALETTE_LAST = 38;
// The colour every OGL_setstate leaves current.
inline constexpr int OGL_STATE_COLOR = 43;

// Brings fog, texturing (tex = number of texture units, 0..4), lighting,
// blending/alpha test, depth test and depth writes to the codes above,
// touching only what differs; then makes palette colour 43 current at
// alpha 1. Colour is therefore set after state.
void OGL_setstate(int fog, int tex, int lit, int al, int deR, int deW);
// Binds texture name `tex` on texture unit `unit` (0..3) unless the unit
// already holds it through an earlier call.
void OGL_bind(int tex, int unit);
// Current colour = palette entry `index` at alpha `a`, with the panel
// lighting (entries 0..38), the fade factor and night vision applied (the
// companion programs, display_companion set, use neither the fade factor
// nor night vision).
void OGL_setcolorINDEX(int index, float a);
// Current colour = (r, g, b, a) with the same adjustments; `is_light`
// nonzero exempts it from the panel lighting.
void OGL_setcolorRGBA(float r, float g, float b, float a, int is_light);
// Stores palette entry `index`.
void OGL_assigncolor(int index, float r, float g, float b);
// Current colour = point `rat` (0..1) of the black-red-orange-yellow-green-
// blue-violet scale, alpha = the fade factor.
void OGL_spectrum_rgb(float rat);
// Specular colour (spec, spec, spec, 1) of light 0 and the front material,
// shininess 128.
void OGL_setspec(float spec);
// Nonzero: polygon offset for filled polygons, factor amount * -5 (towards
// the viewer for positive amounts); 0: off.
void OGL_poly_offset(int amount);

// ---------------------------------------------------------------------------
// Bitmap-font text and mono-spaced numbers
// ---------------------------------------------------------------------------

// Character sets.
enum {
  OGL_FONT_PROP = 100,    // proportional interface font
  OGL_FONT_MONO6 = 101,   // the same glyphs, fixed advance 6
  OGL_FONT_MONO10 = 102,  // fixed advance 10
  OGL_FONT_KOREAN = 103   // two-byte glyphs on texture 469, advance 15
};

// Texture slots of the fonts.
inline constexpr int OGL_TEX_INTERFACE = 468;
inline constexpr int OGL_TEX_KOREAN = 469;

// Sets up text drawing in `charset` (state, colour, texture on unit 0) and
// reports its first cell and cell size in texels; returns the fixed advance
// (0 for the proportional set). A set outside 100..103 is a fatal alert.
// Callers open the GL_QUADS batch themselves afterwards.
int OGL_strtex(int charset, int color, float* s1_pix, float* t1_pix, float* ds_pix, float* dt_pix);
// Draws `input` with its first line's pen at (x, y) relative to the drawing
// origin. `dx` is the wrap width; 9999 or more draws without wrapping.
void OGL_string(int color, float x, float y, std::string_view input, float dx, int charset);
// Width of a text in the proportional set.
float str_dx(std::string_view str);
// Draws `input` in `dig` digit cells, the last `dec` after the point, in set
// 101 or 102 (any other set is a fatal alert). A value that needs more cells
// shows as d.ddxE.
void OGL_number(int color, float x, float y, float input, int dig, int dec, int charset);
// One glyph quad into the open GL_QUADS batch: character `n` (set 103: glyph
// number `n`) with its lower-left corner at (x, y), cells as OGL_strtex
// reported them.
void OGL_char(float x, float y, float s_pix, float t_pix, float ds_pix, float dt_pix, int n,
              int charset);
// `cs` in the proportional set centred on x, on a translucent gray box.
void gray_string(int color, float x, float y, std::string_view cs);

// Glyph cell of a character in sets 100..102, -1 when it has none.
int OGL_glyph_cell(unsigned char c);
// Advance of a character in the proportional set.
int OGL_glyph_width(unsigned char c);

// ---------------------------------------------------------------------------
// 2-D primitives, in interface units relative to the drawing origin; each
// sets its own state and colour.
// ---------------------------------------------------------------------------

void OGL_line(int color, float alpha, float x1, float y1, float x2, float y2);
void OGL_fillrect(int color, float alpha, float x, float y, float dx, float dy);
void OGL_framerect(int color, float alpha, float x, float y, float dx, float dy);
void OGL_framecircle(int color, float x, float y, float r);
void OGL_grayrect(float x1, float y1, float x2, float y2, float rat);
void OGL_2dquad(int tex, int col, float alp,
                float x1, float y1, float s1, float t1,
                float x2, float y2, float s2, float t2,
                float x3, float y3, float s3, float t3,
                float x4, float y4, float s4, float t4,
                int num_tex, int alB);

// ---------------------------------------------------------------------------
// 3-D primitives: geometry only; state, texture and colour are the caller's.
// ---------------------------------------------------------------------------

// Two vertices into an open GL_LINES batch.
void OGL_3dline(float x1, float y1, float z1, float x2, float y2, float z2);
// Face normal and four corners into an open GL_QUADS batch, texture
// coordinates (1,1), (1,0), (0,0), (0,1).
void OGL_3dquad(const float* xyzn1, const float* xyzn2, const float* xyzn3, const float* xyzn4);
// As OGL_3dquad with texture coordinates (s1,t1), (s1,t2), (s2,t2), (s2,t1).
void OGL_3dquad_st(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4,
                   float s1, float t1, float s2, float t2);
// As OGL_3dquad with texture coordinates mapped from each corner's x and z.
void OGL_3dquad_range(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4,
                      float xmin, float zmin, float xrange, float zrange,
                      float s1, float t1, float s2, float t2);
// An upright textured box standing on (x, y, z), turned by -the degrees about z.
void OGL_cube(float x, float y, float z, float dx, float dy, float dz,
              float s1, float s2, float t1, float t2, float the);
// A tyre about the local x axis: sides at x = +-xh with radius rh, tread
// between x = +-xt with radius rt.
void OGL_disc(float xc, float yc, float zc, float xh, float xt, float rh, float rt,
              float steer, float rotation);
// Texture coordinate (s, t) for every enabled texture unit.
void OGL_multi_st(float s, float t);
