// The panel's own instruments, until each is built: the slot stays bare.
#include "panel/panel_local.h"

void update_econs(int en)
{
    PENDING();
    (void)en;
}
void update_flaps() { PENDING(); }
void update_otto() { PENDING(); }
