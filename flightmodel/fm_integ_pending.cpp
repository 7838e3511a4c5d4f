// The user aircraft's control step and integrator and the computer-flown
// traffic; stand in until they are built. Until then the user's aircraft and
// the traffic hold their state.
#include "flightmodel/flightmodel.h"

void update_with_fullsim1(int p)
{
    PENDING();
    (void)p;
}

void update_with_fullsim2(int p)
{
    PENDING();
    (void)p;
}

void update_with_AI(int p)
{
    PENDING();
    (void)p;
}
