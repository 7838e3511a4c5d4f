// The terrain grid of the loaded region, drawn texture by texture: land
// runs as triangle strips, animated water, custom textures blended over
// their cells and the soft borders between land classes, with at most one
// extra layer (cloud shadow, sun glitter or landing-light pool) modulating
// the ground, and a fine grain over the land close to the eye. The same
// routine draws the local map from the map's screen copy of the grid.
#include "render/render_local.h"
#include "platform/gl/gl_texqueue.h"
#include "platform/host/host.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "scenery_objects/scenery_objects.h"
#include "world/world.h"
#include "records/rec_atm.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

int terrain_state_cache = 1;

namespace {

// ===========================================================================
// Module state
// ===========================================================================

int map_dimensions = 3;  // 2 the map, 3 the world
float wat_rgb_use[3];    // the water colour of the water state
float phase = 0.0f;      // water animation, 0 ... 1

constexpr int TEX_LITE_PATCH = 224;
constexpr int TEX_SUN_REFLECT = 227;
constexpr int TEX_WATER_FIRST = 251;
constexpr int TEX_CUSTOM_FIRST = 1000, TEX_CUSTOM_LAST = 6999;
constexpr int TEX_BORDER_CELL = 7000;
constexpr int BORDER_ABSENT = 9999;
constexpr int TEX_GROUND_DETAIL = 372;

// The ground detail: one texel of its full-size level covers DETAIL_TEXEL_M
// metres of ground; its first DETAIL_GRAIN_LEVELS levels carry the grain and
// the smaller ones are flat mean grey, so the grain fades out with distance
// by itself and no pixel farther than where a pixel spans a flat level's
// texel shows it.
constexpr float DETAIL_TEXEL_M = 0.1f;
constexpr int DETAIL_GRAIN_LEVELS = 3;

// The map's water: a fixed dark blue.
constexpr float MAP_WATER_RGB[3] = {45.0f / 255.0f, 65.0f / 255.0f, 75.0f / 255.0f};

// A repeatable whole number lo ... hi picked by seed.
int ter_seedrand(int lo, int hi, int seed)
{
    int i = seed % randrat_dim;
    if (i < 0) i += randrat_dim;
    return lo + int(float(hi - lo + 1) * randrat[i]);
}

// The multiple of n nearest to v.
int ter_near(int v, int n) { return intround(float(v) / float(n)) * n; }

// ---------------------------------------------------------------------------
// The texture units' environments
// ---------------------------------------------------------------------------
// What each unit's environment was last set to in this call of the grid
// routine, so that a unit already as wanted is not sent again: every new
// environment costs the renderer a state check and a look-up of its shader
// at the next draw. Forgotten at the start of each call, since the rest of
// the frame sets the units' modes behind it.

enum ter_env_param {
    ENV_MODE,
    ENV_COMBINE_RGB,
    ENV_SRC0_RGB,
    ENV_OPR0_RGB,
    ENV_SRC1_RGB,
    ENV_OPR1_RGB,
    ENV_SRC2_RGB,
    ENV_OPR2_RGB,
    ENV_COMBINE_ALPHA,
    ENV_SRC0_ALPHA,
    ENV_OPR0_ALPHA,
    ENV_RGB_SCALE,  // the scales as whole numbers (1, 2 or 4)
    ENV_ALPHA_SCALE,
    ENV_PARAMS
};
constexpr GLenum ENV_NAMES[ENV_PARAMS] = {
    // clang-format off
    GL_TEXTURE_ENV_MODE, GL_COMBINE_RGB,   GL_SOURCE0_RGB,    GL_OPERAND0_RGB,   GL_SOURCE1_RGB,
    GL_OPERAND1_RGB,     GL_SOURCE2_RGB,   GL_OPERAND2_RGB,   GL_COMBINE_ALPHA,  GL_SOURCE0_ALPHA,
    GL_OPERAND0_ALPHA,   GL_RGB_SCALE,     GL_ALPHA_SCALE};
// clang-format on
constexpr GLint ENV_UNKNOWN = -1;  // not set in this call
constexpr GLint ENV_ANY = -2;      // wanted: whatever the unit has

struct ter_env {
    GLint v[ENV_PARAMS];
};
ter_env ter_env_now[OGL_TEX_UNITS];

void ter_env_forget()
{
    for (ter_env& e : ter_env_now)
        for (GLint& v : e.v) v = ENV_UNKNOWN;
}

// A wish for the mode alone.
ter_env ter_env_mode(GLint mode)
{
    ter_env e;
    for (GLint& v : e.v) v = ENV_ANY;
    e.v[ENV_MODE] = mode;
    return e;
}

// Brings unit `unit`'s environment to `want`, sending what differs from what
// it was set to in this call (all of it with terrain_state_cache off);
// unit 0 is the active one afterwards.
void ter_env_set(int unit, const ter_env& want)
{
    if (unit > 0 && !HL_glActiveTextureARB) return;  // no such unit
    bool active = false;
    for (int p = 0; p < ENV_PARAMS; p++) {
        GLint& now = ter_env_now[unit].v[p];
        if (want.v[p] == ENV_ANY || (terrain_state_cache && now == want.v[p])) continue;
        if (!active && HL_glActiveTextureARB) HL_glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + unit));
        active = true;
        if (p == ENV_RGB_SCALE || p == ENV_ALPHA_SCALE)
            glTexEnvf(GL_TEXTURE_ENV, ENV_NAMES[p], GLfloat(want.v[p]));
        else
            glTexEnvi(GL_TEXTURE_ENV, ENV_NAMES[p], want.v[p]);
        now = want.v[p];
    }
    if (active && HL_glActiveTextureARB) HL_glActiveTextureARB(GL_TEXTURE0_ARB);
}

void ter_env_modulate(int unit) { ter_env_set(unit, ter_env_mode(GL_MODULATE)); }

// A combiner on `unit`: rgb_op over the three sources (colour, colour, alpha)
// and the alpha of one, scaled by rgb_scale.
void ter_combine(int unit, GLenum rgb_op, const GLenum (&rgb)[3], GLenum alpha_src, int rgb_scale = 1)
{
    ter_env e{};
    e.v[ENV_MODE] = GL_COMBINE;
    e.v[ENV_COMBINE_RGB] = GLint(rgb_op);
    for (int a = 0; a < 3; a++) {
        e.v[ENV_SRC0_RGB + 2 * a] = GLint(rgb[a]);
        e.v[ENV_OPR0_RGB + 2 * a] = a == 2 ? GL_SRC_ALPHA : GL_SRC_COLOR;
    }
    e.v[ENV_COMBINE_ALPHA] = GL_REPLACE;
    e.v[ENV_SRC0_ALPHA] = GLint(alpha_src);
    e.v[ENV_OPR0_ALPHA] = GL_SRC_ALPHA;
    e.v[ENV_RGB_SCALE] = rgb_scale;
    e.v[ENV_ALPHA_SCALE] = 1;
    ter_env_set(unit, e);
}

