// The scenery editor's test, benchmark and fuzz programs run no program entry
// of their own: the platform's table gets the program's entry points before
// main(), as the program's entry puts them in before the platform's start-up.
// What its own start-up puts in comes with GF_start.
#include "apps/geoforge/geoforge.h"

namespace {

[[maybe_unused]] const bool platform_connected = (GF_connect_platform(), true);

}  // namespace
