// The table of routines the flight model calls above it, with the do-nothing
// entries a program that fills none of it runs with.
#include "flightmodel/flightmodel.h"

namespace {

void no_flight_start(int, int) {}
void no_flight_again() {}
void no_traffic_start(int) {}
void no_switch(int, int) {}
void no_wash(float, float, float, float, float, float, float, float, float, int) {}
void no_sound(int, float, float) {}
void no_sound_stop(int) {}
void no_speech(const std::string&, int) {}
void no_plan(int) {}
void no_controller(const std::string&) {}
void no_lso() {}
int no_fire() { return 0; }
void no_send(const char*, char*, int, int) {}
int all_planes(int numacf, int) { return numacf; }

}  // namespace

flightmodel_imports_struct flightmodel_imports = {no_flight_start, no_flight_again, no_traffic_start, no_switch, no_wash,
                                                  no_sound, no_sound_stop, no_speech, no_plan,
                                                  no_controller, no_lso, no_fire, no_fire,
                                                  no_send, all_planes};
