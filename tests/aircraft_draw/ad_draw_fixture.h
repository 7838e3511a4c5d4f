// Drawing tests of aircraft parts: a real context in feedback mode, an
// orthographic box that maps body-frame metres to window units one to one
// in every axis (so feedback vertices read back as metres), and meshes made
// by the geometry build or set by hand.
#pragma once

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "aircraft_draw/aircraft_draw.h"
#include "records/rec_plg.h"
#include "tests/aircraft_draw/ad_geo_fixture.h"
#include "tests/platform/ogl_feedback.h"

// Half size of the box in metres; the window is 1000 x 1000 units.
constexpr float kDrawBox = 10.0f;

struct draw_pt {
    float x, y, z, s, t;
};

// Clean records, a context, and a box of +-kDrawBox metres on every axis;
// no culling, clockwise front faces, one texture unit.
inline bool draw_fixture()
{
    geo_fixture();
    plg.disable_draw_cockpit_object = plg.disable_twosided_fuselage = 0;
    if (!ogl_2d_setup(1000, 1000)) return false;
    glViewport(0, 0, 1000, 1000);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kDrawBox, kDrawBox, -kDrawBox, kDrawBox, -kDrawBox, kDrawBox);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_ON);
    ren.view_is_external = 1;
    ren.view_type_act = 1518;
    return true;
}

// A feedback vertex back in metres.
inline draw_pt draw_metres(const fb_vertex& v)
{
    const float k = 2.0f * kDrawBox / 1000.0f;
    // depth 0 ... 1 runs from z = +box (near) to -box
    return {v.x * k - kDrawBox, v.y * k - kDrawBox, kDrawBox - 2.0f * kDrawBox * v.z, v.s, v.t};
}

inline std::vector<draw_pt> draw_points(const std::vector<fb_prim>& prims)
{
    std::vector<draw_pt> out;
    for (const fb_prim& p : prims)
        if (p.kind == fb_prim::POLYGON)
            for (const fb_vertex& v : p.v) out.push_back(draw_metres(v));
    return out;
}

inline int draw_polys(const std::vector<fb_prim>& prims)
{
    int n = 0;
    for (const fb_prim& p : prims) n += p.kind == fb_prim::POLYGON ? 1 : 0;
    return n;
}

// Some drawn vertex lies within tol metres of xyz.
inline bool draw_has(const std::vector<draw_pt>& pts, const float* xyz, float tol = 2e-3f)
{
    for (const draw_pt& p : pts)
        if (std::fabs(p.x - xyz[0]) <= tol && std::fabs(p.y - xyz[1]) <= tol && std::fabs(p.z - xyz[2]) <= tol)
            return true;
    return false;
}

// The same primitives with the same vertices, bit for bit (position, colour
// and coordinates).
inline bool draw_same(const std::vector<fb_prim>& a, const std::vector<fb_prim>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++) {
        if (a[i].kind != b[i].kind || a[i].v.size() != b[i].v.size()) return false;
        for (size_t k = 0; k < a[i].v.size(); k++)
            if (std::memcmp(&a[i].v[k], &b[i].v[k], sizeof(fb_vertex)) != 0) return false;
    }
    return true;
}

// Part `part` of aircraft p captured.
inline std::vector<fb_prim> draw_part(int p, int part)
{
    return fb_capture([&] { plot_plane_part(p, part); });
}

// A smooth, unclosed, non-degenerate grid for part `part` made by hand:
// station s at x = s, point r around a small ellipse; coordinates run over
// the paint.
inline void draw_hand_grid(int p, int part, int stations, int points)
{
    veh_struct& v = veh[p];
    for (int s = 0; s < stations; s++)
        for (int r = 0; r < points; r++) {
            const float a = 6.2831853f * float(r) / float(points);
            v.a_xyz[part][s][r][0] = 0.5f * float(s);
            v.a_xyz[part][s][r][1] = 0.2f * std::sin(a);
            v.a_xyz[part][s][r][2] = 0.6f * std::cos(a);
            v.n_xyz[part][s][r][0] = 0.0f;
            v.n_xyz[part][s][r][1] = std::sin(a);
            v.n_xyz[part][s][r][2] = std::cos(a);
            v.st[part][s][r][0] = float(r) / float(points);
            v.st[part][s][r][1] = float(s) / float(stations);
        }
    ad_mesh_changed(p);
}