void ter_tex(int unit, const float* st)
{
    if (unit == 0)
        glTexCoord2fv(st);
    else if (HL_glMultiTexCoord2fARB)
        HL_glMultiTexCoord2fARB(GLenum(GL_TEXTURE0_ARB + unit), st[0], st[1]);
}

}  // namespace

// ===========================================================================
// Water, texture coordinates, landing light, drawing state
// ===========================================================================

int terrain_water_set()
{
    const float x = atm.set_wind_spd_kts[0] * 0.1f + atm.wave_height * 1.5f;
    return intround(fltlim(3.0f * x, 0.0f, 6.0f));
}

int water_tex()
{
    phase = fltwrap(phase + 0.5f * mnw.prd_FM, 0.0f, 1.0f);
    const int tphase = intround(fltlim(15.0f * phase, 0.0f, 15.0f));
    const int first = TEX_WATER_FIRST + 16 * terrain_water_set();
    // a sea state not read yet (the weather changed since the start) is
    // read whole at once, its pictures side by side on the workers: one
    // slow frame instead of one per picture while the animation walks
    // through its frames
    if (OGL_texbmp_deferred(first + tphase))
        OGL_texbmp_read(first, 16);
    return first + tphase;
}

float terrain_water_phase() { return phase; }
void terrain_set_water_phase(float p) { phase = p; }

void ret_reflect_st(const float* xyz, float* st)
{
    const float dx = xyz[0] - ren.view_xyz[0];
    const float dz = xyz[2] - ren.view_xyz[2];
    st[0] = 0.5f + dx * ren.reflect_ds_dx + dz * ren.reflect_ds_dz;
    st[1] = 0.5f + dx * ren.reflect_dt_dx + dz * ren.reflect_dt_dz;
}

void ret_lite_st(const float* xyz, float* st)
{
    const float dx = xyz[0] - ren.light_x_cen;
    const float dz = xyz[2] - ren.light_z_cen;
    st[0] = 0.5f + dx * ren.light_ds_dx + dz * ren.light_ds_dz;
    st[1] = 0.5f + dx * ren.light_dt_dx + dz * ren.light_dt_dz;
}

void ret_shadow_st(const float* xyz, float* st)
{
    // along the sun's ray up to the cloud layer's plane
    const float up = ren.shad_yc - xyz[1];
    st[0] = (up * ren.lgt_dx_by_dy + xyz[0] - ren.shad_x1) * ren.shad_dspm;
    st[1] = (up * ren.lgt_dz_by_dy + xyz[2] - ren.shad_z1) * ren.shad_dtpm;
}

void ret_water_st(const float* xyz, float* st)
{
    const float dx = xyz[0] - ren.wave_osx_units;
    const float dz = xyz[2] - ren.wave_osz_units;
    st[0] = dx * ren.cos_wave_psi_tpu - dz * ren.sin_wave_psi_tpu;
    st[1] = dx * ren.sin_wave_psi_tpu + dz * ren.cos_wave_psi_tpu;
}

void turn_lite_on()
{
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat pos[4] = {ren.light_xyz[0], ren.light_xyz[1], ren.light_xyz[2], 1.0f};
    glEnable(GL_LIGHT1);
    glLightfv(GL_LIGHT1, GL_AMBIENT, white);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT1, GL_POSITION, pos);
    glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.01f / fltlim(veh[0].lan_lite_power, 0.01f, 10.0f));
    // water under the light shows its clean high-sun colour
    for (int c = 0; c < 3; c++) wat_rgb_use[c] = ren.raw_wat_rgb[0][256][c];
}

void turn_lite_off()
{
    glDisable(GL_LIGHT1);
    for (int c = 0; c < 3; c++) wat_rgb_use[c] = ren.wat_rgb[c];
}

void set_water_land_color_state(int is_water, char is_clear, int tex, int fog, int deR, int deW)
{
    if (is_water) {
        OGL_setstate(fog, tex, OGL_LIT_OFF, OGL_AL_NONE, deR, deW);
        const float* c = map_dimensions == 2 ? MAP_WATER_RGB : wat_rgb_use;
        OGL_setcolorRGBA(c[0], c[1], c[2], 1.0f, 1);
        return;
    }
    OGL_setstate(fog, tex, OGL_LIT_ON, is_clear ? OGL_AL_BLEND : OGL_AL_NONE, deR, deW);
    OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, 1.0f, 1);
}

// ===========================================================================
// The ground detail picture
// ===========================================================================

void terrain_detail_load()
{
    const int t = TEX_GROUND_DETAIL;
    ren.tex_vram[t] = 0;
    if (OGL_texbmp(tex_type_upload, t, filt_rgb, "world:overlays:ground_detail.bmp") != 1) return;
    terrain_detail_upload(scratch_array, int(ren.tex_dx_tot[t]), int(ren.tex_dy_tot[t]));
}

void terrain_detail_upload(unsigned char* px, int dx, int dy)
{
    const int t = TEX_GROUND_DETAIL;
    ren.tex_vram[t] = 0;
    if (dx < 1 || dy < 1) return;
    ren.tex_dx_tot[t] = float(dx), ren.tex_dy_tot[t] = float(dy);
    // Each channel's mean is put at mid grey whatever the file holds, so
    // that the layer never lightens or darkens the land; the picture's own
    // level, one halved level, then flat mid grey down to a texel.
    const size_t n = size_t(dx) * size_t(dy);
    for (int ch = 0; ch < 3; ch++) {
        double sum = 0.0;
        for (size_t k = 0; k < n; k++) sum += px[k * 3 + ch];
        const int shift = 128 - int(std::lround(sum / double(n)));
        for (size_t k = 0; k < n; k++) px[k * 3 + ch] = (unsigned char)intlim(px[k * 3 + ch] + shift, 0, 255);
    }
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_bind(t, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, dx, dy, 0, GL_RGB, GL_UNSIGNED_BYTE, px);
    ren.tex_vram[t] = dx * dy * 3;
    int w = dx, h = dy;
    for (int level = 1; w > 1 || h > 1; level++) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        for (int y = 0; y < nh; y++)
            for (int x = 0; x < nw; x++)
                for (int ch = 0; ch < 3; ch++) {
                    int v = 128;
                    if (level < DETAIL_GRAIN_LEVELS) {
                        // the mean of four, its grain made half again as
                        // strong: averaging alone would all but wipe out a
                        // grain of single texels in a level or two
                        const int x1 = std::min(2 * x + 1, w - 1), y1 = std::min(2 * y + 1, h - 1);
                        const int sum = px[(size_t(2 * y) * w + 2 * x) * 3 + ch] +
                                        px[(size_t(2 * y) * w + x1) * 3 + ch] + px[(size_t(y1) * w + 2 * x) * 3 + ch] +
                                        px[(size_t(y1) * w + x1) * 3 + ch];
                        v = intlim(128 + (3 * (sum - 4 * 128)) / 8, 0, 255);
                    }
                    px[(size_t(y) * nw + x) * 3 + ch] = (unsigned char)v;
                }
        w = nw, h = nh;
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, px);
        ren.tex_vram[t] += w * h * 3;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// ===========================================================================
