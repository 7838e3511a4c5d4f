// The terrain's water texture and its texture-coordinate frames; stand in
// until the terrain drawing is built. Rivers still draw, untextured.
#include "render/render.h"

int water_tex()
{
    PENDING();
    return 251;   // the first frame of calm water
}

void ret_water_st(const float* xyz, float* st)
{
    PENDING();
    (void)xyz;
    st[0] = st[1] = 0.0f;
}

void ret_shadow_st(const float* xyz, float* st)
{
    PENDING();
    (void)xyz;
    st[0] = st[1] = 0.0f;
}
