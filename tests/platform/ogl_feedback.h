// Capturing what a drawing routine sends to OpenGL, through feedback mode:
// every primitive that survives clipping and culling comes back with its
// window coordinates, colour and texture coordinate.
#pragma once

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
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
  enum kind_t { POINT, LINE, POLYGON } kind;
  std::vector<fb_vertex> v;
};

// Runs `draw` in feedback mode and returns the primitives it produced.
template <class F>
std::vector<fb_prim> fb_capture(F draw) {
  static std::vector<GLfloat> buf(1 << 22);
  glFeedbackBuffer((GLsizei)buf.size(), GL_3D_COLOR_TEXTURE, buf.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  std::vector<fb_prim> out;
  if (n < 0) {
    std::fprintf(stderr, "feedback buffer overflow\n");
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
    out.push_back(p);
  }
  return out;
}

// The interface's 2-D set-up at 1:1 scale: one unit one pixel, origin at the
// lower left, drawing origin (0, 0), the palette and tables filled, the
// default state of the context (clockwise front faces, back faces culled).
inline bool ogl_2d_setup(int w = 1024, int h = 768) {
  if (!gl_test_context(w, h)) return false;
  CON_init_tables();
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0.0f);
  mnw.win_x = 0.0f;
  mnw.win_y = 0.0f;
  HL_glActiveTextureARB = (PFNGLACTIVETEXTUREARBPROC)HOST_gl_proc("glActiveTextureARB");
  HL_glMultiTexCoord2fARB = (PFNGLMULTITEXCOORD2FARBPROC)HOST_gl_proc("glMultiTexCoord2fARB");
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
