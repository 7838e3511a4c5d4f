// The user's aircraft's 2-D cockpit: a panel image per view, the panel's
// vertical placement on the screen, the instrument images painted into the
// forward panel when the aircraft brings none of its own, and the overlay
// layers of every instrument.
#include <cstring>
#include <string>

#include "aircraft/aircraft_local.h"
#include "aircraft/aircraft.h"
#include "platform/gl/gl.h"
#include "platform/io/io.h"
#include "records/rec_render.h"
#include "platform/platform.h"

namespace {

constexpr int acf_ins_tex = 7942;   // first texture index of the instruments' first layer

// Instruments drawn entirely at run time: nothing of theirs is painted into
// the panel image.
bool acf_ins_drawn_live(int type)
{
    static const int ranges[][2] = {{166, 184}, {196, 205}, {404, 410}, {445, 445}, {451, 452},
                                    {465, 465}, {484, 484}, {553, 582}, {584, 584}, {586, 588},
                                    {590, 596}, {600, 600}};
    for (const auto& r : ranges)
        if (type >= r[0] && type <= r[1]) return true;
    return false;
}

// An instrument slot in use with a type that has an image path; any other
// type would index past the path table.
bool acf_ins_used(int i)
{
    const int type = veh[0].ins_type[i];
    return type >= 0 && type < INS_PATHS;
}

// path less its last four characters (when longer) followed by `tail`.
std::string acf_swap_ext(std::string path, const char* tail)
{
    if (path.size() > 4) path.resize(path.size() - 4);
    return path + tail;
}

// The aircraft's folder copy first, the global bitmap folder's second.
int acf_texbmp_either(int mode, int index, int filter, const std::string& cus, const std::string& def)
{
    if (OGL_texbmp(mode, index, filter, cus)) return 1;
    return OGL_texbmp(mode, index, filter, def);
}

}  // namespace

void acf_panel_images()
{
    const std::string acf(veh[0].path, strnlen(veh[0].path, sizeof(veh[0].path)));
    size_t cut = 0;
    for (size_t c = acf.size(); c > 0; c--)
        if (is_a_dir_char(acf[c - 1])) {
            cut = c;
            break;
        }
    const std::string coc_path = acf.substr(0, cut);

    std::string panel_path_used;
    for (int v = 0; v < MNW_VIEWS; v++) {
        std::memset(scratch_array, 0, SCRATCH_BYTES);
        panel_path(0, v, &panel_path_used);
        ren.view_bmp_avail[v] = OGL_texbmp(tex_type_native, 0, filt_key, panel_path_used);
        if (v == 0 && !ren.view_bmp_avail[0]) {
            panel_path(1, 0, &panel_path_used);
            if (!OGL_texbmp(tex_type_native, 0, filt_key, panel_path_used)) {
                // A cockpit type without a default panel of its own takes the general one.
                panel_path_used = panel_default_path(0);
                panel_path(2, 0, &panel_path_used);
                OGL_texbmp(tex_type_native, 0, filt_key, panel_path_used);
            }
        }

        const float H = ren.tex_dy_vis[0];
        const float dy = fltmax2(0.0f, H - 768.0f);
        const float screen_h = mnw.xy_scale > 0.0f ? (float)mnw.y_res_now / mnw.xy_scale : (float)mnw.y_res_now;
        const float m = fltmax2(0.0f, H - screen_h);
        mnw.look_up_DN[v] = 0.0f;
        mnw.look_up_CTR[v] = fltlim(m - veh[0].big_panel_pix_default, 0.0f, m);
        mnw.look_up_UP[v] = m;
        veh[0].HUD_ctr_y[v] += dy;

        if (v == 0) {
            veh[0].yawstring_y += dy;
            for (int i = 0; i < VEH_INS; i++) {
                if (!acf_ins_used(i)) continue;
                const int type = veh[0].ins_type[i];
                veh[0].ins_y[i] += dy;
                if (!ren.view_bmp_avail[0] && !acf_ins_drawn_live(type))
                    acf_texbmp_either(tex_type_paint_ins, acf_ins_tex + i, filt_key,
                                      coc_path + ins_path[type], bmp_path + ins_path[type]);
            }
            OGL_texbmp(tex_type_paint, acf_ins_tex, filt_key, acf_swap_ext(panel_path_used, "-1.png"));
        }
        std::memcpy(cockpit_array[v], scratch_array, SCRATCH_BYTES);
    }

    static const char* const layer_tail[4] = {"-1.png", "-2.png", "-3.png", "-4.png"};
    for (int i = 0; i < VEH_INS; i++) {
        if (!acf_ins_used(i)) continue;
        const int type = veh[0].ins_type[i];
        for (int k = 0; k < 4; k++)
            acf_texbmp_either(tex_type_upload, acf_ins_tex + 300 * k + i, filt_bright,
                              acf_swap_ext(coc_path + ins_path[type], layer_tail[k]),
                              acf_swap_ext(bmp_path + ins_path[type], layer_tail[k]));
    }
}
