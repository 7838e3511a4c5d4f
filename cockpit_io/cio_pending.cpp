// The joystick and the flight console as the platform's start-up, main loop
// and shutdown reach them. Until they are built there is no device to drive.
#include "cockpit_io/cockpit_io.h"

void JOY_init()
{
    PENDING();
}

void JOY_close()
{
    PENDING();
}

void stop_fire()
{
    PENDING();
}

void close_hardware_out()
{
    PENDING();
}

void JOY_get()
{
    PENDING();
}
