// What the world step called, in order, while fmw_recording is set
// (tests/flightmodel/fm_world_calls.cpp wraps the routines at link time):
// its own sections (which still run), and the plug-in hook, menu commands,
// sound switching, alerts, the flight restart and the clock (which are only
// recorded). Otherwise every call goes through to the real routine.
#pragma once

#include <string>
#include <vector>

extern bool fmw_recording;
extern std::vector<std::string> fmw_calls;
extern std::vector<std::vector<std::string>> fmw_alerts;  // four lines each
extern float fmw_clock;                                   // what time_sec() reads while recording
extern float fmw_clock_step;                              // and how far each reading moves it
extern float fmw_volt;                                    // what tot_volt_avail() gives while recording

inline void fmw_record_start()
{
    fmw_recording = true;
    fmw_calls.clear();
    fmw_alerts.clear();
    fmw_clock = 1000.0f;
    fmw_clock_step = 0.5f;
    fmw_volt = 1.0f;
}
