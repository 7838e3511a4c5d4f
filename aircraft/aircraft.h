// Aircraft definition: the aircraft record `veh` of each aircraft slot.
#pragma once

#include <string>

#include "platform/platform.h"
#include "aircraft/afl_record.h"

constexpr int VEH_SLOTS = 10;     // aircraft slots
constexpr int VEH_ENGINES = 8;
constexpr int VEH_INS = 300;      // instrument slots of the panel
constexpr int VEH_WPN = 25;       // weapon records (24 usable slots)

// ---- airfoils ------------------------------------------------------------
// One airfoil record per lifting part (afl_record.h): four slots [RT][Re]
// (RT 0 root, 1 tip; Re 0 low, 1 high Reynolds number), each with its
// coefficient tables over the whole circle of angle of attack, plus one set
// of shape parameters that the last file read into any slot leaves behind.
constexpr int VEH_AFL = 44;       // parts 0 ... 43 carry airfoils

// IO_afl results besides the versions read (700, 650, 641, 613, 363) and 0
// (not found, not an airfoil file, or a write that did not happen).
enum {
    AFL_NOT_AIRFOIL = -1,   // origin mark present, but no version number or no 1234 on line 3
    AFL_CORRUPT = -2,       // a number after line 3 is malformed or missing
};

// Angle of attack (degrees) of table index i: tenths of a degree within
// +-20 (indices 160..560), whole degrees beyond.
float ret_alpha(int i);
// IO_type 1 writes slot [RT][Re] of *afl (and the shape parameters) to path
// (':' separators allowed) as a version-700 file: 700, or 0 when the file
// could not be created or written. IO_type 0 reads path into slot [RT][Re]:
// the version read; 0 when the file is missing or not an airfoil file of an
// accepted version; AFL_NOT_AIRFOIL or AFL_CORRUPT for a damaged file. Only a
// successful read changes *afl. Main thread only (shared output stream).
int IO_afl(int IO_type, airfoil_struct* afl, int RT, int Re, std::string path);

// Coefficients of slot [RT][Re] at an angle of attack within +-20 degrees,
// from the record's shape parameters.
float ret_cl(float al, const airfoil_struct* afl, int RT, int Re);
float ret_cd(float al, const airfoil_struct* afl, int RT, int Re);
float ret_cm(float al, const airfoil_struct* afl);
// Fills the three tables of slot [RT][Re] over the whole circle. A NaN or
// runaway value raises an alert: fatal, except in the airfoil editor.
void gen_cl_cd_cm(airfoil_struct* afl, int RT, int Re);
// The kind of the airfoil alerts: afl_alert_type when set (ALERT_FATAL or
// ALERT_MESSAGE), else by the running program: the airfoil editor only
// informs, the others stop.
extern int afl_alert_type;
int afl_alert_kind();

// Span efficiency of a lifting surface: aspect ratio, washout (degrees),
// quarter-chord sweep (degrees, aft positive), taper ratio; interpolated in
// the built-in table, inputs held to its axes.
float ret_e(float aspec, float washo, float sweep, float taper);

// Loads airfoil foil_name into slot [RT][Re] of part en of aircraft slot p:
// from the "airfoils" folder beside the aircraft file, else from the default
// airfoil folder; a missing, damaged or corrupt airfoil raises the alert of
// afl_alert_type.
void load_foil_for_part(const std::string& foil_name, int p, int en, int RT, int Re);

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

    airfoil_struct afl[VEH_AFL];
};

extern veh_struct veh[VEH_SLOTS];

// Loads the aircraft file veh[p].path into slot p (the default aircraft when
// it cannot be read).
void load_plane(int p);