// The grid
// ===========================================================================

namespace {

// What one call of the grid routine keeps for its passes.
struct ter_call {
    float (*xyz)[401][3];
    int dims;
    int fog, deR, deW;
    int i1, i2, j1, j2;  // the box, held inside the grid arrays
    bool overlay;        // the second texture layer is on
    int overlay_tex;     // what the strips' second unit holds
    int detail;          // how the near land gets its grain: DETAIL_...
    bool near_only;      // a pass over the near cells alone, with the grain
};

// The grain over the near land: none, one more texture unit in each pass
// that draws a near land cell, or one blended pass over them at the end.
enum { DETAIL_NONE,
       DETAIL_UNIT,
       DETAIL_PASS };

// Cells close enough to the eye to show the ground detail (1), marked in a
// box about the eye's cell this call.
char ter_close[REGN_DIM_I][REGN_DIM_J];

// Border cells drawn in one multitextured pass this call (1), or by the
// strips and the blended overlay passes (0); and the first ones as sort keys.
char ter_one[REGN_DIM_I][REGN_DIM_J];
uint64_t ter_one_list[REGN_DIM_I * REGN_DIM_J];

// The cells of the box inside the ground's view cone (tested at vertex
// (i, j+1) of the region grid, whatever grid is drawn).
void ter_mark_visible(const ter_call& c)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const float a = (env.hi_x - env.lo_x) / float(file_imax[pl]);
    const float b = (env.hi_z - env.lo_z) / float(file_jmax[pl]);
    cone_ground_set(std::sqrt(a * a + b * b));

    for (int i = c.i1; i <= c.i2; i++)
        for (int j = c.j1; j <= c.j2; j++) {
            const bool in = cone_ground_in(planexyz[i][j + 1][0], planexyz[i][j + 1][2]);
            ter_inrange[i][j] = in ? 1 : 0;
        }
}

// The cells this call draws (1): those in range whose picture can reach the
// scissor box when the world is clipped to one (the windshield). A cell is
// left out only when its four corners lie in front of the eye and beyond
// one and the same edge of the box: its triangles then lie wholly outside
// it and would shade no pixel. The in-range marks stay as they are (the
// ground's other users read them).
char ter_drawn[REGN_DIM_I][REGN_DIM_J];

// Which edges of the box (grown by a pixel) a point lies beyond, as bits;
// 16 for a point not in front of the eye.
int ter_box_code(const float* m, const float* p, const float (&box)[4])
{
    const float x = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
    const float y = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
    const float w = m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15];
    if (!(w > 1e-6f)) return 16;
    const float wx = x / w, wy = y / w;
    return (wx < box[0] ? 1 : 0) | (wx > box[2] ? 2 : 0) | (wy < box[1] ? 4 : 0) | (wy > box[3] ? 8 : 0);
}

void ter_mark_drawn(const ter_call& c)
{
    GLint sc[4] = {0, 0, 0, 0}, vp[4] = {0, 0, 0, 0};
    const bool clipped = c.dims == 3 && glIsEnabled(GL_SCISSOR_TEST);
    if (clipped) {
        glGetIntegerv(GL_SCISSOR_BOX, sc);
        glGetIntegerv(GL_VIEWPORT, vp);
    }
    if (!clipped || vp[2] <= 0 || vp[3] <= 0) {
        for (int i = c.i1; i <= c.i2; i++)
            for (int j = c.j1; j <= c.j2; j++) ter_drawn[i][j] = ter_inrange[i][j];
        return;
    }
    // projection times model view, and the box in the same units as x / w
    // and y / w (-1 ... 1 across the viewport)
    GLfloat pr[16], mv[16], m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, pr);
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    for (int col = 0; col < 4; col++)
        for (int row = 0; row < 4; row++) {
            float sum = 0.0f;
            for (int k = 0; k < 4; k++) sum += pr[k * 4 + row] * mv[col * 4 + k];
            m[col * 4 + row] = sum;
        }
    const float sx = 2.0f / float(vp[2]), sy = 2.0f / float(vp[3]);
    const float box[4] = {float(sc[0] - 1 - vp[0]) * sx - 1.0f, float(sc[1] - 1 - vp[1]) * sy - 1.0f,
                          float(sc[0] + sc[2] + 1 - vp[0]) * sx - 1.0f, float(sc[1] + sc[3] + 1 - vp[1]) * sy - 1.0f};
    for (int i = c.i1; i <= c.i2; i++)
        for (int j = c.j1; j <= c.j2; j++) {
            ter_drawn[i][j] = 0;
            if (!ter_inrange[i][j]) continue;
            int all = 31;
            for (int k = 0; k < 4 && all != 0; k++) {
                const int code = ter_box_code(m, c.xyz[i + (k >> 1)][j + (k & 1)], box);
                all &= code & 16 ? 0 : code;
            }
            ter_drawn[i][j] = all == 0 ? 1 : 0;
        }
}

// Coordinates of the overlay layer at a point: the shadow, then the landing
// light, then the sun reflection, the later replacing the earlier;
// with_reflect 0 leaves the reflection out. ter_overlay_tex sends them on
// `unit`.
void ter_overlay_st(const float* p, bool with_reflect, float* st)
{
    st[0] = st[1] = 0.0f;
    if (ren.shadow_final_tex != 0) ret_shadow_st(p, st);
    if (ren.plot_lan_litemap) ret_lite_st(p, st);
    if (with_reflect && ren.plot_sun_reflect) ret_reflect_st(p, st);
}

void ter_overlay_tex(int unit, const float* p, bool with_reflect)
{
    float st[2];
    ter_overlay_st(p, with_reflect, st);
    ter_tex(unit, st);
}

// The corners of cell (i, j), numbered 0 (i, j), 1 (i, j+1), 2 (i+1, j+1),
// 3 (i+1, j), in the order of its two triangles.
constexpr int CELL_DI[4] = {0, 0, 1, 1};
constexpr int CELL_DJ[4] = {0, 1, 1, 0};
constexpr int CELL_TRI_ORDER[6] = {1, 3, 0, 1, 2, 3};

// ---------------------------------------------------------------------------
// The ground detail
// ---------------------------------------------------------------------------

// The grain on `unit`: its coordinates from the vertices' own ground
// position (so the strips send nothing more), counted from a whole repeat
// near the eye so that they stay small; the colour so far times twice the
// grain's, which is mean grey.
void ter_detail_unit(int unit, bool on, int scale = 2)
{
    if (on) {
        OGL_bind(TEX_GROUND_DETAIL, unit);
        if (scale > 1)
            ter_combine(unit, GL_MODULATE, {GL_PREVIOUS, GL_TEXTURE, GL_PREVIOUS}, GL_PREVIOUS, scale);
        else
            ter_env_modulate(unit);
    } else {
        ter_env off = ter_env_mode(GL_MODULATE);
        if (env_cross_avail) off.v[ENV_RGB_SCALE] = 1;  // only set where the combiners are
        ter_env_set(unit, off);
    }
    // the blended form works on unit 0 alone, also without multitexture
    if (HL_glActiveTextureARB) HL_glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + unit));
    if (on) {
        const float repeat = DETAIL_TEXEL_M * std::max(1.0f, ren.tex_dx_tot[TEX_GROUND_DETAIL]);
        const float s0 = std::floor(ren.view_xyz[0] / repeat), t0 = std::floor(ren.view_xyz[2] / repeat);
        const GLfloat sp[4] = {1.0f / repeat, 0.0f, 0.0f, -s0}, tp[4] = {0.0f, 0.0f, 1.0f / repeat, -t0};
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGenfv(GL_S, GL_OBJECT_PLANE, sp);
        glTexGenfv(GL_T, GL_OBJECT_PLANE, tp);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    } else {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
    if (HL_glActiveTextureARB) HL_glActiveTextureARB(GL_TEXTURE0_ARB);
}

