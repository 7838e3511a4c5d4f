// Runway, taxiway and helipad surfaces drawn from their strips: one picture
// per band, turned through 180 degrees past the middle, shoulders, and the
// skid-mark, landing-light and cloud-shadow layers on further texture units.
#include "scenery_objects/scenery_objects_local.h"

#include "scenery_objects/scenery_objects.h"
#include "world/world.h"

#include <GL/gl.h>

#include <utility>

namespace {

// ===========================================================================
// Layers
// ===========================================================================

constexpr int TEX_SKIDS = 176, TEX_LANDING_LIGHT = 224;

// The texture units of this pass's layers, 0 for a layer that is off.
int TU_skid = 0, TU_lite = 0, TU_shad = 0;
const float zero_st[2] = {0.0f, 0.0f};

struct rwy_layer_flags {
    bool skid, lite, shad;
};

// Which layers a runway gets: skid marks on paved runways, the light pool
// while it is drawn, cloud shadows while there are any. Two units carry the
// pool before the skid marks and never the shadows; three units drop the
// shadows when all three are asked for.
rwy_layer_flags rwy_layers_wanted(bool is_rwy, bool ablnd, int real)
{
    rwy_layer_flags f{real && is_rwy && !ablnd, real && ren.plot_lan_litemap != 0, real && ren.shadow_final_tex != 0};
    if (ren.num_tex_units < 2) return {false, false, false};
    if (ren.num_tex_units == 2) {
        f.shad = false;
        if (f.lite) f.skid = false;
    }
    if (ren.num_tex_units == 3 && f.skid && f.lite && f.shad) f.shad = false;
    return f;
}

// State and textures of one pass: pavement on unit 0, then skid marks,
// light pool and shadow on the next units, each modulating.
void rwy_layers_setup(rwy_layer_flags f, bool ablnd)
{
    const int units = 1 + int(f.skid) + int(f.lite) + int(f.shad);
    OGL_setstate(OGL_FOG_ON, units, OGL_LIT_ON, ablnd ? OGL_AL_BLEND : OGL_AL_NONE, OGL_DEPTH_TEST_ON,
                 OGL_DEPTH_WRITE_OFF);
    int unit = 1;
    auto layer = [&unit](bool on, int tex) {
        if (!on) return 0;
        const int tu = GL_TEXTURE0_ARB + unit;
        glActiveTextureARB(GLenum(tu));
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        OGL_bind(tex, unit++);
        return tu;
    };
    TU_skid = layer(f.skid, TEX_SKIDS);
    TU_lite = layer(f.lite, TEX_LANDING_LIGHT);
    TU_shad = layer(f.shad, ren.shadow_final_tex);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// One vertex with the coordinates of every layer in use.
void rwy_vertex(const float* xyz, const float* pave_st, const float* skid_st)
{
    glMultiTexCoord2fvARB(GL_TEXTURE0_ARB, pave_st);
    if (TU_skid) glMultiTexCoord2fvARB(GLenum(TU_skid), skid_st);
    float st[2];
    if (TU_lite) {
        scenery_objects_imports.ret_lite_st(xyz, st);
        glMultiTexCoord2fvARB(GLenum(TU_lite), st);
    }
    if (TU_shad) {
        scenery_objects_imports.ret_shadow_st(xyz, st);
        glMultiTexCoord2fvARB(GLenum(TU_shad), st);
    }
    glVertex3fv(xyz);
}

// ===========================================================================
// Shoulders
// ===========================================================================

// A quarter of the first cross-section's width outside each edge, one
// repeat across and one per band along.
void rwy_shoulders(const std::vector<vec_rwy_pol_struct>& pol, int shoulder, rwy_layer_flags f)
{
    glNormal3f(0.0f, 1.0f, 0.0f);
    rwy_layers_setup({false, f.lite, f.shad}, false);
    float q[3];
    for (int c = 0; c < 3; c++) q[c] = (pol[0].xyz[0][c] - pol[0].xyz[1][c]) * 0.25f;
    for (int side = 0; side < 2; side++) {
        OGL_bind(side == 0 ? (shoulder == 1 ? 158 : 159) : (shoulder == 1 ? 160 : 161), 0);
        glBegin(GL_QUAD_STRIP);
        float t = 0.0f;
        for (const vec_rwy_pol_struct& p : pol) {
            const float* edge = p.xyz[side];
            float out[3];
            for (int c = 0; c < 3; c++) out[c] = side == 0 ? edge[c] + q[c] : edge[c] - q[c];
            const float st_in[2] = {side == 0 ? 0.0f : 1.0f, t}, st_out[2] = {side == 0 ? 1.0f : 0.0f, t};
            if (side == 0) {
                rwy_vertex(edge, st_in, zero_st);
                rwy_vertex(out, st_out, zero_st);
            } else {
                rwy_vertex(out, st_out, zero_st);
                rwy_vertex(edge, st_in, zero_st);
            }
            t += 1.0f;
        }
        glEnd();
    }
}

// ===========================================================================
// The strip, batched by texture
// ===========================================================================

// One runway's quads, kept by texture until the runway is drawn: a texture
// bound per band costs the renderer a flush per band.
struct rwy_vtx {
    float st[2];
    float skid_st[2];
    const float* xyz;
};
constexpr int RWY_BATCH_QUADS = 2048;
struct rwy_quad_rec {
    int tex;
    rwy_vtx v[4];
};
rwy_quad_rec rwy_quads[RWY_BATCH_QUADS];
int rwy_quad_count = 0;

void rwy_batch_draw()
{
    // each texture once, in the order the runway first uses it
    for (int first = 0; first < rwy_quad_count; first++) {
        const int tex = rwy_quads[first].tex;
        bool seen = false;
        for (int k = 0; k < first && !seen; k++) seen = rwy_quads[k].tex == tex;
        if (seen) continue;
        OGL_bind(tex, 0);
        glBegin(GL_QUADS);
        for (int k = first; k < rwy_quad_count; k++) {
            if (rwy_quads[k].tex != tex) continue;
            for (const rwy_vtx& v : rwy_quads[k].v) rwy_vertex(v.xyz, v.st, v.skid_st);
        }
        glEnd();
    }
    rwy_quad_count = 0;
}

// The quad between two pairs of a strip, wound as the strip winds it.
void rwy_batch_quad(int tex, const rwy_vtx a[2], const rwy_vtx b[2])
{
    if (rwy_quad_count == RWY_BATCH_QUADS) rwy_batch_draw();
    rwy_quad_rec& q = rwy_quads[rwy_quad_count++];
    q.tex = tex;
    q.v[0] = a[0];
    q.v[1] = a[1];
    q.v[2] = b[1];
    q.v[3] = b[0];
}

bool tex_in(int t, int lo, int hi) { return t >= lo && t <= hi; }

// The pair's two vertices: side 1 first, as the strip runs.
void rwy_pair_vtx(const rwy_pair& p, const vec_rwy_pol_struct& cs, rwy_vtx out[2])
{
    out[0] = {{p.s1, p.t}, {p.skid ? 1.0f : 0.0f, p.skid ? p.skid_t : 0.0f}, cs.xyz[1]};
    out[1] = {{p.s0, p.t}, {0.0f, p.skid ? p.skid_t : 0.0f}, cs.xyz[0]};
}

}  // namespace

// ===========================================================================
// Walking the strip
// ===========================================================================

void rwy_walk_start(rwy_walk& w, const std::vector<vec_rwy_pol_struct>& pol, bool ablnd, bool has_skid)
{
    w = rwy_walk{};
    w.pol_hi = int(pol.size()) - 1;
    w.pol_ctr = w.pol_hi / 2;
    w.t_inuse = pol.empty() ? 0 : pol[0].tex;
    w.has_skid = has_skid;
    w.slo = 0.0f, w.shi = 1.0f, w.runw_dt = 1.0f;
    w.skid_dt = 0.025f;
    if (ablnd) return;
    // the marks ramp in over about a quarter of the runway and fade out over
    // the last quarter before the far end's pads and displaced thresholds
    const int m = w.pol_hi > 1 ? w.pol_hi : 1;
    w.skid_dt = fltmax2(4.0f / float(m), 0.025f);
    w.skid_fade = std::trunc(float(w.pol_hi) - 1.0f / w.skid_dt - 2.0f);
    for (int k = w.pol_ctr; k <= w.pol_hi; k++)
        if (tex_in(pol[std::size_t(k)].tex, 50, 57)) w.skid_fade -= 1.0f;
}

int rwy_walk_step(rwy_walk& w, const std::vector<vec_rwy_pol_struct>& pol, int k, rwy_pair out[2])
{
    const int tex = pol[std::size_t(k)].tex;
    w.runw_t += w.runw_dt;
    if (w.skid_seg) {
        float step = w.skid_dt;
        if (tex_in(tex, 64, 143)) step *= 0.25f;
        else if (tex == 144 || tex == 145) step *= 0.5f;
        w.skid_t += step;
        if (w.skid_t > 1.0f) w.skid_t -= 2.0f * step;
        if (w.skid_dt > 0.0f && float(k) > w.skid_fade) w.skid_dt = -step;
    }
    int n = 0;
    if (tex != w.t_inuse) {
        if (k > 0) out[n++] = {w.t_inuse, w.shi, w.slo, w.runw_t, w.skid_seg, w.skid_t};
        if (k > w.pol_ctr && w.slo < w.shi) {
            std::swap(w.slo, w.shi);
            w.runw_dt = -w.runw_dt;
        }
        if (w.has_skid) w.skid_seg = tex_in(tex, 60, 163);
        w.t_inuse = tex;
    }
    out[n++] = {w.t_inuse, w.shi, w.slo, w.runw_t, w.skid_seg, w.skid_t};
    return n;
}

void ret_taxi_st(const float* xyz, float* st)
{
    st[0] = (xyz[0] - taxi_dx) * 0.05f;
    st[1] = (xyz[2] - taxi_dz) * 0.05f;
}

// ===========================================================================
// The surface
// ===========================================================================

void plot_runway_static(int apt_wrl, int rwy_wrl, int rwy_geo, int real)
{
    const vec_apt_struct* apt = apt_at(apt_wrl);
    if (!apt || rwy_wrl < 0 || std::size_t(rwy_wrl) >= apt->rwy.size()) return;
    if (rwy_geo < 0 || std::size_t(rwy_geo) >= vec_rwy_geo.size()) return;
    const vec_rwy_struct& r = apt->rwy[std::size_t(rwy_wrl)];
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(rwy_geo)].vec_rwy_pol;
    if (pol.empty()) return;
    const bool is_rwy = r.num_str[0] != 'x';
    const bool ablnd = surf_is_natural(r.surf_tex);
    const rwy_layer_flags f = rwy_layers_wanted(is_rwy, ablnd, real);

