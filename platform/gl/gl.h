// The drawing layer, what the other subsystems may call: display mode, the
// window and its OpenGL context, interface coordinates and screenshots; the
// OpenGL state cache, colour, bitmap-font text and primitives; textures.
// Everything here runs on the main thread, on the program window's context.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>
#include <string>
#include <string_view>

#include "platform/hl_types.h"

// ===========================================================================
// Display, context and interface coordinates
// ===========================================================================

// Display mode, the window and its OpenGL context, the driver's
// capabilities, interface coordinates, viewport, scissors, buffer swap,
// screenshot and screen background.

// ---------------------------------------------------------------------------
// The window and its context
// ---------------------------------------------------------------------------
extern void* active_inst;         // the program instance, stored by the entry routine
extern int active_windstyle;      // the show style the program was started with
extern void* active_dc;           // what frames are presented to (the window)
extern int have_created_ibm_win;  // set by the window procedure on the "create" message

// Capability flags, 0 or 1, set once by the probe.
extern int tex_clamp_avail;  // an edge-clamp texture wrap mode exists
extern int add_env_avail;    // multitexturing with the additive environment
extern int dis_fog_avail;    // eye-radial fog distance
extern int tex_comp_avail;   // compressed textures
extern int env_cross_avail;  // combiner environment reading any unit's texture
// 1 when the driver rasterizes on the processor: its anisotropic filter then
// costs more than a frame on a runway seen edge-on, and the ground textures
// are filtered without it.
extern int cpu_raster_only;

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

// Holds x_res_now, y_res_now of mnw to the screen when the display cannot
// switch to that size (logs it once); the requested size is left alone.
void MACIBM_fit_screen();
// Tells the user once, in the language's words, what MACIBM_fit_screen did
// (a message box; nothing when the window kept its size). Called once the
// language's texts are in.
void MACIBM_fit_screen_notice();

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
    int found_env_cross;  // combiners that read any unit's texture (1.4, or both extensions)
};

// The probe's results from a version and an extension text (either may be
// null, read as empty).
void OGL_probe_texts(const char* version, const char* extensions, ogl_probe_struct* found);
// 1 when the renderer text names the system's software renderer.
int OGL_is_software_renderer(const char* renderer);
// 1 when the renderer text names a rasterizer that runs on the processor.
int OGL_is_cpu_rasterizer(const char* renderer);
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
// Drawing in window pixels, one unit a pixel with the origin at the window's
// lower-left corner, whatever projection the frame set: begin keeps the
// viewport and both matrices, end gives them back.
void OGL_window_pixels_begin();
void OGL_window_pixels_end();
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
// folder. 1 when the file stands; 0 when it could not be written. The path
// tried goes to *path when given.
int OGL_screenshot(std::string* path = nullptr);
// Whether the program folder has room for another screenshot: fewer than
// OGL_SCREENSHOTS_MAX of them there and OGL_SCREENSHOT_DISK_MIN bytes free
// on its disk. 0 with the reason in *why when not.
constexpr int OGL_SCREENSHOTS_MAX = 200;
constexpr double OGL_SCREENSHOT_DISK_MIN = 256.0 * 1024.0 * 1024.0;
int OGL_screenshot_room(std::string* why);
// Fills the window margins and draws the current screen's background image.
void OGL_plot_background();
// Fills the whole window with the interface's background colour (palette 28).
void OGL_fill_window();

// ===========================================================================
// State cache, colour, text and primitives
// ===========================================================================

// OpenGL drawing core: the state cache and the colour helpers, bitmap-font
// text and mono-spaced numbers, and the 2-D and 3-D primitives. Everything
// here runs on the main thread, on the program window's context.

// ---------------------------------------------------------------------------
// State cache and colour
// ---------------------------------------------------------------------------

