// What the airports' pass adds on each runway after its surface: the surface
// under the user's aircraft and the arresting wire, blowing snow, the
// runway-number and distance boards, and the buoys of water runways.
#include "scenery_objects/scenery_objects_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "world/world.h"

#include <GL/gl.h>

#include <cmath>

// ===========================================================================
// Quad containment and the snow vertex
// ===========================================================================

char inside_cw_reg_vecs(const float* p1, const float* p2, const float* p3, const float* p4, float x, float z,
                        float d)
{
    const float* c[5] = {p1, p2, p3, p4, p1};
    for (int k = 0; k < 4; k++)
        if (!inside_cw_reg(c[k][0], c[k][2], c[k + 1][0], c[k + 1][2], x, z, d)) return 0;
    return 1;
}

void snow_vert(const float* run_xyz, int has_litemap)
{
    const float s0 = (run_xyz[0] - snow_dx) * 0.02f;
    const float t0 = (run_xyz[2] - snow_dz) * 0.02f;
    glMultiTexCoord2fARB(GL_TEXTURE0_ARB, s0 * coswindpsi + t0 * sinwindpsi, s0 * sinwindpsi - t0 * coswindpsi);
    if (has_litemap) {
        float st[2];
        scenery_objects_imports.ret_lite_st(run_xyz, st);
        glMultiTexCoord2fvARB(GL_TEXTURE1_ARB, st);
    }
    glVertex3fv(run_xyz);
}

