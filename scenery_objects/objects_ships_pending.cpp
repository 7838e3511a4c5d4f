// The frigate and the two offshore structures; stand in until they are
// built: their display lists stay empty and nothing is drawn.
#include "scenery_objects/scenery_objects.h"

void build_a_frig() { PENDING(); }
void build_a_opla() { PENDING(); }
void build_a_orig() { PENDING(); }
void draw_a_frig(float, float) { PENDING(); }
void draw_a_opla(float, float, float) { PENDING(); }
void draw_a_orig(float, float, float) { PENDING(); }
