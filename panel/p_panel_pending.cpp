// The 2-D panel and the HUD elements, until they are built: nothing drawn.
#include "panel/panel.h"

void APPLICATION_update_panel()
{
    PENDING();
}

void HUD_reg_plot(int slot)
{
    PENDING();
    (void)slot;
}
