// The legacy GPS and FMS units. The GPS picks its target among airports,
// VORs, NDBs and fixes and shows course, distance, speed and time to go; the
// FMS edits the flight plan one entry at a time and, once a second, measures
// the plan and passes the active entry. The selection, plan and their rules
// are the current panel's; the faces, keys and cursors are the legacy
// units' own.
#include "panel/legacy/legacy_local.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "panel/instruments/instruments.h"
#include "panel/panel.h"
#include "records/rec_navdb.h"
#include "records/rec_stg.h"

namespace {

bool old_unit_powered() { return stg.avionics != 0 && tot_volt_avail() > 0.1f; }

std::string_view old_field(const char* s, size_t dim) { return std::string_view(s, strnlen(s, dim)); }

// ---------------------------------------------------------------------------
// GPS
// ---------------------------------------------------------------------------

constexpr int OLD_APT = 1, OLD_NDB = 2, OLD_VOR = 3, OLD_FIX = 11, OLD_USER_FIX = 13;
// The page keys' kinds, in the order the keys are laid out and handled.
constexpr int old_page_kind[4] = {OLD_APT, OLD_VOR, OLD_NDB, OLD_FIX};

struct old_gps_face {
    float key[4][2];                          // airport, VOR, NDB, fix page keys (half-size 8)
    float left[2], right[2], inc[2], dec[2];  // cursor and selector (half-size 6)
    float bx, by;                             // text base, unscaled pixels
    int charset;
    bool lamps_at_keys, scale;
};
constexpr old_gps_face old_gps_faces[3] = {
    {{{64, 11}, {64, -4}, {64, -19}, {64, -34}}, {53, 30}, {73, 30}, {63, 20}, {63, 40}, -7, -4, 111, true, true},
    {{{-64, 25}, {-64, 10}, {-64, -5}, {-64, -20}}, {15, -45}, {35, -45}, {-5, -45}, {-25, -45}, 17, -6, 111, true, true},
    {{{-50, -16}, {-25, -16}, {-50, -33}, {-25, -33}}, {0, -16}, {50, -16}, {25, -33}, {25, -16}, 10, -3, 114, false, false},
};

// The cursor of the legacy units: 0 browses, 1 ... 5 edits a character.
int old_gps_cursor = 0;

bool old_box(const float c[2], float h, int held) { return OLD_but_mouse_region(c[0] - h, c[1] - h, c[0] + h, c[1] + h, held) != 0; }

bool old_database_kind(int kind) { return kind == OLD_APT || kind == OLD_NDB || kind == OLD_VOR || kind == OLD_FIX; }

void old_gps_draw(const old_gps_face& f)
{
    const int cs = f.charset;
    const float bx = f.bx, by = f.by;
    for (int k = 0; k < 4; k++) {
        if (nav.gps_type != old_page_kind[k]) continue;
        if (f.lamps_at_keys)
            OLD_plot_INS_handle(f.key[k][0] * ins_size, f.key[k][1] * ins_size, k);
        else
            OLD_plot_INS_handle(-40.0f, 28.0f, k);
    }
    std::string_view name;
    if (nav.gps_type == OLD_USER_FIX)
        name = "User-Defined Fix";
    else if (nav.gps_type != OLD_FIX)
        name = GPS_name();
    OLD_OGL_string(43, bx - 66, by + 20, name, 9999.0f, cs);
    OLD_OGL_string(43, bx - 66, by + 10, old_field(nav.nav_id[4], NAV_ID_DIM), 9999.0f, cs);
    if (old_gps_cursor == 0)
        OLD_OGL_string(43, bx - 65, by + 18, "_", 9999.0f, cs);
    else
        OLD_OGL_string(43, bx - 65 + 6.0f * (float)(old_gps_cursor - 1), by + 8, "_", 9999.0f, cs);

    OLD_OGL_number(55, bx - 36, by + 10, fltwrap(nav.sel_crs_mag[4], 0.0f, 360.0f), 3, 0, 0, cs);
    OLD_OGL_string(55, bx - 18, by + 10, "mag", 9999.0f, cs);
    // The distance in the five cells of its field, its point in a cell of
    // its own (under the digits it touched the ground speed's line 10
    // below). From 1,000 nm on the five cells hold whole miles.
    const float dist = fltlim(nav.dme_dist_nm[4], 0.0f, 9999.0f);
    if (std::round(dist * 10.0f) < 9999.5f) {
        OLD_OGL_number_point(55, bx + 6, by + 10, dist, 3, 1, 0, cs);
    } else {
        OLD_OGL_number(55, bx + 6, by + 10, dist, 5, 0, 0, cs);
    }
    OLD_OGL_string(55, bx + 36, by + 10, "nm", 9999.0f, cs);
    const float kts = fltlim(flt[0].V_msc * con.msctokts, 0.0f, 9999.0f);
    OLD_OGL_number(55, bx - 66, by, kts, 4, 0, 0, cs);
    OLD_OGL_string(55, bx - 42, by, "kt", 9999.0f, cs);
    OLD_OGL_number(55, bx + 6, by, GPS_minutes_to_go(dist, kts), 3, 0, 0, cs);
    OLD_OGL_string(55, bx + 24, by, "min", 9999.0f, cs);
    if (!f.scale) return;
    for (float x : {-25.0f, 0.0f, 25.0f}) OLD_OGL_string(43, bx + x, by - 10, "|", 9999.0f, cs);
    OLD_OGL_string(43, bx + fltlim(nav.hdef_dots[4] * 10.0f, -25.0f, 25.0f), by - 10, "o", 9999.0f, cs);
}

// ---------------------------------------------------------------------------
// FMS
// ---------------------------------------------------------------------------

struct old_fms_face {
    float text_y_os, sel_y_os, big_btn_size, sma_btn_size, y_top_big_row, y_bot_big_row;
    float but_dx, but_dy, bus_osx, bus_osy;
};
constexpr old_fms_face old_fms_large = {0, -2, 9, 7, 12, -6, 17, 15, -5, 0};
constexpr old_fms_face old_fms_small = {-19, -15, 6, 5, 2, -10, 17, 10, -4, 1};

constexpr int OLD_FMS_ID = (int)sizeof nav.fms_idstr[0];
constexpr int OLD_FMS_ALT = (int)sizeof nav.fms_altstr[0];

// What the legacy units keep, shared by every one on the panel.
int old_entry_char = 0;  // cursor in the field being edited
int old_entry_alt = 0;   // 1: the altitude field, 0: the identifier
float old_dis_to_go_nm = 0.0f;
int old_ete_hrs = 0, old_ete_min = 0;
int old_fms_seen_next = -1;  // the active entry at the last once-a-second update

int old_fms_index(int i) { return intlim(i, 0, FMS_ENTRIES - 1); }

// The once-a-second work: legs to the shown entry, passing, time to go.
void old_fms_second()
{
    old_dis_to_go_nm = 0.0f;
    const int e1 = old_fms_index(nav.fms_next_index);
    for (int e = e1; e <= FMS_ENTRIES - 2; e++) {
        if (!fms_has_position(e)) continue;
        float lat1 = (float)flt[0].dob_lat, lon1 = (float)flt[0].dob_lon;
        if (e != e1) {
            // no leg comes from a blank entry
            if (!fms_has_position(e - 1)) continue;
            lat1 = nav.fms_lat[e - 1];
            lon1 = nav.fms_lon[e - 1];
        }
        const float lat2 = nav.fms_lat[e], lon2 = nav.fms_lon[e];
        const float leg = fms_leg_nm(lat1, lon1, lat2, lon2);
        if (e <= nav.fms_disp_index) old_dis_to_go_nm += leg;
        fms_pass(e, leg, fms_leg_course(lat1, lon1, lat2, lon2));
    }
    fms_time_to_go(old_dis_to_go_nm, &old_ete_hrs, &old_ete_min);
    if (nav.fms_next_index != old_fms_seen_next) {
        old_fms_seen_next = nav.fms_next_index;
        nav.fms_disp_index = old_fms_index(nav.fms_next_index);
    }
}

void old_fms_text(int colour, float x, float y, std::string_view s) { OLD_OGL_string(colour, x, y, s, 9999.0f, 114); }

void old_fms_screen(const old_fms_face& f, int d)
{
    const float t = f.text_y_os;
    old_fms_text(55, -45, t + 68, "Plan Segment:");
    OLD_OGL_number(55, 39, t + 68, (float)(d + 1), 2, 0, 0, 114);
    const int kind = nav.fms_type[d];
    const char* kind_name = kind == 0 ? "???" : kind == 1 ? "APT"
                                            : kind == 2   ? "NDB"
                                            : kind == 3   ? "VOR"
                                            : kind == 11  ? "FIX"
                                            : kind == 13  ? "L/L"
                                                          : nullptr;
    if (kind_name) old_fms_text(43, -60, t + 58, kind_name);
    // a plan file may hold a word as long as the buffer: it ends with the name row
    old_fms_text(43, -36, t + 58, old_field(nav.fms_idstr[d], OLD_FMS_ID).substr(0, 15));
    if (old_entry_alt == 0) old_fms_text(43, 6.0f * (float)old_entry_char - 36, t + 56, "_");
    old_fms_text(43, -60, t + 38, "Fly at       ft");
    old_fms_text(43, -18, t + 38, old_field(nav.fms_altstr[d], OLD_FMS_ALT));
    if (old_entry_alt == 1) old_fms_text(43, 6.0f * (float)old_entry_char - 18, t + 36, "_");
    old_fms_text(55, -60, t + 28, "DIS        ETE   :");
    if (kind == 0) return;
    OLD_OGL_number(55, -36, t + 28, old_dis_to_go_nm, 6, 1, 0, 114);
    OLD_OGL_number(55, 30, t + 28, (float)old_ete_hrs, 2, 0, 0, 114);
    OLD_OGL_number(55, 48, t + 28, (float)old_ete_min, 2, 0, 0, 114);
}

bool old_fms_key(float x, float y, float h) { return OLD_but_mouse_region(x - h, y - h, x + h, y + h, 0) != 0; }

// The unit's keys; the entry a key touched, -1 for none.
int old_fms_keys(const old_fms_face& f)
{
    int touched = -1;
    const int d = nav.fms_disp_index;
    for (float x : {-76.0f, 76.0f})
        for (int row = 0; row < 3; row++)
            if (old_fms_key(x, f.sel_y_os + 61.0f - 10.0f * (float)row, 5.0f)) {
                old_entry_alt = row == 2 ? 1 : 0;
                old_entry_char = 0;
            }

    static constexpr float key_x[5] = {-56, -33, -10, 13, 36};
    const float big = f.big_btn_size;
    if (old_fms_key(key_x[0], f.y_top_big_row, big)) {
        fms_clear_plan(false);
        old_entry_char = old_entry_alt = 0;
        touched = 0;
    }
    for (int dir : {-1, 1}) {
        if (!old_fms_key(key_x[dir < 0 ? 1 : 2], f.y_top_big_row, big)) continue;
        touched = nav.fms_disp_index;
        nav.fms_disp_index = old_fms_index(nav.fms_disp_index + dir);
        old_entry_char = old_entry_alt = 0;
    }
    if (old_fms_key(key_x[3], f.y_top_big_row, big)) {
        fms_clear_entry(d);
        old_entry_char = old_entry_alt = 0;
    }
    if (old_fms_key(key_x[4], f.y_top_big_row, big)) {
        nav.fms_next_index = d;
        nav.gps_type = nav.fms_type[d];
        nav.gps_use_index = nav.fms_index[d];
    }
    static constexpr int kinds[5] = {1, 3, 2, 11, 13};
    for (int k = 0; k < 5; k++) {
        if (!old_fms_key(key_x[k], f.y_bot_big_row, big)) continue;
        nav.fms_type[d] = kinds[k];
        touched = d;
    }
    if (old_fms_key(7.0f * f.but_dx - 55.0f + f.bus_osx, f.but_dy - 22.0f + f.bus_osy, f.sma_btn_size)) {
        if (old_entry_char >= 0 && old_entry_char < OLD_FMS_ID) {
            char& c = nav.fms_idstr[d][old_entry_char];
            c = c == '-' ? '+' : '-';
        }
        old_entry_char = intwrap(old_entry_char + 1, 0, 13);
        if (old_entry_char == 3 || old_entry_char == 6 || old_entry_char == 11) old_entry_char++;
    }
    for (int c = 0; c < 8; c++)
        for (int r = 0; r < 5; r++) {
            const float x = (float)c * f.but_dx - 55.0f + f.bus_osx;
            const float y = -26.0f - (float)r * f.but_dy + f.bus_osy;
            if (old_fms_key(x, y, f.sma_btn_size)) fms_keypad_key(c, r, nav.fms_disp_index, old_entry_alt, &old_entry_char, &touched);
        }
    return touched;
}

// The name row of entry d; a name whose index lies outside its list shows
// nothing.
std::string_view old_fms_name(int d)
{
    const int i = nav.fms_index[d];
    std::string_view name;
    switch (nav.fms_type[d]) {
    case 0: break;
    case 13: name = "    ---lat ----lon"; break;
    case 11: name = old_field(nav.fms_idstr[d], OLD_FMS_ID); break;
    case 1:
        if (i >= 0 && i < (int)vec_apt.size()) name = vec_apt[i].apt_name;
        break;
    default:
        if (i >= 0 && i < (int)vec_nav.size()) name = vec_nav[i].nav_name;
        break;
    }
    return name.substr(0, 19);
}

}  // namespace

