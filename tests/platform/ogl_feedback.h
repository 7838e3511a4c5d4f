// Capturing what a drawing routine sends to OpenGL, through feedback mode:
// every primitive that survives clipping and culling comes back with its
// window coordinates, colour and texture coordinate.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "tests/platform/gl_env.h"
#include "platform/platform.h"
#include "render/render.h"

struct fb_vertex {
    float x, y, z;
    float r, g, b, a;
    float s, t;
};

struct fb_prim {
    enum kind_t { POINT,
                  LINE,
                  POLYGON } kind;
    std::vector<fb_vertex> v;
};

// The feedback buffer every capture shares; a capture that overflows it
// leaves it four times larger for the next (up to 256 MB).
inline std::vector<GLfloat>& fb_buffer()
{
    static std::vector<GLfloat> buf(1 << 22);
    return buf;
}

// Runs `draw` in feedback mode and returns the primitives it produced
// (none when they overflow the buffer).
template <class F>
std::vector<fb_prim> fb_capture(F draw)
{
    std::vector<GLfloat>& buf = fb_buffer();
    glFeedbackBuffer((GLsizei)buf.size(), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    std::vector<fb_prim> out;
    if (n < 0) {
        std::fprintf(stderr, "feedback buffer overflow\n");
        if (buf.size() < ((size_t)1 << 26)) buf.assign(buf.size() * 4, 0.0f);
        return out;
    }
    auto vert = [&](GLint& i) {
        fb_vertex v;
        v.x = buf[i];
        v.y = buf[i + 1];
        v.z = buf[i + 2];
        v.r = buf[i + 3];
        v.g = buf[i + 4];
        v.b = buf[i + 5];
        v.a = buf[i + 6];
        v.s = buf[i + 7] / (buf[i + 10] != 0.0f ? buf[i + 10] : 1.0f);
        v.t = buf[i + 8] / (buf[i + 10] != 0.0f ? buf[i + 10] : 1.0f);
        i += 11;
        return v;
    };
    // room for as many triangles as the buffer holds (35 values each)
    out.reserve((size_t)n / 35 + 1);
    for (GLint i = 0; i < n;) {
        const int token = (int)buf[i++];
        fb_prim p;
        switch (token) {
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            p.kind = fb_prim::POINT;
            p.v.push_back(vert(i));
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            p.kind = fb_prim::LINE;
            p.v.push_back(vert(i));
            p.v.push_back(vert(i));
            break;
        case GL_POLYGON_TOKEN: {
            const int count = (int)buf[i++];
            p.kind = fb_prim::POLYGON;
            p.v.reserve((size_t)count);
            for (int k = 0; k < count; k++) p.v.push_back(vert(i));
            break;
        }
        case GL_PASS_THROUGH_TOKEN:
            i++;
            continue;
        default:
            std::fprintf(stderr, "unknown feedback token %d\n", token);
            return out;
        }
        out.push_back(std::move(p));
    }
    return out;
}

// The interface's 2-D set-up at 1:1 scale: one unit one pixel, origin at the
// lower left, drawing origin (0, 0), the palette and tables filled, the
// default state of the context (clockwise front faces, back faces culled).
inline bool ogl_2d_setup(int w = 1024, int h = 768)
{
    if (!gl_test_context(w, h)) return false;
    CON_init_tables();
    gl_test_pixel_space(w, h);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_GREATER, 0.0f);
    mnw.win_x = 0.0f;
    mnw.win_y = 0.0f;
    HL_glActiveTextureARB = (PFNGLACTIVETEXTUREARBPROC)HOST_gl_proc("glActiveTextureARB");
    HL_glMultiTexCoord2fARB = (PFNGLMULTITEXCOORD2FARBPROC)HOST_gl_proc("glMultiTexCoord2fARB");
    HL_glMultiTexCoord2fvARB = (PFNGLMULTITEXCOORD2FVARBPROC)HOST_gl_proc("glMultiTexCoord2fvARB");
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    ren.num_tex_units = units;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ins_size = 1.0f;
    return true;
}

