// Legacy instruments and pieces still to come: nothing drawn.
#include "panel/legacy/legacy_local.h"

#include "platform/platform.h"

void OLD_update_EFIS_element() { PENDING(); }
void OLD_update_EFIS_map() { PENDING(); }
void OLD_update_HITS(int) { PENDING(); }
void OLD_update_EFIS_mode() { PENDING(); }
