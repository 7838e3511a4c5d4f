// The GPS heads: pick an airport, VOR, NDB or fix as the target of the GPS
// receiver by kind button, database selector or typed identifier, and read
// bearing, distance, speed and time to go. Keys and the serial console send
// the same controls as commands. The world step turns the selection into the
// receiver's station; the head only chooses and shows.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "panel/instruments/instruments_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/hl_inline.h"
#include "platform/hl_util.h"
#include "records/rec_navdb.h"
#include "records/rec_render.h"

namespace {

struct gps_face {
    float x_apt, y_apt, x_vor, y_vor, x_ndb, y_ndb, x_fix, y_fix;
    float x_sel_u, y_sel_u, x_sel_d, y_sel_d;
    float x_mode_l, y_mode_l, x_mode_r, y_mode_r;
    float osx, osy;
};

const gps_face gps_ga = {64, 12, 64, -3, 64, -18, 64, -33, 63, 40, 63, 20, 53, 30, 73, 30, -7, -4};
const gps_face gps_bc = {-65, 25, -65, 10, -65, -5, -65, -20, -25, -45, -5, -45, 15, -45, 35, -45, 17, -6};
const gps_face gps_hm = {-50, -16, -25, -16, -50, -33, -25, -33, 25, -16, 25, -33, 0, -16, 50, -16, 10, -4};

constexpr int GPS_APT = 1, GPS_NDB = 2, GPS_VOR = 3, GPS_FIX = 11;
constexpr int GPS_ID_CHARS = 5;  // the characters the cursor edits

// The cursor: 0 browses the database, 1 ... 5 edits that character of the
// identifier. Shared by every GPS head and the commands.
int gps_scroll_mode = 0;

// The identifier of a database record, read only within its field (a list
// read from a file or set by a plug-in need not hold a terminator).
std::string_view gps_field(const char* field, size_t dim) { return std::string_view(field, strnlen(field, dim)); }

void gps_set_id(std::string_view id)
{
    const size_t n = std::min(id.size(), (size_t)NAV_ID_DIM - 1);
    std::memcpy(nav.nav_id[4], id.data(), n);
    nav.nav_id[4][n] = 0;
}

// The identifier of entry `index` of kind `kind`; false outside its list.
bool gps_id_of(int kind, int index, std::string_view* id)
{
    if (kind == GPS_APT) {
        if (index < 0 || index >= (int)vec_apt.size()) return false;
        *id = gps_field(vec_apt[index].apt_id, sizeof vec_apt[index].apt_id);
    } else if (kind == GPS_FIX) {
        if (index < 0 || index >= (int)vec_fix.size()) return false;
        *id = gps_field(vec_fix[index].fix_name, sizeof vec_fix[index].fix_name);
    } else {
        if (index < 0 || index >= (int)vec_nav.size()) return false;
        *id = gps_field(vec_nav[index].nav_id, sizeof vec_nav[index].nav_id);
    }
    return true;
}

void gps_take_id(int kind, int index)
{
    std::string_view id;
    if (gps_id_of(kind, index, &id)) gps_set_id(id);
}

void gps_select(int kind, int remembered)
{
    nav.gps_type = kind;
    nav.gps_use_index = remembered;
    gps_take_id(kind, remembered);
}

// `steps` navaids of the current kind on from the index (back for a
// negative count), wrapping through the list; the index stays where it is
// when the list holds none of the kind.
void gps_step_navaid(int steps)
{
    const int n = (int)vec_nav.size();
    if (n == 0 || steps == 0) return;
    const int dir = steps > 0 ? 1 : -1;
    int want = steps > 0 ? steps : -steps;
    int at = nav.gps_use_index;
    if (at < 0 || at >= n) at = dir > 0 ? -1 : n;
    int found = -1;
    for (int k = 1; k <= n && want > 0; k++) {
        const int i = ((at + dir * k) % n + n) % n;
        if (vec_nav[i].type == nav.gps_type) {
            found = i;
            want--;
        }
    }
    if (found >= 0) nav.gps_use_index = found;
}

float gps_text_cell()
{
    const int t = ins_index + PANEL_OVERLAY_TEX + VEH_INS * 3;
    return (t >= 0 && t < REN_TEXES) ? ren.tex_dx_vis[t] * inv_num_TEXT : 0.0f;
}

void gps_draw(const gps_face& f, bool lamps)
{
    const float ox = f.osx, oy = f.osy;
    const float cdx = gps_text_cell();
    if (lamps) {
        plot_ins_overlay(f.x_apt, f.y_apt, 0, nav.gps_type == GPS_APT, 2, 1, 0, 1);
        plot_ins_overlay(f.x_vor, f.y_vor, 0, nav.gps_type == GPS_VOR, 2, 1, 0, 1);
        plot_ins_overlay(f.x_ndb, f.y_ndb, 0, nav.gps_type == GPS_NDB, 2, 1, 0, 1);
        plot_ins_overlay(f.x_fix, f.y_fix, 0, nav.gps_type == GPS_FIX, 2, 1, 0, 1);
    } else {
        int cell = -1;
        if (nav.gps_type == GPS_APT) cell = 0;
        if (nav.gps_type == GPS_VOR) cell = 1;
        if (nav.gps_type == GPS_NDB) cell = 2;
        if (nav.gps_type == GPS_FIX) cell = 3;
        if (cell >= 0) plot_ins_overlay(ox - 54, oy + 33, 0, cell, 4, 1, 0, 1);
    }
    if (nav.gps_type != GPS_FIX) TEXT_plot_string(ox - 65, oy + 18, GPS_name(), 0, 2);
    TEXT_plot_string(ox - 65, oy + 9, gps_field(nav.nav_id[4], NAV_ID_DIM), 0, 2);
    if (gps_scroll_mode == 0)
        TEXT_plot_string(ox - 66, oy + 18, "_", 0, 2);
    else
        TEXT_plot_string(ox - 66 + (float)(gps_scroll_mode - 1) * cdx, oy + 8, "_", 0, 2);

    const float bearing = fltwrap(nav.act_crs_mag[4], 0.0f, 360.0f);
    TEXT_plot_number(ox - 40, oy + 9, bearing, 3, 0);
    TEXT_plot_string(ox - 40 + 4 * cdx, oy + 9, "mag", 0, 2);
    const float dist = fltlim(nav.dme_dist_nm[4], 0.0f, 9999.0f);
    TEXT_plot_number(ox, oy + 9, dist, 4, 1);
    TEXT_plot_string(ox + 7 * cdx, oy + 9, "nm", 0, 2);
    const float kts = fltlim(flt[0].V_msc * con.msctokts, 0.0f, 9999.0f);
    TEXT_plot_number(ox - 40, oy, kts, 4, 0);
    TEXT_plot_string(ox - 40 + 5 * cdx, oy, "kt", 0, 2);
    const float minutes = GPS_minutes_to_go(dist, kts);
    TEXT_plot_number(ox + 10, oy, minutes, 3, 0);
    TEXT_plot_string(ox + 10 + 4 * cdx, oy, "min", 0, 2);

    if (lamps) {
        TEXT_plot_string(ox - 25, oy - 9, "|", 0, 2);
        TEXT_plot_string(ox, oy - 9, "|", 0, 2);
        TEXT_plot_string(ox + 25, oy - 9, "|", 0, 2);
        TEXT_plot_string(ox + fltlim(5.0f * nav.hdef_dots[4], -25.0f, 25.0f), oy - 9, "o", 0, 2);
    }
}

}  // namespace

