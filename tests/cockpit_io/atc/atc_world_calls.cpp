// Recording wrappers for what the controller and the menu ask of the rest of
// the program: loading and placing the tanker, opening the flight-plan
// screen. While atc_world_recording is set nothing is loaded or switched.
#include "tests/cockpit_io/atc/atc_world_calls.h"

#include <cstdio>

bool atc_world_recording = false;
std::vector<std::string> atc_world_calls;

extern "C" {
int __real__Z10load_planei(int p);
void __real__Z10init_flt_pifffffffi(int p, float the, float psi, float phi, float x, float y, float z, float v,
                                    int mode);
void __real__Z16MACIBM_startwindiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(int win, std::string from);

int __wrap__Z10load_planei(int p)
{
    if (!atc_world_recording) return __real__Z10load_planei(p);
    atc_world_calls.push_back("load " + std::to_string(p));
    return 1;
}

void __wrap__Z10init_flt_pifffffffi(int p, float the, float psi, float phi, float x, float y, float z, float v,
                                    int mode)
{
    if (!atc_world_recording) return __real__Z10init_flt_pifffffffi(p, the, psi, phi, x, y, z, v, mode);
    char line[200];
    std::snprintf(line, sizeof(line), "place %d %.0f %.0f %.0f %.0f %.0f %.0f %.1f %d", p, the, psi, phi, x, y, z, v,
                  mode);
    atc_world_calls.push_back(line);
    flt[p].dob_x = x;
    flt[p].dob_y = y;
    flt[p].dob_z = z;
    flt[p].psi = psi;
}

void __wrap__Z16MACIBM_startwindiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(int win, std::string from)
{
    if (!atc_world_recording)
        return __real__Z16MACIBM_startwindiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(win, from);
    atc_world_calls.push_back("window " + std::to_string(win) + " " + from);
}

}  // extern "C"
