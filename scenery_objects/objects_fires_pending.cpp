// The forest fires; stand in until they are built: nothing burns.
#include "scenery_objects/scenery_objects.h"

void plot_fires() { PENDING(); }
