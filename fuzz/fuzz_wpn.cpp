// Fuzz target of the weapon-file reader: any bytes as a weapon file read
// into a weapon slot of aircraft slot 1 (no report): decoded number by
// number in the file's byte order, converted and its body measured. (A mark
// followed by less than a whole version number stops the program in the
// data-file layer's header check, as for every binary data file.)
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "aircraft/aircraft.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/aviora_fuzz_wpn_" + std::to_string(getpid()) + ".wpn";
    static const bool factors = (CON_init_tables(), true);
    (void)factors;
    if (size >= 1 && size < 5 && (data[0] == 'i' || data[0] == 'a')) return 0;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::memset(&veh[1].wpn[3], 0, sizeof(wpn_struct));
    IO_wpn(0, 1, 3, "", path, 1);
    std::remove(path.c_str());
    return 0;
}
