// seeds: Resources/*nav?data/nav.dat
// Any bytes as "nav.dat", in the simulator's and the scenery editor's rules.
#include "fuzz/fuzz_navdb_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    navdb_program = (size & 1) ? APP_SCENERY_EDITOR : APP_SIMULATOR;
    fuzz_navdb_run("nav.dat", data, size, [] { IO_nav(0); });
    return 0;
}
