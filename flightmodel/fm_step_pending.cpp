// The world step of the user's flight; stands in until it is built.
#include "flightmodel/flightmodel.h"

void WORLD_math_in_flight()
{
    PENDING();
}
