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

void SIM_send_airport_to_instructor(int apt, int type_start, int lcl_rwy_ram, int backwards) {
  PENDING();
  (void)apt;
  (void)type_start;
  (void)lcl_rwy_ram;
  (void)backwards;
}

void SIM_file_flight_plan() { PENDING(); }
