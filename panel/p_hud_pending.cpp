// The head-up-display elements, until they are built: nothing drawn.
#include "panel/panel.h"

void HUD_reg_plot(int slot)
{
    PENDING();
    (void)slot;
}

void HUD_HOOPS_plot() { PENDING(); }
