// The interface image's glyph cells: the proportional set and the
// fixed-advance grid beside it, drawn from the cell and advance table the
// program's text code reads. The interface image and the program's built-in
// glyphs (drawn when that image cannot be read) both come from here.
#include <cstdio>
#include <string>

#include "platform/gl/gl_font_table.h"

#include "img_core.h"
#include "img_font.h"

namespace img {

bool interface_glyphs(Canvas& cv, const std::string& fonts)
{
    Font f;
    if (!f.open(fonts + "/DejaVuSans.ttf", 10)) {
        std::fprintf(stderr, "make_images: cannot open %s/DejaVuSans.ttf\n", fonts.c_str());
        return false;
    }
    const Rgba white = rgb(255, 255, 255);
    for (int code = 33; code <= 124; ++code) {
        const int n = hl_font_cell[static_cast<unsigned char>(code)];
        if (n < 0) continue;
        const int col = n % 21, row = n / 21;
        // Proportional cells from (0, 0): ink within the advance, one blank
        // column before the next glyph.
        const int w = hl_font_width[static_cast<unsigned char>(code)];
        f.cell_glyph(cv, static_cast<unsigned>(code), col * 8, row * 11, 8, 11, 2, w, 8.0f, white);
        // Fixed-advance cells from (168, 0): every glyph within 5 columns, so
        // that it also serves on an advance of 6.
        f.cell_glyph(cv, static_cast<unsigned>(code), 168 + col * 8, row * 11, 8, 11, 2, 6, 5.0f, white);
    }
    return true;
}

}  // namespace img
