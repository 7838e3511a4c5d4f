// A real OpenGL context for the drawing tests: one window per test program,
// made the way the programs make theirs, current on the calling thread. Run
// the tests under Xvfb (LIBGL_ALWAYS_SOFTWARE=1 gives Mesa's software
// renderer).
#pragma once

#include <GL/gl.h>

#include <cstdio>

#include "platform/gl/gl.h"
#include "platform/hl_types.h"
#include "platform/host/host.h"

// Sets the display fields of mnw for a w x h window (no mode switch, 32
// bits) with the simulator's interface scale, offsets and window extents.
inline void gl_test_screen(int w, int h)
{
    mnw.x_res_now = w;
    mnw.y_res_now = h;
    mnw.col_res_now = 32;
    mnw.set_res_now = 0;
    MACIBM_interface_scale();
}

// One unit one pixel over the whole w x h window: the viewport, an
// orthographic projection with the origin at the lower left, and no
// modelview transform.
inline void gl_test_pixel_space(int w, int h)
{
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, 0, h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// On the first call: sets mnw for w x h, creates the window and its
// double-buffered compatibility context with MACIBM_getcontext, and runs the
// capability probe, which puts OpenGL into the programs' default state
// (front faces clockwise, back faces culled, pack and unpack alignment 1,
// ...) and looks up the multitexture entry points. A later call with another
// size resizes the window and sets mnw for the new size. Every call makes
// the context current and sets the viewport to the whole window. Returns
// false (and prints why) when no context can be made.
inline bool gl_test_context(int w = 1024, int h = 768)
{
    static bool made = false;
    static bool failed = false;
    if (failed) return false;
    gl_test_screen(w, h);
    if (!made) {
        if (!MACIBM_getcontext()) {
            fprintf(stderr, "no OpenGL test context: %s\n", HOST_error());
            failed = true;
            return false;
        }
        MACIBM_probe_ogl();
        made = true;
    } else {
        HOST_set_window_size(w, h);
        HOST_make_current();
    }
    glViewport(0, 0, w, h);
    return true;
}

// Reads one pixel (R, G, B 0..255) of the back buffer, origin lower left.
inline void gl_test_pixel(int x, int y, unsigned char rgb[3])
{
    GLint pack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
}
