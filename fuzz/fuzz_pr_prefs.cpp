// The airfoil editor's read of its own preference file: the settings block
// of 1008 bytes after the header, its texts ended and its flags held before
// use. The seed is the file as the editor writes it, made in the folder
// AVIORA_FUZZ_SEED_DIR names.
#include <cstdlib>
#include <cstring>

#include "apps/profilor/profilor.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    const char* dir = std::getenv("AVIORA_FUZZ_SEED_DIR");
    if (dir != nullptr && *dir != 0) {
        stg = stg_struct{};
        stg.full_range = 1;
        std::strcpy(stg.C_file, "Wing.afl");
        std::strcpy(stg.C_path, "Airfoils/Wing.afl");
        handle_prefs(PRF_GENERAL, IO_MODE_WRITE, std::string(dir) + "/profilor.prf");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    const std::string path = fuzz::put_file("Resources/Preferences/Skyhold 7 Profilor.prf", data, size);
    fuzz::run_user_reader([&] {
        stg = stg_struct{};
        if (handle_prefs(PRF_GENERAL, IO_MODE_READ, path)) {
            if (std::strlen(stg.C_file) >= sizeof stg.C_file || std::strlen(stg.C_path) >= sizeof stg.C_path) std::abort();
            if ((stg.full_range != 0 && stg.full_range != 1) || (stg.airfoil_mod != 0 && stg.airfoil_mod != 1))
                std::abort();
        }
    });
    return 0;
}
