// seeds: Resources/*nav?data/apt.dat
// Any bytes as "apt.dat", read as the planet's set and appended as a further
// file, in the simulator's and in the companion programs' rules.
#include "fuzz/fuzz_navdb_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  navdb_program = (size & 1) ? APP_SCENERY_EDITOR : APP_SIMULATOR;
  fuzz_navdb_run("apt.dat", data, size, [] {
    IO_apt(0, "");
    IO_apt(2, "");
  });
  vec_apt.clear();
  apt_hash.clear();
  return 0;
}
