// The environment step; stands in until it is built.
#include "sim/sim.h"

void WORLD_math_all_cases()
{
    PENDING();
}
