// The visible engine wash: each engine of the user's aircraft leaves a ring
// of particles that drift with the wind, slow, grow and roll about the
// trail; each particle is a square across the trail, joined to the next
// newer one, drawn as a yellow-to-red wire tube fading in and out.
#include "scenery_objects/scenery_objects.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "records/rec_aircraft.h"
#include "records/rec_atm.h"
#include "scenery_objects/scenery_objects_local.h"

namespace {

constexpr float wash_two_pi = 6.2831853f;
constexpr float wash_half_pi = 1.5707963f;
// Squares of a jet or rocket off the centreline roll at this rate, rad/s,
// in opposite senses on the two sides.
constexpr float wash_jet_roll = 1.5f;

int wash_next(int i) { return i + 1 == SCN_WASH_PARTS ? 0 : i + 1; }
int wash_prev(int i) { return i == 0 ? SCN_WASH_PARTS - 1 : i - 1; }

float wash_q() { return float(hl_rand()) / float(hl_rand_max); }

// Roll rate of the squares of engine en: a propeller's swirl over its radius
// in its turning sense; else a fixed rate by the side of the centreline.
float wash_roll_rate(int en)
{
    const veh_struct& v = veh[0];
    if (en_is_prop(0, en)) {
        if (v.semilen_SEG[en] == 0.0f) return 0.0f;  // a disc of no radius swirls nothing
        const float rate = std::fabs(flt[0].POINT_side_wash[en]) / v.semilen_SEG[en];
        return v.prop_dir[en] < 0.0f ? -rate : rate;
    }
    if (!(std::fabs(v.Xarm[en]) > 0.01f)) return 0.0f;
    return v.Xarm[en] < 0.0f ? wash_jet_roll : -wash_jet_roll;
}

// The body-to-world turn by roll, pitch and heading given as sines and
// cosines.
void wash_turn(float x, float y, float z, float sphi, float cphi, float sthe, float cthe, float spsi, float cpsi,
               float* out)
{
    const float x1 = x * cphi + y * sphi;
    const float y1 = y * cphi - x * sphi;
    const float z2 = z * cthe + y1 * sthe;
    out[0] = x1 * cpsi - z2 * spsi;
    out[1] = y1 * cthe - z * sthe;
    out[2] = z2 * cpsi + x1 * spsi;
}

// One frame period of particle i of ring e; false when it is gone.
bool wash_move(int e, int i, float dt, const float* wind, float inertia)
{
    scn_struct& s = scn;
    s.cont_age[e][i] += dt;
    if (s.cont_age[e][i] > s.cont_agemax[e][i]) return false;
    float* p = s.cont_xyz[e][i];
    float* v = s.cont_vxyz[e][i];
    for (int k = 0; k < 3; k++) {
        p[k] += (v[k] + wind[k]) * dt;
        v[k] *= inertia;
    }
    s.cont_size[e][i] += s.cont_sizeinc[e][i] * (0.75f + 0.5f * wash_q()) * dt;
    float& phi = s.cont_phirad[e][i];
    phi += s.cont_rot_rate[e][i] * (0.75f + 0.5f * wash_q()) * dt;
    if (phi > wash_two_pi) phi -= wash_two_pi;
    if (phi < 0.0f) phi += wash_two_pi;
    // held above the ground under the user's aircraft
    const float size = s.cont_size[e][i];
    if (p[1] < flt[0].terrain_y_cg + size) p[1] = flt[0].terrain_y_cg + size;

    const float corner[4][2] = {{-size, -size}, {-size, size}, {size, size}, {size, -size}};
    const float sphi = std::sin(-phi), cphi = std::cos(-phi);
    bool inside = true;
    for (int c = 0; c < 4; c++) {
        float* at = s.cont_xyz_vertex[e][i][c];
        wash_turn(corner[c][0], corner[c][1], 0.0f, sphi, cphi, s.cont_sinthe[e][i], s.cont_costhe[e][i],
                  s.cont_sinpsi[e][i], s.cont_cospsi[e][i], at);
        for (int k = 0; k < 3; k++) at[k] += p[k];
        inside = inside && env.lo_x <= at[0] && at[0] <= env.hi_x && env.lo_z <= at[2] && at[2] <= env.hi_z;
    }
    return inside;
}

// The tube's lines are gathered here and drawn a run at a time: eight full
// rings are some sixty thousand line ends, and a call per end cost more than
// drawing them.
struct wash_vertex {
    float xyz[3];
    float rgba[4];
};
constexpr int WASH_RUN = 16 * 1024;  // line ends a run, whole particles (16 each)
wash_vertex wash_run[WASH_RUN];
int wash_run_n;

void wash_run_flush()
{
    util_draw_colour_array(GL_LINES, wash_run[0].xyz, wash_run[0].rgba, int(sizeof(wash_vertex)), wash_run_n);
    wash_run_n = 0;
}

void wash_run_add(const float* xyz, const float* rgba)
{
    wash_vertex& v = wash_run[wash_run_n++];
    v.xyz[0] = xyz[0], v.xyz[1] = xyz[1], v.xyz[2] = xyz[2];
    v.rgba[0] = rgba[0], v.rgba[1] = rgba[1], v.rgba[2] = rgba[2], v.rgba[3] = rgba[3];
}

}  // namespace

