// The scenery editor's stages of the renderer's start-up: the water
// textures and the land textures of its tile. Kept apart from the staged
// start-up so that the editor links none of the simulator's flight, aircraft
// and plug-in code.
#include <cstdio>
#include <string>

#include "platform/gl/gl_texqueue.h"
#include "render/render_local.h"

void load_water(int shown, void (*others)(int index, int filter_type, const std::string& hard_path),
                void (*now)(int index, int filter_type, const std::string& hard_path))
{
    // clang-format off
    static const char* const states[7] = {"1 Calm:",  "2 Smooth:",     "3 Slight:", "4 Moderate:",
                                          // clang-format on
                                          "5 Rough:", "6 Very Rough:", "7 High:"};
    for (int s = 1; s <= 7; s++)
        for (int f = 1; f <= 16; f++) {
            char file[24];
            std::snprintf(file, sizeof file, "sea%02d.bmp", f);
            (s - 1 == shown ? now : others)(
                251 + 16 * (s - 1) + (f - 1), filt_rgb_mip,
                std::string("terrain:water -90+90 -180+180:") + states[s - 1] + file);
        }
}

void init_world_rendering_editor(int init_type)
{
    static int o_res = -1;
    switch (init_type) {
    case 2:
        if (mnw.tex_res != o_res) load_water(-1, OGL_texbmp_queue, OGL_texbmp_queue);
        OGL_texbmp_flush();
        o_res = mnw.tex_res;
        break;
    case 4: load_region_textures(); break;
    default: break;
    }
}
