// The airport boundary fences; stand in until they are built.
#include "scenery_objects/scenery_objects.h"

void plot_fence() { PENDING(); }