// Codes of OGL_setstate, by argument.
enum {
    OGL_FOG_ON = 0,
    OGL_FOG_OFF = 1,  // fog
    OGL_LIT_ON = 2,
    OGL_LIT_OFF = 3,   // lighting and light 0
    OGL_AL_NONE = 4,   // no blending, no alpha test
    OGL_AL_BLEND = 5,  // blending only
    OGL_AL_TEST = 6,   // alpha test only
    OGL_AL_BOTH = 7,   // both (other values: leave both)
    OGL_DEPTH_TEST_ON = 8,
    OGL_DEPTH_TEST_OFF = 9,  // depth test
    OGL_DEPTH_WRITE_ON = 10,
    OGL_DEPTH_WRITE_OFF = 11  // depth writes
};

// Palette entries up to this one follow the panel-lighting factors.
inline constexpr int OGL_LIT_PALETTE_LAST = 38;
// The colour every OGL_setstate leaves current.
inline constexpr int OGL_STATE_COLOR = 43;

// Texture units the state cache and the bind cache follow.
inline constexpr int OGL_TEX_UNITS = 8;

// Brings fog, texturing (tex = number of texture units, 0..8), lighting,
// blending/alpha test, depth test and depth writes to the codes above,
// touching only what differs; then makes palette colour 43 current at
// alpha 1. Colour is therefore set after state.
void OGL_setstate(int fog, int tex, int lit, int al, int deR, int deW);
// Binds texture name `tex` on texture unit `unit` (0..7) unless the unit
// already holds it through an earlier call.
void OGL_bind(int tex, int unit);
// Forgets what unit `unit` holds, so that its next OGL_bind reaches OpenGL:
// for callers that bound textures behind the cache (a replayed display list).
void OGL_bind_forget(int unit);
// Replays display list `list` (none when 0 or less) whose texture binds were
// compiled into it, and forgets what unit 0 holds afterwards.
void OGL_call_list_binding(int list);
// Current colour = palette entry `index` at alpha `a`, with the panel
// lighting (entries 0..38), the fade factor and night vision applied (the
// companion programs, display_companion set, use neither the fade factor
// nor night vision).
void OGL_setcolorINDEX(int index, float a);
// One textured quad inside glBegin(GL_QUADS): the screen rectangle from
// (x, y) sized w by h, its texels from (s, t) sized ds by dt, corner for
// corner (t grows with y).
void OGL_tex_quad(float x, float y, float w, float h, float s, float t, float ds, float dt);
// Current colour = (r, g, b, a) with the same adjustments; `is_light`
// nonzero exempts it from the panel lighting.
void OGL_setcolorRGBA(float r, float g, float b, float a, int is_light);
// The colour OGL_setcolorRGBA would make current, into rgba.
void OGL_colorRGBA(float r, float g, float b, float a, int is_light, float rgba[4]);
// Stores palette entry `index`.
void OGL_assigncolor(int index, float r, float g, float b);
// Current colour = point `rat` (0..1) of the black-red-orange-yellow-green-
// blue-violet scale, alpha = the fade factor.
void OGL_spectrum_rgb(float rat);
// Specular colour (spec, spec, spec, 1) of light 0 and the front material,
// shininess 128.
void OGL_setspec(float spec);
// Nonzero: polygon offset for filled polygons, factor amount * -5 (towards
// the viewer for positive amounts); 0: off.
void OGL_poly_offset(int amount);

// ---------------------------------------------------------------------------
// Bitmap-font text and mono-spaced numbers
// ---------------------------------------------------------------------------

// Character sets.
enum {
    OGL_FONT_PROP = 100,    // proportional interface font
    OGL_FONT_MONO6 = 101,   // the same glyphs, fixed advance 6
    OGL_FONT_MONO10 = 102,  // fixed advance 10
    OGL_FONT_KOREAN = 103   // two-byte glyphs on texture 469, advance 15
};

// Texture slots of the fonts.
inline constexpr int OGL_TEX_INTERFACE = 468;
inline constexpr int OGL_TEX_KOREAN = 469;