void spawn_vis_wash(float x, float y, float z, float vx, float vy, float vz, float size1, float sizeinc,
                    float agemax, int en)
{
    if (!(size1 >= 0.01f)) return;               // too small to see
    if (en < 0 || en >= SCN_WASH_RINGS) return;  // one ring per engine, eight at most
    scn_struct& s = scn;
    const float rot_rate = wash_roll_rate(en);
    const int i = s.cont_index[en], im1 = wash_prev(i), ip1 = wash_next(i);
    s.cont_index[en] = ip1;
    // the slot after the newest stays free: it ends the tube
    s.cont_inited[en][i] = 1;
    s.cont_inited[en][ip1] = 0;
    s.cont_age[en][i] = 0.0f;
    s.cont_agemax[en][i] = agemax;
    float* p = s.cont_xyz[en][i];
    p[0] = x, p[1] = y, p[2] = z;
    float* v = s.cont_vxyz[en][i];
    v[0] = vx, v[1] = vy, v[2] = vz;

    // the square lies across the step from its predecessor
    float psi = 0.0f, the = 0.0f;
    if (s.cont_inited[en][im1]) {
        const float* q = s.cont_xyz[en][im1];
        const float dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
        const float h = std::sqrt(dx * dx + dz * dz);
        psi = std::atan2(-dx, dz);
        // straight up or down: the limit of the slope, none on the spot
        if (h > 0.0f) the = std::atan(-dy / h);
        else the = dy > 0.0f ? -wash_half_pi : dy < 0.0f ? wash_half_pi
                                                         : 0.0f;
    }
    s.cont_sizeinc[en][i] = sizeinc * (0.75f + 0.5f * wash_q());
    s.cont_size[en][i] = size1 * (0.5f + 1.0f * wash_q());
    s.cont_phirad[en][i] = -0.1f + 0.2f * wash_q();
    s.cont_rot_rate[en][i] = rot_rate;
    s.cont_sinpsi[en][i] = std::sin(psi), s.cont_cospsi[en][i] = std::cos(psi);
    s.cont_sinthe[en][i] = std::sin(the), s.cont_costhe[en][i] = std::cos(the);
}

void plot_vis_wash()
{
    scn_struct& s = scn;
    const int rings = std::max(0, std::min(veh[0].num_engines, SCN_WASH_RINGS));
    if (!mnw.paused) {
        const float dt = mnw.prd_FM;
        const float wind[3] = {atm.wind_X_msc, atm.wind_Y_msc, atm.wind_Z_msc};
        const float inertia = 1.0f - 3.0f * dt;
        for (int e = 0; e < rings; e++)
            for (int i = 0; i < SCN_WASH_PARTS; i++)
                if (s.cont_inited[e][i] && !wash_move(e, i, dt, wind, inertia)) s.cont_inited[e][i] = 0;
    }

    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    // every square and its joins to the next newer one, as runs of lines
    for (int e = 0; e < rings; e++)
        for (int i = 0; i < SCN_WASH_PARTS; i++) {
            const int ip1 = wash_next(i);
            if (!s.cont_inited[e][i] || !s.cont_inited[e][ip1]) continue;
            const float age_rat = s.cont_age[e][i] / (s.cont_agemax[e][i] + 0.01f);
            const float alpha = age_rat < 0.04f ? 25.0f * age_rat : 1.04f - age_rat;
            float rgba[4];
            OGL_colorRGBA(1.0f, 1.0f - age_rat, 0.0f, 0.25f * alpha, 1, rgba);
            if (wash_run_n + 16 > WASH_RUN) wash_run_flush();
            const float(*c)[3] = s.cont_xyz_vertex[e][i];
            const float(*n)[3] = s.cont_xyz_vertex[e][ip1];
            for (int k = 0; k < 4; k++) {
                wash_run_add(c[k], rgba);
                wash_run_add(c[(k + 1) % 4], rgba);
            }
            for (int k = 0; k < 4; k++) {
                wash_run_add(c[k], rgba);
                wash_run_add(n[k], rgba);
            }
        }
    wash_run_flush();
}
