// Routines of aircraft drawing and weapons that later work fills in.
#include "aircraft_draw/aircraft_draw_local.h"

void force_weapons()
{
    PENDING();
}

void attach_weapon(int, int)
{
    PENDING();
}
