// The briefing program's settings record `stg`, kept for the run only.
// Linked into the briefing program only; the other programs have their own
// records of this name.
#pragma once

#include <cstdint>

#include "records/rec_stg_mark.h"

struct stg_struct {
    int32_t dep_sel;     // departure airport, index into the airport list
    int32_t arr_sel;     // arrival airport
    int32_t dep_hil;     // row of the departure list under the mouse
    int32_t arr_hil;     // row of the arrival list under the mouse
    float alt;           // cruise altitude, ft
    float Vcruise;       // cruise speed, kt; 0 until an aircraft has been read
    char apt_id_str[5];  // used nowhere
};

extern stg_struct stg;

// Every object that includes this header names the record's size.
STG_SIZE_SEEN(stg_struct);
