// seeds: Resources/*nav?data/apt.dat
// Any bytes as "apt.dat", read as the planet's set and appended as a further
// file, in the simulator's and in the companion programs' rules.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_navdb_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    navdb_program = (size & 1) ? APP_SCENERY_EDITOR : APP_SIMULATOR;
    fuzz_navdb_run("apt.dat", data, size, [] {
        IO_apt(0, "");
        IO_apt(2, "");
    });
    // every row left out or cut is told with the file and its line
    for (const auto& m : navdb_take_left_out())
        if (m[1].find("apt.dat, line ") == std::string::npos) std::abort();
    vec_apt.clear();
    apt_hash.clear();
    return 0;
}