// Sets up text drawing in `charset` (state, colour, texture on unit 0) and
// reports its first cell and cell size in texels; returns the fixed advance
// (0 for the proportional set). A set outside 100..103 is a fatal alert.
// Callers open the GL_QUADS batch themselves afterwards.
int OGL_strtex(int charset, int color, float* s1_pix, float* t1_pix, float* ds_pix, float* dt_pix);
// Draws `input` with its first line's pen at (x, y) relative to the drawing
// origin. `dx` is the wrap width; 9999 or more draws without wrapping.
void OGL_string(int color, float x, float y, std::string_view input, float dx, int charset);
// Width of a text in the proportional set.
float str_dx(std::string_view str);
// Draws `input` in `dig` digit cells, the last `dec` after the point, in set
// 101 or 102 (any other set is a fatal alert). A value that needs more cells
// shows as d.ddxE. Thousands marks (',') only in the languages that read a
// comma between digits so.
void OGL_number(int color, float x, float y, float input, int dig, int dec, int charset);
// Where the glyph of a decimal point or a thousands separator goes that
// follows the digit cell at `cell_x` on a number whose pen stands at
// `pen_y`, for digit cells `pitch` apart holding glyphs drawn `grow` times
// their texel size, the point's ink `point_rows` texels high on the
// baseline. Every number routine places its points here, so that a point
// is seen apart from the digits beside it.
void OGL_number_point(float cell_x, float pen_y, float pitch, float grow, float point_rows, float* x, float* y);
// One glyph quad into the open GL_QUADS batch: character `n` (set 103: glyph
// number `n`) with its lower-left corner at (x, y), cells as OGL_strtex
// reported them.
void OGL_char(float x, float y, float s_pix, float t_pix, float ds_pix, float dt_pix, int n,
              int charset);
// `cs` in the proportional set centred on x, on a translucent gray box.
void gray_string(int color, float x, float y, std::string_view cs);

// Glyph cell of a character in sets 100..102, -1 when it has none.
int OGL_glyph_cell(unsigned char c);
// Advance of a character in the proportional set.
int OGL_glyph_width(unsigned char c);

// ---------------------------------------------------------------------------
// 2-D primitives, in interface units relative to the drawing origin; each
// sets its own state and colour.
// ---------------------------------------------------------------------------

void OGL_line(int color, float alpha, float x1, float y1, float x2, float y2);
void OGL_fillrect(int color, float alpha, float x, float y, float dx, float dy);
void OGL_framerect(int color, float alpha, float x, float y, float dx, float dy);
void OGL_framecircle(int color, float x, float y, float r);
void OGL_grayrect(float x1, float y1, float x2, float y2, float rat);
void OGL_2dquad(int tex, int col, float alp,
                float x1, float y1, float s1, float t1,
                float x2, float y2, float s2, float t2,
                float x3, float y3, float s3, float t3,
                float x4, float y4, float s4, float t4,
                int num_tex, int alB);

// ---------------------------------------------------------------------------
// 3-D primitives: geometry only; state, texture and colour are the caller's.
// ---------------------------------------------------------------------------

// Two vertices into an open GL_LINES batch.
void OGL_3dline(float x1, float y1, float z1, float x2, float y2, float z2);
// Face normal and four corners into an open GL_QUADS batch, texture
// coordinates (1,1), (1,0), (0,0), (0,1).
void OGL_3dquad(const float* xyzn1, const float* xyzn2, const float* xyzn3, const float* xyzn4);
// As OGL_3dquad with texture coordinates (s1,t1), (s1,t2), (s2,t2), (s2,t1).
void OGL_3dquad_st(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4,
                   float s1, float t1, float s2, float t2);
// As OGL_3dquad with texture coordinates mapped from each corner's x and z.
void OGL_3dquad_range(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4,
                      float xmin, float zmin, float xrange, float zrange,
                      float s1, float t1, float s2, float t2);
