// What the generator's stages hand on to each other.
#pragma once

#include <string>
#include <vector>

#include "tools/world/wgen_local.h"

struct wgen_world {
    std::vector<wgen_station> stations;
    std::vector<wgen_place> places;
    std::vector<wgen_table_apt> table;
    const wgen_shore* shore = nullptr;
    std::string river_path;
    // per airport of vec_apt, in order
    std::vector<int> apt_ils;   // ILS frequency; -1 one to assign; 0 none
    std::vector<int> apt_ndb;   // locator frequency; -1 one to assign; 0 none
    std::vector<int> apt_kind;  // 0 small, 1 municipal, 2 military, 3 international
};

int wgen_apt_kind(const std::string& name);
// The airports' elevations from the elevation table: the hand table's
// airports (heliports and seaplane bases keep theirs, which come from the
// generated ground) and the stations, of which those the table lacks are
// left out.
void wgen_take_elevations(wgen_world* w, const wgen_elev_table& elev);
void wgen_make_airports(wgen_world& w);
// Navaids into vec_nav (file units); fixes and airways written to the folder.
void wgen_make_navaids(const wgen_world& w);
void wgen_write_fixes_airways(const wgen_world& w, const std::string& folder);
