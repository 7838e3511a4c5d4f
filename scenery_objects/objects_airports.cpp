// The airports' pass: the surface under the user's aircraft for the next
// frame's ground contact, and the runways, taxiways and helipads of the
// local airports drawn from their strips.
#include "scenery_objects/scenery_objects.h"

#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "render/render.h"
#include "sim/sim.h"
#include "world/world.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// ===========================================================================
// The surface under the aircraft
// ===========================================================================

// The runway's strip as a quad, clockwise seen from above: last left, last
// right, first right, first left. False without a built strip.
bool rwy_quad(const vec_rwy_struct& r, const float* q[4])
{
    if (r.geo_ind < 0 || std::size_t(r.geo_ind) >= vec_rwy_geo.size()) return false;
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(r.geo_ind)].vec_rwy_pol;
    if (pol.size() < 2) return false;
    q[0] = pol.back().xyz[0];
    q[1] = pol.back().xyz[1];
    q[2] = pol.front().xyz[1];
    q[3] = pol.front().xyz[0];
    return true;
}

bool inside_quad(const float* const q[4], float x, float z)
{
    for (int k = 0; k < 4; k++)
        if (!inside_cw_reg(q[k][0], q[k][2], q[(k + 1) % 4][0], q[(k + 1) % 4][2], x, z, 0.0f)) return false;
    return true;
}

}  // namespace

void apt_surface_under_aircraft()
{
    const flt_struct& f = flt[0];
    const float x = float(f.dob_x), z = float(f.dob_z);
    for (int lcl = 0; lcl <= apt_lcl_max && lcl < APT_LCL_DIM; lcl++) {
        const int a = apt_lcl_to_wrl[lcl];
        if (a < 0 || std::size_t(a) >= vec_apt.size()) continue;
        const vec_apt_struct& apt = vec_apt[std::size_t(a)];
        for (int rw = int(apt.rwy.size()) - 1; rw >= 0; rw--) {
            const vec_rwy_struct& r = apt.rwy[std::size_t(rw)];
            const float* q[4];
            if (!rwy_quad(r, q) || !inside_quad(q, x, z)) continue;
            // the runway's surface lies at the airport's elevation under
            // the aircraft, on the Earth's curve
            double lat, lon, ele, rx, ry, rz;
            xdob_latlonel_with_xyz(&lat, &lon, &ele, f.dob_x, f.dob_y, f.dob_z);
            xdob_xyz_with_latlonel(&rx, &ry, &rz, lat, lon, apt.h);
            env.over_obs = 1;
            env.obj_y_top = float(ry);
            if (!net.getting_terrain) env.surf_tex = r.surf_tex;
            env.roughness = r.roughness;
            env.rwy_wrl_over = rw;
        }
    }
}

namespace {

// ===========================================================================
// Runway surfaces
// ===========================================================================

constexpr int SURF_WATER = 177;
constexpr int APT_RAISED_HELIPORT = 20;

// Origin of the taxiways' world-fixed texture mapping: the first edge point
// of the nearest airport's first runway.
float taxi_dx = 0.0f, taxi_dz = 0.0f;

bool rwy_has_strip(const vec_rwy_struct& r)
{
    return r.geo_ind >= 0 && std::size_t(r.geo_ind) < vec_rwy_geo.size() &&
           !vec_rwy_geo[std::size_t(r.geo_ind)].vec_rwy_pol.empty();
}

void apt_taxi_origin()
{
    const int a = msc.loc_apt_wrl;
    if (vec_rwy_geo.empty() || a < 0 || std::size_t(a) >= vec_apt.size()) return;
    const vec_apt_struct& apt = vec_apt[std::size_t(a)];
    if (!apt.inreg || apt.rwy.empty() || !rwy_has_strip(apt.rwy[0])) return;
    const float* p = vec_rwy_geo[std::size_t(apt.rwy[0].geo_ind)].vec_rwy_pol[0].xyz[0];
    taxi_dx = p[0];
    taxi_dz = p[2];
}

bool surf_is_natural(int t) { return (t >= 164 && t <= 167) || t == 170 || t == 171; }

// True when every point of the runway's strip lies farther than `radius`
// from the eye (a radius of 0 keeps every runway).
bool rwy_in_full_fog(const vec_rwy_struct& r, float radius)
{
    if (radius <= 0.0f) return false;
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(r.geo_ind)].vec_rwy_pol;
    const float* a = pol.front().xyz[0];
    const float* b = pol.back().xyz[1];
    float ctr[3], half = 0.0f;
    for (int k = 0; k < 3; k++) {
        ctr[k] = 0.5f * (a[k] + b[k]);
        half += (b[k] - a[k]) * (b[k] - a[k]);
    }
    half = 0.5f * std::sqrt(half);
    float d = 0.0f;
    for (int k = 0; k < 3; k++) d += (ren.view_xyz[k] - ctr[k]) * (ren.view_xyz[k] - ctr[k]);
    return std::sqrt(d) - half > radius;
}

// One runway's quads, kept by texture until the runway is drawn.
struct rwy_vtx {
    float s, t;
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
            for (const rwy_vtx& v : rwy_quads[k].v) {
                glTexCoord2f(v.s, v.t);
                glVertex3fv(v.xyz);
            }
        }
        glEnd();
    }
    rwy_quad_count = 0;
}

