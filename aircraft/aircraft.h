// Aircraft definition: the aircraft record `veh` of each aircraft slot.
#pragma once

#include <string>

#include "platform/platform.h"
#include "aircraft/afl_record.h"

constexpr int VEH_SLOTS = 10;     // aircraft slots
constexpr int VEH_ENGINES = 8;
constexpr int VEH_INS = 300;      // instrument slots of the panel
constexpr int VEH_WPN = 25;       // weapon records (24 usable slots)
constexpr int VEH_PARTS = 73;     // 0-7 thrust points, 8-43 lifting surfaces, 44-66 bodies, 67-72 gear
constexpr int VEH_TANKS = 3;
constexpr int VEH_WPN_SLOTS = 24;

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
    float x_wpn_att, y_wpn_att, z_wpn_att;   // attach point on the weapon, m
    float added_mass;                         // station hardware, kg
    float total_weapon_mass_now;              // kg
};

struct veh_struct {
    char name[500];    // the aircraft file's name
    char path[500];    // the aircraft file's path
    int engn_type[VEH_ENGINES];   // 0, 1 piston, 2, 8 turboprop, 3 electric, 4, 5 jet, 6, 7 rocket
    int num_engines;              // 0 ... 8 (0 = glider)
    int num_thrustpoints;         // engines plus driven discs without an engine, 0 ... 8
    float engn_mass[VEH_ENGINES]; // kg; taken off when the engine separates
    int hide_prop_at_90_vect;     // a disc vectored 90 degrees or more is absent

    // parts and their geometry (aircraft axes from the CG: right, up, aft; m)
    int part_eq[VEH_PARTS];       // the aircraft has the part
    float Xarm[VEH_PARTS], Yarm[VEH_PARTS], Zarm[VEH_PARTS];
    float semilen_SEG[VEH_PARTS]; // span of the part itself
    float semilen_JND[VEH_PARTS]; // semi-span joined to the neighbours
    float Croot[VEH_PARTS], Ctip[VEH_PARTS];
    float average_MAC[VEH_PARTS];
    float dihednow[VEH_PARTS];    // current dihedral, degrees
    float h_eqlbm;                // resting height of the CG above the ground

    // landing gear
    float gear_deploy[VEH_PARTS]; // extension 0 ... 1
    int steer_gear;               // part of the gear whose wheel speed selects the steering range

    // engines and propellers
    float throt_max_FWD;          // largest forward throttle ratio
    float power_max;              // W
    float thrust_max;             // N
    float burner_inc;             // N; above 1 marks an afterburner
    float trq_max_eng;            // N m
    float MP_max;                 // inches of mercury
    float EPR_max;
    float SFC[VEH_ENGINES];       // fuel flow per W or per N, kg/s
    float RSC_redline_PROP;       // rad/s
    float max_EGT, max_ITT;       // gauge limits
    float max_pitch[VEH_ENGINES]; // blade pitch, degrees
    float rock_max_opt;           // rocket thrust at the optimum altitude, N

    // controls
    float blown_flap_min_engag;   // flap ratio at which blowing begins

    // masses and tanks
    float m_empty;
    float Jxx_unitmass, Jyy_unitmass, Jzz_unitmass;   // m^2, per kg of total mass
    int num_tanks;                // 0 ... 3
    float tank_X[VEH_TANKS], tank_Y[VEH_TANKS], tank_Z[VEH_TANKS];
    int jett_is_slung;            // the jettisonable load hangs on a line
    float m_displaced;            // displaced air at sea-level density, kg
    float m_displaced_y;          // arm of the buoyant lift, m
    float mass_shift;             // weight-shift mass, kg
    float mass_shift_dx, mass_shift_dz;   // its travel at full roll and pitch control, m

    // rockets, JATO, puffers, chute
    float puff_xyz[3];            // manoeuvring-rocket forces along x, y, z, N
    float puff_LMN[3];            // puffer moments at full control, N m
    float jato_thrust;            // N
    float jato_theta;             // thrust line inclined upward, degrees
    float jato_Y, jato_Z;         // bottle position, m
    float jato_sfc;               // propellant per thrust and hour
    float chute_area;             // m^2

    // weapon stations
    char wpn_name[VEH_WPN_SLOTS][500];   // empty = none
    float x_wpn_att[VEH_WPN_SLOTS], y_wpn_att[VEH_WPN_SLOTS], z_wpn_att[VEH_WPN_SLOTS];

    // panel layout
    int ins_type[VEH_INS];        // instrument type code, -1 = empty slot
    float ins_size[VEH_INS];      // drawing scale
    float ins_x[VEH_INS];         // place on the panel image, pixels
    float ins_y[VEH_INS];

    wpn_struct wpn[VEH_WPN];

    airfoil_struct afl[VEH_AFL];
};

extern veh_struct veh[VEH_SLOTS];
