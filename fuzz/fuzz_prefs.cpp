// The preference, situation and replay readers: every input is read as each
// of the four kinds. The seeds are the four kinds as the program writes them
// from its start-up values, made in the folder AVIORA_FUZZ_SEED_DIR names.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "sim/sim.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    const char* dir = std::getenv("AVIORA_FUZZ_SEED_DIR");
    if (dir != nullptr && *dir != 0) {
        APPLICATION_clear_records();
        for (int kind : {PRF_RESOLUTION, PRF_GENERAL, PRF_SITUATION, PRF_REPLAY})
            fuzz::run_reader([&] { handle_prefs(kind, 7, std::string(dir) + "/kind" + std::to_string(kind)); });
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    // Every kind reads the bytes without ending the program (a damaged
    // general file is moved aside, so it is written anew for each kind).
    for (int kind : {PRF_RESOLUTION, PRF_GENERAL, PRF_SITUATION, PRF_REPLAY}) {
        std::filesystem::remove_all(fuzz::folder() + "Output/situations");
        const std::string path = fuzz::put_file("Output/situations/fuzz.sit", data, size);
        fuzz::run_user_reader([&] { handle_prefs(kind, 6, path); });
    }
    return 0;
}
