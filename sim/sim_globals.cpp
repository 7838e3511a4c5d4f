// The simulation shell's shared records; zero and empty at start.
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_path.h"
#include "sim/sim.h"

atm_struct atm;
msc_struct msc;
path_struct pat;
