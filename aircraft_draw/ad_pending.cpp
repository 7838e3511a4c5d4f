// Routines of aircraft drawing and weapons that later work fills in.
#include "aircraft_draw/aircraft_draw.h"

void force_weapons()
{
    PENDING();
}

void attach_weapon(int, int)
{
    PENDING();
}

void plot_plane_3D(int p, int mode)
{
    PENDING();
    (void)p;
    (void)mode;
}