// An upright textured box standing on (x, y, z), turned by -the degrees about z.
void OGL_cube(float x, float y, float z, float dx, float dy, float dz,
              float s1, float s2, float t1, float t2, float the);
// One corner of that box in its own frame (standing on the origin, not
// turned): position, normal and texture coordinate.
struct ogl_corner {
    float xyz[3];
    float n[3];
    float st[2];
};
inline constexpr int OGL_CUBE_CORNERS = 24;
// The box of OGL_cube as six GL_QUADS quads, the four walls round from -z
// and then the top and the bottom; each wall's corners in the order that
// splits it along the same diagonal as a strip of walls would, and with the
// same last corner.
void OGL_cube_corners(float dx, float dy, float dz, float s1, float s2, float t1, float t2,
                      ogl_corner out[OGL_CUBE_CORNERS]);
// A tyre about the local x axis: sides at x = +-xh with radius rh, tread
// between x = +-xt with radius rt.
void OGL_disc(float xc, float yc, float zc, float xh, float xt, float rh, float rt,
              float steer, float rotation);
// Texture coordinate (s, t) for every enabled texture unit.
void OGL_multi_st(float s, float t);

// ===========================================================================
// Textures
// ===========================================================================

// Textures: the texture codes and size rules, the image buffers, the PNG and
// BMP readers, the BMP writer, the upload with its mip levels, the one loading
// entry OGL_texbmp, and the land-use table of the terrain textures.
//
// Images in the buffers run from the bottom row (row 0) to the top; each row
// holds `full_width` pixels of 1, 3 or 4 bytes (R, G, B, A; a one-byte pixel
// is A alone) without padding. Everything here runs on the thread that owns
// the OpenGL context; the buffers and size records are unguarded.

// ---------------------------------------------------------------------------
// Texture indices, type codes and filter codes
// ---------------------------------------------------------------------------
// Texture indices 0 ... 9141 are the OpenGL texture names themselves.
inline constexpr int TEX_INDEX_LAST = 9141;
inline constexpr int TEX_INTERFACE = 468;   // the interface image
inline constexpr int TEX_BLANK = 478;       // "blank.bmp"
inline constexpr int TEX_BACKGROUND = 480;  // the current screen's background
inline constexpr int TEX_MAX_DIM = 1024;    // largest image side, in pixels

// How an image is placed (the `type` argument).
enum {
    tex_type_upload = -100,     // scaled into a power-of-two texture and uploaded
    tex_type_buffer = -101,     // as -100, left in scratch_array, no upload
    tex_type_native = -102,     // own size, rows of 1024 pixels, 4 bytes; no upload
    tex_type_paint_ins = -103,  // painted onto scratch_array, centred on a panel instrument
    tex_type_paint = -104       // painted onto scratch_array at the origin, unscaled
};

// Pixel format, alpha of a BMP file and mip levels (the `filter_type` argument).
enum {
    filt_rgb = -107,         // RGB
    filt_rgb_mip = -108,     // RGB, mip levels
    filt_key = -109,         // RGBA, magenta is transparent
    filt_bright = -110,      // RGBA, alpha = mean of R, G, B
    filt_key_mip = -111,     // RGBA, colour key, mip levels
    filt_bright_mip = -112,  // RGBA, brightness, mip levels
    filt_alpha_mip = -113    // alpha only (a BMP's red), mip levels
};

// ---------------------------------------------------------------------------
// Image buffers and size rules
// ---------------------------------------------------------------------------
// The PNG reader's decode area for scaled and painted images; the shared
// buffer scratch_array is declared with the other shared records.
alignas(16) extern unsigned char scratch_array_temp[SCRATCH_RAW_BYTES];

