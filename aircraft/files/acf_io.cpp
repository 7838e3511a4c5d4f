// The aircraft file: reading an .acf file into an aircraft slot, writing a
// slot back, and the folder test that guards which files are read.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "aircraft/aircraft_local.h"
#include "records/rec_stl.h"

namespace {

// One file image at a time: the reader and writer run on the main thread.
unsigned char acf_image[ACF_BODY_BYTES];

int acf_lower(int c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }
bool acf_is_sep(char c) { return c == ':' || c == '/' || c == '\\'; }

// A text field of the record as a string, stopping at its width when it has
// no terminator.
std::string acf_text(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

// Reads the open current input stream's image into slot p; 1 when the image
// began at all (a short file leaves the rest zero).
int acf_read_image(int p)
{
    VInStream& s = inf[inf_use];
    s.read(reinterpret_cast<char*>(acf_image), ACF_BODY_BYTES);
    const int got = int(s.gcount());
    s.close();
    acf_take_image(p, acf_image, got);
    return 1;
}

// Airfoils of every present part that carries them.
void acf_load_airfoils(int p)
{
    veh_struct& v = veh[p];
    for (int part = 0; part < VEH_AFL; part++) {
        if (!have_this_part(p, part, 6)) continue;
        load_foil_for_part(acf_text(v.Rafl0[part], 40), p, part, 0, 0);
        load_foil_for_part(acf_text(v.Rafl1[part], 40), p, part, 0, 1);
        load_foil_for_part(acf_text(v.Tafl0[part], 40), p, part, 1, 0);
        load_foil_for_part(acf_text(v.Tafl1[part], 40), p, part, 1, 1);
        acf_settle_reynolds(v.afl[part]);
    }
}

// A panel slot scaled past what the panel can show is held to the panel's
// range, with one message for the file (none in a trial read, whose record
// is put back: the load that follows gives it). Only the user's panel is
// shown, so only its file is named.
void acf_panel_sizes_held(int p, const char* path)
{
    int first = -1;
    float was = 0.0f;
    const int held = acf_hold_ins_sizes(p, &first, &was);
    if (held == 0 || alert_trial > 0 || p != 0) return;
    char size[32];
    std::snprintf(size, sizeof size, "%g", (double)was);
    std::string what = "Instrument slot " + std::to_string(first) + " has the scale " + size;
    if (held > 1) what += " (and " + std::to_string(held - 1) + " more slots are out of range)";
    MACIBM_alert(mnw.top_win, "This aircraft's panel scales an instrument past what the panel can show:", path,
                 what + ".", "The instrument is drawn at the nearest scale the panel allows.", ALERT_MESSAGE);
}

// A slot in use standing where no panel reaches is left off the panel (the
// panel loops ask acf_ins_placed), with one message for the user's file;
// the record keeps the file's numbers, so a save writes them back as read.
void acf_panel_places_told(int p, const char* path)
{
    int first = -1, is_y = 0;
    float at = 0.0f;
    const int out = acf_ins_misplaced(p, &first, &is_y, &at);
    if (out == 0 || alert_trial > 0 || p != 0) return;
    constexpr int txt_misplaced = 633, txt_at_x = 634, txt_at_y = 635, txt_more = 636, txt_left_off = 637;
    char line[200], more[200];
    const float where[2] = {(float)first, at};
    str_format_floats(line, sizeof line, stl.text[is_y ? txt_at_y : txt_at_x], where, 2);
    std::string what = line;
    if (out > 1) {
        const float rest = (float)(out - 1);
        str_format_floats(more, sizeof more, stl.text[txt_more], &rest, 1);
        what += std::string(" ") + more;
    }
    MACIBM_alert(mnw.top_win, stl.text[txt_misplaced], path, what + ".", stl.text[txt_left_off], ALERT_MESSAGE);
}

int acf_read(int p, int is_batch)
{
    if (!path_is_legal(veh[p].path)) return 0;

    char name[500], path[500];
    C_to_C(veh[p].name, name);
    C_to_C(veh[p].path, path);
    std::memset(&veh[p], 0, sizeof(veh_struct));

    int result;
    if (inf_open(path, 4, ACF_VERSION, 0))
        result = acf_read_image(p);
    else
        result = OLD_IO_acf(path, p);

    C_to_C(name, veh[p].name);
    C_to_C(path, veh[p].path);
    veh[p].cockpit_M = -1;
    if (result != 1) return result;

    acf_hold_counts(p);
    // A number that is no number would stop the flight at its first step:
    // such a file is damaged, and the caller flies the default aircraft.
    if (const char* bad = acf_first_nonfinite(veh[p])) {
        constexpr int txt_not_a_number = 781, txt_the_value = 782;
        MACIBM_alert(mnw.top_win, stl.text[txt_not_a_number], path, stl.text[txt_the_value] + " " + bad, "",
                     ALERT_MESSAGE);
        return 0;
    }
    acf_panel_sizes_held(p, path);
    acf_panel_places_told(p, path);
    if (platform_imports.program != APP_BRIEFING) {
        acf_load_airfoils(p);
        veh[p].cockpit_M = build_obs(0, 0, 0, 0, acf_cockpit_obj_path(path), 106, 13);
    }
    ACF_autoset(p);
    ACF_check(p, is_batch);
    return result;
}

int acf_write(int p)
{
    ACF_check(p, 0);
    veh[p].is_APL = 0;
    if (!ouf_open(veh[p].path, 4, ACF_VERSION)) return 0;
    acf_body_to_bytes(veh[p], acf_image);
    ouf.write(reinterpret_cast<const char*>(acf_image), ACF_BODY_BYTES);
    ouf.close();
    return ouf.fail() ? 0 : 1;
}

}  // namespace

void acf_settle_reynolds(airfoil_struct& a)
{
    for (int x = 0; x < 2; x++) {
        float* re = a.re_num[x];
        if (std::fabs(re[1] - re[0]) < 0.01f) {
            re[0] = 0.0f;
            re[1] = 99.9f;
        }
    }
}

int path_is_legal(const char* path)
{
    const size_t n = app_path.size();
    const size_t len = strnlen(path, 500);
    if (len < n) return 0;
    for (size_t i = 0; i < n; i++)
        if (acf_lower((unsigned char)path[i]) != acf_lower((unsigned char)app_path[i])) return 0;
    // A path that climbs out of the program folder again is not inside it.
    size_t start = n;
    for (size_t i = n; i <= len; i++) {
        if (i == len || acf_is_sep(path[i])) {
            if (i - start == 2 && path[start] == '.' && path[start + 1] == '.') return 0;
            start = i + 1;
        }
    }
    return 1;
}

std::string acf_cockpit_obj_path(const char* acf_path)
{
    std::string s(acf_path, strnlen(acf_path, 500));
    if (s.size() > 4) s.resize(s.size() - 4);
    return s + "_cockpit.obj";
}

int IO_acf(int IO_type, int p, int is_batch)
{
    if (IO_type == 0) return acf_read(p, is_batch);
    if (IO_type == 1) return acf_write(p);
    return 0;
}
