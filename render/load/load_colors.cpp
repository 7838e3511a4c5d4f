// The sky and light colour tables of the current planet, one sky and one
// light picture per sky condition (clean, misty, foggy, hialt, ocast).
#include <string>

#include "render/render_local.h"
#include "world/world.h"

namespace {

// Reads a picture unscaled into scratch_array; true when it was read and is
// at least dx x dy pixels. The size records of slot 0, which only names the
// load, are kept.
bool colors_read(const std::string& path, int dx, int dy)
{
    const float keep[4] = {ren.tex_dx_tot[0], ren.tex_dy_tot[0], ren.tex_dx_vis[0], ren.tex_dy_vis[0]};
    ren.tex_dx_vis[0] = ren.tex_dy_vis[0] = 0.0f;
    const bool ok = OGL_texbmp(tex_type_native, 0, filt_rgb, path) != 0 && ren.tex_dx_vis[0] >= float(dx) &&
                    ren.tex_dy_vis[0] >= float(dy);
    ren.tex_dx_tot[0] = keep[0];
    ren.tex_dy_tot[0] = keep[1];
    ren.tex_dx_vis[0] = keep[2];
    ren.tex_dy_vis[0] = keep[3];
    return ok;
}

const unsigned char* colors_pixel(int x, int y) { return scratch_array + (y * 1024 + x) * 4; }

}  // namespace

void load_colour_tables()
{
    static const char* const earth[5] = {"clean", "misty", "foggy", "hialt", "ocast"};
    static const char* const mars[5] = {"clean", "clean", "clean", "hialt", "clean"};
    float (*const light[7])[512][3] = {ren.raw_sun_amb, ren.raw_sun_dir, ren.raw_sun_rgb, ren.raw_mon_rgb,
                                       ren.raw_wat_rgb, ren.raw_cld_drk, ren.raw_cld_lgt};
    static const int columns[7] = {3, 8, 13, 18, 23, 28, 33};
    for (int c = 0; c < 5; c++) {
        std::string sky, lgt;
        if (env.planet == 0) {
            sky = std::string("skycolors:Earth:sky_colors_earth_") + earth[c] + ".bmp";
            lgt = std::string("skycolors:Earth:light_colors_earth_") + earth[c] + ".bmp";
        } else if (env.planet == 1) {
            sky = std::string("skycolors:Mars:sky_colors_mars_") + mars[c] + ".bmp";
            lgt = std::string("skycolors:Mars:light_colors_mars_") + mars[c] + ".bmp";
        }
        if (!sky.empty() && colors_read(sky, 64, 256))
            for (int f = 0; f < 16; f++)
                for (int x = 0; x < 64; x++)
                    for (int y = 0; y < 16; y++)
                        for (int ch = 0; ch < 3; ch++) ren.raw_sky_256[c][f][x][y][ch] = colors_pixel(x, 16 * f + y)[ch];
        if (!lgt.empty() && colors_read(lgt, 34, 512))
            for (int k = 0; k < 7; k++)
                for (int r = 0; r < 512; r++)
                    for (int ch = 0; ch < 3; ch++)
                        light[k][c][r][ch] = float(colors_pixel(columns[k], r)[ch]) / 255.0f;
    }
}