    if (real && r.shoulder != 0) rwy_shoulders(pol, r.shoulder, f);

    rwy_layers_setup(f, ablnd);
    glNormal3f(0.0f, 1.0f, 0.0f);
    if (!is_rwy && !ablnd) {
        // a paved taxiway: the world-fixed mapping, its first picture
        OGL_bind(pol[0].tex, 0);
        glBegin(GL_QUAD_STRIP);
        for (const vec_rwy_pol_struct& p : pol)
            for (int side = 1; side >= 0; side--) {
                float st[2];
                ret_taxi_st(p.xyz[side], st);
                rwy_vertex(p.xyz[side], st, zero_st);
            }
        glEnd();
        return;
    }

    rwy_walk w;
    rwy_walk_start(w, pol, ablnd, f.skid);
    rwy_quad_count = 0;
    bool have_prev = false;
    rwy_vtx prev[2]{};
    for (int k = 0; k <= w.pol_hi; k++) {
        rwy_pair pairs[2];
        const int n = rwy_walk_step(w, pol, k, pairs);
        for (int i = 0; i < n; i++) {
            // a second pair opens the new texture's strip
            if (i == 1) have_prev = false;
            rwy_vtx cur[2];
            rwy_pair_vtx(pairs[i], pol[std::size_t(k)], cur);
            if (have_prev) rwy_batch_quad(pairs[i].tex, prev, cur);
            prev[0] = cur[0];
            prev[1] = cur[1];
            have_prev = true;
        }
    }
    rwy_batch_draw();
}
