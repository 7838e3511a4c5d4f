// The FMS head: a 100-entry flight plan edited one entry at a time by
// identifier, kind, altitude or coordinates, saved and loaded as a file,
// with the distance and time still to fly to the shown entry. Once a second
// it moves the active entry on as the aircraft passes it and hands the new
// one to the GPS receiver (and its altitude to the autopilot in LNAV).
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "panel/instruments/instruments_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "platform/hl_inline.h"
#include "platform/hl_util.h"
#include "platform/io/io.h"
#include "records/rec_navdb.h"
#include "records/rec_render.h"

namespace {

constexpr int FMS_ID_DIM = (int)sizeof nav.fms_idstr[0];
constexpr int FMS_ALT_DIM = (int)sizeof nav.fms_altstr[0];
// These are the values kept in fms_type; 0 there marks a blank entry.
constexpr int FMS_APT = 1, FMS_NDB = 2, FMS_VOR = 3, FMS_FIX = 11, FMS_LL = 13;

// Only the geometry differs between the two heads; fms_keys and fms_draw share the rest of their
// code.
struct fms_face {
    float txt_y_os, sel_y_os, big_btn_size, sma_btn_size, y_top_big_row, y_bot_big_row;
    float but_dx, but_dy, bus_osx, bus_osy;
};
const fms_face fms_large = {0, -2, 9, 7, 12, -6, 17, 15, -5, 0};
const fms_face fms_small = {-19, -15, 6, 5, 2, -10, 17, 10, -4, 1};

// Shared by every FMS head.
int fms_entry_chr = 0;  // cursor in the text being edited
int fms_entry_alt = 0;  // 1: the keypad edits the altitude
float fms_dis_to_go_nm = 0.0f;
int fms_ete_hrs = 0, fms_ete_min = 0;
// Starting at -1, which no entry has, makes the first fms_legs pass bring the active entry onto
// the display.
int fms_old_next_index = -1;

int fms_clamp_index(int i) { return intlim(i, 0, FMS_ENTRIES - 1); }

bool fms_is_digit(char c) { return c >= '0' && c <= '9'; }

// Bounds the read to the field, so a text that fills it without a terminator is still read
// correctly.
std::string_view fms_text(const char* field, size_t dim) { return std::string_view(field, strnlen(field, dim)); }

// Keys of the head; returns the entry to look up again, -1 for none.
int fms_keys(const fms_face& f)
{
    int tickled = -1;
    int& d = nav.fms_disp_index;
    d = fms_clamp_index(d);
    // The line keys work alike on both sides of the screen: the upper two put the cursor at the
    // start of the identifier, the third at the start of the altitude.
    for (float x : {-76.0f, 76.0f}) {
        if (but_bool(x, f.sel_y_os + 61, 5, 0) || but_bool(x, f.sel_y_os + 51, 5, 0)) {
            fms_entry_chr = 0;
            fms_entry_alt = 0;
            return tickled;
        }
        if (but_bool(x, f.sel_y_os + 41, 5, 0)) {
            fms_entry_chr = 0;
            fms_entry_alt = 1;
            return tickled;
        }
    }
    const float bx[5] = {-56, -33, -10, 13, 36};
    const float bs = f.big_btn_size;
    if (but_bool(bx[0], f.y_top_big_row, bs, 0)) {
        fms_clear_plan(true);
        fms_entry_chr = fms_entry_alt = 0;
        // Returning 0 makes fms_resolve hand the now blank first entry to the receiver as well.
        return 0;
    }
    const bool prev = but_bool(bx[1], f.y_top_big_row, bs, 0);
    if (prev || but_bool(bx[2], f.y_top_big_row, bs, 0)) {
        // The entry being left is the one returned, so the text typed into it is resolved although
        // the display has moved on. At either end of the plan the clamp keeps the display where it
        // is.
        tickled = d;
        d = fms_clamp_index(d + (prev ? -1 : 1));
        fms_entry_chr = fms_entry_alt = 0;
        return tickled;
    }
    if (but_bool(bx[3], f.y_top_big_row, bs, 0)) {
        fms_clear_entry(d);
        fms_entry_chr = fms_entry_alt = 0;
        return tickled;
    }
    if (but_bool(bx[4], f.y_top_big_row, bs, 0)) {
        // The shown entry becomes the active one, and fms_legs then measures its first leg from
        // the aircraft straight to it.
        nav.fms_next_index = d;
        nav.gps_type = nav.fms_type[d];
        nav.gps_use_index = nav.fms_index[d];
        return tickled;
    }
    const int kinds[5] = {FMS_APT, FMS_VOR, FMS_NDB, FMS_FIX, FMS_LL};
    for (int k = 0; k < 5; k++) {
        if (but_bool(bx[k], f.y_bot_big_row, bs, 0)) {
            nav.fms_type[d] = kinds[k];
            // The same text can mean something else under the new kind, so the entry is resolved
            // again.
            return d;
        }
    }
    if (but_bool(7 * f.but_dx - 55 + f.bus_osx, f.but_dy - 22 + f.bus_osy, f.sma_btn_size, 0)) {
        if (fms_entry_chr >= 0 && fms_entry_chr < FMS_ID_DIM) {
            char& c = nav.fms_idstr[d][fms_entry_chr];
            // Anything but a minus becomes a minus, so a blank or a digit under the cursor takes
            // one press for '-' and a second for '+'.
            c = c == '-' ? '+' : '-';
        }
        fms_entry_chr = intwrap(fms_entry_chr + 1, 0, 13);
        // Positions 3, 6 and 11 hold the two points and the gap of a coordinate text, so a step
        // from 2 lands on 4.
        if (fms_entry_chr == 3 || fms_entry_chr == 6 || fms_entry_chr == 11) fms_entry_chr++;
        // the altitude text has room for five characters only
        if (fms_entry_alt) fms_entry_chr = intlim(fms_entry_chr, 0, 4);
        return tickled;
    }
    for (int i = 0; i < 8; i++) {
        for (int j = 0; j < 5; j++) {
            const float x = (float)i * f.but_dx - 55 + f.bus_osx;
            const float y = -26 - (float)j * f.but_dy + f.bus_osy;
            if (but_bool(x, y, f.sma_btn_size, 0)) {
                fms_keypad_key(i, j, d, fms_entry_alt, &fms_entry_chr, &tickled);
                return tickled;
            }
        }
    }
    return tickled;
}

// The once-a-second pass: legs, passing, distance and time to go.
void fms_legs()
{
    // The first leg runs from the aircraft to the active entry, and later ones from entry to
    // entry. Legs up to the shown entry are summed, so an entry before the active one shows a
    // distance of zero.
    fms_dis_to_go_nm = 0.0f;
    const int e1 = fms_clamp_index(nav.fms_next_index);
    float from_lat = (float)flt[0].dob_lat, from_lon = (float)flt[0].dob_lon;
    for (int i = e1; i <= 98; i++) {
        // a blank entry is no leg end, and no leg starts from it
        if (!fms_has_position(i)) continue;
        const float lat2 = nav.fms_lat[i], lon2 = nav.fms_lon[i];
        const float dis = fms_leg_nm(from_lat, from_lon, lat2, lon2);
        const float crs = fms_leg_course(from_lat, from_lon, lat2, lon2);
        if (i <= nav.fms_disp_index) fms_dis_to_go_nm += dis;
        // fms_pass may move fms_next_index on during this walk; e1 was taken beforehand, so the
        // start of the walk does not shift.
        fms_pass(i, dis, crs);
        from_lat = lat2;
        from_lon = lon2;
    }
    fms_time_to_go(fms_dis_to_go_nm, &fms_ete_hrs, &fms_ete_min);
    // The display jumps only when the active entry has changed. Between changes the pilot can page
    // through the plan without being pulled back.
    if (fms_old_next_index != nav.fms_next_index) {
        fms_old_next_index = nav.fms_next_index;
        nav.fms_disp_index = fms_clamp_index(nav.fms_next_index);
    }
}

// The name line of the shown entry; empty when its list is.
std::string_view fms_name(int d)
{
    std::string_view name;
    const int kind = nav.fms_type[d];
    if (kind == FMS_LL) {
        // a coordinate text past 90 or 180 degrees says so where the legend stands
        name = fms_entry_refused(d) ? "out of range" : "    ---lat ----lon";
    } else if (kind == FMS_FIX) {
        name = fms_text(nav.fms_idstr[d], FMS_ID_DIM);
    } else if (kind == FMS_APT) {
        if (!vec_apt.empty()) {
            // The index is clamped in the record itself, not just for this read, because it may
            // date from another kind or a list of another length.
            nav.fms_index[d] = intlim(nav.fms_index[d], 0, (int)vec_apt.size() - 1);
            name = vec_apt[nav.fms_index[d]].apt_name;
        }
    } else if (!vec_nav.empty()) {
        nav.fms_index[d] = intlim(nav.fms_index[d], 0, (int)vec_nav.size() - 1);
        name = vec_nav[nav.fms_index[d]].nav_name;
    }
    return name.substr(0, 19);
}

void fms_draw(const fms_face& f)
{
    const int ti = ins_index + PANEL_OVERLAY_TEX + VEH_INS * 3;
    // The width of one character cell, taken from the instrument's own text texture. The columns
    // below are multiples of it.
    const float cdx = (ti >= 0 && ti < REN_TEXES) ? ren.tex_dx_vis[ti] * inv_num_TEXT : 0.0f;
    const float t = f.txt_y_os, x0 = -60.0f;
    const int d = nav.fms_disp_index;
    TEXT_plot_string(x0, t + 65, "Plan Segment", 0, 2);
    TEXT_plot_number(x0 + 13 * cdx, t + 65, (float)(d + 1), 2, 0);
    // The cursor offsets match the text before each field: a three-letter kind and a gap make four
    // cells, "fly at" and a gap make seven.
    if (fms_entry_alt == 0)
        TEXT_plot_string(x0 + (float)(fms_entry_chr + 4) * cdx, t + 53, "_", 0, 2);
    else
        TEXT_plot_string(x0 + (float)(fms_entry_chr + 7) * cdx, t + 33, "_", 0, 2);
    const int kind = nav.fms_type[d];
    // clang-format off
    const char* kind_text = kind == FMS_APT ? "APT"
                            // clang-format on
                            : kind == FMS_NDB ? "NDB"
                            : kind == FMS_VOR ? "VOR"
                            : kind == FMS_FIX ? "FIX"
                            : kind == FMS_LL  ? "L/L"
                                              : nullptr;
    // A blank entry shows just its number and the cursor.
    if (kind == 0) return;
    if (kind_text) TEXT_plot_string(x0, t + 55, kind_text, 0, 2);
    // a plan file may hold a word as long as the buffer: it ends with the name line
    TEXT_plot_string(x0 + 4 * cdx, t + 55, fms_text(nav.fms_idstr[d], FMS_ID_DIM).substr(0, 15), 0, 2);
    TEXT_plot_string(x0, t + 45, fms_name(d), 0, 2);
    TEXT_plot_string(x0, t + 35, "fly at", 0, 2);
    TEXT_plot_string(x0 + 7 * cdx, t + 35, fms_text(nav.fms_altstr[d], FMS_ALT_DIM), 0, 2);
    TEXT_plot_string(x0 + 13 * cdx, t + 35, "ft", 0, 2);
    TEXT_plot_string(x0, t + 25, "dis", 0, 2);
    TEXT_plot_number(x0 + 4 * cdx, t + 25, fms_dis_to_go_nm, 5, 1);
    TEXT_plot_string(x0 + 12 * cdx, t + 25, "nm ete", 0, 2);
    TEXT_plot_number(x0 + 19 * cdx, t + 25, (float)fms_ete_hrs, 2, 0);
    TEXT_plot_string(x0 + 21 * cdx, t + 25, ":", 0, 2);
    TEXT_plot_number(x0 + 22 * cdx, t + 25, (float)fms_ete_min, 2, 0);
}

}  // namespace

