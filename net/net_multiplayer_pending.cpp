// The multiplayer test; stands in until the network receiver is built: no
// peer is ever active.
#include "net/net.h"

int has_multiplayer()
{
    PENDING();
    return 0;
}
