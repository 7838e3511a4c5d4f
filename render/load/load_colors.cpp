// The sky and light colour tables of the current planet, one sky and one
// light picture per sky condition (clean, misty, foggy, hialt, ocast).
#include <cstring>
#include <string>

#include "records/rec_render.h"
#include "render/render_local.h"
#include "world/world.h"

namespace {

// Reads a picture unscaled into scratch_array; 1 when it was read whole and
// is at least dx x dy pixels, else 0 after one message naming the file (an
// empty path, of a planet without pictures, is no fault). The size records
// of slot 0, which only names the load, are kept.
int colors_read(const std::string& path, int dx, int dy, const char* what)
{
    if (path.empty()) return 0;
    const float keep[4] = {ren.tex_dx_tot[0], ren.tex_dy_tot[0], ren.tex_dx_vis[0], ren.tex_dy_vis[0]};
    ren.tex_dx_vis[0] = ren.tex_dy_vis[0] = 0.0f;
    std::string file, why;
    int got = OGL_texbmp_user(tex_type_native, 0, filt_rgb, path, &file, &why);
    if (got == 0) why = "It is missing.";
    if (got > 0 && (ren.tex_dx_vis[0] < float(dx) || ren.tex_dy_vis[0] < float(dy))) {
        got = 0;
        why = "It is smaller than " + std::to_string(dx) + " x " + std::to_string(dy) + " pixels.";
    }
    ren.tex_dx_tot[0] = keep[0];
    ren.tex_dy_tot[0] = keep[1];
    ren.tex_dx_vis[0] = keep[2];
    ren.tex_dy_vis[0] = keep[3];
    if (got > 0) return 1;
    load_picture_fault(file.empty() ? path : file, why, what, "Plain colours stand in for it.");
    return 0;
}

const unsigned char* colors_pixel(int x, int y) { return scratch_array + (y * 1024 + x) * 4; }

// The plain colours of a condition whose picture could not be read: an
// overcast grey-blue day sky at every hour, and lights that show the ground,
// water and clouds in their own colours.
void colors_plain_sky(int c)
{
    static const unsigned char sky[3] = {150, 165, 185};
    for (auto& f : ren.raw_sky_256[c])
        for (auto& x : f)
            for (auto& y : x)
                for (int ch = 0; ch < 3; ch++) y[ch] = sky[ch];
}

void colors_plain_light(float (*const light[7])[512][3], int c)
{
    static const float plain[7][3] = {
        {0.45f, 0.45f, 0.47f},  // ambient
        {0.60f, 0.60f, 0.57f},  // directional
        {1.00f, 0.97f, 0.90f},  // sun disc
        {0.85f, 0.85f, 0.85f},  // moon disc
        {0.25f, 0.35f, 0.45f},  // water
        {0.55f, 0.57f, 0.60f},  // cloud shade
        {0.92f, 0.92f, 0.92f},  // cloud lit
    };
    for (int k = 0; k < 7; k++)
        for (int r = 0; r < 512; r++)
            for (int ch = 0; ch < 3; ch++) light[k][c][r][ch] = plain[k][ch];
}

}  // namespace

// A condition whose picture cannot be read takes the clean condition's
// table when that one was read, else plain colours: never a black sky.
void load_colour_tables()
{
    static const char* const earth[5] = {"clean", "misty", "foggy", "hialt", "ocast"};
    static const char* const mars[5] = {"clean", "clean", "clean", "hialt", "clean"};
    float(*const light[7])[512][3] = {ren.raw_sun_amb, ren.raw_sun_dir, ren.raw_sun_rgb, ren.raw_mon_rgb,
                                      ren.raw_wat_rgb, ren.raw_cld_drk, ren.raw_cld_lgt};
    static const int columns[7] = {3, 8, 13, 18, 23, 28, 33};
    bool clean_sky = false, clean_light = false;
    for (int c = 0; c < 5; c++) {
        std::string sky, lgt;
        if (env.planet == 0) {
            sky = std::string("skycolors:Earth:sky_colors_earth_") + earth[c] + ".bmp";
            lgt = std::string("skycolors:Earth:light_colors_earth_") + earth[c] + ".bmp";
        } else if (env.planet == 1) {
            sky = std::string("skycolors:Mars:sky_colors_mars_") + mars[c] + ".bmp";
            lgt = std::string("skycolors:Mars:light_colors_mars_") + mars[c] + ".bmp";
        }
        if (colors_read(sky, 64, 256, "Could not read a sky colour picture!")) {
            for (int f = 0; f < 16; f++)
                for (int x = 0; x < 64; x++)
                    for (int y = 0; y < 16; y++)
                        for (int ch = 0; ch < 3; ch++) ren.raw_sky_256[c][f][x][y][ch] = colors_pixel(x, 16 * f + y)[ch];
            if (c == 0) clean_sky = true;
        } else if (c > 0 && clean_sky) {
            std::memcpy(ren.raw_sky_256[c], ren.raw_sky_256[0], sizeof ren.raw_sky_256[0]);
        } else {
            colors_plain_sky(c);
        }
        if (colors_read(lgt, 34, 512, "Could not read a light colour picture!")) {
            for (int k = 0; k < 7; k++)
                for (int r = 0; r < 512; r++)
                    for (int ch = 0; ch < 3; ch++)
                        light[k][c][r][ch] = float(colors_pixel(columns[k], r)[ch]) / 255.0f;
            if (c == 0) clean_light = true;
        } else if (c > 0 && clean_light) {
            for (int k = 0; k < 7; k++) std::memcpy(light[k][c], light[k][0], sizeof light[k][0]);
        } else {
            colors_plain_light(light, c);
        }
    }
}
