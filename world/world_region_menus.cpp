// What depends on the airports and navaids near the aircraft, brought up to
// date for a newly loaded region: the in-region flags, the local lists, the
// runway geometry, how busy the radio is, and the airport, VOR and NDB menus.
#include "world/world_local.h"

// Menus the region fills: the plain airport list, the four start kinds
// (each with one submenu per local airport) and the navaids.
static constexpr int menus_apt_list = 7;
static constexpr int menus_ramp = 8, menus_takeoff = 9, menus_vfr = 10, menus_ifr = 11;
static constexpr int menus_vor = 12, menus_ndb = 13;
static constexpr int menus_sub_ramp = 20, menus_sub_takeoff = 320, menus_sub_vfr = 620, menus_sub_ifr = 920;
static constexpr int menus_items = 300;
static constexpr std::size_t menus_text_max = 39;  // the menu kit takes texts below 40 characters

struct menus_box {
    float south, north, west, east;
    bool holds(float lat, float lon) const
    {
        return south <= lat && lat <= north && west <= lon && lon <= east;
    }
};

static std::string menus_text(const std::string& s, std::size_t max = menus_text_max)
{
    return s.size() > max ? s.substr(0, max) : s;
}

static void menus_flags(const menus_box& box)
{
    for (vec_awy_struct& a : vec_awy)
        a.inreg = (box.holds(a.lat[0], a.lon[0]) || box.holds(a.lat[1], a.lon[1])) ? 1 : 0;
    for (vec_fix_struct& f : vec_fix) f.inreg = box.holds(f.lat, f.lon) ? 1 : 0;
    // an airport without runways has no position, so it is never local
    for (vec_apt_struct& a : vec_apt) a.inreg = (!a.rwy.empty() && box.holds(a.rwy[0].lat, a.rwy[0].lon)) ? 1 : 0;
    for (vec_nav_struct& n : vec_nav) n.inreg = box.holds(n.lat, n.lon) ? 1 : 0;
}

// Submenus of airports that are no longer local are hidden and emptied.
static void menus_reset()
{
    for (int k = 0; k < menus_items; k++) {
        for (int base : {menus_sub_ramp, menus_sub_takeoff, menus_sub_vfr, menus_sub_ifr}) {
            const int m = base + k;
            stl.menu_name[m].clear();
            mnw.menu_prnt[m] = -1;
            mnw.menux1[m] = mnw.menuy1[m] = mnw.menux2[m] = mnw.menuy2[m] = -9999.0f;
            for (int i = 0; i < menus_items; i++) stl.item_name[m][i].clear();
        }
        for (int m = menus_apt_list; m <= menus_ndb; m++) stl.item_name[m][k].clear();
    }
}

// A runway end's menu label: the designator's characters, which the runway
// strings set a blank apart for the speech ("0 6 L", "H 1 to North"), stand
// together as the pilot reads them ("RWY 06L", "PAD H1 to North").
static std::string menus_runway_label(const std::string& end)
{
    std::string designator, rest;
    std::size_t i = 0;
    while (i < end.size()) {
        while (i < end.size() && end[i] == ' ') i++;
        std::size_t j = i;
        while (j < end.size() && end[j] != ' ') j++;
        if (j - i != 1) break;
        designator += end[i];
        i = j;
    }
    if (i < end.size()) rest.assign(1, ' ').append(end, i, std::string::npos);
    std::string label;
    rway_to_cs(designator, &label);
    while (!label.empty() && label.back() == ' ') label.pop_back();
    return label + rest;
}

static void menus_append(int m, int i, const std::string& text)
{
    MACIBM_append_menu(m, i, m * menus_items + i, menus_text(text), 1);
}

