// The FMS flight-plan file's reader.
// Seeds: the hand-made plans in fuzz/corpus/fuzz_fms/.
#include "fuzz/fuzz_support.h"
#include "sim/sim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    const std::string path = fuzz::put_file("Output/FMS plans/plan.fms", data, size);
    fuzz::run_user_reader([&] { SIM_fms_plan_io(998, path); });
    return 0;
}
