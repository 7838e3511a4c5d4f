// Vector layers of a tile: roads, trails, railways, power lines, taxiway
// lines and rivers, cut into the grid cells so that every piece lies in one
// cell and follows the terrain, then finished into ribbons with headings,
// normals and texture lengths. Roads get their cars, power lines towers.
#include <algorithm>
#include <cmath>

#include "world/world.h"
#include "world/tile/world_tile_local.h"

namespace {

constexpr float LIN_END = -999.0f;  // last point of a run, or a tower linking nowhere
constexpr float LIN_HALF_WIDTH[6] = {18.0f, 4.0f, 3.0f, 0.0f, 0.2f, 50.0f};
constexpr vec_lin_struct zero_lin = {};

// The previous vertex of the open chain, and the last tower placed (kept
// across lines, layers and tiles: a new line is linked from it).
float x_old1, z_old1;
int i_prev, j_prev, r_prev;

// Every cell that has held a tower since the program started: the links to
// move after a tower is dropped can only lie there, so the search skips the
// other 180000 cells. Cells emptied by a region clear stay listed, harmlessly.
char power_cell_listed[REGN_DIM_I][REGN_DIM_J];
std::vector<std::pair<int16_t, int16_t>> power_cells;

std::vector<vec_lin_struct>& lin_list(int layer, int i, int j)
{
    buc_struct& b = buc[i][j];
    switch (layer) {
    case 0: return b.vec_roads;
    case 1: return b.vec_trail;
    case 2: return b.vec_rails;
    case 3: return b.vec_power;
    case 4: return b.vec_taxis;
    default: return b.vec_river;
    }
}

float lin_ground(float x, float z, int* i, int* j)
{
    float vx, vy, vz;
    return world_imports.find_local_y(x, z, &vx, &vy, &vz, i, j, 0);
}

// Roads, trails and railways cross water on bridges 15 m up.
void lin_add(int layer, int i, int j, float x, float y, float z, int end)
{
    float state = 1.0f;
    if (poly_is_wet(i, j) && layer <= 2) {
        y += 15.0f;
        state = 2.0f;
    }
    if (end) state = LIN_END;
    vec_lin_struct p = zero_lin;
    p.data[0] = x;
    p.data[1] = y;
    p.data[2] = z;
    p.data[8] = state;
    lin_list(layer, i, j).push_back(p);
}

// ---------------------------------------------------------------------------
// Cutting a segment at the cell edges and diagonals
// ---------------------------------------------------------------------------
struct lin_seg {
    float sx, sz, nx, nz, dx, dz, m;
};

// Where the segment crosses the edge P -> Q; 0 when it does not.
int lin_cross(const lin_seg& s, const float* P, const float* Q, float* cx, float* cz)
{
    const float a1 = P[0] - s.nx, b1 = P[2] - s.nz;
    const float da = (Q[0] - s.nx) - a1, db = (Q[2] - s.nz) - b1;
    const float tt = (s.m * b1 - a1) / (da - s.m * db);
    if (!fltrange(tt, 0.0f, 1.0f)) return 0;
    const float xr = a1 + tt * da;
    const float zr = b1 + tt * db;
    // The place along the segment, measured on its longer axis: on a segment
    // running north-south x alone cannot tell a crossing beyond its ends.
    const float u = flt_abs(s.dx) >= flt_abs(s.dz) ? xr / fallout(-s.dx, -1.0f, 1.0f)
                                                   : zr / fallout(-s.dz, -1.0f, 1.0f);
    if (!fltrange(u, 0.0f, 1.0f)) return 0;
    *cx = s.nx + xr;
    *cz = s.nz + zr;
    return 1;
}

void lin_cut(const tile_read_struct* t, int layer, float x, float z, int ends)
{
    const int p = region_planet();
    lin_seg s;
    s.sx = x_old1;
    s.sz = z_old1;
    s.nx = x;
    s.nz = z;
    s.dx = x - x_old1;
    s.dz = z - z_old1;
    const float dzs = flt_abs(s.dz) > 1.0f ? s.dz : (s.dz < 0.0f ? -1.0f : 1.0f);
    s.m = s.dx / dzs;

    const int ci_lo = t->i_from, ci_hi = t->i_from + file_imax[p] - 1;
    const int cj_lo = t->j_from, cj_hi = t->j_from + file_jmax[p] - 1;
    int si = 0, sj = 0, ni = 0, nj = 0;
    const float sy = lin_ground(s.sx, s.sz, &si, &sj);
    si = intlim(si, ci_lo, ci_hi);
    sj = intlim(sj, cj_lo, cj_hi);
    lin_add(layer, si, sj, s.sx, sy, s.sz, 0);
    const float ny = lin_ground(s.nx, s.nz, &ni, &nj);
    ni = intlim(ni, ci_lo, ci_hi);
    nj = intlim(nj, cj_lo, cj_hi);
    lin_add(layer, ni, nj, s.nx, ny, s.nz, ends);

    for (int i = std::min(si, ni); i <= std::max(si, ni); i++) {
        for (int j = std::min(sj, nj); j <= std::max(sj, nj); j++) {
            const int ip = intlim(i + 1, 0, t->i_from + file_imax[p]);
            const int jp = intlim(j + 1, 0, t->j_from + file_jmax[p]);
            const float* T1 = planexyz[i][j];
            const float* T2 = planexyz[i][jp];
            const float* T3 = planexyz[ip][jp];
            const float* T4 = planexyz[ip][j];
            std::vector<vec_lin_struct>& L = lin_list(layer, i, j);
            int first = int(L.size()) - (i == si && j == sj ? 1 : 0) - (i == ni && j == nj ? 1 : 0);
            if (first < 0) first = 0;

            const float* edges[5][2] = {{T1, T2}, {T2, T3}, {T3, T4}, {T4, T1}, {T2, T4}};
            const int n_edges = layer == 4 ? 4 : 5;  // taxiway lines are not cut at the diagonal
            for (int e = 0; e < n_edges; e++) {
                float cx, cz;
                if (!lin_cross(s, edges[e][0], edges[e][1], &cx, &cz)) continue;
                int hi = i, hj = j;
                const float cy = lin_ground(cx, cz, &hi, &hj);
                lin_add(layer, i, j, cx, cy, cz, 0);
            }

            // From the start point along the segment; a run's last point last.
            auto key = [&s](const vec_lin_struct& a) {
                float k = (a.data[0] - s.sx) * (a.data[0] - s.sx) + (a.data[2] - s.sz) * (a.data[2] - s.sz);
                if (a.data[8] == LIN_END) k += 9.99998e11f;
                return k;
            };
            std::stable_sort(L.begin() + first, L.end(),
                             [&key](const vec_lin_struct& a, const vec_lin_struct& b) { return key(a) < key(b); });
            if (!L.empty() && !(i == ni && j == nj)) L.back().data[8] = LIN_END;
        }
    }
}

// ---------------------------------------------------------------------------
// Power-line towers, about 500 m apart, each linked to the next
// ---------------------------------------------------------------------------
void lin_towers(float x, float z, int ends)
{
    const float sx = x_old1, sz = z_old1;
    const float dx = x - sx, dz = z - sz;
    const float length = std::sqrt(dx * dx + dz * dz);
    int num = intround(length / 500.0f);
    if (num < 1) num = 1;
    const int last = ends ? num : num - 1;
    for (int k = 0; k <= last; k++) {
        const float f = float(k) / float(num);
        const float tx = interp(0.0f, sx, 1.0f, x, f, 0);
        const float tz = interp(0.0f, sz, 1.0f, z, f, 0);
        int i = 0, j = 0;
        const float ty = lin_ground(tx, tz, &i, &j);
        if (is_apt[i][j] == 1) continue;  // no tower on an airport: the wire spans it

        std::vector<vec_lin_struct>& L = buc[i][j].vec_power;
        const int r = int(L.size());
        if (!power_cell_listed[i][j]) {
            power_cell_listed[i][j] = 1;
            power_cells.push_back({int16_t(i), int16_t(j)});
        }
        vec_lin_struct p = zero_lin;
        p.data[0] = tx;
        p.data[1] = ty;
        p.data[2] = tz;
        p.data[8] = (ends && k == last) ? LIN_END : 1.0f;
        L.push_back(p);
        std::vector<vec_lin_struct>& P = buc[i_prev][j_prev].vec_power;
        if (r_prev >= 0 && r_prev < int(P.size())) {
            float* d = P[std::size_t(r_prev)].data;
            d[9] = float(i);
            d[10] = float(j);
            d[11] = float(r);
            d[6] = con.radtodeg * std::atan2(tx - d[0], d[2] - tz);
        }
        i_prev = i;
        j_prev = j;
        r_prev = r;
    }
}

// ---------------------------------------------------------------------------
// Finishing the lists of one cell
// ---------------------------------------------------------------------------
// Towers linking to places q + 1 .. of cell (i, j) and beyond, after the
// entry at q was removed, link one place lower.
int lin_relink(int i, int j, int q)
{
    int relinked = 0;
    const float fi = float(i), fj = float(j), fq = float(q);
    for (const auto& cell : power_cells)
        for (vec_lin_struct& e : buc[cell.first][cell.second].vec_power)
            if (e.data[9] == fi && e.data[10] == fj && e.data[11] > fq) {
                e.data[11] -= 1.0f;
                relinked++;
            }
    return relinked;
}

inline int lin_state_is(float s, float a) { return s == a ? 1 : 0; }

void lin_finish(int layer, int i, int j)
{
    std::vector<vec_lin_struct>& L = lin_list(layer, i, j);
    if (L.empty()) return;

    // 1. Near duplicates (a chain's next segment repeats the last end point).
    int rmax = int(L.size()) - 1;
    for (int r = 0; r < rmax; r++) {
        const float* a = L[std::size_t(r)].data;
        const float* b = L[std::size_t(r) + 1].data;
        if (a[8] != LIN_END && sqr(a[0] - b[0]) + sqr(a[2] - b[2]) < 2.0f) {
            L.erase(L.begin() + r);
            rmax--;
            if (layer == 3) tile_towers_relinked += lin_relink(i, j, r);
        }
    }

    // 2. The last dry point before a bridge.
    if (layer <= 2)
        for (int r = 0; r < rmax; r++)
            if (L[std::size_t(r) + 1].data[8] == 2.0f && L[std::size_t(r)].data[8] == 1.0f) L[std::size_t(r)].data[8] = 3.0f;

    // 3. Headings, mitred edges, normals and texture lengths.
    const float w = LIN_HALF_WIDTH[layer];
    std::vector<float> ox(L.size()), oz(L.size());
    for (int r = 0; r <= rmax; r++) {
        int p = intlim(r - 1, 0, rmax), n = intlim(r + 1, 0, rmax);
        if (L[std::size_t(p)].data[8] == LIN_END) p = r;
        if (L[std::size_t(r)].data[8] == LIN_END) n = r;
        float* d = L[std::size_t(r)].data;
        const float* dn = L[std::size_t(n)].data;
        const float* dp = L[std::size_t(p)].data;
        const float dist = std::sqrt(sqr(dn[0] - d[0]) + sqr(dn[2] - d[2]));
        const float len = fltlim(dist, 1.0f, 99999.9f);
        float psi_n = fltwrap(con.radtodeg * std::atan2(dn[0] - d[0], d[2] - dn[2]), 0.0f, 360.0f);
        float psi_p = fltwrap(con.radtodeg * std::atan2(d[0] - dp[0], dp[2] - d[2]), 0.0f, 360.0f);
        if (p == r) psi_p = psi_n;
        if (n == r) psi_n = psi_p;
        const float del = fltlim(fltwrap(psi_n - psi_p, -180.0f, 180.0f), -135.0f, 135.0f);
        const float psi_m = fltwrap(psi_p + del * 0.5f, 0.0f, 360.0f);
        const float mitre = std::cos(del * 0.5f * con.degtorad);
        ox[std::size_t(r)] = w * std::cos(psi_m * con.degtorad) / mitre;
        oz[std::size_t(r)] = w * std::sin(psi_m * con.degtorad) / mitre;

        float nrm[3] = {0.0f, 1.0f, 0.0f};
        if (layer <= 2 && len > 1.0f) {
            const float th = std::atan((dn[1] - d[1]) / len);
            nrm[0] = -std::sin(psi_n * con.degtorad) * std::sin(th);
            nrm[1] = std::cos(th);
            nrm[2] = std::cos(psi_n * con.degtorad) * std::sin(th);
        }
        d[3] = d[0] + ox[std::size_t(r)];
        d[4] = d[1];
        d[5] = d[2] + oz[std::size_t(r)];
        // A power line has no width, so no texture along it.
        d[7] = w > 0.0f ? dist / w * 0.25f : 0.0f;
        if (layer == 3) {
            if (len > 750.0f) d[8] = LIN_END;
        } else {
            d[6] = psi_n;
            d[9] = nrm[0];
            d[10] = nrm[1];
            d[11] = nrm[2];
        }
        if (layer == 5) d[7] = std::sqrt(sqr(d[0] - dp[0]) + sqr(d[2] - dp[2])) / w * 0.25f + dp[7];
    }

    // 4. One car per road piece, in one of four lanes.
    if (layer == 0) {
        static constexpr float lane_dir[4] = {-1.1f, -0.9f, 0.9f, 1.1f};
        for (int r = 0; r < rmax; r++) {
            const int lane = (hl_rand() * 4) / 32768;
            vec_hwy_car_struct car;
            car.s = float(hl_rand()) * 0.98f / 32767.0f + 0.01f;
            car.r = r;
            car.dir = lane_dir[lane];
            buc[i][j].vec_hwy_car.push_back(car);
        }
    }

    // 5. Left edges, and entries that cannot be drawn.
    const float* c00 = planexyz[i][j];
    const float* c01 = planexyz[i][j + 1];
    const float* c11 = planexyz[i + 1][j + 1];
    const float* c10 = planexyz[i + 1][j];
    for (int r = 0; r <= rmax; r++) {
        float* d = L[std::size_t(r)].data;
        d[0] -= ox[std::size_t(r)];
        d[2] -= oz[std::size_t(r)];
        const float mx = (d[0] + d[3]) * 0.5f, mz = (d[2] + d[5]) * 0.5f;
        const int inside = inside_cw_reg(c00[0], c00[2], c01[0], c01[2], mx, mz, 200.0f) &&
                           inside_cw_reg(c01[0], c01[2], c11[0], c11[2], mx, mz, 200.0f) &&
                           inside_cw_reg(c11[0], c11[2], c10[0], c10[2], mx, mz, 200.0f) &&
                           inside_cw_reg(c10[0], c10[2], c00[0], c00[2], mx, mz, 200.0f);
        const float st = d[8];
        const int plain = lin_state_is(st, 1.0f) || lin_state_is(st, LIN_END);
        const int known = plain || lin_state_is(st, 2.0f) || lin_state_is(st, 3.0f);
        if (!inside || (layer >= 3 && !plain) || !known) d[8] = 0.0f;
    }
}

}  // namespace

