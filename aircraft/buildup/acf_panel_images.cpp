// The user's aircraft's 2-D cockpit: a panel image per view, the panel's
// vertical placement on the screen, the instrument images painted into the
// forward panel when the aircraft brings none of its own, and the overlay
// layers of every instrument.
#include <algorithm>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/aircraft_local.h"
#include "aircraft/aircraft.h"
#include "platform/gl/gl.h"
#include "platform/gl/gl_texqueue.h"
#include "platform/hl_inscut.h"
#include "platform/io/io.h"
#include "records/rec_render.h"
#include "records/rec_stl.h"
#include "platform/platform.h"

bool acf_ins_drawn_live(int type)
{
    static const int ranges[][2] = {{166, 184}, {196, 205}, {404, 410}, {445, 445}, {451, 452}, {465, 465}, {484, 484}, {553, 582}, {584, 584}, {586, 588}, {590, 596}, {600, 600}};
    for (const auto& r : ranges)
        if (type >= r[0] && type <= r[1]) return true;
    return false;
}

bool acf_ins_plain_needles(int type, int layer)
{
    static const int codes[] = {94, 95, 96, 97, 98, 99, 137, 525, 526};
    return layer == 2 && std::find(std::begin(codes), std::end(codes), type) != std::end(codes);
}

