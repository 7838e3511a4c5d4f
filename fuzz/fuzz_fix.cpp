// seeds: Resources/*nav?data/fix.dat
// Any bytes as "fix.dat".
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_navdb_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_navdb_run("fix.dat", data, size, [] { IO_fix(0); });
    // every row left out is told with the file and its line, past ten
    // counted with the file
    for (const auto& m : navdb_take_left_out())
        if (m[1].find(m[0].rfind("Rows ", 0) == 0 ? "fix.dat" : "fix.dat, line ") == std::string::npos) std::abort();
    return 0;
}
