// The texture loaders' shared internals: the readers with the buffers they
// fill given by the caller, the pixel format of a load, and the upload's
// steps (bleeding, halving, one level) apart, so that a picture can be read
// and prepared on a worker and uploaded on the main thread.
#pragma once

#include <string>

// The buffers a picture is read into: scratch_array and scratch_array_temp
// on the main thread; a decode on a worker brings its own (image at least
// SCRATCH_BYTES, temp SCRATCH_RAW_BYTES).
struct gl_image_bufs {
    unsigned char* image;
    unsigned char* temp;
};

// load_png_into_scratch into `to` (see gl.h).
int png_read_into(std::string path, int index, int type, int bytes, int* full_width, int max_file_dim,
                  const gl_image_bufs& to);

// load_bmp_into_scratch into `image`; `trial` refuses a file cut short, as a
// trial read does.
int bmp_read_into(std::string path, int index, int type, int bytes, int filter_type, int* full_width,
                  int max_file_dim, bool trial, unsigned char* image);

// The pixel format OGL_texbmp reads a picture of `type` and `filter_type` in.
void texbmp_format(int type, int filter_type, int* rgb_type, int* bytes);

// OGL_texbmp's load, with or without its progress line.
int texbmp_load(int type, int index, int filter_type, const std::string& hard_path, int max_file_dim,
                bool progress);

// OGL_texbmp_user's trial read, with or without its progress line, of a
// picture up to max_file_dim a side.
int texbmp_user_load(int type, int index, int filter_type, const std::string& hard_path, std::string* file,
                     std::string* fault, bool progress, int max_file_dim = TEX_MAX_USER_DIM);

// The file a trial read names for `hard_path`: its PNG twin when that is
// there, else the file OGL_texbmp reads.
std::string texbmp_user_file(const std::string& hard_path);

// A trial read's result once its reader said nothing: a file that stands
// under the name `read` but gave no picture (empty, a folder) is damaged,
// not missing (-1 with its verdict); otherwise `result` as it was.
int texbmp_user_result(int result, const std::string& read, std::string* verdict);

// Whether filter_type asks for mip levels.
bool texload_is_mip(int filter_type);

// Whether a side of v pixels halves down to 1 without a remainder.
bool texload_halves_to_one(int v);

// Whether the upload of a level of `index` with `bytes` a pixel bleeds the
// colour of its opaque pixels into its transparent ones first.
bool texload_bleeds(int index, int bytes);

// Every transparent pixel of the dx x dy RGBA image takes the mean colour of
// the opaque pixels in the 5 x 5 block around it.
void texload_bleed(unsigned char* a, int dx, int dy);

// The next mip level's side (half, at least 1).
int texload_half(int v);

// Writes the next mip level of the dx x dy image `src` into `dst` by 2 x 2
// averaging; dst may be src.
void texload_halve(const unsigned char* src, int dx, int dy, int bytes, unsigned char* dst);

// OGL_load_tex, bleeding first only where `bleed` is set (a level prepared
// on a worker is bled already).
void texload_level(const std::string& path, int index, int reduction, int filter_type, int rgb_type,
                   unsigned char* array, bool bleed);

// The largest texture side of the current context; off the main thread the
// figure the main thread last read (0 before it read one).
int texload_max_size();

// A deferred picture of `index` (OGL_texbmp_defer) forgotten: loaded by
// another route.
void texdefer_drop(int index);

// OGL_bind's half of deferred pictures: those waiting among first ...
// first + count - 1 read on the workers side by side and uploaded now; the
// switches, every unit's texturing, the active unit, unit 0's texture,
// the depth writes, the current colour, the unpack alignment and num_texes
// are put back as they were (OGL_bind's memory of unit 0 is the caller's).
void texdefer_load(int first, int count);
