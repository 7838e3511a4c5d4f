// A region for the local map's tests: a regular grid over the planet's
// vertices (the rest of the arrays NaN, so that a use of them shows), all
// land, normals straight up, and the map rectangle of window 16.
#pragma once

#include <cmath>
#include <limits>

#include "platform/platform.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "screens/screens.h"
#include "world/world.h"

// Vertex spacing (m): x east, z south.
inline constexpr float MAP_DX = 600.0f, MAP_DZ = 550.0f;

// The grid of `planet`: vertex (i, j) at x = (i - imax/2 - 0.5) dx,
// z = (jmax/2 + 0.5 - j) dz, so that cell (imax/2, jmax/2) is centred on the
// region's reference point; height `y` everywhere.
inline void map_fixture_grid(int planet, float y = 0.0f)
{
    CON_init_tables();
    set_planet_specs(planet);
    env.planet = planet;
    const int imax = regn_imax[planet], jmax = regn_jmax[planet];
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) {
            const bool used = i <= imax && j <= jmax;
            planexyz[i][j][0] = used ? (float(i) - float(imax / 2) - 0.5f) * MAP_DX : nan;
            planexyz[i][j][1] = used ? y : nan;
            planexyz[i][j][2] = used ? (float(jmax / 2) + 0.5f - float(j)) * MAP_DZ : nan;
            planenrml[i][j][0] = 0.0f;
            planenrml[i][j][1] = 1.0f;
            planenrml[i][j][2] = 0.0f;
            landuse[i][j] = 1;
        }
    env.lo_x = planexyz[0][0][0];
    env.hi_x = planexyz[imax][0][0];
    env.lo_z = planexyz[0][jmax][2];
    env.hi_z = planexyz[0][0][2];
}

// Window 16's map rectangle at zoom 1 with the region's south-west corner
// at its lower left.
inline void map_fixture_view(int top_win = 16)
{
    mnw.top_win = top_win;
    mnw.map_x1_pix = 15.0f;
    mnw.map_y1_pix = 15.0f;
    mnw.map_x2_pix = 905.0f;
    mnw.map_y2_pix = 701.0f;
    mnw.map_zoom = 1.0f;
    mnw.map_os_x = env.lo_x;
    mnw.map_os_z = env.hi_z;
    mnw.map_pix_per_meter = mnw.map_zoom * std::fmin((mnw.map_x2_pix - mnw.map_x1_pix) / (env.hi_x - env.lo_x),
                                                     (mnw.map_y2_pix - mnw.map_y1_pix) / (env.hi_z - env.lo_z));
}

// The map projection of world point (x, z), window units.
inline float map_px(float x) { return mnw.map_x1_pix + (x - mnw.map_os_x) * mnw.map_pix_per_meter; }
inline float map_py(float z) { return mnw.map_y1_pix - (z - mnw.map_os_z) * mnw.map_pix_per_meter; }
