// A plug-in manager whose start fails: it is shut down and unloaded.
#include <cstdio>

#include "net/plugins/plg_abi.h"

extern "C" {

int32_t AVPMInitializePlugins(const char*, AVPMHooks*)
{
    return 0;
}

void AVPMShutdownPlugins()
{
    if (FILE* f = std::fopen("avpm_fails_stopped", "w")) std::fclose(f);
}

int32_t AVPMDoDrawingHook(int32_t)
{
    return 0;
}

}  // extern "C"
