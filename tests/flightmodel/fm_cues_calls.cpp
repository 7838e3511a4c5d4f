// Records the stopped sounds, ATC calls and visible-wash particles (the test
// program puts these into the flight model's table in place of the real
// routines: fm_imports_fill.cpp).
#include "tests/flightmodel/fm_imports_fill.h"
#include "tests/flightmodel/fm_cues_calls.h"

std::vector<std::string> fm_cue_calls;
std::vector<fm_wash_call> fm_washes;

void fm_record_sound_stop(int index) { fm_cue_calls.push_back("stop " + std::to_string(index)); }

void fm_record_plan(int flag) { fm_cue_calls.push_back("plan " + std::to_string(flag)); }

void fm_record_controller(const std::string& request) { fm_cue_calls.push_back("respond " + request); }

void fm_record_lso() { fm_cue_calls.push_back("LSO"); }

void fm_record_wash(float x, float y, float z, float vx, float vy, float vz, float size, float size_inc,
                    float max_age, int engine)
{
    fm_washes.push_back({x, y, z, vx, vy, vz, size, size_inc, max_age, engine});
}
