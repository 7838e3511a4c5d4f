// Stand-ins for the cockpit switches, radio steppers and GPS that the
// key and menu commands call; they do nothing until those subsystems are
// built.
#include "sim/sim_local.h"

#include "aircraft/aircraft.h"

void ADFinc(int* freq, int delta, int part)
{
    PENDING();
    (void)freq;
    (void)delta;
    (void)part;
}

void update_XPNDR(int code)
{
    PENDING();
    (void)code;
}

void update_GPS(int code)
{
    PENDING();
    (void)code;
}

