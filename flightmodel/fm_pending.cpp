// Blocks of the flight-model sub-step that later work fills in. Until then
// they add no force and change no state.
#include "flightmodel/flightmodel_local.h"

void do_a_jet(int)
{
    PENDING();
}

float get_rocket_thrust(int)
{
    PENDING();
    return 0.0f;
}

void do_all_props()
{
    PENDING();
}
