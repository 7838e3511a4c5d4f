// Test, benchmark and fuzz programs run no program start-up of their own:
// the tables of routines the lower subsystems call up into the higher ones
// are filled before main() as the simulator fills them at its start. A
// companion program's start (PF_start) puts in its own entries over these,
// and a test that records such calls puts its recorder in the same way.
#include "sim/sim.h"

namespace {

[[maybe_unused]] const bool imports_connected = (SIM_connect_imports(), true);

}  // namespace
