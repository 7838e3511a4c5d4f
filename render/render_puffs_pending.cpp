// Smoke, dust and spray puffs; stands in until the puff system is built
// (there are no puffs to add to).
#include "render/render.h"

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
