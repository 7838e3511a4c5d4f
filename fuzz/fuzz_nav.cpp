// seeds: Resources/*nav?data/nav.dat
// Any bytes as "nav.dat", in the simulator's and the scenery editor's rules;
// the editor writes back what it read, rows left out and all.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_navdb_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    navdb_program = (size & 1) ? APP_SCENERY_EDITOR : APP_SIMULATOR;
    fuzz_navdb_run("nav.dat", data, size, [] {
        if (IO_nav(0) && navdb_program == APP_SCENERY_EDITOR) IO_nav(1);
    });
    // every row left out is told with the file and its line, past ten
    // counted with the file
    for (const auto& m : navdb_take_left_out())
        if (m[1].find(m[0].rfind("Rows ", 0) == 0 ? "nav.dat" : "nav.dat, line ") == std::string::npos) std::abort();
    return 0;
}
