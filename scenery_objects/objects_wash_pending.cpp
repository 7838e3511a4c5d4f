// The visible propeller and jet wash; stands in until it is built: no wash
// is drawn.
#include "scenery_objects/scenery_objects.h"

void spawn_vis_wash(float x, float y, float z, float vx, float vy, float vz, float size, float size_inc,
                    float max_age, int engine)
{
    PENDING();
    (void)x;
    (void)y;
    (void)z;
    (void)vx;
    (void)vy;
    (void)vz;
    (void)size;
    (void)size_inc;
    (void)max_age;
    (void)engine;
}

void plot_vis_wash() { PENDING(); }
