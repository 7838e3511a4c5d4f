// The flight model: the flight state of each aircraft slot `flt` and the
// radios, autopilot and display selections `nav`.
#pragma once

#include "platform/platform.h"

constexpr int FLT_SLOTS = 10;   // slot 0 the user's aircraft, 1 ... 9 the others

struct flt_struct {
    int update_type;             // 0 full simulation, 1 computer-flown, 2 network peer
    double dob_lat, dob_lon;     // position, degrees
    int smoking;                 // smoke on
};

extern flt_struct flt[FLT_SLOTS];

struct nav_struct {
    // radios: NAV 1 and 2 and COM 1 and 2 in units of 10 kHz; Nfreq[2] ADF 1 in kHz
    int Nfreq[6], NfreqSTDBY[6];
    int Cfreq[6], CfreqSTDBY[6];
    float OBS_mag[6];
    int power[6];
    int transponder;
};

extern nav_struct nav;