// Argument checks: out of range is a fatal alert whose first line names the
// fault and whose second line is `path`; in range they do nothing.
void check_dx(int dx, const std::string& path);                    // 1 ... 1024
void check_dy(int dy, const std::string& path);                    // 1 ... 1024
void check_type(int type, const std::string& path);                // -104 ... -100
void check_index(int index, const std::string& path);              // 0 ... 9141
void check_filter_type(int filter_type, const std::string& path);  // -113 ... -107
void check_bytes(int bytes, const std::string& path);              // 1 ... 4
void check_rgb_type(int rgb_type, const std::string& path);        // GL_ALPHA, GL_RGB, GL_RGBA

// Bytes per pixel of GL_ALPHA (1), GL_RGB (3), GL_RGBA (4); 0 for others.
int OGL_rgb_bytes(int rgb_type);

// Decides the size at which an image of *dx x *dy pixels (as in its file) is
// kept: *dx, *dy receive the kept size, *full_width the row width of the
// destination layout, *os_x, *os_y the painting offset of type -103 (left
// alone for other types). Writes the index's four size records in `ren`.
// Returns the scale. `path` serves only the alert texts.
float get_scale(const std::string& path, int index, int type, int* dx, int* dy, int* os_x,
                int* os_y, int* full_width);

// ---------------------------------------------------------------------------
// Readers and writer
// ---------------------------------------------------------------------------
// The largest side of a picture the user supplies (a livery, a scenery
// package's picture): one larger than TEX_MAX_DIM is halved until it fits.
inline constexpr int TEX_MAX_USER_DIM = 4096;

// Reads the PNG file of `path` (its last four characters become ".png") into
// scratch_array with `bytes` bytes per pixel, placed as `type` says. 1 when
// read, 0 when the file is missing or shorter than 8 bytes. Malformed files
// are fatal alerts. A picture of the types -100 ... -102 larger than
// TEX_MAX_DIM but at most max_file_dim a side is first halved (nearest
// pixel) until it fits; with the default every larger picture is refused.
int load_png_into_scratch(std::string path, int index, int type, int bytes, int* full_width,
                          int max_file_dim = TEX_MAX_DIM);

// Reads the 24-bit uncompressed BMP file of `path` (its last four characters
// become ".bmp") into scratch_array, gamma-corrected, with the alpha that
// `filter_type` (or the index) calls for. 1 when read, 0 when the file is
// missing or empty. Malformed files are fatal alerts; where such an alert
// returns (a trial read) the result is 0. max_file_dim as for PNG files.
int load_bmp_into_scratch(std::string path, int index, int type, int bytes, int filter_type,
                          int* full_width, int max_file_dim = TEX_MAX_DIM);

// Writes the dx x dy image held in scratch_array (R, G, B bytes, bottom row
// first, rows without padding) to `path` as a 24-bit BMP file. The buffer
// holds the image in B, G, R order afterwards. Rows are not padded: dx
// should be a multiple of 4. True when the file stands whole; a file that
// cannot be opened or written whole (a full disk, a read-only folder) gives
// false and leaves any earlier file of the name as it was.
bool OGL_make_bmp(std::string path, int dx, int dy);

// ---------------------------------------------------------------------------
// Upload
// ---------------------------------------------------------------------------
// Uploads `array` (tex_dx_tot x tex_dy_tot of the index, in rgb_type) as mip
// level `reduction` of texture `index` and sets its wrap, anisotropy and
// filters. Transparent pixels of 4-byte images take the mean colour of the
// opaque pixels around them first (not for the indices 180 ... 190, 480).
void OGL_load_tex(const std::string& path, int index, int reduction, int filter_type,
                  int rgb_type, unsigned char* array);

// Builds and uploads mip levels 1, 2, ... from the level-0 image in `array`
// by 2 x 2 averaging, in place (the level-0 image is gone afterwards). The
// index's tex_dx_tot, tex_dy_tot are as on entry when it returns.
void OGL_mini_me(const std::string& path, int index, int filter_type, int rgb_type,
                 unsigned char* array);

// Frees the texture object `name` (its image and mip levels); the caller
// keeps its own bookkeeping of the slot (ren.tex_vram).
void OGL_texture_free(int name);

