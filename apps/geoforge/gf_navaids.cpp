// The navaids tab: the type selector, the list of the navaids of that type,
// the selected navaid's fields (a glide slope's angle and heading packed in
// one value), adding and deleting, and picking a navaid on the map.
#include <string>
#include <vector>

#include "apps/geoforge/geoforge.h"
#include "world/world.h"

namespace gf {

namespace {

int hilight = 0;  // scroll position of the navaid list

constexpr int NAV_TYPES = 9;
constexpr int nav_types[NAV_TYPES] = {NAV_NDB, NAV_VOR, NAV_ILS_LOC, NAV_LOC, NAV_GS, NAV_OM, NAV_MM, NAV_IM, NAV_DME};

bool map_inside(float x, float y)
{
    return x >= mnw.map_x1_pix && x <= mnw.map_x2_pix && y >= mnw.map_y1_pix && y <= mnw.map_y2_pix;
}

// First and last index of the run of navaids of `type`; 0 when none.
int nav_run(int type, int* first, int* last)
{
    *first = -1;
    *last = -1;
    for (int k = 0; k < int(vec_nav.size()); k++)
        if (vec_nav[std::size_t(k)].type == type) {
            if (*first < 0) *first = k;
            *last = k;
        }
    return *first >= 0;
}

void nav_selector()
{
    for (int k = 0; k < NAV_TYPES; k++)
        BTN_is_int(26.0f, 340.0f - 20.0f * float(k), &mnw.search_type, nav_types[k], stl.text[47 + k]);
}

// The fields of the selected navaid. The heading and glide angle follow the
// navaid's own type, whatever the selector shows, so a glide slope's packed
// value is never cut to a plain heading's range.
void nav_fields(vec_nav_struct& v)
{
    const int type = v.type;
    float p = v.psi_true, f = float(v.frq), g = 0.0f;
    if (type == NAV_GS) {
        const int packed = intround(v.psi_true);
        p = float(packed % 1000);
        g = float(packed / 1000) * 0.01f;
    }
    BTN_flt(244.0f, 285.0f, &v.lat, 7, 5, 1, stl.text[57]);
    BTN_flt(234.0f, 235.0f, &v.lon, 8, 5, 1, stl.text[58]);
    BTN_flt(264.0f, 185.0f, &v.h, 5, 0, 1, stl.text[59]);
    if (type != NAV_NDB) BTN_flt(264.0f, 135.0f, &p, 5, 2, 1, stl.text[type == NAV_VOR ? 61 : 60]);
    if (type == NAV_GS) BTN_flt(274.0f, 85.0f, &g, 4, 2, 1, stl.text[62]);
    BTN_flt(264.0f, 35.0f, &f, 5, 0, 0, stl.text[63]);
    // how far the simulator receives it, in nautical miles
    if (type != NAV_GS) BTN_flt(264.0f, 85.0f, &v.sqr_range_deg, 3, 0, 0, "range nm");

    v.psi_true = p;
    v.frq = int(f);
    if (type == NAV_GS) v.psi_true = float(intround(g * 100.0f)) * 1000.0f + p;
}

// The range a navaid of `type` is received at, in nautical miles, as the
// bundled navaids of that kind have it: a navaid of range 0 is never
// received.
float nav_kind_range(int type)
{
    switch (type) {
    case NAV_NDB: return 25.0f;
    case NAV_VOR: return 130.0f;
    case NAV_GS: return 10.0f;
    case NAV_OM:
    case NAV_MM:
    case NAV_IM: return 0.0f;
    case NAV_DME: return 130.0f;
    default: return 18.0f;  // the localizers
    }
}

// A new navaid of the selected type, right after the run of its type, or
// where its type falls in the order of types when the list has none.
void nav_add()
{
    const int type = mnw.search_type;
    int first, last, at = int(vec_nav.size());
    if (nav_run(type, &first, &last)) {
        at = last + 1;
    } else {
        for (int k = 0; k < int(vec_nav.size()); k++)
            if (vec_nav[std::size_t(k)].type > type) {
                at = k;
                break;
            }
    }
    vec_nav_struct v = zero_nav;
    v.type = type;
    map_centre_on_tile(&v.lat, &v.lon);
    v.h = 0.0f;
    v.frq = 0;
    v.psi_true = 0.0f;
    v.sqr_range_deg = nav_kind_range(type);
    C_to_C("----", v.nav_id);
    v.nav_name = "Untitled";
    vec_nav.insert(vec_nav.begin() + at, v);
    stg.nav_index = at;
    // typing names it at once
    mnw.entry_field = 2;
    C_to_C(v.nav_name.c_str(), g_cs_input);
}

// A click on the map picks the nearest navaid on the tile, of any type.
void nav_pick()
{
    if (!mnw.mouse_clicked || mnw.menu_up != -1 || !map_inside(mnw.mx, mnw.my)) return;
    const float lat = ret_lat(mnw.my), lon = ret_lon(mnw.mx, mnw.my);
    const float lo_x = env.lon_wes, hi_x = env.lon_wes + 1.0f, lo_z = env.lat_sou, hi_z = env.lat_sou + 1.0f;
    float best = 9999.0f;
    for (int k = 0; k < int(vec_nav.size()); k++) {
        const vec_nav_struct& v = vec_nav[std::size_t(k)];
        if (v.lon < lo_x || v.lon > hi_x || v.lat < lo_z || v.lat > hi_z) continue;
        const float d = pythag(lat - v.lat, lon - v.lon);
        if (d < best) {
            best = d;
            stg.nav_index = k;
            mnw.search_type = v.type;
        }
    }
}

}  // namespace

void handle_nav()
{
    if (vec_nav.empty()) return;
    stg.nav_index = intlim(stg.nav_index, 0, int(vec_nav.size()) - 1);
    if (mnw.mouse_clicked && mnw.menu_up == -1) stg.nav_dirty = 1;
    if (!mnw.now_dragging) {
        const vec_nav_struct& v = vec_nav[std::size_t(stg.nav_index)];
        move_to_right_file(v.lat, v.lon);
    }
    if (mnw.search_type == 0 || mnw.search_type == 1) mnw.search_type = 2;
    nav_selector();

    int first, last;
    if (nav_run(mnw.search_type, &first, &last)) {
        const bool editing = mnw.entry_field >= 2;
        BTN_big_name_list(BTN_LIST_NAVAIDS, 20.0f, 536.0f, &stg.nav_index, &hilight,
                          editing ? stg.nav_index : first, editing ? stg.nav_index : last, g_cs_input);
        stg.nav_index = intlim(stg.nav_index, 0, int(vec_nav.size()) - 1);
        vec_nav_struct& s = vec_nav[std::size_t(stg.nav_index)];
        s.nav_id[4] = 0;
        BTN_enterstring(27.0f, 380.0f, &s.nav_name, 38, 2, "");
        BTN_enterstring(267.0f, 380.0f, s.nav_id, 5, 3, "");
        OGL_string(37, 152.0f, 360.0f, stl.text[81], 9999.0f, OGL_FONT_PROP);
        OGL_string(37, 152.0f, 350.0f, stl.text[85], 9999.0f, OGL_FONT_PROP);
    }
    vec_nav_struct& s = vec_nav[std::size_t(stg.nav_index)];
    s.nav_id[4] = 0;
    ident_clean(s.nav_id);
    nav_fields(s);

    if (BTN_action(70.0f, 664.0f, 0, 0, stl.text[337])) nav_add();
    if (BTN_action(240.0f, 664.0f, 0, 0, stl.text[338]) && !vec_nav.empty()) {
        const int at = intlim(stg.nav_index, 0, int(vec_nav.size()) - 1);
        // the rows of the file left out after it stay in the file
        std::vector<std::string>& keep = at > 0 ? vec_nav[std::size_t(at - 1)].unread_after : nav_unread_head;
        for (std::string& u : vec_nav[std::size_t(at)].unread_after) keep.push_back(std::move(u));
        vec_nav.erase(vec_nav.begin() + at);
        mnw.entry_field = 0;
    }
    nav_pick();
}

}  // namespace gf
