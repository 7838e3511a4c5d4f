// make_images: writes the generated pictures, the land-use table and the
// empty output folders into a program folder.
//
//   make_images [--fonts DIR] APP_DIR [interface|backgrounds|terrain|folders ...]
//
// Without part names every part is made. The output depends only on the
// code and the font files: two runs give the same bytes.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "img_parts.h"

#ifndef AVIORA_FONT_DIR
#define AVIORA_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

int main(int argc, char** argv) {
  std::string fonts = AVIORA_FONT_DIR, app;
  std::vector<std::string> parts;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fonts") == 0 && i + 1 < argc) {
      fonts = argv[++i];
    } else if (app.empty()) {
      app = argv[i];
    } else {
      parts.push_back(argv[i]);
    }
  }
  if (app.empty()) {
    std::fprintf(stderr, "usage: make_images [--fonts DIR] APP_DIR [interface|backgrounds|terrain|folders ...]\n");
    return 2;
  }
  if (parts.empty()) parts = {"interface", "backgrounds", "terrain", "folders"};
  for (const std::string& p : parts) {
    bool ok;
    if (p == "interface") {
      ok = img::make_interface(app, fonts);
    } else if (p == "backgrounds") {
      ok = img::make_backgrounds(app, fonts);
    } else if (p == "terrain") {
      ok = img::make_terrain(app);
    } else if (p == "folders") {
      ok = img::make_folders(app);
    } else {
      std::fprintf(stderr, "make_images: unknown part '%s'\n", p.c_str());
      return 2;
    }
    if (!ok) return 1;
  }
  return 0;
}
