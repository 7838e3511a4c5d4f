// The table of routines sound, the joysticks, the flight console and ATC
// call above them, with the do-nothing entries a program that fills none of
// it runs with.
#include "cockpit_io/cockpit_io.h"

namespace {

int no_METAR(float, float, float*, int*, float*, float*, float*, int*, int*, float*, float*, float*, float*,
             float*, float*)
{
    return -1;
}
bool lights_off() { return false; }
void no_flight_start(int, int) {}
void no_traffic_start(int, float, float, float, float, float, float, float, int) {}
void no_step(int*, int, int) {}
void no_input(int) {}
void no_switch(int, int) {}
void no_rocket(int, int, float) {}

}  // namespace

cockpit_io_imports_struct cockpit_io_imports = {
    .get_METAR = no_METAR,
    .apt_lights_on = lights_off,
    .init_flt_0 = no_flight_start,
    .init_flt_p = no_traffic_start,
    .nav_inc = no_step,
    .com_inc = no_step,
    .xpn_inc = no_step,
    .update_GPS = no_input,
    .update_XPNDR = no_input,
    .update_dashbool = no_switch,
    .update_trims = no_switch,
    .update_rocket = no_rocket,
};
