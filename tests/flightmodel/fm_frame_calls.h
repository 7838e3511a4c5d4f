// What the per-aircraft frame step called in other steps and subsystems,
// in order, while fm_frame_recording is set (tests/flightmodel/
// fm_frame_calls.cpp wraps them at link time); otherwise the calls go
// through to the real routines.
#pragma once

#include <string>
#include <vector>

struct fm_send_call {
    std::string label;
    int length;
    int slot;      // peer slot
    int aircraft;  // aircraft slot named by the snapshot
};

extern bool fm_frame_recording;
extern std::vector<std::string> fm_frame_calls;
extern std::vector<fm_send_call> fm_sends;
extern std::vector<std::string> fm_spoken;

inline void fm_frame_record_start()
{
    fm_frame_recording = true;
    fm_frame_calls.clear();
    fm_sends.clear();
    fm_spoken.clear();
}
