// Pictures read on the worker pool and uploaded on the main thread, which
// owns the OpenGL context: a worker reads the file into buffers of its own
// and makes every level the upload needs (the bleeding of transparent
// pixels, the mip levels) into the picture's own memory; the flush uploads
// them in the order they were queued.
#include <GL/gl.h>

#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/gl/gl.h"
#include "platform/gl/gl_local.h"
#include "platform/gl/gl_texqueue.h"
#include "platform/hl_thread.h"
#include "platform/hl_types.h"
#include "records/rec_render.h"

namespace {

// Pictures waiting for their upload at once; one more uploads those first.
constexpr int texq_max = 512;

struct texq_entry {
  int index = 0;
  int filter_type = 0;
  int rgb_type = 0;
  int bytes = 0;
  std::string hard_path;
  std::string path;
  int task = -1;       // the pool's task
  int result = 0;      // the read's: 1 read, 0 no file
  bool failed = false; // the read or its checks raised an alert
  int dx = 0, dy = 0;  // level 0's size
  std::vector<unsigned char> levels;  // level 0, 1, ... one after the other
};

texq_entry texq[texq_max];
int texq_n = 0;

// Bytes of the levels of a dx x dy picture: level 0 alone, or down to 1 x 1.
size_t texq_level_bytes(int dx, int dy, int bytes, bool mip) {
  size_t total = (size_t)dx * dy * bytes;
  while (mip && (dx > 1 || dy > 1)) {
    dx = texload_half(dx);
    dy = texload_half(dy);
    total += (size_t)dx * dy * bytes;
  }
  return total;
}

// The worker's half: the read into the thread's own buffers, then the
// levels as the upload in place makes them (each level bled before the
// next is averaged from it). An alert (an exception here) leaves the
// picture to be read again in place.
int texq_decode(int slot) {
  texq_entry& e = texq[slot];
  thread_local std::vector<unsigned char> image, temp;
  try {
    image.resize(SCRATCH_RAW_BYTES);
    temp.resize(SCRATCH_RAW_BYTES);
    int full_width = 0;
    e.result = png_read_into(e.path, e.index, tex_type_upload, e.bytes, &full_width, TEX_MAX_DIM,
                             gl_image_bufs{image.data(), temp.data()});
    if (e.result == 0)
      e.result = bmp_read_into(e.path, e.index, tex_type_upload, e.bytes, e.filter_type, &full_width,
                               TEX_MAX_DIM, false, image.data());
    if (e.result != 1) return 0;
    e.dx = (int)ren.tex_dx_tot[e.index];
    e.dy = (int)ren.tex_dy_tot[e.index];
    // the upload refuses such a picture by its own alert
    if (!texload_halves_to_one(e.dx) || !texload_halves_to_one(e.dy)) {
      e.failed = true;
      return 0;
    }
    const bool mip = texload_is_mip(e.filter_type);
    const bool bleed = texload_bleeds(e.index, e.bytes);
    e.levels.resize(texq_level_bytes(e.dx, e.dy, e.bytes, mip));
    unsigned char* p = e.levels.data();
    std::memcpy(p, image.data(), (size_t)e.dx * e.dy * e.bytes);
    int dx = e.dx, dy = e.dy;
    if (bleed) texload_bleed(p, dx, dy);
    while (mip && (dx > 1 || dy > 1)) {
      unsigned char* next = p + (size_t)dx * dy * e.bytes;
      texload_halve(p, dx, dy, e.bytes, next);
      dx = texload_half(dx);
      dy = texload_half(dy);
      p = next;
      if (bleed) texload_bleed(p, dx, dy);
    }
  } catch (...) {
    e.failed = true;
  }
  return 0;
}

// The main thread's half: every level uploaded as it was made.
void texq_upload(texq_entry& e) {
  texload_level(e.path, e.index, 0, e.filter_type, e.rgb_type, e.levels.data(), false);
  if (!texload_is_mip(e.filter_type)) return;
  unsigned char* p = e.levels.data();
  int dx = e.dx, dy = e.dy, reduction = 0;
  while (dx > 1 || dy > 1) {
    p += (size_t)dx * dy * e.bytes;
    dx = texload_half(dx);
    dy = texload_half(dy);
    reduction++;
    ren.tex_dx_tot[e.index] = (float)dx;
    ren.tex_dy_tot[e.index] = (float)dy;
    texload_level(e.path, e.index, reduction, e.filter_type, e.rgb_type, p, false);
  }
  ren.tex_dx_tot[e.index] = (float)e.dx;
  ren.tex_dy_tot[e.index] = (float)e.dy;
}

void texq_wait(texq_entry& e) {
  while (!THREAD_IsDone(e.task, 1.0f)) {
  }
  THREAD_Cleanup(e.task);
  e.task = -1;
}

void texq_forget(texq_entry& e) {
  std::vector<unsigned char>().swap(e.levels);
  e.result = 0;
  e.failed = false;
}

}  // namespace

void OGL_texbmp_queue(int index, int filter_type, const std::string& hard_path) {
  // A second load of one index reads after the first one's upload.
  bool again = texq_n == texq_max;
  for (int k = 0; k < texq_n && !again; k++) again = texq[k].index == index;
  if (again) OGL_texbmp_flush();

  const std::string init_string = OGL_texbmp_progress(tex_type_upload, index, hard_path);
  if (!init_string.empty()) MACIBM_showinit(init_string);
  if (scratch_array == nullptr) MACIBM_align_buffers();
  texload_max_size();  // the limit the workers' size rule reads

  const int slot = texq_n++;
  texq_entry& e = texq[slot];
  e.index = index;
  e.filter_type = filter_type;
  e.hard_path = hard_path;
  e.path = OGL_texbmp_path(hard_path);
  texbmp_format(tex_type_upload, filter_type, &e.rgb_type, &e.bytes);
  texq_forget(e);
  e.task = THREAD_RunAsync(texq_decode, slot, 0);
}

void OGL_texbmp_flush() {
  int k = 0;
  try {
    for (; k < texq_n; k++) {
      texq_entry& e = texq[k];
      texq_wait(e);
      if (e.failed)
        texbmp_load(tex_type_upload, e.index, e.filter_type, e.hard_path, TEX_MAX_DIM, false);
      else if (e.result == 1)
        texq_upload(e);
      texq_forget(e);
    }
  } catch (...) {
    // nothing stays queued: the rest is waited for and dropped
    for (; k < texq_n; k++) {
      if (texq[k].task >= 0) texq_wait(texq[k]);
      texq_forget(texq[k]);
    }
    texq_n = 0;
    throw;
  }
  texq_n = 0;
}
