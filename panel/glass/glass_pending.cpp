// The glass displays, until each is built: nothing drawn.
#include "panel/glass/glass.h"

#include "platform/platform.h"

void update_orb_prim() { PENDING(); }
void update_orb_horz() { PENDING(); }
void update_orb_vert() { PENDING(); }