// Works out the leg twice, as a great circle and as a straight line in the local flat coordinates,
// then blends them. In single precision the cosine of a very small angle is too close to 1 to
// resolve short legs, so the flat figure serves near 10 nm and below, and the great circle takes
// over towards 20 nm.
float fms_leg_nm(float lat1, float lon1, float lat2, float lon2)
{
    double x1, y1, z1, x2, y2, z2;
    xdob_xyz_with_latlonel(&x1, &y1, &z1, lat1, lon1, 0.0);
    xdob_xyz_with_latlonel(&x2, &y2, &z2, lat2, lon2, 0.0);
    const float r = con.degtorad;
    // Rounding can push the cosine just past 1, and the square root below would then get a
    // negative argument.
    const float c = fltlim(std::sin(lat1 * r) * std::sin(lat2 * r) +
                               std::cos(lat1 * r) * std::cos(lat2 * r) * std::cos((lon1 - lon2) * r),
                           -1.0f, 1.0f);
    // Pi/2 less this arctangent is the arc cosine, and a degree of arc counts as 60 nm. Points 90
    // degrees apart give c = 0 and so 5400 nm.
    const float gc = (con.pi * 0.5f - std::atan2(c, std::sqrt(1.0f - c * c))) * 180.0f * 60.0f / con.pi;
    const float flat = pythag((float)(x2 - x1), (float)(z1 - z2)) * con.mtrstonm;
    return interp(10.0f, flat, 20.0f, gc, (flat + gc) * 0.5f, 0);
}

