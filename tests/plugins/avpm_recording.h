// What the recording plug-in manager offers the tests besides its entry
// points: the log of its calls, scripted answers, the callback table it was
// handed and the data references registered with it.
#pragma once

#include <cstdint>

#include "net/plugins/plg_abi.h"

extern "C" {

struct avpm_rec_ref {
    const char* name;
    int32_t type;
    int32_t writable;
    AVPMGetInt_f gi;
    AVPMSetInt_f si;
    AVPMGetFloat_f gf;
    AVPMSetFloat_f sf;
    AVPMGetDouble_f gd;
    AVPMSetDouble_f sd;
    AVPMGetIntArray_f gia;
    AVPMSetIntArray_f sia;
    AVPMGetFloatArray_f gfa;
    AVPMSetFloatArray_f sfa;
    AVPMGetBytes_f gb;
    AVPMSetBytes_f sb;
    void* read_ref;
    void* write_ref;
};

// One line per entry-point call, "Name a b c".
typedef const char* (*avpm_rec_log_f)();
typedef void (*avpm_rec_clear_f)();
// The answer of an entry point from now on ("AVPMDoDrawingHook", ...);
// "AVPMGetNumberPlanesToHandle" -1 answers the count it was given.
typedef void (*avpm_rec_answer_f)(const char* entry, int32_t value);
typedef AVPMHooks* (*avpm_rec_hooks_f)();
typedef int32_t (*avpm_rec_ref_count_f)();
typedef const avpm_rec_ref* (*avpm_rec_ref_at_f)(int32_t i);
// The float reference `name` read by the manager inside its drawing hook
// when phase 99 is drawn (the benchmark's path).
typedef void (*avpm_rec_watch_f)(const char* name);
typedef float (*avpm_rec_watched_f)();
}