// ---------------------------------------------------------------------------
// The loading entry
// ---------------------------------------------------------------------------
// Loads the texture `hard_path` (relative to the bitmaps folder, or a full
// path in the program folder) of type `type` into `index`: the PNG file if
// there is one, else the BMP file; type -100 uploads it (with mip levels for
// the filter types -108, -111, -112, -113), the other types leave it in
// scratch_array. 1 when a file was read, 0 when neither exists (nothing is
// touched then) or the file is damaged (named once in a message).
int OGL_texbmp(int type, int index, int filter_type, const std::string& hard_path);
// The interface image's glyph cells (texels 0 ... 335 across, 0 ... 54 up,
// both character sets) as alpha, made at build time from the font and table
// the image is made from.
inline constexpr int OGL_BUILTIN_GLYPH_DX = 336, OGL_BUILTIN_GLYPH_DY = 55;
extern const unsigned char OGL_builtin_glyph_alpha[OGL_BUILTIN_GLYPH_DY * OGL_BUILTIN_GLYPH_DX];
// Uploads into `index` a 512 x 512 picture holding only those glyph cells,
// in white: when the interface image cannot be read, the texts still draw
// (the widgets' pictures are left out).
void OGL_texbmp_builtin_glyphs(int index);
// Loads the interface image `hard_path` into `index` (as OGL_texbmp, type
// -100); when it is missing or damaged, the built-in glyphs instead. A
// damaged image is not named here (no text could be read before): *refused
// gets its file and *fault the reader's words, for the caller's message once
// the texts draw. 1 when the image was read.
int OGL_texbmp_interface(int index, int filter_type, const std::string& hard_path, std::string* refused,
                         std::string* fault);

// OGL_texbmp for a picture the user supplies or edits (a livery, a scenery
// package's picture): a damaged file raises no alert but returns -1, with
// the reader's message in *fault (empty otherwise) and the file it read (the
// PNG twin when there is one) in *file; a picture up to TEX_MAX_USER_DIM a
// side is halved until it fits. The caller shows the message and puts its
// default in the slot.
int OGL_texbmp_user(int type, int index, int filter_type, const std::string& hard_path, std::string* file,
                    std::string* fault);

// The reader's message of an OGL_texbmp_user fault in plain words for a
// user ("It is not a PNG picture."), in the language's own words from its
// text table; a message it does not know stays as it is.
std::string OGL_texbmp_fault_words(const std::string& fault);

// The file OGL_texbmp reads for `hard_path`: hard_path itself when it begins
// with the program folder (letter case aside), else bmp_path + hard_path.
std::string OGL_texbmp_path(const std::string& hard_path);

// The start-up progress line OGL_texbmp shows for a load, empty when it shows
// none ("Loading bitmap <name>." for type -100 every few indices).
std::string OGL_texbmp_progress(int type, int index, const std::string& hard_path);

// The start-up progress screen's status line (drawn by the start-up screen).
void MACIBM_showinit(std::string init_string);
// A status line of a burst (the pictures' lines, which come every few
// milliseconds as a start queues its pictures): counted on the bar as every
// line is, but shown only when no screen was shown in the last 50 ms, since
// a display shows no more and a swap synchronised with it waits for it at
// every screen.
void MACIBM_showinit_burst(std::string init_string);
// The clock of that gap: time_sec, unless a test steps a clock of its own.
extern double (*progress_clock)();

// ---------------------------------------------------------------------------
// Land-use table
// ---------------------------------------------------------------------------
// Reads bmp_path + "terrain:land_use.txt" into num_land_texes, tex_of_use and
// tex_is_water of `ren` and tex_path of `stl`. Every fault is fatal.
void MACIBM_read_landuse();

// The pre-flight texture check: every non-water land-use texture's four
// corner-border images should exist; the first one missing is told in a
// message (the region then draws without it) and the start goes on. The
// pictures' paths come from the renderer (platform_imports.border_get_tex_paths).
void MACIBM_check_landuse();
