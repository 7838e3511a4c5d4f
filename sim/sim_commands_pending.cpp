// Stand-ins for the cockpit switches, trims, radio steppers, GPS, weapons
// and ATC menu that the key and menu commands call; they do nothing until
// those subsystems are built.
#include "sim/sim_local.h"

void update_trims(int code, int held)
{
    PENDING();
    (void)code;
    (void)held;
}

void COMinc(int* freq, int delta, int part)
{
    PENDING();
    (void)freq;
    (void)delta;
    (void)part;
}

void NAVinc(int* freq, int delta, int part)
{
    PENDING();
    (void)freq;
    (void)delta;
    (void)part;
}

void ADFinc(int* freq, int delta, int part)
{
    PENDING();
    (void)freq;
    (void)delta;
    (void)part;
}

void XPNinc(int* code, int delta, int part)
{
    PENDING();
    (void)code;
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

void start_fire()
{
    PENDING();
}

void plot_atc_options(int key_hit)
{
    PENDING();
    (void)key_hit;
}
