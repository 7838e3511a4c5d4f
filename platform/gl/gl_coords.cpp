// Interface coordinates: the 2-D and 3-D projections, the scissor rectangle
// in interface units, presenting a frame.
#include <GL/gl.h>

#include "platform/gl/gl.h"
#include "platform/hl_types.h"
#include "platform/host/host.h"

// With dims 2 the passed extents, pixels and clip distances are ignored, but zoom still counts: 2
// shows half the width. Zoom must not be 0, nor the 3-D viewport's width.
void OGL_viewport(int dims, float rat_x1, float rat_y1, float rat_x2, float rat_y2,
                  float pix_x1, float pix_y1, float pix_x2, float pix_y2, float near_clip,
                  float far_clip, float zoom)
{
    if (dims == 2) {
        rat_x1 = mnw.x1_pix;
        rat_y1 = mnw.y1_pix;
        rat_x2 = mnw.x2_pix;
        rat_y2 = mnw.y2_pix;
        pix_x1 = 0.0f;
        pix_y1 = 0.0f;
        pix_x2 = (float)mnw.x_res_now;
        pix_y2 = (float)mnw.y_res_now;
    }
    if (dims == 3) {
        // The extents are given at distance 1 and scaled to the near plane, so moving near_clip
        // does not change the field of view.
        rat_x1 *= near_clip;
        rat_y1 *= near_clip;
        rat_x2 *= near_clip;
        rat_y2 *= near_clip;
        // Only x is shifted, as the design area is centred across but starts at the window's
        // bottom. In a 1920 x 1080 window x = 0 lands on pixel 240.
        pix_x1 = (pix_x1 + mnw.x_off) * mnw.xy_scale;
        pix_x2 = (pix_x2 + mnw.x_off) * mnw.xy_scale;
        pix_y1 = pix_y1 * mnw.xy_scale;
        pix_y2 = pix_y2 * mnw.xy_scale;
    }
    float pix_dx = pix_x2 - pix_x1;
    float pix_dy = pix_y2 - pix_y1;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (dims == 2)
        glOrtho(rat_x1 / zoom, rat_x2 / zoom, rat_y1 / zoom, rat_y2 / zoom, -1.0, 1.0);
    if (dims == 3) {
        // The vertical extents follow the viewport's shape: square pixels.
        float aspect = pix_dy / pix_dx;
        glFrustum(rat_x1 / zoom, rat_x2 / zoom, rat_y1 * aspect / zoom, rat_y2 * aspect / zoom,
                  near_clip, far_clip);
    }
    glViewport((GLint)pix_x1, (GLint)pix_y1, (GLsizei)pix_dx, (GLsizei)pix_dy);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Sets one unit to one pixel. Pair it with OGL_window_pixels_end and do not nest it: OpenGL
// guarantees a projection stack of only two matrices.
void OGL_window_pixels_begin()
{
    glPushAttrib(GL_VIEWPORT_BIT);
    glViewport(0, 0, mnw.x_res_now, mnw.y_res_now);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, (double)mnw.x_res_now, 0.0, (double)mnw.y_res_now, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

// The first pop expects the modelview matrix to be current, as the begin call left it.
void OGL_window_pixels_end()
{
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

// glScissor takes window pixels and ignores the matrices, so offset and scale are applied here. A
// second call replaces the rectangle.
void OGL_scissors(float x, float y, float dx, float dy)
{
    float left = (mnw.x_off + mnw.win_x + x) * mnw.xy_scale;
    float right = (mnw.x_off + mnw.win_x + x + dx) * mnw.xy_scale;
    float bottom = (mnw.win_y + y) * mnw.xy_scale;
    float top = (mnw.win_y + y + dy) * mnw.xy_scale;
    glEnable(GL_SCISSOR_TEST);
    glScissor((GLint)left, (GLint)bottom, (GLsizei)(right - left), (GLsizei)(top - bottom));
}

void OGL_scissors_end() { glDisable(GL_SCISSOR_TEST); }

// Call between glBegin(GL_QUADS) and glEnd. With positive w and h the corners run clockwise, the
// front side under OGL_default_state; reversing the order would get the quad culled.
void OGL_tex_quad(float x, float y, float w, float h, float s, float t, float ds, float dt)
{
    glTexCoord2f(s, t);
    glVertex2f(x, y);
    glTexCoord2f(s, t + dt);
    glVertex2f(x, y + h);
    glTexCoord2f(s + ds, t + dt);
    glVertex2f(x + w, y + h);
    glTexCoord2f(s + ds, t);
    glVertex2f(x + w, y);
}

void OGL_sbuf()
{
    OGL_setcolorRGBA(1.0f, 1.0f, 1.0f, 1.0f, 1);
    HOST_swap_buffers();
}