// A pass's drawing state on `units` texture units; a pass over the near
// cells adds the grain on the unit after them.
void ter_pass_state(const ter_call& c, int wet, char clear, int units)
{
    set_water_land_color_state(wet, clear, units + (c.near_only ? 1 : 0), c.fog, c.deR, c.deW);
    if (c.near_only) ter_detail_unit(units, true);
}

void ter_pass_end(const ter_call& c, int units)
{
    if (c.near_only) ter_detail_unit(units, false);
}

// Marks the cells that show the grain: those of the box about the eye's cell
// on which some pixel's footprint is smaller than a texel of the grain's
// first flat level (elsewhere every pixel samples flat levels only). On a
// cell's plane, h below the eye, a pixel at distance d covers d a across and
// d d a / h along the view (a the pixel's angle), least at the cell's point
// nearest the eye. Gives the box of the marked cells; false when none.
bool ter_close_mark(const ter_call& c, ter_call* near)
{
    static int m1 = 0, m2 = -1, n1 = 0, n2 = -1;  // the box marked last
    for (int i = m1; i <= m2; i++)
        for (int j = n1; j <= n2; j++) ter_close[i][j] = 0;
    m2 = n2 = -1;

    GLint vp[4] = {0, 0, 0, 0};
    GLfloat proj[16];
    glGetIntegerv(GL_VIEWPORT, vp);
    glGetFloatv(GL_PROJECTION_MATRIX, proj);
    if (vp[2] <= 0 || !(std::fabs(proj[0]) > 0.0f)) return false;
    const float pixel = 2.0f / (std::fabs(proj[0]) * float(vp[2]));  // radians, at the middle
    const float flat = DETAIL_TEXEL_M * float(1 << DETAIL_GRAIN_LEVELS);
    const float reach = flat / pixel;  // seen square on

    const int pl = env.planet == 1 ? 1 : 0;
    const float a = std::fabs(env.hi_x - env.lo_x) / float(file_imax[pl]);
    const float b = std::fabs(env.hi_z - env.lo_z) / float(file_jmax[pl]);
    if (!(a > 0.0f && b > 0.0f)) return false;
    const int ri = int(std::min(reach / a, 8.0f)) + 1, rj = int(std::min(reach / b, 8.0f)) + 1;
    const int i1 = std::max(c.i1, ren.ic_plot - ri), i2 = std::min(c.i2, ren.ic_plot + ri);
    const int j1 = std::max(c.j1, ren.jc_plot - rj), j2 = std::min(c.j2, ren.jc_plot + rj);
    const float* eye = ren.view_xyz;
    *near = c;
    near->i1 = near->j1 = 1 << 30;
    near->i2 = near->j2 = -1;
    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++) {
            if (!ter_drawn[i][j]) continue;
            float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
            for (int k = 0; k < 4; k++)
                for (int d = 0; d < 3; d++) {
                    lo[d] = std::min(lo[d], c.xyz[i + CELL_DI[k]][j + CELL_DJ[k]][d]);
                    hi[d] = std::max(hi[d], c.xyz[i + CELL_DI[k]][j + CELL_DJ[k]][d]);
                }
            float gap = 0.0f;
            for (int d = 0; d < 3; d++) {
                const float g = std::max(std::max(lo[d] - eye[d], eye[d] - hi[d]), 0.0f);
                gap += g * g;
            }
            // the eye's height over the cell's plane (its two diagonals span it)
            const float* p0 = c.xyz[i][j];
            const float* p1 = c.xyz[i][j + 1];
            const float* p2 = c.xyz[i + 1][j + 1];
            const float* p3 = c.xyz[i + 1][j];
            const float u[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
            const float v[3] = {p1[0] - p3[0], p1[1] - p3[1], p1[2] - p3[2]};
            const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            const float n_len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            const float h = n_len > 0.0f ? std::fabs(n[0] * (eye[0] - p0[0]) + n[1] * (eye[1] - p0[1]) +
                                                     n[2] * (eye[2] - p0[2])) /
                                               n_len
                                         : std::sqrt(gap);
            // least footprint along the view: d d a / h (h <= d)
            if (gap * pixel >= flat * h) continue;
            ter_close[i][j] = 1;
            near->i1 = std::min(near->i1, i), near->i2 = std::max(near->i2, i);
            near->j1 = std::min(near->j1, j), near->j2 = std::max(near->j2, j);
        }
    if (near->i2 < 0) return false;
    m1 = near->i1, m2 = near->i2, n1 = near->j1, n2 = near->j2;
    return true;
}

// The blended form: the near land cells once more, their colour in the
// window times twice the grain's. The pass reads the depth the land wrote.
void ter_detail_pass(const ter_call& near)
{
    const int n_land = std::min(ren.num_land_texes, REN_LAND_TEXES);
    auto land = [&](int t) { return t >= 0 && t < n_land && !ren.tex_is_water[t]; };
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, near.deR, OGL_DEPTH_WRITE_OFF);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    ter_detail_unit(0, true, 1);  // the grain as it is: the blend doubles it
    glBlendFunc(GL_DST_COLOR, GL_SRC_COLOR);
    OGL_poly_offset(1);
    glBegin(GL_TRIANGLES);
    for (int i = near.i1; i <= near.i2; i++)
        for (int j = near.j1; j <= near.j2; j++) {
            if (!ter_close[i][j]) continue;
            const int code = PLOT_planetex[i][j];
            // clang-format off
            const bool is_land = code >= TEX_BORDER_CELL ? land(BORD_planetex[i][j][0])
                                 // clang-format on
                                 : code >= TEX_CUSTOM_FIRST ? code <= TEX_CUSTOM_LAST && land(0)
                                                            : land(code);
            if (!is_land) continue;
            for (int k : CELL_TRI_ORDER) glVertex3fv(near.xyz[i + CELL_DI[k]][j + CELL_DJ[k]]);
        }
    glEnd();
    OGL_poly_offset(0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ter_detail_unit(0, false);
}

