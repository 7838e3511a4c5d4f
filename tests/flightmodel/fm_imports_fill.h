// The recorders this test program puts into the flight model's table
// (fm_imports_fill.cpp), each defined beside the records it keeps.
#pragma once

#include <string>

void fm_record_sound(int index, float pitch, float volume);                // fm_ground_calls.cpp
void fm_record_send(const char* label, char* data, int length, int slot);  // fm_frame_calls.cpp
void fm_record_speech(const std::string& s, int flag);
void fm_record_traffic_start(int p);          // fm_integ_calls.cpp
void fm_record_flight_start(int a, int b);    // fm_world_calls.cpp
void fm_record_flight_again();                // fm_world_calls.cpp
void fm_record_dashbool(int type, int held);  // fm_autopilot_calls.cpp
void fm_record_sound_stop(int index);         // fm_cues_calls.cpp
void fm_record_plan(int flag);
void fm_record_controller(const std::string& request);
void fm_record_lso();
void fm_record_wash(float x, float y, float z, float vx, float vy, float vz, float size, float size_inc,
                    float max_age, int engine);
