// seeds: Resources/*nav?data/awy.dat
// Any bytes as "awy.dat".
#include "fuzz/fuzz_navdb_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_navdb_run("awy.dat", data, size, [] { IO_awy(0); });
    return 0;
}
