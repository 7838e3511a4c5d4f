// A plug-in manager without its start and camera entry points: its other
// hooks are still called.
#include "net/plugins/plg_abi.h"

namespace {
int phases = 0;
}

extern "C" {

int32_t AVPMDoDrawingHook(int32_t)
{
    phases++;
    return 0;
}

int32_t avpm_partial_phases()
{
    return phases;
}

}  // extern "C"
