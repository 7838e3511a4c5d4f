// The start airport of a flight; stands in until flight starts are built.
#include "sim/sim.h"

void get_basic_specs_with_apt_ID()
{
    PENDING();
}
