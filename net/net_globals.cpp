// The network's shared record; zero at start.
#include "net/net.h"

inet_struct net;
