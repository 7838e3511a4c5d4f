// The ship and offshore-structure models; stand in until they are built:
// their display lists stay empty.
#include "scenery_objects/scenery_objects.h"

void build_a_carr() { PENDING(); }
void build_a_frig() { PENDING(); }
void build_a_opla() { PENDING(); }
void build_a_orig() { PENDING(); }
void manage_ships() { PENDING(); }
