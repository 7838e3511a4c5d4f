// Fixture aircraft for the geometry-build tests: empty slots, straight
// unswept parts, round and hand-made bodies, and every mesh entry marked
// beforehand so that the tests see which entries a build writes.
#pragma once

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "aircraft_draw/aircraft_draw_local.h"
#include "flightmodel/flightmodel.h"

constexpr float kGeoMark = 7.25f;  // what an entry holds before the build

inline void geo_mark(veh_struct& v)
{
    float* arrays[] = {&v.a_xyz[0][0][0][0], &v.n_xyz[0][0][0][0], &v.st[0][0][0][0], &v.co_xyz[0][0][0],
                       &v.ca_xyz[0][0][0], &v.wpn_n_xyz[0][0][0][0], &v.wpn_st[0][0][0][0]};
    const size_t counts[] = {sizeof v.a_xyz, sizeof v.n_xyz, sizeof v.st, sizeof v.co_xyz,
                             sizeof v.ca_xyz, sizeof v.wpn_n_xyz, sizeof v.wpn_st};
    for (int a = 0; a < 7; a++)
        for (size_t i = 0; i < counts[a] / sizeof(float); i++) arrays[a][i] = kGeoMark;
}

// Empty slots, the tables built, mesh entries marked.
inline void geo_fixture()
{
    std::memset(static_cast<void*>(flt), 0, sizeof flt);
    std::memset(static_cast<void*>(veh), 0, sizeof veh);
    CON_init_tables();
    for (int p = 0; p < VEH_SLOTS; p++) {
        geo_mark(veh[p]);
        ad_mesh_changed(p);
    }
}

// A straight, unswept wing-type part of `els` elements, each `len` long,
// from (x, 0, z), chords croot and ctip, thickness ratio 0.12, lying flat in
// its current sweep and dihedral.
inline void geo_wing(int p, int part, int els, float len, float x, float z, float croot, float ctip, float lat)
{
    veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    v.part_eq[part] = 1;
    v.els[part] = els;
    v.element_len[part] = len;
    v.semilen_SEG[part] = len * float(els);
    v.Xarm[part] = x;
    v.Zarm[part] = z;
    v.Croot[part] = croot;
    v.Ctip[part] = ctip;
    v.lat_sign[part] = lat;
    v.afl[part].t_rat[0] = v.afl[part].t_rat[1] = 0.12f;
    f.cos_act_sweep[part] = 1.0f;
    f.cos_act_dihed[part] = 1.0f;
    f.sin_act_sweep[part] = 0.0f;
    f.sin_act_dihed[part] = 0.0f;
}

// A round body: every station a 16-gon of `radius` with its top and bottom
// doubled, the first half running down the +X side; stations evenly along
// `length` from z0.
inline void geo_round_body(float (*X)[18], float (*Y)[18], float (*Z)[18], int stations, int points,
                           float radius, float length, float z0)
{
    const float pi = 3.14159265f;
    const int half = points / 2;
    for (int s = 0; s < stations; s++)
        for (int r = 0; r < points; r++) {
            const int k = (r < half) ? r : points - 1 - r;
            const float a = float(k) * pi / float(half - 1);
            X[s][r] = (r < half ? 1.0f : -1.0f) * radius * std::sin(a);
            Y[s][r] = radius * std::cos(a);
            Z[s][r] = z0 + length * float(s) / float(stations - 1);
        }
}

inline void geo_body(int p, int part, float radius, float length)
{
    veh_struct& v = veh[p];
    v.part_eq[part] = 1;
    geo_round_body(v.body_X[part], v.body_Y[part], v.body_Z[part], ad_geo_stations(v, part),
                   ad_geo_points(part), radius, length, 0.0f);
}

// Whether every float of a span still holds the mark / none does.
inline bool geo_all(const float* a, size_t n, float value)
{
    for (size_t i = 0; i < n; i++)
        if (a[i] != value) return false;
    return true;
}