void fms_read_coordinates(int t)
{
    if (t < 0 || t >= FMS_ENTRIES) return;
    char* s = nav.fms_idstr[t];
    if (s[0] != '-') s[0] = '+';
    if (s[7] != '-') s[7] = '+';
    s[3] = '.';
    s[11] = '.';
    s[6] = ' ';
    s[14] = 0;
    for (int p : {1, 2, 4, 5, 8, 9, 10, 12, 13})
        if (!fms_is_digit(s[p])) s[p] = '0';
    auto d = [&](int p) { return (float)(s[p] - '0'); };
    const float s0 = s[0] == '-' ? -1.0f : 1.0f;
    const float s7 = s[7] == '-' ? -1.0f : 1.0f;
    const float lat = s0 * (10 * d(1) + d(2) + 0.1f * d(4) + 0.01f * d(5));
    const float lon = s7 * (100 * d(8) + 10 * d(9) + d(10) + 0.1f * d(12) + 0.01f * d(13));
    // A place off the planet is refused: the text stays for the pilot to
    // mend, and the entry has no position (no leg, nothing the plan file's
    // reader would refuse) until it reads within 90 and 180 degrees.
    if (!fms_coordinates_sound(lat, lon)) {
        nav.fms_lat[t] = nav.fms_lon[t] = 0.0f;
        return;
    }
    nav.fms_lat[t] = lat;
    nav.fms_lon[t] = lon;
}

