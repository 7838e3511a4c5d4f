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

cockpit_io_imports_struct cockpit_io_imports = {no_METAR, lights_off, no_flight_start, no_traffic_start,
                                                no_step, no_step, no_step, no_input, no_input,
                                                no_switch, no_switch, no_rocket};
