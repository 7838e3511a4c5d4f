// Writing the generated images and texts: PNG through libpng, 24-bit BMP by
// hand, plain text files and folders.
#pragma once

#include <string>

#include "img_core.h"

namespace img {

// 0..1 to 0..255, rounded.
int to_byte(float v);

// The display curve that the programs' BMP reader applies to every colour
// byte (the power 9/11), and the byte that comes out closest to `shown`
// after it. BMP files are written through the inverse so that they show the
// colours that were drawn.
int bmp_reader_curve(int stored);
int bmp_byte_for(int shown);

// RGBA PNG, rows top first, with a gAMA chunk of 1/2.2 so that the readers'
// gamma correction (screen gamma 2.2) leaves the colours as drawn.
// Returns false when the file cannot be written.
bool write_png(const std::string& path, const Canvas& cv);

// Uncompressed 24-bit BMP (54-byte header, bottom row first, rows padded to
// 4 bytes); alpha is dropped, colours pass through bmp_byte_for.
bool write_bmp(const std::string& path, const Canvas& cv);

bool write_text(const std::string& path, const std::string& text);

// Creates the folder and its parents; false on failure.
bool make_dirs(const std::string& path);

// Moves every file of `from` into the same place under `to`, replacing what
// is there (copied where a rename cannot cross file systems); folders are
// made as needed. On failure says why on stderr, in the name of `tool`, and
// returns false.
bool move_tree(const std::string& from, const std::string& to, const char* tool);

}  // namespace img
