// The network's shared records; zero at start.
#include "net/net.h"
#include "records/rec_net.h"
#include "records/rec_plg.h"

inet_struct net;
stat_struct net_stat;
vehN_struct net_vehN;
snap_struct net_snap;
gset_struct net_gset;
iset_struct net_iset;
papt_struct net_papt;
soun_struct net_soun;
veh1_struct net_veh1;
vehA_struct net_vehA;
objN_struct net_objN;
objL_struct net_objL;
plug_struct plg;  // the plug-in switches, set through data references
dat_rcv_struct dat_rcv;
