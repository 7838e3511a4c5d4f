// The terrain and deck probe: what surface lies under a point of the region
// frame, how high, which way it faces and how it moves. The terrain is the
// region grid split into two triangles per cell along its north-west to
// south-east diagonal; the full check adds network terrain, object and
// runway tops, the two ship decks and the surface bumps.
#include "flightmodel/flightmodel_local.h"

#include "records/rec_net.h"
#include "platform/platform.h"
#include "world/world.h"

#include <cmath>

namespace {

// A point this far outside a triangle's edge still counts as inside, so
// that a point on a shared edge or diagonal is always taken by a triangle.
constexpr float PROBE_MARGIN = 1.0f;
// A walk on a sound grid ends within a few passes; this only bounds a grid
// filled with nonsense.
constexpr int PROBE_MAX_PASSES = 64;

struct probe_limits {
    int imax, jmax;  // last cell index each way
};

inline const float* node(int i, int j) { return planexyz[i][j]; }

inline int edge_has(const float* a, const float* b, float x, float z)
{
    return inside_cw_reg(a[0], a[2], b[0], b[2], x, z, PROBE_MARGIN);
}

// South-west triangle of cell (i, j): (i, j) -> (i, j+1) -> (i+1, j). In
// the window search (relax) its west edge passes at the west end of the
// grid and its south edge at the south end, so that points outside the
// region fall into a boundary triangle.
int in_sw(int i, int j, float x, float z, int relax)
{
    const float* p00 = node(i, j);
    const float* p01 = node(i, j + 1);
    const float* p10 = node(i + 1, j);
    if (!(relax && i == 0) && !edge_has(p00, p01, x, z)) return 0;
    if (!edge_has(p01, p10, x, z)) return 0;
    if (!(relax && j == 0) && !edge_has(p10, p00, x, z)) return 0;
    return 1;
}

// North-east triangle: (i, j+1) -> (i+1, j+1) -> (i+1, j); relaxed, its
// north and east edges pass at the north and east ends of the grid.
int in_ne(int i, int j, float x, float z, const probe_limits& lim, int relax)
{
    const float* p01 = node(i, j + 1);
    const float* p11 = node(i + 1, j + 1);
    const float* p10 = node(i + 1, j);
    if (!(relax && j == lim.jmax) && !edge_has(p01, p11, x, z)) return 0;
    if (!(relax && i == lim.imax) && !edge_has(p11, p10, x, z)) return 0;
    if (!edge_has(p10, p01, x, z)) return 0;
    return 1;
}

// Linear map of v from a..b onto 0..n, held within 0..n; the middle when
// the region has no extent.
int start_index(float v, float a, float b, int n)
{
    if (a == b) return n / 2;
    const float t = (v - a) / (b - a) * float(n);
    return int(fltlim(t, 0.0f, float(n)));
}

void walk(int* pi, int* pj, float x, float z, const probe_limits& lim)
{
    int i = *pi, j = *pj;
    int i1 = i, j1 = j;    // pair one pass earlier
    int i2 = -1, j2 = -1;  // two passes earlier
    for (int pass = 0; pass < PROBE_MAX_PASSES; pass++) {
        while (node(i, j)[0] <= x && i < lim.imax) i++;
        while (node(i, j)[0] >= x && i > 0) i--;
        while (node(i, j)[2] >= z && j < lim.jmax) j++;
        while (node(i, j)[2] <= z && j > 0) j--;
        if (pass >= 1 && i == i2 && j == j2) break;
        i2 = i1;
        j2 = j1;
        i1 = i;
        j1 = j;
    }
    *pi = i;
    *pj = j;
}

// Surface bumps of the full check over terrain or network terrain; x and z
// in metres serve directly as angles.
float bumps(float x, float z)
{
    auto sq = [](float u) { return u * std::fabs(u); };
    float dy = env.roughness * (0.025f * sq(std::cos(0.2f * z)) + 0.025f * sq(std::sin(0.2f * x)) +
                                0.01f * sq(std::sin(x)) + 0.01f * sq(std::cos(z)) +
                                0.005f * sq(std::sin(5.0f * x)) + 0.005f * sq(std::cos(5.0f * z)));
    const int t = env.surf_tex;
    if (t <= 49)
        dy += 0.025f * (std::cos(z) + std::sin(x) + std::sin(4.0f * x) + std::cos(4.0f * z));
    else if (t == 164 || t == 170)
        dy += 0.01f * (std::cos(z) + std::sin(x) + std::sin(4.0f * x) + std::cos(4.0f * z));
    else if (t == 165 || t == 171)
        dy += 0.02f * (std::cos(2.0f * z) + std::sin(2.0f * x) + std::sin(4.0f * x) + std::cos(4.0f * z));
    else if (t == 166)
        dy += 0.02f * (std::cos(4.0f * z) + std::sin(4.0f * x));
    else if (t == 167)
        dy += 0.005f * (std::cos(4.0f * z) + std::sin(4.0f * x));
    return dy;
}

// Deck plane of boat b (deck height h above its reference point, speed v)
// and the deck's velocity under (x, z).
void deck_plane(int b, float h, float v, float x, float z, float* vx, float* vy, float* vz)
{
    const float dtr = con.degtorad;
    const float th = env.boat_the[b] * dtr;
    const float ps = env.boat_psi[b] * dtr;
    const float ph = env.boat_phi[b] * dtr;
    const float sth = std::sin(th), cth = std::cos(th);
    const float sps = std::sin(ps), cps = std::cos(ps);
    const float sph = std::sin(ph), cph = std::cos(ph);
    env.terrain_nrm[0] = sph * cps - sth * sps;
    env.terrain_nrm[1] = cph * cth;
    env.terrain_nrm[2] = sph * sps + sth * cps;
    env.terrain_ctr[0] = env.boat_x[b] + h * env.terrain_nrm[0];
    env.terrain_ctr[1] = env.boat_y[b] + h * env.terrain_nrm[1];
    env.terrain_ctr[2] = env.boat_z[b] + h * env.terrain_nrm[2];

    const float dx = x - env.terrain_ctr[0];
    const float dz = z - env.terrain_ctr[2];
    const float d = std::sqrt(dx * dx + dz * dz);
    const float a = std::atan2(dx, -dz);
    const float r = a - ps;
    const float across = d * std::sin(r);
    const float along = -d * std::cos(r);
    const float w_the = env.boat_vthe[b] * dtr;
    const float w_psi = env.boat_vpsi[b] * dtr;
    const float w_phi = env.boat_vphi[b] * dtr;
    *vx = v * sps + w_psi * d * std::cos(a) + h * (w_phi * cps - w_the * sps);
    *vz = -v * cps + w_psi * d * std::sin(a) + h * (w_phi * sps + w_the * cps);
    *vy = -(across * w_phi + along * w_the);
}

}  // namespace

