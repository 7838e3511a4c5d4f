// The navaids of the 2-D map and their label boxes: the atlas symbol, the
// localizer's feather and a box of name, identifier and frequency that
// covers no box drawn before it. The boxes read the simulator's settings
// (the chart kind), so this file is the simulator's alone: the scenery
// editor's map draws its navaids itself.
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/platform.h"
#include "records/rec_stg.h"
#include "screens/screens.h"
#include "world/world.h"

namespace {

// Rectangles of the atlas that lie outside the cell grid.
constexpr map_texels map_vor_rose = {306.0f, 219.0f, 377.0f, 290.0f};
constexpr map_texels map_no_symbol = {0.0f, 0.0f, 0.0f, 0.0f};

// The label boxes of the map picture being drawn, so that no box covers
// another. Past the last slot a box is left out.
struct map_label_box {
    float x0, y0, x1, y1;
    float sx, sy;  // the symbol it names
    char id[8];    // and its identifier
};
constexpr int map_label_slots = 400;
map_label_box map_labels[map_label_slots];
int map_label_count = 0;

// A box holds its two lines with a clear pixel to its frame all round: the
// name, and below it the identifier and the frequency, whose decimal point
// stands under the digits' baseline.
constexpr float map_label_dx = 63.0f, map_label_dy = 23.0f;
constexpr float map_label_left = 13.0f, map_label_below = 12.0f;  // the anchor inside its box
// The name's pen and the widest it may run, to the clear column inside the
// frame.
constexpr float map_label_name_x = 11.0f, map_label_name_dx = 59.0f;

// Labels held back while a layer draws its symbols, then drawn over all of
// them (map_labels_hold ... map_labels_draw).
struct map_held_label {
    float x, y;
    int color, obj_type, I;
};
map_held_label map_held[map_label_slots];
int map_held_count = 0;
bool map_holding = false;

// Takes the box of anchor (ax, ay) for the symbol at (sx, sy) when it
// covers no box taken before.
bool map_label_take(float ax, float ay, float sx, float sy, std::string_view id)
{
    map_label_box b = {ax - map_label_left, ay - map_label_below, ax - map_label_left + map_label_dx, ay - map_label_below + map_label_dy, sx, sy, {}};
    id.copy(b.id, sizeof b.id - 1);
    for (int k = 0; k < map_label_count; k++) {
        const map_label_box& o = map_labels[k];
        if (b.x0 < o.x1 && o.x0 < b.x1 && b.y0 < o.y1 && o.y0 < b.y1) return false;
    }
    if (map_label_count >= map_label_slots) return false;
    map_labels[map_label_count++] = b;
    return true;
}

// Label box of a navaid: name, identifier and frequency below and right
// of the symbol, or at the next corner where it covers no other box.
void map_nav_label(float x, float y, int color, int obj_type, const vec_nav_struct& nav)
{
    const bool apt_map = mnw.top_win == 23;
    const bool loc = obj_type == NAV_ILS_LOC || obj_type == NAV_LOC;
    const float d = apt_map ? 30.0f : (obj_type == NAV_NDB ? 20.0f : 40.0f);
    // A DME beside the VOR of its name says what the VOR's box says.
    const std::string_view id(nav.nav_id, strnlen(nav.nav_id, sizeof nav.nav_id));
    if (obj_type == NAV_DME)
        for (int k = 0; k < map_label_count; k++)
            if (std::string_view(map_labels[k].id) == id && std::fabs(map_labels[k].sx - x) < 1.0f && std::fabs(map_labels[k].sy - y) < 1.0f)
                return;
    // below right, above right, below left, above left: the box's near
    // corner as far from the symbol each way
    const float right = x + d, left = x - d + map_label_left - map_label_dx + map_label_left;
    const float corners[4][2] = {{right, y - d}, {right, y + d}, {left, y - d}, {left, y + d}};
    int c = 0;
    while (c < 4 && !map_label_take(corners[c][0], corners[c][1], x, y, id)) c++;
    if (c == 4) return;
    const float ax = corners[c][0], ay = corners[c][1];
    if (apt_map) {
        const float f = loc ? 0.0f : 8.0f;
        OGL_line(color, 1.0f, x + (ax > x ? f : -f), y + (ay > y ? f : -f), ax, ay);
    }
    const float bx = ax - map_label_left, by = ay - map_label_below;
    if (stg.mapW_tab == 0 || stg.mapW_tab == 1 || apt_map) OGL_fillrect(49, 0.5f, bx, by, map_label_dx, map_label_dy);
    OGL_framerect(color, 1.0f, bx, by, map_label_dx, map_label_dy);
    // the name's first 10 characters, fewer where they would run past the box
    std::string_view name = std::string_view(nav.nav_name).substr(0, 10);
    while (!name.empty() && (str_dx(name) > map_label_name_dx || name.back() == ' ')) name.remove_suffix(1);
    OGL_string(color, ax - map_label_name_x, ay + 1.0f, name, 9999.0f, OGL_FONT_PROP);
    OGL_string(color, ax - map_label_name_x, ay - 8.0f, nav.nav_id, 9999.0f, OGL_FONT_PROP);
    if (obj_type == NAV_NDB)
        OGL_number(color, ax + 19.0f, ay - 8.0f, float(nav.frq), 3, 0, OGL_FONT_MONO6);
    else
        OGL_number(color, ax + 19.0f, ay - 8.0f, float(nav.frq) / 100.0f, 5, 2, OGL_FONT_MONO6);
}

// The feather of a localizer: its back course on the local grid, out along
// the approach.
void map_localizer(float x, float y, int color, const vec_nav_struct& nav)
{
    const float h = float(nav.psi_true + 180.0f) + z_north_os(nav.lat, nav.lon);
    const bool apt_map = mnw.top_win == 23;
    const float r1 = float(mnw.map_zoom * (apt_map ? 55.0f : 25.0f));
    const float r2 = float(mnw.map_zoom * (apt_map ? 60.0f : 30.0f));
    auto at = [&](float r, float deg, float* px, float* py) {
        const float a = deg * con.degtorad;
        *px = x + r * std::sin(a);
        *py = y + r * std::cos(a);
    };
    float x1, y1, x2, y2, x3, y3;
    at(r1, h, &x1, &y1);
    at(r2, h - 4.0f, &x2, &y2);
    at(r2, h + 4.0f, &x3, &y3);
    OGL_line(color, 1.0f, x, y, x1, y1);
    OGL_line(color, 1.0f, x, y, x2, y2);
    OGL_line(color, 1.0f, x, y, x3, y3);
    OGL_line(color, 1.0f, x1, y1, x2, y2);
    OGL_line(color, 1.0f, x1, y1, x3, y3);
}

}  // namespace

