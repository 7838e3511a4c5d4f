// Textures: the texture codes and size rules, the image buffers, the PNG and
// BMP readers, the BMP writer, the upload with its mip levels, the one loading
// entry OGL_texbmp, and the land-use table of the terrain textures.
//
// Images in the buffers run from the bottom row (row 0) to the top; each row
// holds `full_width` pixels of 1, 3 or 4 bytes (R, G, B, A; a one-byte pixel
// is A alone) without padding. Everything here runs on the thread that owns
// the OpenGL context; the buffers and size records are unguarded.
#pragma once

#include <string>

#include "platform/hl_types.h"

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
void check_dx(int dx, const std::string& path);            // 1 ... 1024
void check_dy(int dy, const std::string& path);            // 1 ... 1024
void check_type(int type, const std::string& path);        // -104 ... -100
void check_index(int index, const std::string& path);      // 0 ... 9141
void check_filter_type(int filter_type, const std::string& path);  // -113 ... -107
void check_bytes(int bytes, const std::string& path);      // 1 ... 4
void check_rgb_type(int rgb_type, const std::string& path);  // GL_ALPHA, GL_RGB, GL_RGBA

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
// Reads the PNG file of `path` (its last four characters become ".png") into
// scratch_array with `bytes` bytes per pixel, placed as `type` says. 1 when
// read, 0 when the file is missing or shorter than 8 bytes. Malformed files
// are fatal alerts.
int load_png_into_scratch(std::string path, int index, int type, int bytes, int* full_width);

// Reads the 24-bit uncompressed BMP file of `path` (its last four characters
// become ".bmp") into scratch_array, gamma-corrected, with the alpha that
// `filter_type` (or the index) calls for. 1 when read, 0 when the file is
// missing or empty. Malformed files are fatal alerts.
int load_bmp_into_scratch(std::string path, int index, int type, int bytes, int filter_type,
                          int* full_width);

// Writes the dx x dy image held in scratch_array (R, G, B bytes, bottom row
// first, rows without padding) to `path` as a 24-bit BMP file. The buffer
// holds the image in B, G, R order afterwards. A file that cannot be opened
// is silently not written. Rows are not padded: dx should be a multiple of 4.
void OGL_make_bmp(std::string path, int dx, int dy);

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

// ---------------------------------------------------------------------------
// The loading entry
// ---------------------------------------------------------------------------
// Loads the texture `hard_path` (relative to the bitmaps folder, or a full
// path in the program folder) of type `type` into `index`: the PNG file if
// there is one, else the BMP file; type -100 uploads it (with mip levels for
// the filter types -108, -111, -112, -113), the other types leave it in
// scratch_array. 1 when a file was read, 0 when neither exists (nothing is
// touched then).
int OGL_texbmp(int type, int index, int filter_type, const std::string& hard_path);

// The file OGL_texbmp reads for `hard_path`: hard_path itself when it begins
// with the program folder (letter case aside), else bmp_path + hard_path.
std::string OGL_texbmp_path(const std::string& hard_path);

// The start-up progress line OGL_texbmp shows for a load, empty when it shows
// none ("Loading bitmap <name>." for type -100 every few indices).
std::string OGL_texbmp_progress(int type, int index, const std::string& hard_path);

// The start-up progress screen's status line (drawn by the start-up screen).
void MACIBM_showinit(std::string init_string);

// ---------------------------------------------------------------------------
// Land-use table
// ---------------------------------------------------------------------------
// Reads bmp_path + "terrain:land_use.txt" into num_land_texes, tex_of_use and
// tex_is_water of `ren` and tex_path of `stl`. Every fault is fatal.
void MACIBM_read_landuse();

// The pre-flight texture check: every non-water land-use texture's four
// corner-border images must exist (fatal alert otherwise).
void MACIBM_check_landuse();
