// The simulation shell's shared records; zero and empty at start.
#include "sim/sim.h"

atm_struct atm;
msc_struct msc;
path_struct pat;
