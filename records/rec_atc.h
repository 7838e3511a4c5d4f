// Air traffic control `atc` and the filed flight plan `fpl`.
#pragma once

// Air traffic control: the user's call sign and the ATC menu.
struct atc_struct {
    char callsign_for_us[500];
    int menu_up, menu_level;
    int sel_i, sel_j;

    // radar vectors for an approach request
    int vectors_in_progress;     // 1 while the controller vectors for command_string
    char command_string[500];    // the request being vectored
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
