// Writes the interface image's glyph cells as a C++ source of alpha bytes,
// compiled into the platform library: the program draws its texts with them
// when the interface image cannot be read. Arguments: output file, font
// folder.
#include <cmath>
#include <cstdio>
#include <string>

#include "../img_core.h"
#include "../img_font.h"

namespace {

// The glyph cells' corner of the interface image: both sets, five rows.
constexpr int cells_dx = 336, cells_dy = 55;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: glyphs_gen OUT.cpp FONT_DIR\n");
        return 2;
    }
    img::Canvas cv(cells_dx, cells_dy);
    cv.fill({0, 0, 0, 0});
    if (!img::interface_glyphs(cv, argv[2])) return 1;
    const std::string tmp = std::string(argv[1]) + ".part";
    std::FILE* out = std::fopen(tmp.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "glyphs_gen: cannot write %s\n", tmp.c_str());
        return 1;
    }
    std::fprintf(out,
                 "// Made at build time by glyphs_gen from the interface image's glyph cells.\n"
                 "#include \"platform/gl/gl.h\"\n\n"
                 "const unsigned char OGL_builtin_glyph_alpha[OGL_BUILTIN_GLYPH_DY * OGL_BUILTIN_GLYPH_DX] = {\n");
    for (int t = 0; t < cells_dy; t++) {
        for (int s = 0; s < cells_dx; s++) {
            const float a = img::clampf(cv.at(s, t).a, 0.0f, 1.0f);
            std::fprintf(out, "%d,%s", (int)std::lround(a * 255.0f), s % 24 == 23 ? "\n" : "");
        }
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "};\n");
    const bool ok = std::fclose(out) == 0;
    if (!ok || std::rename(tmp.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "glyphs_gen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
