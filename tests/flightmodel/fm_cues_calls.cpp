// Records the stopped sounds, ATC calls and visible-wash particles (the test
// program links with these in place of the real routines).
#include "tests/flightmodel/fm_cues_calls.h"

std::vector<std::string> fm_cue_calls;
std::vector<fm_wash_call> fm_washes;

extern "C" {
void __wrap__Z17SOUND_stop_bufferi(int index) { fm_cue_calls.push_back("stop " + std::to_string(index)); }

void __wrap__Z11handle_plani(int flag) { fm_cue_calls.push_back("plan " + std::to_string(flag)); }

void __wrap__Z18controller_respondRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(const std::string& request)
{
    fm_cue_calls.push_back("respond " + request);
}

void __wrap__Z11LSO_respondv() { fm_cue_calls.push_back("LSO"); }

void __wrap__Z14spawn_vis_washfffffffffi(float x, float y, float z, float vx, float vy, float vz, float size,
                                         float size_inc, float max_age, int engine)
{
    fm_washes.push_back({x, y, z, vx, vy, vz, size, size_inc, max_age, engine});
}
}