namespace {

// ===========================================================================
// Sign and buoy models
// ===========================================================================

// The runway-number board, 3 m x 1 m x 0.2 m, its readable face at z = +0.1,
// with the two panel dividers on that face (8 ... 11).
const float xyz_rwy[12][3] = {{-1.5f, 0.0f, 0.1f}, {-1.5f, 0.0f, -0.1f}, {1.5f, 0.0f, -0.1f}, {1.5f, 0.0f, 0.1f}, {-1.5f, 1.0f, 0.1f}, {-1.5f, 1.0f, -0.1f}, {1.5f, 1.0f, -0.1f}, {1.5f, 1.0f, 0.1f}, {0.5f, 0.0f, 0.1f}, {-0.5f, 0.0f, 0.1f}, {0.5f, 1.0f, 0.1f}, {-0.5f, 1.0f, 0.1f}};
// The distance board, 1.4 m x 1.4 m x 0.2 m.
const float xyz_dis[8][3] = {{-0.7f, 0.0f, 0.1f}, {-0.7f, 0.0f, -0.1f}, {0.7f, 0.0f, -0.1f}, {0.7f, 0.0f, 0.1f}, {-0.7f, 1.4f, 0.1f}, {-0.7f, 1.4f, -0.1f}, {0.7f, 1.4f, -0.1f}, {0.7f, 1.4f, 0.1f}};
// Buoy rings: heights and radii, m.
const float buoy_y[4] = {-2.0f, 1.0f, 1.5f, 2.0f};
const float buoy_r[4] = {1.0f, 1.0f, 0.75f, 0.1f};

constexpr int TEX_SURFACES = 193, TEX_SNOW = 220, TEX_LANDING_LIGHT = 224;
constexpr float SIGN_STEP = 304.8f;  // a thousand feet between boards

// The glyph cell v (0 ... 15) of the surfaces picture on one face.
void sign_glyph_quad(const float* a, const float* b, const float* c, const float* d, int v)
{
    const float s1 = 0.5f + 0.0625f * float(v % 4), t1 = 0.125f * float(v / 4);
    OGL_3dquad_st(a, b, c, d, s1, t1, s1 + 0.0625f, t1 + 0.125f);
}

// The ends, back and top of a board, plain.
void sign_sides(const float (*m)[3])
{
    glBegin(GL_QUADS);
    OGL_3dquad_st(m[1], m[5], m[4], m[0], 0.75f, 0.0f, 1.0f, 0.25f);
    OGL_3dquad_st(m[2], m[6], m[5], m[1], 0.75f, 0.0f, 1.0f, 0.25f);
    OGL_3dquad_st(m[3], m[7], m[6], m[2], 0.75f, 0.0f, 1.0f, 0.25f);
    OGL_3dquad_st(m[4], m[5], m[6], m[7], 0.75f, 0.0f, 1.0f, 0.25f);
    glEnd();
}

// Faces lit by their own glyphs, unshaded.
void sign_lighting(bool on) { OGL_setstate(OGL_FOG_ON, 1, on ? OGL_LIT_ON : OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF); }

// The runway-number board: the number (reciprocal at end 0) in two cells
// and the side letter, turned parallel to the runway, facing away from it.
void sign_number_board(const vec_rwy_struct& r, int e, int s, float psi)
{
    int n = 10 * chr_to_int(r.num_str[0]) + chr_to_int(r.num_str[1]);
    if (e == 0) n += 18;
    n = intwrap(n, 1, 36);
    int side = 15;
    if (r.num_str[2] == 'L') side = e == 0 ? 11 : 10;
    if (r.num_str[2] == 'R') side = e == 0 ? 10 : 11;
    glRotatef(-psi + 180.0f * float(s) - 90.0f, 0.0f, 1.0f, 0.0f);
    sign_lighting(false);
    glBegin(GL_QUADS);
    sign_glyph_quad(xyz_rwy[0], xyz_rwy[4], xyz_rwy[11], xyz_rwy[9], n / 10);
    sign_glyph_quad(xyz_rwy[9], xyz_rwy[11], xyz_rwy[10], xyz_rwy[8], n % 10);
    sign_glyph_quad(xyz_rwy[8], xyz_rwy[10], xyz_rwy[7], xyz_rwy[3], side);
    glEnd();
    sign_lighting(true);
    sign_sides(xyz_rwy);
}

// Distance board k (1 ... 3 thousand feet), across the runway, facing the
// end it counts from.
void sign_distance_board(int e, int k, float psi)
{
    glRotatef(-psi + 180.0f * float(e), 0.0f, 1.0f, 0.0f);
    sign_lighting(false);
    glBegin(GL_QUADS);
    sign_glyph_quad(xyz_dis[0], xyz_dis[4], xyz_dis[7], xyz_dis[3], 11 + k);
    glEnd();
    sign_lighting(true);
    sign_sides(xyz_dis);
}

// P on another runway (not a taxiway) of the airport.
bool sign_on_other_runway(const vec_apt_struct& apt, int rwy, float x, float z)
{
    for (std::size_t o = 0; o < apt.rwy.size(); o++) {
        if (int(o) == rwy || apt.rwy[o].num_str[0] == 'x') continue;
        const std::vector<vec_rwy_pol_struct>* pol = apt_rwy_strip(apt.rwy[o]);
        if (!pol) continue;
        const float* q[4];
        apt_strip_quad(*pol, q);
        if (inside_cw_reg_vecs(q[0], q[1], q[2], q[3], x, z, 0.0f)) return true;
    }
    return false;
}

// ===========================================================================
// The runway's extras
// ===========================================================================

void rwy_snow(const vec_rwy_struct& r, const std::vector<vec_rwy_pol_struct>& pol)
{
    if (!(con.sl_T_cel < 0.0f) || !(atm.rain_set > 0.0f) || surf_is_natural(r.surf_tex)) return;
    const int lite = ren.plot_lan_litemap ? 1 : 0;
    OGL_setstate(OGL_FOG_ON, 1 + lite, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    if (lite) {
        glActiveTextureARB(GL_TEXTURE1_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        OGL_bind(TEX_LANDING_LIGHT, 1);
        glActiveTextureARB(GL_TEXTURE0_ARB);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    OGL_bind(TEX_SNOW, 0);
    // lit as the pavement under it, not by whatever was drawn last
    glNormal3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_QUAD_STRIP);
    for (const vec_rwy_pol_struct& p : pol) {
        snow_vert(p.xyz[1], lite);
        snow_vert(p.xyz[0], lite);
    }
    glEnd();
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
}

// Sixteen boards beside the runway: at each end, on each side, the number
// board at the end of the pads and distance boards every thousand feet
// after it, set back 3 m (plus a quarter width beside shoulders).
void rwy_signs(const vec_apt_struct& apt, int rwy, const std::vector<vec_rwy_pol_struct>& pol)
{
    const vec_rwy_struct& r = apt.rwy[std::size_t(rwy)];
    const float psi = r.psi_true;
    const float b0 = std::trunc(r.blast) * con.fttomtrs;
    const float b1 = (r.blast - std::trunc(r.blast)) * 10000.0f * con.fttomtrs;
    const float total = b0 + r.len + b1;
    // records from files: no length, or pads and headings no number can
    // place, stand no boards
    if (!(total > 0.0f) || !std::isfinite(total) || !std::isfinite(psi) || !std::isfinite(r.width)) return;

    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
    OGL_bind(TEX_SURFACES, 0);
    const float o = r.shoulder ? 3.0f + 0.25f * r.width : 3.0f;
    const float ox = o * std::cos(psi * con.degtorad), oz = o * std::sin(psi * con.degtorad);
    const float* q[4];
    apt_strip_quad(pol, q);
    // A, B, C, D: last side 0, last side 1, first side 1, first side 0
    const float A[2] = {q[0][0] - ox, q[0][2] - oz}, B[2] = {q[1][0] + ox, q[1][2] + oz};
    const float C[2] = {q[2][0] + ox, q[2][2] + oz}, D[2] = {q[3][0] - ox, q[3][2] - oz};
    const float y0 = pol.front().xyz[0][1];

    for (int e = 0; e < 2; e++)
        for (int s = 0; s < 2; s++)
            for (int k = 0; k < 4; k++) {
                const float f = 1.0f - (SIGN_STEP * float(k) + (e == 0 ? b1 : b0)) / total;
                // e 0 counts back from the second end, e 1 on from the first
                const float* from = e == 0 ? (s == 0 ? D : C) : (s == 0 ? A : B);
                const float* to = e == 0 ? (s == 0 ? A : B) : (s == 0 ? D : C);
                const float px = from[0] + f * (to[0] - from[0]), pz = from[1] + f * (to[1] - from[1]);
                if (sign_on_other_runway(apt, rwy, px, pz)) continue;
                float at[3];
                apt_point_at_elevation(px, y0, pz, apt.h, at);
                glPushMatrix();
                glTranslatef(at[0], at[1], at[2]);
                if (k == 0) sign_number_board(r, e, s, psi);
                else sign_distance_board(e, k, psi);
                glPopMatrix();
            }
}

}  // namespace

void rwy_occupancy(int a, int rwy)
{
    const vec_apt_struct* apt = apt_at(a);
    if (!apt || rwy < 0 || std::size_t(rwy) >= apt->rwy.size()) return;
    const vec_rwy_struct& r = apt->rwy[std::size_t(rwy)];
    const std::vector<vec_rwy_pol_struct>* pol = apt_rwy_strip(r);
    if (!pol) return;
    const flt_struct& f = flt[0];
    const float* q[4];
    apt_strip_quad(*pol, q);
    if (!inside_cw_reg_vecs(q[0], q[1], q[2], q[3], float(f.dob_x), float(f.dob_z), 0.0f)) return;
    // the runway's surface lies at the airport's elevation under the
    // aircraft, on the Earth's curve
    float at[3];
    apt_point_at_elevation(f.dob_x, f.dob_y, f.dob_z, apt->h, at);
    env.over_obs = 1;
    env.obj_y_top = at[1];
    if (!net.getting_terrain) env.surf_tex = r.surf_tex;
    env.roughness = r.roughness;
    env.rwy_wrl_over = rwy;
    // the wires stretch across runways only, and only on the second planet
    if (r.num_str[0] != 'x' && env.planet == 1 && stg.arrest_gear && f.onground_any && stg.wired == 0 &&
        flt_abs(f.beta) < 90.0f && f.V_msc > 10.0f) {
        stg.wired = 1;
        stg.trap_accel = 5.0f;
    }
}

void plot_runway_dynamic(int apt_wrl, int rwy_wrl, int rwy_geo, int* pln_drawn)
{
    const vec_apt_struct* apt = apt_at(apt_wrl);
    if (!apt || rwy_wrl < 0 || std::size_t(rwy_wrl) >= apt->rwy.size()) return;
    if (rwy_geo < 0 || std::size_t(rwy_geo) >= vec_rwy_geo.size()) return;
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(rwy_geo)].vec_rwy_pol;
    if (pol.empty()) return;
    const vec_rwy_struct& r = apt->rwy[std::size_t(rwy_wrl)];

    rwy_occupancy(apt_wrl, rwy_wrl);
    rwy_snow(r, pol);
    if (r.dis_left && apt_wrl == msc.loc_apt_wrl && !(pol[0].tex >= 164 && pol[0].tex <= 171))
        rwy_signs(*apt, rwy_wrl, pol);
    plot_parked_aircraft(apt_wrl, rwy_wrl, rwy_geo, pln_drawn);
}

void plot_waterway_dynamic(int apt_wrl, int rwy_wrl, int rwy_geo)
{
    (void)apt_wrl;
    (void)rwy_wrl;
    if (rwy_geo < 0 || std::size_t(rwy_geo) >= vec_rwy_geo.size()) return;
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(rwy_geo)].vec_rwy_pol;
    if (pol.empty()) return;
    const float* D = pol.front().xyz[0];
    const float* A = pol.back().xyz[0];
    OGL_poly_offset(0);
    for (int i = 1; i <= 10; i++) {
        const float x = interp(1.0f, D[0], 10.0f, A[0], float(i), 1);
        const float z = interp(1.0f, D[2], 10.0f, A[2], float(i), 1);
        float vx, vy, vz;
        int ci = 0, cj = 0;
        const float y = wave_h(x, find_local_y(x, z, &vx, &vy, &vz, &ci, &cj, 0), z);
        OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_OFF);
        OGL_bind(TEX_SURFACES, 0);
        glPushMatrix();
        glTranslatef(x, y, z);
        for (int j = 0; j < 3; j++) {
            const int beta = int(std::atan((buoy_r[j] - buoy_r[j + 1]) / (buoy_y[j + 1] - buoy_y[j])) * con.radtodeg);
            const float sb = lookup_sin[beta], cb = lookup_cos[beta];
            glBegin(GL_QUAD_STRIP);
            for (int a = 0; a <= 360; a += 45) {
                const bool q = (a / 45) % 2 != 0;
                const float sa = lookup_sin[a], ca = lookup_cos[a];
                glNormal3f(sa * cb, sb, -ca * cb);
                glTexCoord2f(q ? 0.5f : 0.25f, 0.5f);
                glVertex3f(buoy_r[j + 1] * sa, buoy_y[j + 1], -buoy_r[j + 1] * ca);
                glTexCoord2f(q ? 0.25f : 0.5f, 0.0f);
                glVertex3f(buoy_r[j] * sa, buoy_y[j], -buoy_r[j] * ca);
            }
            glEnd();
        }
        glPopMatrix();
    }
    OGL_poly_offset(2);
}
