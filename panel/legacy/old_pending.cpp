// Legacy instruments and pieces still to come: nothing drawn.
#include "panel/legacy/legacy_local.h"

#include "platform/platform.h"

void OLD_update_radalt() { PENDING(); }
void OLD_update_totenergy() { PENDING(); }
void OLD_update_timer() { PENDING(); }
void OLD_update_stormscope() { PENDING(); }
void OLD_update_orb_prim() { PENDING(); }
void OLD_update_orb_horz() { PENDING(); }
void OLD_update_orb_vert() { PENDING(); }
void OLD_update_planet() { PENDING(); }
