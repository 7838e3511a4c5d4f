// Recording wrappers of what the region code calls (the linker sends the
// calls here, --wrap; see tests/CMakeLists.txt).
#include "tests/world/region_calls.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "aircraft/aircraft.h"
#include "platform/platform.h"

region_calls_struct region_calls;

void region_calls_reset()
{
    std::lock_guard<std::mutex> g(region_calls.lock);
    region_calls.on = true;
    region_calls.names.clear();
    region_calls.obs.clear();
    region_calls.texbmp_loads = 0;
    region_calls.announce_loads = 0;
    region_calls.load_region = nullptr;
    region_calls.read_a_quadrant = nullptr;
    region_calls.in_runway = nullptr;
}

// Returns a copy, so the caller can walk it without the lock. Bare cuts at the first space:
// "THREAD_RunAsync other 1 0" gives "THREAD_RunAsync", and "MP_shift_and_clear done" gives a
// second "MP_shift_and_clear". A name with no space is kept whole, as find() then returns npos.
std::vector<std::string> region_calls_names(bool bare)
{
    std::lock_guard<std::mutex> g(region_calls.lock);
    std::vector<std::string> out;
    for (const std::string& n : region_calls.names) out.push_back(bare ? n.substr(0, n.find(' ')) : n);
    return out;
}

int region_calls_find(const std::string& prefix)
{
    std::lock_guard<std::mutex> g(region_calls.lock);
    // A plain text prefix: "load_region 1" would also match "load_region 12". An empty prefix
    // matches the first entry, if there is one.
    for (int k = 0; k < int(region_calls.names.size()); k++)
        if (region_calls.names[k].compare(0, prefix.size(), prefix) == 0) return k;
    return -1;
}

// Takes the lock itself, and the mutex is not recursive, so a caller must not already hold it.
static void note(const std::string& s)
{
    std::lock_guard<std::mutex> g(region_calls.lock);
    if (region_calls.on) region_calls.names.push_back(s);
}

// Puts a space before each value, so the result is appended straight to a name: args({40, 0})
// gives " 40 0".
static std::string args(std::initializer_list<long> v)
{
    std::string s;
    for (long x : v) s += " " + std::to_string(x);
    return s;
}

// The region's plug-in event comes through aircraft_imports: the recorder
// stands in the table for the whole program, after it is filled, and passes
// the call on to the routine the table held.
static int (*real_event_hook)(int, float, float, long, long);
static int record_event_hook(int event, float t, float f0, long f1, long f2)
{
    note("AVPEventHook" + args({event}));
    return real_event_hook(event, t, f0, f1, f2);
}
namespace {
struct RecordEventHook : ::testing::Environment {
    void SetUp() override
    {
        // Save before replacing: in the other order the recorder would be saved as the real hook
        // and call itself without end.
        real_event_hook = aircraft_imports.AVPEventHook;
        aircraft_imports.AVPEventHook = record_event_hook;
    }
};
// GoogleTest takes ownership of the environment and runs its SetUp at the start of RUN_ALL_TESTS,
// so the table must be filled before then.
[[maybe_unused]] ::testing::Environment* const record_event_hook_env =
    ::testing::AddGlobalTestEnvironment(new RecordEventHook);
}  // namespace