// One step of a land or water strip: vertices (i, j) and (i, j+1).
void terrain_strip_2d_3d(const ter_call& c, int i, int j, bool wet, float s_land)
{
    for (int dj = 0; dj < 2; dj++) {
        const float* p = c.xyz[i][j + dj];
        float st[2];
        if (!wet) {
            st[0] = s_land;
            st[1] = float(dj);
        } else if (c.dims == 3) {
            ret_water_st(p, st);
        } else {
            const float flat[3] = {p[0], 0.0f, p[1]};
            ret_water_st(flat, st);
        }
        ter_tex(0, st);
        if (c.overlay) ter_overlay_tex(1, p, true);
        glNormal3fv(planenrml[i][j + dj]);
        glVertex3fv(p);
    }
}

// A custom-texture cell as two triangles with its own patch coordinates.
void terrain_poly_2d_3d(const ter_call& c, int i, int j)
{
    glBegin(GL_TRIANGLES);
    for (int k : CELL_TRI_ORDER) {
        const int vi = i + CELL_DI[k], vj = j + CELL_DJ[k];
        ter_tex(0, planest[i][j][k]);
        if (c.overlay) ter_overlay_tex(1, c.xyz[vi][vj], false);
        glNormal3fv(planenrml[vi][vj]);
        glVertex3fv(c.xyz[vi][vj]);
    }
    glEnd();
}

