// The planet's loading in the simulator: its databases, then the start
// region and the planet globe.
#include "records/rec_nav.h"
#include "platform/platform.h"
#include "world/world_local.h"

// ---------------------------------------------------------------------------
// GPS selection limits
// ---------------------------------------------------------------------------
// A negative index becomes 0, one above hi becomes hi (-1 for an empty list).
static void planet_limit_index(int* index, int hi)
{
    if (*index < 0)
        *index = 0;
    else if (*index > hi)
        *index = hi;
}

static void planet_limit_gps()
{
    planet_limit_index(&nav.gps_apt_index, int(vec_apt.size()) - 1);
    planet_limit_index(&nav.gps_vor_index, int(vec_nav.size()) - 1);
    planet_limit_index(&nav.gps_ndb_index, int(vec_nav.size()) - 1);
    planet_limit_index(&nav.gps_fix_index, int(vec_fix.size()) - 1);
    if (nav.gps_type == 1) planet_limit_index(&nav.gps_use_index, nav.gps_apt_index);
    if (nav.gps_type == 3) planet_limit_index(&nav.gps_use_index, nav.gps_vor_index);
    if (nav.gps_type == 2) planet_limit_index(&nav.gps_use_index, nav.gps_ndb_index);
    if (nav.gps_type == 11) planet_limit_index(&nav.gps_use_index, nav.gps_fix_index);
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------
void read_planet_nav()
{
    read_planet_navdb();
    if (navdb_is_sim() == 0) return;  // the scenery editor moves to its tile itself

    world_imports.init_world_rendering(3);
    world_imports.get_basic_specs_with_apt_ID();
    load_region(1);
    world_imports.planet_build_globe();
    planet_limit_gps();
}