namespace {

constexpr int acf_ins_tex = 7942;  // first texture index of the instruments' first layer

// An instrument slot in use with a type that has an image path (any other
// type would index past the path table), standing where a panel shows it.
bool acf_ins_used(int i)
{
    const int type = veh[0].ins_type[i];
    return type >= 0 && type < INS_PATHS && acf_ins_placed(0, i);
}

// path less its last four characters (when longer) followed by `tail`.
std::string acf_swap_ext(std::string path, const char* tail)
{
    if (path.size() > 4) path.resize(path.size() - 4);
    return path + tail;
}

// The damaged instrument pictures of one load, each file once (several
// slots may show one picture), each told by name with what is wrong with it
// once the load is done.
// Each says what the instrument shows in the picture's place: the bundled
// picture for an aircraft's own copy; for a bundled picture (there is no
// other) the instrument without it, or its plain stand-in.
constexpr int acf_text_ins_fault = 1180, acf_text_ins_instead = 1181, acf_text_panel_fault = 1184,
              acf_text_panel_instead = 1185, acf_text_ins_size = 1119, acf_text_panel_none = 807,
              acf_text_ins_without = 1183, acf_text_ins_plain = 1132;
std::vector<std::string> acf_fault_files, acf_fault_whys, acf_told;
std::vector<int> acf_fault_instead;

// The damaged panel pictures of one load, told with the instruments' once
// every view is made: a message opens a window of its own, whose background
// fills the image buffer the views are made in. `instead` says what shows
// in the picture's place.
struct acf_panel_fault {
    std::string file, why;
    int instead;
};
std::vector<acf_panel_fault> acf_panel_faults;

bool acf_noted(const std::string& file)
{
    return std::find(acf_fault_files.begin(), acf_fault_files.end(), file) != acf_fault_files.end();
}

void acf_fault(const std::string& file, const std::string& why, int instead)
{
    if (acf_noted(file)) return;
    acf_fault_files.push_back(file);
    acf_fault_whys.push_back(why);
    acf_fault_instead.push_back(instead);
}

// What stands in for a bundled picture of overlay slot `index` (or of a
// painted face, layer 0) that cannot be used.
int acf_bundled_instead(int type, int layer)
{
    return acf_ins_plain_needles(type, layer) ? acf_text_ins_plain : acf_text_ins_without;
}

// An overlay layer's slot emptied, so that the instrument draws without
// that picture (never with what an earlier aircraft left there).
void acf_texbmp_empty(int index)
{
    ren.tex_dx_vis[index] = ren.tex_dx_tot[index] = ren.tex_dy_vis[index] = ren.tex_dy_tot[index] = 0.0f;
}

// Where the verdict of one picture's read comes from: an overlay layer's
// ticket of the texture queue (read on the workers for its upload), or a
// painted layer's read in place, which paints the picture into the panel in
// scratch_array at the instrument's place and size; the queue cannot do
// that (it reads a picture whole, by the upload's size rules).
struct acf_read {
    bool painted;
    long ticket;
    int index;         // the painted layer's slot
    std::string path;  // and its picture
};

acf_read acf_queued(long ticket) { return {false, ticket, 0, ""}; }
acf_read acf_painted(int index, const std::string& path) { return {true, -1, index, path}; }

// 1 read, 0 no file, -1 not readable (with the file and the reader's words).
int acf_verdict(const acf_read& r, std::string* file, std::string* why)
{
    if (r.painted) return OGL_texbmp_user(tex_type_paint_ins, r.index, filt_key, r.path, file, why);
    return OGL_texbmp_user_verdict(r.ticket, file, why);
}

// The aircraft's folder copy first, the global bitmap folder's second (its
// verdict asked only where the first was not read). A picture that cannot
// be read counts as missing and is noted. 1 when either was read.
int acf_either(const acf_read& own, const acf_read& bundled, int bundled_instead)
{
    for (const acf_read* r : {&own, &bundled}) {
        std::string file, why;
        const int got = acf_verdict(*r, &file, &why);
        if (got > 0) return 1;
        if (got < 0) acf_fault(file, why, r == &own ? acf_text_ins_instead : bundled_instead);
    }
    return 0;
}

// One overlay layer's reads on the workers: the aircraft's copy, then the
// bundled one where that was not read (-1 where none is queued).
struct acf_layer {
    int index;
    std::string def;
    long ticket[2];
};

// Which overlay slots hold the aircraft's own copy of their picture, and
// the ticket of the read that gave each slot its picture: within a longer
// start its upload waits for the start's flush, and a picture refused after
// the read must not be uploaded then (over a stand-in, or into a slot
// emptied to no size at all).
bool acf_layer_own[4 * VEH_INS];
long acf_layer_ticket[4 * VEH_INS];

// The layers of a batch: the aircraft's copies asked at once, then each
// bundled one where needed, then the notes and the emptied slots in the
// order of the layers, as the reads in place make them (a ticket gives the
// same verdict again while the batch lasts).
void acf_layers_batch(acf_layer* layers, int n)
{
    for (int j = 0; j < n; j++) {
        acf_layer& l = layers[j];
        const bool own = OGL_texbmp_user_verdict(l.ticket[0], nullptr, nullptr) > 0;
        acf_layer_own[l.index - acf_ins_tex] = own;
        l.ticket[1] = own ? -1 : OGL_texbmp_user_queue(l.index, filt_bright, l.def);
    }
    for (int j = 0; j < n; j++) {
        const acf_layer& l = layers[j];
        acf_layer_ticket[l.index - acf_ins_tex] = acf_layer_own[l.index - acf_ins_tex] ? l.ticket[0] : l.ticket[1];
        const int off = l.index - acf_ins_tex;
        const int instead = acf_bundled_instead(veh[0].ins_type[off % VEH_INS], off / VEH_INS + 1);
        if (!acf_either(acf_queued(l.ticket[0]), acf_queued(l.ticket[1]), instead)) acf_texbmp_empty(l.index);
    }
}

// A panel picture of a view: one that cannot be read (cut, a header of
// absurd size) is noted by name and counts as missing. What it decoded
// before the damage is cleared, so that the view stays see-through where
// the picture would have been and the instruments stand on their own.
// `instead` says what shows in its place; a bundled picture is told once a
// run, as the other bundled pictures are.
int acf_panel_read(int type, const std::string& path, int instead, bool bundled)
{
    std::string file, why;
    const int got = OGL_texbmp_user(type, type == tex_type_native ? 0 : acf_ins_tex, filt_key, path, &file, &why);
    if (got >= 0) return got;
    if (type == tex_type_native) std::memset(scratch_array, 0, SCRATCH_BYTES);
    set_dir_chars(&file);
    static std::vector<std::string> bundled_told;
    if (bundled) {
        if (std::find(bundled_told.begin(), bundled_told.end(), file) != bundled_told.end()) return 0;
        bundled_told.push_back(file);
    }
    acf_panel_faults.push_back({file, OGL_texbmp_fault_words(why), instead});
    return 0;
}

// Whether the picture in overlay slot `index` has the frames and size its
// routine cuts from it (a layer the routines' table does not list fits).
bool acf_layer_fits(int code, int layer, int index)
{
    const ins_cut_struct* c = ins_cut(code, layer);
    if (!c) return true;
    const int w = (int)ren.tex_dx_vis[index], h = (int)ren.tex_dy_vis[index];
    if (w < c->frames || h < c->rows || w % c->frames != 0 || h % c->rows != 0) return false;
    return (c->fw <= 0 || w == c->frames * c->fw) && (c->fh <= 0 || h == c->rows * c->fh);
}

// Once the layers are uploaded: a picture its routine cannot cut (a
// 1 x 1 bezel, say) is named; the aircraft's copy gives way to the bundled
// picture, a bundled one leaves its instrument without it (a layer that
// neither folder holds is named as the instrument draws it).
void acf_layers_check(const std::string& coc_path)
{
    static const char* const tail[4] = {"-1.png", "-2.png", "-3.png", "-4.png"};
    for (int i = 0; i < VEH_INS; i++) {
        if (!acf_ins_used(i)) continue;
        const int type = veh[0].ins_type[i];
        for (int k = 0; k < 4; k++) {
            if (!ins_cut(type, k + 1)) continue;
            const int index = acf_ins_tex + 300 * k + i;
            const std::string own = acf_swap_ext(coc_path + ins_path[type], tail[k]);
            const std::string def = acf_swap_ext(bmp_path + ins_path[type], tail[k]);
            if (!(ren.tex_dx_tot[index] > 0.0f) || acf_layer_fits(type, k + 1, index)) continue;
            const int instead = acf_bundled_instead(type, k + 1);
            acf_fault(acf_layer_own[index - acf_ins_tex] ? own : def, stl.text[acf_text_ins_size],
                      acf_layer_own[index - acf_ins_tex] ? acf_text_ins_instead : instead);
            OGL_texbmp_user_drop(acf_layer_ticket[index - acf_ins_tex]);
            acf_layer_ticket[index - acf_ins_tex] = -1;
            bool fits = false;
            if (acf_layer_own[index - acf_ins_tex]) {
                acf_layer_own[index - acf_ins_tex] = false;
                std::string file, why;
                const int got = OGL_texbmp_user(tex_type_upload, index, filt_bright, def, &file, &why);
                if (got < 0) acf_fault(file, why, instead);
                fits = got > 0 && acf_layer_fits(type, k + 1, index);
                if (got > 0 && !fits) acf_fault(def, stl.text[acf_text_ins_size], instead);
            }
            if (!fits) acf_texbmp_empty(index);
        }
    }
}

void acf_fault_message()
{
    // the lists are emptied first: a message's own event loop may start another load
    const std::vector<acf_panel_fault> panels = std::move(acf_panel_faults);
    acf_panel_faults.clear();
    const std::vector<std::string> files = std::move(acf_fault_files), whys = std::move(acf_fault_whys);
    const std::vector<int> instead = std::move(acf_fault_instead);
    acf_fault_files.clear();
    acf_fault_whys.clear();
    acf_fault_instead.clear();
    for (const acf_panel_fault& f : panels) {
        acf_told.push_back(f.file);
        MACIBM_alert(0, stl.text[acf_text_panel_fault], f.file, f.why, stl.text[f.instead], ALERT_MESSAGE);
    }
    for (size_t f = 0; f < files.size(); f++) {
        std::string file = files[f];
        set_dir_chars(&file);
        acf_told.push_back(file);
        MACIBM_alert(0, stl.text[acf_text_ins_fault], file, OGL_texbmp_fault_words(whys[f]), stl.text[instead[f]],
                     ALERT_MESSAGE);
    }
}

}  // namespace

