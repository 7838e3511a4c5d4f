// The flight-path recorder `pat`.
#pragma once

#include <string>
#include <vector>
#include "records/rec_snap.h"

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

// 20 minutes of snapshots, five a second.
constexpr int PAT_SNAPS = 6000;

struct path_struct {
    int got_file;
    float start_time_of_day;
    int cntr_record;
    float lotime;
    float hitime;
    snap_struct snap[PAT_SNAPS];  // the ring; chr_dat[0] == 0 marks an empty slot
    float xyz[PAT_SNAPS][2][3];   // drawing cache: position and the sea-level point beneath, local m
    float psi[PAT_SNAPS];         // drawing cache: track heading, degrees
    float the[PAT_SNAPS];         // drawing cache: track climb angle, degrees
    std::vector<warn_struct> warn;
    std::vector<text_struct> text;
    std::vector<mark_struct> mark;
    std::vector<evnt_struct> evnt;
};

extern path_struct pat;
