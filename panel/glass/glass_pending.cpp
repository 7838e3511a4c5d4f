// The glass displays, until each is built: nothing drawn.
#include "panel/glass/glass.h"

#include "platform/platform.h"

void update_EFIS_element() { PENDING(); }
void update_HITS() { PENDING(); }
void update_ECAM_display() { PENDING(); }
void update_ECAM_mode() { PENDING(); }
void update_orb_prim() { PENDING(); }
void update_orb_horz() { PENDING(); }
void update_orb_vert() { PENDING(); }
void update_avidyne_PFD() { PENDING(); }
void update_avidyne_MFD() { PENDING(); }