float find_local_y(float x, float z, float* vx, float* vy, float* vz, int* pi, int* pj, int fullcheck)
{
    const int planet = (env.planet == 1) ? 1 : 0;
    const probe_limits lim = {regn_imax[planet] - 1, regn_jmax[planet] - 1};
    *vx = *vy = *vz = 0.0f;

    int i, j;
    if (*pi == 0 && *pj == 0 && std::isfinite(x) && std::isfinite(z)) {
        i = start_index(x, env.lo_x, env.hi_x, regn_imax[planet]);
        j = start_index(z, env.hi_z, env.lo_z, regn_jmax[planet]);
    } else {
        i = *pi;
        j = *pj;
    }
    i = intlim(i, 0, lim.imax);
    j = intlim(j, 0, lim.jmax);

    // No triangle can take a point that is not a number: answer with the
    // hint cell's corner and keep the surface record of the last probe.
    if (!std::isfinite(x) || !std::isfinite(z)) {
        *pi = i;
        *pj = j;
        return node(i, j)[1];
    }

    int ne;  // the chosen triangle: 0 south-west, 1 north-east
    if (in_sw(i, j, x, z, 0)) {
        ne = 0;
    } else if (in_ne(i, j, x, z, lim, 0)) {
        ne = 1;
    } else {
        walk(&i, &j, x, z, lim);
        int found = 0;
        const int ilo = intmax2(i - 1, 0), ihi = (i + 1 < lim.imax) ? i + 1 : lim.imax;
        const int jlo = intmax2(j - 1, 0), jhi = (j + 1 < lim.jmax) ? j + 1 : lim.jmax;
        ne = 0;
        for (int ii = ilo; ii <= ihi && !found; ii++) {
            for (int jj = jlo; jj <= jhi && !found; jj++) {
                if (in_sw(ii, jj, x, z, 1)) {
                    found = 1;
                    ne = 0;
                } else if (in_ne(ii, jj, x, z, lim, 1)) {
                    found = 1;
                    ne = 1;
                }
                if (found) {
                    i = ii;
                    j = jj;
                }
            }
        }
    }
    *pi = i;
    *pj = j;

    const float* P0 = ne ? node(i + 1, j + 1) : node(i, j);
    const float* P1 = ne ? node(i, j + 1) : node(i + 1, j);
    const float* P2 = ne ? node(i + 1, j) : node(i, j + 1);

    if (fullcheck && net.getting_terrain) {
        // the outside program's plane stands as it was sent
    } else if (fullcheck && env.over_obs) {
        env.terrain_ctr[0] = x;
        env.terrain_ctr[1] = env.obj_y_top;
        env.terrain_ctr[2] = z;
        env.terrain_nrm[0] = 0.0f;
        env.terrain_nrm[1] = 1.0f;
        env.terrain_nrm[2] = 0.0f;
    } else if (fullcheck && (env.over_frig || env.over_carr)) {
        if (env.over_carr)
            deck_plane(0, BOAT_DECK_Y[0], SHIP_SPEED[0], x, z, vx, vy, vz);
        else
            deck_plane(1, BOAT_DECK_Y[1], SHIP_SPEED[1], x, z, vx, vy, vz);
    } else {
        const float dx1 = P1[0] - P0[0], dz1 = P1[2] - P0[2];
        const float dx2 = P2[0] - P0[0], dz2 = P2[2] - P0[2];
        const float h1 = P1[1] - P0[1], h2 = P2[1] - P0[1];
        const float D = dx2 * dz1 - dx1 * dz2;
        if (std::fabs(D) < 1.0f) return P0[1];
        env.terrain_ctr[0] = P0[0];
        env.terrain_ctr[1] = P0[1];
        env.terrain_ctr[2] = P0[2];
        const float nx = -(h2 * dz1 - h1 * dz2) / D;
        const float nz = (h2 * dx1 - h1 * dx2) / D;
        const float q = 1.0f - nx * nx - nz * nz;
        env.terrain_nrm[0] = nx;
        env.terrain_nrm[1] = (q >= 0.0f) ? std::sqrt(q) : -std::sqrt(-q);
        env.terrain_nrm[2] = nz;
    }

    float y = env.terrain_ctr[1] - (x - env.terrain_ctr[0]) * env.terrain_nrm[0] -
              (z - env.terrain_ctr[2]) * env.terrain_nrm[2];
    if (fullcheck && !env.over_obs && !env.over_frig && !env.over_carr) y += bumps(x, z);
    return y;
}

double place_above_ground(double x, double y, double z)
{
    if (!(x >= env.lo_x && x <= env.hi_x && z >= env.lo_z && z <= env.hi_z)) return y;
    float vx, vy, vz;
    int i = 0, j = 0;
    const float ground = find_local_y((float)x, (float)z, &vx, &vy, &vz, &i, &j, 1);
    return std::isfinite(ground) && !(y >= ground) ? (double)ground : y;
}
