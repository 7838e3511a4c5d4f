// Routines of neighbouring work the aircraft file calls, standing in until
// that work lands.
#include "aircraft/aircraft_local.h"

int build_obs(float, float, float, float, const std::string&, int, int)
{
    PENDING();
    return -1;
}
