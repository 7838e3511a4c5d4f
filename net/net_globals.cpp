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
float v1_global_rcv, v2_global_rcv, v3_global_rcv, v4_global_rcv, v5_global_rcv, v6_global_rcv,
    v7_global_rcv, v8_global_rcv;
