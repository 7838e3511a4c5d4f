// The OpenGL state cache and the colour helpers.
#include "platform/gl/gl.h"
#include "platform/gl/gl_local.h"
#include "platform/gl/gl_texqueue.h"

#include "platform/hl_consts.h"
#include "platform/hl_types.h"
#include "records/rec_render.h"


namespace {

// The texture each unit holds as far as OGL_bind knows; -1: none yet, so the
// first bind on a unit always reaches OpenGL.
int o_tex[OGL_TEX_UNITS] = {-1, -1, -1, -1, -1, -1, -1, -1};

// Breakpoints of the spectrum scale: black, red, orange, yellow, green, blue,
// violet.
constexpr float col_r[7] = {0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.8f};
// Read the three tables by column: entry 2 is (1, 0.32, 0.08). Seven entries make the six equal
// stretches of OGL_spectrum_rgb.
constexpr float col_g[7] = {0.0f, 0.0f, 0.32f, 1.0f, 1.0f, 0.0f, 0.0f};
constexpr float col_b[7] = {0.0f, 0.0f, 0.08f, 0.0f, 0.0f, 1.0f, 0.8f};

inline void active_unit(int u)
{
    if (glActiveTextureARB) glActiveTextureARB(GL_TEXTURE0_ARB + u);
}

// Night vision: all the light goes into green.
inline void night_vision(float& r, float& g, float& b)
{
    // The sum is clamped, so (0.2, 0.5, 0.1) becomes green 0.8 and white becomes full green.
    float sum = r + g + b;
    g = sum < 0.0f ? 0.0f : (sum > 1.0f ? 1.0f : sum);
    r = 0.0f;
    b = 0.0f;
}

inline void set_enabled(GLenum cap, bool on)
{
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

}  // namespace

void OGL_setstate(int fog, int tex, int lit, int al, int deR, int deW)
{
    // The switches are read back from OpenGL, not remembered, so a glEnable made elsewhere cannot
    // mislead the comparisons below.
    const bool fog_on = glIsEnabled(GL_FOG);
    // num_texes counts only while texturing is on. The query sees the active unit, so unit 0 has
    // to be active on entry.
    const int now_tex = glIsEnabled(GL_TEXTURE_2D) ? num_texes : 0;
    const bool lit_on = glIsEnabled(GL_LIGHTING);
    const bool dep_on = glIsEnabled(GL_DEPTH_TEST);
    const bool bln_on = glIsEnabled(GL_BLEND);
    const bool alp_on = glIsEnabled(GL_ALPHA_TEST);

    if (fog == 0 && !fog_on) glEnable(GL_FOG);
    if (fog != 0 && fog_on) glDisable(GL_FOG);

    const bool tex_changed = now_tex != tex;
    if (tex_changed) set_enabled(GL_TEXTURE_2D, tex >= 1);

    const bool want_lit = lit == 2;
    if (want_lit != lit_on) {
        set_enabled(GL_LIGHTING, want_lit);
        // GL_LIGHT0 is not queried; it is taken to follow GL_LIGHTING.
        set_enabled(GL_LIGHT0, want_lit);
    }

    const bool want_dep = deR == 8;
    if (want_dep != dep_on) set_enabled(GL_DEPTH_TEST, want_dep);

    glDepthMask(deW == 10 ? GL_TRUE : GL_FALSE);

    // 5 blends, 6 tests alpha, 7 does both and 4 neither; a value outside 4 to 7 leaves both
    // switches alone.
    if (al >= 4 && al <= 7) {
        const bool want_bln = al == 5 || al == 7;
        const bool want_alp = al == 6 || al == 7;
        if (want_bln != bln_on) set_enabled(GL_BLEND, want_bln);
        if (want_alp != alp_on) set_enabled(GL_ALPHA_TEST, want_alp);
    }

    if (tex_changed) {
        const int units = ren.num_tex_units;
        num_texes = tex < 0 ? 0 : (tex > units ? units : tex);
        // A change between 0 and 1 is already done by the switch above. From 3 to 1 on four units,
        // the loop enables unit 0, disables units 1 and 2 and leaves unit 3 alone.
        if (tex > 1 || now_tex > 1) {
            for (int u = 0; u < OGL_TEX_UNITS; u++) {
                if (units < u + 1) continue;
                if (tex >= u + 1) {
                    active_unit(u);
                    glEnable(GL_TEXTURE_2D);
                } else if (now_tex >= u + 1) {
                    active_unit(u);
                    glDisable(GL_TEXTURE_2D);
                }
            }
            // Later queries, and binds for unit 0, act on the active unit, so unit 0 has to be
            // selected again.
            active_unit(0);
        }
    }

    // Overwrites the current colour, even when no switch changed; callers set theirs afterwards.
    OGL_setcolorINDEX(OGL_STATE_COLOR, 1.0f);
}

void OGL_texbmp_read(int index, int count)
{
    // the read puts the drawing state back as it was; the memory of unit 0
    // as well, whose texture the upload bound
    const int held = o_tex[0];
    texdefer_load(index, count);
    o_tex[0] = held;
}

void OGL_bind(int tex, int unit)
{
    if (OGL_texbmp_deferred(tex)) OGL_texbmp_read(tex);
    // Skips the call when the unit is known to hold tex. A texture bound past this function makes
    // that knowledge stale until OGL_bind_forget. unit is not checked against OGL_TEX_UNITS.
    if (o_tex[unit] == tex) return;
    o_tex[unit] = tex;
    if (num_texes == 1 || unit == 0) {
        glBindTexture(GL_TEXTURE_2D, (GLuint)tex);
        return;
    }
    active_unit(unit);
    glBindTexture(GL_TEXTURE_2D, (GLuint)tex);
    active_unit(0);
}

void OGL_bind_forget(int unit) { o_tex[unit] = -1; }

void OGL_call_list_binding(int list)
{
    if (list <= 0) return;
    // Binds inside a display list bypass o_tex, so unit 0 is forgotten and its next OGL_bind
    // reaches OpenGL.
    glCallList((GLuint)list);
    OGL_bind_forget(0);
}

void OGL_setcolorINDEX(int index, float a)
{
    float c[3] = {col_rgb[index][0], col_rgb[index][1], col_rgb[index][2]};
    // Entries up to OGL_LIT_PALETTE_LAST dim with the manual lighting; later ones keep their
    // brightness. This comes before night vision, so the green is the sum of the dimmed parts.
    if (index <= OGL_LIT_PALETTE_LAST) {
        c[0] *= r_manual_lighting;
        c[1] *= g_manual_lighting;
        c[2] *= b_manual_lighting;
    }
    float alpha = a;
    if (!display_companion) {
        alpha = a * ren.current_alpha;
        if (ren.night_vision_on) night_vision(c[0], c[1], c[2]);
    }
    // above 0.99 the colour is opaque; its alpha is sent all the same, since
    // Mesa's glColor3 right after a glColor4 keeps that one's alpha
    glColor4f(c[0], c[1], c[2], alpha > 0.99f ? 1.0f : alpha);
}

// Works the colour out without touching OpenGL. Unlike OGL_setcolorINDEX it does not round an
// alpha above 0.99 up to 1, and a nonzero is_light skips the dimming.
void OGL_colorRGBA(float r, float g, float b, float a, int is_light, float rgba[4])
{
    if (is_light == 0) {
        r *= r_manual_lighting;
        g *= g_manual_lighting;
        b *= b_manual_lighting;
    }
    if (!display_companion) {
        if (ren.night_vision_on) night_vision(r, g, b);
        a *= ren.current_alpha;
    }
    rgba[0] = r;
    rgba[1] = g;
    rgba[2] = b;
    rgba[3] = a;
}

void OGL_setcolorRGBA(float r, float g, float b, float a, int is_light)
{
    float c[4];
    OGL_colorRGBA(r, g, b, a, is_light, c);
    glColor4fv(c);
}

void OGL_assigncolor(int index, float r, float g, float b)
{
    // Changes the table alone; a colour already sent stays until the next OGL_setcolorINDEX.
    col_rgb[index][0] = r;
    col_rgb[index][1] = g;
    col_rgb[index][2] = b;
}

void OGL_spectrum_rgb(float rat)
{
    if (!(rat > 0.0f)) rat = 0.0f;  // also catches a NaN
    if (rat > 1.0f) rat = 1.0f;
    int i;
    if (rat < 1.0f / 6.0f)
        i = 0;
    else if (rat < 1.0f / 3.0f)
        i = 1;
    else if (rat < 0.5f)
        i = 2;
    else if (rat < 2.0f / 3.0f)
        i = 3;
    else if (rat < 5.0f / 6.0f)
        i = 4;
    else
        i = 5;
    // f runs from 0 to 1 within the stretch: rat = 0.25 gives i = 1 and f = 0.5, halfway from red
    // to orange, (1, 0.16, 0.04). rat = 1 gives i = 5 and f = 1, the last entry.
    const float f = (rat - (float)i / 6.0f) * 6.0f;
    float r = (1.0f - f) * col_r[i] + f * col_r[i + 1];
    float g = (1.0f - f) * col_g[i] + f * col_g[i + 1];
    float b = (1.0f - f) * col_b[i] + f * col_b[i + 1];
    if (ren.night_vision_on) night_vision(r, g, b);
    glColor4f(r, g, b, ren.current_alpha);
}

void OGL_setspec(float spec)
{
    // Light and material both get spec and OpenGL multiplies them, so 0.5 gives a highlight of
    // 0.25.
    const GLfloat lgt_spec[4] = {spec, spec, spec, 1.0f};
    glLightfv(GL_LIGHT0, GL_SPECULAR, lgt_spec);
    glMaterialfv(GL_FRONT, GL_SPECULAR, lgt_spec);
    glMateriali(GL_FRONT, GL_SHININESS, 128);
}

void OGL_poly_offset(int amount)
{
    if (amount == 0) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The factor scales with the polygon's depth slope; a positive amount pulls it towards the
    // viewer, 2 giving -10. With units at 0, a polygon seen square on is not moved.
    glPolygonOffset((float)amount * -5.0f, 0.0f);
}
