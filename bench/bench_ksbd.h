// Benchmarks on the bundled world data: the navigation databases read from
// the program folder and the region placed around KSBD's first runway.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "world/world.h"
#include "aviora_paths.h"

// False (with the benchmark skipped and why) when the program folder holds
// no navigation data or KSBD is not in it.
inline bool bench_region_at_ksbd(benchmark::State& state)
{
    ear_path = std::string(AVIORA_APP_DIR) + "/Resources/Earth nav data/";
    env.planet = 0;
    if (!std::filesystem::exists(ear_path + "apt.dat") || !IO_apt(0, "") || IO_nav(0) == 0) {
        state.SkipWithError("no bundled navigation data (build the program folder first)");
        return false;
    }
    int ksbd = -1;
    for (int a = 0; a < int(vec_apt.size()); a++)
        if (std::strncmp(vec_apt[std::size_t(a)].apt_id, "KSBD", 4) == 0 && !vec_apt[std::size_t(a)].rwy.empty())
            ksbd = a;
    if (ksbd < 0) {
        state.SkipWithError("KSBD is not in the bundled airports");
        return false;
    }
    const vec_rwy_struct& r = vec_apt[std::size_t(ksbd)].rwy[0];
    env.lat_sou = std::round(r.lat - 1.0f);
    env.lon_wes = std::round(r.lon - 1.5f);
    return true;
}
