// The flight model's frame steps; stand in until they are built.
#include "flightmodel/flightmodel.h"

void WORLD_math_in_flight()
{
    PENDING();
}

void PLANE_math_in_flight(int p)
{
    PENDING();
    (void)p;
}

void update_with_net(int p)
{
    PENDING();
    (void)p;
}