void OLD_update_GPS(int input)
{
    if (!old_unit_powered()) return;
    const int face = ins_type == 233 ? 1 : (ins_type == 234 ? 2 : 0);
    if (input == 0 && ins_type != 232 && ins_type != 233 && ins_type != 234) return;
    const old_gps_face& f = old_gps_faces[face];
    const bool panel = input == 0;

    // every control is read before any acts, so command 3 moves one page
    const int next = input == 3 ? GPS_next_kind(nav.gps_type) : 0;
    bool page[4];
    for (int k = 0; k < 4; k++)
        page[k] = (panel && old_box(f.key[k], 8.0f, 0)) || input == 10 + k || next == old_page_kind[k];
    const bool left = (panel && old_box(f.left, 6.0f, mnw.delay_dragging)) || input == -2;
    const bool right = (panel && old_box(f.right, 6.0f, mnw.delay_dragging)) || input == 2;
    const bool inc = (panel && old_box(f.inc, 6.0f, mnw.delay_dragging)) || input == -1;
    const bool dec = (panel && old_box(f.dec, 6.0f, mnw.delay_dragging)) || input == 1;

    for (int k = 0; k < 4; k++)
        if (page[k]) GPS_page(old_page_kind[k]);
    if (left) old_gps_cursor = GPS_cursor_step(old_gps_cursor, -1);
    if (right) old_gps_cursor = GPS_cursor_step(old_gps_cursor, 1);
    const int n = GPS_held_steps();
    GPS_step(old_gps_cursor, (inc ? n : 0) - (dec ? n : 0));
    if (!panel) return;

    // a user-defined fix has no list: it keeps the identifier the plan gave
    if (old_database_kind(nav.gps_type)) {
        if (old_gps_cursor == 0)
            GPS_take_id(nav.gps_type, nav.gps_use_index);
        else if (mnw.puff1 && panel_input_pass)
            GPS_lookup();
    }
    GPS_remember();
    old_gps_draw(f);
}

void OLD_update_FMS()
{
    if (!old_unit_powered()) return;
    const old_fms_face& f = ins_type == 390 ? old_fms_small : old_fms_large;
    nav.fms_disp_index = old_fms_index(nav.fms_disp_index);
    if (mnw.puff1 && panel_input_pass) old_fms_second();
    const int d = nav.fms_disp_index;
    old_fms_screen(f, d);
    const int touched = old_fms_keys(f);
    if (touched >= 0 && touched < FMS_ENTRIES) fms_resolve(touched, old_entry_alt);
    OLD_OGL_string(55, -60, f.text_y_os + 48, old_fms_name(nav.fms_disp_index), 9999.0f, 114);
}
