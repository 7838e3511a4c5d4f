// A plug-in manager for the tests: exports all 14 entry points, logs every
// call, answers as scripted and keeps what the simulator handed it.
#include "tests/plugins/avpm_recording.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// One line per logged call, in call order; it grows until avpm_rec_clear empties it.
std::string rec_log;
// Keyed by entry point name, plus "check" for the value AVPMCheckMenuHook hands back. Clearing the
// log leaves these answers in place.
std::map<std::string, int32_t> rec_answers;
AVPMHooks* rec_hooks = nullptr;
std::vector<avpm_rec_ref> rec_refs;
std::vector<std::string> rec_names;  // rec_refs' names point here after registration
// Points into rec_refs, so a registration that makes the vector grow invalidates it; choose the
// reference to watch after the registrations.
const avpm_rec_ref* rec_watch = nullptr;
float rec_watched = 0.0f;

// Empty args leave no trailing space: a shutdown logs as "AVPMShutdownPlugins", a drawing call as
// "AVPMDoDrawingHook 18".
void note(const char* name, const std::string& args = "")
{
    rec_log += name;
    if (!args.empty()) rec_log += " " + args;
    rec_log += "\n";
}

// Joins the values with single spaces, so {3, 0.5} gives "3 0.5". %g keeps six significant digits:
// 1234567 is logged as 1.23457e+06, so large integers and pointer-sized arguments can't be read
// back exactly.
std::string nums(std::initializer_list<double> v)
{
    std::string s;
    char b[64];
    for (double d : v) {
        std::snprintf(b, sizeof b, "%s%g", s.empty() ? "" : " ", d);
        s += b;
    }
    return s;
}

