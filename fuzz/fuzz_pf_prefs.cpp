// The briefing program's read of the simulator's general preference file:
// only the weather set-up of the block's head is applied, and a damaged file
// counts as missing. The seed is the file as the simulator's field list
// writes it, made in the folder AVIORA_FUZZ_SEED_DIR names.
#include <cstdlib>

#include "apps/preflighter/preflighter.h"
#include "fuzz/fuzz_support.h"
#include "sim/sim_prefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    const char* dir = std::getenv("AVIORA_FUZZ_SEED_DIR");
    if (dir != nullptr && *dir != 0) {
        atm.cld_type[0] = 4;
        atm.base_h_MSL[0] = 1200.0f;
        atm.vis_rep = 8000.0f;
        con.sl_T_cel = 15.0f;
        con.sl_P_pas = 101325.0f;
        const std::string path = std::string(dir) + "/general.prf";
        if (ouf_open(path, PRF_FILE_TYPE_BIN, PRF_VERSION)) {
            const long at = long(ouf.tellp());
            SIM_prefs_head(PRF_GENERAL, IO_MODE_WRITE, PRF_HEAD_FILE);
            for (long n = long(ouf.tellp()) - at; n < PRF_GENERAL_BLOCK_BYTES; n++) ouf.put(0);
            ouf.commit();
            ouf.clear();
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    const std::string path = fuzz::put_file("Resources/Preferences/Skyhold 7 Aviora.prf", data, size);
    fuzz::run_user_reader([&] { handle_prefs(PRF_GENERAL, IO_MODE_READ, path); });
    return 0;
}