bool fms_coordinates_sound(float lat, float lon)
{
    // Both limits are included. A NaN fails each comparison and is refused.
    return lat >= -90.0f && lat <= 90.0f && lon >= -180.0f && lon <= 180.0f;
}

// Judges the text rather than the stored position, which fms_read_coordinates has zeroed on
// refusal. The signs can be ignored because the limits are symmetric. A text under 14 characters
// is not yet complete and is not called refused.
bool fms_entry_refused(int t)
{
    if (t < 0 || t >= FMS_ENTRIES || nav.fms_type[t] != FMS_LL) return false;
    const char* s = nav.fms_idstr[t];
    if (strnlen(s, FMS_ID_DIM) < 14) return false;
    auto d = [&](int p) { return fms_is_digit(s[p]) ? (float)(s[p] - '0') : 0.0f; };
    const float lat = 10 * d(1) + d(2) + 0.1f * d(4) + 0.01f * d(5);
    const float lon = 100 * d(8) + 10 * d(9) + d(10) + 0.1f * d(12) + 0.01f * d(13);
    return !fms_coordinates_sound(lat, lon);
}

// Finds the identifier in the list for its kind and copies the position into the plan. If the
// search fails, the entry's position stays as it was.
void fms_look_up(int t)
{
    if (t < 0 || t >= FMS_ENTRIES) return;
    const int kind = nav.fms_type[t];
    int& idx = nav.fms_index[t];
    if (!get_index_from_id(std::string(fms_text(nav.fms_idstr[t], FMS_ID_DIM)), kind, &idx, (float)flt[0].dob_lat,
                           (float)flt[0].dob_lon))
        return;
    // an airport without runways keeps the position it had
    if ((kind == FMS_NDB || kind == FMS_VOR) && idx >= 0 && idx < (int)vec_nav.size()) {
        nav.fms_lat[t] = vec_nav[idx].lat;
        nav.fms_lon[t] = vec_nav[idx].lon;
    } else if (kind == FMS_FIX && idx >= 0 && idx < (int)vec_fix.size()) {
        nav.fms_lat[t] = vec_fix[idx].lat;
        nav.fms_lon[t] = vec_fix[idx].lon;
    } else if (kind == FMS_APT && idx >= 0 && idx < (int)vec_apt.size() && !vec_apt[idx].rwy.empty()) {
        // The first runway's coordinates stand for the whole airport.
        nav.fms_lat[t] = vec_apt[idx].rwy[0].lat;
        nav.fms_lon[t] = vec_apt[idx].rwy[0].lon;
    }
}