extern "C" {
// The linker matches these by exact symbol: __real_ or __wrap_ followed by the mangled C++ name,
// with extern "C" stopping a second mangling. A routine whose parameters change gets a new mangled
// name, which must then be changed here and in the link options.
void __real__Z11load_regioni(int);
void __real__Z15read_a_quadrantiiiii(int, int, int, int, int);
void __real__Z19MPSP_manage_obs_lisffffNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEii(
    float, float, float, float, std::string, int, int);
void __real__Z17set_up_runway_geoiii(int, int, int);
void __real__Z17set_up_runway_litiii(int, int, int);
int __real__Z9in_runwayiiiff(int, int, int, float, float);
void __real__Z20init_world_renderingi(int);
int __real__Z18MP_shift_and_cleari(int);
int __real__Z26MP_make_airports_and_menusi(int);
int __real__Z16MP_finish_planeti(int);
int __real__Z16SP_finish_planetv();
int __real__Z15THREAD_RunAsyncPFiiEii(THREAD_func, int, int);
int __real__Z13THREAD_IsDoneif(int, float);
int __real__Z10OGL_texbmpiiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(int, int, int,
                                                                                   const std::string&);

int __wrap__Z18MP_shift_and_cleari(int typeshift);
int __wrap__Z16MP_finish_planeti(int typeshift);

void __wrap__Z11load_regioni(int typeshift)
{
    note("load_region" + args({typeshift}));
    if (region_calls.load_region)
        region_calls.load_region(typeshift);
    else
        __real__Z11load_regioni(typeshift);
}

void __wrap__Z15read_a_quadrantiiiii(int lat_file, int lat_os, int lon_file, int lon_os, int force)
{
    note("read_a_quadrant" + args({lat_file, lat_os, lon_file, lon_os, force}));
    if (region_calls.read_a_quadrant)
        region_calls.read_a_quadrant(lat_file, lat_os, lon_file, lon_os, force);
    else
        __real__Z15read_a_quadrantiiiii(lat_file, lat_os, lon_file, lon_os, force);
}

void __wrap__Z19MPSP_manage_obs_lisffffNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEii(
    float x, float z, float psi, float dh, std::string path, int typ, int manage)
{
    note("MPSP_manage_obs_lis" + args({manage}));
    {
        // The scope releases the lock before the real routine runs, since that may reach other
        // wrappers that need it.
        std::lock_guard<std::mutex> g(region_calls.lock);
        if (region_calls.on) region_calls.obs.push_back({x, z, psi, dh, path, typ, manage});
    }
    __real__Z19MPSP_manage_obs_lisffffNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEii(
        x, z, psi, dh, path, typ, manage);
}

void __wrap__Z17set_up_runway_geoiii(int apt, int rwy, int geo)
{
    note("set_up_runway_geo" + args({apt, rwy, geo}));
    __real__Z17set_up_runway_geoiii(apt, rwy, geo);
}

void __wrap__Z17set_up_runway_litiii(int apt, int rwy, int geo)
{
    note("set_up_runway_lit" + args({apt, rwy, geo}));
    __real__Z17set_up_runway_litiii(apt, rwy, geo);
}

int __wrap__Z9in_runwayiiiff(int apt, int skip, int tways, float x, float z)
{
    if (region_calls.in_runway) return region_calls.in_runway(apt, skip, tways, x, z);
    return __real__Z9in_runwayiiiff(apt, skip, tways, x, z);
}

void __wrap__Z20init_world_renderingi(int stage)
{
    note("init_world_rendering" + args({stage}));
    __real__Z20init_world_renderingi(stage);
}


int __wrap__Z18MP_shift_and_cleari(int typeshift)
{
    note("MP_shift_and_clear" + args({typeshift}));
    const int r = __real__Z18MP_shift_and_cleari(typeshift);
    // The closing entry lets a test tell what happened during the stage from what came after it.
    note("MP_shift_and_clear done");
    return r;
}

int __wrap__Z26MP_make_airports_and_menusi(int typeshift)
{
    note("MP_make_airports_and_menus" + args({typeshift}));
    return __real__Z26MP_make_airports_and_menusi(typeshift);
}

int __wrap__Z16MP_finish_planeti(int typeshift)
{
    note("MP_finish_planet" + args({typeshift}));
    const int r = __real__Z16MP_finish_planeti(typeshift);
    note("MP_finish_planet done");
    return r;
}

int __wrap__Z16SP_finish_planetv()
{
    note("SP_finish_planet");
    return __real__Z16SP_finish_planetv();
}

int __wrap__Z15THREAD_RunAsyncPFiiEii(THREAD_func f, int param, int force)
{
    // The linker redirects a routine's address as it does a call, so f arrives as the wrapper's
    // address and is compared with that. The worker then runs the wrapper, which logs the stage's
    // start and end from its own thread.
    const char* what = f == __wrap__Z18MP_shift_and_cleari ? "MP_shift_and_clear"
                       : f == __wrap__Z16MP_finish_planeti ? "MP_finish_planet"
                                                           : "other";
    note(std::string("THREAD_RunAsync ") + what + args({param, force}));
    return __real__Z15THREAD_RunAsyncPFiiEii(f, param, force);
}

int __wrap__Z13THREAD_IsDoneif(int id, float seconds)
{
    const int r = __real__Z13THREAD_IsDoneif(id, seconds);
    // Logged after the real call returns, so entries made by other threads during it come first.
    // Seconds are cut to a whole number: 0.5 is logged as 0.
    note("THREAD_IsDone" + args({long(seconds)}));
    return r;
}

int __wrap__Z10OGL_texbmpiiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    int type, int index, int filter, const std::string& path)
{
    // Slots 1000 to 6999 are counted and logged; other indexes go straight through.
    if (index >= 1000 && index < 7000) {
        note("OGL_texbmp" + args({type, index, filter}));
        std::lock_guard<std::mutex> g(region_calls.lock);
        // Counts even when recording is off.
        region_calls.texbmp_loads++;
        // Tested after the increment, so the line is written once, on reaching the count, and an
        // announce_loads of 0 never matches.
        if (region_calls.texbmp_loads == region_calls.announce_loads)
            std::fprintf(stderr, "custom textures loaded: %d\n", region_calls.texbmp_loads);
    }
    return __real__Z10OGL_texbmpiiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(type, index,
                                                                                          filter, path);
}
}
