// The surface probe; stands in until ground contact is built: the ground is
// sea level, or the flat surface a flight start seeds.
#include "flightmodel/flightmodel.h"
#include "world/world.h"

float find_local_y(float x, float z, float* vx, float* vy, float* vz, int* i, int* j, int fullcheck)
{
    PENDING();
    (void)x;
    (void)z;
    (void)i;
    (void)j;
    *vx = *vy = *vz = 0.0f;
    if (fullcheck && env.over_obs) return env.obj_y_top;
    return 0.0f;
}
