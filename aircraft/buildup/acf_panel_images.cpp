// The user's aircraft's 2-D cockpit: a panel image per view, the panel's
// vertical placement on the screen, the instrument images painted into the
// forward panel when the aircraft brings none of its own, and the overlay
// layers of every instrument.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/aircraft_local.h"
#include "aircraft/aircraft.h"
#include "platform/gl/gl.h"
#include "platform/gl/gl_texqueue.h"
#include "platform/io/io.h"
#include "records/rec_render.h"
#include "platform/platform.h"

bool acf_ins_drawn_live(int type)
{
    static const int ranges[][2] = {{166, 184}, {196, 205}, {404, 410}, {445, 445}, {451, 452},
                                    {465, 465}, {484, 484}, {553, 582}, {584, 584}, {586, 588},
                                    {590, 596}, {600, 600}};
    for (const auto& r : ranges)
        if (type >= r[0] && type <= r[1]) return true;
    return false;
}

namespace {

constexpr int acf_ins_tex = 7942;   // first texture index of the instruments' first layer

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

// The damaged instrument pictures of one load, each file once (several
// slots may show one picture): the first is named, the others counted, in
// one message once the load is done.
std::vector<std::string> acf_fault_files;
std::string acf_fault_why;

void acf_fault(const std::string& file, const std::string& why)
{
    if (std::find(acf_fault_files.begin(), acf_fault_files.end(), file) != acf_fault_files.end()) return;
    if (acf_fault_files.empty()) acf_fault_why = why;
    acf_fault_files.push_back(file);
}

// An overlay layer's slot emptied, so that the instrument draws without
// that picture (never with what an earlier aircraft left there).
void acf_texbmp_empty(int index)
{
    ren.tex_dx_vis[index] = ren.tex_dx_tot[index] = ren.tex_dy_vis[index] = ren.tex_dy_tot[index] = 0.0f;
}

// The aircraft's folder copy first, the global bitmap folder's second. A
// picture that cannot be read counts as missing and is noted; with neither
// read, an overlay layer's slot is emptied.
int acf_texbmp_either(int mode, int index, int filter, const std::string& cus, const std::string& def)
{
    for (const std::string* path : {&cus, &def}) {
        std::string file, why;
        const int got = OGL_texbmp_user(mode, index, filter, *path, &file, &why);
        if (got > 0) return 1;
        if (got < 0) acf_fault(file, why);
    }
    if (mode == tex_type_upload) acf_texbmp_empty(index);
    return 0;
}

// One overlay layer's reads on the workers: the aircraft's copy, then the
// bundled one where that was not read (its verdict kept for the notes,
// which follow the order of the reads in place).
struct acf_layer {
    int index;
    std::string def;
    long ticket[2];
    int got;
    std::string file, why;
};

// The layers of a batch: the aircraft's copies asked at once, then each
// bundled one where needed, then the notes and the emptied slots in the
// order of the layers.
void acf_layers_batch(acf_layer* layers, int n)
{
    for (int j = 0; j < n; j++) {
        acf_layer& l = layers[j];
        l.got = OGL_texbmp_user_verdict(l.ticket[0], &l.file, &l.why);
        l.ticket[1] = l.got > 0 ? -1 : OGL_texbmp_user_queue(l.index, filt_bright, l.def);
    }
    for (int j = 0; j < n; j++) {
        acf_layer& l = layers[j];
        if (l.got < 0) acf_fault(l.file, l.why);
        if (l.ticket[1] < 0) continue;
        std::string file, why;
        const int got = OGL_texbmp_user_verdict(l.ticket[1], &file, &why);
        if (got < 0) acf_fault(file, why);
        if (got <= 0) acf_texbmp_empty(l.index);
    }
}

void acf_fault_message()
{
    if (acf_fault_files.empty()) return;
    std::string more;
    if (acf_fault_files.size() > 1) more = " (and " + std::to_string(acf_fault_files.size() - 1) + " more)";
    std::string file = acf_fault_files.front();
    set_dir_chars(&file);
    MACIBM_alert(0, "An instrument picture could not be read" + more + ":", file, acf_fault_why,
                 "The instrument takes the bundled picture instead, or none where that cannot be read either.",
                 ALERT_MESSAGE);
    acf_fault_files.clear();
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

    acf_fault_files.clear();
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

    // every instrument's four overlay layers, a batch of reads at a time
    static const char* const layer_tail[4] = {"-1.png", "-2.png", "-3.png", "-4.png"};
    constexpr int batch = 64;
    static acf_layer layers[batch];
    int n = 0;
    for (int i = 0; i < VEH_INS; i++) {
        if (!acf_ins_used(i)) continue;
        const int type = veh[0].ins_type[i];
        for (int k = 0; k < 4; k++) {
            acf_layer& l = layers[n++];
            l.index = acf_ins_tex + 300 * k + i;
            l.def = acf_swap_ext(bmp_path + ins_path[type], layer_tail[k]);
            l.ticket[0] =
                OGL_texbmp_user_queue(l.index, filt_bright, acf_swap_ext(coc_path + ins_path[type], layer_tail[k]));
            if (n == batch) {
                acf_layers_batch(layers, n);
                n = 0;
            }
        }
    }
    acf_layers_batch(layers, n);
    OGL_texbmp_flush();
    acf_fault_message();
}
