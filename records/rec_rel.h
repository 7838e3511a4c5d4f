// Reliability and the hydraulic state `rel`.
#pragma once

// Reliability and the hydraulic system's state.
struct rel_struct {
    float real_MTBF_hours;  // mean time between failures
    int fail_key_hit;       // the failure key was pressed

    // hydraulics, written by the systems step
    float hyd_rat;  // hydraulic pressure ratio, 0 ... 1
    int RAT_on;     // the ram-air turbine is deployed
};

extern rel_struct rel;
