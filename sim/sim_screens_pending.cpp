// Stand-ins for what the screen switch calls in subsystems that are built
// later: sound, data output, the network and the
// controller. Each does nothing yet.
#include "sim/sim.h"
#include "sim/sim_screens.h"

void SOUND_start_stop(int on) {
  PENDING();
  (void)on;
}

void set_dataoutput_params() { PENDING(); }

void SIM_file_flight_plan() { PENDING(); }