bool fms_has_position(int i)
{
    // Zero latitude with zero longitude is the mark for no position. One coordinate beyond 0.01
    // degree is enough, so a place on the equator at longitude 30 counts.
    return i >= 0 && i < FMS_ENTRIES && (std::fabs(nav.fms_lat[i]) > 0.01f || std::fabs(nav.fms_lon[i]) > 0.01f);
}

float fms_leg_course(float lat1, float lon1, float lat2, float lon2)
{
    double x1, y1, z1, x2, y2, z2;
    xdob_xyz_with_latlonel(&x1, &y1, &z1, lat1, lon1, 0.0);
    xdob_xyz_with_latlonel(&x2, &y2, &z2, lat2, lon2, 0.0);
    // The variation is added after the wrap, so the result can leave 0 to 360: 350 plus 15 gives
    // 365. fms_pass wraps the difference again before using it.
    return fltwrap((float)std::atan2(x2 - x1, z1 - z2) * con.radtodeg, 0.0f, 360.0f) + env.mag_var;
}

bool fms_pass(int i, float leg_nm, float course)
{
    // Wrapping to half a turn either way makes heading 10 against course 350 a difference of 20,
    // not -340.
    const float del = fltwrap(flt[0].psi - course, -180.0f, 180.0f);
    // An entry is passed when it is the active one, lies within 10 nm and is more than 90 degrees
    // off the nose. Written as negations, the tests also refuse a NaN.
    if (i != nav.fms_next_index || !(leg_nm < 10.0f) || !(std::fabs(del) > 90.0f)) return false;
    // The last entry has no successor, so it stays active.
    if (i + 1 >= FMS_ENTRIES) return false;
    nav.fms_next_index = i + 1;
    get_targ_for_index(i + 1);
    const std::string alt(fms_text(nav.fms_altstr[i + 1], FMS_ALT_DIM));
    // the altitude is digits after at most one leading sign; anything else
    // (empty, a bare sign, a sign among the digits) hands nothing over
    const std::size_t from = (!alt.empty() && (alt[0] == '-' || alt[0] == '+')) ? 1 : 0;
    const bool number = alt.size() > from && alt.find_first_not_of("0123456789", from) == std::string::npos;
    if (nav.HSIsel == 2 && nav.mode_hnav == 19 && number) {
        const int feet = std::atoi(alt.c_str() + from);
        nav.alt_hold_ft_use = nav.alt_hold_ft_dial = (float)(alt[0] == '-' ? -feet : feet);
    }
    return true;
}

void fms_time_to_go(float dis_nm, int* hrs, int* min)
{
    // The floor on speed keeps a parked aircraft from dividing by zero.
    const float v = fltlim(flt[0].V_msc, 0.01f, 9.9e9f);
    const double sec = std::trunc((double)dis_nm * con.nmtomtrs / v);
    // Capped at 99 h 59 min to fit the two-digit hours, and before the cast, as a huge double does
    // not fit an int. For 7384 seconds the result is 2 h and 123 - 120 = 3 min.
    const int ete_sec = (int)std::fmin(std::fmax(sec, 0.0), 359940.0);
    *hrs = ete_sec / 3600;
    *min = ete_sec / 60 - 60 * *hrs;
}

// ---------------------------------------------------------------------------
// Plan editing, shared with the legacy units (each keeps its own cursor)
// ---------------------------------------------------------------------------

void fms_clear_plan(bool show_first)
{
    for (int i = 0; i < FMS_ENTRIES; i++) {
        nav.fms_type[i] = 0;
        std::memset(nav.fms_idstr[i], 0, FMS_ID_DIM);
        std::memset(nav.fms_altstr[i], 0, FMS_ALT_DIM);
        nav.fms_lat[i] = nav.fms_lon[i] = 0.0f;
    }
    // A caller passing false keeps its place in the display, while the active entry goes back to
    // the first either way.
    if (show_first) nav.fms_disp_index = 0;
    nav.fms_next_index = 0;
}

