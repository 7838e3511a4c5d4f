// The local map's projection of the region grid and the colours of its
// terrain cells on the untextured chart kinds.
#include <cmath>

#include "platform/platform.h"
#include "screens/map/map_local.h"
#include "world/world.h"

float plotxyz[REGN_DIM_I][REGN_DIM_J][3];

namespace {

int map_planet() { return intlim(env.planet, 0, 1); }

// Elevation bands of kind 2: upper bound in feet (strict) and colour bytes.
struct map_band {
    float below_ft;
    float r, g, b;
};
constexpr map_band map_bands[] = {
    {1000.0f, 212.0f, 226.0f, 175.0f},
    {2000.0f, 188.0f, 205.0f, 154.0f},
    {3000.0f, 239.0f, 232.0f, 174.0f},
    {5000.0f, 241.0f, 222.0f, 136.0f},
    {7000.0f, 233.0f, 198.0f, 102.0f},
};
constexpr map_band map_band_top = {0.0f, 223.0f, 175.0f, 72.0f};
constexpr map_band map_band_wet = {0.0f, 170.0f, 205.0f, 220.0f};

// Palette entries of the airway charts: grey land, blue water with a darker
// blue at the shore (the greens of the interface would read as land).
constexpr int map_chart_land = 49;
constexpr int map_chart_water = 53;
constexpr int map_chart_shore = 59;

map_paint map_rgb(float r, float g, float b)
{
    map_paint p{map_paint::RGB, 0, {r, g, b}, 0.0f};
    return p;
}

map_paint map_band_paint(const map_band& b) { return map_rgb(b.r / 255.0f, b.g / 255.0f, b.b / 255.0f); }

}  // namespace

// ===========================================================================
// Projection
// ===========================================================================

map_range map_project()
{
    const int p = map_planet();
    const int imax = regn_imax[p], jmax = regn_jmax[p];
    const float ppm = mnw.map_pix_per_meter;
    const float left = mnw.win_x + mnw.map_x1_pix, right = mnw.win_x + mnw.map_x2_pix;
    const float bottom = mnw.win_y + mnw.map_y1_pix, top = mnw.win_y + mnw.map_y2_pix;
    map_range r{0, 0, imax - 1, jmax - 1, 9999.0f, -9999.0f};
    // The bounds are read again on every step: the walk stops a few columns
    // and rows past the map's right and top edges.
    for (int i = 0; i <= r.i2 + 1; i++) {
        for (int j = r.j1; j <= r.j2 + 1; j++) {
            const float* v = planexyz[i][j];
            float* o = plotxyz[i][j];
            o[0] = mnw.win_x + (mnw.map_x1_pix + (v[0] - mnw.map_os_x) * ppm);
            o[1] = mnw.win_y + (mnw.map_y1_pix - (v[2] - mnw.map_os_z) * ppm);
            o[2] = 0.0f;
            if (v[1] > r.max_elev) r.max_elev = v[1];
            if (v[1] < r.min_elev) r.min_elev = v[1];
            if (o[0] < left && r.i1 < i - 1) r.i1 = intlim(i - 1, 0, imax);
            if (o[1] < bottom && r.j1 < j - 1) r.j1 = intlim(j - 1, 0, jmax);
            if (o[0] > right && i + 2 < r.i2) r.i2 = intlim(i + 2, 0, imax);
            if (o[1] > top && j + 2 < r.j2) r.j2 = intlim(j + 2, 0, jmax);
        }
    }
    r.min_elev -= 1.0f;
    r.max_elev += 1.0f;
    return r;
}

// ===========================================================================
// Cell colours
// ===========================================================================

float map_cell_ele(int i, int j, int ip1, int jp1)
{
    double c[3];
    for (int k = 0; k < 3; k++)
        c[k] = (double(planexyz[i][j][k]) + planexyz[i][jp1][k] + planexyz[ip1][j][k] + planexyz[ip1][jp1][k]) * 0.25;
    // the sphere's centre lies at (0, -R, 0) of the local frame
    const double R = con.planet_rad;
    return float(std::sqrt(c[0] * c[0] + (R + c[1]) * (R + c[1]) + c[2] * c[2]) - R);
}

map_paint map_cell_paint(int kind, int i, int j, const map_range& r)
{
    const int p = map_planet();
    const int imax = regn_imax[p], jmax = regn_jmax[p];
    // Neighbours within the range extended by one: the range's first row and
    // column are their own lower neighbours. Corners beyond the planet's grid
    // are held at its last vertex.
    auto wet = [&](int ci, int cj) { return poly_is_wet_held(ci, cj, imax, jmax) != 0; };
    const int im1 = intlim(i - 1, r.i1, r.i2 + 1), ip1 = intlim(i + 1, r.i1, r.i2 + 1);
    const int jm1 = intlim(j - 1, r.j1, r.j2 + 1), jp1 = intlim(j + 1, r.j1, r.j2 + 1);
    const bool is_wet = wet(i, j);

    switch (kind) {
    case 0:
    case 1: {
        map_paint paint{map_paint::PALETTE, map_chart_land, {0.0f, 0.0f, 0.0f}, 0.0f};
        if (!is_wet) return paint;
        const bool open = wet(im1, jm1) && wet(i, jm1) && wet(ip1, jm1) && wet(im1, j) && wet(ip1, j) &&
                          wet(im1, jp1) && wet(i, jp1) && wet(ip1, jp1);
        paint.palette = open ? map_chart_water : map_chart_shore;
        return paint;
    }
    case 2: {
        if (is_wet) return map_band_paint(map_band_wet);
        const float ele = map_cell_ele(i, j, intlim(i + 1, 0, imax), intlim(j + 1, 0, jmax));
        for (const map_band& b : map_bands)
            if (ele < b.below_ft * con.fttomtrs) return map_band_paint(b);
        return map_band_paint(map_band_top);
    }
    case 3: return is_wet ? map_rgb(0.1f, 0.1f, 0.1f) : map_rgb(0.7f, 0.7f, 0.7f);
    default: {
        if (is_wet) return map_rgb(0.5f, 0.5f, 0.5f);
        const float ele = map_cell_ele(i, j, intlim(i + 1, 0, imax), intlim(j + 1, 0, jmax));
        map_paint paint{map_paint::SPECTRUM, 0, {0.0f, 0.0f, 0.0f}, 0.0f};
        paint.t = fltlim((ele - r.min_elev) / (r.max_elev - r.min_elev), 0.0f, 1.0f);
        return paint;
    }
    }
}
