// seeds: Resources/*nav?data/fix.dat
// Any bytes as "fix.dat".
#include "fuzz/fuzz_navdb_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_navdb_run("fix.dat", data, size, [] { IO_fix(0); });
    return 0;
}