void plot_nav(float x, float y, int color, int obj_type, int I)
{
    const vec_nav_struct& nav = vec_nav[std::size_t(I)];
    map_texels st = map_no_symbol;
    float psi = 0.0f;
    bool label = true;
    switch (obj_type) {
    case NAV_NDB: map_nav_cell(obj_type, &st); break;
    case NAV_VOR:
        if (mnw.top_win == 23) {
            map_nav_cell(obj_type, &st);
        } else {
            st = map_vor_rose;
            psi = -env.mag_var;
        }
        break;
    case NAV_ILS_LOC:
    case NAV_LOC:
        map_localizer(x, y, color, nav);
        label = mnw.top_win == 23;
        break;
    case NAV_GS:
        map_nav_cell(obj_type, &st);
        label = false;
        break;
    case NAV_OM:
    case NAV_MM:
    case NAV_IM:
        map_nav_cell(obj_type, &st);
        psi = nav.psi_true;
        label = false;
        break;
    case NAV_DME: map_nav_cell(obj_type, &st); break;
    default:
        MACIBM_alert(mnw.top_win, "Bad plot_nav type!", "", "", "", ALERT_FATAL);
        return;
    }
    map_symbol_quad(OGL_TEX_INTERFACE, color, x, y, st, psi);
    if (!label) return;
    if (!map_holding)
        map_nav_label(x, y, color, obj_type, nav);
    else if (map_held_count < map_label_slots)
        map_held[map_held_count++] = {x, y, color, obj_type, I};
}

// ===========================================================================
// Label boxes of one map picture
// ===========================================================================

void map_labels_clear()
{
    map_label_count = 0;
    map_held_count = 0;
    map_holding = false;
}

void map_labels_hold() { map_holding = true; }

void map_labels_draw()
{
    map_holding = false;
    for (int k = 0; k < map_held_count; k++) {
        const map_held_label& h = map_held[k];
        map_nav_label(h.x, h.y, h.color, h.obj_type, vec_nav[std::size_t(h.I)]);
    }
    map_held_count = 0;
}