void rwy_batch_begin() { rwy_quad_count = 0; }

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

}  // namespace

void plot_runway_static(int apt_wrl, int rwy_wrl, int rwy_geo, int real)
{
    (void)real;   // shoulders and the extra layers are not drawn
    const vec_rwy_struct& r = vec_apt[std::size_t(apt_wrl)].rwy[std::size_t(rwy_wrl)];
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(rwy_geo)].vec_rwy_pol;
    if (pol.empty()) return;
    const bool is_rwy = r.num_str[0] != 'x';
    const bool ablnd = surf_is_natural(r.surf_tex);
    const int pol_hi = int(pol.size()) - 1;
    const int pol_ctr = pol_hi / 2;

    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, ablnd ? OGL_AL_BLEND : OGL_AL_NONE, OGL_DEPTH_TEST_ON,
                 OGL_DEPTH_WRITE_OFF);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glNormal3f(0.0f, 1.0f, 0.0f);

    if (!is_rwy && !ablnd) {
        // a paved taxiway: one world-fixed repeat per 20 m
        OGL_bind(pol[0].tex, 0);
        glBegin(GL_QUAD_STRIP);
        for (const vec_rwy_pol_struct& p : pol)
            for (int side = 1; side >= 0; side--) {
                glTexCoord2f((p.xyz[side][0] - taxi_dx) * 0.05f, (p.xyz[side][2] - taxi_dz) * 0.05f);
                glVertex3fv(p.xyz[side]);
            }
        glEnd();
        return;
    }

    // one texture repeat per piece along, the width across; from the first
    // texture change past the middle on, turned through 180 degrees so that
    // the far end's markings read from that end. The strip is cut into its
    // quads and each texture's quads go down in one batch: a texture bound
    // per piece costs the renderer a flush per piece.
    float slo = 0.0f, shi = 1.0f, runw_t = 0.0f, runw_dt = 1.0f;
    int t_inuse = pol[0].tex;
    rwy_batch_begin();
    bool have_prev = false;
    rwy_vtx prev[2]{};
    auto emit = [&](const vec_rwy_pol_struct& p) {
        const rwy_vtx cur[2] = {{shi, runw_t, p.xyz[1]}, {slo, runw_t, p.xyz[0]}};
        if (have_prev) rwy_batch_quad(t_inuse, prev, cur);
        prev[0] = cur[0];
        prev[1] = cur[1];
        have_prev = true;
    };
    for (int k = 0; k <= pol_hi; k++) {
        const vec_rwy_pol_struct& p = pol[std::size_t(k)];
        runw_t += runw_dt;
        if (p.tex != t_inuse) {
            if (k > 0) emit(p);
            if (k > pol_ctr && slo < shi) {
                std::swap(slo, shi);
                runw_dt = -runw_dt;
            }
            have_prev = false;
            t_inuse = p.tex;
        }
        emit(p);
    }
    rwy_batch_draw();
}

void plot_airports()
{
    // a plug-in that takes phase 4 draws the airports itself, and the
    // runway under the aircraft goes unnoticed
    if (!AVPDoDrawingHook(4)) {
        AVPDoDrawingHook(5);
        return;
    }
    apt_surface_under_aircraft();
    apt_taxi_origin();

    // Past the fog's end a runway comes out in the fog colour over ground
    // of the same colour: those are not sent. The fog counts depth along
    // the view axis, so the radius is doubled for the corners of the view.
    const float fog_cull = scene_fog_end > 0.0f ? 2.0f * scene_fog_end : 0.0f;

    if (ren.plot_lan_litemap) turn_lite_on();
    OGL_poly_offset(2);
    for (int lcl = 0; lcl <= apt_lcl_max && lcl < APT_LCL_DIM; lcl++) {
        const int a = apt_lcl_to_wrl[lcl];
        if (a < 0 || std::size_t(a) >= vec_apt.size()) continue;
        const vec_apt_struct& apt = vec_apt[std::size_t(a)];
        if (apt.apt_type == APT_RAISED_HELIPORT) continue;
        int pln_drawn = 0;
        for (int rw = int(apt.rwy.size()) - 1; rw >= 0; rw--) {
            const vec_rwy_struct& r = apt.rwy[std::size_t(rw)];
            if (r.surf_tex == SURF_WATER || !rwy_has_strip(r) || rwy_in_full_fog(r, fog_cull)) continue;
            plot_runway_static(a, rw, r.geo_ind, 1);
            plot_parked_aircraft(a, rw, r.geo_ind, &pln_drawn);
        }
    }
    OGL_poly_offset(0);
    if (ren.plot_lan_litemap) turn_lite_off();

    // the lights rise towards the camera by a hundredth of its height
    const float light_offset = (ren.view_xyz[1] - ren.local_y_vp) * 0.01f;
    const int plot_lites = apt_lights_on() ? 1 : 0;
    for (int lcl = 0; lcl <= apt_lcl_max && lcl < APT_LCL_DIM; lcl++) {
        const int a = apt_lcl_to_wrl[lcl];
        if (a < 0 || std::size_t(a) >= vec_apt.size() || vec_apt[std::size_t(a)].apt_type == APT_RAISED_HELIPORT)
            continue;
        plot_apt_beacon_socks(a, plot_lites);
        plot_runway_lights(a, light_offset, plot_lites);
    }
    AVPDoDrawingHook(5);
}
