// Fuzz target: the METAR reader on a real-weather file's bytes: the station
// choice over every line, then the decoding of the chosen line and of the
// input taken as one report.
// seeds: tests/sim/data/metar_reference.txt
#include "sim/sim.h"
#include "world/world.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

static void fuzz_stations()
{
    if (!vec_apt.empty()) return;
    CON_init_tables();
    const char* ids[] = {"KXYZ", "EGXX", "AAAA", "ZZZZ"};
    for (int i = 0; i < 4; i++) {
        vec_apt_struct a{};
        std::memcpy(a.apt_id, ids[i], 5);
        a.h = 100.0f * i;
        vec_rwy_struct r{};
        r.lat = 40.0f + 0.1f * i;
        r.lon = -75.0f;
        a.rwy.push_back(r);
        vec_apt.push_back(a);
        apt_hash[METAR_station_key(ids[i])] = i;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_stations();
    char line[METAR_LINE_DIM];
    float elev = 0.0f;
    const char* text = reinterpret_cast<const char*>(data);
    if (METAR_pick(text, size, 40.1f, -75.0f, line, &elev) >= 0) {
        metar_struct m{};
        METAR_decode(line, elev, &m);
    }
    float nm = 0.0f;
    METAR_nearest_station(text, size, 40.1f, -75.0f, &nm);
    std::string one(text, size < METAR_LINE_DIM - 1 ? size : METAR_LINE_DIM - 1);
    metar_struct m{};
    METAR_decode(one.c_str(), 0.0f, &m);
    return 0;
}
