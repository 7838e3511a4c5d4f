// Doubles for the integrator, control-step and traffic tests: while
// fm_integ_stubs is set (tests/flightmodel/fm_integ_calls.cpp wraps them at
// link time) the force build-up only turns the body rates into radians and
// records what it saw, a flight restart and a traffic re-placement are only
// recorded; otherwise the calls go through to the real routines.
#pragma once

#include <utility>
#include <vector>

struct fm_substep_call {
    int step;
    float prd_FM;
    float Qstatic;  // as the integrator left it for this sub-step
};

extern bool fm_integ_stubs;
extern std::vector<fm_substep_call> fm_substeps;
extern std::vector<std::pair<int, int>> fm_restarts;
// How fm_restarts records a restart that repeats the user's last start.
inline constexpr std::pair<int, int> FM_RESTART_AGAIN{-1, -1};
extern std::vector<int> fm_replaced;
// Where a recorded re-placement puts the aircraft: this far east of the
// user's aircraft, at this speed.
extern float fm_replace_dx, fm_replace_speed;

inline void fm_integ_stubs_start()
{
    fm_integ_stubs = true;
    fm_substeps.clear();
    fm_restarts.clear();
    fm_replaced.clear();
    fm_replace_dx = 1000.0f;
    fm_replace_speed = 50.0f;
}
