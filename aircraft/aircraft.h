// Aircraft definition: the aircraft record `veh` of each aircraft slot.
#pragma once

#include "platform/platform.h"

constexpr int VEH_SLOTS = 10;     // aircraft slots
constexpr int VEH_ENGINES = 8;
constexpr int VEH_INS = 300;      // instrument slots of the panel
constexpr int VEH_WPN = 25;       // weapon records (24 usable slots)

struct wpn_struct {
    int type;          // 0 = empty slot
    int free_flyer;
    int action_mode;   // nonzero once released or fired
};

struct veh_struct {
    char name[500];    // the aircraft file's name
    char path[500];    // the aircraft file's path
    int engn_type[VEH_ENGINES];   // 0, 1 piston, 2, 8 turboprop, 3 electric, 4, 5 jet, 6, 7 rocket
    int num_engines;
    float average_MAC_acf;        // mean aerodynamic chord, m

    // panel layout
    int ins_type[VEH_INS];        // instrument type code, -1 = empty slot
    float ins_size[VEH_INS];      // drawing scale
    float ins_x[VEH_INS];         // place on the panel image, pixels
    float ins_y[VEH_INS];

    wpn_struct wpn[VEH_WPN];
};

extern veh_struct veh[VEH_SLOTS];

// Loads the aircraft file veh[p].path into slot p (the default aircraft when
// it cannot be read).
void load_plane(int p);
