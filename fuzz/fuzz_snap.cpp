// A "SNAP" payload or a recorded snapshot from outside: turned from the
// network byte order and restored into the flight state, alone and blended
// with a second record. Nothing may index past the records or crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "sim/sim.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        CON_init_tables();
        // a recalled position can shift the region, which then searches the
        // program's scenery folders: give it an empty program folder
        const std::string folder =
            (std::filesystem::temp_directory_path() / ("aviora_fuzz_snap_" + std::to_string(getpid()))).string() + "/";
        std::filesystem::create_directories(folder + "Custom Scenery");
        MACIBM_set_paths(folder, APP_SIMULATOR);
        con.planet_rad = 6378145.0f;
        env.lat_sou = 46.0f;
        env.lon_wes = -124.0f;
        ready = true;
    }
    if (size < SNAP_RECORD_BYTES + 4) return 0;
    snap_struct a, b;
    snap_from_net(data, &a);
    std::memcpy(static_cast<void*>(&b), data + 4, SNAP_RECORD_BYTES);
    // a blend fraction as the replay gives it: between the two records
    uint32_t raw;
    std::memcpy(&raw, data + size - 4, 4);
    const float part = float(double(raw) / 4294967295.0);
    // the network receiver's own checks come first; the slot byte stays as sent
    if (a.chr_dat[1] != 0 || snap_is_sound(a)) snap_recall(a, a, 0.5f);
    if (snap_is_sound(a) && snap_is_sound(b)) snap_recall(a, b, part);
    return 0;
}
