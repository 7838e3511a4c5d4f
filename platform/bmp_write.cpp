// Writing the shared image buffer as a 24-bit BMP file.
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/hl_bitmap.h"
#include "platform/hl_types.h"
#include "platform/io_utils.h"

namespace {

void put16(unsigned char* p, uint16_t v) {
  p[0] = (unsigned char)(v & 0xff);
  p[1] = (unsigned char)(v >> 8);
}

void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; i++) p[i] = (unsigned char)((v >> (8 * i)) & 0xff);
}

}  // namespace

void OGL_make_bmp(std::string path, int dx, int dy) {
  // An image larger than the buffer cannot be in it.
  if (dx < 0 || dy < 0) return;
  uint64_t pixels = (uint64_t)dx * (uint64_t)dy;
  if (pixels * 3 > (uint64_t)SCRATCH_BYTES) return;
  uint64_t bytes = pixels * 3;

  set_dir_chars(&path);
  std::ofstream out(IO_resolve_path(path), std::ios::out | std::ios::binary | std::ios::trunc);

  unsigned char h[54] = {};
  h[0] = 'B';
  h[1] = 'M';
  put32(h + 2, (uint32_t)(bytes + 54));  // file size
  put16(h + 6, 0);
  put16(h + 8, 0);
  put32(h + 10, 54);                     // pixel data offset
  put32(h + 14, 40);                     // information header size
  put32(h + 18, (uint32_t)dx);
  put32(h + 22, (uint32_t)dy);
  put16(h + 26, 1);                      // planes
  put16(h + 28, 24);                     // bits per pixel
  // compression, image size, resolution and colour counts stay 0

  // R, G, B to B, G, R in place.
  for (uint64_t i = 0; i < pixels; i++) {
    unsigned char* p = scratch_array + i * 3;
    unsigned char t = p[0];
    p[0] = p[2];
    p[2] = t;
  }

  if (!out.is_open()) return;
  out.write((const char*)h, 54);
  out.write((const char*)scratch_array, (std::streamsize)bytes);
}
