// Textures: PNG and BMP files, texture codes, upload.
#pragma once

#include <string>

// Writes the dx x dy image held in scratch_array (R, G, B bytes, bottom row
// first, rows without padding) to `path` as a 24-bit BMP file. The buffer
// holds the image in B, G, R order afterwards. A file that cannot be opened
// is silently not written. Rows are not padded: dx should be a multiple of 4.
void OGL_make_bmp(std::string path, int dx, int dy);
