// Air traffic control `atc` and the filed flight plan `fpl`.
#pragma once

// Air traffic control: the user's call sign and the ATC menu.
struct atc_struct {
    char callsign_for_us[500];
    int menu_up, menu_level;
    int sel_i, sel_j;

    // radar vectors for an approach request
    int vectors_in_progress;   // 1 while the controller vectors for command_string
    char command_string[500];  // the request being vectored

    // the filed plan and the carrier approach
    int plan_apt_wrl;     // destination airport in vec_apt
    int plan_rwy_wrl;     // arrival runway within that airport
    int plan_rwy_dir;     // 0 its first end, 1 the reciprocal end
    int plan_phase;       // 0 picked up; 3 ... 9 from the ground to the ramp
    int waiting_new_frq;  // 1 until the pilot checks in on the new frequency
    int car_in_groove;    // 1 once the landing-signal officer called the ball
    float carr_dxyz[3];   // viewpoint minus the carrier's deck point, m (x east, y up, z south)
};

extern atc_struct atc;

// The filed flight plan.
struct fpl_struct {
    int onfile, activated;
    int ifr, vfr;
    int mr, mrs;
    char dep_id_str[5], arr_id_str[5];
    int init_alt, cruise_alt;
};

extern fpl_struct fpl;
