// The aircraft records; zero until an aircraft is loaded.
#include "aircraft/aircraft.h"

veh_struct veh[VEH_SLOTS];
