// The approach gates over the scene, until they are built: nothing drawn.
#include "panel/panel.h"

void HUD_HOOPS_plot() { PENDING(); }
