// The aircraft records; zero until an aircraft is loaded.
#include "aircraft/aircraft.h"

veh_struct veh[VEH_SLOTS];

// Empty until the program fills it at start-up.
aircraft_imports_t aircraft_imports;
