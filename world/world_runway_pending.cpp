// Runway geometry and lights; stand in until they are built. Each runway
// still gets its (empty) geometry element, so that its geo_ind names one.
#include "world/world.h"

void set_up_runway_geo(int apt, int rwy, int geo)
{
    PENDING();
    (void)apt;
    (void)rwy;
    (void)geo;
    vec_rwy_geo.push_back(zero_rwy_geo);
}

void set_up_runway_lit(int apt, int rwy, int geo)
{
    PENDING();
    (void)apt;
    (void)rwy;
    (void)geo;
}

int in_runway(int apt, int skip_geo, int clear_tways_too, float x, float z)
{
    PENDING();
    (void)apt;
    (void)skip_geo;
    (void)clear_tways_too;
    (void)x;
    (void)z;
    return 0;
}
