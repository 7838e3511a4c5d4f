// The pilot logbook's reader.
// Seeds: the hand-made logbooks in fuzz/corpus/fuzz_logbook/.
#include <cstdio>

#include "fuzz/fuzz_support.h"
#include "sim/sim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  fuzz::folder();
  std::snprintf(msc.log_pilot, sizeof msc.log_pilot, "Aviora Pilot.txt");
  fuzz::put_file("Output/logbooks/Aviora Pilot.txt", data, size);
  fuzz::run_reader([] { logbook_read(); });
  // Whatever was read writes and reads back.
  if (msc.log_index >= 0) {
    fuzz::run_reader([] {
      logbook_write();
      logbook_read();
    });
  }
  return 0;
}