// Overlay n of border cell (i, j): its land texture shaped by its mask, as
// two triangles inside a batch whose textures are bound.
void terrain_multi_poly_2d_3d(const ter_call& c, int i, int j, int n, bool third_unit)
{
    const int t = BORD_planetex[i][j][n];
    const float w = ren.tex_tiles[t] > 0.0f ? 1.0f / ren.tex_tiles[t] : 1.0f;
    const float st_plane[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {w, 1.0f}, {w, 0.0f}};
    const float st_alpha[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (int k : CELL_TRI_ORDER) {
        const int vi = i + CELL_DI[k], vj = j + CELL_DJ[k];
        ter_tex(0, st_plane[k]);
        ter_tex(1, st_alpha[k]);
        if (third_unit) ter_overlay_tex(2, c.xyz[vi][vj], false);
        glNormal3fv(planenrml[vi][vj]);
        glVertex3fv(c.xyz[vi][vj]);
    }
}

// The cell uses land texture k in the strip pass: its own, a border cell's
// base, or texture 0 under a custom texture.
bool ter_cell_uses(int i, int j, int k)
{
    const int code = PLOT_planetex[i][j];
    if (code == k) return true;
    if (code >= TEX_BORDER_CELL) return !ter_one[i][j] && BORD_planetex[i][j][0] == k;
    return k == 0 && code >= TEX_CUSTOM_FIRST && code <= TEX_CUSTOM_LAST;
}

// The cell belongs to this pass of the call: with the grain in its own unit,
// the near land cells are drawn apart from the rest, in passes of their own.
bool ter_in_pass(const ter_call& c, int i, int j, bool wet)
{
    if (!ter_drawn[i][j]) return false;
    const bool grained = c.detail == DETAIL_UNIT && ter_close[i][j] && !wet;
    return grained == c.near_only;
}

// Land texture k along row j: s at column i is (i + offset) * s_per_cell.
struct ter_repeat {
    int offset;
    float s_per_cell;
};

ter_repeat ter_land_repeat(int k, int j)
{
    const float tiles = ren.tex_tiles[k] > 0.0f ? ren.tex_tiles[k] : 1.0f;
    const int num_tiles = int(tiles);
    const int j_per_file = file_jmax[env.planet == 1 ? 1 : 0];
    // whole-cell shifts per row, so that a wide texture's repeats do not
    // line up in columns; small s near the viewer's column
    const int offset =
        num_tiles > 0 ? ter_seedrand(0, num_tiles, j % j_per_file) - ter_near(ren.ic_plot, num_tiles) : 0;
    return {offset, 1.0f / tiles};
}

// One land texture's runs of cells, row by row.
void ter_land_pass(ter_call& c, int k)
{
    const bool wet = ren.tex_is_water[k] != 0;
    if (c.near_only) {
        // only textures with a near cell come again
        bool any = false;
        for (int i = c.i1; i <= c.i2 && !wet && !any; i++)
            for (int j = c.j1; j <= c.j2 && !any; j++) any = ter_in_pass(c, i, j, wet) && ter_cell_uses(i, j, k);
        if (!any) return;
    }
    const int bind = wet ? water_tex() : k;
    if (!wet && ren.plot_sun_reflect) {
        // the glitter is for the water drawn before the first land
        ren.plot_sun_reflect = 0;
        ren.sha_or_lit_or_sun = 0;
        c.overlay = false;
    }
    const int units = c.overlay ? 2 : 1;
    ter_pass_state(c, wet ? 1 : 0, 0, units);
    OGL_bind(bind, 0);

    for (int j = c.j1; j <= c.j2; j++) {
        const ter_repeat rep = ter_land_repeat(k, j);
        bool open = false;
        for (int i = c.i1; i <= c.i2 + 1; i++) {
            if (!ter_drawn[i][j] && !(i > 0 && ter_drawn[i - 1][j])) continue;
            const float s = float(i + rep.offset) * rep.s_per_cell;
            if (i <= c.i2 && ter_in_pass(c, i, j, wet) && ter_cell_uses(i, j, k)) {
                if (!open) glBegin(GL_TRIANGLE_STRIP);
                open = true;
                terrain_strip_2d_3d(c, i, j, wet, s);
            } else if (open) {
                terrain_strip_2d_3d(c, i, j, wet, s);  // the run's last cell ends here
                glEnd();
                open = false;
            }
        }
    }
    ter_pass_end(c, units);
}

void ter_custom_pass(const ter_call& c)
{
    const int units = c.overlay ? 2 : 1;
    ter_pass_state(c, 0, 1, units);
    OGL_poly_offset(1);
    glDepthMask(GL_FALSE);
    for (int i = c.i1; i <= c.i2; i++)
        for (int j = c.j1; j <= c.j2; j++) {
            const int code = PLOT_planetex[i][j];
            if (!ter_in_pass(c, i, j, false) || code < TEX_CUSTOM_FIRST || code > TEX_CUSTOM_LAST) continue;
            OGL_bind(code, 0);
            terrain_poly_2d_3d(c, i, j);
        }
    glDepthMask(GL_TRUE);
    OGL_poly_offset(0);
    ter_pass_end(c, units);
}

void ter_border_pass(const ter_call& c)
{
    const bool third_unit = c.overlay && ren.num_tex_units > 2;
    const int units = third_unit ? 3 : 2;
    ter_pass_state(c, 0, 1, units);
    ter_env_modulate(1);
    if (third_unit) {
        ter_env_modulate(2);
        if (ren.shadow_final_tex != 0) OGL_bind(ren.shadow_final_tex, 2);
        if (ren.plot_lan_litemap) OGL_bind(TEX_LITE_PATCH, 2);
    }
    OGL_poly_offset(1);
    glDepthMask(GL_FALSE);
    // Overlay by overlay, so that each cell's overlays lie in their order;
    // within one, the cells that share a land texture and a mask go down in
    // one batch (the cells do not overlap): a texture bound per cell costs
    // the renderer a flush per cell.
    static char drawn[REGN_DIM_I][REGN_DIM_J];
    auto wanted = [&](int i, int j, int n) {
        if (!ter_in_pass(c, i, j, false) || ter_one[i][j] || PLOT_planetex[i][j] < TEX_BORDER_CELL) return false;
        // overlay 1 is always there; an index past the land textures marks
        // an absent one
        const int t = BORD_planetex[i][j][n];
        if (t >= BORDER_ABSENT && n > 1) return false;
        return t < REN_LAND_TEXES;
    };
    for (int n = 1; n <= 3; n++) {
        for (int i = c.i1; i <= c.i2; i++)
            for (int j = c.j1; j <= c.j2; j++) drawn[i][j] = 0;
        for (int i = c.i1; i <= c.i2; i++)
            for (int j = c.j1; j <= c.j2; j++) {
                if (drawn[i][j] || !wanted(i, j, n)) continue;
                const int t = BORD_planetex[i][j][n], mask = BORD_alphatex[i][j][n];
                OGL_bind(t, 0);
                OGL_bind(mask, 1);
                glBegin(GL_TRIANGLES);
                for (int i2 = i; i2 <= c.i2; i2++)
                    for (int j2 = (i2 == i ? j : c.j1); j2 <= c.j2; j2++) {
                        if (drawn[i2][j2] || !wanted(i2, j2, n)) continue;
                        if (BORD_planetex[i2][j2][n] != t || BORD_alphatex[i2][j2][n] != mask) continue;
                        terrain_multi_poly_2d_3d(c, i2, j2, n, third_unit);
                        drawn[i2][j2] = 1;
                    }
                glEnd();
            }
    }
    glDepthMask(GL_TRUE);
    OGL_poly_offset(0);
    ter_pass_end(c, units);
}

// ===========================================================================
// Border cells in one pass
// ===========================================================================
// With enough texture units a border cell takes its base and overlays in one
// pass instead of the base in the strips and one blended pass per overlay:
// unit 0 the base; per overlay its land texture, which mixes itself over what
// came before by the alpha of its mask on the next unit (read across units),
// the mask's own unit passing the colour on; the lit colour once after the
// last mask, and the shadow or landing-light layer last. Each blended pass
// gave base (1 - a) + overlay a, both lit, shaded and fogged alike, so the
// mix before the light is the same picture.

// A list entry, from the top: the count of overlays, the base, the three
// overlays, the cell. The key is the entry without its cell.
constexpr int ONE_CELL_BITS = 18;  // i * REGN_DIM_J + j
constexpr int ONE_OVER_BITS = 12;  // per overlay: land texture * 14 + mask
constexpr int ONE_BASE_BITS = 6;   // the base's land texture
constexpr int ONE_COUNT_BITS = 2;  // overlays 1 ... 3
constexpr int ONE_MASKS = 14;      // masks per land texture
constexpr int ONE_NO_OVER = (1 << ONE_OVER_BITS) - 1;
static_assert(REGN_DIM_I * REGN_DIM_J < (1 << ONE_CELL_BITS), "cell index fits its bits");
static_assert(REN_LAND_TEXES * ONE_MASKS < ONE_NO_OVER, "overlay code fits its bits");
static_assert(REN_LAND_TEXES <= (1 << ONE_BASE_BITS), "base fits its bits");
static_assert(ONE_COUNT_BITS + ONE_BASE_BITS + 3 * ONE_OVER_BITS + ONE_CELL_BITS <= 64, "an entry fits");

// Overlay n (1 ... 3) of a key, ONE_NO_OVER when the cell has none.
int ter_one_over(uint64_t key, int n) { return int((key >> (ONE_OVER_BITS * (3 - n))) & ONE_NO_OVER); }
int ter_one_base(uint64_t key) { return int((key >> (3 * ONE_OVER_BITS)) & ((1 << ONE_BASE_BITS) - 1)); }

// The cell's count of overlays, base and overlays as one key: false leaves
// the cell to the passes (a water or unloaded base, an overlay not loaded, a
// mask that is not one of its land texture's, no overlay at all). With
// terrain_state_cache off the count is left out of the key.
bool ter_one_key(int i, int j, uint64_t* key)
{
    const int n_land = std::min(ren.num_land_texes, REN_LAND_TEXES);
    const int t0 = BORD_planetex[i][j][0];
    if (t0 >= n_land || ren.tex_is_water[t0] || ren.tex_vram[t0] <= 0) return false;
    uint64_t k = uint64_t(t0);
    int overs = 0;
    for (int n = 1; n <= 3; n++) {
        int code = ONE_NO_OVER;
        const int t = BORD_planetex[i][j][n];
        if (t < REN_LAND_TEXES) {
            const int w = BORD_alphatex[i][j][n] - (TEX_BORDER_CELL + ONE_MASKS * t);
            if (ren.tex_vram[t] <= 0 || w < 0 || w >= ONE_MASKS) return false;
            code = ONE_MASKS * t + w;
            overs++;
        }
        k = (k << ONE_OVER_BITS) | uint64_t(code);
    }
    if (terrain_state_cache) k |= uint64_t(overs) << (ONE_BASE_BITS + 3 * ONE_OVER_BITS);
    *key = k;
    return overs > 0;
}

// The pass sends its cells' corners from arrays, a few hundred cells a
// draw, in place of a call per corner and unit (up to nine a corner). The
// corners go in the order the cells were listed, so the triangles and their
// order are those the calls made.
constexpr int ONE_CHUNK_VERTS = 6 * 256;
struct ter_one_arrays {
    float xyz[ONE_CHUNK_VERTS][3];
    float nrm[ONE_CHUNK_VERTS][3];
    float st[OGL_TEX_UNITS][ONE_CHUNK_VERTS][2];
    int n;      // corners waiting to be drawn
    int units;  // units whose coordinate array is on
};
ter_one_arrays ter_one_va;

PFNGLCLIENTACTIVETEXTUREARBPROC ter_one_client_unit()
{
    static bool looked = false;
    static PFNGLCLIENTACTIVETEXTUREARBPROC unit = nullptr;
    if (!looked) {
        looked = true;
        unit = reinterpret_cast<PFNGLCLIENTACTIVETEXTUREARBPROC>(HOST_gl_proc("glClientActiveTextureARB"));
    }
    return unit;
}

void ter_one_arrays_on()
{
    ter_one_va.n = 0;
    ter_one_va.units = 0;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, ter_one_va.xyz);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, ter_one_va.nrm);
}

// Draws the corners waiting.
void ter_one_arrays_send()
{
    if (ter_one_va.n > 0) glDrawArrays(GL_TRIANGLES, 0, ter_one_va.n);
    ter_one_va.n = 0;
}

