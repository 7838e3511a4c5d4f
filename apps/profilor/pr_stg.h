// The airfoil editor's settings record `stg`. Linked into the airfoil editor
// only; the other programs have their own records of this name.
#pragma once

#include <cstdint>

#include "records/rec_stg_mark.h"

struct stg_struct {
    int32_t full_range;   // 0: the plot shows -20 ... +20 degrees; 1: -180 ... +180
    int32_t airfoil_mod;  // the document has changes not yet saved
    char C_file[500];     // the document's file name
    char C_path[500];     // the document's full path
};

extern stg_struct stg;

// Every object that includes this header names the record's size.
STG_SIZE_SEEN(stg_struct);
