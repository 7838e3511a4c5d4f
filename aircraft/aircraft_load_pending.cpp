// The aircraft loader; stands in until it is built: no aircraft is loaded.
#include "aircraft/aircraft.h"

void load_plane(int p)
{
    PENDING();
    (void)p;
}
