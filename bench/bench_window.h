// The window the drawing benchmarks share: the tests' 1024 x 768 context
// (tests/platform/gl_env.h), with the image buffers set up and the constant
// tables filled once, as the programs' start does.
#pragma once

#include "platform/hl_consts.h"
#include "platform/hl_types.h"
#include "tests/platform/gl_env.h"

// True once the window is open; made on the first call, false on every call
// when it could not be made (run under Xvfb).
inline bool bench_window_ready()
{
    static const bool ready = [] {
        if (!gl_test_context(1024, 768)) return false;
        MACIBM_align_buffers();
        CON_init_tables();
        return true;
    }();
    return ready;
}

// The whole window as the view, looking down -z through a near plane 1 m
// out and half_width to each side (the window's shape above and below), as
// far as far_m; the model view left at rest.
inline void bench_window_view(double half_width, double far_m)
{
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-half_width, half_width, -0.75 * half_width, 0.75 * half_width, 1.0, far_m);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
