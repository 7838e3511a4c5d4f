// The scenery editor's menu check marks.
#include "apps/geoforge/geoforge.h"

#include "world/world.h"

// Answers by code alone: 1 checked, 0 unchecked, -1 for a code not handled here.
int GF_menu_checked(int m, int i, int code)
{
    (void)m;
    (void)i;
    switch (code) {
    case 616: return stg.show_tex != 0 ? 1 : 0;
    case 617: return stg.show_polynum != 0 ? 1 : 0;
    case 618: return stg.show_texname != 0 ? 1 : 0;
    case 300: return env.planet == 0 ? 1 : 0;
    case 301: return env.planet == 1 ? 1 : 0;
    // stg.units holds the menu code itself, so at 625 item 625 gives 1 and 626 gives 0.
    case 625:
    case 626: return stg.units == code ? 1 : 0;
    default: return -1;
    }
}
