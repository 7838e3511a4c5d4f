// The path gates over the scene: a green wire-frame of the terrain grid
// ahead, the local runways' outlines and a row of open gates rising at 1 in
// 20 up the extended centre line of every runway end near the eye.
#include "panel/glass/glass.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "records/rec_navdb.h"
#include "records/rec_region.h"
#include "records/rec_render.h"

#include <cmath>

// ---------------------------------------------------------------------------
// Gates
// ---------------------------------------------------------------------------

void hoops_gate_at(const float e[3], float h1, float d, hoops_gate* g)
{
    // Sine and cosine of h1 place the gate back along the approach: with h1 = 0 its centre lies at
    // e[2] + d, behind the runway end as seen when landing. The half-height dy grows with distance
    // but never falls below 10 m, and the half-width is twice that. At d = 1852 the centre is 92.6
    // m up and the gate is about 74 m wide and 37 m high.
    const float sp = std::sin(h1 * con.degtorad), cp = std::cos(h1 * con.degtorad);
    const float dy = fltmax2(10.0f, 0.01f * d);
    const float dx = 2.0f * dy * cp, dz = 2.0f * dy * sp;
    const float x = e[0] - d * sp, y = e[1] + 0.05f * d, z = e[2] + d * cp;
    const float a_top[3] = {x - dx, y + dy, z - dz}, a_bot[3] = {x - dx, y - dy, z - dz};
    const float b_top[3] = {x + dx, y + dy, z + dz}, b_bot[3] = {x + dx, y - dy, z + dz};
    for (int k = 0; k < 3; k++) g->a_top[k] = a_top[k], g->a_bot[k] = a_bot[k], g->b_top[k] = b_top[k],
                                g->b_bot[k] = b_bot[k];
}

// Fades from 0.5 at the runway end to nothing at 3 nm, the range where hoops_end_gates stops; d is
// in metres, so 1.5 nm gives 0.25.
float hoops_gate_alpha(float d) { return fltlim(0.5f - d * con.mtrstonm / 6.0f, 0.0f, 0.5f); }

int hoops_end_gates(const float e[3], float h1, float eye_x, float eye_z, hoops_gate g[HOOPS_GATES],
                    float d[HOOPS_GATES])
{
    const float ex = e[0] - eye_x, ez = e[2] - eye_z;
    // Only horizontal distance counts, so height above the field does not matter. The negated test
    // also turns away a NaN distance, which a plain >= would let through.
    if (!(std::sqrt(ex * ex + ez * ez) < 6.0f * con.nmtomtrs)) return 0;
    int n = 0;
    const float step = 0.2f * con.nmtomtrs, last = 3.0f * con.nmtomtrs;
    // The distances run 0.1, 0.3 ... 2.9 nm, which is 15 gates if HOOPS_GATES allows them; the
    // bound on n protects the caller's arrays. The last step falls well short of 3 nm, so rounding
    // in the running sum cannot add or drop a gate.
    for (float dist = 0.1f * con.nmtomtrs; dist <= last && n < HOOPS_GATES; dist += step) {
        // d[n] has to be stored before the next statement advances n, so that a gate and its
        // distance share an index.
        d[n] = dist;
        hoops_gate_at(e, h1, dist, &g[n++]);
    }
    return n;
}

// ---------------------------------------------------------------------------
// The wire-frame
// ---------------------------------------------------------------------------