inline bool fb_near(float a, float b, float tol = 1e-4f) { return std::fabs(a - b) <= tol; }

// A drawn quad folded to its box: its extent on the screen and in the
// texels of the 512 x 512 interface image, and the colour of its first
// vertex.
struct fb_box {
    float x0, y0, x1, y1;  // window units
    float s0, t0, s1, t1;  // texels
    float r, g, b, a;
};

// When fb_boxes takes a polygon for the second half of the quad before it
// (a quad may come back as two triangles): same box on the screen and same
// texel corner, and with place_and_colour also the same colour, so that two
// quads drawn one over the other in different colours stay two boxes.
enum class fb_fold { place,
                     place_and_colour };

// The polygons of a capture as boxes, in drawing order.
inline std::vector<fb_box> fb_boxes(const std::vector<fb_prim>& prims,
                                    fb_fold fold = fb_fold::place)
{
    std::vector<fb_box> out;
    for (const fb_prim& p : prims) {
        if (p.kind != fb_prim::POLYGON) continue;
        fb_box q{1e9f, 1e9f, -1e9f, -1e9f, 1e9f, 1e9f, -1e9f, -1e9f,
                 p.v[0].r, p.v[0].g, p.v[0].b, p.v[0].a};
        for (const fb_vertex& v : p.v) {
            q.x0 = std::min(q.x0, v.x);
            q.y0 = std::min(q.y0, v.y);
            q.x1 = std::max(q.x1, v.x);
            q.y1 = std::max(q.y1, v.y);
            q.s0 = std::min(q.s0, v.s * 512.0f);
            q.t0 = std::min(q.t0, v.t * 512.0f);
            q.s1 = std::max(q.s1, v.s * 512.0f);
            q.t1 = std::max(q.t1, v.t * 512.0f);
        }
        if (!out.empty()) {
            const fb_box& l = out.back();
            const bool same_place = l.x0 == q.x0 && l.y0 == q.y0 && l.x1 == q.x1 && l.y1 == q.y1 &&
                                    l.s0 == q.s0 && l.t0 == q.t0;
            const bool same_colour = l.r == q.r && l.g == q.g && l.b == q.b && l.a == q.a;
            if (same_place && (fold == fb_fold::place || same_colour)) continue;
        }
        out.push_back(q);
    }
    return out;
}

// Whether box q is box l drawn again one unit to its right: a number's
// point, widened to two pixels where it drops below the digits, is one mark.
template <class Box>
bool fb_widens(const Box& l, const Box& q)
{
    return q.s0 == l.s0 && q.t0 == l.t0 && q.s1 == l.s1 && q.t1 == l.t1 && q.y0 == l.y0 && q.y1 == l.y1 &&
           std::fabs(q.x0 - l.x0 - 1.0f) < 1e-3f && std::fabs(q.x1 - l.x1 - 1.0f) < 1e-3f;
}

// How fb_contains_all compares two polygons' vertices.
enum class fb_match { corners,
                      corners_and_texels };

// Every polygon of `want` is among `got`, vertex for vertex; an empty `want`
// proves nothing and counts as not found.
inline bool fb_contains_all(const std::vector<fb_prim>& got, const std::vector<fb_prim>& want,
                            fb_match match = fb_match::corners)
{
    if (want.empty()) return false;
    for (const fb_prim& w : want) {
        bool found = false;
        for (const fb_prim& g : got) {
            if (g.kind != w.kind || g.v.size() != w.v.size()) continue;
            bool same = true;
            for (size_t i = 0; i < w.v.size() && same; i++) {
                same = fb_near(g.v[i].x, w.v[i].x, 0.01f) && fb_near(g.v[i].y, w.v[i].y, 0.01f);
                if (match == fb_match::corners_and_texels)
                    same = same && fb_near(g.v[i].s, w.v[i].s, 1e-4f) && fb_near(g.v[i].t, w.v[i].t, 1e-4f);
            }
            if (same) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}
