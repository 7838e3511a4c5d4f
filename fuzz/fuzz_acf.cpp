// Fuzz target of the aircraft file reader: any bytes as the image of a
// version-740 file, decoded field by field, turned to this machine's byte
// order when the image says so, its counts held in range, and the settings
// derived from it. (The design check only raises alerts, which end the
// program by design; it reads nothing the settings do not.)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "aircraft/aircraft.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static unsigned char image[ACF_BODY_BYTES];
    static const bool factors = (CON_init_tables(), true);
    (void)factors;
    const size_t n = size < sizeof image ? size : sizeof image;
    std::memset(image, 0, sizeof image);
    std::memcpy(image, data, n);
    // The check a file the user picks passes first: the bytes as a whole
    // file, behind both origin marks.
    static const std::string path = std::string("/tmp/aviora-fuzz-acf-") + std::to_string(getpid()) + ".acf";
    for (const char* header : {"i\xe4\x02\x00\x00", "a\x00\x00\x02\xe4"}) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) break;
        std::fwrite(header, 1, 5, f);
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        (void)acf_file_damage(path);
    }
    for (int p : {0, 1}) {
        std::memset(&veh[p], 0, sizeof(veh_struct));
        acf_take_image(p, image, int(n));
        acf_hold_counts(p);
        ACF_autoset(p);
    }
    return 0;
}