namespace {

// Colours go straight to OpenGL; night vision keeps the green in range.
void hoops_green(float g, float a)
{
    if (ren.night_vision_on) g = fltlim(g, 0.0f, 1.0f);
    glColor4f(0.0f, g, 0.0f, a);
}

void hoops_line(const float* p, const float* q)
{
    // Adds one separate segment, so the caller must already be inside glBegin(GL_LINES).
    glVertex3fv(p);
    glVertex3fv(q);
}

bool hoops_in_window(const float* p, float x1, float z1, float x2, float z2)
{
    // The margin keeps a runway whose tested corner lies just outside the window; height is not
    // tested.
    const float m = 2000.0f;
    return p[0] >= x1 - m && p[0] <= x2 + m && p[2] >= z1 - m && p[2] <= z2 + m;
}

void hoops_grid(int i1, int j1, int i2, int j2, float g2, float g3)
{
    for (int i = i1; i < i2; i++)
        for (int j = j1; j < j2; j++) {
            // Cells up to 19 steps from the plot centre on both axes get the brighter green.
            const bool near = std::abs(i - ren.ic_plot) < 20 && std::abs(j - ren.jc_plot) < 20;
            hoops_green(near ? g2 : g3, 0.5f * ren.current_alpha);
            // Each point draws only its edges towards j + 1 and i + 1, so neighbouring cells do
            // not draw a shared edge twice. The reads reach row i2 and column j2, which must
            // therefore exist in planexyz.
            hoops_line(planexyz[i][j], planexyz[i][j + 1]);
            hoops_line(planexyz[i][j], planexyz[i + 1][j]);
        }
}

void hoops_runway(const vec_rwy_struct& rw, float x1, float z1, float x2, float z2, float g0, float g1)
{
    if (rw.num_str[0] == 'x') return;
    // geo_ind is an index into vec_rwy_geo and is checked before use; a runway without geometry is
    // left out.
    if (rw.geo_ind < 0 || rw.geo_ind >= (int)vec_rwy_geo.size()) return;
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[(size_t)rw.geo_ind].vec_rwy_pol;
    if (pol.empty()) return;
    const vec_rwy_pol_struct& lo = pol.front();
    const vec_rwy_pol_struct& hi = pol.back();
    // Two diagonally opposite corners stand for the whole runway, which is dropped only when both
    // are outside.
    if (!hoops_in_window(lo.xyz[0], x1, z1, x2, z2) && !hoops_in_window(hi.xyz[1], x1, z1, x2, z2)) return;

    hoops_green(g0, ren.current_alpha);
    // The outline joins just the first and last cross-sections with straight lines, so any
    // sections between them are ignored.
    hoops_line(hi.xyz[0], hi.xyz[1]);
    hoops_line(hi.xyz[1], lo.xyz[1]);
    hoops_line(lo.xyz[1], lo.xyz[0]);
    hoops_line(lo.xyz[0], hi.xyz[0]);

    // Direction 0 starts from the first section with psi_true, direction 1 from the last with the
    // reciprocal. The sum may pass 360, which is harmless because it only goes through sine and
    // cosine.
    for (int dir = 0; dir <= 1; dir++) {
        const vec_rwy_pol_struct& p = dir == 0 ? lo : hi;
        const float e[3] = {0.5f * (p.xyz[0][0] + p.xyz[1][0]), 0.5f * (p.xyz[0][1] + p.xyz[1][1]),
                            0.5f * (p.xyz[0][2] + p.xyz[1][2])};
        hoops_gate g[HOOPS_GATES];
        float d[HOOPS_GATES];
        const int n = hoops_end_gates(e, rw.psi_true + (dir == 0 ? 0.0f : 180.0f), ren.view_xyz[0],
                                      ren.view_xyz[2], g, d);
        for (int k = 0; k < n; k++) {
            // The colour is set again for each gate because its alpha depends on that gate's
            // distance.
            hoops_green(g1, ren.current_alpha * hoops_gate_alpha(d[k]));
            // Two posts and a bottom bar are drawn; the top stays open.
            hoops_line(g[k].a_top, g[k].a_bot);
            hoops_line(g[k].b_top, g[k].b_bot);
            hoops_line(g[k].a_bot, g[k].b_bot);
        }
    }
}

// The gates' and outlines' drawing; with_grid adds the terrain grid and, in
// the panel's forward view, keeps everything to the head-up glass.
void hoops_draw(bool with_grid)
{
    const float g0 = ren.hud_brt, g1 = 0.75f * g0, g2 = 0.5f * g0, g3 = 0.25f * g0;
    const flt_struct& f = flt[0];
    int i1, j1, i2, j2;
    float x1, z1, x2, z2;
    // The positions are clamped before the cast because converting a float outside the range of
    // int is undefined.
    HUD_view_dims(ren.ic_plot, ren.jc_plot, (int)fltlim((float)f.dob_x, -2.0e9f, 2.0e9f),
                  (int)fltlim((float)f.dob_z, -2.0e9f, 2.0e9f), &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2, f.psi,
                  10.0f * con.nmtomtrs);

    // in the panel's forward view only the glass shows it
    const bool clipped = with_grid && ren.view_type_act == 1500;
    if (clipped) {
        const int k = (ren.cockpit_lite_on && ren.view_bmp_avail[8]) ? 8 : 0;
        const veh_struct& v = veh[0];
        const float cx = v.HUD_ctr_x, cy = v.HUD_ctr_y[k] - mnw.look_up, s = ins_size;
        OGL_scissors((cx - v.HUD_del_x) * s, (cy - v.HUD_del_y) * s, 2.0f * v.HUD_del_x * s, 2.0f * v.HUD_del_y * s);
    }

    // With the depth test off, the lines also show through terrain standing in front of them.
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    // One glBegin spans the grid and all runways, so the helpers called before glEnd may only
    // issue vertices and colours, not state changes.
    glBegin(GL_LINES);
    if (with_grid) hoops_grid(i1, j1, i2, j2, g2, g3);
    // apt_lcl_max is itself a used index, hence <=, while APT_LCL_DIM bounds the table. Entries
    // that do not point into vec_apt are skipped.
    for (int k = 0; k <= apt_lcl_max && k < APT_LCL_DIM; k++) {
        const int a = apt_lcl_to_wrl[k];
        if (a < 0 || a >= (int)vec_apt.size()) continue;
        for (const vec_rwy_struct& rw : vec_apt[(size_t)a].rwy) hoops_runway(rw, x1, z1, x2, z2, g0, g1);
    }
    glEnd();

    // Must follow the same condition as the scissor set-up above, or the clip would stay on for
    // later drawing.
    if (clipped) OGL_scissors_end();
}

}  // namespace

void HUD_HOOPS_plot() { hoops_draw(true); }

void HUD_HOOPS_runways() { hoops_draw(false); }
