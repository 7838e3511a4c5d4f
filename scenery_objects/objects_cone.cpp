// The ground view-cone test's set-up (the point test is inline in
// scenery_objects.h).
#include "scenery_objects/scenery_objects.h"

void cone_ground_set(float b)
{
    ren.cone_buffer_ground = b;
    ren.cone_dissqr_ground = sqr(atm.vis_ground + b);
    const float x0 = ren.x0_cone_ground, x1 = ren.x1_cone_ground, x2 = ren.x2_cone_ground, x3 = ren.x3_cone_ground;
    const float z0 = ren.z0_cone_ground, z1 = ren.z1_cone_ground, z2 = ren.z2_cone_ground, z3 = ren.z3_cone_ground;
    ren.xyz_lo_cone_ground[0] = fltlim(fltmin4(x0, x1, x2, x3) - b, env.lo_x, env.hi_x);
    ren.xyz_hi_cone_ground[0] = fltlim(fltmax4(x0, x1, x2, x3) + b, env.lo_x, env.hi_x);
    ren.xyz_lo_cone_ground[2] = fltlim(fltmin4(z0, z1, z2, z3) - b, env.lo_z, env.hi_z);
    ren.xyz_hi_cone_ground[2] = fltlim(fltmax4(z0, z1, z2, z3) + b, env.lo_z, env.hi_z);
}
