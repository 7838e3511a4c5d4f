// Cars of the land textures (parked, and one on each point of the road
// loops), their motion round the loops, and the people and cars standing
// beyond the edges of the airports near the eye. The cars only join the
// render's car list; the ground-cover pass draws them after this.
#include "render/autogen/autogen_local.h"

#include <cmath>

#include "records/rec_render.h"
#include "records/rec_scn.h"
#include "records/rec_stg.h"
#include "world/world.h"

namespace {

// Cars are taken as driving 15 m/s over cells of 500 m.
constexpr float ag_car_speed = 15.0f;
constexpr float ag_cell_len = 500.0f;
// Airport figures stand within this many cells of the eye.
constexpr int ag_edge_cells = 4;

float ag_wrap180(float a)
{
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

float ag_wrap360(float a)
{
    while (a > 360.0f) a -= 360.0f;
    while (a < 0.0f) a += 360.0f;
    return a;
}

void ag_move_car(std::vector<ag_obj_struct>& roads, int k)
{
    ag_obj_struct& car = roads[std::size_t(k)];
    const int n = int(roads.size());
    const int s0 = car.act_road;
    if (s0 < 0 || s0 >= n) return;
    const int s1 = roads[std::size_t(s0)].nex_road;
    if (s1 < 0 || s1 >= n) return;
    const ag_obj_struct& A = roads[std::size_t(s0)];
    const ag_obj_struct& B = roads[std::size_t(s1)];

    // where the car is drawn: where the previous step left it
    const float rx = flt_seedrand(0.0f, 1.0f, k), rz = flt_seedrand(0.0f, 1.0f, k + 1);
    car.act_rat_x = A.rat_x + (car.act_ratio + car.ran_xz * (2.0f * rx - 1.0f)) * (B.rat_x - A.rat_x);
    car.act_rat_z = A.rat_z + (car.act_ratio + car.ran_xz * (2.0f * rz - 1.0f)) * (B.rat_z - A.rat_z);

    const float dx = B.rat_x - A.rat_x, dz = B.rat_z - A.rat_z;
    const float len01 = std::sqrt(dx * dx + dz * dz);
    // a segment without length is passed at once
    if (!(len01 > 0.0f)) {
        car.act_road = s1;
        car.act_ratio = 0.0f;
        return;
    }
    const float psi01 = con.radtodeg * std::atan2(dx, dz);

    // turning at up to 45 degrees a second
    const float max_turn = 45.0f * mnw.prd_FM;
    float del_psi = ag_wrap180(psi01 - car.psi);
    del_psi = del_psi < -max_turn ? -max_turn : (del_psi > max_turn ? max_turn : del_psi);
    car.psi = ag_wrap360(car.psi + del_psi);

    if (car.act_ratio <= 0.85f) {
        car.act_blink = 1;
    } else {
        const int s2 = B.nex_road;
        const ag_obj_struct& C = roads[std::size_t(s2 >= 0 && s2 < n ? s2 : s1)];
        const float psi12 = con.radtodeg * std::atan2(C.rat_x - B.rat_x, C.rat_z - B.rat_z);
        car.act_blink = ag_wrap180(psi12 - psi01) < 0.0f ? 0 : 2;
    }

    // slowing to a tenth of the speed into a segment's end and out of its start
    car.act_brake = 0;
    float vel = mnw.prd_FM * ag_car_speed / (len01 * ag_cell_len);
    if (car.act_ratio > 0.75f) {
        vel *= (car.act_ratio - 0.75f) * -3.6f + 1.0f;
        car.act_brake = 1;
    }
    if (car.act_ratio < 0.25f) vel *= (car.act_ratio - 0.25f) * 3.6f + 1.0f;
    car.act_ratio += vel;
    if (car.act_ratio > 1.0f) {
        car.act_ratio -= 1.0f;
        car.act_road = s1;
        // a segment shorter than a step is left at its end
        if (car.act_ratio > 1.0f) car.act_ratio = 1.0f;
    }
}

}  // namespace

void ag_collect_cars(int i, int j, int slot, int step)
{
    const std::vector<ag_obj_struct>& parked = ag[slot][4].obj;
    for (int k = 0; k < int(parked.size()); k += step) {
        const ag_obj_struct& e = parked[std::size_t(k)];
        float x, z, r1;
        if (!ag_place(i, j, k, e, &x, &z, &r1)) continue;
        vec_car_add(vec_car_type(i + j + k), x, hs_h(i, j, x, z), z, e.psi, 0, 0, 0);
    }
    const std::vector<ag_obj_struct>& roads = ag[slot][5].obj;
    const float* c00 = planexyz[i][j];
    const float* c11 = planexyz[i + 1][j + 1];
    for (int k = 0; k < int(roads.size()); k += step) {
        const ag_obj_struct& e = roads[std::size_t(k)];
        const float x = c00[0] + e.act_rat_x * (c11[0] - c00[0]);
        const float z = c00[2] + e.act_rat_z * (c11[2] - c00[2]);
        vec_car_add(vec_car_type(i + j + k), x, hs_h(i, j, x, z), z, e.psi, 1, e.act_brake, e.act_blink);
    }
}

void ag_move_road_cars()
{
    for (auto& tex : ag) {
        std::vector<ag_obj_struct>& roads = tex[5].obj;
        for (int k = 0; k < int(roads.size()); k++) ag_move_car(roads, k);
    }
}

void ag_airport_edges()
{
    if (!stg.drawobjects || env.planet != 0) return;
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    const ag_window w = ag_window_around(ag_edge_cells);

    // per side: the neighbour across it, the edge's ends P and Q (node
    // offsets from (i, j)), where the figures stand beyond it (m) and
    // their heading, towards the airport
    struct edge {
        int ni, nj, pi, pj, qi, qj;
        float osx, osz, psi;
    };
    static const edge edges[4] = {{0, 1, 0, 1, 1, 1, 0.0f, -5.0f, 180.0f},
                                  {1, 0, 1, 1, 1, 0, 5.0f, 0.0f, 270.0f},
                                  {0, -1, 1, 0, 0, 0, 0.0f, 5.0f, 0.0f},
                                  {-1, 0, 0, 0, 0, 1, -5.0f, 0.0f, 90.0f}};
    // the figures of all the edges in one draw
    OGL_people_begin();
    for (int i = w.i1; i <= w.i2; i++)
        for (int j = w.j1; j <= w.j2; j++) {
            if (!ter_inrange[i][j] || !is_apt[i][j]) continue;
            const int lu[4] = {landuse[i][j], landuse[i][j + 1], landuse[i + 1][j + 1], landuse[i + 1][j]};
            bool excluded = false;
            for (int c : lu) excluded = excluded || c == 14 || c == 15;
            if (excluded) continue;
            for (const edge& e : edges) {
                const int ni = i + e.ni, nj = j + e.nj;
                // a neighbour off the grid's cells has no edge to stand at
                if (ni < 0 || nj < 0 || ni > REGN_DIM_I - 2 || nj > REGN_DIM_J - 2) continue;
                if (is_apt[ni][nj]) continue;
                const int s = j * REGN_DIM_I + i;
                const float rat = flt_seedrand(0.0f, 1.0f, s);
                const float* P = planexyz[i + e.pi][j + e.pj];
                const float* Q = planexyz[i + e.qi][j + e.qj];
                const float x = P[0] + rat * (Q[0] - P[0]);
                const float y = P[1] + rat * (Q[1] - P[1]);
                const float z = P[2] + rat * (Q[2] - P[2]);
                vec_car_add(vec_car_type(s), x + e.osx, y, z + e.osz, e.psi, 0, 0, 1);
                OGL_person(x + 0.2f * e.osx, y, z + 0.2f * e.osz, e.psi, 0.0f);
            }
        }
    OGL_people_end();
}
