// Routines of aircraft drawing and weapons that later work fills in.
#include "aircraft_draw/aircraft_draw_local.h"

void plot_weapon(int, int)
{
    PENDING();
}

void ad_plane_lights(int, int)
{
    PENDING();
}

void ad_plane_discs(int)
{
    PENDING();
}

void ad_plane_forces()
{
    PENDING();
}
