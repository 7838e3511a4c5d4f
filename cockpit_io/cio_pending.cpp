// The flight console as the platform's shutdown reaches it. Until it is
// built there is no device to drive.
#include "cockpit_io/cockpit_io.h"

void close_hardware_out()
{
    PENDING();
}
