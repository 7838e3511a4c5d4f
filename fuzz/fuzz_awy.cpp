// seeds: Resources/*nav?data/awy.dat
// Any bytes as "awy.dat".
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_navdb_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_navdb_run("awy.dat", data, size, [] { IO_awy(0); });
    // every row left out is told with the file and its line, past ten
    // counted with the file
    for (const auto& m : navdb_take_left_out())
        if (m[1].find(m[0].rfind("Rows ", 0) == 0 ? "awy.dat" : "awy.dat, line ") == std::string::npos) std::abort();
    return 0;
}