int GPS_cursor() { return gps_scroll_mode; }

int GPS_next_kind(int kind)
{
    switch (kind) {
    case GPS_APT: return GPS_FIX;
    case GPS_FIX: return GPS_NDB;
    case GPS_NDB: return GPS_VOR;
    case GPS_VOR: return GPS_APT;
    default: return 0;
    }
}

void GPS_page(int kind)
{
    switch (kind) {
    case GPS_APT: gps_select(GPS_APT, nav.gps_apt_index); break;
    case GPS_VOR: gps_select(GPS_VOR, nav.gps_vor_index); break;
    case GPS_NDB: gps_select(GPS_NDB, nav.gps_ndb_index); break;
    case GPS_FIX: gps_select(GPS_FIX, nav.gps_fix_index); break;
    default: break;
    }
}

int GPS_cursor_step(int cursor, int dir)
{
    const int lo = nav.gps_type == GPS_FIX ? 1 : 0;
    const int hi = nav.gps_type == GPS_FIX ? 5 : 4;
    return intwrap(cursor + dir, lo, hi);
}

int GPS_held_steps() { return mnw.delay_dragging ? intlim((int)(200.0f * mnw.prd_FM), 1, 200) : 1; }

void GPS_step(int cursor, int mag)
{
    if (mag == 0) return;
    if (cursor == 0) {
        if (nav.gps_type == GPS_APT)
            nav.gps_use_index = intwrap(nav.gps_use_index + mag, 0, (int)vec_apt.size() - 1);
        else if (nav.gps_type == GPS_FIX)
            nav.gps_use_index = intwrap(nav.gps_use_index + mag, 0, (int)vec_fix.size() - 1);
        else
            gps_step_navaid(mag);
    } else if (cursor >= 1 && cursor <= GPS_ID_CHARS) {
        char* id = nav.nav_id[4];
        const size_t len = strnlen(id, NAV_ID_DIM);
        // a character past the end (the terminator included) counts as '0';
        // the identifier is then blank-padded to its five characters and
        // ends there, rather than running on into what the buffer held
        const char c = (size_t)(cursor - 1) < len ? id[cursor - 1] : 0;
        if (len < (size_t)cursor) {
            for (int p = (int)len; p < GPS_ID_CHARS; p++) id[p] = ' ';
            id[GPS_ID_CHARS] = 0;
        }
        id[cursor - 1] = code_to_char(intwrap(char_to_code(c) + mag, 0, 36));
    }
}

