// What the aircraft benchmarks share: the benchmarks' window under the program
// folder's paths, with the default airliner (or another aircraft) loaded as
// the user's aircraft (slot 0). The logs go to a scratch folder named after `tag`.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "aircraft/aircraft.h"
#include "aviora_paths.h"
#include "bench/bench_window.h"
#include "platform/gl/gl.h"
#include "records/rec_stg.h"
#include "sim/sim_stg.h"

// True once the window is open and aircraft `acf` (a colon path below the
// program folder) loaded as the user's; made on the first call, false on
// every call when either failed. One aircraft a benchmark program.
inline bool bench_aircraft_ready(const char* tag, const char* acf)
{
    static int state = 0;  // -1 failed, 0 not tried, 1 ready
    if (state != 0) return state == 1;
    state = -1;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (std::string(tag) + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);  // the logs go here
    MACIBM_set_paths(std::string(AVIORA_APP_DIR) + "/", APP_SIMULATOR);
    mnw.tex_res = 5;
    if (!bench_window_ready()) return false;
    C_to_C(acf, stg.def_pln_path);
    C_to_C((app_path + acf).c_str(), veh[0].path);
    if (!load_plane(0)) return false;
    state = 1;
    return true;
}

// The same with the default airliner.
inline bool bench_airliner_ready(const char* tag)
{
    return bench_aircraft_ready(tag, "Aircraft:Heavy Metal:B747-400 United:United-Air.acf");
}
