// The simulation shell: the simulator's settings `stg`, the weather `atm`,
// the miscellany `msc` and the flight-path recorder `pat`.
#pragma once

#include "platform/platform.h"
#include "sim/sim_stg.h"

#include <string>
#include <vector>

// Weather.
struct atm_struct {
    int cld_type[2];
    float tops_h_MSL[2];
    float base_h_MSL[2];
    float vis_sky;           // visibility, nautical miles
};

extern atm_struct atm;

// Miscellany: the airport selection.
struct msc_struct {
    char apt_id_str[5];
    int loc_apt_wrl;         // index into vec_apt
    int loc_apt_lcl;
    int plt_apt_wrl;
    int lcl_rwy_ram;
    int backwards;
};

extern msc_struct msc;

// The flight-path recorder and the lists of a loaded recorder file.
struct warn_struct {
    float time;
    int warn_index;
};

struct text_struct {
    float time;
    std::string text_str;
};

struct mark_struct {
    float time;
    std::string mark_str;
};

struct evnt_struct {
    float time1, time2;
};

struct path_struct {
    int got_file;
    float start_time_of_day;
    int cntr_record;
    float lotime;
    float hitime;
    std::vector<warn_struct> warn;
    std::vector<text_struct> text;
    std::vector<mark_struct> mark;
    std::vector<evnt_struct> evnt;
};

extern path_struct pat;
