// The panel's own instruments, until each is built: the slot stays bare.
#include "panel/panel_local.h"

void update_EFIS_map() { PENDING(); }
void update_EFIS_mode() { PENDING(); }