void GPS_take_id(int kind, int index) { gps_take_id(kind, index); }

void GPS_lookup()
{
    get_index_from_id(std::string(gps_field(nav.nav_id[4], NAV_ID_DIM)), nav.gps_type, &nav.gps_use_index,
                      (float)flt[0].dob_lat, (float)flt[0].dob_lon);
}

void GPS_remember()
{
    switch (nav.gps_type) {
    case GPS_APT: nav.gps_apt_index = nav.gps_use_index; break;
    case GPS_VOR: nav.gps_vor_index = nav.gps_use_index; break;
    case GPS_NDB: nav.gps_ndb_index = nav.gps_use_index; break;
    case GPS_FIX: nav.gps_fix_index = nav.gps_use_index; break;
    default: break;
    }
}

std::string_view GPS_name()
{
    const int i = nav.gps_use_index;
    std::string_view name;
    if (nav.gps_type == GPS_APT) {
        if (i >= 0 && i < (int)vec_apt.size()) name = vec_apt[i].apt_name;
    } else if (i >= 0 && i < (int)vec_nav.size()) {
        name = vec_nav[i].nav_name;
    }
    return name.substr(0, 19);
}

float GPS_minutes_to_go(float dist_nm, float kts) { return fltlim(dist_nm / fltmax2(kts, 1.0f) * 60.0f, 0.0f, 999.0f); }

void update_GPS(int input)
{
    if (!ins_avionics_powered() || nav.power[4] == 0) return;
    const gps_face& f = ins_type == 232 ? gps_ga : (ins_type == 233 ? gps_bc : gps_hm);
    const bool panel = input == 0;

    // every control is read before any acts, so command 3 moves one place
    const int next = input == 3 ? GPS_next_kind(nav.gps_type) : 0;
    const bool apt = (panel && but_bool(f.x_apt, f.y_apt, 8, 0)) || input == 10 || next == GPS_APT;
    const bool vor = (panel && but_bool(f.x_vor, f.y_vor, 8, 0)) || input == 11 || next == GPS_VOR;
    const bool ndb = (panel && but_bool(f.x_ndb, f.y_ndb, 8, 0)) || input == 12 || next == GPS_NDB;
    const bool fix = (panel && but_bool(f.x_fix, f.y_fix, 8, 0)) || input == 13 || next == GPS_FIX;
    const bool left = (panel && but_bool(f.x_mode_l, f.y_mode_l, 6, mnw.delay_dragging)) || input == -2;
    const bool right = (panel && but_bool(f.x_mode_r, f.y_mode_r, 6, mnw.delay_dragging)) || input == 2;
    const bool down = (panel && but_bool(f.x_sel_d, f.y_sel_d, 6, mnw.delay_dragging)) || input == -1;
    const bool up = (panel && but_bool(f.x_sel_u, f.y_sel_u, 6, mnw.delay_dragging)) || input == 1;

    if (apt) GPS_page(GPS_APT);
    if (vor) GPS_page(GPS_VOR);
    if (ndb) GPS_page(GPS_NDB);
    if (fix) GPS_page(GPS_FIX);

    if (left) gps_scroll_mode = GPS_cursor_step(gps_scroll_mode, -1);
    if (right) gps_scroll_mode = GPS_cursor_step(gps_scroll_mode, 1);

    const int n = GPS_held_steps();
    int scroll_mag = 0;
    if (down) scroll_mag = n;
    if (up) scroll_mag = -n;
    GPS_step(gps_scroll_mode, scroll_mag);
    if (!panel) return;

    if (gps_scroll_mode == 0)
        gps_take_id(nav.gps_type, nav.gps_use_index);
    else if (mnw.puff1)
        GPS_lookup();
    GPS_remember();
    gps_draw(f, ins_type == 232 || ins_type == 233);
}
