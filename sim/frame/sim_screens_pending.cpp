// Stand-ins for what the screen switch calls in subsystems that are built
// later: the network and the
// controller. Each does nothing yet.
#include "sim/sim.h"
#include "sim/sim_screens.h"

void SIM_file_flight_plan() { PENDING(); }
