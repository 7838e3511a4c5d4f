// The serial flight-console output; stands in until the console is built.
#include "cockpit_io/cockpit_io.h"

void init_hardware_out()
{
    PENDING();
}

void update_hardware_out()
{
    PENDING();
}
