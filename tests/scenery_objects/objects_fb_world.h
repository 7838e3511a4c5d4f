// Feedback captures read back in world metres: an orthographic box of
// +-box metres on every axis over a 1000 x 1000 window.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "tests/platform/ogl_feedback.h"

struct fbw_vertex {
    float xyz[3];
    float rgba[4];
    float s, t;
};

struct fbw_prim {
    fb_prim::kind_t kind;
    std::vector<fbw_vertex> v;
};

template <class F>
std::vector<fbw_prim> fbw_capture(float box, F draw)
{
    glViewport(0, 0, 1000, 1000);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-box, box, -box, box, -box, box);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float k = 2.0f * box / 1000.0f;
    std::vector<fbw_prim> out;
    for (const fb_prim& p : fb_capture(draw)) {
        fbw_prim q{p.kind, {}};
        for (const fb_vertex& v : p.v)
            // depth 0 ... 1 runs from z = +box (near) to -box
            q.v.push_back({{v.x * k - box, v.y * k - box, box - 2.0f * box * v.z}, {v.r, v.g, v.b, v.a}, v.s, v.t});
        out.push_back(q);
    }
    return out;
}

inline std::vector<fbw_prim> fbw_of_kind(const std::vector<fbw_prim>& all, fb_prim::kind_t kind)
{
    std::vector<fbw_prim> out;
    for (const fbw_prim& p : all)
        if (p.kind == kind) out.push_back(p);
    return out;
}
