// The turn from the region frame to the local level at a point away from
// the region's reference point.
#include "render/render.h"
#include "world/world.h"

#include <cmath>

void axis_shift_to_quat(float dlat, float dlon, float* q)
{
    const int pl = (env.planet == 1) ? 1 : 0;
    const float latref = env.lat_sou + lat_secs_os[pl];
    const float dtr = con.degtorad;
    const float a = 0.5f * dlon * dtr;
    const float b = 0.5f * dlat * dtr;
    const float m = (latref - 0.5f * dlat) * dtr;
    q[0] = std::cos(a) * std::cos(b);
    q[1] = -std::sin(a) * std::cos(m);
    q[2] = std::cos(a) * std::sin(b);
    q[3] = std::sin(a) * std::sin(m);
}
