// The land-use table of the terrain textures.
// seeds: Resources/bitmaps/terrain/land_use.txt
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    fuzz::put_file("Resources/bitmaps/terrain/land_use.txt", data, size);
    fuzz::run_reader([] { MACIBM_read_landuse(); });
    return 0;
}
