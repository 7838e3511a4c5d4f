// The renderer's start-up stages; stand in until the renderer is built.
#include "render/render.h"

void init_world_rendering(int stage)
{
    PENDING();
    (void)stage;
}
