// The pilot logbook's reader.
// Seeds: the hand-made logbooks in fuzz/corpus/fuzz_logbook/.
#include <cstdio>

#include "fuzz/fuzz_support.h"
#include "records/rec_msc.h"
#include "sim/sim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    std::snprintf(msc.log_pilot, sizeof msc.log_pilot, "Aviora Pilot.txt");
    // a damaged logbook is moved aside: none may pile up between runs
    std::filesystem::remove_all(fuzz::folder() + "Output/logbooks");
    fuzz::put_file("Output/logbooks/Aviora Pilot.txt", data, size);
    fuzz::run_user_reader([] { logbook_read(); });
    // Whatever was read writes and reads back.
    if (msc.log_index >= 0) {
        fuzz::run_user_reader([] {
            logbook_write();
            logbook_read();
        });
    }
    return 0;
}
