// The surface probe and the FADEC test; stand in until ground contact and
// the engines are built: the ground is sea level, or the flat surface a
// flight start seeds; no engine has FADEC.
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

int eng_has_fadec(int p, int e)
{
    PENDING();
    (void)p;
    (void)e;
    return 0;
}
