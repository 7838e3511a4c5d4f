// The table of routines the network and the plug-in host call above them,
// with the do-nothing entries a program that fills none of it runs with.
#include "net/net.h"

namespace {

void no_flight_start(int, int) {}
void no_traffic_start(int, float, float, float, float, float, float, float, int) {}
bool no_snapshot(const snap_struct&) { return false; }
int refused(int) { return SIM_NET_REFUSED; }
void no_string(int, float, float, std::string_view, float, int) {}
void no_number(int, float, float, float, int, int, int, int) {}

}  // namespace

net_imports_struct net_imports = {no_flight_start, no_traffic_start, no_snapshot, refused, no_string, no_number};
