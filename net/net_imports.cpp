// The table of routines the network and the plug-in host call above them,
// with the do-nothing entries a program that fills none of it runs with.
#include "net/net.h"

namespace {

void no_flight_start(int, int) {}
bool no_start_known(int, int) { return false; }
void no_traffic_start(int, float, float, float, float, float, float, float, int) {}
bool no_snapshot(const snap_struct&) { return false; }
int refused(int) { return SIM_NET_REFUSED; }
void no_string(int, float, float, std::string_view, float, int) {}
void no_number(int, float, float, float, int, int, int, int) {}
void no_object(int, int, float, float, float, float, float, float, int, int, int) {}

}  // namespace

net_imports_struct net_imports = {
    .init_flt_0 = no_flight_start,
    .start_is_known = no_start_known,
    .init_flt_p = no_traffic_start,
    .snap_is_sound = no_snapshot,
    .handlemenu_from_net = refused,
    .old_ogl_string = no_string,
    .old_ogl_number = no_number,
    .plot_build_obj = no_object,
};