int tile_towers_relinked;

// ---------------------------------------------------------------------------
// Reading a layer: the tile's parse hands on its vertices one by one
// ---------------------------------------------------------------------------
float fallout(float x, float lo, float hi)
{
    if (x < lo || x > hi) return x;
    return x < (lo + hi) * 0.5f ? lo : hi;
}

void tile_vertex_in(void* to, int layer, float lat, float lon, bool ends_chain)
{
    tile_read_struct* t = static_cast<tile_read_struct*>(to);
    const int p = region_planet();
    const int ends = ends_chain ? 1 : 0;
    const int i = int(interp(env.lon_wes, 0.0f, env.lon_wes + float(lon_secs[p]), float(regn_imax[p]), lon, 0));
    const int j = int(interp(env.lat_sou, 0.0f, env.lat_sou + float(lat_secs[p]), float(regn_jmax[p]), lat, 0));
    // At the elevation of the node it falls on: the node's height in the
    // region frame would put it on a lower sphere, tens of metres towards
    // the region's centre near its edges.
    float xyz[3];
    {
        double nlat, nlon, ele, x, y, z;
        xdob_latlonel_with_xyz(&nlat, &nlon, &ele, planexyz[i][j][0], planexyz[i][j][1], planexyz[i][j][2]);
        xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
        xyz[0] = float(x);
        xyz[2] = float(z);
    }
    if (t->line_open) {
        if (layer == 3)
            lin_towers(xyz[0], xyz[2], ends);
        else
            lin_cut(t, layer, xyz[0], xyz[2], ends);
    }
    x_old1 = xyz[0];
    z_old1 = xyz[2];
    t->line_open = ends ? 0 : 1;
}

void tile_layer_done(void* to, int layer, int how)
{
    tile_read_struct* t = static_cast<tile_read_struct*>(to);
    if (how == TILE_LAYER_OFF) MACIBM_alert(0, "Lat lon out of range for linear segment!", "", "", "", ALERT_FATAL);
    const int p = region_planet();
    for (int i = t->i_from; i <= t->i_from + file_imax[p] - 1; i++)
        for (int j = t->j_from; j <= t->j_from + file_jmax[p] - 1; j++) lin_finish(layer, i, j);
    t->line_open = 0;
}
