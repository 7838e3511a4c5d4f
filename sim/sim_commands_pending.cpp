// The simulator's command dispatchers. They stand in until the simulation
// shell builds them: keys and menu commands do nothing yet.
#include "sim/sim.h"

void APPLICATION_handlekey(int key_type, int key)
{
    PENDING();
    (void)key_type;
    (void)key;
}

void APPLICATION_handlemenu(int code)
{
    PENDING();
    (void)code;
}
