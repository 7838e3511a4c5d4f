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

screens_imports_struct screens_imports = {
    .init_flt_0 = no_flight_start,
    .init_flt_p = no_traffic_start,
    .zero_path = nothing,
    .logbook_clear = nothing,
    .logbook_write = nothing,
    .logbook_read = nothing,
    .assign_wind_tbl = no_wind,
};
