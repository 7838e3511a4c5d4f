// The autopilot and flight director; stands in until they are built. Until
// then the control step's yoke values go to the surfaces unchanged.
#include "flightmodel/flightmodel.h"

void update_autopilot(int p)
{
    PENDING();
    (void)p;
}
