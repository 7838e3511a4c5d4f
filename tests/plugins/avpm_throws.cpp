// A plug-in manager that throws out of its drawing hook and crashes in its
// key hook: the host names it and goes on without it, or names it as the
// process ends.
#include <csignal>
#include <stdexcept>

#include "net/plugins/plg_abi.h"

extern "C" {

int32_t AVPMInitializePlugins(const char*, AVPMHooks*)
{
    return 1;
}

int32_t AVPMDoDrawingHook(int32_t)
{
    throw std::runtime_error("the test plug-in's drawing failed");
}

int32_t AVPMEventHook(int32_t, float, float, intptr_t, intptr_t)
{
    return 0;
}

int32_t AVPMKeyPressHook(int32_t, intptr_t, intptr_t)
{
    // the signal a bad pointer gives, without the sanitizers' own report
    std::raise(SIGSEGV);
    return 1;
}

}  // extern "C"