void fms_clear_entry(int d)
{
    nav.fms_type[d] = 0;
    // Five blanks and the terminator, so the cursor can write at any of the first five places
    // without a zero byte cutting the text short.
    std::memcpy(nav.fms_idstr[d], "     ", 6);
    std::memset(nav.fms_altstr[d], 0, FMS_ALT_DIM);
}

// Column i and row j pick the key, d is the entry being edited, and the cursor belongs to the
// caller. The entry is reported through tickled on every key, so it is resolved after each
// character.
void fms_keypad_key(int i, int j, int d, int alt, int* chr, int* tickled)
{
    static const char keys[5][8] = {
        {'1', '2', '3', 'A', 'B', 'C', 'D', 'E'}, {'4', '5', '6', 'F', 'G', 'H', 'I', 'J'}, {'7', '8', '9', 'K', 'L', 'M', 'N', 'O'}, {'<', '0', '>', 'P', 'Q', 'R', 'S', 'T'}, {'L', 'S', 'U', 'V', 'W', 'X', 'Y', 'Z'}};
    // Four cells of the table are commands, not characters: '<' steps back, '>' ends the text, and
    // the 'L' and 'S' at the left of the bottom row load and save.
    const bool back = i == 0 && j == 3, end = i == 2 && j == 3;
    const bool load = i == 0 && j == 4, save = i == 1 && j == 4;
    const char c = keys[j][i];
    int& at = *chr;
    *tickled = d;
    if (alt) {
        // the altitude holds five characters and its terminator
        if (i <= 2 && fms_is_digit(c) && at >= 0 && at < FMS_ALT_DIM - 1) nav.fms_altstr[d][at] = c;
    } else if (!back && !load && !save && at >= 0 && at < FMS_ID_DIM) {
        // The end key writes a terminator at the cursor, cutting off whatever stood there and
        // after.
        nav.fms_idstr[d][at] = end ? 0 : c;
    }
    const bool coords = nav.fms_type[d] == FMS_LL && !alt;
    // This is the last cursor position, not a count: 3 allows four characters, 4 allows five, and
    // 13 spans a whole coordinate text.
    int entry_len = 3;
    if (nav.fms_type[d] == FMS_FIX || alt) entry_len = 4;
    if (coords) entry_len = 13;
    if (back) {
        // Stepping back stops at the start and erases nothing, whereas going forward wraps from
        // the last position to the first.
        at = intlim(at - 1, 0, entry_len);
    } else {
        at = intwrap(at + 1, 0, entry_len);
        if (coords && (at == 3 || at == 6 || at == 11)) at++;
    }
    // A load replaces the plan, so entry 0 is reported instead of the edited one.
    if (load) {
        panel_imports.save_load_fms_plan(998);
        *tickled = 0;
    }
    if (save) panel_imports.save_load_fms_plan(999);
}

void fms_resolve(int t, int alt)
{
    const int kind = nav.fms_type[t];
    if (kind == FMS_LL && alt == 0)
        fms_read_coordinates(t);
    else if (kind != 0)
        fms_look_up(t);
    // Entry 0 goes to the receiver whenever it is resolved, even if its lookup found nothing.
    if (t == 0) get_targ_for_index(0);
}

// ---------------------------------------------------------------------------
// The head
// ---------------------------------------------------------------------------

void FMS_state(int* entry_chr, int* entry_alt, float* dis_to_go_nm, int* ete_hrs, int* ete_min)
{
    // A caller may pass null for a value it does not want.
    if (entry_chr) *entry_chr = fms_entry_chr;
    if (entry_alt) *entry_alt = fms_entry_alt;
    if (dis_to_go_nm) *dis_to_go_nm = fms_dis_to_go_nm;
    if (ete_hrs) *ete_hrs = fms_ete_hrs;
    if (ete_min) *ete_min = fms_ete_min;
}

void update_FMS()
{
    // Without avionics power the legs stop too, so the plan does not advance.
    if (!ins_avionics_powered()) return;
    const fms_face& f = ins_type == 390 ? fms_small : fms_large;
    nav.fms_disp_index = fms_clamp_index(nav.fms_disp_index);
    const int tickled = fms_keys(f);
    // Keys come before resolving, and resolving before the legs, so a freshly typed entry has its
    // position when the legs are measured and drawn.
    if (tickled >= 0 && tickled < FMS_ENTRIES) fms_resolve(tickled, fms_entry_alt);
    if (mnw.puff1) fms_legs();
    fms_draw(f);
}
