// The simulator's side of loading an aircraft: its slot count and its
// default aircraft.
#include "sim/sim_local.h"
#include "aircraft/aircraft.h"
#include "records/rec_stg.h"
#include "sim/sim_stg.h"

#include <cstring>

void APPLICATION_acf_slot_loaded(int p)
{
    stg.numacf = intmax2(stg.numacf, p + 1);
}

void APPLICATION_acf_default_plane(std::string* rel_path, std::string* file)
{
    *rel_path = std::string(stg.def_pln_path, strnlen(stg.def_pln_path, sizeof stg.def_pln_path));
    *file = std::string(stg.def_pln_file, strnlen(stg.def_pln_file, sizeof stg.def_pln_file));
}
