// The simulator's key map.
// seeds: Instructions/keys/*.txt
#include "fuzz/fuzz_support.h"
#include "sim/sim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    fuzz::put_file("Instructions/keys/Aviora.txt", data, size);
    fuzz::run_reader([] { SIM_read_key_map(); });
    return 0;
}