bool acf_picture_told(const std::string& file)
{
    return std::find(acf_told.begin(), acf_told.end(), file) != acf_told.end();
}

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
    acf_fault_whys.clear();
    acf_fault_instead.clear();
    acf_panel_faults.clear();
    acf_told.clear();
    std::string panel_path_used;
    bool bundled_panel = false;
    for (int v = 0; v < MNW_VIEWS; v++) {
        std::memset(scratch_array, 0, SCRATCH_BYTES);
        aircraft_imports.panel_path(0, v, &panel_path_used);
        ren.view_bmp_avail[v] = acf_panel_read(tex_type_native, panel_path_used, acf_text_panel_instead, false);
        if (v == 0 && !ren.view_bmp_avail[0]) {
            aircraft_imports.panel_path(1, 0, &panel_path_used);
            if (!acf_panel_read(tex_type_native, panel_path_used, acf_text_panel_instead, false)) {
                // A cockpit type without a default panel of its own takes the general one.
                panel_path_used = aircraft_imports.panel_default_path(0);
                aircraft_imports.panel_path(2, 0, &panel_path_used);
                bundled_panel = true;
                acf_panel_read(tex_type_native, panel_path_used, acf_text_panel_none, true);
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
                // a legacy panel's engine read-outs print only their label
                // and number, with no face of their own: theirs is painted
                const bool legacy_readout = veh[0].old_cus_layers && ((type >= 404 && type <= 410) || type == 465);
                if (!ren.view_bmp_avail[0] && (!acf_ins_drawn_live(type) || legacy_readout))
                    acf_either(acf_painted(acf_ins_tex + i, coc_path + ins_path[type]),
                               acf_painted(acf_ins_tex + i, bmp_path + ins_path[type]), acf_text_ins_without);
            }
            acf_panel_read(tex_type_paint, acf_swap_ext(panel_path_used, "-1.png"), acf_text_panel_none,
                           bundled_panel);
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
    acf_layers_check(coc_path);
    acf_fault_message();
}