int32_t answer(const char* entry, int32_t dflt)
{
    auto it = rec_answers.find(entry);
    return it == rec_answers.end() ? dflt : it->second;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t AVPMInitializePlugins(const char* folder, AVPMHooks* hooks)
{
    rec_hooks = hooks;
    // Names are filled in only now because rec_names may move its strings while it grows, which
    // would leave earlier c_str() pointers dangling.
    for (size_t i = 0; i < rec_refs.size(); i++) rec_refs[i].name = rec_names[i].c_str();
    note("AVPMInitializePlugins", folder ? folder : "");
    return answer("AVPMInitializePlugins", 1);
}

__attribute__((visibility("default"))) void AVPMShutdownPlugins()
{
    note("AVPMShutdownPlugins");
}

__attribute__((visibility("default"))) int32_t AVPMDoDrawingHook(int32_t phase)
{
    // Returns before note(), so the benchmark measures the read and not a growing log. The watched
    // reference must have a float getter, as gf is called unchecked. With nothing watched, phase
    // 99 is logged like any other.
    if (phase == 99 && rec_watch) {  // the benchmark: one float read per hook
        rec_watched = rec_watch->gf(rec_watch->read_ref);
        return 1;
    }
    note("AVPMDoDrawingHook", nums({(double)phase}));
    return answer("AVPMDoDrawingHook", 1);
}

__attribute__((visibility("default"))) int32_t AVPMMouseClickHook(int32_t x, int32_t y, int32_t status)
{
    note("AVPMMouseClickHook", nums({(double)x, (double)y, (double)status}));
    return answer("AVPMMouseClickHook", 1);
}

__attribute__((visibility("default"))) int32_t AVPMKeyPressHook(int32_t message, intptr_t w, intptr_t l)
{
    note("AVPMKeyPressHook", nums({(double)message, (double)w, (double)l}));
    return answer("AVPMKeyPressHook", 1);
}

__attribute__((visibility("default"))) int32_t AVPMEventHook(int32_t code, float t, float f2, intptr_t a1, intptr_t a2)
{
    note("AVPMEventHook", nums({(double)code, (double)t, (double)f2, (double)a1, (double)a2}));
    return 1;
}

__attribute__((visibility("default"))) int32_t AVPMCameraHook(float* x, float* y, float* z, float* pitch, float* heading,
                                                              float* roll, float* zoom)
{
    // Logged before x is changed, so the line shows the camera as the caller passed it.
    note("AVPMCameraHook", nums({*x, *y, *z, *pitch, *heading, *roll, *zoom}));
    const int32_t a = answer("AVPMCameraHook", 1);
    if (a == 0) *x = 123.0f;  // a placed camera
    return a;
}

__attribute__((visibility("default"))) void AVPMRegisterDataAccessor(const char* name, int32_t type, int32_t writable,
                                                                     AVPMGetInt_f gi, AVPMSetInt_f si, AVPMGetFloat_f gf,
                                                                     AVPMSetFloat_f sf, AVPMGetDouble_f gd,
                                                                     AVPMSetDouble_f sd, AVPMGetIntArray_f gia,
                                                                     AVPMSetIntArray_f sia, AVPMGetFloatArray_f gfa,
                                                                     AVPMSetFloatArray_f sfa, AVPMGetBytes_f gb,
                                                                     AVPMSetBytes_f sb, void* rr, void* wr)
{
    // Registrations are kept in rec_refs instead of being logged. The two vectors grow together,
    // so index i means the same reference in both.
    rec_names.emplace_back(name);
    rec_refs.push_back({nullptr, type, writable, gi, si, gf, sf, gd, sd, gia, sia, gfa, sfa, gb, sb, rr, wr});
    // A set rec_hooks means the start has already run its naming loop, so a later registration has
    // to name itself.
    if (rec_hooks) rec_refs.back().name = rec_names.back().c_str();
}

__attribute__((visibility("default"))) void AVPMUnregisterDataAccessor(const char* name)
{
    note("AVPMUnregisterDataAccessor", name ? name : "");
}

__attribute__((visibility("default"))) int32_t AVPMMenuHook(int32_t code)
{
    note("AVPMMenuHook", nums({(double)code}));
    return answer("AVPMMenuHook", 1);
}

__attribute__((visibility("default"))) int32_t AVPMCheckMenuHook(int32_t menu, int32_t item, int32_t* check)
{
    // Logs the incoming check value. The "check" answer then replaces it, or leaves it alone if
    // unscripted, independently of the return value scripted under the entry's name.
    note("AVPMCheckMenuHook", nums({(double)menu, (double)item, (double)*check}));
    *check = answer("check", *check);
    return answer("AVPMCheckMenuHook", 1);
}

__attribute__((visibility("default"))) int32_t AVPMMenuItemEnabled(int32_t menu, int32_t item)
{
    note("AVPMMenuItemEnabled", nums({(double)menu, (double)item}));
    return answer("AVPMMenuItemEnabled", 1);
}

__attribute__((visibility("default"))) int32_t AVPMGetNumberPlanesToHandle(int32_t count, int32_t placing)
{
    note("AVPMGetNumberPlanesToHandle", nums({(double)count, (double)placing}));
    const int32_t a = answer("AVPMGetNumberPlanesToHandle", -1);
    // A negative answer means unscripted and passes the count through: with 20 planes, no script
    // gives 20, a scripted 3 gives 3 and a scripted 0 gives 0.
    return a < 0 ? count : a;
}

__attribute__((visibility("default"))) void AVPMUpdatePlaneNameAndPath(int32_t p, const char* name, const char* path)
{
    note("AVPMUpdatePlaneNameAndPath", std::to_string(p) + " " + name + " " + path);
}

// ---- for the tests ----------------------------------------------------------

__attribute__((visibility("default"))) const char* avpm_rec_log()
{
    // The pointer holds only until the next logged call or clear; copy the text to keep it.
    return rec_log.c_str();
}

__attribute__((visibility("default"))) void avpm_rec_clear()
{
    rec_log.clear();
}

__attribute__((visibility("default"))) void avpm_rec_answer(const char* entry, int32_t value)
{
    rec_answers[entry] = value;
}

__attribute__((visibility("default"))) AVPMHooks* avpm_rec_hooks()
{
    return rec_hooks;
}

__attribute__((visibility("default"))) int32_t avpm_rec_ref_count()
{
    return (int32_t)rec_refs.size();
}

__attribute__((visibility("default"))) const avpm_rec_ref* avpm_rec_ref_at(int32_t i)
{
    // An index out of range gives null. The pointer is into the vector, so a later registration
    // can invalidate it.
    return i >= 0 && i < (int32_t)rec_refs.size() ? &rec_refs[(size_t)i] : nullptr;
}

__attribute__((visibility("default"))) void avpm_rec_watch(const char* name)
{
    rec_watch = nullptr;
    // Needs the names set by AVPMInitializePlugins, since strcmp can't take null. If a name was
    // registered twice the last one wins; an unknown name leaves nothing watched.
    for (const avpm_rec_ref& r : rec_refs)
        if (std::strcmp(r.name, name) == 0) rec_watch = &r;
}

__attribute__((visibility("default"))) float avpm_rec_watched()
{
    return rec_watched;
}

}  // extern "C"
