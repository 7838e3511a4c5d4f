// Stages of the aircraft load and services of neighbouring work that stand
// in until that work lands.
#include "aircraft/aircraft_local.h"

void init_tapes_specs()
{
    PENDING();
}
