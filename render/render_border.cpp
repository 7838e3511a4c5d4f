// Terrain border textures. Until the regional folder search is built, the
// paths are the land-use table's own folder.
#include <string>

#include "render/render.h"

void border_get_tex_paths(int t, std::string* tex_path, std::string* border_path_1,
                          std::string* border_path_2, std::string* border_path_3,
                          std::string* border_path_4, float lat, float lon) {
  PENDING();
  (void)lat;
  (void)lon;
  const std::string p = (t >= 0 && t < STL_TEX_PATHS) ? stl.tex_path[t] : std::string();
  *tex_path = p + ".bmp";
  *border_path_1 = p + "_C1.bmp";
  *border_path_2 = p + "_C2.bmp";
  *border_path_3 = p + "_C3.bmp";
  *border_path_4 = p + "_C4.bmp";
}