static float menus_local_airports()
{
    float busy = 0.0f;
    apt_lcl_max = -1;
    vec_rwy_geo.clear();
    for (apt_wrl = 0; apt_wrl < int(vec_apt.size()); apt_wrl++) {
        vec_apt_struct& apt = vec_apt[apt_wrl];
        if (!apt.inreg || apt_lcl_max >= APT_LCL_DIM - 1) continue;
        const int k = ++apt_lcl_max;
        busy += 1.0f;
        apt_lcl_to_wrl[k] = apt_wrl;
        // all geometry of an airport exists before its first light
        for (rwy_wrl = 0; rwy_wrl < int(apt.rwy.size()); rwy_wrl++) {
            apt.rwy[rwy_wrl].geo_ind = int(vec_rwy_geo.size());
            set_up_runway_geo(apt_wrl, rwy_wrl, apt.rwy[rwy_wrl].geo_ind);
        }
        for (rwy_wrl = 0; rwy_wrl < int(apt.rwy.size()); rwy_wrl++)
            set_up_runway_lit(apt_wrl, rwy_wrl, apt.rwy[rwy_wrl].geo_ind);
        const std::string name = menus_text(apt.apt_name);
        for (int m : {menus_ramp, menus_takeoff, menus_vfr, menus_ifr, menus_apt_list}) menus_append(m, k, name);
    }
    apt_lcl_max = intlim(apt_lcl_max, -1, APT_LCL_DIM - 1);
    return busy;
}

// The start submenus of each local airport; returns the runway metres.
static float menus_start_submenus()
{
    float metres = 0.0f;
    for (apt_lcl = 0; apt_lcl <= apt_lcl_max; apt_lcl++) {
        apt_wrl = apt_lcl_to_wrl[apt_lcl];
        const vec_apt_struct& apt = vec_apt[apt_wrl];
        const int k = apt_lcl;
        MACIBM_create_menu(menus_sub_ramp + k, menus_ramp * menus_items + k, "");
        MACIBM_create_menu(menus_sub_takeoff + k, menus_takeoff * menus_items + k, "");
        MACIBM_create_menu(menus_sub_vfr + k, menus_vfr * menus_items + k, "");
        MACIBM_create_menu(menus_sub_ifr + k, menus_ifr * menus_items + k, "");

        // what does not fit a menu is left out
        for (int u = 0; u < int(apt.sta.size()) && u < menus_items; u++)
            menus_append(menus_sub_ramp + k, u, apt.sta[u].sta_name);

        for (rwy_wrl = 0; rwy_wrl < int(apt.rwy.size()); rwy_wrl++) {
            const vec_rwy_struct& rwy = apt.rwy[rwy_wrl];
            if (rwy.num_str[0] == 'x') continue;
            metres += rwy.len;
            const int item = 2 * rwy_wrl;
            if (item + 1 >= menus_items) continue;
            std::string end1, end2, label1, label2;
            get_rway_strings(apt_wrl, rwy_wrl, &end1, &end2);
            label1 = menus_runway_label(end1);
            label2 = menus_runway_label(end2);
            for (int base : {menus_sub_takeoff, menus_sub_vfr, menus_sub_ifr}) {
                menus_append(base + k, item, label1);
                menus_append(base + k, item + 1, label2);
            }
        }
    }
    return metres;
}

static void menus_navaids_and_fixes()
{
    vor_lcl_max = ndb_lcl_max = -1;
    for (nav_wrl = 0; nav_wrl < int(vec_nav.size()); nav_wrl++) {
        const vec_nav_struct& n = vec_nav[nav_wrl];
        if (!n.inreg) continue;
        if (n.type == NAV_VOR && vor_lcl_max < VOR_LCL_DIM - 1) {
            vor_lcl_to_wrl[++vor_lcl_max] = nav_wrl;
            menus_append(menus_vor, vor_lcl_max, n.nav_name);
        }
        if (n.type == NAV_NDB && ndb_lcl_max < NDB_LCL_DIM - 1) {
            ndb_lcl_to_wrl[++ndb_lcl_max] = nav_wrl;
            menus_append(menus_ndb, ndb_lcl_max, n.nav_name);
        }
    }
    fix_lcl_max = -1;
    for (int f = 0; f < int(vec_fix.size()); f++)
        if (vec_fix[f].inreg && fix_lcl_max < FIX_LCL_DIM - 1) fix_lcl_to_wrl[++fix_lcl_max] = f;
}

int MP_make_airports_and_menus(int typeshift)
{
    (void)typeshift;
    const int p = region_planet();
    menus_box box;
    box.south = env.lat_sou;
    box.north = box.south + float(lat_secs[p]);
    box.west = env.lon_wes;
    box.east = box.west + float(lon_secs[p]);

    menus_flags(box);
    menus_reset();
    world_imports.SIM_set_radio_busy_fac(0.0f);
    float busy = menus_local_airports();
    busy += menus_start_submenus();
    world_imports.SIM_set_radio_busy_fac(fltlim(busy / 200000.0f, 0.0f, 1.0f));
    menus_navaids_and_fixes();
    return 1;
}