// Coordinate arrays on units 0 ... units - 1, off on the others.
void ter_one_arrays_units(int units)
{
    const auto client_unit = ter_one_client_unit();
    for (int u = 0; u < OGL_TEX_UNITS; u++) {
        const bool was = u < ter_one_va.units, now = u < units;
        if (was == now) continue;
        client_unit(GLenum(GL_TEXTURE0_ARB + u));
        if (now) {
            glTexCoordPointer(2, GL_FLOAT, 0, ter_one_va.st[u]);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    client_unit(GL_TEXTURE0_ARB);
    ter_one_va.units = units;
}

void ter_one_arrays_off()
{
    ter_one_arrays_send();
    ter_one_arrays_units(0);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// The context and the frame let border cells go in one pass: not without
// crossbar combiners, with fewer than eight units, while the scene fades
// (the overlays' alpha would take the fade) or while the strips' second unit
// holds another layer than the overlays'.
bool ter_one_can(const ter_call& c)
{
    const bool shadow = ren.shadow_final_tex != 0, lite = ren.plot_lan_litemap != 0;
    // the glitter ends at the first land strip, which comes before any
    // cell of this pass
    const bool layer_ok = !c.overlay || ren.plot_sun_reflect || shadow != lite;
    return env_cross_avail && ren.num_tex_units >= OGL_TEX_UNITS && HL_glActiveTextureARB &&
           HL_glMultiTexCoord2fARB && ter_one_client_unit() && ren.current_alpha > 0.99f && layer_ok;
}

// Units a one-pass cell of the key takes: base, land and mask per overlay,
// the shadow or landing-light layer.
int ter_one_units(uint64_t key, bool layer)
{
    int units = 1 + (layer ? 1 : 0);
    for (int n = 1; n <= 3; n++) units += ter_one_over(key, n) != ONE_NO_OVER ? 2 : 0;
    return units;
}

// Marks the visible border cells that go in one pass and lists them, the
// near cells that take the grain after the others; the counts listed. A near
// cell whose layers leave no unit for the grain stays with the passes.
void ter_one_mark(const ter_call& c, int borders, int* far_count, int* near_count)
{
    const bool can = borders && ter_one_can(c);
    const bool layer = c.overlay && (ren.shadow_final_tex != 0 || ren.plot_lan_litemap != 0);
    int count = 0, near = 0;
    uint64_t* back = ter_one_list + REGN_DIM_I * REGN_DIM_J;
    for (int i = c.i1; i <= c.i2; i++)
        for (int j = c.j1; j <= c.j2; j++) {
            ter_one[i][j] = 0;
            uint64_t key = 0;
            if (!can || !ter_drawn[i][j] || PLOT_planetex[i][j] < TEX_BORDER_CELL || !ter_one_key(i, j, &key))
                continue;
            const bool grained = c.detail == DETAIL_UNIT && ter_close[i][j];
            if (grained && ter_one_units(key, layer) >= ren.num_tex_units) continue;
            ter_one[i][j] = 1;
            const uint64_t entry = (key << ONE_CELL_BITS) | uint64_t(i * REGN_DIM_J + j);
            if (grained)
                *--back = entry, near++;
            else
                ter_one_list[count++] = entry;
        }
    *far_count = count;
    *near_count = near;
}

// The combiners for `overs` overlays; the layer's unit after them modulates.
void ter_one_env(int overs, bool layer)
{
    ter_combine(0, GL_REPLACE, {GL_TEXTURE, GL_PREVIOUS, GL_PREVIOUS}, GL_PRIMARY_COLOR);
    for (int n = 1; n <= overs; n++) {
        const int land = 2 * n - 1, mask = 2 * n;
        ter_combine(land, GL_INTERPOLATE, {GL_TEXTURE, GL_PREVIOUS, GLenum(GL_TEXTURE0 + mask)}, GL_PREVIOUS);
        ter_combine(mask, n == overs ? GL_MODULATE : GL_REPLACE, {GL_PREVIOUS, GL_PRIMARY_COLOR, GL_PREVIOUS},
                    GL_PREVIOUS);
    }
    if (layer) ter_env_modulate(2 * overs + 1);
}

// The listed cells, sorted by their count of overlays, then by texture set
// and then nearest first, so that the combiners change at most twice and
// each set of textures is bound once (nothing blends: the order leaves the
// picture as it is); with `grained` the grain on the unit after their
// layers.
void ter_one_pass(const ter_call& c, uint64_t* list, int count, bool grained)
{
    std::sort(list, list + count);
    // within a set, nearest first: the depth test then spares the renderer
    // the textures of the pixels that a nearer cell of the set hides
    const float* eye = ren.view_xyz;
    auto gap = [&](uint64_t entry) {
        const int cell = int(entry & ((uint64_t(1) << ONE_CELL_BITS) - 1));
        const float* p = c.xyz[cell / REGN_DIM_J][cell % REGN_DIM_J];
        const float dx = p[0] - eye[0], dy = p[1] - eye[1], dz = p[2] - eye[2];
        return dx * dx + dy * dy + dz * dz;
    };
    for (int q = 0; q < count;) {
        int e = q + 1;
        while (e < count && (list[e] >> ONE_CELL_BITS) == (list[q] >> ONE_CELL_BITS)) e++;
        std::sort(list + q, list + e, [&](uint64_t a, uint64_t b) {
            const float ga = gap(a), gb = gap(b);
            return ga < gb || (ga == gb && a < b);
        });
        q = e;
    }
    const int layer_tex = !c.overlay ? 0 : ren.shadow_final_tex != 0 ? ren.shadow_final_tex
                                                                     : TEX_LITE_PATCH;
    const float st_alpha[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    uint64_t batch = ~uint64_t(0);
    int env_overs = -1, state_units = -1, used = 1, grain_unit = -1;
    int tex[4] = {0, 0, 0, 0};
    int overs = 0;
    ter_one_arrays_on();
    for (int q = 0; q < count; q++) {
        const uint64_t key = list[q] >> ONE_CELL_BITS;
        const int cell = int(list[q] & ((uint64_t(1) << ONE_CELL_BITS) - 1));
        const int i = cell / REGN_DIM_J, j = cell % REGN_DIM_J;
        if (key != batch) {
            ter_one_arrays_send();
            batch = key;
            tex[0] = ter_one_base(key);
            overs = 0;
            for (int n = 1; n <= 3; n++) {
                const int code = ter_one_over(key, n);
                if (code == ONE_NO_OVER) continue;
                overs++;
                tex[overs] = code;
            }
            const int units = 1 + 2 * overs + (layer_tex ? 1 : 0);
            used = std::max(used, units + (grained ? 1 : 0));
            if (units != state_units || !terrain_state_cache)
                set_water_land_color_state(0, 0, units + (grained ? 1 : 0), c.fog, c.deR, c.deW);
            state_units = units;
            if (overs != env_overs) {
                if (grain_unit >= 0) ter_detail_unit(grain_unit, false);
                ter_one_env(overs, layer_tex != 0);
                grain_unit = grained ? units : -1;
                if (grained) ter_detail_unit(grain_unit, true);
            }
            env_overs = overs;
            OGL_bind(tex[0], 0);
            for (int n = 1; n <= overs; n++) {
                OGL_bind(tex[n] / ONE_MASKS, 2 * n - 1);
                OGL_bind(TEX_BORDER_CELL + tex[n], 2 * n);
            }
            if (layer_tex) OGL_bind(layer_tex, 2 * overs + 1);
            ter_one_arrays_units(units);
        }
        if (ter_one_va.n + 6 > ONE_CHUNK_VERTS) ter_one_arrays_send();
        const ter_repeat rep = ter_land_repeat(tex[0], j);
        for (int k : CELL_TRI_ORDER) {
            const int vi = i + CELL_DI[k], vj = j + CELL_DJ[k];
            const int v = ter_one_va.n++;
            ter_one_va.st[0][v][0] = float(vi + rep.offset) * rep.s_per_cell;
            ter_one_va.st[0][v][1] = float(CELL_DJ[k]);
            for (int n = 1; n <= overs; n++) {
                const int t = tex[n] / ONE_MASKS;
                const float w = ren.tex_tiles[t] > 0.0f ? 1.0f / ren.tex_tiles[t] : 1.0f;
                ter_one_va.st[2 * n - 1][v][0] = CELL_DI[k] ? w : 0.0f;
                ter_one_va.st[2 * n - 1][v][1] = float(CELL_DJ[k]);
                ter_one_va.st[2 * n][v][0] = st_alpha[k][0];
                ter_one_va.st[2 * n][v][1] = st_alpha[k][1];
            }
            if (layer_tex) ter_overlay_st(c.xyz[vi][vj], false, ter_one_va.st[2 * overs + 1][v]);
            for (int d = 0; d < 3; d++) {
                ter_one_va.nrm[v][d] = planenrml[vi][vj][d];
                ter_one_va.xyz[v][d] = c.xyz[vi][vj][d];
            }
        }
    }
    ter_one_arrays_off();
    if (grain_unit >= 0) ter_detail_unit(grain_unit, false);

    // every unit back to plain modulation, and the strips' layer back on
    // the second unit for the custom cells
    for (int u = 0; u < used; u++) ter_env_modulate(u);
    HL_glActiveTextureARB(GL_TEXTURE0_ARB);
    set_water_land_color_state(0, 0, c.overlay ? 2 : 1, c.fog, c.deR, c.deW);
    if (c.overlay) OGL_bind(c.overlay_tex, 1);
}

}  // namespace

void terrain_grid_2d_3d(float (*xyz)[401][3], int dims, int all_cells, int borders)
{
    map_dimensions = dims;
    ter_env_forget();
    for (int k = 0; k < 3; k++) wat_rgb_use[k] = ren.wat_rgb[k];
    const bool world = dims == 3;
    const bool lite = world && ren.plot_lan_litemap;
    if (lite) turn_lite_on();

    ter_call c{};
    c.xyz = xyz;
    c.dims = dims;
    c.fog = world ? OGL_FOG_ON : OGL_FOG_OFF;
    c.deR = world ? OGL_DEPTH_TEST_ON : OGL_DEPTH_TEST_OFF;
    c.deW = world ? OGL_DEPTH_WRITE_ON : OGL_DEPTH_WRITE_OFF;
    // the box stays where the arrays hold its cells' far corners
    c.i1 = intlim(ren.i1_plot, 0, REGN_DIM_I - 2);
    c.i2 = intlim(ren.i2_plot, 0, REGN_DIM_I - 2);
    c.j1 = intlim(ren.j1_plot, 0, REGN_DIM_J - 2);
    c.j2 = intlim(ren.j2_plot, 0, REGN_DIM_J - 2);

    // the water pattern: one repeat per 100 m, drifting with the waves in
    // the world, following the pan on the map
    float units_per_tex = 100.0f;
    if (!world) units_per_tex *= mnw.map_pix_per_meter;
    const float wave_rad = float(atm.wave_dir) * con.degtorad;
    const float sin_w = std::sin(wave_rad), cos_w = std::cos(wave_rad);
    if (world) {
        ren.wave_osx_units = fltwrap(ren.wave_osx_units + atm.wave_speed * sin_w * mnw.prd_FM, -1000.0f, 1000.0f);
        ren.wave_osz_units = fltwrap(ren.wave_osz_units - atm.wave_speed * cos_w * mnw.prd_FM, -1000.0f, 1000.0f);
    } else {
        ren.wave_osx_units = -mnw.map_os_x * mnw.map_pix_per_meter;
        ren.wave_osz_units = mnw.map_os_z * mnw.map_pix_per_meter;
    }
    if (units_per_tex != 0.0f) {
        ren.sin_wave_psi_tpu = sin_w / units_per_tex;
        ren.cos_wave_psi_tpu = cos_w / units_per_tex;
    }

    if (all_cells) {
        for (int i = c.i1; i <= c.i2; i++)
            for (int j = c.j1; j <= c.j2; j++) ter_inrange[i][j] = 1;
    } else {
        ter_mark_visible(c);
    }
    ter_mark_drawn(c);

    c.overlay = ren.sha_or_lit_or_sun != 0;
    if (c.overlay) {
        set_water_land_color_state(0, 0, 2, c.fog, c.deR, c.deW);
        ter_env_modulate(1);
        c.overlay_tex = ren.shadow_final_tex != 0 ? ren.shadow_final_tex
                        : ren.plot_sun_reflect    ? TEX_SUN_REFLECT
                        : ren.plot_lan_litemap    ? TEX_LITE_PATCH
                                                  : 0;
        OGL_bind(c.overlay_tex, 1);
    }
    // The grain over the near land: in one more unit where the border cells
    // can go in one pass (so the combiners are there), else one blended pass
    // over those cells; none while the scene fades (what shows through the
    // faded world would take it) or on the map.
    ter_call near{};
    c.detail = DETAIL_NONE;
    if (world && ren.tex_vram[TEX_GROUND_DETAIL] > 0 && ren.current_alpha > 0.99f && ter_close_mark(c, &near))
        c.detail = ter_one_can(c) ? DETAIL_UNIT : DETAIL_PASS;
    near.detail = c.detail;
    near.near_only = true;

    int one_count = 0, one_near = 0;
    ter_one_mark(c, borders, &one_count, &one_near);

    const int n_land = std::min(ren.num_land_texes, REN_LAND_TEXES);
    for (int k = 0; k < n_land; k++)
        if (ren.tex_vram[k] > 0 || ren.tex_is_water[k]) ter_land_pass(c, k);
    if (c.detail == DETAIL_UNIT) {
        near.overlay = c.overlay;  // the glitter ends at the first land
        for (int k = 0; k < n_land; k++)
            if (ren.tex_vram[k] > 0 && !ren.tex_is_water[k]) ter_land_pass(near, k);
    }
    if (one_count > 0) ter_one_pass(c, ter_one_list, one_count, false);
    if (one_near > 0) ter_one_pass(near, ter_one_list + REGN_DIM_I * REGN_DIM_J - one_near, one_near, true);
    ter_custom_pass(c);
    if (c.detail == DETAIL_UNIT) ter_custom_pass(near);
    if (borders) ter_border_pass(c);
    if (borders && c.detail == DETAIL_UNIT) ter_border_pass(near);
    if (c.detail == DETAIL_PASS) ter_detail_pass(near);

    if (lite) turn_lite_off();
}
