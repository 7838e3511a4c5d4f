// The flight of released weapons; stands in until it is built. Until then a
// released weapon stays where it left the aircraft.
#include "aircraft_draw/aircraft_draw.h"

void integ_weapons(int p)
{
    PENDING();
    (void)p;
}
