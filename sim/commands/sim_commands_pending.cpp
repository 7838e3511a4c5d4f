// Stand-in for the GPS that the key and menu commands call; it does
// nothing until the GPS is built.
#include "sim/sim_local.h"

#include "aircraft/aircraft.h"

void update_GPS(int code)
{
    PENDING();
    (void)code;
}

