// Recording wrappers of the routines the world step calls.
#include "tests/flightmodel/fm_imports_fill.h"
#include "tests/flightmodel/fm_world_calls.h"
#include "tests/flightmodel/fm_integ_calls.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "sim/sim.h"
#include "aircraft/aircraft.h"

// Keeps an ordered text log of the world step's calls while fmw_recording is set. Calls arrive by
// three routes: symbols swapped at link time through __wrap_ and __real_ pairs, entries replaced
// in aircraft_imports, and the flight restart recorders reached through the flight model's table.
// Sections are noted and still run, while the other routines give way to a note or a preset value.
// The state is global, so a test that leaves the flag set passes the doubles on to the next one.
bool fmw_recording = false;
std::vector<std::string> fmw_calls;
std::vector<std::vector<std::string>> fmw_alerts;
float fmw_clock = 0.0f;
float fmw_clock_step = 0.0f;
float fmw_volt = 1.0f;

namespace {
void note(const char* name)
{
    if (fmw_recording) fmw_calls.push_back(name);
}
}  // namespace

// the world step's own sections: noted, then run
#define FMW_SECTION(mangled, name) \
    void __real_##mangled(); \
    void __wrap_##mangled() \
    { \
        note(name); \
        __real_##mangled(); \
    }
#define FMW_SECTION_F(mangled, name, T) \
    void __real_##mangled(T); \
    void __wrap_##mangled(T frac) \
    { \
        note(name); \
        __real_##mangled(frac); \
    }

// The plug-in events and the sound switching come through aircraft_imports:
// the recorders stand in the table for the whole program, after it is
// filled, and pass the calls on to the routines it held while not recording.
namespace {
int (*fmw_real_event_hook)(int, float, float, long, long);
void (*fmw_real_start_stop)(int);

// While recording, the real hook is not run and the caller gets 1. The time is written with %g, so
// type 3 at 0.5 becomes "hook 3 0.5", and long values are rounded to six significant digits.
int fmw_event_hook(int type, float t, float f0, long f1, long f2)
{
    if (!fmw_recording) return fmw_real_event_hook(type, t, f0, f1, f2);
    char s[64];
    std::snprintf(s, sizeof s, "hook %d %g", type, double(t));
    fmw_calls.push_back(s);
    return 1;
}
void fmw_start_stop(int on)
{
    if (!fmw_recording) return fmw_real_start_stop(on);
    fmw_calls.push_back("sounds " + std::to_string(on));
}

struct RecordWorldImports : ::testing::Environment {
    void SetUp() override
    {
        // The held routines must be saved before the entries are replaced; in the other order each
        // recorder would call itself without end when not recording.
        fmw_real_event_hook = aircraft_imports.AVPEventHook;
        fmw_real_start_stop = aircraft_imports.SOUND_start_stop;
        aircraft_imports.AVPEventHook = fmw_event_hook;
        aircraft_imports.SOUND_start_stop = fmw_start_stop;
    }
};
// Registered during static initialisation, but SetUp runs only once the tests are started.
// GoogleTest owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const record_world_imports =
    ::testing::AddGlobalTestEnvironment(new RecordWorldImports);
}  // namespace

extern "C" {
// The link-time swap works on mangled symbols: 11 is the length of fmw_mag_var and the final v an
// empty parameter list. Renaming a section or changing its parameters means changing its entry
// here.
FMW_SECTION(_Z11fmw_mag_varv, "mag_var")
FMW_SECTION(_Z7fmw_icev, "ice")
FMW_SECTION(_Z11fmw_markersv, "markers")
FMW_SECTION(_Z13fmw_receiversv, "receivers")
FMW_SECTION(_Z7fmw_gpsv, "gps")
FMW_SECTION(_Z12fmw_bearingsv, "bearings")
FMW_SECTION(_Z7fmw_dmev, "dme")
FMW_SECTION(_Z15fmw_transponderv, "transponder")
FMW_SECTION(_Z8fmw_fuelv, "fuel")
FMW_SECTION_F(_Z21fmw_hydraulics_vacuumPKf, "hydraulics_vacuum", const float*)
FMW_SECTION(_Z9fmw_cabinv, "cabin")
FMW_SECTION_F(_Z16fmw_annunciatorsPKf, "annunciators", const float*)
FMW_SECTION(_Z10fmw_limitsv, "limits")
FMW_SECTION(_Z12fmw_governorv, "governor")
FMW_SECTION(_Z9fmw_crashv, "crash")
#undef FMW_SECTION
#undef FMW_SECTION_F

void __real__Z22APPLICATION_handlemenui(int code);
double __real__Z8time_secv();
float __real__Z14tot_volt_availv();
void __real__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int close_to, std::string s1, std::string s2, std::string s3, std::string s4, int type, const char* file,
    int line);

void __wrap__Z22APPLICATION_handlemenui(int code)
{
    if (!fmw_recording) return __real__Z22APPLICATION_handlemenui(code);
    fmw_calls.push_back("menu " + std::to_string(code));
}
double __wrap__Z8time_secv()
{
    if (!fmw_recording) return __real__Z8time_secv();
    // The reading is taken before the clock moves, so after fmw_record_start successive calls give
    // 1000, 1000.5 and 1001.
    const float t = fmw_clock;
    fmw_clock += fmw_clock_step;
    return t;
}
float __wrap__Z14tot_volt_availv()
{
    if (!fmw_recording) return __real__Z14tot_volt_availv();
    return fmw_volt;
}
void __wrap__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
    int close_to, std::string s1, std::string s2, std::string s3, std::string s4, int type, const char* file,
    int line)
{
    if (!fmw_recording)
        return __real__Z14__MACIBM_alertiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES4_S4_S4_iPKci(
            close_to, s1, s2, s3, s4, type, file, line);
    // Both lists grow together, so the nth "alert" entry in fmw_calls has its text in the nth
    // element of fmw_alerts.
    fmw_calls.push_back("alert " + std::to_string(type));
    fmw_alerts.push_back({s1, s2, s3, s4});
}
}

// the flight restart, through the flight model's table (fm_imports_fill.cpp)
void fm_record_flight_start(int a, int b)
{
    // This flag is tested first: with both flags set, the restart goes to fm_restarts and leaves
    // no entry in fmw_calls.
    if (fm_integ_stubs) {  // the control-step tests' record (tests/flightmodel/fm_integ_calls.h)
        fm_restarts.emplace_back(a, b);
        return;
    }
    if (!fmw_recording) return init_flt_0(a, b);
    fmw_calls.push_back("init_flt_0 " + std::to_string(a) + " " + std::to_string(b));
}

void fm_record_flight_again()
{
    if (fm_integ_stubs) {
        fm_restarts.push_back(FM_RESTART_AGAIN);
        return;
    }
    if (!fmw_recording) return init_flt_again();
    fmw_calls.push_back("init_flt_again");
}
