// The network's shared record; zero at start.
#include "net/net.h"

inet_struct net;
stat_struct net_stat;
vehN_struct net_vehN;
snap_struct net_snap;
