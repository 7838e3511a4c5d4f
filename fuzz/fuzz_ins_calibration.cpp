// The instrument calibration reader, on an aircraft's own copy of a
// four-row file: whatever the bytes, it reads numbers or names the damaged
// file, and never writes outside the type's entries.
// Seeds: the hand-made files in fuzz/corpus/fuzz_ins_calibration/.
#include <cstring>
#include <string>

#include "aircraft/aircraft.h"
#include "fuzz/fuzz_support.h"
#include "panel/glass/glass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& dir = fuzz::folder();
    std::memset(veh[0].path, 0, sizeof veh[0].path);
    std::strncpy(veh[0].path, (dir + "Aircraft/Test/plane.acf").c_str(), sizeof veh[0].path - 1);
    fuzz::put_file("Aircraft/Test/cockpit/standard six/HSIs/HSI_1_GA.txt", data, size);
    cus_dat_1[109] = cus_dat_8[111] = 7.0f;
    fuzz::run_reader([] { init_cus_specs(110, "cockpit:standard six:HSIs:HSI_1_GA.txt", 4); });
    if (cus_dat_1[109] != 7.0f || cus_dat_8[111] != 7.0f) __builtin_trap();
    return 0;
}
