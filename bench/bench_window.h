// The window the drawing benchmarks share: 1024 x 768 in 32-bit colour, made
// once per program, with the driver's capabilities probed, the image buffers
// set up and the constant tables filled, as the programs' start does.
#pragma once

#include <GL/gl.h>

#include "platform/gl/gl.h"
#include "platform/platform.h"

// True once the window is open; made on the first call, false on every call
// when it could not be made (run under Xvfb).
inline bool bench_window_ready()
{
    static int state = 0;   // -1 failed, 0 not tried, 1 ready
    if (state == 0) {
        mnw.x_res_now = 1024;
        mnw.y_res_now = 768;
        mnw.col_res_now = 32;
        mnw.set_res_now = 0;
        MACIBM_interface_scale();
        state = MACIBM_getcontext() ? 1 : -1;
        if (state == 1) {
            MACIBM_probe_ogl();
            MACIBM_align_buffers();
            CON_init_tables();
        }
    }
    return state == 1;
}

// The whole window as a 2-D screen of its pixels (origin bottom left), as the
// panel draws.
inline void bench_pixel_screen()
{
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1024, 0, 768, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
