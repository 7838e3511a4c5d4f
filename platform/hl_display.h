// Display mode, the window and its OpenGL context, the driver's
// capabilities, interface coordinates, viewport, scissors, buffer swap,
// screenshot and screen background.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

// ---------------------------------------------------------------------------
// The window and its context
// ---------------------------------------------------------------------------
extern void* active_inst;        // the program instance, stored by the entry routine
extern int active_windstyle;     // the show style the program was started with
extern void* active_dc;          // what frames are presented to (the window)
extern int have_created_ibm_win; // set by the window procedure on the "create" message

// Capability flags, 0 or 1, set once by the probe.
extern int tex_clamp_avail;      // an edge-clamp texture wrap mode exists
extern int add_env_avail;        // multitexturing with the additive environment
extern int dis_fog_avail;        // eye-radial fog distance
extern int tex_comp_avail;       // compressed textures

// The global ambient light colour handed to OpenGL: all zero.
extern float ogl_base_amb[4];

// The multitexture entry points, looked up by name; null when the driver
// lacks one. Code calls them by their usual names.
extern PFNGLMULTITEXCOORD2FARBPROC HL_glMultiTexCoord2fARB;
extern PFNGLMULTITEXCOORD2FVARBPROC HL_glMultiTexCoord2fvARB;
extern PFNGLACTIVETEXTUREARBPROC HL_glActiveTextureARB;
#define glMultiTexCoord2fARB HL_glMultiTexCoord2fARB
#define glMultiTexCoord2fvARB HL_glMultiTexCoord2fvARB
#define glActiveTextureARB HL_glActiveTextureARB

// 1 in the companion programs: the interface scale stays 1 and the screen
// background has no panel scroll. 0 (the simulator) at start.
extern int display_companion;

// Interface scale and window extents from x_res_now, y_res_now of mnw.
void MACIBM_interface_scale();

// A nonzero init_call switches the display to x_res_now x y_res_now at
// col_res_now bits; 0 gives the desktop its mode back. Nothing happens when
// set_res_now of mnw is 0. 0 only when a listed mode matched and the system
// refused it.
int MACIBM_setres(int init_call);

// Creates the window and makes an OpenGL context current on it. 1 on
// success, 0 on any failure.
int MACIBM_getcontext();

// What the probe finds in the driver's texts.
struct ogl_probe_struct {
  int found_opengl_12;  // version 1.2 or later
  int found_clamp_SGI;
  int found_clamp_ARB;
  int found_mul_tex;
  int found_env_add;
  int found_dis_fog;
  int found_comp_ARB;
  int found_comp_S3;
};

// The probe's results from a version and an extension text (either may be
// null, read as empty).
void OGL_probe_texts(const char* version, const char* extensions, ogl_probe_struct* found);
// 1 when the renderer text names the system's software renderer.
int OGL_is_software_renderer(const char* renderer);
// The capability probe on the current context: driver texts, flags, limits,
// the "OpenGL Situation:" report in the error log, the software-renderer
// notice, the default OpenGL state and the multitexture entry points.
void MACIBM_probe_ogl();
// The capability flags from the probe's results.
void OGL_set_caps(const ogl_probe_struct* found);
// The default OpenGL state the drawing code assumes.
void OGL_default_state();

// The cockpit view index 0 ... 8 of the current view (8 the lit forward
// panel).
int MACIBM_cockpit_view_index();

// ---------------------------------------------------------------------------
// Interface coordinates, viewport, scissors, presenting a frame
// ---------------------------------------------------------------------------
// dims 2: the orthographic projection over the whole window in interface
// units; dims 3: a perspective projection into the rectangle pix_x1..pix_x2
// by pix_y1..pix_y2 (interface units) with the frustum extents rat_* at unit
// distance. Both matrices are left reset.
void OGL_viewport(int dims, float rat_x1, float rat_y1, float rat_x2, float rat_y2,
                  float pix_x1, float pix_y1, float pix_x2, float pix_y2, float near_clip,
                  float far_clip, float zoom);
// Restricts drawing to x..x+dx by y..y+dy (interface units from win_x, win_y).
void OGL_scissors(float x, float y, float dx, float dy);
// Lifts the restriction.
void OGL_scissors_end();
// Presents the frame (leaves white current).
void OGL_sbuf();

// ---------------------------------------------------------------------------
// Screenshot and screen background
// ---------------------------------------------------------------------------
extern int shot;  // number of the last screenshot, -1 before the first

// Saves the 1024-wide interface area as "screenshot_<n>.bmp" in the program
// folder.
void OGL_screenshot();
// Fills the window margins and draws the current screen's background image.
void OGL_plot_background();
// Fills the whole window with the interface's background colour (palette 28).
void OGL_fill_window();
