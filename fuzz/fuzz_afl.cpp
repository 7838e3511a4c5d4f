// Fuzz target of the airfoil-file reader: any bytes as an airfoil file.
// A read either returns a version and fills the slot, or leaves the record
// exactly as it was; it never ends the program (the NaN alert of the old
// versions' table generation is a plain message here, as in the airfoil
// editor).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "aircraft/aircraft.h"

namespace {

airfoil_struct g_record;
airfoil_struct g_before;

const std::string& fuzz_path()
{
    static const std::string path = "/tmp/aviora_fuzz_afl_" + std::to_string(getpid()) + ".afl";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        CON_init_tables();
        afl_alert_type = ALERT_MESSAGE;
        ready = true;
    }
    FILE* f = std::fopen(fuzz_path().c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

    std::memset(&g_record, 0x5A, sizeof g_record);
    std::memcpy(&g_before, &g_record, sizeof g_record);
    const int rt = size ? data[size - 1] & 1 : 0;
    const int re = size ? (data[size - 1] >> 1) & 1 : 0;
    const int v = IO_afl(0, &g_record, rt, re, fuzz_path());
    const bool version = v == 700 || v == 650 || v == 641 || v == 613 || v == 363;
    if (!version && std::memcmp(&g_record, &g_before, sizeof g_record) != 0) std::abort();
    if (!version && v != 0 && v != AFL_NOT_AIRFOIL && v != AFL_CORRUPT && v != AFL_OTHER_VERSION) std::abort();
    return 0;
}
