// The table of routines the set-up screens and the maps call in the
// simulator, with the do-nothing entries a program that fills none of it
// runs with.
#include "screens/screens.h"

namespace {

void nothing() {}
void no_flight_start(int, int) {}
void no_traffic_start(int, float, float, float, float, float, float, float, int) {}
void no_wind(float) {}

}  // namespace

screens_imports_struct screens_imports = {no_flight_start, no_traffic_start, nothing, nothing,
                                          nothing, nothing, no_wind};
