// Smoke, dust and spray puffs and the weather-radar picture; stand in until
// they are built (there are no puffs to add to, no radar picture to make).
#include "render/render_local.h"

void spawn_puff(float x, float y, float z, float vx, float vy, float vz, float size1, int color1,
                float alpha1)
{
    PENDING();
    (void)x;
    (void)y;
    (void)z;
    (void)vx;
    (void)vy;
    (void)vz;
    (void)size1;
    (void)color1;
    (void)alpha1;
}

void radar_tex_update()
{
    PENDING();
}
